/*
 * Implements the four kinds of ground surface: level, rising, falling and stepped. Coordinates are
 * in metres with the wall at x = 0, and the surface being modelled runs towards negative x.
 * Constructors and setters refuse values out of range, and defaults from the registry pass through
 * the same setters; the stream readers fill the fields directly and so repeat the checks
 * themselves. The base class holds what the kinds share, such as the type hash, the cursors and
 * the symbol size, while each kind supplies its own height formula for hit tests and picks its
 * texts and pictures by an offset.
 */
#include "ground.h"

#include <cmath>
#include <ostream>

#include "exceptions.h"
#include "gdi.h"
#include "grounddll.h"
#include "qvndib.h"
#include "qvndll.h"
#include "regvalue.h"
#include "sitestream.h"
#include "sitetext.h"

using Length = Ground::Length;

// In drawing units of 1 cm, so 20 stands for 0.2 m. Drawing uses it as the pen width and hit
// testing derives its tolerances from it, so a change affects both for every ground object at
// once.
int Ground::symbol_size = 20;

namespace {

// These constants register the streamer builders during static initialisation, without a call from
// elsewhere in this file.
const TStreamableClass horizontalReg("HorizontalGround", &HorizontalGround::Build);
const TStreamableClass risingReg("RisingGround", &RisingGround::Build);
const TStreamableClass fallingReg("FallingGround", &FallingGround::Build);
const TStreamableClass steppedReg("SteppedGround", &SteppedGround::Build);

std::string CoreString(unsigned id) { return QVNDLL::Instance()->LoadString(id); }

// The argument is a TypeIndex(), so the string table must keep the kinds in that order: index 2,
// falling, reads string 604.
std::string KindName(int n) { return GroundString(GroundStrings::FirstTypeName + n); }

// FNV-1a, as the core hashes a class name: here the family's, so that the
// kinds share one value.
std::uint32_t FamilyHash(const std::string &name) {
  // The product wraps modulo 2^32, which unsigned arithmetic guarantees and the hash relies on.
  // Reading the name as unsigned char keeps bytes above 127 from being sign-extended into the
  // upper bits.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Ends without a separator or line break, so that callers can join values with commas or put each
// on its own line.
void PrintLength(std::ostream &os, unsigned label, const Length &l, const OutputParams &params) {
  os << CoreString(label) << " = ";
  PrintInOutputUnits(os, l, params.si);
}

void PrintSlope(std::ostream &os, const Angle &a) { os << CoreString(104) << " = " << a.Degrees() << "°"; }

}  // namespace

// ------------------------------------------------------------------ Ground

Ground::Ground(const std::string &name) : EngineeringObject(name) {}

Ground::Ground(StreamableInit i) : EngineeringObject(i) {}

Ground::Ground(const Ground &other) : EngineeringObject(other) {}

Ground &Ground::operator=(const Ground &other) {
  if (this != &other) EngineeringObject::operator=(other);
  return *this;
}

Ground::~Ground() = default;

std::string Ground::DefaultName() const { return GroundString(GroundStrings::FamilyName); }

// The name is a literal, not the kind's own, so equal hashes do not mean equal kinds; TypeIndex()
// or Type() tells them apart.
std::uint32_t Ground::TypeHash() const { return FamilyHash("Ground"); }

// Level 0 is the surface at the wall. The node is appended and the list is not cleared, so kinds
// with further levels can call this first and add theirs.
void Ground::AddCalculationNodes(std::list<Length> &depths) const { depths.push_back(Length(0.0)); }

ResourceCursor Ground::GetDropCursor() const { return {GroundDLL::Instance(), 1}; }

ResourceCursor Ground::GetCopyCursor() const { return {GroundDLL::Instance(), 3}; }

TBitmap *Ground::CreateBitmapStrip() { return GroundBitmap(GroundBitmaps::IconStrip); }

// Small pictures exist in one version, large ones in two, chosen by the screen's colours at the
// time of the call. For falling ground that means 313 when small, and 307 or 302 when large. The
// caller owns the new bitmap.
TBitmap *Ground::KindBitmap(unsigned small, unsigned large16, unsigned large256, bool large) {
  if (!large) return GroundBitmap(small);
  return GroundBitmap(ScreenCaps().Supports256Colours() ? large256 : large16);
}

void Ground::InitializeGraphics(const std::string &base) {
  TRegKey key(TRegRoot::LocalMachine, base + "\\Ground\\Symbol", KEY_READ, TRegKey::CreateOK);
  // A size below one drawing unit would leave nothing to click on.
  const int size = RegValue<int>(key, "Size", symbol_size).Get();
  // The current size is also the fallback for a missing entry, so without a usable entry the size
  // stays as it was.
  if (size >= 1) symbol_size = size;
}

// Overwrites the pointer without deleting what it pointed to before; a caller that owns an earlier
// object must deal with it first.
ipstream &Ground::readPtr(ipstream &is, Ground *&obj) {
  obj = ReadPointerOrNull<Ground>(is);
  return is;
}

// Reads into the object the caller already has, whereas readPtr hands back a pointer taken from
// the stream.
ipstream &Ground::readRef(ipstream &is, Ground &obj) {
  TStreamableBase *p = &obj;
  is.readObject(p);
  return is;
}

opstream &Ground::writePtr(opstream &os, const Ground *obj) {
  os.writeObjectPointer(obj);
  return os;
}

opstream &Ground::writeRef(opstream &os, const Ground &obj) {
  os.writeObject(&obj);
  return os;
}

// The base class stores nothing of its own, so the engineering object's part is all there is; Read
// must mirror it.
void Ground::Streamer::Write(opstream &os) const { WriteBaseObject<EngineeringObject>(object_, os); }

void *Ground::Streamer::Read(ipstream &is, uint32) const {
  ReadBaseObject<EngineeringObject>(object_, is);
  return object_;
}

// ------------------------------------------------------- horizontal ground

void HorizontalGround::Copy(const EngineeringObject &other) { *this = dynamic_cast<const HorizontalGround &>(other); }

std::string HorizontalGround::Type() const { return KindName(TypeIndex()); }

TBitmap *HorizontalGround::CreateBitmap(bool large) const {
  return KindBitmap(GroundBitmaps::FirstSmall, GroundBitmaps::FirstLarge16, GroundBitmaps::FirstLarge256, large);
}

// The surface is level everywhere, so x plays no part and points on both sides of the wall can
// hit. The tolerance is the whole symbol size, 0.2 m at size 20, twice that of the other kinds,
// and a point exactly at the limit misses.
bool HorizontalGround::IsAt(const Length &, const Length &y) const {
  return std::fabs(y.Value()) < symbol_size / 100.0;
}

// An exact test: 0.01 degrees is refused, while negative zero passes.
bool HorizontalGround::IsValidSlope(const Angle &slope) const { return std::fabs(slope.Degrees()) == 0; }

// The level kind has no fields to store, so the base class's streamer serves it.
TStreamer *HorizontalGround::Build(TStreamableBase *obj) {
  return BuildStreamer<HorizontalGround, Ground::Streamer>(obj);
}

// --------------------------------------------------------- sloping ground

const Angle SlopingGround::def_slope(5);
const Angle SlopingGround::max_slope(60);

// The check runs once the slope is in place, and a throw here means no object comes into being.
// The qualified call names this class's own test, the one that applies while the object is still
// under construction.
SlopingGround::SlopingGround(const std::string &name, const Angle &slope) : Ground(name), slope_(slope) {
  if (!SlopingGround::IsValid()) throw InvalidObject("C'tor", "SlopingGround");
}

SlopingGround &SlopingGround::operator=(const SlopingGround &other) {
  if (this != &other) {
    Ground::operator=(other);
    slope_ = other.slope_;
  }
  return *this;
}

// Zero is excluded and 60 degrees included. The slope is a magnitude for both directions, so a
// falling surface also holds a positive value; the sign appears only in Beta().
bool SlopingGround::IsValidSlope(const Angle &slope) const { return slope > 0.0 && slope <= max_slope; }

bool SlopingGround::IsValid() const { return Ground::IsValid() && IsValidSlope(slope_); }

// Tested before the assignment, so a refused value leaves the old slope standing. The exception
// reports degrees.
void SlopingGround::SetSlope(const Angle &slope) {
  if (!IsValidSlope(slope)) throw InvalidInput("SlopingGround::SetSlope", slope.Degrees());
  slope_ = slope;
}

// The surface height is -x tan(Beta). With Beta at 10 degrees and x = -10 the surface lies at
// 1.763 m, and with Beta at -10 degrees at -1.763 m, so one formula serves both directions. The
// tolerance is measured vertically, not at right angles to the slope.
bool SlopingGround::IsAt(const Length &x, const Length &y) const {
  return std::fabs(y.Value() + x.Value() * Beta().tan()) < HalfTolerance();
}

void SlopingGround::PrintDetails(std::ostream &os, const OutputParams &) const { PrintSlope(os, slope_); }

void SlopingGround::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Ground::PrintProperties(os, params);
  PrintDetails(os, params);
  os << '\n';
}

