// Stream helpers of the site libraries' records.
#pragma once

#include <cmath>
#include <string>

#include "objstrm.h"

// The build function of a registered class T read by streamer S: a new
// object when the stream reads a new one, the object given when it is a T,
// otherwise no object, which the stream reports as a record of one class
// read into an object of another.
template <class T, class S = typename T::Streamer>
TStreamer *BuildSiteStreamer(TStreamableBase *obj) {
  if (!obj) return new S(new T(streamableInit));
  T *t = dynamic_cast<T *>(obj);
  return t ? new S(t) : nullptr;
}

// A record's number that must be finite: NaN or infinity is the stream
// error naming the class and the field.
inline double RequireFinite(ipstream &is, double v, const char *cls, const char *field) {
  if (!std::isfinite(v)) is.Fail(std::string(cls) + ": " + field + " is not a finite number");
  return v;
}
