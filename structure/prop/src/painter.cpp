// The symbol of a prop on the stage drawing, in drawing units (hundredths
// of a metre, y upwards): a band of the symbol's thickness from the wall
// (or from a gap at the wall, for a temporary prop) to the symbol's length,
// inclined by the prop's angle.
#include "dc.h"
#include "drawunits.h"
#include "gdi.h"
#include "prop.h"
#include "uihandle.h"

using DrawingUnits::ToInt;

Prop::Painter::Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
                       const EngineeringObject *focus)
    : EngineeringObject::Painter(dc, rect, objects, focus, new TPen(TColor::LtMagenta, 1, PS_SOLID),
                                 new TBrush(TColor::LtMagenta)) {}

void Prop::Painter::operator()(const EngineeringObject *obj) {
  const Prop *prop = dynamic_cast<const Prop *>(obj);
  if (!prop) return;
  prop->DrawSymbol(dc_, 0, -DrawingUnits::FromMetres(prop->Depth().Value()), symbolSize, symbolLength);
  if (IsFocus(obj)) {
    prop->DrawHandles(dc_, rect_);
    SetGDIObjects();
  }
}

void Prop::DrawSymbol(TDC &dc, int x, int y, int size, int length) const {
  const int h = size / 2;
  const double t = Inclination().tan();
  int off = 0;
  if (IsTemporary()) {
    off = length / 10;
    dc.MoveTo(x, y + h);
    dc.LineTo(x, y - h);
    dc.MoveTo(x, y);
    dc.LineTo(x + off, ToInt(y - t * off));
  }
  const TPoint p0(x + off, ToInt(y - t * (x + off) - h));
  const TPoint p1(length, ToInt(y - t * length - h));
  const TPoint band[] = {p0, p1, TPoint(length, p1.y + size), TPoint(x + off, p0.y + size)};
  dc.Polygon(band, 4);
}

void Prop::DrawHandles(TDC &dc, const TRect &) const {
  const int a = DrawingUnits::FromMetres(Depth().Value());
  const double t = Inclination().tan();
  const TRect frame(0, -a + symbolSize, symbolLength, ToInt(-a - t * symbolLength) - symbolSize);
  TUIHandle(frame, static_cast<unsigned>(EngineeringObject::handle_style), EngineeringObject::handle_size).Paint(dc);
}
