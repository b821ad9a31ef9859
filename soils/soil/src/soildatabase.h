// The reader of the soil property files.
//
// A file holds blocks in any order, each opened by a key line. A property
// block ("Dry Density", "Peak Friction" ...; the key compared without
// regard to case) is followed by its entries, one a line: five numbers,
// extreme minimum, normal minimum, default, normal maximum, extreme
// maximum, with one delimiter character between each and the next and
// blanks allowed before any number or delimiter. A descriptor block
// ("Classes", "States"; compared with case) is followed by a line with the
// count n and then n lines of text. Lines end with LF or CR LF.
//
// The reader is strict where a wrong number would otherwise reach a soil:
// every line it passes on its way to an entry is at most 99 characters,
// every entry line it passes holds five ascending numbers (so a block that
// is too short is noticed even when more lines follow), and a count must
// not promise more lines than remain. Such faults are Exception 910 naming
// the file and the line. Numbers are read with '.' as the decimal point
// whatever the locale of the process.
#pragma once

#include <string>
#include <vector>

#include "soil.h"

namespace soildb {

// Entry index of the property block key of the file (908 when it cannot
// be opened, 909 when the key is missing, 910 as above).
Soil::DatabaseData ReadEntry(const std::string &path, const std::string &fileName, const std::string &key,
                             unsigned index);

// The texts of the descriptor block key (908, 909, 910 as above).
std::vector<std::string> ReadDescriptors(const std::string &path, const std::string &fileName,
                                         const std::string &key);

// Five ascending numbers at the start of text, as an entry line holds
// them; false when the text does not hold them. What follows the fifth
// number is not read.
bool ParseEntry(const std::string &text, Soil::DatabaseData &entry);

}  // namespace soildb
