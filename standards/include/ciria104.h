// The standards of CIRIA Report 104 (Design of retaining walls embedded in
// stiff clay), in its three ways of applying a factor of safety: on the
// gross passive pressures, on the revised passive pressures and on soil
// strength. All find equilibrium at failure and factor the structural
// forces afterwards; the engineer's design approach (moderately
// conservative or worst credible parameters) and the works (temporary or
// permanent) select the factors.
#pragma once

#include <string>

#include "standardkinds.h"

class TRegKey;

// The part the three standards share: the design approach and the works.
class CIRIA104 : public virtual TStreamableBase {
 public:
  class Streamer;
  BASTRA_STANDARD_INTERFACE(CIRIA104)

  enum DesignApproach : std::int32_t { ModeratelyConservative = 0, WorstCredible = 1 };
  enum Works : std::int32_t { Temporary = 0, Permanent = 1 };
  static const DesignApproach defDesignApproach;
  static const Works defWorks;

  CIRIA104() : approach_(defDesignApproach), works_(defWorks) {}
  CIRIA104(DesignApproach approach, Works works) : approach_(approach), works_(works) {}
  CIRIA104(const CIRIA104 &) = default;
  explicit CIRIA104(StreamableInit) {}
  CIRIA104 &operator=(const CIRIA104 &) = default;
  ~CIRIA104() override;

  DesignApproach GetDesignApproach() const { return approach_; }
  Works GetWorks() const { return works_; }
  void SetDesignApproach(DesignApproach a) { approach_ = a; }
  void SetWorks(Works w) { works_ = w; }
  void Init(const CIRIA104 &other) { *this = other; }

  // The report gives total-stress factors only for moderately conservative
  // parameters in temporary works; its message is string 701.
  bool IsValidToUseTotalStresses() const;

  // HKEY_LOCAL_MACHINE\<base>\CIRIA104, values "DesignApproach" (default
  // 0) and "Works" (default 1), 4-byte integers. A stored value that is
  // neither 0 nor 1 counts as missing.
  void LoadDefaults(const std::string &base);
  void LoadDefaults(const TRegKey &key);
  void SaveFactoryDefaults(const TRegKey &key) const;

  // The answers the three standards share.
  Ratio_t StructuralFactor() const;  // moments and shears
  static Ratio_t MultiPropFactor() { return Ratio_t(2.0); }
  static Ratio_t SinglePropFactor() { return Ratio_t(1.25 * 2.0); }
  static Ratio_t DoublePropFactor(unsigned prop) { return Ratio_t((prop == 0 ? 1.25 : 1.15) * 2.0); }

 private:
  DesignApproach approach_ = ModeratelyConservative;
  Works works_ = Permanent;
};

// Class version 2: the design approach and the works as 32-bit words, each
// 0 or 1 (another value is the stream error). A part of version 1 is
// refused with Exception 739, the stream standing after the standard's
// record, so that the reader can put a default standard in its place and
// read on.
class CIRIA104::Streamer : public TNewStreamer {
 public:
  explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<CIRIA104 *>(obj)) {}
  uint32 ClassVersion() const override { return 2; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  CIRIA104 *object_;
};

// A CIRIA 104 standard on one branch: the answers the family shares.
template <class Branch>
class CIRIA104Standard : public Branch, public CIRIA104 {
 public:
  // A standard's registry defaults are the design standard's (empty); the
  // CIRIA 104 part's own are asked of that part.
  using DesignStandard::LoadDefaults;
  using DesignStandard::SaveDefaults;
  using DesignStandard::SaveFactoryDefaults;
  std::string Name() const override { return "CIRIA104"; }
  TBitmap *CreateBitmap() const override { return CreateStandardBitmap(612, 602); }
  int PictureNumber() const override { return 2; }
  Ratio_t FactorOnExternalAction(Action::Duration, Action::Effect) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnGroundAction(Action::Duration, Action::Effect) const override { return Ratio_t(1.0); }
  Pressure_t MinSurcharge() const override { return Pressure_t(0.0); }
  Ratio_t FactorOnBendingMoment() const override { return StructuralFactor(); }
  Ratio_t FactorOnShearForce() const override { return StructuralFactor(); }
  Ratio_t FactorOnSinglePropForce(bool) const override { return SinglePropFactor(); }
  Ratio_t FactorOnDoublePropForce(unsigned prop, bool) const override { return DoublePropFactor(prop); }
  Ratio_t FactorOnMultiPropForce(bool) const override { return MultiPropFactor(); }
  Length_t SoftenedFormation() const override { return Length_t(1.0); }
  UnitWeight_t MinActivePrGradient(const Length_t &) const override { return UnitWeight_t(5e3); }
  LimitingCoeffs *CreateEarthPrCoeffs() const override;
  SoilStructureInterface *CreateInterface() const override { return new CIRIA104::Interface; }
  CrackExtent *CreateCrackExtent() const override { return new FullHeightCrack; }
  Overdig *CreateOverdig() const override { return new NoOverdig; }
  DesignStandard::EquilibriumType GetEquilibriumType() const override { return DesignStandard::AtFailure; }

