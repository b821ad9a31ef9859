// The table page over a fake table: the header block and the data rows,
// number formats, the selection kept by a refresh, the properties, copy,
// fix, show, hide and save commands, the context menu, layouts, and the
// spreadsheet window's events.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <clocale>

#include "clipboard.h"
#include "menu.h"
#include "sheetview.h"
#include "tables_testing.h"
#include "tablesheets.h"
#include "workbook_testing.h"

namespace {

// An enabler that keeps what it was told.
class RecordingEnabler : public TCommandEnabler {
 public:
  explicit RecordingEnabler(int id) : TCommandEnabler(id) {}
  void SetCheck(int state) override { check = state; }
  void SetText(const std::string &t) override { text = t; }
  // Minus one means that no check state has arrived. It differs from the 0 and 1 the fix columns
  // test expects, so a page that never calls SetCheck fails there.
  int check = -1;
  // Stays empty until SetText is called, which is how the properties test sees that the command's
  // text was left alone.
  std::string text;
};

// Fixture with one workbook showing one table page of three columns and three data rows. The tests
// change the page's table, factory or callbacks and then drive it through routed commands,
// enablers or direct calls. The header block takes sheet rows 1 to 5, so the data is in rows 6 to
// 8.
class TablePageTest : public WorkspaceTest {
 protected:
  // The factory columns and the table are in place before the page is added and the workbook
  // created. The first fill therefore already has them, and the tests can read the sheet without a
  // refresh.
  void SetUp() override {
    WorkspaceTest::SetUp();
    app = std::make_unique<TApplication>("Bastra", WorkbookAppDLL::Instance());
    book = std::make_unique<TestWorkbook>(doc, stage);
    book->Attr.W = 600;
    book->Attr.H = 400;
    page = new TestTablePage(stage, book.get());
    using C = SpreadsheetColProps;
    // A bar in the heading starts a new heading line. After the unit come the alignment, the
    // decimal places, whether the width is fitted to the contents, and the key of the column's
    // values in the page's table.
    page->factory.emplace_back(new TestColumn("Depth", "Depth|Below|Top", "m", C::Right, 2, false, 0));
    page->factory.emplace_back(new TestColumn("Moment", "Moment|Unfactored", "kNm/m", C::Centre, 3, true, 1));
    page->factory.emplace_back(new TestColumn("Props", "Props", "-", C::Left, 0, false, 2));
    // The value at index i of a column is shown in sheet row 6 + i. The second list belongs to
    // Moment, so -12.3456 is in row 6, column 2 and 1234.5678 in row 8, column 2.
    page->table = {{0, {0, 1.5, 3.25}}, {1, {-12.3456, 250, 1234.5678}}, {2, {1, 2.5, -2.5}}};
    book->AddPage(page);
    book->AddPageEntry(0, Workbook::Table);
    book->Create();
    book->GetHandle()->show();
    book->SetCurrentPage(page);
  }
  // Undoes SetUp in reverse order: the workbook's windows go while the application still exists,
  // and the base fixture is torn down last. The document and the stage are plain members, so they
  // outlive the workbook built on them.
  void TearDown() override {
    // No focus is left inside the workbook: as its windows go, the focus
    // would pass to its tab strip while the workbook is being destroyed,
    // and the strip tells the workbook.
    if (QWidget *focus = QApplication::focusWidget()) focus->clearFocus();
    book.reset();
    app.reset();
    WorkspaceTest::TearDown();
  }
  grid::Sheet &Sheet() { return *page->GetSheetHandle(); }
  std::string Shown(int row, int col) { return Sheet().Shown(row, col).text; }
  // Gives the number format in effect at a cell as text. A negative index means the cell has no
  // format and gives an empty string, since there is nothing to look up.
  std::string FormatOf(int row, int col) {
    const int f = Sheet().EffectiveStyle(row, col).format;
    return f >= 0 ? Sheet().Format(f).Text() : std::string();
  }
  // Row 0 selects whole columns and column 0 selects whole rows, so (0, 2, 0, 3) is columns 2 and
  // 3. The assertion ends only this helper: after a failed selection the test is marked as failed
  // but runs on.
  void Select(int r1, int c1, int r2, int c2) { ASSERT_EQ(SSSetSelection(page->GetSheetHandle(), r1, c1, r2, c2), 0); }
  // Reads only the first selected range, index 0. A sheet can hold more, as the copy test shows
  // with AddSelection.
  grid::Range Selection() {
    grid::Range r;
    SSGetSelection(page->GetSheetHandle(), 0, &r.row1, &r.col1, &r.row2, &r.col2);
    return r;
  }
  // Asks the page through its own routing, with a new enabler for each question so that no earlier
  // answer carries over.
  bool Enabled(int id) {
    TCommandEnabler ce(id);
    page->RouteEnabler(ce);
    return ce.IsEnabled();
  }

