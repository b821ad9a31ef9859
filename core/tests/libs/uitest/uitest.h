// The resource module of corelib's UI tests.
#pragma once

#include "module.h"

BASTRA_DECLARE_MODULE(UiTestDLL)
