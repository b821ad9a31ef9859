/*
 * Gives bored-pile walls their size limits, section properties per metre run, registry defaults
 * and stream records. The base class holds one diameter and one spacing, and the kinds turn that
 * pair into area and inertia: the secant wall deducts the overlap of neighbouring piles, the other
 * two count one full circle per spacing. Size is the checked way in for a new pair, and LoadSize
 * passes registry values through it. Constructors store the pair first and then test the spacing,
 * while the stream reader fills the fields directly and applies the same ranges afterwards.
 * Lengths are in metres throughout.
 */
#include "boredpilewall.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "exceptions.h"
#include "regvalue.h"
#include "streaming.h"
#include "walldll.h"

namespace {

// These objects register the Build functions when the library's statics are constructed. The
// strings identify the classes in stored records, so changing one would cut the link to existing
// files.
const TStreamableClass secantRegistration("SecantPileWall", &SecantPileWall::Build);
const TStreamableClass contiguousRegistration("ContiguousPileWall", &ContiguousPileWall::Build);
const TStreamableClass kingPostRegistration("KingPostWall", &KingPostWall::Build);

const double pi = 3.14159265358979323846;

using Length = Wall::Length;

}  // namespace

const Length BoredPileWall::def_diameter(1.05);
const Length BoredPileWall::min_diameter(0.15);
const Length BoredPileWall::max_diameter(2.1);
const Length SecantPileWall::min_spacing(0.1);
const Length SecantPileWall::def_spacing(0.9);
const Length ContiguousPileWall::def_spacing(1.2);
// Hides the inherited 1.05 m, so def_diameter inside KingPostWall's methods means 0.6 m, while the
// secant and contiguous walls go on using the base value.
const Length KingPostWall::def_diameter(0.6);
const Length KingPostWall::def_spacing(3.0);
const Length KingPostWall::max_spacing(10.0);

// BoredPileWall

BoredPileWall::BoredPileWall(const std::string &name, const Length &height, const Length &upstand,
                             const Length &diameter_, const Length &spacing_, Material *material)
    : Wall(name, height, upstand, material ? material : new Concrete), diameter(diameter_), spacing(spacing_) {}

BoredPileWall::~BoredPileWall() = default;

// The diameter is tested as well as the spacing, because the spacing limits are themselves
// computed from the diameter.
bool BoredPileWall::IsValid() const {
  return Wall::IsValid() && IsValidDiameter(diameter) && IsValidSpacing(spacing);
}

// Inertia over the distance from the wall's centre line to its extreme fibre, half a diameter. A
// contiguous wall of 1.05 m piles at 1.2 m has 0.0497 / 0.525 = 0.0947 m^3/m. Inertia is the
// kind's own, so this one formula serves all three.
Quantity<0, 2, 0> BoredPileWall::SectionModulus() const {
  return Quantity<0, 2, 0>(Inertia().Value() / (diameter.Value() / 2));
}

void BoredPileWall::PrintSize(std::ostream &os, const OutputParams &params) const {
  PrintLength(os, WallStrings::DiameterLabel, diameter, params);
  os << '\n';
  PrintLength(os, WallStrings::SpacingLabel, spacing, params);
}

bool BoredPileWall::IsValidDiameter(const Length &d) const { return min_diameter <= d && d <= max_diameter; }

// Both limits are inclusive. The diameter is a parameter so that Size can test a spacing against a
// diameter that is not stored yet.
bool BoredPileWall::IsValidSpacing(const Length &s, const Length &d) const {
  return MinSpacing(d) <= s && s <= MaxSpacing(d);
}

// Both values are checked before either is stored, so a refused spacing
// cannot leave the wall with a new diameter and an old spacing that does
// not suit it (a secant wall could otherwise end up wider spaced than its
// piles are thick).
void BoredPileWall::Size(const Length &d, const Length &s) {
  if (!IsValidDiameter(d))
    throw InvalidInput(WallString(WallStrings::InvalidDiameterMsg), "BoredPileWall::Size", d.Value());
  if (!IsValidSpacing(s, d))
    throw InvalidInput(WallString(WallStrings::InvalidSpacingMsg), "BoredPileWall::Size", s.Value());
  diameter = d;
  spacing = s;
}

// Called from the constructor bodies of the kinds, once diameter and spacing are stored. When it
// throws, the base parts already built are destroyed, and the material goes with them, so the
// caller must not delete it again.
void BoredPileWall::CheckSpacing(const char *className) const {
  if (!IsValidSpacing(spacing)) throw InvalidObject("C'tor", className);
}

