// The limit-equilibrium solution: moments and forces about a pivot, the
// equilibrium and stability tests, the prop force, the structural forces,
// the printed results and the record.
#include "limeq.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <memory>
#include <sstream>

#include "bastramodule.h"
#include "exceptions.h"
#include "message.h"
#include "quantityuihelper.h"
#include "qvndll.h"
#include "solvestrings.h"
#include "stage.h"
#include "streamchecks.h"
#include "units.h"

using analysis::Force;
using analysis::Length;
using analysis::Moment;

// A floor under the relative tolerance in InEquilibrium: with a restoring moment near zero the
// relative limit vanishes, and the strict comparison there would reject even an exact balance.
const Moment LimEqEarthPressures::minOutOfBalanceMoment = 1.0 * SIUnits<double>::kNm_per_m;

namespace {

const TStreamableClass limEqReg("LimEqEarthPressures", &LimEqEarthPressures::Build);

// The largest finite double, not an infinity. Its negative serves as a start depth above every
// horizon, so that the whole wall is taken.
const double kInfinite = std::numeric_limits<double>::max();

// Names the offending total in the message by filling the %NAME placeholder; it never returns.
[[noreturn]] void NotFinite(const char *what) {
  std::string text = BastraString(SolveStrings::SumNotFinite);
  Exception::ReplacePlaceholder(text, "%NAME", what);
  throw Exception(text);
}

}  // namespace

// ------------------------------------------------------------ life cycle

LimEqEarthPressures::LimEqEarthPressures(int kind, const Stage *stage, const DesignStandard *standard,
                                         const DesignOptions *options)
    : EarthPressures(kind, stage, standard, options) {}

LimEqEarthPressures::LimEqEarthPressures(StreamableInit i) : EarthPressures(i) {}

// The four totals are copied with the base, so a clone answers IsInEquilibrium and IsStable as its
// source does, without solving again.
LimEqEarthPressures::LimEqEarthPressures(const LimEqEarthPressures &other)
    : EarthPressures(other), overturningMoment(other.overturningMoment), restoringMoment(other.restoringMoment),
      overturningForce(other.overturningForce), restoringForce(other.restoringForce) {}

LimEqEarthPressures::~LimEqEarthPressures() = default;

EarthPressures *LimEqEarthPressures::Clone() const { return new LimEqEarthPressures(*this); }

// ------------------------------------------------------------ the solution

void LimEqEarthPressures::Solve() {
  // The pivot depends on the supports: the toe for a cantilever, the lowest support otherwise. In
  // the propped cases CalcMoments comes first, so the new totals are stored before ToeReaction is
  // asked for the force handed to the supports.
  const Stage *stage = GetStage();
  const Length minusInfinity(-kInfinite);
  if (stage->IsCantilever()) {
    CalcMoments(minusInfinity, AnalysisToeDepth());
    return;
  }
  // Moments about the support where the model carries it.
  if (stage->IsSinglePropped()) {
    CalcMoments(minusInfinity, LowestSupportNode());
    SetSinglePropForceOp op(GetDesignStandard(), ToeReaction(), stage->IsShortTerm());
    ForEachHorizon(op);
    return;
  }
  // The wall from the lowest support down, about that support.
  const Length d = LowestSupportNode();
  // Start and pivot are the same depth: horizons whose top lies above the lowest support are left
  // out of the sums, and one that starts exactly at it counts.
  CalcMoments(d, d);
  SetMultiPropForceOp op(GetDesignStandard(), ToeReaction(), stage->IsShortTerm());
  ForEachHorizon(op);
}

// The op gathers signed sums over the horizons down to the toe; StoreResults then checks them and
// keeps their magnitudes.
void LimEqEarthPressures::CalcMoments(const Length &from, const Length &pivot) {
  const Length toe = AnalysisToeDepth();
  SetOutOfBalanceForcesOp op(from, toe, pivot, GetDesignStandard(), GetStage()->IsCantilever());
  ForEachHorizonBetween(from, toe, op);
  StoreResults(op.OverturningMoment(), op.RestoringMoment(), op.OverturningForce(), op.RestoringForce());
}

void LimEqEarthPressures::StoreResults(const Moment &overturning, const Moment &restoring, const Force &overturningF,
                                       const Force &restoringF) {
  // All four sums are checked before any is stored, so a throw leaves the previous results whole.
  // A NaN let through would make IsStable answer true, since no comparison with a NaN holds.
  if (!std::isfinite(overturning.Value())) NotFinite("overturning moment");
  if (!std::isfinite(restoring.Value())) NotFinite("restoring moment");
  if (!std::isfinite(overturningF.Value())) NotFinite("overturning force");
  if (!std::isfinite(restoringF.Value())) NotFinite("restoring force");
  // About a support, the pressures below it give negative moments on both sides. Sums of -120 and
  // -150 are kept as 120 and 150, which leaves an out-of-balance moment of -30.
  overturningMoment = Moment(std::fabs(overturning.Value()));
  restoringMoment = Moment(std::fabs(restoring.Value()));
  overturningForce = Force(std::fabs(overturningF.Value()));
  restoringForce = Force(std::fabs(restoringF.Value()));
}

