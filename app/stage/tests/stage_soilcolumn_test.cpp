// The soil columns of a stage's drawing board, driven by their mouse
// handlers: what Ctrl, Shift and both pick; a layer copied and a soil
// moved from the retained side's column into the excavated side's, which
// marks the document modified and drops the stage's results; a move the
// target refuses, which leaves everything where it was. Then a picture of
// the board with its rulers, soil columns and a loose ruler.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QWidget>

#include "application.h"
#include "draggableruler.h"
#include "drawing.h"
#include "drawingboard.h"
#include "querymsg.h"
#include "qvndoc.h"
#include "rulers.h"
#include "soilcolumn.h"
#include "stagetest.h"
#include "workbook.h"
#include "zuraradll.h"

using namespace stagetest;

namespace {

constexpr unsigned kButton = 0x0001, kShift = 0x0004, kCtrl = 0x0008;

class ColumnBook : public Workbook {
 public:
  explicit ColumnBook(TDocument &doc) : Workbook(doc, nullptr) {}
  std::string GetLayoutExtension() const override { return "qzl"; }
  TControlBar *GetToolbar() override { return nullptr; }
  void CreateToolbar(TWindow *) override {}
};

class SoilColumnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<TApplication>("Bastra", nullptr);
    sand = o.Keep(new Sand("Sand"));
    clay = o.Keep(new Clay("Clay"));
    // Retained side: 2 m of sand over 3 m of clay; excavated side: 4 m
    // of drained ground without a soil.
    made = o.Keep(NewLayer(2.0, sand, "Made ground"));
    clayLayer = o.Keep(new UndrainedLayer("London Clay", M(3.0), Angle(0.0), Layer::Ratio(1.0), clay));
    lower = o.Keep(NewLayer(4.0, nullptr, "Terrace"));
    left = o.Keep(new Borehole("BH1"));
    left->AddLayer(made);
    left->AddLayer(clayLayer);
    right = o.Keep(new Borehole("BH2"));
    right->AddLayer(lower);
    stage = new Stage("Stage 1", false);
    doc.Add(stage);  // the document hears of changes for its stages
    stage->Add(left, 0);
    stage->Add(right, 1);
    stage->Add(static_cast<Wall *>(o.Keep(NewWall(12.0))));
    stage->Add(static_cast<Ground *>(o.Keep(NewGround())));
    stage->Add(static_cast<Excavation *>(o.Keep(NewExcavation(4.0))));

