// The printed picture of a scenario on an A4 printer of 600 dpi (4960 x
// 7016 pixels, margins 25 mm = 590 pixels): 7 mm = 165 px, 10 mm = 236 px,
// 1 m at 1:100 = 236.22 px. Its layout, its paging, the range each picture
// prints with, the mirrored picture, and a drawing printed to PDF.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "drawingprintout.h"
#include "drawunits.h"
#include "engobjprintout.h"
#include "ideprintinfo.h"
#include "module.h"
#include "printscale.h"
#include "qvnprintout.h"
#include "uiconst.h"
#include "workspace_test.h"

namespace {

const TSize A4(4960, 7016);
constexpr int Margin = 590;
constexpr int Ruler = 165;     // 7 mm
constexpr int Band = 236;      // 10 mm
constexpr int Column = 236;    // 10 mm
constexpr int Printable = 4960 - 2 * Margin;
constexpr int PageDepth = 7016 - Margin;
constexpr double MetrePx = 600.0 / 2.54;  // one metre at 1:100

using Length = DrawingDimensions::Length;

// A stage that draws a frame of its rectangle and tells where it was asked
// to draw.
class DrawnStage : public TestScenario {
 public:
  using TestScenario::TestScenario;
  void Draw(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &, const EngineeringObject *) const override {
    drawn.push_back(rect);
    dc.Rectangle(TRect(-100, -500, 100, 0));  // a 2 m wall, 5 m deep
  }
  void DrawBoreholes(TDC &, TRect &rect, const std::list<EngineeringObject *> &, const EngineeringObject *,
                     bool left) override {
    boreholes.push_back(left);
  }
  mutable std::vector<TRect> drawn;
  std::vector<bool> boreholes;
};

// A report of one stockyard table, then one drawing of each stage listed.
class DrawingReport : public QVNPrintout {
 public:
  DrawingReport(const QVNDocument &doc, IDEPrintInfo &info, int rows, std::uint32_t picture)
      : QVNPrintout(doc, "Drawings", info), rows_(rows), picture_(picture) {}
  void SetupStockyardData() override {
    auto *t = new Table("Stockyard");
    t->AddTitledColumn("Entry", 100, false, AlignTop | AlignLeft, BorderLeft | BorderRight);
    for (int i = 0; i < rows_; ++i) {
      auto *r = new Row(t);
      r->AddNextText("row " + std::to_string(i));
      t->AddRow(r);
    }
    AddTable(t);
  }
  void SetupScenarioData(const Scenario *s) override {
    drawing = new DrawingPrintout(*s, GetIDEPrintInfo(), picture_);
    drawing->SetTitle(" - Drawing board");
    AddDrawing(drawing);
    AddDrawing(nullptr);  // ignored
  }
  DrawingPrintout *drawing = nullptr;

