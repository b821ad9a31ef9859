/*
 * Implements two surcharges of limited extent, one given as a force at a point and one as a
 * pressure over an area with two widths. The same validity predicates guard the values at three
 * entrances: the constructors test the whole object, the setters test one value before storing it,
 * and the stream readers test the members after loading them. Assignment, defaults, property
 * printing and streaming handle the FiniteSurcharge part first and then the class's own values.
 * Drawing places the symbols on one side of the origin, chosen from the direction of the drawn
 * range.
 */
#include "pointarea.h"

#include <cmath>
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

using namespace surch;

// These values are passed to RegQuantity as the default on each registry access, and
// SaveFactoryDefaults writes them out unchanged.
Force PointSurcharge::def_magnitude(100000.0);
Length PointSurcharge::def_offset(0.0);
Length PointSurcharge::def_offset_along(0.0);
Pressure AreaSurcharge::def_magnitude(10000.0);
Length AreaSurcharge::def_offset(0.0);
Length AreaSurcharge::def_offset_along(0.0);
Length AreaSurcharge::def_width(1.0);
Length AreaSurcharge::def_width_along(1.0);

namespace {
const TStreamableClass pointRegistration("PointSurcharge", &PointSurcharge::Build);
const TStreamableClass areaRegistration("AreaSurcharge", &AreaSurcharge::Build);

// The small picture is the same at any colour depth; only the large one depends on the screen.
// With large set and 256 colours supported, the ids "325", "318", "308" lead to bitmaps/325.png.
// The bitmap is allocated with new and returned as a raw pointer.
TBitmap *Picture(bool large, const char *deep, const char *shallow, const char *small) {
  const char *id = !large ? small : ScreenCaps().Supports256Colours() ? deep : shallow;
  return new TBitmap(TBitmap::FromResource(*SurchargeDLL::Instance(), std::string("bitmaps/") + id + ".png"));
}

// Gives the sign that puts an offset on the side towards x2: from 0 to 500 gives 1, from 0 to -500
// gives -1. Equal ends count as -1, so the result is never 0 and an offset is not collapsed to the
// origin.
int Direction(int x1, int x2) { return x2 > x1 ? 1 : -1; }

// Looks the strings up on each call and keeps the order of the ids.
std::vector<std::string> Names(std::initializer_list<unsigned> ids) {
  std::vector<std::string> names;
  for (unsigned id : ids) names.push_back(SurchargeString(id));
  return names;
}
}  // namespace

// ---- point

PointSurcharge::PointSurcharge(const std::string &name, const Force &magnitude, const Length &depth,
                               const Length &offset, const Length &offsetAlong, Action::Duration duration,
                               Action::Effect effect, const Ratio &reflection, SurchargeMethod *method)
    : FiniteSurcharge(name, depth, duration, effect, reflection, method),
      magnitude_(magnitude),
      offset_(offset),
      offsetAlong_(offsetAlong) {
  // Runs after the base and the members are set, because IsValid reads both. If it throws, no
  // object comes into being and the base part already built is destroyed.
  if (!PointSurcharge::IsValid()) throw InvalidObject("C'tor", "PointSurcharge");
}

// Assigns the base part before Init is called with the same source. Self-assignment skips both
// steps.
PointSurcharge &PointSurcharge::operator=(const PointSurcharge &other) {
  if (this != &other) {
    FiniteSurcharge::operator=(other);
    Init(other);
  }
  return *this;
}

PointSurcharge::~PointSurcharge() = default;

std::string PointSurcharge::Type() const { return SurchargeString(SurchargeStrings::PointName); }
TBitmap *PointSurcharge::CreateBitmap(bool large) const { return Picture(large, "325", "318", "308"); }

bool PointSurcharge::IsAt(const Length &x, const Length &y) const {
  // Compared in drawing units, where the bounds fall as the picture has them.
  return std::fabs(std::fabs(x.Value()) * 100 - offset_.Value() * 100) < symbolSize && Surcharge::IsAt(x, y);
}

// Uses the same predicates as the setters and the stream reader. A new member with a limit has to
// be added in all three places.
bool PointSurcharge::IsValid() const {
  return FiniteSurcharge::IsValid() && IsValidMagnitude(magnitude_) && IsValidOffset(offset_) &&
         IsValidOffsetAlong(offsetAlong_);
}

