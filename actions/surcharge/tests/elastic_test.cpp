// The elastic methods against the textbook solutions for loads on an
// elastic half-space (Boussinesq 1885; Flamant; Poulos and Davis, Elastic
// Solutions for Soil and Rock Mechanics, 1974, sections 2.1, 2.2, 3.1 and
// 3.2), written out here, and against the point-load solution integrated
// numerically over the loaded area.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "surchtest.h"

namespace {

// ---- textbook solutions (compression positive)

// Point load P at the surface; r the horizontal distance, z the depth.
double PointVertical(double P, double r, double z) {
  const double R = std::sqrt(r * r + z * z);
  return 3 * P * z * z * z / (2 * kPi * std::pow(R, 5));
}
// Radial stress of the point load (Poulos and Davis eq. 2.1b).
double PointRadial(double P, double r, double z, double nu) {
  const double R = std::sqrt(r * r + z * z);
  return P / (2 * kPi) * (3 * r * r * z / std::pow(R, 5) - (1 - 2 * nu) / (R * (R + z)));
}
// Stress in the x direction at (0, 0, z) of a point load at (x, y), for
// nu = 0.5 (the form the rectangle's solution is integrated from).
double PointNormalToWall(double P, double x, double y, double z) {
  const double R = std::sqrt(x * x + y * y + z * z);
  return 3 * P * x * x * z / (2 * kPi * std::pow(R, 5));
}
// Line load Q per metre at distance x (Flamant).
double LineVertical(double Q, double x, double z) {
  const double r2 = x * x + z * z;
  return 2 * Q * z * z * z / (kPi * r2 * r2);
}
double LineHorizontal(double Q, double x, double z) {
  const double r2 = x * x + z * z;
  return 2 * Q * x * x * z / (kPi * r2 * r2);
}
// Corner of a uniformly loaded rectangle L by B (Newmark 1935; Holl 1940:
// the stress along the side L, for nu = 0.5).
double CornerVertical(double q, double L, double B, double z) {
  const double R1 = L * L + z * z, R2 = B * B + z * z, R3 = std::sqrt(L * L + B * B + z * z);
  return q / (2 * kPi) * (std::atan(L * B / (z * R3)) + L * B * z / R3 * (1 / R1 + 1 / R2));
}
double CornerAlongL(double q, double L, double B, double z) {
  const double R1 = L * L + z * z, R3 = std::sqrt(L * L + B * B + z * z);
  return q / (2 * kPi) * (std::atan(L * B / (z * R3)) - L * B * z / (R1 * R3));
}

// Composite five-point Gauss-Legendre quadrature.
double Integrate(const std::function<double(double)> &f, double a, double b, int cells = 200) {
  static const double t[] = {0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
  static const double w[] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                             0.2369268850561891};
  const double h = (b - a) / cells;
  double sum = 0;
  for (int i = 0; i < cells; ++i) {
    const double m = a + (i + 0.5) * h;
    for (int k = 0; k < 5; ++k) sum += w[k] * f(m + t[k] * h / 2) * h / 2;
  }
  return sum;
}
double Integrate2D(const std::function<double(double, double)> &f, double x0, double x1, double y0, double y1) {
  return Integrate([&](double x) { return Integrate([&](double y) { return f(x, y); }, y0, y1, 60); }, x0, x1, 60);
}

void ExpectRelative(double actual, double expected, double tol, const std::string &what) {
  EXPECT_NEAR(actual, expected, tol * std::fabs(expected)) << what;
}

}  // namespace

