// The working copy of the settings file, and the one record of it that
// every key of the process shares (WorkingCopy): the copy itself, and
// whether it holds what the file does (what was kept for the run over it
// is kept_for_the_run.h's). The
// toolkit's settings objects read and write the copy, kept in the
// process's own folder (working_folder.h); the file itself is only ever
// written as a document is saved, with the copy's bytes (SaveCopy).
#pragma once

#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <sys/stat.h>
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

namespace bastra_registry_detail {

// What each key of the process shares for one settings file: a settings
// object kept open on its working copy, so that the toolkit parses the
// file once and not for every key.
//
// The toolkit's settings objects read and write a working copy of the
// file, kept in a folder of the process's own (StagingFolder); the file
// itself is only ever written as a document is saved: the copy's bytes,
// through SaveFileReplacing (see CopyIn and SaveCopy).
struct WorkingCopy {
  QString file;
  QString staging;  // the working copy of file
  std::string folder;  // the folder it is in (StagingFolder, when it was made)
  // What the toolkit reads: the working copy; the file itself when no
  // folder for a working copy could be made (nothing is then stored); or,
  // when the folder has no room for the copy, a copy in memory (a name no
  // file can have, so that the toolkit keeps what is stored in memory and
  // never writes it) made from the file itself.
  QString reading;
  // Why the copy is in memory (no room for it in its folder), or empty.
  std::string inMemory;
  pid_t pid = 0;  // the process whose working copy it is
  // The state of file when it and the working copy last held the same
  // (exists false: there was no file).
  bool copiedExists = false;
  bool copiedKnown = false;
  struct stat copied {};
  // The working copy's own state when it was last known to hold what the
  // toolkit holds (written from the file, or read back whole for a save;
  // exists false: there was none): anything else found at its name is not
  // the copy this process made, or no longer holds what the file held (a
  // cleaner of temporary files removed or emptied it).
  bool writtenKnown = false;
  bool writtenExists = false;
  struct stat written {};
  // The keys the file holds, as read from it or saved to it last
  // (fileKeysKnown): what a copy saved over the file must hold.
  bool fileKeysKnown = false;
  QSet<QString> fileKeys;
  std::unique_ptr<QSettings> keptOpen;
};
// The record, made at the first call and never destroyed: the toolkit's
// own caches may be gone at exit.
WorkingCopy &TheWorkingCopy();

// Opens file for the keys of the process: its working copy made (once for
// each file and process) and a settings object kept open on what the
// toolkit reads. True when that was done now (the file is new to the
// process, or another was in use until now): what was known of another
// file, or by the process this one was forked from, no longer holds.
bool OpenTheWorkingCopy(const QString &file);

// Brings the working copy in line with the file when the file has changed
// since they last held the same (another process wrote it, or it is new to
// this process), or when the copy is no longer the one this process wrote
// (its folder gone, or another at its name: the copy is then made in a
// folder made anew; the copy removed, emptied or written by another). The
// copy gets a modification time of its own, later than any it had, so that
// the toolkit reads it again at its next sync, however little time has
// passed. False when the file is there but could not be read: nothing of
// it is then known, the copy is empty, and nothing may be written over the
// file. Where the copy cannot be written (its folder has no room, or no
// folder for it can be made), it is made in memory from the file, until a
// store finds room again (TryTheWorkingCopyAgain). What was kept for the
// run is made again over what the file now holds. The copy is made under a
// name of its own each time (NameTheCopyForAWrite).
bool CopyIn();

// The working copy read back after the toolkit wrote it, for a save over
// the file (ReadTheCopyBack).
struct CopyReadBack {
  std::string bytes;  // the copy's bytes: what a save puts in the file's place
  QStringList keys;   // the keys those bytes hold, read as the toolkit reads them
  // The copy is not the one the toolkit wrote: removed, emptied, replaced
  // or cut short since (a cleaner of temporary files took it away), or its
  // bytes could not be read back whole as they were read.
  bool takenAway = false;
  // Else what of the settings the bytes do not hold as the settings do:
  // the first key that they lack or hold otherwise, or an empty key when
  // they hold keys besides (the toolkit does not tell a write cut short
  // from a whole one, and some entries it writes it cannot read back).
  std::optional<QString> lost;
  bool Whole() const { return !takenAway && !lost; }
};

// Reads the working copy back as the toolkit wrote it for settings: its
// bytes, and those very bytes read as the toolkit reads them, never the
// copy read again (see ReadAsTheToolkitDoes in the source), so that what
// is checked is what a save puts in the file's place. A whole copy's
// state is the one it is known by from then on.
CopyReadBack ReadTheCopyBack(QSettings &settings);

// Whether keys, those a copy read back holds (CopyReadBack), lack a key
// that the file holds, but for those below removed (the store's own
// removal, when not null) and those that what is kept for the run removes:
// a working copy that lost them (a cleaner of temporary files took it away
// as the toolkit read it) is never saved over the file. The keys of the
// file are read from it when not known (true when they cannot be).
bool LacksWhatTheFileHolds(const QStringList &keys, const QString *removed);

// Gives the working copy, for the toolkit's write of it that follows, a
// name that no file in its folder ever had, what the toolkit holds of it
// and has not written yet written first: the toolkit waits, for as long
// as 30 s and more, for whatever stands at the name of its lock beside
// what it writes ("<copy>.lock"), and a cleaner of temporary files that
// empties or replaces the folder's files as the toolkit holds its lock
// leaves one there. Such a name is never written twice: every write of the
// copy is made under a name of its own (this, or CopyIn's), and what stands
// at the name of the lock of the name before goes.
void NameTheCopyForAWrite();

// Where the working copy is in memory, makes it on disk again when its
// folder has room for it now: the toolkit then reads it, with what was
// kept made again over it. Else it stays in memory.
void TryTheWorkingCopyAgain();

// Makes the working copy again from the file at the next CopyIn (its
// bytes on disk are not what the toolkit holds of it).
void CopyFromTheFileAgain();

// Makes the working copy again from the file at the next CopyIn, under a
// name of its own: nothing that the toolkit holds of the copy before (a
// change it could not write, what it read of a copy taken away) comes
// into it.
void CopyFromTheFileAnew();

// Saves bytes, the working copy that ReadTheCopyBack found whole, as the
// file itself, keys being what it holds; the reason when the file could not
// be written (it is then as it was).
std::string SaveCopy(const std::string &bytes, const QStringList &keys);

// Why the settings file cannot be written as it stands, or empty when it
// can: it is read-only, its folder does not let this user make a file in
// it (the folder is made when missing, as the first start needs), or it
// holds a line a rewrite would drop. A file that cannot be written keeps
// what is stored for the run of the process.
std::string Unwritable(const QString &file);

}  // namespace bastra_registry_detail
