#include "settings_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "savefile.h"

namespace bastra_registry_detail {

namespace {

// One wait for the lock on fd, done by the system: a blocking flock in a
// thread of its own, given up after a while. A wait given up leaves the
// thread waiting, with fd its own from then on: it lets the lock go as
// soon as it gets it, and closes fd.
struct Wait {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  bool givenUp = false;
  int err = 0;  // of the flock that ended the wait
  std::chrono::steady_clock::time_point until;  // when it is given up
};

// How many times the process has waited for a lock held elsewhere.
std::atomic<unsigned> waitsBegun{0};

// Once the program is ending (WriteLock::EndBy), when every wait ends, and
// the wait under way, woken when that is set. Never destroyed: the end may
// come after the statics are gone.
struct Ending {
  std::mutex mutex;
  std::optional<std::chrono::steady_clock::time_point> endBy;
  std::shared_ptr<Wait> underWay;
};
Ending &TheEnding() {
  static Ending *ending = new Ending;
  return *ending;
}

// 0 once fd holds the lock; EWOULDBLOCK when it is held and until has
// passed; ETIMEDOUT when it did not come free by until, fd then no longer
// the caller's; else the error of flock. Once the program is ending, until
// is the end's.
int LockWithin(int fd, std::chrono::steady_clock::time_point until) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
  if (errno != EWOULDBLOCK) return errno;
  auto wait = std::make_shared<Wait>();
  {
    const std::lock_guard<std::mutex> hold(TheEnding().mutex);
    if (TheEnding().endBy) until = *TheEnding().endBy;
    if (std::chrono::steady_clock::now() >= until) return EWOULDBLOCK;
    wait->until = until;
    TheEnding().underWay = wait;
  }
  ++waitsBegun;
  // No longer under way, once it has ended.
  struct Ended {
    std::shared_ptr<Wait> wait;
    ~Ended() {
      const std::lock_guard<std::mutex> hold(TheEnding().mutex);
      if (TheEnding().underWay == wait) TheEnding().underWay.reset();
    }
  } const ended{wait};
  try {
    std::thread([wait, fd] {
      int r;
      while ((r = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
      }
      const int err = r == 0 ? 0 : errno;
      std::lock_guard<std::mutex> hold(wait->mutex);
      if (wait->givenUp) {
        ::close(fd);  // the lock, if it was taken, goes with it
        return;
      }
      wait->err = err;
      wait->done = true;
      wait->ended.notify_all();
    }).detach();
  } catch (const std::system_error &e) {
    return e.code().value() ? e.code().value() : EAGAIN;  // no thread to wait in
  }
  std::unique_lock<std::mutex> hold(wait->mutex);
  // Until when may change meanwhile: the program is ending.
  while (!wait->done && std::chrono::steady_clock::now() < wait->until) wait->ended.wait_until(hold, wait->until);
  if (wait->done) return wait->err;
  wait->givenUp = true;
  return ETIMEDOUT;
}

// A wait in seconds, as the user reads it: "5 s", "0.25 s".
std::string Seconds(std::chrono::milliseconds wait) {
  const long long ms = wait.count();
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000) {
    std::string part = std::to_string(1000 + ms % 1000).substr(1);
    while (part.back() == '0') part.pop_back();
    text += "." + part;
  }
  return text + " s";
}

// When the last store found the lock held and gave up (none: it took the
// lock, or no store has met it held since the lock was last taken).
std::optional<std::chrono::steady_clock::time_point> lastGivenUp;

}  // namespace

WriteLock::WriteLock(const std::string &file) : store_(true) {
  const bool fullWait = !lastGivenUp;
  std::chrono::milliseconds wait = kLockWait;
  if (!fullWait)
    wait = std::chrono::steady_clock::now() - *lastGivenUp < kNoWaitAfterAGiveUp ? std::chrono::milliseconds(0)
                                                                                 : kLockWaitAgain;
  Take(file, wait);
  fullWaitGivenUp_ = fullWait && timedOut_;
  // A lock that failed otherwise (not held, not refused) leaves it as it was.
  if (timedOut_)
    lastGivenUp = std::chrono::steady_clock::now();
  else if (failure_.empty())
    lastGivenUp.reset();
}

WriteLock::WriteLock(const std::string &file, std::chrono::milliseconds wait) { Take(file, wait); }

void WriteLock::ForgetTheLastWait() { lastGivenUp.reset(); }

void WriteLock::EndBy(std::chrono::steady_clock::time_point deadline) {
  std::shared_ptr<Wait> wait;
  {
    const std::lock_guard<std::mutex> hold(TheEnding().mutex);
    TheEnding().endBy = deadline;
    wait = TheEnding().underWay;
  }
  if (!wait) return;
  const std::lock_guard<std::mutex> hold(wait->mutex);
  wait->until = deadline;
  wait->ended.notify_all();
}

unsigned WriteLock::WaitsBegun() { return waitsBegun.load(); }

void WriteLock::Take(const std::string &file, std::chrono::milliseconds wait) {
  const std::string target = SaveTarget(file);
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  path_ = folder + FittedName(name, 5) + ".lock";
  const auto until = std::chrono::steady_clock::now() + wait;
  // The lock not taken in time (err), or not at all.
  auto notTaken = [&](int err) {
    if (err == ETIMEDOUT || err == EWOULDBLOCK) {
      timedOut_ = true;
      failure_ = "its lock " + path_ + " could not be taken within " + Seconds(wait) + ": another process holds it";
    } else {
      failure_ = "its lock " + path_ + " cannot be taken: " + std::strerror(err);
    }
  };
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
    const int err = LockWithin(fd_, until);
    if (err == 0) {
      // The name must still be the file locked: a writer that was done
      // removes it, and the next one makes a new one.
      struct stat named {};
      if (::lstat(path_.c_str(), &named) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino) {
        if (const int folderErr = LockTheFolder(folder, until); folderErr != 0) {
          Release();
          notTaken(folderErr);
        }
        return;
      }
      Close();
      continue;
    }
    if (err == ETIMEDOUT)
      fd_ = -1;  // the waiting thread's now
    else
      Close();
    notTaken(err);
    return;
  }
}

int WriteLock::LockTheFolder(const std::string &folder, std::chrono::steady_clock::time_point until) {
  folderFd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (folderFd_ < 0) return 0;  // a folder this user may not read: the lock's file alone
  const int err = LockWithin(folderFd_, until);
  if (err == 0) return 0;
  if (err != ETIMEDOUT) ::close(folderFd_);  // else the waiting thread's now
  folderFd_ = -1;
  // A file system that does not lock folders (a network share): the lock's
  // file alone.
  return err == ETIMEDOUT || err == EWOULDBLOCK ? err : 0;
}

WriteLock::~WriteLock() {
  // The stores after one that found the lock held do not wait within
  // kNoWaitAfterAGiveUp of its end, however long its own work took.
  if (store_ && timedOut_) lastGivenUp = std::chrono::steady_clock::now();
  // The folder first: a store waiting for the lock's file then finds the
  // folder free once it has that.
  if (folderFd_ >= 0) ::close(folderFd_);
  folderFd_ = -1;
  Release();
}

void WriteLock::Release() {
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
