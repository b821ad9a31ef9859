/*
 * Fetches groundlib's texts by id and builds new bitmaps from resources such as bitmaps/310.png.
 */
#include "grounddll.h"

#include "gdi.h"

BASTRA_DEFINE_MODULE(GroundDLL, "groundlib")

std::string GroundString(unsigned id) { return GroundDLL::Instance()->LoadString(id); }

TBitmap *GroundBitmap(unsigned id) {
  return new TBitmap(TBitmap::FromResource(*GroundDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}
