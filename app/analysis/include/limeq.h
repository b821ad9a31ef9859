// The limit-equilibrium solution of a cantilever wall and of a wall with one
// support: moments of the design pressures and of the loads about a pivot
// (the analysis toe of a cantilever, the support of a propped wall), the
// out-of-balance moment, the equilibrium and stability tests, the prop
// force and the reaction at the toe; on request the shear forces and
// bending moments down the wall.
//
// The solution evaluates the wall as it is: the searches for the required
// wall length or safety reserve make fresh calculations of this kind and
// drive the root search with the out-of-balance moment.
#pragma once

#include <string>

#include "earthpressures.h"

class LimEqEarthPressures : public EarthPressures {
 public:
  class SetOutOfBalanceForcesOp;
  class BasePropForceOp;
  class SetSinglePropForceOp;
  class SetMultiPropForceOp;

  // The floor of the equilibrium test: 1 kNm per metre run.
  static const Moment minOutOfBalanceMoment;

  // The base's arguments; the four results start at 0.
  LimEqEarthPressures(int kind, const Stage *stage, const DesignStandard *standard, const DesignOptions *options);
  explicit LimEqEarthPressures(StreamableInit);
  // The base part (horizons deep-copied) and the four results.
  LimEqEarthPressures(const LimEqEarthPressures &other);
  ~LimEqEarthPressures() override;

  std::string StreamableName() const override { return "LimEqEarthPressures"; }
  EarthPressures *Clone() const override;

  // A cantilever: moments of the whole model about the analysis toe, no
  // prop force. One support: moments about it and the single prop force
  // from the toe reaction. More (the part below the lowest support of a
  // multi-propped wall): moments of the wall from the lowest support down
  // about it, and that force set on every supported horizon.
  void Solve() override;
  // Error 859 unless in equilibrium (nothing changes then); else the whole
  // calculation again on the structural interval, the shear forces and
  // bending moments down every horizon, and the largest of each.
  void CalcStructuralForces() override;
  // |out-of-balance| < max(tolerance x restoring, 1 kNm/m), strictly.
  bool IsInEquilibrium() const override;
  // Overturning minus restoring: positive when the wall overturns.
  Moment OutOfBalanceMoment() const override;
  // Overturning not greater than restoring, or in equilibrium.
  bool IsStable() const override;
  // The base's lines, then the group "Moments" and, for a cantilever, the
  // reaction at the toe.
  void OutputResults(CompoundMsg &group, const OutputParams &params) const override;
  // Sums the moments about the pivot and the forces of the horizons whose
  // top lies from the from depth down to the analysis toe and stores their
  // magnitudes. A sum that is not a finite number raises Exception (a NaN
  // would otherwise read as a wall that is neither in equilibrium nor
  // unstable); nothing is stored then.
  virtual void CalcMoments(const Length &from, const Length &pivot);

  Moment OverturningMoment() const { return overturningMoment; }
  Moment RestoringMoment() const { return restoringMoment; }
  Force OverturningForce() const { return overturningForce; }
  Force RestoringForce() const { return restoringForce; }
  // Overturning force minus restoring force: the horizontal prop force of
  // a propped wall, the reaction at the toe of a cantilever.
  Force ToeReaction() const { return overturningForce - restoringForce; }

  // The equilibrium test of an out-of-balance moment against a restoring
  // moment with a tolerance.
  static bool InEquilibrium(const Moment &outOfBalance, const Moment &restoring, const Ratio &tolerance);

  // Record (class version 2): the earth-pressure part (led by its class
  // version), then the overturning and restoring moments and the
  // overturning and restoring forces. Every version reads the same
  // sequence. A value that is negative or not finite is the stream error.
  class Streamer : public EarthPressures::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : EarthPressures::Streamer(obj) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };
  static TStreamer *Build(TStreamableBase *obj);
  // A pointer record holding a limit-equilibrium calculation (or one
  // derived from it) or null; a record of another class is the stream
  // error.
  static ipstream &readPtr(ipstream &, LimEqEarthPressures *&);
  static opstream &writePtr(opstream &, const LimEqEarthPressures *);

 protected:
  // Stores the magnitudes of the four sums, after checking that each is a
  // finite number (Exception naming the first that is not).
  void StoreResults(const Moment &overturning, const Moment &restoring, const Force &overturningF,
                    const Force &restoringF);

  Moment overturningMoment{0.0};
  Moment restoringMoment{0.0};
  Force overturningForce{0.0};
  Force restoringForce{0.0};
};

// The moments about a pivot and the forces of the horizons whose top lies
// in [from, to), with the loads at each horizon's top put with the side
// they act with. The sums are signed; the solution keeps their magnitudes.
class LimEqEarthPressures::SetOutOfBalanceForcesOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  SetOutOfBalanceForcesOp(const Length &from, const Length &to, const Length &pivot, const DesignStandard *standard,
                          bool cantilever)
      : from(from), to(to), pivot(pivot), standard(standard), cantilever(cantilever) {}
  Horizon *operator()(Horizon *h) override;

  Moment OverturningMoment() const { return overturningMoment; }
  Moment RestoringMoment() const { return restoringMoment; }
  Force OverturningForce() const { return overturningForce; }
  Force RestoringForce() const { return restoringForce; }

 private:
  Length from;
  Length to;
  Length pivot;
  const DesignStandard *standard;
  bool cantilever;
  Moment overturningMoment{0.0};
  Moment restoringMoment{0.0};
  Force overturningForce{0.0};
  Force restoringForce{0.0};
};

// Sets a horizontal force per metre on the supported horizons.
class LimEqEarthPressures::BasePropForceOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  BasePropForceOp(const DesignStandard *standard, const Force &force, bool shortTerm)
      : standard(standard), force(force), shortTerm(shortTerm) {}
  Horizon *operator()(Horizon *h) override = 0;
  uint32 Count() const { return count; }

 protected:
  const DesignStandard *standard;
  Force force;
  bool shortTerm;
  uint32 count = 0;
};

// The one supported horizon of a single-propped wall: a second one is the
// error 19626 (the first keeps its force).
class LimEqEarthPressures::SetSinglePropForceOp : public LimEqEarthPressures::BasePropForceOp {
 public:
  using BasePropForceOp::BasePropForceOp;
  Horizon *operator()(Horizon *h) override;
};

// Every supported horizon, with the standard's multi-prop factor.
class LimEqEarthPressures::SetMultiPropForceOp : public LimEqEarthPressures::BasePropForceOp {
 public:
  using BasePropForceOp::BasePropForceOp;
  Horizon *operator()(Horizon *h) override;
};

// Shear forces and bending moments down the wall: each horizon starts from
// the values at the bottom of the one above, less the horizontal force of
// the support at its top.
class SetStructuralForcesOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  explicit SetStructuralForcesOp(const DesignStandard *standard) : standard(standard) {}
  Horizon *operator()(Horizon *h) override;

 private:
  const DesignStandard *standard;
  analysis::Moment moment{0.0};
  analysis::Force shear{0.0};
};
