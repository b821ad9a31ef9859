// The stockyard's families of the program's own objects: the construction
// stages ("Construction Stage") and the other objects ("Other Objects",
// the observation level).
#pragma once

#include "factory.h"
#include "functor.h"

class StageFactory : public Factory {
 public:
  // Named by program string 599; no prototypes until the owner adds them.
  StageFactory();
  ~StageFactory() override;

  // Takes a prototype stage (owned).
  using Factory::AddPrototype;

  TBitmap *CreateBitmap() const override;     // bitmap 301
  TBitmap *CreateIconStrip() const override;  // bitmap 300, the stage's strip
  // True for a stage of any kind; false otherwise and for null.
  bool Contains(const EngineeringObject *object) const override;
};

class OtherObjFactory : public Factory {
 public:
  // Named by program string 19614; no prototypes until the owner adds them.
  OtherObjFactory();
  ~OtherObjFactory() override;

  // Takes a prototype (owned).
  using Factory::AddPrototype;

  TBitmap *CreateBitmap() const override;     // bitmap 401
  TBitmap *CreateIconStrip() const override;  // bitmap 400, the observation level's
  // True when a prototype has exactly the object's run-time type (a class
  // derived from a prototype's class is not one of this family's).
  bool Contains(const EngineeringObject *object) const override;
};

// True for an object whose run-time type is exactly that of the kept one.
class SameTypeAs : public UnaryFunctor<const EngineeringObject *, bool> {
 public:
  explicit SameTypeAs(const EngineeringObject *object) : object_(object) {}
  bool operator()(const EngineeringObject *object) override;

 private:
  const EngineeringObject *object_;
};
