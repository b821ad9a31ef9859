// Table cells: texts of numbers, alignment, borders, line breaking,
// shrinking to fit, pictures and nested tables.
#include <gtest/gtest.h>

#include "cell.h"
#include "exceptions.h"
#include "print_testing.h"
#include "table.h"

using namespace printtest;

namespace {

// A surface that notes the font height of every measurement.
class MeasureLog : public TRecordingSurface {
 public:
  // Fixed setup, 600 dpi on both axes and a 4000 by 6000 page, so font heights are the one thing
  // that varies between measurements.
  MeasureLog() : TRecordingSurface(600, 600, TSize(4000, 6000)) {}
  mutable std::vector<int> heights;
  TSize Extent(const LOGFONT &f, const std::string &t) const override {
    // Equal heights in a row collapse into one entry, so measuring many words in one font adds one
    // number. A height that comes back after another is noted again.
    if (heights.empty() || heights.back() != f.lfHeight) heights.push_back(f.lfHeight);
    return TRecordingSurface::Extent(f, t);
  }
};

// Member order matters: info must exist before printout is built from it, and dc is declared first
// so that it outlives the printout, which is handed its raw pointer.
struct Fixture {
  std::unique_ptr<TPrintDC> dc = PrinterDC(600, TSize(4000, 6000));
  PrintInfo info;
  TestPrintout printout{info};
  TFont font{Font(10)};
  Table table{""};
  Fixture() {
    printout.SetPrintParams(dc.get(), TSize(4000, 6000));
    table.SetFont(&font);
  }
  // Sets the pixel width directly, so a test needs no CalculateColumnWidths and margins can be
  // checked against round numbers.
  Column &Col(int width, Alignment a = AlignTop | AlignLeft, Border b = BorderNone) {
    table.AddColumn(new Column(width, false, a, b));
    Column *c = table.GetColumn(table.ColumnCount() - 1);
    c->SetPixelWidth(width);
    return *c;
  }
  Position At(int x, int y) {
    Position p(printout);
    p.SetPage(1);
    p.SetX(x);
    p.SetY(y);
    return p;
  }
  TRecordingSurface &Rec() { return *dc->Recording(); }
};

// Sign removal goes by the rounded text, not by the value: -0.04 at one decimal gives "0.0", while
// -0.06 rounds to "-0.1" and keeps its sign. The two 3.0 cases differ just in flag 0x100, and the
// one that has it keeps its decimal point.
TEST(TableCells, NumberTexts) {
  struct Case {
    double value;
    int precision;
    long flags;
    const char *text;
  } cases[] = {
      {2.47, 1, 0x1110, "2.5"}, {1.5, 2, 0x1110, "1.50"}, {-1.5, 1, 0x1110, "-1.5"},
      {0, 2, 0x1110, "0.00"},   {12.5, 6, 0x10, "12.5"},  {0, 6, 0x10, "0"},
      {3.0, 0, 0x1010, "3"},    {3.0, 0, 0x1110, "3."},   {123456789.0, 6, 0x10, "1.23457e+08"},
      {0.5, 2, 0x1910 & ~0x1000, "5.00e-01"},
      // A value that rounds to zero has no sign.
      {-0.04, 1, 0x1110, "0.0"}, {-0.4, 0, 0x1010, "0"}, {-0.0, 6, 0x10, "0"}, {-0.06, 1, 0x1110, "-0.1"},
  };
  Table t("");
  // The column is not added to the table: FormatData needs no layout, so a loose row and column
  // will do.
  Column c(10, false, AlignLeft, BorderNone);
  Row r(&t);
  for (const auto &k : cases) {
    DoubleCell cell(r, c, k.value, k.precision, k.flags);
    EXPECT_EQ(cell.FormatData(), k.text) << k.value << " " << k.precision << " " << std::hex << k.flags;
  }
}

// Each tab turns into three blanks whatever its position, so two tabs give six; there are no tab
// stops. A newline stays in the text, because MakeLines later breaks the line there.
TEST(TableCells, TabsBecomeThreeBlanks) {
  Table t("");
  Column c(10, false, AlignLeft, BorderNone);
  Row r(&t);
  EXPECT_EQ(TextCell(r, c, "a\tb").FormatData(), "a   b");
  EXPECT_EQ(TextCell(r, c, "a\t\tb").FormatData(), "a      b");
  EXPECT_EQ(TextCell(r, c, "a\nb").FormatData(), "a\nb");
}

// An own alignment of 0 means the cell has none and the column's applies; otherwise the own value
// replaces it whole, so column 0x11 with own 0x41 gives DT_RIGHT. Mixed values pin the precedence:
// 0x50 sets no flag, while 0x60 gives DT_RIGHT.
TEST(TableCells, AlignmentFlags) {
  struct Case {
    int column, own;
    unsigned flags;
  } cases[] = {{0x11, 0, 0}, {0x41, 0, DT_RIGHT}, {0x24, 0, DT_CENTER | DT_BOTTOM}, {0x50, 0, 0},
               {0x11, 0x41, DT_RIGHT}, {0x22, 0, DT_CENTER | DT_VCENTER}, {0x60, 0, DT_RIGHT},
               {0x05, 0, DT_BOTTOM}, {0x03, 0, 0}};
  Table t("");
  Row r(&t);
  for (const auto &k : cases) {
    Column c(10, false, static_cast<Alignment>(k.column), BorderNone);
    Cell cell(r, c);
    cell.SetAlignment(static_cast<Alignment>(k.own));
    // TranslateAlignment works on the caller's flags, so they start at 0 here and the comparison
    // covers the complete result.
    unsigned f = 0;
    cell.TranslateAlignment(f);
    EXPECT_EQ(f, k.flags) << std::hex << k.column << " " << k.own;
  }
}

// The lines a border draws, as (from, to) pairs relative to the box.
std::vector<std::pair<TPoint, TPoint>> Lines(TRecordingSurface &rec) {
  std::vector<std::pair<TPoint, TPoint>> out;
  // Lines stay in the order they were drawn, so the comparisons below also fix that order: left,
  // right, top, bottom.
  for (const auto &l : rec.OfKind(TRecordingSurface::Line_)) out.emplace_back(l.points[0], l.points[1]);
  return out;
}

// Each line ends one pixel past its corner (71 for a box that ends at 70), since a GDI line leaves
// out its end point; without that the corner pixel would be missing. Page-edge marks add a line
// just to cells that have some border: mark 1 adds the top, marks 2 and 8 the bottom, and with
// border 0 nothing is drawn.
TEST(TableCells, BorderLinesAndPageEdgeMarks) {
  using L = std::pair<TPoint, TPoint>;
  // Box (10, 20) to (110, 70).
  const L left{{10, 20}, {10, 71}}, right{{110, 20}, {110, 71}}, top{{10, 20}, {111, 20}},
      bottom{{10, 70}, {111, 70}};
  struct Case {
    int columnBorder, ownBorder, mark;
    std::vector<L> lines;
  } cases[] = {
      {0xC, 0, 8, {left, right, bottom}}, {0xC, 0, 1, {left, right, top}},
      {0xC, 0, 2, {left, right, bottom}}, {0xC, 0, 0, {left, right}},
      {0, 0, 1, {}},                      {0, 0, 8, {}},
      {0xC, 0xF, 0, {left, right, top, bottom}}, {0, 4, 2, {left, bottom}},
  };
  for (const auto &k : cases) {
    Fixture f;
    Column &c = f.Col(100, AlignLeft, static_cast<Border>(k.columnBorder));
    Row r(&f.table);
    r.SetHeight(50);
    // The mark belongs to the row, and DrawBorder reads it from there for the cell.
    r.SetPageEdge(k.mark);
    Cell cell(r, c);
    // As with alignment, 0 leaves the column's border in force, while 0xF replaces it.
    cell.SetBorder(static_cast<Border>(k.ownBorder));
    Position pos = f.At(10, 20);
    cell.DrawBorder(pos);
    EXPECT_EQ(Lines(f.Rec()), k.lines) << k.columnBorder << " " << k.ownBorder << " " << k.mark;
  }
}

// The span is 100 + 50 + 30 = 180 wide, so the right line stands at x = 180. A left border on the
// last cell would fall inside the span and is not drawn.
TEST(TableCells, SpanBorderTakesTheRightSideOfItsLastCell) {
  for (bool rightSide : {true, false}) {
    Fixture f;
    Column &c0 = f.Col(100, AlignLeft, BorderNone);
    Column &c1 = f.Col(50, AlignLeft, BorderNone);
    Column &c2 = f.Col(30, AlignLeft, rightSide ? BorderRight : BorderLeft);
    Row r(&f.table);
    r.SetHeight(40);
    Cell a(r, c0), b(r, c1), c(r, c2);
    // The cells form a chain a, b, c; width and right border are found by following it from the
    // first cell.
    a.SetNextInSpan(&b);
    b.SetNextInSpan(&c);
    EXPECT_EQ(a.GetCellWidth(), 180);
    Position pos = f.At(0, 0);
    a.DrawBorder(pos);
    if (rightSide)
      EXPECT_EQ(Lines(f.Rec()), (std::vector<std::pair<TPoint, TPoint>>{{{180, 0}, {180, 41}}}));
    else
      EXPECT_TRUE(Lines(f.Rec()).empty());
  }
}

// MakeLines returns words with LineEnd markers between lines; words without a marker between them
// share a line. At 5 pixels a character "one two" is 35 wide, so it fits 35 exactly and breaks at
// 34. A word wider than the box is not split: it gets its own line and the result is false, yet
// the lines are still filled in.
TEST(TableCells, MakeLinesCases) {
  const std::string M = Cell::LineEnd;
  struct Case {
    const char *text;
    int width, height;
    std::vector<std::string> lines;
    bool fits;
  } cases[] = {
      {"one two", 35, 100, {"one", "two"}, true},
      {"one two", 34, 100, {"one", M, "two"}, true},
      {"a\nb", 100, 100, {"a", M, "b"}, true},
      {"a\n\nb", 100, 100, {"a", M, M, "b"}, true},
      {"a\r\nb", 100, 100, {"a", M, "b"}, true},
      {" a", 100, 100, {"", "a"}, true},
      {"", 100, 100, {""}, true},
      {"ab abcdefgh c", 30, 1000, {"ab", M, "abcdefgh", M, "c"}, false},
      {"abcdefgh", 30, 1000, {"abcdefgh", M}, false},
      // Three lines need 3 * (12 + 1) + 1 = 40.
      {"a\nb\nc", 100, 40, {"a", M, "b", M, "c"}, true},
      {"a\nb\nc", 100, 39, {"a", M, "b", M, "c"}, false},
  };
  for (const auto &k : cases) {
    Fixture f;
    Column &c = f.Col(100);
    Row r(&f.table);
    Cell cell(r, c);
    // MakeLines measures with the font selected into the device context, so this has to come
    // first.
    f.dc->SelectObject(f.font);
    // The old entry must be gone afterwards: MakeLines replaces the contents of the vector instead
    // of appending.
    std::vector<std::string> lines{"left over"};
    bool fits = cell.MakeLines(*f.dc, k.text, lines, TSize(k.width, k.height));
    EXPECT_EQ(lines, k.lines) << '"' << k.text << '"';
    EXPECT_EQ(fits, k.fits) << '"' << k.text << '"';
  }
}

// Words up to a marker are joined with one blank into a single text call, and the last line needs
// no closing marker.
TEST(TableCells, WriteLinesJoinsWordsAndMarkers) {
  Fixture f;
  Column &c = f.Col(100);
  Row r(&f.table);
  Cell cell(r, c);
  f.dc->SelectObject(f.font);
  std::vector<std::string> lines{"one", Cell::LineEnd, "two", "three"};
  cell.WriteLines(*f.dc, lines, TRect(0, 0, 100, 100));
  EXPECT_EQ(f.Rec().Texts(), (std::vector<std::string>{"one", "two three"}));
  auto t = f.Rec().OfKind(TRecordingSurface::Text_);
  // Moved up by tmDescent - 1 = 1; lines 13 apart.
  EXPECT_EQ(t[0].points[0], TPoint(0, -1));
  EXPECT_EQ(t[1].points[0], TPoint(0, 12));
}

// From 20 the height falls by 2 down to 10, then by 1 down to 7, where the search ends. A font
// that starts below 7 is tried once as it is and is not enlarged.
TEST(TableCells, ShrinkingSeries) {
  struct Case {
    int charHeight;
    std::vector<int> tried;
  } cases[] = {
      {20, {-20, -18, -16, -14, -12, -10, -9, -8, -7}},
      {6, {-6}},
      {8, {-8, -7}},
  };
  for (const auto &k : cases) {
    auto dc = std::make_unique<TPrintDC>(std::make_unique<MeasureLog>());
    auto &log = static_cast<MeasureLog &>(dc->Surface());
    Table t("");
    TFont font(Font(k.charHeight));
    t.SetFont(&font);
    t.AddColumn(new Column(1, false, AlignLeft, BorderNone));
    Row r(&t);
    TextCell cell(r, *t.GetColumn(0), "word");
    cell.SetSizeToFit(true);
    // A cell that shrinks to fit asks for no height, so it cannot stretch its row; the row's
    // height must come from elsewhere.
    EXPECT_EQ(cell.Height(*dc), 0);
    cell.SizeToFit(*dc, TRect(0, 0, 1, 1000));  // never fits
    std::vector<int> tried;
    for (int h : log.heights)
      if (tried.empty() || tried.back() != h) tried.push_back(h);
    EXPECT_EQ(tried, k.tried) << k.charHeight;
    // The last lines are drawn in the last font tried.
    auto texts = log.OfKind(TRecordingSurface::Text_);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().state.font.lfHeight, k.tried.back());
    // The shrunken font must not stay selected, or the next cell would be drawn in it.
    EXPECT_EQ(dc->GetFont(), DefaultLogFont());
  }
}

