// Levels, supports, water and the hit test of a stage: questions that need
// no calculation result.
#include <gtest/gtest.h>

#include <cmath>

#include "bs8002.h"
#include "exceptions.h"
#include "record_checks.h"
#include "stagetest.h"
#include "unplannedexcavation.h"

using namespace stagetest;

namespace {

TEST(StageLevels, EmptyStageAnswersNeutralValues) {
  Stage stage("Stage 1", false);
  EXPECT_EQ(stage.GetWall(), nullptr);
  EXPECT_EQ(stage.GetGround(), nullptr);
  EXPECT_EQ(stage.GetExcavation(), nullptr);
  EXPECT_EQ(stage.GetBorehole(0), nullptr);
  EXPECT_EQ(stage.ExcavationDepth().Value(), 0.0);
  EXPECT_EQ(stage.SurfaceDepth(1).Value(), 0.0);
  EXPECT_EQ(stage.WallUpstand().Value(), 0.0);
  EXPECT_EQ(stage.WallHeight().Value(), 0.0);
  EXPECT_EQ(stage.NumSupports(), 0);
  // No borehole: no rigid layer (infinitely deep), but a bottom at 0.
  EXPECT_EQ(stage.DepthToRigidLayer(0).Value(), HUGE_VAL);
  EXPECT_EQ(stage.BoreholeDepthToBottom(0).Value(), 0.0);
  EXPECT_EQ(stage.HighestWaterTableDepth(1).Value(), HUGE_VAL);
  EXPECT_EQ(stage.HeightBelowLowestSupport().Value(), 0.0);
}

TEST(StageLevels, BermFormationIsItsCrest) {
  Objects o;
  Stage stage("Stage 1", false);
  stage.Add(static_cast<Excavation *>(o.Keep(NewBerm(6, 2))));
  // Crest = depth - height = 6 - 2.
  EXPECT_DOUBLE_EQ(stage.ExcavationDepth().Value(), 4.0);
  EXPECT_DOUBLE_EQ(stage.FormationDepth().Value(), 4.0);
  EXPECT_DOUBLE_EQ(stage.SurfaceDepth(1).Value(), 4.0);
  EXPECT_DOUBLE_EQ(stage.SurfaceDepth(0).Value(), 0.0);
  EXPECT_TRUE(stage.HasBerm());
}

TEST(StageLevels, UnplannedExcavationAnswersItsDeepenedOne) {
  Objects o;
  Stage stage("Stage 1", false);
  BS8002Amd2NoMinimumSurcharge standard;  // 10 % of the height, at most 0.5 m
  auto *planned = o.Keep(NewExcavation(6));
  auto *unplanned = o.Keep(new UnplannedExcavation(*planned, standard, M(6)));
  stage.Add(static_cast<Excavation *>(unplanned));
  EXPECT_EQ(stage.GetExcavation(), unplanned->GetDeepenedExcavation());
  EXPECT_DOUBLE_EQ(stage.ExcavationDepth().Value(), 6.5);
}

TEST(StageSupports, HeightBelowLowestSupport) {
  Objects o;
  {  // without an excavation, even with supports
    Stage stage("s", false);
    stage.Add(static_cast<Prop *>(o.Keep(NewProp(1))));
    EXPECT_EQ(stage.HeightBelowLowestSupport().Value(), 0.0);
  }
  {  // a cantilever: the excavation depth
    Stage stage("s", false);
    stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(8))));
    EXPECT_DOUBLE_EQ(stage.HeightBelowLowestSupport().Value(), 8.0);
  }
  {  // 8 m deep with supports at 1 and 2 m: 8 - 2
    Stage stage("s", false);
    stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(8))));
    stage.Add(static_cast<Prop *>(o.Keep(NewProp(2, "lower"))));
    stage.Add(static_cast<Prop *>(o.Keep(NewProp(1, "upper"))));
    EXPECT_DOUBLE_EQ(stage.HeightBelowLowestSupport().Value(), 6.0);
    EXPECT_DOUBLE_EQ(stage.HighestSupportDepth().Value(), 1.0);
    EXPECT_DOUBLE_EQ(stage.LowestSupportDepth().Value(), 2.0);
    EXPECT_DOUBLE_EQ(stage.DistanceBetweenProps().Value(), 1.0);
    EXPECT_TRUE(stage.IsDoublePropped());
    EXPECT_TRUE(stage.IsMultiPropped());
    EXPECT_TRUE(stage.PropExists());
    EXPECT_FALSE(stage.AnchorExists());
  }
}

TEST(StageSupports, ArrangementErrors) {
  Objects o;
  Stage stage("s", false);
  EXPECT_EQ(ThrownMessage<Exception>([&] { stage.HighestSupportDepth(); }), "stage2: 214");
  EXPECT_EQ(ThrownMessage<Exception>([&] { stage.LowestSupportDepth(); }), "stage2: 225");
  EXPECT_EQ(ThrownMessage<Exception>([&] { stage.SinglePropDepth(); }),
            "Calling function for single-propped wall when wall is not single propped");
  stage.Add(static_cast<Anchor *>(o.Keep(NewAnchor(1.5))));
  EXPECT_DOUBLE_EQ(stage.SinglePropDepth().Value(), 1.5);
  EXPECT_EQ(ThrownMessage<Exception>([&] { stage.DistanceBetweenProps(); }),
            "Calling function for double-propped wall when wall is not double propped");
}

