#include "settings_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "savefile.h"

namespace bastra_registry_detail {

WriteLock::WriteLock(const std::string &file) {
  const std::string target = SaveTarget(file);
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  path_ = folder + FittedName(name, 5) + ".lock";
  const auto until = std::chrono::steady_clock::now() + kWait;
  for (;;) {
    struct stat at {};
    if (::lstat(path_.c_str(), &at) == 0 && !S_ISREG(at.st_mode)) {
      refused_ = "its lock " + path_ + " is not a regular file";
      return;
    }
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      refused_ = errno == ELOOP ? "its lock " + path_ + " is not a regular file"
                                : "its lock " + path_ + " cannot be made: " + std::strerror(errno);
      return;
    }
    struct stat open {};
    if (::fstat(fd_, &open) != 0 || !S_ISREG(open.st_mode)) {
      Close();
      refused_ = "its lock " + path_ + " is not a regular file";
      return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      // The name must still be the file locked: a writer that was done
      // removes it, and the next one makes a new one.
      struct stat named {};
      if (::lstat(path_.c_str(), &named) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino) return;
      Close();
      continue;
    }
    const int err = errno;
    Close();
    if (err != EWOULDBLOCK && err != EINTR) {
      failure_ = "its lock " + path_ + " cannot be taken: " + std::strerror(err);
      return;
    }
    if (std::chrono::steady_clock::now() >= until) {
      failure_ = "another process has held its lock " + path_ + " for " +
                 std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kWait).count()) + " s";
      return;
    }
    ::usleep(10000);
  }
}

WriteLock::~WriteLock() {
  if (fd_ < 0) return;
  struct stat open {}, named {};
  if (::fstat(fd_, &open) == 0 && ::lstat(path_.c_str(), &named) == 0 && named.st_dev == open.st_dev &&
      named.st_ino == open.st_ino)
    ::unlink(path_.c_str());
  Close();
}

void WriteLock::Close() {
  ::close(fd_);
  fd_ = -1;
}

}  // namespace bastra_registry_detail
