// The ground surfaces on the recording surface.
#include <cmath>
#include <memory>

#include "dc.h"
#include "drawunits.h"
#include "gdi.h"
#include "ground.h"
#include "sitetesting.h"
#include "uihandle.h"

namespace {
using Length = Ground::Length;
Length m(double v) { return Length(v); }

// Draws the ground between x1 and x2 on a fresh recording surface and returns the corners of its
// line. Each recorded segment must start where the last one ended, so a gap or a wrong order fails
// the calling test. Three segments give four points, and a drawing without lines gives an empty
// vector.
std::vector<TPoint> Path(const Ground &g, int x1, int x2) {
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  g.DrawSymbol(dc, x1, x2);
  std::vector<TPoint> pts;
  for (const auto &r : dc.Recording()->OfKind(TRecordingSurface::Line_)) {
    if (pts.empty()) pts.push_back(r.points[0]);
    EXPECT_EQ(pts.back(), r.points[0]);
    pts.push_back(r.points[1]);
  }
  return pts;
}

// Takes the rectangle of each record in drawing order without filtering by kind, so positions here
// match positions in the recording.
std::vector<TRect> Rects(TDC &dc) {
  std::vector<TRect> out;
  for (const auto &r : dc.Recording()->Records()) out.push_back(r.rect);
  return out;
}

// The expected handles come from painting a real TUIHandle around the frame, so the tests fix the
// frame and not the handles' own layout.
std::vector<TRect> HandleRects(const TRect &frame) {
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  TUIHandle(frame, EngineeringObject::handle_style, EngineeringObject::handle_size).Paint(dc);
  return Rects(dc);
}
}  // namespace

TEST(GroundDrawTest, SurfaceLineOfEachKind) {
  // The drawn height is cut toward zero: 1000 tan 10° = 176.3 gives 176, and the falling ground
  // gives -176.
  const int t = static_cast<int>(std::trunc(1000 * std::tan(10 * 3.14159265358979323846 / 180)));
  EXPECT_EQ(Path(HorizontalGround("h"), 0, -1000), (std::vector<TPoint>{{0, 0}, {-1000, 0}}));
  EXPECT_EQ(Path(RisingGround("r", Angle(10)), 0, -1000), (std::vector<TPoint>{{0, 0}, {-1000, t}}));
  EXPECT_EQ(Path(FallingGround("f", Angle(10)), 0, -1000), (std::vector<TPoint>{{0, 0}, {-1000, -t}}));
  // Measured from the wall: level to 0.5 m, up 1 m over 1.5 m, then level.
  EXPECT_EQ(Path(SteppedGround("s", m(1), m(1.5), m(0.5)), 0, -1000),
            (std::vector<TPoint>{{0, 0}, {-50, 0}, {-200, 100}, {-1000, 100}}));
  // With the ends swapped the wall is at -1000, and the same distances are added to x1: -1000 + 50
  // = -950 and -1000 + 200 = -800.
  EXPECT_EQ(Path(SteppedGround("s", m(1), m(1.5), m(0.5)), -1000, 0),
            (std::vector<TPoint>{{-1000, 0}, {-950, 0}, {-800, 100}, {0, 100}}));
}

// A stepped ground takes any flat, width and height the sheet accepts (a
// flat of a few zeros too many, 3e7 m, is past the range of an int in
// drawing units already): the drawing saturates at the drawing units'
// limit, off the board, and its handles with it.
TEST(GroundDrawTest, LengthsPastTheRangeDrawAtTheLimit) {
  const int L = DrawingUnits::Limit;
  // The path lists the expected corners. Distances from the wall are capped at L before they are
  // laid off from x1, so where the flat alone reaches the limit, the start and the end of the rise
  // share one x. From x1 = L both fall on L - L = 0, which makes the face vertical. The last
  // corner still lies at x2, even when the line has to come back for it.
  struct Case {
    double height, width, flat;
    int x1, x2;
    std::vector<TPoint> path;
  } cases[] = {
      {1, 1.5, 1e300, 0, -1000, {{0, 0}, {-L, 0}, {-L, 100}, {-1000, 100}}},
      {1, 1.5, 3e7, 0, -1000, {{0, 0}, {-L, 0}, {-L, 100}, {-1000, 100}}},
      {1, 1.5, 1e300, -1000, 0, {{-1000, 0}, {L - 1000, 0}, {L - 1000, 100}, {0, 100}}},
      {1e300, 1e300, 0, 0, -1000, {{0, 0}, {0, 0}, {-L, L}, {-1000, L}}},
      {1e300, 1e300, 1e300, L, -L, {{L, 0}, {0, 0}, {0, L}, {-L, L}}},
      {1e300, 1e300, 1e300, -L, L, {{-L, 0}, {0, 0}, {0, L}, {L, L}}},
      {1e308, 1.7e308, 1.7e308, 0, -L, {{0, 0}, {-L, 0}, {-L, L}, {-L, L}}},  // flat + width is infinite
  };
  for (const Case &c : cases) {
    const SteppedGround g("s", m(c.height), m(c.width), m(c.flat));
    EXPECT_EQ(Path(g, c.x1, c.x2), c.path) << c.flat << " " << c.x1;
  }
  // tan 60° is about 1.73, so a run of L would rise past the limit and the height stops at L.
  EXPECT_EQ(Path(RisingGround("r", Angle(60)), 0, -L), (std::vector<TPoint>{{0, 0}, {-L, L}}));
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  SteppedGround("s", m(1e300), m(1e300), m(1e300)).DrawHandles(dc, 0, -1000, 20);
  // The margin of 20 is added after the height is capped, which puts the frame's edge at L + 20.
  EXPECT_EQ(Rects(dc), HandleRects(TRect(0, -20, -1000, L + 20)));
}

