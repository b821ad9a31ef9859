/*
 * Keeps a date as a day number and a time as unsigned 32-bit seconds since 1 January 1901,
 * Greenwich midnight. Jday turns a calendar date into its number and Mdy turns it back; the other
 * calendar answers build on this pair. Local time comes from the C library, after shifting the
 * count to its 1970 epoch. A 0 marks a date or time that could not be formed. The short-year
 * limits and print settings are static and shared by the whole program, with no lock around them.
 */
#include "qvntime.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <istream>
#include <ostream>
#include <strings.h>

#include "objstrm.h"

namespace {

const char *const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char *const kMonthUpper[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                     "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
const char *const kDayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char *const kDayUpper[7] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};
const unsigned kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Day of the year on which each month starts in a common year; FirstDayOfMonth adds the leap day.
const unsigned kFirstDayOfMonth[12] = {1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};

// The value Jday gives for 1 January 1901: 693960 + 0 + 306 + 1 + 1721119.
constexpr std::uint32_t kDay1901 = 2415386;
// Seconds from 1 January 1901 to 1 January 1970, both Greenwich midnight.
constexpr long long kEpochShift = 2177452800LL;

// Years up to maxShortYear have baseYear added, so 86 means 1986. BaseYear and MaxShortYear hand
// out references, which lets callers change both.
unsigned baseYear = 1900;
unsigned maxShortYear = 999;

// Matches a text over its own length against names in capitals, from the
// last name back; 1-based index, 0 when none matches.
unsigned MatchName(const char *name, const char *const *upper, unsigned count) {
  if (!name) return 0;
  // Only the given letters are compared, so abbreviations match. Going backwards decides the
  // unclear ones: "Ma" gives May (5), "Mar" gives March (3) and "J" gives July (7).
  std::size_t len = std::strlen(name);
  for (unsigned i = count; i > 0; --i)
    if (strncasecmp(name, upper[i - 1], len) == 0) return i;
  return 0;
}

// Local calendar parts of a count of seconds since 1901.
bool LocalParts(long long secs1901, std::tm &out) {
  std::time_t t = static_cast<std::time_t>(secs1901 - kEpochShift);
  return localtime_r(&t, &out) != nullptr;
}

// A time that cannot be converted counts as standard time.
bool InDst(long long secs1901) {
  std::tm tm{};
  return LocalParts(secs1901, tm) && tm.tm_isdst > 0;
}

// Seconds to add to Greenwich time for local time, daylight saving included; 0 if the conversion
// fails.
long long GmtOffset(long long secs1901) {
  std::tm tm{};
  return LocalParts(secs1901, tm) ? tm.tm_gmtoff : 0;
}

// The first moment of the year at which the daylight-saving flag turns to
// `toDst`; 0 when it never does.
std::uint32_t FindDstChange(unsigned year, bool toDst) {
  std::uint32_t first = QVNDate::Jday(1, 1, year);
  std::uint32_t next = QVNDate::Jday(1, 1, year + 1);
  // Either Jday call may refuse the year, and seconds before 1901 cannot be represented.
  if (first == 0 || next == 0 || first < kDay1901) return 0;
  long long from = static_cast<long long>(first - kDay1901) * 86400;
  long long to = static_cast<long long>(next - kDay1901) * 86400;
  // Only a change counts, not the state on 1 January. Where the year begins in daylight saving,
  // the search for its start passes over the switch back and finds the later one.
  bool prev = InDst(from);
  for (long long t = from + 3600; t <= to; t += 3600) {
    bool now = InDst(t);
    if (now != prev && now == toDst) {
      // The change lies in (t - 3600, t]: find its first second.
      long long lo = t - 3600, hi = t;
      // Throughout, hi is in the wanted state and lo is not, so hi ends as the first second after
      // the change. Halving 3600 seconds takes at most 12 rounds.
      while (hi - lo > 1) {
        long long mid = lo + (hi - lo) / 2;
        if (InDst(mid) == toDst)
          hi = mid;
        else
          lo = mid;
      }
      return hi > 0 && hi <= 0xFFFFFFFFLL ? static_cast<std::uint32_t>(hi) : 0;
    }
    prev = now;
  }
  return 0;
}

// Stops in front of the first letter or digit without taking it. At the end of the text peek sets
// the eof flag, which ParseFrom then tests.
void SkipSeparators(std::istream &is) {
  while (is.good()) {
    int c = is.peek();
    if (c == std::char_traits<char>::eof() || std::isalnum(static_cast<unsigned char>(c))) break;
    is.get();
  }
}

std::string ReadMonthName(std::istream &is) {
  SkipSeparators(is);
  std::string name;
  // The longest month name has 9 letters, so 10 are enough to tell that a longer word is no month.
  while (is.good() && name.size() < 10) {
    int c = is.peek();
    if (c == std::char_traits<char>::eof() || !std::isalpha(static_cast<unsigned char>(c))) break;
    name += static_cast<char>(is.get());
  }
  return name;
}

}  // namespace

