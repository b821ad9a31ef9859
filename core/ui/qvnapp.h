// The application base class of every program of the system: title,
// registry key, recent-file list, help with a context-help mode, the
// Help-menu web pages, one tooltip for the whole process, and the notice
// for features that come later.
#pragma once

#include <memory>
#include <string>

#include <QCursor>

#include "application.h"
#include "help.h"
#include "print.h"
#include "qstooltip.h"
#include "recent.h"

class QVNApplication : public TApplication, public TRecentFiles, public THelpFileManager {
 public:
  // Command ids of the Help menu.
  static constexpr int CM_HELPCONTENTS = 16901;
  static constexpr int CM_HELPUSING = 16902;
  static constexpr int CM_FLYOUTMENU = 16910;
  static constexpr int CM_HELPWWWHOMEPAGE = 16911;
  static constexpr int CM_HELPTECHSUPPORT = 16920;

  // The help file is the file helpFileName in the folder Help below the
  // program's folder; the recent-file list keeps at most 5 entries in
  // recentFileSettings.
  QVNApplication(const std::string &title, const std::string &docExtension, const std::string &templateExtension,
                 const std::string &recentFileSettings, const std::string &registryKey,
                 const std::string &helpFileName, TModule *module, int *argc = nullptr, char **argv = nullptr);
  ~QVNApplication() override;

  // The running application, or null.
  static QVNApplication *Instance();

  std::string RegistryKey() const { return registryKey_; }
  const std::string &DocExtension() const { return docExtension_; }
  const std::string &TemplateExtension() const { return templateExtension_; }
  // The folder of the program file, ending with '/'.
  std::string GetModulePath() const;
  QSTooltip &GetTooltip() { return tooltip_; }

  bool CanClose() override;
  bool ProcessAppMsg(QObject *receiver, QEvent *event) override;
  bool InterceptCommand(int id) override;

  // A document got a path: it becomes the newest recent file.
  void EvOwlDocument(const std::string &documentPath);
  void EvCloseView() {}
  void CeFlyoutMenu(TCommandEnabler &ce) { ce.Enable(true); }
  // A recent-file menu item: its path is opened through OpenRecentFile.
  void CmFileSelected(int id);
  void CmHelpContents();
  void CmHelpUsing();
  void CmHelpWWWHomePage();
  void CmHelpTechSupport();
  // Beeps and shows corelib string 30 over owner (null: the main window).
  void InformAvailableLater(TWindow *owner) const;

  // Opens a document from a recent-file path when a document template
  // accepts it; the workspace's application provides the document
  // manager. The base opens nothing.
  virtual bool OpenRecentFile(const std::string &path);

  // The one printer object that printing, preview and printer set-up
  // share; null until one is needed.
  TPrinter *GetPrinter() const { return printer_.get(); }
  // Takes ownership of a new printer object (null allowed) in place of the
  // current one.
  void SetPrinterA(TPrinter *printer);
  // The printer's set-up dialog over parent, when there is a printer.
  void SetupPrinter(TWindow *parent);
  // Whether there is a printer object and it is available (a print that
  // failed does not make it unavailable).
  bool CanPrint() const;
  // Makes a printer object for the default printer when there is none,
  // then opens its set-up dialog over the main window.
  void CmFilePrintSetup();
  // The system's settings changed; for section "windows" a printer object
  // that no longer stands for the default printer, or is not available,
  // is replaced.
  void EvWinIniChange(const char *section);

  bool HelpActive() const { return helpActive_; }
  bool ContextHelpMode() const { return contextHelpMode_; }
  // The web addresses of the Help menu: the values "HomePage" and
  // "TechSupport" of the application key's subkey "Web".
  std::string WebAddress(const std::string &valueName) const;

 protected:
  // Opens the web address of a value of "Web" in the browser; an empty or
  // non-web address, or one nothing opened, is told to the user.
  void OpenWebPage(const std::string &valueName);

 private:
  void EnterContextHelp();
  void LeaveContextHelp();
  QWidget *MainWidget() const;

  std::string docExtension_;
  std::string templateExtension_;
  std::string registryKey_;
  QSTooltip tooltip_;
  bool helpActive_ = false;
  bool contextHelpMode_ = false;
  bool helpCursor_ = false;
  std::unique_ptr<TPrinter> printer_;
};
