// The headless sheet of the spreadsheet engine: cells of numbers and texts,
// the formats, fills and borders of ranges, column widths and row heights,
// fixed rows and columns and the user's selection. Tables are written into
// a sheet; its Qt view (sheetview.h) shows it and the workbook export
// (xlsxexport.h) writes it.
//
// Rows and columns count from 1. In a range, a first row of 0 or -1 means
// "every row" and a last row of 0 or -1 "down to the last row", and the same
// for columns: (-1, c, 0, c) is the whole column c. A range of whole columns
// reads back with first and last row 0, one of whole rows with first and last
// column 0.
//
// Operations answer a status: 0 (kOk) for success, another `Status` when an
// argument is out of range or the operation cannot be done; a failing
// operation changes nothing (but for a number that is not finite, below).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "numberformat.h"

namespace grid {

enum Status : int {
  kOk = 0,
  kNoSheet = 1,       // no sheet behind the handle
  kBadArgument = 2,   // a value outside what the operation accepts
  kOutOfRange = 3,    // a row or column outside the sheet
  kBadFormat = 4,     // a number format outside the supported subset
  kNotFinite = 5,     // a number that is infinite or not a number
  kNoClipboard = 6,   // copying without a view that owns a clipboard
  kWriteFailed = 7,   // the workbook could not be written
};

constexpr int kMaxRows = 1048576;  // the limits of an .xlsx worksheet
constexpr int kMaxCols = 16384;
constexpr int kStandardWidth = 2304;   // column widths in 1/256 of a digit's width
constexpr int kStandardHeight = 300;   // row heights in twips (1/20 point)

// Clear kinds of ClearRange.
constexpr int kClearValues = 1;
constexpr int kClearFormats = 2;
constexpr int kClearAll = 3;

// Horizontal alignments (1 general: numbers right, texts left).
constexpr int kAlignGeneral = 1, kAlignLeft = 2, kAlignCentre = 3, kAlignRight = 4;
// Vertical alignments.
constexpr int kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2;

// Border line styles: 0 none, 1 thin, 2 medium, 3 thick; -1 leaves a side
// as it is.
constexpr int kBorderNone = 0, kBorderThin = 1, kBorderMedium = 2, kBorderThick = 3;

struct Range {
  int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
  bool WholeColumns() const { return row1 == 0; }
  bool WholeRows() const { return col1 == 0; }
  bool operator==(const Range &) const = default;
};

// The look of a cell; every field may be unset (-1), and then the cell takes
// it from its column, its row or the sheet, in that order.
struct Style {
  int format = -1;  // index into the sheet's formats
  int hAlign = -1, vAlign = -1;
  int pattern = -1;  // 0 none, 1 solid foreground, 2..18 the spreadsheet patterns
  Colour foreground = kBlack, background = kWhite;
  int border[4] = {-1, -1, -1, -1};  // left, right, top, bottom
  Colour borderColour[4] = {kBlack, kBlack, kBlack, kBlack};
  bool operator==(const Style &) const = default;
  auto operator<=>(const Style &) const = default;
};
enum BorderSide { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

enum class CellKind : std::uint8_t { Empty, Number, Text };

class Sheet {
 public:
  Sheet();
  Sheet(const Sheet &) = delete;
  Sheet &operator=(const Sheet &) = delete;
  ~Sheet();

  // Cells. A text of "" empties the cell. A cell outside the table's
  // columns (SetMaxCol) is out of range. An infinite number or NaN is
  // refused (kNotFinite) and the cell shows "#NUM!", so that the fault is
  // seen rather than an empty cell. Reading a text or empty cell as a
  // number gives 0.
  int SetNumber(int row, int col, double value);
  int SetText(int row, int col, const std::string &text);
  int GetNumber(int row, int col, double &value) const;
  CellKind Kind(int row, int col) const;
  const std::string &Text(int row, int col) const;  // "" unless a text cell
  // What the cell shows: a number in its format, a text as it is.
  ShownNumber Shown(int row, int col) const;
  // The last row and column holding a value or a cell format (0 when none).
  int LastRow() const;
  int LastCol() const;
  // Empties the cells of a range: kind 1 their values, 2 their formats,
  // 3 both.
  int ClearRange(Range r, int kind);

  // The number of columns of the table (default 26). Columns beyond a
  // smaller count lose their cells.
  int SetMaxCol(int count);
  int MaxCol() const { return maxCol_; }

  // Column widths in 1/256 of the width of a digit, row heights in twips.
  // A size of 0 hides the lines, keeping their size for when they are shown
  // again; `isDefault` shows them at the standard size (2304, 300) whatever
  // the size passed.
  int SetColWidth(int col1, int col2, int width, bool isDefault);
  int SetRowHeight(int row1, int row2, int height, bool isDefault);
  int ColWidth(int col) const;  // the width shown, 0 when hidden
  int RowHeight(int row) const;
  bool ColHidden(int col) const;
  bool RowHidden(int row) const;
  // The last row whose height is not the standard one (0 when none).
  int LastSizedRow() const { return rowLines_.empty() ? 0 : rowLines_.rbegin()->first; }
  // Fits the widths of the columns to what the rows of the range show
  // (when `fit` is false nothing changes). A column with nothing to show
  // keeps its width.
  int SetColWidthAuto(Range r, bool fit);
  // How wide a text is drawn, in 1/256 of a digit's width. Without a view a
  // character counts as one digit; the view measures with its font.
  void SetTextMeasure(std::function<int(const std::string &)> measure);

  // Fixed (non-scrolling) leading rows and columns: `count` of them from
  // `first` on.
  int SetFixedRows(int first, int count);
  int SetFixedCols(int first, int count);
  void GetFixedRows(int &first, int &count) const;
  void GetFixedCols(int &first, int &count) const;

