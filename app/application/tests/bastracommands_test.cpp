// The application's own commands of the main menu, run as the menu runs
// them (from the main window up to the application), with a scripted
// prompter and no display: the choice of the design standard against
// every standard a document can hold, the items without a document, the
// custom standard cancelled, the construction wizard cancelled, run to
// the end and failing, the help items and the web pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <QApplication>

#include "bastraapp.h"
#include "bastradoc.h"
#include "bastrastockyard.h"
#include "bastratemplates.h"
#include "bastraworkbook.h"
#include "bs8002.h"
#include "ciria104.h"
#include "constructionwizardui.h"
#include "customstandard.h"
#include "owncombo.h"
#include "edocs.h"
#include "eurocode7.h"
#include "frame_testing.h"
#include "geoguide1.h"
#include "kestmoor.h"
#include "preferences.h"
#include "qvndocmanager.h"
#include "uiconst.h"
#include "registry.h"
#include "stage.h"
#include "ui_support.h"
#include "workspace_test.h"

namespace {

// Records the tick an enabler gives.
class CheckEnabler : public TCommandEnabler {
 public:
  using TCommandEnabler::TCommandEnabler;
  // Keeps the last state the command's handler sets. Until a handler calls it, check stays -1,
  // which tells "never set" from an explicit 0.
  void SetCheck(int state) override { check = state; }
  int check = -1;
};

// A stage that has results until they are cleared, and logs the clearing.
class ResultStage : public TestScenario {
 public:
  // The log is the fixture's own vector, held by reference, so entries of the stage and of the
  // view land in one sequence and their order can be compared.
  ResultStage(std::vector<std::string> &log) : TestScenario("Stage 1"), log_(log) {}
  void ClearResults() override {
    log_.push_back("cleared");
    TestScenario::ClearResults();
  }

 private:
  std::vector<std::string> &log_;
};

// A view that logs "data changed" into the same log.
class LogView : public TView {
 public:
  LogView(TDocument &doc, std::vector<std::string> &log) : TView(doc), log_(log) {}
  // Only vnDataChanged is logged; other events pass silently, so a test that expects an empty log
  // does not fail on them. The answer is false for every event.
  bool Notify(int event, const void *) override {
    if (event == vnDataChanged) log_.push_back("notified");
    return false;
  }

 private:
  std::vector<std::string> &log_;
};

// The stockyard's template, whose view cannot be made: the document is
// filled by then, and must not stay behind.
class BrokenViewTemplate : public BastraDocTemplate<BastraStockyard> {
 public:
  BrokenViewTemplate() : BastraDocTemplate<BastraStockyard>("Bastra Document", "*.QZD", "QZD", BastraStockyardFlags, 0) {}
  // The text of the exception matters: the wizard's failure test expects exactly these words in
  // the message box.
  TView *ConstructView(TDocument &) override { throw std::runtime_error("no view today"); }
};

class BastraCommandsTest : public FrameTest {
 protected:
  // A new document with no view, holding standard s (taken) and a stage
  // with results, not modified; the log view watches it.
  BastraDoc *NewDoc(DesignStandard *s = nullptr) {
    // Takes the manager's first template, so the manager must hold at least one. The null path
    // makes an untitled document, and dtNoAutoView leaves LogView as the view the fixture adds
    // itself.
    TDocument *d = app->GetDocManager()->CreateDoc(app->GetDocManager()->GetTemplates().front(), nullptr, nullptr,
                                                   dtNewDoc | dtNoAutoView);
    // A template that makes another kind of document gives null here, which is why the callers
    // assert the result before using it.
    auto *doc = dynamic_cast<BastraDoc *>(d);
    if (!doc) return nullptr;
    // With a null s the document keeps the standard it was constructed with.
    if (s) doc->SetDesignStandard(s);
    doc->Add(new ResultStage(log));
    new LogView(*doc, log);
    // Choosing a standard marks the document modified and may write to the log, so both are reset
    // last. A test then sees only what its own command causes.
    doc->SetDirty(false);
    log.clear();
    return doc;
  }
  // Sends the command along the route the menu uses. The result is the route's answer, not proof
  // of an effect: it is expected to be true even for document commands run without a document.
  bool Run(int id) { return app->GetMainWindow()->RouteCommand(id); }
  // Asks for an item's state along the same route as Run. The enabler is returned by value, so a
  // caller can read both IsEnabled and check from one query.
  CheckEnabler State(int id) {
    CheckEnabler ce(id);
    app->GetMainWindow()->RouteEnabler(ce);
    return ce;
  }
  // Cancels the first modal dialog that shows.
  void CancelSoon(bool *shown = nullptr) {
    // Call this before the command that opens the dialog, because Run does not return until the
    // modal dialog has ended. The pointer is captured, not the flag, so the caller's bool must
    // still exist when the callback runs.
    Soon([shown] {
      for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *w = dynamic_cast<TDialog *>(TWindow::FromWidget(t)); w && t->isVisible()) {
          if (shown) *shown = true;
          w->Destroy(IDCANCEL);
          // One call ends one dialog. A test that opens two in turn has to call CancelSoon again
          // before the second command.
          return;
        }
    });
  }

