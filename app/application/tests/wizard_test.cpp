// The construction wizard's model and generator, from stored step values
// (no windows): the generated document against hand-worked layouts of
// simple excavations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bastradoc.h"
#include "borehole.h"
#include "boredpilewall.h"
#include "constructionwizard.h"
#include "diaphragmwall.h"
#include "earthprcommands.h"
#include "engobj.h"
#include "excavation.h"
#include "exceptions.h"
#include "ground.h"
#include "layer.h"
#include "prop.h"
#include "soiltypes.h"
#include "stage.h"
#include "watertable.h"

namespace {

using Length = ConstructionWizardModel::Length;

// A model as the six steps leave it: the props generated for the geometry,
// a soil of the type position, a 1 m diaphragm wall, the water sides.
std::unique_ptr<ConstructionWizardModel> Model(int props, double height, int soil = 4,
                                               WaterTableSides sides = BothSides) {
  // SetGeometry has to come before RegenerateProps, which spaces the props from the count and
  // height stored in the model. Swapped, the props would be laid out for the values the model
  // started with.
  auto model = std::make_unique<ConstructionWizardModel>();
  model->SetGeometry(props, Length(height));
  model->RegenerateProps();
  model->SetSoil(ConstructionWizardModel::MakeSoil(soil));
  // The 5 m length given here does not survive: GenerateProject sets the wall's height from the
  // geometry, for instance 12 m for two props and 6 m retained. The tests can therefore tell a
  // computed height from the one passed in.
  model->SetWall(std::make_unique<DiaphragmWall>("Wall 1 (Generated)", Length(5.0), Wall::def_upstand,
                                                 DiaphragmWall::def_width, nullptr));
  model->SetSides(sides);
  return model;
}

// The names keep the order of the list, so comparing two results checks the sequence as well as
// the contents.
std::vector<std::string> Names(const std::list<EngineeringObject *> &objects) {
  std::vector<std::string> names;
  for (const auto *o : objects) names.push_back(o->Name());
  return names;
}

// The stages come in document order, so index i is the stage named i + 1. The pointers are
// borrowed from the document and must not outlive it.
std::vector<Stage *> Stages(const BastraDoc &doc) {
  std::vector<Stage *> stages;
  for (auto *o : doc.Objects())
    if (auto *s = dynamic_cast<Stage *>(o)) stages.push_back(s);
  return stages;
}

// The type argument is itself a check: the first object of that name is cast by reference, so an
// object of another class throws std::bad_cast and fails the test, just as a missing name does. A
// base class such as Wall or Layer accepts its derived kinds.
template <class T>
const T &Find(const BastraDoc &doc, const std::string &name) {
  for (auto *o : doc.Objects())
    if (o->Name() == name) return dynamic_cast<const T &>(*o);
  throw std::runtime_error("no object " + name);
}

// Side 1 is the excavated side. Without an excavation there the result is -1, which no test
// expects as a depth, so a stage that lacks one fails the comparison.
double ExcavationDepth(const Stage &stage) {
  for (auto *o : stage.Side(1))
    if (auto *e = dynamic_cast<Excavation *>(o)) return e->Depth().Value();
  return -1;
}

TEST(WizardModel, SharedValuesFollowStepOne) {
  ConstructionWizardModel model;
  EXPECT_DOUBLE_EQ(ConstructionWizardModel::prop_step.Value(), 0.5);
  struct Case {
    int props;
    double wall;
  } cases[] = {{0, 18}, {1, 12}, {2, 12}, {3, 9}, {4, 9}, {5, 9}};
  // The wall is a multiple of the retained height that falls as props are added: at 6 m, 3 × 6 =
  // 18 without props, 2 × 6 = 12 with one or two, 1.5 × 6 = 9 from three on. The same model serves
  // all the cases, so nothing may linger from the previous geometry.
  for (const auto &c : cases) {
    model.SetGeometry(c.props, Length(6.0));
    EXPECT_EQ(model.NumberOfProps(), c.props);
    EXPECT_DOUBLE_EQ(model.WallLength().Value(), c.wall) << c.props << " props";
  }
  // n props retain at least n steps, never less than the shallowest cut.
  EXPECT_DOUBLE_EQ(ConstructionWizardModel::MinimumHeight(0).Value(), 0.5);
  EXPECT_DOUBLE_EQ(ConstructionWizardModel::MinimumHeight(3).Value(), 1.5);
  EXPECT_DOUBLE_EQ(ConstructionWizardModel::MinimumHeight(5).Value(), 2.5);
}

// The deepest allowed depth is D = H - 0.5 m, and n props sit at 0, D/n, 2D/n and so on, so none
// is at D itself. For H = 10.5 m and four props, D = 10 m and the spacing is 2.5 m; for H = 4 m
// and three props it is 3.5 / 3 = 1.1667 m.
TEST(WizardModel, PropsEvenlySpacedAboveTheDeepestDepth) {
  struct Case {
    int props;
    double height;
    std::vector<double> depths;
    std::vector<std::string> lines;
  } cases[] = {
      {1, 5.0, {0.0}, {"Prop 1 (Generated) at 0m"}},
      {4, 10.5, {0, 2.5, 5, 7.5},
       {"Prop 1 (Generated) at 0m", "Prop 2 (Generated) at 2.5m", "Prop 3 (Generated) at 5m",
        "Prop 4 (Generated) at 7.5m"}},
      {3, 4.0, {0, 3.5 / 3, 7.0 / 3}, {"Prop 1 (Generated) at 0m", "Prop 2 (Generated) at 1.167m",
                                       "Prop 3 (Generated) at 2.333m"}},
  };
  for (const auto &c : cases) {
    auto model = Model(c.props, c.height);
    // This must stop the test on a mismatch, because the loop below indexes the expected depths
    // and lines by prop.
    ASSERT_EQ(model->Props().size(), c.depths.size());
    std::size_t i = 0;
    for (const auto &prop : model->Props()) {
      EXPECT_NEAR(prop->Depth().Value(), c.depths[i], 1e-12);
      // The 4 is the number of significant digits, so 1.16667 reads as 1.167. The text alone would
      // hide a small error, which is why the depth is compared separately above.
      EXPECT_EQ(ConstructionWizardModel::PropLine(*prop, 4), c.lines[i]);
      EXPECT_TRUE(prop->IsTemporary());
      EXPECT_DOUBLE_EQ(prop->Spacing().Value(), Support::def_horz_spacing.Value());
      ++i;
    }
    // Freshly made props have to pass the model's own two checks, on range and on order.
    EXPECT_FALSE(model->PropsNeedRegenerating());
    EXPECT_EQ(model->PropsOutOfOrder(), 0);
  }
}

TEST(WizardModel, PropsRegenerateWhenStepOneNoLongerFits) {
  auto model = Model(3, 4.0);
  // An edited depth inside 0 to D stays.
  ConstructionWizardModel::SetPropDepth(*model->Props().back(), Length(3.0));
  EXPECT_FALSE(model->PropsNeedRegenerating());
  // Lowering the height puts a middle prop below D too, not only the last.
  ConstructionWizardModel::SetPropDepth(*model->Props().back(), Length(1.5));
  model->SetGeometry(3, Length(1.6));  // D = 1.1 m: prop 2 at 1.1667 m lies below
  EXPECT_TRUE(model->PropsNeedRegenerating());
  // Back at 4 m, D is 3.5 m and the props at 0, 1.1667 and 1.5 m all fit again. This holds only
  // because neither SetGeometry nor the check touches the props.
  model->SetGeometry(3, Length(4.0));
  EXPECT_FALSE(model->PropsNeedRegenerating());
  // Here all depths are within D and only the count differs: three props are held and two are
  // wanted.
  model->SetGeometry(2, Length(4.0));
  EXPECT_TRUE(model->PropsNeedRegenerating());
  model->RegenerateProps();
  EXPECT_EQ(model->Props().size(), 2u);
  // A height below the steps puts D below ground (D < 0): every prop is
  // then out of range and is made again once the height is corrected.
  model->SetGeometry(2, Length(0.2));
  // D is 0.2 - 0.5 = -0.3 m, so even the prop at ground level is too deep.
  EXPECT_TRUE(model->PropsNeedRegenerating());
}

TEST(WizardModel, PropOrderCountsEveryProp) {
  auto model = Model(3, 10.0);
  auto it = model->Props().begin();
  // The props stay in number order whatever depths they are given, so the iterator walks prop 1,
  // 2, 3. It ends past the last one and has to be reset before the second round.
  ConstructionWizardModel::SetPropDepth(**it++, Length(5.0));
  ConstructionWizardModel::SetPropDepth(**it++, Length(3.0));
  ConstructionWizardModel::SetPropDepth(**it++, Length(2.0));
  // With depths 5, 3 and 2 m, props 2 and 3 each lie above the one before, hence two.
  EXPECT_EQ(model->PropsOutOfOrder(), 2);
  it = model->Props().begin();
  ConstructionWizardModel::SetPropDepth(**it++, Length(1.0));
  ConstructionWizardModel::SetPropDepth(**it++, Length(1.0));  // equal depths are out of order
  ConstructionWizardModel::SetPropDepth(**it++, Length(2.0));
  EXPECT_EQ(model->PropsOutOfOrder(), 1);
}

TEST(WizardModel, SoilTypesAndReplacement) {
  const char *classes[] = {"Gravel", "Sand", "GranularSilt", "CohesiveSilt", "Clay"};
  // The position of a type is what the wizard passes on, so this order is part of the contract: 1
  // has to stay sand and 4 clay, as the other tests rely on it.
  for (int i = 0; i < 5; ++i) {
    auto soil = ConstructionWizardModel::MakeSoil(i);
    EXPECT_EQ(soil->StreamableName(), classes[i]);
    EXPECT_EQ(soil->Name(), "Soil 1 (Generated)");
  }
  EXPECT_THROW(ConstructionWizardModel::MakeSoil(5), Exception);
  EXPECT_THROW(ConstructionWizardModel::MakeSoil(-1), Exception);
}

// Two props, 6 m, water on both sides: every object in document order,
// with its stage sides.
TEST(WizardGenerator, DoubleProppedWorkedExample) {
  auto model = Model(2, 6.0);
  BastraDoc doc;
  model->GenerateProject(doc);
  EXPECT_EQ(doc.GetTitle(), "Untitled");
  // Shared objects come first, then one group per stage. Prop k is created just before stage k
  // although it is first used in stage k + 1, and the last stage has no new prop in front of it.
  EXPECT_EQ(Names(doc.Objects()),
            (std::vector<std::string>{"Ground 1 (Generated)", "Wall 1 (Generated)", "Soil 1 (Generated)",
                                      "Layer 1 (Generated)", "Borehole 1 (Generated)", "Water Table 1 (Generated)",
                                      "Prop 1 (Generated)", "Stage 1 (Generated)", "Excavation 1 (Generated)",
                                      "Water Table 2 (Generated)", "Prop 2 (Generated)", "Stage 2 (Generated)",
                                      "Excavation 2 (Generated)", "Water Table 3 (Generated)", "Stage 3 (Generated)",
                                      "Excavation 3 (Generated)", "Water Table 4 (Generated)"}));
  // What the model held passed to the document.
  EXPECT_TRUE(model->Props().empty());
  // The soil and props now belong to the document alone. The wall differs, since the document gets
  // a clone of it.
  EXPECT_EQ(model->GetSoil(), nullptr);

  // D = 5.5 m over two props gives 2.75 m.
  EXPECT_DOUBLE_EQ(Find<HorizontalProp>(doc, "Prop 2 (Generated)").Depth().Value(), 2.75);
  const auto &wall = Find<DiaphragmWall>(doc, "Wall 1 (Generated)");
  EXPECT_DOUBLE_EQ(wall.Height().Value(), 12.0);
  const auto &layer = Find<UndrainedLayer>(doc, "Layer 1 (Generated)");
  EXPECT_DOUBLE_EQ(layer.Thickness().Value(), 18.0);
  // Addresses are compared: the layer has to refer to the document's own soil, not to a copy.
  EXPECT_EQ(layer.GetSoil(), &Find<Clay>(doc, "Soil 1 (Generated)"));
  // Table 1 is the retained one, so table 3 belongs to stage 2, dug to 2.75 + 0.5 = 3.25 m.
  EXPECT_DOUBLE_EQ(Find<HydrostaticWaterTable>(doc, "Water Table 3 (Generated)").Depth().Value(), 3.25);

  auto stages = Stages(doc);
  ASSERT_EQ(stages.size(), 3u);
  const std::vector<std::string> retained = {"Ground 1 (Generated)", "Wall 1 (Generated)", "Borehole 1 (Generated)",
                                             "Water Table 1 (Generated)"};
  // Each stage but the last digs 0.5 m below a prop that it does not list yet; that prop appears
  // in the next stage. The last stage digs to the full height with all props in and is the only
  // long-term one.
  struct Expect {
    bool shortTerm;
    double depth;
    std::vector<std::string> excavated;
  } expect[] = {
      {true, 0.5, {"Excavation 1 (Generated)", "Water Table 2 (Generated)", "Borehole 1 (Generated)"}},
      {true, 3.25,
       {"Excavation 2 (Generated)", "Water Table 3 (Generated)", "Borehole 1 (Generated)", "Prop 1 (Generated)"}},
      {false, 6.0,
       {"Excavation 3 (Generated)", "Water Table 4 (Generated)", "Borehole 1 (Generated)", "Prop 1 (Generated)",
        "Prop 2 (Generated)"}},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(stages[i]->Name());
    EXPECT_EQ(stages[i]->IsShortTerm(), expect[i].shortTerm);
    EXPECT_DOUBLE_EQ(ExcavationDepth(*stages[i]), expect[i].depth);
    EXPECT_EQ(Names(stages[i]->Side(0)), retained);
    EXPECT_EQ(Names(stages[i]->Side(1)), expect[i].excavated);
    EXPECT_TRUE(stages[i]->IsComplete());
    EXPECT_TRUE(stages[i]->IsValid());
  }
}

// Hand-worked layouts: stage depths are each prop + 0.5 m and then H;
// wall = H × 3, 2 or 1.5; layer = 1.5 × wall.
TEST(WizardGenerator, LayoutsOfOtherStructures) {
  // The last row traced: D = 9.5 m, spacing 9.5 / 5 = 1.9 m, so the fifth prop is at 7.6 m and
  // stage 5 digs to 8.1 m. Stage 6 reaches 10 m, the wall is 1.5 × 10 = 15 m and the layer 22.5 m.
  struct Case {
    int props;
    double height;
    std::vector<double> depths;
    std::vector<double> props_at;
    double wall;
    double layer;
  } cases[] = {
      {0, 4.0, {4.0}, {}, 12.0, 18.0},
      {1, 8.0, {0.5, 8.0}, {0.0}, 16.0, 24.0},
      {3, 4.0, {0.5, 0.5 + 3.5 / 3, 0.5 + 7.0 / 3, 4.0}, {0.0, 3.5 / 3, 7.0 / 3}, 6.0, 9.0},
      {5, 10.0, {0.5, 2.4, 4.3, 6.2, 8.1, 10.0}, {0.0, 1.9, 3.8, 5.7, 7.6}, 15.0, 22.5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.props) + " props");
    auto model = Model(c.props, c.height);
    BastraDoc doc;
    model->GenerateProject(doc);
    EXPECT_DOUBLE_EQ(Find<Wall>(doc, "Wall 1 (Generated)").Height().Value(), c.wall);
    EXPECT_DOUBLE_EQ(Find<Layer>(doc, "Layer 1 (Generated)").Thickness().Value(), c.layer);
    auto stages = Stages(doc);
    ASSERT_EQ(stages.size(), c.depths.size());
    for (std::size_t i = 0; i < stages.size(); ++i) {
      EXPECT_EQ(stages[i]->Name(), "Stage " + std::to_string(i + 1) + " (Generated)");
      EXPECT_NEAR(ExcavationDepth(*stages[i]), c.depths[i], 1e-12);
      // Without props the single stage is also the last, so it is long-term.
      EXPECT_EQ(stages[i]->IsShortTerm(), i + 1 < stages.size());
      // Stage k holds the k - 1 props above it; the last holds them all.
      std::size_t props = 0;
      for (auto *o : stages[i]->Side(1))
        if (auto *p = dynamic_cast<Prop *>(o)) {
          EXPECT_NEAR(p->Depth().Value(), c.props_at[props], 1e-12);
          ++props;
        }
      EXPECT_EQ(props, i + 1 < stages.size() ? i : c.props_at.size());
    }
  }
}