  std::unique_ptr<TApplication> app;
  TFileDocument doc;
  TestScenario stage{"Stage 1"};
  std::unique_ptr<TestWorkbook> book;
  // Not deleted here: the page is created with the workbook as its parent and handed to it by
  // AddPage. The pointer is of no use once the workbook has been reset.
  TestTablePage *page = nullptr;
};

TEST_F(TablePageTest, HeadingLinesFillTheFirstRowsAndUnitsTheNextAboveTheData) {
  EXPECT_EQ(page->setups, 1);
  EXPECT_EQ(page->GetHeadingLines(), 3);
  EXPECT_EQ(Sheet().MaxCol(), 3);
  // Depth has the longest heading, three lines, so every column gets three heading rows and the
  // shorter headings leave theirs blank. Row 4 holds the units and row 5 stays free.
  const std::vector<std::vector<std::string>> header = {
      {"Depth", "Moment", "Props"}, {"Below", "Unfactored", ""}, {"Top", "", ""}, {"m", "kNm/m", "-"}, {"", "", ""}};
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 3; ++c)
      EXPECT_EQ(Sheet().Text(r, c), header[size_t(r - 1)][size_t(c - 1)]) << r << "," << c;
  int first = 0, count = 0;
  Sheet().GetFixedRows(first, count);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(count, 5) << "heading lines, units and the free row stay in place";

  // The header block is filled light grey and boxed: sides on every row,
  // the top on the first row and the bottom on the last.
  for (int r = 1; r <= 5; ++r) {
    const grid::Style s = Sheet().EffectiveStyle(r, 1);
    EXPECT_EQ(s.pattern, 1) << r;
    EXPECT_EQ(s.foreground, QVNSpreadsheetPage::LightGrey) << r;
    EXPECT_EQ(s.border[grid::kLeft], grid::kBorderThin) << r;
    EXPECT_EQ(s.border[grid::kRight], grid::kBorderThin) << r;
    // Compares two truth values, so the test fails both when row 1 lacks its top line and when one
    // of rows 2 to 5 has one. The bottom line is checked the same way against row 5.
    EXPECT_EQ(s.border[grid::kTop] == grid::kBorderThin, r == 1) << r;
    EXPECT_EQ(s.border[grid::kBottom] == grid::kBorderThin, r == 5) << r;
  }
  EXPECT_NE(Sheet().EffectiveStyle(6, 1).pattern, 1) << "data rows are not filled";

  // The grid may not be edited, filled, moved or deleted from.
  const auto &allow = Sheet().Allow();
  EXPECT_FALSE(allow.editHeaders || allow.fillRange || allow.moveRange || allow.inCellEditing || allow.deleting);
}

TEST_F(TablePageTest, ColumnsShowTheirPlacesWithAPointRedNegativesAndTheirAlignment) {
  // The third column has no decimal places and holds 2.5 and -2.5, shown as 3 and -3: halves are
  // rounded away from zero, not to the even neighbour. In the second column 1234.5678 becomes
  // 1234.568.
  struct Case {
    int row, col;
    const char *text;
    bool red;
  } cases[] = {
      {6, 1, "0.00", false},     {7, 1, "1.50", false},      {8, 1, "3.25", false},
      {6, 2, "-12.346", true},   {7, 2, "250.000", false},   {8, 2, "1234.568", false},
      {6, 3, "1", false},        {7, 3, "3", false},         {8, 3, "-3", true},
  };
  // The same expectations run once for each locale, whose name appears in the failure messages.
  auto check = [&](const char *locale) {
    for (const Case &c : cases) {
      const grid::ShownNumber s = Sheet().Shown(c.row, c.col);
      EXPECT_EQ(s.text, c.text) << locale << " " << c.row << "," << c.col;
      EXPECT_EQ(s.colour == grid::kRed, c.red) << locale << " " << c.row << "," << c.col;
    }
    EXPECT_EQ(FormatOf(6, 1), "[BLACK]0.00;[RED]-0.00;[BLACK]0.00") << locale;
    EXPECT_EQ(FormatOf(6, 2), "[BLACK]0.000;[RED]-0.000;[BLACK]0.000") << locale;
    EXPECT_EQ(FormatOf(6, 3), "[BLACK]0;[RED]-0;[BLACK]0") << locale;
  };
  check("C");
  // A desktop that writes decimal commas changes nothing.
  const std::string old = std::setlocale(LC_ALL, nullptr);
  // Either locale will do, as both write a decimal comma. If neither is installed the block is
  // skipped and only the first check counts. The refresh is needed so that formats and texts are
  // made again while the comma is in force.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
    page->Refresh();
    check(std::setlocale(LC_NUMERIC, nullptr));
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow. The old
  // name was copied into a string because a later setlocale call may overwrite the buffer it
  // returned.
  std::setlocale(LC_ALL, old.c_str());

  EXPECT_EQ(Sheet().EffectiveStyle(7, 1).hAlign, grid::kAlignRight);
  EXPECT_EQ(Sheet().EffectiveStyle(7, 2).hAlign, grid::kAlignCentre);
  EXPECT_EQ(Sheet().EffectiveStyle(7, 3).hAlign, grid::kAlignLeft);
}

