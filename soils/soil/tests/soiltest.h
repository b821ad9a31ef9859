// Helpers of soillib's tests: a temporary folder for property files and
// settings, thrown texts, and object records written by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "objstrm.h"
#include "soildll.h"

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

// A fresh temporary folder, which is also the folder of the settings file
// (empty: every registry value absent).
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string tmpl = (root / "soilXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    setenv("BASTRA_SETTINGS", (dir_ + "/settings.ini").c_str(), 1);
  }
  void TearDown() override {
    SetSoilDataFolder("");
    unsetenv("BASTRA_SETTINGS");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Property files are read from the temporary folder from now on.
  void UseOwnFiles() { SetSoilDataFolder(dir_); }
  void WriteFile(const std::string &name, const std::string &text) {
    std::ofstream(std::filesystem::path(dir_) / name, std::ios::binary) << text;
  }

  std::string dir_;
};

// The bytes that body writes, without the stream header.
inline std::string RecordBody(const std::function<void(opstream &)> &body) {
  omemstream o;
  std::size_t header = o.Size();
  body(o);
  return o.Buffer().substr(header);
}

// A stream holding one object record of the class and version with the
// body given.
inline std::string StreamWithRecord(const std::string &className, uint32 version, const std::string &body) {
  omemstream o;
  o.writeString(className);
  o.writeWord32(version);
  o.writeWord32(static_cast<uint32>(body.size()));
  o.writeBytes(body.data(), body.size());
  return o.Buffer();
}
