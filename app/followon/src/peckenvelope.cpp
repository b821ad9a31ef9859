/*
 * Computes Peck's envelopes and the prop loads under them with free functions that keep no state.
 * A kind is chosen first, its MaxDPL function gives the peak pressure, and EarthDPL and WaterDPL
 * spread pressure over the depth z of an excavation H deep. TributaryZones then divides the depth
 * among the props, and PropLoads integrates a pressure function over those zones, using break
 * points such as those from Breaks.
 */
#include "peckenvelope.h"

#include <algorithm>
#include <cstdio>

#include "bastramodule.h"
#include "exceptions.h"
#include "stage.h"

namespace peck {

namespace {
constexpr unsigned kCannotChoose = 1323;
constexpr unsigned kUnknownEnvelope = 1325;
constexpr unsigned kNoStrength = 1326;
constexpr unsigned kSoftClayRange = 1312;
constexpr unsigned kStiffClayRange = 1313;
constexpr unsigned kNoLoad = 1315;
}  // namespace

// An explicit choice of 1 to 3 wins without a look at p or the strength. For 0 the strength is
// asked for only when p is above the clay limit. A proportion between the two limits, or a
// strength between soft and stiff, fits no envelope and throws.
Kind ChooseEnvelope(int choice, double p, const std::function<Pressure()> &averageStrength) {
  switch (choice) {
    case 1: return Kind::Sand;
    case 2: return Kind::StiffClay;
    case 3: return Kind::SoftClay;
    case 0: break;
    default: throw Exception(BastraString(kUnknownEnvelope));
  }
  if (p <= kSandProportion) return Kind::Sand;
  if (p > kClayProportion) {
    const Pressure cu = averageStrength();
    if (cu <= kSoftClayStrength) return Kind::SoftClay;
    if (cu >= kStiffClayStrength) return Kind::StiffClay;
  }
  throw Exception(BastraString(kCannotChoose));
}

Ratio StabilityNumber(const Pressure &sigmaV, const Pressure &cu) {
  // Also refuses NaN.
  if (!(cu.Value() > 0.0)) throw Exception(BastraString(kNoStrength));
  return Ratio(sigmaV.Value() / cu.Value());
}

// With Ka = 0.3, a total stress of 100 and a pore pressure of 40, the peak is 0.65 * 0.3 * 60 =
// 11.7.
Pressure SandMaxDPL(const Ratio &Ka, const Pressure &sigmaV, const Pressure &u) {
  return Pressure(0.65 * Ka.Value() * (sigmaV.Value() - u.Value()));
}

Pressure StiffClayMaxDPL(const Pressure &sigmaV, const Pressure &cu) {
  const Ratio N = StabilityNumber(sigmaV, cu);
  // Written as a negation so that NaN is refused as well.
  if (!(N.Value() < 6.0)) throw Exception(BastraString(kStiffClayRange));
  return Pressure(0.4 * sigmaV.Value());
}

// The floor of 0.3 governs at low N: N = 5 with m = 1 gives 0.2, raised to 0.3. N = 8 gives 0.5,
// or 0.8 with the reduced m.
Ratio SoftClayFactor(const Ratio &N, bool reducedM) {
  const double m = reducedM ? 0.4 : 1.0;
  return Ratio(std::max(0.3, 1.0 - m * 4.0 / N.Value()));
}

Pressure SoftClayMaxDPL(const Pressure &sigmaV, const Pressure &cu, bool reducedM) {
  const Ratio N = StabilityNumber(sigmaV, cu);
  if (!(N.Value() > 4.0)) throw Exception(BastraString(kSoftClayRange));
  return Pressure(SoftClayFactor(N, reducedM).Value() * sigmaV.Value());
}

// Both clays rise from 0 at the top to the peak at H/4; soft clay then holds it down to H, stiff
// clay falls from 3H/4 to 0 at H. For a peak of 80 and H = 8, stiff clay has 40 at depths 1 and 7.
// Outside 0 to H the pressure is 0.
Pressure EarthDPL(Kind kind, const Pressure &maxDPL, const Length &z, const Length &H) {
  if (z.Value() < 0.0 || H.Value() <= 0.0) return Pressure(0.0);
  const double r = z.Value() / H.Value();
  if (r > 1.0) return Pressure(0.0);
  const double m = maxDPL.Value();
  switch (kind) {
    case Kind::Sand: return maxDPL;
    case Kind::StiffClay:
      if (r > 0.75) return Pressure(4.0 * (1.0 - r) * m);
      [[fallthrough]];
    case Kind::SoftClay:
      return Pressure(r > 0.25 ? m : 4.0 * r * m);
  }
  return Pressure(0.0);
}

Pressure WaterDPL(Kind kind, const Length &z, const Pressure &u) {
  // Suction pulls on no prop.
  if (kind != Kind::Sand || z.Value() < 0.0 || !(u.Value() > 0.0)) return Pressure(0.0);
  return u;
}

// A zone ends halfway to the next prop, the last one halfway to H: props at 2 and 5 with H = 9
// give boundaries 3.5 and 7. Depths at or below H are listed as ignored; a repeated depth is
// merged without being listed.
Zones TributaryZones(std::vector<Length> depths, const Length &H) {
  Zones zones;
  // A depth that is no number carries nothing (and would break the sort).
  const auto bad = std::partition(depths.begin(), depths.end(), [](const Length &d) { return !std::isnan(d.Value()); });
  zones.ignored.assign(bad, depths.end());
  depths.erase(bad, depths.end());
  std::sort(depths.begin(), depths.end());
  for (const Length &d : depths) {
    if (!(d < H))
      zones.ignored.push_back(d);
    else if (zones.depths.empty() || zones.depths.back() != d)
      zones.depths.push_back(d);
  }
  for (std::size_t i = 0; i < zones.depths.size(); ++i) {
    const Length &below = i + 1 < zones.depths.size() ? zones.depths[i + 1] : H;
    zones.boundaries.push_back((zones.depths[i] + below) / 2.0);
  }
  return zones;
}

std::string NoLoadWarning(const Length &depth) {
  char number[32];
  // 0 never shows as -0.
  std::snprintf(number, sizeof number, "%.2f", depth.Value() + 0.0);
  return BastraString(kNoLoad) + number + " m";
}

std::vector<Force> PropLoads(const Zones &zones, const Length &wallTop, const std::function<Pressure(const Length &)> &dpl,
                             const std::vector<Length> &breaks) {
  // Trapezium rule between consecutive break points: exact, as the
  // envelope is straight between them.
  auto resultant = [&](double a, double b) {
    std::vector<double> points{a, b};
    for (const Length &x : breaks)
      if (x.Value() > a && x.Value() < b) points.push_back(x.Value());
    std::sort(points.begin(), points.end());
    double sum = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
      const double u = points[i - 1], l = points[i];
      // Evaluated just inside each piece, so that a step at a break
      // belongs to the piece on its own side.
      const double h = l - u;
      // Repeated break points leave a piece of no height.
      if (h <= 0.0) continue;
      const double e = h * 1e-9;
      sum += (dpl(Length(u + e)).Value() + dpl(Length(l - e)).Value()) / 2.0 * h;
    }
    return sum;
  };
  std::vector<Force> loads;
  double top = wallTop.Value();
  for (const Length &boundary : zones.boundaries) {
    loads.push_back(Force(resultant(top, boundary.Value())));
    top = boundary.Value();
  }
  return loads;
}

// The order is free, because PropLoads sorts the points and skips those outside a zone.
std::vector<Length> Breaks(Kind kind, const Length &H, const Length &zw) {
  std::vector<Length> b{Length(0.0), H};
  if (kind != Kind::Sand) b.push_back(H * 0.25);
  if (kind == Kind::StiffClay) b.push_back(H * 0.75);
  if (kind == Kind::Sand && zw < H) b.push_back(zw);
  return b;
}

}  // namespace peck
