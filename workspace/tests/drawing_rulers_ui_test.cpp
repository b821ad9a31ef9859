// The rulers of a drawing board painted through their windows, checked
// against the world coordinates the page maps their pixels to: at 1:N on
// a 96 dpi screen a pixel is N x 0.2646 mm of the world, and the ticks
// must fall on whole multiples of the spacings worked by hand (0.2 m, 1 m,
// 2 m at 1:100; 1 ft = 0.3048 m). Then the position mark, the scale
// indicator and the loose rulers' drops, confinement and scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

#include "dc.h"
#include "draggableruler.h"
#include "drawing.h"
#include "drawingboard.h"
#include "rulers.h"
#include "menu.h"
#include "uiconst.h"
#include "workbook_testing.h"

namespace {

using Length = Ruler::Length;

// Collects the regions a widget repaints.
class PaintSpy : public QObject {
 public:
  explicit PaintSpy(QWidget *w) { w->installEventFilter(this); }
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent *>(e)->region();
    return false;
  }
  QRegion region;
};

struct Tick {
  int at;  // device pixels along the ruler
  int length;
};

class RulerPageTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    app = std::make_unique<TApplication>("Bastra", nullptr);
    book = std::make_unique<TestWorkbook>(doc, stage);
    page = new DrawingBoard(stage, book.get(), nullptr, nullptr);
    book->AddPage(page);
    book->Attr.W = 900;
    book->Attr.H = 700;
    book->Create();
    book->GetHandle()->show();
    book->ShowFirstPage();
    Settle();
  }
  void TearDown() override {
    book.reset();
    app.reset();
    WorkspaceTest::TearDown();
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  template <class T>
  T *Child(DrawingPage::Child c) const {
    return dynamic_cast<T *>(page->GetChild(c));
  }
  void SetUnits(bool si) {
    doc.UsesSIUnits(si);
    page->VnDataChanged();
  }
  // The world length of one screen pixel at the page's scale.
  double PixelWorld() const { return page->GetDrawingDimensions().GetScale() * 0.0254 / 96.0; }

  // The ruler painted on a recording context: its black ticks and its
  // texts.
  std::unique_ptr<TDC> PaintRuler(Ruler &r) const {
    const QRect c = r.GetClientRect();
    auto dc = std::make_unique<TDC>(std::make_unique<TRecordingSurface>(96, 96, TSize(c.width(), c.height())));
    TRect rect(0, 0, c.width(), c.height());
    r.Paint(*dc, false, rect);
    return dc;
  }
  static std::vector<Tick> Ticks(TDC &dc, bool horizontal, const TRect &inner) {
    std::vector<Tick> out;
    for (const auto &rec : dc.Recording()->OfKind(TRecordingSurface::Line_)) {
      if (rec.state.pen.GetColor() != TColor::Black) continue;
      const TPoint a = rec.points[0], b = rec.points[1];
      if (horizontal && a.x == b.x && a.x >= inner.left && a.x < inner.right)
        out.push_back({a.x, std::abs(a.y - b.y)});
      if (!horizontal && a.y == b.y && a.y >= inner.top && a.y < inner.bottom)
        out.push_back({a.y, std::abs(a.x - b.x)});
    }
    std::sort(out.begin(), out.end(), [](const Tick &l, const Tick &r) { return l.at < r.at; });
    return out;
  }
  static std::vector<TRecordingSurface::Record> RedLines(TDC &dc) {
    std::vector<TRecordingSurface::Record> out;
    for (const auto &rec : dc.Recording()->OfKind(TRecordingSurface::Line_))
      if (rec.state.pen.GetColor() == TColor(255, 0, 0)) out.push_back(rec);
    return out;
  }
  // The world coordinate of a ruler pixel: the drawing's at that place.
  double WorldAt(int at, bool horizontal) const {
    const Point<Length> p = page->ConvertPoint(horizontal ? QPoint(at, 0) : QPoint(0, at));
    return horizontal ? p.X().Value() : p.Y().Value();
  }

  std::unique_ptr<TApplication> app;
  TestDoc doc;
  TestScenario stage{"Stage 1"};
  std::unique_ptr<TestWorkbook> book;
  DrawingBoard *page = nullptr;
};

}  // namespace

