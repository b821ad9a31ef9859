// The arithmetic with which the workspace's MDI client arranges its
// document windows: the left third of the area is the stockyard column;
// every other window is tiled, cascaded or set out as an icon in the rest.
// Pure integer arithmetic on rectangles, so that it is checked without a
// display; the client applies the answers to its windows.
#pragma once

#include <optional>
#include <vector>

#include "geometry.h"

namespace MDIArrange {

// One child of the client, in the client's order.
struct Child {
  bool stockyard = false;
  bool iconic = false;
};

// The window-system sizes the arrangement steps by.
struct Metrics {
  int iconSpacingX = 75;       // horizontal spacing of icons
  int iconSpacingY = 75;       // vertical spacing of icons
  int captionButtonWidth = 18;
  int sizeFrameWidth = 4;
  int captionHeight = 18;
  int sizeFrameHeight = 4;
  int borderHeight = 1;
};

// What the counting of the children found.
struct Counts {
  int others = 0;          // not stockyard, not iconic (n)
  int othersIconic = 0;    // not stockyard, iconic (m)
  int stockyards = 0;
  int stockyardsIconic = 0;
};
Counts Count(const std::vector<Child> &children);

// Where each child goes: a frame rectangle in the client's coordinates,
// or nothing for a child that the arrangement leaves alone.
using Placement = std::vector<std::optional<TRect>>;

// The rectangle of every stockyard window that is not iconic: the left
// third, full height less the icon row when some other child is iconic.
TRect StockyardRect(const std::vector<Child> &children, const TSize &area, const Metrics &metrics);

// Tiling: rows = ceil(sqrt(n)) (as integer part plus one when not exact),
// columns = int(n / rows + 0.9); the windows fill the columns top to
// bottom, left to right, right of the stockyard column.
Placement Tile(const std::vector<Child> &children, const TSize &area, const Metrics &metrics);

// Cascading: each window one caption step lower than the one before and,
// over a cycle of four, one caption-button step further right; all reach
// the same bottom and have the same width.
Placement Cascade(const std::vector<Child> &children, const TSize &area, const Metrics &metrics);

// Icons: iconic other windows in rows along the bottom, right of the
// stockyard column; iconic stockyard windows at the bottom left. Each
// answer is the icon's top-left corner; non-iconic children get nothing.
std::vector<std::optional<TPoint>> Icons(const std::vector<Child> &children, const TSize &area,
                                         const Metrics &metrics);

// Where the icon of a window just minimised goes, the window children[which]:
// for another window, the first place of the bottom row of icons (the
// places of Icons while they make one row), from the left, whose corner is
// none of taken (the icons of the other iconic windows), a full row going
// on in the row above; for a stockyard window, its place by Icons.
TPoint NextIcon(const std::vector<Child> &children, std::size_t which, const std::vector<TPoint> &taken,
                const TSize &area, const Metrics &metrics);

}  // namespace MDIArrange
