// Helpers of the tests of materiallib, interfacelib and walllib, beside
// corelib's record checks: a text test and a registry of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "exceptions.h"
#include "../../../core/tests/record_checks.h"

inline bool Contains(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}

// The names the standards' tests know, over corelib's record checks.
template <class E, class F>
std::string ThrownText(F f) {
  return ThrownMessage<E>(f);
}
inline std::string RecordBody(const std::function<void(opstream &)> &body) { return BodyBytes(body); }
// One object record of the class and version with the body given, without
// the stream header; after a pointer tag when pointer is true.
inline std::string Record(const std::string &className, uint32 version, const std::string &body,
                          bool pointer = false) {
  return BodyBytes([&](opstream &o) {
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
inline void ExpectRobustStream(const std::string &good, const std::function<void(const std::string &)> &read) {
  ASSERT_NO_THROW(read(good));
  ExpectHostileStreamsRefused(good, read);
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
