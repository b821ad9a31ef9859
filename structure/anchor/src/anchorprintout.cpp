/*
 * Sets up the support table for anchors and admits only objects that cast to Anchor.
 */
#include "anchorprintout.h"

#include <typeinfo>

#include "anchor.h"
#include "anchordll.h"

AnchorPrintout::AnchorPrintout(const OutputParams &params)
    : SupportPrintout(params, *AnchorDLL::Instance(), "anchor") {}

AnchorPrintout::~AnchorPrintout() = default;

void AnchorPrintout::AddObject(const EngineeringObject *object) {
  // Must precede the cast, which dereferences object.
  if (!object) throw std::bad_cast();
  AddSupport(dynamic_cast<const Anchor &>(*object));
}
