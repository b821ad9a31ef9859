// The wall-length search on a command whose calculation is a known
// function of the trial wall: its bounds from the settings and the
// formation or a seepage level, its range and failure texts, and the
// retries after a berm's influence is cut off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../stage/tests/stagetest.h"
#include "advancedsettings.h"
#include "bastramodule.h"
#include "earthprcommands.h"
#include "earthpressures.h"
#include "earthprops.h"
#include "exceptions.h"
#include "registry.h"
#include "regvalue.h"
#include "settings_fixture.h"
#include "bs8002.h"
#include "customstandard.h"
#include "eurocode7.h"
#include "limeq.h"
#include "limitingcoeffs.h"
#include "modifiedstandard.h"
#include "soiltypes.h"
#include "standardkinds.h"
#include "surcharge.h"
#include "unitstandard.h"
#include "wall.h"

using namespace stagetest;

namespace {

// A result whose out-of-balance moment is a chosen function of its
// stage's wall height (N m/m).
class KnownResult : public EarthPressures {
 public:
  KnownResult(const Stage *stage, std::function<double(double)> f)
      : EarthPressures(2, stage, nullptr, nullptr), f_(std::move(f)) {}
  EarthPressures *Clone() const override { return new KnownResult(*this); }
  void Solve() override {}
  void CalcStructuralForces() override {}
  bool IsInEquilibrium() const override { return false; }
  Moment OutOfBalanceMoment() const override { return Moment(f_(GetStage()->WallHeight().Value())); }
  std::string StreamableName() const override { return "KnownResult"; }

 private:
  std::function<double(double)> f_;
};

// Command 3's search over a known calculation. A wall shorter than
// bermLength loses a berm's influence: the calculation raises the berm
// error carrying 1.5 m, as the model does.
class KnownCommand : public Stage::CalcEarthPr {
 public:
  KnownCommand(Stage &stage, const DesignStandard *standard, std::function<double(double)> f)
      : CalcEarthPr(stage, 355, standard, nullptr, OutputParams()), f_(std::move(f)) {}
  void Execute() override {
    CreatePrototype(nullptr);
    ValidatePrototype(nullptr);
    Calculate(nullptr);
    searching = true;
    if (keepLastTrial)
      SearchWallLengthOrKeepLastTrial();
    else
      SearchWallLength();
  }
  void Calculate(CompoundMsg *) override {
    const double height = GetPrototype()->WallHeight().Value();
    trials.push_back(height);
    SetEarthPressures(nullptr);
    if (searching && height < bermLength) throw BermInfluenceException(Length(1.5), "berm at " + std::to_string(height));
    SetEarthPressures(new KnownResult(GetPrototype(), f_));
  }
  std::vector<double> trials;  // every calculated wall height, in order
  double bermLength = 0.0;
  bool searching = false;
  bool keepLastTrial = false;  // as commands 3 and 5 search

 private:
  std::function<double(double)> f_;
};

// A standard of a chosen toe-in, no unplanned excavation and no minimum
// surcharge.
std::unique_ptr<CustomDesignStandard> ToeIn(unsigned toeIn) {
  const BS8002Amd2NoUnplannedExcavation plain;
  auto s = std::make_unique<CustomDesignStandard>(plain);
  s->CantileverToeIn(toeIn);
  s->MinSurcharge(Pressure_t(0));
  return s;
}

// Ground, a 6 m excavation, a 12 m wall and one sand layer: a valid
// cantilever stage.
class WallLengthSearchTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    auto *borehole = o.Keep(new Borehole("B"));
    borehole->AddLayer(o.Keep(NewLayer(30, o.Keep(new Sand("S")), "L")));
    stage.Add(o.Keep(NewGround()), 0);
    stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(6))));
    stage.Add(o.Keep(NewWall(12)), 0);
    stage.DropObject(*borehole, Point<Length>(M(1), M(0)));
    stage.ClearMessages();
  }
  // Queues and runs the command as command 3; the thrown text, or empty.
  std::string Run(std::function<double(double)> f, double bermLength = 0.0,
                  const DesignStandard *standard = nullptr, bool keepLastTrial = false) {
    stage.EraseCommands();
    stage.ClearMessages();
    command = new KnownCommand(stage, standard, std::move(f));
    command->bermLength = bermLength;
    command->keepLastTrial = keepLastTrial;
    stage.AddCommand(3, command);
    try {
      command->Run();
    } catch (const Exception &e) {
      return e.why();
    }
    return "";
  }
  // The search's group "Bringing the wall into equilibrium".
  const CompoundMsg *SearchGroup() const {
    struct Find : UnaryFunctor<const Message *, void> {
      void operator()(const Message *m) override {
        if (m->Text() == BastraString(858)) found = dynamic_cast<const CompoundMsg *>(m);
        if (!found) m->ForEachChildMessage(*this);
      }
      const CompoundMsg *found = nullptr;
    } find;
    stage.ForEachMessage(find);
    return find.found;
  }
  // The search group's own messages (not the trials) of one bitmap.
  std::vector<std::string> SearchTexts(unsigned bitmap) const {
    std::vector<std::string> texts;
    if (const CompoundMsg *group = SearchGroup())
      for (const Message *m : group->Children())
        if (m->BitmapId() == bitmap && !dynamic_cast<const CompoundMsg *>(m)) texts.push_back(m->Text());
    return texts;
  }
  void Store(const char *name, double value) {
    TRegKey key(TRegRoot::LocalMachine, AdvancedSettings::KeyName());
    RegValue<double>(key, name, 0).Set(value);
  }

  Objects o;
  Stage stage{"Stage 1", false};
  KnownCommand *command = nullptr;
};

// The out-of-balance moment of a wall that is in equilibrium at 9.3 m:
// positive (overturning) when shorter.
double RootAt93(double height) { return 1000.0 * (9.3 - height); }

}  // namespace

TEST_F(WallLengthSearchTest, DefaultBoundsAndToleranceFindTheRoot) {
  ASSERT_EQ(Run(RootAt93), "");
  // The first calculation, then both bounds: formation + 0.01 m and the
  // specified wall.
  ASSERT_GE(command->trials.size(), 4u);
  EXPECT_DOUBLE_EQ(command->trials[0], 12.0);
  EXPECT_DOUBLE_EQ(command->trials[1], 6.01);
  EXPECT_DOUBLE_EQ(command->trials[2], 12.0);
  // The last trial is the root, within the 0.5 mm tolerance, and its
  // calculation is the result left on the command.
  EXPECT_NEAR(command->trials.back(), 9.3, 0.0005);
  ASSERT_NE(command->GetEarthPressures(), nullptr);
  EXPECT_NEAR(command->GetPrototype()->WallHeight().Value(), 9.3, 0.0005);
  EXPECT_EQ(stage.GetEarthPressuresAtMinSafeEmbedment(), command->GetEarthPressures());
  EXPECT_EQ(stage.GetWall()->Height().Value(), 12.0);  // the user's wall is untouched
  const std::vector<std::string> info = SearchTexts(Message::InformationIcon);
  ASSERT_FALSE(info.empty());
  EXPECT_EQ(info.front(), "Wall length varied between 6.01 m and 12 m");
}

