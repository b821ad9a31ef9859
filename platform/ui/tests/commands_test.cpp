/*
 * Checks how a command number finds its handler, how enablers set the state of menu items and tool
 * buttons, and how exceptions thrown in handlers turn into message boxes. Frame and Child supply
 * the handlers: both answer 100 but only Frame answers 101 and 102, so the window a command starts
 * from decides which counter moves. Tests that expect or rule out a box construct a FakePrompter
 * before any window and then read its boxes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <stdexcept>

#include "application.h"
#include "barrier.h"
#include "fakeprompter.h"
#include "uiconst.h"
#include "window.h"

namespace {

class Frame : public TWindow {
 public:
  Frame() : TWindow(nullptr, "Frame") {
    SetCommand(100, [this] { ++ran100; });
    // The check mark is set whatever enable101 says, so an item can be checked and disabled at
    // once.
    SetEnabler(101, [this](TCommandEnabler &ce) {
      ce.Enable(enable101);
      ce.SetCheck(1);
    });
    SetCommand(101, [] {});
    SetCommand(102, [] { throw std::runtime_error("The wall is too short"); });
  }
  int ran100 = 0;
  bool enable101 = false;
};

class Child : public TWindow {
 public:
  explicit Child(TWindow *p) : TWindow(p) {
    SetCommand(100, [this] { ++ran; });  // replaces the frame's for this route
  }
  int ran = 0;
};

QAction *Action(QObject *parent, int id) {
  auto *a = new QAction(QString::number(id), parent);
  TWindow::SetActionCommand(a, id);
  return a;
}

}  // namespace

TEST(Commands, AHandlerRunsForItsIdAlongTheRoute) {
  FakePrompter prompter;
  Frame frame;
  auto *child = new Child(&frame);
  frame.Create();
  EXPECT_TRUE(frame.RouteCommand(100));
  EXPECT_EQ(frame.ran100, 1);
  EXPECT_FALSE(frame.RouteCommand(555));
  // From the child the child's own handler wins; a number it lacks goes up.
  EXPECT_TRUE(child->RouteCommand(100));
  EXPECT_EQ(child->ran, 1);
  EXPECT_EQ(frame.ran100, 1);
  EXPECT_TRUE(child->RouteCommand(101));
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST(Commands, EnablerStateReachesTheMenuItemAndTheToolButton) {
  Frame frame;
  frame.Create();
  QMenu menu;
  QToolBar bar;
  QAction *a100 = Action(&menu, 100), *a101 = Action(&menu, 101), *a555 = Action(&menu, 555);
  // Each action goes into both the menu and the bar, so one change of its state shows in both
  // places.
  for (QAction *a : {a100, a101, a555}) {
    menu.addAction(a);
    bar.addAction(a);
  }
  frame.BindMenu(&menu);
  frame.BindToolBar(&bar);
  frame.UpdateCommandUI();
  auto button = [&](QAction *a) { return bar.widgetForAction(a); };
  EXPECT_TRUE(a100->isEnabled());    // handled, no enabler
  EXPECT_FALSE(a101->isEnabled());   // the enabler says no
  EXPECT_TRUE(a101->isChecked());
  EXPECT_FALSE(a555->isEnabled());   // nobody handles it
  EXPECT_FALSE(button(a101)->isEnabled());
  EXPECT_TRUE(button(a100)->isEnabled());
  frame.enable101 = true;
  // Menus are updated as they are about to show.
  emit menu.aboutToShow();
  // Setting the flag changed nothing by itself; the enabler had to run again. The tool button
  // follows because it shares the action.
  EXPECT_TRUE(a101->isEnabled());
  EXPECT_TRUE(button(a101)->isEnabled());
  // Triggering the action routes its command.
  a100->trigger();
  EXPECT_EQ(frame.ran100, 1);
}

TEST(Barrier, AThrowingHandlerShowsOneMessageAndTheProgramGoesOn) {
  FakePrompter prompter;
  Frame frame;
  frame.Create();
  // A handler that throws still counts as found: the result is true and the exception does not
  // reach the caller.
  EXPECT_TRUE(frame.RouteCommand(102));
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, "The wall is too short");
  EXPECT_EQ(prompter.boxes[0].type & MB_ICONMASK, MB_ICONHAND);
  // An exception thrown from a Qt event (a timer here) is caught as well.
  bool later = false;
  QTimer::singleShot(0, frame.GetHandle(), [&] { frame.RouteCommand(102); });
  QTimer::singleShot(5, frame.GetHandle(), [&] { later = true; });
  // Waits at most 50 times 10 ms, so a lost timer fails the test instead of hanging it.
  for (int i = 0; i < 50 && !later; ++i) WaitMs(10);
  EXPECT_TRUE(later);
  // One box from the direct call and one from the timer.
  EXPECT_EQ(prompter.boxes.size(), 2u);
  frame.RouteCommand(100);
  EXPECT_EQ(frame.ran100, 1);
}

TEST(Barrier, AnExceptionAlreadyShownIsNotShownAgain) {
  FakePrompter prompter;
  CallHandler(nullptr, [] {
    try {
      throw TXOwl("once");
    } catch (const TXOwl &e) {
      MarkExceptionShown(e);
      // A bare throw passes on the very object that was marked, not a copy.
      throw;
    }
  });
  EXPECT_TRUE(prompter.boxes.empty());
  // A new exception carries no mark, so it gets its box.
  CallHandler(nullptr, [] { throw TXOwl("twice"); });
  EXPECT_EQ(prompter.boxes.size(), 1u);
}

TEST(Barrier, EventHandlersOfWindowsRunBehindIt) {
  FakePrompter prompter;
  struct Thrower : TWindow {
    Thrower() : TWindow(nullptr) {}
    void EvTimer(unsigned) override {
      ++fired;
      throw TXOwl("timer");
    }
    int fired = 0;
  } w;
  w.Create();
  w.SetTimer(7, 1);
  for (int i = 0; i < 50 && w.fired == 0; ++i) WaitMs(10);
  w.KillTimer(7);
  // The timer may fire more than once during a wait, so only a lower bound holds.
  EXPECT_GE(w.fired, 1);
  ASSERT_FALSE(prompter.boxes.empty());
  EXPECT_EQ(prompter.boxes[0].text, "timer");
}
