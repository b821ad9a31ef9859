// The drawing page and its drawing window: the scroll range and first view
// of a page at 96 dpi, centring kept by zooming, the commands and their
// items through the window's routing, dragging objects between the drawing
// boards of two stages by mouse events, the clipboard copy and its
// failures, and a screenshot of a drawing board.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>

#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTimer>

#include "clipboard.h"
#include "clipboarddrawing.h"
#include "drawingcommands.h"
#include "drawingids.h"
#include "drawingsheets.h"
#include "drawing_testing.h"
#include "menu.h"
#include "qstooltip.h"
#include "querymsg.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {

using Length = DrawingDimensions::Length;
using namespace DrawingCommands;

class DrawingTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    app = std::make_unique<TApplication>("Bastra", WorkbookAppDLL::Instance());
  }
  void TearDown() override {
    books.clear();
    host.reset();
    app.reset();
    WorkspaceTest::TearDown();
  }
  BoardBook &AddBook(SidedStage &stage, QRect geometry, TWindow *host = nullptr) {
    books.push_back(std::make_unique<BoardBook>(doc, stage, geometry, host));
    return *books.back();
  }

  std::unique_ptr<TApplication> app;
  TestDoc doc;
  SidedStage stage{"Stage 1"};
  SidedStage other{"Stage 2"};
  std::vector<std::unique_ptr<BoardBook>> books;
  std::unique_ptr<TWindow> host;
};

// Resizes the page so that its drawing window's client area is w by h.
void SizeDrawing(DrawingPage &page, int w, int h) {
  QWidget *pw = page.GetHandle();
  const QSize d = page.GetDrawing()->GetClientRect().size();
  pw->resize(pw->size() + QSize(w - d.width(), h - d.height()));
  QCoreApplication::processEvents();
}

double Distance(const Point<Length> &a, const Point<Length> &b) {
  return std::hypot(a.X().Value() - b.X().Value(), a.Y().Value() - b.Y().Value());
}

// An enabler that keeps what it was given.
class Ui : public TCommandEnabler {
 public:
  explicit Ui(int id) : TCommandEnabler(id) {}
  void Enable(bool e) override {
    TCommandEnabler::Enable(e);
    enabled = e;
  }
  void SetCheck(int c) override { checked = c == 1; }
  void SetText(const std::string &t) override { text = t; }
  bool enabled = false, checked = false;
  std::string text;
};

Ui Query(TWindow &w, int id) {
  Ui ui(id);
  EXPECT_TRUE(w.RouteEnabler(ui)) << id;
  return ui;
}

// A page of a result picture: it follows the drawing board.
class PicturePage : public DrawingPage {
 public:
  PicturePage(Scenario &s, TWindow *parent) : DrawingPage(s, parent, nullptr, nullptr) {
    SetDrawing(new SelectableDrawing(*this, nullptr, nullptr));
  }
  std::string GetPageTitle() const override { return "Picture"; }
  TBitmap *CreatePicture() const override { return nullptr; }
};

// Cancels the page sheet that opens next, once it is open; *opened tells
// whether it did.
void CancelNextPageSheet(bool *opened) {
  QTimer::singleShot(0, QCoreApplication::instance(), [opened] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *sheet = dynamic_cast<DrawingPage::PagePropsDlg *>(TWindow::FromWidget(w)); sheet && w->isVisible()) {
        *opened = true;
        // A choice made before the cancel is not taken over.
        dynamic_cast<DrawingPage::ScalePage &>(*sheet->GetPageRef(1)).scaleBox->SetSelIndex(0);
        sheet->Destroy(IDCANCEL);
      }
  });
}

}  // namespace

// At 96 dpi and 1:250 a metre is 4 mm, 15.118 px: the 100 m range spans
// 1511.8 px, so an 800 x 600 drawing scrolls over (712, 912) and first
// shows the world origin in the middle across and a third down, at
// (756 - 400, 756 - 200) = (356, 556).
TEST_F(DrawingTest, APageOutsideAWorkbookScrollsOverItsOwnRangeAndZoomsAboutTheCentre) {
  DrawingBoard page(stage, nullptr, nullptr, nullptr);
  page.Create();
  page.GetHandle()->show();
  SizeDrawing(page, 800, 600);
  ASSERT_EQ(page.GetDrawing()->GetClientRect().size(), QSize(800, 600));
  ASSERT_TRUE(page.SetRange(Length(-50.0), Length(50.0), Length(-50.0), Length(50.0)));
  ScaledScroller &s = page.GetScroller();
  EXPECT_NEAR(s.XRange, 712, 1);
  EXPECT_NEAR(s.YRange, 912, 1);
  EXPECT_NEAR(s.XPos, 356, 1);
  EXPECT_NEAR(s.YPos, 556, 1);
  const Point<Length> origin = page.ConvertPoint(QPoint(356 + 400 - int(s.XPos), 556 + 200 - int(s.YPos)));
  EXPECT_LT(Distance(origin, Point<Length>(Length(0.0), Length(0.0))), 0.07) << "within a pixel of 6.6 cm";

  // Zooming in keeps the world point in the middle within a centimetre.
  const Point<Length> before = page.ConvertPoint(QPoint(400, 300));
  page.RouteCommand(ZoomIn);
  EXPECT_EQ(page.GetDrawingDimensions().GetScale(), 100);
  EXPECT_LT(Distance(page.ConvertPoint(QPoint(400, 300)), before), 0.01);

  // Unscrolled, the drawing's top-left pixel is the range's top-left
  // corner.
  s.ScrollTo(0, 0);
  const Point<Length> corner = page.ConvertPoint(QPoint(0, 0));
  EXPECT_NEAR(corner.X().Value(), -50.0, 0.01);
  EXPECT_NEAR(corner.Y().Value(), 50.0, 0.01);

  // A range smaller than the window does not scroll.
  ASSERT_TRUE(page.SetRange(Length(-1.0), Length(1.0), Length(-1.0), Length(1.0)));
  EXPECT_EQ(s.XRange, 0);
  EXPECT_EQ(s.YRange, 0);
  EXPECT_EQ(s.XPos, 0);
  EXPECT_EQ(s.YPos, 0);
  // Refused: the range stays.
  EXPECT_FALSE(page.SetRange(Length(NAN), Length(1.0), Length(-1.0), Length(1.0)));
  EXPECT_FALSE(page.SetScale(0));
  EXPECT_EQ(page.GetDrawingDimensions().HorizontalFrom().Value(), -1.0);
  EXPECT_EQ(page.GetDrawingDimensions().GetScale(), 100);
}