// Both values are fetched before Size is called, so they are judged as a pair and a refused one
// leaves diameter and spacing as they were. The wall's own defaults have already been loaded by
// then and stay in place when Size throws.
void BoredPileWall::LoadSize(const TRegKey &key, const char *diameterName, const Length &defDiameter,
                             const char *spacingName, const Length &defSpacing) {
  Wall::LoadDefaults(key);
  const Length s = RegQuantity<Length>(key, spacingName, defSpacing).Get();
  const Length d = RegQuantity<Length>(key, diameterName, defDiameter).Get();
  Size(d, s);
}

// Takes the values as arguments instead of reading the fields, so the same code stores the current
// size for SaveDefaults and the built-in one for SaveFactoryDefaults.
void BoredPileWall::SaveSize(const TRegKey &key, const char *diameterName, const Length &d, const char *spacingName,
                             const Length &s) const {
  RegQuantity<Length>(key, diameterName, d).Set(d);
  RegQuantity<Length>(key, spacingName, s).Set(s);
}

// Writes the form that Read expects from version 2 on: base part, diameter, spacing. The order
// must stay the same in both.
void BoredPileWall::Streamer::Write(opstream &os) const {
  WriteBaseObject<Wall>(bored_, os);
  Length::writeRef(os, bored_->diameter);
  Length::writeRef(os, bored_->spacing);
}

void *BoredPileWall::Streamer::Read(ipstream &is, uint32 version) const {
  // The pointer is null when the object is not a bored pile wall, so this has to come before
  // anything is read through it.
  if (!bored_) is.Fail("record of another class read as a bored pile wall");
  ReadBaseObject<Wall>(bored_, is);
  if (version >= 2) {
    Length::readRef(is, bored_->diameter);
    Length::readRef(is, bored_->spacing);
  } else {
    // Records before version 2 hold two bare doubles, taken as metres, in the same order.
    bored_->diameter = Length(is.readDouble());
    bored_->spacing = Length(is.readDouble());
  }
  // The ranges that Size applies: a spacing of 0 would give an infinite
  // area and stiffness.
  if (!bored_->IsValidDiameter(bored_->diameter))
    is.Fail("BoredPileWall: pile diameter " + std::to_string(bored_->diameter.Value()) + " m is outside its range");
  // Tested after the diameter, since the limits for the spacing are derived from it.
  if (!bored_->IsValidSpacing(bored_->spacing))
    is.Fail("BoredPileWall: pile spacing " + std::to_string(bored_->spacing.Value()) +
            " m is outside the range of its diameter");
  return bored_;
}

// SecantPileWall

SecantPileWall::SecantPileWall(const std::string &name, const Length &height, const Length &upstand,
                               const Length &diameter, const Length &spacing, Material *material)
    : BoredPileWall(name, height, upstand, diameter, spacing, material) {
  CheckSpacing("SecantPileWall");
}

std::string SecantPileWall::Type() const { return WallString(WallStrings::SecantPileWallName); }

namespace {
// The angle that the chord of one overlap subtends at a pile's centre.
double OverlapAngle(const Length &D, const Length &s) {
  // Beyond s = D the circles no longer meet and acos would get an argument above 1, giving NaN. At
  // s = D the piles just touch and the angle is 0.
  if (s > D) throw Exception(WallStrings::SecantSpacingMsg, WallDLL::Instance());
  return 2 * std::acos(s.Value() / D.Value());
}
}  // namespace

// One circle less one lens-shaped overlap per spacing; the lens is two circular segments of D^2
// (theta - sin theta) / 8 each. For D = 1.05 and s = 0.9, theta is 1.082 and the area 0.901 m^2/m,
// against 0.962 for full circles. With theta = 0 the result equals CircleArea.
Length SecantPileWall::Area() const {
  const double theta = OverlapAngle(Diameter(), Spacing());
  const double D = Diameter().Value(), s = Spacing().Value();
  return Length(D * D * (pi - theta + std::sin(theta)) / (4 * s));
}

// The same deduction for the second moment about the wall's centre line: the circle's pi D^4 / 64
// appears as 6 pi / 384, and the terms in theta remove the lens. The default size gives about
// 0.0654 m^4/m. With theta = 0 it reduces to CircleInertia, which is a quick check after any
// change.
Quantity<0, 3, 0> SecantPileWall::Inertia() const {
  const double theta = OverlapAngle(Diameter(), Spacing());
  const double D = Diameter().Value(), s = Spacing().Value();
  return Quantity<0, 3, 0>(std::pow(D, 4) * (6 * pi - 6 * theta + 8 * std::sin(theta) - std::sin(2 * theta)) /
                           (384 * s));
}

// The value names carry the kind, so the sizes of the different pile walls do not overwrite one
// another under a shared key. Loading and both saving methods must use the same names.
void SecantPileWall::LoadDefaults(const TRegKey &key) {
  LoadSize(key, "SecantPileDiameter", def_diameter, "SecantPileSpacing", def_spacing);
}
void SecantPileWall::SaveDefaults(const TRegKey &key) const {
  Wall::SaveDefaults(key);
  SaveSize(key, "SecantPileDiameter", Diameter(), "SecantPileSpacing", Spacing());
}
void SecantPileWall::SaveFactoryDefaults(const TRegKey &key) const {
  Wall::SaveFactoryDefaults(key);
  SaveSize(key, "SecantPileDiameter", def_diameter, "SecantPileSpacing", def_spacing);
}

