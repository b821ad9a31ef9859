// A test whose registry and profile live in a temporary folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string base = std::filesystem::temp_directory_path().string() + "/corelib_settings_XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable copy ending in a null character.
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir_ = name.data();
    file_ = dir_ + "/settings.ini";
    // Only the path is set; settings.ini does not exist yet, so each test starts with an empty
    // store.
    setenv("BASTRA_SETTINGS", file_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("BASTRA_SETTINGS");
    // Removes whatever the test left in the folder too.
    std::filesystem::remove_all(dir_);
  }
  const std::string &File() const { return file_; }
  const std::string &Dir() const { return dir_; }

 private:
  std::string dir_, file_;
};