TEST_F(DrawingTest, ScaleAndZoomCommandsStopAtTheEndsOfTheListAndFollowingTheBoardDisablesThem) {
  BoardBook &b = AddBook(stage, QRect(0, 0, 500, 400));
  DrawingBoard &board = *b.board;
  EXPECT_EQ(board.GetPageTitle(), "Drawing Board");
  std::unique_ptr<TBitmap> tab(board.CreatePicture());
  EXPECT_NE(tab, nullptr) << "the program's bitmap 16261";
  TWindow &target = *board.GetCommandTarget();
  EXPECT_EQ(&target, board.GetDrawing());
  struct Case {
    int start, command, after;
    bool enabled;
  };
  const Case cases[] = {
      {250, ZoomIn, 100, true},    {250, ZoomOut, 500, true}, {10, ZoomIn, 10, false},
      {5000, ZoomOut, 5000, false}, {200, ZoomIn, 200, true},  {200, ZoomOut, 200, true},
      {250, Scale10, 10, true},     {10, Scale5000, 5000, true},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(board.SetScale(c.start));
    EXPECT_EQ(Query(target, c.command).enabled, c.enabled) << c.start << " " << c.command;
    EXPECT_TRUE(target.RouteCommand(c.command));
    EXPECT_EQ(board.GetDrawingDimensions().GetScale(), c.after) << c.start << " " << c.command;
  }
  EXPECT_TRUE(Query(target, Scale5000).checked);
  EXPECT_FALSE(Query(target, Scale10 + 6).checked);

  // A page that follows the board shows the board's scale, every scale and
  // zoom item disabled, the pointer always there.
  auto *picture = new PicturePage(stage, b.book);
  b.book->AddPage(picture);
  b.book->AddPageEntry(1, Workbook::Picture);
  picture->Create();
  ASSERT_TRUE(board.SetScale(500));
  ASSERT_TRUE(picture->OwnDrawingDimensions().IsSameAsDrawingBoard());
  TWindow &pt = *picture->GetCommandTarget();
  EXPECT_EQ(picture->GetDrawingDimensions().GetScale(), 500);
  EXPECT_TRUE(Query(pt, Scale10 + 5).checked) << "1:500, the board's";
  for (int id = Scale10; id <= Scale5000; ++id) EXPECT_FALSE(Query(pt, id).enabled) << id;
  for (int id : {int(ZoomIn), int(ZoomOut), int(ToolsZoomIn), int(ToolsZoomOut)}) EXPECT_FALSE(Query(pt, id).enabled);
  EXPECT_TRUE(Query(pt, ToolsPointer).enabled);
  // Its own scale changes, unseen while it follows.
  picture->SetScale(25);
  EXPECT_EQ(picture->GetDrawingDimensions().GetScale(), 500);
  EXPECT_EQ(picture->OwnDrawingDimensions().GetScale(), 25);
  // The board never follows itself, not even after a refresh.
  board.OwnDrawingDimensions().SetSameAsDrawingBoard(true);
  board.Refresh();
  EXPECT_FALSE(board.OwnDrawingDimensions().IsSameAsDrawingBoard());
}

