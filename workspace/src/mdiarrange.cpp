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

std::vector<std::optional<TPoint>> Icons(const std::vector<Child> &children, const TSize &area,
                                         const Metrics &metrics) {
  Counts c = Count(children);
  const int W = area.cx, H = area.cy, L = W / 3;
  const int m = c.othersIconic;
  std::vector<std::optional<TPoint>> out(children.size());
  int perRow = 1, spacingX = W - L, rows = 1;
  if (m > 0) {
    // As many icons a row as whole spacings fit right of the stockyard
    // column (the rounding up by 0.9 applied to W - L less 0.9 spacings),
    // so that icons never overlap.
    perRow = std::max(1, (W - L) / std::max(metrics.iconSpacingX, 1));
    spacingX = (W - L) / perRow;
    rows = std::max(1, static_cast<int>(static_cast<double>(m) / perRow + 0.9));
  }
  const int spacingY = metrics.iconSpacingY;
  int i = 0;
  for (std::size_t j = 0; j < children.size(); ++j) {
    const Child &ch = children[j];
    if (!ch.iconic) continue;
    if (ch.stockyard) {
      out[j] = TPoint(0, H - spacingY);
      continue;
    }
    out[j] = TPoint((i % perRow) * spacingX + L, H - (rows - i / perRow) * spacingY);
    ++i;
  }
  return out;
}

}  // namespace MDIArrange
