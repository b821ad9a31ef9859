/*
 * Names the load family, supplies its pictures and decides membership by a cast to Load, so a new
 * kind derived from Load belongs without a change here.
 */
#include "loadfactory.h"

#include "gdi.h"
#include "load.h"
#include "loaddll.h"

LoadFactory::LoadFactory() : Factory(ForceString(LoadStrings::FamilyPlural)) {}

LoadFactory::~LoadFactory() = default;

TBitmap *LoadFactory::CreateBitmap() const {
  return new TBitmap(TBitmap::FromResource(*LoadDLL::Instance(), "bitmaps/300.png"));
}

TBitmap *LoadFactory::CreateIconStrip() const { return Load::CreateBitmapStrip(0); }

bool LoadFactory::Contains(const EngineeringObject *obj) const { return dynamic_cast<const Load *>(obj) != nullptr; }
