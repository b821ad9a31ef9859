/*
 * Holds the state of one depth point (coefficients, stresses, pressures, shear force and bending
 * moment) and the calculations that fill it. Side 0 is the retained side and side 1 the excavated
 * side. CalcGroundPr turns coefficients, strength and vertical stresses into horizontal pressures.
 * The nett pressure is then integrated down an array of points, shear force before bending moment,
 * because the moment at a point uses the shear force of the point above. InterpolateStresses
 * instead fills a point from two neighbours. The streamers save and restore the state field by
 * field in a fixed order.
 */
#include "subhorizon.h"

#include <cmath>

#include "analysisstrings.h"
#include "bastramodule.h"
#include "designstandard.h"
#include "exceptions.h"
#include "horizon.h"
#include "keptblocks.h"
#include "streamchecks.h"
#include "surcharge.h"

using analysis::Force;
using analysis::Length;
using analysis::Moment;
using analysis::Pressure;
using analysis::Ratio;

namespace {

// Ties each class name to its Build function during static initialisation. The readPtr functions
// below pass the same names to ReadTypedPointer, so a name has to change in both places.
const TStreamableClass coeffsReg("Coeffs", &Coeffs::Build);
const TStreamableClass pressuresReg("Pressures", &Pressures::Build);
const TStreamableClass subHorizonReg("SubHorizon", &SubHorizon::Build);

Exception ProgramError(unsigned id) { return Exception(id, BastraModule::Instance()); }

}  // namespace

// ------------------------------------------------------------------ Coeffs

void Coeffs::Streamer::Write(opstream &os) const {
  // No tags go with the values, so this order is the format: Read must take the fields back in
  // exactly the same sequence.
  Ratio::writeRef(os, object_->K);
  Ratio::writeRef(os, object_->Kc);
  Pressure::writeRef(os, object_->strength);
}

// The version argument is ignored, so there is one layout to read. Each value is stored before it
// is tested, which means a refused record can leave the object partly overwritten.
void *Coeffs::Streamer::Read(ipstream &is, uint32) const {
  analysis::ReadFinite(is, object_->K, "Coeffs", "K");
  analysis::ReadFinite(is, object_->Kc, "Coeffs", "Kc");
  analysis::ReadFinite(is, object_->strength, "Coeffs", "strength");
  return object_;
}

TStreamer *Coeffs::Build(TStreamableBase *obj) { return BuildStreamer<Coeffs>(obj); }

ipstream &Coeffs::readPtr(ipstream &is, Coeffs *&obj) {
  // Cleared first so that a failed read leaves null and not a stale pointer. The object it pointed
  // to before is not deleted here; that stays with the caller.
  obj = nullptr;
  obj = ReadTypedPointer<Coeffs>(is, "Coeffs");
  return is;
}

// Reads into an object that already exists, the counterpart of writeRef. A record written with
// writePtr belongs to readPtr.
ipstream &Coeffs::readRef(ipstream &is, Coeffs &obj) {
  TStreamableBase *p = &obj;
  is.readObject(p);
  return is;
}

opstream &Coeffs::writePtr(opstream &os, const Coeffs *obj) {
  os.writeObjectPointer(obj);
  return os;
}

opstream &Coeffs::writeRef(opstream &os, const Coeffs &obj) {
  os.writeObject(&obj);
  return os;
}

// --------------------------------------------------------------- Pressures

namespace {
// The record's order of the ten fields.
constexpr Pressure Pressures::*kPressureRecord[] = {
    &Pressures::vertEffectiveStress, &Pressures::vertSurchargePressure, &Pressures::poreWaterPressure,
    &Pressures::horzEffectiveStress, &Pressures::horzSurchargePressure, &Pressures::soilPressure,
    &Pressures::groundwaterPressure, &Pressures::surchargePressure,     &Pressures::waterPressure,
    &Pressures::earthPressure};
}  // namespace

void Pressures::Streamer::Write(opstream &os) const {
  // Write and Read walk the same table, so the two orders cannot drift apart. Reordering the table
  // changes the stream format.
  for (Pressure Pressures::*field : kPressureRecord) Pressure::writeRef(os, object_->*field);
}

void *Pressures::Streamer::Read(ipstream &is, uint32) const {
  // The ten fields share one field name in the error, so the offset is what tells them apart.
  for (Pressure Pressures::*field : kPressureRecord) analysis::ReadFinite(is, object_->*field, "Pressures", "pressure");
  return object_;
}

