// Helpers shared by surchargelib's sources: printed lines of quantities,
// stream build functions and checks of numbers read from a stream.
#pragma once

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "objstrm.h"
#include "quantity.h"
#include "quantityuihelper.h"

namespace surch {

// A quantity in the output unit of its unit list for the SI flag, in the
// quantity's text form (number, blank, symbol).
template <class Q>
void WriteQuantity(std::ostream &os, const Q &value, bool si) {
  os << value.ConvertTo(QuantityUIHelper<Q>(si).OutputUnits());
}

// "label = value unit" and an end of line.
template <class Q>
void PrintLine(std::ostream &os, const std::string &label, const Q &value, bool si) {
  os << label << " = ";
  WriteQuantity(os, value, si);
  os << '\n';
}

// ", label = value unit": the pieces of PrintDetails.
template <class Q>
void PrintDetail(std::ostream &os, const std::string &label, const Q &value, bool si) {
  os << ", " << label << " = ";
  WriteQuantity(os, value, si);
}

// BuildStreamer, the build function of a streamable class, is the stream
// library's (objstrm.h).

// A pointer record that must hold a T (or null).
template <class T>
ipstream &ReadPointerAs(ipstream &is, T *&obj, const char *expected) {
  obj = ReadTypedPointer<T>(is, expected);
  return is;
}

// A number read from a record that no stress formula could use (a NaN or
// an infinity) marks the record as damaged: the stream error naming the
// class and the field.
inline void CheckFinite(ipstream &is, const char *cls, double value, const char *what) {
  if (!std::isfinite(value)) is.Fail(std::string(cls) + ": " + what + " is not a finite number");
}

// A value the object's setter would refuse (a negative depth, a width of
// zero): the stream error naming the class, the field and the value (in
// the base units).
inline void CheckRange(ipstream &is, const char *cls, bool valid, const char *what, double value) {
  if (!valid) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    is.Fail(std::string(cls) + ": " + what + " " + text + " is out of range");
  }
}

// A plain double of an old record, checked.
inline double ReadOldDouble(ipstream &is, const char *cls, const char *what) {
  double v = 0;
  is >> v;
  CheckFinite(is, cls, v, what);
  return v;
}

// A quantity record, checked.
template <class Q>
void ReadChecked(ipstream &is, const char *cls, Q &q, const char *what) {
  Q::readRef(is, q);
  CheckFinite(is, cls, q.Value(), what);
}

// A quantity record of an old record whose value the object does not keep.
// The stream keeps the address of every object it read in place, for
// references that may follow: the value is read into an object that lives
// as long as the program, never into a temporary.
template <class Q>
Q &Discarded() {
  static Q q;
  return q;
}

}  // namespace surch
