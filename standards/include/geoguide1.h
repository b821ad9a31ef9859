// Geoguide 1 (Guide to retaining wall design, Hong Kong) and the Civil
// Engineering Code of Practice No. 2 (Earth retaining structures, 1951).
//
// Geoguide 1: limit state; 1.5 on unfavourable actions and 0 on favourable
// ones, 1.2 on tan phi' and c', 2.0 on cu, a 10 kPa minimum surcharge,
// equilibrium at the minimum safe embedment; wall friction (2/3) phi'd
// active and 0.6 phi'd passive on concrete, phi'd / 2 on other walls.
//
// CP2: working stress; a factor of safety of 2 on the gross passive
// resistance, equilibrium at failure, structural forces factored
// afterwards (props 2.2 short-term, 2.3 long-term), a least active
// pressure of 30 lb/ft^3 (4.71 kN/m^3) times the depth; wall friction
// phi'd up to 20 degrees on concrete and 15 degrees on other walls, the
// limit halved on the passive side; adhesion cu,d up to 1000 lb/ft^2
// (47.88 kPa), halved on the passive side.
#pragma once

#include "standardkinds.h"

class Geoguide1 : public LimitStateDesignStandard {
  BASTRA_STANDARD_CLASS(Geoguide1)
  BASTRA_STANDARD_INTERFACE(Geoguide1)
  Geoguide1() = default;
  explicit Geoguide1(StreamableInit i) : LimitStateDesignStandard(i) {}

  std::string Name() const override { return "Geoguide1"; }
  std::string Type() const override;
  TBitmap *CreateBitmap() const override;
  int PictureNumber() const override { return 5; }
  Ratio_t FactorOnExternalAction(Action::Duration d, Action::Effect e) const override;
  Ratio_t FactorOnGroundAction(Action::Duration d, Action::Effect e) const override;
  Pressure_t MinSurcharge() const override { return Pressure_t(10e3); }
  Ratio_t FactorOnCoeffOfShearingResistance(const Angle &) const override { return Ratio_t(1.2); }
  Ratio_t FactorOnDrainedCohesion(const Angle &) const override { return Ratio_t(1.2); }
  Ratio_t FactorOnUndrainedStrength() const override { return Ratio_t(2.0); }
  Length_t SoftenedFormation() const override { return Length_t(0.0); }
  UnitWeight_t MinActivePrGradient(const Length_t &) const override { return UnitWeight_t(0.0); }
  LimitingCoeffs *CreateEarthPrCoeffs() const override;
  SoilStructureInterface *CreateInterface() const override { return new Interface; }
  CrackExtent *CreateCrackExtent() const override { return new UnlimitedCrack; }
  Overdig *CreateOverdig() const override { return new NoOverdig; }
  void CopyValuesFrom(const DesignStandard &other) override;
};

class CP2 : public WorkingStressDesignStandard {
  BASTRA_STANDARD_CLASS(CP2)
  BASTRA_STANDARD_INTERFACE(CP2)
  CP2() = default;
  explicit CP2(StreamableInit i) : WorkingStressDesignStandard(i) {}

  std::string Name() const override { return "CP2"; }
  std::string Type() const override;
  TBitmap *CreateBitmap() const override;
  int PictureNumber() const override { return 0; }
  Pressure_t MinSurcharge() const override { return Pressure_t(0.0); }
  Ratio_t FactorOnDrainedResistance(const Angle &) const override { return Ratio_t(2.0); }
  Ratio_t FactorOnUndrainedResistance() const override { return Ratio_t(2.0); }
  Ratio_t FactorOnSinglePropForce(bool shortTerm) const override;
  Length_t SoftenedFormation() const override { return Length_t(0.0); }
  UnitWeight_t MinActivePrGradient(const Length_t &) const override { return UnitWeight_t(4710.0); }
  LimitingCoeffs *CreateEarthPrCoeffs() const override;
  SoilStructureInterface *CreateInterface() const override { return new Interface; }
  CrackExtent *CreateCrackExtent() const override { return new HalfHeightCrack; }
  Overdig *CreateOverdig() const override { return new NoOverdig; }
  void CopyValuesFrom(const DesignStandard &other) override;
};