TStreamer *Pressures::Build(TStreamableBase *obj) { return BuildStreamer<Pressures>(obj); }

ipstream &Pressures::readPtr(ipstream &is, Pressures *&obj) {
  obj = nullptr;
  obj = ReadTypedPointer<Pressures>(is, "Pressures");
  return is;
}

ipstream &Pressures::readRef(ipstream &is, Pressures &obj) {
  TStreamableBase *p = &obj;
  is.readObject(p);
  return is;
}

opstream &Pressures::writePtr(opstream &os, const Pressures *obj) {
  os.writeObjectPointer(obj);
  return os;
}

opstream &Pressures::writeRef(opstream &os, const Pressures &obj) {
  os.writeObject(&obj);
  return os;
}

// -------------------------------------------------------------- SubHorizon

namespace {

// When this constant is false, the conditions in operator new and operator delete fail at once,
// the list stays empty and both fall through to the global operators.
constexpr bool kKeepBlocks = kKeepFreedPointBlocks;
// Limit for each thread's list, not for the program as a whole.
constexpr std::size_t kMaxKeptBlocks = 4096;

// The link is written into the freed storage itself, so keeping a block costs no extra memory. The
// old contents of the point are overwritten.
struct KeptBlock {
  KeptBlock *next;
};
// Being thread-local, the list and its count need no lock. A block joins the list of the thread
// that deletes it, whichever thread allocated it.
thread_local KeptBlock *keptBlocks = nullptr;
thread_local std::size_t keptCount = 0;

}  // namespace

// Takes the most recently freed block first. The size test sends a larger derived class to the
// global operator, since the kept blocks are just big enough for a SubHorizon.
void *SubHorizon::operator new(std::size_t size) {
  if (kKeepBlocks && size == sizeof(SubHorizon) && keptBlocks) {
    KeptBlock *block = keptBlocks;
    keptBlocks = block->next;
    --keptCount;
    return block;
  }
  return ::operator new(size);
}

void SubHorizon::operator delete(void *p, std::size_t size) {
  if (!p) return;
  if (kKeepBlocks && size == sizeof(SubHorizon) && keptCount < kMaxKeptBlocks) {
    auto *block = static_cast<KeptBlock *>(p);
    block->next = keptBlocks;
    keptBlocks = block;
    ++keptCount;
    return;
  }
  ::operator delete(p);
}

SubHorizon::SubHorizon(const Length &depth) : depth_(depth) {}

// Copies member by member, so a new member has to be added here as well. InterpolateStresses hands
// its result over through this operator and would otherwise lose it.
SubHorizon &SubHorizon::operator=(const SubHorizon &other) {
  if (this == &other) return *this;
  depth_ = other.depth_;
  for (int i = 0; i < 2; ++i) {
    coeffs_[i] = other.coeffs_[i];
    pressures_[i] = other.pressures_[i];
  }
  tensionCrackWaterPressure_ = other.tensionCrackWaterPressure_;
  minActivePressure_ = other.minActivePressure_;
  bendingMoment_ = other.bendingMoment_;
  designBendingMoment_ = other.designBendingMoment_;
  shearForce_ = other.shearForce_;
  designShearForce_ = other.designShearForce_;
  return *this;
}

void SubHorizon::RefuseSide(const char *where, int side) { throw InvalidInput(where, side); }

// ---- coefficients and strength

void SubHorizon::FactorEarthPrCoeffs(int side, const Ratio &factor) {
  Coeffs &c = CoeffsOf(side, "SubHorizon::FactorEarthPrCoeffs");
  // A factor that is not a number is refused as a negative one is.
  if (!(factor >= Ratio(0))) throw Exception("Error factoring earth pressure coefficients");
  // Both coefficients take the factor, so the horizontal effective stress from CalcGroundPr scales
  // with it too: a factor of 0.8 turns 0.5 into 0.4 for K. The pressures already stored stay as
  // they are until CalcGroundPr runs again.
  c.K *= factor;
  c.Kc *= factor;
}

void SubHorizon::SoftenStrength(int side, const Ratio &factor) {
  Coeffs &c = CoeffsOf(side, "SubHorizon::SoftenStrength");
  if (!(factor >= Ratio(0) && factor <= Ratio(1))) throw Exception("Error softening sub-horizon strength");
  // Softening multiplies the current strength, so repeated calls compound: 0.5 applied twice
  // leaves a quarter.
  c.strength *= factor;
}

