// Peck's sand, stiff-clay and soft-clay envelopes over the prop-load
// envelope's grid, and the choice of envelope for the prop-load command.
#include <cmath>
#include <utility>
#include <vector>
#include <iomanip>
#include <memory>

#include "bastramodule.h"
#include "designoptions.h"
#include "earthpressures.h"
#include "exceptions.h"
#include "formatkeeper.h"
#include "proploadenvelope.h"
#include "quantityuihelper.h"
#include "stage.h"

namespace {

using Length = PropLoadEnvelope::Length;
using Ratio = PropLoadEnvelope::Ratio;
using Pressure = PropLoadEnvelope::Pressure;
using EnvPoint = PropLoadEnvelope::SubHorizon;

constexpr unsigned kSandTitle = 1301;
constexpr unsigned kSoftClayTitle = 1302;
constexpr unsigned kStiffClayTitle = 1303;
constexpr unsigned kNotUnderlain = 1314;
constexpr unsigned kNoStrength = 1326;

// The clays' rule at one point: the earth part; they have no water part.
class SetSubHorizonDPL : public UnaryFunctor<EnvPoint *, EnvPoint *> {
 public:
  // The peak is passed in ready made, so the walk over the points never works it out again.
  SetSubHorizonDPL(peck::Kind kind, const Pressure &maxDPL, const Length &H) : kind_(kind), maxDPL_(maxDPL), H_(H) {}
  EnvPoint *operator()(EnvPoint *p) override {
    p->SetEarthDPL(peck::EarthDPL(kind_, maxDPL_, p->Depth(), H_));
    p->SetWaterDPL(Pressure(0.0));
    return p;
  }

 private:
  peck::Kind kind_;
  Pressure maxDPL_;
  Length H_;
};

template <int M, int L, int T>
void ReadFinite(ipstream &in, Quantity<M, L, T, double> &q, const char *what) {
  // Taken before the read, so that a failure is reported where the number begins, not after it.
  const std::size_t at = in.Position();
  Quantity<M, L, T, double>::readRef(in, q);
  if (!std::isfinite(q.Value())) in.FailAt(at, std::string("Peck's envelope: ") + what + " is not a finite number");
}

void RefuseVersion(ipstream &in, uint32 version, uint32 newest, const char *what) {
  // A stream that carries no versions is let through unchecked.
  if (in.CarriesVersions() && (version < 1 || version > newest))
    in.Fail(std::string(what) + ": unknown record version " + std::to_string(version));
}

}  // namespace

// ---- Sand ---------------------------------------------------------------------

std::string PecksSandEnvelope::Title() const { return BastraString(kSandTitle); }

Ratio PecksSandEnvelope::StageAverageKa() const {
  return CalculationStage().AverageDrainedKa(0, Length(0.0), ExcavationDepth());
}

namespace {

// The retained side's pore pressures of the earth pressures as built, at
// their points from the top (two at a depth where the model is cut).
std::vector<std::pair<double, double>> RetainedPorePressures(const EarthPressures &e) {
  std::vector<std::pair<double, double>> points;
  for (const ::Horizon *h : e.Horizons())
    for (const ::SubHorizon *s : h->SubHorizons()) points.emplace_back(s->Depth().Value(), s->PoreWaterPressure(0).Value());
  return points;
}

}  // namespace

// Found as total less effective vertical stress, not from the points that RetainedPorePressureAt
// reads. SandMaxDPL takes it off the total stress again.
Pressure PecksSandEnvelope::PorePressureAtExcavation() const {
  // Where the total stress is read: at H itself.
  const EarthPressures &e = AsBuiltEarthPressures();
  return e.VertTotalStressExactlyAt(ExcavationDepth(), 0) - e.VertEffectiveStressExactlyAt(ExcavationDepth(), 0);
}