// All stages share one retained table, while each stage gets its own excavated one: with two
// stages that makes 3, 1, 2 or 0 tables. Numbers follow creation, so the first excavated table is
// number 2 with both sides wet but number 1 with the excavated side alone.
TEST(WizardGenerator, WaterTablesBySide) {
  struct Case {
    WaterTableSides sides;
    // Per stage: depth of the retained table (-1: none), of the excavated one.
    std::vector<std::string> names;
    bool retained;
    bool excavated;
  } cases[] = {
      {BothSides, {"Water Table 1 (Generated)", "Water Table 2 (Generated)", "Water Table 3 (Generated)"}, true, true},
      {RetainedOnly, {"Water Table 1 (Generated)"}, true, false},
      {ExcavatedOnly, {"Water Table 1 (Generated)", "Water Table 2 (Generated)"}, false, true},
      {NeitherSide, {}, false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sides));
    auto model = Model(1, 5.0, 1, c.sides);
    EXPECT_EQ(model->HasRetainedWaterTable(), c.retained);
    EXPECT_EQ(model->HasExcavatedWaterTable(), c.excavated);
    BastraDoc doc;
    model->GenerateProject(doc);
    std::vector<std::string> tables;
    for (auto *o : doc.Objects())
      if (dynamic_cast<HydrostaticWaterTable *>(o)) tables.push_back(o->Name());
    EXPECT_EQ(tables, c.names);
    auto stages = Stages(doc);
    ASSERT_EQ(stages.size(), 2u);
    // The single prop is at 0 m, so stage 1 digs to 0.5 m and stage 2 to the full 5 m. The
    // excavated table follows the cut, whereas the retained one stays at ground level.
    const double cut[] = {0.5, 5.0};
    for (int s = 0; s < 2; ++s) {
      int retainedCount = 0, excavatedCount = 0;
      for (auto *o : stages[s]->Side(0))
        if (auto *w = dynamic_cast<HydrostaticWaterTable *>(o)) {
          EXPECT_DOUBLE_EQ(w->Depth().Value(), 0.0);
          ++retainedCount;
        }
      for (auto *o : stages[s]->Side(1))
        if (auto *w = dynamic_cast<HydrostaticWaterTable *>(o)) {
          EXPECT_DOUBLE_EQ(w->Depth().Value(), cut[s]);
          EXPECT_TRUE(w->IsConnected());
          EXPECT_DOUBLE_EQ(w->Density().Value(), 1000.0);
          ++excavatedCount;
        }
      EXPECT_EQ(retainedCount, c.retained ? 1 : 0);
      EXPECT_EQ(excavatedCount, c.excavated ? 1 : 0);
    }
  }
}

