/*
 * Draws the visible part of a sheet and turns mouse and key input into selections on it. A change
 * in the sheet calls back into the view, which only schedules a repaint. paintEvent then
 * acknowledges the change, follows a requested top row and refreshes the scroll bars before it
 * draws. Painting, hit testing and CellRect share the lists built by VisibleRows and VisibleCols,
 * so a click lands on the cell that was drawn there. In ranges and hits, row or column 0 stands
 * for a heading or a whole column or row.
 */
#include "sheetview.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace grid {

namespace {

// Red sits in the low byte, then green, then blue: 0x0000FF gives pure red.
QColor ToQColor(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

const QColor kGridLine(218, 220, 224);
const QColor kHeading(240, 240, 240);
const QColor kHeadingSelected(210, 222, 240);
// Mostly transparent, because the selection is filled over cells whose texts are already drawn.
const QColor kSelection(0, 102, 204, 48);
const QColor kSelectionEdge(0, 102, 204);

// A first row or column of 0 leaves that direction unbounded: {0, 3, 0, 3} covers column 3 at
// every row.
bool Covers(const Range &r, int row, int col) {
  return (r.row1 == 0 || (row >= r.row1 && row <= r.row2)) && (r.col1 == 0 || (col >= r.col1 && col <= r.col2));
}

}  // namespace

// Counts in base 26 without a zero digit, last letter first. Column 28: 27 % 26 = 1 gives B, 27 /
// 26 = 1 goes round again and gives A, so "AB". A column of 0 or less gives an empty string.
QString ColumnLetters(int col) {
  QString s;
  while (col > 0) {
    // The 1 is taken off before the division so that 26 gives Z and stops; 26 % 26 would give A.
    int rem = (col - 1) % 26;
    s.prepend(QChar('A' + rem));
    col = (col - 1) / 26;
  }
  return s;
}

SheetView::SheetView(QWidget *parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  // paintEvent fills the whole viewport itself, so Qt need not erase it first.
  viewport()->setAutoFillBackground(false);
  setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Sets the heading sizes, which are 0 until then. The null event skips the base class handler.
  changeEvent(nullptr);
}

// The handlers given to the sheet capture this view, so they must be gone before the view is.
SheetView::~SheetView() { Detach(); }

// The old sheet is released before the pointer changes, since Detach clears the handlers of
// whatever sheet_ points to and then nulls it.
void SheetView::SetSheet(Sheet *sheet) {
  Detach();
  sheet_ = sheet;
  Attach();
  UpdateScrollBars();
  viewport()->update();
}

void SheetView::Attach() {
  if (!sheet_) return;
  sheet_->SetChangeHandler([this] { viewport()->update(); });
  // Only the pointer is dropped here: the sheet is going away, so Detach must find nothing left to
  // call.
  sheet_->SetDeleteHandler([this] {
    sheet_ = nullptr;
    viewport()->update();
  });
  // Converts pixels to 1/256 of a digit, rounded up so that the column is not narrower than its
  // text. With digits of 8 pixels, a text of 50 pixels gives 50 * 256 / 8 = 1600, which is 6.25
  // digits.
  sheet_->SetTextMeasure([this](const std::string &text) {
    return static_cast<int>(std::ceil(TextPixels(text) * 256.0 / DigitPixels()));
  });
  sheet_->SetClipboardWriter(
      [](const std::string &text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); });
  // Requests made before this moment count as followed; the sheet's current top row is applied
  // directly below.
  followedRequests_ = sheet_->TopRowRequests();
  // The range comes before the value, because a scroll bar clamps its value to the range it has.
  UpdateScrollBars();
  verticalScrollBar()->setValue(std::max(sheet_->TopRow(), FrozenRows() + 1));
}

void SheetView::Detach() {
  if (!sheet_) return;
  sheet_->SetChangeHandler({});
  sheet_->SetDeleteHandler({});
  sheet_->SetTextMeasure({});
  sheet_->SetClipboardWriter({});
  sheet_ = nullptr;
}

