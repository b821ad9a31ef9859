// Terzaghi's empirical rules for the lateral pressure of a line load
// parallel to the wall and of a point load (Terzaghi, 1954, "Anchored
// bulkheads"; NAVFAC DM-7.2 figure 3-11), scaled over the height H between
// the surcharge's level and the excavation.
#include <cmath>

#include "exceptions.h"
#include "implementations.h"
#include "linestrip.h"
#include "pointarea.h"
#include "surchargedll.h"

using namespace surch;

namespace {
const TerzaghiParaLineImp paraLine;
const TerzaghiPointImp point;

// z and H below the surcharge's level; false when either is not positive.
bool Heights(const Surcharge &s, const Length &depth, const Length &excavation, double &z, double &H) {
  z = depth.Value() - s.Depth().Value();
  H = excavation.Value() - s.Depth().Value();
  return z > 0 && H > 0;
}
}  // namespace

Pressure TerzaghiParaLineImp::VertStressAt(const Surcharge &, const Length &, const Ratio &, const Ratio &,
                                           const Length &) const {
  throw Exception(SurchargeStrings::InvalidMethodMsg, SurchargeDLL::Instance());
}

Pressure TerzaghiParaLineImp::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &, const Ratio &,
                                           const Length &excavation) const {
  double z, H;
  if (!Heights(s, depth, excavation, z, H)) return Pressure(0.0);
  const auto &line = static_cast<const LineSurcharge &>(s);
  const double Q = line.Magnitude().Value(), m = line.Offset().Value() / H, n = z / H;
  if (m > 0.4) {
    const double d = m * m + n * n;
    return Pressure(1.28 * (Q / H) * m * m * n / (d * d));
  }
  const double d = 0.16 + n * n;
  return Pressure(0.2 * (Q / H) * n / (d * d));
}

Pressure TerzaghiPointImp::VertStressAt(const Surcharge &, const Length &, const Ratio &, const Ratio &,
                                        const Length &) const {
  throw Exception(SurchargeStrings::InvalidMethodMsg, SurchargeDLL::Instance());
}

Pressure TerzaghiPointImp::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &, const Ratio &,
                                        const Length &excavation) const {
  double z, H;
  if (!Heights(s, depth, excavation, z, H)) return Pressure(0.0);
  const auto &p = static_cast<const PointSurcharge &>(s);
  const double P = p.Magnitude().Value(), x = p.Offset().Value(), y = p.OffsetAlong().Value();
  const double m = x / H, n = z / H;
  // The lateral factor falls off with the angle, seen from the section,
  // between the wall's normal and the load: a load straight in front of
  // the section (also at the wall face, x = 0) has c = 1.
  const double t = (x == 0 && y == 0) ? 0.0 : std::atan2(y, x);
  const double ct = std::cos(1.1 * t);
  const double c = ct * ct;
  if (m > 0.4) {
    const double d = m * m + n * n;
    return Pressure(1.77 * (P / (H * H)) * m * m * n * n / (d * d * d) * c);
  }
  const double d = 0.16 + n * n;
  return Pressure(0.28 * (P / (H * H)) * n * n / (d * d * d) * c);
}

std::string Terzaghi::Type() const { return SurchargeString(SurchargeStrings::TerzaghiName); }

const SurchargeMethod::Implementation &Terzaghi::ImplementationFor(const Surcharge &s) {
  switch (ShapeOf(s)) {
    case SurchargeShape::ParaLine: return paraLine;
    case SurchargeShape::Point: return point;
    default: ThrowInvalidMethod();
  }
}

Pressure Terzaghi::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &nu,
                                const Length &excavation) const {
  return ImplementationFor(s).HorzStressAt(s, depth, K, nu, excavation);
}

void Terzaghi::StressesAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &nu,
                          const Length &excavation, Pressure &vertical, Pressure &horizontal) const {
  SurchargeMethod::StressesAt(s, depth, K, nu, excavation, vertical, horizontal);
}
