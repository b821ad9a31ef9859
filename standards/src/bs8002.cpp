/*
 * Gives the BS 8002 design standards their fixed factors, wall interface and stream records.
 * BS8002 holds what the variants share; the two Amendment 2 variants add one stored value each, an
 * unplanned excavation or a minimum surcharge, and their setters check it before storing it.
 * Records are nested: each streamer handles its base part first and its own value after it, so
 * Read and Write must keep the same order. OldBS8002 can still be built for a record, but its
 * other members defined here throw.
 */
#include "bs8002.h"

#include <cmath>
#include <typeinfo>

#include "coefftables.h"
#include "exceptions.h"
#include "standarddll.h"
#include "stdstreaming.h"

namespace {
// Constructed during static initialization, these objects tie the class name found in a record to
// the function that builds its streamer. The strings are therefore part of the saved format: a
// renamed class has to keep its old string, or its existing records are no longer recognised.
const TStreamableClass regAmd0("BS8002Amd0", &BS8002Amd0::Build);
const TStreamableClass regNoMin("BS8002Amd2NoMinimumSurcharge", &BS8002Amd2NoMinimumSurcharge::Build);
const TStreamableClass regNoUnplanned("BS8002Amd2NoUnplannedExcavation", &BS8002Amd2NoUnplannedExcavation::Build);
// The plain name "BS8002" belongs to OldBS8002, not to the class BS8002 below, which has no entry
// of its own.
const TStreamableClass regOld("BS8002", &OldBS8002::Build);
const TStreamableClass regInterface("BS8002::Interface", &BS8002::Interface::Build);

// Declared noreturn because the OldBS8002 members call it in place of a return statement, even
// where they have a result type.
[[noreturn]] void OldImplementation() {
  throw Exception(StandardStrings::OldBS8002Called, StandardDLL::Instance());
}
}  // namespace

// ---- BS8002

TBitmap *BS8002::CreateBitmap() const { return CreateStandardBitmap(614, 604); }
Ratio_t BS8002::FactorOnExternalAction(Action::Duration, Action::Effect) const { return Ratio_t(1.0); }
Ratio_t BS8002::FactorOnGroundAction(Action::Duration, Action::Effect) const { return Ratio_t(1.0); }
// The angle is ignored, so the factor is 1.2 for every soil; only the undrained strength takes the
// higher 1.5.
Ratio_t BS8002::FactorOnCoeffOfShearingResistance(const Angle &) const { return Ratio_t(1.2); }
Ratio_t BS8002::FactorOnDrainedCohesion(const Angle &) const { return Ratio_t(1.2); }
Ratio_t BS8002::FactorOnUndrainedStrength() const { return Ratio_t(1.5); }
// The caller owns the new object.
LimitingCoeffs *BS8002::CreateEarthPrCoeffs() const { return new KeriselAbsi; }

void *BS8002::Streamer::Read(ipstream &is, uint32) const {
  // Tested before anything is read, because the base part is read straight into object_.
  if (!object_) is.Fail("record of another class read as a BS 8002 standard");
  ReadBasePart<LimitStateDesignStandard>(object_, is);
  return object_;
}

void BS8002::Streamer::Write(opstream &os) const { WriteBasePart<LimitStateDesignStandard>(object_, os); }

// BS 8002 3.2.5: tan delta = 0.75 tan phi'd on every wall, adhesion
// 0.75 cu,d.
std::string BS8002::Interface::Name() const { return StandardString(StandardStrings::BS8002InterfaceName); }
// Worked back from the coefficient, so that the 0.75 rule stands in one place. For phi = 30
// degrees, tan phi is 0.577, the coefficient 0.433 and the wall friction angle about 23.4 degrees.
Angle BS8002::Interface::AngleOfFriction(const Angle &phi, const Material &m, const FailureState &s) const {
  return Angle::FromRadians(std::atan(CoeffOfFriction(phi, m, s).Value()));
}
Ratio_t BS8002::Interface::CoeffOfFriction(const Angle &phi, const Material &, const FailureState &) const {
  return Ratio_t(0.75 * phi.tan());
}
Pressure_t BS8002::Interface::DrainedAdhesion(const Pressure_t &, const Material &, const FailureState &) const {
  return Pressure_t(0.0);
}
// Proportional without an upper limit, and the same for active and passive states: 100 kPa gives
// 75 kPa.
Pressure_t BS8002::Interface::UndrainedAdhesion(const Pressure_t &cu, const Material &, const FailureState &) const {
  return Pressure_t(0.75 * cu.Value());
}
BASTRA_STANDARD_INTERFACE_STREAM(BS8002)

