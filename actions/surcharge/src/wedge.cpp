// The wedge and Krey methods: the thrust of a line or strip load parallel
// to the wall spread over a band of depth found from the Rankine wedge
// (the band runs from x tan(phi) to x tan(45 + phi/2) when K is the
// Rankine coefficient tan^2(45 - phi/2)), so that the stress integrated
// over depth is the wedge's thrust Q sqrt(K) (q w sqrt(K) for a strip,
// where the wedge's cap does not act). The wedge method spreads it over a
// symmetric triangle, Krey's method over a triangle largest at its top.
#include <algorithm>
#include <cmath>

#include "exceptions.h"
#include "implementations.h"
#include "linestrip.h"
#include "pointarea.h"
#include "surchargedll.h"

using namespace surch;

namespace {
const WedgeMethodParaStripImp wedgeStrip;
const WedgeMethodParaLineImp wedgeLine;
const WedgeMethodAreaImp wedgeArea;
const KreyParaStripImp kreyStrip;
const KreyParaLineImp kreyLine;
const KreyAreaImp kreyArea;

// The depth limits of the band below the surcharge: a = x (1 - K) / (2 r),
// b = x / r, c = w / r (0 for a line), r = sqrt(K).
struct Band {
  double a, b, c;
  Band(double x, double w, double K) {
    const double r = std::sqrt(K);
    a = x * (1 - K) / (2 * r);
    b = x / r;
    c = w / r;
  }
};

// Symmetric triangle over z from a to b + c, 1 at its middle.
double WedgeFactor(const Band &band, double z) {
  const double s = (band.a + band.b + band.c) / 2;
  return std::max(0.0, 1 - std::fabs((s - z) / (s - band.a)));
}

// Triangle over z from a, where it is 1, to b + c, where it is 0. Measured
// below the surcharge's level, as the wedge is: a surcharge below the datum
// moves its band down with it.
double KreyFactor(const Band &band, double z) {
  if (!(z - band.a > 0)) return 0;
  return std::max(0.0, 1 - (z - band.a) / (band.b + band.c - band.a));
}

// The strip formulas on plain numbers; K > 0.
double WedgeStrip(double x, double w, double q, double K, double z) {
  if (!(z > 0 && x > 0)) return 0;
  const double p = 4 * w / (2 * w + x * (1 + K));
  return K * q * std::min(1.0, WedgeFactor(Band(x, w, K), z) * p);
}

double KreyStrip(double x, double w, double q, double K, double z) {
  if (!(z > 0 && x > 0)) return 0;
  const double p = 4 * w / (2 * w + x * (1 + K));
  return K * q * p * KreyFactor(Band(x, w, K), z);
}

double Below(const Surcharge &s, const Length &depth) { return depth.Value() - s.Depth().Value(); }

// An area is worked as the parallel strip of its cross-section, scaled by
// v / (2 x + v) for its length along the wall; none when its offset is not
// greater than its offset along the wall.
template <class StripFormula>
double AreaStress(const Surcharge &s, const Length &depth, double K, StripFormula strip) {
  const auto &a = static_cast<const AreaSurcharge &>(s);
  const double x = a.Offset().Value(), y = a.OffsetAlong().Value(), v = a.WidthAlong().Value();
  if (!(x > y)) return 0;
  return strip(x, a.Width().Value(), a.Magnitude().Value(), K, Below(s, depth)) * v / (2 * x + v);
}

const StripSurcharge &Strip(const Surcharge &s) { return static_cast<const StripSurcharge &>(s); }
const LineSurcharge &Line(const Surcharge &s) { return static_cast<const LineSurcharge &>(s); }

// The vertical stress of every wedge and Krey form: the horizontal over K.
Pressure OverK(const Pressure &horizontal, const Ratio &K) {
  return K.Value() > 0 ? Pressure(horizontal.Value() / K.Value()) : Pressure(0.0);
}
}  // namespace

// K = 0 is the limit of the formulas, 0 Pa; the methods refuse a negative
// K before it comes here.
#define WEDGE_GUARD(K) \
  if (!((K).Value() > 0)) return Pressure(0.0)

Pressure WedgeMethodParaStripImp::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &K,
                                               const Ratio &, const Length &) const {
  WEDGE_GUARD(K);
  const auto &strip = Strip(s);
  return Pressure(WedgeStrip(strip.Offset().Value(), strip.Width().Value(), strip.Magnitude().Value(), K.Value(),
                             Below(s, depth)));
}

