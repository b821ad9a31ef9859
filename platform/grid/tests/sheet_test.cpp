// The headless sheet through the calls the table pages make.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ssapi.h"

namespace {

struct SheetDeleter {
  void operator()(grid::Sheet *s) const { SSDelete(s, 0); }
};

class GridSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HSS h = nullptr;
    ASSERT_EQ(SSNew(nullptr, &h), 0);
    ASSERT_EQ(SSInitTable(h), 0);
    sheet_.reset(h);
    ASSERT_EQ(SSSetMaxCol(h, 10), 0);
  }
  HSS h() { return sheet_.get(); }
  grid::Range Selection(int index = 0) {
    grid::Range r{-9, -9, -9, -9};
    EXPECT_EQ(SSGetSelection(h(), index, &r.row1, &r.col1, &r.row2, &r.col2), 0);
    return r;
  }
  std::unique_ptr<grid::Sheet, SheetDeleter> sheet_;
};

TEST_F(GridSheetTest, WholeColumnsAndRowsReadBackWithZero) {
  struct {
    grid::Range set, got;
  } cases[] = {
      {{-1, 3, 0, 3}, {0, 3, 0, 3}},  // the whole column as the table page selects it
      {{0, 2, 0, 4}, {0, 2, 0, 4}},
      {{1, 5, 0, 5}, {0, 5, 0, 5}},  // row 1 down to the end is the whole column too
      {{2, -1, 4, 0}, {2, 0, 4, 0}},  // whole rows
      {{-1, -1, 0, 0}, {0, 0, 0, 0}},  // the whole sheet
      {{4, 6, 2, 3}, {2, 3, 4, 6}},  // a range dragged up and left
  };
  for (const auto &c : cases) {
    ASSERT_EQ(SSSetSelection(h(), c.set.row1, c.set.col1, c.set.row2, c.set.col2), 0);
    EXPECT_EQ(Selection(), c.got);
    int count = 0;
    SSGetSelectionCount(h(), &count);
    EXPECT_EQ(count, 1);
  }
  // A column outside the table is refused and the selection stays.
  EXPECT_NE(SSSetSelection(h(), 1, 11, 1, 11), 0);
  EXPECT_EQ(Selection(), (grid::Range{2, 3, 4, 6}));
  int r1, c1, r2, c2;
  EXPECT_NE(SSGetSelection(h(), 1, &r1, &c1, &r2, &c2), 0);
}

TEST_F(GridSheetTest, AFormatOfAWholeColumnReachesCellsWrittenLater) {
  SSSetNumberRC(h(), 5, 2, -1.5);
  ASSERT_EQ(SSSetSelection(h(), -1, 2, 0, 2), 0);
  ASSERT_EQ(SSSetNumberFormat(h(), grid::DecimalFormat(2).c_str()), 0);
  ASSERT_EQ(SSSetAlignment(h(), grid::kAlignRight, 0, 1, 0), 0);
  SSSetNumberRC(h(), 2000, 2, 0.125);
  EXPECT_EQ(h()->Shown(5, 2), (grid::ShownNumber{"-1.50", grid::kRed}));
  EXPECT_EQ(h()->Shown(2000, 2), (grid::ShownNumber{"0.13", grid::kBlack}));
  EXPECT_EQ(h()->EffectiveStyle(2000, 2).hAlign, grid::kAlignRight);
  // Column 3 keeps the General format.
  SSSetNumberRC(h(), 5, 3, 0.125);
  EXPECT_EQ(h()->Shown(5, 3).text, "0.125");
  // A format outside the subset is refused and the old one stays.
  EXPECT_EQ(SSSetNumberFormat(h(), "[BLACK]0,000;[RED]-0,000;[BLACK]0,000"), grid::kBadFormat);
  EXPECT_EQ(h()->Shown(5, 2).text, "-1.50");
}

