// The general form of a number written without a stream: the same text as
// the C library's "%g" (the conversion a standard stream makes in the
// classic locale), rounding included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "quantity.h"

namespace {

std::string Printf(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string Written(double v) {
  std::string text = "at ";
  AppendGeneral(text, v);
  return text.substr(3);
}

TEST(GeneralNumberTest, WritesWhatPrintfWritesAtTheEdgesOfTheFixedForm) {
  const struct {
    double v;
    const char *text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {15.0, "15"},
      {8.5, "8.5"},
      {-2.25, "-2.25"},
      {9.629271234, "9.62927"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.333333"},
      // Ties of the seventh digit, exact in binary: to the even digit.
      {100000.5, "100000"},
      {100001.5, "100002"},
      {0.0001220703125, "0.00012207"},  // 2^-13
      // Rounding up to the next power of ten moves the exponent.
      {0.9999996, "1"},
      {9.999995, "10"},  // the double lies just above the tie
      {9.999994, "9.99999"},
      {99999.96, "100000"},
      {999999.4, "999999"},
      {999999.5, "1e+06"},
      // The ends of the fixed form.
      {1e-4, "0.0001"},
      {9.99999e-5, "9.99999e-05"},
      {123456.0, "123456"},
      {1234567.0, "1.23457e+06"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Written(c.v), Printf(c.v)) << c.text;
    EXPECT_EQ(Printf(c.v), c.text) << "the table itself";
  }
}

TEST(GeneralNumberTest, WritesWhatPrintfWritesForManyNumbers) {
  std::mt19937_64 random(20261220);
  std::uniform_real_distribution<double> exponent(-6.0, 7.0);
  int differ = 0;
  for (int i = 0; i < 200000 && differ < 10; ++i) {
    double v = std::pow(10.0, exponent(random));
    if (i % 3 == 0) v = std::round(v * 1000.0) / 1000.0;  // depths of a few decimals
    if (i % 2) v = -v;
    const std::string expected = Printf(v);
    if (Written(v) != expected) {
      ++differ;
      ADD_FAILURE() << std::hexfloat << v << ": " << Written(v) << " for " << expected;
    }
  }
}

}  // namespace
