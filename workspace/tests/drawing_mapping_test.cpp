// The drawing's mapping onto a 96 dpi screen and its scroll range, and the
// position read-out, against values worked by hand: at 1:250 one metre is
// 4 mm of screen, 15.118 pixels; a range of 100 m is 1511.8 pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "drawingmapping.h"
#include "drawunits.h"
#include "readout.h"

namespace {

using Length = DrawingDimensions::Length;

std::unique_ptr<TDC> ScreenDC() {
  return std::make_unique<TDC>(std::make_unique<TRecordingSurface>(96, 96, TSize(800, 600)));
}

DrawingDimensions Range(int scale) {
  DrawingDimensions d;  // -50 m to 50 m both ways
  d.SetScale(scale);
  return d;
}

// The world point (logical units) under a device point of a view
// scrolled to scroll.
TPoint WorldAt(TDC &dc, const DrawingDimensions &range, const TPoint &scroll, TPoint device) {
  SetupDrawingDC(dc, range, scroll);
  dc.DPtoLP(&device);
  return device;
}

}  // namespace

TEST(DrawingMapping, TrueScaleAndTheScrollRangeOfAView) {
  auto dc = ScreenDC();
  const DrawingDimensions range = Range(250);
  SetupDrawingDC(*dc, range, TPoint(0, 0));
  // A kilometre from the left edge: 15 118 pixels.
  TPoint km(ToLogicalUnits(range.HorizontalFrom()) + 100000, 0);
  dc->LPtoDP(&km);
  EXPECT_NEAR(km.x, 15118, 1);

  // 1512 pixels of range in an 800 by 600 view.
  const TSize scroll = DrawingScrollRange(*dc, range, TSize(800, 600));
  EXPECT_NEAR(scroll.cx, 712, 1);
  EXPECT_NEAR(scroll.cy, 912, 1);
  // The first showing puts the world origin in the middle across and a
  // third of the way down.
  const TPoint origin = DrawingDevicePoint(*dc, range, TPoint(0, 0));
  EXPECT_NEAR(origin.x - 800 / 2, 356, 1);
  EXPECT_NEAR(origin.y - 600 / 3, 556, 1);
  // A view larger than the range does not scroll.
  EXPECT_EQ(DrawingScrollRange(*dc, range, TSize(2000, 1600)), TSize(0, 0));
  // The view's top-left corner is the range's top-left corner.
  EXPECT_EQ(WorldAt(*dc, range, TPoint(0, 0), TPoint(0, 0)), TPoint(-5000, 5000));
}

TEST(DrawingMapping, ZoomingKeepsTheCentresWorldPoint) {
  auto dc = ScreenDC();
  const TSize view(800, 600);
  const TPoint scroll250(356, 556);
  const TPoint centre = WorldAt(*dc, Range(250), scroll250, TPoint(400, 300));
  const DrawingDimensions range100 = Range(100);
  const TPoint at = DrawingDevicePoint(*dc, range100, centre);
  const TSize limit = DrawingScrollRange(*dc, range100, view);
  const TPoint scroll100(std::clamp(at.x - 400, 0, limit.cx), std::clamp(at.y - 300, 0, limit.cy));
  const TPoint back = WorldAt(*dc, range100, scroll100, TPoint(400, 300));
  EXPECT_NEAR(back.x, centre.x, 1);  // a centimetre
  EXPECT_NEAR(back.y, centre.y, 1);
}

TEST(PositionReadout, DecimalsFollowTheScaleAndFeetAreInternational) {
  struct Case {
    int scale;
    bool si;
    const char *text;
  };
  const Case cases[] = {
      {250, true, "2.30 : -3.20"},
      {100, true, "2.30 : -3.20"},
      {50, true, "2.34 : -3.21"},
      // 2.34 m = 7.677 ft, -3.21 m = -10.531 ft.
      {100, false, "7.70 : -10.50"},
      {50, false, "7.68 : -10.53"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(PositionReadout(Length(2.34), Length(-3.21), c.scale, c.si), c.text) << c.scale << " " << c.si;
}
