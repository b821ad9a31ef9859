// The user's data folder by the XDG base directory rules, and files found
// there before the copies beside the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "userdata.h"

namespace {

namespace fs = std::filesystem;

class UserDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char *v : {"XDG_DATA_HOME", "HOME"})
      if (const char *s = std::getenv(v)) saved_.emplace_back(v, s);
    const char *tmp = std::getenv("BASTRA_TEST_TMP");
    // A folder of each test's own: ctest runs the two tests at once, and one
    // emptying a shared folder while the other makes it fails the other.
    root_ = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "userdata_test" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    fs::create_directories(root_ / "program" / "layouts");
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    for (const auto &[k, v] : saved_) setenv(k.c_str(), v.c_str(), 1);
    fs::remove_all(root_);
  }
  fs::path root_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(UserDataTest, FolderFollowsTheXdgRules) {
  struct Row {
    const char *xdg, *home, *expected;
  };
  const Row rows[] = {
      {"/data/me", "/home/me", "/data/me/bastra"},
      {nullptr, "/home/me", "/home/me/.local/share/bastra"},
      {"", "/home/me", "/home/me/.local/share/bastra"},
      {"relative/data", "/home/me", "/home/me/.local/share/bastra"},  // not absolute: ignored
      {nullptr, nullptr, ""},
  };
  for (const Row &r : rows) {
    r.xdg ? setenv("XDG_DATA_HOME", r.xdg, 1) : unsetenv("XDG_DATA_HOME");
    r.home ? setenv("HOME", r.home, 1) : unsetenv("HOME");
    EXPECT_EQ(UserDataFolder(), r.expected) << (r.xdg ? r.xdg : "(unset)");
  }
}

TEST_F(UserDataTest, UsersCopyIsReadFirstAndWritesGoToTheUsersFolder) {
  setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
  const std::string program = (root_ / "program").string();
  std::ofstream(root_ / "program" / "layouts" / "_default.qzl") << "program";
  EXPECT_EQ(FindDataFile("layouts/_default.qzl", program), program + "/layouts/_default.qzl");
  EXPECT_EQ(FindDataFolder("templates", program + "/"), program + "/templates");

  const std::string mine = WritableDataFolder("layouts");
  EXPECT_EQ(mine, (root_ / "xdg" / "bastra" / "layouts").string());
  EXPECT_TRUE(fs::is_directory(mine));
  std::ofstream(mine + "/_default.qzl") << "mine";
  EXPECT_EQ(FindDataFile("layouts/_default.qzl", program), mine + "/_default.qzl");
  EXPECT_EQ(FindDataFolder("layouts", program), mine);

  // A folder that cannot be made: none.
  std::ofstream(root_ / "blocked") << "a file";
  setenv("XDG_DATA_HOME", (root_ / "blocked").c_str(), 1);
  EXPECT_EQ(WritableDataFolder("layouts"), "");
}

}  // namespace