// Interpolates linearly between points, and fromAbove picks the side of a step. With points (0,
// 0), (4, 0), (4, 20) and (8, 60), depth 4 gives 0 from above and 20 from below; depth 6 gives 40
// either way. Beyond the first or last point the end value holds.
Pressure PecksSandEnvelope::RetainedPorePressureAt(const Length &z, bool fromAbove) const {
  const auto points = RetainedPorePressures(AsBuiltEarthPressures());
  if (points.empty()) return Pressure(0.0);
  const double d = z.Value();
  // These two returns also bound the search below: it cannot stop at index 0, which has no
  // neighbour above, nor run past the last point.
  if (!(d > points.front().first)) return Pressure(points.front().second);
  if (!(d < points.back().first)) return Pressure(points.back().second);
  // The first point at or below the depth (from above), or strictly below
  // it (from below); its neighbour above is the other end.
  std::size_t i = 0;
  while (fromAbove ? points[i].first < d : !(points[i].first > d)) ++i;
  // From above z0 < d <= z1 holds, from below z0 <= d < z1, so the division at the end never meets
  // a zero height.
  const auto &[z1, u1] = points[i];
  const auto &[z0, u0] = points[i - 1];
  if (z1 == d) return Pressure(u1);
  if (z0 == d) return Pressure(u0);
  return Pressure(u0 + (u1 - u0) * (d - z0) / (z1 - z0));
}

// Finds the depths strictly between 0 and H where the retained pore pressure kinks or jumps.
// Pressures of 0, 0 and 60 at depths 0, 2 and 8 have slopes 0 and 10, so 2 is a break.
std::vector<Length> PecksSandEnvelope::RetainedPorePressureBreaks() const {
  const auto points = RetainedPorePressures(AsBuiltEarthPressures());
  const double H = ExcavationDepth().Value();
  // A change of slope of more than a millionth of pure water's, or a step
  // of more than a millipascal.
  const double slopeTolerance = 1e-6 * PureWaterUnitWeight().Value(), stepTolerance = 1e-3;
  std::vector<Length> breaks;
  auto add = [&](double d) {
    // Comparing with the last break is enough to drop repeats, as the points run downwards. A step
    // followed by a change of slope offers the same depth twice.
    if (d > 0.0 && d < H && (breaks.empty() || breaks.back().Value() != d)) breaks.emplace_back(d);
  };
  bool haveSlope = false;
  double slope = 0.0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto &[z0, u0] = points[i - 1];
    const auto &[z1, u1] = points[i];
    // Two points at one depth mark a step and have no slope. The slope above the step is kept for
    // comparison with the piece below it.
    if (!(z1 > z0)) {
      if (std::fabs(u1 - u0) > stepTolerance) add(z0);
      continue;
    }
    const double s = (u1 - u0) / (z1 - z0);
    if (haveSlope && std::fabs(s - slope) > slopeTolerance) add(z0);
    slope = s;
    haveSlope = true;
  }
  return breaks;
}

// A negative value means not yet worked out. The stage is asked on first need and the answer kept,
// so later calls, and an envelope read back with its value, do not ask again.
Ratio PecksSandEnvelope::AverageKa() const {
  if (averageKa_.Value() < 0.0) averageKa_ = StageAverageKa();
  return averageKa_;
}

// Repeats the 0.65 inside peck::SandMaxDPL, which does not call this method; the two must change
// together.
Ratio PecksSandEnvelope::EnvelopeFactor() const { return AverageKa() * 0.65; }

Pressure PecksSandEnvelope::CalcMaxDPL() const {
  return peck::SandMaxDPL(AverageKa(), VertTotalStressAtExcavation(), PorePressureAtExcavation());
}

// SetDPL samples the water pressure only at the grid's points, so the kinks and steps are offered
// as nodes; otherwise a straight line between points could cut across them.
void PecksSandEnvelope::AddCalculationNodes(NodeSet &nodes) const {
  for (const Length &d : RetainedPorePressureBreaks()) nodes.insert(d);
  PropLoadEnvelope::AddCalculationNodes(nodes);
}

void PecksSandEnvelope::SetDPL() {
  // The earth part by the sand rule, the water part the pore pressure at
  // each point: a horizon's top point takes the value just below its
  // depth, its other points the value just above, so that a step in the
  // pressure falls on the boundary between two horizons.
  class Point : public UnaryFunctor<PropLoadEnvelope::Horizon *, PropLoadEnvelope::Horizon *> {
   public:
    // The peak is fetched once, before the walk over the horizons begins.
    explicit Point(const PecksSandEnvelope &e) : e_(e), max_(e.MaxDPL()), H_(e.ExcavationDepth()) {}
    PropLoadEnvelope::Horizon *operator()(PropLoadEnvelope::Horizon *h) override {
      // Horizons that start above depth 0 are left as they are.
      if (h->Top().Value() < 0.0) return h;
      bool top = true;
      for (EnvPoint *p : h->SubHorizons()) {
        p->SetEarthDPL(peck::EarthDPL(peck::Kind::Sand, max_, p->Depth(), H_));
        // The flag is inverted here: the first point of a horizon asks for the value from below,
        // the others for the value from above. At a step at depth 4 the upper horizon therefore
        // ends on the old pressure and the lower one starts on the new.
        p->SetWaterDPL(peck::WaterDPL(peck::Kind::Sand, p->Depth(), e_.RetainedPorePressureAt(p->Depth(), !top)));
        top = false;
      }
      return h;
    }

   private:
    const PecksSandEnvelope &e_;
    Pressure max_;
    Length H_;
  } point(*this);
  ForEachHorizon(point);
}