TEST_F(DrawingTest, ViewItemsNameWhatTheyWillDoAndHidingTheRulersHidesTheLooseRulers) {
  BoardBook &b = AddBook(stage, QRect(0, 0, 500, 400));
  DrawingBoard &board = *b.board;
  TWindow &target = *board.GetCommandTarget();
  EXPECT_EQ(Query(target, ViewRulers).text, "Hide Rulers");
  EXPECT_EQ(Query(target, ViewSoilColumns).text, "Hide Soil Columns");
  EXPECT_EQ(Query(target, ViewDatumLines).text, "Hide Datum Lines");
  const QRect full = b.DrawingWidget()->geometry();
  TWindow *loose = board.GetChild(DrawingPage::HorzDraggableRulerChild);
  loose->ShowWindow(SW_SHOW);

  target.RouteCommand(ViewRulers);
  EXPECT_EQ(Query(target, ViewRulers).text, "Show Rulers");
  EXPECT_FALSE(loose->IsWindowVisible());
  EXPECT_FALSE(board.GetChild(DrawingPage::HorzRulerChild)->IsWindowVisible());
  EXPECT_LT(b.DrawingWidget()->geometry().top(), full.top()) << "the drawing takes the rulers' place";

  target.RouteCommand(ViewSoilColumns);
  EXPECT_EQ(Query(target, ViewSoilColumns).text, "Show Soil Columns");
  const QSize page = board.GetHandle()->size();
  EXPECT_EQ(b.DrawingWidget()->geometry().topLeft(), QPoint(0, 0)) << "with both hidden the drawing fills the page";
  EXPECT_GT(b.DrawingWidget()->width(), page.width() - 30) << "all but the scroll bar";

  target.RouteCommand(ViewSoilColumns);  // shown again, rulers still hidden
  EXPECT_FALSE(board.GetChild(DrawingPage::CornerBoxChild)->IsWindowVisible());
  target.RouteCommand(ViewRulers);
  EXPECT_EQ(b.DrawingWidget()->geometry(), full);
  EXPECT_TRUE(board.GetChild(DrawingPage::CornerBoxChild)->IsWindowVisible());
  EXPECT_FALSE(loose->IsWindowVisible()) << "showing the rulers leaves the loose ones away";

  EXPECT_TRUE(board.ShowsDatumLines());
  target.RouteCommand(ViewDatumLines);
  EXPECT_EQ(Query(target, ViewDatumLines).text, "Show Datum Lines");
  EXPECT_TRUE(Query(target, ToolsPointer).checked);
  target.RouteCommand(ToolsZoomIn);
  EXPECT_TRUE(Query(target, ToolsZoomIn).checked);
  EXPECT_EQ(board.GetDrawingDimensions().GetScale(), 250) << "choosing a tool leaves the scale";
}

// ---- dragging between the boards of two stages

// A program whose module lacks a zoom cursor: the zoom tool shows the
// arrow, asks nothing of the user and logs the missing cursor once.
TEST_F(DrawingTest, AMissingZoomCursorIsTheArrowLoggedOnceWithoutAMessage) {
  app.reset();
  app = std::make_unique<TApplication>("Bastra", ZURARADLL::Instance());  // no cursors of its own
  static std::vector<std::string> logged;
  logged.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext &, const QString &text) { logged.push_back(text.toStdString()); });
  {
    BoardBook &b = AddBook(stage, QRect(0, 0, 600, 400));
    ASSERT_TRUE(b.board->RouteCommand(DrawingCommands::ToolsZoomIn));
    for (int i = 0; i < 4; ++i) SendMouse(b.DrawingWidget(), QEvent::MouseMove, QPoint(40 + i, 50), Qt::NoButton);
    EXPECT_EQ(b.DrawingWidget()->cursor().shape(), Qt::ArrowCursor);
    // A second drawing tries again but does not log again.
    BoardBook &c = AddBook(other, QRect(0, 0, 600, 400));
    ASSERT_TRUE(c.board->RouteCommand(DrawingCommands::ToolsZoomIn));
    SendMouse(c.DrawingWidget(), QEvent::MouseMove, QPoint(40, 50), Qt::NoButton);
    EXPECT_EQ(c.DrawingWidget()->cursor().shape(), Qt::ArrowCursor);
  }
  qInstallMessageHandler(previous);
  int told = 0;
  for (const std::string &l : logged) told += l.find("cursors/200") != std::string::npos;
  EXPECT_EQ(told, 1);
  for (const TMessageRequest &m : prompter.boxes) ADD_FAILURE() << "told: " << m.text;
}

class DragTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // Both workbooks side by side in one window of the program, within
    // the offscreen screen's 800 pixels.
    host = std::make_unique<TWindow>(nullptr, "host");
    host->Create();
    host->GetHandle()->setGeometry(0, 0, 780, 380);
    host->GetHandle()->show();
    source = &AddBook(stage, QRect(0, 0, 380, 380), host.get());
    target = &AddBook(other, QRect(400, 0, 380, 380), host.get());
    ASSERT_TRUE(stage.DropObject(prop, Point<Length>(Length(-2.0), Length(-2.0))));
    doc.SetDirty(false);
  }
  // Drags the prop from its square to (3 m, -2 m) of the target board.
  void DragProp(Qt::KeyboardModifiers mods = Qt::NoModifier) {
    DragBetween(source->DrawingWidget(), source->PointOf(-2, -2), target->DrawingWidget(), target->PointOf(3, -2),
                mods);
  }
  Part prop{"Prop 1"};
  BoardBook *source = nullptr;
  BoardBook *target = nullptr;
};

