/*
 * Two factories supply their pictures from the program's bitmaps and tell whether an object
 * belongs to them. StageFactory decides by class, OtherObjFactory by comparing the object's type
 * through SameTypeAs.
 */
#include "stagefactory.h"

#include <string>
#include <typeinfo>

#include "bastramodule.h"
#include "gdi.h"
#include "stage.h"

namespace {
TBitmap *ProgramPicture(unsigned id) {
  return new TBitmap(TBitmap::FromResource(*BastraModule::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}
}  // namespace

StageFactory::StageFactory() : Factory(BastraString(599)) {}

StageFactory::~StageFactory() = default;

TBitmap *StageFactory::CreateBitmap() const { return ProgramPicture(301); }

TBitmap *StageFactory::CreateIconStrip() const { return Stage::CreateBitmapStrip(0); }

bool StageFactory::Contains(const EngineeringObject *object) const {
  // False for null; a class derived from Stage counts too.
  return dynamic_cast<const Stage *>(object) != nullptr;
}

OtherObjFactory::OtherObjFactory() : Factory(BastraString(19614)) {}

OtherObjFactory::~OtherObjFactory() = default;

TBitmap *OtherObjFactory::CreateBitmap() const { return ProgramPicture(401); }

TBitmap *OtherObjFactory::CreateIconStrip() const { return ProgramPicture(400); }

bool OtherObjFactory::Contains(const EngineeringObject *object) const {
  SameTypeAs same(object);
  return FindObjectIf(same) != nullptr;
}

bool SameTypeAs::operator()(const EngineeringObject *object) {
  // The null tests come first because typeid on a dereferenced null pointer throws. Types must be
  // identical: a derived class does not match its base.
  return object && object_ && typeid(*object) == typeid(*object_);
}
