// Stream helpers of walllib.
#pragma once

#include <memory>

#include "objstrm.h"

// The build function of a walllib class for the object streams: a new
// object when the stream reads a new one, the object given when it is of
// class T, otherwise none (which the stream reports).
template <class T, class S = typename T::Streamer>
TStreamer *BuildStreamer(TStreamableBase *obj) {
  if (!obj) {
    std::unique_ptr<T> made(new T(streamableInit));
    TStreamer *s = new S(made.get());
    made.release();
    return s;
  }
  T *t = dynamic_cast<T *>(obj);
  return t ? new S(t) : nullptr;
}

// A pointer record for an owner that deletes what it holds (a wall's
// material, interface and section). A reference to an object read
// earlier belongs to someone else already, so the owner gets a clone of
// it: a damaged or hostile stream can never give one object two owners.
template <class T>
T *ReadOwnedPointer(ipstream &in, const char *expected) {
  TStreamableBase *p = nullptr;
  bool isNew = false;
  in.readObjectPointer(p, isNew);
  if (!p) return nullptr;
  T *t = dynamic_cast<T *>(p);
  if (!t) {
    std::string found = p->StreamableName();
    if (isNew) delete p;
    in.Fail(std::string("expected an object of class ") + expected + ", found " + found);
  }
  if (isNew) return t;
  return t->Clone();
}
