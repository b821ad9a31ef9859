// The workspace application: the application base of the main program
// with its document manager, the commands of the whole application (print,
// print preview, page set-up, the start-up command, the window commands
// that act on all workbooks or views), the opening of files dropped from
// the shell and of recent files, and the services the workspace's
// documents and scenarios need of the running application (IDEHost).
//
// The derived application supplies what only the program knows: the
// printout, the workbook's template, the one-shot first-start flag.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "functor.h"
#include "geometry.h"
#include "idehost.h"
#include "mdi.h"
#include "qvnapp.h"
#include "qvndocmanager.h"

class IDEPrintInfo;
class QVNDocument;
class QLabel;
class QVNMDIClient;
class QVNMDIFrame;
class TStatusBar;
class Scenario;
class TDialog;
class TPrintout;
class ZURARAProgressIndicator;

class IDEApp : public QVNApplication, public IDEHost {
 public:
  // Command ids.
  static constexpr int CM_FILENEW = 24331;
  static constexpr int CM_FILEOPEN = 24332;
  static constexpr int CM_CONSTRUCTIONWIZARD = 16755;
  static constexpr int CM_FILEOPENTEMPLATE = 16001;
  static constexpr int CM_PROPERTIESPROJECT = 16402;
  static constexpr int CM_TOOLSSTARTUPWIZARD = 16754;
  static constexpr int CM_WINDOWOPENALLWORKBOOKS = 16812;
  static constexpr int CM_WINDOWCLOSEALLWORKBOOKS = 16821;
  static constexpr int CM_WINDOWCLOSEALLWINDOWS = 16822;
  static constexpr int CM_WINDOWMINIMIZEALLWORKBOOKS = 16831;
  static constexpr int CM_WINDOWMINIMIZEALLWINDOWS = 16832;
  static constexpr int CM_WINDOWRESTOREALLWORKBOOKS = 16841;
  static constexpr int CM_WINDOWRESTOREALLWINDOWS = 16842;
  static constexpr int CM_FILEPAGESETUP = 24336;
  static constexpr int CM_FILEPRINT = 24337;
  static constexpr int CM_FILEPRINTERSETUP = 24338;
  static constexpr int CM_FILEPRINTPREVIEW = 24340;
  static constexpr int CM_VIEWTOOLBAR = 32041;
  static constexpr int CM_FILEEXIT = 24310;
  static constexpr int CM_HELPABOUT = 16940;

  // The arguments of the application base, passed on unchanged. The
  // application installs itself as the workspace's host.
  IDEApp(const std::string &title, const std::string &docExtension, const std::string &templateExtension,
         const std::string &recentFileSettings, const std::string &registryKey, const std::string &helpFileName,
         TModule *module, int *argc = nullptr, char **argv = nullptr);
  ~IDEApp() override;

  // The close query of the frame: a changed document is asked about first
  // (Yes saves it; Cancel, or a save that fails, keeps everything open),
  // then the core base's.
  bool CanClose() override;

  // ---- the main window
  // The frame over the MDI client, maximised, with the harbour, the
  // desktop tool bar at the top and the status bar at the bottom.
  void InitMainWindow() override;
  // The desktop tool bar (window id 32041) on parent; the caller docks it.
  virtual TDockableControlBar *CreateToolbar(TWindow *parent) const;
  // The main window's menu; the derived application builds it from its
  // menu resource. The base has none.
  virtual TMenuDescr CreateMenuDescr() { return TMenuDescr(); }
  QVNMDIClient *GetMDIClient() const { return mdiClient_; }
  THarbor *GetHarbor() const { return harbor_.get(); }
  TStatusBar *GetStatusBar() const { return statusBar_; }
  TDockableControlBar *GetToolbar() const { return toolbar_; }
  // Docks a bar in the harbour: next to the desktop tool bar when that sits
  // at the same edge (below it at the sides, right of it at the top and
  // bottom), else at where and point.
  void InsertControlBar(TControlBar &bar, TAbsLocation where, const TPoint *point = nullptr);
  void RemoveControlBar(TControlBar &bar);
  // The status bar's text gadget (left), its hint gadget (the pointer
  // position of a drawing, centred) and its debug-hint gadget (a
  // drawing's focus object, centred); null clears one.
  void SetStatusText(const char *text);
  void SetWindowHint(const char *text);
  void SetDebugHint(const char *text);
  std::string GetWindowHint() const;
  std::string GetDebugHint() const;