TEST_F(GridSheetTest, CellsReadBackAndBadValuesAreRefused) {
  double v = -1;
  EXPECT_EQ(SSSetNumberRC(h(), 3, 4, 69.42), 0);
  EXPECT_EQ(SSGetNumberRC(h(), 3, 4, &v), 0);
  EXPECT_EQ(v, 69.42);
  SSSetTextRC(h(), 1, 4, "Moment");
  EXPECT_EQ(SSGetNumberRC(h(), 1, 4, &v), 0);
  EXPECT_EQ(v, 0.0);  // a text reads as 0
  EXPECT_EQ(h()->Kind(1, 4), grid::CellKind::Text);
  EXPECT_EQ(h()->Kind(2, 4), grid::CellKind::Empty);
  // A number that is not finite is refused, and its cell shows so.
  EXPECT_EQ(SSSetNumberRC(h(), 3, 4, std::nan("")), grid::kNotFinite);
  EXPECT_EQ(h()->Shown(3, 4).text, "#NUM!");
  SSSetNumberRC(h(), 3, 4, 69.42);
  EXPECT_EQ(SSSetNumberRC(h(), 3, 4, -INFINITY), grid::kNotFinite);
  EXPECT_EQ(h()->Shown(3, 4).text, "#NUM!");
  SSGetNumberRC(h(), 3, 4, &v);
  EXPECT_EQ(v, 0.0);
  // Places outside the sheet are refused.
  EXPECT_EQ(SSSetNumberRC(h(), 3, 11, 1.0), grid::kOutOfRange);
  EXPECT_EQ(SSSetNumberRC(h(), 0, 1, 1.0), grid::kOutOfRange);
  EXPECT_EQ(SSSetTextRC(h(), grid::kMaxRows + 1, 1, "x"), grid::kOutOfRange);
  // An empty text empties the cell.
  SSSetTextRC(h(), 1, 4, "");
  EXPECT_EQ(h()->Kind(1, 4), grid::CellKind::Empty);
}

TEST_F(GridSheetTest, LastRowAndColumnFollowTheCells) {
  int row = -1, col = -1;
  ASSERT_EQ(SSGetLastRow(h(), &row), 0);
  ASSERT_EQ(SSGetLastCol(h(), &col), 0);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 0);
  SSSetNumberRC(h(), 7, 3, 1.0);
  SSSetTextRC(h(), 2, 6, "x");
  SSGetLastRow(h(), &row);
  SSGetLastCol(h(), &col);
  EXPECT_EQ(row, 7);
  EXPECT_EQ(col, 6);
  // Clearing the column of an empty sheet down to its last row (0) is harmless.
  EXPECT_EQ(SSClearRange(h(), 1, 3, row, 3, grid::kClearValues), 0);
  SSGetLastRow(h(), &row);
  EXPECT_EQ(row, 2);
  EXPECT_NE(SSGetLastRow(nullptr, &row), 0);
}

TEST_F(GridSheetTest, ClearKindsClearValuesFormatsOrBoth) {
  auto fill = [&] {
    SSSetSelection(h(), -1, 1, 0, 2);
    SSSetNumberFormat(h(), grid::DecimalFormat(1).c_str());
    SSSetSelection(h(), 1, 1, 1, 1);
    SSSetPattern(h(), 1, grid::RGB(192, 192, 192), grid::kWhite);
    SSSetTextRC(h(), 1, 1, "Depth");
    for (int r = 2; r <= 4; ++r) {
      SSSetNumberRC(h(), r, 1, r * 1.25);
      SSSetNumberRC(h(), r, 2, -r * 1.25);
    }
  };
  fill();
  // Kind 1: the values of the whole first column go, header included; the
  // second column and every format stay.
  ASSERT_EQ(SSClearRange(h(), 1, 1, 0, 1, grid::kClearValues), 0);
  EXPECT_EQ(h()->Kind(1, 1), grid::CellKind::Empty);
  EXPECT_EQ(h()->Kind(4, 1), grid::CellKind::Empty);
  EXPECT_EQ(h()->Shown(4, 2).text, "-5.0");
  EXPECT_EQ(h()->EffectiveStyle(1, 1).pattern, 1);
  SSSetNumberRC(h(), 3, 1, 2);
  EXPECT_EQ(h()->Shown(3, 1).text, "2.0");
  // Kind 2: formats go, values stay.
  fill();
  ASSERT_EQ(SSClearRange(h(), -1, -1, 0, 0, grid::kClearFormats), 0);
  EXPECT_EQ(h()->Shown(4, 2).text, "-5");
  EXPECT_EQ(h()->EffectiveStyle(1, 1), grid::Style{});
  // Kind 3: both.
  fill();
  ASSERT_EQ(SSClearRange(h(), 1, 1, 4, 2, grid::kClearAll), 0);
  int row = -1;
  SSGetLastRow(h(), &row);
  EXPECT_EQ(row, 0);
  // An unknown kind clears nothing.
  fill();
  EXPECT_EQ(SSClearRange(h(), 1, 1, 4, 2, 4), grid::kBadArgument);
  EXPECT_EQ(h()->Kind(4, 2), grid::CellKind::Number);
}

