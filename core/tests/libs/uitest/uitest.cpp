/*
 * Defines the UiTestDLL module that the header declares, named "uitest".
 */
#include "uitest.h"

BASTRA_DEFINE_MODULE(UiTestDLL, "uitest")
