// The symbols of the loads on the stage drawing, in drawing units
// (hundredths of a metre, y upwards): an arrow pointing at the load point
// for a vertical force, a half-headed arrow on the wall line for a shear,
// a circle with an arrowhead for a moment.
#include "dc.h"
#include "drawunits.h"
#include "gdi.h"
#include "load.h"
#include "uihandle.h"

namespace {

void Handles(TDC &dc, const TRect &frame) {
  TUIHandle(frame, static_cast<unsigned>(EngineeringObject::handle_style), EngineeringObject::handle_size).Paint(dc);
}

void Triangle(TDC &dc, TPoint a, TPoint b, TPoint c) {
  const TPoint pts[] = {a, b, c};
  dc.Polygon(pts, 3);
}

void Line(TDC &dc, TPoint from, TPoint to) {
  dc.MoveTo(from);
  dc.LineTo(to);
}

}  // namespace

Load::Painter::Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
                       const EngineeringObject *focus)
    : EngineeringObject::Painter(dc, rect, objects, focus, new TPen(TColor(128, 0, 0), 1, PS_SOLID),
                                 new TBrush(TColor(128, 0, 0))) {}

// A null pointer or an object of another family leaves the cast null and draws nothing, so a mixed
// object list can be passed through unfiltered.
void Load::Painter::operator()(const EngineeringObject *obj) {
  const Load *load = dynamic_cast<const Load *>(obj);
  if (!load) return;
  load->DrawSymbol(dc_, 0, 0, symbolSize, symbolLength);
  if (IsFocus(obj)) {
    load->DrawHandles(dc_, 0, 0, symbolSize, symbolLength);
    // Selects the painter's own pen and brush again after the handles, so that a load painted
    // after the focused one is still dark red.
    SetGDIObjects();
  }
}

void VerticalForce::DrawSymbol(TDC &dc, int x, int, int size, int length) const {
  // A positive magnitude puts the arrow above the load point, pointing down; zero or less puts it
  // below, pointing up.
  const int s = Magnitude().Value() > 0 ? 1 : -1;
  const int y0 = -DrawingDepth();
  const int xe = x + DrawingUnits::FromMetres(Offset().Value());
  const int half = size / 2;
  const TPoint tip(xe, y0);
  Triangle(dc, tip, TPoint(xe - half, y0 + s * size), TPoint(xe + half, y0 + s * size));
  Line(dc, tip, TPoint(xe, y0 + s * length));
}

void VerticalForce::DrawHandles(TDC &dc, int x, int, int size, int length) const {
  const int s = Magnitude().Value() > 0 ? 1 : -1;
  const int d = DrawingDepth();
  const int xe = x + DrawingUnits::FromMetres(Offset().Value());
  // For an upward force s is -1, so the second value lies below the fourth: the frame's corners
  // come in either vertical order.
  Handles(dc, TRect(xe - size / 2, s * length - d, xe + size / 2, -d));
}

void Shear::DrawSymbol(TDC &dc, int x, int, int size, int length) const {
  const int s = Magnitude().Value() > 0 ? 1 : -1;
  const int y0 = -DrawingDepth();
  const int x0 = x + (s * length) / 2;
  // The third corner stays on the wall line at y0, which leaves just the upper half of an
  // arrowhead.
  Triangle(dc, TPoint(x0, y0), TPoint(x0 - s * size, y0 + size / 2), TPoint(x0 - s * size, y0));
  Line(dc, TPoint(x0, y0), TPoint(x0 - s * length, y0));
}

void Shear::DrawHandles(TDC &dc, int x, int, int size, int length) const {
  // The sign is not needed: the shaft is centred on x, so both directions cover the same width.
  const int d = DrawingDepth();
  Handles(dc, TRect(x - length / 2, size / 2 - d, x + length / 2, -d));
}

void Moment::DrawSymbol(TDC &dc, int x, int, int size, int length) const {
  const bool hogging = Magnitude().Value() > 0;
  const int s = hogging ? 1 : -1;
  const int y0 = -DrawingDepth();
  const int r = length / 2;
  const int half = size / 2;
  Triangle(dc, TPoint(x + s * size, y0 + r), TPoint(x, y0 + r + half), TPoint(x, y0 + r - half));
  const TRect square(x - r, y0 + r, x + r, y0 - r);
  // The order of start and end selects which part of the circle is drawn. Hogging starts at the
  // top and ends at the right, sagging starts at the left and ends at the top, so the arc meets
  // the arrowhead at the top.
  if (hogging)
    dc.Arc(square, TPoint(x, y0 + r), TPoint(x + r, y0));
  else
    dc.Arc(square, TPoint(x - r, y0), TPoint(x, y0 + r));
}

void Moment::DrawHandles(TDC &dc, int x, int, int size, int length) const {
  const int y0 = -DrawingDepth();
  const int r = length / 2;
  // The arrowhead rises half its size above the circle, so the top edge is raised by that much:
  // with r 100 and size 80 it lies 140 above y0.
  Handles(dc, TRect(x - r, y0 + r + size / 2, x + r, y0 - r));
}
