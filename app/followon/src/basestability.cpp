/*
 * Works out the factor of safety against base heave: the bearing resistance of the ground below
 * the excavation over the difference in vertical total stress between the two sides at excavation
 * level. Fbh pulls the rest in: the resistance asks for Nc and the average undrained strength, and
 * these ask for the plan ratios, the earth pressures and the borehole. Intermediate results are
 * kept after first use and only reading a record clears them, so the stage and earth pressures
 * must be settled before the first query. A record carries just the heave and the resistance of
 * those results.
 */
#include "basestability.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "bastramodule.h"
#include "baseheave.h"
#include "borehole.h"
#include "designstandard.h"
#include "earthpressures.h"
#include "exceptions.h"
#include "horizon.h"
#include "excavation.h"
#include "stage.h"

namespace {

using Length = BaseStability::Length;
using Ratio = BaseStability::Ratio;
using Pressure = BaseStability::Pressure;

constexpr unsigned kNoPlanDimensions = 938;
constexpr unsigned kNoEarthPressures = 918;
constexpr unsigned kNoUndrainedGround = 933;

const TStreamableClass registration("BaseStability", &BaseStability::Build);

// Works the value out on first need and keeps it.
template <class K, class F>
auto Once(K &kept, F work) {
  // The flag is set only after work returns, so an exception leaves the value unset and the next
  // call tries again.
  if (!kept.known) {
    kept.value = work();
    kept.known = true;
  }
  return kept.value;
}

std::string DepthRange(const Length &top, const Length &bottom) {
  return Exception::ToText(top.Value()) + "-" + Exception::ToText(bottom.Value()) + "m";
}

}  // namespace

// The earth pressures are borrowed and must outlive this object. They may be null: the plan ratios
// and Nc still work, while the heave throws.
BaseStability::BaseStability(const Stage *stage, const DesignStandard *standard, const DesignOptions *options,
                             const EarthPressures *earthPressures)
    : Calculation(stage, standard, options), earthPressures_(earthPressures) {
  if (!stage || !PlanDimensionsKnown(stage->GetExcavation()))
    throw Exception(kNoPlanDimensions, BastraModule::Instance());
}

BaseStability::BaseStability(StreamableInit) : Calculation(streamableInit) {}

const Stage &BaseStability::CalculationStage() const {
  // Repeats the constructor's check because an object made for streaming has not passed through
  // it.
  if (!GetStage() || !PlanDimensionsKnown(GetStage()->GetExcavation()))
    throw Exception(kNoPlanDimensions, BastraModule::Instance());
  return *GetStage();
}

const EarthPressures &BaseStability::AsBuilt() const {
  if (!earthPressures_) throw Exception(kNoEarthPressures, BastraModule::Instance());
  return *earthPressures_;
}

Length BaseStability::ExcavationDepth() const { return CalculationStage().ExcavationDepth(); }
Length BaseStability::PlanBreadth() const { return CalculationStage().GetExcavation()->PlanBreadth(); }
Length BaseStability::PlanLength() const { return CalculationStage().GetExcavation()->PlanLength(); }
Length BaseStability::DepthToRigidLayer() const { return CalculationStage().DepthToRigidLayer(1); }
Length BaseStability::ToeDepth() const {
  // As deep as the earth pressures' horizons reach (the analysis toe may
  // lie above the wall's); the wall toe before they are built.
  if (earthPressures_ && !earthPressures_->Horizons().empty()) return earthPressures_->Horizons().back()->Bottom();
  return CalculationStage().WallHeight();
}

Pressure BaseStability::VertTotalStressAt(const Length &depth, int side) const {
  return AsBuilt().VertTotalStressAt(depth, side);
}

Pressure BaseStability::EarthPressureStrength(const Length &top, const Length &bottom) const {
  return AsBuilt().AverageUndrainedStrength(1, top, bottom);
}

