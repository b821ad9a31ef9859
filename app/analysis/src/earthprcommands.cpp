// The earth-pressure commands 2 to 5, the structural forces (command 7),
// the choice of the earth-pressure model and the table of command makers.
#include "earthprcommands.h"

#include <array>

#include "advancedsettings.h"
#include "bastramodule.h"
#include "designstandard.h"
#include "earthpressures.h"
#include "exceptions.h"
#include "limeq.h"
#include "lowproppedmodel.h"
#include "message.h"
#include "modifiedstandard.h"
#include "multipropped.h"
#include "qvndll.h"

namespace {

// Ids for the module's string table. Some texts are built by joining several: a missing source for
// the structural forces gives CannotCalculateStructuralForces followed by the name of the result
// that was wanted.
enum : unsigned {
  CalculatingEarthPressures = 351,
  AsBuiltName = 353,
  WithMaxSafetyFactorsName = 354,
  AtMinSafeEmbedmentName = 355,
  AtFailureName = 356,
  MultiProppedMaxSafetyFactors = 860,
  ResultAtMinSafeEmbedment = 921,
  ResultWithMaxSafetyFactors = 922,
  ResultAtFailure = 923,
  ModifyingTheStandard = 929,
  Using = 930,
  WallTooShort = 994,
  StructuralForcesName = 1258,
  CannotCalculateStructuralForces = 1259,
};

// For states that callers should have ruled out. The text holds the line number of the throw, so
// it changes whenever code above that throw is added or removed.
Exception Internal(int line) { return Exception("Commands: " + std::to_string(line)); }

}  // namespace

// ------------------------------------------------------------ the model

void Stage::CalcEarthPr::Calculate(CompoundMsg *parent) {
  // The step's group is filed under the parent before the prototype is checked, so the log shows
  // the step even when the calculation stops at once.
  auto *report = new CompoundMsg(*BastraModule::Instance(), CalculatingEarthPressures);
  report->SetBitmap(Message::CalculationIcon, QVNDLL::Instance());
  File(parent, report);
  // Execute() of commands 2 to 5 must have called CreatePrototype() by now; the model is built on
  // this prototype, not on the user's stage.
  Stage *prototype = GetPrototype();
  if (!prototype) throw Internal(__LINE__);
  const DesignStandard *standard = CalculationStandard();
  try {
    // OnFailure() runs before the new model is chosen as well as after an error, so a trial begins
    // from the same state that a failed one leaves behind.
    OnFailure();
    const Stage &stage = GetStage();
    // The order of the tests matters: multi-propped walls are taken out first, then single-propped
    // walls whose prop sits low. What is left, such as an unpropped wall or a single prop placed
    // higher, goes to limit equilibrium.
    EarthPressures *model = nullptr;
    // The user's stage, not the prototype: its formation is not deepened
    // by the unplanned excavation, so a prop at two thirds of the
    // excavation is judged as the user placed it.
    if (stage.IsMultiPropped())
      model = new MultiPrEarthPressures(2, prototype, standard, GetDesignOptions());
    else if (stage.IsSinglePropped() && IsLowPropped(stage))
      model = new LowProppedEarthPressures(2, prototype, standard, GetDesignOptions());
    else
      model = new LimEqEarthPressures(2, prototype, standard, GetDesignOptions());
    // The model is handed over before it runs. Nothing in this function deletes it, so an
    // exception from the run relies on OnFailure() in the handler to deal with it.
    SetEarthPressures(model);
    // What the model says about its run stands under this step.
    RunCalculation(*model, report, [model] { model->Calculate(false); });
  } catch (...) {
    OnFailure();
    throw;
  }
}

// Shared by the minimum safe embedment and the failure command. Calculate() must have run first,
// because its result or that of a later trial is what remains when a multi-propped search fails.
// Messages of the search go to a group of their own, where the reason for a failure is also put.
void Stage::CalcEarthPr::SearchWallLengthOrKeepLastTrial() {
  CompoundMsg &group = NewSearchGroup(Message::CalculationIcon);
  try {
    SearchWallLength(group);
  } catch (const Exception &e) {
    // A multi-propped wall keeps the last trial's result, but the failed
    // search must not pass for a found one.
    const Stage *prototype = GetPrototype();
    // Just an Exception on a multi-propped prototype is tolerated. With another kind of wall, no
    // prototype, or an exception of another type, the result is given up and the error passed on.
    if (!prototype || !prototype->IsMultiPropped()) {
      OnFailure();
      throw;
    }
    // The function returns normally after this, so the command ends as completed and the warning
    // is the sole sign that the search found nothing.
    group.Add(new WarningMsg(e.why()));
  } catch (...) {
    OnFailure();
    throw;
  }
}

// ------------------------------------------------------------ commands 2 to 5

