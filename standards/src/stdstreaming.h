// Helpers of standardlib's stream records.
#pragma once

#include <cmath>
#include <string>

#include "objstrm.h"
#include "quantity.h"

// A pointer record whose object the reader is to own: a T, new in the
// stream. A null record is refused unless allowed; a reference to an
// object read earlier is refused, since that object has an owner already.
template <class T>
T *ReadOwnedPointer(ipstream &in, const char *expected, bool allowNull = false) {
  TStreamableBase *p = nullptr;
  bool isNew = false;
  in.readObjectPointer(p, isNew);
  if (!p) {
    if (!allowNull) in.Fail(std::string("missing ") + expected);
    return nullptr;
  }
  if (!isNew) in.Fail(std::string("shared ") + expected + " where an object of its own was expected");
  if (T *t = dynamic_cast<T *>(p)) return t;
  std::string found = p->StreamableName();
  in.Discard(p);
  in.Fail(std::string("expected an object of class ") + expected + ", found " + found);
}

// Reads and discards a pointer record of an old format; a new object is
// discarded through the stream (which forgets it and what its record
// brought), one read earlier is left to its owner.
inline void SkipPointer(ipstream &in) {
  TStreamableBase *p = nullptr;
  bool isNew = false;
  in.readObjectPointer(p, isNew);
  if (isNew) in.Discard(p);
}

// A quantity record; a value that is not a finite number is the stream
// error.
template <class Q>
void ReadFinite(ipstream &in, Q &q, const char *what) {
  Q::readRef(in, q);
  if (!std::isfinite(q.Value())) in.Fail(std::string("the ") + what + " is not a number");
}

// A bare double, times scale; not finite is the stream error.
inline double ReadFiniteDouble(ipstream &in, const char *what, double scale = 1.0) {
  double v = in.readDouble();
  if (!std::isfinite(v)) in.Fail(std::string("the ") + what + " is not a number");
  return v * scale;
}

// A partial factor that divides a strength or a resistance: finite and
// above zero, else the stream error.
template <class Q>
void CheckDivisor(ipstream &in, const Q &q, const char *what) {
  if (!(q.Value() > 0)) in.Fail(std::string("the ") + what + " is not above zero");
}

// Leaves the stream at the end of the record being read, so that a refused
// record can be stepped over by whoever catches the refusal.
inline void SkipRestOfRecord(ipstream &in) {
  std::string rest(in.Remaining(), '\0');
  if (!rest.empty()) in.readBytes(rest.data(), rest.size());
}

// The part of a base class of a standard, through the standard's pointer
// of another static type.
template <class Base, class T>
void ReadBasePart(T *object, ipstream &in) {
  Base *base = dynamic_cast<Base *>(object);
  if (!base) in.Fail("record of another class");
  ReadBaseObject<Base>(base, in);
}

template <class Base, class T>
void WriteBasePart(const T *object, opstream &out) {
  WriteBaseObject<Base>(dynamic_cast<const Base *>(object), out);
}