// Going through the setter means that a stored value out of range, say 75, throws InvalidInput and
// keeps the present slope. The base class's defaults have been loaded by then.
void SlopingGround::LoadDefaults(const TRegKey &key) {
  Ground::LoadDefaults(key);
  SetSlope(Angle(RegValue<double>(key, "Slope", def_slope.Degrees()).Get()));
}

// Rising and falling ground use the same entry, so saving a rising surface of 12 degrees also
// changes the default of falling ones.
void SlopingGround::SaveDefaults(const TRegKey &key) const {
  Ground::SaveDefaults(key);
  RegValue<double>(key, "Slope", def_slope.Degrees()).Set(slope_.Degrees());
}

// Ignores this object's slope and writes the class default of 5 degrees.
void SlopingGround::SaveFactoryDefaults(const TRegKey &key) const {
  Ground::SaveFactoryDefaults(key);
  RegValue<double>(key, "Slope", def_slope.Degrees()).Set(def_slope.Degrees());
}

void SlopingGround::Streamer::Write(opstream &os) const {
  WriteBaseObject<Ground>(sloping_, os);
  ::writeRef(os, sloping_->slope_);
}

// The slope is read straight into the field, past SetSlope, which is why the checks follow here.
// The order, base part and then slope, must match Write.
void *SlopingGround::Streamer::Read(ipstream &is, uint32) const {
  ReadBaseObject<Ground>(sloping_, is);
  ::readRef(is, sloping_->slope_);
  // Comes before the range test so that a value that is not finite is reported as such.
  RequireFinite(is, sloping_->slope_.Radians(), "SlopingGround", "slope");
  // The setter's range: a slope of zero is the level ground's, and one
  // steeper than 60 degrees is refused where it is entered.
  if (!sloping_->IsValidSlope(sloping_->slope_))
    is.Fail("SlopingGround: slope " + std::to_string(sloping_->slope_.Degrees()) + " degrees is outside 0 to 60 degrees");
  return sloping_;
}

