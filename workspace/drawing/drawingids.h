// String, menu and command ids of idelib's drawing page and its windows.
#pragma once

namespace IdeStrings {
enum : unsigned {
  PropertiesOf = 1210,          // "Properties of " (ending in a blank)
  ShowItem = 1211,              // "Show"
  HideItem = 1213,              // "Hide"
  Metres = 1240,                // "metres", under the clipboard copy's scale bar
  RulersItem = 2130,            // "Rulers"
  SoilColumnsItem = 2222,       // "Soil Columns"
  DatumLinesItem = 2223,        // "Datum Lines"
  StreamToSharedMemory = 18128, // "Internal error: failed to stream object to shared memory"
  PropertyNotFound = 18132,     // "Internal error: unable to find property " (then the name)
  ParentNotDrawingPage = 18139, // "Internal error: parent is not a DrawingPage"
  DrawingBoardTitle = 18170,    // "Drawing Board"
  ClipboardUnavailable = 18171, // the copy could not be put on the clipboard
};
}  // namespace IdeStrings

namespace DrawingMenus {
enum : unsigned {
  RulerPopup = 230,
  SoilColumnPopup = 231,
  DrawingPopup = 240,
};
}  // namespace DrawingMenus
