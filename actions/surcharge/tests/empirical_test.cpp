// Terzaghi's empirical rules and the wedge and Krey methods: worked values,
// and the wedge methods' thrust against the Rankine wedge (Terzaghi,
// Theoretical Soil Mechanics, 1943; Krey, Erddruck, Erdwiderstand, 1936).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "surchtest.h"

namespace {

double Deg(double d) { return d * kPi / 180; }

// The stress of a surcharge integrated over depth below its level, by the
// composite midpoint rule on a fine grid (the wedge triangles have kinks,
// which the fine grid resolves to better than 1e-5).
double Thrust(const std::function<double(double)> &stressAtDepth, double from, double to) {
  const int n = 200000;
  const double h = (to - from) / n;
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += stressAtDepth(from + (i + 0.5) * h) * h;
  return sum;
}

// Depth of the top and bottom of the band with stress.
std::pair<double, double> Band(const std::function<double(double)> &stressAtDepth, double to) {
  double top = -1, bottom = -1;
  for (double d = 0.0005; d < to; d += 0.001) {
    if (stressAtDepth(d) > 0) {
      if (top < 0) top = d;
      bottom = d;
    }
  }
  return {top, bottom};
}

}  // namespace

// Terzaghi, parallel line: the worked value of the near-wall rule with the
// constant 0.2 exactly, and the boundary m = 0.4 (near rule) against the
// far rule just above it.
TEST(TerzaghiTest, ParallelLineRules) {
  auto line = ParaLine(10000, 1, new Terzaghi);
  // H = 5 m, m = 0.2, n = 0.4: 0.2 (10000 / 5) 0.4 / (0.16 + 0.16)^2.
  EXPECT_NEAR(Horz(*line, 2, 0.5, 0.3, 5), 1562.5, 1e-9);

  const double H = 5, Q = 10000, n = 0.3;
  auto atBoundary = ParaLine(Q, 0.4 * H, new Terzaghi);
  EXPECT_NEAR(Horz(*atBoundary, n * H, 0.5, 0.3, H), 0.2 * (Q / H) * n / std::pow(0.16 + n * n, 2), 1e-9);
  const double m = 0.4 + 1e-9;
  auto beyond = ParaLine(Q, m * H, new Terzaghi);
  EXPECT_NEAR(Horz(*beyond, n * H, 0.5, 0.3, H), 1.28 * (Q / H) * m * m * n / std::pow(m * m + n * n, 2), 1e-6);
  // Below the excavation the same expressions hold (n > 1).
  EXPECT_NEAR(Horz(*line, 7.5, 0.5, 0.3, 5), 0.2 * 2000 * 1.5 / std::pow(0.16 + 2.25, 2), 1e-9);
}

TEST(TerzaghiTest, PointRulesAndLateralFactor) {
  const double P = 50000, H = 4;
  // Far rule, y = 0 (c = 1): m = 0.5, n = 0.5.
  auto far = Point(P, 2, 0, new Terzaghi);
  EXPECT_NEAR(Horz(*far, 2, 0.5, 0.3, H), 1.77 * P / (H * H) * 0.0625 / std::pow(0.5, 3), 1e-9);
  // Near rule with an offset along the wall: t = atan(y / x).
  auto near = Point(P, 1, 1, new Terzaghi);
  const double n = 0.5, c = std::pow(std::cos(1.1 * Deg(45)), 2);
  EXPECT_NEAR(Horz(*near, 2, 0.5, 0.3, H), 0.28 * P / (H * H) * n * n / std::pow(0.16 + n * n, 3) * c, 1e-9);
  // A load at the wall face straight in front of the section takes c = 1,
  // as one a centimetre from the wall does; off the section at the wall
  // face t = 90 degrees.
  auto atWall = Point(P, 0, 0, new Terzaghi);
  auto oneCm = Point(P, 0.01, 0, new Terzaghi);
  EXPECT_NEAR(Horz(*atWall, 2, 0.5, 0.3, H), Horz(*oneCm, 2, 0.5, 0.3, H), 1e-9);
  auto along = Point(P, 0, 1, new Terzaghi);
  EXPECT_NEAR(Horz(*along, 2, 0.5, 0.3, H) / Horz(*atWall, 2, 0.5, 0.3, H), 0.02447, 5e-6);
}

