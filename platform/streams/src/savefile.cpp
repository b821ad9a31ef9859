#include "savefile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSaving = ".saving-";
// What a file kept aside while it is replaced (KeepUnderTemporaryName,
// MoveUnderTemporaryName) is named with instead: the clean-up tells it from
// a save's temporary files, which may be half written, and can put it back.
constexpr std::string_view kMoved = ".moved-";

// Folder (with its slash, or empty) and name of a path.
std::pair<std::string, std::string> Split(const std::string &path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The most digits a process id has, so that every process's temporary name
// for one file starts the same whatever its id.
constexpr std::size_t kPidDigits = 10;

// What stands for name in its temporary names: the name itself, or as much
// of its start as leaves room for ".", ".saving-<pid>-XXXXXX" within a
// folder entry's limit.
std::string TemporaryStem(const std::string &name) {
  return FittedName(name, 1 + kSaving.size() + kPidDigits + 1 + 6);
}

// Makes the name durable once a rename into folder is done.
void FlushFolder(const std::string &folder) {
  int dirfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirfd >= 0) {
    ::fsync(dirfd);
    ::close(dirfd);
  }
}

// What stands for name in the names of the files moved aside from it: the
// name itself where ".", ".moved-<pid>-XXXXXX" leave it room in a folder
// entry, else its start, "~" and NameDigest of the whole name, so that two
// names cut alike never take each other's file back.
std::string MovedStem(const std::string &name) {
  const std::size_t beside = 1 + kMoved.size() + kPidDigits + 1 + 6;
  if (FittedName(name, beside).size() == name.size()) return name;
  const std::string digest = NameDigest(name);
  return FittedName(name, beside + 1 + digest.size()) + "~" + digest;
}

