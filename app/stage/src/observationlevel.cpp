/*
 * Keeps one depth for a horizontal level across the whole section and draws, prints, stores and
 * streams it. The constructor, the depth setter and the stream reader each turn away a depth that
 * is not finite, so the drawing and calculation code uses the value without checking it. Depth
 * counts downwards while the drawing's y has the opposite sign, hence the negations in the hit
 * test and the drawing methods. Painter draws the level and, for the focused object, its handles;
 * Streamer writes and reads the record.
 */
#include "observationlevel.h"

#include <cmath>
#include <ostream>
#include <typeinfo>

#include "bastramodule.h"
#include "dc.h"
#include "drawunits.h"
#include "exceptions.h"
#include "gdi.h"
#include "gdi.h"
#include "qvndib.h"
#include "qvndll.h"
#include "quantityuihelper.h"
#include "regvalue.h"
#include "uihandle.h"

const ObservationLevel::Length ObservationLevel::def_depth(0.0);
// Shared by all levels, in logical units: half the height of the handle box and also the reach of
// the hit test. InitializeGraphics can replace it from the registry.
std::int32_t ObservationLevel::symbolSize = 20;

namespace {
TBitmap *LevelPicture(unsigned id) {
  return new TBitmap(TBitmap::FromResource(*BastraModule::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}
}  // namespace

ObservationLevel::ObservationLevel(const std::string &name, const Length &depth)
    : EngineeringObject(name), depth_(depth) {
  // The check covers the base class's own rules as well as the depth, so a NaN or infinite depth
  // never yields an object.
  if (!IsValid()) throw InvalidObject("C'tor", "ObservationLevel");
}

// Used when a record is read: the depth stays 0 until the streamer fills it in.
ObservationLevel::ObservationLevel(StreamableInit i) : EngineeringObject(i), depth_(0.0) {}

ObservationLevel::ObservationLevel(const ObservationLevel &other) = default;

ObservationLevel &ObservationLevel::operator=(const ObservationLevel &other) {
  if (this != &other) {
    EngineeringObject::operator=(other);
    depth_ = other.depth_;
  }
  return *this;
}

ObservationLevel::~ObservationLevel() = default;

// The cast throws std::bad_cast for an object of another class, before anything here has changed.
void ObservationLevel::Copy(const EngineeringObject &other) { *this = dynamic_cast<const ObservationLevel &>(other); }

std::string ObservationLevel::Type() const { return BastraString(2002); }

TBitmap *ObservationLevel::CreateBitmap(bool large) const {
  if (!large) return LevelPicture(402);
  return LevelPicture(ScreenCaps().Supports256Colours() ? 404 : 403);
}

TBitmap *ObservationLevel::CreateIconStrip() const { return LevelPicture(400); }

bool ObservationLevel::IsAt(const Length &, const Length &y) const {
  // A level at depth 3 lies at y = -3, where the difference is 0. The horizontal position is
  // ignored because the line spans the full width.
  return std::fabs(-y.Value() - depth_.Value()) < FromLogicalUnits(Length(symbolSize)).Value();
}

void ObservationLevel::AddCalculationNodes(std::list<Length> &depths) const {
  EngineeringObject::AddCalculationNodes(depths);
  // Puts a node exactly at the level. It is appended as it comes, so the list is neither sorted
  // nor cleared of duplicates here.
  depths.push_back(depth_);
}

bool ObservationLevel::IsValid() const { return EngineeringObject::IsValid() && IsValidDepth(depth_); }

bool ObservationLevel::IsValidDepth(const Length &depth) { return std::isfinite(depth.Value()); }

void ObservationLevel::Depth(const Length &depth) {
  // Tested before the assignment, so a refused value leaves the old depth in place.
  if (!IsValidDepth(depth)) throw InvalidInput("ObservationLevel::Depth", depth.Value());
  depth_ = depth;
}

void ObservationLevel::PrintDetails(std::ostream &os, const OutputParams &params) const {
  // Ends without a line break; PrintProperties adds it.
  os << QVNDLL::Instance()->LoadString(101) << " = " << InOutputUnits(depth_, params.si);
}

void ObservationLevel::PrintProperties(std::ostream &os, const OutputParams &params) const {
  EngineeringObject::PrintProperties(os, params);
  PrintDetails(os, params);
  os << '\n';
}

// ------------------------------------------------------------ defaults

void ObservationLevel::LoadDefaults(const TRegKey &key) {
  EngineeringObject::LoadDefaults(key);
  // Goes through the setter, so a stored value that is not finite throws here instead of entering
  // the object.
  Depth(RegQuantity<Length>(key, "Depth", def_depth).Get());
}

void ObservationLevel::SaveDefaults(const TRegKey &key) const {
  EngineeringObject::SaveDefaults(key);
  RegQuantity<Length>(key, "Depth", def_depth).Set(depth_);
}

void ObservationLevel::SaveFactoryDefaults(const TRegKey &key) const {
  EngineeringObject::SaveFactoryDefaults(key);
  // Writes the built-in default and not this object's depth, unlike SaveDefaults.
  RegQuantity<Length>(key, "Depth", def_depth).Set(def_depth);
}

void ObservationLevel::InitializeGraphics(const std::string &base) {
  TRegKey key(TRegRoot::LocalMachine, base + "\\ObservationLevel\\Symbol", KEY_READ, TRegKey::CreateOK);
  DrawingUnits::ReadSymbolSize(key, "SymbolSize", symbolSize);
}

// ------------------------------------------------------------ drawing

void ObservationLevel::DrawSymbol(TDC &dc, int left, int right) const {
  const int y = -ToLogicalUnits(depth_);
  dc.MoveTo(left, y);
  dc.LineTo(right, y);
}

void ObservationLevel::DrawHandles(TDC &dc, int left, int right) const {
  const int y = -ToLogicalUnits(depth_);
  // With a symbolSize of 20 the box runs from y - 20 to y + 20, centred on the line.
  TUIHandle(TRect(left, y - symbolSize, right, y + symbolSize), EngineeringObject::handle_style,
            EngineeringObject::handle_size)
      .Paint(dc);
}

ObservationLevel::Painter::Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &selection,
                                   const EngineeringObject *focus)
    : EngineeringObject::Painter(dc, rect, selection, focus, new TPen(TColor(128, 0, 128), 0, PS_DASH),
                                 new TBrush(TColor(128, 0, 128))) {}

void ObservationLevel::Painter::operator()(const EngineeringObject *object) {
  // Objects of other kinds are passed over, so the painter can be run over a mixed list.
  const auto *level = dynamic_cast<const ObservationLevel *>(object);
  if (!level) return;
  level->DrawSymbol(dc_, rect_.left, rect_.right);
  if (IsFocus(object)) {
    level->DrawHandles(dc_, rect_.left, rect_.right);
    // Selects the painter's own pen and brush again after the handles, ready for the next level.
    SetGDIObjects();
  }
}

// ------------------------------------------------------------ records

void ObservationLevel::Streamer::Write(opstream &os) const {
  WriteBaseObject<EngineeringObject>(level_, os);
  // The base part comes first and the depth second; Read must take them in the same order.
  Length::writeRef(os, level_->depth_);
}

void *ObservationLevel::Streamer::Read(ipstream &is, uint32) const {
  if (!level_) is.Fail("record of an observation level read into an object of another class");
  ReadBaseObject<EngineeringObject>(level_, is);
  // Noted before the depth is read, so that the error points at the start of the value and not
  // past it.
  const std::size_t at = is.Position();
  Length depth;
  is.readTransient(depth);
  if (!IsValidDepth(depth)) is.FailAt(at, "observation level depth is not a finite number");
  // Stored only after the check; the value is read into a local first.
  level_->depth_ = depth;
  return level_;
}

ipstream &ObservationLevel::readPtr(ipstream &is, ObservationLevel *&obj) {
  obj = ReadPointerOrNull<ObservationLevel>(is);
  return is;
}

ipstream &ObservationLevel::readRef(ipstream &is, ObservationLevel &obj) {
  TStreamableBase *p = &obj;
  is.readObject(p);
  return is;
}

opstream &ObservationLevel::writePtr(opstream &os, const ObservationLevel *obj) {
  os.writeObjectPointer(obj);
  return os;
}

opstream &ObservationLevel::writeRef(opstream &os, const ObservationLevel &obj) {
  os.writeObject(&obj);
  return os;
}
