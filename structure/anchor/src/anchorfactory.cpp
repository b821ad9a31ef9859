/*
 * Supplies the anchor family's name and pictures from anchorlib's module and decides membership by
 * a cast to Anchor.
 */
#include "anchorfactory.h"

#include "anchor.h"
#include "anchordll.h"
#include "gdi.h"

AnchorFactory::AnchorFactory() : Factory(AnchorString(AnchorStrings::FamilyPlural)) {}

AnchorFactory::~AnchorFactory() = default;

TBitmap *AnchorFactory::CreateBitmap() const {
  return new TBitmap(TBitmap::FromResource(*AnchorDLL::Instance(), "bitmaps/302.png"));
}

TBitmap *AnchorFactory::CreateIconStrip() const { return Anchor::CreateBitmapStrip(0); }

bool AnchorFactory::Contains(const EngineeringObject *obj) const {
  // Casting a null pointer yields null, so null needs no separate test.
  return dynamic_cast<const Anchor *>(obj) != nullptr;
}