Stage::CalcEarthPrAsBuilt::CalcEarthPrAsBuilt(Stage &stage, const DesignStandard *standard,
                                              const DesignOptions *options, const OutputParams &params)
    : CalcEarthPr(stage, AsBuiltName, standard, options, params) {}

void Stage::CalcEarthPrAsBuilt::Execute() {
  // Must live until the last Calculate(): the EarthPressures constructor takes its intervals and
  // tolerance from the current CommandSettings, and reads the registry when there is none.
  const AdvancedSettings::CommandSettings settings;  // once for every trial
  CreatePrototype(nullptr);
  ValidatePrototype(nullptr);
  Calculate(nullptr);
}

Stage::CalcEarthPrAtMinSafeEmbedment::CalcEarthPrAtMinSafeEmbedment(Stage &stage, const DesignStandard *standard,
                                                                    const DesignOptions *options,
                                                                    const OutputParams &params)
    : CalcEarthPr(stage, AtMinSafeEmbedmentName, standard, options, params) {}

// Calculates the wall at its given length first, then decides: unstable is an error, stable and in
// equilibrium is already the answer, and stable but out of equilibrium starts the search for the
// length.
void Stage::CalcEarthPrAtMinSafeEmbedment::Execute() {
  const AdvancedSettings::CommandSettings settings;  // once for every trial
  CreatePrototype(nullptr);
  ValidatePrototype(nullptr);
  Calculate(nullptr);
  const EarthPressures *result = GetEarthPressures();
  if (!result) throw Internal(__LINE__);
  // An unstable wall is refused before any search, and its result is dropped so that it can't be
  // taken for a design.
  if (!result->IsStable()) {
    OnFailure();
    throw Exception(WallTooShort, BastraModule::Instance());
  }
  if (!result->IsInEquilibrium()) SearchWallLengthOrKeepLastTrial();
}

Stage::CalcEarthPrWithMaxSafetyFactors::CalcEarthPrWithMaxSafetyFactors(Stage &stage,
                                                                        const DesignStandard *standard,
                                                                        const DesignOptions *options,
                                                                        const OutputParams &params)
    : CalcEarthPr(stage, WithMaxSafetyFactorsName, standard, options, params) {}

void Stage::CalcEarthPrWithMaxSafetyFactors::Execute() {
  const AdvancedSettings::CommandSettings settings;  // once for every trial
  // Multi-propped walls leave here with a warning, before a prototype or a result is made. The
  // command does not count as failed, so callers can't infer from a normal return that there is a
  // result.
  if (GetStage().IsMultiPropped()) {
    AddMessage(new WarningMsg(*BastraModule::Instance(), MultiProppedMaxSafetyFactors));
    return;
  }
  CreatePrototype(nullptr);
  ValidatePrototype(nullptr);
  Calculate(nullptr);
  const EarthPressures *result = GetEarthPressures();
  if (!result) throw Internal(__LINE__);
  if (!result->IsStable()) {
    OnFailure();
    throw Exception(WallTooShort, BastraModule::Instance());
  }
  // The wall balances with the factors as they are, so the first calculation is kept as the
  // result.
  if (result->IsInEquilibrium()) return;
  // Unlike the wall-length search, a failure here keeps no last trial: whatever the exception, the
  // result is given up and the error passed on.
  try {
    SearchSafetyFactor();
  } catch (...) {
    OnFailure();
    throw;
  }
}

Stage::CalcEarthPrAtFailure::CalcEarthPrAtFailure(Stage &stage, const DesignStandard *standard,
                                                  const DesignOptions *options, const OutputParams &params)
    : CalcEarthPr(stage, AtFailureName, standard, options, params) {}

void Stage::CalcEarthPrAtFailure::Execute() {
  const AdvancedSettings::CommandSettings settings;  // once for every trial
  AddMessage(new InformationMsg(*BastraModule::Instance(), ModifyingTheStandard));
  // Without a standard every factor is 1 already.
  if (const DesignStandard *standard = GetDesignStandard())
    SetReplacementStandard(new UnfactoredDesignStandard(*standard));
  CreatePrototype(nullptr);
  ValidatePrototype(nullptr);
  Calculate(nullptr);
  // Neither stability nor equilibrium is tested first, in contrast to the minimum safe embedment
  // command: the search runs whatever the first calculation showed.
  SearchWallLengthOrKeepLastTrial();
}

// ------------------------------------------------------------ command 7

Stage::CalcStructuralForces::CalcStructuralForces(Stage &stage, const DesignStandard *standard,
                                                  const DesignOptions *options, const OutputParams &params)
    : CalcEarthPr(stage, StructuralForcesName, standard, options, params) {}

