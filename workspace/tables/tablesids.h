// String ids of idelib used by the table pages and their records.
#pragma once

namespace IdeStrings {
enum : unsigned {
  CellProperties = 16002,     // "Properties of Cell..."
  ColumnProperties = 16003,   // "Properties of Column..."
  RowProperties = 16004,      // "Properties of Row..."
  LastRowOrColumn = 18135,    // the sheet could not tell its last row or column
  BarMissing = 18136,         // a column text without "|"
};
}  // namespace IdeStrings
