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
using analysis::Moment;
using analysis::Pressure;

namespace {

// A load's value at a level, factored once as an external action when a
// standard is given.
double Factored(double value, const Load &load, const DesignStandard *standard) {
  return standard ? standard->DesignExternalAction(value, load.GetDuration(), load.GetEffect()) : value;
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
  CalcShearForcesOp op(V, standard);
  TransformSubHorizons(op);
}

void Horizon::CalcBendingMoments(const Moment &top, const DesignStandard *standard) {
  Moment M = top;
  for (const Load *l : loads) M -= Moment(Factored(l->MomentAt(Top()).Value(), *l, standard));
  CalcBendingMomentsOp op(M, standard);
  TransformSubHorizons(op);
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

Force Horizon::TotalForce(int side) const { return ForceOf(side, &SubHorizon::TotalPressure); }
Force Horizon::WaterForce(int side) const { return ForceOf(side, &SubHorizon::WaterPressure); }
Force Horizon::NettForce() const { return TotalForce(0) - TotalForce(1); }

Force Horizon::LoadShearForce(const DesignStandard *standard) const {
  Force F(0);
  if (subHorizons.empty()) return F;
  for (const Load *l : loads) F += Force(Factored(l->ShearAt(Top()).Value(), *l, standard));
  return F;
}

analysis::Moment Horizon::PressureMoment(const SubHorizon &a, const SubHorizon &b, int side, const Length &X) const {
  // The trapezoid as two triangles, each resultant a third of the way from
  // its larger end.
  const Length L = b.Depth() - a.Depth();
  const Length arm1 = X - (a.Depth() + L / 3);
  const Length arm2 = arm1 - L / 3;
  return a.TotalPressure(side) * L * arm1 / 2 + b.TotalPressure(side) * L * arm2 / 2;
}

analysis::Moment Horizon::TotalMoment(int side, const Length &X) const {
  Moment M(0);
  const SubHorizon *previous = nullptr;
  for (const SubHorizon *s : subHorizons) {
    if (previous) M += PressureMoment(*previous, *s, side, X);
    previous = s;
  }
  return M;
}

analysis::Moment Horizon::NettMoment(const Length &X) const { return TotalMoment(0, X) - TotalMoment(1, X); }

analysis::Moment Horizon::LoadMoment(const Length &X, const DesignStandard *standard) const {
  Moment M(0);
  for (const Load *l : loads) M += Moment(Factored(l->MomentAt(X).Value(), *l, standard));
  return M;
}