TEST_F(WallLengthSearchTest, StoredLimitAndToleranceAreUsedAndBadOnesGiveTheDefaults) {
  Store("LengthSearchLimit", 0.5);
  Store("LengthSearchTolerance", 0.1);
  ASSERT_EQ(Run(RootAt93), "");
  EXPECT_DOUBLE_EQ(command->trials[1], 6.5);
  EXPECT_NEAR(command->trials.back(), 9.3, 0.1);
  const std::size_t coarse = command->trials.size();
  // A negative limit would start below the formation; a tolerance of 0
  // never ends.
  Store("LengthSearchLimit", -1.0);
  Store("LengthSearchTolerance", 0.0);
  ASSERT_EQ(Run(RootAt93), "");
  EXPECT_DOUBLE_EQ(command->trials[1], 6.01);
  EXPECT_NEAR(command->trials.back(), 9.3, 0.0005);
  EXPECT_GE(command->trials.size(), coarse);
}

TEST_F(WallLengthSearchTest, ASeepageLevelBelowTheFormationRaisesTheShortestWall) {
  // Seepage at 7 m: a cantilever's wall reaches 1 + toe-in below it.
  struct Case {
    unsigned toeIn;  // 0: no standard (20 %)
    bool propped;
    double lower;
  } const cases[] = {{0, false, 7 * 1.2 + 0.01}, {30, false, 7 * 1.3 + 0.01}, {20, true, 7.01}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lower);
    stage.EraseCommands();
    stage.RemoveWaterTables();
    stage.Add(o.Keep(NewSeepage(7)), 1);
    stage.Add(o.Keep(NewSeepage(7, "Seepage retained")), 0);
    Prop *prop = c.propped ? o.Keep(NewProp(1)) : nullptr;
    if (prop) stage.Add(prop);
    const auto standard = ToeIn(c.toeIn ? c.toeIn : 20);
    ASSERT_EQ(Run(RootAt93, 0.0, c.toeIn ? standard.get() : nullptr), "");
    EXPECT_NEAR(command->trials[1], c.lower, 1e-9);
    if (prop) stage.Remove(*prop);
  }
}

TEST_F(WallLengthSearchTest, NoRootNamesTheBoundsInMetres) {
  const std::string stable = Run([](double) { return -5.0; });
  EXPECT_EQ(stable, "The wall is stable for the lengths considered (6.01 m to 12 m)");
  EXPECT_EQ(command->GetEarthPressures(), nullptr);
  EXPECT_TRUE(command->Failed());
  EXPECT_EQ(Run([](double) { return 5.0; }),
            "The wall is unstable for the range of parameters considered (6.01 m to 12 m)");
}

