// The earth-pressure calculation of a wall with two or more supports. The
// wall above the lowest support is a beam on simple supports: each span
// carries the nett pressures and loads between its supports (those above
// the first support go into the first span). The wall from the lowest
// support down is a single-propped limit-equilibrium problem about that
// support, solved by an inner calculation whose horizons, pressures and
// reaction replace this calculation's own from there down; when that part
// is not stable it hangs from the lowest span as an overhang instead.
#pragma once

#include <limits>
#include <string>

#include "earthpressures.h"
#include "earthprops.h"
#include "limeq.h"

class MultiPrEarthPressures : public EarthPressures {
 public:
  class SimplySupportedBeamOp;

  // The base's arguments; the lowest support depth from the stage (which
  // must have a support). A standard using maximised safety factors is
  // refused with error 927 and nothing is made.
  MultiPrEarthPressures(int kind, const Stage *stage, const DesignStandard *standard, const DesignOptions *options);
  explicit MultiPrEarthPressures(StreamableInit);
  // The base part (horizons deep-copied), a clone of the inner calculation
  // (none when the source has none) and the lowest support depth.
  MultiPrEarthPressures(const MultiPrEarthPressures &other);
  ~MultiPrEarthPressures() override;

  std::string StreamableName() const override { return "MultiPrEarthPressures"; }
  EarthPressures *Clone() const override;

  // The inner calculation first (its whole sequence and solution), then
  // this one's. Internal error without an inner calculation (a record may
  // hold none).
  void Calculate(bool structural) override;
  void Solve() override;
  // No equilibrium check: the whole calculation again on the structural
  // interval, then the shear forces and bending moments down the wall.
  void CalcStructuralForces() override;
  // The inner calculation's answers (not in equilibrium and 0 without one).
  bool IsInEquilibrium() const override;
  Moment OutOfBalanceMoment() const override;
  void ApplySurcharges() override;
  // The base's pressure steps, the nett pressures only from the lowest
  // support down (carrying the pressure of the horizons above it).
  void CalcPressures() override;

  const LimEqEarthPressures *Inner() const { return inner; }
  Length LowestSupportDepth() const { return lowestSupportDepth; }

  // Record (class version 1): the earth-pressure part (led by its class
  // version), the inner calculation as a pointer record (none allowed),
  // the lowest support depth.
  class Streamer : public EarthPressures::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : EarthPressures::Streamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &, MultiPrEarthPressures *&);
  static opstream &writePtr(opstream &, const MultiPrEarthPressures *);

 private:
  LimEqEarthPressures *inner = nullptr;
  Length lowestSupportDepth{0.0};
};

// The spans of the wall above the lowest support. Applied top down, it
// keeps the moment M about the bottom of the last horizon met and the
// force F of every nett pressure and load since the last support; at each
// support it closes the span above: the upper support gets M / L, the
// lower F - M / L.
class MultiPrEarthPressures::SimplySupportedBeamOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  SimplySupportedBeamOp(const DesignStandard *standard, bool shortTerm, const Length &limit)
      : standard(standard), shortTerm(shortTerm), limit(limit) {}
  Horizon *operator()(Horizon *h) override;
  // Closes the last span when the limit lies below the lowest support met:
  // the wall below that support is an overhang of the span. A span to
  // close with fewer than two supports met is an internal error. Called
  // once, after the pass (a destructor could not raise the error).
  void CloseLastSpan();

  Horizon *UpperSupportHorizon() const { return upper; }
  Horizon *LowerSupportHorizon() const { return lower; }
  int SupportsMet() const { return supportsMet; }
  Moment RunningMoment() const { return moment; }
  Force RunningForce() const { return force; }

 private:
  Horizon *upper = nullptr;
  Horizon *lower = nullptr;
  const DesignStandard *standard;
  bool shortTerm;
  Length limit;
  Moment moment{0.0};
  Force force{0.0};
  Length reference{-std::numeric_limits<double>::max()};
  int supportsMet = 0;
};

// A surcharge of a side applied to every horizon of a multi-propped
// calculation, as the base applies it.
class ApplyMultiPropOpToSurcharge : public ApplySurcharge {
 public:
  ApplyMultiPropOpToSurcharge(MultiPrEarthPressures *calculation, int side) : ApplySurcharge(calculation, side) {}
};
