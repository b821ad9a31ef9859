// The follow-on commands 8 to 11 of a stage: the stages they are offered
// for, the earlier results they need, and that a failed run keeps no
// result.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../stage/tests/stagetest.h"
#include "bastramodule.h"
#include "designoptions.h"
#include "earthpressures.h"
#include "exceptions.h"
#include "followoncommands.h"
#include "record_checks.h"

using namespace stagetest;

namespace {

// An earth-pressure result that is never calculated: it has no horizons,
// so every query of it fails.
class BareEarthPressures : public EarthPressures {
 public:
  using EarthPressures::EarthPressures;
  EarthPressures *Clone() const override { return new BareEarthPressures(*this); }
  void Solve() override {}
  void CalcStructuralForces() override {}
  bool IsInEquilibrium() const override { return true; }
  Moment OutOfBalanceMoment() const override { return Moment(0.0); }
};

// Command 2 holding such a result.
class HeldEarthPr : public Stage::CalcEarthPr {
 public:
  explicit HeldEarthPr(Stage &stage) : CalcEarthPr(stage, 1258, nullptr, nullptr, OutputParams()) {
    SetEarthPressures(new BareEarthPressures(2, &stage, nullptr, nullptr));
  }
  void Execute() override {}
};

struct Site {
  Site(bool shortTerm, const std::vector<double> &props) : stage("Stage 1", shortTerm) {
    stage.Add(static_cast<Excavation *>(o.Keep(new HorizontalExcavation("Excavation 1", M(6), M(20), M(10)))));
    for (double d : props) stage.Add(static_cast<HorizontalProp *>(o.Keep(NewProp(d))));
    stage.ClearMessages();
  }
  // Queues the follow-on command and runs it; true when it failed.
  bool Run(int number) {
    stage.AddCommand(number, CreateFollowOnCommand(number, stage, nullptr, &options, OutputParams()));
    try {
      stage.GetCommand(number)->Run();
    } catch (const Exception &) {
    }
    return stage.GetCommand(number)->Failed();
  }
  bool Said(const std::string &text) const {
    const auto texts = MessagesOf(stage);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  Objects o;
  Stage stage;
  DesignOptions options;
};

}  // namespace

TEST(FollowOnCommands, FactoryMakesEachNamedCommand) {
  Stage stage("Stage 1", true);
  const struct {
    int number;
    unsigned name;
  } cases[] = {{8, 1321}, {9, 360}, {10, 361}, {11, 362}};
  for (const auto &c : cases) {
    std::unique_ptr<Stage::CalcCommand> command(CreateFollowOnCommand(c.number, stage, nullptr, nullptr, OutputParams()));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Name(), BastraString(c.name));
    EXPECT_FALSE(command->HasResult());
  }
  for (int other : {1, 2, 7, 12}) EXPECT_EQ(CreateFollowOnCommand(other, stage, nullptr, nullptr, OutputParams()), nullptr);
  EXPECT_NE(dynamic_cast<Stage::CalcBaseStability *>(
                std::unique_ptr<Stage::CalcCommand>(CreateFollowOnCommand(9, stage, nullptr, nullptr, OutputParams())).get()),
            nullptr);
}

// Stages the calculation is not offered for get a warning and no result,
// and the run is no failure.
TEST(FollowOnCommands, StagesOfAnotherKindAreToldSo) {
  struct Case {
    bool shortTerm;
    std::vector<double> props;
    int number;
    unsigned warning;
  };
  const Case cases[] = {
      {false, {2, 4}, 8, 1308}, {true, {2}, 8, 1308}, {true, {}, 8, 1308},
      {false, {2, 4}, 9, 1025}, {false, {2, 4}, 10, 991},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.number);
    Site site(c.shortTerm, c.props);
    EXPECT_FALSE(site.Run(c.number));
    EXPECT_TRUE(site.Said(BastraString(c.warning)));
    EXPECT_FALSE(static_cast<Stage::Command *>(site.stage.GetCommand(c.number))->HasResult());
  }
}

TEST(FollowOnCommands, EachNeedsTheEarthPressuresAsBuilt) {
  for (const auto &[number, id] : std::vector<std::pair<int, unsigned>>{{8, 1322}, {9, 918}, {10, 919}}) {
    SCOPED_TRACE(number);
    Site site(true, {2, 4});
    EXPECT_TRUE(site.Run(number));
    EXPECT_TRUE(site.Said(BastraString(id)));
    EXPECT_FALSE(static_cast<Stage::Command *>(site.stage.GetCommand(number))->HasResult());
  }
}

// With earth pressures that answer nothing, the follow-on calculation
// fails inside the command: no result is kept.
TEST(FollowOnCommands, AFailedCalculationKeepsNoResult) {
  for (int number : {8, 9, 10}) {
    SCOPED_TRACE(number);
    Site site(true, {2, 4});
    site.options.PropLoadEnvelopeChoice(DesignOptions::StiffClayEnvelope);
    site.options.DisplacementMethod(DesignOptions::StiffClayDatabase);
    site.stage.AddCommand(2, new HeldEarthPr(site.stage));
    ASSERT_NE(site.stage.GetEarthPressuresAsBuilt(), nullptr);
    EXPECT_TRUE(site.Run(number));
    EXPECT_FALSE(static_cast<Stage::Command *>(site.stage.GetCommand(number))->HasResult());
  }
  EXPECT_EQ(Stage("Stage 1", true).BasalHeaveSafetyFactor().Value(), 0.0);
}

