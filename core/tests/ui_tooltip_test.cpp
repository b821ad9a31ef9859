#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

#include "qstooltip.h"
#include "tipbars.h"
#include "ui_support.h"
#include "uitest.h"

namespace {

// A clock the test moves by hand.
struct FakeClock {
  FakeClock() {
    static std::uint64_t start = 100000;
    now = start += 100000;  // every test in a time of its own
    old = QSTooltip::TickCount;
    QSTooltip::TickCount = [this] { return now; };
  }
  ~FakeClock() { QSTooltip::TickCount = old; }
  std::uint64_t now;
  std::function<std::uint64_t()> old;
};

}  // namespace

TEST(UiTooltip, EmptyCaptionsHideAtOnceAndTextsWaitTheirDelay) {
  FakeClock clock;
  QSTooltip tip(Tip::Plain, new TToolTipFont);
  EXPECT_EQ(QSTooltip::Current(), &tip);
  EXPECT_FALSE(tip.IsShown());
  tip.SetCaption("Sand");
  EXPECT_TRUE(tip.IsPending());
  EXPECT_FALSE(tip.IsShown());  // never at once
  EXPECT_EQ(tip.PendingDelay(), QSTooltip::LongDelay);
  QFontMetrics fm(TToolTipFont().GetFont());
  EXPECT_EQ(tip.GetExtent(), QSize(fm.horizontalAdvance("Sand") + 5, fm.height() + 4));
  for (const char *none : {static_cast<const char *>(nullptr), ""}) {
    tip.SetCaption("x");
    tip.SetCaption(none);
    EXPECT_FALSE(tip.IsPending());
    EXPECT_FALSE(tip.IsShown());
  }
  // A text that follows a hide in the same tick: the short delay; later: the long one.
  tip.SetCaption(nullptr);
  tip.SetCaption("next");
  EXPECT_EQ(tip.PendingDelay(), QSTooltip::ShortDelay);
  tip.SetCaption(nullptr);
  clock.now += 100;
  tip.SetCaption("later");
  EXPECT_EQ(tip.PendingDelay(), QSTooltip::LongDelay);
  tip.SetCaption("again");  // no hide before it
  EXPECT_EQ(tip.PendingDelay(), QSTooltip::LongDelay);
}

TEST(UiTooltip, ShowsAfterTheDelayAndAKeyHidesIt) {
  FakeClock clock;
  QSTooltip tip(Tip::Plain, new TToolTipFont);
  tip.SetCaption(nullptr);
  tip.SetCaption("Clay");
  ASSERT_EQ(tip.PendingDelay(), QSTooltip::ShortDelay);
  WaitMs(60);
  EXPECT_FALSE(tip.IsShown());
  for (int i = 0; i < 40 && !tip.IsShown(); ++i) WaitMs(10);
  EXPECT_TRUE(tip.IsShown());
  EXPECT_FALSE(tip.IsPending());
  EXPECT_EQ(tip.GetText(), "Clay");
  // Stays up until a key is pressed anywhere.
  WaitMs(20);
  EXPECT_TRUE(tip.IsShown());
  QWidget other;
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(&other, &key);
  EXPECT_FALSE(tip.IsShown());
  tip.SetCaption("pending");
  QApplication::sendEvent(&other, &key);
  EXPECT_FALSE(tip.IsPending());
}

TEST(UiTooltip, PlacementKeepsTheTipOnTheScreen) {
  const QSize screen(800, 600), extent(50, 20);
  struct Case {
    Tip::Style style;
    QPoint cursor;
    QRect expected;
  } cases[] = {
      {Tip::Plain, {100, 100}, QRect(98, 122, 50, 20)},     // 2 left, 22 below the pointer
      {Tip::Plain, {790, 100}, QRect(748, 122, 50, 20)},    // right edge 2 inside the screen
      {Tip::Plain, {1, 100}, QRect(2, 122, 50, 20)},        // left edge at 2
      {Tip::Rounded, {2, 100}, QRect(2, 121, 52, 22)},      // rounded: one more on every side
      {Tip::Plain, {100, 590}, QRect(98, 570, 50, 20)},     // bottom: 42 up, above the pointer
      {static_cast<Tip::Style>(Tip::Rounded | Tip::Shadow), {100, 100}, QRect(97, 121, 56, 26)},
  };
  for (const Case &c : cases) EXPECT_EQ(QSTooltip::TipRect(c.style, extent, c.cursor, screen), c.expected);
}

namespace {
struct Frame : TWindow {
  Frame() : TWindow(nullptr) {
    Attr.W = 400;
    Attr.H = 200;
  }
};
}  // namespace