// ---- BS8002Amd0

TStreamer *BS8002Amd0::Build(TStreamableBase *obj) {
  // Names the BS8002 streamer explicitly: this variant adds no data to the record, so the shared
  // one serves it.
  return BuildStreamer<BS8002Amd0, BS8002::Streamer>(obj);
}
std::string BS8002Amd0::Type() const { return StandardString(StandardStrings::BS8002Amd0Name); }
// The cast to a reference throws std::bad_cast when other is of another class, and this object is
// then left as it was. The other CopyValuesFrom members that cast work the same way.
void BS8002Amd0::CopyValuesFrom(const DesignStandard &other) {
  *this = dynamic_cast<const BS8002Amd0 &>(other);
}

// ---- BS8002Amd2

void *BS8002Amd2::Streamer::Read(ipstream &is, uint32) const {
  if (!object_) is.Fail("record of another class read as a BS 8002 standard");
  ReadBasePart<BS8002>(object_, is);
  return object_;
}

void BS8002Amd2::Streamer::Write(opstream &os) const {
  WriteBasePart<BS8002>(object_, os);
}

// ---- BS8002Amd2NoMinimumSurcharge

BS8002Amd2NoMinimumSurcharge::BS8002Amd2NoMinimumSurcharge() : overdig_(new Overdig10PcntMaxHalfMetre) {}

// Clones the excavation, so that the two standards never share one; a null pointer stays null.
BS8002Amd2NoMinimumSurcharge::BS8002Amd2NoMinimumSurcharge(const BS8002Amd2NoMinimumSurcharge &other)
    : BS8002Amd2(other), overdig_(other.overdig_ ? other.overdig_->Clone() : nullptr) {}

BS8002Amd2NoMinimumSurcharge &BS8002Amd2NoMinimumSurcharge::operator=(const BS8002Amd2NoMinimumSurcharge &other) {
  if (this != &other) {
    // Cloned before anything is changed: if Clone throws, this object keeps its old values. Moving
    // the pointer in afterwards cannot fail.
    std::unique_ptr<Overdig> copy(other.overdig_ ? other.overdig_->Clone() : nullptr);
    BS8002Amd2::operator=(other);
    overdig_ = std::move(copy);
  }
  return *this;
}

TStreamer *BS8002Amd2NoMinimumSurcharge::Build(TStreamableBase *obj) {
  return BuildStreamer<BS8002Amd2NoMinimumSurcharge>(obj);
}
std::string BS8002Amd2NoMinimumSurcharge::Type() const {
  return StandardString(StandardStrings::BS8002NoMinSurchargeName);
}
Overdig *BS8002Amd2NoMinimumSurcharge::CreateOverdig() const {
  // Returns a new object that the caller owns. With nothing held, the answer is the same type that
  // the default constructor installs.
  return overdig_ ? overdig_->Clone() : new Overdig10PcntMaxHalfMetre;
}
void BS8002Amd2NoMinimumSurcharge::CopyValuesFrom(const DesignStandard &other) {
  *this = dynamic_cast<const BS8002Amd2NoMinimumSurcharge &>(other);
}

bool BS8002Amd2NoMinimumSurcharge::IsValidOverdig(const Overdig *o) {
  // The null test must come first, since typeid on a dereferenced null pointer throws. Comparing
  // typeid accepts exactly these two classes; a class derived from either is refused, which a
  // dynamic_cast would let through.
  return o && (typeid(*o) == typeid(NoOverdig) || typeid(*o) == typeid(Overdig10PcntMaxHalfMetre));
}

void BS8002Amd2NoMinimumSurcharge::SetOverdig(Overdig *o) {
  // Ownership passes only after this check. When it throws, the caller still owns o and the
  // excavation held before stays in place.
  if (!IsValidOverdig(o)) throw Exception(StandardStrings::InvalidOverdig, StandardDLL::Instance());
  overdig_.reset(o);
}

