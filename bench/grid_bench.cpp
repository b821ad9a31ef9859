// The spreadsheet engine: writing a result table of 35 columns and 2,000
// rows (70,000 numbers) into a headless sheet, exporting it as an .xlsx
// workbook, and painting one screen of its view at 100 and 2,000 rows (the
// cost of a screen must not grow with the rows).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "sheetview.h"
#include "ssapi.h"
#include "xlsxexport.h"

namespace {

constexpr int kCols = 35, kHeaderRows = 5;

void Layout(HSS h) {
  SSSetMaxCol(h, kCols);
  for (int c = 1; c <= kCols; ++c) {
    SSSetTextRC(h, 1, c, "Earth");
    SSSetTextRC(h, 2, c, "Pressure");
    SSSetTextRC(h, 4, c, "kPa");
    SSSetSelection(h, 1, c, kHeaderRows, c);
    SSSetPattern(h, 1, grid::RGB(192, 192, 192), grid::kWhite);
    SSSetSelection(h, -1, c, 0, c);
    SSSetNumberFormat(h, grid::DecimalFormat(c % 4).c_str());
    SSSetAlignment(h, grid::kAlignRight, 0, 1, 0);
  }
  SSSetFixedRows(h, 1, kHeaderRows);
  SSSetFixedCols(h, 1, 1);
}

void Fill(HSS h, int rows) {
  for (int c = 1; c <= kCols; ++c)
    for (int r = 0; r < rows; ++r) SSSetNumberRC(h, kHeaderRows + 1 + r, c, (r - 700) * 0.731 + c);
}

void BM_WriteNumbers(benchmark::State &state) {
  for (auto _ : state) {
    HSS h = nullptr;
    SSNew(nullptr, &h);
    Layout(h);
    Fill(h, 2000);
    benchmark::DoNotOptimize(h);
    SSDelete(h, 0);
  }
  state.SetItemsProcessed(state.iterations() * kCols * 2000);
}
BENCHMARK(BM_WriteNumbers)->Unit(benchmark::kMillisecond);

// Refilling a sheet that already holds the table, as a refresh does.
void BM_RewriteNumbers(benchmark::State &state) {
  HSS h = nullptr;
  SSNew(nullptr, &h);
  Layout(h);
  Fill(h, 2000);
  for (auto _ : state) {
    for (int c = 1; c <= kCols; ++c) SSClearRange(h, 1, c, 0, c, grid::kClearValues);
    Fill(h, 2000);
  }
  SSDelete(h, 0);
  state.SetItemsProcessed(state.iterations() * kCols * 2000);
}
BENCHMARK(BM_RewriteNumbers)->Unit(benchmark::kMillisecond);

void BM_ExportXlsx(benchmark::State &state) {
  HSS h = nullptr;
  SSNew(nullptr, &h);
  Layout(h);
  Fill(h, 2000);
  std::string path = (std::filesystem::temp_directory_path() / "grid_bench.xlsx").string();
  for (auto _ : state) {
    grid::ExportResult r = grid::WriteXlsx(*h, path);
    if (!r.ok) state.SkipWithError(r.message.c_str());
  }
  std::filesystem::remove(path);
  SSDelete(h, 0);
}
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond);

// One screen (1000 × 700 pixels) of the view, scrolled to the middle.
void BM_PaintScreen(benchmark::State &state) {
  const int rows = static_cast<int>(state.range(0));
  HSS h = nullptr;
  SSNew(nullptr, &h);
  Layout(h);
  Fill(h, rows);
  grid::SheetView view;
  view.resize(1000, 700);
  view.SetSheet(h);
  SSSetTopRow(h, rows / 2);
  QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    view.viewport()->render(&image);
    benchmark::ClobberMemory();
  }
  view.SetSheet(nullptr);
  SSDelete(h, 0);
}
BENCHMARK(BM_PaintScreen)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
