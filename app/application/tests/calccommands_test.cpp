// The Calculate menu: the numbers each command queues for every kind of
// stage and equilibrium type, the run's framing (gauge, box, warning,
// refresh) for the queue's summary and for any other exception, that a
// second run and a failed command run nothing again until the results are
// cleared, and the enablers.
#include <gtest/gtest.h>

#include <cfenv>
#include <set>
#include <stdexcept>

#include "bastradoc.h"
#include "calccommand.h"
#include "calccommands.h"
#include "customstandard.h"
#include "stagetest.h"

using namespace stagetest;
namespace Menu = CalcMenu;

namespace {

// Stands in for the screen. Tab, gauge and refresh calls share one list, so their order can be
// checked; error texts are kept apart, so boxes can be counted on their own.
class RecordingUi : public CalcRunUi {
 public:
  void SelectTab(int tab) override { events.push_back("tab " + std::to_string(tab)); }
  void ShowProgressBar(bool show) override { events.push_back(show ? "gauge on" : "gauge off"); }
  void ShowError(const std::string &text) override { boxes.push_back(text); }
  void RefreshAllPages() override { events.push_back("refresh"); }
  std::vector<std::string> events, boxes;
};

// The numbers from 1 to 11 under which the stage holds a command, whether or not it has run. 11 is
// the highest number that the table of menu commands below expects.
std::set<int> Queued(const Stage &stage) {
  std::set<int> numbers;
  for (int n = 1; n <= 11; ++n)
    if (stage.GetCommand(n)) numbers.insert(n);
  return numbers;
}

// Texts of the stage's warnings, in the order ForEachMessage visits them. Messages of other kinds
// are passed over.
std::vector<std::string> Warnings(const Stage &stage) {
  struct : UnaryFunctor<const Message *, void> {
    void operator()(const Message *m) override {
      if (dynamic_cast<const WarningMsg *>(m)) texts.push_back(m->Text());
    }
    std::vector<std::string> texts;
  } collect;
  stage.ForEachMessage(collect);
  return collect.texts;
}

class CalcCommandsTest : public ::testing::Test {
 protected:
  // Builds the new standard from the one the document has now and changes its equilibrium type. A
  // later call therefore starts from the result of the one before.
  void SetStandard(DesignStandard::EquilibriumType type) {
    auto *custom = new CustomDesignStandard(*doc.GetDesignStandard());
    custom->SetEquilibriumType(type);
    doc.SetDesignStandard(custom);
  }
  // For n = 3 the props get 1.0, 2.0 and 3.0 with the names P0, P1 and P2, so no two are alike.
  void GiveSupports(Stage &stage, int n) {
    for (int i = 0; i < n; ++i) stage.Add(static_cast<Prop *>(o.Keep(NewProp(1.0 + i, "P" + std::to_string(i)))));
  }
  // Ground, a 6 m excavation, a 12 m wall and a one-layer borehole on
  // both sides.
  void Complete(Stage &stage) {
    auto *borehole = o.Keep(new Borehole("B"));
    borehole->AddLayer(o.Keep(NewLayer(20, o.Keep(new Sand("S")), "L")));
    stage.Add(o.Keep(NewGround()), 0);
    stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(6))));
    stage.Add(o.Keep(NewWall(12, 1)), 0);
    stage.DropObject(*borehole, Point<Length>(M(1), M(0)));
    // Drops whatever messages the assembly left, so that a test starts from a stage without any.
    stage.ClearMessages();
  }
  Objects o;
  BastraDoc doc;
  RecordingUi ui;
};

