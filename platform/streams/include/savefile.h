// Saving a whole file safely: the bytes go to a temporary file beside the
// file they replace, which is flushed and renamed over it only when every
// byte was written. Every file the program writes goes this way: the
// document streams, the job files, the profiles, the settings file, the
// backups, Print to PDF and the workbook export.
//
// The temporary file is named ".<name>.saving-<process id>-XXXXXX" in the
// folder of the file saved (made by mkstemp, so that it cannot already
// exist), so that it is recognisably what it is (a name too long for that
// to fit a folder entry is shortened in it: FittedName); one left behind by a
// process that no longer runs (a writer killed during its save) is removed
// by the next save of the same file, or by RemoveLeftoverSaves (a document
// calls it when it is opened). A file kept aside while it is replaced
// (KeepUnderTemporaryName, MoveUnderTemporaryName) is named
// ".<name>.moved-<process id>-XXXXXX" instead, so that the same clean-up
// can put it back. A path that is a
// symbolic link is saved into the file the link leads to, and the link is
// kept.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Replaces the file's contents with bytes, keeping its permissions (a new
// file gets rw-r--r-- less the umask). A path that must not be replaced
// (RefusedReplacing: not a regular file, or read-only) is refused before
// anything is made. On failure the file is as it was, no temporary file
// remains, and the result is the reason; on success it is empty.
// beforeReplace, when given, runs once the temporary file is complete,
// just before it replaces the file (to keep a backup of the file); its
// exception removes the temporary file and passes on. error, when given,
// is set to the system's error number of the failure (0 on success and for
// a refusal), for a caller that words the failure itself.
std::string SaveFileReplacing(const std::string &path, const std::string &bytes,
                              const std::function<void()> &beforeReplace = {}, int *error = nullptr);

// The same save for a writer that can only write to a file it opens by
// name itself (the toolkit's PDF engine, the workbook library): write is
// given the name of the new, empty temporary file, writes the whole file
// into it, and returns empty on success or the reason it failed. The name
// given leads to that temporary file itself, whatever is done meanwhile to
// the names in the folder (/proc/self/fd where the system has it). The
// refusals come before write runs; an exception of write removes the
// temporary file and passes on.
std::string SaveFileWrittenBy(const std::string &path,
                              const std::function<std::string(const std::string &file)> &write);

// Why a save must not replace what is at path: NotARegularFile's reason,
// or "<path> is read-only" for a regular file without write permission in
// its mode (refused for an administrator too, whom the system lets write
// anything) or that the system will not let this user write. Empty for a
// writable file and for a name of nothing yet. Opens nothing.
std::string RefusedReplacing(const std::string &path);

// Why a save must not replace what is at path: it exists, once its
// symbolic links are followed, and is not a regular file (a folder, a
// FIFO, a device), or its links form a loop. The reason names path ("...
// is not a regular file"); empty for a regular file, for a name of
// nothing yet (a link to one too), and where the system cannot tell (the
// save then fails as it says). Looks only: nothing at path is opened.
// Every save that replaces a file asks this before it makes or moves
// anything (a backup too).
std::string NotARegularFile(const std::string &path);

// The file a save of path writes: path itself, or the end of the chain of
// symbolic links it starts.
std::string SaveTarget(const std::string &path);

// Removes the temporary files that saves of path (of the file it leads to)
// by processes that no longer run left behind. A file such a process kept
// aside from path (KeepUnderTemporaryName, MoveUnderTemporaryName) comes
// back at path when nothing is there, the newest (last modified) where
// there are several, and the others go. It is put over what is at path only
// where copyOf is given, the file that path keeps an earlier version of (a
// document, for its backup), and what is at path is a copy of it (a second
// name of its file, or the same bytes): the save that kept the file aside
// ended after the new copy took path's name but before copyOf was
// replaced, so the file kept is the version before copyOf's. Otherwise
// (copyOf naming path itself too) what is at path stays and the files kept
// go. Only a regular file of the user running the program counts as one
// kept aside: a link, or another user's file, at such a name (a folder
// users share) never comes back and is left as it is. Every save of path
// does the same first (without copyOf).
void RemoveLeftoverSaves(const std::string &path, const std::string &copyOf = {});

// Makes path a second name (a hard link) of the file at existing, in one
// step: the link is made beside path under a temporary name of path's
// pattern and renamed over path, so that path names a whole file, the old
// one or the new, at every moment. 0 on success, else the error number
// (EPERM, EXDEV or ENOTSUP where the file system has no such links); on
// failure path is as it was. No temporary name remains either way, also
// when path became a name of the file meanwhile.
int LinkReplacing(const std::string &existing, const std::string &path);

// Gives the file at path a second name beside it, a free name of the
// pattern of MoveUnderTemporaryName's (".<name>.moved-<pid>-XXXXXX"), in
// name: a caller about to replace path keeps the file so that it can put it
// back (renaming that name onto path) or let it go (removing the name). One
// left by a process that ended comes back at path, or goes, as one moved
// aside does (RemoveLeftoverSaves). 0 on success, else the error number
// (EPERM, EXDEV or ENOTSUP where the file system has no such links), and
// name empty.
int KeepUnderTemporaryName(const std::string &path, std::string &name);

// Moves the file at path to a free name beside it,
// ".<name>.moved-<pid>-XXXXXX" (a name too long for that ends in "~" and
// NameDigest of the whole name, so that it is of path alone), in name, by
// one rename: where the file system has no hard links
// (KeepUnderTemporaryName's EPERM), a caller about to replace path keeps
// the file so, just before it does, and puts it back by renaming name onto
// path. path is then a name of nothing until it is replaced. One left by a
// process that ended comes back at path, where nothing took the name
// since, at the next save of path or RemoveLeftoverSaves of it, and goes
// otherwise. 0 on success, else the error number, path as it was and name
// empty.
int MoveUnderTemporaryName(const std::string &path, std::string &name);

// The name to use for a file named after name with beside more bytes
// (".lock", a temporary name's ".saving-..."): name itself, or the longest
// start of it that leaves those bytes room within the system's limit on a
// folder entry (NAME_MAX, 255 bytes), never cut inside a UTF-8 letter.
std::string FittedName(const std::string &name, std::size_t beside);

// Sixteen hex digits of the 64-bit FNV-1a of name: the same in every run,
// and different for names of one length that differ in one byte. A name
// cut to fit a folder entry ends in it where names cut alike must stay
// apart.
std::string NameDigest(const std::string &name);

// Whether rest, the "<pid>-XXXXXX" that ends a name a process made for
// itself (mkstemp, mkdtemp), names a process other than this one that no
// longer runs: what it left is then stale, and may go.
bool LeftByEndedProcess(std::string_view rest);

// For tests: what runs at each step of a save, given the step's name
// ("temporary written": before the rename; "replaced"; "link checked":
// LinkReplacing has looked at both names and is about to link; "link
// made": before LinkReplacing's rename; "link replaced"; "moved aside":
// MoveUnderTemporaryName has moved the file). A test looks at the files
// there, changes them as another process would, or ends the process there
// to stand for a save cut short.
using SaveStepHook = std::function<void(const std::string &step)>;
void SetSaveStepHook(SaveStepHook hook);

// For tests: while refused, every hard link these saves make
// (LinkReplacing, KeepUnderTemporaryName) fails with EPERM, as on a file
// system that has none (FAT, exFAT, many network shares).
void SetHardLinksRefused(bool refused);
