// The drawing windows and the print preview in the running program
// (offscreen), driven as the user drives them: the preview's buttons and
// keys, the zoom tool's cursor, the page properties from the drawing's
// context menu, and where a workbook's drawing first shows the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "bastraapp.h"
#include "bastradoc.h"
#include "bastrastockyard.h"
#include "bastraworkbook.h"
#include "calccommands.h"
#include "dialog.h"
#include "propdlg.h"
#include "proptab.h"
#include "drawing.h"
#include "drawingcommands.h"
#include "drawingpage.h"
#include "frame_testing.h"
#include "ideapp.h"
#include "ideprintinfo.h"
#include "preview.h"
#include "stagetest.h"
#include "ui_support.h"
#include "workspace_test.h"

using namespace stagetest;

namespace {

void Click(QWidget *w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  const QPointF local(at), global(w->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

void Key(QWidget *w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

class DrawingWindowsTest : public FrameDocumentTest {
 protected:
  // The stage's workbook as the stockyard opens it in the frame.
  BastraWorkbook *Open(Stage *stage) {
    const std::size_t before = doc->GetViews().size();
    EXPECT_TRUE(yard->OpenWorkbook(stage));
    WaitMs(50);
    if (doc->GetViews().size() != before + 1) return nullptr;
    return dynamic_cast<BastraWorkbook *>(doc->GetViews().back());
  }
  DrawingPage *Board(BastraWorkbook &book) { return dynamic_cast<DrawingPage *>(book.GetPage(0)); }
};

// The preview runs over a main window that is disabled meanwhile: its own
// buttons and keys still turn the pages, and Escape leaves it.
TEST_F(DrawingWindowsTest, PrintPreviewPagesWithMouseAndKeysAndEscapeLeavesIt) {
  BastraWorkbook *book = Open(NewStage());
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(book->RouteCommand(CalcMenu::CalculateAll));
  WaitMs(20);
  prompter.boxes.clear();
  bool ran = false, closed = false;
  WhenShown<PreviewWindow>(
      app->GetMainWindow()->GetHandle(), [&](PreviewWindow &preview) {
        WaitMs(20);
        EXPECT_TRUE(preview.isEnabled());
        ASSERT_GE(preview.Pages().MaxPage, 2) << "a calculated stage's report has several pages";
        QAction *next = preview.Action(PreviewWindow::CM_NEXTPAGE);
        ASSERT_NE(next, nullptr);
        QToolButton *button = nullptr;
        for (QObject *o : next->associatedObjects())
          if (auto *b = qobject_cast<QToolButton *>(o)) button = b;
        ASSERT_NE(button, nullptr);
        Click(button, button->rect().center());
        EXPECT_EQ(preview.Pages().FromPage, 2) << "the Next button turns the page";
        Key(&preview, Qt::Key_PageUp);
        EXPECT_EQ(preview.Pages().FromPage, 1) << "Page Up turns it back";
        Key(&preview, Qt::Key_End);
        EXPECT_EQ(preview.Pages().FromPage, preview.Pages().MaxPage);
        Key(&preview, Qt::Key_Plus);
        EXPECT_EQ(preview.Zoom(), 2);
        EXPECT_TRUE(preview.Action(PreviewWindow::CM_CLOSE)->isEnabled());
        Key(&preview, Qt::Key_Escape);
        closed = !preview.isVisible();
        if (!closed) preview.EvClose();  // leaves the test's run
      },
      &ran);
  app->GetMainWindow()->RouteCommand(IDEApp::CM_FILEPRINTPREVIEW);
  EXPECT_TRUE(ran) << "no preview showed";
  EXPECT_TRUE(closed) << "Escape does not close the preview";
  EXPECT_TRUE(app->GetMainWindow()->GetHandle()->isEnabled());
}

// The zoom tools' cursors are the program's own: moving over the drawing
// with the Zoom In tool shows the magnifier and no message.
TEST_F(DrawingWindowsTest, ZoomToolsShowTheirCursorsWithoutAMessage) {
  BastraWorkbook *book = Open(NewStage());
  ASSERT_NE(book, nullptr);
  DrawingPage *board = Board(*book);
  ASSERT_TRUE(board && board->GetDrawing() && board->GetDrawing()->GetHandle());
  QWidget *drawing = board->GetDrawing()->GetHandle();
  for (int tool : {DrawingCommands::ToolsZoomIn, DrawingCommands::ToolsZoomOut}) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(board->RouteCommand(tool));
    for (int i = 0; i < 3; ++i) {
      QMouseEvent move(QEvent::MouseMove, QPointF(50 + i, 60), drawing->mapToGlobal(QPointF(50 + i, 60)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(drawing, &move);
    }
    EXPECT_EQ(drawing->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(drawing->cursor().hotSpot(), QPoint(11, 11));
  }
  for (const TMessageRequest &b : prompter.boxes) ADD_FAILURE() << "told: " << b.text;
}

// Page Properties chosen from the drawing's context menu runs once the
// right click is handled, not inside it (where the click's mouse grab keeps
// the mouse from the sheet); the sheet's tabs then answer the mouse.
TEST_F(DrawingWindowsTest, PagePropertiesFromTheContextMenuAnswersTheMouse) {
  BastraWorkbook *book = Open(NewStage());
  ASSERT_NE(book, nullptr);
  DrawingPage *board = Board(*book);
  ASSERT_TRUE(board && board->GetDrawing() && board->GetDrawing()->GetHandle());
  QWidget *drawing = board->GetDrawing()->GetHandle();
  prompter.menuAnswer = DrawingCommands::PropertiesPage;
  bool insideClick = false, ran = false, shownInsideClick = true;
  int tabBefore = -1, tabAfter = -1;
  WhenShown<QSPropertyDialog>(
      app->GetMainWindow()->GetHandle(), [&](QSPropertyDialog &sheet) {
        shownInsideClick = insideClick;
        QSPropertyTab *tabs = sheet.GetTabs();
        TRect r;
        if (tabs && tabs->GetHandle() && tabs->GetTabRect(r, 1)) {
          tabBefore = tabs->GetSelected();
          Click(tabs->GetHandle(), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
          tabAfter = tabs->GetSelected();
          EXPECT_EQ(tabAfter, 1) << "a click on a tab shows its page";
        } else {
          ADD_FAILURE() << "the sheet has no second tab";
        }
        sheet.Destroy(IDCANCEL);
      },
      &ran);
  insideClick = true;
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(80, 80), drawing->mapToGlobal(QPointF(80, 80)), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(drawing, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(80, 80), drawing->mapToGlobal(QPointF(80, 80)),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(drawing, &release);
  insideClick = false;
  for (int i = 0; i < 100 && !ran; ++i) WaitMs(10);
  ASSERT_TRUE(ran) << "the sheet did not open";
  EXPECT_FALSE(shownInsideClick) << "the sheet ran inside the right click";
  EXPECT_NE(tabBefore, tabAfter);
}

// A workbook opened in the frame gets passing sizes before it shows; the
// drawing board puts the world origin in the middle across and a third of
// the way down at the size it is shown at.
TEST_F(DrawingWindowsTest, TheDrawingBoardFirstShowsTheOriginAThirdOfTheWayDown) {
  BastraWorkbook *book = Open(NewStage());
  ASSERT_NE(book, nullptr);
  DrawingPage *board = Board(*book);
  ASSERT_TRUE(board && board->GetDrawing() && board->GetDrawing()->GetHandle());
  QWidget *drawing = board->GetDrawing()->GetHandle();
  ASSERT_TRUE(drawing->isVisible());
  const QSize size = board->GetDrawing()->GetClientRect().size();
  ASSERT_GT(size.height(), 100);
  // One pixel at 1:250 on a 96 dpi screen is 250 × 0.2646 mm ≈ 0.066 m.
  const Point<Length> at = board->ConvertPoint(QPoint(size.width() / 2, size.height() / 3));
  const double pixel = 250 * 0.0254 / drawing->logicalDpiY();
  EXPECT_NEAR(at.X().Value(), 0.0, 2 * pixel) << "drawing " << size.width() << " x " << size.height();
  EXPECT_NEAR(at.Y().Value(), 0.0, 2 * pixel) << "drawing " << size.width() << " x " << size.height();
}

// Lengths the sheets accept but whose drawing units no int holds: a
// stepped ground with a flat of 1e300 m, a berm with a flat of 3e7 m and a
// width of 1e300 m, a layer 1e300 m thick, an anchor just under 90
// degrees. The stage's workbook opens and its board paints at its first
// size, then over a range as wide as the board's sheet takes at 1:1; what
// lies off the board is drawn off it.
TEST_F(DrawingWindowsTest, LengthsPastTheDrawingUnitsRangePaintOnTheBoard) {
  auto *soil = new Sand("Sand 1");
  auto *layer = NewLayer(1e300, soil);
  auto *borehole = new Borehole("Borehole 1");
  borehole->AddLayer(layer);
  auto *ground = new SteppedGround("Ground 1", M(1), M(1.5), M(1e300));
  auto *excavation = new Berm("Excavation 1", M(4), M(1e300), M(1.5), M(3e7));
  auto *wall = NewWall(10);
  auto *anchor = new SimpleAnchor("Anchor 1", M(2), Angle(89.9999999), M(1.0), Support::Flexibility(1e-8),
                                  Support::Force(0.0), false);
  for (EngineeringObject *o : std::initializer_list<EngineeringObject *>{soil, layer, borehole, ground, excavation,
                                                                         wall, anchor})
    doc->Add(o);
  auto *stage = new Stage("Stage 1", false);
  ASSERT_TRUE(stage->Add(static_cast<Ground *>(ground)));
  ASSERT_TRUE(stage->Add(static_cast<Excavation *>(excavation)));
  ASSERT_TRUE(stage->Add(static_cast<Wall *>(wall)));
  ASSERT_TRUE(stage->Add(static_cast<Anchor *>(anchor)));
  stage->DropObject(*borehole, Point<Length>(M(1), M(0)));
  doc->Add(stage);

  BastraWorkbook *book = Open(stage);
  ASSERT_NE(book, nullptr);
  DrawingPage *board = Board(*book);
  ASSERT_TRUE(board && board->GetDrawing() && board->GetDrawing()->GetHandle());
  QWidget *window = book->GetHandle();
  EXPECT_FALSE(window->grab().isNull());
  ASSERT_TRUE(board->OwnDrawingDimensions().SetRange(M(-1e300), M(1e300), M(-1e300), M(1e300)));
  ASSERT_TRUE(board->SetScale(1));
  board->Refresh();
  WaitMs(20);
  EXPECT_FALSE(window->grab().isNull());
  EXPECT_TRUE(prompter.boxes.empty());
}

// A click on the drawing board's empty ground shows the stage's name in the
// status bar; once the document has closed, the name is gone with it.
TEST_F(DrawingWindowsTest, TheStatusBarForgetsTheStageOfADocumentThatClosed) {
  BastraWorkbook *book = Open(NewStage("Stage 7"));
  ASSERT_NE(book, nullptr);
  DrawingPage *board = Board(*book);
  ASSERT_TRUE(board && board->GetDrawing() && board->GetDrawing()->GetHandle());
  Click(board->GetDrawing()->GetHandle(), QPoint(5, 5));
  ASSERT_EQ(app->GetDebugHint(), "Stage 7");
  doc->SetDirty(false);
  ASSERT_TRUE(app->GetDocManager()->CloseDoc(doc));
  doc = nullptr;
  WaitMs(20);
  EXPECT_EQ(app->GetDebugHint(), "");
}

// A report that lists a stage without results is made only after a warning
// that names the stage: No makes none, Yes goes on to the preview.
TEST_F(DrawingWindowsTest, AReportWithAStageWithoutResultsWarnsFirst) {
  Stage *stage = NewStage();
  doc->GetPrintInfo().AddScenario(stage);
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    prompter.boxes.clear();
    prompter.answer = answer;
    bool shown = false;
    QPointer<QTimer> poll = WhenShown<PreviewWindow>(
        app->GetMainWindow()->GetHandle(), [](PreviewWindow &preview) { preview.EvClose(); }, &shown);
    app->GetMainWindow()->RouteCommand(IDEApp::CM_FILEPRINTPREVIEW);
    for (int i = 0; i < 20 && !shown; ++i) WaitMs(10);
    delete poll.data();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_NE(prompter.boxes[0].text.find("have no results: Stage 1."), std::string::npos) << prompter.boxes[0].text;
    EXPECT_EQ(shown, answer == IDYES);
  }
}

// An OK in the drawing's Properties of an object that changes no value
// leaves the stage's results; a changed value clears them.
TEST_F(DrawingWindowsTest, AnOkFromTheDrawingClearsResultsOnlyAfterAChange) {
  Stage *stage = NewStage();
  BastraWorkbook *book = Open(stage);
  ASSERT_NE(book, nullptr);
  DrawingPage *board = Board(*book);
  auto *drawing = board ? dynamic_cast<SelectableDrawing *>(board->GetDrawing()) : nullptr;
  ASSERT_NE(drawing, nullptr);
  const EngineeringObject *used = stage->GetGround();
  ASSERT_NE(used, nullptr);
  for (bool change : {false, true}) {
    SCOPED_TRACE(change ? "renamed" : "unchanged");
    yard->SetSelObject(stage);
    if (!stage->HasResults()) app->GetMainWindow()->RouteCommand(CalcMenu::CalculateAll);
    ASSERT_TRUE(stage->HasResults());
    drawing->SetFocusObject(used);
    const std::string name = used->Name();
    bool shown = false;
    WhenShown<QSPropertyDialog>(
        app->GetMainWindow()->GetHandle(), [&](QSPropertyDialog &sheet) {
          if (change)
            for (QLineEdit *edit : sheet.GetHandle()->findChildren<QLineEdit *>())
              if (edit->text().toStdString() == name) edit->setText(edit->text() + " (checked)");
          qobject_cast<QAbstractButton *>(sheet.GetDlgItem(IDOK))->click();
        },
        &shown);
    drawing->CmPropertiesSelectedObject();
    ASSERT_TRUE(shown) << "the sheet did not open";
    EXPECT_EQ(stage->HasResults(), !change);
  }
}

}  // namespace
