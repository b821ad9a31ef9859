/*
 * Converts between calendar dates and Julian day numbers, switching from the Julian to the
 * Gregorian calendar at 15 October 1582; 1 January 1980 is day 2444240.
 */
#include "julian.h"

#include <cmath>

long JulianDay(int day, int month, int year) {
  // Day 15 October 1582 as d + 31 (m + 12 y): the Gregorian switch.
  constexpr long kGregorian = 15 + 31 * (10 + 12 * 1582L);
  long y = year;
  if (y == 0) y = 1989;
  // The calendar has no year 0, so 1 BC, given as -1, becomes 0 for the arithmetic; CalendarDate
  // undoes this at its end.
  if (y < 0) ++y;
  long jy, jm;
  if (month > 2) {
    jy = y;
    jm = month + 1;
  } else {
    // January and February count as the last months of the year before, which puts the leap day at
    // the year's end.
    jy = y - 1;
    jm = month + 13;
  }
  long jd = static_cast<long>(std::floor(365.25 * jy) + std::floor(30.6001 * jm) + day + 1720995);
  if (day + 31 * (month + 12 * y) >= kGregorian) {
    long a = static_cast<long>(0.01 * jy);
    jd += 2 - a + static_cast<long>(0.25 * a);
  }
  return jd;
}

void CalendarDate(long julianDay, int &day, int &month, int &year) {
  constexpr long kGregorian = 2299161;
  long a = julianDay;
  if (julianDay >= kGregorian) {
    long alpha = static_cast<long>((julianDay - 1867216 - 0.25) / 36524.25);
    a = julianDay + 1 + alpha - static_cast<long>(0.25 * alpha);
  }
  long b = a + 1524;
  long c = static_cast<long>((b - 2439870 - 122.1) / 365.25 + 6680.0);
  long e1 = static_cast<long>(365 * c + 0.25 * c);
  long e = static_cast<long>((b - e1) / 30.6001);
  day = static_cast<int>(b - e1 - static_cast<long>(30.6001 * e));
  month = static_cast<int>(e - 1);
  if (month > 12) month -= 12;
  year = static_cast<int>(c - 4715);
  if (month > 2) --year;
  if (year <= 0) --year;
}
