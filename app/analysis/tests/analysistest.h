// Helpers of the earth-pressure model's tests: quantities in engineering
// units, a stand-in design standard whose factors the test chooses, and
// the soils and layers the cases stand on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analysistypes.h"
#include "designstandard.h"
#include "interface.h"
#include "layer.h"
#include "record_checks.h"
#include "soiltypes.h"
#include "subhorizon.h"

using analysis::Force;
using analysis::Length;
using MomentPerM = analysis::Moment;  // load.h has a class Moment
using analysis::Pressure;
using analysis::Ratio;
using analysis::UnitWeight;

inline Length m(double v) { return Length(v); }
inline Pressure kPa(double v) { return Pressure(v * 1000.0); }
inline Force kNm(double v) { return Force(v * 1000.0); }        // kN per metre of wall
inline MomentPerM kNmm(double v) { return MomentPerM(v * 1000.0); }     // kN m per metre of wall
inline UnitWeight kNm3(double v) { return UnitWeight(v * 1000.0); }

// A standard whose every factor is 1 unless the test sets it. Its own
// interface gives an undrained adhesion of half the strength it is given.
class StandInStandard : public DesignStandard {
 public:
  double bending = 1.0, shear = 1.0, undrained = 1.0, external = 1.0, earth = 1.0, water = 1.0;

  DesignStandard *Clone() const override { return new StandInStandard(*this); }
  std::string Name() const override { return "StandIn"; }
  std::string Type() const override { return "Stand-in"; }
  TBitmap *CreateBitmap() const override { return nullptr; }
  int PictureNumber() const override { return 0; }
  Ratio_t FactorOnExternalAction(Action::Duration, Action::Effect) const override { return Ratio_t(external); }
  Ratio_t FactorOnGroundAction(Action::Duration, Action::Effect) const override { return Ratio_t(1.0); }
  Pressure_t MinSurcharge() const override { return Pressure_t(0); }
  Ratio_t FactorOnCoeffOfShearingResistance(const Angle &) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnDrainedCohesion(const Angle &) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnUndrainedStrength() const override { return Ratio_t(undrained); }
  Ratio_t FactorOnDrainedResistance(const Angle &) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnUndrainedResistance() const override { return Ratio_t(1.0); }
  Ratio_t FactorOnBendingMoment() const override { return Ratio_t(bending); }
  Ratio_t FactorOnShearForce() const override { return Ratio_t(shear); }
  Ratio_t FactorOnSinglePropForce(bool) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnDoublePropForce(unsigned, bool) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnMultiPropForce(bool) const override { return Ratio_t(1.0); }
  Length_t SoftenedFormation() const override { return Length_t(0); }
  Pressure_t FactoredEarthPr(const Pressure_t &p) const override { return p * earth; }
  Pressure_t FactoredWaterPr(const Pressure_t &p) const override { return p * water; }
  UnitWeight_t MinActivePrGradient(const Length_t &) const override { return UnitWeight_t(5000.0); }
  LimitingCoeffs *CreateEarthPrCoeffs() const override { return nullptr; }
  SoilStructureInterface *CreateInterface() const override {
    auto *i = new CustomSoilStructureInterface();
    for (const FailureState *s : {static_cast<const FailureState *>(&active_), static_cast<const FailureState *>(&passive_)}) {
      i->UndrainedAdhesionRatio(Ratio_t(0.5), *s);
      i->AdhesionLimit(Pressure_t(1e12), *s);
    }
    return i;
  }
  CrackExtent *CreateCrackExtent() const override { return nullptr; }
  EquilibriumType GetEquilibriumType() const override { return AtFailure; }
  void CopyValuesFrom(const DesignStandard &other) override {
    *this = dynamic_cast<const StandInStandard &>(other);
  }

 private:
  ActiveFailure active_;
  PassiveFailure passive_;
};

// A stiff clay of undrained strength cu0 at the datum increasing by inc
// per metre, 18/20 kN/m3 dry/wet, and a medium sand of 17/19 kN/m3.
inline std::unique_ptr<Clay> MakeClay(double cu0kPa, double incKPaPerM = 0.0) {
  return std::make_unique<Clay>("clay", 4, 3, Soil::Peak, kNm3(18), kNm3(20), Angle(24), kPa(5), kPa(cu0kPa),
                                kNm3(incKPaPerM), Length(0.0), false);
}
inline std::unique_ptr<Sand> MakeSand() {
  return std::make_unique<Sand>("sand", 3, 0, Soil::Peak, kNm3(17), kNm3(19), Angle(32), kPa(0));
}

#include "uniform.h"

// A surcharge that adds the same vertical and horizontal stress at every
// depth, whatever K, Poisson's ratio and excavation.
class FixedSurcharge : public UniformSurcharge {
 public:
  FixedSurcharge(const Pressure &vertical, const Pressure &horizontal, Action::Duration d = Action::Permanent,
                 Action::Effect e = Action::Unfavourable)
      : UniformSurcharge("fixed", kPa(1), Length(0), d, e), vertical_(vertical), horizontal_(horizontal) {}
  surch::Pressure VertStressAt(const surch::Length &, const surch::Ratio &, const surch::Ratio &,
                               const surch::Length &) const override {
    return vertical_;
  }
  surch::Pressure HorzStressAt(const surch::Length &, const surch::Ratio &, const surch::Ratio &,
                               const surch::Length &) const override {
    return horizontal_;
  }

 private:
  Pressure vertical_, horizontal_;
};