void PecksSandEnvelope::Print(std::ostream &os, const OutputParams &params) const {
  FormatKeeper keep(os);
  os << Title() << std::endl;
  // The precision stays in force for the base class's printout too, until keep restores the
  // stream. The accessor may ask the stage for Ka if it has not been worked out yet.
  os << std::setprecision(3) << "Average Ka = " << AverageKa().Value() << std::endl;
  PropLoadEnvelope::Print(os, params);
}

TStreamer *PecksSandEnvelope::Build(TStreamableBase *obj) { return BuildStreamer<PecksSandEnvelope>(obj); }

// Read takes the fields in this same order, base part first. A Ka not yet worked out goes out as
// its negative marker, which Read accepts because it is finite.
void PecksSandEnvelope::Streamer::Write(opstream &out) const {
  const auto *e = dynamic_cast<const PecksSandEnvelope *>(GetObject());
  WriteBaseObject<PecksEnvelope>(e, out);
  Ratio::writeRef(out, e->averageKa_);
}

void *PecksSandEnvelope::Streamer::Read(ipstream &in, uint32 version) const {
  auto *e = dynamic_cast<PecksSandEnvelope *>(GetObject());
  RefuseVersion(in, version, 2, "PecksSandEnvelope");
  ReadBaseObject<PecksEnvelope>(e, in);
  Ratio Ka;
  ReadFinite(in, Ka, "the average Ka");
  // Version 1 records hold one more pressure after Ka. It is read and discarded, so that the
  // stream stands at the start of whatever follows.
  if (version == 1) {
    Pressure dropped;
    Pressure::readRef(in, dropped);
  }
  e->averageKa_ = Ka;
  return e;
}

// ---- Clay ---------------------------------------------------------------------

Pressure PecksClayEnvelope::StageAverageUndrainedStrength() const {
  return CalculationStage().AverageUndrainedStrength(0, Length(0.0), ExcavationDepth());
}

// The strength is kept before it is tested, so a kept zero throws again on each call, while a
// negative one is asked for afresh. Callers can divide by the result.
Pressure PecksClayEnvelope::AverageUndrainedStrength() const {
  if (averageUndrainedStrength_.Value() < 0.0) averageUndrainedStrength_ = StageAverageUndrainedStrength();
  if (!(averageUndrainedStrength_.Value() > 0.0)) throw Exception(kNoStrength, BastraModule::Instance());
  return averageUndrainedStrength_;
}

Ratio PecksClayEnvelope::StabilityNumber() const {
  return peck::StabilityNumber(VertTotalStressAtExcavation(), AverageUndrainedStrength());
}

// The derived class supplies the rule through KindMaxDPL, which also refuses a stability number
// outside its range.
Pressure PecksClayEnvelope::CalcMaxDPL() const {
  return KindMaxDPL(VertTotalStressAtExcavation(), AverageUndrainedStrength());
}

// Both clay shapes stop rising at a quarter of the depth, so that corner needs a node: for H = 8
// it lies at 2.
void PecksClayEnvelope::AddCalculationNodes(NodeSet &nodes) const {
  nodes.insert(ExcavationDepth() * 0.25);
  PropLoadEnvelope::AddCalculationNodes(nodes);
}

void PecksClayEnvelope::SetDPL() {
  // Shape and MaxDPL are evaluated before the walk starts, so an exception from either leaves the
  // points' pressures untouched.
  SetSubHorizonDPL point(Shape(), MaxDPL(), ExcavationDepth());
  SetHorizonDPL horizon(point);
  ForEachHorizon(horizon);
}

