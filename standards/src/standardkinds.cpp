/*
 * Loads a standard's bitmap to suit the screen's colours, and tells by dynamic_cast whether a
 * failure state is active or a material is concrete, derived classes included.
 */
#include "standardkinds.h"

#include "gdi.h"
#include "material.h"
#include "qvndib.h"
#include "standarddll.h"
#include "stress.h"

TBitmap *CreateStandardBitmap(unsigned colourId, unsigned plainId) {
  const unsigned id = ScreenCaps().Supports256Colours() ? colourId : plainId;
  return new TBitmap(TBitmap::FromResource(*StandardDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}

bool IsActiveState(const FailureState &state) { return dynamic_cast<const ActiveFailure *>(&state) != nullptr; }

bool IsConcrete(const Material &material) { return dynamic_cast<const Concrete *>(&material) != nullptr; }
