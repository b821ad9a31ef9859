// Registry keys and typed values, kept in one INI settings file per user.
//
// Every root (local machine, current user, classes) shares the one file:
// $BASTRA_SETTINGS when set, else $XDG_CONFIG_HOME/Quorvane/Bastra-2.5.ini
// (~/.config when XDG_CONFIG_HOME is unset). A key path such as
// "SOFTWARE\Quorvane\Bastra\2.5\Layer" is a group of that file.
//
// The file is written as a document is saved (SaveFileReplacing): through
// its links (kept), never when read-only (for an administrator neither),
// the old file whole until the new one, complete, takes its name. The
// toolkit's INI reader and writer work on a copy of the file in a folder
// of the process's own (ProcessFolder: "bastra-settings-<pid>-XXXXXX" in
// $TMPDIR, else /tmp; removed at exit and at SIGTERM, and those of
// processes that no longer run when the next is made); what another
// process wrote to the file meanwhile is read before each key is opened
// and before each write. Where no such folder can be made, the file is
// read as it is and nothing is stored (the user is told once, naming the
// folders tried). Where the folder has no room for the working copy (a
// full disk), the file is read as it is too, into a copy in memory, until
// there is room again. A working copy that is no longer the one the
// process wrote (a cleaner of temporary files removed its folder, or
// emptied it) is made again from the file before it is read or saved, in
// a folder made anew where its own has gone (never one found standing at
// the old name), or in memory where none can be made. Nothing reaches the
// file that was not written whole and read back as the toolkit reads it,
// nor what lacks a key the file holds that the store did not remove: what
// takes the file's place is the very bytes so checked, and nothing in the
// copy's folder leads to the file, so that nothing done to the folder's
// files reaches it. A store whose copy was taken away as it was written
// makes it again from the file once; taken away again, the store fails
// with that reason. The toolkit's own lock of the copy, beside it, is never
// waited on: each write of the copy is made under a name of its own.
//
// Writes of two processes are kept apart by a lock, "<file>.lock" beside
// the file the links lead to, waited for a few seconds at most (the system
// waits, so that a lock that comes free is taken), and with it the folder
// it is in, so that no second store gets in when that name is taken away
// (removed, or another file put in its place); what stands at that name
// and is not a regular file is left as it is and the lock refused. A store
// that finds the lock held past the wait is kept and the user told once;
// the stores that follow it closely do not wait (they take the lock only
// if it is free), later ones wait a short while only, and the first that
// takes the lock writes what was kept with its own. What is still kept
// is written at the first of: the program's window closing
// (WriteKeptSettingsNow), a signal asking the program to end (SIGTERM,
// SIGINT, SIGHUP: the program then ends as the signal asks), its normal
// end; each after one more wait of a few seconds at most (from a signal on,
// a store's wait under way is that one wait, and the store is finished in
// it: written when the lock comes free, else kept and so told lost). When
// it cannot be, the user is told that it was not saved and why: on the
// error stream (given up when the stream takes nothing, so that the end is
// never held up), and at a normal end through the notice too. So is what
// is kept while the working copy's folder has no room: it is written by the first
// store after room comes back. A program killed outright (SIGKILL) or
// ending in a crash loses it.
//
// A file that cannot be written (read-only, in a folder this user cannot
// write, holding a line a rewrite would drop or an entry the toolkit's
// rewrite would not read back, its lock refused) is left as it is: what
// is stored is kept for the rest of the process's run, over whatever
// another process writes to the file meanwhile, and the user is told once
// why, through the notice.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Value types, as the registry numbers them.
constexpr std::uint32_t REG_NONE = 0;
constexpr std::uint32_t REG_SZ = 1;
constexpr std::uint32_t REG_BINARY = 3;
constexpr std::uint32_t REG_DWORD = 4;

// Access masks.
constexpr std::uint32_t KEY_READ = 0x20019;
constexpr std::uint32_t KEY_WRITE = 0x20006;
constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

// Result codes of value operations.
constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;   // no such key or value
constexpr long ERROR_ACCESS_DENIED = 5;    // key opened read-only, or settings file not writable
constexpr long ERROR_MORE_DATA = 234;      // buffer too small for the value
constexpr long ERROR_WRITE_FAULT = 29;     // the settings file could not be written

enum class TRegRoot { LocalMachine, CurrentUser, ClassesRoot };

// The path of the settings file in use.
std::string RegistrySettingsFile();

// A settings file larger than this is not read.
constexpr unsigned long long kMaxSettingsFileSize = 8ull << 20;

