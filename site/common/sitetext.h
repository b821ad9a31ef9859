// Printed quantities of the site libraries (ground surfaces, excavations,
// water tables): the number in the output unit that the output parameters'
// SI flag selects, a blank and the unit's symbol ("2.5 m", "97.5 mOD" when
// the caller adds "OD"). Numbers are written by the stream's own format,
// which the report keeps in the C convention.
#pragma once

#include <ostream>

#include "quantity.h"
#include "quantityuihelper.h"

template <class Q>
std::ostream &PrintInOutputUnits(std::ostream &os, const Q &q, bool si) {
  return os << InOutputUnits(q, si);
}

// A depth as metres and " m", whatever the output units (message texts).
inline std::ostream &PrintMetres(std::ostream &os, const Quantity<0, 1, 0, double> &q) {
  return os << q.Value() << " m";
}
