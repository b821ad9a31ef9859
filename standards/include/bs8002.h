// The standards of BS 8002:1994 (Code of practice for earth retaining
// structures): a mobilisation factor of 1.2 on tan phi' and c' and 1.5 on
// cu, no factor on actions, wall friction tan delta = 0.75 tan phi'd and
// adhesion 0.75 cu,d, equilibrium at the minimum safe embedment. The
// unamended code asks for a 10 kPa minimum surcharge and an unplanned
// excavation of 10 % of the clear height, at least 0.5 m; Amendment 2 comes
// in two forms, each without one of the two. OldBS8002 reads the records of
// an earlier implementation ("BS8002") and may not be used otherwise.
#pragma once

#include <memory>

#include "standardkinds.h"

class BS8002 : public LimitStateDesignStandard {
 public:
  class Streamer;
  BASTRA_STANDARD_INTERFACE(BS8002)

  std::string Name() const override { return "BS8002"; }
  TBitmap *CreateBitmap() const override;
  int PictureNumber() const override { return 6; }
  Ratio_t FactorOnExternalAction(Action::Duration d, Action::Effect e) const override;
  Ratio_t FactorOnGroundAction(Action::Duration d, Action::Effect e) const override;
  Ratio_t FactorOnCoeffOfShearingResistance(const Angle &phi) const override;
  Ratio_t FactorOnDrainedCohesion(const Angle &phi) const override;
  Ratio_t FactorOnUndrainedStrength() const override;
  Length_t SoftenedFormation() const override { return Length_t(0.0); }
  UnitWeight_t MinActivePrGradient(const Length_t &) const override { return UnitWeight_t(0.0); }
  LimitingCoeffs *CreateEarthPrCoeffs() const override;
  SoilStructureInterface *CreateInterface() const override { return new Interface; }
  CrackExtent *CreateCrackExtent() const override { return new FullHeightCrack; }

 protected:
  BS8002() = default;
  BS8002(const BS8002 &) = default;
  explicit BS8002(StreamableInit i) : LimitStateDesignStandard(i) {}
  BS8002 &operator=(const BS8002 &) = default;
};

// Class version 1: the limit-state part.
class BS8002::Streamer : public LimitStateDesignStandard::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : LimitStateDesignStandard::Streamer(obj) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;
};

class BS8002Amd0 : public BS8002 {
  BASTRA_STANDARD_CLASS(BS8002Amd0)
  BS8002Amd0() = default;
  explicit BS8002Amd0(StreamableInit i) : BS8002(i) {}
  std::string Type() const override;
  Pressure_t MinSurcharge() const override { return Pressure_t(10e3); }
  Overdig *CreateOverdig() const override { return new Overdig10PcntMinHalfMetre; }
  void CopyValuesFrom(const DesignStandard &other) override;
};

class BS8002Amd2 : public BS8002 {
 public:
  class Streamer;

 protected:
  BS8002Amd2() = default;
  BS8002Amd2(const BS8002Amd2 &) = default;
  explicit BS8002Amd2(StreamableInit i) : BS8002(i) {}
  BS8002Amd2 &operator=(const BS8002Amd2 &) = default;
};

// Class version 1: the BS 8002 part.
class BS8002Amd2::Streamer : public BS8002::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : BS8002::Streamer(obj) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;
};

// Amendment 2 without the minimum surcharge; the unplanned excavation is
// none or 10 % of the clear height up to 0.5 m.
class BS8002Amd2NoMinimumSurcharge : public BS8002Amd2 {
  BASTRA_STANDARD_CLASS(BS8002Amd2NoMinimumSurcharge)
  class Streamer;
  BS8002Amd2NoMinimumSurcharge();
  BS8002Amd2NoMinimumSurcharge(const BS8002Amd2NoMinimumSurcharge &other);
  explicit BS8002Amd2NoMinimumSurcharge(StreamableInit i) : BS8002Amd2(i) {}
  BS8002Amd2NoMinimumSurcharge &operator=(const BS8002Amd2NoMinimumSurcharge &other);

  std::string Type() const override;
  Pressure_t MinSurcharge() const override { return Pressure_t(0.0); }
  // A clone of the held rule.
  Overdig *CreateOverdig() const override;
  void CopyValuesFrom(const DesignStandard &other) override;

