// The MDI client's arrangement arithmetic against rectangles worked out by
// hand. Every case uses an area of 900 x 600 (so the stockyard column L is
// 300 wide and the rest 600; a change of size goes from it to the size
// the case gives) and these window-system sizes: caption
// buttons 18, sizing frame 4 x 4, caption 20, border 1 (cascade steps of
// 22 across and 20 + 4 - 1 = 23 down), icon spacing 75 across and 30 down.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

#include "mdiarrange.h"

// Points in the failure lines as (x, y).
static void PrintTo(const TPoint &p, std::ostream *os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace {

using MDIArrange::Child;
constexpr Child O{false, false};   // another window
constexpr Child OI{false, true};   // another window, iconic
constexpr Child Y{true, false};    // a stockyard window
constexpr Child YI{true, true};    // a stockyard window, iconic

MDIArrange::Metrics HandMetrics() {
  MDIArrange::Metrics m;
  m.captionButtonWidth = 18;
  m.sizeFrameWidth = 4;
  m.sizeFrameHeight = 4;
  m.captionHeight = 20;
  m.borderHeight = 1;
  m.iconSpacingX = 75;
  m.iconSpacingY = 30;
  return m;
}

const TSize kArea(900, 600);

using Rects = std::vector<std::optional<TRect>>;

struct Case {
  const char *what;
  std::vector<Child> children;
  Rects expected;
};

void Expect(const Rects &got, const Rects &expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(got[i].has_value(), expected[i].has_value());
    if (!got[i]) continue;
    EXPECT_EQ(got[i]->left, expected[i]->left);
    EXPECT_EQ(got[i]->top, expected[i]->top);
    EXPECT_EQ(got[i]->right, expected[i]->right);
    EXPECT_EQ(got[i]->bottom, expected[i]->bottom);
  }
}

TEST(MDIArrangeTest, TilingFillsColumnsTopToBottomRightOfTheStockyardColumn) {
  const std::vector<Case> cases = {
      // rows 1, columns int(1 + 0.9) = 1: the whole area right of L.
      {"one", {O}, {TRect(300, 0, 900, 600)}},
      // rows 2 (1 * 1 != 3), columns int(1.5 + 0.9) = 2; cells 300 x 300.
      {"three", {O, O, O}, {TRect(300, 0, 600, 300), TRect(300, 300, 600, 600), TRect(600, 0, 900, 300)}},
      // rows 3 (2 * 2 != 5), columns int(5 / 3 + 0.9) = 2; cells 300 x 200.
      {"five",
       {O, O, O, O, O},
       {TRect(300, 0, 600, 200), TRect(300, 200, 600, 400), TRect(300, 400, 600, 600), TRect(600, 0, 900, 200),
        TRect(600, 200, 900, 400)}},
      // n = 2: rows 2, columns 1; the icon row (30) leaves cells of
      // (600 - 30) / 2 = 285; the iconic window stays where it is.
      {"an iconic one", {O, OI, O}, {TRect(300, 0, 900, 285), std::nullopt, TRect(300, 285, 900, 570)}},
      // Both stockyards on the left third, the other window beside them.
      {"two stockyards", {Y, O, Y}, {TRect(0, 0, 300, 600), TRect(300, 0, 900, 600), TRect(0, 0, 300, 600)}},
      // The stockyard column also stops above the icon row.
      {"stockyard and an icon", {Y, OI}, {TRect(0, 0, 300, 570), std::nullopt}},
      // Nothing but stockyards: the divisors stay at 1.
      {"stockyard only", {Y}, {TRect(0, 0, 300, 600)}},
      {"no windows", {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Expect(MDIArrange::Tile(c.children, kArea, HandMetrics()), c.expected);
  }
}

TEST(MDIArrangeTest, CascadingStepsDownEveryWindowAndAcrossInCyclesOfFour) {
  const std::vector<Case> cases = {
      // k = 0: the width is W - L.
      {"one", {O}, {TRect(300, 0, 900, 600)}},
      // k = 2: width 600 - 2 * 22 = 556.
      {"three", {O, O, O}, {TRect(300, 0, 856, 600), TRect(322, 23, 878, 600), TRect(344, 46, 900, 600)}},
      // k = 3: width 600 - 66 = 534; the fifth goes back to the left edge
      // while its top keeps growing.
      {"five",
       {O, O, O, O, O},
       {TRect(300, 0, 834, 600), TRect(322, 23, 856, 600), TRect(344, 46, 878, 600), TRect(366, 69, 900, 600),
        TRect(300, 92, 834, 600)}},
      // n = 2, k = 1: width 578; all stop above the icon row at 570.
      {"an iconic one", {O, OI, O}, {TRect(300, 0, 878, 570), std::nullopt, TRect(322, 23, 900, 570)}},
      {"two stockyards", {Y, O, Y}, {TRect(0, 0, 300, 600), TRect(300, 0, 900, 600), TRect(0, 0, 300, 600)}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Expect(MDIArrange::Cascade(c.children, kArea, HandMetrics()), c.expected);
  }
}

TEST(MDIArrangeTest, IconsRunInRowsAlongTheBottomStockyardIconsAtTheLeft) {
  using Points = std::vector<std::optional<TPoint>>;
  // Icons per row int(600 / 75 + 0.9) = 8, spacing 600 / 8 = 75, rows
  // int(3 / 8 + 0.9) = 1: one row at 600 - 30 = 570.
  Points got = MDIArrange::Icons({OI, YI, OI, OI, O}, kArea, HandMetrics());
  Points expected = {TPoint(300, 570), TPoint(0, 570), TPoint(375, 570), TPoint(450, 570), std::nullopt};
  EXPECT_EQ(got, expected);

  // Wider icons: two whole spacings of 250 fit in 600, spacing 300 (never
  // less than an icon's width), rows int(4 / 2 + 0.9) = 2; the first row
  // sits two spacings up.
  MDIArrange::Metrics wide = HandMetrics();
  wide.iconSpacingX = 250;
  got = MDIArrange::Icons({OI, OI, OI, OI}, kArea, wide);
  expected = {TPoint(300, 540), TPoint(600, 540), TPoint(300, 570), TPoint(600, 570)};
  EXPECT_EQ(got, expected);

  // Spacing wider than the whole area still gives one icon a row.
  wide.iconSpacingX = 5000;
  got = MDIArrange::Icons({OI, OI}, kArea, wide);
  expected = {TPoint(300, 540), TPoint(300, 570)};
  EXPECT_EQ(got, expected);
}

// A stockyard window wider than the left third (tiled in a wider client)
// widens the column the icons keep out of; where the width beside it holds
// no icon, the rows take the full width of the lower edge below it, right
// of a stockyard's icon standing at the foot of the column.
TEST(MDIArrangeTest, IconsKeepOutOfAStockyardWiderThanTheLeftThird) {
  using Points = std::vector<std::optional<TPoint>>;
  auto yard = [](const TRect &frame) { return Child{true, false, frame}; };
  const struct {
    const char *what;
    std::vector<Child> children;
    Points expected;
  } cases[] = {
      // 400 beside it: five icons a row, 80 apart.
      {"beside it",
       {yard(TRect(0, 0, 500, 600)), OI, OI, OI},
       {std::nullopt, TPoint(500, 570), TPoint(580, 570), TPoint(660, 570)}},
      // 100 beside it: one icon a row, the rows up the right edge.
      {"one a row beside it",
       {yard(TRect(0, 0, 800, 600)), OI, OI, OI},
       {std::nullopt, TPoint(800, 510), TPoint(800, 540), TPoint(800, 570)}},
      // 50 beside it: twelve icons a row of the full 900, 75 apart.
      {"the full width below it",
       {yard(TRect(0, 0, 850, 570)), OI, OI, OI},
       {std::nullopt, TPoint(0, 570), TPoint(75, 570), TPoint(150, 570)}},
      // The same right of an iconic stockyard's icon: eleven a row of 825.
      {"right of a stockyard's icon",
       {yard(TRect(0, 0, 850, 570)), YI, OI, OI},
       {std::nullopt, TPoint(0, 570), TPoint(75, 570), TPoint(150, 570)}},
      // Another window's frame is no stockyard column.
      {"another window", {Child{false, false, TRect(0, 0, 850, 570)}, OI}, {std::nullopt, TPoint(300, 570)}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const Points got = MDIArrange::Icons(c.children, kArea, HandMetrics());
    EXPECT_EQ(got, c.expected);
    // NextIcon fills the same places in the same order.
    std::vector<TPoint> taken;
    for (std::size_t k = 0; k < c.children.size(); ++k)
      if (got[k]) {
        EXPECT_EQ(MDIArrange::NextIcon(c.children, k, taken, kArea, HandMetrics()), *got[k]) << k;
        taken.push_back(*got[k]);
      }
  }
}

// However many icons a row holds, the rows hold every icon: each stands
// inside the area, at a place of its own (twelve a row of spacing 50; a
// rounding up by 0.9 would give thirteen icons one row, the last below
// the lower edge).
TEST(MDIArrangeTest, TheRowsOfIconsHoldEveryIconInsideTheArea) {
  MDIArrange::Metrics narrow = HandMetrics();
  narrow.iconSpacingX = 50;
  for (int m : {1, 11, 12, 13, 23, 24, 25}) {
    SCOPED_TRACE(m);
    const std::vector<Child> children(static_cast<std::size_t>(m), OI);
    const auto icons = MDIArrange::Icons(children, kArea, narrow);
    const int rows = (m + 11) / 12;
    std::vector<TPoint> seen;
    for (const auto &p : icons) {
      ASSERT_TRUE(p);
      EXPECT_GE(p->y, kArea.cy - rows * 30);
      EXPECT_LE(p->y + 30, kArea.cy);
      EXPECT_EQ(std::count(seen.begin(), seen.end(), *p), 0);
      seen.push_back(*p);
    }
    std::vector<TPoint> taken;
    for (std::size_t k = 0; k < children.size(); ++k) {
      const TPoint p = MDIArrange::NextIcon(children, k, taken, kArea, narrow);
      EXPECT_EQ(p, *icons[k]);
      taken.push_back(p);
    }
  }
}

// A window minimised by itself takes the place its icon had before when
// that is free and in the rows of icons; else the first place, in the
// order Icons fills them, that no other icon holds: the places of Icons
// for as many icons as there are with it, the top row of the block first.
TEST(MDIArrangeTest, AMinimisedWindowTakesTheFirstFreePlaceOfTheIconRow) {
  MDIArrange::Metrics wide = HandMetrics();
  wide.iconSpacingX = 250;
  struct NextCase {
    const char *what;
    std::vector<Child> children;
    std::size_t which;
    std::vector<TPoint> taken;
    MDIArrange::Metrics metrics;
    TPoint expected;
    std::optional<TPoint> own;
  };
  const std::vector<NextCase> cases = {
      {"the first icon", {Y, O, OI}, 2, {}, HandMetrics(), TPoint(300, 570)},
      {"beside the one there", {OI, OI, O}, 1, {TPoint(300, 570)}, HandMetrics(), TPoint(375, 570)},
      {"the place a restored window left",
       {OI, OI, OI},
       0,
       {TPoint(375, 570), TPoint(450, 570)},
       HandMetrics(),
       TPoint(300, 570)},
      {"an icon moved off its place holds none", {OI, OI}, 1, {TPoint(310, 500)}, HandMetrics(), TPoint(300, 570)},
      {"a stockyard at the left", {YI, OI}, 0, {TPoint(300, 570)}, HandMetrics(), TPoint(0, 570)},
      // Two icons a row: the third makes two rows, the first of them a
      // spacing up, where no icon stands yet.
      {"a row full", {OI, OI, OI}, 2, {TPoint(300, 570), TPoint(600, 570)}, wide, TPoint(300, 540)},
      // The top row of the block is filled first, as Icons fills it.
      {"the top row first", {OI, OI, OI}, 0, {TPoint(600, 570), TPoint(300, 540)}, wide, TPoint(600, 540)},
      // Four icons two a row: the block is two rows high, the bottom one
      // full; a fifth opens a third row on top.
      {"a block full", {OI, OI, OI, OI, OI}, 4,
       {TPoint(300, 540), TPoint(600, 540), TPoint(300, 570), TPoint(600, 570)}, wide, TPoint(300, 510)},
      // Its own place comes first, wherever in the rows it is.
      {"its own place below a row",
       {OI, OI, OI},
       1,
       {TPoint(300, 540), TPoint(300, 570)},
       wide,
       TPoint(600, 570),
       TPoint(600, 570)},
      {"its own place taken", {OI, OI, OI}, 1, {TPoint(300, 540), TPoint(600, 570)}, wide, TPoint(600, 540),
       TPoint(600, 570)},
      // Two icons make one row: a place a spacing up is in no row of theirs.
      {"its own place above the rows", {OI, OI}, 1, {TPoint(300, 570)}, wide, TPoint(600, 570), TPoint(300, 540)},
      {"its own place off the places", {OI, OI}, 1, {TPoint(300, 570)}, wide, TPoint(600, 570), TPoint(610, 570)},
      {"a stockyard has one place", {YI, OI}, 0, {TPoint(300, 570)}, HandMetrics(), TPoint(0, 570), TPoint(375, 570)},
  };
  for (const NextCase &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MDIArrange::NextIcon(c.children, c.which, c.taken, kArea, c.metrics, c.own), c.expected);
  }
}

// The client resized: an icon keeps its column right of the stockyard
// column and its row above the lower edge, on the spacings of the new
// size, while the new rows still have its column.
TEST(MDIArrangeTest, AnIconKeepsItsColumnAndRowWhenTheAreaChangesSize) {
  const struct {
    const char *what;
    TPoint at;
    TSize to;
    std::optional<TPoint> expected;
    std::vector<Child> children = {};
  } cases[] = {
      {"the same size", TPoint(375, 540), kArea, TPoint(375, 540)},
      // 100 taller: the rows move down by 100.
      {"taller", TPoint(375, 540), TSize(900, 700), TPoint(375, 640)},
      {"shorter", TPoint(300, 570), TSize(900, 450), TPoint(300, 420)},
      // 1200 wide: L 400, ten icons a row 80 apart; the second column
      // starts at 480.
      {"wider", TPoint(375, 570), TSize(1200, 600), TPoint(480, 570)},
      // 600 wide: L 200, five icons a row 80 apart; the eighth column is
      // past the end of the row.
      {"a column past the end", TPoint(825, 570), TSize(600, 600), std::nullopt},
      {"the last column kept", TPoint(600, 570), TSize(600, 600), TPoint(520, 570)},
      {"no place", TPoint(310, 500), kArea, std::nullopt},
      {"in the stockyard column", TPoint(0, 570), kArea, std::nullopt},
      {"below the lower edge", TPoint(300, 600), kArea, std::nullopt},
      // Beside a stockyard 500 wide: five icons a row 80 apart in 900, the
      // second column at 580; nine 77 apart in 1200, the second at 577.
      {"beside a wide stockyard",
       TPoint(580, 570),
       TSize(1200, 600),
       TPoint(577, 570),
       {Child{true, false, TRect(0, 0, 500, 600)}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MDIArrange::IconMoved(c.children, c.at, kArea, c.to, HandMetrics()), c.expected);
  }
}

// Icons laid out anew one by one, in the order they stood, each taking the
// first free place of NextIcon, stand where Icons puts them: NextIcon and
// Icons fill the rows in the same order, so that a layout of Icons comes
// back as it was, rows and all.
TEST(MDIArrangeTest, IconsPlacedOneByOneStandWhereIconsPutsThem) {
  MDIArrange::Metrics wide = HandMetrics();
  wide.iconSpacingX = 250;  // two icons a row
  const struct {
    const char *what;
    MDIArrange::Metrics metrics;
    std::vector<Child> children;
  } cases[] = {
      {"one row", HandMetrics(), {OI, OI, OI}},
      {"two rows, the lower one short", wide, {OI, OI, OI}},
      {"two full rows", wide, {OI, OI, OI, OI}},
      {"three rows", wide, {OI, OI, OI, OI, OI}},
      {"with other windows and a stockyard icon", wide, {O, OI, YI, OI, Y, OI}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const auto icons = MDIArrange::Icons(c.children, kArea, c.metrics);
    std::vector<TPoint> taken, others;
    for (std::size_t k = 0; k < c.children.size(); ++k) {
      if (!icons[k]) continue;
      SCOPED_TRACE(k);
      EXPECT_EQ(MDIArrange::NextIcon(c.children, k, taken, kArea, c.metrics), *icons[k]);
      taken.push_back(*icons[k]);
      if (!c.children[k].stockyard) others.push_back(*icons[k]);
    }
    EXPECT_TRUE(std::is_sorted(others.begin(), others.end(), MDIArrange::IconPlaceBefore)) << "in the order of places";
  }
}

}  // namespace