 private:
  int rows_;
  std::uint32_t picture_;
};

DrawingDimensions *Range(double x0, double x1, double y0, double y1, int scale, bool reverse = false,
                         bool same = false) {
  auto *d = new DrawingDimensions;
  d->SetRange(Length(x0), Length(x1), Length(y0), Length(y1));
  d->SetScale(scale);
  d->SetReverseDrawing(reverse);
  d->SetSameAsDrawingBoard(same);
  return d;
}

using Records = std::vector<TRecordingSurface::Record>;

// The frames drawn, in order: horizontal ruler, vertical ruler, two
// borehole columns, picture.
std::vector<TRect> Frames(const Records &recs) {
  std::vector<TRect> out;
  for (const auto &r : recs)
    if (r.kind == TRecordingSurface::Rectangle_) out.push_back(r.rect.Normalized());
  return out;
}

// The longest horizontal and the longest vertical line: the datum lines.
std::pair<TRecordingSurface::Record, TRecordingSurface::Record> DatumLines(const Records &recs) {
  TRecordingSurface::Record across{}, down{};
  int bestX = -1, bestY = -1;
  for (const auto &r : recs) {
    if (r.kind != TRecordingSurface::Line_) continue;
    const int dx = std::abs(r.points[1].x - r.points[0].x), dy = std::abs(r.points[1].y - r.points[0].y);
    if (dy == 0 && dx > bestX) bestX = dx, across = r;
    if (dx == 0 && dy > bestY) bestY = dy, down = r;
  }
  return {across, down};
}

// The first text of that content at or below page y `below`.
const TRecordingSurface::Record *TextRecord(const Records &recs, const std::string &text, int below = 0) {
  for (const auto &r : recs)
    if (r.kind == TRecordingSurface::Text_ && r.text == text && r.points[0].y >= below) return &r;
  return nullptr;
}

class DrawingPrintoutTest : public WorkspaceTest {
 protected:
  // Stage 1 listed, after a stockyard table of `rows` rows; drawing range
  // 0 as given, printed through picture 1. Page 1 recorded.
  std::unique_ptr<TPrintDC> Print(DrawingDimensions *range0, int rows = 1) {
    info.GetDrawingDimensions().push_back(range0);
    doc.Add(stage);
    info.AddScenario(stage);
    report = std::make_unique<DrawingReport>(doc, info, rows, 1);
    auto dc = TPrintDC::MakeRecording(600, 600, A4);
    report->SetPrintParams(dc.get(), A4);
    report->BeginPrinting();
    return dc;
  }
  void PrintPageOf(TPrintDC &dc) {
    dc.Recording()->Clear();
    TRect rect;
    report->PrintPage(report->drawing->StartsAtPage(), rect, pfBoth);
  }
  TestDoc doc;
  IDEPrintInfo info;
  DrawnStage *stage = new DrawnStage("Stage 1");
  std::unique_ptr<DrawingReport> report;
};

TEST_F(DrawingPrintoutTest, LayoutOfARangeAtOneToOneHundred) {
  auto dc = Print(Range(-50, 50, -10, 0, 100));
  DrawingPrintout &d = *report->drawing;
  EXPECT_EQ(report->ObjectCount(), 2u) << "the null drawing is not added";
  EXPECT_EQ(d.Width(), Printable);
  PrintPageOf(*dc);
  const Records &recs = dc->Recording()->Records();

  EXPECT_EQ(d.HorzRulerHeight(), Ruler);
  EXPECT_EQ(d.VertRulerWidth(), Ruler);
  EXPECT_EQ(d.BoreholeColumnPixels(), Column);
  EXPECT_EQ(d.ScaleBandPixels(), Band);
  EXPECT_EQ(d.PictureWidth(), 3780 - 165 - 472);
  EXPECT_GT(d.TitleHeight(), 0);
  EXPECT_NEAR(d.ObjectHeight(*dc), d.TitleHeight() + 165 + 236 + 2362, 1);

  // The heading, then the ruler above the picture, the row of vertical
  // ruler, left column, picture and right column, all ending together.
  const auto *heading = TextRecord(recs, "Stage 1 - Drawing board");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->points[0].x, Margin);
  const int top = heading->points[0].y + d.TitleHeight();
  const int left = Margin + Ruler + Column;
  const std::vector<TRect> frames = Frames(recs);
  ASSERT_GE(frames.size(), 5u);
  auto near = [](const TRect &a, const TRect &b) {
    return std::abs(a.left - b.left) <= 1 && std::abs(a.top - b.top) <= 1 && std::abs(a.right - b.right) <= 1 &&
           std::abs(a.bottom - b.bottom) <= 1;
  };
  const int bottom = top + Ruler + 2362;
  EXPECT_EQ(d.PictureBottom(), bottom);
  const TRect expected[] = {
      {left, top, left + 3143, top + Ruler},                      // horizontal ruler
      {Margin, top + Ruler, Margin + Ruler, bottom},              // vertical ruler
      {Margin + Ruler, top + Ruler, left, bottom},                // left column
      {left + 3143, top + Ruler, left + 3143 + Column, bottom},   // right column
      {left, top + Ruler, left + 3143, bottom},                   // picture
  };
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(near(frames[i], expected[i])) << "frame " << i;
  EXPECT_EQ(stage->boreholes, (std::vector<bool>{true, false}));

