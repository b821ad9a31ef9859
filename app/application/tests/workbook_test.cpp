// A stage's workbook in the running program (offscreen): its pages, tabs
// and caption; the page commands and their enablers before and after a
// calculation; what deleting objects does to it; the shared tool bar that
// the last workbook hides and the next one brings back where it was; the
// layout file beside the document. Screenshots of a calculated stage's
// pages are left in the test folder's "workbook" folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <typeinfo>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QToolBar>
#include <QWidget>

#include "basestabilitypage.h"
#include "bastraapp.h"
#include "bastradoc.h"
#include "bastradrawingboard.h"
#include "bastramodule.h"
#include "bastrastockyard.h"
#include "bastraworkbook.h"
#include "customstandard.h"
#include "drawingpage.h"
#include "earthprpage.h"
#include "earthprcases.h"
#include "embedmentpage.h"
#include "frame_testing.h"
#include "followonpages.h"
#include "gadgets.h"
#include "mdi.h"
#include "messagespage.h"
#include "pecktable.h"
#include "qvnmdi.h"
#include "resultpictures.h"
#include "stagetest.h"
#include "structuraltable.h"
#include "ui_support.h"
#include "workspace_test.h"

using namespace stagetest;

namespace {

// The state an enabler gives a command.
struct Probe : TCommandEnabler {
  explicit Probe(int id) : TCommandEnabler(id) {}
  void SetCheck(int state) override { check = state; }
  int check = -1;
};

class BastraWorkbookTest : public FrameDocumentTest {
 protected:
  BastraWorkbook *Open(Stage *stage) {
    const std::size_t before = doc->GetViews().size();
    EXPECT_TRUE(yard->OpenWorkbook(stage));
    WaitMs(30);
    if (doc->GetViews().size() != before + 1) return nullptr;
    auto *book = dynamic_cast<BastraWorkbook *>(doc->GetViews().back());
    if (book && book->GetHandle()) book->GetParentO()->GetHandle()->resize(1000, 650);
    WaitMs(10);
    return book;
  }
  static Probe State(TWindow &w, int id) {
    Probe p(id);
    w.RouteEnabler(p);
    return p;
  }
  // The standard with the equilibrium type; the document clears its
  // results.
  void SetEquilibrium(DesignStandard::EquilibriumType type) {
    auto *custom = new CustomDesignStandard(*doc->GetDesignStandard());
    custom->SetEquilibriumType(type);
    doc->SetDesignStandard(custom);
  }
  std::string Caption(const BastraWorkbook &book) const { return book.GetParentO()->GetCaption(); }

};

TEST_F(BastraWorkbookTest, EighteenPagesOnTwelveTabsUnderTheStagesCaptionAndTheViewMenu) {
  BastraWorkbook *book = Open(NewStage());
  ASSERT_NE(book, nullptr);
  const struct {
    const std::type_info &type;
    unsigned tab;
    Workbook::ViewType view;
  } pages[] = {
      {typeid(BastraDrawingBoard), 0, Workbook::Picture},
      {typeid(EarthPrPicAsBuilt), 1, Workbook::Picture},
      {typeid(EarthPrSSAsBuilt), 1, Workbook::Table},
      {typeid(EarthPrPicAtMinSafeEmbedment), 2, Workbook::Picture},
      {typeid(EarthPrSSAtMinSafeEmbedment), 2, Workbook::Table},
      {typeid(EarthPrPicWithMaxSafetyFactors), 3, Workbook::Picture},
      {typeid(EarthPrSSWithMaxSafetyFactors), 3, Workbook::Table},
      {typeid(EarthPrPicAtFailure), 4, Workbook::Picture},
      {typeid(EarthPrSSAtFailure), 4, Workbook::Table},
      {typeid(EmbedmentPage), 5, Workbook::List},
      {typeid(StructuralPicture), 6, Workbook::Picture},
      {typeid(StructuralSpreadsheet), 6, Workbook::Table},
      {typeid(PecksEnvPic), 7, Workbook::Picture},
      {typeid(PecksEnvSpr), 7, Workbook::Table},
      {typeid(BaseStabilityPage), 8, Workbook::List},
      {typeid(DisplacementsPage), 9, Workbook::Picture},
      {typeid(DurabilityPage), 10, Workbook::Picture},
      {typeid(MessagesPage), 11, Workbook::Table},
  };
  ASSERT_EQ(book->GetPageCount(), std::size(pages));
  ASSERT_EQ(book->GetPageEntries().size(), std::size(pages));
  for (unsigned i = 0; i < std::size(pages); ++i) {
    SCOPED_TRACE(i);
    WorkbookPage *page = book->GetPage(i);
    EXPECT_EQ(typeid(*page), pages[i].type);
    EXPECT_EQ(&page->GetScenario(), book->GetStage());
    EXPECT_EQ(book->GetPageEntries()[i].page, i);
    EXPECT_EQ(book->GetPageEntries()[i].tab, pages[i].tab);
    EXPECT_EQ(book->GetPageEntries()[i].type, pages[i].view);
  }
  EXPECT_EQ(book->GetTabCount(), 12u);
  EXPECT_EQ(book->GetMessagesTab(), 11u);
  // Each tab shows its first page's caption and picture.
  const unsigned firstPageOfTab[] = {0, 1, 3, 5, 7, 9, 10, 12, 14, 15, 16, 17};
  for (unsigned tab = 0; tab < 12; ++tab) {
    SCOPED_TRACE(tab);
    EXPECT_EQ(book->GetTabCaption(tab), book->GetPage(firstPageOfTab[tab])->GetTabTitle());
    EXPECT_FALSE(book->GetTabCaption(tab).empty());
    std::unique_ptr<TBitmap> picture(book->GetTabPicture(tab));
    EXPECT_NE(picture, nullptr);
  }
  EXPECT_EQ(book->GetCurrentPage(), book->GetPage(0));
  EXPECT_EQ(Caption(*book), "Workbook: Stage 1 - Drawing Board");
  ASSERT_TRUE(book->RouteCommand(BastraWorkbook::CM_MESSAGES));
  EXPECT_EQ(Caption(*book), "Workbook: Stage 1 - Messages");

  // Menu 400: one popup in the container group, with the page commands,
  // the view types and the frame's two switches.
  const TMenuDescr &menu = book->GetViewMenu();
  ASSERT_EQ(menu.GetMenuItemCount(), 1);
  EXPECT_EQ(menu.GetGroupCount(TMenuDescr::ContainerGroup), 1);
  EXPECT_EQ(menu.GetGroupCount(TMenuDescr::FileGroup), 0);
  EXPECT_EQ(menu.GetMenuString(0, MF_BYPOSITION), "&View");
  const std::pair<int, const char *> items[] = {
      {16261, "&Drawing Board"}, {16263, "As &Built"},       {16266, "At &Failure"},  {16272, "Custo&m..."},
      {16276, "&Required Embedment"}, {16282, "At Minimum Safe &Embedment"}, {16289, "&Custom..."},
      {16291, "&Peck's Envelope"}, {16294, "D&urability"},   {16299, "&Messages"},    {17900, "Pi&cture"},
      {17901, "Summ&ary"},       {17902, "&Table"},          {32041, "Toolbar"},      {32040, "Status Bar"}};
  for (const auto &[id, text] : items) EXPECT_EQ(menu.GetMenuString(id, MF_BYCOMMAND), text) << id;
  // Every page command has its hint and, after "\n", its tool tip.
  std::vector<int> pageCommands = {16276, 16299};
  for (int id = 16261; id <= 16272; ++id) pageCommands.push_back(id);
  for (int id = 16281; id <= 16294; ++id)
    if (id != 16290) pageCommands.push_back(id);
  for (int id : pageCommands) {
    ASSERT_TRUE(BastraModule::Instance()->HasString(static_cast<unsigned>(id))) << id;
    EXPECT_NE(BastraString(static_cast<unsigned>(id)).find('\n'), std::string::npos) << id;
  }
  EXPECT_EQ(BastraString(16261), "Displays Drawing Board\nView the Drawing Board");
  EXPECT_EQ(BastraString(16299), "Displays the workbook's messages page\nView messages");
  // The frame's child of the workbook carries it.
  auto *child = dynamic_cast<TMDIChild *>(book->GetParentO());
  ASSERT_NE(child, nullptr);
  ASSERT_NE(child->GetMenuDescr(), nullptr);
  EXPECT_EQ(child->GetMenuDescr()->GetMenuString(16299, MF_BYCOMMAND), "&Messages");
}

TEST_F(BastraWorkbookTest, AWorkbookNeedsASelectedStage) {
  // Nothing selected: the constructor refuses, and the stockyard's command
  // that opens the selected stage's workbook is off.
  doc->Add(new Sand("Sand 1"));
  yard->SetSelObject(doc->Objects().front());
  ASSERT_EQ(yard->GetSelScenario(), nullptr);
  try {
    BastraWorkbook book(*doc, nullptr);
    ADD_FAILURE() << "a workbook without a stage";
  } catch (const TXOwl &e) {
    EXPECT_EQ(std::string(e.what()), BastraString(BastraWorkbook::StrNoStage));
    EXPECT_NE(std::string(e.what()).find("select a construction stage"), std::string::npos);
  }
  EXPECT_FALSE(State(*yard, Stockyard::CM_WINDOWOPENCURRENTWORKBOOK).IsEnabled());
  Stage *stage = NewStage();
  yard->SetSelObject(stage);
  EXPECT_TRUE(State(*yard, Stockyard::CM_WINDOWOPENCURRENTWORKBOOK).IsEnabled());
}

TEST_F(BastraWorkbookTest, PageCommandsFollowTheResultsAndTheShownPage) {
  Stage *stage = NewStage();
  BastraWorkbook *book = Open(stage);
  ASSERT_NE(book, nullptr);
  const int resultPages[] = {16262, 16263, 16264, 16265, 16266, 16276, 16281, 16282, 16283, 16284,
                             16291, 16292, 16293, 16294};
  for (int id : resultPages) EXPECT_FALSE(State(*book, id).IsEnabled()) << id << " before any calculation";
  EXPECT_TRUE(State(*book, 16261).IsEnabled());
  EXPECT_EQ(State(*book, 16261).check, 1);
  EXPECT_TRUE(State(*book, 16299).IsEnabled());
  EXPECT_EQ(State(*book, 16299).check, 0);

  // 16299 is checked on the messages page only, not on the list pages
  // built on it.
  ASSERT_TRUE(book->RouteCommand(16299));
  EXPECT_EQ(typeid(*book->GetCurrentPage()), typeid(MessagesPage));
  EXPECT_EQ(State(*book, 16299).check, 1);
  for (int id : {16276, 16292}) {
    ASSERT_TRUE(book->RouteCommand(id));
    EXPECT_EQ(State(*book, id).check, 1) << id;
    EXPECT_EQ(State(*book, 16299).check, 0) << id;
    EXPECT_TRUE(State(*book, 16299).IsEnabled());
  }

  // After Calculate All the cases as built and at minimum safe embedment,
  // the structural forces and durability exist; the long-term stage has
  // no envelope, base stability or displacements.
  ASSERT_TRUE(book->RouteCommand(CalcMenu::CalculateAll));
  for (const TMessageRequest &b : prompter.boxes) ADD_FAILURE() << "told: " << b.text;
  EXPECT_EQ(book->GetCurrentPage(), book->GetPage(17)) << "Calculate All shows the messages";
  ASSERT_NE(stage->GetStructuralForces(), nullptr);
  const std::pair<int, bool> enabled[] = {{16262, true}, {16263, true},  {16264, true},  {16276, true},
                                          {16281, true}, {16291, false}, {16292, false}, {16293, false}};
  for (const auto &[id, on] : enabled) EXPECT_EQ(State(*book, id).IsEnabled(), on) << id;

  // Every earth-pressure case command shows its case and is checked there.
  ASSERT_TRUE(book->RouteCommand(16264));
  EXPECT_EQ(typeid(*book->GetCurrentPage()), typeid(EarthPrSSAtMinSafeEmbedment)) << "the current view type stays";
  EXPECT_EQ(State(*book, 16264).check, 1);
  EXPECT_EQ(State(*book, 16263).check, 0);
  EXPECT_EQ(State(*book, 16262).check, 1);
  ASSERT_TRUE(book->RouteCommand(16281));
  EXPECT_EQ(State(*book, 16281).check, 1);
  EXPECT_EQ(State(*book, 16285).IsEnabled(), typeid(*book->GetCurrentPage()) == typeid(StructuralSpreadsheet));
}

// After one calculation alone, the tool bar's "View earth pressures" opens
// the first tab of the earth pressures (as built, at minimum safe
// embedment, with maximized safety factors, at failure) that holds a
// result: Required Embedment and Structural Forces calculate the case at
// minimum safe embedment and leave the as-built case empty.
TEST_F(BastraWorkbookTest, ViewEarthPressuresOpensTheFirstCaseThatHasAResult) {
  Stage *stage = NewStage();
  BastraWorkbook *book = Open(stage);
  ASSERT_NE(book, nullptr);
  QToolBar *tb = BastraWorkbook::SharedToolbar() ? BastraWorkbook::SharedToolbar()->ToolBar() : nullptr;
  ASSERT_NE(tb, nullptr);
  QAction *earth = nullptr;
  for (QAction *a : tb->actions())
    if (a->toolTip() == "View earth pressures" && !earth) earth = a;
  ASSERT_NE(earth, nullptr);
  EXPECT_EQ(TWindow::ActionCommand(earth), BastraWorkbook::CM_EARTHPRESSURES);
  const struct {
    int calculate;
    const char *name;
    unsigned tab;
  } rows[] = {{CalcMenu::RequiredEmbedment, "Required Embedment", 2},
              {CalcMenu::StructuralForces, "Structural Forces", 2},
              {CalcMenu::EarthPrWithMaxSafetyFactors, "With Maximized Safety Factors", 3},
              {CalcMenu::EarthPrAtFailure, "At Failure", 4},
              {CalcMenu::EarthPrAsBuilt, "As Built", 1}};
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(book->RouteCommand(CalcMenu::ClearResults));
    ASSERT_TRUE(book->RouteCommand(row.calculate));
    for (const TMessageRequest &b : prompter.boxes) ADD_FAILURE() << "told: " << b.text;
    prompter.boxes.clear();
    EXPECT_EQ(stage->GetEarthPressuresAsBuilt() != nullptr, row.tab == 1) << "only As Built calculates that case";
    // From the drawing board; the frame runs the bar's enablers and
    // commands from the focus in the workbook.
    book->SelectPage(0, Workbook::Picture);
    app->GetMainWindow()->GetHandle()->activateWindow();
    book->GetCurrentPage()->GetHandle()->setFocus();
    WaitMs(10);
    app->GetMainWindow()->UpdateCommandUI();
    ASSERT_TRUE(earth->isEnabled());
    EXPECT_FALSE(earth->isChecked());
    earth->trigger();
    const auto *shown = dynamic_cast<const EarthPrPage *>(book->GetCurrentPage());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(book->GetTabIndexFromPage(book->GetCurrentPage()), row.tab);
    EXPECT_NE(shown->GetResult(), nullptr) << "the page shows a result";
    app->GetMainWindow()->UpdateCommandUI();
    EXPECT_TRUE(earth->isChecked());
  }
}