// Leaves out the magnitude, because the printout table shows it in a column of its own.
void PointSurcharge::PrintDetails(std::ostream &os, const OutputParams &params) const {
  PrintDetail(os, SurchargeString(SurchargeStrings::OffsetLabel), offset_, params.si);
  PrintDetail(os, SurchargeString(SurchargeStrings::OffsetAlongLabel), offsetAlong_, params.si);
}

// Unlike PrintDetails this includes the magnitude. Its label is the core string 130, which is also
// the title of the magnitude column in the printout table.
void PointSurcharge::PrintProperties(std::ostream &os, const OutputParams &params) const {
  FiniteSurcharge::PrintProperties(os, params);
  PrintLine(os, QVNDLL::Instance()->LoadString(130), magnitude_, params.si);
  PrintLine(os, SurchargeString(SurchargeStrings::OffsetLabel), offset_, params.si);
  PrintLine(os, SurchargeString(SurchargeStrings::OffsetAlongLabel), offsetAlong_, params.si);
}

// Values go through the setters, so a stored value out of range raises InvalidInput here. Whatever
// was loaded before that point stays changed.
void PointSurcharge::LoadDefaults(const TRegKey &key) {
  FiniteSurcharge::LoadDefaults(key);
  Magnitude(RegQuantity<Force>(key, "PointMagnitude", def_magnitude).Get());
  // The value names "Offset" and "OffsetAlong" are also used by AreaSurcharge, while the magnitude
  // names differ. If both classes are given the same key, they share the offsets, and the last one
  // saved wins.
  Offset(RegQuantity<Length>(key, "Offset", def_offset).Get());
  OffsetAlong(RegQuantity<Length>(key, "OffsetAlong", def_offset_along).Get());
}

// Makes this object's current values the stored defaults. The value names must match those in
// LoadDefaults.
void PointSurcharge::SaveDefaults(const TRegKey &key) const {
  FiniteSurcharge::SaveDefaults(key);
  RegQuantity<Force>(key, "PointMagnitude", def_magnitude).Set(magnitude_);
  RegQuantity<Length>(key, "Offset", def_offset).Set(offset_);
  RegQuantity<Length>(key, "OffsetAlong", def_offset_along).Set(offsetAlong_);
}

// Writes the class constants, not this object's members, which stay as they are.
void PointSurcharge::SaveFactoryDefaults(const TRegKey &key) const {
  FiniteSurcharge::SaveFactoryDefaults(key);
  RegQuantity<Force>(key, "PointMagnitude", def_magnitude).Set(def_magnitude);
  RegQuantity<Length>(key, "Offset", def_offset).Set(def_offset);
  RegQuantity<Length>(key, "OffsetAlong", def_offset_along).Set(def_offset_along);
}

// Differs from the list for areas: Terzaghi is offered here, while WedgeMethod and Krey are
// offered only there.
std::vector<std::string> PointSurcharge::GetAvailableMethods() const {
  using namespace SurchargeStrings;
  return Names({BoussinesqName, HybridElasticName, TerzaghiName});
}

// The range x1 to x2 only decides the side; it does not clip. An offset of 200 drawing units with
// x2 left of x1 is drawn at -200. Depth is negated, so a deeper surcharge gets a smaller y.
void PointSurcharge::DrawSymbol(TDC &dc, int x1, int x2, int size, int height) const {
  DrawSymbolAt(dc, Direction(x1, x2) * ToDrawingUnits(offset_), -ToDrawingUnits(Depth()), size, height);
}

// Left and right are both x, so the handle frame is an upright line from the symbol's foot at y to
// y + height.
void PointSurcharge::DrawHandles(TDC &dc, int x1, int x2, int, int height) const {
  const int x = Direction(x1, x2) * ToDrawingUnits(offset_);
  const int y = -ToDrawingUnits(Depth());
  TUIHandle(TRect(x, y + height, x, y), EngineeringObject::handle_style, EngineeringObject::handle_size).Paint(dc);
}