Pressure WedgeMethodParaLineImp::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &K,
                                              const Ratio &, const Length &) const {
  WEDGE_GUARD(K);
  const double z = Below(s, depth), x = Line(s).Offset().Value(), Q = Line(s).Magnitude().Value();
  if (!(z > 0 && x > 0)) return Pressure(0.0);
  const double k = K.Value();
  return Pressure(k * (Q / (x * (1 + k) / 4)) * WedgeFactor(Band(x, 0, k), z));
}

Pressure WedgeMethodAreaImp::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &,
                                          const Length &) const {
  WEDGE_GUARD(K);
  return Pressure(AreaStress(s, depth, K.Value(), WedgeStrip));
}

Pressure KreyParaStripImp::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &,
                                        const Length &) const {
  WEDGE_GUARD(K);
  const auto &strip = Strip(s);
  return Pressure(KreyStrip(strip.Offset().Value(), strip.Width().Value(), strip.Magnitude().Value(), K.Value(),
                            Below(s, depth)));
}

Pressure KreyParaLineImp::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &,
                                       const Length &) const {
  WEDGE_GUARD(K);
  const double z = Below(s, depth), x = Line(s).Offset().Value(), Q = Line(s).Magnitude().Value();
  if (!(z > 0 && x > 0)) return Pressure(0.0);
  const double k = K.Value();
  return Pressure(k * Q * (4 / (x * (1 + k))) * KreyFactor(Band(x, 0, k), z));
}

Pressure KreyAreaImp::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &,
                                   const Length &) const {
  WEDGE_GUARD(K);
  return Pressure(AreaStress(s, depth, K.Value(), KreyStrip));
}

#define WEDGE_VERTICAL(Class)                                                                          \
  Pressure Class::VertStressAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &nu, \
                               const Length &excavation) const {                                      \
    return OverK(HorzStressAt(s, depth, K, nu, excavation), K);                                       \
  }
WEDGE_VERTICAL(WedgeMethodParaStripImp)
WEDGE_VERTICAL(WedgeMethodParaLineImp)
WEDGE_VERTICAL(WedgeMethodAreaImp)
WEDGE_VERTICAL(KreyParaStripImp)
WEDGE_VERTICAL(KreyParaLineImp)
WEDGE_VERTICAL(KreyAreaImp)

std::string WedgeMethod::Type() const { return SurchargeString(SurchargeStrings::WedgeName); }
std::string Krey::Type() const { return SurchargeString(SurchargeStrings::KreyName); }

const SurchargeMethod::Implementation &WedgeMethod::ImplementationFor(const Surcharge &s) {
  switch (ShapeOf(s)) {
    case SurchargeShape::ParaStrip: return wedgeStrip;
    case SurchargeShape::ParaLine: return wedgeLine;
    case SurchargeShape::Area: return wedgeArea;
    default: ThrowInvalidMethod();
  }
}

const SurchargeMethod::Implementation &Krey::ImplementationFor(const Surcharge &s) {
  switch (ShapeOf(s)) {
    case SurchargeShape::ParaStrip: return kreyStrip;
    case SurchargeShape::ParaLine: return kreyLine;
    case SurchargeShape::Area: return kreyArea;
    default: ThrowInvalidMethod();
  }
}

void WedgeMethod::CheckCoefficient(const Ratio &K) const {
  if (K.Value() >= 0 && std::isfinite(K.Value())) return;
  std::string text = SurchargeString(SurchargeStrings::InvalidCoefficientMsg);
  Exception::ReplacePlaceholder(text, "%METHOD", Type());
  Exception::ReplacePlaceholder(text, "%VALUE", Exception::ToText(K.Value()));
  throw Exception(text);
}

Pressure WedgeMethod::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &nu,
                                   const Length &excavation) const {
  const Implementation &imp = ImplementationFor(s);
  CheckCoefficient(K);
  return imp.HorzStressAt(s, depth, K, nu, excavation);
}

Pressure Krey::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &nu,
                            const Length &excavation) const {
  const Implementation &imp = ImplementationFor(s);
  CheckCoefficient(K);
  return imp.HorzStressAt(s, depth, K, nu, excavation);
}

Pressure WedgeMethod::VertStressAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &nu,
                                   const Length &excavation) const {
  return OverK(HorzStressAt(s, depth, K, nu, excavation), K);
}