TEST_F(GridSheetTest, HideAndShowColumnsAndRows) {
  ASSERT_EQ(SSSetColWidth(h(), 1, 10, 2304, 1), 0);
  ASSERT_EQ(SSSetColWidth(h(), 2, 3, 4000, 0), 0);
  ASSERT_EQ(SSSetColWidth(h(), 2, 3, 0, 0), 0);
  EXPECT_TRUE(h()->ColHidden(2));
  EXPECT_TRUE(h()->ColHidden(3));
  EXPECT_FALSE(h()->ColHidden(4));
  EXPECT_EQ(h()->ColWidth(3), 0);
  EXPECT_EQ(h()->ColWidth(4), 2304);
  ASSERT_EQ(SSSetColWidth(h(), 2, 3, 2304, 1), 0);
  EXPECT_FALSE(h()->ColHidden(2));
  EXPECT_EQ(h()->ColWidth(2), 2304);

  ASSERT_EQ(SSSetRowHeight(h(), 5, 8, 0, 0), 0);
  EXPECT_TRUE(h()->RowHidden(5));
  EXPECT_TRUE(h()->RowHidden(8));
  EXPECT_FALSE(h()->RowHidden(9));
  EXPECT_EQ(h()->RowHeight(6), 0);
  ASSERT_EQ(SSSetRowHeight(h(), 5, 8, 2304, 1), 0);
  EXPECT_FALSE(h()->RowHidden(5));
  EXPECT_EQ(h()->RowHeight(5), grid::kStandardHeight);
  EXPECT_NE(SSSetColWidth(h(), 1, 11, 0, 0), 0);
  EXPECT_NE(SSSetRowHeight(h(), 1, 1, -5, 0), 0);
}

TEST_F(GridSheetTest, FittedWidthsFollowTheShownTexts) {
  SSSetColWidth(h(), 1, 10, 2304, 1);
  SSSetTextRC(h(), 1, 1, "Unfactored");  // 10 characters
  SSSetSelection(h(), -1, 1, 0, 1);
  SSSetNumberFormat(h(), grid::DecimalFormat(3).c_str());
  SSSetNumberRC(h(), 2, 1, 1234.5678);  // shown "1234.568"
  SSSetNumberRC(h(), 2, 2, -123456.75);
  SSSetSelection(h(), -1, 2, 0, 2);
  SSSetNumberFormat(h(), grid::DecimalFormat(1).c_str());  // "-123456.8": 9 characters
  // Half a digit of room on either side.
  ASSERT_EQ(SSSetColWidthAuto(h(), -1, 1, 0, 2, 1), 0);
  EXPECT_EQ(h()->ColWidth(1), 11 * 256);
  EXPECT_EQ(h()->ColWidth(2), 10 * 256);
  // Only the rows asked for count; a column with nothing to show keeps its width.
  ASSERT_EQ(SSSetColWidthAuto(h(), 2, 1, 2, 3, 1), 0);
  EXPECT_EQ(h()->ColWidth(1), 9 * 256);
  EXPECT_EQ(h()->ColWidth(3), 2304);
  // Without the flag nothing changes.
  ASSERT_EQ(SSSetColWidthAuto(h(), -1, 1, 0, 1, 0), 0);
  EXPECT_EQ(h()->ColWidth(1), 9 * 256);
}

