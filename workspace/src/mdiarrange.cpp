#include "mdiarrange.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace MDIArrange {

Counts Count(const std::vector<Child> &children) {
  Counts c;
  for (const Child &ch : children) {
    if (ch.stockyard) (ch.iconic ? c.stockyardsIconic : c.stockyards)++;
    else (ch.iconic ? c.othersIconic : c.others)++;
  }
  return c;
}

namespace {
int IconRow(const Counts &c, const Metrics &m) { return c.othersIconic > 0 ? m.iconSpacingY : 0; }
}  // namespace

TRect StockyardRect(const std::vector<Child> &children, const TSize &area, const Metrics &metrics) {
  Counts c = Count(children);
  return TRect(0, 0, area.cx / 3, area.cy - IconRow(c, metrics));
}

Placement Tile(const std::vector<Child> &children, const TSize &area, const Metrics &metrics) {
  Counts c = Count(children);
  const int W = area.cx, H = area.cy, L = W / 3;
  const int n = c.others;
  int rows = static_cast<int>(std::sqrt(static_cast<double>(n)));
  if (rows * rows != n) ++rows;
  rows = std::max(rows, 1);
  int columns = static_cast<int>(static_cast<double>(n) / rows + 0.9);
  columns = std::max(columns, 1);
  const int iconRow = IconRow(c, metrics);
  const int cellW = (W - L) / columns;
  const int cellH = (H - iconRow) / rows;
  const TRect yard = StockyardRect(children, area, metrics);

  Placement out(children.size());
  int i = 0;
  for (std::size_t k = 0; k < children.size(); ++k) {
    const Child &ch = children[k];
    if (ch.iconic) continue;
    if (ch.stockyard) {
      out[k] = yard;
      continue;
    }
    int left = (i / rows) * cellW + L;
    int top = (i % rows) * cellH;
    out[k] = TRect(left, top, left + cellW, top + cellH);
    ++i;
  }
  return out;
}

Placement Cascade(const std::vector<Child> &children, const TSize &area, const Metrics &metrics) {
  Counts c = Count(children);
  const int W = area.cx, H = area.cy, L = W / 3;
  const int n = c.others;
  const int stepX = metrics.captionButtonWidth + metrics.sizeFrameWidth;
  const int stepY = metrics.captionHeight + metrics.sizeFrameHeight - metrics.borderHeight;
  const int k = n < 4 ? n - 1 : 3;
  const int width = W - L - k * stepX;
  const int bottom = H - IconRow(c, metrics);
  const TRect yard = StockyardRect(children, area, metrics);

  Placement out(children.size());
  int i = 0;
  for (std::size_t j = 0; j < children.size(); ++j) {
    const Child &ch = children[j];
    if (ch.iconic) continue;
    if (ch.stockyard) {
      out[j] = yard;
      continue;
    }
    int left = (i % 4) * stepX + L;
    out[j] = TRect(left, i * stepY, left + width, bottom);
    ++i;
  }
  return out;
}

