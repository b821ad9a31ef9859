// The scale bar under a drawing copied to the clipboard, and the size the
// copied picture suggests, in the drawing's logical units (a centimetre of
// world length, y upwards). The bar's length follows the drawing's width:
// 1000 m from 1000 m wide, else 200, 100, 50, 10 or 1 m under 1000, 500,
// 200, 100 and 10 m; ticks every tenth of it, labelled over the first half
// and at the end.
//
// The bar's band grows with the picture, as the printed drawing's band
// keeps its size on the paper: a tenth of the picture's width, 2 m at
// least. Its base line runs through the middle, its ticks rise towards the
// drawing and its labels stand above them, a fifth of the band high, so the
// bar reads at whatever size the picture is shown.
#pragma once

#include <string>
#include <vector>

#include "drawingdims.h"
#include "geometry.h"

struct ScaleBarTick {
  int x;
  bool isLong;        // at the start, the middle and the end
  std::string label;  // metres from the start, with the decimals of the step
};

struct ScaleBar {
  int barLength = 0;  // centimetres
  int step = 0;       // centimetres between ticks
  int x0 = 0, x1 = 0;  // start (rounded towards zero to a whole step) and end
  int y = 0;           // the base line
  int longTop = 0, shortTop = 0;  // ends of the ticks, towards the drawing
  int textHeight = 0;             // of the labels
  std::vector<ScaleBarTick> ticks;  // from x0 to x1
};

// The soil columns beside a copied drawing are 2 m wide each.
inline constexpr int kClipboardColumnWidth = 200;

// The height of the bar's band under the range's drawing: a tenth of the
// picture's width (the drawing and both soil columns), 2 m at least.
int ScaleBandHeight(const DrawingDimensions &range);

// The bar of a range, in the band below its lower edge (vertical from
// + 1 cm to vertical from + the band's height, before the copy moves it
// down by that height).
ScaleBar MakeScaleBar(const DrawingDimensions &range);

// The picture's suggested extents (hundredths of a millimetre at 1:1000):
// the drawing with both soil columns across, and the drawing with the
// scale bar's band down.
TSize ClipboardPictureExtent(const DrawingDimensions &range);
