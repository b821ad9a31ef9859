// Depths closer than the model's thinnest horizon (1 mm): a prop or a load
// a hair from a water table, a layer boundary a hair from the formation
// under standing water, and a toe a hair below a seepage table, each
// through the calculation commands against the figures worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../stage/tests/stagetest.h"
#include "commandtest.h"
#include "bs8002.h"
#include "earthprcommands.h"
#include "earthpressures.h"
#include "exceptions.h"
#include "horizon.h"
#include "limeq.h"
#include "lowproppedmodel.h"
#include "limitingcoeffs.h"
#include "settings_fixture.h"
#include "sheetpilesection.h"
#include "sheetpilewall.h"
#include "unitstandard.h"

using namespace stagetest;

namespace {

constexpr double kGammaW = 9.80665;  // kN/m3: 1000 kg/m3 under standard gravity
constexpr double kPi = 3.14159265358979323846;

double Ka(double phi) { return (1 - std::sin(phi * kPi / 180)) / (1 + std::sin(phi * kPi / 180)); }
double Kp(double phi) { return 1 / Ka(phi); }

// The integral of f over [a, b] by Simpson's rule: exact for the pressures
// below, linear on each piece, and for their moments.
double Simpson(double a, double b, const std::function<double(double)> &f) {
  return (b - a) / 6 * (f(a) + 4 * f((a + b) / 2) + f(b));
}

// The integral of f from 0 to b over pieces cut at the depths given, f
// linear on each.
double Integral(std::vector<double> cuts, double b, const std::function<double(double)> &f) {
  double sum = 0, a = 0;
  cuts.push_back(b);
  for (double c : cuts) {
    if (c > b) c = b;
    if (c > a) sum += Simpson(a, c, f);
    a = std::max(a, c);
  }
  return sum;
}

class CloseNodesTest : public CommandTest {
 protected:
  // A stage of sand (18 kN/m3 dry, 20 saturated) on both sides, given as
  // one layer or as two identical ones parted at the depth given.
  void Build(double phi, double excavation, Wall *w, double boundary = 0) {
    stage = std::make_unique<Stage>("Stage 1", false);
    auto *sand = o.Keep(new Sand("S", 3, 0, Soil::Peak, analysis::UnitWeight(18e3), analysis::UnitWeight(20e3),
                                 Angle(phi), analysis::Pressure(0)));
    for (int side = 0; side < 2; ++side) {
      auto *borehole = o.Keep(new Borehole(side ? "B1" : "B0"));
      if (boundary > 0) borehole->AddLayer(o.Keep(NewLayer(boundary, sand, "Upper")));
      borehole->AddLayer(o.Keep(NewLayer(40, sand, "Sand")));
      stage->Add(borehole, side);
    }
    stage->Add(o.Keep(NewGround()), 0);
    stage->Add(static_cast<Excavation *>(o.Keep(NewExcavation(excavation))));
    wall = o.Keep(w);
    stage->Add(wall, 0);
  }
  const Horizon *SupportHorizon(const EarthPressures &e) const {
    for (const Horizon *h : e.Horizons())
      if (h->HasSupport()) return h;
    return nullptr;
  }
};

// Sand of phi' 32 deg, a 6 m cut, a diaphragm wall propped at 2 m and a
// hydrostatic table behind at 2 m; every factor 1, Rankine's coefficients,
// dry in front. Behind Ka 18 z to 2 m, then Ka (36 + (20 - gamma_w)(z -
// 2)) + gamma_w (z - 2); in front Kp 18 (z - 6). Free earth support: the
// nett pressures' moment about the prop is nought at the toe T = 9.2803
// m; the prop carries their sum, 119.30 kN/m.
struct ProppedSand {
  double toe, prop;
  ProppedSand() {
    const double ka = Ka(32), kp = Kp(32);
    const auto behind = [ka](double z) {
      return z <= 2 ? ka * 18 * z : ka * (36 + (20 - kGammaW) * (z - 2)) + kGammaW * (z - 2);
    };
    const auto front = [kp](double z) { return z <= 6 ? 0.0 : kp * 18 * (z - 6); };
    const auto moment = [&](double t) {
      return Integral({2, 6}, t, [&](double z) { return (behind(z) - front(z)) * (z - 2); });
    };
    toe = Halve(6.5, 15, moment);
    prop = Integral({2, 6}, toe, [&](double z) { return behind(z) - front(z); });
  }
};

}  // namespace

