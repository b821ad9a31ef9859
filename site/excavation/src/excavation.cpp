/*
 * Checks, hit-tests, prints, stores and streams an excavation's dimensions for a level, sloping or
 * stepped formation. The base class keeps the depth and the two plan dimensions, with infinity for
 * one that is not set, and the kinds add a slope or a berm's width, height and flat. Setters test
 * a value before they assign it. Streamers fill the fields directly, base part first, and then
 * repeat the range checks. A berm ties its values together, so it changes them in one step and its
 * plan breadth has a stricter limit than that of the other kinds.
 */
#include "excavation.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "excavdll.h"
#include "exceptions.h"
#include "gdi.h"
#include "qvndib.h"
#include "qvndll.h"
#include "regvalue.h"
#include "sitestream.h"
#include "sitetext.h"

using Length = Excavation::Length;

// Also the fallback for a registry key without a depth, and what SaveFactoryDefaults writes.
const Length Excavation::def_depth(2.5);
// Both limits are themselves valid depths: 0.5 m and 50 m are accepted, 0.4 m and 51 m refused.
const Length Excavation::min_depth(0.5);
const Length Excavation::max_depth(50.0);
// Infinity stands for "not set". It passes the setter's test for a positive length, so
// LoadDefaults can send an absent value through PlanLength like any other.
const Length Excavation::def_plan_length(HUGE_VAL);
const Length Excavation::def_plan_breadth(HUGE_VAL);
// Shared by all excavations: the pen width on the drawing and the source of the hit tolerance. One
// drawing unit is 1 cm, so 20 gives 0.2 m.
int Excavation::symbol_size = 20;

namespace {

// A stored plan dimension above this many metres counts as not set.
constexpr double kUnsetPlanDimension = 1e100;

// Static registration ties each class name to its Build function before main runs. The names
// identify the classes in stored records, so renaming one cuts off the records written under it.
const TStreamableClass horizontalReg("HorizontalExcavation", &HorizontalExcavation::Build);
const TStreamableClass risingReg("RisingExcavation", &RisingExcavation::Build);
const TStreamableClass fallingReg("FallingExcavation", &FallingExcavation::Build);
const TStreamableClass bermReg("Berm", &Berm::Build);

// Texts shared with the rest of the program come from the core library, not from excavlib.
std::string CoreString(unsigned id) { return QVNDLL::Instance()->LoadString(id); }

// A plan dimension read from a record: above 1e100 m (infinity included)
// it is not set; NaN and minus infinity are errors.
double PlanDimension(ipstream &is, double v, const char *field) {
  // Turns any huge value into exactly HUGE_VAL, because HasPlanLength and HasPlanBreadth compare
  // for equality. A stored 1e200 would otherwise count as a real dimension.
  if (v > kUnsetPlanDimension) return HUGE_VAL;
  return RequireFinite(is, v, "Excavation", field);
}

// Writes no line end, so that callers can add "OD", a comma or a newline after the unit.
void PrintLength(std::ostream &os, const std::string &label, const Length &l, const OutputParams &params) {
  os << label << " = ";
  PrintInOutputUnits(os, l, params.si);
}

}  // namespace

// ------------------------------------------------------------- Excavation

Excavation::Excavation(const std::string &name, const Length &depth)
    : EngineeringObject(name), depth_(depth), plan_length_(def_plan_length), plan_breadth_(def_plan_breadth) {}

// Nothing is checked here: an object with a depth of 60 m can be built, and IsValid then reports
// it. The sloping kinds add their own check on construction.
Excavation::Excavation(const std::string &name, const Length &depth, const Length &planLength,
                       const Length &planBreadth)
    : EngineeringObject(name), depth_(depth), plan_length_(planLength), plan_breadth_(planBreadth) {}

// For the streaming system: the plan dimensions start as not set, and Streamer::Read supplies the
// stored values afterwards.
Excavation::Excavation(StreamableInit i)
    : EngineeringObject(i), plan_length_(def_plan_length), plan_breadth_(def_plan_breadth) {}

Excavation::Excavation(const Excavation &other) : EngineeringObject(other) { Init(other); }