Horizon *LimEqEarthPressures::SetOutOfBalanceForcesOp::operator()(Horizon *h) {
  const Length top = h->Top();
  // A horizon is chosen by its top alone and then counted over its full thickness. One that starts
  // at the lower limit is left out.
  if (!(from <= top && top < to)) return h;
  const Moment zeroMoment(0.0);
  const Force zeroForce(0.0);
  // The moments and forces of both sides' pressures in one pass.
  const Horizon::SideTotals totals = h->TotalsAbout(pivot);
  overturningMoment += totals.moment[0];
  // The loads' moment about the pivot, H (pivot - z) for a force H at z:
  // their moment at the horizon's top (where they act) carried to the
  // pivot by their shear. Taken at the pivot itself, a load below it would
  // count nothing, as a load acts on the wall below its own depth only.
  const Moment ML = h->LoadMoment(top, standard) + h->LoadShearForce(standard) * (pivot - top);
  // Loads go with the side whose moment they add to: for a cantilever all
  // moments about the toe are positive, for a propped wall the moments of
  // the pressures below the support are negative.
  if (cantilever) {
    if (ML > zeroMoment)
      overturningMoment += ML;
    else
      restoringMoment += -ML;
  } else {
    // A load of 10 at depth 5 with the support at 2 gives 10 x (2 - 5) = -30, which enlarges the
    // negative overturning sum. A load above the support gives a positive moment; subtracting it
    // makes the restoring sum more negative, hence larger once its magnitude is taken.
    if (ML > zeroMoment)
      restoringMoment -= ML;
    else
      overturningMoment += ML;
  }
  restoringMoment += totals.moment[1];
  overturningForce += totals.force[0];
  const Force FL = h->LoadShearForce(standard);
  // Unlike the moments, the forces are shared out by sign in the same way for cantilever and
  // propped walls. A negative load is subtracted, so it adds its size to the restoring force.
  if (FL > zeroForce)
    overturningForce += FL;
  else
    restoringForce -= FL;
  restoringForce += totals.force[1];
  return h;
}

// Positive where overturning exceeds restoring, since both are kept as magnitudes.
Moment LimEqEarthPressures::OutOfBalanceMoment() const { return overturningMoment - restoringMoment; }

bool LimEqEarthPressures::InEquilibrium(const Moment &outOfBalance, const Moment &restoring, const Ratio &tolerance) {
  // The larger of the two limits governs. With a tolerance of 1 %, a restoring moment of 500 kNm/m
  // allows 5, while one of 20 would allow 0.2 and gets the floor of 1.
  const double limit =
      std::max(tolerance.Value() * std::fabs(restoring.Value()), minOutOfBalanceMoment.Value());
  return std::fabs(outOfBalance.Value()) < limit;
}

bool LimEqEarthPressures::IsInEquilibrium() const {
  return InEquilibrium(OutOfBalanceMoment(), restoringMoment, equilibriumTolerance);
}

// A small excess of overturning still passes: 100.5 against 100 kNm/m differs by 0.5, which is
// below the floor of 1.
bool LimEqEarthPressures::IsStable() const { return !(overturningMoment > restoringMoment) || IsInEquilibrium(); }

// ------------------------------------------------------------ prop forces

Horizon *LimEqEarthPressures::SetSinglePropForceOp::operator()(Horizon *h) {
  if (!h->HasSupport()) return h;
  // One force belongs to one support, so a second supported horizon is an error. Cutting a horizon
  // does not cause it, as Horizon::LeaveTopToUpperPart takes the support from the lower part.
  if (count != 0) throw Exception(SolveStrings::SecondSinglePropForce, BastraModule::Instance());
  h->SetSinglePropForce(force, standard, shortTerm);
  count = 1;
  return h;
}

Horizon *LimEqEarthPressures::SetMultiPropForceOp::operator()(Horizon *h) {
  if (!h->HasSupport()) return h;
  h->SetMultiPropForce(force, standard, shortTerm);
  ++count;
  return h;
}

// ------------------------------------------------------------ structural forces

Horizon *SetStructuralForcesOp::operator()(Horizon *h) {
  // Moment and shear are carried from one horizon to the next, so the horizons must be visited
  // from the top down. The prop acts at the horizon's top: a shear of 80 arriving at a prop of 120
  // continues as -40.
  const analysis::Force prop = h->HasSupport() ? h->HorzPropForce() : analysis::Force(0.0);
  // Shear first: the moments integrate it.
  h->CalcShearForces(shear - prop, standard);
  h->CalcBendingMoments(moment, standard);
  // Without a bottom point there is nothing to carry on, and the values from above stay as they
  // are.
  if (const SubHorizon *bottom = h->BottomSubHorizon()) {
    moment = bottom->BendingMoment();
    shear = bottom->ShearForce();
  }
  return h;
}