TEST_F(DragTest, AMoveTakesTheObjectFromTheSourceAndPlacesItInTheTarget) {
  ASSERT_EQ(TWindow::WindowFromPoint(target->DrawingWidget()->mapToGlobal(target->PointOf(3, -2))),
            target->board->GetDrawing());
  DragProp();
  EXPECT_EQ(stage.SideOf(prop), -1);
  ASSERT_EQ(other.SideOf(prop), 1);
  EXPECT_NEAR(other.sides[1][0].at.X().Value(), 3.0, 0.1);
  EXPECT_EQ(target->board->GetFocusObject(), &prop);
  EXPECT_EQ(source->board->GetFocusObject(), nullptr);
  EXPECT_TRUE(doc.IsDirty());
  auto *drawing = dynamic_cast<DragDropDrawing *>(source->board->GetDrawing());
  EXPECT_EQ(drawing->GetDraggedObject(), nullptr);
  EXPECT_FALSE(drawing->IsButtonDown());
  EXPECT_EQ(TWindow::GetCapture(), nullptr);
}

TEST_F(DragTest, ACopyWithCtrlLeavesTheSourceAsItWas) {
  DragProp(Qt::ControlModifier);
  EXPECT_EQ(stage.SideOf(prop), 0);
  EXPECT_EQ(other.SideOf(prop), 1);
}

TEST_F(DragTest, AMoveTheTargetRefusesPutsTheObjectBackOnItsSide) {
  other.refuse = true;
  DragProp();
  EXPECT_EQ(other.drops, 1) << "the drop was offered";
  EXPECT_EQ(other.SideOf(prop), -1);
  EXPECT_EQ(stage.SideOf(prop), 0) << "back on the retained side it was picked up from";
  EXPECT_EQ(source->board->GetFocusObject(), &prop);
}

TEST_F(DragTest, OwnDrawingTakesNothingAndAShortMoveOnlySelects) {
  QWidget *w = source->DrawingWidget();
  const QPoint at = source->PointOf(-2, -2);
  // Over its own drawing: refused, nothing moves.
  DragBetween(w, at, w, source->PointOf(4, -6));
  EXPECT_EQ(stage.SideOf(prop), 0);
  EXPECT_EQ(stage.drops, 1) << "only the set-up's";
  EXPECT_EQ(source->board->GetFocusObject(), &prop);
  // Within the drag distance: a selection, no drag.
  const int d = QApplication::startDragDistance();
  SendMouse(w, QEvent::MouseButtonPress, source->PointOf(3, 3), Qt::LeftButton);
  EXPECT_EQ(source->board->GetFocusObject(), &stage) << "empty ground picks the stage";
  SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
  SendMouse(w, QEvent::MouseMove, at + QPoint(d, d), Qt::NoButton);
  auto *drawing = dynamic_cast<DragDropDrawing *>(source->board->GetDrawing());
  EXPECT_EQ(drawing->GetDraggedObject(), nullptr);
  SendMouse(w, QEvent::MouseMove, at + QPoint(d + 1, 0), Qt::NoButton);
  EXPECT_EQ(drawing->GetDraggedObject(), &prop);
  SendMouse(w, QEvent::MouseButtonRelease, at + QPoint(d + 1, 0), Qt::LeftButton);
  EXPECT_EQ(stage.SideOf(prop), 0);
  EXPECT_FALSE(doc.IsDirty());
}

TEST_F(DragTest, TheQueryRefusesForeignAndEmptyQueriesAndUnknownHandles) {
  auto *drawing = dynamic_cast<DragDropDrawing *>(target->board->GetDrawing());
  TWindow *from = source->board->GetDrawing();
  {
    QueryMessage q(ZURARADLL::Instance(), from, &prop, true);
    EXPECT_EQ(drawing->SendMessage(ZURARAMsg::QueryDropObject, 0, q), 1);
  }
  QueryMessage foreign(&doc, from, &prop, true);
  EXPECT_EQ(drawing->EvZURARAQueryDropObject(0, foreign), 0);
  QueryMessage empty(ZURARADLL::Instance(), from, nullptr, true);
  EXPECT_EQ(drawing->EvZURARAQueryDropObject(0, empty), 0);
  QueryMessage own(ZURARADLL::Instance(), drawing, &prop, true);
  EXPECT_EQ(drawing->EvZURARAQueryDropObject(0, own), 0);
  EXPECT_EQ(drawing->EvZURARAQueryDropObject(0, 0), 0);
  EXPECT_EQ(drawing->EvZURARAQueryDropObject(0, 987654), 0);
  // A drop record without an object is freed and changes nothing.
  EXPECT_EQ(drawing->EvZURARADropObject(0, reinterpret_cast<std::intptr_t>(new ObjectDropInfo{})), 0);
  EXPECT_EQ(other.drops, 0);
}

