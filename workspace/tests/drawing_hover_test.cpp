// What the mouse over a drawing page tells the user: the position in the
// status bar, the name of the object or borehole under it in the shared
// tooltip, and what the drawing and its soil columns do when the mouse
// has left them (their leave timers, driven here by hand), with the soil
// column's own context menu. Offscreen, in the program's frame.
#include <gtest/gtest.h>

#include <QCursor>
#include <QTimer>

#include "drawing_testing.h"
#include "ideapp.h"
#include "menu.h"
#include "qstooltip.h"
#include "registry.h"
#include "soilcolumn.h"
#include "ui_support.h"
#include "uiconst.h"
#include "workspace_test.h"

BASTRA_DECLARE_MODULE(AppTestDLL)

namespace {

using Length = DrawingDimensions::Length;

class HoverApp : public IDEApp {
 public:
  HoverApp()
      : IDEApp("Bastra", "QZD", "QZT", "hover_mfu.ini", "SOFTWARE\\Quorvane\\Bastra\\Test", "bastra.hlp",
               AppTestDLL::Instance()) {}
  bool IsWorkbookTemplate(TDocTemplate *) override { return false; }
  bool FirstStart() override { return false; }
  void SetTemplateFlag(long) override {}
  void ClearTemplateFlag(long) override {}
  TDialog *GetStartupWizard() override { return nullptr; }
  TPrintout *CreatePrintout() override { return nullptr; }
  TMenuDescr CreateMenuDescr() override { return TMenuDescr::Load(*AppTestDLL::Instance(), 100, 1, 0, 0, 0, 1, 0); }
};

class HoverTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    TRegKey key(TRegRoot::LocalMachine, host.RegistryKey() + "\\Startup");
    std::uint8_t off = 0;
    ASSERT_EQ(key.SetValue("SplashScreen", REG_BINARY, &off, 1), ERROR_SUCCESS);
    app = std::make_unique<HoverApp>();
    app->InitMainWindow();
    WaitMs(20);
    window = std::make_unique<TWindow>(nullptr, "host");
    window->Create();
    window->GetHandle()->setGeometry(0, 0, 600, 420);
    window->GetHandle()->show();
    stage.borehole = &borehole;
    ASSERT_TRUE(stage.DropObject(prop, Point<Length>(Length(-2.0), Length(-2.0))));
    book = std::make_unique<BoardBook>(doc, stage, QRect(0, 0, 600, 420), window.get());
    page = book->board;
    drawing = page->GetDrawing();
    left = dynamic_cast<SoilColumn *>(page->GetChild(DrawingPage::LeftSoilColumnChild));
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(left->IsWindowVisible());
  }
  void TearDown() override {
    book.reset();
    window.reset();
    app.reset();
    WorkspaceTest::TearDown();
  }
  QSTooltip &Tip() { return *QSTooltip::Current(); }
  std::string Hint() const { return app->GetWindowHint(); }
  // The screen point at the middle of a window's client area.
  static QPoint Middle(TWindow &w) { return w.GetHandle()->mapToGlobal(w.GetHandle()->rect().center()); }
  // The mouse at a client point of a window, as the user moves it there.
  static void MoveOver(TWindow &w, const QPoint &client) {
    QCursor::setPos(w.GetHandle()->mapToGlobal(client));
    SendMouse(w.GetHandle(), QEvent::MouseMove, client, Qt::NoButton);
  }
  // Whether timer id of w was running (it is stopped by asking).
  static bool Running(TWindow &w, unsigned id) { return w.KillTimer(id); }

  std::unique_ptr<HoverApp> app;
  std::unique_ptr<TWindow> window;
  TestDoc doc;
  SidedStage stage{"Stage 1"};
  Part prop{"Prop 1"}, borehole{"BH 1"};
  std::unique_ptr<BoardBook> book;
  DrawingPage *page = nullptr;
  Drawing *drawing = nullptr;
  SoilColumn *left = nullptr;
};

}  // namespace

