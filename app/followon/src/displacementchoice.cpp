/*
 * Decides which displacement profile applies: methods 1 to 3 fix it outright, while method 0 goes
 * by the undrained proportion and then, for clay, by the average strength.
 */
#include "displacementchoice.h"

#include <algorithm>

#include "bastramodule.h"
#include "exceptions.h"

namespace displacementchoice {

namespace {
constexpr unsigned kUnknownProfile = 941;
constexpr unsigned kCannotChoose = 988;
}  // namespace

// With H 4 m and embedment 10 m the depth is 12 m, not 14; a negative embedment counts as zero.
Length ProfileDepth(const Length &H, const Length &embedment) {
  return std::min(H + std::max(embedment, Length(0.0)), H * 3.0);
}

Profile ChooseProfile(int method, double p, const std::function<Pressure()> &averageStrength) {
  switch (method) {
    case 1: return Profile::Sand;
    case 2: return Profile::StiffClay;
    case 3: return Profile::SoftClay;
    case 0: break;
    default: throw Exception(BastraString(kUnknownProfile));
  }
  if (p <= kSandProportion) return Profile::Sand;
  if (p > kClayProportion) {
    const Pressure cu = averageStrength();
    if (cu <= kSoftClayStrength) return Profile::SoftClay;
    if (cu >= kStiffClayStrength) return Profile::StiffClay;
  }
  // Reached by proportions between the two limits and by strengths between soft and stiff.
  throw Exception(BastraString(kCannotChoose));
}

}  // namespace displacementchoice
