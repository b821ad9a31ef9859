#include "working_copy.h"

#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "kept_for_the_run.h"
#include "registry.h"
#include "savefile.h"
#include "settings_file.h"
#include "settings_ini.h"
#include "working_folder.h"

namespace bastra_registry_detail {

WorkingCopy &TheWorkingCopy() {
  static WorkingCopy *shared = new WorkingCopy;
  return *shared;
}

namespace {

// Reads the whole of a settings file (WhyNoSettingsFile); false for
// anything else (a FIFO put in its place is not waited on).
bool ReadSettingsFile(const std::string &file, std::string &bytes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && WhyNoSettingsFile(st).empty();
  bytes.clear();
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    if (bytes.size() > kMaxSettingsFileSize) ok = false;
  }
  ::close(fd);
  return ok;
}

// Writes the working copy, in the process's own folder where nobody else
// can put anything; the error number when that failed (the copy is then
// removed), else 0.
int WriteWorkingCopy(const std::string &staging, const std::string &bytes) {
  const int fd = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  int err = fd >= 0 ? 0 : errno;
  for (std::size_t done = 0; !err && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) err = n < 0 ? errno : ENOSPC;
    else done += static_cast<std::size_t>(n);
  }
  if (fd >= 0 && ::close(fd) != 0 && !err) err = errno;
  if (err) ::unlink(staging.c_str());
  return err;
}

// Where a copy in memory is named: below /dev/null, which is no folder, so
// that the toolkit can neither make the file nor its folder, keeps what is
// stored in memory, and writes nothing anywhere.
constexpr char kInMemory[] = "/dev/null/bastra-settings/settings-";

// A new name for each working copy, so that the toolkit's cache of an
// earlier one is never taken for it.
int NextCopyNumber() {
  static int copies = 0;
  return ++copies;
}

// Fills the copy in memory with what the file holds (nothing is ever set on
// the settings object of the file itself, so that it never writes).
void LoadInMemory() {
  WorkingCopy &s = TheWorkingCopy();
  QSettings from(s.file, QSettings::IniFormat);
  s.keptOpen->clear();
  for (const QString &k : from.allKeys()) s.keptOpen->setValue(k, from.value(k));
}

// Whether two values read the same: what the toolkit writes of a value of
// another type (true, 12) it reads back as its text.
bool SameValue(const QVariant &a, const QVariant &b) {
  return a.typeId() == b.typeId() ? a == b : a.toString() == b.toString();
}

}  // namespace

bool CopyIn() {
  WorkingCopy &s = TheWorkingCopy();
  if (s.staging.isEmpty()) return false;
  const std::string file = s.file.toStdString(), staging = s.staging.toStdString();
  struct stat now {};
  const bool exists = ::stat(file.c_str(), &now) == 0;
  if (s.copiedKnown && exists == s.copiedExists && (!exists || SameState(now, s.copied))) return true;
  std::string bytes;
  const bool read = !exists || ReadSettingsFile(file, bytes);
  if (s.inMemory.empty()) {
    const int err = read && exists ? WriteWorkingCopy(staging, bytes) : 0;
    if (!read || !exists) ::unlink(staging.c_str());
    if (err) {
      // No room for the copy: it is made in memory from here on.
      s.inMemory = "no working copy of it can be written in " + StagingFolder() + ": " + std::strerror(err);
      s.reading = QString::fromStdString(kInMemory + std::to_string(NextCopyNumber()) + ".ini");
      s.keptOpen = std::make_unique<QSettings>(s.reading, QSettings::IniFormat);
    } else {
      static long long stamp = 1000000000;  // 2001: before any time the copy had from the clock
      const struct timespec times[2] = {{0, UTIME_OMIT}, {++stamp, 0}};
      ::utimensat(AT_FDCWD, staging.c_str(), times, 0);
    }
  }
  if (!s.inMemory.empty()) {
    if (read) LoadInMemory();
    else s.keptOpen->clear();
  }
  s.copiedKnown = read;
  s.copiedExists = exists;
  s.copied = now;
  if (read) MakeKeptAgain(*s.keptOpen);
  return read;
}