TEST_F(WallLengthSearchTest, BermFailuresLengthenTheShortestWallThenHalveTheBracket) {
  // Five failures: 6.01, +1.5 three times, then 12.01 would reach the
  // specified wall, so the midpoint of 10.51 and 12. The fifth failure is
  // raised, so that the queue counts it, and no result is left.
  const std::string thrown = Run(RootAt93, 100.0);
  EXPECT_EQ(thrown.rfind("berm at ", 0), 0u) << thrown;
  EXPECT_TRUE(command->Failed());
  EXPECT_EQ(command->GetEarthPressures(), nullptr);
  // The first calculation is of the 12 m wall; each attempt fails at its
  // lower bound.
  const std::vector<double> expected = {12.0, 6.01, 7.51, 9.01, 10.51, 11.255};
  ASSERT_EQ(command->trials.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(command->trials[i], expected[i], 1e-9) << i;
  EXPECT_EQ(SearchTexts(Message::WarningIcon).size(), 5u);
  // The range text is made once, before any retry.
  EXPECT_EQ(SearchTexts(Message::InformationIcon).size(), 1u);
}

TEST_F(WallLengthSearchTest, ASearchThatSurvivesABermRetryEndsAtTheRoot) {
  ASSERT_EQ(Run(RootAt93, 7.0), "");
  EXPECT_EQ(SearchTexts(Message::WarningIcon).size(), 1u);
  EXPECT_DOUBLE_EQ(command->trials[2], 7.51);
  EXPECT_NEAR(command->trials.back(), 9.3, 0.0005);
  EXPECT_FALSE(command->Failed());
}

TEST_F(WallLengthSearchTest, AFailedSearchOnAMultiProppedWallKeepsTheLastTrialButSaysSo) {
  const auto stable = [](double) { return -5.0; };
  const std::string text = "The wall is stable for the lengths considered (6.01 m to 12 m)";
  // Not multi-propped: the failure goes on and the result is dropped.
  Prop *prop = o.Keep(NewProp(1));
  stage.Add(prop);
  EXPECT_EQ(Run(stable, 0.0, nullptr, true), text);
  EXPECT_EQ(command->GetEarthPressures(), nullptr);
  // Two props: the command succeeds with the last trial's result (the
  // specified wall), and the failure stands in the search's messages.
  stage.Add(static_cast<Prop *>(o.Keep(NewProp(3, "Prop 2"))));
  ASSERT_TRUE(stage.IsMultiPropped());
  EXPECT_EQ(Run(stable, 0.0, nullptr, true), "");
  EXPECT_FALSE(command->Failed());
  ASSERT_NE(command->GetEarthPressures(), nullptr);
  EXPECT_DOUBLE_EQ(command->trials.back(), 12.0);
  EXPECT_EQ(SearchTexts(Message::WarningIcon), std::vector<std::string>{text});
}

// Each trial's heading gives its length and its last line the
// out-of-balance moment, as a stream in its default form writes them: six
// significant digits, a negative moment that rounds to zero without its
// sign, and the decimal separator of the program's locale.
TEST_F(WallLengthSearchTest, TrialTextsGiveTheLengthAndTheMomentAsAStreamWritesThem) {
  // 3290 N m/m at the shortest wall (6.01 m), -0 at the specified 12 m:
  // the search ends at 12 m after its two bounds.
  const auto f = [](double h) { return h < 12.0 ? 1000.0 * (9.3 - h) : -0.0; };
  const auto trialTexts = [this] {
    std::vector<std::string> texts;
    if (const CompoundMsg *group = SearchGroup())
      for (const Message *m : group->Children())
        if (const auto *trial = dynamic_cast<const CompoundMsg *>(m)) {
          texts.push_back(trial->Text());
          if (!trial->Children().empty()) texts.push_back(trial->Children().back()->Text());
        }
    // The two bounds' trials.
    if (texts.size() > 4) texts.resize(4);
    return texts;
  };
  Run(f);
  EXPECT_EQ(trialTexts(), (std::vector<std::string>{"Length = 6.01 m", "Out of balance moment = 3.29 kNm/m",
                                                    "Length = 12 m", "Out of balance moment = 0 kNm/m"}));
  std::locale german;
  try {
    german = std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error &) {
    GTEST_SKIP() << "no de_DE.UTF-8 locale";
  }
  const std::locale old = std::locale::global(german);
  Run(f);
  const std::vector<std::string> texts = trialTexts();
  std::locale::global(old);
  EXPECT_EQ(texts, (std::vector<std::string>{"Length = 6,01 m", "Out of balance moment = 3,29 kNm/m",
                                             "Length = 12 m", "Out of balance moment = 0 kNm/m"}));
}

TEST(CalcCommandMakers, EveryNumberMakesItsCommandOrNone) {
  Stage stage("s", false);
  for (int number : {-1, 0, 1, 6, 8, 12}) {
    EXPECT_EQ(MakeCalcCommand(number, stage, nullptr, nullptr, OutputParams()), nullptr) << number;
  }
  const struct {
    int number;
    unsigned name;
  } made[] = {{2, 353}, {3, 355}, {4, 354}, {5, 356}, {7, 1258}};
  for (const auto &m : made) {
    std::unique_ptr<Stage::CalcCommand> c(MakeCalcCommand(m.number, stage, nullptr, nullptr, OutputParams()));
    ASSERT_NE(c, nullptr) << m.number;
    EXPECT_EQ(c->Name(), BastraString(m.name));
    EXPECT_NE(dynamic_cast<Stage::CalcEarthPr *>(c.get()), nullptr);
  }
  // One maker for several numbers, as the follow-on library registers.
  struct Named : Stage::CalcCommand {
    Named(int n, Stage &s) : CalcCommand(s, 360, nullptr, nullptr, OutputParams()), number(n) {}
    void Execute() override {}
    void OnFailure() override {}
    int number;
  };
  const CalcCommandMaker maker = [](int n, Stage &s, const DesignStandard *, const DesignOptions *,
                                    const OutputParams &) -> Stage::CalcCommand * { return new Named(n, s); };
  for (int n : {8, 11}) RegisterCalcCommand(n, maker);
  for (int n : {8, 11}) {
    std::unique_ptr<Stage::CalcCommand> c(MakeCalcCommand(n, stage, nullptr, nullptr, OutputParams()));
    ASSERT_NE(dynamic_cast<Named *>(c.get()), nullptr);
    EXPECT_EQ(static_cast<Named *>(c.get())->number, n);
  }
  for (int n : {8, 11}) RegisterCalcCommand(n, nullptr);
  EXPECT_EQ(MakeCalcCommand(8, stage, nullptr, nullptr, OutputParams()), nullptr);
  EXPECT_THROW(RegisterCalcCommand(6, nullptr), InvalidInput);
  EXPECT_THROW(RegisterCalcCommand(1, nullptr), InvalidInput);
}

// ---------------------------------------------------------------- berm

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

// k = tan(45 deg - phi'd / 2): how far the influence line of a berm's
// face falls per metre across it, phi'd from tan phi' / factor.
double FaceK(double phi, double factor) {
  return std::tan(45 * kDegree - std::atan(std::tan(phi * kDegree) / factor) / 2);
}

// An anchored wall (anchor at 1 m) before a berm in dry sand (phi' 30,
// 19 kN/m3 on both sides, a uniform surcharge behind) under EC7 (ENV)
// case C: formation 6 m, crest 2 m higher, flat 1 m, face 2 m wide. The
// case's unplanned excavation, 10 % of the 3 m below the anchor, lowers
// the formation to 6.3 m and the crest to 4.3 m, where the searches start.
// The face's influence crosses 3 m of berm below 6.3 m: with the case's
// 1.25 on tan phi', k = 0.63963 and the influence fits in a wall of
// 6.3 + 3 k = 8.2189 m; unfactored (at failure) k = tan 30 deg and
// 8.0321 m.
class BermWallTest : public SettingsTest {
 protected:
  struct Layer {
    double thickness, phi;
  };
  void Build(double surcharge, std::vector<Layer> front = {{40, 30}}, double flat = 1, double width = 2) {
    stage = std::make_unique<Stage>("Stage 1", false);
    for (int side = 0; side < 2; ++side) {
      auto *borehole = o.Keep(new Borehole(side ? "B1" : "B0"));
      for (const Layer &l : side ? front : std::vector<Layer>{{40, 30}})
        borehole->AddLayer(o.Keep(NewLayer(l.thickness, NewSand(l.phi), "L")));
      stage->Add(borehole, side);
    }
    stage->Add(o.Keep(NewGround()), 0);
    stage->Add(static_cast<Excavation *>(o.Keep(new Berm("Berm 1", M(6), M(width), M(2), M(flat)))));
    wall = o.Keep(NewWall(12));
    stage->Add(wall, 0);
    stage->Add(o.Keep(NewAnchor(1)));
    stage->Add(o.Keep(new UniformSurcharge("Surcharge 1", surch::Pressure(surcharge * 1e3), M(0),
                                          Action::def_duration, Action::def_effect)),
              0);
    stage->ClearMessages();
  }
  Sand *NewSand(double phi) {
    return o.Keep(new Sand("S", 3, 0, Soil::Peak, analysis::UnitWeight(19e3), analysis::UnitWeight(19e3), Angle(phi),
                           analysis::Pressure(0)));
  }
  // Runs command 2, 3 or 5 on the wall of the given length; the thrown
  // text is kept in thrown.
  template <class Command>
  Command *Calculate(int number, double length) {
    wall->Height(M(length));
    stage->EraseCommands();
    auto *command = new Command(*stage, design, nullptr, OutputParams());
    stage->AddCommand(number, command);
    thrown.clear();
    try {
      command->Run();
    } catch (const Exception &e) {
      thrown = e.why();
    }
    return command;
  }
  // The wall length that command 3 or 5 finds (0 for none).
  double Found(int number, double length) {
    const Stage::CalcEarthPr *command =
        number == 3 ? static_cast<Stage::CalcEarthPr *>(Calculate<Stage::CalcEarthPrAtMinSafeEmbedment>(3, length))
                    : Calculate<Stage::CalcEarthPrAtFailure>(5, length);
    return command->GetEarthPressures() ? command->GetPrototype()->WallHeight().Value() : 0.0;
  }
  // Whether the wall of the length is in equilibrium as built, with the
  // standard's factors (command 3) or unfactored (command 5), and the
  // standard's unplanned excavation either way.
  bool InEquilibrium(int number, double length) {
    wall->Height(M(length));
    stage->EraseCommands();
    auto *command = new Stage::CalcEarthPrAsBuilt(*stage, design, nullptr, OutputParams());
    if (number == 5) command->SetReplacementStandard(new UnfactoredDesignStandard(*design));
    stage->AddCommand(2, command);
    command->Run();
    const EarthPressures *result = command->GetEarthPressures();
    return result && result->IsInEquilibrium();
  }
  // The texts of the search's own messages and trials, in order.
  std::vector<std::string> SearchTexts() const {
    std::vector<std::string> texts;
    struct Find : UnaryFunctor<const Message *, void> {
      void operator()(const Message *m) override {
        if (!found && m->Text() == BastraString(858)) found = dynamic_cast<const CompoundMsg *>(m);
        if (!found) m->ForEachChildMessage(*this);
      }
      const CompoundMsg *found = nullptr;
    } find;
    stage->ForEachMessage(find);
    if (find.found)
      for (const Message *m : find.found->Children()) texts.push_back(m->Text());
    return texts;
  }
  // Command number, given walls from just past the root (roughly known) to
  // three times it, finds one length for all, longer than the shortest
  // wall the berm allows, and that wall is in equilibrium as built.
  void ExpectOneLengthFromEveryLongerWall(int number, double root, double shortest) {
    std::vector<double> found;
    for (double length : {root + 0.02, 1.1 * root, 1.5 * root, 2 * root, 3 * root}) {
      found.push_back(Found(number, length));
      EXPECT_EQ(thrown, "") << length;
    }
    for (double f : found) EXPECT_NEAR(f, found.front(), 0.001);
    EXPECT_LT(found.front(), root + 0.02);
    EXPECT_GT(found.front(), shortest);
    if (found.front() > shortest) {
      EXPECT_TRUE(InEquilibrium(number, found.front()));
    }
  }
  // The %MIN of "... considered (%MIN m to %MAX m)".
  static double RangeStart(const std::string &text) {
    const std::size_t at = text.find('(');
    return at == std::string::npos ? 0.0 : std::stod(text.substr(at + 1));
  }

  Objects o;
  std::unique_ptr<Stage> stage;
  Wall *wall = nullptr;
  Eurocode7CaseC standard;
  const DesignStandard *design = &standard;  // the one the commands use
  std::string thrown;
};

}  // namespace

