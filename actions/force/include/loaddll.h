// forcelib's module object: the source of the loads' texts, pictures and
// cursors.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(LoadDLL)

// A text of forcelib's string table.
std::string ForceString(unsigned id);
