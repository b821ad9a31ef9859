/*
 * Steps a scale along the zoom list and works out a command's display from the page state passed
 * in. Nothing is stored between calls, so a caller asks again after each change of state.
 */
#include "drawingcommands.h"

#include <algorithm>
#include <iterator>

#include "drawingids.h"
#include "zuraradll.h"

namespace {
std::string Text(unsigned id, const char *fallback) {
  // An empty string resource gives way to the English fallback, so an item keeps a readable text.
  std::string s = IdeString(id);
  return s.empty() ? fallback : s;
}

// "Hide Rulers" while shown, "Show Rulers" while hidden.
std::string ViewText(bool shown, unsigned item, const char *itemFallback) {
  return (shown ? Text(IdeStrings::HideItem, "Hide") : Text(IdeStrings::ShowItem, "Show")) + " " +
         Text(item, itemFallback);
}
}  // namespace

// Zooming in means a smaller denominator, one place back in the list: 100 gives 50, while 10 stays
// 10.
int ZoomedIn(int scale) {
  const auto *at = std::find(std::begin(kZoomScales), std::end(kZoomScales), scale);
  if (at == std::end(kZoomScales) || at == std::begin(kZoomScales)) return scale;
  return *(at - 1);
}

int ZoomedOut(int scale) {
  const auto *at = std::find(std::begin(kZoomScales), std::end(kZoomScales), scale);
  if (at == std::end(kZoomScales) || at + 1 == std::end(kZoomScales)) return scale;
  return *(at + 1);
}

std::optional<CommandUi> DrawingCommandUi(const DrawingPageState &s, int command) {
  using namespace DrawingCommands;
  CommandUi ui;
  if (command >= Scale10 && command <= Scale5000) {
    ui.enabled = !s.followsBoard;
    // The command's offset is the index into the list, so ids and scales must keep the same order:
    // 2113 - 2110 = 3 picks 1:100.
    ui.checked = s.scale == kZoomScales[command - Scale10];
    return ui;
  }
  // The literals 10 and 5000 must match the ends of kZoomScales.
  const bool canIn = !s.followsBoard && s.scale != 10;
  const bool canOut = !s.followsBoard && s.scale != 5000;
  switch (command) {
    case ZoomIn: ui.enabled = canIn; return ui;
    case ZoomOut: ui.enabled = canOut; return ui;
    case ToolsPointer: ui.enabled = true; ui.checked = s.tool == 0; return ui;
    // The check mark follows the tool alone, so a chosen zoom tool stays checked while disabled.
    case ToolsZoomIn: ui.enabled = canIn; ui.checked = s.tool == 1; return ui;
    case ToolsZoomOut: ui.enabled = canOut; ui.checked = s.tool == 2; return ui;
    case ViewRulers:
      ui.enabled = true;
      ui.text = ViewText(s.showRulers, IdeStrings::RulersItem, "Rulers");
      return ui;
    case ViewSoilColumns:
      ui.enabled = true;
      ui.text = ViewText(s.showSoilColumns, IdeStrings::SoilColumnsItem, "Soil Columns");
      return ui;
    case ViewDatumLines:
      ui.enabled = true;
      ui.text = ViewText(s.showDatumLines, IdeStrings::DatumLinesItem, "Datum Lines");
      return ui;
    default: return std::nullopt;
  }
}
