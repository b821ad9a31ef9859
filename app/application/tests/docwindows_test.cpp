// The frame and the windows of a document in the running program
// (offscreen): a document that closes takes every window of it along (its
// stockyard, its workbooks and their tool bars) before anything else can
// reach them, whether it closes through File › Close, through the
// construction wizard or through another document opening in its place;
// File › Exit, Help › About and Properties › Project… whenever the frame
// is up.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "aboutdlg.h"
#include "bastraapp.h"
#include "bastradoc.h"
#include "bastrastockyard.h"
#include "bastraworkbook.h"
#include "constructionwizardui.h"
#include "engobjui.h"
#include "frame_testing.h"
#include "geoguide1.h"
#include "listpane.h"
#include "mdi.h"
#include "owncombo.h"
#include "projinfoui.h"
#include "qvnmdi.h"
#include "stage.h"
#include "uiconst.h"
#include "ui_support.h"
#include "workspace_test.h"

namespace {

class DocumentWindowsTest : public FrameTest {
 protected:
  bool Run(int id) { return app->GetMainWindow()->RouteCommand(id); }

  // Runs the construction wizard through its steps to Go: the document it
  // makes, that document's stockyard and its stage.
  void RunWizard() {
    GoSoon();
    ASSERT_TRUE(Run(BastraApp::CM_CONSTRUCTIONWIZARD));
    WaitMs(30);
    wizardDoc = app->GetCurrentDoc();
    ASSERT_NE(wizardDoc, nullptr);
    wizardYard = dynamic_cast<BastraStockyard *>(wizardDoc->GetStockyard());
    ASSERT_NE(wizardYard, nullptr);
    wizardStage = nullptr;
    for (EngineeringObject *o : wizardDoc->Objects())
      if (!wizardStage) wizardStage = dynamic_cast<Stage *>(o);
    ASSERT_NE(wizardStage, nullptr);
  }
  BastraDoc *wizardDoc = nullptr;
  BastraStockyard *wizardYard = nullptr;
  Stage *wizardStage = nullptr;

  // A document with its stockyard and the workbook of its one stage,
  // saved at path and then changed.
  BastraDoc *OpenChangedDocument(const std::string &path) {
    auto *doc = static_cast<BastraDoc *>(app->GetDocManager()->CreateDoc(
        app->GetDocManager()->GetTemplates().front(), nullptr, nullptr, dtNewDoc));
    if (!doc) return nullptr;
    auto *yard = dynamic_cast<BastraStockyard *>(doc->GetViews().front());
    auto *stage = new Stage("Stage 1", false);
    doc->Add(stage);
    EXPECT_TRUE(yard->OpenWorkbook(stage));
    WaitMs(30);
    prompter.fileAnswers.push_back({path, 1});
    EXPECT_TRUE(Run(QVNDocManager::CM_FILESAVEAS));
    doc->SetDirty(true);
    return doc;
  }
  std::vector<TMDIChild *> Children() const { return app->GetMDIClient()->GetMDIChildren(); }
  // The frames the user sees in the client area.
  int Frames() const { return static_cast<int>(app->GetMDIClient()->Area()->subWindowList().size()); }
  // Every window of the current document, each held by one frame.
  void ExpectOneFramePerView() {
    TDocument *doc = app->GetDocManager()->GetCurrentDoc();
    const std::size_t views = doc ? doc->GetViews().size() : 0;
    EXPECT_EQ(Children().size(), views);
    EXPECT_EQ(Frames(), static_cast<int>(views));
    for (TMDIChild *c : Children()) {
      ASSERT_NE(c->GetClientWindow(), nullptr);
      bool found = false;
      for (TView *v : doc->GetViews()) found = found || v->GetWindow() == c->GetClientWindow();
      EXPECT_TRUE(found) << c->GetCaption();
    }
  }
  // Every frame is activated in turn, as the user's clicks do.
  void ActivateEach() {
    for (QMdiSubWindow *sub : app->GetMDIClient()->Area()->subWindowList()) {
      app->GetMDIClient()->Area()->setActiveSubWindow(sub);
      WaitMs(5);
    }
  }
  static int Workbooks(TDocument &doc) {
    int n = 0;
    for (TView *v : doc.GetViews()) n += dynamic_cast<BastraWorkbook *>(v) != nullptr;
    return n;
  }
  // The user of the construction wizard: every step as it comes, then Go.
  static void GoSoon() {
    Soon([] {
      for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *w = dynamic_cast<ConstructionWizard *>(TWindow::FromWidget(t)); w && t->isVisible()) {
          for (int i = 0; i < 5; ++i) ASSERT_TRUE(w->SelectNext());
          w->CmGo();
          return;
        }
    });
  }

