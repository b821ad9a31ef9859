/*
 * Runs the workspace application: it builds the main window, binds command ids to handlers and
 * enablers, and drives opening, printing and previewing of the current document. Commands arrive
 * through FindCommand, act on the document that docManager_ calls current, and reach its views as
 * notifications. New views come back from the manager through callbacks and get an MDI child. The
 * manager, the MDI client, the harbour and the bars may be absent, so the methods test for them
 * before use. SetDocManager must run before documents can be opened, and InitMainWindow before
 * views get child windows.
 */
#include "ideapp.h"

#include "layoutwin.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPixmap>
#include <QWidget>
#include <QStringList>

#include <algorithm>
#include <filesystem>

#include "aboutdlg.h"
#include "dialog.h"
#include "gadgets.h"
#include "idepreview.h"
#include "ideprintinfo.h"
#include "pagesetup.h"
#include "print.h"
#include "progress.h"
#include "qvndoc.h"
#include "qvnmdi.h"
#include "startupwizard.h"
#include "uiconst.h"
#include "templatedlg.h"
#include "scenario.h"
#include "zuraradll.h"

namespace {
// The program's icon of a window: its pictures id and id + 1 of the
// module, the one or the other or both; null when the module has neither.
QIcon ProgramIcon(const TModule &module, int id) {
  QIcon icon;
  // For id 3 this tries pictures 3 and 4. When both fail the icon stays null, which callers test
  // so that they do not replace a window's icon with an empty one.
  for (int n : {id, id + 1}) {
    try {
      icon.addPixmap(LoadBitmapResource(module, TResId(n)));
    } catch (const std::exception &) {
      // a program without that picture keeps the other, or the toolkit's
    }
  }
  return icon;
}
}  // namespace

// Holds the application in its printing state for the length of a block. The state is a counter
// rather than a flag, so a scope opened inside another takes it from 1 to 2 and back to 1 without
// ending the outer one.
class IDEApp::PrintScope {
 public:
  PrintScope(IDEApp &app, bool disableMain) : app_(app) {
    // The counter changes before the children are told, because they choose their size limits by
    // whether a print is running. The destructor keeps the same order.
    ++app_.printPreviewCount_;
    app_.UpdateChildSizeLimits();
    TWindow *main = app_.GetMainWindow();
    if (disableMain && main && main->IsWindow()) {
      // The earlier state is kept so that a main window that was already disabled is not enabled
      // when the scope ends.
      wasEnabled_ = main->IsWindowEnabled();
      main->EnableWindow(false);
      disabled_ = true;
    }
  }
  ~PrintScope() {
    // The main window is looked up again instead of being remembered, since it may have been
    // closed or replaced while the print or preview ran.
    if (disabled_ && app_.GetMainWindow() && app_.GetMainWindow()->IsWindow())
      app_.GetMainWindow()->EnableWindow(wasEnabled_);
    --app_.printPreviewCount_;
    app_.UpdateChildSizeLimits();
  }
  // A copy would run the destructor a second time and lower the counter twice for one raise.
  PrintScope(const PrintScope &) = delete;
  PrintScope &operator=(const PrintScope &) = delete;

 private:
  IDEApp &app_;
  // True when this scope disabled the window itself; otherwise the destructor leaves the window's
  // state alone.
  bool disabled_ = false;
  bool wasEnabled_ = true;
};

