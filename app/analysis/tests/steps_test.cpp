// The horizon steps from the ground down: vertical stresses, pore water,
// earth pressure coefficients (Coulomb's closed form, Broms' posts, the
// low-propped line) and the design pressures of a drained profile.
#include <cmath>
#include <limits>
#include <list>
#include <memory>

#include "analysistest.h"
#include "boredpilewall.h"
#include "diaphragmwall.h"
#include "exceptions.h"
#include "excavation.h"
#include "ground.h"
#include "limitingcoeffs.h"
#include "horizon.h"
#include "material.h"
#include "stage.h"
#include "subhorizonops.h"
#include "watertable.h"

namespace {

constexpr double kGammaW = 1000.0 * 9.80665;  // N/m3
const double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;

double Rad(double degrees) { return degrees * kPi / 180.0; }

// Coulomb's coefficients for a vertical wall and level ground, horizontal
// components: cos^2 phi / (1 -/+ sqrt(sin(phi + delta) sin(phi) / cos(delta)))^2
// (e.g. Craig, Soil Mechanics, with the normal component times cos delta).
double CoulombKaH(double phi, double delta) {
  const double r = std::sqrt(std::sin(Rad(phi + delta)) * std::sin(Rad(phi)) / std::cos(Rad(delta)));
  return std::pow(std::cos(Rad(phi)), 2) / std::pow(1 + r, 2);
}
double CoulombKpH(double phi, double delta) {
  const double r = std::sqrt(std::sin(Rad(phi + delta)) * std::sin(Rad(phi)) / std::cos(Rad(delta)));
  return std::pow(std::cos(Rad(phi)), 2) / std::pow(1 - r, 2);
}

const SubHorizon *PointAt(const std::list<Horizon *> &horizons, double z) {
  for (const Horizon *h : horizons)
    for (const SubHorizon *s : h->SubHorizons())
      if (std::abs(s->Depth().Value() - z) < 1e-9) return s;
  return nullptr;
}

struct OwnedHorizons {
  std::list<Horizon *> list;
  ~OwnedHorizons() {
    for (Horizon *h : list) delete h;
  }
};

}  // namespace

TEST(HorizonSteps, DrainedSandUnderAConnectedWaterTable) {
  // Dry 18 kN/m3 to the water at 3 m, wet 20 below, phi 30, c 0, Coulomb
  // with delta = phi / 2; no standard, no stage.
  Sand sand("sand", 3, 0, Soil::Peak, kNm3(18), kNm3(20), Angle(30), kPa(0));
  DrainedLayer layer("sand", m(20), Angle(0), Ratio(1), &sand);
  HydrostaticWaterTable water("water", m(3), true, Pressure(0), WaterTable::DensityQ(1000.0));
  OwnedHorizons h;
  h.list = {new Horizon(m(0), m(3), m(1)), new Horizon(m(3), m(6), m(1))};
  for (Horizon *x : h.list)
    for (int side : {0, 1}) {
      x->Attach(side, &layer, m(0));
      x->Attach(side, &water);
    }
  for (int side : {0, 1}) {
    Pressure stress(0), pore(0);
    for (Horizon *x : h.list) stress = x->CalcVertStress(side, stress);
    EXPECT_NEAR(stress.Value(), 114e3, 1e-6);
    for (Horizon *x : h.list) pore = x->CalcPorePr(side, false, pore);
    EXPECT_NEAR(pore.Value(), 3 * kGammaW, 1e-6);
    for (Horizon *x : h.list) x->SetDrainedEarthPrCoeffs(side, nullptr, nullptr);
  }
  for (Horizon *x : h.list) {
    x->CalcGroundPr(nullptr);
    x->CalcDesignPr(nullptr);
  }
  const double Ka = CoulombKaH(30, 15), Kp = CoulombKpH(30, 15);
  EXPECT_NEAR(Ka, 0.2911, 5e-5);
  EXPECT_NEAR(Kp, 4.807, 5e-4);
  const SubHorizon *s = PointAt(h.list, 6);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->VertTotalStress(0).Value(), 114e3, 1e-6);
  EXPECT_NEAR(s->PoreWaterPressure(0).Value(), 29.42e3, 5);
  EXPECT_NEAR(s->VertEffectiveStress(0).Value(), 114e3 - 3 * kGammaW, 1e-6);
  EXPECT_NEAR(s->K(0).Value(), Ka, 1e-9);
  EXPECT_NEAR(s->K(1).Value(), Kp, 1e-9);
  EXPECT_NEAR(s->EarthPressure(0).Value(), 24.63e3, 10);
  EXPECT_NEAR(s->TotalPressure(0).Value(), 54.05e3, 10);
  // Above the water the stress grows with the dry weight, without water.
  const SubHorizon *dry = PointAt(h.list, 2);
  EXPECT_NEAR(dry->VertEffectiveStress(0).Value(), 36e3, 1e-6);
  EXPECT_EQ(dry->PoreWaterPressure(0).Value(), 0);
}