TEST(UiTipBars, HintsSplitBetweenStatusBarAndTooltip) {
  FakeClock clock;
  QSTooltip tip(Tip::Plain, new TToolTipFont);
  Frame frame;
  auto *status = new TTipStatusBar(tip, &frame, TStatusBar::Recessed, 0, UiTestDLL::Instance());
  auto *bar = new TTipControlBar(tip, &frame, TControlBar::Horizontal, UiTestDLL::Instance());
  bar->SetHintTarget(status);
  bar->AddButton(500, QPixmap(), "Board");
  bar->AddButton(501, QPixmap(), "Book");
  frame.Create();
  frame.GetHandle()->show();
  status->UseTips();
  EXPECT_EQ(status->GetMargins(), QMargins(6, 2, 6, 2));
  QRect b500 = bar->ButtonFor(500)->geometry(), b501 = bar->ButtonFor(501)->geometry();
  bar->EvMouseMove(0, b500.center());
  EXPECT_EQ(status->GetText(), "Displays Drawing Board");
  EXPECT_EQ(tip.GetText(), "View the Drawing Board");
  EXPECT_EQ(tip.PendingDelay(), QSTooltip::LongDelay);
  // Straight on to the neighbour: the short delay.
  bar->EvMouseMove(0, b501.center());
  EXPECT_EQ(status->GetText(), "Displays Workbook");
  EXPECT_EQ(tip.GetText(), "View the Workbook");
  EXPECT_EQ(tip.PendingDelay(), QSTooltip::ShortDelay);
  // Off the buttons: hidden.
  bar->EvMouseMove(0, QPoint(b501.right() + 50, b501.center().y()));
  EXPECT_FALSE(tip.IsPending());
  bar->EvMouseMove(0, b500.center());
  EXPECT_TRUE(tip.IsPending());
  bar->EvLButtonDown(1, b500.center());
  EXPECT_FALSE(tip.IsPending());
  EXPECT_FALSE(TTipStatusBar::TipBarMouseMove());
}

// In tips mode the status bar hides the tooltip only when the mouse is over
// none of its gadgets: moving over its text keeps the tip the tool bar set.
TEST(UiTipBars, StatusBarHidesTheTipOnlyOffItsGadgets) {
  FakeClock clock;
  QSTooltip tip(Tip::Plain, new TToolTipFont);
  Frame frame;
  auto *status = new TTipStatusBar(tip, &frame, TStatusBar::Recessed, 0, UiTestDLL::Instance());
  auto *bar = new TTipControlBar(tip, &frame, TControlBar::Horizontal, UiTestDLL::Instance());
  bar->SetHintTarget(status);
  bar->AddButton(500, QPixmap(), "Board");
  frame.Create();
  frame.GetHandle()->show();
  status->UseTips();
  QWidget *statusWidget = status->GetHandle();
  statusWidget->resize(300, 30);
  QApplication::processEvents();
  bar->EvMouseMove(0, bar->ButtonFor(500)->geometry().center());
  ASSERT_TRUE(tip.IsPending());
  status->EvMouseMove(0, QPoint(150, 15));  // over the text gadget
  EXPECT_TRUE(tip.IsPending());
  EXPECT_EQ(tip.GetText(), "View the Drawing Board");
  status->EvMouseMove(0, QPoint(2, 15));  // on the left margin
  EXPECT_FALSE(tip.IsPending());
  EXPECT_FALSE(TTipStatusBar::TipBarMouseMove());
}

TEST(UiTipBars, MenuHintsAndHintsWithoutLineFeed) {
  FakeClock clock;
  QSTooltip tip(Tip::Plain, new TToolTipFont);
  Frame frame;
  auto *status = new TTipStatusBar(tip, &frame);
  frame.Create();
  // Plain mode: the status bar's own way of showing hints.
  status->SetHintText("Opens a document\nOpen");
  EXPECT_EQ(status->GetShownText(), "Opens a document");
  EXPECT_EQ(status->GetText(), "");
  EXPECT_FALSE(tip.IsPending());  // a menu hint leaves the tooltip alone
  status->SetHintText(nullptr);
  EXPECT_EQ(status->GetShownText(), "");
  status->UseTips();
  status->SetHintText("No line feed");
  EXPECT_EQ(status->GetText(), "No line feed");
  EXPECT_FALSE(tip.IsPending());
  // A hint longer than the buffer is cut to fit.
  std::string longHint(300, 'h');
  status->SetHintText(longHint.c_str());
  EXPECT_EQ(status->GetText().size(), static_cast<std::size_t>(TTipStatusBar::HintBufferSize - 1));
}
