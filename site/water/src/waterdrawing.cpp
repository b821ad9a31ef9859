// The water tables' symbols on the construction-stage drawing (drawing
// units of 1 cm, heights upwards, so a depth d lies at y = -100 d).
#include "dc.h"
#include "gdi.h"
#include "tidalwatertable.h"
#include "uihandle.h"
#include "watertable.h"

namespace {

void Line(TDC &dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

}  // namespace

// The apex touches the water level and the triangle stands on its point, since y grows upwards. At
// depth 2.5 m and size 40 the apex is at y = -250 and the base, 80 wide, at y = -210. The
// overrides below run this first, directly or through StandingWaterTable, and then add their own
// marks.
void WaterTable::DrawSymbol(TDC &dc, int left, int right, int size) const {
  const int x = HorizontalPosition(left, right);
  const int y = -ToLogicalUnits(depth_);
  const TPoint triangle[3] = {TPoint(x, y), TPoint(x - size, y + size), TPoint(x + size, y + size)};
  dc.Polygon(triangle, 3);
}

// The handle box is centred on the apex, so it takes in the triangle above the level and the marks
// below it. It must use the same x and y as DrawSymbol, or the handles part from the symbol.
void WaterTable::DrawHandles(TDC &dc, int left, int right, int size) const {
  const int x = HorizontalPosition(left, right);
  const int y = -ToLogicalUnits(depth_);
  TUIHandle(TRect(x - size, y - size, x + size, y + size), EngineeringObject::handle_style,
            EngineeringObject::handle_size)
      .Paint(dc);
}

WaterTable::Painter::Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
                             const EngineeringObject *focus)
    : EngineeringObject::Painter(dc, rect, objects, focus, new TPen(TColor::LtBlue, 1),
                                 new TBrush(TColor::LtBlue)) {}

WaterTable::Painter::~Painter() = default;

// The list may hold objects of other families: for those the pointer cast gives null and nothing
// is drawn.
void WaterTable::Painter::operator()(const EngineeringObject *object) {
  const auto *table = dynamic_cast<const WaterTable *>(object);
  if (!table) return;
  table->DrawSymbol(dc_, rect_.left, rect_.right, symbolSize);
  if (IsFocus(object)) {
    table->DrawHandles(dc_, rect_.left, rect_.right, symbolSize);
    // The handles leave other objects in the context: take the painter's again.
    if (pen_) dc_.SelectObject(*pen_);
    if (brush_) dc_.SelectObject(*brush_);
  }
}

// Marks below the apex, with s the size, h = s/2 and q = s/4.

void HydrostaticWaterTable::DrawSymbol(TDC &dc, int left, int right, int s) const {
  WaterTable::DrawSymbol(dc, left, right, s);
  const int x = HorizontalPosition(left, right), y = -ToLogicalUnits(Depth());
  // Integer division: with s = 40, h is 20 and q is 10, so the half widths 40, 20 and 10 lie at y,
  // y - 10 and y - 20. Below s = 4, q is 0 and the first two lines fall together.
  const int h = s / 2, q = s / 4;
  Line(dc, x - s, y, x + s, y);
  Line(dc, x - h, y - q, x + h, y - q);
  Line(dc, x - q, y - h, x + q, y - h);
}

void ConstantWaterTable::DrawSymbol(TDC &dc, int left, int right, int s) const {
  WaterTable::DrawSymbol(dc, left, right, s);
  const int x = HorizontalPosition(left, right), y = -ToLogicalUnits(Depth());
  const int h = s / 2, q = s / 4;
  // All three lines keep the full width, where the hydrostatic ones shorten with depth.
  Line(dc, x - s, y, x + s, y);
  Line(dc, x - s, y - q, x + s, y - q);
  Line(dc, x - s, y - h, x + s, y - h);
}

void HydrodynamicWaterTable::DrawSymbol(TDC &dc, int left, int right, int s) const {
  WaterTable::DrawSymbol(dc, left, right, s);
  const int x = HorizontalPosition(left, right), y = -ToLogicalUnits(Depth());
  const int h = s / 2, q = s / 4;
  Line(dc, x - s, y, x + s, y);
  // The left ends stay flush at x - s; with s = 40 the right ends step in from x + 40 to x + 20
  // and x + 10.
  Line(dc, x - s, y - q, x + h, y - q);
  Line(dc, x - s, y - h, x + q, y - h);
}

void LinearSeepageWaterTable::DrawSymbol(TDC &dc, int left, int right, int s) const {
  WaterTable::DrawSymbol(dc, left, right, s);
  const int x = HorizontalPosition(left, right), y = -ToLogicalUnits(Depth());
  // h and k are half the gaps in the middle and lowest marks. With s = 40, k is 26, so the gaps
  // are 40 and 52 wide and the dashes beside them 20 and 14 long.
  const int h = s / 2, q = s / 4, k = (2 * s) / 3;
  Line(dc, x - s, y, x + s, y);
  Line(dc, x - s, y - q, x - h, y - q);
  Line(dc, x + h, y - q, x + s, y - q);
  Line(dc, x - s, y - h, x - k, y - h);
  Line(dc, x + k, y - h, x + s, y - h);
}

void InvertedWaterTable::DrawSymbol(TDC &dc, int left, int right, int s) const {
  WaterTable::DrawSymbol(dc, left, right, s);
  const int x = HorizontalPosition(left, right), y = -ToLogicalUnits(Depth());
  const int h = s / 2, q = s / 4;
  // The hydrostatic marks turned over: the half widths grow downwards from s/4 through s/2 to s.
  Line(dc, x - q, y, x + q, y);
  Line(dc, x - h, y - q, x + h, y - q);
  Line(dc, x - s, y - h, x + s, y - h);
}

void DryWaterTable::DrawSymbol(TDC &dc, int left, int right, int s) const {
  WaterTable::DrawSymbol(dc, left, right, s);
  const int x = HorizontalPosition(left, right), y = -ToLogicalUnits(Depth());
  const int h = s / 2, q = s / 4;
  Line(dc, x - s, y, x + s, y);
  Line(dc, x - h, y - q, x + h, y - q);
  Line(dc, x - q, y - h, x + q, y - h);
  // Crossed out in light red; the pen in use comes back afterwards.
  const TPen previous = dc.GetPen();
  dc.SelectObject(TPen(TColor::LtRed, 6));
  Line(dc, x - s, y - s, x + s, y + s);
  Line(dc, x + s, y - s, x - s, y + s);
  // Without this the next table drawn in the same context would get a thick red outline.
  dc.SelectObject(previous);
}

void StandingWaterTable::DrawSymbol(TDC &dc, int left, int right, int s) const {
  WaterTable::DrawSymbol(dc, left, right, s);
  const int y = -ToLogicalUnits(Depth());
  Line(dc, left, y, right, y);
}

void TidalWaterTable::DrawSymbol(TDC &dc, int left, int right, int s) const {
  StandingWaterTable::DrawSymbol(dc, left, right, s);
  const int x = HorizontalPosition(left, right);
  // The neap range stands to the right of the symbol and the spring range to the left. High() and
  // Low() are depths like Depth(), hence the change of sign.
  Line(dc, x + tideOffset, -ToLogicalUnits(neap_.High()), x + tideOffset, -ToLogicalUnits(neap_.Low()));
  Line(dc, x - tideOffset, -ToLogicalUnits(spring_.High()), x - tideOffset, -ToLogicalUnits(spring_.Low()));
}
