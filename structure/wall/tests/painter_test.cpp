// The walls' drawing: the rectangle in drawing units (hundredths of a
// metre, y upwards), the painter's grey pen and brush, and the selection
// handles of the focus wall.
#include <gtest/gtest.h>

#include <list>
#include <memory>

#include "boredpilewall.h"
#include "dc.h"
#include "diaphragmwall.h"
#include "gdi.h"
#include "sheetpilewall.h"
#include "uihandle.h"
#include "walltest.h"

namespace {
Length M(double v) { return Length(v); }
}  // namespace

TEST(WallPainter, DrawsTheWallAndTheFocusWallsHandles) {
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  const TPen before = dc.GetPen();
  DiaphragmWall d("d", M(10), M(1), M(0.8), nullptr);
  SecantPileWall s("s", M(7.256), M(0), M(1.05), M(0.9), nullptr);
  std::list<EngineeringObject *> objects{&d, &s};
  const TRect area(0, 0, 2000, 2000);
  {
    Wall::Painter painter(dc, area, objects, &s);
    EXPECT_EQ(dc.GetPen(), TPen(TColor::Gray, 1, PS_SOLID));
    painter(&d);
    auto rects = dc.Recording()->OfKind(TRecordingSurface::Rectangle_);
    ASSERT_EQ(rects.size(), 1u);
    // Half of 0.8 m is 40 units; the top at +100 (1 m upstand), the toe
    // at -1000.
    EXPECT_EQ(rects[0].rect.Normalized(), TRect(-40, -1000, 40, 100));
    EXPECT_EQ(rects[0].state.pen, TPen(TColor::Gray, 1, PS_SOLID));
    EXPECT_EQ(rects[0].state.brush.GetKind(), TBrush::Solid);
    dc.Recording()->Clear();
    painter(&s);  // the focus: its rectangle, then the handles
    auto records = dc.Recording()->Records();
    ASSERT_GT(records.size(), 1u);
    EXPECT_EQ(records[0].kind, TRecordingSurface::Rectangle_);
    // 7.256 m truncates to 725 units, half of 1.05 m to 52.
    EXPECT_EQ(records[0].rect.Normalized(), TRect(-52, -725, 52, 0));
    TDC expected(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
    TUIHandle(TRect(-52, 0, 52, -725), EngineeringObject::handle_style, EngineeringObject::handle_size).Paint(expected);
    EXPECT_EQ(records.size() - 1, expected.Recording()->Records().size());
    EXPECT_EQ(dc.GetPen(), TPen(TColor::Gray, 1, PS_SOLID));  // selected again after the handles
    dc.Recording()->Clear();
    painter(nullptr);  // anything but a wall is left alone
    EXPECT_TRUE(dc.Recording()->Records().empty());
  }
  EXPECT_EQ(dc.GetPen(), before);
}

// A section the database cannot give draws the wall as a line.
TEST_F(DatabaseTest, WallWithoutItsSectionDrawsALine) {
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(200, 2000)));
  SheetPileWall w("w", M(5), M(0), new Ostrel("WH99"), nullptr);
  w.DrawSymbol(dc, 10, 0, -500);
  auto rects = dc.Recording()->OfKind(TRecordingSurface::Rectangle_);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].rect.Normalized(), TRect(10, -500, 10, 0));
  EXPECT_FALSE(w.IsAt(M(0), M(-1)));  // nor is it hit
}

TEST(WallPictures, EveryKindHasItsPicturesAndTheFamilyItsStrip) {
  std::vector<std::unique_ptr<Wall>> walls;
  walls.push_back(std::make_unique<SheetPileWall>("a", M(10), M(0), nullptr, nullptr));
  walls.push_back(std::make_unique<DiaphragmWall>("b", M(10), M(0), M(1), nullptr));
  walls.push_back(std::make_unique<SecantPileWall>("c", M(10), M(0), M(1.05), M(0.9), nullptr));
  walls.push_back(std::make_unique<KingPostWall>("d", M(10), M(0), M(0.6), M(3), nullptr));
  for (const auto &w : walls) {
    std::unique_ptr<TBitmap> small(w->CreateBitmap(false)), large(w->CreateBitmap(true));
    EXPECT_EQ(small->Size(), TSize(20, 20)) << w->Type();
    EXPECT_EQ(large->Size(), TSize(64, 64)) << w->Type();
  }
  std::unique_ptr<TBitmap> strip(walls[0]->CreateIconStrip());
  EXPECT_EQ(strip->Size(), TSize(120, 20));  // six icons in the order of TypeIndex
  for (const char *name : {"cursors/1.png", "cursors/3.png", "bitmaps/301.png", "bitmaps/317.png"})
    EXPECT_TRUE(WallDLL::Instance()->LoadResource(name).has_value()) << name;
  EXPECT_EQ(walls[0]->GetDropCursor(), (ResourceCursor{WallDLL::Instance(), 1}));
  EXPECT_EQ(walls[0]->GetCopyCursor(), (ResourceCursor{WallDLL::Instance(), 3}));
}