TEST(TablePageFormat, PlacesBeyondSixAreShownAsSix) {
  // The three parts of a format serve positive numbers, negative numbers and zero, in that order.
  // The last case is the largest 32-bit unsigned value: without the limit it would ask for
  // billions of zeros.
  struct Case {
    unsigned places;
    const char *format;
  } cases[] = {
      {0, "[BLACK]0;[RED]-0;[BLACK]0"},
      {2, "[BLACK]0.00;[RED]-0.00;[BLACK]0.00"},
      {3, "[BLACK]0.000;[RED]-0.000;[BLACK]0.000"},
      {6, "[BLACK]0.000000;[RED]-0.000000;[BLACK]0.000000"},
      {7, "[BLACK]0.000000;[RED]-0.000000;[BLACK]0.000000"},
      {4294967295u, "[BLACK]0.000000;[RED]-0.000000;[BLACK]0.000000"},
  };
  for (const Case &c : cases) EXPECT_EQ(QVNSpreadsheetPage::ColumnFormat(c.places), c.format) << c.places;
}

TEST_F(TablePageTest, AFittedColumnTakesTheWidthOfWhatItWasRefilledWith) {
  // Wide numbers arrive with the first fill: only a fit after refilling
  // sees them.
  page->table[1] = {123456789012.125, 1};
  // The fixed column gets the same wide number as the fitted one, so its unchanged width comes
  // from its setting and not from narrower contents.
  page->table[0] = {123456789012.125, 1};
  page->Refresh();
  EXPECT_GT(Sheet().ColWidth(2), QVNSpreadsheetPage::StandardWidth) << "auto size";
  EXPECT_EQ(Sheet().ColWidth(1), QVNSpreadsheetPage::StandardWidth) << "fixed width";
  // Narrow values again: the fitted column follows them back.
  const int wide = Sheet().ColWidth(2);
  // Fitting has to work in both directions. A width that only ever grew would pass the checks
  // above and fail here.
  page->table[1] = {1};
  page->Refresh();
  EXPECT_LT(Sheet().ColWidth(2), wide);
}

TEST_F(TablePageTest, RefreshKeepsTheUsersSelectionAndShowsNewValues) {
  // One selection of each kind: a single cell, whole columns, whole rows, and a block of cells.
  const grid::Range selections[] = {{7, 2, 7, 2}, {0, 2, 0, 3}, {6, 0, 7, 0}, {6, 1, 8, 2}};
  for (const grid::Range &r : selections) {
    Select(r.row1, r.col1, r.row2, r.col2);
    page->Refresh();
    EXPECT_EQ(Selection(), r) << r.row1 << "," << r.col1 << "," << r.row2 << "," << r.col2;
  }
  // The workbook's refresh of its pages reaches the table (16850).
  page->table[0] = {4};
  // Depth now has one value where it had three, while Moment still fills row 7. Clearing therefore
  // has to go by column and not only by the last used row.
  book->CmRefreshAllPages();
  EXPECT_EQ(Shown(6, 1), "4.00");
  EXPECT_EQ(Sheet().Kind(7, 1), grid::CellKind::Empty) << "rows of the old values are cleared";
}

