// The per-point operations: undrained coefficients (total stress method,
// Padfield & Mair, CIRIA Report 104: Kac = 2 sqrt((1 + sin b)(1 + cw/cu))),
// softening and factoring, vertical stress, stepped ground, berms and pore
// water.
#include <cmath>
#include <memory>

#include "analysistest.h"
#include "diaphragmwall.h"
#include "exceptions.h"
#include "excavation.h"
#include "horizon.h"
#include "material.h"
#include "stage.h"
#include "stress.h"
#include "subhorizonops.h"
#include "watertable.h"

namespace {

// A horizon of points every metre in a clay of 40 kPa + 5 kPa/m.
struct ClayHorizon {
  std::unique_ptr<Clay> clay = MakeClay(40, 5);
  UndrainedLayer layer{"clay", m(20), Angle(0), Ratio(1), clay.get()};
  Horizon horizon{m(2), m(5), m(1)};
  ClayHorizon() {
    horizon.Attach(0, &layer, m(0));
    horizon.Attach(1, &layer, m(0));
  }
  template <class Op>
  void Apply(const Op &op) {
    for (SubHorizon *s : horizon.SubHorizons()) op(s);
  }
};

const ActiveFailure kActive;
const PassiveFailure kPassive;

}  // namespace

TEST(UndrainedCoefficients, TotalStressCoefficientsBySlopeAndFailureState) {
  const double root15 = 2 * std::sqrt(1.5);  // 2.4495
  struct Case {
    const char *what;
    double slopeDegrees;
    const FailureState *state;
    double K, Kc;
  } const cases[] = {
      {"level, active", 0, &kActive, 1, root15},
      {"level, passive", 0, &kPassive, 1, -root15},
      {"30 degrees, active", 30, &kActive, 1.5, 3},
      {"30 degrees, passive", 30, &kPassive, 1.5, -3},
  };
  for (const Case &c : cases) {
    ClayHorizon h;
    h.Apply(UndrainedEarthPrCoeffsOp(&h.horizon, 0, nullptr, c.state, nullptr, Angle(c.slopeDegrees)));
    for (const SubHorizon *s : h.horizon.SubHorizons()) {
      EXPECT_NEAR(s->K(0).Value(), c.K, 1e-12) << c.what;
      EXPECT_NEAR(s->Kc(0).Value(), c.Kc, 1e-12) << c.what;
      // The strength is the layer's at each depth.
      EXPECT_DOUBLE_EQ(s->Strength(0).Value(), 40e3 + 5e3 * s->Depth().Value()) << c.what;
      EXPECT_EQ(s->K(1).Value(), 0);
    }
  }
}

TEST(UndrainedCoefficients, StandardAndWallInterfaceGiveTheirAdhesion) {
  // A factor of 1.5 on cu, with an interface giving half the design
  // strength: cu = cuk / 1.5, cw = cu / 2, Kac as without a standard.
  StandInStandard standard;
  standard.undrained = 1.5;
  DiaphragmWall wall("wall", m(10), m(0), m(0.8), new Concrete());
  ClayHorizon h;
  h.Apply(UndrainedEarthPrCoeffsOp(&h.horizon, 1, &standard, &kPassive, &wall, Angle(0)));
  for (const SubHorizon *s : h.horizon.SubHorizons()) {
    EXPECT_NEAR(s->Kc(1).Value(), -2 * std::sqrt(1.5), 1e-12);
    EXPECT_DOUBLE_EQ(s->Strength(1).Value(), (40e3 + 5e3 * s->Depth().Value()) / 1.5);
  }
  // The wall's own interface replaces the standard's: a quarter of cu gives
  // 2 sqrt(1.25).
  auto *own = new CustomSoilStructureInterface();
  own->UndrainedAdhesionRatio(Ratio(0.25), kActive);
  own->AdhesionLimit(Pressure(1e12), kActive);
  wall.SetInterface(own);
  ClayHorizon w;
  w.Apply(UndrainedEarthPrCoeffsOp(&w.horizon, 0, &standard, &kActive, &wall, Angle(0)));
  for (const SubHorizon *s : w.horizon.SubHorizons()) EXPECT_NEAR(s->Kc(0).Value(), 2 * std::sqrt(1.25), 1e-12);
  // A standard needs the wall's material for its adhesion.
  ClayHorizon none;
  EXPECT_THROW(none.Apply(UndrainedEarthPrCoeffsOp(&none.horizon, 0, &standard, &kActive, nullptr, Angle(0))),
               Exception);
}

