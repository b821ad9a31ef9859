// The stresses of a finite surcharge at the points of a calculation follow
// the surcharge as it is when the calculation runs: changed between two
// calculations (of one object, or of a copy, as the trials of a search
// are), the points carry the new stresses; the same values again give the
// same bits. An area whose level lies a hair above a node gives the wall
// of the level on the node.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "../../stage/tests/stagetest.h"
#include "analysisstrings.h"
#include "analysistest.h"
#include "bastramodule.h"
#include "borehole.h"
#include "diaphragmwall.h"
#include "earthprcommands.h"
#include "earthpressures.h"
#include "exceptions.h"
#include "layer.h"
#include "limitingcoeffs.h"
#include "linestrip.h"
#include "material.h"
#include "record_checks.h"
#include "settings_fixture.h"
#include "stage.h"
#include "subhorizon.h"
#include "surchmethod.h"
#include "unitstandard.h"

namespace {

class PlainEarthPressures : public EarthPressures {
 public:
  using EarthPressures::EarthPressures;
  EarthPressures *Clone() const override { return new PlainEarthPressures(*this); }
  void Solve() override {}
  void CalcStructuralForces() override {}
  bool IsInEquilibrium() const override { return true; }
  Moment OutOfBalanceMoment() const override { return Moment(0.0); }
  std::string StreamableName() const override { return "PlainEarthPressures"; }
};

// A 10 m wall in dry sand (30 m on each side, no excavation) with a strip
// of 10 kPa behind it, 1 m from the wall and 2 m wide, by Boussinesq's
// method with no reflection.
struct StripSite {
  std::unique_ptr<Sand> sand = std::make_unique<Sand>("sand", 3, 0, Soil::Peak, kNm3(18), kNm3(18), Angle(30), kPa(0));
  std::unique_ptr<DrainedLayer> layer[2];
  Borehole borehole[2] = {Borehole("B0"), Borehole("B1")};
  DiaphragmWall wall{"wall", m(10), m(0), m(0.8), new Concrete()};
  std::unique_ptr<ParaStripSurcharge> strip;
  Stage stage{"stage", false};

  StripSite() {
    for (int side = 0; side < 2; ++side) {
      layer[side] = std::make_unique<DrainedLayer>("layer", m(30), Angle(0), Ratio(1), sand.get());
      EXPECT_TRUE(borehole[side].AddLayer(layer[side].get()));
      EXPECT_TRUE(stage.Add(&borehole[side], side));
    }
    EXPECT_TRUE(stage.Add(&wall));
    Replace(std::make_unique<ParaStripSurcharge>("strip", Pressure(10e3), m(0), m(1), m(2), Action::Variable,
                                                 Action::Unfavourable, Ratio(1), new Boussinesq));
  }
  void Replace(std::unique_ptr<ParaStripSurcharge> s) {
    if (strip) stage.Remove(*strip);
    strip = std::move(s);
    EXPECT_TRUE(stage.Add(strip.get(), 0));
  }
  ~StripSite() {
    stage.Remove(*strip);
    stage.Remove(wall);
    for (int side = 0; side < 2; ++side) stage.Remove(borehole[side]);
  }
};

// The surcharge's vertical and horizontal stress at the point at 2 m.
std::pair<double, double> At2m(const EarthPressures &c) {
  for (const Horizon *h : c.Horizons())
    for (const SubHorizon *s : h->SubHorizons())
      if (std::fabs(s->Depth().Value() - 2.0) < 1e-9)
        return {s->VertSurchargePressure(0).Value(), s->HorzSurchargePressure(0).Value()};
  ADD_FAILURE() << "no point at 2 m";
  return {};
}

class SurchargePrTest : public SettingsTest {};

}  // namespace

// At z = 2 m: a = atan(3/2) - atan(1/2) = 0.51915, d = 0.46365,
// sin a cos(a + 2d) = 0.49614 x 0.12403 = 0.06154; (q/pi)(a +- 0.06154) =
// 1848.38 and 1456.61 Pa. To x = 5 m (width 4 m): a = 0.72664,
// sin a cos(a + 2d) = 0.66436 x -0.08297 = -0.05512: 2137.36 and
// 2488.59 Pa. A load of 25 kPa: 2.5 times the first.
TEST_F(SurchargePrTest, ChangedSurchargesGiveTheirNewStresses) {
  StripSite site;
  PlainEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.Calculate(false);
  const auto first = At2m(c);
  EXPECT_NEAR(first.first, 1848.38, 0.01);
  EXPECT_NEAR(first.second, 1456.61, 0.01);
  c.Calculate(false);
  EXPECT_EQ(At2m(c), first);

  site.strip->Width(m(4));
  c.Calculate(false);
  const auto wide = At2m(c);
  EXPECT_NEAR(wide.first, 2137.36, 0.01);
  EXPECT_NEAR(wide.second, 2488.59, 0.01);
  // A copy calculated after another change, as a trial is.
  site.strip->Width(m(2));
  site.strip->Magnitude(Pressure(25e3));
  std::unique_ptr<EarthPressures> trial(c.Clone());
  trial->Calculate(false);
  EXPECT_NEAR(At2m(*trial).first, 2.5 * 1848.376, 0.01);
  EXPECT_NEAR(At2m(*trial).second, 2.5 * 1456.610, 0.01);
  site.strip->Magnitude(Pressure(10e3));
  c.Calculate(false);
  EXPECT_EQ(At2m(c), first);

  // Another strip in its place, made where the old one was as likely as
  // not: its own stresses; then one of the first values again.
  site.Replace(std::make_unique<ParaStripSurcharge>("strip", Pressure(10e3), m(0), m(1), m(4), Action::Variable,
                                                    Action::Unfavourable, Ratio(1), new Boussinesq));
  c.Calculate(false);
  EXPECT_EQ(At2m(c), wide);
  site.Replace(std::make_unique<ParaStripSurcharge>("strip", Pressure(10e3), m(0), m(1), m(2), Action::Variable,
                                                    Action::Unfavourable, Ratio(1), new Boussinesq));
  c.Calculate(false);
  EXPECT_EQ(At2m(c), first);
}

