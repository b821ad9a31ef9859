/*
 * Builds constants from the unit catalogue during static initialisation, so that their values
 * record what the catalogue held at that moment.
 */
#include "dependent.h"

#include <cmath>

#include "units.h"

const Quantity<0, 1, 0> DependentDefaults::depth = 2.5 * SIUnits<double>::m;
const Quantity<0, 1, 0> DependentDefaults::unlimited(HUGE_VAL, SIUnits<double>::m);
const Quantity<1, -1, -2> DependentDefaults::pressure(10.0, SIUnits<double>::kPa);
const Quantity<0, 1, 0> *DependentDefaults::metreAddress = &SIUnits<double>::m;
const std::string DependentDefaults::metreSymbol = SIUnits<double>::m.Units();
