// Quantity arithmetic against the same arithmetic on plain doubles: the
// vertical stress gamma z of 10^6 (unit weight, depth) pairs, summed, then
// scaled by a coefficient. The two figures should agree within noise.
#include <benchmark/benchmark.h>

#include <vector>

#include "quantity.h"

namespace {

using UnitWeight = Quantity<1, -2, -2>;
using Depth = Quantity<0, 1, 0>;
using Pressure = Quantity<1, -1, -2>;
using Ratio = Quantity<0, 0, 0>;

constexpr int count = 1000000;

std::vector<double> Numbers(double first, double step) {
  std::vector<double> v(count);
  for (int i = 0; i < count; ++i) v[i] = first + step * (i % 1000);
  return v;
}

void BM_StressPlainDoubles(benchmark::State &state) {
  const std::vector<double> gamma = Numbers(17000, 3), z = Numbers(0.1, 0.02);
  std::vector<double> sigma(count);
  for (auto _ : state) {
    double total = 0;
    for (int i = 0; i < count; ++i) {
      sigma[i] = gamma[i] * z[i] * 0.5 + 1000.0;
      total += sigma[i];
    }
    benchmark::DoNotOptimize(total);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StressPlainDoubles);

void BM_StressQuantities(benchmark::State &state) {
  std::vector<UnitWeight> gamma;
  std::vector<Depth> z;
  gamma.reserve(count);
  z.reserve(count);
  for (double g : Numbers(17000, 3)) gamma.emplace_back(g);
  for (double d : Numbers(0.1, 0.02)) z.emplace_back(d);
  std::vector<Pressure> sigma(count);
  const Ratio k(0.5);
  const Pressure surcharge(1000.0);
  for (auto _ : state) {
    Pressure total(0.0);
    for (int i = 0; i < count; ++i) {
      sigma[i] = gamma[i] * z[i] * k.Value() + surcharge;
      total += sigma[i];
    }
    benchmark::DoNotOptimize(total);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StressQuantities);

// The same sums with quantities made on the fly from the plain arrays: the
// arithmetic alone, without the larger objects' memory traffic.
void BM_StressQuantitiesOnTheFly(benchmark::State &state) {
  const std::vector<double> gamma = Numbers(17000, 3), z = Numbers(0.1, 0.02);
  std::vector<double> sigma(count);
  const Ratio k(0.5);
  const Pressure surcharge(1000.0);
  for (auto _ : state) {
    Pressure total(0.0);
    for (int i = 0; i < count; ++i) {
      const Pressure s = UnitWeight(gamma[i]) * Depth(z[i]) * k.Value() + surcharge;
      sigma[i] = s.Value();
      total += s;
    }
    benchmark::DoNotOptimize(total);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StressQuantitiesOnTheFly);

}  // namespace
