// Linear seepage under the wall through the calculation commands: where a
// seepage zone starts below undrained clay, and a trial wall whose toe
// reaches one side's seepage table only.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../stage/tests/stagetest.h"
#include "commandtest.h"
#include "earthprcommands.h"
#include "earthpressures.h"
#include "exceptions.h"
#include "limeq.h"
#include "limitingcoeffs.h"
#include "settings_fixture.h"
#include "sheetpilesection.h"
#include "sheetpilewall.h"
#include "unitstandard.h"

using namespace stagetest;

namespace {

constexpr double kGammaW = 9.80665;  // kN/m3: 1000 kg/m3 under standard gravity

class SeepageTest : public CommandTest {
 protected:
  void AddBorehole(int side, const std::vector<::Layer *> &layers) {
    auto *borehole = o.Keep(new Borehole(side ? "B1" : "B0"));
    for (::Layer *l : layers) borehole->AddLayer(o.Keep(l));
    stage->Add(borehole, side);
  }
};

// Undrained clay, cu 15 kPa, gamma 20 kN/m3, from the ground to 6 m over
// sand of phi' 32 deg (18 kN/m3 dry, 20 saturated); a 4 m excavation and a
// cantilever diaphragm wall 0.8 m thick; every factor 1 with Rankine's
// coefficients and the standard's adhesion of 0.75 cu on the clay (Kac =
// 2 sqrt(1.75) on both faces); no crack in the clay. Hydrostatic tables 2 m
// behind and 5 m in front, and a linear-seepage table from 6 m, the top of
// the sand, on both sides.
class ClayOverSand : public SeepageTest {
 protected:
  void Build(double wallHeight, bool shortTerm = true) {
    stage = std::make_unique<Stage>("Stage 1", shortTerm);
    auto *clay = o.Keep(new Clay("C", 4, 3, Soil::Peak, analysis::UnitWeight(20e3), analysis::UnitWeight(20e3),
                                 Angle(25), analysis::Pressure(0), analysis::Pressure(15e3), analysis::UnitWeight(0),
                                 M(0), false));
    auto *sand = o.Keep(new Sand("S", 3, 0, Soil::Peak, analysis::UnitWeight(18e3), analysis::UnitWeight(20e3),
                                 Angle(32), analysis::Pressure(0)));
    for (int side = 0; side < 2; ++side) {
      auto *top = new UndrainedLayer("Clay", M(6), Angle(0), ::Layer::Ratio(1.0), clay);
      top->SetCrack(::Layer::None);
      AddBorehole(side, {top, NewLayer(40, sand, "Sand")});
    }
    stage->Add(o.Keep(NewGround()), 0);
    stage->Add(static_cast<Excavation *>(o.Keep(NewExcavation(4))));
    wall = o.Keep(NewWall(wallHeight));
    stage->Add(wall, 0);
    stage->Add(o.Keep(NewWaterTable(2, "Water 0")), 0);
    stage->Add(o.Keep(NewWaterTable(5, "Water 1")), 1);
    stage->Add(o.Keep(NewSeepage(6, "Seepage 0")), 0);
    stage->Add(o.Keep(NewSeepage(6, "Seepage 1")), 1);
    stage->ClearMessages();
  }
};

// The pore pressures (kPa) at depth z >= 6 m of a wall H long. The clay
// holds no pore pressure in the short term, but the water under it stands
// as its tables give it: at the top of the sand gamma_w (6 - 2) = 39.227
// kPa behind and gamma_w (6 - 5) = 9.807 kPa in front, as drained clay
// hands down its own. From there the water flows down the retained face,
// across the wall and up the excavated face: columns above the toe L0 =
// H - 6 + 4 and L1 = H - 6 + 1, the path P = 0.8 + 2 (H - 6), i = (L1 - L0)
// / P = -3 / (2 H - 11.2), and gradients gamma_w (1 + i) behind and
// gamma_w (1 - i) in front.
struct SeepageUnder {
  double u0, u1, i;
  SeepageUnder(double z, double height) {
    i = -3 / (2 * height - 11.2);
    u0 = 4 * kGammaW + kGammaW * (1 + i) * (z - 6);
    u1 = 1 * kGammaW + kGammaW * (1 - i) * (z - 6);
  }
};

// The nett pressure (kPa, positive towards the excavation) at depth z on
// the wall H long, on piece 0 (the clay above the formation), 1 (the clay
// below it) or 2 (the sand). Behind: the clay's total active pressure
// 20 z - 15 Kac where it is positive (none above 1.984 m), then Ka (120 +
// 20 (z - 6) - u0) + u0 in the sand. In front: the clay's passive 20 (z -
// 4) + 15 Kac from 4 m, then Kp (40 + 20 (z - 6) - u1) + u1. Linear on
// each piece, so that Simpson's rule integrates it and its moment exactly.
double NettPressure(double z, double height, int piece) {
  const double kac = 2 * std::sqrt(1.75), sinPhi = std::sin(32 * 3.14159265358979323846 / 180);
  const double ka = (1 - sinPhi) / (1 + sinPhi), kp = 1 / ka;
  if (piece == 0) return 20 * z - 15 * kac;
  if (piece == 1) return 20 * z - 15 * kac - (20 * (z - 4) + 15 * kac);
  const SeepageUnder w(z, height);
  return ka * (120 + 20 * (z - 6) - w.u0) + w.u0 - (kp * (40 + 20 * (z - 6) - w.u1) + w.u1);
}

// The shear force (moment = false) or the bending moment (true) at depth
// zt of the wall H long, summed over the pieces from 1.984 m down.
double Resultant(double zt, double height, bool moment) {
  const double cuts[] = {15 * 2 * std::sqrt(1.75) / 20, 4, 6, zt};
  double sum = 0;
  for (int piece = 0; piece < 3; ++piece) {
    const double a = cuts[piece], b = std::min(cuts[piece + 1], zt);
    if (!(b > a)) continue;
    const auto f = [&](double z) { return NettPressure(z, height, piece) * (moment ? zt - z : 1.0); };
    sum += (b - a) / 6 * (f(a) + 4 * f((a + b) / 2) + f(b));
  }
  return sum;
}

}  // namespace

