// The three loads: vertical force, shear and moment.
#include <cmath>
#include <ostream>

#include "exceptions.h"
#include "gdi.h"
#include "load.h"
#include "loaddll.h"
#include "quantityuihelper.h"
#include "qvndib.h"
#include "regvalue.h"

namespace {

// These objects work through their constructors, which run at start-up and tie each name to its
// Build function. The names must match what StreamableName returns, or stored loads of that kind
// can't be matched to their class.
const TStreamableClass verticalForceRegistration("VerticalForce", &VerticalForce::Build);
const TStreamableClass shearRegistration("Shear", &Shear::Build);
const TStreamableClass momentRegistration("Moment", &Moment::Build);

// The id becomes part of the resource name: 302 gives "bitmaps/302.png". Each call makes a new
// bitmap, which the caller owns.
TBitmap *NewBitmap(unsigned id) {
  return new TBitmap(TBitmap::FromResource(*LoadDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}

// The large picture in 256 colours or in 16, or the small one.
TBitmap *KindBitmap(bool large, unsigned colours256, unsigned colours16, unsigned small) {
  // The small picture is the same at every colour depth.
  if (!large) return NewBitmap(small);
  return NewBitmap(ScreenCaps().Supports256Colours() ? colours256 : colours16);
}

bool Finite(double v) { return std::isfinite(v); }

// The rule of the magnitude setters: -5 passes; 0, -0.0, an infinity and a NaN do not. The
// constructors and the streamers ask only for a finite value.
template <class Q>
bool NonZeroFinite(const Q &q) {
  return Finite(q.Value()) && std::fabs(q.Value()) > 0;
}

// The step at the load's depth. The comparison is strict, so the level of the load itself counts
// as below: for a depth of 3 m, level 2.99 m gives zero and level 3 m the full value. The caller
// works out the value in either case, and it is dropped above the load.
template <class Q>
Q Below(const Load::Length &level, const Load::Length &depth, const Q &value) {
  return level < depth ? Q() : value;
}

// A magnitude that is not finite is damage: the stream error naming the
// kind and the field.
void RequireFiniteMagnitude(ipstream &is, double magnitude, const char *kind) {
  if (!Finite(magnitude)) is.Fail(std::string(kind) + ": magnitude is not a finite number");
}

// The magnitude of an old record: the version-1 action part left it in
// Action::old_magnitude.
double OldMagnitude(ipstream &is, const char *kind) {
  // The magnitude waits in a static that every old record shares, so it must be fetched after this
  // object's load part is read and before another load is read.
  RequireFiniteMagnitude(is, Action::old_magnitude, kind);
  return Action::old_magnitude;
}

// Stores straight into the field, past the setter, so a stored zero is accepted here.
template <class Q>
void ReadMagnitude(ipstream &is, Q &magnitude, const char *kind) {
  Q::readRef(is, magnitude);
  RequireFiniteMagnitude(is, magnitude.Value(), kind);
}

// Reads the load part of a kind's record: from version 2 on led by its
// class version; in version 1 of a shear or a moment a version-1 load
// record stands there bare.
void ReadLoadPart(Load *load, ipstream &is, bool bareVersion1) {
  // Cleared first so that a magnitude left by an earlier record can't pass into this one.
  Action::old_magnitude = 0;
  if (bareVersion1) {
    // With no version word in the stream, the version is given by hand. Calling ReadBaseObject
    // here would take the first bytes of the record for a version and shift all that follows.
    Load::Streamer s(load);
    s.Load::Streamer::Read(is, 1);
  } else {
    ReadBaseObject<Load>(load, is);
  }
}

}  // namespace

// ---- vertical force --------------------------------------------------------

Load::LineForce VerticalForce::def_magnitude(100e3);
Load::Length VerticalForce::def_offset(0.0);

VerticalForce::VerticalForce(const std::string &name, const LineForce &magnitude, const Length &depth,
                             const Length &offset, Action::Duration duration, Action::Effect effect)
    : Load(name, depth, duration, effect), magnitude_(magnitude), offset_(offset) {
  // Load's constructor has already checked the depth, so this call adds the test of the offset and
  // the magnitude.
  if (!VerticalForce::IsValid()) throw InvalidObject("C'tor", "VerticalForce");
}

VerticalForce::VerticalForce(StreamableInit i) : Load(i) {}

VerticalForce::VerticalForce(const VerticalForce &other) : Load(other) { Init(other); }

VerticalForce &VerticalForce::operator=(const VerticalForce &other) {
  if (this != &other) {
    Load::operator=(other);
    Init(other);
  }
  return *this;
}

VerticalForce::~VerticalForce() = default;

// Copies only the two fields this class adds. The load part is left alone, so the copy constructor
// and the assignment copy it through Load first.
void VerticalForce::Init(const VerticalForce &other) {
  magnitude_ = other.magnitude_;
  offset_ = other.offset_;
}

void VerticalForce::Magnitude(const LineForce &magnitude) {
  // The sign gives the direction, and a zero has none, so the setter refuses it.
  if (!IsValidMagnitude(magnitude)) throw InvalidInput("VerticalForce::Magnitude", magnitude.Value());
  magnitude_ = magnitude;
}

void VerticalForce::Offset(const Length &offset) {
  if (!IsValidOffset(offset)) throw InvalidInput("VerticalForce::Offset", offset.Value());
  offset_ = offset;
}

bool VerticalForce::IsValidMagnitude(const LineForce &magnitude) const { return NonZeroFinite(magnitude); }

bool VerticalForce::IsValidOffset(const Length &offset) const { return Finite(offset.Value()); }

// Another kind of load, or any other object, makes the cast throw std::bad_cast before a field is
// changed.
void VerticalForce::Copy(const EngineeringObject &other) { *this = dynamic_cast<const VerticalForce &>(other); }

std::string VerticalForce::Type() const { return ForceString(LoadStrings::VerticalForceName); }

TBitmap *VerticalForce::CreateBitmap(bool large) const { return KindBitmap(large, 318, 312, 302); }

// Looser than IsValidMagnitude: a zero magnitude is valid here, which lets the constructor accept
// one.
bool VerticalForce::IsValid() const {
  return Load::IsValid() && IsValidOffset(offset_) && Finite(magnitude_.Value());
}

// This text goes into the last column of the printed table.
void VerticalForce::PrintDetails(std::ostream &os, const OutputParams &params) const {
  os << ForceString(LoadStrings::Magnitude) << " = "
     << magnitude_.ConvertTo(QuantityUIHelper<LineForce>(params.si).OutputUnits()) << ", "
     << ForceString(LoadStrings::Offset) << " = "
     << offset_.ConvertTo(QuantityUIHelper<Length>(params.si).OutputUnits());
}

void VerticalForce::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Load::PrintProperties(os, params);
  os << ForceString(LoadStrings::Magnitude) << " = "
     << magnitude_.ConvertTo(QuantityUIHelper<LineForce>(params.si).OutputUnits()) << '\n';
  os << ForceString(LoadStrings::Offset) << " = "
     << offset_.ConvertTo(QuantityUIHelper<Length>(params.si).OutputUnits()) << '\n';
}

// The magnitude is stored under the name of the kind, so the kinds would not overwrite each
// other's in a common key, while "Depth" has one name for all. Each value passes its setter: a
// stored zero magnitude throws InvalidInput after the depth has been taken and before the offset
// is.
void VerticalForce::LoadDefaults(const TRegKey &key) {
  Load::LoadDefaults(key);
  Magnitude(RegQuantity<LineForce>(key, "VerticalForce", def_magnitude));
  Offset(RegQuantity<Length>(key, "Offset", def_offset));
}

void VerticalForce::SaveDefaults(const TRegKey &key) const {
  Load::SaveDefaults(key);
  RegQuantity<LineForce>(key, "VerticalForce", def_magnitude).Set(magnitude_);
  RegQuantity<Length>(key, "Offset", def_offset).Set(offset_);
}

// The object's own values play no part: the class defaults are written over whatever the key
// holds.
void VerticalForce::SaveFactoryDefaults(const TRegKey &key) const {
  Load::SaveFactoryDefaults(key);
  RegQuantity<LineForce>(key, "VerticalForce", def_magnitude).Set(def_magnitude);
  RegQuantity<Length>(key, "Offset", def_offset).Set(def_offset);
}

Load::LineForce VerticalForce::ForceAt(const Length &level) const { return Below(level, Depth(), magnitude_); }

// A vertical force has no horizontal part, so it adds no shear at any level.
Load::LineForce VerticalForce::ShearAt(const Length &) const { return LineForce(); }

Load::LineMoment VerticalForce::MomentAt(const Length &level) const {
  // 100 kN/m at an offset of 0.5 m gives 50 kN m/m at the load and at every level below it. The
  // sign follows from both factors: an upward force at the same offset gives -50, and at an offset
  // of -0.5 m gives +50.
  return Below(level, Depth(), LineMoment(magnitude_ * offset_));
}

// The point is in metres with y positive upwards, so a depth of 3 m lies at y = -3. The area is
// the arrow's: it stands above the load point for a downward force and hangs below it for an
// upward one.
bool VerticalForce::IsAt(const Length &x, const Length &y) const {
  // The half is taken in whole drawing units before the change to metres: 80 gives 0.4 m, and so
  // does 81.
  const double S = (symbolSize / 2) / 100.0;
  const double L = symbolLength / 100.0;
  // A zero magnitude is treated as upwards.
  const double s = magnitude_.Value() > 0 ? 1 : -1;
  const double along = y.Value() + Depth().Value();  // height above the load point
  // With the sizes at 80 and 200, a depth of 3 m and y = -2, along is 1 m: within the 2 m arrow of
  // a downward force, but on the wrong side for an upward one. The load point itself hits for
  // both.
  return std::fabs(x.Value() - offset_.Value()) < S && s * along >= 0 && std::fabs(along) <= L;
}

TStreamer *VerticalForce::Build(TStreamableBase *obj) {
  // Without an object a blank one is made, whose fields are filled by the streamer's Read; with
  // one, the streamer works on the object given.
  return new Streamer(obj ? obj : new VerticalForce(streamableInit));
}

ipstream &VerticalForce::readPtr(ipstream &is, VerticalForce *&obj) {
  obj = ReadTypedPointer<VerticalForce>(is, "VerticalForce");
  return is;
}

void *VerticalForce::Streamer::Read(ipstream &is, uint32 version) const {
  // False for both versions: unlike the other two kinds, a vertical force has the version word
  // before its load part in version 1 too.
  ReadLoadPart(force_, is, false);
  if (version >= 2) {
    ReadMagnitude(is, force_->magnitude_, "VerticalForce");
    Length::readRef(is, force_->offset_);
  } else {
    // Here the magnitude has already passed by inside the action part; only the offset is still to
    // come in the stream.
    force_->magnitude_ = LineForce(OldMagnitude(is, "VerticalForce"));
    force_->offset_ = Length(is.readDouble());
  }
  // Covers both versions, since neither way of reading the offset tests it.
  if (!force_->IsValidOffset(force_->offset_)) is.Fail("VerticalForce: offset is not a finite number");
  return force_;
}

void VerticalForce::Streamer::Write(opstream &os) const {
  // Load part, magnitude, offset: Read takes them in this order, so a change here needs a new
  // class version and a branch there.
  WriteBaseObject<Load>(force_, os);
  LineForce::writeRef(os, force_->magnitude_);
  Length::writeRef(os, force_->offset_);
}

// ---- shear -----------------------------------------------------------------

Load::LineForce Shear::def_magnitude(100e3);

Shear::Shear(const std::string &name, const LineForce &magnitude, const Length &depth, Action::Duration duration,
             Action::Effect effect)
    : Load(name, depth, duration, effect), magnitude_(magnitude) {
  // The depth has been checked by Load's constructor; this adds the magnitude, for which zero is
  // good enough.
  if (!Shear::IsValid()) throw InvalidObject("C'tor", "Shear");
}

// The magnitude is not checked here, as the object is only a shell until the streamer has read its
// record.
Shear::Shear(StreamableInit i) : Load(i) {}

Shear::Shear(const Shear &other) : Load(other), magnitude_(other.magnitude_) {}

Shear &Shear::operator=(const Shear &other) {
  if (this != &other) {
    Load::operator=(other);
    magnitude_ = other.magnitude_;
  }
  return *this;
}

Shear::~Shear() = default;

void Shear::Magnitude(const LineForce &magnitude) {
  if (!IsValidMagnitude(magnitude)) throw InvalidInput("Shear::Magnitude", magnitude.Value());
  magnitude_ = magnitude;
}

bool Shear::IsValidMagnitude(const LineForce &magnitude) const { return NonZeroFinite(magnitude); }

// Throws std::bad_cast for anything but a shear and then leaves this one unchanged.
void Shear::Copy(const EngineeringObject &other) { *this = dynamic_cast<const Shear &>(other); }

std::string Shear::Type() const { return ForceString(LoadStrings::ShearName); }

TBitmap *Shear::CreateBitmap(bool large) const { return KindBitmap(large, 321, 315, 303); }

bool Shear::IsValid() const { return Load::IsValid() && Finite(magnitude_.Value()); }

void Shear::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Load::PrintProperties(os, params);
  os << ForceString(LoadStrings::Magnitude) << " = "
     << magnitude_.ConvertTo(QuantityUIHelper<LineForce>(params.si).OutputUnits()) << '\n';
}

