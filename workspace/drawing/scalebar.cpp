#include "scalebar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "drawunits.h"

namespace {
using Length = DrawingDimensions::Length;

int BarLengthCm(double widthMetres) {
  if (widthMetres >= 1000) return 100000;
  if (widthMetres >= 500) return 20000;
  if (widthMetres >= 200) return 10000;
  if (widthMetres >= 100) return 5000;
  if (widthMetres >= 10) return 1000;
  return 100;
}

// Metres from the start, with as many decimals as the step needs: a
// tenth of a metre steps would all read 0 as whole metres.
std::string Label(int distanceCm, int step) {
  const int decimals = step % 100 == 0 ? 0 : (step % 10 == 0 ? 1 : 2);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, distanceCm / 100.0);
  return buf;
}
}  // namespace

namespace {
// The picture's width: the drawing and both soil columns.
long long PictureWidth(const DrawingDimensions &range) {
  const long long hf = ToLogicalUnits(range.HorizontalFrom()), ht = ToLogicalUnits(range.HorizontalTo());
  return std::llabs(ht - hf + 2 * kClipboardColumnWidth);
}

int Fit(long long v) { return static_cast<int>(std::min<long long>(v, DrawingUnits::Limit)); }
}  // namespace

int ScaleBandHeight(const DrawingDimensions &range) {
  return Fit(std::max<long long>(kClipboardColumnWidth, PictureWidth(range) / 10));
}

ScaleBar MakeScaleBar(const DrawingDimensions &range) {
  ScaleBar b;
  const int hf = ToLogicalUnits(range.HorizontalFrom()), ht = ToLogicalUnits(range.HorizontalTo());
  const int vf = ToLogicalUnits(range.VerticalFrom());
  const int band = ScaleBandHeight(range);
  const int left = std::min(hf, ht);
  // y grows upwards: the band's foot is the picture's, its upper edge
  // meets the drawing once the copy has moved the band down.
  const int foot = vf + 1, upper = Fit(static_cast<long long>(vf) + band);

  b.barLength = BarLengthCm(range.HorizontalTo().Value() - range.HorizontalFrom().Value());
  b.step = b.barLength / 10;
  b.x0 = left / b.step * b.step;
  b.x1 = b.x0 + b.barLength;
  const int x5 = b.x0 + 5 * b.step;
  b.y = (foot + upper) / 2;
  b.longTop = (upper + b.y) / 2;
  b.shortTop = (3 * b.y + upper) / 4;
  b.textHeight = std::max(1, band / 5);
  for (int i = 0; i <= 10; ++i) {
    const int x = b.x0 + i * b.step;
    if (x > x5 && x != b.x1) continue;
    const bool isLong = x == b.x0 || x == x5 || x == b.x1;
    b.ticks.push_back({x, isLong, Label(std::abs(x - b.x0), b.step)});
  }
  return b;
}

TSize ClipboardPictureExtent(const DrawingDimensions &range) {
  const long long vf = ToLogicalUnits(range.VerticalFrom()), vt = ToLogicalUnits(range.VerticalTo());
  return TSize(Fit(PictureWidth(range)), Fit(std::llabs(vt - vf) + ScaleBandHeight(range)));
}
