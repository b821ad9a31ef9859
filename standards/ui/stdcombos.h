// The choosers of a design standard's strategies: the unplanned
// excavation, the depth of tension cracks and the way the factor of safety
// is applied to earth pressures. Each owns one prototype per kind.
#pragma once

#include "objcombo.h"
#include "strategies.h"

// None, (withMinimum) 10% of clear height but minimum of 0.5m, and 10% of
// clear height but maximum of 0.5m, in this order.
class OverdigComboBox : public ObjectComboBox<Overdig> {
 public:
  OverdigComboBox(TWindow *parent, int id, bool withMinimum) : ObjectComboBox<Overdig>(parent, id, 0) {
    Append(new NoOverdig);
    if (withMinimum) Append(new Overdig10PcntMinHalfMetre);
    Append(new Overdig10PcntMaxHalfMetre);
  }
};

// No crack, half the retained height, the retained height, unlimited.
class CrackExtentComboBox : public ObjectComboBox<CrackExtent> {
 public:
  CrackExtentComboBox(TWindow *parent, int id) : ObjectComboBox<CrackExtent>(parent, id, 0) {
    Append(new NoCrack);
    Append(new HalfHeightCrack);
    Append(new FullHeightCrack);
    Append(new UnlimitedCrack);
  }
};

// Gross, nett, revised pressures and the strength factor method.
class FosMethodComboBox : public ObjectComboBox<FosMethod> {
 public:
  FosMethodComboBox(TWindow *parent, int id) : ObjectComboBox<FosMethod>(parent, id, 0) {
    Append(new GrossPrMethod);
    Append(new NettPrMethod);
    Append(new RevisedMethod);
    Append(new StrengthFactorMethod);
  }
};
