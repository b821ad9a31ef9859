// A custom design standard with every factor 1, no unplanned excavation,
// no minimum surcharge or minimum active pressure, no softened formation,
// gross pressures, 20 % toe-in and the minimum safe embedment as its
// equilibrium type: the standard under which a calculation can be checked
// against the closed forms of the textbooks. Its earth-pressure
// coefficients stay those of the standard it is made from; a caller that
// wants Rankine's on the standard sets them.
#pragma once

#include <memory>

#include "bs8002.h"
#include "customstandard.h"
#include "strategies.h"

inline std::unique_ptr<CustomDesignStandard> UnitFactorStandard() {
  BS8002Amd2NoUnplannedExcavation base;
  auto s = std::make_unique<CustomDesignStandard>(base);
  using R = Ratio_t;
  for (Action::Duration d : {Action::Permanent, Action::Variable}) {
    s->FactorOnExternalAction(d, Action::Unfavourable, R(1));
    s->FactorOnGroundAction(d, Action::Unfavourable, R(1));
  }
  s->FactorOnUnitWeight(R(1));
  s->FactorOnCoeffOfShearingResistance(R(1));
  s->FactorOnDrainedCohesion(R(1));
  s->FactorOnUndrainedStrength(R(1));
  s->FactorOnDrainedResistance(R(1));
  s->FactorOnUndrainedResistance(R(1));
  s->FactorOnBendingMoment(R(1));
  s->FactorOnShearForce(R(1));
  s->FactorOnSinglePropForce(R(1));
  s->FactorOnMultiPropForce(R(1));
  s->MinSurcharge(Pressure_t(0));
  s->MinActivePr(UnitWeight_t(0));
  s->SoftenedFormation(Length_t(0));
  s->CantileverToeIn(20);
  s->SetOverdig(new NoOverdig);
  s->SetFosMethod(new GrossPrMethod);
  s->SetEquilibriumType(DesignStandard::MinimumSafeEmbedment);
  return s;
}
