// Julian day numbers: days counted from noon of 1 January 4713 BC in the
// Julian calendar. Dates up to 4 October 1582 are Julian-calendar dates,
// dates from 15 October 1582 Gregorian (the algorithm of Press et al.,
// Numerical Recipes, "julday" and "caldat").
#pragma once

// day 1..31, month 1..12, year without a year 0 (-1 is 1 BC); a year 0 is
// taken as 1989, as the first program generation did.
long JulianDay(int day, int month, int year);
// The inverse, for day numbers from 0 on.
void CalendarDate(long julianDay, int &day, int &month, int &year);
