// The earth-pressure calculation of a construction stage: a model of the
// ground on both sides of the wall as a list of horizons from the top of
// the wall down to the analysis toe, built from the stage's objects and
// calculated as a fixed sequence of steps closed by the solution of a
// method (limit equilibrium, multi-propped, low-propped).
//
// The calculation owns its horizons. Its three settings (the low-propped
// points' interval, the equilibrium tolerance, the structural-force
// interval) are read from the "\Advanced" key when it is made, and kept by
// its copies and its record.
#pragma once

#include <iosfwd>
#include <list>
#include <memory>
#include <memory_resource>
#include <set>
#include <string>

#include "analysistypes.h"
#include "calculation.h"
#include "functor.h"
#include "horizon.h"

class BermModifier;
class CompoundMsg;
class DesignStandard;
class Stage;
class TDC;
class TRect;
struct OutputParams;

class EarthPressures : public Calculation {
 public:
  using Length = analysis::Length;
  using Ratio = analysis::Ratio;
  using Pressure = analysis::Pressure;
  using Force = analysis::Force;
  using Moment = analysis::Moment;
  // Ordered by depth; of equal depths the first added stays. A set may
  // take its nodes from a buffer of the caller's (std::pmr).
  using NodeSet = std::pmr::set<Length, std::less<Length>>;

  class CloneHorizon;
  class NettPrOp;

  // Consecutive nodes closer than this make no horizon: 1 mm.
  static const Length minHorizonThickness;

  // The calculation part from the stage, standard (may be null) and
  // options; the kind is kept and written, nothing reads it. The three
  // settings are read from the "\Advanced" key, which is made when
  // missing; a value missing, not finite or out of range gives its default.
  // Within a command they are those it read at its start
  // (AdvancedSettings::CommandSettings).
  EarthPressures(int kind, const Stage *stage, const DesignStandard *standard, const DesignOptions *options);
  explicit EarthPressures(StreamableInit);
  // The settings and largest values of the source, and new copies of its
  // horizons (no messages).
  EarthPressures(const EarthPressures &other);
  EarthPressures &operator=(const EarthPressures &) = delete;
  ~EarthPressures() override;

  // Prints the group "Results of earth pressure calculation" made by
  // OutputResults.
  void Print(std::ostream &os, const OutputParams &params) const override;
  // The pressure diagram: total pressures in light blue, earth pressures
  // over them in light red, and the wall line.
  void Draw(TDC &dc, bool flag, TRect &rect, const Ratio &scale, const OutputParams &params) const override;
  // The factored bending moment and shear force down the wall and a caption
  // of their largest values.
  void DrawStructuralForces(TDC &dc, bool flag, TRect &rect, const Ratio &scale,
                            const OutputParams &params) const;

  virtual EarthPressures *Clone() const = 0;
  // Builds the model and runs the steps, then Solve. Failures are
  // exceptions; the horizons stay as the finished steps left them.
  virtual void Calculate(bool structural);
  virtual void Solve() = 0;
  virtual void CalcStructuralForces() = 0;
  virtual bool IsInEquilibrium() const = 0;
  virtual Moment OutOfBalanceMoment() const = 0;
  virtual bool IsStable() const { return true; }
  // The wall's name and retained height, the depth of toe and (with a
  // standard) its partial factors.
  virtual void OutputResults(CompoundMsg &group, const OutputParams &params) const;
  virtual void AddCalculationNodes(NodeSet &nodes) const;
  virtual bool IsValid() const;
  virtual void NodesCompiled() {}
  // Rebuilds the node set and the horizons. Every support that the stage
  // counts and every load must start a horizon, else Exception naming it
  // (the model would carry no force for it); a node that is not finite is
  // refused likewise.
  virtual void CreateHorizons(bool structural);
  virtual void SetEarthPrCoeffs();
  virtual void ApplySurcharges();
  virtual void CalcPressures();
  // The pressure steps, the nett pressures only on the horizons from the
  // first whose top is at or below the depth (minus infinity: all), those
  // above it visited unchanged for the pressure they carry down.
  void CalcPressuresNettFrom(const Length &nettFrom);

