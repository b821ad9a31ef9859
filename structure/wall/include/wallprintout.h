// The printed tables of the walls of a document: the walls, their
// soil-structure interfaces, their section properties, and the sheet-pile
// sections of the sheet-pile walls. Each table chooses its output units
// from the SI or imperial choice it is built with and titles its columns
// with their symbols. Numbers are printed in SI in fixed notation with the
// decimals of each column, in imperial units with three significant digits
// (the report's general form), since an imperial second moment of area of
// 0.0199 ft^4/ft would print as 0 with the SI column's decimals.
#pragma once

#include <string>

#include "engobjprintout.h"
#include "material.h"
#include "quantity.h"
#include "table.h"

class SheetPileSection;

// "Retaining Walls": name, type, depth of toe, upstand, material, density
// and Young's modulus of each wall.
class WallPrintout : public EngineeringObjectPrintout {
 public:
  explicit WallPrintout(const OutputParams &params);
  // The object must be a wall (std::bad_cast otherwise, and no row).
  void AddObject(const EngineeringObject *object) override;

 private:
  Quantity<0, 1, 0> length_unit;
  Modulus_t modulus_unit;
  Density_t density_unit;
};

// "Retaining Walls : Soil-structure Interface": one row per wall, or two
// (active, passive) for a custom interface.
class WallPrintoutExtra : public EngineeringObjectPrintout {
 public:
  explicit WallPrintoutExtra(const OutputParams &params);
  void AddObject(const EngineeringObject *object) override;

 private:
  Quantity<1, -1, -2> pressure_unit;
};

// "Retaining Wall sections": the size line, area, second moment of area
// and modulus per metre run of each wall.
class WallSectionPrintout : public EngineeringObjectPrintout {
 public:
  explicit WallSectionPrintout(const OutputParams &params);
  // The database's Exception of a sheet-pile section passes out, and then
  // no row is added.
  void AddObject(const EngineeringObject *object) override;

 private:
  Quantity<0, 1, 0> area_unit;
  Quantity<0, 2, 0> modulus_unit;
  Quantity<0, 3, 0> inertia_unit;
};

// "Sheet pile sections": the dimensions and properties of a section.
class SheetPilePrintout : public Table {
 public:
  explicit SheetPilePrintout(const OutputParams &params);
  // Looks an unloaded section up first (922, 923 or the damaged record's
  // Exception pass out, and then no row is added).
  void AddObject(const SheetPileSection *section);

 private:
  Quantity<0, 1, 0> small_length_unit;
  Quantity<0, 1, 0> area_unit;
  Quantity<1, -1, 0> mass_per_length_unit;
  Quantity<1, -2, 0> mass_per_area_unit;
  Quantity<0, 2, 0> modulus_unit;
  Quantity<0, 3, 0> inertia_unit;
  bool si_;
};

// Appends a number to a row: in SI in fixed notation with the decimals
// given (the decimal point shown whenever there are decimals), in imperial
// units with three significant digits.
void AddPrintedNumber(Row &row, double value, int siDecimals, bool si);
