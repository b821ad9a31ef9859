#include "kept_for_the_run.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "endingsignals.h"
#include "registry.h"
#include "settings_lock.h"
#include "settings_notices.h"
#include "working_copy.h"

namespace bastra_registry_detail {

namespace {

struct Kept {
  QString prefix;
  std::optional<QVariant> value;  // none: removed
};

// What was stored since the file was last written and kept for the run:
// made again over what the file holds whenever another process has
// rewritten it, and written with the next store that reaches the file (or
// at the end: toBeWritten). Made at the first call and never destroyed:
// it is written as the program ends.
struct KeptForTheRun {
  std::vector<Kept> kept;
  // Whether the user was told that what is kept will be written (the lock
  // was held, the copy is in memory): it is then written at the end, or
  // the loss told.
  bool toBeWritten = false;
  KeptWriter write = nullptr;
};
KeptForTheRun &TheKept() {
  static KeptForTheRun *kept = new KeptForTheRun;
  return *kept;
}

// The end's write, at whichever end comes first: the loss said on the
// error stream, and its text returned (empty when nothing was to be
// written, or it was written). The ends after it find nothing to do.
std::string WriteAtTheEnd() {
  std::string file, why;
  {
    const SettingsInUse inUse;
    KeptForTheRun &k = TheKept();
    const WorkingCopy &s = TheWorkingCopy();
    if (s.pid != ::getpid() || k.kept.empty() || !k.toBeWritten || !k.write || s.staging.isEmpty()) return {};
    k.toBeWritten = false;
    why = k.write(kLockWaitAtEnd);
    file = s.file.toStdString();
  }
  // Said once the settings are let go: another thread's end may be waiting
  // for them.
  return why.empty() ? std::string() : SayNotSaved(file, why);
}

// Never destroyed: the end's write may come after the statics are gone.
std::recursive_mutex &InUse() {
  static std::recursive_mutex *inUse = new std::recursive_mutex;
  return *inUse;
}

}  // namespace

SettingsInUse::SettingsInUse() {
  InUse().lock();
  HoldNoticesBack();
}

SettingsInUse::~SettingsInUse() {
  InUse().unlock();
  LetNoticesGo();
}

void Keep(const QString &prefix, const QVariant *value) {
  std::vector<Kept> &kept = TheKept().kept;
  const QString below = prefix + '/';
  std::erase_if(kept, [&](const Kept &k) { return k.prefix == prefix || (!value && k.prefix.startsWith(below)); });
  kept.push_back({prefix, value ? std::optional<QVariant>(*value) : std::nullopt});
}

void MakeKeptAgain(QSettings &settings) {
  for (const Kept &k : TheKept().kept) {
    if (k.value)
      settings.setValue(k.prefix, *k.value);
    else
      settings.remove(k.prefix);
  }
}

bool RemovedByWhatIsKept(const QString &key) {
  for (const Kept &k : TheKept().kept)
    if (!k.value && (key == k.prefix || key.startsWith(k.prefix + '/'))) return true;
  return false;
}

void ForgetWhatWasKept() {
  TheKept().kept.clear();
  TheKept().toBeWritten = false;
}

void FinishStoresOnSignal() {
  // No box for a signal: what the notice shows may be a window, and the
  // program is ending. From the signal on, the program waits for the lock
  // once at most (a store's wait under way, or the end's own), for
  // kLockWaitAtEnd at most: the store under way is finished first (the
  // settings are in use until it is), then what is kept written.
  static pid_t signalsFor = 0;
  if (signalsFor == ::getpid()) return;
  signalsFor = ::getpid();
  DoBeforeEndingOnSignal([](int) {
    WriteLock::EndBy(std::chrono::steady_clock::now() + kLockWaitAtEnd);
    const NoticesOnTheErrorStream only;
    WriteAtTheEnd();
  });
}

void WriteWhatIsKeptLater(KeptWriter write) {
  TheKept().toBeWritten = true;
  TheKept().write = write;
  // Registered after the toolkit's settings were first used, so that
  // their caches are still there when it runs. At exit the loss is told
  // through the notice too, when one is installed.
  static const bool atExit = std::atexit([] {
    if (const std::string text = WriteAtTheEnd(); !text.empty()) TellSettingsNotice(text);
  }) == 0;
  (void)atExit;
  FinishStoresOnSignal();
}

}  // namespace bastra_registry_detail

std::string WriteKeptSettingsNow() { return bastra_registry_detail::WriteAtTheEnd(); }