void Shear::LoadDefaults(const TRegKey &key) {
  Load::LoadDefaults(key);
  // A stored zero is refused by the setter, so InvalidInput leaves this method with the depth
  // already replaced.
  Magnitude(RegQuantity<LineForce>(key, "Shear", def_magnitude));
}

void Shear::SaveDefaults(const TRegKey &key) const {
  Load::SaveDefaults(key);
  RegQuantity<LineForce>(key, "Shear", def_magnitude).Set(magnitude_);
}

void Shear::SaveFactoryDefaults(const TRegKey &key) const {
  Load::SaveFactoryDefaults(key);
  RegQuantity<LineForce>(key, "Shear", def_magnitude).Set(def_magnitude);
}

// A horizontal force adds nothing to the axial force in the wall.
Load::LineForce Shear::ForceAt(const Length &) const { return LineForce(); }

Load::LineForce Shear::ShearAt(const Length &level) const { return Below(level, Depth(), magnitude_); }

Load::LineMoment Shear::MomentAt(const Length &level) const {
  // The lever arm is the distance below the load: 100 kN/m at 2 m gives 300 kN m/m at level 5 m
  // and zero at the load itself. Above the load the arm is negative, but Below drops that product.
  return Below(level, Depth(), LineMoment(magnitude_ * (level - Depth())));
}

