// 10,000 passive coefficients from each table method, each from a fresh
// method object, as the earth pressure analysis makes them: with the
// process's cache of parsed tables, and with the cache emptied before every
// coefficient (each object reading its file again).
#include <benchmark/benchmark.h>

#include "coefftables.h"
#include "epcoeffsdll.h"

namespace {

constexpr int evaluations = 10000;

template <class Method>
void KpFromFreshMethods(benchmark::State &state, bool cached) {
  const LimitingCoeffs::Pressure noC(0.0);
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < evaluations; ++i) {
      if (!cached) SetCoeffDataFolder("");  // forgets the parsed tables
      Method m;
      const double phi = 26 + (i % 140) * 0.1;  // 26 .. 39.9 degrees
      m.Set(Angle(phi), Angle(phi * 2 / 3), noC, noC, Angle(0));
      sum += m.Kp().Value();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * evaluations);
}

void BM_PackshawKp(benchmark::State &s) { KpFromFreshMethods<Packshaw>(s, true); }
void BM_CaquotKeriselKp(benchmark::State &s) { KpFromFreshMethods<CaquotKerisel>(s, true); }
void BM_KeriselAbsiKp(benchmark::State &s) { KpFromFreshMethods<KeriselAbsi>(s, true); }
void BM_PackshawKpUncached(benchmark::State &s) { KpFromFreshMethods<Packshaw>(s, false); }
void BM_CaquotKeriselKpUncached(benchmark::State &s) {
  KpFromFreshMethods<CaquotKerisel>(s, false);
}
void BM_KeriselAbsiKpUncached(benchmark::State &s) { KpFromFreshMethods<KeriselAbsi>(s, false); }

BENCHMARK(BM_PackshawKp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaquotKeriselKp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeriselAbsiKp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackshawKpUncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaquotKeriselKpUncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeriselAbsiKpUncached)->Unit(benchmark::kMillisecond);

}  // namespace
