// The quantities of the earth-pressure model, all in SI base units. Sides
// are numbered 0 (retained) and 1 (excavated); where an accessor says so,
// side 2 answers the nett value, side 0 minus side 1.
#pragma once

#include "quantity.h"

namespace analysis {
using Length = Quantity<0, 1, 0, double>;      // m, depths positive downwards
using Ratio = Quantity<0, 0, 0, double>;       // coefficients and factors
using Pressure = Quantity<1, -1, -2, double>;  // Pa: stresses, pressures, strengths
using UnitWeight = Quantity<1, -2, -2, double>;  // N/m^3
using Force = Quantity<1, 0, -2, double>;      // N per metre run of wall
using Moment = Quantity<1, 1, -2, double>;     // N m per metre run of wall; N in one support

inline constexpr int kRetained = 0;
inline constexpr int kExcavated = 1;
inline constexpr int kNett = 2;
}  // namespace analysis
