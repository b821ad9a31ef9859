// The scroller of a window: clamped positions, line, page and thumb steps,
// contents moved by the pixels scrolled, the paint offset; and the window
// services it and dragging need: scrolling the contents, redraw off and
// on, mouse capture and the window under a point.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <memory>
#include <vector>

#include "dc.h"
#include "scroller.h"
#include "window.h"

namespace {

// A window that records how it was asked to scroll and repaint.
class ScrolledWindow : public TWindow {
 public:
  ScrolledWindow() : TWindow(nullptr) {}
  void Paint(QPainter &, bool, const QRect &) override { ++paints; }
  int paints = 0;
};

struct ScrollerFixture : ::testing::Test {
  void SetUp() override {
    win.Create();
    win.GetHandle()->resize(200, 100);
    win.GetHandle()->show();
    child = new TWindow(&win);
    child->Create();
    child->MoveWindow(QRect(10, 20, 30, 30));
    child->GetHandle()->show();
    scroller = std::make_unique<TScroller>(&win, 1, 1, 500, 400);
    scroller->XLine = scroller->YLine = 10;
    scroller->SetPageSize();
    scroller->SetBarsHandler([this](long, long, long x, long y) { bars.push_back(TPoint(int(x), int(y))); });
  }
  ScrolledWindow win;
  TWindow *child = nullptr;
  std::unique_ptr<TScroller> scroller;
  std::vector<TPoint> bars;
};

}  // namespace

TEST_F(ScrollerFixture, PositionsAreClampedAndStepsFollowTheCodes) {
  EXPECT_EQ(scroller->XPage, 200);
  EXPECT_EQ(scroller->YPage, 100);
  struct Step {
    bool vertical;
    unsigned code;
    int thumb;
    long x, y;  // position after the step
  };
  const Step steps[] = {
      {true, SB_LINEDOWN, 0, 0, 10},   {true, SB_PAGEDOWN, 0, 0, 110},  {false, SB_LINERIGHT, 0, 10, 110},
      {false, SB_PAGELEFT, 0, 0, 110}, {true, SB_THUMBTRACK, 333, 0, 333}, {true, SB_BOTTOM, 0, 0, 400},
      {true, SB_LINEDOWN, 0, 0, 400},  {false, SB_RIGHT, 0, 500, 400},  {true, SB_TOP, 0, 500, 0},
      {true, SB_LINEUP, 0, 500, 0},    {false, SB_THUMBPOSITION, 9999, 500, 0},
  };
  for (const Step &s : steps) {
    if (s.vertical)
      scroller->VScroll(s.code, s.thumb);
    else
      scroller->HScroll(s.code, s.thumb);
    EXPECT_EQ(scroller->XPos, s.x) << s.code;
    EXPECT_EQ(scroller->YPos, s.y) << s.code;
  }
  scroller->ScrollTo(-5, -7);
  EXPECT_EQ(scroller->XPos, 0);
  EXPECT_EQ(scroller->YPos, 0);
  // A smaller range moves the position back into it.
  scroller->ScrollTo(300, 300);
  scroller->SetRange(100, 50);
  EXPECT_EQ(scroller->XPos, 100);
  EXPECT_EQ(scroller->YPos, 50);
  // The content size less a page.
  scroller->SetTotalRangeOfUnits(1000, 80);
  EXPECT_EQ(scroller->XRange, 800);
  EXPECT_EQ(scroller->YRange, 0);
}

TEST_F(ScrollerFixture, ScrollingMovesTheChildrenAndTheBarsOnlyWhenThePositionChanges) {
  scroller->ScrollTo(15, 5);
  EXPECT_EQ(child->GetHandle()->geometry().topLeft(), QPoint(10 - 15, 20 - 5));
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars.back(), TPoint(15, 5));
  scroller->ScrollTo(15, 5);
  EXPECT_EQ(bars.size(), 1u) << "no move, no report";
  scroller->ScrollBy(-15, 0);
  EXPECT_EQ(child->GetHandle()->geometry().topLeft(), QPoint(10, 20 - 5));

  // The paint offset: the viewport origin back by the position, the
  // rectangle forward.
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(200, 100)));
  TRect r(0, 0, 200, 100);
  scroller->BeginView(dc, r);
  EXPECT_EQ(dc.GetViewportOrg(), TPoint(0, -5));
  EXPECT_EQ(r, TRect(0, 5, 200, 105));
  scroller->AutoOrg = false;
  TRect r2(0, 0, 10, 10);
  scroller->BeginView(dc, r2);
  EXPECT_EQ(r2, TRect(0, 0, 10, 10));
}

TEST_F(ScrollerFixture, RedrawCaptureAndTheWindowUnderAPoint) {
  win.SetRedraw(false);
  EXPECT_FALSE(win.IsRedrawOn());
  win.SetRedraw(true);
  EXPECT_TRUE(win.IsRedrawOn());

  win.SetCapture();
  EXPECT_EQ(TWindow::GetCapture(), &win);
  TWindow::ReleaseCapture();
  EXPECT_EQ(TWindow::GetCapture(), nullptr);

  EXPECT_EQ(win.ChildWindowFromPoint(QPoint(15, 25)), child);
  EXPECT_EQ(win.ChildWindowFromPoint(QPoint(150, 80)), &win);
  EXPECT_EQ(win.ChildWindowFromPoint(QPoint(250, 80)), nullptr);
  const QPoint screen = win.GetHandle()->mapToGlobal(QPoint(15, 25));
  EXPECT_EQ(TWindow::WindowFromPoint(screen), child);
}
