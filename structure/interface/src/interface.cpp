/*
 * Turns a soil's strength into wall friction and adhesion, choosing between active and passive
 * values by the class of the failure state. The base class supplies a coefficient derived from the
 * virtual friction angle, and adhesions of zero; the custom kind overrides the angle and both
 * adhesions with its stored ratios and limits. Getters and setters share one selection rule
 * through Pick and Put. The custom streamer writes and reads the values in one fixed order, and
 * reading checks them with the setters' own range tests.
 */
#include "interface.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

#include "exceptions.h"
#include "interfacedll.h"
#include "material.h"
#include "quantityuihelper.h"

namespace {

// Constructed during static initialization, it ties the record name to Build; the name must equal
// the one StreamableName returns.
const TStreamableClass customRegistration("CustomSoilStructureInterface", &CustomSoilStructureInterface::Build);

// A class derived from ActiveFailure also counts as active; every other state, not just
// PassiveFailure, takes the passive values.
bool IsActive(const FailureState &state) { return dynamic_cast<const ActiveFailure *>(&state) != nullptr; }

}  // namespace

// SoilStructureInterface

SoilStructureInterface::~SoilStructureInterface() = default;

void SoilStructureInterface::Print(std::ostream &os, const OutputParams &) const { os << Name() << '\n'; }

Ratio_t SoilStructureInterface::CoeffOfFriction(const Angle &phi, const Material &material,
                                                const FailureState &state) const {
  // Calls the virtual angle, so a kind that overrides only AngleOfFriction gets a matching
  // coefficient: 20 degrees gives about 0.364.
  return Ratio_t(AngleOfFriction(phi, material, state).tan());
}

Pressure_t SoilStructureInterface::DrainedAdhesion(const Pressure_t &, const Material &,
                                                   const FailureState &) const {
  return Pressure_t(0.0);
}

Pressure_t SoilStructureInterface::UndrainedAdhesion(const Pressure_t &, const Material &,
                                                     const FailureState &) const {
  return Pressure_t(0.0);
}

ipstream &SoilStructureInterface::readPtr(ipstream &is, SoilStructureInterface *&i) {
  // Cleared first, so a read that throws leaves the caller with null and not a stale pointer; an
  // object it pointed to before is not deleted.
  i = nullptr;
  i = ReadTypedPointer<SoilStructureInterface>(is, "SoilStructureInterface");
  return is;
}

opstream &SoilStructureInterface::writePtr(opstream &os, const SoilStructureInterface *i) {
  os.writeObjectPointer(i);
  return os;
}

void *SoilStructureInterface::Streamer::Read(ipstream &is, uint32) const {
  // object_ is null when the constructor's dynamic_cast met another class. The base part has no
  // fields to read after this check.
  if (!object_) is.Fail("record of another class read as a soil-structure interface");
  return object_;
}

void SoilStructureInterface::Streamer::Write(opstream &) const {}

// CustomSoilStructureInterface

const Ratio_t CustomSoilStructureInterface::def_active_friction_ratio(2.0 / 3.0);
const Ratio_t CustomSoilStructureInterface::def_passive_friction_ratio(0.5);
const Ratio_t CustomSoilStructureInterface::def_drained_adhesion_ratio(0.0);
const Ratio_t CustomSoilStructureInterface::def_undrained_adhesion_ratio(0.5);
const Pressure_t CustomSoilStructureInterface::def_active_adhesion_limit(50e3);
const Pressure_t CustomSoilStructureInterface::def_passive_adhesion_limit(25e3);

CustomSoilStructureInterface::CustomSoilStructureInterface()
    : friction_{def_active_friction_ratio, def_passive_friction_ratio},
      drained_{def_drained_adhesion_ratio, def_drained_adhesion_ratio},
      undrained_{def_undrained_adhesion_ratio, def_undrained_adhesion_ratio},
      limit_{def_active_adhesion_limit, def_passive_adhesion_limit} {}

template <class Q>
Q CustomSoilStructureInterface::Pick(const Pair<Q> &p, const FailureState &state) {
  return IsActive(state) ? p.active : p.passive;
}

// Must choose by the same test as Pick, or a setter would write a value that its getter does not
// return.
template <class Q>
void CustomSoilStructureInterface::Put(Pair<Q> &p, const Q &v, const FailureState &state) {
  (IsActive(state) ? p.active : p.passive) = v;
}

Ratio_t CustomSoilStructureInterface::FrictionRatio(const FailureState &state) const { return Pick(friction_, state); }
Ratio_t CustomSoilStructureInterface::DrainedAdhesionRatio(const FailureState &state) const {
  return Pick(drained_, state);
}
Ratio_t CustomSoilStructureInterface::UndrainedAdhesionRatio(const FailureState &state) const {
  return Pick(undrained_, state);
}
Pressure_t CustomSoilStructureInterface::AdhesionLimit(const FailureState &state) const {
  return Pick(limit_, state);
}

std::string CustomSoilStructureInterface::Name() const { return InterfaceString(InterfaceStrings::CustomName); }