// The prop a hair above the table (at a node that started no horizon: it
// was refused as carried by none) or below it is carried where the model
// has its node, with its own force: wall and prop force as with the prop
// at the table, by hand 9.2803 m and 119.30 kN/m, also in the structural
// forces.
TEST_F(CloseNodesTest, APropAHairFromAWaterTableIsCarriedWithItsOwnForce) {
  const ProppedSand hand;
  ASSERT_NEAR(hand.toe, 9.2803, 0.0001);
  ASSERT_NEAR(hand.prop, 119.30, 0.01);
  for (double gap : {0.0, -1e-7, -2e-6, -0.0005, -0.000999, 2e-6, 0.0005, 0.000999}) {
    SCOPED_TRACE(gap);
    Build(32, 6, NewWall(20));
    stage->Add(o.Keep(NewWaterTable(2, "Water 0")), 0);
    Prop *prop = o.Keep(NewProp(2 + gap, "P0"));
    stage->Add(prop);
    stage->ClearMessages();
    const auto *embedment = Run<Stage::CalcEarthPrAtMinSafeEmbedment>(3);
    ASSERT_EQ(thrown, "");
    ASSERT_NE(embedment->GetEarthPressures(), nullptr);
    EXPECT_NEAR(embedment->GetPrototype()->WallHeight().Value(), hand.toe, 0.001);
    const Horizon *carrying = SupportHorizon(*embedment->GetEarthPressures());
    ASSERT_NE(carrying, nullptr);
    EXPECT_EQ(carrying->GetSupport()->Name(), "P0");
    EXPECT_NEAR(carrying->PropForce().Value(), hand.prop * 1e3, hand.prop * 5);
    Run<Stage::CalcStructuralForces>(7);
    ASSERT_EQ(thrown, "");
    ASSERT_NE(stage->GetStructuralForces(), nullptr);
    const Horizon *structural = SupportHorizon(*stage->GetStructuralForces());
    ASSERT_NE(structural, nullptr);
    EXPECT_NEAR(structural->DesignPropForce().Value(), hand.prop * 1e3, hand.prop * 5);
  }
}

// The same wall propped at 1 m as well: the lower prop a hair above or
// below the table gives the wall and the two prop forces of the lower
// prop at the table (the multi-propped model takes the spans and the wall
// below from the node that carries it).
TEST_F(CloseNodesTest, TheLowerOfTwoPropsAHairFromAWaterTableGivesItsNeighboursForces) {
  struct Result {
    double height = 0, upper = 0, lower = 0;
  };
  const auto run = [&](double lower) {
    Result r;
    Build(32, 6, NewWall(20));
    stage->Add(o.Keep(NewWaterTable(2, "Water 0")), 0);
    stage->Add(static_cast<Prop *>(o.Keep(NewProp(1, "P0"))));
    stage->Add(static_cast<Prop *>(o.Keep(NewProp(lower, "P1"))));
    stage->ClearMessages();
    const auto *embedment = Run<Stage::CalcEarthPrAtMinSafeEmbedment>(3);
    EXPECT_EQ(thrown, "");
    if (!embedment->GetEarthPressures()) return r;
    r.height = embedment->GetPrototype()->WallHeight().Value();
    for (const Horizon *h : embedment->GetEarthPressures()->Horizons())
      if (h->HasSupport()) (h->GetSupport()->Name() == "P0" ? r.upper : r.lower) = h->PropForce().Value();
    return r;
  };
  const Result at = run(2);
  ASSERT_GT(at.height, 6);
  ASSERT_GT(at.upper, 0);
  ASSERT_GT(at.lower, 0);
  for (double gap : {-2e-6, -0.0005, -0.000999, 2e-6, 0.0005}) {
    SCOPED_TRACE(gap);
    const Result near = run(2 + gap);
    EXPECT_NEAR(near.height, at.height, 0.001);
    EXPECT_NEAR(near.upper, at.upper, 0.005 * at.upper);
    EXPECT_NEAR(near.lower, at.lower, 0.005 * at.lower);
  }
}