// The area is a box that ends at the load's depth and reaches half the symbol size above it, the
// same for both directions.
bool Shear::IsAt(const Length &x, const Length &y) const {
  const double S = (symbolSize / 2) / 100.0;
  const double R = (symbolLength / 2) / 100.0;
  const double D = Depth().Value();
  // Turns the height y into a depth to compare with D.
  const double depth = -y.Value();
  // With the sizes at 80 and 200 and a depth of 3 m, the box covers depths from 2.6 m to 3 m, both
  // ends included, and less than 1 m to either side of the wall line.
  return std::fabs(x.Value()) < R && D - S <= depth && depth <= D;
}

TStreamer *Shear::Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new Shear(streamableInit)); }

ipstream &Shear::readPtr(ipstream &is, Shear *&obj) {
  obj = ReadTypedPointer<Shear>(is, "Shear");
  return is;
}

void *Shear::Streamer::Read(ipstream &is, uint32 version) const {
  // Must come before the magnitude in both versions: in version 2 the magnitude follows it in the
  // stream, in version 1 reading it is what fills Action::old_magnitude.
  ReadLoadPart(shear_, is, version < 2);
  if (version >= 2)
    ReadMagnitude(is, shear_->magnitude_, "Shear");
  else
    shear_->magnitude_ = LineForce(OldMagnitude(is, "Shear"));
  return shear_;
}