Excavation &Excavation::operator=(const Excavation &other) {
  if (this != &other) {
    EngineeringObject::operator=(other);
    Init(other);
  }
  return *this;
}

Excavation::~Excavation() = default;

// Shared by the copy constructor and the assignment; a new field of this class must be added here
// to be copied by either.
void Excavation::Init(const Excavation &other) {
  depth_ = other.depth_;
  plan_length_ = other.plan_length_;
  plan_breadth_ = other.plan_breadth_;
}

std::string Excavation::DefaultName() const { return ExcavString(ExcavStrings::FamilyName); }

// Tests only the horizontal extent, from the wall (x = 0) to the plan breadth, both ends included;
// without a breadth there is no far limit. The kinds call this first and then test y against their
// own formation.
bool Excavation::IsAt(const Length &x, const Length &) const {
  if (x < Length(0.0)) return false;
  return !HasPlanBreadth() || x <= plan_breadth_;
}

void Excavation::AddCalculationNodes(std::list<Length> &depths) const { depths.push_back(Depth()); }

// The plan checks are virtual calls, so for a berm this already compares the breadth with the
// width and flat.
bool Excavation::IsValid() const {
  if (!IsValidDepth(depth_)) return false;
  // The plan dimensions are tested only as a pair. With just one of them set, even a negative
  // value leaves the object valid.
  if (HasPlanLength() && HasPlanBreadth())
    return IsValidPlanLength(plan_length_) && IsValidPlanBreadth(plan_breadth_);
  return true;
}

ResourceCursor Excavation::GetDropCursor() const { return {ExcavationDLL::Instance(), 1}; }

ResourceCursor Excavation::GetCopyCursor() const { return {ExcavationDLL::Instance(), 3}; }

void Excavation::PrintProperties(std::ostream &os, const OutputParams &params) const {
  EngineeringObject::PrintProperties(os, params);
  PrintLength(os, CoreString(101), depth_, params);
  os << '\n';
  // The level of the formation is the datum less the depth: with a datum of 100 m and a depth of
  // 2.5 m it prints 97.5.
  PrintLength(os, CoreString(110), params.datum - depth_, params);
  // Follows the unit without a space, which gives "97.5 mOD".
  os << "OD\n";
  if (HasPlanLength()) {
    PrintLength(os, ExcavString(ExcavStrings::PlanLength), plan_length_, params);
    os << '\n';
  }
  if (HasPlanBreadth()) {
    PrintLength(os, ExcavString(ExcavStrings::PlanBreadth), plan_breadth_, params);
    os << '\n';
  }
}

// Values pass through the setters, so a stored depth of 0.2 m throws InvalidInput here. The class
// defaults stand in for values that the key lacks.
void Excavation::LoadDefaults(const TRegKey &key) {
  EngineeringObject::LoadDefaults(key);
  Depth(RegQuantity<Length>(key, "Depth", def_depth).Get());
  PlanLength(RegQuantity<Length>(key, "PlanLength", def_plan_length).Get());
  PlanBreadth(RegQuantity<Length>(key, "PlanBreadth", def_plan_breadth).Get());
}

// A plan dimension that is not set is stored as its infinite default and loads back as not set.
void Excavation::SaveDefaults(const TRegKey &key) const {
  EngineeringObject::SaveDefaults(key);
  RegQuantity<Length>(key, "Depth", def_depth).Set(depth_);
  RegQuantity<Length>(key, "PlanLength", def_plan_length).Set(plan_length_);
  RegQuantity<Length>(key, "PlanBreadth", def_plan_breadth).Set(plan_breadth_);
}

// Writes the class defaults whatever this object holds, which resets the key for the next
// LoadDefaults.
void Excavation::SaveFactoryDefaults(const TRegKey &key) const {
  EngineeringObject::SaveFactoryDefaults(key);
  RegQuantity<Length>(key, "Depth", def_depth).Set(def_depth);
  RegQuantity<Length>(key, "PlanLength", def_plan_length).Set(def_plan_length);
  RegQuantity<Length>(key, "PlanBreadth", def_plan_breadth).Set(def_plan_breadth);
}

