#include "registry.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "savefile.h"

namespace {

// A key is a group of the settings file; an empty group does not exist in
// an INI file, so every key holds this entry from its creation on.
const QString kKeyMarker = QStringLiteral(".key");

QString GroupOf(const std::string &path) {
  QString g = QString::fromStdString(path);
  g.replace('\\', '/');
  while (g.contains(QStringLiteral("//"))) g.replace(QStringLiteral("//"), QStringLiteral("/"));
  while (g.startsWith('/')) g.remove(0, 1);
  while (g.endsWith('/')) g.chop(1);
  return g;
}

// Value names may hold characters that QSettings treats as separators.
QString EntryOf(const std::string &name) {
  QString n = QString::fromStdString(name);
  n.replace('%', QStringLiteral("%25"));
  n.replace('/', QStringLiteral("%2F"));
  n.replace('\\', QStringLiteral("%5C"));
  if (n.isEmpty()) n = QStringLiteral("@default");
  return n;
}

std::string NameOf(const QString &entry) {
  if (entry == QStringLiteral("@default")) return {};
  QString n = entry;
  n.replace(QStringLiteral("%5C"), QStringLiteral("\\"));
  n.replace(QStringLiteral("%2F"), QStringLiteral("/"));
  n.replace(QStringLiteral("%25"), QStringLiteral("%"));
  return n.toStdString();
}

// An upper bound of the bytes the toolkit writes for one key of the file,
// a section's name or a value, so that a rewrite that its own reader would
// refuse is never made. The toolkit writes each key below a section named
// by the key's first part, and the rest of the key before the value's name:
// "[A/B]" with "K=1" is rewritten as "[A]" with "B\K=1".
//
// Letters, digits, "_", "-", "." and the separator are written as they are;
// anything else as an escape of at most six characters.
qint64 KeyBound(const QString &key) {
  qint64 n = 0;
  for (QChar qc : key) {
    const char16_t c = qc.unicode();
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-' || c == '.' || c == '/';
    n += plain ? 1 : 6;
  }
  return n;
}

// A text value: printable ASCII as it is (a quote and a backslash escaped,
// a hex digit after an escape escaped too), anything else at most six
// characters; in quotes when it holds ";", "," or "=" or begins or ends
// with a blank.
qint64 TextBound(const QString &text) {
  qint64 n = 0;
  bool afterEscape = false;
  bool quoted = !text.isEmpty() && (text.front() == ' ' || text.back() == ' ');
  for (QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == ';' || c == ',' || c == '=') quoted = true;
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (c < 0x20 || c > 0x7E) {
      n += 6;
      afterEscape = true;
    } else if (afterEscape && hex) {
      n += 4;
    } else {
      n += (c == '"' || c == '\\') ? 2 : 1;
      afterEscape = false;
    }
  }
  return n + (quoted ? 2 : 0);
}

qint64 ValueBound(const QVariant &v) {
  switch (v.typeId()) {
    case QMetaType::QString: {
      const QString text = v.toString();
      return TextBound(text) + (text.startsWith('@') ? 1 : 0);  // "@" is written "@@"
    }
    case QMetaType::QByteArray:  // "@ByteArray(...)"
      return 12 + TextBound(QString::fromLatin1(v.toByteArray()));
    case QMetaType::QStringList: {
      qint64 n = 10;  // an empty list is "@Invalid()"
      for (const QString &item : v.toStringList()) n += TextBound(item) + 1 + 2;  // "@@", ", "
      return n;
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
      return TextBound(v.toString());
    default: {
      // Written as "@Variant(...)" from its data stream, or shorter.
      QByteArray bytes;
      QDataStream out(&bytes, QIODevice::WriteOnly);
      out.setVersion(QDataStream::Qt_4_0);
      out << v;
      return 64 + 6 * bytes.size();
    }
  }
}

// Adds to a bound of a whole rewrite one entry (a full key and its value).
struct RewriteBound {
  QSet<QString> sections;
  qint64 bytes = 0;
  void Add(const QString &key, const QVariant &value) {
    const qsizetype slash = key.indexOf('/');
    const QString section = slash < 0 ? QStringLiteral("General") : key.left(slash);
    // A blank line, "[", the name (perhaps after "%"), "]" and the line's end.
    if (!sections.contains(section)) {
      sections.insert(section);
      bytes += 5 + KeyBound(section);
    }
    bytes += KeyBound(slash < 0 ? key : key.mid(slash + 1)) + 1 + ValueBound(value) + 1;
  }
};

}  // namespace

