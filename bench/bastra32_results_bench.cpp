// The earth-pressure table's "All" set (35 columns) over a result of 2,000
// sub-horizons: a refresh of the page on its sheet beside writing the same
// 70,000 numbers straight into a sheet, the .xlsx export of the page, and
// one screen of its view at 100 and 2,000 rows (which must not grow with
// the rows).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "application.h"
#include "bastramodule.h"
#include "calccommand.h"
#include "earthpressures.h"
#include "earthprtable.h"
#include "gadgets.h"
#include "idehost.h"
#include "qvndoc.h"
#include "sheet.h"
#include "sheetview.h"
#include "stage.h"
#include "workbook.h"
#include "xlsxexport.h"

namespace {

using Length = Quantity<0, 1, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;

// A result that calculates nothing: the solving steps are empty and equilibrium is simply
// reported, so the page shows exactly the numbers that Table writes into the sub-horizons.
class Result : public EarthPressures {
 public:
  explicit Result(const Stage *stage) : EarthPressures(2, stage, nullptr, nullptr) {}
  // Copies through the copy constructor, so a clone is again a Result with the same empty steps.
  EarthPressures *Clone() const override { return new Result(*this); }
  void Solve() override {}
  void CalcStructuralForces() override {}
  bool IsInEquilibrium() const override { return true; }
  Moment OutOfBalanceMoment() const override { return Moment(0.0); }
};

// Carries the Result in the stage as a calculation command would; the empty Execute leaves the
// numbers set by Table untouched.
class Held : public Stage::CalcEarthPr {
 public:
  explicit Held(Stage &stage) : CalcEarthPr(stage, 360, nullptr, nullptr, OutputParams()) {}
  void Execute() override {}
};

class Host : public IDEHost {
 public:
  std::string AppName() const override { return "Bastra"; }
  std::string RegistryKey() const override { return "SOFTWARE\\Quorvane\\Bastra\\Bench"; }
  QWidget *MainWidget() const override { return nullptr; }
  void UpdateProgress(int, const std::string &) override {}
};

class Book : public Workbook {
 public:
  explicit Book(TDocument &doc) : Workbook(doc, nullptr) {}
  std::string GetLayoutExtension() const override { return "qzl"; }
  TControlBar *GetToolbar() override { return bar_; }
  // Without a parent the bar is placed on the book itself. GetToolbar() returns null until this
  // has run.
  void CreateToolbar(TWindow *parent) override { bar_ = new TControlBar(parent ? parent : this); }
  std::string GetTabCaption(unsigned) const override { return {}; }

