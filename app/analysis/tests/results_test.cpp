// What a horizon reports of its points: the largest design values, the
// undrained thickness, thickness-weighted averages, and its diagrams.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "analysistest.h"
#include "dc.h"
#include "horizon.h"
#include "subhorizonops.h"

namespace {

// A horizon with one point at each depth given.
Horizon PointsAt(double top, double bottom, double interval) { return Horizon(m(top), m(bottom), m(interval)); }

// The pointers lead to the horizon's own points, so what a test sets through them is what the
// horizon's result methods then read. The copy allows access by index, top first.
std::vector<SubHorizon *> Points(Horizon &h) { return {h.SubHorizons().begin(), h.SubHorizons().end()}; }

}  // namespace

TEST(HorizonResults, LargestDesignValuesKeepTheUpperOfEqualSizes) {
  struct Case {
    std::vector<double> values;  // kN m/m or kN/m, top first
    int expected;                // index of the point found
  } const cases[] = {{{50, -50}, 0}, {{-120, 80, 120}, 0}, {{10, -30, 20}, 1}, {{0, 0, 0}, 0}};
  for (const Case &c : cases) {
    // With a spacing of 1 m, n values need a depth of n - 1 metres: three values give points at 0,
    // 1 and 2 m.
    Horizon h = PointsAt(0, double(c.values.size() - 1), 1);
    std::vector<SubHorizon *> p = Points(h);
    ASSERT_EQ(p.size(), c.values.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
      p[i]->SetBendingMoment(kNmm(c.values[i]), nullptr);
      // Shear takes the opposite sign, so each case also runs mirrored: 10, -30, 20 becomes -10,
      // 30, -20, and index 1 must win both times.
      p[i]->SetShearForce(kNm(-c.values[i]), nullptr);
    }
    EXPECT_EQ(h.MaxMomentSubHorizon(), p[c.expected]);
    EXPECT_EQ(h.MaxShearSubHorizon(), p[c.expected]);
    // Size picks the point, but the result keeps its sign: -120 ahead of an equal 120 gives
    // -120e3.
    EXPECT_EQ(h.MaxDesignBendingMoment().Value(), c.values[c.expected] * 1e3);
    EXPECT_EQ(h.MaxDesignShearForce().Value(), -c.values[c.expected] * 1e3);
  }
  // The design values decide, not the unfactored ones.
  StandInStandard standard;
  standard.bending = 2;
  Horizon h = PointsAt(0, 1, 1);
  std::vector<SubHorizon *> p = Points(h);
  p[0]->SetBendingMoment(kNmm(60), nullptr);
  // Only this point gets the standard, so its design moment is 2 x 40 = 80 kN m/m and beats the
  // unfactored 60 above it.
  p[1]->SetBendingMoment(kNmm(40), &standard);
  EXPECT_EQ(h.MaxMomentSubHorizon(), p[1]);
  EXPECT_EQ(h.MaxDesignBendingMoment().Value(), 80e3);
}

TEST(HorizonResults, ThicknessWeightedAverages) {
  auto clay = MakeClay(40);
  auto sand = MakeSand();
  UndrainedLayer undrained("u", m(10), Angle(0), Ratio(1), clay.get());
  DrainedLayer drained("d", m(10), Angle(0), Ratio(1), sand.get());

  // K 0.3, 0.3, 0.5 at 2, 2.5, 3 m: (0.15 + 0.2) / 1 = 0.35.
  Horizon k = PointsAt(2, 3, 0.5);
  // Each interval counts with the mean of its two ends: 0.5 x 0.3 = 0.15, then 0.5 x 0.4 = 0.2. A
  // plain mean of the three points would give 0.367 instead.
  const double Ks[] = {0.3, 0.3, 0.5};
  int i = 0;
  for (SubHorizon *s : Points(k)) s->SetEarthPrCoeffs(1, Ratio(Ks[i++]), Ratio(0), Pressure(0));
  EXPECT_DOUBLE_EQ(k.AverageK(1).Value(), 0.35);
  // Side 0 was given no coefficients, and those of side 1 must not leak into it.
  EXPECT_EQ(k.AverageK(0).Value(), 0);

  // K from 0.3 to 0.5 linearly: 0.4.
  Horizon linear(m(2), m(3), Length(HUGE_VAL));
  // An infinite spacing leaves just the top and bottom points, so the average rests on a single
  // interval.
  linear.TopSubHorizon()->SetEarthPrCoeffs(0, Ratio(0.3), Ratio(0), Pressure(0));
  linear.BottomSubHorizon()->SetEarthPrCoeffs(0, Ratio(0.5), Ratio(0), Pressure(0));
  EXPECT_DOUBLE_EQ(linear.AverageK(0).Value(), 0.4);

  // Strengths 40, 50, 60 kPa at 2, 3, 4 m: (45 + 55) kN/m over 2 m.
  Horizon cu = PointsAt(2, 4, 1);
  const double cus[] = {40, 50, 60};
  i = 0;
  for (SubHorizon *s : Points(cu)) s->SetEarthPrCoeffs(0, Ratio(1), Ratio(2), kPa(cus[i++]));
  EXPECT_EQ(cu.AverageUndrainedStrength(0).Value(), 0);  // no undrained layer
  // Attaching a layer leaves the stored strengths alone; it only decides whether they count as
  // undrained.
  cu.Attach(0, &undrained, m(0));
  EXPECT_DOUBLE_EQ(cu.AverageUndrainedStrength(0).Value(), 50e3);
  EXPECT_DOUBLE_EQ(cu.UndrainedThickness(0).Value(), 2);
  // The drained layer takes the place of the undrained one on this side, so thickness and average
  // both drop to 0 although the strengths are still stored.
  cu.Attach(0, &drained, m(0));
  EXPECT_EQ(cu.AverageUndrainedStrength(0).Value(), 0);
  EXPECT_EQ(cu.UndrainedThickness(0).Value(), 0);
  EXPECT_EQ(cu.UndrainedThickness(1).Value(), 0);

  // No thickness, nothing to divide by.
  Horizon flat(m(3), m(3), Length(HUGE_VAL));
  // Layer and coefficients are all set here, so the zeros below come from the missing thickness
  // alone; a plain division would be 0 / 0.
  flat.Attach(0, &undrained, m(0));
  for (SubHorizon *s : Points(flat)) s->SetEarthPrCoeffs(0, Ratio(0.5), Ratio(2), kPa(40));
  EXPECT_EQ(flat.AverageK(0).Value(), 0);
  EXPECT_EQ(flat.AverageUndrainedStrength(0).Value(), 0);
  EXPECT_EQ(flat.UndrainedThickness(0).Value(), 0);
}

