// The stage's results found by command number, and the quantities derived
// from them that the follow-on calculations and result pages read.
#include <algorithm>
#include <cmath>

#include "bastramodule.h"
#include "calccommand.h"
#include "exceptions.h"
#include "message.h"
#include "resultstrings.h"
#include "wall.h"

namespace {

template <class C>
const C *CommandAs(const Stage &stage, int number) {
  return dynamic_cast<const C *>(stage.GetCommand(number));
}

}  // namespace

const PropLoadEnvelope *Stage::GetPropLoadEnvelope() const {
  const auto *c = CommandAs<CalcPropLoadEnvelope>(*this, CalcPropLoadEnvelope::Id);
  return c ? c->GetPropLoadEnvelope() : nullptr;
}

const BaseStability *Stage::GetBaseStability() const {
  const auto *c = CommandAs<CalcBaseStability>(*this, CalcBaseStability::Id);
  return c ? c->GetBaseStability() : nullptr;
}

const Displacements *Stage::GetDisplacements() const {
  const auto *c = CommandAs<CalcDisplacements>(*this, CalcDisplacements::Id);
  return c ? c->GetDisplacements() : nullptr;
}

const Durability *Stage::GetDurability() const {
  const auto *c = CommandAs<CalcDurability>(*this, CalcDurability::Id);
  return c ? c->GetDurability() : nullptr;
}

Stage::Ratio Stage::BasalHeaveSafetyFactor() const {
  const auto *c = CommandAs<CalcBaseStability>(*this, CalcBaseStability::Id);
  if (!c || !c->GetBaseStability()) return Ratio(0.0);
  return Ratio(c->BasalHeaveSafetyFactor());
}

Quantity<1, 2, -2, double> FlexuralRigidity(const Wall &wall) { return wall.YoungsModulus() * wall.Inertia(); }

bool IsLowPropped(const Stage &stage) {
  return stage.SinglePropDepth().Value() > 2.0 * stage.ExcavationDepth().Value() / 3.0;
}

// The system stiffness of Clough et al.'s wall-movement chart, EI / (γw h⁴),
// with the prop spacing h of a cantilever or single-propped wall from
// Fernie & Suckling (1996).
Stage::Ratio Stage::SystemStiffness() const {
  const Wall *wall = GetWall();
  const int n = NumSupports();
  const double excavation = ExcavationDepth().Value();
  double h = 0.0;
  unsigned note = 0;
  if (n == 0) {
    h = 2.4 * excavation;
    note = ResultStrings::CantileverPropSpacing;
  } else if (n == 1) {
    const double d = SinglePropDepth().Value();
    h = std::max(1.6 * excavation - d, d);
    note = ResultStrings::SinglePropSpacing;
  } else {
    h = (LowestSupportDepth().Value() - HighestSupportDepth().Value()) / (n - 1);
  }
  // A zero spacing (two supports at one depth, no excavation) would give
  // an infinite stiffness, and no wall none at all.
  if (!wall || !(h > 0.0) || !std::isfinite(h)) throw Exception(ResultStrings::NoStiffness, BastraModule::Instance());
  if (note) AddMessage(new InformationMsg(*BastraModule::Instance(), note));
  const Length spacing(h);
  return Ratio((FlexuralRigidity(*wall) / (PureWaterUnitWeight() * (spacing * spacing) * (spacing * spacing))).Value());
}
