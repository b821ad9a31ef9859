// Export of a sheet as an .xlsx workbook of one worksheet: values, number
// formats (exactly as the sheet holds them), alignment, fills, borders,
// column widths, hidden columns and rows, and the fixed rows and columns as
// frozen panes.
#pragma once

#include <string>

#include "sheet.h"

namespace grid {

struct ExportResult {
  bool ok = false;
  std::string message;  // why it failed, naming the file
};

// Writes the workbook as a document is saved (SaveFileWrittenBy): to a
// temporary file of its own in the target's folder, which replaces `path`
// (the file its links lead to) only once it is complete, and read back
// whole (CheckWorkbook): a part the workbook library could not write whole
// (a full disk under its temporary files, which it does not tell) fails the
// export, naming the part and, where the system still shows it, the reason.
// A failure leaves an existing file as it was; a path that is not a regular
// file, or is read-only, is refused before anything is written.
ExportResult WriteXlsx(const Sheet &sheet, const std::string &path);

// The number written for a number cell: its value rounded as the cell's
// format shows it (a depth of 4.609999999999945 in a column of two places
// is written 4.61), so the workbook holds the decimals the table shows.
double ExportedNumber(const Sheet &sheet, int row, int col);

// A worksheet name an .xlsx file accepts: without the characters []:*?/\ ,
// without leading and trailing apostrophes, cut to 31 characters, "Sheet1"
// when nothing is left.
std::string WorksheetName(const std::string &name);

}  // namespace grid
