/*
 * Builds three CIRIA 104 standards from a working-stress or limit-state branch joined to a shared
 * CIRIA104 part. That part holds two settings, the design approach and the kind of works, and each
 * standard picks its factors from the pair of them. The settings come from the registry or from a
 * record, and in both cases are checked before they become enumerators. A record holds the branch
 * part and the CIRIA104 part; their order is fixed by the format and differs in the first version
 * of the strength factor method.
 */
#include "ciria104.h"

#include <algorithm>

#include "coefftables.h"
#include "exceptions.h"
#include "regvalue.h"
#include "standarddll.h"
#include "stdstreaming.h"

namespace {
const TStreamableClass regGross("CIRIA104GrossPrMethod", &CIRIA104GrossPrMethod::Build);
const TStreamableClass regRevised("CIRIA104RevisedMethod", &CIRIA104RevisedMethod::Build);
const TStreamableClass regStrength("CIRIA104StrengthFactorMethod", &CIRIA104StrengthFactorMethod::Build);
const TStreamableClass regInterface("CIRIA104::Interface", &CIRIA104::Interface::Build);

// e = a + b (phi - 20), kept within lo to hi.
double Rising(const Angle &phi, double a, double b, double lo, double hi) {
  // With a = 1.5, b = 0.05 and limits 1.5 to 2.0, 25 degrees gives 1.75, 15 degrees gives 1.25 and
  // is raised to 1.5, and 35 degrees gives 2.25 and is cut to 2.0.
  double e = a + b * (phi.Degrees() - 20.0);
  e = std::max(lo, e);
  return std::min(hi, e);
}
}  // namespace

// Defined here and not inline, so other source files can link only to the branches instantiated
// below. A standard built on a further branch needs its own instantiation line.
template <class Branch>
LimitingCoeffs *CIRIA104Standard<Branch>::CreateEarthPrCoeffs() const {
  return new CaquotKerisel;
}

// After every member's definition, so that the instantiations hold them all.
template class CIRIA104Standard<WorkingStressDesignStandard>;
template class CIRIA104Standard<LimitStateDesignStandard>;

// ---- the shared part

const CIRIA104::DesignApproach CIRIA104::defDesignApproach = CIRIA104::ModeratelyConservative;
// Both defaults also stand in for registry values that are out of range.
const CIRIA104::Works CIRIA104::defWorks = CIRIA104::Permanent;

CIRIA104::~CIRIA104() = default;

bool CIRIA104::IsValidToUseTotalStresses() const {
  // Both conditions must hold; permanent works or the other approach rule total stresses out.
  return approach_ == ModeratelyConservative && works_ == Temporary;
}

// Depends on the approach alone; the kind of works plays no part.
Ratio_t CIRIA104::StructuralFactor() const { return Ratio_t(approach_ == ModeratelyConservative ? 1.5 : 1.3); }

void CIRIA104::LoadDefaults(const std::string &base) {
  // The separator is added here, so base must not end in one. The work is done by the overload
  // that takes the open key.
  TRegKey key(TRegRoot::LocalMachine, base + "\\CIRIA104", KEY_READ, TRegKey::CreateOK);
  LoadDefaults(key);
}

void CIRIA104::LoadDefaults(const TRegKey &key) {
  // Read as plain integers, because a registry value can be any number and must be tested before
  // the cast.
  const std::int32_t a = RegValue<std::int32_t>(key, "DesignApproach", defDesignApproach).Get();
  const std::int32_t w = RegValue<std::int32_t>(key, "Works", defWorks).Get();
  // Each setting is judged by itself: a stored approach of 2 falls back to the default while a
  // valid works value beside it is kept.
  approach_ = (a == 0 || a == 1) ? static_cast<DesignApproach>(a) : defDesignApproach;
  works_ = (w == 0 || w == 1) ? static_cast<Works>(w) : defWorks;
}

// Writes the built-in defaults, not this object's current settings. The key must have been opened
// for writing; one opened with KEY_READ, as in LoadDefaults, will not do.
void CIRIA104::SaveFactoryDefaults(const TRegKey &key) const {
  RegValue<std::int32_t>(key, "DesignApproach", defDesignApproach).Set(defDesignApproach);
  RegValue<std::int32_t>(key, "Works", defWorks).Set(defWorks);
}

