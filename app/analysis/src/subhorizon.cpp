#include "subhorizon.h"

#include <cmath>

#include "analysisstrings.h"
#include "bastramodule.h"
#include "designstandard.h"
#include "exceptions.h"
#include "horizon.h"
#include "streamchecks.h"
#include "surcharge.h"

using analysis::Force;
using analysis::Length;
using analysis::Moment;
using analysis::Pressure;
using analysis::Ratio;

namespace {

const TStreamableClass coeffsReg("Coeffs", &Coeffs::Build);
const TStreamableClass pressuresReg("Pressures", &Pressures::Build);
const TStreamableClass subHorizonReg("SubHorizon", &SubHorizon::Build);

// A pore pressure may pass the vertical total stress by this much: the
// rounding of the sums that build the two.
const Pressure kPorePressureTolerance(1.0);

Exception ProgramError(unsigned id) { return Exception(id, BastraModule::Instance()); }

}  // namespace

// ------------------------------------------------------------------ Coeffs

void Coeffs::Streamer::Write(opstream &os) const {
  Ratio::writeRef(os, object_->K);
  Ratio::writeRef(os, object_->Kc);
  Pressure::writeRef(os, object_->strength);
}

void *Coeffs::Streamer::Read(ipstream &is, uint32) const {
  analysis::ReadFinite(is, object_->K, "Coeffs", "K");
  analysis::ReadFinite(is, object_->Kc, "Coeffs", "Kc");
  analysis::ReadFinite(is, object_->strength, "Coeffs", "strength");
  return object_;
}

TStreamer *Coeffs::Build(TStreamableBase *obj) { return BuildStreamer<Coeffs>(obj); }

ipstream &Coeffs::readPtr(ipstream &is, Coeffs *&obj) {
  obj = nullptr;
  obj = ReadTypedPointer<Coeffs>(is, "Coeffs");
  return is;
}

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
  for (Pressure Pressures::*field : kPressureRecord) Pressure::writeRef(os, object_->*field);
}

void *Pressures::Streamer::Read(ipstream &is, uint32) const {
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

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif
constexpr std::size_t kMaxKeptBlocks = 4096;

struct KeptBlock {
  KeptBlock *next;
};
thread_local KeptBlock *keptBlocks = nullptr;
thread_local std::size_t keptCount = 0;

}  // namespace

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

Ratio SubHorizon::K(int side) const { return CoeffsOf(side, "SubHorizon::K").K; }
Ratio SubHorizon::Kc(int side) const { return CoeffsOf(side, "SubHorizon::Kc").Kc; }
Pressure SubHorizon::Strength(int side) const { return CoeffsOf(side, "SubHorizon::Strength").strength; }

Pressure SubHorizon::VertSurchargePressure(int side) const {
  return PressuresOf(side, "SubHorizon::VertSurchargePressure").vertSurchargePressure;
}
Pressure SubHorizon::VertEffectiveStress(int side) const {
  return PressuresOf(side, "SubHorizon::VertEffectiveStress").vertEffectiveStress;
}
Pressure SubHorizon::PoreWaterPressure(int side) const {
  return PressuresOf(side, "SubHorizon::PoreWaterPressure").poreWaterPressure;
}
Pressure SubHorizon::HorzSurchargePressure(int side) const {
  return PressuresOf(side, "SubHorizon::HorzSurchargePressure").horzSurchargePressure;
}
Pressure SubHorizon::HorzEffectiveStress(int side) const {
  return PressuresOf(side, "SubHorizon::HorzEffectiveStress").horzEffectiveStress;
}
Pressure SubHorizon::VertTotalStress(int side) const {
  const Pressures &p = PressuresOf(side, "SubHorizon::VertTotalStress");
  return p.poreWaterPressure + p.vertEffectiveStress;
}
Pressure SubHorizon::HorzTotalStress(int side) const {
  const Pressures &p = PressuresOf(side, "SubHorizon::HorzTotalStress");
  return p.poreWaterPressure + p.horzEffectiveStress;
}
Pressure SubHorizon::VertEffectiveStressWithSurcharge(int side) const {
  const Pressures &p = PressuresOf(side, "SubHorizon::VertEffectiveStressWithSurcharge");
  return p.vertSurchargePressure + p.vertEffectiveStress;
}
Pressure SubHorizon::VertTotalStressWithSurcharge(int side) const {
  const Pressures &p = PressuresOf(side, "SubHorizon::VertTotalStressWithSurcharge");
  return p.vertSurchargePressure + p.vertEffectiveStress + p.poreWaterPressure;
}

