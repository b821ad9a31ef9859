// Fixture files of corelib's tests, kept in tests/data beside the sources.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::filesystem::path FixturePath(const std::string &name) {
  return std::filesystem::path(BASTRA_TEST_DIR) / "data" / name;
}

inline std::string FixtureBytes(const std::string &name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  EXPECT_TRUE(in) << FixturePath(name);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