TEST_F(TablePageTest, EditingAColumnOnOkRebuildsItAndOnlyTheLastAddsAnEmptyOne) {
  page->editColumn = [](SpreadsheetColProps &c) {
    c.SetPrecision(1);
    c.SetHeading("Changed");
  };
  Select(0, 2, 0, 2);
  page->RouteCommand(QVNSpreadsheetPage::CM_PROPERTIESSELECTEDOBJECT);
  // The name recorded is the one the column had before the callback renamed it, so this shows
  // which column the selection led to.
  ASSERT_EQ(page->edited, std::vector<std::string>{"Moment"});
  EXPECT_EQ(Sheet().Text(1, 2), "Changed");
  EXPECT_EQ(Sheet().Text(2, 2), "") << "the old second line is gone";
  EXPECT_EQ(Shown(6, 2), "-12.3");
  EXPECT_EQ(page->GetColumnProperties().size(), 3u) << "not the last column";
  EXPECT_EQ(Selection(), (grid::Range{0, 2, 0, 2}));

  // Cancel leaves the column as it was.
  page->dialogAnswer = IDCANCEL;
  // Selecting all data rows of one column, 6 to 8, counts as selecting the column, just as row 0
  // does. With Cancel its two places and its heading must survive the callback.
  Select(6, 1, 8, 1);
  page->RouteCommand(QVNSpreadsheetPage::CM_PROPERTIESSELECTEDOBJECT);
  EXPECT_EQ(page->GetColumnProperties()[0]->GetPrecision(), 2u);
  EXPECT_EQ(Sheet().Text(1, 1), "Depth");

  // OK on the last column adds an empty one of the same class after it.
  page->dialogAnswer = IDOK;
  Select(6, 3, 8, 3);
  page->RouteCommand(QVNSpreadsheetPage::CM_PROPERTIESSELECTEDOBJECT);
  ASSERT_EQ(page->GetColumnProperties().size(), 4u);
  const SpreadsheetColProps *added = page->GetColumnProperties()[3];
  EXPECT_NE(dynamic_cast<const TestColumn *>(added), nullptr);
  EXPECT_EQ(added->GetHeading(), "<New>");
  EXPECT_EQ(Sheet().MaxCol(), 4);
  // AddNewColumn itself adds only after the sheet's last column.
  for (unsigned c : {0u, 1u, 2u}) page->AddNewColumn(c);
  EXPECT_EQ(page->GetColumnProperties().size(), 4u);
  page->AddNewColumn(3);
  EXPECT_EQ(page->GetColumnProperties().size(), 5u);
}

TEST_F(TablePageTest, TheColumnCommandRunsTheFormatDialogAndTakesItOverOnlyOnOk) {
  using Dlg = QVNSpreadsheetPage::ColPropsDlg;
  // Puts the real format dialog in place, so this test goes through its controls instead of the
  // prepared dialogAnswer.
  page->columnDialog = [](SpreadsheetColProps &props) {
    auto *d = new Dlg(props, nullptr, TableSheetIds::Frame);
    d->AddRemainingPages();
    return d;
  };
  // The Moment column: centred, three places. Left and one place, then
  // Cancel and OK.
  for (const bool ok : {false, true}) {
    bool opened = false;
    // The timer is set before the command because the command does not return while the dialog is
    // open. It fires in the dialog's own event loop, changes the controls and closes the dialog.
    // The locals it captures by reference live until then.
    QTimer::singleShot(0, QCoreApplication::instance(), [&] {
      Dlg *d = nullptr;
      for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
          if (auto *s = dynamic_cast<Dlg *>(TWindow::FromWidget(w))) d = s;
      ASSERT_NE(d, nullptr);
      opened = true;
      auto *p = dynamic_cast<QVNSpreadsheetPage::ColFormatPage *>(d->GetPageRef(0));
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->centre->GetCheck(), 1);
      // The list index equals the number of places, so 3 means three. The OK round comes second
      // and expects centre and 3 again, which also proves that the cancelled round left nothing
      // behind.
      EXPECT_EQ(p->precision->GetSelIndex(), 3);
      p->centre->SetCheck(0);
      p->left->SetCheck(1);
      p->precision->SetSelIndex(1);
      if (ok)
        d->CmOk();
      else
        d->Destroy(IDCANCEL);
    });
    Select(0, 2, 0, 2);
    page->RouteCommand(QVNSpreadsheetPage::CM_PROPERTIESSELECTEDOBJECT);
    EXPECT_TRUE(opened);
    const SpreadsheetColProps *moment = page->GetColumnProperties()[1];
    EXPECT_EQ(moment->GetAlignment(), ok ? SpreadsheetColProps::Left : SpreadsheetColProps::Centre) << ok;
    EXPECT_EQ(moment->GetPrecision(), ok ? 1u : 3u) << ok;
    EXPECT_EQ(Shown(6, 2), ok ? "-12.3" : "-12.346") << ok;
  }
}