  // ---- the non-virtual steps
  void CalcVerticalStresses();
  // Hydrostatic pore pressures per side down to its first linear-seepage
  // horizon, then linear seepage under the wall. A seepage zone on one side
  // only is the internal error 19628.
  void CalcWaterPressures();
  void SoftenFormation();
  // A new coefficient operation for the side (undrained for a short-term
  // stage); the caller owns it.
  Horizon::EarthPrCoeffsOp *CreateEarthPrCoeffsOp(int side, const DesignStandard *standard) const;

  // ---- the model
  // The depth down to which horizons are made: the full embedment below the
  // excavation with a support, else the embedment divided by 1.2 (without
  // a standard) or by 1 + the standard's toe-in percentage.
  Length AnalysisToeDepth() const;
  // The depth at which the model carries the stage's lowest support: the
  // top of the deepest horizon that holds a support, which may lie up to
  // the least horizon thickness below the support's own depth; that depth
  // while no horizon holds one.
  Length LowestSupportNode() const;
  const std::list<Horizon *> &Horizons() const { return horizons; }
  std::list<Horizon *> &Horizons() { return horizons; }
  int NumHorizons() const { return static_cast<int>(horizons.size()); }
  void DeleteHorizons();
  // Applies the operation top down, storing back the horizon it answers.
  void ForEachHorizon(UnaryFunctor<Horizon *, Horizon *> &op);
  // From the first horizon up to the first one whose top is at or below d.
  void ForEachHorizonAbove(const Length &d, UnaryFunctor<Horizon *, Horizon *> &op);
  // From the first horizon whose top is at or below d to the last.
  void ForEachHorizonFrom(const Length &d, UnaryFunctor<Horizon *, Horizon *> &op);
  void ForEachHorizonBetween(const Length &from, const Length &to, UnaryFunctor<Horizon *, Horizon *> &op);
  // Read-only visits, top down.
  void ForEachHorizon(UnaryFunctor<const Horizon *, void> &op) const;
  void ForEachSubHorizon(UnaryFunctor<const SubHorizon *, void> &op) const;
  // The horizon whose bottom lies strictly below the depth, or null.
  const Horizon *HorizonAt(const Length &depth) const;
  // Exchanges the horizons from the one containing the depth (in either
  // list) with the other list's, as many as the other list holds from
  // there. This list must hold at least as many: an internal error
  // otherwise, with both lists unchanged.
  void SwapHorizonsBelow(const Length &depth, std::list<Horizon *> &other);

  // ---- settings and largest values
  Length EarthPrInterval() const { return earthPrInterval; }
  Ratio EquilibriumTolerance() const { return equilibriumTolerance; }
  Length StructFInterval() const { return structFInterval; }
  Moment MaxMoment() const { return maxMoment; }
  Force MaxShear() const { return maxShear; }
  // Store the signed factored value of the point with the largest absolute
  // one (0 without horizons).
  void SetMaxMoment();
  void SetMaxShear();
  // The first point of the whole wall with the largest absolute factored
  // bending moment (shear force); null without horizons.
  const SubHorizon *MaxMomentSubHorizon() const;
  const SubHorizon *MaxShearSubHorizon() const;

  // ---- result queries at a depth: the top point of the first horizon
  // whose top is at or below it (error 998 when there is none).
  Pressure VertTotalStressAt(const Length &depth, int side) const;
  Pressure VertEffectiveStressAt(const Length &depth, int side) const;
  // The same at the depth itself: within a horizon straight between its
  // points on either side; at a horizon's end as above.
  Pressure VertTotalStressExactlyAt(const Length &depth, int side) const;
  Pressure VertEffectiveStressExactlyAt(const Length &depth, int side) const;
  // With over without surcharge; 1 where both are 0, error 998 where only
  // the denominator is.
  Ratio TotalStressSurchargeRatioAt(const Length &depth, int side) const;
  Ratio EffectiveStressSurchargeRatioAt(const Length &depth, int side) const;

  // ---- averages over the range from a to b: every horizon within it, and
  // a horizon that a or b cuts from a or to b only (its point values taken
  // straight between its points there); a range between horizon ends
  // covers whole horizons.
  Length UndrainedThicknessBetween(int side, const Length &a, const Length &b) const;
  Length DrainedThicknessBetween(int side, const Length &a, const Length &b) const;
  Ratio UndrainedProportion(int side, const Length &a, const Length &b) const;
  // The thickness-weighted K of every horizon of the range (drained or
  // not) over the whole range; error 932 when no drained layer lies in it.
  Ratio AverageDrainedKa(int side, const Length &a, const Length &b) const;
  // Error 933 when the average is 0.
  Pressure AverageUndrainedStrength(int side, const Length &a, const Length &b) const;
  // Error 984 when the wall (height 0 without one) does not reach d; a d
  // within 1 um below its toe (a sum that reaches the toe, rounded) is the
  // toe and passes.
  void CheckWallDepth(const Length &d) const;

