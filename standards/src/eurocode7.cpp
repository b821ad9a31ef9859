/*
 * Supplies the Eurocode 7 load factors for Cases A, B and C and for the service state, together
 * with the wall friction rule they share. Each case has its own table, and Factors() gives the
 * common lookup the one to use. Ground actions take the same factors as external ones. The cases
 * hold no values, so their records carry just the part of the limit state base class.
 */
#include "eurocode7.h"

#include "coefftables.h"
#include "standarddll.h"
#include "stdstreaming.h"

namespace {
const TStreamableClass regA("Eurocode7CaseA", &Eurocode7CaseA::Build);
const TStreamableClass regB("Eurocode7CaseB", &Eurocode7CaseB::Build);
const TStreamableClass regC("Eurocode7CaseC", &Eurocode7CaseC::Build);
const TStreamableClass regService("Eurocode7Service", &Eurocode7Service::Build);
const TStreamableClass regInterface("Eurocode7::Interface", &Eurocode7::Interface::Build);
}  // namespace

// ENV 1997-1:1994 Table 2.1, [favourable, unfavourable][permanent,
// variable, accidental].
const Eurocode7::LoadFactors Eurocode7CaseA::load_factors = {
    {Ratio_t(0.95), Ratio_t(0.0), Ratio_t(0.0)}, {Ratio_t(1.0), Ratio_t(1.5), Ratio_t(1.0)}};
// Of the four tables, this is the only one that raises unfavourable permanent actions, here to
// 1.35.
const Eurocode7::LoadFactors Eurocode7CaseB::load_factors = {
    {Ratio_t(1.0), Ratio_t(0.0), Ratio_t(0.0)}, {Ratio_t(1.35), Ratio_t(1.5), Ratio_t(1.0)}};
const Eurocode7::LoadFactors Eurocode7CaseC::load_factors = {
    {Ratio_t(1.0), Ratio_t(0.0), Ratio_t(0.0)}, {Ratio_t(1.0), Ratio_t(1.3), Ratio_t(1.0)}};
// Accidental actions have a factor of 0 in both rows, so they drop out of the service state.
const Eurocode7::LoadFactors Eurocode7Service::load_factors = {
    {Ratio_t(1.0), Ratio_t(0.0), Ratio_t(0.0)}, {Ratio_t(1.0), Ratio_t(1.0), Ratio_t(0.0)}};

TBitmap *Eurocode7::CreateBitmap() const { return CreateStandardBitmap(615, 605); }

// The row is the effect and the column the duration, in the order of the tables. For Case B an
// unfavourable variable action reads [1][1], which is 1.5. A value that matches none of the tests
// counts as favourable or permanent.
Ratio_t Eurocode7::FactorOnExternalAction(Action::Duration d, Action::Effect e) const {
  const int ei = e == Action::Unfavourable ? 1 : 0;
  const int di = d == Action::Accidental ? 2 : d == Action::Variable ? 1 : 0;
  return Factors()[ei][di];
}

Ratio_t Eurocode7::FactorOnGroundAction(Action::Duration d, Action::Effect e) const {
  return FactorOnExternalAction(d, e);
}

LimitingCoeffs *Eurocode7::CreateEarthPrCoeffs() const { return new CaquotKerisel; }

// The cast is there for its check alone: it throws std::bad_cast when the other standard is not
// from Eurocode 7.
void Eurocode7::CopyValuesFrom(const DesignStandard &other) {
  (void)dynamic_cast<const Eurocode7 &>(other);
  // The cases hold no values; a case takes nothing from another.
}

void *Eurocode7::Streamer::Read(ipstream &is, uint32) const {
  if (!object_) is.Fail("record of another class read as a Eurocode 7 standard");
  ReadBasePart<LimitStateDesignStandard>(object_, is);
  return object_;
}

void Eurocode7::Streamer::Write(opstream &os) const { WriteBasePart<LimitStateDesignStandard>(object_, os); }

// Defines Build and Type for one case. All cases share Eurocode7::Streamer, so a case that gains
// stored values needs a streamer of its own.
#define BASTRA_EUROCODE7_CASE_DEFS(Class, name)                                         \
  TStreamer *Class::Build(TStreamableBase *obj) {                                        \
    return BuildStreamer<Class, Eurocode7::Streamer>(obj);                       \
  }                                                                                      \
  std::string Class::Type() const { return StandardString(StandardStrings::name); }

BASTRA_EUROCODE7_CASE_DEFS(Eurocode7CaseA, Eurocode7CaseAName)
BASTRA_EUROCODE7_CASE_DEFS(Eurocode7CaseB, Eurocode7CaseBName)
BASTRA_EUROCODE7_CASE_DEFS(Eurocode7CaseC, Eurocode7CaseCName)
BASTRA_EUROCODE7_CASE_DEFS(Eurocode7Service, Eurocode7ServiceName)

Pressure_t Eurocode7CaseB::FactoredEarthPr(const Pressure_t &p) const {
  // Treats earth pressure as a permanent unfavourable action whatever its source, so 100 kPa
  // becomes 135 kPa. The factor comes from the table, so a change there carries through to here.
  return Pressure_t(p.Value() * FactorOnGroundAction(Action::Permanent, Action::Unfavourable).Value());
}

// Wall friction: phi'd on concrete, (2/3) phi'd on other walls.
std::string Eurocode7::Interface::Name() const { return StandardString(StandardStrings::Eurocode7InterfaceName); }
// The incoming angle is already the design value. For 24 degrees the result is 24 on concrete and
// 16 on other walls, the same in the active and passive states.
Angle Eurocode7::Interface::AngleOfFriction(const Angle &phi, const Material &m, const FailureState &) const {
  return IsConcrete(m) ? phi : Angle::FromRadians(phi.Radians() * 2.0 / 3.0);
}
Ratio_t Eurocode7::Interface::CoeffOfFriction(const Angle &phi, const Material &m, const FailureState &s) const {
  return Ratio_t(AngleOfFriction(phi, m, s).tan());
}
// Wall adhesion is ignored in both drained and undrained conditions, however strong the soil.
Pressure_t Eurocode7::Interface::DrainedAdhesion(const Pressure_t &, const Material &, const FailureState &) const {
  return Pressure_t(0.0);
}
Pressure_t Eurocode7::Interface::UndrainedAdhesion(const Pressure_t &, const Material &,
                                                   const FailureState &) const {
  return Pressure_t(0.0);
}
BASTRA_STANDARD_INTERFACE_STREAM(Eurocode7)
