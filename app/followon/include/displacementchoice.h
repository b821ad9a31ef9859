// The choice of the soil profile for the displacement estimates behind a
// wall (sand, stiff clay or soft clay) from the design options, or
// automatically from the undrained proportion and average undrained
// strength of the retained ground down to the depth that moves.
#pragma once

#include <functional>

#include "quantity.h"

namespace displacementchoice {

using Length = Quantity<0, 1, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;

enum class Profile { Sand, StiffClay, SoftClay };

inline constexpr double kSandProportion = 0.33;
inline constexpr double kClayProportion = 0.67;
inline const Pressure kSoftClayStrength{40e3};
inline const Pressure kStiffClayStrength{75e3};

// The depth of ground that the choice looks at: to the wall toe (H plus
// the embedment), but no deeper than 3 H.
Length ProfileDepth(const Length &H, const Length &embedment);

// Method 1 sand, 2 stiff clay, 3 soft clay; 0 automatic: p <= 0.33 sand,
// p > 0.67 clay (soft at an average strength, asked for only then, of
// 40 kPa or less, stiff at 75 kPa or more), anything else the Exception
// with string 988. Any other method is the Exception with string 941.
Profile ChooseProfile(int method, double undrainedProportion, const std::function<Pressure()> &averageStrength);

}  // namespace displacementchoice
