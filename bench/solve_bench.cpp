// One trial of the required-embedment searches: the whole earth-pressure
// calculation with its solution, as a search repeats it for each trial
// wall length. (a) A cantilever in a 5 m excavation, dry sand of phi' 30
// degrees and 18 kN/m3, Rankine (a smooth wall), unit factors and the 20 %
// toe-in (no standard); then the structural forces at the wall that is
// just in equilibrium. (b) A wall with three props (1, 4 and 7 m) in a 9 m
// excavation: the multi-propped model with its inner calculation. (c) A
// low prop (5 m in a 6 m excavation) with points every 25 mm below it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <list>
#include <memory>
#include <vector>

#include "borehole.h"
#include "diaphragmwall.h"
#include "excavation.h"
#include "layer.h"
#include "limeq.h"
#include "limitingcoeffs.h"
#include "lowproppedmodel.h"
#include "material.h"
#include "multipropped.h"
#include "prop.h"
#include "soiltypes.h"
#include "stage.h"

namespace {

using analysis::Length;
using analysis::Pressure;
using analysis::Ratio;

struct Site {
  Sand sand;
  std::unique_ptr<DrainedLayer> layer[2];
  Borehole borehole[2] = {Borehole("B0"), Borehole("B1")};
  DiaphragmWall wall;
  HorizontalExcavation dig;
  std::list<HorizontalProp> props;
  Stage stage{"stage", false};

  Site(double height, double excavation, const std::vector<double> &propDepths)
      : sand("sand", 3, 0, Soil::Peak, analysis::UnitWeight(18e3), analysis::UnitWeight(18e3), Angle(30), Pressure(0)),
        wall("wall", Length(height), Length(0), Length(0.8), new Concrete()),
        dig("dig", Length(excavation)) {
    auto *smooth = new CustomSoilStructureInterface();
    const ActiveFailure active;
    const PassiveFailure passive;
    for (const FailureState *s : {static_cast<const FailureState *>(&active), static_cast<const FailureState *>(&passive)}) {
      smooth->FrictionRatio(Ratio(0), *s);
      smooth->DrainedAdhesionRatio(Ratio(0), *s);
      smooth->UndrainedAdhesionRatio(Ratio(0), *s);
    }
    wall.SetInterface(smooth);
    for (int side = 0; side < 2; ++side) {
      layer[side] = std::make_unique<DrainedLayer>("layer", Length(40), Angle(0), Ratio(1), &sand);
      borehole[side].AddLayer(layer[side].get());
      stage.Add(&borehole[side], side);
    }
    stage.Add(&wall);
    stage.Add(&dig);
    for (double d : propDepths) {
      props.emplace_back("prop", Length(d), Length(3), Prop::Flexibility(0), Prop::Force(0), false);
      stage.Add(static_cast<Prop *>(&props.back()));
    }
  }
  ~Site() {
    for (HorizontalProp &p : props) stage.Remove(p);
    stage.Remove(dig);
    stage.Remove(wall);
    for (int side = 0; side < 2; ++side) stage.Remove(borehole[side]);
  }
};

template <class Method>
void Trial(benchmark::State &state, double height, double excavation, const std::vector<double> &props) {
  Site site(height, excavation, props);
  Method c(2, &site.stage, nullptr, nullptr);
  for (auto _ : state) {
    c.Calculate(false);
    benchmark::DoNotOptimize(c.OutOfBalanceMoment());
  }
  int points = 0;
  for (const Horizon *h : c.Horizons()) points += h->NumSubHorizons();
  state.counters["horizons"] = c.NumHorizons();
  state.counters["points"] = points;
}

void BM_CantileverTrial(benchmark::State &state) { Trial<LimEqEarthPressures>(state, 10, 5, {}); }
void BM_ThreePropTrial(benchmark::State &state) { Trial<MultiPrEarthPressures>(state, 14, 9, {1, 4, 7}); }
void BM_LowPropTrial(benchmark::State &state) { Trial<LowProppedEarthPressures>(state, 9, 6, {5}); }
BENCHMARK(BM_CantileverTrial)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreePropTrial)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LowPropTrial)->Unit(benchmark::kMicrosecond);

// The structural forces of the cantilever just in equilibrium: moments
// balance about the toe when Ka (5 + d)^3 = Kp d^3, the wall 5 + 1.2 d long.
void BM_CantileverStructuralForces(benchmark::State &state) {
  const double ka = 1.0 / 3, kp = 3.0;
  const double d = 5 / (std::cbrt(kp / ka) - 1);
  Site site(5 + 1.2 * d, 5, {});
  LimEqEarthPressures c(2, &site.stage, nullptr, nullptr);
  for (auto _ : state) {
    c.Calculate(false);
    c.CalcStructuralForces();
    benchmark::DoNotOptimize(c.MaxMoment());
  }
  int points = 0;
  for (const Horizon *h : c.Horizons()) points += h->NumSubHorizons();
  state.counters["points"] = points;
}
BENCHMARK(BM_CantileverStructuralForces)->Unit(benchmark::kMicrosecond);

}  // namespace