// The kind adds no stored fields, so the base class's streamer reads and writes its whole record.
TStreamer *SecantPileWall::Build(TStreamableBase *obj) {
  return BuildStreamer<SecantPileWall, BoredPileWall::Streamer>(obj);
}

// ContiguousPileWall and KingPostWall: one full circle per spacing.

namespace {
Length CircleArea(const Length &D, const Length &s) { return Length(pi * D.Value() * D.Value() / (4 * s.Value())); }
Quantity<0, 3, 0> CircleInertia(const Length &D, const Length &s) {
  return Quantity<0, 3, 0>(pi * std::pow(D.Value(), 4) / (64 * s.Value()));
}
}  // namespace

ContiguousPileWall::ContiguousPileWall(const std::string &name, const Length &height, const Length &upstand,
                                       const Length &diameter, const Length &spacing, Material *material)
    : BoredPileWall(name, height, upstand, diameter, spacing, material) {
  CheckSpacing("ContiguousPileWall");
}

std::string ContiguousPileWall::Type() const { return WallString(WallStrings::ContiguousPileWallName); }
Length ContiguousPileWall::Area() const { return CircleArea(Diameter(), Spacing()); }
Quantity<0, 3, 0> ContiguousPileWall::Inertia() const { return CircleInertia(Diameter(), Spacing()); }

void ContiguousPileWall::LoadDefaults(const TRegKey &key) {
  LoadSize(key, "ContiguousPileDiameter", def_diameter, "ContiguousPileSpacing", def_spacing);
}
void ContiguousPileWall::SaveDefaults(const TRegKey &key) const {
  Wall::SaveDefaults(key);
  SaveSize(key, "ContiguousPileDiameter", Diameter(), "ContiguousPileSpacing", Spacing());
}
void ContiguousPileWall::SaveFactoryDefaults(const TRegKey &key) const {
  Wall::SaveFactoryDefaults(key);
  SaveSize(key, "ContiguousPileDiameter", def_diameter, "ContiguousPileSpacing", def_spacing);
}

TStreamer *ContiguousPileWall::Build(TStreamableBase *obj) {
  return BuildStreamer<ContiguousPileWall, BoredPileWall::Streamer>(obj);
}

KingPostWall::KingPostWall(const std::string &name, const Length &height, const Length &upstand,
                           const Length &diameter, const Length &spacing, Material *material)
    : BoredPileWall(name, height, upstand, diameter, spacing, material) {
  CheckSpacing("KingPostWall");
}

std::string KingPostWall::Type() const { return WallString(WallStrings::KingPostWallName); }
// Area and inertia follow from diameter and spacing alone; post_section and post_steel do not
// enter them.
Length KingPostWall::Area() const { return CircleArea(Diameter(), Spacing()); }
Quantity<0, 3, 0> KingPostWall::Inertia() const { return CircleInertia(Diameter(), Spacing()); }

void KingPostWall::LoadDefaults(const TRegKey &key) {
  LoadSize(key, "KingPostDiameter", def_diameter, "KingPostSpacing", def_spacing);
}
void KingPostWall::SaveDefaults(const TRegKey &key) const {
  Wall::SaveDefaults(key);
  SaveSize(key, "KingPostDiameter", Diameter(), "KingPostSpacing", Spacing());
}
void KingPostWall::SaveFactoryDefaults(const TRegKey &key) const {
  Wall::SaveFactoryDefaults(key);
  SaveSize(key, "KingPostDiameter", def_diameter, "KingPostSpacing", def_spacing);
}

// Unlike the other two kinds, this one has fields of its own and therefore its own streamer.
TStreamer *KingPostWall::Build(TStreamableBase *obj) { return BuildStreamer<KingPostWall>(obj); }

// The bored pile part goes first, as a nested base record, followed by the section and the steel.
// Read takes them in this order.
void KingPostWall::Streamer::Write(opstream &os) const {
  WriteBaseObject<BoredPileWall>(king_, os);
  os << king_->post_section;
  Steel::writeRef(os, king_->post_steel);
}

void *KingPostWall::Streamer::Read(ipstream &is, uint32) const {
  if (!king_) is.Fail("record of another class read as a king post wall");
  // Restores diameter and spacing and applies their range checks, so only the two post fields
  // remain to be read here.
  ReadBaseObject<BoredPileWall>(king_, is);
  is >> king_->post_section;
  Steel::readRef(is, king_->post_steel);
  return king_;
}
