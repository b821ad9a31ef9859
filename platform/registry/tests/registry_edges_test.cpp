// The settings file at its edges: its lock, two names of one file, the
// temporary folder, working copies of processes that ended, a byte-order
// mark, long names, and files that cannot be written, which keep what is
// stored for the run and are told once with the reason.
//
// What another program does is done by this test program started again
// with BASTRA_REGISTRY_CHILD set (see ChildRole): a process of its own,
// not a fork of this one, as a second copy of the program would be.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "registry.h"

namespace fs = std::filesystem;

namespace {

const std::string kOptions = "SOFTWARE\\Quorvane\\Bastra\\2.5\\Options";

std::vector<std::string> told;
void Record(const std::string &text) { told.push_back(text); }

// The child program: BASTRA_REGISTRY_CHILD is "<count> <prefix> [wait]".
// It stores count values <prefix>0, <prefix>1, ... under the Options key,
// prints one line "<result of the last store> <notices> <first notice>",
// then waits to be killed when told to, else ends as a program does. With
// BASTRA_REGISTRY_USER set it first becomes that user.
[[maybe_unused]] const int childRole = [] {
  const char *role = std::getenv("BASTRA_REGISTRY_CHILD");
  if (!role) return 0;
  if (const char *user = std::getenv("BASTRA_REGISTRY_USER")) {
    const auto id = static_cast<uid_t>(std::atoi(user));
    if (::setgid(id) != 0 || ::setuid(id) != 0) std::_Exit(90);
  }
  std::istringstream words(role);
  int count = 0;
  std::string prefix, wait;
  words >> count >> prefix >> wait;
  SetRegistryNotice(&Record);
  long last = -1;
  for (int i = 0; i < count; ++i) {
    TRegKey key(TRegRoot::LocalMachine, kOptions);
    last = key.SetValue(prefix + std::to_string(i), std::to_string(i));
  }
  std::string line = std::to_string(last) + " " + std::to_string(told.size()) + " " +
                     (told.empty() ? std::string("-") : told.front()) + "\n";
  (void)!::write(1, line.data(), line.size());
  if (wait == "wait") {
    for (;;) ::pause();
  }
  std::exit(0);
}();

class SettingsEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    fs::path root = base ? base : fs::temp_directory_path();
    fs::create_directories(root);
    std::string tmpl = (root / "edgesXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    tmp_ = dir_ / "tmp";
    fs::create_directories(tmp_);
    file_ = (dir_ / "s.ini").string();
    setenv("BASTRA_SETTINGS", file_.c_str(), 1);
    SetRegistryNotice(&Record);
    told.clear();
  }
  void TearDown() override {
    SetRegistryNotice(nullptr);
    unsetenv("BASTRA_SETTINGS");
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  static std::string Contents(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void Write(const fs::path &p, const std::string &text) { std::ofstream(p, std::ios::binary) << text; }

  struct Child {
    pid_t pid = -1;
    int out = -1;  // its standard output
  };
  // Starts the child program with these settings, temporary folder and role.
  Child Start(const std::string &settings, const std::string &tmpdir, const std::string &role,
              const char *user = nullptr) const {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(fds[1], 1);
      ::close(fds[0]);
      ::close(fds[1]);
      ::setenv("BASTRA_SETTINGS", settings.c_str(), 1);
      ::setenv("TMPDIR", tmpdir.c_str(), 1);
      ::setenv("BASTRA_REGISTRY_CHILD", role.c_str(), 1);
      if (user) ::setenv("BASTRA_REGISTRY_USER", user, 1);
      ::execl(program_invocation_name, program_invocation_name, static_cast<char *>(nullptr));
      ::_exit(91);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
  }
  // The child's line, or "no answer within <s> s" (the child is then killed).
  static std::string LineOf(Child &c, int seconds) {
    std::string line;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (line.find('\n') == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd p{c.out, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) != 1) {
        ::kill(c.pid, SIGKILL);
        return "no answer within " + std::to_string(seconds) + " s";
      }
      char buf[512];
      const ssize_t n = ::read(c.out, buf, sizeof buf);
      if (n <= 0) return line.empty() ? "ended without an answer" : line;
      line.append(buf, static_cast<std::size_t>(n));
    }
    line.pop_back();
    return line;
  }
  // Waits for the child's end: its exit status, or 128 + the signal.
  static int End(Child &c) {
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    ::close(c.out);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  }
  // The working-copy folders in the test's temporary folder.
  std::set<std::string> WorkingFolders() const {
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator(tmp_))
      if (e.path().filename().string().rfind("bastra-settings-", 0) == 0) names.insert(e.path().filename().string());
    return names;
  }