    book = std::make_unique<ColumnBook>(doc);
    page = new DrawingBoard(*stage, book.get(), nullptr, nullptr);
    book->AddPage(page);
    // Within the offscreen screen of 800 by 600, where windows are found
    // under a point.
    book->Attr.W = 780;
    book->Attr.H = 580;
    book->Create();
    book->GetHandle()->show();
    book->ShowFirstPage();
    page->SetScale(100);
    page->CentreTo(M(0.0), M(-4.0), false);
    Settle();
    leftColumn = dynamic_cast<SoilColumn *>(page->GetChild(DrawingPage::LeftSoilColumnChild));
    rightColumn = dynamic_cast<SoilColumn *>(page->GetChild(DrawingPage::RightSoilColumnChild));
    ASSERT_NE(leftColumn, nullptr);
    ASSERT_NE(rightColumn, nullptr);
    ASSERT_TRUE(leftColumn->IsLeft());
    ASSERT_FALSE(rightColumn->IsLeft());
    ASSERT_GT(leftColumn->GetClientRect().width(), 0);
    stage->AddCommand(7, new ResultCommand(*stage));
    doc.SetDirty(false);
  }
  void TearDown() override {
    book.reset();
    app.reset();
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // The client point of a column at a depth (the first pixel row at or
  // below it).
  QPoint At(SoilColumn *column, double depth) const {
    const int h = column->GetClientRect().height();
    for (int y = 0; y < h; ++y)
      if (-page->ConvertPoint(QPoint(0, y)).Y().Value() >= depth) return QPoint(column->GetClientRect().width() / 2, y);
    ADD_FAILURE() << "depth " << depth << " not in view";
    return QPoint();
  }
  QPoint Screen(SoilColumn *column, const QPoint &p) const { return column->GetHandle()->mapToGlobal(p); }
  // Presses in the left column at a depth and releases over the right
  // column at another, with the keys given for each.
  void Drag(double from, unsigned pressKeys, double to, unsigned releaseKeys) {
    const QPoint start = At(leftColumn, from);
    leftColumn->EvLButtonDown(kButton | pressKeys, start);
    const QPoint target = Screen(rightColumn, At(rightColumn, to));
    QCursor::setPos(target);
    const QPoint local = leftColumn->GetHandle()->mapFromGlobal(target);
    leftColumn->EvMouseMove(kButton | releaseKeys, local);
    leftColumn->EvLButtonUp(releaseKeys, local);
    Settle();
  }
  std::vector<std::string> Names(const Borehole &b) const {
    std::vector<std::string> v;
    for (const Layer *l : b.Layers()) v.push_back(l->Name());
    return v;
  }

  Objects o;
  QVNDocument doc;
  std::unique_ptr<TApplication> app;
  Stage *stage = nullptr;
  Sand *sand = nullptr;
  Clay *clay = nullptr;
  DrainedLayer *made = nullptr;
  UndrainedLayer *clayLayer = nullptr;
  DrainedLayer *lower = nullptr;
  Borehole *left = nullptr;
  Borehole *right = nullptr;
  std::unique_ptr<ColumnBook> book;
  DrawingBoard *page = nullptr;
  SoilColumn *leftColumn = nullptr;
  SoilColumn *rightColumn = nullptr;
};

}  // namespace

TEST_F(SoilColumnTest, CtrlPicksTheLayerShiftItsSoilAndBothTheBorehole) {
  struct Case {
    unsigned keys;
    double depth;
    const EngineeringObject *focus;
    const Layer *soilLayer;
  };
  const Case cases[] = {
      {0, 3.0, left, nullptr},
      {kCtrl, 3.0, clayLayer, nullptr},
      {kShift, 3.0, clay, clayLayer},
      {kCtrl | kShift, 3.0, left, nullptr},
      {kShift, 1.0, sand, made},
      {0, 8.0, nullptr, nullptr},  // below the borehole: nothing has the focus
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "keys " << c.keys << " at " << c.depth << " m");
    leftColumn->EvLButtonDown(kButton | c.keys, At(leftColumn, c.depth));
    leftColumn->EvLButtonUp(c.keys, At(leftColumn, c.depth));  // released where pressed: no drop
    EXPECT_EQ(page->GetFocusObject(), c.focus);
    EXPECT_EQ(leftColumn->GetSoilLayer(), c.soilLayer);
    EXPECT_FALSE(leftColumn->IsButtonDown());
  }
  EXPECT_EQ(Names(*left), (std::vector<std::string>{"Made ground", "London Clay"}));
  EXPECT_FALSE(doc.IsDirty());
  EXPECT_TRUE(stage->HasResults());
  // A column's points stand a metre from the wall on its side, at the
  // drawing's height.
  const Point<Length> l = leftColumn->ConvertClientPoint(At(leftColumn, 3.0));
  const Point<Length> r = rightColumn->ConvertClientPoint(At(rightColumn, 3.0));
  EXPECT_EQ(l.X().Value(), -1.0);
  EXPECT_EQ(r.X().Value(), 1.0);
  EXPECT_NEAR(l.Y().Value(), -3.0, 0.03);
  EXPECT_EQ(l.Y().Value(), r.Y().Value());
}

TEST_F(SoilColumnTest, ACopiedLayerJoinsTheOtherBoreholeAndTheStageDropsItsResults) {
  // Ctrl held throughout: a copy, inserted below the layer at 1 m.
  Drag(3.0, kCtrl, 1.0, kCtrl);
  EXPECT_EQ(Names(*right), (std::vector<std::string>{"Terrace", "London Clay"}));
  EXPECT_EQ(Names(*left), (std::vector<std::string>{"Made ground", "London Clay"}));
  EXPECT_TRUE(doc.IsDirty());
  EXPECT_FALSE(stage->HasResults());
}

