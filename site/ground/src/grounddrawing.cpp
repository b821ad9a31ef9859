// The ground surfaces on the construction-stage drawing: drawing units of
// 1 cm, x1 the end at the wall and x2 the far end. Every coordinate is
// saturated at the drawing units' limit (drawunits.h), so that any length
// the sheets accept draws, off the board where it lies off the board.
#include "dc.h"
#include "drawunits.h"
#include "gdi.h"
#include "ground.h"
#include "uihandle.h"

namespace {

using DrawingUnits::ToInt;

void PaintHandles(TDC &dc, const TRect &frame) {
  TUIHandle(frame, EngineeringObject::handle_style, EngineeringObject::handle_size).Paint(dc);
}

}  // namespace

Ground::Painter::Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
                         const EngineeringObject *focus)
    : EngineeringObject::Painter(dc, rect, objects, focus, new TPen(TColor::LtGreen, symbol_size), nullptr) {}

Ground::Painter::~Painter() = default;

void Ground::Painter::operator()(const EngineeringObject *object) {
  const auto *ground = dynamic_cast<const Ground *>(object);
  if (ground) Draw(*ground, rect_.left, rect_.right);
}

void Ground::Painter::Draw(const Ground &ground, int x1, int x2) {
  ground.DrawSymbol(dc_, x1, x2);
  if (IsFocus(&ground)) {
    ground.DrawHandles(dc_, x1, x2, symbol_size);
    // The handles leave other objects in the context: take the painter's again.
    if (pen_) dc_.SelectObject(*pen_);
    if (brush_) dc_.SelectObject(*brush_);
  }
}

void HorizontalGround::DrawSymbol(TDC &dc, int x1, int x2) const {
  dc.MoveTo(x1, 0);
  dc.LineTo(x2, 0);
}

void HorizontalGround::DrawHandles(TDC &dc, int x1, int x2, int size) const {
  PaintHandles(dc, TRect(x1, -size, x2, size));
}

void SlopingGround::DrawSymbol(TDC &dc, int x1, int x2) const {
  const double t = Beta().tan();
  dc.MoveTo(x1, ToInt(-t * x1));
  dc.LineTo(x2, ToInt(-t * x2));
}

void SlopingGround::DrawHandles(TDC &dc, int x1, int x2, int) const {
  const double t = Beta().tan();
  PaintHandles(dc, TRect(x1, ToInt(-t * x1), x2, ToInt(-t * x2)));
}

void SteppedGround::DrawSymbol(TDC &dc, int x1, int x2) const {
  const int r = x1 < x2 ? 1 : -1;
  const int F = ToLogicalUnits(flat_), W = ToLogicalUnits(flat_ + width_), H = ToLogicalUnits(height_);
  // The step's ends lie off the board when the flat or the width is past
  // the limit: summed in floating point and saturated again.
  dc.MoveTo(x1, 0);
  dc.LineTo(ToInt(x1 + r * static_cast<double>(F)), 0);
  dc.LineTo(ToInt(x1 + r * static_cast<double>(W)), H);
  dc.LineTo(x2, H);
}

void SteppedGround::DrawHandles(TDC &dc, int x1, int x2, int size) const {
  PaintHandles(dc, TRect(x1, -size, x2, ToLogicalUnits(height_) + size));
}
