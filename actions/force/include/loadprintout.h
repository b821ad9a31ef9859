// The printed table of the loads on the wall: one row per load with its
// name, type, depth, signed magnitude and unit, duration, effect and
// further properties. Magnitudes print with 1 decimal in SI units and with
// 3 significant digits in imperial units (where 1 decimal of kip/ft would
// hide small loads).
#pragma once

#include "engobjprintout.h"
#include "load.h"

class LoadPrintout : public EngineeringObjectPrintout {
 public:
  explicit LoadPrintout(const OutputParams &params);
  ~LoadPrintout() override;

  // Appends the row of a load; anything else throws std::bad_cast and adds
  // nothing.
  void AddObject(const EngineeringObject *object) override;

 protected:
  Load::Length lengthUnits;
  Load::LineForce forcePerLengthUnits;
  Load::LineMoment momentPerLengthUnits;
};
