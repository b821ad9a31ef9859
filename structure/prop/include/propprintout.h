// The printed table of the props (titled "Props"); see SupportPrintout.
#pragma once

#include "supportprintout.h"

class PropPrintout : public SupportPrintout {
 public:
  explicit PropPrintout(const OutputParams &params);
  ~PropPrintout() override;
  // Appends the row of a prop; anything else throws std::bad_cast and adds
  // nothing.
  void AddObject(const EngineeringObject *object) override;
};