// The cast is to a reference, so an object of another kind, even a falling surface, throws
// std::bad_cast before anything is assigned.
void RisingGround::Copy(const EngineeringObject &other) { *this = dynamic_cast<const RisingGround &>(other); }

std::string RisingGround::Type() const { return KindName(TypeIndex()); }

TBitmap *RisingGround::CreateBitmap(bool large) const {
  return KindBitmap(GroundBitmaps::FirstSmall + 1, GroundBitmaps::FirstLarge16 + 1, GroundBitmaps::FirstLarge256 + 1,
                    large);
}

// Rising and falling share one streamer, as their stored data is the same; the direction lies in
// the class and not in the slope.
TStreamer *RisingGround::Build(TStreamableBase *obj) {
  return BuildStreamer<RisingGround, SlopingGround::Streamer>(obj);
}

void FallingGround::Copy(const EngineeringObject &other) { *this = dynamic_cast<const FallingGround &>(other); }

std::string FallingGround::Type() const { return KindName(TypeIndex()); }

TBitmap *FallingGround::CreateBitmap(bool large) const {
  return KindBitmap(GroundBitmaps::FirstSmall + 2, GroundBitmaps::FirstLarge16 + 2, GroundBitmaps::FirstLarge256 + 2,
                    large);
}

TStreamer *FallingGround::Build(TStreamableBase *obj) {
  return BuildStreamer<FallingGround, SlopingGround::Streamer>(obj);
}

// --------------------------------------------------------- stepped ground

const Length SteppedGround::def_height(1.0);
const Length SteppedGround::def_width(1.0);
const Length SteppedGround::def_flat(0.0);
// Limits the height to width times tan 60°, about 1.732 times the width.
const Angle SteppedGround::max_slope(60);

SteppedGround::SteppedGround(const std::string &name)
    : Ground(name), height_(def_height), width_(def_width), flat_(def_flat) {
  if (!SteppedGround::IsValid()) throw InvalidObject("C'tor", "SteppedGround");
}

