// projlib's module object: its strings, dialogs and pictures, and the
// folder of its file.
#pragma once

#include "module.h"

BASTRA_DECLARE_MODULE(ProjInfoDLL)
