/*
 * Holds what the kinds of surcharge share: a level, kept as a depth, with its checks, registry
 * defaults, printing, streaming and drawing. The stresses come from derived classes; StressesAt
 * here only joins their two queries. Depth counts downwards while drawing coordinates grow
 * upwards, so the depth is negated where the two meet. The symbol sizes are static and shared, and
 * InitializeGraphics has to run before painting for the registry's sizes to count.
 */
#include "surcharge.h"

#include <cmath>
#include <ostream>

#include "common.h"
#include "dc.h"
#include "drawunits.h"
#include "exceptions.h"
#include "gdi.h"
#include "qvndll.h"
#include "regvalue.h"
#include "surchargedll.h"
#include "uihandle.h"

using namespace surch;

Length Surcharge::def_depth(0.0);
int Surcharge::symbolSize = 40;
// Starts at 3 x 40 = 120 and is worked out once: a later change of symbolSize does not alter it.
int Surcharge::symbolHeight = 3 * Surcharge::symbolSize;

Surcharge::Surcharge(const std::string &name, const Length &depth, Action::Duration duration, Action::Effect effect)
    : Action(name, duration, effect), depth_(depth) {
  // Runs once depth_ is set; throwing here means that the object never comes into being.
  if (!Surcharge::IsValid()) throw InvalidObject("C'tor", "Surcharge");
}

Surcharge &Surcharge::operator=(const Surcharge &other) {
  if (this != &other) {
    Action::operator=(other);
    depth_ = other.depth_;
  }
  return *this;
}

Surcharge::~Surcharge() = default;

std::string Surcharge::DefaultName() const { return SurchargeString(SurchargeStrings::FamilyName); }

// Hashes a fixed literal, so derived classes that do not override this share one value.
std::uint32_t Surcharge::TypeHash() const {
  // FNV-1a of the family's class name, as the base hashes a class's name.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : std::string("Surcharge")) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

bool Surcharge::IsAt(const Length &, const Length &y) const {
  // With symbolHeight 120, h is 1.2: a surcharge at depth 2 is hit from y = -2 up to y = -0.8,
  // whatever the x.
  const double h = symbolHeight / 100.0;
  const double up = -y.Value();
  return depth_.Value() - h <= up && up <= depth_.Value();
}

void Surcharge::StressesAt(const Length &depth, const Ratio &K, const Ratio &nu, const Length &excavation,
                           Pressure &vertical, Pressure &horizontal) const {
  // Two separate calls, so a class that overrides either query is asked its own. If the second
  // throws, vertical has already been changed.
  vertical = VertStressAt(depth, K, nu, excavation);
  horizontal = HorzStressAt(depth, K, nu, excavation);
}

// Stresses can jump at this level, as a uniform load's do from 0 to their full value. The depth is
// appended without sorting or removing duplicates.
void Surcharge::AddCalculationNodes(std::list<Length> &depths) const { depths.push_back(depth_); }

ResourceCursor Surcharge::GetDropCursor() const { return {SurchargeDLL::Instance(), 1}; }
ResourceCursor Surcharge::GetCopyCursor() const { return {SurchargeDLL::Instance(), 3}; }

void Surcharge::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Action::PrintProperties(os, params);
  PrintLine(os, QVNDLL::Instance()->LoadString(101), depth_, params.si);
  os << QVNDLL::Instance()->LoadString(110) << " = ";
  // The level relative to the datum: datum 10 and depth 2 print 8.
  WriteQuantity(os, Length(params.datum - depth_), params.si);
  os << "OD\n";
}

// A surcharge's class defaults leave out the action's duration and effect:
// the engineering object's part, then the depth.
void Surcharge::LoadDefaults(const TRegKey &key) {
  EngineeringObject::LoadDefaults(key);
  // Goes through the checking setter: an invalid registry value throws InvalidInput and leaves
  // depth_ as it was.
  Depth(RegQuantity<Length>(key, "Depth", def_depth).Get());
}

void Surcharge::SaveDefaults(const TRegKey &key) const {
  EngineeringObject::SaveDefaults(key);
  RegQuantity<Length>(key, "Depth", def_depth).Set(depth_);
}