TEST_F(RulerPageTest, TicksFallOnTheWorkedSpacingsAndLabelsReadTheirTick) {
  struct Case {
    int scale;
    bool si;
    bool horizontal;
    double minor, medium, major;  // metres
    std::vector<std::string> labels;
  };
  const double ft = 0.3048;
  const Case cases[] = {
      {100, true, true, 0.2, 1.0, 2.0, {"-2", "0", "2", "4"}},
      {250, true, true, 0.5, 2.5, 5.0, {"0", "5", "10"}},
      {25, true, true, 0.05, 0.25, 0.5, {"0.0", "0.5", "1.0"}},
      {10, true, true, 0.02, 0.1, 0.2, {"0.2", "0.4"}},
      {100, false, true, 1 * ft, 5 * ft, 10 * ft, {"0", "10", "20"}},
      {100, true, false, 0.2, 1.0, 2.0, {"0", "-2", "-4"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "1:" << c.scale << (c.si ? " SI" : " ft")
                                    << (c.horizontal ? " horizontal" : " vertical"));
    SetUnits(c.si);
    page->SetScale(c.scale);
    page->CentreTo(Length(0), Length(0), false);
    Settle();
    Ruler *r = c.horizontal ? static_cast<Ruler *>(Child<HorzRuler>(DrawingPage::HorzRulerChild))
                            : static_cast<Ruler *>(Child<VertRuler>(DrawingPage::VertRulerChild));
    ASSERT_NE(r, nullptr);
    auto dc = PaintRuler(*r);
    const TRect inner = r->GetInnerRect();
    const std::vector<Tick> ticks = Ticks(*dc, c.horizontal, inner);
    ASSERT_GT(ticks.size(), 10u);
    // Major ticks the full height, medium ones half, minor ones a third.
    int longest = 0;
    for (const Tick &t : ticks) longest = std::max(longest, t.length);
    int lo = longest, hi = 0;
    for (const Tick &t : ticks)
      if (t.length * 4 < longest * 3) lo = std::min(lo, t.length), hi = std::max(hi, t.length);
    ASSERT_GE(hi - lo, 2);
    const double tol = PixelWorld() + 0.011;  // a pixel and the centimetre of the mapping

    std::vector<int> majors;
    int mediums = 0;
    for (const Tick &t : ticks) {
      const double w = WorldAt(t.at, c.horizontal);
      const double step = t.length * 4 >= longest * 3 ? c.major : 2 * t.length > lo + hi ? c.medium : c.minor;
      mediums += step == c.medium;
      EXPECT_NEAR(w, std::round(w / step) * step, tol) << "tick at " << t.at << " of length " << t.length;
      if (step == c.major) majors.push_back(t.at);
      if (step == c.medium)  // half-way between two majors
        EXPECT_NEAR(std::fabs(std::fmod(std::fabs(w) / c.major, 1.0) - 0.5), 0.0, tol / c.major) << w;
    }
    EXPECT_NEAR(mediums, double(majors.size()), 1.0);
    // Neighbouring ticks one minor spacing apart on the screen.
    const double minorPx = c.minor / PixelWorld();
    for (std::size_t i = 1; i < ticks.size(); ++i)
      EXPECT_NEAR(ticks[i].at - ticks[i - 1].at, minorPx, 1.01) << ticks[i].at;

    // Every major tick in view is labelled with its world coordinate.
    std::set<std::string> texts;
    for (const auto &t : dc->Recording()->OfKind(TRecordingSurface::Text_)) texts.insert(t.text);
    for (const std::string &l : c.labels) EXPECT_TRUE(texts.count(l)) << l;
    for (int at : majors) {
      const double m = WorldAt(at, c.horizontal);
      const double w = std::round(m / c.major) * c.major / (c.si ? 1.0 : ft);
      char expect[32];
      if (c.scale < 50) std::snprintf(expect, sizeof expect, "%0.1f", w);
      else std::snprintf(expect, sizeof expect, "%d", int(std::lround(w)));
      EXPECT_TRUE(texts.count(expect)) << expect << " at " << at;
    }
  }
}

// The vertical ruler's labels stand whole inside the ruler at every scale,
// "-0.4" and the like at 1:10 too, with the depth's sign.
TEST_F(RulerPageTest, VerticalLabelsStandWholeInsideTheRuler) {
  for (int scale : {10, 25, 100, 250}) {
    SCOPED_TRACE(scale);
    page->SetScale(scale);
    page->CentreTo(Length(0), Length(-3), false);
    Settle();
    auto *r = Child<VertRuler>(DrawingPage::VertRulerChild);
    ASSERT_NE(r, nullptr);
    auto dc = PaintRuler(*r);
    const TRect inner = r->GetInnerRect();
    int texts = 0, signed_ = 0;
    for (const auto &t : dc->Recording()->OfKind(TRecordingSurface::Text_)) {
      ++texts;
      signed_ += t.text.rfind('-', 0) == 0;
      const int width = dc->Recording()->Extent(t.state.font, t.text).cx;
      EXPECT_GE(t.points[0].x, inner.left) << t.text;
      EXPECT_LE(t.points[0].x + width, inner.right) << t.text;
    }
    EXPECT_GT(texts, 0);
    EXPECT_GT(signed_, 0) << "depths below the datum read negative";
  }
}

TEST_F(RulerPageTest, FeetLabelsAreWholeThroughRoundingNoiseAndTheIndicatorReadsTheScale) {
  // At 1:250 in feet the majors lie every 25 ft = 7.62 m: the one left of
  // the origin reads -25, never -25.0 or -24.
  SetUnits(false);
  page->SetScale(250);
  page->CentreTo(Length(0), Length(0), false);
  Settle();
  auto dc = PaintRuler(*Child<HorzRuler>(DrawingPage::HorzRulerChild));
  const std::vector<std::string> texts = dc->Recording()->Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "-25"), texts.end());
  for (const std::string &t : texts) EXPECT_EQ(t.find('.'), std::string::npos) << t;

  auto box = PaintRuler(*Child<ScaleIndicator>(DrawingPage::ScaleIndicatorChild));
  EXPECT_EQ(box->Recording()->Texts(), std::vector<std::string>{"1:250"});
  // The corner box is a frame only.
  auto corner = PaintRuler(*Child<Ruler>(DrawingPage::CornerBoxChild));
  EXPECT_TRUE(corner->Recording()->Texts().empty());
}

