// The follow-on commands 8 to 11 of a construction stage: Peck's prop-load
// envelope, base stability, displacements and durability. Each keeps its
// result (null until made, deleted when a run fails), tells the user with a
// warning when the stage is not of a kind the calculation is offered for,
// and refuses to run without the earlier results it reads.
#pragma once

#include <memory>

#include "basestability.h"
#include "calccommand.h"
#include "designoptions.h"
#include "displacements.h"
#include "durability.h"
#include "proploadenvelope.h"

// Command 8, "Calculating Peck's envelope": a short-term stage with two
// supports or more (else warning 1308) and earth pressures as built (else
// the Exception 1322); the envelope of CreatePecksEnvelope, calculated.
class PropLoadEnvelopeCommand : public Stage::CalcPropLoadEnvelope {
 public:
  PropLoadEnvelopeCommand(Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                          const OutputParams &params)
      : CalcPropLoadEnvelope(stage, standard, options, params) {}
  void Execute() override;
  void OnFailure() override { envelope_.reset(); }
  const ::PropLoadEnvelope *GetPropLoadEnvelope() const override { return envelope_.get(); }

 private:
  std::unique_ptr<::PropLoadEnvelope> envelope_;
};

// Command 9, "Calculating base stability": a short-term stage (else warning
// 1025) with earth pressures as built (else the Exception 918); the check
// on the command's prototype stage, every figure worked out.
class BaseStabilityCommand : public Stage::CalcBaseStability {
 public:
  BaseStabilityCommand(Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                       const OutputParams &params)
      : CalcBaseStability(stage, standard, options, params) {}
  // The result goes before the prototype it was made on.
  ~BaseStabilityCommand() override { result_.reset(); }
  void Execute() override;
  void OnFailure() override { result_.reset(); }
  const ::BaseStability *GetBaseStability() const override { return result_.get(); }
  double BasalHeaveSafetyFactor() const override;

 private:
  std::unique_ptr<::BaseStability> result_;
};

// Command 10, "Calculating displacements": a short-term stage (else warning
// 991) with earth pressures as built, and for the soft-clay profile base
// stability too (else the Exception 919); made on the command's own stage.
class DisplacementsCommand : public Stage::CalcDisplacements {
 public:
  DisplacementsCommand(Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                       const OutputParams &params)
      : CalcDisplacements(stage, standard, options, params) {}
  void Execute() override;
  void OnFailure() override { result_.reset(); }
  const ::Displacements *GetDisplacements() const override { return result_.get(); }

 private:
  // Without the document's options: the automatic choice. Declared before
  // the result, which may point at it.
  DesignOptions automatic_;
  std::unique_ptr<::Displacements> result_;
};

// Command 11, "Calculating durability", for any stage, on its own stage.
class DurabilityCommand : public Stage::CalcDurability {
 public:
  DurabilityCommand(Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                    const OutputParams &params)
      : CalcDurability(stage, standard, options, params) {}
  void Execute() override;
  void OnFailure() override { result_.reset(); }
  const ::Durability *GetDurability() const override { return result_.get(); }

 private:
  std::unique_ptr<::Durability> result_;
};

// A new follow-on command of the number (8 to 11, CommandNumbers) for the
// stage, with the document's standard, options and output settings, for
// Stage::AddCommand under that number; null for any other number.
Stage::CalcCommand *CreateFollowOnCommand(int number, Stage &stage, const DesignStandard *standard,
                                          const DesignOptions *options, const OutputParams &params);
