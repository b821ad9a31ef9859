// materiallib's module object: the source of the materials' texts.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(MaterialDLL)

// A text of materiallib's string table.
std::string MaterialString(unsigned id);

// String ids of materiallib.
namespace MaterialStrings {
enum : unsigned {
  SteelName = 100,
  ConcreteName = 101,
  CustomName = 102,
  MaterialHeading = 146,
  DensityLabel = 150,
  YoungsModulusLabel = 151,
};
}
