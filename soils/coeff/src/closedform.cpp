// Coulomb's and Rankine's closed-form coefficients, and the user's own.
#include <cmath>
#include <ostream>

#include "epcoeffsdll.h"
#include "exceptions.h"
#include "streaming.h"
#include "limitingcoeffs.h"
#include "stress.h"

namespace {

constexpr double pi = 3.141592653589793;

// A radicand that the validation keeps >= 0 may come out a rounding below
// it (slope equal to friction); anything clearly negative stays negative and
// gives a NaN, which the coefficient queries refuse.
double ClampRadicand(double q) { return (q < 0 && q > -1e-12) ? 0.0 : q; }

// Coulomb's denominator 1 + s sqrt(sin(phi + delta) sin(phi - s beta) /
// (cos delta cos beta)).
double CoulombDenominator(double s, double phi, double delta, double beta) {
  const double cosDelta = std::sin(pi / 2 - s * delta);
  const double cosBeta = std::sin(pi / 2 + beta);
  const double q = ClampRadicand(std::sin(phi + delta) * std::sin(phi - s * beta) /
                                 (cosDelta * cosBeta));
  return 1 + s * std::sqrt(q);
}

const TStreamableClass coulombRegistration("Coulomb", &Coulomb::Build);
const TStreamableClass rankineRegistration("Rankine", &Rankine::Build);
const TStreamableClass customRegistration("CustomCoeffs", &CustomCoeffs::Build);

}  // namespace

// Coulomb

std::string Coulomb::Type() const { return CoeffString(CoeffStrings::CoulombName); }

bool Coulomb::IsValidFriction(const Angle &friction) const {
  return LimitingCoeffs::IsValidFriction(friction) && friction <= 60.0;
}

bool Coulomb::IsPassiveDefined(const Angle &friction, const Angle &wallFriction,
                               const Angle &slope) {
  const double d =
      CoulombDenominator(-1, friction.Radians(), wallFriction.Radians(), slope.Radians());
  return d >= PassiveDenominatorLimit;  // false for a NaN too
}

Coulomb::Ratio Coulomb::CalculateK(const FailureState &state) const {
  return CalculateK(static_cast<double>(state));
}

Coulomb::Ratio Coulomb::CalculateK(double s) const {
  const double phi = Friction().Radians();
  const double delta = WallFriction().Radians();
  const double beta = Slope().Radians();
  const double d = CoulombDenominator(s, phi, delta, beta);
  if (s < 0 && !(d >= PassiveDenominatorLimit)) {
    std::string msg = CoeffString(CoeffStrings::CoulombPassiveMsg);
    Exception::ReplacePlaceholder(msg, "%VALUE", Exception::ToText(Friction().Degrees()));
    Exception::ReplacePlaceholder(msg, "%VALUE", Exception::ToText(WallFriction().Degrees()));
    throw InvalidInput(msg, "Coulomb::CalculateK", Slope().Degrees());
  }
  // cos^2 phi cos delta / (cos delta D^2): the horizontal component for a
  // vertical wall back, the factors cos delta cancelling.
  const double cosPhi = std::sin(pi / 2 + s * phi);
  return Ratio(cosPhi * cosPhi / (d * d));
}

void Coulomb::CalculateKa() const { SetKa(CalculateK(ActiveFailure())); }
void Coulomb::CalculateKp() const { SetKp(CalculateK(PassiveFailure())); }

TStreamer *Coulomb::Build(TStreamableBase *obj) {
  return BuildStreamer<Coulomb>(obj);
}

// Rankine

std::string Rankine::Type() const { return CoeffString(CoeffStrings::RankineName); }

bool Rankine::IsValidFriction(const Angle &friction) const {
  return LimitingCoeffs::IsValidFriction(friction) && friction <= 60.0;
}

// The Rankine stress on the wall is inclined at the slope, so the wall must
// be rough enough to carry it: slope <= wall friction. The test is made on
// the new slope and wall friction together, so that Set never judges a wall
// friction against the slope the object held before.
bool Rankine::IsValidSlope(const Angle &slope, const Angle &friction,
                           const Angle &wallFriction) const {
  return LimitingCoeffs::IsValidSlope(slope, friction, wallFriction) && slope <= wallFriction;
}

