// The excavations on the recording surface: the formation lines of each
// kind, the handles of the focus object and the painter's pen.
#include <cmath>
#include <memory>

#include "dc.h"
#include "drawunits.h"
#include "excavation.h"
#include "gdi.h"
#include "sitetesting.h"
#include "uihandle.h"

namespace {
using Length = Excavation::Length;
Length m(double v) { return Length(v); }
// An infinite length stands for a plan dimension that is not set. It fills the plan length slot
// here so that the plan breadth after it can be given.
const Length none(HUGE_VAL);

// Joins the recorded lines into one polyline: the start of the first line, then the end of each.
// The check in the loop fails if a line does not start where the one before it ended, so a gap in
// the outline shows even where the end points match.
std::vector<TPoint> Path(const Excavation &e, int right) {
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  e.DrawSymbol(dc, right);
  std::vector<TPoint> pts;
  for (const auto &r : dc.Recording()->OfKind(TRecordingSurface::Line_)) {
    // Must come before the comparison: back() on an empty vector is undefined.
    if (pts.empty()) pts.push_back(r.points[0]);
    EXPECT_EQ(pts.back(), r.points[0]);
    pts.push_back(r.points[1]);
  }
  return pts;
}

// Paints the handles of a frame on a fresh surface of the same size, with the style and size taken
// from EngineeringObject. The tests compare with these records, so they need no handle rectangles
// of their own.
std::vector<TRecordingSurface::Record> HandleRecords(const TRect &frame) {
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  TUIHandle(frame, EngineeringObject::handle_style, EngineeringObject::handle_size).Paint(dc);
  return dc.Recording()->Records();
}
}  // namespace

TEST(ExcavationDrawTest, FormationOfEachKind) {
  const double t = std::tan(10 * 3.14159265358979323846 / 180);
  const int r = 1000;
  // A metre is 100 units and depth runs to negative y, so 3 m is -300. Without a plan breadth the
  // formation runs on to the right edge.
  EXPECT_EQ(Path(HorizontalExcavation("h", m(3)), r), (std::vector<TPoint>{{0, 0}, {0, -300}, {r, -300}}));
  // A breadth of 6.5 m ends the formation at 650, inside the right edge of 1000, so the outline
  // climbs back to ground level and follows it to the edge.
  EXPECT_EQ(Path(HorizontalExcavation("h", m(3), none, m(6.5)), r),
            (std::vector<TPoint>{{0, 0}, {0, -300}, {650, -300}, {650, 0}, {r, 0}}));
  // With tan 10° = 0.1763 the far end is 176.3 - 500 = -323.7, cut towards zero to -323.
  EXPECT_EQ(Path(RisingExcavation("r", m(5), Angle(10)), r),
            (std::vector<TPoint>{{0, 0}, {0, -500}, {r, static_cast<int>(std::trunc(r * t - 500))}}));
  EXPECT_EQ(Path(FallingExcavation("f", m(5), Angle(10), none, m(4)), r),
            (std::vector<TPoint>{{0, 0}, {0, -500}, {400, static_cast<int>(std::trunc(-400 * t - 500))}, {400, 0},
                                 {r, 0}}));
  // After the depth come width, height and flat. The crest lies at 5 - 1.5 = 3.5 m, the flat runs
  // to 50, and the slope falls over 2 m to 250 at full depth.
  EXPECT_EQ(Path(Berm("b", m(5), m(2), m(1.5), m(0.5)), r),
            (std::vector<TPoint>{{0, 0}, {0, -350}, {50, -350}, {250, -500}, {r, -500}}));
  EXPECT_EQ(Path(Berm("b", m(5), m(2), m(1.5), m(0.5), none, m(6)), r),
            (std::vector<TPoint>{{0, 0}, {0, -350}, {50, -350}, {250, -500}, {600, -500}, {600, 0}, {r, 0}}));
}

