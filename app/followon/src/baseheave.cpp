/*
 * Closed-form steps of a base heave check, from plan shape and depth through the bearing capacity
 * factor to resistance over heave. Nothing is kept between calls.
 */
#include "baseheave.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace baseheave {

Length Breadth(const Length &breadth, const Length &length) { return std::min(breadth, length); }

Ratio BreadthToLengthRatio(const Length &breadth, const Length &length) {
  return Ratio(std::min(breadth, length).Value() / std::max(breadth, length).Value());
}

Ratio RigidLayerCorrection(const Length &D, const Length &B) {
  // No finite positive thickness D means no correction.
  if (!std::isfinite(D.Value()) || !(D.Value() > 0.0) || !(B.Value() > 0.0)) return Ratio(1.0);
  return Ratio(1.0 + 0.08 * std::pow(D.Value() / B.Value(), -1.4));
}

Ratio Nc(const Ratio &HB, const Ratio &BL, const Ratio &correction) {
  // The depth term stops growing at H/B = 2.5: a ratio of 4 still gives 1.5.
  const double depthTerm = 1.0 + 0.2 * std::min(HB.Value(), 2.5);
  return Ratio(5.0 * (1.0 + 0.2 * BL.Value()) * depthTerm * correction.Value());
}

Pressure WeightedStrength(const Pressure &upper, const Length &t1, const Pressure &lower, const Length &t2) {
  // Negative thicknesses count as zero.
  const double a = std::max(0.0, t1.Value()), b = std::max(0.0, t2.Value());
  if (a + b <= 0.0) return Pressure(0.0);
  return Pressure((upper.Value() * a + lower.Value() * b) / (a + b));
}

Ratio SafetyFactor(const Pressure &resistance, const Pressure &heave) {
  // Zero, negative or NaN heave gives infinity, avoiding the division.
  if (!(heave.Value() > 0.0)) return Ratio(std::numeric_limits<double>::infinity());
  return Ratio(resistance.Value() / heave.Value());
}

}  // namespace baseheave
