/*
 * Offers grid::Sheet as plain functions on a handle, HSS, which is the pointer to the sheet
 * itself. SSNew makes the sheet and SSDelete ends it; the calls between them test the handle, turn
 * int flags into bool and pass on the status the sheet returns. Ranges go through as given, and
 * the sheet puts them in order.
 */
#include "ssapi.h"

#include "xlsxexport.h"

using grid::kNoSheet;
using grid::kOk;
using grid::Range;

// The caller owns the sheet until SSDelete. The window is stored as owner, for SSSetDefWindowProc
// to pick up later.
int SSNew(void *window, HSS *sheet) {
  if (!sheet) return grid::kBadArgument;
  *sheet = new grid::Sheet;
  (*sheet)->SetOwner(window);
  return kOk;
}

// The constructor has already set everything up, so this just tests the handle.
int SSInitTable(HSS sheet) { return sheet ? kOk : kNoSheet; }

// The handle and any reference into the sheet are dead afterwards. The second argument has no
// effect.
int SSDelete(HSS sheet, int) {
  if (!sheet) return kNoSheet;
  delete sheet;
  return kOk;
}

int SSSetFireEvent(HSS sheet, int code, int on) {
  if (!sheet) return kNoSheet;
  sheet->SetFireEvent(code, on != 0);
  return kOk;
}

int SSSetDefWindowProc(HSS sheet, SSEventProc proc) {
  if (!sheet) return kNoSheet;
  if (!proc) {
    sheet->SetEventProc({});
    return kOk;
  }
  // The owner is read now and kept in the lambda, so a later change of owner does not reach a
  // procedure already set. The procedure gets a code only once SSSetFireEvent has switched it on.
  void *window = sheet->Owner();
  sheet->SetEventProc([proc, window](int code) { proc(window, static_cast<unsigned>(code), 0, 0); });
  return kOk;
}

// Does nothing with its arguments and answers 0.
long SSCallWindowProc(HSS, unsigned int, unsigned int, long) { return 0; }

// Switching off before a batch of writes and on after it leads to a single change notice.
int SSSetRepaint(HSS sheet, int on) {
  if (!sheet) return kNoSheet;
  sheet->SetRepaint(on != 0);
  return kOk;
}

int SSSetShowSelections(HSS sheet, int on) {
  if (!sheet) return kNoSheet;
  sheet->Allow().showSelections = on != 0;
  return kOk;
}

int SSGetLastRow(HSS sheet, int *row) {
  // A missing output pointer is answered with kNoSheet too, so that status does not prove the
  // handle null.
  if (!sheet || !row) return kNoSheet;
  *row = sheet->LastRow();
  return kOk;
}

int SSGetLastCol(HSS sheet, int *col) {
  if (!sheet || !col) return kNoSheet;
  *col = sheet->LastCol();
  return kOk;
}

// A first row or column of 0 means all of them: rows 0 to 0 with columns 2 to 3 clear those two
// columns entirely.
int SSClearRange(HSS sheet, int row1, int col1, int row2, int col2, int kind) {
  return sheet ? sheet->ClearRange(Range{row1, col1, row2, col2}, kind) : kNoSheet;
}

int SSSetMaxCol(HSS sheet, int count) { return sheet ? sheet->SetMaxCol(count) : kNoSheet; }

int SSGetMaxCol(HSS sheet, int *count) {
  if (!sheet || !count) return kNoSheet;
  *count = sheet->MaxCol();
  return kOk;
}

// A width of 2560 is ten characters.
int SSSetColWidth(HSS sheet, int col1, int col2, int width, int isDefault) {
  return sheet ? sheet->SetColWidth(col1, col2, width, isDefault != 0) : kNoSheet;
}

int SSSetColWidthAuto(HSS sheet, int row1, int col1, int row2, int col2, int fit) {
  return sheet ? sheet->SetColWidthAuto(Range{row1, col1, row2, col2}, fit != 0) : kNoSheet;
}

// A height of 300 is 15 points. A call for every row at once is refused with kBadArgument.
int SSSetRowHeight(HSS sheet, int row1, int row2, int height, int isDefault) {
  return sheet ? sheet->SetRowHeight(row1, row2, height, isDefault != 0) : kNoSheet;
}

namespace {
// The pointer to member picks the flag, so one function serves all the single permissions below.
int Allow(HSS sheet, bool grid::Sheet::Permissions::*flag, int allow) {
  if (!sheet) return kNoSheet;
  sheet->Allow().*flag = allow != 0;
  return kOk;
}
}  // namespace

int SSSetAllowEditHeaders(HSS sheet, int allow) { return Allow(sheet, &grid::Sheet::Permissions::editHeaders, allow); }
int SSSetAllowFillRange(HSS sheet, int allow) { return Allow(sheet, &grid::Sheet::Permissions::fillRange, allow); }
int SSSetAllowMoveRange(HSS sheet, int allow) { return Allow(sheet, &grid::Sheet::Permissions::moveRange, allow); }
int SSSetAllowInCellEditing(HSS sheet, int allow) {
  return Allow(sheet, &grid::Sheet::Permissions::inCellEditing, allow);
}
int SSSetAllowDelete(HSS sheet, int allow) { return Allow(sheet, &grid::Sheet::Permissions::deleting, allow); }

