/*
 * Measures, paginates and paints a table whose cells sit in rows and take their widths from shared
 * columns. The measuring methods store heights in the rows and in the table, and the page-break
 * and painting steps rely on those stored heights, so measuring has to come first. CalculateBreaks
 * notes which row opens each new page, and Paint looks that note up by page number to know where
 * to resume. The table owns its columns, rows and title rows, and a row owns its cells.
 */
#include "table.h"

#include "cell.h"
#include "exceptions.h"
#include "print.h"
#include "qvndll.h"
#include "tableprintout.h"

namespace {

std::string CoreString(unsigned id) { return QVNDLL::Instance()->LoadString(id); }

[[noreturn]] void ThrowIndex(const char *where, int index) {
  throw InvalidInput(CoreString(TableStrings::IndexOutOfRange), where, index);
}

[[noreturn]] void ThrowNoFont() {
  throw TXOwl(CoreString(TableStrings::NoFont), TableStrings::NoFont);
}

}  // namespace

// ---- Row -------------------------------------------------------------------

Row::Row(Table *table) : table_(table) {}

Row::~Row() = default;

// The column is picked by the number of cells already in the row, so cells must be added from left
// to right. In a table of three columns a fourth call asks for index 3, and GetColumn throws
// before anything is stored.
void Row::AddNextText(const std::string &text) {
  Column *c = table_->GetColumn(CellCount());
  cells_.push_back(std::make_unique<TextCell>(*this, *c, text));
}

void Row::AddNextDouble(double value, int precision, long flags) {
  Column *c = table_->GetColumn(CellCount());
  cells_.push_back(std::make_unique<DoubleCell>(*this, *c, value, precision, flags));
}

// Takes ownership of the cell; null is ignored.
void Row::AddCell(Cell *cell) {
  if (cell) cells_.push_back(std::unique_ptr<Cell>(cell));
}

Cell *Row::GetCell(int index) const {
  if (index < 0 || index >= CellCount()) ThrowIndex("Row::GetCell", index);
  return cells_[static_cast<std::size_t>(index)].get();
}

// The height is that of the tallest cell, plus half a text line if the table wants extra spacing,
// and it is kept for Paint. Cells of 20 and 32 with a font of height 16 and leading 2 give 32 + 9
// = 41. A row of fixed height is not measured at all.
int Row::CalculateHeight(TDC &dc) {
  if (fixedHeight_) return height_;
  int h = 0;
  for (auto &c : cells_) h = std::max(h, c->Height(dc));
  if (table_ && table_->HasExtraRowSpacing()) {
    // The row's own font goes before the table's. With neither there is no line height to take,
    // hence the exception.
    TFont *f = font_ ? font_ : table_->GetFont();
    if (!f) ThrowNoFont();
    dc.SelectObject(*f);
    TEXTMETRIC tm;
    dc.GetTextMetrics(tm);
    h += (tm.tmHeight + tm.tmExternalLeading) / 2;
    dc.RestoreFont();
  }
  height_ = h;
  return h;
}

void Row::Paint(Position &pos) {
  int x = pos.X();
  std::size_t i = 0;
  // A span is painted through its first cell alone. For a span over cells 0 to 2 the links carry i
  // to 2, whose link is empty, and the last step moves on to 3.
  while (i < cells_.size()) {
    cells_[i]->Paint(pos);
    while (i < cells_.size() && cells_[i]->NextInSpan()) ++i;
    ++i;
  }
  pos.DC().RestoreObjects();
  pos.MoveDown(height_);
  // Back to the x of entry, whatever the cells did to it, so that the next row starts at the same
  // left edge.
  pos.SetX(x);
}

// ---- Table -----------------------------------------------------------------

Table::Table(const std::string &name, bool alwaysFromFirstRow, bool extraRowSpacing)
    : name_(name), alwaysFromFirstRow_(alwaysFromFirstRow), extraRowSpacing_(extraRowSpacing) {}

Table::~Table() = default;

void Table::AddColumn(Column *column) {
  if (column) columns_.push_back(std::unique_ptr<Column>(column));
}

void Table::AddTitledColumn(const std::string &title, int width, bool fixed, Alignment alignment,
                            Border border) {
  auto *c = new Column(width, fixed, alignment, border);
  // The table takes the column over first; c is only borrowed from here on.
  AddColumn(c);
  AddColumnTitle(title, c);
}