// Zero is refused and infinity passes. Berm overrides this with a stricter limit.
bool Excavation::IsValidPlanBreadth(const Length &b) const { return b > Length(0.0); }

bool Excavation::IsValidDepth(const Length &d) const { return d >= min_depth && d <= max_depth; }

bool Excavation::IsValidPlanLength(const Length &l) const { return l > Length(0.0); }

// The test comes before the assignment, so a refused depth leaves the old one in place.
void Excavation::Depth(const Length &depth) {
  if (!IsValidDepth(depth)) throw InvalidInput("Excavation::Depth", depth.Value());
  depth_ = depth;
}

void Excavation::PlanLength(const Length &length) {
  if (!IsValidPlanLength(length)) throw InvalidInput("Excavation::PlanLength", length.Value());
  plan_length_ = length;
}

// The check is virtual: on a berm the breadth must also exceed the flat plus the width.
void Excavation::PlanBreadth(const Length &breadth) {
  if (!IsValidPlanBreadth(breadth)) throw InvalidInput("Excavation::PlanBreadth", breadth.Value());
  plan_breadth_ = breadth;
}

// Clearing needs no check, since the stored marker is the same infinity that the constructor uses.
void Excavation::ClearPlanLength() { plan_length_ = def_plan_length; }

void Excavation::ClearPlanBreadth() { plan_breadth_ = def_plan_breadth; }

// An exact comparison is enough, because the marker is assigned and not computed, and Read
// converts other huge values to it.
bool Excavation::HasPlanLength() const { return plan_length_.Value() != HUGE_VAL; }

bool Excavation::HasPlanBreadth() const { return plan_breadth_.Value() != HUGE_VAL; }

// Without both dimensions the factor stays 1. For 10 m by 100 m the ratio is 0.1 and the result (1
// + 0.02) / 1.2 = 0.85; a square gives 1.2 / 1.2 = 1.
Excavation::Ratio Excavation::PlanShapeFactor() const {
  if (!HasPlanBreadth() || !HasPlanLength()) return Ratio(1.0);
  // The rectangle factor takes the shorter side over the longer, whichever
  // of the two is the breadth: it never exceeds the square pit's 1.
  const double b = plan_breadth_.Value(), l = plan_length_.Value();
  const double ratio = std::min(b, l) / std::max(b, l);
  return Ratio((1 + 0.2 * ratio) / 1.2);
}

// The clone keeps its kind and its other dimensions. The smart pointer frees it if the depth is
// refused; on success the caller takes ownership.
Excavation *Excavation::CloneWithDepth(const Length &depth) const {
  std::unique_ptr<Excavation> clone(static_cast<Excavation *>(Clone()));
  clone->Depth(depth);
  return clone.release();
}

// The argument is ignored: there is one strip, and the caller owns the new bitmap.
TBitmap *Excavation::CreateBitmapStrip(int) { return ExcavBitmap(ExcavBitmaps::IconStrip); }

// The number n is an offset into a run of bitmap ids, so n = 2 in the large 256-colour set is 332.
// The screen's colour depth decides between the two large sets, while the small picture has one
// version.
TBitmap *Excavation::KindBitmap(int n, bool large) {
  if (!large) return ExcavBitmap(ExcavBitmaps::FirstSmall + n);
  if (ScreenCaps().Supports256Colours()) return ExcavBitmap(ExcavBitmaps::FirstLarge256 + n);
  return ExcavBitmap(ExcavBitmaps::FirstLarge16 + n);
}

// Changes the static size for every excavation. Without a stored value, or with one below 1, the
// current size stays.
void Excavation::InitializeGraphics(const std::string &base) {
  TRegKey key(TRegRoot::LocalMachine, base + "\\Excavation\\Symbol", KEY_READ, TRegKey::CreateOK);
  // A size below one drawing unit would leave nothing to click on.
  const int size = RegValue<int>(key, "SymbolSize", symbol_size).Get();
  if (size >= 1) symbol_size = size;
}

// Goes through a helper that allows for a null pointer in the stream; obj is replaced by the
// result.
ipstream &Excavation::readPtr(ipstream &is, Excavation *&obj) {
  obj = ReadPointerOrNull<Excavation>(is);
  return is;
}