TEST(HorizonSteps, UndrainedLayerCarriesTheWaterToTheDrainedLayerBelow) {
  // Clay 0-3 m (wet 20 kN/m3) over sand 3-5 m, water at the surface; a
  // short-term stage. Connected: the clay holds no pore pressure and hands
  // down gamma_w x 3 m. Unconnected with 10 kPa ambient: the table's own
  // pressure at the clay's bottom.
  auto clay = MakeClay(40);
  auto sand = MakeSand();
  UndrainedLayer clayLayer("clay", m(3), Angle(0), Ratio(1), clay.get());
  DrainedLayer sandLayer("sand", m(10), Angle(0), Ratio(1), sand.get());
  struct Case {
    bool connected;
    double ambient, handedDown;
  } const cases[] = {{true, 0, 3 * kGammaW}, {false, 10e3, 10e3 + 3 * kGammaW}};
  for (const Case &c : cases) {
    HydrostaticWaterTable water("water", m(0), c.connected, Pressure(c.ambient), WaterTable::DensityQ(1000.0));
    Horizon clayH(m(0), m(3), m(1)), sandH(m(3), m(5), m(1));
    clayH.Attach(0, &clayLayer, m(0));
    sandH.Attach(0, &clayLayer, m(0));
    sandH.Attach(0, &sandLayer, m(3));
    clayH.Attach(0, &water);
    sandH.Attach(0, &water);
    sandH.CalcVertStress(0, clayH.CalcVertStress(0, Pressure(0)));
    const Pressure handed = clayH.CalcPorePr(0, true, Pressure(0));
    EXPECT_NEAR(handed.Value(), c.handedDown, 1e-6) << c.connected;
    for (const SubHorizon *s : clayH.SubHorizons()) EXPECT_EQ(s->PoreWaterPressure(0).Value(), 0) << c.connected;
    const Pressure bottom = sandH.CalcPorePr(0, true, handed);
    EXPECT_NEAR(sandH.TopSubHorizon()->PoreWaterPressure(0).Value(), c.handedDown, 1e-6) << c.connected;
    EXPECT_NEAR(bottom.Value(), c.handedDown + 2 * kGammaW, 1e-6) << c.connected;
    // A long-term stage treats the clay as drained: water from the top.
    if (c.connected) {
      Horizon longTerm(m(0), m(3), m(1));
      longTerm.Attach(0, &clayLayer, m(0));
      longTerm.Attach(0, &water);
      longTerm.CalcVertStress(0, Pressure(0));
      EXPECT_NEAR(longTerm.CalcPorePr(0, false, Pressure(0)).Value(), c.handedDown, 1e-6);
      EXPECT_NEAR(longTerm.TopSubHorizon()->PoreWaterPressure(0).Value(), 0, 1e-9);
    }
  }
}

