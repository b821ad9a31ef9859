// The ground surfaces on the construction-stage drawing: drawing units of
// 1 cm, x1 the end at the wall and x2 the far end.
#include <cmath>

#include "dc.h"
#include "gdi.h"
#include "ground.h"
#include "uihandle.h"

namespace {

// Metres times 100, truncated toward zero.
int Units(const Quantity<0, 1, 0, double> &l) { return static_cast<int>(std::trunc(l.Value() * 100)); }
int Truncated(double v) { return static_cast<int>(std::trunc(v)); }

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
  dc.MoveTo(x1, Truncated(-x1 * t));
  dc.LineTo(x2, Truncated(-x2 * t));
}

void SlopingGround::DrawHandles(TDC &dc, int x1, int x2, int) const {
  const double t = Beta().tan();
  PaintHandles(dc, TRect(x1, Truncated(-x1 * t), x2, Truncated(-x2 * t)));
}

void SteppedGround::DrawSymbol(TDC &dc, int x1, int x2) const {
  const int r = x1 < x2 ? 1 : -1;
  const int F = Units(flat_), W = Units(flat_ + width_), H = Units(height_);
  dc.MoveTo(x1, 0);
  dc.LineTo(x1 + r * F, 0);
  dc.LineTo(x1 + r * W, H);
  dc.LineTo(x2, H);
}

void SteppedGround::DrawHandles(TDC &dc, int x1, int x2, int size) const {
  PaintHandles(dc, TRect(x1, -size, x2, Units(height_) + size));
}
