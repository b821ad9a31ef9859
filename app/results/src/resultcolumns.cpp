/*
 * Gives the columns of the result tables their values and units. A column holds only a name and a
 * side; the name leads to a caller in a static map shared by all columns, and the caller reads the
 * sub-horizon and converts the figure. The map is built from a fixed table of entries when it is
 * found empty, and freed when the last column goes, which a static count tracks. Constructors that
 * make a column from its texts or an id build the map at once, while copied and streamed columns
 * leave it to the first lookup.
 */
#include "resultcolumns.h"

#include "bastramodule.h"
#include "resulttablestrings.h"

namespace {

// Has to be the same text as the one readPtr passes, as it names the class in a stream.
const TStreamableClass columnRegistration("BastraSpreadsheetPage::ColProps", &BuildStreamer<ResultColProps>);

using Length = Quantity<0, 1, 0, double>;
using Ratio = Quantity<0, 0, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;
using Moment = Quantity<1, 1, -2, double>;
using ForcePerLength = Quantity<1, 0, -2, double>;

// One entry of the map: the text id naming the column and its caller.
struct Entry {
  unsigned id;
  // A function and not a ready caller: the map can be freed and built again, and each build needs
  // new objects.
  ResultCaller *(*make)();
};

// For quantities with one value per sub-horizon. The accessor may be null, as it is for the prop
// forces, whose callers serve for their units only.
template <class Q>
ResultCaller *Unsided(Q (SubHorizon::*a)() const) {
  return new Converter<Q>(a, new QuantityUIHelper<Q>(true));
}
ResultCaller *Sided(Pressure (SubHorizon::*a)(int) const, bool nett = false) {
  return new SidedConverter<Pressure>(a, new QuantityUIHelper<Pressure>(true), nett);
}
// A moment per length of wall has the dimensions of a force, kN m/m being kN, so the type cannot
// tell the two apart. This helper marks the value as a moment; the prop force entries use the
// plain helper with the same type.
ResultCaller *MomentCaller(Moment (SubHorizon::*a)() const) {
  return new Converter<Moment>(a, new MomentOfForcePerLengthUIHelper(true));
}

using S = SubHorizon;
namespace R = ResultTableStrings;

// The quantities of the result tables, in the order they are entered.
const Entry kEntries[] = {
    {R::Depth, [] { return Unsided<Length>(&S::Depth); }},
    {R::VertTotalStress, [] { return Sided(&S::VertTotalStress); }},
    {R::PoreWaterPressure, [] { return Sided(&S::PoreWaterPressure); }},
    {R::VertEffectiveStress, [] { return Sided(&S::VertEffectiveStress); }},
    {R::K, []() -> ResultCaller * { return new SidedConverter<Ratio>(&S::K, new QuantityUIHelper<Ratio>(true)); }},
    {R::Kc, []() -> ResultCaller * { return new SidedConverter<Ratio>(&S::Kc, new QuantityUIHelper<Ratio>(true)); }},
    {R::HorzEffectiveStress, [] { return Sided(&S::HorzEffectiveStress); }},
    {R::HorzTotalStress, [] { return Sided(&S::HorzTotalStress); }},
    {R::VertSurchargePressure, [] { return Sided(&S::VertSurchargePressure); }},
    {R::HorzSurchargePressure, [] { return Sided(&S::HorzSurchargePressure); }},
    {R::SoilPressure, [] { return Sided(&S::SoilPressure, true); }},
    {R::SurchargePressure, [] { return Sided(&S::SurchargePressure, true); }},
    {R::GroundPressure, [] { return Sided(&S::GroundPressure); }},
    {R::GroundwaterPressure, [] { return Sided(&S::GroundwaterPressure, true); }},
    {R::TensionCrackWaterPressure, [] { return Unsided<Pressure>(&S::TensionCrackWaterPressure); }},
    {R::EarthPressure, [] { return Sided(&S::EarthPressure, true); }},
    {R::WaterPressure, [] { return Sided(&S::WaterPressure, true); }},
    {R::MinActivePressure, [] { return Unsided<Pressure>(&S::MinActivePressure); }},
    {R::TotalPressure, [] { return Sided(&S::TotalPressure, true); }},
    {R::UnfactoredMoment, [] { return MomentCaller(&S::BendingMoment); }},
    {R::UnfactoredShear, [] { return Unsided<ForcePerLength>(&S::ShearForce); }},
    // The prop forces are written per horizon by their table; their callers
    // give the units row only.
    {R::UnfactoredPropForce,
     []() -> ResultCaller * { return new Converter<Moment>(nullptr, new QuantityUIHelper<Moment>(true)); }},
    {R::UnfactoredUnitPropForce, [] { return Unsided<ForcePerLength>(nullptr); }},
    {R::FactoredMoment, [] { return MomentCaller(&S::DesignBendingMoment); }},
    {R::FactoredShear, [] { return Unsided<ForcePerLength>(&S::DesignShearForce); }},
    {R::FactoredPropForce,
     []() -> ResultCaller * { return new Converter<Moment>(nullptr, new QuantityUIHelper<Moment>(true)); }},
    {R::FactoredUnitPropForce, [] { return Unsided<ForcePerLength>(nullptr); }},
};

}  // namespace

