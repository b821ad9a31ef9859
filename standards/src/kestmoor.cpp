/*
 * Supplies the Kestmoor rules, whose one stored value is a minimum surcharge kept between 10 and
 * 20 kPa by its setter. That value goes to the registry as a default and into the stream record
 * with the object. KestmoorCantilever shares the streamer and so has the same record layout. The
 * wall rule gives friction on the passive side only, and adhesion on both.
 */
#include "kestmoor.h"

#include <algorithm>
#include <cmath>

#include "coefftables.h"
#include "exceptions.h"
#include "regvalue.h"
#include "standarddll.h"
#include "stdstreaming.h"

namespace {
const TStreamableClass regKestmoor("Kestmoor", &Kestmoor::Build);
const TStreamableClass regCantilever("KestmoorCantilever", &KestmoorCantilever::Build);
const TStreamableClass regInterface("Kestmoor::Interface", &Kestmoor::Interface::Build);
}  // namespace

// The default must lie within the two limits below, because LoadDefaults passes it through the
// setter, which throws on a value out of range.
const Pressure_t Kestmoor::def_min_surcharge(10e3);
const Pressure_t Kestmoor::min_min_surcharge(10e3);
const Pressure_t Kestmoor::max_min_surcharge(20e3);

TStreamer *Kestmoor::Build(TStreamableBase *obj) { return BuildStreamer<Kestmoor>(obj); }
TStreamer *KestmoorCantilever::Build(TStreamableBase *obj) {
  return BuildStreamer<KestmoorCantilever, Kestmoor::Streamer>(obj);
}

std::string Kestmoor::Type() const { return StandardString(StandardStrings::KestmoorName); }
std::string KestmoorCantilever::Type() const { return StandardString(StandardStrings::KestmoorCantileverName); }
TBitmap *Kestmoor::CreateBitmap() const { return CreateStandardBitmap(611, 601); }
LimitingCoeffs *Kestmoor::CreateEarthPrCoeffs() const { return new Packshaw; }

// The extra 15 per cent applies to short and long term alike, unlike in CP2.
Ratio_t Kestmoor::FactorOnSinglePropForce(bool shortTerm) const {
  return Ratio_t(1.15 * WorkingStressDesignStandard::FactorOnSinglePropForce(shortTerm).Value());
}

void Kestmoor::CopyValuesFrom(const DesignStandard &other) { Init(dynamic_cast<const Kestmoor &>(other)); }

// Both ends are allowed, so exactly 10 kPa and exactly 20 kPa pass.
bool Kestmoor::IsValidMinSurcharge(const Pressure_t &q) {
  return min_min_surcharge <= q && q <= max_min_surcharge;
}

void Kestmoor::MinSurcharge(const Pressure_t &q) {
  if (!IsValidMinSurcharge(q)) throw InvalidInput("Kestmoor::MinSurcharge", q.Value());
  min_surcharge_ = q;
}

void Kestmoor::LoadDefaults(const TRegKey &key) {
  DesignStandard::LoadDefaults(key);
  const Pressure_t q = RegQuantity<Pressure_t>(key, "MinSurcharge", def_min_surcharge).Get();
  // A registry value out of range is replaced without an error, so 25 kPa loads as 10 kPa.
  MinSurcharge(IsValidMinSurcharge(q) ? q : def_min_surcharge);
}

void Kestmoor::SaveDefaults(const TRegKey &key) const {
  DesignStandard::SaveDefaults(key);
  RegQuantity<Pressure_t>(key, "MinSurcharge", def_min_surcharge).Set(min_surcharge_);
}

void Kestmoor::SaveFactoryDefaults(const TRegKey &key) const {
  DesignStandard::SaveFactoryDefaults(key);
  // Stores the fixed default and ignores the surcharge this object holds at the time.
  RegQuantity<Pressure_t>(key, "MinSurcharge", def_min_surcharge).Set(def_min_surcharge);
}

void *Kestmoor::Streamer::Read(ipstream &is, uint32 version) const {
  if (!standard_) is.Fail("record of another class read as a Kestmoor standard");
  if (version <= 1) {
    ReadBasePart<WorkingStressDesignStandard>(standard_, is);
  } else {
    // From version 2 on, a marker byte says whether the base class part follows: 2 means it does,
    // 1 means it does not. Version 1 and earlier have the part but no marker.
    const uint8 marker = is.readByte();
    if (marker == 2)
      ReadBasePart<WorkingStressDesignStandard>(standard_, is);
    else if (marker != 1)
      is.Fail("bad virtual base marker " + std::to_string(marker));
  }
  Pressure_t q;
  // Up to version 2 the surcharge is a bare double; later records hold a Pressure_t, which is the
  // form Write produces.
  if (version <= 2)
    q = Pressure_t(ReadFiniteDouble(is, "minimum surcharge", 1000.0));
  else
    ReadFinite(is, q, "minimum surcharge");
  standard_->min_surcharge_ = q;
  return standard_;
}

void Kestmoor::Streamer::Write(opstream &os) const {
  // Must be 2, because the base class part is always written next and Read skips it for a marker
  // of 1.
  os.writeByte(2);
  WriteBasePart<WorkingStressDesignStandard>(standard_, os);
  Pressure_t::writeRef(os, standard_->min_surcharge_);
}

// Kestmoor handbook: no wall friction on the active side; on the passive
// side (2/3) tan phi'd, at most tan 30 degrees. Adhesion up to 50 kPa,
// halved on the passive side.
std::string Kestmoor::Interface::Name() const { return StandardString(StandardStrings::KestmoorInterfaceName); }
Ratio_t Kestmoor::Interface::CoeffOfFriction(const Angle &phi, const Material &, const FailureState &s) const {
  if (IsActiveState(s)) return Ratio_t(0.0);
  // The cap takes over at about 41 degrees, where two thirds of the tangent reaches tan 30 =
  // 0.577. At 30 degrees the result is 0.385.
  return Ratio_t(std::min(2.0 / 3.0 * phi.tan(), Angle(30.0).tan()));
}
// Here the angle is derived from the coefficient, the reverse of the other standards' interfaces.
// Making CoeffOfFriction call this function as they do would recurse without end.
Angle Kestmoor::Interface::AngleOfFriction(const Angle &phi, const Material &m, const FailureState &s) const {
  return Angle::FromRadians(std::atan(CoeffOfFriction(phi, m, s).Value()));
}
// Capped first, then halved: 80 kPa gives 50 kPa in the active state and 25 kPa in the passive
// one. UndrainedAdhesion passes its strength through here, so a change affects both.
Pressure_t Kestmoor::Interface::DrainedAdhesion(const Pressure_t &c, const Material &, const FailureState &s) const {
  const double a = std::min(c.Value(), 50e3);
  return Pressure_t(IsActiveState(s) ? a : a / 2.0);
}
Pressure_t Kestmoor::Interface::UndrainedAdhesion(const Pressure_t &cu, const Material &m,
                                                  const FailureState &s) const {
  return DrainedAdhesion(cu, m, s);
}
BASTRA_STANDARD_INTERFACE_STREAM(Kestmoor)
