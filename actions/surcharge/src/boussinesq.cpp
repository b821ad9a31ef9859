// Boussinesq's solutions for loads on an elastic half-space (Poulos and
// Davis, Elastic Solutions for Soil and Rock Mechanics, 1974: line 2.1,
// strip 2.2, point 1.1; rectangle after Holl, 1940, for Poisson's ratio
// 0.5), and the hybrid elastic method built on them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "implementations.h"
#include "linestrip.h"
#include "pointarea.h"
#include "surchargedll.h"

using namespace surch;

namespace {
constexpr double pi = 3.141592653589793;

// Depth of the point below the surcharge's level.
double Below(const Surcharge &s, const Length &depth) { return depth.Value() - s.Depth().Value(); }
double R(const Surcharge &s) { return static_cast<const FiniteSurcharge &>(s).Reflection().Value(); }

const BoussinesqParaStripImp paraStrip;
const BoussinesqPerpStripImp perpStrip;
const BoussinesqParaLineImp paraLine;
const BoussinesqPerpLineImp perpLine;
const BoussinesqAreaImp area;
const BoussinesqPointImp point;

// A rectangle's stress is a sum of four corner values, each below
// |R q| (pi / 2 + 1) / (2 pi) < 0.41 |R q| (the arctangent below pi / 2,
// either shape part at most 1) and carrying a rounding of a few units in
// its last place; the three additions round once each. What the sum may
// be off by is below 10 epsilon |R q|. Beside the area just below its
// level the four values lie near R q / 4 each while the stress is next to
// nothing, and the sum is then that rounding alone, of either sign: read
// as a stress it would be a negative one (some 1e-16 of the load). A sum
// within 16 epsilon |R q| (3.6e-15 of the load) is that residue and is
// nought, as a true stress that small is to every figure the calculation
// gives (0.7 nPa under 100 kPa with R = 2).
double WithoutResidue(double sum, double Rq) {
  constexpr double kResidue = 16 * std::numeric_limits<double>::epsilon();
  return std::fabs(sum) <= kResidue * std::fabs(Rq) ? 0.0 : sum;
}
}  // namespace

// ---- strips

double BoussinesqStripImp::Angle(const Surcharge &s, const Length &depth) {
  const double z = Below(s, depth);
  if (!(z > 0)) return 0;
  const auto &strip = static_cast<const StripSurcharge &>(s);
  const double x = strip.Offset().Value(), w = strip.Width().Value();
  return std::atan((x + w) / z) - std::atan(x / z);
}

bool BoussinesqStripImp::AnglesAt(const Surcharge &s, const Length &depth, Angles &angles) {
  const double z = Below(s, depth);
  if (!(z > 0)) return false;
  const auto &strip = static_cast<const StripSurcharge &>(s);
  const double x = strip.Offset().Value(), w = strip.Width().Value();
  const double d = std::atan(x / z);
  const double a = std::atan((x + w) / z) - d;
  angles.a = a;
  angles.sinA = std::sin(a);
  angles.cosA2d = std::cos(a + 2 * d);
  return true;
}

double BoussinesqStripImp::Term(const Surcharge &s, const Angles &angles, int sign) {
  const double q = static_cast<const StripSurcharge &>(s).Magnitude().Value();
  return (q / pi) * (angles.a + sign * angles.sinA * angles.cosA2d);
}

double BoussinesqStripImp::Term(const Surcharge &s, const Length &depth, int sign) {
  Angles angles;
  if (!AnglesAt(s, depth, angles)) return 0;
  return Term(s, angles, sign);
}

Pressure BoussinesqParaStripImp::VertStressAt(const Surcharge &s, const Length &depth, const Ratio &, const Ratio &,
                                              const Length &) const {
  return Pressure(R(s) * Term(s, depth, +1));
}

Pressure BoussinesqParaStripImp::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &, const Ratio &,
                                              const Length &) const {
  return Pressure(R(s) * Term(s, depth, -1));
}

Pressure BoussinesqPerpStripImp::VertStressAt(const Surcharge &s, const Length &depth, const Ratio &, const Ratio &,
                                              const Length &) const {
  return Pressure(Term(s, depth, +1));
}