TEST_F(GridSheetTest, FewerColumnsDropTheCellsBeyond) {
  SSSetNumberRC(h(), 1, 9, 3.0);
  SSSetNumberRC(h(), 1, 2, 2.0);
  ASSERT_EQ(SSSetMaxCol(h(), 4), 0);
  int n = 0, col = 0;
  SSGetMaxCol(h(), &n);
  SSGetLastCol(h(), &col);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(col, 2);
  ASSERT_EQ(SSSetMaxCol(h(), 10), 0);
  EXPECT_EQ(h()->Kind(1, 9), grid::CellKind::Empty);
  EXPECT_NE(SSSetMaxCol(h(), 0), 0);
}

TEST_F(GridSheetTest, FixedRowsAndColumns) {
  int first = 0, count = -1;
  SSGetFixedCols(h(), &first, &count);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(SSSetFixedRows(h(), 1, 5), 0);
  ASSERT_EQ(SSSetFixedCols(h(), 1, 3), 0);
  SSGetFixedCols(h(), &first, &count);
  EXPECT_EQ(count, 3);
  h()->GetFixedRows(first, count);
  EXPECT_EQ(count, 5);
  EXPECT_NE(SSSetFixedCols(h(), 1, 11), 0);
  EXPECT_NE(SSSetFixedRows(h(), 0, 1), 0);
  // Fewer columns than were fixed fix what is left.
  SSSetMaxCol(h(), 2);
  SSGetFixedCols(h(), &first, &count);
  EXPECT_EQ(count, 2);
}

TEST_F(GridSheetTest, PatternsAndBordersOfTheSelection) {
  SSSetSelection(h(), 1, 2, 4, 2);
  ASSERT_EQ(SSSetPattern(h(), 1, grid::RGB(192, 192, 192), grid::kWhite), 0);
  SSSetSelection(h(), 4, 2, 4, 2);
  const grid::Colour grey = grid::RGB(128, 128, 128);
  ASSERT_EQ(SSSetBorder(h(), -1, 1, 1, 0, 1, 0, grid::kBlack, grey, grey, grid::kWhite, grid::kBlack), 0);
  grid::Style s = h()->EffectiveStyle(4, 2);
  EXPECT_EQ(s.pattern, 1);
  EXPECT_EQ(s.foreground, grid::RGB(192, 192, 192));
  EXPECT_EQ(s.border[grid::kLeft], grid::kBorderThin);
  EXPECT_EQ(s.borderColour[grid::kRight], grey);
  EXPECT_EQ(s.border[grid::kTop], grid::kBorderNone);
  EXPECT_EQ(s.border[grid::kBottom], grid::kBorderThin);
  EXPECT_EQ(h()->EffectiveStyle(3, 2).border[grid::kLeft], -1);
  EXPECT_EQ(h()->EffectiveStyle(5, 2).pattern, -1);
  // An outline boxes the range only.
  SSSetSelection(h(), 6, 1, 7, 3);
  ASSERT_EQ(SSSetBorder(h(), 2, -1, -1, -1, -1, 0, grid::kRed, 0, 0, 0, 0), 0);
  EXPECT_EQ(h()->EffectiveStyle(6, 1).border[grid::kLeft], grid::kBorderMedium);
  EXPECT_EQ(h()->EffectiveStyle(6, 2).border[grid::kLeft], -1);
  EXPECT_EQ(h()->EffectiveStyle(7, 3).border[grid::kBottom], grid::kBorderMedium);
  EXPECT_EQ(SSSetPattern(h(), 19, 0, 0), grid::kBadArgument);
  // Ranges too large to format cell by cell or row by row are refused.
  SSSetSelection(h(), 2, 0, 0, 0);
  EXPECT_EQ(SSSetPattern(h(), 1, 0, 0), grid::kOutOfRange);
  SSSetSelection(h(), 2, 1, 0, 10);
  EXPECT_EQ(SSSetPattern(h(), 1, 0, 0), grid::kOutOfRange);
  EXPECT_EQ(SSSetBorder(h(), -1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0), grid::kBadArgument);
}

