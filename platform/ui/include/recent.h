// The list of recently used files, newest first, kept in its own settings
// file (INI, section "Recent Files", values "File1" … ). A bare file name
// is a file in the folder of the program's settings file.
#pragma once

#include <string>
#include <vector>

class QMenu;
class TCommandEnabler;

class TRecentFiles {
 public:
  // Command ids of the recent-file menu items, newest first.
  static constexpr int CM_MRU_FIRST = 0xCB70;
  // The Exit command, above which a menu shows the entries.
  static constexpr int CM_EXIT = 24310;

  TRecentFiles(const std::string &settingsFile, int maxFiles = 5);
  virtual ~TRecentFiles();

  // The full path of the settings file.
  const std::string &GetSettingsFile() const { return file_; }
  int MaxFiles() const { return max_; }
  // The paths, newest first (read from the settings file).
  std::vector<std::string> Files() const;
  // Makes path the newest entry: an equal entry moves to the front; the
  // oldest beyond the maximum goes. False when the file could not be written.
  bool SaveMenuChoice(const std::string &path);
  // Removes an entry (a file that could not be opened).
  bool RemoveMenuChoice(const std::string &path);
  // Copies the path of menu item id into buffer (at most size - 1
  // characters and a NUL); answers its length, or -1 for no such entry.
  int GetMenuText(int id, char *buffer, int size) const;
  std::string GetMenuText(int id) const;
  // Puts the entries into a menu ("&1 path" …, then a separator) in place
  // of earlier ones, before the item with id beforeId (0: at the end); each
  // carries its command id, which the main window routes when it is chosen.
  void UpdateMenu(QMenu *menu, int beforeId = 0) const;
  // The enabler of Exit: always enabled; the menu it is in, as it is about
  // to show, gets the entries above it.
  void CeExit(TCommandEnabler &ce) const;

 private:
  bool Write(const std::vector<std::string> &files);
  std::string file_;
  int max_;
};