// Why the settings file at file cannot be read (it is not a regular file:
// a device, a pipe, a folder, a loop of links; or it is larger than
// kMaxSettingsFileSize),
// or empty when it can (an absent file can). Such a file is neither read
// nor written: every key is missing, the defaults apply.
std::string SettingsFileUnreadable(const std::string &file);

// What tells the user that the settings file cannot be read, or cannot be
// rewritten within the size cap, once for each file in the life of the
// process. A key that meets such a file before a notice is installed keeps
// the text for the notice installed next.
using RegistryNotice = void (*)(const std::string &text);
void SetRegistryNotice(RegistryNotice notice);

// Tells the user text through that same notice (or keeps it for the notice
// installed next), once in the life of the process: a text told before is
// not told again. For a value of the settings file that the program does
// not use.
void TellSettingsNotice(const std::string &text);

// Writes now what is kept to be written later (see above), as the end of
// the program would: after one more wait for the lock of a few seconds at
// most. For a program's window as it closes, to tell a loss while it
// stands. The text telling that the settings were not saved and why (also
// written on the error stream), or empty when nothing was kept or it is
// written; either way the program's end finds nothing more of it to do.
std::string WriteKeptSettingsNow();

class TRegKey {
 public:
  enum TCreateOK { CreateOK, NoCreate };

  // Opens the key below the root. With CreateOK a missing key is created,
  // which needs a writable settings file; Status() tells how it went. The
  // keys made reach the file together, with the next value stored by any
  // key: making a key does not rewrite the file.
  TRegKey(TRegRoot root, const std::string &path, std::uint32_t access = KEY_ALL_ACCESS,
          TCreateOK create = CreateOK);
  ~TRegKey();
  TRegKey(const TRegKey &) = delete;
  TRegKey &operator=(const TRegKey &) = delete;

  // ERROR_SUCCESS when the key is open; ERROR_FILE_NOT_FOUND for a missing
  // key opened with NoCreate; ERROR_ACCESS_DENIED when a missing key could
  // not be created (the file cannot be read, or is read where it stands).
  long Status() const { return status_; }
  bool IsOpen() const { return status_ == ERROR_SUCCESS; }
  bool IsWritable() const;
  const std::string &GetName() const { return path_; }

  // Reads a value. With data null only type and size are returned. A
  // buffer smaller than the value gives ERROR_MORE_DATA and the size needed.
  // What the program writes as binary data reads as REG_BINARY; anything
  // else the file holds (a value written by hand, "Backup=1") reads as
  // REG_SZ, its text (an unquoted comma in it kept, the blanks around it
  // not).
  long QueryValue(const std::string &name, std::uint32_t *type, std::uint8_t *data,
                  std::uint32_t *size) const;
  // Writes a value and flushes the settings file. A write that fails (a
  // full disk: the working copy not written whole) is returned,
  // FailureReason() says why, and the value read afterwards, by any key of
  // the process, is then the one the file holds. A file that cannot be
  // written (see above: read-only, a line a rewrite would drop, its lock
  // held past the wait, ...) is not rewritten, and the line stays: the
  // value is kept for the run, the user told once, and the write answers
  // ERROR_SUCCESS. Nor is a file rewritten
  // when the rewrite could be larger than kMaxSettingsFileSize (the toolkit
  // writes some files it reads in a longer form): the write fails with
  // ERROR_WRITE_FAULT, the file stays as it is, and the user is told once
  // through the notice.
  long SetValue(const std::string &name, std::uint32_t type, const std::uint8_t *data,
                std::uint32_t size) const;
  long SetValue(const std::string &name, const std::string &text) const;
  long DeleteValue(const std::string &name) const;
  // Why the last write, removal or Nuke of this key failed ("its working
  // copy ... cannot be written whole: File too large"); empty after one
  // that did not.
  const std::string &FailureReason() const;

  // Convenience readers: nothing when absent, or of another type or size.
  std::optional<std::string> GetString(const std::string &name) const;
  std::optional<std::vector<std::uint8_t>> GetBinary(const std::string &name) const;

  bool HasValue(const std::string &name) const;
  std::vector<std::string> ValueNames() const;
  std::vector<std::string> SubkeyNames() const;
  // Removes the key with its values and subkeys.
  long Nuke();

  // Whether a key exists.
  static bool Exists(TRegRoot root, const std::string &path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
  std::uint32_t access_;
  long status_ = ERROR_SUCCESS;
};
