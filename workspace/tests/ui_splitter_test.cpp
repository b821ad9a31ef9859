// Splitter bars dragged with real mouse events over a layout window: the
// whole percentage of the release, its limits, the tracking line, and the
// percentage kept when the parent is resized.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "application.h"
#include "layoutwin.h"
#include "splitter.h"

// The test program's module (defined with the workbook tests).
BASTRA_DECLARE_MODULE(WorkbookAppDLL)

namespace {

TLayoutConstraint C(TEdge edge, TRelationship rel, TWindow *other, TEdge otherEdge, int value = 0) {
  TLayoutConstraint c;
  c.Set(edge, rel, other, otherEdge, value);
  return c;
}

void Mouse(TWindow &w, QEvent::Type type, QPoint local) {
  QWidget *h = w.GetHandle();
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(local), QPointF(h->mapToGlobal(local)), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(h, &e);
}

// A 1000 x 400 layout window: a left pane, a vertical bar 5 wide whose
// right edge is at half the width, a right pane.
struct TwoPanes {
  TLayoutWindow parent{nullptr};
  TWindow *left = new TWindow(&parent);
  VertSplitter *bar = new VertSplitter(&parent);
  TWindow *right = new TWindow(&parent);

  TwoPanes() {
    parent.Attr.W = 1000;
    parent.Attr.H = 400;
    TLayoutMetrics m;
    m.X = C(lmRight, lmPercentOf, lmParent, lmRight, 50);
    m.Width = C(lmWidth, lmAbsolute, lmParent, lmWidth, 5);
    m.Y = C(lmTop, lmSameAs, lmParent, lmTop);
    m.Height = C(lmBottom, lmSameAs, lmParent, lmBottom);
    parent.SetChildLayoutMetrics(*bar, m);
    m.X = C(lmLeft, lmSameAs, lmParent, lmLeft);
    m.Width = C(lmRight, lmSameAs, bar, lmLeft);
    parent.SetChildLayoutMetrics(*left, m);
    m.X = C(lmLeft, lmRightOf, bar, lmRight);
    m.Width = C(lmRight, lmSameAs, lmParent, lmRight);
    parent.SetChildLayoutMetrics(*right, m);
    parent.Create();
    parent.GetHandle()->show();
  }
  QPoint LocalOfParentX(int x) const { return QPoint(x - bar->GetHandle()->x(), 10); }
  int Percent() const {
    TLayoutMetrics m;
    parent.GetChildLayoutMetrics(*bar, m);
    return m.X.Value;
  }
};

}  // namespace

TEST(Splitter, ReleaseGivesAWholePercentageOfTheWidthBetweenTenAndNinety) {
  struct Case {
    int releaseX;  // parent client x of the release, in a width of 1000
    int percent;
  } cases[] = {{300, 30}, {50, 10}, {950, 90}, {339, 33}, {-200, 10}, {1300, 90}};
  for (const Case &c : cases) {
    TwoPanes w;
    ASSERT_EQ(w.bar->GetHandle()->geometry(), QRect(495, 0, 5, 400));
    Mouse(*w.bar, QEvent::MouseButtonPress, QPoint(2, 10));
    EXPECT_TRUE(w.bar->IsDragging());
    Mouse(*w.bar, QEvent::MouseMove, w.LocalOfParentX(c.releaseX));
    Mouse(*w.bar, QEvent::MouseButtonRelease, w.LocalOfParentX(c.releaseX));
    EXPECT_FALSE(w.bar->IsDragging());
    EXPECT_EQ(w.Percent(), c.percent) << "release at " << c.releaseX;
    // The bar's left edge is at the percentage; its width stays 5 and the
    // panes follow its edges.
    const int x = c.percent * 10;
    EXPECT_EQ(w.bar->GetHandle()->geometry(), QRect(x, 0, 5, 400));
    EXPECT_EQ(w.left->GetHandle()->geometry(), QRect(0, 0, x, 400));
    EXPECT_EQ(w.right->GetHandle()->geometry(), QRect(x + 5, 0, 1000 - x - 5, 400));
  }
}

