// The kinds of water table: how the pore pressure grows below the level.
#include <ostream>
#include <sstream>

#include "angle.h"
#include "exceptions.h"
#include "regvalue.h"
#include "sitestream.h"
#include "sitetext.h"
#include "waterdll.h"
#include "watertable.h"

using Length = WaterTable::Length;
using Pressure = WaterTable::Pressure;
using UnitWeight = WaterTable::UnitWeight;

namespace {

// The type names are consecutive strings from FirstTypeName on, so a kind's TypeIndex() has to
// agree with its place in that run.
std::string KindName(int n) { return WaterString(WaterStrings::FirstTypeName + n); }

// Kinds that add no fields are written with their nearest base's record,
// under that base's class version.
const TStreamableClass hydrostaticReg("HydrostaticWaterTable", &HydrostaticWaterTable::Build);
const TStreamableClass constantReg("ConstantWaterTable", &ConstantWaterTable::Build);
const TStreamableClass hydrodynamicReg("HydrodynamicWaterTable", &HydrodynamicWaterTable::Build);
const TStreamableClass seepageReg("LinearSeepageWaterTable", &LinearSeepageWaterTable::Build);
// The name under which older files hold the linear seepage water table.
const TStreamableClass seepageOldReg("LinearVHWaterTable", &LinearSeepageWaterTable::Build);
const TStreamableClass invertedReg("InvertedWaterTable", &InvertedWaterTable::Build);
const TStreamableClass dryReg("DryWaterTable", &DryWaterTable::Build);
const TStreamableClass standingReg("StandingWaterTable", &StandingWaterTable::Build);

}  // namespace

// ------------------------------------------------------------ hydrostatic

void HydrostaticWaterTable::Copy(const EngineeringObject &other) {
  *this = dynamic_cast<const HydrostaticWaterTable &>(other);
}

std::string HydrostaticWaterTable::Type() const { return KindName(TypeIndex()); }

// The gradient follows from the density, so there is no field to set or store: 1000 kg/m^3 gives
// about 9.8 kN/m^3.
UnitWeight HydrostaticWaterTable::PressureGradient() const { return DensityToWeight(Density()); }

TStreamer *HydrostaticWaterTable::Build(TStreamableBase *obj) {
  return BuildStreamer<HydrostaticWaterTable, GroundWaterTable::Streamer>(obj);
}

// --------------------------------------------------------------- constant

void ConstantWaterTable::Copy(const EngineeringObject &other) {
  *this = dynamic_cast<const ConstantWaterTable &>(other);
}

std::string ConstantWaterTable::Type() const { return KindName(TypeIndex()); }

TStreamer *ConstantWaterTable::Build(TStreamableBase *obj) {
  return BuildStreamer<ConstantWaterTable, GroundWaterTable::Streamer>(obj);
}

// ----------------------------------------------------------- hydrodynamic

const UnitWeight HydrodynamicWaterTable::def_gradient(5000.0);

HydrodynamicWaterTable::HydrodynamicWaterTable(const std::string &name)
    : GroundWaterTable(name), gradient_(def_gradient) {}

HydrodynamicWaterTable::HydrodynamicWaterTable(const std::string &name, const Length &depth,
                                               const UnitWeight &gradient, bool connected,
                                               const Pressure &ambient, const DensityQ &density)
    : GroundWaterTable(name, depth, connected, ambient, density), gradient_(gradient) {
  // The base constructor has already checked the depth, density and ambient pressure; the gradient
  // did not exist then, so it is checked here. A throw leaves no object behind.
  if (!HydrodynamicWaterTable::IsValid()) throw InvalidObject("C'tor", "HydrodynamicWaterTable");
}

void HydrodynamicWaterTable::Copy(const EngineeringObject &other) {
  *this = dynamic_cast<const HydrodynamicWaterTable &>(other);
}

std::string HydrodynamicWaterTable::Type() const { return KindName(TypeIndex()); }

bool HydrodynamicWaterTable::IsValid() const { return GroundWaterTable::IsValid() && IsValidGradient(gradient_); }

// Strictly positive: a gradient of zero is refused as well.
bool HydrodynamicWaterTable::IsValidGradient(const UnitWeight &g) const { return g > UnitWeight(0.0); }