TEST_F(CalcCommandsTest, EachCommandQueuesItsNumbersForEveryStageKindAndEquilibriumType) {
  // What the menu asks for, before the conditions of the follow-on
  // commands: "E" stands for the equilibrium case of the standard (4 for
  // type 0, 5 for type 1, nothing for type 2), 8, 9 and 10 for the
  // conditional commands.
  const struct {
    int id;
    std::set<int> always;
    // Each flag marks a follow-on command that is expected only if the stage or the standard also
    // meets its condition; the loop below works that out.
    bool equilibrium, envelope, base, displacements;
  } rows[] = {
      {Menu::ValidateData, {1}, false, false, false, false},
      {Menu::ValidateOnly, {1}, false, false, false, false},
      {Menu::AllEarthPressures, {1, 2, 3, 4, 5}, false, false, false, false},
      {Menu::EarthPrAsBuilt, {1, 2}, false, false, false, false},
      {Menu::EarthPrAtMinSafeEmbedment, {1, 3}, false, false, false, false},
      {Menu::EarthPrWithMaxSafetyFactors, {1, 4}, false, false, false, false},
      {Menu::EarthPrAtFailure, {1, 5}, false, false, false, false},
      {Menu::RequiredEmbedment, {1, 3}, false, false, false, false},
      {Menu::StructuralForces, {1, 3, 7}, true, false, false, false},
      {Menu::PecksEnvelope, {1, 2}, false, true, false, false},
      {Menu::BaseStability, {1, 2}, false, false, true, false},
      {Menu::Displacements, {1, 2}, false, false, true, true},
      {Menu::Durability, {1, 2, 11}, false, false, false, false},
      {Menu::CalculateAll, {1, 2, 3, 7, 11}, true, true, true, true},
  };
  const DesignStandard::EquilibriumType types[] = {DesignStandard::MaximisedSafetyFactors, DesignStandard::AtFailure,
                                                   DesignStandard::MinimumSafeEmbedment};
  // Two terms, four support counts and three equilibrium types make 24 stages, and each is put
  // through all 14 rows.
  for (bool shortTerm : {false, true})
    for (int supports = 0; supports <= 3; ++supports)
      for (auto type : types) {
        SetStandard(type);
        Stage stage("Stage 1", shortTerm);
        GiveSupports(stage, supports);
        CalcCommands commands(stage, doc, ui);
        for (const auto &row : rows) {
          // Calculate All on a short-term stage with two supports and type 0 starts from {1, 2, 3,
          // 7, 11} and gains 4, 8, 9 and 10. On a long-term stage with type 2 it gains nothing.
          std::set<int> expected = row.always;
          if (row.equilibrium && type == DesignStandard::MaximisedSafetyFactors) expected.insert(4);
          if (row.equilibrium && type == DesignStandard::AtFailure) expected.insert(5);
          // The envelope alone depends on the number of supports: with one prop a short-term stage
          // still gets 9 and 10, but not 8.
          if (row.envelope && shortTerm && supports >= 2) expected.insert(8);
          if (row.base && shortTerm) expected.insert(9);
          if (row.displacements && shortTerm) expected.insert(10);
          ASSERT_TRUE(commands.Queue(row.id));
          EXPECT_EQ(Queued(stage), expected)
              << "command " << row.id << (shortTerm ? " short" : " long") << "-term, " << supports
              << " supports, equilibrium type " << type;
          // The rows share one stage, so its queue must be emptied or the next row would find
          // these numbers as well.
          stage.EraseCommands();
        }
      }
  Stage stage("Stage 1", true);
  CalcCommands commands(stage, doc, ui);
  // Clearing results is a menu command but not a calculation, so Queue turns it down just as it
  // does the unlisted number 16609, and the queue stays empty.
  EXPECT_FALSE(commands.Queue(Menu::ClearResults));
  EXPECT_FALSE(commands.Queue(16609));
  EXPECT_TRUE(Queued(stage).empty());
}

TEST_F(CalcCommandsTest, TwoFailuresMakeOneBoxAndOneWarningAndNothingRunsAgainUntilResultsAreCleared) {
  Stage stage("Stage 1", false);  // empty: validation and the case as built fail
  CalcCommands commands(stage, doc, ui);
  const std::string summary =
      "2 error/warning message(s) generated during the calculations: please inspect the Messages View for more "
      "information";
  // True means that the command was recognised and carried out, not that the calculations
  // succeeded: both of them fail here.
  ASSERT_TRUE(commands.Execute(Menu::EarthPrAsBuilt));
  EXPECT_EQ(ui.boxes, std::vector<std::string>{summary});
  EXPECT_EQ(Warnings(stage), std::vector<std::string>{summary});
  EXPECT_EQ(ui.events, (std::vector<std::string>{"tab 1", "gauge on", "gauge off", "refresh"}));

  // The failed commands count as run: the same command, or one that
  // shares them, runs nothing and reports nothing.
  const size_t messages = MessagesOf(stage).size();
  // Only the events are reset. The box from the first run stays, so a count that is still 1 below
  // means that no new one appeared.
  ui.events.clear();
  ASSERT_TRUE(commands.Execute(Menu::EarthPrAsBuilt));
  ASSERT_TRUE(commands.Execute(Menu::ValidateData));
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(MessagesOf(stage).size(), messages);
  // The framing appears even when nothing is left to run. Validation goes to tab 11, the case as
  // built to tab 1.
  EXPECT_EQ(ui.events, (std::vector<std::string>{"tab 1", "gauge on", "gauge off", "refresh", "tab 11",
                                                 "gauge on", "gauge off", "refresh"}));

  // Clear Messages keeps the queue and what it holds; Clear Results drops
  // both, and the next run fails afresh.
  ASSERT_TRUE(commands.Execute(Menu::ClearMessages));
  EXPECT_FALSE(stage.HasMessages());
  EXPECT_EQ(Queued(stage), (std::set<int>{1, 2}));
  ASSERT_TRUE(commands.Execute(Menu::ClearResults));
  EXPECT_TRUE(Queued(stage).empty());
  ASSERT_TRUE(commands.Execute(Menu::EarthPrAsBuilt));
  EXPECT_EQ(ui.boxes.size(), 2u);
  // One warning against two boxes: the first warning went with the messages cleared above, while
  // the recorder keeps each box.
  EXPECT_EQ(Warnings(stage), std::vector<std::string>{summary});
}

