// Tables, rows and columns: widths, heights, building, errors 39 to 43.
#include <gtest/gtest.h>

#include "cell.h"
#include "exceptions.h"
#include "print_testing.h"
#include "table.h"

using namespace printtest;

namespace {

// Fixed widths are millimetres: 30 at 600 dpi is 708.7, cut to 708, and 20 gives 472. The rest,
// 4000 - 1180 = 2820, is shared by weight. Weights need not add up to 100: 33 and 33 get 1410
// each.
TEST(TableLayout, ColumnWidths) {
  auto dc = PrinterDC(600, TSize(4000, 6000));
  Table t("T");
  t.AddTitledColumn("Name", 30, true, AlignTop | AlignLeft, BorderLeft | BorderRight);
  t.AddTitledColumn("Type", 20, true, AlignTop | AlignCentre, BorderLeft | BorderRight);
  t.AddTitledColumn("A", 33, false, AlignTop | AlignRight, BorderLeft | BorderRight);
  t.AddTitledColumn("B", 33, false, AlignTop | AlignRight, BorderLeft | BorderRight);
  t.SetWidth(4000);
  t.CalculateColumnWidths(*dc);
  EXPECT_EQ(t.GetColumn(0)->PixelWidth(), 708);
  EXPECT_EQ(t.GetColumn(1)->PixelWidth(), 472);
  EXPECT_EQ(t.GetColumn(2)->PixelWidth(), 1410);
  EXPECT_EQ(t.GetColumn(3)->PixelWidth(), 1410);
}

// The fixed columns need 708 + 472 = 1180. A table of exactly that width is accepted and leaves
// the weighted column 0 pixels; one pixel less is an error.
TEST(TableLayout, FixedColumnsAgainstTheTableWidth) {
  auto dc = PrinterDC(600, TSize(4000, 6000));
  struct Case {
    int width;
    bool throws;
  } cases[] = {{1180, false}, {1179, true}, {4000, false}};
  for (const auto &c : cases) {
    Table t("T");
    t.AddColumn(new Column(30, true, AlignLeft, BorderNone));
    t.AddColumn(new Column(20, true, AlignLeft, BorderNone));
    t.AddColumn(new Column(50, false, AlignLeft, BorderNone));
    // A marker value: if it is still there after the error, the weighted column was not touched.
    t.GetColumn(2)->SetPixelWidth(77);
    t.SetWidth(c.width);
    if (c.throws) {
      try {
        t.CalculateColumnWidths(*dc);
        ADD_FAILURE() << "no error at width " << c.width;
      } catch (const InvalidInput &e) {
        EXPECT_STREQ(e.what(), "Column width > width of table in Table::CalculateColumnWidths: value = 1179");
        // The fixed columns already hold their widths, the weighted one its old.
        EXPECT_EQ(t.GetColumn(0)->PixelWidth(), 708);
        EXPECT_EQ(t.GetColumn(2)->PixelWidth(), 77);
      }
    } else {
      t.CalculateColumnWidths(*dc);
      EXPECT_EQ(t.GetColumn(2)->PixelWidth(), c.width - 1180);
    }
  }
  // Only fixed columns: no division, the sum may fall short of the width.
  Table f("F");
  // 10 mm is 236.2 pixels, cut to 236. With no weighted column the total weight is 0, so sharing
  // out the rest must be skipped.
  f.AddColumn(new Column(10, true, AlignLeft, BorderNone));
  f.SetWidth(4000);
  f.CalculateColumnWidths(*dc);
  EXPECT_EQ(f.GetColumn(0)->PixelWidth(), 236);
}

// Each action must throw, and the exact text tells which check caught it. Catching TXOwl covers
// InvalidInput as well, which derives from it; an exception of another kind escapes the loop and
// fails the test.
TEST(TableLayout, Errors) {
  auto dc = PrinterDC(600, TSize(4000, 6000));
  PrintInfo info;
  TestPrintout printout(info);
  printout.SetPrintParams(dc.get(), TSize(4000, 6000));
  auto threeColumns = [] {
    auto t = std::make_unique<Table>("T");
    for (int i = 0; i < 3; ++i) t->AddTitledColumn("c", 10, false, AlignLeft, BorderNone);
    return t;
  };
  struct Case {
    const char *what;
    std::function<void()> action;
    std::string message;
  } cases[] = {
      {"no font with extra row spacing",
       [&] {
         // The row has no cells, yet it needs the font, because the extra spacing is half a line
         // of it.
         Table t("T", false, true);
         t.AddColumn(new Column(10, false, AlignLeft, BorderNone));
         Row r(&t);
         r.CalculateHeight(*dc);
       },
       "Internal error: no font set in class Table"},
      {"no font for a cell",
       [&] {
         // Here the font is missed by the text cell, which has to measure its text.
         auto t = threeColumns();
         Row r(t.get());
         r.AddNextText("x");
         r.CalculateHeight(*dc);
       },
       "Internal error: no font set in class Table"},
      {"painting without a width",
       [&] {
         // A table starts with width -1, and Paint refuses to run until SetWidth has been called.
         Table t("T");
         Position pos(printout);
         t.Paint(pos);
       },
       "Invalid width in Table::Paint: value = -1"},
      {"painting on a page without a break",
       [&] {
         // The breaks are worked out first, so the error comes from page 3 having none, not from a
         // missing width.
         Table t("");
         t.SetWidth(100);
         Position pos(printout);
         pos.ThrowPage();
         t.CalculateBreaks(pos);
         pos.SetPage(3);
         t.Paint(pos);
       },
       "Attempting to print on page 3 in Table::Paint"},
      {"columns wider than the table",
       [&] {
         // 30 mm is 708 pixels, more than 700. ObjectHeight works out the column widths itself, so
         // the error surfaces without a direct call.
         Table t("T");
         t.AddColumn(new Column(30, true, AlignLeft, BorderNone));
         t.SetWidth(700);
         t.ObjectHeight(*dc);
       },
       "Column width > width of table in Table::CalculateColumnWidths: value = 700"},
      {"row -1", [&] { threeColumns()->GetRow(-1); }, "Index out of range in Table::GetRow: value = -1"},
      {"row n",
       [&] {
         // With one row the last valid index is 0, so 1 is the first value out of range.
         auto t = threeColumns();
         t->AddRow(new Row(t.get()));
         t->GetRow(1);
       },
       "Index out of range in Table::GetRow: value = 1"},
      {"column n", [&] { threeColumns()->GetColumn(3); }, "Index out of range in Table::GetColumn: value = 3"},
      {"fourth text in a row of three columns",
       [&] {
         // The next cell's column is looked up by the number of cells already in the row: the
         // fourth asks for column 3, and the table's error comes through.
         auto t = threeColumns();
         Row r(t.get());
         for (int i = 0; i < 4; ++i) r.AddNextText("x");
       },
       "Index out of range in Table::GetColumn: value = 3"},
      {"title of a missing column",
       [&] { threeColumns()->AddColumnTitle("t", 5); },
       "Index out of range in Table::GetColumn: value = 5"},
  };
  for (const auto &c : cases) {
    try {
      c.action();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const TXOwl &e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.what;
    }
  }
}

// The column must be looked up before a cell is added. Otherwise a failed call would leave a cell
// without a column, and later measuring or painting would run into it.
TEST(TableLayout, RejectedCellLeavesTheRowAsItWas) {
  Table t("T");
  t.AddTitledColumn("a", 10, false, AlignLeft, BorderNone);
  Row r(&t);
  r.AddNextDouble(1.0, 2, 0x1110);
  EXPECT_THROW(r.AddNextText("x"), InvalidInput);
  EXPECT_EQ(r.CellCount(), 1);
  // The title row gives the same guarantee: it keeps its one cell when the column does not exist.
  EXPECT_THROW(t.AddColumnTitle("t", 1), InvalidInput);
  EXPECT_EQ(t.ColumnTitleRow()->CellCount(), 1);
}

TEST(TableLayout, RowHeights) {
  auto dc = PrinterDC(600, TSize(4000, 6000));
  TFont font(Font(10));  // line 12 + 1
  Table t("T");
  t.AddTitledColumn("a", 100, false, AlignLeft, BorderNone);
  t.SetFont(&font);
  t.SetWidth(72);  // text width 50 inside the side margins of 11: ten characters a line
  t.CalculateColumnWidths(*dc);
  Row r(&t);
  r.AddNextText("aaaa bbbb cccc");
  EXPECT_EQ(r.CalculateHeight(*dc), 2 * 13);
  // A set height wins even when it is too small for the text, here 25 against 26. Setting 0 goes
  // back to the measured height.
  r.SetHeight(25);
  EXPECT_EQ(r.CalculateHeight(*dc), 25);
  r.SetHeight(0);
  EXPECT_EQ(r.CalculateHeight(*dc), 26);
  // Without extra spacing a row with no cells needs no font and has height 0.
  Row empty(&t);
  EXPECT_EQ(empty.CalculateHeight(*dc), 0);

  Table spaced("S", false, true);
  spaced.AddTitledColumn("a", 100, false, AlignLeft, BorderNone);
  spaced.SetFont(&font);
  // 58 leaves 36 inside the side margins, enough for "aaaa" at 20, so the row has a single line.
  spaced.SetWidth(58);
  spaced.CalculateColumnWidths(*dc);
  Row s(&spaced);
  // The half line is added to every row of such a table, even an empty one, and is cut to a whole
  // pixel: 13 / 2 = 6.
  EXPECT_EQ(s.CalculateHeight(*dc), 6);  // (12 + 1) / 2
  s.AddNextText("aaaa");
  EXPECT_EQ(s.CalculateHeight(*dc), 13 + 6);
}

// SetTitleFont passes the font to the title rows that exist at that moment, and a title row made
// later starts without one. The second call must therefore do its work although the pointer is the
// same; returning early for an unchanged font would break it.
TEST(TableLayout, TitleFontGoesOnlyToExistingTitleRows) {
  TFont body(Font(10)), title(Font(20));
  Table t("T");
  t.SetTitleFont(&title);
  t.AddTitledColumn("a", 10, false, AlignLeft, BorderNone);
  EXPECT_EQ(t.ColumnTitleRow()->GetFont(), nullptr);
  EXPECT_EQ(t.GetTitleFont(), &title);
  t.SetTitleFont(&title);
  EXPECT_EQ(t.ColumnTitleRow()->GetFont(), &title);
}

TEST(TableLayout, SpanningTitleIsPaintedOnceAcrossItsColumns) {
  auto dc = PrinterDC(600, TSize(4000, 6000));
  PrintInfo info;
  TestPrintout printout(info);
  printout.SetPrintParams(dc.get(), TSize(4000, 6000));
  TFont font(Font(10));
  Table t("");
  // Five equal weights in a width of 500 give 100 pixels a column.
  for (int i = 0; i < 5; ++i) t.AddColumn(new Column(10, false, AlignLeft, BorderNone));
  t.AddMultipleTitle("zero", 0, 0);
  t.AddMultipleTitle("span", 1, 3);
  t.AddMultipleTitle("four", 4, 4);
  t.SetFont(&font);
  t.SetWidth(500);
  // Called for its side effect: it sets the column widths that painting the row relies on.
  t.ObjectHeight(*dc);
  // The row holds a cell for every column, including the two covered by the span; those stay
  // silent when painted, so three texts come out of five cells.
  EXPECT_EQ(t.MultipleTitleRow()->CellCount(), 5);
  Position pos(printout);
  pos.SetX(0);
  t.MultipleTitleRow()->Paint(pos);
  auto texts = dc->Recording()->OfKind(TRecordingSurface::Text_);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "zero");
  EXPECT_EQ(texts[1].text, "span");
  EXPECT_EQ(texts[2].text, "four");
  // The span is centred over columns 1 to 3 (300 wide, box inset by 4).
  EXPECT_EQ(texts[1].points[0].x, 100 + 4 + (292 - 20) / 2);
  EXPECT_EQ(texts[2].points[0].x, 400 + 4 + (92 - 20) / 2);
  // A row puts X back to where it began, so the next row starts at the same left edge.
  EXPECT_EQ(pos.X(), 0);
}

}  // namespace
