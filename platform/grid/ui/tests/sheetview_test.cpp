// The view of a sheet: what it draws where, and what clicks and keys select.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "sheetview.h"
#include "ssapi.h"

namespace {

using grid::Range;

// A table laid out as the table pages lay theirs out: three heading rows, a
// units row, then numbers, with the header block filled and boxed.
void FillTable(HSS h, int dataRows) {
  SSSetMaxCol(h, 6);
  SSSetColWidth(h, 1, 6, 2304, 1);
  const char *headings[6][4] = {{"Depth", "", "", "m"},          {"Earth", "Pressure", "Active", "kPa"},
                                {"Unfactored", "Bending", "Moment", "kNm/m"}, {"Shear", "Force", "", "kN/m"},
                                {"Prop", "Force", "", "kN"},      {"Kc", "", "", ""}};
  for (int c = 1; c <= 6; ++c) {
    for (int r = 1; r <= 4; ++r) SSSetTextRC(h, r, c, headings[c - 1][r - 1]);
    SSSetSelection(h, 1, c, 4, c);
    SSSetPattern(h, 1, grid::RGB(192, 192, 192), grid::kWhite);
    // The format covers the whole column, so numbers written later take it up: two decimals in
    // column 1, three in the others, which is why the copy test expects 1.00 beside -2.000.
    SSSetSelection(h, -1, c, 0, c);
    SSSetNumberFormat(h, grid::DecimalFormat(c == 1 ? 2 : 3).c_str());
    SSSetAlignment(h, grid::kAlignRight, 0, 1, 0);
  }
  // Data starts at row 5. Odd columns are positive and even ones negative: row 6 (r = 1) holds 3.5
  // in column 3 and -2.5 in column 2. The copy and colour tests depend on these signs and values.
  for (int r = 0; r < dataRows; ++r)
    for (int c = 1; c <= 6; ++c) SSSetNumberRC(h, 5 + r, c, (c % 2 ? 1 : -1) * (r * 0.5 + c));
  SSSetFixedRows(h, 1, 4);
  SSSetFixedCols(h, 1, 1);
  SSSetSelection(h, 5, 2, 5, 2);
}

// Each test gets a fresh sheet of 100 data rows in a shown view of 700 by 400. A test changes the
// sheet, calls Paint, then asks CellRect, whose answers are in viewport pixels and empty for a
// cell that is hidden or scrolled away.
class GridSheetViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SSNew(nullptr, &h);
    FillTable(h, 100);
    view = std::make_unique<grid::SheetView>();
    view->resize(700, 400);
    view->SetSheet(h);
    view->show();
    Paint();
  }
  void TearDown() override {
    // The view goes first, while the sheet it points to still exists.
    view.reset();
    SSDelete(h, 0);
  }
  // Runs the pending events first, so that deferred layout or scrolling is done before the picture
  // is taken. The image is in device pixels, unlike CellRect.
  QImage Paint() {
    QApplication::processEvents();
    return view->viewport()->grab().toImage();
  }
  void Click(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), button, button, mods);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), button, Qt::NoButton,
                        mods);
    QApplication::sendEvent(view->viewport(), &release);
  }
  // The rectangle in row 1 supplies the column's x, since row 1 is fixed and stays in view; y = 2
  // lies in the heading strip above it. The column itself must be on screen.
  QPoint ColumnHeading(int col) { return QPoint(view->CellRect(1, col).center().x(), 2); }
  QPoint RowHeading(int row) { return QPoint(2, view->CellRect(row, 1).center().y()); }
  Range Selection(int i = 0) {
    // Row or column 0 is a real answer, for a whole column or row, so the preset is a value that
    // none of the tests expects: a call that fills nothing in cannot match.
    Range r{-9, -9, -9, -9};
    SSGetSelection(h, i, &r.row1, &r.col1, &r.row2, &r.col2);
    return r;
  }
  HSS h = nullptr;
  std::unique_ptr<grid::SheetView> view;
};

