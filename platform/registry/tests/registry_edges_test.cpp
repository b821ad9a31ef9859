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
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "endingsignals.h"
#include "registry.h"
#include "savefile.h"
#include "settings_lock.h"
#include "working_copy_steps.h"

namespace fs = std::filesystem;

namespace {

using bastra_registry_detail::kLockWait;
using bastra_registry_detail::kLockWaitAgain;
using bastra_registry_detail::kLockWaitAtEnd;
using bastra_registry_detail::SetWorkingCopyStepHook;
using bastra_registry_detail::WriteLock;

const std::string kOptions = "SOFTWARE\\Quorvane\\Bastra\\2.5\\Options";

std::vector<std::string> told;
void Record(const std::string &text) { told.push_back(text); }

// The child program: BASTRA_REGISTRY_CHILD is "<count> <prefix> [wait |
// hold]". It stores count values <prefix>0, <prefix>1, ... under the
// Options key, prints one line "<result of the last store> <notices> <first
// notice>", then waits to be killed when told to ("wait"), or ends as a
// program does, when told to only once SIGUSR1 comes ("hold"). With
// BASTRA_REGISTRY_USER set it first becomes that user; with
// BASTRA_REGISTRY_FSIZE set it may write no file larger than that many
// bytes (a full disk: each write past it fails with EFBIG), and with
// BASTRA_REGISTRY_ROOM_AFTER=<k> too that limit goes again before store k
// (room made on the disk). With BASTRA_REGISTRY_REPORT set the line goes on
// with three fields, each after a tab: the first store that failed ("<i>:
// <reason>", or "-"), and what a key opened afterwards reads of <prefix>0
// and of Backup ("-": nothing). With BASTRA_REGISTRY_STDERR set its error
// stream goes to that file. With BASTRA_REGISTRY_CLEAN set, its working
// copy is taken away before store 1 as a cleaner of temporary files does
// (CleanTheWorkingCopy). With BASTRA_REGISTRY_WAITS set, a program asked to
// end by a signal after store 0 writes one line "waits <n>" on its output
// as the last of its end's work: how many times it waited for a lock
// another held. With BASTRA_REGISTRY_ENDING set, a program asked to end by
// a signal writes one line "ending" on its output as the first of its
// end's work. With BASTRA_REGISTRY_RACE=<fd> set, the first save of the
// file, its new content written and about to take the file's place, writes
// one line "saving" on its output and goes on only once a byte (or the
// end) comes from fd.
// With BASTRA_REGISTRY_CLEAN_AT set to "<store> <times> <how>
// <step>", a cleaner acts on its working copy at that step of a store's work
// (working_copy_steps.h), the first <times> times the step comes in store
// <store> ("*": in each store): "copy" empties every copy in its folder in
// place, as CleanTheWorkingCopy does; "removed" removes the file the step
// names, "replaced" puts an empty file in its place. With
// BASTRA_REGISTRY_LEFT_LOCK set, an empty file is left at the name of the
// toolkit's lock of each working copy before store 1, as a cleaner that
// empties or replaces the folder's files leaves it. With either, the line
// ends with a fifth field, after a tab: how many times the cleaning changed
// the settings file itself, or the toolkit was about to write a copy whose
// lock's name something stood at.
//
// What a cleaner of temporary files does to this process's working copy:
// "folder" removes its folder with what it holds, "taken" does so and makes
// another folder at its name, "copy" empties each copy in it in place.
void CleanTheWorkingCopy(const std::string &how) {
  const std::string mine = "bastra-settings-" + std::to_string(::getpid()) + "-";
  for (const auto &e : fs::directory_iterator(std::getenv("TMPDIR"))) {
    if (e.path().filename().string().rfind(mine, 0) != 0) continue;
    if (how == "copy") {
      // Each copy, and what a name ending so leads to: the cleaner opens it
      // as it finds it.
      std::error_code ec;
      for (const auto &copy : fs::directory_iterator(e.path(), ec))
        if (copy.path().extension() == ".ini") fs::resize_file(copy.path(), 0, ec);
      continue;
    }
    fs::remove_all(e.path());
    if (how == "taken") fs::create_directory(e.path());
  }
}

// Acts on the file named at a step (BASTRA_REGISTRY_CLEAN_AT's how).
void TakeAway(const std::string &how, const std::string &file) {
  if (how == "copy") {
    CleanTheWorkingCopy("copy");
  } else if (how == "removed") {
    ::unlink(file.c_str());
  } else if (how == "replaced") {
    const std::string other = file + ".new";
    std::ofstream(other, std::ios::binary).close();
    ::rename(other.c_str(), file.c_str());
  }
}

// The bytes of a file, or "" where it cannot be read.
std::string BytesOf(const std::string &file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The child's store under way, and what BASTRA_REGISTRY_CLEAN_AT and
// BASTRA_REGISTRY_LEFT_LOCK found.
int storeUnderWay = -1;
int interfered = 0;

void ActAtTheSteps(const char *cleanAt, bool leftLock) {
  static std::string store, how, step;
  static int times = 0;
  static std::map<int, int> done;
  if (cleanAt) {
    std::istringstream words(cleanAt);
    words >> store >> times >> how;
    std::getline(words >> std::ws, step);
  }
  SetWorkingCopyStepHook([cleanAt, leftLock](const std::string &at, const std::string &file) {
    if (leftLock && at == "copy writing") {
      struct stat st {};
      if (::lstat((file + ".lock").c_str(), &st) == 0) ++interfered;
    }
    if (!cleanAt || at != step || (store != "*" && std::to_string(storeUnderWay) != store)) return;
    if (done[storeUnderWay]++ >= times) return;
    const char *settings = std::getenv("BASTRA_SETTINGS");
    const std::string before = BytesOf(settings);
    TakeAway(how, file);
    if (BytesOf(settings) != before) ++interfered;
  });
}

// Leaves an empty file at the name of the toolkit's lock of each working
// copy of this process.
void LeaveLocks() {
  const std::string mine = "bastra-settings-" + std::to_string(::getpid()) + "-";
  for (const auto &e : fs::directory_iterator(std::getenv("TMPDIR"))) {
    if (e.path().filename().string().rfind(mine, 0) != 0) continue;
    for (const auto &copy : fs::directory_iterator(e.path()))
      if (copy.path().extension() == ".ini") std::ofstream(copy.path().string() + ".lock").close();
  }
}

[[maybe_unused]] const int childRole = [] {
  const char *role = std::getenv("BASTRA_REGISTRY_CHILD");
  if (!role) return 0;
  if (const char *err = std::getenv("BASTRA_REGISTRY_STDERR"); err && !std::freopen(err, "w", stderr)) std::_Exit(93);
  if (const char *user = std::getenv("BASTRA_REGISTRY_USER")) {
    const auto id = static_cast<uid_t>(std::atoi(user));
    if (::setgid(id) != 0 || ::setuid(id) != 0) std::_Exit(90);
  }
  if (const char *size = std::getenv("BASTRA_REGISTRY_FSIZE")) {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::strtoull(size, nullptr, 10);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(92);
  }
  std::istringstream words(role);
  int count = 0;
  std::string prefix, wait;
  words >> count >> prefix >> wait;
  SetRegistryNotice(&Record);
  static volatile std::sig_atomic_t released = 0;
  if (wait == "hold") std::signal(SIGUSR1, [](int) { released = 1; });
  if (std::getenv("BASTRA_REGISTRY_ENDING"))
    DoBeforeEndingOnSignal([](int) { (void)!::write(1, "ending\n", 7); });
  if (const char *race = std::getenv("BASTRA_REGISTRY_RACE")) {
    static const int go = std::atoi(race);
    SetSaveStepHook([](const std::string &step) {
      static bool saving = false;
      if (step != "temporary written" || saving) return;
      saving = true;
      (void)!::write(1, "saving\n", 7);
      char byte;
      while (::read(go, &byte, 1) < 0 && errno == EINTR) {
      }
    });
  }
  const char *roomAfter = std::getenv("BASTRA_REGISTRY_ROOM_AFTER");
  const char *cleanAt = std::getenv("BASTRA_REGISTRY_CLEAN_AT");
  const bool leftLock = std::getenv("BASTRA_REGISTRY_LEFT_LOCK") != nullptr;
  if (cleanAt || leftLock) ActAtTheSteps(cleanAt, leftLock);
  long last = -1;
  std::string failed = "-";
  for (int i = 0; i < count; ++i) {
    if (roomAfter && i == std::atoi(roomAfter)) {
      struct rlimit limit {};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = limit.rlim_max;
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(94);
    }
    if (const char *clean = std::getenv("BASTRA_REGISTRY_CLEAN"); clean && i == 1) CleanTheWorkingCopy(clean);
    if (leftLock && i == 1) LeaveLocks();
    storeUnderWay = i;
    if (std::getenv("BASTRA_REGISTRY_WAITS") && i == 1) {
      DoBeforeEndingOnSignal([](int) {
        const std::string waits = "waits " + std::to_string(WriteLock::WaitsBegun()) + "\n";
        (void)!::write(1, waits.data(), waits.size());
      });
    }
    TRegKey key(TRegRoot::LocalMachine, kOptions);
    last = key.SetValue(prefix + std::to_string(i), std::to_string(i));
    if (last != ERROR_SUCCESS && failed == "-") failed = std::to_string(i) + ": " + key.FailureReason();
  }
  std::string line = std::to_string(last) + " " + std::to_string(told.size()) + " " +
                     (told.empty() ? std::string("-") : told.front());
  if (std::getenv("BASTRA_REGISTRY_REPORT")) {
    TRegKey key(TRegRoot::LocalMachine, kOptions, KEY_READ, TRegKey::NoCreate);
    line += "\t" + failed + "\t" + key.GetString(prefix + "0").value_or("-") + "\t" +
            key.GetString("Backup").value_or("-");
  }
  if (cleanAt || leftLock) line += "\t" + std::to_string(interfered);
  line += "\n";
  (void)!::write(1, line.data(), line.size());
  if (wait == "wait") {
    for (;;) ::pause();
  }
  if (wait == "hold") {
    sigset_t usr1, before;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    sigprocmask(SIG_BLOCK, &usr1, &before);
    while (!released) sigsuspend(&before);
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
  // Starts the child program with these settings, temporary folder and role,
  // and these variables ("NAME=value") set besides; its error stream err
  // when one is given.
  Child Start(const std::string &settings, const std::string &tmpdir, const std::string &role,
              const char *user = nullptr, const std::vector<std::string> &env = {}, int err = -1) const {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(fds[1], 1);
      if (err >= 0) ::dup2(err, 2);
      ::close(fds[0]);
      ::close(fds[1]);
      ::setenv("BASTRA_SETTINGS", settings.c_str(), 1);
      ::setenv("TMPDIR", tmpdir.c_str(), 1);
      ::setenv("BASTRA_REGISTRY_CHILD", role.c_str(), 1);
      if (user) ::setenv("BASTRA_REGISTRY_USER", user, 1);
      // A program's start: the signals that ask it to end end it (a shell
      // may have started this one with SIGINT ignored).
      for (const int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, SIG_DFL);
      for (const std::string &e : env) ::putenv(const_cast<char *>(e.c_str()));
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
  // Waits for the child's end for at most seconds: its exit status, or 128
  // + the signal; -1 when it had not ended by then (it is then killed).
  static int EndWithin(Child &c, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(c.pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= until) {
        ::kill(c.pid, SIGKILL);
        ::waitpid(c.pid, &status, 0);
        ::close(c.out);
        return -1;
      }
      ::usleep(10000);
    }
    ::close(c.out);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  }
  // The fields of a child's line that BASTRA_REGISTRY_REPORT made.
  static std::vector<std::string> Fields(const std::string &line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
    return fields;
  }
  // Waits for the child's end: its exit status, or 128 + the signal.
  static int End(Child &c) {
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    ::close(c.out);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  }
  // Whether the system lists process pid as waiting for a lock (a line
  // "<n>: -> FLOCK ADVISORY WRITE <pid> ..." of /proc/locks).
  static bool WaitsForALock(pid_t pid) {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
      std::istringstream words(line);
      std::string number, arrow, kind, advisory, mode, who;
      words >> number >> arrow >> kind >> advisory >> mode >> who;
      if (arrow == "->" && who == std::to_string(pid)) return true;
    }
    return false;
  }
  // The working-copy folders in the test's temporary folder.
  std::set<std::string> WorkingFolders() const {
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator(tmp_))
      if (e.path().filename().string().rfind("bastra-settings-", 0) == 0) names.insert(e.path().filename().string());
    return names;
  }

  // A program asked to end by a signal, the lock of its settings file
  // freed in its end or held throughout.
  struct SignalCase {
    int signal;
    bool freed;
  };
  static constexpr SignalCase kSignalCases[] = {{SIGTERM, true}, {SIGINT, true}, {SIGHUP, true}, {SIGTERM, false}};
  // A program storing into a settings file of its own (holding stored),
  // whose lock this process holds (held) until it closes it.
  struct HeldProgram {
    std::string file, err;
    int held = -1;
    Child child;
    std::string line;
  };
  // Starts one such program in role for each of programs, all at once so
  // that their waits overlap, each with its error stream in a file and the
  // environment given.
  void StartHeldPrograms(std::vector<HeldProgram> &programs, const std::string &stored, const std::string &role,
                         const std::vector<std::string> &env = {}) {
    for (std::size_t n = 0; n < programs.size(); ++n) {
      HeldProgram &p = programs[n];
      p.file = (dir_ / ("s" + std::to_string(n) + ".ini")).string();
      p.err = (dir_ / ("stderr" + std::to_string(n) + ".txt")).string();
      Write(p.file, stored);
      p.held = ::open((p.file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      ASSERT_GE(p.held, 0);
      ASSERT_EQ(::flock(p.held, LOCK_EX), 0);
      std::vector<std::string> with = env;
      with.push_back("BASTRA_REGISTRY_STDERR=" + p.err);
      p.child = Start(p.file, tmp_.string(), role, nullptr, with);
    }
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

// A settings file of values V0, V1, ... below "Big", in the toolkit's own
// form, with Options\Backup=1 first when asked.
std::string LargeSettings(bool backup, int values = 20000) {
  std::string text = "[SOFTWARE]\n";
  if (backup) text += "Quorvane\\Bastra\\2.5\\Options\\Backup=1\n";
  for (int i = 0; i < values; ++i)
    text += "Quorvane\\Bastra\\2.5\\Big\\V" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  return text;
}

// A working copy that could not be written whole (the disk fills as the
// toolkit writes it, a little before its end) never reaches the file: the
// store fails with the system's reason, and the file is as it was.
TEST_F(SettingsEdges, AWorkingCopyWrittenShortIsNeverSavedOverTheFile) {
  const std::string large = LargeSettings(false);
  // The size of the file with the value stored, where there is room.
  Write(file_, large);
  Child free = Start(file_, tmp_.string(), "1 Extra");
  ASSERT_EQ(LineOf(free, 60), "0 0 -");
  End(free);
  const std::uintmax_t rewritten = fs::file_size(file_);
  ASSERT_GT(rewritten, large.size() + 30);
  for (const std::uintmax_t under : {2, 30}) {
    SCOPED_TRACE(std::to_string(under) + " bytes short");
    Write(file_, large);
    Child c = Start(file_, tmp_.string(), "1 Extra", nullptr,
                    {"BASTRA_REGISTRY_FSIZE=" + std::to_string(rewritten - under), "BASTRA_REGISTRY_REPORT=1"});
    const std::vector<std::string> fields = Fields(LineOf(c, 60));
    End(c);
    ASSERT_EQ(fields.size(), 4u) << (fields.empty() ? "" : fields[0]);
    EXPECT_EQ(fields[0], std::to_string(ERROR_WRITE_FAULT) + " 0 -");
    EXPECT_NE(fields[1].find("working copy"), std::string::npos) << fields[1];
    EXPECT_NE(fields[1].find(std::strerror(EFBIG)), std::string::npos) << fields[1];
    EXPECT_EQ(fields[2], "-") << "the store is taken back";
    const std::string text = Contents(file_);
    EXPECT_TRUE(text == large) << "the file is now " << text.size() << " bytes, not " << large.size();
  }
}

// Where not even the working copy of the file can be written (its folder
// full), the settings are read from the file itself, and what is stored is
// kept for the run: the user is told once, with the folder and the reason,
// and told again as the program ends that they were not saved.
TEST_F(SettingsEdges, WithNoRoomForAWorkingCopyTheFileIsReadAndStoresAreKeptForTheRun) {
  const std::string large = LargeSettings(true);
  Write(file_, large);
  const std::string err = (dir_ / "stderr.txt").string();
  Child c = Start(file_, tmp_.string(), "2 Kept", nullptr,
                  {"BASTRA_REGISTRY_FSIZE=4096", "BASTRA_REGISTRY_REPORT=1", "BASTRA_REGISTRY_STDERR=" + err});
  const std::vector<std::string> fields = Fields(LineOf(c, 60));
  End(c);
  ASSERT_EQ(fields.size(), 4u) << (fields.empty() ? "" : fields[0]);
  EXPECT_EQ(fields[0].substr(0, 4), "0 1 ") << fields[0];
  EXPECT_NE(fields[0].find(tmp_.string()), std::string::npos) << fields[0];
  EXPECT_NE(fields[0].find(std::strerror(EFBIG)), std::string::npos) << fields[0];
  EXPECT_EQ(fields[1], "-");
  EXPECT_EQ(fields[2], "0") << "the value stored is read back";
  EXPECT_EQ(fields[3], "1") << "the file's own value is read";
  EXPECT_TRUE(Contents(file_) == large);
  EXPECT_EQ(WorkingFolders(), std::set<std::string>{});
  const std::string said = Contents(err);
  EXPECT_NE(said.find("not saved to the settings file " + file_), std::string::npos) << said;
  EXPECT_NE(said.find(std::strerror(EFBIG)), std::string::npos) << said;
}

// When room for the working copy comes back, the next store uses it
// again: what was kept in memory reaches the file with it while the
// program runs.
TEST_F(SettingsEdges, WhenRoomForTheWorkingCopyComesBackStoresReachTheFileAgain) {
  const std::string large = LargeSettings(true, 500);
  ASSERT_GT(large.size(), 4096u);
  Write(file_, large);
  Child c = Start(file_, tmp_.string(), "2 Kept wait", nullptr,
                  {"BASTRA_REGISTRY_FSIZE=4096", "BASTRA_REGISTRY_ROOM_AFTER=1", "BASTRA_REGISTRY_REPORT=1"});
  const std::vector<std::string> fields = Fields(LineOf(c, 60));
  const std::string text = Contents(file_);
  ::kill(c.pid, SIGTERM);
  End(c);
  ASSERT_EQ(fields.size(), 4u) << (fields.empty() ? "" : fields[0]);
  EXPECT_EQ(fields[0].substr(0, 4), "0 1 ") << fields[0];
  EXPECT_EQ(fields[1], "-");
  for (const char *line : {"Options\\Kept0=0\n", "Options\\Kept1=1\n", "Options\\Backup=1\n", "Big\\V499=499\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

// A cleaner of temporary files that takes a program's working copy away
// between two stores (its folder removed, another folder put at its name,
// or the copy emptied in place) loses nothing: every value the file held
// and both stores are in the file afterwards, and nothing is told. A folder
// found standing at the old name is left as it was.
TEST_F(SettingsEdges, AWorkingCopyTakenAwayBetweenStoresLosesNothing) {
  constexpr int kValues = 300;
  const std::string large = LargeSettings(true, kValues);
  for (const std::string how : {"folder", "taken", "copy"}) {
    SCOPED_TRACE(how);
    Write(file_, large);
    Child c = Start(file_, tmp_.string(), "2 Kept", nullptr,
                    {"BASTRA_REGISTRY_CLEAN=" + how, "BASTRA_REGISTRY_REPORT=1"});
    const std::vector<std::string> fields = Fields(LineOf(c, 60));
    EXPECT_EQ(End(c), 0);
    ASSERT_EQ(fields.size(), 4u) << (fields.empty() ? "" : fields[0]);
    EXPECT_EQ(fields[0], "0 0 -");
    EXPECT_EQ(fields[1], "-");
    EXPECT_EQ(fields[2], "0");
    EXPECT_EQ(fields[3], "1");
    std::set<std::string> lines;
    std::istringstream in(Contents(file_));
    for (std::string line; std::getline(in, line);) lines.insert(line);
    int own = 0;
    for (int i = 0; i < kValues; ++i)
      own += lines.count("Quorvane\\Bastra\\2.5\\Big\\V" + std::to_string(i) + "=" + std::to_string(i));
    EXPECT_EQ(own, kValues);
    for (const char *value : {"Backup=1", "Kept0=0", "Kept1=1"})
      EXPECT_EQ(lines.count(std::string("Quorvane\\Bastra\\2.5\\Options\\") + value), 1u) << value;
    const std::set<std::string> left = WorkingFolders();
    if (how == "taken") {
      ASSERT_EQ(left.size(), 1u) << "the folder found at the old name stays";
      EXPECT_TRUE(fs::is_empty(tmp_ / *left.begin())) << "nothing is written in it";
    } else {
      EXPECT_EQ(left, std::set<std::string>{});
    }
    for (const std::string &name : left) fs::remove_all(tmp_ / name);
  }
}

// The settings file, its own values, and the stores named: how many of
// each it holds (LargeSettings(true, values) and Options\<name>=<i>).
struct Held {
  int own = 0;
  std::set<std::string> stored;
};
Held WhatTheFileHolds(const std::string &text, int values, const std::vector<std::string> &names) {
  std::set<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.insert(line);
  Held held;
  for (int i = 0; i < values; ++i)
    held.own += lines.count("Quorvane\\Bastra\\2.5\\Big\\V" + std::to_string(i) + "=" + std::to_string(i));
  held.own += lines.count("Quorvane\\Bastra\\2.5\\Options\\Backup=1");
  for (const std::string &name : names)
    if (lines.count("Quorvane\\Bastra\\2.5\\Options\\" + name)) held.stored.insert(name);
  return held;
}

// A cleaner of temporary files that empties every file of a program's
// working-copy folder at any step of a store (as its copy is read back, as
// it is checked, as the file's keys are checked, between the check and the
// save) never reaches the settings file, at that moment or after: the file
// is only ever replaced by what was checked, and both stores reach it whole.
TEST_F(SettingsEdges, AWorkingCopyEmptiedAtAnyStepOfAStoreNeverReachesTheFile) {
  constexpr int kValues = 300;
  const std::string large = LargeSettings(true, kValues);
  for (const std::string step : {"copy read", "copy checking", "file's keys checking", "checked"}) {
    SCOPED_TRACE(step);
    Write(file_, large);
    Child c = Start(file_, tmp_.string(), "2 Kept", nullptr,
                    {"BASTRA_REGISTRY_CLEAN_AT=* 1 copy " + step, "BASTRA_REGISTRY_REPORT=1"});
    const std::vector<std::string> fields = Fields(LineOf(c, 60));
    EXPECT_EQ(End(c), 0);
    ASSERT_EQ(fields.size(), 5u) << (fields.empty() ? "" : fields[0]);
    EXPECT_EQ(fields[0], "0 0 -");
    EXPECT_EQ(fields[1], "-");
    EXPECT_EQ(fields[4], "0") << "times the cleaning changed the settings file";
    const Held held = WhatTheFileHolds(Contents(file_), kValues, {"Kept0=0", "Kept1=1"});
    EXPECT_EQ(held.own, kValues + 1);
    EXPECT_EQ(held.stored.size(), 2u);
  }
}

// A working copy taken away (emptied, removed, or replaced by an empty
// file) after the toolkit wrote it, in both of a store's tries, fails that
// store with the copy's own reason: nothing blames the settings file, which
// the next store reaches as ever.
TEST_F(SettingsEdges, AWorkingCopyTakenAwayIsToldAsSuchNotAsTheFile) {
  constexpr int kValues = 300;
  const std::string large = LargeSettings(true, kValues);
  for (const std::string how : {"copy", "removed", "replaced"}) {
    SCOPED_TRACE(how);
    Write(file_, large);
    Child c = Start(file_, tmp_.string(), "3 Kept", nullptr,
                    {"BASTRA_REGISTRY_CLEAN_AT=1 2 " + how + " copy written", "BASTRA_REGISTRY_REPORT=1"});
    const std::vector<std::string> fields = Fields(LineOf(c, 60));
    EXPECT_EQ(End(c), 0);
    ASSERT_EQ(fields.size(), 5u) << (fields.empty() ? "" : fields[0]);
    EXPECT_EQ(fields[0], "0 0 -") << "no notice";
    EXPECT_EQ(fields[1].substr(0, 3), "1: ") << fields[1];
    EXPECT_NE(fields[1].find(": its working copy " + tmp_.string() + "/bastra-settings-"), std::string::npos)
        << fields[1];
    EXPECT_NE(fields[1].find(" was taken away while it was written"), std::string::npos) << fields[1];
    const Held held = WhatTheFileHolds(Contents(file_), kValues, {"Kept0=0", "Kept1=1", "Kept2=2"});
    EXPECT_EQ(held.own, kValues + 1);
    EXPECT_EQ(held.stored, (std::set<std::string>{"Kept0=0", "Kept2=2"}));
  }
}

// An empty file left at the name of the toolkit's lock beside a program's
// working copy (a cleaner that empties or replaces the files of its folder
// leaves one) is never waited on: the toolkit never writes a copy whose
// lock's name something stands at, and the store reaches the file at once.
TEST_F(SettingsEdges, ALockFileLeftInTheWorkingCopysFolderIsNeverWaitedOn) {
  Write(file_, kStored);
  Child c = Start(file_, tmp_.string(), "2 Kept", nullptr, {"BASTRA_REGISTRY_LEFT_LOCK=1", "BASTRA_REGISTRY_REPORT=1"});
  const std::vector<std::string> fields = Fields(LineOf(c, 60));
  EXPECT_EQ(End(c), 0);
  ASSERT_EQ(fields.size(), 5u) << (fields.empty() ? "" : fields[0]);
  EXPECT_EQ(fields[0], "0 0 -");
  EXPECT_EQ(fields[1], "-");
  EXPECT_EQ(fields[4], "0") << "copies written with a lock standing at their lock's name";
  const std::string text = Contents(file_);
  for (const char *value : {"Backup=1\n", "Kept0=0\n", "Kept1=1\n"})
    EXPECT_NE(text.find(std::string("Options\\") + value), std::string::npos) << value << text;
}

// A lock held by another process costs one wait of a few seconds, not one
// for each store: what is stored meanwhile is kept for the run, the user is
// told once, and it all reaches the file with the first store after the
// lock comes free, over what the holder wrote meanwhile.
TEST_F(SettingsEdges, ALockHeldElsewhereCostsOneWaitAndLosesNothing) {
  Write(file_, kStored);
  const std::string lock = file_ + ".lock";
  const int held = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  {
    TRegKey key(TRegRoot::LocalMachine, kOptions);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(key.SetValue("Backup", "0"), ERROR_SUCCESS) << key.FailureReason();
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(key.SetValue("SplashScreen", "0"), ERROR_SUCCESS) << key.FailureReason();
    EXPECT_EQ(key.SetValue("Units", "SI"), ERROR_SUCCESS) << key.FailureReason();
    // The later stores wait a short while only: together they take a small
    // part of the one wait, where each waited as long again.
    EXPECT_LT(std::chrono::steady_clock::now() - started - waited, waited / 2);
  }
  EXPECT_EQ(TRegKey(TRegRoot::LocalMachine, kOptions, KEY_READ).GetString("Backup").value_or(""), "0");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(lock), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("could not be taken within 5 s"), std::string::npos) << told[0];
  EXPECT_EQ(Contents(file_), kStored);

  // The holder stores a value of its own, then lets the lock go.
  Write(file_, kStored + "Quorvane\\Bastra\\2.5\\Options\\Other=1\n");
  {
    TRegKey key(TRegRoot::LocalMachine, kOptions, KEY_READ);
    EXPECT_EQ(key.GetString("Other").value_or(""), "1");
    EXPECT_EQ(key.GetString("Units").value_or(""), "SI");
  }
  ::close(held);
  EXPECT_EQ(TRegKey(TRegRoot::LocalMachine, kOptions).SetValue("Last", "1"), ERROR_SUCCESS);
  const std::string text = Contents(file_);
  for (const char *line : {"Backup=0\n", "SplashScreen=0\n", "Units=SI\n", "Other=1\n", "Last=1\n"})
    EXPECT_NE(text.find(std::string("Options\\") + line), std::string::npos) << line << text;
  EXPECT_EQ(told.size(), 1u);
  EXPECT_FALSE(fs::exists(lock)) << "the lock goes with its writer";
}

// A burst of stores while another process holds the lock costs about one
// wait: once a wait has been given up, the stores that follow it closely
// keep their values without waiting again, and every one of them reaches
// the file with the first store after the lock comes free.
TEST_F(SettingsEdges, ABurstOfStoresUnderAHeldLockCostsOneWait) {
  Write(file_, kStored);
  const int held = ::open((file_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  constexpr int kStores = 50;
  const unsigned waitsBefore = WriteLock::WaitsBegun();
  std::chrono::steady_clock::duration first{};
  {
    TRegKey key(TRegRoot::LocalMachine, kOptions);
    for (int i = 0; i < kStores; ++i) {
      const auto started = std::chrono::steady_clock::now();
      ASSERT_EQ(key.SetValue("Burst" + std::to_string(i), std::to_string(i)), ERROR_SUCCESS) << i << key.FailureReason();
      if (i == 0) first = std::chrono::steady_clock::now() - started;
    }
  }
  EXPECT_GE(first, kLockWait) << "the first store waits";
  // The later stores do not wait again (before, each waited kLockWaitAgain).
  EXPECT_EQ(WriteLock::WaitsBegun() - waitsBefore, 1u);
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(Contents(file_), kStored);
  ::close(held);
  EXPECT_EQ(TRegKey(TRegRoot::LocalMachine, kOptions).SetValue("After", "1"), ERROR_SUCCESS);
  const std::string text = Contents(file_);
  int stored = 0;
  for (int i = 0; i < kStores; ++i)
    stored += text.find("Options\\Burst" + std::to_string(i) + "=" + std::to_string(i) + "\n") != std::string::npos;
  EXPECT_EQ(stored, kStores) << text;
  EXPECT_NE(text.find("Options\\After=1\n"), std::string::npos) << text;
}

// What is kept while another process holds the lock reaches the file as
// the program ends, after one more wait for the lock, bounded: when the
// lock comes free after the last store the values are in the file; when it
// never does, the program still ends within that bound and says, naming
// the file and the reason, that they were not saved.
TEST_F(SettingsEdges, WhatIsKeptWhileTheLockIsHeldIsWrittenAsTheProgramEndsOrTheLossTold) {
  for (const bool freed : {true, false}) {
    SCOPED_TRACE(freed ? "the lock comes free after the last store" : "the lock is held throughout");
    Write(file_, kStored);
    const std::string lock = file_ + ".lock";
    const std::string err = (dir_ / "stderr.txt").string();
    const int held = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    Child c = Start(file_, tmp_.string(), "3 Kept", nullptr, {"BASTRA_REGISTRY_STDERR=" + err});
    const std::string line = LineOf(c, 60);
    const auto answered = std::chrono::steady_clock::now();
    if (freed) ::close(held);
    const int status = End(c);
    const auto ended = std::chrono::steady_clock::now();
    if (!freed) ::close(held);
    EXPECT_EQ(status, 0);
    EXPECT_LT(ended - answered, kLockWaitAtEnd + kLockWait) << "the program's end waits for the lock once, bounded";
    EXPECT_EQ(line.substr(0, 4), "0 1 ") << line;
    EXPECT_NE(line.find(lock), std::string::npos) << line;
    const std::string text = Contents(file_), said = Contents(err);
    if (freed) {
      for (const char *value : {"Kept0=0\n", "Kept1=1\n", "Kept2=2\n"})
        EXPECT_NE(text.find(std::string("Options\\") + value), std::string::npos) << value << text;
      EXPECT_EQ(said.find(file_), std::string::npos) << said;
    } else {
      EXPECT_EQ(text, kStored);
      EXPECT_NE(said.find("not saved"), std::string::npos) << said;
      EXPECT_NE(said.find(file_), std::string::npos) << said;
      EXPECT_NE(said.find("another process holds it"), std::string::npos) << said;
    }
    fs::remove(lock);
  }
}

// Asked to end by SIGTERM, SIGINT or SIGHUP while it keeps values that
// another process's lock kept from the file, a program writes them first,
// after one more wait for the lock, bounded; then it removes its working
// copies and ends as the signal asks. With the lock free by then the
// values are in the file; held throughout, the file is as it was and the
// program says on its error stream that they were not saved, and why.
TEST_F(SettingsEdges, AProgramAskedToEndBySignalWritesWhatItKeptOrTellsTheLoss) {
  const auto &cases = kSignalCases;
  std::vector<HeldProgram> programs(std::size(cases));
  ASSERT_NO_FATAL_FAILURE(StartHeldPrograms(programs, kStored, "3 Kept wait"));
  for (HeldProgram &p : programs) p.line = LineOf(p.child, 60);
  for (std::size_t n = 0; n < programs.size(); ++n) {
    if (cases[n].freed) ::close(programs[n].held);
    ::kill(programs[n].child.pid, cases[n].signal);
  }
  const auto signalled = std::chrono::steady_clock::now();
  for (std::size_t n = 0; n < programs.size(); ++n) {
    const SignalCase &c = cases[n];
    HeldProgram &p = programs[n];
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.freed ? ", the lock freed" : ", the lock held throughout"));
    EXPECT_EQ(End(p.child), 128 + c.signal) << "the program ends as the signal asks";
    if (!c.freed) ::close(p.held);
    EXPECT_EQ(p.line.substr(0, 4), "0 1 ") << p.line;
    const std::string text = Contents(p.file), said = Contents(p.err);
    if (c.freed) {
      for (const char *value : {"Kept0=0\n", "Kept1=1\n", "Kept2=2\n"})
        EXPECT_NE(text.find(std::string("Options\\") + value), std::string::npos) << value << text;
      EXPECT_EQ(said.find(p.file), std::string::npos) << said;
    } else {
      EXPECT_EQ(text, kStored);
      EXPECT_NE(said.find("not saved to the settings file " + p.file), std::string::npos) << said;
      EXPECT_NE(said.find("another process holds it"), std::string::npos) << said;
    }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, kLockWaitAtEnd + kLockWait)
      << "the end waits for the lock once, bounded";
  EXPECT_EQ(WorkingFolders(), std::set<std::string>{});
}

// A pipe that is full and that nobody reads: its write end, and its read
// end, kept open.
std::pair<int, int> AFullPipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {-1, -1};
  ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
  const std::string chunk(4096, 'x');
  while (::write(fds[1], chunk.data(), chunk.size()) > 0) {
  }
  ::fcntl(fds[1], F_SETFL, 0);  // the program's writes would wait
  return {fds[1], fds[0]};
}

// A program whose error stream is a pipe that is full and never read, and
// that keeps values another process's lock kept from the file, still ends
// when its end cannot write them: asked to by SIGTERM (as the signal asks)
// or of itself (exit), within its one wait for the lock and some seconds
// more, however loaded the machine; the loss it cannot say there is given
// up, and told through the notice at a normal end.
TEST_F(SettingsEdges, AProgramWhoseErrorStreamIsFullStillEnds) {
  for (const bool signalled : {true, false}) {
    SCOPED_TRACE(signalled ? "asked to end by SIGTERM" : "ending of itself");
    Write(file_, kStored);
    const int held = ::open((file_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const auto [full, unread] = AFullPipe();
    ASSERT_GE(full, 0);
    Child c = Start(file_, tmp_.string(), signalled ? "3 Kept wait" : "3 Kept", nullptr, {}, full);
    ::close(full);
    const std::string line = LineOf(c, 60);
    if (signalled) ::kill(c.pid, SIGTERM);
    EXPECT_EQ(EndWithin(c, 60), signalled ? 128 + SIGTERM : 0) << "-1: it had not ended within 60 s";
    EXPECT_EQ(line.substr(0, 4), "0 1 ") << line;
    EXPECT_EQ(Contents(file_), kStored);
    ::close(unread);
    ::close(held);
    fs::remove(file_ + ".lock");
  }
}

// A signal that comes while a store waits for the lock makes that the
// program's one wait: the store's wait lasts until the end's would have,
// and the end then only tries the lock, where before it waited out the
// store's wait and then waited again. The values kept are told lost.
TEST_F(SettingsEdges, ASignalDuringAStoresWaitEndsAfterOneWait) {
  const std::string large = LargeSettings(true, 500);
  Write(file_, large);
  const std::string lock = file_ + ".lock", err = (dir_ / "stderr.txt").string();
  const int held = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  struct stat st {};
  ASSERT_EQ(::fstat(held, &st), 0);
  // Store 0 is kept in memory (no room for the working copy), without the
  // lock; store 1, with room again, waits for the lock held here.
  Child c = Start(file_, tmp_.string(), "2 Kept wait", nullptr,
                  {"BASTRA_REGISTRY_FSIZE=4096", "BASTRA_REGISTRY_ROOM_AFTER=1", "BASTRA_REGISTRY_WAITS=1",
                   "BASTRA_REGISTRY_STDERR=" + err});
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  auto waitedFor = [&] {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
      if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos) return true;
    return false;
  };
  const auto started = std::chrono::steady_clock::now();
  bool waiting = false;
  while (!(waiting = waitedFor()) && std::chrono::steady_clock::now() - started < std::chrono::seconds(60))
    ::usleep(1000);
  ASSERT_TRUE(waiting) << "store 1 never waited for the lock";
  ::kill(c.pid, SIGTERM);
  // Its line once store 1 is done, and the end's count, in either order.
  std::string out;
  char buf[512];
  for (ssize_t n; (n = ::read(c.out, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  EXPECT_EQ(End(c), 128 + SIGTERM);
  ::close(held);
  std::set<std::string> lines;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) lines.insert(l);
  EXPECT_EQ(lines.count("waits 1"), 1u) << out;
  EXPECT_TRUE(Contents(file_) == large);
  const std::string said = Contents(err);
  EXPECT_NE(said.find("not saved to the settings file " + file_), std::string::npos) << said;
  EXPECT_NE(said.find("another process holds it"), std::string::npos) << said;
  fs::remove(lock);
}

// A store that waits for a lock another process holds when the program is
// asked to end (SIGTERM, SIGINT, SIGHUP) is finished within that one wait:
// written when the lock comes free in it, else told on the error stream as
// not saved; then the program ends as the signal asks. The signal comes
// once the store waits on the lock; the lock is freed, or not, once the
// program has begun its end.
TEST_F(SettingsEdges, AStoreWaitingForTheLockAtASignalIsFinishedInTheOneWait) {
  const auto &cases = kSignalCases;
  std::vector<HeldProgram> programs(std::size(cases));
  ASSERT_NO_FATAL_FAILURE(StartHeldPrograms(programs, kStored, "1 Kept wait", {"BASTRA_REGISTRY_ENDING=1"}));
  for (std::size_t n = 0; n < programs.size(); ++n) {
    HeldProgram &p = programs[n];
    const auto started = std::chrono::steady_clock::now();
    bool waiting = false;
    while (!(waiting = WaitsForALock(p.child.pid)) &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(60))
      ::usleep(1000);
    ASSERT_TRUE(waiting) << "program " << n << " never waited for the lock";
    ::kill(p.child.pid, cases[n].signal);
    EXPECT_EQ(LineOf(p.child, 60), "ending") << "program " << n;
    if (cases[n].freed) ::close(p.held);
  }
  for (std::size_t n = 0; n < programs.size(); ++n) {
    const SignalCase &c = cases[n];
    HeldProgram &p = programs[n];
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.freed ? ", the lock freed" : ", the lock held throughout"));
    EXPECT_EQ(End(p.child), 128 + c.signal) << "the program ends as the signal asks";
    if (!c.freed) ::close(p.held);
    const std::string text = Contents(p.file), said = Contents(p.err);
    if (c.freed) {
      EXPECT_NE(text.find("Options\\Kept0=0\n"), std::string::npos) << text;
      EXPECT_EQ(said.find(p.file), std::string::npos) << said;
    } else {
      EXPECT_EQ(text, kStored);
      EXPECT_NE(said.find("The settings changed in this run were not saved to the settings file " + p.file + " ("),
                std::string::npos)
          << said;
      EXPECT_NE(said.find("another process holds it"), std::string::npos) << said;
    }
  }
  EXPECT_EQ(WorkingFolders(), std::set<std::string>{});
}

// The wait for a held lock is the system's own (the system lists the store
// as waiting for the lock), so that the store takes the lock as soon as
// it comes free, however briefly.
TEST_F(SettingsEdges, AStoreWaitsOnTheLockItselfAndTakesItWhenItComesFree) {
  Write(file_, kStored);
  const int held = ::open((file_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  struct stat st {};
  ASSERT_EQ(::fstat(held, &st), 0);
  // Whether /proc/locks lists a process waiting for the lock ("-> FLOCK ...
  // <major>:<minor>:<inode> ...").
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  auto waitedFor = [&] {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
      if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos) return true;
    return false;
  };
  std::atomic<bool> done{false};
  long result = -1;
  std::string reason;
  std::thread store([&] {
    TRegKey key(TRegRoot::LocalMachine, kOptions);
    result = key.SetValue("Backup", "0");
    reason = key.FailureReason();
    done = true;
  });
  bool waiting = false;
  while (!done && !(waiting = waitedFor())) ::usleep(1000);
  ::close(held);
  store.join();
  EXPECT_TRUE(waiting) << "the store never waited on the lock";
  EXPECT_EQ(result, ERROR_SUCCESS) << reason;
  EXPECT_NE(Contents(file_).find("Options\\Backup=0\n"), std::string::npos) << Contents(file_);
  EXPECT_TRUE(told.empty());
}

// Two programs storing into one file, one through a link to it, take the
// one lock: every value of both is in the file.
TEST_F(SettingsEdges, OneFileReachedByTwoNamesTakesOneLock) {
  const fs::path real = dir_ / "real.ini";
  fs::create_directories(dir_ / "other");
  fs::create_symlink("../real.ini", dir_ / "other" / "link.ini");
  const std::vector<std::string> report{"BASTRA_REGISTRY_REPORT=1"};
  Child a = Start(real.string(), tmp_.string(), "200 A", nullptr, report);
  Child b = Start((dir_ / "other" / "link.ini").string(), tmp_.string(), "200 B", nullptr, report);
  for (Child *c : {&a, &b}) {
    const std::vector<std::string> fields = Fields(LineOf(*c, 60));
    ASSERT_EQ(fields.size(), 4u) << (fields.empty() ? "" : fields[0]);
    EXPECT_EQ(fields[0], "0 0 -") << "program " << (c == &a ? "A" : "B");
    EXPECT_EQ(fields[1], "-") << "program " << (c == &a ? "A" : "B") << ", store " << fields[1];
    End(*c);
  }
  const std::string text = Contents(real);
  int values = 0;
  for (const char *prefix : {"A", "B"})
    for (int i = 0; i < 200; ++i)
      values += text.find("Options\\" + std::string(prefix) + std::to_string(i) + "=" + std::to_string(i) + "\n") !=
                std::string::npos;
  EXPECT_EQ(values, 400);
  EXPECT_TRUE(fs::is_symlink(dir_ / "other" / "link.ini"));
}

// A program holding the lock while its name is taken away (the lock's file
// removed, or a new empty file renamed over it, as a cleaner of stale files
// does) still keeps a second program's store out until its own is done:
// both values reach the file. The first program is held just as its save
// is about to replace the file; the name is taken away then, and the
// second program stores to its end, or waits for a lock the first holds.
TEST_F(SettingsEdges, ALockWhoseNameIsTakenAwayStillKeepsTwoProgramsApart) {
  const fs::path lock = file_ + ".lock";
  for (const std::string how : {"removed", "replaced"}) {
    SCOPED_TRACE("the lock's name " + how);
    Write(file_, kStored);
    int go[2];
    ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
    ASSERT_EQ(::fcntl(go[0], F_SETFD, 0), 0);  // the first program's
    Child first = Start(file_, tmp_.string(), "1 First", nullptr, {"BASTRA_REGISTRY_RACE=" + std::to_string(go[0])});
    ::close(go[0]);
    ASSERT_EQ(LineOf(first, 60), "saving");
    ASSERT_TRUE(fs::is_regular_file(lock)) << "the first program holds the lock";
    if (how == "removed") {
      fs::remove(lock);
    } else {
      Write(dir_ / "new.lock", "");
      fs::rename(dir_ / "new.lock", lock);
    }
    Child second = Start(file_, tmp_.string(), "1 Second");
    const auto started = std::chrono::steady_clock::now();
    bool waits = false;
    for (pollfd out{second.out, POLLIN, 0}; !(waits = WaitsForALock(second.pid)) && ::poll(&out, 1, 1) == 0;)
      ASSERT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60)) << "the second never stored";
    (void)!::write(go[1], "g", 1);
    ::close(go[1]);
    EXPECT_EQ(LineOf(first, 60), "0 0 -");
    EXPECT_EQ(LineOf(second, 60), "0 0 -");
    EXPECT_EQ(End(first), 0);
    EXPECT_EQ(End(second), 0);
    const std::string text = Contents(file_);
    for (const char *value : {"Backup=1\n", "First0=0\n", "Second0=0\n"})
      EXPECT_NE(text.find(std::string("Options\\") + value), std::string::npos) << value << text;
    EXPECT_TRUE(waits) << "the second program stored while the first held the lock";
    fs::remove(lock);
  }
}

// Eight programs storing into one large file at once, half of them through
// a link to it in another folder: every value of each is in the file at
// the end, the file's own values whole, the link kept. The programs end in
// turn, once all have stored, so that what one kept is written at its end
// whatever the others are doing by then.
TEST_F(SettingsEdges, EightProgramsStoringAtOnceLoseNothing) {
  const fs::path real = dir_ / "real.ini";
  const fs::path link = dir_ / "other" / "link.ini";
  fs::create_directories(link.parent_path());
  fs::create_symlink("../real.ini", link);
  Write(real, LargeSettings(false, 5000));
  constexpr int kPrograms = 8, kValues = 100;
  std::vector<Child> children;
  for (int p = 0; p < kPrograms; ++p)
    children.push_back(Start((p % 2 ? link : real).string(), tmp_.string(),
                             std::to_string(kValues) + " P" + std::to_string(p) + "_ hold", nullptr,
                             {"BASTRA_REGISTRY_REPORT=1"}));
  std::vector<std::string> answers;
  for (Child &c : children) answers.push_back(LineOf(c, 600));
  for (int p = 0; p < kPrograms; ++p) {
    ::kill(children[p].pid, SIGUSR1);
    EXPECT_EQ(End(children[p]), 0) << "program " << p;
    const std::vector<std::string> fields = Fields(answers[p]);
    ASSERT_EQ(fields.size(), 4u) << "program " << p << ": " << (fields.empty() ? "" : fields[0]);
    EXPECT_EQ(fields[0].substr(0, 2), "0 ") << "program " << p << ": " << fields[0];
    EXPECT_EQ(fields[1], "-") << "program " << p << ", store " << fields[1];
  }
  std::set<std::string> lines;
  std::istringstream in(Contents(real));
  for (std::string line; std::getline(in, line);) lines.insert(line);
  int stored = 0, own = 0;
  for (int p = 0; p < kPrograms; ++p)
    for (int i = 0; i < kValues; ++i)
      stored += lines.count("Quorvane\\Bastra\\2.5\\Options\\P" + std::to_string(p) + "_" + std::to_string(i) +
                            "=" + std::to_string(i));
  for (int i = 0; i < 5000; ++i)
    own += lines.count("Quorvane\\Bastra\\2.5\\Big\\V" + std::to_string(i) + "=" + std::to_string(i));
  EXPECT_EQ(stored, kPrograms * kValues);
  EXPECT_EQ(own, 5000);
  EXPECT_TRUE(fs::is_symlink(link));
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
    if (c.readOnly) {
      ASSERT_EQ(::chmod(file_.c_str(), 0444), 0);
    }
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