void Surcharge::SaveFactoryDefaults(const TRegKey &key) const {
  EngineeringObject::SaveFactoryDefaults(key);
  // Writes the built-in default, not this object's depth_.
  RegQuantity<Length>(key, "Depth", def_depth).Set(def_depth);
}

void Surcharge::Depth(const Length &depth) {
  if (!IsValidDepth(depth)) throw InvalidInput("Surcharge::Depth", depth.Value());
  depth_ = depth;
}

void Surcharge::InitializeGraphics(const std::string &appKey) {
  TRegKey key(TRegRoot::LocalMachine, appKey + "\\Surcharge\\Symbol", KEY_READ, TRegKey::CreateOK);
  // The arrows are spaced by the size: a size of 0 or less would never
  // advance, and is refused with any other absurd size.
  DrawingUnits::ReadSymbolSize(key, "Size", symbolSize);
  DrawingUnits::ReadSymbolSize(key, "Height", symbolHeight);
}

TBitmap *Surcharge::CreateBitmapStrip(int) {
  return new TBitmap(TBitmap::FromResource(*SurchargeDLL::Instance(), "bitmaps/300.png"));
}

int Surcharge::ToDrawingUnits(const Length &length) { return DrawingUnits::FromMetres(length.Value()); }

void Surcharge::DrawSymbol(TDC &dc, int x1, int x2, int size, int height) const {
  if (size <= 0) return;
  const int y = -ToDrawingUnits(depth_);
  if (x1 > x2) std::swap(x1, x2);
  // x2 itself is excluded: from 0 to 100 at size 40, arrows stand at 0, 40 and 80. The long long
  // counter keeps the last step from overflowing when x2 is near the largest int.
  for (long long x = x1; x < x2; x += size) DrawSymbolAt(dc, static_cast<int>(x), y, size, height);
}

void Surcharge::DrawHandles(TDC &dc, int x1, int x2, int, int height) const {
  const int y = -ToDrawingUnits(depth_);
  TUIHandle(TRect(x1, y + height, x2, y), EngineeringObject::handle_style, EngineeringObject::handle_size).Paint(dc);
}

// The arrow's tip rests on the level y and its shaft rises to y + height. With y = -200, size 40
// and height 120, the head's base is at -160 and the shaft ends at -80.
void Surcharge::DrawSymbolAt(TDC &dc, int x, int y, int size, int height) const {
  const int half = symbolSize / 2;
  const TPoint head[3] = {TPoint(x, y), TPoint(x + half, y + size), TPoint(x - half, y + size)};
  dc.Polygon(head, 3);
  dc.MoveTo(x, y);
  dc.LineTo(x, y + height);
}

ipstream &Surcharge::readPtr(ipstream &is, Surcharge *&obj) { return ReadPointerAs(is, obj, "Surcharge"); }

void *Surcharge::Streamer::Read(ipstream &is, uint32 version) const {
  ReadBaseObject<Action>(surcharge_, is);
  if (version <= 1)
    surcharge_->depth_ = Length(ReadOldDouble(is, "Surcharge", "depth"));
  else
    ReadChecked(is, "Surcharge", surcharge_->depth_, "depth");
  // Reading stores depth_ directly, bypassing the setter's check, so the range is checked here for
  // both stream versions.
  CheckRange(is, "Surcharge", surcharge_->IsValidDepth(surcharge_->depth_), "depth", surcharge_->depth_.Value());
  return surcharge_;
}

void Surcharge::Streamer::Write(opstream &os) const {
  // Base part first, then the depth: the order in which Read takes them.
  WriteBaseObject<Action>(surcharge_, os);
  Length::writeRef(os, surcharge_->depth_);
}

// ---- painter

Surcharge::Painter::Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
                            const EngineeringObject *focus)
    : EngineeringObject::Painter(dc, rect, objects, focus, new TPen(TColor::LtRed, 1, PS_SOLID),
                                 new TBrush(TColor::LtRed)) {}

void Surcharge::Painter::operator()(const EngineeringObject *object) {
  const Surcharge *s = dynamic_cast<const Surcharge *>(object);
  if (!s) return;
  s->DrawSymbol(dc_, rect_.left, rect_.right, symbolSize, symbolHeight);
  if (IsFocus(object)) {
    s->DrawHandles(dc_, rect_.left, rect_.right, symbolSize, symbolHeight);
    SetGDIObjects();  // painting the handles changed them
  }
}
