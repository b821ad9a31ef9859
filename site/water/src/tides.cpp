/*
 * Stores a pair of tide levels and builds on it a water table with a spring and a neap tide,
 * covering their checks, printing, registry defaults and stream records. Tide levels are depths,
 * positive downwards, so a high tide has the smaller number. Edits pass through SetTides, which
 * checks all four depths before it stores them in the two Tide objects. Stream reading fills those
 * objects directly instead and reports a bad record through the stream. Registry loading needs the
 * table's depth first, because the tides are judged against it.
 */
#include <ostream>

#include "exceptions.h"
#include "qvndll.h"
#include "regvalue.h"
#include "sitestream.h"
#include "sitetext.h"
#include "tidalwatertable.h"
#include "waterdll.h"

using Length = Tide::Length;

namespace {

// Constructing these two objects during static initialisation registers the class names with the
// builders that supply their streamers.
const TStreamableClass tideReg("Tide", &Tide::Build);
const TStreamableClass tidalReg("TidalWaterTable", &TidalWaterTable::Build);

// Message 825 for a high tide below the low tide.
InvalidInput TideOrderError(const Length &high, const Length &low) {
  // The text quotes the low tide, while the exception carries the high tide as the refused value.
  // The place named is Tide::Set, even when SetTides raises the error.
  std::string text = WaterString(WaterStrings::TideOrderMsg);
  Exception::ReplacePlaceholder(text, "%VALUE", Exception::ToText(low.Value()));
  return InvalidInput(text, "Tide::Set", high.Value());
}

}  // namespace

// ------------------------------------------------------------------- Tide

void Tide::Set(const Length &high, const Length &low) {
  if (!IsInOrder(high, low)) throw TideOrderError(high, low);
  high_ = high;
  low_ = low;
}

void Tide::PrintProperties(std::ostream &os, const OutputParams &params) const {
  const std::string level = QVNDLL::Instance()->LoadString(110);
  const struct {
    unsigned label;
    const Length &depth;
  } lines[] = {{WaterStrings::HighTide, high_}, {WaterStrings::LowTide, low_}};
  for (const auto &line : lines) {
    os << '+' << WaterString(line.label) << " = ";
    PrintInOutputUnits(os, line.depth, params.si) << ": " << level << " = ";
    // Turns a depth into a level: with the datum at 10 m, a tide at depth 3 m prints as 7 m OD in
    // SI units.
    PrintInOutputUnits(os, params.datum - line.depth, params.si) << "OD\n";
  }
}

ipstream &Tide::readPtr(ipstream &is, Tide *&obj) {
  obj = ReadPointerOrNull<Tide>(is);
  return is;
}

ipstream &Tide::readRef(ipstream &is, Tide &obj) {
  TStreamableBase *p = &obj;
  is.readObject(p);
  return is;
}

opstream &Tide::writePtr(opstream &os, const Tide *obj) {
  os.writeObjectPointer(obj);
  return os;
}

opstream &Tide::writeRef(opstream &os, const Tide &obj) {
  os.writeObject(&obj);
  return os;
}

void Tide::Streamer::Write(opstream &os) const {
  // High before low is the record's order, and both branches of Read depend on it.
  Length::writeRef(os, tide_->high_);
  Length::writeRef(os, tide_->low_);
}

void *Tide::Streamer::Read(ipstream &is, uint32 version) const {
  if (version >= 2) {
    Length::readRef(is, tide_->high_);
    Length::readRef(is, tide_->low_);
  } else {
    // Records before version 2 hold two bare doubles, in metres.
    tide_->high_ = Length(is.readDouble());
    tide_->low_ = Length(is.readDouble());
  }
  // Must come before the comparisons: a NaN makes every < and > false, so the table's spring and
  // neap checks would let it through.
  RequireFinite(is, tide_->high_.Value(), "Tide", "high tide");
  RequireFinite(is, tide_->low_.Value(), "Tide", "low tide");
  // Set's check: the high tide at or above the low one.
  if (!IsInOrder(tide_->high_, tide_->low_))
    is.Fail("Tide: high tide " + Exception::ToText(tide_->high_.Value()) + " m lies below the low tide " +
            Exception::ToText(tide_->low_.Value()) + " m");
  return tide_;
}

TStreamer *Tide::Build(TStreamableBase *obj) { return BuildStreamer<Tide>(obj); }

// -------------------------------------------------------- tidal water table

int TidalWaterTable::tideOffset = 100;

TidalWaterTable &TidalWaterTable::operator=(const TidalWaterTable &other) {
  if (this != &other) {
    // Init copies just the two tides, so depth and density have to come from the base assignment.
    StandingWaterTable::operator=(other);
    Init(other);
  }
  return *this;
}

TidalWaterTable::~TidalWaterTable() = default;

void TidalWaterTable::Init(const TidalWaterTable &other) {
  spring_ = other.spring_;
  neap_ = other.neap_;
}

// A different kind of object makes the reference cast throw std::bad_cast, before anything is
// assigned.
void TidalWaterTable::Copy(const EngineeringObject &other) { *this = dynamic_cast<const TidalWaterTable &>(other); }

std::string TidalWaterTable::Type() const { return WaterString(WaterStrings::FirstTypeName + TypeIndex()); }

void TidalWaterTable::AddCalculationNodes(std::list<Length> &depths) const {
  // The tide depths follow the base class's nodes from top to bottom. They are neither merged nor
  // sorted, so four tides at one depth add it four times.
  WaterTable::AddCalculationNodes(depths);
  depths.push_back(spring_.High());
  depths.push_back(neap_.High());
  depths.push_back(neap_.Low());
  depths.push_back(spring_.Low());
}

