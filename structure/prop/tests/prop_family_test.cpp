// proplib's module, factory, pictures, printed table and symbols.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "cell.h"
#include "dc.h"
#include "gdi.h"
#include "prop.h"
#include "propdll.h"
#include "propfactory.h"
#include "propprintout.h"

namespace {

using Length = Support::Length;
using Flexibility = Support::Flexibility;
using Force = Support::Force;
using Rec = TRecordingSurface;

Length m(double v) { return Length(v); }

// Returns the text as the cell formats it, so the tests compare rounding and units as they are
// printed.
std::string CellText(Row *row, int i) { return row->GetCell(i)->FormatData(); }

// Nothing reaches a screen: the surface keeps each drawing call as a record with its points and
// its pen and brush, which the symbol test reads back.
std::unique_ptr<TDC> RecordingDC() {
  return std::make_unique<TDC>(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
}

std::vector<TPoint> Points(const Rec::Record &r) { return r.points; }

}  // namespace

// Resources are found by number at run time, so a missing or misnumbered one would not stop the
// build; this test is where it shows.
TEST(PropModule, OneModuleEveryStringAndPicture) {
  EXPECT_EQ(PropDLL::Instance(), PropDLL::Instance());
  const std::pair<unsigned, const char *> strings[] = {
      {132, "Permanent"},   {146, "Horizontal spacing"}, {147, "Pre-stress"},     {148, "L/EA"},
      {149, "Temporary"},   {151, "Inclination"},        {600, "Prop"},           {601, "Props"},
      {602, "Horizontal Prop"}, {603, "Raking Prop"},    {718, "Spacing must be > %MIN %UNITS"},
      {719, "Inclination must be > %MIN and <= %MAX\u00B0"}, {721, "EA/L must be > %MIN %UNITS"},
      {804, "Invalid object in Prop table"}, {1003, "Stiffness"}, {1005, "Dimensions"}};
  // The id is added to the message so that a failure in the loop names its string.
  for (const auto &[id, text] : strings) EXPECT_EQ(PropString(id), text) << id;
  HorizontalProp h("H", m(2), m(2), Flexibility(1e-8), Force(0), true);
  RakingProp r("R", m(2), Angle(20.0), m(2), Flexibility(1e-8), Force(0), true);
  for (const Prop *p : std::initializer_list<const Prop *>{&h, &r}) {
    // The bitmaps are new objects owned by the caller, hence the unique pointers.
    std::unique_ptr<TBitmap> large(p->CreateBitmap(true)), small(p->CreateBitmap(false)), icons(p->CreateIconStrip());
    EXPECT_EQ(large->Size(), TSize(56, 56));
    EXPECT_EQ(small->Size(), TSize(20, 20));
    EXPECT_EQ(icons->Size(), TSize(40, 20));
  }
  // KindBitmap picks these two when the screen lacks 256 colours, so CreateBitmap may not load
  // them on the test machine; they are fetched by name instead.
  for (unsigned id : {312, 313}) {
    TBitmap b = TBitmap::FromResource(*PropDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png");
    EXPECT_EQ(b.Size(), TSize(56, 56)) << id;
  }
  // 1 and 3 are the numbers that GetDropCursor and GetCopyCursor return.
  for (const char *cursor : {"cursors/1.png", "cursors/3.png"})
    EXPECT_EQ(TBitmap::FromResource(*PropDLL::Instance(), cursor).Size(), TSize(32, 32));
  // With value_or a missing resource fails the comparison instead of reading an empty optional.
  EXPECT_EQ(PropDLL::Instance()->LoadResource("cursors/3.hot").value_or(""), "1 1\n");
}

TEST(PropFactory, NamePicturesAndPrototypes) {
  PropFactory factory;
  EXPECT_EQ(factory.Name(), "Props");
  // The constructor adds no prototypes. Those appended below belong to the factory, so the test
  // does not delete them.
  EXPECT_TRUE(factory.Prototypes().empty());
  // The stockyard's two prototypes, temporary, with the support defaults.
  factory.AddPrototype(new HorizontalProp("", Support::def_depth, Support::def_horz_spacing,
                                          Support::def_compressibility, Force(0), true));
  factory.AddPrototype(new RakingProp("", Support::def_depth, RakingProp::def_inclination, Support::def_horz_spacing,
                                      Support::def_compressibility, Force(0), true));
  for (const EngineeringObject *p : factory.Prototypes()) EXPECT_TRUE(factory.Contains(p));
  // A dynamic cast of null gives null, so no separate check is needed in Contains.
  EXPECT_FALSE(factory.Contains(nullptr));
  std::unique_ptr<TBitmap> icon(factory.CreateBitmap()), strip(factory.CreateIconStrip());
  EXPECT_EQ(icon->Size(), TSize(20, 20));
  EXPECT_EQ(strip->Size(), TSize(40, 20));
}

TEST(PropPrintout, TitlesColumnsAndRows) {
  // The second parameter selects metric units; the table further down passes false for imperial
  // ones.
  PropPrintout table(OutputParams(m(10), true));
  EXPECT_EQ(table.Name(), "Props");
  EXPECT_EQ(table.RowCount(), 0);
  // An assertion that stops the test, since the loops below index eight columns.
  ASSERT_EQ(table.ColumnCount(), 8);
  struct Col {
    const char *title;
    int width;
    bool fixed;
    int alignment;
  } cols[] = {{"Name\n\n", 30, true, 17},
              {"Type", 20, true, 33},
              {"Depth\n(m)", 15, true, 65},
              {"Horizontal spacing\n(m)", 20, false, 65},
              {"Inclination\n(\u00B0)", 20, false, 65},
              {"Pre-stress\n(kN/prop)", 20, false, 65},
              {"L/EA\n(m/kN)", 20, false, 65},
              {"Other Properties", 20, false, 17}};
  Row *titles = table.ColumnTitleRow();
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CellText(titles, i), cols[i].title);
    EXPECT_EQ(table.GetColumn(i)->Width(), cols[i].width);
    EXPECT_EQ(table.GetColumn(i)->IsFixed(), cols[i].fixed);
    EXPECT_EQ(table.GetColumn(i)->GetAlignment(), cols[i].alignment);
    EXPECT_EQ(table.GetColumn(i)->GetBorder(), 12);
    // The first three titles keep their size, while those from the fourth column on are fitted.
    EXPECT_EQ(titles->GetCell(i)->IsSizeToFit(), i >= 3);
  }