  // The state the route gives a command.
  bool Enabled(int id) {
    TCommandEnabler ce(id);
    app->GetMainWindow()->RouteEnabler(ce);
    return ce.IsEnabled();
  }
  // The first modal dialog of type T that shows is handed to act, then
  // cancelled unless act closed it; whether one showed.
  template <class T>
  static void WithDialogSoon(bool &shown, std::function<void(T &)> act = nullptr) {
    Soon([&shown, act] {
      for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *w = dynamic_cast<T *>(TWindow::FromWidget(t)); w && t->isVisible()) {
          shown = true;
          if (act) act(*w);
          if (w->IsWindow()) w->Destroy(IDCANCEL);
          return;
        }
    });
  }

};

// File › Close takes the stockyard's and the workbook's frames with the
// document; File › Open then shows the saved document's stockyard alone,
// and every frame can be activated.
TEST_F(DocumentWindowsTest, FileCloseTakesEveryFrameAndFileOpenShowsOnlyTheNewDocumentsWindows) {
  const std::string path = Path("closed.qzd");
  BastraDoc *doc = OpenChangedDocument(path);
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(Children().size(), 2u);
  prompter.answer = IDNO;  // not saved again
  ASSERT_TRUE(Run(QVNDocManager::CM_FILECLOSE));
  WaitMs(30);
  EXPECT_TRUE(app->GetDocManager()->GetDocuments().empty());
  EXPECT_TRUE(Children().empty());
  EXPECT_EQ(Frames(), 0) << "no empty frame stays behind";
  EXPECT_EQ(BastraWorkbook::OpenCount(), 0);

  prompter.fileAnswers.push_back({path, 1});
  ASSERT_TRUE(Run(QVNDocManager::CM_FILEOPEN));
  WaitMs(30);
  ASSERT_EQ(app->GetDocManager()->GetDocuments().size(), 1u);
  ExpectOneFramePerView();
  ActivateEach();
  ExpectOneFramePerView();
}

// The wizard closes the changed document first: saved (Yes) or not (No),
// the new document's stockyard and workbooks are the only frames, with one
// workbook for each of its stages, and each can be activated.
TEST_F(DocumentWindowsTest, TheWizardReplacesTheDocumentsWindowsWhetherTheOldOneIsSavedOrNot) {
  for (int answer : {IDYES, IDNO}) {
    SCOPED_TRACE(answer == IDYES ? "saved" : "not saved");
    BastraDoc *old = OpenChangedDocument(Path(answer == IDYES ? "yes.qzd" : "no.qzd"));
    ASSERT_NE(old, nullptr);
    prompter.answer = answer;
    GoSoon();
    ASSERT_TRUE(Run(BastraApp::CM_CONSTRUCTIONWIZARD));
    WaitMs(30);
    ASSERT_EQ(app->GetDocManager()->GetDocuments().size(), 1u);
    BastraDoc *made = app->GetCurrentDoc();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made, old);
    ExpectOneFramePerView();
    int stages = 0;
    for (EngineeringObject *o : made->Objects()) stages += dynamic_cast<Stage *>(o) != nullptr;
    EXPECT_EQ(Workbooks(*made), stages);
    ActivateEach();
    ExpectOneFramePerView();
    made->SetDirty(false);
    ASSERT_TRUE(app->GetDocManager()->CloseDoc(made));
    WaitMs(10);
    EXPECT_EQ(Frames(), 0);
  }
}

// Window › Close All Workbooks takes the workbooks' frames, not only the
// windows inside them.
TEST_F(DocumentWindowsTest, ClosingAllWorkbooksTakesTheirFrames) {
  BastraDoc *doc = OpenChangedDocument(Path("books.qzd"));
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(Run(IDEApp::CM_WINDOWCLOSEALLWORKBOOKS));
  WaitMs(30);
  EXPECT_EQ(Frames(), 1) << "the stockyard's frame alone";
  ActivateEach();
  ASSERT_EQ(Children().size(), 1u);
  auto *child = dynamic_cast<QVNMDIChild *>(Children().front());
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->IsStockyard());
  doc->SetDirty(false);
}