// Accepts hs <= hn <= ln <= ls about the mean. With the mean at 3 m, tides of 1, 2, 4 and 5 m
// pass, but 2, 1, 4 and 5 m raise message 828 because 2 > 1. Equal spring and neap depths are
// allowed.
void TidalWaterTable::SetTides(const Length &hs, const Length &hn, const Length &ln, const Length &ls) {
  static const char where[] = "TidalWaterTable::SetTides";
  if (!IsValidHighTide(hs)) throw InvalidInput(WaterString(WaterStrings::HighTideBelowMeanMsg), where, hs.Value());
  if (!IsValidLowTide(ls)) throw InvalidInput(WaterString(WaterStrings::LowTideAboveMeanMsg), where, ls.Value());
  if (hs > hn) throw Exception(WaterStrings::SpringNeapHighMsg, WaterTableDLL::Instance());
  if (ls < ln) throw Exception(WaterStrings::SpringNeapLowMsg, WaterTableDLL::Instance());
  // The neap tide is checked too before anything is stored: a refused
  // change leaves both tides as they were.
  if (!Tide::IsInOrder(hn, ln)) throw TideOrderError(hn, ln);
  // For finite depths the checks above imply hs <= ls, so neither Set can throw and leave one tide
  // changed without the other.
  spring_.Set(hs, ls);
  neap_.Set(hn, ln);
}

void TidalWaterTable::PrintDetails(std::ostream &os, const OutputParams &params) const {
  os << WaterString(WaterStrings::SpringTide) << ":\n";
  spring_.PrintProperties(os, params);
  os << WaterString(WaterStrings::NeapTide) << ":\n";
  neap_.PrintProperties(os, params);
}

void TidalWaterTable::PrintProperties(std::ostream &os, const OutputParams &params) const {
  WaterTable::PrintProperties(os, params);
  PrintDetails(os, params);
}

void TidalWaterTable::LoadDefaults(const TRegKey &key) {
  // Runs first because the loaded depth is the fallback for each tide below. It stands outside the
  // try block, so a refused depth or density still reaches the caller.
  WaterTable::LoadDefaults(key);
  const Length mean = Depth();
  const Length hs = RegQuantity<Length>(key, "HighSpringTide", mean).Get();
  const Length hn = RegQuantity<Length>(key, "HighNeapTide", mean).Get();
  const Length ln = RegQuantity<Length>(key, "LowNeapTide", mean).Get();
  const Length ls = RegQuantity<Length>(key, "LowSpringTide", mean).Get();
  try {
    // For example, a saved depth of 3 m with all four tides saved as 0 m is refused, since the low
    // spring tide lies above the mean. The table then gets all four tides at 3 m.
    SetTides(hs, hn, ln, ls);
  } catch (const Exception &) {
    // Tides saved about another mean (the family key is shared by every
    // kind) cannot stop the table from being made.
    SetTides(mean, mean, mean, mean);
  }
}

void TidalWaterTable::SaveDefaults(const TRegKey &key) const {
  WaterTable::SaveDefaults(key);
  // The tides are saved as depths below the datum, not as offsets from the mean, so a later change
  // of the saved depth does not move them.
  RegQuantity<Length>(key, "HighSpringTide", def_depth).Set(spring_.High());
  RegQuantity<Length>(key, "HighNeapTide", def_depth).Set(neap_.High());
  RegQuantity<Length>(key, "LowNeapTide", def_depth).Set(neap_.Low());
  RegQuantity<Length>(key, "LowSpringTide", def_depth).Set(spring_.Low());
}

void TidalWaterTable::SaveFactoryDefaults(const TRegKey &key) const {
  WaterTable::SaveFactoryDefaults(key);
  for (const char *name : {"HighSpringTide", "HighNeapTide", "LowNeapTide", "LowSpringTide"})
    RegQuantity<Length>(key, name, def_depth).Set(def_depth);
}

void TidalWaterTable::Streamer::Write(opstream &os) const {
  // The base record is WaterTable's, as StandingWaterTable adds no fields of its own. Read must
  // name the same base and keep spring before neap.
  WriteBaseObject<WaterTable>(tidal_, os);
  Tide::writeRef(os, tidal_->spring_);
  Tide::writeRef(os, tidal_->neap_);
}

// The table's version is ignored here; each nested Tide record is read by its own streamer, which
// handles the older layout.
void *TidalWaterTable::Streamer::Read(ipstream &is, uint32) const {
  ReadBaseObject<WaterTable>(tidal_, is);
  Tide::readRef(is, tidal_->spring_);
  Tide::readRef(is, tidal_->neap_);
  // SetTides's checks of the tides against each other: the spring tide
  // spans the neap tide. Those against the mean tide are not made: the
  // depth is set on its own, and a table whose depth was changed after its
  // tides holds them about another mean.
  const Length hs = tidal_->spring_.High(), ls = tidal_->spring_.Low();
  // Each tide's high and low were already compared when its own record was read, which leaves
  // spring against neap to check.
  const Length hn = tidal_->neap_.High(), ln = tidal_->neap_.Low();
  if (hs > hn)
    is.Fail("TidalWaterTable: spring high tide " + Exception::ToText(hs.Value()) +
            " m lies below the neap high tide " + Exception::ToText(hn.Value()) + " m");
  if (ls < ln)
    is.Fail("TidalWaterTable: spring low tide " + Exception::ToText(ls.Value()) +
            " m lies above the neap low tide " + Exception::ToText(ln.Value()) + " m");
  return tidal_;
}

TStreamer *TidalWaterTable::Build(TStreamableBase *obj) { return BuildStreamer<TidalWaterTable>(obj); }
