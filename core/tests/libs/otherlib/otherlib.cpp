/*
 * Defines the OtherDLL module that the header declares, named "otherlib".
 */
#include "otherlib.h"

BASTRA_DEFINE_MODULE(OtherDLL, "otherlib")
