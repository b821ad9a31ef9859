// The report printout, its positions and the placement of printable
// objects, on recording printer DCs.
#include <gtest/gtest.h>

#include <fstream>

#include "print_testing.h"

using namespace printtest;

namespace {

// An object of a given height that notes where it was painted.
class Block : public PrintableObject {
 public:
  Block(int height, int minHeight = 0, std::vector<std::string> *log = nullptr, std::string name = "")
      : h_(height), m_(minHeight), log_(log), name_(std::move(name)) {}
  int ObjectHeight(TDC &) override { return h_; }
  int MinObjectHeight(TDC &) override { return m_; }
  void CalculateBreaks(Position &pos) override {
    PrintableObject::CalculateBreaks(pos);
    pos.MoveDown(h_);
  }
  void Paint(Position &pos) override {
    if (log_)
      log_->push_back(name_ + "@" + std::to_string(pos.Page()) + ":" + std::to_string(pos.Y()));
    pos.MoveDown(h_);
  }

 private:
  int h_, m_;
  std::vector<std::string> *log_;
  std::string name_;
};

// Adds its objects in its set-up, as a report printout does.
class ReportPrintout : public TestPrintout {
 public:
  using TestPrintout::TestPrintout;
  std::vector<int> heights;
  std::vector<std::string> *log = nullptr;
  void SetupData() override {
    TablePrintout::SetupData();
    for (std::size_t i = 0; i < heights.size(); ++i)
      AddObject(new Block(heights[i], 0, log, "o" + std::to_string(i)));
  }
};

TEST(PrintPrintout, MillimetresToPixels) {
  struct Case {
    int dpi, mm, pixels;
  } cases[] = {{600, 10, 236}, {600, 25, 590}, {600, 127, 3000}, {300, 25, 295}, {600, 0, 0}};
  PrintInfo info;
  for (const auto &c : cases) {
    TestPrintout p(info);
    auto dc = PrinterDC(c.dpi, TSize(4000, 6000));
    p.SetPrintParams(dc.get(), TSize(4000, 6000));
    EXPECT_EQ(p.PixelsFromMMX(c.mm), c.pixels) << c.dpi << " dpi, " << c.mm << " mm";
    EXPECT_EQ(p.PixelsFromMMY(c.mm), c.pixels) << c.dpi << " dpi, " << c.mm << " mm";
  }
}

TEST(PrintPrintout, EmptyPrintoutHasOnePage) {
  PrintInfo info;
  TestPrintout p(info);
  EXPECT_EQ(p.PageCount(), 1);
  EXPECT_FALSE(p.HasPage(0));
  EXPECT_TRUE(p.HasPage(1));
  EXPECT_FALSE(p.HasPage(2));
  // Without a device context there is nothing to measure on.
  EXPECT_THROW(p.CalculatePages(), TXOwl);
  auto dc = PrinterDC(600, TSize(4000, 6000));
  p.SetPrintParams(dc.get(), TSize(4000, 6000));
  p.BeginPrinting();
  EXPECT_EQ(p.PageCount(), 1);
  EXPECT_TRUE(p.PagesCalculated());
  // Margins come from the print settings (25 mm) and the table font
  // (10 points at 600 dpi: character height 83) gives the object spacing.
  EXPECT_EQ(p.LeftMargin(), 25);
  EXPECT_EQ(p.PageDepth(), 6000 - 590);
  EXPECT_EQ(p.PageWidth(), 4000 - 2 * 590);
  EXPECT_EQ(p.ObjectSpacing(), 99 + 8);
  ASSERT_NE(p.TableFontPtr(), nullptr);
  EXPECT_EQ(p.TableFontPtr()->GetLogFont().lfHeight, -83);
}

TEST(PrintPrintout, PreviewThenPrintCalculatesTwice) {
  PrintInfo info;
  TestPrintout p(info);
  TSize page(4000, 6000);
  auto printer = PrinterDC(600, page);
  TPrintPreviewDC preview(std::make_unique<TRecordingSurface>(600, 600, page), *printer);
  auto run = [&](TPrintDC &dc) {
    p.SetPrintParams(&dc, page);
    p.BeginPrinting();
  };
  run(preview);
  EXPECT_EQ(p.calculations, 1);
  run(preview);
  EXPECT_EQ(p.calculations, 1);
  run(*printer);
  EXPECT_EQ(p.calculations, 2);
  run(preview);
  EXPECT_EQ(p.calculations, 2);
  // A missing DC counts as a printer's.
  p.SetPrintParams(nullptr, page);
  EXPECT_FALSE(p.PagesCalculated());
}

TEST(PrintPrintout, ObjectsAddedOutsideTheSetUpAreKept) {
  // Objects handed to the printout before its first page calculation used
  // to be deleted by it; they now stay and print, before the objects of
  // each set-up.
  PrintInfo info;
  std::vector<std::string> log;
  ReportPrintout p(info);
  p.log = &log;
  p.heights = {100};
  p.AddObject(new Block(50, 0, &log, "early"));
  TSize page(4000, 6000);
  auto dc = PrinterDC(600, page);
  for (int run = 0; run < 2; ++run) {
    log.clear();
    p.SetPrintParams(dc.get(), page);
    EXPECT_EQ(RunPrintout(p, *dc, page, 1, 100, nullptr), 1);
    EXPECT_EQ(p.ObjectCount(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"early@1:590", "o0@1:" + std::to_string(590 + 50 + 107)}));
  }
  EXPECT_EQ(p.calculations, 2);
}