// A workbook whose window goes leaves its document's views at once, by
// Window › Close All › Workbooks or by its close box: a change the
// document announces afterwards (here a design standard chosen from the
// menu, which clears the results) reaches only the windows that are open,
// and a workbook opened again from the stockyard shows the change.
TEST_F(DocumentWindowsTest, AChangeAfterTheWorkbooksClosedReachesOnlyTheOpenWindows) {
  ASSERT_NO_FATAL_FAILURE(RunWizard());
  BastraDoc *doc = wizardDoc;
  BastraStockyard *yard = wizardYard;
  Stage *stage = wizardStage;
  auto openBooks = [&] {
    std::vector<BastraWorkbook *> books;
    for (TView *v : doc->GetViews())
      if (auto *b = dynamic_cast<BastraWorkbook *>(v)) books.push_back(b);
    return books;
  };
  // Another standard than the document's: CP2, or Geoguide 1 when CP2 is it.
  auto changeStandard = [&] {
    ASSERT_TRUE(Run(dynamic_cast<const CP2 *>(doc->GetDesignStandard()) ? 16511 : 16501));
    WaitMs(10);
  };
  ASSERT_EQ(openBooks().size(), 1u);
  openBooks().front()->RouteCommand(16679);  // Calculate All
  ASSERT_TRUE(stage->HasResults());

  ASSERT_TRUE(Run(IDEApp::CM_WINDOWCLOSEALLWORKBOOKS));
  WaitMs(20);
  EXPECT_TRUE(openBooks().empty()) << "a closed workbook is no view of the document";
  EXPECT_EQ(doc->GetViews().size(), 1u);
  ASSERT_NO_FATAL_FAILURE(changeStandard());
  EXPECT_FALSE(stage->HasResults());

  // Opened again from the stockyard, the workbook shows the stage without
  // results; its close box takes it out of the views as well.
  app->GetMDIClient()->ActivateChild(dynamic_cast<TMDIChild *>(yard->GetParentO()));
  yard->SetSelObject(stage);
  ASSERT_TRUE(yard->RouteCommand(Stockyard::CM_WINDOWOPENCURRENTWORKBOOK));
  WaitMs(20);
  ASSERT_EQ(openBooks().size(), 1u);
  BastraWorkbook *book = openBooks().front();
  TCommandEnabler asBuilt(BastraWorkbook::CM_EARTHPRASBUILT);
  book->RouteEnabler(asBuilt);
  EXPECT_FALSE(asBuilt.IsEnabled()) << "the results went with the change";
  auto *child = dynamic_cast<TMDIChild *>(book->GetParentO());
  ASSERT_NE(child, nullptr);
  child->SubWindow()->close();
  WaitMs(20);
  EXPECT_TRUE(openBooks().empty());
  ASSERT_NO_FATAL_FAILURE(changeStandard());
  EXPECT_EQ(doc->GetViews().size(), 1u);
  EXPECT_EQ(Frames(), 1) << "the stockyard's frame alone";
  doc->SetDirty(false);
}

