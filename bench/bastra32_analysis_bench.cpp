// The horizon steps of one earth-pressure pass over a 30 m wall in 20
// horizons: with points every 0.01 m (about 3000 points, the structural-
// force pass) and with the end points only (the pass the searches repeat).
// Each pass makes the horizons, then vertical stress, pore water, drained
// coefficients, ground and design pressures, nett pressures, shear forces
// and bending moments, and a deep copy of the list. Beside it, a plain loop
// doing the same arithmetic over arrays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <vector>

#include "horizon.h"
#include "layer.h"
#include "soiltypes.h"
#include "watertable.h"

namespace {

using analysis::Force;
using analysis::Length;
using analysis::Moment;
using analysis::Pressure;
using analysis::Ratio;

struct Ground {
  Sand sand{"sand", 3, 0, Soil::Peak, analysis::UnitWeight(18e3), analysis::UnitWeight(20e3), Angle(30), Pressure(0)};
  DrainedLayer layer{"sand", Length(40), Angle(0), Ratio(1), &sand};
  HydrostaticWaterTable water{"water", Length(0), true, Pressure(0), WaterTable::DensityQ(1000.0)};
};

void Pass(Ground &g, double interval, benchmark::State &state) {
  for (auto _ : state) {
    std::list<std::unique_ptr<Horizon>> horizons;
    for (int i = 0; i < 20; ++i) {
      horizons.push_back(std::make_unique<Horizon>(Length(1.5 * i), Length(1.5 * (i + 1)), Length(interval)));
      for (int side : {0, 1}) {
        horizons.back()->Attach(side, &g.layer, Length(0));
        horizons.back()->Attach(side, &g.water);
      }
    }
    for (int side : {0, 1}) {
      Pressure stress(0), pore(0);
      for (auto &h : horizons) stress = h->CalcVertStress(side, stress);
      for (auto &h : horizons) pore = h->CalcPorePr(side, false, pore);
      for (auto &h : horizons) h->SetDrainedEarthPrCoeffs(side, nullptr, nullptr);
    }
    for (auto &h : horizons) {
      h->CalcGroundPr(nullptr);
      h->CalcDesignPr(nullptr);
      std::unique_ptr<Horizon> upper(h->NettPr(nullptr, false, Pressure(1e12)));
      benchmark::DoNotOptimize(upper.get());
    }
    Force V(0);
    Moment M(0);
    for (auto &h : horizons) {
      h->CalcShearForces(V - h->HorzPropForce(), nullptr);
      h->CalcBendingMoments(M, nullptr);
      V = h->BottomSubHorizon()->ShearForce();
      M = h->BottomSubHorizon()->BendingMoment();
    }
    std::list<std::unique_ptr<Horizon>> copy;
    for (auto &h : horizons) copy.push_back(std::unique_ptr<Horizon>(h->Clone()));
    benchmark::DoNotOptimize(M);
    benchmark::DoNotOptimize(copy.size());
  }
}

void HorizonPassFine(benchmark::State &state) {
  Ground g;
  Pass(g, 0.01, state);
}
void HorizonPassEndPoints(benchmark::State &state) {
  Ground g;
  Pass(g, std::numeric_limits<double>::infinity(), state);
}

// The same arithmetic over arrays: stresses, water, K x sigma'v, nett
// pressure and the exact integration of shear and moment, then a copy.
void PlainLoop(double interval, benchmark::State &state) {
  const double Ka = 0.2911, Kp = 4.807, gw = 9806.65;
  for (auto _ : state) {
    std::vector<double> z;
    for (int i = 0; i < 20; ++i) {
      const double top = 1.5 * i, bottom = 1.5 * (i + 1);
      if (std::isfinite(interval))
        for (double d = top; d < bottom; d += interval) z.push_back(d);
      else
        z.push_back(top);
      z.push_back(bottom);
    }
    const std::size_t n = z.size();
    std::vector<double> sv(n), u(n), pa(n), pp(n), p(n), V(n), M(n);
    for (std::size_t i = 0; i < n; ++i) {
      sv[i] = 20e3 * z[i];
      u[i] = gw * z[i];
      pa[i] = Ka * (sv[i] - u[i]) + u[i];
      pp[i] = Kp * (sv[i] - u[i]) + u[i];
      p[i] = pa[i] - pp[i];
    }
    for (std::size_t i = 1; i < n; ++i) {
      const double L = z[i] - z[i - 1];
      V[i] = V[i - 1] + (p[i - 1] + p[i]) / 2 * L;
      M[i] = M[i - 1] - V[i - 1] * L - (2 * p[i - 1] + p[i]) * L * L / 6;
    }
    std::vector<double> copy(M);
    benchmark::DoNotOptimize(copy.data());
  }
}
void PlainLoopFine(benchmark::State &state) { PlainLoop(0.01, state); }
void PlainLoopEndPoints(benchmark::State &state) { PlainLoop(std::numeric_limits<double>::infinity(), state); }

BENCHMARK(HorizonPassFine)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoopFine)->Unit(benchmark::kMicrosecond);
BENCHMARK(HorizonPassEndPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoopEndPoints)->Unit(benchmark::kMicrosecond);

}  // namespace
