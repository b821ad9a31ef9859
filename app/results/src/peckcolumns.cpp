/*
 * Supplies the prop load envelope table with its columns' values, and its page with the result,
 * title and tab bitmap. A column finds its value by name: the name is looked up in a static map,
 * shared by the columns, whose callers read a member of a sub-horizon in a fixed unit. Columns
 * build the map when it is empty, and the last one to go frees it, which a static count tracks.
 * Each constructor therefore has to count its column once, to match the destructor.
 */
#include "peckcolumns.h"

#include <algorithm>
#include <memory>

#include "bastramodule.h"
#include "gdi.h"
#include "resulttablestrings.h"
#include "stage.h"

namespace {

// readPtr passes this same text, and the two must stay equal, as the name identifies the class in
// a stream.
const TStreamableClass peckColumnRegistration("PecksEnvSpr::ColProps", &BuildStreamer<PeckColProps>);

using EnvelopePoint = PropLoadEnvelope::SubHorizon;
namespace R = ResultTableStrings;

}  // namespace

PeckColProps::CallerMap &PeckColProps::Map() {
  // The map lives while columns live; one built by a lookup when none did
  // is freed when the program ends.
  struct Owned {
    CallerMap map;
    // When the last column has already emptied the map, this loop finds nothing, so no caller is
    // deleted twice.
    ~Owned() { std::for_each(map.begin(), map.end(), DeletePeckCallerOp()); }
  };
  static Owned owned;
  return owned.map;
}

int &PeckColProps::Count() {
  static int count = 0;
  return count;
}

int PeckColProps::InstanceCount() { return Count(); }

const PeckColProps::CallerMap &PeckColProps::Callers() {
  if (Map().empty()) BuildCallerMap();
  return Map();
}

void PeckColProps::BuildCallerMap() {
  if (!Map().empty()) return;
  const TModule &module = *BastraModule::Instance();
  const auto m = SIUnits<double>::m;
  const auto kPa = SIUnits<double>::kPa;
  // Filled aside and moved in at the end, so a failure half way leaves the shared map empty and a
  // later call can start again.
  CallerMap built;
  auto add = [&](unsigned id, PeckCaller *make) {
    std::unique_ptr<PeckCaller> caller(make);
    const std::string name = SpreadsheetColProps::GetName(module, id);
    // When two ids have the same text, emplace refuses the second; its caller stays with the
    // unique_ptr and is freed, so the first entry wins.
    if (built.emplace(name, caller.get()).second) caller.release();
  };
  try {
    add(R::Depth, new PeckConverter<PropLoadEnvelope::Length>(&EnvelopePoint::Depth, m));
    add(R::EarthDPL, new PeckConverter<PropLoadEnvelope::Pressure>(&EnvelopePoint::EarthDPL, kPa));
    add(R::WaterDPL, new PeckConverter<PropLoadEnvelope::Pressure>(&EnvelopePoint::WaterDPL, kPa));
    add(R::TotalDPL, new PeckConverter<PropLoadEnvelope::Pressure>(&EnvelopePoint::TotalDPL, kPa));
    // The distributed prop load as a whole has no caller.
    add(R::DPL, nullptr);
  } catch (...) {
    for (auto &entry : built) DeletePeckCallerOp()(entry);
    throw;
  }
  Map() = std::move(built);
}

void PeckColProps::CountAndBuild() {
  ++Count();
  try {
    BuildCallerMap();
  } catch (...) {
    // The destructor does not run for a column whose constructor throws, so its count is taken
    // back here.
    if (--Count() < 1) {
      std::for_each(Map().begin(), Map().end(), DeletePeckCallerOp());
      Map().clear();
    }
    throw;
  }
}

PeckColProps::PeckColProps(StreamableInit i) : SpreadsheetColProps(i) { CountAndBuild(); }

PeckColProps::PeckColProps(const Category &category, const std::string &name, const std::string &heading,
                           const std::string &units, AlignmentType alignment, unsigned precision, bool autoSize)
    : SpreadsheetColProps(category, name, heading, units, alignment, precision, autoSize) {
  CountAndBuild();
}

PeckColProps::PeckColProps(const Category &category, unsigned id, AlignmentType alignment, unsigned precision,
                           bool autoSize)
    : SpreadsheetColProps(category, id, alignment, precision, autoSize) {
  CountAndBuild();
}

PeckColProps::PeckColProps(const PeckColProps &other) : SpreadsheetColProps(other) { CountAndBuild(); }

PeckColProps::~PeckColProps() {
  // With two columns, the first to go takes the count from 2 to 1 and keeps the map; the second
  // reaches 0 and frees the callers. The clear is needed as well, because an empty map is the sign
  // to build again.
  if (--Count() < 1) {
    std::for_each(Map().begin(), Map().end(), DeletePeckCallerOp());
    Map().clear();
  }
}

// A property of another type makes the reference cast throw std::bad_cast, and this column stays
// as it was.
void PeckColProps::Copy(const Property &other) { *this = dynamic_cast<const PeckColProps &>(other); }

PeckColProps *PeckColProps::CloneEmpty() const {
  PeckColProps *copy = Clone();
  copy->Empty();
  return copy;
}

const PeckCaller *PeckColProps::GetCaller() const {
  // Null comes back both for a name that is not in the map and for the entry stored without a
  // caller; Value turns either into 0.0.
  const CallerMap &map = Callers();
  auto it = map.find(GetName());
  return it == map.end() ? nullptr : it->second;
}

double PeckColProps::Value(const PropLoadEnvelope::SubHorizon *s) const {
  const PeckCaller *c = GetCaller();
  return c ? c->Value(s) : 0.0;
}

void PeckColProps::Streamer::Write(opstream &out) const {
  // Only the base part goes to the stream, and Read takes back just that, so a field added to one
  // needs the same step in the other.
  WriteBaseObject<SpreadsheetColProps>(dynamic_cast<const PeckColProps *>(GetObject()), out);
}

void *PeckColProps::Streamer::Read(ipstream &in, uint32) const {
  auto *p = dynamic_cast<PeckColProps *>(GetObject());
  ReadBaseObject<SpreadsheetColProps>(p, in);
  return p;
}

ipstream &PeckColProps::readRef(ipstream &in, PeckColProps &p) {
  TStreamableBase *b = &p;
  in.readObject(b);
  return in;
}

opstream &PeckColProps::writeRef(opstream &out, const PeckColProps &p) {
  out.writeObject(&p);
  return out;
}

ipstream &PeckColProps::readPtr(ipstream &in, PeckColProps *&p) {
  p = ReadTypedPointer<PeckColProps>(in, "PecksEnvSpr::ColProps");
  return in;
}

opstream &PeckColProps::writePtr(opstream &out, const PeckColProps *p) {
  out.writeObjectPointer(p);
  return out;
}

const PropLoadEnvelope *PecksEnvPage::GetResult() const { return stage_.GetPropLoadEnvelope(); }

std::string PecksEnvPage::GetTitle() { return BastraString(ResultTableStrings::PecksEnvelopeTitle); }

TBitmap *PecksEnvPage::CreateTabPicture() {
  return new TBitmap(TBitmap::FromResource(*BastraModule::Instance(), "bitmaps/" + std::to_string(TabPicture) + ".png"));
}