void PecksClayEnvelope::Print(std::ostream &os, const OutputParams &params) const {
  FormatKeeper keep(os);
  const Pressure unit = QuantityUIHelper<Pressure>(params.si).OutputUnits();
  // Fixed notation: one decimal, never a power of ten.
  os << std::fixed << std::setprecision(1);
  // Prints the kept field, not the accessor, so this line neither asks the stage nor throws on a
  // zero strength. The strength should have been worked out before printing.
  os << "Average undrained strength = " << averageUndrainedStrength_.ConvertTo(unit) << std::endl;
  os << "Vertical total stress at excavation = " << VertTotalStressAtExcavation().ConvertTo(unit) << std::endl;
  PropLoadEnvelope::Print(os, params);
}

void PecksClayEnvelope::Streamer::Write(opstream &out) const {
  const auto *e = dynamic_cast<const PecksClayEnvelope *>(GetObject());
  WriteBaseObject<PecksEnvelope>(e, out);
  Pressure::writeRef(out, e->averageUndrainedStrength_);
}

void *PecksClayEnvelope::Streamer::Read(ipstream &in, uint32 version) const {
  auto *e = dynamic_cast<PecksClayEnvelope *>(GetObject());
  RefuseVersion(in, version, 2, "PecksClayEnvelope");
  ReadBaseObject<PecksEnvelope>(e, in);
  Pressure cu;
  ReadFinite(in, cu, "the average undrained strength");
  // As with the sand envelope, a version 1 record carries one more pressure, which must be
  // consumed to keep the stream in step. The derived envelopes read their own fields directly
  // after this part.
  if (version == 1) {
    Pressure dropped;
    Pressure::readRef(in, dropped);
  }
  e->averageUndrainedStrength_ = cu;
  return e;
}

// ---- Stiff clay ---------------------------------------------------------------

std::string PecksStiffClayEnvelope::Title() const { return BastraString(kStiffClayTitle); }

// The same 0.4 stands in peck::StiffClayMaxDPL, which works out the peak; this one serves the
// printout below, so both must agree.
Ratio PecksStiffClayEnvelope::EnvelopeFactor() const { return Ratio(0.4); }

peck::Kind PecksStiffClayEnvelope::Shape() const { return peck::Kind::StiffClay; }

Pressure PecksStiffClayEnvelope::KindMaxDPL(const Pressure &sigmaV, const Pressure &cu) const {
  return peck::StiffClayMaxDPL(sigmaV, cu);
}

void PecksStiffClayEnvelope::AddCalculationNodes(NodeSet &nodes) const {
  PecksClayEnvelope::AddCalculationNodes(nodes);
  const Length H = ExcavationDepth();
  // The second corner of the stiff-clay shape, where the pressure starts to fall: 6 for H = 8.
  nodes.insert(H * 0.75);
  // upper_bound gives the first node strictly below H, so a node at H itself survives and deeper
  // ones go. It has to come last, after the base classes have added theirs.
  nodes.erase(nodes.upper_bound(H), nodes.end());
}

void PecksStiffClayEnvelope::Print(std::ostream &os, const OutputParams &params) const {
  FormatKeeper keep(os);
  os << Title() << std::endl;
  os << std::setprecision(2) << "b-factor = " << EnvelopeFactor().Value() << std::endl;
  // The clay part sets its own notation and precision, so the two decimals' precision above does
  // not carry into it.
  PecksClayEnvelope::Print(os, params);
}

TStreamer *PecksStiffClayEnvelope::Build(TStreamableBase *obj) { return BuildStreamer<PecksStiffClayEnvelope>(obj); }

// This class adds no field of its own to the record; the clay part is all there is to write.
void PecksStiffClayEnvelope::Streamer::Write(opstream &out) const {
  WriteBaseObject<PecksClayEnvelope>(dynamic_cast<const PecksClayEnvelope *>(GetObject()), out);
}

void *PecksStiffClayEnvelope::Streamer::Read(ipstream &in, uint32 version) const {
  auto *e = dynamic_cast<PecksStiffClayEnvelope *>(GetObject());
  RefuseVersion(in, version, 2, "PecksStiffClayEnvelope");
  ReadBaseObject<PecksClayEnvelope>(e, in);
  // The ratio that ends a version 1 record has no field here and is skipped.
  if (version == 1) {
    Ratio dropped;
    Ratio::readRef(in, dropped);
  }
  return e;
}

// ---- Soft clay ----------------------------------------------------------------

std::string PecksSoftClayEnvelope::Title() const { return BastraString(kSoftClayTitle); }