// Each case's root lies deeper than the shortest wall that takes the
// berm's whole influence, and shallower than where lengthening the wall
// by the distance left across the berm lands (8.731 m and 8.561 m here),
// a distance that is up to 1/k times the depth still lacking. A second
// anchor above the first makes the wall multi-propped, whose search keeps
// its last trial when it finds no root.
TEST_F(BermWallTest, EveryLongerSpecifiedWallFindsTheOneLengthInEquilibrium) {
  const double k = FaceK(30, 1.25);
  struct Case {
    int number, anchors;
    double surcharge, root, shortest;  // root: to choose the lengths
    std::vector<Layer> front;
    double flat, width;
  } const cases[] = {
      {3, 1, 80, 8.39, 6.3 + 3 * k, {{40, 30}}, 1, 2},
      {5, 1, 250, 8.22, 6.3 + 3 * FaceK(30, 1), {{40, 30}}, 1, 2},
      {3, 2, 80, 8.43, 6.3 + 3 * k, {{40, 30}}, 1, 2},
      // phi' 36 from 7.5 m: 1.2 m at k(30), the rest of the 3 m at k(36).
      {3, 1, 120, 8.55, 7.5 + (3 - 1.2 / k) * FaceK(36, 1.25), {{7.5, 30}, {40, 36}}, 1, 2},
      // A flat of 6 m and a face 1 m wide: the line crosses 7 m.
      {3, 1, 360, 11.10, 6.3 + 7 * k, {{40, 30}}, 6, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.root);
    Build(c.surcharge, c.front, c.flat, c.width);
    if (c.anchors == 2) stage->Add(o.Keep(NewAnchor(0.5, "Anchor 2")));
    ExpectOneLengthFromEveryLongerWall(c.number, c.root, c.shortest);
  }
}

// After the shortest wall (the crest + 0.01 m) fails, the search goes on
// from the shortest wall that takes the berm's whole influence, and a
// wall stable wherever the berm fits says so from there. A cantilever's
// analysis toe lies 1/1.2 of its embedment below the crest (4.4 m, the
// formation 6.4 m after 10 % of the 4 m), so its wall reaches 1.2 times
// as deep below the crest as the influence.
TEST_F(BermWallTest, TheSearchGoesOnFromTheShortestWallTheBermAllows) {
  const double k = FaceK(30, 1.25);
  struct Case {
    int number;
    double surcharge;
    std::vector<Layer> front;
    bool anchored, stable;  // stable: no root, stable from the shortest wall on
    double shortest;
  } const cases[] = {
      {3, 20, {{40, 30}}, true, true, 6.3 + 3 * k},
      {5, 80, {{40, 30}}, true, true, 6.3 + 3 * FaceK(30, 1)},
      {3, 10, {{7.5, 30}, {40, 36}}, true, true, 7.5 + (3 - 1.2 / k) * FaceK(36, 1.25)},
      {3, 10, {{40, 30}}, false, false, 4.4 + 1.2 * (2 + 3 * k)},
  };
  EXPECT_NEAR(6.3 + 3 * k, 8.2189, 1e-4);  // 6.3 + 3 tan 32.60 deg
  for (const Case &c : cases) {
    SCOPED_TRACE(c.shortest);
    Build(c.surcharge, c.front);
    if (!c.anchored) stage->RemoveAnchors();
    Found(c.number, 20);
    // One warning, then the trial of the shortest wall.
    const std::vector<std::string> texts = SearchTexts();
    const auto warning = std::find(texts.begin(), texts.end(), "Wall is too short to determine full influence of berm");
    ASSERT_NE(warning, texts.end());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), *warning), 1);
    ASSERT_NE(warning + 1, texts.end());
    ASSERT_EQ(warning[1].rfind("Length = ", 0), 0u) << warning[1];
    EXPECT_NEAR(std::stod(warning[1].substr(9)), c.shortest, 5e-5) << warning[1];
    if (c.stable) {
      EXPECT_EQ(thrown.rfind("The wall is stable for the lengths considered (", 0), 0u) << thrown;
      EXPECT_NEAR(RangeStart(thrown), c.shortest, 5e-5) << thrown;
    } else {
      EXPECT_EQ(thrown, "");
    }
  }
}

// The berm's face line from 6 m across 3 m: the model of a 7 m wall lacks
// the depth still needed below 7 m, layer by layer; the length left across
// the berm is what the line has not yet crossed.
TEST_F(BermWallTest, TheModelTellsTheDepthTheBermStillNeeds) {
  const double k30 = FaceK(30, 1.25), k36 = FaceK(36, 1.25);
  struct Case {
    std::vector<Layer> front;
    double depth, left;
  } const cases[] = {
      {{{40, 30}}, 6 + 3 * k30, 3 - 1 / k30},
      {{{7.5, 30}, {40, 36}}, 7.5 + (3 - 1.5 / k30) * k36, 3 - 1 / k30},
      // phi' 36 down to 6.5 m, 30 down to 7.5 m, 36 below.
      {{{6.5, 36}, {1.0, 30}, {40, 36}}, 7.5 + (3 - 0.5 / k36 - 1 / k30) * k36, 3 - 0.5 / k36 - 0.5 / k30},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.depth);
    Build(10, c.front);
    wall->Height(M(7));
    LimEqEarthPressures model(2, stage.get(), &standard, nullptr);
    try {
      model.Calculate(false);
      ADD_FAILURE() << "no berm influence error";
    } catch (const BermInfluenceException &e) {
      EXPECT_NEAR(e.Depth.Value(), c.depth, 1e-9);
      EXPECT_NEAR(e.Length.Value(), c.left, 1e-9);
    }
  }
}

// ------------------------------------------------------ a long flat top

namespace {

// A cantilever before a berm 1 m high, with a flat top of 10 m and a face
// 0.5 m wide, on a formation at 6 m (crest 5 m), in dry sand of phi' 36
// (19 kN/m3; behind the wall as given). With tan phi' unfactored (EC7
// case B, or any case at failure) the flat's influence line ends
// F tan phi' = 10 tan 36 deg = 7.2654 m below the crest, deeper than the
// face's, which ends H + (F + W) tan(45 deg - phi'/2) = 1 + 10.5 tan 27
// deg = 6.3500 m below it. The berm's weight, 19 kPa, is then kept down
// to the shallower line, taken off linearly down to the deeper and wholly
// below it.
class FlatToppedBermTest : public BermWallTest {
 protected:
  // Sand 60 m deep on both sides, for walls of up to 50 m.
  void BuildFlatTop(double surcharge, double retainedPhi = 36) {
    Build(surcharge, {{60, 36}});
    auto *retained = o.Keep(new Borehole("B0"));
    retained->AddLayer(o.Keep(NewLayer(60, NewSand(retainedPhi), "L")));
    stage->Add(retained, 0);
    stage->Add(static_cast<Excavation *>(o.Keep(new Berm("Berm 1", M(6), M(0.5), M(1), M(10)))));
    stage->RemoveAnchors();
  }
  static constexpr double kGamma = 19e3, kHeight = 1, kFlat = 10, kWidth = 0.5;
  // Below the crest: the face's line and the flat's, unfactored.
  static double FaceLine() { return kHeight + (kFlat + kWidth) * FaceK(36, 1); }
  static double FlatLine() { return kFlat * std::tan(36 * kDegree); }
  Eurocode7CaseB caseB;
};

}  // namespace

