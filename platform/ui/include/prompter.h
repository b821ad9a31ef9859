// Message boxes, beeps and the opening of documents and web addresses go
// through a small prompter interface. The program uses the one that shows
// real message boxes (QMessageBox) and hands addresses to the desktop
// (QDesktopServices); tests install their own, which answers without a
// display and without blocking and records what was asked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

struct TMessageRequest {
  QWidget *owner = nullptr;  // the window that owns the box, may be null
  std::string text;
  std::string caption;
  unsigned type = 0;         // MB_… flags
};

class TPrompter {
 public:
  virtual ~TPrompter();
  // Shows a message box and answers the id of the button pressed (IDOK …).
  virtual int MessageBox(const TMessageRequest &request) = 0;
  // Sounds the beep of the given MB_ICON… kind.
  virtual void Beep(unsigned type) = 0;
  // Opens a file path or web address ("https://…", "file:///…") in the
  // program the desktop associates with it; false when none opened it.
  virtual bool OpenUrl(const std::string &url) = 0;
  // Lets the user choose a folder, starting from path when it is not
  // empty; true with the chosen folder's path in path, false (path
  // untouched) when cancelled. The base asks with the desktop's chooser.
  virtual bool ChooseFolder(QWidget *owner, const std::string &title, std::string &path);
};

// The prompter in use (the desktop one unless a test installed another).
TPrompter &Prompter();
// Installs a prompter (not owned) and returns the one it replaces; null
// brings back the desktop prompter.
TPrompter *SetPrompter(TPrompter *prompter);

// Shortcuts through the prompter in use.
int ShowMessageBox(QWidget *owner, const std::string &text, const std::string &caption,
                   unsigned type);
void MessageBeep(unsigned type);
bool OpenUrl(const std::string &url);
bool ChooseFolder(QWidget *owner, const std::string &title, std::string &path);

// The file URL of a local path ("file:///…").
std::string FileUrl(const std::string &path);

// A prompter for tests: installed for its lifetime, it records every
// message box, beep and opened address and answers message boxes with the
// button in `answer` (IDOK unless changed), without a display and without
// blocking.
class TScriptedPrompter : public TPrompter {
 public:
  TScriptedPrompter();
  ~TScriptedPrompter() override;
  TScriptedPrompter(const TScriptedPrompter &) = delete;
  TScriptedPrompter &operator=(const TScriptedPrompter &) = delete;

  int MessageBox(const TMessageRequest &request) override;
  void Beep(unsigned type) override;
  bool OpenUrl(const std::string &url) override;
  // Records the title and answers folderAnswer (nothing: cancelled).
  bool ChooseFolder(QWidget *owner, const std::string &title, std::string &path) override;

  std::vector<TMessageRequest> boxes;
  std::vector<std::string> folderTitles;
  std::optional<std::string> folderAnswer;
  std::vector<unsigned> beeps;
  std::vector<std::string> urls;
  int answer = 1;          // IDOK
  bool openResult = true;  // what OpenUrl answers

 private:
  TPrompter *old_;
};