void Shear::Streamer::Write(opstream &os) const {
  // Writes the load part with its version word, so Read must not treat a version 2 record as bare.
  WriteBaseObject<Load>(shear_, os);
  LineForce::writeRef(os, shear_->magnitude_);
}

// ---- moment ----------------------------------------------------------------

Load::LineMoment Moment::def_magnitude(500e3);

Moment::Moment(const std::string &name, const LineMoment &magnitude, const Length &depth, Action::Duration duration,
               Action::Effect effect)
    : Load(name, depth, duration, effect), magnitude_(magnitude) {
  // Adds the test of the magnitude to the one of the depth made by Load's constructor; zero
  // passes.
  if (!Moment::IsValid()) throw InvalidObject("C'tor", "Moment");
}

Moment::Moment(StreamableInit i) : Load(i) {}

Moment::Moment(const Moment &other) : Load(other), magnitude_(other.magnitude_) {}

Moment &Moment::operator=(const Moment &other) {
  if (this != &other) {
    Load::operator=(other);
    magnitude_ = other.magnitude_;
  }
  return *this;
}

Moment::~Moment() = default;

void Moment::Magnitude(const LineMoment &magnitude) {
  // A refused value, zero included, leaves the old magnitude in place.
  if (!IsValidMagnitude(magnitude)) throw InvalidInput("Moment::Magnitude", magnitude.Value());
  magnitude_ = magnitude;
}

