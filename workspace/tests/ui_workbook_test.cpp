// The workbook of the program's shape: which page each tab and view type
// shows, next and previous tab, the view-type enablers, the document's
// notifications, and layout files named, saved, restored and damaged.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTabBar>

#include "tabstrip.h"
#include "userdata.h"
#include "workbook_testing.h"
#include "workbookids.h"

// Drives one workbook of 18 pages on 12 tabs through messages, commands and direct calls, and
// reads the result back from the pages themselves. The fixture builds application, workbook and
// pages anew for each test, so what one test does to the counters and zooms never reaches the
// next. Layout tests share one pattern: set some zooms, save, overwrite the zooms with 1, restore,
// and see which pages got their value back. Since no saved zoom is 1, a page still at 1 was not
// touched.
BASTRA_DEFINE_MODULE(WorkbookAppDLL, "ideapptest")

namespace {

// Reading a layout file finds the class to build by its stored name, so this name must equal the
// one ZoomLayout::StreamableName gives. As a namespace constant it is registered before the first
// test runs.
const TStreamableClass zoomLayoutRegistration("ZoomLayout", &BuildStreamer<ZoomLayout>);

using V = Workbook::ViewType;

// Holds the workbook under test together with the application, document and stage it needs. The
// workbook is created but no page is shown, so a test that depends on a current page has to show
// one first.
class WorkbookTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    // The base comes first: it makes the settings file, the folder and the host that the
    // application and the workbook run with.
    WorkspaceTest::SetUp();
    app = std::make_unique<TApplication>("Bastra", WorkbookAppDLL::Instance());
    book = std::make_unique<TestWorkbook>(doc, stage);
    // The vector only borrows the pages. They are made with the workbook as parent and nothing in
    // the tests deletes them.
    pages = AddProgramPages(*book, stage);
    // The size has to be in Attr before Create makes the window. The geometry test counts on it:
    // 400 high less a strip of 20 leaves 380 for a page.
    book->Attr.W = 600;
    book->Attr.H = 400;
    book->Create();
    book->GetHandle()->show();
  }
  void TearDown() override {
    // Takes down in the reverse order of SetUp: the windows go while the application still exists,
    // and the base removes host and folder last.
    book.reset();
    app.reset();
    WorkspaceTest::TearDown();
  }
  unsigned Shown() const { return book->GetSelPage(); }

  std::unique_ptr<TApplication> app;
  TFileDocument doc;
  TestScenario stage{"Stage 1"};
  // Declared after doc and stage, which it is built on, so it would also be destroyed before them.
  std::unique_ptr<TestWorkbook> book;
  std::vector<ZoomPage *> pages;
};

}  // namespace

TEST_F(WorkbookTest, TwelveTabsOfEighteenPagesWithCaptionsAlongTheBottom) {
  EXPECT_EQ(book->GetPageCount(), 18u);
  EXPECT_EQ(book->GetTabCount(), 12u);
  TTabStrip *tabs = book->GetTabStrip();
  ASSERT_EQ(tabs->GetTabCount(), 12);
  // Captions come from the page a tab index leads to. Tab 0 has one page and tabs 1 to 4 have two
  // each, so tab 5 begins at page 1 + 4 * 2 = 9.
  EXPECT_EQ(tabs->GetTabCaption(5), "P9");
  EXPECT_EQ(tabs->GetTabCaption(11), "P17");
  EXPECT_FALSE(tabs->GetTabPicture(0).isNull());
  EXPECT_EQ(tabs->GetHandle()->geometry(), QRect(0, 380, 600, 20));
  book->ShowFirstPage();
  EXPECT_EQ(pages[0]->GetHandle()->geometry(), QRect(0, 0, 600, 380));
  EXPECT_EQ(tabs->GetActiveTab(), 0);
  // Showing a page for the first time refreshes it once, and showing it does not refresh it a
  // second time through the tab strip.
  EXPECT_EQ(pages[0]->refreshes, 1);
}

