// Printed lines, the report table and the stockyard's factory.
#include <memory>
#include <sstream>
#include <typeinfo>

#include "cell.h"
#include "gdi.h"
#include "sitetesting.h"
#include "table.h"
#include "tidalwatertable.h"
#include "waterfactory.h"

namespace {

using Length = WaterTable::Length;
using Pressure = WaterTable::Pressure;
Length m(double v) { return Length(v); }

// Prints with the ground surface at 100 m, so a depth of 2.5 m appears as a level of 97.5 mOD. The
// flag chooses between SI and imperial units.
template <class T>
std::string Printed(const T &t, bool si = true) {
  std::ostringstream os;
  t.PrintProperties(os, OutputParams(m(100), si));
  return os.str();
}

std::string CellText(const Table &t, int row, int col) { return t.GetRow(row)->GetCell(col)->FormatData(); }
// The title cell has to be a TextCell, as its text is read without formatting.
std::string TitleText(const Table &t, int col) {
  return dynamic_cast<TextCell *>(t.ColumnTitleRow()->GetCell(col))->Text();
}

}  // namespace

// Compares whole strings, so the order of the lines, the units and the closing newline are fixed
// as well.
TEST(WaterPrintTest, PropertyLines) {
  HydrostaticWaterTable h("h", m(2.5), true, Pressure(0), WaterTable::def_density);
  EXPECT_EQ(Printed(h),
            "Name = h\nType = Hydrostatic Water Table\nDepth = 2.5 m\nLevel = 97.5 mOD\n"
            "Gradient = 9.80665 kN/m^3\nDensity = 1000 kg/m^3\nHydraulically connected to overlying water\n");
  // 1 ft = 0.3048 m; 1 lbf/ft^3 = 157.0875 N/m^3; 1 lb/ft^3 = 16.0185 kg/m^3.
  EXPECT_EQ(Printed(h, false),
            "Name = h\nType = Hydrostatic Water Table\nDepth = 8.2021 ft\nLevel = 319.882 ftOD\n"
            "Gradient = 62.428 lbf/ft^3\nDensity = 62.428 lb/ft^3\nHydraulically connected to overlying water\n");
  // An unconnected table prints its ambient pressure where a connected one prints the connection
  // line; 2500 Pa becomes 2.5 kPa. PrintDetails ends without a newline.
  ConstantWaterTable c("c", m(1), false, Pressure(2500), WaterTable::def_density);
  std::ostringstream details;
  c.PrintDetails(details, OutputParams(m(100), true));
  EXPECT_EQ(details.str(), "Ambient pressure = 2.5 kPa");
  std::ostringstream none;
  StandingWaterTable("s").PrintDetails(none, OutputParams());
  EXPECT_EQ(none.str(), "");

  TidalWaterTable t("t", m(2), m(1), m(1.5), m(2.5), m(3), WaterTable::def_density);
  // The tides follow the common lines, spring before neap and high before low, with levels taken
  // from the same 100 m: a high tide at 1 m gives 99 mOD.
  EXPECT_EQ(Printed(t),
            "Name = t\nType = Tidal Water Table\nDepth = 2 m\nLevel = 98 mOD\nGradient = 9.80665 kN/m^3\n"
            "Density = 1000 kg/m^3\n"
            "Spring tide:\n+High tide = 1 m: Level = 99 mOD\n+Low tide = 3 m: Level = 97 mOD\n"
            "Neap tide:\n+High tide = 1.5 m: Level = 98.5 mOD\n+Low tide = 2.5 m: Level = 97.5 mOD\n");
}

