// The rulers' graduation and the clipboard copy's scale bar, against
// spacings and bars worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawunits.h"
#include "rulerticks.h"
#include "scalebar.h"

namespace {

std::vector<int> TicksOf(const RulerGraduation &g, RulerTick::Kind kind) {
  std::vector<int> at;
  for (const RulerTick &t : g.ticks)
    if (t.kind == kind) at.push_back(t.at);
  std::sort(at.begin(), at.end());
  return at;
}

// The mean distance between neighbours of a list, when every distance is
// within a unit of it (truncation to whole centimetres); else 0.
int Spacing(const std::vector<int> &at) {
  if (at.size() < 2) return 0;
  const double mean = double(at.back() - at.front()) / double(at.size() - 1);
  for (std::size_t i = 1; i < at.size(); ++i)
    if (std::abs(at[i] - at[i - 1] - mean) > 1.0) return 0;
  return int(mean);
}

std::vector<std::string> LabelsWithin(const RulerGraduation &g, int from, int to) {
  std::vector<std::string> out;
  for (const RulerLabel &l : g.labels)
    if (l.at >= from && l.at <= to) out.push_back(l.text);
  return out;
}

}  // namespace

TEST(RulerGraduation, WorkedSpacingsAndLabels) {
  // Spacings in centimetres of world length; minor ticks fall between the
  // medium ones, so their list has gaps where a medium tick stands.
  struct Case {
    int scale;
    bool si;
    int from, to;  // the inner stretch, logical units
    int medium, major;
    int minorStep;
    std::vector<std::string> labels;  // of the major ticks within the stretch
  };
  const Case cases[] = {
      {100, true, -300, 500, 200, 200, 20, {"-2", "0", "2", "4"}},
      {250, true, -100, 1000, 500, 500, 50, {"0", "5", "10"}},
      {25, true, -10, 100, 50, 50, 5, {"0.0", "0.5", "1.0"}},
      {10, true, 10, 45, 20, 20, 2, {"0.2", "0.4"}},
      // 1 ft = 30.48 cm, truncated: minor ticks 30 or 31 cm apart.
      {100, false, -100, 700, 304, 304, 0, {"0", "10", "20"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.scale);
    const RulerGraduation g = GraduateRuler(c.from, c.to, c.scale, c.si);
    const std::vector<int> major = TicksOf(g, RulerTick::Major), medium = TicksOf(g, RulerTick::Medium);
    EXPECT_NEAR(Spacing(major), c.major, 1);
    // Medium ticks sit half-way between majors (one per major step).
    EXPECT_NEAR(Spacing(medium), c.medium, 1);
    ASSERT_FALSE(major.empty());
    ASSERT_FALSE(medium.empty());
    EXPECT_NEAR(medium[0] - major[0], c.major / 2, 1);
    if (c.minorStep) {
      const std::vector<int> minor = TicksOf(g, RulerTick::Minor);
      ASSERT_GE(minor.size(), 2u);
      EXPECT_EQ(minor[1] - minor[0], c.minorStep);
      EXPECT_EQ(minor[0] - major[0], c.minorStep);
    }
    // The first major tick lies half a step to one and a half before the
    // stretch, and the last beyond it.
    EXPECT_LE(major.front(), c.from - c.major / 2);
    EXPECT_GE(major.front(), c.from - c.major * 3 / 2 - 1);
    EXPECT_GE(major.back(), c.to);
    EXPECT_EQ(LabelsWithin(g, c.from, c.to), c.labels);
  }
  // Imperial minor ticks: 1, 2, 3, 4 ft after 0 = 30, 60, 91, 121 cm.
  const std::vector<int> minor = TicksOf(GraduateRuler(0, 200, 100, false), RulerTick::Minor);
  for (int cm : {30, 60, 91, 121}) EXPECT_NE(std::find(minor.begin(), minor.end(), cm), minor.end()) << cm;
}

TEST(RulerGraduation, WholeLabelsThroughRoundingNoiseAndNoStallingLoops) {
  // At 1:250 in feet the major step is 25 ft = 7.62 m; the tick at about
  // -25 ft is labelled -25 whatever the rounding of the sums.
  const RulerGraduation feet = GraduateRuler(-800, 0, 250, false);
  EXPECT_NE(std::find_if(feet.labels.begin(), feet.labels.end(), [](const RulerLabel &l) { return l.text == "-25"; }),
            feet.labels.end());
  for (const RulerLabel &l : feet.labels) EXPECT_EQ(l.text.find('.'), std::string::npos) << l.text;

  // No scale below 1 graduates anything; at 1:1 the 2 mm minor steps are
  // under a centimetre and left out, the rest drawn.
  for (int bad : {0, -100}) EXPECT_TRUE(GraduateRuler(-500, 500, bad, true).ticks.empty()) << bad;
  const RulerGraduation fine = GraduateRuler(-10, 10, 1, true);
  EXPECT_TRUE(TicksOf(fine, RulerTick::Minor).empty());
  EXPECT_EQ(Spacing(TicksOf(fine, RulerTick::Major)), 2);
  EXPECT_EQ(TicksOf(fine, RulerTick::Medium).size(), TicksOf(fine, RulerTick::Major).size());
}

namespace {
DrawingDimensions Range(double xFrom, double xTo, double yFrom = -10, double yTo = 5) {
  DrawingDimensions d;
  d.SetRange(DrawingDimensions::Length(xFrom), DrawingDimensions::Length(xTo), DrawingDimensions::Length(yFrom),
             DrawingDimensions::Length(yTo));
  return d;
}

std::vector<std::string> Labels(const ScaleBar &b) {
  std::vector<std::string> out;
  for (const ScaleBarTick &t : b.ticks) out.push_back(t.label);
  return out;
}
}  // namespace

TEST(ClipboardScaleBar, LengthStepsAndLabelsFollowTheWidth) {
  struct Case {
    double from, to;
    int barCm, stepCm, x0;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {-20, 20, 1000, 100, -2000, {"0", "1", "2", "3", "4", "5", "10"}},
      {-50, 50, 5000, 500, -5000, {"0", "5", "10", "15", "20", "25", "50"}},
      {0, 10, 1000, 100, 0, {"0", "1", "2", "3", "4", "5", "10"}},
      // Under 10 m the steps are a tenth of a metre and say so.
      {0, 8, 100, 10, 0, {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "1.0"}},
      // Rounded towards zero to a whole step.
      {-13.5, 20, 1000, 100, -1300, {"0", "1", "2", "3", "4", "5", "10"}},
      {0, 2500, 100000, 10000, 0, {"0", "100", "200", "300", "400", "500", "1000"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.to - c.from);
    const ScaleBar b = MakeScaleBar(Range(c.from, c.to));
    EXPECT_EQ(b.barLength, c.barCm);
    EXPECT_EQ(b.step, c.stepCm);
    EXPECT_EQ(b.x0, c.x0);
    EXPECT_EQ(b.x1, c.x0 + c.barCm);
    EXPECT_EQ(Labels(b), c.labels);
    ASSERT_EQ(b.ticks.size(), 7u);
    for (std::size_t i = 0; i < b.ticks.size(); ++i)
      EXPECT_EQ(b.ticks[i].isLong, i == 0 || i == 5 || i == 6) << i;
  }
  // The band under a lower edge at -10 m of a picture 44 m wide is a
  // tenth of that, 4.4 m: -999 to -560 cm. The base line runs through its
  // middle, the ticks rise towards the drawing, the labels are 88 cm high.
  const ScaleBar b = MakeScaleBar(Range(-20, 20));
  EXPECT_EQ(ScaleBandHeight(Range(-20, 20)), 440);
  EXPECT_EQ(b.y, -779);
  EXPECT_EQ(b.longTop, -669);
  EXPECT_EQ(b.shortTop, -724);
  EXPECT_EQ(b.textHeight, 88);
  // A narrow picture keeps a band of 2 m.
  EXPECT_EQ(ScaleBandHeight(Range(0, 8)), 200);
}

// The range's sheet takes any finite numbers: a lower edge far out puts
// the bar's band at the drawing units' limit (above it, the band shrinks
// to the limit), laid out as ever and without overflow.
TEST(ClipboardScaleBar, ARangeFarOutPutsTheBandAtTheLimit) {
  const int L = DrawingUnits::Limit;
  const struct {
    double from, to;
    int y, longTop, shortTop;
  } cases[] = {
      // Foot L + 1, upper edge L.
      {1e300, 2e300, L, L, L},
      // Foot -L + 1, upper edge -L + 440, as for the range at -10 m above.
      {-2e300, -1e300, -L + 221, -L + 331, -L + 276},
      {-1e300, 1e300, -L + 221, -L + 331, -L + 276},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.from);
    const ScaleBar b = MakeScaleBar(Range(-20, 20, c.from, c.to));
    EXPECT_EQ(b.y, c.y);
    EXPECT_EQ(b.longTop, c.longTop);
    EXPECT_EQ(b.shortTop, c.shortTop);
    EXPECT_EQ(b.textHeight, 88);
  }
  EXPECT_EQ(ClipboardPictureExtent(Range(-1e300, 1e300, -1e300, 1e300)), TSize(L, L));
}

TEST(ClipboardScaleBar, PictureTakesBothColumnsAndTheBarsBand) {
  // 40 m by 15 m: 4 m wider for the soil columns, a tenth of the 44 m
  // taller for the bar.
  EXPECT_EQ(ClipboardPictureExtent(Range(-20, 20, -10, 5)), TSize(4400, 1940));
  EXPECT_EQ(ClipboardPictureExtent(Range(-0.5, 0.5, 0, 0.25)), TSize(500, 225));
}
