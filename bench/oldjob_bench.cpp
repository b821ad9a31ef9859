// Reading and writing a job file of 2,000 records in each list: the
// in-memory image against the core profile, which rereads and rewrites the
// whole file for every key.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "anchor.h"
#include "bastradoc.h"
#include "borehole.h"
#include "diaphragmwall.h"
#include "excavation.h"
#include "ground.h"
#include "jobdocument.h"
#include "layer.h"
#include "linestrip.h"
#include "load.h"
#include "material.h"
#include "oldjob.h"
#include "profile.h"
#include "prop.h"
#include "soiltypes.h"
#include "stage.h"
#include "surchmethod.h"
#include "watertable.h"

namespace {

std::string TempPath(const char *name) {
  return (std::filesystem::temp_directory_path() / (std::string("oldjob_bench_") + name + ".JOB")).string();
}

// Gives the document its single records (project, ground surface, wall), then n entries in each
// list. The objects are made with new and handed over; nothing here deletes them.
void Fill(OldBastraDoc &doc, int n) {
  doc.SetProjectInfo(new OldProjectInfo("Company", "Project", "Notes", "P1", "Engineer", 1, 100));
  doc.SetGroundSurface(new OldGroundSurface(100.0));
  doc.SetWall(new OldWall());
  const double values[9] = {};
  for (int i = 0; i < n; ++i) {
    doc.AddSoil(new OldSoil("Soil", 0x3000, 0x70, 18, 20, 25 + i % 10, 0, 50, 0, 100, OldSoil::DefaultActive(),
                            OldSoil::DefaultPassive()));
    // The second number falls by one per layer, from 100 down to -1899 when n is 2,000, so the
    // records differ in text as well as in key.
    doc.AddLayer(new OldLayer(2, 100 - i, 1, 0, 1, 1, 0, values, 0));
    doc.AddWaterTable(new OldWaterTable(1, {0, 0}, {9.81, 9.81}, {false, false}, {98, 98}, 2));
    doc.AddProp(new OldProp(0, 99 - i * 0.01, 50, 1e-8, 3, 0, 0, 0));
    doc.AddSurcharge(new OldSurcharge(0, 10, "kPa", {0, 0, 0, 0}, 100, 0, 0));
    doc.AddLoad(new OldLoad(0, 100, "kN/m", 100, 0.3));
    // A stage gets one water table flag and one prop flag however large n is. Its record therefore
    // stays short, and the stage list grows in step with n, not with its square.
    OldStage *s = new OldStage("Stage", 95 - i * 0.01);
    s->AddWaterTableFlag(true);
    s->AddPropFlag(true);
    doc.AddStage(s);
  }
}

// The document is built once, outside the loop, so the time is that of Write alone. From the
// second pass on, the file already exists.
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
    // Constructed and destroyed within the pass: the time covers freeing the records as well as
    // reading them.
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
  // The composed image supplies both the keys and the values, so the profile is given the same
  // text that the image holds.
  const JobFileImage image = doc.Compose();
  const std::string path = TempPath("core");
  for (auto _ : state) {
    // Without this, a later pass would meet the keys of the one before and replace them instead of
    // adding them. The removal is part of the timed pass.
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
// 200 records, not 2,000: with quadratic cost, ten times the records would take about a hundred
// times as long. Keep the sizes in mind when setting this figure beside the image benchmarks.
BENCHMARK(BM_CoreProfileWrite)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CoreProfileRead(benchmark::State &state) {
  OldBastraDoc doc;
  Fill(doc, static_cast<int>(state.range(0)));
  const JobFileImage image = doc.Compose();
  const std::string path = TempPath("core_read");
  // The file is saved whole from the image, before the timing, which avoids the slow key-by-key
  // write. The image then serves as the list of keys to ask for.
  image.Save(path);
  for (auto _ : state) {
    // Summing the lengths gives the reads a result that DoNotOptimize can hold on to.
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

// A document of n objects of every family (supports half props, half
// anchors) over the given number of stages, each stage holding every
// object on the side its record can hold. (A stage record of so many
// flags is longer than the file's 254 characters: the whole document is
// converted, not written.)
void FillDocument(BastraDoc &doc, int n, int stages) {
  using Length = Quantity<0, 1, 0, double>;
  doc.OrdnanceDatum(Length(100.0));
  auto *ground = new HorizontalGround("Ground");
  auto *wall = new DiaphragmWall("Wall", Length(20.0), Length(0.0), Length(0.8),
                                 new Concrete(Modulus_t(30e9), Concrete::defDensity));
  doc.Add(ground);
  doc.Add(wall);
  // What goes on side 0 and on side 1 of a stage. The lists are gathered once and hold pointers,
  // so all stages share the same objects.
  std::vector<EngineeringObject *> retained, excavated;
  auto *borehole = new Borehole("Borehole 1");
  std::vector<EngineeringObject *> objects;
  const Support::Flexibility c(1e-8);
  for (int i = 0; i < n; ++i) {
    const std::string k = std::to_string(i + 1);
    auto *soil = new Clay("Clay " + k);
    auto *layer = new UndrainedLayer("Layer " + k, Length(0.005), Angle(0.0), Layer::def_OCR, soil);
    borehole->AddLayer(layer);
    auto *table = new HydrostaticWaterTable("Table " + k, Length(2.0), false, Quantity<1, -1, -2, double>(0.0),
                                            WaterTable::pureDensity);
    // Even i makes a prop, odd i an anchor. The cast gives both branches of the conditional one
    // type, as the two classes' pointers do not convert to each other. The position moves by 0.001
    // each time, from 1.0 to 2.999 for 2,000 supports.
    Support *support = i % 2 ? static_cast<Support *>(new SimpleAnchor("Anchor " + k, Length(1.0 + i * 0.001),
                                                                       Angle(20.0), Length(2.0), c,
                                                                       Support::Force(0.0), true))
                             : new HorizontalProp("Prop " + k, Length(1.0 + i * 0.001), Length(2.0), c,
                                                  Support::Force(0.0), true);
    auto *strip = new ParaStripSurcharge("Strip " + k, surch::Pressure(10e3), Length(0.0), Length(1.0),
                                         Length(2.0), Action::Permanent, Action::Unfavourable,
                                         Quantity<0, 0, 0, double>(1.0), new Krey());
    auto *load = new VerticalForce("Load " + k, Load::LineForce(1e3), Length(0.5), Length(0.0),
                                   Action::def_duration, Action::def_effect);
    // The list type is spelled out because the six pointers differ in type and none could be
    // deduced from the braces.
    for (EngineeringObject *o : std::initializer_list<EngineeringObject *>{soil, layer, table, support, strip, load})
      objects.push_back(o);
    // Soils and layers are not put on a side here; they reach the stage through the borehole. With
    // n = 2,000, side 0 receives 5,000 objects from these lists (tables, strips, anchors) and side
    // 1 receives 3,000 (loads, props).
    retained.push_back(table);
    retained.push_back(strip);
    (i % 2 ? retained : excavated).push_back(support);
    excavated.push_back(load);
  }
  // Added once all its layers are in place. For n = 2,000 the list then holds 12,001 objects.
  objects.push_back(borehole);
  doc.Add(objects);
  for (int s = 0; s < stages; ++s) {
    auto *stage = new Stage("Stage " + std::to_string(s + 1), false);
    // Each stage has its own cut, 0.1 deeper than the last: 1.0 to 2.9 over twenty stages.
    auto *cut = new HorizontalExcavation("Cut " + std::to_string(s + 1), Length(1.0 + 0.1 * s));
    doc.Add(stage);
    doc.Add(cut);
    stage->Add(ground);
    stage->Add(wall);
    stage->Add(cut);
    stage->Add(borehole, 0);
    stage->Add(borehole, 1);
    // Straight onto the sides: the stage's own Add searches the side first.
    stage->Side(0).insert(stage->Side(0).end(), retained.begin(), retained.end());
    // Skipping the search means nothing here guards against duplicates. None arise, because the
    // stage is new and each object occurs once in its list.
    stage->Side(1).insert(stage->Side(1).end(), excavated.begin(), excavated.end());
  }
}

// The old document made in a pass is destroyed at the end of that pass, so its release is included
// in the time, unlike in the import below.
void BM_DocumentExport(benchmark::State &state) {
  BastraDoc doc;
  FillDocument(doc, 2000, 20);
  for (auto _ : state) {
    std::unique_ptr<OldBastraDoc> job = ConvertToOldDoc(doc);
    benchmark::DoNotOptimize(job->StageCount());
  }
}
BENCHMARK(BM_DocumentExport)->Unit(benchmark::kMillisecond);

void BM_DocumentImport(benchmark::State &state) {
  BastraDoc doc;
  FillDocument(doc, 2000, 20);
  const std::unique_ptr<OldBastraDoc> job = ConvertToOldDoc(doc);
  for (auto _ : state) {
    // A fresh target for each pass, so that objects from one import are not there to be met by the
    // next.
    auto target = std::make_unique<BastraDoc>();
    ImportJobDocument(*target, *job);
    benchmark::DoNotOptimize(target->Objects().size());
    state.PauseTiming();
    // Freed by hand while the clock is stopped. Left to the end of the scope, the destruction
    // would fall after ResumeTiming and be counted as import time.
    target.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DocumentImport)->Unit(benchmark::kMillisecond);
}  // namespace
