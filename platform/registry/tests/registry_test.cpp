#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <vector>

#include "registry.h"
#include "savefile.h"

namespace fs = std::filesystem;

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bastra-reg-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = (dir_ / "settings.ini").string();
    setenv("BASTRA_SETTINGS", file_.c_str(), 1);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::string file_;
};

static const std::string kKey = "SOFTWARE\\Quorvane\\Bastra\\2.5\\Layer";

TEST_F(Registry, MissingKeyIsCreatedOrReported) {
  EXPECT_FALSE(TRegKey::Exists(TRegRoot::LocalMachine, kKey));
  {
    TRegKey ro(TRegRoot::LocalMachine, kKey, KEY_READ, TRegKey::NoCreate);
    EXPECT_EQ(ro.Status(), ERROR_FILE_NOT_FOUND);
  }
  TRegKey key(TRegRoot::LocalMachine, kKey, KEY_READ);
  EXPECT_TRUE(key.IsOpen());
  EXPECT_TRUE(TRegKey::Exists(TRegRoot::LocalMachine, kKey));
  EXPECT_TRUE(key.ValueNames().empty());
}

TEST_F(Registry, MissingValueIsReportedAndDoublesRoundTripBitForBit) {
  TRegKey key(TRegRoot::LocalMachine, kKey);
  std::uint32_t type = 0, size = 0;
  EXPECT_EQ(key.QueryValue("Depth", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);

  for (double v : {0.1, -0.0, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::denorm_min(), std::nan("")}) {
    ASSERT_EQ(key.SetValue("Depth", REG_BINARY, reinterpret_cast<const std::uint8_t *>(&v), 8),
              ERROR_SUCCESS);
    // A second key object over the same file sees what the first wrote.
    TRegKey again(TRegRoot::LocalMachine, kKey, KEY_READ, TRegKey::NoCreate);
    auto bytes = again.GetBinary("Depth");
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 8u);
    EXPECT_EQ(std::memcmp(bytes->data(), &v, 8), 0) << v;
  }
}

TEST_F(Registry, SmallBufferAndTypesAreReported) {
  TRegKey key(TRegRoot::LocalMachine, kKey);
  ASSERT_EQ(key.SetValue("Name", std::string("Layer 1")), ERROR_SUCCESS);
  std::uint8_t small[2];
  std::uint32_t type = 0, size = sizeof small;
  EXPECT_EQ(key.QueryValue("Name", &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 8u);  // text and its terminating NUL
  EXPECT_EQ(key.GetString("Name").value_or(""), "Layer 1");
  EXPECT_FALSE(key.GetBinary("Name"));
  std::uint8_t one = 1;
  ASSERT_EQ(key.SetValue("Flag", REG_BINARY, &one, 1), ERROR_SUCCESS);
  EXPECT_FALSE(key.GetString("Flag"));
  EXPECT_EQ(key.DeleteValue("Flag"), ERROR_SUCCESS);
  EXPECT_FALSE(key.HasValue("Flag"));
}

TEST_F(Registry, ReadOnlyKeyRefusesWrites) {
  TRegKey key(TRegRoot::LocalMachine, kKey, KEY_READ);
  std::uint8_t one = 1;
  EXPECT_EQ(key.SetValue("Flag", REG_BINARY, &one, 1), ERROR_ACCESS_DENIED);
}

// A folder where the settings file should be is neither read nor written
// (a file that cannot be written keeps its values for the run: see
// registry_edges_test.cpp).
TEST_F(Registry, UnwritableSettingsFileIsReported) {
  fs::create_directories(file_);
  TRegKey key(TRegRoot::LocalMachine, kKey);
  EXPECT_FALSE(key.IsOpen());
  EXPECT_NE(key.Status(), ERROR_SUCCESS);
  std::uint8_t one = 1;
  EXPECT_NE(key.SetValue("Flag", REG_BINARY, &one, 1), ERROR_SUCCESS);
}

TEST_F(Registry, ValueNamesWithSeparatorsAndSubkeys) {
  TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Quorvane\\Bastra\\2.5");
  ASSERT_EQ(key.SetValue("Soil/Clay\\x", std::string("odd")), ERROR_SUCCESS);
  TRegKey sub(TRegRoot::LocalMachine, "SOFTWARE\\Quorvane\\Bastra\\2.5\\Advanced");
  ASSERT_TRUE(sub.IsOpen());
  auto names = key.ValueNames();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], "Soil/Clay\\x");
  EXPECT_EQ(key.GetString("Soil/Clay\\x").value_or(""), "odd");
  auto subs = key.SubkeyNames();
  EXPECT_NE(std::find(subs.begin(), subs.end(), "Advanced"), subs.end());
  EXPECT_EQ(sub.Nuke(), ERROR_SUCCESS);
  EXPECT_FALSE(TRegKey::Exists(TRegRoot::LocalMachine, "SOFTWARE\\Quorvane\\Bastra\\2.5\\Advanced"));
}