TEST(TableCells, ShrinksToTheLargestFontThatFits) {
  Fixture f;
  TFont big(Font(20));
  Column &c = f.Col(82);  // box 60 wide after the side margins (11 px: half a millimetre at 600 dpi)
  Row r(&f.table);
  // Set by hand, because the shrinking cell itself would report 0.
  r.SetHeight(108);
  // The row's font wins over the table's. Starting from the table's height of 10, the text would
  // be 40 wide, fit at once and stay at 10.
  r.SetFont(&big);
  TextCell cell(r, c, "abcdefgh");  // 8 characters: 10, 9 and 8 wide do not fit, 7 does
  cell.SetSizeToFit(true);
  Position pos = f.At(0, 0);
  cell.Paint(pos);
  auto texts = f.Rec().OfKind(TRecordingSurface::Text_);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "abcdefgh");
  // At height 16 the text is 8 * 8 = 64 wide, over 60; at 14 it is 8 * 7 = 56 and fits.
  EXPECT_EQ(texts[0].state.font.lfHeight, -14);
  EXPECT_EQ(pos.X(), 82);
}

TEST(TableCells, HeightAndPaintOfText) {
  Fixture f;
  Column &c = f.Col(72, AlignTop | AlignRight, BorderNone);  // 50 wide inside the side margins of 11
  Row r(&f.table);
  TextCell cell(r, c, "aaaa bbbb cccc");
  // "aaaa bbbb" takes 45 of the 50 pixels and " cccc" would bring it to 70, so there are two lines
  // of 13.
  EXPECT_EQ(cell.Height(*f.dc), 26);
  r.SetHeight(26);
  Position pos = f.At(100, 200);
  cell.Paint(pos);
  auto t = f.Rec().OfKind(TRecordingSurface::Text_);
  ASSERT_EQ(t.size(), 2u);
  // Box 111..161 (the side margins of 11), 204 down (the margin of 4);
  // right-aligned "aaaa bbbb" (45 wide) at 116, raised by 1.
  EXPECT_EQ(t[0].text, "aaaa bbbb");
  EXPECT_EQ(t[0].points[0], TPoint(116, 203));
  EXPECT_EQ(t[1].text, "cccc");
  EXPECT_EQ(t[1].points[0], TPoint(141, 216));
  EXPECT_FALSE(t[0].state.clip.has_value());
  // Paint moves on by the full column width, 100 + 72, so the next cell starts where this one
  // ends.
  EXPECT_EQ(pos.X(), 172);
  // At 96 dpi half a millimetre is under the margin of 4, which stays.
  auto screen = PrinterDC(96, TSize(800, 1100));
  EXPECT_EQ(cell.SideMargin(*screen), 4);
  // Half a millimetre at 600 dpi is 11.8 pixels, cut to 11; at 96 dpi it is 1.9.
  EXPECT_EQ(cell.SideMargin(*f.dc), 11);
}

