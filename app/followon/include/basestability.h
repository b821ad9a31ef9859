// The check of a short-term stage's excavation base against heave
// (Bjerrum & Eide 1956, with Skempton's 1951 factor Nc; the pure steps are
// in baseheave.h): the heave load is the difference of the vertical total
// stresses of the two sides at the formation, the resistance Nc times the
// average undrained strength below the formation from H to 1.7 H, and Fbh
// the resistance over the heave load.
//
// The strength below the formation is averaged by thickness from two
// sources: the stage's earth pressures as built from H down to the wall toe,
// and below the toe (where the earth pressures end) the excavated side's
// borehole, its strength the design strength of the standard.
//
// Every value is worked out on first need and kept; whether it has been is
// a flag of its own, since a negative heave is a real value.
#pragma once

#include <memory>

#include "calculation.h"
#include "quantity.h"

class EarthPressures;

class BaseStability : public Calculation {
 public:
  using Length = Quantity<0, 1, 0, double>;
  using Ratio = Quantity<0, 0, 0, double>;
  using Pressure = Quantity<1, -1, -2, double>;

  // The earth pressures as built belong to the stage's command and
  // outlive the result. The stage must have an excavation with both plan
  // dimensions, else the Exception with string 938.
  BaseStability(const Stage *stage, const DesignStandard *standard, const DesignOptions *options,
                const EarthPressures *earthPressures);
  explicit BaseStability(StreamableInit);
  BaseStability(const BaseStability &) = default;
  BaseStability &operator=(const BaseStability &) = delete;
  ~BaseStability() override = default;

  // The result pages format the values themselves.
  void Print(std::ostream &, const OutputParams &) const override {}
  void Draw(TDC &, bool, TRect &, const Ratio &, const OutputParams &) const override {}

  // Every value worked out.
  bool IsCalculated() const;
  // H / B, B the smaller plan dimension.
  Ratio DepthToBreadthRatio() const;
  // B / L, at most 1.
  Ratio BreadthToLengthRatio() const;
  Ratio RigidLayerCorrection() const;
  Ratio Nc() const;
  // The depth range of the average strength: H to 1.7 H.
  Length StrengthRangeTop() const;
  Length StrengthRangeBottom() const;
  // Errors of the earth pressures or the borehole (string 933: no
  // undrained ground in the range) pass on, the value staying unset.
  Pressure AverageUndrainedStrength() const;
  Pressure TotalHeave() const;
  Pressure TotalResistance() const;
  // Resistance over heave; infinite when the heave load is zero or less
  // (the base cannot heave). Not kept.
  Ratio Fbh() const;
  const EarthPressures *GetEarthPressures() const { return earthPressures_; }

  // Record (class version 1): the calculation part, the earth pressures by
  // pointer, the total heave and the total resistance. A value not yet
  // worked out is written as no number and read back unset; every other
  // value of a record read back is unset too, to be worked out again.
  class Streamer : public Calculation::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Calculation::Streamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &, BaseStability *&);
  static opstream &writePtr(opstream &, const BaseStability *);
  static ipstream &readRef(ipstream &, BaseStability &);
  static opstream &writeRef(opstream &, const BaseStability &);
  std::string StreamableName() const override { return "BaseStability"; }

 protected:
  // What the check reads of its stage and earth pressures.
  virtual Length ExcavationDepth() const;
  virtual Length PlanBreadth() const;
  virtual Length PlanLength() const;
  // The top of the first rigid layer of the excavated side (infinite when
  // none).
  virtual Length DepthToRigidLayer() const;
  // Where the earth pressures end: the bottom of their last horizon (the
  // wall toe while they have none).
  virtual Length ToeDepth() const;
  virtual Pressure VertTotalStressAt(const Length &depth, int side) const;
  // The excavated side's average undrained strength between two depths,
  // from the earth pressures and from the borehole (design strength).
  virtual Pressure EarthPressureStrength(const Length &top, const Length &bottom) const;
  virtual Pressure BoreholeStrength(const Length &top, const Length &bottom) const;

 private:
  const Stage &CalculationStage() const;
  const EarthPressures &AsBuilt() const;

  // A value and whether it has been worked out.
  template <class Q>
  struct Kept {
    Q value{-1.0};
    bool known = false;
  };

  const EarthPressures *earthPressures_ = nullptr;
  // Earth pressures that a record brought as new (shared by copies).
  std::shared_ptr<const EarthPressures> ownedEarthPressures_;
  mutable Kept<Ratio> nc_, depthToBreadth_, breadthToLength_, rigidLayerCorrection_;
  mutable Kept<Length> strengthTop_, strengthBottom_;
  mutable Kept<Pressure> averageStrength_, totalHeave_, totalResistance_;
};
