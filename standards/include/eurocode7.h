// The standards of ENV 1997-1:1994 (Eurocode 7, Geotechnical design),
// Table 2.1: the ultimate limit-state cases A, B and C and the
// serviceability case. Actions are factored by effect and duration from the
// case's table, soil strength by a constant per case; case B factors the
// earth and water pressures themselves by its 1.35. Wall friction is
// phi'd on concrete and (2/3) phi'd on other walls; no adhesion.
//
// The design approaches of EN 1997-1:2004 are not offered here.
#pragma once

#include "standardkinds.h"

class Eurocode7 : public LimitStateDesignStandard {
 public:
  class Streamer;
  BASTRA_STANDARD_INTERFACE(Eurocode7)
  // [effect][duration]: Favourable 0, Unfavourable 1; Permanent 0,
  // Variable 1, Accidental 2.
  using LoadFactors = Ratio_t[2][3];

  std::string Name() const override { return "Eurocode7"; }
  TBitmap *CreateBitmap() const override;
  int PictureNumber() const override { return 7; }
  Ratio_t FactorOnExternalAction(Action::Duration d, Action::Effect e) const override;
  Ratio_t FactorOnGroundAction(Action::Duration d, Action::Effect e) const override;
  Pressure_t MinSurcharge() const override { return Pressure_t(0.0); }
  Length_t SoftenedFormation() const override { return Length_t(0.0); }
  UnitWeight_t MinActivePrGradient(const Length_t &) const override { return UnitWeight_t(0.0); }
  LimitingCoeffs *CreateEarthPrCoeffs() const override;
  SoilStructureInterface *CreateInterface() const override { return new Interface; }
  CrackExtent *CreateCrackExtent() const override { return new FullHeightCrack; }
  Overdig *CreateOverdig() const override { return new Overdig10PcntMaxHalfMetre; }
  void CopyValuesFrom(const DesignStandard &other) override;

 protected:
  Eurocode7() = default;
  Eurocode7(const Eurocode7 &) = default;
  explicit Eurocode7(StreamableInit i) : LimitStateDesignStandard(i) {}
  Eurocode7 &operator=(const Eurocode7 &) = default;
  virtual const LoadFactors &Factors() const = 0;
};

// Class version 1: the limit-state part; each case writes this record.
class Eurocode7::Streamer : public LimitStateDesignStandard::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : LimitStateDesignStandard::Streamer(obj) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;
};

#define BASTRA_EUROCODE7_CASE(Class, phi, c, cu)                                           \
  class Class : public Eurocode7 {                                                          \
    BASTRA_STANDARD_CLASS(Class)                                                            \
    static const LoadFactors load_factors;                                                  \
    Class() = default;                                                                      \
    explicit Class(StreamableInit i) : Eurocode7(i) {}                                      \
    std::string Type() const override;                                                      \
    Ratio_t FactorOnCoeffOfShearingResistance(const Angle &) const override { return Ratio_t(phi); } \
    Ratio_t FactorOnDrainedCohesion(const Angle &) const override { return Ratio_t(c); }    \
    Ratio_t FactorOnUndrainedStrength() const override { return Ratio_t(cu); }              \
                                                                                            \
   protected:                                                                               \
    const LoadFactors &Factors() const override { return load_factors; }                    \
  };

BASTRA_EUROCODE7_CASE(Eurocode7CaseA, 1.1, 1.3, 1.2)
BASTRA_EUROCODE7_CASE(Eurocode7CaseC, 1.25, 1.6, 1.4)

// Case B: the soil strengths unfactored; earth and water pressures times
// the unfavourable permanent factor, 1.35.
class Eurocode7CaseB : public Eurocode7 {
  BASTRA_STANDARD_CLASS(Eurocode7CaseB)
  static const LoadFactors load_factors;
  Eurocode7CaseB() = default;
  explicit Eurocode7CaseB(StreamableInit i) : Eurocode7(i) {}
  std::string Type() const override;
  Ratio_t FactorOnCoeffOfShearingResistance(const Angle &) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnDrainedCohesion(const Angle &) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnUndrainedStrength() const override { return Ratio_t(1.0); }
  Pressure_t FactoredEarthPr(const Pressure_t &p) const override;
  Pressure_t FactoredWaterPr(const Pressure_t &p) const override { return FactoredEarthPr(p); }

 protected:
  const LoadFactors &Factors() const override { return load_factors; }
};

// Serviceability: unfactored soil, no accidental actions, no unplanned
// excavation.
class Eurocode7Service : public Eurocode7 {
  BASTRA_STANDARD_CLASS(Eurocode7Service)
  static const LoadFactors load_factors;
  Eurocode7Service() = default;
  explicit Eurocode7Service(StreamableInit i) : Eurocode7(i) {}
  std::string Type() const override;
  Ratio_t FactorOnCoeffOfShearingResistance(const Angle &) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnDrainedCohesion(const Angle &) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnUndrainedStrength() const override { return Ratio_t(1.0); }
  Overdig *CreateOverdig() const override { return new NoOverdig; }

 protected:
  const LoadFactors &Factors() const override { return load_factors; }
};

#undef BASTRA_EUROCODE7_CASE
