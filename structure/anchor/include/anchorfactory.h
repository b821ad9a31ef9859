// The anchor family of the stockyard.
#pragma once

#include "factory.h"

class AnchorFactory : public Factory {
 public:
  // Named "Anchors"; no prototypes until the owner appends them.
  AnchorFactory();
  ~AnchorFactory() override;

  // Takes a prototype (owned).
  using Factory::AddPrototype;

  TBitmap *CreateBitmap() const override;     // bitmap 302
  TBitmap *CreateIconStrip() const override;  // bitmap 300
  // True for an anchor; false otherwise and for null.
  bool Contains(const EngineeringObject *obj) const override;
};
