// The low-propped model: its points below the prop, the graded retained
// coefficients, the moments that change roles below the prop against the
// closed form of dry Rankine sand, the choice of method, and the record.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "exceptions.h"
#include "load.h"
#include "lowproppedmodel.h"
#include "multipropped.h"
#include "record_checks.h"
#include "settings_fixture.h"
#include "solvetest.h"

using namespace solvetest;

namespace {

class LowPropTest : public SettingsTest {};

TEST_F(LowPropTest, PointsEveryIntervalFromThePropToAboveTheToe) {
  // A prop at 5 m, excavation 6 m, wall 9 m (a propped wall is analysed to
  // its toe): 160 nodes every 25 mm, 5 m to 8.975 m; none at 9 m from the
  // loop (the base has the toe).
  Site site(9, 6);
  site.AddProp(5);
  LowProppedEarthPressures c(2, &site.stage, nullptr, nullptr);
  EXPECT_EQ(c.PropDepth().Value(), 5);
  ASSERT_EQ(c.AnalysisToeDepth().Value(), 9);
  EarthPressures::NodeSet nodes;
  c.AddCalculationNodes(nodes);
  std::vector<double> below;
  for (const Length &d : nodes)
    if (d.Value() >= 5 && d.Value() < 9) below.push_back(d.Value());
  ASSERT_EQ(below.size(), 160u);
  for (std::size_t k = 0; k < below.size(); ++k) EXPECT_NEAR(below[k], 5 + 0.025 * k, 1e-12) << k;
  EXPECT_NEAR(below.back(), 8.975, 1e-12);
  EXPECT_EQ(nodes.count(m(9)), 1u);
  // The plain method has none of them between the excavation and the toe.
  LimEqEarthPressures plain(2, &site.stage, nullptr, nullptr);
  EarthPressures::NodeSet plainNodes;
  plain.AddCalculationNodes(plainNodes);
  for (const Length &d : plainNodes) EXPECT_FALSE(d.Value() > 6 && d.Value() < 9) << d.Value();
}

TEST_F(LowPropTest, MomentsChangeRolesBelowTheProp) {
  // Below the prop at 5 m the retained K goes from Ka at the prop to Kp at
  // the toe (9 m): K = Ka + s u, s = (Kp - Ka) / 4, u = z - 5; the
  // excavated side is active, Ka g (z - 6). About the prop:
  //   above it, retained: Ka g int_0^5 z (5 - z) dz = 20.833 Ka g (overturns);
  //   below it, retained: g int_0^4 (Ka + s u)(u + 5) u du
  //     = g (61.333 Ka + 170.667 s) (restores);
  //   below it, excavated: Ka g int_0^3 v (v + 1) dv = 13.5 Ka g (overturns).
  // Forces: retained Ka g 25/2 + g (28 Ka + 61.333 s), excavated Ka g 9/2.
  // The points lie 25 mm apart; the pressure is quadratic in z there, so
  // the trapezoidal sums are within 0.05 %.
  const double ka = Ka(35), kp = Kp(35), g = 19, s = (kp - ka) / 4;
  Site site(9, 6);
  site.AddProp(5);
  LowProppedEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.Calculate(false);

  // Coefficients: ordinary above the prop, graded from it.
  const Horizon *above = nullptr;
  for (const Horizon *h : c.Horizons())
    if (h->Bottom().Value() == 5) above = h;
  ASSERT_NE(above, nullptr);
  EXPECT_NEAR(above->BottomSubHorizon()->K(0).Value(), ka, 1e-9);
  const Horizon *atProp = c.HorizonAt(m(5));
  ASSERT_NE(atProp, nullptr);
  EXPECT_EQ(atProp->Top().Value(), 5);
  EXPECT_NEAR(atProp->TopSubHorizon()->K(0).Value(), ka, 1e-9);
  const Horizon *mid = c.HorizonAt(m(7));
  EXPECT_NEAR(mid->TopSubHorizon()->K(0).Value(), ka + s * (mid->Top().Value() - 5), 1e-9);
  EXPECT_NEAR(c.Horizons().back()->BottomSubHorizon()->K(0).Value(), kp, 1e-9);
  EXPECT_NEAR(c.Horizons().back()->BottomSubHorizon()->K(1).Value(), ka, 1e-9);

  const double overturning = g * (125.0 / 6 * ka + 13.5 * ka);
  const double restoring = g * (184.0 / 3 * ka + 512.0 / 3 * s);
  EXPECT_NEAR(c.OverturningMoment().Value() / 1e3, overturning, 5e-4 * overturning);
  EXPECT_NEAR(c.RestoringMoment().Value() / 1e3, restoring, 5e-4 * restoring);
  const double fo = ka * g * 12.5 + g * (28 * ka + 184.0 / 3 * s), fr = ka * g * 4.5;
  EXPECT_NEAR(c.OverturningForce().Value() / 1e3, fo, 5e-4 * fo);
  EXPECT_NEAR(c.RestoringForce().Value() / 1e3, fr, 5e-4 * fr);
  // The single prop force is the difference of the forces.
  const Horizon *prop = c.HorizonAt(m(5));
  EXPECT_TRUE(prop->HasSupport());
  EXPECT_NEAR(prop->PropForce().Value(), c.ToeReaction().Value(), 1e-6);
  EXPECT_TRUE(c.IsStable());
}

TEST_F(LowPropTest, LoadsTurnTheWallAboutTheProp) {
  // Prop at 5 m: whatever turns the top towards the excavation overturns.
  // A shear H at z has the moment H (5 - z) about the prop: +10 kN/m at
  // 2 m overturns by 30 kNm/m; +10 kN/m at 7 m pushes the foot towards the
  // excavation as the passive retained side does, restoring by 20 kNm/m;
  // -10 kN/m at 7 m overturns by 20 kNm/m.
  struct Case {
    double load, depth, dMo, dMr, dFo, dFr;
  };
  const Case cases[] = {
      {10, 2, 30, 0, 10, 0},
      {10, 7, 0, 20, 10, 0},
      {-10, 7, 20, 0, 0, 10},
  };
  for (const Case &k : cases) {
    Site site(9, 6);
    site.AddProp(5);
    LowProppedEarthPressures plain(2, &site.stage, nullptr, nullptr);
    plain.Calculate(false);
    Shear shear("shear", kNm(k.load), m(k.depth), Action::Permanent, Action::Unfavourable);
    ASSERT_TRUE(site.stage.Add(&shear));
    LowProppedEarthPressures loaded(2, &site.stage, nullptr, nullptr);
    loaded.Calculate(false);
    site.stage.Remove(shear);
    const std::string what = std::to_string(k.load) + " at " + std::to_string(k.depth);
    EXPECT_NEAR((loaded.OverturningMoment() - plain.OverturningMoment()).Value() / 1e3, k.dMo, 1e-6) << what;
    EXPECT_NEAR((loaded.RestoringMoment() - plain.RestoringMoment()).Value() / 1e3, k.dMr, 1e-6) << what;
    EXPECT_NEAR((loaded.OverturningForce() - plain.OverturningForce()).Value() / 1e3, k.dFo, 1e-6) << what;
    EXPECT_NEAR((loaded.RestoringForce() - plain.RestoringForce()).Value() / 1e3, k.dFr, 1e-6) << what;
  }
}

TEST_F(LowPropTest, TheMethodOfAStage) {
  // Excavation 6 m: two thirds is 4 m. A prop there is not low; one just
  // below is; two supports make the multi-propped model.
  struct Case {
    std::vector<double> props;
    const char *method;
  };
  const Case cases[] = {
      {{}, "LimEqEarthPressures"},
      {{4.0}, "LimEqEarthPressures"},
      {{4.001}, "LowProppedEarthPressures"},
      {{1.0}, "LimEqEarthPressures"},
      {{1.0, 5.0}, "MultiPrEarthPressures"},
  };
  for (const Case &k : cases) {
    Site site(10, 6);
    for (double d : k.props) site.AddProp(d);
    std::unique_ptr<EarthPressures> c(CreateEarthPressures(2, &site.stage, nullptr, nullptr));
    EXPECT_EQ(c->StreamableName(), k.method) << k.props.size();
  }
}

TEST_F(LowPropTest, TheRecordKeepsThePropDepth) {
  Stage stage("s", false);
  HorizontalProp a("a", m(5.5), m(3), Prop::Flexibility(0), Prop::Force(0), false);
  ASSERT_TRUE(stage.Add(static_cast<Prop *>(&a)));
  {
    LowProppedEarthPressures c(2, &stage, nullptr, nullptr);
    c.Horizons().push_back(new Horizon(m(0), m(2), m(1)));
    std::unique_ptr<EarthPressures> copy(c.Clone());
    EXPECT_EQ(dynamic_cast<LowProppedEarthPressures &>(*copy).PropDepth().Value(), 5.5);
    omemstream os;
    LowProppedEarthPressures::writePtr(os, &c);
    const std::string bytes = os.Buffer();
    auto read = [](const std::string &bytes) {
      imemstream is(bytes);
      LowProppedEarthPressures *r = nullptr;
      LowProppedEarthPressures::readPtr(is, r);
      return std::unique_ptr<LowProppedEarthPressures>(r);
    };
    const auto back = read(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->PropDepth().Value(), 5.5);
    EXPECT_EQ(back->NumHorizons(), 1);
    // The limit-equilibrium reader takes it as well.
    imemstream is(bytes);
    LimEqEarthPressures *limEq = nullptr;
    LimEqEarthPressures::readPtr(is, limEq);
    std::unique_ptr<LimEqEarthPressures> own(limEq);
    EXPECT_NE(dynamic_cast<LowProppedEarthPressures *>(limEq), nullptr);
    ExpectHostileStreamsRefused(bytes, [&](const std::string &b) { read(b); });
  }
  stage.Remove(a);
}

}  // namespace
