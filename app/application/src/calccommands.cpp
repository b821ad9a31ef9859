/*
 * Turns menu ids into calculation commands on a stage's queue and runs them. Execute is the way
 * in: it handles clearing and resetting at once, and for other ids calls Queue, selects the result
 * tab and calls RunCommands. Queue puts validation first and the calculations a result builds on
 * before the result itself. IsEnabled applies the same stage conditions as the queueing methods.
 */
#include "calccommands.h"

#include <cfenv>
#include <exception>
#include <mutex>

#include "bastradoc.h"
#include "calccommand.h"
#include "designstandard.h"
#include "earthprcommands.h"
#include "followoncommands.h"
#include "message.h"
#include "module.h"
#include "stage.h"

namespace N = CommandNumbers;
namespace M = CalcMenu;

// Drops exception flags already raised and restores the default environment, including the
// rounding mode, so that a calculation does not inherit settings from earlier code. It affects the
// calling thread only.
void ResetFloatingPointUnit() {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetenv(FE_DFL_ENV);
}

// Each CalcCommands constructor calls this, but the creators are registered once per process. If
// registration throws, call_once leaves the flag unset and the next call tries again.
void RegisterFollowOnCommands() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int n : {N::PropLoadEnvelope, N::BaseStability, N::Displacements, N::Durability})
      RegisterCalcCommand(n, &CreateFollowOnCommand);
  });
}

CalcCommands::CalcCommands(Stage &stage, const BastraDoc &doc, CalcRunUi &ui) : stage_(stage), doc_(doc), ui_(ui) {
  RegisterFollowOnCommands();
}

// A null result from MakeCalcCommand means that nothing is queued, and the caller is not told. The
// datum and units are read when the command is queued, not when it runs.
void CalcCommands::QueueNumbered(int number) {
  const OutputParams params(doc_.OrdnanceDatum(), doc_.UsesSIUnits());
  // The stage's queue keeps an earlier command of the number and deletes
  // this one.
  if (Stage::CalcCommand *command =
          MakeCalcCommand(number, stage_, doc_.GetDesignStandard(), &doc_.GetDesignOptions(), params))
    stage_.AddCommand(number, command);
}

void CalcCommands::QueueValidate() { stage_.AddCommand(N::Validate, new Stage::Validate(stage_)); }
void CalcCommands::QueueEarthPrAsBuilt() { QueueNumbered(N::EarthPrAsBuilt); }
void CalcCommands::QueueEarthPrAtMinSafeEmbedment() { QueueNumbered(N::EarthPrAtMinSafeEmbedment); }
void CalcCommands::QueueEarthPrWithMaxSafetyFactors() { QueueNumbered(N::EarthPrWithMaxSafetyFactors); }
void CalcCommands::QueueEarthPrAtFailure() { QueueNumbered(N::EarthPrAtFailure); }

// Queues at most one of the two cases, as the design standard's equilibrium type decides. With no
// standard, or with another type, it queues nothing.
void CalcCommands::QueueEquilibriumCase() {
  const DesignStandard *standard = doc_.GetDesignStandard();
  if (!standard) return;
  switch (standard->GetEquilibriumType()) {
    case DesignStandard::AtFailure:
      QueueEarthPrAtFailure();
      break;
    case DesignStandard::MaximisedSafetyFactors:
      QueueEarthPrWithMaxSafetyFactors();
      break;
    default:
      break;
  }
}

void CalcCommands::QueueStructuralForces() { QueueNumbered(N::StructuralForces); }

// A stage that does not qualify is passed over silently, as in the next two methods. This lets
// CalculateAll call them all without testing the stage itself.
void CalcCommands::QueuePropLoadEnvelope() {
  if (stage_.IsShortTerm() && stage_.IsMultiPropped()) QueueNumbered(N::PropLoadEnvelope);
}

void CalcCommands::QueueBaseStability() {
  if (stage_.IsShortTerm()) QueueNumbered(N::BaseStability);
}

void CalcCommands::QueueDisplacements() {
  if (stage_.IsShortTerm()) QueueNumbered(N::Displacements);
}

void CalcCommands::QueueDurability() { QueueNumbered(N::Durability); }

// No exception from the commands leaves this method, so the progress bar is hidden and the pages
// are refreshed after a failure too.
void CalcCommands::RunCommands() {
  ui_.ShowProgressBar(true);
  std::string failure;
  bool failed = false;
  try {
    ResetFloatingPointUnit();
    stage_.ExecuteCommands();
  } catch (const std::exception &e) {
    // The queue's summary of failed commands, and anything else a command
    // let through: never left unreported.
    failed = true;
    failure = e.what();
  } catch (...) {
    failed = true;
    failure = "Unknown error during the calculations";
  }
  if (failed) {
    // Showing the error may itself throw. That is swallowed so that the failure still reaches the
    // stage's messages below.
    try {
      ui_.ShowError(failure);
    } catch (...) {
    }
    stage_.AddMessage(new WarningMsg(failure));
  }
  ui_.ShowProgressBar(false);
  ui_.RefreshAllPages();
}

