// The check of an excavation's base against heave in clay, in the
// bearing-capacity form of Bjerrum & Eide (1956) with Skempton's (1951)
// factor Nc: resistance Nc cu below the formation over the heave load,
// the difference of the vertical total stresses of the two sides at the
// formation.
#pragma once

#include "quantity.h"

namespace baseheave {

using Length = Quantity<0, 1, 0, double>;
using Ratio = Quantity<0, 0, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;

// B/L with B the smaller plan dimension (Skempton's factors need B <= L):
// 1 for a square excavation. Plan dimensions must be above zero.
Ratio BreadthToLengthRatio(const Length &breadth, const Length &length);
// The smaller plan dimension.
Length Breadth(const Length &breadth, const Length &length);

// The factor on Nc for a rigid layer D below the formation under a
// breadth B: 1 + 0.08 (D/B)^-1.4; exactly 1 without a rigid layer
// (D infinite) or with its top at or above the formation (D <= 0).
Ratio RigidLayerCorrection(const Length &depthBelowFormation, const Length &breadth);

// Skempton's Nc: 5 (1 + 0.2 B/L)(1 + 0.2 H/B), the depth term capped at
// H/B = 2.5 (Nc 9 for a deep square excavation), times the correction.
Ratio Nc(const Ratio &depthToBreadth, const Ratio &breadthToLength, const Ratio &rigidLayerCorrection);

// The thickness-weighted average of two strengths over two depth ranges
// (above and below the wall toe): a range of no thickness counts for
// nothing; both of none answers 0.
Pressure WeightedStrength(const Pressure &upper, const Length &upperThickness, const Pressure &lower,
                          const Length &lowerThickness);

// Resistance over heave; with no heave load (zero or less) the base cannot
// heave and the factor is infinite.
Ratio SafetyFactor(const Pressure &resistance, const Pressure &heave);

}  // namespace baseheave
