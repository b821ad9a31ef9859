// The settings file against damage and failed writes: lines that a rewrite
// would drop stay, and after a write that failed what the process reads is
// what the file holds.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "registry.h"

namespace fs = std::filesystem;

namespace {

class RegistryBadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    fs::path root = base ? base : fs::temp_directory_path();
    fs::create_directories(root);
    std::string tmpl = (root / "registryXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    file_ = (dir_ / "settings.ini").string();
    setenv("BASTRA_SETTINGS", file_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static std::string FixtureText(const std::string &name) {
    std::ifstream in(fs::path(BASTRA_TEST_DIR) / "data" / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void WriteFile(const std::string &text) const { std::ofstream(file_, std::ios::binary) << text; }
  std::string Contents() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path dir_;
  std::string file_;
};

const std::string kLayer = "SOFTWARE\\Quorvane\\Bastra\\2.5\\Layer";
const std::string kProject = "SOFTWARE\\Quorvane\\Bastra\\2.5\\Project";

// Files whose damaged line a rewrite would drop are not rewritten: the
// line stays, and what is stored is kept for the run of the process.
TEST_F(RegistryBadInput, DamagedLinesStayAndTheWriteIsKeptForTheRun) {
  for (const char *fixture : {"registry-damaged-line-dropped-on-write.ini", "registry-empty-key-dropped-on-write.ini"}) {
    // A file of its own: what was kept for the run of one file holds over
    // whatever that file is rewritten with.
    file_ = (dir_ / fixture).string();
    setenv("BASTRA_SETTINGS", file_.c_str(), 1);
    const std::string text = FixtureText(fixture);
    WriteFile(text);
    {
      TRegKey layer(TRegRoot::LocalMachine, kLayer);
      ASSERT_TRUE(layer.IsOpen()) << fixture;
      EXPECT_EQ(layer.GetString("Name").value_or("?"), "Layer 1") << fixture;
      EXPECT_EQ(layer.SetValue("Name", "Layer 2"), ERROR_SUCCESS) << fixture;
      EXPECT_EQ(layer.SetValue("Depth", "3"), ERROR_SUCCESS) << fixture;
      EXPECT_EQ(layer.DeleteValue("Depth"), ERROR_SUCCESS) << fixture;
      // A key that does not exist yet is made for the run too.
      TRegKey other(TRegRoot::LocalMachine, "SOFTWARE\\Quorvane\\Bastra\\2.5\\Wall");
      EXPECT_EQ(other.Status(), ERROR_SUCCESS) << fixture;
    }
    EXPECT_EQ(Contents(), text) << fixture;
    TRegKey again(TRegRoot::LocalMachine, kLayer);
    EXPECT_EQ(again.GetString("Name").value_or("?"), "Layer 2") << fixture;
    EXPECT_FALSE(again.HasValue("Depth")) << fixture;
  }
}

// An entry with an empty name below a key, on its own, is no damage, but
// the toolkit's rewrite of it ("Layer\=true") is a line its reader cannot
// read: such a file is not rewritten, the entry stays, and what is stored is
// kept for the run.
TEST_F(RegistryBadInput, AnEntryARewriteWouldLoseKeepsTheFileAsItIs) {
  std::string text = FixtureText("registry-empty-key-dropped-on-write.ini");
  const std::size_t damaged = text.find(".ke\n");
  ASSERT_NE(damaged, std::string::npos);
  text.erase(damaged, 4);
  WriteFile(text);
  EXPECT_EQ(TRegKey(TRegRoot::LocalMachine, kProject).SetValue("Engineer", "A. N. Other"), ERROR_SUCCESS);
  EXPECT_EQ(Contents(), text);
  EXPECT_EQ(TRegKey(TRegRoot::LocalMachine, kLayer).GetString("Name").value_or("?"), "Layer 1");
  TRegKey project(TRegRoot::LocalMachine, kProject);
  EXPECT_EQ(project.GetString("Company").value_or("?"), "Quorvane");
  EXPECT_EQ(project.GetString("Engineer").value_or("?"), "A. N. Other");
}

// A write that fails (the file may not grow: a full disk) leaves the file as
// it was, and keys opened afterwards read what it holds.
TEST_F(RegistryBadInput, AfterAFailedWriteTheProcessReadsWhatTheFileHolds) {
  {
    TRegKey key(TRegRoot::LocalMachine, kLayer);
    ASSERT_EQ(key.SetValue("Name", "saved"), ERROR_SUCCESS);
  }
  const std::string before = Contents();

  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  auto *oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = before.size() + 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  long written;
  std::string readSameKey, reason;
  {
    TRegKey key(TRegRoot::LocalMachine, kLayer);
    written = key.SetValue("Name", std::string(4096, 'x'));
    readSameKey = key.GetString("Name").value_or("?");
    reason = key.FailureReason();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(written, ERROR_WRITE_FAULT);
  // The reason says what the system said.
  EXPECT_NE(reason.find(std::strerror(EFBIG)), std::string::npos) << reason;
  EXPECT_EQ(Contents(), before);
  EXPECT_EQ(readSameKey, "saved");
  EXPECT_EQ(TRegKey(TRegRoot::LocalMachine, kLayer).GetString("Name").value_or("?"), "saved");
  // The next write that can be saved saves only itself.
  EXPECT_EQ(TRegKey(TRegRoot::LocalMachine, kLayer).SetValue("Depth", "2"), ERROR_SUCCESS);
  EXPECT_EQ(TRegKey(TRegRoot::LocalMachine, kLayer).GetString("Name").value_or("?"), "saved");
  EXPECT_EQ(Contents().find(std::string(64, 'x')), std::string::npos);
}

}  // namespace