std::optional<QString> LostByTheCopy(QSettings &settings, std::string &bytes) {
  WorkingCopy &s = TheWorkingCopy();
  const std::string staging = s.staging.toStdString();
  if (s.staging.isEmpty() || !ReadSettingsFile(staging, bytes) || (!bytes.empty() && bytes.back() != '\n'))
    return QString();
  // Read through a name of its own, so that the toolkit's cache of the copy
  // is not read instead.
  const std::string check = StagingFolder() + "/check-" + std::to_string(NextCopyNumber()) + ".ini";
  if (::symlink(staging.c_str(), check.c_str()) != 0) return QString();
  std::optional<QString> lost;
  {
    QSettings back(QString::fromStdString(check), QSettings::IniFormat);
    QStringList keys = settings.allKeys();
    const QStringList backKeys = back.allKeys();
    const QSet<QString> held(backKeys.begin(), backKeys.end());
    keys.sort();
    for (const QString &k : keys) {
      if (!held.contains(k) || !SameValue(settings.value(k), back.value(k))) {
        lost = k;
        break;
      }
    }
    if (!lost && backKeys.size() != keys.size()) lost = QString();
  }
  ::unlink(check.c_str());
  return lost;
}

void TryTheWorkingCopyAgain() {
  WorkingCopy &s = TheWorkingCopy();
  if (s.inMemory.empty() || s.staging.isEmpty()) return;
  s.inMemory.clear();
  s.staging = QString::fromStdString(StagingFolder() + "/settings-" + std::to_string(NextCopyNumber()) + ".ini");
  s.reading = s.staging;
  s.keptOpen = std::make_unique<QSettings>(s.reading, QSettings::IniFormat);
  s.copiedKnown = false;
  CopyIn();
}

void CopyFromTheFileAgain() { TheWorkingCopy().copiedKnown = false; }

std::string SaveCopy(const std::string &bytes) {
  WorkingCopy &s = TheWorkingCopy();
  const std::string file = s.file.toStdString();
  if (std::string failure = SaveFileReplacing(file, bytes); !failure.empty()) return failure;
  struct stat now {};
  s.copiedKnown = ::stat(file.c_str(), &now) == 0;
  s.copiedExists = true;
  s.copied = now;
  return {};
}

bool OpenTheWorkingCopy(const QString &file) {
  WorkingCopy &s = TheWorkingCopy();
  if (s.file == file && s.keptOpen && s.pid == ::getpid()) return false;
  s.keptOpen.reset();
  // A parent's working copy is its own.
  if (!s.staging.isEmpty() && s.pid == ::getpid()) ::unlink(s.staging.toStdString().c_str());
  s.pid = ::getpid();
  s.file = file;
  ForgetWhatWasKept();
  s.inMemory.clear();
  s.copiedKnown = false;
  const std::string &folder = StagingFolder();
  s.staging = folder.empty() ? QString()
                             : QString::fromStdString(folder + "/settings-" + std::to_string(NextCopyNumber()) + ".ini");
  s.reading = s.staging.isEmpty() ? file : s.staging;
  s.keptOpen = std::make_unique<QSettings>(s.reading, QSettings::IniFormat);
  CopyIn();
  return true;
}

std::string Unwritable(const QString &file) {
  const std::string f = file.toStdString();
  if (std::string refused = RefusedReplacing(f); !refused.empty()) return refused;
  std::filesystem::path folder = std::filesystem::path(SaveTarget(f)).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder)) {
    std::error_code there;
    return std::filesystem::exists(folder, there) ? "its folder " + folder.string() + " is not a folder"
                                                  : "its folder " + folder.string() + " cannot be made: " + ec.message();
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "no file can be made in its folder " + folder.string() + ": " + std::strerror(errno);
  if (const int line = FirstLineARewriteWouldDrop(file))
    return "its line " + std::to_string(line) + " cannot be read as a setting";
  return {};
}

}  // namespace bastra_registry_detail