  fs::path dir_, tmp_;
  std::string file_;
};

const std::string kStored = "[SOFTWARE]\nQuorvane\\Bastra\\2.5\\Options\\Backup=1\n";

// Whatever stands at the lock's name and is not a regular file ends the
// store within seconds: the file is left as it is, the value kept for the
// run, the user told once, and what stands there is neither removed nor
// followed.
TEST_F(SettingsEdges, ALockThatIsNoLockIsRefusedAtOnceAndLeftAsItIs) {
  const fs::path lock = file_ + ".lock";
  const fs::path other = dir_ / "other.txt";
  struct Case {
    const char *what;
    std::function<void()> make;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, [&] { EXPECT_TRUE(fs::is_fifo(lock)); }},
      {"a folder", [&] { fs::create_directory(lock); }, [&] { EXPECT_TRUE(fs::is_directory(lock)); }},
      {"a dangling link", [&] { fs::create_symlink("nowhere", lock); },
       [&] {
         EXPECT_EQ(fs::read_symlink(lock), "nowhere");
         EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
       }},
      {"a link to a file", [&] {
         Write(other, "not a lock");
         fs::create_symlink("other.txt", lock);
       },
       [&] {
         EXPECT_EQ(fs::read_symlink(lock), "other.txt");
         EXPECT_EQ(Contents(other), "not a lock");
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Write(file_, kStored);
    c.make();
    Child child = Start(file_, tmp_.string(), "2 Kept");
    const auto started = std::chrono::steady_clock::now();
    const std::string line = LineOf(child, 10);
    End(child);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
    EXPECT_EQ(line.substr(0, 4), "0 1 ") << line;
    EXPECT_NE(line.find(lock.string()), std::string::npos) << line;
    EXPECT_NE(line.find("not a regular file"), std::string::npos) << line;
    EXPECT_EQ(Contents(file_), kStored);
    c.check();
    fs::remove_all(lock);
    fs::remove(other);
  }
}

// A lock held by another process is waited for a few seconds, not for
// good: the store then fails with the reason and the file is as it was.
TEST_F(SettingsEdges, ALockHeldElsewhereIsWaitedForAFewSecondsAtMost) {
  Write(file_, kStored);
  const int held = ::open((file_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  {
    TRegKey key(TRegRoot::LocalMachine, kOptions);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(key.SetValue("Backup", "0"), ERROR_WRITE_FAULT);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::seconds(2));
    EXPECT_LT(waited, std::chrono::seconds(10));
    EXPECT_NE(key.FailureReason().find(file_ + ".lock"), std::string::npos) << key.FailureReason();
    EXPECT_EQ(key.GetString("Backup").value_or(""), "1");
  }
  EXPECT_EQ(Contents(file_), kStored);
  ::close(held);
  EXPECT_EQ(TRegKey(TRegRoot::LocalMachine, kOptions).SetValue("Backup", "0"), ERROR_SUCCESS);
  EXPECT_FALSE(fs::exists(file_ + ".lock")) << "the lock goes with its writer";
}

// Two programs storing into one file, one through a link to it, take the
// one lock: every value of both is in the file.
TEST_F(SettingsEdges, OneFileReachedByTwoNamesTakesOneLock) {
  const fs::path real = dir_ / "real.ini";
  fs::create_directories(dir_ / "other");
  fs::create_symlink("../real.ini", dir_ / "other" / "link.ini");
  Child a = Start(real.string(), tmp_.string(), "200 A");
  Child b = Start((dir_ / "other" / "link.ini").string(), tmp_.string(), "200 B");
  EXPECT_EQ(LineOf(a, 60).substr(0, 4), "0 0 ");
  EXPECT_EQ(LineOf(b, 60).substr(0, 4), "0 0 ");
  End(a);
  End(b);
  const std::string text = Contents(real);
  int values = 0;
  for (const char *prefix : {"A", "B"})
    for (int i = 0; i < 200; ++i)
      values += text.find("Options\\" + std::string(prefix) + std::to_string(i) + "=" + std::to_string(i) + "\n") !=
                std::string::npos;
  EXPECT_EQ(values, 400);
  EXPECT_TRUE(fs::is_symlink(dir_ / "other" / "link.ini"));
}

// The working copies of programs killed at any moment go when the next
// program makes its own; a program ended by SIGTERM removes its own.
TEST_F(SettingsEdges, WorkingCopiesOfEndedProgramsDoNotStay) {
  std::mt19937 random(20261228);
  for (int i = 0; i < 12; ++i) {
    Child c = Start(file_, tmp_.string(), "50 K" + std::to_string(i));
    ::usleep(std::uniform_int_distribution<int>(0, 60000)(random));
    ::kill(c.pid, SIGKILL);
    End(c);
  }
  Child last = Start(file_, tmp_.string(), "1 Z");
  EXPECT_EQ(LineOf(last, 20).substr(0, 4), "0 0 ");
  EXPECT_EQ(End(last), 0);
  EXPECT_EQ(WorkingFolders(), std::set<std::string>{});

  Child term = Start(file_, tmp_.string(), "1 T wait");
  EXPECT_EQ(LineOf(term, 20).substr(0, 4), "0 0 ");
  EXPECT_EQ(WorkingFolders().size(), 1u);
  ::kill(term.pid, SIGTERM);
  EXPECT_EQ(End(term), 128 + SIGTERM);
  EXPECT_EQ(WorkingFolders(), std::set<std::string>{});
}

// With TMPDIR naming no folder (nothing there, or a file), the working
// copy goes to /tmp: the settings are read and stored as ever, and nothing
// is made in the root of the file system.
TEST_F(SettingsEdges, ATemporaryFolderThatIsNoneFallsBackToTmp) {
  Write(dir_ / "a-file", "x");
  auto inRoot = [] {
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator("/"))
      if (e.path().filename().string().rfind("bastra-settings-", 0) == 0) names.insert(e.path().string());
    return names;
  };
  const std::set<std::string> before = inRoot();
  for (const fs::path &tmpdir : {dir_ / "missing", dir_ / "a-file"}) {
    SCOPED_TRACE(tmpdir.string());
    Write(file_, kStored);
    Child c = Start(file_, tmpdir.string(), "1 Fallback");
    EXPECT_EQ(LineOf(c, 20), "0 0 -");
    EXPECT_EQ(End(c), 0);
    EXPECT_NE(Contents(file_).find("Fallback0=0"), std::string::npos);
    EXPECT_NE(Contents(file_).find("Backup=1"), std::string::npos);
  }
  EXPECT_EQ(inRoot(), before);
}

// A byte-order mark at the start of the file (as some editors save it) is
// no line of its own: the file reads and takes stores.
TEST_F(SettingsEdges, AByteOrderMarkIsNoLine) {
  std::ifstream in(fs::path(BASTRA_TEST_DIR) / "data" / "registry-byte-order-mark.ini", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  Write(file_, text);
  TRegKey key(TRegRoot::LocalMachine, kOptions);
  EXPECT_EQ(key.GetString("Backup").value_or(""), "1");
  EXPECT_EQ(key.SetValue("SplashScreen", "0"), ERROR_SUCCESS) << key.FailureReason();
  EXPECT_NE(Contents(file_).find("SplashScreen=0"), std::string::npos);
  EXPECT_EQ(TRegKey(TRegRoot::LocalMachine, kOptions).GetString("Backup").value_or(""), "1");
  EXPECT_TRUE(told.empty());
}

// A settings file whose name is as long as the system allows takes
// stores: its lock's name and its temporary file's are shortened to fit.
TEST_F(SettingsEdges, ANameAsLongAsTheSystemAllowsTakesStores) {
  const std::string name = std::string(251, 's') + ".ini";
  file_ = (dir_ / name).string();
  setenv("BASTRA_SETTINGS", file_.c_str(), 1);
  Write(file_, kStored);
  TRegKey key(TRegRoot::LocalMachine, kOptions);
  EXPECT_EQ(key.SetValue("Backup", "0"), ERROR_SUCCESS) << key.FailureReason();
  EXPECT_NE(Contents(file_).find("Backup=0"), std::string::npos);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "the file and tmp only";
}

// A file that cannot be written is left as it is; what is stored is kept
// for the run (every key of the process reads it), and the user is told
// once, with the file and the reason.
TEST_F(SettingsEdges, AFileThatCannotBeWrittenKeepsTheValuesForTheRunAndIsToldOnce) {
  struct Case {
    const char *what;
    std::string text;
    bool readOnly;
    const char *reason;
  };
  std::string noise(600, '\0');
  std::mt19937 random(71);
  // No "=" in it: not one line of it reads as a setting.
  for (char &ch : noise) {
    ch = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    if (ch == '=') ch = '#';
  }
  const Case cases[] = {
      {"read-only", kStored, true, " is read-only"},
      {"a section without its bracket", "[SOFTWARE\nQuorvane\\Bastra\\2.5\\Options\\Backup=1\n", false, "cannot be read"},
      {"random bytes", noise, false, "cannot be read"},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A file of its own name, so that nothing of the case before is read.
    file_ = (dir_ / ("s" + std::to_string(++n) + ".ini")).string();
    setenv("BASTRA_SETTINGS", file_.c_str(), 1);
    Write(file_, c.text);
    if (c.readOnly) ASSERT_EQ(::chmod(file_.c_str(), 0444), 0);
    told.clear();
    {
      TRegKey key(TRegRoot::LocalMachine, kOptions);
      ASSERT_TRUE(key.IsOpen());
      EXPECT_TRUE(key.IsWritable());
      EXPECT_EQ(key.SetValue("SplashScreen", "0"), ERROR_SUCCESS);
      EXPECT_EQ(key.SetValue("Backup", "0"), ERROR_SUCCESS);
      EXPECT_EQ(key.GetString("SplashScreen").value_or(""), "0");
    }
    EXPECT_EQ(TRegKey(TRegRoot::LocalMachine, kOptions, KEY_READ).GetString("SplashScreen").value_or(""), "0");
    EXPECT_EQ(TRegKey(TRegRoot::LocalMachine, kOptions + "\\New").SetValue("Made", "1"), ERROR_SUCCESS);
    EXPECT_EQ(Contents(file_), c.text);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(file_), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(c.reason), std::string::npos) << told[0];
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), n + 1);
  }
}

// A file in a folder this user cannot write (only a user other than root
// is stopped by that: as root the child program becomes nobody).
TEST_F(SettingsEdges, AFileInAFolderThatCannotBeWrittenIsToldWithTheReason) {
  const char *user = ::geteuid() == 0 ? "65534" : nullptr;
  const fs::path folder = dir_ / "locked";
  fs::create_directories(folder);
  file_ = (folder / "s.ini").string();
  Write(file_, kStored);
  ASSERT_EQ(::chmod(file_.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(tmp_.c_str(), 01777), 0);
  for (fs::path p = dir_.parent_path(); user && p != p.root_path(); p = p.parent_path()) {
    if ((fs::status(p).permissions() & fs::perms::others_exec) == fs::perms::none) {
      GTEST_SKIP() << p << " cannot be entered by another user";
    }
  }
  Child c = Start(file_, tmp_.string(), "2 Kept", user);
  const std::string line = LineOf(c, 20);
  End(c);
  EXPECT_EQ(line.substr(0, 4), "0 1 ") << line;
  EXPECT_NE(line.find(file_), std::string::npos) << line;
  EXPECT_NE(line.find("Permission denied"), std::string::npos) << line;
  EXPECT_EQ(Contents(file_), kStored);
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
}

}  // namespace