// The title row is made with the first title. While it is null, measuring and painting pass over
// it.
void Table::AddColumnTitle(const std::string &title, Column *column) {
  if (!columnTitle_) columnTitle_ = std::make_unique<Row>(this);
  auto *cell = new TextCell(*columnTitle_, *column, title);
  cell->SetBorder(BorderTop | BorderBottom | BorderLeft | BorderRight);
  columnTitle_->AddCell(cell);
}

void Table::AddColumnTitle(const std::string &title, int index) {
  if (!columnTitle_) columnTitle_ = std::make_unique<Row>(this);
  AddColumnTitle(title, GetColumn(index));
}

void Table::AddMultipleTitle(const std::string &title, int first, int last) {
  // Columns outside the table are rejected before anything is made.
  Column *firstCol = GetColumn(first);
  for (int i = first + 1; i <= last; ++i) GetColumn(i);
  if (!multiTitle_) multiTitle_ = std::make_unique<Row>(this);
  auto *cell = new TextCell(*multiTitle_, *firstCol, title);
  cell->SetBorder(BorderTop | BorderBottom | BorderLeft | BorderRight);
  cell->SetAlignment(AlignTop | AlignCentre);
  multiTitle_->AddCell(cell);
  // Each further column gets a plain cell, linked from the one before, so that Row::Paint can step
  // over it. A title over columns 1 to 3 links its text cell to the plain cell of 2, and that one
  // to the plain cell of 3, where the chain ends.
  Cell *prev = cell;
  for (int i = first + 1; i <= last; ++i) {
    auto *plain = new Cell(*multiTitle_, *GetColumn(i));
    multiTitle_->AddCell(plain);
    prev->SetNextInSpan(plain);
    prev = plain;
  }
}

void Table::AddRow(Row *row) {
  if (row) rows_.push_back(std::unique_ptr<Row>(row));
}

// Reaches only the title rows that exist at the time of the call, so titles are to be added first.
// The same font later measures and prints the table's name.
void Table::SetTitleFont(TFont *font) {
  if (columnTitle_) columnTitle_->SetFont(font);
  if (multiTitle_) multiTitle_->SetFont(font);
  titleFont_ = font;
}

Column *Table::GetColumn(int index) const {
  if (index < 0 || index >= ColumnCount()) ThrowIndex("Table::GetColumn", index);
  return columns_[static_cast<std::size_t>(index)].get();
}

Row *Table::GetRow(int index) const {
  if (index < 0 || index >= RowCount()) ThrowIndex("Table::GetRow", index);
  return rows_[static_cast<std::size_t>(index)].get();
}

// A fixed width is in millimetres and is cut to whole pixels; the other widths are weights that
// share what is left. At 300 pixels per inch a fixed 30 mm becomes 354 pixels; in a table 1354
// wide, weights 1 and 3 then get 250 and 750 of the remaining 1000.
void Table::CalculateColumnWidths(TDC &dc) {
  const long double perMM = 1.0L / 25.4L;
  int res = dc.GetDeviceCaps(LOGPIXELSX);
  long long fixedTotal = 0, weightTotal = 0;
  for (auto &c : columns_) {
    if (c->IsFixed()) {
      int px = static_cast<int>(static_cast<long double>(c->Width()) * perMM * res);
      c->SetPixelWidth(px);
      fixedTotal += px;
    } else {
      weightTotal += c->Width();
    }
  }
  int w = Width();
  if (w < fixedTotal)
    throw InvalidInput(CoreString(TableStrings::ColumnTooWide), "Table::CalculateColumnWidths", w);
  // With fixed columns alone the weights add up to zero, and there is nothing to divide by.
  if (weightTotal != 0) {
    for (auto &c : columns_)
      if (!c->IsFixed())
        c->SetPixelWidth(static_cast<int>((w - fixedTotal) * c->Width() / weightTotal));
  }
}

int Table::CalculateNameHeight(TDC &dc) {
  if (titleFont_) dc.SelectObject(*titleFont_);
  TEXTMETRIC tm;
  dc.GetTextMetrics(tm);
  nameHeight_ = tm.tmHeight + tm.tmExternalLeading;
  if (titleFont_) dc.RestoreFont();
  return nameHeight_;
}