// The excavated side's vertical stress at every point of the model,
// against gamma z' less the berm's weight taken off between the lines
// (z' below the crest), with points above, between and below them.
TEST_F(FlatToppedBermTest, TheWeightIsTakenOffBetweenTheShallowerAndTheDeeperLine) {
  const double upper = FaceLine(), lower = FlatLine(), crest = 5, p = kGamma * kHeight;
  ASSERT_NEAR(upper, 6.3500, 1e-4);
  ASSERT_NEAR(lower, 7.2654, 1e-4);
  BuildFlatTop(10);
  wall->Height(M(20));
  LimEqEarthPressures model(2, stage.get(), &caseB, nullptr);
  model.Calculate(true);  // with the structural forces' points between nodes
  int above = 0, between = 0, below = 0;
  double nearestUpper = 1e9, nearestLower = 1e9;
  for (const Horizon *h : model.Horizons())
    for (const SubHorizon *s : h->SubHorizons()) {
      const double z = s->Depth().Value() - crest;
      if (z <= 0) continue;
      nearestUpper = std::min(nearestUpper, std::abs(z - upper));
      nearestLower = std::min(nearestLower, std::abs(z - lower));
      double lost = 0;
      if (z >= lower) {
        lost = p, ++below;
      } else if (z > upper) {
        lost = p * (z - upper) / (lower - upper), ++between;
      } else {
        ++above;
      }
      EXPECT_NEAR(s->VertEffectiveStress(1).Value(), kGamma * z - lost, 1e-6) << "z' " << z;
    }
  EXPECT_GT(above, 10);
  EXPECT_GT(between, 10);
  EXPECT_GT(below, 10);
  // A point at each line (one within the model's 0.1 mm stands for it).
  EXPECT_LT(nearestUpper, 1e-4);
  EXPECT_LT(nearestLower, 1e-4);
}

// The minimum safe embedment (case B) and the wall at failure (case C,
// unfactored) are found, the same for every longer specified wall, and
// that wall is in equilibrium as built. A cantilever's wall reaches 1.2
// times as deep below the crest (5.5 m after the cases' 0.5 m unplanned
// excavation) as the deeper line; sand of phi' 30 behind the wall and a
// surcharge of 500 kPa put the root below that, and three times the root
// within the longest wall (50 m).
TEST_F(FlatToppedBermTest, EveryLongerSpecifiedWallFindsTheOneLengthInEquilibrium) {
  struct Case {
    int number;
    bool caseB;
    double root;  // to choose the lengths
  } const cases[] = {
      {3, true, 15.44},
      {5, false, 14.91},
  };
  const double shortest = 5.5 + 1.2 * FlatLine();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.number);
    BuildFlatTop(500, 30);
    if (c.caseB) design = &caseB;
    ExpectOneLengthFromEveryLongerWall(c.number, c.root, shortest);
    design = &standard;
  }
}

// ------------------------------------------------ where the lines meet

namespace {

// A cantilever before a berm 1 m high with a face 0.5 m wide on a
// formation at 8 m (crest 7 m), in dry sand of phi' 36 and 18 kN/m3 on
// both sides; every factor 1 and Rankine's coefficients, Ka = (1 - sin 36
// deg) / (1 + sin 36 deg), Kp = 1 / Ka. A flat top of 5.781861655 m puts
// the flat's line, F tan 36 deg, and the face's, H + (F + W) tan 27 deg,
// 4.2008 m below the crest within a hair of each other.
class CrossingBermLinesTest : public BermWallTest {
 protected:
  static constexpr double kCrest = 7, kHeight = 1, kWidth = 0.5, kPhi = 36, kCrossingFlat = 5.781861655;
  void BuildCrossing(double flat) {
    stage = std::make_unique<Stage>("Stage 1", false);
    auto *sand = o.Keep(new Sand("S", 3, 0, Soil::Peak, analysis::UnitWeight(18e3), analysis::UnitWeight(18e3),
                                 Angle(kPhi), analysis::Pressure(0)));
    for (int side = 0; side < 2; ++side) {
      auto *borehole = o.Keep(new Borehole(side ? "B1" : "B0"));
      borehole->AddLayer(o.Keep(NewLayer(60, sand, "L")));
      stage->Add(borehole, side);
    }
    stage->Add(o.Keep(NewGround()), 0);
    auto *berm = o.Keep(new Berm("Berm 1", M(kCrest + kHeight), M(kWidth), M(kHeight), M(flat)));
    stage->Add(static_cast<Excavation *>(berm));
    wall = o.Keep(NewWall(20));
    stage->Add(wall, 0);
    stage->ClearMessages();
    unit->SetLimitingCoeffs(new Rankine);
    design = unit.get();
  }
  // The two lines below the crest.
  static double FlatLine(double flat) { return flat * std::tan(kPhi * kDegree); }
  static double FaceLine(double flat) { return kHeight + (flat + kWidth) * FaceK(kPhi, 1); }
  // The minimum safe wall by hand. Moments about the analysis toe t: the
  // retained side's active pressure gives Ka gamma t^3 / 6; the excavated
  // side's passive, on gamma (z - crest), gives Kp gamma (t - crest)^3 / 6
  // less what the berm's weight gamma H, taken off linearly between the
  // lines at crest + a and crest + b (at once where they meet), would have
  // given: Kp gamma H ((t - m)^2 / 2 + w^2 / 24), m the lines' mid-depth and
  // w = |b - a|. Equal moments, by bisection; the wall reaches 1.2 times as
  // deep below the crest as t.
  static double HandWall(double flat) {
    const double ka = (1 - std::sin(kPhi * kDegree)) / (1 + std::sin(kPhi * kDegree)), kp = 1 / ka;
    const double a = FlatLine(flat), b = FaceLine(flat);
    const double m = kCrest + (a + b) / 2, w = std::fabs(b - a);
    const auto out = [&](double t) {
      return ka * std::pow(t, 3) - kp * (std::pow(t - kCrest, 3) - 3 * kHeight * (std::pow(t - m, 2) + w * w / 12));
    };
    double lo = kCrest + std::max(a, b), hi = 30;  // out(lo) > 0 > out(hi)
    for (int i = 0; i < 100; ++i) (out((lo + hi) / 2) > 0 ? lo : hi) = (lo + hi) / 2;
    return kCrest + 1.2 * ((lo + hi) / 2 - kCrest);
  }
  std::unique_ptr<CustomDesignStandard> unit = UnitFactorStandard();
};

}  // namespace

