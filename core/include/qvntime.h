// Calendar dates and time stamps.
//
// QVNDate holds a Julian day number (1 January 1901 is 2415386; 0 marks an
// invalid date). QVNTime holds the seconds since 1 January 1901 00:00:00
// Greenwich time in 32 bits (0 marks an invalid time); the local hour and
// minute, and whether a moment lies in daylight-saving time, come from the
// system's time-zone database (the TZ setting), so every zone and every
// year's rules are handled as the system knows them.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>

class opstream;
class ipstream;
class QVNTime;

class QVNDate {
 public:
  enum HowToPrint {
    LongForm = 0,           // January 5, 2001
    ShortForm = 1,          // " 5-Jan-01"
    MonthFirstNumbers = 2,  // 1/5/01
    DayFirstNumbers = 3,    // 5/1/01
    DayFirstLongForm = 4    // 5 January 2001
  };

  // Today in local time.
  QVNDate();
  // The day-th day of the year (1 January is day 1); with year 0 the day
  // counts from 1 January 1901 as day 0.
  QVNDate(unsigned day, unsigned year);
  QVNDate(unsigned day, const char *monthName, unsigned year);
  QVNDate(unsigned day, unsigned month, unsigned year);
  // The local date of a time; the invalid date for an invalid time.
  explicit QVNDate(const QVNTime &time);
  // From a bare day number.
  explicit QVNDate(std::uint32_t dayNumber) : dayNumber_(dayNumber) {}

  // Day number of a date of the Gregorian calendar (month, day, year), or
  // 0 when the day does not lie within the month. Years up to
  // MaxShortYear() count from BaseYear().
  static std::uint32_t Jday(unsigned month, unsigned day, unsigned year);
  static bool DayWithinMonth(unsigned month, unsigned day, unsigned year);
  static bool LeapYear(unsigned year);
  static unsigned DaysInYear(unsigned year);
  // Names for 1..12 and 1..7 (1 is Monday); null outside.
  static const char *MonthName(unsigned month);
  static const char *DayName(unsigned day);
  // 1..12 / 1..7 for a name or any prefix of one, ignoring case, searched
  // from the last name back; 0 when none matches.
  static unsigned IndexOfMonth(const char *name);
  static unsigned DayOfWeek(const char *name);
  // Sets the text form of every date; returns the previous one.
  static HowToPrint SetPrintOption(HowToPrint option);
  static HowToPrint PrintOption() { return printOption_; }
  static unsigned &BaseYear();
  static unsigned &MaxShortYear();

  bool IsValid() const { return dayNumber_ > 0; }
  std::uint32_t DayNumber() const { return dayNumber_; }
  void Mdy(unsigned &month, unsigned &day, unsigned &year) const;
  unsigned Day() const;  // day of the year, 1 January is 1
  unsigned DayOfMonth() const;
  unsigned Month() const;
  unsigned Year() const;
  unsigned WeekDay() const;  // 1 Monday .. 7 Sunday
  // Day of the year on which the month begins in this date's year; 0 for a
  // month outside 1..12.
  unsigned FirstDayOfMonth(unsigned month) const;
  // The latest date on or before this one that falls on the day of the week.
  QVNDate Previous(unsigned dayOfWeek) const;
  QVNDate Previous(const char *dayName) const;
  int CompareTo(const QVNDate &other) const;
  QVNDate Max(const QVNDate &other) const { return dayNumber_ < other.dayNumber_ ? other : *this; }
  QVNDate Min(const QVNDate &other) const { return other.dayNumber_ < dayNumber_ ? other : *this; }
  unsigned Hash() const { return dayNumber_; }
  std::string AsString() const;
  // Reads day-month name-year, month/day/year or month name day, year.
  // Leaves the date 0 and sets the stream's bad state when no complete
  // valid date can be read (see the source for the end-of-text cases).
  void ParseFrom(std::istream &is);