namespace {
constexpr char kNumberCharacters[] = "0123456789.-";
// Tells whether a text may take the quick path of TextPixels. "-1.50" may; "1E-12" and the empty
// text may not. The test for '\0' is needed because strchr also finds the terminating null.
bool IsNumberText(const std::string &text) {
  if (text.empty()) return false;
  for (char ch : text)
    if (!std::strchr(kNumberCharacters, ch) || ch == '\0') return false;
  return true;
}
}  // namespace

void SheetView::MeasureNumberCharacters() const {
  // The font's advances are fractions of a pixel (1/64 on most engines),
  // exactly representable, and a text's width is their sum rounded once.
  const QFontMetrics m = fontMetrics();
  const QFontMetricsF f(font());
  measuredFont_ = font();
  measured_ = true;
  additive_ = true;
  const std::string chars = kNumberCharacters;
  // All these characters are ASCII, so they stay within the 128 entries of the table.
  for (char a : chars) advance_[static_cast<unsigned char>(a)] = f.horizontalAdvance(QLatin1Char(a));
  auto sumOf = [this](const std::string &text) {
    double sum = 0.0;
    for (char ch : text) sum += advance_[static_cast<unsigned char>(ch)];
    return sum;
  };
  // Every pair, and long texts, must measure as the sum of their parts.
  for (char a : chars)
    for (char b : chars) {
      // A single pair that kerns turns the quick path off for every number text until the font
      // changes.
      const char pair[] = {a, b, 0};
      if (f.horizontalAdvance(QLatin1String(pair)) != sumOf(pair)) additive_ = false;
    }
  // The whole-pixel metrics must agree as well, since TextPixels falls back on them and both paths
  // have to give the same width.
  for (const std::string text : {"-12345678901234567890.0987654321-.", "1111111111111111", "-0.00000000000009"})
    if (f.horizontalAdvance(QString::fromStdString(text)) != sumOf(text) ||
        m.horizontalAdvance(QString::fromStdString(text)) != qRound(sumOf(text)))
      additive_ = false;
}

// The advances are measured on first use and again when the font differs from the one they were
// taken from.
int SheetView::TextPixels(const std::string &text) const {
  if (IsNumberText(text)) {
    if (!measured_ || measuredFont_ != font()) MeasureNumberCharacters();
    if (additive_) {
      double sum = 0.0;
      for (char ch : text) sum += advance_[static_cast<unsigned char>(ch)];
      return qRound(sum);
    }
  }
  return fontMetrics().horizontalAdvance(QString::fromStdString(text));
}

