// The small operations that build and calculate an earth-pressure model:
// visitors of the stage's objects while the model is built, and the steps
// applied to every horizon, top down, while it is calculated. Each is made
// for one pass and destroyed after it; those with a running value carry it
// from one element to the next.
//
// Splitting rule: a step whose horizon operation answers a new upper part
// inserts it into the list just above the horizon cut; the pass goes on
// below and never visits it.
#pragma once

#include <limits>
#include <list>
#include <optional>
#include <set>
#include <string>

#include "analysistypes.h"
#include "exceptions.h"
#include "functor.h"
#include "horizon.h"

class Anchor;
class Berm;
class DesignStandard;
class EarthPressures;
class EngineeringObject;
class Layer;
class Load;
class Prop;
class Stage;
class Surcharge;
class WaterTable;

namespace analysis {
// Inserts the new part just above the horizon it was cut from; nothing for
// a null part. The part must come from a horizon of the list (internal
// error otherwise: the part is deleted).
void InsertAbove(std::list<Horizon *> &horizons, const Horizon *cut, Horizon *part);
}  // namespace analysis

// True when the horizon's top is at or below the depth.
class HorizonIsBelow {
 public:
  explicit HorizonIsBelow(const analysis::Length &d) : d_(d) {}
  bool operator()(const Horizon *h) const { return h->Top() >= d_; }

 private:
  analysis::Length d_;
};

// Applies a point operation to every point of each horizon.
class SubHorizonAdaptor : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  explicit SubHorizonAdaptor(UnaryFunctor<SubHorizon *, SubHorizon *> &op) : op_(op) {}
  Horizon *operator()(Horizon *h) override {
    h->TransformSubHorizons(op_);
    return h;
  }

 private:
  UnaryFunctor<SubHorizon *, SubHorizon *> &op_;
};

// ---- model building

class AddNodesTo : public UnaryFunctor<const EngineeringObject *, void> {
 public:
  explicit AddNodesTo(std::list<analysis::Length> *nodes) : nodes_(nodes) {}
  void operator()(const EngineeringObject *o) override;

 private:
  std::list<analysis::Length> *nodes_;
};

// The top of every layer of a borehole, from 0 down.
class AddLayerTo : public UnaryFunctor<const Layer *, void> {
 public:
  explicit AddLayerTo(std::set<analysis::Length> *nodes) : nodes_(nodes) {}
  void operator()(const Layer *l) override;

 private:
  std::set<analysis::Length> *nodes_;
  analysis::Length depth_{0.0};
};

// The side's layer in which the horizon's top lies, or the given depth
// that its top stands for.
class AttachLayer : public UnaryFunctor<const Layer *, void> {
 public:
  AttachLayer(Horizon *h, int side) : h_(h), side_(side), at_(h->Top()) {}
  AttachLayer(Horizon *h, int side, const analysis::Length &at) : h_(h), side_(side), at_(at) {}
  void operator()(const Layer *l) override;

 private:
  Horizon *h_;
  int side_;
  analysis::Length at_;
  analysis::Length top_{0.0};
};

// The deepest of the side's water tables at or above the horizon's top,
// or the given depth that its top stands for.
class AttachWaterTable : public UnaryFunctor<const WaterTable *, void> {
 public:
  AttachWaterTable(Horizon *h, int side) : h_(h), side_(side), at_(h->Top()) {}
  AttachWaterTable(Horizon *h, int side, const analysis::Length &at) : h_(h), side_(side), at_(at) {}
  void operator()(const WaterTable *w) override { h_->Attach(side_, w, at_); }

 private:
  Horizon *h_;
  int side_;
  analysis::Length at_;
};

// A support (anchor, prop) or load whose depth is the horizon's top, or
// lies within the given depths (the nodes its top stands for).
template <class T>
class Attach : public UnaryFunctor<const T *, void> {
 public:
  explicit Attach(Horizon *h) : h_(h), from_(h->Top()), to_(h->Top()) {}
  Attach(Horizon *h, const analysis::Length &from, const analysis::Length &to) : h_(h), from_(from), to_(to) {}
  void operator()(const T *t) override { h_->Attach(t, from_, to_); }

 private:
  Horizon *h_;
  analysis::Length from_;
  analysis::Length to_;
};

class HasLayer : public UnaryFunctor<const Horizon *, bool> {
 public:
  explicit HasLayer(int side) : side_(side) {}
  bool operator()(const Horizon *h) override { return h->GetLayer(side_) != nullptr; }

 private:
  int side_;
};

// ---- calculation steps

// A surcharge of a side applied to every horizon of the calculation.
class ApplySurcharge : public UnaryFunctor<const Surcharge *, void> {
 public:
  ApplySurcharge(EarthPressures *calculation, int side) : calculation_(calculation), side_(side) {}
  void operator()(const Surcharge *s) override;

 private:
  EarthPressures *calculation_;
  int side_;
};

class SurchargePrOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  SurchargePrOp(int side, const DesignStandard *standard, const Surcharge *surcharge,
                const analysis::Length &excavationDepth)
      : side_(side), standard_(standard), surcharge_(surcharge), excavationDepth_(excavationDepth) {}
  Horizon *operator()(Horizon *h) override {
    h->SurchargePr(side_, standard_, surcharge_, excavationDepth_);
    return h;
  }

 private:
  int side_;
  const DesignStandard *standard_;
  const Surcharge *surcharge_;
  analysis::Length excavationDepth_;
};

// The vertical stresses of a side, carried from each horizon's bottom to
// the next one's top.
class VertStrOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  explicit VertStrOp(int side) : side_(side) {}
  Horizon *operator()(Horizon *h) override {
    stress_ = h->CalcVertStress(side_, stress_);
    return h;
  }

 private:
  int side_;
  analysis::Pressure stress_{0.0};
};

