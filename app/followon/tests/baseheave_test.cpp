// The base-heave check against Skempton's (1951) bearing-capacity factors
// as Bjerrum & Eide (1956) apply them to an excavation, worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "baseheave.h"

namespace {

using namespace baseheave;

TEST(BaseHeave, SkemptonsFactor) {
  const struct {
    double H, B, L, nc;
  } rows[] = {
      {6, 10, 20, 5 * 1.1 * 1.12},  // 6.16
      {6, 20, 10, 5 * 1.1 * 1.12},  // the plan dimensions given the other way
      {25, 10, 10, 9.0},            // H/B = 2.5: the depth term caps
      {40, 10, 10, 9.0},
      {0, 10, 10, 6.0},
      {10, 10, 1e15, 5 * 1.0 * 1.2},  // a long trench: the strip factor
  };
  for (const auto &r : rows) {
    const Length B = Breadth(Length(r.B), Length(r.L));
    const Ratio bl = BreadthToLengthRatio(Length(r.B), Length(r.L));
    const Ratio nc = Nc(Ratio(r.H / B.Value()), bl, Ratio(1.0));
    EXPECT_NEAR(nc.Value(), r.nc, 1e-8) << r.H << " " << r.B << " " << r.L;
  }
  EXPECT_DOUBLE_EQ(BreadthToLengthRatio(Length(20.0), Length(10.0)).Value(), 0.5);
  EXPECT_DOUBLE_EQ(Breadth(Length(20.0), Length(10.0)).Value(), 10.0);
}

TEST(BaseHeave, RigidLayerCorrection) {
  const Length B{10.0};
  EXPECT_NEAR(RigidLayerCorrection(Length(10.0), B).Value(), 1.08, 1e-12);
  EXPECT_NEAR(RigidLayerCorrection(Length(5.0), B).Value(), 1.0 + 0.08 * std::pow(0.5, -1.4), 1e-12);
  EXPECT_NEAR(RigidLayerCorrection(Length(5.0), B).Value(), 1.2111, 1e-4);
  for (double D : {HUGE_VAL, 0.0, -2.0, double(NAN)}) EXPECT_EQ(RigidLayerCorrection(Length(D), B).Value(), 1.0) << D;
  // Nc of the 6 m deep, 10 m by 20 m excavation with a rigid layer 5 m down.
  EXPECT_NEAR(Nc(Ratio(0.6), Ratio(0.5), RigidLayerCorrection(Length(5.0), B)).Value(), 6.16 * 1.21110, 1e-3);
}

TEST(BaseHeave, SafetyFactor) {
  // Nc 6.16, cu 30 kPa, heave 108 kPa: 184.8 / 108.
  EXPECT_NEAR(SafetyFactor(Pressure(6.16 * 30e3), Pressure(108e3)).Value(), 1.7111, 1e-4);
  // No heave load, or the excavated side the heavier: the base cannot heave.
  for (double heave : {0.0, -20e3}) {
    const double f = SafetyFactor(Pressure(100e3), Pressure(heave)).Value();
    EXPECT_TRUE(std::isinf(f) && f > 0) << heave;
  }
}

TEST(BaseHeave, StrengthWeightedByThicknessAboveAndBelowTheToe) {
  // 6 m excavation, toe at 8 m: 2 m of 30 kPa to the toe, 2.2 m of 50 kPa to 10.2 m.
  EXPECT_NEAR(WeightedStrength(Pressure(30e3), Length(2.0), Pressure(50e3), Length(2.2)).Value(),
              (60e3 + 110e3) / 4.2, 1e-6);
  // A toe below 1.7 H: the earth pressures cover the whole range.
  EXPECT_DOUBLE_EQ(WeightedStrength(Pressure(30e3), Length(4.2), Pressure(50e3), Length(-1.0)).Value(), 30e3);
  EXPECT_EQ(WeightedStrength(Pressure(30e3), Length(0.0), Pressure(50e3), Length(0.0)).Value(), 0.0);
}

}  // namespace