// Some ids queue the same commands and differ only here: ValidateData opens the messages tab while
// ValidateOnly leaves the current tab, and RequiredEmbedment opens tab 5 where
// EarthPrAtMinSafeEmbedment opens tab 2.
int CalcCommands::TabOf(int id) {
  switch (id) {
    case M::ValidateData:
    case M::CalculateAll:
      return M::MessagesTab;
    case M::ValidateOnly:
      return M::NoTab;
    case M::AllEarthPressures:
    case M::EarthPrAsBuilt:
      return 1;
    case M::EarthPrAtMinSafeEmbedment:
      return 2;
    case M::EarthPrWithMaxSafetyFactors:
      return 3;
    case M::EarthPrAtFailure:
      return 4;
    case M::RequiredEmbedment:
      return 5;
    case M::StructuralForces:
      return 6;
    case M::PecksEnvelope:
      return 7;
    case M::BaseStability:
      return 8;
    case M::Displacements:
      return 9;
    case M::Durability:
      return 10;
    default:
      return M::NoTab;
  }
}

// Returns false, with nothing queued, for an id it does not know. True means only that the id was
// recognised, since single commands may have been skipped.
bool CalcCommands::Queue(int id) {
  switch (id) {
    case M::ValidateData:
    case M::ValidateOnly:
      QueueValidate();
      return true;
    case M::AllEarthPressures:
      QueueValidate();
      QueueEarthPrAsBuilt();
      QueueEarthPrAtMinSafeEmbedment();
      QueueEarthPrWithMaxSafetyFactors();
      QueueEarthPrAtFailure();
      return true;
    case M::EarthPrAsBuilt:
      QueueValidate();
      QueueEarthPrAsBuilt();
      return true;
    case M::EarthPrAtMinSafeEmbedment:
    case M::RequiredEmbedment:
      QueueValidate();
      QueueEarthPrAtMinSafeEmbedment();
      return true;
    case M::EarthPrWithMaxSafetyFactors:
      QueueValidate();
      QueueEarthPrWithMaxSafetyFactors();
      return true;
    case M::EarthPrAtFailure:
      QueueValidate();
      QueueEarthPrAtFailure();
      return true;
    // For a standard of type AtFailure the queue becomes Validate, EarthPrAtMinSafeEmbedment,
    // EarthPrAtFailure, StructuralForces.
    case M::StructuralForces:
      QueueValidate();
      QueueEarthPrAtMinSafeEmbedment();
      QueueEquilibriumCase();
      QueueStructuralForces();
      return true;
    case M::PecksEnvelope:
      QueueValidate();
      QueueEarthPrAsBuilt();
      QueuePropLoadEnvelope();
      return true;
    case M::BaseStability:
      QueueValidate();
      QueueEarthPrAsBuilt();
      QueueBaseStability();
      return true;
    case M::Displacements:
      QueueValidate();
      QueueEarthPrAsBuilt();
      QueueBaseStability();
      QueueDisplacements();
      return true;
    case M::Durability:
      QueueValidate();
      QueueEarthPrAsBuilt();
      QueueDurability();
      return true;
    // Unlike AllEarthPressures, this queues only the equilibrium case that the standard calls for,
    // not both.
    case M::CalculateAll:
      QueueValidate();
      QueueEarthPrAsBuilt();
      QueueEarthPrAtMinSafeEmbedment();
      QueueEquilibriumCase();
      QueueStructuralForces();
      QueuePropLoadEnvelope();
      QueueBaseStability();
      QueueDisplacements();
      QueueDurability();
      return true;
    default:
      return false;
  }
}

bool CalcCommands::Execute(int id) {
  switch (id) {
    case M::ClearResults:
      stage_.ClearResults();
      stage_.ClearMessages();
      ui_.RefreshAllPages();
      return true;
    case M::ClearMessages:
      stage_.ClearMessages();
      ui_.RefreshAllPages();
      return true;
    case M::ResetEngine:
      ResetFloatingPointUnit();
      return true;
    default:
      break;
  }
  const int tab = TabOf(id);
  // Queueing comes before the tab change, so an unknown id leaves the display as it was.
  if (!Queue(id)) return false;
  if (tab != M::NoTab) ui_.SelectTab(tab);
  RunCommands();
  return true;
}

// An empty result means that the id is not decided here, which differs from false, a known entry
// that is disabled.
std::optional<bool> CalcCommands::IsEnabled(int id) const {
  const bool can = stage_.CanCalculate();
  switch (id) {
    case M::AllEarthPressures:
    case M::ValidateOnly:
    case M::EarthPrAsBuilt:
    case M::EarthPrAtMinSafeEmbedment:
    case M::EarthPrWithMaxSafetyFactors:
    case M::EarthPrAtFailure:
    case M::RequiredEmbedment:
    case M::StructuralForces:
    case M::CalculateAll:
    case M::Durability:
      return can;
    // The same test as in QueuePropLoadEnvelope, so an enabled entry is one whose command will be
    // attempted.
    case M::PecksEnvelope:
      return can && stage_.IsShortTerm() && stage_.IsMultiPropped();
    case M::BaseStability:
    case M::Displacements:
      return can && stage_.IsShortTerm();
    case M::ClearMessages:
      return stage_.HasMessages();
    case M::NoEntry:
      return true;
    default:
      return std::nullopt;
  }
}
