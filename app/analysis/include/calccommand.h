// The calculation commands of a construction stage: the common base with
// the prototype stage that every calculation works on, and the bases of
// the follow-on commands whose results the follow-on library defines.
// Commands are queued on the stage under fixed numbers 1 to 11; no command
// has the number 6.
#pragma once

#include <list>
#include <string>

#include "engobj.h"
#include "stage.h"

class Calculation;
class CompoundMsg;
class DesignOptions;
class DesignStandard;
class EngineeringObject;
class Message;

namespace CommandNumbers {
enum : int {
  Validate = 1,
  EarthPrAsBuilt = 2,
  EarthPrAtMinSafeEmbedment = 3,
  EarthPrWithMaxSafetyFactors = 4,
  EarthPrAtFailure = 5,
  // 6 is not used by any command.
  StructuralForces = 7,
  PropLoadEnvelope = 8,
  BaseStability = 9,
  Displacements = 10,
  Durability = 11,
};
}

// The base of commands 2 to 11. It owns its prototype stage and every
// object made for it; the document owns the stage, its objects, the design
// standard (null allowed) and the design options, which outlive it.
class Stage::CalcCommand : public Stage::Command {
 public:
  // The name is the program string nameId.
  CalcCommand(Stage &stage, unsigned nameId, const DesignStandard *standard, const DesignOptions *options,
              const OutputParams &params);
  // Deletes the prototype first, then the made objects, so that the
  // prototype never holds a deleted object.
  ~CalcCommand() override;

  // The document's standard given at construction (never a replacement).
  const DesignStandard *GetDesignStandard() const { return standard_; }
  const DesignOptions *GetDesignOptions() const { return options_; }
  const OutputParams &GetOutputParams() const { return params_; }
  Stage *GetPrototype() const { return prototype_; }
  const std::list<EngineeringObject *> &GetMadeObjects() const { return made_; }

  void DeletePrototype();
  // Puts the object on the prototype's retained side (an object of a kind
  // allowed once replaces the present one) and owns it from then on.
  // Internal error without a prototype.
  void AddToPrototype(EngineeringObject *object);

  // Makes the prototype: a copy of the stage with its own wall clone, the
  // standard's unplanned excavation, the water table that this uncovers
  // moved down to the deepened formation, and the retained side's uniform
  // surcharges topped up to the standard's minimum. Without a design
  // standard neither the unplanned excavation nor the minimum surcharge is
  // added. Error 979 when the stage has no excavation, 993 for two water
  // tables in the unplanned excavation. Reports in a compound message
  // filed under the parent, or under the command when it is null.
  void CreatePrototype(CompoundMsg *parent);
  // Validates the prototype: error 350 when invalid, 926 for a cantilever
  // standard on a propped prototype; the findings are filed as for
  // CreatePrototype. Internal error without a prototype.
  void ValidatePrototype(CompoundMsg *parent);
  // Moves the prototype's messages (clones, in order) into the target and
  // clears them on the prototype.
  void AdoptPrototypeMessages(CompoundMsg &target);

 protected:
  // Files the message under the parent, or through the command.
  void File(CompoundMsg *parent, Message *message);
  // Runs the work, which calculates the calculation, and then moves every
  // message that the calculation made, in order, under the parent (under
  // the command when it is null), also when the work throws: what a
  // failed run said stays beside its failure. This is the one way what a
  // calculation says about its run reaches the stage's messages; the
  // calculation keeps none.
  template <class Work>
  void RunCalculation(Calculation &calculation, CompoundMsg *parent, Work &&work) {
    try {
      work();
    } catch (...) {
      AdoptCalculationMessages(calculation, parent);
      throw;
    }
    AdoptCalculationMessages(calculation, parent);
  }

 private:
  // Moves the calculation's messages as RunCalculation says.
  void AdoptCalculationMessages(Calculation &calculation, CompoundMsg *parent);
  // Files each message in order; those not yet filed when one fails are
  // deleted.
  void FileAll(CompoundMsg *parent, std::list<Message *> messages);

  OutputParams params_;
  Stage *prototype_ = nullptr;
  const DesignStandard *standard_;
  const DesignOptions *options_;
  std::list<EngineeringObject *> made_;
};

// The base of the earth-pressure commands 2 to 5 and 7: it owns the
// earth-pressure result and, for the calculations at failure and with
// raised factors, the standard used instead of the document's.
class Stage::CalcEarthPr : public Stage::CalcCommand {
 public:
  CalcEarthPr(Stage &stage, unsigned nameId, const DesignStandard *standard, const DesignOptions *options,
              const OutputParams &params);
  // Drops the result, then deletes the replacement standard.
  ~CalcEarthPr() override;