// Worked out on first need and kept, with a negative value as the marker for not yet known. If the
// stability number throws, nothing is kept and the next call tries again.
Ratio PecksSoftClayEnvelope::EnvelopeFactor() const {
  if (envelopeFactor_.Value() < 0.0) envelopeFactor_ = peck::SoftClayFactor(StabilityNumber(), reducedM_);
  return envelopeFactor_;
}

peck::Kind PecksSoftClayEnvelope::Shape() const { return peck::Kind::SoftClay; }

// The inner call serves for its check alone and its result is dropped. The pressure comes from the
// kept factor, so one read from a stream is used as it stands. For N = 8, m = 1 and a stress of
// 100, the peak is 0.5 * 100 = 50.
Pressure PecksSoftClayEnvelope::KindMaxDPL(const Pressure &sigmaV, const Pressure &cu) const {
  // Refuses a stability number of 4 or less (string 1312) before the
  // factor is worked out and kept.
  peck::SoftClayMaxDPL(sigmaV, cu, reducedM_);
  return Pressure(EnvelopeFactor().Value() * sigmaV.Value());
}

void PecksSoftClayEnvelope::Print(std::ostream &os, const OutputParams &params) const {
  FormatKeeper keep(os);
  os << Title() << std::endl;
  // m = 1 is the cut that is not underlain by deep soft clay.
  if (!reducedM_) os << BastraString(kNotUnderlain) << std::endl;
  PecksClayEnvelope::Print(os, params);
}

TStreamer *PecksSoftClayEnvelope::Build(TStreamableBase *obj) { return BuildStreamer<PecksSoftClayEnvelope>(obj); }

void PecksSoftClayEnvelope::Streamer::Write(opstream &out) const {
  const auto *e = dynamic_cast<const PecksSoftClayEnvelope *>(GetObject());
  WriteBaseObject<PecksClayEnvelope>(e, out);
  // The factor comes before the flag, and the flag takes a whole 32-bit word; Read depends on
  // both.
  Ratio::writeRef(out, e->envelopeFactor_);
  out.writeWord32(e->reducedM_ ? 1u : 0u);
}

void *PecksSoftClayEnvelope::Streamer::Read(ipstream &in, uint32 version) const {
  auto *e = dynamic_cast<PecksSoftClayEnvelope *>(GetObject());
  RefuseVersion(in, version, 2, "PecksSoftClayEnvelope");
  ReadBaseObject<PecksClayEnvelope>(e, in);
  // Version 1 kept no factor: it is worked out again on first need.
  Ratio factor(-1.0);
  if (version != 1) ReadFinite(in, factor, "the soft-clay factor");
  // The flag is present in both versions, so it is read outside the version test. Any nonzero word
  // counts as true.
  const bool reducedM = in.readWord32() != 0;
  e->envelopeFactor_ = factor;
  e->reducedM_ = reducedM;
  return e;
}

// ---- The choice -----------------------------------------------------------------

PecksEnvelope *CreatePecksEnvelope(const Stage::CalcCommand &command) {
  const Stage *stage = &command.GetStage();
  const DesignOptions *options = command.GetDesignOptions();
  // Without options the choice is automatic. The option's numbers go straight to ChooseEnvelope,
  // which takes 0 as automatic and 1 to 3 as sand, stiff clay and soft clay, so the two numberings
  // must match.
  const int choice = options ? options->PropLoadEnvelopeChoice() : DesignOptions::AutoSelectPeck;
  const Length H = stage->ExcavationDepth();
  double p = 0.0;
  // The stage is asked for the proportion only when it counts; for an explicit choice p stays 0
  // and is not looked at.
  if (choice == DesignOptions::AutoSelectPeck) p = stage->UndrainedProportion(0, Length(0.0), H).Value();
  const peck::Kind kind =
      peck::ChooseEnvelope(choice, p, [&] { return stage->AverageUndrainedStrength(0, Length(0.0), H); });
  switch (kind) {
    case peck::Kind::Sand: return new PecksSandEnvelope(stage, nullptr, options);
    case peck::Kind::StiffClay: return new PecksStiffClayEnvelope(stage, nullptr, options);
    // Soft clay leaves the switch for the return below, which gives the function a return on every
    // path.
    case peck::Kind::SoftClay: break;
  }
  return new PecksSoftClayEnvelope(stage, nullptr, options);
}