TEST_F(GridSheetViewTest, HiddenColumnsAndRowsTakeNoRoom) {
  QRect c2 = view->CellRect(6, 2), c3 = view->CellRect(6, 3), r7 = view->CellRect(7, 3);
  ASSERT_FALSE(c2.isEmpty());
  EXPECT_EQ(c2.width(), view->WidthPixels(2304));
  SSSetColWidth(h, 2, 2, 0, 0);
  SSSetRowHeight(h, 6, 6, 0, 0);
  Paint();
  EXPECT_TRUE(view->CellRect(6, 2).isEmpty());
  // Row 6 is hidden too, so only row 7 shows that column 2 itself is gone.
  EXPECT_TRUE(view->CellRect(7, 2).isEmpty());
  EXPECT_EQ(view->CellRect(7, 3).left(), c2.left());  // column 3 moves into column 2's place
  EXPECT_EQ(view->CellRect(7, 3).top(), c3.top());    // row 7 into row 6's
  SSSetColWidth(h, 2, 2, 2304, 1);
  SSSetRowHeight(h, 6, 6, 2304, 1);
  Paint();
  EXPECT_EQ(view->CellRect(6, 2), c2);
  EXPECT_EQ(view->CellRect(7, 3), r7);
}

TEST_F(GridSheetViewTest, FixedRowsAndColumnsStayWhileTheRestScrolls) {
  QRect heading = view->CellRect(4, 3), first = view->CellRect(5, 3), side = view->CellRect(60, 1);
  EXPECT_TRUE(side.isEmpty());  // off screen
  SSSetTopRow(h, 60);
  Paint();
  EXPECT_EQ(view->TopScrollRow(), 60);
  EXPECT_EQ(view->CellRect(4, 3), heading);
  EXPECT_EQ(view->CellRect(60, 3), first);
  EXPECT_TRUE(view->CellRect(5, 3).isEmpty());
  // Asked for the same row again after the user scrolled away, the view
  // comes back to it.
  view->verticalScrollBar()->setValue(20);
  Paint();
  EXPECT_EQ(view->TopScrollRow(), 20);
  SSSetTopRow(h, 60);
  Paint();
  EXPECT_EQ(view->TopScrollRow(), 60);
  // The bar counts in columns: 4 puts column 4 next to fixed column 1 and moves 2 and 3 out.
  // QRect::right() is the last pixel inside, hence the + 1 below.
  view->horizontalScrollBar()->setValue(4);
  Paint();
  EXPECT_EQ(view->CellRect(60, 1).right() + 1, view->CellRect(60, 4).left());
  EXPECT_TRUE(view->CellRect(60, 2).isEmpty());
}

TEST_F(GridSheetViewTest, FittedWidthsHoldTheirTexts) {
  const std::string longest = "Unfactored Bending Moment at Formation";
  SSSetTextRC(h, 2, 3, longest.c_str());
  SSSetColWidthAuto(h, -1, 3, 0, 3, 1);
  Paint();
  int textPx = view->fontMetrics().horizontalAdvance(QString::fromStdString(longest));
  EXPECT_GE(view->CellRect(2, 3).width(), textPx + 5);  // the text and its margins
  EXPECT_LE(view->CellRect(2, 3).width(), textPx + 2 * view->fontMetrics().horizontalAdvance('0') + 2);
}