// Adds a circle on top of the common symbol. With size 40, q is 10 and the circle is 20 units
// across, reaching from y + height to y + height + 20. The division is integral, so a size below 4
// gives a circle of no extent.
void PointSurcharge::DrawSymbolAt(TDC &dc, int x, int y, int size, int height) const {
  Surcharge::DrawSymbolAt(dc, x, y, size, height);
  const int t = y + height, q = size / 4;
  // The previous background mode is kept and put back after the ellipse, so the caller's drawing
  // context does not stay opaque.
  const int mode = dc.SetBkMode(OPAQUE);
  dc.Ellipse(TRect(x - q, t + 2 * q, x + q, t));
  dc.SetBkMode(mode);
}

// Tests before it stores, so the old magnitude is kept when the input is refused. The other
// setters here follow the same pattern.
void PointSurcharge::Magnitude(const Force &magnitude) {
  if (!IsValidMagnitude(magnitude)) throw InvalidInput("PointSurcharge::Magnitude", magnitude.Value());
  magnitude_ = magnitude;
}

void PointSurcharge::Offset(const Length &offset) {
  if (!IsValidOffset(offset)) throw InvalidInput("PointSurcharge::Offset", offset.Value());
  offset_ = offset;
}

void PointSurcharge::OffsetAlong(const Length &offsetAlong) {
  if (!IsValidOffsetAlong(offsetAlong)) throw InvalidInput("PointSurcharge::OffsetAlong", offsetAlong.Value());
  offsetAlong_ = offsetAlong;
}

// This is the function handed to the class registration at the top, which ties the stored name to
// this streamer.
TStreamer *PointSurcharge::Build(TStreamableBase *obj) { return BuildStreamer<PointSurcharge, Streamer>(obj); }
ipstream &PointSurcharge::readPtr(ipstream &is, PointSurcharge *&obj) {
  return ReadPointerAs(is, obj, "PointSurcharge");
}

// Fills the members directly instead of calling the setters, in the order in which Write puts them
// out.
void *PointSurcharge::Streamer::Read(ipstream &is, uint32 version) const {
  ReadBaseObject<FiniteSurcharge>(point_, is);
  // Old records hold no force in this part, only the two offsets as plain doubles. The magnitude
  // comes from the static Action::old_magnitude and is tested for being finite before a Force is
  // built from it.
  if (version <= 1) {
    CheckFinite(is, "PointSurcharge", Action::old_magnitude, "magnitude");
    point_->magnitude_ = Force(Action::old_magnitude);
    point_->offset_ = Length(ReadOldDouble(is, "PointSurcharge", "offset"));
    point_->offsetAlong_ = Length(ReadOldDouble(is, "PointSurcharge", "offset along"));
  } else {
    ReadChecked(is, "PointSurcharge", point_->magnitude_, "magnitude");
    ReadChecked(is, "PointSurcharge", point_->offset_, "offset");
    ReadChecked(is, "PointSurcharge", point_->offsetAlong_, "offset along");
  }
  // The setters were bypassed, so these checks apply their limits to loaded data. They stand after
  // both branches and therefore cover old and new records alike.
  CheckRange(is, "PointSurcharge", point_->IsValidMagnitude(point_->magnitude_), "magnitude",
             point_->magnitude_.Value());
  CheckRange(is, "PointSurcharge", point_->IsValidOffset(point_->offset_), "offset", point_->offset_.Value());
  CheckRange(is, "PointSurcharge", point_->IsValidOffsetAlong(point_->offsetAlong_), "offset along",
             point_->offsetAlong_.Value());
  return point_;
}

// The order has to match the branch of Read for versions above 1. The old layout is only read, not
// written.
void PointSurcharge::Streamer::Write(opstream &os) const {
  WriteBaseObject<FiniteSurcharge>(point_, os);
  Force::writeRef(os, point_->magnitude_);
  Length::writeRef(os, point_->offset_);
  Length::writeRef(os, point_->offsetAlong_);
}

// ---- area

AreaSurcharge::AreaSurcharge(const std::string &name, const Pressure &magnitude, const Length &depth,
                             const Length &offset, const Length &offsetAlong, const Length &width,
                             const Length &widthAlong, Action::Duration duration, Action::Effect effect,
                             const Ratio &reflection, SurchargeMethod *method)
    : FiniteSurcharge(name, depth, duration, effect, reflection, method),
      magnitude_(magnitude),
      offset_(offset),
      offsetAlong_(offsetAlong),
      width_(width),
      widthAlong_(widthAlong) {
  // The test covers the two widths as well as the magnitude and offsets, and needs every member
  // set first.
  if (!AreaSurcharge::IsValid()) throw InvalidObject("C'tor", "AreaSurcharge");
}