// ---- stresses

void SubHorizon::RefuseNegativeVertEffectiveStress() {
  throw ProgramError(AnalysisStrings::NegativeVertEffectiveStress);
}

void SubHorizon::RefuseNegativePorePressure() { throw ProgramError(AnalysisStrings::NegativePorePressure); }

// Expects the increment to have been moved from effective stress to pore pressure already, and
// takes it back before throwing. The side is used as an index without a check, so the caller must
// have validated it.
void SubHorizon::RefusePorePressureAboveTotal(int side, const Pressure &increment) {
  Pressures &p = pressures_[side];
  const Pressure total = VertTotalStressWithSurcharge(side);
  const Pressure u = p.poreWaterPressure;
  std::string text = BastraString(AnalysisStrings::PorePressureAboveTotalStress);
  Exception::ReplacePlaceholder(text, "%VALUE", Exception::ToText(u.Value() / 1000.0));
  Exception::ReplacePlaceholder(text, "%VALUE", Exception::ToText(total.Value() / 1000.0));
  Exception::ReplacePlaceholder(text, "%VALUE", Exception::ToText(depth_.Value()));
  text += BastraString(side == 0 ? AnalysisStrings::RetainedSide : AnalysisStrings::ExcavatedSide);
  // The point is left as it was before the increment. With an increment of 60 that gave a pore
  // pressure of 100 and an effective stress of -20, this restores 40 and 40.
  p.poreWaterPressure -= increment;
  p.vertEffectiveStress += increment;
  throw Exception(text);
}

void SubHorizon::AddSurchargeStresses(int side, const Surcharge &surcharge, const DesignStandard *standard,
                                      const Ratio &poissonsRatio, const Length &excavationDepth) {
  Pressures &p = PressuresOf(side, "SubHorizon::AddSurchargeStresses");
  const Ratio K = coeffs_[side].K;
  // Without a standard the stress is used unfactored; with one, the factoring depends on the
  // surcharge's duration and effect.
  auto design = [&](const Pressure &v) {
    if (!standard) return v;
    return Pressure(standard->DesignExternalAction(v.Value(), surcharge.GetDuration(), surcharge.GetEffect()));
  };
  // The vertical stress, then the horizontal one as asked for. A stress
  // that is not a number is refused as a negative one is.
  auto add = [&](const Pressure &v, const auto &horizontal) {
    if (!(v >= Pressure(0))) throw ProgramError(AnalysisStrings::NegativeSurchargeStress);
    p.vertSurchargePressure += design(v);
    // The horizontal stress is obtained after the vertical one has been added, so if it fails or
    // is refused the vertical part remains in the point.
    const Pressure h = horizontal();
    if (!(h >= Pressure(0))) throw ProgramError(AnalysisStrings::NegativeSurchargeStress);
    const Pressure hd = design(h);
    p.horzSurchargePressure += hd;
    p.surchargePressure += hd;
  };
  // Both from one query, the terms they share evaluated once. Should it
  // fail, the two queries are asked one by one, so the point is left and
  // the failure reported just as they leave and report it.
  Pressure v, h;
  // The try covers the query alone. A refusal raised by add must not land in the handler, which
  // would add the vertical stress a second time.
  try {
    surcharge.StressesAt(depth_, K, poissonsRatio, excavationDepth, v, h);
  } catch (...) {
    add(surcharge.VertStressAt(depth_, K, poissonsRatio, excavationDepth),
        [&] { return surcharge.HorzStressAt(depth_, K, poissonsRatio, excavationDepth); });
    return;
  }
  add(v, [&] { return h; });
}

// ---- pressures

void SubHorizon::CalcGroundPr(int side, const DesignStandard *standard) {
  // Treats this point as a range of one, so single points and whole arrays share the same formula.
  CalcGroundPr(this, this + 1, side, standard);
}

