// The prototype stage of a calculation: its own wall, the standard's
// unplanned excavation and the water it uncovers, the minimum surcharge,
// the validation, and the reports of both steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../stage/tests/stagetest.h"
#include "bastramodule.h"
#include "bs8002.h"
#include "calccommand.h"
#include "exceptions.h"
#include "kestmoor.h"
#include "qvndll.h"
#include "surchargedll.h"
#include "wall.h"

using namespace stagetest;

namespace {

// Makes the prototype and validates it, the steps of every earth-pressure
// command.
class PrototypeCommand : public Stage::CalcCommand {
 public:
  PrototypeCommand(Stage &stage, const DesignStandard *standard, bool validate)
      : CalcCommand(stage, 360, standard, nullptr, OutputParams()), validate_(validate) {}
  void Execute() override {
    CreatePrototype(nullptr);
    if (validate_) ValidatePrototype(nullptr);
  }
  void OnFailure() override {}

 private:
  bool validate_;
};

// The top-level messages of the stage: the command's group and its children.
const CompoundMsg *Group(const Stage &stage) {
  struct First : UnaryFunctor<const Message *, void> {
    void operator()(const Message *m) override {
      if (!found) found = dynamic_cast<const CompoundMsg *>(m);
    }
    const CompoundMsg *found = nullptr;
  } first;
  stage.ForEachMessage(first);
  return first.found;
}

const CompoundMsg *Child(const CompoundMsg &group, const std::string &text) {
  for (const Message *m : group.Children())
    if (m->Text() == text) return dynamic_cast<const CompoundMsg *>(m);
  return nullptr;
}

std::vector<const UniformSurcharge *> UniformsOn(const Stage &stage, int side) {
  std::vector<const UniformSurcharge *> found;
  for (const EngineeringObject *o : stage.Side(side))
    if (const auto *u = dynamic_cast<const UniformSurcharge *>(o)) found.push_back(u);
  return found;
}

// A complete stage: ground, a 6 m excavation, a 12 m wall with 1 m
// upstand, and a 20 m borehole of one layer on both sides.
class PrototypeStage : public ::testing::Test {
 protected:
  void SetUp() override {
    auto *borehole = o.Keep(new Borehole("B"));
    borehole->AddLayer(o.Keep(NewLayer(20, o.Keep(new Sand("S")), "L")));
    stage.Add(o.Keep(NewGround()), 0);
    excavation = o.Keep(NewExcavation(6));
    stage.Add(static_cast<Excavation *>(excavation));
    wall = o.Keep(NewWall(12, 1));
    stage.Add(wall, 0);
    stage.DropObject(*borehole, Point<Length>(M(1), M(0)));
    stage.ClearMessages();
  }
  // Runs the command (queued as command 2); the thrown text, or empty.
  std::string Run(const DesignStandard *standard, bool validate = true) {
    stage.EraseCommands();
    stage.ClearMessages();
    command = new PrototypeCommand(stage, standard, validate);
    stage.AddCommand(2, command);
    try {
      command->Run();
    } catch (const Exception &e) {
      return e.why();
    }
    return "";
  }
  Objects o;
  Stage stage{"Stage 1", false};
  Wall *wall = nullptr;
  HorizontalExcavation *excavation = nullptr;
  PrototypeCommand *command = nullptr;
};

}  // namespace

TEST_F(PrototypeStage, WithoutAStandardOnlyTheWallIsCloned) {
  ASSERT_EQ(Run(nullptr), "");
  const Stage *proto = command->GetPrototype();
  ASSERT_NE(proto, nullptr);
  ASSERT_NE(proto->GetWall(), nullptr);
  EXPECT_NE(proto->GetWall(), wall);
  EXPECT_EQ(proto->GetWall()->Name(), "Prototype: Wall 1");
  EXPECT_EQ(wall->Name(), "Wall 1");
  EXPECT_EQ(stage.GetWall(), wall);
  // No unplanned excavation and no minimum surcharge.
  EXPECT_EQ(proto->GetExcavation(), excavation);
  EXPECT_TRUE(UniformsOn(*proto, 0).empty());
  EXPECT_EQ(command->GetMadeObjects().size(), 1u);
  // The report: the prototype's messages moved into the first step.
  const CompoundMsg *group = Group(stage);
  ASSERT_NE(group, nullptr);
  const CompoundMsg *create = Child(*group, BastraString(347));
  const CompoundMsg *validate = Child(*group, BastraString(349));
  ASSERT_NE(create, nullptr);
  ASSERT_NE(validate, nullptr);
  EXPECT_FALSE(create->Children().empty());
  EXPECT_EQ(create->BitmapId(), Message::InformationIcon);
  EXPECT_EQ(create->Module(), QVNDLL::Instance());
  EXPECT_FALSE(proto->HasMessages());
}

TEST_F(PrototypeStage, RetainedUniformSurchargesAreToppedUpToTheMinimum) {
  struct Case {
    std::vector<double> retained, excavated;  // kPa
    double added;                             // kPa, 0: none
  };
  const Case cases[] = {
      {{3, 4}, {}, 3}, {{10}, {}, 0}, {{6, 5}, {}, 0}, {{}, {12}, 10},
  };
  BS8002Amd2NoUnplannedExcavation standard;
  standard.MinSurcharge(surch::Pressure(10e3));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.added);
    stage.RemoveSurcharges();
    for (double q : c.retained)
      stage.Add(o.Keep(new UniformSurcharge("R", surch::Pressure(q * 1e3), M(0), Action::def_duration,
                                            Action::def_effect)),
                0);
    for (double q : c.excavated)
      stage.Add(o.Keep(new UniformSurcharge("E", surch::Pressure(q * 1e3), M(6), Action::def_duration,
                                            Action::def_effect)),
                1);
    ASSERT_EQ(Run(&standard), "");
    const auto uniforms = UniformsOn(*command->GetPrototype(), 0);
    ASSERT_EQ(uniforms.size(), c.retained.size() + (c.added > 0 ? 1 : 0));
    if (c.added > 0) {
      const UniformSurcharge *top = dynamic_cast<const UniformSurcharge *>(command->GetMadeObjects().back());
      ASSERT_NE(top, nullptr);
      EXPECT_NEAR(top->Magnitude().Value(), c.added * 1e3, 1e-9);
      EXPECT_EQ(top->Name(), SurchargeString(602) + " " + SurchargeString(600) + " Prototype");
    }
    // The user's stage keeps exactly its own surcharges.
    EXPECT_EQ(UniformsOn(stage, 0).size(), c.retained.size());
    stage.EraseCommands();
  }
}