// A workbook activated by any route (the Window list, its title bar,
// Window › Restore All) gives the frame's menus and tool bar its commands
// at once, wherever the focus was before; the tool bar's earth-pressure
// button is down on every earth-pressure tab.
TEST_F(DocumentWindowsTest, AWorkbookActivatedByAnyRouteEnablesTheFramesCommandsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(RunWizard());
  BastraWorkbook *book = nullptr;
  for (TView *v : wizardDoc->GetViews())
    if (!book) book = dynamic_cast<BastraWorkbook *>(v);
  ASSERT_NE(book, nullptr);
  auto *bookChild = dynamic_cast<TMDIChild *>(book->GetParentO());
  auto *yardChild = dynamic_cast<TMDIChild *>(wizardYard->GetParentO());
  ASSERT_NE(bookChild, nullptr);
  ASSERT_NE(yardChild, nullptr);
  ASSERT_NE(BastraWorkbook::SharedToolbar(), nullptr);
  QToolBar *tb = BastraWorkbook::SharedToolbar()->ToolBar();
  ASSERT_NE(tb, nullptr);
  auto button = [tb](int id) -> QAction * {
    for (QAction *a : tb->actions())
      if (TWindow::ActionCommand(a) == id) return a;
    return nullptr;
  };
  // Calculate All, Clear Results, Reset Engine, the drawing board, Zoom In:
  // the menus' state and the tool bar's, as they are once the activation is
  // over (the events it posted handled, no idle time between).
  const int menuIds[] = {16679, 16685, 16699, 16261, 16752};
  const int buttonIds[] = {16679, 16261, 16752};
  auto state = [&] {
    WaitMs(0);
    std::vector<bool> s;
    for (int id : menuIds) s.push_back(Enabled(id));
    for (int id : buttonIds) s.push_back(button(id) && button(id)->isEnabled());
    return s;
  };
  // Each route starts from the stockyard active, with the focus in its
  // objects pane.
  auto fromTheStockyard = [&] {
    app->GetMainWindow()->GetHandle()->activateWindow();
    app->GetMDIClient()->ActivateChild(yardChild);
    WaitMs(5);
    wizardYard->GetObjectsPane()->GetHandle()->setFocus();
    WaitMs(5);
    app->GetMainWindow()->UpdateCommandUI();
  };
  fromTheStockyard();
  app->GetMDIClient()->ActivateChild(bookChild);
  // Every one of them is on for the calculable stage's workbook.
  const std::vector<bool> on(std::size(menuIds) + std::size(buttonIds), true);
  EXPECT_EQ(state(), on) << "from the Window list";

  fromTheStockyard();
  QMdiSubWindow *sub = bookChild->SubWindow();
  ASSERT_NE(sub, nullptr);
  // A click on the title bar gives the focus to the frame of the child
  // itself (not to the view inside), which activates it.
  sub->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(app->GetMDIClient()->GetActiveMDIChild(), bookChild);
  EXPECT_EQ(state(), on) << "by its title bar";

  ASSERT_TRUE(Run(IDEApp::CM_WINDOWMINIMIZEALLWORKBOOKS));
  WaitMs(10);
  fromTheStockyard();
  ASSERT_TRUE(Run(IDEApp::CM_WINDOWRESTOREALLWORKBOOKS));
  if (app->GetMDIClient()->GetActiveMDIChild() != bookChild) app->GetMDIClient()->Area()->setActiveSubWindow(sub);
  EXPECT_EQ(state(), on) << "by Window › Restore All";

  // The earth-pressure button ("View earth pressures") on each tab of the
  // earth pressures, as a picture and as a table.
  book->RouteCommand(16679);
  QAction *earth = nullptr;
  for (QAction *a : tb->actions())
    if (a->toolTip() == "View earth pressures" && !earth) earth = a;
  ASSERT_NE(earth, nullptr);
  for (unsigned tab = 1; tab <= 4; ++tab)
    for (Workbook::ViewType type : {Workbook::Picture, Workbook::Table}) {
      SCOPED_TRACE(testing::Message() << "tab " << tab << (type == Workbook::Picture ? ", picture" : ", table"));
      book->SelectPage(tab, type);
      app->GetMainWindow()->UpdateCommandUI();
      EXPECT_TRUE(earth->isEnabled());
      EXPECT_TRUE(earth->isChecked());
    }
  book->SelectPage(0, Workbook::Picture);
  app->GetMainWindow()->UpdateCommandUI();
  EXPECT_FALSE(earth->isChecked()) << "the drawing board";
  wizardDoc->SetDirty(false);
}

// Exit and About are on whenever the frame is up, with a document or
// without one; Exit asks about a changed document and Cancel keeps
// everything.
TEST_F(DocumentWindowsTest, ExitAndAboutWorkWhetherOrNotADocumentIsOpen) {
  for (bool withDoc : {false, true}) {
    SCOPED_TRACE(withDoc ? "a document" : "no document");
    if (withDoc) {
      ASSERT_NE(OpenChangedDocument(Path("exit.qzd")), nullptr);
    }
    EXPECT_TRUE(Enabled(IDEApp::CM_HELPABOUT));
    EXPECT_TRUE(Enabled(IDEApp::CM_FILEEXIT));
    bool shown = false;
    WithDialogSoon<AboutDlg>(shown);
    ASSERT_TRUE(Run(IDEApp::CM_HELPABOUT));
    EXPECT_TRUE(shown) << "the About box";
  }
  prompter.boxes.clear();
  prompter.answer = IDCANCEL;
  ASSERT_TRUE(Run(IDEApp::CM_FILEEXIT));
  EXPECT_EQ(prompter.boxes.size(), 1u) << "asked about the changed document";
  EXPECT_TRUE(app->GetMainWindow()->IsWindow());
  EXPECT_EQ(app->GetDocManager()->GetDocuments().size(), 1u);
  EXPECT_EQ(Frames(), 2);
  prompter.answer = IDNO;
  ASSERT_TRUE(Run(IDEApp::CM_FILEEXIT));
  EXPECT_FALSE(app->GetMainWindow()->IsWindow()) << "the frame closed";
}

