// The base-heave check as a stage's result: Skempton's Nc from the plan and
// the rigid layer (Skempton 1951; Bjerrum & Eide 1956) against hand-worked
// values, the strength averaged from H to 1.7 H across the wall toe, the
// factor of safety, and the record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "../../stage/tests/stagetest.h"
#include "bastramodule.h"
#include "basestability.h"
#include "bs8002.h"
#include "exceptions.h"
#include "record_checks.h"

using namespace stagetest;

namespace {

using Pressure = BaseStability::Pressure;
using Ratio = BaseStability::Ratio;

// What the check reads of the earth pressures as built and the borehole,
// given by the test.
struct Inputs {
  double retained = 308e3, excavated = 200e3;  // total stresses at H: heave 108 kPa
  double toe = HUGE_VAL;                        // wall toe
  double rigid = HUGE_VAL;                      // top of the rigid layer
  double fromEarthPressures = 30e3, fromBorehole = 30e3;
};

struct Site {
  Site(double H, double B, double L) {
    stage.Add(static_cast<Excavation *>(o.Keep(new HorizontalExcavation("Excavation 1", M(H), M(L), M(B)))));
  }
  Objects o;
  Stage stage{"Stage 1", true};
};

class Given : public BaseStability {
 public:
  Given(const Stage &stage, const Inputs &g) : BaseStability(&stage, nullptr, nullptr, nullptr), g_(g) {}
  Given(const Given &) = default;
  mutable int stressQueries = 0;
  mutable std::vector<std::pair<double, double>> earthRanges, boreholeRanges;

 protected:
  Length DepthToRigidLayer() const override { return Length(g_.rigid); }
  Length ToeDepth() const override { return Length(g_.toe); }
  Pressure VertTotalStressAt(const Length &, int side) const override {
    ++stressQueries;
    return Pressure(side == 0 ? g_.retained : g_.excavated);
  }
  Pressure EarthPressureStrength(const Length &a, const Length &b) const override {
    earthRanges.emplace_back(a.Value(), b.Value());
    return Pressure(g_.fromEarthPressures);
  }
  Pressure BoreholeStrength(const Length &a, const Length &b) const override {
    boreholeRanges.emplace_back(a.Value(), b.Value());
    return Pressure(g_.fromBorehole);
  }
  Inputs g_;
};

}  // namespace

TEST(BaseStability, SkemptonsFactorOfThePlanAndTheRigidLayer) {
  struct Case {
    double H, B, L, rigidBelowFormation;
    double HB, BL, correction, Nc;
  };
  const Case cases[] = {
      // 5 (1 + 0.2 x 0.5)(1 + 0.2 x 0.6) = 6.16.
      {6, 10, 20, HUGE_VAL, 0.6, 0.5, 1, 6.16},
      // The plan given the other way: B is the smaller dimension.
      {6, 20, 10, HUGE_VAL, 0.6, 0.5, 1, 6.16},
      // Deep square excavations: the depth term capped at H/B = 2.5.
      {25, 10, 10, HUGE_VAL, 2.5, 1, 1, 9},
      {40, 10, 10, HUGE_VAL, 4, 1, 1, 9},
      // A rigid layer 10 m and 5 m below a 10 m wide formation:
      // 1 + 0.08 (D/B)^-1.4.
      {6, 10, 20, 10, 0.6, 0.5, 1.08, 6.16 * 1.08},
      {6, 10, 20, 5, 0.6, 0.5, 1 + 0.08 * std::pow(0.5, -1.4), 6.16 * (1 + 0.08 * std::pow(0.5, -1.4))},
      // A rigid layer at or above the formation: no correction.
      {6, 10, 20, 0, 0.6, 0.5, 1, 6.16},
      {6, 10, 20, -2, 0.6, 0.5, 1, 6.16},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Nc);
    Site site(c.H, c.B, c.L);
    Inputs g;
    g.rigid = c.H + c.rigidBelowFormation;
    Given b(site.stage, g);
    EXPECT_NEAR(b.DepthToBreadthRatio().Value(), c.HB, 1e-12);
    EXPECT_NEAR(b.BreadthToLengthRatio().Value(), c.BL, 1e-12);
    EXPECT_NEAR(b.RigidLayerCorrection().Value(), c.correction, 1e-12);
    EXPECT_NEAR(b.Nc().Value(), c.Nc, 1e-9);
  }
  // The 5 m case as published: 1.2111.
  EXPECT_NEAR(1 + 0.08 * std::pow(0.5, -1.4), 1.2111, 5e-5);
}

