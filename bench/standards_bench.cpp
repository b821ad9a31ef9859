// Design values through a design standard, each call making and deleting
// its strategy object (the interface, the factor-of-safety method), on the
// unamended BS 8002 and on a custom standard made from it, against the
// closed forms written inline.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bs8002.h"
#include "customstandard.h"
#include "material.h"
#include "stress.h"

namespace {

// Three templates time one design call each on whatever standard they are given, and short
// wrappers pick the standard, so the built-in and the custom one run the same loop on the same
// inputs. The closed-form functions repeat the arithmetic on plain doubles. The registrations at
// the end group the three variants of each quantity, so that their times stand next to each other
// in the report.
constexpr int kCalls = 1000000;

// These two are built once, before main, so their construction is in no measured time.
const Steel steel;
const ActiveFailure active;

template <class S>
void AngleOfFriction(benchmark::State &state, const S &s) {
  const Angle phi(30.0);
  for (auto _ : state) benchmark::DoNotOptimize(s.DesignAngleOfFriction(phi, steel, active));
}

template <class S>
void UndrainedAdhesion(benchmark::State &state, const S &s) {
  const Pressure_t cu(80e3);
  for (auto _ : state) benchmark::DoNotOptimize(s.DesignUndrainedAdhesion(cu, steel, active));
}

template <class S>
void NettEarthPr(benchmark::State &state, const S &s) {
  const Pressure_t a(20e3), p(90e3), q(0.0);
  const Angle phi(30.0);
  for (auto _ : state) benchmark::DoNotOptimize(s.NettDesignEarthPr(true, a, p, phi, q));
}

// The temporary standard lives until the template returns, so it is made once per run and the loop
// times only the design calls.
void BS8002_AngleOfFriction(benchmark::State &st) { AngleOfFriction(st, BS8002Amd0()); }
void BS8002_UndrainedAdhesion(benchmark::State &st) { UndrainedAdhesion(st, BS8002Amd0()); }
void BS8002_NettDesignEarthPr(benchmark::State &st) { NettEarthPr(st, BS8002Amd0()); }
void Custom_AngleOfFriction(benchmark::State &st) { AngleOfFriction(st, CustomDesignStandard(BS8002Amd0())); }
void Custom_UndrainedAdhesion(benchmark::State &st) { UndrainedAdhesion(st, CustomDesignStandard(BS8002Amd0())); }
void Custom_NettDesignEarthPr(benchmark::State &st) { NettEarthPr(st, CustomDesignStandard(BS8002Amd0())); }

// BS 8002: delta = atan(0.75 tan(atan(tan phi / 1.2))) = atan(0.625 tan phi).
void ClosedForm_AngleOfFriction(benchmark::State &st) {
  // In radians, as std::tan needs; for 30 degrees the formula below gives atan(0.625 * 0.5774),
  // about 19.8 degrees.
  double phi = 30.0 * 3.14159265358979323846 / 180;
  // This makes the compiler treat phi as unknown; otherwise it could work out the whole formula at
  // compile time and the loop would time nothing.
  benchmark::DoNotOptimize(phi);
  for (auto _ : st) benchmark::DoNotOptimize(std::atan(0.75 * std::tan(std::atan(std::tan(phi) / 1.2))));
}

// 0.75 cu / 1.5
void ClosedForm_UndrainedAdhesion(benchmark::State &st) {
  double cu = 80e3;
  benchmark::DoNotOptimize(cu);
  // With cu = 80,000 this is 0.75 * 53,333 = 40,000.
  for (auto _ : st) benchmark::DoNotOptimize(0.75 * (cu / 1.5));
}

// gross method, F = 1: (a, p / F)
void ClosedForm_NettDesignEarthPr(benchmark::State &st) {
  double a = 20e3, p = 90e3, F = 1.0;
  benchmark::DoNotOptimize(a);
  // F is hidden from the compiler so that the division stays in the loop, although dividing by 1
  // leaves p at 90,000.
  benchmark::DoNotOptimize(F);
  for (auto _ : st) {
    double r[2] = {a, p / F};
    benchmark::DoNotOptimize(r);
  }
}

}  // namespace

// A fixed count replaces the library's own search for a long enough run, so each variant is
// averaged over the same million calls.
BENCHMARK(BS8002_AngleOfFriction)->Iterations(kCalls);
BENCHMARK(Custom_AngleOfFriction)->Iterations(kCalls);
BENCHMARK(ClosedForm_AngleOfFriction)->Iterations(kCalls);
BENCHMARK(BS8002_UndrainedAdhesion)->Iterations(kCalls);
BENCHMARK(Custom_UndrainedAdhesion)->Iterations(kCalls);
BENCHMARK(ClosedForm_UndrainedAdhesion)->Iterations(kCalls);
BENCHMARK(BS8002_NettDesignEarthPr)->Iterations(kCalls);
BENCHMARK(Custom_NettDesignEarthPr)->Iterations(kCalls);
BENCHMARK(ClosedForm_NettDesignEarthPr)->Iterations(kCalls);