  // The user of the construction wizard: a sand on a diaphragm wall, the
  // other steps as they come, then Go.
  static void GoSoon() {
    // Like CancelSoon, this has to be queued before the command. The pages are walked in their
    // order, since SelectNext is asserted at every step and each choice is made while its page is
    // the current one.
    Soon([] {
      for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *w = dynamic_cast<ConstructionWizard *>(TWindow::FromWidget(t)); w && t->isVisible()) {
          ASSERT_TRUE(w->SelectNext());
          ASSERT_TRUE(w->SelectNext());
          w->SoilPage()->type->SetSelIndex(1);
          // The selection was set from code, so the handler of a user's choice is called directly,
          // and after SetSelIndex so that it finds the new selection. The wall type below is
          // handled the same way.
          w->SoilPage()->CBNSelChangeSoilType();
          ASSERT_TRUE(w->SelectNext());
          auto *wall = w->WallPage();
          // Looked up by its text, so the entry's position in the list does not matter.
          wall->kind->SetSelIndex(wall->kind->FindExactString("Diaphragm Wall", -1));
          wall->CBNSelChangeWallType();
          ASSERT_TRUE(w->SelectNext());
          ASSERT_TRUE(w->SelectNext());
          w->CmGo();
          return;
        }
    });
  }

  std::vector<std::string> log;
};

using MakeStandard = std::function<DesignStandard *()>;
// Gives a factory instead of an object because the document takes the standard it is given. In the
// select test each row needs 13 of them: one for the new document and one after each of the 12
// commands.
template <class T>
MakeStandard Maker() {
  return [] { return static_cast<DesignStandard *>(new T); };
}