// Both in-plane stresses from one evaluation of the angles.
void BoussinesqParaStripImp::StressesAt(const Surcharge &s, const Length &depth, const Ratio &, const Ratio &,
                                        const Length &, Pressure &vertical, Pressure &horizontal) const {
  double plus = 0, minus = 0;
  Angles angles;
  if (AnglesAt(s, depth, angles)) {
    plus = Term(s, angles, +1);
    minus = Term(s, angles, -1);
  }
  vertical = Pressure(R(s) * plus);
  horizontal = Pressure(R(s) * minus);
}

// Out of the strip's plane: nu times the sum of the two in-plane stresses.
Pressure BoussinesqPerpStripImp::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &,
                                              const Ratio &nu, const Length &) const {
  const double q = static_cast<const StripSurcharge &>(s).Magnitude().Value();
  return Pressure((2 / pi) * q * nu.Value() * Angle(s, depth));
}

// The vertical term and the angle of the horizontal stress, from one
// evaluation of the angles (the angle is the same difference of the same
// two arctangents).
void BoussinesqPerpStripImp::StressesAt(const Surcharge &s, const Length &depth, const Ratio &, const Ratio &nu,
                                        const Length &, Pressure &vertical, Pressure &horizontal) const {
  double plus = 0, angle = 0;
  Angles angles;
  if (AnglesAt(s, depth, angles)) {
    plus = Term(s, angles, +1);
    angle = angles.a;
  }
  vertical = Pressure(plus);
  const double q = static_cast<const StripSurcharge &>(s).Magnitude().Value();
  horizontal = Pressure((2 / pi) * q * nu.Value() * angle);
}

// ---- lines

Pressure BoussinesqLineImp::VertStressAt(const Surcharge &s, const Length &depth, const Ratio &, const Ratio &,
                                         const Length &) const {
  const double z = Below(s, depth);
  if (!(z > 0)) return Pressure(0.0);
  const auto &line = static_cast<const LineSurcharge &>(s);
  const double x = line.Offset().Value(), Q = line.Magnitude().Value();
  const double rho2 = x * x + z * z;
  return Pressure((2 * Q) * (z * z / rho2) * (z / rho2) / pi);
}

Pressure BoussinesqParaLineImp::VertStressAt(const Surcharge &s, const Length &depth, const Ratio &K,
                                             const Ratio &nu, const Length &excavation) const {
  return Pressure(R(s) * BoussinesqLineImp::VertStressAt(s, depth, K, nu, excavation).Value());
}

Pressure BoussinesqParaLineImp::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &, const Ratio &,
                                             const Length &) const {
  const double z = Below(s, depth);
  if (!(z > 0)) return Pressure(0.0);
  const auto &line = static_cast<const LineSurcharge &>(s);
  const double x = line.Offset().Value(), Q = line.Magnitude().Value();
  const double rho2 = x * x + z * z;
  return Pressure((Q / rho2) * z * (x * x / rho2) * R(s) * (2 / pi));
}

Pressure BoussinesqPerpLineImp::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &,
                                             const Ratio &nu, const Length &) const {
  const double z = Below(s, depth);
  if (!(z > 0)) return Pressure(0.0);
  const auto &line = static_cast<const LineSurcharge &>(s);
  const double x = line.Offset().Value(), Q = line.Magnitude().Value();
  return Pressure((2 / pi) * (Q * z / (x * x + z * z)) * nu.Value());
}

// ---- point

Pressure BoussinesqPointImp::VertStressAt(const Surcharge &s, const Length &depth, const Ratio &, const Ratio &,
                                          const Length &) const {
  const double z = Below(s, depth);
  if (!(z > 0)) return Pressure(0.0);
  const auto &p = static_cast<const PointSurcharge &>(s);
  const double x = p.Offset().Value(), y = p.OffsetAlong().Value(), P = p.Magnitude().Value();
  const double rho2 = x * x + y * y + z * z, rho = std::sqrt(rho2);
  const double c = z / rho;
  return Pressure(R(s) * (3 * P / (2 * pi)) / rho2 * (c * c * c));
}

// The radial stress, from the load towards the point.
Pressure BoussinesqPointImp::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &, const Ratio &nu,
                                          const Length &) const {
  const double z = Below(s, depth);
  if (!(z > 0)) return Pressure(0.0);
  const auto &p = static_cast<const PointSurcharge &>(s);
  const double x = p.Offset().Value(), y = p.OffsetAlong().Value(), P = p.Magnitude().Value();
  const double r2 = x * x + y * y, rho2 = r2 + z * z, rho = std::sqrt(rho2);
  return Pressure(R(s) * P * (3 * r2 * z / (rho2 * rho) - (1 - 2 * nu.Value()) * rho / (rho + z)) / (2 * pi * rho2));
}

