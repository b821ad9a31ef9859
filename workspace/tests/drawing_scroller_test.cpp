// The drawing page's scroller: pixel positions clamped to the range, the
// page's children moved by what was scrolled, the centre stored after
// every move, nothing at all for a scroll to where it stands, and a
// position recorded without scrolling.
#include <gtest/gtest.h>

#include <vector>

#include "dc.h"
#include "scaledscroller.h"
#include "window.h"

namespace {

class FakeScrolledPage : public TWindow, public ScrolledDrawingPage {
 public:
  FakeScrolledPage() : TWindow(nullptr) {}
  void ScrollChildren(int dx, int dy) override { moves.push_back(TPoint(dx, dy)); }
  void UpdateChildren() override { ++updates; }
  void StoreCentrePoint() override { ++centres; }
  std::vector<TPoint> moves;
  int updates = 0, centres = 0;
};

}  // namespace

TEST(ScaledScroller, MovesThePagesChildrenAndStoresTheCentre) {
  FakeScrolledPage page;
  page.Create();
  page.GetHandle()->resize(300, 200);
  ScaledScroller s(&page);
  EXPECT_EQ(s.XRange, 1000);
  EXPECT_EQ(s.XLine, 10);
  s.SetPageSize();

  s.ScrollTo(120, 40);
  ASSERT_EQ(page.moves.size(), 1u);
  EXPECT_EQ(page.moves.back(), TPoint(-120, -40));
  EXPECT_EQ(page.updates, 1);
  EXPECT_EQ(page.centres, 1);

  s.ScrollTo(120, 40);  // where it stands: nothing at all
  EXPECT_EQ(page.moves.size(), 1u);
  EXPECT_EQ(page.centres, 1);

  s.ScrollTo(-5, 5000);  // clamped to 0 and the range
  EXPECT_EQ(s.XPos, 0);
  EXPECT_EQ(s.YPos, 1000);
  EXPECT_EQ(page.moves.back(), TPoint(120, -960));

  s.VScroll(SB_LINEUP, 0);
  EXPECT_EQ(s.YPos, 990);
  EXPECT_EQ(page.moves.back(), TPoint(0, 10));

  // Recorded only: no move, no update, but the centre follows.
  const std::size_t moved = page.moves.size();
  const int updated = page.updates;
  s.ScrollTo(300, 2000, false);
  EXPECT_EQ(s.XPos, 300);
  EXPECT_EQ(s.YPos, 1000);
  EXPECT_EQ(page.moves.size(), moved);
  EXPECT_EQ(page.updates, updated);
  EXPECT_EQ(page.centres, 4);

  // A paint gets no offset; a context the page sets up does.
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(300, 200)));
  TRect r(0, 0, 10, 10);
  s.BeginView(dc, r);
  EXPECT_EQ(dc.GetViewportOrg(), TPoint(0, 0));
  EXPECT_EQ(r, TRect(0, 0, 10, 10));
  s.OffsetView(dc, r);
  EXPECT_EQ(dc.GetViewportOrg(), TPoint(-300, -1000));
  EXPECT_EQ(r, TRect(300, 1000, 310, 1010));
}