TEST(HorizonCoefficients, SlopeOfTheSurfaceForEachSide) {
  auto sand = MakeSand();
  struct Case {
    double ground, retainedDip, excavation, excavatedDip, retained, excavated;
  } const cases[] = {
      {5, 8, -5, 3, 8, -5},    // the dip governs behind, the excavation in front
      {10, 8, 5, -8, 10, 5},   // the ground behind, the excavation (below 8) in front
      {0, 0, 4, 6, 0, -6},     // a dip of 6 in front slopes the passive wedge at -6
  };
  for (const Case &c : cases) {
    Stage stage("stage", false);
    std::unique_ptr<Ground> ground;
    if (c.ground > 0) ground = std::make_unique<RisingGround>("ground", Angle(c.ground));
    std::unique_ptr<Excavation> excavation;
    if (c.excavation < 0)
      excavation = std::make_unique<FallingExcavation>("dig", m(3), Angle(-c.excavation));
    else
      excavation = std::make_unique<RisingExcavation>("dig", m(3), Angle(c.excavation));
    if (c.ground > 0) ASSERT_TRUE(stage.Add(ground.get()));
    ASSERT_TRUE(stage.Add(excavation.get()));
    DrainedLayer behind("behind", m(10), Angle(c.retainedDip), Ratio(1), sand.get());
    DrainedLayer front("front", m(10), Angle(c.excavatedDip), Ratio(1), sand.get());
    Horizon h(m(4), m(5), m(kInf));
    h.Attach(0, &behind, m(0));
    h.Attach(1, &front, m(0));
    EXPECT_DOUBLE_EQ(h.SlopeAngle(0, &stage).Degrees(), c.retained) << c.ground;
    EXPECT_DOUBLE_EQ(h.SlopeAngle(1, &stage).Degrees(), c.excavated) << c.ground;
    if (c.ground > 0) stage.Remove(*ground);
    stage.Remove(*excavation);
  }
}

namespace {

// Posts closer than the wall library allows (4.5 diameters), to show the
// rule's values and its cap.
class ClosePosts : public KingPostWall {
 public:
  ClosePosts(double d, double s) : KingPostWall("posts", m(12), m(0), m(d), m(4.5 * d), new Steel()) {
    Size(m(d), m(s));
  }
  Length MinSpacing(const Length &D) const override { return D; }
};

}  // namespace

TEST(HorizonCoefficients, KingPostsResistOnThePostsNeverMoreThanAWall) {
  // Excavation at 3 m. Drained: K and Kc x d/s above 3 m + d, x 3d/s from
  // there, capped at 1. Undrained (Broms): Kc 0 above 3 m + 1.5 d, 9 d/s
  // from there, at most the continuous wall's Kac = 2 sqrt(1.5) (cw = cu/2
  // without a standard), with K = 1.
  auto clay = MakeClay(20);
  UndrainedLayer layer("clay", m(20), Angle(0), Ratio(1), clay.get());
  const double wallKac = 2 * std::sqrt(1.5);
  struct Case {
    double d, s, top, factor, bromsKc;
  } const cases[] = {
      {0.6, 3.0, 4.0, 0.6, 1.8},    // posts 5 diameters apart
      {0.6, 2.4, 3.2, 0.25, 0},     // above 3.6 m and 3.9 m
      {0.6, 2.4, 3.7, 0.75, 0},     // below 3.6 m, above 3.9 m
      {0.6, 2.4, 4.0, 0.75, 2.25},  // below both
      {1.0, 2.0, 5.0, 1.0, wallKac},  // 3d/s = 1.5 and 9d/s = 4.5, capped
  };
  for (const Case &c : cases) {
    Stage stage("stage", true);
    auto wall = std::make_unique<ClosePosts>(c.d, c.s);
    HorizontalExcavation dig("dig", m(3));
    ASSERT_TRUE(stage.Add(wall.get()));
    ASSERT_TRUE(stage.Add(&dig));
    Horizon h(m(c.top), m(c.top + 1), m(0.5));
    h.Attach(1, &layer, m(0));
    for (SubHorizon *s : h.SubHorizons()) s->SetEarthPrCoeffs(1, Ratio(4), Ratio(-2), kPa(10));
    h.FactorKingPostPassiveCoeffs(1, &stage);
    h.FactorKingPostPassiveCoeffs(0, &stage);  // the retained side is a wall
    for (const SubHorizon *s : h.SubHorizons()) {
      EXPECT_NEAR(s->K(1).Value(), 4 * c.factor, 1e-12) << c.d << " " << c.top;
      EXPECT_NEAR(s->Kc(1).Value(), -2 * c.factor, 1e-12) << c.d << " " << c.top;
    }
    // The same rule in the low-propped model (a prop at 2 m), whose
    // excavated side is otherwise active.
    for (bool lowPropped : {false, true}) {
      for (SubHorizon *s : h.SubHorizons()) s->SetEarthPrCoeffs(1, Ratio(4), Ratio(-2), kPa(10));
      if (lowPropped)
        h.SetLowProppedUndrainedEarthPrCoeffs(1, &stage, nullptr, m(2));
      else
        h.SetUndrainedEarthPrCoeffs(1, &stage, nullptr);
      for (const SubHorizon *s : h.SubHorizons()) {
        EXPECT_EQ(s->K(1).Value(), 1) << c.d << " " << c.top << " " << lowPropped;
        EXPECT_NEAR(s->Kc(1).Value(), -c.bromsKc, 1e-12) << c.d << " " << c.top << " " << lowPropped;
        EXPECT_EQ(s->Strength(1).Value(), 20e3);
      }
    }
    stage.Remove(dig);
    stage.Remove(*wall);
  }
}