TEST(PrintPrintout, ObjectsFlowOverPagesWithSpacing) {
  PrintInfo info;
  info.SetMargins(10, 10, 10, 10);  // 236 pixels at 600 dpi
  std::vector<std::string> log;
  ReportPrintout p(info);
  p.log = &log;
  p.header = 100;
  p.continuation = 40;
  // Page depth 1000; spacing 107. o0 236+100..836; o1 at 943 needs 60 and
  // its minimum height 0 fits, so it starts there; o2 after spacing at
  // 1110 (>1000 with min 0? 1110 + 0 > 1000) goes to page 2.
  p.heights = {500, 60, 30};
  TSize page(2000, 1236);
  auto dc = PrinterDC(600, page);
  p.SetPrintParams(dc.get(), page);
  int pages = RunPrintout(p, *dc, page, 1, 100, nullptr);
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"o0@1:336", "o1@1:943", "o2@2:276"}));
  // A page that no object reaches holds only its header block.
  log.clear();
  TRect r;
  p.PrintPage(3, r, 0);
  EXPECT_TRUE(log.empty());
}

TEST(PrintPosition, NewPositionAndPageThrows) {
  PrintInfo info;
  TestPrintout p(info);
  TSize page(2000, 1236);
  auto dc = PrinterDC(600, page);
  p.SetPrintParams(dc.get(), page);
  p.SetMargins(10, 10, 10, 10);
  p.SetHeights(100, 40);
  Position pos(p);
  EXPECT_EQ(pos.Page(), 0);
  EXPECT_EQ(pos.X(), 236);
  EXPECT_EQ(pos.Y(), 236);
  EXPECT_TRUE(pos.IsTopOfPage());
  EXPECT_EQ(pos.PageDepth(), 1000);
  pos.SetX(5);
  EXPECT_TRUE(pos.IsTopOfPage());
  pos.MoveDown(0);
  EXPECT_FALSE(pos.IsTopOfPage());
  pos.ThrowPage();
  EXPECT_EQ(pos.Page(), 1);
  EXPECT_EQ(pos.X(), 236);
  EXPECT_EQ(pos.Y(), 336);
  EXPECT_TRUE(pos.IsTopOfPage());
  pos.ThrowPage();
  EXPECT_EQ(pos.Y(), 276);
  pos.SetY(276);
  EXPECT_FALSE(pos.IsTopOfPage());
}

TEST(PrintPosition, PlacementRule) {
  PrintInfo info;
  TestPrintout p(info);
  TSize page(2000, 1236);
  auto dc = PrinterDC(600, page);
  p.SetPrintParams(dc.get(), page);
  p.SetMargins(10, 10, 10, 10);
  p.SetHeights(0, 40);
  struct Case {
    const char *what;
    bool keep, newPage, top;
    int y, height, minHeight;
    int expectedPage;
  } cases[] = {
      {"kept together, 970 + 30 fits", true, false, false, 970, 30, 0, 1},
      {"kept together, 971 + 30 does not", true, false, false, 971, 30, 0, 2},
      {"breakable tests only its minimum", false, false, false, 971, 500, 29, 1},
      {"breakable, minimum does not fit", false, false, false, 971, 500, 30, 2},
      {"new page before, not at top", false, true, false, 300, 10, 0, 2},
      {"new page before, at top", false, true, true, 236, 10, 0, 1},
      {"taller than a page, at top", true, false, true, 236, 5000, 5000, 1},
  };
  for (const auto &c : cases) {
    Position pos(p);
    pos.ThrowPage();
    if (!c.top) pos.SetY(c.y);
    Block b(c.height, c.minHeight);
    b.SetBreakable(!c.keep);
    b.SetNewPage(c.newPage);
    b.CalculateBreaks(pos);
    ASSERT_EQ(b.Breaks().size(), 1u) << c.what;
    EXPECT_EQ(b.StartsAtPage(), c.expectedPage) << c.what;
    EXPECT_EQ(b.EndsAtPage(), c.expectedPage) << c.what;
    if (c.expectedPage == 2) {
      EXPECT_EQ(b.Breaks()[0]->Origin(), TPoint(236, 276)) << c.what;
    }
  }
  Block never(10);
  EXPECT_EQ(never.StartsAtPage(), 0);
  EXPECT_EQ(never.EndsAtPage(), 0);
}

}  // namespace
