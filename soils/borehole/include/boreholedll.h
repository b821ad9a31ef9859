// boreholelib's module object: the source of the boreholes' texts,
// pictures and cursors.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(BoreholeDLL)

// A text of boreholelib's string table.
std::string BoreholeString(unsigned id);

namespace BoreholeStrings {
enum : unsigned {
  FamilyName = 600,
  FamilyPlural = 601,
  ContainsLayersTitle = 602,
};
}
