/*
 * Defines the water library's module and fetches its strings and bitmaps by number; callers own
 * the bitmaps.
 */
#include "waterdll.h"

#include "gdi.h"

BASTRA_DEFINE_MODULE(WaterTableDLL, "waterlib")

std::string WaterString(unsigned id) { return WaterTableDLL::Instance()->LoadString(id); }

TBitmap *WaterBitmap(unsigned id) {
  return new TBitmap(TBitmap::FromResource(*WaterTableDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}