// The base constructor runs before argc_ is set, so argc_ holds the count as the base left it, not
// necessarily the one passed in. argv_ keeps the caller's pointer without copying the strings, so
// the array must outlive this object.
IDEApp::IDEApp(const std::string &title, const std::string &docExtension, const std::string &templateExtension,
               const std::string &recentFileSettings, const std::string &registryKey,
               const std::string &helpFileName, TModule *module, int *argc, char **argv)
    : QVNApplication(title, docExtension, templateExtension, recentFileSettings, registryKey, helpFileName, module,
                     argc, argv),
      argc_(argc ? *argc : 0),
      argv_(argv) {
  // The previous host is remembered so that the destructor can put it back.
  oldHost_ = IDEHost::SetCurrent(this);
  SetCommand(CM_FILEPRINT, [this] { CmFilePrint(); });
  SetCommand(CM_FILEPRINTPREVIEW, [this] { CmFilePrintPreview(); });
  SetCommand(CM_FILEPAGESETUP, [this] { CmFilePageSetup(); });
  SetCommand(CM_FILEPRINTERSETUP, [this] { CmFilePrintSetup(); });
  SetCommand(CM_TOOLSSTARTUPWIZARD, [this] { CmToolsStartupWizard(); });
  SetCommand(CM_FILEOPENTEMPLATE, [this] { CmFileOpenTemplate(); });
  SetCommand(CM_VIEWTOOLBAR, [this] { CmViewToolbar(); });
  SetCommand(CM_PROPERTIESPROJECT, [this] { CmPropertiesProject(); });
  SetCommand(CM_HELPABOUT, [this] { CmHelpAbout(); });
  SetCommand(CM_FILEEXIT, [this] { CmFileExit(); });
  // Whenever the frame is up (Exit's enabler is the recent-file list's).
  SetEnabler(CM_HELPABOUT, [](TCommandEnabler &ce) { ce.Enable(true); });
  struct Notification {
    int id;
    int event;
  };
  // These commands differ just in the event sent to the current document's views, so a table of id
  // and event replaces a handler method for each.
  for (Notification n : {Notification{CM_WINDOWOPENALLWORKBOOKS, vnOpenAllWorkbooks},
                         {CM_WINDOWCLOSEALLWORKBOOKS, vnCloseAllWorkbooks},
                         {CM_WINDOWCLOSEALLWINDOWS, vnCloseAllViews},
                         {CM_WINDOWMINIMIZEALLWORKBOOKS, vnMinimizeAllWorkbooks},
                         {CM_WINDOWMINIMIZEALLWINDOWS, vnMinimizeAllViews},
                         {CM_WINDOWRESTOREALLWORKBOOKS, vnRestoreAllWorkbooks},
                         {CM_WINDOWRESTOREALLWINDOWS, vnRestoreAllViews}}) {
    // Captured by value, because the handler is called long after the loop variable is gone.
    int event = n.event;
    SetCommand(n.id, [this, event] { NotifyCurrentDoc(event); });
  }

  for (int id : {16810, 16820, 16830, 16840}) SetEnabler(id, [](TCommandEnabler &ce) { ce.Enable(true); });
  // Opening workbooks needs a scenario to open them for; a workspace document without one leaves
  // the command disabled.
  SetEnabler(CM_WINDOWOPENALLWORKBOOKS, [this](TCommandEnabler &ce) {
    QVNDocument *d = GetCurrentWorkspaceDoc();
    ce.Enable(d && d->HasScenario());
  });
  // Asks the views themselves: the command is enabled as soon as one of them answers that it is a
  // workbook.
  auto hasWorkbook = [this](TCommandEnabler &ce) {
    TDocument *d = docManager_ ? docManager_->GetCurrentDoc() : nullptr;
    ce.Enable(d && d->QueryViews(vnIsWorkbook) != nullptr);
  };
  for (int id : {CM_WINDOWCLOSEALLWORKBOOKS, CM_WINDOWMINIMIZEALLWORKBOOKS, CM_WINDOWRESTOREALLWORKBOOKS})
    SetEnabler(id, hasWorkbook);
  // Here a view of whatever kind is enough, unlike the workbook test above.
  auto hasWindow = [this](TCommandEnabler &ce) {
    TDocument *d = docManager_ ? docManager_->GetCurrentDoc() : nullptr;
    ce.Enable(d && !d->GetViews().empty());
  };
  for (int id : {CM_WINDOWCLOSEALLWINDOWS, CM_WINDOWMINIMIZEALLWINDOWS, CM_WINDOWRESTOREALLWINDOWS})
    SetEnabler(id, hasWindow);
  for (int id : {CM_FILEPRINT, CM_FILEPRINTERSETUP, CM_FILEPRINTPREVIEW})
    SetEnabler(id, [this](TCommandEnabler &ce) { CePrint(ce); });
  auto isWorkspaceDoc = [this](TCommandEnabler &ce) { ce.Enable(GetCurrentWorkspaceDoc() != nullptr); };
  SetEnabler(CM_FILEPAGESETUP, isWorkspaceDoc);
  SetEnabler(CM_PROPERTIESPROJECT, isWorkspaceDoc);
  SetEnabler(CM_VIEWTOOLBAR, [this](TCommandEnabler &ce) {
    ce.Enable(true);
    // The check mark follows the switch, not the bar's place in the harbour, so CmViewToolbar must
    // keep the two in step.
    ce.SetCheck(toolbarOn_ ? 1 : 0);
  });
}