TEST_F(RulerPageTest, TheMarkIsDrawnMovedAndErasedByRepaintingItsStrips) {
  page->SetScale(100);
  page->CentreTo(Length(0), Length(0), false);
  Settle();
  auto *ruler = Child<HorzRuler>(DrawingPage::HorzRulerChild);
  const double tol = PixelWorld() + 0.011;
  auto markAt = [&]() -> std::vector<double> {
    auto dc = PaintRuler(*ruler);
    std::vector<double> at;
    for (const auto &rec : RedLines(*dc)) {
      EXPECT_EQ(rec.points[0].x, rec.points[1].x);  // across the ruler
      at.push_back(WorldAt(rec.points[0].x, true));
    }
    return at;
  };
  PaintSpy spy(ruler->GetHandle());
  ruler->ShowPosition(Length(1.0), Ruler::Move);
  Settle();
  std::vector<double> at = markAt();
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0], 1.0, tol);

  spy.region = QRegion();
  ruler->ShowPosition(Length(3.0), Ruler::Move);
  Settle();
  at = markAt();
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0], 3.0, tol);
  // Only the strips of the old and the new mark were painted again.
  const int x1 = int(std::lround(1.0 / PixelWorld())), x3 = int(std::lround(3.0 / PixelWorld()));
  const QRect bounds = spy.region.boundingRect();
  EXPECT_FALSE(spy.region.isEmpty());
  EXPECT_LE(bounds.width(), (x3 - x1) + 8);
  EXPECT_GE(bounds.width(), (x3 - x1));
  int area = 0;
  for (const QRect &r : spy.region) area += r.width() * r.height();
  EXPECT_LE(area, 2 * 5 * ruler->GetClientRect().height());

  spy.region = QRegion();
  ruler->ShowPosition(Length(3.0), Ruler::Erase);
  Settle();
  EXPECT_TRUE(markAt().empty());
  EXPECT_FALSE(spy.region.isEmpty());
  EXPECT_LE(spy.region.boundingRect().width(), 8);
  // The page marks the mouse position on both fixed rulers.
  page->ShowPosition(Length(-2.0), Length(-4.0));
  at = markAt();
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0], -2.0, tol);
  auto *vert = Child<VertRuler>(DrawingPage::VertRulerChild);
  auto vdc = PaintRuler(*vert);
  const auto red = RedLines(*vdc);
  ASSERT_EQ(red.size(), 1u);
  EXPECT_NEAR(WorldAt(red[0].points[0].y, false), -4.0, tol);
}

