// Laying out and painting a long report table on a recording printer DC.
#include <benchmark/benchmark.h>

#include "cell.h"
#include "print.h"
#include "printinfo.h"
#include "table.h"
#include "tableprintout.h"

namespace {

// Each row gets the same texts apart from its number, so the work grows with rows_ alone. The
// table is allocated here and handed over with AddObject; nothing in this class deletes it.
class LongReport : public TablePrintout {
 public:
  LongReport(PrintInfo &info, int rows) : TablePrintout("Bench", info), rows_(rows) {}
  void SetupData() override {
    TablePrintout::SetupData();
    auto *t = new Table("Layers");
    t->AddTitledColumn("Name", 30, true, AlignTop | AlignLeft, BorderLeft | BorderRight);
    t->AddTitledColumn("Type", 20, true, AlignTop | AlignCentre, BorderLeft | BorderRight);
    t->AddTitledColumn("Depth\nm", 33, false, AlignTop | AlignRight, BorderLeft | BorderRight);
    t->AddTitledColumn("Notes", 33, false, AlignTop | AlignLeft, BorderLeft | BorderRight);
    for (int i = 0; i < rows_; ++i) {
      auto *r = new Row(t);
      r->AddNextText("Layer " + std::to_string(i));
      r->AddNextText("Drained");
      // The depth grows by a quarter metre a row: row 3 holds 0.75 and row 999 holds 249.75.
      r->AddNextDouble(i * 0.25, 2, 0x1110);
      r->AddNextText("Firm to stiff brown sandy clay with occasional gravel");
      t->AddRow(r);
    }
    t->SetFont(TableFontPtr());
    t->SetTitleFont(TitleFontPtr());
    t->SetWidth(PageWidth());
    AddObject(t);
  }

 private:
  int rows_;
};

void BM_PaginateAndPrint(benchmark::State &state) {
  PrintInfo info;
  // 210 mm / 25.4 * 600 is about 4960 pixels, and 297 mm / 25.4 * 600 about 7016.
  TSize page(4960, 7016);  // A4 at 600 pixels per inch
  auto dc = TPrintDC::MakeRecording(600, 600, page);
  LongReport report(info, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // One DC serves every iteration, so the previous run's recording is dropped first; otherwise
    // it would pile up.
    dc->Recording()->Clear();
    int pages = RunPrintout(report, *dc, page, 1, 1 << 30, nullptr);
    benchmark::DoNotOptimize(pages);
  }
  // Counts rows, not pages, so the rates for 100, 1000 and 5000 rows compare directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaginateAndPrint)->Arg(100)->Arg(1000)->Arg(5000);

}  // namespace
