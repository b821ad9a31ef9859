// The lock that keeps two processes' writes of one settings file apart: an
// advisory lock (flock) on "<name>.lock" beside the file the links lead to,
// so that every name of the file takes the one lock. It is waited for a few
// seconds at most, the system doing the waiting (a blocking lock, given up
// after those seconds), so that a lock another process holds only for
// moments at a time is taken as soon as it comes free. Once a wait has
// been given up, a burst of stores costs no more: each store that follows
// closely only tries the lock (kNoWaitAfterAGiveUp); a store after a
// pause waits again, for about what another program's store of the file
// takes (kLockWaitAgain); and the end of the program once more, for what
// was kept meanwhile (kLockWaitAtEnd): from a signal asking the program to
// end, that is its one wait (EndBy). Whatever stands at
// the lock's name that is not a regular file (a FIFO, a folder, a link) is
// neither opened, followed nor removed: the lock is refused. The lock's
// file goes when it is released.
//
// A name can be taken away while the lock is held (a cleaner of stale
// files removes the lock's file, or renames another over it), and the next
// store then makes a file of its own at the name and locks that. So the
// lock's file once taken, the folder it is in is locked too (flock), the
// same wait's end the bound: a folder that no cleaner of the lock's name
// replaces, so that two stores of this program are kept apart whatever is
// done to that name. Where the folder cannot be locked (a network share
// that locks no folders) the lock's file alone keeps them apart, as it does
// a program that takes only that.
#pragma once

#include <chrono>
#include <string>

namespace bastra_registry_detail {

// How long a store waits for the lock that another process holds.
constexpr std::chrono::milliseconds kLockWait{5000};
// How long a store waits when the wait of a store before it was given
// up, more than kNoWaitAfterAGiveUp before: about what another program's
// store of a large file takes while others wait too, so that stores of
// several programs at once are written in turn, not kept.
constexpr std::chrono::milliseconds kLockWaitAgain{250};
// How long after the end of a store that found the lock held (its wait
// given up, or its try) the next store does not wait: it takes the lock if it is free at
// once, else keeps its value. So a burst of stores (a dialog's OK storing
// each of its values) costs the one wait.
constexpr std::chrono::milliseconds kNoWaitAfterAGiveUp{1000};
// How long the end of the program waits for the lock, to write what was
// kept for the run while another process held it.
constexpr std::chrono::milliseconds kLockWaitAtEnd{5000};

class WriteLock {
 public:
  // Takes the lock of file for a store: waiting kLockWait for it; after a
  // store that found it held, not at all within kNoWaitAfterAGiveUp of
  // that, else kLockWaitAgain.
  explicit WriteLock(const std::string &file);
  // Takes the lock of file, waiting for it at most wait.
  WriteLock(const std::string &file, std::chrono::milliseconds wait);
  ~WriteLock();
  WriteLock(const WriteLock &) = delete;
  WriteLock &operator=(const WriteLock &) = delete;

  bool Held() const { return fd_ >= 0; }
  // Why the lock can never be taken as things stand (something else at its
  // name), or empty.
  const std::string &Refused() const { return refused_; }
  // Why it could not be taken this time (held by another process all the
  // while, "could not be taken within 5 s"), or empty.
  const std::string &Failure() const { return failure_; }
  // Whether it could not be taken because another process held it all the
  // while.
  bool TimedOut() const { return timedOut_; }
  // Whether a store's full wait, the first since the lock was last taken,
  // was given up.
  bool FullWaitGivenUp() const { return fullWaitGivenUp_; }

  // Forgets how the last store's wait ended: another settings file is in
  // use, or this is a child process of the one that waited.
  static void ForgetTheLastWait();
  // The program is ending: every wait for the lock from now on, and the one
  // under way, ends at deadline (a store's wait under way is lengthened or
  // shortened to it), and none begins after it, so that from then on the
  // program waits for the lock once at most, until deadline.
  static void EndBy(std::chrono::steady_clock::time_point deadline);
  // How many times the process has waited for a lock that another held.
  static unsigned WaitsBegun();

 private:
  void Take(const std::string &file, std::chrono::milliseconds wait);
  // Locks folder, the lock's file held, waiting until until at most: 0,
  // also where the folder cannot be locked (then the lock's file alone
  // keeps stores apart), else ETIMEDOUT or EWOULDBLOCK (held by another
  // process all the while).
  int LockTheFolder(const std::string &folder, std::chrono::steady_clock::time_point until);
  // Lets the lock's file go: its name removed while it is still the file
  // held.
  void Release();
  void Close();
  std::string path_;
  int fd_ = -1;
  int folderFd_ = -1;  // the folder of the lock's file, locked too
  std::string refused_, failure_;
  bool timedOut_ = false;
  bool fullWaitGivenUp_ = false;
  bool store_ = false;  // taken for a store, as that constructor decides
};

}  // namespace bastra_registry_detail
