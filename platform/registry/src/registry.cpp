// The keys of the settings file (TRegKey), on the working copy that every
// key of the process shares.
#include "registry.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "savefile.h"
#include "settings_ini.h"
#include "settings_lock.h"
#include "settings_notices.h"
#include "working_copy.h"
#include "working_folder.h"

using namespace bastra_registry_detail;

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

std::string SettingsFileUnreadable(const std::string &file) {
  struct stat st;
  // A loop of links leads to no file: a write would replace the first link.
  if (::stat(file.c_str(), &st) != 0) return errno == ELOOP ? "it is not a regular file" : "";  // absent: nothing to read yet
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  if (static_cast<unsigned long long>(st.st_size) > kMaxSettingsFileSize)
    return "it is larger than " + std::to_string(kMaxSettingsFileSize >> 20) + " MiB";
  return {};
}

struct TRegKey::Impl {
  // On what the toolkit reads (the working copy, the file itself when no
  // folder for one could be made, or the copy in memory); null when the
  // file cannot be read: the key is then never open.
  std::unique_ptr<QSettings> settings;
  QString reading;  // what settings reads
  QString group;
  QString file;  // the settings file itself
  std::string failure;  // why the last store failed
  Impl(const QString &f, const QString &r)
      : settings(r.isEmpty() ? nullptr : std::make_unique<QSettings>(r, QSettings::IniFormat)), reading(r), file(f) {}

  // The settings object, on what the toolkit reads now: made again when
  // the working copy moved to memory while the key was open.
  QSettings &Settings() {
    const SharedFile &s = Shared();
    if (!reading.isEmpty() && s.file == file && s.reading != reading) {
      reading = s.reading;
      settings = std::make_unique<QSettings>(reading, QSettings::IniFormat);
    }
    return *settings;
  }

  QString Entry(const std::string &name) const { return group + '/' + EntryOf(name); }

