/*
 * Turns a range, a scale and a scroll position into the origins and extents of a device context,
 * and measures through the same mapping. The measuring functions leave the scale set in the
 * context they are given.
 */
#include "drawingmapping.h"

#include <algorithm>
#include <cstdlib>

#include "drawunits.h"

void SetDrawingScale(TDC &dc, int scale) {
  const TPoint org = dc.GetViewportOrg();
  dc.SetMapMode(MM_HIMETRIC);
  // MM_HIMETRIC loads extents of 0.01 mm a unit, which MM_ANISOTROPIC keeps but lets be scaled. At
  // 1:100 the factor 1000/100 makes a unit 0.1 mm, which is a centimetre at that scale.
  dc.SetMapMode(MM_ANISOTROPIC);
  const int n = std::max(1, scale);
  dc.ScaleViewportExt(1000, n, 1000, n);
  dc.SetViewportOrg(org);
}

void SetupDrawingDC(TDC &dc, const DrawingDimensions &range, const TPoint &scroll) {
  dc.SetViewportOrg(TPoint(-scroll.x, -scroll.y));
  SetDrawingScale(dc, range.GetScale());
  dc.SetWindowOrg(TPoint(ToLogicalUnits(range.HorizontalFrom()), ToLogicalUnits(range.VerticalTo())));
}

TSize RangePixelExtent(TDC &dc, const DrawingDimensions &range) {
  SetDrawingScale(dc, range.GetScale());
  const DrawingDimensions::Length w(range.HorizontalTo().Value() - range.HorizontalFrom().Value());
  const DrawingDimensions::Length h(range.VerticalTo().Value() - range.VerticalFrom().Value());
  const TPoint save = dc.GetWindowOrg();
  dc.SetWindowOrg(TPoint(0, 0));
  const TPoint org = dc.GetViewportOrg();
  dc.SetViewportOrg(TPoint(0, 0));
  TPoint p(ToLogicalUnits(w), ToLogicalUnits(h));
  // With both origins at zero the converted point is a pure size; y runs upwards, hence the
  // absolute values below.
  dc.LPtoDP(&p);
  dc.SetWindowOrg(save);
  dc.SetViewportOrg(org);
  return TSize(std::abs(p.x), std::abs(p.y));
}

TSize DrawingScrollRange(TDC &dc, const DrawingDimensions &range, const TSize &client) {
  const TSize e = RangePixelExtent(dc, range);
  return TSize(std::max(0, e.cx - client.cx), std::max(0, e.cy - client.cy));
}

TPoint DrawingDevicePoint(TDC &dc, const DrawingDimensions &range, const TPoint &logical) {
  SetupDrawingDC(dc, range, TPoint(0, 0));
  TPoint p = logical;
  dc.LPtoDP(&p);
  return p;
}