// Every select command against every standard a document can hold: the
// tick of each item and popup, whether the command replaces the standard
// (and then marks the document modified, clears the results and notifies
// the views, in that order), and the kind it leaves.
TEST_F(BastraCommandsTest, SelectCommandsTickTheCurrentStandardAndReplaceOnlyAnother) {
  struct Current {
    const char *name;
    MakeStandard make;
    std::vector<int> ticked;  // every item and popup that is ticked
  };
  // A popup is ticked together with its item: Kestmoor ticks 16502 and 16503, the cantilever
  // variant 16502 and 16504. BS8002Amd2NoMinimumSurcharge ticks only 16513, as no item stands for
  // it. The custom standard is built from CP2 but must tick 16522 and not 16501.
  const std::vector<Current> currents = {
      {"CP2", Maker<CP2>(), {16501}},
      {"Kestmoor", Maker<Kestmoor>(), {16502, 16503}},
      {"KestmoorCantilever", Maker<KestmoorCantilever>(), {16502, 16504}},
      {"CIRIA104GrossPrMethod", Maker<CIRIA104GrossPrMethod>(), {16507, 16508}},
      {"CIRIA104RevisedMethod", Maker<CIRIA104RevisedMethod>(), {16507, 16509}},
      {"CIRIA104StrengthFactorMethod", Maker<CIRIA104StrengthFactorMethod>(), {16507, 16510}},
      {"Geoguide1", Maker<Geoguide1>(), {16511}},
      {"BS8002Amd0", Maker<BS8002Amd0>(), {16513, 16514}},
      {"BS8002Amd2NoMinimumSurcharge", Maker<BS8002Amd2NoMinimumSurcharge>(), {16513}},
      {"Eurocode7CaseA", Maker<Eurocode7CaseA>(), {16517, 16518}},
      {"Eurocode7CaseB", Maker<Eurocode7CaseB>(), {16517, 16519}},
      {"Eurocode7CaseC", Maker<Eurocode7CaseC>(), {16517, 16520}},
      {"Eurocode7Service", Maker<Eurocode7Service>(), {16517, 16521}},
      {"Custom", [] { return static_cast<DesignStandard *>(new CustomDesignStandard(CP2())); }, {16522}},
  };
  struct Select {
    int id;
    const std::type_info &kind;
  };
  // The ids 16502, 16507, 16513, 16517 and 16522 occur in ticks but not here: this test checks
  // their tick and does not run them.
  const Select selects[] = {{16501, typeid(CP2)},
                            {16503, typeid(Kestmoor)},
                            {16504, typeid(KestmoorCantilever)},
                            {16508, typeid(CIRIA104GrossPrMethod)},
                            {16509, typeid(CIRIA104RevisedMethod)},
                            {16510, typeid(CIRIA104StrengthFactorMethod)},
                            {16511, typeid(Geoguide1)},
                            {16514, typeid(BS8002Amd0)},
                            {16518, typeid(Eurocode7CaseA)},
                            {16519, typeid(Eurocode7CaseB)},
                            {16520, typeid(Eurocode7CaseC)},
                            {16521, typeid(Eurocode7Service)}};
  const int ticks[] = {16501, 16502, 16503, 16504, 16507, 16508, 16509, 16510, 16511,
                       16513, 16514, 16517, 16518, 16519, 16520, 16521, 16522};

  for (const Current &c : currents) {
    SCOPED_TRACE(c.name);
    BastraDoc *doc = NewDoc(c.make());
    ASSERT_NE(doc, nullptr);
    // Goes through all the ids and not just the expected ones, so a tick too many fails as well as
    // one missing. An unticked item must give 0; the initial -1 would fail.
    for (int id : ticks) {
      const CheckEnabler ce = State(id);
      EXPECT_TRUE(ce.IsEnabled()) << id;
      const bool ticked = std::find(c.ticked.begin(), c.ticked.end(), id) != c.ticked.end();
      EXPECT_EQ(ce.check, ticked ? 1 : 0) << id;
    }
    EXPECT_FALSE(State(BastraApp::CM_DESIGNBD42).IsEnabled());
    for (int id : {16403, 16404, 16524}) EXPECT_TRUE(State(id).IsEnabled()) << id;

    for (const Select &s : selects) {
      SCOPED_TRACE(s.id);
      const DesignStandard *before = doc->GetDesignStandard();
      // Compares the exact dynamic type, and does so before the command, since a replaced standard
      // can't be examined afterwards. In the CP2 row only 16501 is the same; in the Custom row
      // none is, so all 12 commands replace.
      const bool same = typeid(*before) == s.kind;
      // Needed in every pass: putting the row's standard back at the end of the previous one
      // marked the document modified and wrote to the log.
      doc->SetDirty(false);
      log.clear();
      ASSERT_TRUE(Run(s.id));
      EXPECT_TRUE(typeid(*doc->GetDesignStandard()) == s.kind);
      EXPECT_EQ(doc->GetDesignStandard() == before, same);
      EXPECT_EQ(doc->IsDirty(), !same);
      // The order is part of the check: views told before the results are cleared could redraw
      // from results of the old standard.
      const std::vector<std::string> replaced = {"cleared", "notified"};
      EXPECT_EQ(log, same ? std::vector<std::string>() : replaced);
      // Chosen again: nothing more happens.
      doc->SetDirty(false);
      log.clear();
      const DesignStandard *now = doc->GetDesignStandard();
      // Whatever the row, the standard is now of the command's own kind, so this second run must
      // leave pointer, modified mark and log as they are.
      ASSERT_TRUE(Run(s.id));
      EXPECT_EQ(doc->GetDesignStandard(), now);
      EXPECT_FALSE(doc->IsDirty());
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(State(s.id).check, 1);
      // Back to the standard of the row for the next command.
      doc->SetDesignStandard(c.make());
    }
    // Putting the last standard back left the document modified. The mark is removed so that
    // closing has no changes to ask about, and the next row starts without this document.
    doc->SetDirty(false);
    ASSERT_TRUE(app->GetDocManager()->CloseDoc(doc));
  }
}

