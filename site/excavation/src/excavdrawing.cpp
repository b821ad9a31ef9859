// The excavations on the construction-stage drawing: drawing units of
// 1 cm, x from the wall into the excavated side, y upwards.
#include <cmath>

#include "dc.h"
#include "excavation.h"
#include "gdi.h"
#include "uihandle.h"

namespace {

// Metres times 100, truncated toward zero.
int Units(const Quantity<0, 1, 0, double> &l) { return static_cast<int>(std::trunc(l.Value() * 100)); }
int Truncated(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

int Excavation::FormationEnd(int right) const { return HasPlanBreadth() ? Units(plan_breadth_) : right; }

void Excavation::DrawHandles(TDC &dc, int right) const {
  TUIHandle(TRect(0, 0, FormationEnd(right), -Units(Depth())), EngineeringObject::handle_style,
            EngineeringObject::handle_size)
      .Paint(dc);
}

Excavation::Painter::Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
                             const EngineeringObject *focus)
    : EngineeringObject::Painter(dc, rect, objects, focus, new TPen(TColor::LtGreen, symbol_size), nullptr) {}

Excavation::Painter::~Painter() = default;

void Excavation::Painter::operator()(const EngineeringObject *object) {
  const auto *excavation = dynamic_cast<const Excavation *>(object);
  if (!excavation) return;
  excavation->DrawSymbol(dc_, rect_.right);
  if (IsFocus(object)) {
    excavation->DrawHandles(dc_, rect_.right);
    // The handles leave other objects in the context: take the painter's again.
    if (pen_) dc_.SelectObject(*pen_);
    if (brush_) dc_.SelectObject(*brush_);
  }
}

void HorizontalExcavation::DrawSymbol(TDC &dc, int right) const {
  const int D = Units(Depth()), e = FormationEnd(right);
  dc.MoveTo(0, 0);
  dc.LineTo(0, -D);
  if (e < right) {
    dc.LineTo(e, -D);
    dc.LineTo(e, 0);
    dc.LineTo(right, 0);
  } else {
    dc.LineTo(right, -D);
  }
}

void SlopingExcavation::DrawSymbol(TDC &dc, int right) const {
  const int D = Units(Depth()), e = FormationEnd(right);
  const double t = Beta().tan();
  dc.MoveTo(0, 0);
  dc.LineTo(0, -D);
  if (e < right) {
    dc.LineTo(e, Truncated(e * t - D));
    dc.LineTo(e, 0);
    dc.LineTo(right, 0);
  } else {
    dc.LineTo(right, Truncated(right * t - D));
  }
}

void FallingExcavation::DrawHandles(TDC &dc, int right) const {
  const int D = Units(Depth()), e = FormationEnd(right);
  TUIHandle(TRect(0, 0, e, Truncated(e * Beta().tan() - D)), EngineeringObject::handle_style,
            EngineeringObject::handle_size)
      .Paint(dc);
}

void Berm::DrawSymbol(TDC &dc, int right) const {
  const int s = right > 0 ? 1 : -1;
  const int H = Units(height_), D = Units(Depth()), F = Units(flat_), FW = Units(flat_ + width_);
  const int e = FormationEnd(right);
  dc.MoveTo(0, 0);
  dc.LineTo(0, H - D);
  dc.LineTo(s * F, H - D);
  dc.LineTo(s * FW, -D);
  dc.LineTo(e, -D);
  if (e < right) {
    dc.LineTo(e, 0);
    dc.LineTo(right, 0);
  }
}