namespace {

// An excavation whose depth, once armed, cannot be read: an error that is
// no Exception, thrown in the middle of a follow-on calculation.
class TrappedExcavation : public HorizontalExcavation {
 public:
  using HorizontalExcavation::HorizontalExcavation;
  Length Depth() const override {
    if (armed) throw std::runtime_error("trapped");
    return HorizontalExcavation::Depth();
  }
  bool armed = false;
};

}  // namespace

// Whatever the error, a failed calculation keeps no half-made result.
TEST(FollowOnCommands, AnyErrorDropsTheResult) {
  for (int number : {8, 9, 10, 11}) {
    SCOPED_TRACE(number);
    Objects o;
    Stage stage("Stage 1", true);
    auto *dig = o.Keep(new TrappedExcavation("Excavation 1", M(6), M(20), M(10)));
    stage.Add(static_cast<Excavation *>(dig));
    for (double d : {2.0, 4.0}) stage.Add(static_cast<HorizontalProp *>(o.Keep(NewProp(d, "Prop " + std::to_string(d)))));
    stage.AddCommand(2, new HeldEarthPr(stage));
    DesignOptions options;
    options.PropLoadEnvelopeChoice(DesignOptions::StiffClayEnvelope);
    options.DisplacementMethod(DesignOptions::StiffClayDatabase);
    stage.AddCommand(number, CreateFollowOnCommand(number, stage, nullptr, &options, OutputParams()));
    dig->armed = true;
    EXPECT_THROW(stage.GetCommand(number)->Run(), std::runtime_error);
    dig->armed = false;
    EXPECT_FALSE(static_cast<Stage::Command *>(stage.GetCommand(number))->HasResult());
    stage.EraseCommands();
  }
}

// The soft-clay profile needs the base stability of the same run.
TEST(FollowOnCommands, SoftClayDisplacementsNeedBaseStability) {
  Site site(true, {2, 4});
  site.options.DisplacementMethod(DesignOptions::SoftClayDatabase);
  site.stage.AddCommand(2, new HeldEarthPr(site.stage));
  EXPECT_TRUE(site.Run(10));
  EXPECT_TRUE(site.Said(BastraString(919)));
  EXPECT_EQ(site.stage.GetDisplacements(), nullptr);
}

// Durability is worked out for any stage, on the stage itself.
TEST(FollowOnCommands, DurabilityForLongAndShortTermStages) {
  for (bool shortTerm : {false, true}) {
    Site site(shortTerm, {});
    EXPECT_FALSE(site.Run(11));
    ASSERT_NE(site.stage.GetDurability(), nullptr);
    EXPECT_EQ(site.stage.GetDurability()->GetStage(), &site.stage);
  }
}

// What the calculation notes about its run ("Compiling nodes...", then
// the nodes it made) stands in the command's own group of messages; the
// result keeps none of it.
TEST(FollowOnCommands, DurabilitysNotesStandUnderItsCommand) {
  Site site(false, {});
  ASSERT_FALSE(site.Run(11));
  EXPECT_TRUE(site.stage.GetDurability()->GetMessages().empty());
  struct Find : UnaryFunctor<const Message *, void> {
    void operator()(const Message *m) override {
      if (m->Text() == BastraString(362)) found = dynamic_cast<const CompoundMsg *>(m);
    }
    const CompoundMsg *found = nullptr;
  } find;
  site.stage.ForEachMessage(find);
  const CompoundMsg *group = find.found;
  ASSERT_NE(group, nullptr);
  std::vector<std::string> texts;
  for (const Message *m : group->Children()) texts.push_back(m->Text());
  const auto compiling = std::find(texts.begin(), texts.end(), "Compiling nodes...");
  ASSERT_NE(compiling, texts.end());
  ASSERT_NE(compiling + 1, texts.end());
  EXPECT_EQ(compiling[1].rfind("Created ", 0), 0u) << compiling[1];
}

// The envelope chosen in the design options, made for the command's own
// stage without a standard; the automatic choice asks the earth pressures.
TEST(FollowOnCommands, EnvelopeOfTheDesignOptions) {
  Site site(true, {2, 4});
  PropLoadEnvelopeCommand command(site.stage, nullptr, &site.options, OutputParams());
  const struct {
    int choice;
    const char *kind;
  } made[] = {{1, "PecksSandEnvelope"}, {2, "PecksStiffClayEnvelope"}, {3, "PecksSoftClayEnvelope"}};
  for (const auto &c : made) {
    site.options.PropLoadEnvelopeChoice(c.choice);
    std::unique_ptr<PecksEnvelope> e(CreatePecksEnvelope(command));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->StreamableName(), c.kind);
    EXPECT_EQ(e->GetStage(), &site.stage);
    EXPECT_EQ(e->GetDesignStandard(), nullptr);
    EXPECT_EQ(e->GetDesignOptions(), &site.options);
  }
  for (int other : {4, 5, -1}) {
    site.options.PropLoadEnvelopeChoice(other);
    EXPECT_EQ(ThrownMessage<Exception>([&] { delete CreatePecksEnvelope(command); }), BastraString(1325));
  }
  site.options.PropLoadEnvelopeChoice(0);
  EXPECT_EQ(ThrownMessage<Exception>([&] { delete CreatePecksEnvelope(command); }), BastraString(937));
}
