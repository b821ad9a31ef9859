// The pressure diagram and the structural-force diagram of an
// earth-pressure calculation, in the stage drawing's units.
#include <iomanip>
#include <sstream>

#include "bastramodule.h"
#include "dc.h"
#include "drawunits.h"
#include "earthpressures.h"
#include "earthprstrings.h"
#include "gdi.h"
#include "stage.h"
#include "units.h"

// Total pressure is painted first and earth pressure over it, so the order of the layers decides
// what stays visible. The wall line comes last, on top of both.
void EarthPressures::Draw(TDC &dc, bool, TRect &, const Ratio &scale, const OutputParams &) const {
  const Ratio *s = &scale;
  struct Layer {
    TColor colour;
    SubHorizon::SidePressureAccessor pressure;
  } const layers[] = {{TColor::LtBlue, &SubHorizon::TotalPressure}, {TColor::LtRed, &SubHorizon::EarthPressure}};
  for (const Layer &l : layers) {
    dc.SelectObject(TPen(l.colour, 10));
    dc.SelectObject(TBrush(l.colour));
    for (int side = 0; side < 2; ++side) {
      Horizon::StressDrawOp op(l.pressure, side, dc, s, true);
      ForEachHorizon(op);
    }
  }
  dc.SelectObject(TPen(TColor::Black, 5));
  dc.MoveTo(0, 0);
  // Depths are negated because y grows upwards here. The line ends at the wall's toe, or at the
  // excavation level if that is deeper, as WallEmbedment() is never negative.
  if (const Stage *stage = GetStage())
    dc.LineTo(0, -ToLogicalUnits(stage->ExcavationDepth() + WallEmbedment(stage)));
  dc.RestoreObjects();
}

void EarthPressures::DrawStructuralForces(TDC &dc, bool, TRect &, const Ratio &scale, const OutputParams &) const {
  const Ratio *s = &scale;
  dc.SelectObject(TPen(TColor(0, 0, 128), 10));
  {
    Horizon::BendingMomentDrawOp op(dc, s, false);
    ForEachHorizon(op);
  }
  dc.SelectObject(TPen(TColor::LtBlue, 5, PS_DASH));
  {
    Horizon::ShearForceDrawOp op(dc, s, false);
    ForEachHorizon(op);
  }
  std::ostringstream caption;
  caption << std::fixed << std::setprecision(1) << BastraString(EarthPrStrings::LargestBendingMoment) << " = "
          << maxMoment.As(SIUnits<double>::kNm_per_m) << " kNm/m\n\r"
          << BastraString(EarthPrStrings::LargestShearForce) << " = " << maxShear.As(SIUnits<double>::kN_per_m)
          << " kN/m";
  // The first DrawText only measures. With r = (0, 0, 200, -40), dx is -100 and dy is 80, which
  // moves the box to (-100, 80, 100, 40): centred on the wall and one text height above its top.
  TRect r(0, 0, 0, 0);
  dc.DrawText(caption.str(), r, DT_CALCRECT | DT_NOPREFIX);
  const int dx = -(r.left + r.right) / 2, dy = -2 * r.bottom;
  r = TRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
  dc.DrawText(caption.str(), r, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
  dc.RestoreObjects();
}