TEST(BaseStability, FactorOfSafetyAgainstHeave) {
  Site site(6, 10, 20);
  Given b(site.stage, Inputs{});
  EXPECT_FALSE(b.IsCalculated());
  // 6.16 x 30 / 108.
  EXPECT_NEAR(b.Fbh().Value(), 1.7111, 5e-5);
  EXPECT_NEAR(b.TotalResistance().Value(), 184.8e3, 1e-6);
  EXPECT_NEAR(b.TotalHeave().Value(), 108e3, 1e-6);
  EXPECT_TRUE(b.IsCalculated());
  // A second call asks nothing again.
  const int asked = b.stressQueries;
  b.Fbh();
  EXPECT_EQ(b.stressQueries, asked);

  // No heave load, or a negative one: the base cannot heave; the values
  // are real values, worked out once.
  for (double excavated : {308e3, 400e3}) {
    Inputs g;
    g.excavated = excavated;
    Given n(site.stage, g);
    EXPECT_TRUE(std::isinf(n.Fbh().Value()) && n.Fbh().Value() > 0);
    EXPECT_TRUE(n.IsCalculated());
    const int once = n.stressQueries;
    n.Fbh();
    EXPECT_EQ(n.stressQueries, once);
  }
}

// H 6 m: the strength range is 6 to 10.2 m; the earth pressures reach the
// toe, the borehole the rest, weighted by thickness.
TEST(BaseStability, StrengthAcrossTheWallToe) {
  struct Case {
    double toe;
    std::vector<std::pair<double, double>> earth, borehole;
    double cu;
  };
  const Case cases[] = {
      {8, {{6, 8}}, {{8, 10.2}}, (30e3 * 2 + 50e3 * 2.2) / 4.2},
      {12, {{6, 10.2}}, {}, 30e3},
      {10.2, {{6, 10.2}}, {}, 30e3},
      {6, {}, {{6, 10.2}}, 50e3},
      {4, {}, {{6, 10.2}}, 50e3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.toe);
    Site site(6, 10, 20);
    Inputs g;
    g.toe = c.toe;
    g.fromBorehole = 50e3;
    Given b(site.stage, g);
    EXPECT_NEAR(b.AverageUndrainedStrength().Value(), c.cu, 1e-6);
    EXPECT_EQ(b.StrengthRangeTop().Value(), 6.0);
    EXPECT_NEAR(b.StrengthRangeBottom().Value(), 10.2, 1e-12);
    ASSERT_EQ(b.earthRanges.size(), c.earth.size());
    for (std::size_t i = 0; i < c.earth.size(); ++i) {
      EXPECT_NEAR(b.earthRanges[i].first, c.earth[i].first, 1e-12);
      EXPECT_NEAR(b.earthRanges[i].second, c.earth[i].second, 1e-12);
    }
    ASSERT_EQ(b.boreholeRanges.size(), c.borehole.size());
    for (std::size_t i = 0; i < c.borehole.size(); ++i) {
      EXPECT_NEAR(b.boreholeRanges[i].first, c.borehole[i].first, 1e-12);
      EXPECT_NEAR(b.boreholeRanges[i].second, c.borehole[i].second, 1e-12);
    }
  }
}

