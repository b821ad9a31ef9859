// The stockyard's factory and the report table of excavations.
#include <memory>
#include <typeinfo>

#include "cell.h"
#include "excavfactory.h"
#include "gdi.h"
#include "sitetesting.h"
#include "table.h"

namespace {
using Length = Excavation::Length;
Length m(double v) { return Length(v); }
// Row 0 is the first object added: the titles are held in a row of their own, which TitleText
// reads.
std::string CellText(const Table &t, int row, int col) { return t.GetRow(row)->GetCell(col)->FormatData(); }
std::string TitleText(const Table &t, int col) {
  return dynamic_cast<TextCell *>(t.ColumnTitleRow()->GetCell(col))->Text();
}
}  // namespace

TEST(ExcavationFactoryTest, NameKindsAndPictures) {
  ExcavationFactory f;
  EXPECT_EQ(f.Name(), "Excavations");
  EXPECT_TRUE(f.Prototypes().empty());
  // A new factory is empty until this call, which adds one prototype of each kind in the order of
  // their type indices.
  f.AddStandardPrototypes();
  std::vector<int> kinds;
  for (const EngineeringObject *p : f.Prototypes()) {
    EXPECT_EQ(p->Name(), "");
    EXPECT_TRUE(p->IsValid()) << p->Type();
    EXPECT_TRUE(f.Contains(p)) << p->Type();
    // The cast to a reference throws if a prototype is not an excavation.
    EXPECT_EQ(dynamic_cast<const Excavation &>(*p).Depth().Value(), 2.5);
    kinds.push_back(p->TypeIndex());
  }
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3}));
  StrangerObject stranger("x");
  EXPECT_FALSE(f.Contains(&stranger));
  EXPECT_FALSE(f.Contains(nullptr));
  std::unique_ptr<TBitmap> picture(f.CreateBitmap()), strip(f.CreateIconStrip());
  EXPECT_EQ(picture->Width(), 20);
  EXPECT_EQ(strip->Width(), 80);
  EXPECT_EQ(strip->Height(), 20);
}

TEST(ExcavationPrintoutTest, ColumnsInEitherUnitsAndPlanCells) {
  // The second parameter chooses the units: true gives metres, false feet, in the titles as well
  // as in the cells.
  ExcavationPrintout t(OutputParams(m(100), true));
  EXPECT_EQ(t.Name(), "Excavations");
  ASSERT_EQ(t.ColumnCount(), 6);
  const char *titles[] = {"Name\n", "Type", "Depth\n(m)", "Plan length\n(m)", "Plan breadth\n(m)",
                          "Other Properties"};
  const int widths[] = {30, 20, 15, 15, 15, 100};
  const int align[] = {17, 33, 65, 65, 65, 17};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(TitleText(t, i), titles[i]);
    EXPECT_EQ(t.GetColumn(i)->Width(), widths[i]);
    // The last column, with the other properties, is the only one that is not fixed.
    EXPECT_EQ(t.GetColumn(i)->IsFixed(), i < 5);
    EXPECT_EQ(static_cast<int>(t.GetColumn(i)->GetAlignment()), align[i]);
    EXPECT_EQ(static_cast<int>(t.GetColumn(i)->GetBorder()), 0x0C);
  }
  HorizontalExcavation flat("Flat", m(2.5));
  RisingExcavation rising("Rises", m(3), Angle(10));
  // The breadth stays unset, and one missing dimension is enough to blank both plan cells.
  rising.PlanLength(m(20));
  Berm berm("Berm", m(4), m(2), m(1), m(1), m(30), m(12.4));
  t.AddObject(&flat);
  t.AddObject(&rising);
  t.AddObject(&berm);
  ASSERT_EQ(t.RowCount(), 3);
  EXPECT_EQ(CellText(t, 0, 0), "Flat");
  EXPECT_EQ(CellText(t, 0, 1), "Horizontal Excavation");
  EXPECT_EQ(CellText(t, 0, 2), "2.50");
  EXPECT_EQ(CellText(t, 0, 3), "-");
  EXPECT_EQ(CellText(t, 0, 5), "");
  // Only a plan length: "-" in both plan cells.
  EXPECT_EQ(CellText(t, 1, 3), "-");
  EXPECT_EQ(CellText(t, 1, 4), "-");
  EXPECT_EQ(CellText(t, 1, 5), "Slope = 10°");
  // Plan dimensions are printed with one decimal, the depth with two.
  EXPECT_EQ(CellText(t, 2, 3), "30.0");
  EXPECT_EQ(CellText(t, 2, 4), "12.4");
  // The slope is worked out from the other values: a height of 1 m over a width of 2 m is
  // atan(0.5) = 26.5651°. The depth is not repeated, as it has its own column.
  EXPECT_EQ(CellText(t, 2, 5), "Height = 1 m, Width = 2 m, Flat = 1 m, Slope = 26.5651°");
  // Imperial: 2.5 m / 0.3048 = 8.2021 ft.
  ExcavationPrintout ft(OutputParams(m(100), false));
  EXPECT_EQ(TitleText(ft, 2), "Depth\n(ft)");
  EXPECT_EQ(TitleText(ft, 4), "Plan breadth\n(ft)");
  ft.AddObject(&flat);
  EXPECT_EQ(CellText(ft, 0, 2), "8.20");
  StrangerObject stranger("x");
  // The object is refused before a row is added, so the count below is still 3.
  EXPECT_THROW(t.AddObject(&stranger), std::bad_cast);
  EXPECT_EQ(t.RowCount(), 3);
}