// ------------------------------------------------------------------ QVNDate

QVNDate::HowToPrint QVNDate::printOption_ = QVNDate::LongForm;

QVNDate::QVNDate() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  if (localtime_r(&now, &tm))
    dayNumber_ = Jday(static_cast<unsigned>(tm.tm_mon + 1), static_cast<unsigned>(tm.tm_mday),
                      static_cast<unsigned>(tm.tm_year + 1900));
}

QVNDate::QVNDate(unsigned day, unsigned year) {
  // Year 0 selects a plain count from 1 January 1901, where day 0 is that date itself. RefDate and
  // MaxDate are made this way.
  if (year == 0) {
    dayNumber_ = kDay1901 + day;
    return;
  }
  // The day before 1 January of the year; taken from 1 January so that a
  // year just above the short years is not itself read as a short year.
  std::uint32_t first = Jday(1, 1, year);
  dayNumber_ = first ? first - 1 + day : 0;
}

// An unknown month name becomes month 0, which Jday turns into the date 0.
QVNDate::QVNDate(unsigned day, const char *monthName, unsigned year)
    : dayNumber_(Jday(IndexOfMonth(monthName), day, year)) {}

QVNDate::QVNDate(unsigned day, unsigned month, unsigned year) : dayNumber_(Jday(month, day, year)) {}

QVNDate::QVNDate(const QVNTime &time) {
  // The day is the local one, so the same moment may give different dates in different time zones.
  dayNumber_ = time.IsValid() ? kDay1901 + time.LocalSecs() / 86400 : 0;
}

std::uint32_t QVNDate::Jday(unsigned m, unsigned d, unsigned y) {
  // The short year is completed before the day is checked, because the length of February depends
  // on the full year.
  if (y <= MaxShortYear()) y += BaseYear();
  if (!DayWithinMonth(m, d, y)) return 0;
  // Counts years from March, which puts the leap day at the end of the year. For 10 March 1986: m
  // = 0, c = 19 and ya = 86, so 693960 + 31411 + 0 + 10 + 1721119 = 2446500. January and February
  // belong to the year before.
  if (m > 2) {
    m -= 3;
  } else {
    m += 9;
    y -= 1;
  }
  std::uint32_t c = y / 100;
  std::uint32_t ya = y - 100 * c;
  return (146097u * c) / 4 + (1461u * ya) / 4 + (153u * m + 2) / 5 + d + 1721119u;
}

bool QVNDate::DayWithinMonth(unsigned month, unsigned day, unsigned year) {
  if (month < 1 || month > 12 || day < 1) return false;
  unsigned len = kDaysInMonth[month - 1] + ((month == 2 && LeapYear(year)) ? 1 : 0);
  return day <= len;
}

