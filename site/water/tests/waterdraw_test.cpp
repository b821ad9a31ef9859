// The water tables' symbols, hit tests and drawing sizes, on the recording
// surface.
#include <list>
#include <memory>

#include "dc.h"
#include "gdi.h"
#include "regvalue.h"
#include "registry.h"
#include "sitetesting.h"
#include "tidalwatertable.h"
#include "uihandle.h"

namespace {

using Length = WaterTable::Length;
using Rec = TRecordingSurface::Record;
Length m(double v) { return Length(v); }

// A device context on a surface that records calls. Each instance starts with no records, so a new
// one per case keeps the cases apart.
struct Drawing {
  TDC dc{std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000))};
  std::vector<Rec> Records() { return dc.Recording()->Records(); }
  // Reduces the recorded lines to their end points, in drawing order. Pen and brush are dropped,
  // so tests of colour look at the records themselves.
  std::vector<std::pair<TPoint, TPoint>> Lines() {
    std::vector<std::pair<TPoint, TPoint>> out;
    for (const Rec &r : dc.Recording()->OfKind(TRecordingSurface::Line_)) out.emplace_back(r.points[0], r.points[1]);
    return out;
  }
};

using Lines = std::vector<std::pair<TPoint, TPoint>>;

}  // namespace

// Checks the symbols by exact coordinates. The triangle is common to the kinds in the table; the
// lines at and below the level tell them apart.
TEST(WaterDrawTest, TriangleAndTheMarksOfEachKind) {
  // The symbol size handed to DrawSymbol, with its half and its quarter, from which the marks are
  // built.
  const int s = 40, h = 20, q = 10;
  // At 2.5 m on the excavated side: apex at (200, -250).
  const int x = 200, y = -250;
  // The widths of the marks follow the kind: hydrostatic lines shrink downwards (80, 40, 20
  // units), inverted ones grow, constant ones stay equal, hydrodynamic ones shorten on the right
  // alone, and seepage lines are broken in the middle. Tidal adds two upright bars, neap from 2 m
  // to 3 m on the right and spring from 1 m to 4 m on the left. The order of the lines counts in
  // the comparison.
  const struct {
    std::function<WaterTable *()> make;
    Lines lines;
  } cases[] = {
      {[] { return new HydrostaticWaterTable("h", m(2.5), true, WaterTable::Pressure(0), WaterTable::def_density); },
       {{{x - s, y}, {x + s, y}}, {{x - h, y - q}, {x + h, y - q}}, {{x - q, y - h}, {x + q, y - h}}}},
      {[] { return new ConstantWaterTable("c", m(2.5), true, WaterTable::Pressure(0), WaterTable::def_density); },
       {{{x - s, y}, {x + s, y}}, {{x - s, y - q}, {x + s, y - q}}, {{x - s, y - h}, {x + s, y - h}}}},
      {[] {
         return new HydrodynamicWaterTable("d", m(2.5), WaterTable::UnitWeight(1.0), true, WaterTable::Pressure(0),
                                           WaterTable::def_density);
       },
       {{{x - s, y}, {x + s, y}}, {{x - s, y - q}, {x + h, y - q}}, {{x - s, y - h}, {x + q, y - h}}}},
      {[] { return new LinearSeepageWaterTable("l", m(2.5), true, WaterTable::Pressure(0), WaterTable::def_density); },
       {{{x - s, y}, {x + s, y}},
        {{x - s, y - q}, {x - h, y - q}},
        {{x + h, y - q}, {x + s, y - q}},
        {{x - s, y - h}, {x - 26, y - h}},
        {{x + 26, y - h}, {x + s, y - h}}}},
      {[] {
         return new InvertedWaterTable("i", m(2.5), WaterTable::UnitWeight(-1.0), true, WaterTable::Pressure(0),
                                       WaterTable::def_density);
       },
       {{{x - q, y}, {x + q, y}}, {{x - h, y - q}, {x + h, y - q}}, {{x - s, y - h}, {x + s, y - h}}}},
      {[] { return new StandingWaterTable("s", m(2.5), WaterTable::def_density); }, {{{0, y}, {1500, y}}}},
      {[] { return new TidalWaterTable("t", m(2.5), m(1), m(2), m(3), m(4), WaterTable::def_density); },
       {{{0, y}, {1500, y}}, {{x + 100, -200}, {x + 100, -300}}, {{x - 100, -100}, {x - 100, -400}}}},
  };
  for (const auto &c : cases) {
    std::unique_ptr<WaterTable> t(c.make());
    Drawing d;
    // The second and third arguments are the left and right edges; the water surface of a standing
    // table runs between them.
    t->DrawSymbol(d.dc, 0, 1500, s);
    auto polys = d.dc.Recording()->OfKind(TRecordingSurface::Polygon_);
    ASSERT_EQ(polys.size(), 1u) << t->Type();
    // The tip touches the water level and the base lies 40 units above it.
    EXPECT_EQ(polys[0].points, (std::vector<TPoint>{{x, y}, {x - s, y + s}, {x + s, y + s}}));
    EXPECT_EQ(d.Lines(), c.lines) << t->Type();
  }
  // The dry table is crossed out in light red, width 6, and the pen comes back.
  DryWaterTable dry("dry", m(2.5));
  Drawing d;
  d.dc.SelectObject(TPen(TColor::LtBlue, 1));
  dry.DrawSymbol(d.dc, -1500, 0, s);  // the retained side: at -200
  auto lines = d.dc.Recording()->OfKind(TRecordingSurface::Line_);
  // Three marks come first, then the two strokes of the cross at indexes 3 and 4. The ASSERT keeps
  // those indexes in range.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3].state.pen, TPen(TColor::LtRed, 6));
  EXPECT_EQ(lines[3].points, (std::vector<TPoint>{{-240, y - s}, {-160, y + s}}));
  EXPECT_EQ(lines[4].points, (std::vector<TPoint>{{-160, y - s}, {-240, y + s}}));
  EXPECT_EQ(d.dc.GetPen(), TPen(TColor::LtBlue, 1));
}

