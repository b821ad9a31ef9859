// Registered messages, the data transfer of dialogs, owner-drawn combo
// boxes, up-down arrows and application key filters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <QLineEdit>
#include <QTimer>

#include <cstring>
#include <vector>

#include "controls.h"
#include "dc.h"
#include "dialog.h"
#include "gadgets.h"
#include "keyfilter.h"
#include "uiconst.h"

namespace {
TModule &TestModule() {
  // Built on first use and shared by the tests that need a module; the function's own address
  // serves as its pointer argument.
  static TModule m("uitest", reinterpret_cast<const void *>(&TestModule));
  return m;
}
}  // namespace

TEST(RegisteredMessages, OneNumberPerNameSentSynchronously) {
  unsigned a = RegisterWindowMessage("Test::First");
  unsigned b = RegisterWindowMessage("Test::Second");
  // Registered messages are numbered from 0xC000 up, which keeps them clear of the fixed message
  // numbers below.
  EXPECT_GE(a, 0xC000u);
  EXPECT_NE(a, b);
  EXPECT_EQ(RegisterWindowMessage("Test::First"), a);
  TWindow w(nullptr);
  std::vector<std::pair<std::uintptr_t, std::intptr_t>> got;
  w.SetMessage(a, [&](std::uintptr_t wp, std::intptr_t lp) {
    got.emplace_back(wp, lp);
    return 7L;
  });
  // Create was not called, so sending has to work on the window object alone. The handler's 7
  // comes back as the result, and -2 shows that the sign of the second parameter survives.
  EXPECT_EQ(w.SendMessage(a, 1, -2), 7);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], std::make_pair(std::uintptr_t(1), std::intptr_t(-2)));
  EXPECT_EQ(w.SendMessage(b), 0);  // no handler
}

TEST(DialogTransfer, ControlsFillFromAndStoreIntoTheBuffer) {
  // The members stand in the order in which the transferring controls are made: eight bytes for
  // the edit with limit 8, then a 16-bit check state directly behind them.
  struct Buffer {
    char name[8];
    std::uint16_t check;
  } buf;
  std::memcpy(buf.name, "seven!!", 8);
  buf.check = 1;
  TDialog d(nullptr, 100, &TestModule());
  auto *edit = new TEdit(&d, 101, 8);
  auto *check = new TCheckBox(&d, 103);
  new TEdit(&d, 999, std::string(), 0, 0, 10, 10);  // takes no part
  edit->EnableTransfer();
  check->EnableTransfer();
  // The buffer must be set before Create, which fills the controls from it; no explicit transfer
  // comes before the first checks.
  d.SetTransferBuffer(&buf);
  d.Create();
  EXPECT_EQ(edit->GetText(), "seven!!");
  EXPECT_EQ(check->GetCheck(), 1);
  edit->SetText("a longer text");
  check->SetCheck(0);
  d.TransferData(tdGetData);
  // Of the 13 characters typed, seven fit beside the terminator in the eight bytes.
  EXPECT_STREQ(buf.name, "a longe");
  EXPECT_EQ(buf.check, 0);
  // A buffer without a terminator is not read past its size.
  std::memset(buf.name, 'x', sizeof buf.name);
  d.TransferData(tdSetData);
  // Eight x's fill the field but seven come back, since the last byte counts as the terminator's
  // place.
  EXPECT_EQ(edit->GetText(), "xxxxxxx");
  d.Destroy(IDCANCEL);
}

namespace {
// Records the entry numbers it is asked to draw instead of painting them, so a test can see what
// was requested.
struct DrawnCombo : TComboBox {
  using TComboBox::TComboBox;
  void DrawItem(TDrawItem &item) override { drawn.push_back(item.itemID); }
  std::vector<int> drawn;
};
}  // namespace

