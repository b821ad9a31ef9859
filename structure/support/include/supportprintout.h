// The printed table of props or of anchors: one row per support with its
// name, type, depth, horizontal spacing, inclination, pre-stress, L/EA and
// further properties. PropPrintout and AnchorPrintout are this table with
// their library's texts.
//
// Decimals: in SI output the depth, spacing and pre-stress have 2, the
// inclination 1; L/EA (a few micrometres per kilonewton for real props)
// and every imperial value are printed with 3 significant digits, so that
// no real value prints as zero.
#pragma once

#include <string>

#include "engobjprintout.h"
#include "support.h"

class TModule;

class SupportPrintout : public EngineeringObjectPrintout {
 public:
  ~SupportPrintout() override;

 protected:
  // The table named by the module's string 600 and "s"; perSupport is the
  // word of the pre-stress title ("prop", "anchor").
  SupportPrintout(const OutputParams &params, const TModule &module, const std::string &perSupport);
  // Appends the row of one support.
  void AddSupport(const Support &support);

  Support::Length lengthUnits;
  Support::Force forceUnits;
  Support::Flexibility flexibilityUnits;
};