TEST_F(BastraCommandsTest, WithoutADocumentTheDocumentItemsAreOffAndPreferencesStillRun) {
  ASSERT_EQ(app->GetCurrentDoc(), nullptr);
  for (int id : {16403, 16404, 16501, 16502, 16503, 16504, 16507, 16508, 16509, 16510, 16511, 16512, 16513, 16514,
                 16517, 16518, 16519, 16520, 16521, 16522, 16524}) {
    const CheckEnabler ce = State(id);
    EXPECT_FALSE(ce.IsEnabled()) << id;
    // Accepts both 0 and -1: without a document a handler may clear the tick or never set it, but
    // must not set it to 1.
    EXPECT_NE(ce.check, 1) << id;
  }
  // The select and document commands do nothing without a document.
  for (int id : {16403, 16404, 16501, 16522, 16524}) EXPECT_TRUE(Run(id)) << id;
  EXPECT_TRUE(app->GetDocManager()->GetDocuments().empty());

  EXPECT_TRUE(State(BastraApp::CM_PREFERENCES).IsEnabled());
  bool shown = false;
  CancelSoon(&shown);
  ASSERT_TRUE(Run(BastraApp::CM_PREFERENCES));
  // Without this flag a command that did nothing would pass too, since Run's answer alone doesn't
  // show that a dialog opened.
  EXPECT_TRUE(shown) << "the preferences dialog ran";
  EXPECT_TRUE(State(BastraApp::CM_CONSTRUCTIONWIZARD).IsEnabled());
}

TEST_F(BastraCommandsTest, CustomDesignCancelledLeavesTheStandardAndTheDocumentAlone) {
  BastraDoc *doc = NewDoc(new Geoguide1);
  ASSERT_NE(doc, nullptr);
  const DesignStandard *before = doc->GetDesignStandard();
  bool shown = false;
  CancelSoon(&shown);
  ASSERT_TRUE(Run(BastraApp::CM_DESIGNCUSTOM));
  EXPECT_TRUE(shown) << "the custom standard's sheet ran";
  // The same pointer is expected, not just the same kind: an equal copy put in its place would
  // fail.
  EXPECT_EQ(doc->GetDesignStandard(), before);
  EXPECT_FALSE(doc->IsDirty());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(State(BastraApp::CM_DESIGNCUSTOM).check, 0);

  // The standard's own properties cancelled: nothing changes either.
  shown = false;
  // The first call was used up by the custom standard's sheet, so the properties dialog needs its
  // own.
  CancelSoon(&shown);
  ASSERT_TRUE(Run(BastraApp::CM_DESIGNSTANDARDPROPERTIES));
  EXPECT_TRUE(shown);
  EXPECT_EQ(doc->GetDesignStandard(), before);
  EXPECT_FALSE(doc->IsDirty());
  EXPECT_TRUE(log.empty());
}