// The pore pressure of the sand under the clay starts from the water the
// clay carries down, undrained in the short term as drained in the long
// term: the same pressures below 6 m either way.
TEST_F(ClayOverSand, TheSeepageUnderUndrainedClayStartsFromTheWaterCarriedDown) {
  for (bool shortTerm : {true, false}) {
    SCOPED_TRACE(shortTerm ? "short term" : "long term");
    Build(12, shortTerm);
    LimEqEarthPressures model(2, stage.get(), standard.get(), nullptr);
    model.Calculate(true);
    int below = 0, top = 0;
    for (const Horizon *h : model.Horizons())
      for (const SubHorizon *s : h->SubHorizons()) {
        const double z = s->Depth().Value();
        if (h->Top().Value() < 6 - 1e-9) continue;
        const SeepageUnder w(z, 12);
        EXPECT_NEAR(s->PoreWaterPressure(0).Value(), w.u0 * 1e3, 1e-6) << "z " << z;
        EXPECT_NEAR(s->PoreWaterPressure(1).Value(), w.u1 * 1e3, 1e-6) << "z " << z;
        ++below;
        if (z != 6) continue;
        // At the top of the sand: 39.227 kPa behind, 9.807 kPa in front.
        EXPECT_NEAR(s->PoreWaterPressure(0).Value(), 39.227e3, 1);
        EXPECT_NEAR(s->PoreWaterPressure(1).Value(), 9.807e3, 1);
        ++top;
      }
    EXPECT_GT(below, 100);
    EXPECT_EQ(top, 1);
  }
}

// The cantilever's analysis toe T lies where the nett pressures' moment
// about it is nought, the wall being H = 4 + 1.2 (T - 4) long: T = 8.5941
// m, H = 9.5129 m. The largest bending moment is where the shear force is
// nought, 6.78 m down: 127.18 kNm/m. (Without the water the clay carries
// down, the heads on the two faces would be equal and the wall 8.5929 m.)
TEST_F(ClayOverSand, TheMinimumSafeWallAndItsLargestMomentAreThoseWorkedByHand) {
  const auto heightFor = [](double toe) { return 4 + 1.2 * (toe - 4); };
  const double toe = Halve(6.5, 12, [&](double t) { return Resultant(t, heightFor(t), true); });
  const double height = heightFor(toe);
  const double zeroShear = Halve(6.01, toe - 0.01, [&](double z) { return Resultant(z, height, false); });
  const double largest = Resultant(zeroShear, height, true);
  ASSERT_NEAR(height, 9.5129, 0.0001);
  ASSERT_NEAR(std::fabs(largest), 127.18, 0.01);

  Build(20);
  const auto *embedment = Run<Stage::CalcEarthPrAtMinSafeEmbedment>(3);
  ASSERT_EQ(thrown, "");
  ASSERT_NE(embedment->GetEarthPressures(), nullptr);
  EXPECT_NEAR(embedment->GetPrototype()->WallHeight().Value(), height, 0.001);
  Run<Stage::CalcStructuralForces>(7);
  ASSERT_EQ(thrown, "");
  ASSERT_NE(stage->GetStructuralForces(), nullptr);
  EXPECT_NEAR(std::fabs(stage->GetStructuralForces()->MaxMoment().Value()), largest * 1e3, 0.1e3);
}