  // Null until calculated.
  const EarthPressures *GetEarthPressures() const { return result_; }
  EarthPressures *GetEarthPressures() { return result_; }
  // Deletes the held result and keeps the given one (null drops it).
  void SetEarthPressures(EarthPressures *result);
  // A failed run leaves no partial result.
  void OnFailure() override { SetEarthPressures(nullptr); }
  const DesignStandard *GetReplacementStandard() const { return replacement_; }
  // Drops the result, then replaces the replacement standard (owned).
  void SetReplacementStandard(DesignStandard *standard);
  // Drops the result, then puts the object on the prototype.
  void ReplaceInPrototype(EngineeringObject *object);
  bool HasResult() const override { return result_ != nullptr; }

  // Chooses the model from the command's own stage (multi-propped for two
  // or more supports, low-propped for one support deeper than two thirds
  // of the excavation, limit equilibrium otherwise), makes it on the
  // prototype with the replacement standard or else the document's, and
  // calculates it; the result is dropped when that fails. Files the
  // compound message "Calculating earth pressures" under the parent, or
  // under the command when it is null.
  virtual void Calculate(CompoundMsg *parent);

  // The wall length at which the prototype's wall is just in moment
  // equilibrium, searched between MinimumWallLength() plus the
  // "LengthSearchLimit" and the wall's present length. Leaves the
  // prototype with the wall of the found length and the result calculated
  // for it. A berm too near the toe is retried with a longer shortest wall
  // at most five times; the fifth failure is raised.
  void SearchWallLength();
  // The largest safety reserve by which the standard's factors can be
  // raised with the wall still in equilibrium; leaves the replacement
  // standard of the found reserve, its prototype and result.
  void SearchSafetyFactor();
  // The shortest wall considered: the prototype's formation, or a
  // linear-seepage level on its excavated side when deeper (enlarged by
  // the cantilever toe-in for a cantilever).
  Length MinimumWallLength() const;

 protected:
  // The standard of the calculation: the replacement, else the document's.
  const DesignStandard *CalculationStandard() const { return replacement_ ? replacement_ : GetDesignStandard(); }
  // The wall-length search of commands 3 and 5. On a multi-propped
  // prototype a failed search keeps what its last trial left, with the
  // error as a warning in the search's messages; otherwise the result is
  // dropped and the error goes on.
  void SearchWallLengthOrKeepLastTrial();

 private:
  // The search's message group "Bringing the wall into equilibrium" with
  // the given bitmap, added to the command.
  CompoundMsg &NewSearchGroup(unsigned bitmap);
  // Runs the search inside the search's message group.
  void SearchWallLength(CompoundMsg &group);
  DesignStandard *replacement_ = nullptr;
  EarthPressures *result_ = nullptr;
};

// The follow-on commands 8 to 11: each keeps a result of its own class,
// which the follow-on library defines together with the command's work.
class Stage::CalcPropLoadEnvelope : public Stage::CalcCommand {
 public:
  static constexpr int Id = CommandNumbers::PropLoadEnvelope;
  CalcPropLoadEnvelope(Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                       const OutputParams &params);
  // Null until calculated.
  virtual const ::PropLoadEnvelope *GetPropLoadEnvelope() const = 0;
  bool HasResult() const override { return GetPropLoadEnvelope() != nullptr; }
};

class Stage::CalcBaseStability : public Stage::CalcCommand {
 public:
  static constexpr int Id = CommandNumbers::BaseStability;
  CalcBaseStability(Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                    const OutputParams &params);
  virtual const ::BaseStability *GetBaseStability() const = 0;
  // The result's factor of safety against basal heave; 0 without a result.
  virtual double BasalHeaveSafetyFactor() const = 0;
  bool HasResult() const override { return GetBaseStability() != nullptr; }
};

class Stage::CalcDisplacements : public Stage::CalcCommand {
 public:
  static constexpr int Id = CommandNumbers::Displacements;
  CalcDisplacements(Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                    const OutputParams &params);
  virtual const ::Displacements *GetDisplacements() const = 0;
  bool HasResult() const override { return GetDisplacements() != nullptr; }
};

class Stage::CalcDurability : public Stage::CalcCommand {
 public:
  static constexpr int Id = CommandNumbers::Durability;
  CalcDurability(Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                 const OutputParams &params);
  virtual const ::Durability *GetDurability() const = 0;
  bool HasResult() const override { return GetDurability() != nullptr; }
};

// A single support strictly deeper than two thirds of the excavation
// depth (asked only of a single-propped stage).
bool IsLowPropped(const Stage &stage);

// Young's modulus of the wall times its second moment of area per metre.
Quantity<1, 2, -2, double> FlexuralRigidity(const Wall &wall);