// A value written by hand without the program's binary form reads as the
// text it was written as, a comma in it too (the toolkit's reader takes an
// unquoted comma for a list).
TEST_F(Registry, ValuesWrittenByHandReadAsTheirText) {
  std::ofstream(file_, std::ios::binary) << "[SOFTWARE]\nQuorvane\\Bastra\\2.5\\Layer\\.key=true\n"
                                            "Quorvane\\Bastra\\2.5\\Layer\\Plain=0.25\n"
                                            "Quorvane\\Bastra\\2.5\\Layer\\Comma=0,25\n"
                                            "Quorvane\\Bastra\\2.5\\Layer\\Blanks=  3  \n"
                                            "Quorvane\\Bastra\\2.5\\Layer\\Empty=\n";
  TRegKey key(TRegRoot::LocalMachine, kKey, KEY_READ);
  const struct {
    const char *name, *text;
  } cases[] = {{"Plain", "0.25"}, {"Comma", "0,25"}, {"Blanks", "3"}, {"Empty", ""}};
  for (const auto &c : cases) {
    std::uint32_t type = REG_NONE, size = 0;
    ASSERT_EQ(key.QueryValue(c.name, &type, nullptr, &size), ERROR_SUCCESS) << c.name;
    EXPECT_EQ(type, REG_SZ) << c.name;
    EXPECT_EQ(key.GetString(c.name).value_or("?"), c.text) << c.name;
  }
}

// The settings file is written as a document is saved (SaveFileReplacing):
// the old file whole until the new one takes its name, through a link (the
// link kept), a read-only file refused and kept, also for an administrator,
// what a killed write left beside it removed by the next write, and nothing
// else left in its folder. Another process's value, written meanwhile,
// stays.
TEST_F(Registry, TheSettingsFileIsWrittenAsADocumentIsSaved) {
  auto contents = [](const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  auto files = [this] {
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  };
  const fs::path real = dir_ / "real.ini";
  std::ofstream(real) << "[SOFTWARE]\nQuorvane\\Bastra\\2.5\\Layer\\Old=kept\n";
  fs::create_symlink("real.ini", file_);
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string left = ".real.ini.saving-" + std::to_string(ended) + "-Ab12Cd";
  std::ofstream(dir_ / left) << "half a settings file";

  TRegKey key(TRegRoot::LocalMachine, kKey);
  ASSERT_TRUE(key.IsOpen());
  std::vector<std::string> steps;
  SetSaveStepHook([&](const std::string &step) {
    steps.push_back(step + (contents(real).find("Name") == std::string::npos ? ": old" : ": new"));
  });
  EXPECT_EQ(key.SetValue("Name", "first"), ERROR_SUCCESS);
  SetSaveStepHook(nullptr);
  EXPECT_EQ(steps, (std::vector<std::string>{"temporary written: old", "replaced: new"}));
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_NE(contents(real).find("first"), std::string::npos);
  EXPECT_EQ(files(), (std::set<std::string>{"settings.ini", "real.ini"}));

  // Another process's value, then a write of this one.
  {
    std::string text = contents(real);
    text += "Quorvane\\Bastra\\2.5\\Layer\\Other=theirs\n";
    std::ofstream(real, std::ios::binary | std::ios::trunc) << text;
  }
  EXPECT_EQ(key.SetValue("Name", "second"), ERROR_SUCCESS);
  TRegKey again(TRegRoot::LocalMachine, kKey, KEY_READ, TRegKey::NoCreate);
  EXPECT_EQ(again.GetString("Other").value_or(""), "theirs");
  EXPECT_EQ(again.GetString("Old").value_or(""), "kept");
  EXPECT_EQ(again.GetString("Name").value_or(""), "second");

  // A read-only file is left as it is; the value is kept for the run.
  const std::string before = contents(real);
  ASSERT_EQ(::chmod(real.c_str(), 0444), 0);
  EXPECT_EQ(key.SetValue("Name", "third"), ERROR_SUCCESS);
  EXPECT_EQ(contents(real), before);
  EXPECT_EQ(key.GetString("Name").value_or(""), "third");
  EXPECT_EQ(files(), (std::set<std::string>{"settings.ini", "real.ini"}));
}

TEST(RegistryFile, DefaultPathFollowsXdg) {
  const char *saved = std::getenv("BASTRA_SETTINGS");
  std::string keep = saved ? saved : "";
  unsetenv("BASTRA_SETTINGS");
  setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(RegistrySettingsFile(), "/tmp/xdg/Quorvane/Bastra-2.5.ini");
  if (saved) setenv("BASTRA_SETTINGS", keep.c_str(), 1);
}
