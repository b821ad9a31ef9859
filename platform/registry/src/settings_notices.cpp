#include "settings_notices.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <vector>

#include "registry.h"

namespace bastra_registry_detail {
namespace {

RegistryNotice notice = nullptr;

// The texts told, and those still to be told once a notice is installed.
std::set<std::string> &Told() {
  static std::set<std::string> told;
  return told;
}
std::vector<std::string> &PendingNotices() {
  static std::vector<std::string> pending;
  return pending;
}

// The holds of this thread (HoldNoticesBack), and what was told meanwhile.
thread_local int holds = 0;
thread_local std::vector<std::string> heldBack;
// Whether what this thread tells goes to the error stream only.
thread_local int onTheErrorStream = 0;

void Deliver(const std::string &text) {
  if (holds > 0)
    heldBack.push_back(text);
  else if (onTheErrorStream > 0)
    SayOnTheErrorStream(text);
  else if (notice)
    notice(text);
  else
    PendingNotices().push_back(text);
}

}  // namespace

void TellUnreadable(const std::string &file, const std::string &reason) {
  // Once for each file: the reason may change while the file stays unread.
  static std::set<std::string> files;
  if (!files.insert(file).second) return;
  Deliver("The settings file " + file + " cannot be read (" + reason +
          "). The program uses its default settings and leaves the file as it is.");
}

void TellTooLarge(const std::string &file) {
  TellSettingsNotice("The settings file " + file + " cannot be written (it would be larger than " +
                     std::to_string(kMaxSettingsFileSize >> 20) +
                     " MiB). The program leaves the file as it is and does not keep the settings changed.");
}

void TellKeptForTheRun(const std::string &file, const std::string &reason) {
  TellSettingsNotice("The settings file " + file + " cannot be written (" + reason +
                     "). The program keeps the settings changed until it ends and leaves the file as it is.");
}

void TellWrittenLater(const std::string &file, const std::string &reason) {
  TellSettingsNotice("The settings file " + file + " cannot be written now (" + reason +
                     "). The program keeps the settings changed and writes them to the file as soon as it can, "
                     "at the latest when it closes or is asked to end; it says so if it cannot.");
}

void HoldNoticesBack() { ++holds; }

void LetNoticesGo() {
  if (--holds > 0) return;
  std::vector<std::string> texts;
  texts.swap(heldBack);
  for (const std::string &text : texts) Deliver(text);
}

NoticesOnTheErrorStream::NoticesOnTheErrorStream() { ++onTheErrorStream; }
NoticesOnTheErrorStream::~NoticesOnTheErrorStream() { --onTheErrorStream; }

void SayOnTheErrorStream(const std::string &text) {
  const std::string line = text + "\n";
  struct stat st {};
  if (::fstat(2, &st) != 0) return;
  if (S_ISSOCK(st.st_mode)) {
    for (std::size_t done = 0; done < line.size();) {
      const ssize_t n = ::send(2, line.data() + done, line.size() - done, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
    return;
  }
  // A file takes what is written at once; a pipe or a terminal is written
  // through a description of its own that does not wait (the stream's own
  // is shared with other programs), else only while it has room.
  const bool waits = !S_ISREG(st.st_mode) && !S_ISBLK(st.st_mode);
  int fd = waits ? ::open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
  const bool own = fd >= 0;
  if (!own) fd = 2;
  for (std::size_t done = 0; done < line.size();) {
    pollfd room{fd, POLLOUT, 0};
    if (waits && !own && (::poll(&room, 1, 0) != 1 || !(room.revents & POLLOUT))) break;
    const std::size_t part = waits && !own ? std::min<std::size_t>(line.size() - done, PIPE_BUF) : line.size() - done;
    const ssize_t n = ::write(fd, line.data() + done, part);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (own) ::close(fd);
}

std::string SayNotSaved(const std::string &file, const std::string &reason) {
  const std::string text = "The settings changed in this run were not saved to the settings file " + file + " (" +
                           reason + ").";
  SayOnTheErrorStream(text);
  return text;
}

}  // namespace bastra_registry_detail

void TellSettingsNotice(const std::string &text) {
  if (bastra_registry_detail::Told().insert(text).second) bastra_registry_detail::Deliver(text);
}

void SetRegistryNotice(RegistryNotice n) {
  using namespace bastra_registry_detail;
  notice = n;
  if (!notice) return;
  std::vector<std::string> pending;
  pending.swap(PendingNotices());
  for (const std::string &text : pending) notice(text);
}
