// The excavations on the construction-stage drawing: drawing units of
// 1 cm, x from the wall into the excavated side, y upwards. Every
// coordinate is saturated at the drawing units' limit (drawunits.h), so
// that any length the sheets accept draws, off the board where it lies off
// the board.
#include "dc.h"
#include "drawunits.h"
#include "excavation.h"
#include "gdi.h"
#include "uihandle.h"

using DrawingUnits::ToInt;

int Excavation::FormationEnd(int right) const { return HasPlanBreadth() ? ToLogicalUnits(plan_breadth_) : right; }

void Excavation::DrawHandles(TDC &dc, int right) const {
  TUIHandle(TRect(0, 0, FormationEnd(right), -ToLogicalUnits(Depth())), EngineeringObject::handle_style,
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
  const int D = ToLogicalUnits(Depth()), e = FormationEnd(right);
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
  const int D = ToLogicalUnits(Depth()), e = FormationEnd(right);
  const double t = Beta().tan();
  dc.MoveTo(0, 0);
  dc.LineTo(0, -D);
  if (e < right) {
    dc.LineTo(e, ToInt(e * t - D));
    dc.LineTo(e, 0);
    dc.LineTo(right, 0);
  } else {
    dc.LineTo(right, ToInt(right * t - D));
  }
}

void FallingExcavation::DrawHandles(TDC &dc, int right) const {
  const int D = ToLogicalUnits(Depth()), e = FormationEnd(right);
  TUIHandle(TRect(0, 0, e, ToInt(e * Beta().tan() - D)), EngineeringObject::handle_style,
            EngineeringObject::handle_size)
      .Paint(dc);
}

void Berm::DrawSymbol(TDC &dc, int right) const {
  const int s = right > 0 ? 1 : -1;
  const int H = ToLogicalUnits(height_), D = ToLogicalUnits(Depth()), F = ToLogicalUnits(flat_),
            FW = ToLogicalUnits(flat_ + width_);
  const int e = FormationEnd(right);
  // The depth is at most 50 m: H - D is no sum to saturate.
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
