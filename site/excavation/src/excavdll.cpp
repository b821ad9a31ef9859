/*
 * Fetches excavlib's texts and PNG pictures by id; each picture is a newly allocated bitmap.
 */
#include "excavdll.h"

#include "gdi.h"

BASTRA_DEFINE_MODULE(ExcavationDLL, "excavlib")

std::string ExcavString(unsigned id) { return ExcavationDLL::Instance()->LoadString(id); }

TBitmap *ExcavBitmap(unsigned id) {
  return new TBitmap(TBitmap::FromResource(*ExcavationDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}
