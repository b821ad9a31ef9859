// The report's table of surcharges: columns and exact rows in SI and
// imperial units.
#include <gtest/gtest.h>

#include <typeinfo>

#include "cell.h"
#include "surchprintout.h"
#include "surchtest.h"
#include "test_objects.h"

namespace {

// Reads the cells in column order as their printed text, so one comparison with a Texts list
// checks the wording, the order and the number of cells of a whole row.
std::vector<std::string> Cells(const Row *row) {
  std::vector<std::string> texts;
  for (int i = 0; i < row->CellCount(); ++i) texts.push_back(row->GetCell(i)->FormatData());
  return texts;
}

using Texts = std::vector<std::string>;

}  // namespace

TEST(SurchargePrintoutTest, ColumnsOfTheTable) {
  SurchargePrintout table(OutputParams(Length(0.0), true));
  EXPECT_EQ(table.Name(), "Surcharges");
  EXPECT_EQ(table.RowCount(), 0);
  ASSERT_EQ(table.ColumnCount(), 8);
  EXPECT_EQ(Cells(table.ColumnTitleRow()),
            (Texts{"Name\n", "Type", "Depth\n(m)", "Magnitude", "", "", "", "Other Properties"}));
  const int widths[] = {30, 25, 15, 10, 10, 10, 10, 80};
  const bool fixed[] = {true, true, true, true, true, false, false, false};
  const int align[] = {17, 33, 65, 65, 17, 33, 33, 17};
  const int border[] = {12, 12, 12, 4, 8, 12, 12, 12};
  // The four lists run in step, with the column as index. Columns 3 and 4, which share a title,
  // have the borders 4 and 8, where the other columns have 12. A new column needs an entry in each
  // list and a higher bound here.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(table.GetColumn(i)->Width(), widths[i]) << i;
    EXPECT_EQ(table.GetColumn(i)->IsFixed(), fixed[i]) << i;
    EXPECT_EQ(table.GetColumn(i)->GetAlignment(), align[i]) << i;
    EXPECT_EQ(table.GetColumn(i)->GetBorder(), border[i]) << i;
  }
  // "Magnitude" stands once over the value and the unit column.
  EXPECT_EQ(table.ColumnTitleRow()->GetCell(3)->NextInSpan(), table.ColumnTitleRow()->GetCell(4));
  EXPECT_TRUE(table.ColumnTitleRow()->GetCell(5)->IsSizeToFit());
  EXPECT_TRUE(table.ColumnTitleRow()->GetCell(6)->IsSizeToFit());
  SurchargePrintout imperial(OutputParams(Length(0.0), false));
  EXPECT_EQ(imperial.ColumnTitleRow()->GetCell(2)->FormatData(), "Depth\n(ft)");
}

TEST(SurchargePrintoutTest, RowsInSIUnits) {
  // The length of 10 passed here must not shift the depth column: a depth of 0.5 still prints as
  // 0.50.
  SurchargePrintout table(OutputParams(Length(10.0), true));
  UniformSurcharge u("U1", UniformSurcharge::HALoading, Length(0.5), Action::Permanent, Action::Favourable);
  // The arguments are magnitude, offset, width, method and depth, in base units, so 12500 prints
  // as 12.5 kPa and the last argument as 1.25.
  auto strip = ParaStrip(12500, 1, 2, nullptr, 1.25);
  strip->SetName("S1");
  auto line = PerpLine(7000, 0.5, nullptr, 0);
  line->SetName("L1");
  // Only this line load sets its duration and effect, which gives A and U in its row. The strip
  // and the point keep what the helpers give them and print V and U.
  line->Set(Action::Accidental, Action::Unfavourable);
  auto point = Point(100000, 3, 1.5, nullptr, 2);
  point->SetName("P1");
  // The table gets bare pointers and u lives on the stack, so AddObject must not take ownership.
  table.AddObject(&u);
  table.AddObject(strip.get());
  table.AddObject(line.get());
  table.AddObject(point.get());
  ASSERT_EQ(table.RowCount(), 4);
  EXPECT_EQ(Cells(table.GetRow(0)), (Texts{"U1", "Uniform Surcharge", "0.50", "10.0", "kPa", "P", "F",
                                           "Load type = HA Loading"}));
  EXPECT_EQ(Cells(table.GetRow(1)), (Texts{"S1", "Parallel Strip Surcharge", "1.25", "12.5", "kPa", "V", "U",
                                           ", Offset = 1 m, Width = 2 m"}));
  EXPECT_EQ(Cells(table.GetRow(2)),
            (Texts{"L1", "Perpendicular Line Surcharge", "0.00", "7.0", "kN/m", "A", "U", ", Offset = 0.5 m"}));
  EXPECT_EQ(Cells(table.GetRow(3)), (Texts{"P1", "Point Surcharge", "2.00", "100.0", "kN", "V", "U",
                                           ", Offset = 3 m, Offset (along wall) = 1.5 m"}));
  EXPECT_TRUE(table.GetRow(0)->GetCell(1)->IsSizeToFit());
  // Another kind of object adds nothing.
  TestLoad load("load", Force(1.0));
  EXPECT_THROW(table.AddObject(&load), std::bad_cast);
  // Counting again after the throw shows that the refusal comes before any row is appended; a row
  // added first would make this 5.
  EXPECT_EQ(table.RowCount(), 4);
}

// Imperial magnitudes carry three significant digits: 5 kPa is 0.104
// kip/ft^2, not 0.1.
TEST(SurchargePrintoutTest, RowsInImperialUnits) {
  SurchargePrintout table(OutputParams(Length(0.0), false));
  UniformSurcharge u("U", UniformSurcharge::IsolatedFootpath, Length(0.3048), Action::Variable,
                     Action::Unfavourable);
  // Each factor is one imperial unit in base units: 47880.26 Pa is 1 kip/ft^2, so the magnitude is
  // 12.345 and prints as 12.3. The depth of 3.048 m prints as 10.00 ft, and the width along the
  // wall of 1 m as 3.28084 ft.
  auto area = Area(47880.26 * 12.345, 0.3048, 0, 0.6096, 1, nullptr, 3.048);
  auto line = ParaLine(14593.9029372047 * 0.5, 0.3048);
  // 1234 kip has more digits before the point than the three that are printed, so the cell changes
  // to exponent form, 1.23e+03.
  auto point = Point(4448.22161526 * 1234, 0.3048, 0);
  table.AddObject(&u);
  table.AddObject(area.get());
  table.AddObject(line.get());
  table.AddObject(point.get());
  auto row = [&](int i) { return Cells(table.GetRow(i)); };
  EXPECT_EQ(row(0), (Texts{"U", "Uniform Surcharge", "1.00", "0.104", "kip/ft^2", "V", "U",
                           "Load type = Isolated Footpath"}));
  EXPECT_EQ(row(1)[2], "10.00");
  EXPECT_EQ(row(1)[3], "12.3");
  EXPECT_EQ(row(1)[7], ", Offset = 1 ft, Offset (along wall) = 0 ft, Width = 2 ft, Width (along wall) = 3.28084 ft");
  EXPECT_EQ(row(2)[3], "0.5");
  EXPECT_EQ(row(2)[4], "kip/ft");
  EXPECT_EQ(row(3)[3], "1.23e+03");
  EXPECT_EQ(row(3)[4], "kip");
}