TEST_F(BastraWorkbookTest, ColumnSetsApplyToTheShownCasesTable) {
  BastraWorkbook *book = Open(NewStage());
  ASSERT_NE(book, nullptr);
  // From the as-built table: it stays, with the set.
  book->SelectPage(1, Workbook::Table);
  WorkbookPage *asBuilt = book->GetCurrentPage();
  ASSERT_EQ(typeid(*asBuilt), typeid(EarthPrSSAsBuilt));
  ASSERT_TRUE(asBuilt->RouteCommand(EarthPrSS::CM_COEFFICIENTS));
  EXPECT_EQ(book->GetCurrentPage(), asBuilt);
  EXPECT_EQ(State(*asBuilt, EarthPrSS::CM_COEFFICIENTS).check, 1);
  EXPECT_EQ(State(*asBuilt, EarthPrSS::CM_DESIGNPRESSURES).check, 0);
  // From the at-failure picture: the at-failure table, with the set.
  book->SelectPage(4, Workbook::Picture);
  WorkbookPage *picture = book->GetCurrentPage();
  ASSERT_EQ(typeid(*picture), typeid(EarthPrPicAtFailure));
  EXPECT_TRUE(State(*picture, EarthPrSS::CM_SOILSTRESSES).IsEnabled());
  ASSERT_TRUE(picture->RouteCommand(EarthPrSS::CM_SOILSTRESSES));
  WorkbookPage *table = book->GetCurrentPage();
  ASSERT_EQ(typeid(*table), typeid(EarthPrSSAtFailure));
  EXPECT_EQ(State(*table, EarthPrSS::CM_SOILSTRESSES).check, 1);
  // Off any earth-pressure page, the sets are off.
  book->SelectPage(0, Workbook::Picture);
  EXPECT_FALSE(State(*book, EarthPrSS::CM_ALLCOLUMNS).IsEnabled());
}