// A horizontal line load of 20 kN/m on the propped wall a hair from the
// prop and the table: its moment about the prop is nought (within 20 kN/m
// x 1 mm), so the wall is the one without it and the prop takes the load
// as well, 119.30 + 20 kN/m.
TEST_F(CloseNodesTest, ALoadAHairFromAWaterTableIsCarriedWhereTheModelHasItsNode) {
  const ProppedSand hand;
  for (double gap : {0.0, -2e-6, -0.0005, 0.0005}) {
    SCOPED_TRACE(gap);
    Build(32, 6, NewWall(20));
    stage->Add(o.Keep(NewWaterTable(2, "Water 0")), 0);
    stage->Add(static_cast<Prop *>(o.Keep(NewProp(2, "P0"))));
    stage->Add(static_cast<Load *>(o.Keep(new Shear("L0", Load::LineForce(20e3), M(2 + gap), Action::def_duration,
                                                    Action::def_effect))));
    stage->ClearMessages();
    const auto *embedment = Run<Stage::CalcEarthPrAtMinSafeEmbedment>(3);
    ASSERT_EQ(thrown, "");
    ASSERT_NE(embedment->GetEarthPressures(), nullptr);
    EXPECT_NEAR(embedment->GetPrototype()->WallHeight().Value(), hand.toe, 0.001);
    const Horizon *carrying = SupportHorizon(*embedment->GetEarthPressures());
    ASSERT_NE(carrying, nullptr);
    EXPECT_NEAR(carrying->PropForce().Value(), (hand.prop + 20) * 1e3, (hand.prop + 20) * 5);
  }
}

// Sand of phi' 32 deg, a 6 m cut, a cantilever diaphragm wall, dry behind
// and standing water in front at 5 m; every factor 1, Rankine's
// coefficients, 20 % toe-in. Nett pressure Ka 18 z - gamma_w (z - 5) from
// 5 m - Kp (20 - gamma_w)(z - 6) from 6 m; its moment about the toe T =
// 11.5941 m is nought, the wall 6 + 1.2 (T - 6) = 12.7130 m long. The sand
// entered as two identical layers parted a hair above or below the
// formation gives the same wall: the slice between the two nodes keeps its
// weight (it was lost, and the water's pressure at 6 m passed the total
// stress there).
TEST_F(CloseNodesTest, ALayerBoundaryAHairFromTheFormationUnderStandingWaterKeepsTheSlicesWeight) {
  const double ka = Ka(32), kp = Kp(32);
  const auto nett = [&](double z) {
    return ka * 18 * z - (z > 5 ? kGammaW * (z - 5) : 0) - (z > 6 ? kp * (20 - kGammaW) * (z - 6) : 0);
  };
  const double toe = Halve(6.5, 15, [&](double t) { return Integral({5, 6}, t, [&](double z) { return nett(z) * (t - z); }); });
  const double height = 6 + 1.2 * (toe - 6);
  ASSERT_NEAR(height, 12.7130, 0.0001);
  for (double boundary : {0.0, 6 - 0.000999, 6 - 0.0005, 6 - 1e-6, 6 + 1e-6, 6 + 0.0005, 6 + 0.000999}) {
    SCOPED_TRACE(boundary);
    Build(32, 6, NewWall(20), boundary);
    stage->Add(o.Keep(NewStandingWater(5, "Water 1")), 1);
    stage->ClearMessages();
    const auto *embedment = Run<Stage::CalcEarthPrAtMinSafeEmbedment>(3);
    ASSERT_EQ(thrown, "");
    ASSERT_NE(embedment->GetEarthPressures(), nullptr);
    EXPECT_NEAR(embedment->GetPrototype()->WallHeight().Value(), height, 0.001);
  }
}