// ---- rectangle

double BoussinesqAreaImp::VertShapeFunctor::operator()(double z, double X, double Y) const {
  const double rho = std::sqrt(z * z + X * X + Y * Y);
  return (z * X) * (1 / (X * X + z * z) + 1 / (Y * Y + z * z)) * (Y / rho);
}

// The stress normal to the wall, X being the distance from it (Holl's
// sigma_x; the same form with z^2 + Y^2 would be the stress along the wall).
double BoussinesqAreaImp::HorzShapeFunctor::operator()(double z, double X, double Y) const {
  const double rho = std::sqrt(z * z + X * X + Y * Y);
  return -(z * X * Y) / (rho * (z * z + X * X));
}

double BoussinesqAreaImp::Stress(const Surcharge &s, const Length &depth, const ShapeFunctor &shape) {
  const double z = Below(s, depth);
  if (!(z > 0)) return 0;
  const auto &a = static_cast<const AreaSurcharge &>(s);
  const double x = a.Offset().Value(), w = a.Width().Value(), y = a.OffsetAlong().Value(),
               v = a.WidthAlong().Value(), q = a.Magnitude().Value(), r = R(s);
  // The corner value of the rectangle from (0, 0) to (X, Y); odd in X and
  // in Y, so a rectangle across the section line is the same sum.
  auto F = [&](double X, double Y) {
    const double rho = std::sqrt(z * z + Y * Y + X * X);
    return r * q * (std::atan(X * Y / (z * rho)) + shape(z, X, Y)) / (2 * pi);
  };
  double sum = F(x + w, y + v);
  sum -= F(x, y + v);
  sum -= F(x + w, y);
  sum += F(x, y);
  return WithoutResidue(sum, r * q);
}

// The four corners once for both stresses: the arctangent of each corner
// is shared, the shape parts are the two functors', and each sum is taken
// in the order of Stress and read as Stress reads it.
void BoussinesqAreaImp::StressesAt(const Surcharge &s, const Length &depth, const Ratio &, const Ratio &,
                                   const Length &, Pressure &vertical, Pressure &horizontal) const {
  const double z = Below(s, depth);
  if (!(z > 0)) {
    vertical = Pressure(0.0);
    horizontal = Pressure(0.0);
    return;
  }
  const auto &a = static_cast<const AreaSurcharge &>(s);
  const double x = a.Offset().Value(), w = a.Width().Value(), y = a.OffsetAlong().Value(),
               v = a.WidthAlong().Value(), q = a.Magnitude().Value(), r = R(s);
  const VertShapeFunctor vertShape;
  const HorzShapeFunctor horzShape;
  double fv = 0, fh = 0;
  auto F = [&](double X, double Y) {
    const double rho = std::sqrt(z * z + Y * Y + X * X);
    const double t = std::atan(X * Y / (z * rho));
    fv = r * q * (t + vertShape(z, X, Y)) / (2 * pi);
    fh = r * q * (t + horzShape(z, X, Y)) / (2 * pi);
  };
  F(x + w, y + v);
  double sv = fv, sh = fh;
  F(x, y + v);
  sv -= fv;
  sh -= fh;
  F(x + w, y);
  sv -= fv;
  sh -= fh;
  F(x, y);
  sv += fv;
  sh += fh;
  vertical = Pressure(WithoutResidue(sv, r * q));
  horizontal = Pressure(WithoutResidue(sh, r * q));
}

Pressure BoussinesqAreaImp::VertStressAt(const Surcharge &s, const Length &depth, const Ratio &, const Ratio &,
                                         const Length &) const {
  return Pressure(Stress(s, depth, VertShapeFunctor()));
}

Pressure BoussinesqAreaImp::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &, const Ratio &,
                                         const Length &) const {
  return Pressure(Stress(s, depth, HorzShapeFunctor()));
}

// ---- the methods

Boussinesq::~Boussinesq() = default;

std::string Boussinesq::Type() const { return SurchargeString(SurchargeStrings::BoussinesqName); }
std::string HybridElastic::Type() const { return SurchargeString(SurchargeStrings::HybridElasticName); }

