// The low-propped model's undrained coefficients, which need the stage for
// the wall and its toe.
#include <string>

#include "exceptions.h"
#include "stage.h"
#include "subhorizon.h"
#include "subhorizonops.h"

using analysis::Length;
using analysis::Pressure;
using analysis::Ratio;

UndrainedLowProppedCoeffsOp::UndrainedLowProppedCoeffsOp(const Horizon *horizon, int side,
                                                         const DesignStandard *standard,
                                                         const FailureState *failureState, const Stage *stage,
                                                         const Length &propDepth, const Angle &slope)
    : UndrainedEarthPrCoeffsOp(horizon, side, standard, failureState, stage ? stage->GetWall() : nullptr, slope),
      stage(stage),
      propDepth(propDepth) {}

SubHorizon *UndrainedLowProppedCoeffsOp::operator()(SubHorizon *s) const {
  const Length H = stage ? stage->WallHeight() : Length(0);
  const Length L = propDepth;
  // The distribution divides by H - L: a prop at or below the toe leaves
  // no length to distribute Kc over.
  if (!(L < H))
    throw Exception("The prop of a low-propped wall at " + Exception::ToText(L.Value()) +
                    " m must lie above the toe of the wall at " + Exception::ToText(H.Value()) + " m");
  Pressure cu, cuk;
  Strengths(s->Depth(), cu, cuk);
  double kc = -Kac(cu, cuk).Value();
  if (side == 0) {
    const double d = (s->Depth() - L).Value();
    const double span = (H - L).Value();
    kc *= (2 * d - span) / span;
  } else {
    kc = -kc;
  }
  s->SetEarthPrCoeffs(side, UndrainedK(), Ratio(kc), cu);
  return s;
}