Pressure SubHorizon::SoilPressure(int side) const {
  return SideOrNett(side, &Pressures::soilPressure, "SubHorizon::SoilPressure");
}
Pressure SubHorizon::SurchargePressure(int side) const {
  return SideOrNett(side, &Pressures::surchargePressure, "SubHorizon::SurchargePressure");
}
Pressure SubHorizon::GroundwaterPressure(int side) const {
  return SideOrNett(side, &Pressures::groundwaterPressure, "SubHorizon::GroundwaterPressure");
}
Pressure SubHorizon::GroundPressure(int side) const { return SurchargePressure(side) + SoilPressure(side); }

// ---- coefficients and strength

void SubHorizon::SetEarthPrCoeffs(int side, const Ratio &K, const Ratio &Kc, const Pressure &strength) {
  Coeffs &c = CoeffsOf(side, "SubHorizon::SetEarthPrCoeffs");
  c.K = K;
  c.Kc = Kc;
  c.strength = strength;
}

void SubHorizon::ClearEarthPrCoeffs(int side) { CoeffsOf(side, "SubHorizon::ClearEarthPrCoeffs") = Coeffs(); }

void SubHorizon::FactorEarthPrCoeffs(int side, const Ratio &factor) {
  Coeffs &c = CoeffsOf(side, "SubHorizon::FactorEarthPrCoeffs");
  // A factor that is not a number is refused as a negative one is.
  if (!(factor >= Ratio(0))) throw Exception("Error factoring earth pressure coefficients");
  c.K *= factor;
  c.Kc *= factor;
}

void SubHorizon::SoftenStrength(int side, const Ratio &factor) {
  Coeffs &c = CoeffsOf(side, "SubHorizon::SoftenStrength");
  if (!(factor >= Ratio(0) && factor <= Ratio(1))) throw Exception("Error softening sub-horizon strength");
  c.strength *= factor;
}

// ---- stresses

void SubHorizon::AddVertEffectiveStress(int side, const Pressure &increment) {
  Pressures &p = PressuresOf(side, "SubHorizon::AddVertEffectiveStress");
  if (p.vertEffectiveStress + increment < Pressure(0)) throw ProgramError(AnalysisStrings::NegativeVertEffectiveStress);
  p.vertEffectiveStress += increment;
}

void SubHorizon::AddPoreWaterPressure(int side, const Pressure &increment) {
  Pressures &p = PressuresOf(side, "SubHorizon::AddPoreWaterPressure");
  if (p.poreWaterPressure + increment < Pressure(0)) throw ProgramError(AnalysisStrings::NegativePorePressure);
  p.poreWaterPressure += increment;
  p.vertEffectiveStress -= increment;
  const Pressure total = VertTotalStressWithSurcharge(side);
  const Pressure u = p.poreWaterPressure;
  if (total + kPorePressureTolerance < u) {
    std::string text = BastraString(AnalysisStrings::PorePressureAboveTotalStress);
    Exception::ReplacePlaceholder(text, "%VALUE", Exception::ToText(u.Value() / 1000.0));
    Exception::ReplacePlaceholder(text, "%VALUE", Exception::ToText(total.Value() / 1000.0));
    Exception::ReplacePlaceholder(text, "%VALUE", Exception::ToText(depth_.Value()));
    text += BastraString(side == 0 ? AnalysisStrings::RetainedSide : AnalysisStrings::ExcavatedSide);
    p.poreWaterPressure -= increment;
    p.vertEffectiveStress += increment;
    throw Exception(text);
  }
}

