// The object tables' base: a table that keeps its output parameters and
// adds one row per object.
#include <gtest/gtest.h>

#include "engobjprintout.h"
#include "print_testing.h"

namespace {

class NameTable : public EngineeringObjectPrintout {
 public:
  explicit NameTable(const OutputParams &p) : EngineeringObjectPrintout("Things", p) {
    AddTitledColumn("Name", 30, true, AlignTop | AlignLeft, BorderLeft | BorderRight);
    AddTitledColumn("SI", 33, false, AlignTop | AlignCentre, BorderLeft | BorderRight);
  }
  void AddObject(const EngineeringObject *) override {
    auto *r = new Row(this);
    r->AddNextText(IsSI() ? "metric" : "imperial");
    r->AddNextDouble(Datum().Value(), 2, 0x1110);
    AddRow(r);
  }
};

TEST(TableEngObj, KeepsItsOutputParametersAndAddsRows) {
  NameTable si(OutputParams(Quantity<0, 1, 0, double>(12.5), true));
  si.AddObject(nullptr);
  NameTable imperial(OutputParams(Quantity<0, 1, 0, double>(-3.0), false));
  imperial.AddObject(nullptr);
  EXPECT_EQ(si.Name(), "Things");
  EXPECT_FALSE(si.AlwaysFromFirstRow());
  ASSERT_EQ(si.RowCount(), 1);
  EXPECT_EQ(si.GetRow(0)->GetCell(1)->FormatData(), "12.50");
  EXPECT_EQ(imperial.GetRow(0)->GetCell(0)->FormatData(), "imperial");
  EXPECT_EQ(imperial.GetRow(0)->GetCell(1)->FormatData(), "-3.00");
  // A table like any other: it pages and paints.
  auto dc = printtest::PrinterDC(600, TSize(4000, 6000));
  TFont f(printtest::Font(10));
  si.SetFont(&f);
  si.SetWidth(3000);
  EXPECT_GT(si.ObjectHeight(*dc), 0);
}

}  // namespace