TEST_F(PrototypeStage, WaterUncoveredByTheUnplannedExcavationFollowsItDown) {
  // BS 8002 (Amd 2): 10 % of 6 m capped at 0.5 m, so 6 m becomes 6.5 m.
  BS8002Amd2NoMinimumSurcharge standard;
  struct Case {
    std::vector<double> water;
    std::vector<double> after;  // depths on the prototype's excavated side
    bool fails;
  };
  const Case cases[] = {
      {{6.0}, {6.5}, false},  // at the planned formation: moved
      {{6.5}, {6.5}, false},  // at the deepened formation: left
      {{5.9}, {5.9}, false},  // above the planned formation: left
      {{6.1, 6.3}, {}, true},  // two in the band
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.water.front());
    stage.RemoveWaterTables();
    std::vector<WaterTable *> tables;
    for (double d : c.water) tables.push_back(o.Keep(NewWaterTable(d, "Water " + std::to_string(tables.size()))));
    for (WaterTable *w : tables) stage.Add(w, 1);
    stage.ClearMessages();
    // Water above the formation is the validation's concern, not this one.
    const std::string thrown = Run(&standard, false);
    const Stage *proto = command->GetPrototype();
    ASSERT_NE(proto, nullptr);
    EXPECT_DOUBLE_EQ(proto->ExcavationDepth().Value(), 6.5);
    EXPECT_DOUBLE_EQ(stage.ExcavationDepth().Value(), 6.0);
    if (c.fails) {
      EXPECT_EQ(thrown, BastraString(993));
      const CompoundMsg *create = Child(*Group(stage), BastraString(347));
      ASSERT_NE(create, nullptr);
      EXPECT_EQ(create->BitmapId(), Message::ErrorIcon);
    } else {
      EXPECT_EQ(thrown, "");
      std::vector<double> depths;
      for (const EngineeringObject *obj : proto->Side(1))
        if (const auto *w = dynamic_cast<const WaterTable *>(obj)) depths.push_back(w->Depth().Value());
      EXPECT_EQ(depths, c.after);
    }
    // The document's water tables keep their depths and names.
    for (size_t i = 0; i < tables.size(); ++i) {
      EXPECT_DOUBLE_EQ(tables[i]->Depth().Value(), c.water[i]);
      EXPECT_EQ(tables[i]->Name(), "Water " + std::to_string(i));
    }
    stage.EraseCommands();
  }
}

TEST_F(PrototypeStage, NoExcavationRaisesItsErrorBeforeAnything) {
  stage.Remove(*excavation, 1);
  stage.ClearMessages();
  BS8002Amd2NoMinimumSurcharge standard;
  EXPECT_EQ(Run(&standard), BastraString(979));
  EXPECT_EQ(command->GetPrototype(), nullptr);
  EXPECT_TRUE(command->GetMadeObjects().empty());
  const CompoundMsg *create = Child(*Group(stage), BastraString(347));
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->BitmapId(), Message::ErrorIcon);
}

TEST_F(PrototypeStage, InvalidPrototypeAndCantileverStandardOnAPropRaise) {
  // No wall: the validation fails with its findings and the error below.
  stage.Remove(*wall, 0);
  stage.ClearMessages();
  EXPECT_EQ(Run(nullptr), BastraString(350));
  const CompoundMsg *validate = Child(*Group(stage), BastraString(349));
  ASSERT_NE(validate, nullptr);
  EXPECT_EQ(validate->BitmapId(), Message::ErrorIcon);
  ASSERT_GE(validate->Children().size(), 2u);
  EXPECT_EQ(validate->Children().back()->Text(), BastraString(350));
  EXPECT_FALSE(command->GetPrototype()->HasMessages());

  stage.ClearResults();
  stage.Add(wall, 0);
  stage.Add(static_cast<HorizontalProp *>(o.Keep(NewProp(2))));
  stage.ClearMessages();
  KestmoorCantilever cantilever;
  EXPECT_EQ(Run(&cantilever), BastraString(926));
  EXPECT_EQ(Run(nullptr), "");  // a fresh command: no standard, no objection
}

TEST_F(PrototypeStage, MadeObjectsOutliveEveryPrototypeOfTheCommand) {
  ASSERT_EQ(Run(nullptr), "");
  const Stage *first = command->GetPrototype();
  const EngineeringObject *firstWall = first->GetWall();
  command->CreatePrototype(nullptr);
  EXPECT_EQ(command->GetMadeObjects().size(), 2u);
  EXPECT_EQ(command->GetMadeObjects().front(), firstWall);
  EXPECT_EQ(firstWall->Name(), "Prototype: Wall 1");  // still alive
  EXPECT_EQ(command->GetPrototype()->GetWall()->Name(), "Prototype: Wall 1");
  stage.EraseCommands();  // the prototype goes before the objects it holds
}
