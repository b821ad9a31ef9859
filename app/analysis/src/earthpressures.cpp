/*
 * Keeps the soil along a wall as a list of owned horizons and answers questions about it by depth:
 * stresses, surcharge ratios, average coefficients and strengths, and the largest moment and
 * shear. The lookups stop at the first horizon that matches, so the list must run from the top
 * down and hold no null entry. Functors passed over the list may replace horizons, which is how
 * calculations change them. Stress queries read single points, while averages add up whole
 * horizons and the cut parts at either end. Copying and reading a record both build separate
 * horizons, so no two objects share one.
 */
#include "earthpressures.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <sstream>

#include "advancedsettings.h"
#include "earthprstrings.h"
#include "bastramodule.h"
#include "designstandard.h"
#include "earthprops.h"
#include "exceptions.h"
#include "layer.h"
#include "message.h"
#include "quantityuihelper.h"
#include "qvndll.h"
#include "registry.h"
#include "stage.h"
#include "standarddll.h"
#include "streamchecks.h"
#include "wall.h"
#include "walldll.h"

using analysis::Length;

// The tolerance in CheckWallDepth() has to stay far below this thickness, or two depths the model
// tells apart could pass for one.
const Length EarthPressures::minHorizonThickness{0.001};

namespace {

// The first horizon whose bottom lies strictly below the depth.
struct IsBelow {
  Length d;
  // Strict, so a depth on a boundary belongs to the horizon beneath it: with horizons 0 to 2 and 2
  // to 5, a depth of 2 finds the second.
  bool operator()(const Horizon *h) const { return h->Bottom() > d; }
};

Exception AccumulationError() { return Exception(EarthPrStrings::AccumulationError, BastraModule::Instance()); }

std::string G(const Length &d) { return Exception::ToText(d.Value()); }

}  // namespace

// ------------------------------------------------------------ life cycle

EarthPressures::EarthPressures(int kind, const Stage *stage, const DesignStandard *standard,
                               const DesignOptions *options)
    : Calculation(stage, standard, options), kind(kind) {
  // A command reads the settings once for all its trials.
  if (const AdvancedSettings::CommandSettings *read = AdvancedSettings::CommandSettings::Current()) {
    earthPrInterval = Length(read->earthPrInterval);
    equilibriumTolerance = Ratio(read->equilibriumTolerance);
    structFInterval = Length(read->structFInterval);
    return;
  }
  // Reached when no command is running; the registry is then read anew for each object
  // constructed.
  TRegKey key(TRegRoot::LocalMachine, AdvancedSettings::KeyName(), KEY_READ, TRegKey::CreateOK);
  earthPrInterval = Length(AdvancedSettings::Read(key, AdvancedSettings::EarthPrInterval));
  equilibriumTolerance = Ratio(AdvancedSettings::Read(key, AdvancedSettings::EquilibriumTolerance));
  structFInterval = Length(AdvancedSettings::Read(key, AdvancedSettings::StructFInterval));
}

EarthPressures::EarthPressures(StreamableInit i) : Calculation(i) {}

EarthPressures::EarthPressures(const EarthPressures &other)
    : Calculation(other), kind(other.kind), earthPrInterval(other.earthPrInterval),
      equilibriumTolerance(other.equilibriumTolerance), structFInterval(other.structFInterval),
      maxMoment(other.maxMoment), maxShear(other.maxShear) {
  // If a clone fails, the destructor of this half-built object does not run, and the list would
  // free its nodes but not the horizons they point to. They are therefore deleted here.
  try {
    CloneHorizon clone(this);
    other.ForEachHorizon(clone);
  } catch (...) {
    DeleteHorizons();
    throw;
  }
}

EarthPressures::~EarthPressures() { DeleteHorizons(); }

void EarthPressures::DeleteHorizons() {
  for (Horizon *&h : horizons) {
    delete h;
    h = nullptr;
  }
  horizons.clear();
}