  // The wall line half way across (-6.65 m to 6.65 m shown), the datum at
  // the top of the range.
  const auto [across, down] = DatumLines(recs);
  EXPECT_NEAR(down.points[0].x, left + 665 * MetrePx / 100, 1);
  EXPECT_NEAR(across.points[0].y, top + Ruler, 1);
  // Asked to draw the shown part each time (once to find where its texts
  // fall, once to paint).
  ASSERT_FALSE(stage->drawn.empty());
  for (const TRect &d : stage->drawn) EXPECT_EQ(d, stage->drawn[0]);
  EXPECT_NEAR(stage->drawn[0].left, -665, 1);
  EXPECT_NEAR(stage->drawn[0].right, 665, 1);

  // The bar: 10 m in tenths, labels 0 to 5 and 10, under the picture.
  // Texts of the band: its top less a little for the labels over the ticks.
  const int band = bottom - 60;
  for (const char *label : {"0", "1", "2", "3", "4", "5", "10", "metres", "Scale 1:100"})
    EXPECT_NE(TextRecord(recs, label, band), nullptr) << label;
  for (const char *label : {"6", "7", "8", "9"}) EXPECT_EQ(TextRecord(recs, label, band), nullptr) << label;
  const auto *zero = TextRecord(recs, "0", band);
  const auto *five = TextRecord(recs, "5", band);
  ASSERT_TRUE(zero && five);
  EXPECT_NEAR(five->points[0].x - zero->points[0].x, 5 * MetrePx, 2);
  // The context is left in pixels for the objects after the drawing.
  EXPECT_EQ(dc->GetMapMode(), MM_TEXT);
  EXPECT_EQ(dc->GetViewportOrg(), TPoint(0, 0));
  EXPECT_EQ(dc->GetWindowOrg(), TPoint(0, 0));
}

TEST_F(DrawingPrintoutTest, ADrawingThatDoesNotFitTheRestOfThePageStartsANewOne) {
  // 20 m down is 4724 px: it fits a page, not below 20 rows.
  auto dc = Print(Range(-10, 10, -20, 0, 100), 20);
  ASSERT_EQ(report->drawing->StartsAtPage(), 2);
  PrintPageOf(*dc);
  const auto *heading = TextRecord(dc->Recording()->Records(), "Stage 1 - Drawing board");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->points[0].y, Margin + report->ContinuationHeight());
  EXPECT_EQ(report->drawing->PictureBottom(), heading->points[0].y + report->drawing->TitleHeight() + Ruler + 4724);
}

TEST_F(DrawingPrintoutTest, ARangeTallerThanAPageIsCutAboveTheScaleBand) {
  // 60 m down at 1:100 is 14173 px; the page holds less than half of it.
  auto dc = Print(Range(-10, 10, -50, 10, 100));
  DrawingPrintout &d = *report->drawing;
  // Too tall for the rest of page 1: at the top of page 2, cut there.
  EXPECT_EQ(d.StartsAtPage(), 2);
  PrintPageOf(*dc);
  EXPECT_EQ(d.PictureBottom(), PageDepth - Band);
  const std::vector<TRect> frames = Frames(dc->Recording()->Records());
  ASSERT_GE(frames.size(), 5u);
  const TRect picture = frames[4];
  EXPECT_NEAR(picture.bottom, PageDepth - Band, 1);
  // Neither end is near: the datum a third of the picture below its top.
  const auto [across, down] = DatumLines(dc->Recording()->Records());
  EXPECT_NEAR(across.points[0].y, picture.top + picture.Height() / 3.0, 2);
  // The bar sits in the band under the cut picture.
  const auto *caption = TextRecord(dc->Recording()->Records(), "Scale 1:100");
  ASSERT_NE(caption, nullptr);
  EXPECT_GE(caption->points[0].y, PageDepth - Band);
  EXPECT_LE(caption->points[0].y, PageDepth);
}

