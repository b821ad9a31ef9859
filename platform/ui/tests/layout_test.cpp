// Layout windows: the constraint arithmetic against rectangles worked by
// hand, errors of impossible constraints, and children placed on resize.
#include <gtest/gtest.h>

#include <QWidget>

#include "layoutwin.h"

namespace {

TLayoutMetrics Metrics(TLayoutConstraint x, TLayoutConstraint w, TLayoutConstraint y, TLayoutConstraint h) {
  TLayoutMetrics m;
  m.X = x;
  m.Width = w;
  m.Y = y;
  m.Height = h;
  return m;
}

TLayoutConstraint C(TEdge edge, TRelationship rel, const TWindow *other, TEdge otherEdge, int value = 0) {
  TLayoutConstraint c;
  c.Set(edge, rel, const_cast<TWindow *>(other), otherEdge, value);
  return c;
}

// Keys for the solver: distinct addresses, never dereferenced.
struct Keys {
  TWindow *k[8];
  Keys() {
    for (int i = 0; i < 8; ++i) k[i] = reinterpret_cast<TWindow *>(&cells[i]);
  }
  char cells[8];
};

}  // namespace

// The stockyard's eight panes in a 400 x 300 client area. Worked by hand:
// the horizontal bar's bottom is 50 % of 300 = 150, so it spans 145..150;
// the vertical bar's right is 50 % of 400 = 200, so 195..200, down to the
// horizontal bar's top; the captions are 12 high; the panes fill the rest.
TEST(LayoutSolver, PlacesTheStockyardPanesInA400By300Parent) {
  Keys key;
  TWindow *hs = key.k[0], *vs = key.k[1], *c1 = key.k[2], *types = key.k[3], *c2 = key.k[4], *objs = key.k[5],
          *c3 = key.k[6], *props = key.k[7];
  TLayoutSolver s(TSize(400, 300));
  // Added in the reverse order of their dependencies' first use, so the
  // solver has to follow references forward as well as back.
  s.Add(props, Metrics(C(lmLeft, lmSameAs, lmParent, lmLeft), C(lmRight, lmSameAs, lmParent, lmRight),
                       C(lmTop, lmBelow, c3, lmBottom), C(lmBottom, lmSameAs, lmParent, lmBottom)));
  s.Add(c3, Metrics(C(lmLeft, lmSameAs, lmParent, lmLeft), C(lmRight, lmSameAs, lmParent, lmRight),
                    C(lmTop, lmBelow, hs, lmBottom), C(lmHeight, lmAbsolute, lmParent, lmHeight, 12)));
  s.Add(objs, Metrics(C(lmLeft, lmRightOf, vs, lmRight), C(lmRight, lmSameAs, lmParent, lmRight),
                      C(lmTop, lmBelow, c2, lmBottom), C(lmBottom, lmSameAs, hs, lmTop)));
  s.Add(c2, Metrics(C(lmLeft, lmRightOf, vs, lmRight), C(lmRight, lmSameAs, lmParent, lmRight),
                    C(lmTop, lmSameAs, lmParent, lmTop), C(lmHeight, lmAbsolute, lmParent, lmHeight, 12)));
  s.Add(types, Metrics(C(lmLeft, lmSameAs, lmParent, lmLeft), C(lmRight, lmSameAs, vs, lmLeft),
                       C(lmTop, lmBelow, c1, lmBottom), C(lmBottom, lmSameAs, hs, lmTop)));
  s.Add(c1, Metrics(C(lmLeft, lmSameAs, lmParent, lmLeft), C(lmRight, lmSameAs, vs, lmLeft),
                    C(lmTop, lmSameAs, lmParent, lmTop), C(lmHeight, lmAbsolute, lmParent, lmHeight, 12)));
  s.Add(vs, Metrics(C(lmRight, lmPercentOf, lmParent, lmRight, 50), C(lmWidth, lmAbsolute, lmParent, lmWidth, 5),
                    C(lmTop, lmSameAs, lmParent, lmTop), C(lmBottom, lmSameAs, hs, lmTop)));
  s.Add(hs, Metrics(C(lmLeft, lmSameAs, lmParent, lmLeft), C(lmWidth, lmSameAs, lmParent, lmWidth),
                    C(lmBottom, lmPercentOf, lmParent, lmBottom, 50), C(lmHeight, lmAbsolute, lmParent, lmHeight, 5)));
  auto r = s.Solve();
  EXPECT_EQ(r[hs], TRect(0, 145, 400, 150));
  EXPECT_EQ(r[vs], TRect(195, 0, 200, 145));
  EXPECT_EQ(r[c1], TRect(0, 0, 195, 12));
  EXPECT_EQ(r[types], TRect(0, 12, 195, 145));
  EXPECT_EQ(r[c2], TRect(200, 0, 400, 12));
  EXPECT_EQ(r[objs], TRect(200, 12, 400, 145));
  EXPECT_EQ(r[c3], TRect(0, 150, 400, 162));
  EXPECT_EQ(r[props], TRect(0, 162, 400, 300));
}