void SubHorizon::CalcGroundPr(SubHorizon *first, SubHorizon *last, int side, const DesignStandard *standard) {
  // An empty range returns before first is dereferenced, and therefore before the side is checked.
  if (first == last) return;
  // Called for its check of the side; the result is not needed. One check serves the whole range,
  // so the loop can index directly.
  first->PressuresOf(side, "SubHorizon::CalcGroundPr");
  for (SubHorizon *s = first; s != last; ++s) {
    Pressures &p = s->pressures_[side];
    const Coeffs &c = s->coeffs_[side];
    // With K 0.5, vertical stress 40, Kc 1.4 and strength 10 this gives 20 - 14 = 6. With a
    // vertical stress of 10 it gives 5 - 14 = -9, and the negative value is kept at this step.
    p.horzEffectiveStress = c.K * p.vertEffectiveStress - c.Kc * c.strength;
    // The factored value goes into a separate field, so the horizontal effective stress stays
    // unfactored and the calculation can be repeated without factoring twice.
    p.soilPressure = standard ? standard->FactoredEarthPr(p.horzEffectiveStress) : p.horzEffectiveStress;
    p.groundwaterPressure = standard ? standard->FactoredWaterPr(p.poreWaterPressure) : p.poreWaterPressure;
  }
}

// ---- interpolation and structural forces

namespace {

// Linear interpolation of a value between two points, as Interpolate does
// it.
template <class Q>
inline Q Lerp(const Q &upper, const Q &lower, double r) {
  const Q u = upper;
  return u + ((lower - u) * r);
}

}  // namespace

// The ratio r is the fraction of the way from upper to lower: values 10 and 20 with r = 0.25 give
// 12.5. It is not range-checked here, so a value outside 0 to 1 extrapolates.
Ratio SubHorizon::Interpolate(const SubHorizon &upper, const SubHorizon &lower, SideRatioAccessor value, double r,
                              int side) {
  const Ratio u = (upper.*value)(side);
  return u + (((lower.*value)(side)) - u) * r;
}

Pressure SubHorizon::Interpolate(const SubHorizon &upper, const SubHorizon &lower, SidePressureAccessor value,
                                 double r, int side) {
  const Pressure u = (upper.*value)(side);
  return u + (((lower.*value)(side)) - u) * r;
}

Pressure SubHorizon::Interpolate(const SubHorizon &upper, const SubHorizon &lower, PressureAccessor value,
                                 double r) {
  const Pressure u = (upper.*value)();
  return u + (((lower.*value)()) - u) * r;
}

void SubHorizon::InterpolateStresses(const Horizon &horizon, const SubHorizon &upper, const SubHorizon &lower) {
  // Two neighbours at one depth leave the ratio undefined (0/0): refused
  // like a depth outside them, so that no NaN reaches the values.
  const double span = lower.depth_.Value() - upper.depth_.Value();
  // For neighbours at 2 m and 4 m, a point at 2.5 m gets r = 0.25. The division comes before the
  // test, which is written so that a NaN fails it as well.
  const double r = (depth_.Value() - upper.depth_.Value()) / span;
  if (!(span > 0.0) || !(r >= 0.0 && r <= 1.0))
    throw Exception("Error interpolating stresses between sub-horizons");
  const bool keepNegative[2] = {horizon.NoTensionCrack(0), horizon.NoTensionCrack(1)};

  // Work is done on a copy, so an exception leaves this point unchanged, and upper or lower may be
  // this very point. Members not set below, such as the depth and the design force and moment,
  // keep their present values.
  SubHorizon made(*this);
  made.minActivePressure_ = Lerp(upper.minActivePressure_, lower.minActivePressure_, r);
  made.tensionCrackWaterPressure_ = Lerp(upper.tensionCrackWaterPressure_, lower.tensionCrackWaterPressure_, r);
  for (int side = 0; side < 2; ++side) {
    Pressures &p = made.pressures_[side];
    const Pressures &pu = upper.pressures_[side];
    const Pressures &pl = lower.pressures_[side];
    p.vertEffectiveStress = Lerp(pu.vertEffectiveStress, pl.vertEffectiveStress, r);
    p.poreWaterPressure = Lerp(pu.poreWaterPressure, pl.poreWaterPressure, r);
    p.horzEffectiveStress = Lerp(pu.horzEffectiveStress, pl.horzEffectiveStress, r);
    p.vertSurchargePressure = Lerp(pu.vertSurchargePressure, pl.vertSurchargePressure, r);
    p.horzSurchargePressure = Lerp(pu.horzSurchargePressure, pl.horzSurchargePressure, r);
    p.soilPressure = Lerp(pu.soilPressure, pl.soilPressure, r);
    p.surchargePressure = Lerp(pu.surchargePressure, pl.surchargePressure, r);
    p.groundwaterPressure = Lerp(pu.groundwaterPressure, pl.groundwaterPressure, r);
    // Called once the side's components are in place; the water and earth pressures themselves are
    // not interpolated above.
    made.BuildEarthPr(side, keepNegative[side]);
    Coeffs &c = made.coeffs_[side];
    const Coeffs &cu = upper.coeffs_[side];
    const Coeffs &cl = lower.coeffs_[side];
    c.K = Lerp(cu.K, cl.K, r);
    c.Kc = Lerp(cu.Kc, cl.Kc, r);
    c.strength = Lerp(cu.strength, cl.strength, r);
  }
  // Must follow the loop and precede the nett pressure below, so that the forces are integrated
  // from the final pressures.
  made.ApplyRetainedMinima();

  const Length h = depth_ - upper.depth_;
  const Pressure pu = upper.NettPressure();
  const Pressure p = made.NettPressure();
  // The forces are integrated from the upper point, not interpolated, because they do not vary
  // linearly between points. With nett pressures 10 and 14 over 0.5 m the shear force grows by 24
  // * 0.5 / 2 = 6.
  made.shearForce_ = upper.shearForce_ + (pu + p) * h / 2;
  made.bendingMoment_ = upper.bendingMoment_ - upper.shearForce_ * h - (pu * 2 + p) * (h * h) / 6;
  *this = made;
}