TEST_F(DragTest, TabWalksTheStagesObjectsBackwardsAndShiftTabForwards) {
  Part second{"Prop 2"};
  ASSERT_TRUE(stage.DropObject(second, Point<Length>(Length(2.0), Length(-4.0))));
  DrawingPage &page = *source->board;
  page.SetFocusObject(&stage);
  Drawing &d = *page.GetDrawing();
  d.EvKeyDown(Qt::Key_Tab, 0);
  EXPECT_EQ(page.GetFocusObject(), &second) << "the last object";
  d.EvKeyDown(Qt::Key_Tab, 0);
  EXPECT_EQ(page.GetFocusObject(), &prop);
  d.EvKeyDown(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(page.GetFocusObject(), &second);
  // Notification 112 of the focus object clears it.
  page.VnDeletingObject(&second);
  EXPECT_EQ(page.GetFocusObject(), nullptr);
  Ui ui = Query(d, PropertiesSelectedObject);
  EXPECT_EQ(ui.text, "Properties of  Stage 1...");
  EXPECT_TRUE(ui.enabled);
}

// ---- the clipboard copy

TEST_F(DrawingTest, ACopyHoldsTheSizedPictureTheStageAndItsName) {
  BoardBook &b = AddBook(stage, QRect(0, 0, 500, 400));
  DrawingBoard &board = *b.board;
  ASSERT_TRUE(board.SetRange(Length(-20.0), Length(20.0), Length(-20.0), Length(20.0)));
  ASSERT_TRUE(board.CopyToClipboard());
  EXPECT_TRUE(prompter.boxes.empty());
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text().toStdString(), "Stage 1");

  // 40 m and two 2 m columns across, 40 m and the scale bar's band of a
  // tenth of the 44 m down: at 1 mm a metre, 44 mm by 44.4 mm.
  const std::string svg = data->data("image/svg+xml").toStdString();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(svg, m, std::regex(R"(width="([0-9.]+)mm\" height="([0-9.]+)mm\")"))) << svg.substr(0, 400);
  EXPECT_NEAR(std::stod(m[1]), 44.0, 0.1);
  EXPECT_NEAR(std::stod(m[2]), 44.4, 0.1);

  const QImage png = QImage::fromData(data->data("image/png"), "PNG");
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.height(), 1024);
  EXPECT_NEAR(png.width(), 1024 * 44 / 44.4, 1);

  const std::optional<std::string> bytes = TClipboard::FromMimeData(data, EngineeringObject::ClipboardFormatName());
  ASSERT_TRUE(bytes.has_value());
  std::unique_ptr<EngineeringObject> back(
      EngineeringObject::StreamFromMemory(bytes->data(), static_cast<unsigned>(bytes->size())));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Name(), "Stage 1");
}

namespace {
// The copied picture of a square range from -half to half metres, painted
// on a recording device at 10 px a metre (a tenth of its extent).
struct PaintedCopy {
  PaintedCopy(Drawing &drawing, const Scenario &scenario, double half) {
    DrawingDimensions range;
    EXPECT_TRUE(range.SetRange(Length(-half), Length(half), Length(-half), Length(half)));
    ClipboardDrawing picture(drawing, scenario, range);
    extent = picture.Extent();
    const TSize device(extent.cx / 10, extent.cy / 10);
    auto surface = std::make_unique<TRecordingSurface>(96, 96, device);
    rec = surface.get();
    dc = std::make_unique<TDC>(std::move(surface));
    picture.SetDeviceSize(device);
    picture.Paint(*dc);
  }
  TSize extent;
  TRecordingSurface *rec = nullptr;
  std::unique_ptr<TDC> dc;  // owns the recording
};
}  // namespace

// The copy's picture on a device of 440 x 444 pixels (10 px a metre): the
// retained side's column in the first 20 px, the excavated side's in the
// last, the scale bar's base line in the 44 px below the drawing, and a
// 10 m bar labelled 0 to 5 and 10 metres.
TEST_F(DrawingTest, TheCopiedPictureHasItsColumnsBesideTheDrawingAndTheBarBelow) {
  BoardBook &b = AddBook(stage, QRect(0, 0, 500, 400));
  stage.columns.clear();
  const PaintedCopy copy(*b.board->GetDrawing(), stage, 20);
  EXPECT_EQ(copy.extent, TSize(4400, 4440));
  TRecordingSurface *rec = copy.rec;
  ASSERT_EQ(stage.columns.size(), 2u);
  EXPECT_TRUE(stage.columns[0].retained);
  EXPECT_EQ(stage.columns[0].device.Normalized(), TRect(0, 0, 20, 400));
  EXPECT_FALSE(stage.columns[1].retained);
  EXPECT_EQ(stage.columns[1].device.Normalized(), TRect(420, 0, 440, 400));
  const std::vector<std::string> texts = rec->Texts();
  EXPECT_EQ(texts.front(), "metres");
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()),
            (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "10"}));
  bool baseLine = false;
  for (const auto &r : rec->OfKind(TRecordingSurface::Line_))
    if (r.points[0].y == r.points[1].y && r.points[0].y > 400 && r.points[0].y < 444 &&
        std::abs(r.points[1].x - r.points[0].x) == 100)
      baseLine = true;
  EXPECT_TRUE(baseLine) << "a 10 m line 100 px long in the band below the drawing";
}

