// Anchors.
#include "anchor.h"

#include <cmath>
#include <ostream>

#include "anchordll.h"
#include "drawunits.h"
#include "exceptions.h"
#include "gdi.h"
#include "qvndib.h"
#include "registry.h"
#include "regvalue.h"

// Shared by all anchors and replaced only by InitializeGraphics or direct assignment. In
// hundredths of a metre, 500 is 5 m: the tendon and the fixed length each run that far
// horizontally, so the symbol reaches 10 m behind the wall.
std::int32_t Anchor::symbolLength = 500;
std::int32_t Anchor::symbolSize = 20;
Angle Anchor::def_inclination(5.0);
// IsValidInclination does not consult this bound: an anchor at 60 degrees is a valid object.
Angle Anchor::max_inclination(45.0);

namespace {

// Ties the name in a record to Build, so renaming it makes stored anchors unreadable.
const TStreamableClass simpleAnchorRegistration("SimpleAnchor", &SimpleAnchor::Build);

TBitmap *NewBitmap(unsigned id) {
  return new TBitmap(TBitmap::FromResource(*AnchorDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}

}  // namespace

// ---- anchor ----------------------------------------------------------------

Anchor::Anchor(const std::string &name, const Length &depth, const Angle &inclination, const Length &spacing,
               const Flexibility &compressibility, const Force &preStress, bool temporary)
    : Support(name, depth, spacing, compressibility, preStress, temporary), inclination_(inclination) {
  // The Support constructor cannot reach Anchor's overrides, so the anchor's own rules are applied
  // here, once inclination_ is set.
  if (!Anchor::IsValid()) throw InvalidObject("C'tor", "Anchor");
}

// The default angle is a valid placeholder until Streamer::Read overwrites it.
Anchor::Anchor(StreamableInit i) : Support(i), inclination_(def_inclination) {}

Anchor::Anchor(const Anchor &other) : Support(other) { Init(other); }

Anchor &Anchor::operator=(const Anchor &other) {
  if (this != &other) {
    Support::operator=(other);
    Init(other);
  }
  return *this;
}

Anchor::~Anchor() = default;

void Anchor::Inclination(const Angle &inclination) {
  // Checked before storing, so a refused angle leaves the old one in place.
  if (!IsValidInclination(inclination)) throw InvalidInput("Anchor::Inclination", inclination.Degrees());
  inclination_ = inclination;
}

bool Anchor::IsValidInclination(const Angle &inclination) const {
  const double degrees = inclination.Degrees();
  // Zero is a horizontal anchor. 90 is excluded because IsAt and the drawing multiply by the
  // tangent, which grows without bound there.
  return degrees >= 0 && degrees < 90;  // false for a NaN
}

void Anchor::SetProperties(const Length &depth, const Angle &inclination, const Length &spacing, bool temporary) {
  // Stored before the inclination is checked: when that is refused, the new depth, spacing and
  // temporary flag stay while the angle keeps its old value.
  Support::SetProperties(depth, spacing, temporary);
  if (!IsValidInclination(inclination))
    throw InvalidInput(AnchorString(AnchorStrings::InclinationInput), "Anchor::SetProperties", inclination.Degrees());
  inclination_ = inclination;
}

std::string Anchor::DefaultName() const { return AnchorString(AnchorStrings::FamilyName); }

bool Anchor::IsValid() const { return Support::IsValid() && IsValidInclination(inclination_); }

void Anchor::PrintDetails(std::ostream &os, const OutputParams &) const { PrintTemporary(os, *AnchorDLL::Instance()); }

ResourceCursor Anchor::GetDropCursor() const { return {AnchorDLL::Instance(), 1}; }

ResourceCursor Anchor::GetCopyCursor() const { return {AnchorDLL::Instance(), 3}; }

void Anchor::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Support::PrintProperties(os, params);
  PrintSupportLines(os, params, *AnchorDLL::Instance(), &inclination_);
}

void Anchor::LoadDefaults(const TRegKey &key) {
  Support::LoadDefaults(key);
  // A missing value falls back to the class default. Going through the setter makes a stored -1
  // throw, by which time the Support values are already loaded.
  Inclination(Angle(RegValue<double>(key, "Inclination", def_inclination.Degrees()).Get()));
}

void Anchor::SaveDefaults(const TRegKey &key) const {
  Support::SaveDefaults(key);
  RegValue<double>(key, "Inclination", def_inclination.Degrees()).Set(inclination_.Degrees());
}

void Anchor::SaveFactoryDefaults(const TRegKey &key) const {
  Support::SaveFactoryDefaults(key);
  // Writes the fixed 5 degrees, not this object's angle: an anchor at 25 saved this way loads back
  // at 5.
  RegValue<double>(key, "Inclination", 5.0).Set(5.0);
}

// Zero, a head at the datum, is allowed; a NaN fails the comparison.
bool Anchor::IsValidDepth(const Length &depth) const { return Support::IsValidDepth(depth) && depth.Value() >= 0; }

TBitmap *Anchor::CreateBitmapStrip(int) { return NewBitmap(300); }

void Anchor::InitializeGraphics(const std::string &base) {
  // NoCreate keeps this a pure read: without the key nothing is written and both sizes stay as
  // they are.
  TRegKey key(TRegRoot::LocalMachine, base + "\\Anchor\\Symbol", KEY_READ, TRegKey::NoCreate);
  if (!key.IsOpen()) return;
  DrawingUnits::ReadSymbolSize(key, "Length", symbolLength);
  DrawingUnits::ReadSymbolSize(key, "Size", symbolSize);
}

ipstream &Anchor::readPtr(ipstream &is, Anchor *&obj) {
  obj = ReadTypedPointer<Anchor>(is, "Anchor");
  return is;
}

void *Anchor::Streamer::Read(ipstream &is, uint32) const {
  ReadBaseObject<Support>(anchor_, is);
  ::readRef(is, anchor_->inclination_);
  // Values from a stream bypass the constructor and the setters, so the ranges are tested again
  // here.
  if (!anchor_->IsValidInclination(anchor_->inclination_) || !anchor_->Anchor::IsValidDepth(anchor_->Depth()))
    is.Fail("anchor: an inclination or a depth out of range");
  return anchor_;
}

// The order must match Read: the Support part first, the inclination last.
void Anchor::Streamer::Write(opstream &os) const {
  WriteBaseObject<Support>(anchor_, os);
  ::writeRef(os, anchor_->inclination_);
}

// ---- simple anchor -----------------------------------------------------------

SimpleAnchor::SimpleAnchor(const std::string &name, const Length &depth, const Angle &inclination,
                           const Length &spacing, const Flexibility &compressibility, const Force &preStress,
                           bool temporary)
    : Anchor(name, depth, inclination, spacing, compressibility, preStress, temporary) {}

SimpleAnchor::SimpleAnchor(StreamableInit i) : Anchor(i) {}

SimpleAnchor::SimpleAnchor(const SimpleAnchor &other) : Anchor(other) {}

SimpleAnchor &SimpleAnchor::operator=(const SimpleAnchor &other) {
  Anchor::operator=(other);
  return *this;
}

SimpleAnchor::~SimpleAnchor() = default;

// Throws std::bad_cast, before anything is copied, when other is not a SimpleAnchor.
void SimpleAnchor::Copy(const EngineeringObject &other) { *this = dynamic_cast<const SimpleAnchor &>(other); }

std::string SimpleAnchor::Type() const { return AnchorString(AnchorStrings::FamilyName); }

TBitmap *SimpleAnchor::CreateBitmap(bool large) const {
  if (!large) return NewBitmap(302);
  return NewBitmap(ScreenCaps().Supports256Colours() ? 313 : 312);
}

bool SimpleAnchor::IsAt(const Length &x, const Length &y) const {
  // Written as a negation so that a NaN is refused along with zero and positive x.
  if (!(x.Value() < 0)) return false;  // anchors lie behind the wall
  // x is negative, so the axis deepens away from the wall: at 30 degrees, depth 3 and x = -20 it
  // lies at 3 + 20 * 0.57735 = 14.547 m.
  const double axis = Depth().Value() - x.Value() * Inclination().tan();
  // y points upwards, hence -y for a depth. The distance is measured vertically, and the axis has
  // no far end here, unlike the drawn symbol.
  return std::fabs(-y.Value() - axis) < HitTolerance(symbolSize).Value();
}

TStreamer *SimpleAnchor::Build(TStreamableBase *obj) {
  // Wraps the object given, or a blank one for Read to fill.
  return new Streamer(obj ? obj : new SimpleAnchor(streamableInit));
}

ipstream &SimpleAnchor::readPtr(ipstream &is, SimpleAnchor *&obj) {
  obj = ReadTypedPointer<SimpleAnchor>(is, "SimpleAnchor");
  return is;
}

void *SimpleAnchor::Streamer::Read(ipstream &is, uint32) const {
  // SimpleAnchor adds no data of its own to the record.
  ReadBaseObject<Anchor>(anchor_, is);
  return anchor_;
}

void SimpleAnchor::Streamer::Write(opstream &os) const { WriteBaseObject<Anchor>(anchor_, os); }
