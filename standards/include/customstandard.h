// A design standard whose every partial factor, rule and strategy the user
// sets. It is always based on another standard, its prototype: when made,
// when the prototype changes and on Reset it takes all its values from the
// prototype; from then on each value can be changed on its own, through
// checking setters.
//
// A custom standard reproduces its prototype except where the prototype's
// factors depend on the angle of shearing resistance (frozen at
// DesignStandard::fos_threshold2) or on the prop flag (frozen at the
// long-term factors). Its design earth and water pressures are those of its
// prototype (so one made from Eurocode 7 case B keeps the 1.35 on them).
#pragma once

#include <memory>

#include "designstandard.h"
#include "standardkinds.h"

class CustomDesignStandard : public DesignStandard {
 public:
  class Streamer;
  static const unsigned min_cantilever_toe_in;  // 5
  static const unsigned max_cantilever_toe_in;  // 35

  // Based on a clone of the prototype, with every value taken from it.
  explicit CustomDesignStandard(const DesignStandard &prototype);
  CustomDesignStandard(const CustomDesignStandard &other);
  explicit CustomDesignStandard(StreamableInit i);
  CustomDesignStandard &operator=(const CustomDesignStandard &other);
  ~CustomDesignStandard() override;

  DesignStandard *Clone() const override { return new CustomDesignStandard(*this); }
  std::string Name() const override { return "CustomDesignStandard"; }
  std::string Type() const override;
  TBitmap *CreateBitmap() const override;
  int PictureNumber() const override { return 7; }
  Ratio_t FactorOnExternalAction(Action::Duration d, Action::Effect e) const override;
  Ratio_t FactorOnGroundAction(Action::Duration d, Action::Effect e) const override;
  Pressure_t MinSurcharge() const override { return min_surcharge_; }
  Ratio_t FactorOnUnitWeight() const override { return unit_weight_; }
  Ratio_t FactorOnCoeffOfShearingResistance(const Angle &) const override { return shearing_; }
  Ratio_t FactorOnDrainedCohesion(const Angle &) const override { return drained_cohesion_; }
  Ratio_t FactorOnUndrainedStrength() const override { return undrained_strength_; }
  Ratio_t FactorOnDrainedResistance(const Angle &) const override { return drained_resistance_; }
  Ratio_t FactorOnUndrainedResistance() const override { return undrained_resistance_; }
  Ratio_t FactorOnBendingMoment() const override { return bending_; }
  Ratio_t FactorOnShearForce() const override { return shear_; }
  Ratio_t FactorOnSinglePropForce(bool) const override { return single_prop_; }
  // The larger of the single and the multi prop factors, for either prop:
  // never less than the prototype's factor on either of two props.
  Ratio_t FactorOnDoublePropForce(unsigned, bool) const override;
  Ratio_t FactorOnMultiPropForce(bool) const override { return multi_prop_; }
  Length_t SoftenedFormation() const override { return softened_; }
  // As the prototype answers.
  Pressure_t FactoredEarthPr(const Pressure_t &p) const override;
  Pressure_t FactoredWaterPr(const Pressure_t &p) const override;
  UnitWeight_t MinActivePrGradient(const Length_t &) const override { return min_active_pr_; }
  unsigned CantileverToeIn() const override { return toe_in_; }
  LimitingCoeffs *CreateEarthPrCoeffs() const override;
  SoilStructureInterface *CreateInterface() const override;
  CrackExtent *CreateCrackExtent() const override;
  Overdig *CreateOverdig() const override;
  FosMethod *CreateFosMethod() const override;
  EquilibriumType GetEquilibriumType() const override { return equilibrium_; }
  // Requires a CustomDesignStandard (std::bad_cast otherwise), then
  // assigns.
  void CopyValuesFrom(const DesignStandard &other) override;

  const DesignStandard &Prototype() const { return *prototype_; }
  // A clone of p becomes the prototype and every value is taken from it.
  void ChangePrototype(const DesignStandard &p);
  // Every value taken from the prototype again.
  void Reset();
  // Every value of other (not its prototype).
  void Init(const CustomDesignStandard &other);
  void InitFactors(const CustomDesignStandard &other);