TEST(UndrainedCoefficients, NoStrengthGivesFiniteCoefficients) {
  // A side without a layer has no strength: cw / cu is taken as 0.
  Horizon h(m(2), m(3), Length(HUGE_VAL));
  StandInStandard standard;
  DiaphragmWall wall("wall", m(10), m(0), m(0.8), new Concrete());
  for (const DesignStandard *s : {static_cast<const DesignStandard *>(nullptr), static_cast<const DesignStandard *>(&standard)}) {
    UndrainedEarthPrCoeffsOp op(&h, 1, s, &kActive, &wall, Angle(0));
    for (SubHorizon *p : h.SubHorizons()) op(p);
    for (const SubHorizon *p : h.SubHorizons()) {
      EXPECT_DOUBLE_EQ(p->Kc(1).Value(), 2.0);
      EXPECT_EQ(p->Strength(1).Value(), 0);
    }
  }
}

TEST(UndrainedCoefficients, BromsCoefficientsAreStoredWithTheDesignStrength) {
  StandInStandard standard;
  standard.undrained = 2;
  ClayHorizon h;
  h.Apply(UndrainedBromsCoeffsOp(&h.horizon, 1, &standard, Ratio(1), Ratio(0)));
  for (const SubHorizon *s : h.horizon.SubHorizons()) {
    EXPECT_EQ(s->K(1).Value(), 1);
    EXPECT_EQ(s->Kc(1).Value(), 0);
    EXPECT_DOUBLE_EQ(s->Strength(1).Value(), (40e3 + 5e3 * s->Depth().Value()) / 2);
  }
  h.Apply(UndrainedBromsCoeffsOp(&h.horizon, 1, nullptr, Ratio(1), Ratio(3.5)));
  EXPECT_EQ(h.horizon.TopSubHorizon()->Kc(1).Value(), -3.5);
}

TEST(CoefficientOperations, SofteningBelowTheFormationAndFactoring) {
  // Formation 5 m, thickness 1 m: 0 at 5 m, half at 5.5 m; 4.9 and 6 m
  // keep their strength.
  struct Case {
    double z, factor;
  } const cases[] = {{4.9, 1}, {5.0, 0}, {5.5, 0.5}, {5.9, 0.9}, {6.0, 1}, {7.0, 1}};
  for (const Case &c : cases) {
    SubHorizon s(m(c.z));
    s.SetEarthPrCoeffs(1, Ratio(1), Ratio(-2), kPa(40));
    s.SetEarthPrCoeffs(0, Ratio(1), Ratio(2), kPa(40));
    SubHorizon::SoftenFormationOp op(0, m(5), m(1));  // the side given does not matter
    op(&s);
    EXPECT_NEAR(s.Strength(1).Value(), 40e3 * c.factor, 1e-9) << c.z;
    EXPECT_EQ(s.Strength(0).Value(), 40e3) << c.z;
    EXPECT_EQ(s.Kc(1).Value(), -2) << c.z;
  }
  SubHorizon f(m(1));
  f.SetEarthPrCoeffs(1, Ratio(3), Ratio(-2), kPa(7));
  SubHorizon::FactorEarthPrCoeffsOp half(1, Ratio(0.5));
  half(&f);
  EXPECT_EQ(f.K(1).Value(), 1.5);
  EXPECT_EQ(f.Kc(1).Value(), -1);
  EXPECT_EQ(f.Strength(1).Value(), 7e3);
  SubHorizon::FactorEarthPrCoeffsOp negative(1, Ratio(-1));
  EXPECT_THROW(negative(&f), Exception);
  SetDrainedEarthPrCoeffsOp drained(0, Ratio(0.33), Ratio(1.1), kPa(5));
  drained(&f);
  EXPECT_EQ(f.K(0).Value(), 0.33);
  EXPECT_EQ(f.Kc(0).Value(), 1.1);
  EXPECT_EQ(f.Strength(0).Value(), 5e3);
}

