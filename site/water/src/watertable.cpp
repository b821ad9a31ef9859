/*
 * Holds what the water tables share: a depth and a density with their checks, stored defaults,
 * printed properties and stream records. GroundWaterTable adds an ambient pressure and a
 * connection flag, and gets the pressure at a level from a starting pressure and a gradient. Both
 * classes let their base do its part first and then handle their own fields, and reading must
 * follow the order of writing. The setters and the stream readers apply the same range checks. The
 * symbol's offset and size are static, so InitializeGraphics changes them for all tables at once.
 */
#include "watertable.h"

#include <cmath>
#include <ostream>

#include "angle.h"
#include "exceptions.h"
#include "gdi.h"
#include "qvndib.h"
#include "qvndll.h"
#include "regvalue.h"
#include "sitestream.h"
#include "sitetext.h"
#include "units.h"
#include "waterdll.h"

using Length = WaterTable::Length;

const Length WaterTable::def_depth(0.0);
const WaterTable::DensityQ WaterTable::def_density(1000.0);
const WaterTable::DensityQ WaterTable::pureDensity(1000.0);
const WaterTable::DensityQ WaterTable::minDensity(900.0);
const WaterTable::DensityQ WaterTable::maxDensity(1100.0);
int WaterTable::symbolOffset = 200;
int WaterTable::symbolSize = 40;

// For an object about to be read: the depth and density are left for Streamer::Read to fill.
WaterTable::WaterTable(StreamableInit i) : EngineeringObject(i) {}

WaterTable::WaterTable(const std::string &name)
    : EngineeringObject(name), depth_(def_depth), density_(def_density) {}

WaterTable::WaterTable(const std::string &name, const Length &depth, const DensityQ &density)
    : EngineeringObject(name), depth_(depth), density_(density) {}

WaterTable::WaterTable(const WaterTable &other) : EngineeringObject(other) { Init(other); }

WaterTable &WaterTable::operator=(const WaterTable &other) {
  if (this != &other) {
    EngineeringObject::operator=(other);
    Init(other);
  }
  return *this;
}

WaterTable::~WaterTable() = default;

// Copies this class's own fields for both the copy constructor and the assignment. A new field has
// to be added here, or copies lose it.
void WaterTable::Init(const WaterTable &other) {
  depth_ = other.depth_;
  density_ = other.density_;
}

std::string WaterTable::DefaultName() const { return WaterString(WaterStrings::FamilyName); }

// The whole width of the drawing counts, as only the height is compared. y runs upwards and the
// depth downwards, so a table at 2 m has y = -2 m and t = 0. With a symbol size of 40, a click at
// y = -2.3 m gives t = 30 and hits; one at -2.5 m gives 50 and misses.
bool WaterTable::IsAt(const Length &, const Length &y) const {
  const int t = ToLogicalUnits(-y - depth_);
  return std::abs(t) < symbolSize;
}

// Puts a node exactly at the level, where the pressure diagram begins.
void WaterTable::AddCalculationNodes(std::list<Length> &depths) const { depths.push_back(depth_); }

bool WaterTable::IsValid() const {
  return EngineeringObject::IsValid() && IsValidDepth(depth_) && IsValidDensity(density_);
}

ResourceCursor WaterTable::GetDropCursor() const { return {WaterTableDLL::Instance(), 1}; }

ResourceCursor WaterTable::GetCopyCursor() const { return {WaterTableDLL::Instance(), 3}; }

void WaterTable::PrintProperties(std::ostream &os, const OutputParams &params) const {
  EngineeringObject::PrintProperties(os, params);
  os << QVNDLL::Instance()->LoadString(101) << " = ";
  PrintInOutputUnits(os, depth_, params.si) << '\n';
  os << QVNDLL::Instance()->LoadString(110) << " = ";
  // The level as a height: with the datum at 12.5 m and a depth of 3 m it prints 9.5 m.
  PrintInOutputUnits(os, params.datum - depth_, params.si) << "OD\n";
  os << WaterString(WaterStrings::Gradient) << " = ";
  PrintInOutputUnits(os, PressureGradient(), params.si) << '\n';
  os << WaterString(WaterStrings::Density) << " = ";
  PrintInOutputUnits(os, density_, params.si) << '\n';
}