// The scale bar's words at every scale the print offers, mirrored or not:
// the long ticks' labels (the start, the middle, the end) always, no two
// words over one another or so close that two numbers read as one, and
// none cut by the band's frame.
TEST_F(DrawingPrintoutTest, TheScaleBarsWordsNeitherOverlapNorAreCutAtAnyScale) {
  doc.Add(stage);  // the fixture's stage, unused here, goes with its document
  for (const bool mirrored : {false, true}) {
    for (const int scale : {50, 100, 200, 250, 500, 1000, 2500}) {
      SCOPED_TRACE(testing::Message() << "1:" << scale << (mirrored ? " mirrored" : ""));
      // A report of its own for each scale.
      TestDoc caseDoc;
      IDEPrintInfo caseInfo;
      auto *caseStage = new DrawnStage("Stage 1");
      caseInfo.GetDrawingDimensions().push_back(Range(-50, 50, -10, 0, scale, mirrored));
      caseDoc.Add(caseStage);
      caseInfo.AddScenario(caseStage);
      DrawingReport caseReport(caseDoc, caseInfo, 1, 1);
      auto dc = TPrintDC::MakeRecording(600, 600, A4);
      caseReport.SetPrintParams(dc.get(), A4);
      caseReport.BeginPrinting();
      dc->Recording()->Clear();
      TRect rect;
      caseReport.PrintPage(caseReport.drawing->StartsAtPage(), rect, pfBoth);
      const PrintedScaleBar bar = MakePrintedScaleBar(scale);
      const int band = caseReport.drawing->PictureBottom();
      std::vector<std::pair<std::string, TRect>> words;
      for (const auto &r : dc->Recording()->Records()) {
        if (r.kind != TRecordingSurface::Text_) continue;
        const TRect box(r.points[0], dc->Recording()->Extent(r.state.font, r.text));
        if ((box.top + box.bottom) / 2 < band) continue;  // of the rulers or the picture
        if (r.state.clip && !r.state.clip->Touches(box)) continue;  // not shown
        EXPECT_TRUE(!r.state.clip || r.state.clip->Contains(box)) << r.text << " is cut";
        // A digit's width apart at least, so that two numbers never read
        // as one.
        const int digit = dc->Recording()->Extent(r.state.font, "0").cx;
        const TRect spaced(box.left - digit + 1, box.top, box.right + digit - 1, box.bottom);
        for (const auto &[other, at] : words) EXPECT_FALSE(spaced.Touches(at)) << r.text << " beside " << other;
        words.emplace_back(r.text, box);
      }
      for (const PrintedScaleBar::Tick &t : bar.ticks) {
        if (!t.isLong) continue;
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const auto &w) { return w.first == t.label; }))
            << t.label;
      }
      EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const auto &w) { return w.first == bar.caption; }));
    }
  }
}