TEST(OwnerDrawnCombo, EntriesAreDrawnByTheBoxAndReadAsStored) {
  TWindow host(nullptr);
  host.Attr.W = 200;
  host.Attr.H = 100;
  // CBS_HASSTRINGS makes an owner-drawn box keep its strings, which the searches and reads below
  // depend on.
  auto *c = new DrawnCombo(&host, 5, 0, 0, 80, 24, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
  host.Create();
  host.GetHandle()->show();
  c->AddString("m^2");
  c->AddString("kN");
  EXPECT_EQ(c->FindExactString("kN", -1), 1);
  // The search starts after the given index and does not wrap round: -1 covers the whole list,
  // while starting from 1 misses the "kN" at 1. Case matters as well.
  EXPECT_EQ(c->FindExactString("kN", 1), CB_ERR);
  EXPECT_EQ(c->FindExactString("KN", -1), CB_ERR);
  c->SetSelIndex(0);
  char buf[3];
  // The size includes the terminator: with 3 bytes, "m^2" is cut to "m^" and the result is the 2
  // characters copied.
  EXPECT_EQ(c->GetSelString(buf, 3), 2);
  EXPECT_STREQ(buf, "m^");
  char whole[16];
  EXPECT_EQ(c->GetString(whole, 0), 3);
  EXPECT_STREQ(whole, "m^2");
  EXPECT_EQ(c->GetStringLen(5), CB_ERR);
  c->SetItemHeight(0, 21);
  // Index -1 means the selection field, whose height is separate from that of the list entries.
  c->SetItemHeight(-1, 18);
  EXPECT_EQ(c->GetItemHeight(0), 21);
  EXPECT_EQ(c->GetItemHeight(-1), 18);
  // Grabbing renders the widget at once, so DrawItem has run before the next check.
  c->GetHandle()->grab();
  ASSERT_FALSE(c->drawn.empty());
  EXPECT_EQ(c->drawn.back(), 0);  // the selection field shows the selected entry
}

TEST(ComboBoxes, AddingEntriesSelectsNothingAndSendsNoSelectionChange) {
  TWindow host(nullptr);
  host.Attr.W = 200;
  host.Attr.H = 100;
  auto *list = new TComboBox(&host, 5, 0, 0, 80, 24, CBS_DROPDOWNLIST);
  auto *drawn = new DrawnCombo(&host, 6, 0, 30, 80, 24, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
  auto *edit = new TComboBox(&host, 7, 0, 60, 80, 24, CBS_DROPDOWN);
  int changes = 0;
  for (int id : {5, 6, 7}) host.SetNotify(id, CBN_SELCHANGE, [&] { ++changes; });
  host.Create();
  // The cast gives the braced list a single element type; without it the loop would not compile.
  for (TComboBox *c : {list, static_cast<TComboBox *>(drawn), edit}) {
    EXPECT_EQ(c->AddString("Sand"), 0);
    EXPECT_EQ(c->AddString("Clay"), 1);
    EXPECT_EQ(c->GetSelIndex(), CB_ERR);
    char buf[16] = "unchanged";
    EXPECT_EQ(c->GetSelString(buf, 16), CB_ERR);
    EXPECT_EQ(c->GetText(), "");
    // Selecting from code is reported too: one call for each of the three boxes makes the 3
    // changes counted below.
    EXPECT_EQ(c->SetSelIndex(1), 1);
    EXPECT_EQ(c->GetSelIndex(), 1);
    EXPECT_EQ(c->GetText(), "Clay");
    // Adding to a box with a selection keeps it.
    c->AddString("Peat");
    EXPECT_EQ(c->GetSelIndex(), 1);
  }
  // Only the three selections made were reported.
  EXPECT_EQ(changes, 3);
  // The typed text of a drop-down box stays while entries are added.
  edit->ClearList();
  edit->SetText("12.5");
  edit->AddString("10");
  EXPECT_EQ(edit->GetText(), "12.5");
  // Typed text that matches no entry leaves the box without a selection.
  EXPECT_EQ(edit->GetSelIndex(), CB_ERR);
}

TEST(UpDown, StepsGoToItsOwnTableThenItsParent) {
  TWindow host(nullptr);
  host.Attr.W = 200;
  host.Attr.H = 100;
  auto *buddy = new TEdit(&host, 10, std::string(), 40, 10, 100, 20);
  // The zero position and size are placeholders: the arrows take their place from the buddy when
  // the windows are created.
  auto *arrows = new TUpDown(&host, 2010, 0, 0, 0, 0, buddy);
  arrows->Attr.Style |= UDS_ALIGNLEFT | UDS_ARROWKEYS;
  std::vector<int> parentGot;
  host.SetNotifyEx(UDN_DELTAPOS, 2010, [&](TNotify &n) { parentGot.push_back(static_cast<TNmUpDown &>(n).iDelta); });
  host.Create();
  // Against the buddy's left edge; the buddy narrowed to make room.
  EXPECT_EQ(arrows->GetHandle()->geometry(), QRect(40, 10, TUpDown::DefaultWidth(), 20));
  // The pair together still covers the buddy's original 100 pixels. If the arrows were 16 wide,
  // they would stand at 40 and the edit at 56, 84 wide.
  EXPECT_EQ(buddy->GetHandle()->geometry(), QRect(40 + TUpDown::DefaultWidth(), 10, 100 - TUpDown::DefaultWidth(), 20));
  EXPECT_TRUE(arrows->Step(1));
  EXPECT_EQ(parentGot, std::vector<int>{1});
  std::vector<int> ownGot;
  // Here -1 registers the handler on the arrows themselves. Once it exists it takes the step, so
  // the parent's count stays at 1.
  arrows->SetNotifyEx(UDN_DELTAPOS, -1, [&](TNotify &n) { ownGot.push_back(static_cast<TNmUpDown &>(n).iDelta); });
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  // The key goes to the buddy, not to the arrows; UDS_ARROWKEYS turns it into a step, and Down
  // gives -1.
  QApplication::sendEvent(buddy->GetHandle(), &down);
  EXPECT_EQ(ownGot, std::vector<int>{-1});
  EXPECT_EQ(parentGot.size(), 1u);
  static const TUDAccel accel[3] = {{1, 1}, {2, 2}, {4, 3}};
  arrows->SetAccel(3, accel);
  EXPECT_EQ(arrows->GetAccel().size(), 3u);
}

TEST(KeyFilters, SeeKeysBeforeTheFocusWidgetAndMayTakeThem) {
  TWindow host(nullptr);
  host.Attr.W = 200;
  host.Attr.H = 100;
  auto *edit = new TEdit(&host, 10, std::string(), 40, 10, 100, 20);
  host.Create();
  host.GetHandle()->show();
  host.GetHandle()->activateWindow();
  edit->GetHandle()->setFocus();
  // Focus may arrive only after the window system has activated the window, so events are run in
  // up to 20 rounds of 5 ms.
  for (int i = 0; i < 20 && QApplication::focusWidget() != edit->GetHandle(); ++i) {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  ASSERT_EQ(QApplication::focusWidget(), edit->GetHandle());
  std::vector<int> seen;
  int h = InstallKeyFilter([&](QWidget *focus, int key, unsigned) {
    seen.push_back(key);
    // Returning true takes the key away from the edit; A is seen but passes through.
    return key == Qt::Key_X;
  });
  EXPECT_NE(h, 0);
  // Compared relative to this count later, since other filters may already be installed.
  int count = KeyFilterCount();
  auto type = [&](int key, const QString &text) {
    QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit->GetHandle(), &k);
  };
  type(Qt::Key_A, "a");
  type(Qt::Key_X, "x");
  EXPECT_EQ(edit->GetText(), "a");
  EXPECT_EQ(seen, (std::vector<int>{Qt::Key_A, Qt::Key_X}));
  RemoveKeyFilter(h);
  EXPECT_EQ(KeyFilterCount(), count - 1);
  type(Qt::Key_X, "x");
  EXPECT_EQ(edit->GetText(), "ax");
  // No filter has the number 0, as the check after installing shows, so this call must leave
  // things as they are.
  RemoveKeyFilter(0);
}

// A tool bar under the mouse that goes: the toolkit tells its widget that
// the mouse left while the bar object is being destroyed, and the bar's own
// handlers must no longer be asked (the sanitizer build catches a call on
// the half-destroyed bar).
TEST(ControlBars, ABarUnderTheMouseGoesWithoutAskingItsHandlers) {
  TWindow frame(nullptr);
  auto *bar = new TControlBar(&frame, TControlBar::Horizontal, &TestModule());
  bar->AddButton(500, QPixmap(), "Board");
  frame.Create();
  frame.GetHandle()->show();
  QApplication::processEvents();
  QWidget *barWidget = bar->GetHandle();
  // The mouse moves onto the bar through its window, as the toolkit
  // delivers a real move.
  QWidget *top = frame.GetHandle();
  // The frame is made wider than the bar's 300 pixels, so the point 10 pixels from the bar's right
  // edge lies inside the window.
  top->resize(400, 200);
  barWidget->resize(300, barWidget->height());
  QApplication::processEvents();
  // Over the bar itself, right of its only button.
  const QPoint global = barWidget->mapToGlobal(QPoint(barWidget->width() - 10, barWidget->height() / 2));
  QCursor::setPos(global);
  QMouseEvent move(QEvent::MouseMove, top->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // Sent to the window rather than to the bar, so that the toolkit itself notes the bar as the
  // widget under the mouse and later tells it of the leave.
  QApplication::sendEvent(top->windowHandle(), &move);
  // Without the bar under the cursor the deletion below would prove nothing, so the test stops
  // here.
  ASSERT_EQ(QApplication::widgetAt(global), barWidget);
  // Nothing is asserted afterwards; the test passes if the deletion and the events left over run
  // without a crash.
  delete bar;
  QApplication::processEvents();
}
