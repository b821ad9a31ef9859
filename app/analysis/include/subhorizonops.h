// The operations that a horizon applies to each of its sub-horizons, top
// first: the earth pressure coefficients of a side, the vertical stress and
// pore water pressure, the corrections for a stepped ground surface and a
// berm, the integration of shear force and bending moment, and the
// searches and averages over the points. The horizon works out once what
// the whole horizon shares and hands it to the operation, which does the
// step at each point through the sub-horizon's setters (and so with their
// checks). Every operation answers the sub-horizon it was given.
//
// A design standard may be null throughout: values are then unfactored.
#pragma once

#include "analysistypes.h"
#include "angle.h"
#include "functor.h"
#include "subhorizon.h"

class Berm;
class DesignStandard;
class FailureState;
class Horizon;
class Stage;
class Wall;
class WaterTable;

// ------------------------------------------------------------ coefficients

// The same K, Kc and strength at every point of a side.
class SetDrainedEarthPrCoeffsOp {
 public:
  SetDrainedEarthPrCoeffsOp(int side, const analysis::Ratio &K, const analysis::Ratio &Kc,
                            const analysis::Pressure &strength)
      : side(side), K(K), Kc(Kc), strength(strength) {}
  SubHorizon *operator()(SubHorizon *s) const {
    s->SetEarthPrCoeffs(side, K, Kc, strength);
    return s;
  }

 private:
  int side;
  analysis::Ratio K;
  analysis::Ratio Kc;
  analysis::Pressure strength;
};

// Undrained (total stress) coefficients of a side, worked out anew at each
// point because the strength varies with depth:
//   cu  = the design undrained strength of the side's layer at the depth,
//   K   = 1 + sin(beta),
//   cw  = the wall adhesion: the wall's own interface for cu, else cu / 2
//         without a standard, else the standard's adhesion (from the
//         characteristic strength, which it factors itself),
//   Kac = 2 sqrt((1 + sin(beta)) (1 + cw / cu)), with cw / cu = 0 for cu = 0
// (Padfield & Mair, CIRIA Report 104, total stress coefficients); Kc is
// +Kac for active and -Kac for passive failure. The horizontal stress is
// then sigma'v (1 + sin(beta)) -/+ Kac cu.
class UndrainedEarthPrCoeffsOp {
 public:
  UndrainedEarthPrCoeffsOp(const Horizon *horizon, int side, const DesignStandard *standard,
                           const FailureState *failureState, const Wall *wall, const Angle &slope)
      : horizon(horizon), side(side), standard(standard), failureState(failureState), wall(wall), slope(slope) {}
  SubHorizon *operator()(SubHorizon *s) const;

 protected:
  // The design (cu) and characteristic (cuk) undrained strength at a depth.
  void Strengths(const analysis::Length &z, analysis::Pressure &cu, analysis::Pressure &cuk) const;
  analysis::Ratio UndrainedK() const;
  // Kac for the design strength cu (cuk its characteristic value). A wall
  // adhesion that needs the wall's material when the stage has no wall or
  // material throws an Exception; so does a coefficient that is not a
  // finite number.
  analysis::Ratio Kac(const analysis::Pressure &cu, const analysis::Pressure &cuk) const;

  const Horizon *horizon;
  int side;
  const DesignStandard *standard;
  const FailureState *failureState;
  const Wall *wall;
  Angle slope;
};

// The low-propped model's undrained coefficients: on the retained side Kc
// runs linearly from +Kac at the prop (depth L) through 0 half way to the
// toe (depth H) to -Kac at the toe, kc = -Kac (2 (z - L) - (H - L)) / (H - L),
// and beyond; on the excavated side Kc = +Kac. The failure state acts only
// through the wall adhesion. A prop at or below the toe is refused with an
// Exception naming both depths.
class UndrainedLowProppedCoeffsOp : public UndrainedEarthPrCoeffsOp {
 public:
  UndrainedLowProppedCoeffsOp(const Horizon *horizon, int side, const DesignStandard *standard,
                              const FailureState *failureState, const Stage *stage,
                              const analysis::Length &propDepth, const Angle &slope);
  SubHorizon *operator()(SubHorizon *s) const;

 private:
  const Stage *stage;
  analysis::Length propDepth;
};

// Broms' coefficients for the posts of a king-post wall: the K given, minus
// the Kc given, and the design undrained strength at the depth.
class UndrainedBromsCoeffsOp {
 public:
  UndrainedBromsCoeffsOp(const Horizon *horizon, int side, const DesignStandard *standard,
                         const analysis::Ratio &K, const analysis::Ratio &Kc)
      : horizon(horizon), side(side), standard(standard), K(K), Kc(Kc) {}
  SubHorizon *operator()(SubHorizon *s) const;

 private:
  const Horizon *horizon;
  int side;
  const DesignStandard *standard;
  analysis::Ratio K;
  analysis::Ratio Kc;
};

// ------------------------------------------------------- stresses and water

// The vertical stress of the horizon's material: stress at the top plus
// (z - top) x unit weight, added to the side's vertical effective stress.
class VertStressOp : public UnaryFunctor<SubHorizon *, SubHorizon *> {
 public:
  VertStressOp(int side, const analysis::Pressure &stressAtTop, const analysis::Length &topDepth,
               const analysis::UnitWeight &unitWeight)
      : side(side), stressAtTop(stressAtTop), topDepth(topDepth), unitWeight(unitWeight) {}
  SubHorizon *operator()(SubHorizon *s) override;

