/*
 * Implements surcharges acting along a line or over a strip, each in a parallel and a
 * perpendicular form. LineSurcharge and StripSurcharge hold the load values and extend what
 * FiniteSurcharge does for validation, printing, registry defaults and streaming; the four
 * concrete classes add names, pictures and symbols, and the parallel ones also hit tests, drawing
 * by offset and further methods. Values set by callers or loaded from the registry pass through
 * setters that throw, while the streamers fill the fields directly and report bad values as stream
 * errors. Both forms of a shape share one Streamer, so their records have the same layout.
 */
#include "linestrip.h"

#include <cmath>
#include <memory>
#include <ostream>

#include "common.h"
#include "dc.h"
#include "exceptions.h"
#include "gdi.h"
#include "qvndib.h"
#include "qvndll.h"
#include "regvalue.h"
#include "surchargedll.h"
#include "surchmethod.h"
#include "uihandle.h"
#include "units.h"

using namespace surch;

LineForce LineSurcharge::def_magnitude(10000.0);
Length LineSurcharge::def_offset(0.0);
Pressure StripSurcharge::def_magnitude(10000.0);
Length StripSurcharge::def_offset(0.0);
// Must stay above zero, since a width of zero is refused: the factory builds its strip prototypes
// from this value and the constructor would throw.
Length StripSurcharge::def_width(1.0);
// Distance in drawing units between the two strokes of a strip symbol. It is added to an integer
// coordinate and the sum is cut back to int.
double StripSurcharge::symbolGap = 20;

namespace {
// These objects register the build functions during static initialisation. The string is the name
// a class goes by in streams, so changing one would cut off records saved under it.
const TStreamableClass paraLineRegistration("ParaLineSurcharge", &ParaLineSurcharge::Build);
const TStreamableClass perpLineRegistration("PerpLineSurcharge", &PerpLineSurcharge::Build);
const TStreamableClass paraStripRegistration("ParaStripSurcharge", &ParaStripSurcharge::Build);
const TStreamableClass perpStripRegistration("PerpStripSurcharge", &PerpStripSurcharge::Build);

// The colour depth matters for the large picture alone. For a parallel line on a screen without
// 256 colours, large gives bitmaps/316.png, and small gives bitmaps/306.png on every screen. The
// bitmap is allocated here and handed to the caller.
TBitmap *Picture(bool large, const char *deep, const char *shallow, const char *small) {
  const char *id = !large ? small : ScreenCaps().Supports256Colours() ? deep : shallow;
  return new TBitmap(TBitmap::FromResource(*SurchargeDLL::Instance(), std::string("bitmaps/") + id + ".png"));
}

// +1 when the picture runs from x1 towards greater x, else -1.
int Direction(int x1, int x2) { return x2 > x1 ? 1 : -1; }
}  // namespace

// ---- line

LineSurcharge::LineSurcharge(const std::string &name, const LineForce &magnitude, const Length &depth,
                             const Length &offset, Action::Duration duration, Action::Effect effect,
                             const Ratio &reflection, SurchargeMethod *method)
    : FiniteSurcharge(name, depth, duration, effect, reflection, method), magnitude_(magnitude), offset_(offset) {
  // The base constructor has already checked its own part and taken over the method. If this
  // throws, the finished FiniteSurcharge base is destroyed and the method with it, so the caller
  // must not delete the method afterwards.
  if (!LineSurcharge::IsValid()) throw InvalidObject("C'tor", "LineSurcharge");
}

// The base assignment clones the other surcharge's method, so the two objects never share one. The
// self test skips that needless clone.
LineSurcharge &LineSurcharge::operator=(const LineSurcharge &other) {
  if (this != &other) {
    FiniteSurcharge::operator=(other);
    Init(other);
  }
  return *this;
}

LineSurcharge::~LineSurcharge() = default;

// The base part includes the interval shared by all finite surcharges, so validity does not rest
// on this object's fields alone.
bool LineSurcharge::IsValid() const {
  return FiniteSurcharge::IsValid() && IsValidMagnitude(magnitude_) && IsValidOffset(offset_);
}

// Writes a piece that starts with a comma and ends no line, so it continues text already begun by
// the caller.
void LineSurcharge::PrintDetails(std::ostream &os, const OutputParams &params) const {
  PrintDetail(os, SurchargeString(SurchargeStrings::OffsetLabel), offset_, params.si);
}

