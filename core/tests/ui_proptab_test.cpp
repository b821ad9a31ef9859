// The tab strip's widths, rows, scrolling, hit tests and selection, worked
// out on the recording surface's fixed metrics (characters of the strip's
// 11-unit font are 5 wide, a line 13 high), without a window.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dc.h"
#include "application.h"
#include "proptab.h"
#include "uitest.h"

namespace {

std::unique_ptr<QSPropertyTab> Strip(std::uint32_t style, const std::vector<std::string> &texts, int width,
                                     int wideMargin = -1) {
  auto s = std::make_unique<QSPropertyTab>(nullptr, Tab::Style(style), 0);
  s->SetMeasuringSurface([] { return std::make_unique<TRecordingSurface>(96, 96, TSize(800, 600)); });
  if (wideMargin >= 0) s->SetWideMarginWidth(wideMargin);
  for (const std::string &t : texts) s->Add(t.c_str(), nullptr, true);
  s->EvSize(TSize(width, 200));
  return s;
}

std::vector<int> Widths(const QSPropertyTab &s) {
  std::vector<int> w;
  for (int i = 0; i < s.GetEntryCount(); ++i) w.push_back(s.GetEntry(i).width);
  return w;
}

// n characters.
std::string Chars(int n) { return std::string(static_cast<std::size_t>(n), 'x'); }

}  // namespace

TEST(TabStrip, MetricsAndWidthsFromTheTexts) {
  auto s = Strip(Tab::WideMargins, {"A", Chars(11), Chars(13)}, 300, 4);
  EXPECT_EQ(s->GetTextHeight(), 13);
  EXPECT_EQ(s->GetTabHeight(), 23);
  // Text width + 7 + two margins, at least the fixed width 64.
  EXPECT_EQ(Widths(*s), (std::vector<int>{64, 70, 80}));
  auto j = Strip(Tab::WideMargins | Tab::Justified, {"A", Chars(11), Chars(13)}, 300, 4);
  EXPECT_EQ(Widths(*j), (std::vector<int>{92, 99, 109}));
  // Mnemonic marks take no room; a doubled one is one character.
  auto m = Strip(0, {"&" + Chars(12), Chars(12) + "&&"}, 300);
  EXPECT_EQ(Widths(*m), (std::vector<int>{67, 72}));
  auto f = Strip(Tab::FixedWidth, {Chars(30)}, 300);
  EXPECT_EQ(Widths(*f), (std::vector<int>{64}));
}

TEST(TabStrip, TwoLineTabsWidenInStepsAndStopAtOneLine) {
  auto s = Strip(Tab::DoubleHeight, {"aaaa bbbb cccc dddd eeee", "a\rb\rc", "nospace" + Chars(20)}, 600);
  EXPECT_EQ(s->GetTabHeight(), 2 * 13 + 8);
  // 24 characters fit two lines at 64 + 8k wide: 12 characters (60) … the
  // measured right edge of the wrapped text, plus 7.
  EXPECT_GE(s->GetEntry(0).width, 64);
  EXPECT_LE(s->GetEntry(0).width, 24 * 5 + 7);
  // Two line breaks never fit two lines: the tab stops at one-line width.
  EXPECT_LE(s->GetEntry(1).width, 64 + 7);
  EXPECT_EQ(s->GetEntry(2).width, 27 * 5 + 7);
}

