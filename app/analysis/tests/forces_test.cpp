// Shear force and bending moment down a horizon, and the points that a
// split inserts between two others. With z downwards the wall obeys
// dV/dz = p and dM/dz = -V; a nett pressure linear between points makes
// each trapezoidal step exact, so the closed forms hold at every point.
#include <cmath>
#include <functional>

#include "analysistest.h"
#include "exceptions.h"
#include "horizon.h"
#include "subhorizonops.h"

namespace {

// Sets the nett pressure of every point through the retained side's earth
// pressure.
void SetNettPressure(Horizon &h, const std::function<double(double)> &pKPa) {
  struct Op : UnaryFunctor<SubHorizon *, SubHorizon *> {
    const std::function<double(double)> &p;
    explicit Op(const std::function<double(double)> &p) : p(p) {}
    SubHorizon *operator()(SubHorizon *s) override {
      s->SetEarthPressure(0, kPa(p(s->Depth().Value())));
      return s;
    }
  } op(pKPa);
  h.TransformSubHorizons(op);
}

}  // namespace

TEST(StructuralForces, IntegrationMatchesTheClosedFormAtEveryPoint) {
  struct Case {
    const char *what;
    double top, bottom, interval;
    double V0, M0;  // kN/m and kN m/m at the top
    std::function<double(double)> p, V, M;  // kPa, kN/m, kN m/m of z
  };
  const double inf = HUGE_VAL;
  const Case cases[] = {
      // 10 kN/m and -5 kN m/m at 1 m, 20 and -20 at 2 m.
      {"uniform 10 kPa", 0, 2, 1, 0, 0, [](double) { return 10.0; }, [](double z) { return 10 * z; },
       [](double z) { return -5 * z * z; }},
      // 3 kN/m and -1 kN m/m at 1 m.
      {"0 to 6 kPa over 1 m", 0, 1, inf, 0, 0, [](double z) { return 6 * z; }, [](double z) { return 3 * z * z; },
       [](double z) { return -z * z * z; }},
      // 108 kN/m and -216 kN m/m at 6 m (a swapped weighting of the two
      // pressures in the moment step gives -217.5).
      {"6z kPa every 0.5 m to 6 m", 0, 6, 0.5, 0, 0, [](double z) { return 6 * z; },
       [](double z) { return 3 * z * z; }, [](double z) { return -z * z * z; }},
      // Start values carry down: V = V0 + 10 z, M = M0 - V0 z - 5 z^2.
      {"uniform 10 kPa from 5 kN/m and 2 kN m/m", 0, 2, 0.25, 5, 2, [](double) { return 10.0; },
       [](double z) { return 5 + 10 * z; }, [](double z) { return 2 - 5 * z - 5 * z * z; }},
  };
  for (const Case &c : cases) {
    for (bool factored : {false, true}) {
      StandInStandard standard;
      standard.bending = 1.35;
      standard.shear = 1.35;
      const DesignStandard *s = factored ? &standard : nullptr;
      Horizon h(m(c.top), m(c.bottom), m(c.interval));
      SetNettPressure(h, c.p);
      CalcShearForcesOp shear(kNm(c.V0), s);
      h.TransformSubHorizons(shear);
      CalcBendingMomentsOp moment(kNmm(c.M0), s);
      h.TransformSubHorizons(moment);
      const double f = factored ? 1.35 : 1.0;
      for (const SubHorizon *p : h.SubHorizons()) {
        const double z = p->Depth().Value();
        EXPECT_NEAR(p->ShearForce().Value(), c.V(z) * 1e3, 1e-6) << c.what << " z " << z;
        EXPECT_NEAR(p->BendingMoment().Value(), c.M(z) * 1e3, 1e-6) << c.what << " z " << z;
        EXPECT_NEAR(p->DesignShearForce().Value(), f * c.V(z) * 1e3, 1e-6) << c.what << " z " << z;
        EXPECT_NEAR(p->DesignBendingMoment().Value(), f * c.M(z) * 1e3, 1e-6) << c.what << " z " << z;
      }
    }
  }
}

TEST(StructuralForces, OnePointTakesTheStartValue) {
  StandInStandard standard;
  standard.shear = 1.35;
  Horizon h(m(3), m(3), m(0.01));
  ASSERT_EQ(h.NumSubHorizons(), 1);
  CalcShearForcesOp shear(kNm(40), &standard);
  h.TransformSubHorizons(shear);
  EXPECT_DOUBLE_EQ(h.TopSubHorizon()->ShearForce().Value(), 40e3);
  EXPECT_DOUBLE_EQ(h.TopSubHorizon()->DesignShearForce().Value(), 54e3);
}

// ---------------------------------------------------------- interpolation

namespace {

struct Neighbours {
  std::unique_ptr<Clay> clay = MakeClay(40);
  UndrainedLayer retained{"r", Length(10), Angle(0), Ratio(1), clay.get()};
  UndrainedLayer excavated{"e", Length(10), Angle(0), Ratio(1), clay.get()};
  Horizon horizon{m(2), m(3), Length(HUGE_VAL)};
  SubHorizon upper{m(2)}, lower{m(3)};

  explicit Neighbours(bool keepNegative) {
    excavated.SetCrack(keepNegative ? Layer::None : Layer::Flooded);
    retained.SetCrack(Layer::Flooded);
    horizon.Attach(0, &retained, Length(0));
    horizon.Attach(1, &excavated, Length(0));
  }
};

}  // namespace

