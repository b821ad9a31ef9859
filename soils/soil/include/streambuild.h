// The build function of a persistent class of the soil column for the
// object streams.
#pragma once

#include "objstrm.h"

// A new object when the stream reads a new one; the object given when it is
// of class T; otherwise no object, which the stream reports as a record of
// one class read into an object of another.
template <class T, class S = typename T::Streamer>
TStreamer *BuildStreamer(TStreamableBase *obj) {
  if (!obj) return new S(new T(streamableInit));
  T *t = dynamic_cast<T *>(obj);
  return t ? new S(t) : nullptr;
}