int SSSetHdrSelection(HSS sheet, int topLeft, int rowHeaders, int colHeaders) {
  if (!sheet) return kNoSheet;
  sheet->Allow().headerSelectAll = topLeft != 0;
  sheet->Allow().headerSelectRows = rowHeaders != 0;
  sheet->Allow().headerSelectCols = colHeaders != 0;
  return kOk;
}

int SSSetFixedRows(HSS sheet, int first, int count) { return sheet ? sheet->SetFixedRows(first, count) : kNoSheet; }

int SSGetFixedCols(HSS sheet, int *first, int *count) {
  if (!sheet || !first || !count) return kNoSheet;
  sheet->GetFixedCols(*first, *count);
  return kOk;
}

int SSSetFixedCols(HSS sheet, int first, int count) { return sheet ? sheet->SetFixedCols(first, count) : kNoSheet; }

int SSGetSelection(HSS sheet, int index, int *row1, int *col1, int *row2, int *col2) {
  if (!sheet || !row1 || !col1 || !row2 || !col2) return kNoSheet;
  Range r;
  // On failure the four outputs keep their old values. On success 0,0 stands for every row or
  // column.
  if (int status = sheet->GetSelection(index, r)) return status;
  *row1 = r.row1;
  *col1 = r.col1;
  *row2 = r.row2;
  *col2 = r.col2;
  return kOk;
}

int SSSetSelection(HSS sheet, int row1, int col1, int row2, int col2) {
  return sheet ? sheet->SetSelection(Range{row1, col1, row2, col2}) : kNoSheet;
}

int SSGetSelectionCount(HSS sheet, int *count) {
  if (!sheet || !count) return kNoSheet;
  *count = sheet->SelectionCount();
  return kOk;
}

int SSSetAlignment(HSS sheet, int horizontal, int wordWrap, int vertical, int orientation) {
  return sheet ? sheet->SetAlignment(horizontal, wordWrap != 0, vertical, orientation) : kNoSheet;
}

int SSSetNumberFormat(HSS sheet, const char *format) {
  if (!sheet) return kNoSheet;
  // Tested here because a std::string must not be made from a null pointer.
  return format ? sheet->SetNumberFormat(format) : grid::kBadFormat;
}

int SSSetTextRC(HSS sheet, int row, int col, const char *text) {
  if (!sheet) return kNoSheet;
  // Null counts as empty text and so empties the cell.
  return sheet->SetText(row, col, text ? text : "");
}

int SSSetPattern(HSS sheet, int pattern, Colour foreground, Colour background) {
  return sheet ? sheet->SetPattern(pattern, foreground, background) : kNoSheet;
}

int SSSetBorder(HSS sheet, int outline, int left, int right, int top, int bottom, int shade, Colour outlineColour,
                Colour leftColour, Colour rightColour, Colour topColour, Colour bottomColour) {
  if (!sheet) return kNoSheet;
  return sheet->SetBorder(outline, left, right, top, bottom, shade != 0, outlineColour, leftColour, rightColour,
                          topColour, bottomColour);
}

// Takes .xlsx alone and checks that before any file is touched. The outcome is also kept for
// SSGetLastError; a successful write leaves an empty message there, replacing an older error.
int SSWrite(HSS sheet, const char *path, int fileType) {
  if (!sheet) return kNoSheet;
  if (fileType != grid::kFileXlsx || !path) {
    sheet->SetLastError("Only .xlsx workbooks can be written");
    return grid::kBadArgument;
  }
  grid::ExportResult result = grid::WriteXlsx(*sheet, path);
  sheet->SetLastError(result.message);
  return result.ok ? kOk : grid::kWriteFailed;
}

const std::string &SSGetLastError(HSS sheet) {
  // Static, so that the reference returned for a null handle stays valid after the call.
  static const std::string kNone = "No sheet";
  return sheet ? sheet->LastError() : kNone;
}

// Fails with kBadArgument unless exactly one range is selected, and with kNoClipboard when no
// clipboard function is set.
int SSEditCopy(HSS sheet) { return sheet ? sheet->Copy() : kNoSheet; }

// An infinity or NaN returns kNotFinite, yet the cell does change: it then shows #NUM!.
int SSSetNumberRC(HSS sheet, int row, int col, double value) {
  return sheet ? sheet->SetNumber(row, col, value) : kNoSheet;
}

int SSGetNumberRC(HSS sheet, int row, int col, double *value) {
  if (!sheet || !value) return kNoSheet;
  return sheet->GetNumber(row, col, *value);
}

// Also replaces the whole selection with this one cell.
int SSSetActiveCell(HSS sheet, int row, int col) { return sheet ? sheet->SetActiveCell(row, col) : kNoSheet; }

int SSSetTopRow(HSS sheet, int row) { return sheet ? sheet->SetTopRow(row) : kNoSheet; }
