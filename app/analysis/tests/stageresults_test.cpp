// The stage's results by command number and the system stiffness of its
// wall, with the prop spacing of Fernie & Suckling (1996).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "../../stage/tests/stagetest.h"
#include "bastramodule.h"
#include "calccommand.h"
#include "diaphragmwall.h"
#include "earthpressures.h"
#include "exceptions.h"
#include "wall.h"

using namespace stagetest;

namespace {

long Count(const std::vector<std::string> &texts, const std::string &text) {
  return std::count(texts.begin(), texts.end(), text);
}

// An earth-pressure result that is never calculated.
class BareEarthPressures : public EarthPressures {
 public:
  using EarthPressures::EarthPressures;
  EarthPressures *Clone() const override { return new BareEarthPressures(*this); }
  void Solve() override {}
  void CalcStructuralForces() override {}
  bool IsInEquilibrium() const override { return true; }
  Moment OutOfBalanceMoment() const override { return Moment(0.0); }
};

// An earth-pressure command that keeps whatever result it is given.
class HeldEarthPr : public Stage::CalcEarthPr {
 public:
  explicit HeldEarthPr(Stage &stage) : CalcEarthPr(stage, 360, nullptr, nullptr, OutputParams()) {}
  void Execute() override {}
  EarthPressures *Give() {
    auto *e = new BareEarthPressures(2, &GetStage(), nullptr, nullptr);
    SetEarthPressures(e);
    return e;
  }
};

// A base-stability command with no result yet.
class PendingBaseStability : public Stage::CalcBaseStability {
 public:
  explicit PendingBaseStability(Stage &stage) : CalcBaseStability(stage, nullptr, nullptr, OutputParams()) {}
  void Execute() override {}
  void OnFailure() override {}
  const BaseStability *GetBaseStability() const override { return nullptr; }
  double BasalHeaveSafetyFactor() const override { return 1.7; }
};

// Ground, a 20 m wall of EI = 100,000 kN m2/m, the excavation and the
// props.
class StiffnessStage {
 public:
  explicit StiffnessStage(double excavation, const std::vector<double> &props = {}) {
    if (excavation > 0) stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(excavation))));
    // E 20 GPa and I 0.005 m4/m.
    Wall *wall = o.Keep(new CustomWall("Wall 1", M(20), M(0), M(0.5), M(0.5), Quantity<0, 3, 0>(0.005),
                                       Quantity<0, 2, 0>(0.02), nullptr));
    wall->YoungsModulus(Modulus_t(20e9));
    stage.Add(wall, 0);
    int i = 0;
    for (double d : props) stage.Add(static_cast<HorizontalProp *>(o.Keep(NewProp(d, "Prop " + std::to_string(++i)))));
    stage.ClearMessages();
  }
  // h from EI / (γw h^4) with pure water of 9.80665 kN/m3.
  double Spacing() { return std::pow(1e8 / (9806.65 * stage.SystemStiffness().Value()), 0.25); }
  Objects o;
  Stage stage{"Stage 1", false};
};

}  // namespace

TEST(StageResults, AccessorsAreNullWithoutTheirCommand) {
  Stage stage("Stage 1", false);
  EXPECT_EQ(stage.GetPropLoadEnvelope(), nullptr);
  EXPECT_EQ(stage.GetBaseStability(), nullptr);
  EXPECT_EQ(stage.GetDisplacements(), nullptr);
  EXPECT_EQ(stage.GetDurability(), nullptr);
  EXPECT_EQ(stage.BasalHeaveSafetyFactor().Value(), 0.0);
  // A command of another class under number 9, then one without a result.
  stage.AddCommand(9, new ResultCommand(stage));
  EXPECT_EQ(stage.GetBaseStability(), nullptr);
  EXPECT_EQ(stage.BasalHeaveSafetyFactor().Value(), 0.0);
  stage.EraseCommands();
  stage.AddCommand(Stage::CalcBaseStability::Id, new PendingBaseStability(stage));
  EXPECT_EQ(stage.GetBaseStability(), nullptr);
  EXPECT_EQ(stage.BasalHeaveSafetyFactor().Value(), 0.0);
  EXPECT_FALSE(stage.HasResults());
  EXPECT_EQ(stage.GetCommand(9)->Name(), BastraString(360));
}

TEST(SystemStiffness, ClosedFormForThirteenMetreSpacing) {
  // One prop at 3 m in a 10 m excavation: h = max(1.6 x 10 - 3, 3) = 13 m,
  // and EI / (γw h^4) = 1e8 / (9806.65 x 13^4) = 0.35703.
  StiffnessStage s(10, {3});
  EXPECT_NEAR(s.stage.SystemStiffness().Value(), 0.35703, 5e-6);
  EXPECT_EQ(Count(MessagesOf(s.stage), BastraString(986)), 1);
}