// The units are chosen when the printout is built and show in both the column titles and the
// cells.
TEST(WaterPrintTest, ReportTableInEitherUnits) {
  HydrostaticWaterTable h("h", m(2.5), true, Pressure(0), WaterTable::def_density);
  DryWaterTable dry("dry", m(1));
  WaterTablePrintout si(OutputParams(m(100), true));
  EXPECT_EQ(si.Name(), "Water Tables");
  ASSERT_EQ(si.ColumnCount(), 5);
  EXPECT_EQ(TitleText(si, 0), "Name\n");
  EXPECT_EQ(TitleText(si, 1), "Type");
  EXPECT_EQ(TitleText(si, 2), "Depth\n(m)");
  EXPECT_EQ(TitleText(si, 3), "Gradient\n(kN/m^3)");
  EXPECT_EQ(TitleText(si, 4), "Other Properties");
  EXPECT_TRUE(si.ColumnTitleRow()->GetCell(3)->IsSizeToFit());
  EXPECT_FALSE(si.ColumnTitleRow()->GetCell(2)->IsSizeToFit());
  // Expected layout of the five columns, indexed by column number.
  const int widths[] = {30, 20, 15, 15, 70};
  const bool fixed[] = {true, true, false, false, false};
  const int align[] = {0x11, 0x21, 0x41, 0x41, 0x11};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(si.GetColumn(i)->Width(), widths[i]);
    EXPECT_EQ(si.GetColumn(i)->IsFixed(), fixed[i]);
    EXPECT_EQ(static_cast<int>(si.GetColumn(i)->GetAlignment()), align[i]);
    EXPECT_EQ(static_cast<int>(si.GetColumn(i)->GetBorder()), 0x0C);
  }
  si.AddObject(&h);
  // The cast hands the table over as a plain EngineeringObject, the way the stranger is passed
  // below. A water table is accepted on this route and another object is refused.
  si.AddObject(static_cast<const EngineeringObject *>(&dry));
  ASSERT_EQ(si.RowCount(), 2);
  EXPECT_EQ(CellText(si, 0, 0), "h");
  EXPECT_EQ(CellText(si, 0, 1), "Hydrostatic Water Table");
  // Cells show two decimals, so 9.80665 becomes 9.81, whereas the property lines above print more
  // digits.
  EXPECT_EQ(CellText(si, 0, 2), "2.50");
  EXPECT_EQ(CellText(si, 0, 3), "9.81");
  EXPECT_EQ(CellText(si, 0, 4), "Hydraulically connected to overlying water");
  EXPECT_TRUE(si.GetRow(0)->GetCell(1)->IsSizeToFit());
  EXPECT_EQ(CellText(si, 1, 3), "0.00");
  StrangerObject stranger("x");
  EXPECT_THROW(si.AddObject(static_cast<const EngineeringObject *>(&stranger)), std::bad_cast);
  // The refused object must leave no half-filled row behind.
  EXPECT_EQ(si.RowCount(), 2);

  WaterTablePrintout imperial(OutputParams(m(100), false));
  EXPECT_EQ(TitleText(imperial, 2), "Depth\n(ft)");
  EXPECT_EQ(TitleText(imperial, 3), "Gradient\n(lbf/ft^3)");
  imperial.AddObject(&h);
  EXPECT_EQ(CellText(imperial, 0, 2), "8.20");   // 2.5 / 0.3048
  EXPECT_EQ(CellText(imperial, 0, 3), "62.43");  // 9806.65 / 157.0875
}

// A new factory has a name and pictures but no prototypes until AddStandardPrototypes is called.
TEST(WaterFactoryTest, NameLooksAndTheStockyardsPrototypes) {
  WaterTableFactory f;
  EXPECT_EQ(f.Name(), "Water Tables");
  EXPECT_TRUE(f.Prototypes().empty());
  std::unique_ptr<TBitmap> picture(f.CreateBitmap()), strip(f.CreateIconStrip());
  EXPECT_EQ(picture->Size(), TSize(20, 20));
  EXPECT_EQ(strip->Size(), TSize(160, 20));
  f.AddStandardPrototypes();
  // The order in which the prototypes are offered. It differs from TypeIndex, where the dry table
  // is 5 and the standing one 6, so neither can serve as an index into the other.
  const char *order[] = {"Hydrostatic Water Table", "Dry Water Table", "Standing Water Table",
                         "Constant Water Table", "Hydrodynamic Water Table", "Linear Seepage Water Table",
                         "Inverted Water Table", "Tidal Water Table"};
  // Stops here unless there are eight, which keeps order[i++] inside the array.
  ASSERT_EQ(f.Prototypes().size(), 8u);
  int i = 0;
  for (const EngineeringObject *p : f.Prototypes()) {
    EXPECT_EQ(p->Type(), order[i++]);
    EXPECT_EQ(p->Name(), "");
    EXPECT_TRUE(p->IsValid());
    EXPECT_TRUE(f.Contains(p));
    // The list holds EngineeringObject pointers, so depth and density need the cast to WaterTable.
    EXPECT_EQ(dynamic_cast<const WaterTable *>(p)->Depth().Value(), 0);
    EXPECT_EQ(dynamic_cast<const WaterTable *>(p)->Density().Value(), 1000);
  }
  StrangerObject stranger("x");
  // Contains answers false for a foreign object and for null, without throwing.
  EXPECT_FALSE(f.Contains(&stranger));
  EXPECT_FALSE(f.Contains(nullptr));
}