namespace {

// Dense sand, phi' 36 deg (18 kN/m3 dry, 20 saturated), a 5 m excavation
// and a 20 m sheet-pile cantilever; a linear-seepage table on each side
// given (a depth of 0: none on that side).
class SandWithSeepage : public SeepageTest {
 protected:
  void Build(double behind, double front) {
    stage = std::make_unique<Stage>("Stage 1", false);
    auto *sand = o.Keep(new Sand("S", 3, 0, Soil::Peak, analysis::UnitWeight(18e3), analysis::UnitWeight(20e3),
                                 Angle(36), analysis::Pressure(0)));
    for (int side = 0; side < 2; ++side) AddBorehole(side, {NewLayer(40, sand, "Sand")});
    stage->Add(o.Keep(NewGround()), 0);
    stage->Add(static_cast<Excavation *>(o.Keep(NewExcavation(5))));
    wall = o.Keep(new SheetPileWall("Wall 1", M(20), M(0), new Ostrel(), nullptr));
    stage->Add(wall, 0);
    if (behind > 0) stage->Add(o.Keep(NewSeepage(behind, "Seepage 0")), 0);
    if (front > 0) stage->Add(o.Keep(NewSeepage(front, "Seepage 1")), 1);
    stage->ClearMessages();
  }
};

}  // namespace

// A wall of 8.41 m, whose analysis toe (5 + 3.41 / 1.2 = 7.842 m) lies
// between tables at 7 and 8 m, has no flow under it: the side whose table
// it reaches has that table's hydrostatic water below it, gamma_w (z - 7),
// and the other side none, whichever side's table is the deeper.
TEST_F(SandWithSeepage, AToeBetweenTheTwoTablesHasEachSidesWaterHydrostatic) {
  for (int reached : {1, 0}) {
    SCOPED_TRACE(reached);
    Build(reached ? 8 : 7, reached ? 7 : 8);
    wall->Height(M(8.41));
    LimEqEarthPressures model(2, stage.get(), standard.get(), nullptr);
    try {
      model.Calculate(true);
    } catch (const Exception &e) {
      ADD_FAILURE() << e.why();
      continue;
    }
    ASSERT_NEAR(model.Horizons().back()->Bottom().Value(), 5 + 3.41 / 1.2, 1e-9);
    int below = 0;
    for (const Horizon *h : model.Horizons())
      for (const SubHorizon *s : h->SubHorizons()) {
        const double z = s->Depth().Value();
        EXPECT_NEAR(s->PoreWaterPressure(reached).Value(), kGammaW * 1e3 * std::max(0.0, z - 7), 1e-6) << "z " << z;
        EXPECT_EQ(s->PoreWaterPressure(1 - reached).Value(), 0) << "z " << z;
        if (z > 7) ++below;
      }
    EXPECT_GT(below, 50);
  }
}

// The searches (commands 3 and 5) start from a wall whose analysis toe
// lies at 7.84 m, between the tables at 7 and 8 m (or 11 m), and go on to
// a wall in equilibrium or their own texts, either way round; a seepage table on one
// side only is refused, the searches and the wall as built alike (the
// stage's own check names it; the model refuses it too).
TEST_F(SandWithSeepage, TheSearchesGoOnPastAToeBetweenTheTables) {
  const std::string internal = "Internal error: cannot find horizon with linear seepage water table";
  struct Case {
    double behind, front;
    bool refused;
  } const cases[] = {{8, 7, false}, {11, 7, false}, {7, 8, false}, {8, 0, true}, {0, 7, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.behind << " / " << c.front);
    for (int number : {2, 3, 5}) {
      SCOPED_TRACE(number);
      Build(c.behind, c.front);
      const Stage::CalcEarthPr *command =
          number == 2   ? static_cast<Stage::CalcEarthPr *>(Run<Stage::CalcEarthPrAsBuilt>(2))
          : number == 3 ? static_cast<Stage::CalcEarthPr *>(Run<Stage::CalcEarthPrAtMinSafeEmbedment>(3))
                        : Run<Stage::CalcEarthPrAtFailure>(5);
      if (c.refused) {
        EXPECT_EQ(thrown, "Missing/misplaced objects in the construction stage prototype");
        EXPECT_EQ(command->GetEarthPressures(), nullptr);
        continue;
      }
      EXPECT_NE(thrown, internal);
      if (thrown.empty()) {
        ASSERT_NE(command->GetEarthPressures(), nullptr);
        const double found = command->GetPrototype()->WallHeight().Value();
        EXPECT_GT(found, 5);
        EXPECT_LE(found, 20);
        if (number != 2) {
          EXPECT_TRUE(command->GetEarthPressures()->IsInEquilibrium()) << found;
        }
      } else {
        EXPECT_EQ(thrown.rfind("The wall is ", 0), 0u) << thrown;
        EXPECT_NE(thrown.find(" considered ("), std::string::npos) << thrown;
      }
    }
  }
}