// Renames from onto to where nothing is at to: 0, or the error number
// (EEXIST where something is). Where the file system cannot rename so
// (RENAME_NOREPLACE; NFS), to is looked at just before a plain rename.
int RenameOntoNothing(const std::string &from, const std::string &to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A file kept aside from a name by a process that has ended.
struct MovedAside {
  std::string path;
  timespec modified;
};

// Reads up to size bytes from fd into buffer, fewer only at the file's end:
// how many, or -1.
ssize_t ReadUpTo(int fd, char *buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, buffer + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// Whether the file open at fd, of size bytes, holds the same bytes as the
// file at path.
bool SameBytes(int fd, off_t size, const std::string &path) {
  const int other = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (other < 0) return false;
  struct stat st;
  bool same = ::fstat(other, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == size;
  std::vector<char> a(1 << 16), b(1 << 16);
  while (same) {
    const ssize_t n = ReadUpTo(fd, a.data(), a.size());
    const ssize_t m = ReadUpTo(other, b.data(), b.size());
    same = n >= 0 && n == m && std::equal(a.begin(), a.begin() + n, b.begin());
    if (n <= 0) break;
  }
  ::close(other);
  return same;
}

// Whether what stands at path is a copy of copyOf: a second name of its
// file or a file of the same bytes, and not the file kept at kept; the file
// it is, in standing.
bool StandsForCopyOf(const std::string &path, const std::string &copyOf, const std::string &kept,
                     struct stat &standing) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat original, aside;
  bool copy =
      ::fstat(fd, &standing) == 0 && S_ISREG(standing.st_mode) && ::stat(copyOf.c_str(), &original) == 0 &&
      S_ISREG(original.st_mode) &&
      !(::lstat(kept.c_str(), &aside) == 0 && aside.st_dev == standing.st_dev && aside.st_ino == standing.st_ino);
  if (copy && (original.st_dev != standing.st_dev || original.st_ino != standing.st_ino))
    copy = SameBytes(fd, standing.st_size, copyOf);
  ::close(fd);
  return copy;
}

// Puts the newest of the files kept aside back at path when nothing is
// there; over what is there only where that is a copy of copyOf (given,
// the file path keeps an earlier version of): the save that kept the file
// aside ended before it replaced copyOf, and the file is the version
// before. Once a file stands at path the others go. A file that cannot be
// put back for another reason stays, with the rest.
void PutBackNewest(const std::string &folder, const std::string &path, std::vector<MovedAside> &aside,
                   const std::string &copyOf) {
  std::sort(aside.begin(), aside.end(), [](const MovedAside &a, const MovedAside &b) {
    if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec > b.modified.tv_sec;
    if (a.modified.tv_nsec != b.modified.tv_nsec) return a.modified.tv_nsec > b.modified.tv_nsec;
    return a.path > b.path;
  });
  bool standing = false;
  for (const MovedAside &file : aside) {
    if (!standing) {
      int err = RenameOntoNothing(file.path, path);
      struct stat copy, now;
      // The rename replaces only the file looked at, not one another save
      // put there meanwhile.
      if (err == EEXIST && !copyOf.empty() && StandsForCopyOf(path, copyOf, file.path, copy) &&
          ::lstat(path.c_str(), &now) == 0 && now.st_dev == copy.st_dev && now.st_ino == copy.st_ino)
        err = ::rename(file.path.c_str(), path.c_str()) == 0 ? 0 : errno;
      if (err == 0) {
        standing = true;
        FlushFolder(folder);
        continue;
      }
      // Gone meanwhile: another process's clean-up put it back or removed it.
      if (err == ENOENT) continue;
      if (err != EEXIST) return;
      standing = true;
    }
    ::unlink(file.path.c_str());
  }
}

// Removes ".<name>.saving-<pid>-XXXXXX" files of processes that have ended,
// and puts the newest file such a process kept aside from name
// (".<name>.moved-<pid>-XXXXXX") back at name where nothing is there, or
// where a copy of copyOf is (PutBackNewest); the other files kept aside go.
// Only a regular file of this user's (looked at without following a link)
// counts as kept aside: anything else at such a name is left alone.
void RemoveStaleTemporaries(const std::string &folder, const std::string &name, const std::string &copyOf = {}) {
  const std::string saving = "." + TemporaryStem(name) + std::string(kSaving);
  const std::string moved = "." + MovedStem(name) + std::string(kMoved);
  // Whether file is prefix and then the "<pid>-XXXXXX" of a process that
  // has ended.
  auto leftAfter = [](std::string_view file, const std::string &prefix) {
    return file.size() > prefix.size() && file.substr(0, prefix.size()) == prefix &&
           LeftByEndedProcess(file.substr(prefix.size()));
  };
  std::vector<MovedAside> aside;
  DIR *dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (dirent *entry = ::readdir(dir)) {
    std::string_view file(entry->d_name);
    const bool temporary = leftAfter(file, saving);
    if (!temporary && !leftAfter(file, moved)) continue;
    struct stat st;
    const std::string full = folder + std::string(file);
    if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A file kept aside by this user's programs is this user's: another
    // user's file at such a name (a folder both can write to) is none of
    // them, and stays as it is rather than take the name of this user's.
    if (!temporary && st.st_uid != ::geteuid()) continue;
    if (temporary)
      ::unlink(full.c_str());
    else
      aside.push_back({full, st.st_mtim});
  }
  ::closedir(dir);
  if (!aside.empty()) PutBackNewest(folder, folder + name, aside, copyOf);
}

std::string Reason(const std::string &what, int err) { return what + ": " + std::strerror(err); }

SaveStepHook &StepHook() {
  static SaveStepHook hook;
  return hook;
}

void Step(const char *name) {
  if (StepHook()) StepHook()(name);
}

bool &HardLinksRefused() {
  static bool refused = false;
  return refused;
}

// The temporary name for a save of the file name in folder, with its six
// trailing X for mkstemp.
std::string TemporaryPattern(const std::string &folder, const std::string &name) {
  return folder + "." + TemporaryStem(name) + std::string(kSaving) + std::to_string(::getpid()) + "-XXXXXX";
}

// The name for the file name in folder moved aside, with its six trailing
// X for mkstemp.
std::string MovedPattern(const std::string &folder, const std::string &name) {
  return folder + "." + MovedStem(name) + std::string(kMoved) + std::to_string(::getpid()) + "-XXXXXX";
}

}  // namespace

void SetSaveStepHook(SaveStepHook hook) { StepHook() = std::move(hook); }

void SetHardLinksRefused(bool refused) { HardLinksRefused() = refused; }

bool LeftByEndedProcess(std::string_view rest) {
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > kPidDigits || rest.size() != dash + 7) return false;
  long long pid = 0;
  for (char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9') return false;
    pid = pid * 10 + (c - '0');
  }
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max() || pid == static_cast<long long>(::getpid())) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::string NameDigest(const std::string &name) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(h));
  return digits;
}