TEST_F(TablePageTest, PagePropertiesReplaceTheColumnsOnlyOnOk) {
  // The list holds plain pointers to columns, so the callback deletes the first one before it
  // erases the entry. Erasing alone would leak it.
  page->editPage = [](QVNSpreadsheetPage::ColPropsList &list) {
    delete list[0];
    list.erase(list.begin());
  };
  page->dialogAnswer = IDCANCEL;
  page->RouteCommand(QVNSpreadsheetPage::CM_PROPERTIESPAGE);
  EXPECT_EQ(page->GetColumnProperties().size(), 3u);
  EXPECT_EQ(Sheet().Text(1, 1), "Depth");
  page->dialogAnswer = IDOK;
  page->RouteCommand(QVNSpreadsheetPage::CM_PROPERTIESPAGE);
  ASSERT_EQ(page->GetColumnProperties().size(), 2u);
  EXPECT_EQ(Sheet().MaxCol(), 2);
  // With Depth gone, Moment moves to sheet column 1 and brings its own values and three places
  // along, hence -12.346 below.
  EXPECT_EQ(Sheet().Text(1, 1), "Moment");
  EXPECT_EQ(Shown(6, 1), "-12.346");
}

TEST_F(TablePageTest, ThePropertiesCommandFollowsTheSelection) {
  struct Case {
    grid::Range selection;
    const char *text;  // "" leaves the text alone
    bool enabled;
  } cases[] = {
      {{7, 2, 7, 2}, "Properties of Cell...", false},  {{6, 2, 8, 2}, "Properties of Column...", true},
      {{0, 2, 0, 2}, "Properties of Column...", true}, {{7, 1, 7, 3}, "Properties of Row...", false},
      {{7, 0, 7, 0}, "Properties of Row...", false},   {{6, 1, 8, 3}, "", false},
  };
  for (const Case &c : cases) {
    Select(c.selection.row1, c.selection.col1, c.selection.row2, c.selection.col2);
    RecordingEnabler ce(QVNSpreadsheetPage::CM_PROPERTIESSELECTEDOBJECT);
    page->RouteEnabler(ce);
    EXPECT_EQ(ce.text, c.text) << c.selection.row1 << "," << c.selection.col1;
    EXPECT_EQ(ce.IsEnabled(), c.enabled) << c.selection.row1 << "," << c.selection.col1;
  }
  // The command hands a cell and a row to the derived page.
  Select(7, 2, 7, 2);
  // Called directly because the command is disabled for a cell and for a row, yet the handler
  // still passes both on.
  page->CmPropertiesSelectedObject();
  Select(7, 1, 7, 3);
  page->CmPropertiesSelectedObject();
  Select(6, 1, 8, 3);
  page->CmPropertiesSelectedObject();
  // A cell arrives as the column counted from zero and then the sheet row, so row 7, column 2
  // gives {1, 7}. The last selection, the whole grid, adds nothing to either list.
  EXPECT_EQ(page->cells, (std::vector<std::pair<int, int>>{{1, 7}}));
  EXPECT_EQ(page->rows, std::vector<int>{7});
  EXPECT_TRUE(page->edited.empty());
}

TEST_F(TablePageTest, FixColumnsFixesUpToTheSelectionAndBackToOne) {
  HSS h = page->GetSheetHandle();
  Select(6, 2, 7, 2);
  RecordingEnabler before(QVNSpreadsheetPage::CM_FIXCOLUMNS);
  page->RouteEnabler(before);
  EXPECT_EQ(before.check, 0);
  EXPECT_TRUE(before.IsEnabled());
  // The command is a toggle. With column 2 selected the first run fixes columns 1 and 2, and the
  // second run goes back to one fixed column.
  page->RouteCommand(QVNSpreadsheetPage::CM_FIXCOLUMNS);
  int first = 0, count = 0;
  SSGetFixedCols(h, &first, &count);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(count, 2);
  RecordingEnabler fixed(QVNSpreadsheetPage::CM_FIXCOLUMNS);
  page->RouteEnabler(fixed);
  EXPECT_EQ(fixed.check, 1);
  EXPECT_TRUE(fixed.IsEnabled());
  page->RouteCommand(QVNSpreadsheetPage::CM_FIXCOLUMNS);
  SSGetFixedCols(h, &first, &count);
  EXPECT_EQ(count, 1);
  // Unfixed, a selection over several columns cannot say where to fix.
  Select(6, 1, 6, 2);
  EXPECT_FALSE(Enabled(QVNSpreadsheetPage::CM_FIXCOLUMNS));
}

