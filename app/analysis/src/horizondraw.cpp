// The diagrams of a horizon beside the wall line.
#include <vector>

#include "dc.h"
#include "horizon.h"
#include "drawunits.h"

using analysis::Length;

// Plots each point's value across and its depth down. The depth is negated, so deeper points get a
// smaller y.
void Horizon::BaseDrawOp::operator()(const Horizon *horizon) {
  if (!horizon || horizon->subHorizons.empty()) return;
  std::vector<TPoint> points;
  points.reserve(horizon->subHorizons.size() + 2);
  for (const SubHorizon *s : horizon->subHorizons) {
    const int x = ToLogicalUnits(Length(Value(*s) * scale->Value()));
    const int y = -ToLogicalUnits(s->Depth());
    points.emplace_back(x, y);
  }
  if (fill) {
    std::vector<TPoint> polygon;
    polygon.reserve(points.size() + 2);
    // A filled diagram is closed along the wall line: x = 0 is added at the first and last levels.
    polygon.emplace_back(0, points.front().y);
    polygon.insert(polygon.end(), points.begin(), points.end());
    polygon.emplace_back(0, points.back().y);
    dc.Polygon(polygon.data(), static_cast<int>(polygon.size()));
  } else {
    dc.MoveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) dc.LineTo(points[i]);
  }
}

double Horizon::StressDrawOp::Value(const SubHorizon &s) const {
  const double v = (s.*accessor)(side).Value();
  // Side 0 is mirrored, so positive stresses of the two sides fall on opposite sides of the wall
  // line.
  return side == 0 ? -v : v;
}
