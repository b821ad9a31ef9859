// The validation of a stage: its lines in order, the texts of the checks,
// the findings kept in the stage's own list, and the verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "exceptions.h"
#include "record_checks.h"
#include "stagetest.h"

using namespace stagetest;

namespace {

// Compares whole texts, so a part of a line is no match and every blank counts.
bool Has(const std::vector<std::string> &texts, const std::string &text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The lines of one validation run as command 1, and whether it threw.
std::vector<std::string> RunValidation(Stage &stage, bool &threw, std::string &thrown) {
  // The pointer is kept because the command is run directly below; the stage receives it through
  // AddCommand and nothing here deletes it.
  auto *command = new Stage::Validate(stage);
  stage.AddCommand(Stage::Validate::Id, command);
  threw = false;
  try {
    // A failed validation ends in an exception. It is caught here so that the lines gathered up to
    // then can still be read; the thrown text is left untouched when nothing is thrown.
    command->Run();
  } catch (const Exception &e) {
    threw = true;
    thrown = e.why();
  }
  return MessagesOf(stage);
}

// A complete, consistent stage: ground, a 6 m excavation, a 12 m wall with
// 1 m upstand, and a 20 m borehole of one layer on both sides.
class ValidStage : public ::testing::Test {
 protected:
  void SetUp() override {
    borehole = o.Keep(new Borehole("B"));
    // The layer reaches to 20 m, below the toe of the wall, and the toe lies below the 6 m
    // excavation. Each test can then upset one relation and look for the finding it causes.
    borehole->AddLayer(o.Keep(NewLayer(20, o.Keep(new Sand("S")), "L")));
    stage.Add(o.Keep(NewGround()), 0);
    stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(6))));
    stage.Add(o.Keep(NewWall(12, 1)), 0);
    stage.DropObject(*borehole, Point<Length>(M(1), M(0)));
    // Starts every test with an empty list, since the count of lines in the passing case depends
    // on it.
    stage.ClearMessages();
  }
  // Runs the checks without queueing a command, so the lines land in the stage's own list and no
  // exception is expected. Despite the name, information lines are returned too. The verdict is
  // left in valid, which means something only after this call, and the list is not cleared first.
  std::vector<std::string> Errors() {
    Stage::Validate v(stage);
    v.Check();
    valid = v.IsValid();
    return MessagesOf(stage);
  }
  Objects o;
  Stage stage{"Stage 1", false};
  Borehole *borehole = nullptr;
  bool valid = false;
};

TEST(StageValidation, EmptyStageLinesInOrderThenTheException) {
  Stage stage("Stage 1", false);
  bool threw = false;
  std::string thrown;
  const std::vector<std::string> lines = RunValidation(stage, threw, thrown);
  const std::vector<std::string> expected{
      "Validating the construction stage",  // the command's group
      // (the group's start line comes from the queue)
  };
  // The lines of the checks, after the group's title and start line.
  const std::vector<std::string> checks{"Validating the ground",
                                        "Ground is missing",
                                        "Validating the excavation",
                                        "Excavation is missing",
                                        "Validating the wall",
                                        "Wall is missing",
                                        "Validating the borehole on the retained side",
                                        "There is no borehole on the retained side",
                                        "Validating the borehole on the excavated side",
                                        "There is no borehole on the excavated side",
                                        "Validating water tables on the retained side",
                                        "Validating water tables on the excavated side",
                                        "Validating surcharges on the retained side",
                                        "Validating surcharges on the excavated side",
                                        "Validating loads",
                                        "Validating props",
                                        "Validating anchors"};
  // There are 17 check lines, and the group's title and start line make at least 19. The error
  // line may come on top, hence no exact count.
  ASSERT_GE(lines.size(), checks.size() + 2);
  EXPECT_EQ(lines[0], expected[0]);
  // Looks for the checks as one unbroken run, so a line missing, added or out of order among them
  // fails the test.
  EXPECT_TRUE(std::search(lines.begin(), lines.end(), checks.begin(), checks.end()) != lines.end());
  EXPECT_TRUE(threw);
  EXPECT_EQ(thrown, "Missing/misplaced objects in the construction stage");
  EXPECT_TRUE(Has(lines, thrown));  // the queue's error line
  EXPECT_FALSE(stage.IsValid());

  // Asked on the spot, the same lines go to the stage's own list.
  Stage other("Stage 2", false);
  // No command is queued on this stage, so the question itself runs the checks. The list then
  // holds the 17 lines exactly, without title, start or error line.
  EXPECT_FALSE(other.IsValid());
  EXPECT_EQ(MessagesOf(other), checks);
}