  // ---- the document manager (owned)
  // Takes the manager; from then on every document opened from or saved to
  // a path becomes the newest recent file, and every new view is announced
  // to EvNewView.
  void SetDocManager(std::unique_ptr<QVNDocManager> manager);
  QVNDocManager *GetDocManager() const { return docManager_.get(); }
  // The current document as a workspace document, or null.
  QVNDocument *GetCurrentWorkspaceDoc() const;
  // A recent-file entry: the document manager opens it when a template
  // takes it; an entry that cannot be opened leaves the list.
  bool OpenRecentFile(const std::string &path) override;

  // Commands reach the document manager after the application's table.
  const Handler *FindCommand(int id) const override;
  const Enabler *FindEnabler(int id) const override;

  // ---- what the derived application supplies
  virtual bool IsWorkbookTemplate(TDocTemplate *tpl) = 0;
  // True on its first call after the program started, false afterwards.
  virtual bool FirstStart() = 0;
  virtual void SetTemplateFlag(long flags) = 0;
  virtual void ClearTemplateFlag(long flags) = 0;
  // The start-up wizard over the main window (the caller owns it), or null
  // for none.
  virtual TDialog *GetStartupWizard();
  // A new document from a template file chosen in the open-template
  // dialog; its views are then told to open all workbooks.
  void CmFileOpenTemplate();
  // The open-template dialog: true with the chosen file's path.
  virtual bool ChooseTemplate(std::string &path);
  // A printout of the current document, or null; the caller owns it.
  virtual TPrintout *CreatePrintout() = 0;

  // ---- the parts of printing that run dialogs and windows
  // The page set-up sheet over the main window for the document, its
  // print settings and its objects; true on OK, which has stored the
  // sheet's choices in the settings. Cancel leaves them as they were.
  virtual bool RunPageSetup(QVNDocument &doc, IDEPrintInfo &info);
  // A print to a PDF file offers the current document's name in its
  // folder (a document never saved: the printer's file as it is).
  void OfferDocumentPdfFile(TPrinter &printer) const;
  // Prints the printout, the print dialog first; false when cancelled or
  // when it failed (the printer's GetError says why, and the print command
  // tells it).
  virtual bool PrintPrintout(TPrinter &printer, TPrintout &printout);
  // Shows the printout in a preview window and returns when it closes
  // (a modal loop); the base shows none.
  virtual void RunPreview(TPrinter &printer, TPrintout &printout, TWindow *dataWindow);

  // ---- commands
  void CmFilePrint();
  void CmFilePrintPreview();
  void CmFilePageSetup();
  void CmToolsStartupWizard();
  // The current document's project sheet over the main window.
  void CmPropertiesProject();
  // The About box over the main window, run modally.
  virtual void CmHelpAbout();
  // Closes the main window as its close box does (the application is
  // asked first).
  void CmFileExit();
  // Inverts the tool-bar switch, docks or removes the application's bar
  // and sends ZURARAMsg::DisplayToolbar with the new state to the active
  // child, so that its view's bar follows.
  void CmViewToolbar();
  // Print, preview and printer set-up: enabled while a window of a
  // document is active and the printer is available (a print that failed
  // leaves them enabled).
  void CePrint(TCommandEnabler &ce);
  // Whether a document's window is active; the base: the current document
  // has a view. The frame answers for its active child.
  virtual bool HasActiveView() const;
  // The MDI client's active child, or null.
  virtual TWindow *ActiveChild() const;
  // The application's tool bar goes into the harbour or out of it.
  virtual void DockToolbar(bool show);
  // Above zero only while a print or a preview runs.
  int PrintPreviewCount() const { return printPreviewCount_; }
  bool ToolbarOn() const { return toolbarOn_; }

