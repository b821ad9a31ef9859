/*
 * Supplies the rules of two standards, Geoguide1 on the limit state base class and CP2 on the
 * working stress one. They differ most at the wall: Geoguide1 takes a share of the soil's friction
 * angle and no adhesion, while CP2 caps the angle and allows a limited undrained adhesion. Both
 * streamers come straight from the base classes, so neither standard stores anything of its own in
 * a record.
 */
#include "geoguide1.h"

#include <algorithm>

#include "coefftables.h"
#include "standarddll.h"
#include "stdstreaming.h"

namespace {
const TStreamableClass regGeoguide("Geoguide1", &Geoguide1::Build);
const TStreamableClass regCP2("CP2", &CP2::Build);
const TStreamableClass regGeoguideInterface("Geoguide1::Interface", &Geoguide1::Interface::Build);
const TStreamableClass regCP2Interface("CP2::Interface", &CP2::Interface::Build);
}  // namespace

// ---- Geoguide 1

TStreamer *Geoguide1::Build(TStreamableBase *obj) {
  return BuildStreamer<Geoguide1, LimitStateDesignStandard::Streamer>(obj);
}
std::string Geoguide1::Type() const { return StandardString(StandardStrings::Geoguide1Name); }
TBitmap *Geoguide1::CreateBitmap() const { return CreateStandardBitmap(613, 603); }
LimitingCoeffs *Geoguide1::CreateEarthPrCoeffs() const { return new CaquotKerisel; }

// The duration plays no part. An unfavourable load of 10 becomes 15, and a favourable one becomes
// 0, so it gives no help.
Ratio_t Geoguide1::FactorOnExternalAction(Action::Duration, Action::Effect e) const {
  return Ratio_t(e == Action::Unfavourable ? 1.5 : 0.0);
}
Ratio_t Geoguide1::FactorOnGroundAction(Action::Duration d, Action::Effect e) const {
  return FactorOnExternalAction(d, e);
}
void Geoguide1::CopyValuesFrom(const DesignStandard &other) {
  *this = dynamic_cast<const Geoguide1 &>(other);
}

std::string Geoguide1::Interface::Name() const { return StandardString(StandardStrings::Geoguide1InterfaceName); }
// The share depends on the active or passive state for concrete only. For 30 degrees the result is
// 20 on concrete in the active state, 18 in the passive state, and 15 on any other wall.
Angle Geoguide1::Interface::AngleOfFriction(const Angle &phi, const Material &m, const FailureState &s) const {
  double ratio = 0.5;
  if (IsConcrete(m)) ratio = IsActiveState(s) ? 2.0 / 3.0 : 0.6;
  return Angle::FromRadians(phi.Radians() * ratio);
}
Ratio_t Geoguide1::Interface::CoeffOfFriction(const Angle &phi, const Material &m, const FailureState &s) const {
  return Ratio_t(AngleOfFriction(phi, m, s).tan());
}
Pressure_t Geoguide1::Interface::DrainedAdhesion(const Pressure_t &, const Material &, const FailureState &) const {
  return Pressure_t(0.0);
}
Pressure_t Geoguide1::Interface::UndrainedAdhesion(const Pressure_t &, const Material &,
                                                   const FailureState &) const {
  return Pressure_t(0.0);
}
BASTRA_STANDARD_INTERFACE_STREAM(Geoguide1)

// ---- CP2

TStreamer *CP2::Build(TStreamableBase *obj) {
  return BuildStreamer<CP2, WorkingStressDesignStandard::Streamer>(obj);
}
std::string CP2::Type() const { return StandardString(StandardStrings::CP2Name); }
TBitmap *CP2::CreateBitmap() const { return CreateStandardBitmap(610, 600); }
LimitingCoeffs *CP2::CreateEarthPrCoeffs() const { return new Packshaw; }

// Scales the base class factor, by 1.1 in the short term and 1.15 otherwise. The call must name
// the base class, or the function would call itself without end.
Ratio_t CP2::FactorOnSinglePropForce(bool shortTerm) const {
  return Ratio_t((shortTerm ? 1.1 : 1.15) * WorkingStressDesignStandard::FactorOnSinglePropForce(shortTerm).Value());
}
// The cast throws std::bad_cast before the assignment, so this object is unchanged if the other is
// not a CP2.
void CP2::CopyValuesFrom(const DesignStandard &other) { *this = dynamic_cast<const CP2 &>(other); }

// 1000 lb/ft^2 = 47.88 kPa.
static const double cp2AdhesionLimit = 47.88e3;

std::string CP2::Interface::Name() const { return StandardString(StandardStrings::CP2InterfaceName); }
// The limit is a cap and not a ratio: 20 degrees on concrete and 15 on other walls, halved outside
// the active state. A soil at 12 degrees on concrete keeps 12 in the active state but is cut to 10
// in the passive one.
Angle CP2::Interface::AngleOfFriction(const Angle &phi, const Material &m, const FailureState &s) const {
  double limit = IsConcrete(m) ? 20.0 : 15.0;
  if (!IsActiveState(s)) limit /= 2.0;
  return std::min(phi, Angle(limit));
}
Ratio_t CP2::Interface::CoeffOfFriction(const Angle &phi, const Material &m, const FailureState &s) const {
  return Ratio_t(AngleOfFriction(phi, m, s).tan());
}
Pressure_t CP2::Interface::DrainedAdhesion(const Pressure_t &, const Material &, const FailureState &) const {
  return Pressure_t(0.0);
}
// The cap comes before the halving. A strength of 60 kPa gives 47.88 kPa in the active state and
// 23.94 kPa in the passive one; halving first would give 30.
Pressure_t CP2::Interface::UndrainedAdhesion(const Pressure_t &cu, const Material &, const FailureState &s) const {
  const double a = std::min(cu.Value(), cp2AdhesionLimit);
  return Pressure_t(IsActiveState(s) ? a : a / 2.0);
}
BASTRA_STANDARD_INTERFACE_STREAM(CP2)
