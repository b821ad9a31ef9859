#include "endingsignals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// What is to be done, in slots a handler can read: a handler may not
// take a lock or allocate.
constexpr int kSlots = 8;
using CleanUp = void (*)();
using Work = void (*)(int);
std::atomic<CleanUp> cleanUps[kSlots];
std::atomic<Work> works[kSlots];

// The process whose thread waits for the signals (a child of fork has
// none until it asks), and the pipe's end that wakes it.
std::atomic<pid_t> watching{0};
std::atomic<int> wake{-1};
std::atomic<int> woken{-1};  // the thread's end, closed by a child that starts its own
// Whether the thread was woken: a second signal finds it at work.
std::atomic<bool> ending{false};

template <class F>
void AddOnce(std::atomic<F> (&slots)[kSlots], F f) {
  for (std::atomic<F> &slot : slots) {
    F there = nullptr;
    if (slot.compare_exchange_strong(there, f) || there == f) return;
  }
}

void CleanUpAll() {
  for (const std::atomic<CleanUp> &c : cleanUps)
    if (const CleanUp f = c.load()) f();
}

// Ends the process as sig asks: the signal again, with the system's own
// handling (safe in a handler).
[[noreturn]] void EndAsAsked(int sig) {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  ::sigaction(sig, &plain, nullptr);
  sigset_t just;
  sigemptyset(&just);
  sigaddset(&just, sig);
  ::raise(sig);
  ::sigprocmask(SIG_UNBLOCK, &just, nullptr);
  ::_exit(128 + sig);
}

extern "C" void OnEndingSignal(int sig) {
  const int saved = errno;
  if (watching.load() == ::getpid()) {
    if (!ending.exchange(true)) {
      const unsigned char byte = static_cast<unsigned char>(sig);
      (void)!::write(wake.load(), &byte, 1);
    }
    errno = saved;
    return;
  }
  CleanUpAll();
  EndAsAsked(sig);
}

// Handles sig so, unless the program handles or ignores it itself.
void Handle(int sig) {
  struct sigaction old {};
  if (::sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO)) return;
  if (old.sa_handler != SIG_DFL && old.sa_handler != OnEndingSignal) return;
  struct sigaction act {};
  act.sa_handler = OnEndingSignal;
  sigemptyset(&act.sa_mask);
  for (const int s : kEndingSignals) sigaddset(&act.sa_mask, s);
  // The calls the signal interrupts in other threads go on.
  act.sa_flags = SA_RESTART;
  ::sigaction(sig, &act, nullptr);
}

// The thread: waits for the byte of a signal, does the work and the
// clean-ups, then ends the process as the signal asks.
void Watch(int fd) {
  unsigned char sig = 0;
  ssize_t n;
  while ((n = ::read(fd, &sig, 1)) < 0 && errno == EINTR) {
  }
  if (n != 1) return;
  for (const std::atomic<Work> &w : works)
    if (const Work f = w.load()) f(sig);
  CleanUpAll();
  EndAsAsked(sig);
}

// Starts the thread of this process, once; false when it cannot be.
bool StartWatching() {
  static std::mutex starting;
  const std::lock_guard<std::mutex> hold(starting);
  if (watching.load() == ::getpid()) return true;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  ::fcntl(fds[1], F_SETFL, O_NONBLOCK);  // a handler never waits on it
  // The signals go to the other threads: this one is woken by the pipe.
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &before);
  bool started = true;
  try {
    std::thread(Watch, fds[0]).detach();
  } catch (const std::system_error &) {
    started = false;
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (!started) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  // A pipe left from the process this one was forked from is of no use.
  const int oldWake = wake.exchange(fds[1]), oldWoken = woken.exchange(fds[0]);
  if (watching.load() != 0) {
    ::close(oldWake);
    ::close(oldWoken);
  }
  ending.store(false);
  watching.store(::getpid());
  return true;
}

}  // namespace

void EndCleanlyOn(int signal, void (*cleanUp)()) {
  AddOnce(cleanUps, cleanUp);
  Handle(signal);
}

void DoBeforeEndingOnSignal(void (*work)(int signal)) {
  AddOnce(works, work);
  // Without a thread the handler does the clean-ups only.
  StartWatching();
  for (const int sig : kEndingSignals) Handle(sig);
}
