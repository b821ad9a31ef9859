// Horizons: the depth slices of a stage's earth-pressure model, each the
// stretch of wall between two consecutive calculation nodes. A horizon
// knows, for each side (0 retained, 1 excavated), the layer and the water
// table that govern it, the support and the loads at its top, and owns its
// calculation points (sub-horizons) from its top to its bottom. After a
// solution it also holds the force in the support at its top.
//
// The layers, water tables, support and loads belong to the stage's
// document: a horizon only points at them, and its stream record refers to
// them as objects the stream has brought before it.
#pragma once

#include <list>
#include <string>

#include "analysistypes.h"
#include "angle.h"
#include "functor.h"
#include "objstrm.h"
#include "subhorizon.h"

class Layer;
class Load;
class Support;
class TDC;
class WaterTable;

class Horizon : public TStreamableBase {
 public:
  using Length = analysis::Length;
  using Ratio = analysis::Ratio;
  using Pressure = analysis::Pressure;
  using Force = analysis::Force;
  using Moment = analysis::Moment;

  class CloneSubHorizon;
  class SplitHorizonException;
  class BaseDrawOp;
  class StressDrawOp;
  class BendingMomentDrawOp;
  class ShearForceDrawOp;

  // The least distance from a horizon's top or bottom at which the
  // tension-crack step cuts a horizon: 0.0001 m.
  static const Length minSplitDistance;
  // The most points a finite interval may make in one horizon.
  static constexpr int maxSubHorizons = 1000000;

  // Sub-horizons at top, top + interval, top + 2 x interval, ... while the
  // depth is above the bottom, then one at the bottom; an infinite
  // interval gives the two end points only. An interval that is not
  // positive (or not a number), a top or bottom that is not finite, a
  // bottom above the top, or an interval too fine to advance the depth or
  // giving more than maxSubHorizons points, is refused with InvalidInput
  // ("Horizon::Horizon") before anything is built.
  Horizon(const Length &top, const Length &bottom, const Length &interval);
  // Empty, for a stream to fill.
  explicit Horizon(StreamableInit);
  // New copies of the sub-horizons; the layers, water tables, support and
  // loads are shared.
  Horizon(const Horizon &other);
  Horizon &operator=(const Horizon &other);
  ~Horizon() override;

  std::string StreamableName() const override { return "Horizon"; }

  // A new copy; the caller owns it.
  Horizon *Clone() const { return new Horizon(*this); }
  void Assign(const Horizon &other);
  void DeleteSubHorizons();
  void ClearLoads();

  // ---- attaching the stage's objects
  // The side's layer, when the layer's top lies at or above this top.
  void Attach(int side, const Layer *layer, const Length &layerTop);
  // The side's water table when it lies at or above this top and no water
  // table is set yet or the one set is shallower.
  void Attach(int side, const WaterTable *waterTable);
  // The support whose depth is exactly this top (the last one offered).
  void Attach(const Support *support);
  // Every load whose depth is exactly this top, in the order offered.
  void Attach(const Load *load);

  // ---- the horizon
  // Depth of the first, of the last sub-horizon, and their difference (0
  // for a horizon without sub-horizons).
  Length Top() const;
  Length Bottom() const;
  Length Thickness() const { return Bottom() - Top(); }
  // Strictly between top and bottom.
  bool Contains(const Length &depth) const;
  const SubHorizon *TopSubHorizon() const;
  const SubHorizon *BottomSubHorizon() const;
  SubHorizon *TopSubHorizon();
  SubHorizon *BottomSubHorizon();
  int NumSubHorizons() const { return static_cast<int>(subHorizons.size()); }
  const std::list<SubHorizon *> &SubHorizons() const { return subHorizons; }
  const Layer *GetLayer(int side) const;
  const WaterTable *GetWaterTable(int side) const;
  const Support *GetSupport() const { return support; }
  bool HasSupport() const { return support != nullptr; }
  const std::list<const Load *> &Loads() const { return loads; }

  Force PropForce() const { return propForce; }
  Force DesignPropForce() const { return designPropForce; }
  Moment PropForcePerProp() const { return propForcePerProp; }
  Moment DesignPropForcePerProp() const { return designPropForcePerProp; }

  // Applies the operation to every sub-horizon, top first, storing back
  // the pointer it answers.
  void TransformSubHorizons(UnaryFunctor<SubHorizon *, SubHorizon *> &op);
  // Visits every sub-horizon, top first.
  void ForEachSubHorizon(UnaryFunctor<const SubHorizon *, void> &op) const;

  // ---- per-side soil queries (sides 0 and 1): the layer's values, zero
  // without a layer.
  Angle Friction(int side) const;
  Pressure Cohesion(int side) const;
  Pressure UndrainedStrength(int side, const Length &depth) const;
  Angle Dip(int side) const;
  // The layer's dry weight (no water table or a dry one) or wet weight;
  // without a layer the water's under a standing water table, else 0.
  analysis::UnitWeight UnitWeight(int side) const;
  // True when the side's layer allows no tension crack: a negative earth
  // pressure then stays. False without a layer.
  bool NoTensionCrack(int side) const;

