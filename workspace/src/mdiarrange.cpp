#include "mdiarrange.h"

#include <algorithm>
#include <cmath>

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
// The places of icons right of the stockyard column: as many a row as whole
// spacings fit there (the rounding up by 0.9 applied to W - L less 0.9
// spacings), so that icons never overlap, spread evenly over the row.
struct IconGrid {
  int left = 0;
  int perRow = 1;
  int spacingX = 0;
  int spacingY = 0;
};
IconGrid Grid(const TSize &area, const Metrics &metrics) {
  IconGrid g;
  g.left = area.cx / 3;
  g.perRow = std::max(1, (area.cx - g.left) / std::max(metrics.iconSpacingX, 1));
  g.spacingX = (area.cx - g.left) / g.perRow;
  g.spacingY = metrics.iconSpacingY;
  return g;
}
}  // namespace

std::vector<std::optional<TPoint>> Icons(const std::vector<Child> &children, const TSize &area,
                                         const Metrics &metrics) {
  Counts c = Count(children);
  const int H = area.cy;
  const int m = c.othersIconic;
  std::vector<std::optional<TPoint>> out(children.size());
  const IconGrid g = Grid(area, metrics);
  const int rows = std::max(1, static_cast<int>(static_cast<double>(m) / g.perRow + 0.9));
  int i = 0;
  for (std::size_t j = 0; j < children.size(); ++j) {
    const Child &ch = children[j];
    if (!ch.iconic) continue;
    if (ch.stockyard) {
      out[j] = TPoint(0, H - g.spacingY);
      continue;
    }
    out[j] = TPoint((i % g.perRow) * g.spacingX + g.left, H - (rows - i / g.perRow) * g.spacingY);
    ++i;
  }
  return out;
}

TPoint NextIcon(const std::vector<Child> &children, std::size_t which, const std::vector<TPoint> &taken,
                const TSize &area, const Metrics &metrics) {
  const IconGrid g = Grid(area, metrics);
  if (which < children.size() && children[which].stockyard) return TPoint(0, area.cy - g.spacingY);
  // The places of the bottom row from the left, then of the rows above it.
  // One more place than there are icons: one of them is free.
  TPoint p;
  for (std::size_t k = 0; k <= taken.size(); ++k) {
    const int slot = static_cast<int>(k);
    p = TPoint((slot % g.perRow) * g.spacingX + g.left, area.cy - (1 + slot / g.perRow) * g.spacingY);
    if (std::find(taken.begin(), taken.end(), p) == taken.end()) break;
  }
  return p;
}

}  // namespace MDIArrange