TEST_F(BastraWorkbookTest, TheStructuralCaseOfTheStandardsEquilibriumTypeOnlyOnceCalculated) {
  Stage *stage = NewStage();
  BastraWorkbook *book = Open(stage);
  ASSERT_NE(book, nullptr);
  const struct {
    DesignStandard::EquilibriumType type;
    int enabled;
  } rows[] = {{DesignStandard::MinimumSafeEmbedment, 16282},
              {DesignStandard::MaximisedSafetyFactors, 16283},
              {DesignStandard::AtFailure, 16284}};
  for (const auto &row : rows) {
    SCOPED_TRACE(row.type);
    SetEquilibrium(row.type);
    ASSERT_EQ(stage->GetStructuralForces(), nullptr);
    for (int id : {16282, 16283, 16284}) EXPECT_FALSE(State(*book, id).IsEnabled()) << id << " not calculated";
    ASSERT_TRUE(book->RouteCommand(CalcMenu::StructuralForces));
    ASSERT_NE(stage->GetStructuralForces(), nullptr);
    for (int id : {16282, 16283, 16284}) {
      const Probe p = State(*book, id);
      EXPECT_EQ(p.IsEnabled(), id == row.enabled) << id;
      EXPECT_EQ(p.check, id == row.enabled ? 1 : 0) << id;
    }
  }
  for (const TMessageRequest &b : prompter.boxes) ADD_FAILURE() << "told: " << b.text;
}