SteppedGround::SteppedGround(const std::string &name, const Length &height, const Length &width, const Length &flat)
    : Ground(name), height_(height), width_(width), flat_(flat) {
  if (!SteppedGround::IsValid()) throw InvalidObject("C'tor", "SteppedGround");
}

SteppedGround::SteppedGround(const SteppedGround &other)
    : Ground(other), height_(other.height_), width_(other.width_), flat_(other.flat_) {}

SteppedGround &SteppedGround::operator=(const SteppedGround &other) {
  if (this != &other) {
    Ground::operator=(other);
    height_ = other.height_;
    width_ = other.width_;
    flat_ = other.flat_;
  }
  return *this;
}

void SteppedGround::Copy(const EngineeringObject &other) { *this = dynamic_cast<const SteppedGround &>(other); }

std::string SteppedGround::Type() const { return KindName(TypeIndex()); }

TBitmap *SteppedGround::CreateBitmap(bool large) const {
  return KindBitmap(GroundBitmaps::FirstSmall + 3, GroundBitmaps::FirstLarge16 + 3, GroundBitmaps::FirstLarge256 + 3,
                    large);
}

// Multiplies instead of dividing, so a zero width needs no special case. A width of 2 m allows
// heights up to about 3.464 m.
bool SteppedGround::IsValidHeight(const Length &h, const Length &width) const {
  return h > Length(0.0) && h.Value() <= width.Value() * max_slope.tan();
}

bool SteppedGround::IsValidWidth(const Length &w) const { return w > Length(0.0); }

// Zero is allowed: the step then starts rising right at the wall.
bool SteppedGround::IsValidFlat(const Length &f) const { return f >= Length(0.0); }

bool SteppedGround::IsValidSlope(const Angle &a) const { return a > 0.0 && a <= max_slope; }

// A zero width already fails the height test, since no positive height is at most zero.
bool SteppedGround::IsValid() const {
  // In this order, so that the slope is never taken of a zero width.
  return Ground::IsValid() && IsValidHeight(height_) && IsValidWidth(width_) && IsValidFlat(flat_) &&
         IsValidSlope(Slope());
}

// Derived on each call, never stored, so it follows the height and width: 1 m over 2 m gives
// 26.565 degrees. The width must not be zero. This is the steepness of the step alone; Beta()
// stays 0 for this kind.
Angle SteppedGround::Slope() const { return Angle::FromRadians(std::atan(height_.Value() / width_.Value())); }

// Tested against the present width. Going from 1 m by 1 m to 3 m high and 2 m wide therefore needs
// the width first, or Step().
void SteppedGround::Height(const Length &h) {
  if (!IsValidHeight(h)) throw InvalidInput("SteppedGround::Height", h.Value());
  height_ = h;
}

void SteppedGround::Width(const Length &w) {
  if (!IsValidWidth(w)) throw InvalidInput("SteppedGround::Width", w.Value());
  width_ = w;
}

void SteppedGround::Flat(const Length &f) {
  if (!IsValidFlat(f)) throw InvalidInput("SteppedGround::Flat", f.Value());
  flat_ = f;
}

void SteppedGround::Step(const Length &width, const Length &height, const Length &flat) {
  // Every check first, in the order of the setters, so that a refused
  // step changes nothing; the height is tested against the new width.
  if (!IsValidFlat(flat)) throw InvalidInput("SteppedGround::Flat", flat.Value());
  if (!IsValidWidth(width)) throw InvalidInput("SteppedGround::Width", width.Value());
  // From a width of 1 m, a step 2 m wide and 3 m high passes here, although the old width would
  // allow only 1.732 m.
  if (!IsValidHeight(height, width)) throw InvalidInput("SteppedGround::Height", height.Value());
  flat_ = flat;
  width_ = width;
  height_ = height;
}

// d is the distance from the wall. The zones are tested from the far end inwards, so each test may
// assume the earlier ones failed. With flat 0.5, width 1 and height 1, a point at d = 1 is on the
// incline, where the surface is (1 - 0.5) * 1 = 0.5 m high.
bool SteppedGround::IsAt(const Length &x, const Length &y) const {
  const double t = HalfTolerance(), d = -x.Value(), Y = y.Value();
  const double F = flat_.Value(), W = width_.Value();
  if (d > F + W) return std::fabs(Y - height_.Value()) < t;
  if (d > F) return std::fabs(Y - (d - F) * Slope().tan()) < t;
  // Level stretch next to the wall, including the wall itself at d = 0; points on the other side
  // never hit.
  if (d >= 0) return std::fabs(Y) < t;
  return false;
}

