// waterlib's module object: the source of the water tables' texts,
// pictures and cursors.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(WaterTableDLL)

// A text of waterlib's string table.
std::string WaterString(unsigned id);

// String ids of waterlib.
namespace WaterStrings {
enum : unsigned {
  Gradient = 122,
  Connected = 124,
  AmbientPressure = 125,
  HighTide = 226,
  LowTide = 227,
  SpringTide = 228,
  NeapTide = 229,
  FamilyName = 600,
  PluralName = 601,
  FirstTypeName = 602,  // 602 + TypeIndex(): "Hydrostatic Water Table" ... "Tidal Water Table"
  TideOrderMsg = 825,
  HighTideBelowMeanMsg = 826,
  LowTideAboveMeanMsg = 827,
  SpringNeapHighMsg = 828,
  SpringNeapLowMsg = 829,
  OutOfScopeMsg = 912,
  SeepageHeadMsg = 914,
  SeepagePressureMsg = 915,
  NegativePressureMsg = 916,
  Density = 1600,
};
}

// Bitmap ids of waterlib.
namespace WaterBitmaps {
enum : unsigned {
  IconStrip = 300,     // 160 x 20, the eight kinds in type order
  FamilyPicture = 301, // 20 x 20
  FirstSmall = 302,    // 302 + n: 20 x 20
  FirstLarge16 = 312,  // 312 + n: 56 x 56, 16 colours
  FirstLarge256 = 320, // 320 + n: 56 x 56, 256 colours
};
}

// A new bitmap of waterlib; the caller owns it.
class TBitmap;
TBitmap *WaterBitmap(unsigned id);
