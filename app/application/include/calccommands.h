// The Calculate menu of a stage's workbook: which commands each menu
// command puts into the stage's numbered queue, the run of the queue with
// the progress gauge, the commands that clear results and messages, and
// when each menu command is enabled. Plain code: the workbook hands it the
// few things of its user interface that a run needs (CalcRunUi).
#pragma once

#include <optional>
#include <string>

class BastraDoc;
class Stage;

// The menu's command ids.
namespace CalcMenu {
enum : int {
  ValidateData = 16601,
  NoEntry = 16609,
  AllEarthPressures = 16610,
  ValidateOnly = 16611,
  EarthPrAsBuilt = 16612,
  EarthPrAtMinSafeEmbedment = 16613,
  EarthPrWithMaxSafetyFactors = 16614,
  EarthPrAtFailure = 16615,
  RequiredEmbedment = 16620,
  StructuralForces = 16630,
  PecksEnvelope = 16640,
  BaseStability = 16650,
  Displacements = 16660,
  Durability = 16661,
  CalculateAll = 16679,
  ClearResults = 16685,
  ClearMessages = 16687,
  ResetEngine = 16699,
};
// The workbook's messages tab; NoTab leaves the current tab.
constexpr int MessagesTab = 11;
constexpr int NoTab = -1;
}  // namespace CalcMenu

// What a run needs of the workbook and the application.
class CalcRunUi {
 public:
  virtual ~CalcRunUi() = default;
  virtual void SelectTab(int tab) = 0;
  virtual void ShowProgressBar(bool show) = 0;
  // A message box with the application's name as caption, an exclamation
  // icon and an OK button.
  virtual void ShowError(const std::string &text) = 0;
  virtual void RefreshAllPages() = 0;
};

// The floating-point unit back to its default state: no exception flags
// raised, default rounding and exception handling.
void ResetFloatingPointUnit();

// The calculation commands 8 to 11 of the follow-on library, made through
// the analysis's command table. Registers once however often it is called;
// the program calls it at start-up, and every CalcCommands does too.
void RegisterFollowOnCommands();

class CalcCommands {
 public:
  CalcCommands(Stage &stage, const BastraDoc &doc, CalcRunUi &ui);

  // ---- the queuing steps (each queues at most one command)
  void QueueValidate();
  void QueueEarthPrAsBuilt();
  void QueueEarthPrAtMinSafeEmbedment();
  void QueueEarthPrWithMaxSafetyFactors();
  void QueueEarthPrAtFailure();
  // The case the document's standard settles equilibrium with: 4 for
  // maximised safety factors, 5 at failure, none for minimum safe
  // embedment (3 is queued by the handlers themselves).
  void QueueEquilibriumCase();
  void QueueStructuralForces();
  // Short-term with two supports or more.
  void QueuePropLoadEnvelope();
  // Short-term only, both.
  void QueueBaseStability();
  void QueueDisplacements();
  void QueueDurability();

  // Shows the gauge, resets the floating-point unit and runs the queue. Any
  // failure is shown in a box and kept as a warning on the stage; the gauge
  // is hidden and the pages refreshed whatever happened.
  void RunCommands();

  // ---- the menu
  // The tab a Calculate command shows (NoTab for none), and its queuing
  // steps without the run; false for an id that is not a Calculate command.
  static int TabOf(int id);
  bool Queue(int id);
  // Runs a menu command of this menu; false for any other id.
  bool Execute(int id);
  // Whether a menu command is enabled; nothing for one whose enabler
  // leaves the state alone (or that has no enabler).
  std::optional<bool> IsEnabled(int id) const;

 private:
  void QueueNumbered(int number);

  Stage &stage_;
  const BastraDoc &doc_;
  CalcRunUi &ui_;
};