  QVNDate &operator+=(long days) { dayNumber_ += static_cast<std::uint32_t>(days); return *this; }
  QVNDate &operator-=(long days) { dayNumber_ -= static_cast<std::uint32_t>(days); return *this; }
  QVNDate &operator++() { ++dayNumber_; return *this; }
  QVNDate &operator--() { --dayNumber_; return *this; }
  friend QVNDate operator+(QVNDate d, long days) { return d += days; }
  friend QVNDate operator-(QVNDate d, long days) { return d -= days; }
  friend long operator-(const QVNDate &a, const QVNDate &b) {
    return static_cast<long>(a.dayNumber_) - static_cast<long>(b.dayNumber_);
  }
  friend bool operator==(const QVNDate &, const QVNDate &) = default;
  friend std::strong_ordering operator<=>(const QVNDate &a, const QVNDate &b) { return a.dayNumber_ <=> b.dayNumber_; }

 private:
  std::uint32_t dayNumber_ = 0;
  static HowToPrint printOption_;
};

std::ostream &operator<<(std::ostream &, const QVNDate &);
std::istream &operator>>(std::istream &, QVNDate &);  // ParseFrom
opstream &operator<<(opstream &, const QVNDate &);
ipstream &operator>>(ipstream &, QVNDate &);

class QVNTime {
 public:
  // The current moment.
  QVNTime();
  // Today at the given local time.
  QVNTime(unsigned hour, unsigned minute, unsigned second);
  // The given local time on the date. A date outside RefDate..MaxDate, a
  // time of day out of range, or a local time that does not exist (the
  // hour skipped when clocks go forward) gives the invalid time 0.
  explicit QVNTime(const QVNDate &date, unsigned hour = 0, unsigned minute = 0, unsigned second = 0);
  explicit QVNTime(std::uint32_t seconds) : seconds_(seconds) {}

  static const QVNDate RefDate;  // 1 January 1901, day 0 of the count
  static const QVNDate MaxDate;  // 5 February 2037, the last whole day that fits

  // The given hour of local standard time on the date.
  static QVNTime BuildLocal(const QVNDate &date, unsigned hour);
  // The moments at which daylight saving begins and ends in the year in
  // the system's time zone; 0 when it does not change in that year.
  static QVNTime BeginDST(unsigned year);
  static QVNTime EndDST(unsigned year);
  static bool AssertDate(const QVNDate &date) { return date >= RefDate && date <= MaxDate; }
  // Whether the text of a time begins with its date; returns the previous value.
  static int PrintDate(int flag);

  bool IsValid() const { return seconds_ > 0; }
  std::uint32_t Seconds() const { return seconds_; }
  bool IsDST() const;
  // The count shifted to local time (daylight saving included).
  std::uint32_t LocalSecs() const;
  unsigned Hour() const { return (LocalSecs() % 86400) / 3600; }
  unsigned HourGMT() const { return (seconds_ % 86400) / 3600; }
  unsigned Minute() const { return ((LocalSecs() % 86400) % 3600) / 60; }
  unsigned MinuteGMT() const { return ((seconds_ % 86400) % 3600) / 60; }
  unsigned Second() const { return ((seconds_ % 86400) % 3600) % 60; }
  int CompareTo(const QVNTime &other) const;
  QVNTime Max(const QVNTime &other) const { return seconds_ < other.seconds_ ? other : *this; }
  QVNTime Min(const QVNTime &other) const { return other.seconds_ < seconds_ ? other : *this; }
  unsigned Hash() const { return seconds_; }
  std::string AsString() const;

  friend bool operator==(const QVNTime &, const QVNTime &) = default;
  friend std::strong_ordering operator<=>(const QVNTime &a, const QVNTime &b) { return a.seconds_ <=> b.seconds_; }

 private:
  std::uint32_t seconds_ = 0;
  static int printDateFlag_;
};

std::ostream &operator<<(std::ostream &, const QVNTime &);
opstream &operator<<(opstream &, const QVNTime &);
ipstream &operator>>(ipstream &, QVNTime &);
