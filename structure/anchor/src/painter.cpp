// The symbol of an anchor on the stage drawing, in drawing units
// (hundredths of a metre, y upwards): a straight tendon from the wall into
// the retained ground and beyond its end the fixed length, a capsule of the
// symbol's width and the same horizontal extent, both at the anchor's
// inclination. Points on the capsule's caps are rounded up by 0.99 before
// truncation.
#include <cmath>

#include "anchor.h"
#include "dc.h"
#include "drawunits.h"
#include "gdi.h"
#include "uihandle.h"

using DrawingUnits::ToInt;

Anchor::Painter::Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
                         const EngineeringObject *focus)
    : EngineeringObject::Painter(dc, rect, objects, focus, new TPen(TColor(0, 128, 0), 1, PS_SOLID),
                                 new TBrush(TColor(0, 128, 0))) {}

void Anchor::Painter::operator()(const EngineeringObject *obj) {
  const Anchor *anchor = dynamic_cast<const Anchor *>(obj);
  if (!anchor) return;
  const int y = -DrawingUnits::FromMetres(anchor->Depth().Value());
  anchor->DrawSymbol(dc_, 0, y, symbolSize, symbolLength);
  if (IsFocus(obj)) {
    anchor->DrawHandles(dc_, 0, y, symbolSize, symbolLength);
    SetGDIObjects();
  }
}

void Anchor::DrawSymbol(TDC &dc, int x, int y, int size, int length) const {
  const Angle a = Inclination();
  const double t = a.tan(), s = a.sin(), c = a.cos();
  const int h = size / 2;
  // The tendon.
  const TPoint e(-length, ToInt(y - t * length));
  dc.MoveTo(x, y);
  dc.LineTo(e);
  // The near cap: half an ellipse round the tendon's end.
  const TRect r(e.x - h - 1, e.y + h + 1, e.x + h + 1, e.y - h - 1);
  const TPoint pa(ToInt(e.x + h * s + 0.99), ToInt(e.y - h * c + 0.99));
  const TPoint pb(ToInt(e.x - h * s + 0.99), ToInt(e.y + h * c + 0.99));
  dc.Arc(r, pa, pb);
  // The fixed length: the two sides and the far cap, shifted by d.
  const TPoint d(-length, ToInt(-length * t + 0.99));
  dc.MoveTo(pb);
  dc.LineTo(pb + d);
  dc.Arc(TRect(r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y), pb + d, pa + d);
  dc.MoveTo(pa + d);
  dc.LineTo(pa);
}

void Anchor::DrawHandles(TDC &dc, int, int y, int size, int length) const {
  const double t = Inclination().tan();
  const TRect frame(-2 * length, y + size, 0, ToInt(y - t * 2 * length) - size);
  TUIHandle(frame, static_cast<unsigned>(EngineeringObject::handle_style), EngineeringObject::handle_size).Paint(dc);
}
