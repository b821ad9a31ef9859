/*
 * Wires the Help menu, recent files, context help and the shared printer into the application
 * object. Commands arrive through the handlers registered in the constructor, while key presses
 * pass through ProcessAppMsg first. Shift+F1 there switches on a mode in which InterceptCommand
 * turns the next command into a help request. The mode's flag and its override cursor are kept in
 * step by EnterContextHelp and LeaveContextHelp. The printer object is made on demand and replaced
 * when the system's default printer changes.
 */
#include "qvnapp.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>

#include <cfenv>

#include "edocs.h"
#include "exceptions.h"
#include "prompter.h"
#include "qvndll.h"
#include "registry.h"
#include "resource.h"
#include "uiconst.h"

namespace {
std::string ProgramFolder() {
  std::string dir = QCoreApplication::applicationDirPath().toStdString();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// The program's folder as the help file manager needs it while the
// application's bases are built (QApplication exists by then).
std::string HelpPath(const std::string &helpFileName) { return ProgramFolder() + "Help/" + helpFileName; }
}  // namespace

// TApplication has to be the first base built: HelpPath asks Qt for the program's folder, which
// needs the application object.
QVNApplication::QVNApplication(const std::string &title, const std::string &docExtension,
                               const std::string &templateExtension, const std::string &recentFileSettings,
                               const std::string &registryKey, const std::string &helpFileName, TModule *module,
                               int *argc, char **argv)
    : TApplication(title, module, argc, argv),
      TRecentFiles(recentFileSettings, 5),
      THelpFileManager(HelpPath(helpFileName)),
      docExtension_(docExtension),
      templateExtension_(templateExtension),
      registryKey_(registryKey),
      tooltip_(Tip::Plain, new TToolTipFont) {
  SetCommand(CM_HELPCONTENTS, [this] { CmHelpContents(); });
  SetCommand(CM_HELPUSING, [this] { CmHelpUsing(); });
  SetEnabler(CM_FLYOUTMENU, [this](TCommandEnabler &ce) { CeFlyoutMenu(ce); });
  SetCommand(CM_HELPWWWHOMEPAGE, [this] { CmHelpWWWHomePage(); });
  SetCommand(CM_HELPTECHSUPPORT, [this] { CmHelpTechSupport(); });
  // Recent-file commands have consecutive ids from CM_MRU_FIRST. Each handler captures its id by
  // value, as the loop variable is gone when the command comes.
  for (int i = 0; i < MaxFiles(); ++i) {
    int id = CM_MRU_FIRST + i;
    SetCommand(id, [this, id] { CmFileSelected(id); });
  }
  // Exit's enabler puts the recent files into its menu.
  SetEnabler(CM_EXIT, [this](TCommandEnabler &ce) { CeExit(ce); });
  // The floating-point environment starts from its defaults.
  std::fesetenv(FE_DFL_ENV);
}

QVNApplication::~QVNApplication() {
  // Qt keeps override cursors on a stack for the whole process, so the one pushed by
  // EnterContextHelp has to be popped.
  if (helpCursor_) QApplication::restoreOverrideCursor();
}

// Null also when the current application is of another class, so callers have to test the result.
QVNApplication *QVNApplication::Instance() { return dynamic_cast<QVNApplication *>(TApplication::Current()); }

std::string QVNApplication::GetModulePath() const { return ProgramFolder(); }

QWidget *QVNApplication::MainWidget() const { return GetMainWindow() ? GetMainWindow()->GetHandle() : nullptr; }

bool QVNApplication::CanClose() {
  // The base is asked first; if it refuses, the program goes on and its help window stays open.
  if (!TApplication::CanClose()) return false;
  if (helpActive_) WinHelp(MainWidget(), GetHelpFile(), HELP_QUIT, 0);
  return true;
}

void QVNApplication::EvOwlDocument(const std::string &documentPath) {
  // A document without a path adds no entry.
  if (!documentPath.empty()) SaveMenuChoice(documentPath);
}

void QVNApplication::CmFileSelected(int id) {
  // The path is taken from the text kept for the menu item; OpenRecentFile's answer is not used
  // here.
  std::string path = GetMenuText(id);
  if (!path.empty()) OpenRecentFile(path);
}

bool QVNApplication::OpenRecentFile(const std::string &) { return false; }

void QVNApplication::CmHelpContents() { helpActive_ = WinHelp(MainWidget(), GetHelpFile(), HELP_CONTENTS, 0); }

void QVNApplication::CmHelpUsing() { helpActive_ = WinHelp(MainWidget(), GetHelpFile(), HELP_HELPONHELP, 0); }

std::string QVNApplication::WebAddress(const std::string &valueName) const {
  // NoCreate makes a missing key read as "not set" instead of adding it. A missing value gives the
  // same empty string, so OpenWebPage reports both alike.
  TRegKey key(TRegRoot::LocalMachine, registryKey_ + "\\Web", KEY_READ, TRegKey::NoCreate);
  if (!key.IsOpen()) return {};
  return key.GetString(valueName).value_or(std::string());
}

void QVNApplication::OpenWebPage(const std::string &valueName) {
  std::string url = WebAddress(valueName);
  // The texts come from the QVNDLL resources, with %NAME replaced by the name of the setting when
  // no address is set, and by the address itself in the other two cases.
  auto report = [&](unsigned id, const std::string &name) {
    std::string text = QVNDLL::Instance()->LoadString(id);
    Exception::ReplacePlaceholder(text, "%NAME", name);
    ShowMessageBox(MainWidget(), text, GetName(), MB_OK | MB_ICONEXCLAMATION);
  };
  // Not set: said in words; the README names the setting.
  if (url.empty()) return report(4962, valueName);
  // Tested before URLLoader runs, so a registry text that is no web address is reported and not
  // launched.
  if (!URLLoader::IsWebAddress(url)) return report(4963, url);
  if (!URLLoader(url.c_str(), SW_SHOW).Run()) report(4961, url);
}

void QVNApplication::CmHelpWWWHomePage() { OpenWebPage("HomePage"); }
void QVNApplication::CmHelpTechSupport() { OpenWebPage("TechSupport"); }

void QVNApplication::InformAvailableLater(TWindow *owner) const {
  MessageBeep(MB_ICONASTERISK);
  QWidget *w = owner ? owner->GetHandle() : MainWidget();
  ShowMessageBox(w, QVNDLL::Instance()->LoadString(30), GetName(), MB_ICONINFORMATION | MB_OK);
}

void QVNApplication::EnterContextHelp() {
  contextHelpMode_ = true;
  // Pressing Shift+F1 again must not push a second cursor, because LeaveContextHelp pops only one.
  if (!helpCursor_) {
    QCursor cursor(Qt::WhatsThisCursor);
    try {
      cursor = LoadCursorResource(*QVNDLL::Instance(), 4);
    } catch (const TXOwl &) {
    }
    QApplication::setOverrideCursor(cursor);
    helpCursor_ = true;
  }
}

void QVNApplication::LeaveContextHelp() {
  contextHelpMode_ = false;
  if (helpCursor_) {
    QApplication::restoreOverrideCursor();
    helpCursor_ = false;
  }
}

bool QVNApplication::InterceptCommand(int id) {
  // False lets the command run as usual.
  if (!contextHelpMode_) return false;
  // In context-help mode a command opens its help topic instead of running.
  LeaveContextHelp();
  // The command id doubles as the help context number. The mode has ended by now, so one Shift+F1
  // explains one command.
  WinHelp(MainWidget(), GetHelpFile(), HELP_CONTEXT, static_cast<unsigned long>(id));
  return true;
}

bool QVNApplication::ProcessAppMsg(QObject *receiver, QEvent *event) {
  if (event->type() != QEvent::KeyPress) return TApplication::ProcessAppMsg(receiver, event);
  auto *k = static_cast<QKeyEvent *>(event);
  // Every widget that has the key sees the same press; take it once, at
  // the window that has the focus.
  if (receiver != QApplication::focusWidget() && receiver != QApplication::activePopupWidget() &&
      !(QApplication::focusWidget() == nullptr && receiver->isWidgetType() &&
        static_cast<QWidget *>(receiver)->isWindow()))
    return false;
  if (k->key() == Qt::Key_F1) {
    if (k->modifiers() & Qt::ShiftModifier) {
      EnterContextHelp();
      return true;
    }
    // F1 over an open menu: help on the highlighted command.
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
      // The id is read while the menu is still open. An id of 0 falls through to the help
      // contents.
      if (int id = TWindow::ActionCommand(menu->activeAction())) {
        menu->close();
        WinHelp(MainWidget(), GetHelpFile(), HELP_CONTEXT, static_cast<unsigned long>(id));
        return true;
      }
    }
    WinHelp(MainWidget(), GetHelpFile(), HELP_CONTENTS, 0);
    return true;
  }
  // Outside context-help mode Escape goes on to the base, so dialogs and menus still get it.
  if (k->key() == Qt::Key_Escape && contextHelpMode_) {
    LeaveContextHelp();
    return true;
  }
  return TApplication::ProcessAppMsg(receiver, event);
}

