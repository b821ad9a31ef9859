// The excavation family in the stockyard, and the report's table of the
// excavations of a document.
#pragma once

#include "engobjprintout.h"
#include "excavation.h"
#include "factory.h"

class ExcavationFactory : public Factory {
 public:
  // Named "Excavations", with no prototypes.
  ExcavationFactory();
  ~ExcavationFactory() override;

  // The family's picture; the caller owns it.
  TBitmap *CreateBitmap() const override;
  // The four kinds' icons in type order (Excavation::CreateBitmapStrip);
  // the caller owns it.
  TBitmap *CreateIconStrip() const override;
  // Whether the object is an excavation of any kind (false for null).
  bool Contains(const EngineeringObject *obj) const override;

  // The creator fills the factory; it owns what it is given.
  using Factory::AddPrototype;
  // Appends the stockyard's four prototypes with empty names and the class
  // defaults: horizontal, rising, falling, berm.
  void AddStandardPrototypes();
};

// One row per excavation: name, type, depth, plan length and breadth (both
// "-" unless both are set) and the details line, lengths in the output
// unit fixed at construction.
class ExcavationPrintout : public EngineeringObjectPrintout {
 public:
  explicit ExcavationPrintout(const OutputParams &params);
  ~ExcavationPrintout() override;

  // Casts to an excavation; an object of another family throws
  // std::bad_cast and adds nothing.
  void AddObject(const EngineeringObject *object) override;

 private:
  Quantity<0, 1, 0, double> lengthUnit_;
};