// The order matters. The manager is released here rather than with the members, because harbor_,
// declared after it, would by then be destroyed, and the host would already have been put back.
// The host is restored only if this object is still the current one, so that a host installed
// later is not displaced.
IDEApp::~IDEApp() {
  progress_.reset();
  // Documents close while the application (and its module) still exist.
  docManager_.reset();
  if (IDEHost::Current() == this) IDEHost::SetCurrent(oldHost_);
}

// Three parties can refuse, in this order: the document, the manager's flush of it, and the base.
// The base is not asked once one of the others has refused.
bool IDEApp::CanClose() {
  // The workspace holds one document at a time: the current one.
  if (TDocument *doc = docManager_ ? docManager_->GetCurrentDoc() : nullptr)
    if (!doc->CanClose() || !docManager_->FlushDoc(*doc)) return false;
  return QVNApplication::CanClose();
}

// Taking a new manager destroys the one held before. Null is accepted and leaves the application
// without a manager. The callbacks capture this, which holds because the application owns the
// manager and releases it in its destructor.
void IDEApp::SetDocManager(std::unique_ptr<QVNDocManager> manager) {
  docManager_ = std::move(manager);
  if (!docManager_) return;
  docManager_->OnDocumentPath = [this](const std::string &path) { EvOwlDocument(path); };
  docManager_->OnViewCreated = [this](TView &view) { EvNewView(view); };
}

QVNDocument *IDEApp::GetCurrentWorkspaceDoc() const {
  return docManager_ ? dynamic_cast<QVNDocument *>(docManager_->GetCurrentDoc()) : nullptr;
}

bool IDEApp::OpenRecentFile(const std::string &path) {
  TDocTemplate *tpl = docManager_ ? docManager_->MatchTemplate(path) : nullptr;
  // With an error code the file test reports failure as false instead of throwing, so an
  // unreachable path is treated like a missing file.
  std::error_code ec;
  if (!tpl || !std::filesystem::is_regular_file(path, ec)) {
    RemoveMenuChoice(path);
    return false;
  }
  return docManager_->CreateDoc(tpl, path.c_str()) != nullptr;
}

// The base's table wins when both know an id. The result points into the table that holds the
// handler, so it must not be kept beyond the life of that table.
const TEventHandler::Handler *IDEApp::FindCommand(int id) const {
  if (const Handler *h = QVNApplication::FindCommand(id)) return h;
  return docManager_ ? docManager_->FindCommand(id) : nullptr;
}

// Searched separately from the command, so a handler from one table can be paired with an enabler
// from the other.
const TEventHandler::Enabler *IDEApp::FindEnabler(int id) const {
  if (const Enabler *e = QVNApplication::FindEnabler(id)) return e;
  return docManager_ ? docManager_->FindEnabler(id) : nullptr;
}

TDialog *IDEApp::GetStartupWizard() { return new StartupWizard(GetMainWindow(), 0, nullptr); }

// On Cancel the caller's path is left untouched.
bool IDEApp::ChooseTemplate(std::string &path) {
  OpenTemplateDlg dlg(GetMainWindow(), 57, nullptr);
  if (dlg.Execute() != IDOK) return false;
  path = dlg.GetPath();
  return true;
}

void IDEApp::CmFileOpenTemplate() {
  std::string path;
  if (!ChooseTemplate(path) || !docManager_) return;
  TDocTemplate *tpl = docManager_->MatchTemplate(path);
  if (!tpl) return;
  // The event goes to the document just created, not through NotifyCurrentDoc, so it does not
  // depend on which document is current. A failed creation sends nothing.
  if (TDocument *doc = docManager_->CreateDoc(tpl, path.c_str())) doc->NotifyViews(vnOpenAllWorkbooks);
}

