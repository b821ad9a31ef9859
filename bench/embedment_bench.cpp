// The required-embedment commands end to end, on stages built in memory:
// (a) the minimum safe embedment and the structural forces of a cantilever
// in 5 m of dry sand, every factor 1; (b) as built, minimum safe
// embedment, maximised safety factors and structural forces of a 30 m
// single-propped wall in five layers with water, tan phi' factored by 1.2;
// (c) the minimum safe embedment of a wall with three props. Each reports the trials of its searches and the
// time of one trial (seconds per trial in "per_trial").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "borehole.h"
#include "bs8002.h"
#include "customstandard.h"
#include "diaphragmwall.h"
#include "earthprcommands.h"
#include "earthpressures.h"
#include "excavation.h"
#include "exceptions.h"
#include "ground.h"
#include "layer.h"
#include "limitingcoeffs.h"
#include "message.h"
#include "prop.h"
#include "soiltypes.h"
#include "stage.h"
#include "standardkinds.h"
#include "strategies.h"
#include "unitstandard.h"
#include "watertable.h"
#include "resultdump.h"

namespace {

using Length = Stage::Length;

// The settings of a run of its own, never the user's.
void PrivateSettings() {
  static const std::string file = (std::filesystem::temp_directory_path() / "embedment_bench.ini").string();
  setenv("BASTRA_SETTINGS", file.c_str(), 1);
}

// The standard of every factor 1, with Rankine's coefficients.
std::unique_ptr<CustomDesignStandard> UnitStandard() {
  auto s = UnitFactorStandard();
  s->SetLimitingCoeffs(new Rankine);
  return s;
}

// A stage and every object it refers to.
struct Site {
  std::vector<std::unique_ptr<EngineeringObject>> objects;
  std::vector<std::unique_ptr<Soil>> soils;
  Stage stage{"Stage", false};
  template <class T>
  T *Keep(T *o) {
    objects.emplace_back(o);
    return o;
  }
  ~Site() {
    stage.EraseCommands();
    for (auto &o : objects) stage.Remove(*o);
  }
};

// Layers of (thickness m, phi deg, dry and wet unit weight kN/m3) on both
// sides.
void AddLayers(Site &s, const std::vector<std::vector<double>> &layers) {
  for (int side = 0; side < 2; ++side) {
    auto *borehole = new Borehole(side ? "B1" : "B0");
    for (const auto &l : layers) {
      s.soils.push_back(std::make_unique<Sand>("sand", 3, 0, Soil::Peak, analysis::UnitWeight(l[2] * 1e3),
                                               analysis::UnitWeight(l[3] * 1e3), Angle(l[1]), analysis::Pressure(0)));
      borehole->AddLayer(s.Keep(new DrainedLayer("layer", Length(l[0]), Angle(0), Layer::Ratio(1), s.soils.back().get())));
    }
    s.stage.Add(s.Keep(borehole), side);
  }
}

void Cantilever(Site &s) {
  AddLayers(s, {{40, 30, 18, 18}});
  s.stage.Add(s.Keep(new HorizontalGround("G")), 0);
  s.stage.Add(static_cast<Excavation *>(s.Keep(new HorizontalExcavation("E", Length(5)))));
  s.stage.Add(s.Keep(new DiaphragmWall("W", Length(15), Length(0), Length(0.8), nullptr)), 0);
}

void SinglePropped(Site &s) {
  AddLayers(s, {{3, 32, 17, 20}, {4, 30, 18, 20}, {5, 34, 18, 21}, {8, 36, 19, 21}, {20, 38, 19, 21}});
  s.stage.Add(s.Keep(new HorizontalGround("G")), 0);
  s.stage.Add(static_cast<Excavation *>(s.Keep(new HorizontalExcavation("E", Length(12)))));
  s.stage.Add(s.Keep(new DiaphragmWall("W", Length(30), Length(0), Length(0.8), nullptr)), 0);
  s.stage.Add(static_cast<Prop *>(
      s.Keep(new HorizontalProp("P", Length(2), Length(3), Support::Flexibility(0), Support::Force(0), false))));
  s.stage.Add(s.Keep(new HydrostaticWaterTable("W0", Length(3), false, WaterTable::Pressure(0),
                                               WaterTable::DensityQ(1000.0))),
              0);
  s.stage.Add(s.Keep(new HydrostaticWaterTable("W1", Length(12), false, WaterTable::Pressure(0),
                                               WaterTable::DensityQ(1000.0))),
              1);
}

// Three props at 1, 4 and 7 m over a 10 m excavation in dry sand, 20 m
// wall.
void ThreeProps(Site &s) {
  AddLayers(s, {{40, 32, 18, 18}});
  s.stage.Add(s.Keep(new HorizontalGround("G")), 0);
  s.stage.Add(static_cast<Excavation *>(s.Keep(new HorizontalExcavation("E", Length(10)))));
  s.stage.Add(s.Keep(new DiaphragmWall("W", Length(20), Length(0), Length(0.8), nullptr)), 0);
  for (double d : {1.0, 4.0, 7.0})
    s.stage.Add(static_cast<Prop *>(s.Keep(new HorizontalProp("P" + std::to_string(d), Length(d), Length(3),
                                                              Support::Flexibility(0), Support::Force(0), false))));
}

// The trials of the command's searches: one message group per trial under
// "Bringing the wall into equilibrium".
int Trials(const Stage::Command *command, const Stage &stage) {
  struct Count : UnaryFunctor<const Message *, void> {
    void operator()(const Message *m) override {
      if (const auto *c = dynamic_cast<const CompoundMsg *>(m)) {
        if (c->Text() == search) n += static_cast<int>(c->Children().size()) - 1;
        m->ForEachChildMessage(*this);
      }
    }
    std::string search;
    int n = 0;
  } count;
  count.search = "Bringing the wall into equilibrium";
  stage.ForEachMessage(count);
  (void)command;
  return count.n;
}

// The stage's message tree on standard error, to see why a queue failed.
void PrintMessages(const Stage &stage) {
  struct Print : UnaryFunctor<const Message *, void> {
    void operator()(const Message *m) override {
      std::fprintf(stderr, "%*s%s\n", 2 * level, "", m->Text().c_str());
      ++level;
      m->ForEachChildMessage(*this);
      --level;
    }
    int level = 0;
  } print;
  stage.ForEachMessage(print);
}

void RunQueue(benchmark::State &state, void (*build)(Site &), const std::vector<int> &numbers,
              double shearingFactor = 1.0, const char *name = "") {
  static std::set<std::string> dumped;
  PrivateSettings();
  Site site;
  build(site);
  const auto standard = UnitStandard();
  // A safety reserve scales the factors' excess over 1: with every factor
  // 1 there is nothing to raise.
  standard->FactorOnCoeffOfShearingResistance(Ratio_t(shearingFactor));
  int trials = 0;
  for (auto _ : state) {
    site.stage.EraseCommands();
    site.stage.ClearMessages();
    for (int n : numbers) site.stage.AddCommand(n, MakeCalcCommand(n, site.stage, standard.get(), nullptr, OutputParams()));
    try {
      site.stage.ExecuteCommands();
    } catch (const Exception &e) {
      if (std::getenv("EMBEDMENT_BENCH_MESSAGES")) PrintMessages(site.stage);
      state.SkipWithError(e.why().c_str());
      break;
    }
    state.PauseTiming();
    trials = Trials(nullptr, site.stage);
    const int last = numbers.back();
    const auto *command = dynamic_cast<const Stage::Command *>(site.stage.GetCommand(last));
    if (!command || !command->HasResult()) state.SkipWithError("the last command has no result");
    state.ResumeTiming();
  }
  if (dumped.insert(name).second) {
    std::ostringstream os;
    os << "##### " << name << "\n";
    resultdump::StageResults(site.stage, os);
    resultdump::ToFileIfAsked(os.str());
  }
  state.counters["trials"] = trials;
  state.counters["per_trial"] =
      benchmark::Counter(trials, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void CaseA_CantileverEmbedmentAndForces(benchmark::State &state) { RunQueue(state, Cantilever, {3, 7}, 1.0, "a"); }
// The search alone: its time over its trials is the time of one trial.
void CaseA_CantileverEmbedmentOnly(benchmark::State &state) { RunQueue(state, Cantilever, {3}, 1.0, "a3"); }
void CaseB_SingleProppedFullQueue(benchmark::State &state) { RunQueue(state, SinglePropped, {2, 3, 4, 7}, 1.2, "b"); }
void CaseC_ThreePropsEmbedment(benchmark::State &state) { RunQueue(state, ThreeProps, {3}, 1.0, "c"); }

}  // namespace

BENCHMARK(CaseA_CantileverEmbedmentAndForces)->Unit(benchmark::kMillisecond);
BENCHMARK(CaseA_CantileverEmbedmentOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(CaseB_SingleProppedFullQueue)->Unit(benchmark::kMillisecond);
BENCHMARK(CaseC_ThreePropsEmbedment)->Unit(benchmark::kMillisecond);
