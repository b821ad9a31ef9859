// The typed searches of a stage asked again after its sides changed: every
// answer follows the sides as they are now, in side-list order, on the
// stage and on its copies.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "stagetest.h"
#include "surcharge.h"

using namespace stagetest;

namespace {

// The props a typed visitor meets, in order.
struct CollectProps : UnaryFunctor<const Prop *, void> {
  void operator()(const Prop *p) override { seen.push_back(p); }
  std::vector<const Prop *> seen;
};

std::vector<const Prop *> PropsOf(const Stage &stage) {
  CollectProps collect;
  stage.ForEach(collect);
  return collect.seen;
}

const Prop *FirstProp(const Stage &stage) {
  Exists<Prop> any;
  return stage.FindIf(any);
}

TEST(StageTypedSearch, FollowsEveryChangeOfTheSidesAfterAFirstSearch) {
  Objects o;
  Stage stage("s", false);
  auto *wall = o.Keep(NewWall(10, 0, "first wall"));
  auto *other = o.Keep(NewWall(12, 0, "second wall"));
  auto *p1 = o.Keep(NewProp(1, "p1"));
  auto *p2 = o.Keep(NewProp(2, "p2"));
  auto *anchor = o.Keep(NewAnchor(3));
  EXPECT_EQ(stage.GetWall(), nullptr);
  EXPECT_EQ(FirstProp(stage), nullptr);

  stage.Add(wall, 0);
  EXPECT_EQ(stage.GetWall(), wall);
  stage.Add(other, 0);  // one wall a side: the second replaces the first
  EXPECT_EQ(stage.GetWall(), other);
  stage.Remove(*other);
  EXPECT_EQ(stage.GetWall(), nullptr);

  stage.Add(p1, 1);
  EXPECT_EQ(FirstProp(stage), p1);
  stage.Insert(p2, 1, p1);  // before p1: now the first match
  EXPECT_EQ(FirstProp(stage), p2);
  EXPECT_EQ(PropsOf(stage), (std::vector<const Prop *>{p2, p1}));
  stage.Add(anchor, 0);
  EXPECT_EQ(stage.NumSupports(), 3);
  EXPECT_TRUE(stage.AnchorExists());
  EXPECT_DOUBLE_EQ(stage.HighestSupportDepth().Value(), 1.0);
  stage.Remove(*p2);
  EXPECT_EQ(FirstProp(stage), p1);
  stage.RemoveProps();
  EXPECT_EQ(FirstProp(stage), nullptr);
  EXPECT_EQ(stage.NumSupports(), 1);
  stage.RemoveAnchors();
  EXPECT_FALSE(stage.AnchorExists());
  EXPECT_TRUE(stage.IsCantilever());

  // Straight into the list, as an old job's import does, and out again.
  stage.Side(1).push_back(p2);
  EXPECT_EQ(FirstProp(stage), p2);
  EXPECT_EQ(stage.NumSupports(), 1);
  stage.Side(1).clear();
  EXPECT_EQ(FirstProp(stage), nullptr);
}

TEST(StageTypedSearch, KindsOfTheSameFamilyAreToldApart) {
  Objects o;
  Stage stage("s", false);
  auto *plain = o.Keep(NewExcavation(6));
  auto *berm = o.Keep(NewBerm(6, 2));
  stage.Add(static_cast<Excavation *>(plain));
  EXPECT_FALSE(stage.HasBerm());
  EXPECT_DOUBLE_EQ(stage.ExcavationDepth().Value(), 6.0);
  stage.Add(static_cast<Excavation *>(berm));  // replaces the plain one
  EXPECT_TRUE(stage.HasBerm());
  EXPECT_EQ(stage.GetExcavation(), berm);
  EXPECT_DOUBLE_EQ(stage.ExcavationDepth().Value(), 4.0);  // 6 - 2
  stage.Add(static_cast<Excavation *>(plain));
  EXPECT_FALSE(stage.HasBerm());
  EXPECT_DOUBLE_EQ(stage.FormationDepth().Value(), 6.0);

  // Water tables of three kinds on one side, asked one kind at a time.
  auto *seepage = o.Keep(NewSeepage(4, "seepage"));
  auto *standing = o.Keep(NewStandingWater(1, "standing"));
  auto *plainTable = o.Keep(NewWaterTable(3, "plain"));
  stage.Add(plainTable, 1);
  EXPECT_FALSE(stage.HasLinearSeepageWaterTable());
  stage.Add(standing, 1);
  stage.Add(seepage, 1);
  EXPECT_TRUE(stage.HasLinearSeepageWaterTable());
  EXPECT_DOUBLE_EQ(stage.HighestWaterTableDepth(1).Value(), 1.0);
  stage.RemoveWaterTables(1);
  EXPECT_FALSE(stage.HasLinearSeepageWaterTable());
  EXPECT_EQ(stage.HighestWaterTableDepth(1).Value(), HUGE_VAL);
  ObjectIs<WaterTable> isTable;
  ObjectIs<StandingWaterTable> isStanding;
  ObjectIs<LinearSeepageWaterTable> isSeepage;
  for (int round = 0; round < 2; ++round) {  // the second round asks again
    EXPECT_TRUE(isTable(seepage) && isTable(standing) && isTable(plainTable));
    EXPECT_TRUE(isStanding(standing));
    EXPECT_FALSE(isStanding(seepage) || isStanding(plainTable) || isStanding(nullptr));
    EXPECT_TRUE(isSeepage(seepage));
    EXPECT_FALSE(isSeepage(standing) || isSeepage(plainTable) || isSeepage(berm));
  }
}

TEST(StageTypedSearch, CopiesAnswerForTheirOwnSides) {
  Objects o;
  Stage stage("s", false);
  auto *wall = o.Keep(NewWall(10, 0, "wall"));
  auto *longer = o.Keep(NewWall(15, 0, "longer"));
  auto *ground = o.Keep(NewGround());
  auto *surcharge = o.Keep(NewPointSurcharge(0));
  stage.Add(wall, 0);
  EXPECT_EQ(stage.GetWall(), wall);
  EXPECT_EQ(stage.GetGround(), nullptr);

  Stage copy(stage);
  EXPECT_EQ(copy.GetWall(), wall);
  copy.Add(longer, 0);
  copy.Add(ground, 0);
  EXPECT_EQ(copy.GetWall(), longer);
  EXPECT_EQ(copy.GetGround(), ground);
  EXPECT_EQ(stage.GetWall(), wall);  // the original keeps its own
  EXPECT_EQ(stage.GetGround(), nullptr);

  std::unique_ptr<Stage> clone(static_cast<Stage *>(copy.Clone()));
  EXPECT_EQ(clone->GetWall(), longer);
  clone->Add(surcharge, 0);
  EXPECT_TRUE(clone->HasFiniteSurcharge());
  EXPECT_FALSE(copy.HasFiniteSurcharge());

  copy = stage;  // the assigned sides replace the searched ones
  EXPECT_EQ(copy.GetWall(), wall);
  EXPECT_EQ(copy.GetGround(), nullptr);
  clone->Copy(stage);
  EXPECT_EQ(clone->GetWall(), wall);
  EXPECT_FALSE(clone->HasFiniteSurcharge());
}

}  // namespace