// The Boussinesq forms at chosen points; each expected value is the
// textbook formula above, to 1e-12 relative.
TEST(BoussinesqTest, ClosedForms) {
  const double R = 2, Q = 10000, q = 10000, P = 100000;
  struct Case {
    std::string what;
    std::function<double()> actual;
    double expected;
  };
  const double rho2 = 1.5 * 1.5 + 2.0 * 2.0;
  Case cases[] = {
      {"parallel strip from the wall, vertical at z = w",
       [] { return Vert(*ParaStrip(10000, 0, 2, new Boussinesq), 2); }, R * q * (0.25 + 1 / (2 * kPi))},
      {"parallel line, vertical", [] { return Vert(*ParaLine(10000, 1.5, new Boussinesq), 2); },
       R * LineVertical(Q, 1.5, 2)},
      {"parallel line, horizontal", [] { return Horz(*ParaLine(10000, 1.5, new Boussinesq), 2); },
       R * 2 * Q * 1.5 * 1.5 * 2 / (kPi * rho2 * rho2)},
      {"perpendicular line, vertical (no reflection)", [] { return Vert(*PerpLine(10000, 1.5, new Boussinesq), 2); },
       LineVertical(Q, 1.5, 2)},
      {"perpendicular line with nu = 0, horizontal",
       [] { return Horz(*PerpLine(10000, 1.5, new Boussinesq), 2, 0.5, 0.0); }, 0.0},
      {"perpendicular line, horizontal nu (sx + sz)",
       [] { return Horz(*PerpLine(10000, 1.5, new Boussinesq), 2, 0.5, 0.3); },
       0.3 * (LineVertical(Q, 1.5, 2) + LineHorizontal(Q, 1.5, 2))},
      {"point with nu = 0.5 and y = 0, horizontal",
       [] { return Horz(*Point(100000, 1.5, 0, new Boussinesq), 2, 0.5, 0.5); },
       R * 3 * P * 1.5 * 1.5 * 2 / (2 * kPi * std::pow(rho2, 2.5))},
      {"point, vertical", [] { return Vert(*Point(100000, 1.5, 1, new Boussinesq), 2); },
       R * PointVertical(P, std::sqrt(1.5 * 1.5 + 1), 2)},
      {"point, radial stress where it is positive",
       [] { return Horz(*Point(100000, 1.5, 1, new Boussinesq), 2, 0.5, 0.3); },
       R * PointRadial(P, std::sqrt(1.5 * 1.5 + 1), 2, 0.3)},
      {"area corner at the origin, vertical", [] { return Vert(*Area(10000, 0, 0, 2, 3, new Boussinesq), 1.5); },
       R * CornerVertical(q, 2, 3, 1.5)},
      {"area corner at the origin, horizontal", [] { return Horz(*Area(10000, 0, 0, 2, 3, new Boussinesq), 1.5); },
       R * CornerAlongL(q, 2, 3, 1.5)},
  };
  for (const Case &c : cases) EXPECT_NEAR(c.actual(), c.expected, 1e-12 * std::fabs(c.expected) + 1e-12) << c.what;
}

// A strip is the line load integrated over its width (Flamant), to 0.01 %.
TEST(BoussinesqTest, StripsAreLinesIntegratedOverTheWidth) {
  const double q = 12000, x = 0.7, w = 2.3;
  for (double z : {0.3, 1.0, 4.0}) {
    const double sz = Integrate([&](double u) { return LineVertical(q, u, z); }, x, x + w);
    const double sx = Integrate([&](double u) { return LineHorizontal(q, u, z); }, x, x + w);
    auto para = ParaStrip(q, x, w, new Boussinesq, 0, 1.5);
    ExpectRelative(Vert(*para, z), 1.5 * sz, 1e-4, "parallel vertical");
    ExpectRelative(Horz(*para, z), 1.5 * sx, 1e-4, "parallel horizontal");
    auto perp = PerpStrip(q, x, w, new Boussinesq);
    ExpectRelative(Vert(*perp, z), sz, 1e-4, "perpendicular vertical");
    ExpectRelative(Horz(*perp, z, 0.5, 0.35), 0.35 * (sz + sx), 1e-4, "perpendicular horizontal");
  }
}

// The rectangle against Boussinesq's point load integrated numerically over
// it (nu = 0.5), at three geometries, within 0.1 %. The first is the case
// where the stress along the wall (175.3 Pa) and the stress normal to it
// (557.1 Pa) differ most plainly.
TEST(BoussinesqTest, AreaIsThePointLoadIntegratedOverTheRectangle) {
  struct Geometry {
    double x, y, w, v, z;
  } geometries[] = {{0.5, 0, 1, 1, 1}, {2, 1, 3, 2, 1.5}, {0, 0.5, 2, 4, 3}};
  const double q = 10000;
  for (const Geometry &g : geometries) {
    auto area = Area(q, g.x, g.y, g.w, g.v, new Boussinesq, 0, 1);
    const double sz = Integrate2D([&](double x, double y) { return PointVertical(q, std::hypot(x, y), g.z); }, g.x,
                                  g.x + g.w, g.y, g.y + g.v);
    const double sx = Integrate2D([&](double x, double y) { return PointNormalToWall(q, x, y, g.z); }, g.x,
                                  g.x + g.w, g.y, g.y + g.v);
    ExpectRelative(Vert(*area, g.z), sz, 1e-3, "vertical");
    ExpectRelative(Horz(*area, g.z), sx, 1e-3, "horizontal");
  }
  auto first = Area(q, 0.5, 0, 1, 1, new Boussinesq, 0, 1);
  EXPECT_NEAR(Horz(*first, 1), 557.1, 0.05);
}

// The point load against the same textbook solution, at three geometries:
// the vertical stress everywhere, the horizontal where the radial direction
// is normal to the wall (y = 0).
TEST(BoussinesqTest, PointAgainstTheTextbookSolution) {
  struct Geometry {
    double x, y, z;
  } geometries[] = {{1, 0, 1}, {2.5, 1.5, 4}, {0.2, 3, 0.5}};
  for (const Geometry &g : geometries) {
    auto p = Point(50000, g.x, g.y, new Boussinesq, 0, 1);
    ExpectRelative(Vert(*p, g.z), PointVertical(50000, std::hypot(g.x, g.y), g.z), 1e-12, "vertical");
  }
  auto p = Point(50000, 1.2, 0, new Boussinesq, 0, 1);
  ExpectRelative(Horz(*p, 1.7, 0.5, 0.5), PointNormalToWall(50000, 1.2, 0, 1.7), 1e-12, "horizontal");
}

