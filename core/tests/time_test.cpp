/*
 * Checks QVNDate and QVNTime for calendar arithmetic, names, printing, parsing, object-stream
 * records and time zones. Expected day numbers mostly come from std::chrono through Jdn, so the
 * date code is compared with an independent calendar. Print settings and the TZ variable belong to
 * the whole process. Tests that change them therefore hold a PrintGuard or ZoneGuard, whose
 * destructor puts the former state back even when an assertion leaves the test early.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <string>

#include "objstrm.h"
#include "qvntime.h"

namespace {

using namespace std::chrono;

// The Julian day number of 1 January 1970.
constexpr long kJdnEpoch = 2440588;

// Counts days from 1 January 1970 with sys_days and shifts them to Julian day numbers: Jdn(1970,
// 1, 1) is 0 + 2440588. It does not check the date, so callers must pass one that exists.
std::uint32_t Jdn(int y, unsigned m, unsigned d) {
  return static_cast<std::uint32_t>(sys_days(year_month_day(year(y), month(m), day(d))).time_since_epoch().count() +
                                    kJdnEpoch);
}

// Runs a test body in a given time zone and restores the zone after it.
class ZoneGuard {
 public:
  // Copies the old value into a string before calling setenv, because the pointer from getenv may
  // no longer hold it afterwards. tzset makes the C library take up the new zone.
  explicit ZoneGuard(const char *zone) {
    if (const char *old = std::getenv("TZ")) {
      had_ = true;
      old_ = old;
    }
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneGuard() {
    // A TZ that was unset has to be unset again. Setting it to an empty text is a different state
    // and would not bring back the system's own zone.
    if (had_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

// Restores the class-wide print settings.
struct PrintGuard {
  // The initialisers do two jobs: they switch to the long form with the date printed, and they
  // keep the previous settings that the setters return for the destructor.
  QVNDate::HowToPrint option = QVNDate::SetPrintOption(QVNDate::LongForm);
  int flag = QVNTime::PrintDate(1);
  ~PrintGuard() {
    QVNDate::SetPrintOption(option);
    QVNTime::PrintDate(flag);
  }
};

}  // namespace

// Every day from the first year that is not read as a short year to the
// last year std::chrono knows: day number, parts and weekday.
TEST(TimeDate, DayNumbersMatchTheCivilCalendarForEveryDay) {
  const sys_days first = sys_days(year(1000) / January / 1);
  const sys_days last = sys_days(year(32767) / December / 31);
  // Counts failures instead of asserting per day, since the loop covers more than eleven million
  // days. One expectation at the end reports the total and the first bad date.
  long mismatches = 0;
  std::string firstBad;
  for (sys_days d = first; d <= last; d += days(1)) {
    year_month_day ymd(d);
    const unsigned y = static_cast<unsigned>(static_cast<int>(ymd.year()));
    const unsigned m = static_cast<unsigned>(ymd.month());
    const unsigned dd = static_cast<unsigned>(ymd.day());
    const std::uint32_t expected = static_cast<std::uint32_t>(d.time_since_epoch().count() + kJdnEpoch);
    const std::uint32_t got = QVNDate::Jday(m, dd, y);
    // Built from the expected number, not from Jday's result, so the conversion back to parts and
    // the weekday are tested independently of Jday.
    QVNDate date(expected);
    unsigned gm = 0, gd = 0, gy = 0;
    date.Mdy(gm, gd, gy);
    // The ISO encoding runs from Monday = 1 to Sunday = 7, the numbering that WeekDay must follow.
    const unsigned wd = weekday(d).iso_encoding();
    if (got != expected || gm != m || gd != dd || gy != y || date.WeekDay() != wd) {
      // The post-increment is zero for the first mismatch alone, so later ones cannot overwrite
      // the recorded date.
      if (!mismatches++)
        firstBad = std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(dd);
    }
  }
  EXPECT_EQ(mismatches, 0) << "first mismatch on " << firstBad;
}

TEST(TimeDate, CalendarRules) {
  // 1900 divides by 100 but not by 400, so it has no 29 February. Jday answers 0 for a date that
  // does not exist, as it does below for month 13, 31 April and day 0.
  EXPECT_EQ(QVNDate::Jday(2, 29, 1900), 0u);
  EXPECT_EQ(QVNDate::Jday(2, 29, 2000), Jdn(2000, 2, 29));
  // Short years count from 1900: 100 is read as 2000, and 99 in the next line as 1999.
  EXPECT_EQ(QVNDate::Jday(1, 1, 100), QVNDate::Jday(1, 1, 2000));
  EXPECT_EQ(QVNDate::Jday(6, 1, 99), Jdn(1999, 6, 1));
  EXPECT_EQ(QVNDate::Jday(13, 1, 2000), 0u);
  EXPECT_EQ(QVNDate::Jday(4, 31, 2000), 0u);
  EXPECT_EQ(QVNDate::Jday(4, 0, 2000), 0u);
  // Two arguments mean day of the year and year. Day 1 of 1901 is day number 2415386, and the pair
  // 0, 0 falls back to that same day.
  EXPECT_EQ(QVNDate(1u, 1901u).DayNumber(), 2415386u);
  EXPECT_EQ(QVNDate(0u, 0u).DayNumber(), 2415386u);
  // In a leap year January and February have 31 + 29 = 60 days, so day 60 is 29 February.
  EXPECT_EQ(QVNDate(60u, 2000u), QVNDate(29u, 2u, 2000u));
  EXPECT_EQ(QVNDate(1u, 1000u).DayNumber(), Jdn(1000, 1, 1));  // not a short year
  EXPECT_EQ(QVNDate(5u, "jan", 2001u), QVNDate(5u, 1u, 2001u));
  EXPECT_EQ(QVNDate(1u, 1u, 2000u).WeekDay(), 6u);
  EXPECT_EQ(QVNDate(31u, 12u, 2000u).Day(), 366u);
  EXPECT_EQ(QVNDate(1u, 3u, 2001u).Day(), 60u);
  // The first of March is day 31 + 29 + 1 = 61 in a leap year and 60 otherwise. A month out of
  // range gives 0.
  EXPECT_EQ(QVNDate(1u, 1u, 2000u).FirstDayOfMonth(3), 61u);
  EXPECT_EQ(QVNDate(1u, 1u, 2001u).FirstDayOfMonth(3), 60u);
  EXPECT_EQ(QVNDate(1u, 1u, 2001u).FirstDayOfMonth(13), 0u);
  EXPECT_TRUE(QVNDate::LeapYear(2000));
  EXPECT_FALSE(QVNDate::LeapYear(2100));
  EXPECT_EQ(QVNDate::DaysInYear(2024), 366u);

  const QVNDate sunday(7u, 4u, 1996u);
  EXPECT_EQ(sunday.WeekDay(), 7u);
  // Previous counts the day itself: asked for a Sunday on a Sunday it stays put, while Monday lies
  // six days back, on 1 April.
  EXPECT_EQ(sunday.Previous(7), sunday);
  EXPECT_EQ(sunday.Previous(1), QVNDate(1u, 4u, 1996u));
  EXPECT_EQ(sunday.Previous("sat"), QVNDate(6u, 4u, 1996u));
  EXPECT_EQ(sunday - QVNDate(1u, 4u, 1996u), 6);
  EXPECT_EQ((sunday + 1).WeekDay(), 1u);
  EXPECT_EQ(sunday.CompareTo(sunday + 1), -1);
  EXPECT_EQ(sunday.Max(sunday - 3), sunday);
  EXPECT_EQ(sunday.Min(sunday - 3), sunday - 3);
}

TEST(TimeDate, NamesAndPrefixes) {
  struct Case {
    const char *text;
    unsigned month, day;
  };
  // A zero means that no name matches. Where a prefix fits several names the last one wins: "Ma"
  // is May, not March, "T" is Thursday, and the empty text gives December and Sunday. Case is
  // ignored, and a text longer than the name, such as "Marchx", does not match.
  const Case cases[] = {{"January", 1, 0}, {"Ma", 5, 0},   {"Ju", 7, 0},     {"mar", 3, 0}, {"DEC", 12, 0},
                        {"", 12, 7},       {"T", 0, 4},    {"Monday", 0, 1}, {"x", 0, 0},   {"Marchx", 0, 0},
                        {"S", 9, 7},       {"su", 0, 7}};
  for (const auto &c : cases) {
    EXPECT_EQ(QVNDate::IndexOfMonth(c.text), c.month) << c.text;
    // Rows that name a month and leave the day at 0 make no statement about weekdays, so DayOfWeek
    // is not checked for them.
    if (c.day || c.month == 0) {
      EXPECT_EQ(QVNDate::DayOfWeek(c.text), c.day) << c.text;
    }
  }
  EXPECT_EQ(QVNDate::MonthName(0), nullptr);
  EXPECT_EQ(QVNDate::MonthName(13), nullptr);
  EXPECT_STREQ(QVNDate::MonthName(9), "September");
  EXPECT_EQ(QVNDate::DayName(8), nullptr);
  EXPECT_STREQ(QVNDate::DayName(7), "Sunday");
}

TEST(TimeDate, TextForms) {
  PrintGuard guard;
  struct Case {
    QVNDate::HowToPrint option;
    QVNDate date;
    const char *text;
  };
  const Case cases[] = {
      {QVNDate::LongForm, QVNDate(5u, 1u, 2001u), "January 5, 2001"},
      {QVNDate::ShortForm, QVNDate(5u, 1u, 2001u), " 5-Jan-01"},
      {QVNDate::ShortForm, QVNDate(15u, 11u, 2009u), "15-Nov-09"},
      {QVNDate::MonthFirstNumbers, QVNDate(5u, 1u, 2001u), "1/5/01"},
      {QVNDate::DayFirstNumbers, QVNDate(5u, 1u, 2001u), "5/1/01"},
      {QVNDate::DayFirstNumbers, QVNDate(25u, 12u, 1999u), "25/12/99"},
      {QVNDate::DayFirstLongForm, QVNDate(5u, 1u, 2001u), "5 January 2001"},
  };
  for (const auto &c : cases) {
    QVNDate::SetPrintOption(c.option);
    EXPECT_EQ(c.date.AsString(), c.text);
  }
  // The field width applies to the whole text.
  QVNDate::SetPrintOption(QVNDate::DayFirstNumbers);
  // "5/1/01" has six characters, so a width of ten puts four blanks in front. The bar follows
  // without padding, which shows that the width was used up by the date.
  std::ostringstream os;
  os << std::setw(10) << QVNDate(5u, 1u, 2001u) << "|";
  EXPECT_EQ(os.str(), "    5/1/01|");
  EXPECT_EQ(QVNDate::SetPrintOption(QVNDate::LongForm), QVNDate::DayFirstNumbers);
}

TEST(TimeDate, ParseTable) {
  struct Case {
    const char *text;
    std::uint32_t expected;  // 0: refused
    bool bad;                // the stream's bad state afterwards
  };
  const std::uint32_t march10 = Jdn(1986, 3, 10);
  const Case cases[] = {
      {"March 10, 1986", march10, false},
      {"10-MAR-86", march10, false},
      {"3/10/86", march10, false},
      {"  3/10/86 rest", march10, false},
      {"10 march 1986", march10, false},
      {"mar 10 86", march10, false},
      {"31/2/86", 0, true},       // no 31st day of month 31 nor of February
      {"2/30/86", 0, true},
      {"Smarch 10, 1986", 0, true},
      {"3/10/", 0, true},
      {"3", 0, false},            // ends after the first value
      {"3/10", 0, false},         // ends after the day
      {"", 0, false},
  };
  for (const auto &c : cases) {
    std::istringstream is(c.text);
    // Starts from a non-zero day number, so a result of 0 shows that a refused text overwrote the
    // old date.
    QVNDate date(12345u);
    date.ParseFrom(is);
    EXPECT_EQ(date.DayNumber(), c.expected) << c.text;
    // Input that ends too early and input that is wrong both give day number 0. The bad state
    // tells them apart.
    EXPECT_EQ(is.bad(), c.bad) << c.text;
  }
  // The first extraction must stop at the end of its own date and leave the second one readable.
  std::istringstream two("10-MAR-86 11-MAR-86");
  QVNDate a, b;
  two >> a >> b;
  EXPECT_EQ(a.DayNumber(), march10);
  EXPECT_EQ(b.DayNumber(), march10 + 1);
}

TEST(TimeDate, ObjectStreamRecordIsTheDayNumber) {
  omemstream os;
  os << QVNDate(5u, 1u, 2001u) << QVNTime(std::uint32_t(123456789));
  imemstream is(os.Buffer());
  QVNDate d;
  // Starts at 1 so that the value checked below can only have come from the stream. Reading must
  // follow the order of writing: date first, then time.
  QVNTime t(std::uint32_t(1));
  is >> d >> t;
  EXPECT_EQ(d, QVNDate(5u, 1u, 2001u));
  EXPECT_EQ(t.Seconds(), 123456789u);
  EXPECT_TRUE(is.AtEnd());
  EXPECT_EQ(os.Size() - 7, 8u);  // 7 bytes of stream header, then two 4-byte counts
}

TEST(TimeDate, TimeTextForms) {
  PrintGuard guard;
  ZoneGuard zone("Europe/London");
  const QVNDate day(5u, 1u, 2001u);
  struct Case {
    unsigned h, m, s;
    const char *text;
  };
  // Midnight is written as hour 0, noon as 12 pm, and later hours lose 12: 14 becomes 2 pm and 23
  // becomes 11 pm.
  const Case cases[] = {{14, 7, 9, "January 5, 2001 2:07:09 pm"},
                        {0, 5, 0, "January 5, 2001 0:05:00 am"},
                        {0, 30, 0, "January 5, 2001 0:30:00 am"},
                        {12, 0, 0, "January 5, 2001 12:00:00 pm"},
                        {12, 30, 0, "January 5, 2001 12:30:00 pm"},
                        {11, 59, 59, "January 5, 2001 11:59:59 am"},
                        {23, 0, 1, "January 5, 2001 11:00:01 pm"}};
  for (const auto &c : cases) EXPECT_EQ(QVNTime(day, c.h, c.m, c.s).AsString(), c.text);
  QVNTime::PrintDate(0);
  EXPECT_EQ(QVNTime(day, 9, 1, 2).AsString(), "9:01:02 am");
}

TEST(TimeDate, LocalTimeAndDaylightSavingFromTheZoneDatabase) {
  ZoneGuard zone("America/New_York");
  // Gives the seconds from 1 January 1901, 0:00 Greenwich time, which is day number 2415386, to
  // the given hour.
  auto utc = [](int y, unsigned m, unsigned d, unsigned h) {
    return (Jdn(y, m, d) - 2415386u) * 86400u + h * 3600u;
  };
  // Rules since 2007: second Sunday of March to first Sunday of November.
  EXPECT_EQ(QVNTime::BeginDST(2024).Seconds(), utc(2024, 3, 10, 7));
  // Clocks change at 2:00 local time. In March that is still standard time, five hours behind
  // Greenwich, hence 7:00; in November it is summer time, four hours behind, hence 6:00.
  EXPECT_EQ(QVNTime::EndDST(2024).Seconds(), utc(2024, 11, 3, 6));
  // Before 2007: first Sunday of April; 31 March 1996 was a Sunday.
  EXPECT_EQ(QVNTime::BeginDST(1996).Seconds(), utc(1996, 4, 7, 7));
  EXPECT_EQ(QVNTime::EndDST(1996).Seconds(), utc(1996, 10, 27, 6));

  const QVNTime summer(QVNDate(1u, 7u, 2024u), 14, 7, 9);
  EXPECT_TRUE(summer.IsDST());
  EXPECT_EQ(summer.Hour(), 14u);
  EXPECT_EQ(summer.HourGMT(), 18u);
  EXPECT_EQ(summer.Minute(), 7u);
  EXPECT_EQ(summer.Second(), 9u);
  EXPECT_EQ(QVNDate(summer), QVNDate(1u, 7u, 2024u));
  // 23:30 standard time is 4:30 in Greenwich on the 16th, so the hour and the date checked here
  // come from different calendar days.
  const QVNTime winter(QVNDate(15u, 1u, 2024u), 23, 30, 0);
  EXPECT_FALSE(winter.IsDST());
  EXPECT_EQ(winter.HourGMT(), 4u);
  EXPECT_EQ(QVNDate(winter), QVNDate(15u, 1u, 2024u));  // the local date, not Greenwich's

  // The hour skipped when clocks go forward does not exist.
  EXPECT_FALSE(QVNTime(QVNDate(10u, 3u, 2024u), 2, 30, 0).IsValid());
  EXPECT_TRUE(QVNTime(QVNDate(10u, 3u, 2024u), 3, 0, 0).IsValid());
  // BuildLocal uses the standard offset even in July: 12 + 5 = 17. The constructor used for the
  // summer value above applies four hours instead.
  EXPECT_EQ(QVNTime::BuildLocal(QVNDate(1u, 7u, 2024u), 12).HourGMT(), 17u);  // 12:00 EST

  // Outside the range of the count, and invalid dates.
  EXPECT_FALSE(QVNTime(QVNDate(1u, 1u, 2040u), 12, 0, 0).IsValid());
  EXPECT_FALSE(QVNTime(QVNDate(std::uint32_t(0)), 12, 0, 0).IsValid());
  EXPECT_FALSE(QVNTime(QVNDate(1u, 1u, 2000u), 24, 0, 0).IsValid());
  EXPECT_TRUE(QVNTime::AssertDate(QVNTime::MaxDate));
  // 2^32 seconds are 49710 whole days and 23296 seconds. With 1 January 1901 as day 0, the last
  // whole day is number 49709, which is 5 February 2037.
  EXPECT_EQ(QVNTime::MaxDate, QVNDate(5u, 2u, 2037u));
  EXPECT_FALSE(QVNTime::AssertDate(QVNTime::MaxDate + 1));
}

TEST(TimeDate, ZoneWithoutDaylightSaving) {
  ZoneGuard zone("UTC");
  // A zone without a change of clocks answers with a count of 0.
  EXPECT_EQ(QVNTime::BeginDST(2024).Seconds(), 0u);
  const QVNTime t(QVNDate(1u, 7u, 2024u), 14, 0, 0);
  EXPECT_FALSE(t.IsDST());
  EXPECT_EQ(t.Hour(), t.HourGMT());
}

TEST(TimeDate, NowAndComparison) {
  const QVNTime now;
  EXPECT_TRUE(now.IsValid());
  EXPECT_EQ(QVNDate(now), QVNDate());
  // Derives the later time from the first, so the order is certain without waiting for the clock.
  const QVNTime later(now.Seconds() + 5);
  EXPECT_EQ(now.CompareTo(later), -1);
  EXPECT_EQ(later.CompareTo(now), 1);
  EXPECT_EQ(now.CompareTo(now), 0);
  EXPECT_EQ(now.Max(later), later);
  EXPECT_EQ(now.Min(later), now);
}