std::string RegistrySettingsFile() {
  if (const char *f = std::getenv("BASTRA_SETTINGS"); f && *f) return f;
  std::string base;
  if (const char *x = std::getenv("XDG_CONFIG_HOME"); x && *x)
    base = x;
  else if (const char *h = std::getenv("HOME"); h && *h)
    base = std::string(h) + "/.config";
  else
    base = ".";
  return base + "/Quorvane/Bastra-2.5.ini";
}

// The first line of the settings file that a rewrite of the file would not
// carry over (counted from 1), or 0: anything but blank lines, [section]
// lines and key=value lines (a damaged line, a comment). Such a file is not
// written: the line stays. A byte-order mark that some editors put at the
// start of the file is no line of its own (the toolkit reads past it too).
static int FirstLineARewriteWouldDrop(const QString &file) {
  std::ifstream in(file.toStdString(), std::ios::binary);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos) continue;
    if (line[b] == '[' && line.find(']', b) != std::string::npos) continue;
    if (line[b] != ';' && line.find('=') != std::string::npos) continue;
    return number;
  }
  return 0;
}

namespace {

RegistryNotice notice = nullptr;
// The unreadable files the user has been told of, or is still to be told of
// once a notice is installed.
std::set<std::string> &ToldOf() {
  static std::set<std::string> told;
  return told;
}
std::vector<std::string> &PendingNotices() {
  static std::vector<std::string> pending;
  return pending;
}

void Deliver(const std::string &text) {
  if (notice)
    notice(text);
  else
    PendingNotices().push_back(text);
}

void Tell(const std::string &file, const std::string &reason) {
  if (!ToldOf().insert(file).second) return;
  Deliver("The settings file " + file + " cannot be read (" + reason +
          "). The program uses its default settings and leaves the file as it is.");
}

// A rewrite of the file that its reader would refuse is not made; the user
// is told once for each file.
void TellTooLarge(const std::string &file) {
  TellSettingsNotice("The settings file " + file + " cannot be written (it would be larger than " +
                     std::to_string(kMaxSettingsFileSize >> 20) +
                     " MiB). The program leaves the file as it is and does not keep the settings changed.");
}

// What each key of the process shares for one settings file: a settings
// object kept open, so that the toolkit parses the file once and not for
// every key, and whether the file may be rewritten, worked out once for
// each state of the file on disk.
//
// The toolkit's settings objects read and write a working copy of the
// file, kept in a folder of the process's own (Staging); the file itself
// is only ever written as a document is saved: the copy's bytes, through
// SaveFileReplacing (see CopyIn and SaveCopy).
struct SharedFile {
  QString file;
  QString staging;  // the working copy of file
  // What the toolkit reads: the working copy, or the file itself when no
  // working copy could be made (nothing is then written).
  QString reading;
  pid_t pid = 0;  // the process whose working copy it is
  // The state of file when it and the working copy last held the same
  // (exists false: there was no file).
  bool copiedExists = false;
  bool copiedKnown = false;
  struct stat copied {};
  std::unique_ptr<QSettings> keptOpen;
  bool known = false;  // whether the fields below tell the file's state
  struct stat state {};
  int droppedLine = 0;  // FirstLineARewriteWouldDrop of that state
  // The keys made since the file was last written: each reaches the file
  // with the next value really stored, not with a rewrite of its own (a
  // start makes a dozen keys, and each rewrite is of the whole file).
  QSet<QString> made;
};
// Never destroyed: the toolkit's own caches may be gone at exit.
SharedFile &Shared() {
  static SharedFile *shared = new SharedFile;
  return *shared;
}

constexpr char kStagingPrefix[] = "bastra-settings-";

// Removes the working-copy folders "bastra-settings-<pid>-XXXXXX" that
// processes of this user which no longer run left in folder (killed, or
// ended by a signal before they could remove their own).
void RemoveStagingOfEndedProcesses(const std::string &folder) {
  DIR *dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::string_view prefix(kStagingPrefix);
  while (dirent *entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
    if (!LeftByEndedProcess(name.substr(prefix.size()))) continue;
    const std::string full = folder + "/" + std::string(name);
    struct stat st;
    if (::lstat(full.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
    std::error_code ec;
    std::filesystem::remove_all(full, ec);
  }
  ::closedir(dir);
}

// What the handler of SIGTERM needs to remove the process's working-copy
// folder: kept ready when the folder is made, since a handler may not
// allocate.
char stagingPath[PATH_MAX];
int stagingFd = -1;
pid_t stagingMaker = 0;

// Empties and removes the folder, then ends the process as SIGTERM would
// have (the handler is reset to the default as it runs).
extern "C" void RemoveStagingAndEnd(int sig) {
  const int saved = errno;
  if (::getpid() == stagingMaker && stagingFd >= 0) {
    alignas(struct dirent64) char buf[4096];
    for (int pass = 0; pass < 4; ++pass) {
      ::lseek(stagingFd, 0, SEEK_SET);
      bool removed = false;
      for (ssize_t n; (n = ::getdents64(stagingFd, buf, sizeof buf)) > 0;) {
        for (ssize_t off = 0; off < n;) {
          const auto *d = reinterpret_cast<const struct dirent64 *>(buf + off);
          off += d->d_reclen;
          const char *f = d->d_name;
          if (f[0] == '.' && (f[1] == '\0' || (f[1] == '.' && f[2] == '\0'))) continue;
          removed = ::unlinkat(stagingFd, f, 0) == 0 || removed;
        }
      }
      if (!removed) break;
    }
    ::unlinkat(AT_FDCWD, stagingPath, AT_REMOVEDIR);
  }
  errno = saved;
  ::raise(sig);
}

// The folder of the working copies: made once, for this process only
// (mode 0700), in the temporary folder ($TMPDIR, else /tmp; /tmp too when
// $TMPDIR names no folder that takes it), and removed at exit or at
// SIGTERM by the process that made it. Those left by processes that no
// longer run go when it is made. Empty when it cannot be made; tried then
// names the folders tried, with the reason.
const std::string &StagingFolder(std::string *tried = nullptr) {
  static std::string folder, why;
  static pid_t madeFor = 0;
  // A child of fork makes a folder of its own: its working copy is not its
  // parent's.
  if (madeFor != ::getpid()) {
    madeFor = ::getpid();
    folder.clear();
    why.clear();
    std::vector<std::string> candidates;
    if (const char *t = std::getenv("TMPDIR"); t && t[0] == '/') candidates.emplace_back(t);
    if (candidates.empty() || candidates.front() != "/tmp") candidates.emplace_back("/tmp");
    for (const std::string &base : candidates) {
      std::string tmpl = base + "/" + kStagingPrefix + std::to_string(::getpid()) + "-XXXXXX";
      if (!::mkdtemp(tmpl.data())) {
        why += (why.empty() ? "" : ", ") + base + " (" + std::strerror(errno) + ")";
        continue;
      }
      folder = tmpl;
      RemoveStagingOfEndedProcesses(base);
      break;
    }
    if (!folder.empty()) {
      stagingMaker = ::getpid();
      if (stagingFd >= 0) ::close(stagingFd);
      stagingFd = -1;
      if (folder.size() < sizeof stagingPath) {
        std::memcpy(stagingPath, folder.c_str(), folder.size() + 1);
        stagingFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      }
      // Only by the process that made it: a child that exits leaves it.
      static const bool atExit = std::atexit([] {
        if (::getpid() != stagingMaker) return;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
      }) == 0;
      (void)atExit;
      // Ended by SIGTERM (a logout, a kill), the process removes it too,
      // unless the program handles that signal itself.
      struct sigaction old {};
      if (stagingFd >= 0 && ::sigaction(SIGTERM, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) &&
          (old.sa_handler == SIG_DFL || old.sa_handler == RemoveStagingAndEnd)) {
        struct sigaction term {};
        term.sa_handler = RemoveStagingAndEnd;
        sigemptyset(&term.sa_mask);
        term.sa_flags = SA_RESETHAND;
        ::sigaction(SIGTERM, &term, nullptr);
      }
    }
  }
  if (tried) *tried = why;
  return folder;
}

bool SameState(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Reads the whole of a regular file no larger than the cap; false for
// anything else (a FIFO put in its place is not waited on).
bool ReadSettingsFile(const std::string &file, std::string &bytes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<unsigned long long>(st.st_size) <= kMaxSettingsFileSize;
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
// can put anything; false when that failed (the copy is then removed).
bool WriteWorkingCopy(const std::string &staging, const std::string &bytes) {
  const int fd = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (!ok) ::unlink(staging.c_str());
  return ok;
}

// Brings the working copy in line with the file when the file has changed
// since they last held the same (another process wrote it, or it is new to
// this process). The copy gets a modification time of its own, later than
// any it had, so that the toolkit reads it again at its next sync, however
// little time has passed. False when the file is there but could not be
// read (or the copy not written): nothing of it is then known, the copy is
// empty, and nothing may be written over the file.
bool CopyIn() {
  SharedFile &s = Shared();
  if (s.staging.isEmpty()) return false;
  const std::string file = s.file.toStdString(), staging = s.staging.toStdString();
  struct stat now {};
  const bool exists = ::stat(file.c_str(), &now) == 0;
  if (s.copiedKnown && exists == s.copiedExists && (!exists || SameState(now, s.copied))) return true;
  std::string bytes;
  const bool copied = !exists || (ReadSettingsFile(file, bytes) && WriteWorkingCopy(staging, bytes));
  if (!exists || !copied) ::unlink(staging.c_str());
  static long long stamp = 1000000000;  // 2001: before any time the copy had from the clock
  const struct timespec times[2] = {{0, UTIME_OMIT}, {++stamp, 0}};
  ::utimensat(AT_FDCWD, staging.c_str(), times, 0);
  s.copiedKnown = copied;
  s.copiedExists = exists;
  s.copied = now;
  return copied;
}

// Saves the working copy, as the toolkit wrote it, as the file itself;
// the reason when the file could not be written (it is then as it was).
std::string SaveCopy() {
  SharedFile &s = Shared();
  std::string bytes;
  if (s.staging.isEmpty() || !ReadSettingsFile(s.staging.toStdString(), bytes))
    return "its working copy " + s.staging.toStdString() + " cannot be read";
  const std::string file = s.file.toStdString();
  if (std::string failure = SaveFileReplacing(file, bytes); !failure.empty()) return failure;
  struct stat now {};
  s.copiedKnown = ::stat(file.c_str(), &now) == 0;
  s.copiedExists = true;
  s.copied = now;
  return {};
}

void KeepOpen(const QString &file) {
  SharedFile &s = Shared();
  if (s.file == file && s.keptOpen && s.pid == ::getpid()) return;
  s.keptOpen.reset();
  // A parent's working copy is its own.
  if (!s.staging.isEmpty() && s.pid == ::getpid()) ::unlink(s.staging.toStdString().c_str());
  s.pid = ::getpid();
  s.file = file;
  s.known = false;
  s.made.clear();
  s.copiedKnown = false;
  // A new name for each file, so that the toolkit's cache of an earlier
  // copy is never taken for this one.
  static int copies = 0;
  const std::string &folder = StagingFolder();
  s.staging = folder.empty() ? QString() : QString::fromStdString(folder + "/settings-" + std::to_string(++copies) + ".ini");
  CopyIn();
  s.reading = s.staging.isEmpty() ? file : s.staging;
  s.keptOpen = std::make_unique<QSettings>(s.reading, QSettings::IniFormat);
}

// The keys made in file since it was last written (none once another file
// is in use: what is added to that set is dropped).
QSet<QString> &MadeIn(const QString &file) {
  static QSet<QString> none;
  none.clear();
  SharedFile &s = Shared();
  return s.file == file ? s.made : none;
}

// FirstLineARewriteWouldDrop of the file as it is now, worked out once for
// each state of the file on disk.
int DroppedLine(const QString &file) {
  SharedFile &s = Shared();
  struct stat now {};
  if (::stat(file.toStdString().c_str(), &now) != 0) return 0;
  if (s.file == file && s.known && SameState(s.state, now)) return s.droppedLine;
  const int line = FirstLineARewriteWouldDrop(file);
  if (s.file == file) {
    s.known = true;
    s.state = now;
    s.droppedLine = line;
  }
  return line;
}

// Why the settings file cannot be written as it stands, or empty when it
// can: it is read-only, its folder does not let this user make a file in
// it (the folder is made when missing, as the first start needs), or it
// holds a line a rewrite would drop. A file that cannot be written keeps
// what is stored for the run of the process.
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
  if (const int line = DroppedLine(file))
    return "its line " + std::to_string(line) + " cannot be read as a setting";
  return {};
}

// The toolkit does not say why it could not write a file: ": <the system's
// reason>" met writing a file of size bytes into folder (a full disk, a
// limit on the size of files), or empty when such a file can be written.
std::string WhyNoFileOf(const std::string &folder, qint64 size) {
  std::string probe = folder + "/probe-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::string(": ") + std::strerror(errno);
  ::unlink(probe.c_str());
  const std::string zeros(65536, '\0');
  int err = 0;
  for (qint64 done = 0; !err && done < size;) {
    const ssize_t n = ::write(fd, zeros.data(), static_cast<std::size_t>(std::min<qint64>(size - done, 65536)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) err = n < 0 ? errno : ENOSPC;
    else done += n;
  }
  if (!err && ::fsync(fd) != 0) err = errno;
  ::close(fd);
  return err ? std::string(": ") + std::strerror(err) : std::string();
}

// A settings file that cannot be written: the user is told once, with the
// reason, and what is stored is kept for the run.
void TellKeptForTheRun(const std::string &file, const std::string &reason) {
  TellSettingsNotice("The settings file " + file + " cannot be written (" + reason +
                     "). The program keeps the settings changed until it ends and leaves the file as it is.");
}

// The lock that keeps two processes' writes of one settings file apart: an
// advisory lock (flock) on "<name>.lock" beside the file the links lead to,
// so that every name of the file takes the one lock. It is waited for a few
// seconds at most. Whatever stands at the lock's name that is not a
// regular file (a FIFO, a folder, a link) is neither opened, followed nor
// removed: the lock is refused. The lock's file goes when it is released.
class WriteLock {
 public:
  explicit WriteLock(const std::string &file) {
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
  ~WriteLock() {
    if (fd_ < 0) return;
    struct stat open {}, named {};
    if (::fstat(fd_, &open) == 0 && ::lstat(path_.c_str(), &named) == 0 && named.st_dev == open.st_dev &&
        named.st_ino == open.st_ino)
      ::unlink(path_.c_str());
    Close();
  }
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
  void Close() {
    ::close(fd_);
    fd_ = -1;
  }
  std::string path_;
  int fd_ = -1;
  std::string refused_, failure_;
};

}  // namespace

std::string SettingsFileUnreadable(const std::string &file) {
  struct stat st;
  // A loop of links leads to no file: a write would replace the first link.
  if (::stat(file.c_str(), &st) != 0) return errno == ELOOP ? "it is not a regular file" : "";  // absent: nothing to read yet
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  if (static_cast<unsigned long long>(st.st_size) > kMaxSettingsFileSize)
    return "it is larger than " + std::to_string(kMaxSettingsFileSize >> 20) + " MiB";
  return {};
}

void TellSettingsNotice(const std::string &text) {
  static std::set<std::string> told;
  if (told.insert(text).second) Deliver(text);
}

void SetRegistryNotice(RegistryNotice n) {
  notice = n;
  if (!notice) return;
  std::vector<std::string> pending;
  pending.swap(PendingNotices());
  for (const std::string &text : pending) notice(text);
}

struct TRegKey::Impl {
  // On what the toolkit reads (the working copy, or the file itself when
  // none could be made); null when the file cannot be read: the key is
  // then never open.
  std::unique_ptr<QSettings> settings;
  QString group;
  QString file;  // the settings file itself
  std::string failure;  // why the last store failed
  Impl(const QString &f, const QString &reading)
      : settings(reading.isEmpty() ? nullptr : std::make_unique<QSettings>(reading, QSettings::IniFormat)),
        file(f) {}

  QString Entry(const std::string &name) const { return group + '/' + EntryOf(name); }

  // The entries below a group (or the one entry), with their values, so that
  // a change that could not be saved is taken back: what the process reads
  // stays what the file holds.
  QList<QPair<QString, QVariant>> Snapshot(const QString &prefix) {
    QList<QPair<QString, QVariant>> saved;
    if (settings->contains(prefix)) saved.append({prefix, settings->value(prefix)});
    settings->beginGroup(prefix);
    const QStringList keys = settings->allKeys();
    settings->endGroup();
    for (const QString &k : keys) saved.append({prefix + '/' + k, settings->value(prefix + '/' + k)});
    return saved;
  }
  void Restore(const QString &prefix, const QList<QPair<QString, QVariant>> &saved) {
    settings->remove(prefix);
    for (const auto &entry : saved) settings->setValue(entry.first, entry.second);
  }
  // Whether the key, or a key below it, was made since the last write.
  bool Made(const QString &g) const {
    const QSet<QString> &made = MadeIn(file);
    if (made.contains(g)) return true;
    for (const QString &m : made)
      if (m.startsWith(g) && m.size() > g.size() && m[g.size()] == '/') return true;
    return false;
  }

  // An upper bound of the size of the file rewritten with what it holds,
  // the markers of the keys made since the last write and the value stored
  // (none for a removal): a rewrite can be larger than the file read, which
  // the toolkit's reader took in a shorter form.
  qint64 RewriteBytes(const QString &entry, const QVariant *value) const {
    RewriteBound bound;
    for (const QString &k : settings->allKeys()) bound.Add(k, settings->value(k));
    for (const QString &g : MadeIn(file)) bound.Add(g + '/' + kKeyMarker, QVariant(true));
    if (value) bound.Add(entry, *value);
    return bound.bytes;
  }

  // Flushes a change made by change(), with the markers of the keys made
  // since the last write; on failure the change is taken back and failure
  // says why. value is what change() stores at prefix, or null when it
  // removes.
  //
  // Other processes' writes are kept out for the while (WriteLock), and
  // what they wrote before is read first, so that the change is made to
  // what the file holds. A file that cannot be written (Unwritable, or its
  // lock refused) is left as it is: the change stays in the working copy,
  // for the rest of the run, and the user is told once why.
  template <class F>
  long Change(const QString &prefix, const QVariant *value, F change) {
    failure.clear();
    SharedFile &s = Shared();
    if (s.file != file) return Fail("another settings file is in use now");
    if (s.staging.isEmpty()) return Fail("no working copy of it could be made");
    const std::string name = file.toStdString();
    std::string unwritable = Unwritable(file);
    std::optional<WriteLock> lock;
    if (unwritable.empty()) {
      lock.emplace(name);
      if (!lock->Refused().empty()) unwritable = lock->Refused();
      else if (!lock->Held()) return Fail(lock->Failure());
    }
    if (!CopyIn()) return Fail(name + " cannot be read now");
    settings->sync();
    // What the toolkit could not read would be lost by a rewrite.
    if (unwritable.empty() && settings->status() == QSettings::FormatError)
      unwritable = "it cannot be read as a settings file";
    const qint64 bytes = RewriteBytes(prefix, value);
    if (static_cast<unsigned long long>(bytes) > kMaxSettingsFileSize) {
      TellTooLarge(name);
      return Fail("it would be larger than " + std::to_string(kMaxSettingsFileSize >> 20) + " MiB");
    }
    const auto saved = Snapshot(prefix);
    const QSet<QString> made = MadeIn(file);
    for (const QString &g : made) settings->setValue(g + '/' + kKeyMarker, true);
    change();
    settings->sync();
    if (settings->status() == QSettings::AccessError) {
      Restore(prefix, saved);
      return Fail("its working copy " + s.staging.toStdString() + " cannot be written" +
                  WhyNoFileOf(StagingFolder(), bytes));
    }
    if (!unwritable.empty()) {
      TellKeptForTheRun(name, unwritable);
      return ERROR_SUCCESS;
    }
    if (std::string saveFailure = SaveCopy(); !saveFailure.empty()) {
      for (const QString &g : made) settings->remove(g + '/' + kKeyMarker);
      Restore(prefix, saved);
      // The working copy holds again what the file does.
      settings->sync();
      return Fail(saveFailure);
    }
    MadeIn(file).clear();
    return ERROR_SUCCESS;
  }
  long Fail(const std::string &why) {
    failure = why;
    return ERROR_WRITE_FAULT;
  }
  long Denied() {
    failure = Shared().staging.isEmpty() ? "no working copy of it could be made" : "the key was opened for reading";
    return ERROR_ACCESS_DENIED;
  }
};

TRegKey::TRegKey(TRegRoot, const std::string &path, std::uint32_t access, TCreateOK create)
    : path_(path), access_(access) {
  const std::string file = RegistrySettingsFile();
  // A settings file that is a device, a pipe or a folder may never end (or
  // never answer), and one beyond the size cap is no settings file: neither
  // is read nor written, every key is missing, and the user is told once.
  const std::string unreadable = SettingsFileUnreadable(file);
  if (!unreadable.empty()) {
    Tell(file, unreadable);
    impl_ = std::make_unique<Impl>(QString::fromStdString(file), QString());
    impl_->failure = unreadable;
    access_ = KEY_READ;
    status_ = create == NoCreate ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    return;
  }
  KeepOpen(QString::fromStdString(file));
  const bool direct = Shared().staging.isEmpty();
  if (direct) {
    // The file is read as it is, and nothing is stored.
    std::string tried;
    StagingFolder(&tried);
    TellSettingsNotice("No folder for a working copy of the settings file " + file + " could be made in " + tried +
                       ". The program reads the file but does not keep the settings changed.");
    access_ = KEY_READ;
  }
  // What another process wrote meanwhile is read with the key.
  CopyIn();
  impl_ = std::make_unique<Impl>(QString::fromStdString(file), Shared().reading);
  impl_->group = GroupOf(path);
  if (impl_->settings->contains(impl_->group + '/' + kKeyMarker) || impl_->group.isEmpty()) return;
  // A key also exists when it has values or subkeys written by other means,
  // or when it was made since the file was last written.
  impl_->settings->beginGroup(impl_->group);
  bool present = !impl_->settings->allKeys().isEmpty();
  impl_->settings->endGroup();
  if (present || impl_->Made(impl_->group)) return;
  if (create == NoCreate) {
    status_ = ERROR_FILE_NOT_FOUND;
    return;
  }
  if (direct) {
    status_ = ERROR_ACCESS_DENIED;
    return;
  }
  // The key's marker is written with the next value stored.
  MadeIn(impl_->file).insert(impl_->group);
}

TRegKey::~TRegKey() = default;

bool TRegKey::IsWritable() const { return IsOpen() && (access_ & KEY_WRITE & ~KEY_READ) != 0; }

const std::string &TRegKey::FailureReason() const { return impl_->failure; }

long TRegKey::QueryValue(const std::string &name, std::uint32_t *type, std::uint8_t *data,
                         std::uint32_t *size) const {
  if (!IsOpen()) return ERROR_FILE_NOT_FOUND;
  QString entry = impl_->Entry(name);
  if (!impl_->settings->contains(entry)) return ERROR_FILE_NOT_FOUND;
  QVariant v = impl_->settings->value(entry);
  QByteArray bytes;
  std::uint32_t t;
  if (v.typeId() == QMetaType::QByteArray) {
    t = REG_BINARY;
    bytes = v.toByteArray();
  } else if (v.typeId() == QMetaType::QStringList) {
    // The toolkit reads a text written by hand with an unquoted comma
    // ("0,25") as a list; it is the text as written.
    t = REG_SZ;
    bytes = v.toStringList().join(',').toUtf8();
    bytes.append('\0');
  } else {
    t = REG_SZ;
    bytes = v.toString().toUtf8();
    bytes.append('\0');
  }
  if (type) *type = t;
  std::uint32_t needed = static_cast<std::uint32_t>(bytes.size());
  if (!size) return data ? ERROR_MORE_DATA : ERROR_SUCCESS;
  if (data) {
    if (*size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    std::memcpy(data, bytes.constData(), needed);
  }
  *size = needed;
  return ERROR_SUCCESS;
}

long TRegKey::SetValue(const std::string &name, std::uint32_t type, const std::uint8_t *data,
                       std::uint32_t size) const {
  if (!IsOpen()) return ERROR_FILE_NOT_FOUND;
  if (!IsWritable()) return impl_->Denied();
  QVariant v;
  if (type == REG_SZ) {
    std::string text(reinterpret_cast<const char *>(data), size);
    if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    v = QString::fromStdString(text);
  } else {
    v = QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  }
  const QString entry = impl_->Entry(name);
  return impl_->Change(entry, &v, [&] { impl_->settings->setValue(entry, v); });
}

long TRegKey::SetValue(const std::string &name, const std::string &text) const {
  return SetValue(name, REG_SZ, reinterpret_cast<const std::uint8_t *>(text.data()),
                  static_cast<std::uint32_t>(text.size()));
}

long TRegKey::DeleteValue(const std::string &name) const {
  if (!IsOpen()) return ERROR_FILE_NOT_FOUND;
  if (!IsWritable()) return impl_->Denied();
  QString entry = impl_->Entry(name);
  if (!impl_->settings->contains(entry)) return ERROR_FILE_NOT_FOUND;
  return impl_->Change(entry, nullptr, [&] { impl_->settings->remove(entry); });
}

std::optional<std::string> TRegKey::GetString(const std::string &name) const {
  std::uint32_t type = 0, size = 0;
  if (QueryValue(name, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  std::string s(size, '\0');
  if (QueryValue(name, &type, reinterpret_cast<std::uint8_t *>(s.data()), &size) != ERROR_SUCCESS)
    return std::nullopt;
  if (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

std::optional<std::vector<std::uint8_t>> TRegKey::GetBinary(const std::string &name) const {
  std::uint32_t type = 0, size = 0;
  if (QueryValue(name, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_BINARY)
    return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  if (QueryValue(name, &type, bytes.data(), &size) != ERROR_SUCCESS) return std::nullopt;
  return bytes;
}

bool TRegKey::HasValue(const std::string &name) const {
  return IsOpen() && impl_->settings->contains(impl_->Entry(name));
}

std::vector<std::string> TRegKey::ValueNames() const {
  std::vector<std::string> names;
  if (!IsOpen()) return names;
  impl_->settings->beginGroup(impl_->group);
  for (const QString &k : impl_->settings->childKeys())
    if (k != kKeyMarker) names.push_back(NameOf(k));
  impl_->settings->endGroup();
  return names;
}

std::vector<std::string> TRegKey::SubkeyNames() const {
  std::vector<std::string> names;
  if (!IsOpen()) return names;
  impl_->settings->beginGroup(impl_->group);
  QStringList groups = impl_->settings->childGroups();
  impl_->settings->endGroup();
  // With the keys made below it since the last write.
  const QString below = impl_->group.isEmpty() ? QString() : impl_->group + '/';
  for (const QString &m : MadeIn(impl_->file)) {
    if (!m.startsWith(below) || m.size() == below.size()) continue;
    const QString child = m.mid(below.size()).section('/', 0, 0);
    if (!groups.contains(child)) groups.append(child);
  }
  for (const QString &k : groups) names.push_back(k.toStdString());
  return names;
}

long TRegKey::Nuke() {
  if (!IsOpen()) return ERROR_FILE_NOT_FOUND;
  if (!IsWritable()) return impl_->Denied();
  long r = impl_->Change(impl_->group, nullptr, [&] { impl_->settings->remove(impl_->group); });
  if (r == ERROR_SUCCESS) status_ = ERROR_FILE_NOT_FOUND;
  return r;
}

bool TRegKey::Exists(TRegRoot root, const std::string &path) {
  TRegKey key(root, path, KEY_READ, NoCreate);
  return key.IsOpen();
}
