// Peck's (1969) apparent-pressure envelopes for the prop loads of a
// multi-propped excavation (Terzaghi, Peck & Mesri 1996, art. 46): the
// largest distributed prop load (DPL) of the sand, stiff-clay and soft-clay
// envelopes, their shape over the retained height, the automatic choice of
// envelope, and the tributary zones that turn the envelope into a load on
// each support. Depths are below the retained ground surface, positive
// downwards; pressures in pascals, prop loads in newtons per metre run.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "quantity.h"

namespace peck {

using Length = Quantity<0, 1, 0, double>;
using Ratio = Quantity<0, 0, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;
using Force = Quantity<1, 0, -2, double>;  // per metre run of wall

enum class Kind { Sand, StiffClay, SoftClay };

// The limits of the automatic choice: the undrained proportion of the
// retained height and the average undrained strength.
inline constexpr double kSandProportion = 0.3333;
inline constexpr double kClayProportion = 0.6667;
inline const Pressure kSoftClayStrength{40e3};
inline const Pressure kStiffClayStrength{75e3};

// The envelope the design options choose: 1 sand, 2 stiff clay, 3 soft
// clay, 0 automatic. The automatic choice takes the undrained proportion p
// of the retained height: p <= 0.3333 sand; p > 0.6667 clay, soft at an
// average strength (asked for only then) of 40 kPa or less, stiff at 75 kPa
// or more; anything between is the Exception with string 1323. Any other
// choice is the Exception with string 1325.
Kind ChooseEnvelope(int choice, double undrainedProportion, const std::function<Pressure()> &averageStrength);

// The stability number sigma_v / cu; cu of zero or less is the Exception
// with string 1326.
Ratio StabilityNumber(const Pressure &verticalTotalStressAtH, const Pressure &averageStrength);

// Sand: 0.65 Ka times the vertical effective stress at the excavation
// level, sigma_v(H) - u(H) with u the pore pressure there; the water is the
// envelope's separate water part (WaterDPL), so the pore pressure is
// counted once.
Pressure SandMaxDPL(const Ratio &averageKa, const Pressure &verticalTotalStressAtH, const Pressure &porePressureAtH);

// Stiff clay: 0.4 sigma_v(H) (the middle of Peck's 0.2 to 0.4), for a
// stability number below 6; at 6 or more the Exception with string 1313.
Pressure StiffClayMaxDPL(const Pressure &verticalTotalStressAtH, const Pressure &averageStrength);

// Soft clay: the factor 1 - m 4 / N, with m = 0.4 (reducedM: a cut
// underlain by deep soft clay) or 1, never below Peck's floor of 0.3.
Ratio SoftClayFactor(const Ratio &stabilityNumber, bool reducedM);
// Soft clay: the factor times sigma_v(H), for a stability number above 4;
// at 4 or less the Exception with string 1312.
Pressure SoftClayMaxDPL(const Pressure &verticalTotalStressAtH, const Pressure &averageStrength, bool reducedM);

// The earth part of the envelope at depth z: sand uniform from the ground
// surface; stiff clay rising from 0 at the surface to the maximum at
// 0.25 H, level to 0.75 H and falling to 0 at H; soft clay rising to the
// maximum at 0.25 H and level to H. Zero above the surface and below H.
Pressure EarthDPL(Kind kind, const Pressure &maxDPL, const Length &z, const Length &H);
// The water part: for sand the retained side's pore pressure u at z (z >=
// 0; none where u is not above 0); none for the clays.
Pressure WaterDPL(Kind kind, const Length &z, const Pressure &porePressure);

// The tributary zones of the supports. Only supports above the
// excavation level carry load; supports at one depth share one zone.
struct Zones {
  std::vector<Length> depths;      // the distinct loaded depths, shallowest first
  std::vector<Length> boundaries;  // the lower boundary of each: half-way to the next, the last half-way to H
  std::vector<Length> ignored;     // supports at or below H (or at no depth): no load, warn the user
};
Zones TributaryZones(std::vector<Length> supportDepths, const Length &H);
// The warning for a support that carries no load (string 1315 and its
// depth in metres, two decimals).
std::string NoLoadWarning(const Length &depth);

// The prop load of each zone: the resultant of the envelope (earth plus
// water) from the wall top (the first zone) or the boundary above, down
// to the zone's own boundary; integrated exactly over the envelope's
// straight pieces.
std::vector<Force> PropLoads(const Zones &zones, const Length &wallTop, const std::function<Pressure(const Length &)> &dpl,
                             const std::vector<Length> &breaks);

// The depths at which an envelope of the kind changes slope (0, 0.25 H,
// 0.75 H, H and, for sand, the water table above H).
std::vector<Length> Breaks(Kind kind, const Length &H, const Length &highestWaterTable);

}  // namespace peck
