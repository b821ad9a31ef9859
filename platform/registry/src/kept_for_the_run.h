// What was stored and kept for the run without reaching the settings file
// (the file cannot be written, another process held its lock past the
// wait, there was no room for its working copy), and the end-of-run
// writer. What was to be written later is written at the first of: the
// program's window closing (WriteKeptSettingsNow), a signal asking the
// program to end (SIGTERM, SIGINT, SIGHUP), the program's normal end
// (exit), after one more wait for the lock, kLockWaitAtEnd at most; the
// ends after it find nothing to do. When it cannot be, the user is told
// that it was not saved and why: on the error stream, and in the window's
// box, or through the notice at exit; for a signal on the error stream
// only.
#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <chrono>
#include <optional>
#include <string>

namespace bastra_registry_detail {

// Held while a thread uses the settings library's state, which one thread
// at a time uses: the keys' calls, and the end's write in the thread that a
// signal wakes. What is told through the notice meanwhile is told once the
// last hold of the thread lets go: a notice may show a box and wait for the
// user, and the end's write at a signal must not wait for that.
class SettingsInUse {
 public:
  SettingsInUse();
  ~SettingsInUse();
  SettingsInUse(const SettingsInUse &) = delete;
  SettingsInUse &operator=(const SettingsInUse &) = delete;
};

// Keeps for the run a change stored that did not reach the file: value
// stored at prefix, or null for prefix removed (with what lies below it).
// It replaces what was kept of the entries it changes.
void Keep(const QString &prefix, const QVariant *value);

// Makes again what was kept over what settings holds (a copy made again
// from what the file holds now, which another process may have rewritten).
void MakeKeptAgain(QSettings &settings);

// Whether what is kept removes key (a removal of it or of a key above it).
bool RemovedByWhatIsKept(const QString &key);

// Forgets what was kept: it reached the file with a store, another
// settings file is in use, or this process is a child of the one that
// kept it.
void ForgetWhatWasKept();

// Writes what was kept as a store with no change of its own does, its
// lock waited for at most wait: the reason it could not be, or empty.
using KeptWriter = std::string (*)(std::chrono::milliseconds wait);

// Has a signal asking the program to end (SIGTERM, SIGINT, SIGHUP) finish
// the store under way first, within the one wait for the lock that the
// program has from the signal on: the store is written when the lock comes
// free in it, else kept, and what is kept is then written, or its loss
// said on the error stream; then the program ends as the signal asks. For
// each process, before its first store waits for the lock.
void FinishStoresOnSignal();

// Has what is kept written later, by the first store that reaches the file
// or at the end (the window's close, a signal, exit) by write. The user was
// told that it would be.
void WriteWhatIsKeptLater(KeptWriter write);

}  // namespace bastra_registry_detail
