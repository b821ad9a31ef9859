#include "processfolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "endingsignals.h"
#include "savefile.h"

namespace {

// Removes the folders "<prefix><pid>-XXXXXX" that processes of this user
// which no longer run left in base.
void RemoveOfEndedProcesses(const std::string &base, const std::string &prefix) {
  DIR *dir = ::opendir(base.c_str());
  if (!dir) return;
  while (dirent *entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
    if (!LeftByEndedProcess(name.substr(prefix.size()))) continue;
    const std::string full = base + "/" + std::string(name);
    struct stat st;
    if (::lstat(full.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
    std::error_code ec;
    std::filesystem::remove_all(full, ec);
  }
  ::closedir(dir);
}

// What the exit and the handler of SIGTERM need to remove the process's
// folders: kept ready when a folder is made, since a handler may not
// allocate. One slot a prefix; a slot whose maker is not this process is
// the parent's (inherited by fork) and is taken over by the child's own.
struct Slot {
  std::atomic<pid_t> maker{0};  // 0 while the slot is being filled
  char path[PATH_MAX];
  int fd = -1;
};
constexpr int kSlots = 4;
Slot slots[kSlots];

// Empties the folder open at fd (its files: the process's temporary
// files), then removes it.
void EmptyAndRemove(const Slot &slot) {
  alignas(struct dirent64) char buf[4096];
  for (int pass = 0; pass < 4; ++pass) {
    ::lseek(slot.fd, 0, SEEK_SET);
    bool removed = false;
    for (ssize_t n; (n = ::getdents64(slot.fd, buf, sizeof buf)) > 0;) {
      for (ssize_t off = 0; off < n;) {
        const auto *d = reinterpret_cast<const struct dirent64 *>(buf + off);
        off += d->d_reclen;
        const char *f = d->d_name;
        if (f[0] == '.' && (f[1] == '\0' || (f[1] == '.' && f[2] == '\0'))) continue;
        removed = ::unlinkat(slot.fd, f, 0) == 0 || removed;
      }
    }
    if (!removed) break;
  }
  ::unlinkat(AT_FDCWD, slot.path, AT_REMOVEDIR);
}

// Whether the folder of that device and inode still stands at path, not
// one that another program put there after it was removed (safe in a
// signal handler).
bool FolderStandsAt(const char *path, dev_t dev, ino_t ino) {
  struct stat named {};
  return ::lstat(path, &named) == 0 && S_ISDIR(named.st_mode) && named.st_dev == dev && named.st_ino == ino;
}

// Whether what stands at the slot's name is still the folder it keeps
// open (safe in a signal handler).
bool StillTheFolder(const Slot &slot) {
  struct stat open {};
  return ::fstat(slot.fd, &open) == 0 && FolderStandsAt(slot.path, open.st_dev, open.st_ino);
}

// Removes the process's folders (safe in a signal handler).
void RemoveTheFolders() {
  const int saved = errno;
  const pid_t self = ::getpid();
  for (const Slot &slot : slots)
    if (slot.maker.load() == self && slot.fd >= 0 && StillTheFolder(slot)) EmptyAndRemove(slot);
  errno = saved;
}

// Keeps the folder where the exit and SIGTERM find it: in the slot given
// (this process's, of the folder it replaces), else a free one. The slot
// kept, or null.
Slot *KeepForTheEnd(const std::string &folder, Slot *mine) {
  Slot *free = mine && mine->maker.load() == ::getpid() ? mine : nullptr;
  for (Slot &slot : slots)
    if (!free && slot.maker.load() != ::getpid()) {
      free = &slot;
      break;
    }
  if (!free || folder.size() >= sizeof free->path) return nullptr;
  free->maker.store(0);
  if (free->fd >= 0) ::close(free->fd);
  std::memcpy(free->path, folder.c_str(), folder.size() + 1);
  free->fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  free->maker.store(::getpid());
  // Only by the process that made them (a child that exits leaves its
  // parent's), and only where they still stand.
  static const bool atExit = std::atexit([] {
    for (const Slot &slot : slots) {
      if (slot.maker.load() != ::getpid() || slot.fd < 0 || !StillTheFolder(slot)) continue;
      std::error_code ec;
      std::filesystem::remove_all(slot.path, ec);
    }
  }) == 0;
  (void)atExit;
  // Ended by SIGTERM (a logout, a kill), the process removes them too,
  // unless the program handles that signal itself; so it does at SIGINT
  // and SIGHUP where another library asked for those to end it so.
  if (free->fd >= 0) EndCleanlyOn(SIGTERM, RemoveTheFolders);
  return free;
}

// A process's folder of one prefix: where it is, the folder itself (its
// device and inode, which the slot's open folder keeps from being given to
// another), or why none could be made.
struct Made {
  pid_t madeFor = 0;
  std::string folder, why;
  dev_t dev = 0;
  ino_t ino = 0;
  bool lost = false;  // one was made and has gone since
  Slot *slot = nullptr;
};

// Makes the process's folder of prefix: in $TMPDIR, else /tmp (also when
// $TMPDIR names no folder that takes it), under a name no other has.
void MakeFolder(Made &made, const std::string &prefix) {
  made.folder.clear();
  made.why.clear();
  std::vector<std::string> candidates;
  if (const char *t = std::getenv("TMPDIR"); t && t[0] == '/') candidates.emplace_back(t);
  if (candidates.empty() || candidates.front() != "/tmp") candidates.emplace_back("/tmp");
  for (const std::string &base : candidates) {
    std::string tmpl = base + "/" + prefix + std::to_string(::getpid()) + "-XXXXXX";
    struct stat st {};
    if (!::mkdtemp(tmpl.data()) || ::lstat(tmpl.c_str(), &st) != 0) {
      made.why += (made.why.empty() ? "" : ", ") + base + " (" + std::strerror(errno) + ")";
      continue;
    }
    made.folder = tmpl;
    made.dev = st.st_dev;
    made.ino = st.st_ino;
    RemoveOfEndedProcesses(base, prefix);
    made.slot = KeepForTheEnd(made.folder, made.slot);
    return;
  }
}

std::mutex &Lock() {
  static std::mutex lock;
  return lock;
}

std::map<std::string, Made> &Folders() {
  static std::map<std::string, Made> folders;
  return folders;
}

}  // namespace

std::string ProcessFolder(const std::string &prefix, std::string *tried) {
  const std::lock_guard<std::mutex> hold(Lock());
  Made &made = Folders()[prefix];
  if (made.madeFor != ::getpid()) {
    // The parent's slot is its own: the child takes a slot anew.
    made = Made{};
    made.madeFor = ::getpid();
    MakeFolder(made, prefix);
  } else if (made.lost || (!made.folder.empty() && !FolderStandsAt(made.folder.c_str(), made.dev, made.ino))) {
    // Gone (or another folder at its name): made anew, until it can be.
    made.lost = true;
    MakeFolder(made, prefix);
    if (!made.folder.empty()) made.lost = false;
  }
  if (tried) *tried = made.why;
  return made.folder;
}

void RemoveFoldersOfEndedProcesses(const std::string &prefix) {
  std::string base;
  {
    const std::lock_guard<std::mutex> hold(Lock());
    const auto it = Folders().find(prefix);
    if (it == Folders().end() || it->second.madeFor != ::getpid() || it->second.folder.empty()) return;
    base = std::filesystem::path(it->second.folder).parent_path().string();
  }
  RemoveOfEndedProcesses(base, prefix);
}
