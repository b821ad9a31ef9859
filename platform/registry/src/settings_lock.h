// The lock that keeps two processes' writes of one settings file apart: an
// advisory lock (flock) on "<name>.lock" beside the file the links lead to,
// so that every name of the file takes the one lock. It is waited for a few
// seconds at most. Whatever stands at the lock's name that is not a
// regular file (a FIFO, a folder, a link) is neither opened, followed nor
// removed: the lock is refused. The lock's file goes when it is released.
#pragma once

#include <chrono>
#include <string>

namespace bastra_registry_detail {

class WriteLock {
 public:
  explicit WriteLock(const std::string &file);
  ~WriteLock();
  WriteLock(const WriteLock &) = delete;
  WriteLock &operator=(const WriteLock &) = delete;

  bool Held() const { return fd_ >= 0; }
  // Why the lock can never be taken as things stand (something else at its
  // name), or empty.
  const std::string &Refused() const { return refused_; }
  // Why it could not be taken this time (held by another process too long),
  // or empty.
  const std::string &Failure() const { return failure_; }

 private:
  static constexpr std::chrono::milliseconds kWait{5000};
  void Close();
  std::string path_;
  int fd_ = -1;
  std::string refused_, failure_;
};

}  // namespace bastra_registry_detail
