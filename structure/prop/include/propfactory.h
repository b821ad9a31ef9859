// The prop family of the stockyard.
#pragma once

#include "factory.h"

class PropFactory : public Factory {
 public:
  // Named "Props"; no prototypes until the owner appends them.
  PropFactory();
  ~PropFactory() override;

  // Takes a prototype (owned).
  using Factory::AddPrototype;

  TBitmap *CreateBitmap() const override;     // bitmap 301
  TBitmap *CreateIconStrip() const override;  // bitmap 300
  // True for a prop of any kind; false otherwise and for null.
  bool Contains(const EngineeringObject *obj) const override;
};
