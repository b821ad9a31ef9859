// The program's module object: the source of the texts, pictures and
// dialogs under resources/bastra32/. Each library of the program keeps its
// strings in a file of its own under resources/bastra32/strings/; an id
// names one text of the whole program.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(BastraModule)

// A text of the program's string table (empty when the id is unknown).
std::string BastraString(unsigned id);
