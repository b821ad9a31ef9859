// excavlib's module object: the source of the excavations' texts,
// pictures and cursors.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(ExcavationDLL)

// A text of excavlib's string table.
std::string ExcavString(unsigned id);

class TBitmap;
// A new bitmap of excavlib; the caller owns it.
TBitmap *ExcavBitmap(unsigned id);

// String ids of excavlib.
namespace ExcavStrings {
enum : unsigned {
  FamilyName = 600,
  PluralName = 601,
  FirstTypeName = 602,  // 602 + TypeIndex(): horizontal, rising, falling, berm
  PlanLength = 610,
  PlanBreadth = 611,
  Width = 612,
  Height = 613,
  Flat = 614,
  Slope = 615,
  BermWidthMsg = 620,
  BermHeightMsg = 621,
  BermFlatMsg = 622,
};
}

// Bitmap ids of excavlib.
namespace ExcavBitmaps {
enum : unsigned {
  FamilyPicture = 300,  // 20 x 20
  IconStrip = 301,      // 80 x 20, the four kinds in type order
  FirstSmall = 310,     // 310 + n: 20 x 20
  FirstLarge16 = 320,   // 320 + n: 56 x 56, 16 colours
  FirstLarge256 = 330,  // 330 + n: 56 x 56, 256 colours
};
}