  // Record (class version 1): the calculation base part, the kind (32-bit
  // word), the three settings, the horizon count and each horizon pointer,
  // then the largest moment and shear. A count beyond what remains, or a
  // setting out of range, is the stream error.
  class Streamer : public Calculation::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Calculation::Streamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };
  // A pointer record holding an earth-pressure calculation or null; a
  // record of another class is the stream error.
  static ipstream &readPtr(ipstream &, EarthPressures *&);
  static opstream &writePtr(opstream &, const EarthPressures *);
  static ipstream &readRef(ipstream &, EarthPressures &);
  static opstream &writeRef(opstream &, const EarthPressures &);

 protected:
  int kind = 2;
  std::list<Horizon *> horizons;
  Length earthPrInterval;
  Ratio equilibriumTolerance;
  Length structFInterval;
  Moment maxMoment;
  Force maxShear;

 private:
  // The berm's water not yet settled, from the vertical stresses to the
  // end of the water pressures.
  std::unique_ptr<BermModifier> bermWater_;
  // Takes off the berm's water that the pore pressures show not standing,
  // given the excavated side's pressure handed down at the berm's base.
  void SettleBermWater(const Pressure &atBase);
  // The first horizon whose top is at or below d (or the end).
  std::list<Horizon *>::const_iterator FirstAtOrBelow(const Length &d) const;
  const SubHorizon &TopPointAt(const Length &depth, int side) const;
  // A point value (of a sub-horizon) at exactly the depth.
  template <class Value>
  double PointValueAt(const Length &depth, int side, Value value) const;
  // Calls whole(horizon) for each horizon lying within a to b, and
  // part(horizon, top, bottom) with the part's ends for one that a or b
  // cuts.
  template <class Whole, class Part>
  void ForEachHorizonPartBetween(const Length &a, const Length &b, Whole whole, Part part) const;
};

// The embedment of the stage's wall: wall height minus excavation depth,
// never below 0.
analysis::Length WallEmbedment(const Stage *stage);
// A wall's embedment over the embedment analysed on the stage: 1 with a
// support; for a cantilever 1 + 0.01 x the standard's toe-in percentage,
// 20 % without a standard.
double EmbedmentOverAnalysed(const Stage *stage, const DesignStandard *standard);
// The wall height whose analysis toe lies at the depth, for the stage's
// supports and the standard's toe-in (none: 20 %); the excavation depth
// for a depth not below it.
analysis::Length WallHeightForAnalysisToe(const Stage *stage, const DesignStandard *standard,
                                          const analysis::Length &toe);

// Appends a new copy of each horizon visited to the calculation.
class EarthPressures::CloneHorizon : public UnaryFunctor<const Horizon *, void> {
 public:
  explicit CloneHorizon(EarthPressures *target) : target_(target) {}
  void operator()(const Horizon *h) override;

 private:
  EarthPressures *target_;
};

// Nett pressures down the model. Above the revised-method depth R each
// horizon is unlimited and the retained side's pressure at its bottom
// (total for a short-term stage, effective otherwise, with surcharge) is
// carried; from R down that pressure is the limit. A horizon cut by the
// step gets its new upper part placed above it, not visited.
class EarthPressures::NettPrOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  NettPrOp(const DesignStandard *standard, bool shortTerm, bool cantilever, std::list<Horizon *> *horizons,
           const Length &revisedMethodDepth)
      : standard(standard), shortTerm(shortTerm), cantilever(cantilever), revisedMethodDepth(revisedMethodDepth),
        horizons(horizons) {}
  Horizon *operator()(Horizon *h) override;
  // Takes the carried pressure from a horizon as the pass would, without
  // changing it: for a pass that starts below the top of the model.
  void Carry(const Horizon *h);
  Pressure CarriedPressure() const { return carried; }

 private:
  const DesignStandard *standard;
  bool shortTerm;
  bool cantilever;
  Pressure carried{0.0};
  Length revisedMethodDepth;
  std::list<Horizon *> *horizons;
};
