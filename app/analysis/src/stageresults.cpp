// The stage's results found by command number, and the quantities derived
// from them that the follow-on calculations and result pages read.
#include <algorithm>
#include <cmath>

#include "bastramodule.h"
#include "calccommand.h"
#include "earthpressures.h"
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

// ------------------------------------------------------------ earth pressures

namespace {

const EarthPressures *EarthPressuresOf(const Stage &stage, int number) {
  const auto *c = CommandAs<Stage::CalcEarthPr>(stage, number);
  return c ? c->GetEarthPressures() : nullptr;
}

// The earth pressures as built, which the overburden needs.
const EarthPressures &AsBuilt(const Stage &stage) {
  const EarthPressures *e = stage.GetEarthPressuresAsBuilt();
  if (!e) throw Exception(937, BastraModule::Instance());
  return *e;
}

}  // namespace

const EarthPressures *Stage::GetEarthPressuresAsBuilt() const {
  return EarthPressuresOf(*this, CommandNumbers::EarthPrAsBuilt);
}
const EarthPressures *Stage::GetEarthPressuresAtMinSafeEmbedment() const {
  return EarthPressuresOf(*this, CommandNumbers::EarthPrAtMinSafeEmbedment);
}
const EarthPressures *Stage::GetEarthPressuresWithMaxSafetyFactors() const {
  return EarthPressuresOf(*this, CommandNumbers::EarthPrWithMaxSafetyFactors);
}
const EarthPressures *Stage::GetEarthPressuresAtFailure() const {
  return EarthPressuresOf(*this, CommandNumbers::EarthPrAtFailure);
}
const EarthPressures *Stage::GetStructuralForces() const {
  return EarthPressuresOf(*this, CommandNumbers::StructuralForces);
}

Stage::Pressure Stage::VertTotalStressAt(const Length &depth, int side) const {
  return AsBuilt(*this).VertTotalStressAt(depth, side);
}
Stage::Pressure Stage::VertEffectiveStressAt(const Length &depth, int side) const {
  return AsBuilt(*this).VertEffectiveStressAt(depth, side);
}
Stage::Ratio Stage::TotalStressSurchargeRatioAtFormation(int side) const {
  const EarthPressures &e = AsBuilt(*this);
  return e.TotalStressSurchargeRatioAt(ExcavationDepth(), side);
}
Stage::Ratio Stage::EffectiveStressSurchargeRatioAtFormation(int side) const {
  const EarthPressures &e = AsBuilt(*this);
  return e.EffectiveStressSurchargeRatioAt(ExcavationDepth(), side);
}

// The callers make sure the earth pressures as built exist; without them
// the averages raise 937 rather than read a null result.
Stage::Pressure Stage::AverageUndrainedStrength(int side, const Length &top, const Length &bottom) const {
  return AsBuilt(*this).AverageUndrainedStrength(side, top, bottom);
}
Stage::Ratio Stage::AverageDrainedKa(int side, const Length &top, const Length &bottom) const {
  return AsBuilt(*this).AverageDrainedKa(side, top, bottom);
}
Stage::Ratio Stage::UndrainedProportion(int side, const Length &top, const Length &bottom) const {
  return AsBuilt(*this).UndrainedProportion(side, top, bottom);
}