void SubHorizon::AddSurchargeStresses(int side, const Surcharge &surcharge, const DesignStandard *standard,
                                      const Ratio &poissonsRatio, const Length &excavationDepth) {
  Pressures &p = PressuresOf(side, "SubHorizon::AddSurchargeStresses");
  const Ratio K = coeffs_[side].K;
  auto design = [&](const Pressure &v) {
    if (!standard) return v;
    return Pressure(standard->DesignExternalAction(v.Value(), surcharge.GetDuration(), surcharge.GetEffect()));
  };
  // The vertical stress, then the horizontal one as asked for. A stress
  // that is not a number is refused as a negative one is.
  auto add = [&](const Pressure &v, const auto &horizontal) {
    if (!(v >= Pressure(0))) throw ProgramError(AnalysisStrings::NegativeSurchargeStress);
    p.vertSurchargePressure += design(v);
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
  Pressures &p = PressuresOf(side, "SubHorizon::CalcGroundPr");
  const Coeffs &c = coeffs_[side];
  p.horzEffectiveStress = c.K * p.vertEffectiveStress - c.Kc * c.strength;
  p.soilPressure = standard ? standard->FactoredEarthPr(p.horzEffectiveStress) : p.horzEffectiveStress;
  p.groundwaterPressure = standard ? standard->FactoredWaterPr(p.poreWaterPressure) : p.poreWaterPressure;
}

void SubHorizon::BuildEarthPr(int side, bool keepNegative) {
  Pressures &p = pressures_[side];
  p.earthPressure = p.surchargePressure + p.soilPressure;
  if (p.earthPressure < Pressure(0) && !keepNegative) p.earthPressure = Pressure(0);
  p.waterPressure = p.groundwaterPressure;
}

void SubHorizon::CalcEarthPr(int side, bool keepNegative) {
  PressuresOf(side, "SubHorizon::CalcEarthPr");
  BuildEarthPr(side, keepNegative);
  if (side == 0 && pressures_[0].waterPressure < tensionCrackWaterPressure_)
    pressures_[0].waterPressure = tensionCrackWaterPressure_;
}

void SubHorizon::ApplyRetainedMinima() {
  Pressures &p = pressures_[0];
  if (p.waterPressure < tensionCrackWaterPressure_) p.waterPressure = tensionCrackWaterPressure_;
  if (TotalPressure(0) < minActivePressure_) p.earthPressure = minActivePressure_ - p.waterPressure;
}

void SubHorizon::SetMinActivePr(const Pressure &pressure) {
  minActivePressure_ = pressure;
  Pressures &p = pressures_[0];
  if (TotalPressure(0) < minActivePressure_) p.earthPressure = minActivePressure_ - p.waterPressure;
}

void SubHorizon::SetSoilPressure(int side, const Pressure &value) {
  PressuresOf(side, "SubHorizon::SetSoilPressure").soilPressure = value;
}
void SubHorizon::SetSurchargePressure(int side, const Pressure &value) {
  PressuresOf(side, "SubHorizon::SetSurchargePressure").surchargePressure = value;
}
void SubHorizon::SetGroundwaterPressure(int side, const Pressure &value) {
  PressuresOf(side, "SubHorizon::SetGroundwaterPressure").groundwaterPressure = value;
}
void SubHorizon::SetEarthPressure(int side, const Pressure &value) {
  PressuresOf(side, "SubHorizon::SetEarthPressure").earthPressure = value;
}
void SubHorizon::SetWaterPressure(int side, const Pressure &value) {
  PressuresOf(side, "SubHorizon::SetWaterPressure").waterPressure = value;
}
void SubHorizon::SetTensionCrackWaterPressure(const Pressure &value) { tensionCrackWaterPressure_ = value; }

// ---- interpolation and structural forces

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
  const double r = (depth_.Value() - upper.depth_.Value()) / span;
  if (!(span > 0.0) || !(r >= 0.0 && r <= 1.0))
    throw Exception("Error interpolating stresses between sub-horizons");
  const bool keepNegative[2] = {horizon.NoTensionCrack(0), horizon.NoTensionCrack(1)};

  SubHorizon made(*this);
  made.minActivePressure_ = Interpolate(upper, lower, &SubHorizon::MinActivePressure, r);
  made.tensionCrackWaterPressure_ = Interpolate(upper, lower, &SubHorizon::TensionCrackWaterPressure, r);
  for (int side = 0; side < 2; ++side) {
    Pressures &p = made.pressures_[side];
    p.vertEffectiveStress = Interpolate(upper, lower, &SubHorizon::VertEffectiveStress, r, side);
    p.poreWaterPressure = Interpolate(upper, lower, &SubHorizon::PoreWaterPressure, r, side);
    p.horzEffectiveStress = Interpolate(upper, lower, &SubHorizon::HorzEffectiveStress, r, side);
    p.vertSurchargePressure = Interpolate(upper, lower, &SubHorizon::VertSurchargePressure, r, side);
    p.horzSurchargePressure = Interpolate(upper, lower, &SubHorizon::HorzSurchargePressure, r, side);
    p.soilPressure = Interpolate(upper, lower, &SubHorizon::SoilPressure, r, side);
    p.surchargePressure = Interpolate(upper, lower, &SubHorizon::SurchargePressure, r, side);
    p.groundwaterPressure = Interpolate(upper, lower, &SubHorizon::GroundwaterPressure, r, side);
    made.BuildEarthPr(side, keepNegative[side]);
    Coeffs &c = made.coeffs_[side];
    c.K = Interpolate(upper, lower, &SubHorizon::K, r, side);
    c.Kc = Interpolate(upper, lower, &SubHorizon::Kc, r, side);
    c.strength = Interpolate(upper, lower, &SubHorizon::Strength, r, side);
  }
  made.ApplyRetainedMinima();

  const Length h = depth_ - upper.depth_;
  const Pressure pu = upper.NettPressure();
  const Pressure p = made.NettPressure();
  made.shearForce_ = upper.shearForce_ + (pu + p) * h / 2;
  made.bendingMoment_ = upper.bendingMoment_ - upper.shearForce_ * h - (pu * 2 + p) * (h * h) / 6;
  *this = made;
}