TEST_F(GridSheetViewTest, FittedWidthsOfNumbersAreWhatTheFontMeasuresInEveryFont) {
  // Column 4 holds numbers only; its widest shown text decides the width,
  // measured by the font itself, also after the font changes.
  for (int r = 1; r <= 4; ++r) SSSetTextRC(h, r, 4, "");
  // Headings would be measured along with the numbers, so rows 1 to 4 are emptied here, and
  // FillTable's numbers from row 10 down further on; only rows 5 to 9 count.
  SSClearRange(h, 1, 4, 4, 4, grid::kClearValues);
  const double values[] = {-1234.5678, 7.25, 11111.111, -0.001, 980.5};
  for (int i = 0; i < 5; ++i) SSSetNumberRC(h, 5 + i, 4, values[i]);
  SSClearRange(h, 10, 4, 200, 4, grid::kClearValues);
  QFont bigger = view->font();
  bigger.setPointSize(bigger.pointSize() + 7);
  // The first pass sets the font the view already has, the second a larger one, so a width kept
  // from the first font would fail.
  for (const QFont &f : {view->font(), bigger}) {
    view->setFont(f);
    SSSetColWidthAuto(h, -1, 4, 0, 4, 1);
    Paint();
    const QFontMetrics m = view->fontMetrics();
    int widest = 0;
    for (int i = 0; i < 5; ++i)
      widest = std::max(widest, m.horizontalAdvance(QString::fromStdString(h->Shown(5 + i, 4).text)));
    const int digit = m.horizontalAdvance(QLatin1Char('0'));
    // Widths are in 256ths of the digit 0, rounded up, plus one digit of padding. With a text of
    // 200 px and a digit of 7 px, 200 * 256 / 7 = 7314.3, so the result is 7315 + 256 = 7571.
    const int units = static_cast<int>(std::ceil(widest * 256.0 / digit)) + 256;
    EXPECT_EQ(view->CellRect(5, 4).width(), view->WidthPixels(units)) << f.pointSize();
  }
}

long gClicks = 0;
long CountClicks(void *, unsigned int msg, unsigned int, long) {
  if (msg == grid::SheetView::kClickEvent) ++gClicks;
  return 0;
}

TEST_F(GridSheetViewTest, ClicksSelectCellsRowsAndColumns) {
  SSSetFireEvent(h, grid::SheetView::kClickEvent, 1);
  SSSetDefWindowProc(h, CountClicks);
  gClicks = 0;
  Click(view->CellRect(6, 3).center());
  EXPECT_EQ(Selection(), (Range{6, 3, 6, 3}));
  EXPECT_EQ(gClicks, 1);
  Click(view->CellRect(8, 4).center(), Qt::ShiftModifier);
  EXPECT_EQ(Selection(), (Range{6, 3, 8, 4}));
  Click(ColumnHeading(3));
  EXPECT_EQ(Selection(), (Range{0, 3, 0, 3}));
  Click(RowHeading(7));
  EXPECT_EQ(Selection(), (Range{7, 0, 7, 0}));
  // Control adds a range: row 7 stays as selection 0 and the new cell becomes selection 1.
  Click(view->CellRect(9, 2).center(), Qt::ControlModifier);
  int count = 0;
  SSGetSelectionCount(h, &count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Selection(1), (Range{9, 2, 9, 2}));
  // The right button leaves the selection to its owner's menu.
  Click(view->CellRect(10, 5).center(), Qt::NoModifier, Qt::RightButton);
  SSGetSelectionCount(h, &count);
  EXPECT_EQ(count, 2);
  // Dragging over the headings selects whole columns.
  QPoint from = ColumnHeading(2), to = ColumnHeading(4);
  QMouseEvent press(QEvent::MouseButtonPress, from, view->viewport()->mapToGlobal(from), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &press);
  QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, view->viewport()->mapToGlobal(to), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &release);
  EXPECT_EQ(Selection(), (Range{0, 2, 0, 4}));
  // Seven presses were sent since the reset: five left clicks, the right click and the drag. Six
  // events are expected from them.
  EXPECT_EQ(gClicks, 6);
  // With heading selection off, a heading click selects nothing.
  SSSetHdrSelection(h, 0, 0, 0);
  SSSetSelection(h, 5, 5, 5, 5);
  Click(ColumnHeading(3));
  EXPECT_EQ(Selection(), (Range{5, 5, 5, 5}));
}