// The same wall and sand with a hydrostatic table in front at the
// formation instead: nett pressure Ka 18 z - (Kp (20 - gamma_w) + gamma_w)
// (z - 6) from 6 m; the wall 6 + 1.2 (T - 6) long, T the toe about which
// its moment is nought. A table a hair below the formation is one node
// with it: the water still stands in front, from the table, and the wall
// is the same.
TEST_F(CloseNodesTest, AWaterTableAHairFromTheFormationStandsInFrontFromItsOwnLevel) {
  const double ka = Ka(32), kp = Kp(32);
  const auto nett = [&](double z) { return ka * 18 * z - (z > 6 ? (kp * (20 - kGammaW) + kGammaW) * (z - 6) : 0); };
  const double toe = Halve(6.5, 15, [&](double t) { return Integral({6}, t, [&](double z) { return nett(z) * (t - z); }); });
  const double height = 6 + 1.2 * (toe - 6);
  for (double table : {6.0, 6 + 1e-6, 6 + 0.0005, 6 + 0.000999}) {
    SCOPED_TRACE(table);
    Build(32, 6, NewWall(20));
    stage->Add(o.Keep(NewWaterTable(table, "Water 1")), 1);
    stage->ClearMessages();
    const auto *embedment = Run<Stage::CalcEarthPrAtMinSafeEmbedment>(3);
    ASSERT_EQ(thrown, "");
    ASSERT_NE(embedment->GetEarthPressures(), nullptr);
    EXPECT_NEAR(embedment->GetPrototype()->WallHeight().Value(), height, 0.001);
    for (const Horizon *h : embedment->GetEarthPressures()->Horizons())
      if (h->Top().Value() >= 6) EXPECT_NE(h->GetWaterTable(1), nullptr) << h->Top().Value();
  }
}

namespace {

// The nett pressure (kPa) at depth z of the sand of phi' 36 deg under a 5
// m cut with no flow under the wall, the water in front hydrostatic from
// 7 m: Ka 18 z behind, in front Kp sigma'v + gamma_w (z - 7).
double SeepageToeNett(double z) {
  const double ka = Ka(36), kp = Kp(36);
  if (z <= 5) return ka * 18 * z;
  const double sv = z <= 7 ? 18 * (z - 5) : 36 + (20 - kGammaW) * (z - 7);
  return ka * 18 * z - kp * sv - (z > 7 ? kGammaW * (z - 7) : 0);
}

}  // namespace

// Sand of phi' 36 deg, a 5 m cut, a sheet-pile cantilever, linear-seepage
// tables 7 m in front and 8.465 m behind; every factor 1, Rankine's
// coefficients. A toe at the retained table or a hair (less than 1 mm)
// below it does not reach into the table's zone: no flow, the retained
// side dry, the water in front hydrostatic from 7 m. The model reaches the
// toe (it ended at the table, the toe's node starting no horizon), and the
// out-of-balance moment is the moment of the nett pressures about the toe:
// Ka 18 z behind, in front Kp sigma'v + gamma_w (z - 7) with sigma'v =
// 18 (z - 5) to 7 m and 36 + (20 - gamma_w)(z - 7) below (2.113 kNm/m for
// the toe 0.9 mm below the table).
TEST_F(CloseNodesTest, AToeAHairBelowASeepageTableEndsTheModelAtTheToe) {
  const double table = 8.465;
  for (double gap : {-0.0005, 0.0, 0.0005, 0.0009, 0.00099}) {
    SCOPED_TRACE(gap);
    const double toe = table + gap;
    Build(36, 5, new SheetPileWall("Wall 1", M(5 + 1.2 * (toe - 5)), M(0), new Ostrel(), nullptr));
    stage->Add(o.Keep(NewSeepage(table, "Seepage 0")), 0);
    stage->Add(o.Keep(NewSeepage(7, "Seepage 1")), 1);
    stage->ClearMessages();
    const auto *built = Run<Stage::CalcEarthPrAsBuilt>(2);
    ASSERT_EQ(thrown, "");
    const EarthPressures *e = built->GetEarthPressures();
    ASSERT_NE(e, nullptr);
    ASSERT_NEAR(e->AnalysisToeDepth().Value(), toe, 1e-9);
    EXPECT_EQ(e->Horizons().back()->Bottom().Value(), e->AnalysisToeDepth().Value());
    const double hand = Integral({5, 7}, toe, [&](double z) { return SeepageToeNett(z) * (toe - z); });
    if (gap == 0.0009) {
      EXPECT_NEAR(hand, 2.113, 0.001);
    }
    EXPECT_NEAR(e->OutOfBalanceMoment().Value(), hand * 1e3, 1);
  }
}