// The range's sheet takes any finite numbers: a board whose range reaches
// 1e300 m each way, or lies as far from the wall, paints at 1:1 with its
// rulers and soil columns, and its copied picture paints with both columns
// and the scale bar.
TEST_F(DrawingTest, ARangeAsFarOutAsTheSheetTakesPaintsAndCopies) {
  BoardBook &b = AddBook(stage, QRect(0, 0, 640, 480));
  for (const double half : {1e300, 3e7}) {
    for (const double centre : {0.0, 4 * half, -4 * half}) {
      SCOPED_TRACE(testing::Message() << "half " << half << " about " << centre);
      const Length from(centre - half), to(centre + half);
      ASSERT_TRUE(b.board->OwnDrawingDimensions().SetRange(from, to, from, to));
      ASSERT_TRUE(b.board->SetScale(1));
      b.board->Refresh();
      QCoreApplication::processEvents();
      const int before = stage.draws;
      EXPECT_EQ(b.book->GetHandle()->grab().size(), QSize(640, 480));
      EXPECT_GT(stage.draws, before);

      stage.columns.clear();
      DrawingDimensions range;
      ASSERT_TRUE(range.SetRange(from, to, from, to));
      ClipboardDrawing picture(*b.board->GetDrawing(), stage, range);
      const TSize device(640, 640);
      auto surface = std::make_unique<TRecordingSurface>(96, 96, device);
      TRecordingSurface *rec = surface.get();
      TDC dc(std::move(surface));
      picture.SetDeviceSize(device);
      picture.Paint(dc);
      EXPECT_EQ(stage.columns.size(), 2u);
      const std::vector<std::string> texts = rec->Texts();
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts.front(), "metres");
    }
  }
}

// A copy of a 100 m square range on a device of 10 px a metre: the scale
// bar's band grows with the picture (a tenth of its 104 m width, 104 px
// under the drawing's 1000 px), its ticks rise from the base line towards
// the drawing, and every label lies inside the band at a fifth of its
// height (about 21 px, legible at any size the picture is shown at).
TEST_F(DrawingTest, ACopiedWideRangeShowsItsWholeScaleBarLegibly) {
  BoardBook &b = AddBook(stage, QRect(0, 0, 500, 400));
  const PaintedCopy copy(*b.board->GetDrawing(), stage, 50);
  EXPECT_EQ(copy.extent, TSize(10400, 11040));
  TRecordingSurface *rec = copy.rec;
  int base = -1;
  for (const auto &r : rec->OfKind(TRecordingSurface::Line_))
    if (r.points[0].y == r.points[1].y && std::abs(r.points[1].x - r.points[0].x) == 500) base = r.points[0].y;
  ASSERT_GT(base, 1000) << "a 50 m base line below the drawing";
  EXPECT_LT(base, 1104);
  int ticks = 0;
  for (const auto &r : rec->OfKind(TRecordingSurface::Line_))
    if (r.points[0].x == r.points[1].x && r.points[0].y == base) {
      ++ticks;
      EXPECT_LT(r.points[1].y, base) << "a tick rises towards the drawing";
      EXPECT_GT(r.points[1].y, 1000);
    }
  EXPECT_EQ(ticks, 7);
  int labels = 0;
  for (const auto &r : rec->OfKind(TRecordingSurface::Text_)) {
    SCOPED_TRACE(r.text);
    ++labels;
    const int height = rec->Metrics(r.state.font).tmHeight;
    EXPECT_GE(height, 15);
    EXPECT_GE(r.points[0].y, 1000);
    EXPECT_LE(r.points[0].y + height, 1104);
  }
  EXPECT_EQ(labels, 8) << "metres and the seven tick labels";
}

namespace {
class NoClipboardBoard : public DrawingBoard {
 public:
  using DrawingBoard::DrawingBoard;
  bool PutOnClipboard(QMimeData *data) override {
    delete data;
    return false;
  }
};
}  // namespace

TEST_F(DrawingTest, ACopyThatCannotReachTheClipboardOrStreamTheStageTellsTheUser) {
  NoClipboardBoard board(stage, nullptr, nullptr, nullptr);
  board.Create();
  EXPECT_FALSE(board.CopyToClipboard());
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, IdeString(IdeStrings::ClipboardUnavailable));

  stage.failClipboard = true;
  DrawingBoard copying(stage, nullptr, nullptr, nullptr);
  copying.Create();
  EXPECT_TRUE(copying.CopyToClipboard()) << "the other formats still go";
  ASSERT_EQ(prompter.boxes.size(), 2u);
  EXPECT_EQ(prompter.boxes[1].text, "Internal error: failed to stream object to shared memory");
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  EXPECT_EQ(data->text().toStdString(), "Stage 1");
  EXPECT_TRUE(data->hasFormat("image/svg+xml"));
  EXPECT_FALSE(data->hasFormat(TClipboard::MimeType(EngineeringObject::ClipboardFormatName())));
}