TEST_F(BastraWorkbookTest, DeletingTheStageClosesItsWorkbookAndAnyOtherObjectOnlyRefreshes) {
  Stage *stage = NewStage();
  Stage *other = NewStage("Stage 2");
  BastraWorkbook *book = Open(stage);
  ASSERT_NE(book, nullptr);
  prompter.answer = IDYES;
  ASSERT_TRUE(doc->Delete(other));
  WaitMs(20);
  ASSERT_EQ(doc->GetViews().size(), 2u);
  EXPECT_EQ(book->GetStage(), stage);
  EXPECT_EQ(Caption(*book), "Workbook: Stage 1 - Drawing Board");
  TWindow *child = book->GetParentO();
  ASSERT_TRUE(doc->Delete(stage));
  WaitMs(20);
  EXPECT_FALSE(book->IsWindow());
  EXPECT_FALSE(child->IsWindow()) << "its frame closes with it";
  EXPECT_EQ(book->GetStage(), nullptr);
  // What the document tells it afterwards reaches no page of the stage.
  doc->NotifyViews(vnDataChanged);
  ASSERT_TRUE(doc->Delete(doc->Objects().front()));
  EXPECT_EQ(BastraWorkbook::OpenCount(), 0);
}

TEST_F(BastraWorkbookTest, TheLastWorkbookHidesTheSharedBarWhichComesBackWhereItWas) {
  THarbor &harbor = *app->GetHarbor();
  BastraWorkbook *first = Open(NewStage());
  BastraWorkbook *second = Open(NewStage("Stage 2"));
  ASSERT_TRUE(first && second);
  TDockableControlBar *bar = BastraWorkbook::SharedToolbar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(first->GetToolbar(), bar);
  EXPECT_EQ(second->GetToolbar(), bar) << "one bar for all workbooks";
  EXPECT_EQ(BastraWorkbook::OpenCount(), 2);
  EXPECT_EQ(bar->GetId(), BastraWorkbook::IDW_TOOLBAR);
  EXPECT_EQ(bar->GetCaption(), "Workbooks");
  EXPECT_TRUE(harbor.IsDocked(*bar));
  // Where the last one was (the top in a fresh program).
  EXPECT_EQ(harbor.GetLocation(*bar), BastraWorkbook::LastDockLocation());
  // The buttons in order, with their glyphs; the page buttons stay down
  // while checked.
  QToolBar *tb = bar->ToolBar();
  ASSERT_NE(tb, nullptr);
  std::vector<int> ids;
  for (QAction *a : tb->actions()) {
    ids.push_back(a->isSeparator() ? 0 : TWindow::ActionCommand(a));
    if (a->isSeparator()) continue;
    const int id = TWindow::ActionCommand(a);
    EXPECT_FALSE(a->icon().isNull()) << id;
    EXPECT_TRUE(BastraModule::Instance()->HasString(static_cast<unsigned>(id))) << id << " has no hint";
  }
  std::vector<int> expected;
  for (int i = 0; i < BastraWorkbook::ToolbarButtonCount; ++i) expected.push_back(BastraWorkbook::ToolbarButtons[i].id);
  EXPECT_EQ(ids, expected);
  // The frame runs the buttons' enablers and routes their commands to the
  // active workbook.
  auto action = [tb](int id) -> QAction * {
    for (QAction *a : tb->actions())
      if (TWindow::ActionCommand(a) == id) return a;
    return nullptr;
  };
  // The frame's commands start at the focus: the active workbook's page.
  app->GetMainWindow()->GetHandle()->activateWindow();
  second->GetCurrentPage()->GetHandle()->setFocus();
  WaitMs(20);
  bool focused = false;
  for (TWindow *w = TWindow::FromWidget(QApplication::focusWidget()); w; w = w->GetParentO()) focused |= w == second;
  ASSERT_TRUE(focused);
  app->GetMainWindow()->UpdateCommandUI();
  EXPECT_TRUE(action(16261)->isEnabled());
  EXPECT_TRUE(action(16261)->isChecked()) << "the drawing board is shown";
  EXPECT_FALSE(action(16262)->isEnabled()) << "nothing calculated";
  EXPECT_TRUE(action(16299)->isEnabled());
  EXPECT_FALSE(action(16299)->isChecked());
  action(16299)->trigger();
  EXPECT_EQ(typeid(*second->GetCurrentPage()), typeid(MessagesPage)) << "the active workbook's messages";
  app->GetMainWindow()->UpdateCommandUI();
  EXPECT_TRUE(action(16299)->isChecked());
  EXPECT_FALSE(action(16261)->isChecked());

  // The user floats it; closing one workbook keeps it, the last hides it.
  const TPoint at{300, 200};
  app->InsertControlBar(*bar, alNone, &at);
  ASSERT_TRUE(harbor.IsDocked(*bar));
  const TPoint floated = harbor.GetFloatingPosition(*bar);
  second->GetParentO()->CloseWindow(0);
  WaitMs(20);
  EXPECT_EQ(BastraWorkbook::OpenCount(), 1);
  first->GetParentO()->CloseWindow(0);
  WaitMs(20);
  EXPECT_EQ(BastraWorkbook::OpenCount(), 0);
  EXPECT_FALSE(harbor.IsDocked(*bar));
  EXPECT_EQ(BastraWorkbook::LastDockLocation(), alNone);
  // The next workbook brings it back floating where it was.
  BastraWorkbook *third = Open(NewStage("Stage 3"));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(BastraWorkbook::SharedToolbar(), bar);
  ASSERT_TRUE(harbor.IsDocked(*bar));
  EXPECT_EQ(harbor.GetLocation(*bar), alNone);
  EXPECT_EQ(harbor.GetFloatingPosition(*bar).x, floated.x);
  EXPECT_EQ(harbor.GetFloatingPosition(*bar).y, floated.y);
  // Docked at the left, it comes back at the left.
  app->InsertControlBar(*bar, alLeft);
  third->GetParentO()->CloseWindow(0);
  WaitMs(20);
  EXPECT_FALSE(harbor.IsDocked(*bar));
  ASSERT_NE(Open(NewStage("Stage 4")), nullptr);
  EXPECT_EQ(harbor.GetLocation(*bar), alLeft);
}

