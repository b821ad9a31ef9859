// The water table family in the stockyard, and the report's table of the
// water tables of a document.
#pragma once

#include "engobjprintout.h"
#include "factory.h"
#include "watertable.h"

class WaterTableFactory : public Factory {
 public:
  // Named "Water Tables", with no prototypes.
  WaterTableFactory();
  ~WaterTableFactory() override;

  // Bitmap 301, the family's picture; the caller owns it.
  TBitmap *CreateBitmap() const override;
  // Bitmap 300, the eight kinds' icons in type order; the caller owns it.
  TBitmap *CreateIconStrip() const override;
  // Whether the object is a water table of any kind.
  bool Contains(const EngineeringObject *obj) const override;

  // The creator fills the factory; it owns what it is given.
  using Factory::AddPrototype;
  // Appends the stockyard's eight prototypes, each from its kind's
  // name-only constructor with an empty name, in the stockyard's order:
  // hydrostatic, dry, standing, constant, hydrodynamic, linear seepage,
  // inverted, tidal.
  void AddStandardPrototypes();
};

// One row per water table: name, type, depth, pressure gradient and the
// object's details, in the units that the output parameters select.
class WaterTablePrintout : public EngineeringObjectPrintout {
 public:
  explicit WaterTablePrintout(const OutputParams &params);
  ~WaterTablePrintout() override;

  // Casts to a water table; an object of another family throws
  // std::bad_cast and adds nothing.
  void AddObject(const EngineeringObject *object) override;
  void AddObject(const WaterTable *table);

 private:
  Quantity<0, 1, 0, double> lengthUnit_;
  Quantity<1, -2, -2, double> gradientUnit_;
};
