// Julian day numbers against the standard library's civil calendar, and,
// before the Gregorian switch, against the Julian-calendar count.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "julian.h"

namespace {
using namespace std::chrono;

// The Julian-calendar day number of a date (Meeus, Astronomical
// Algorithms, ch. 7, with B = 0): an independent formula for the years
// before the switch.
long JulianCalendarDay(int d, int m, int y) {
  if (m <= 2) --y, m += 12;
  auto floorDiv = [](double x) { return static_cast<long>(std::floor(x)); };
  return floorDiv(365.25 * (y + 4716)) + floorDiv(30.6001 * (m + 1)) + d - 1524;
}

TEST(JulianDay, EveryGregorianDayMatchesTheCivilCalendarBothWays) {
  const long unixEpoch = 2440588;  // 1 January 1970
  for (sys_days day = sys_days(year{1582} / October / 15); day <= sys_days(year{2099} / December / 31);
       day += days{1}) {
    const year_month_day ymd(day);
    const int d = static_cast<int>(unsigned(ymd.day())), m = static_cast<int>(unsigned(ymd.month())),
              y = static_cast<int>(ymd.year());
    const long expected = day.time_since_epoch().count() + unixEpoch;
    ASSERT_EQ(JulianDay(d, m, y), expected) << y << "-" << m << "-" << d;
    int cd = 0, cm = 0, cy = 0;
    CalendarDate(expected, cd, cm, cy);
    ASSERT_EQ(cd, d);
    ASSERT_EQ(cm, m);
    ASSERT_EQ(cy, y);
  }
}

TEST(JulianDay, BeforeTheSwitchTheJulianCalendarCounts) {
  struct Case {
    int d, m, y;
    long jd;
  } cases[] = {{29, 2, 1500, 2268992}, {4, 10, 1582, 2299160}, {1, 1, 1000, 0}, {1, 3, 4, 0}, {31, 12, 1581, 0}};
  for (const Case &c : cases) {
    const long expected = c.jd ? c.jd : JulianCalendarDay(c.d, c.m, c.y);
    EXPECT_EQ(JulianCalendarDay(c.d, c.m, c.y), expected);
    EXPECT_EQ(JulianDay(c.d, c.m, c.y), expected) << c.y;
    int d = 0, m = 0, y = 0;
    CalendarDate(expected, d, m, y);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(y, c.y);
  }
  // The day after 4 October 1582 is 15 October 1582.
  EXPECT_EQ(JulianDay(15, 10, 1582), 2299161);
}

TEST(JulianDay, YearZeroIsTakenAs1989AndBCYearsSkipZero) {
  EXPECT_EQ(JulianDay(1, 1, 0), 2447528);
  EXPECT_EQ(JulianDay(1, 1, 0), JulianDay(1, 1, 1989));
  // 31 December 1 BC is the day before 1 January 1 AD.
  EXPECT_EQ(JulianDay(31, 12, -1) + 1, JulianDay(1, 1, 1));
  int d = 0, m = 0, y = 0;
  CalendarDate(JulianDay(31, 12, -1), d, m, y);
  EXPECT_EQ(y, -1);
  CalendarDate(0, d, m, y);  // noon, 1 January 4713 BC
  EXPECT_EQ(d, 1);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(y, -4713);
}
}  // namespace