TEST(StageWater, EqualDepthsAndTheTableAboveADepth) {
  Objects o;
  Stage stage("s", false);
  auto *first = o.Keep(NewWaterTable(2, "first"));
  auto *second = o.Keep(NewSeepage(2, "second"));
  auto *deep = o.Keep(NewWaterTable(5, "deep"));
  stage.Add(deep, 1);
  stage.Add(first, 1);
  stage.Add(second, 1);
  FindHighestInStage<WaterTable> highest;
  stage.ForEach(1, highest);
  EXPECT_EQ(highest.Found(), first);  // the first of equal depths in side order
  EXPECT_DOUBLE_EQ(stage.HighestWaterTableDepth(1).Value(), 2.0);
  EXPECT_EQ(stage.WaterTableAbove(1, M(2)), first);  // at the depth counts as above
  EXPECT_EQ(stage.WaterTableAbove(1, M(1.9)), nullptr);
  EXPECT_EQ(stage.WaterTableAbove(1, M(7)), deep);
  EXPECT_TRUE(stage.HasLinearSeepageWaterTable());
  EXPECT_EQ(stage.HighestWaterTableDepth(0).Value(), HUGE_VAL);
}

TEST(StageWater, PureWaterUnitWeight) {
  // 1000 kg/m3 times standard gravity 9.80665 m/s2 (CGPM 1901).
  EXPECT_DOUBLE_EQ(PureWaterUnitWeight().Value(), 9806.65);
}

TEST(StageGround, KindsAreLookedForOnTheirOwnSide) {
  Objects o;
  Stage stage("s", false);
  auto *stepped = o.Keep(new SteppedGround("stepped", M(1), M(2), M(0)));
  stage.Add(stepped, 0);
  stage.Add(o.Keep(NewPointSurcharge(0)), 1);
  EXPECT_TRUE(stage.HasSteppedGround());
  EXPECT_TRUE(stage.HasFiniteSurcharge());
  EXPECT_FALSE(stage.HasBerm());
  // A breadth without a length gives no depth to breadth ratio.
  auto *e = o.Keep(NewExcavation(6));
  e->PlanBreadth(M(12));
  stage.Add(static_cast<Excavation *>(e));
  EXPECT_EQ(stage.DepthToBreadthRatio().Value(), 0.0);
  e->PlanLength(M(20));
  EXPECT_DOUBLE_EQ(stage.DepthToBreadthRatio().Value(), 0.5);
}

TEST(StageHitTest, KindsInTheirOrderOnTheirSides) {
  Objects o;
  Stage stage("s", false);
  auto *wall = o.Keep(NewWall(10, 1));
  auto *load = o.Keep(NewLoad(0.0));
  auto *ground = o.Keep(NewGround());
  auto *surcharge = o.Keep(NewSurcharge(3, "retained surcharge"));
  auto *table = o.Keep(NewWaterTable(3, "retained table"));
  auto *wetFront = o.Keep(NewWaterTable(7, "excavated table"));
  auto *level = o.Keep(new ObservationLevel("level", M(9)));
  auto *hidden = o.Keep(new ObservationLevel("hidden", M(12)));
  auto *borehole = o.Keep(new Borehole("B"));
  stage.Add(wall, 0);
  stage.Add(load, 1);
  stage.Add(ground, 0);
  stage.Add(surcharge, 0);
  stage.Add(table, 0);
  stage.Add(wetFront, 1);
  stage.Add(level, 0);
  stage.Add(hidden, 1);
  stage.Add(borehole, 0);
  auto at = [&](double x, double y) { return stage.ObjectAt(Point<Length>(M(x), M(y))); };
  EXPECT_EQ(at(0, -5), wall);          // on the wall line: the wall first
  EXPECT_EQ(at(0, 0), wall);           // where the wall and the load meet
  EXPECT_EQ(at(-3, 0), ground);        // the ground only behind the wall
  EXPECT_EQ(at(0, 0.02), wall);
  EXPECT_EQ(at(-3, -2.95), surcharge);  // the surcharge before the water table
  EXPECT_EQ(at(-3, -7), nullptr);      // the excavated side's table is not searched
  EXPECT_EQ(at(3, -7), wetFront);
  EXPECT_EQ(at(-3, -9), level);
  EXPECT_EQ(at(3, -12), nullptr);      // a level in front of the wall is never found
  // Boreholes are hit only on the point's side, and never by ObjectAt.
  borehole->AddLayer(o.Keep(NewLayer(20, nullptr)));
  EXPECT_EQ(stage.BoreholeAt(Point<Length>(M(-1), M(-15))), borehole);
  EXPECT_EQ(stage.BoreholeAt(Point<Length>(M(1), M(-15))), nullptr);
  EXPECT_EQ(at(-1, -15), nullptr);
}

}  // namespace