std::string FittedName(const std::string &name, std::size_t beside) {
  if (beside >= NAME_MAX) return {};
  const std::size_t room = NAME_MAX - beside;
  if (name.size() <= room) return name;
  // A UTF-8 letter is kept whole: the cut goes before its first byte.
  std::size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

std::string NotARegularFile(const std::string &path) {
  if (path.empty()) return {};
  // stat follows the links and opens nothing: a FIFO without a reader
  // would block an open for writing.
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? std::string() : path + " is not a regular file";
  // A loop of links (or a chain longer than the system follows) leads to
  // no file at all; a save would replace the last link reached.
  if (errno == ELOOP) return path + " is not a regular file";
  return {};
}

void RemoveLeftoverSaves(const std::string &path, const std::string &copyOf) {
  if (path.empty()) return;
  const std::string target = SaveTarget(path);
  const auto [folder, name] = Split(target);
  if (name.empty()) return;
  // A file is no copy of itself: path given as its own copyOf (a backup
  // opened as a document) keeps what stands at it.
  std::error_code ec, ec2;
  const bool itself =
      !copyOf.empty() && fs::weakly_canonical(SaveTarget(copyOf), ec) == fs::weakly_canonical(target, ec2);
  RemoveStaleTemporaries(folder, name, itself || ec || ec2 ? std::string() : copyOf);
}

namespace {

// Gives the file at existing a second name, a free name of the pattern
// tmpl (its six trailing X for mkstemp), made by mkstemp and taken by the
// link; that name in tmp and 0, else the error number.
int LinkUnderFreeName(const std::string &existing, const std::string &tmpl, std::string &tmp) {
  std::vector<char> made(tmpl.begin(), tmpl.end());
  made.push_back('\0');
  for (int tries = 0; tries < 100; ++tries) {
    std::copy(tmpl.begin(), tmpl.end(), made.begin());
    int fd = ::mkstemp(made.data());
    if (fd < 0) return errno;
    ::close(fd);
    ::unlink(made.data());
    if (HardLinksRefused()) return EPERM;
    if (::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, made.data(), AT_SYMLINK_FOLLOW) == 0) {
      tmp = made.data();
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

}  // namespace

int LinkReplacing(const std::string &existing, const std::string &path) {
  const auto [folder, name] = Split(path);
  if (name.empty()) return EISDIR;
  RemoveStaleTemporaries(folder, name);
  // Already a name of that file: nothing to do (a rename between two names
  // of one file would leave both).
  struct stat from, to;
  if (::stat(existing.c_str(), &from) != 0) return errno;
  if (::lstat(path.c_str(), &to) == 0 && from.st_dev == to.st_dev && from.st_ino == to.st_ino) return 0;
  Step("link checked");
  std::string tmp;
  if (const int err = LinkUnderFreeName(existing, TemporaryPattern(folder, name), tmp); err != 0) return err;
  // What the link is of: existing may have been replaced since it was
  // looked at (another save of it).
  struct stat linked;
  if (::lstat(tmp.c_str(), &linked) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return err;
  }
  Step("link made");
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return err;
  }
  // When path became a name of the same file meanwhile (another save made
  // the same link), the rename did nothing and the temporary name is
  // still there: it goes now.
  struct stat left;
  if (::lstat(tmp.c_str(), &left) == 0 && left.st_dev == linked.st_dev && left.st_ino == linked.st_ino)
    ::unlink(tmp.c_str());
  Step("link replaced");
  FlushFolder(folder);
  return 0;
}

int KeepUnderTemporaryName(const std::string &path, std::string &name) {
  name.clear();
  const auto [folder, file] = Split(path);
  if (file.empty()) return EISDIR;
  // Named as a file moved aside, not as a save's temporary file: the
  // clean-up after a process that ended can put it back.
  return LinkUnderFreeName(path, MovedPattern(folder, file), name);
}

int MoveUnderTemporaryName(const std::string &path, std::string &name) {
  name.clear();
  const auto [folder, file] = Split(path);
  if (file.empty()) return EISDIR;
  const std::string tmpl = MovedPattern(folder, file);
  std::vector<char> made(tmpl.begin(), tmpl.end());
  made.push_back('\0');
  const int fd = ::mkstemp(made.data());
  if (fd < 0) return errno;
  ::close(fd);
  // The rename replaces the empty file made for the name: the name is this
  // process's own at every moment.
  if (::rename(path.c_str(), made.data()) != 0) {
    const int err = errno;
    ::unlink(made.data());
    return err;
  }
  name = made.data();
  FlushFolder(folder);
  Step("moved aside");
  return 0;
}

std::string SaveTarget(const std::string &path) {
  std::string target = path;
  // A chain longer than the system's own limit is a loop; save into the last
  // name reached, which then fails as the system says.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) break;
    fs::path link = fs::read_symlink(target, ec);
    if (ec) break;
    if (link.is_relative()) link = fs::path(Split(target).first.empty() ? "." : Split(target).first) / link;
    target = link.lexically_normal().string();
  }
  return target;
}

std::string RefusedReplacing(const std::string &path) {
  if (std::string refused = NotARegularFile(path); !refused.empty()) return refused;
  // The mode bits are read as well as asked for, since the system grants
  // an administrator every access whatever they say.
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || (::access(path.c_str(), W_OK) != 0 && errno == EACCES)))
    return path + " is read-only";
  return {};
}

