// The load family of the stockyard: its prototypes, pictures and test of
// membership.
#pragma once

#include "factory.h"

class LoadFactory : public Factory {
 public:
  // Named "Imposed Loads"; no prototypes until the owner appends them.
  LoadFactory();
  ~LoadFactory() override;

  // Takes a prototype (owned).
  using Factory::AddPrototype;

  TBitmap *CreateBitmap() const override;     // bitmap 300, the family's icon
  TBitmap *CreateIconStrip() const override;  // bitmap 301, three icons
  // True for a load of any kind; false otherwise and for null.
  bool Contains(const EngineeringObject *obj) const override;
};