TEST(TabStrip, StackedRowsFillInOrderAndTheSelectedRowComesToTheFront) {
  // Tabs of 100: three end exactly at the edge of 300 and stay in the row.
  auto s = Strip(Tab::Stacked | Tab::FixedWidth, {}, 300);
  s->SetFixedTabWidth(100);
  for (int i = 0; i < 7; ++i) s->Add(("T" + std::to_string(i)).c_str(), nullptr, true);
  s->EvSize(TSize(300, 200));
  ASSERT_EQ(s->GetRowCount(), 3);
  EXPECT_EQ(s->GetRowAt(0), std::make_pair(0, 2));
  EXPECT_EQ(s->GetRowAt(1), std::make_pair(3, 5));
  EXPECT_EQ(s->GetRowAt(2), std::make_pair(6, 6));
  // Justified: the last row's one tab fills it.
  EXPECT_EQ(s->GetEntry(6).width, 300);
  TRect r;
  ASSERT_TRUE(s->GetTabRect(r, 4));
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 1 * 23);  // display position 1 of 3 rows
  EXPECT_EQ(s->GetPageRect().top, 3 * 23 + 1);
  EXPECT_TRUE(s->SelectTab(4));
  EXPECT_EQ(s->GetRowAt(0), std::make_pair(3, 5));
  EXPECT_EQ(s->GetRowAt(1), std::make_pair(0, 2));
  EXPECT_EQ(s->GetRowAt(2), std::make_pair(6, 6));
  EXPECT_EQ(s->GetTabRow(4), 0);
  // A click in the back row selects there and brings it forward.
  ASSERT_TRUE(s->GetTabRect(r, 6));
  EXPECT_EQ(s->GetMouseTab(TPoint(r.left + 5, r.top + 5)), 6);
  // A tab wider than the area forms a row of its own.
  auto w = Strip(Tab::Stacked, {Chars(80), "a", "b"}, 300);
  EXPECT_EQ(w->GetRowAt(0), std::make_pair(0, 0));
  EXPECT_EQ(w->GetRowAt(1), std::make_pair(1, 2));
  // Many rows: no limit on their number.
  auto many = Strip(Tab::Stacked, std::vector<std::string>(60, "x"), 100);
  EXPECT_EQ(many->GetRowCount(), 60);
}

TEST(TabStrip, ARowThatIsTooWideStopsTheJustification) {
  // Stacked: the first row is one tab wider than the area; it and the
  // rows after it keep their widths.
  auto s = Strip(Tab::Stacked, {Chars(80), "a", "b"}, 300);
  EXPECT_EQ(Widths(*s), (std::vector<int>{407, 64, 64}));
  // One scrolling row with arrows is not justified either.
  auto r = Strip(Tab::Justified, {Chars(40), Chars(40)}, 300);
  EXPECT_TRUE(r->CanScrollRight());
  EXPECT_EQ(Widths(*r), (std::vector<int>{207, 207}));
}

TEST(TabStrip, OneRowScrollsToShowTheSelectedTab) {
  auto s = Strip(0, std::vector<std::string>(6, Chars(15)), 300);  // 82 each
  EXPECT_FALSE(s->CanScrollLeft());
  EXPECT_TRUE(s->CanScrollRight());
  TRect arrows;
  s->GetScrollRect(arrows, -1);
  EXPECT_EQ(arrows.right, 300);
  EXPECT_EQ(arrows.Width(), 2 * QSPropertyTab::ArrowSize - 1);
  EXPECT_EQ(s->GetTabLimit(), arrows.left - 8);
  EXPECT_TRUE(s->SelectTab(5));
  TRect r;
  ASSERT_TRUE(s->GetTabRect(r, 5));
  EXPECT_LT(r.right, s->GetTabLimit());
  EXPECT_GT(s->GetOrigin(), 0);
  EXPECT_TRUE(s->CanScrollLeft());
  // Clicks on the arrows move the origin; tabs left of it are not hit.
  int o = s->GetOrigin();
  TRect left;
  s->GetScrollRect(left, 0);
  s->EvLButtonDown(0, QPoint(left.left + 2, left.top + 2));
  EXPECT_EQ(s->GetOrigin(), o - 1);
  EXPECT_EQ(s->GetSelected(), 5);
  // Selecting a tab left of the origin makes it the origin.
  EXPECT_TRUE(s->SelectTab(0));
  EXPECT_EQ(s->GetOrigin(), 0);
}

