// A horizon's structural side: the force of the support at its top, the
// shear force and bending moment down its points, and the resultants of its
// pressures and loads.
#include <cmath>

#include "analysisstrings.h"
#include "bastramodule.h"
#include "designstandard.h"
#include "exceptions.h"
#include "horizon.h"
#include "load.h"
#include "subhorizonops.h"
#include "support.h"

using analysis::Force;
using analysis::Length;
using analysis::Pressure;
// analysis::Moment is spelled out at namespace scope: load.h's Moment is the
// concentrated-moment load, and a using-declaration beside it is ambiguous.

namespace {

// A load's value at a level, factored once as an external action when a
// standard is given.
double Factored(double value, const Load &load, const DesignStandard *standard) {
  return standard ? standard->DesignExternalAction(value, load.GetDuration(), load.GetEffect()) : value;
}

// The total pressure of a side known when the pass is made (0, 1 or 2 for
// the nett value): the accessor's side check folds away.
template <int Side>
Pressure TotalPressureOf(const SubHorizon &s) {
  return s.TotalPressure(Side);
}

template <int Side>
Pressure WaterPressureOf(const SubHorizon &s) {
  return s.WaterPressure(Side);
}

// The resultant of the pressures pa at za and pb at zb, varying linearly
// between them.
inline Force TrapezoidForce(const Pressure &pa, const Pressure &pb, const Length &za, const Length &zb) {
  return (pa + pb) / 2 * (zb - za);
}

// Its moment about X: the trapezoid as two triangles, each resultant a
// third of the way from its larger end.
inline analysis::Moment TrapezoidMoment(const Pressure &pa, const Pressure &pb, const Length &za, const Length &zb,
                                        const Length &X) {
  const Length L = zb - za;
  const Length arm1 = X - (za + L / 3);
  const Length arm2 = arm1 - L / 3;
  return pa * L * arm1 / 2 + pb * L * arm2 / 2;
}

// Trapezoidal resultant of a pressure down the points; each point's
// pressure is read once and carried to the next interval.
template <Pressure (*pressure)(const SubHorizon &)>
Force Resultant(const SubHorizonList &points) {
  Force F(0);
  if (points.empty()) return F;
  Pressure pa = pressure(*points.front());
  Length za = points.front()->Depth();
  for (auto it = points.begin() + 1; it != points.end(); ++it) {
    const Pressure pb = pressure(**it);
    const Length zb = (*it)->Depth();
    F += TrapezoidForce(pa, pb, za, zb);
    pa = pb;
    za = zb;
  }
  return F;
}

template <int Side>
analysis::Moment MomentOf(const SubHorizonList &points, const Length &X) {
  analysis::Moment M(0);
  if (points.empty()) return M;
  Pressure pa = points.front()->TotalPressure(Side);
  Length za = points.front()->Depth();
  for (auto it = points.begin() + 1; it != points.end(); ++it) {
    const Pressure pb = (*it)->TotalPressure(Side);
    const Length zb = (*it)->Depth();
    M += TrapezoidMoment(pa, pb, za, zb, X);
    pa = pb;
    za = zb;
  }
  return M;
}

}  // namespace

// ---------------------------------------------------------- prop forces

Force Horizon::HorzPropForce() const { return support ? propForce * support->Inclination().cos() : propForce; }

Force Horizon::AxialPropForce(const Force &horizontal) const {
  if (!support) {
    std::string text = BastraString(AnalysisStrings::NoSupportForPropForce);
    Exception::ReplacePlaceholder(text, "%VALUE", Exception::ToText(Top().Value()));
    throw Exception(text);
  }
  const Angle inclination = support->Inclination();
  const double c = inclination.cos();
  // A support at 90 degrees or more from the horizontal carries no
  // horizontal force (cos 90 degrees is a tiny positive number in floating
  // point, so the angle itself is tested too).
  if (!(inclination < 90.0 && inclination > -90.0 && c > 0)) {
    std::string text = BastraString(AnalysisStrings::SupportCannotCarryHorizontalForce);
    Exception::ReplacePlaceholder(text, "%NAME", support->Name());
    Exception::ReplacePlaceholder(text, "%VALUE", Exception::ToText(support->Inclination().Degrees()));
    throw Exception(text);
  }
  return horizontal / c;
}

void Horizon::StorePropForces(const Force &axial, const Force &design) {
  propForce = axial;
  designPropForce = design;
  const Length spacing = support->Spacing();
  propForcePerProp = axial * spacing;
  designPropForcePerProp = design * spacing;
}

void Horizon::SetSinglePropForce(const Force &horizontal, const DesignStandard *standard, bool shortTerm) {
  const Force F = AxialPropForce(horizontal);
  StorePropForces(F, standard ? standard->DesignSinglePropForce(F, shortTerm) : F);
}

void Horizon::SetDoublePropForce(const Force &horizontal, const DesignStandard *standard, unsigned prop,
                                 bool shortTerm) {
  const Force F = AxialPropForce(horizontal);
  StorePropForces(F, standard ? standard->DesignDoublePropForce(F, prop, shortTerm) : F);
}