// Where the two lines meet the berm's weight goes at once at them, however
// near they lie to each other; a flat 4.6 mm shorter or longer takes it
// off across the 1 mm between them. The minimum safe wall changes smoothly
// with the flat through the crossing: 12.7994 m, 12.7991 m, 12.7987 m by
// hand.
TEST_F(CrossingBermLinesTest, TheMinimumSafeWallWhereTheTwoLinesMeetIsTheHandFigure) {
  ASSERT_NEAR(FlatLine(kCrossingFlat), 4.2008, 1e-4);
  ASSERT_NEAR(FaceLine(kCrossingFlat) - FlatLine(kCrossingFlat), 0, 1e-9);
  struct Case {
    double flat, wall;
  } const cases[] = {{kCrossingFlat - 0.0046, 12.7994}, {kCrossingFlat, 12.7991}, {kCrossingFlat + 0.0046, 12.7987}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.flat);
    EXPECT_NEAR(HandWall(c.flat), c.wall, 5e-5);
    BuildCrossing(c.flat);
    EXPECT_NEAR(Found(3, 20), HandWall(c.flat), 5e-4);
    EXPECT_EQ(thrown, "");
  }
  // The model of the crossing, with the structural forces' points between
  // its nodes: the excavated side's vertical stress gamma z' (z' below the
  // crest) above the line, at the line's last point above it too, and
  // gamma (z' - H) from its first point below it on.
  BuildCrossing(kCrossingFlat);
  wall->Height(M(13));
  LimEqEarthPressures model(2, stage.get(), unit.get(), nullptr);
  model.Calculate(true);
  const double line = FlatLine(kCrossingFlat);
  int kept = 0, lost = 0;
  for (const Horizon *h : model.Horizons())
    for (const SubHorizon *s : h->SubHorizons()) {
      const double z = s->Depth().Value() - kCrest;
      if (z <= 0) continue;
      const bool below = z > line + 1e-4 || (z > line - 1e-4 && s != h->BottomSubHorizon());
      (below ? lost : kept) += std::abs(z - line) < 1e-4;
      EXPECT_NEAR(s->VertEffectiveStress(1).Value(), 18e3 * (z - (below ? kHeight : 0)), 1e-6) << "z' " << z;
    }
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(lost, 1);
}

// A berm 2 m high with a steep face whose lower half (22 kN/m3 from 5 m)
// is heavier than its upper (14 kN/m3): with no flat its weight goes from
// the crest (4.3 m after case C's unplanned excavation) to 2 m + 0.1 k
// below it. At 5 m the ground carries 14 x 0.7 = 9.8 kPa, and 38.4 kPa x
// 0.7 / 2.064 = 13.0 kPa would be taken off: refused, naming the berm and
// what to change. A flat of 4 m (the flat's line 1.85 m below the crest)
// or a face 3 m wide (the loss 6.9 kPa there) is calculated.
TEST_F(BermWallTest, ABermThatWouldTakeOffMoreThanTheGroundCarriesIsRefusedNamingIt) {
  struct Case {
    double flat, width;
    const char *thrown;
  } const cases[] = {
      {0, 0.1,
       "The berm 'Berm 1' takes more weight off the ground at 5 m than the ground there carries: give the berm a "
       "longer flat top or a wider face"},
      {4, 0.1, ""},
      {0, 3, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.flat + c.width);
    Build(10, {{40, 30}}, c.flat, c.width);
    auto *front = o.Keep(new Borehole("B1"));
    for (const auto &[thickness, gamma] : {std::pair{5.0, 14e3}, std::pair{40.0, 22e3}})
      front->AddLayer(o.Keep(NewLayer(thickness,
                                      o.Keep(new Sand("S", 3, 0, Soil::Peak, analysis::UnitWeight(gamma),
                                                      analysis::UnitWeight(gamma), Angle(30), analysis::Pressure(0))),
                                      "L")));
    stage->Add(front, 1);
    Calculate<Stage::CalcEarthPrAsBuilt>(2, 12);
    EXPECT_EQ(thrown, c.thrown);
  }
}

// ------------------------------------------------------ a berm under water

namespace {

// BermWallTest's berm (crest 4 m, formation 6 m, flat 1 m, face 2 m wide,
// sand of 19 kN/m3, phi' 30, case C) with the excavated side's water at
// or above its base. Where the berm is gone the water still stands, so
// the ground there carries the berm's soil less the water it displaced:
// gamma per metre above the water, gamma - gamma_w below it, as far as
// the pore pressure at the berm's base shows the water standing; a dry
// water table holds none.
class SubmergedBermTest : public BermWallTest {
 protected:
  enum Kind { kGround, kStanding, kSeepage, kDry, kUndrained };
  struct Water {
    double depth;
    Kind kind;       // kUndrained: a ground water table over clay, short term
    double counted;  // metres of the berm whose water still stands
    double second;   // a second ground water table, or 0
  };
  void BuildWet(double surcharge, const Water &w) {
    Build(surcharge);
    WaterTable *table = nullptr;
    switch (w.kind) {
      case kStanding:
        table = NewStandingWater(w.depth);
        break;
      case kSeepage:
        table = NewSeepage(w.depth);
        stage->Add(o.Keep(NewSeepage(2, "Seepage 0")), 0);
        break;
      case kDry:
        table = new DryWaterTable("Dry 1", M(w.depth));
        break;
      default:
        table = NewWaterTable(w.depth);
    }
    stage->Add(o.Keep(table), 1);
    if (w.second > 0) stage->Add(o.Keep(NewWaterTable(w.second, "Water 2")), 1);
    if (w.kind != kUndrained) return;
    stage->SetShortTerm(true);
    auto *front = o.Keep(new Borehole("B1"));
    const analysis::UnitWeight gamma(kGamma);
    front->AddLayer(o.Keep(new UndrainedLayer(
        "L", M(40), Angle(0), ::Layer::Ratio(1.0),
        o.Keep(new Clay("C", 4, 3, Soil::Peak, gamma, gamma, Angle(30), analysis::Pressure(0),
                        analysis::Pressure(10e3), analysis::UnitWeight(0), M(0), false)))));
    stage->Add(front, 1);
  }
  static constexpr double kGamma = 19e3, kGammaW = 1000 * 9.80665, kCrest = 4, kBase = 6;
  // The last: water standing above the crest over ground water of its own
  // from 5 m, whose pressure starts again from nothing there; the pressure
  // at the base (gamma_w x 1 m) is what the water above the crest already
  // weighs, so none of the berm's water is counted.
  static constexpr Water kWaters[] = {{4, kGround, 2, 0},  {5, kGround, 1, 0},    {3, kStanding, 2, 0},
                                      {4, kSeepage, 2, 0}, {4, kUndrained, 2, 0}, {4, kDry, 0, 0},
                                      {3, kStanding, 0, 5}};
};

}  // namespace