TEST(Interpolation, EarthPressureIsRebuiltNotAveraged) {
  struct Case {
    double z;
    bool keepNegative;
    double soil, earth;  // excavated side, kPa
  };
  const Case cases[] = {{2.4, false, 0, 0}, {2.4, true, 0, 0}, {2.2, false, -2, 0}, {2.2, true, -2, -2}};
  for (const Case &c : cases) {
    Neighbours n(c.keepNegative);
    n.upper.SetSoilPressure(1, kPa(-4));
    n.upper.SetEarthPressure(1, kPa(-4));
    n.lower.SetSoilPressure(1, kPa(6));
    n.lower.SetEarthPressure(1, kPa(6));
    SubHorizon s(m(c.z));
    s.InterpolateStresses(n.horizon, n.upper, n.lower);
    EXPECT_NEAR(s.SoilPressure(1).Value(), c.soil * 1e3, 1e-9) << c.z;
    EXPECT_NEAR(s.EarthPressure(1).Value(), c.earth * 1e3, 1e-9) << c.z << " keep " << c.keepNegative;
  }
}

TEST(Interpolation, StressesAndCoefficientsAreLinearAndTheRetainedMinimaApply) {
  Neighbours n(false);
  n.upper.SetEarthPrCoeffs(0, Ratio(0.3), Ratio(1.0), kPa(20));
  n.lower.SetEarthPrCoeffs(0, Ratio(0.5), Ratio(2.0), kPa(40));
  n.upper.AddVertEffectiveStress(0, kPa(40));
  n.lower.AddVertEffectiveStress(0, kPa(60));
  n.upper.SetSoilPressure(0, kPa(4));
  n.lower.SetSoilPressure(0, kPa(6));
  n.upper.SetTensionCrackWaterPressure(kPa(10));
  n.lower.SetTensionCrackWaterPressure(kPa(20));
  n.upper.SetMinActivePr(kPa(20));
  n.lower.SetMinActivePr(kPa(40));
  SubHorizon s(m(2.5));
  s.InterpolateStresses(n.horizon, n.upper, n.lower);
  EXPECT_DOUBLE_EQ(s.K(0).Value(), 0.4);
  EXPECT_DOUBLE_EQ(s.Kc(0).Value(), 1.5);
  EXPECT_DOUBLE_EQ(s.Strength(0).Value(), 30e3);
  EXPECT_DOUBLE_EQ(s.VertEffectiveStress(0).Value(), 50e3);
  EXPECT_DOUBLE_EQ(s.SoilPressure(0).Value(), 5e3);
  // The crack's 15 kPa of water; the earth pressure raised so that the
  // total reaches the minimum active 30 kPa.
  EXPECT_DOUBLE_EQ(s.WaterPressure(0).Value(), 15e3);
  EXPECT_DOUBLE_EQ(s.MinActivePressure().Value(), 30e3);
  EXPECT_DOUBLE_EQ(s.EarthPressure(0).Value(), 15e3);
  EXPECT_DOUBLE_EQ(s.TotalPressure(0).Value(), 30e3);
}

TEST(Interpolation, ShearAndMomentAreOneIntegrationStepFromAbove) {
  // Uniform 10 kPa nett from 0 m: V = 10 z, M = -5 z^2, so 20 kN/m and
  // -20 kN m/m at 2 m, 25 and -31.25 at 2.5 m.
  Neighbours n(false);
  for (SubHorizon *p : {&n.upper, &n.lower}) p->SetSoilPressure(0, kPa(10));
  n.upper.SetEarthPressure(0, kPa(10));
  n.upper.SetShearForce(kNm(20), nullptr);
  n.upper.SetBendingMoment(kNmm(-20), nullptr);
  SubHorizon s(m(2.5));
  s.InterpolateStresses(n.horizon, n.upper, n.lower);
  EXPECT_NEAR(s.NettPressure().Value(), 10e3, 1e-9);
  EXPECT_NEAR(s.ShearForce().Value(), 25e3, 1e-6);
  EXPECT_NEAR(s.BendingMoment().Value(), -31.25e3, 1e-6);
  EXPECT_EQ(s.DesignShearForce().Value(), 0);
  EXPECT_EQ(s.DesignBendingMoment().Value(), 0);
}

TEST(Interpolation, UndefinedOrOutsideRatiosThrowAndLeaveThePointAsMade) {
  Neighbours n(false);
  n.upper.SetSoilPressure(0, kPa(10));
  n.lower.SetSoilPressure(0, kPa(10));
  SubHorizon same(m(3));
  struct Case {
    const char *what;
    double z;
    const SubHorizon *upper, *lower;
  };
  const Case cases[] = {
      {"above the upper neighbour", 1.9, &n.upper, &n.lower},
      {"below the lower neighbour", 3.1, &n.upper, &n.lower},
      {"both neighbours at one depth", 3.0, &n.lower, &same},
      {"neighbours the wrong way round", 2.5, &n.lower, &n.upper},
  };
  for (const Case &c : cases) {
    SubHorizon s(m(c.z));
    EXPECT_EQ(ThrownMessage<Exception>([&] { s.InterpolateStresses(n.horizon, *c.upper, *c.lower); }),
              "Error interpolating stresses between sub-horizons")
        << c.what;
    EXPECT_EQ(s.Depth().Value(), c.z);
    EXPECT_EQ(s.SoilPressure(0).Value(), 0) << c.what;
    EXPECT_FALSE(std::isnan(s.EarthPressure(0).Value())) << c.what;
    EXPECT_EQ(s.EarthPressure(0).Value(), 0) << c.what;
  }
}
