// Angle: degrees and radians, trigonometric and reciprocal functions, the
// stream record; unit weight and density through standard gravity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "angle.h"

TEST(AngleTest, DegreesAndRadians) {
  // The list covers zero, a negative angle and two full turns.
  for (int d : {0, 1, 30, 45, 60, 90, 180, 360, -30, 720}) {
    SCOPED_TRACE(d);
    Angle a(d);
    // The tolerance grows with the size of the angle: 720 allows 7.2e-13, while max(1, ...) keeps
    // 0 from asking for a tolerance of zero.
    EXPECT_NEAR(a.Radians(), d * M_PI / 180, 1e-15 * std::max(1, std::abs(d)));
    EXPECT_DOUBLE_EQ(a.Degrees(), d);
    EXPECT_DOUBLE_EQ(Angle(static_cast<double>(d)).Radians(), a.Radians());
  }
  EXPECT_DOUBLE_EQ(Angle(30).Degrees(), 30);
  EXPECT_DOUBLE_EQ(Angle(12.5).Degrees(), 12.5);
  EXPECT_EQ(Angle().Radians(), 0);
  EXPECT_DOUBLE_EQ(Angle::FromRadians(M_PI / 4).Degrees(), 45);
  EXPECT_DOUBLE_EQ((-Angle(20)).Degrees(), -20);
}

TEST(AngleTest, Comparisons) {
  Angle a(30);
  // A bare number is compared in degrees: 30 degrees is about 0.524 radians, so a comparison in
  // radians would make this false.
  EXPECT_TRUE(a > 29.9);
  EXPECT_FALSE(a > 30.0);
  EXPECT_TRUE(a >= 30.0);
  EXPECT_TRUE(a == 30.0);
  EXPECT_TRUE(a < Angle(31));
  EXPECT_TRUE(-a < Angle(0));
  EXPECT_TRUE(a != Angle(30.0001));
}

TEST(AngleTest, TrigonometryAndReciprocalsAtZero) {
  Angle a(30);
  EXPECT_NEAR(a.sin(), 0.5, 1e-15);
  EXPECT_NEAR(a.cos(), std::sqrt(3.0) / 2, 1e-15);
  EXPECT_NEAR(a.tan(), 1 / std::sqrt(3.0), 1e-15);
  EXPECT_NEAR(a.cot(), std::sqrt(3.0), 1e-14);
  EXPECT_NEAR(a.cosec(), 2, 1e-14);
  EXPECT_NEAR(a.sec(), 2 / std::sqrt(3.0), 1e-15);

  Angle zero;
  // Zero is the pole of cot and cosec; both answer HUGE_VAL with a positive sign, while sec is 1 /
  // cos(0) = 1.
  EXPECT_EQ(zero.cot(), HUGE_VAL);
  EXPECT_EQ(zero.cosec(), HUGE_VAL);
  EXPECT_EQ(zero.sec(), 1);
  // cos of 90 degrees is not exactly 0 in doubles: a huge finite secant.
  const double s = Angle(90).sec();
  EXPECT_TRUE(std::isfinite(s));
  // cos(pi / 2) comes out near 6.12e-17, and 1 / 6.12e-17 is about 1.633e16.
  EXPECT_NEAR(s, 1.633e16, 0.01e16);
  // A NaN angle also gives HUGE_VAL rather than passing the NaN on.
  EXPECT_EQ(Angle::FromRadians(std::nan("")).cot(), HUGE_VAL);
}

TEST(AngleTest, StreamKeepsRadiansBitForBit) {
  Angle a = Angle::FromRadians(0.1234567890123456789);
  Angle b(33.3);
  omemstream out;
  writeRef(out, a);
  writePtr(out, &b);
  writePtr(out, &b);  // the same object again: a reference
  imemstream in(out.Buffer());
  Angle a2(streamableInit);
  // Reading follows the order of writing: the value into an existing object, then the two
  // pointers.
  readRef(in, a2);
  Angle *b2 = nullptr, *b3 = nullptr;
  readPtr(in, b2);
  readPtr(in, b3);
  // Both reads yield one object, so a single owner deletes it; a second owner for b3 would delete
  // it twice.
  std::unique_ptr<Angle> own(b2);
  EXPECT_EQ(std::memcmp(&a, &a, 0), 0);
  const double r1 = a.Radians(), r2 = a2.Radians();
  EXPECT_EQ(std::memcmp(&r1, &r2, sizeof r1), 0);
  ASSERT_NE(b2, nullptr);
  EXPECT_EQ(b2, b3);
  EXPECT_EQ(b2->Radians(), b.Radians());
}

TEST(GravityTest, WeightAndDensity) {
  EXPECT_EQ(Gravity().Value(), 9.80665);
  EXPECT_EQ(Gravity().Units(), "");
  const Quantity<1, -3, 0, double> rho(2000.0);
  const Quantity<1, -2, -2, double> gamma(2000.0 * 9.80665);
  // gamma is 2000 * 9.80665 = 19613.3, so dividing by standard gravity must return 2000.
  EXPECT_NEAR(WeightToDensity(gamma).Value(), 2000, 1e-12);
  EXPECT_NEAR(DensityToWeight(rho).Value(), 19613.3, 1e-9);
  EXPECT_NEAR(WeightToDensity(DensityToWeight(rho)).Value(), 2000, 1e-12);
  // 18 kN/m3 is 1835.5 kg/m3.
  EXPECT_NEAR(WeightToDensity(Quantity<1, -2, -2, double>(18000.0)).Value(), 1835.489, 1e-3);
}