ResultColProps::CallerMap &ResultColProps::Map() {
  // The map lives while columns live; one built by a lookup when none did
  // is freed when the program ends.
  struct Owned {
    CallerMap map;
    // DeleteCallers empties the map, so only callers built after the last column went, or still in
    // use at the end, are left for this loop.
    ~Owned() {
      for (auto &entry : map) delete entry.second;
    }
  };
  static Owned owned;
  return owned.map;
}

int &ResultColProps::Count() {
  static int count = 0;
  return count;
}

int ResultColProps::InstanceCount() { return Count(); }

const ResultColProps::CallerMap &ResultColProps::Callers() {
  if (Map().empty()) BuildCallerMap();
  return Map();
}

void ResultColProps::BuildCallerMap() {
  CallerMap &map = Map();
  // Makes the call cheap to repeat; constructors and lookups can ask for the map without checking
  // first.
  if (!map.empty()) return;
  const TModule &module = *BastraModule::Instance();
  // The shared map changes only in the final move, so a throw on the way frees the callers made so
  // far and leaves the map empty for another try.
  CallerMap built;
  try {
    for (const Entry &e : kEntries) {
      const std::string name = SpreadsheetColProps::GetName(module, e.id);
      std::unique_ptr<ResultCaller> caller(e.make());
      // If two ids give the same text the first entry stays, and the refused caller is freed by
      // its unique_ptr.
      if (built.emplace(name, caller.get()).second) caller.release();
    }
  } catch (...) {
    for (auto &[name, caller] : built) delete caller;
    throw;
  }
  map = std::move(built);
}

void ResultColProps::DeleteCallers() {
  for (auto &[name, caller] : Map()) {
    delete caller;
    caller = nullptr;
  }
  // Clearing matters beyond the memory: an empty map is what makes the next BuildCallerMap do its
  // work.
  Map().clear();
}

// Only counts, since the name that a lookup needs arrives later, when the streamer reads the base
// part.
ResultColProps::ResultColProps(StreamableInit i) : SpreadsheetColProps(i) { ++Count(); }

ResultColProps::ResultColProps(const Category &category, const std::string &name, const std::string &heading,
                               const std::string &units, int availableSides, int side, AlignmentType alignment,
                               unsigned precision, bool autoSize)
    : SpreadsheetColProps(category, name, heading, units, alignment, precision, autoSize),
      availableSides_(availableSides),
      side_(side) {
  CountAndBuild();
}

ResultColProps::ResultColProps(const Category &category, unsigned id, int availableSides, int side,
                               AlignmentType alignment, unsigned precision, bool autoSize)
    : SpreadsheetColProps(category, id, alignment, precision, autoSize), availableSides_(availableSides), side_(side) {
  CountAndBuild();
}

void ResultColProps::CountAndBuild() {
  ++Count();
  try {
    BuildCallerMap();
  } catch (...) {
    // The destructor will not run for a column that failed to be made.
    if (--Count() < 1) DeleteCallers();
    throw;
  }
}

// The copy constructor it delegates to has already counted the column, so counting here would keep
// the map from being freed.
ResultColProps::ResultColProps(const ResultColProps &other, int side) : ResultColProps(other) { side_ = side; }