 private:
  int side;
  analysis::Pressure stressAtTop;
  analysis::Length topDepth;
  analysis::UnitWeight unitWeight;
};

// A stepped ground surface behind the wall: the step's weight gamma h is
// added to the retained side, nothing down to a, growing linearly from a to
// b, in full from b down. b must lie below a: otherwise the constructor
// throws "b < a in SteppedGroundOp c'tor".
class SteppedGroundOp : public UnaryFunctor<SubHorizon *, SubHorizon *> {
 public:
  SteppedGroundOp(const analysis::Length &a, const analysis::Length &b, const analysis::Length &h,
                  const analysis::UnitWeight &gamma);
  SubHorizon *operator()(SubHorizon *s) override;
  virtual analysis::Length UpperDepth() const { return a; }
  virtual analysis::Length LowerDepth() const { return b; }

 private:
  analysis::Length a;
  analysis::Length b;
  analysis::Length h;
  analysis::UnitWeight gamma;
};

// A berm in front of the wall, with z' the depth below its crest: the
// excavated side keeps the berm's pressure p down to the shallower of the
// depths a and b, loses it linearly down to the deeper and wholly below
// it; nothing changes at or above the crest. Either depth may be the
// deeper; where they are equal the pressure goes at once below them.
class BermOp : public UnaryFunctor<SubHorizon *, SubHorizon *> {
 public:
  BermOp(const Berm *berm, const analysis::Pressure &p, const analysis::Length &a, const analysis::Length &b);
  SubHorizon *operator()(SubHorizon *s) override;
  // Below the crest: the shallower and the deeper of the two depths.
  analysis::Length UpperDepth() const { return a; }
  analysis::Length LowerDepth() const { return b; }

 private:
  const Berm *berm;
  analysis::Pressure p;
  analysis::Length a;
  analysis::Length b;
};

// Pore water continuous with the horizons above: p0 + (z - z0) x gradient.
class ConnectedOp : public UnaryFunctor<SubHorizon *, SubHorizon *> {
 public:
  ConnectedOp(int side, const analysis::Pressure &p0, const analysis::UnitWeight &gradient,
              const analysis::Length &z0)
      : side(side), p0(p0), z0(z0), gradient(gradient) {}
  SubHorizon *operator()(SubHorizon *s) override;

 private:
  int side;
  analysis::Pressure p0;
  analysis::Length z0;
  analysis::UnitWeight gradient;
};

// Pore water of a water table of its own: its pressure at the depth.
class UnconnectedOp : public UnaryFunctor<SubHorizon *, SubHorizon *> {
 public:
  UnconnectedOp(int side, const WaterTable *waterTable) : side(side), waterTable(waterTable) {}
  SubHorizon *operator()(SubHorizon *s) override;

 private:
  int side;
  const WaterTable *waterTable;
};

// ------------------------------------------------------- structural forces

// The shear force down a horizon: the start value at the first point, then
// each point integrated from the one before.
class CalcShearForcesOp : public UnaryFunctor<SubHorizon *, SubHorizon *> {
 public:
  CalcShearForcesOp(const analysis::Force &start, const DesignStandard *standard)
      : start(start), standard(standard) {}
  SubHorizon *operator()(SubHorizon *s) override;

 private:
  analysis::Force start;
  const DesignStandard *standard;
  SubHorizon *previous = nullptr;
};

// The same for the bending moment (shear forces first).
class CalcBendingMomentsOp : public UnaryFunctor<SubHorizon *, SubHorizon *> {
 public:
  CalcBendingMomentsOp(const analysis::Moment &start, const DesignStandard *standard)
      : start(start), standard(standard) {}
  SubHorizon *operator()(SubHorizon *s) override;

 private:
  analysis::Moment start;
  const DesignStandard *standard;
  SubHorizon *previous = nullptr;
};

// ------------------------------------------------------- searches, averages

// True for a point strictly deeper than the depth.
class SubHorizonIsBelow {
 public:
  explicit SubHorizonIsBelow(const analysis::Length &depth) : depth(depth) {}
  bool operator()(const SubHorizon *s) const { return s->Depth() > depth; }

 private:
  analysis::Length depth;
};

// Whether the absolute design value of a is strictly smaller than b's.
bool SmallerDesignBendingMoment(const SubHorizon *a, const SubHorizon *b);
bool SmallerDesignShearForce(const SubHorizon *a, const SubHorizon *b);

// Trapezoidal integral of K over depth (a length), from the first point of
// a horizon, given to the constructor, on.
class AccumulateWeightedAverageDrainedKa {
 public:
  AccumulateWeightedAverageDrainedKa(int side, const SubHorizon *first);
  analysis::Length operator()(analysis::Length sum, const SubHorizon *s);

 private:
  int side;
  analysis::Ratio previousK;
  analysis::Length previousDepth;
};

// Trapezoidal integral of the strength over depth (a force per metre).
class AccumulateAverageUndrainedStrength {
 public:
  AccumulateAverageUndrainedStrength(int side, const SubHorizon *first);
  analysis::Force operator()(analysis::Force sum, const SubHorizon *s);

 private:
  int side;
  analysis::Pressure previousStrength;
  analysis::Length previousDepth;
};