// Creates the frame first, then hangs the decorations on it. Steps that need a native handle come
// after Create and test for it.
void IDEApp::InitMainWindow() {
  mdiClient_ = new QVNMDIClient;
  auto *frame = new QVNMDIFrame(GetName(), 0, *mdiClient_, true, GetModule());
  frame->Attr.Style |= WS_VISIBLE;
  harbor_ = std::make_unique<THarbor>(*frame);
  // The status bar first: its switch is a decoration of the frame.
  statusBar_ = new TStatusBar(frame, TStatusBar::Recessed, 0);
  statusBar_->Attr.Id = IDW_STATUSBAR;
  // Set before Create, so that GetMainWindow already answers for code that runs during creation.
  SetMainWindow(frame);
  frame->Create();
  if (QWidget *w = frame->GetHandle(); w && GetModule())
    if (QIcon icon = ProgramIcon(*GetModule(), 1); !icon.isNull()) w->setWindowIcon(icon);
  frame->Insert(*statusBar_, alBottom);
  // Without a layout the two gadget pointers stay null, and the hint setters then do nothing.
  if (QWidget *bar = statusBar_->GetHandle(); bar && bar->layout()) {
    // Two recessed gadgets of ten characters beside the status text.
    for (QLabel **gadget : {&hintGadget_, &debugHintGadget_}) {
      auto *label = new QLabel(bar);
      label->setFrameShape(QFrame::Panel);
      label->setFrameShadow(QFrame::Sunken);
      label->setAlignment(Qt::AlignCenter);
      // With an average character width of 7 pixels this gives 10 * 7 + 6 = 76 pixels. It is a
      // minimum, so longer text can widen the label.
      label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 10 + 6);
      bar->layout()->addWidget(label);
      *gadget = label;
    }
  }
  frame->SetMenuDescr(CreateMenuDescr());
  if (TModule *m = GetModule(); m && frame->GetHandle()) {
    try {
      TAccelTable::Load(*m, 100).Install(frame->GetHandle(), frame);
    } catch (const TXOwl &) {
      // a program without accelerators has only its menus
    }
  }
  // A bar that already exists is kept; CreateToolbar may also be overridden to return null, in
  // which case the frame goes without one.
  if (!toolbar_) toolbar_ = CreateToolbar(frame);
  if (toolbar_) {
    harbor_->Insert(*toolbar_, alTop);
    frame->ApplyTooltips(*toolbar_);
    frame->BindToolBar(toolbar_->ToolBar());
  }
  if (QWidget *w = frame->GetHandle()) w->showMaximized();
  if (mdiClient_) mdiClient_->DragAcceptFiles(true);
}

// Builds the bar without docking it. A button's picture and its text both come from the module,
// looked up by the command id; without a module the buttons show their numbers.
TDockableControlBar *IDEApp::CreateToolbar(TWindow *parent) const {
  auto *bar = new TDockableControlBar(parent, TControlBar::Horizontal);
  bar->Attr.Id = CM_VIEWTOOLBAR;
  bar->SetCaption(IdeString(IdeStrings::DesktopCaption));
  bar->SetHintMode(2);
  TModule *m = GetModule();
  auto add = [&](int id) {
    QPixmap glyph;
    if (m) {
      try {
        glyph = LoadBitmapResource(*m, TResId(id));
      } catch (const std::exception &) {
        // a command without a picture shows its text
      }
    }
    std::string text = m ? m->LoadString(static_cast<unsigned>(id)) : std::string();
    // The part after the first line break is the button's text: "Open a file\nOpen" gives "Open".
    // A string with nothing after the break ends up empty and falls back to the id, such as
    // "24332".
    if (std::size_t nl = text.find('\n'); nl != std::string::npos) text = text.substr(nl + 1);
    bar->AddButton(id, glyph, text.empty() ? std::to_string(id) : text);
  };
  for (int id : {24331, 24332, 24333}) add(id);
  bar->AddSeparator();
  for (int id : {CM_FILEPRINTPREVIEW, CM_FILEPRINT, CM_FILEPAGESETUP}) add(id);
  bar->AddSeparator();
  for (int id : {24322, 24323, 24324, 24351}) add(id);
  bar->AddSeparator();
  for (int id : {CM_PROPERTIESPROJECT, QVNApplication::CM_HELPCONTENTS}) add(id);
  return bar;
}