// File › Exit while settings are kept that another process's lock kept
// from the file: the frame makes the end's write while it stands, and
// tells in a box of its own, naming the file and the reason, that they
// were not saved; then it goes.
TEST_F(DocumentWindowsTest, ExitWithSettingsKeptUnderAHeldLockTellsTheLossWhileTheFrameStands) {
  const std::string file = Path("settings.ini");
  const int held = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // Each box, with whether the frame stood as it showed.
  struct Watching : TScriptedPrompter {
    TWindow *frame = nullptr;
    std::vector<bool> standing;
    int MessageBox(const TMessageRequest &request) override {
      standing.push_back(frame->IsWindow() && frame->GetHandle()->isVisible());
      return TScriptedPrompter::MessageBox(request);
    }
  } watching;
  watching.frame = app->GetMainWindow();
  QWidget *const frame = watching.frame->GetHandle();
  TRegKey key(TRegRoot::LocalMachine, std::string(BastraApp::Key) + "\\Startup");
  std::uint8_t on = 1;
  ASSERT_EQ(key.SetValue("SplashScreen", REG_BINARY, &on, 1), ERROR_SUCCESS) << key.FailureReason();
  ASSERT_EQ(watching.boxes.size(), 1u) << "the store is kept, and the user told";
  ASSERT_TRUE(Run(IDEApp::CM_FILEEXIT));
  EXPECT_FALSE(app->GetMainWindow()->IsWindow()) << "the frame closed";
  ASSERT_EQ(watching.boxes.size(), 2u) << "the loss told in a box";
  const TMessageRequest &box = watching.boxes[1];
  EXPECT_TRUE(watching.standing[1]) << "the box shows while the frame stands";
  EXPECT_EQ(box.owner, frame);
  EXPECT_NE(box.text.find("not saved to the settings file " + file), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("another process holds it"), std::string::npos) << box.text;
  EXPECT_EQ(WriteKeptSettingsNow(), "") << "nothing is left for the program's end";
  ::close(held);
}

// Properties › Project… opens the project sheet on the current document's
// project information; OK takes the units choice and the datum into the
// document, which is then modified; without a document the item is off.
TEST_F(DocumentWindowsTest, ProjectPropertiesOpenTheSheetOnTheDocumentsProjectInformation) {
  EXPECT_FALSE(Enabled(IDEApp::CM_PROPERTIESPROJECT));
  BastraDoc *doc = OpenChangedDocument(Path("project.qzd"));
  ASSERT_NE(doc, nullptr);
  ProjectInfo info = doc->GetProjectInfo();
  info.Company("Acme Piling");
  doc->SetProjectInfo(info);
  doc->SetDirty(false);
  ASSERT_TRUE(doc->UsesSIUnits());
  EXPECT_TRUE(Enabled(IDEApp::CM_PROPERTIESPROJECT));
  bool shown = false;
  std::string company;
  WithDialogSoon<ProjectInfo::UI>(shown, [&](ProjectInfo::UI &sheet) {
    company = sheet.General()->company->GetText();
    sheet.SelectTab(3);
    sheet.Units()->imperial->Check();
    sheet.Units()->si->Uncheck();
    qobject_cast<QAbstractButton *>(sheet.GetDlgItem(IDOK))->click();
  });
  ASSERT_TRUE(Run(IDEApp::CM_PROPERTIESPROJECT));
  EXPECT_TRUE(shown) << "the project sheet";
  EXPECT_EQ(company, "Acme Piling");
  EXPECT_FALSE(doc->UsesSIUnits());
  EXPECT_TRUE(doc->IsDirty());
  EXPECT_EQ(doc->GetProjectInfo().Company(), "Acme Piling");
  doc->SetDirty(false);
}

