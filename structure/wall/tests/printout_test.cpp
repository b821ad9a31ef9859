// The printed tables of walls, interfaces, wall sections and sheet-pile
// sections: names, column titles with their units, and exact rows in SI
// and imperial units (numbers worked out by hand from the unit factors:
// 1 ft = 0.3048 m, 1 in = 0.0254 m, 1 lb = 0.45359237 kg).
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "boredpilewall.h"
#include "diaphragmwall.h"
#include "sheetpilewall.h"
#include "wallprintout.h"
#include "walltest.h"

namespace {

Length M(double v) { return Length(v); }
// Both sets share a datum of zero and differ only in the flag that selects SI or imperial output.
const OutputParams SI(M(0), true), Imperial(M(0), false);

// Collects the title of each column as it is printed, with the line feed and unit, so a wrong unit
// fails the comparison as well as a wrong label.
std::vector<std::string> Titles(const Table &t) {
  std::vector<std::string> out;
  for (int c = 0; c < t.ColumnCount(); ++c) out.push_back(t.ColumnTitleRow()->GetCell(c)->FormatData());
  return out;
}

// Counts the row's own cells and not the table's columns, so a row with a cell too few or too many
// does not match the expected texts.
std::vector<std::string> RowText(const Table &t, int r) {
  std::vector<std::string> out;
  Row *row = t.GetRow(r);
  for (int c = 0; c < row->CellCount(); ++c) out.push_back(row->GetCell(c)->FormatData());
  return out;
}

using Texts = std::vector<std::string>;

}  // namespace

TEST(WallTables, WallsInSIAndImperialUnits) {
  DiaphragmWall d("Quay wall", M(12.5), M(0.5), M(1.0), nullptr);
  WallPrintout si(SI);
  EXPECT_EQ(si.Name(), "Retaining Walls");
  EXPECT_EQ(si.RowCount(), 0);  // titles only until a wall is added
  EXPECT_EQ(Titles(si), (Texts{"Name\n", "Type", "Depth of toe\nm", "Upstand\nm", "Material", "Density\nkg/m^3",
                               "E\nGPa"}));
  si.AddObject(&d);
  EXPECT_EQ(RowText(si, 0), (Texts{"Quay wall", "Diaphragm Wall", "12.50", "0.50", "Concrete", "2400", "33.0"}));
  EXPECT_EQ(si.GetColumn(0)->Width(), 30);
  EXPECT_TRUE(si.GetColumn(0)->IsFixed());
  EXPECT_FALSE(si.GetColumn(2)->IsFixed());
  EXPECT_EQ(si.GetColumn(2)->GetAlignment(), AlignTop | AlignRight);
  EXPECT_EQ(si.GetColumn(1)->GetAlignment(), AlignTop | AlignCentre);
  EXPECT_EQ(si.GetColumn(3)->GetBorder(), BorderLeft | BorderRight);

  WallPrintout imp(Imperial);
  EXPECT_EQ(Titles(imp), (Texts{"Name\n", "Type", "Depth of toe\nft", "Upstand\nft", "Material",
                                "Density\nlb/ft^3", "E\ntonf/ft^2"}));
  imp.AddObject(&d);
  // 12.5 m = 41.01 ft, 0.5 m = 1.640 ft, 2400 kg/m^3 = 149.8 lb/ft^3,
  // 33 GPa = 307687 tonf/ft^2: three significant digits.
  EXPECT_EQ(RowText(imp, 0), (Texts{"Quay wall", "Diaphragm Wall", "41", "1.64", "Concrete", "150", "3.08e+05"}));

  // The failed call must leave the table alone: the count below is still the one row of the Quay
  // wall.
  EXPECT_THROW(si.AddObject(nullptr), std::bad_cast);
  EXPECT_EQ(si.RowCount(), 1);
}

TEST(WallTables, InterfacesOneRowOrTwo) {
  SecantPileWall a("A", M(10), M(0), M(1.05), M(0.9), nullptr), b("B", M(10), M(0), M(1.05), M(0.9), nullptr);
  // Only b gets a custom interface, so a takes one row and b two, three in all.
  b.SetInterface(new CustomSoilStructureInterface);
  WallPrintoutExtra t(SI);
  EXPECT_EQ(t.Name(), "Retaining Walls : Soil-structure Interface");
  EXPECT_EQ(Titles(t), (Texts{"Name", "Soil-structure Interface", "δ/φ", "a/c'", "a/cu", "Adhesion limit\nkPa"}));
  t.AddObject(&a);
  t.AddObject(&b);
  ASSERT_EQ(t.RowCount(), 3);
  EXPECT_EQ(RowText(t, 0), (Texts{"A", "As specified in design standard", "", "", "", ""}));
  // The active row comes first. Its friction ratio and adhesion limit, 0.67 and 50.0, differ from
  // the passive 0.50 and 25.0, so exchanged rows would be noticed.
  EXPECT_EQ(RowText(t, 1), (Texts{"B", "Custom Interface", "0.67", "0.00", "0.50", "50.0"}));
  EXPECT_EQ(RowText(t, 2), (Texts{"", "", "0.50", "0.00", "0.50", "25.0"}));
  WallPrintoutExtra imp(Imperial);
  imp.AddObject(&b);
  EXPECT_EQ(Titles(imp).back(), "Adhesion limit\nkip/ft^2");
  // 50 kPa = 1.044 kip/ft^2, 25 kPa = 0.522.
  EXPECT_EQ(RowText(imp, 0).back(), "1.04");
  // The same three significant digits give three decimals here and two in the active row.
  EXPECT_EQ(RowText(imp, 1).back(), "0.522");
}

