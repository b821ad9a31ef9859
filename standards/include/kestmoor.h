// The design method of Ferrowan's Kestmoor handbook for steel piling (Blue
// Edition): working stress, a factor of safety of 2.0 on the nett passive
// pressures, equilibrium at failure, moments and shears times 1.5 and prop
// forces times 2.3 afterwards, and a minimum surcharge of 10 to 20 kPa.
// The cantilever method applies no factor to the resistance. Wall friction
// is nil on the active side and (2/3) tan phi'd, at most tan 30 degrees, on
// the passive side; adhesion is c'd (or cu,d) up to 50 kPa, halved on the
// passive side.
#pragma once

#include "standardkinds.h"

class Kestmoor : public WorkingStressDesignStandard {
  BASTRA_STANDARD_CLASS(Kestmoor)
  class Streamer;
  BASTRA_STANDARD_INTERFACE(Kestmoor)
  static const Pressure_t def_min_surcharge, min_min_surcharge, max_min_surcharge;

  Kestmoor() : min_surcharge_(def_min_surcharge) {}
  explicit Kestmoor(StreamableInit i) : WorkingStressDesignStandard(i) {}
  void Init(const Kestmoor &other) { min_surcharge_ = other.min_surcharge_; }

  std::string Name() const override { return "Kestmoor"; }
  std::string Type() const override;
  TBitmap *CreateBitmap() const override;
  int PictureNumber() const override { return 1; }
  Pressure_t MinSurcharge() const override { return min_surcharge_; }
  Ratio_t FactorOnDrainedResistance(const Angle &) const override { return FactorOnResistance(); }
  Ratio_t FactorOnUndrainedResistance() const override { return FactorOnResistance(); }
  Ratio_t FactorOnSinglePropForce(bool shortTerm) const override;
  Length_t SoftenedFormation() const override { return Length_t(1.0); }
  UnitWeight_t MinActivePrGradient(const Length_t &) const override { return UnitWeight_t(5e3); }
  LimitingCoeffs *CreateEarthPrCoeffs() const override;
  SoilStructureInterface *CreateInterface() const override { return new Interface; }
  CrackExtent *CreateCrackExtent() const override { return new UnlimitedCrack; }
  Overdig *CreateOverdig() const override { return new NoOverdig; }
  FosMethod *CreateFosMethod() const override { return new NettPrMethod; }
  void CopyValuesFrom(const DesignStandard &other) override;
  // "MinSurcharge" (8 bytes, pascals) under the key; a value outside 10 to
  // 20 kPa counts as missing and the default applies.
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  using DesignStandard::LoadDefaults;
  using DesignStandard::SaveDefaults;
  // The handbook's factor of safety on passive resistance.
  virtual Ratio_t FactorOnResistance() const { return Ratio_t(2.0); }

  // InvalidInput "Kestmoor::MinSurcharge" with the value in pascals outside
  // 10 to 20 kPa; the stored value is then kept.
  void MinSurcharge(const Pressure_t &q);
  static bool IsValidMinSurcharge(const Pressure_t &q);

 private:
  Pressure_t min_surcharge_;
};

// Class version 3 (also written by KestmoorCantilever): the working-stress
// part framed as a virtual base (the byte 1 when it was written already,
// else 2, its version and the part), then the minimum surcharge as a
// quantity record. Version 1 frames the part by its version word alone;
// versions 1 and 2 hold the surcharge as a bare double in kPa.
class Kestmoor::Streamer : public WorkingStressDesignStandard::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj)
      : WorkingStressDesignStandard::Streamer(obj), standard_(dynamic_cast<Kestmoor *>(obj)) {}
  uint32 ClassVersion() const override { return 3; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  Kestmoor *standard_;
};

class KestmoorCantilever : public Kestmoor {
 public:
  KestmoorCantilever() = default;
  explicit KestmoorCantilever(StreamableInit i) : Kestmoor(i) {}
  DesignStandard *Clone() const override { return new KestmoorCantilever(*this); }
  std::string Type() const override;
  Ratio_t FactorOnResistance() const override { return Ratio_t(1.0); }
  std::string StreamableName() const override { return "KestmoorCantilever"; }
  static TStreamer *Build(TStreamableBase *obj);
};
