// The first range query of fresh soils: the soil reads its property file
// (four opens for a soil with cohesion, six for a cohesive soil) before it
// answers. Measured per soil type over batches of 1,000 new soils.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "soiltypes.h"

namespace {

template <class T>
void FirstRangeQuery(benchmark::State &state) {
  constexpr int batch = 1000;
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) {
      T soil("bench");
      benchmark::DoNotOptimize(soil.DefaultDryDensity());
    }
  }
  state.SetItemsProcessed(state.iterations() * batch);
}

BENCHMARK_TEMPLATE(FirstRangeQuery, Gravel)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FirstRangeQuery, Sand)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FirstRangeQuery, GranularSilt)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FirstRangeQuery, CohesiveSilt)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FirstRangeQuery, Clay)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FirstRangeQuery, Organic)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FirstRangeQuery, GranularFill)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FirstRangeQuery, CohesiveFill)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FirstRangeQuery, Chalk)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FirstRangeQuery, Rock)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FirstRangeQuery, RiverSoil)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FirstRangeQuery, CustomSoil)->Unit(benchmark::kMillisecond);

}  // namespace
