// The soft-clay movement chart reader: interpolation worked by hand on a
// small chart, the shipped chart against its source table, and damaged,
// short or missing files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bastramodule.h"
#include "cloughchart.h"
#include "exceptions.h"
#include "record_checks.h"

namespace {

using clough::ChartMovement;
using Length = clough::Length;
using Ratio = clough::Ratio;

// Movements in % of depth; columns 10, 100, 1000, rows Fbh 1, 2, 3.
const char kSmallChart[] =
    "test chart\n"
    "3\n"
    "10, 100, 1000\n"
    "1.0, 3.0, 2.0, 1.0\n"
    "2.0, 1.0, 0.5, 0.25\n"
    "3.0, 0.5, 0.25, 0.125\n";

double Percent(const std::string &chart, double K, double F) {
  std::istringstream in(chart);
  // d = 10 m: the movement in metres is the percentage / 10.
  return ChartMovement(in, "small.dat", Length(10.0), Ratio(K), Ratio(F)).Value() * 10.0;
}

TEST(CloughChart, InterpolatesLogLinearlyInStiffnessAndLinearlyInFactor) {
  const double midK = std::sqrt(10.0 * 100.0);  // half-way on the log scale
  const struct {
    double K, F, percent;
    const char *why;
  } cases[] = {
      {100, 2.0, 0.5, "a column and a row after the first: t = 1 on both"},
      {1000, 3.0, 0.125, "the last column and the last row"},
      {10, 1.0, 3.0, "the first column (no log width) and the first row"},
      {midK, 1.5, (2.5 + 0.75) / 2, "mid-points: rows 2.5 and 0.75, then their mean"},
      {midK, 1.0, 2.5, "log mid-point on the first row"},
      {316.227766016838, 2.5, (0.375 + 0.1875) / 2, "mid-points of the second and third rows"},
      {100, 0.95, 2.0 + (0.5 - 2.0) * -0.05, "below the first row: the first two rows, t < 0"},
  };
  for (const auto &c : cases) EXPECT_NEAR(Percent(kSmallChart, c.K, c.F), c.percent, 1e-12) << c.why;
}

TEST(CloughChart, InputsOutsideTheChartAreRefusedWithTheirValues) {
  const std::string low = ThrownMessage<Exception>([] { Percent(kSmallChart, 8, 2.0); });
  EXPECT_EQ(low, "System stiffness (= 8) is outside range of Clough et al.'s chart (= 10 to 3000)");
  const std::string high = ThrownMessage<Exception>([] { Percent(kSmallChart, 100, 3.5); });
  EXPECT_EQ(high, "Factor of safety against basal heave (= 3.5) is outside range of Clough et al.'s chart "
                  "(= 0.9 to 3)");
  for (double bad : {double(NAN), double(INFINITY), 0.0}) EXPECT_THROW(Percent(kSmallChart, bad, 2.0), Exception) << bad;
  EXPECT_THROW(Percent(kSmallChart, 100, NAN), Exception);
}

TEST(CloughChart, DamagedOrShortChartsNameTheFileAndLine) {
  const struct {
    std::string chart;
    double K, F;
    std::string line;
  } cases[] = {
      {"", 100, 2, "line 1"},
      {"title\n", 100, 2, "line 2"},
      {"title\nthree\n10,100\n", 100, 2, "line 2"},
      {"title\n3\n10,100\n1,3,2,1\n", 100, 2, "line 3"},             // fewer columns than declared
      {"title\n3\n10,100,1000\n", 100, 2, "line 4"},                 // no rows
      {"title\n3\n10,100,1000\n1,3,2,1\n", 100, 2, "line 5"},        // no row reaches the factor
      {"title\n3\n10,100,1000\n1,3,2,1\n2,1\n", 100, 2, "line 5"},   // a short row
      {"title\n3\n10,100,1000\n1,3,x,1\n", 100, 2, "line 4"},
      {"title\n3\n10,10,1000\n1,3,2,1\n2,1,1,1\n", 100, 2, "line 3"},  // columns not increasing
      {"title\n3\n10,100,1000\n2,3,2,1\n1,1,1,1\n", 100, 1.5, "line 5"},  // rows not increasing
      {kSmallChart, 2000, 2, "line 3"},                              // the columns stop short of 3000
  };
  for (const auto &c : cases) {
    const std::string text = ThrownMessage<Exception>([&] { Percent(c.chart, c.K, c.F); });
    EXPECT_EQ(text.rfind("Error reading Clough database: small.dat, " + c.line, 0), 0u) << text;
  }
  // Every cut of the chart is refused, never read as a whole chart (a cut
  // inside the last movement would read 0.12 for 0.125).
  const std::string whole = kSmallChart;
  for (std::size_t n = 0; n < whole.size(); ++n)
    EXPECT_THROW(Percent(whole.substr(0, n), 1000, 3.0), Exception) << n;
  // Blank lines between rows and CR LF line ends read as the chart.
  EXPECT_NEAR(Percent("t\r\n3\r\n10,100,1000\r\n1,3,2,1\r\n\r\n2,1,0.5,0.25\r\n", 100, 2.0), 0.5, 1e-12);
}

TEST(CloughChart, AMissingFileIsTheReadErrorNamingIt) {
  const std::string missing = "/nonexistent/clough.dat";
  const std::string text =
      ThrownMessage<Exception>([&] { ChartMovement(missing, Length(10.0), Ratio(100), Ratio(2.0)); });
  EXPECT_NE(text.find("Error reading Clough database"), std::string::npos);
  EXPECT_NE(text.find(missing), std::string::npos);
}

TEST(CloughChart, TheShippedChartGivesItsSourceTableAtTheNodes) {
  // Readings of Clough, Smith & Sweeney (1989), Fig. as reproduced in
  // Clough & O'Rourke (1990): data/bastra32's source table.
  const std::string path = BastraModule::Instance()->GetModulePath() + clough::ChartFileName();
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  const struct {
    double K, F, percent;
  } nodes[] = {{10, 0.9, 2.9}, {3000, 0.9, 0.78}, {100, 1.0, 1.4}, {300, 1.4, 0.52},
               {1000, 2.0, 0.28}, {3000, 3.0, 0.2}, {10, 3.0, 0.5}};
  for (const auto &n : nodes)
    EXPECT_NEAR(ChartMovement(path, Length(10.0), Ratio(n.K), Ratio(n.F)).Value() * 10.0, n.percent, 1e-12)
        << n.K << ", " << n.F;
  // The movement falls as the wall stiffens and as the factor rises.
  for (double F : {0.9, 1.05, 1.3, 2.5, 3.0}) {
    double last = HUGE_VAL;
    for (double K : {10.0, 15.0, 40.0, 100.0, 700.0, 3000.0}) {
      const double m = ChartMovement(path, Length(10.0), Ratio(K), Ratio(F)).Value();
      EXPECT_LT(m, last) << K << ", " << F;
      last = m;
    }
  }
}

}  // namespace