SurchargeShape ShapeOf(const Surcharge &s) {
  const std::type_info &t = typeid(s);
  if (t == typeid(ParaStripSurcharge)) return SurchargeShape::ParaStrip;
  if (t == typeid(PerpStripSurcharge)) return SurchargeShape::PerpStrip;
  if (t == typeid(ParaLineSurcharge)) return SurchargeShape::ParaLine;
  if (t == typeid(PerpLineSurcharge)) return SurchargeShape::PerpLine;
  if (t == typeid(AreaSurcharge)) return SurchargeShape::Area;
  if (t == typeid(PointSurcharge)) return SurchargeShape::Point;
  if (dynamic_cast<const ParaStripSurcharge *>(&s)) return SurchargeShape::ParaStrip;
  if (dynamic_cast<const PerpStripSurcharge *>(&s)) return SurchargeShape::PerpStrip;
  if (dynamic_cast<const ParaLineSurcharge *>(&s)) return SurchargeShape::ParaLine;
  if (dynamic_cast<const PerpLineSurcharge *>(&s)) return SurchargeShape::PerpLine;
  if (dynamic_cast<const AreaSurcharge *>(&s)) return SurchargeShape::Area;
  if (dynamic_cast<const PointSurcharge *>(&s)) return SurchargeShape::Point;
  return SurchargeShape::Other;
}

const SurchargeMethod::Implementation &Boussinesq::ImplementationFor(const Surcharge &s) {
  switch (ShapeOf(s)) {
    case SurchargeShape::ParaStrip: return paraStrip;
    case SurchargeShape::PerpStrip: return perpStrip;
    case SurchargeShape::ParaLine: return paraLine;
    case SurchargeShape::PerpLine: return perpLine;
    case SurchargeShape::Area: return area;
    case SurchargeShape::Point: return point;
    case SurchargeShape::Other: break;
  }
  ThrowInvalidMethod();
}

std::unique_ptr<SurchargeMethod::Implementation> Boussinesq::CreateImplementation(const Surcharge &s) const {
  const Implementation &imp = ImplementationFor(s);
  if (&imp == &paraStrip) return std::make_unique<BoussinesqParaStripImp>();
  if (&imp == &perpStrip) return std::make_unique<BoussinesqPerpStripImp>();
  if (&imp == &paraLine) return std::make_unique<BoussinesqParaLineImp>();
  if (&imp == &perpLine) return std::make_unique<BoussinesqPerpLineImp>();
  if (&imp == &area) return std::make_unique<BoussinesqAreaImp>();
  return std::make_unique<BoussinesqPointImp>();
}

Pressure Boussinesq::VertStressAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &nu,
                                  const Length &excavation) const {
  return ImplementationFor(s).VertStressAt(s, depth, K, nu, excavation);
}

// Tension does not reach the wall: an elastic horizontal stress below 0
// (the point load's radial stress near the surface for nu < 0.5) is 0.
Pressure Boussinesq::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &nu,
                                  const Length &excavation) const {
  const double h = ImplementationFor(s).HorzStressAt(s, depth, K, nu, excavation).Value();
  return Pressure(h > 0 ? h : 0.0);
}

void Boussinesq::StressesAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &nu,
                            const Length &excavation, Pressure &vertical, Pressure &horizontal) const {
  if (typeid(*this) != typeid(Boussinesq)) {
    SurchargeMethod::StressesAt(s, depth, K, nu, excavation, vertical, horizontal);
    return;
  }
  ImplementationFor(s).StressesAt(s, depth, K, nu, excavation, vertical, horizontal);
  const double h = horizontal.Value();
  horizontal = Pressure(h > 0 ? h : 0.0);
}

void HybridElastic::StressesAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &nu,
                               const Length &excavation, Pressure &vertical, Pressure &horizontal) const {
  if (typeid(*this) != typeid(HybridElastic)) {
    SurchargeMethod::StressesAt(s, depth, K, nu, excavation, vertical, horizontal);
    return;
  }
  // Boussinesq's vertical stress, as VertStressAt gives it.
  vertical = ImplementationFor(s).VertStressAt(s, depth, K, nu, excavation);
  horizontal = Pressure(K.Value() * vertical.Value());
}

Pressure HybridElastic::HorzStressAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &nu,
                                     const Length &excavation) const {
  return Pressure(K.Value() * VertStressAt(s, depth, K, nu, excavation).Value());
}
