// Wrappers through which the analysis asks a design standard for other
// factors without copying it. UnfactoredDesignStandard answers 1 for every
// factor on actions, soil strength and resistance (equilibrium "at
// failure"), keeping the structural and prop factors; SaferDesignStandard
// scales those factors by a safety reserve, so that a search can find the
// largest reserve at which the wall still stands.
//
// A wrapper made from a standard does not own it: the caller keeps the
// standard alive as long as the wrapper. A wrapper read from a stream owns
// the standard it read (a copy of it then owns a copy of that standard).
// Every wrapper answers a toe-in of 20 % and the gross pressure method,
// whatever the wrapped standard answers.
#pragma once

#include <memory>

#include "designstandard.h"

class ModifiedDesignStandard : public DesignStandard {
 public:
  class Streamer;
  ModifiedDesignStandard(const ModifiedDesignStandard &other);
  ModifiedDesignStandard &operator=(const ModifiedDesignStandard &other);
  ~ModifiedDesignStandard() override;
  void Init(const ModifiedDesignStandard &other);

  std::string Name() const override { return wrapped_->Name(); }
  std::string Type() const override { return wrapped_->Type(); }
  TBitmap *CreateBitmap() const override { return wrapped_->CreateBitmap(); }
  int PictureNumber() const override { return wrapped_->PictureNumber(); }
  Pressure_t MinSurcharge() const override { return wrapped_->MinSurcharge(); }
  Ratio_t FactorOnBendingMoment() const override { return wrapped_->FactorOnBendingMoment(); }
  Ratio_t FactorOnShearForce() const override { return wrapped_->FactorOnShearForce(); }
  Ratio_t FactorOnSinglePropForce(bool b) const override { return wrapped_->FactorOnSinglePropForce(b); }
  Ratio_t FactorOnDoublePropForce(unsigned p, bool b) const override {
    return wrapped_->FactorOnDoublePropForce(p, b);
  }
  Ratio_t FactorOnMultiPropForce(bool b) const override { return wrapped_->FactorOnMultiPropForce(b); }
  UnitWeight_t MinActivePrGradient(const Length_t &z) const override { return wrapped_->MinActivePrGradient(z); }
  LimitingCoeffs *CreateEarthPrCoeffs() const override { return wrapped_->CreateEarthPrCoeffs(); }
  SoilStructureInterface *CreateInterface() const override { return wrapped_->CreateInterface(); }
  CrackExtent *CreateCrackExtent() const override { return wrapped_->CreateCrackExtent(); }
  EquilibriumType GetEquilibriumType() const override { return wrapped_->GetEquilibriumType(); }
  // Requires a ModifiedDesignStandard (std::bad_cast otherwise), then
  // assigns.
  void CopyValuesFrom(const DesignStandard &other) override;

  const DesignStandard &Wrapped() const { return *wrapped_; }

 protected:
  explicit ModifiedDesignStandard(const DesignStandard &standard);
  explicit ModifiedDesignStandard(StreamableInit i) : DesignStandard(i) {}

 private:
  const DesignStandard *wrapped_ = nullptr;
  std::unique_ptr<DesignStandard> owned_;  // only when read from a stream

  friend class Streamer;
};

// Class version 1: the base part, then the wrapped standard as a pointer
// (not null; a standard that wraps itself is the stream error).
class ModifiedDesignStandard::Streamer : public DesignStandard::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj)
      : DesignStandard::Streamer(obj), modified_(dynamic_cast<ModifiedDesignStandard *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  ModifiedDesignStandard *modified_;
};

class UnfactoredDesignStandard : public ModifiedDesignStandard {
 public:
  explicit UnfactoredDesignStandard(const DesignStandard &standard) : ModifiedDesignStandard(standard) {}
  explicit UnfactoredDesignStandard(StreamableInit i) : ModifiedDesignStandard(i) {}

  DesignStandard *Clone() const override { return new UnfactoredDesignStandard(*this); }
  Ratio_t FactorOnExternalAction(Action::Duration, Action::Effect) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnGroundAction(Action::Duration, Action::Effect) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnUnitWeight() const override { return Ratio_t(1.0); }
  Ratio_t FactorOnCoeffOfShearingResistance(const Angle &) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnDrainedCohesion(const Angle &) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnUndrainedStrength() const override { return Ratio_t(1.0); }
  Ratio_t FactorOnDrainedResistance(const Angle &) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnUndrainedResistance() const override { return Ratio_t(1.0); }
  Length_t SoftenedFormation() const override { return Length_t(0.0); }
  Overdig *CreateOverdig() const override { return new NoOverdig; }

  std::string StreamableName() const override { return "UnfactoredDesignStandard"; }
  static TStreamer *Build(TStreamableBase *obj);
};

class SaferDesignStandard : public ModifiedDesignStandard {
 public:
  class Streamer;
  // InvalidInput "SaferDesignStandard ctor" with the value when the
  // reserve is below 1.
  SaferDesignStandard(const DesignStandard &standard, const Ratio_t &reserve);
  explicit SaferDesignStandard(StreamableInit i) : ModifiedDesignStandard(i) {}
  void Init(const SaferDesignStandard &other) { reserve_ = other.reserve_; }

  DesignStandard *Clone() const override { return new SaferDesignStandard(*this); }
  Ratio_t FactorOnExternalAction(Action::Duration d, Action::Effect e) const override;
  Ratio_t FactorOnGroundAction(Action::Duration d, Action::Effect e) const override;
  Ratio_t FactorOnUnitWeight() const override;
  Ratio_t FactorOnCoeffOfShearingResistance(const Angle &phi) const override;
  Ratio_t FactorOnDrainedCohesion(const Angle &phi) const override;
  Ratio_t FactorOnUndrainedStrength() const override;
  Ratio_t FactorOnDrainedResistance(const Angle &phi) const override;
  Ratio_t FactorOnUndrainedResistance() const override;
  Length_t SoftenedFormation() const override { return Wrapped().SoftenedFormation(); }
  Overdig *CreateOverdig() const override { return Wrapped().CreateOverdig(); }
  // The base groups, then "Safety reserve = <reserve>".
  void OutputSafetyFactors(CompoundMsg &msg, const OutputParams &params) const override;
  // Requires a SaferDesignStandard (std::bad_cast otherwise), then
  // assigns pointer and reserve.
  void CopyValuesFrom(const DesignStandard &other) override;

  Ratio_t SafetyReserve() const { return reserve_; }
  // InvalidInput "SaferDesignStandard::SafetyReserve" below 1; the reserve
  // is then kept.
  void SafetyReserve(const Ratio_t &reserve);
  bool IsValidSafetyReserve(const Ratio_t &r) const { return r.Value() >= 1; }
  // 1 + (f - 1) x reserve, never below 0: a factor of 0 (a favourable
  // variable action) stays 0 rather than turning into a load the other
  // way.
  Ratio_t Modify(const Ratio_t &f) const;

  std::string StreamableName() const override { return "SaferDesignStandard"; }
  static TStreamer *Build(TStreamableBase *obj);

 private:
  Ratio_t reserve_ = Ratio_t(1.0);
};

// Class version 2: the ModifiedDesignStandard part (its version word, 1,
// then the part), then the reserve as a quantity record (a bare double in
// version 1). A reserve that is not a finite number is the stream error.
class SaferDesignStandard::Streamer : public ModifiedDesignStandard::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj)
      : ModifiedDesignStandard::Streamer(obj), safer_(dynamic_cast<SaferDesignStandard *>(obj)) {}
  uint32 ClassVersion() const override { return 2; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  SaferDesignStandard *safer_;
};