void WaterTable::LoadDefaults(const TRegKey &key) {
  EngineeringObject::LoadDefaults(key);
  // The setters check what the registry holds, so a density outside the limits throws
  // InvalidInput, with the depth already replaced.
  Depth(RegQuantity<Length>(key, "Depth", def_depth).Get());
  Density(RegQuantity<DensityQ>(key, "Density", def_density).Get());
}

void WaterTable::SaveDefaults(const TRegKey &key) const {
  EngineeringObject::SaveDefaults(key);
  RegQuantity<Length>(key, "Depth", def_depth).Set(depth_);
  RegQuantity<DensityQ>(key, "Density", def_density).Set(density_);
}

void WaterTable::SaveFactoryDefaults(const TRegKey &key) const {
  EngineeringObject::SaveFactoryDefaults(key);
  RegQuantity<Length>(key, "Depth", def_depth).Set(def_depth);
  RegQuantity<DensityQ>(key, "Density", def_density).Set(def_density);
}

// Any depth passes, even a negative one, which lies above the zero level.
bool WaterTable::IsValidDepth(const Length &) const { return true; }

void WaterTable::Depth(const Length &depth) {
  if (!IsValidDepth(depth)) throw InvalidInput("WaterTable::Depth", depth.Value());
  depth_ = depth;
}

bool WaterTable::IsValidDensity(const DensityQ &density) const {
  // Both limits are allowed: 900 and 1100 kg/m^3 pass.
  return density >= minDensity && density <= maxDensity;
}

void WaterTable::Density(const DensityQ &density) {
  if (!IsValidDensity(density)) throw InvalidInput("WaterTable::Density", density.Value());
  density_ = density;
}

// A level equal to the depth is in scope. The PressureAt methods that go on to compute a pressure
// call this first, so level - Depth() is not negative there.
void WaterTable::CheckScope(const Length &level) const {
  if (level < depth_) throw Exception(WaterStrings::OutOfScopeMsg, WaterTableDLL::Instance());
}

WaterTable *WaterTable::CloneWithDepth(const Length &level) const {
  // The setter may throw, and the smart pointer then frees the clone. On success the caller owns
  // the object returned.
  std::unique_ptr<WaterTable> clone(static_cast<WaterTable *>(Clone()));
  clone->Depth(level);
  return clone.release();
}

// Only the right limit decides. A drawing from 0 to 500 puts the symbol at +200, and one from -500
// to 0 puts it at -200.
int WaterTable::HorizontalPosition(int, int right) const { return right > 0 ? symbolOffset : -symbolOffset; }

TBitmap *WaterTable::CreateBitmapStrip(int) { return WaterBitmap(WaterBitmaps::IconStrip); }

// The pictures are numbered in runs, with n counting from the start of each. The small ones have a
// single run; the large ones have two, chosen by the colours the screen can show.
TBitmap *WaterTable::KindBitmap(int n, bool large) {
  if (!large) return WaterBitmap(WaterBitmaps::FirstSmall + n);
  if (ScreenCaps().Supports256Colours()) return WaterBitmap(WaterBitmaps::FirstLarge256 + n);
  return WaterBitmap(WaterBitmaps::FirstLarge16 + n);
}

void WaterTable::InitializeGraphics(const std::string &base) {
  TRegKey key(TRegRoot::LocalMachine, base + "\\WaterTable\\Symbol", KEY_READ, TRegKey::CreateOK);
  // The present offset is the fallback, so a missing entry leaves it as it is.
  symbolOffset = RegValue<int>(key, "Offset", symbolOffset).Get();
  // A size below one drawing unit would leave no band to click in.
  const int size = RegValue<int>(key, "Size", symbolSize).Get();
  if (size >= 1) symbolSize = size;
}