TEST_F(GridSheetViewTest, KeysMoveTheActiveCellAndCopyTheSelection) {
  Click(view->CellRect(5, 2).center());
  for (int i = 0; i < 60; ++i) {
    // Keys go to the view itself, mouse events to its viewport. Sixty steps down from row 5 end at
    // row 65, far below the screen, so the view has to scroll.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &down);
  }
  Paint();
  int row, col;
  h->GetActiveCell(row, col);
  EXPECT_EQ(row, 65);
  EXPECT_FALSE(view->CellRect(65, 2).isEmpty());  // scrolled into view
  QRect area = view->viewport()->rect();
  EXPECT_TRUE(area.contains(view->CellRect(65, 2)));

  QGuiApplication::clipboard()->clear();
  SSSetSelection(h, 4, 1, 6, 2);
  QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  QApplication::sendEvent(view.get(), &copy);
  // Row 5 holds 1 + 0·0.5 and -(2 + 0), row 6 1.5 and -2.5.
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "m\tkPa\n1.00\t-2.000\n1.50\t-2.500\n");
}

// True at the first pixel within the tolerance in each channel; smoothed text edges blend with the
// background, so an exact match could miss. r is in image pixels, and an empty r gives false.
bool HasColour(const QImage &img, const QRect &r, QColor colour, int tolerance) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      QColor c = img.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
          std::abs(c.blue() - colour.blue()) <= tolerance)
        return true;
    }
  return false;
}

TEST_F(GridSheetViewTest, DrawsFillsRedNegativesAndBorders) {
  SSSetSelection(h, 4, 3, 4, 3);
  SSSetBorder(h, -1, 1, 1, 0, 1, 0, grid::kBlack, grid::RGB(0, 0, 255), grid::RGB(0, 0, 255), grid::kWhite,
              grid::RGB(0, 0, 255));
  SSSetSelection(h, 1, 6, 1, 6);
  SSSetShowSelections(h, 0);
  QImage img = Paint();
  double dpr = img.devicePixelRatio();
  // CellRect counts logical pixels and the image device pixels: at a ratio of 2, a cell of 30 by 8
  // at (10, 20) becomes 60 by 16 at (20, 40).
  auto scaled = [&](QRect r) { return QRect(r.topLeft() * dpr, r.size() * dpr); };
  // The header fill.
  QRect heading = scaled(view->CellRect(2, 6));  // "Kc" has one line: row 2 is empty and grey
  EXPECT_EQ(img.pixelColor(heading.center()), QColor(192, 192, 192));
  // Column 2 holds negative numbers, column 3 positive ones.
  EXPECT_TRUE(HasColour(img, scaled(view->CellRect(6, 2)), Qt::red, 60));
  // The absence of red alone would also fit a cell that was not drawn; the black on the next line
  // shows that 3.5 is there.
  EXPECT_FALSE(HasColour(img, scaled(view->CellRect(6, 3)), Qt::red, 60));
  EXPECT_TRUE(HasColour(img, scaled(view->CellRect(6, 3)), Qt::black, 60));
  // The boxed cell's left side.
  QRect boxed = scaled(view->CellRect(4, 3));
  EXPECT_EQ(img.pixelColor(boxed.left(), boxed.center().y()), QColor(0, 0, 255));
  const char *tmp = std::getenv("BASTRA_TEST_TMP");
  std::filesystem::path dir = tmp ? tmp : std::filesystem::temp_directory_path().string();
  std::filesystem::create_directories(dir);
  view->grab().save(QString::fromStdString((dir / "grid_view.png").string()));
}

TEST_F(GridSheetViewTest, ADeletedSheetLeavesAnEmptyView) {
  SSDelete(h, 0);
  // The handle is dead after SSDelete; clearing it keeps TearDown from passing it on again.
  h = nullptr;
  EXPECT_EQ(view->GetSheet(), nullptr);
  Paint();
  EXPECT_TRUE(view->CellRect(5, 1).isEmpty());
}

}  // namespace