// The painter selects a light blue pen and brush when built, draws the water tables handed to it,
// and gives the old pen back when destroyed.
TEST(WaterDrawTest, PainterDrawsWaterTablesAndTheFocusHandles) {
  StandingWaterTable a("a", m(1), WaterTable::def_density), b("b", m(2), WaterTable::def_density);
  std::list<EngineeringObject *> objects{&a, &b};
  Drawing d;
  const TPen before = d.dc.GetPen();
  const TRect area(0, 0, 1500, -1000);
  {
    // The last argument is the object with the focus, here b. The braces matter, because the old
    // pen is checked after the painter is gone.
    WaterTable::Painter painter(d.dc, area, objects, &b);
    EXPECT_EQ(d.dc.GetPen(), TPen(TColor::LtBlue, 1));
    a.Paint(painter);
    const std::size_t afterA = d.Records().size();
    EXPECT_EQ(afterA, 2u);  // triangle and surface
    EXPECT_EQ(d.Records()[0].state.brush.GetColor(), TColor::LtBlue);
    b.Paint(painter);
    // Two records are b's own triangle and surface, as for a; what goes beyond them comes from the
    // focus.
    EXPECT_GT(d.Records().size(), afterA + 2);  // the handles too
    // Drawing the handles must not leave another pen or brush behind for the next table.
    EXPECT_EQ(d.dc.GetPen(), TPen(TColor::LtBlue, 1));
    EXPECT_EQ(d.dc.GetBrush().GetColor(), TColor::LtBlue);
    const std::size_t afterB = d.Records().size();
    // An object that is not a water table, and a null pointer, are passed over without a record
    // and without an exception.
    StrangerObject stranger("x");
    stranger.Paint(painter);
    painter(nullptr);
    EXPECT_EQ(d.Records().size(), afterB);
  }
  EXPECT_EQ(d.dc.GetPen(), before);

  // The handles are the core's, about the apex.
  Drawing h;
  b.DrawHandles(h.dc, 0, 1500, 40);
  Drawing expected;
  // The apex of b is at (200, -200), and 40 units on either side give this rectangle. The handle
  // is painted on a second surface and the two recordings are compared one by one.
  TUIHandle(TRect(160, -240, 240, -160), EngineeringObject::handle_style, EngineeringObject::handle_size)
      .Paint(expected.dc);
  // Without this check two empty recordings would pass, as the loop below would not run.
  ASSERT_FALSE(expected.Records().empty());
  ASSERT_EQ(h.Records().size(), expected.Records().size());
  for (std::size_t i = 0; i < h.Records().size(); ++i) {
    EXPECT_EQ(h.Records()[i].points, expected.Records()[i].points);
    EXPECT_EQ(h.Records()[i].rect, expected.Records()[i].rect);
  }
}

