// The report table of the document's boreholes: one row per borehole with
// its depth to the bottom and the names of its layers from the top.
#pragma once

#include "borehole.h"
#include "engobjprintout.h"

class BoreholePrintout : public EngineeringObjectPrintout {
 public:
  explicit BoreholePrintout(const OutputParams &params);
  // One row for a Borehole (a bad cast otherwise, and no row).
  void AddObject(const EngineeringObject *object) override;

 private:
  Borehole::Length lengthUnit_;
};