Pressure BaseStability::BoreholeStrength(const Length &top, const Length &bottom) const {
  const Borehole *borehole = CalculationStage().GetBorehole(1);
  if (!borehole) throw Exception(BastraString(kNoUndrainedGround) + DepthRange(top, bottom));
  const Pressure cu = borehole->AverageUndrainedStrengthBetween(top, bottom);
  const DesignStandard *standard = GetDesignStandard();
  // The standard, when there is one, is applied to the borehole's strength here, before averaging.
  // The earth pressures' strength is used as they return it.
  return standard ? Pressure(standard->DesignUndrainedStrength(cu)) : cu;
}

Ratio BaseStability::DepthToBreadthRatio() const {
  return Once(depthToBreadth_, [&] {
    // The smaller plan dimension is the divisor whichever way round the plan is given: 12 m deep
    // in a plan of 20 m by 8 m gives 1.5.
    return Ratio(ExcavationDepth().Value() / baseheave::Breadth(PlanBreadth(), PlanLength()).Value());
  });
}

Ratio BaseStability::BreadthToLengthRatio() const {
  return Once(breadthToLength_, [&] { return baseheave::BreadthToLengthRatio(PlanBreadth(), PlanLength()); });
}

Ratio BaseStability::RigidLayerCorrection() const {
  return Once(rigidLayerCorrection_, [&] {
    // D is the ground left between excavation level and the rigid layer. With the layer at 20 m, H
    // = 12 m and B = 8 m, D / B is 1 and the factor 1.08; a layer at or above excavation level
    // gives 1.
    const Length D = DepthToRigidLayer() - ExcavationDepth();
    return baseheave::RigidLayerCorrection(D, baseheave::Breadth(PlanBreadth(), PlanLength()));
  });
}

Ratio BaseStability::Nc() const {
  return Once(nc_, [&] { return baseheave::Nc(DepthToBreadthRatio(), BreadthToLengthRatio(), RigidLayerCorrection()); });
}

Length BaseStability::StrengthRangeTop() const {
  return Once(strengthTop_, [&] { return ExcavationDepth(); });
}

Length BaseStability::StrengthRangeBottom() const {
  // The strength is averaged over 0.7 H below the excavation: from 10 m to 17 m for H = 10 m.
  return Once(strengthBottom_, [&] { return ExcavationDepth() * 1.7; });
}

Pressure BaseStability::AverageUndrainedStrength() const {
  return Once(averageStrength_, [&] {
    const Length top = StrengthRangeTop(), bottom = StrengthRangeBottom();
    // The earth pressures reach the wall toe; the borehole carries on below.
    const Length toe = std::clamp(ToeDepth(), top, bottom);
    const Length upper = toe - top, lower = bottom - toe;
    // A source is asked only when its part has thickness, so a missing borehole does not matter
    // when the toe reaches the bottom of the range.
    const Pressure fromEarthPressures = upper.Value() > 0 ? EarthPressureStrength(top, toe) : Pressure(0.0);
    const Pressure fromBorehole = lower.Value() > 0 ? BoreholeStrength(toe, bottom) : Pressure(0.0);
    const Pressure cu = baseheave::WeightedStrength(fromEarthPressures, upper, fromBorehole, lower);
    // Written as a negated test so that NaN is refused along with zero and negative strengths.
    if (!(cu.Value() > 0.0)) throw Exception(BastraString(kNoUndrainedGround) + DepthRange(top, bottom));
    return cu;
  });
}

Pressure BaseStability::TotalHeave() const {
  return Once(totalHeave_, [&] {
    const Length H = ExcavationDepth();
    // Side 0 less side 1, both at H. The result can be zero or negative, which SafetyFactor turns
    // into an infinite factor.
    return VertTotalStressAt(H, 0) - VertTotalStressAt(H, 1);
  });
}

Pressure BaseStability::TotalResistance() const {
  return Once(totalResistance_, [&] { return Pressure(Nc().Value() * AverageUndrainedStrength().Value()); });
}

Ratio BaseStability::Fbh() const {
  const Pressure heave = TotalHeave();
  // Worked out even when there is no heave, so missing undrained strength throws here rather than
  // passing as an infinite factor.
  const Pressure resistance = TotalResistance();
  return baseheave::SafetyFactor(resistance, heave);
}

