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
  // Where the window stands while it is shown neither iconic nor maximised,
  // its frame in the client's coordinates; else empty. The icons of other
  // windows keep out of the stockyard windows' frames.
  TRect frame;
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

// Icons: iconic other windows in a block of rows standing on the bottom
// edge, right of the stockyard column, the rows filled from the top, each
// from the left; iconic stockyard windows at the bottom left. The column
// is the left third, or as wide as the widest stockyard window standing
// in it (one tiled in a wider client keeps its width when the client
// narrows), so that no icon lies under it. Where the width beside the
// column holds no icon, the rows use the full width of the lower edge,
// below the column, right of a stockyard window's icon standing at its
// foot. Each answer is the icon's top-left corner; non-iconic children
// get nothing.
std::vector<std::optional<TPoint>> Icons(const std::vector<Child> &children, const TSize &area,
                                         const Metrics &metrics);

// Where the icon of a window just minimised goes, the window children[which]:
// for another window, its own place (where its icon stood before) when
// that is given, is none of taken (the icons of the other iconic windows)
// and is a place in the rows that Icons makes of the iconic other windows,
// this one with them; else the first of the places Icons gives them, in
// the order Icons fills them, that is none of taken. For a stockyard
// window, its place by Icons. Icons placed one by one in the order of
// their places thus stand where Icons puts them.
TPoint NextIcon(const std::vector<Child> &children, std::size_t which, const std::vector<TPoint> &taken,
                const TSize &area, const Metrics &metrics, const std::optional<TPoint> &own = std::nullopt);

// Where an icon at p of an area of size from goes in an area of size to,
// the children standing where they are in both: the same column of the
// rows and the same row counted up from the lower edge. Nothing when p is
// no place of an icon of another window in from, or its column is past the
// end of the rows in to.
std::optional<TPoint> IconMoved(const std::vector<Child> &children, const TPoint &p, const TSize &from, const TSize &to,
                                const Metrics &metrics);

// Whether an icon at a comes before one at b in the order Icons and
// NextIcon fill the places: the upper row first, each row from the left.
bool IconPlaceBefore(const TPoint &a, const TPoint &b);

}  // namespace MDIArrange