void QVNApplication::SetPrinterA(TPrinter *printer) {
  // Resetting to the pointer already held would delete the object and keep a dangling pointer to
  // it.
  if (printer != printer_.get()) printer_.reset(printer);
}

void QVNApplication::SetupPrinter(TWindow *parent) {
  // Unlike CmFilePrintSetup, this does nothing when no printer object exists yet.
  if (printer_) printer_->Setup(parent ? parent->GetHandle() : MainWidget());
}

bool QVNApplication::CanPrint() const { return printer_ && printer_->IsAvailable(); }

void QVNApplication::CmFilePrintSetup() {
  if (!printer_) printer_ = std::make_unique<TPrinter>();
  printer_->Setup(MainWidget());
}

void QVNApplication::EvWinIniChange(const char *section) {
  // Without a printer object there is nothing to bring up to date; the one made later starts from
  // the current default.
  if (!section || std::string(section) != "windows" || !printer_) return;
  // A printer object that prints to a PDF file stands for no printer; it
  // is kept while the system still has none.
  QString current = printer_->PrintsToPdf() ? QString() : printer_->GetQPrinter().printerName();
  QString wanted = TPrinter::HasPrinters() ? QPrinterInfo::defaultPrinterName() : QString();
  // With no printers installed, a PDF object compares as empty against empty and stays. Once a
  // printer appears the names differ and the object is replaced.
  if (printer_->IsAvailable() && current == wanted) return;
  // This destroys the old object, so a pointer obtained from GetPrinter must not be kept across a
  // settings change.
  printer_ = std::make_unique<TPrinter>();
}