// One child per row, in a 401 x 250 client area with a sibling of fixed
// place (20, 30)-(120, 80) that has no metrics.
TEST(LayoutSolver, EachRelationshipAgainstHandWorkedEdges) {
  Keys key;
  TWindow *fixed = key.k[0], *a = key.k[1];
  struct Case {
    const char *what;
    TLayoutMetrics m;
    TRect expected;
  } cases[] = {
      {"percent rounds towards zero: 33 % of 401 = 132.33",
       Metrics(C(lmLeft, lmPercentOf, lmParent, lmWidth, 33), C(lmWidth, lmAbsolute, lmParent, lmWidth, 10),
               C(lmTop, lmAbsolute, lmParent, lmTop, 7), C(lmHeight, lmPercentOf, lmParent, lmHeight, 10)),
       TRect(132, 7, 142, 32)},
      {"centre on the parent's centre (200, 125) with size 40 x 20",
       Metrics(C(lmCenter, lmSameAs, lmParent, lmCenter), C(lmWidth, lmAbsolute, lmParent, lmWidth, 40),
               C(lmCenter, lmSameAs, lmParent, lmCenter), C(lmHeight, lmAbsolute, lmParent, lmHeight, 20)),
       TRect(180, 115, 220, 135)},
      {"right of and below the sibling with margins 5 and 3, to 10 inside the parent's corner",
       Metrics(C(lmLeft, lmRightOf, fixed, lmRight, 5), C(lmRight, lmLeftOf, lmParent, lmRight, 10),
               C(lmTop, lmBelow, fixed, lmBottom, 3), C(lmBottom, lmAbove, lmParent, lmBottom, 10)),
       TRect(125, 83, 391, 240)},
      {"same width as the sibling, right edge on the sibling's left less 4, top 6 above its top",
       Metrics(C(lmRight, lmLeftOf, fixed, lmLeft, 4), C(lmWidth, lmSameAs, fixed, lmWidth),
               C(lmBottom, lmAbove, fixed, lmTop, 6), C(lmHeight, lmSameAs, fixed, lmHeight, 2)),
       TRect(-84, -28, 16, 24)},
      {"left and centre given: the right edge mirrors the left about the centre",
       Metrics(C(lmLeft, lmAbsolute, lmParent, lmLeft, 50), C(lmCenter, lmSameAs, fixed, lmCenter),
               C(lmTop, lmAbsolute, lmParent, lmTop, 0), C(lmCenter, lmSameAs, fixed, lmCenter)),
       TRect(50, 0, 90, 110)},
      {"as is: the child keeps the place it has", TLayoutMetrics(), TRect(1, 2, 33, 44)},
  };
  for (const Case &c : cases) {
    TLayoutSolver s(TSize(401, 250));
    s.AddFixed(fixed, TRect(20, 30, 120, 80));
    s.Add(a, c.m, TRect(1, 2, 33, 44));
    EXPECT_EQ(s.Solve()[a], c.expected) << c.what;
  }
}

// Layout units are those of dialog templates: with base units 6 x 13, 8
// horizontal units are 12 pixels and 16 vertical units 26 pixels; a
// percentage is not converted.
TEST(LayoutSolver, LayoutUnitsConvertMarginsButNotPercentages) {
  Keys key;
  TLayoutMetrics m = Metrics(C(lmLeft, lmRightOf, lmParent, lmLeft, 8), C(lmWidth, lmPercentOf, lmParent, lmWidth, 50),
                             C(lmTop, lmBelow, lmParent, lmTop, 16), C(lmHeight, lmAbsolute, lmParent, lmHeight, 8));
  m.SetMeasurementUnits(lmLayoutUnits);
  TLayoutSolver s(TSize(200, 100), 6, 13);
  s.Add(key.k[0], m);
  EXPECT_EQ(s.Solve()[key.k[0]], TRect(12, 26, 112, 39));
}