// The menus follow the active document window, not the keyboard focus:
// with the focus nowhere (as after a dialog), the stockyard's Create and
// Edit items and the Calculate items of the active workbook, or of the
// stage selected in the active stockyard, are on; Edit › Duplicate
// duplicates the selected object; a dialog gives the focus back.
TEST_F(DocumentWindowsTest, MenusFollowTheActiveWindowWhereverTheFocusIs) {
  ASSERT_NO_FATAL_FAILURE(RunWizard());
  BastraDoc *doc = wizardDoc;
  BastraStockyard *yard = wizardYard;
  Stage *stage = wizardStage;
  auto activate = [&](TWindow &view) {
    app->GetMDIClient()->ActivateChild(dynamic_cast<TMDIChild *>(view.GetParentO()));
    WaitMs(5);
    if (QWidget *f = QApplication::focusWidget()) f->clearFocus();
  };
  // A workbook active: the stage's calculation.
  BastraWorkbook *book = nullptr;
  for (TView *v : doc->GetViews())
    if (!book) book = dynamic_cast<BastraWorkbook *>(v);
  ASSERT_NE(book, nullptr);
  activate(*book);
  EXPECT_TRUE(Enabled(16679)) << "Calculate All, the workbook active";
  // The stockyard active with the stage selected: Create, Edit and
  // Calculate, with the stage's workbooks open and with none.
  activate(*yard);
  yard->SetSelObject(stage);
  for (int id : {16302, 16303, 16305, 16311, 16312}) EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(16101)) << "Duplicate";
  EXPECT_TRUE(Enabled(16679)) << "Calculate All, a stage selected";
  ASSERT_TRUE(Run(IDEApp::CM_WINDOWCLOSEALLWORKBOOKS));
  WaitMs(20);
  activate(*yard);
  yard->SetSelObject(stage);
  EXPECT_TRUE(Enabled(16679)) << "Calculate All, no workbook open";
  EXPECT_TRUE(Enabled(16601)) << "Validate Data";
  // Edit › Duplicate from the menu.
  const std::size_t before = doc->Objects().size();
  ASSERT_TRUE(Run(16101));
  EXPECT_EQ(doc->Objects().size(), before + 1);
  // A dialog opened from the objects pane gives it the focus back.
  QWidget *pane = yard->GetObjectsPane()->GetHandle();
  ASSERT_NE(pane, nullptr);
  app->GetMainWindow()->GetHandle()->activateWindow();
  WaitMs(5);
  pane->setFocus();
  WaitMs(5);
  QWidget *had = QApplication::focusWidget();
  ASSERT_NE(had, nullptr);
  bool shown = false;
  WithDialogSoon<AboutDlg>(shown);
  ASSERT_TRUE(Run(IDEApp::CM_HELPABOUT));
  ASSERT_TRUE(shown);
  WaitMs(5);
  EXPECT_EQ(had->window()->focusWidget(), had) << "the pane has the focus of its window again";
  EXPECT_TRUE(had->window()->isActiveWindow());
  doc->SetDirty(false);
}

// The objects pane's context menu shows its entries in the state the Edit
// menu gives them: a stage cannot be cut, nothing can be pasted from an
// empty clipboard; an entry in grey cannot be chosen.
TEST_F(DocumentWindowsTest, TheObjectsPanesContextMenuAgreesWithTheEditMenu) {
  BastraDoc *doc = OpenChangedDocument(Path("menu.qzd"));
  ASSERT_NE(doc, nullptr);
  auto *yard = dynamic_cast<BastraStockyard *>(doc->GetStockyard());
  ASSERT_NE(yard, nullptr);
  Stage *stage = nullptr;
  for (EngineeringObject *o : doc->Objects())
    if (!stage) stage = dynamic_cast<Stage *>(o);
  ASSERT_NE(stage, nullptr);
  QApplication::clipboard()->clear();
  app->GetMDIClient()->ActivateChild(dynamic_cast<TMDIChild *>(yard->GetParentO()));
  yard->SetSelObject(stage);
  prompter.menus.clear();
  prompter.menuAnswer = 24322;  // Cut, in grey
  yard->GetObjectsPane()->ShowContextMenu(QPoint(2, 2));
  ASSERT_EQ(prompter.menus.size(), 1u);
  const TMenu &menu = *prompter.menus[0];
  for (int id : {24322, 24323, 24324, 24325, 16101}) {
    SCOPED_TRACE(id);
    ASSERT_NE(menu.GetMenuState(id, MF_BYCOMMAND), unsigned(-1));
    const bool grey = menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED;
    EXPECT_EQ(grey, !Enabled(id));
  }
  EXPECT_TRUE(menu.GetMenuState(24322, MF_BYCOMMAND) & MF_GRAYED) << "a stage is not cut";
  EXPECT_TRUE(menu.GetMenuState(24324, MF_BYCOMMAND) & MF_GRAYED) << "the clipboard is empty";
  EXPECT_NE(std::find(doc->Objects().begin(), doc->Objects().end(), stage), doc->Objects().end())
      << "the greyed Cut did nothing";
  doc->SetDirty(false);
}

