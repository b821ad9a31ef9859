// The whole earth-pressure calculation of a stage (model building and every
// step; the solution itself does nothing here) on a 30 m propped wall in a
// 12 m excavation, five drained layers, water on both sides and a strip
// surcharge: Calculate(false), which a search repeats 15 to 40 times, and
// Calculate(true) with points every 0.01 m. Beside it, a plain loop over
// arrays doing the same arithmetic for the same points: vertical stress,
// pore pressure, K x effective stress and the nett pressure.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "borehole.h"
#include "diaphragmwall.h"
#include "earthpressures.h"
#include "excavation.h"
#include "layer.h"
#include "material.h"
#include "prop.h"
#include "soiltypes.h"
#include "stage.h"
#include "linestrip.h"
#include "watertable.h"

namespace {

using analysis::Length;
using analysis::Pressure;
using analysis::Ratio;

class Bench : public EarthPressures {
 public:
  using EarthPressures::EarthPressures;
  EarthPressures *Clone() const override { return new Bench(*this); }
  void Solve() override {}
  void CalcStructuralForces() override {}
  bool IsInEquilibrium() const override { return true; }
  Moment OutOfBalanceMoment() const override { return Moment(0.0); }
  std::string StreamableName() const override { return "Bench"; }
};

struct Site {
  std::vector<std::unique_ptr<Sand>> soils;
  std::vector<std::unique_ptr<DrainedLayer>> layers[2];
  Borehole borehole[2] = {Borehole("B0"), Borehole("B1")};
  DiaphragmWall wall{"wall", Length(30), Length(0), Length(0.8), new Concrete()};
  HorizontalExcavation dig{"dig", Length(12)};
  HorizontalProp prop{"prop", Length(1), Length(3), Prop::Flexibility(0), Prop::Force(0), false};
  HydrostaticWaterTable behind{"behind", Length(3), true, Pressure(0), WaterTable::DensityQ(1000.0)};
  HydrostaticWaterTable front{"front", Length(13), true, Pressure(0), WaterTable::DensityQ(1000.0)};
  std::unique_ptr<Surcharge> strip;
  Stage stage{"stage", false};

  Site() {
    const double phi[] = {28, 30, 32, 34, 36};
    for (int i = 0; i < 5; ++i)
      soils.push_back(std::make_unique<Sand>("sand", 3, 0, Soil::Peak, analysis::UnitWeight(18e3),
                                             analysis::UnitWeight(20e3), Angle(phi[i]), Pressure(0)));
    for (int side = 0; side < 2; ++side) {
      for (int i = 0; i < 5; ++i) {
        layers[side].push_back(std::make_unique<DrainedLayer>("layer", Length(8), Angle(0), Ratio(1), soils[i].get()));
        borehole[side].AddLayer(layers[side].back().get());
      }
      stage.Add(&borehole[side], side);
    }
    stage.Add(&wall);
    stage.Add(&dig);
    stage.Add(&prop);
    stage.Add(&behind, 0);
    stage.Add(&front, 1);
    strip = std::make_unique<ParaStripSurcharge>("strip", Pressure(20e3), Length(0), Length(2), Length(3),
                                                 Action::Variable, Action::Unfavourable, Ratio(1), nullptr);
    stage.Add(strip.get(), 0);
  }
  ~Site() {
    stage.Remove(*strip);
    stage.Remove(front);
    stage.Remove(behind);
    stage.Remove(prop);
    stage.Remove(dig);
    stage.Remove(wall);
    for (int side = 0; side < 2; ++side) stage.Remove(borehole[side]);
  }
};

void Calculate(benchmark::State &state, bool structural) {
  Site site;
  Bench c(2, &site.stage, nullptr, nullptr);
  int points = 0;
  for (auto _ : state) {
    c.Calculate(structural);
    benchmark::DoNotOptimize(c.Horizons().back());
  }
  for (const Horizon *h : c.Horizons()) points += h->NumSubHorizons();
  state.counters["points"] = points;
  state.counters["horizons"] = c.NumHorizons();
}

void BM_CalculateEndPoints(benchmark::State &state) { Calculate(state, false); }
void BM_CalculateStructural(benchmark::State &state) { Calculate(state, true); }
BENCHMARK(BM_CalculateEndPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalculateStructural)->Unit(benchmark::kMicrosecond);

// The same points as Calculate(false) with the five layers' Rankine
// coefficients: per side vertical stress, hydrostatic pore pressure, K x
// effective stress, then the nett pressure.
void BM_PlainLoop(benchmark::State &state) {
  Site site;
  Bench c(2, &site.stage, nullptr, nullptr);
  c.Calculate(false);
  std::vector<double> z, gamma, K[2];
  for (const Horizon *h : c.Horizons())
    for (const SubHorizon *s : h->SubHorizons()) {
      z.push_back(s->Depth().Value());
      gamma.push_back(20e3);
      K[0].push_back(0.3);
      K[1].push_back(3.0);
    }
  const std::size_t n = z.size();
  std::vector<double> sv(n), u(n), p[2] = {std::vector<double>(n), std::vector<double>(n)}, nett(n);
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      const double surface = side == 0 ? 0.0 : 12.0, water = side == 0 ? 3.0 : 13.0;
      double stress = 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        if (z[i] < surface) {
          sv[i] = u[i] = p[side][i] = 0.0;
          continue;
        }
        if (i > 0 && z[i - 1] >= surface) stress += gamma[i] * (z[i] - z[i - 1]);
        sv[i] = stress;
        u[i] = z[i] > water ? 9806.65 * (z[i] - water) : 0.0;
        p[side][i] = std::max(0.0, K[side][i] * (sv[i] - u[i])) + u[i];
      }
    }
    for (std::size_t i = 0; i < n; ++i) nett[i] = p[0][i] - p[1][i];
    benchmark::DoNotOptimize(nett.data());
  }
  state.counters["points"] = static_cast<double>(n);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