void Stage::CalcStructuralForces::Execute() {
  // The minimum safe embedment result is required whichever result the forces are later taken
  // from. With a standard of type AtFailure, both that result and the one at failure must exist.
  const EarthPressures *embedment = GetStage().GetEarthPressuresAtMinSafeEmbedment();
  if (!embedment)
    throw Exception(BastraString(CannotCalculateStructuralForces) + BastraString(ResultAtMinSafeEmbedment));
  if (!embedment->IsStable()) throw Exception(WallTooShort, BastraModule::Instance());
  Calculate(nullptr);
}

// Replaces the base calculation: instead of building a model from the prototype, it picks a
// finished result by the standard's equilibrium type and works on a clone of it.
void Stage::CalcStructuralForces::Calculate(CompoundMsg *parent) {
  const Stage &stage = GetStage();
  const EarthPressures *source = nullptr;
  unsigned sourceName = 0;
  // Without a standard the minimum safe embedment is the design result.
  const DesignStandard *standard = GetDesignStandard();
  const int type = standard ? static_cast<int>(standard->GetEquilibriumType())
                            : static_cast<int>(DesignStandard::MinimumSafeEmbedment);
  switch (type) {
    case DesignStandard::MaximisedSafetyFactors:
      source = stage.GetEarthPressuresWithMaxSafetyFactors();
      sourceName = ResultWithMaxSafetyFactors;
      break;
    case DesignStandard::AtFailure:
      source = stage.GetEarthPressuresAtFailure();
      sourceName = ResultAtFailure;
      break;
    case DesignStandard::MinimumSafeEmbedment:
      source = stage.GetEarthPressuresAtMinSafeEmbedment();
      sourceName = ResultAtMinSafeEmbedment;
      break;
    default: throw Exception("Commands: 704");
  }
  // The same text is filed in the log and thrown, and it names the result that has to be
  // calculated first.
  if (!source) {
    OnFailure();
    const std::string text = BastraString(CannotCalculateStructuralForces) + BastraString(sourceName);
    File(parent, new ErrorMsg(text));
    throw Exception(text);
  }
  auto *note = new InformationMsg(BastraString(StructuralForcesName) + BastraString(Using) + BastraString(sourceName));
  note->SetBitmap(Message::CalculationIcon, QVNDLL::Instance());
  File(parent, note);
  // The source stays as it is: the forces are worked out on a copy, which
  // shares the source's prototype and standard.
  EarthPressures *copy = source->Clone();
  // The clone has its own horizons but borrows the stage and standard, so these must outlive it.
  // It is recalculated before the forces are derived.
  SetEarthPressures(copy);
  try {
    RunCalculation(*copy, parent, [copy] {
      copy->Calculate(false);
      copy->CalcStructuralForces();
    });
  } catch (...) {
    OnFailure();
    throw;
  }
}

// ------------------------------------------------------------ makers

namespace {

// Gives every command class the one signature that the table stores. The number is ignored because
// the template argument already fixes the class.
template <class C>
Stage::CalcCommand *Make(int, Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                         const OutputParams &params) {
  return new C(stage, standard, options, params);
}

// The index is the command number. Being a local static, the table is built on first use, so
// another library can register a maker during its own start-up, whatever the order of
// initialisation.
std::array<CalcCommandMaker, 12> &Makers() {
  static std::array<CalcCommandMaker, 12> makers = {
      nullptr,
      nullptr,  // 1: the validation, made by the stage
      &Make<Stage::CalcEarthPrAsBuilt>,
      &Make<Stage::CalcEarthPrAtMinSafeEmbedment>,
      &Make<Stage::CalcEarthPrWithMaxSafetyFactors>,
      &Make<Stage::CalcEarthPrAtFailure>,
      nullptr,  // 6: no command
      &Make<Stage::CalcStructuralForces>,
      nullptr, nullptr, nullptr, nullptr,  // 8 to 11: the follow-on library's
  };
  return makers;
}

}  // namespace

// Returns null rather than throwing, so the caller must check: 12 fails the range test, while 6
// passes it and finds an empty slot.
Stage::CalcCommand *MakeCalcCommand(int number, Stage &stage, const DesignStandard *standard,
                                    const DesignOptions *options, const OutputParams &params) {
  if (number < 0 || number >= static_cast<int>(Makers().size())) return nullptr;
  const CalcCommandMaker maker = Makers()[static_cast<std::size_t>(number)];
  return maker ? maker(number, stage, standard, options, params) : nullptr;
}

// A later registration replaces an earlier one, and a null maker empties the slot. The index is
// not checked against the table again, so CommandNumbers::Durability must not exceed 11.
void RegisterCalcCommand(int number, CalcCommandMaker maker) {
  if (number < CommandNumbers::EarthPrAsBuilt || number > CommandNumbers::Durability || number == 6)
    throw InvalidInput("RegisterCalcCommand", number);
  Makers()[static_cast<std::size_t>(number)] = maker;
}
