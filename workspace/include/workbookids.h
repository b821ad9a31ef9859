// String ids of idelib used by the workbook, its pages and their records.
#pragma once

namespace IdeStrings {
enum : unsigned {
  NewEntry = 1239,             // "New", the name of the "none" entry of a list of properties
  PageOutOfRange = 18131,      // "Internal error: Workbook page out of range"
  LayoutTypeMismatch = 18133,  // a page layout handed a page of another kind
};
}  // namespace IdeStrings

// Strings of the application's module that the workbook shows.
namespace AppStrings {
enum : unsigned {
  DocumentNotSaved = 18126,   // "Document has not been saved"
  BadLayoutPage = 18127,      // "Bad page in Workbook layout file"
  LayoutFileCorrupt = 18128,  // "Error reading layout file - file may be corrupt"
  RefreshHint = 16850,        // the refresh-contents command
};
}  // namespace AppStrings
