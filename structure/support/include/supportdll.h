// supportlib's module object: the source of the support texts.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(SupportDLL)

// A text of supportlib's string table.
std::string SupportString(unsigned id);
