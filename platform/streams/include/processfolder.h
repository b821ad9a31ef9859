// Folders a process keeps for its own temporary files (its working copies
// of the settings file, the workbook library's temporary files), so that
// what it leaves when it is ended goes with the next process: each is
// "<prefix><pid>-XXXXXX" in the temporary folder, made once for the
// process (mode 0700, by mkdtemp; anew where it has gone), removed with
// what it holds at exit and at SIGTERM by the process that made it (unless
// the program handles that signal itself; at SIGINT and SIGHUP too once
// another library has them end the process so: endingsignals.h), and those
// of the same prefix that processes which no longer run left behind
// (killed, or ended before they could remove their own) removed when the
// next one is made. The folder of a process that still runs is never
// touched by another: two programs at once keep their files apart.
#pragma once

#include <string>

// The process's folder of that prefix ("bastra-settings-"), made at the
// first call in each process (a child of fork makes one of its own) in
// $TMPDIR, else /tmp (also when $TMPDIR names no folder that takes it).
// Empty when it cannot be made; tried then names the folders tried, with
// the reason. A folder that has gone since (a cleaner of temporary files
// removed it, or put another folder at its name) is made anew so, under a
// name of its own, at the first call after: a folder found standing at
// the old name is never taken for it, nor removed at the end; where none
// can be made then, it is empty until one can.
std::string ProcessFolder(const std::string &prefix, std::string *tried = nullptr);

// Removes the folders of that prefix that processes which no longer run
// left beside the process's own (nothing before that is made): for a
// process that runs long, what others left since it made its own.
void RemoveFoldersOfEndedProcesses(const std::string &prefix);
