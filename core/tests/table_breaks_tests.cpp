// Page breaks of tables: breaks between rows, continuation headings,
// page-edge marks, and painting the part of a page.
#include <gtest/gtest.h>

#include "cell.h"
#include "print_testing.h"
#include "table.h"

using namespace printtest;

namespace {

// Page depth 1000 at 600 dpi with 10 mm margins (236 pixels); no header
// blocks. Name line 26 (title font character height 20), title row 50,
// body rows as given.
struct Pages {
  std::unique_ptr<TPrintDC> dc = PrinterDC(600, TSize(2000, 1236));
  PrintInfo info;
  TestPrintout printout{info};
  TFont body{Font(10)}, title{Font(20)};
  Pages() {
    printout.SetPrintParams(dc.get(), TSize(2000, 1236));
    printout.SetMargins(10, 10, 10, 10);
    printout.SetHeights(0, 0);
  }
  std::unique_ptr<Table> MakeTable(const std::string &name, const std::vector<int> &heights,
                                   bool always = false) {
    auto t = std::make_unique<Table>(name, always, false);
    t->AddTitledColumn("Name", 100, false, AlignTop | AlignLeft, BorderLeft | BorderRight);
    for (std::size_t i = 0; i < heights.size(); ++i) {
      auto *r = new Row(t.get());
      r->AddNextText("r" + std::to_string(i));
      r->SetHeight(heights[i]);
      t->AddRow(r);
    }
    t->ColumnTitleRow()->SetHeight(50);
    t->SetFont(&body);
    t->SetTitleFont(&title);
    t->SetWidth(1528);
    return t;
  }
  Position Start() {
    Position pos(printout);
    pos.ThrowPage();
    return pos;
  }
  std::vector<std::string> PaintPage(Table &t, int page) {
    dc->Recording()->Clear();
    Position pos(printout);
    printout.SetupPage(pos, page);
    t.Paint(pos);
    return dc->Recording()->Texts();
  }
};

std::vector<int> Marks(Table &t) {
  std::vector<int> m;
  for (int i = 0; i < t.RowCount(); ++i) m.push_back(t.GetRow(i)->PageEdge());
  return m;
}

TEST(TableBreaks, ThreePagesWithContinuedHeadings) {
  Pages p;
  auto t = p.MakeTable("Soils", std::vector<int>(15, 100));
  Position pos = p.Start();
  t->CalculateBreaks(pos);
  // Rows start at 236 + 26 + 50 = 312; six rows of 100 fit above 1000.
  ASSERT_EQ(t->Breaks().size(), 3u);
  struct B {
    int row, page, y;
  } expected[] = {{0, 1, 236}, {6, 2, 236}, {12, 3, 236}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t->Breaks()[i]->FirstRow(), expected[i].row);
    EXPECT_EQ(t->Breaks()[i]->Page(), expected[i].page);
    EXPECT_EQ(t->Breaks()[i]->Origin(), TPoint(236, expected[i].y));
  }
  EXPECT_EQ(Marks(*t), (std::vector<int>{0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 2, 1, 0, 8}));
  EXPECT_EQ(pos.Page(), 3);
  EXPECT_EQ(pos.Y(), 312 + 300);
  EXPECT_EQ(t->StartsAtPage(), 1);
  EXPECT_EQ(t->EndsAtPage(), 3);

  EXPECT_EQ(p.PaintPage(*t, 1),
            (std::vector<std::string>{"Soils", "Name", "r0", "r1", "r2", "r3", "r4", "r5"}));
  EXPECT_EQ(p.PaintPage(*t, 2), (std::vector<std::string>{"Soils [Continued]", "Name", "r6", "r7", "r8",
                                                          "r9", "r10", "r11"}));
  EXPECT_EQ(p.PaintPage(*t, 3),
            (std::vector<std::string>{"Soils [Continued]", "Name", "r12", "r13", "r14"}));
  // The continued name is in the title font.
  auto texts = p.dc->Recording()->OfKind(TRecordingSurface::Text_);
  EXPECT_EQ(texts[0].state.font.lfHeight, -20);
  EXPECT_EQ(texts[0].state.bkMode, TRANSPARENT);

  // A second calculation replaces the breaks and marks entirely.
  Position again = p.Start();
  again.SetY(900);
  t->CalculateBreaks(again);
  EXPECT_EQ(t->StartsAtPage(), 2);
  EXPECT_EQ(t->Breaks()[0]->FirstRow(), 0);
}