// The page a click on a tab shows, for the current view type, and the view
// type that becomes current.
TEST_F(WorkbookTest, TabClickShowsThePageOfTheCurrentViewTypeOrTheNearestBelow) {
  // Tab 1 holds page 1 as picture and page 2 as table. Asked for a list there, the workbook takes
  // page 1 and the view type becomes picture; asked for a table, it takes page 2. Tab 11 has only
  // a table, so asking for a picture ends above the type asked for.
  struct Case {
    V current;
    unsigned tab;
    unsigned page;
    V after;
  } cases[] = {
      {V::Picture, 5, 9, V::List},   // a tab with only a list page shows it
      {V::Table, 0, 0, V::Picture},  // only a picture: the picture
      {V::List, 1, 1, V::Picture},   // picture and table, list asked: the picture below it
      {V::Table, 1, 2, V::Table},   {V::Picture, 11, 17, V::Table}, {V::Table, 9, 15, V::Picture},
  };
  for (const Case &c : cases) {
    // Sets the wanted type for every case, because the click before may have changed it.
    book->SetPageToggle(c.current);
    book->SendMessage(WM_TABCLICKED, Workbook::IDC_TABS, c.tab);
    EXPECT_EQ(Shown(), c.page) << "tab " << c.tab;
    EXPECT_EQ(book->GetViewType(), c.after) << "tab " << c.tab;
    EXPECT_EQ(book->GetTabStrip()->GetActiveTab(), static_cast<int>(c.tab));
    EXPECT_TRUE(pages[c.page]->IsWindowVisible());
  }
  // Only the current page shows.
  int visible = 0;
  // The loop only looked at the page that should show. Counting all of them proves that the pages
  // shown earlier were hidden again.
  for (ZoomPage *p : pages) visible += p->IsWindowVisible() ? 1 : 0;
  EXPECT_EQ(visible, 1);
}