TEST_F(TablePageTest, HideAndShowWorkOnWholeColumnsOrRowsOnly) {
  Select(0, 2, 0, 3);
  EXPECT_TRUE(Enabled(QVNSpreadsheetPage::CM_HIDE));
  EXPECT_TRUE(Enabled(QVNSpreadsheetPage::CM_SHOW));
  page->RouteCommand(QVNSpreadsheetPage::CM_HIDE);
  EXPECT_TRUE(Sheet().ColHidden(2));
  EXPECT_TRUE(Sheet().ColHidden(3));
  EXPECT_FALSE(Sheet().ColHidden(1));
  page->RouteCommand(QVNSpreadsheetPage::CM_SHOW);
  EXPECT_FALSE(Sheet().ColHidden(2));
  // A shown column must get a usable width back, not merely lose its hidden mark. The row height
  // is checked for the same reason further down.
  EXPECT_EQ(Sheet().ColWidth(3), QVNSpreadsheetPage::StandardWidth);

  Select(6, 0, 7, 0);
  page->RouteCommand(QVNSpreadsheetPage::CM_HIDE);
  EXPECT_TRUE(Sheet().RowHidden(6));
  EXPECT_TRUE(Sheet().RowHidden(7));
  EXPECT_FALSE(Sheet().RowHidden(8));
  page->RouteCommand(QVNSpreadsheetPage::CM_SHOW);
  EXPECT_FALSE(Sheet().RowHidden(6));
  EXPECT_EQ(Sheet().RowHeight(7), grid::kStandardHeight);

  Select(6, 1, 8, 2);
  EXPECT_FALSE(Enabled(QVNSpreadsheetPage::CM_HIDE));
  EXPECT_FALSE(Enabled(QVNSpreadsheetPage::CM_SHOW));
  // Calls the handler directly, past the disabled command: it must refuse a block of cells by
  // itself and hide no column.
  page->CmHide();
  for (int c = 1; c <= 3; ++c) EXPECT_FALSE(Sheet().ColHidden(c));
}

TEST_F(TablePageTest, CopyTakesOneSelectedRangeAsTabSeparatedText) {
  Select(6, 1, 7, 2);
  EXPECT_TRUE(Enabled(QVNSpreadsheetPage::CM_EDITCOPY));
  page->RouteCommand(QVNSpreadsheetPage::CM_EDITCOPY);
  // The clipboard gets the numbers as shown, not as stored: -12.3456 is copied as -12.346. Tabs
  // separate the columns and every row ends with a line feed, the last one too.
  EXPECT_EQ(TClipboard::GetText(), "0.00\t-12.346\n1.50\t250.000\n");
  Sheet().AddSelection(grid::Range{8, 3, 8, 3});
  EXPECT_FALSE(Enabled(QVNSpreadsheetPage::CM_EDITCOPY));
}

TEST_F(TablePageTest, SaveAsWritesAWorkbookAndReportsAFailureWithThePath) {
  // Answers are queued before the command because the prompter stands in for the user and the file
  // dialog is answered at once.
  prompter.fileAnswers.push_back({Path("forces.xlsx"), 1});
  page->RouteCommand(QVNSpreadsheetPage::CM_SAVEAS);
  ASSERT_EQ(prompter.fileDialogs.size(), 1u);
  const TFileDialogRequest &r = prompter.fileDialogs[0];
  EXPECT_TRUE(r.save);
  EXPECT_TRUE(r.confirmOverwrite);
  EXPECT_EQ(r.defaultExt, "xlsx");
  ASSERT_EQ(r.types.size(), 1u);
  EXPECT_EQ(r.types[0].description, "Excel Workbook (*.xlsx)");
  EXPECT_EQ(r.types[0].patterns, "*.xlsx");
  EXPECT_EQ(r.directory, QDir::homePath().toStdString()) << "a document without a path: never the program's folder";
  EXPECT_EQ(Slurp(Path("forces.xlsx")).substr(0, 2), "PK") << "a zipped workbook";
  EXPECT_EQ(Sheet().Name(), "Forces");
  EXPECT_TRUE(prompter.boxes.empty());

  // The folder does not exist, so the file cannot be created. The message must name the full path
  // that was chosen.
  const std::string bad = Path("missing/forces.xlsx");
  prompter.fileAnswers.push_back({bad, 1});
  page->RouteCommand(QVNSpreadsheetPage::CM_SAVEAS);
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_NE(prompter.boxes[0].text.find(bad), std::string::npos) << prompter.boxes[0].text;
  // Cancelled: nothing written, nothing said.
  page->RouteCommand(QVNSpreadsheetPage::CM_SAVEAS);
  EXPECT_EQ(prompter.boxes.size(), 1u);
}