// The hit test looks at the depth alone: x is -30 m in one hit and 5 m in the other. For a table
// at 2 m, y = -175 is 25 units away and hits, while y = -150 is 50 away and misses.
TEST(WaterDrawTest, HitBandAndSymbolPosition) {
  StandingWaterTable t("t", m(2), WaterTable::def_density);
  EXPECT_TRUE(t.IsAt(m(-30), m(-1.75)));
  EXPECT_TRUE(t.IsAt(m(5), m(-2.25)));
  EXPECT_FALSE(t.IsAt(m(0), m(-1.5)));
  StandingWaterTable top("top", m(0), WaterTable::def_density);
  EXPECT_FALSE(top.IsAt(m(0), m(-0.4)));  // exactly 40 units: the edge is out
  EXPECT_FALSE(top.IsAt(m(0), m(0.4)));
  // -39.5 units is inside the band of 40, whose edge itself is excluded.
  EXPECT_TRUE(top.IsAt(m(0), m(-0.395)));
  // The sign of the edges picks the side, and the offset is fixed: even an area one unit wide puts
  // the symbol at 200.
  EXPECT_EQ(t.HorizontalPosition(-100, 0), -200);
  EXPECT_EQ(t.HorizontalPosition(0, 1), 200);
  // -225.9 is cut towards zero, not rounded to -226.
  EXPECT_EQ(ToLogicalUnits(m(-2.259)), -225);
}

// Offset and size are static members shared by the water tables, so they are put back after each
// test. Otherwise later tests with coordinates built on 200 and 40 would fail.
class WaterGraphicsTest : public SiteSettingsTest {
 protected:
  void TearDown() override {
    WaterTable::symbolOffset = 200;
    WaterTable::symbolSize = 40;
    SiteSettingsTest::TearDown();
  }
};

// Each step writes a value and reads the settings again. Unusable values must leave the size at
// 40.
TEST_F(WaterGraphicsTest, SymbolSizesFromTheRegistry) {
  WaterTable::InitializeGraphics(AppKey);
  EXPECT_EQ(WaterTable::symbolOffset, 200);
  EXPECT_EQ(WaterTable::symbolSize, 40);
  TRegKey key(TRegRoot::LocalMachine, std::string(AppKey) + "\\WaterTable\\Symbol");
  RegValue<int>(key, "Size", 0).Set(0);
  WaterTable::InitializeGraphics(AppKey);
  EXPECT_EQ(WaterTable::symbolSize, 40);  // a size below 1 is no size
  // Written under the same name as the integer, so the entry exists but has the wrong type and
  // length.
  RegValue<double>(key, "Size", 0).Set(30);  // 8 bytes: not an integer
  WaterTable::InitializeGraphics(AppKey);
  EXPECT_EQ(WaterTable::symbolSize, 40);
  RegValue<int>(key, "Size", 0).Set(30);
  RegValue<int>(key, "Offset", 0).Set(150);
  WaterTable::InitializeGraphics(AppKey);
  EXPECT_EQ(WaterTable::symbolSize, 30);
  EXPECT_EQ(WaterTable::symbolOffset, 150);
  StandingWaterTable t("t", m(2), WaterTable::def_density);
  // With the size now 30, 31 units from the level misses and 28 hits. At the old size of 40 the
  // first would have hit.
  EXPECT_FALSE(t.IsAt(m(0), m(-2.31)));
  EXPECT_TRUE(t.IsAt(m(0), m(-2.28)));
}

// Goes through the eight kinds by base pointer; the bitmaps returned belong to the caller.
TEST(WaterPicturesTest, EveryKindHasItsPicturesAndCursors) {
  std::vector<std::unique_ptr<WaterTable>> all;
  all.emplace_back(new HydrostaticWaterTable(""));
  all.emplace_back(new ConstantWaterTable(""));
  all.emplace_back(new HydrodynamicWaterTable(""));
  all.emplace_back(new LinearSeepageWaterTable(""));
  all.emplace_back(new InvertedWaterTable(""));
  all.emplace_back(new DryWaterTable(""));
  all.emplace_back(new StandingWaterTable(""));
  all.emplace_back(new TidalWaterTable(""));
  for (const auto &t : all) {
    std::unique_ptr<TBitmap> small(t->CreateBitmap(false)), large(t->CreateBitmap(true));
    EXPECT_EQ(small->Size(), TSize(20, 20));
    EXPECT_EQ(large->Size(), TSize(56, 56));
    EXPECT_EQ(t->GetDropCursor().id, 1u);
    EXPECT_EQ(t->GetCopyCursor().id, 3u);
    EXPECT_EQ(t->GetDropCursor().module, t->GetCopyCursor().module);
  }
  std::unique_ptr<TBitmap> strip(all[0]->CreateIconStrip());
  // 160 is eight times 20, room for one small picture per kind.
  EXPECT_EQ(strip->Size(), TSize(160, 20));
}