// A property sheet closed with OK clears the results of the stages that
// use the object only when a value changed: neither the stage's own sheet
// nor a used object's does so unchanged, and neither marks the document.
// The wizard builds its objects in code, without the unit symbols that a
// sheet gives the values it shows: the first OK keeps the results all the
// same, for the soil, the layer, the wall and a prop made as the wizard
// makes its props.
TEST_F(DocumentWindowsTest, AnOkThatChangesNothingKeepsTheStagesResults) {
  ASSERT_NO_FATAL_FAILURE(RunWizard());
  BastraDoc *doc = wizardDoc;
  BastraStockyard *yard = wizardYard;
  Stage *stage = wizardStage;
  EngineeringObject *used = nullptr;
  for (EngineeringObject *o : doc->Objects())
    if (!used && o != stage && stage->Contains(*o)) used = o;
  ASSERT_NE(used, nullptr);
  auto first = [doc](auto *sample) -> EngineeringObject * {
    for (EngineeringObject *o : doc->Objects())
      if (dynamic_cast<decltype(sample)>(o)) return o;
    return nullptr;
  };
  EngineeringObject *soil = first(static_cast<Soil *>(nullptr));
  EngineeringObject *layer = first(static_cast<Layer *>(nullptr));
  EngineeringObject *wall = first(static_cast<Wall *>(nullptr));
  ASSERT_NE(soil, nullptr);
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(wall, nullptr);
  auto *prop = new HorizontalProp("Prop 1", Support::Length(0.0), Support::def_horz_spacing,
                                  Support::def_compressibility, Support::Force(0.0), true);
  doc->Add(prop);
  stage->Add(static_cast<Prop *>(prop));
  app->GetMDIClient()->ActivateChild(dynamic_cast<TMDIChild *>(yard->GetParentO()));
  struct Row {
    EngineeringObject *object;
    bool change;
  } rows[] = {{stage, false}, {used, false}, {soil, false}, {layer, false}, {wall, false},
              {prop, false},  {used, true},  {soil, true}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.object->Name() + (r.change ? ", notes changed" : ", unchanged"));
    yard->SetSelObject(stage);
    if (!stage->HasResults()) {
      ASSERT_TRUE(Run(16679));
    }
    ASSERT_TRUE(stage->HasResults());
    doc->SetDirty(false);
    yard->SetSelObject(r.object);
    bool shown = false;
    WithDialogSoon<EngineeringObject::UI>(shown, [&](EngineeringObject::UI &sheet) {
      if (r.change) {
        // The user renames the object on the General page.
        for (QLineEdit *edit : sheet.GetHandle()->findChildren<QLineEdit *>())
          if (edit->text().toStdString() == r.object->Name()) edit->setText(edit->text() + " (checked)");
      }
      qobject_cast<QAbstractButton *>(sheet.GetDlgItem(IDOK))->click();
    });
    ASSERT_TRUE(Run(16401));
    ASSERT_TRUE(shown);
    EXPECT_EQ(stage->HasResults(), !r.change);
    EXPECT_EQ(doc->IsDirty(), r.change);
  }
  doc->SetDirty(false);
}