void IDEApp::InsertControlBar(TControlBar &bar, TAbsLocation where, const TPoint *point) {
  if (!harbor_) return;
  // The bar must not be placed relative to itself, and alNone names no edge to share, so both
  // cases take the plain insertion below. When the edge is shared, point is ignored and the
  // desktop bar decides the place: with both at alTop the new bar goes to its right, with both at
  // alLeft below it.
  if (toolbar_ && &bar != toolbar_ && harbor_->IsDocked(*toolbar_) && harbor_->GetLocation(*toolbar_) == where &&
      where != alNone) {
    TRelPosition rp = (where == alLeft || where == alRight) ? rpBelow : rpRightOf;
    harbor_->Insert(bar, where, nullptr, toolbar_, rp);
  } else {
    harbor_->Insert(bar, where, point);
  }
  if (auto *frame = dynamic_cast<QVNMDIFrame *>(GetMainWindow())) frame->ApplyTooltips(bar);
  // A view's bar runs its buttons through the frame, as the desktop bar
  // does: its commands start at the focus, its enablers run with the
  // frame's.
  if (TWindow *frame = GetMainWindow(); frame && bar.ToolBar()) frame->BindToolBar(bar.ToolBar());
}

void IDEApp::UpdateChildSizeLimits() {
  if (mdiClient_)
    for (TMDIChild *c : mdiClient_->GetMDIChildren()) c->UpdateSizeLimits();
}

void IDEApp::RemoveControlBar(TControlBar &bar) {
  if (harbor_) harbor_->Remove(bar);
}

void IDEApp::SetStatusText(const char *text) {
  if (statusBar_) statusBar_->SetText(text ? text : "");
}

void IDEApp::SetWindowHint(const char *text) {
  if (hintGadget_) hintGadget_->setText(QString::fromUtf8(text ? text : ""));
}

void IDEApp::SetDebugHint(const char *text) {
  if (debugHintGadget_) debugHintGadget_->setText(QString::fromUtf8(text ? text : ""));
}

// The setter decodes UTF-8 and toStdString encodes it again, so valid UTF-8 text comes back
// unchanged.
std::string IDEApp::GetWindowHint() const { return hintGadget_ ? hintGadget_->text().toStdString() : std::string(); }

std::string IDEApp::GetDebugHint() const {
  return debugHintGadget_ ? debugHintGadget_->text().toStdString() : std::string();
}

TWindow *IDEApp::ActiveChild() const { return mdiClient_ ? mdiClient_->GetActiveMDIChild() : nullptr; }

// Removing the bar keeps toolbar_, so the same object can be docked again. It returns to the top
// edge, even if it was docked elsewhere before.
void IDEApp::DockToolbar(bool show) {
  if (!toolbar_ || !harbor_) return;
  if (show) harbor_->Insert(*toolbar_, alTop);
  else harbor_->Remove(*toolbar_);
}

// The routed command is a switch, the same one HideStatusBar sends, so visibility is tested first;
// otherwise a second call would hide the bar again.
void IDEApp::ShowStatusBar() {
  if (statusBar_ && statusBar_->GetHandle() && !statusBar_->IsWindowVisible() && GetMainWindow())
    GetMainWindow()->RouteCommand(IDW_STATUSBAR);
}

// True tells the caller that this call hid the bar, so that it knows whether to show it again
// afterwards.
bool IDEApp::HideStatusBar() {
  if (statusBar_ && statusBar_->IsWindowVisible() && GetMainWindow()) {
    GetMainWindow()->RouteCommand(IDW_STATUSBAR);
    return true;
  }
  return false;
}

bool IDEApp::RunPageSetup(QVNDocument &doc, IDEPrintInfo &info) {
  QVNPageSetupDlg sheet(doc, &info, doc.Objects(), GetMainWindow(), PageSetupIds::Frame);
  return sheet.Execute() == IDOK;
}

bool IDEApp::PrintPrintout(TPrinter &printer, TPrintout &printout) {
  return printer.Print(MainWidget(), printout, true);
}

void IDEApp::RunPreview(TPrinter &printer, TPrintout &printout, TWindow *dataWindow) {
  // The title string is a temporary that lives until the window is constructed; its pointer is not
  // valid after this statement.
  IDEPreviewWindow preview(GetMainWindow(), &printer, &printout, dataWindow,
                           IdeString(IdeStrings::PrintPreviewTitle).c_str(), new TLayoutWindow(nullptr));
  preview.SetupWindow();
  preview.Execute();
}

QWidget *IDEApp::MainWidget() const { return GetMainWindow() ? GetMainWindow()->GetHandle() : nullptr; }

void IDEApp::UpdateProgress(int percent, const std::string &text) {
  if (!progress_) return;
  progress_->AddMessage(text);
  // The clamp comes before the cast because -1 converted to unsigned would be 4294967295 rather
  // than 0. No upper limit is applied here.
  progress_->Set(static_cast<unsigned>(std::max(percent, 0)));
}