// The retained side's ground step, with the unit weight of the first
// horizon that has a retained layer (nothing is done in a model without
// one: there is no ground to carry the step's weight).
class SteppedGroundModifier : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  SteppedGroundModifier(const Stage *stage, const DesignStandard *standard, std::list<Horizon *> *horizons);
  Horizon *operator()(Horizon *h) override;
  analysis::UnitWeight Gamma() const { return gamma_; }

 private:
  const Stage *stage_;
  const DesignStandard *standard_;
  analysis::UnitWeight gamma_{0.0};
  std::list<Horizon *> *horizons_;
  bool hasLayer_ = false;
};

// Raised when the model ends before a berm's influence is used up. The
// length is what remains of it: a distance across the berm, not a depth.
// The depth is how deep the model must reach for the whole influence (the
// largest double when that is not known or no layer below can take it).
class BermInfluenceException : public Exception {
 public:
  BermInfluenceException(const analysis::Length &length, const std::string &text)
      : BermInfluenceException(length, analysis::Length(std::numeric_limits<double>::max()), text) {}
  BermInfluenceException(const analysis::Length &length, const analysis::Length &depth, const std::string &text)
      : Exception(text), Length(length), Depth(depth) {}
  Exception *Clone() const override { return new BermInfluenceException(*this); }
  [[noreturn]] void Throw() override { throw BermInfluenceException(*this); }
  analysis::Length Length;
  analysis::Length Depth;
};

// A berm in front of the wall: a visit pass measures its weight and the
// depths over which its influence is lost, then the modifying pass applies
// it to every horizon. Where the berm is gone the water that stood in and
// above it still stands, so the ground keeps that water's weight: the
// modifying pass takes off the soil's weight less the most water that can
// stand there, and once the pore pressures show how much does, a second
// pass takes off the rest (see SettleWater). Given the calculation's
// stage, a model too short for the influence also tells how deep it must
// reach: the influence lines carried on through the stage's excavated-side
// layers below the model.
class BermModifier : public UnaryFunctor<const Horizon *, void>, public UnaryFunctor<Horizon *, Horizon *> {
 public:
  BermModifier(const Berm *berm, const DesignStandard *standard, std::list<Horizon *> *horizons,
               const Stage *stage = nullptr);
  void operator()(const Horizon *h) override;
  Horizon *operator()(Horizon *h) override;
  // The depth down to which the model must reach for both influence lines
  // to end within it; the largest double without a stage or where the
  // excavated side has no layer to carry them.
  analysis::Length DepthNeeded() const;

  // Once the pore pressures are in: of the most water that can stand in
  // the berm's place, the share that the pressure at the berm's base over
  // the total stress at its crest shows standing stays on the ground; the
  // rest is what a further modifying pass takes off.
  void SettleWater(const analysis::Pressure &atBase, const analysis::Pressure &atCrest);

  const Berm *GetBerm() const { return berm_; }
  analysis::Length FlatInfluenceDepth() const { return flatDepth_; }
  analysis::Length SlopeInfluenceDepth() const { return slopeDepth_; }
  analysis::Pressure BermWeight() const { return weight_; }
  // What the water standing where the berm was would weigh at its base at
  // most: the water's unit weight times the berm's height below its water
  // table (none for a dry one).
  analysis::Pressure MostWater() const { return water_; }
  // What the modifying pass takes off below the influence lines.
  analysis::Pressure TakenOff() const { return rest_ ? *rest_ : weight_ - water_; }
  analysis::Length RemainingFlat() const { return remainingFlat_; }
  analysis::Length RemainingBase() const { return remainingBase_; }

 private:
  // How far down a slice of soil from top to top + t each influence line
  // runs, using up the remainders as the visit pass does.
  struct Run {
    analysis::Length flat, base;
  };
  Run Cross(const Layer &layer, const analysis::Length &top, const analysis::Length &t, analysis::Length &flat,
            analysis::Length &base) const;

  const Berm *berm_;
  const DesignStandard *standard_;
  std::list<Horizon *> *horizons_;
  const Stage *stage_;
  analysis::Length flatDepth_;
  analysis::Length slopeDepth_;
  analysis::Pressure weight_;
  analysis::Pressure water_{0.0};
  std::optional<analysis::Pressure> rest_;  // set by SettleWater
  analysis::Length remainingFlat_;
  analysis::Length remainingBase_;
};

class SoftenFormationOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  SoftenFormationOp(const analysis::Length &excavationDepth, const analysis::Length &softenedDepth,
                    std::list<Horizon *> *horizons)
      : horizons_(horizons), excavationDepth_(excavationDepth), softenedDepth_(softenedDepth) {}
  Horizon *operator()(Horizon *h) override;

 private:
  std::list<Horizon *> *horizons_;
  analysis::Length excavationDepth_;
  analysis::Length softenedDepth_;
};

class CalcGroundPrOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  explicit CalcGroundPrOp(const DesignStandard *standard) : standard_(standard) {}
  Horizon *operator()(Horizon *h) override {
    h->CalcGroundPr(standard_);
    return h;
  }

 private:
  const DesignStandard *standard_;
};

class CalcDesignPrOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  explicit CalcDesignPrOp(const DesignStandard *standard) : standard_(standard) {}
  Horizon *operator()(Horizon *h) override {
    h->CalcDesignPr(standard_);
    return h;
  }

 private:
  const DesignStandard *standard_;
};

class CalcMinActivePrOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  CalcMinActivePrOp(const DesignStandard *standard, std::list<Horizon *> *horizons)
      : standard_(standard), horizons_(horizons) {}
  Horizon *operator()(Horizon *h) override;

 private:
  const DesignStandard *standard_;
  std::list<Horizon *> *horizons_;
};