// Fills the existing object. readObject is handed a base pointer variable, so the address is first
// put in a local one.
ipstream &Excavation::readRef(ipstream &is, Excavation &obj) {
  TStreamableBase *p = &obj;
  is.readObject(p);
  return is;
}

opstream &Excavation::writePtr(opstream &os, const Excavation *obj) {
  os.writeObjectPointer(obj);
  return os;
}

opstream &Excavation::writeRef(opstream &os, const Excavation &obj) {
  os.writeObject(&obj);
  return os;
}

// This order of base part, depth, plan length and plan breadth is the one that Read follows for
// version 2 and later; the two must change together.
void Excavation::Streamer::Write(opstream &os) const {
  WriteBaseObject<EngineeringObject>(object_, os);
  Length::writeRef(os, object_->depth_);
  Length::writeRef(os, object_->plan_length_);
  Length::writeRef(os, object_->plan_breadth_);
}

void *Excavation::Streamer::Read(ipstream &is, uint32 version) const {
  if (!object_) is.Fail("record of an excavation read into an object of another class");
  ReadBaseObject<EngineeringObject>(object_, is);
  // Records before version 2 hold plain numbers, taken as metres; later ones hold lengths in the
  // form that Length::writeRef gives them. Both paths read the fields in the same order.
  if (version >= 2) {
    Length::readRef(is, object_->depth_);
    Length::readRef(is, object_->plan_length_);
    Length::readRef(is, object_->plan_breadth_);
  } else {
    object_->depth_ = Length(is.readDouble());
    object_->plan_length_ = Length(is.readDouble());
    object_->plan_breadth_ = Length(is.readDouble());
  }
  // The depth has no "not set" state, so infinity is an error here, unlike for the plan
  // dimensions.
  RequireFinite(is, object_->depth_.Value(), "Excavation", "depth");
  // Each dimension on its own: an excavation saved with only a plan length
  // keeps it.
  object_->plan_length_ = Length(PlanDimension(is, object_->plan_length_.Value(), "plan length"));
  // Conversion has to come before the checks below, which ask HasPlanLength and HasPlanBreadth
  // whether there is anything to test.
  object_->plan_breadth_ = Length(PlanDimension(is, object_->plan_breadth_.Value(), "plan breadth"));
  // The setters' ranges.
  if (!object_->IsValidDepth(object_->depth_)) is.Fail("Excavation: depth is outside 0.5 m to 50 m");
  if (object_->HasPlanLength() && !object_->IsValidPlanLength(object_->plan_length_))
    is.Fail("Excavation: plan length is not positive");
  // The qualified call avoids the virtual one on purpose: for a berm, the width and flat have not
  // been read yet at this point. Berm's own streamer applies the stricter limit after reading
  // them.
  if (object_->HasPlanBreadth() && !object_->Excavation::IsValidPlanBreadth(object_->plan_breadth_))
    is.Fail("Excavation: plan breadth is not positive");
  return object_;
}

// --------------------------------------------------- horizontal excavation

void HorizontalExcavation::Copy(const EngineeringObject &other) {
  *this = dynamic_cast<const HorizontalExcavation &>(other);
}

// TypeIndex() must keep step with the string ids from 602 on and with the order of the icon strip.
std::string HorizontalExcavation::Type() const { return ExcavString(ExcavStrings::FirstTypeName + TypeIndex()); }

// Hits lie within a band around the formation, 0.2 m to either side at the default size. For a
// depth of 3 m, y = -3.19 hits and y = -3.21 misses. y points upwards, hence the sign change.
bool HorizontalExcavation::IsAt(const Length &x, const Length &y) const {
  if (!Excavation::IsAt(x, y)) return false;
  const double tol = symbol_size / 100.0;
  return std::fabs(-y.Value() - Depth().Value()) < tol;
}

// Uses the base streamer as it is, since this kind stores nothing beyond the base fields.
TStreamer *HorizontalExcavation::Build(TStreamableBase *obj) {
  return BuildStreamer<HorizontalExcavation, Excavation::Streamer>(obj);
}

// ----------------------------------------------------- sloping excavation

