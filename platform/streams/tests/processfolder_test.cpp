// The folders a process keeps for its temporary files: each of a program's
// goes when it is ended by SIGTERM, and those of a killed program with the
// next program's, while those of a program that runs stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "processfolder.h"

namespace fs = std::filesystem;

namespace {

// Runs a program of its own (a fork) whose temporary folder is tmpdir: it
// makes its folders of the prefixes "a-" and "b-", a file in each, then
// ends by endBy, or with endBy 0 writes one byte on its pipe and waits to
// be ended. Its id and the pipe's read end.
std::pair<pid_t, int> StartProgram(const fs::path &tmpdir, int endBy) {
  int fds[2];
  if (pipe(fds) != 0) return {-1, -1};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    setenv("TMPDIR", tmpdir.c_str(), 1);
    for (const char *prefix : {"a-", "b-"}) {
      const std::string &folder = ProcessFolder(prefix);
      if (folder.empty()) _exit(2);
      std::ofstream(folder + "/file") << "x";
    }
    if (endBy) raise(endBy);
    (void)!write(fds[1], "", 1);
    for (;;) pause();
  }
  close(fds[1]);
  return {pid, fds[0]};
}

// The names in a folder.
std::set<std::string> Names(const fs::path &dir) {
  std::set<std::string> names;
  for (const auto &e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Waits for the program's end: the signal that ended it, or minus its
// exit status.
int Signal(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
}

}  // namespace

TEST(ProcessFolder, AProgramsFoldersGoWhenItEndsAndOnlyThen) {
  const char *base = std::getenv("BASTRA_TEST_TMP");
  const fs::path root = base ? base : fs::temp_directory_path();
  fs::create_directories(root);
  std::string tmpl = (root / "processfolderXXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path tmp = tmpl;

  // Ended by SIGTERM, a program removes both its folders itself.
  auto [term, termOut] = StartProgram(tmp, SIGTERM);
  EXPECT_EQ(Signal(term), SIGTERM);
  close(termOut);
  EXPECT_EQ(Names(tmp), std::set<std::string>{});

  // Killed, it leaves them; a program that runs keeps its own while the
  // next one's folders are made, which removes the killed one's.
  auto [killed, killedOut] = StartProgram(tmp, SIGKILL);
  EXPECT_EQ(Signal(killed), SIGKILL);
  close(killedOut);
  EXPECT_EQ(Names(tmp).size(), 2u);
  auto [running, runningOut] = StartProgram(tmp, 0);
  char byte;
  EXPECT_EQ(read(runningOut, &byte, 1), 1);
  const std::set<std::string> its = Names(tmp);
  std::set<std::string> made;  // the names without their "-XXXXXX"
  for (const std::string &name : its) made.insert(name.substr(0, name.size() - 7));
  EXPECT_EQ(made, (std::set<std::string>{"a-" + std::to_string(running), "b-" + std::to_string(running)}));
  auto [next, nextOut] = StartProgram(tmp, SIGTERM);
  EXPECT_EQ(Signal(next), SIGTERM);
  close(nextOut);
  EXPECT_EQ(Names(tmp), its) << "the running program's folders were touched";
  kill(running, SIGTERM);
  EXPECT_EQ(Signal(running), SIGTERM);
  close(runningOut);
  EXPECT_EQ(Names(tmp), std::set<std::string>{});
  fs::remove_all(tmp);
}

// A process's folder taken away while it runs (a cleaner of temporary
// files removed it, or put another folder at its name) is made anew under
// a name of its own at the next call, as the first was; a folder found
// standing at the old name is never taken for it, and is left as it is
// when the process ends, by SIGTERM or at exit.
TEST(ProcessFolder, AFolderTakenAwayIsMadeAnewNeverTakenFromItsOldName) {
  const char *base = std::getenv("BASTRA_TEST_TMP");
  const fs::path root = base ? base : fs::temp_directory_path();
  fs::create_directories(root);
  std::string tmpl = (root / "processfolderXXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path tmp = tmpl;
  for (const int endBy : {SIGTERM, 0}) {
    SCOPED_TRACE(endBy ? "ended by SIGTERM" : "at exit");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      setenv("TMPDIR", tmp.c_str(), 1);
      // "<first> <made after its removal> <made after another took its name>"
      std::string line = ProcessFolder("c-");
      fs::remove_all(line);
      const std::string again = ProcessFolder("c-");
      line += " " + again;
      fs::remove_all(again);
      fs::create_directory(again);
      line += " " + ProcessFolder("c-") + "\n";
      (void)!write(fds[1], line.data(), line.size());
      close(fds[1]);
      if (endBy) raise(endBy);
      std::exit(0);
    }
    close(fds[1]);
    std::string line;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) line.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    EXPECT_EQ(Signal(pid), endBy ? endBy : 0);
    std::istringstream words(line);
    std::string first, again, third;
    words >> first >> again >> third;
    const std::string mine = (tmp / ("c-" + std::to_string(pid) + "-")).string();
    for (const std::string &made : {first, again, third})
      EXPECT_EQ(made.rfind(mine, 0), 0u) << made << " is not one of its own names";
    EXPECT_EQ(std::set<std::string>({first, again, third}).size(), 3u) << line;
    // What stands now: the folder put at the second's name, as it was.
    EXPECT_EQ(Names(tmp), std::set<std::string>{fs::path(again).filename().string()});
    fs::remove_all(again);
  }
  fs::remove_all(tmp);
}
