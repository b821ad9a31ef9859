// The design standard of a document: every partial factor the earth-
// pressure analysis applies (on actions, soil strength, resistance and
// structural forces), the minimum surcharge, softened formation, toe-in and
// equilibrium rule, and the five strategy objects that carry the rest of a
// standard's rules. The analysis never applies a factor itself: the
// Design* operations turn characteristic values into design values.
//
// Factors are dimensionless; actions and structural forces are multiplied
// by them, soil strengths divided, the angle of shearing resistance through
// its tangent: phi'd = atan(tan phi' / F), never phi' / F. Interfaces get
// design strengths. Every Create... and Clone answers a new object that the
// caller owns.
#pragma once

#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "action.h"
#include "angle.h"
#include "engobj.h"
#include "objstrm.h"
#include "stdtypes.h"
#include "strategies.h"

class CompoundMsg;
class LimitingCoeffs;
class Material;
class SoilStructureInterface;
class FailureState;
class TBitmap;
class TRegKey;
class TWindow;

class DesignStandard : public virtual TStreamableBase {
 public:
  class Streamer;
  class UI;  // the property sheet, defined by the user-interface layer
  // The property sheet of a standard: a modal run answering the button
  // that ended it (EngineeringObject::SheetOK when confirmed).
  using Sheet = EngineeringObject::Sheet;
  // How the user interface makes the sheet of a standard (each standard's
  // own dialog is chosen there by its class); installed once by the user
  // interface. With none installed a standard has no sheet.
  using SheetMaker = Sheet *(*)(DesignStandard &standard, TWindow *parent,
                                std::list<const DesignStandard *> &standards);
  static void SetSheetMaker(SheetMaker maker);
  // The maker installed (the library's own sheets once it is loaded).
  static SheetMaker GetSheetMaker();
  // How the user interface tells the user a text (the upgrade notice of an
  // old document, string 748); with none installed the notice is dropped.
  using NoticeHook = void (*)(const std::string &text);
  static void SetNoticeHook(NoticeHook hook);

  enum EquilibriumType : std::int32_t {
    MaximisedSafetyFactors = 0,  // for a specified embedment
    AtFailure = 1,               // minimum embedment, all factors 1.0
    MinimumSafeEmbedment = 2,    // with the designated factors
  };

  // The two angles at which angle-dependent factors are reported and at
  // which a custom standard samples its prototype: 20 and 30 degrees.
  static const Angle fos_threshold1;
  static const Angle fos_threshold2;

  ~DesignStandard() override;

  // ---- the virtual operations, in the order of their slots
  virtual DesignStandard *Clone() const = 0;
  // The registry key name of the standard.
  virtual std::string Name() const = 0;
  // The display name.
  virtual std::string Type() const = 0;
  // A new picture of the standard; the caller owns it.
  virtual TBitmap *CreateBitmap() const = 0;
  // The standard's place in the selection list's picture strip.
  virtual int PictureNumber() const = 0;
  virtual Ratio_t FactorOnExternalAction(Action::Duration d, Action::Effect e) const = 0;
  // On earth and water actions.
  virtual Ratio_t FactorOnGroundAction(Action::Duration d, Action::Effect e) const = 0;
  virtual Pressure_t MinSurcharge() const = 0;
  virtual Ratio_t FactorOnUnitWeight() const;
  // On tan phi'.
  virtual Ratio_t FactorOnCoeffOfShearingResistance(const Angle &phi) const = 0;
  virtual Ratio_t FactorOnDrainedCohesion(const Angle &phi) const = 0;
  virtual Ratio_t FactorOnUndrainedStrength() const = 0;
  // On effective and on total earth pressures.
  virtual Ratio_t FactorOnDrainedResistance(const Angle &phi) const = 0;
  virtual Ratio_t FactorOnUndrainedResistance() const = 0;
  virtual Ratio_t FactorOnBendingMoment() const = 0;
  virtual Ratio_t FactorOnShearForce() const = 0;
  // shortTerm: true for short-term, false for long-term prop loads.
  virtual Ratio_t FactorOnSinglePropForce(bool shortTerm) const = 0;
  // prop: 0 or 1, which of two props.
  virtual Ratio_t FactorOnDoublePropForce(unsigned prop, bool shortTerm) const = 0;
  // Each of several props.
  virtual Ratio_t FactorOnMultiPropForce(bool shortTerm) const = 0;
  virtual Length_t SoftenedFormation() const = 0;
  // The design value of a horizontal effective earth pressure and of a
  // pore water pressure; unchanged in the base.
  virtual Pressure_t FactoredEarthPr(const Pressure_t &p) const;
  virtual Pressure_t FactoredWaterPr(const Pressure_t &p) const;
  // An equivalent fluid weight: the active pressure is at least this times
  // the depth.
  virtual UnitWeight_t MinActivePrGradient(const Length_t &depth) const = 0;
  // Percent; 20 in the base.
  virtual unsigned CantileverToeIn() const;
  virtual LimitingCoeffs *CreateEarthPrCoeffs() const = 0;
  virtual SoilStructureInterface *CreateInterface() const = 0;
  virtual CrackExtent *CreateCrackExtent() const = 0;
  // A new NoOverdig in the base.
  virtual Overdig *CreateOverdig() const;
  // A new GrossPrMethod in the base.
  virtual FosMethod *CreateFosMethod() const;
  virtual EquilibriumType GetEquilibriumType() const = 0;
  // The report's groups of partial factors (five groups) and of factors on
  // resistance.
  virtual void OutputSafetyFactors(CompoundMsg &msg, const OutputParams &params) const;
  virtual void OutputResistanceFactors(CompoundMsg &msg, const OutputParams &params) const;
  // Takes every value of another standard of the same class; another class
  // throws std::bad_cast.
  virtual void CopyValuesFrom(const DesignStandard &other) = 0;
  // A new property sheet for this standard (the installed maker's), or
  // null; the caller owns it.
  virtual Sheet *CreateUI(TWindow *parent, std::list<const DesignStandard *> &standards);
  // Registry defaults through a key the caller opened; empty in the base.
  virtual void LoadDefaults(const TRegKey &key);
  virtual void SaveDefaults(const TRegKey &key) const;
  virtual void SaveFactoryDefaults(const TRegKey &key) const;

