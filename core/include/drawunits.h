// Drawing units of the stage drawing, shared by every family that paints
// on it: a hundredth of a metre, x from the wall line, y upwards (minus the
// depth). Lengths become integers by truncation towards zero; values far
// outside any drawing are clamped, so that no conversion overflows. Every
// drawing converts through here (FromMetres, ToLogicalUnits, ToInt for a
// coordinate worked out in floating point), so that any length a sheet
// accepts draws, off the board where it lies off the board.
#pragma once

#include <cmath>
#include <cstdint>

#include "quantity.h"
#include "regvalue.h"

namespace DrawingUnits {

// The largest magnitude a drawing coordinate takes (about 2 700 km). It
// leaves an int room for the sums the drawings take of their coordinates
// (a point and an offset, a midpoint, a width across the whole range): up
// to seven coordinates at the limit add up without overflow.
inline constexpr int Limit = 1 << 28;
// The largest symbol size the registry may set: 1 km.
inline constexpr int MaxSymbol = 100000;

// A number of drawing units truncated towards zero and clamped to
// +-Limit; a NaN gives 0.
inline int ToInt(double units) {
  if (std::isnan(units)) return 0;
  if (units >= Limit) return Limit;
  if (units <= -Limit) return -Limit;
  return static_cast<int>(units);  // truncates towards zero
}

// A length in metres as drawing units. A product within 1e-9 of a whole
// unit is that unit (0.29 m is 29 units, though 0.29 * 100 is just below
// 29 in binary); any other is truncated towards zero.
inline int FromMetres(double metres) {
  const double units = metres * 100.0;
  const double whole = std::round(units);
  return ToInt(std::fabs(units - whole) < 1e-9 ? whole : units);
}

// A symbol size read from a registry value: the stored number when it is
// there and between 1 and MaxSymbol, else the current value, so that a
// zero, negative or absurd entry keeps the built-in size.
inline void ReadSymbolSize(const TRegKey &key, const char *name, std::int32_t &size) {
  const std::int32_t stored = RegValue<std::int32_t>(key, name, size).Get();
  if (stored >= 1 && stored <= MaxSymbol) size = stored;
}

}  // namespace DrawingUnits

// A length as drawing units of the stage drawing (see DrawingUnits).
inline int ToLogicalUnits(const Quantity<0, 1, 0, double> &length) { return DrawingUnits::FromMetres(length.Value()); }

// A count of drawing units, held in a length's number, as metres.
inline Quantity<0, 1, 0, double> FromLogicalUnits(const Quantity<0, 1, 0, double> &units) {
  return Quantity<0, 1, 0, double>(units.Value() / 100.0);
}