void EarthPressures::CloneHorizon::operator()(const Horizon *h) {
  // Held by the unique_ptr until push_back has succeeded, since push_back can throw; released only
  // then, when the list owns the copy.
  std::unique_ptr<Horizon> copy(h->Clone());
  target_->horizons.push_back(copy.get());
  copy.release();
}

// ------------------------------------------------------------ list operations

std::list<Horizon *>::const_iterator EarthPressures::FirstAtOrBelow(const Length &d) const {
  return std::find_if(horizons.begin(), horizons.end(), HorizonIsBelow(d));
}

// The pointer that op returns is stored in place of the old one. An op that returns a different
// horizon must itself see to the old one, because nothing is deleted here.
void EarthPressures::ForEachHorizon(UnaryFunctor<Horizon *, Horizon *> &op) {
  for (Horizon *&h : horizons) h = op(h);
}

// Searches from the bottom up, so the first horizon with a support is the lowest. When none has
// one, as with an empty list, the stage's own support depth is used.
Length EarthPressures::LowestSupportNode() const {
  for (auto it = horizons.rbegin(); it != horizons.rend(); ++it)
    if ((*it)->HasSupport()) return (*it)->Top();
  return GetStage()->LowestSupportDepth();
}

// Stops at the same horizon at which ForEachHorizonFrom() starts, so for one depth the two split
// the list without overlap.
void EarthPressures::ForEachHorizonAbove(const Length &d, UnaryFunctor<Horizon *, Horizon *> &op) {
  for (auto it = horizons.begin(); it != horizons.end() && !HorizonIsBelow(d)(*it); ++it) *it = op(*it);
}

void EarthPressures::ForEachHorizonFrom(const Length &d, UnaryFunctor<Horizon *, Horizon *> &op) {
  for (auto it = std::find_if(horizons.begin(), horizons.end(), HorizonIsBelow(d)); it != horizons.end(); ++it)
    *it = op(*it);
}

void EarthPressures::ForEachHorizonBetween(const Length &from, const Length &to,
                                           UnaryFunctor<Horizon *, Horizon *> &op) {
  auto first = std::find_if(horizons.begin(), horizons.end(), HorizonIsBelow(from));
  // List iterators have no order to compare, so the check below counts positions from the start.
  // Without it, a last that comes before first would never be met and the loop would run off the
  // end.
  auto last = std::find_if(horizons.begin(), horizons.end(), HorizonIsBelow(to));
  // A range whose end lies above its start is empty.
  if (std::distance(horizons.begin(), last) < std::distance(horizons.begin(), first)) return;
  for (auto it = first; it != last; ++it) *it = op(*it);
}

void EarthPressures::ForEachHorizon(UnaryFunctor<const Horizon *, void> &op) const {
  for (const Horizon *h : horizons) op(h);
}

void EarthPressures::ForEachSubHorizon(UnaryFunctor<const SubHorizon *, void> &op) const {
  for (const Horizon *h : horizons) h->ForEachSubHorizon(op);
}

// Null when the depth is at or below the last bottom. A depth above the first horizon still yields
// that horizon, so a caller that needs the depth to lie inside must test Top() too.
const Horizon *EarthPressures::HorizonAt(const Length &depth) const {
  auto it = std::find_if(horizons.begin(), horizons.end(), IsBelow{depth});
  return it == horizons.end() ? nullptr : *it;
}

// Exchanges the tails of two lists pair by pair, by position and not by matching depths. Ownership
// goes with the pointers: other ends up with the horizons replaced here. With four horizons here
// and three in other, the first three are exchanged and the fourth stays.
void EarthPressures::SwapHorizonsBelow(const Length &depth, std::list<Horizon *> &other) {
  auto mine = std::find_if(horizons.begin(), horizons.end(), IsBelow{depth});
  auto theirs = std::find_if(other.begin(), other.end(), IsBelow{depth});
  // Checked before the first swap, so the exception leaves both lists as they were.
  if (std::distance(mine, horizons.end()) < std::distance(theirs, other.end()))
    throw Exception("earthpressures: " + std::to_string(__LINE__));
  for (; theirs != other.end(); ++theirs, ++mine) std::swap(*mine, *theirs);
}

