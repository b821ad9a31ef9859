// The stage's drawing passes and units, its printed properties and the
// report's table of stages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "cell.h"
#include "dc.h"
#include "gdi.h"
#include "stageprintout.h"
#include "stagetest.h"
#include "surcharge.h"
#include "wall.h"

using namespace stagetest;

namespace {

// There are 100 units to a metre and the fraction is dropped towards zero: 1.239 m is 123.9 and
// gives 123, -0.005 m is -0.5 and gives 0. A product that misses a whole number by rounding error
// alone counts as that number, so 0.29 m gives 29. Converting a double outside the range of int is
// undefined in C++, hence the limits for huge values and 0 for NaN.
TEST(DrawingUnits, ToLogicalUnitsTruncatesExactlyAndClamps) {
  const int limit = DrawingUnits::Limit;
  struct Case {
    double metres;
    int units;
  } cases[] = {
      {1.2 + 0.0039, 120},  // 120.39 truncated
      {1.239, 123},
      {-0.005, 0},  // towards zero
      {0.29, 29},   // 28.999999999999996 in binary: a whole unit
      {-0.29, -29},
      {7.256, 725},
      {1e308, limit},
      {HUGE_VAL, limit},
      {-HUGE_VAL, -limit},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case &c : cases) EXPECT_EQ(ToLogicalUnits(M(c.metres)), c.units) << c.metres;
  EXPECT_DOUBLE_EQ(FromLogicalUnits(Length(20)).Value(), 0.2);
}

// One object of every kind on its own side, and objects on the side they
// are not drawn from (an observation level in front of the wall, a wall
// there too), which no pass may paint.
class DrawnStage : public ::testing::Test {
 protected:
  void SetUp() override {
    stage.Add(ground, 0);
    // The cast selects the overload for excavations, which takes no side.
    stage.Add(static_cast<Excavation *>(excavation));
    stage.Add(wall, 0);
    stage.Add(surcharge0, 0);
    stage.Add(table0, 0);
    stage.Add(prop, 1);
    stage.Add(anchor, 0);
    stage.Add(load, 1);
    stage.Add(surcharge1, 1);
    stage.Add(table1, 1);
    stage.Add(level, 0);
    stage.Add(hiddenLevel, 1);
    // Goes straight into the side's list, past Add, to get a wall where the drawing passes must
    // not pick it up.
    stage.Side(1).push_back(o.Keep(NewWall(20, 0, "misplaced")));  // as a stream may put it
  }
  // Both the stage's drawing and the expected one use a surface with these same settings,
  // otherwise their records could not be compared.
  static std::unique_ptr<TDC> Recorder() {
    return std::make_unique<TDC>(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  }
  // Must stay the first member: the initialisers below call Keep on it, and being destroyed last
  // it outlives the stage that refers to its objects.
  Objects o;
  Stage stage{"Stage 1", true};
  HorizontalGround *ground = o.Keep(NewGround());
  HorizontalExcavation *excavation = o.Keep(NewExcavation(6));
  DiaphragmWall *wall = o.Keep(NewWall(12, 1));
  UniformSurcharge *surcharge0 = o.Keep(NewSurcharge(0, "s0"));
  HydrostaticWaterTable *table0 = o.Keep(NewWaterTable(2, "w0"));
  HorizontalProp *prop = o.Keep(NewProp(1));
  SimpleAnchor *anchor = o.Keep(NewAnchor(2));
  VerticalForce *load = o.Keep(NewLoad(0));
  UniformSurcharge *surcharge1 = o.Keep(NewSurcharge(6, "s1"));
  HydrostaticWaterTable *table1 = o.Keep(NewWaterTable(7, "w1"));
  ObservationLevel *level = o.Keep(new ObservationLevel("Level", M(3)));
  ObservationLevel *hiddenLevel = o.Keep(new ObservationLevel("Hidden", M(4)));
  // In drawing units with y upwards: 10 m to either side of the wall, from 2 m above the datum to
  // 25 m below.
  const TRect rect{-1000, 200, 1000, -2500};
  const std::list<EngineeringObject *> none;
};

// Compares shapes and texts but not the pen or other state, so a test that cares about the pen has
// to check it separately.
bool SameDrawing(const TRecordingSurface::Record &a, const TRecordingSurface::Record &b) {
  return a.kind == b.kind && a.points == b.points && a.rect == b.rect && a.text == b.text;
}

TEST_F(DrawnStage, ElevenPassesInOrderEachOnItsKindsSide) {
  auto dc = Recorder();
  stage.Draw(*dc, rect, none, nullptr);

  // The same drawing made pass by pass with the families' own painters:
  // each symbol reaches from the wall to its side's edge.
  auto expected = Recorder();
  // The order of the blocks below is part of the test, because the records are compared index by
  // index. Each painter sits in its own block so that it is destroyed before the next one is made.
  TDC &e = *expected;
  { Ground::Painter p(e, rect, none, nullptr); ground->DrawSymbol(e, 0, rect.left); }
  { Excavation::Painter p(e, rect, none, nullptr); p(excavation); }
  { Wall::Painter p(e, rect, none, nullptr); p(wall); }
  { Surcharge::Painter p(e, rect, none, nullptr);
    // Drawn directly because the edge depends on the side: surcharges and water tables reach to
    // rect.left behind the wall and to rect.right in front of it.
    surcharge0->DrawSymbol(e, 0, rect.left, Surcharge::symbolSize, Surcharge::symbolHeight); }
  { WaterTable::Painter p(e, rect, none, nullptr); table0->DrawSymbol(e, 0, rect.left, WaterTable::symbolSize); }
  { Prop::Painter p(e, rect, none, nullptr); p(prop); }
  { Anchor::Painter p(e, rect, none, nullptr); p(anchor); }
  { Load::Painter p(e, rect, none, nullptr); p(load); }
  { Surcharge::Painter p(e, rect, none, nullptr);
    surcharge1->DrawSymbol(e, 0, rect.right, Surcharge::symbolSize, Surcharge::symbolHeight); }
  { WaterTable::Painter p(e, rect, none, nullptr); table1->DrawSymbol(e, 0, rect.right, WaterTable::symbolSize); }
  { ObservationLevel::Painter p(e, rect, none, nullptr); p(level); }

  const auto &got = dc->Recording()->Records();
  const auto &want = e.Recording()->Records();
  // Stops the test when the counts differ, which keeps the loop inside both lists. The hidden
  // level or the misplaced wall would show up here as extra records.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(SameDrawing(got[i], want[i])) << "record " << i;
  // The level's line spans the whole drawing, in the purple dashed pen.
  const auto &last = got.back();
  // The level at 3 m lies at y = -300. It is the last record, since observation levels are painted
  // in the last pass.
  EXPECT_EQ(last.points, (std::vector<TPoint>{TPoint(rect.left, -300), TPoint(rect.right, -300)}));
  EXPECT_EQ(last.state.pen, TPen(TColor(128, 0, 128), 0, PS_DASH));
}

TEST_F(DrawnStage, BoreholesOfOneSideOnly) {
  auto *b0 = o.Keep(new Borehole("B0"));
  auto *b1 = o.Keep(new Borehole("B1"));
  // The layers differ in depth, 10 against 20 m, so drawing the wrong borehole cannot pass for the
  // right one.
  b0->AddLayer(o.Keep(NewLayer(10, nullptr, "L0")));
  b1->AddLayer(o.Keep(NewLayer(20, nullptr, "L1")));
  stage.Add(b0, 0);
  stage.Add(b1, 1);
  auto dc = Recorder(), expected = Recorder();
  // The stage gets its own copy, while the expected drawing uses the fixture's constant rectangle.
  TRect r = rect;
  // The last argument picks the side: false draws the boreholes in front of the wall, so b1 is
  // expected and b0 is not.
  stage.DrawBoreholes(*dc, r, none, nullptr, false);
  { Borehole::Painter p(*expected, rect, none, nullptr); p(b1); }
  const auto &got = dc->Recording()->Records();
  const auto &want = expected->Recording()->Records();
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(SameDrawing(got[i], want[i])) << "record " << i;
  // Without this, two empty recordings would count as equal.
  EXPECT_FALSE(got.empty());
}

TEST(StagePrinting, PropertiesTermAndBothSides) {
  Objects o;
  Stage stage("Stage 1", true);
  stage.Add(o.Keep(NewWall(12)), 0);
  stage.Add(o.Keep(NewGround()), 0);
  stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(6))));
  std::ostringstream os;
  stage.PrintProperties(os, OutputParams());
  EXPECT_EQ(os.str(),
            "Name = Stage 1\nType = Construction Stage\nTerm = Short\n"
            "Objects on retained side:\n+Wall 1\n+Ground 1\n"
            "Objects on excavated side:\n+Excavation 1\n");
  // Both side headings are printed even when nothing stands below them.
  Stage empty("Empty", false);
  std::ostringstream es;
  empty.PrintProperties(es, OutputParams());
  EXPECT_EQ(es.str(),
            "Name = Empty\nType = Construction Stage\nTerm = Long\n"
            "Objects on retained side:\nObjects on excavated side:\n");
}

