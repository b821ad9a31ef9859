// A settings file that cannot be read: a link to a device that never ends,
// a pipe, a file beyond the size cap. None is read or written, the keys
// are missing (the defaults apply), and the user is told once.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "registry.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> told;
void Record(const std::string &text) { told.push_back(text); }

class UnreadableSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    fs::path root = base ? base : fs::temp_directory_path();
    fs::create_directories(root);
    std::string tmpl = (root / "unreadableXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    file_ = (dir_ / "settings.ini").string();
    setenv("BASTRA_SETTINGS", file_.c_str(), 1);
    // Notices other tests left waiting are delivered here, and forgotten.
    SetRegistryNotice(&Record);
    told.clear();
  }
  void TearDown() override {
    SetRegistryNotice(nullptr);
    unsetenv("BASTRA_SETTINGS");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
  std::string file_;
};

const std::string kKey = "SOFTWARE\\Quorvane\\Bastra\\2.5\\Ground\\Symbol";

// What opening keys on the file does, in a child process that must answer
// within a few seconds: a reader that tried to read the whole of a device
// would never answer, and its memory would grow without end. The answer:
// one letter per key (o open, m missing), then the number of notices.
std::string OpenKeysBounded() {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    ::close(fds[0]);
    std::string answer;
    {
      TRegKey read(TRegRoot::LocalMachine, kKey, KEY_READ, TRegKey::NoCreate);
      answer += read.IsOpen() ? 'o' : 'm';
      TRegKey create(TRegRoot::LocalMachine, kKey, KEY_ALL_ACCESS, TRegKey::CreateOK);
      answer += create.IsOpen() ? 'o' : 'm';
      const int value = 7;
      create.SetValue("SymbolSize", REG_DWORD, reinterpret_cast<const std::uint8_t *>(&value), 4);
      answer += create.HasValue("SymbolSize") ? 'v' : '-';
    }
    answer += std::to_string(told.size());
    (void)!::write(fds[1], answer.data(), answer.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string answer;
  pollfd p{fds[0], POLLIN, 0};
  const int ready = ::poll(&p, 1, 5000);
  if (ready == 1) {
    char buf[64];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n > 0) answer.assign(buf, static_cast<std::size_t>(n));
  } else {
    answer = "no answer within 5 s";
  }
  ::close(fds[0]);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return answer;
}

TEST_F(UnreadableSettings, ALinkToADeviceOrAPipeIsNotRead) {
  // A link to /dev/zero, and a pipe that nobody writes to.
  fs::create_symlink("/dev/zero", file_);
  EXPECT_EQ(OpenKeysBounded(), "mm-1");
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(fs::read_symlink(file_), "/dev/zero");
  fs::remove(file_);
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  EXPECT_EQ(OpenKeysBounded(), "mm-1");
  EXPECT_TRUE(fs::is_fifo(file_));
  EXPECT_NE(SettingsFileUnreadable(file_).find("not a regular file"), std::string::npos);
}