// The excavated side's vertical stresses at every point below the crest
// of a 20 m wall's model, against the stresses worked by hand. The total:
// the water above the crest, gamma (z - 4) of the soil, less the berm's
// weight p taken off between the flat's line 1 tan phi'd and the face's
// 2 + 3 tan(45 deg - phi'd/2) below the crest; the effective, that less
// gamma_w (z - w) in drained ground (the linear seepage's own pressures
// not worked here). Below both lines they are a plain excavation's to
// 6 m under the same water: in drained ground (gamma - gamma_w)(z - 6)
// effective, otherwise gamma_w (6 - w) + gamma (z - 6) total (none of the
// water for a dry table).
TEST_F(SubmergedBermTest, TheGroundBelowKeepsTheStressOfTheSameSiteWithoutTheBerm) {
  const double upper = std::tan(30 * kDegree) / 1.25, lower = 2 + 3 * FaceK(30, 1.25);
  for (const Water &w : kWaters) {
    SCOPED_TRACE(testing::Message() << w.depth << " kind " << w.kind << " second " << w.second);
    BuildWet(10, w);
    wall->Height(M(20));
    LimEqEarthPressures model(2, stage.get(), &standard, nullptr);
    try {
      model.Calculate(true);
    } catch (const Exception &e) {
      ADD_FAILURE() << e.why();
      continue;
    }
    const double water = w.kind == kDry ? 0 : kGammaW;  // what a metre of the water weighs
    const double p = kGamma * (kBase - kCrest) - water * w.counted, atCrest = water * std::max(0.0, kCrest - w.depth);
    const bool drained = w.kind != kUndrained, ownPressures = w.kind != kSeepage;
    int above = 0, between = 0, below = 0;
    for (const Horizon *h : model.Horizons())
      for (const SubHorizon *s : h->SubHorizons()) {
        const double z = s->Depth().Value(), zc = z - kCrest;
        if (zc <= 0) continue;
        const double effective = s->VertEffectiveStress(1).Value(), u = s->PoreWaterPressure(1).Value();
        // The table of the point's horizon: at 5 m the second one's starts
        // afresh below the first one's.
        const double table = h->GetWaterTable(1) ? h->GetWaterTable(1)->Depth().Value() : w.depth;
        const double hydrostatic = drained ? water * std::max(0.0, z - table) : 0;
        double lost = 0;
        if (zc >= lower) {
          lost = p, ++below;
          if (drained && ownPressures) {
            EXPECT_NEAR(effective, (kGamma - water) * (z - kBase), 1e-6) << "z " << z;
          } else {
            EXPECT_NEAR(effective + u, water * (kBase - w.depth) + kGamma * (z - kBase), 1e-6) << "z " << z;
          }
        } else if (zc > upper) {
          lost = p * (zc - upper) / (lower - upper), ++between;
        } else {
          ++above;
        }
        EXPECT_NEAR(effective + u, atCrest + kGamma * zc - lost, 1e-6) << "z " << z;
        if (ownPressures) {
          EXPECT_NEAR(u, hydrostatic, 1e-6) << "z " << z;
        }
      }
    EXPECT_GT(above, 10);
    EXPECT_GT(between, 10);
    EXPECT_GT(below, 10);
    // The model of that plain excavation, with the water standing over the
    // formation, gives the same stresses there.
    if (w.kind == kSeepage || w.kind == kDry || w.second > 0) continue;
    stage->Add(static_cast<Excavation *>(o.Keep(NewExcavation(kBase, "Berm 1"))));  // in the berm's place
    stage->RemoveWaterTables(1);
    stage->Add(o.Keep(NewStandingWater(w.depth)), 1);
    LimEqEarthPressures plain(2, stage.get(), &standard, nullptr);
    plain.Calculate(true);
    // The points at 10.2 m and 18 m (the plain excavation's nodes at 1.7
    // and 3 times its depth) and the toe, found within a micrometre.
    const auto at = [](const EarthPressures &m, double z) -> const SubHorizon * {
      for (const Horizon *h : m.Horizons())
        for (const SubHorizon *s : h->SubHorizons())
          if (std::abs(s->Depth().Value() - z) < 1e-6) return s;
      return nullptr;
    };
    for (double z : {10.2, 18.0, 20.0}) {
      const SubHorizon *a = at(plain, z), *b = at(model, z);
      ASSERT_TRUE(a && b) << "z " << z;
      EXPECT_NEAR(b->VertEffectiveStress(1).Value(), a->VertEffectiveStress(1).Value(), 0.1) << "z " << z;
      EXPECT_NEAR(b->VertTotalStress(1).Value(), a->VertTotalStress(1).Value(), 0.1) << "z " << z;
    }
  }
}

// Command 2 on the 12 m wall gives a result, and command 3 finds a length
// at which the wall as built is in equilibrium, the same from every
// longer specified wall.
TEST_F(SubmergedBermTest, TheWallIsCalculatedAndItsLengthFound) {
  for (const Water &w : kWaters) {
    SCOPED_TRACE(testing::Message() << w.depth << " kind " << w.kind);
    BuildWet(80, w);
    Calculate<Stage::CalcEarthPrAsBuilt>(2, 12);
    EXPECT_EQ(thrown, "");
    std::vector<double> found;
    for (double length : {20.0, 30.0}) {
      found.push_back(Found(3, length));
      EXPECT_EQ(thrown, "") << length;
    }
    ASSERT_GT(found.front(), 6.3 + 3 * FaceK(30, 1.25));  // the berm's influence within the wall
    EXPECT_NEAR(found.back(), found.front(), 0.001);
    EXPECT_TRUE(InEquilibrium(3, found.front()));
  }
}

// A layer boundary 0.5 mm above the berm's base, closer to the base's node
// than the model's thinnest horizon (1 mm), is one node with the base, at
// the base: the berm's lowest horizon ends there, the boundary's slice
// within it. The water standing in the berm's place (ground water from the
// crest) is found at the foot of that lowest horizon, and the ground far
// below keeps a plain excavation's effective stress (gamma - gamma_w)(z -
// 6) under the same water (the whole weight of the berm's water, 2
// gamma_w, taken off as well would leave too little ground there).
TEST_F(SubmergedBermTest, TheBermsWaterIsFoundAtTheFootOfItsLowestHorizon) {
  Build(10, {{kBase - 0.0005, 30}, {40, 30}});
  stage->Add(o.Keep(NewWaterTable(kCrest)), 1);
  wall->Height(M(20));
  LimEqEarthPressures model(2, stage.get(), &standard, nullptr);
  ASSERT_NO_THROW(model.Calculate(true));
  const double lower = kCrest + 2 + 3 * FaceK(30, 1.25);
  int below = 0, endsAtBase = 0;
  for (const Horizon *h : model.Horizons()) {
    if (h->Bottom().Value() == kBase) ++endsAtBase;
    for (const SubHorizon *s : h->SubHorizons()) {
      const double z = s->Depth().Value();
      if (z < lower) continue;
      EXPECT_NEAR(s->VertEffectiveStress(1).Value(), (kGamma - kGammaW) * (z - kBase), 1e-3) << "z " << z;
      ++below;
    }
  }
  EXPECT_EQ(endsAtBase, 1);
  EXPECT_GT(below, 10);
}

// ------------------------------------------------- berm and safety reserve

namespace {

// Command 4 on BermWallTest's anchored wall with 20 kPa behind. A reserve
// R makes the factor on tan phi' 1 + 0.25 R (1.25 at R = 1), which flattens
// phi'd and steepens the face's influence line: across its 3 m it reaches
// 6.3 + 3 k below the crest, past the toe of a wall of length H once
// k > (H - 6.3) / 3. The largest reserve the berm allows is therefore
// R = 4 (tan 30 deg / tan phi'd - 1) with phi'd = 90 deg - 2 atan k.
class BermReserveTest : public BermWallTest {
 protected:
  static constexpr double kTolerance = 0.001;  // the reserve search's default
  static void Store(const char *name, double value) {
    TRegKey key(TRegRoot::LocalMachine, AdvancedSettings::KeyName());
    RegValue<double>(key, name, 0).Set(value);
  }
  static double LargestReserveTheBermAllows(double length) {
    const double k = (length - 6.3) / 3;
    const double phiD = 90 * kDegree - 2 * std::atan(k);
    return 4 * (std::tan(30 * kDegree) / std::tan(phiD) - 1);
  }
  // The out-of-balance moment (N m/m) of the wall of the length calculated
  // as built with the standard's factors raised by the reserve (the
  // standard's own unplanned excavation); NaN when the calculation fails,
  // its text in thrown.
  double OutOfBalanceAt(double length, double reserve) {
    wall->Height(M(length));
    stage->EraseCommands();
    auto *command = new Stage::CalcEarthPrAsBuilt(*stage, &standard, nullptr, OutputParams());
    command->SetReplacementStandard(new SaferDesignStandard(standard, Ratio_t(reserve)));
    stage->AddCommand(2, command);
    thrown.clear();
    try {
      command->Run();
    } catch (const Exception &e) {
      thrown = e.why();
    }
    const EarthPressures *result = command->GetEarthPressures();
    return result ? result->OutOfBalanceMoment().Value() : std::nan("");
  }
};

}  // namespace