TEST(GroundDrawTest, PainterPenAndTheFocusHandles) {
  HorizontalGround a("a");
  SteppedGround b("b", m(1), m(1), m(0));
  RisingGround r("r", Angle(10));
  StrangerObject stranger("x");
  std::list<EngineeringObject *> objects{&a, &b};
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  const TPen before = dc.GetPen();
  const TRect area(-1000, 500, 0, -500);
  {
    // The painter lives in its own block because its end must give the device context its old pen
    // back, which is checked after the brace. The last argument makes b the object that shows
    // handles.
    Ground::Painter painter(dc, area, objects, &b);
    EXPECT_EQ(dc.GetPen(), TPen(TColor::LtGreen, 20));
    a.Paint(painter);
    // An object that is no ground adds no record here, so the count below is still the one line of
    // a.
    stranger.Paint(painter);
    ASSERT_EQ(dc.Recording()->Records().size(), 1u);
    EXPECT_EQ(dc.Recording()->Records()[0].points, (std::vector<TPoint>{{-1000, 0}, {0, 0}}));
    // Emptied so that the records of b start at index 0.
    dc.Recording()->Clear();
    b.Paint(painter);
    const auto rects = Rects(dc);
    // The step is 1 m or 100 units high, and the margin of 20 on both sides gives -20 to 120.
    const auto handles = HandleRects(TRect(-1000, -20, 0, 120));
    // Three segments come before the handles: the flat, the face and the top. The flat is 0 m long
    // here but is recorded all the same.
    ASSERT_EQ(rects.size(), 3u + handles.size());
    EXPECT_EQ(std::vector<TRect>(rects.begin() + 3, rects.end()), handles);
    EXPECT_EQ(dc.GetPen(), TPen(TColor::LtGreen, 20));
  }
  EXPECT_EQ(dc.GetPen(), before);
  TDC h(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  r.DrawHandles(h, 0, -1000, 20);
  const int t = static_cast<int>(std::trunc(1000 * std::tan(10 * 3.14159265358979323846 / 180)));
  // A sloping surface has a height of its own, so its frame runs from 0 to t without the margin
  // that the level and stepped grounds get.
  EXPECT_EQ(Rects(h), HandleRects(TRect(0, 0, -1000, t)));
  TDC g(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  a.DrawHandles(g, 0, -1000, 20);
  EXPECT_EQ(Rects(g), HandleRects(TRect(0, -20, -1000, 20)));
}

TEST(GroundDrawTest, PicturesAndCursors) {
  std::vector<std::unique_ptr<Ground>> all;
  all.emplace_back(new HorizontalGround(""));
  all.emplace_back(new RisingGround("", Angle(5)));
  all.emplace_back(new FallingGround("", Angle(5)));
  all.emplace_back(new SteppedGround(""));
  const char *types[] = {"Horizontal Ground", "Rising Ground", "Falling Ground", "Stepped Ground"};
  // The grounds stand in the order of their type index, so i serves as the expected index and also
  // picks the type name.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(all[i]->TypeIndex(), i);
    EXPECT_EQ(all[i]->Type(), types[i]);
    EXPECT_EQ(all[i]->RegistryName(), "Ground");
    EXPECT_EQ(all[i]->FileExtension(), "ground");
    // CreateBitmap hands over a new bitmap, which the caller has to delete.
    std::unique_ptr<TBitmap> small(all[i]->CreateBitmap(false)), large(all[i]->CreateBitmap(true));
    EXPECT_EQ(small->Size(), TSize(20, 20));
    EXPECT_EQ(large->Size(), TSize(56, 56));
    EXPECT_EQ(all[i]->GetDropCursor().id, 1u);
    EXPECT_EQ(all[i]->GetCopyCursor().id, 3u);
  }
  // The strip holds the icons of all four kinds side by side, 4 x 20 = 80 pixels wide, whichever
  // ground is asked for it.
  std::unique_ptr<TBitmap> strip(all[0]->CreateIconStrip());
  EXPECT_EQ(strip->Size(), TSize(80, 20));
}