TEST_F(GridSheetTest, SelectionCopiesAsTabSeparatedShownText) {
  SSSetSelection(h(), -1, 2, 0, 2);
  SSSetNumberFormat(h(), grid::DecimalFormat(2).c_str());
  SSSetTextRC(h(), 1, 1, "Depth");
  SSSetTextRC(h(), 1, 2, "Moment");
  SSSetNumberRC(h(), 2, 1, 1.5);
  SSSetNumberRC(h(), 2, 2, -0.125);
  SSSetNumberRC(h(), 3, 2, 2);
  std::string text;
  SSSetSelection(h(), 1, 1, 3, 2);
  ASSERT_EQ(h()->SelectionText(text), 0);
  EXPECT_EQ(text, "Depth\tMoment\n1.5\t-0.13\n\t2.00\n");
  SSSetSelection(h(), -1, 2, 0, 2);  // a whole column reaches to the last row
  h()->SelectionText(text);
  EXPECT_EQ(text, "Moment\n-0.13\n2.00\n");
  // Copying needs a view's clipboard and one range.
  EXPECT_EQ(SSEditCopy(h()), grid::kNoClipboard);
  std::string copied;
  h()->SetClipboardWriter([&](const std::string &t) { copied = t; });
  ASSERT_EQ(SSEditCopy(h()), 0);
  EXPECT_EQ(copied, "Moment\n-0.13\n2.00\n");
  h()->AddSelection(grid::Range{1, 1, 1, 1});
  EXPECT_EQ(SSEditCopy(h()), grid::kBadArgument);
}

int gEvents = 0;
void *gWindow = nullptr;
long EventProc(void *window, unsigned int msg, unsigned int, long) {
  if (msg == 0x40B) ++gEvents;
  gWindow = window;
  return 0;
}

TEST(GridSheetEvents, EnabledEventsReachTheProcedureWithTheWindow) {
  int window = 0;
  HSS h = nullptr;
  ASSERT_EQ(SSNew(&window, &h), 0);
  h->FireEvent(0x40B);  // no procedure yet
  SSSetDefWindowProc(h, EventProc);
  h->FireEvent(0x40B);  // not enabled
  EXPECT_EQ(gEvents, 0);
  SSSetFireEvent(h, 0x40B, 1);
  h->FireEvent(0x40B);
  EXPECT_EQ(gEvents, 1);
  EXPECT_EQ(gWindow, &window);
  SSSetFireEvent(h, 0x40B, 0);
  h->FireEvent(0x40B);
  EXPECT_EQ(gEvents, 1);
  EXPECT_EQ(SSCallWindowProc(h, 0x0201, 0, 0), 0);
  SSDelete(h, 0);
  EXPECT_NE(SSInitTable(nullptr), 0);
  EXPECT_NE(SSNew(nullptr, nullptr), 0);
}

TEST(GridSheetEvents, ChangesAreReportedOnceUntilAcknowledged) {
  grid::Sheet sheet;
  int changes = 0;
  sheet.SetChangeHandler([&] { ++changes; });
  sheet.SetNumber(1, 1, 1);
  sheet.SetNumber(2, 1, 2);
  EXPECT_EQ(changes, 1);
  sheet.Acknowledge();
  sheet.SetRepaint(false);
  sheet.SetNumber(3, 1, 3);
  EXPECT_EQ(changes, 1);
  sheet.SetRepaint(true);
  EXPECT_EQ(changes, 2);
}

}  // namespace
