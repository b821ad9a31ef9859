/*
 * Routes message boxes, beeps, links, file and folder dialogs and popup menus through one current
 * prompter, so that answers can come from Qt dialogs or from prepared values. The free functions
 * fetch it with Prompter(), which gives the desktop implementation unless SetPrompter installed
 * another. The scripted prompter installs itself for as long as it lives, records the requests and
 * returns the answers set in its fields. File and folder choices come back through the argument
 * passed by reference and count only when the call returns true.
 */
#include "prompter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "menu.h"
#include "uiconst.h"
#include "window.h"

TPrompter::~TPrompter() = default;

// A prompter that does not override this answers like a cancelled dialog.
bool TPrompter::FileDialog(TFileDialogRequest &) { return false; }

namespace {

// The extension of a type's first pattern ("*.qzt;*.QZT": "qzt"), empty
// for a pattern without one or with wild cards in it.
std::string PatternExtension(const std::string &patterns) {
  // Without a ';' find gives npos and substr takes the whole string.
  const std::string first = patterns.substr(0, patterns.find(';'));
  const std::size_t dot = first.rfind('.');
  if (dot == std::string::npos) return {};
  std::string ext = first.substr(dot + 1);
  // "*.*" leaves "*" here and is refused, so a catch-all type yields no extension and the caller
  // falls back to its default one.
  if (ext.empty() || ext.find_first_of("*?[ ") != std::string::npos) return {};
  return ext;
}

class DesktopPrompter : public TPrompter {
 public:
  int MessageBox(const TMessageRequest &r) override {
    QMessageBox box(r.owner);
    box.setText(QString::fromStdString(r.text));
    box.setWindowTitle(QString::fromStdString(r.caption));
    switch (r.type & MB_ICONMASK) {
      case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
      case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
      case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
      case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
      default: break;
    }
    // The order of the entries matters twice: the default button is picked by index, and the first
    // entry is the last resort for a closed box.
    struct B { QMessageBox::StandardButton b; int id; };
    std::vector<B> buttons;
    switch (r.type & MB_TYPEMASK) {
      case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
      case MB_ABORTRETRYIGNORE:
        buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
      case MB_YESNOCANCEL:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
      case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
      case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
      default: buttons = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons set;
    for (auto &b : buttons) set |= b.b;
    box.setStandardButtons(set);
    // The masked bits hold a zero-based button number from bit 8 up: 0x100 gives 1, which is
    // Cancel for MB_OKCANCEL. A number past the last button leaves the default to Qt.
    std::size_t def = (r.type & MB_DEFMASK) >> 8;
    if (def < buttons.size()) box.setDefaultButton(buttons[def].b);
    box.exec();
    auto clicked = box.standardButton(box.clickedButton());
    for (auto &b : buttons)
      if (b.b == clicked) return b.id;
    // Closed with Escape or the title bar: the answer a cancel would give.
    for (auto &b : buttons)
      if (b.id == IDCANCEL || b.id == IDNO) return b.id;
    // Reached by sets with neither Cancel nor No: a lone OK gives IDOK, Abort/Retry/Ignore gives
    // IDABORT.
    return buttons.front().id;
  }
  void Beep(unsigned) override { QApplication::beep(); }
  bool OpenUrl(const std::string &url) override {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
  }
  bool FileDialog(TFileDialogRequest &r) override {
    QFileDialog dialog(r.owner, QString::fromStdString(r.caption), QString::fromStdString(r.directory));
    dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
    QStringList filters;
    for (const auto &t : r.types) {
      QString patterns = QString::fromStdString(t.patterns);
      // Qt separates the patterns of a name filter by spaces: "*.qzt;*.QZT" becomes "(*.qzt
      // *.QZT)".
      patterns.replace(';', ' ');
      filters << QString::fromStdString(t.description) + " (" + patterns + ")";
    }
    dialog.setNameFilters(filters);
    // typeIndex counts from 1; 0 or a number past the types selects nothing here.
    if (r.typeIndex > 0 && r.typeIndex <= filters.size()) dialog.selectNameFilter(filters[r.typeIndex - 1]);
    if (!r.fileName.empty()) dialog.selectFile(QString::fromStdString(r.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    r.fileName = dialog.selectedFiles().front().toStdString();
    // indexOf gives -1 for a filter that is not in the list, which becomes 0 and then 1. Two types
    // with equal description and patterns both come back as the first.
    r.typeIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (r.typeIndex <= 0) r.typeIndex = 1;
    // A name saved without an extension takes the type chosen in the
    // dialog (the type it opened with, when that one has none): the
    // dialog's own default suffix would stay the one it opened with.
    if (r.save && QFileInfo(QString::fromStdString(r.fileName)).suffix().isEmpty()) {
      std::string ext;
      // With no types typeIndex is 1 and the size 0, so this test keeps the lookup inside the
      // list.
      if (static_cast<std::size_t>(r.typeIndex) <= r.types.size())
        ext = PatternExtension(r.types[static_cast<std::size_t>(r.typeIndex - 1)].patterns);
      if (ext.empty()) ext = r.defaultExt;
      if (!ext.empty()) {
        r.fileName += "." + ext;
        // The dialog asked about the name without it.
        if (r.confirmOverwrite && QFileInfo::exists(QString::fromStdString(r.fileName))) {
          const QString question =
              QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                  .arg(QFileInfo(QString::fromStdString(r.fileName)).fileName());
          // No is the default. It ends the call like a cancel, but r already holds the chosen name
          // and type by now.
          if (QMessageBox::warning(r.owner, dialog.windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::No) != QMessageBox::Yes)
            return false;
        }
      }
    }
    return true;
  }
};

DesktopPrompter &Desktop() {
  static DesktopPrompter p;
  return p;
}

// Null stands for the desktop prompter, which is built on its first use.
TPrompter *current = nullptr;

}  // namespace

TPrompter &Prompter() { return current ? *current : Desktop(); }

// Returns the prompter in force until now, a real object even when none was installed, so that it
// can be passed back later. Null or the desktop prompter itself puts the desktop one back.
TPrompter *SetPrompter(TPrompter *prompter) {
  TPrompter *old = current ? current : &Desktop();
  current = prompter == &Desktop() ? nullptr : prompter;
  return old;
}

int ShowMessageBox(QWidget *owner, const std::string &text, const std::string &caption, unsigned type) {
  return Prompter().MessageBox(TMessageRequest{owner, text, caption, type});
}

void MessageBeep(unsigned type) { Prompter().Beep(type); }

bool OpenUrl(const std::string &url) { return Prompter().OpenUrl(url); }
bool RunFileDialog(TFileDialogRequest &request) { return Prompter().FileDialog(request); }

// A relative path is resolved against the current directory first, since the URL has to name the
// file in full.
std::string FileUrl(const std::string &path) {
  return QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath()).toString().toStdString();
}

// Installed on construction, with the previous prompter kept for the destructor. Nested ones must
// therefore go in reverse order of their creation, or a destroyed one could be put back.
TScriptedPrompter::TScriptedPrompter() : old_(SetPrompter(this)) {}
TScriptedPrompter::~TScriptedPrompter() { SetPrompter(old_); }

int TScriptedPrompter::MessageBox(const TMessageRequest &request) {
  boxes.push_back(request);
  return answer;
}

void TScriptedPrompter::Beep(unsigned type) { beeps.push_back(type); }

bool TScriptedPrompter::OpenUrl(const std::string &url) {
  urls.push_back(url);
  return openResult;
}

// The request is recorded before the answer is written into it, so fileDialogs shows what the
// caller asked. Answers are used up from the front, one for each call; an empty list means cancel.
bool TScriptedPrompter::FileDialog(TFileDialogRequest &request) {
  fileDialogs.push_back(request);
  if (fileAnswers.empty()) return false;
  request.fileName = fileAnswers.front().fileName;
  request.typeIndex = fileAnswers.front().typeIndex;
  fileAnswers.erase(fileAnswers.begin());
  return true;
}
// Unlike the file answers, folderAnswer is not used up: it serves later calls too, until it is
// changed.
bool TScriptedPrompter::ChooseFolder(QWidget *, const std::string &title, std::string &path) {
  folderTitles.push_back(title);
  if (!folderAnswer) return false;
  path = *folderAnswer;
  return true;
}

// The path passed in is the starting folder. Qt returns an empty string on cancel, and path then
// stays as it was.
bool TPrompter::ChooseFolder(QWidget *owner, const std::string &title, std::string &path) {
  QString chosen = QFileDialog::getExistingDirectory(owner, QString::fromStdString(title),
                                                     QString::fromStdString(path), QFileDialog::ShowDirsOnly);
  if (chosen.isEmpty()) return false;
  path = QDir::toNativeSeparators(chosen).toStdString();
  return true;
}

bool ChooseFolder(QWidget *owner, const std::string &title, std::string &path) {
  return Prompter().ChooseFolder(owner, title, path);
}

// exec blocks until the menu closes and gives null when nothing was picked, which is reported as
// command 0.
int TPrompter::TrackPopupMenu(QWidget *owner, const TMenu &menu, const QPoint &screenPoint) {
  QMenu shown(owner);
  menu.Fill(&shown, nullptr);
  QAction *chosen = shown.exec(screenPoint);
  return chosen ? TWindow::ActionCommand(chosen) : 0;
}

// Stores its own copy of the menu, because the caller's may be gone by the time the record is
// looked at.
int TScriptedPrompter::TrackPopupMenu(QWidget *, const TMenu &menu, const QPoint &screenPoint) {
  menus.push_back(std::make_shared<const TMenu>(menu));
  menuPoints.emplace_back(screenPoint.x(), screenPoint.y());
  return menuAnswer;
}
