/*
 * Computes the ticks and labels of a ruler stretch. The spacings for 1:100 are scaled to the
 * drawing, the stretch is widened and aligned to major steps, and each major step is then filled
 * with its medium and minor ticks. Positions are worked out in metres and converted to logical
 * units only when stored.
 */
#include "rulerticks.h"

#include <cmath>
#include <cstdio>

#include "drawunits.h"

namespace {
using Length = Quantity<0, 1, 0, double>;
constexpr double kFoot = 0.3048;  // metres, by definition
constexpr double kUnit = 0.01;    // metres in one logical unit

std::string Label(double metres, int scale, bool si) {
  const double value = si ? metres : metres / kFoot;
  char buf[64];
  if (scale < 50)
    std::snprintf(buf, sizeof buf, "%0.1f", value);
  else
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(std::lround(value)));
  return buf;
}
}  // namespace

RulerSpacings RulerSpacingsFor(bool siUnits) {
  if (siUnits) return {Length(0.2), Length(1.0), Length(2.0)};
  return {Length(1 * kFoot), Length(5 * kFoot), Length(10 * kFoot)};
}

RulerGraduation GraduateRuler(int from, int to, int scale, bool siUnits) {
  RulerGraduation g;
  if (scale < 1) return g;
  const RulerSpacings s = RulerSpacingsFor(siUnits);
  // At 1:250 in SI units the steps become 5 m, 2.5 m and 0.5 m.
  const double major = s.major.Value() * scale / 100.0;
  const double medium = s.medium.Value() * scale / 100.0;
  const double minor = s.minor.Value() * scale / 100.0;
  if (major < kUnit) return g;
  // Adding 0.5 before the cut rounds to the nearest whole number, so an inexact 1.0 / 0.2 still
  // counts as 5. One is taken off because the coarser tick holds the first place, leaving 4.
  const int minorsPerMedium = static_cast<int>(s.medium.Value() / s.minor.Value() + 0.5) - 1;
  const int mediumsPerMajor = static_cast<int>(s.major.Value() / s.medium.Value() + 0.5) - 1;
  // At 1:1 in SI units a minor step is 0.002 m, below the 0.01 m unit, so minor ticks are dropped.
  const bool withMedium = medium >= kUnit, withMinor = minor >= kUnit;

  const double lo = std::min(from, to) * kUnit, hi = std::max(from, to) * kUnit;
  // For 0 to 1000 units at 1:100, lo is 0 and hi 10 m: start is -2, end 12, and 7 major ticks run
  // from -2 to 10.
  const double start = major * std::round((lo - major) / major);
  const double end = hi + major;
  // Counted steps, not an accumulated position: the loop ends whatever
  // the rounding of the sums.
  const long steps = static_cast<long>(std::ceil((end - start) / major));
  for (long k = 0; k < steps; ++k) {
    const double p = start + major * static_cast<double>(k);
    if (!(p < end)) break;
    g.ticks.push_back({ToLogicalUnits(Length(p)), RulerTick::Major});
    g.labels.push_back({ToLogicalUnits(Length(p)), Label(p, scale, siUnits)});
    // Pass 0 stands on the major tick already stored, so it adds only the minor ticks that follow
    // it.
    for (int i = 0; i <= mediumsPerMajor; ++i) {
      const double q = p + medium * i;
      if (i != 0 && withMedium) g.ticks.push_back({ToLogicalUnits(Length(q)), RulerTick::Medium});
      if (!withMinor) continue;
      for (int j = 1; j <= minorsPerMedium; ++j)
        g.ticks.push_back({ToLogicalUnits(Length(q + minor * j)), RulerTick::Minor});
    }
  }
  return g;
}
