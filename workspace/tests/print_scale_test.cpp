// The arithmetic of printed pictures, worked by hand: the picture a mask
// names, the printed rulers' labels, the scale bar at the usual scales and
// the window of a range that fits the space on the paper (A4 at 600 dpi:
// 3143 pixels across are 13.30 m at 1:100).
#include <gtest/gtest.h>

#include "printscale.h"
#include "record_checks.h"
#include "workspace_test.h"

namespace {

TEST(PrintScale, IndexFromSelectionIsTheHighestSetBit) {
  const std::pair<std::uint32_t, int> cases[] = {{1, 0}, {4, 2}, {6, 2}, {0x21, 5}, {0x80000000u, 31}, {0xFFFFFFFFu, 31}};
  for (auto [mask, index] : cases) EXPECT_EQ(IndexFromSelection(mask), index) << mask;
  EXPECT_EQ(ThrownMessage<TXOwl>([] { IndexFromSelection(0); }), "Internal error: cannot find DrawingPrintout Index");
}

TEST(PrintScale, ScaleBarsReadTheirMetresWithDecimals) {
  struct Case {
    int scale;
    int length, step;
    std::vector<std::string> labels;  // 0 to 5 steps, then the end
  };
  const Case cases[] = {
      {100, 1000, 100, {"0", "1", "2", "3", "4", "5", "10"}},
      {50, 100, 10, {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "1"}},
      {250, 1000, 100, {"0", "1", "2", "3", "4", "5", "10"}},
      {1000, 1000, 100, {"0", "1", "2", "3", "4", "5", "10"}},
      {2500, 2500, 250, {"0", "2.5", "5", "7.5", "10", "12.5", "25"}},
      {5000, 5000, 500, {"0", "5", "10", "15", "20", "25", "50"}},
      {25, 50, 5, {"0", "0.05", "0.1", "0.15", "0.2", "0.25", "0.5"}},
      {10, 10, 1, {"0", "0.01", "0.02", "0.03", "0.04", "0.05", "0.1"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.scale);
    const PrintedScaleBar bar = MakePrintedScaleBar(c.scale);
    EXPECT_EQ(bar.length, c.length);
    EXPECT_EQ(bar.step, c.step);
    std::vector<std::string> labels;
    std::vector<bool> longs;
    for (const auto &t : bar.ticks) {
      labels.push_back(t.label);
      longs.push_back(t.isLong);
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(longs, (std::vector<bool>{true, false, false, false, false, true, true}));
    EXPECT_EQ(bar.ticks.back().offset, c.length);
    EXPECT_EQ(bar.caption, "Scale 1:" + std::to_string(c.scale));
  }
}

TEST(PrintScale, RulerLabelsCarryTheDecimalsOfTheMajorStep) {
  auto labels = [](int from, int to, int scale) {
    std::vector<std::string> out;
    for (const PrintedTick &t : PrintedRulerTicks(from, to, scale))
      if (t.level == 2) out.push_back(t.label);
    return out;
  };
  // 1:25: ticks every 5 cm, 25 cm and 50 cm; 2 m of wall.
  EXPECT_EQ(labels(0, 200, 25), (std::vector<std::string>{"0", "0.5", "1", "1.5", "2"}));
  // 1:100: every 20 cm, 1 m and 2 m; from 5 m below the datum to 1 m above.
  EXPECT_EQ(labels(-500, 100, 100), (std::vector<std::string>{"4", "2", "0"}));
  const auto ticks = PrintedRulerTicks(-500, 100, 100);
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.front().at, -520) << "one minor step before the stretch";
  EXPECT_EQ(ticks.back().at, 100);
  int medium = 0;
  for (const auto &t : ticks) medium += t.level == 1;
  EXPECT_EQ(medium, 4) << "-5, -3, -1 and 1 m";
  EXPECT_TRUE(PrintedRulerTicks(0, 100, 0).empty()) << "no scale, no ticks";
  EXPECT_EQ(PrintedRulerSpacings(1).minor, 1) << "never a step of 0";
}

TEST(PrintScale, BestFitPlacesTheWallAndTheDatumThenStaysInTheRange) {
  const int space = 1330;  // 13.30 m at 1:100
  struct Case {
    int from, to;
    FitWindow across, upDown;
  };
  const Case cases[] = {
      {-5000, 5000, {-665, 665}, {-886, 444}},
      {-200, 5000, {-200, 1130}, {-200, 1130}},
      {-5000, 300, {-1030, 300}, {-1030, 300}},
      {2000, 12000, {2000, 3330}, {2000, 3330}},
      {-12000, -2000, {-3330, -2000}, {-3330, -2000}},
      {-400, 600, {-400, 600}, {-400, 600}},  // narrower than the space: whole
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    const FitWindow a = BestFitAcross(c.from, c.to, space);
    EXPECT_EQ(a.from, c.across.from);
    EXPECT_EQ(a.to, c.across.to);
    const FitWindow u = BestFitUpDown(c.from, c.to, space);
    EXPECT_EQ(u.from, c.upDown.from);
    EXPECT_EQ(u.to, c.upDown.to);
  }
}

}  // namespace
