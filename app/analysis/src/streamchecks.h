// Reading the model's quantities: a record of a value that is not finite
// is the stream error, at the record's offset.
#pragma once

#include <cmath>
#include <string>

#include "objstrm.h"
#include "quantity.h"

namespace analysis {

template <int M, int L, int T>
void ReadFinite(ipstream &is, Quantity<M, L, T, double> &q, const char *cls, const char *field) {
  const std::size_t at = is.Position();
  Quantity<M, L, T, double>::readRef(is, q);
  if (!std::isfinite(q.Value())) is.FailAt(at, std::string(cls) + " " + field + " is not a finite number");
}

}  // namespace analysis
