// proplib's module object: the source of the props' texts, pictures and
// cursors.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(PropDLL)

// A text of proplib's string table.
std::string PropString(unsigned id);
