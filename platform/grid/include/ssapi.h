// The engine's calls as the table pages make them: each takes the sheet's
// handle first and answers a status (0 success, see `grid::Status`). Rows
// and columns count from 1; where a range is passed, a first row or column
// of -1 or 0 and a last one of 0 reach over every row or column (sheet.h).
#pragma once

#include <string>

#include "sheet.h"

using HSS = grid::Sheet *;
using grid::Colour;

// The procedure that receives the events a sheet fires: the window given to
// SSNew, the event code, and two words that are 0 here.
using SSEventProc = long (*)(void *window, unsigned int msg, unsigned int wParam, long lParam);

// Makes a sheet for a window (nullptr: a sheet of its own) into `*sheet`.
int SSNew(void *window, HSS *sheet);
int SSInitTable(HSS sheet);
// Destroys the sheet; the handle is invalid afterwards.
int SSDelete(HSS sheet, int flags);
int SSSetFireEvent(HSS sheet, int code, int on);
int SSSetDefWindowProc(HSS sheet, SSEventProc proc);
// The view handles its own input and painting, so a message passed here has
// nothing left to do: the result is 0.
long SSCallWindowProc(HSS sheet, unsigned int msg, unsigned int wParam, long lParam);
int SSSetRepaint(HSS sheet, int on);
int SSSetShowSelections(HSS sheet, int on);
int SSGetLastRow(HSS sheet, int *row);
int SSGetLastCol(HSS sheet, int *col);
int SSClearRange(HSS sheet, int row1, int col1, int row2, int col2, int kind);
int SSSetMaxCol(HSS sheet, int count);
int SSGetMaxCol(HSS sheet, int *count);
int SSSetColWidth(HSS sheet, int col1, int col2, int width, int isDefault);
int SSSetColWidthAuto(HSS sheet, int row1, int col1, int row2, int col2, int fit);
int SSSetRowHeight(HSS sheet, int row1, int row2, int height, int isDefault);
int SSSetAllowEditHeaders(HSS sheet, int allow);
int SSSetAllowFillRange(HSS sheet, int allow);
int SSSetAllowMoveRange(HSS sheet, int allow);
int SSSetAllowInCellEditing(HSS sheet, int allow);
int SSSetAllowDelete(HSS sheet, int allow);
// Whether clicking the top-left corner, a row heading or a column heading
// selects the sheet, the row or the column.
int SSSetHdrSelection(HSS sheet, int topLeft, int rowHeaders, int colHeaders);
int SSSetFixedRows(HSS sheet, int first, int count);
int SSGetFixedCols(HSS sheet, int *first, int *count);
int SSSetFixedCols(HSS sheet, int first, int count);
int SSGetSelection(HSS sheet, int index, int *row1, int *col1, int *row2, int *col2);
int SSSetSelection(HSS sheet, int row1, int col1, int row2, int col2);
int SSGetSelectionCount(HSS sheet, int *count);
int SSSetAlignment(HSS sheet, int horizontal, int wordWrap, int vertical, int orientation);
int SSSetNumberFormat(HSS sheet, const char *format);
int SSSetTextRC(HSS sheet, int row, int col, const char *text);
int SSSetPattern(HSS sheet, int pattern, Colour foreground, Colour background);
int SSSetBorder(HSS sheet, int outline, int left, int right, int top, int bottom, int shade, Colour outlineColour,
                Colour leftColour, Colour rightColour, Colour topColour, Colour bottomColour);
// Writes the sheet as an .xlsx workbook (file type 2; no other is
// written). The file is replaced only when the new one is complete; the
// reason of a failure, with the path, is SSGetLastError's.
int SSWrite(HSS sheet, const char *path, int fileType);
const std::string &SSGetLastError(HSS sheet);
// Copies the selection, as tab-separated text, to the clipboard of the view
// that shows the sheet.
int SSEditCopy(HSS sheet);

int SSSetNumberRC(HSS sheet, int row, int col, double value);
int SSGetNumberRC(HSS sheet, int row, int col, double *value);
int SSSetActiveCell(HSS sheet, int row, int col);
int SSSetTopRow(HSS sheet, int row);

namespace grid {
constexpr int kFileXlsx = 2;
}