// The row must exist. A cell of another kind gives a marker text, so a comparison fails with a
// readable message instead of a null dereference.
std::string CellText(const Table &t, int row, int column) {
  auto *cell = dynamic_cast<TextCell *>(t.GetRow(row)->GetCell(column));
  return cell ? cell->Text() : std::string("<not text>");
}

TEST(StagePrinting, ConstructionStagesTable) {
  Objects o;
  Stage full("Stage 1", true);
  auto *b = o.Keep(new Borehole("B"));
  full.Add(o.Keep(NewWall(12)), 0);
  full.Add(o.Keep(NewGround()), 0);
  full.Add(o.Keep(NewWaterTable(2)), 0);
  full.Add(static_cast<Excavation *>(o.Keep(NewExcavation(6))));
  full.Add(o.Keep(NewProp(1)), 1);
  // Dropping a borehole puts it on both sides of the stage whichever side the point is on, so B
  // appears in both lists below.
  full.DropObject(*b, Point<Length>(M(1), M(0)));
  // The level is on the retained side, yet the expected text has no trace of it.
  full.Add(o.Keep(new ObservationLevel("Level", M(3))), 0);  // not listed
  Stage empty("Stage 2", false);

  StagePrintout table{OutputParams()};
  EXPECT_EQ(table.Name(), "Construction Stages");
  ASSERT_EQ(table.ColumnCount(), 3);
  ASSERT_NE(table.ColumnTitleRow(), nullptr);
  std::vector<std::string> titles;
  // Cells that hold no text are passed over, so the comparison covers the titles alone.
  for (int i = 0; i < table.ColumnTitleRow()->CellCount(); ++i)
    if (auto *t = dynamic_cast<TextCell *>(table.ColumnTitleRow()->GetCell(i))) titles.push_back(t->Text());
  EXPECT_EQ(titles, (std::vector<std::string>{"Name", "Term", "Objects present in this stage"}));
  table.AddObject(&full);
  table.AddObject(&empty);
  HorizontalGround ground("G");
  // An object that is not a stage must be refused before a row is made for it; the count of two on
  // the next line confirms that.
  EXPECT_THROW(table.AddObject(&ground), std::bad_cast);
  ASSERT_EQ(table.RowCount(), 2);
  // Names are grouped by kind, not by order of adding: the borehole was dropped in last but stands
  // between the ground and the water table.
  EXPECT_EQ(CellText(table, 0, 0), "Stage 1");
  EXPECT_EQ(CellText(table, 0, 1), "Short");
  // The names of a side are separated by commas, with none after the last.
  EXPECT_EQ(CellText(table, 0, 2),
            "Wall 1\nOn retained side: Ground 1, B, Water 1\nOn excavated side: Excavation 1, B, Prop 1");
  EXPECT_EQ(CellText(table, 1, 1), "Long");
  // The first line is kept for the wall. Without one it is empty but its line break remains, so
  // the text starts with a newline.
  EXPECT_EQ(CellText(table, 1, 2), "\nOn retained side: \nOn excavated side: ");
  // A ground alone, and a prop without an excavation.
  Stage sparse("Stage 3", false);
  sparse.Add(o.Keep(NewGround()), 0);
  sparse.Add(o.Keep(NewProp(2)), 1);
  // Rows are appended in the order of the calls, so this stage is row 2 and the earlier rows stay.
  table.AddObject(&sparse);
  ASSERT_EQ(table.RowCount(), 3);
  EXPECT_EQ(CellText(table, 2, 2), "\nOn retained side: Ground 1\nOn excavated side: Prop 1");
}

}  // namespace