// ------------------------------------------------------------ largest values

namespace {

// Compares magnitudes, so -80 beats 75. On a tie the upper horizon stays, and null comes back just
// for an empty list.
template <class Value>
const Horizon *LargestHorizon(const std::list<Horizon *> &horizons, Value value) {
  const Horizon *best = nullptr;
  double bestValue = -1.0;
  for (const Horizon *h : horizons) {
    const double v = std::fabs(value(h));
    if (!best || v > bestValue) {
      best = h;
      bestValue = v;
    }
  }
  return best;
}

}  // namespace

const SubHorizon *EarthPressures::MaxMomentSubHorizon() const {
  const Horizon *h = LargestHorizon(horizons, [](const Horizon *x) { return x->MaxDesignBendingMoment().Value(); });
  return h ? h->MaxMomentSubHorizon() : nullptr;
}

const SubHorizon *EarthPressures::MaxShearSubHorizon() const {
  const Horizon *h = LargestHorizon(horizons, [](const Horizon *x) { return x->MaxDesignShearForce().Value(); });
  return h ? h->MaxShearSubHorizon() : nullptr;
}

// The point is chosen by magnitude, but its design moment is stored with its sign. With no point
// to read, the result is 0.
void EarthPressures::SetMaxMoment() {
  const SubHorizon *s = MaxMomentSubHorizon();
  maxMoment = s ? s->DesignBendingMoment() : Moment(0.0);
}

void EarthPressures::SetMaxShear() {
  const SubHorizon *s = MaxShearSubHorizon();
  maxShear = s ? s->DesignShearForce() : Force(0.0);
}

// ------------------------------------------------------------ queries

const SubHorizon &EarthPressures::TopPointAt(const Length &depth, int) const {
  // The exception spares callers a null test: it covers a depth past the last horizon and a
  // horizon without points. The side is not used, because one point holds the values of both
  // sides. The reference is good only while that horizon exists.
  auto it = FirstAtOrBelow(depth);
  if (it == horizons.end() || !(*it)->TopSubHorizon()) throw AccumulationError();
  return *(*it)->TopSubHorizon();
}

// Takes the top point of the horizon found, without interpolating; VertTotalStressExactlyAt() does
// that for depths inside a horizon. The effective stress excludes the surcharge, which is added
// here: water 20, effective 50 and surcharge 10 give 80.
EarthPressures::Pressure EarthPressures::VertTotalStressAt(const Length &depth, int side) const {
  const SubHorizon &s = TopPointAt(depth, side);
  return s.PoreWaterPressure(side) + (s.VertEffectiveStress(side) + s.VertSurchargePressure(side));
}

EarthPressures::Pressure EarthPressures::VertEffectiveStressAt(const Length &depth, int side) const {
  const SubHorizon &s = TopPointAt(depth, side);
  return s.VertEffectiveStress(side) + s.VertSurchargePressure(side);
}

namespace {

// A point value at a depth strictly within a horizon: straight between the
// last point at or above the depth and the next point below it (where two
// points share the depth, the lower one's).
template <class Value>
double ValueWithin(const Horizon &h, const Length &depth, Value value) {
  const SubHorizon *above = nullptr;
  for (const SubHorizon *s : h.SubHorizons()) {
    if (s->Depth() > depth) {
      if (!above || above->Depth() == depth) break;
      // z1 is greater than z0 here, as s lies below the depth and above does not, so the division
      // is sound. Points at 2 m with 10 and at 4 m with 30 give 10 + 20 * 0.5 = 20 at 3 m.
      const double z0 = above->Depth().Value(), z1 = s->Depth().Value(), v0 = value(*above);
      return v0 + (value(*s) - v0) * ((depth.Value() - z0) / (z1 - z0));
    }
    above = s;
  }
  return value(*above);
}

}  // namespace