  // ---- results
  // The first sub-horizon with the greatest absolute design bending moment
  // (shear force); null without sub-horizons. Ties keep the upper one.
  const SubHorizon *MaxMomentSubHorizon() const;
  const SubHorizon *MaxShearSubHorizon() const;
  // Its design value with its sign; 0 without sub-horizons.
  Moment MaxDesignBendingMoment() const;
  Force MaxDesignShearForce() const;
  // The thickness when the side's layer is undrained, else 0.
  Length UndrainedThickness(int side) const;
  // Thickness-weighted (trapezoidal) averages over the side's points; 0 for
  // a horizon of no thickness. The strength is 0 unless the side's layer
  // is undrained.
  Ratio AverageK(int side) const;
  Pressure AverageUndrainedStrength(int side) const;

  // ---- streams
  // Record (class version 2): propForce, designPropForce, propForcePerProp,
  // designPropForcePerProp (quantity records); for side 0 then side 1 the
  // layer and the water-table pointer; the support pointer; the number of
  // loads (32-bit word) and each load pointer; the number of sub-horizons
  // (32-bit word) and each sub-horizon pointer, top first. Version 1 holds
  // propForce alone of the four forces. A layer, water table, support or
  // load read as a new object (not one the stream brought before), a count
  // beyond what remains, no sub-horizon, or depths that decrease, is the
  // stream error, and nothing read is kept.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<Horizon *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &os) const override;
    void *Read(ipstream &is, uint32 version) const override;

   private:
    Horizon *object_;
  };
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, Horizon *&obj);
  static ipstream &readRef(ipstream &is, Horizon &obj);
  static opstream &writePtr(opstream &os, const Horizon *obj);
  static opstream &writeRef(opstream &os, const Horizon &obj);

 protected:
  // The side, checked: InvalidInput naming where for a side outside 0..1.
  static int CheckedSide(int side, const char *where);

  Force propForce;
  Force designPropForce;
  Moment propForcePerProp;
  Moment designPropForcePerProp;
  const Layer *layer[2] = {nullptr, nullptr};
  const WaterTable *waterTable[2] = {nullptr, nullptr};
  const Support *support = nullptr;
  std::list<const Load *> loads;
  std::list<SubHorizon *> subHorizons;

 private:
  Horizon() = default;
};

// Appends a new copy of each sub-horizon visited to the horizon it was made
// with.
class Horizon::CloneSubHorizon : public UnaryFunctor<const SubHorizon *, void> {
 public:
  explicit CloneSubHorizon(Horizon *target) : target_(target) {}
  void operator()(const SubHorizon *s) override;

 private:
  Horizon *target_;
};

// Thrown by the tension-crack step after it cut a horizon: the horizon cut
// and the new upper part (which the catcher places and owns).
class Horizon::SplitHorizonException {
 public:
  SplitHorizonException(Horizon *split, Horizon *upper) : split_(split), upper_(upper) {}
  Horizon *Split() const { return split_; }
  Horizon *Upper() const { return upper_; }

 private:
  Horizon *split_;
  Horizon *upper_;
};

// Draws a horizon's diagram beside the wall line (x = 0) in logical units
// of one centimetre, depth downwards as negative y: filled, one polygon
// between the wall line and the curve; else a line through the points.
class Horizon::BaseDrawOp : public UnaryFunctor<const Horizon *, void> {
 public:
  // scale: metres of drawing per SI unit of the plotted value.
  BaseDrawOp(TDC &dc, const Ratio *scale, bool fill) : dc(dc), scale(scale), fill(fill) {}
  void operator()(const Horizon *horizon) override;
  // The plotted value at a point, in SI units.
  virtual double Value(const SubHorizon &s) const = 0;

 protected:
  TDC &dc;
  const Ratio *scale;
  bool fill;
};

// A per-side pressure; the retained side is drawn to the left (negated).
class Horizon::StressDrawOp : public Horizon::BaseDrawOp {
 public:
  StressDrawOp(SubHorizon::SidePressureAccessor accessor, int side, TDC &dc, const Ratio *scale, bool fill)
      : BaseDrawOp(dc, scale, fill), accessor(accessor), side(side) {}
  double Value(const SubHorizon &s) const override;

 private:
  SubHorizon::SidePressureAccessor accessor;
  int side;
};

class Horizon::BendingMomentDrawOp : public Horizon::BaseDrawOp {
 public:
  using BaseDrawOp::BaseDrawOp;
  double Value(const SubHorizon &s) const override { return s.DesignBendingMoment().Value(); }
};

class Horizon::ShearForceDrawOp : public Horizon::BaseDrawOp {
 public:
  using BaseDrawOp::BaseDrawOp;
  double Value(const SubHorizon &s) const override { return s.DesignShearForce().Value(); }
};
