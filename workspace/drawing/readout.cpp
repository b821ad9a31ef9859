/*
 * Formats a position given in metres, dividing by 0.3048 for feet.
 */
#include "readout.h"

#include <cstdio>

std::string PositionReadout(const Quantity<0, 1, 0, double> &x, const Quantity<0, 1, 0, double> &y, int scale,
                            bool siUnits) {
  constexpr double foot = 0.3048;
  const double h = siUnits ? x.Value() : x.Value() / foot;
  const double v = siUnits ? y.Value() : y.Value() / foot;
  char buf[128];
  // At 1:250, 12.34 m prints as "12.30": the last 0 is literal text in the format.
  if (scale < 100)
    std::snprintf(buf, sizeof buf, "%0.2f : %0.2f", h, v);
  else
    std::snprintf(buf, sizeof buf, "%0.1f0 : %0.1f0", h, v);
  return buf;
}