TEST_F(ValidStage, PassesAndAQueuedUnrunCommandIsNotYetValid) {
  // These are the 17 lines of the empty stage less its 5 findings of something missing or absent.
  EXPECT_EQ(Errors().size(), 12u);  // the twelve information lines only
  EXPECT_TRUE(valid);
  EXPECT_TRUE(stage.IsValid());
  EXPECT_TRUE(stage.IsComplete());
  EXPECT_TRUE(stage.CanCalculate());
  // With a command queued, the answer comes from that command and not from a fresh check, so a
  // sound stage is not valid until the command has run.
  stage.AddCommand(Stage::Validate::Id, new Stage::Validate(stage));
  EXPECT_FALSE(stage.IsValid());
  stage.GetCommand(Stage::Validate::Id)->Run();
  EXPECT_TRUE(stage.IsValid());
}

TEST_F(ValidStage, WallChecksAgainstFormationAndBoreholes) {
  // Formation is also at 6 m, so this pins the boundary: a toe level with the excavation already
  // counts as too short.
  auto *shortWall = o.Keep(NewWall(6, 0, "Short"));  // toe exactly at formation
  stage.Add(shortWall, 0);
  EXPECT_TRUE(Has(Errors(), "'Short' is not long enough (its toe depth is less than the excavation depth)"));
  EXPECT_FALSE(valid);
  // Removes the lines of the short wall, so that the next search sees only what the deep wall
  // produces.
  stage.ClearMessages();
  // A toe at 21 m passes the 20 m bottom of the borehole by one metre.
  stage.Add(o.Keep(NewWall(21, 0, "Deep")), 0);
  EXPECT_TRUE(Has(Errors(), "'Deep' extends below the bottom of one of the boreholes"));
}

// Every check of the wall itself, not only its depth of toe: a depth of
// toe that is not a number compares as neither short nor deep.
TEST_F(ValidStage, AnInvalidWallIsNamed) {
  const double nan = std::nan("");
  struct Case {
    const char *name;
    double height, upstand;
  };
  for (const Case &c : {Case{"NaN toe", nan, 0}, Case{"Infinite toe", HUGE_VAL, 0}, Case{"Negative upstand", 12, -1},
                        Case{"NaN upstand", 12, nan}}) {
    SCOPED_TRACE(c.name);
    // A fresh stage for each case keeps the walls and their lines apart; only the borehole is
    // borrowed from the fixture. Apart from the wall it is as complete as the fixture's stage, so
    // the wall alone can spoil the verdict.
    Stage s("Stage 2", false);
    s.Add(o.Keep(NewGround()), 0);
    s.Add(static_cast<Excavation *>(o.Keep(NewExcavation(6))));
    s.Add(o.Keep(NewWall(c.height, c.upstand, c.name)), 0);
    s.DropObject(*borehole, Point<Length>(M(1), M(0)));
    s.ClearMessages();
    Stage::Validate v(s);
    v.Check();
    EXPECT_FALSE(v.IsValid());
    EXPECT_TRUE(Has(MessagesOf(s), "'" + std::string(c.name) + "' is not valid (a dimension is outside its allowed range)"));
  }
  // The sound wall of the fixture gives no such line.
  for (const std::string &line : Errors()) EXPECT_EQ(line.find("is not valid"), std::string::npos) << line;
}

TEST_F(ValidStage, TwoBlankTexts) {
  auto *empty = o.Keep(new Borehole("Empty"));
  stage.Add(empty, 1);
  // Props at one depth are reported from both ends, so this pair gives two lines, each naming the
  // other. The double blanks in the expected texts belong to the messages, and the exact
  // comparison depends on them.
  auto *p1 = o.Keep(NewProp(2, "P1"));
  auto *p2 = o.Keep(NewProp(2, "P2"));
  stage.Add(p1, 1);
  stage.Add(p2, 1);
  const auto lines = Errors();
  EXPECT_TRUE(Has(lines, "'Empty'  does not contain a layer on the excavated side"));
  EXPECT_TRUE(Has(lines, "'P1' is at the same depth as  'P2'"));
  EXPECT_TRUE(Has(lines, "'P2' is at the same depth as  'P1'"));
  EXPECT_FALSE(valid);
}

