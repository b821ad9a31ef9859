// The stage's figures of the limit-equilibrium solution as built.
#include "calccommand.h"
#include "earthpressures.h"
#include "limeq.h"

namespace {

// Gives null both for a stage with no result and for a result of another kind, such as the
// multi-propped model, which derives from EarthPressures directly. The moments and the toe
// reaction below then read zero, so a zero need not mean a calculated zero.
const LimEqEarthPressures *LimEqAsBuilt(const Stage &stage) {
  return dynamic_cast<const LimEqEarthPressures *>(stage.GetEarthPressuresAsBuilt());
}

}  // namespace

Quantity<1, 1, -2, double> Stage::OverturningMoment() const {
  const LimEqEarthPressures *c = LimEqAsBuilt(*this);
  return c ? c->OverturningMoment() : Quantity<1, 1, -2, double>(0.0);
}

Quantity<1, 1, -2, double> Stage::RestoringMoment() const {
  const LimEqEarthPressures *c = LimEqAsBuilt(*this);
  return c ? c->RestoringMoment() : Quantity<1, 1, -2, double>(0.0);
}

Quantity<1, 1, -2, double> Stage::OutOfBalanceMoment() const {
  const LimEqEarthPressures *c = LimEqAsBuilt(*this);
  return c ? c->OutOfBalanceMoment() : Quantity<1, 1, -2, double>(0.0);
}

Quantity<1, 0, -2, double> Stage::ToeReaction() const {
  const LimEqEarthPressures *c = LimEqAsBuilt(*this);
  return c ? c->ToeReaction() : Quantity<1, 0, -2, double>(0.0);
}

// Asks the base class, so a multi-propped result gives its verdict here too; no result counts as
// not stable.
bool Stage::IsStableAsBuilt() const {
  const EarthPressures *c = GetEarthPressuresAsBuilt();
  return c && c->IsStable();
}
