// Stream helpers of the site libraries' records.
#pragma once

#include <cmath>
#include <string>

#include "objstrm.h"

// A record's number that must be finite: NaN or infinity is the stream
// error naming the class and the field.
inline double RequireFinite(ipstream &is, double v, const char *cls, const char *field) {
  if (!std::isfinite(v)) is.Fail(std::string(cls) + ": " + field + " is not a finite number");
  return v;
}
