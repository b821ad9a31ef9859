// The limit-equilibrium calculation of a wall with one low support (deeper
// than two thirds of the excavation): the wall turns about the support,
// its top towards the excavation and its foot into the retained ground.
// Below the support the retained side goes from active at the support to
// passive at the toe and the excavated side stays active; there the two
// sides' moments change roles, and points lie every EarthPrInterval so
// that the graded coefficients are followed closely.
#pragma once

#include <string>

#include "limeq.h"

class LowProppedEarthPressures : public LimEqEarthPressures {
 public:
  class EarthPrCoeffsOp;
  class SetDrainedEarthPrCoeffsOp;
  class SetUndrainedEarthPrCoeffsOp;

  // The limit-equilibrium part with the same arguments, then the prop depth
  // from the stage (which must have a support).
  LowProppedEarthPressures(int kind, const Stage *stage, const DesignStandard *standard,
                           const DesignOptions *options);
  explicit LowProppedEarthPressures(StreamableInit);
  LowProppedEarthPressures(const LowProppedEarthPressures &other);
  ~LowProppedEarthPressures() override;

  std::string StreamableName() const override { return "LowProppedEarthPressures"; }
  EarthPressures *Clone() const override;

  // The base's nodes, and the prop depth + k x EarthPrInterval (k = 0, 1,
  // ...) above the analysis toe.
  void AddCalculationNodes(NodeSet &nodes) const override;
  // The ordinary coefficients above the prop, the low-propped ones from the
  // prop down, side 0 then side 1.
  void SetEarthPrCoeffs() override;
  // Moments of the horizons above the prop (loads put as for a cantilever)
  // and of those from the prop down (loads put as for a propped wall);
  // below the prop the two sides' moments change roles, the forces do not.
  // Every moment that turns the top towards the excavation overturns.
  void CalcMoments(const Length &from, const Length &pivot) override;

  // A new low-propped coefficient operation of the side (undrained for a
  // short-term stage); the caller owns it.
  Horizon::EarthPrCoeffsOp *CreateEarthPrCoeffsOp(int side, const DesignStandard *standard) const;

  Length PropDepth() const { return propDepth; }

  // Record (class version 1): the limit-equilibrium part (led by its class
  // version), then the prop depth.
  class Streamer : public LimEqEarthPressures::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : LimEqEarthPressures::Streamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &, LowProppedEarthPressures *&);
  static opstream &writePtr(opstream &, const LowProppedEarthPressures *);

 private:
  Length propDepth{0.0};
};

class LowProppedEarthPressures::EarthPrCoeffsOp : public Horizon::EarthPrCoeffsOp {
 public:
  EarthPrCoeffsOp(int side, const Stage *stage, const DesignStandard *standard, const Length &propDepth)
      : Horizon::EarthPrCoeffsOp(side, stage, standard), propDepth(propDepth) {}

 protected:
  Length propDepth;
};

class LowProppedEarthPressures::SetDrainedEarthPrCoeffsOp : public LowProppedEarthPressures::EarthPrCoeffsOp {
 public:
  using EarthPrCoeffsOp::EarthPrCoeffsOp;
  Horizon *operator()(Horizon *h) override {
    h->SetLowProppedDrainedEarthPrCoeffs(side, stage, standard, propDepth);
    return h;
  }
};

class LowProppedEarthPressures::SetUndrainedEarthPrCoeffsOp : public LowProppedEarthPressures::EarthPrCoeffsOp {
 public:
  using EarthPrCoeffsOp::EarthPrCoeffsOp;
  Horizon *operator()(Horizon *h) override {
    h->SetLowProppedUndrainedEarthPrCoeffs(side, stage, standard, propDepth);
    return h;
  }
};

// The method of a stage's earth-pressure calculation: multi-propped for
// more than one support, low-propped for one support deeper than two
// thirds of the excavation, limit equilibrium otherwise. The caller owns
// the new calculation.
EarthPressures *CreateEarthPressures(int kind, const Stage *stage, const DesignStandard *standard,
                                     const DesignOptions *options);