void Horizon::SetMultiPropForce(const Force &horizontal, const DesignStandard *standard, bool shortTerm) {
  const Force F = AxialPropForce(horizontal);
  StorePropForces(F, standard ? standard->DesignMultiPropForce(F, shortTerm) : F);
}

// ---------------------------------------------------------- shear and moment

void Horizon::CalcShearForces(const Force &top, const DesignStandard *standard) {
  Force V = top;
  for (const Load *l : loads) V += Force(Factored(l->ShearAt(Top()).Value(), *l, standard));
  SubHorizon::CalcShearForces(*subHorizons.begin(), *subHorizons.end(), V, standard);
}

void Horizon::CalcBendingMoments(const Moment &top, const DesignStandard *standard) {
  Moment M = top;
  for (const Load *l : loads) M -= Moment(Factored(l->MomentAt(Top()).Value(), *l, standard));
  SubHorizon::CalcBendingMoments(*subHorizons.begin(), *subHorizons.end(), M, standard);
}

// ---------------------------------------------------------- resultants

Force Horizon::ForceOf(int side, SubHorizon::SidePressureAccessor pressure) const {
  Force F(0);
  const SubHorizon *previous = nullptr;
  for (const SubHorizon *s : subHorizons) {
    if (previous)
      F += ((previous->*pressure)(side) + (s->*pressure)(side)) / 2 * (s->Depth() - previous->Depth());
    previous = s;
  }
  return F;
}

// The sides 0, 1 and 2 each have their own pass; any other is refused by
// the accessor, as the general pass does.
Force Horizon::TotalForce(int side) const {
  switch (side) {
    case 0: return Resultant<TotalPressureOf<0>>(subHorizons);
    case 1: return Resultant<TotalPressureOf<1>>(subHorizons);
    case 2: return Resultant<TotalPressureOf<2>>(subHorizons);
    default: return ForceOf(side, &SubHorizon::TotalPressure);
  }
}

Force Horizon::WaterForce(int side) const {
  switch (side) {
    case 0: return Resultant<WaterPressureOf<0>>(subHorizons);
    case 1: return Resultant<WaterPressureOf<1>>(subHorizons);
    case 2: return Resultant<WaterPressureOf<2>>(subHorizons);
    default: return ForceOf(side, &SubHorizon::WaterPressure);
  }
}
Force Horizon::NettForce() const { return TotalForce(0) - TotalForce(1); }

Force Horizon::LoadShearForce(const DesignStandard *standard) const {
  Force F(0);
  if (subHorizons.empty()) return F;
  for (const Load *l : loads) F += Force(Factored(l->ShearAt(Top()).Value(), *l, standard));
  return F;
}

analysis::Moment Horizon::PressureMoment(const SubHorizon &a, const SubHorizon &b, int side, const Length &X) const {
  return TrapezoidMoment(a.TotalPressure(side), b.TotalPressure(side), a.Depth(), b.Depth(), X);
}

analysis::Moment Horizon::TotalMoment(int side, const Length &X) const {
  switch (side) {
    case 0: return MomentOf<0>(subHorizons, X);
    case 1: return MomentOf<1>(subHorizons, X);
    case 2: return MomentOf<2>(subHorizons, X);
    default: {
      Moment M(0);
      const SubHorizon *previous = nullptr;
      for (const SubHorizon *s : subHorizons) {
        if (previous) M += PressureMoment(*previous, *s, side, X);
        previous = s;
      }
      return M;
    }
  }
}

Horizon::SideTotals Horizon::TotalsAbout(const Length &X) const {
  Moment M0(0), M1(0);
  Force F0(0), F1(0);
  if (!subHorizons.empty()) {
    Pressure pa0 = subHorizons.front()->TotalPressure(0);
    Pressure pa1 = subHorizons.front()->TotalPressure(1);
    Length za = subHorizons.front()->Depth();
    for (auto it = subHorizons.begin() + 1; it != subHorizons.end(); ++it) {
      const Pressure pb0 = (*it)->TotalPressure(0);
      const Pressure pb1 = (*it)->TotalPressure(1);
      const Length zb = (*it)->Depth();
      M0 += TrapezoidMoment(pa0, pb0, za, zb, X);
      F0 += TrapezoidForce(pa0, pb0, za, zb);
      M1 += TrapezoidMoment(pa1, pb1, za, zb, X);
      F1 += TrapezoidForce(pa1, pb1, za, zb);
      pa0 = pb0;
      pa1 = pb1;
      za = zb;
    }
  }
  return SideTotals{{M0, M1}, {F0, F1}};
}

analysis::Moment Horizon::NettMoment(const Length &X) const { return TotalMoment(0, X) - TotalMoment(1, X); }

analysis::Moment Horizon::LoadMoment(const Length &X, const DesignStandard *standard) const {
  Moment M(0);
  for (const Load *l : loads) M += Moment(Factored(l->MomentAt(X).Value(), *l, standard));
  return M;
}
