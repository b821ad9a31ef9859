// The stockyard's factory of walls: it owns the prototype walls that the
// main program gives it and creates new walls from them.
#pragma once

#include "factory.h"
#include "wall.h"

class WallFactory : public Factory {
 public:
  // Named "Retaining Walls", with no prototypes yet.
  WallFactory();
  ~WallFactory() override;

  // Appends a prototype, which the factory owns from then on.
  void AddPrototype(Wall *prototype) { Factory::AddPrototype(prototype); }

  TBitmap *CreateBitmap() const override;
  TBitmap *CreateIconStrip() const override;
  // True for a wall of any kind.
  bool Contains(const EngineeringObject *obj) const override { return dynamic_cast<const Wall *>(obj) != nullptr; }
};