TEST_F(HoverTest, TheDrawingShowsThePositionAndLeavesTheTooltipToASoilColumn) {
  ASSERT_NE(QSTooltip::Current(), nullptr);
  const int scale = page->GetDrawingDimensions().GetScale();
  // At 1:250 and above the read-out has one decimal and a 0.
  ASSERT_GE(scale, 100);
  MoveOver(*drawing, book->PointOf(-2, -2));
  EXPECT_EQ(drawing->GetTipObject(), &prop);
  EXPECT_EQ(Tip().GetText(), "Prop 1");
  const std::string shown = Hint();
  EXPECT_EQ(shown, "-2.00 : -2.00");
  // While the mouse stays over the drawing the leave timer changes nothing.
  drawing->EvTimer(Drawing::LeaveTimer);
  EXPECT_EQ(Hint(), shown);
  EXPECT_EQ(drawing->GetTipObject(), &prop);
  // Onto a soil column: the position goes, the tooltip stays for the
  // column, and the timer stops.
  MoveOver(*left, left->GetHandle()->rect().center());
  EXPECT_EQ(Tip().GetText(), "BH 1");
  drawing->EvTimer(Drawing::LeaveTimer);
  EXPECT_EQ(drawing->GetTipObject(), nullptr);
  EXPECT_EQ(Tip().GetText(), "BH 1") << "the soil column manages the tooltip";
  EXPECT_FALSE(Running(*drawing, Drawing::LeaveTimer));
  // Out of the page altogether: the tooltip goes too.
  MoveOver(*drawing, book->PointOf(-2, -2));
  ASSERT_EQ(Tip().GetText(), "Prop 1");
  QCursor::setPos(window->GetHandle()->mapToGlobal(QPoint(0, 0)) + QPoint(700, 500));
  drawing->EvTimer(Drawing::LeaveTimer);
  EXPECT_EQ(Hint(), "");
  EXPECT_EQ(Tip().GetText(), "");
  EXPECT_FALSE(Tip().IsPending());
  // Another timer's message is not the leave timer's.
  MoveOver(*drawing, book->PointOf(-2, -2));
  QCursor::setPos(window->GetHandle()->mapToGlobal(QPoint(0, 0)) + QPoint(700, 500));
  drawing->EvTimer(Drawing::LeaveTimer + 1);
  EXPECT_EQ(drawing->GetTipObject(), &prop);
}

TEST_F(HoverTest, TheSoilColumnNamesItsBoreholeAndLetsTheDrawingTakeOver) {
  const QPoint inside = left->GetHandle()->rect().center();
  MoveOver(*left, inside);
  EXPECT_EQ(Tip().GetText(), "BH 1");
  EXPECT_TRUE(Tip().IsPending());
  // The hint: the retained side's -1 m, at the drawing's scale.
  const std::string shown = Hint();
  EXPECT_EQ(shown.rfind("-1.00 : ", 0), 0u) << shown;
  // The same borehole again: not shown a second time.
  Tip().KillTipTimer();
  MoveOver(*left, inside + QPoint(0, 5));
  EXPECT_FALSE(Tip().IsPending());
  // Timer 2 while over the column: nothing.
  left->EvTimer(2);
  EXPECT_EQ(Hint().rfind("-1.00 : ", 0), 0u);
  EXPECT_TRUE(Running(*left, 2));
  // Onto the drawing: the hint is cleared, the drawing keeps the tooltip.
  MoveOver(*left, inside);
  MoveOver(*drawing, book->PointOf(-2, -2));
  ASSERT_EQ(Tip().GetText(), "Prop 1");
  QCursor::setPos(Middle(*drawing));
  app->SetWindowHint("stale");
  left->EvTimer(2);
  EXPECT_EQ(Hint(), "");
  EXPECT_EQ(Tip().GetText(), "Prop 1") << "the drawing manages the tooltip";
  EXPECT_FALSE(Running(*left, 2));
  // Away from both: the column hides the tooltip.
  MoveOver(*left, inside);
  ASSERT_EQ(Tip().GetText(), "BH 1");
  QCursor::setPos(window->GetHandle()->mapToGlobal(QPoint(0, 0)) + QPoint(700, 500));
  left->EvTimer(2);
  EXPECT_EQ(Tip().GetText(), "");
  // With no borehole under the mouse the tooltip goes at once.
  stage.borehole = nullptr;
  MoveOver(*left, inside);
  EXPECT_EQ(Tip().GetText(), "");
  EXPECT_FALSE(Tip().IsPending());
}

TEST_F(HoverTest, TheSoilColumnsMenuAndItsFocusTimer) {
  const QPoint inside = left->GetHandle()->rect().center();
  MoveOver(*left, inside);
  ASSERT_EQ(Tip().GetText(), "BH 1");
  prompter.menus.clear();
  SendMouse(left->GetHandle(), QEvent::MouseButtonPress, inside, Qt::RightButton);
  ASSERT_EQ(prompter.menus.size(), 1u);
  const TMenu &menu = *prompter.menus[0];
  ASSERT_EQ(menu.GetMenuItemCount(), 3);
  EXPECT_EQ(menu.GetMenuItemID(0), SoilColumn::CM_PROPERTIESSELECTEDOBJECT);
  EXPECT_EQ(menu.GetMenuString(0, MF_BYPOSITION), "Properties...");
  EXPECT_TRUE(menu.GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(menu.GetMenuItemID(2), 2222);
  EXPECT_EQ(menu.GetMenuString(2, MF_BYPOSITION), "&Hide Columns");
  // The right click hid the tooltip.
  EXPECT_EQ(Tip().GetText(), "");
  // Timer 1 hands the focus back to the window that had it before the
  // menu opened, and stops.
  const bool columnHadFocus = QApplication::focusWidget() == left->GetHandle();
  EXPECT_TRUE(Running(*left, 1));
  left->SetTimer(1, 10);
  left->EvTimer(1);
  EXPECT_FALSE(Running(*left, 1));
  if (columnHadFocus) EXPECT_NE(QApplication::focusWidget(), left->GetHandle());
}