// The stockyard's bar, docked by its frame's child like the workbooks',
// follows its enablers too (its buttons start disabled).
TEST_F(BastraWorkbookTest, TheStockyardsBarFollowsItsEnablersInTheFrame) {
  auto *child = dynamic_cast<QVNMDIChild *>(yard->GetParentO());
  ASSERT_NE(child, nullptr);
  TControlBar *bar = child->GetToolbar();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->ToolBar(), nullptr);
  ASSERT_TRUE(app->GetHarbor()->IsDocked(*bar));
  app->GetMainWindow()->GetHandle()->activateWindow();
  yard->GetHandle()->setFocus();
  WaitMs(20);
  app->GetMainWindow()->UpdateCommandUI();
  int enabled = 0;
  for (QAction *a : bar->ToolBar()->actions()) enabled += !a->isSeparator() && a->isEnabled();
  EXPECT_GT(enabled, 0);
}

TEST_F(BastraWorkbookTest, ShowingOrHidingTheBarBeforeItExistsDoesNothing) {
  // A workbook that has not made the bar (no window yet), in a program
  // that has none either.
  Stage *stage = NewStage();
  yard->SetSelObject(stage);
  ASSERT_EQ(BastraWorkbook::SharedToolbar(), nullptr);
  const TAbsLocation where = BastraWorkbook::LastDockLocation();
  BastraWorkbook book(*doc, nullptr);
  EXPECT_EQ(book.GetToolbar(), nullptr);
  EXPECT_EQ(book.SendMessage(ZURARAMsg::DisplayToolbar, 1, 0), 0);
  EXPECT_EQ(book.SendMessage(ZURARAMsg::DisplayToolbar, 0, 0), 0);
  EXPECT_EQ(BastraWorkbook::SharedToolbar(), nullptr);
  EXPECT_EQ(BastraWorkbook::LastDockLocation(), where);
}

