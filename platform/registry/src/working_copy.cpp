#include "working_copy.h"

#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "kept_for_the_run.h"
#include "registry.h"
#include "savefile.h"
#include "settings_file.h"
#include "settings_ini.h"
#include "working_copy_steps.h"
#include "working_folder.h"

namespace bastra_registry_detail {

WorkingCopy &TheWorkingCopy() {
  static WorkingCopy *shared = new WorkingCopy;
  return *shared;
}

namespace {
WorkingCopyStepHook &StepHook() {
  static WorkingCopyStepHook hook;
  return hook;
}
}  // namespace

void SetWorkingCopyStepHook(WorkingCopyStepHook hook) { StepHook() = std::move(hook); }

void WorkingCopyStep(const char *step, const std::string &file) {
  if (StepHook()) StepHook()(step, file);
}

namespace {

// Reads the whole of a settings file (WhyNoSettingsFile), whose state was
// then *state; false for anything else (a FIFO put in its place is not
// waited on).
bool ReadSettingsFile(const std::string &file, std::string &bytes, struct stat *state = nullptr) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && WhyNoSettingsFile(st).empty();
  if (state) *state = st;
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

// Writes the working copy (or a file of the like: how, O_TRUNC or O_EXCL,
// says whether one at its name is replaced), in the process's own folder;
// the error number when that failed (the file is then removed), else 0,
// and *state the state of the file as written.
int WriteWorkingCopy(const std::string &staging, const std::string &bytes, int how = O_TRUNC,
                     struct stat *state = nullptr) {
  const int fd = ::open(staging.c_str(), O_WRONLY | O_CREAT | how | O_NOFOLLOW | O_CLOEXEC, 0600);
  int err = fd >= 0 ? 0 : errno;
  for (std::size_t done = 0; !err && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) err = n < 0 ? errno : ENOSPC;
    else done += static_cast<std::size_t>(n);
  }
  if (!err && state && ::fstat(fd, state) != 0) err = errno;
  if (fd >= 0 && ::close(fd) != 0 && !err) err = errno;
  if (err && (fd >= 0 || how != O_EXCL)) ::unlink(staging.c_str());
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

// The name of the toolkit's lock of the working copy at staging: the
// toolkit makes it beside the copy as it writes the copy, and waits for
// whatever stands there (see NameTheCopyForAWrite).
std::string LockBeside(const std::string &staging) { return staging + ".lock"; }

// A name for the working copy in folder that no file there ever had.
std::string ANewCopyName(const std::string &folder) {
  return folder + "/settings-" + std::to_string(NextCopyNumber()) + ".ini";
}

// Names the working copy anew in folder, the toolkit reading it there: it
// is made from the file at the next CopyIn. What stands at the name of the
// lock of the copy before (in the same folder) goes.
void NameTheCopyIn(const std::string &folder) {
  WorkingCopy &s = TheWorkingCopy();
  if (s.folder == folder && !s.staging.isEmpty()) ::unlink(LockBeside(s.staging.toStdString()).c_str());
  s.folder = folder;
  s.staging = QString::fromStdString(ANewCopyName(folder));
  s.reading = s.staging;
  s.keptOpen = std::make_unique<QSettings>(s.reading, QSettings::IniFormat);
  s.copiedKnown = false;
  s.writtenKnown = false;
}

// Makes the working copy in memory from here on, for reason (no room for
// it, or no folder for it): made from the file at the next CopyIn.
void KeepTheCopyInMemory(const std::string &reason) {
  WorkingCopy &s = TheWorkingCopy();
  s.inMemory = reason;
  s.reading = QString::fromStdString(kInMemory + std::to_string(NextCopyNumber()) + ".ini");
  s.keptOpen = std::make_unique<QSettings>(s.reading, QSettings::IniFormat);
  s.copiedKnown = false;
}

// Makes sure that the working copy on disk is still the one this process
// wrote, in the folder it made: where its folder has gone (or another
// stands at its name), the copy is named in a folder made anew, or kept
// in memory where none can be made; where the copy is not as it was
// written (removed, emptied, written by another), it goes, to be made
// again from the file.
void KeepTheCopyOurs() {
  WorkingCopy &s = TheWorkingCopy();
  if (s.staging.isEmpty() || !s.inMemory.empty()) return;
  std::string tried;
  const std::string folder = StagingFolder(&tried);
  if (folder.empty()) {
    KeepTheCopyInMemory("no folder for a working copy of it can be made in " + tried);
    return;
  }
  if (folder != s.folder) {
    NameTheCopyIn(folder);
    return;
  }
  const std::string staging = s.staging.toStdString();
  struct stat now {};
  const bool exists = ::lstat(staging.c_str(), &now) == 0;
  if (s.writtenKnown && exists == s.writtenExists && (!exists || SameState(now, s.written))) return;
  if (exists) ::unlink(staging.c_str());
  s.copiedKnown = false;
  s.writtenKnown = false;
}

// Notes the working copy's state as it was written or read back whole.
void NoteTheCopy(bool exists, const struct stat &state) {
  WorkingCopy &s = TheWorkingCopy();
  s.writtenKnown = true;
  s.writtenExists = exists;
  s.written = state;
}

// Reads bytes, a settings file's, as the toolkit reads a settings file:
// through a file of them that this process writes in the working copy's
// folder under a name of its own (new, so that the toolkit's cache of
// another read is not read instead; nothing there ever leads to the
// settings file, so that nothing done to the folder's files reaches it):
// read is given what was read. False when that file cannot be made, or
// did not stand at its name whole and unchanged all the while (a cleaner of
// temporary files emptied, removed or replaced it): what was read is then
// not what bytes hold.
bool ReadAsTheToolkitDoes(const std::string &bytes, const std::function<void(const QSettings &)> &read,
                          const char *step) {
  const std::string check = TheWorkingCopy().folder + "/check-" + std::to_string(NextCopyNumber()) + ".ini";
  struct stat made {};
  if (WriteWorkingCopy(check, bytes, O_EXCL, &made) != 0) return false;
  WorkingCopyStep(step, check);
  read(QSettings(QString::fromStdString(check), QSettings::IniFormat));
  struct stat after {};
  const bool stood = ::lstat(check.c_str(), &after) == 0 && S_ISREG(after.st_mode) && SameState(made, after) &&
                     static_cast<std::size_t>(after.st_size) == bytes.size();
  ::unlink(check.c_str());
  return stood;
}

}  // namespace

bool CopyIn() {
  WorkingCopy &s = TheWorkingCopy();
  if (s.staging.isEmpty()) return false;
  KeepTheCopyOurs();
  const std::string file = s.file.toStdString();
  std::string staging = s.staging.toStdString();
  struct stat now {};
  const bool exists = ::stat(file.c_str(), &now) == 0;
  if (s.copiedKnown && exists == s.copiedExists && (!exists || SameState(now, s.copied))) return true;
  std::string bytes;
  const bool read = !exists || ReadSettingsFile(file, bytes);
  s.fileKeysKnown = false;
  if (s.inMemory.empty()) {
    // Under a name the toolkit never wrote (NameTheCopyForAWrite), the copy
    // before it gone (once the toolkit let it go: it writes what it holds
    // of it and has not written yet, which is made again over this one).
    s.keptOpen.reset();
    ::unlink(staging.c_str());
    NameTheCopyIn(s.folder);
    staging = s.staging.toStdString();
    int err = read && exists ? WriteWorkingCopy(staging, bytes) : 0;
    if (err) {
      // Its folder gone meanwhile: the copy is written in one made anew.
      KeepTheCopyOurs();
      if (s.inMemory.empty() && s.staging.toStdString() != staging)
        err = WriteWorkingCopy(s.staging.toStdString(), bytes);
    }
    const std::string copy = s.staging.toStdString();
    if (!read || !exists) ::unlink(copy.c_str());
    struct stat written {};
    if (!s.inMemory.empty()) {
      // No folder for it could be made anew (KeepTheCopyOurs said why).
    } else if (err) {
      // No room for the copy: it is made in memory from here on.
      KeepTheCopyInMemory("no working copy of it can be written in " + s.folder + ": " + std::strerror(err));
    } else if (read && exists) {
      static long long stamp = 1000000000;  // 2001: before any time the copy had from the clock
      const struct timespec times[2] = {{0, UTIME_OMIT}, {++stamp, 0}};
      ::utimensat(AT_FDCWD, copy.c_str(), times, 0);
      if (::lstat(copy.c_str(), &written) == 0) NoteTheCopy(true, written);
    } else {
      NoteTheCopy(false, written);
    }
  }
  if (!s.inMemory.empty()) {
    if (read) LoadInMemory();
    else s.keptOpen->clear();
  }
  s.copiedKnown = read;
  s.copiedExists = exists;
  s.copied = now;
  if (read) {
    // What was kept is made again over what the toolkit read of the copy
    // (its removals are of what it holds).
    if (s.inMemory.empty()) s.keptOpen->sync();
    MakeKeptAgain(*s.keptOpen);
  }
  return read;
}

CopyReadBack ReadTheCopyBack(QSettings &settings) {
  WorkingCopy &s = TheWorkingCopy();
  CopyReadBack r;
  const std::string staging = s.staging.toStdString();
  // The toolkit has written the copy since it was last known.
  s.writtenKnown = false;
  // The copy as the toolkit left it, as its bytes were read, and after: the
  // one file, unchanged all the while.
  struct stat left {}, read {}, after {};
  r.takenAway = s.staging.isEmpty() || ::lstat(staging.c_str(), &left) != 0 ||
                !ReadSettingsFile(staging, r.bytes, &read) || ::lstat(staging.c_str(), &after) != 0 ||
                !SameState(left, read) || !SameState(read, after);
  if (r.takenAway) return r;
  WorkingCopyStep("copy read", staging);
  QStringList keys = settings.allKeys();
  // The toolkit ends every line it writes, and writes a line for each key
  // it holds: a copy that ends otherwise, or is empty, was cut short or
  // emptied since.
  if ((r.bytes.empty() && !keys.isEmpty()) || (!r.bytes.empty() && r.bytes.back() != '\n')) {
    r.takenAway = true;
    return r;
  }
  keys.sort();
  const bool checked = ReadAsTheToolkitDoes(
      r.bytes,
      [&](const QSettings &back) {
        r.keys = back.allKeys();
        const QSet<QString> held(r.keys.begin(), r.keys.end());
        for (const QString &k : keys) {
          if (!held.contains(k) || !SameValue(settings.value(k), back.value(k))) {
            r.lost = k;
            break;
          }
        }
        if (!r.lost && r.keys.size() != keys.size()) r.lost = QString();
      },
      "copy checking");
  if (!checked) {
    r.takenAway = true;
    r.lost.reset();
    r.keys.clear();
    return r;
  }
  if (!r.lost) NoteTheCopy(true, read);
  return r;
}

bool LacksWhatTheFileHolds(const QStringList &keys, const QString *removed) {
  WorkingCopy &s = TheWorkingCopy();
  if (!s.fileKeysKnown) {
    struct stat st {};
    const std::string file = s.file.toStdString();
    const bool exists = ::stat(file.c_str(), &st) == 0;
    QStringList held;
    std::string bytes;
    if (exists && !(ReadSettingsFile(file, bytes) &&
                    ReadAsTheToolkitDoes(bytes, [&](const QSettings &read) { held = read.allKeys(); },
                                         "file's keys checking")))
      return true;
    s.fileKeys = QSet<QString>(held.begin(), held.end());
    s.fileKeysKnown = true;
  }
  const QSet<QString> held(keys.begin(), keys.end());
  for (const QString &k : s.fileKeys) {
    if (held.contains(k) || RemovedByWhatIsKept(k)) continue;
    if (removed && (k == *removed || k.startsWith(*removed + '/'))) continue;
    return true;
  }
  return false;
}

void TryTheWorkingCopyAgain() {
  WorkingCopy &s = TheWorkingCopy();
  if (s.inMemory.empty() || s.staging.isEmpty()) return;
  const std::string folder = StagingFolder();
  if (folder.empty()) return;
  s.inMemory.clear();
  NameTheCopyIn(folder);
  CopyIn();
}

void CopyFromTheFileAgain() { TheWorkingCopy().copiedKnown = false; }

void NameTheCopyForAWrite() {
  WorkingCopy &s = TheWorkingCopy();
  if (s.staging.isEmpty() || !s.inMemory.empty()) return;
  // What the toolkit holds of the copy and has not written yet is written
  // first, under the name it has (where there is any, the toolkit has not
  // written the copy since it was made under that name: CopyIn).
  s.keptOpen->sync();
  const std::string from = s.staging.toStdString(), to = ANewCopyName(s.folder);
  struct stat before {}, after {};
  const bool there = ::lstat(from.c_str(), &before) == 0;
  const bool known = s.writtenKnown && there == s.writtenExists && (!there || SameState(before, s.written));
  const bool moved = there && ::rename(from.c_str(), to.c_str()) == 0;
  ::unlink(LockBeside(from).c_str());
  s.staging = QString::fromStdString(to);
  s.reading = s.staging;
  s.keptOpen = std::make_unique<QSettings>(s.reading, QSettings::IniFormat);
  // Known still where it was as written and is now at its new name.
  s.writtenKnown = known && (!there || (moved && ::lstat(to.c_str(), &after) == 0));
  if (s.writtenKnown && there) s.written = after;
}

void CopyFromTheFileAnew() {
  WorkingCopy &s = TheWorkingCopy();
  s.copiedKnown = false;
  if (s.staging.isEmpty() || !s.inMemory.empty()) return;
  ::unlink(s.staging.toStdString().c_str());
  NameTheCopyIn(s.folder);
}

std::string SaveCopy(const std::string &bytes, const QStringList &keys) {
  WorkingCopy &s = TheWorkingCopy();
  const std::string file = s.file.toStdString();
  if (std::string failure = SaveFileReplacing(file, bytes); !failure.empty()) return failure;
  struct stat now {};
  s.copiedKnown = ::stat(file.c_str(), &now) == 0;
  s.copiedExists = true;
  s.copied = now;
  s.fileKeys = QSet<QString>(keys.begin(), keys.end());
  s.fileKeysKnown = true;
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
  s.writtenKnown = false;
  s.fileKeysKnown = false;
  const std::string folder = StagingFolder();
  if (folder.empty()) {
    s.folder.clear();
    s.staging.clear();
    s.reading = file;
    s.keptOpen = std::make_unique<QSettings>(s.reading, QSettings::IniFormat);
  } else {
    NameTheCopyIn(folder);
  }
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