  // A real prop: L/EA 4e-6 m/kN (a 20 m tube of EA 5 GN), which 2 decimals
  // would print as 0.00.
  RakingProp r("P2", m(4), Angle(30.0), m(3), Flexibility(4e-9), Force(150e3), true);
  // A level, permanent and unstressed prop, for the values that the raking one does not show.
  HorizontalProp h("P1", m(2.5), m(1), Flexibility(1e-8), Force(0), false);
  table.AddObject(&r);
  table.AddObject(&h);
  // Forces and L/EA are converted from newtons: 150e3 N prints as 150.00 kN, and 4e-9 m/N times
  // 1000 as 4e-06 m/kN.
  const char *row[] = {"P2", "Raking Prop", "4.00", "3.00", "30.0", "150.00", "4e-06", "Temporary"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(CellText(table.GetRow(0), i), row[i]) << i;
  EXPECT_TRUE(table.GetRow(0)->GetCell(7)->IsSizeToFit());
  // A horizontal prop fills the inclination column too, with zero.
  EXPECT_EQ(CellText(table.GetRow(1), 4), "0.0");
  EXPECT_EQ(CellText(table.GetRow(1), 6), "1e-05");
  EXPECT_EQ(CellText(table.GetRow(1), 7), "Permanent");

  // Imperial: 4 m = 13.1 ft, 3 m = 9.84 ft, 150 kN = 33.7 kip, 3
  // significant digits; L/EA stays in m/kN.
  PropPrintout ft(OutputParams(m(10), false));
  EXPECT_EQ(CellText(ft.ColumnTitleRow(), 2), "Depth\n(ft)");
  EXPECT_EQ(CellText(ft.ColumnTitleRow(), 5), "Pre-stress\n(kip/prop)");
  ft.AddObject(&r);
  const char *imperial[] = {"P2", "Raking Prop", "13.1", "9.84", "30.0", "33.7", "4e-06", "Temporary"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(CellText(ft.GetRow(0), i), imperial[i]) << i;

  // The null pointer is refused before a row is made, so the count stays at the two props added
  // above.
  EXPECT_THROW(table.AddObject(nullptr), std::bad_cast);
  EXPECT_EQ(table.RowCount(), 2);
}

// The points of the symbol, worked from the drawing rules with symbolSize
// 20 and symbolLength 500 (hundredths of a metre, y upwards).
TEST(PropSymbols, TemporaryRakingAndPermanentHorizontalProps) {
  // The expected points hold for these sizes alone, and both are variables that another test could
  // have changed, so the test stops here if they differ.
  ASSERT_EQ(Prop::symbolSize, 20);
  ASSERT_EQ(Prop::symbolLength, 500);
  // Temporary, 30 degrees, 3 m: y = -300, h = 10, t = 0.57735, gap 50.
  RakingProp r("R", m(3), Angle(30.0), m(2), Flexibility(1e-8), Force(0), true);
  auto dc = RecordingDC();
  const std::list<EngineeringObject *> objects{&r};
  {
    // The prop is also the focus, which adds the frame of handles. The inner scope ends the
    // painter before the records are examined.
    Prop::Painter painter(*dc, TRect(0, 0, 10, 10), objects, &r);
    painter(&r);
  }
  Rec &rec = *dc->Recording();
  // Both lines belong to the temporary prop's gap of 500 / 10 = 50 units: the bar at the wall,
  // then the stub leading to the band.
  auto lines = rec.OfKind(Rec::Line_);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Points(lines[0]), (std::vector<TPoint>{{0, -290}, {0, -310}}));  // the bar at the wall
  // The end at -328.87 is cut towards zero, giving -328.
  EXPECT_EQ(Points(lines[1]), (std::vector<TPoint>{{0, -300}, {50, -328}}));  // -300 - 28.87
  auto polygons = rec.OfKind(Rec::Polygon_);
  ASSERT_EQ(polygons.size(), 1u);
  // P0 y = -300 - 28.87 - 10, P1 y = -300 - 288.68 - 10, then 20 up.
  EXPECT_EQ(Points(polygons[0]), (std::vector<TPoint>{{50, -338}, {500, -598}, {500, -578}, {50, -318}}));
  EXPECT_EQ(polygons[0].state.pen.GetColor(), TColor(255, 0, 255));
  EXPECT_EQ(polygons[0].state.brush.GetColor(), TColor(255, 0, 255));
  auto frames = rec.OfKind(Rec::Rectangle_);
  ASSERT_EQ(frames.size(), 1u);
  // Top -300 + 20, bottom trunc(-300 - 288.68) - 20.
  EXPECT_EQ(frames[0].rect, TRect(0, -608, 500, -280));

  // Permanent and horizontal, 2 m: no gap, a level band from the wall.
  HorizontalProp h("H", m(2), m(2), Flexibility(1e-8), Force(0), false);
  auto dc2 = RecordingDC();
  // The list holds both props, but the painter draws just the one it is called with, so a single
  // polygon is expected.
  const std::list<EngineeringObject *> two{&h, &r};
  {
    Prop::Painter painter(*dc2, TRect(0, 0, 10, 10), two, &h);
    painter(&h);
  }
  Rec &rec2 = *dc2->Recording();
  EXPECT_TRUE(rec2.OfKind(Rec::Line_).empty());
  ASSERT_EQ(rec2.OfKind(Rec::Polygon_).size(), 1u);
  // The tangent is zero, so the band lies 10 units either side of -200 along its whole length.
  EXPECT_EQ(Points(rec2.OfKind(Rec::Polygon_)[0]), (std::vector<TPoint>{{0, -210}, {500, -210}, {500, -190}, {0, -190}}));
  ASSERT_EQ(rec2.OfKind(Rec::Rectangle_).size(), 1u);
  // The frame reaches a full symbol size from the axis: -200 - 20 and -200 + 20.
  EXPECT_EQ(rec2.OfKind(Rec::Rectangle_)[0].rect, TRect(0, -220, 500, -180));
  // The painter drew in magenta; once it is gone the context must have its black pen again.
  EXPECT_EQ(dc2->GetPen().GetColor(), TColor::Black);
}