  // A view was created: with a client, an MDI child holds the view's
  // window (icons 3 and 4 for a stockyard, 5 and 6 for a workbook).
  virtual void EvNewView(TView &view);

  // One file dropped from the shell: its name, the point (client
  // coordinates of the main window) and whether it lay in the client area.
  struct FileDrop {
    std::string name;
    TPoint point;
    bool inClientArea = false;
    bool operator<(const FileDrop &o) const { return name < o.name; }
  };
  // Opens the dropped files in the order of their names (equal names are
  // all kept); files that no template accepts are ignored silently.
  void EvDropFiles(const std::vector<FileDrop> &drops);
  void AddFiles(const std::multiset<FileDrop> &files);

  // ---- the progress gauge of a calculation
  // true makes the gauge (when there is none), false deletes it.
  void ShowProgressBar(bool show);
  ZURARAProgressIndicator *GetProgressIndicator() const { return progress_.get(); }
  void StepProgress();
  // The status bar: shown again when it is hidden; hidden when it is
  // visible (true then). The frame's status bar answers; without one,
  // nothing is hidden (false).
  virtual void ShowStatusBar();
  virtual bool HideStatusBar();

  // ---- IDEHost
  std::string AppName() const override { return GetName(); }
  std::string RegistryKey() const override { return QVNApplication::RegistryKey(); }
  QWidget *MainWidget() const override;
  // With a gauge: its text first, then the percentage; else nothing.
  void UpdateProgress(int percent, const std::string &text) override;

  // Appends each scenario with results that the print settings do not yet
  // list; listed ones stay listed.
  class AddScenarioToPrint : public UnaryFunctor<const Scenario *, void> {
   public:
    explicit AddScenarioToPrint(IDEPrintInfo &info) : info_(&info) {}
    void operator()(const Scenario *scenario) override;

   private:
    IDEPrintInfo *info_;
  };

 protected:
  // The first plain argument of the command line (neither an option nor
  // the program's name), or empty.
  virtual std::string CommandLineDocument() const;

 private:
  // Brackets a print or a preview: the counter is raised and, for a
  // preview, the main window disabled; both come back however it ends.
  class PrintScope;
  // The document's print settings, with every scenario that has results
  // and is not listed yet appended to its list (AddScenarioToPrint).
  IDEPrintInfo &OfferScenariosToPrint(QVNDocument &doc);
  // Prints steps 1 to 3: settings, scenarios, page set-up; the settings on
  // OK, else null.
  IDEPrintInfo *PreparePrint(QVNDocument &doc);
  void NotifyCurrentDoc(int event);
  // The MDI children take their size limits again (they lift them while a
  // print or preview runs).
  void UpdateChildSizeLimits();
  void EnsurePrinter();

  std::unique_ptr<QVNDocManager> docManager_;
  QVNMDIClient *mdiClient_ = nullptr;  // owned by the frame
  std::unique_ptr<THarbor> harbor_;
  TDockableControlBar *toolbar_ = nullptr;  // owned by the frame
  TStatusBar *statusBar_ = nullptr;         // owned by the frame
  QLabel *hintGadget_ = nullptr;            // owned by the status bar
  QLabel *debugHintGadget_ = nullptr;       // owned by the status bar
  std::unique_ptr<ZURARAProgressIndicator> progress_;
  IDEHost *oldHost_ = nullptr;
  bool toolbarOn_ = true;
  int printPreviewCount_ = 0;
  int argc_ = 0;
  char **argv_ = nullptr;
};