TEST_F(BastraCommandsTest, WizardCancelledAfterTheOldDocumentClosedLeavesNoDocument) {
  ASSERT_NE(NewDoc(), nullptr);
  bool shown = false;
  bool oldGone = false;
  Soon([&] {
    // Sampled while the wizard is up. After the command the list is empty in any case, so a later
    // look could not tell when the old document closed.
    oldGone = app->GetDocManager()->GetDocuments().empty();
    for (QWidget *t : QApplication::topLevelWidgets())
      if (auto *w = dynamic_cast<ConstructionWizard *>(TWindow::FromWidget(t)); w && t->isVisible()) {
        shown = true;
        w->Destroy(IDCANCEL);
      }
  });
  ASSERT_TRUE(Run(BastraApp::CM_CONSTRUCTIONWIZARD));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(oldGone) << "the old document closes before the wizard shows";
  EXPECT_TRUE(app->GetDocManager()->GetDocuments().empty());
  // Qt returns null only when its stack of override cursors is empty, so one unmatched wait cursor
  // is enough to fail this.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(BastraCommandsTest, WizardRunToTheEndOpensTheDocumentWithItsStockyardAndWorkbooks) {
  GoSoon();
  ASSERT_TRUE(Run(BastraApp::CM_CONSTRUCTIONWIZARD));
  // Lets pending events run before the document and its views are counted.
  WaitMs(30);
  ASSERT_EQ(app->GetDocManager()->GetDocuments().size(), 1u);
  BastraDoc *doc = app->GetCurrentDoc();
  ASSERT_NE(doc, nullptr);
  int stages = 0, yards = 0, books = 0;
  for (EngineeringObject *o : doc->Objects()) stages += dynamic_cast<Stage *>(o) != nullptr;
  for (TView *v : doc->GetViews()) {
    // Each cast adds 1 when the view is of that class and 0 otherwise. A document with three
    // stages, for example, must show one stockyard and three workbooks.
    yards += dynamic_cast<BastraStockyard *>(v) != nullptr;
    books += dynamic_cast<BastraWorkbook *>(v) != nullptr;
  }
  EXPECT_GE(stages, 1);
  EXPECT_EQ(yards, 1);
  EXPECT_EQ(books, stages) << "every stage's workbook opens";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Reports each message box with its text, so a failed run shows what the user would have been
  // told.
  for (const TMessageRequest &b : prompter.boxes) ADD_FAILURE() << "told: " << b.text;
}