void *CIRIA104::Streamer::Read(ipstream &is, uint32 version) const {
  if (!object_) is.Fail("record of another class read as a CIRIA 104 part");
  if (version < 2) {
    // The rest of the record is skipped before the throw, so that a caller who catches the
    // exception finds the stream past this record. The object is not changed.
    SkipRestOfRecord(is);
    throw Exception(StandardStrings::CIRIA104FormatChanged, StandardDLL::Instance());
  }
  const uint32 a = is.readWord32();
  const uint32 w = is.readWord32();
  // The words are unsigned, so one comparison per word covers all bad values, including a negative
  // number written as a word. Both are tested before either is stored.
  if (a > 1) is.Fail("unknown CIRIA 104 design approach " + std::to_string(a));
  if (w > 1) is.Fail("unknown CIRIA 104 works " + std::to_string(w));
  object_->approach_ = static_cast<DesignApproach>(a);
  object_->works_ = static_cast<Works>(w);
  return object_;
}

void CIRIA104::Streamer::Write(opstream &os) const {
  // The enumerators go out as numbers, here and in the registry, so their values 0 and 1 must not
  // be reassigned.
  os.writeWord32(static_cast<uint32>(object_->approach_));
  os.writeWord32(static_cast<uint32>(object_->works_));
}

// wall friction (2/3) phi'd active, phi'd / 2 passive; adhesion cu,d / 2
// up to 50 kPa active, 25 kPa passive.
std::string CIRIA104::Interface::Name() const { return StandardString(StandardStrings::CIRIA104InterfaceName); }
Angle CIRIA104::Interface::AngleOfFriction(const Angle &phi, const Material &, const FailureState &s) const {
  // Any state that is not active counts as passive: 30 degrees gives 20 degrees active and 15
  // degrees passive.
  return Angle::FromRadians(phi.Radians() * (IsActiveState(s) ? 2.0 / 3.0 : 0.5));
}
Ratio_t CIRIA104::Interface::CoeffOfFriction(const Angle &phi, const Material &m, const FailureState &s) const {
  // Derived from the angle, the reverse of the BS 8002 interface, where the angle is derived from
  // the coefficient.
  return Ratio_t(AngleOfFriction(phi, m, s).tan());
}
Pressure_t CIRIA104::Interface::DrainedAdhesion(const Pressure_t &, const Material &, const FailureState &) const {
  return Pressure_t(0.0);
}
Pressure_t CIRIA104::Interface::UndrainedAdhesion(const Pressure_t &cu, const Material &,
                                                  const FailureState &s) const {
  // The limits take over at cu = 100 kPa active and 50 kPa passive. For 80 kPa, half is 40 kPa:
  // the active side keeps it, the passive side is cut to 25 kPa.
  return Pressure_t(std::min(cu.Value() / 2.0, IsActiveState(s) ? 50e3 : 25e3));
}
BASTRA_STANDARD_INTERFACE_STREAM(CIRIA104)

// ---- the three standards

std::string CIRIA104GrossPrMethod::Type() const { return StandardString(StandardStrings::CIRIA104GrossName); }

Ratio_t CIRIA104GrossPrMethod::FactorOnDrainedResistance(const Angle &phi) const {
  const bool mc = GetDesignApproach() == ModeratelyConservative;
  const bool permanent = GetWorks() == Permanent;
  // Moderately conservative permanent works have the highest range: 1.5 up to 20 degrees, 2.0 from
  // 30 degrees.
  if (mc && permanent) return Ratio_t(Rising(phi, 1.5, 0.05, 1.5, 2.0));
  if (!mc && !permanent) return Ratio_t(1.0);
  // Two cases meet here: moderately conservative temporary works, and permanent works under the
  // other approach. At 25 degrees both get 1.2 + 0.03 x 5 = 1.35.
  return Ratio_t(Rising(phi, 1.2, 0.03, 1.2, 1.5));
}

void CIRIA104GrossPrMethod::CopyValuesFrom(const DesignStandard &other) {
  *this = dynamic_cast<const CIRIA104GrossPrMethod &>(other);
}

std::string CIRIA104RevisedMethod::Type() const { return StandardString(StandardStrings::CIRIA104RevisedName); }