TEST(WizardGenerator, LayerDrainedOrUndrainedBySoilType) {
  // Indexed by soil type position: gravel, sand and granular silt are drained, cohesive silt and
  // clay undrained. Both casts are tested below so that a layer of neither kind fails too.
  const bool undrained[] = {false, false, false, true, true};
  for (int i = 0; i < 5; ++i) {
    auto model = Model(0, 3.0, i);
    BastraDoc doc;
    model->GenerateProject(doc);
    const auto &layer = Find<Layer>(doc, "Layer 1 (Generated)");
    EXPECT_EQ(dynamic_cast<const UndrainedLayer *>(&layer) != nullptr, undrained[i]) << i;
    EXPECT_EQ(dynamic_cast<const DrainedLayer *>(&layer) != nullptr, !undrained[i]) << i;
  }
}

TEST(WizardGenerator, RefusedWallLeavesDocumentUntouched) {
  // A 20 m cantilever needs a 60 m wall, beyond the wall's 50 m.
  auto model = Model(0, 20.0);
  BastraDoc doc;
  // The refusal has to come before anything is handed over, otherwise the document would be left
  // with part of a project and the model without its soil.
  EXPECT_THROW(model->GenerateProject(doc), InvalidInput);
  EXPECT_TRUE(doc.Objects().empty());
  EXPECT_NE(model->GetSoil(), nullptr);  // still the model's, deleted with it

  // No soil or wall was ever set on this model.
  ConstructionWizardModel empty;
  EXPECT_THROW(empty.GenerateProject(doc), Exception);
  EXPECT_TRUE(doc.Objects().empty());
}