// Titles follow the document and the windows: a new document's stockyard
// is "Untitled" until Save As names it; the main window drops a closed
// workbook's name; the Window menu lists the open windows, ticks the active
// one and activates the one chosen.
TEST_F(DocumentWindowsTest, TitlesAndTheWindowListFollowTheDocumentAndItsWindows) {
  auto *doc = static_cast<BastraDoc *>(app->GetDocManager()->CreateDoc(
      app->GetDocManager()->GetTemplates().front(), nullptr, nullptr, dtNewDoc));
  ASSERT_NE(doc, nullptr);
  auto *yard = dynamic_cast<BastraStockyard *>(doc->GetStockyard());
  ASSERT_NE(yard, nullptr);
  auto *yardChild = dynamic_cast<TMDIChild *>(yard->GetParentO());
  EXPECT_EQ(yardChild->GetCaption(), "Stockyard: Untitled");
  prompter.fileAnswers.push_back({Path("named.qzd"), 1});
  ASSERT_TRUE(Run(QVNDocManager::CM_FILESAVEAS));
  EXPECT_EQ(yardChild->GetCaption(), "Stockyard: named.qzd");

  auto *stage = new Stage("Stage 1", false);
  doc->Add(stage);
  ASSERT_TRUE(yard->OpenWorkbook(stage));
  WaitMs(30);
  BastraWorkbook *book = nullptr;
  for (TView *v : doc->GetViews())
    if (!book) book = dynamic_cast<BastraWorkbook *>(v);
  ASSERT_NE(book, nullptr);
  auto *bookChild = dynamic_cast<TMDIChild *>(book->GetParentO());
  const std::string bookCaption = bookChild->GetCaption();
  ASSERT_NE(bookCaption.find("Stage 1"), std::string::npos);

  // The Window menu's list.
  auto *frame = dynamic_cast<TDecoratedMDIFrame *>(app->GetMainWindow());
  ASSERT_NE(frame, nullptr);
  QMenu *windowMenu = nullptr;
  for (QAction *a : frame->GetMenuBar()->actions())
    if (a->menu() && a->text() == "&Window") windowMenu = a->menu();
  ASSERT_NE(windowMenu, nullptr);
  app->GetMDIClient()->ActivateChild(bookChild);
  WaitMs(5);
  emit windowMenu->aboutToShow();
  std::vector<std::string> listed;
  QAction *yardEntry = nullptr;
  for (QAction *a : windowMenu->actions())
    if (a->isCheckable()) {
      listed.push_back(a->text().toStdString() + (a->isChecked() ? " (active)" : ""));
      if (a->text().contains("Stockyard")) yardEntry = a;
    }
  EXPECT_EQ(listed, (std::vector<std::string>{"&1 Stockyard: named.qzd", "&2 " + bookCaption + " (active)"}));
  ASSERT_NE(yardEntry, nullptr);
  yardEntry->trigger();
  WaitMs(5);
  EXPECT_EQ(app->GetMDIClient()->GetActiveMDIChild(), yardChild);
  emit windowMenu->aboutToShow();
  int entries = 0;
  for (QAction *a : windowMenu->actions()) entries += a->isCheckable();
  EXPECT_EQ(entries, 2) << "the list is made anew, not added to";

  // A maximised workbook that closes takes its name out of the main window's.
  app->GetMDIClient()->ActivateChild(bookChild);
  bookChild->GetHandle()->showMaximized();
  WaitMs(20);
  bookChild->CloseWindow(0);
  WaitMs(20);
  EXPECT_EQ(app->GetMainWindow()->GetHandle()->windowTitle().toStdString().find("Stage 1"), std::string::npos)
      << app->GetMainWindow()->GetHandle()->windowTitle().toStdString();
  doc->SetDirty(false);
}

// The splash box and the About box show the program's product name,
// version and copyright, not the placeholders of their dialogs.
TEST_F(DocumentWindowsTest, TheSplashAndAboutBoxesShowTheProgramsVersionAndCopyright) {
  std::string version, copyright;
  SplashDlg splash(nullptr);
  Soon([&] {
    version = splash.version->GetText();
    copyright = splash.copyright->GetText();
    splash.Destroy(IDCANCEL);
  });
  splash.Execute();
  EXPECT_EQ(version, "Bastra 2.5.0");
  EXPECT_EQ(copyright, "Copyright (C) Quorvane");
  bool shown = false;
  WithDialogSoon<AboutDlg>(shown, [&](AboutDlg &about) {
    version = about.version->GetText();
    copyright = about.copyright->GetText();
  });
  ASSERT_TRUE(Run(IDEApp::CM_HELPABOUT));
  ASSERT_TRUE(shown);
  EXPECT_EQ(version, "Version 2.5.0");
  EXPECT_EQ(copyright, "Copyright (C) Quorvane");
}

}  // namespace