// The same sand and tables, the minimum safe wall searched for: a toe
// that reaches 1 mm into the retained table's zone starts the flow under
// the wall, and the out-of-balance moment steps across nought there (the
// moment of the nett pressures about a toe just above, by hand as above,
// is positive: overturning). No wall at the step is in balance, so the
// search ends on its stable side whatever table it meets: the wall kept
// is stable and within the search's tolerance and the model's 1 mm of the
// wall whose toe lies 1 mm below the table, for every table of the sweep.
TEST_F(CloseNodesTest, TheMinimumSafeWallAtAStepOfTheSeepageIsKeptOnItsStableSide) {
  for (double table : {8.451, 8.455, 8.461, 8.465, 8.469}) {
    SCOPED_TRACE(table);
    // Just above the step the toe overturns: the wall is not in balance.
    ASSERT_GT(Integral({5, 7}, table, [&](double z) { return SeepageToeNett(z) * (table - z); }), 1.0);
    Build(36, 5, new SheetPileWall("Wall 1", M(20), M(0), new Ostrel(), nullptr));
    stage->Add(o.Keep(NewSeepage(table, "Seepage 0")), 0);
    stage->Add(o.Keep(NewSeepage(7, "Seepage 1")), 1);
    stage->ClearMessages();
    const auto *embedment = Run<Stage::CalcEarthPrAtMinSafeEmbedment>(3);
    ASSERT_EQ(thrown, "");
    const EarthPressures *e = embedment->GetEarthPressures();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IsStable()) << "out of balance by " << e->OutOfBalanceMoment().Value() << " N m/m";
    EXPECT_LE(e->OutOfBalanceMoment().Value(), 0.0);
    EXPECT_NEAR(e->AnalysisToeDepth().Value(), table + 0.001, 0.001);
  }
}

// Under BS 8002 a prop at 13.890001 m over a 14.8 m cut (the same sand,
// a table behind at 2 m, standing water in front 1 m above the planned
// formation) is low-propped: its nodes every 0.025 m reach 14.890001 m,
// 0.9989 mm above the formation deepened by a tenth of the 0.91 m below
// the prop, 14.8909999 m. The stage was refused ("pore pressure > vertical
// total stress" at 14.891 m, the slice's weight lost); it now gives the
// wall and prop force of the prop at 13.89 m, whose last node lies 1 mm
// above the formation, within 1 mm and 0.5 %.
TEST_F(CloseNodesTest, ALowPropsNodesEndingAHairAboveTheDeepenedFormation) {
  BS8002Amd2NoMinimumSurcharge bs8002;
  double height[2] = {0, 0}, force[2] = {0, 0};
  const double props[2] = {13.89, 13.890001};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(props[i]);
    Build(32, 14.8, NewWall(40));
    stage->Add(o.Keep(NewWaterTable(2, "Water 0")), 0);
    stage->Add(o.Keep(NewStandingWater(13.8, "Water 1")), 1);
    stage->Add(static_cast<Prop *>(o.Keep(NewProp(props[i], "P0"))));
    stage->ClearMessages();
    auto *embedment = new Stage::CalcEarthPrAtMinSafeEmbedment(*stage, &bs8002, nullptr, OutputParams());
    stage->AddCommand(3, embedment);
    try {
      embedment->Run();
    } catch (const Exception &e) {
      ADD_FAILURE() << e.why();
      continue;
    }
    ASSERT_NE(embedment->GetEarthPressures(), nullptr);
    EXPECT_NE(dynamic_cast<const LowProppedEarthPressures *>(embedment->GetEarthPressures()), nullptr);
    height[i] = embedment->GetPrototype()->WallHeight().Value();
    const Horizon *carrying = SupportHorizon(*embedment->GetEarthPressures());
    ASSERT_NE(carrying, nullptr);
    force[i] = carrying->PropForce().Value();
  }
  EXPECT_GT(height[0], 17);
  EXPECT_NEAR(height[1], height[0], 0.001);
  EXPECT_NEAR(force[1], force[0], 0.005 * force[0]);
}
