// Values that the dependent library built while it was loaded.
#pragma once

#include "quantity.h"

struct DependentDefaults {
  static const Quantity<0, 1, 0> depth;         // 2.5 m
  static const Quantity<0, 1, 0> unlimited;     // HUGE_VAL m
  static const Quantity<1, -1, -2> pressure;    // 10 kPa
  static const Quantity<0, 1, 0> *metreAddress; // &SIUnits<double>::m as seen then
  static const std::string metreSymbol;         // its symbol as seen then
};