// Depths count downwards, so the top of a step 1 m high is the node -1, after the base class's 0.
void SteppedGround::AddCalculationNodes(std::list<Length> &depths) const {
  Ground::AddCalculationNodes(depths);
  depths.push_back(-height_);
}

void SteppedGround::PrintDetails(std::ostream &os, const OutputParams &params) const {
  PrintLength(os, 105, height_, params);
  os << ", ";
  PrintLength(os, 106, width_, params);
  os << ", ";
  PrintLength(os, 107, flat_, params);
  os << ", ";
  PrintSlope(os, Slope());
}

void SteppedGround::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Ground::PrintProperties(os, params);
  PrintLength(os, 105, height_, params);
  os << '\n';
  PrintLength(os, 106, width_, params);
  os << '\n';
  PrintLength(os, 107, flat_, params);
  os << '\n';
  PrintSlope(os, Slope());
  os << '\n';
}

// All three values are read before any is set, and Step() tests them as a set. A combination it
// refuses throws and leaves the dimensions unchanged.
void SteppedGround::LoadDefaults(const TRegKey &key) {
  Ground::LoadDefaults(key);
  const Length flat = RegQuantity<Length>(key, "Flat", def_flat).Get();
  const Length height = RegQuantity<Length>(key, "Height", def_height).Get();
  const Length width = RegQuantity<Length>(key, "Width", def_width).Get();
  Step(width, height, flat);
}

void SteppedGround::SaveDefaults(const TRegKey &key) const {
  Ground::SaveDefaults(key);
  RegQuantity<Length>(key, "Height", def_height).Set(height_);
  RegQuantity<Length>(key, "Width", def_width).Set(width_);
  RegQuantity<Length>(key, "Flat", def_flat).Set(flat_);
}

void SteppedGround::SaveFactoryDefaults(const TRegKey &key) const {
  Ground::SaveFactoryDefaults(key);
  RegQuantity<Length>(key, "Height", def_height).Set(def_height);
  RegQuantity<Length>(key, "Width", def_width).Set(def_width);
  RegQuantity<Length>(key, "Flat", def_flat).Set(def_flat);
}

// The order height, width, flat is the stream's format and must match Read; note that Step() takes
// the width first.
void SteppedGround::Streamer::Write(opstream &os) const {
  WriteBaseObject<Ground>(stepped_, os);
  Length::writeRef(os, stepped_->height_);
  Length::writeRef(os, stepped_->width_);
  Length::writeRef(os, stepped_->flat_);
}

void *SteppedGround::Streamer::Read(ipstream &is, uint32 version) const {
  ReadBaseObject<Ground>(stepped_, is);
  // Streams before version 2 hold plain numbers, taken as metres, in the same order.
  if (version >= 2) {
    Length::readRef(is, stepped_->height_);
    Length::readRef(is, stepped_->width_);
    Length::readRef(is, stepped_->flat_);
  } else {
    stepped_->height_ = Length(is.readDouble());
    stepped_->width_ = Length(is.readDouble());
    stepped_->flat_ = Length(is.readDouble());
  }
  // These tests are needed besides the range checks: an infinite flat is not negative, and an
  // infinite width is positive, so both would pass those.
  RequireFinite(is, stepped_->height_.Value(), "SteppedGround", "height");
  RequireFinite(is, stepped_->width_.Value(), "SteppedGround", "width");
  RequireFinite(is, stepped_->flat_.Value(), "SteppedGround", "flat");
  // The step's slope divides by the width; then the setters' checks.
  if (!(stepped_->width_ > Length(0.0))) is.Fail("SteppedGround: width is not positive");
  // Uses the width just read into the object, so the width must be in place before this line.
  if (!stepped_->IsValidHeight(stepped_->height_))
    is.Fail("SteppedGround: height " + std::to_string(stepped_->height_.Value()) +
            " m is not positive or makes the step steeper than 60 degrees");
  if (!stepped_->IsValidFlat(stepped_->flat_)) is.Fail("SteppedGround: flat is negative");
  return stepped_;
}

TStreamer *SteppedGround::Build(TStreamableBase *obj) { return BuildStreamer<SteppedGround>(obj); }