TEST(WizardGenerator, BoredPileWallKeepsItsSize) {
  auto model = Model(1, 4.0);
  // This replaces the diaphragm wall that Model set. Only the length is recomputed, to 2 × 4 = 8
  // m; diameter and spacing have to come through unchanged.
  model->SetWall(std::make_unique<SecantPileWall>("Wall 1 (Generated)", Length(5.0), Wall::def_upstand, Length(0.75),
                                                  Length(0.6), nullptr));
  BastraDoc doc;
  model->GenerateProject(doc);
  const auto &wall = Find<SecantPileWall>(doc, "Wall 1 (Generated)");
  EXPECT_DOUBLE_EQ(wall.Height().Value(), 8.0);
  EXPECT_DOUBLE_EQ(wall.Diameter().Value(), 0.75);
  EXPECT_DOUBLE_EQ(wall.Spacing().Value(), 0.6);
  EXPECT_NE(model->GetWall(), &wall);  // the document holds a clone
}

}  // namespace

// What the wizard makes calculates: every generated stage in sand gets its
// earth pressures as built and its minimum safe embedment under the
// document's standard (the wizard's walls, 3H and 2H long, are ample).
TEST(WizardGenerator, GeneratedStagesCalculate) {
  // The three counts cover the three wall factors, giving walls of 12, 16 and 6 m.
  for (int props : {0, 1, 3}) {
    SCOPED_TRACE(std::to_string(props) + " props");
    auto model = Model(props, props == 1 ? 8.0 : 4.0, 1, NeitherSide);
    BastraDoc doc;
    model->GenerateProject(doc);
    for (Stage *stage : Stages(doc)) {
      SCOPED_TRACE(stage->Name());
      for (int number : {2, 3}) {
        Stage::CalcCommand *command =
            MakeCalcCommand(number, *stage, doc.GetDesignStandard(), &doc.GetDesignOptions(), OutputParams());
        ASSERT_NE(command, nullptr);
        // The command is handed to the stage before it runs, and the test does not delete it.
        stage->AddCommand(number, command);
        // An exception is turned into a recorded failure that names the command, so the remaining
        // commands and stages still run.
        try {
          command->Run();
        } catch (const std::exception &e) {
          ADD_FAILURE() << "command " << number << ": " << e.what();
        }
      }
      // A command can return without throwing and still store nothing, so the results themselves
      // are checked.
      EXPECT_NE(stage->GetEarthPressuresAsBuilt(), nullptr);
      EXPECT_NE(stage->GetEarthPressuresAtMinSafeEmbedment(), nullptr);
    }
  }
}