void HydrodynamicWaterTable::Gradient(const UnitWeight &g) {
  // Tested before the assignment, so a refused value leaves the old gradient in place.
  if (!IsValidGradient(g)) throw InvalidInput("HydrodynamicWaterTable::Gradient", g.Value());
  gradient_ = g;
}

void HydrodynamicWaterTable::LoadDefaults(const TRegKey &key) {
  GroundWaterTable::LoadDefaults(key);
  // Goes through the setter, so a stored gradient of zero or less throws InvalidInput. The base
  // class's fields have been replaced by then.
  Gradient(RegQuantity<UnitWeight>(key, "HydrodynamicGradient", def_gradient).Get());
}

void HydrodynamicWaterTable::SaveDefaults(const TRegKey &key) const {
  GroundWaterTable::SaveDefaults(key);
  RegQuantity<UnitWeight>(key, "HydrodynamicGradient", def_gradient).Set(gradient_);
}

void HydrodynamicWaterTable::SaveFactoryDefaults(const TRegKey &key) const {
  GroundWaterTable::SaveFactoryDefaults(key);
  // Stores the class constant and not gradient_, so the result does not depend on the object that
  // makes the call.
  RegQuantity<UnitWeight>(key, "HydrodynamicGradient", def_gradient).Set(def_gradient);
}

// Read takes the parts in this order, the base record first. A change to the order or the form of
// a field needs a new class version and a branch for the old one in Read.
void HydrodynamicWaterTable::Streamer::Write(opstream &os) const {
  WriteBaseObject<GroundWaterTable>(hydro_, os);
  UnitWeight::writeRef(os, hydro_->gradient_);
}

namespace {

// The gradient of a hydrodynamic record of the version given: a quantity
// record from version 2 on, before that a bare double in kN/m^3.
void ReadGradient(ipstream &is, uint32 version, UnitWeight &gradient, const char *cls) {
  // A version 1 record holding 5.0 becomes 5000 N/m^3.
  if (version >= 2)
    UnitWeight::readRef(is, gradient);
  else
    gradient = UnitWeight(is.readDouble() * 1000);
  // The sign tests of the callers would let an infinite gradient through, so it has to be stopped
  // here.
  RequireFinite(is, gradient.Value(), cls, "gradient");
}

}  // namespace

void *HydrodynamicWaterTable::Streamer::Read(ipstream &is, uint32 version) const {
  ReadBaseObject<GroundWaterTable>(hydro_, is);
  ReadGradient(is, version, hydro_->gradient_, "HydrodynamicWaterTable");
  // Reading writes straight to the field and so passes by the setter; its rule is applied again
  // here.
  if (!hydro_->IsValidGradient(hydro_->gradient_))
    is.Fail("HydrodynamicWaterTable: gradient " + Exception::ToText(hydro_->gradient_.Value()) +
            " N/m^3 is not positive");
  return hydro_;
}

// No base streamer is named, unlike for the kinds without fields, because the gradient needs the
// Write and Read above.
TStreamer *HydrodynamicWaterTable::Build(TStreamableBase *obj) { return BuildStreamer<HydrodynamicWaterTable>(obj); }

// --------------------------------------------------------- linear seepage

void LinearSeepageWaterTable::Copy(const EngineeringObject &other) {
  *this = dynamic_cast<const LinearSeepageWaterTable &>(other);
}

std::string LinearSeepageWaterTable::Type() const { return KindName(TypeIndex()); }

// One seepage table alone does not fix a pressure: the loss of head also depends on the table on
// the other side and on the toe. Callers must use BalancedPressureAt for this kind, for this
// method throws at every level.
Pressure LinearSeepageWaterTable::PressureAt(const Length &, const Pressure &) const {
  throw Exception(WaterStrings::SeepagePressureMsg, WaterTableDLL::Instance());
}