// The page's layout keeps the own follow flag, and the factory layout
// gives the derived page's items back; a cancelled sheet changes nothing.
TEST_F(DrawingTest, LayoutsAndSheetsLeaveThePageAsTheUserHadIt) {
  BoardBook &b = AddBook(stage, QRect(0, 0, 500, 400));
  auto *picture = new PicturePage(stage, b.book);
  b.book->AddPage(picture);
  picture->Create();
  std::unique_ptr<PageLayout> layout(picture->CreatePageLayout());
  auto *drawingLayout = dynamic_cast<DrawingPageLayout *>(layout.get());
  ASSERT_NE(drawingLayout, nullptr);
  EXPECT_TRUE(drawingLayout->GetDrawingDimensions().IsSameAsDrawingBoard());
  EXPECT_EQ(drawingLayout->GetName(), "Picture");

  b.board->SetScale(1000);
  bool opened = false;
  CancelNextPageSheet(&opened);
  picture->EditPageProps();
  EXPECT_TRUE(opened);
  EXPECT_EQ(b.board->GetDrawingDimensions().GetScale(), 1000);
  EXPECT_THROW(picture->FindProp(1), TXOwl);
  EXPECT_EQ(picture->FindPropOrNull(1), nullptr);
}

// ---- a picture of a drawing board for the record

TEST_F(DrawingTest, ScreenshotOfADrawingBoardWithAStage) {
  if (QGuiApplication::platformName() == "minimal") GTEST_SKIP() << "no display";
  Part a{"Prop 1"}, c{"Anchor 1"};
  stage.DropObject(a, Point<Length>(Length(-2.0), Length(-2.0)));
  stage.DropObject(c, Point<Length>(Length(3.0), Length(-5.0)));
  BoardBook &b = AddBook(stage, QRect(0, 0, 640, 480));
  b.board->SetScale(100);
  b.board->SetFocusObject(&c);
  b.board->CentreTo(Length(0.0), Length(-4.0), false);
  QCoreApplication::processEvents();
  const char *tmp = std::getenv("BASTRA_TEST_TMP");
  const std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "testtmp") / "screens";
  std::filesystem::create_directories(dir);
  const QPixmap shot = b.book->GetHandle()->grab();
  EXPECT_EQ(shot.size(), QSize(640, 480));
  EXPECT_TRUE(shot.save(QString::fromStdString((dir / "drawingboard.png").string())));
  EXPECT_GT(stage.draws, 0);
}

// ---- tools, keys and the tooltip

TEST_F(DragTest, ZoomToolsCentreOnTheClickAndHomeBringsTheOriginBack) {
  DrawingPage &page = *source->board;
  QWidget *w = source->DrawingWidget();
  const QPoint middle(w->width() / 2, w->height() / 2);
  auto worldAtMiddle = [&] { return page.ConvertPoint(middle); };
  const double pixel = 0.0265 * 10;  // metres a pixel at 1:10 is 2.6 mm; allow ten

  ASSERT_TRUE(page.SetScale(10));
  page.RouteCommand(ToolsZoomIn);
  const QPoint click = source->PointOf(1.0, -1.5);
  SendMouse(w, QEvent::MouseButtonPress, click, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, click, Qt::LeftButton);
  EXPECT_EQ(page.GetDrawingDimensions().GetScale(), 10) << "nothing finer than 1:10";
  EXPECT_LT(Distance(worldAtMiddle(), Point<Length>(Length(1.0), Length(-1.5))), pixel);

  ASSERT_TRUE(page.SetScale(5000));
  page.RouteCommand(ToolsZoomOut);
  SendMouse(w, QEvent::MouseButtonPress, middle, Qt::LeftButton);
  EXPECT_EQ(page.GetDrawingDimensions().GetScale(), 5000);

  ASSERT_TRUE(page.SetScale(25));
  page.GetScroller().ScrollTo(0, 0);
  page.GetDrawing()->EvKeyDown(Qt::Key_Home, 0);
  EXPECT_LT(Distance(worldAtMiddle(), Point<Length>(Length(0.0), Length(0.0))), 0.01);
  const long x = page.GetScroller().XPos;
  page.GetDrawing()->EvKeyDown(Qt::Key_Right, 0);
  EXPECT_EQ(page.GetScroller().XPos, x + 10) << "a line is 10 pixels";
}

TEST_F(DragTest, TheTooltipNamesTheObjectUnderTheMouseOnceAndGoesOnEmptyGround) {
  QSTooltip tip(Tip::Plain, new TToolTipFont);
  QWidget *w = source->DrawingWidget();
  Drawing &d = *source->board->GetDrawing();
  SendMouse(w, QEvent::MouseMove, source->PointOf(-2, -2), Qt::NoButton);
  EXPECT_EQ(d.GetTipObject(), &prop);
  EXPECT_EQ(tip.GetText(), "Prop 1");
  EXPECT_TRUE(tip.IsPending());
  tip.KillTipTimer();
  SendMouse(w, QEvent::MouseMove, source->PointOf(-2.3, -2.2), Qt::NoButton);
  EXPECT_FALSE(tip.IsPending()) << "the same object is not shown again";
  SendMouse(w, QEvent::MouseMove, source->PointOf(5, 5), Qt::NoButton);
  EXPECT_EQ(d.GetTipObject(), nullptr);
  EXPECT_FALSE(tip.IsShown());
  EXPECT_FALSE(tip.IsPending());
}

// ---- item properties and the page sheet