// The lines of the base come first: its general properties, then the method's, then the reflection
// if it is printed. The magnitude's label is string 130 of QVNDLL, not one of the surcharge
// strings.
void LineSurcharge::PrintProperties(std::ostream &os, const OutputParams &params) const {
  FiniteSurcharge::PrintProperties(os, params);
  PrintLine(os, QVNDLL::Instance()->LoadString(130), magnitude_, params.si);
  PrintLine(os, SurchargeString(SurchargeStrings::OffsetLabel), offset_, params.si);
}

// Goes through the setters, so a stored value out of range throws InvalidInput. Values set before
// that point, including those of the base, stay changed. The key names must match those in
// SaveDefaults and SaveFactoryDefaults.
void LineSurcharge::LoadDefaults(const TRegKey &key) {
  FiniteSurcharge::LoadDefaults(key);
  Magnitude(RegQuantity<LineForce>(key, "LineMagnitude", def_magnitude).Get());
  Offset(RegQuantity<Length>(key, "Offset", def_offset).Get());
}

void LineSurcharge::SaveDefaults(const TRegKey &key) const {
  FiniteSurcharge::SaveDefaults(key);
  RegQuantity<LineForce>(key, "LineMagnitude", def_magnitude).Set(magnitude_);
  RegQuantity<Length>(key, "Offset", def_offset).Set(offset_);
}

// Stores the class defaults whatever this object holds, where SaveDefaults stores its current
// values.
void LineSurcharge::SaveFactoryDefaults(const TRegKey &key) const {
  FiniteSurcharge::SaveFactoryDefaults(key);
  RegQuantity<LineForce>(key, "LineMagnitude", def_magnitude).Set(def_magnitude);
  RegQuantity<Length>(key, "Offset", def_offset).Set(def_offset);
}

// The methods common to both line forms; the parallel line appends its own after them, and the
// perpendicular line adds none here.
std::vector<std::string> LineSurcharge::GetAvailableMethods() const {
  std::vector<std::string> names = FiniteSurcharge::GetAvailableMethods();
  names.push_back(SurchargeString(SurchargeStrings::BoussinesqName));
  names.push_back(SurchargeString(SurchargeStrings::HybridElasticName));
  return names;
}

ipstream &LineSurcharge::readPtr(ipstream &is, LineSurcharge *&obj) { return ReadPointerAs(is, obj, "LineSurcharge"); }

// Checks before assigning, so the old force survives a refused one. No stored stress has to be
// dropped after a change: the memo in finite.cpp finds answers by the bits of the magnitude and
// offset, and a new value simply makes a new key.
void LineSurcharge::Magnitude(const LineForce &magnitude) {
  if (!IsValidMagnitude(magnitude)) throw InvalidInput("LineSurcharge::Magnitude", magnitude.Value());
  magnitude_ = magnitude;
}

void LineSurcharge::Offset(const Length &offset) {
  if (!IsValidOffset(offset)) throw InvalidInput("LineSurcharge::Offset", offset.Value());
  offset_ = offset;
}

void *LineSurcharge::Streamer::Read(ipstream &is, uint32 version) const {
  ReadBaseObject<FiniteSurcharge>(line_, is);
  // Records up to version 2 hold just the offset here, as a plain double; the force comes from
  // Action::old_magnitude. Later ones hold two quantity records, force first.
  if (version <= 2) {
    CheckFinite(is, "LineSurcharge", Action::old_magnitude, "magnitude");
    line_->magnitude_ = LineForce(Action::old_magnitude);
    line_->offset_ = Length(ReadOldDouble(is, "LineSurcharge", "offset"));
  } else {
    ReadChecked(is, "LineSurcharge", line_->magnitude_, "magnitude");
    ReadChecked(is, "LineSurcharge", line_->offset_, "offset");
  }
  // Runs for both layouts, after the fields are stored. A refused value therefore stays in the
  // object, and the failed stream is what tells the caller.
  CheckRange(is, "LineSurcharge", line_->IsValidMagnitude(line_->magnitude_), "magnitude", line_->magnitude_.Value());
  CheckRange(is, "LineSurcharge", line_->IsValidOffset(line_->offset_), "offset", line_->offset_.Value());
  return line_;
}