// A command that fails with something other than the system's exception.
class Throwing : public Stage::Command {
 public:
  explicit Throwing(Stage &stage) : Stage::Command(stage, "throwing") {}
  void Execute() override { throw std::runtime_error("out of memory in the solver"); }
  // Does nothing, so the box and the warning in the test below come from the run itself and not
  // from this command.
  void OnFailure() override {}
};

TEST_F(CalcCommandsTest, AnyOtherExceptionIsReportedAndTheGaugeHiddenAndPagesRefreshed) {
  Stage stage("Stage 1", false);
  // Puts the throwing command under the number that the menu command is about to queue, so that it
  // runs in place of the real calculation.
  stage.AddCommand(CommandNumbers::EarthPrAsBuilt, new Throwing(stage));
  CalcCommands commands(stage, doc, ui);
  commands.Queue(Menu::EarthPrAsBuilt);  // the queued command stays
  // Called directly and not through Execute, so no tab is selected and the events begin with the
  // gauge. Validation is queued too and an empty stage fails it, yet the box shows the exception's
  // text in place of the summary.
  commands.RunCommands();
  EXPECT_EQ(ui.boxes, std::vector<std::string>{"out of memory in the solver"});
  EXPECT_EQ(Warnings(stage), std::vector<std::string>{"out of memory in the solver"});
  EXPECT_EQ(ui.events, (std::vector<std::string>{"gauge on", "gauge off", "refresh"}));
}

TEST_F(CalcCommandsTest, ResetEngineAndEveryRunClearTheFlagsAndRestoreRounding) {
  Stage stage("Stage 1", false);
  CalcCommands commands(stage, doc, ui);
  for (bool byMenu : {true, false}) {
    // Sets flags and a rounding mode that the reset has to undo. This is done inside the loop, so
    // the second route does not start from the state the first one cleaned up.
    std::feraiseexcept(FE_DIVBYZERO | FE_INEXACT);
    std::fesetround(FE_UPWARD);
    if (byMenu)
      ASSERT_TRUE(commands.Execute(Menu::ResetEngine));
    else
      commands.RunCommands();  // an empty queue: nothing but the reset
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  }
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(stage.HasMessages());
}

TEST_F(CalcCommandsTest, EnablersFollowTheStageKindAndCompleteness) {
  // ValidateData is left out of this list because it has its own answer, checked separately below.
  const int calc[] = {Menu::AllEarthPressures, Menu::ValidateOnly, Menu::EarthPrAsBuilt, Menu::EarthPrAtMinSafeEmbedment,
                      Menu::EarthPrWithMaxSafetyFactors, Menu::EarthPrAtFailure, Menu::RequiredEmbedment,
                      Menu::StructuralForces, Menu::CalculateAll, Menu::Durability, Menu::PecksEnvelope, Menu::BaseStability,
                      Menu::Displacements};
  {
    // IsEnabled has three answers: true, false, or no value, which leaves the menu item as it is.
    Stage bare("Stage 1", true);  // no wall
    CalcCommands commands(bare, doc, ui);
    EXPECT_FALSE(commands.IsEnabled(Menu::ValidateData).has_value()) << "left as it is: always available";
    // An unlisted number is reported as enabled, although Queue refuses the same number.
    EXPECT_EQ(commands.IsEnabled(16609), std::optional<bool>(true));
    for (int id : calc) EXPECT_EQ(commands.IsEnabled(id), std::optional<bool>(false)) << id;
    EXPECT_EQ(commands.IsEnabled(Menu::ClearMessages), std::optional<bool>(false));
    for (int id : {Menu::ClearResults, Menu::ResetEngine}) EXPECT_FALSE(commands.IsEnabled(id).has_value()) << id;
  }
  // The last case has three supports but is long-term, which shows that supports alone do not
  // enable the envelope.
  const struct {
    bool shortTerm;
    int supports;
    bool envelope, baseAndDisplacements;
  } kinds[] = {{true, 2, true, true}, {true, 1, false, true}, {false, 3, false, false}};
  for (const auto &k : kinds) {
    Stage stage("Stage 1", k.shortTerm);
    Complete(stage);
    GiveSupports(stage, k.supports);
    // If the stage were incomplete, the commands would be disabled for that reason and the checks
    // below would say nothing about its kind.
    ASSERT_TRUE(stage.CanCalculate());
    CalcCommands commands(stage, doc, ui);
    for (int id : calc) {
      bool expected = true;
      if (id == Menu::PecksEnvelope) expected = k.envelope;
      if (id == Menu::BaseStability || id == Menu::Displacements) expected = k.baseAndDisplacements;
      EXPECT_EQ(commands.IsEnabled(id), std::optional<bool>(expected)) << id << " supports " << k.supports;
    }
    // A plain information message is enough to enable Clear Messages; it need not be a warning.
    stage.AddMessage(new InformationMsg("note"));
    EXPECT_EQ(commands.IsEnabled(Menu::ClearMessages), std::optional<bool>(true));
  }
}

}  // namespace