  // Checking setters: InvalidInput "CustomDesignStandard::<name>" with the
  // value (SI units; the toe-in as an integer) when it is out of range; the
  // stored value is then unchanged.
  void FactorOnExternalAction(Action::Duration d, Action::Effect e, const Ratio_t &f);
  void FactorOnGroundAction(Action::Duration d, Action::Effect e, const Ratio_t &f);
  void FactorOnUnitWeight(const Ratio_t &f);
  void FactorOnCoeffOfShearingResistance(const Ratio_t &f);
  void FactorOnDrainedCohesion(const Ratio_t &f);
  void FactorOnUndrainedStrength(const Ratio_t &f);
  void FactorOnDrainedResistance(const Ratio_t &f);
  void FactorOnUndrainedResistance(const Ratio_t &f);
  void FactorOnBendingMoment(const Ratio_t &f);
  void FactorOnShearForce(const Ratio_t &f);
  void FactorOnSinglePropForce(const Ratio_t &f);
  void FactorOnMultiPropForce(const Ratio_t &f);
  void MinSurcharge(const Pressure_t &q);
  void MinActivePr(const UnitWeight_t &g);
  void SoftenedFormation(const Length_t &d);
  void CantileverToeIn(unsigned percent);
  // Accidental unfavourable: f >= 0; permanent favourable: f <= 1; other
  // unfavourable: f >= 1; other favourable: |f| <= 1e-10 (zero).
  bool IsValidFactorOnAction(Action::Duration d, Action::Effect e, const Ratio_t &f) const;

  // Take ownership of the object; a null pointer throws Exception 741 to
  // 745 and changes nothing.
  void SetLimitingCoeffs(LimitingCoeffs *c);
  void SetInterface(SoilStructureInterface *i);
  void SetFosMethod(FosMethod *m);
  void SetCrackExtent(CrackExtent *c);
  void SetOverdig(Overdig *o);
  void SetEquilibriumType(EquilibriumType t) { equilibrium_ = t; }

  std::string StreamableName() const override { return "CustomDesignStandard"; }
  static TStreamer *Build(TStreamableBase *obj);

 private:
  // The values of p, into this object (which has no prototype yet).
  void TakeValuesFrom(const DesignStandard &p);
  void Swap(CustomDesignStandard &other) noexcept;

  std::unique_ptr<DesignStandard> prototype_;
  Ratio_t external_[2][3];  // [effect][duration]
  Ratio_t ground_[2][3];
  Ratio_t unit_weight_, shearing_, drained_cohesion_, undrained_strength_;
  Ratio_t drained_resistance_, undrained_resistance_, bending_, shear_;
  Ratio_t single_prop_, multi_prop_;
  Pressure_t min_surcharge_;
  UnitWeight_t min_active_pr_;
  Length_t softened_;
  unsigned toe_in_ = 20;
  std::unique_ptr<LimitingCoeffs> coeffs_;
  std::unique_ptr<SoilStructureInterface> interface_;
  std::unique_ptr<FosMethod> fos_;
  std::unique_ptr<Overdig> overdig_;
  std::unique_ptr<CrackExtent> crack_;
  EquilibriumType equilibrium_ = MinimumSafeEmbedment;

  friend class Streamer;
};

// Class version 6, after the base part: the prototype (pointer), the
// twelve action factors (for each duration, each effect: external then
// ground), the ten other factors, minimum surcharge, minimum active
// pressure and softened formation (quantity records), the toe-in (word),
// the five strategies (pointers: coefficients, interface, factor-of-safety
// method, overdig, crack) and the equilibrium type (word). Versions 0 to 5
// are read as they were written. A value that is not finite, a strength or
// resistance factor that is not above zero, a missing or shared prototype
// or strategy, or an unknown equilibrium type is the stream error. A
// prototype of the old BS 8002 class is replaced by a BS8002Amd0.
class CustomDesignStandard::Streamer : public DesignStandard::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj)
      : DesignStandard::Streamer(obj), standard_(dynamic_cast<CustomDesignStandard *>(obj)) {}
  uint32 ClassVersion() const override { return 6; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  CustomDesignStandard *standard_;
};

// Classes of an earlier file format, kept so that their records are
// recognised: reading one throws Exception 738, the stream standing after
// the record, so that the document can put a default standard in its
// place and read on. Never written.
class CustomLSDesignStandard : public CustomDesignStandard {
 public:
  explicit CustomLSDesignStandard(StreamableInit i) : CustomDesignStandard(i) {}
  std::string StreamableName() const override { return "CustomLSDesignStandard"; }
  static TStreamer *Build(TStreamableBase *obj);
};

class CustomWSDesignStandard : public CustomDesignStandard {
 public:
  explicit CustomWSDesignStandard(StreamableInit i) : CustomDesignStandard(i) {}
  std::string StreamableName() const override { return "CustomWSDesignStandard"; }
  static TStreamer *Build(TStreamableBase *obj);
};
