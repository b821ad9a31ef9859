#include "angle.h"

#include <cmath>

namespace {

// The double nearest to pi; the conversion factors are formed in extended
// precision so that a whole number of degrees comes back as it went in.
constexpr long double pi = 3.141592653589793L;
constexpr long double inverseOf180 = 1.0L / 180.0L;
constexpr long double inverseOfPi = 1.0L / pi;

double Reciprocal(double v) { return (v == 0 || std::isnan(v)) ? HUGE_VAL : 1.0 / v; }

const TStreamableClass angleRegistration("Angle", &Angle::Streamer::Build);

}  // namespace

double Angle::ToRadians(double degrees) {
  return static_cast<double>(static_cast<long double>(degrees) * pi * inverseOf180);
}

double Angle::ToDegrees(double radians) {
  return static_cast<double>(inverseOfPi * static_cast<long double>(radians) * 180.0L);
}

Angle::Angle(double degrees) : radians_(ToRadians(degrees)) {}
Angle::Angle(int degrees) : radians_(ToRadians(degrees)) {}

Angle Angle::FromRadians(double radians) {
  Angle a;
  a.radians_ = radians;
  return a;
}

double Angle::Degrees() const { return ToDegrees(radians_); }

double Angle::sin() const { return std::sin(radians_); }
double Angle::cos() const { return std::cos(radians_); }
double Angle::tan() const { return std::tan(radians_); }
double Angle::sec() const { return Reciprocal(std::cos(radians_)); }
double Angle::cosec() const { return Reciprocal(std::sin(radians_)); }
double Angle::cot() const { return Reciprocal(std::tan(radians_)); }

void Angle::Streamer::Write(opstream &out) const { out.writeDouble(GetAngle()->radians_); }

void *Angle::Streamer::Read(ipstream &in, uint32 version) const {
  Angle *a = GetAngle();
  a->radians_ = in.readDouble();
  return a;
}

TStreamer *Angle::Streamer::Build(TStreamableBase *obj) {
  if (!obj) return new Streamer(new Angle(streamableInit));
  return new Streamer(dynamic_cast<Angle *>(obj));
}

// Read in place and forgotten by the stream, as quantities are: no record
// refers to an angle, and the one read is often a reader's local.
ipstream &readRef(ipstream &in, Angle &a) {
  in.readTransient(a);
  return in;
}

opstream &writeRef(opstream &out, const Angle &a) {
  out.writeObject(&a);
  return out;
}

ipstream &readPtr(ipstream &in, Angle *&a) {
  a = ReadTypedPointer<Angle>(in, "Angle");
  return in;
}

opstream &writePtr(opstream &out, const Angle *a) {
  out.writeObjectPointer(a);
  return out;
}

namespace {
const Quantity<0, 1, -2, double> standardGravity(9.80665);
}

Quantity<0, 1, -2, double> Gravity() { return standardGravity; }

Quantity<1, -3, 0, double> WeightToDensity(const Quantity<1, -2, -2, double> &weight) {
  return weight / standardGravity;
}

Quantity<1, -2, -2, double> DensityToWeight(const Quantity<1, -3, 0, double> &density) {
  return density * standardGravity;
}