void CustomSoilStructureInterface::Print(std::ostream &os, const OutputParams &params) const {
  const std::string active = InterfaceString(InterfaceStrings::ActiveWord);
  const std::string passive = InterfaceString(InterfaceStrings::PassiveWord);
  os << Name() << '\n';
  // Ratios print with the stream's own precision, so 2/3 appears as 0.666667 at the default six
  // digits.
  auto ratio = [&](unsigned label, const Pair<Ratio_t> &p) {
    os << InterfaceString(label) << " = " << p.active.Value() << ' ' << active << ", " << p.passive.Value() << ' '
       << passive << '\n';
  };
  ratio(InterfaceStrings::FrictionRatioLabel, friction_);
  ratio(InterfaceStrings::DrainedRatioLabel, drained_);
  ratio(InterfaceStrings::UndrainedRatioLabel, undrained_);
  // Limits are stored in pascals and converted only for output: 50e3 prints as 50 when the unit is
  // kPa.
  const Pressure_t unit = QuantityUIHelper<Pressure_t>(params.si).OutputUnits();
  os << InterfaceString(InterfaceStrings::AdhesionLimitLabel) << " = " << limit_.active.ConvertTo(unit) << ' '
     << active << ", " << limit_.passive.ConvertTo(unit) << ' ' << passive << '\n';
}

Angle CustomSoilStructureInterface::AngleOfFriction(const Angle &phi, const Material &,
                                                    const FailureState &state) const {
  // The ratio scales the angle, not its tangent: 30 degrees at 2/3 gives 20 degrees and a
  // coefficient of 0.364, where scaling the tangent would give 0.385.
  return Angle::FromRadians(FrictionRatio(state).Value() * phi.Radians());
}

Pressure_t CustomSoilStructureInterface::DrainedAdhesion(const Pressure_t &c, const Material &,
                                                         const FailureState &state) const {
  return DrainedAdhesionRatio(state) * c;
}

Pressure_t CustomSoilStructureInterface::UndrainedAdhesion(const Pressure_t &cu, const Material &,
                                                           const FailureState &state) const {
  // With the defaults, a cu of 60 kPa gives 30 kPa active, but the passive 30 is cut to 25. The
  // limit takes over above a cu of 100 kPa active and 50 kPa passive.
  return std::min(UndrainedAdhesionRatio(state) * cu, AdhesionLimit(state));
}

// Not-a-number fails both comparisons and infinity fails the upper one, so neither is accepted.
bool CustomSoilStructureInterface::IsValidRatio(const Ratio_t &r) { return r.Value() >= 0 && r.Value() <= 1; }

bool CustomSoilStructureInterface::IsValidLimit(const Pressure_t &p) {
  // Infinity passes the first comparison, so the finite test is what refuses it.
  return p.Value() >= 0 && std::isfinite(p.Value());
}

void CustomSoilStructureInterface::FrictionRatio(const Ratio_t &r, const FailureState &state) {
  if (!IsValidRatio(r)) throw InvalidInput("CustomSoilStructureInterface::FrictionRatio", r.Value());
  Put(friction_, r, state);
}

void CustomSoilStructureInterface::DrainedAdhesionRatio(const Ratio_t &r, const FailureState &state) {
  if (!IsValidRatio(r)) throw InvalidInput("CustomSoilStructureInterface::DrainedAdhesionRatio", r.Value());
  Put(drained_, r, state);
}

void CustomSoilStructureInterface::UndrainedAdhesionRatio(const Ratio_t &r, const FailureState &state) {
  if (!IsValidRatio(r)) throw InvalidInput("CustomSoilStructureInterface::UndrainedAdhesionRatio", r.Value());
  Put(undrained_, r, state);
}

void CustomSoilStructureInterface::AdhesionLimit(const Pressure_t &p, const FailureState &state) {
  if (!IsValidLimit(p)) throw InvalidInput("CustomSoilStructureInterface::AdhesionLimit", p.Value());
  Put(limit_, p, state);
}

TStreamer *CustomSoilStructureInterface::Build(TStreamableBase *obj) {
  return BuildStreamer<CustomSoilStructureInterface>(obj);
}

void *CustomSoilStructureInterface::Streamer::Read(ipstream &is, uint32) const {
  // Fail throws, so a null object_ is not dereferenced below.
  if (!object_) is.Fail("record of another class read as a custom soil-structure interface");
  ReadBaseObject<SoilStructureInterface>(object_, is);
  // The fields are filled directly, past the checking setters, which is why range tests follow.
  // The order must match Write.
  for (auto *p : {&object_->friction_, &object_->drained_, &object_->undrained_}) {
    Ratio_t::readRef(is, p->active);
    Ratio_t::readRef(is, p->passive);
  }
  Pressure_t::readRef(is, object_->limit_.active);
  Pressure_t::readRef(is, object_->limit_.passive);
  // A damaged record must not reach the analysis as a friction ratio of 5
  // or a limit that is not a number.
  for (const auto *p : {&object_->friction_, &object_->drained_, &object_->undrained_})
    if (!IsValidRatio(p->active) || !IsValidRatio(p->passive)) is.Fail("interface ratio out of range 0 to 1");
  if (!IsValidLimit(object_->limit_.active) || !IsValidLimit(object_->limit_.passive))
    is.Fail("interface adhesion limit below zero or not a number");
  return object_;
}

void CustomSoilStructureInterface::Streamer::Write(opstream &os) const {
  WriteBaseObject<SoilStructureInterface>(object_, os);
  // Six ratios, then two limits, each active before passive. Reordering them would make Read put
  // stored values into the wrong fields, often with no range error, since the ratios share one
  // range.
  for (auto *p : {&object_->friction_, &object_->drained_, &object_->undrained_}) {
    Ratio_t::writeRef(os, p->active);
    Ratio_t::writeRef(os, p->passive);
  }
  Pressure_t::writeRef(os, object_->limit_.active);
  Pressure_t::writeRef(os, object_->limit_.passive);
}