namespace {
class LooseRulerTest : public RulerPageTest {
 protected:
  void SetUp() override {
    RulerPageTest::SetUp();
    fixed = Child<HorzRuler>(DrawingPage::HorzRulerChild);
    loose = Child<HorzDraggableRuler>(DrawingPage::HorzDraggableRulerChild);
    ASSERT_NE(fixed, nullptr);
    ASSERT_NE(loose, nullptr);
    d = page->GetDrawing()->GetWindowRect();
  }
  // Presses on the fixed ruler and leaves it downwards: the loose ruler
  // follows the mouse.
  void PullOut() {
    fixed->EvLButtonDown(0x0001, QPoint(20, 5));
    QWidget *w = fixed->GetHandle();
    fixed->EvMouseMove(0x0001, w->mapFromGlobal(d.center()));
  }
  void DropAt(const QPoint &screen) { loose->EvLButtonUp(0, loose->GetHandle()->mapFromGlobal(screen)); }
  QRect DrawingInPage() const {
    return QRect(page->GetHandle()->mapFromGlobal(d.topLeft()), d.size());
  }

  HorzRuler *fixed = nullptr;
  HorzDraggableRuler *loose = nullptr;
  QRect d;  // the drawing window, screen coordinates
};
}  // namespace

TEST_F(LooseRulerTest, ADropInsideTheHalfOpenDrawingWindowPlacesTheRuler) {
  EXPECT_FALSE(loose->IsWindowVisible());
  const int right = d.left() + d.width(), bottom = d.top() + d.height();
  struct Case {
    QPoint at;
    bool placed;
  };
  const Case cases[] = {
      {QPoint(d.left(), d.top() + 40), true},  // the left edge is inside
      {QPoint(d.left() + 40, d.top()), true},  // the top edge is inside
      {QPoint(right - 1, bottom - 1), true},
      {QPoint(right, d.top() + 40), false},  // one past the last column
      {QPoint(d.left() + 40, bottom), false},  // one past the last row
      {QPoint(d.left() - 1, d.top() + 40), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x() - d.left() << ", " << c.at.y() - d.top());
    loose->ShowWindow(SW_HIDE);
    PullOut();
    ASSERT_TRUE(loose->IsMoving());
    DropAt(c.at);
    Settle();
    EXPECT_FALSE(loose->IsMoving());
    EXPECT_EQ(loose->IsWindowVisible(), c.placed);
    EXPECT_EQ(TWindow::GetCapture(), nullptr);
  }
}

TEST_F(LooseRulerTest, ADroppedRulerIsConfinedToTheDrawingAndStartsAtTheFixedRulersSize) {
  const QRect inPage = DrawingInPage();
  PullOut();
  EXPECT_EQ(loose->GetRect().size(), fixed->GetWindowRect().size());
  // Low: pushed up until its lower edge meets the drawing's.
  DropAt(QPoint(d.center().x(), d.top() + d.height() - 1));
  Settle();
  ASSERT_TRUE(loose->IsWindowVisible());
  EXPECT_EQ(loose->GetRect().top() + loose->GetRect().height(), inPage.top() + inPage.height());
  EXPECT_EQ(loose->GetHandle()->geometry(), loose->GetRect());
  // A placed ruler moves again by a press on itself; high: pushed down.
  loose->EvLButtonDown(0x0001, QPoint(5, 5));
  ASSERT_TRUE(loose->IsMoving());
  DropAt(QPoint(d.center().x(), d.top()));
  Settle();
  EXPECT_EQ(loose->GetRect().top(), inPage.top());
  // While it is placed, the fixed ruler pulls nothing out.
  PullOut();
  EXPECT_FALSE(loose->IsMoving());
  fixed->EvLButtonUp(0, QPoint(0, 0));
}