// The range's sheet takes any finite numbers: a range out to 1e300 m each
// way, or one wholly past the drawing units' limit, at 1:1 (a quarter of a
// million pixels a metre at 600 dpi), mirrored or not, prints without
// overflow: every frame and line lies on the page, but for those of a
// range past the limit, which shrink to nothing off it.
TEST_F(DrawingPrintoutTest, ARangeAsFarOutAsTheSheetTakesPrintsWithinItsPage) {
  doc.Add(stage);  // the fixture's stage, unused here, goes with its document
  const struct {
    double x0, x1, y0, y1;
    int frames;  // shown: the vertical ruler and both soil columns, or none when all is past the limit
  } ranges[] = {{-1e300, 1e300, -1e300, 1e300, 3}, {1e300, 2e300, 1e300, 2e300, 0}, {-2e300, -1e300, -3e7, 10, 3}};
  const TRect page(0, 0, A4.cx, A4.cy);
  for (const bool mirrored : {false, true}) {
    for (const auto &r : ranges) {
      SCOPED_TRACE(testing::Message() << r.x0 << " to " << r.x1 << ", " << r.y0 << " to " << r.y1
                                      << (mirrored ? " mirrored" : ""));
      TestDoc caseDoc;
      IDEPrintInfo caseInfo;
      auto *caseStage = new DrawnStage("Stage 1");
      caseInfo.GetDrawingDimensions().push_back(Range(r.x0, r.x1, r.y0, r.y1, 1, mirrored));
      caseDoc.Add(caseStage);
      caseInfo.AddScenario(caseStage);
      DrawingReport caseReport(caseDoc, caseInfo, 1, 1);
      auto dc = TPrintDC::MakeRecording(600, 600, A4);
      caseReport.SetPrintParams(dc.get(), A4);
      caseReport.BeginPrinting();
      dc->Recording()->Clear();
      TRect rect;
      caseReport.PrintPage(caseReport.drawing->StartsAtPage(), rect, pfBoth);
      int frames = 0;
      for (const auto &rec : dc->Recording()->Records()) {
        if (rec.kind != TRecordingSurface::Rectangle_ && rec.kind != TRecordingSurface::Line_) continue;
        const TRect box = rec.kind == TRecordingSurface::Line_ ? TRect(rec.points[0], rec.points[1]).Normalized()
                                                               : rec.rect.Normalized();
        if (box.Width() == 0 && box.Height() == 0 && !page.Contains(box.TopLeft())) continue;  // shrunk, off
        if (rec.state.clip && !rec.state.clip->Touches(box)) continue;                         // not shown
        const TRect shown = rec.state.clip ? (box & *rec.state.clip) : box;
        if (rec.kind == TRecordingSurface::Rectangle_) ++frames;
        EXPECT_TRUE(page.Contains(shown.TopLeft()) && shown.right <= page.right && shown.bottom <= page.bottom)
            << shown.left << ", " << shown.top << " to " << shown.right << ", " << shown.bottom;
      }
      EXPECT_GE(frames, r.frames);
    }
  }
}

class MirroredPrintoutTest : public DrawingPrintoutTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MirroredPrintoutTest, RulersPictureAndBarStayAligned) {
  // -2 m to 50 m at 1:100: 13.30 m shown, -2 m to 11.30 m, the left end of
  // the range at the edge of the picture (its right edge when mirrored).
  const bool reverse = GetParam();
  auto dc = Print(Range(-2, 50, -10, 0, 100, reverse));
  PrintPageOf(*dc);
  const Records &recs = dc->Recording()->Records();
  const std::vector<TRect> frames = Frames(recs);
  ASSERT_GE(frames.size(), 5u);
  const TRect picture = frames[4], ruler = frames[0];
  const int sign = reverse ? -1 : 1;
  const int edge = reverse ? picture.right : picture.left;
  const auto [across, down] = DatumLines(recs);
  const int wall = down.points[0].x;
  EXPECT_NEAR(wall, edge + sign * 2 * MetrePx, 1);
  // The full ticks of the ruler every 2 m from the wall line, on the far
  // side of it when mirrored.
  std::vector<int> majors;
  for (const auto &r : recs)
    if (r.kind == TRecordingSurface::Line_ && r.points[0].x == r.points[1].x &&
        std::abs(r.points[1].y - r.points[0].y) >= Ruler - 2 && r.points[0].y >= ruler.top - 1 &&
        r.points[0].y <= ruler.bottom + 1) {
      const double k = sign * (r.points[0].x - wall) / (2 * MetrePx);
      EXPECT_NEAR(k, std::lround(k), 0.01) << "a full tick off the 2 m grid";
      majors.push_back(static_cast<int>(std::lround(k)));
    }
  for (int k : {-1, 0, 1, 2, 3, 4, 5})
    EXPECT_NE(std::find(majors.begin(), majors.end(), k), majors.end()) << k;
  // The bar starts at the range's end and runs towards its far end.
  const int band = picture.bottom - 60;
  const auto *zero = TextRecord(recs, "0", band);
  const auto *five = TextRecord(recs, "5", band);
  ASSERT_TRUE(zero && five);
  EXPECT_NEAR(five->points[0].x - zero->points[0].x, sign * 5 * MetrePx, 2);
  EXPECT_LE(std::abs(zero->points[0].x - edge), 40) << "the bar's 0 at the picture's edge";
  // Asked to draw the shown part each time (once to find where its texts
  // fall, once to paint).
  ASSERT_FALSE(stage->drawn.empty());
  for (const TRect &d : stage->drawn) EXPECT_EQ(d, stage->drawn[0]);
  EXPECT_NEAR(stage->drawn[0].left, -200, 1);
  EXPECT_NEAR(stage->drawn[0].right, 1130, 1);
}

