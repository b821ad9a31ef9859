/*
 * Declares the OtherDLL module, which the tests use beside corelib's own.
 */
#pragma once
#include "module.h"

BASTRA_DECLARE_MODULE(OtherDLL)
