// Reading and writing a job file of 2,000 records in each list: the
// in-memory image against the core profile, which rereads and rewrites the
// whole file for every key.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "oldjob.h"
#include "profile.h"

namespace {

std::string TempPath(const char *name) {
  return (std::filesystem::temp_directory_path() / (std::string("oldjob_bench_") + name + ".JOB")).string();
}

void Fill(OldBastraDoc &doc, int n) {
  doc.SetProjectInfo(new OldProjectInfo("Company", "Project", "Notes", "P1", "Engineer", 1, 100));
  doc.SetGroundSurface(new OldGroundSurface(100.0));
  doc.SetWall(new OldWall());
  const double values[9] = {};
  for (int i = 0; i < n; ++i) {
    doc.AddSoil(new OldSoil("Soil", 0x3000, 0x70, 18, 20, 25 + i % 10, 0, 50, 0, 100, OldSoil::DefaultActive(),
                            OldSoil::DefaultPassive()));
    doc.AddLayer(new OldLayer(2, 100 - i, 1, 0, 1, 1, 0, values, 0));
    doc.AddWaterTable(new OldWaterTable(1, {0, 0}, {9.81, 9.81}, {false, false}, {98, 98}, 2));
    doc.AddProp(new OldProp(0, 99 - i * 0.01, 50, 1e-8, 3, 0, 0, 0));
    doc.AddSurcharge(new OldSurcharge(0, 10, "kPa", {0, 0, 0, 0}, 100, 0, 0));
    doc.AddLoad(new OldLoad(0, 100, "kN/m", 100, 0.3));
    OldStage *s = new OldStage("Stage", 95 - i * 0.01);
    s->AddWaterTableFlag(true);
    s->AddPropFlag(true);
    doc.AddStage(s);
  }
}

void BM_JobImageWrite(benchmark::State &state) {
  OldBastraDoc doc;
  Fill(doc, 2000);
  const std::string path = TempPath("image");
  for (auto _ : state) doc.Write(path.c_str());
  std::remove(path.c_str());
}
BENCHMARK(BM_JobImageWrite)->Unit(benchmark::kMillisecond);

void BM_JobImageRead(benchmark::State &state) {
  OldBastraDoc doc;
  Fill(doc, 2000);
  const std::string path = TempPath("image_read");
  doc.Write(path.c_str());
  for (auto _ : state) {
    OldBastraDoc read(path.c_str());
    benchmark::DoNotOptimize(read.StageCount());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_JobImageRead)->Unit(benchmark::kMillisecond);

// The same values key by key through the core profile (records in each
// list given by the argument: the per-key rewrite is quadratic).
void BM_CoreProfileWrite(benchmark::State &state) {
  OldBastraDoc doc;
  Fill(doc, static_cast<int>(state.range(0)));
  const JobFileImage image = doc.Compose();
  const std::string path = TempPath("core");
  for (auto _ : state) {
    std::remove(path.c_str());
    for (const char *section : {"Soils", "Layers", "Water Tables", "Props", "Surcharges", "Loads", "Stages"}) {
      Profile p(section, path);
      for (const std::string &key : image.Keys(section)) {
        std::string v;
        image.Find(section, key, v);
        p.WriteString(key.c_str(), v);
      }
    }
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_CoreProfileWrite)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CoreProfileRead(benchmark::State &state) {
  OldBastraDoc doc;
  Fill(doc, static_cast<int>(state.range(0)));
  const JobFileImage image = doc.Compose();
  const std::string path = TempPath("core_read");
  image.Save(path);
  for (auto _ : state) {
    std::size_t total = 0;
    for (const char *section : {"Soils", "Layers", "Water Tables", "Props", "Surcharges", "Loads", "Stages"}) {
      Profile p(section, path);
      for (const std::string &key : image.Keys(section)) total += p.GetString(key.c_str()).size();
    }
    benchmark::DoNotOptimize(total);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_CoreProfileRead)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
