// The lock that keeps two processes' writes of one settings file apart: an
// advisory lock (flock) on "<name>.lock" beside the file the links lead to,
// so that every name of the file takes the one lock. It is waited for a few
// seconds at most, the system doing the waiting (a blocking lock, given up
// after those seconds), so that a lock another process holds only for
// moments at a time is taken as soon as it comes free. Whatever stands at
// the lock's name that is not a regular file (a FIFO, a folder, a link) is
// neither opened, followed nor removed: the lock is refused. The lock's
// file goes when it is released.
#pragma once

#include <chrono>
#include <string>

namespace bastra_registry_detail {

class WriteLock {
 public:
  // Takes the lock of file, waiting for it when wait, else trying it once.
  explicit WriteLock(const std::string &file, bool wait = true);
  ~WriteLock();
  WriteLock(const WriteLock &) = delete;
  WriteLock &operator=(const WriteLock &) = delete;

  bool Held() const { return fd_ >= 0; }
  // Why the lock can never be taken as things stand (something else at its
  // name), or empty.
  const std::string &Refused() const { return refused_; }
  // Why it could not be taken this time (held by another process too long,
  // "could not be taken within 5 s"), or empty.
  const std::string &Failure() const { return failure_; }
  // Whether it could not be taken because another process held it all the
  // while.
  bool TimedOut() const { return timedOut_; }

 private:
  static constexpr std::chrono::milliseconds kWait{5000};
  void Close();
  std::string path_;
  int fd_ = -1;
  std::string refused_, failure_;
  bool timedOut_ = false;
};

}  // namespace bastra_registry_detail