void IDEApp::ShowProgressBar(bool show) {
  // Repeated calls with true keep the running gauge and its progress instead of starting a new
  // one.
  if (show && !progress_) progress_ = std::make_unique<ZURARAProgressIndicator>(this);
  if (!show) progress_.reset();
}

void IDEApp::StepProgress() {
  if (progress_) progress_->Step();
}

// The HasScenario test makes repeated offers harmless: a scenario offered by a preview and again
// by a print is listed once.
void IDEApp::AddScenarioToPrint::operator()(const Scenario *scenario) {
  if (scenario && !info_->HasScenario(scenario) && scenario->HasResults()) info_->AddScenario(scenario);
}

void IDEApp::NotifyCurrentDoc(int event) {
  TDocument *d = docManager_ ? docManager_->GetCurrentDoc() : nullptr;
  if (d) d->NotifyViews(event);
}

// The printer is made on first need. Callers dereference GetPrinter right after this call.
void IDEApp::EnsurePrinter() {
  if (!GetPrinter()) SetPrinterA(new TPrinter);
}

// With an MDI client the active child decides alone, even if the document has views; the view test
// serves an application without a client.
bool IDEApp::HasActiveView() const {
  if (mdiClient_) return ActiveChild() != nullptr;
  TDocument *d = docManager_ ? docManager_->GetCurrentDoc() : nullptr;
  return d && !d->GetViews().empty();
}

// The view is tested first, so that no printer is created merely to update menus while nothing is
// open.
void IDEApp::CePrint(TCommandEnabler &ce) {
  if (!HasActiveView()) {
    ce.Enable(false);
    return;
  }
  EnsurePrinter();
  ce.Enable(GetPrinter()->IsAvailable());
}

// Only appends, so scenarios listed earlier are kept. The reference points into the document's own
// settings, which are therefore changed at once, before a dialog is confirmed.
IDEPrintInfo &IDEApp::OfferScenariosToPrint(QVNDocument &doc) {
  IDEPrintInfo &info = doc.GetPrintInfo();
  AddScenarioToPrint add(info);
  doc.ForEachScenario(add);
  return info;
}

// Null means the sheet was cancelled. The scenarios appended before it opened stay listed, but the
// document is not marked changed for them.
IDEPrintInfo *IDEApp::PreparePrint(QVNDocument &doc) {
  IDEPrintInfo &info = OfferScenariosToPrint(doc);
  if (!RunPageSetup(doc, info)) return nullptr;
  // The print settings are part of the saved document.
  doc.SetDirty(true);
  return &info;
}

void IDEApp::CmFilePrint() {
  QVNDocument *doc = GetCurrentWorkspaceDoc();
  if (!doc || !PreparePrint(*doc)) return;
  EnsurePrinter();
  // Created after the page set-up, so that the printout is built when the settings are final. It
  // is declared before the scope, so it outlives it.
  std::unique_ptr<TPrintout> printout(CreatePrintout());
  if (!printout) return;
  OfferDocumentPdfFile(*GetPrinter());
  PrintScope scope(*this, false);
  if (!PrintPrintout(*GetPrinter(), *printout)) GetPrinter()->TellError(MainWidget(), AppName());
}

void IDEApp::OfferDocumentPdfFile(TPrinter &printer) const {
  const QVNDocument *doc = GetCurrentWorkspaceDoc();
  if (!doc || doc->GetDocPath().empty()) return;
  // A document at /work/plan.abc offers /work/plan.pdf; of a name such as a.b.c only the last
  // extension is replaced.
  printer.SetPdfFile(std::filesystem::path(doc->GetDocPath()).replace_extension(".pdf").string());
}

void IDEApp::CmFilePrintPreview() {
  // The preview shows what printing would print now: the stages with
  // results are offered to the settings as printing offers them, with no
  // set-up sheet. The document is not marked changed for it; printing
  // would list the same stages at its start.
  if (QVNDocument *doc = GetCurrentWorkspaceDoc()) OfferScenariosToPrint(*doc);
  EnsurePrinter();
  std::unique_ptr<TPrintout> printout(CreatePrintout());
  if (!printout) return;
  PrintScope scope(*this, true);
  TDocument *d = docManager_ ? docManager_->GetCurrentDoc() : nullptr;
  TWindow *dataWindow = nullptr;
  // The first view stands for the document; with no views the preview gets a null data window.
  if (d && !d->GetViews().empty()) dataWindow = d->GetViews().front()->GetWindow();
  RunPreview(*GetPrinter(), *printout, dataWindow);
}