bool BaseStability::IsCalculated() const {
  // After a read the heave and resistance can be known while the others are not; this then stays
  // false until those have been asked for too.
  return nc_.known && depthToBreadth_.known && breadthToLength_.known && rigidLayerCorrection_.known &&
         averageStrength_.known && totalHeave_.known && totalResistance_.known;
}

// ---- Record -------------------------------------------------------------------

void BaseStability::Streamer::Write(opstream &out) const {
  const auto *b = dynamic_cast<const BaseStability *>(GetObject());
  WriteBaseObject<Calculation>(static_cast<const Calculation *>(b), out);
  out.writeObjectPointer(b->earthPressures_);
  // NaN marks a value not yet worked out, so writing never triggers a calculation that might
  // throw.
  const double unset = std::numeric_limits<double>::quiet_NaN();
  Pressure::writeRef(out, b->totalHeave_.known ? b->totalHeave_.value : Pressure(unset));
  Pressure::writeRef(out, b->totalResistance_.known ? b->totalResistance_.value : Pressure(unset));
}

// The earth pressures and both values go into locals first and are assigned together at the end,
// so a failure among them leaves these members as they were. The order of reads must match Write.
void *BaseStability::Streamer::Read(ipstream &in, uint32 version) const {
  auto *b = dynamic_cast<BaseStability *>(GetObject());
  if (in.CarriesVersions() && version != 1)
    in.Fail("BaseStability: unknown record version " + std::to_string(version));
  ReadBaseObject<Calculation>(static_cast<Calculation *>(b), in);
  TStreamableBase *p = nullptr;
  bool isNew = false;
  in.readObjectPointer(p, isNew);
  // Earth pressures new in the stream are the result's own; an object read
  // before belongs to its first reader.
  std::shared_ptr<const EarthPressures> owned;
  const EarthPressures *earthPressures = nullptr;
  if (p) {
    earthPressures = dynamic_cast<const EarthPressures *>(p);
    if (!earthPressures) {
      // The name is copied before the object is discarded, as the message still needs it.
      const std::string found = p->StreamableName();
      if (isNew) in.Discard(p);
      in.Fail("BaseStability: expected earth pressures, found " + found);
    }
    // Owned from here on, so an exception in the reads below frees the new object.
    if (isNew) owned.reset(earthPressures);
  }
  Kept<Pressure> values[2];
  for (Kept<Pressure> &k : values) {
    // Taken before the read, so that the error points at the start of the bad value.
    const std::size_t at = in.Position();
    Pressure v;
    Pressure::readRef(in, v);
    if (std::isinf(v.Value())) in.FailAt(at, "BaseStability: a stored value is infinite");
    // No number: not worked out when written.
    if (!std::isnan(v.Value())) k = {v, true};
  }
  // Nothing else was kept: it is worked out again on first need.
  for (auto *k : {&b->nc_, &b->depthToBreadth_, &b->breadthToLength_, &b->rigidLayerCorrection_}) *k = {};
  b->strengthTop_ = {};
  b->strengthBottom_ = {};
  b->averageStrength_ = {};
  b->earthPressures_ = earthPressures;
  // Releases what an earlier read owned, after earthPressures_ has moved on to the new object.
  b->ownedEarthPressures_ = std::move(owned);
  b->totalHeave_ = values[0];
  b->totalResistance_ = values[1];
  return b;
}

TStreamer *BaseStability::Build(TStreamableBase *obj) { return BuildStreamer<BaseStability>(obj); }

ipstream &BaseStability::readPtr(ipstream &in, BaseStability *&b) {
  b = ReadTypedPointer<BaseStability>(in, "BaseStability");
  return in;
}

opstream &BaseStability::writePtr(opstream &out, const BaseStability *b) {
  out.writeObjectPointer(b);
  return out;
}

// Fills an existing object from a record of the object itself, as writeRef writes it; pointer
// records go through readPtr and writePtr.
ipstream &BaseStability::readRef(ipstream &in, BaseStability &b) {
  TStreamableBase *p = &b;
  in.readObject(p);
  return in;
}

opstream &BaseStability::writeRef(opstream &out, const BaseStability &b) {
  out.writeObject(&b);
  return out;
}
