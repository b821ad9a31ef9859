#include "subhorizonops.h"

#include <algorithm>
#include <cmath>

#include "designstandard.h"
#include "earthprstrings.h"
#include "exceptions.h"
#include "excavation.h"
#include "horizon.h"
#include "interface.h"
#include "stress.h"
#include "wall.h"
#include "watertable.h"

using analysis::Force;
using analysis::Length;
using analysis::Moment;
using analysis::Pressure;
using analysis::Ratio;

// ------------------------------------------------------------ coefficients

void UndrainedEarthPrCoeffsOp::Strengths(const Length &z, Pressure &cu, Pressure &cuk) const {
  cuk = horizon->UndrainedStrength(side, z);
  cu = standard ? standard->DesignUndrainedStrength(cuk) : cuk;
}

Ratio UndrainedEarthPrCoeffsOp::UndrainedK() const { return Ratio(1.0 + slope.sin()); }

Ratio UndrainedEarthPrCoeffsOp::Kac(const Pressure &cu, const Pressure &cuk) const {
  Pressure cw;
  if (const SoilStructureInterface *own = wall ? wall->GetInterface() : nullptr) {
    if (!wall->GetMaterial()) throw Exception("Cannot calculate the wall adhesion of a wall without a material");
    cw = own->UndrainedAdhesion(cu, *wall->GetMaterial(), *failureState);
  } else if (!standard) {
    cw = cu / 2;
  } else {
    if (!wall || !wall->GetMaterial())
      throw Exception("Cannot calculate the wall adhesion of a wall without a material");
    cw = standard->DesignUndrainedAdhesion(cuk, *wall->GetMaterial(), *failureState);
  }
  // A layer without strength has no adhesion to add: cw / cu is taken as 0
  // there rather than 0 / 0.
  const double ratio = cu.Value() == 0.0 ? 0.0 : cw.Value() / cu.Value();
  const Ratio kac = root(Ratio((1.0 + slope.sin()) * (1.0 + ratio))) * 2;
  if (!std::isfinite(kac.Value())) throw Exception("Error calculating undrained earth pressure coefficients");
  return kac;
}

SubHorizon *UndrainedEarthPrCoeffsOp::operator()(SubHorizon *s) const {
  Pressure cu, cuk;
  Strengths(s->Depth(), cu, cuk);
  const Ratio kac = Kac(cu, cuk);
  s->SetEarthPrCoeffs(side, UndrainedK(), kac * static_cast<double>(*failureState), cu);
  return s;
}

SubHorizon *UndrainedBromsCoeffsOp::operator()(SubHorizon *s) const {
  Pressure cu = horizon->UndrainedStrength(side, s->Depth());
  if (standard) cu = standard->DesignUndrainedStrength(cu);
  s->SetEarthPrCoeffs(side, K, -Kc, cu);
  return s;
}

// ------------------------------------------------------- stresses and water

SubHorizon *VertStressOp::operator()(SubHorizon *s) {
  s->AddVertEffectiveStress(side, stressAtTop + unitWeight * (s->Depth() - topDepth));
  return s;
}

SteppedGroundOp::SteppedGroundOp(const Length &a, const Length &b, const Length &h, const analysis::UnitWeight &gamma)
    : a(a), b(b), h(h), gamma(gamma) {
  if (!(b > a)) throw Exception("b < a in SteppedGroundOp c'tor");
}

SubHorizon *SteppedGroundOp::operator()(SubHorizon *s) {
  const double lower = 0.0, upper = 1.0;
  const double raw = (s->Depth() - a).Value() / (b - a).Value();
  const double r = Clamp(lower, upper, raw);
  s->AddVertEffectiveStress(0, gamma * h * r);
  return s;
}

// The two depths taken in order: a long flat top can end its influence
// below the face's, and the weight must go by the deeper line either way.
BermOp::BermOp(const Berm *berm, const Pressure &p, const Length &a, const Length &b)
    : berm(berm), p(p), a(std::min(a, b)), b(std::max(a, b)) {}

SubHorizon *BermOp::operator()(SubHorizon *s) {
  const Length z = s->Depth() - berm->CrestDepth();
  if (z <= Length(0) || z <= a) return s;
  // With a = b the weight goes at once below the line: z > a is z >= b.
  const Pressure change = z >= b ? -p : -(p * ((z - a).Value() / (b - a).Value()));
  // A berm whose lower soil is much heavier than its upper, with a short
  // flat and a steep face, would take off more than the soil above the
  // point weighs: refused naming the berm, before the stress's own check.
  if (s->VertEffectiveStress(1) + change < Pressure(0))
    EarthPrStrings::ThrowNamed(EarthPrStrings::BermTakesTooMuch, berm->Name(), s->Depth());
  s->AddVertEffectiveStress(1, change);
  return s;
}

SubHorizon *ConnectedOp::operator()(SubHorizon *s) {
  s->AddPoreWaterPressure(side, p0 + gradient * (s->Depth() - z0));
  return s;
}

SubHorizon *UnconnectedOp::operator()(SubHorizon *s) {
  s->AddPoreWaterPressure(side, waterTable->PressureAt(s->Depth(), Pressure(0)));
  return s;
}

// ------------------------------------------------------- structural forces

SubHorizon *CalcShearForcesOp::operator()(SubHorizon *s) {
  if (!previous)
    s->SetShearForce(start, standard);
  else
    s->CalcShearForce(*previous, standard);
  previous = s;
  return s;
}

SubHorizon *CalcBendingMomentsOp::operator()(SubHorizon *s) {
  if (!previous)
    s->SetBendingMoment(start, standard);
  else
    s->CalcBendingMoment(*previous, standard);
  previous = s;
  return s;
}

// ------------------------------------------------------- searches, averages

bool SmallerDesignBendingMoment(const SubHorizon *a, const SubHorizon *b) {
  return a->DesignBendingMoment().Abs() < b->DesignBendingMoment().Abs();
}

bool SmallerDesignShearForce(const SubHorizon *a, const SubHorizon *b) {
  return a->DesignShearForce().Abs() < b->DesignShearForce().Abs();
}

AccumulateWeightedAverageDrainedKa::AccumulateWeightedAverageDrainedKa(int side, const SubHorizon *first)
    : side(side), previousK(first->K(side)), previousDepth(first->Depth()) {}

Length AccumulateWeightedAverageDrainedKa::operator()(Length sum, const SubHorizon *s) {
  const Ratio K = s->K(side);
  sum += (s->Depth() - previousDepth) * ((K + previousK) / 2).Value();
  previousK = K;
  previousDepth = s->Depth();
  return sum;
}

AccumulateAverageUndrainedStrength::AccumulateAverageUndrainedStrength(int side, const SubHorizon *first)
    : side(side), previousStrength(first->Strength(side)), previousDepth(first->Depth()) {}

Force AccumulateAverageUndrainedStrength::operator()(Force sum, const SubHorizon *s) {
  const Pressure strength = s->Strength(side);
  sum += (strength + previousStrength) / 2 * (s->Depth() - previousDepth);
  previousStrength = strength;
  previousDepth = s->Depth();
  return sum;
}