// The radial stress of a point load is negative near the surface for nu
// under 0.5 (for nu = 0.3 wherever r exceeds about 8.2 z): tension,
// which the wall does not receive. It is answered as 0; where positive it
// is the textbook value.
TEST(BoussinesqTest, TensionNearTheSurfaceIsAnsweredAsZero) {
  auto p = Point(100000, 3.6, 0, new Boussinesq, 0, 1);
  ASSERT_LT(PointRadial(100000, 3.6, 0.3, 0.3), 0);
  EXPECT_EQ(Horz(*p, 0.3, 0.5, 0.3), 0.0);
  ASSERT_GT(PointRadial(100000, 3.6, 2.0, 0.3), 0);
  ExpectRelative(Horz(*p, 2.0, 0.5, 0.3), PointRadial(100000, 3.6, 2.0, 0.3), 1e-12, "below the tension zone");
  // The hybrid method's horizontal stress is K times a vertical stress and
  // never negative.
  auto h = Point(100000, 3.6, 0, new HybridElastic, 0, 1);
  EXPECT_GT(Horz(*h, 0.3, 0.5, 0.3), 0);
}

// Hybrid elastic: Boussinesq's vertical stress, K times it horizontally,
// for every shape (K = 0.37, arbitrary).
TEST(HybridElasticTest, HorizontalIsKTimesTheVertical) {
  std::unique_ptr<FiniteSurcharge> shapes[] = {ParaLine(8000, 1.2), PerpLine(8000, 1.2), ParaStrip(9000, 0.5, 2),
                                               PerpStrip(9000, 0.5, 2), Point(60000, 1, 0.5),
                                               Area(9000, 1, 0.5, 2, 1.5)};
  for (auto &s : shapes) {
    ASSERT_NE(dynamic_cast<HybridElastic *>(s->Method()), nullptr) << s->Type();
    for (double z : {0.4, 1.5, 6.0}) {
      const double v = Vert(*s, z, 0.37);
      s->Method(new Boussinesq);
      EXPECT_EQ(v, Vert(*s, z, 0.37)) << s->Type();
      s->Method(new HybridElastic);
      EXPECT_NEAR(Horz(*s, z, 0.37), 0.37 * v, 1e-12 * v) << s->Type();
    }
  }
}

// Just below the level of an area, beside it, the vertical stress is a
// difference of four corner values near R q / 4 each: the true stress is
// next to nothing (the point load's bound 3 R q w v z^3 / (2 pi d^5), d the
// distance to the nearest corner, is below 1e-11 Pa for the first cases;
// a hair beyond an edge, the half-plane load's (2 R q / 3 pi)(z / x)^3 is
// below 1e-13 Pa), and what the sum leaves is its rounding, of either
// sign. That is nought, by both methods and both queries; under a corner
// the stress comes to R q / 4 as the point nears the level (within z / w
// of it). A point above the level has none. R = 2, q = 100 kPa, the area
// 0.89 m by 4.71 m.
TEST(BoussinesqTest, AnAreaBesideThePointAddsNoughtJustBelowItsLevel) {
  struct Case {
    const char *what;
    double level, depth, x, y, expected, tolerance;
  } cases[] = {
      {"1.66 m and 2.24 m off, 4.67 um below", 1.99999533, 2, 1.66, 2.24, 0, 0},
      {"1.66 m and 2.24 m off, 1.5 nm below", 0, 1.5e-9, 1.66, 2.24, 0, 0},
      {"1.66 m and 2.24 m off, 14 um below", 0, 1.4e-5, 1.66, 2.24, 0, 0},
      {"1.66 m and 2.24 m off, 1 nm above", 2, 2 - 1e-9, 1.66, 2.24, 0, 0},
      {"off the near edge only, 1 pm below", 0, 1e-12, 1.66, 0, 0, 0},
      {"off the side edge only, 1.5 nm below", 0, 1.5e-9, 0, 2.24, 0, 0},
      {"1 um beyond the corner, 1 pm below", 0, 1e-12, 1e-6, 0, 0, 0},
      {"under the corner, 1 um below", 0, 1e-6, 0, 0, 2 * 100e3 / 4, 2 * 100e3 * 1e-6 / 0.89},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    for (int method : {0, 1}) {
      auto area = Area(100e3, c.x, c.y, 0.89, 4.71, MakeMethod(method).release(), c.level, 2);
      const double v = Vert(*area, c.depth, 0.3);
      EXPECT_NEAR(v, c.expected, c.tolerance) << "method " << method;
      Pressure both(-1), horizontal(-1);
      area->StressesAt(Length(c.depth), Ratio(0.3), Ratio(0.3), Length(0), both, horizontal);
      EXPECT_NEAR(both.Value(), c.expected, c.tolerance) << "method " << method;
      if (method == 1) EXPECT_NEAR(horizontal.Value(), 0.3 * c.expected, 0.3 * c.tolerance);
    }
  }
}