TEST(HorizonDiagrams, FilledPressureIsOnePolygonBesideTheWallLine) {
  Horizon h(m(2), m(3), Length(HUGE_VAL));
  for (SubHorizon *s : Points(h)) {
    // Earth and water add up to 20 kPa, the same as the earth pressure on side 1, so the two
    // polygons must mirror each other.
    s->SetEarthPressure(0, kPa(12));
    s->SetWaterPressure(0, kPa(8));
    s->SetEarthPressure(1, kPa(20));
  }
  const Ratio scale(0.01 / 1000.0);  // 0.01 m of drawing per kPa
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  Horizon::StressDrawOp retained(&SubHorizon::TotalPressure, 0, dc, &scale, true);
  retained(&h);
  Horizon::StressDrawOp excavated(&SubHorizon::EarthPressure, 1, dc, &scale, true);
  excavated(&h);
  auto polygons = dc.Recording()->OfKind(TRecordingSurface::Polygon_);
  ASSERT_EQ(polygons.size(), 2u);
  // One drawing unit is 0.01 m and y runs negative downwards: 20 kPa x 0.01 = 0.2 m or 20 units,
  // and 2 m of depth is -200. Side 0 goes to the left of the wall line, side 1 to the right.
  const std::vector<TPoint> left{TPoint(0, -200), TPoint(-20, -200), TPoint(-20, -300), TPoint(0, -300)};
  const std::vector<TPoint> right{TPoint(0, -200), TPoint(20, -200), TPoint(20, -300), TPoint(0, -300)};
  EXPECT_EQ(polygons[0].points, left);
  EXPECT_EQ(polygons[1].points, right);
}

TEST(HorizonDiagrams, ForcesAreLinesThroughThePoints) {
  Horizon h = PointsAt(0, 1, 0.5);
  const double M[] = {0, -10, -40};  // kN m/m
  int i = 0;
  for (SubHorizon *s : Points(h)) {
    s->SetBendingMoment(kNmm(M[i]), nullptr);
    // The index moves on only here, so moment and shear of a point come from the same entry.
    s->SetShearForce(kNm(M[i++] / 2), nullptr);
  }
  const Ratio scale(0.01 / 1000.0);  // 0.01 m per kN m/m
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  Horizon::BendingMomentDrawOp moment(dc, &scale, false);
  moment(&h);
  auto lines = dc.Recording()->OfKind(TRecordingSurface::Line_);
  // Unfilled, the diagram is one line per pair of neighbouring points, so three points give two.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points, (std::vector<TPoint>{TPoint(0, 0), TPoint(-10, -50)}));
  EXPECT_EQ(lines[1].points, (std::vector<TPoint>{TPoint(-10, -50), TPoint(-40, -100)}));
  dc.Recording()->Clear();
  Horizon::ShearForceDrawOp shear(dc, &scale, true);
  shear(&h);
  auto polygons = dc.Recording()->OfKind(TRecordingSurface::Polygon_);
  ASSERT_EQ(polygons.size(), 1u);
  // The filled outline adds a point on the wall line at both ends. The first two coincide because
  // the shear at the top is 0.
  EXPECT_EQ(polygons[0].points, (std::vector<TPoint>{TPoint(0, 0), TPoint(0, 0), TPoint(-5, -50), TPoint(-20, -100),
                                                     TPoint(0, -100)}));
}

TEST(HorizonSearch, FirstPointStrictlyBelowADepth) {
  Horizon h = PointsAt(2, 4, 1);
  const auto &points = h.SubHorizons();
  struct Case {
    double depth;
    double found;  // -1: none
  } const cases[] = {{3, 4}, {2.5, 3}, {1, 2}, {4, -1}};
  for (const Case &c : cases) {
    // The search stops at the first match, so it finds the nearest point below only because the
    // points run downwards. A point at the depth itself does not count: 3 m finds 4 m.
    auto it = std::find_if(points.begin(), points.end(), SubHorizonIsBelow(m(c.depth)));
    if (c.found < 0) {
      EXPECT_EQ(it, points.end()) << c.depth;
    } else {
      // Must stop the test here, as the end iterator cannot be dereferenced below.
      ASSERT_NE(it, points.end()) << c.depth;
      EXPECT_EQ((*it)->Depth().Value(), c.found) << c.depth;
    }
  }
}