// Neither cell, row nor table has a font, so the search ends at the table, whose error is
// expected.
TEST(TableCells, NoFontAnywhere) {
  auto dc = PrinterDC(600, TSize(4000, 6000));
  Table t("");
  Column c(10, false, AlignLeft, BorderNone);
  Row r(&t);
  TextCell cell(r, c, "x");
  try {
    cell.Height(*dc);
    FAIL();
  } catch (const TXOwl &e) {
    EXPECT_STREQ(e.what(), "Internal error: no font set in class Table");
    EXPECT_EQ(e.ResId(), 39u);
  }
}

TEST(TableCells, PictureCell) {
  Fixture f;
  Column &c = f.Col(400, AlignLeft, BorderNone);
  Row r(&f.table);
  // Without a picture the cell takes no height and draws nothing, but still moves the position by
  // its width, which keeps later cells in their columns.
  DibCell empty(r, c, nullptr);
  EXPECT_EQ(empty.Height(*f.dc), 0);
  Position p0 = f.At(10, 20);
  empty.Paint(p0);
  EXPECT_EQ(p0.X(), 410);
  EXPECT_TRUE(f.Rec().OfKind(TRecordingSurface::Picture_).empty());

  DibCell cell(r, c, new TDib(TBitmap(200, 100)));
  // The picture is scaled to the column width with its proportions kept: 400 * 100 / 200 = 200.
  // The square one below gives 400.
  EXPECT_EQ(cell.Height(*f.dc), 200);
  r.SetHeight(200);
  Position pos = f.At(10, 20);
  cell.Paint(pos);
  auto pics = f.Rec().OfKind(TRecordingSurface::Picture_);
  ASSERT_EQ(pics.size(), 1u);
  // The target is the 400 by 200 box at (10, 20), drawn in by 2 pixels on each side.
  EXPECT_EQ(pics[0].rect, TRect(12, 22, 408, 218));
  EXPECT_EQ(pics[0].src, TRect(0, 0, 200, 100));
  EXPECT_EQ(pos.X(), 410);
  cell.SetDib(new TDib(TBitmap(100, 100)));
  EXPECT_EQ(cell.Height(*f.dc), 400);
  // Deleting the old picture before storing the same pointer would leave the cell with a dangling
  // one.
  cell.SetDib(cell.GetDib());  // the picture it holds: kept
  EXPECT_EQ(cell.Height(*f.dc), 400);
}