// The order must match the branch of Read for versions above 2: base, force, offset.
void LineSurcharge::Streamer::Write(opstream &os) const {
  WriteBaseObject<FiniteSurcharge>(line_, os);
  LineForce::writeRef(os, line_->magnitude_);
  Length::writeRef(os, line_->offset_);
}

std::string ParaLineSurcharge::Type() const { return SurchargeString(SurchargeStrings::ParaLineName); }
std::string PerpLineSurcharge::Type() const { return SurchargeString(SurchargeStrings::PerpLineName); }
TBitmap *ParaLineSurcharge::CreateBitmap(bool large) const { return Picture(large, "323", "316", "306"); }
TBitmap *PerpLineSurcharge::CreateBitmap(bool large) const { return Picture(large, "324", "317", "307"); }

// Takes the absolute x, so the symbol is hit on either side. With an offset of 2, x = -2.05 lies
// about 5 drawing units away and counts as a hit if symbolSize is greater than 5.
bool ParaLineSurcharge::IsAt(const Length &x, const Length &y) const {
  // Compared in drawing units, where the bounds fall as the picture has them.
  return std::fabs(std::fabs(x.Value()) * 100 - Offset().Value() * 100) < symbolSize && Surcharge::IsAt(x, y);
}

// Wedge, Krey and Terzaghi have formula classes for the parallel line in implementations.h but
// none for the perpendicular one, which is why they are added here and not in LineSurcharge.
std::vector<std::string> ParaLineSurcharge::GetAvailableMethods() const {
  std::vector<std::string> names = LineSurcharge::GetAvailableMethods();
  names.push_back(SurchargeString(SurchargeStrings::WedgeName));
  names.push_back(SurchargeString(SurchargeStrings::KreyName));
  names.push_back(SurchargeString(SurchargeStrings::TerzaghiName));
  return names;
}

// Places one symbol at the offset, on the side towards which the picture runs. An offset of 200
// drawing units gives x = 200 for a picture from 0 to 500 and x = -200 for one from 0 to -500.
// Depth is negated because y decreases downwards.
void ParaLineSurcharge::DrawSymbol(TDC &dc, int x1, int x2, int size, int height) const {
  DrawSymbolAt(dc, Direction(x1, x2) * ToDrawingUnits(Offset()), -ToDrawingUnits(Depth()), size, height);
}

// Computes the same x and y as DrawSymbol, and the two must stay in step for the handles to sit on
// the symbol. The rectangle has no width, as a line has none.
void ParaLineSurcharge::DrawHandles(TDC &dc, int x1, int x2, int, int height) const {
  const int x = Direction(x1, x2) * ToDrawingUnits(Offset());
  const int y = -ToDrawingUnits(Depth());
  TUIHandle(TRect(x, y + height, x, y), EngineeringObject::handle_style, EngineeringObject::handle_size).Paint(dc);
}

// Adds a slanted stroke through the upper end of the base symbol: with size 10 it runs from 5 left
// and 5 below that point to 5 right and 5 above.
void ParaLineSurcharge::DrawSymbolAt(TDC &dc, int x, int y, int size, int height) const {
  Surcharge::DrawSymbolAt(dc, x, y, size, height);
  const int t = y + height, h = size / 2;
  dc.MoveTo(x - h, t - h);
  dc.LineTo(x + h, t + h);
}

// A level stroke in place of the slanted one tells this form from the parallel line.
void PerpLineSurcharge::DrawSymbolAt(TDC &dc, int x, int y, int size, int height) const {
  Surcharge::DrawSymbolAt(dc, x, y, size, height);
  const int h = size / 2;
  dc.MoveTo(x - h, y + height);
  dc.LineTo(x + h, y + height);
}

// Pairs the concrete class with the Streamer of LineSurcharge. A field added to the parallel form
// alone would need a streamer of its own.
TStreamer *ParaLineSurcharge::Build(TStreamableBase *obj) {
  return BuildStreamer<ParaLineSurcharge, LineSurcharge::Streamer>(obj);
}
TStreamer *PerpLineSurcharge::Build(TStreamableBase *obj) {
  return BuildStreamer<PerpLineSurcharge, LineSurcharge::Streamer>(obj);
}
// Accepts a parallel line or null; a record of another class, the perpendicular line included,
// does not match the expected type.
ipstream &ParaLineSurcharge::readPtr(ipstream &is, ParaLineSurcharge *&obj) {
  return ReadPointerAs(is, obj, "ParaLineSurcharge");
}
ipstream &PerpLineSurcharge::readPtr(ipstream &is, PerpLineSurcharge *&obj) {
  return ReadPointerAs(is, obj, "PerpLineSurcharge");
}

