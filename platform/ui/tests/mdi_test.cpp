// The MDI frame's document windows, offscreen: a child's frame goes with
// its client window, whether the client's window is destroyed or the
// client itself deleted, and no empty frame is left in the client area;
// the frame's commands start at the active child's client when the focus
// is outside every child; a context menu shows its entries as the window's
// enablers give them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>

#include "fakeprompter.h"
#include "mdi.h"
#include "menu.h"
#include "prompter.h"
#include "uiconst.h"

namespace {

// A client window with a command and an enabler of its own.
class View : public TWindow {
 public:
  View() : TWindow(nullptr, "View") {
    SetCommand(700, [this] { ++ran; });
    SetEnabler(700, [this](TCommandEnabler &ce) { ce.Enable(on); });
    SetCommand(701, [] {});
    SetEnabler(701, [](TCommandEnabler &ce) { ce.Enable(false); });
  }
  int ran = 0;
  bool on = true;
};

class MdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client = new TMDIClient;
    frame = std::make_unique<TDecoratedMDIFrame>("Frame", TResId(0), *client);
    ASSERT_TRUE(frame->Create());
    frame->GetHandle()->resize(800, 600);
    frame->GetHandle()->show();
  }
  TMDIChild *NewChild(View *&view) {
    view = new View;
    auto *child = new TMDIChild(*client, "Child", view);
    child->Create();
    child->ShowWindow(SW_SHOW);
    WaitMs(5);
    return child;
  }
  int Frames() const { return static_cast<int>(client->Area()->subWindowList().size()); }

  TMDIClient *client = nullptr;  // the frame's
  std::unique_ptr<TDecoratedMDIFrame> frame;
};

TEST_F(MdiTest, AChildsFrameGoesWithItsClientWindow) {
  View *a = nullptr, *b = nullptr;
  TMDIChild *first = NewChild(a);
  TMDIChild *second = NewChild(b);
  ASSERT_EQ(Frames(), 2);
  // The client's window destroyed: the frame goes, the client stays known.
  a->Destroy(0);
  WaitMs(5);
  EXPECT_FALSE(first->IsWindow());
  EXPECT_EQ(first->GetClientWindow(), a);
  EXPECT_EQ(Frames(), 1);
  // The client deleted: the frame goes and forgets it.
  client->ActivateChild(second);
  delete b;
  WaitMs(5);
  EXPECT_FALSE(second->IsWindow());
  EXPECT_EQ(second->GetClientWindow(), nullptr);
  EXPECT_EQ(Frames(), 0);
  EXPECT_TRUE(client->GetMDIChildren().empty());
  // Closing a frame still takes its client's window.
  View *c = nullptr;
  TMDIChild *third = NewChild(c);
  third->Destroy(0);
  WaitMs(5);
  EXPECT_FALSE(c->IsWindow());
  EXPECT_EQ(Frames(), 0);
}

TEST_F(MdiTest, TheFramesCommandsStartAtTheActiveChildWhenNoChildHasTheFocus) {
  View *view = nullptr;
  TMDIChild *child = NewChild(view);
  client->ActivateChild(child);
  WaitMs(5);
  if (QWidget *f = QApplication::focusWidget()) f->clearFocus();
  TCommandEnabler ce(700);
  ASSERT_TRUE(frame->RouteEnabler(ce));
  EXPECT_TRUE(ce.IsEnabled());
  view->on = false;
  TCommandEnabler off(700);
  frame->RouteEnabler(off);
  EXPECT_FALSE(off.IsEnabled());
  view->on = true;
  ASSERT_TRUE(frame->RouteCommand(700));
  EXPECT_EQ(view->ran, 1);
}

TEST_F(MdiTest, AContextMenuShowsItsEntriesInTheStateTheEnablersGive) {
  View *view = nullptr;
  NewChild(view);
  TScriptedPrompter prompter;
  TMenu menu = TMenu::Parse("POPUP \"Pop-up\"\n  MENUITEM \"On\" 700\n  MENUITEM \"Off\" 701\n"
                            "  MENUITEM \"Nobody's\" 702\nEND\n",
                            "test");
  TPopupMenu popup(*menu.GetSubMenu(0));
  prompter.menuAnswer = 701;  // in grey: nothing runs
  EXPECT_FALSE(popup.TrackPopupMenu(TPM_RIGHTBUTTON, QPoint(0, 0), view));
  ASSERT_EQ(prompter.menus.size(), 1u);
  EXPECT_FALSE(prompter.menus[0]->GetMenuState(700, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(prompter.menus[0]->GetMenuState(701, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(prompter.menus[0]->GetMenuState(702, MF_BYCOMMAND) & MF_GRAYED) << "no handler on the route";
  prompter.menuAnswer = 700;
  EXPECT_TRUE(popup.TrackPopupMenu(TPM_RIGHTBUTTON, QPoint(0, 0), view));
  EXPECT_EQ(view->ran, 1);
}

}  // namespace