TEST_F(WorkbookTest, AClickOnTheTabStripReachesTheWorkbook) {
  QTabBar *bar = book->GetTabStrip()->GetTabBar();
  ASSERT_EQ(bar->count(), 12);
  // The point is in the bar's own coordinates, as the event needs it; the global position is
  // derived from it. Sending the event straight to the bar handles it before sendEvent returns, so
  // the page can be checked at once.
  const QPoint at = bar->tabRect(5).center();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(bar->mapToGlobal(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &press);
  EXPECT_EQ(Shown(), 9u);
  // The strip passes the focus it takes on to the current page.
  pages[0]->GetHandle()->setFocus();
  // The focus event is made by hand, so the check does not depend on the window being active on
  // the desktop. Page 0 was given the focus before, so finding it on page 9 means the strip moved
  // it.
  QFocusEvent focus(QEvent::FocusIn);
  QCoreApplication::sendEvent(bar, &focus);
  EXPECT_EQ(book->GetHandle()->focusWidget(), pages[9]->GetHandle());
}

TEST_F(WorkbookTest, NextAndPreviousTabKeepTheViewTypeWhereTheyCanAndWrapToPageZero) {
  // Page 2 is the table of tab 1. One step right keeps the table and gives page 4, not the picture
  // on page 3; one step left returns to page 2.
  book->ShowPage(2);  // tab 1, table
  book->RouteCommand(Workbook::CM_TABPAGERIGHT);
  EXPECT_EQ(Shown(), 4u) << "tab 2 as a table";
  book->RouteCommand(Workbook::CM_TABPAGELEFT);
  EXPECT_EQ(Shown(), 2u);
  book->ShowPage(17);  // the last tab
  book->RouteCommand(Workbook::CM_TABPAGERIGHT);
  EXPECT_EQ(Shown(), 0u);
  book->ShowPage(0);
  book->ShowPage(1);
  book->ShowPage(0);
  // A step left from tab 0 ends on page 0 as well; it does not go round to the last tab.
  book->RouteCommand(Workbook::CM_TABPAGELEFT);
  EXPECT_EQ(Shown(), 0u);
}

TEST_F(WorkbookTest, SelectPageFallsBackToPictureTableListThenPageZero) {
  book->SelectPage(5, V::Table);
  EXPECT_EQ(Shown(), 9u);
  EXPECT_EQ(book->GetViewType(), V::List);
  // CurrentType stands for the type the call before left behind, here the list, so these calls
  // depend on their order.
  book->SelectPage(3, V::CurrentType);  // list is current; tab 3 has none: its picture
  EXPECT_EQ(Shown(), 5u);
  EXPECT_EQ(book->GetViewType(), V::Picture);
  book->SelectPage(11, V::Picture);
  EXPECT_EQ(Shown(), 17u);
  // There is no tab 40. An index past the last tab ends on page 0 and does not throw.
  book->SelectPage(40, V::Table);
  EXPECT_EQ(Shown(), 0u);
  book->RouteCommand(Workbook::CM_VIEWASTABLE);
  EXPECT_EQ(Shown(), 0u) << "tab 0 has no table: its picture";
}

TEST_F(WorkbookTest, ViewTypeEnablersFollowTheCurrentTab) {
  struct Case {
    unsigned page;
    bool picture, list, table;  // enabled
    int checked;                // the command checked
  } cases[] = {{0, true, false, false, Workbook::CM_VIEWASPICTURE},
               {2, true, false, true, Workbook::CM_VIEWASTABLE},
               {9, false, true, false, Workbook::CM_VIEWASLIST}};
  for (const Case &c : cases) {
    book->ShowPage(c.page);
    const bool enabled[] = {c.picture, c.list, c.table};
    // Runs in the same order as enabled above; the inner loop uses one index for both.
    const int ids[] = {Workbook::CM_VIEWASPICTURE, Workbook::CM_VIEWASLIST, Workbook::CM_VIEWASTABLE};
    for (int i = 0; i < 3; ++i) {
      // Each command gets a fresh enabler whose check starts at -1. A check of 0 therefore proves
      // that the workbook took the mark away and did not merely leave the command alone.
      RecordingEnabler ce(ids[i]);
      book->RouteEnabler(ce);
      EXPECT_EQ(ce.IsEnabled(), enabled[i]) << "page " << c.page << " command " << ids[i];
      EXPECT_EQ(ce.check, ids[i] == c.checked ? 1 : 0) << "page " << c.page << " command " << ids[i];
    }
  }
  RecordingEnabler flyout(Workbook::CM_FLYOUTMENU);
  book->RouteEnabler(flyout);
  EXPECT_TRUE(flyout.IsEnabled());
}

TEST_F(WorkbookTest, APageNotInTheListIsAnInternalError) {
  // Built without a parent and never added, so it is a valid page that this workbook does not
  // list.
  PlainPage stranger(stage, nullptr, "stranger");
  const std::string text = ThrownMessage<TXOwl>([&] { book->SetCurrentPage(&stranger); });
  EXPECT_EQ(text, "Internal error: Workbook page out of range");
  EXPECT_THROW(book->SetCurrentPage(nullptr), TXOwl);
}

TEST_F(WorkbookTest, DocumentNotificationsReachThePagesThatAnswerThem) {
  std::vector<std::string> heard;
  for (int i : {3, 7, 11}) {
    pages[static_cast<std::size_t>(i)]->SetViewNotify(vnDeletingObject, [&heard, i](const void *) {
      heard.push_back("P" + std::to_string(i));
      return i != 7;  // P7 refuses: P11 is not asked
    });
  }
  // Pages are asked in index order and the first refusal ends the round, which makes the whole
  // answer false.
  EXPECT_FALSE(book->Notify(vnDeletingObject, nullptr));
  EXPECT_EQ(heard, (std::vector<std::string>{"P3", "P7"}));
  heard.clear();
  // The last argument is a page to leave out. Without P7 nobody refuses, so P11 is reached and the
  // answer is true.
  EXPECT_TRUE(book->NotifyPages(vnDeletingObject, nullptr, pages[7]));
  EXPECT_EQ(heard, (std::vector<std::string>{"P3", "P11"}));

  EXPECT_TRUE(book->Notify(vnIsWorkbook, nullptr));
  EXPECT_FALSE(book->Notify(vnIsStockyard, nullptr));
  EXPECT_FALSE(book->Notify(vnObjectSelected, nullptr));
  EXPECT_TRUE(book->Notify(vnObjectDeleted, nullptr));
  EXPECT_TRUE(book->Notify(vnDataChanged, nullptr));
  // One refresh for the deleted object and one for the changed data. No page has been shown in
  // this test, so showing adds none, and the other notifications refresh nothing.
  for (ZoomPage *p : pages) EXPECT_EQ(p->refreshes, 2);
  // Window membership still answers through the layout window view.
  EXPECT_TRUE(book->Notify(vnIsWindow, pages[4]->GetHandle()));
}

TEST_F(WorkbookTest, RefreshCommandSendsRefreshContentsToThePagesThatTakeIt) {
  int refreshed = 0;
  // Only two pages take the command; the other sixteen are passed over without an error.
  pages[2]->SetCommand(Workbook::CM_REFRESHCONTENTS, [&] { ++refreshed; });
  pages[9]->SetCommand(Workbook::CM_REFRESHCONTENTS, [&] { ++refreshed; });
  book->RouteCommand(Workbook::CM_REFRESHALLPAGES);
  EXPECT_EQ(refreshed, 2);
  EXPECT_EQ(pages[2]->refreshes, 0) << "the command, not Refresh";
}

TEST_F(WorkbookTest, ToolbarIsMadeOnceAndTheCommandTargetIsTheCurrentPage) {
  // Parent for the toolbar, handed over as a pointer inside the message's last parameter.
  TWindow harbour(nullptr);
  const long first = book->SendMessage(ZURARAMsg::GetToolbar, 0, reinterpret_cast<std::intptr_t>(&harbour));
  const long second = book->SendMessage(ZURARAMsg::GetToolbar, 0, reinterpret_cast<std::intptr_t>(&harbour));
  EXPECT_NE(first, 0);
  EXPECT_EQ(first, second);
  EXPECT_EQ(book->toolbarsMade, 1);
  EXPECT_EQ(book->SendMessage(ZURARAMsg::GetCommandTarget), 0) << "no page yet";
  book->ShowPage(4);
  // The answer is the address of the page object itself, carried in the message result.
  EXPECT_EQ(book->SendMessage(ZURARAMsg::GetCommandTarget), reinterpret_cast<long>(pages[4]));
  // The deferred focus request gives the focus to the current page.
  pages[1]->GetHandle()->setFocus();
  book->SendMessage(ZURARAMsg::DoFocus);
  EXPECT_EQ(book->GetHandle()->focusWidget(), pages[4]->GetHandle());
}

TEST_F(WorkbookTest, LayoutFileIsTheDocumentsNameWithTheLayoutExtension) {
  // Has to run before the first SetDocPath, while the document still has no name to derive from.
  EXPECT_EQ(ThrownMessage<TXOwl>([&] { book->GetLayoutFilename(); }), "Document has not been saved (test program)");
  struct Case {
    const char *doc;
    const char *layout;
  } cases[] = {{"/jobs/Site.QZD", "/jobs/Site.qzl"},
               {"/jobs/Site", "/jobs/Site.qzl"},
               {"/jobs/a.b.c", "/jobs/a.b.qzl"},
               {"/jobs/v1.2/Site", "/jobs/v1.2/Site.qzl"},
               {"/jobs/Site.backup", "/jobs/Site.qzl"}};
  for (const Case &c : cases) {
    // Only a dot in the last part of the path starts an extension: a.b.c loses .c alone, and the
    // dot in the folder v1.2 is left as it is.
    doc.SetDocPath(c.doc);
    EXPECT_EQ(book->GetLayoutFilename(), c.layout) << c.doc;
  }
}

TEST_F(WorkbookTest, SavedLayoutsReturnToThePagesOfTheirTitle) {
  pages[3]->zoom = 150;
  pages[10]->zoom = 75;
  const std::string file = Path("site.qzl");
  book->SaveLayout(file);
  // Wipes the saved values, so the numbers checked below can only come from the file. Page 0 then
  // returns to 100, the zoom it was saved with.
  for (ZoomPage *p : pages) p->zoom = 1;
  EXPECT_TRUE(book->RestoreLayout(file));
  EXPECT_EQ(pages[3]->zoom, 150);
  EXPECT_EQ(pages[10]->zoom, 75);
  EXPECT_EQ(pages[0]->zoom, 100);

  // Records for titles no page has change nothing; a record goes to every
  // page of its title; a page of another kind keeps what it has.
  TestWorkbook other(doc, stage);
  auto *twin1 = new ZoomPage(stage, &other, "Twin");
  auto *twin2 = new ZoomPage(stage, &other, "Twin");
  auto *plain = new PlainPage(stage, &other, "Twin");
  other.AddPage(twin1);
  // AddPageEntry names no page, so each call directly follows the AddPage it belongs to.
  other.AddPageEntry(0, V::Picture);
  other.AddPage(twin2);
  other.AddPageEntry(1, V::Picture);
  other.AddPage(plain);
  other.AddPageEntry(2, V::Picture);
  {
    ofpstream out(Path("twins.qzl"));
    ZoomLayout nobody("Nobody", 5), twin("Twin", 250);
    PageLayout::writePtr(out, &nobody);
    PageLayout::writePtr(out, &twin);
    PageLayout::writePtr(out, &twin);  // a second pointer to the same record
    // Closed before the restore opens the same file, so that all of its bytes are there to read.
    out.Close();
  }
  // ZoomLayout::SetLayout throws for the plain page of the same title, yet the restore still
  // succeeds and both zoom pages get 250.
  EXPECT_TRUE(other.RestoreLayout(Path("twins.qzl")));
  EXPECT_EQ(twin1->zoom, 250);
  EXPECT_EQ(twin2->zoom, 250);
  EXPECT_TRUE(book->RestoreLayout(Path("twins.qzl")));
  for (ZoomPage *p : pages) EXPECT_NE(p->zoom, 250);
}

TEST_F(WorkbookTest, PagesWithoutLayoutsSaveAHeaderThatRestoresAsNothing) {
  TestWorkbook plainBook(doc, stage);
  plainBook.AddPage(new PlainPage(stage, &plainBook, "A"));
  plainBook.AddPageEntry(0, V::Picture);
  const std::string file = Path("empty.qzl");
  plainBook.SaveLayout(file);
  omemstream header;
  // The one record adds 28 bytes to the header: 18 fixed ones and the ten letters of its class
  // name.
  EXPECT_EQ(Slurp(file).size(), header.Size() + 1 + 4 + std::string("PageLayout").size() + 4 + 4 + 4 + 1)
      << "the plain record of the one page";
  // Only a header: nothing to apply, and no error.
  Spit(file, header.Buffer());
  EXPECT_TRUE(plainBook.RestoreLayout(file));
  EXPECT_TRUE(book->RestoreLayout(file));
}

TEST_F(WorkbookTest, MissingOrForeignFilesAnswerFalseAndDamagedOnesAreAnErrorThatChangesNothing) {
  EXPECT_FALSE(book->RestoreLayout(Path("missing.qzl")));
  Spit(Path("text.qzl"), "not a stream at all");
  EXPECT_FALSE(book->RestoreLayout(Path("text.qzl")));

  pages[3]->zoom = 150;
  pages[12]->zoom = 60;
  const std::string file = Path("good.qzl");
  book->SaveLayout(file);
  const std::string good = Slurp(file);
  omemstream header;
  // Tries every length short of the whole file. Below the header size the file counts as foreign
  // and gives false; from there on a cut may throw, or fall between two records and restore those
  // before it.
  for (std::size_t n = 0; n < good.size(); ++n) {
    // Reset in each round, since a cut between records leaves real zooms behind.
    for (ZoomPage *p : pages) p->zoom = 1;
    Spit(Path("cut.qzl"), good.substr(0, n));
    if (n < header.Size()) {
      EXPECT_FALSE(book->RestoreLayout(Path("cut.qzl"))) << "cut at " << n;
    } else {
      bool complete = false;
      try {
        complete = book->RestoreLayout(Path("cut.qzl"));
      } catch (const TXOwl &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Error reading layout file - file may be corrupt (test program) " + Path("cut.qzl"));
      }
      // Either a whole number of records (all of them applied) or an
      // error with nothing applied.
      if (!complete) {
        for (ZoomPage *p : pages) EXPECT_EQ(p->zoom, 1) << "cut at " << n;
      }
    }
  }
  // Restoring the default layout falls back to the factory layouts when
  // there is none beside the program.
  std::filesystem::remove(book->GetDefaultLayoutFilename());
  // Clears the counters so that the 1 checked below comes from this command alone.
  for (ZoomPage *p : pages) p->factoryLayouts = 0;
  book->RouteCommand(Workbook::CM_DEFAULTLAYOUT);
  for (ZoomPage *p : pages) EXPECT_EQ(p->factoryLayouts, 1);
}

TEST_F(WorkbookTest, RestoreFallsBackFromTheDocumentsLayoutToTheFactoryLayouts) {
  // Removes the default layout as well, which leaves just two sources: the document's own layout
  // and the factory layouts. Removing a file that is not there is no error.
  std::filesystem::remove(book->GetDefaultLayoutFilename());
  doc.SetDocPath(Path("Site.qzd").c_str());
  pages[5]->zoom = 130;
  book->SaveLayout(book->GetLayoutFilename());
  pages[5]->zoom = 1;
  for (ZoomPage *p : pages) p->factoryLayouts = 0;
  book->RestoreLayout();
  EXPECT_EQ(pages[5]->zoom, 130);
  // A layout that was found keeps the factory layouts from being applied at all.
  EXPECT_EQ(pages[5]->factoryLayouts, 0);
  std::filesystem::remove(Path("Site.qzl"));
  book->RestoreLayout();
  EXPECT_EQ(pages[5]->factoryLayouts, 1);
  EXPECT_EQ(pages[5]->zoom, 100);
}

TEST_F(WorkbookTest, SaveAndRestoreCommandsAskForTheFileAndReportFailures) {
  pages[1]->zoom = 111;
  // The answer is queued first, because the dialog is asked for while RouteCommand runs.
  prompter.fileAnswers.push_back({Path("chosen.qzl"), 1});
  book->RouteCommand(Workbook::CM_SAVELAYOUT);
  ASSERT_EQ(prompter.fileDialogs.size(), 1u);
  const TFileDialogRequest &r = prompter.fileDialogs[0];
  EXPECT_TRUE(r.save);
  EXPECT_TRUE(r.confirmOverwrite);
  EXPECT_EQ(r.defaultExt, "qzl");
  ASSERT_EQ(r.types.size(), 1u);
  EXPECT_EQ(r.types[0].description, "Bastra Layout");
  EXPECT_EQ(r.types[0].patterns, "*.qzl");
  EXPECT_EQ(r.directory, UserDataFolder() + "/layouts") << "the user's data folder, not the program's";
  ASSERT_TRUE(std::filesystem::exists(Path("chosen.qzl")));

  pages[1]->zoom = 1;
  prompter.fileAnswers.push_back({Path("chosen.qzl"), 1});
  book->RouteCommand(Workbook::CM_RESTORELAYOUT);
  EXPECT_FALSE(prompter.fileDialogs[1].save);
  EXPECT_EQ(pages[1]->zoom, 111);
  EXPECT_TRUE(prompter.boxes.empty());

  // A folder that does not exist: the failure is shown and no file made.
  prompter.fileAnswers.push_back({Path("no/such/folder/x.qzl"), 1});
  book->RouteCommand(Workbook::CM_SAVELAYOUT);
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Path("no/such/folder/x.qzl")));

  // A damaged file: the error names the file.
  const std::string good = Slurp(Path("chosen.qzl"));
  // Two bytes fewer cut into the last record, so the file is damaged and not merely shorter by a
  // record.
  Spit(Path("chosen.qzl"), good.substr(0, good.size() - 2));
  prompter.fileAnswers.push_back({Path("chosen.qzl"), 1});
  book->RouteCommand(Workbook::CM_RESTORELAYOUT);
  ASSERT_EQ(prompter.boxes.size(), 2u);
  EXPECT_EQ(prompter.boxes[1].text,
            "Error reading layout file - file may be corrupt (test program) " + Path("chosen.qzl"));
  // Cancelled: nothing happens.
  book->RouteCommand(Workbook::CM_SAVELAYOUT);
  // No answer was queued this time, which the command takes as a cancel; the count stays at the
  // two failures before.
  EXPECT_EQ(prompter.boxes.size(), 2u);
}

