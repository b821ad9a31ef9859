// Helpers of surchargelib's tests: surcharges of each kind built from a few
// numbers, thrown texts, and object records written by hand.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "exceptions.h"
#include "linestrip.h"
#include "objstrm.h"
#include "pointarea.h"
#include "surchargedll.h"
#include "surchmethod.h"
#include "uniform.h"

using Length = surch::Length;
using Ratio = surch::Ratio;
using Pressure = surch::Pressure;
using LineForce = surch::LineForce;
using Force = surch::Force;

constexpr double kPi = 3.14159265358979323846;

// The five methods by number: Boussinesq, hybrid elastic, Terzaghi, wedge,
// Krey (4 and above).
inline std::unique_ptr<SurchargeMethod> MakeMethod(int i) {
  switch (i) {
    case 0: return std::make_unique<Boussinesq>();
    case 1: return std::make_unique<HybridElastic>();
    case 2: return std::make_unique<Terzaghi>();
    case 3: return std::make_unique<WedgeMethod>();
    default: return std::make_unique<Krey>();
  }
}

// Surcharges at a depth, with a reflection parameter and a method (owned
// by the surcharge; null gives the hybrid elastic method).
inline std::unique_ptr<ParaLineSurcharge> ParaLine(double Q, double x, SurchargeMethod *m = nullptr,
                                                   double depth = 0, double R = 2) {
  return std::make_unique<ParaLineSurcharge>("line", LineForce(Q), Length(depth), Length(x), Action::Variable,
                                             Action::Unfavourable, Ratio(R), m);
}
inline std::unique_ptr<PerpLineSurcharge> PerpLine(double Q, double x, SurchargeMethod *m = nullptr,
                                                   double depth = 0, double R = 2) {
  return std::make_unique<PerpLineSurcharge>("line", LineForce(Q), Length(depth), Length(x), Action::Variable,
                                             Action::Unfavourable, Ratio(R), m);
}
inline std::unique_ptr<ParaStripSurcharge> ParaStrip(double q, double x, double w, SurchargeMethod *m = nullptr,
                                                     double depth = 0, double R = 2) {
  return std::make_unique<ParaStripSurcharge>("strip", Pressure(q), Length(depth), Length(x), Length(w),
                                              Action::Variable, Action::Unfavourable, Ratio(R), m);
}
inline std::unique_ptr<PerpStripSurcharge> PerpStrip(double q, double x, double w, SurchargeMethod *m = nullptr,
                                                     double depth = 0, double R = 2) {
  return std::make_unique<PerpStripSurcharge>("strip", Pressure(q), Length(depth), Length(x), Length(w),
                                              Action::Variable, Action::Unfavourable, Ratio(R), m);
}
inline std::unique_ptr<PointSurcharge> Point(double P, double x, double y, SurchargeMethod *m = nullptr,
                                             double depth = 0, double R = 2) {
  return std::make_unique<PointSurcharge>("point", Force(P), Length(depth), Length(x), Length(y), Action::Variable,
                                          Action::Unfavourable, Ratio(R), m);
}
// Arguments in the class's order: offset, offset along, width, width along.
inline std::unique_ptr<AreaSurcharge> Area(double q, double x, double y, double w, double v,
                                           SurchargeMethod *m = nullptr, double depth = 0, double R = 2) {
  return std::make_unique<AreaSurcharge>("area", Pressure(q), Length(depth), Length(x), Length(y), Length(w),
                                         Length(v), Action::Variable, Action::Unfavourable, Ratio(R), m);
}

// The stresses of a surcharge at a depth (K, nu, excavation depth).
inline double Vert(const Surcharge &s, double depth, double K = 0.5, double nu = 0.3, double exc = 0) {
  return s.VertStressAt(Length(depth), Ratio(K), Ratio(nu), Length(exc)).Value();
}
inline double Horz(const Surcharge &s, double depth, double K = 0.5, double nu = 0.3, double exc = 0) {
  return s.HorzStressAt(Length(depth), Ratio(K), Ratio(nu), Length(exc)).Value();
}

// The message of what f throws as an exception of type E; fails the test
// when it throws nothing or something else.
template <class E, class F>
std::string ThrownText(F f) {
  try {
    f();
  } catch (const E &e) {
    return e.what();
  } catch (const std::exception &e) {
    ADD_FAILURE() << "threw another exception: " << e.what();
    return {};
  }
  ADD_FAILURE() << "threw nothing";
  return {};
}

inline std::string Text(unsigned id) { return SurchargeString(id); }

// The bytes that body writes, without the stream header.
inline std::string RecordBody(const std::function<void(opstream &)> &body) {
  omemstream o;
  std::size_t header = o.Size();
  body(o);
  return o.Buffer().substr(header);
}

// An object record of the class and version with the body given, as it
// stands inside a stream (no header).
inline std::string Record(const std::string &className, uint32 version, const std::string &body) {
  return RecordBody([&](opstream &o) {
    o.writeString(className);
    o.writeWord32(version);
    o.writeWord32(static_cast<uint32>(body.size()));
    o.writeBytes(body.data(), body.size());
  });
}

// A whole stream holding one pointer record of a new object.
inline std::string StreamWithPointer(const std::string &record) {
  omemstream o;
  o.writeByte(1);
  o.writeBytes(record.data(), record.size());
  return o.Buffer();
}