TEST(BaseStability, RefusalsNameTheMissingInput) {
  // No plan dimensions, no excavation.
  Objects o;
  Stage plain("Stage 1", true);
  EXPECT_EQ(ThrownMessage<Exception>([&] { BaseStability(&plain, nullptr, nullptr, nullptr); }), BastraString(938));
  plain.Add(static_cast<Excavation *>(o.Keep(NewExcavation(6))));
  EXPECT_EQ(ThrownMessage<Exception>([&] { BaseStability(&plain, nullptr, nullptr, nullptr); }), BastraString(938));
  // Without earth pressures the heave cannot be found; without a borehole
  // below the toe no strength (933 and the depths).
  Site site(6, 10, 20);
  site.stage.Add(static_cast<Wall *>(site.o.Keep(NewWall(5))), 0);
  BaseStability b(&site.stage, nullptr, nullptr, nullptr);
  EXPECT_EQ(ThrownMessage<Exception>([&] { b.TotalHeave(); }), BastraString(918));
  EXPECT_EQ(ThrownMessage<Exception>([&] { b.AverageUndrainedStrength(); }).rfind(BastraString(933), 0), 0u);
  EXPECT_FALSE(b.IsCalculated());
  // What was worked out before stays.
  EXPECT_NEAR(b.Nc().Value(), 6.16, 1e-9);
}

// Below the toe the strength is the excavated borehole's, as the design
// strength of the standard: 45 kPa / 1.5 under a factor of 1.5 on cu.
TEST(BaseStability, BelowTheToeTheBoreholesDesignStrength) {
  // The soil outlives the stage and its layer.
  auto clay = std::make_unique<Clay>("Clay 1");
  Site site(6, 10, 20);
  clay->Strength(Pressure(45e3), Soil::Weight_t(0.0), Length(0.0));
  auto *layer = site.o.Keep(new UndrainedLayer("Clay", M(30), Angle(0.0), Layer::def_OCR, clay.get()));
  auto *borehole = site.o.Keep(new Borehole("Borehole 2"));
  borehole->AddLayer(layer);
  site.stage.Add(borehole, 1);
  // No wall: the toe at 0, above the formation, so the whole range is the
  // borehole's.
  const OldBS8002 standard;
  EXPECT_NEAR(BaseStability(&site.stage, &standard, nullptr, nullptr).AverageUndrainedStrength().Value(), 30e3, 1e-6);
  EXPECT_NEAR(BaseStability(&site.stage, nullptr, nullptr, nullptr).AverageUndrainedStrength().Value(), 45e3, 1e-6);
}

namespace {

std::unique_ptr<BaseStability> ResultFrom(const std::string &bytes) {
  imemstream is(bytes);
  BaseStability *b = nullptr;
  BaseStability::readPtr(is, b);
  return std::unique_ptr<BaseStability>(b);
}

}  // namespace

TEST(BaseStability, RecordKeepsHeaveAndResistanceAndWorksTheRestOutAgain) {
  Site site(6, 10, 20);
  Given given(site.stage, Inputs{});
  given.Fbh();
  const BaseStability plain(given);
  omemstream os;
  BaseStability::writePtr(os, &plain);
  auto back = ResultFrom(os.Buffer());
  ASSERT_NE(back, nullptr);
  // Unsaved values are unset, not 0: worked out again from the stage the
  // record brought.
  EXPECT_FALSE(back->IsCalculated());
  EXPECT_NEAR(back->Nc().Value(), 6.16, 1e-9);
  // The kept values come back without a query (no earth pressures here).
  EXPECT_NEAR(back->TotalHeave().Value(), 108e3, 1e-6);
  EXPECT_NEAR(back->TotalResistance().Value(), 184.8e3, 1e-6);
  EXPECT_NEAR(back->Fbh().Value(), 1.7111, 5e-5);
  ExpectHostileStreamsRefused(os.Buffer(), [](const std::string &b) { ResultFrom(b); });

  // Written before anything was worked out: read back unset.
  const BaseStability fresh(&site.stage, nullptr, nullptr, nullptr);
  omemstream unset;
  BaseStability::writePtr(unset, &fresh);
  auto none = ResultFrom(unset.Buffer());
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(ThrownMessage<Exception>([&] { none->TotalHeave(); }), BastraString(918));
}
