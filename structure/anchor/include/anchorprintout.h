// The printed table of the anchors (titled "Anchors"); see SupportPrintout.
#pragma once

#include "supportprintout.h"

class AnchorPrintout : public SupportPrintout {
 public:
  explicit AnchorPrintout(const OutputParams &params);
  ~AnchorPrintout() override;
  // Appends the row of an anchor; anything else throws std::bad_cast and
  // adds nothing.
  void AddObject(const EngineeringObject *object) override;
};
