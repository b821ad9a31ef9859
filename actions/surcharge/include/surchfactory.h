// The surcharge family's factory in the stockyard: the prototypes of the
// seven kinds, in icon-strip order, and the family's pictures.
#pragma once

#include "factory.h"

class SurchargeFactory : public Factory {
 public:
  // The family's name (string 601) and no prototypes; the stockyard
  // appends them (AddPrototypes makes the standard seven).
  SurchargeFactory();
  ~SurchargeFactory() override;

  // Bitmap 301, the family's picture; the caller owns it.
  TBitmap *CreateBitmap() const override;
  // Bitmap 300, the icons of the seven kinds; the caller owns it.
  TBitmap *CreateIconStrip() const override;
  // True for a surcharge of any kind.
  bool Contains(const EngineeringObject *object) const override;

  // Appends one prototype of each kind, from the class defaults, in
  // TypeIndex order: uniform (HA loading), parallel strip, perpendicular
  // strip, area, parallel line, perpendicular line, point.
  void AddPrototypes();
  void Add(EngineeringObject *prototype) { AddPrototype(prototype); }
};