  // ---- design values
  double DesignExternalAction(double x, Action::Duration d, Action::Effect e) const;
  double DesignGroundAction(double x, Action::Duration d, Action::Effect e) const;
  Ratio_t DesignCoeffOfShearingResistance(const Angle &phi) const;
  Angle DesignAngleOfShearingResistance(const Angle &phi) const;
  Pressure_t DesignDrainedCohesion(const Pressure_t &c, const Angle &phi) const;
  Pressure_t DesignUndrainedStrength(const Pressure_t &cu) const;
  // Wall friction and adhesion of the standard's interface, on the design
  // strengths.
  Angle DesignAngleOfFriction(const Angle &phi, const Material &m, const FailureState &s) const;
  Ratio_t DesignCoeffOfFriction(const Angle &phi, const Material &m, const FailureState &s) const;
  Pressure_t DesignDrainedAdhesion(const Pressure_t &c, const Angle &phi, const Material &m,
                                   const FailureState &s) const;
  Pressure_t DesignUndrainedAdhesion(const Pressure_t &cu, const Material &m, const FailureState &s) const;
  Moment_t DesignBendingMoment(const Moment_t &M) const;
  Force_t DesignShearForce(const Force_t &V) const;
  Force_t DesignSinglePropForce(const Force_t &F, bool shortTerm) const;
  Force_t DesignDoublePropForce(const Force_t &F, unsigned prop, bool shortTerm) const;
  Force_t DesignMultiPropForce(const Force_t &F, bool shortTerm) const;
  Length_t UnplannedExcavation(const Length_t &h) const;
  // The factor-of-safety method applied with the factor on effective
  // (drained) or total resistance; u is the method's limiting pressure.
  // First the active side, then the resisting side.
  PressurePair NettDesignEarthPr(bool drained, const Pressure_t &pa, const Pressure_t &pp, const Angle &phi,
                                 const Pressure_t &u) const;
  PressurePair NettDesignWaterPr(const Pressure_t &ua, const Pressure_t &up) const;
  // The same two for the many points of one layer: the method and the
  // factor on resistance are made once, the values are those of the two
  // operations above.
  class NettPressures {
   public:
    // For water pressures only.
    explicit NettPressures(const DesignStandard &standard);
    // With the factor on drained (phi) or undrained resistance.
    NettPressures(const DesignStandard &standard, bool drained, const Angle &phi);
    PressurePair Earth(const Pressure_t &pa, const Pressure_t &pp, const Pressure_t &u) const {
      return method_->NettDesignEarthPr(pa, pp, u, F_);
    }
    PressurePair Water(const Pressure_t &ua, const Pressure_t &up) const {
      return method_->NettDesignWaterPr(ua, up, Ratio_t(1.0));
    }

   private:
    std::unique_ptr<FosMethod> method_;
    Ratio_t F_{1.0};
  };
  Length_t MaxTensionCrackDepth(const Length_t &h) const;
  Pressure_t MinActivePr(const Length_t &z) const;

