// String ids of idelib's printing texts.
#pragma once

namespace PrintStrings {
enum : unsigned {
  LayoutNotFound = 18141,
  CannotSaveLayout = 18142,
  CannotFindLayoutProperty = 18143,
  NoDrawingPrintoutIndex = 18144,
  ErrorAddingObject = 18145,  // "%OBJECT" and "%REASON" are filled in
};
}
