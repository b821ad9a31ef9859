// Helpers of the tests of materiallib, interfacelib and walllib, beside
// corelib's record checks: a text test and a registry of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "exceptions.h"
#include "record_checks.h"

inline bool Contains(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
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