TEST(TableBreaks, SimpleCases) {
  Pages p;
  {
    auto t = p.MakeTable("One", {100, 100});
    Position pos = p.Start();
    t->CalculateBreaks(pos);
    EXPECT_EQ(t->Breaks().size(), 1u);
    EXPECT_EQ(Marks(*t), (std::vector<int>{0, 8}));
  }
  {
    auto t = p.MakeTable("Empty", {});
    Position pos = p.Start();
    t->CalculateBreaks(pos);
    EXPECT_EQ(t->Breaks().size(), 1u);
    EXPECT_EQ(p.PaintPage(*t, 1), (std::vector<std::string>{"Empty", "Name"}));
  }
  {
    // A row whose bottom lands exactly on the page depth stays.
    auto t = p.MakeTable("", {600, 114});
    Position pos = p.Start();
    t->CalculateBreaks(pos);
    EXPECT_EQ(t->Breaks().size(), 1u);
    EXPECT_EQ(pos.Y(), 1000);
    EXPECT_EQ(p.PaintPage(*t, 1), (std::vector<std::string>{"Name", "r0", "r1"}));
  }
  {
    // The last row alone on a continuation page ends with 8; a row alone
    // on a page followed by a further break ends with 2.
    auto t = p.MakeTable("", {700, 700});
    Position pos = p.Start();
    t->CalculateBreaks(pos);
    EXPECT_EQ(t->Breaks().size(), 2u);
    EXPECT_EQ(Marks(*t), (std::vector<int>{2, 8}));
    auto u = p.MakeTable("", {700, 700, 700});
    Position pos2 = p.Start();
    u->CalculateBreaks(pos2);
    EXPECT_EQ(Marks(*u), (std::vector<int>{2, 2, 8}));
  }
}

TEST(TableBreaks, RowTallerThanAPageIsPrintedAloneAndCut) {
  // Such a row used to vanish from the printout without a word: it is now
  // printed on its own page, cut at the page depth.
  Pages p;
  auto t = p.MakeTable("Tall", {100, 2000, 100});
  Position pos = p.Start();
  t->CalculateBreaks(pos);
  ASSERT_EQ(t->Breaks().size(), 3u);
  EXPECT_EQ(t->Breaks()[1]->FirstRow(), 1);
  EXPECT_EQ(t->Breaks()[2]->FirstRow(), 2);
  EXPECT_EQ(p.PaintPage(*t, 1), (std::vector<std::string>{"Tall", "Name", "r0"}));
  EXPECT_EQ(p.PaintPage(*t, 2), (std::vector<std::string>{"Tall [Continued]", "Name", "r1"}));
  auto texts = p.dc->Recording()->OfKind(TRecordingSurface::Text_);
  ASSERT_TRUE(texts[2].state.clip.has_value());
  EXPECT_EQ(texts[2].state.clip->bottom, 1000);
  // The clip is lifted again after the row.
  EXPECT_EQ(p.dc->GetClipBox(), TRect(0, 0, 2000, 1236));
  EXPECT_EQ(p.PaintPage(*t, 3), (std::vector<std::string>{"Tall [Continued]", "Name", "r2"}));

  // The same for the first row of a table.
  auto first = p.MakeTable("", {2000, 100});
  Position pos2 = p.Start();
  first->CalculateBreaks(pos2);
  EXPECT_EQ(p.PaintPage(*first, 1), (std::vector<std::string>{"Name", "r0"}));
}

TEST(TableBreaks, AlwaysFromFirstRowPaintsAnywhereWithoutSuffix) {
  Pages p;
  auto t = p.MakeTable("Block", {400, 400, 400}, true);
  t->ObjectHeight(*p.dc);
  // Height: the name 26, the title row 50, the rows.
  EXPECT_EQ(t->ObjectHeight(*p.dc), 26 + 50 + 1200);
  EXPECT_EQ(t->MinObjectHeight(*p.dc), 26 + 50 + 400);
  Position pos(p.printout);
  pos.SetPage(5);
  t->Paint(pos);
  EXPECT_EQ(p.dc->Recording()->Texts(), (std::vector<std::string>{"Block", "Name", "r0"}));
  EXPECT_EQ(pos.Y(), 236 + 26 + 50 + 400);
}

TEST(TableBreaks, PrintoutPagesATableAndPaintsItsParts) {
  struct Report : TestPrintout {
    using TestPrintout::TestPrintout;
    TFont body{Font(10)};
    void SetupData() override {
      TablePrintout::SetupData();
      auto *t = new Table("Rows");
      t->AddTitledColumn("Name", 100, false, AlignLeft, BorderLeft | BorderRight);
      for (int i = 0; i < 200; ++i) {
        auto *r = new Row(t);
        r->AddNextText("row " + std::to_string(i));
        t->AddRow(r);
      }
      t->SetFont(TableFontPtr());
      t->SetTitleFont(TitleFontPtr());
      t->SetWidth(PageWidth());
      AddObject(t);
    }
  };
  PrintInfo info;
  Report r(info);
  TSize page(4000, 6000);
  auto dc = PrinterDC(600, page);
  int pages = RunPrintout(r, *dc, page, 1, 1000, nullptr);
  // Each row is one line of the 10-point font: 99 + 8 = 107 high; the
  // body runs from 590 to 5410 less the name line and the title row.
  const int rowsPerPage = (5410 - 590 - 107 - 107) / 107;
  EXPECT_EQ(pages, (200 + rowsPerPage - 1) / rowsPerPage);
  auto texts = dc->Recording()->Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Rows [Continued]"), pages - 1);
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "row " + std::to_string(i)), 1) << i;
}

}  // namespace