TEST(StressOperations, VerticalStressSteppedGroundAndBerm) {
  // Vertical stress: 50 kPa at 2 m, 20 kN/m3: 60 kPa at 2.5 m.
  {
    SubHorizon a(m(2)), b(m(2.5));
    VertStressOp op(1, kPa(50), m(2), kNm3(20));
    op(&a);
    op(&b);
    EXPECT_DOUBLE_EQ(a.VertEffectiveStress(1).Value(), 50e3);
    EXPECT_DOUBLE_EQ(b.VertEffectiveStress(1).Value(), 60e3);
  }
  // Stepped ground a 1 m, b 3 m, h 2 m, 18 kN/m3: gamma h (z - a)/(b - a)
  // limited to 0..1 of 36 kPa, on the retained side only.
  {
    struct Case {
      double z, added;
    } const cases[] = {{0.5, 0}, {1, 0}, {2, 18e3}, {3, 36e3}, {5, 36e3}};
    for (const Case &c : cases) {
      SubHorizon s(m(c.z));
      SteppedGroundOp op(m(1), m(3), m(2), kNm3(18));
      op(&s);
      EXPECT_NEAR(s.VertEffectiveStress(0).Value(), c.added, 1e-9) << c.z;
      EXPECT_EQ(s.VertEffectiveStress(1).Value(), 0);
      EXPECT_EQ(op.UpperDepth().Value(), 1);
      EXPECT_EQ(op.LowerDepth().Value(), 3);
    }
    EXPECT_EQ(ThrownMessage<Exception>([] { SteppedGroundOp(m(2), m(2), m(1), kNm3(18)); }),
              "b < a in SteppedGroundOp c'tor");
    EXPECT_THROW(SteppedGroundOp(m(3), m(1), m(1), kNm3(18)), Exception);
  }
  // Berm 40 kPa, a 2 m, b 6 m below a crest at 3 m: the whole pressure to
  // 5 m, half of it off at 7 m, all of it from 9 m; whatever its height.
  // The two depths in either order give the same; equal depths a step,
  // the weight kept at the line and gone below it.
  struct Depths {
    double a, b;
  };
  for (const Depths d : {Depths{2, 6}, Depths{6, 2}})
    for (double height : {1.0, 3.0}) {
      Berm berm("berm", m(3 + height), m(4), m(height), m(1));
      ASSERT_DOUBLE_EQ(berm.CrestDepth().Value(), 3);
      struct Case {
        double z, change;
      } const cases[] = {{2, 0}, {3, 0}, {5, 0}, {7, -20e3}, {9, -40e3}, {12, -40e3}};
      for (const Case &c : cases) {
        SubHorizon s(m(c.z));
        s.AddVertEffectiveStress(1, kPa(100));
        BermOp op(&berm, kPa(40), m(d.a), m(d.b));
        op(&s);
        EXPECT_NEAR(s.VertEffectiveStress(1).Value(), 100e3 + c.change, 1e-9)
            << c.z << " height " << height << " a " << d.a;
        EXPECT_EQ(s.VertEffectiveStress(0).Value(), 0);
      }
    }
  {
    Berm berm("berm", m(4), m(4), m(1), m(1));
    struct Case {
      double z, change;
    } const cases[] = {{5, 0}, {7, 0}, {7.001, -40e3}, {9, -40e3}};
    for (const Case &c : cases) {
      SubHorizon s(m(c.z));
      s.AddVertEffectiveStress(1, kPa(100));
      BermOp op(&berm, kPa(40), m(4), m(4));
      op(&s);
      EXPECT_NEAR(s.VertEffectiveStress(1).Value(), 100e3 + c.change, 1e-9) << c.z;
    }
  }
}

TEST(StressOperations, PoreWater) {
  // Connected: 10 kPa at 4 m with 9.81 kN/m3: 29.62 kPa at 6 m.
  SubHorizon s(m(6));
  s.AddVertEffectiveStress(0, kPa(100));
  ConnectedOp op(0, kPa(10), kNm3(9.81), m(4));
  op(&s);
  EXPECT_NEAR(s.PoreWaterPressure(0).Value(), 29.62e3, 1e-9);
  EXPECT_NEAR(s.VertEffectiveStress(0).Value(), 100e3 - 29.62e3, 1e-9);
  // Unconnected: the water table's own pressure; none at its level.
  HydrostaticWaterTable water("w", m(3), false, Pressure(0), WaterTable::DensityQ(1000.0));
  SubHorizon above(m(3)), below(m(5));
  for (SubHorizon *p : {&above, &below}) {
    p->AddVertEffectiveStress(1, kPa(80));
    UnconnectedOp u(1, &water);
    u(p);
  }
  EXPECT_EQ(above.PoreWaterPressure(1).Value(), 0);
  EXPECT_EQ(above.VertEffectiveStress(1).Value(), 80e3);
  EXPECT_NEAR(below.PoreWaterPressure(1).Value(), 2 * 1000 * 9.80665, 1e-6);
}