ipstream &WaterTable::readPtr(ipstream &is, WaterTable *&obj) {
  obj = ReadPointerOrNull<WaterTable>(is);
  return is;
}

ipstream &WaterTable::readRef(ipstream &is, WaterTable &obj) {
  TStreamableBase *p = &obj;
  is.readObject(p);
  return is;
}

opstream &WaterTable::writePtr(opstream &os, const WaterTable *obj) {
  os.writeObjectPointer(obj);
  return os;
}

opstream &WaterTable::writeRef(opstream &os, const WaterTable &obj) {
  os.writeObject(&obj);
  return os;
}

void WaterTable::Streamer::Write(opstream &os) const {
  WriteBaseObject<EngineeringObject>(object_, os);
  // Depth before density: Read depends on this order.
  Length::writeRef(os, object_->depth_);
  DensityQ::writeRef(os, object_->density_);
}

void *WaterTable::Streamer::Read(ipstream &is, uint32 version) const {
  ReadBaseObject<EngineeringObject>(object_, is);
  if (version >= 2) {
    Length::readRef(is, object_->depth_);
    DensityQ::readRef(is, object_->density_);
  } else {
    // Before version 2 the fields were bare doubles, already in m and kg/m^3, so they need no
    // scaling, unlike the old pressures and gradients.
    object_->depth_ = Length(is.readDouble());
    object_->density_ = DensityQ(is.readDouble());
  }
  // IsValidDepth sets no limit in this class, so this is what keeps out a depth that is infinite
  // or not a number.
  RequireFinite(is, object_->depth_.Value(), "WaterTable", "depth");
  RequireFinite(is, object_->density_.Value(), "WaterTable", "density");
  // The setters' ranges: a table read is one its sheet could have made.
  if (!object_->IsValidDepth(object_->depth_))
    is.Fail("WaterTable: depth " + Exception::ToText(object_->depth_.Value()) + " m is refused");
  if (!object_->IsValidDensity(object_->density_))
    is.Fail("WaterTable: density " + Exception::ToText(object_->density_.Value()) + " kg/m^3 is outside " +
            Exception::ToText(minDensity.Value()) + " to " + Exception::ToText(maxDensity.Value()) + " kg/m^3");
  return object_;
}

// ------------------------------------------------------------ ground water

const bool GroundWaterTable::def_is_connected = true;
const WaterTable::Pressure GroundWaterTable::def_ambient_pr(0.0);

GroundWaterTable::GroundWaterTable(StreamableInit i) : WaterTable(i) {}

GroundWaterTable::GroundWaterTable(const std::string &name)
    : WaterTable(name), connected_(def_is_connected), ambient_(def_ambient_pr) {}

GroundWaterTable::GroundWaterTable(const std::string &name, const Length &depth, bool connected,
                                   const Pressure &ambient, const DensityQ &density)
    : WaterTable(name, depth, density), connected_(connected), ambient_(ambient) {
  // Covers the depth, density and ambient pressure. A field added by a derived kind is not yet
  // built at this point and cannot be checked here.
  if (!GroundWaterTable::IsValid()) throw InvalidObject("C'tor", "GroundWaterTable");
}

GroundWaterTable::GroundWaterTable(const GroundWaterTable &other) : WaterTable(other) { Init(other); }

GroundWaterTable &GroundWaterTable::operator=(const GroundWaterTable &other) {
  if (this != &other) {
    WaterTable::operator=(other);
    Init(other);
  }
  return *this;
}

GroundWaterTable::~GroundWaterTable() = default;

void GroundWaterTable::Init(const GroundWaterTable &other) {
  connected_ = other.connected_;
  ambient_ = other.ambient_;
}

bool GroundWaterTable::IsValid() const { return WaterTable::IsValid() && IsValidAmbientPressure(ambient_); }