AreaSurcharge &AreaSurcharge::operator=(const AreaSurcharge &other) {
  if (this != &other) {
    FiniteSurcharge::operator=(other);
    Init(other);
  }
  return *this;
}

AreaSurcharge::~AreaSurcharge() = default;

std::string AreaSurcharge::Type() const { return SurchargeString(SurchargeStrings::AreaName); }
TBitmap *AreaSurcharge::CreateBitmap(bool large) const { return Picture(large, "322", "315", "305"); }

// Mirrored like the point's test, but compared in stored lengths and with both edges included.
// Offset 1 and width 3 accept |x| from 1 to 4, so x = -4 is still a hit. The extent along the
// other direction plays no part.
bool AreaSurcharge::IsAt(const Length &x, const Length &y) const {
  const double ax = std::fabs(x.Value());
  return offset_.Value() <= ax && ax <= offset_.Value() + width_.Value() && Surcharge::IsAt(x, y);
}

bool AreaSurcharge::IsValid() const {
  return FiniteSurcharge::IsValid() && IsValidMagnitude(magnitude_) && IsValidOffset(offset_) &&
         IsValidOffsetAlong(offsetAlong_) && IsValidWidth(width_) && IsValidWidthAlong(widthAlong_);
}

void AreaSurcharge::PrintDetails(std::ostream &os, const OutputParams &params) const {
  using namespace SurchargeStrings;
  PrintDetail(os, SurchargeString(OffsetLabel), offset_, params.si);
  PrintDetail(os, SurchargeString(OffsetAlongLabel), offsetAlong_, params.si);
  PrintDetail(os, SurchargeString(WidthLabel), width_, params.si);
  PrintDetail(os, SurchargeString(WidthAlongLabel), widthAlong_, params.si);
}

void AreaSurcharge::PrintProperties(std::ostream &os, const OutputParams &params) const {
  using namespace SurchargeStrings;
  FiniteSurcharge::PrintProperties(os, params);
  PrintLine(os, QVNDLL::Instance()->LoadString(130), magnitude_, params.si);
  PrintLine(os, SurchargeString(OffsetLabel), offset_, params.si);
  PrintLine(os, SurchargeString(OffsetAlongLabel), offsetAlong_, params.si);
  PrintLine(os, SurchargeString(WidthLabel), width_, params.si);
  PrintLine(os, SurchargeString(WidthAlongLabel), widthAlong_, params.si);
}

// As with the point, the setters test each stored value, and a refusal leaves the earlier ones
// already replaced.
void AreaSurcharge::LoadDefaults(const TRegKey &key) {
  FiniteSurcharge::LoadDefaults(key);
  Magnitude(RegQuantity<Pressure>(key, "AreaMagnitude", def_magnitude).Get());
  Offset(RegQuantity<Length>(key, "Offset", def_offset).Get());
  OffsetAlong(RegQuantity<Length>(key, "OffsetAlong", def_offset_along).Get());
  Width(RegQuantity<Length>(key, "Width", def_width).Get());
  WidthAlong(RegQuantity<Length>(key, "WidthAlong", def_width_along).Get());
}

void AreaSurcharge::SaveDefaults(const TRegKey &key) const {
  FiniteSurcharge::SaveDefaults(key);
  RegQuantity<Pressure>(key, "AreaMagnitude", def_magnitude).Set(magnitude_);
  RegQuantity<Length>(key, "Offset", def_offset).Set(offset_);
  RegQuantity<Length>(key, "OffsetAlong", def_offset_along).Set(offsetAlong_);
  RegQuantity<Length>(key, "Width", def_width).Set(width_);
  RegQuantity<Length>(key, "WidthAlong", def_width_along).Set(widthAlong_);
}