void SubHorizon::SetShearForce(const Force &value, const DesignStandard *standard) {
  shearForce_ = value;
  designShearForce_ = standard ? standard->DesignShearForce(value) : value;
}

void SubHorizon::SetBendingMoment(const Moment &value, const DesignStandard *standard) {
  bendingMoment_ = value;
  designBendingMoment_ = standard ? standard->DesignBendingMoment(value) : value;
}

void SubHorizon::CalcShearForce(const SubHorizon &above, const DesignStandard *standard) {
  const Length h = depth_ - above.depth_;
  SetShearForce(above.shearForce_ + (NettPressure() + above.NettPressure()) / 2 * h, standard);
}

void SubHorizon::CalcBendingMoment(const SubHorizon &above, const DesignStandard *standard) {
  const Length h = depth_ - above.depth_;
  const auto h2 = h * h;
  SetBendingMoment(above.bendingMoment_ - above.shearForce_ * h - above.NettPressure() * h2 / 3 -
                       NettPressure() * h2 / 6,
                   standard);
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
  if (b > Length(0) && a <= z && z < a + b) s->SoftenStrength(1, Ratio((z - a).Value() / b.Value()));
  return s;
}

// ---- streams

void SubHorizon::Streamer::Write(opstream &os) const {
  const SubHorizon &s = *object_;
  Length::writeRef(os, s.depth_);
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
