// String ids of idelib used by the table pages and their records.
#pragma once

namespace IdeStrings {
enum : unsigned {
  FormatTab = 1212,           // "Format"
  PageCaption = 16000,        // "Page Properties"
  ColumnCaption = 16001,      // "Column Properties"
  CellProperties = 16002,     // "Properties of Cell..."
  ColumnProperties = 16003,   // "Properties of Column..."
  RowProperties = 16004,      // "Properties of Row..."
  LastRowOrColumn = 18135,    // the sheet could not tell its last row or column
  BarMissing = 18136,         // a column text without "|"
};
}  // namespace IdeStrings

// Dialogs, pictures and help topics of a table page's property dialogs.
namespace TableSheetIds {
enum : unsigned {
  FormatDialog = 23,
  Frame = 15002,              // the workspace's sheet frame
  PagePicture = 16107,        // 256 colours; 16100 otherwise
  PagePictureFew = 16100,
  ColumnPicture = 16108,      // 256 colours; 16101 otherwise
  ColumnPictureFew = 16101,
  ColumnHelp = 105,
  PageHelp = 106,
};
}  // namespace TableSheetIds
