// anchorlib's module object: the source of the anchors' texts, pictures
// and cursors.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(AnchorDLL)

// A text of anchorlib's string table.
std::string AnchorString(unsigned id);