// Ignores the angle. The four values equal those the gross pressure method reaches at 30 degrees
// and above.
Ratio_t CIRIA104RevisedMethod::FactorOnDrainedResistance(const Angle &) const {
  const bool mc = GetDesignApproach() == ModeratelyConservative;
  const bool permanent = GetWorks() == Permanent;
  if (mc) return Ratio_t(permanent ? 2.0 : 1.5);
  return Ratio_t(permanent ? 1.5 : 1.0);
}

void CIRIA104RevisedMethod::CopyValuesFrom(const DesignStandard &other) {
  *this = dynamic_cast<const CIRIA104RevisedMethod &>(other);
}

std::string CIRIA104StrengthFactorMethod::Type() const {
  return StandardString(StandardStrings::CIRIA104StrengthName);
}

// Compared with 30 degrees strictly: 30 degrees takes the lower-angle
// factor.
Ratio_t CIRIA104StrengthFactorMethod::FactorOnCoeffOfShearingResistance(const Angle &phi) const {
  const bool above = phi > DesignStandard::fos_threshold2;
  const bool permanent = GetWorks() == Permanent;
  // Only this approach looks at the angle. Permanent works give 1.5 at 30 degrees and 1.2 at 31.
  if (GetDesignApproach() == ModeratelyConservative) {
    if (permanent) return Ratio_t(above ? 1.2 : 1.5);
    return Ratio_t(above ? 1.1 : 1.2);
  }
  return Ratio_t(permanent ? 1.2 : 1.0);
}

void CIRIA104StrengthFactorMethod::CopyValuesFrom(const DesignStandard &other) {
  *this = dynamic_cast<const CIRIA104StrengthFactorMethod &>(other);
}

// ---- records

TStreamer *CIRIA104GrossPrMethod::Build(TStreamableBase *obj) {
  return BuildStreamer<CIRIA104GrossPrMethod>(obj);
}
TStreamer *CIRIA104RevisedMethod::Build(TStreamableBase *obj) {
  return BuildStreamer<CIRIA104RevisedMethod>(obj);
}
TStreamer *CIRIA104StrengthFactorMethod::Build(TStreamableBase *obj) {
  return BuildStreamer<CIRIA104StrengthFactorMethod>(obj);
}

// Defines Read and Write for a standard on the working-stress branch. The cast to the concrete
// class gives access to the CIRIA104 base, and yields null both for an absent object and for one
// of another class, so a single test covers the two. The two parts must keep the same order in
// both functions.
#define BASTRA_CIRIA104_WS_STREAM(Class)                                                     \
  void *Class::Streamer::Read(ipstream &is, uint32) const {                                  \
    Class *s = dynamic_cast<Class *>(object_);                                               \
    if (!s) is.Fail("record of another class read as a CIRIA 104 standard");                 \
    ReadBasePart<WorkingStressDesignStandard>(s, is);                                        \
    ReadBasePart<CIRIA104>(s, is);                                                           \
    return s;                                                                                \
  }                                                                                          \
  void Class::Streamer::Write(opstream &os) const {                                          \
    WriteBasePart<WorkingStressDesignStandard>(object_, os);                                 \
    WriteBasePart<CIRIA104>(dynamic_cast<const Class *>(object_), os);                       \
  }

// The strength factor method is written out by hand instead, since it has another branch and its
// Read depends on the version.
BASTRA_CIRIA104_WS_STREAM(CIRIA104GrossPrMethod)
BASTRA_CIRIA104_WS_STREAM(CIRIA104RevisedMethod)

void *CIRIA104StrengthFactorMethod::Streamer::Read(ipstream &is, uint32 version) const {
  auto *s = dynamic_cast<CIRIA104StrengthFactorMethod *>(object_);
  if (!s) is.Fail("record of another class read as a CIRIA 104 standard");
  // The first version held the two parts the other way round. Reading them in the wrong order
  // would take the bytes of one part for the other.
  if (version <= 1) {
    ReadBasePart<CIRIA104>(s, is);
    ReadBasePart<LimitStateDesignStandard>(s, is);
  } else {
    ReadBasePart<LimitStateDesignStandard>(s, is);
    ReadBasePart<CIRIA104>(s, is);
  }
  return s;
}

void CIRIA104StrengthFactorMethod::Streamer::Write(opstream &os) const {
  // Writes the order that Read expects for versions above 1.
  WriteBasePart<LimitStateDesignStandard>(object_, os);
  WriteBasePart<CIRIA104>(dynamic_cast<const CIRIA104StrengthFactorMethod *>(object_), os);
}
