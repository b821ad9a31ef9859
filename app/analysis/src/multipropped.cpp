// The multi-propped model: simply supported spans above the lowest support
// and the inner limit-equilibrium calculation below it.
#include "multipropped.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "bastramodule.h"
#include "designstandard.h"
#include "exceptions.h"
#include "message.h"
#include "solvestrings.h"
#include "stage.h"
#include "streamchecks.h"

using analysis::Force;
using analysis::Length;
using analysis::Moment;

namespace {

const TStreamableClass multiPrReg("MultiPrEarthPressures", &MultiPrEarthPressures::Build);

const double kInfinite = std::numeric_limits<double>::max();

[[noreturn]] void InternalError(int line) { throw Exception("multipropped: " + std::to_string(line)); }

}  // namespace

// ------------------------------------------------------------ life cycle

MultiPrEarthPressures::MultiPrEarthPressures(int kind, const Stage *stage, const DesignStandard *standard,
                                             const DesignOptions *options)
    : EarthPressures(kind, stage, standard, options), lowestSupportDepth(stage->LowestSupportDepth()) {
  if (standard && standard->GetEquilibriumType() == DesignStandard::MaximisedSafetyFactors)
    throw Exception(SolveStrings::MaximisedFactorsMultiPropped, BastraModule::Instance());
  inner = new LimEqEarthPressures(kind, stage, standard, options);
}

MultiPrEarthPressures::MultiPrEarthPressures(StreamableInit i) : EarthPressures(i) {}

MultiPrEarthPressures::MultiPrEarthPressures(const MultiPrEarthPressures &other)
    : EarthPressures(other), lowestSupportDepth(other.lowestSupportDepth) {
  if (other.inner) inner = static_cast<LimEqEarthPressures *>(other.inner->Clone());
}

MultiPrEarthPressures::~MultiPrEarthPressures() {
  delete inner;
  inner = nullptr;
}

EarthPressures *MultiPrEarthPressures::Clone() const { return new MultiPrEarthPressures(*this); }

// ------------------------------------------------------------ the sequence

void MultiPrEarthPressures::Calculate(bool structural) {
  if (!inner) InternalError(__LINE__);
  inner->Calculate(structural);
  EarthPressures::Calculate(structural);
}

void MultiPrEarthPressures::ApplySurcharges() {
  for (int side = 0; side < 2; ++side) {
    ApplyMultiPropOpToSurcharge apply(this, side);
    GetStage()->ForEach(side, apply);
  }
}

void MultiPrEarthPressures::CalcPressures() { CalcPressuresNettFrom(LowestSupportNode()); }

bool MultiPrEarthPressures::IsInEquilibrium() const { return inner && inner->IsInEquilibrium(); }

EarthPressures::Moment MultiPrEarthPressures::OutOfBalanceMoment() const {
  return inner ? inner->OutOfBalanceMoment() : Moment(0.0);
}

// ------------------------------------------------------------ the solution

Horizon *MultiPrEarthPressures::SimplySupportedBeamOp::operator()(Horizon *h) {
  if (h->HasSupport()) {
    ++supportsMet;
    if (lower) {
      // Moments about the lower support: M / L is the span's reaction at
      // its upper support, the rest of F goes to the lower one.
      const Length L = h->Top() - lower->Top();
      const Force R = moment / L;
      lower->SetMultiPropForce(lower->HorzPropForce() + R, standard, shortTerm);
      h->SetMultiPropForce(force - R, standard, shortTerm);
      moment = Moment(0.0);
      force = Force(0.0);
    }
    upper = lower;
    lower = h;
  }
  reference = h->Bottom();
  moment += h->NettMoment(reference);
  moment += force * h->Thickness();
  force += h->NettForce();
  moment += h->LoadMoment(reference, standard);
  force += h->LoadShearForce(standard);
  return h;
}

