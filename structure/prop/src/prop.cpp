// Horizontal and raking props.
#include "prop.h"

#include <cmath>
#include <ostream>

#include "drawunits.h"
#include "exceptions.h"
#include "gdi.h"
#include "propdll.h"
#include "qvndib.h"
#include "registry.h"
#include "regvalue.h"

// Sizes are in drawing units of a hundredth of a metre, so a symbol is 5 m long and its band 0.2 m
// thick until InitializeGraphics reads other values.
std::int32_t Prop::symbolLength = 500;
std::int32_t Prop::symbolSize = 20;
Angle RakingProp::def_inclination(45.0);
// The limit applies to the magnitude and is itself allowed, so both 70 and -70 pass
// IsValidInclination.
Angle RakingProp::max_inclination(70.0);

namespace {

// The names repeat the strings that the readPtr functions of the two kinds pass to
// ReadTypedPointer, so a change must be made in both places.
const TStreamableClass horizontalPropRegistration("HorizontalProp", &HorizontalProp::Build);
const TStreamableClass rakingPropRegistration("RakingProp", &RakingProp::Build);

// The caller owns the result. The id becomes the file name, so 300 loads "bitmaps/300.png" from
// proplib's module.
TBitmap *NewBitmap(unsigned id) {
  return new TBitmap(TBitmap::FromResource(*PropDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}

// The colour depth of the screen matters for the large picture alone: a horizontal prop gets 314
// with 256 colours, otherwise 312, and always 302 when small.
TBitmap *KindBitmap(bool large, unsigned colours256, unsigned colours16, unsigned small) {
  if (!large) return NewBitmap(small);
  return NewBitmap(ScreenCaps().Supports256Colours() ? colours256 : colours16);
}

}  // namespace

// ---- prop ------------------------------------------------------------------

Prop::Prop(const std::string &name, const Length &depth, const Length &spacing, const Flexibility &compressibility,
           const Force &preStress, bool temporary)
    : Support(name, depth, spacing, compressibility, preStress, temporary) {}

Prop::Prop(StreamableInit i) : Support(i) {}

Prop::Prop(const Prop &other) : Support(other) {}

Prop &Prop::operator=(const Prop &other) {
  Support::operator=(other);
  return *this;
}

Prop::~Prop() = default;

std::string Prop::DefaultName() const { return PropString(PropStrings::FamilyName); }

// Writes just the word for temporary or permanent, with no line end.
void Prop::PrintDetails(std::ostream &os, const OutputParams &) const { PrintTemporary(os, *PropDLL::Instance()); }

ResourceCursor Prop::GetDropCursor() const { return {PropDLL::Instance(), 1}; }

ResourceCursor Prop::GetCopyCursor() const { return {PropDLL::Instance(), 3}; }

void Prop::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Support::PrintProperties(os, params);
  PrintSupportLines(os, params, *PropDLL::Instance(), nullptr);
}

// The argument has no influence; both kinds share one strip.
TBitmap *Prop::CreateBitmapStrip(int) { return NewBitmap(300); }

void Prop::InitializeGraphics(const std::string &base) {
  // The key is opened for reading and not created, so without stored settings the current sizes
  // stay in force.
  TRegKey key(TRegRoot::LocalMachine, base + "\\Prop\\Symbol", KEY_READ, TRegKey::NoCreate);
  if (!key.IsOpen()) return;
  // A stored 0 leaves the variable as it was.
  DrawingUnits::ReadSymbolSize(key, "Length", symbolLength);
  DrawingUnits::ReadSymbolSize(key, "Size", symbolSize);
}

// Depth counts downwards and y upwards, hence the negated y. At 3 m depth and 30 degrees the axis
// at x = 2 is 3 + 2 * 0.57735 = 4.1547, so y = -4.1547 hits. The symbol's length sets no limit on
// x.
bool Prop::IsOnAxis(const Length &x, const Length &y) const {
  if (!(x.Value() > 0)) return false;  // props lie on the excavated side
  const double axis = Depth().Value() + x.Value() * Inclination().tan();
  // The distance is measured vertically, and one equal to the tolerance is a miss.
  return std::fabs(-y.Value() - axis) < HitTolerance(symbolSize).Value();
}

ipstream &Prop::readPtr(ipstream &is, Prop *&obj) {
  obj = ReadTypedPointer<Prop>(is, "Prop");
  return is;
}

// Fills the object the streamer was built around, in the order Write stored it.
void *Prop::Streamer::Read(ipstream &is, uint32) const {
  ReadBaseObject<Support>(prop_, is);
  return prop_;
}

void Prop::Streamer::Write(opstream &os) const { WriteBaseObject<Support>(prop_, os); }

// ---- horizontal prop ---------------------------------------------------------

HorizontalProp::HorizontalProp(const std::string &name, const Length &depth, const Length &spacing,
                               const Flexibility &compressibility, const Force &preStress, bool temporary)
    : Prop(name, depth, spacing, compressibility, preStress, temporary) {}

HorizontalProp::HorizontalProp(StreamableInit i) : Prop(i) {}

HorizontalProp::HorizontalProp(const HorizontalProp &other) : Prop(other) {}

HorizontalProp &HorizontalProp::operator=(const HorizontalProp &other) {
  Prop::operator=(other);
  return *this;
}

HorizontalProp::~HorizontalProp() = default;

// The reference cast throws std::bad_cast for another kind before anything is assigned.
void HorizontalProp::Copy(const EngineeringObject &other) { *this = dynamic_cast<const HorizontalProp &>(other); }

std::string HorizontalProp::Type() const { return PropString(PropStrings::HorizontalPropName); }

TBitmap *HorizontalProp::CreateBitmap(bool large) const { return KindBitmap(large, 314, 312, 302); }

bool HorizontalProp::IsAt(const Length &x, const Length &y) const { return IsOnAxis(x, y); }

// Wraps an existing object, or for null a new one whose values are still to come from Read.
TStreamer *HorizontalProp::Build(TStreamableBase *obj) {
  return new Streamer(obj ? obj : new HorizontalProp(streamableInit));
}

ipstream &HorizontalProp::readPtr(ipstream &is, HorizontalProp *&obj) {
  obj = ReadTypedPointer<HorizontalProp>(is, "HorizontalProp");
  return is;
}

void *HorizontalProp::Streamer::Read(ipstream &is, uint32) const {
  ReadBaseObject<Prop>(prop_, is);
  return prop_;
}

void HorizontalProp::Streamer::Write(opstream &os) const { WriteBaseObject<Prop>(prop_, os); }

// ---- raking prop -------------------------------------------------------------

RakingProp::RakingProp(const std::string &name, const Length &depth, const Angle &inclination, const Length &spacing,
                       const Flexibility &compressibility, const Force &preStress, bool temporary)
    : Prop(name, depth, spacing, compressibility, preStress, temporary), inclination_(inclination) {
  // The base part is complete by now, so this one test covers the support's values and the angle
  // together.
  if (!IsValid()) throw InvalidObject("C'tor", "RakingProp");
}

// The default angle is a placeholder until Read replaces it.
RakingProp::RakingProp(StreamableInit i) : Prop(i), inclination_(def_inclination) {}

RakingProp::RakingProp(const RakingProp &other) : Prop(other), inclination_(other.inclination_) {}

RakingProp &RakingProp::operator=(const RakingProp &other) {
  if (this != &other) {
    Prop::operator=(other);
    inclination_ = other.inclination_;
  }
  return *this;
}

RakingProp::~RakingProp() = default;

void RakingProp::Inclination(const Angle &inclination) {
  // Checked before storing, so a refused angle leaves the old one in place.
  if (!IsValidInclination(inclination)) throw InvalidInput("RakingProp::Inclination", inclination.Degrees());
  inclination_ = inclination;
}

bool RakingProp::IsValidInclination(const Angle &inclination) const {
  const double size = std::fabs(inclination.Degrees());
  return size > 0 && size <= max_inclination.Degrees();  // false for a NaN
}

void RakingProp::SetProperties(const Length &depth, const Angle &inclination, const Length &spacing, bool temporary) {
  // The support's values are stored before the angle is checked, so an InvalidInput from the
  // second step leaves them changed and the angle as it was.
  Support::SetProperties(depth, spacing, temporary);
  Inclination(inclination);
}

void RakingProp::Copy(const EngineeringObject &other) { *this = dynamic_cast<const RakingProp &>(other); }

std::string RakingProp::Type() const { return PropString(PropStrings::RakingPropName); }

TBitmap *RakingProp::CreateBitmap(bool large) const { return KindBitmap(large, 315, 313, 303); }

bool RakingProp::IsAt(const Length &x, const Length &y) const { return IsOnAxis(x, y); }

bool RakingProp::IsValid() const { return Support::IsValid() && IsValidInclination(inclination_); }

void RakingProp::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Prop::PrintProperties(os, params);
  PrintInclinationLine(os, *PropDLL::Instance(), inclination_);
}

