// The build function of a persistent class of the soil column for the
// object streams.
#pragma once

#include "objstrm.h"

// BuildStreamer, the build function of a persistent class, is the stream
// library's (objstrm.h).

#include <string>

// A pointer field of a record that must hold a T or null. Another class is
// a stream error naming the record's class and the field; a new object of
// that class is discarded first (with what it brought). isNew (when given) tells whether the object
// was read new, and so belongs to the reader.
template <class T>
T *ReadFieldPointer(ipstream &in, const char *owner, const char *field, const char *expected,
                    bool *isNew = nullptr) {
  TStreamableBase *p = nullptr;
  bool made = false;
  in.readObjectPointer(p, made);
  if (isNew) *isNew = made;
  if (!p) return nullptr;
  if (T *t = dynamic_cast<T *>(p)) return t;
  std::string found = p->StreamableName();
  if (made) in.Discard(p);
  if (isNew) *isNew = false;
  in.Fail(std::string(owner) + ": " + field + ": expected an object of class " + expected + ", found " + found);
}