void SubHorizon::SetShearForce(const Force &value, const DesignStandard *standard) {
  // The plain value is stored beside the design one because the integration continues from the
  // plain one; design factors must not build up from point to point.
  shearForce_ = value;
  designShearForce_ = standard ? standard->DesignShearForce(value) : value;
}

void SubHorizon::SetBendingMoment(const Moment &value, const DesignStandard *standard) {
  bendingMoment_ = value;
  designBendingMoment_ = standard ? standard->DesignBendingMoment(value) : value;
}

namespace {

// The shear force and bending moment at a point s integrated from the point
// above it, with the nett pressures of the two.
inline Force ShearBelow(const SubHorizon &above, const Pressure &aboveNett, const SubHorizon &s, const Pressure &nett) {
  // Trapezium rule: nett pressures 6 and 12 over 2 m add 18. Two points at one depth give h = 0
  // and carry the shear force over unchanged.
  const Length h = s.Depth() - above.Depth();
  return above.ShearForce() + (nett + aboveNett) / 2 * h;
}

inline Moment MomentBelow(const SubHorizon &above, const Pressure &aboveNett, const SubHorizon &s,
                          const Pressure &nett) {
  const Length h = s.Depth() - above.Depth();
  const auto h2 = h * h;
  // Exact for a pressure that varies linearly between the points. With a shear force of 5 above,
  // nett pressures 6 and 12 and h = 2, the moment falls by 10 + 8 + 8 = 26.
  return above.BendingMoment() - above.ShearForce() * h - aboveNett * h2 / 3 - nett * h2 / 6;
}

}  // namespace

void SubHorizon::CalcShearForce(const SubHorizon &above, const DesignStandard *standard) {
  SetShearForce(ShearBelow(above, above.NettPressure(), *this, NettPressure()), standard);
}

// The point above needs both its shear force and its bending moment set beforehand.
void SubHorizon::CalcBendingMoment(const SubHorizon &above, const DesignStandard *standard) {
  SetBendingMoment(MomentBelow(above, above.NettPressure(), *this, NettPressure()), standard);
}

// The passes carry the nett pressure of the point above from the step
// before: the pressures do not change during the pass. Each point's value
// is below(above, its nett, point, its nett), the start at the first.
template <class Value, class Below, class Set>
void SubHorizon::IntegrateDown(SubHorizon *first, SubHorizon *last, const Value &start, Below below, Set set) {
  const SubHorizon *above = nullptr;
  Pressure aboveNett;
  for (SubHorizon *s = first; s != last; ++s) {
    const Pressure nett = s->NettPressure();
    set(*s, above ? below(*above, aboveNett, *s, nett) : start);
    // Moved on after set has stored the value, because the next step reads the force or moment
    // back from this point.
    above = s;
    aboveNett = nett;
  }
}

