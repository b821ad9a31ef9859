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

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>

#include "kept_for_the_run.h"
#include "settings_ini.h"
#include "settings_lock.h"
#include "settings_notices.h"
#include "working_copy.h"
#include "working_copy_steps.h"
#include "working_folder.h"

using namespace bastra_registry_detail;

namespace {

// The keys made in the settings file in use since it was last written:
// each reaches the file with the next value really stored, not with a
// rewrite of its own (a start makes a dozen keys, and each rewrite is of
// the whole file).
struct KeysMade {
  QString file;
  QSet<QString> keys;
};
// Made at the first call and never destroyed: what was kept is written as
// the program ends.
KeysMade &TheKeysMade() {
  static KeysMade *made = new KeysMade;
  return *made;
}

// The keys made in file since it was last written; none for a file not
// in use.
QSet<QString> KeysMadeIn(const QString &file) {
  return TheKeysMade().file == file ? TheKeysMade().keys : QSet<QString>();
}

// Notes key made in file, when that is the file in use.
void NoteKeyMade(const QString &file, const QString &key) {
  if (TheKeysMade().file == file) TheKeysMade().keys.insert(key);
}

}  // namespace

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
    const WorkingCopy &s = TheWorkingCopy();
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
  bool MadeSinceTheLastWrite(const QString &g) const {
    const QSet<QString> made = KeysMadeIn(file);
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
    for (const QString &g : KeysMadeIn(file)) bound.Add(g + '/' + kKeyMarker, QVariant(true));
    if (value) bound.Add(entry, *value);
    return bound.bytes;
  }

  // What a store found of the file: why it cannot be written as it stands
  // (empty when it can), and the lock, or that another process held it all
  // the while the store waited.
  struct Attempt {
    std::string unwritable;
    std::optional<WriteLock> lock;
    bool lockHeld = false;
  };

  // Takes the file for a write: its lock taken, waited for at most wait
  // (or as long as WriteLock decides for a store: settings_lock.h),
  // and what another process wrote meanwhile read into the working copy
  // (ReadTheFile). ERROR_SUCCESS, or the failure. A copy in memory is made
  // on disk again first where there is room for it now.
  long TakeTheFile(Attempt &a, std::optional<std::chrono::milliseconds> wait = std::nullopt) {
    WorkingCopy &s = TheWorkingCopy();
    if (s.file != file) return Fail("another settings file is in use now");
    if (s.staging.isEmpty()) return Fail("no working copy of it could be made");
    TryTheWorkingCopyAgain();
    const std::string name = file.toStdString();
    a.unwritable = s.inMemory.empty() ? Unwritable(file) : s.inMemory;
    if (a.unwritable.empty()) {
      // A signal that comes while the store waits for the lock finishes it.
      FinishStoresOnSignal();
      if (wait)
        a.lock.emplace(name, *wait);
      else
        a.lock.emplace(name);
      if (!a.lock->Refused().empty()) {
        a.unwritable = a.lock->Refused();
      } else if (a.lock->TimedOut()) {
        a.lockHeld = true;
        if (a.lock->FullWaitGivenUp()) TellWrittenLater(name, a.lock->Failure());
      } else if (!a.lock->Held()) {
        return Fail(a.lock->Failure());
      }
    }
    return ReadTheFile(a);
  }

  // Reads what another process wrote to the file meanwhile into the
  // working copy, or the whole file where the copy is not the one this
  // process wrote (CopyIn), for a store that took the file. ERROR_SUCCESS,
  // or the failure.
  long ReadTheFile(Attempt &a) {
    const WorkingCopy &s = TheWorkingCopy();
    const bool copied = CopyIn();
    if (!s.inMemory.empty()) {
      if (a.unwritable.empty()) a.unwritable = s.inMemory;
    } else if (!copied) {
      return Fail(file.toStdString() + " cannot be read now");
    }
    Settings().sync();
    // What the toolkit could not read would be lost by a rewrite.
    if (a.unwritable.empty() && Settings().status() == QSettings::FormatError)
      a.unwritable = "it cannot be read as a settings file";
    return ERROR_SUCCESS;
  }

  // Why a rewrite of bytes at most would be larger than the file's reader
  // takes, or empty.
  static std::string TooLarge(qint64 bytes) {
    return static_cast<unsigned long long>(bytes) > kMaxSettingsFileSize
               ? "it would be larger than " + std::to_string(kMaxSettingsFileSize >> 20) + " MiB"
               : std::string();
  }

  // How the working copy stands once synced, where the file is to be
  // written: read back as the toolkit reads it, its bytes are then the
  // copy to save, checked as they are.
  struct CopyRead {
    bool written = true;  // the toolkit could write it
    CopyReadBack back;    // the copy read back (ReadTheCopyBack)
    bool lacks = false;   // its bytes lack what the file holds (LacksWhatTheFileHolds)
    bool Whole() const { return written && back.Whole() && !lacks; }
  };
  // Read back only where the file is to be written (a.unwritable empty, the
  // lock taken).
  CopyRead ReadTheCopy(const Attempt &a, const QString *removed) {
    CopyRead r;
    r.written = !TheWorkingCopy().inMemory.empty() || Settings().status() != QSettings::AccessError;
    if (!r.written || !a.unwritable.empty() || a.lockHeld) return r;
    r.back = ReadTheCopyBack(Settings());
    if (r.back.Whole()) r.lacks = LacksWhatTheFileHolds(r.back.keys, removed);
    return r;
  }

  // Why the working copy, read so, cannot be saved over the file, or empty.
  // Not written, or cut short by a full disk, the reason (the copy is made
  // again from the file at the next read); taken away, that. Else when the
  // toolkit's rewrite would lose an entry it read (one it cannot read
  // back), the file cannot be written: a.unwritable says so.
  std::string WhyNotWhole(Attempt &a, qint64 bytes, const CopyRead &r) {
    const WorkingCopy &s = TheWorkingCopy();
    const std::string copy = s.staging.toStdString();
    if (!r.written)
      return "its working copy " + copy + " cannot be written" + WhyAFileOfThisSizeCannotBeWritten(s.folder, bytes);
    if (r.lacks) return "its working copy " + copy + " was taken away while it was written";
    if (r.back.Whole()) return {};
    if (std::string why = WhyAFileOfThisSizeCannotBeWritten(s.folder, bytes); !why.empty()) {
      CopyFromTheFileAgain();
      return "its working copy " + copy + " cannot be written whole" + why;
    }
    if (r.back.takenAway) return "its working copy " + copy + " was taken away while it was written";
    QString key = *r.back.lost;
    key.replace('/', '\\');
    a.unwritable = key.isEmpty() ? "a rewrite of it would not read back whole"
                                 : "a rewrite of it would lose its entry " + key.toStdString();
    return {};
  }

  // Sets the marker of each key made since the last write, so that the
  // keys reach the file with what is stored.
  void MarkTheKeysMade(const QSet<QString> &made) {
    for (const QString &g : made) Settings().setValue(g + '/' + kKeyMarker, true);
  }

  // Keeps a change that cannot reach the file now for the run (value
  // stored at prefix, or null for prefix removed), and tells the user once:
  // that it is written later, where the lock was held or the working copy
  // is in memory, else that the file is left as it is.
  long KeepForTheRun(const Attempt &a, const QString &prefix, const QVariant *value) {
    const std::string name = file.toStdString();
    Keep(prefix, value);
    if (a.lockHeld || !TheWorkingCopy().inMemory.empty()) {
      // The lock's wait told it already, when it was the first given up.
      if (!a.lockHeld) TellWrittenLater(name, a.unwritable);
      WriteWhatIsKeptLater(&WriteKeptAtTheEnd);
    } else {
      TellKeptForTheRun(name, a.unwritable);
    }
    return ERROR_SUCCESS;
  }

  // Saves the working copy's bytes, as they were read back and checked, as
  // the file: what was kept and the keys made are then written. The reason
  // when it could not be (the file is then as it was).
  std::string Save(const CopyReadBack &copy) {
    if (std::string why = SaveCopy(copy.bytes, copy.keys); !why.empty()) return why;
    TheKeysMade().keys.clear();
    ForgetWhatWasKept();
    return {};
  }

  // What became of a store's steps (Store).
  enum class Outcome {
    Saved,     // the file holds the change, with what was kept and the keys made
    NotNow,    // the file cannot be written as it stands, or its lock was held
    TooLarge,  // the rewrite could be larger than the file's reader takes
    Failed,    // failure says why
  };

  // The store's steps, for a change made by change() (value stored at
  // *prefix, or null when it removes) or for none (prefix null: what was
  // kept is written): the file taken (its lock waited for at most wait, or
  // as WriteLock decides), the size of the rewrite checked, the markers of
  // the keys made since the last write set, the change made on the working
  // copy, the copy read back, the file saved. A copy that is not whole may
  // have been taken away meanwhile (a cleaner of temporary files): it is
  // made again from the file and the change made on it once more, before
  // any of that is told. NotNow leaves the change on the working copy;
  // TooLarge and Failed take it back, with the markers, so that what the
  // process reads stays what the file holds, and failure says why.
  template <class F>
  Outcome Store(Attempt &a, const QString *prefix, const QVariant *value, F change,
                std::optional<std::chrono::milliseconds> wait) {
    failure.clear();
    if (TakeTheFile(a, wait) != ERROR_SUCCESS) return Outcome::Failed;
    const QString *removed = prefix && !value ? prefix : nullptr;
    for (bool first = true;; first = false) {
      NameTheCopyForAWrite();
      const qint64 bytes = RewriteBytes(prefix ? *prefix : QString(), value);
      if (std::string tooLarge = TooLarge(bytes); !tooLarge.empty()) {
        Fail(tooLarge);
        return Outcome::TooLarge;
      }
      const auto saved = prefix ? Snapshot(*prefix) : QList<QPair<QString, QVariant>>();
      const QSet<QString> made = KeysMadeIn(file);
      MarkTheKeysMade(made);
      change();
      WorkingCopyStep("copy writing", TheWorkingCopy().reading.toStdString());
      Settings().sync();
      WorkingCopyStep("copy written", TheWorkingCopy().reading.toStdString());
      const CopyRead read = ReadTheCopy(a, removed);
      if (first && !read.Whole()) {
        CopyFromTheFileAnew();
        if (ReadTheFile(a) != ERROR_SUCCESS) return Outcome::Failed;
        continue;
      }
      std::string why = WhyNotWhole(a, bytes, read);
      if (why.empty() && (!a.unwritable.empty() || a.lockHeld)) return Outcome::NotNow;
      if (why.empty()) WorkingCopyStep("checked", TheWorkingCopy().staging.toStdString());
      if (why.empty()) why = Save(read.back);
      if (why.empty()) return Outcome::Saved;
      TakeBack(prefix, saved, made, why);
      if (read.lacks || read.back.takenAway) {
        // What the process reads is again what the file holds.
        CopyFromTheFileAnew();
        CopyIn();
        Settings().sync();
      }
      return Outcome::Failed;
    }
  }

  // Flushes a change made by change(), with the markers of the keys made
  // since the last write; on failure the change is taken back and failure
  // says why. value is what change() stores at prefix, or null when it
  // removes.
  //
  // Other processes' writes are kept out for the while (WriteLock), and
  // what they wrote before is read first, so that the change is made to
  // what the file holds. A file that cannot be written (Unwritable, its
  // lock refused) is left as it is: the change is kept for the rest of the
  // run, and the user is told once why. So is a change made while another
  // process holds the lock past the wait, or while the working copy is in
  // memory, but then the user is told once that it is written later: with
  // the first store that takes the lock and has room for the working copy,
  // at the latest as the program closes or is asked to end.
  template <class F>
  long Change(const QString &prefix, const QVariant *value, F change) {
    Attempt a;
    switch (Store(a, &prefix, value, change, std::nullopt)) {
      case Outcome::Saved:
        return ERROR_SUCCESS;
      case Outcome::NotNow:
        return KeepForTheRun(a, prefix, value);
      case Outcome::TooLarge:
        TellTooLarge(file.toStdString());
        return ERROR_WRITE_FAULT;
      case Outcome::Failed:
        break;
    }
    return ERROR_WRITE_FAULT;
  }

  // Writes what was kept, as a store with no change of its own does, its
  // lock waited for at most wait: the reason when it could not be.
  static std::string WriteKeptAtTheEnd(std::chrono::milliseconds wait) {
    const WorkingCopy &s = TheWorkingCopy();
    return Impl(s.file, s.reading).WriteKept(wait);
  }
  std::string WriteKept(std::chrono::milliseconds wait) {
    Attempt a;
    switch (Store(a, nullptr, nullptr, [] {}, wait)) {
      case Outcome::Saved:
        return {};
      case Outcome::NotNow:
        return a.lockHeld ? a.lock->Failure() : a.unwritable;
      case Outcome::TooLarge:
      case Outcome::Failed:
        break;
    }
    return failure;
  }

  // Takes back a change that could not be saved (why), with the markers of
  // the keys made: the working copy holds again what the file does.
  void TakeBack(const QString *prefix, const QList<QPair<QString, QVariant>> &saved, const QSet<QString> &made,
                const std::string &why) {
    NameTheCopyForAWrite();
    for (const QString &g : made) Settings().remove(g + '/' + kKeyMarker);
    if (prefix) Restore(*prefix, saved);
    Settings().sync();
    Fail(why);
  }
  long Fail(const std::string &why) {
    failure = why;
    return ERROR_WRITE_FAULT;
  }
  long Denied() {
    failure = TheWorkingCopy().staging.isEmpty() ? "no working copy of it could be made"
                                                 : "the key was opened for reading";
    return ERROR_ACCESS_DENIED;
  }
};