TEST_F(BastraWorkbookTest, TheLayoutBesideTheDocumentAppliesAndOneThatCannotBeRestoredIsTold) {
  Stage *stage = NewStage();
  doc->SetDocPath(Path("Site.qzd").c_str());
  BastraWorkbook *book = Open(stage);
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(prompter.boxes.empty()) << "no layout file: the default one, quietly";
  // The layout beside the document is the next workbook's.
  auto *board = dynamic_cast<DrawingPage *>(book->GetFirstPage());
  ASSERT_NE(board, nullptr);
  const auto scale = board->GetDrawingDimensions().GetScale();
  ASSERT_TRUE(board->SetScale(500));
  ASSERT_NE(scale, board->GetDrawingDimensions().GetScale());
  book->SaveLayout(Path("Site.qzl"));
  book->GetParentO()->CloseWindow(0);
  WaitMs(20);
  book = Open(stage);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->GetCurrentPage(), book->GetFirstPage());
  EXPECT_EQ(dynamic_cast<DrawingPage *>(book->GetFirstPage())->GetDrawingDimensions().GetScale(), 500);
  ASSERT_TRUE(prompter.boxes.empty());
  // A damaged one is told, and the built-in layouts apply.
  const std::string bytes = Slurp(Path("Site.qzl"));
  ASSERT_GT(bytes.size(), 40u);
  Spit(Path("Site.qzl"), bytes.substr(0, bytes.size() - 7));
  book->GetParentO()->CloseWindow(0);
  WaitMs(20);
  BastraWorkbook *again = Open(stage);
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_NE(prompter.boxes[0].text.find("Site.qzl"), std::string::npos) << prompter.boxes[0].text;
  EXPECT_EQ(prompter.boxes[0].caption, app->GetName());
  EXPECT_EQ(static_cast<DrawingPage *>(again->GetFirstPage())->GetDrawingDimensions().GetScale(), scale);
  EXPECT_EQ(BastraWorkbook::OpenCount(), 1) << "counted all the same";
}

