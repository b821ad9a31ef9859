#include "working_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "savefile.h"

namespace bastra_registry_detail {
namespace {

constexpr char kStagingPrefix[] = "bastra-settings-";

// Removes the working-copy folders "bastra-settings-<pid>-XXXXXX" that
// processes of this user which no longer run left in folder (killed, or
// ended by a signal before they could remove their own).
void RemoveStagingOfEndedProcesses(const std::string &folder) {
  DIR *dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::string_view prefix(kStagingPrefix);
  while (dirent *entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
    if (!LeftByEndedProcess(name.substr(prefix.size()))) continue;
    const std::string full = folder + "/" + std::string(name);
    struct stat st;
    if (::lstat(full.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
    std::error_code ec;
    std::filesystem::remove_all(full, ec);
  }
  ::closedir(dir);
}

// What the handler of SIGTERM needs to remove the process's working-copy
// folder: kept ready when the folder is made, since a handler may not
// allocate.
char stagingPath[PATH_MAX];
int stagingFd = -1;
pid_t stagingMaker = 0;

// Empties and removes the folder, then ends the process as SIGTERM would
// have (the handler is reset to the default as it runs).
extern "C" void RemoveStagingAndEnd(int sig) {
  const int saved = errno;
  if (::getpid() == stagingMaker && stagingFd >= 0) {
    alignas(struct dirent64) char buf[4096];
    for (int pass = 0; pass < 4; ++pass) {
      ::lseek(stagingFd, 0, SEEK_SET);
      bool removed = false;
      for (ssize_t n; (n = ::getdents64(stagingFd, buf, sizeof buf)) > 0;) {
        for (ssize_t off = 0; off < n;) {
          const auto *d = reinterpret_cast<const struct dirent64 *>(buf + off);
          off += d->d_reclen;
          const char *f = d->d_name;
          if (f[0] == '.' && (f[1] == '\0' || (f[1] == '.' && f[2] == '\0'))) continue;
          removed = ::unlinkat(stagingFd, f, 0) == 0 || removed;
        }
      }
      if (!removed) break;
    }
    ::unlinkat(AT_FDCWD, stagingPath, AT_REMOVEDIR);
  }
  errno = saved;
  ::raise(sig);
}

}  // namespace

const std::string &StagingFolder(std::string *tried) {
  static std::string folder, why;
  static pid_t madeFor = 0;
  // A child of fork makes a folder of its own: its working copy is not its
  // parent's.
  if (madeFor != ::getpid()) {
    madeFor = ::getpid();
    folder.clear();
    why.clear();
    std::vector<std::string> candidates;
    if (const char *t = std::getenv("TMPDIR"); t && t[0] == '/') candidates.emplace_back(t);
    if (candidates.empty() || candidates.front() != "/tmp") candidates.emplace_back("/tmp");
    for (const std::string &base : candidates) {
      std::string tmpl = base + "/" + kStagingPrefix + std::to_string(::getpid()) + "-XXXXXX";
      if (!::mkdtemp(tmpl.data())) {
        why += (why.empty() ? "" : ", ") + base + " (" + std::strerror(errno) + ")";
        continue;
      }
      folder = tmpl;
      RemoveStagingOfEndedProcesses(base);
      break;
    }
    if (!folder.empty()) {
      stagingMaker = ::getpid();
      if (stagingFd >= 0) ::close(stagingFd);
      stagingFd = -1;
      if (folder.size() < sizeof stagingPath) {
        std::memcpy(stagingPath, folder.c_str(), folder.size() + 1);
        stagingFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      }
      // Only by the process that made it: a child that exits leaves it.
      static const bool atExit = std::atexit([] {
        if (::getpid() != stagingMaker) return;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
      }) == 0;
      (void)atExit;
      // Ended by SIGTERM (a logout, a kill), the process removes it too,
      // unless the program handles that signal itself.
      struct sigaction old {};
      if (stagingFd >= 0 && ::sigaction(SIGTERM, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) &&
          (old.sa_handler == SIG_DFL || old.sa_handler == RemoveStagingAndEnd)) {
        struct sigaction term {};
        term.sa_handler = RemoveStagingAndEnd;
        sigemptyset(&term.sa_mask);
        term.sa_flags = SA_RESETHAND;
        ::sigaction(SIGTERM, &term, nullptr);
      }
    }
  }
  if (tried) *tried = why;
  return folder;
}

std::string WhyAFileOfThisSizeCannotBeWritten(const std::string &folder, qint64 size) {
  std::string probe = folder + "/probe-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::string(": ") + std::strerror(errno);
  ::unlink(probe.c_str());
  const std::string zeros(65536, '\0');
  int err = 0;
  for (qint64 done = 0; !err && done < size;) {
    const ssize_t n = ::write(fd, zeros.data(), static_cast<std::size_t>(std::min<qint64>(size - done, 65536)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) err = n < 0 ? errno : ENOSPC;
    else done += n;
  }
  if (!err && ::fsync(fd) != 0) err = errno;
  ::close(fd);
  return err ? std::string(": ") + std::strerror(err) : std::string();
}

}  // namespace bastra_registry_detail