TEST(TerzaghiTest, NothingAboveTheLoadOrWithoutAnExcavationBelowIt) {
  auto line = ParaLine(10000, 1, new Terzaghi, 1.0);
  EXPECT_EQ(Horz(*line, 1.0, 0.5, 0.3, 5), 0.0);
  EXPECT_EQ(Horz(*line, 3.0, 0.5, 0.3, 1.0), 0.0);  // excavation at the load's level
  EXPECT_EQ(Horz(*line, 3.0, 0.5, 0.3, 0.0), 0.0);  // no excavation
  // The vertical stress is Boussinesq's, with the reflection parameter.
  auto elastic = ParaLine(10000, 1, new Boussinesq, 1.0);
  EXPECT_EQ(Vert(*line, 3.0), Vert(*elastic, 3.0));
}

// Wedge and Krey against the Rankine wedge: with K = tan^2(45 - phi/2) the
// line's horizontal stress integrated over depth is the wedge's thrust
// Q tan(45 - phi/2) = Q sqrt(K), spread between x tan(phi) and
// x tan(45 + phi/2); a strip gives q w sqrt(K) (Krey, and the wedge where
// its cap does not act). With the surcharge 2 m down the totals are the
// same and the band moves down 2 m.
TEST(WedgeTest, ThrustAndBandOfTheRankineWedge) {
  const double phi = Deg(30), K = std::pow(std::tan(Deg(45) - phi / 2), 2), Q = 10000, x = 2;
  const double top = x * std::tan(phi), bottom = x * std::tan(Deg(45) + phi / 2);
  for (double level : {0.0, 2.0}) {
    for (SurchargeMethod *m : {static_cast<SurchargeMethod *>(new WedgeMethod), static_cast<SurchargeMethod *>(new Krey)}) {
      const std::string what = m->Type() + " at " + std::to_string(level);
      auto line = ParaLine(Q, x, m, level);
      auto stress = [&](double d) { return Horz(*line, d, K); };
      EXPECT_NEAR(Thrust(stress, level, level + 10), Q * std::sqrt(K), 1e-4 * Q) << what;
      auto band = Band(stress, level + 10);
      EXPECT_NEAR(band.first, level + top, 2e-3) << what;
      EXPECT_NEAR(band.second, level + bottom, 2e-3) << what;
    }
    // Strip: Krey always; the wedge with a wide, distant strip whose
    // spread never reaches the cap (f p < 1 everywhere).
    const double q = 10000, w = 0.5, xs = 3;
    auto krey = ParaStrip(q, xs, w, new Krey, level);
    EXPECT_NEAR(Thrust([&](double d) { return Horz(*krey, d, K); }, level, level + 20), q * w * std::sqrt(K),
                1e-4 * q * w);
    auto wedge = ParaStrip(q, xs, w, new WedgeMethod, level);
    EXPECT_NEAR(Thrust([&](double d) { return Horz(*wedge, d, K); }, level, level + 20), q * w * std::sqrt(K),
                1e-4 * q * w);
  }
}