Rankine::Ratio Rankine::CalculateK(const FailureState &state) const {
  return CalculateK(static_cast<double>(state));
}

Rankine::Ratio Rankine::CalculateK(double s) const {
  const double cosBeta = Slope().cos();
  const double cosPhi = Friction().cos();
  const double r = std::sqrt(ClampRadicand(-cosPhi * cosPhi + cosBeta * cosBeta));
  return Ratio(cosBeta * cosBeta * (cosBeta - s * r) / (cosBeta + s * r));
}

void Rankine::CalculateKa() const { SetKa(CalculateK(ActiveFailure())); }
void Rankine::CalculateKp() const { SetKp(CalculateK(PassiveFailure())); }

TStreamer *Rankine::Build(TStreamableBase *obj) {
  return BuildStreamer<Rankine>(obj);
}

// CustomCoeffs

CustomCoeffs::CustomCoeffs() : CustomCoeffs(Ratio(3), Ratio(0), Ratio(1), Ratio(0)) {}

CustomCoeffs::CustomCoeffs(const Ratio &ka, const Ratio &kac, const Ratio &kp, const Ratio &kpc) {
  Ka(ka);
  Kac(kac);
  Kp(kp);
  Kpc(kpc);
}

std::string CustomCoeffs::Type() const { return CoeffString(CoeffStrings::CustomName); }

bool CustomCoeffs::IsValidKa(const Ratio &v) const { return v.Value() > 0 && v.Value() <= 3; }
bool CustomCoeffs::IsValidKac(const Ratio &v) const { return v.Value() >= 0 && v.Value() <= 2.85; }
bool CustomCoeffs::IsValidKp(const Ratio &v) const { return v.Value() >= 1 && v.Value() <= 15; }
bool CustomCoeffs::IsValidKpc(const Ratio &v) const { return v.Value() >= 0 && v.Value() <= 10; }

bool CustomCoeffs::HoldsValidCoefficients() const {
  return IsValidKa(LimitingCoeffs::Ka()) && IsValidKac(LimitingCoeffs::Kac()) &&
         IsValidKp(LimitingCoeffs::Kp()) && IsValidKpc(LimitingCoeffs::Kpc());
}

void CustomCoeffs::Ka(const Ratio &v) {
  if (!IsValidKa(v)) throw InvalidInput("CustomCoeffs::Ka", v.Value());
  SetKa(v);
}

void CustomCoeffs::Kac(const Ratio &v) {
  if (!IsValidKac(v)) throw InvalidInput("CustomCoeffs::Kac", v.Value());
  SetKac(v);
}

void CustomCoeffs::Kp(const Ratio &v) {
  if (!IsValidKp(v)) throw InvalidInput("CustomCoeffs::Kp", v.Value());
  SetKp(v);
}

void CustomCoeffs::Kpc(const Ratio &v) {
  if (!IsValidKpc(v)) throw InvalidInput("CustomCoeffs::Kpc", v.Value());
  SetKpc(v);
}

void CustomCoeffs::Print(std::ostream &os, const OutputParams &params) const {
  LimitingCoeffs::Print(os, params);
  // A dimensionless quantity prints as its bare number.
  os << '\n' << CoeffString(CoeffStrings::KaLabel) << " = " << Ka().Value();
  os << '\n' << CoeffString(CoeffStrings::KacLabel) << " = " << Kac().Value();
  os << '\n' << CoeffString(CoeffStrings::KpLabel) << " = " << Kp().Value();
  os << '\n' << CoeffString(CoeffStrings::KpcLabel) << " = " << Kpc().Value();
}

TStreamer *CustomCoeffs::Build(TStreamableBase *obj) {
  return BuildStreamer<CustomCoeffs>(obj);
}

ipstream &readPtr(ipstream &in, Coulomb *&c) {
  c = ReadTypedPointer<Coulomb>(in, "Coulomb");
  return in;
}

ipstream &readPtr(ipstream &in, Rankine *&c) {
  c = ReadTypedPointer<Rankine>(in, "Rankine");
  return in;
}

ipstream &readPtr(ipstream &in, CustomCoeffs *&c) {
  c = ReadTypedPointer<CustomCoeffs>(in, "CustomCoeffs");
  return in;
}
