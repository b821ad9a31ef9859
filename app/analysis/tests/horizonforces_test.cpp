// A horizon's prop force, its shear and moment from the top with the loads
// there, and the resultants of its pressures (closed forms: p L for a
// uniform pressure, p L^2 / 2 about its bottom; for a triangle rising to p
// over L, p L / 2 with its resultant L / 3 above the bottom).
#include <cmath>
#include <limits>
#include <list>
#include <memory>

#include "analysistest.h"
#include "exceptions.h"
#include "horizon.h"
#include "load.h"
#include "prop.h"
#include "subhorizonops.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();

void SetRetained(Horizon &h, double (*pKPa)(double)) {
  for (const SubHorizon *c : h.SubHorizons())
    const_cast<SubHorizon *>(c)->SetEarthPressure(0, kPa(pKPa(c->Depth().Value())));
}

// A support standing at right angles to the wall.
class UprightProp : public RakingProp {
 public:
  UprightProp() : RakingProp("upright", m(0), Angle(30), m(2), Support::Flexibility(0), Support::Force(0), false) {}
  Angle Inclination() const override { return Angle(90); }
};

}  // namespace

TEST(HorizonPropForce, StoredAlongTheAxisPerMetreAndPerProp) {
  RakingProp prop("raker", m(0), Angle(30), m(2), Support::Flexibility(0), Support::Force(0), false);
  Horizon h(m(0), m(2), m(kInf));
  h.Attach(&prop);
  h.SetSinglePropForce(kNm(100), nullptr, false);
  EXPECT_NEAR(h.PropForce().Value(), 115.470e3, 0.5);
  EXPECT_NEAR(h.PropForce().Value(), 100e3 / std::cos(M_PI / 6), 1e-6);
  EXPECT_NEAR(h.HorzPropForce().Value(), 100e3, 1e-6);
  EXPECT_EQ(h.DesignPropForce().Value(), h.PropForce().Value());
  EXPECT_NEAR(h.PropForcePerProp().Value(), 2 * 100e3 / std::cos(M_PI / 6), 1e-6);
  StandInStandard standard;
  h.SetDoublePropForce(kNm(50), &standard, 1, true);
  EXPECT_NEAR(h.HorzPropForce().Value(), 50e3, 1e-6);
  h.SetMultiPropForce(kNm(10), &standard, true);
  EXPECT_NEAR(h.DesignPropForcePerProp().Value(), 2 * 10e3 / std::cos(M_PI / 6), 1e-6);

  // Without a support, or one that cannot carry a horizontal force: refused
  // and nothing changes.
  Horizon bare(m(3), m(4), m(kInf));
  EXPECT_EQ(bare.HorzPropForce().Value(), 0);
  const std::string none = ThrownMessage<Exception>([&] { bare.SetSinglePropForce(kNm(100), nullptr, false); });
  EXPECT_NE(none.find("3 m"), std::string::npos) << none;
  UprightProp upright;
  Horizon stood(m(0), m(1), m(kInf));
  stood.Attach(&upright);
  const std::string text = ThrownMessage<Exception>([&] { stood.SetMultiPropForce(kNm(100), nullptr, false); });
  EXPECT_NE(text.find("upright"), std::string::npos) << text;
  EXPECT_EQ(stood.PropForce().Value(), 0);
}

