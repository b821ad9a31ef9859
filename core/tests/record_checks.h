// Checks that every stream record's test makes: the record written and read
// back, cut at every byte and damaged byte by byte. Header-only, for the
// tests of every library (add core/tests to a test target's include path).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engobj.h"
#include "objstrm.h"

// The bytes of a stream holding one pointer record of the object.
inline std::string StreamBytesOf(const EngineeringObject &obj) {
  omemstream os;
  EngineeringObject::writePtr(os, &obj);
  return os.Buffer();
}

// The object read back from such bytes (null for a null or foreign
// record); a damaged stream throws TXStreamError.
inline std::unique_ptr<EngineeringObject> ObjectFromBytes(const std::string &bytes) {
  return std::unique_ptr<EngineeringObject>(EngineeringObject::StreamFromMemory(bytes.data(), unsigned(bytes.size())));
}

// A good record with the one double that holds the value `good` changed
// to `bad` (empty, with a failure, when the value is not in the record
// exactly once).
inline std::string WithDoubleReplaced(std::string bytes, double good, double bad) {
  std::string g(8, '\0'), b(8, '\0');
  std::memcpy(g.data(), &good, 8);
  std::memcpy(b.data(), &bad, 8);
  const std::size_t at = bytes.find(g);
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(bytes.find(g, at + 1), std::string::npos) << "the value is not unique in the record";
  return at == std::string::npos ? std::string() : bytes.replace(at, 8, b);
}

// Every truncation of a good stream is the stream error; every byte
// damaged in turn (three ways) gives the stream error or an object, never
// a crash, a leak or another exception (the sanitizer build sees the rest).
// read takes the bytes and deletes whatever it made of them.
inline void ExpectHostileStreamsRefused(const std::string &good,
                                        const std::function<void(const std::string &)> &read) {
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_THROW(read(good.substr(0, n)), TXStreamError) << "cut at " << n;
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (unsigned char v : {0x01, 0x80, 0xFF}) {
      std::string bad = good;
      bad[i] = static_cast<char>(static_cast<unsigned char>(bad[i]) ^ v);
      try {
        read(bad);
      } catch (const TXStreamError &) {
      } catch (const std::exception &e) {
        ADD_FAILURE() << "byte " << i << " damaged: " << e.what();
      }
    }
  }
}

// The same for a stream of one engineering object.
inline void ExpectHostileStreamsRefused(const std::string &good) {
  ExpectHostileStreamsRefused(good, [](const std::string &bytes) { ObjectFromBytes(bytes); });
}

// A stream of one object record written by hand: the class name, the
// version and the body, after a pointer tag for a new object.
inline std::string StreamWithObject(const std::string &className, uint32 version, const std::string &body) {
  omemstream o;
  o.writeByte(1);
  o.writeString(className);
  if (o.CarriesVersions()) o.writeWord32(version);
  o.writeWord32(static_cast<uint32>(body.size()));
  o.writeBytes(body.data(), body.size());
  return o.Buffer();
}

// The bytes that a writer puts into a stream, without the stream header.
template <class F>
std::string BodyBytes(F write) {
  omemstream o;
  const std::size_t header = o.Size();
  write(o);
  return o.Buffer().substr(header);
}

// The message of what f throws as an exception of type E; fails the test
// when it throws nothing or something else.
template <class E, class F>
std::string ThrownMessage(F f) {
  try {
    f();
  } catch (const E &e) {
    return e.what();
  } catch (const std::exception &e) {
    ADD_FAILURE() << "threw another exception: " << e.what();
    return {};
  }
  ADD_FAILURE() << "threw nothing";
  return {};
}