// The worked values with K = 0.25, x = 2 m, w = 2 m, q = 10 kPa, Q = 10 kN/m.
TEST(WedgeTest, SpotValues) {
  const double K = 0.25;
  auto wedgeStrip = ParaStrip(10000, 2, 2, new WedgeMethod);
  EXPECT_NEAR(Horz(*wedgeStrip, 4.75, K), 2500, 1e-9);  // capped at K q
  EXPECT_NEAR(Horz(*wedgeStrip, 3, K), 1420.118, 1e-3);
  EXPECT_EQ(Horz(*wedgeStrip, 8.5, K), 0.0);
  EXPECT_EQ(Horz(*wedgeStrip, 9, K), 0.0);

  auto wedgeLine = ParaLine(10000, 2, new WedgeMethod);
  EXPECT_NEAR(Horz(*wedgeLine, 2.75, K), 4000, 1e-9);
  EXPECT_NEAR(Horz(*wedgeLine, 2, K), 1600, 1e-9);
  EXPECT_NEAR(Horz(*wedgeLine, 3.5, K), 1600, 1e-9);
  EXPECT_EQ(Horz(*wedgeLine, 1.5, K), 0.0);
  EXPECT_EQ(Horz(*wedgeLine, 4, K), 0.0);

  auto kreyLine = ParaLine(10000, 2, new Krey);
  EXPECT_EQ(Horz(*kreyLine, 1.5, K), 0.0);
  EXPECT_NEAR(Horz(*kreyLine, 2.75, K), 2000, 1e-9);
  EXPECT_EQ(Horz(*kreyLine, 4, K), 0.0);
  auto kreyStrip = ParaStrip(10000, 2, 2, new Krey);
  EXPECT_NEAR(Horz(*kreyStrip, 2.75, K), 2485.207, 1e-3);  // g = 21/26

  // At the wall (x = 0) neither method gives any stress.
  for (double d : {0.5, 1.0, 3.0}) {
    EXPECT_EQ(Horz(*ParaLine(10000, 0, new WedgeMethod), d, K), 0.0);
    EXPECT_EQ(Horz(*ParaStrip(10000, 0, 2, new Krey), d, K), 0.0);
  }
}

// Krey's band is measured below the surcharge's level, as the wedge's is: a
// surcharge 1 m down peaks just below 1 m + a.
TEST(WedgeTest, KreyFollowsTheSurchargeLevel) {
  auto deep = ParaLine(10000, 2, new Krey, 1.0);
  auto surface = ParaLine(10000, 2, new Krey, 0.0);
  for (double z : {1.6, 2.75, 3.9}) EXPECT_NEAR(Horz(*deep, 1 + z, 0.25), Horz(*surface, z, 0.25), 1e-9);
  EXPECT_EQ(Horz(*deep, 2.5, 0.25), 0.0);  // z = 1.5 = a
}

TEST(WedgeTest, AreasAndVerticalStresses) {
  const double K = 0.25;
  for (SurchargeMethod *m : {static_cast<SurchargeMethod *>(new WedgeMethod), static_cast<SurchargeMethod *>(new Krey)}) {
    auto strip = ParaStrip(10000, 2, 2, m->Clone());
    auto area = Area(10000, 2, 1, 2, 2, m->Clone());
    auto beside = Area(10000, 2, 2, 2, 2, m);  // offset not greater than offset along
    for (double d : {2.0, 2.75, 4.75, 6.0}) {
      EXPECT_NEAR(Horz(*area, d, K), Horz(*strip, d, K) / 3, 1e-9) << area->Method()->Type();
      EXPECT_EQ(Horz(*beside, d, K), 0.0);
      EXPECT_NEAR(Vert(*area, d, K), 4 * Horz(*area, d, K), 1e-9);
      EXPECT_NEAR(Vert(*strip, d, K), 4 * Horz(*strip, d, K), 1e-9);
    }
  }
}

// K = 0 is the limit of the formulas (the band lies infinitely deep): 0 Pa
// both ways. A negative or non-finite K is refused naming the method.
TEST(WedgeTest, CoefficientOfZeroAndBadCoefficients) {
  for (SurchargeMethod *m : {static_cast<SurchargeMethod *>(new WedgeMethod), static_cast<SurchargeMethod *>(new Krey)}) {
    auto line = ParaLine(10000, 2, m);
    EXPECT_EQ(Horz(*line, 3, 0.0), 0.0);
    EXPECT_EQ(Vert(*line, 3, 0.0), 0.0);
    const std::string name = m->Type();
    for (double K : {-0.1, std::nan(""), HUGE_VAL}) {
      std::string text = ThrownText<Exception>([&] { Horz(*line, 3, K); });
      EXPECT_NE(text.find(name), std::string::npos) << text;
      EXPECT_THROW(Vert(*line, 3, K), Exception);
    }
  }
}