TEST(HorizonResultants, ForcesAndMomentsOfUniformAndTriangularPressures) {
  struct Case {
    const char *what;
    double top, bottom, interval;
    double (*p)(double);
    double force, aboutBottom, aboutTop;
  } const cases[] = {
      {"20 kPa over 2 m", 0, 2, kInf, [](double) { return 20.0; }, 40, 40, -40},
      {"20 kPa over 2 m, fine", 0, 2, 0.25, [](double) { return 20.0; }, 40, 40, -40},
      {"0 to 60 kPa over 3 m", 1, 4, kInf, [](double z) { return 20 * (z - 1); }, 90, 90, -180},
      {"0 to 60 kPa over 3 m, fine", 1, 4, 0.5, [](double z) { return 20 * (z - 1); }, 90, 90, -180},
      {"a single point", 2, 2, kInf, [](double) { return 20.0; }, 0, 0, 0},
  };
  for (const Case &c : cases) {
    Horizon h(m(c.top), m(c.bottom), m(c.interval));
    SetRetained(h, c.p);
    EXPECT_NEAR(h.TotalForce(0).Value(), c.force * 1e3, 1e-6) << c.what;
    EXPECT_NEAR(h.NettForce().Value(), c.force * 1e3, 1e-6) << c.what;
    EXPECT_EQ(h.TotalForce(1).Value(), 0) << c.what;
    EXPECT_EQ(h.WaterForce(0).Value(), 0) << c.what;
    EXPECT_NEAR(h.TotalMoment(0, m(c.bottom)).Value(), c.aboutBottom * 1e3, 1e-6) << c.what;
    EXPECT_NEAR(h.NettMoment(m(c.top)).Value(), c.aboutTop * 1e3, 1e-6) << c.what;

    // Both sides in one pass: the excavated side carries half the retained
    // pressure (half the force, half the moment), and each total is the
    // same number as the single side's pass, to the last bit.
    for (const SubHorizon *s : h.SubHorizons())
      const_cast<SubHorizon *>(s)->SetEarthPressure(1, kPa(c.p(s->Depth().Value()) / 2));
    const Horizon::SideTotals t = h.TotalsAbout(m(c.bottom));
    EXPECT_NEAR(t.force[0].Value(), c.force * 1e3, 1e-6) << c.what;
    EXPECT_NEAR(t.force[1].Value(), c.force * 1e3 / 2, 1e-6) << c.what;
    EXPECT_NEAR(t.moment[0].Value(), c.aboutBottom * 1e3, 1e-6) << c.what;
    EXPECT_NEAR(t.moment[1].Value(), c.aboutBottom * 1e3 / 2, 1e-6) << c.what;
    for (int side = 0; side < 2; ++side) {
      EXPECT_EQ(t.force[side].Value(), h.TotalForce(side).Value()) << c.what;
      EXPECT_EQ(t.moment[side].Value(), h.TotalMoment(side, m(c.bottom)).Value()) << c.what;
    }
  }
}

TEST(HorizonResultants, ASideOutsideTheThreeIsRefused) {
  Horizon h(m(0), m(2), m(0.5));
  SetRetained(h, [](double z) { return 10 * z; });
  // Side 2 is the nett value: all on the retained side here.
  EXPECT_EQ(h.TotalForce(2).Value(), h.TotalForce(0).Value());
  EXPECT_EQ(h.TotalMoment(2, m(2)).Value(), h.TotalMoment(0, m(2)).Value());
  for (int side : {-1, 3}) {
    EXPECT_THROW(h.TotalForce(side), InvalidInput) << side;
    EXPECT_THROW(h.WaterForce(side), InvalidInput) << side;
    EXPECT_THROW(h.TotalMoment(side, m(2)), InvalidInput) << side;
    EXPECT_THROW(h.PressureMoment(*h.TopSubHorizon(), *h.BottomSubHorizon(), side, m(2)), InvalidInput) << side;
  }
}

