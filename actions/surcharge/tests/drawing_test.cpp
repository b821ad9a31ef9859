// The surcharges' symbols on the stage drawing, recorded by the recording
// device context (drawing units: centimetres, y upwards).
#include <gtest/gtest.h>

#include <memory>

#include "dc.h"
#include "drawunits.h"
#include "gdi.h"
#include "surchtest.h"
#include "test_objects.h"
#include "uihandle.h"

namespace {

class DrawingTest : public ::testing::Test {
 protected:
  DrawingTest() : dc_(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000))) {}
  TRecordingSurface &Log() { return *dc_.Recording(); }
  // The tips of the arrows drawn: the first corner of every triangle.
  std::vector<TPoint> Tips() {
    std::vector<TPoint> tips;
    for (const auto &r : Log().OfKind(TRecordingSurface::Polygon_)) tips.push_back(r.points.at(0));
    return tips;
  }
  std::vector<int> TipXs() {
    std::vector<int> xs;
    for (const TPoint &p : Tips()) xs.push_back(p.x);
    return xs;
  }

  TDC dc_;
};

}  // namespace

TEST_F(DrawingTest, UniformArrowsAcrossTheSide) {
  UniformSurcharge u("u", Pressure(1.0), Length(2.0), Action::Variable, Action::Unfavourable);
  u.DrawSymbol(dc_, -500, 0, 40, 120);
  std::vector<int> expected;
  for (int x = -500; x < 0; x += 40) expected.push_back(x);
  EXPECT_EQ(expected.size(), 13u);
  EXPECT_EQ(TipXs(), expected);  // none at the far edge itself
  // One arrow: a triangle 40 wide and high with its point on the surface,
  // and a shaft 120 long.
  const auto tri = Log().OfKind(TRecordingSurface::Polygon_).front().points;
  EXPECT_EQ(tri, (std::vector<TPoint>{TPoint(-500, -200), TPoint(-480, -160), TPoint(-520, -160)}));
  const auto shaft = Log().OfKind(TRecordingSurface::Line_).front().points;
  EXPECT_EQ(shaft, (std::vector<TPoint>{TPoint(-500, -200), TPoint(-500, -80)}));
  // The edges in either order give the same arrows.
  Log().Clear();
  u.DrawSymbol(dc_, 0, -500, 40, 120);
  EXPECT_EQ(TipXs(), expected);
}

TEST_F(DrawingTest, DepthsBecomeWholeCentimetres) {
  for (auto [depth, y] : {std::pair{2.5, -250}, {1.2349, -123}, {0.0, 0}}) {
    Log().Clear();
    ParaLine(1, 1, nullptr, depth)->DrawSymbol(dc_, 0, 500, 40, 120);
    ASSERT_EQ(Tips().size(), 1u);
    EXPECT_EQ(Tips()[0], TPoint(100, y)) << depth;
  }
  EXPECT_EQ(Surcharge::ToDrawingUnits(Length(1e12)), DrawingUnits::Limit);
  EXPECT_EQ(Surcharge::ToDrawingUnits(Length(-1e12)), -DrawingUnits::Limit);
  EXPECT_EQ(Surcharge::ToDrawingUnits(Length(std::nan(""))), 0);
}

TEST_F(DrawingTest, StripAndAreaArrowsOverTheirWidth) {
  ParaStrip(1, 1, 1.2)->DrawSymbol(dc_, 0, 500, 40, 120);
  EXPECT_EQ(TipXs(), (std::vector<int>{100, 140, 180, 220}));
  Log().Clear();
  ParaStrip(1, 1, 1.1)->DrawSymbol(dc_, 0, 500, 40, 120);
  EXPECT_EQ(TipXs(), (std::vector<int>{100, 140, 180}));
  Log().Clear();
  // On the retained side (x decreasing away from the wall) at -s x.
  ParaStrip(1, 1, 1.2)->DrawSymbol(dc_, 0, -500, 40, 120);
  EXPECT_EQ(TipXs(), (std::vector<int>{-100, -140, -180, -220}));
  Log().Clear();
  Area(1, 2, 5, 0.8, 3)->DrawSymbol(dc_, 0, 500, 40, 120);
  EXPECT_EQ(TipXs(), (std::vector<int>{200, 240, 280}));
  const auto squares = Log().OfKind(TRecordingSurface::Rectangle_);
  ASSERT_EQ(squares.size(), 3u);
  EXPECT_EQ(squares[0].rect.Width(), 20);
  EXPECT_EQ(std::abs(squares[0].rect.Height()), 20);
  // A strip far wider than the picture draws no further than the picture.
  Log().Clear();
  ParaStrip(1, 0, 1e9)->DrawSymbol(dc_, 0, 500, 40, 120);
  EXPECT_EQ(Tips().size(), 14u);
  // A size of 0 draws nothing (and never loops).
  Log().Clear();
  ParaStrip(1, 0, 1)->DrawSymbol(dc_, 0, 500, 0, 120);
  UniformSurcharge("u", Pressure(1.0), Length(0.0), Action::Variable, Action::Unfavourable)
      .DrawSymbol(dc_, 0, 500, 0, 120);
  EXPECT_TRUE(Tips().empty());
}

