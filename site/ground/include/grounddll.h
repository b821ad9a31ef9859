// groundlib's module object: the source of the ground surfaces' texts,
// pictures and cursors.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(GroundDLL)

// A text of groundlib's string table.
std::string GroundString(unsigned id);

class TBitmap;
// A new bitmap of groundlib; the caller owns it.
TBitmap *GroundBitmap(unsigned id);

// String ids of groundlib.
namespace GroundStrings {
enum : unsigned {
  FamilyName = 600,
  PluralName = 601,
  FirstTypeName = 602,  // 602 + TypeIndex(): horizontal, rising, falling, stepped
  SlopeMsg = 700,
  WidthMsg = 701,
  HeightMsg = 702,
  FlatMsg = 703,
};
}

// Bitmap ids of groundlib: large pictures 300 + n (16 colours) and 305 + n
// (256 colours), small ones 311 + n, the family's picture 310 and the
// strip of the four small ones 320.
namespace GroundBitmaps {
enum : unsigned { FirstLarge16 = 300, FirstLarge256 = 305, FamilyPicture = 310, FirstSmall = 311, IconStrip = 320 };
}
