// Helpers of walllib's tests: a temporary folder for section databases.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "streamcheck.h"
#include "walldll.h"

using Length = Quantity<0, 1, 0>;

// A fixture whose section database is read from a fresh temporary folder.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string tmpl = (root / "wallXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    SetWallDataFolder(dir_);
  }
  void TearDown() override {
    SetWallDataFolder("");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void WriteDatabase(const std::string &text) {
    std::ofstream(std::filesystem::path(dir_) / "sections.qdb", std::ios::binary) << text;
  }
  // The database delivered beside the library.
  static std::string LibraryDatabase() {
    SetWallDataFolder("");
    std::ifstream in(WallDataFolder() + "sections.qdb", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void UseLibraryDatabase() {
    std::string text = LibraryDatabase();
    SetWallDataFolder(dir_);
    WriteDatabase(text);
  }

  std::string dir_;
};