int Table::ObjectHeight(TDC &dc) {
  CalculateColumnWidths(dc);
  int h = 0;
  if (!name_.empty()) h += CalculateNameHeight(dc);
  if (multiTitle_) h += multiTitle_->CalculateHeight(dc);
  if (columnTitle_) h += columnTitle_->CalculateHeight(dc);
  for (auto &r : rows_) h += r->CalculateHeight(dc);
  return h;
}

// The name, the titles and the first row only. Unlike ObjectHeight, it leaves the pixel widths of
// the columns as they are.
int Table::MinObjectHeight(TDC &dc) {
  int h = 0;
  if (!name_.empty()) h += CalculateNameHeight(dc);
  if (multiTitle_) h += multiTitle_->CalculateHeight(dc);
  if (columnTitle_) h += columnTitle_->CalculateHeight(dc);
  if (!rows_.empty()) h += rows_.front()->CalculateHeight(dc);
  return h;
}

// Must advance by the same parts as Paint prints above the rows, or the breaks would not match the
// painted page.
void Table::MoveDownTitles(Position &pos) {
  if (!name_.empty()) pos.MoveDown(NameHeight());
  if (multiTitle_) pos.MoveDown(multiTitle_->Height());
  if (columnTitle_) pos.MoveDown(columnTitle_->Height());
}

// With a page depth of 1000, titles ending at 200 and rows of 300, rows 0 and 1 reach 800; row 2
// would end at 1100, so it opens the next page below repeated titles. The first row is never
// moved, however tall it is.
void Table::CalculateBreaks(Position &pos) {
  PrintableObject::CalculateBreaks(pos);
  MoveDownTitles(pos);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    Row &row = *rows_[i];
    row.SetPageEdge(0);
    int h = row.Height();
    if (pos.Y() + h > pos.PageDepth() && i > 0) {
      rows_[i - 1]->SetPageEdge(2);
      row.SetPageEdge(1);
      // The page is thrown before the break is added, so that the break holds the new page's
      // number and its starting point, above the titles.
      pos.ThrowPage();
      AddBreak(static_cast<int>(i), pos.Page(), TPoint(pos.X(), pos.Y()));
      MoveDownTitles(pos);
    }
    pos.MoveDown(h);
  }
  if (!rows_.empty()) rows_.back()->SetPageEdge(8);
}

void Table::Paint(Position &pos) {
  if (Width() < 0)
    throw InvalidInput(CoreString(TableStrings::InvalidWidth), "Table::Paint", Width());
  std::size_t start = 0;
  if (!alwaysFromFirstRow_) {
    const TableBreak *b = BreakOnPage(pos.Page());
    if (!b) throw InvalidInput(CoreString(TableStrings::WrongPage), "Table::Paint", pos.Page());
    // A negative first row counts as row 0.
    start = static_cast<std::size_t>(std::max(0, b->FirstRow()));
  }
  TDC &dc = pos.DC();
  dc.SetBkMode(TRANSPARENT);
  if (!name_.empty()) PrintName(pos, start != 0);
  if (multiTitle_) multiTitle_->Paint(pos);
  if (columnTitle_) columnTitle_->Paint(pos);
  for (std::size_t i = start; i < rows_.size(); ++i) {
    Row &row = *rows_[i];
    if (pos.Y() + row.Height() > pos.PageDepth()) {
      // A row that the page breaks put first on this page and that is
      // taller than the page is printed here alone, cut at the page's
      // depth, rather than lost.
      if (i == start && !alwaysFromFirstRow_) {
        int saved = dc.SaveDC();
        dc.IntersectClipRect(TRect(0, 0, pos.Printout().GetPageSize().cx, pos.PageDepth()));
        row.Paint(pos);
        dc.RestoreDC(saved);
      }
      break;
    }
    row.Paint(pos);
  }
}

void Table::PrintName(Position &pos, bool continued) {
  std::string text = name_;
  if (continued) text += " [" + CoreString(TableStrings::Continued) + "]";
  TDC &dc = pos.DC();
  if (titleFont_) dc.SelectObject(*titleFont_);
  dc.TextOut(pos.X(), pos.Y(), text);
  pos.MoveDown(NameHeight());
  dc.RestoreFont();
}
