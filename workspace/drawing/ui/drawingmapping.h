// The mapping of a drawing onto a device: one logical unit a centimetre of
// world length, y upwards, at a true 1:N on a device of known resolution;
// the range's top-left corner at the origin of the scrolled area.
#pragma once

#include "dc.h"
#include "drawingdims.h"

// High-metric units, then the viewport scaled by 1000/N as an exact
// ratio; the viewport origin is kept. A scale below 1 is refused by the
// range, so N here is at least 1.
void SetDrawingScale(TDC &dc, int scale);

// The drawing's mapping for a view scrolled to scroll (pixels): viewport
// origin at minus the scroll position, the drawing scale, and the window
// origin at the range's top-left corner.
void SetupDrawingDC(TDC &dc, const DrawingDimensions &range, const TPoint &scroll);

// The range's width and height in device pixels at its scale.
TSize RangePixelExtent(TDC &dc, const DrawingDimensions &range);

// The largest scroll position of a view of that client size: the range's
// extent less the view, at least 0.
TSize DrawingScrollRange(TDC &dc, const DrawingDimensions &range, const TSize &client);

// The device position (unscrolled) of a world point in logical units.
TPoint DrawingDevicePoint(TDC &dc, const DrawingDimensions &range, const TPoint &logical);
