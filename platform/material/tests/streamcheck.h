// Helpers of the stream tests of materiallib, interfacelib and walllib:
// records written by hand (old class versions), and the check that a
// record truncated at every byte, or damaged byte by byte, gives a clear
// error or an object, never a crash or a leak.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "exceptions.h"
#include "objstrm.h"

// The message of what f throws as an E; fails the test when it throws
// nothing or something else.
template <class E, class F>
std::string ThrownText(F f) {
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

inline bool Contains(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}

// The bytes that body writes, without the stream header.
inline std::string RecordBody(const std::function<void(opstream &)> &body) {
  omemstream o;
  std::size_t header = o.Size();
  body(o);
  return o.Buffer().substr(header);
}

// One object record of the class and version with the body given, without
// the stream header; a pointer record when pointer is true.
inline std::string Record(const std::string &className, uint32 version, const std::string &body,
                          bool pointer = false) {
  return RecordBody([&](opstream &o) {
    if (pointer) o.writeByte(1);
    o.writeString(className);
    o.writeWord32(version);
    o.writeWord32(static_cast<uint32>(body.size()));
    o.writeBytes(body.data(), body.size());
  });
}

// A whole stream: the header, then the bytes given.
inline std::string WithHeader(const std::string &bytes) {
  omemstream o;
  o.writeBytes(bytes.data(), bytes.size());
  return o.Buffer();
}

// Every truncation of a good stream is refused by read with the stream
// error (or the library's Exception); every damaged byte gives an error or
// an object. read takes the bytes and deletes what it made.
inline void ExpectRobustStream(const std::string &good, const std::function<void(const std::string &)> &read) {
  ASSERT_NO_THROW(read(good));
  std::size_t header = omemstream().Size();
  for (std::size_t n = header; n < good.size(); ++n) {
    bool refused = false;
    try {
      read(good.substr(0, n));
    } catch (const TXStreamError &) {
      refused = true;
    } catch (const Exception &) {
      refused = true;
    }
    EXPECT_TRUE(refused) << "a stream cut after " << n << " of " << good.size() << " bytes was read";
  }
  for (std::size_t i = header; i < good.size(); ++i)
    for (unsigned char v : {0x01, 0x80, 0xFF}) {
      std::string bad = good;
      bad[i] = static_cast<char>(static_cast<unsigned char>(bad[i]) ^ v);
      try {
        read(bad);
      } catch (const TXStreamError &) {
      } catch (const Exception &) {
      }
    }
}

// A test whose registry lives in a temporary settings file of its own.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string tmpl = (root / "regXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    setenv("BASTRA_SETTINGS", (dir_ + "/settings.ini").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("BASTRA_SETTINGS");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string dir_;
};