namespace {
// A result picture with two factory items of the program's names, and a
// page sheet that confirms a new scale.
class ItemsPage : public PicturePage {
 public:
  using PicturePage::PicturePage;
  void SetupItemProperties() override {
    AppendCategory(new Category("Results"));
    AppendItemProperties(new DrawingItemProps(Category("Results"), 16500u, true));
    AppendItemProperties(new DrawingItemProps(Category("Results"), 16501u, false));
  }
};

class CountingPage : public PicturePage {
 public:
  using PicturePage::PicturePage;
  void Refresh() override {
    ++refreshes;
    PicturePage::Refresh();
  }
  int refreshes = 0;
};

class ConfirmingSheet : public DrawingPropsSheet {
 public:
  explicit ConfirmingSheet(DrawingDimensions &range) : range_(range) {}
  int Execute() override {
    range_.SetScale(1000);
    return IDOK;
  }

 private:
  DrawingDimensions &range_;
};

class ConfirmingBoard : public DrawingBoard {
 public:
  using DrawingBoard::DrawingBoard;
  DrawingPropsSheet *GetPagePropsDlg(DrawingDimensions &range, std::vector<ItemProps *> &) override {
    return new ConfirmingSheet(range);
  }
};
}  // namespace

TEST_F(DrawingTest, FactoryItemsComeBackAndAConfirmedBoardSheetRefreshesEveryPage) {
  TestWorkbook book(doc, stage);
  auto *board = new ConfirmingBoard(stage, &book, nullptr, nullptr);
  book.AddPage(board);
  auto *items = new ItemsPage(stage, &book);
  book.AddPage(items);
  auto *counter = new CountingPage(stage, &book);
  book.AddPage(counter);
  book.Create();
  ASSERT_EQ(items->GetItemProperties().size(), 2u) << "the factory layout at set-up";
  EXPECT_EQ(items->GetCategories().size(), 1u);
  EXPECT_EQ(items->FindProp(16501).GetName(), "Water pressures");
  EXPECT_FALSE(items->FindProp(16501).IsShown());
  items->AppendItemProperties(new DrawingItemProps(Category("Results"), 16500u, false));
  EXPECT_FALSE(items->FindProp(16500).IsShown()) << "the last of that name";
  items->RestoreFactoryLayout();
  ASSERT_EQ(items->GetItemProperties().size(), 2u);
  EXPECT_TRUE(items->FindProp(16500).IsShown());
  EXPECT_EQ(items->GetCategories().size(), 1u);

  const int before = counter->refreshes;
  board->EditPageProps();
  EXPECT_EQ(board->GetDrawingDimensions().GetScale(), 1000);
  EXPECT_FALSE(board->OwnDrawingDimensions().IsSameAsDrawingBoard());
  EXPECT_GT(counter->refreshes, before) << "every page of the workbook";
  EXPECT_EQ(items->GetDrawingDimensions().GetScale(), 1000) << "the picture follows the board";
  // A cancelled sheet of an ordinary page changes nothing.
  items->OwnDrawingDimensions().SetSameAsDrawingBoard(false);
  bool opened = false;
  CancelNextPageSheet(&opened);
  items->EditPageProps();
  EXPECT_TRUE(opened) << "the page's own sheet";
  EXPECT_EQ(items->GetDrawingDimensions().GetScale(), 250);
  EXPECT_FALSE(items->OwnDrawingDimensions().IsSameAsDrawingBoard());
}

// ---- what the document and its views hear

TEST_F(DragTest, ADropIntoABoreholeAndTheFocusAreToldToTheDocument) {
  auto *watcher = new TestScenario("Watcher");
  doc.Add(watcher);
  RecordingView view(doc);
  Part borehole{"BH 1"}, layer{"Layer 1"};
  other.borehole = &borehole;
  DrawingPage &page = *target->board;
  ASSERT_TRUE(page.DropObject(layer, target->PointOf(-4, -1)));
  EXPECT_TRUE(borehole.Contains(layer));
  EXPECT_EQ(watcher->changed, std::vector<std::string>{"BH 1"}) << "stages using the borehole hear of it";
  EXPECT_TRUE(doc.IsDirty());
  EXPECT_EQ(page.GetFocusObject(), &layer);

  // Refused: nothing into the borehole, but the document still hears of
  // the stage.
  doc.SetDirty(false);
  other.refuse = true;
  EXPECT_FALSE(page.DropObject(prop, target->PointOf(4, -1)));
  EXPECT_EQ(watcher->changed.size(), 1u);
  EXPECT_TRUE(doc.IsDirty());

  view.events.clear();
  page.SetFocusObject(nullptr);
  ASSERT_FALSE(view.events.empty());
  EXPECT_EQ(view.events.back(), vnObjectSelected);
  EXPECT_EQ(view.items.back(), nullptr);

  // A right click selects what is under it before the popup opens.
  SendMouse(source->DrawingWidget(), QEvent::MouseButtonPress, source->PointOf(-2, -2), Qt::RightButton);
  EXPECT_EQ(source->board->GetFocusObject(), &prop);
  ASSERT_EQ(prompter.menus.size(), 1u);
  EXPECT_EQ(prompter.menus[0]->GetMenuItemID(0), PropertiesSelectedObject) << "the drawing popup, menu 240";
}