void RakingProp::LoadDefaults(const TRegKey &key) {
  Support::LoadDefaults(key);
  // Going through the setter means that a stored angle of 0, say, throws InvalidInput, by which
  // time the support's values are already loaded.
  Inclination(Angle(RegValue<double>(key, "Inclination", def_inclination.Degrees()).Get()));
}

void RakingProp::SaveDefaults(const TRegKey &key) const {
  Support::SaveDefaults(key);
  // The constructor takes the fallback value; Set writes this prop's own angle.
  RegValue<double>(key, "Inclination", def_inclination.Degrees()).Set(inclination_.Degrees());
}

void RakingProp::SaveFactoryDefaults(const TRegKey &key) const {
  Support::SaveFactoryDefaults(key);
  // Written as a literal because def_inclination is a variable, and the factory value must not
  // follow it.
  RegValue<double>(key, "Inclination", 45.0).Set(45.0);
}

TStreamer *RakingProp::Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new RakingProp(streamableInit)); }

ipstream &RakingProp::readPtr(ipstream &is, RakingProp *&obj) {
  obj = ReadTypedPointer<RakingProp>(is, "RakingProp");
  return is;
}

void *RakingProp::Streamer::Read(ipstream &is, uint32) const {
  // The base part comes first and the angle last, as in Write; changing one order without the
  // other would misread existing records.
  ReadBaseObject<Prop>(prop_, is);
  ::readRef(is, prop_->inclination_);
  // The angle was read straight into the member, past the setter, so its range is checked here and
  // a bad one, such as 80 degrees, becomes a stream failure.
  if (!prop_->IsValidInclination(prop_->inclination_))
    is.Fail("raking prop: inclination " + Exception::ToText(prop_->inclination_.Degrees()) + " is out of range");
  return prop_;
}

void RakingProp::Streamer::Write(opstream &os) const {
  WriteBaseObject<Prop>(prop_, os);
  ::writeRef(os, prop_->inclination_);
}