TEST(HorizonShearAndMoment, LoadsAtTheTopAndTheWalkDownThreeHorizons) {
  // A shear load of 100 kN/m at the top adds 100 to the shear; a moment
  // load of -500 kN m/m raises the moment by 500.
  Shear shear("shear", kNm(100), m(0), Action::Variable, Action::Unfavourable);
  ::Moment moment("moment", kNmm(-500), m(0), Action::Variable, Action::Unfavourable);
  Horizon h(m(0), m(2), m(1));
  h.Attach(&shear);
  h.Attach(&moment);
  h.CalcShearForces(Force(0), nullptr);
  h.CalcBendingMoments(MomentPerM(0), nullptr);
  EXPECT_NEAR(h.TopSubHorizon()->ShearForce().Value(), 100e3, 1e-6);
  EXPECT_NEAR(h.TopSubHorizon()->BendingMoment().Value(), 500e3, 1e-6);
  EXPECT_NEAR(h.LoadShearForce(nullptr).Value(), 100e3, 1e-6);
  // Each load factored once as an external action.
  StandInStandard standard;
  standard.external = 1.5;
  EXPECT_NEAR(h.LoadShearForce(&standard).Value(), 150e3, 1e-6);
  h.CalcShearForces(Force(0), &standard);
  EXPECT_NEAR(h.TopSubHorizon()->ShearForce().Value(), 150e3, 1e-6);

  // Horizons 0-2, 2-4, 4-6 m at 0.01 m with a nett pressure of 6 z kPa:
  // V = 3 z^2 and M = -z^3, 108 kN/m and -216 kN m/m at 6 m.
  std::list<std::unique_ptr<Horizon>> wall;
  for (double top : {0.0, 2.0, 4.0}) {
    wall.push_back(std::make_unique<Horizon>(m(top), m(top + 2), m(0.01)));
    SetRetained(*wall.back(), [](double z) { return 6 * z; });
  }
  Force V(0);
  MomentPerM M(0);
  for (auto &x : wall) {
    x->CalcShearForces(V - x->HorzPropForce(), nullptr);
    x->CalcBendingMoments(M, nullptr);
    V = x->BottomSubHorizon()->ShearForce();
    M = x->BottomSubHorizon()->BendingMoment();
  }
  EXPECT_NEAR(V.Value(), 108e3, 1e-6);
  EXPECT_NEAR(M.Value(), -216e3, 1e-6);
  EXPECT_NEAR(wall.front()->BottomSubHorizon()->BendingMoment().Value(), -8e3, 1e-6);
}

// The loads' moment about a depth has the sign of the pressures' moment: a
// resultant above the depth is positive. A shear of 100 kN/m at 3 m about
// 5.5 m: 100 x 2.5 = +250 kN m/m, as 50 kPa over 2-4 m (the same resultant
// at 3 m); a vertical force of 100 kN/m at 0.5 m from the wall: +50; a
// moment load of -500 kN m/m: -500; none above the loads' depth.
TEST(HorizonResultants, LoadMomentsHaveThePressuresSign) {
  Shear shear("shear", kNm(100), m(3), Action::Variable, Action::Unfavourable);
  VerticalForce down("down", kNm(100), m(3), m(0.5), Action::Variable, Action::Unfavourable);
  ::Moment moment("moment", kNmm(-500), m(3), Action::Permanent, Action::Unfavourable);
  Horizon pressed(m(2), m(4), m(kInf));
  SetRetained(pressed, [](double) { return 50.0; });
  EXPECT_NEAR(pressed.NettMoment(m(5.5)).Value(), 250e3, 1e-6);
  struct Case {
    const Load *load;
    double about, moment;
  } const cases[] = {
      {&shear, 5.5, 250}, {&shear, 3, 0}, {&shear, 1, 0}, {&down, 5.5, 50},
      {&moment, 5.5, -500}, {&moment, 3, -500}, {&moment, 2, 0},
  };
  for (const Case &c : cases) {
    Horizon h(m(3), m(6), m(kInf));
    h.Attach(c.load);
    EXPECT_NEAR(h.LoadMoment(m(c.about), nullptr).Value(), c.moment * 1e3, 1e-6) << c.load->Name() << " " << c.about;
  }
  // All three at once, factored as external actions (x 1.5).
  Horizon all(m(3), m(6), m(kInf));
  all.Attach(&shear);
  all.Attach(&down);
  all.Attach(&moment);
  StandInStandard standard;
  standard.external = 1.5;
  EXPECT_NEAR(all.LoadMoment(m(5.5), nullptr).Value(), -200e3, 1e-6);
  EXPECT_NEAR(all.LoadMoment(m(5.5), &standard).Value(), -300e3, 1e-6);
}