const Angle SlopingExcavation::def_slope(5);
// The steepest slope accepted, itself included; a slope of zero is refused.
const Angle SlopingExcavation::max_slope(60);

// Unlike the horizontal kind and the berm, a sloping excavation cannot be constructed with invalid
// values.
SlopingExcavation::SlopingExcavation(const std::string &name, const Length &depth, const Angle &slope,
                                     const Length &planLength, const Length &planBreadth)
    : Excavation(name, depth, planLength, planBreadth), slope_(slope) {
  // Checked in the body because the test needs the base part and the slope both in place. The
  // qualified name spells out which version runs, as overrides of later classes are not active
  // during construction.
  if (!SlopingExcavation::IsValid()) throw InvalidObject("C'tor", "SlopingExcavation");
}

SlopingExcavation &SlopingExcavation::operator=(const SlopingExcavation &other) {
  if (this != &other) {
    Excavation::operator=(other);
    slope_ = other.slope_;
  }
  return *this;
}

bool SlopingExcavation::IsValid() const { return Excavation::IsValid() && IsValidSlope(slope_); }

bool SlopingExcavation::IsValidSlope(const Angle &slope) const { return slope > 0.0 && slope <= max_slope; }

// Returns a reference to the stored slope, so the result follows later changes and must not
// outlive the object.
const Angle &SlopingExcavation::SetSlope(const Angle &slope) {
  if (!IsValidSlope(slope)) throw InvalidInput("SlopingExcavation::SetSlope", slope.Degrees());
  slope_ = slope;
  return slope_;
}

// Beta() is the slope with a sign, positive for a rising and negative for a falling formation, so
// one formula serves both.
bool SlopingExcavation::IsAt(const Length &x, const Length &y) const {
  if (!Excavation::IsAt(x, y)) return false;
  const double tol = symbol_size / 100.0;
  // A one-sided test: all points below the formation hit, and above it those within the tolerance.
  // With depth 5 m, slope 10° and x = 10 m the formation is 3.24 m deep, so y = -3.1 hits and y =
  // -3.0 misses.
  return y.Value() + (Depth().Value() - x.Value() * Beta().tan()) < tol;
}

// Writes no line end, because the report puts the same text into a table cell. The angle is in
// degrees in either unit system, so the parameters are not used.
void SlopingExcavation::PrintDetails(std::ostream &os, const OutputParams &) const {
  os << ExcavString(ExcavStrings::Slope) << " = " << slope_.Degrees() << "°";
}

void SlopingExcavation::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Excavation::PrintProperties(os, params);
  PrintDetails(os, params);
  os << '\n';
}

// The slope is stored in degrees and passes through SetSlope, so a value outside the range throws
// after the base values have been taken over.
void SlopingExcavation::LoadDefaults(const TRegKey &key) {
  Excavation::LoadDefaults(key);
  SetSlope(Angle(RegValue<double>(key, "Slope", def_slope.Degrees()).Get()));
}

void SlopingExcavation::SaveDefaults(const TRegKey &key) const {
  Excavation::SaveDefaults(key);
  RegValue<double>(key, "Slope", def_slope.Degrees()).Set(slope_.Degrees());
}

void SlopingExcavation::SaveFactoryDefaults(const TRegKey &key) const {
  Excavation::SaveFactoryDefaults(key);
  RegValue<double>(key, "Slope", def_slope.Degrees()).Set(def_slope.Degrees());
}

void SlopingExcavation::Streamer::Write(opstream &os) const {
  WriteBaseObject<Excavation>(sloping_, os);
  ::writeRef(os, sloping_->slope_);
}

void *SlopingExcavation::Streamer::Read(ipstream &is, uint32) const {
  // The base part comes first, as Write puts it. The version is not consulted, since the slope has
  // one layout.
  ReadBaseObject<Excavation>(sloping_, is);
  ::readRef(is, sloping_->slope_);
  // Excludes NaN and infinity before the range test, whose message speaks of degrees.
  RequireFinite(is, sloping_->slope_.Radians(), "SlopingExcavation", "slope");
  if (!sloping_->IsValidSlope(sloping_->slope_)) is.Fail("SlopingExcavation: slope is outside 0 to 60 degrees");
  return sloping_;
}

