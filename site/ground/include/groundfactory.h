// The ground surface family in the stockyard, and the report's table of
// the ground surfaces of a document.
#pragma once

#include "engobjprintout.h"
#include "factory.h"
#include "ground.h"

class GroundFactory : public Factory {
 public:
  // Named "Ground Profiles", with no prototypes.
  GroundFactory();
  ~GroundFactory() override;

  // Bitmap 310, the family's picture; the caller owns it.
  TBitmap *CreateBitmap() const override;
  // Bitmap 320, the four kinds' icons in type order; the caller owns it.
  TBitmap *CreateIconStrip() const override;
  // Whether the object is a ground surface of any kind (false for null).
  bool Contains(const EngineeringObject *obj) const override;

  // The creator fills the factory; it owns what it is given.
  using Factory::AddPrototype;
  // Appends the stockyard's four prototypes with empty names: horizontal,
  // rising and falling at the default slope, stepped with its defaults.
  void AddStandardPrototypes();
};

// One row per ground surface: name, type and its details line.
class GroundPrintout : public EngineeringObjectPrintout {
 public:
  explicit GroundPrintout(const OutputParams &params);
  ~GroundPrintout() override;

  // Casts to a ground surface; an object of another family throws
  // std::bad_cast and adds nothing.
  void AddObject(const EngineeringObject *object) override;
};