TRegKey::TRegKey(TRegRoot, const std::string &path, std::uint32_t access, TCreateOK create)
    : path_(path), access_(access) {
  const SettingsInUse inUse;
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
  if (OpenTheWorkingCopy(QString::fromStdString(file))) {
    // What was made in, or known of, another file (or by the process this
    // one was forked from) no longer holds.
    TheKeysMade() = {QString::fromStdString(file), {}};
    WriteLock::ForgetTheLastWait();
  }
  const bool direct = TheWorkingCopy().staging.isEmpty();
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
  impl_ = std::make_unique<Impl>(QString::fromStdString(file), TheWorkingCopy().reading);
  impl_->group = GroupOf(path);
  if (impl_->Settings().contains(impl_->group + '/' + kKeyMarker) || impl_->group.isEmpty()) return;
  // A key also exists when it has values or subkeys written by other means,
  // or when it was made since the file was last written.
  impl_->Settings().beginGroup(impl_->group);
  bool present = !impl_->Settings().allKeys().isEmpty();
  impl_->Settings().endGroup();
  if (present || impl_->MadeSinceTheLastWrite(impl_->group)) return;
  if (create == NoCreate) {
    status_ = ERROR_FILE_NOT_FOUND;
    return;
  }
  if (direct) {
    status_ = ERROR_ACCESS_DENIED;
    return;
  }
  // The key's marker is written with the next value stored.
  NoteKeyMade(impl_->file, impl_->group);
}