TEST(HorizonCoefficients, LowProppedLineFromActiveAtThePropToPassiveAtTheToe) {
  // Prop at 6 m, toe at 10 m; sand phi 32, delta 16 (no standard, a wall
  // without an interface).
  auto sand = MakeSand();
  DrainedLayer layer("sand", m(20), Angle(0), Ratio(1), sand.get());
  Stage stage("stage", false);
  auto wall = std::make_unique<DiaphragmWall>("wall", m(10), m(0), m(0.8), new Concrete());
  ASSERT_TRUE(stage.Add(wall.get()));
  Horizon h(m(4), m(10), m(2));
  h.Attach(0, &layer, m(0));
  h.Attach(1, &layer, m(0));
  h.SetLowProppedDrainedEarthPrCoeffs(0, &stage, nullptr, m(6));
  h.SetLowProppedDrainedEarthPrCoeffs(1, &stage, nullptr, m(6));
  const double Ka = CoulombKaH(32, 16), Kp = CoulombKpH(32, 16);
  struct Case {
    double z, K;
  } const cases[] = {{4, Ka - (Kp - Ka) / 2}, {6, Ka}, {8, (Ka + Kp) / 2}, {10, Kp}};
  auto it = h.SubHorizons().begin();
  for (const Case &c : cases) {
    const SubHorizon *s = *it++;
    ASSERT_DOUBLE_EQ(s->Depth().Value(), c.z);
    EXPECT_NEAR(s->K(0).Value(), c.K, 1e-9) << c.z;
    EXPECT_NEAR(s->K(1).Value(), Ka, 1e-9) << c.z;
    EXPECT_EQ(s->Strength(0).Value(), 0);
  }
  // A prop at or below the toe leaves no length to run the line over.
  for (double prop : {10.0, 11.0}) {
    const std::string text =
        ThrownMessage<Exception>([&] { h.SetLowProppedDrainedEarthPrCoeffs(0, &stage, nullptr, m(prop)); });
    EXPECT_NE(text.find("10 m"), std::string::npos) << text;
    EXPECT_NEAR(h.TopSubHorizon()->K(0).Value(), Ka - (Kp - Ka) / 2, 1e-9);
  }
  stage.Remove(*wall);
}

