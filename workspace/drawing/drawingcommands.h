// The drawing page's commands as a state machine without windows: the
// scale steps of zooming, and what each command's menu item and tool
// button show (enabled, checked, text) for a page's state.
#pragma once

#include <optional>
#include <string>

namespace DrawingCommands {
enum : int {
  Scale10 = 2110,  // to Scale5000 = 2118, in the order of the zoom list
  Scale5000 = 2118,
  ZoomIn = 2120,
  ZoomOut = 2121,
  ViewRulers = 2130,
  ViewSoilColumns = 2222,
  ViewDatumLines = 2223,
  ToolsPointer = 16751,
  ToolsZoomIn = 16752,
  ToolsZoomOut = 16753,
  // Handled by the page and its drawings, enabled by their own rules.
  PropertiesSelectedObject = 16401,
  PropertiesPage = 16405,
  EditCut = 24322,
  EditCopy = 24323,
  EditDelete = 24325,
  WindowRefresh = 16850,
};
}  // namespace DrawingCommands

// The nine scale denominators of the zoom list, 1:10 to 1:5000.
inline constexpr int kZoomScales[] = {10, 25, 50, 100, 250, 500, 1000, 2500, 5000};

// One step along the zoom list; the end of the list and a denominator not
// in it stay as they are.
int ZoomedIn(int scale);
int ZoomedOut(int scale);

struct DrawingPageState {
  int scale = 250;             // the effective denominator
  bool followsBoard = false;   // the page's own same-as-drawing-board flag
  int tool = 0;                // 0 pointer, 1 zoom in, 2 zoom out
  bool showRulers = true;
  bool showSoilColumns = true;
  bool showDatumLines = true;
};

struct CommandUi {
  bool enabled = false;
  bool checked = false;
  std::optional<std::string> text;  // only the view items name themselves
};

// What the item of a command shows; nullopt for a command the page does
// not enable.
std::optional<CommandUi> DrawingCommandUi(const DrawingPageState &state, int command);
