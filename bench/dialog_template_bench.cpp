// Parsing dialog templates of many controls: the check that no id is given
// twice must stay linear in the number of controls.
#include <benchmark/benchmark.h>

#include <string>

#include "resource.h"

static void BM_ParseDialogTemplate(benchmark::State &state) {
  const int controls = static_cast<int>(state.range(0));
  std::string text = "DIALOG 0 0 400 300\n";
  for (int id = 1; id <= controls; ++id) text += "CONTROL " + std::to_string(id) + " STATIC \"\" 0 0 10 10\n";
  for (auto _ : state) benchmark::DoNotOptimize(TDialogTemplate::Parse(text, "bench"));
  state.SetComplexityN(controls);
}
BENCHMARK(BM_ParseDialogTemplate)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();