// After the wizard's OK a failure closes the half-made document, restores
// the cursor and tells the user.
TEST_F(BastraCommandsTest, WizardFailureLeavesNoDocumentNorWaitCursorAndIsShown) {
  struct Case {
    const char *name;
    // A factory, because SetDocManager takes over the manager it is given.
    std::function<std::unique_ptr<QVNDocManager>()> manager;
    const char *message;
  };
  const Case cases[] = {
      {"no document template",
       [] {
         auto m = std::make_unique<QVNDocManager>();
         // The manager is not empty: its one template carries the usual description and file type,
         // but pairs the document with the workbook instead of the stockyard.
         m->AddTemplate(std::make_unique<BastraDocTemplate<BastraWorkbook>>("Bastra Document", "*.QZD", "QZD",
                                                                             BastraWorkbookFlags, 0));
         return m;
       },
       "Failed to construct a Bastra document"},
      {"view fails after the document was filled",
       [] {
         auto m = std::make_unique<QVNDocManager>();
         m->AddTemplate(std::make_unique<BrokenViewTemplate>());
         return m;
       },
       "no view today"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    app->SetDocManager(c.manager());
    // Emptied for each case, so the single box expected below comes from this run.
    prompter.boxes.clear();
    GoSoon();
    // Run still answers true: the failure is dealt with inside the command and reaches the user as
    // a message box, not the test as an exception.
    ASSERT_TRUE(Run(BastraApp::CM_CONSTRUCTIONWIZARD));
    EXPECT_TRUE(app->GetDocManager()->GetDocuments().empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, c.message);
  }
}

TEST_F(BastraCommandsTest, HelpItemsAreOnOnlyWhenTheirFilesExist) {
  const int ids[] = {BastraApp::DocCaseStudies, BastraApp::DocHandbook, BastraApp::DocUserManual,
                     BastraApp::DocReferenceManual};
  for (int id : ids) {
    ASSERT_NE(DocumentLibrary::Instance().Find(id), nullptr) << id;
    // The expected state is read from the disk, so the check holds whether or not the manuals are
    // present where the test runs.
    EXPECT_EQ(std::filesystem::exists(DocumentLibrary::Instance().Find(id)->Path()), State(id).IsEnabled()) << id;
  }
  // Folders given in the settings: a manual that is there turns its item
  // on, the others stay off.
  std::filesystem::create_directories(Path("manuals"));
  WorkspaceTest::Spit(Path("manuals/Bastra User Manual.pdf"), "%PDF-1.4\n");
  {
    TRegKey key(TRegRoot::LocalMachine, std::string(BastraApp::Key) + "\\Manuals");
    ASSERT_EQ(key.SetValue("UserManual", Path("manuals")), ERROR_SUCCESS);
    // Both manuals are given the same folder, but only the user manual was written there. The
    // reference manual must stay off, which shows that the file counts and not the folder.
    ASSERT_EQ(key.SetValue("ReferenceManual", Path("manuals")), ERROR_SUCCESS);
    TRegKey tools(TRegRoot::LocalMachine, std::string(BastraApp::Key) + "\\Tools");
    ASSERT_EQ(tools.SetValue("CaseStudies", Path("none")), ERROR_SUCCESS);
    ASSERT_EQ(tools.SetValue("Kestmoor", Path("none")), ERROR_SUCCESS);
  }
  // The library is emptied and the application built anew so that the changed settings are read;
  // the state queries above already used the old paths.
  DocumentLibrary::Instance().Clear();
  // Destroyed first on purpose: assigning the result of make_unique alone would construct the new
  // application while the old one still exists.
  app.reset();
  app = std::make_unique<TestBastraApp>();
  app->InitMainWindow();
  EXPECT_TRUE(State(BastraApp::DocUserManual).IsEnabled());
  for (int id : {BastraApp::DocCaseStudies, BastraApp::DocHandbook, BastraApp::DocReferenceManual})
    EXPECT_FALSE(State(id).IsEnabled()) << id;
}

TEST_F(BastraCommandsTest, WebPagesOpenTheirSettingsAndTellOfAMissingOrForeignAddress) {
  struct Row {
    int id;
    const char *value;
    const char *address;  // null: not set
    bool opens;
  };
  // The order matters because settings written by one row stay for the next. The row that needs
  // ProductHomePage unset must come before those that write it.
  const Row rows[] = {
      {16912, "ProductHomePage", nullptr, false},
      {16920, "ProgramUpdates", "", false},
      {16912, "ProductHomePage", "file:///etc/passwd", false},
      {16920, "ProgramUpdates", "https://updates.example.com/bastra", true},
      {16912, "ProductHomePage", "http://www.example.com/bastra", true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(std::string(r.value) + " = " + (r.address ? r.address : "(none)"));
    if (r.address) {
      TRegKey key(TRegRoot::LocalMachine, std::string(BastraApp::Key) + "\\Web");
      ASSERT_EQ(key.SetValue(r.value, r.address), ERROR_SUCCESS);
    }
    prompter.boxes.clear();
    prompter.urls.clear();
    ASSERT_TRUE(Run(r.id));
    if (r.opens) {
      ASSERT_EQ(prompter.urls.size(), 1u);
      EXPECT_EQ(prompter.urls[0], r.address);
      EXPECT_TRUE(prompter.boxes.empty());
    } else {
      // A refused address must not reach the browser at all. For the file address only the number
      // of boxes is checked; the exact text is compared just for a null or empty one.
      EXPECT_TRUE(prompter.urls.empty());
      ASSERT_EQ(prompter.boxes.size(), 1u) << "the user is told";
      if (!r.address || !*r.address)
        EXPECT_EQ(prompter.boxes[0].text,
                  "The address of this web page is not set yet. The install notes of the README say which setting "
                  "holds it.");
    }
  }
}

}  // namespace