namespace {
// The places of icons of other windows, in rows from left: as many a row as
// whole spacings fit in the width from there to the right edge (the
// rounding up by 0.9 applied to that width less 0.9 spacings), so that
// icons never overlap, spread evenly over the row.
struct IconGrid {
  int left = 0;
  int perRow = 1;
  int spacingX = 0;
  int spacingY = 0;
};
// The rows start right of the stockyard column: the left third, widened to
// the right edge of every stockyard window shown in it (the arrangements
// put them all there), so that an icon beside the column lies under none.
// Where that leaves less than a spacing, the rows start at the left edge,
// below the column, or right of a stockyard's icon standing at its foot;
// where even the full width holds no icon, they stay beside the column,
// one icon a row.
IconGrid Grid(const std::vector<Child> &children, const TSize &area, const Metrics &metrics) {
  const int spacing = std::max(metrics.iconSpacingX, 1);
  int column = area.cx / 3;
  int foot = 0;
  for (const Child &ch : children) {
    if (!ch.stockyard) continue;
    if (ch.iconic) foot = spacing;
    else if (!ch.frame.IsEmpty()) column = std::max(column, std::min(ch.frame.right, area.cx));
  }
  IconGrid g;
  g.left = area.cx - column < spacing && area.cx - foot >= spacing ? foot : column;
  g.perRow = std::max(1, (area.cx - g.left) / spacing);
  g.spacingX = (area.cx - g.left) / g.perRow;
  g.spacingY = metrics.iconSpacingY;
  return g;
}

// The rows of the block that count icons of other windows make: as many
// as hold them all. (Rounding count / perRow up by adding 0.9 gives the
// same for rows of up to ten icons, but one row too few for, say,
// thirteen icons of twelve a row, whose last would lie below the area.)
int Rows(const IconGrid &g, int count) { return std::max(1, (count + g.perRow - 1) / g.perRow); }

// The place of the slot-th of count icons of other windows: the block of
// rows stands on the lower edge, and its rows fill from the top, each from
// the left.
TPoint Slot(const IconGrid &g, int slot, int count, int height) {
  return TPoint((slot % g.perRow) * g.spacingX + g.left, height - (Rows(g, count) - slot / g.perRow) * g.spacingY);
}

// The column and the row, counted up from the lower edge (1 the lowest), of
// an icon's place; nothing for a point that is no place.
std::optional<std::pair<int, int>> Cell(const IconGrid &g, const TPoint &p, int height) {
  const int dx = p.x - g.left, dy = height - p.y;
  if (dx < 0 || (g.spacingX > 0 ? dx % g.spacingX != 0 : dx != 0)) return std::nullopt;
  const int column = g.spacingX > 0 ? dx / g.spacingX : 0;
  if (column >= g.perRow || g.spacingY <= 0 || dy <= 0 || dy % g.spacingY != 0) return std::nullopt;
  return std::pair{column, dy / g.spacingY};
}
}  // namespace

std::vector<std::optional<TPoint>> Icons(const std::vector<Child> &children, const TSize &area,
                                         const Metrics &metrics) {
  const int m = Count(children).othersIconic;
  std::vector<std::optional<TPoint>> out(children.size());
  const IconGrid g = Grid(children, area, metrics);
  int i = 0;
  for (std::size_t j = 0; j < children.size(); ++j) {
    const Child &ch = children[j];
    if (!ch.iconic) continue;
    out[j] = ch.stockyard ? TPoint(0, area.cy - g.spacingY) : Slot(g, i++, m, area.cy);
  }
  return out;
}

TPoint NextIcon(const std::vector<Child> &children, std::size_t which, const std::vector<TPoint> &taken,
                const TSize &area, const Metrics &metrics, const std::optional<TPoint> &own) {
  const IconGrid g = Grid(children, area, metrics);
  if (which < children.size() && children[which].stockyard) return TPoint(0, area.cy - g.spacingY);
  int count = Count(children).othersIconic;
  if (which >= children.size() || !children[which].iconic) ++count;
  auto isFree = [&](const TPoint &p) { return std::find(taken.begin(), taken.end(), p) == taken.end(); };
  if (own && isFree(*own))
    if (auto cell = Cell(g, *own, area.cy); cell && cell->second <= Rows(g, count)) return *own;
  // As many places as there are icons of other windows, this one's too:
  // one of them is free unless icons stand on one another.
  TPoint p;
  for (int slot = 0; slot < count; ++slot) {
    p = Slot(g, slot, count, area.cy);
    if (isFree(p)) break;
  }
  return p;
}

std::optional<TPoint> IconMoved(const std::vector<Child> &children, const TPoint &p, const TSize &from, const TSize &to,
                                const Metrics &metrics) {
  const IconGrid was = Grid(children, from, metrics), is = Grid(children, to, metrics);
  const auto cell = Cell(was, p, from.cy);
  if (!cell || cell->first >= is.perRow) return std::nullopt;
  return TPoint(is.left + cell->first * is.spacingX, to.cy - cell->second * is.spacingY);
}

bool IconPlaceBefore(const TPoint &a, const TPoint &b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

}  // namespace MDIArrange