// Resets the stored defaults to the class constants; the object itself keeps its own magnitude,
// offsets and widths.
void AreaSurcharge::SaveFactoryDefaults(const TRegKey &key) const {
  FiniteSurcharge::SaveFactoryDefaults(key);
  RegQuantity<Pressure>(key, "AreaMagnitude", def_magnitude).Set(def_magnitude);
  RegQuantity<Length>(key, "Offset", def_offset).Set(def_offset);
  RegQuantity<Length>(key, "OffsetAlong", def_offset_along).Set(def_offset_along);
  RegQuantity<Length>(key, "Width", def_width).Set(def_width);
  RegQuantity<Length>(key, "WidthAlong", def_width_along).Set(def_width_along);
}

std::vector<std::string> AreaSurcharge::GetAvailableMethods() const {
  using namespace SurchargeStrings;
  return Names({BoussinesqName, HybridElasticName, WedgeName, KreyName});
}

// Repeats the symbol from the near edge towards the far edge, one size apart. With edges at 100
// and 400, size 40 and a range from 0 to -1000, eight symbols are drawn from -100 to -380. The
// last one may stop short of the far edge.
void AreaSurcharge::DrawSymbol(TDC &dc, int x1, int x2, int size, int height) const {
  // The loop advances by size, so zero or a negative size would keep it from ever reaching the far
  // edge.
  if (size <= 0) return;
  const int s = Direction(x1, x2);
  const long long a = ToDrawingUnits(offset_);
  // Offset and width are added before the conversion, as in DrawHandles, so symbols and handles
  // use the same far edge.
  const long long b = ToDrawingUnits(Length(offset_ + width_));
  // Stops the loop one symbol beyond the drawn range, so a very wide area costs no more than what
  // can be seen. In the example above, a range from 0 to -200 gives a reach of 240 and four
  // symbols. The 64-bit type keeps the sum and the loop step from overflowing.
  const long long reach = std::max(std::llabs(x1), std::llabs(x2)) + size;
  const int y = -ToDrawingUnits(Depth());
  for (long long u = a; u <= b && u <= reach; u += size) DrawSymbolAt(dc, static_cast<int>(s * u), y, size, height);
}

// One frame spans the whole area from near edge to far edge. When the side is -1, the near edge is
// the greater x.
void AreaSurcharge::DrawHandles(TDC &dc, int x1, int x2, int size, int height) const {
  const int s = Direction(x1, x2);
  const int a = ToDrawingUnits(offset_);
  const int b = ToDrawingUnits(Length(offset_ + width_));
  const int y = -ToDrawingUnits(Depth());
  // The extra size / 2 makes room for the box that DrawSymbolAt puts above the height: for size 40
  // both are 20 units.
  TUIHandle(TRect(s * a, y + height + size / 2, s * b, y), EngineeringObject::handle_style,
            EngineeringObject::handle_size)
      .Paint(dc);
}

// A box takes the place of the point's circle. For size 40 it is 20 wide, so symbols set 40 apart
// leave gaps of 20 between the boxes.
void AreaSurcharge::DrawSymbolAt(TDC &dc, int x, int y, int size, int height) const {
  Surcharge::DrawSymbolAt(dc, x, y, size, height);
  const int t = y + height, q = size / 4;
  dc.Rectangle(TRect(x - q, t + 2 * q, x + q, t));
}

void AreaSurcharge::Magnitude(const Pressure &magnitude) {
  if (!IsValidMagnitude(magnitude)) throw InvalidInput("AreaSurcharge::Magnitude", magnitude.Value());
  magnitude_ = magnitude;
}

void AreaSurcharge::Offset(const Length &offset) {
  if (!IsValidOffset(offset)) throw InvalidInput("AreaSurcharge::Offset", offset.Value());
  offset_ = offset;
}

void AreaSurcharge::OffsetAlong(const Length &offsetAlong) {
  if (!IsValidOffsetAlong(offsetAlong)) throw InvalidInput("AreaSurcharge::OffsetAlong", offsetAlong.Value());
  offsetAlong_ = offsetAlong;
}

// Looks at the width alone; the offset is not part of the test, so the two can be set in either
// order.
void AreaSurcharge::Width(const Length &width) {
  if (!IsValidWidth(width)) throw InvalidInput("AreaSurcharge::Width", width.Value());
  width_ = width;
}