TEST(TabStrip, HitTestsAnswerNothingOutsideTheStrip) {
  auto s = Strip(Tab::Collapsing, {"One", "Two", "Three"}, 300);
  TRect r;
  EXPECT_FALSE(s->GetTabRect(r, 3));
  EXPECT_FALSE(s->GetTabRect(r, -1));
  EXPECT_EQ(s->GetTabRow(7), -1);
  EXPECT_EQ(s->GetMouseTab(TPoint(-1, 5)), -1);
  EXPECT_EQ(s->GetMouseTab(TPoint(250, 5)), -1);
  EXPECT_EQ(s->GetMouseTab(TPoint(10, 100)), -1);
  EXPECT_EQ(s->GetMouseTab(TPoint(10, 5)), 0);
  EXPECT_EQ(s->GetMouseTab(TPoint(70, 5)), 1);
  // Collapsing: a disabled tab is hidden and the later ones move left.
  s->EnableTab(1, false);
  EXPECT_FALSE(s->IsTabVisible(1));
  EXPECT_FALSE(s->GetTabRect(r, 1));
  ASSERT_TRUE(s->GetTabRect(r, 2));
  EXPECT_EQ(r.left, 64);
  EXPECT_EQ(s->GetMouseTab(TPoint(70, 5)), 2);
  s->EnableTab(1, true);
  ASSERT_TRUE(s->GetTabRect(r, 2));
  EXPECT_EQ(r.left, 128);
  // Without Collapsing a disabled tab stays and is not hit.
  auto plain = Strip(0, {"One", "Two"}, 300);
  plain->EnableTab(1, false);
  EXPECT_TRUE(plain->IsTabVisible(1));
  EXPECT_EQ(plain->GetMouseTab(TPoint(70, 5)), -1);
}

TEST(TabStrip, SelectionByStepAndMnemonic) {
  auto s = Strip(0, {"&General", "Fish && &Chips", "&Notes", "De&faults"}, 400);
  EXPECT_EQ(QSPropertyTab::DisplayText("Fish && &Chips"), "Fish & Chips");
  EXPECT_EQ(QSPropertyTab::Mnemonic("Fish && &Chips"), 'C');
  EXPECT_EQ(QSPropertyTab::Mnemonic("A && B"), 0);
  EXPECT_TRUE(s->SelectTabByKey('c'));
  EXPECT_EQ(s->GetSelected(), 1);
  EXPECT_FALSE(s->SelectTabByKey('X'));
  EXPECT_FALSE(s->SelectTabByKey(0));
  EXPECT_TRUE(s->SelectTab(3));
  EXPECT_TRUE(s->SelectNext(1));
  EXPECT_EQ(s->GetSelected(), 0);
  EXPECT_TRUE(s->SelectNext(-1));
  EXPECT_EQ(s->GetSelected(), 3);
  s->EnableTab(2, false);
  EXPECT_TRUE(s->SelectNext(-1));
  EXPECT_EQ(s->GetSelected(), 1);
  EXPECT_FALSE(s->SelectTab(-1));
  EXPECT_FALSE(s->SelectTab(9));
  for (int i : {0, 2, 3}) s->EnableTab(i, false);
  EXPECT_FALSE(s->SelectNext(1));
  EXPECT_EQ(s->GetSelected(), 1);
}

TEST(TabStrip, PaintsItsTabsThroughTheDC) {
  auto s = Strip(Tab::Stacked, {"&General", "Fish && Chips", "Notes"}, 160);
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(160, 200)));
  s->Paint(dc, true, TRect(0, 0, 160, 200));
  std::vector<std::string> texts = dc.Recording()->Texts();
  for (const char *t : {"General", "Fish & Chips", "Notes"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  // Edges are lines in the strip's colours; nothing is drawn as a picture.
  EXPECT_FALSE(dc.Recording()->OfKind(TRecordingSurface::Line_).empty());
  EXPECT_TRUE(dc.Recording()->OfKind(TRecordingSurface::Picture_).empty());
}

namespace {
using Rec = TRecordingSurface::Record;

std::vector<Rec> PaintRecords(QSPropertyTab &s, TSize size) {
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, size));
  s.Paint(dc, true, TRect(0, 0, size.cx, size.cy));
  return dc.Recording()->Records();
}