TEST(LayoutSolver, CircularAndUnknownReferencesAndImpossibleEdgesAreErrors) {
  Keys key;
  TWindow *a = key.k[0], *b = key.k[1], *stranger = key.k[2];
  {
    TLayoutSolver s(TSize(100, 100));
    s.Add(a, Metrics(C(lmLeft, lmSameAs, b, lmRight), C(lmWidth, lmAbsolute, lmParent, lmWidth, 5),
                     C(lmTop, lmAbsolute, lmParent, lmTop), C(lmHeight, lmAbsolute, lmParent, lmHeight, 5)));
    s.Add(b, Metrics(C(lmLeft, lmSameAs, a, lmRight), C(lmWidth, lmAbsolute, lmParent, lmWidth, 5),
                     C(lmTop, lmAbsolute, lmParent, lmTop), C(lmHeight, lmAbsolute, lmParent, lmHeight, 5)));
    EXPECT_THROW(s.Solve(), TXOwl);
  }
  {
    TLayoutSolver s(TSize(100, 100));
    s.Add(a, Metrics(C(lmLeft, lmSameAs, stranger, lmRight), C(lmWidth, lmAbsolute, lmParent, lmWidth, 5),
                     C(lmTop, lmAbsolute, lmParent, lmTop), C(lmHeight, lmAbsolute, lmParent, lmHeight, 5)));
    EXPECT_THROW(s.Solve(), TXOwl);
  }
  // A horizontal constraint naming a vertical edge, and two constraints of
  // one axis fixing the same edge.
  TLayoutMetrics crossed = Metrics(C(lmTop, lmAbsolute, lmParent, lmTop), C(lmWidth, lmAbsolute, lmParent, lmWidth),
                                   C(lmTop, lmAbsolute, lmParent, lmTop), C(lmHeight, lmAbsolute, lmParent, lmHeight));
  EXPECT_THROW(CheckLayoutMetrics(crossed), TXOwl);
  TLayoutMetrics twice = Metrics(C(lmLeft, lmAbsolute, lmParent, lmLeft), C(lmLeft, lmAbsolute, lmParent, lmLeft),
                                 C(lmTop, lmAbsolute, lmParent, lmTop), C(lmHeight, lmAbsolute, lmParent, lmHeight));
  EXPECT_THROW(CheckLayoutMetrics(twice), TXOwl);
  TLayoutMetrics percentOfHeight =
      Metrics(C(lmLeft, lmPercentOf, lmParent, lmHeight, 50), C(lmWidth, lmAbsolute, lmParent, lmWidth),
              C(lmTop, lmAbsolute, lmParent, lmTop), C(lmHeight, lmAbsolute, lmParent, lmHeight));
  EXPECT_THROW(CheckLayoutMetrics(percentOfHeight), TXOwl);
}

// A layout window places its children when it is set up and again at every
// resize; metrics can be read, replaced and removed.
TEST(LayoutWindow, PlacesChildrenOnResizeAndKeepsMetricsPerChild) {
  TLayoutWindow parent(nullptr);
  parent.Attr.W = 400;
  parent.Attr.H = 300;
  auto *strip = new TWindow(&parent);
  auto *page = new TWindow(&parent);
  auto *loose = new TWindow(&parent);
  loose->Attr.X = 3;
  loose->Attr.Y = 4;
  loose->Attr.W = 5;
  loose->Attr.H = 6;
  // The workbook's tab strip along the bottom, 20 high, and its page above.
  parent.SetChildLayoutMetrics(
      *strip, Metrics(C(lmLeft, lmSameAs, lmParent, lmLeft), C(lmWidth, lmSameAs, lmParent, lmWidth),
                      C(lmTop, lmAbove, lmParent, lmBottom, 20), C(lmBottom, lmSameAs, lmParent, lmBottom)));
  parent.SetChildLayoutMetrics(*page,
                               Metrics(C(lmLeft, lmSameAs, lmParent, lmLeft), C(lmWidth, lmSameAs, lmParent, lmWidth),
                                       C(lmTop, lmSameAs, lmParent, lmTop), C(lmBottom, lmAbove, strip, lmTop, 0)));
  parent.Create();
  parent.GetHandle()->show();
  EXPECT_EQ(strip->GetHandle()->geometry(), QRect(0, 280, 400, 20));
  EXPECT_EQ(page->GetHandle()->geometry(), QRect(0, 0, 400, 280));
  EXPECT_EQ(loose->GetHandle()->geometry(), QRect(3, 4, 5, 6));

  parent.GetHandle()->resize(640, 480);
  EXPECT_EQ(strip->GetHandle()->geometry(), QRect(0, 460, 640, 20));
  EXPECT_EQ(page->GetHandle()->geometry(), QRect(0, 0, 640, 460));

  TLayoutMetrics m;
  ASSERT_TRUE(parent.GetChildLayoutMetrics(*strip, m));
  EXPECT_EQ(m.Y.Value, 20);
  m.Y.Value = 30;
  parent.SetChildLayoutMetrics(*strip, m);
  parent.Layout();
  EXPECT_EQ(strip->GetHandle()->geometry(), QRect(0, 450, 640, 30));
  EXPECT_EQ(page->GetHandle()->geometry(), QRect(0, 0, 640, 450));

  EXPECT_FALSE(parent.GetChildLayoutMetrics(*loose, m));
  EXPECT_TRUE(parent.RemoveChildLayoutMetrics(*page));
  EXPECT_FALSE(parent.RemoveChildLayoutMetrics(*page));
  parent.GetHandle()->resize(200, 100);
  EXPECT_EQ(page->GetHandle()->geometry(), QRect(0, 0, 640, 450)) << "a child without metrics stays";
  EXPECT_EQ(strip->GetHandle()->geometry(), QRect(0, 70, 200, 30));
  // A child deleted with metrics is no longer placed.
  delete strip;
  EXPECT_NO_THROW(parent.Layout());
}