void AreaSurcharge::WidthAlong(const Length &widthAlong) {
  if (!IsValidWidthAlong(widthAlong)) throw InvalidInput("AreaSurcharge::WidthAlong", widthAlong.Value());
  widthAlong_ = widthAlong;
}

TStreamer *AreaSurcharge::Build(TStreamableBase *obj) { return BuildStreamer<AreaSurcharge, Streamer>(obj); }
ipstream &AreaSurcharge::readPtr(ipstream &is, AreaSurcharge *&obj) {
  return ReadPointerAs(is, obj, "AreaSurcharge");
}

// Version 1 wraps a point record, with a version of its own, inside the area record. Later
// versions hold the finite part and five values directly.
void *AreaSurcharge::Streamer::Read(ipstream &is, uint32 version) const {
  if (version <= 1) {
    // An old area was a point surcharge with two widths: the point part's
    // finite part and offsets are read into the area, its force is dropped
    // (the pressure is the old action magnitude).
    const uint32 pointVersion = is.CarriesVersions() ? is.readWord32() : 0;
    // The inner version word stands before the finite part, so it has to be read first. A stream
    // that carries no versions has no such word, and 0 then selects the oldest layout.
    ReadBaseObject<FiniteSurcharge>(area_, is);
    if (pointVersion <= 1) {
      area_->offset_ = Length(ReadOldDouble(is, "AreaSurcharge", "offset"));
      area_->offsetAlong_ = Length(ReadOldDouble(is, "AreaSurcharge", "offset along"));
    } else {
      // The force has no use in an area but lies before the offsets, so it must be consumed to
      // reach them.
      ReadChecked(is, "AreaSurcharge", Discarded<Force>(), "force");
      ReadChecked(is, "AreaSurcharge", area_->offset_, "offset");
      ReadChecked(is, "AreaSurcharge", area_->offsetAlong_, "offset along");
    }
    CheckFinite(is, "AreaSurcharge", Action::old_magnitude, "magnitude");
    area_->magnitude_ = Pressure(Action::old_magnitude);
    // The widths follow the whole point part and are plain doubles whatever the inner version is.
    // An inner version 2 therefore still ends in two old doubles.
    area_->width_ = Length(ReadOldDouble(is, "AreaSurcharge", "width"));
    area_->widthAlong_ = Length(ReadOldDouble(is, "AreaSurcharge", "width along"));
  } else {
    ReadBaseObject<FiniteSurcharge>(area_, is);
    ReadChecked(is, "AreaSurcharge", area_->magnitude_, "magnitude");
    ReadChecked(is, "AreaSurcharge", area_->offset_, "offset");
    ReadChecked(is, "AreaSurcharge", area_->offsetAlong_, "offset along");
    ReadChecked(is, "AreaSurcharge", area_->width_, "width");
    ReadChecked(is, "AreaSurcharge", area_->widthAlong_, "width along");
  }
  // Shared by the old and the new layout, so converted records must meet the same limits as those
  // the setters enforce.
  CheckRange(is, "AreaSurcharge", area_->IsValidMagnitude(area_->magnitude_), "magnitude", area_->magnitude_.Value());
  CheckRange(is, "AreaSurcharge", area_->IsValidOffset(area_->offset_), "offset", area_->offset_.Value());
  CheckRange(is, "AreaSurcharge", area_->IsValidOffsetAlong(area_->offsetAlong_), "offset along",
             area_->offsetAlong_.Value());
  CheckRange(is, "AreaSurcharge", area_->IsValidWidth(area_->width_), "width", area_->width_.Value());
  CheckRange(is, "AreaSurcharge", area_->IsValidWidthAlong(area_->widthAlong_), "width along",
             area_->widthAlong_.Value());
  return area_;
}

// Writes the flat layout, without the inner point record. Magnitude, offsets and widths must keep
// the order used in the last branch of Read.
void AreaSurcharge::Streamer::Write(opstream &os) const {
  WriteBaseObject<FiniteSurcharge>(area_, os);
  Pressure::writeRef(os, area_->magnitude_);
  Length::writeRef(os, area_->offset_);
  Length::writeRef(os, area_->offsetAlong_);
  Length::writeRef(os, area_->width_);
  Length::writeRef(os, area_->widthAlong_);
}