  // Selection: one or more ranges (the view adds ranges with Ctrl), and the
  // active cell. SetSelection replaces them with one range.
  int SetSelection(Range r);
  int AddSelection(Range r);
  int GetSelection(int index, Range &r) const;
  int SelectionCount() const { return static_cast<int>(selection_.size()); }
  int SetActiveCell(int row, int col);
  void GetActiveCell(int &row, int &col) const;
  // Asks the view to scroll the row to its top; every call counts, also
  // one for the same row after the user scrolled away.
  int SetTopRow(int row);
  int TopRow() const { return topRow_; }
  unsigned TopRowRequests() const { return topRowRequests_; }

  // Formats of the selection (every range of it).
  int SetAlignment(int horizontal, bool wordWrap, int vertical, int orientation);
  int SetNumberFormat(const std::string &format);
  int SetPattern(int pattern, Colour foreground, Colour background);
  // Line styles of the outline of each range and of the four sides of each
  // of its cells, with their colours.
  int SetBorder(int outline, int left, int right, int top, int bottom, bool shade, Colour outlineColour,
                Colour leftColour, Colour rightColour, Colour topColour, Colour bottomColour);
  // The style a cell is drawn with, every field resolved.
  Style EffectiveStyle(int row, int col) const;
  const NumberFormat &Format(int index) const { return formats_[static_cast<size_t>(index)]; }

  // What the user may do in the view.
  struct Permissions {
    bool editHeaders = true, fillRange = true, moveRange = true, inCellEditing = true, deleting = true;
    bool headerSelectRows = true, headerSelectCols = true, headerSelectAll = true;
    bool showSelections = true;
  };
  Permissions &Allow() { return allow_; }
  const Permissions &Allow() const { return allow_; }

  // The selection as tab-separated text, cells as they show: the cells of a
  // row separated by tabs, each row ended by a newline. Whole columns or rows
  // reach to the last used row or column. Only one range can be copied.
  int SelectionText(std::string &text) const;

  // The worksheet's name in an exported workbook.
  void SetName(const std::string &name) { name_ = name; }
  const std::string &Name() const { return name_; }

  // Change notification for a view: `onChange` runs once after the first
  // change following Acknowledge(), and not while painting is off.
  void SetChangeHandler(std::function<void()> onChange);
  // Runs when the sheet is destroyed, so that a view lets go of it.
  void SetDeleteHandler(std::function<void()> onDelete) { onDelete_ = std::move(onDelete); }
  void Acknowledge() { pending_ = false; }
  void SetRepaint(bool on);
  bool Repaint() const { return repaint_; }

  // The clipboard writer of the view showing the sheet (Copy needs one).
  void SetClipboardWriter(std::function<void(const std::string &)> writer) { clipboard_ = std::move(writer); }
  int Copy() const;

  // Events the owner asked for (SSSetFireEvent) and the procedure they go to.
  void SetFireEvent(int code, bool on);
  bool FiresEvent(int code) const;
  void SetEventProc(std::function<void(int code)> proc) { eventProc_ = std::move(proc); }
  // Called by the view: delivers an event when it is enabled.
  void FireEvent(int code) const;

  // The window the sheet was made for (opaque here), and the reason the
  // last write failed.
  void SetOwner(void *window) { owner_ = window; }
  void *Owner() const { return owner_; }
  void SetLastError(std::string message) { lastError_ = std::move(message); }
  const std::string &LastError() const { return lastError_; }

 private:
  struct Cell {
    double number = 0;
    std::string text;
    CellKind kind = CellKind::Empty;
    int style = 0;  // 0: none of its own
  };
  struct Line {  // a column's or row's own size and look
    int size = -1;  // -1: standard
    bool hidden = false;
    int style = 0;
  };

  bool ValidCell(int row, int col) const;
  bool Normalise(Range &r) const;  // resolves 0/-1; false when out of range
  Cell *CellAt(int row, int col, bool create);
  const Cell *CellAt(int row, int col) const;
  int Intern(const Style &s);
  const Style &StyleOf(int id) const { return styles_[static_cast<size_t>(id)]; }
  // Applies a change of look to every range of the selection.
  int ApplyToSelection(const std::function<void(Style &)> &change, bool outline = false,
                       const std::function<void(Style &, bool, bool, bool, bool)> &edge = {});
  void Changed();
  int Measure(const std::string &text) const;

  std::vector<std::vector<Cell>> cols_;  // cols_[c-1][r-1]
  std::vector<Line> colLines_;           // by column - 1
  std::map<int, Line> rowLines_;         // by row
  int sheetStyle_ = 0;
  std::vector<Style> styles_;
  std::map<Style, int> styleIds_;
  std::vector<NumberFormat> formats_;
  std::map<std::string, int> formatIds_;
  int maxCol_ = 26;
  int fixedRowFirst_ = 1, fixedRowCount_ = 0, fixedColFirst_ = 1, fixedColCount_ = 0;
  std::vector<Range> selection_;
  int activeRow_ = 1, activeCol_ = 1, topRow_ = 1;
  unsigned topRowRequests_ = 0;
  Permissions allow_;
  std::string name_ = "Sheet1";
  std::function<int(const std::string &)> measure_;
  std::function<void()> onChange_, onDelete_;
  bool pending_ = false, repaint_ = true;
  std::function<void(const std::string &)> clipboard_;
  std::vector<int> events_;
  std::function<void(int)> eventProc_;
  void *owner_ = nullptr;
  std::string lastError_;
};

}  // namespace grid