// A stress whose query fails: the point is left as the two queries one
// after the other leave it (the vertical stress added; a
// refused vertical one reported before the horizontal one is asked).
TEST(SurchargePrFailures, AFailingQueryLeavesThePointAsBefore) {
  class FailingSurcharge : public FixedSurcharge {
   public:
    using FixedSurcharge::FixedSurcharge;
    surch::Pressure HorzStressAt(const surch::Length &, const surch::Ratio &, const surch::Ratio &,
                                 const surch::Length &) const override {
      throw Exception("no horizontal stress here");
    }
  };
  SubHorizon s(m(3));
  s.SetEarthPrCoeffs(0, Ratio(0.4), Ratio(0), kPa(0));
  EXPECT_EQ(ThrownMessage<Exception>(
                [&] { s.AddSurchargeStresses(0, FailingSurcharge(kPa(10), kPa(0)), nullptr, Ratio(0.3), m(0)); }),
            "no horizontal stress here");
  EXPECT_EQ(s.VertSurchargePressure(0).Value(), 10e3);
  EXPECT_EQ(s.HorzSurchargePressure(0).Value(), 0);
  EXPECT_EQ(ThrownMessage<Exception>(
                [&] { s.AddSurchargeStresses(0, FailingSurcharge(kPa(-1), kPa(0)), nullptr, Ratio(0.3), m(0)); }),
            BastraString(AnalysisStrings::NegativeSurchargeStress));
  EXPECT_EQ(s.VertSurchargePressure(0).Value(), 10e3);
}

namespace {

using namespace stagetest;

// Dense sand, phi' 32 deg (18 kN/m3 dry, 20 saturated), a 6 m excavation
// and a 20 m diaphragm wall under unit factors with Rankine's
// coefficients, a hydrostatic table 2 m behind; an area of 100 kPa behind the wall, 1.66 m from it and 0.89 m
// wide, from 2.24 m along it and 4.71 m long, at a depth given, by the
// method given.
class AreaBesideTheWall : public SettingsTest {
 protected:
  void Build(double depth, SurchargeMethod *method) {
    stage = std::make_unique<Stage>("Stage 1", false);
    auto *sand = o.Keep(new Sand("S", 3, 0, Soil::Peak, analysis::UnitWeight(18e3), analysis::UnitWeight(20e3),
                                 Angle(32), analysis::Pressure(0)));
    for (int side = 0; side < 2; ++side) {
      auto *borehole = o.Keep(new Borehole(side ? "B1" : "B0"));
      borehole->AddLayer(o.Keep(NewLayer(40, sand, "Sand")));
      stage->Add(borehole, side);
    }
    stage->Add(o.Keep(NewGround()), 0);
    stage->Add(static_cast<Excavation *>(o.Keep(NewExcavation(6))));
    stage->Add(o.Keep(NewWall(20)), 0);
    stage->Add(o.Keep(NewWaterTable(2, "Water 0")), 0);
    stage->Add(static_cast<Surcharge *>(o.Keep(new AreaSurcharge(
                   "Area 1", surch::Pressure(100e3), M(depth), M(1.66), M(2.24), M(0.89), M(4.71), Action::Variable,
                   Action::Unfavourable, surch::Ratio(2), method))),
               0);
    stage->ClearMessages();
  }
  // The minimum safe wall's height, or the text that refused it.
  std::string MinimumSafeWall(double &height) {
    auto *command = new Stage::CalcEarthPrAtMinSafeEmbedment(*stage, standard.get(), nullptr, OutputParams());
    stage->AddCommand(3, command);
    try {
      command->Run();
    } catch (const Exception &e) {
      return e.why();
    }
    height = command->GetPrototype()->WallHeight().Value();
    return "";
  }

  Objects o;
  std::unique_ptr<Stage> stage;
  std::unique_ptr<CustomDesignStandard> standard = [] {
    auto s = UnitFactorStandard();
    s->SetLimitingCoeffs(new Rankine);
    return s;
  }();
};

}  // namespace

// The area's level a hair above the node of the water table (1.99999533
// m, 4.67 um above it, and 10 um above it) or on it: the points at 2 m lie
// beside the area just below its level, where its vertical stress is next
// to nothing and the sum of its four corner values only a rounding
// residue. The three give one wall, within 1 mm, by either method.
TEST_F(AreaBesideTheWall, ALevelAHairAboveANodeGivesTheWallOfTheNode) {
  for (int method : {0, 1}) {
    SCOPED_TRACE(method ? "hybrid elastic" : "Boussinesq");
    double heights[3] = {};
    const double levels[3] = {2, 1.99999533, 1.99999};
    for (int i = 0; i < 3; ++i) {
      Build(levels[i], method ? static_cast<SurchargeMethod *>(new HybridElastic) : new Boussinesq);
      EXPECT_EQ(MinimumSafeWall(heights[i]), "") << "level " << levels[i];
    }
    EXPECT_NEAR(heights[1], heights[0], 0.001);
    EXPECT_NEAR(heights[2], heights[0], 0.001);
  }
}