template <class Value>
double EarthPressures::PointValueAt(const Length &depth, int side, Value value) const {
  // Within a horizon the value between its points; at a horizon's end (or
  // where no horizon holds the depth) that of the top point of the horizon
  // at or below it, as VertTotalStressAt reads it.
  const Horizon *h = HorizonAt(depth);
  // Top() must be strictly above the depth: at a boundary HorizonAt() gives the lower horizon,
  // whose top point is then read directly.
  if (h && h->Top() < depth) return ValueWithin(*h, depth, value);
  return value(TopPointAt(depth, side));
}

EarthPressures::Pressure EarthPressures::VertTotalStressExactlyAt(const Length &depth, int side) const {
  return Pressure(PointValueAt(depth, side, [side](const SubHorizon &s) {
    return (s.PoreWaterPressure(side) + (s.VertEffectiveStress(side) + s.VertSurchargePressure(side))).Value();
  }));
}

EarthPressures::Pressure EarthPressures::VertEffectiveStressExactlyAt(const Length &depth, int side) const {
  return Pressure(PointValueAt(depth, side, [side](const SubHorizon &s) {
    return (s.VertEffectiveStress(side) + s.VertSurchargePressure(side)).Value();
  }));
}

namespace {

// num / den; 1 when both are 0 (no stress and no surcharge), error 998 when
// only the denominator is.
analysis::Ratio SafeRatio(double num, double den) {
  if (den == 0.0) {
    if (num == 0.0) return analysis::Ratio(1.0);
    throw AccumulationError();
  }
  return analysis::Ratio(num / den);
}

}  // namespace

// The factor by which the surcharge raises the stress. With water 20, effective 50 and surcharge
// 10 it is 80 / 70 for the total stress, against 60 / 50 = 1.2 for the effective stress below.
EarthPressures::Ratio EarthPressures::TotalStressSurchargeRatioAt(const Length &depth, int side) const {
  const SubHorizon &s = TopPointAt(depth, side);
  const double u = s.PoreWaterPressure(side).Value(), e = s.VertEffectiveStress(side).Value();
  const double q = s.VertSurchargePressure(side).Value();
  return SafeRatio(u + e + q, u + e);
}

EarthPressures::Ratio EarthPressures::EffectiveStressSurchargeRatioAt(const Length &depth, int side) const {
  const SubHorizon &s = TopPointAt(depth, side);
  const double e = s.VertEffectiveStress(side).Value(), q = s.VertSurchargePressure(side).Value();
  return SafeRatio(e + q, e);
}

namespace {

// The integral over depth of a point value from one depth to another
// within a horizon: trapezia between its points, the value at an end that
// falls between two points taken straight between them.
template <class Value>
double IntegralWithin(const Horizon &h, double from, double to, Value value) {
  double sum = 0.0;
  const SubHorizon *above = nullptr;
  for (const SubHorizon *s : h.SubHorizons()) {
    if (above) {
      const double z0 = above->Depth().Value(), z1 = s->Depth().Value();
      const double lo = std::max(z0, from), hi = std::min(z1, to);
      // Also skips two points at the same depth, which mark a jump in value, so the slope never
      // divides by zero.
      if (hi > lo) {
        const double v0 = value(*above), slope = (value(*s) - v0) / (z1 - z0);
        // Points at 0 m with 10 and at 4 m with 30, taken from 1 to 3 m: the slope is 5, the mean
        // 10 + 5 * (1 + 3) / 2 = 20, and the part adds 20 * 2 = 40.
        sum += (v0 + slope * ((lo - z0) + (hi - z0)) / 2) * (hi - lo);
      }
    }
    above = s;
  }
  return sum;
}

}  // namespace

