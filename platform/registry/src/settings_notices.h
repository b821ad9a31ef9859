// What the user is told of the settings file, through the notice the
// program installs (SetRegistryNotice): each text once in the life of the
// process, and kept for the notice installed next when none is installed
// yet. The texts of the settings file's own troubles are made here.
#pragma once

#include <string>

namespace bastra_registry_detail {

// The file cannot be read (reason): every key is missing, the defaults
// apply. Told once for each file, whatever the reason.
void TellUnreadable(const std::string &file, const std::string &reason);

// A rewrite of the file would be larger than its reader takes: the file is
// left as it is and the settings changed are not kept.
void TellTooLarge(const std::string &file);

// The file cannot be written (reason): the file is left as it is and what
// is stored is kept until the program ends.
void TellKeptForTheRun(const std::string &file, const std::string &reason);

// The file cannot be written now (reason: another process held its lock
// past the wait, or there is no room for its working copy): what is stored
// is kept and written with the first store that can, at the latest as the
// program closes or is asked to end.
void TellWrittenLater(const std::string &file, const std::string &reason);

// What is told on this thread from a hold on until its last release waits,
// and is told then (SettingsInUse: the library's state is let go first).
void HoldNoticesBack();
void LetNoticesGo();

// While one stands, what is told on this thread goes to the error stream
// only, never through the notice: a signal's end, whose thread must not
// show a box.
class NoticesOnTheErrorStream {
 public:
  NoticesOnTheErrorStream();
  ~NoticesOnTheErrorStream();
  NoticesOnTheErrorStream(const NoticesOnTheErrorStream &) = delete;
  NoticesOnTheErrorStream &operator=(const NoticesOnTheErrorStream &) = delete;
};

// Writes text as a line on the error stream without waiting: what the
// stream does not take at once is given up (a pipe that is full and never
// read must not hold up the program's end).
void SayOnTheErrorStream(const std::string &text);

// What was kept to be written later could not be written at the end
// (reason): said on the error stream (SayOnTheErrorStream), the one place
// a signal's end can tell it; the text is returned for the window's box or
// the notice.
std::string SayNotSaved(const std::string &file, const std::string &reason);

}  // namespace bastra_registry_detail