INSTANTIATE_TEST_SUITE_P(PlainAndMirrored, MirroredPrintoutTest, ::testing::Bool());

TEST_F(DrawingPrintoutTest, EachPicturePrintsWithItsOwnRangeOrTheBoardsAndAMaskOfNoneIsAnError) {
  doc.Add(stage);  // the fixture's stage is the document's to delete
  info.GetDrawingDimensions().push_back(Range(-10, 10, -10, 0, 100));                   // board
  info.GetDrawingDimensions().push_back(Range(-20, 20, -20, 0, 200, false, true));      // same as board
  info.GetDrawingDimensions().push_back(Range(-30, 30, -30, 0, 500));                   // own
  DrawnStage s("Stage");
  const struct {
    std::uint32_t mask;
    int scale;
  } cases[] = {{1, 100}, {2, 100}, {4, 500}, {6, 500}, {0x80000000u, 100} /* past the list */};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.mask);
    DrawingPrintout d(s, info, c.mask);
    EXPECT_EQ(d.Dimensions().GetScale(), c.scale);
    EXPECT_TRUE(d.Dimensions().RulersShown() && d.Dimensions().ScaleShown() && d.Dimensions().DatumLinesShown() &&
                d.Dimensions().BoreholesShown());
    EXPECT_EQ(d.Dimensions().RulerThickness(), 7);
    EXPECT_EQ(d.Dimensions().ScaleBandHeight(), 10);
    EXPECT_EQ(d.Dimensions().BoreholeColumnWidth(), 10);
    EXPECT_TRUE(d.KeepsTogether());
    EXPECT_FALSE(d.NewPageBefore());
  }
  try {
    DrawingPrintout d(s, info, 0);
    ADD_FAILURE() << "a mask of none was accepted";
  } catch (const TXOwl &e) {
    EXPECT_EQ(std::string(e.what()), "Internal error: cannot find DrawingPrintout Index");
  }
}

// A printed range converts to centimetres as the screen's drawing does:
// clamped far outside any drawing (no integer overflow), 0.29 m as 29.
TEST(DrawingPrintoutUnits, LengthsBecomeClampedCentimetres) {
  const struct {
    double metres;
    int units;
  } cases[] = {{0.0, 0},          {0.29, 29},   {-12.345, -1234}, {1e9, DrawingUnits::Limit},
               {-1e9, -DrawingUnits::Limit}, {1e300, DrawingUnits::Limit}, {std::nan(""), 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.metres);
    EXPECT_EQ(DrawingPrintout::Logical(c.metres), c.units);
  }
}

TEST_F(DrawingPrintoutTest, ADrawingPrintsToPdf) {
  const char *base = std::getenv("BASTRA_TEST_TMP");
  const std::filesystem::path out = std::filesystem::path(base ? base : Dir()) / "printout";
  std::filesystem::create_directories(out);
  const std::string pdf = (out / "drawing.pdf").string();
  std::filesystem::remove(pdf);
  info.GetDrawingDimensions().push_back(Range(-15, 15, -12, 2, 100));
  doc.Add(stage);
  info.AddScenario(stage);
  DrawingReport report(doc, info, 3, 1);
  {
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const TSize page(writer.width(), writer.height());
    TPrintDC dc(MakePainterSurface(painter, 600, 600, page));
    EXPECT_EQ(RunPrintout(report, dc, page, 1, 100, [&] { writer.newPage(); }), 1);
    painter.end();
  }
  ASSERT_TRUE(std::filesystem::is_regular_file(pdf));
  EXPECT_EQ(WorkspaceTest::Slurp(pdf).substr(0, 5), "%PDF-");
}

}  // namespace