// Separates uncut horizons, for which callers use the horizon's own totals, from cut ones, for
// which they must work out the part. For horizons 0 to 2, 2 to 5 and 5 to 8 with a = 1 and b = 6,
// the calls are part(1, 2), whole and part(5, 6).
template <class Whole, class Part>
void EarthPressures::ForEachHorizonPartBetween(const Length &a, const Length &b, Whole whole, Part part) const {
  // From the horizon that holds a (or the first below it) to the last whose
  // top lies above b; one that a or b cuts counts from a or to b only.
  for (auto it = std::find_if(horizons.begin(), horizons.end(), IsBelow{a}), end = FirstAtOrBelow(b);
       it != horizons.end() && it != end; ++it) {
    const Horizon &h = **it;
    if (!(h.Top() < a) && !(h.Bottom() > b))
      whole(h);
    else
      part(h, std::max(h.Top(), a), std::min(h.Bottom(), b));
  }
}

Length EarthPressures::UndrainedThicknessBetween(int side, const Length &a, const Length &b) const {
  if (!(b > a)) throw AccumulationError();
  Length sum(0.0);
  ForEachHorizonPartBetween(
      a, b, [&](const Horizon &h) { sum += h.UndrainedThickness(side); },
      [&](const Horizon &h, const Length &top, const Length &bottom) {
        // A cut horizon with any undrained thickness counts as undrained over the full part: one
        // from 2 to 5 m, cut at 4 m, adds 2 m.
        if (h.UndrainedThickness(side) > Length(0.0)) sum += bottom - top;
      });
  return sum;
}

// The remainder of the range, so a stretch that no horizon covers counts as drained. An empty or
// reversed range throws in the call.
Length EarthPressures::DrainedThicknessBetween(int side, const Length &a, const Length &b) const {
  return (b - a) - UndrainedThicknessBetween(side, a, b);
}

EarthPressures::Ratio EarthPressures::UndrainedProportion(int side, const Length &a, const Length &b) const {
  // b - a can't be zero in a returned result, because UndrainedThicknessBetween() throws unless b
  // lies below a.
  return Ratio(UndrainedThicknessBetween(side, a, b).Value() / (b - a).Value());
}

void EarthPressures::CheckWallDepth(const Length &d) const {
  // The depths that reach the toe are sums (the excavation and the
  // embedment below it), which may round a unit in the last place past the
  // wall's height: 17.26 + 32.26 is 49.52000000000001. A depth within 1 um
  // of the toe, far above any such rounding and far below the 1 mm the
  // model resolves, is the toe.
  constexpr double kToeTolerance = 1e-6;
  // With no stage or no wall the height is 0, so any depth beyond the tolerance is reported as too
  // deep.
  const Wall *wall = GetStage() ? GetStage()->GetWall() : nullptr;
  const Length height = wall ? wall->Height() : Length(0.0);
  if (height + Length(kToeTolerance) < d) {
    std::string text = BastraString(EarthPrStrings::WallTooShort);
    Exception::ReplacePlaceholder(text, "%DEPTH", G(d));
    throw Exception(text);
  }
}

EarthPressures::Ratio EarthPressures::AverageDrainedKa(int side, const Length &a, const Length &b) const {
  CheckWallDepth(b);
  // Also rejects an empty or reversed range, through the exception from
  // UndrainedThicknessBetween(), before the division by b - a below.
  if (DrainedThicknessBetween(side, a, b).Value() == 0.0)
    throw Exception(BastraString(EarthPrStrings::NoDrainedLayers) + G(a) + "-" + G(b) + " m");
  double sum = 0.0;
  ForEachHorizonPartBetween(
      a, b, [&](const Horizon &h) { sum += h.AverageK(side).Value() * h.Thickness().Value(); },
      [&](const Horizon &h, const Length &top, const Length &bottom) {
        sum += IntegralWithin(h, top.Value(), bottom.Value(), [side](const SubHorizon &s) { return s.K(side).Value(); });
      });
  // The mean is taken over the whole range: 0.3 over 2 m and 0.4 over 3 m give 1.8 / 5 = 0.36.
  return Ratio(sum / (b - a).Value());
}