TEST_F(SoilColumnTest, AMovedSoilLeavesItsLayerForTheDrainedLayerItWasDroppedOn) {
  Drag(1.0, kShift, 2.0, 0);
  EXPECT_EQ(lower->GetSoil(), sand);
  EXPECT_EQ(made->GetSoil(), nullptr);
  EXPECT_TRUE(doc.IsDirty());
  EXPECT_FALSE(stage->HasResults());
}

TEST_F(SoilColumnTest, AMoveTheTargetRefusesLeavesEverythingWhereItWas) {
  ASSERT_TRUE(right->InsertAtDepth(clayLayer, M(10.0)));  // the target holds the layer already
  {
    // The drag is offered (a layer over a borehole), only the drop fails.
    QCursor::setPos(Screen(rightColumn, At(rightColumn, 1.0)));
    QueryMessage query(ZURARADLL::Instance(), leftColumn, clayLayer, true);
    ASSERT_EQ(rightColumn->SendMessage(ZURARAMsg::QueryDropObject, 0, query), 1);
  }
  Drag(3.0, kCtrl, 1.0, 0);                                // picked with Ctrl, released without: a move
  EXPECT_EQ(Names(*left), (std::vector<std::string>{"Made ground", "London Clay"}));
  EXPECT_EQ(Names(*right), (std::vector<std::string>{"Terrace", "London Clay"}));
  EXPECT_FALSE(doc.IsDirty());
  EXPECT_TRUE(stage->HasResults());

  // A soil the target's kind refuses is not even offered: sand over an
  // undrained layer is answered no, and nothing moves.
  right->Clear();
  right->AddLayer(clayLayer);
  Drag(1.0, kShift, 1.0, 0);
  EXPECT_EQ(made->GetSoil(), sand);
  EXPECT_EQ(clayLayer->GetSoil(), clay);
  EXPECT_FALSE(doc.IsDirty());
}

TEST_F(SoilColumnTest, PictureOfABoardWithRulersColumnsAndALooseRuler) {
  // A loose ruler pulled out of the fixed horizontal ruler and dropped in
  // the middle of the drawing.
  auto *fixed = dynamic_cast<HorzRuler *>(page->GetChild(DrawingPage::HorzRulerChild));
  auto *loose = dynamic_cast<DraggableRuler *>(page->GetChild(DrawingPage::HorzDraggableRulerChild));
  ASSERT_NE(fixed, nullptr);
  ASSERT_NE(loose, nullptr);
  const QRect d = page->GetDrawing()->GetWindowRect();
  fixed->EvLButtonDown(kButton, QPoint(10, 5));
  fixed->EvMouseMove(kButton, fixed->GetHandle()->mapFromGlobal(d.center()));
  loose->EvLButtonUp(0, loose->GetHandle()->mapFromGlobal(d.center()));
  page->SetFocusObject(clayLayer);
  page->ShowPosition(M(1.5), M(-3.0));
  Settle();
  ASSERT_TRUE(loose->IsWindowVisible());

  const QImage img = page->GetHandle()->grab().toImage();
  ASSERT_FALSE(img.isNull());
  // The red marks stand on both fixed rulers.
  auto hasRed = [&](TWindow *w) {
    const QRect r(w->GetHandle()->mapTo(page->GetHandle(), QPoint(0, 0)), w->GetHandle()->size());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (img.pixelColor(x * img.width() / page->GetHandle()->width(), y * img.height() / page->GetHandle()->height()) ==
            QColor(255, 0, 0))
          return true;
    return false;
  };
  EXPECT_TRUE(hasRed(fixed));
  EXPECT_TRUE(hasRed(page->GetChild(DrawingPage::VertRulerChild)));
  const char *base = std::getenv("BASTRA_TEST_TMP");
  const std::filesystem::path dir = base ? base : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(img.save(QString::fromStdString((dir / "drawing_board_columns_rulers.png").string())));
}
