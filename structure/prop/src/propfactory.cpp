/*
 * Names the prop family and supplies its pictures from proplib's module; membership is settled by
 * a dynamic cast, which yields null for a null pointer.
 */
#include "propfactory.h"

#include "gdi.h"
#include "prop.h"
#include "propdll.h"

PropFactory::PropFactory() : Factory(PropString(PropStrings::FamilyPlural)) {}

PropFactory::~PropFactory() = default;

TBitmap *PropFactory::CreateBitmap() const {
  return new TBitmap(TBitmap::FromResource(*PropDLL::Instance(), "bitmaps/301.png"));
}

TBitmap *PropFactory::CreateIconStrip() const { return Prop::CreateBitmapStrip(0); }

bool PropFactory::Contains(const EngineeringObject *obj) const { return dynamic_cast<const Prop *>(obj) != nullptr; }