EarthPressures::Pressure EarthPressures::AverageUndrainedStrength(int side, const Length &a, const Length &b) const {
  CheckWallDepth(b);
  double force = 0.0, thickness = 0.0;
  // An empty range is passed over here and ends in the message about undrained layers below, not
  // in the accumulation error that the thickness functions throw.
  if (b > a) {
    ForEachHorizonPartBetween(
        a, b,
        [&](const Horizon &h) {
          const double t = h.UndrainedThickness(side).Value();
          // Weighted by undrained thickness, so a fully drained horizon adds to neither sum.
          // Strengths of 40 over 1 m and 60 over 3 m give 220 / 4 = 55.
          force += h.AverageUndrainedStrength(side).Value() * t;
          thickness += t;
        },
        [&](const Horizon &h, const Length &top, const Length &bottom) {
          if (!(h.UndrainedThickness(side) > Length(0.0))) return;
          force += IntegralWithin(h, top.Value(), bottom.Value(),
                                  [side](const SubHorizon &s) { return s.Strength(side).Value(); });
          thickness += (bottom - top).Value();
        });
  }
  const double average = thickness > 0.0 ? force / thickness : 0.0;
  // Catches both a range without undrained soil and one whose strength is zero throughout.
  if (average == 0.0) throw Exception(BastraString(EarthPrStrings::NoUndrainedLayers) + G(a) + "-" + G(b) + "m");
  return Pressure(average);
}

// ------------------------------------------------------------ printing

Length WallEmbedment(const Stage *stage) {
  // Limited to zero, so an excavation below the toe, such as 6 m beside a 5 m wall, gives no
  // negative embedment.
  const Length e = stage->WallHeight() - stage->ExcavationDepth();
  return e < Length(0.0) ? Length(0.0) : e;
}

void EarthPressures::Print(std::ostream &os, const OutputParams &params) const {
  CompoundMsg group(BastraString(EarthPrStrings::EarthPressureResults));
  OutputResults(group, params);
  group.Print(os, true, 0);
}

void EarthPressures::OutputResults(CompoundMsg &group, const OutputParams &params) const {
  const Stage *stage = GetStage();
  const Length unit = QuantityUIHelper<Length>(params.si).OutputUnits();
  auto wallGroup = std::make_unique<CompoundMsg>(WallString(600));
  wallGroup->SetBitmap(1058, QVNDLL::Instance());
  const Wall *wall = stage->GetWall();
  wallGroup->Add(new InformationMsg("Name = " + (wall ? wall->Name() : std::string())));
  std::ostringstream retained;
  retained << "Retained height = " << std::fixed << std::setprecision(2) << stage->ExcavationDepth().ConvertTo(unit);
  wallGroup->Add(new InformationMsg(retained.str()));
  group.Add(wallGroup.release());
  std::ostringstream toe;
  toe << "Depth of toe = " << std::fixed << std::setprecision(2) << stage->WallHeight().ConvertTo(unit);
  group.Add(new CalculationMsg(toe.str()));
  if (const DesignStandard *standard = GetDesignStandard()) {
    auto factors = std::make_unique<CompoundMsg>(StandardString(670));
    factors->SetBitmap(1058, QVNDLL::Instance());
    // The group is handed over before it is filled, so it already has an owner if
    // OutputSafetyFactors() throws; f is kept to reach it after the release.
    CompoundMsg *f = factors.get();
    group.Add(factors.release());
    standard->OutputSafetyFactors(*f, params);
  }
}

// ------------------------------------------------------------ record

