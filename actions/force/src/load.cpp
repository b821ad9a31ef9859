// The load part common to the three kinds: depth, defaults, printed depth
// and level, record, symbol sizes.
#include <cmath>
#include <ostream>

#include "drawunits.h"
#include "exceptions.h"
#include "gdi.h"
#include "load.h"
#include "loaddll.h"
#include "quantityuihelper.h"
#include "qvndll.h"
#include "regvalue.h"

// These three are shared by all loads and are the fallback when the registry holds no value. The
// two sizes also set the areas in which the kinds' IsAt finds a load, so picking follows drawing.
Load::Length Load::def_depth(0.0);
std::int32_t Load::symbolSize = 80;
std::int32_t Load::symbolLength = 200;

Load::Load(const std::string &name, const Length &depth, Action::Duration duration, Action::Effect effect)
    : Action(name, duration, effect), depth_(depth) {
  // Asks only for the load part: a kind's magnitude is not yet set here, so each kind tests its
  // own fields in its own constructor.
  if (!Load::IsValid()) throw InvalidObject("C'tor", "Load");
}

Load::Load(StreamableInit i) : Action(i) {}

Load::Load(const Load &other) : Action(other) { Init(other); }

Load &Load::operator=(const Load &other) {
  if (this != &other) {
    Action::operator=(other);
    Init(other);
  }
  return *this;
}

Load::~Load() = default;

void Load::Depth(const Length &depth) {
  // Tested before the assignment, so a refused depth leaves the old one in place.
  if (!IsValidDepth(depth)) throw InvalidInput("Load::Depth", depth.Value());
  depth_ = depth;
}

bool Load::IsValidDepth(const Length &depth) const { return std::isfinite(depth.Value()); }

std::string Load::DefaultName() const { return ForceString(LoadStrings::FamilyName); }

std::uint32_t Load::TypeHash() const {
  // FNV-1a of the family's class name: one value for every kind.
  std::uint32_t h = 2166136261u;
  // Each byte is mixed in by xor, then multiplied; the product wraps at 32 bits, which the
  // unsigned type makes well defined. The three kinds don't override this, so they share the
  // value.
  for (unsigned char c : std::string("Load")) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

void Load::AddCalculationNodes(std::list<Length> &depths) const { depths.push_back(depth_); }

bool Load::IsValid() const { return Action::IsValid() && IsValidDepth(depth_); }

ResourceCursor Load::GetDropCursor() const { return {LoadDLL::Instance(), 1}; }

ResourceCursor Load::GetCopyCursor() const { return {LoadDLL::Instance(), 3}; }

void Load::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Action::PrintProperties(os, params);
  const Length unit = QuantityUIHelper<Length>(params.si).OutputUnits();
  os << QVNDLL::Instance()->LoadString(101) << " = " << depth_.ConvertTo(unit) << '\n';
  // With the datum at 10 m and a depth of 3 m this prints a level of 7 m; a load above the datum
  // has a negative depth and a level higher than the datum.
  os << QVNDLL::Instance()->LoadString(110) << " = " << (params.datum - depth_).ConvertTo(unit) << "OD\n";
}

void Load::LoadDefaults(const TRegKey &key) {
  Action::LoadDefaults(key);
  // Goes through the checked setter, so a depth that is not finite throws InvalidInput, by which
  // time the action's defaults are already loaded.
  Depth(RegQuantity<Length>(key, "Depth", def_depth));
}

void Load::SaveDefaults(const TRegKey &key) const {
  Action::SaveDefaults(key);
  RegQuantity<Length>(key, "Depth", def_depth).Set(depth_);
}

void Load::SaveFactoryDefaults(const TRegKey &key) const {
  Action::SaveFactoryDefaults(key);
  // Writes the class default, not this object's depth.
  RegQuantity<Length>(key, "Depth", def_depth).Set(def_depth);
}

int Load::DrawingDepth() const { return DrawingUnits::FromMetres(depth_.Value()); }

void Load::InitializeGraphics(const std::string &base) {
  TRegKey key(TRegRoot::LocalMachine, base + "\\Load", KEY_READ, TRegKey::CreateOK);
  if (!key.IsOpen()) return;
  DrawingUnits::ReadSymbolSize(key, "SymbolSize", symbolSize);
  DrawingUnits::ReadSymbolSize(key, "SymbolLength", symbolLength);
}

ipstream &Load::readPtr(ipstream &is, Load *&obj) {
  obj = ReadTypedPointer<Load>(is, "Load");
  return is;
}

void *Load::Streamer::Read(ipstream &is, uint32 version) const {
  // The action part comes first, in the order Write puts it out. The version passed in is that of
  // the load part, not that of the kind around it.
  ReadBaseObject<Action>(load_, is);
  if (version >= 2) {
    Length::readRef(is, load_->depth_);
  } else {
    load_->depth_ = Length(is.readDouble());
  }
  // The stream fills depth_ directly, past the checked setter, so the test is made here for both
  // versions.
  if (!load_->IsValidDepth(load_->depth_)) is.Fail("Load: depth is not a finite number");
  return load_;
}

void Load::Streamer::Write(opstream &os) const {
  WriteBaseObject<Action>(load_, os);
  Length::writeRef(os, load_->depth_);
}

// The argument is ignored.
TBitmap *Load::CreateBitmapStrip(int) {
  return new TBitmap(TBitmap::FromResource(*LoadDLL::Instance(), "bitmaps/301.png"));
}