TEST(Splitter, TrackingLineFollowsTheDragAndGoesAtTheRelease) {
  TwoPanes w;
  Mouse(*w.bar, QEvent::MouseButtonPress, QPoint(2, 10));
  EXPECT_EQ(w.bar->TrackingLine(), TRect()) << "a press draws nothing";
  Mouse(*w.bar, QEvent::MouseMove, w.LocalOfParentX(300));
  EXPECT_EQ(w.bar->TrackingLine(), TRect(300, 0, 301, 400));
  Mouse(*w.bar, QEvent::MouseMove, w.LocalOfParentX(420));
  EXPECT_EQ(w.bar->TrackingLine(), TRect(420, 0, 421, 400));
  // A second press while dragging changes nothing.
  Mouse(*w.bar, QEvent::MouseButtonPress, QPoint(0, 0));
  Mouse(*w.bar, QEvent::MouseButtonRelease, w.LocalOfParentX(420));
  EXPECT_EQ(w.bar->TrackingLine(), TRect());
  EXPECT_EQ(w.Percent(), 42);
  // A move without a drag draws nothing and moves nothing.
  Mouse(*w.bar, QEvent::MouseMove, QPoint(1, 1));
  EXPECT_EQ(w.bar->TrackingLine(), TRect());
  EXPECT_EQ(w.Percent(), 42);
}

// Pressed 2 pixels inside the bar (parent x 497) and released where it was
// pressed: the left edge goes to the release point, 49 % of 1000.
TEST(Splitter, PressAndReleaseWithoutMovePutsTheEdgeAtThePoint) {
  TwoPanes w;
  Mouse(*w.bar, QEvent::MouseButtonPress, QPoint(2, 10));
  Mouse(*w.bar, QEvent::MouseButtonRelease, QPoint(2, 10));
  EXPECT_EQ(w.Percent(), 49);
  EXPECT_EQ(w.bar->GetHandle()->x(), 490);
}

TEST(Splitter, HorizontalBarKeepsItsProportionWhenTheParentIsResized) {
  TLayoutWindow parent(nullptr);
  parent.Attr.W = 300;
  parent.Attr.H = 400;
  auto *bar = new HorzSplitter(&parent);
  auto *below = new TWindow(&parent);
  TLayoutMetrics m;
  m.X = C(lmLeft, lmSameAs, lmParent, lmLeft);
  m.Width = C(lmWidth, lmSameAs, lmParent, lmWidth);
  m.Y = C(lmBottom, lmPercentOf, lmParent, lmBottom, 50);
  m.Height = C(lmHeight, lmAbsolute, lmParent, lmHeight, 5);
  parent.SetChildLayoutMetrics(*bar, m);
  m.Y = C(lmTop, lmBelow, bar, lmBottom);
  m.Height = C(lmBottom, lmSameAs, lmParent, lmBottom);
  parent.SetChildLayoutMetrics(*below, m);
  parent.Create();
  parent.GetHandle()->show();
  ASSERT_EQ(bar->GetHandle()->geometry(), QRect(0, 195, 300, 5));

  const QPoint at(10, 280 - 195);  // parent y 280: 70 % of 400
  Mouse(*bar, QEvent::MouseButtonPress, QPoint(10, 1));
  Mouse(*bar, QEvent::MouseMove, at);
  EXPECT_EQ(bar->TrackingLine(), TRect(0, 280, 300, 281));
  Mouse(*bar, QEvent::MouseButtonRelease, at);
  EXPECT_EQ(bar->GetHandle()->geometry(), QRect(0, 280, 300, 5));
  EXPECT_EQ(below->GetHandle()->geometry(), QRect(0, 285, 300, 115));

  parent.GetHandle()->resize(300, 600);
  EXPECT_EQ(bar->GetHandle()->geometry(), QRect(0, 420, 300, 5));
  EXPECT_EQ(below->GetHandle()->geometry(), QRect(0, 425, 300, 175));
}

// The bars take their cursors from the program's module, with its hot
// spot; a program without them shows the toolkit's splitter cursors.
TEST(Splitter, CursorsComeFromTheProgramOrTheToolkit) {
  {
    TApplication app("Bastra", WorkbookAppDLL::Instance());
    TLayoutWindow parent(nullptr);
    auto *v = new VertSplitter(&parent);
    auto *h = new HorzSplitter(&parent);
    parent.Create();
    EXPECT_EQ(v->GetHandle()->cursor().hotSpot(), QPoint(8, 11));
    EXPECT_EQ(v->GetHandle()->cursor().pixmap().size(), QSize(32, 32));
    EXPECT_EQ(h->GetHandle()->cursor().hotSpot(), QPoint(8, 11));
  }
  TLayoutWindow parent(nullptr);
  auto *v = new VertSplitter(&parent);
  auto *h = new HorzSplitter(&parent);
  parent.Create();
  EXPECT_EQ(v->GetHandle()->cursor().shape(), Qt::SplitHCursor);
  EXPECT_EQ(h->GetHandle()->cursor().shape(), Qt::SplitVCursor);
}