// Flats, widths and plan breadths take any length the sheets accept: the
// drawing saturates at the drawing units' limit, off the board, on either
// side of the wall, and the handles with it.
TEST(ExcavationDrawTest, LengthsPastTheRangeDrawAtTheLimit) {
  const int L = DrawingUnits::Limit;
  const double t = std::tan(10 * 3.14159265358979323846 / 180);
  const int r = 1000;
  // The breadth ends far past the right edge, so no far side is drawn.
  EXPECT_EQ(Path(HorizontalExcavation("h", m(3), none, m(1e300)), r),
            (std::vector<TPoint>{{0, 0}, {0, -300}, {r, -300}}));
  // 3e7 m would be 3e9 units, more than a 32-bit int holds. Capped at L it meets the right edge,
  // and again there is no far side.
  EXPECT_EQ(Path(HorizontalExcavation("h", m(3), none, m(3e7)), L),
            (std::vector<TPoint>{{0, 0}, {0, -300}, {L, -300}}));
  EXPECT_EQ(Path(RisingExcavation("r", m(5), Angle(10), none, m(1e300)), L),
            (std::vector<TPoint>{{0, 0}, {0, -500}, {L, static_cast<int>(std::trunc(L * t - 500))}}));
  // The tangent of 60° is about 1.73, so the height at x = L would pass the limit as well: y is
  // capped, not only x.
  EXPECT_EQ(Path(RisingExcavation("r", m(5), Angle(60)), L), (std::vector<TPoint>{{0, 0}, {0, -500}, {L, L}}));
  for (const int right : {r, -r}) {
    const int s = right > 0 ? 1 : -1;
    // The huge flat takes the crest straight to the limit on the side drawn, and the slope's foot
    // is capped at the same x, which leaves a vertical line there.
    EXPECT_EQ(Path(Berm("b", m(5), m(2), m(1.5), m(1e300), none, m(1.7e308)), right),
              (std::vector<TPoint>{{0, 0}, {0, -350}, {s * L, -350}, {s * L, -500}, {L, -500}}))
        << right;
    EXPECT_EQ(Path(Berm("b", m(5), m(1.7e308), m(1.5), m(1.7e308)), right),  // flat + width is infinite
              (std::vector<TPoint>{{0, 0}, {0, -350}, {s * L, -350}, {s * L, -500}, {right, -500}}))
        << right;
    // Only the width is too long here: the flat keeps its true 50 units and just the foot of the
    // slope is capped.
    EXPECT_EQ(Path(Berm("b", m(5), m(3e7), m(1.5), m(0.5), none, m(1e300)), right),
              (std::vector<TPoint>{{0, 0}, {0, -350}, {s * 50, -350}, {s * L, -500}, {L, -500}}))
        << right;
  }
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  FallingExcavation("f", m(5), Angle(10), none, m(1e300)).DrawHandles(dc, r);
  const auto expected = HandleRecords(TRect(0, 0, L, static_cast<int>(std::trunc(-L * t - 500))));
  // The sizes must agree before the loop, which indexes both lists by the expected count.
  ASSERT_EQ(dc.Recording()->Records().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(dc.Recording()->Records()[i].rect, expected[i].rect);
}

TEST(ExcavationDrawTest, PainterPenAndTheFocusHandles) {
  HorizontalExcavation a("a", m(3)), b("b", m(4), none, m(5));
  FallingExcavation f("f", m(5), Angle(10), none, m(4));
  StrangerObject stranger("x");
  std::list<EngineeringObject *> objects{&a, &b};
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  const TPen before = dc.GetPen();
  const TRect area(-800, 0, 1000, -1500);
  {
    // The painter selects its pen when built and gives the old one back when destroyed. The inner
    // block ends its life before the pen is compared with the one saved above.
    Excavation::Painter painter(dc, area, objects, &b);
    EXPECT_EQ(dc.GetPen(), TPen(TColor::LtGreen, 20));
    a.Paint(painter);
    // Two lines, the wall and the formation: this object is not the focus, so it gets no handles.
    EXPECT_EQ(dc.Recording()->Records().size(), 2u);
    stranger.Paint(painter);
    EXPECT_EQ(dc.Recording()->Records().size(), 2u);
    // Empties the surface so that the records of the focus object count from zero.
    dc.Recording()->Clear();
    b.Paint(painter);
    const auto recs = dc.Recording()->Records();
    const auto handles = HandleRecords(TRect(0, 0, 500, -400));
    // The breadth of 5 m lies inside the area's right edge of 1000, so the outline has four lines.
    // The handles follow them, hence the offset of 4 below.
    ASSERT_EQ(recs.size(), 4u + handles.size());
    for (std::size_t i = 0; i < handles.size(); ++i) EXPECT_EQ(recs[4 + i].rect, handles[i].rect);
    EXPECT_EQ(recs[0].state.pen, TPen(TColor::LtGreen, 20));
    EXPECT_EQ(dc.GetPen(), TPen(TColor::LtGreen, 20));
  }
  EXPECT_EQ(dc.GetPen(), before);
  // The falling excavation's handles reach the deepest point.
  TDC h(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  // At 4 m the formation has fallen 70.5 units below the 500 at the wall, so the frame goes down
  // to -570.
  f.DrawHandles(h, 1000);
  const auto expected = HandleRecords(TRect(0, 0, 400, static_cast<int>(std::trunc(-400 * std::tan(
                                                                                      10 * 3.14159265358979323846 / 180) -
                                                                                  500))));
  ASSERT_EQ(h.Recording()->Records().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(h.Recording()->Records()[i].rect, expected[i].rect);
}

TEST(ExcavationDrawTest, PicturesAndCursors) {
  // The order matters: each position is compared with the type index and picks the expected type
  // name.
  std::vector<std::unique_ptr<Excavation>> all;
  all.emplace_back(new HorizontalExcavation("", m(2.5)));
  all.emplace_back(new RisingExcavation("", m(2.5), Angle(5)));
  all.emplace_back(new FallingExcavation("", m(2.5), Angle(5)));
  all.emplace_back(new Berm("", m(2.5), m(1), m(1), m(0)));
  const char *types[] = {"Horizontal Excavation", "Rising Excavation", "Falling Excavation", "Berm Excavation"};
  for (int i = 0; i < 4; ++i) {
    const auto &e = all[i];
    EXPECT_EQ(e->TypeIndex(), i);
    EXPECT_EQ(e->Type(), types[i]);
    EXPECT_EQ(e->DefaultName(), "Excavation");
    EXPECT_EQ(e->RegistryName(), "Excavation");
    EXPECT_EQ(e->FileExtension(), "excavation");
    // The caller owns the bitmaps returned, so they go straight into smart pointers.
    std::unique_ptr<TBitmap> small(e->CreateBitmap(false)), large(e->CreateBitmap(true));
    EXPECT_EQ(small->Size(), TSize(20, 20));
    EXPECT_EQ(large->Size(), TSize(56, 56));
    EXPECT_EQ(e->GetDropCursor().id, 1u);
    EXPECT_EQ(e->GetCopyCursor().id, 3u);
  }
  std::unique_ptr<TBitmap> strip(Excavation::CreateBitmapStrip(0));
  // Four small pictures of 20 side by side, one for each kind.
  EXPECT_EQ(strip->Size(), TSize(80, 20));
}
