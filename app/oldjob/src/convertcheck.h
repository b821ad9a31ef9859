// The checks of the record-to-object conversions: a value of a record
// goes through the setter or the validity test that the object's class
// applies to it, and what the class refuses fails the record with a
// text naming its key and field. The object made must be valid as a
// whole before the conversion hands it over.
#pragma once

#include <memory>
#include <string>

#include "engobj.h"
#include "exceptions.h"
#include "jobimage.h"
#include "oldjob.h"

namespace convertcheck {

// "23109 Job file key %KEY: field %FIELD = %TEXT is refused (%REASON)".
[[noreturn]] inline void FailField(const std::string &key, const char *field, double value,
                                   const std::string &reason) {
  throw XVersion1(JobStrings::FieldRefused, JobText(JobStrings::FieldRefused, {{"%KEY", key},
                                                                               {"%FIELD", field},
                                                                               {"%TEXT", JobFormatDouble(value)},
                                                                               {"%REASON", reason}}));
}

// "23118 Job file key %KEY is refused (%REASON)".
[[noreturn]] inline void FailRecord(const std::string &key, const std::string &reason) {
  throw XVersion1(JobStrings::RecordRefused,
                  JobText(JobStrings::RecordRefused, {{"%KEY", key}, {"%REASON", reason}}));
}

// A validity test of the class on one field's value.
inline void Require(bool valid, const std::string &key, const char *field, double value) {
  if (!valid) FailField(key, field, value, BastraString(JobStrings::OutOfRange));
}

// One setter of the object given one field's value: what it refuses
// fails the record, with the class's own text.
template <class Set>
void SetField(const std::string &key, const char *field, double value, Set &&set) {
  try {
    set();
  } catch (const XVersion1 &) {
    throw;
  } catch (const TXOwl &e) {
    FailField(key, field, value, e.why());
  }
}

// Makes the object (a constructor that refuses fails the record with the
// class's text); the caller owns it.
template <class T, class Make>
std::unique_ptr<T> Made(const std::string &key, Make &&make) {
  try {
    return std::unique_ptr<T>(make());
  } catch (const XVersion1 &) {
    throw;
  } catch (const TXOwl &e) {
    FailRecord(key, e.why());
  }
}

// The object made is valid as its class judges it.
template <class T>
T *Valid(const std::string &key, std::unique_ptr<T> object) {
  if (object && !object->IsValid()) FailRecord(key, JobText(JobStrings::NotValid, {{"%NAME", object->Name()}}));
  return object.release();
}

}  // namespace convertcheck