void *BS8002Amd2NoMinimumSurcharge::Streamer::Read(ipstream &is, uint32) const {
  if (!standard_) is.Fail("record of another class read as a BS 8002 Amendment 2 standard");
  ReadBasePart<BS8002Amd2>(standard_, is);
  // Held by a local owner until its type has been checked, so the standard never takes over an
  // excavation that SetOverdig would refuse.
  std::unique_ptr<Overdig> o(ReadOwnedPointer<Overdig>(is, "Overdig"));
  if (!BS8002Amd2NoMinimumSurcharge::IsValidOverdig(o.get()))
    is.Fail("an unplanned excavation that BS 8002 Amendment 2 does not offer");
  standard_->overdig_ = std::move(o);
  return standard_;
}

void BS8002Amd2NoMinimumSurcharge::Streamer::Write(opstream &os) const {
  WriteBaseObject<BS8002Amd2>(standard_, os);
  // Follows the base part, where Read expects it.
  Overdig::writePtr(os, standard_->overdig_.get());
}

// ---- BS8002Amd2NoUnplannedExcavation

const Pressure_t BS8002Amd2NoUnplannedExcavation::def_min_surcharge(10e3);
const Pressure_t BS8002Amd2NoUnplannedExcavation::min_min_surcharge(0.0);
// Equal to the default, so a user can lower the surcharge as far as zero but not raise it. The
// values are in pascals: 10e3 is 10 kPa.
const Pressure_t BS8002Amd2NoUnplannedExcavation::max_min_surcharge(10e3);

TStreamer *BS8002Amd2NoUnplannedExcavation::Build(TStreamableBase *obj) {
  return BuildStreamer<BS8002Amd2NoUnplannedExcavation>(obj);
}
std::string BS8002Amd2NoUnplannedExcavation::Type() const {
  return StandardString(StandardStrings::BS8002NoUnplannedName);
}
void BS8002Amd2NoUnplannedExcavation::CopyValuesFrom(const DesignStandard &other) {
  *this = dynamic_cast<const BS8002Amd2NoUnplannedExcavation &>(other);
}

bool BS8002Amd2NoUnplannedExcavation::IsValidMinSurcharge(const Pressure_t &q) {
  // Both ends are allowed: 0 and 10 kPa pass, 10.5 kPa does not.
  return min_min_surcharge <= q && q <= max_min_surcharge;
}

void BS8002Amd2NoUnplannedExcavation::MinSurcharge(const Pressure_t &q) {
  // Checked before the assignment, so a refused value leaves the former surcharge in force.
  if (!IsValidMinSurcharge(q)) throw InvalidInput("BS8002Amd2NoUnplannedExcavation::MinSurcharge", q.Value());
  min_surcharge_ = q;
}

void *BS8002Amd2NoUnplannedExcavation::Streamer::Read(ipstream &is, uint32) const {
  if (!standard_) is.Fail("record of another class read as a BS 8002 Amendment 2 standard");
  ReadBasePart<BS8002Amd2>(standard_, is);
  Pressure_t q;
  ReadFinite(is, q, "minimum surcharge");
  standard_->min_surcharge_ = q;
  return standard_;
}

void BS8002Amd2NoUnplannedExcavation::Streamer::Write(opstream &os) const {
  WriteBaseObject<BS8002Amd2>(standard_, os);
  Pressure_t::writeRef(os, standard_->min_surcharge_);
}

// ---- OldBS8002

TStreamer *OldBS8002::Build(TStreamableBase *obj) { return BuildStreamer<OldBS8002>(obj); }
// From here on, each member throws the same exception. CustomDesignStandard's reader looks for
// this class as a prototype and puts a BS8002Amd0 in its place, so that these calls are not
// reached through it.
DesignStandard *OldBS8002::Clone() const { OldImplementation(); }
std::string OldBS8002::Type() const { OldImplementation(); }
TBitmap *OldBS8002::CreateBitmap() const { OldImplementation(); }
LimitingCoeffs *OldBS8002::CreateEarthPrCoeffs() const { OldImplementation(); }
SoilStructureInterface *OldBS8002::CreateInterface() const { OldImplementation(); }
CrackExtent *OldBS8002::CreateCrackExtent() const { OldImplementation(); }
Overdig *OldBS8002::CreateOverdig() const { OldImplementation(); }
void OldBS8002::CopyValuesFrom(const DesignStandard &) { OldImplementation(); }