namespace {

// The one save every writer goes through: the refusals, the temporary file
// (mkstemp, beside the file the links lead to), fill writing it through
// its descriptor or its name, its permissions, the flush, beforeReplace
// and the one rename. fill is given the temporary file's descriptor and
// name and the target's name, and returns the reason it failed, or empty,
// with the system's error number of it in its last argument (0 when the
// failure is not the system's). error, when given, gets the save's.
using Fill =
    std::function<std::string(int fd, const std::string &temporary, const std::string &target, int &err)>;
std::string Save(const std::string &path, const Fill &fill, const std::function<void()> &beforeReplace,
                 int *error) {
  int unused = 0;
  int &told = error ? *error : unused;
  told = 0;
  if (path.empty()) return "no file name";
  if (std::string refused = RefusedReplacing(path); !refused.empty()) return refused;
  const std::string target = SaveTarget(path);
  const auto [folder, name] = Split(target);
  if (name.empty()) return target + " is a folder";
  RemoveStaleTemporaries(folder, name);

  std::string tmpl = TemporaryPattern(folder, name);
  std::vector<char> tmp(tmpl.begin(), tmpl.end());
  tmp.push_back('\0');
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    told = errno;
    return Reason("cannot create a file beside " + target, told);
  }

  std::string failure;
  int fillErr = 0;
  try {
    failure = fill(fd, tmp.data(), target, fillErr);
  } catch (...) {
    ::close(fd);
    ::unlink(tmp.data());
    throw;
  }
  int err = 0;
  // Keep the permissions of the file being replaced, else the usual ones.
  struct stat st;
  mode_t mode;
  if (::stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (failure.empty() && ::fchmod(fd, mode) != 0) err = errno;
  if (failure.empty() && !err && ::fsync(fd) != 0) err = errno;
  struct stat made {};
  if (failure.empty() && !err && ::fstat(fd, &made) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  // The rename moves a name: the temporary name must still be the file
  // written, not something put in its place meanwhile.
  struct stat named {};
  if (failure.empty() && !err &&
      (::lstat(tmp.data(), &named) != 0 || named.st_dev != made.st_dev || named.st_ino != made.st_ino))
    failure = "cannot write " + target + ": its temporary file " + tmp.data() + " was replaced meanwhile";
  if (failure.empty() && !err) {
    Step("temporary written");
    if (beforeReplace) {
      try {
        beforeReplace();
      } catch (...) {
        ::unlink(tmp.data());
        throw;
      }
    }
    if (::rename(tmp.data(), target.c_str()) != 0) err = errno;
  }
  if (!failure.empty() || err) {
    ::unlink(tmp.data());
    told = failure.empty() ? err : fillErr;
    return failure.empty() ? Reason("cannot write " + target, err) : failure;
  }
  Step("replaced");
  // The rename is durable once the folder is flushed too.
  FlushFolder(folder);
  return {};
}

// A name that opens the file open at fd: its entry in /proc/self/fd, which
// no rename or link in the folder can turn elsewhere, where that leads to
// the same file; else its own name.
std::string NameOfOpenFile(int fd, const std::string &name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  struct stat viaProc, open;
  if (::stat(self.c_str(), &viaProc) == 0 && ::fstat(fd, &open) == 0 && viaProc.st_dev == open.st_dev &&
      viaProc.st_ino == open.st_ino)
    return self;
  return name;
}

}  // namespace

std::string SaveFileReplacing(const std::string &path, const std::string &bytes,
                              const std::function<void()> &beforeReplace, int *error) {
  return Save(
      path,
      [&bytes](int fd, const std::string &, const std::string &target, int &err) {
        std::size_t done = 0;
        while (done < bytes.size()) {
          ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
          if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return Reason("cannot write " + target, err);
          }
          done += static_cast<std::size_t>(n);
        }
        return std::string();
      },
      beforeReplace, error);
}

std::string SaveFileWrittenBy(const std::string &path,
                              const std::function<std::string(const std::string &file)> &write) {
  return Save(
      path,
      [&write](int fd, const std::string &temporary, const std::string &, int &) {
        return write(NameOfOpenFile(fd, temporary));
      },
      {}, nullptr);
}