bool HasLine(const std::vector<Rec> &r, TPoint a, TPoint b) {
  return std::any_of(r.begin(), r.end(), [&](const Rec &x) {
    return x.kind == TRecordingSurface::Line_ && x.points.size() == 2 && x.points[0] == a && x.points[1] == b;
  });
}

bool HasPolygon(const std::vector<Rec> &r, const std::vector<TPoint> &pts) {
  return std::any_of(r.begin(), r.end(),
                     [&](const Rec &x) { return x.kind == TRecordingSurface::Polygon_ && x.points == pts; });
}
}  // namespace

// Two stacked rows of fixed 100-unit tabs in 300: the front row 0-2, the
// back row 3-4 (justified to 150 each); tabs 23 high (a 13-unit line and
// 10), rows at y 0 and 23.
TEST(TabStrip, TheFrontRowsTabsHaveTheirCornersAndUnderlinedMnemonics) {
  auto s = Strip(Tab::Stacked | Tab::FixedWidth, {}, 300);
  s->SetFixedTabWidth(100);
  for (const char *t : {"&General", "Load", "Fish && &Chips", "Notes", "E&xtra"}) s->Add(t, nullptr, true);
  s->EvSize(TSize(300, 200));
  ASSERT_EQ(s->GetRowCount(), 2);
  const auto r = PaintRecords(*s, TSize(300, 200));
  // The selected tab 0 (x 0 to 100, top 23, bottom 46): its text
  // "General" (35 wide) centred in 2..97 starts at 32, its line of 13 in
  // 25..46 at 29; the underline one below the ascent of 11.
  EXPECT_TRUE(HasLine(r, TPoint(32, 41), TPoint(37, 41)));
  // Tab 2, not selected (top 25): "Fish & Chips" (60 wide) in 203..297
  // starts at 220; its "C" is the eighth character: 255 to 260, at 30 + 12.
  EXPECT_TRUE(HasLine(r, TPoint(255, 42), TPoint(260, 42)));
  // A back-row tab is underlined too: its two tabs are justified to 150,
  // so "Extra" in tab 4 (x 150, y 0, top 2) has its text (25 wide) in
  // 153..297 from 212, its line in 4..23 at 7: the "x" from 217 to 222,
  // at 7 + 12.
  EXPECT_TRUE(HasLine(r, TPoint(217, 19), TPoint(222, 19)));
  // No underline for a tab without a mnemonic ("Load", "Notes").
  int underlines = 0;
  for (const Rec &x : r)
    if (x.kind == TRecordingSurface::Line_ && x.points[0].y == x.points[1].y && x.points[1].x - x.points[0].x == 5)
      ++underlines;
  EXPECT_EQ(underlines, 3);
  // The selected tab's top corners are filled with the face colour.
  EXPECT_TRUE(HasPolygon(r, {TPoint(0, 25), TPoint(0, 23), TPoint(2, 23)}));
  EXPECT_TRUE(HasPolygon(r, {TPoint(100, 25), TPoint(100, 23), TPoint(98, 23)}));
  // Above a tab that is not selected: tab 1 (L 101, T 25, R 200, row top 23).
  EXPECT_TRUE(HasPolygon(r, {TPoint(101, 27), TPoint(103, 25), TPoint(198, 25), TPoint(200, 27), TPoint(200, 23),
                             TPoint(101, 23)}));
  // The screen form of the same strip, for the eye.
  if (const char *tmp = std::getenv("BASTRA_TEST_TMP")) {
    auto shown = std::make_unique<QSPropertyTab>(nullptr, Tab::Style(Tab::Stacked | Tab::FixedWidth), 0);
    shown->SetMeasuringSurface([] { return MakeMeasuringSurface(96, 96, TSize(800, 600)); });
    shown->SetFixedTabWidth(100);
    for (const char *t : {"&General", "Load", "Fish && &Chips", "Notes", "E&xtra"}) shown->Add(t, nullptr, true);
    shown->EvSize(TSize(300, 120));
    QImage image(300, 120, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // the screen's 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      TDC dc(p);
      shown->Paint(dc, true, TRect(0, 0, 300, 120));
    }
    std::filesystem::create_directories(tmp);
    const std::string file = std::string(tmp) + "/tabstrip-two-rows.png";
    EXPECT_TRUE(image.save(QString::fromStdString(file)));
    ::testing::Test::RecordProperty("screenshot", file);
  }
}