 protected:
  CIRIA104Standard() = default;
  CIRIA104Standard(DesignApproach a, Works w) : CIRIA104(a, w) {}
  CIRIA104Standard(const CIRIA104Standard &) = default;
  explicit CIRIA104Standard(StreamableInit i) : Branch(i), CIRIA104(i) {}
  CIRIA104Standard &operator=(const CIRIA104Standard &) = default;
};

extern template class CIRIA104Standard<WorkingStressDesignStandard>;
extern template class CIRIA104Standard<LimitStateDesignStandard>;

// The factor on effective resistance rises with phi' from 20 to 30
// degrees: 1.2 to 1.5 (moderately conservative, temporary works, and worst
// credible permanent works) or 1.5 to 2.0 (moderately conservative,
// permanent works); 1.0 for worst credible temporary works. 2.0 on total
// resistance.
class CIRIA104GrossPrMethod : public CIRIA104Standard<WorkingStressDesignStandard> {
  BASTRA_STANDARD_CLASS(CIRIA104GrossPrMethod)
  class Streamer;
  CIRIA104GrossPrMethod() = default;
  CIRIA104GrossPrMethod(DesignApproach a, Works w) : CIRIA104Standard(a, w) {}
  explicit CIRIA104GrossPrMethod(StreamableInit i) : CIRIA104Standard(i) {}
  std::string Type() const override;
  Ratio_t FactorOnDrainedResistance(const Angle &phi) const override;
  Ratio_t FactorOnUndrainedResistance() const override { return Ratio_t(2.0); }
  FosMethod *CreateFosMethod() const override { return new GrossPrMethod; }
  void CopyValuesFrom(const DesignStandard &other) override;
};

// 1.5 / 2.0 (moderately conservative, temporary / permanent works), 1.0 /
// 1.5 (worst credible) on the revised passive pressures; 2.0 on total
// resistance.
class CIRIA104RevisedMethod : public CIRIA104Standard<WorkingStressDesignStandard> {
  BASTRA_STANDARD_CLASS(CIRIA104RevisedMethod)
  class Streamer;
  CIRIA104RevisedMethod() = default;
  CIRIA104RevisedMethod(DesignApproach a, Works w) : CIRIA104Standard(a, w) {}
  explicit CIRIA104RevisedMethod(StreamableInit i) : CIRIA104Standard(i) {}
  std::string Type() const override;
  Ratio_t FactorOnDrainedResistance(const Angle &phi) const override;
  Ratio_t FactorOnUndrainedResistance() const override { return Ratio_t(2.0); }
  FosMethod *CreateFosMethod() const override { return new RevisedMethod; }
  void CopyValuesFrom(const DesignStandard &other) override;
};

// Factors on tan phi' and c': moderately conservative 1.2 / 1.5 (temporary
// / permanent works) up to phi' = 30 degrees and 1.1 / 1.2 above (30
// degrees itself takes the lower-angle value); worst credible 1.0 / 1.2.
// 1.5 on cu.
class CIRIA104StrengthFactorMethod : public CIRIA104Standard<LimitStateDesignStandard> {
  BASTRA_STANDARD_CLASS(CIRIA104StrengthFactorMethod)
  class Streamer;
  CIRIA104StrengthFactorMethod() = default;
  CIRIA104StrengthFactorMethod(DesignApproach a, Works w) : CIRIA104Standard(a, w) {}
  explicit CIRIA104StrengthFactorMethod(StreamableInit i) : CIRIA104Standard(i) {}
  std::string Type() const override;
  Ratio_t FactorOnCoeffOfShearingResistance(const Angle &phi) const override;
  Ratio_t FactorOnDrainedCohesion(const Angle &phi) const override { return FactorOnCoeffOfShearingResistance(phi); }
  Ratio_t FactorOnUndrainedStrength() const override { return Ratio_t(1.5); }
  FosMethod *CreateFosMethod() const override { return new StrengthFactorMethod; }
  void CopyValuesFrom(const DesignStandard &other) override;
};

// Class version 1: the working-stress part, then the CIRIA 104 part.
#define BASTRA_CIRIA104_STREAMER(Class, Version)                                                   \
  class Class::Streamer : public DesignStandard::Streamer {                                        \
   public:                                                                                         \
    explicit Streamer(TStreamableBase *obj) : DesignStandard::Streamer(obj) {}                     \
    uint32 ClassVersion() const override { return Version; }                                       \
    void *Read(ipstream &is, uint32 version) const override;                                       \
    void Write(opstream &os) const override;                                                       \
  };
BASTRA_CIRIA104_STREAMER(CIRIA104GrossPrMethod, 1)
BASTRA_CIRIA104_STREAMER(CIRIA104RevisedMethod, 1)
// Class version 2: the limit-state part, then the CIRIA 104 part; version
// 1 holds the two in the other order.
BASTRA_CIRIA104_STREAMER(CIRIA104StrengthFactorMethod, 2)
#undef BASTRA_CIRIA104_STREAMER