TEST(HorizonCoefficients, ASideWithoutLayerIsClearedAndALayerWithoutSoilIsNamed) {
  auto sand = MakeSand();
  DrainedLayer layer("sand", m(20), Angle(0), Ratio(1), sand.get());
  Horizon h(m(0), m(2), m(1));
  for (SubHorizon *s : h.SubHorizons()) s->SetEarthPrCoeffs(0, Ratio(1), Ratio(1), kPa(1));
  h.SetUndrainedEarthPrCoeffs(0, nullptr, nullptr);
  h.SetLowProppedDrainedEarthPrCoeffs(1, nullptr, nullptr, m(1));
  for (const SubHorizon *s : h.SubHorizons()) {
    EXPECT_EQ(s->K(0).Value(), 0);
    EXPECT_EQ(s->Kc(0).Value(), 0);
    EXPECT_EQ(s->Strength(0).Value(), 0);
  }
  layer.ClearSoil();
  h.Attach(0, &layer, m(0));
  for (auto step : {+[](Horizon &x) { x.SetDrainedEarthPrCoeffs(0, nullptr, nullptr); },
                    +[](Horizon &x) { x.SetLowProppedDrainedEarthPrCoeffs(0, nullptr, nullptr, m(-10)); }}) {
    const std::string text = ThrownMessage<Exception>([&] { step(h); });
    EXPECT_EQ(text.rfind("sand", 0), 0u) << text;
    EXPECT_NE(text.find("does not have a soil specified"), std::string::npos) << text;
  }
}

TEST(HorizonSteps, LinearSeepageOnlyUnderALinearSeepageTable) {
  // 5 kPa at the zone's top and 6 kN/m3 down it: 17 kPa 2 m below; a
  // hydrostatic table takes no part in this step.
  auto sand = MakeSand();
  DrainedLayer layer("sand", m(20), Angle(0), Ratio(1), sand.get());
  LinearSeepageWaterTable seepage("seepage", m(2), true, Pressure(0), WaterTable::DensityQ(1000.0));
  HydrostaticWaterTable still("still", m(2), true, Pressure(0), WaterTable::DensityQ(1000.0));
  struct Case {
    const WaterTable *table;
    double bottom;
  } const cases[] = {{&seepage, 17e3}, {&still, 0}};
  for (const Case &c : cases) {
    Horizon h(m(2), m(4), m(1));
    h.Attach(0, &layer, m(0));
    h.Attach(0, c.table);
    h.CalcVertStress(0, kPa(34));
    EXPECT_NEAR(h.CalcLinearSeepagePr(0, kPa(5), kNm3(6)).Value(), c.bottom, 1e-9);
    EXPECT_NEAR((*std::next(h.SubHorizons().begin()))->PoreWaterPressure(0).Value(), c.bottom == 0 ? 0 : 11e3, 1e-9);
  }
}

namespace {

// A standard that divides tan(phi) by 1.25.
class PhiFactorStandard : public StandInStandard {
 public:
  Ratio_t FactorOnCoeffOfShearingResistance(const Angle &) const override { return Ratio_t(1.25); }
};

}  // namespace