// Zero is allowed, and has to be, as it is the default.
bool GroundWaterTable::IsValidAmbientPressure(const Pressure &p) const { return p >= Pressure(0.0); }

void GroundWaterTable::AmbientPressure(const Pressure &p) {
  if (!IsValidAmbientPressure(p)) throw InvalidInput("GroundWaterTable::AmbientPressure", p.Value());
  ambient_ = p;
}

// The ambient pressure is shown only for a table that is not connected, though it is stored and
// streamed in either case. No line end is written, because the printout puts this text in a cell;
// PrintProperties adds its own.
void GroundWaterTable::PrintDetails(std::ostream &os, const OutputParams &params) const {
  if (connected_) {
    os << WaterString(WaterStrings::Connected);
  } else {
    os << WaterString(WaterStrings::AmbientPressure) << " = ";
    PrintInOutputUnits(os, ambient_, params.si);
  }
}

void GroundWaterTable::PrintProperties(std::ostream &os, const OutputParams &params) const {
  WaterTable::PrintProperties(os, params);
  PrintDetails(os, params);
  os << '\n';
}

void GroundWaterTable::LoadDefaults(const TRegKey &key) {
  WaterTable::LoadDefaults(key);
  // A negative pressure in the registry throws here, before the connection flag is replaced.
  AmbientPressure(RegQuantity<Pressure>(key, "AmbientPressure", def_ambient_pr).Get());
  connected_ = RegValue<bool>(key, "IsConnected", def_is_connected).Get();
}

void GroundWaterTable::SaveDefaults(const TRegKey &key) const {
  WaterTable::SaveDefaults(key);
  RegQuantity<Pressure>(key, "AmbientPressure", def_ambient_pr).Set(ambient_);
  RegValue<bool>(key, "IsConnected", def_is_connected).Set(connected_);
}

void GroundWaterTable::SaveFactoryDefaults(const TRegKey &key) const {
  WaterTable::SaveFactoryDefaults(key);
  RegQuantity<Pressure>(key, "AmbientPressure", def_ambient_pr).Set(def_ambient_pr);
  RegValue<bool>(key, "IsConnected", def_is_connected).Set(def_is_connected);
}

// With the table at 2 m, a gradient of 10 kN/m^3 and a starting pressure of 5 kPa, the pressure at
// 5 m is 5 + 10 * 3 = 35 kPa. InvertedWaterTable builds on this and refuses a negative result.
WaterTable::Pressure GroundWaterTable::PressureAt(const Length &level, const Pressure &above) const {
  CheckScope(level);
  return StartingPressure(above) + PressureGradient() * (level - Depth());
}

void GroundWaterTable::Streamer::Write(opstream &os) const {
  WriteBaseObject<WaterTable>(ground_, os);
  Pressure::writeRef(os, ground_->ambient_);
  // The flag takes a whole 32-bit word, and Read takes any value but zero as connected.
  os.writeWord32(ground_->connected_ ? 1 : 0);
}

void *GroundWaterTable::Streamer::Read(ipstream &is, uint32 version) const {
  ReadBaseObject<WaterTable>(ground_, is);
  // A version 1 record holding 20.0 means 20 kPa and becomes 20000 Pa.
  if (version >= 2)
    Pressure::readRef(is, ground_->ambient_);
  else
    ground_->ambient_ = Pressure(is.readDouble() * 1000);  // kPa
  RequireFinite(is, ground_->ambient_.Value(), "GroundWaterTable", "ambient pressure");
  // The flag follows the pressure in old and new records alike, so it is read outside the version
  // branch.
  ground_->connected_ = is.readWord32() != 0;
  if (!ground_->IsValidAmbientPressure(ground_->ambient_))
    is.Fail("GroundWaterTable: ambient pressure " + Exception::ToText(ground_->ambient_.Value()) +
            " Pa is negative");
  return ground_;
}