  // ---- editing, registry defaults, report
  // Edits a clone in its sheet; when the sheet ends with OK the standard
  // takes the clone's values. Answers the sheet's result (SheetCancel when
  // the standard makes no sheet). The clone and the sheet are gone after
  // the call, also when the sheet throws.
  int Edit(TWindow *parent, std::list<const DesignStandard *> &standards);
  // HKEY_LOCAL_MACHINE\<base>\<Name()>, made when missing.
  void LoadDefaults(const std::string &base);
  void SaveDefaults(const std::string &base, bool factory) const;
  // The report text: the tree of OutputGeneralSettings, the equilibrium
  // line and the "Partial factors" group, written as the core library
  // prints messages.
  void Print(std::ostream &os, const OutputParams &params) const;
  void OutputGeneralSettings(CompoundMsg &msg, const OutputParams &params) const;
  void OutputEquilibriumMethod(CompoundMsg &msg, const OutputParams &params) const;
  void OutputLoadFactors(CompoundMsg &msg, const OutputParams &params) const;
  void OutputMaterialFactors(CompoundMsg &msg, const OutputParams &params) const;
  void OutputGeometricFactors(CompoundMsg &msg, const OutputParams &params) const;
  void OutputStructuralFactors(CompoundMsg &msg, const OutputParams &params) const;

  // Pointer and reference records; a record of another class is the
  // stream error. A new standard belongs to the caller.
  static ipstream &readPtr(ipstream &is, DesignStandard *&s);
  static opstream &writePtr(opstream &os, const DesignStandard *s);
  static ipstream &readRef(ipstream &is, DesignStandard &s);
  static opstream &writeRef(opstream &os, const DesignStandard &s);

  // Shows the upgrade notice through the installed hook.
  static void ShowUpgradeNotice();

 protected:
  DesignStandard() = default;
  DesignStandard(const DesignStandard &) = default;
  explicit DesignStandard(StreamableInit) {}
  DesignStandard &operator=(const DesignStandard &) = default;
};

// The base part: class version 6, no fields. Older versions carry values
// that are read and dropped (and show the upgrade notice).
class DesignStandard::Streamer : public TNewStreamer {
 public:
  explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<DesignStandard *>(obj)) {}
  uint32 ClassVersion() const override { return 6; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 protected:
  DesignStandard *object_;
};

// ---------------------------------------------------------------- branches

// Partial factors on actions and soil strength; equilibrium at the minimum
// safe embedment; resistance and structural factors 1.0.
class LimitStateDesignStandard : public DesignStandard {
 public:
  class Streamer;
  Ratio_t FactorOnDrainedResistance(const Angle &phi) const override;
  Ratio_t FactorOnUndrainedResistance() const override;
  Ratio_t FactorOnBendingMoment() const override;
  Ratio_t FactorOnShearForce() const override;
  Ratio_t FactorOnSinglePropForce(bool shortTerm) const override;
  Ratio_t FactorOnDoublePropForce(unsigned prop, bool shortTerm) const override;
  Ratio_t FactorOnMultiPropForce(bool shortTerm) const override;
  EquilibriumType GetEquilibriumType() const override { return MinimumSafeEmbedment; }

 protected:
  LimitStateDesignStandard() = default;
  LimitStateDesignStandard(const LimitStateDesignStandard &) = default;
  explicit LimitStateDesignStandard(StreamableInit i) : DesignStandard(i) {}
  LimitStateDesignStandard &operator=(const LimitStateDesignStandard &) = default;
};

// Class version 2: the base part. Version 1 frames the base part behind a
// byte (2: version word and part follow; otherwise no part).
class LimitStateDesignStandard::Streamer : public DesignStandard::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : DesignStandard::Streamer(obj) {}
  uint32 ClassVersion() const override { return 2; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;
};

// A factor of safety on resistance; equilibrium at failure; structural
// forces factored afterwards (1.5 on moments and shears, 2.0 on props) when
// the equilibrium type is 1, else 1.0.
class WorkingStressDesignStandard : public DesignStandard {
 public:
  class Streamer;
  Ratio_t FactorOnExternalAction(Action::Duration d, Action::Effect e) const override;
  Ratio_t FactorOnGroundAction(Action::Duration d, Action::Effect e) const override;
  Ratio_t FactorOnCoeffOfShearingResistance(const Angle &phi) const override;
  Ratio_t FactorOnDrainedCohesion(const Angle &phi) const override;
  Ratio_t FactorOnUndrainedStrength() const override;
  Ratio_t FactorOnBendingMoment() const override;
  Ratio_t FactorOnShearForce() const override;
  Ratio_t FactorOnSinglePropForce(bool shortTerm) const override;
  Ratio_t FactorOnDoublePropForce(unsigned prop, bool shortTerm) const override;
  Ratio_t FactorOnMultiPropForce(bool shortTerm) const override;
  EquilibriumType GetEquilibriumType() const override { return AtFailure; }

 protected:
  WorkingStressDesignStandard() = default;
  WorkingStressDesignStandard(const WorkingStressDesignStandard &) = default;
  explicit WorkingStressDesignStandard(StreamableInit i) : DesignStandard(i) {}
  WorkingStressDesignStandard &operator=(const WorkingStressDesignStandard &) = default;
};

// Class version 4: the base part. Versions 1 to 3 frame it as the
// limit-state branch's version 1; version 2 then holds a FosMethod pointer
// that is dropped.
class WorkingStressDesignStandard::Streamer : public DesignStandard::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : DesignStandard::Streamer(obj) {}
  uint32 ClassVersion() const override { return 4; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;
};
