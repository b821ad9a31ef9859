// The stockyard's factory and the report table of ground surfaces.
#include <iterator>
#include <memory>
#include <typeinfo>

#include "cell.h"
#include "gdi.h"
#include "groundfactory.h"
#include "sitetesting.h"
#include "table.h"

namespace {
using Length = Ground::Length;
Length m(double v) { return Length(v); }
// Returns the text as the cell would print it, units included, so the tests compare finished
// output and not raw values.
std::string CellText(const Table &t, int row, int col) { return t.GetRow(row)->GetCell(col)->FormatData(); }
std::string TitleText(const Table &t, int col) {
  return dynamic_cast<TextCell *>(t.ColumnTitleRow()->GetCell(col))->Text();
}
}  // namespace

TEST(GroundFactoryTest, NameKindsAndPictures) {
  GroundFactory f;
  EXPECT_EQ(f.Name(), "Ground Profiles");
  // A new factory is empty; the prototypes come with AddStandardPrototypes.
  EXPECT_TRUE(f.Prototypes().empty());
  f.AddStandardPrototypes();
  std::vector<int> kinds;
  for (const EngineeringObject *p : f.Prototypes()) {
    EXPECT_EQ(p->Name(), "");
    EXPECT_TRUE(f.Contains(p)) << p->Type();
    kinds.push_back(p->TypeIndex());
  }
  // The prototypes must stand in the order of their type index, one of each kind.
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3}));
  // The second prototype is the rising ground. Casting to a reference throws if another kind
  // stands there, which fails the test.
  EXPECT_EQ(dynamic_cast<const RisingGround &>(**std::next(f.Prototypes().begin())).Slope().Degrees(), 5);
  StrangerObject stranger("x");
  EXPECT_FALSE(f.Contains(&stranger));
  EXPECT_FALSE(f.Contains(nullptr));
  std::unique_ptr<TBitmap> picture(f.CreateBitmap()), strip(f.CreateIconStrip());
  EXPECT_EQ(picture->Width(), 20);
  EXPECT_EQ(picture->Height(), 20);
  EXPECT_EQ(strip->Width(), 80);
  EXPECT_EQ(strip->Height(), 20);
}

TEST(GroundPrintoutTest, ColumnsAndRowsOfEveryKind) {
  // The second argument chooses metric output; the table further down passes false and gets feet.
  GroundPrintout t(OutputParams(m(100), true));
  EXPECT_EQ(t.Name(), "Ground Profiles");
  ASSERT_EQ(t.ColumnCount(), 3);
  const char *titles[] = {"Name", "Type", "Other Properties"};
  const int widths[] = {30, 20, 100};
  const bool fixed[] = {true, true, false};
  const int align[] = {0x11, 0x21, 0x11};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TitleText(t, i), titles[i]);
    EXPECT_EQ(t.GetColumn(i)->Width(), widths[i]);
    EXPECT_EQ(t.GetColumn(i)->IsFixed(), fixed[i]);
    EXPECT_EQ(static_cast<int>(t.GetColumn(i)->GetAlignment()), align[i]);
    EXPECT_EQ(static_cast<int>(t.GetColumn(i)->GetBorder()), 0x0C);
  }
  HorizontalGround level("Level");
  FallingGround falling("Falls", Angle(10));
  // A stepped ground made from a name alone is 1 m high and 1 m wide without a flat, so its slope
  // prints as atan(1 / 1) = 45°.
  SteppedGround step("Step");
  t.AddObject(&level);
  t.AddObject(&falling);
  t.AddObject(&step);
  ASSERT_EQ(t.RowCount(), 3);
  EXPECT_EQ(CellText(t, 0, 0), "Level");
  EXPECT_EQ(CellText(t, 0, 1), "Horizontal Ground");
  // A horizontal ground has nothing to add to its name and type, so the third cell stays empty.
  EXPECT_EQ(CellText(t, 0, 2), "");
  // The slope of a falling ground prints without a sign; the type column tells the direction.
  EXPECT_EQ(CellText(t, 1, 2), "Slope = 10°");
  EXPECT_EQ(CellText(t, 2, 1), "Stepped Ground");
  EXPECT_EQ(CellText(t, 2, 2), "Height = 1 m, Width = 1 m, Flat = 0 m, Slope = 45°");
  // Imperial output: 1 m = 3.28084 ft.
  GroundPrintout ft(OutputParams(m(100), false));
  ft.AddObject(&step);
  EXPECT_EQ(CellText(ft, 0, 2), "Height = 3.28084 ft, Width = 3.28084 ft, Flat = 0 ft, Slope = 45°");
  StrangerObject stranger("x");
  // A foreign object must be refused before a row is added, which the unchanged row count
  // confirms.
  EXPECT_THROW(t.AddObject(&stranger), std::bad_cast);
  EXPECT_EQ(t.RowCount(), 3);
}
