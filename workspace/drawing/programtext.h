// Texts that the running program gives by id (item names, categories, page
// titles): they come from the application's module, not from idelib's.
#pragma once

#include <string>

// The text of that entry of the running program's string table; empty
// when there is no program or it has no such entry.
std::string ProgramText(unsigned id);
