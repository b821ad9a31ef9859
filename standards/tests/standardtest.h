// Helpers of standardlib's tests: angles in degrees, the wall materials and
// failure states, stream round trips, and a record of a standard's answers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "designstandard.h"
#include "material.h"
#include "objstrm.h"
#include "stress.h"
#include "streamcheck.h"

constexpr double kPi = 3.14159265358979323846;
inline double Rad(double degrees) { return degrees * kPi / 180.0; }
inline double Deg(double radians) { return radians * 180.0 / kPi; }
// atan(tan(phi) / F) in degrees: the design angle of shearing resistance.
inline double DesignPhi(double phiDegrees, double F) { return Deg(std::atan(std::tan(Rad(phiDegrees)) / F)); }

inline const Steel &SteelWall() {
  static const Steel s;
  return s;
}
inline const Concrete &ConcreteWall() {
  static const Concrete c;
  return c;
}
inline const ActiveFailure &Active() {
  static const ActiveFailure a;
  return a;
}
inline const PassiveFailure &Passive() {
  static const PassiveFailure p;
  return p;
}

// A standard written by pointer into a stream: the whole stream.
inline std::string WrittenStandard(const DesignStandard &s) {
  omemstream o;
  DesignStandard::writePtr(o, &s);
  return o.Buffer();
}

// The standard read back from a stream by pointer.
inline std::unique_ptr<DesignStandard> ReadStandard(const std::string &bytes) {
  imemstream in(bytes);
  DesignStandard *s = nullptr;
  DesignStandard::readPtr(in, s);
  return std::unique_ptr<DesignStandard>(s);
}

inline std::string ClassOf(const TStreamableBase *p) { return p ? p->StreamableName() : "null"; }

// Every answer of a standard that the analysis asks for, at the angles
// given, with the strategies named by their stream class.
struct Answers {
  double ext[2][3], ground[2][3];
  double minSurcharge, unitWeight, phiF, cF, cuF, drainedR, undrainedR, moment, shear;
  double singleShort, singleLong, double0, double1, multiShort, multiLong;
  double softened, minActive, earth20, water20;
  unsigned toeIn;
  int equilibrium;
  std::string coeffs, interface, crack, overdig, fos;
};

Answers AnswersOf(const DesignStandard &s, const Angle &phi);

// Compares two answer records; frozenAngleAndProps leaves out nothing but
// notes what the custom standard is allowed to differ in.
void ExpectSameAnswers(const Answers &a, const Answers &b, const std::string &what);