// The cast to a reference throws std::bad_cast for an object of another kind, before anything is
// assigned.
void RisingExcavation::Copy(const EngineeringObject &other) { *this = dynamic_cast<const RisingExcavation &>(other); }

std::string RisingExcavation::Type() const { return ExcavString(ExcavStrings::FirstTypeName + TypeIndex()); }

// Both sloping kinds share one streamer; the registered class name is what tells their records
// apart.
TStreamer *RisingExcavation::Build(TStreamableBase *obj) {
  return BuildStreamer<RisingExcavation, SlopingExcavation::Streamer>(obj);
}

void FallingExcavation::Copy(const EngineeringObject &other) {
  *this = dynamic_cast<const FallingExcavation &>(other);
}

std::string FallingExcavation::Type() const { return ExcavString(ExcavStrings::FirstTypeName + TypeIndex()); }

TStreamer *FallingExcavation::Build(TStreamableBase *obj) {
  return BuildStreamer<FallingExcavation, SlopingExcavation::Streamer>(obj);
}

// ------------------------------------------------------------------- berm

const Length Berm::def_width(1.0);
// May exceed the smallest valid depth of 0.5 m, which is why LoadDefaults cuts it to the depth.
const Length Berm::def_height(1.0);
const Length Berm::def_flat(0.0);

// Accepts any values without a check; IsValid tells whether they fit together, and Set is the
// checked way to change them.
Berm::Berm(const std::string &name, const Length &depth, const Length &width, const Length &height,
           const Length &flat)
    : Excavation(name, depth), width_(width), height_(height), flat_(flat) {}

Berm::Berm(const std::string &name, const Length &depth, const Length &width, const Length &height,
           const Length &flat, const Length &planLength, const Length &planBreadth)
    : Excavation(name, depth, planLength, planBreadth), width_(width), height_(height), flat_(flat) {}

Berm &Berm::operator=(const Berm &other) {
  if (this != &other) {
    Excavation::operator=(other);
    Init(other);
  }
  return *this;
}

// Copies only the berm's own fields; the assignment copies the base part beforehand.
void Berm::Init(const Berm &other) {
  width_ = other.width_;
  height_ = other.height_;
  flat_ = other.flat_;
}

void Berm::Copy(const EngineeringObject &other) { *this = dynamic_cast<const Berm &>(other); }

std::string Berm::Type() const { return ExcavString(ExcavStrings::FirstTypeName + TypeIndex()); }

bool Berm::IsValidWidth(const Length &w) const { return w > Length(0.0); }

// The height may equal the depth, which puts the crest level with the top of the wall. The depth
// is a parameter so that Set can test a new pair before storing either.
bool Berm::IsValidHeight(const Length &h, const Length &d) const { return h > Length(0.0) && h <= d; }

// Zero is allowed: the face then starts directly at the wall.
bool Berm::IsValidFlat(const Length &f) const { return f >= Length(0.0); }

// Strictly greater, so that some formation remains beyond the foot of the face. With a flat of 1 m
// and a width of 2 m, a breadth of 3 m is refused and 3.5 m accepted.
bool Berm::IsValidPlanBreadth(const Length &b) const { return b > width_ + flat_; }

bool Berm::IsValid() const {
  return Excavation::IsValid() && IsValidWidth(width_) && IsValidHeight(height_, Depth()) && IsValidFlat(flat_);
}