  // The entries below a group (or the one entry), with their values, so that
  // a change that could not be saved is taken back: what the process reads
  // stays what the file holds.
  QList<QPair<QString, QVariant>> Snapshot(const QString &prefix) {
    QList<QPair<QString, QVariant>> saved;
    if (Settings().contains(prefix)) saved.append({prefix, Settings().value(prefix)});
    Settings().beginGroup(prefix);
    const QStringList keys = Settings().allKeys();
    Settings().endGroup();
    for (const QString &k : keys) saved.append({prefix + '/' + k, Settings().value(prefix + '/' + k)});
    return saved;
  }
  void Restore(const QString &prefix, const QList<QPair<QString, QVariant>> &saved) {
    Settings().remove(prefix);
    for (const auto &entry : saved) Settings().setValue(entry.first, entry.second);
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
  qint64 RewriteBytes(const QString &entry, const QVariant *value) {
    RewriteBound bound;
    for (const QString &k : Settings().allKeys()) bound.Add(k, Settings().value(k));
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
  // what the file holds. A file that cannot be written (Unwritable, its
  // lock refused, its working copy in memory) is left as it is: the change
  // is kept for the rest of the run, and the user is told once why. So is
  // a change made while another process holds the lock past the wait: the
  // user is told once, later stores only try the lock, and the first that
  // takes it writes what was kept with its own.
  template <class F>
  long Change(const QString &prefix, const QVariant *value, F change) {
    failure.clear();
    SharedFile &s = Shared();
    if (s.file != file) return Fail("another settings file is in use now");
    if (s.staging.isEmpty()) return Fail("no working copy of it could be made");
    const std::string name = file.toStdString();
    std::string unwritable = s.inMemory.empty() ? Unwritable(file) : s.inMemory;
    std::optional<WriteLock> lock;
    bool lockHeld = false;
    if (unwritable.empty()) {
      const bool waited = !s.lockHeld;
      lock.emplace(name, waited);
      if (!lock->Refused().empty()) {
        unwritable = lock->Refused();
      } else if (lock->TimedOut()) {
        lockHeld = true;
        if (waited) TellLockHeld(name, lock->Failure());
      } else if (!lock->Held()) {
        return Fail(lock->Failure());
      }
      s.lockHeld = lockHeld;
    }
    const bool copied = CopyIn();
    if (!s.inMemory.empty()) {
      if (unwritable.empty()) unwritable = s.inMemory;
    } else if (!copied) {
      return Fail(name + " cannot be read now");
    }
    Settings().sync();
    // What the toolkit could not read would be lost by a rewrite.
    if (unwritable.empty() && Settings().status() == QSettings::FormatError)
      unwritable = "it cannot be read as a settings file";
    const qint64 bytes = RewriteBytes(prefix, value);
    if (static_cast<unsigned long long>(bytes) > kMaxSettingsFileSize) {
      TellTooLarge(name);
      return Fail("it would be larger than " + std::to_string(kMaxSettingsFileSize >> 20) + " MiB");
    }
    const auto saved = Snapshot(prefix);
    const QSet<QString> made = MadeIn(file);
    for (const QString &g : made) Settings().setValue(g + '/' + kKeyMarker, true);
    change();
    Settings().sync();
    // A copy in memory is never written.
    if (s.inMemory.empty() && Settings().status() == QSettings::AccessError) {
      Restore(prefix, saved);
      return Fail("its working copy " + s.staging.toStdString() + " cannot be written" +
                  WhyNoFileOf(StagingFolder(), bytes));
    }
    std::string copy;
    if (unwritable.empty() && !lockHeld) {
      if (const std::optional<QString> lost = LostByTheCopy(Settings(), copy)) {
        // Cut short by a full disk: the store fails. Else the toolkit's
        // rewrite would lose an entry it read (one it cannot read back): the
        // file is not written.
        if (std::string why = WhyNoFileOf(StagingFolder(), bytes); !why.empty()) {
          CopyAgain();
          return TakeBack(prefix, saved, made,
                          "its working copy " + s.staging.toStdString() + " cannot be written whole" + why);
        }
        QString key = *lost;
        key.replace('/', '\\');
        unwritable = key.isEmpty() ? "a rewrite of it would not read back whole"
                                   : "a rewrite of it would lose its entry " + key.toStdString();
      }
    }
    if (!unwritable.empty() || lockHeld) {
      Keep(prefix, value);
      if (!unwritable.empty()) TellKeptForTheRun(name, unwritable);
      return ERROR_SUCCESS;
    }
    if (std::string saveFailure = SaveCopy(copy); !saveFailure.empty())
      return TakeBack(prefix, saved, made, saveFailure);
    MadeIn(file).clear();
    s.kept.clear();
    return ERROR_SUCCESS;
  }
  // Takes back a change that could not be saved, with the markers of the
  // keys made: the working copy holds again what the file does.
  long TakeBack(const QString &prefix, const QList<QPair<QString, QVariant>> &saved, const QSet<QString> &made,
                const std::string &why) {
    for (const QString &g : made) Settings().remove(g + '/' + kKeyMarker);
    Restore(prefix, saved);
    Settings().sync();
    return Fail(why);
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
    TellUnreadable(file, unreadable);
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
  if (impl_->Settings().contains(impl_->group + '/' + kKeyMarker) || impl_->group.isEmpty()) return;
  // A key also exists when it has values or subkeys written by other means,
  // or when it was made since the file was last written.
  impl_->Settings().beginGroup(impl_->group);
  bool present = !impl_->Settings().allKeys().isEmpty();
  impl_->Settings().endGroup();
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
  if (!impl_->Settings().contains(entry)) return ERROR_FILE_NOT_FOUND;
  QVariant v = impl_->Settings().value(entry);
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
  return impl_->Change(entry, &v, [&] { impl_->Settings().setValue(entry, v); });
}

long TRegKey::SetValue(const std::string &name, const std::string &text) const {
  return SetValue(name, REG_SZ, reinterpret_cast<const std::uint8_t *>(text.data()),
                  static_cast<std::uint32_t>(text.size()));
}

long TRegKey::DeleteValue(const std::string &name) const {
  if (!IsOpen()) return ERROR_FILE_NOT_FOUND;
  if (!IsWritable()) return impl_->Denied();
  QString entry = impl_->Entry(name);
  if (!impl_->Settings().contains(entry)) return ERROR_FILE_NOT_FOUND;
  return impl_->Change(entry, nullptr, [&] { impl_->Settings().remove(entry); });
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
  return IsOpen() && impl_->Settings().contains(impl_->Entry(name));
}

std::vector<std::string> TRegKey::ValueNames() const {
  std::vector<std::string> names;
  if (!IsOpen()) return names;
  impl_->Settings().beginGroup(impl_->group);
  for (const QString &k : impl_->Settings().childKeys())
    if (k != kKeyMarker) names.push_back(NameOf(k));
  impl_->Settings().endGroup();
  return names;
}

std::vector<std::string> TRegKey::SubkeyNames() const {
  std::vector<std::string> names;
  if (!IsOpen()) return names;
  impl_->Settings().beginGroup(impl_->group);
  QStringList groups = impl_->Settings().childGroups();
  impl_->Settings().endGroup();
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
  long r = impl_->Change(impl_->group, nullptr, [&] { impl_->Settings().remove(impl_->group); });
  if (r == ERROR_SUCCESS) status_ = ERROR_FILE_NOT_FOUND;
  return r;
}

bool TRegKey::Exists(TRegRoot root, const std::string &path) {
  TRegKey key(root, path, KEY_READ, NoCreate);
  return key.IsOpen();
}

