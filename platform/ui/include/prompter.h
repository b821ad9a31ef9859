// Message boxes, beeps and the opening of documents and web addresses go
// through a small prompter interface. The program uses the one that shows
// real message boxes (QMessageBox) and hands addresses to the desktop
// (QDesktopServices); tests install their own, which answers without a
// display and without blocking and records what was asked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPoint;
class QWidget;
class TMenu;

struct TMessageRequest {
  QWidget *owner = nullptr;  // the window that owns the box, may be null
  std::string text;
  std::string caption;
  unsigned type = 0;         // MB_… flags
};

// A file dialog: open or save, with its file types, and what was chosen.
struct TFileDialogRequest {
  struct FileType {
    std::string description;  // "Bastra documents (*.qzd)"
    std::string patterns;     // "*.qzd", several separated by ';'
  };
  QWidget *owner = nullptr;
  bool save = false;
  std::string caption;        // empty: the dialog's standard caption
  std::vector<FileType> types;
  int typeIndex = 0;          // 1-based preselected type; 0: the first
  std::string directory;      // initial folder; empty: the current one
  std::string defaultExt;     // added to a name typed without one (no dot)
  std::string fileName;       // initial name in; the chosen path out
  bool readOnly = false;      // out: the read-only box was checked
  bool confirmOverwrite = true;  // save: ask before an existing file is replaced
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
  // Runs a file dialog; on OK fills fileName and typeIndex (1-based) and
  // answers true. The base answers false (cancelled).
  virtual bool FileDialog(TFileDialogRequest &request);
  // Lets the user choose a folder, starting from path when it is not
  // empty; true with the chosen folder's path in path, false (path
  // untouched) when cancelled. The base asks with the desktop's chooser.
  virtual bool ChooseFolder(QWidget *owner, const std::string &title, std::string &path);
  // Shows a context menu at a point on the screen and answers the command
  // id of the entry chosen, 0 when it was dismissed. The base shows a Qt
  // menu and waits for the choice.
  virtual int TrackPopupMenu(QWidget *owner, const TMenu &menu, const QPoint &screenPoint);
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
bool RunFileDialog(TFileDialogRequest &request);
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
  // Records the request and answers with the front of fileAnswers (taken
  // off); none left: cancelled.
  bool FileDialog(TFileDialogRequest &request) override;
  // Records the title and answers folderAnswer (nothing: cancelled).
  bool ChooseFolder(QWidget *owner, const std::string &title, std::string &path) override;
  // Records a copy of the menu and the point, and answers menuAnswer.
  int TrackPopupMenu(QWidget *owner, const TMenu &menu, const QPoint &screenPoint) override;

  struct FileAnswer {
    std::string fileName;
    int typeIndex = 1;
  };
  std::vector<TMessageRequest> boxes;
  std::vector<TFileDialogRequest> fileDialogs;
  std::vector<FileAnswer> fileAnswers;
  std::vector<std::string> folderTitles;
  std::optional<std::string> folderAnswer;
  std::vector<std::shared_ptr<const TMenu>> menus;
  std::vector<std::pair<int, int>> menuPoints;
  int menuAnswer = 0;      // the command chosen from a context menu; 0 dismissed
  std::vector<unsigned> beeps;
  std::vector<std::string> urls;
  int answer = 1;          // IDOK
  bool openResult = true;  // what OpenUrl answers

 private:
  TPrompter *old_;
};