// At least 1, because the text measure divides by it.
int SheetView::DigitPixels() const { return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0'))); }

// With digits of 7 pixels, a width of 2304 is 9 digits, or 63 pixels.
int SheetView::WidthPixels(int width) const { return static_cast<int>(std::lround(width * DigitPixels() / 256.0)); }

// 20 twips make a point and 72 points an inch: 300 twips are 15 points, or 20 pixels at 96 dpi.
int SheetView::HeightPixels(int height) const {
  return static_cast<int>(std::lround(height / 20.0 * logicalDpiY() / 72.0));
}

// Returns the number of the last fixed row, not how many there are: first 3 and count 2 give 4.
// Rows above the first fixed one therefore stay on screen too. 0 means none.
int SheetView::FrozenRows() const {
  if (!sheet_) return 0;
  int first, count;
  sheet_->GetFixedRows(first, count);
  return count > 0 ? first - 1 + count : 0;
}

int SheetView::FrozenCols() const {
  if (!sheet_) return 0;
  int first, count;
  sheet_->GetFixedCols(first, count);
  return count > 0 ? first - 1 + count : 0;
}

// The scroll bar may still hold a value from before more rows were fixed; the lower bound keeps a
// fixed row from being listed twice.
int SheetView::TopScrollRow() const { return std::max(verticalScrollBar()->value(), FrozenRows() + 1); }

int SheetView::LeftScrollCol() const { return std::max(horizontalScrollBar()->value(), FrozenCols() + 1); }

// The scroll bars count rows and columns, not pixels, so a value is the index of the first
// scrolling line.
void SheetView::UpdateScrollBars() {
  if (!sheet_) {
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
    return;
  }
  int fr = FrozenRows(), fc = FrozenCols();
  int rowPx = std::max(1, HeightPixels(kStandardHeight));
  int page = std::max(1, (viewport()->height() - headerHeight_) / rowPx - fr);
  int activeRow, activeCol;
  sheet_->GetActiveCell(activeRow, activeCol);
  // The active row and the requested top row are included so that both can be reached below the
  // last filled row. On an empty sheet the range still holds the first scrolling row.
  verticalScrollBar()->setRange(fr + 1, std::max({fr + 1, sheet_->LastRow(), activeRow, sheet_->TopRow()}));
  verticalScrollBar()->setPageStep(page);
  horizontalScrollBar()->setRange(fc + 1, std::max(fc + 1, sheet_->MaxCol()));
  horizontalScrollBar()->setPageStep(std::max(1, viewport()->width() / std::max(1, WidthPixels(kStandardWidth))));
}

// Needs a sheet. Comparing the request number, not the row, leaves the user free to scroll away
// until the owner asks again.
void SheetView::FollowTopRow() {
  // The owner scrolled the sheet (SSSetTopRow): bring that row to the top.
  if (sheet_->TopRowRequests() == followedRequests_) return;
  followedRequests_ = sheet_->TopRowRequests();
  UpdateScrollBars();
  // The paint under way already uses the new position; without the blocker the scroll area would
  // schedule another.
  QSignalBlocker vb(verticalScrollBar());
  verticalScrollBar()->setValue(sheet_->TopRow());
}

// Lists the fixed rows, then the scrolling ones, until the viewport is full; the last may be cut
// off. With a 20-pixel heading, rows of 20 pixels, one fixed row and row 50 on top, the positions
// are row 1 at 20, row 50 at 40 and row 51 at 60.
std::vector<SheetView::Line> SheetView::VisibleRows() const {
  std::vector<Line> out;
  if (!sheet_) return out;
  const int limit = viewport()->height();
  int y = headerHeight_;
  auto add = [&](int row) {
    int h = HeightPixels(sheet_->RowHeight(row));
    // A hidden row takes no space, so the next one moves up into its place.
    if (h <= 0) return;
    out.push_back({row, y, h});
    y += h;
  };
  int fr = FrozenRows();
  for (int row = 1; row <= fr && y < limit; ++row) add(row);
  for (int row = TopScrollRow(); row <= kMaxRows && y < limit; ++row) add(row);
  return out;
}

std::vector<SheetView::Line> SheetView::VisibleCols() const {
  std::vector<Line> out;
  if (!sheet_) return out;
  const int limit = viewport()->width();
  int x = headerWidth_;
  auto add = [&](int col) {
    int w = WidthPixels(sheet_->ColWidth(col));
    if (w <= 0) return;
    out.push_back({col, x, w});
    x += w;
  };
  int fc = FrozenCols();
  for (int col = 1; col <= std::min(fc, sheet_->MaxCol()) && x < limit; ++col) add(col);
  for (int col = LeftScrollCol(); col <= sheet_->MaxCol() && x < limit; ++col) add(col);
  return out;
}

// A cell cut by the viewport's edge still gets its full rectangle.
QRect SheetView::CellRect(int row, int col) const {
  auto rows = VisibleRows();
  auto cols = VisibleCols();
  auto r = std::find_if(rows.begin(), rows.end(), [&](const Line &l) { return l.index == row; });
  auto c = std::find_if(cols.begin(), cols.end(), [&](const Line &l) { return l.index == col; });
  if (r == rows.end() || c == cols.end()) return {};
  return QRect(c->pos, r->pos, c->size, r->size);
}

void SheetView::paintEvent(QPaintEvent *) {
  QPainter p(viewport());
  const QRect area = viewport()->rect();
  p.fillRect(area, Qt::white);
  if (!sheet_) return;
  // The sheet reports a change once until it is acknowledged; without this call later changes
  // would not cause a repaint.
  sheet_->Acknowledge();
  // Must come before the visible rows are collected, since it can move the scroll position.
  FollowTopRow();
  UpdateScrollBars();
  const auto rows = VisibleRows();
  const auto cols = VisibleCols();
  const int fr = FrozenRows(), fc = FrozenCols();

  // Fills, grid lines and texts.
  for (const Line &r : rows) {
    for (const Line &c : cols) {
      const QRect rc(c.pos, r.pos, c.size, r.size);
      const Style s = sheet_->EffectiveStyle(r.index, c.index);
      // Pattern 1 is a solid fill in the foreground colour. Higher numbers share one dense pattern
      // over the background, and 0 or less fills nothing.
      if (s.pattern == 1) {
        p.fillRect(rc, ToQColor(s.foreground));
      } else if (s.pattern > 1) {
        p.fillRect(rc, ToQColor(s.background));
        p.fillRect(rc, QBrush(ToQColor(s.foreground), Qt::Dense4Pattern));
      }
      p.setPen(kGridLine);
      p.drawLine(rc.topRight(), rc.bottomRight());
      p.drawLine(rc.bottomLeft(), rc.bottomRight());
      CellKind kind = sheet_->Kind(r.index, c.index);
      // Skipped only now, so that empty cells still get their fill and grid lines.
      if (kind == CellKind::Empty) continue;
      ShownNumber shown = sheet_->Shown(r.index, c.index);
      int flags = 0;
      switch (s.hAlign) {
        case kAlignLeft: flags |= Qt::AlignLeft; break;
        case kAlignCentre: flags |= Qt::AlignHCenter; break;
        case kAlignRight: flags |= Qt::AlignRight; break;
        // Without a set alignment, numbers go right and texts left.
        default: flags |= kind == CellKind::Number ? Qt::AlignRight : Qt::AlignLeft; break;
      }
      switch (s.vAlign) {
        case kAlignTop: flags |= Qt::AlignTop; break;
        case kAlignMiddle: flags |= Qt::AlignVCenter; break;
        default: flags |= Qt::AlignBottom; break;
      }
      p.setPen(shown.colour ? ToQColor(*shown.colour) : QColor(Qt::black));
      p.save();
      // Keeps a long text out of the next cell and off the grid lines.
      p.setClipRect(rc.adjusted(0, 0, -1, -1));
      p.drawText(rc.adjusted(2, 0, -3, -1), flags, QString::fromStdString(shown.text));
      p.restore();
    }
  }
  // Borders over the grid lines.
  for (const Line &r : rows) {
    // A second pass, so that no neighbour's fill or grid line covers a border drawn earlier.
    for (const Line &c : cols) {
      const Style s = sheet_->EffectiveStyle(r.index, c.index);
      if (s.border[0] <= 0 && s.border[1] <= 0 && s.border[2] <= 0 && s.border[3] <= 0) continue;
      const QRect rc(c.pos, r.pos, c.size, r.size);
      // The order left, right, top, bottom must match the indices of border and borderColour.
      const QLine sides[4] = {QLine(rc.topLeft(), rc.bottomLeft()), QLine(rc.topRight(), rc.bottomRight()),
                              QLine(rc.topLeft(), rc.topRight()), QLine(rc.bottomLeft(), rc.bottomRight())};
      for (int i = 0; i < 4; ++i) {
        if (s.border[i] <= 0) continue;
        p.setPen(QPen(ToQColor(s.borderColour[i]), s.border[i] == kBorderThick ? 3 : s.border[i]));
        p.drawLine(sides[i]);
      }
    }
  }

  // The selection.
  std::vector<Range> ranges;
  // Collected once for both the highlight and the headings, which are marked even when showing
  // selections is turned off.
  for (int i = 0; i < sheet_->SelectionCount(); ++i) {
    Range r;
    sheet_->GetSelection(i, r);
    ranges.push_back(r);
  }
  if (sheet_->Allow().showSelections) {
    for (const Range &range : ranges) {
      // The union of the covered cells on screen; it stays empty for a range scrolled out of view.
      QRect box;
      for (const Line &r : rows)
        for (const Line &c : cols)
          if (Covers(range, r.index, c.index)) box |= QRect(c.pos, r.pos, c.size, r.size);
      if (box.isEmpty()) continue;
      p.fillRect(box, kSelection);
      p.setPen(QPen(kSelectionEdge, 2));
      p.drawRect(box.adjusted(1, 1, -1, -1));
    }
  }

  // Headings: column letters across the top, row numbers down the side.
  auto selected = [&](bool isRow, int index) {
    for (const Range &r : ranges)
      if (isRow ? (r.row1 == 0 || (index >= r.row1 && index <= r.row2))
                : (r.col1 == 0 || (index >= r.col1 && index <= r.col2)))
        return true;
    return false;
  };
  p.setPen(Qt::black);
  for (const Line &c : cols) {
    QRect rc(c.pos, 0, c.size, headerHeight_);
    p.fillRect(rc, selected(false, c.index) ? kHeadingSelected : kHeading);
    p.setPen(kGridLine.darker(120));
    p.drawRect(rc.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.drawText(rc, Qt::AlignCenter, ColumnLetters(c.index));
  }
  for (const Line &r : rows) {
    QRect rc(0, r.pos, headerWidth_, r.size);
    p.fillRect(rc, selected(true, r.index) ? kHeadingSelected : kHeading);
    p.setPen(kGridLine.darker(120));
    p.drawRect(rc.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.drawText(rc, Qt::AlignCenter, QString::number(r.index));
  }
  p.fillRect(QRect(0, 0, headerWidth_, headerHeight_), kHeading);
  // Where the fixed rows and columns end.
  p.setPen(QPen(QColor(128, 128, 128), 2));
  // With nothing fixed, fr and fc are 0 and match no line, as indices start at 1.
  for (const Line &r : rows)
    if (r.index == fr) p.drawLine(0, r.pos + r.size, area.right(), r.pos + r.size);
  for (const Line &c : cols)
    if (c.index == fc) p.drawLine(c.pos + c.size, 0, c.pos + c.size, area.bottom());
}

// Gives 0 for a heading and -1 where there is nothing to hit. A point past the last visible line
// counts as that line, so a drag beyond the edge keeps selecting.
SheetView::Hit SheetView::HitTest(const QPoint &pt) const {
  Hit hit;
  if (!sheet_) return hit;
  if (pt.x() < headerWidth_) hit.col = 0;
  if (pt.y() < headerHeight_) hit.row = 0;
  if (hit.row != 0) {
    auto rows = VisibleRows();
    for (const Line &r : rows)
      if (pt.y() >= r.pos && pt.y() < r.pos + r.size) hit.row = r.index;
    if (hit.row < 0 && !rows.empty() && pt.y() >= rows.back().pos) hit.row = rows.back().index;
  }
  if (hit.col != 0) {
    auto cols = VisibleCols();
    for (const Line &c : cols)
      if (pt.x() >= c.pos && pt.x() < c.pos + c.size) hit.col = c.index;
    if (hit.col < 0 && !cols.empty() && pt.x() >= cols.back().pos) hit.col = cols.back().index;
  }
  return hit;
}

// The kind of the anchor decides the kind of range, wherever the pointer goes: from the heading of
// column 2, a hit at row 7, column 4 selects {0, 2, 0, 4}. From a cell, a hit on a heading counts
// as row or column 1.
void SheetView::SelectTo(const Hit &hit) {
  if (hit.row < 0 || hit.col < 0) return;
  Range r;
  if (anchor_.row == 0 && anchor_.col == 0) {
    r = Range{0, 0, 0, 0};
  } else if (anchor_.row == 0) {  // whole columns
    r = Range{0, anchor_.col, 0, hit.col == 0 ? anchor_.col : hit.col};
  } else if (anchor_.col == 0) {  // whole rows
    r = Range{anchor_.row, 0, hit.row == 0 ? anchor_.row : hit.row, 0};
  } else {
    r = Range{anchor_.row, anchor_.col, std::max(1, hit.row), std::max(1, hit.col)};
  }
  sheet_->SetSelection(r);
}

void SheetView::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton || !sheet_) {
    // The right button is the owner's (its context menu); the selection stays.
    event->ignore();
    return;
  }
  setFocus(Qt::MouseFocusReason);
  sheet_->FireEvent(kClickEvent);
  // The owner's procedure ran in between and may have deleted the sheet, which nulls sheet_.
  if (!sheet_) return;
  Hit hit = HitTest(event->position().toPoint());
  if (hit.row < 0 || hit.col < 0) return;
  const auto &allow = sheet_->Allow();
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (hit.row == 0 && hit.col == 0) {
    if (!allow.headerSelectAll) return;
    anchor_ = hit;
    sheet_->SetSelection(Range{0, 0, 0, 0});
  } else if (hit.row == 0 || hit.col == 0) {
    if ((hit.row == 0 && !allow.headerSelectCols) || (hit.col == 0 && !allow.headerSelectRows)) return;
    Range r = hit.row == 0 ? Range{0, hit.col, 0, hit.col} : Range{hit.row, 0, hit.row, 0};
    if (ctrl) {
      sheet_->AddSelection(r);
    } else if (shift && ((anchor_.row == 0) == (hit.row == 0))) {
      SelectTo(hit);
      return;
    } else {
      sheet_->SetSelection(r);
    }
    anchor_ = hit;
  } else if (ctrl) {
    sheet_->AddSelection(Range{hit.row, hit.col, hit.row, hit.col});
    // Dragging is ignored while adding, because SelectTo would set one range in place of the added
    // ones.
    adding_ = true;
  } else if (shift && anchor_.row > 0 && anchor_.col > 0) {
    // The anchor stays put, so the next shift-click extends from the same cell.
    SelectTo(hit);
  } else {
    sheet_->SetActiveCell(hit.row, hit.col);
    anchor_ = hit;
  }
  dragging_ = true;
}

void SheetView::mouseMoveEvent(QMouseEvent *event) {
  if (!dragging_ || adding_ || !sheet_) return;
  SelectTo(HitTest(event->position().toPoint()));
}

void SheetView::mouseReleaseEvent(QMouseEvent *) {
  dragging_ = false;
  adding_ = false;
}

void SheetView::keyPressEvent(QKeyEvent *event) {
  if (!sheet_) return QAbstractScrollArea::keyPressEvent(event);
  if (event->matches(QKeySequence::Copy)) {
    sheet_->Copy();
    return;
  }
  int row, col;
  sheet_->GetActiveCell(row, col);
  int dr = 0, dc = 0;
  switch (event->key()) {
    case Qt::Key_Up: dr = -1; break;
    case Qt::Key_Down: dr = 1; break;
    case Qt::Key_Left: dc = -1; break;
    case Qt::Key_Right: dc = 1; break;
    case Qt::Key_PageDown: dr = verticalScrollBar()->pageStep(); break;
    case Qt::Key_PageUp: dr = -verticalScrollBar()->pageStep(); break;
    default: return QAbstractScrollArea::keyPressEvent(event);
  }
  // Page steps can overshoot either end, so the target is held within the sheet.
  row = std::clamp(row + dr, 1, kMaxRows);
  col = std::clamp(col + dc, 1, sheet_->MaxCol());
  sheet_->SetActiveCell(row, col);
  anchor_ = Hit{row, col};
  // Keep the active cell on screen.
  if (row > FrozenRows()) {
    // The range must take in the new active row first, or setValue would be clamped short of it.
    UpdateScrollBars();
    int lastFull = TopScrollRow() - 1;
    // Fixed rows and a row cut off at the bottom do not count. With row 10 on top and row 29 the
    // last full one, moving to row 30 sets the scroll bar to 10 + (30 - 29) = 11.
    for (const Line &r : VisibleRows())
      if (r.index > FrozenRows() && r.pos + r.size <= viewport()->height()) lastFull = r.index;
    if (row < TopScrollRow())
      verticalScrollBar()->setValue(row);
    else if (row > lastFull)
      verticalScrollBar()->setValue(TopScrollRow() + (row - lastFull));
  }
  if (col > FrozenCols() && col < LeftScrollCol()) horizontalScrollBar()->setValue(col);
  viewport()->update();
}

void SheetView::resizeEvent(QResizeEvent *event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// Everything is redrawn instead of shifted, because the headings and fixed lines must not move
// with the rest.
void SheetView::scrollContentsBy(int, int) { viewport()->update(); }

void SheetView::changeEvent(QEvent *event) {
  if (event) QAbstractScrollArea::changeEvent(event);
  if (!event || event->type() == QEvent::FontChange) {
    // Room for a row number of seven digits, with 8 pixels to spare.
    headerWidth_ = fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8;
    headerHeight_ = HeightPixels(kStandardHeight);
    viewport()->update();
  }
}

}  // namespace grid
