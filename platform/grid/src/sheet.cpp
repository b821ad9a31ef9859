/*
 * Keeps one sheet's cells, line sizes, styles and selection, and tells a handler when they change.
 * Cells lie in column vectors that grow as far as something is written, so a cell past the end of
 * its column counts as empty. Styles and number formats are stored once and referred to by index,
 * and the style of a cell is put together on reading from sheet, row, column and cell. Formatting
 * goes to the current selection, so SetSelection, AddSelection or SetActiveCell has to come before
 * SetPattern and its like. A setter checks its arguments, stores, then calls Changed.
 */
#include "sheet.h"

#include <algorithm>
#include <cmath>

namespace grid {

namespace {

// Gives Text something that outlives the call to refer to when a cell holds no text.
const std::string kEmptyText;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives code points: an
// "é" of two bytes counts as 1.
int Utf8Length(const std::string &s) {
  int n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

// Fields set in `top` win over those of `below`.
void Overlay(Style &out, const Style &top) {
  // A negative field means "not set"; 0 is a value and wins as well.
  if (top.format >= 0) out.format = top.format;
  if (top.hAlign >= 0) out.hAlign = top.hAlign;
  if (top.vAlign >= 0) out.vAlign = top.vAlign;
  // The two colours belong to the pattern and move with it, so a fill never mixes colours from two
  // layers. Pattern 0 on top replaces a fill from below.
  if (top.pattern >= 0) {
    out.pattern = top.pattern;
    out.foreground = top.foreground;
    out.background = top.background;
  }
  for (int i = 0; i < 4; ++i)
    if (top.border[i] >= 0) {
      out.border[i] = top.border[i];
      out.borderColour[i] = top.borderColour[i];
    }
}

}  // namespace

// Takes index 0 of both tables for the defaults, so a style id of 0 can be tested as "no style of
// its own" throughout. colLines_ has exactly maxCol_ entries from here on; code that has checked a
// column against maxCol_ indexes it without another test.
Sheet::Sheet() {
  styles_.push_back(Style{});  // id 0: nothing of its own
  styleIds_[Style{}] = 0;
  formats_.push_back(NumberFormat{});  // index 0: General
  formatIds_["General"] = 0;
  selection_.push_back(Range{});
  colLines_.resize(static_cast<size_t>(maxCol_));
}

Sheet::~Sheet() {
  // Runs before the members are destroyed, so the handler still finds the sheet's data in place.
  if (onDelete_) onDelete_();
}

bool Sheet::ValidCell(int row, int col) const { return row >= 1 && row <= kMaxRows && col >= 1 && col <= maxCol_; }

// Brings a range to the form the other methods rely on: 0,0 on an axis for every line, else first
// <= last within the limit. With ten columns, columns 1 to 10 become 0,0, columns 4 to 0 become 4
// to 10, and 7 to 3 become 3 to 7. The range may be partly rewritten when the answer is false.
bool Sheet::Normalise(Range &r) const {
  auto axis = [](int &a, int &b, int limit) {
    if (a <= 0 || (a == 1 && (b <= 0 || b == limit))) {
      a = b = 0;  // every line
      return true;
    }
    if (b <= 0) b = limit;
    if (b < a) std::swap(a, b);
    return a <= limit && b <= limit;
  };
  return axis(r.row1, r.row2, kMaxRows) && axis(r.col1, r.col2, maxCol_);
}

// Needs row and col of at least 1, as it does not check them. With create, a write to row 5 of
// column 3 makes three columns but gives cells to the third alone. Growing may move the cells, so
// a pointer from an earlier call must not be used after another creating call.
Sheet::Cell *Sheet::CellAt(int row, int col, bool create) {
  if (cols_.size() < static_cast<size_t>(col)) {
    if (!create) return nullptr;
    cols_.resize(static_cast<size_t>(col));
  }
  auto &column = cols_[static_cast<size_t>(col - 1)];
  if (column.size() < static_cast<size_t>(row)) {
    if (!create) return nullptr;
    column.resize(static_cast<size_t>(row));
  }
  return &column[static_cast<size_t>(row - 1)];
}

const Sheet::Cell *Sheet::CellAt(int row, int col) const {
  if (col < 1 || row < 1 || static_cast<size_t>(col) > cols_.size()) return nullptr;
  const auto &column = cols_[static_cast<size_t>(col - 1)];
  if (static_cast<size_t>(row) > column.size()) return nullptr;
  return &column[static_cast<size_t>(row - 1)];
}

// Folds a run of changes into one call of the handler: once pending_ is set, later changes stay
// quiet until it is cleared. pending_ is set before the call, so a change made inside the handler
// does not call it again.
void Sheet::Changed() {
  if (!repaint_ || pending_ || !onChange_) return;
  pending_ = true;
  onChange_();
}

void Sheet::SetChangeHandler(std::function<void()> onChange) {
  onChange_ = std::move(onChange);
  // A notice the previous handler had not dealt with must not keep the new one from hearing of the
  // next change.
  pending_ = false;
}

void Sheet::SetRepaint(bool on) {
  repaint_ = on;
  // Changes made while repainting was off reached no handler, so switching it on reports once for
  // all of them, even if there were none.
  if (on) Changed();
}

int Sheet::SetNumber(int row, int col, double value) {
  if (!ValidCell(row, col)) return kOutOfRange;
  Cell *cell = CellAt(row, col, true);
  if (!std::isfinite(value)) {
    // The cell says that something went wrong rather than stay empty.
    cell->kind = CellKind::Text;
    cell->text = "#NUM!";
    cell->number = 0;
    Changed();
    return kNotFinite;
  }
  cell->kind = CellKind::Number;
  cell->number = value;
  cell->text.clear();
  Changed();
  return kOk;
}

// Empty text empties the cell but keeps its style, and makes no cell where there was none.
int Sheet::SetText(int row, int col, const std::string &text) {
  if (!ValidCell(row, col)) return kOutOfRange;
  if (text.empty()) {
    if (Cell *cell = CellAt(row, col, false)) {
      cell->kind = CellKind::Empty;
      cell->text.clear();
      cell->number = 0;
    }
    Changed();
    return kOk;
  }
  Cell *cell = CellAt(row, col, true);
  cell->kind = CellKind::Text;
  cell->text = text;
  cell->number = 0;
  Changed();
  return kOk;
}

// Text and empty cells read as 0 with kOk, so Kind is needed to tell them from a real 0. Outside
// the sheet, value is left as it was.
int Sheet::GetNumber(int row, int col, double &value) const {
  if (!ValidCell(row, col)) return kOutOfRange;
  const Cell *cell = CellAt(row, col);
  value = (cell && cell->kind == CellKind::Number) ? cell->number : 0.0;
  return kOk;
}

CellKind Sheet::Kind(int row, int col) const {
  const Cell *cell = CellAt(row, col);
  return cell ? cell->kind : CellKind::Empty;
}

// The reference may point into the cell itself, so it must not be kept across a change to the
// sheet.
const std::string &Sheet::Text(int row, int col) const {
  const Cell *cell = CellAt(row, col);
  return cell && cell->kind == CellKind::Text ? cell->text : kEmptyText;
}

ShownNumber Sheet::Shown(int row, int col) const {
  const Cell *cell = CellAt(row, col);
  if (!cell || cell->kind == CellKind::Empty) return {};
  if (cell->kind == CellKind::Text) return {cell->text, std::nullopt};
  // The format may come from the column, row or sheet, so the cell's own style is not enough.
  // Where no layer sets one, index 0, General, is used.
  int format = EffectiveStyle(row, col).format;
  return Format(format < 0 ? 0 : format).Show(cell->number);
}

// An empty cell with a style of its own counts as used; styles of whole rows or columns do not.
// Each column is searched upwards from its end and no further than the best row so far: after a
// column that ends at row 10, one of 8 cells is not looked at.
int Sheet::LastRow() const {
  int last = 0;
  for (const auto &column : cols_) {
    for (size_t i = column.size(); i > static_cast<size_t>(last); --i) {
      const Cell &c = column[i - 1];
      if (c.kind != CellKind::Empty || c.style != 0) {
        last = static_cast<int>(i);
        break;
      }
    }
  }
  return last;
}

int Sheet::LastCol() const {
  for (size_t c = cols_.size(); c > 0; --c)
    for (const Cell &cell : cols_[c - 1])
      if (cell.kind != CellKind::Empty || cell.style != 0) return static_cast<int>(c);
  return 0;
}

// Treats kind as bits, so values and formats can go together or apart. Clearing the formats of a
// block removes the cells' own styles; what the row, column or sheet sets shows there again.
int Sheet::ClearRange(Range r, int kind) {
  if (kind < kClearValues || kind > kClearAll) return kBadArgument;
  if (!Normalise(r)) return kOutOfRange;
  int c1 = r.col1 == 0 ? 1 : r.col1, c2 = r.col1 == 0 ? maxCol_ : r.col2;
  for (int c = c1; c <= c2 && static_cast<size_t>(c) <= cols_.size(); ++c) {
    auto &column = cols_[static_cast<size_t>(c - 1)];
    size_t r1 = r.row1 == 0 ? 1 : static_cast<size_t>(r.row1);
    // A column may be shorter than the range. If it ends above r1, the loop below does not run.
    size_t r2 = r.row1 == 0 ? column.size() : std::min(column.size(), static_cast<size_t>(r.row2));
    for (size_t i = r1; i <= r2; ++i) {
      Cell &cell = column[i - 1];
      if (kind & kClearValues) {
        cell.kind = CellKind::Empty;
        cell.text.clear();
        cell.number = 0;
      }
      if (kind & kClearFormats) cell.style = 0;
    }
    // Cells at the end that hold nothing take no room.
    while (!column.empty() && column.back().kind == CellKind::Empty && column.back().style == 0) column.pop_back();
  }
  // Styles of lines go when the range covers those lines entirely, and the sheet's own style when
  // it covers everything. Widths, heights and hidden flags stay.
  if ((kind & kClearFormats) && r.row1 == 0)
    for (int c = c1; c <= c2; ++c) colLines_[static_cast<size_t>(c - 1)].style = 0;
  if ((kind & kClearFormats) && r.col1 == 0) {
    for (auto &[row, line] : rowLines_)
      if (r.row1 == 0 || (row >= r.row1 && row <= r.row2)) line.style = 0;
    if (r.row1 == 0) sheetStyle_ = 0;
  }
  Changed();
  return kOk;
}

// Cells beyond the new last column are lost, and widening again brings back empty columns.
// Everything else that names a column is brought inside the new limit too, as later code indexes
// by it unchecked.
int Sheet::SetMaxCol(int count) {
  if (count < 1 || count > kMaxCols) return kBadArgument;
  maxCol_ = count;
  if (cols_.size() > static_cast<size_t>(count)) cols_.resize(static_cast<size_t>(count));
  colLines_.resize(static_cast<size_t>(count));
  for (auto &sel : selection_)
    if (sel.col1 > count || sel.col2 > count) sel = Range{};
  if (activeCol_ > count) activeRow_ = activeCol_ = 1;
  if (fixedColFirst_ > count) fixedColFirst_ = 1, fixedColCount_ = 0;
  // With 5 columns left and the fixed ones starting at 3, a count of 4 becomes min(4, 5 - 3 + 1) =
  // 3.
  fixedColCount_ = std::min(fixedColCount_, count - fixedColFirst_ + 1);
  Changed();
  return kOk;
}

// Widths are in 1/256 of a character, up to 255 characters. Width 0 hides the columns and leaves
// the stored size alone; any other width shows them again. A size of -1 stands for the standard
// width.
int Sheet::SetColWidth(int col1, int col2, int width, bool isDefault) {
  // The row part is a mere filler that lets Normalise check and order the columns.
  Range r{1, col1, 1, col2};
  if (width < 0 || width > 255 * 256 || !Normalise(r)) return kBadArgument;
  int c1 = r.col1 == 0 ? 1 : r.col1, c2 = r.col1 == 0 ? maxCol_ : r.col2;
  for (int c = c1; c <= c2; ++c) {
    Line &line = colLines_[static_cast<size_t>(c - 1)];
    if (width == 0) {
      line.hidden = true;
    } else {
      line.hidden = false;
      line.size = isDefault ? -1 : width;
    }
  }
  Changed();
  return kOk;
}

// Heights are in twentieths of a point, up to 409 points, and 0 hides the rows as it does for
// columns.
int Sheet::SetRowHeight(int row1, int row2, int height, bool isDefault) {
  Range r{row1, 1, row2, 1};
  if (height < 0 || height > 409 * 20 || !Normalise(r)) return kBadArgument;
  if (r.row1 == 0) return kBadArgument;  // every row at once is not offered
  // Each row may get its own entry in rowLines_, so the span is bounded; a difference of exactly
  // 100000 still passes.
  if (static_cast<long>(r.row2) - r.row1 > 100000) return kOutOfRange;
  for (int row = r.row1; row <= r.row2; ++row) {
    Line &line = rowLines_[row];
    if (height == 0) {
      line.hidden = true;
    } else {
      line.hidden = false;
      line.size = isDefault ? -1 : height;
    }
    // An entry that says nothing more than the defaults is dropped, which keeps the map small. The
    // reference line is dead after this.
    if (!line.hidden && line.size < 0 && line.style == 0) rowLines_.erase(row);
  }
  Changed();
  return kOk;
}

int Sheet::ColWidth(int col) const {
  if (col < 1 || col > maxCol_) return 0;
  const Line &line = colLines_[static_cast<size_t>(col - 1)];
  return line.hidden ? 0 : (line.size < 0 ? kStandardWidth : line.size);
}

int Sheet::RowHeight(int row) const {
  auto it = rowLines_.find(row);
  if (it == rowLines_.end()) return kStandardHeight;
  return it->second.hidden ? 0 : (it->second.size < 0 ? kStandardHeight : it->second.size);
}

bool Sheet::ColHidden(int col) const {
  return col >= 1 && col <= maxCol_ && colLines_[static_cast<size_t>(col - 1)].hidden;
}

bool Sheet::RowHidden(int row) const {
  auto it = rowLines_.find(row);
  return it != rowLines_.end() && it->second.hidden;
}

// The function must answer in 1/256 of a character, the unit of the column widths, because
// SetColWidthAuto stores its result as one. Without it every code point counts as one character.
void Sheet::SetTextMeasure(std::function<int(const std::string &)> measure) { measure_ = std::move(measure); }

int Sheet::Measure(const std::string &text) const { return measure_ ? measure_(text) : Utf8Length(text) * 256; }

// Fits each column to the widest shown text within the given rows, so a number counts as
// formatted. Without fit the range is checked and nothing else happens.
int Sheet::SetColWidthAuto(Range r, bool fit) {
  if (!Normalise(r)) return kOutOfRange;
  if (!fit) return kOk;
  int c1 = r.col1 == 0 ? 1 : r.col1, c2 = r.col1 == 0 ? maxCol_ : r.col2;
  for (int c = c1; c <= c2 && static_cast<size_t>(c) <= cols_.size(); ++c) {
    const auto &column = cols_[static_cast<size_t>(c - 1)];
    int r1 = r.row1 == 0 ? 1 : r.row1;
    int r2 = std::min(static_cast<int>(column.size()), r.row1 == 0 ? kMaxRows : r.row2);
    int widest = -1;
    for (int row = r1; row <= r2; ++row) {
      if (column[static_cast<size_t>(row - 1)].kind == CellKind::Empty) continue;
      widest = std::max(widest, Measure(Shown(row, c).text));
    }
    // Nothing to measure in these rows: the column keeps its width.
    if (widest < 0) continue;
    // Half a digit of room on either side.
    colLines_[static_cast<size_t>(c - 1)].size = std::clamp(widest + 256, 256, 255 * 256);
  }
  Changed();
  return kOk;
}

int Sheet::SetFixedRows(int first, int count) {
  if (first < 1 || count < 0 || first + count - 1 > kMaxRows) return kBadArgument;
  fixedRowFirst_ = first;
  fixedRowCount_ = count;
  Changed();
  return kOk;
}

int Sheet::SetFixedCols(int first, int count) {
  if (first < 1 || count < 0 || first + count - 1 > maxCol_) return kBadArgument;
  fixedColFirst_ = first;
  fixedColCount_ = count;
  Changed();
  return kOk;
}

void Sheet::GetFixedRows(int &first, int &count) const {
  first = fixedRowFirst_;
  count = fixedRowCount_;
}

void Sheet::GetFixedCols(int &first, int &count) const {
  first = fixedColFirst_;
  count = fixedColCount_;
}

int Sheet::SetSelection(Range r) {
  if (!Normalise(r)) return kOutOfRange;
  // The range is stored normalised, so GetSelection gives whole rows or columns back as 0,0 and
  // not as the numbers passed in. The active cell stays where it was.
  selection_.assign(1, r);
  Changed();
  return kOk;
}

int Sheet::AddSelection(Range r) {
  if (!Normalise(r)) return kOutOfRange;
  selection_.push_back(r);
  Changed();
  return kOk;
}

int Sheet::GetSelection(int index, Range &r) const {
  if (index < 0 || index >= SelectionCount()) return kBadArgument;
  r = selection_[static_cast<size_t>(index)];
  return kOk;
}

int Sheet::SetActiveCell(int row, int col) {
  if (!ValidCell(row, col)) return kOutOfRange;
  activeRow_ = row;
  activeCol_ = col;
  // Moving the active cell drops every earlier range, so ranges are to be added after this call.
  selection_.assign(1, Range{row, col, row, col});
  Changed();
  return kOk;
}

void Sheet::GetActiveCell(int &row, int &col) const {
  row = activeRow_;
  col = activeCol_;
}

int Sheet::SetTopRow(int row) {
  if (row < 1 || row > kMaxRows) return kOutOfRange;
  topRow_ = row;
  // Counts up even when the row is the same as before, so a repeated request can still be noticed.
  ++topRowRequests_;
  Changed();
  return kOk;
}

// Equal styles share one id, and entries are added but not altered, so ids held by cells and lines
// stay good.
int Sheet::Intern(const Style &s) {
  auto it = styleIds_.find(s);
  if (it != styleIds_.end()) return it->second;
  int id = static_cast<int>(styles_.size());
  styles_.push_back(s);
  styleIds_[s] = id;
  return id;
}

// Lays the layers over each other from weakest to strongest: sheet, row, column, cell. Fields mix
// freely, so a cell may take its fill from the column and its number format from itself.
Style Sheet::EffectiveStyle(int row, int col) const {
  Style out = StyleOf(sheetStyle_);
  auto rowIt = rowLines_.find(row);
  if (rowIt != rowLines_.end()) Overlay(out, StyleOf(rowIt->second.style));
  if (col >= 1 && col <= maxCol_) Overlay(out, StyleOf(colLines_[static_cast<size_t>(col - 1)].style));
  if (const Cell *cell = CellAt(row, col)) Overlay(out, StyleOf(cell->style));
  return out;
}

int Sheet::ApplyToSelection(const std::function<void(Style &)> &change, bool outline,
                            const std::function<void(Style &, bool, bool, bool, bool)> &edge) {
  // Check every range first, so that a failure changes nothing.
  for (const Range &r : selection_) {
    if (r.row1 != 0 && r.col1 != 0 &&
        static_cast<long long>(r.row2 - r.row1 + 1) * (r.col2 - r.col1 + 1) > 4'000'000)
      return kOutOfRange;
    if (r.col1 == 0 && r.row1 != 0 && r.row2 - r.row1 >= 100000) return kOutOfRange;
  }
  // Works on a copy, since the stored style may be shared by many cells and Intern may move the
  // table as it grows. What changes is the layer's own style, not the effective one, so unset
  // fields go on being inherited.
  auto restyle = [&](int &id) {
    Style s = StyleOf(id);
    change(s);
    id = Intern(s);
  };
  for (const Range &r : selection_) {
    if (r.row1 == 0 && r.col1 == 0) {
      restyle(sheetStyle_);
      // Columns, rows and cells with styles of their own would cover the new sheet style, so they
      // are changed along with it. Cells with id 0 inherit it and need no touch.
      for (auto &line : colLines_) restyle(line.style);
      for (auto &[row, line] : rowLines_) restyle(line.style);
      for (auto &column : cols_)
        for (auto &cell : column)
          if (cell.style) restyle(cell.style);
    } else if (r.row1 == 0) {
      for (int c = r.col1; c <= r.col2; ++c) {
        restyle(colLines_[static_cast<size_t>(c - 1)].style);
        if (static_cast<size_t>(c) <= cols_.size())
          for (auto &cell : cols_[static_cast<size_t>(c - 1)])
            if (cell.style) restyle(cell.style);
      }
    } else if (r.col1 == 0) {
      for (int row = r.row1; row <= r.row2; ++row) {
        restyle(rowLines_[row].style);
        for (auto &column : cols_)
          if (static_cast<size_t>(row) <= column.size() && column[static_cast<size_t>(row - 1)].style)
            restyle(column[static_cast<size_t>(row - 1)].style);
      }
    } else {
      if (cols_.size() < static_cast<size_t>(r.col2)) cols_.resize(static_cast<size_t>(r.col2));
      for (int c = r.col1; c <= r.col2; ++c)
        for (int row = r.row1; row <= r.row2; ++row) {
          Cell *cell = CellAt(row, c, true);
          restyle(cell->style);
          // Comes after the general change, so the outline wins on the outer sides. For rows 2 to
          // 3 and columns 2 to 4, cell (2,2) gets left and top, cell (3,3) the bottom alone.
          if (outline && edge) {
            Style s = StyleOf(cell->style);
            edge(s, c == r.col1, c == r.col2, row == r.row1, row == r.row2);
            cell->style = Intern(s);
          }
        }
    }
  }
  Changed();
  return kOk;
}

int Sheet::SetAlignment(int horizontal, bool wordWrap, int vertical, int orientation) {
  if (horizontal < kAlignGeneral || horizontal > kAlignRight || vertical < kAlignTop || vertical > kAlignBottom ||
      orientation != 0)
    return kBadArgument;
  (void)wordWrap;  // cells hold one line
  return ApplyToSelection([&](Style &s) {
    s.hAlign = horizontal;
    s.vAlign = vertical;
  });
}

// Each format text is parsed once and then found by its text. A text that cannot be parsed returns
// before any cell is touched.
int Sheet::SetNumberFormat(const std::string &format) {
  int id;
  auto it = formatIds_.find(format);
  if (it != formatIds_.end()) {
    id = it->second;
  } else {
    auto parsed = NumberFormat::Parse(format);
    if (!parsed) return kBadFormat;
    id = static_cast<int>(formats_.size());
    formats_.push_back(*parsed);
    formatIds_[format] = id;
  }
  return ApplyToSelection([&](Style &s) { s.format = id; });
}

int Sheet::SetPattern(int pattern, Colour foreground, Colour background) {
  if (pattern < 0 || pattern > 18) return kBadArgument;
  return ApplyToSelection([&](Style &s) {
    s.pattern = pattern;
    s.foreground = foreground;
    s.background = background;
  });
}

// -1 leaves a side as it is, while 0 is stored like any other style. The sides apply to each cell
// of the selection, the outline to the outer edge of a block.
int Sheet::SetBorder(int outline, int left, int right, int top, int bottom, bool shade, Colour outlineColour,
                     Colour leftColour, Colour rightColour, Colour topColour, Colour bottomColour) {
  for (int v : {outline, left, right, top, bottom})
    if (v < -1 || v > kBorderThick) return kBadArgument;
  (void)shade;
  // sides, colours and the flags in edge must keep the same order, left, right, top, bottom, as
  // one index serves them all and the style's border arrays.
  const int sides[4] = {left, right, top, bottom};
  const Colour colours[4] = {leftColour, rightColour, topColour, bottomColour};
  auto change = [&](Style &s) {
    for (int i = 0; i < 4; ++i)
      if (sides[i] >= 0) {
        s.border[i] = sides[i];
        s.borderColour[i] = colours[i];
      }
  };
  auto edge = [&](Style &s, bool l, bool r, bool t, bool b) {
    const bool on[4] = {l, r, t, b};
    for (int i = 0; i < 4; ++i)
      if (on[i]) {
        s.border[i] = outline;
        s.borderColour[i] = outlineColour;
      }
  };
  return ApplyToSelection(change, outline >= 0, edge);
}

int Sheet::SelectionText(std::string &text) const {
  if (SelectionCount() != 1) return kBadArgument;
  Range r = selection_[0];
  // Cutting at the last used row and column keeps a selection of whole columns from running
  // through every row of the sheet.
  int r1 = r.row1 == 0 ? 1 : r.row1, r2 = std::min(r.row1 == 0 ? kMaxRows : r.row2, LastRow());
  int c1 = r.col1 == 0 ? 1 : r.col1, c2 = std::min(r.col1 == 0 ? maxCol_ : r.col2, LastCol());
  text.clear();
  for (int row = r1; row <= r2; ++row) {
    for (int c = c1; c <= c2; ++c) {
      // Tabs stand between cells and a newline ends every row, the last included: 1 and 2 side by
      // side give "1\t2\n".
      if (c > c1) text.push_back('\t');
      text += Shown(row, c).text;
    }
    text.push_back('\n');
  }
  return kOk;
}

int Sheet::Copy() const {
  if (!clipboard_) return kNoClipboard;
  std::string text;
  // Any status other than 0 counts as a failure here, and the clipboard is then left alone.
  if (int status = SelectionText(text)) return status;
  clipboard_(text);
  return kOk;
}

void Sheet::SetFireEvent(int code, bool on) {
  auto it = std::find(events_.begin(), events_.end(), code);
  // A code is listed at most once, so a single erase is enough to switch it off.
  if (on && it == events_.end()) events_.push_back(code);
  if (!on && it != events_.end()) events_.erase(it);
}

bool Sheet::FiresEvent(int code) const { return std::find(events_.begin(), events_.end(), code) != events_.end(); }

void Sheet::FireEvent(int code) const {
  if (eventProc_ && FiresEvent(code)) eventProc_(code);
}

}  // namespace grid
