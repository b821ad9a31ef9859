// Helpers of the site libraries' tests: thrown texts, hand-written records
// of old class versions, damaged records, and a private settings file.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engobj.h"
#include "exceptions.h"
#include "objstrm.h"

// The message of what f throws as an exception of type E; fails the test
// when it throws nothing or something else.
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

// The bytes that body writes, without the stream header.
inline std::string RecordBody(const std::function<void(opstream &)> &body) {
  omemstream o;
  std::size_t header = o.Size();
  body(o);
  return o.Buffer().substr(header);
}

// A stream holding one pointer record (a new object) of the class and
// version with the body given.
inline std::string StreamWithPointer(const std::string &className, uint32 version, const std::string &body) {
  omemstream o;
  o.writeByte(1);
  o.writeString(className);
  o.writeWord32(version);
  o.writeWord32(static_cast<uint32>(body.size()));
  o.writeBytes(body.data(), body.size());
  return o.Buffer();
}

// Reads a stream with read (which owns and deletes what it reads): every
// truncation must throw the stream error, and every byte damaged in turn
// must either read or throw the stream error, never anything else. The
// sanitizer build shows leaks and bad accesses.
inline void ExpectDamageRefused(const std::string &good, const std::function<void(ipstream &)> &read) {
  {
    imemstream is(good);
    EXPECT_NO_THROW(read(is)) << "the undamaged stream";
  }
  for (std::size_t n = 0; n < good.size(); ++n) {
    try {
      imemstream is(good.substr(0, n));
      read(is);
      ADD_FAILURE() << "a stream cut to " << n << " bytes was read";
    } catch (const TXStreamError &) {
    } catch (const std::exception &e) {
      ADD_FAILURE() << "cut to " << n << ": " << e.what();
    }
  }
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (unsigned char v : {0x01, 0x80, 0xFF}) {
      std::string bad = good;
      bad[i] = static_cast<char>(static_cast<unsigned char>(bad[i]) ^ v);
      try {
        imemstream is(bad);
        read(is);
      } catch (const TXStreamError &) {
      } catch (const std::exception &e) {
        ADD_FAILURE() << "byte " << i << " ^ " << int(v) << ": " << e.what();
      }
    }
  }
}

// A test whose registry lives in a temporary file of its own.
class SiteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string tmpl = (root / "siteXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    setenv("BASTRA_SETTINGS", (dir_ + "/settings.ini").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("BASTRA_SETTINGS");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static constexpr const char *AppKey = "SOFTWARE\\Quorvane\\Bastra\\2.5";

 private:
  std::string dir_;
};

// An engineering object of no site family, for painters and readers that
// must pass it by.
class StrangerObject : public EngineeringObject {
 public:
  explicit StrangerObject(const std::string &name) : EngineeringObject(name) {}
  explicit StrangerObject(StreamableInit i) : EngineeringObject(i) {}
  EngineeringObject *Clone() const override { return new StrangerObject(*this); }
  void Copy(const EngineeringObject &o) override { EngineeringObject::operator=(o); }
  std::string RegistryName() const override { return "Stranger"; }
  std::string FileExtension() const override { return "stranger"; }
  std::string Type() const override { return "Stranger"; }
  TBitmap *CreateBitmap(bool) const override { return nullptr; }
  TBitmap *CreateIconStrip() const override { return nullptr; }
  int TypeIndex() const override { return 0; }
  bool IsAt(const Quantity<0, 1, 0, double> &, const Quantity<0, 1, 0, double> &) const override { return true; }
  Sheet *CreateUI(const Quantity<0, 1, 0, double> &, const std::list<EngineeringObject *> &, bool,
                  TWindow *) override {
    return nullptr;
  }
};