TEST_F(DatabaseTest, SectionTablesInSIAndImperialUnits) {
  // Needed before any section value is read, because the sections below take their numbers from
  // the database.
  UseLibraryDatabase();
  // An Ostrel made without a name is WH25, the section expected in the rows below.
  SheetPileWall w("Cofferdam", M(10), M(0), new Ostrel, nullptr);
  DiaphragmWall d("Quay wall", M(12.5), M(0.5), M(1.0), nullptr);
  WallSectionPrintout si(SI);
  EXPECT_EQ(si.Name(), "Retaining Wall sections");
  EXPECT_EQ(Titles(si), (Texts{"Name\n", "Section", "Sectional area\ncm^2/m", "Moment of inertia\ncm^4/m",
                               "Section modulus\ncm^3/m"}));
  si.AddObject(&w);
  si.AddObject(&d);
  EXPECT_EQ(RowText(si, 0), (Texts{"Cofferdam", "Sheet pile section = WH25", "200", "56375", "2500"}));
  // For a width of 1 m the area is 1 m^2/m = 10000 cm^2/m, the inertia 1/12 m^4/m = 8333333 cm^4/m
  // and the modulus 1/6 m^3/m = 166667 cm^3/m.
  EXPECT_EQ(RowText(si, 1), (Texts{"Quay wall", "Width = 1 m", "10000", "8333333", "166667"}));
  // WH25: 199.7 cm^2/m = 9.43 in^2/ft, 56375 cm^4/m = 0.0199 ft^4/ft,
  // 2500 cm^3/m = 0.0269 ft^3/ft.
  WallSectionPrintout imp(Imperial);
  EXPECT_EQ(Titles(imp)[2], "Sectional area\nin^2/ft");
  imp.AddObject(&w);
  EXPECT_EQ(RowText(imp, 0), (Texts{"Cofferdam", "Sheet pile section = WH25", "9.43", "0.0199", "0.0269"}));

  // A section never looked up prints after one look-up.
  Ostrel never("WH25");
  SheetPilePrintout p(SI);
  EXPECT_EQ(p.Name(), "Sheet pile sections");
  EXPECT_EQ(Titles(p), (Texts{"Section\n", "b\nmm", "h\nmm", "d\nmm", "t\nmm", "f\nmm", "A\ncm^2/m", "m/L\nkg/m",
                              "m/A\nkg/m^2", "I\ncm^4/m", "Z\ncm^3/m"}));
  p.AddObject(&never);
  // Printing has loaded the section itself, so the imperial table below uses the values already
  // held.
  EXPECT_TRUE(never.IsLoaded());
  EXPECT_EQ(RowText(p, 0),
            (Texts{"WH25", "600", "451", "13.6", "9.9", "284", "200", "94.1", "156.8", "56375", "2500"}));
  SheetPilePrintout pi(Imperial);
  pi.AddObject(&never);
  EXPECT_EQ(Titles(pi)[1], "b\nin");
  // Thickness shows how significant digits work: 13.6 mm / 25.4 = 0.5354 in prints as "0.535",
  // while 9.9 mm / 25.4 = 0.3898 in rounds to 0.390 and prints without its last zero.
  EXPECT_EQ(RowText(pi, 0),
            (Texts{"WH25", "23.6", "17.8", "0.535", "0.39", "11.2", "9.43", "63.2", "32.1", "0.0199", "0.0269"}));
  // The database's failure adds no row.
  Ostrel missing("WH99");
  EXPECT_THROW(p.AddObject(&missing), Exception);
  SheetPileWall m("m", M(10), M(0), new Ostrel("WH99"), nullptr);
  // The wall itself is valid here; the exception comes from its section, which the database does
  // not hold.
  EXPECT_THROW(si.AddObject(&m), Exception);
  p.AddObject(nullptr);  // a sheet-pile wall without a section has no row
  // Only the section WH25 has a row: neither the unknown WH99 nor the null pointer added one. The
  // table of wall sections likewise keeps just its two rows, Cofferdam and Quay wall.
  EXPECT_EQ(p.RowCount(), 1);
  EXPECT_EQ(si.RowCount(), 2);
}