// ---- strip

StripSurcharge::StripSurcharge(const std::string &name, const Pressure &magnitude, const Length &depth,
                               const Length &offset, const Length &width, Action::Duration duration,
                               Action::Effect effect, const Ratio &reflection, SurchargeMethod *method)
    : FiniteSurcharge(name, depth, duration, effect, reflection, method),
      magnitude_(magnitude),
      offset_(offset),
      width_(width) {
  if (!StripSurcharge::IsValid()) throw InvalidObject("C'tor", "StripSurcharge");
}

StripSurcharge &StripSurcharge::operator=(const StripSurcharge &other) {
  if (this != &other) {
    FiniteSurcharge::operator=(other);
    Init(other);
  }
  return *this;
}

StripSurcharge::~StripSurcharge() = default;

// Checked from the constructor by its qualified name, after the magnitude, offset and width have
// been initialised.
bool StripSurcharge::IsValid() const {
  return FiniteSurcharge::IsValid() && IsValidMagnitude(magnitude_) && IsValidOffset(offset_) &&
         IsValidWidth(width_);
}

void StripSurcharge::PrintDetails(std::ostream &os, const OutputParams &params) const {
  PrintDetail(os, SurchargeString(SurchargeStrings::OffsetLabel), offset_, params.si);
  PrintDetail(os, SurchargeString(SurchargeStrings::WidthLabel), width_, params.si);
}

void StripSurcharge::PrintProperties(std::ostream &os, const OutputParams &params) const {
  FiniteSurcharge::PrintProperties(os, params);
  PrintLine(os, QVNDLL::Instance()->LoadString(130), magnitude_, params.si);
  PrintLine(os, SurchargeString(SurchargeStrings::OffsetLabel), offset_, params.si);
  PrintLine(os, SurchargeString(SurchargeStrings::WidthLabel), width_, params.si);
}

// The pressure has a name of its own, StripMagnitude, apart from the LineMagnitude of a line,
// because the two are different quantities. As with the line, a bad value throws with the earlier
// ones already set.
void StripSurcharge::LoadDefaults(const TRegKey &key) {
  FiniteSurcharge::LoadDefaults(key);
  Magnitude(RegQuantity<Pressure>(key, "StripMagnitude", def_magnitude).Get());
  Offset(RegQuantity<Length>(key, "Offset", def_offset).Get());
  Width(RegQuantity<Length>(key, "Width", def_width).Get());
}

void StripSurcharge::SaveDefaults(const TRegKey &key) const {
  FiniteSurcharge::SaveDefaults(key);
  RegQuantity<Pressure>(key, "StripMagnitude", def_magnitude).Set(magnitude_);
  RegQuantity<Length>(key, "Offset", def_offset).Set(offset_);
  RegQuantity<Length>(key, "Width", def_width).Set(width_);
}

void StripSurcharge::SaveFactoryDefaults(const TRegKey &key) const {
  FiniteSurcharge::SaveFactoryDefaults(key);
  RegQuantity<Pressure>(key, "StripMagnitude", def_magnitude).Set(def_magnitude);
  RegQuantity<Length>(key, "Offset", def_offset).Set(def_offset);
  RegQuantity<Length>(key, "Width", def_width).Set(def_width);
}

// Terzaghi is missing from the strip's lists: implementations.h has its formulas for the parallel
// line and the point.
std::vector<std::string> StripSurcharge::GetAvailableMethods() const {
  std::vector<std::string> names = FiniteSurcharge::GetAvailableMethods();
  names.push_back(SurchargeString(SurchargeStrings::BoussinesqName));
  names.push_back(SurchargeString(SurchargeStrings::HybridElasticName));
  return names;
}

ipstream &StripSurcharge::readPtr(ipstream &is, StripSurcharge *&obj) {
  return ReadPointerAs(is, obj, "StripSurcharge");
}