bool Moment::IsValidMagnitude(const LineMoment &magnitude) const { return NonZeroFinite(magnitude); }

// Throws std::bad_cast unless the other object is a moment.
void Moment::Copy(const EngineeringObject &other) { *this = dynamic_cast<const Moment &>(other); }

std::string Moment::Type() const { return ForceString(LoadStrings::MomentName); }

TBitmap *Moment::CreateBitmap(bool large) const { return KindBitmap(large, 322, 316, 304); }

bool Moment::IsValid() const { return Load::IsValid() && Finite(magnitude_.Value()); }

void Moment::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Load::PrintProperties(os, params);
  // A moment per metre run has the dimension of a force: print it in the
  // moment-per-length unit, not as a force.
  os << ForceString(LoadStrings::Magnitude) << " = "
     << magnitude_.ConvertTo(MomentOfForcePerLengthUIHelper(params.si).OutputUnits()) << '\n';
}

void Moment::LoadDefaults(const TRegKey &key) {
  Load::LoadDefaults(key);
  // Read as a LineMoment under its own name; as with the other kinds, a zero throws InvalidInput.
  Magnitude(RegQuantity<LineMoment>(key, "Moment", def_magnitude));
}

void Moment::SaveDefaults(const TRegKey &key) const {
  Load::SaveDefaults(key);
  RegQuantity<LineMoment>(key, "Moment", def_magnitude).Set(magnitude_);
}

void Moment::SaveFactoryDefaults(const TRegKey &key) const {
  Load::SaveFactoryDefaults(key);
  RegQuantity<LineMoment>(key, "Moment", def_magnitude).Set(def_magnitude);
}

// A pure moment adds neither axial force nor shear, so this and ShearAt ignore the level.
Load::LineForce Moment::ForceAt(const Length &) const { return LineForce(); }

Load::LineForce Moment::ShearAt(const Length &) const { return LineForce(); }

// There is no lever arm, so the moment is constant below the load: 500 kN m/m at a depth of 4 m
// gives zero at level 3.9 m and 500 at both 4 m and 10 m.
Load::LineMoment Moment::MomentAt(const Length &level) const { return Below(level, Depth(), magnitude_); }

// Tests the square around the moment's circle, not the circle itself. With a symbol length of 200
// the half side is 1 m, so a point 0.9 m aside and 0.9 m below the load hits although it lies
// about 1.27 m from the centre.
bool Moment::IsAt(const Length &x, const Length &y) const {
  const double R = (symbolLength / 2) / 100.0;
  return std::fabs(x.Value()) < R && std::fabs(-y.Value() - Depth().Value()) < R;
}

TStreamer *Moment::Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new Moment(streamableInit)); }

ipstream &Moment::readPtr(ipstream &is, Moment *&obj) {
  obj = ReadTypedPointer<Moment>(is, "Moment");
  return is;
}

void *Moment::Streamer::Read(ipstream &is, uint32 version) const {
  // A version 1 record starts with the bare load record, as for a shear.
  ReadLoadPart(moment_, is, version < 2);
  // The version is that of the moment's record. Both branches refuse a magnitude that is not
  // finite but let a zero through.
  if (version >= 2)
    ReadMagnitude(is, moment_->magnitude_, "Moment");
  else
    moment_->magnitude_ = LineMoment(OldMagnitude(is, "Moment"));
  return moment_;
}

void Moment::Streamer::Write(opstream &os) const {
  // The load part goes first, since Read expects the magnitude after it.
  WriteBaseObject<Load>(moment_, os);
  LineMoment::writeRef(os, moment_->magnitude_);
}