// Makes all checks before the first assignment, so a refused call leaves the berm unchanged. The
// order of the checks decides which message appears when several values are wrong.
void Berm::Set(const Length &depth, const Length &width, const Length &height, const Length &flat) {
  static const char where[] = "Berm::Set";
  if (!IsValidWidth(width)) throw InvalidInput(ExcavString(ExcavStrings::BermWidthMsg), where, width.Value());
  if (!IsValidHeight(height, depth))
    throw InvalidInput(ExcavString(ExcavStrings::BermHeightMsg), where, height.Value());
  if (!IsValidFlat(flat)) throw InvalidInput(ExcavString(ExcavStrings::BermFlatMsg), where, flat.Value());
  // Tested here although the depth setter tests it again, because nothing below this block may
  // fail halfway through the assignments.
  if (!IsValidDepth(depth)) throw InvalidInput("Excavation::Depth", depth.Value());
  // A plan breadth that the new crest and face would reach is refused
  // with the rest, so that a berm that Set accepts is valid.
  if (HasPlanBreadth() && !(PlanBreadth() > width + flat))
    throw InvalidInput("Excavation::PlanBreadth", PlanBreadth().Value());
  // Names the base setter explicitly, since the height has already been checked against this
  // depth.
  Excavation::Depth(depth);
  width_ = width;
  height_ = height;
  flat_ = flat;
}

// Derived from the face, not stored: height 1 m over width 2 m gives atan(0.5) = 26.57°. A width
// that is not positive counts as a vertical face and avoids the division.
Angle Berm::Slope() const {
  if (!(width_ > Length(0.0))) return Angle(90);
  return Angle::FromRadians(std::atan(height_.Value() / width_.Value()));
}

// Takes the height along with the depth because the old height could exceed a smaller new depth.
// Set checks the combination, including the copied plan breadth, and the clone is freed if it
// throws.
Berm *Berm::CloneWithDepth(const Length &depth, const Length &height) const {
  std::unique_ptr<Berm> clone(static_cast<Berm *>(Clone()));
  clone->Set(depth, width_, height, flat_);
  return clone.release();
}

// Adds two depths, the formation's and then the crest's: for a depth of 6 m and a height of 2 m
// these are 6 and 4.
void Berm::AddCalculationNodes(std::list<Length> &depths) const {
  Excavation::AddCalculationNodes(depths);
  depths.push_back(CrestDepth());
}

bool Berm::IsAt(const Length &x, const Length &y) const {
  if (!Excavation::IsAt(x, y)) return false;
  // Half the tolerance of the other kinds, 0.1 m at the default size.
  const double tol = (symbol_size / 2) / 100.0;
  const double X = x.Value(), depthAtX = -y.Value();
  const double D = Depth().Value(), H = height_.Value(), W = width_.Value(), F = flat_.Value();
  // Testing the far part first also protects the division below: with a width of zero, each x from
  // the flat onwards ends here.
  if (X >= F + W) return std::fabs(depthAtX - D) < tol;
  // On the face the depth grows linearly from the crest to the formation. With D = 5, H = 2, W =
  // 2, F = 1 and X = 2 it is 5 - 2 + 2 * 1 / 2 = 4.
  if (X >= F) return std::fabs(depthAtX - (D - H + H * (X - F) / W)) < tol;
  // What is left is the flat crest between the wall and the face, at depth D - H.
  return std::fabs(depthAtX - (D - H)) < tol;
}

// One line without an end, for the report's details column; PrintProperties writes the same values
// on separate lines instead.
void Berm::PrintDetails(std::ostream &os, const OutputParams &params) const {
  PrintLength(os, ExcavString(ExcavStrings::Height), height_, params);
  os << ", ";
  PrintLength(os, ExcavString(ExcavStrings::Width), width_, params);
  os << ", ";
  PrintLength(os, ExcavString(ExcavStrings::Flat), flat_, params);
  os << ", " << ExcavString(ExcavStrings::Slope) << " = " << Slope().Degrees() << "°";
}

void Berm::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Excavation::PrintProperties(os, params);
  PrintLength(os, ExcavString(ExcavStrings::Width), width_, params);
  os << '\n';
  PrintLength(os, ExcavString(ExcavStrings::Height), height_, params);
  os << '\n';
  PrintLength(os, ExcavString(ExcavStrings::Flat), flat_, params);
  os << '\n' << ExcavString(ExcavStrings::Slope) << " = " << Slope().Degrees() << "°\n";
}

