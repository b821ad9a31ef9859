// Clough, Smith and Sweeney's (1989) chart of the largest horizontal wall
// movement of an excavation in soft clay, in per cent of the excavation
// depth, against the wall's system stiffness EI/(gamma_w h^4) and the
// factor of safety against basal heave. The chart is the text file
// "clough.dat" beside the program (data/bastra32/README.md).
#pragma once

#include <istream>
#include <string>

#include "quantity.h"

namespace clough {

using Length = Quantity<0, 1, 0, double>;
using Ratio = Quantity<0, 0, 0, double>;

// The chart's ends: a larger stiffness or factor is used at these values.
inline const Ratio LeastStiffness{10.0};
inline const Ratio GreatestStiffness{3000.0};
inline const Ratio LeastSafetyFactor{0.9};
inline const Ratio GreatestSafetyFactor{3.0};

// "clough.dat".
std::string ChartFileName();

// The chart movement for the depth d: the chart's percentage, interpolated
// log-linearly in stiffness within a row and linearly in the factor between
// the two rows that bracket it, times d / 100. A stiffness outside 10 to
// 3000 or a factor outside 0.9 to 3.0 (NaN included) is an Exception with
// the program's string 995 or 996; a file that is short, damaged or lacks
// a row reaching the factor is an Exception with string 855 naming the
// file (source) and its line. At a column's or row's own value the result
// is that column's or row's movement exactly.
Length ChartMovement(std::istream &in, const std::string &source, const Length &d, const Ratio &stiffness,
                     const Ratio &fbh);

// The same from the chart file at path; a file that does not open is the
// Exception with string 855 naming it.
Length ChartMovement(const std::string &path, const Length &d, const Ratio &stiffness, const Ratio &fbh);

}  // namespace clough
