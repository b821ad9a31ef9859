// The report's table of surcharges: one row per surcharge with its name,
// type, depth, magnitude and unit, duration and effect letters and its
// other properties, in the SI or imperial output units. Magnitudes have 1
// decimal in SI units and three significant digits in imperial units (5
// kPa is 0.104 kip/ft^2, which one decimal would print as 0.1).
#pragma once

#include "engobjprintout.h"
#include "surcharge.h"

class SurchargePrintout : public EngineeringObjectPrintout {
 public:
  explicit SurchargePrintout(const OutputParams &params);
  // Appends the row of a surcharge; another object throws std::bad_cast
  // and adds nothing.
  void AddObject(const EngineeringObject *object) override;

 private:
  surch::Length length_;
  surch::LineForce lineForce_;
  surch::Force force_;
  surch::Pressure pressure_;
};