// A settings file that is a loop of links leads to no file: it is told
// once as not a regular file, the defaults apply, and neither link is
// replaced by a file of settings.
TEST_F(UnreadableSettings, ALoopOfLinksIsToldOnceAndLeftAsItIs) {
  const fs::path other = dir_ / "s2.ini";
  fs::create_symlink(other.filename(), file_);
  fs::create_symlink(fs::path(file_).filename(), other);
  EXPECT_EQ(OpenKeysBounded(), "mm-1");
  EXPECT_NE(SettingsFileUnreadable(file_).find("not a regular file"), std::string::npos);
  {
    TRegKey key(TRegRoot::LocalMachine, kKey, KEY_ALL_ACCESS, TRegKey::CreateOK);
    EXPECT_FALSE(key.IsOpen());
    EXPECT_NE(key.SetValue("Name", "value"), ERROR_SUCCESS);
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(file_), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("not a regular file"), std::string::npos) << told[0];
  EXPECT_EQ(fs::read_symlink(file_), other.filename());
  EXPECT_EQ(fs::read_symlink(other), fs::path(file_).filename());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(UnreadableSettings, AFileBeyondTheCapIsLeftAloneAndTheUserToldOnce) {
  {
    std::ofstream out(file_, std::ios::binary);
    out << "[SOFTWARE]\n";
    const std::string line = "Filler=" + std::string(1017, 'x') + "\n";  // 1 KiB a line
    for (unsigned long long i = 0; i <= kMaxSettingsFileSize / line.size(); ++i) out << line;
  }
  const auto size = fs::file_size(file_);
  ASSERT_GT(size, kMaxSettingsFileSize);
  const auto stamp = fs::last_write_time(file_);
  EXPECT_NE(SettingsFileUnreadable(file_).find("larger than 8 MiB"), std::string::npos);
  for (int i = 0; i < 3; ++i) {
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE", KEY_ALL_ACCESS, TRegKey::CreateOK);
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(key.HasValue("Filler"));
    const int value = 1;
    EXPECT_NE(key.SetValue("Backup", REG_DWORD, reinterpret_cast<const std::uint8_t *>(&value), 4), ERROR_SUCCESS);
  }
  EXPECT_FALSE(TRegKey::Exists(TRegRoot::LocalMachine, "SOFTWARE"));
  EXPECT_EQ(fs::file_size(file_), size);
  EXPECT_EQ(fs::last_write_time(file_), stamp);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(file_), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("default settings"), std::string::npos) << told[0];
}

// A file that another process made too large to read after a key was
// opened is not written over with what this process knows.
TEST_F(UnreadableSettings, AFileThatGrewBeyondTheCapMeanwhileIsNotWrittenOver) {
  TRegKey key(TRegRoot::LocalMachine, kKey, KEY_ALL_ACCESS, TRegKey::CreateOK);
  ASSERT_TRUE(key.IsOpen());
  ASSERT_EQ(key.SetValue("Name", "before"), ERROR_SUCCESS);
  {
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    const std::string line = "Filler=" + std::string(1017, 'x') + "\n";
    for (unsigned long long i = 0; i <= kMaxSettingsFileSize / line.size(); ++i) out << line;
  }
  const auto size = fs::file_size(file_);
  EXPECT_NE(key.SetValue("Name", "after"), ERROR_SUCCESS);
  EXPECT_EQ(fs::file_size(file_), size);
}

// A file written by hand with each key as one section, "[SOFTWARE/...]",
// is rewritten by the toolkit with every key below "[SOFTWARE]" and the rest
// of the section's path before each value's name: the lines of the
// generator's file grow from "K7=7" to "Quorvane\Bastra\2.5\Symbol\K7=7".
// A rewrite that would pass the cap is not made: the file stays as it is,
// every value in it still reads, and the user is told once. One that stays
// within the cap is made.
std::string SymbolSection(int keys) {
  std::string text = "[SOFTWARE/Quorvane/Bastra/2.5/Symbol]\n";
  for (int i = 0; i < keys; ++i) text += "K" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  return text;
}

