// The low-propped model: its calculation points below the prop, its graded
// coefficients and its moments, the record, and the choice of method.
#include "lowproppedmodel.h"

#include <cmath>
#include <memory>

#include "calccommand.h"
#include "exceptions.h"
#include "multipropped.h"
#include "stage.h"
#include "streamchecks.h"

using analysis::Length;
using analysis::Force;
using analysis::Moment;

namespace {

const TStreamableClass lowProppedReg("LowProppedEarthPressures", &LowProppedEarthPressures::Build);

}  // namespace

LowProppedEarthPressures::LowProppedEarthPressures(int kind, const Stage *stage, const DesignStandard *standard,
                                                   const DesignOptions *options)
    : LimEqEarthPressures(kind, stage, standard, options), propDepth(stage->LowestSupportDepth()) {}

LowProppedEarthPressures::LowProppedEarthPressures(StreamableInit i) : LimEqEarthPressures(i) {}

LowProppedEarthPressures::LowProppedEarthPressures(const LowProppedEarthPressures &other)
    : LimEqEarthPressures(other), propDepth(other.propDepth) {}

LowProppedEarthPressures::~LowProppedEarthPressures() = default;

EarthPressures *LowProppedEarthPressures::Clone() const { return new LowProppedEarthPressures(*this); }

void LowProppedEarthPressures::AddCalculationNodes(NodeSet &nodes) const {
  EarthPressures::AddCalculationNodes(nodes);
  const Length toe = AnalysisToeDepth();
  const double interval = earthPrInterval.Value();
  // Each node from the prop by a multiple of the interval rather than by
  // repeated addition, whose rounding could put a last node a hair above
  // the toe's neighbour or below the toe itself. The interval is at least
  // 1 mm (the settings and the record refuse less), so the loop ends.
  if (!(interval > 0.0) || !std::isfinite(toe.Value()) || !std::isfinite(propDepth.Value())) return;
  for (long k = 0;; ++k) {
    const Length d(propDepth.Value() + static_cast<double>(k) * interval);
    if (!(d < toe)) break;
    nodes.insert(d);
  }
}

Horizon::EarthPrCoeffsOp *LowProppedEarthPressures::CreateEarthPrCoeffsOp(int side,
                                                                          const DesignStandard *standard) const {
  if (GetStage()->IsShortTerm()) return new SetUndrainedEarthPrCoeffsOp(side, GetStage(), standard, propDepth);
  return new SetDrainedEarthPrCoeffsOp(side, GetStage(), standard, propDepth);
}

void LowProppedEarthPressures::SetEarthPrCoeffs() {
  for (int side = 0; side < 2; ++side) {
    std::unique_ptr<Horizon::EarthPrCoeffsOp> op(EarthPressures::CreateEarthPrCoeffsOp(side, GetDesignStandard()));
    ForEachHorizonAbove(propDepth, *op);
    op.reset(CreateEarthPrCoeffsOp(side, GetDesignStandard()));
    ForEachHorizonFrom(propDepth, *op);
  }
}

void LowProppedEarthPressures::CalcMoments(const Length &from, const Length &pivot) {
  const Length toe = AnalysisToeDepth();
  SetOutOfBalanceForcesOp above(from, toe, pivot, GetDesignStandard(), true);
  ForEachHorizonAbove(propDepth, above);
  // Below the prop a load is put as on a propped wall: with the pressures
  // whose moment it shares, so that, after the exchange of roles, a force
  // towards the excavation restores as the retained side does there. (A
  // load's moment at the prop would leave it out altogether.)
  SetOutOfBalanceForcesOp below(from, toe, pivot, GetDesignStandard(), false);
  ForEachHorizonFrom(propDepth, below);
  auto abs = [](double v) { return std::fabs(v); };
  StoreResults(Moment(abs(above.OverturningMoment().Value()) + abs(below.RestoringMoment().Value())),
               Moment(abs(above.RestoringMoment().Value()) + abs(below.OverturningMoment().Value())),
               Force(abs(above.OverturningForce().Value()) + abs(below.OverturningForce().Value())),
               Force(abs(above.RestoringForce().Value()) + abs(below.RestoringForce().Value())));
}

// ------------------------------------------------------------ record

void LowProppedEarthPressures::Streamer::Write(opstream &out) const {
  const auto *c = dynamic_cast<const LowProppedEarthPressures *>(GetObject());
  WriteBaseObject<LimEqEarthPressures>(c, out);
  Length::writeRef(out, c->propDepth);
}

void *LowProppedEarthPressures::Streamer::Read(ipstream &in, uint32) const {
  auto *c = dynamic_cast<LowProppedEarthPressures *>(GetObject());
  ReadBaseObject<LimEqEarthPressures>(c, in);
  Length depth;
  analysis::ReadFinite(in, depth, "LowProppedEarthPressures", "prop depth");
  c->propDepth = depth;
  return c;
}

TStreamer *LowProppedEarthPressures::Build(TStreamableBase *obj) {
  return BuildStreamer<LowProppedEarthPressures>(obj);
}

ipstream &LowProppedEarthPressures::readPtr(ipstream &in, LowProppedEarthPressures *&c) {
  c = ReadTypedPointer<LowProppedEarthPressures>(in, "LowProppedEarthPressures");
  return in;
}

opstream &LowProppedEarthPressures::writePtr(opstream &out, const LowProppedEarthPressures *c) {
  out.writeObjectPointer(c);
  return out;
}

// ------------------------------------------------------------ the method

EarthPressures *CreateEarthPressures(int kind, const Stage *stage, const DesignStandard *standard,
                                     const DesignOptions *options) {
  if (stage->NumSupports() > 1) return new MultiPrEarthPressures(kind, stage, standard, options);
  if (stage->IsSinglePropped() && IsLowPropped(*stage))
    return new LowProppedEarthPressures(kind, stage, standard, options);
  return new LimEqEarthPressures(kind, stage, standard, options);
}