TEST(UndrainedCoefficients, LowProppedCohesionRunsFromPropToToe) {
  // Prop at 6 m, toe at 10 m: on the retained side Kc = +Kac at 6 m, 0 at
  // 8 m, -Kac at 10 m and 2 Kac at 4 m (the line continued); +Kac on the
  // excavated side everywhere.
  auto clay = MakeClay(40);
  UndrainedLayer layer("clay", m(20), Angle(0), Ratio(1), clay.get());
  Stage stage("stage", true);
  DiaphragmWall *wall = new DiaphragmWall("wall", m(10), m(0), m(0.8), new Concrete());
  std::unique_ptr<DiaphragmWall> ownWall(wall);
  ASSERT_TRUE(stage.Add(wall));
  ASSERT_EQ(stage.WallHeight().Value(), 10);
  Horizon h(m(4), m(10), m(2));
  h.Attach(0, &layer, m(0));
  h.Attach(1, &layer, m(0));
  const double kac = 2 * std::sqrt(1.5);
  struct Case {
    double z, retained;
  } const cases[] = {{4, 2 * kac}, {6, kac}, {8, 0}, {10, -kac}};
  UndrainedLowProppedCoeffsOp retained(&h, 0, nullptr, &kPassive, &stage, m(6), Angle(0));
  UndrainedLowProppedCoeffsOp excavated(&h, 1, nullptr, &kActive, &stage, m(6), Angle(0));
  for (SubHorizon *s : h.SubHorizons()) {
    retained(s);
    excavated(s);
  }
  auto it = h.SubHorizons().begin();
  for (const Case &c : cases) {
    const SubHorizon *s = *it++;
    ASSERT_EQ(s->Depth().Value(), c.z);
    EXPECT_NEAR(s->Kc(0).Value(), c.retained, 1e-12) << c.z;
    EXPECT_NEAR(s->Kc(1).Value(), kac, 1e-12) << c.z;
    EXPECT_EQ(s->K(0).Value(), 1);
    EXPECT_EQ(s->Strength(0).Value(), 40e3);
  }
  // A prop at or below the toe leaves nothing to distribute over.
  for (double prop : {10.0, 12.0}) {
    UndrainedLowProppedCoeffsOp bad(&h, 0, nullptr, &kPassive, &stage, m(prop), Angle(0));
    SubHorizon s(m(8));
    const std::string text = ThrownMessage<Exception>([&] { bad(&s); });
    EXPECT_NE(text.find(Exception::ToText(prop) + " m"), std::string::npos) << text;
    EXPECT_NE(text.find("10 m"), std::string::npos) << text;
    EXPECT_EQ(s.Kc(0).Value(), 0);
  }
  stage.Remove(*wall);
}

TEST(PressureOperations, AppliedThroughTheHorizonWithItsTensionCrackRule) {
  // K 0.3, Kc 1.1, strength 10 kPa, 20 kPa vertical: -5 kPa of soil
  // pressure on both sides; only the side whose layer takes no tension
  // crack keeps it.
  auto clay = MakeClay(40);
  UndrainedLayer cracked("cracked", m(10), Angle(0), Ratio(1), clay.get());
  UndrainedLayer intact("intact", m(10), Angle(0), Ratio(1), clay.get());
  cracked.SetCrack(Layer::Dry);
  intact.SetCrack(Layer::None);
  Horizon h(m(2), m(3), m(0.5));
  h.Attach(0, &cracked, m(0));
  h.Attach(1, &intact, m(0));
  for (int side : {0, 1}) {
    SetDrainedEarthPrCoeffsOp coeffs(side, Ratio(0.3), Ratio(1.1), kPa(10));
    VertStressOp stress(side, kPa(20), m(2), UnitWeight(0));
    SubHorizon::GroundPrOp ground(side, nullptr);
    SubHorizon::EarthPrOp earth(side, nullptr, h.NoTensionCrack(side));
    for (SubHorizon *s : h.SubHorizons()) coeffs(s);
    h.TransformSubHorizons(stress);
    h.TransformSubHorizons(ground);
    h.TransformSubHorizons(earth);
  }
  EXPECT_EQ(h.NumSubHorizons(), 3);
  for (const SubHorizon *s : h.SubHorizons()) {
    EXPECT_NEAR(s->SoilPressure(0).Value(), -5e3, 1e-9);
    EXPECT_EQ(s->EarthPressure(0).Value(), 0);
    EXPECT_NEAR(s->EarthPressure(1).Value(), -5e3, 1e-9);
  }
}