TEST_F(UnreadableSettings, ARewriteThatWouldPassTheCapIsNotMade) {
  // Each line grows by the 26 characters of "Quorvane\Bastra\2.5\Symbol\":
  // 230,000 lines give 3.2 MB rewritten as 9.4 MB; 200,000 give 2.8 MB
  // rewritten as 8.0 MB, below the 8.4 MB of the cap.
  struct Case {
    int keys;
    bool fits;
  };
  for (const Case c : {Case{230000, false}, Case{200000, true}}) {
    const std::string text = SymbolSection(c.keys);
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << text;
    told.clear();
    for (int i = 0; i < 2; ++i) {
      // The keys a start opens, each of them made when missing.
      for (const char *family : {"Excavation\\Symbol", "Load", "Manuals", "Tools", "Advanced"}) {
        TRegKey key(TRegRoot::LocalMachine, std::string("SOFTWARE\\Quorvane\\Bastra\\2.5\\") + family);
        EXPECT_TRUE(key.IsOpen()) << family;
      }
      TRegKey options(TRegRoot::LocalMachine, "SOFTWARE\\Quorvane\\Bastra\\2.5\\Options");
      const int on = 1;
      EXPECT_EQ(options.SetValue("Backup", REG_DWORD, reinterpret_cast<const std::uint8_t *>(&on), 4),
                c.fits ? ERROR_SUCCESS : ERROR_WRITE_FAULT)
          << c.keys;
      EXPECT_EQ(options.HasValue("Backup"), c.fits);
    }
    EXPECT_LE(fs::file_size(file_), kMaxSettingsFileSize) << c.keys;
    std::ifstream in(file_, std::ios::binary);
    const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!c.fits) {
      EXPECT_EQ(now, text);
      ASSERT_EQ(told.size(), 1u);
      EXPECT_NE(told[0].find(file_), std::string::npos) << told[0];
      EXPECT_NE(told[0].find("8 MiB"), std::string::npos) << told[0];
    } else {
      EXPECT_TRUE(told.empty());
      EXPECT_TRUE(TRegKey::Exists(TRegRoot::LocalMachine, "SOFTWARE\\Quorvane\\Bastra\\2.5\\Load"));
    }
    TRegKey symbol(TRegRoot::LocalMachine, "SOFTWARE\\Quorvane\\Bastra\\2.5\\Symbol", KEY_READ, TRegKey::NoCreate);
    EXPECT_EQ(symbol.GetString("K" + std::to_string(c.keys - 1)).value_or(""), std::to_string(c.keys - 1));
  }
}

// Met before anyone can tell the user, the notice waits for the first
// notice installed.
TEST_F(UnreadableSettings, ANoticeMetBeforeItCanBeShownWaits) {
  SetRegistryNotice(nullptr);
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  { TRegKey key(TRegRoot::LocalMachine, kKey, KEY_READ, TRegKey::NoCreate); }
  { TRegKey key(TRegRoot::LocalMachine, kKey, KEY_READ, TRegKey::NoCreate); }
  EXPECT_TRUE(told.empty());
  SetRegistryNotice(&Record);
  EXPECT_EQ(told.size(), 1u);
  SetRegistryNotice(&Record);
  EXPECT_EQ(told.size(), 1u);
}

// A file at the cap, and an absent file, are read as before.
TEST_F(UnreadableSettings, OrdinaryFilesAreRead) {
  EXPECT_EQ(SettingsFileUnreadable(file_), "");
  {
    TRegKey key(TRegRoot::LocalMachine, kKey, KEY_ALL_ACCESS, TRegKey::CreateOK);
    ASSERT_TRUE(key.IsOpen());
    EXPECT_EQ(key.SetValue("Name", "value"), ERROR_SUCCESS);
  }
  EXPECT_EQ(SettingsFileUnreadable(file_), "");
  TRegKey again(TRegRoot::LocalMachine, kKey, KEY_READ, TRegKey::NoCreate);
  EXPECT_EQ(again.GetString("Name").value_or(""), "value");
  EXPECT_TRUE(told.empty());
}

// A value of the file that the program does not use is told through the
// same notice: once for each text, and kept until a notice is installed.
TEST_F(UnreadableSettings, AValueNotUsedIsToldOnceThroughTheSameNotice) {
  SetRegistryNotice(nullptr);
  TellSettingsNotice(file_ + ": value A not used");
  SetRegistryNotice(&Record);
  TellSettingsNotice(file_ + ": value A not used");
  TellSettingsNotice(file_ + ": value B not used");
  EXPECT_EQ(told, (std::vector<std::string>{file_ + ": value A not used", file_ + ": value B not used"}));
}

}  // namespace