void StripSurcharge::Magnitude(const Pressure &magnitude) {
  if (!IsValidMagnitude(magnitude)) throw InvalidInput("StripSurcharge::Magnitude", magnitude.Value());
  magnitude_ = magnitude;
}

void StripSurcharge::Offset(const Length &offset) {
  if (!IsValidOffset(offset)) throw InvalidInput("StripSurcharge::Offset", offset.Value());
  offset_ = offset;
}

// A width of zero is refused with InvalidInput and the former width kept. Offset and width are
// checked separately, so they can be set in either order.
void StripSurcharge::Width(const Length &width) {
  if (!IsValidWidth(width)) throw InvalidInput("StripSurcharge::Width", width.Value());
  width_ = width;
}

void *StripSurcharge::Streamer::Read(ipstream &is, uint32 version) const {
  // Layout of an old record, in order: the line part's version word if the stream carries
  // versions, the finite part, the offset and lastly the width. The version word is read by hand
  // because LineSurcharge is no longer a base of the strip.
  if (version <= 1) {
    // An old strip was a line surcharge with a width: the line part's
    // finite part is read into the strip, its line force is dropped (the
    // pressure is the old action magnitude), its offset kept.
    const uint32 lineVersion = is.CarriesVersions() ? is.readWord32() : 0;
    ReadBaseObject<FiniteSurcharge>(strip_, is);
    // The nested line part has its own version, independent of the strip's. Without version words
    // it counts as 0, and the offset is then read as a plain double.
    if (lineVersion <= 2) {
      strip_->offset_ = Length(ReadOldDouble(is, "StripSurcharge", "offset"));
    } else {
      // The force precedes the offset, so it has to be consumed to reach it. It is still checked:
      // a NaN here fails the record although the value is dropped.
      ReadChecked(is, "StripSurcharge", Discarded<LineForce>(), "line force");
      ReadChecked(is, "StripSurcharge", strip_->offset_, "offset");
    }
    CheckFinite(is, "StripSurcharge", Action::old_magnitude, "magnitude");
    strip_->magnitude_ = Pressure(Action::old_magnitude);
    strip_->width_ = Length(ReadOldDouble(is, "StripSurcharge", "width"));
  } else {
    ReadBaseObject<FiniteSurcharge>(strip_, is);
    ReadChecked(is, "StripSurcharge", strip_->magnitude_, "magnitude");
    ReadChecked(is, "StripSurcharge", strip_->offset_, "offset");
    ReadChecked(is, "StripSurcharge", strip_->width_, "width");
  }
  // The reads above test for finite numbers only; negative or zero values that the setters would
  // refuse are caught here, for old and new records alike.
  CheckRange(is, "StripSurcharge", strip_->IsValidMagnitude(strip_->magnitude_), "magnitude",
             strip_->magnitude_.Value());
  CheckRange(is, "StripSurcharge", strip_->IsValidOffset(strip_->offset_), "offset", strip_->offset_.Value());
  CheckRange(is, "StripSurcharge", strip_->IsValidWidth(strip_->width_), "width", strip_->width_.Value());
  return strip_;
}

// Writes the layout that Read expects above version 1, with the finite part directly as base and
// no line part in between.
void StripSurcharge::Streamer::Write(opstream &os) const {
  WriteBaseObject<FiniteSurcharge>(strip_, os);
  Pressure::writeRef(os, strip_->magnitude_);
  Length::writeRef(os, strip_->offset_);
  Length::writeRef(os, strip_->width_);
}

std::string ParaStripSurcharge::Type() const { return SurchargeString(SurchargeStrings::ParaStripName); }
std::string PerpStripSurcharge::Type() const { return SurchargeString(SurchargeStrings::PerpStripName); }
TBitmap *ParaStripSurcharge::CreateBitmap(bool large) const { return Picture(large, "320", "313", "303"); }
TBitmap *PerpStripSurcharge::CreateBitmap(bool large) const { return Picture(large, "321", "314", "304"); }

// Both edges belong to the band, and the absolute x covers either side. With offset 2 and width 3,
// x = 2, 5 and -4 are hits and x = 5.1 is not.
bool ParaStripSurcharge::IsAt(const Length &x, const Length &y) const {
  const double ax = std::fabs(x.Value());
  return Offset().Value() <= ax && ax <= Offset().Value() + Width().Value() && Surcharge::IsAt(x, y);
}