TEST_F(LooseRulerTest, APlacedRulerKeepsItsWorldPlaceWhileScrollingAndHidesOnceItsEdgeLeaves) {
  page->SetScale(100);
  Settle();
  PullOut();
  DropAt(d.center());
  Settle();
  ASSERT_TRUE(loose->IsWindowVisible());
  // The measuring edge is the world height under the ruler's lower edge.
  const QRect r0 = loose->GetRect();
  const QPoint edge = page->GetDrawing()->GetHandle()->mapFromGlobal(
      page->GetHandle()->mapToGlobal(QPoint(r0.left(), r0.top() + r0.height())));
  EXPECT_NEAR(loose->GetEdgePosition().Value(), page->ConvertPoint(edge).Y().Value(), PixelWorld() + 0.011);

  ScaledScroller &s = page->GetScroller();
  const long x = s.XPos, y = s.YPos;
  s.ScrollTo(x, y + 40, true);
  Settle();
  ASSERT_EQ(s.YPos, y + 40);
  EXPECT_TRUE(loose->IsWindowVisible());
  EXPECT_NEAR(loose->GetRect().top(), r0.top() - 40, 1);
  // Its edge scrolled above the drawing: hidden, and scrolling back does
  // not bring it back.
  s.ScrollTo(x, y + d.height(), true);
  Settle();
  EXPECT_FALSE(loose->IsWindowVisible());
  s.ScrollTo(x, y, true);
  Settle();
  EXPECT_FALSE(loose->IsWindowVisible());
}

TEST_F(RulerPageTest, ARulerOutsideADrawingPageNamesTheInternalError) {
  TWindow parent(nullptr);
  auto *ruler = new HorzRuler(&parent);
  parent.Create();
  auto dc = std::make_unique<TDC>(std::make_unique<TRecordingSurface>(96, 96, TSize(100, 20)));
  TRect rect(0, 0, 100, 20);
  for (auto act : {std::function<void()>([&] { ruler->Paint(*dc, false, rect); }),
                   std::function<void()>([&] { ruler->ShowPosition(Length(1.0), Ruler::Move); })}) {
    try {
      act();
      ADD_FAILURE() << "no error";
    } catch (const TXOwl &e) {
      EXPECT_STREQ(e.what(), "Internal error: parent is not a DrawingPage");
    }
  }
}

TEST_F(RulerPageTest, TheScalePopupChecksTheCommonScalesAndItsChoiceReachesThePage) {
  auto *ruler = Child<VertRuler>(DrawingPage::VertRulerChild);
  struct Case {
    int scale;
    int checked;  // 0: none
  };
  const Case cases[] = {{50, 2112}, {250, 2114}, {500, 2115}, {1000, 0}, {10, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.scale);
    page->SetScale(c.scale);
    prompter.menus.clear();
    ruler->EvRButtonDown(0x0002, QPoint(5, 40));
    ASSERT_EQ(prompter.menus.size(), 1u);
    for (int id = 2110; id <= 2118; ++id)
      EXPECT_EQ((prompter.menus[0]->GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0, id == c.checked) << id;
  }
  prompter.menuAnswer = 2113;  // "1:100"
  ruler->EvRButtonDown(0x0002, QPoint(5, 40));
  EXPECT_EQ(page->GetDrawingDimensions().GetScale(), 10) << "the choice runs once the click is handled";
  Settle();
  EXPECT_EQ(page->GetDrawingDimensions().GetScale(), 100);
  prompter.menuAnswer = 0;
}

TEST_F(LooseRulerTest, TheVerticalLooseRulerIsConfinedAcrossAndHidesPastTheRightEdge) {
  auto *vfixed = Child<VertRuler>(DrawingPage::VertRulerChild);
  auto *vloose = Child<VertDraggableRuler>(DrawingPage::VertDraggableRulerChild);
  const QRect inPage = DrawingInPage();
  auto pullAndDrop = [&](const QPoint &screen) {
    vfixed->EvLButtonDown(0x0001, QPoint(5, 20));
    vfixed->EvMouseMove(0x0001, vfixed->GetHandle()->mapFromGlobal(d.center()));
    ASSERT_TRUE(vloose->IsMoving());
    EXPECT_EQ(vloose->GetRect().width(), vfixed->GetWindowRect().width());
    vloose->EvLButtonUp(0, vloose->GetHandle()->mapFromGlobal(screen));
    Settle();
  };
  pullAndDrop(QPoint(d.left() + d.width() - 1, d.center().y()));
  ASSERT_TRUE(vloose->IsWindowVisible());
  EXPECT_EQ(vloose->GetRect().left() + vloose->GetRect().width(), inPage.left() + inPage.width());
  vloose->ShowWindow(SW_HIDE);
  pullAndDrop(QPoint(d.left(), d.center().y()));
  ASSERT_TRUE(vloose->IsWindowVisible());
  EXPECT_EQ(vloose->GetRect().left(), inPage.left());
  vloose->ShowWindow(SW_HIDE);
  pullAndDrop(QPoint(d.left() + d.width(), d.center().y()));
  EXPECT_FALSE(vloose->IsWindowVisible());
}
