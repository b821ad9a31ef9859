/*
 * Defines the module object ProjInfoDLL under the name "projlib".
 */
#include "projdll.h"

BASTRA_DEFINE_MODULE(ProjInfoDLL, "projlib")