TEST_F(DrawingTest, MarksOfEachKind) {
  // Parallel line: one diagonal tick through the shaft's end.
  ParaLine(1, 2)->DrawSymbol(dc_, 0, 500, 40, 120);
  auto lines = Log().OfKind(TRecordingSurface::Line_);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].points, (std::vector<TPoint>{TPoint(180, 100), TPoint(220, 140)}));
  // Perpendicular strip: two bars, at the shaft's end and symbolGap above.
  Log().Clear();
  PerpStrip(1, 0, 1)->DrawSymbolAt(dc_, 0, 0, 40, 120);
  lines = Log().OfKind(TRecordingSurface::Line_);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].points, (std::vector<TPoint>{TPoint(-20, 120), TPoint(20, 120)}));
  EXPECT_EQ(lines[2].points, (std::vector<TPoint>{TPoint(-20, 140), TPoint(20, 140)}));
  // Point: a small circle drawn with an opaque background, the mode
  // restored after.
  Log().Clear();
  dc_.SetBkMode(TRANSPARENT);
  Point(1, 3, 0)->DrawSymbol(dc_, 0, 500, 40, 120);
  const auto circles = Log().OfKind(TRecordingSurface::Ellipse_);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].state.bkMode, OPAQUE);
  EXPECT_EQ(circles[0].rect.Width(), 20);
  EXPECT_EQ(dc_.GetBkMode(), TRANSPARENT);
}

// The painter draws in light red, the focus object's handles too, and
// selects its pen and brush again after them.
TEST_F(DrawingTest, PainterAndHandles) {
  auto strip = ParaStrip(1, 1, 1, nullptr, 1);
  auto line = ParaLine(1, 2, nullptr, 1);
  Probe stranger("not a surcharge");
  std::list<EngineeringObject *> objects{strip.get(), line.get(), &stranger};
  const TRect rect(0, 0, 500, -1000);
  {
    Surcharge::Painter painter(dc_, rect, objects, line.get());
    painter(strip.get());
    const std::size_t beforeHandles = Log().Records().size();
    painter(line.get());
    painter(&stranger);
    const auto &records = Log().Records();
    ASSERT_GT(records.size(), beforeHandles);
    EXPECT_EQ(records.front().state.pen.GetColor(), TColor(255, 0, 0));
    EXPECT_EQ(records.front().state.brush.GetColor(), TColor(255, 0, 0));
    EXPECT_EQ(dc_.GetPen().GetColor(), TColor(255, 0, 0));
    EXPECT_EQ(dc_.GetBrush().GetColor(), TColor(255, 0, 0));
    // The handles are black, round the line's band: x = 200, y from -100
    // to 20.
    bool black = false;
    for (std::size_t i = beforeHandles; i < records.size(); ++i)
      black = black || records[i].state.pen.GetColor() == TColor::Black ||
              records[i].fillBrush.GetColor() == TColor::Black;
    EXPECT_TRUE(black);
  }
  EXPECT_EQ(dc_.GetPen().GetColor(), TColor::Black);  // restored with the painter
}

TEST_F(DrawingTest, RegistrySizeSpacesTheArrows) {
  const int size = Surcharge::symbolSize;
  Surcharge::symbolSize = 60;
  UniformSurcharge u("u", Pressure(1.0), Length(0.0), Action::Variable, Action::Unfavourable);
  u.DrawSymbol(dc_, 0, 150, Surcharge::symbolSize, Surcharge::symbolHeight);
  Surcharge::symbolSize = size;
  EXPECT_EQ(TipXs(), (std::vector<int>{0, 60, 120}));
  const auto tri = Log().OfKind(TRecordingSurface::Polygon_).front().points;
  EXPECT_EQ(tri[1], TPoint(30, 60));
  EXPECT_EQ(Log().OfKind(TRecordingSurface::Line_).front().points[1], TPoint(0, 120));
}

// The handles are the selection handles of the band of each symbol, in
// the engineering objects' style and size.
TEST_F(DrawingTest, HandlesFrameTheSymbol) {
  auto expectHandles = [&](const Surcharge &s, const TRect &frame) {
    Log().Clear();
    s.DrawHandles(dc_, 0, 500, 40, 120);
    TDC other(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
    TUIHandle(frame, EngineeringObject::handle_style, EngineeringObject::handle_size).Paint(other);
    const auto &got = Log().Records(), &want = other.Recording()->Records();
    ASSERT_EQ(got.size(), want.size()) << s.Type();
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, want[i].kind) << s.Type();
      EXPECT_EQ(got[i].rect, want[i].rect) << s.Type();
      EXPECT_EQ(got[i].points, want[i].points) << s.Type();
    }
  };
  UniformSurcharge u("u", Pressure(1.0), Length(1.0), Action::Variable, Action::Unfavourable);
  expectHandles(u, TRect(0, 20, 500, -100));
  expectHandles(*ParaLine(1, 2, nullptr, 1), TRect(200, 20, 200, -100));
  expectHandles(*ParaStrip(1, 1, 1.2, nullptr, 1), TRect(100, 20, 220, -100));
  expectHandles(*Point(1, 3, 0, nullptr, 1), TRect(300, 20, 300, -100));
  expectHandles(*Area(1, 2, 0, 0.8, 1, nullptr, 1), TRect(200, 40, 280, -100));
}