std::vector<std::string> ParaStripSurcharge::GetAvailableMethods() const {
  std::vector<std::string> names = StripSurcharge::GetAvailableMethods();
  names.push_back(SurchargeString(SurchargeStrings::WedgeName));
  names.push_back(SurchargeString(SurchargeStrings::KreyName));
  return names;
}

// Arrows over the band from the near edge a to the far edge b, b included
// when it falls on the step. Arrows beyond the picture's far edge are not
// drawn, so a band of absurd width costs no more than the picture.
void ParaStripSurcharge::DrawSymbol(TDC &dc, int x1, int x2, int size, int height) const {
  // The loop below advances by size: zero would never end it, and a negative step would run away
  // from the far edge.
  if (size <= 0) return;
  const int s = Direction(x1, x2);
  // Kept in long long so that adding size to a position near the int limit cannot overflow.
  const long long a = ToDrawingUnits(Offset());
  const long long b = ToDrawingUnits(Length(Offset() + Width()));
  // One step beyond the farther end of the picture. For a picture from 0 to 500 and size 50 it is
  // 550: a band from 200 to 500 gets seven arrows, and one reaching to 100000 stops at 550.
  const long long reach = std::max(std::llabs(x1), std::llabs(x2)) + size;
  const int y = -ToDrawingUnits(Depth());
  for (long long u = a; u <= b && u <= reach; u += size) DrawSymbolAt(dc, static_cast<int>(s * u), y, size, height);
}

// Spans the whole band, without the limit at the picture's edge that DrawSymbol applies. The near
// edge is passed first, so on the negative side a band from 200 to 500 gives x from -200 to -500.
void ParaStripSurcharge::DrawHandles(TDC &dc, int x1, int x2, int, int height) const {
  const int s = Direction(x1, x2);
  const int a = ToDrawingUnits(Offset());
  const int b = ToDrawingUnits(Length(Offset() + Width()));
  const int y = -ToDrawingUnits(Depth());
  TUIHandle(TRect(s * a, y + height, s * b, y), EngineeringObject::handle_style, EngineeringObject::handle_size)
      .Paint(dc);
}

void ParaStripSurcharge::DrawSymbolAt(TDC &dc, int x, int y, int size, int height) const {
  Surcharge::DrawSymbolAt(dc, x, y, size, height);
  // A quarter of the size, half the reach of the line's stroke. At size 20 the strokes extend 5 to
  // each side while arrows stand 20 apart, which leaves a gap of 10 between neighbours.
  const int t = y + height, h = (size / 2) / 2;
  const int t2 = static_cast<int>(t + StripSurcharge::symbolGap);
  dc.MoveTo(x - h, t - h);
  dc.LineTo(x + h, t + h);
  dc.MoveTo(x - h, t2 - h);
  dc.LineTo(x + h, t2 + h);
}

// Two level strokes, symbolGap apart, where the perpendicular line has one. They take half the
// size to each side, twice the reach of the parallel strip's.
void PerpStripSurcharge::DrawSymbolAt(TDC &dc, int x, int y, int size, int height) const {
  Surcharge::DrawSymbolAt(dc, x, y, size, height);
  const int t = y + height, h = size / 2;
  const int t2 = static_cast<int>(t + StripSurcharge::symbolGap);
  dc.MoveTo(x - h, t);
  dc.LineTo(x + h, t);
  dc.MoveTo(x - h, t2);
  dc.LineTo(x + h, t2);
}

// As with the lines, both strip forms use the streamer of their common base, and the registered
// class name alone tells their records apart.
TStreamer *ParaStripSurcharge::Build(TStreamableBase *obj) {
  return BuildStreamer<ParaStripSurcharge, StripSurcharge::Streamer>(obj);
}
TStreamer *PerpStripSurcharge::Build(TStreamableBase *obj) {
  return BuildStreamer<PerpStripSurcharge, StripSurcharge::Streamer>(obj);
}
ipstream &ParaStripSurcharge::readPtr(ipstream &is, ParaStripSurcharge *&obj) {
  return ReadPointerAs(is, obj, "ParaStripSurcharge");
}
ipstream &PerpStripSurcharge::readPtr(ipstream &is, PerpStripSurcharge *&obj) {
  return ReadPointerAs(is, obj, "PerpStripSurcharge");
}