// Spreads the difference in head evenly along the path down this side, round the toe and up the
// other. Take levels of 0 m here and 4 m there, a toe at 10 m, no starting pressures and 10 kN/m^3
// on both sides. The path is 10 + 6 = 16 m and the heads are 0 and -40 kPa. At the toe the head is
// -40 * 10 / 16 = -25 kPa and the pressure 75 kPa. Asked from the other side it is -40 + 40 * 6 /
// 16 = -25 kPa again, so both sides meet at one pressure.
Pressure LinearSeepageWaterTable::BalancedPressureAt(const Length &z, const Pressure &above,
                                                     const LinearSeepageWaterTable &other,
                                                     const Pressure &otherAbove, const Length &toe) const {
  const Length dThis = Depth(), dOther = other.Depth();
  // Both levels must lie at or above the toe, and z between this table's level and the toe. That
  // keeps the path from being negative and the fraction of it used below between 0 and 1.
  if (dThis > toe || dOther > toe || z > toe || z < dThis)
    throw Exception(WaterStrings::SeepageHeadMsg, WaterTableDLL::Instance());
  const Pressure p0This = StartingPressure(above);
  // Both tables at the toe: no seepage path, the water stands at p0.
  const Length path = (toe - dThis) + (toe - dOther);
  // Also keeps the division by the path below from being one by zero.
  if (path.Value() <= 0) return p0This;
  // Head pressures at the datum, P = p0 - gamma d.
  const Pressure headThis = p0This - PressureGradient() * dThis;
  // The other side's head is built from its own starting pressure, gradient and level, so the two
  // tables may differ in density.
  const Pressure headOther = other.StartingPressure(otherAbove) - other.PressureGradient() * dOther;
  const Pressure head = headThis + (headOther - headThis) * ((z - dThis) / path).Value();
  // Turns the head back into a pressure. At z = dThis the fraction is 0 and the result is p0This
  // again.
  return head + PressureGradient() * z;
}

TStreamer *LinearSeepageWaterTable::Build(TStreamableBase *obj) {
  return BuildStreamer<LinearSeepageWaterTable, GroundWaterTable::Streamer>(obj);
}

// --------------------------------------------------------------- inverted

const UnitWeight InvertedWaterTable::def_gradient(-5000.0);

InvertedWaterTable::InvertedWaterTable(const std::string &name) : GroundWaterTable(name), gradient_(def_gradient) {}

InvertedWaterTable::InvertedWaterTable(const std::string &name, const Length &depth, const UnitWeight &gradient,
                                       bool connected, const Pressure &ambient, const DensityQ &density)
    : GroundWaterTable(name, depth, connected, ambient, density), gradient_(gradient) {}

void InvertedWaterTable::Copy(const EngineeringObject &other) {
  *this = dynamic_cast<const InvertedWaterTable &>(other);
}

std::string InvertedWaterTable::Type() const { return KindName(TypeIndex()); }

bool InvertedWaterTable::IsValid() const { return GroundWaterTable::IsValid() && IsValidGradient(gradient_); }

// The mirror image of the hydrodynamic rule: strictly negative, so no gradient suits both kinds.
bool InvertedWaterTable::IsValidGradient(const UnitWeight &g) const { return g < UnitWeight(0.0); }

void InvertedWaterTable::Gradient(const UnitWeight &g) {
  if (!IsValidGradient(g)) throw InvalidInput("InvertedWaterTable::Gradient", g.Value());
  gradient_ = g;
}

// With a gradient of -5 kN/m^3 and a starting pressure of 20 kPa the pressure reaches 0 at 4 m
// below the table. That level is still accepted; a deeper one throws, and no negative pressure is
// returned.
Pressure InvertedWaterTable::PressureAt(const Length &level, const Pressure &above) const {
  const Pressure p = GroundWaterTable::PressureAt(level, above);
  if (p < Pressure(0.0)) {
    std::ostringstream text;
    text << WaterString(WaterStrings::NegativePressureMsg);
    PrintMetres(text, level);
    // The text is put together here because it names the level, which a message thrown by its
    // number alone would not.
    throw Exception(text.str());
  }
  return p;
}

void InvertedWaterTable::LoadDefaults(const TRegKey &key) {
  GroundWaterTable::LoadDefaults(key);
  // A positive value in the registry is not turned round, as Read does with one from a file; the
  // setter refuses it.
  Gradient(RegQuantity<UnitWeight>(key, "InvertedGradient", def_gradient).Get());
}