 private:
  TControlBar *bar_ = nullptr;
};

// A stage whose earth pressures as built have the points, 100 to a
// horizon, and a page of the "All" set over them.
struct Table {
  // The stage is filled first, then the book is sized, given its page and created, and only then
  // is the page made current and switched to all columns.
  explicit Table(int points) {
    auto *command = new Held(stage);
    stage.AddCommand(2, command);
    auto *r = new Result(&stage);
    command->SetEarthPressures(r);
    for (int done = 0; done < points; done += 100) {
      const int n = std::min(100, points - done);
      // Both ends of a horizon are points, so n points span n - 1 steps of 0.01 m. The first 100
      // run from 0 to 0.99 m and the next horizon starts at 1.00 m, which keeps the spacing even
      // and repeats no depth. 2,000 points make 20 horizons.
      const double top = done * 0.01;
      auto *h = new Horizon(Length(top), Length(top + 0.01 * (n - 1)), Length(0.01));
      r->Horizons().push_back(h);
      for (SubHorizon *s : h->SubHorizons()) {
        const double z = s->Depth().Value();
        // Pressures grow linearly with depth, so the rows hold differing numbers: at 10 m, 180 kPa
        // of effective stress on both sides, and on side 0 alone 60 kPa of earth and 98.1 kPa of
        // water pressure.
        for (int side : {0, 1}) s->AddVertEffectiveStress(side, Pressure(18e3 * z));
        s->SetEarthPressure(0, Pressure(6e3 * z));
        s->SetWaterPressure(0, Pressure(9.81e3 * z));
      }
    }
    book = std::make_unique<Book>(doc);
    book->Attr.W = 1000;
    book->Attr.H = 700;
    // The page is given the stage and a getter instead of the result itself, so the command must
    // already hold the result when the page asks for it.
    page = new EarthPrSS(stage, "As Built", &Stage::GetEarthPressuresAsBuilt, book.get(), nullptr, nullptr);
    book->AddPage(page);
    book->AddPageEntry(0, Workbook::Table);
    book->Create();
    book->SetCurrentPage(page);
    page->CmAllColumns();
  }
  // The book goes first, while the stage that its page reads and the document it was made with
  // still exist. Keep doc and stage declared before book, so that member destruction follows the
  // same order.
  ~Table() { book.reset(); }
  QVNDocument doc;
  Stage stage{"Stage 1", false};
  std::unique_ptr<Book> book;
  EarthPrSS *page = nullptr;
};

void BM_RefreshAllColumns(benchmark::State &state) {
  Table t(2000);
  for (auto _ : state) t.page->Refresh();
  // 35 columns x 2,000 rows; change it together with the point count or the column set, or the
  // rate per number will be wrong.
  state.SetItemsProcessed(state.iterations() * 70000);
}
BENCHMARK(BM_RefreshAllColumns)->Unit(benchmark::kMillisecond);

// The same without fitting the widths to the rows' texts: what the fit
// costs.
void BM_RefreshAllColumnsFixedWidths(benchmark::State &state) {
  Table t(2000);
  // Switched off after Table has chosen the columns, so that the properties changed are those of
  // the full set, and before the timed loop.
  for (auto *p : t.page->GetColumnProperties()) p->SetAutoSize(false);
  for (auto _ : state) t.page->Refresh();
  state.SetItemsProcessed(state.iterations() * 70000);
}
BENCHMARK(BM_RefreshAllColumnsFixedWidths)->Unit(benchmark::kMillisecond);

// The same 70,000 numbers written straight into a sheet of 35 columns.
void BM_WriteNumbersStraight(benchmark::State &state) {
  HSS h = nullptr;
  SSNew(nullptr, &h);
  SSSetMaxCol(h, 35);
  for (auto _ : state) {
    // Columns count from 1 and the numbers start at row 4: r = 10 in column 3 puts 4.8 in row 14.
    // Each iteration overwrites the same cells, so only the first one fills an empty sheet.
    for (int c = 1; c <= 35; ++c)
      for (int r = 0; r < 2000; ++r) SSSetNumberRC(h, 4 + r, c, r * 0.18 + c);
  }
  SSDelete(h, 0);
  state.SetItemsProcessed(state.iterations() * 70000);
}
BENCHMARK(BM_WriteNumbersStraight)->Unit(benchmark::kMillisecond);

void BM_ExportAllColumns(benchmark::State &state) {
  Table t(2000);
  const std::string path = (std::filesystem::temp_directory_path() / "results_bench.xlsx").string();
  // The page is built once and only the writing is timed; each iteration writes to the same path,
  // and the file is removed after the last.
  for (auto _ : state) {
    grid::ExportResult r = grid::WriteXlsx(*t.page->GetSheetHandle(), path);
    if (!r.ok) state.SkipWithError(r.message.c_str());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ExportAllColumns)->Unit(benchmark::kMillisecond);

// One screen of the page's view, scrolled to the middle.
void BM_PaintScreen(benchmark::State &state) {
  const int points = static_cast<int>(state.range(0));
  Table t(points);
  grid::SheetView *view = t.page->GetSpreadsheet()->GetView();
  // Resized before the image is made, because the image takes its size from the viewport.
  view->resize(1000, 700);
  // The top row is 50 for 100 points and 1000 for 2,000, so the longer table is painted from far
  // down its rows.
  SSSetTopRow(t.page->GetSheetHandle(), points / 2);
  QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    view->viewport()->render(&image);
    // Makes the compiler treat the painted pixels as used, so the rendering cannot be dropped.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintScreen)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  // Qt picks its platform when the application object is constructed, so this must come before it.
  // A platform already set in the environment is kept; otherwise no display is needed.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string settings = (std::filesystem::temp_directory_path() / "results_bench.ini").string();
  // Points the settings at a file of this run, before any object that might read them is made; the
  // file is removed at the end.
  setenv("BASTRA_SETTINGS", settings.c_str(), 1);
  // Must exist before any widget: the benchmarks build books, pages and views, so they run while
  // qt, host and app are all alive.
  TQtApplication qt(argc, argv);
  Host host;
  IDEHost::SetCurrent(&host);
  TApplication app("Bastra", BastraModule::Instance());
  // Takes the benchmark flags out of argc and argv, after Qt has taken its own.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The current host points to a local object, so it is cleared before that object goes out of
  // scope.
  IDEHost::SetCurrent(nullptr);
  std::filesystem::remove(settings);
  return 0;
}