TRegKey::~TRegKey() {
  const SettingsInUse inUse;
  impl_.reset();
}

bool TRegKey::IsWritable() const { return IsOpen() && (access_ & KEY_WRITE & ~KEY_READ) != 0; }

const std::string &TRegKey::FailureReason() const { return impl_->failure; }

long TRegKey::QueryValue(const std::string &name, std::uint32_t *type, std::uint8_t *data,
                         std::uint32_t *size) const {
  const SettingsInUse inUse;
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
  const SettingsInUse inUse;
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
  const SettingsInUse inUse;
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
  const SettingsInUse inUse;
  return IsOpen() && impl_->Settings().contains(impl_->Entry(name));
}

std::vector<std::string> TRegKey::ValueNames() const {
  const SettingsInUse inUse;
  std::vector<std::string> names;
  if (!IsOpen()) return names;
  impl_->Settings().beginGroup(impl_->group);
  for (const QString &k : impl_->Settings().childKeys())
    if (k != kKeyMarker) names.push_back(NameOf(k));
  impl_->Settings().endGroup();
  return names;
}

std::vector<std::string> TRegKey::SubkeyNames() const {
  const SettingsInUse inUse;
  std::vector<std::string> names;
  if (!IsOpen()) return names;
  impl_->Settings().beginGroup(impl_->group);
  QStringList groups = impl_->Settings().childGroups();
  impl_->Settings().endGroup();
  // With the keys made below it since the last write.
  const QString below = impl_->group.isEmpty() ? QString() : impl_->group + '/';
  for (const QString &m : KeysMadeIn(impl_->file)) {
    if (!m.startsWith(below) || m.size() == below.size()) continue;
    const QString child = m.mid(below.size()).section('/', 0, 0);
    if (!groups.contains(child)) groups.append(child);
  }
  for (const QString &k : groups) names.push_back(k.toStdString());
  return names;
}

long TRegKey::Nuke() {
  const SettingsInUse inUse;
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