// One row of eight 64-unit tabs in 200: it scrolls, with the arrows at
// the right of the tab row (16 square, the right one at 184).
TEST(TabStrip, AScrollingRowShowsArrowPicturesAndTearsTheTabUnderThem) {
  auto s = Strip(Tab::FixedWidth, {"A", "B", "C", "D", "E", "F", "G", "H"}, 200);
  ASSERT_TRUE(s->CanScrollRight());
  ASSERT_FALSE(s->CanScrollLeft());
  const auto r = PaintRecords(*s, TSize(200, 200));
  TRect left, right;
  s->GetScrollRect(left, 0);
  s->GetScrollRect(right, 1);
  std::vector<TRect> pictures;
  for (const Rec &x : r)
    if (x.kind == TRecordingSurface::Picture_) pictures.push_back(x.rect);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0], left);
  EXPECT_EQ(pictures[1], right);
  // The greyed left arrow and the active right one differ.
  EXPECT_NE(s->ArrowPicture(0, false).Pixel(8, 8), s->ArrowPicture(0, true).Pixel(8, 8));
  // The tab under the arrows (the third, from 128 to 192) is torn 8
  // before them, at A = 169 - 8 = 161: from its top (2) to the arrows'
  // bottom (23), in thirds of 7.
  const int A = left.left - 8;
  const std::vector<TPoint> torn = {TPoint(A + 1, 2), TPoint(A + 2, 9), TPoint(A, 16), TPoint(A + 2, 21),
                                    TPoint(A + 1, 23)};
  EXPECT_TRUE(std::any_of(r.begin(), r.end(), [&](const Rec &x) {
    return x.kind == TRecordingSurface::Polyline_ && x.points == torn;
  }));
  // Nothing of the tabs is drawn over the arrows.
  for (const Rec &x : r)
    if (x.kind == TRecordingSurface::Text_) EXPECT_LT(x.points.empty() ? 0 : x.points[0].x, A) << x.text;
}

TEST(TabStrip, TabBitmapsShowOneImagePerTabAndWidenTheTabs) {
  TApplication app("Test Program", UiTestDLL::Instance());
  auto make = [](int resId) {
    auto s = std::make_unique<QSPropertyTab>(nullptr, Tab::Style(Tab::UseTabBitmaps), resId);
    s->SetMeasuringSurface([] { return std::make_unique<TRecordingSurface>(96, 96, TSize(800, 600)); });
    for (const char *t : {"Properties", "Notes", "Defaults"}) s->Add(t, nullptr, true);
    s->EvSize(TSize(400, 200));
    return s;
  };
  // Bitmap 1060: three images of 16 by 12 side by side.
  auto s = make(1060);
  ASSERT_NE(s->GetTabImages(), nullptr);
  EXPECT_EQ(s->TabImageWidth(), 16);
  // "Properties": 50 + 7 + 16 + 12; "Notes": 25 + 7 + 28 = 60, at least 64.
  EXPECT_EQ(Widths(*s), (std::vector<int>{85, 64, 75}));
  const auto r = PaintRecords(*s, TSize(400, 200));
  std::vector<TRect> sources;
  for (const Rec &x : r)
    if (x.kind == TRecordingSurface::Picture_) sources.push_back(x.src);
  EXPECT_EQ(sources, (std::vector<TRect>{TRect(0, 0, 16, 12), TRect(16, 0, 32, 12), TRect(32, 0, 48, 12)}));
  // Without the bitmap the tabs are as without the style.
  auto none = make(1061);
  EXPECT_EQ(none->GetTabImages(), nullptr);
  EXPECT_EQ(Widths(*none), (std::vector<int>{64, 64, 64}));
}