  // Takes o when it is a NoOverdig or an Overdig10PcntMaxHalfMetre;
  // otherwise (a null pointer too) throws Exception 745 and keeps the held
  // rule; o is then still the caller's.
  void SetOverdig(Overdig *o);
  static bool IsValidOverdig(const Overdig *o);

 private:
  std::unique_ptr<Overdig> overdig_;
};

// Class version 1: the Amendment 2 part, then the overdig as a pointer.
class BS8002Amd2NoMinimumSurcharge::Streamer : public BS8002Amd2::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj)
      : BS8002Amd2::Streamer(obj), standard_(dynamic_cast<BS8002Amd2NoMinimumSurcharge *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  BS8002Amd2NoMinimumSurcharge *standard_;
};

// Amendment 2 without the unplanned excavation; a minimum surcharge of
// 0 to 10 kPa (default 10 kPa).
class BS8002Amd2NoUnplannedExcavation : public BS8002Amd2 {
  BASTRA_STANDARD_CLASS(BS8002Amd2NoUnplannedExcavation)
  class Streamer;
  static const Pressure_t def_min_surcharge, min_min_surcharge, max_min_surcharge;

  BS8002Amd2NoUnplannedExcavation() : min_surcharge_(def_min_surcharge) {}
  explicit BS8002Amd2NoUnplannedExcavation(StreamableInit i) : BS8002Amd2(i) {}

  std::string Type() const override;
  Pressure_t MinSurcharge() const override { return min_surcharge_; }
  void CopyValuesFrom(const DesignStandard &other) override;

  // InvalidInput "BS8002Amd2NoUnplannedExcavation::MinSurcharge" with the
  // value in pascals outside the range; the value is then kept.
  void MinSurcharge(const Pressure_t &q);
  static bool IsValidMinSurcharge(const Pressure_t &q);

 private:
  Pressure_t min_surcharge_;
};

// Class version 1: the Amendment 2 part, then the minimum surcharge as a
// quantity record.
class BS8002Amd2NoUnplannedExcavation::Streamer : public BS8002Amd2::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj)
      : BS8002Amd2::Streamer(obj), standard_(dynamic_cast<BS8002Amd2NoUnplannedExcavation *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  BS8002Amd2NoUnplannedExcavation *standard_;
};

// The standard of an earlier implementation, read from the record "BS8002"
// only so that its reader can replace it by a BS8002Amd0. Its factors are
// those of BS 8002; everything that would make, show or copy it throws
// Exception 749.
class OldBS8002 : public LimitStateDesignStandard {
 public:
  class Streamer;
  OldBS8002() = default;
  explicit OldBS8002(StreamableInit i) : LimitStateDesignStandard(i) {}

  DesignStandard *Clone() const override;
  std::string Name() const override { return "OldBS8002"; }
  std::string Type() const override;
  TBitmap *CreateBitmap() const override;
  int PictureNumber() const override { return 6; }
  Ratio_t FactorOnExternalAction(Action::Duration, Action::Effect) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnGroundAction(Action::Duration, Action::Effect) const override { return Ratio_t(1.0); }
  Pressure_t MinSurcharge() const override { return Pressure_t(10e3); }
  Ratio_t FactorOnCoeffOfShearingResistance(const Angle &) const override { return Ratio_t(1.2); }
  Ratio_t FactorOnDrainedCohesion(const Angle &) const override { return Ratio_t(1.2); }
  Ratio_t FactorOnUndrainedStrength() const override { return Ratio_t(1.5); }
  Length_t SoftenedFormation() const override { return Length_t(0.0); }
  UnitWeight_t MinActivePrGradient(const Length_t &) const override { return UnitWeight_t(0.0); }
  LimitingCoeffs *CreateEarthPrCoeffs() const override;
  SoilStructureInterface *CreateInterface() const override;
  CrackExtent *CreateCrackExtent() const override;
  Overdig *CreateOverdig() const override;
  void CopyValuesFrom(const DesignStandard &other) override;

  std::string StreamableName() const override { return "BS8002"; }
  static TStreamer *Build(TStreamableBase *obj);
};

// The record "BS8002": the limit-state record (its class version is the
// limit-state branch's).
class OldBS8002::Streamer : public LimitStateDesignStandard::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : LimitStateDesignStandard::Streamer(obj) {}
};