TEST_F(TablePageTest, RightClickShowsTheTableMenuAndRoutesTheChoiceToThePage) {
  Select(0, 2, 0, 2);
  // The prompter answers the menu with Hide, so no real menu waits for a choice. Column 2 was
  // selected beforehand to give the command something to hide.
  prompter.menuAnswer = QVNSpreadsheetPage::CM_HIDE;
  QWidget *vp = page->GetSpreadsheet()->GetView()->viewport();
  const QPoint at(200, 150);
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), QPointF(vp->mapToGlobal(at)), Qt::RightButton,
                Qt::RightButton, Qt::NoModifier);
  // The event is delivered before sendEvent returns, so the menu and the chosen command are both
  // finished when the checks start.
  QCoreApplication::sendEvent(vp, &e);
  ASSERT_EQ(prompter.menus.size(), 1u);
  const TMenu &menu = *prompter.menus[0];
  const std::vector<int> ids = {16401, 16405, 0, 24323, 2232, 0, 2233, 2234, 2231};
  ASSERT_EQ(menu.GetMenuItemCount(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(menu.GetMenuItemID(i), ids[size_t(i)]) << i;
  EXPECT_EQ(menu.GetMenuString(2231, MF_BYCOMMAND), "&Fix Columns");
  EXPECT_EQ(menu.GetMenuString(16405, MF_BYCOMMAND), "Page P&roperties...");
  EXPECT_TRUE(Sheet().ColHidden(2)) << "the chosen Hide reached the page";
  EXPECT_EQ(Selection(), (grid::Range{0, 2, 0, 2})) << "the click moved no selection";
}

TEST_F(TablePageTest, LayoutsCarryTheColumnsThroughAStreamAndBelongToTablePagesOnly) {
  std::unique_ptr<PageLayout> made(page->CreatePageLayout());
  auto *layout = dynamic_cast<SpreadsheetPageLayout *>(made.get());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->GetName(), "Forces");
  omemstream os;
  // The layout is written and read back through base class pointers, so the stream has to carry
  // the actual class for the read to create a table layout again.
  PageLayout::writePtr(os, layout);
  imemstream in(os.Buffer());
  PageLayout *read = nullptr;
  PageLayout::readPtr(in, read);
  std::unique_ptr<PageLayout> back(read);
  ASSERT_NE(back, nullptr);

  page->RemoveColumnProperties(0);
  // The first removal shifts the list: with Depth gone, index 1 is Props. Only Moment is left.
  page->RemoveColumnProperties(1);
  page->Refresh();
  ASSERT_EQ(Sheet().MaxCol(), 1);
  // No refresh follows, so SetLayout has to rebuild the sheet itself. The checks cover all that
  // came through the stream: heading lines, places and the link to the values.
  back->SetLayout(*page);
  ASSERT_EQ(page->GetColumnProperties().size(), 3u);
  EXPECT_EQ(Sheet().MaxCol(), 3);
  EXPECT_EQ(Sheet().Text(3, 1), "Top");
  EXPECT_EQ(Shown(8, 3), "-3");
  EXPECT_EQ(page->GetColumnProperties()[1]->GetPrecision(), 3u);

  // A layout without columns leaves no old values on show.
  SpreadsheetPageLayout none("Forces");
  none.SetLayout(*page);
  EXPECT_TRUE(page->GetColumnProperties().empty());
  EXPECT_EQ(Sheet().LastRow(), 0) << "nothing left of the old columns";
  // The same layout is applied a second time after the page has dropped its columns. That works
  // only if the page gets copies and the layout keeps its own.
  back->SetLayout(*page);
  EXPECT_EQ(Sheet().MaxCol(), 3);

  // Another kind of page is an internal error that changes nothing.
  auto *plain = new PlainPage(stage, book.get(), "Plain");
  book->AddPage(plain);
  book->AddPageEntry(1, Workbook::Picture);
  const std::string mismatch = "Internal error: type mismatch in class PageLayout or derived class";
  EXPECT_EQ(ThrownMessage<TXOwl>([&] { back->SetLayout(*plain); }), mismatch);
  EXPECT_EQ(ThrownMessage<TXOwl>([&] { layout->GetLayout(*plain); }), mismatch);
  // The failed GetLayout must not have emptied the layout before it found the mismatch.
  EXPECT_EQ(layout->GetColumns().size(), 3u);
}

