// Calculate All, as the workbook's menu runs it, on every stage of the
// construction wizard's five-prop structure: 10 m retained in stiff clay
// by a 15 m diaphragm wall, water on both sides, five short-term stages
// (one per prop) and the final long-term one; a 30 m x 20 m pit, so that
// base stability and displacements are found too. Each iteration clears
// the results first (not timed), so every stage computes everything
// afresh. The long-term stage has no minimum safe embedment within 15 m
// (the net water pressure below the formation): its search is part of
// the work.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bastradoc.h"
#include "calccommand.h"
#include "calccommands.h"
#include "constructionwizard.h"
#include "designoptions.h"
#include "diaphragmwall.h"
#include "excavation.h"
#include "soiltypes.h"
#include "stage.h"
#include "resultdump_tables.h"

namespace {

class SilentUi : public CalcRunUi {
 public:
  void SelectTab(int) override {}
  void ShowProgressBar(bool) override {}
  void ShowError(const std::string &) override { ++failures; }
  void RefreshAllPages() override {}
  int failures = 0;
};

// The wizard's document: five props, 10 m retained, a stiff clay (cu 60
// kPa at the surface, rising by 6 kPa/m), a diaphragm wall, water on both
// sides; the stiff-clay displacement chart and Peck envelope.
std::unique_ptr<BastraDoc> FiveProppedDocument() {
  using Length = ConstructionWizardModel::Length;
  ConstructionWizardModel model;
  model.SetGeometry(5, Length(10.0));
  model.RegenerateProps();
  using UnitWeight = Quantity<1, -2, -2>;
  using Pressure = Quantity<1, -1, -2>;
  model.SetSoil(std::make_unique<Clay>("Soil 1 (Generated)", 4, 3, Soil::Peak, UnitWeight(19e3), UnitWeight(20e3),
                                       Angle(24), Pressure(5e3), Pressure(60e3), UnitWeight(6e3),
                                       ConstructionWizardModel::Length(0.0), false));
  model.SetWall(std::make_unique<DiaphragmWall>("Wall 1 (Generated)", Length(5.0), Wall::def_upstand,
                                                DiaphragmWall::def_width, nullptr));
  model.SetSides(BothSides);
  auto doc = std::make_unique<BastraDoc>();
  model.GenerateProject(*doc);
  // Stiff clay for the displacement chart and Peck's envelope, as the
  // Design Options sheet would store them (the document changes its
  // options only through that sheet; the object itself is not const).
  auto &options = const_cast<DesignOptions &>(doc->GetDesignOptions());
  options.DisplacementMethod(2);
  options.PropLoadEnvelopeChoice(2);
  for (auto *o : doc->Objects())
    if (auto *pit = dynamic_cast<Excavation *>(o)) {
      pit->PlanLength(ConstructionWizardModel::Length(30.0));
      pit->PlanBreadth(ConstructionWizardModel::Length(20.0));
    }
  return doc;
}

std::vector<Stage *> Stages(const BastraDoc &doc) {
  std::vector<Stage *> stages;
  for (auto *o : doc.Objects())
    if (auto *s = dynamic_cast<Stage *>(o)) stages.push_back(s);
  return stages;
}

void BM_CalculateAllSixStagesFiveProps(benchmark::State &state) {
  // The advanced settings of a fresh installation, not the user's.
  const std::string settings =
      (std::filesystem::temp_directory_path() / ("bastra_calculate_bench_" + std::to_string(::getpid()) + ".ini"))
          .string();
  setenv("BASTRA_SETTINGS", settings.c_str(), 1);
  RegisterFollowOnCommands();
  auto doc = FiveProppedDocument();
  const std::vector<Stage *> stages = Stages(*doc);
  if (stages.size() != 6) {
    state.SkipWithError("the wizard did not make six stages");
    return;
  }
  SilentUi ui;
  int results = 0;
  for (auto _ : state) {
    state.PauseTiming();
    doc->ClearResults();
    ui.failures = 0;
    state.ResumeTiming();
    for (Stage *stage : stages) {
      CalcCommands commands(*stage, *doc, ui);
      commands.Execute(CalcMenu::CalculateAll);
    }
  }
  for (Stage *stage : stages)
    for (int n = 2; n <= 11; ++n)
      if (const auto *c = dynamic_cast<const Stage::Command *>(stage->GetCommand(n)))
        results += c->HasResult();
  static bool dumped = false;
  if (!dumped) {
    dumped = true;
    std::ostringstream os;
    for (Stage *stage : stages) resultdump::StageTables(*stage, os);
    resultdump::ToFileIfAsked(os.str());
  }
  state.counters["stages"] = static_cast<double>(stages.size());
  state.counters["results"] = results;          // of the last iteration
  state.counters["failed_stages"] = ui.failures;  // stages whose run reported a failure
  std::filesystem::remove(settings);
}

}  // namespace

BENCHMARK(BM_CalculateAllSixStagesFiveProps)->Unit(benchmark::kMillisecond)->UseRealTime();