TEST(HorizonCoefficients, StandardFactorsOnlyAPeakStrengthAndTheWallsInterfaceGivesDelta) {
  // The wall's own interface: delta = 0.5 x the design phi. A peak sand
  // of 32 degrees is designed at atan(tan 32 / 1.25); a critical-state one
  // keeps 32. The layer carries its own Coulomb method.
  PhiFactorStandard standard;
  auto wall = std::make_unique<DiaphragmWall>("wall", m(10), m(0), m(0.8), new Concrete());
  auto *own = new CustomSoilStructureInterface();
  own->FrictionRatio(Ratio(0.5), ActiveFailure());
  own->FrictionRatio(Ratio(0.5), PassiveFailure());
  wall->SetInterface(own);
  Stage stage("stage", false);
  ASSERT_TRUE(stage.Add(wall.get()));
  const double phiD = std::atan(std::tan(Rad(32)) / 1.25) * 180 / kPi;
  struct Case {
    Soil::FailureState strength;
    double phi;
  } const cases[] = {{Soil::Peak, phiD}, {Soil::CriticalState, 32}};
  for (const Case &c : cases) {
    Sand sand("sand", 3, 0, c.strength, kNm3(17), kNm3(19), Angle(32), kPa(0));
    DrainedLayer layer("sand", m(20), Angle(0), Ratio(1), &sand);
    layer.SetLimitingCoeffs(new Coulomb());
    Horizon h(m(0), m(2), m(1));
    h.Attach(0, &layer, m(0));
    h.Attach(1, &layer, m(0));
    h.SetDrainedEarthPrCoeffs(0, &stage, &standard);
    h.SetDrainedEarthPrCoeffs(1, &stage, &standard);
    EXPECT_NEAR(h.BottomSubHorizon()->K(0).Value(), CoulombKaH(c.phi, c.phi / 2), 1e-9) << c.strength;
    EXPECT_NEAR(h.BottomSubHorizon()->K(1).Value(), CoulombKpH(c.phi, c.phi / 2), 1e-9) << c.strength;
  }
  stage.Remove(*wall);
}

TEST(HorizonCoefficients, OnePassGivesEachHorizonItsOwnLayersCoefficients) {
  // Without a standard or a wall: Coulomb with delta = phi / 2 on each
  // side, from each horizon's own layer, also where a layer comes back.
  Sand loose("loose", 3, 0, Soil::Peak, kNm3(17), kNm3(19), Angle(28), kPa(0));
  Sand dense("dense", 3, 0, Soil::Peak, kNm3(19), kNm3(21), Angle(38), kPa(0));
  DrainedLayer a("a", m(20), Angle(0), Ratio(1), &loose);
  DrainedLayer b("b", m(20), Angle(0), Ratio(1), &dense);
  const DrainedLayer *layers[] = {&a, &b, &a, &b};
  OwnedHorizons model;
  for (int i = 0; i < 4; ++i) {
    model.list.push_back(new Horizon(m(i), m(i + 1), m(0.5)));
    model.list.back()->Attach(0, layers[i], m(i));
    model.list.back()->Attach(1, layers[3 - i], m(i));
  }
  for (int side = 0; side < 2; ++side) {
    Horizon::SetDrainedEarthPrCoeffsOp op(side, nullptr, nullptr);
    for (Horizon *h : model.list) op(h);
  }
  int i = 0;
  for (const Horizon *h : model.list) {
    const double phi0 = layers[i] == &a ? 28 : 38, phi1 = layers[3 - i] == &a ? 28 : 38;
    for (const SubHorizon *s : h->SubHorizons()) {
      EXPECT_NEAR(s->K(0).Value(), CoulombKaH(phi0, phi0 / 2), 1e-9) << i;
      EXPECT_NEAR(s->K(1).Value(), CoulombKpH(phi1, phi1 / 2), 1e-9) << i;
    }
    ++i;
  }
}

TEST(HorizonCoefficients, AMethodThatRefusesItsInputsLeavesTheEarlierCoefficients) {
  // Ground rising at 40 degrees over sand of 32: Coulomb refuses the slope.
  auto sand = MakeSand();
  DrainedLayer layer("sand", m(20), Angle(0), Ratio(1), sand.get());
  RisingGround ground("ground", Angle(40));
  Stage stage("stage", false);
  ASSERT_TRUE(stage.Add(&ground));
  Horizon h(m(0), m(2), m(1));
  h.Attach(0, &layer, m(0));
  for (SubHorizon *s : h.SubHorizons()) s->SetEarthPrCoeffs(0, Ratio(0.7), Ratio(0.1), kPa(3));
  EXPECT_THROW(h.SetDrainedEarthPrCoeffs(0, &stage, nullptr), InvalidInput);
  for (const SubHorizon *s : h.SubHorizons()) {
    EXPECT_EQ(s->K(0).Value(), 0.7);
    EXPECT_EQ(s->Strength(0).Value(), 3e3);
  }
  stage.Remove(ground);
}