void LimEqEarthPressures::CalcStructuralForces() {
  // The test uses the totals already stored, before Calculate runs. The maxima come last because
  // they need the forces set in every horizon.
  if (!IsInEquilibrium()) throw Exception(SolveStrings::NotInEquilibrium, BastraModule::Instance());
  Calculate(true);
  SetStructuralForcesOp op(GetDesignStandard());
  ForEachHorizon(op);
  SetMaxMoment();
  SetMaxShear();
}

// ------------------------------------------------------------ printing

void LimEqEarthPressures::OutputResults(CompoundMsg &group, const OutputParams &params) const {
  EarthPressures::OutputResults(group, params);
  const Moment momentUnit = MomentOfForcePerLengthUIHelper(params.si).OutputUnits();
  const Force forceUnit = QuantityUIHelper<Force>(params.si).OutputUnits();

  auto owned = std::make_unique<CompoundMsg>("Moments");
  owned->SetBitmap(Message::CalculationIcon, QVNDLL::Instance());
  // The group takes over the message at release(); this plain pointer lets the lines below still
  // be added to it.
  CompoundMsg *moments = owned.get();
  group.Add(owned.release());

  auto line = [&](const char *label, const Moment &value) {
    std::ostringstream os;
    os << std::fixed << std::setprecision(0) << label << value.ConvertTo(momentUnit);
    moments->Add(new CalculationMsg(os.str()));
  };
  line("Overturning = ", overturningMoment);
  line("Restoring = ", restoringMoment);
  line("Out-of-balance = ", OutOfBalanceMoment());
  // Without an overturning moment the ratio would divide by zero, so its line is left out.
  // Otherwise 150 against 120 prints as 125 %.
  if (std::fabs(overturningMoment.Value()) > 0.0) {
    std::ostringstream os;
    os << std::fixed << std::setprecision(0) << "Restoring/Overturning = "
       << 100.0 * restoringMoment.Value() / overturningMoment.Value() << " %";
    moments->Add(new CalculationMsg(os.str()));
  }
  // The two messages exclude each other, because equilibrium implies stability. A wall whose
  // restoring moment exceeds overturning by more than the tolerance gets neither.
  if (IsInEquilibrium()) moments->Add(new InformationMsg("The wall is in equilibrium"));
  if (!IsStable()) moments->Add(new WarningMsg("The wall has insufficient embedment for the specified safety factors"));

  if (GetStage()->IsCantilever()) {
    std::ostringstream os;
    os << std::fixed << std::setprecision(1) << "Reaction at wall toe = " << ToeReaction().ConvertTo(forceUnit);
    group.Add(new CalculationMsg(os.str()));
  }
}

// ------------------------------------------------------------ record

void LimEqEarthPressures::Streamer::Write(opstream &out) const {
  const auto *c = dynamic_cast<const LimEqEarthPressures *>(GetObject());
  // The base comes first, then the four totals, in the order in which Read takes them back.
  WriteBaseObject<EarthPressures>(c, out);
  Moment::writeRef(out, c->overturningMoment);
  Moment::writeRef(out, c->restoringMoment);
  Force::writeRef(out, c->overturningForce);
  Force::writeRef(out, c->restoringForce);
}

namespace {

template <class Q>
void ReadMagnitude(ipstream &in, Q &q, const char *field) {
  // The position is noted before the value is read, so that a negative one is reported at the
  // start of its field. StoreResults keeps magnitudes only, so no solved result is negative; zero
  // is accepted.
  const std::size_t at = in.Position();
  analysis::ReadFinite(in, q, "LimEqEarthPressures", field);
  if (q.Value() < 0.0) in.FailAt(at, std::string("LimEqEarthPressures ") + field + " is negative");
}

}  // namespace

void *LimEqEarthPressures::Streamer::Read(ipstream &in, uint32) const {
  auto *c = dynamic_cast<LimEqEarthPressures *>(GetObject());
  ReadBaseObject<EarthPressures>(c, in);
  // The values are read into locals and assigned together at the end: if a read throws, none of
  // the four totals is half replaced, though the base has been read by then.
  Moment mo, mr;
  Force fo, fr;
  ReadMagnitude(in, mo, "overturning moment");
  ReadMagnitude(in, mr, "restoring moment");
  ReadMagnitude(in, fo, "overturning force");
  ReadMagnitude(in, fr, "restoring force");
  c->overturningMoment = mo;
  c->restoringMoment = mr;
  c->overturningForce = fo;
  c->restoringForce = fr;
  return c;
}

TStreamer *LimEqEarthPressures::Build(TStreamableBase *obj) { return BuildStreamer<LimEqEarthPressures>(obj); }

ipstream &LimEqEarthPressures::readPtr(ipstream &in, LimEqEarthPressures *&c) {
  c = ReadTypedPointer<LimEqEarthPressures>(in, "LimEqEarthPressures");
  return in;
}

opstream &LimEqEarthPressures::writePtr(opstream &out, const LimEqEarthPressures *c) {
  out.writeObjectPointer(c);
  return out;
}
