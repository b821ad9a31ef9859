// The durability drawing: a bar on each side of the wall line for every
// stratum, as wide as the face's mean corrosion rate times the scale, in
// the face's colour; above them the wall's largest rate and a legend of
// the six environments. Logical units of 0.01 m, x = 0 at the wall line
// (the retained side to the left), a depth d at y = -d.
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

#include "bastramodule.h"
#include "dc.h"
#include "durability.h"
#include "quantityuihelper.h"
#include "stage.h"
#include "units.h"

namespace {

// A rate in the output unit of slow velocities (mm/yr or in/year), with
// three decimals: "0.070 mm/yr".
std::string RateText(const Durability::Velocity &rate, const OutputParams &params) {
  std::ostringstream os;
  os << std::fixed << std::setprecision(3) << rate.ConvertTo(SmallVelocityUIHelper(params.si).OutputUnits());
  return os.str();
}

// Drawing state put back when a drawing step ends, however it ends.
class RestoreOnExit {
 public:
  explicit RestoreOnExit(TDC &dc) : dc_(dc) {}
  ~RestoreOnExit() { dc_.RestoreObjects(); }

 private:
  TDC &dc_;
};

}  // namespace

void Durability::DrawOp::operator()(const Stratum *stratum) {
  for (int side = 0; side <= 1; ++side) {
    const TColor colour = stratum->GetEnvironment(side).Colour();
    dc_->SelectObject(TPen(colour, 10, PS_SOLID));
    dc_->SelectObject(TBrush(colour));
    const int w = ToLogicalUnits(Length(scale_.Value() * Value(stratum, side).Value()));
    const int t = ToLogicalUnits(stratum->Top().Depth());
    const int b = ToLogicalUnits(stratum->Bottom().Depth());
    const int k = side == 0 ? 1 : -1;
    const TPoint pts[4] = {TPoint(0, -t), TPoint(-k * w, -t), TPoint(-k * w, -b), TPoint(0, -b)};
    dc_->Polygon(pts, 4);
  }
}

Durability::Velocity Durability::DrawMeanCorrosionOp::Value(const Stratum *stratum, int side) const {
  const Velocity rate = stratum->GetEnvironment(side).MeanCorrosionRate();
  return Velocity(rate.ConvertTo(SIUnits<double>::mm_per_year).Value());
}

void Durability::Draw(TDC &dc, bool flag, TRect &rect, const Ratio &scale, const OutputParams &params) const {
  RestoreOnExit restore(dc);
  DrawMeanCorrosionOp bars(dc, flag, rect, scale);
  ForEachStratum(bars);
  DrawLegend(dc, flag, rect, params);
}

void Durability::DrawLegend(TDC &dc, bool flag, TRect &rect, const OutputParams &params) const {
  std::ostringstream text;
  text << std::fixed;
  Print(text, params);
  text << std::setprecision(3) << "Largest mean corrosion rate is:" << '\n';
  // Without strata there is no rate: the text block is left out, and the
  // legend takes its place from the heading's size.
  const std::optional<Velocity> largest = LargestMeanCorrosionRate();
  if (largest) text << RateText(*largest, params);
  dc.RestoreObjects();

  TRect r(0, 0, 0, 0);
  dc.DrawText(text.str(), r, DT_CALCRECT | DT_NOPREFIX);
  r.Offset(-((r.left + r.right) / 2), -2 * r.bottom);
  if (largest) dc.DrawText(text.str(), r, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);

  TEXTMETRIC tm;
  dc.GetTextMetrics(tm);
  LOGFONT lf;
  lf.lfHeight = tm.tmHeight;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = 1;  // DEFAULT_CHARSET
  lf.lfFaceName = "Arial";
  RestoreOnExit restore(dc);
  dc.SelectObject(TFont(lf));

  TRect b = r;
  const int w = b.Width() / 12;
  const int y0 = r.top - 9 * w;
  b.Normalize();
  b.Offset(0, b.Height() + w);
  dc.SelectStockObject(WHITE_BRUSH);
  dc.Rectangle(b);

  TRect q = TRect(b.left + w / 2, y0 - w / 2 - w, b.left + w / 2 + w, y0 - w / 2).Normalized();
  dc.SelectStockObject(BLACK_PEN);
  const std::unique_ptr<Environment> kinds[] = {
      std::make_unique<AirEnvironment>(),       std::make_unique<SplashEnvironment>(),
      std::make_unique<TidalEnvironment>(),     std::make_unique<LowWaterEnvironment>(),
      std::make_unique<ImmersionEnvironment>(), std::make_unique<SoilEnvironment>()};
  for (const auto &e : kinds) DrawLegendEntry(dc, q, params, *e);
}

void Durability::DrawLegendEntry(TDC &dc, TRect &q, const OutputParams &params, const Environment &e) const {
  dc.SelectStockObject(BLACK_PEN);
  dc.SelectObject(TBrush(e.Colour()));
  dc.Rectangle(q);
  const TRect t = q.OffsetBy(6 * q.Width() / 5, 0);
  const std::string text = BastraString(e.LabelId()) + RateText(e.MeanCorrosionRate(), params);
  dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
  dc.TextOut(t.left, t.top, text);
  q.Offset(0, -4 * q.Height() / 3);
}