void SubHorizon::CalcShearForces(SubHorizon *first, SubHorizon *last, const Force &start,
                                 const DesignStandard *standard) {
  IntegrateDown(first, last, start, ShearBelow, [standard](SubHorizon &s, const Force &value) {
    s.shearForce_ = value;
    s.designShearForce_ = standard ? standard->DesignShearForce(value) : value;
  });
}

// Run CalcShearForces over the same range first, since MomentBelow reads the shear force of each
// point above. The points must be in order of increasing depth.
void SubHorizon::CalcBendingMoments(SubHorizon *first, SubHorizon *last, const Moment &start,
                                    const DesignStandard *standard) {
  IntegrateDown(first, last, start, MomentBelow, [standard](SubHorizon &s, const Moment &value) {
    s.bendingMoment_ = value;
    s.designBendingMoment_ = standard ? standard->DesignBendingMoment(value) : value;
  });
}

// ---- operations

SubHorizon *SubHorizon::FactorEarthPrCoeffsOp::operator()(SubHorizon *s) {
  s->FactorEarthPrCoeffs(side_, factor_);
  return s;
}

SubHorizon *SubHorizon::SoftenFormationOp::operator()(SubHorizon *s) {
  const Length z = s->Depth();
  const Length a = formationDepth_;
  const Length b = thickness_;
  // Strength on the excavated side rises linearly from zero at formation to its full value at the
  // base of the softened layer. With formation at 5 m and a thickness of 0.5 m, a point at 5.1 m
  // keeps 0.2 of its strength. A zero thickness is excluded first, which also avoids dividing by
  // it.
  if (b > Length(0) && a <= z && z < a + b) s->SoftenStrength(1, Ratio((z - a).Value() / b.Value()));
  return s;
}

// ---- streams

void SubHorizon::Streamer::Write(opstream &os) const {
  const SubHorizon &s = *object_;
  Length::writeRef(os, s.depth_);
  // The coefficients and pressures are written as nested objects through their own streamers, side
  // 0 before side 1. Read repeats this nesting.
  for (int side = 0; side < 2; ++side) {
    Coeffs::writeRef(os, s.coeffs_[side]);
    Pressures::writeRef(os, s.pressures_[side]);
  }
  Pressure::writeRef(os, s.tensionCrackWaterPressure_);
  Pressure::writeRef(os, s.minActivePressure_);
  Moment::writeRef(os, s.bendingMoment_);
  Force::writeRef(os, s.shearForce_);
  Moment::writeRef(os, s.designBendingMoment_);
  Force::writeRef(os, s.designShearForce_);
}

void *SubHorizon::Streamer::Read(ipstream &is, uint32) const {
  SubHorizon &s = *object_;
  // As elsewhere in the record, the order follows Write: the plain moment and shear force come
  // before the two design values.
  analysis::ReadFinite(is, s.depth_, "SubHorizon", "depth");
  for (int side = 0; side < 2; ++side) {
    Coeffs::readRef(is, s.coeffs_[side]);
    Pressures::readRef(is, s.pressures_[side]);
  }
  analysis::ReadFinite(is, s.tensionCrackWaterPressure_, "SubHorizon", "tension crack water pressure");
  analysis::ReadFinite(is, s.minActivePressure_, "SubHorizon", "minimum active pressure");
  analysis::ReadFinite(is, s.bendingMoment_, "SubHorizon", "bending moment");
  analysis::ReadFinite(is, s.shearForce_, "SubHorizon", "shear force");
  analysis::ReadFinite(is, s.designBendingMoment_, "SubHorizon", "design bending moment");
  analysis::ReadFinite(is, s.designShearForce_, "SubHorizon", "design shear force");
  return object_;
}

TStreamer *SubHorizon::Build(TStreamableBase *obj) { return BuildStreamer<SubHorizon>(obj); }

ipstream &SubHorizon::readPtr(ipstream &is, SubHorizon *&obj) {
  obj = nullptr;
  obj = ReadTypedPointer<SubHorizon>(is, "SubHorizon");
  return is;
}

ipstream &SubHorizon::readRef(ipstream &is, SubHorizon &obj) {
  TStreamableBase *p = &obj;
  is.readObject(p);
  return is;
}

opstream &SubHorizon::writePtr(opstream &os, const SubHorizon *obj) {
  os.writeObjectPointer(obj);
  return os;
}

opstream &SubHorizon::writeRef(opstream &os, const SubHorizon &obj) {
  os.writeObject(&obj);
  return os;
}