bool QVNDate::LeapYear(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

unsigned QVNDate::DaysInYear(unsigned year) { return LeapYear(year) ? 366 : 365; }

const char *QVNDate::MonthName(unsigned month) { return month >= 1 && month <= 12 ? kMonthNames[month - 1] : nullptr; }

const char *QVNDate::DayName(unsigned day) { return day >= 1 && day <= 7 ? kDayNames[day - 1] : nullptr; }

unsigned QVNDate::IndexOfMonth(const char *name) { return MatchName(name, kMonthUpper, 12); }

unsigned QVNDate::DayOfWeek(const char *name) { return MatchName(name, kDayUpper, 7); }

// Returns the former option so that a caller can put it back.
QVNDate::HowToPrint QVNDate::SetPrintOption(HowToPrint option) {
  HowToPrint old = printOption_;
  printOption_ = option;
  return old;
}

unsigned &QVNDate::BaseYear() { return baseYear; }
unsigned &QVNDate::MaxShortYear() { return maxShortYear; }

// Undoes Jday step by step: centuries, years within the century, then months from March. For
// 2446500 y becomes 19, j 86, m 0 and day 10, which is 10 March 1986.
void QVNDate::Mdy(unsigned &month, unsigned &day, unsigned &year) const {
  std::uint32_t j = dayNumber_ - 1721119u;
  std::uint32_t y = (4 * j - 1) / 146097u;
  j = 4 * j - 1 - 146097u * y;
  std::uint32_t d = j / 4;
  j = (4 * d + 3) / 1461u;
  d = 4 * d + 3 - 1461u * j;
  d = (d + 4) / 4;
  std::uint32_t m = (5 * d - 3) / 153u;
  d = 5 * d - 3 - 153u * m;
  day = (d + 5) / 5;
  year = 100 * y + j;
  // Months 0 to 9 are March to December. 10 and 11 are January and February, which fall in the
  // next calendar year.
  if (m < 10) {
    month = m + 3;
  } else {
    month = m - 9;
    ++year;
  }
}

unsigned QVNDate::Day() const {
  std::uint32_t first = Jday(1, 1, Year());
  return dayNumber_ - (first - 1);
}

unsigned QVNDate::DayOfMonth() const {
  unsigned m, d, y;
  Mdy(m, d, y);
  return d;
}

unsigned QVNDate::Month() const {
  unsigned m, d, y;
  Mdy(m, d, y);
  return m;
}

unsigned QVNDate::Year() const {
  unsigned m, d, y;
  Mdy(m, d, y);
  return y;
}

// Monday is 1 and Sunday 7, as in kDayNames. Day 2446500 gives (1 + 6) % 7 + 1 = 1, a Monday.
unsigned QVNDate::WeekDay() const { return ((dayNumber_ + 1) % 7 + 6) % 7 + 1; }

unsigned QVNDate::FirstDayOfMonth(unsigned month) const {
  if (month < 1 || month > 12) return 0;
  return kFirstDayOfMonth[month - 1] + ((month > 2 && LeapYear(Year())) ? 1 : 0);
}

QVNDate QVNDate::Previous(unsigned dayOfWeek) const {
  if (dayOfWeek < 1 || dayOfWeek > 7) return *this;
  // Adding 7 keeps the unsigned difference from wrapping. From Wednesday (3) back to Friday (5) is
  // (3 + 7 - 5) % 7 = 5 days; the same weekday gives 0 and so the date itself.
  unsigned back = (WeekDay() + 7 - dayOfWeek) % 7;
  return QVNDate(dayNumber_ - back);
}

// A name that matches no day becomes 0, and the date comes back unchanged.
QVNDate QVNDate::Previous(const char *dayName) const { return Previous(DayOfWeek(dayName)); }

int QVNDate::CompareTo(const QVNDate &other) const {
  return dayNumber_ < other.dayNumber_ ? -1 : dayNumber_ > other.dayNumber_ ? 1 : 0;
}

std::string QVNDate::AsString() const {
  char buf[80];
  unsigned m, d, y;
  Mdy(m, d, y);
  const char *name = MonthName(m);
  if (!name) name = "";
  switch (printOption_) {
    case ShortForm:
      // Cuts the name to three letters and the year to two digits, as in 10-Mar-86.
      std::snprintf(buf, sizeof buf, "%2u-%.3s-%02u", d, name, y % 100);
      break;
    case MonthFirstNumbers:
      std::snprintf(buf, sizeof buf, "%u/%u/%02u", m, d, y % 100);
      break;
    case DayFirstNumbers:
      std::snprintf(buf, sizeof buf, "%u/%u/%02u", d, m, y % 100);
      break;
    case DayFirstLongForm:
      std::snprintf(buf, sizeof buf, "%u %s %u", d, name, y);
      break;
    case LongForm:
    default:
      std::snprintf(buf, sizeof buf, "%s %u, %u", name, d, y);
      break;
  }
  return buf;
}

// The forms 10-MAR-86, 3/10/86 and March 10, 1986; any character that is
// neither a letter nor a digit separates the parts. A text that ends right
// after the first number or after the day stops with the date 0 and the
// stream as the reads left it. The last read may meet the end of the text:
// a stream that has not failed gives the date.
void QVNDate::ParseFrom(std::istream &is) {
  dayNumber_ = 0;
  unsigned month = 0, day = 0, year = 0;
  if (is.good()) {
    SkipSeparators(is);
    is >> month;
    // Also takes the hyphen in 3-10-86, which the number read would otherwise treat as a minus
    // sign.
    SkipSeparators(is);
    if (is.eof()) return;
    // The text starts with a letter, so the month is a name. The failed state must be cleared
    // first, or nothing more could be read.
    if (is.fail()) {
      is.clear();
      month = IndexOfMonth(ReadMonthName(is).c_str());
      SkipSeparators(is);
      is >> day;
    } else {
      is >> day;
      if (is.eof()) return;
      // A name follows the number, as in 10-MAR-86, so the number read as the month was really the
      // day.
      if (is.fail()) {
        day = month;
        is.clear();
        month = IndexOfMonth(ReadMonthName(is).c_str());
      }
    }
    SkipSeparators(is);
    is >> year;
  }
  // Tests fail and not eof, because the year is often the last thing in the text. A date that Jday
  // refuses also marks the stream as bad.
  if (!is.fail()) dayNumber_ = Jday(month, day, year);
  if (dayNumber_ == 0) is.setstate(std::ios::badbit);
}

std::ostream &operator<<(std::ostream &os, const QVNDate &d) { return os << d.AsString(); }

std::istream &operator>>(std::istream &is, QVNDate &d) {
  d.ParseFrom(is);
  return is;
}

// The record is the bare 32-bit day number, without print option or calendar form.
opstream &operator<<(opstream &os, const QVNDate &d) {
  os.writeWord32(d.DayNumber());
  return os;
}

ipstream &operator>>(ipstream &is, QVNDate &d) {
  d = QVNDate(static_cast<std::uint32_t>(is.readWord32()));
  return is;
}

// ------------------------------------------------------------------ QVNTime

const QVNDate QVNTime::RefDate(0u, 0u);
// The last whole day that 32-bit seconds can cover: 49710 * 86400 = 4294944000 is where it ends,
// and the day after would run past 4294967295.
const QVNDate QVNTime::MaxDate(49709u, 0u);
int QVNTime::printDateFlag_ = 1;

QVNTime::QVNTime() {
  long long secs = static_cast<long long>(std::time(nullptr)) + kEpochShift;
  seconds_ = secs > 0 && secs <= 0xFFFFFFFFLL ? static_cast<std::uint32_t>(secs) : 0;
}

// The given clock time on today's local date.
QVNTime::QVNTime(unsigned hour, unsigned minute, unsigned second) : QVNTime(QVNDate(), hour, minute, second) {}

QVNTime::QVNTime(const QVNDate &date, unsigned hour, unsigned minute, unsigned second) {
  if (!date.IsValid() || !AssertDate(date) || hour > 23 || minute > 59 || second > 59) return;
  unsigned m, d, y;
  date.Mdy(m, d, y);
  std::tm tm{};
  tm.tm_year = static_cast<int>(y) - 1900;
  tm.tm_mon = static_cast<int>(m) - 1;
  tm.tm_mday = static_cast<int>(d);
  tm.tm_hour = static_cast<int>(hour);
  tm.tm_min = static_cast<int>(minute);
  tm.tm_sec = static_cast<int>(second);
  // Leaves it to mktime to find out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  // mktime moves a local time that does not exist; such a time is invalid.
  std::tm back{};
  if (!localtime_r(&t, &back)) return;
  // If clocks jump from 2:00 to 3:00, a time of 2:30 comes back with another hour or minute. The
  // comparison catches that, and seconds_ is left unset.
  if (back.tm_year != static_cast<int>(y) - 1900 || back.tm_mon != static_cast<int>(m) - 1 ||
      back.tm_mday != static_cast<int>(d) || back.tm_hour != static_cast<int>(hour) ||
      back.tm_min != static_cast<int>(minute) || back.tm_sec != static_cast<int>(second))
    return;
  // Moves the count from 1970 to 1901; only results that fit in 32 bits and are not the reserved 0
  // are kept.
  long long secs = static_cast<long long>(t) + kEpochShift;
  if (secs > 0 && secs <= 0xFFFFFFFFLL) seconds_ = static_cast<std::uint32_t>(secs);
}

// Reads the hour as standard time even in summer. It first counts as if the local clock showed
// Greenwich time, then takes off the zone's offset.
QVNTime QVNTime::BuildLocal(const QVNDate &date, unsigned hour) {
  long long t = static_cast<long long>(date - RefDate) * 86400 + static_cast<long long>(hour) * 3600;
  std::tm tm{};
  long long standard = 0;
  // In summer the offset includes the extra hour, which is removed: 7200 - 3600 = 3600, so hour 12
  // becomes 11:00 Greenwich.
  if (LocalParts(t, tm)) standard = tm.tm_gmtoff - (tm.tm_isdst > 0 ? 3600 : 0);
  return QVNTime(static_cast<std::uint32_t>(t - standard));
}

// Gives a time of 0 seconds when the zone has no such change in that year.
QVNTime QVNTime::BeginDST(unsigned year) { return QVNTime(FindDstChange(year, true)); }

QVNTime QVNTime::EndDST(unsigned year) { return QVNTime(FindDstChange(year, false)); }

int QVNTime::PrintDate(int flag) {
  int old = printDateFlag_;
  printDateFlag_ = flag;
  return old;
}

bool QVNTime::IsDST() const { return InDst(seconds_); }

// Seconds on the local clock since the start of 1901; dividing by 86400 gives the local day, as
// the QVNDate constructor does.
std::uint32_t QVNTime::LocalSecs() const {
  return static_cast<std::uint32_t>(static_cast<long long>(seconds_) + GmtOffset(seconds_));
}

int QVNTime::CompareTo(const QVNTime &other) const {
  if (seconds_ == other.seconds_) return 0;
  return static_cast<std::int32_t>(seconds_ - other.seconds_) > 0 ? 1 : -1;
}

std::string QVNTime::AsString() const {
  char buf[80];
  std::string date;
  if (printDateFlag_) date = QVNDate(*this).AsString() + " ";
  unsigned h = Hour();
  // Hour 13 prints as 1 with pm; hours 0 and 12 print unchanged, with am and pm.
  std::snprintf(buf, sizeof buf, "%u:%02u:%02u %s", h > 12 ? h - 12 : h, Minute(), Second(), h < 12 ? "am" : "pm");
  return date + buf;
}

std::ostream &operator<<(std::ostream &os, const QVNTime &t) { return os << t.AsString(); }

// Stores Greenwich seconds without a zone, so a reader in another zone sees the same moment with
// its own local clock time.
opstream &operator<<(opstream &os, const QVNTime &t) {
  os.writeWord32(t.Seconds());
  return os;
}

ipstream &operator>>(ipstream &is, QVNTime &t) {
  t = QVNTime(static_cast<std::uint32_t>(is.readWord32()));
  return is;
}