void InvertedWaterTable::SaveDefaults(const TRegKey &key) const {
  GroundWaterTable::SaveDefaults(key);
  RegQuantity<UnitWeight>(key, "InvertedGradient", def_gradient).Set(gradient_);
}

void InvertedWaterTable::SaveFactoryDefaults(const TRegKey &key) const {
  GroundWaterTable::SaveFactoryDefaults(key);
  RegQuantity<UnitWeight>(key, "InvertedGradient", def_gradient).Set(def_gradient);
}

void InvertedWaterTable::Streamer::Write(opstream &os) const {
  WriteBaseObject<GroundWaterTable>(inverted_, os);
  UnitWeight::writeRef(os, inverted_->gradient_);
}

// Three forms of record end in the same fields: version 0 with a hydrodynamic layer, version 1
// with a bare double and later ones with a quantity. Whatever the form, the sign is settled before
// the check at the end.
void *InvertedWaterTable::Streamer::Read(ipstream &is, uint32 version) const {
  if (version == 0) {
    // The oldest files held a hydrodynamic water table as the base part:
    // its record, led by its own version, is read here field by field, for
    // the gradient it holds is this table's, of either sign, and not one
    // that a hydrodynamic table would take.
    const uint32 hydroVersion = is.CarriesVersions() ? is.readWord32() : 2;
    ReadBaseObject<GroundWaterTable>(inverted_, is);
    // The version passed on is the hydrodynamic layer's and not this class's, for that layer
    // decides the form of the gradient.
    ReadGradient(is, hydroVersion, inverted_->gradient_, "InvertedWaterTable");
  } else {
    ReadBaseObject<GroundWaterTable>(inverted_, is);
    // Here no layer lies between, so this class's own version tells the form: 1 for kN/m^3, 2 and
    // above for a quantity.
    ReadGradient(is, version, inverted_->gradient_, "InvertedWaterTable");
  }
  // Older files held the gradient's size only.
  if (inverted_->gradient_ > UnitWeight(0.0)) inverted_->gradient_ = -inverted_->gradient_;
  // A record of 5000 has become -5000 by now and passes; one of 0 is unchanged and is refused.
  if (!inverted_->IsValidGradient(inverted_->gradient_))
    is.Fail("InvertedWaterTable: gradient " + Exception::ToText(inverted_->gradient_.Value()) +
            " N/m^3 is not negative");
  return inverted_;
}

TStreamer *InvertedWaterTable::Build(TStreamableBase *obj) { return BuildStreamer<InvertedWaterTable>(obj); }

// -------------------------------------------------------------------- dry

void DryWaterTable::Copy(const EngineeringObject &other) { *this = dynamic_cast<const DryWaterTable &>(other); }

std::string DryWaterTable::Type() const { return KindName(TypeIndex()); }

Pressure DryWaterTable::PressureAt(const Length &level, const Pressure &) const {
  // The answer does not depend on the level, yet a level above the table still throws, as it does
  // for the other kinds.
  CheckScope(level);
  return Pressure(0.0);
}

// A dry table is no ground water table: its record ends with the depth and density and holds no
// ambient pressure or connection.
TStreamer *DryWaterTable::Build(TStreamableBase *obj) {
  return BuildStreamer<DryWaterTable, WaterTable::Streamer>(obj);
}

// --------------------------------------------------------------- standing

void StandingWaterTable::Copy(const EngineeringObject &other) {
  *this = dynamic_cast<const StandingWaterTable &>(other);
}

std::string StandingWaterTable::Type() const { return KindName(TypeIndex()); }

UnitWeight StandingWaterTable::PressureGradient() const { return DensityToWeight(Density()); }

// The pressure from above is ignored, for standing water starts from zero at its own level. At 3 m
// below it and 10 kN/m^3 the result is 30 kPa.
Pressure StandingWaterTable::PressureAt(const Length &level, const Pressure &) const {
  CheckScope(level);
  return PressureGradient() * (level - Depth());
}

TStreamer *StandingWaterTable::Build(TStreamableBase *obj) {
  return BuildStreamer<StandingWaterTable, WaterTable::Streamer>(obj);
}
