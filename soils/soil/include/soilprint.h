// Printing quantities in the printed lines of the soil column's objects:
// the number in the output unit of the unit system and, when the unit has
// a symbol, a blank and the symbol.
#pragma once

#include <sstream>
#include <string>

#include "quantityuihelper.h"

// A plain number as the object lines print it (six significant digits).
inline std::string NumberText(double v) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os << v;
  return os.str();
}

// A quantity in the output unit of the unit system (si true: SI).
template <class Q>
std::string QuantityText(const Q &q, bool si) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os << InOutputUnits(q, si);
  return os.str();
}