TEST_F(TablePageTest, TheGridFillsThePageAndAClickEventFocusesIt) {
  book->GetHandle()->resize(700, 500);
  QCoreApplication::processEvents();
  EXPECT_EQ(page->GetSpreadsheet()->GetHandle()->geometry(), page->GetClientRect());
  EXPECT_EQ(page->GetCommandTarget(), page->GetSpreadsheet());

  EXPECT_TRUE(Sheet().FiresEvent(TSSWindow::EV_CLICK));
  // The focus is first moved away from the grid, so that finding it there afterwards proves the
  // event put it there.
  book->GetHandle()->setFocus();
  Sheet().FireEvent(TSSWindow::EV_CLICK);
  EXPECT_EQ(book->GetHandle()->focusWidget(), page->GetSpreadsheet()->GetHandle());
  // Events for a window that does not exist, and codes outside the
  // engine's range, do nothing.
  int notAWindow = 0;
  // The address is valid but no window lives there, so the procedure has to look the pointer up
  // among known windows before it uses it as one.
  EXPECT_EQ(TSSWindow::SSWndDefWindowProc(&notAWindow, TSSWindow::EV_CLICK, 0, 0), 0);
  EXPECT_EQ(TSSWindow::SSWndDefWindowProc(page->GetSpreadsheet(), 0x3FF, 0, 0), 0);
  EXPECT_EQ(TSSWindow::SSWndDefWindowProc(page->GetSpreadsheet(), 0x419, 0, 0), 0);
}

TEST_F(TablePageTest, TheUnitsRowFollowsTheDocumentsChoiceOfUnits) {
  EXPECT_TRUE(page->UsesSIUnits()) << "a document that keeps no choice";
  EXPECT_EQ(Sheet().Text(4, 2), "kNm/m");

  // A document in imperial units: its record with the units word (the
  // last) turned to 0.
  TestDoc imperial;
  {
    omemstream os;
    QVNDocument::Streamer(&imperial).Write(os);
    std::string bytes = os.Buffer();
    // Four bytes holding 1, lowest byte first. The length is given explicitly because a string
    // built from the literal alone would end at the first zero byte. The check also guards the
    // edit below: if the record ended in something else, the wrong field would be changed.
    ASSERT_EQ(bytes.substr(bytes.size() - 4), std::string("\1\0\0\0", 4));
    bytes[bytes.size() - 4] = 0;
    imemstream in(bytes);
    QVNDocument::Streamer(&imperial).Read(in, 3);
  }
  ASSERT_FALSE(imperial.UsesSIUnits());
  TestWorkbook other(imperial, stage);
  auto *p = new TestTablePage(stage, &other, "Imperial");
  // The last argument is the imperial unit, which the units row must show in place of kNm/m.
  p->factory.emplace_back(
      new TestColumn("Moment", "Moment", "kNm/m", SpreadsheetColProps::Right, 2, false, 1, "kip ft/ft"));
  other.AddPage(p);
  other.AddPageEntry(0, Workbook::Table);
  other.Create();
  EXPECT_FALSE(p->UsesSIUnits());
  EXPECT_EQ(p->GetSheetHandle()->Text(4, 1), "kip ft/ft");
  // The second workbook is a local and is destroyed before TearDown runs, so its focus has to be
  // cleared here for the reason given there.
  if (QWidget *focus = QApplication::focusWidget()) focus->clearFocus();
}

TEST_F(TablePageTest, LeavesAPictureOfThePageInTheBuildFolder) {
  const char *base = std::getenv("BASTRA_TEST_TMP");
  if (!base) GTEST_SKIP() << "no build folder given";
  // Lets pending layout and paint events run first, so that the picture shows the finished page.
  QCoreApplication::processEvents();
  const QPixmap shot = page->GetHandle()->grab();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromStdString(std::string(base) + "/table_page.png")));
}

TEST_F(TablePageTest, ClearAllEmptiesEveryUsedCell) {
  page->ClearAll(grid::kClearValues);
  EXPECT_EQ(Sheet().Kind(1, 1), grid::CellKind::Empty);
  EXPECT_EQ(Sheet().Kind(8, 3), grid::CellKind::Empty);
  // Clearing values must leave the styles alone, or the next numbers written would lose their
  // places and the red for negatives.
  EXPECT_EQ(FormatOf(6, 1), "[BLACK]0.00;[RED]-0.00;[BLACK]0.00") << "formats stay";
  page->ClearAll(grid::kClearAll);
  EXPECT_EQ(Sheet().LastRow(), 0);
  page->ClearAll(grid::kClearAll);  // nothing left to clear
}

}  // namespace