ResultColProps::ResultColProps(const ResultColProps &other)
    : SpreadsheetColProps(other), availableSides_(other.availableSides_), side_(other.side_) {
  // The new object is counted but no map is built; if the source was streamed and never looked up,
  // GetCaller builds it later.
  ++Count();
}

// No column is made or destroyed by an assignment, so the count stays as it is.
ResultColProps &ResultColProps::operator=(const ResultColProps &other) {
  if (this != &other) {
    SpreadsheetColProps::operator=(other);
    availableSides_ = other.availableSides_;
    side_ = other.side_;
  }
  return *this;
}

ResultColProps::~ResultColProps() {
  // Going from 1 to 0 frees the callers, so a caller pointer must not be kept beyond the life of
  // the last column.
  if (--Count() < 1) DeleteCallers();
}

// Throws std::bad_cast when the other property is not a result column.
void ResultColProps::Copy(const Property &other) { *this = dynamic_cast<const ResultColProps &>(other); }

ResultColProps *ResultColProps::CloneEmpty() const {
  ResultColProps *copy = Clone();
  copy->Empty();
  return copy;
}

void ResultColProps::Empty() {
  SpreadsheetColProps::Empty();
  // With no bit set and no side chosen, IsSideAvailable answers false for either side.
  availableSides_ = 0;
  side_ = NoSide;
}

bool ResultColProps::IsSideAvailable(int side) const {
  // side is one of the side constants while availableSides_ is a set of bits, so the two cannot be
  // compared directly. With only RetainedBit set, Retained gives true and Excavated false; other
  // values, NoSide among them, give false.
  if (side == Retained) return (availableSides_ & RetainedBit) != 0;
  if (side == Excavated) return (availableSides_ & ExcavatedBit) != 0;
  return false;
}

const ResultCaller *ResultColProps::GetCaller() const {
  // A column read from a stream may be the only one: the map is built on
  // the first lookup too.
  const CallerMap &map = Callers();
  auto it = map.find(GetName());
  return it == map.end() ? nullptr : it->second;
}

std::string ResultColProps::GetUnits(bool si) const {
  const ResultCaller *c = GetCaller();
  return c ? c->Units(si) : std::string();
}

double ResultColProps::Value(const SubHorizon *s, bool si) const {
  const ResultCaller *c = GetCaller();
  // A column without a caller gives 0.0, which looks like a real zero; HasValue tells the two
  // apart.
  return c ? c->Value(s, side_, si) : 0.0;
}

bool ResultColProps::HasValue() const {
  const ResultCaller *c = GetCaller();
  return c && c->Answers(side_);
}

void ResultColProps::Streamer::Write(opstream &out) const {
  const auto *p = dynamic_cast<const ResultColProps *>(GetObject());
  WriteBaseObject<SpreadsheetColProps>(p, out);
  // The order base part, available sides, side is the stored layout, and Read depends on it.
  out.writeWord32(static_cast<uint32>(p->availableSides_));
  out.writeWord32(static_cast<uint32>(p->side_));
}

void *ResultColProps::Streamer::Read(ipstream &in, uint32) const {
  auto *p = dynamic_cast<ResultColProps *>(GetObject());
  ReadBaseObject<SpreadsheetColProps>(p, in);
  // The cast to a signed type brings negative values back: -1 is written as 4294967295 and becomes
  // -1 again here.
  const auto sides = static_cast<int32>(in.readWord32());
  const auto side = static_cast<int32>(in.readWord32());
  p->availableSides_ = sides;
  p->side_ = side;
  return p;
}

ipstream &ResultColProps::readRef(ipstream &in, ResultColProps &p) {
  TStreamableBase *b = &p;
  in.readObject(b);
  return in;
}

opstream &ResultColProps::writeRef(opstream &out, const ResultColProps &p) {
  out.writeObject(&p);
  return out;
}

ipstream &ResultColProps::readPtr(ipstream &in, ResultColProps *&p) {
  p = ReadTypedPointer<ResultColProps>(in, "BastraSpreadsheetPage::ColProps");
  return in;
}

opstream &ResultColProps::writePtr(opstream &out, const ResultColProps *p) {
  out.writeObjectPointer(p);
  return out;
}
