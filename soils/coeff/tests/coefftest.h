// Helpers of coefflib's tests: a temporary data folder, and object records
// written by hand (old class versions).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "epcoeffsdll.h"
#include "exceptions.h"
#include "objstrm.h"

inline double Deg(double d) { return d * 3.14159265358979323846 / 180; }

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

// A fixture whose data files are read from a fresh temporary folder.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string tmpl = (root / "coeffXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    SetCoeffDataFolder(dir_);
  }
  void TearDown() override {
    SetCoeffDataFolder("");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Writes a data file; the tables parsed so far are forgotten, since a
  // rewrite within one clock tick may leave the file's stamp as it was.
  void WriteFile(const std::string &name, const std::string &text) {
    std::ofstream(std::filesystem::path(dir_) / name, std::ios::binary) << text;
    SetCoeffDataFolder(dir_);
  }
  // Copies a data file of the library into the temporary folder.
  void CopyLibraryFile(const std::string &name) {
    SetCoeffDataFolder("");
    std::string from = CoeffDataFolder() + name;
    SetCoeffDataFolder(dir_);
    std::filesystem::copy_file(from, std::filesystem::path(dir_) / name,
                               std::filesystem::copy_options::overwrite_existing);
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
inline std::string StreamWithRecord(const std::string &className, uint32 version,
                                    const std::string &body) {
  omemstream o;
  o.writeString(className);
  o.writeWord32(version);
  o.writeWord32(static_cast<uint32>(body.size()));
  o.writeBytes(body.data(), body.size());
  return o.Buffer();
}