// Pictures of a calculated stage's pages, for the eye: a short-term stage
// with two props in clay, after Calculate All.
TEST_F(BastraWorkbookTest, ScreenshotsOfACalculatedStagesPages) {
  Stage *stage = NewStage("Stage 1", true, 2);
  // The stiff-clay envelope and displacement profile, as the Design
  // Options sheet would set them.
  auto &options = const_cast<DesignOptions &>(doc->GetDesignOptions());
  options.PropLoadEnvelopeChoice(DesignOptions::StiffClayEnvelope);
  options.DisplacementMethod(DesignOptions::StiffClayDatabase);
  BastraWorkbook *book = Open(stage);
  ASSERT_NE(book, nullptr);
  book->GetParentO()->GetHandle()->resize(1000, 700);
  ASSERT_TRUE(book->RouteCommand(CalcMenu::CalculateAll));
  EXPECT_NE(stage->GetStructuralForces(), nullptr);
  EXPECT_NE(stage->GetPropLoadEnvelope(), nullptr);
  EXPECT_NE(stage->GetBaseStability(), nullptr);
  for (const TMessageRequest &b : prompter.boxes) ADD_FAILURE() << "told: " << b.text;
  const std::filesystem::path folder = WORKBOOK_SCREENSHOTS;
  std::filesystem::create_directories(folder);
  const std::pair<unsigned, const char *> shots[] = {
      {0, "drawing_board"},  {3, "earth_pressures_min_safe_embedment"}, {4, "earth_pressures_table"},
      {10, "structural_forces"}, {11, "structural_forces_table"}, {12, "pecks_envelope"},
      {13, "pecks_envelope_table"}, {14, "base_stability"}, {17, "messages"}};
  for (const auto &[page, name] : shots) {
    book->ShowPage(page);
    WaitMs(30);
    const QPixmap shot = book->GetParentO()->GetHandle()->grab();
    EXPECT_FALSE(shot.isNull()) << name;
    EXPECT_TRUE(shot.save(QString::fromStdString((folder / (std::string(name) + ".png")).string()))) << name;
  }
  // The whole frame, with the shared tool bar.
  book->ShowPage(10);
  app->GetMainWindow()->GetHandle()->activateWindow();
  book->GetCurrentPage()->GetHandle()->setFocus();
  WaitMs(30);
  app->GetMainWindow()->UpdateCommandUI();
  EXPECT_TRUE(app->GetMainWindow()->GetHandle()->grab().save(
      QString::fromStdString((folder / "frame_with_toolbar.png").string())));
}

}  // namespace