void MultiPrEarthPressures::SimplySupportedBeamOp::CloseLastSpan() {
  if (lower && !(limit > lower->Top())) return;
  // Two supports on one horizon (or none met) leave no span to hang the
  // wall below from.
  if (!lower || !upper) InternalError(__LINE__);
  const Length L = lower->Top() - upper->Top();
  const Length D = reference - lower->Top();
  const Force R = moment / L - force * D / L;
  upper->SetMultiPropForce(upper->HorzPropForce() + R, standard, shortTerm);
  lower->SetMultiPropForce(lower->HorzPropForce() - R + force, standard, shortTerm);
}

void MultiPrEarthPressures::Solve() {
  if (!inner) InternalError(__LINE__);
  const Stage *stage = GetStage();
  const DesignStandard *standard = GetDesignStandard();
  const bool stable = inner->IsStable();
  // The lowest support where the model carries it.
  const Length d = LowestSupportNode();
  // The ground below the lowest support cannot hold the wall there: the
  // forces of the props then come from an overhang, and in soft clay the
  // base of the excavation is likely to heave. The user is told.
  if (!stable) AddMessage(new WarningMsg(*BastraModule::Instance(), SolveStrings::HangsFromLowestSpan));
  const Length limit = stable ? d : Length(kInfinite);
  SimplySupportedBeamOp op(standard, stage->IsShortTerm(), limit);
  ForEachHorizon(op);
  // One supported horizon carries no span: the force of the wall above it
  // would be lost.
  if (op.SupportsMet() < 2) InternalError(__LINE__);
  if (stable) {
    const Force x = op.LowerSupportHorizon() ? op.LowerSupportHorizon()->HorzPropForce() : Force(0.0);
    SwapHorizonsBelow(d, inner->Horizons());
    auto it = std::find_if(horizons.begin(), horizons.end(), [&d](const Horizon *h) { return h->Bottom() > d; });
    // A support at or below the analysis toe has no horizon below it.
    if (it == horizons.end()) InternalError(__LINE__);
    (*it)->SetMultiPropForce(x + (*it)->HorzPropForce(), standard, stage->IsShortTerm());
  }
  op.CloseLastSpan();
}

void MultiPrEarthPressures::CalcStructuralForces() {
  Calculate(true);
  SetStructuralForcesOp op(GetDesignStandard());
  ForEachHorizon(op);
  SetMaxMoment();
  SetMaxShear();
}

// ------------------------------------------------------------ record

void MultiPrEarthPressures::Streamer::Write(opstream &out) const {
  const auto *c = dynamic_cast<const MultiPrEarthPressures *>(GetObject());
  WriteBaseObject<EarthPressures>(c, out);
  LimEqEarthPressures::writePtr(out, c->inner);
  Length::writeRef(out, c->lowestSupportDepth);
}

void *MultiPrEarthPressures::Streamer::Read(ipstream &in, uint32) const {
  auto *c = dynamic_cast<MultiPrEarthPressures *>(GetObject());
  ReadBaseObject<EarthPressures>(c, in);
  // A reference to a calculation read before gets a copy: no calculation
  // may have two owners.
  std::unique_ptr<LimEqEarthPressures> inner(ReadOwnedOrCopy<LimEqEarthPressures>(in, "LimEqEarthPressures"));
  Length depth;
  analysis::ReadFinite(in, depth, "MultiPrEarthPressures", "lowest support depth");
  delete c->inner;
  c->inner = inner.release();
  c->lowestSupportDepth = depth;
  return c;
}

TStreamer *MultiPrEarthPressures::Build(TStreamableBase *obj) { return BuildStreamer<MultiPrEarthPressures>(obj); }

ipstream &MultiPrEarthPressures::readPtr(ipstream &in, MultiPrEarthPressures *&c) {
  c = ReadTypedPointer<MultiPrEarthPressures>(in, "MultiPrEarthPressures");
  return in;
}

opstream &MultiPrEarthPressures::writePtr(opstream &out, const MultiPrEarthPressures *c) {
  out.writeObjectPointer(c);
  return out;
}