// A wall that stands at the design factors with the berm's influence
// inside it gets its reserve, or is stable up to the largest reserve the
// berm allows, within the search's tolerance. Where a trial reserve
// carries the influence below the toe, the search warns and goes on from
// halfway back to the largest reserve known to fit, at first 1 (the design
// factors); a wall stable there may still find its reserve below the one
// that failed (8.37 m), so the search halves that bracket too.
TEST_F(BermReserveTest, CommandFourFindsTheReserveTheBermAllows) {
  const std::string berm = "Wall is too short to determine full influence of berm";
  const std::string stable = "The wall is stable for the range of safety factors considered (1 to ";
  const std::string trial = "Safety reserve = ";
  struct Case {
    double length;
    bool root;  // false: stable wherever the berm fits
    bool retried;
  } const cases[] = {{8.25, false, true}, {8.3, false, true}, {8.37, true, true}, {8.5, true, true}, {9.0, true, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.length);
    Build(20);
    // The berm's limit, checked by calculating the wall either side of it.
    const double limit = LargestReserveTheBermAllows(c.length);
    EXPECT_FALSE(std::isnan(OutOfBalanceAt(c.length, limit - 0.001))) << thrown;
    EXPECT_TRUE(std::isnan(OutOfBalanceAt(c.length, limit + 0.001)));
    EXPECT_EQ(thrown, berm);

    auto *command = Calculate<Stage::CalcEarthPrWithMaxSafetyFactors>(4, c.length);
    // Every trial beyond the limit fails with a warning, every other is
    // calculated (the trials' texts have six significant digits); the
    // first retry is halfway between 1 and the first bound.
    const std::vector<std::string> texts = SearchTexts();
    std::vector<double> failed;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (texts[i].rfind(trial, 0) != 0) continue;
      const double reserve = std::stod(texts[i].substr(trial.size()));
      const bool warned = i + 1 < texts.size() && texts[i + 1] == berm;
      if (warned) {
        failed.push_back(reserve);
        EXPECT_GT(reserve, limit * (1 - 1e-5));
      } else {
        EXPECT_LT(reserve, limit * (1 + 1e-5));
      }
      if (failed.size() == 1 && warned && i + 2 < texts.size()) {
        ASSERT_EQ(texts[i + 2].rfind(trial, 0), 0u) << texts[i + 2];
        EXPECT_NEAR(std::stod(texts[i + 2].substr(trial.size())), (1 + reserve) / 2, 1e-5 * reserve);
      }
    }
    EXPECT_EQ(std::count(texts.begin(), texts.end(), berm), static_cast<long>(failed.size()));
    EXPECT_EQ(!failed.empty(), c.retried);
    if (c.root) {
      EXPECT_EQ(thrown, "");
      if (!thrown.empty()) continue;
      const auto *safer = dynamic_cast<const SaferDesignStandard *>(command->GetReplacementStandard());
      ASSERT_NE(safer, nullptr);
      ASSERT_NE(command->GetEarthPressures(), nullptr);
      // In equilibrium: stable a tolerance below the reserve, not above it.
      const double reserve = safer->SafetyReserve().Value();
      EXPECT_GT(reserve, 1.0);
      EXPECT_LT(OutOfBalanceAt(c.length, reserve - kTolerance), 0.0) << thrown;
      EXPECT_GT(OutOfBalanceAt(c.length, reserve + kTolerance), 0.0) << thrown;
    } else {
      EXPECT_EQ(thrown.rfind(stable, 0), 0u) << thrown;
      if (thrown.rfind(stable, 0) != 0) continue;
      const double largest = std::stod(thrown.substr(stable.size()));
      EXPECT_GT(largest, limit - kTolerance);
      EXPECT_LT(largest, limit * (1 + 1e-5));
      EXPECT_LT(OutOfBalanceAt(c.length, largest), 0.0) << thrown;
    }
  }
}

// The Advanced page takes a safety-factor search limit up to the largest
// number, which makes the first bound r^3 x limit too large to hold: the
// search runs from the largest number instead, and ends. Where the berm's
// influence runs below the toe at such reserves (the face's line steepens
// to k = 1 as phi'd goes to 0, past a wall of 6.3 + 3 m), each retry
// halves the bracket of reserves between the largest known to fit and the
// smallest known not to: some 1030 trials from the largest number reach
// the reserve that the default limit finds. Rankine's coefficients hold
// for phi'd as near 0 as such reserves make it; under case C's own (Caquot
// and Kerisel's), and on a 10 m wall that the berm never reaches, the
// trial at the largest number may fail, and the error is then told. The
// trials are counted, not timed.
TEST_F(BermReserveTest, CommandFourWithTheLargestSearchLimitEndsWithTheReserveOrATellsItsError) {
  const std::string trial = "Safety reserve = ";
  const auto reserveOf = [&](const Stage::CalcEarthPr *command) {
    const auto *safer = dynamic_cast<const SaferDesignStandard *>(command->GetReplacementStandard());
    return safer && command->GetEarthPressures() ? safer->SafetyReserve().Value() : std::nan("");
  };
  auto rankine = std::make_unique<CustomDesignStandard>(standard);
  rankine->SetLimitingCoeffs(new Rankine);
  struct Case {
    bool rankine;
    double surcharge, length;
    bool retried;  // berm errors from the largest number down to the reserve
  } const cases[] = {{true, 1, 8.5, true}, {false, 20, 8.5, false}, {true, 20, 10, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.rankine ? "Rankine " : "case C ") << c.length);
    design = c.rankine ? static_cast<const DesignStandard *>(rankine.get()) : &standard;
    Store("SafetyFactorSearchLimit", 1.5);
    Build(c.surcharge);
    const double reserve = reserveOf(Calculate<Stage::CalcEarthPrWithMaxSafetyFactors>(4, c.length));
    ASSERT_EQ(thrown, "");
    ASSERT_GT(reserve, 1.0);

    Store("SafetyFactorSearchLimit", std::numeric_limits<double>::max());
    Build(c.surcharge);
    const auto *command = Calculate<Stage::CalcEarthPrWithMaxSafetyFactors>(4, c.length);
    const std::vector<std::string> texts = SearchTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Safety reserve varied between 1 and 1.79769e+308");
    const auto trials =
        std::count_if(texts.begin(), texts.end(), [&](const std::string &t) { return t.rfind(trial, 0) == 0; });
    EXPECT_LT(trials, 1200);
    if (c.retried) {
      EXPECT_GT(trials, 1000);
      EXPECT_EQ(thrown, "");
    }
    if (thrown.empty())
      EXPECT_NEAR(reserveOf(command), reserve, 2 * kTolerance);
    else
      EXPECT_EQ(command->GetEarthPressures(), nullptr) << thrown;
  }
  design = &standard;
}
