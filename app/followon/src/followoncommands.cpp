/*
 * Runs a stage's follow-on calculations as commands and makes the command for a given number. An
 * Execute builds a new result owned by its command and hands the work to RunCalculation; an
 * exception on the way leads to OnFailure and is thrown on to the caller. All but the durability
 * command test the stage first: a stage the calculation does not suit gets a warning and a plain
 * return, while missing earth pressures as built throw.
 */
#include "followoncommands.h"

#include "bastramodule.h"
#include "designoptions.h"
#include "exceptions.h"
#include "message.h"
#include "stage.h"

namespace {

constexpr unsigned kNoEnvelopeForStage = 1308;
constexpr unsigned kEnvelopeNeedsAsBuilt = 1322;
constexpr unsigned kBaseStabilityLongTerm = 1025;
constexpr unsigned kBaseStabilityNeedsAsBuilt = 918;
constexpr unsigned kDisplacementsLongTerm = 991;
constexpr unsigned kDisplacementsNeedInputs = 919;

WarningMsg *Warning(unsigned id) { return new WarningMsg(*BastraModule::Instance(), id); }

}  // namespace

void PropLoadEnvelopeCommand::Execute() {
  const Stage &stage = GetStage();
  if (!stage.IsShortTerm() || !stage.IsMultiPropped()) {
    AddMessage(Warning(kNoEnvelopeForStage));
    return;
  }
  if (!stage.GetEarthPressuresAsBuilt()) throw Exception(kEnvelopeNeedsAsBuilt, BastraModule::Instance());
  try {
    // The choice of envelope can itself throw, for instance on mixed ground, so it stands inside
    // the try. The command takes ownership of the raw pointer.
    envelope_.reset(CreatePecksEnvelope(*this));
    RunCalculation(*envelope_, nullptr, [this] { envelope_->Calculate(); });
  } catch (...) {
    // Whatever the error, no half-made result stays.
    OnFailure();
    throw;
  }
}

void BaseStabilityCommand::Execute() {
  const Stage &stage = GetStage();
  if (!stage.IsShortTerm()) {
    AddMessage(Warning(kBaseStabilityLongTerm));
    return;
  }
  const EarthPressures *asBuilt = stage.GetEarthPressuresAsBuilt();
  if (!asBuilt) throw Exception(kBaseStabilityNeedsAsBuilt, BastraModule::Instance());
  try {
    // The prototype has to be made and validated before the result below is built on it.
    CreatePrototype(nullptr);
    ValidatePrototype(nullptr);
    result_ = std::make_unique<::BaseStability>(GetPrototype(), GetDesignStandard(), GetDesignOptions(), asBuilt);
    // Every figure the factor rests on is worked out here, inside the
    // command.
    RunCalculation(*result_, nullptr, [this] { result_->Fbh(); });
  } catch (...) {
    // Whatever the error, no half-made result stays.
    OnFailure();
    throw;
  }
}

// 0.0 stands for no calculated result, so callers should not read it as a computed factor.
double BaseStabilityCommand::BasalHeaveSafetyFactor() const {
  // A result that is kept has every figure worked out: no query is made.
  return result_ && result_->IsCalculated() ? result_->Fbh().Value() : 0.0;
}

void DisplacementsCommand::Execute() {
  const Stage &stage = GetStage();
  if (!stage.IsShortTerm()) {
    AddMessage(Warning(kDisplacementsLongTerm));
    return;
  }
  if (!stage.GetEarthPressuresAsBuilt()) throw Exception(kDisplacementsNeedInputs, BastraModule::Instance());
  try {
    // The document's choice, or the automatic choice without options.
    const DesignOptions *options = GetDesignOptions() ? GetDesignOptions() : &automatic_;
    result_.reset(CreateDisplacements(&stage, GetDesignStandard(), options));
    // Whether base stability is needed depends on the kind of object just created, so this test
    // cannot move up to the other preconditions. Thrown here, it still passes through OnFailure.
    if (dynamic_cast<const SoftClayDisplacements *>(result_.get()) && !stage.GetBaseStability())
      throw Exception(kDisplacementsNeedInputs, BastraModule::Instance());
    RunCalculation(*result_, nullptr, [this] { result_->Calculate(); });
  } catch (...) {
    // Whatever the error, no half-made result stays.
    OnFailure();
    throw;
  }
}

void DurabilityCommand::Execute() {
  // A failure's text joins the command's messages through the run.
  try {
    result_ = std::make_unique<::Durability>(&GetStage(), GetDesignStandard(), GetDesignOptions());
    RunCalculation(*result_, nullptr, [this] { result_->Calculate(); });
  } catch (...) {
    OnFailure();
    throw;
  }
}

// The caller owns the command returned; a number that is not listed gives a null pointer, not an
// exception.
Stage::CalcCommand *CreateFollowOnCommand(int number, Stage &stage, const DesignStandard *standard,
                                          const DesignOptions *options, const OutputParams &params) {
  switch (number) {
    case CommandNumbers::PropLoadEnvelope: return new PropLoadEnvelopeCommand(stage, standard, options, params);
    case CommandNumbers::BaseStability: return new BaseStabilityCommand(stage, standard, options, params);
    case CommandNumbers::Displacements: return new DisplacementsCommand(stage, standard, options, params);
    case CommandNumbers::Durability: return new DurabilityCommand(stage, standard, options, params);
    default: return nullptr;
  }
}