TEST_F(ValidStage, DepthsOfWaterSurchargesLoadsAndSupports) {
  // Depths grow downwards: the ground is at 0, formation at 6 and the bottom of the layer at 20,
  // while the 1 m upstand puts the top of the wall at -1. So a load at -1.5 is above the wall and
  // a table at 25 is below the layer. Limits differ by kind: at 0 a water table passes but
  // standing water does not, and a prop passes at 6 but not at 6.5.
  struct Case {
    EngineeringObject *object;
    int side;
    const char *line;  // null: accepted
  } cases[] = {
      {o.Keep(NewStandingWater(0, "Pond")), 0, "'Pond' is below the ground surface on the retained side"},
      {o.Keep(NewWaterTable(0, "Level")), 0, nullptr},
      {o.Keep(NewSurcharge(0, "Road")), 0, nullptr},
      {o.Keep(NewWaterTable(5, "High")), 1, "'High' is above formation level on the excavated side"},
      {o.Keep(NewWaterTable(-2, "Over")), 0, "'Over' is above the top of the wall on the retained side"},
      {o.Keep(NewWaterTable(25, "Deep")), 0, "'Deep' is below the bottom layer on the retained side"},
      {o.Keep(NewSurcharge(3, "Low")), 1, "'Low' is above formation level on the excavated side"},
      {o.Keep(NewProp(6, "At formation")), 1, nullptr},
      {o.Keep(NewProp(6.5, "Below")), 1, "'Below' is below the formation level"},
      {o.Keep(NewLoad(-1.5, "Above")), 1, "'Above' is above the top of the wall"},
  };
  for (const Case &c : cases) {
    // Each case works on a copy, so its object does not stay behind to cause findings in the next
    // case and the fixture's sides remain as they were.
    Stage probe(stage);
    probe.Add(c.object, c.side);
    probe.ClearMessages();
    Stage::Validate v(probe);
    v.Check();
    const auto lines = MessagesOf(probe);
    if (c.line) {
      EXPECT_TRUE(Has(lines, c.line)) << c.object->Name();
      EXPECT_FALSE(v.IsValid()) << c.object->Name();
    } else {
      EXPECT_TRUE(v.IsValid()) << c.object->Name() << ": " << lines.back();
    }
  }
}

TEST_F(ValidStage, LinearSeepagePairingAndPropWithAnchorGoToTheStagesList) {
  // One seepage table alone breaks the pairing, and the prop with the anchor breaks the rule of
  // one support type. Both findings concern the whole stage and not a single side.
  stage.Add(o.Keep(NewSeepage(1, "Only")), 0);
  stage.Add(o.Keep(NewProp(1)), 1);
  stage.Add(o.Keep(NewAnchor(2)), 0);
  bool threw = false;
  std::string thrown;
  RunValidation(stage, threw, thrown);
  EXPECT_TRUE(threw);
  // The stage's own list: the two stage findings, then the command's group.
  std::vector<std::string> top;
  // Takes only the messages that stand directly in the stage's list. MessagesOf also returns the
  // lines inside the command's group, so it could not show where a finding was put. The vector is
  // held by reference, so the texts remain in top after the visit.
  class Top : public UnaryFunctor<const Message *, void> {
   public:
    explicit Top(std::vector<std::string> &t) : t_(t) {}
    void operator()(const Message *m) override { t_.push_back(m->Text()); }
    std::vector<std::string> &t_;
  } collect(top);
  stage.ForEachMessage(collect);
  EXPECT_TRUE(Has(top, "Only one linear seepage water table is being used (there should be two)"));
  EXPECT_TRUE(
      Has(top, "An anchor and a prop are used in the same construction stage (you can only use one type)"));
}

TEST_F(ValidStage, TwoSeepageTablesOnOneSide) {
  stage.Add(o.Keep(NewSeepage(1, "Upper")), 0);
  stage.Add(o.Keep(NewSeepage(2, "Lower")), 0);
  const auto lines = Errors();
  EXPECT_TRUE(Has(lines, "Two or more linear seepage water tables are being used on the retained side"));
  // Only the deeper table is named: the one at 2 m lies below the one at 1 m, while the upper has
  // no seepage table above it.
  EXPECT_TRUE(Has(lines, "'Lower' is below a linear seepage water table"));
  EXPECT_FALSE(Has(lines, "'Upper' is below a linear seepage water table"));
  // Two tables are in use, so the line about a single one stays away, even though the excavated
  // side has none.
  EXPECT_FALSE(Has(lines, "Only one linear seepage water table is being used (there should be two)"));
}

}  // namespace