// Every prefix of a saved file, chosen in the restore command, is restored
// whole or gives the message naming the file; nothing is half applied.
TEST_F(WorkbookTest, EveryPrefixOfALayoutFileChosenByTheUserGivesAMessageOrRestoresWhole) {
  pages[3]->zoom = 150;
  pages[12]->zoom = 60;
  book->SaveLayout(Path("good.qzl"));
  std::vector<int> saved;
  for (ZoomPage *p : pages) saved.push_back(p->zoom);
  const std::string good = Slurp(Path("good.qzl"));
  const std::string message = "Error reading layout file - file may be corrupt (test program) " + Path("cut.qzl");
  // Runs up to and including the full length, so the last round restores the undamaged file.
  for (std::size_t n = 0; n <= good.size(); ++n) {
    for (ZoomPage *p : pages) p->zoom = 1;
    Spit(Path("cut.qzl"), good.substr(0, n));
    // Emptied in each round, as an empty list is what tells a restore from a failure below.
    prompter.boxes.clear();
    prompter.fileAnswers.push_back({Path("cut.qzl"), 1});
    book->RouteCommand(Workbook::CM_RESTORELAYOUT);
    if (prompter.boxes.empty()) {
      // A whole number of records: the first k pages have theirs.
      std::size_t k = 0;
      while (k < pages.size() && pages[k]->zoom == saved[k]) ++k;
      // Records follow page order. A cut after the fourth record gives pages 0 to 3 their zooms
      // (100, 100, 100, 150), and the other fourteen must still be at 1.
      for (std::size_t i = k; i < pages.size(); ++i) EXPECT_EQ(pages[i]->zoom, 1) << "cut at " << n;
      if (n == good.size()) {
        EXPECT_EQ(k, pages.size());
      }
    } else {
      ASSERT_EQ(prompter.boxes.size(), 1u) << "cut at " << n;
      EXPECT_EQ(prompter.boxes[0].text, message) << "cut at " << n;
      for (ZoomPage *p : pages) EXPECT_EQ(p->zoom, 1) << "cut at " << n;
    }
  }
  EXPECT_TRUE(prompter.boxes.empty()) << "the whole file restores without a word";
  EXPECT_EQ(pages[12]->zoom, 60);
}