void IDEApp::CmFilePageSetup() {
  QVNDocument *doc = GetCurrentWorkspaceDoc();
  // The result is not needed: PreparePrint has already stored the choices and marked the document
  // changed.
  if (doc) PreparePrint(*doc);
}

// The arguments given to the constructor take precedence, and Qt's list is read only when there
// were none. Both loops start at 1 to skip the program's name. From "-x plan.abc" the result is
// "plan.abc"; a file name that begins with a dash counts as an option.
std::string IDEApp::CommandLineDocument() const {
  std::vector<std::string> args;
  if (argv_ && argc_ > 0) {
    for (int i = 1; i < argc_ && argv_[i]; ++i) args.emplace_back(argv_[i]);
  } else if (QCoreApplication::instance()) {
    QStringList list = QCoreApplication::arguments();
    for (int i = 1; i < list.size(); ++i) args.push_back(list[i].toStdString());
  }
  for (const std::string &a : args)
    if (!a.empty() && a[0] != '-') return a;
  return {};
}

void IDEApp::CmToolsStartupWizard() {
  // FirstStart uses up its one true answer here, so a document on the command line is tried on the
  // first call alone. If it is missing, matches no template or cannot be created, the wizard runs
  // instead.
  if (FirstStart()) {
    std::string path = CommandLineDocument();
    std::error_code ec;
    if (!path.empty() && docManager_ && std::filesystem::exists(path, ec)) {
      TDocTemplate *tpl = docManager_->MatchTemplate(path);
      if (tpl && docManager_->CreateDoc(tpl, path.c_str())) return;
    }
  }
  std::unique_ptr<TDialog> wizard(GetStartupWizard());
  if (wizard) wizard->Execute();
}

void IDEApp::CmPropertiesProject() {
  if (QVNDocument *doc = GetCurrentWorkspaceDoc()) doc->EditProjectInfo(GetMainWindow());
}

void IDEApp::CmHelpAbout() {
  AboutDlg about(GetMainWindow());
  about.Execute();
}

void IDEApp::CmFileExit() {
  if (TWindow *main = GetMainWindow(); main && main->IsWindow()) main->EvClose();
}

void IDEApp::CmViewToolbar() {
  toolbarOn_ = !toolbarOn_;
  DockToolbar(toolbarOn_);
  if (TWindow *child = ActiveChild()) child->SendMessage(ZURARAMsg::DisplayToolbar, toolbarOn_ ? 1 : 0, 0);
}

void IDEApp::EvNewView(TView &view) {
  // Without a client window there is nowhere to put a child, and the view is left as it is.
  if (!mdiClient_ || !mdiClient_->IsWindow()) return;
  TWindow *window = view.GetWindow();
  auto *child = new QVNMDIChild(*mdiClient_, "", window, false, nullptr);
  bool stockyard = view.Notify(vnIsStockyard, nullptr);
  child->SetStockyard(stockyard);
  // The icons before the window, so that its caption shows them from the
  // first painting, whichever way the document came.
  int large = stockyard ? 3 : view.Notify(vnIsWorkbook, nullptr) ? 5 : 0;
  // Zero marks a view that is neither kind and keeps the default icon. A view that answered to
  // both would get the stockyard's, which is tested first.
  if (large && GetModule())
    if (QIcon icon = ProgramIcon(*GetModule(), large); !icon.isNull()) child->SetIcon(icon);
  child->Create();
  child->ShowWindow(SW_SHOW);
}

void IDEApp::EvDropFiles(const std::vector<FileDrop> &drops) {
  // Names are compared byte by byte, so "B" sorts before "a". The drop point and the client-area
  // flag play no part in the order.
  std::multiset<FileDrop> files(drops.begin(), drops.end());
  AddFiles(files);
}

void IDEApp::AddFiles(const std::multiset<FileDrop> &files) {
  if (!docManager_) return;
  for (const FileDrop &f : files) {
    TDocTemplate *tpl = docManager_->MatchTemplate(f.name);
    if (tpl) docManager_->CreateDoc(tpl, f.name.c_str());
  }
}
