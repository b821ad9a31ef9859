// The printed report of a calculated twenty-stage document: the set-up of
// the printout (object tables, the standard, every stage's drawings and
// result tables) and its pagination to a PDF file, as the print command
// does it, with fresh print settings and with the drawings left out. The
// document is calculated once, before the timing.
//
// The site: 15 m of stiff clay (cu 60 kPa at the surface, rising by
// 6 kPa/m) behind a 15 m diaphragm wall, a 30 m x 20 m pit dug in twenty
// stages from 0.95 m to 9.5 m, a prop at 0, 2, 4, 6 and 8 m placed as the
// dig passes 0.5 m below it; every fourth stage long-term.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "application.h"
#include "bastradoc.h"
#include "bastramodule.h"
#include "bastraprintout.h"
#include "borehole.h"
#include "calccommands.h"
#include "designoptions.h"
#include "diaphragmwall.h"
#include "excavation.h"
#include "ground.h"
#include "ideprintinfo.h"
#include "layer.h"
#include "print.h"
#include "prop.h"
#include "soiltypes.h"
#include "stage.h"
#include "resultdump_tables.h"

namespace {

using Length = Quantity<0, 1, 0>;
using Pressure = Quantity<1, -1, -2>;
using UnitWeight = Quantity<1, -2, -2>;

class SilentUi : public CalcRunUi {
 public:
  void SelectTab(int) override {}
  void ShowProgressBar(bool) override {}
  void ShowError(const std::string &) override { ++failures; }
  void RefreshAllPages() override {}
  int failures = 0;
};

// The document, calculated (Calculate All on every stage).
std::unique_ptr<BastraDoc> CalculatedDocument(int stages, int &failures) {
  auto doc = std::make_unique<BastraDoc>();
  auto &options = const_cast<DesignOptions &>(doc->GetDesignOptions());  // as the options sheet stores them
  options.DisplacementMethod(2);
  options.PropLoadEnvelopeChoice(2);
  auto *ground = new HorizontalGround("Ground 1");
  auto *wall = new DiaphragmWall("Wall 1", Length(15.0), Length(0.0), DiaphragmWall::def_width, nullptr);
  auto *clay = new Clay("Clay 1", 4, 3, Soil::Peak, UnitWeight(19e3), UnitWeight(20e3), Angle(24), Pressure(5e3),
                        Pressure(60e3), UnitWeight(6e3), Length(0.0), false);
  auto *layer = new UndrainedLayer("Layer 1", Length(22.5), Layer::def_dip, Layer::def_OCR, clay);
  auto *borehole = new Borehole("Borehole 1");
  borehole->AddLayer(layer);
  for (EngineeringObject *o : std::vector<EngineeringObject *>{ground, wall, clay, layer, borehole}) doc->Add(o);
  std::vector<Prop *> props;
  for (int i = 0; i < 5; ++i) {
    props.push_back(new HorizontalProp("Prop " + std::to_string(i + 1), Length(2.0 * i), Support::def_horz_spacing,
                                       Support::def_compressibility, Support::Force(0.0), true));
    doc->Add(props.back());
  }
  for (int i = 1; i <= stages; ++i) {
    const double depth = 0.5 + 9.0 * i / stages;
    auto *stage = new Stage("Stage " + std::to_string(i), i % 4 != 0);
    doc->Add(stage);
    auto *pit = new HorizontalExcavation("Excavation " + std::to_string(i), Length(depth));
    pit->PlanLength(Length(30.0));
    pit->PlanBreadth(Length(20.0));
    doc->Add(pit);
    stage->Add(ground, 0);
    stage->Add(wall, 0);
    stage->Add(pit, 1);
    stage->Add(borehole, 0);
    stage->Add(borehole, 1);
    for (Prop *p : props)
      if (p->Depth().Value() + 0.5 <= depth + 1e-9) stage->Add(p, 1);
  }
  SilentUi ui;
  for (auto *o : doc->Objects())
    if (auto *stage = dynamic_cast<Stage *>(o)) {
      CalcCommands commands(*stage, *doc, ui);
      commands.Execute(CalcMenu::CalculateAll);
    }
  failures = ui.failures;
  return doc;
}

void BM_ReportOfTwentyStagesToPdf(benchmark::State &state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bastra_report_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  setenv("BASTRA_SETTINGS", (folder / "settings.ini").c_str(), 1);
  IDEPrintInfo::SetLayoutFolder(folder.string());  // the factory layout
  RegisterFollowOnCommands();
  int failures = 0;
  auto doc = CalculatedDocument(20, failures);
  static bool dumped = false;
  if (!dumped) {
    dumped = true;
    std::ostringstream os;
    for (auto *o : doc->Objects())
      if (auto *stage = dynamic_cast<Stage *>(o)) resultdump::StageTables(*stage, os);
    resultdump::ToFileIfAsked(os.str());
  }
  const std::string pdf = (folder / "report.pdf").string();
  // Every calculated stage is listed, as the print command lists them.
  IDEPrintInfo &settings = doc->GetPrintInfo();
  const bool tablesOnly = state.range(0) != 0;
  if (tablesOnly) settings.ClearSelection(IDEPrintInfo::Pictures);
  state.SetLabel(tablesOnly ? "tables only" : "fresh settings: every table and drawing");
  for (auto *o : doc->Objects())
    if (auto *stage = dynamic_cast<Stage *>(o)) settings.AddScenario(stage);
  int pages = 0;
  for (auto _ : state) {
    BastraPrintout report(*doc, "Bastra", settings, OutputParams(doc->OrdnanceDatum(), doc->UsesSIUnits()),
                          doc->GetDesignStandard());
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const TSize page(writer.width(), writer.height());
    TPrintDC dc(MakePainterSurface(painter, 600, 600, page));
    pages = RunPrintout(report, dc, page, 1, 10000, [&] { writer.newPage(); });
    painter.end();
  }
  state.counters["pages"] = pages;
  state.counters["stages_with_failures"] = failures;
  state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
  std::filesystem::remove_all(folder);
}

}  // namespace

// 0: fresh print settings (every table and drawing); 1: no drawings.
BENCHMARK(BM_ReportOfTwentyStagesToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pages are drawn with the application's fonts: a QApplication,
// offscreen unless told otherwise.
int main(int argc, char **argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  TQtApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