TEST(SystemStiffness, PropSpacingOfEachArrangement) {
  struct Case {
    double excavation;
    std::vector<double> props;
    double h;
  };
  const Case cases[] = {
      {5.0, {}, 12.0},                // cantilever: 2.4 H
      {10.0, {3.0}, 13.0},            // 1.6 H - d
      {5.0, {4.5}, 4.5},              // d governs
      {12.0, {2.0, 5.0, 11.0}, 4.5},  // mean spacing of three
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.h);
    StiffnessStage s(c.excavation, c.props);
    EXPECT_NEAR(s.Spacing(), c.h, 1e-9);
    const auto texts = MessagesOf(s.stage);
    EXPECT_EQ(Count(texts, BastraString(985)), c.props.empty() ? 1 : 0);
    EXPECT_EQ(Count(texts, BastraString(986)), c.props.size() == 1 ? 1 : 0);
    EXPECT_EQ(texts.size(), c.props.size() < 2 ? 1u : 0u);
  }
}

TEST(SystemStiffness, EveryCallOfACantileverLeavesItsMessage) {
  StiffnessStage s(5);
  s.stage.SystemStiffness();
  s.stage.SystemStiffness();
  EXPECT_EQ(Count(MessagesOf(s.stage), BastraString(985)), 2);
}

TEST(SystemStiffness, NoSpacingOrNoWallRaisesAndLeavesNoMessage) {
  // Two props at one depth, and a cantilever without an excavation: h = 0
  // would give an infinite stiffness.
  for (StiffnessStage *s : {new StiffnessStage(8, {2, 2}), new StiffnessStage(0)}) {
    std::unique_ptr<StiffnessStage> owned(s);
    EXPECT_THROW(s->stage.SystemStiffness(), Exception);
    EXPECT_TRUE(MessagesOf(s->stage).empty());
  }
  Objects o;
  Stage bare("Bare", false);
  bare.Add(static_cast<Excavation *>(o.Keep(NewExcavation(5))));
  bare.ClearMessages();
  try {
    bare.SystemStiffness();
    ADD_FAILURE() << "no exception";
  } catch (const Exception &e) {
    EXPECT_EQ(e.why(), BastraString(1120));
  }
  EXPECT_TRUE(MessagesOf(bare).empty());
}

TEST(StageResults, LowProppedOnlyBelowTwoThirdsOfTheExcavation) {
  Objects o;
  const struct {
    double prop;
    bool low;
  } cases[] = {{4.0, false}, {4.001, true}, {1.0, false}, {6.0, true}};
  for (const auto &c : cases) {
    Stage stage("Stage", false);
    stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(6))));
    stage.Add(static_cast<HorizontalProp *>(o.Keep(NewProp(c.prop))));
    EXPECT_EQ(IsLowPropped(stage), c.low) << c.prop;
  }
}

TEST(StageResults, EarthPressuresAreFoundByTheirCommandNumber) {
  Stage stage("Stage 1", false);
  using Getter = const EarthPressures *(Stage::*)() const;
  const std::pair<int, Getter> accessors[] = {
      {2, &Stage::GetEarthPressuresAsBuilt},
      {3, &Stage::GetEarthPressuresAtMinSafeEmbedment},
      {4, &Stage::GetEarthPressuresWithMaxSafetyFactors},
      {5, &Stage::GetEarthPressuresAtFailure},
      {7, &Stage::GetStructuralForces},
  };
  for (const auto &[number, get] : accessors) {
    SCOPED_TRACE(number);
    EXPECT_EQ((stage.*get)(), nullptr);
    auto *command = new HeldEarthPr(stage);
    stage.AddCommand(number, command);
    EXPECT_EQ((stage.*get)(), nullptr);  // queued, not yet calculated
    EXPECT_FALSE(stage.HasResults());
    const EarthPressures *result = command->Give();
    EXPECT_EQ((stage.*get)(), result);
    EXPECT_TRUE(stage.HasResults());
    for (const auto &[other, otherGet] : accessors)
      if (other != number) EXPECT_EQ((stage.*otherGet)(), nullptr) << other;
    // A failed run and a replaced standard both drop the result.
    command->OnFailure();
    EXPECT_EQ((stage.*get)(), nullptr);
    command->Give();
    command->SetReplacementStandard(nullptr);
    EXPECT_EQ((stage.*get)(), nullptr);
    stage.EraseCommands();
  }
  // A command of another class under number 2 is no earth pressure.
  stage.AddCommand(2, new ResultCommand(stage));
  EXPECT_EQ(stage.GetEarthPressuresAsBuilt(), nullptr);
}

TEST(StageResults, OverburdenNeedsTheEarthPressuresAsBuilt) {
  Stage stage("Stage 1", false);
  auto *other = new HeldEarthPr(stage);
  stage.AddCommand(3, other);
  other->Give();  // a result of command 3 is not the as-built one
  const std::function<void()> queries[] = {
      [&] { stage.VertTotalStressAt(M(1), 0); },
      [&] { stage.VertEffectiveStressAt(M(1), 1); },
      [&] { stage.TotalStressSurchargeRatioAtFormation(0); },
      [&] { stage.EffectiveStressSurchargeRatioAtFormation(1); },
      [&] { stage.AverageDrainedKa(0, M(0), M(1)); },
  };
  for (const auto &query : queries) {
    try {
      query();
      ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
      EXPECT_EQ(e.why(), BastraString(937));
    }
  }
  EXPECT_TRUE(MessagesOf(stage).empty());
}