void EarthPressures::Streamer::Write(opstream &out) const {
  // The order of the fields is the record format: base object, kind, three settings, horizon
  // count, horizons, largest moment and shear. Read() must follow it step by step.
  const auto *c = dynamic_cast<const EarthPressures *>(GetObject());
  WriteBaseObject<Calculation>(c, out);
  out.writeWord32(static_cast<uint32>(c->kind));
  Length::writeRef(out, c->earthPrInterval);
  Ratio::writeRef(out, c->equilibriumTolerance);
  Length::writeRef(out, c->structFInterval);
  out.writeWord32(static_cast<uint32>(c->horizons.size()));
  for (const Horizon *h : c->horizons) Horizon::writePtr(out, h);
  Moment::writeRef(out, c->maxMoment);
  Force::writeRef(out, c->maxShear);
}

void *EarthPressures::Streamer::Read(ipstream &in, uint32) const {
  auto *c = dynamic_cast<EarthPressures *>(GetObject());
  ReadBaseObject<Calculation>(c, in);
  // The word still has to be consumed, or the settings after it would be read from the wrong
  // position.
  in.readWord32();  // the kind: nothing reads it
  Length earthPr, structF;
  Ratio tolerance;
  // Remembered before the three settings are read, so a value out of range is reported at their
  // start and not after them.
  const std::size_t at = in.Position();
  analysis::ReadFinite(in, earthPr, "EarthPressures", "earth-pressure interval");
  analysis::ReadFinite(in, tolerance, "EarthPressures", "equilibrium tolerance");
  analysis::ReadFinite(in, structF, "EarthPressures", "structural-force interval");
  if (earthPr < AdvancedSettings::minInterval || structF < AdvancedSettings::minInterval ||
      !(tolerance.Value() > 0.0))
    in.FailAt(at, "EarthPressures settings out of range");
  const std::size_t countAt = in.Position();
  const uint32 n = in.readWord32();
  // Rejects a count greater than what is left of the record before the loop starts building
  // horizons.
  if (n > in.Remaining()) in.FailAt(countAt, "EarthPressures: horizon count " + std::to_string(n) + " passes the record");
  std::list<Horizon *> read;
  try {
    for (uint32 i = 0; i < n; ++i) {
      // A reference to a horizon read before gets a copy: no horizon may
      // have two owners.
      const std::size_t hAt = in.Position();
      std::unique_ptr<Horizon> h(ReadOwnedOrCopy<Horizon>(in, "Horizon"));
      if (!h) in.FailAt(hAt, "EarthPressures: a horizon is missing");
      read.push_back(h.get());
      h.release();
    }
    Moment maxMoment;
    Force maxShear;
    analysis::ReadFinite(in, maxMoment, "EarthPressures", "largest moment");
    analysis::ReadFinite(in, maxShear, "EarthPressures", "largest shear");
    // The object's own fields change only from here on, when nothing more is read from the stream.
    // The old horizons are freed first, and the swap leaves read empty.
    c->DeleteHorizons();
    c->horizons.swap(read);
    c->earthPrInterval = earthPr;
    c->equilibriumTolerance = tolerance;
    c->structFInterval = structF;
    c->maxMoment = maxMoment;
    c->maxShear = maxShear;
  } catch (...) {
    // The horizons read so far belong to no object yet, so they are freed here; those that c
    // already held are untouched.
    for (Horizon *h : read) delete h;
    throw;
  }
  return c;
}

ipstream &EarthPressures::readPtr(ipstream &in, EarthPressures *&c) {
  c = ReadTypedPointer<EarthPressures>(in, "EarthPressures");
  return in;
}

opstream &EarthPressures::writePtr(opstream &out, const EarthPressures *c) {
  out.writeObjectPointer(c);
  return out;
}

// Fills an object that the caller already has, whereas readPtr() sets the caller's pointer to the
// object the record refers to.
ipstream &EarthPressures::readRef(ipstream &in, EarthPressures &c) {
  TStreamableBase *p = &c;
  in.readObject(p);
  return in;
}

opstream &EarthPressures::writeRef(opstream &out, const EarthPressures &c) {
  out.writeObject(&c);
  return out;
}