TEST(TableCells, TableCell) {
  Fixture f;
  Column &c = f.Col(300, AlignLeft, BorderNone);
  Row r(&f.table);
  TableCell none(r, c, nullptr);
  EXPECT_EQ(none.Height(*f.dc), 0);

  auto *inner = new Table("", true, false);
  inner->AddColumn(new Column(1, false, AlignLeft, BorderNone));
  inner->SetFont(&f.font);
  auto *row = new Row(inner);
  row->AddNextText("inner");
  inner->AddRow(row);
  inner->SetNewPage(true);
  TableCell kept(r, c, inner);
  // The constructor leaves the page settings of the table alone; SetTable, below, clears the
  // new-page flag and makes the table keep together.
  EXPECT_TRUE(inner->NewPageBefore());
  EXPECT_EQ(kept.Height(*f.dc), 13);
  // Height hands the column's width to the inner table, which needs one before it can be measured
  // or painted.
  EXPECT_EQ(inner->Width(), 300);

  auto *other = new Table("", true, false);
  other->SetNewPage(true);
  kept.SetTable(other);
  EXPECT_TRUE(other->KeepsTogether());
  EXPECT_FALSE(other->NewPageBefore());
  // The table is still empty here and is filled through the same pointer afterwards, so the cell
  // must hold the table itself.
  kept.SetTable(inner = new Table("", true, false));
  inner->AddColumn(new Column(1, false, AlignLeft, BorderNone));
  inner->SetFont(&f.font);
  row = new Row(inner);
  row->AddNextText("inner");
  inner->AddRow(row);
  r.SetHeight(kept.Height(*f.dc));
  Position pos = f.At(50, 60);
  kept.Paint(pos);
  EXPECT_EQ(f.Rec().Texts(), (std::vector<std::string>{"inner"}));
  EXPECT_EQ(pos.X(), 350);
  // Painting the inner table moves down the page; the cell has to put Y back so that its
  // neighbours start at the row's top.
  EXPECT_EQ(pos.Y(), 60);
}

}  // namespace