// Calls the grandparent's version, not Excavation's, because that one would send the shared plan
// breadth through the setter and throw if it did not suit this berm.
void Berm::LoadDefaults(const TRegKey &key) {
  EngineeringObject::LoadDefaults(key);
  // The family key is shared by every kind: a depth or a plan breadth
  // saved by another kind may not suit a berm's crest.
  const Length depth = RegQuantity<Length>(key, "Depth", def_depth).Get();
  // An invalid depth still throws here. Past this line the depth is known to be in range, which
  // the fallback below relies on.
  Excavation::Depth(depth);
  PlanLength(RegQuantity<Length>(key, "PlanLength", def_plan_length).Get());
  // The old breadth must go before Set is called, as Set would test the new flat and width against
  // it.
  ClearPlanBreadth();
  const Length flat = RegQuantity<Length>(key, "Flat", def_flat).Get();
  const Length height = RegQuantity<Length>(key, "Height", def_height).Get();
  const Length width = RegQuantity<Length>(key, "Width", def_width).Get();
  try {
    Set(depth, width, height, flat);
  } catch (const InvalidInput &) {
    // If the stored values do not fit together, all three are replaced. For a depth of 0.5 m the
    // height becomes min(1, 0.5) = 0.5, which Set accepts.
    Set(depth, def_width, std::min(def_height, depth), def_flat);
  }
  const Length breadth = RegQuantity<Length>(key, "PlanBreadth", def_plan_breadth).Get();
  // Tested last, against the width and flat now in force. A breadth that does not clear them is
  // dropped without an error and stays not set.
  if (IsValidPlanBreadth(breadth)) PlanBreadth(breadth);
}

void Berm::SaveDefaults(const TRegKey &key) const {
  Excavation::SaveDefaults(key);
  RegQuantity<Length>(key, "Width", def_width).Set(width_);
  RegQuantity<Length>(key, "Height", def_height).Set(height_);
  RegQuantity<Length>(key, "Flat", def_flat).Set(flat_);
}

// Resets the berm's own three values along with those of the base class, again regardless of this
// object's values.
void Berm::SaveFactoryDefaults(const TRegKey &key) const {
  Excavation::SaveFactoryDefaults(key);
  RegQuantity<Length>(key, "Width", def_width).Set(def_width);
  RegQuantity<Length>(key, "Height", def_height).Set(def_height);
  RegQuantity<Length>(key, "Flat", def_flat).Set(def_flat);
}

// The field order is the one that Read expects: width, height, flat.
void Berm::Streamer::Write(opstream &os) const {
  WriteBaseObject<Excavation>(berm_, os);
  Length::writeRef(os, berm_->width_);
  Length::writeRef(os, berm_->height_);
  Length::writeRef(os, berm_->flat_);
}

void *Berm::Streamer::Read(ipstream &is, uint32 version) const {
  ReadBaseObject<Excavation>(berm_, is);
  // The same change of layout as in the base record: plain numbers in metres before version 2.
  if (version >= 2) {
    Length::readRef(is, berm_->width_);
    Length::readRef(is, berm_->height_);
    Length::readRef(is, berm_->flat_);
  } else {
    berm_->width_ = Length(is.readDouble());
    berm_->height_ = Length(is.readDouble());
    berm_->flat_ = Length(is.readDouble());
  }
  RequireFinite(is, berm_->width_.Value(), "Berm", "width");
  RequireFinite(is, berm_->height_.Value(), "Berm", "height");
  RequireFinite(is, berm_->flat_.Value(), "Berm", "flat");
  // The checks of Set, and a plan breadth beyond the crest and the face.
  if (!berm_->IsValidWidth(berm_->width_)) is.Fail("Berm: width is not positive");
  // Relies on the depth that the base part has just read and checked.
  if (!berm_->IsValidHeight(berm_->height_, berm_->Depth()))
    is.Fail("Berm: height is not positive or exceeds the excavation depth");
  if (!berm_->IsValidFlat(berm_->flat_)) is.Fail("Berm: flat is negative");
  // The virtual check can run now that the width and flat are in place; the base streamer could
  // test only for a positive breadth.
  if (berm_->HasPlanBreadth() && !berm_->IsValidPlanBreadth(berm_->PlanBreadth()))
    is.Fail("Berm: plan breadth does not reach beyond the flat and the face");
  return berm_;
}

TStreamer *Berm::Build(TStreamableBase *obj) { return BuildStreamer<Berm>(obj); }
