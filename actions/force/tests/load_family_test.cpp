// forcelib's module, factory, pictures, printed table and symbols.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "cell.h"
#include "dc.h"
#include "gdi.h"
#include "load.h"
#include "loaddll.h"
#include "loadfactory.h"
#include "loadprintout.h"
#include "record_checks.h"

namespace {

using Length = Load::Length;
using LineForce = Load::LineForce;
using LineMoment = Load::LineMoment;
using Rec = TRecordingSurface;

Length m(double v) { return Length(v); }
// Loads hold newtons per metre, so kNm(100) gives a Value() of 100e3; the tests below compare
// against that base unit.
LineForce kNm(double v) { return LineForce(v * 1e3); }
LineMoment kNmm(double v) { return LineMoment(v * 1e3); }

std::string CellText(Row *row, int i) { return row->GetCell(i)->FormatData(); }

std::unique_ptr<TDC> RecordingDC() {
  // The context takes over the surface, and the tests reach it again through Recording() to read
  // back what was drawn.
  return std::make_unique<TDC>(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
}

// A drawing of another family, which the load painter and factory pass over.
class Stranger : public Action {
 public:
  Stranger() : Action("s", Variable, Unfavourable) {}
  EngineeringObject *Clone() const override { return new Stranger(*this); }
  void Copy(const EngineeringObject &) override {}
  std::string RegistryName() const override { return "Stranger"; }
  std::string FileExtension() const override { return "x"; }
  std::string Type() const override { return "Stranger"; }
  TBitmap *CreateBitmap(bool) const override { return nullptr; }
  TBitmap *CreateIconStrip() const override { return nullptr; }
  int TypeIndex() const override { return 0; }
  // Answers true at any point, so a Stranger is never passed over because of its position, just
  // because of its type.
  bool IsAt(const Length &, const Length &) const override { return true; }
  Sheet *CreateUI(const Length &, const std::list<EngineeringObject *> &, bool, TWindow *) override { return nullptr; }
  double MagnitudeValue() const override { return 1; }
  std::string MagnitudeUnits() const override { return ""; }
};

}  // namespace

TEST(LoadModule, OneModuleEveryStringAndPicture) {
  // Two calls must give the same pointer: the module is one shared object.
  EXPECT_EQ(LoadDLL::Instance(), LoadDLL::Instance());
  const std::pair<unsigned, const char *> strings[] = {
      {130, "Magnitude"},    {131, "Duration"},      {132, "Permanent"},   {133, "Variable"},
      {134, "Accidental"},   {157, "Offset"},        {600, "Imposed Load"}, {601, "Imposed Loads"},
      {602, "Vertical Force"}, {603, "Shear"},       {604, "Moment"},      {610, "Downwards"},
      {611, "Upwards"},      {620, "Out of Wall"},   {621, "Into Wall"},   {630, "Hogging"},
      {631, "Sagging"},      {725, "Magnitude must be > %MIN %UNITS"},
      {804, "Invalid object in Imposed Load table"}, {1002, "Magnitude"}, {1005, "Dimensions"}};
  for (const auto &[id, text] : strings) EXPECT_EQ(ForceString(id), text) << id;
  // These four are the small pictures, 20 pixels square, one of them outside the run of the other
  // three ids.
  for (unsigned id : {302, 303, 304, 300}) {
    TBitmap b = TBitmap::FromResource(*LoadDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png");
    EXPECT_EQ(b.Size(), TSize(20, 20)) << id;
  }
  // The bound is inclusive, so twelve large pictures are loaded, 312 to 323.
  for (unsigned id = 312; id <= 323; ++id) {
    TBitmap b = TBitmap::FromResource(*LoadDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png");
    EXPECT_EQ(b.Size(), TSize(56, 56)) << id;
  }
  for (const char *cursor : {"cursors/1.png", "cursors/3.png"}) {
    TBitmap b = TBitmap::FromResource(*LoadDLL::Instance(), cursor);
    EXPECT_EQ(b.Size(), TSize(32, 32));
  }
  // LoadResource gives an optional; an absent resource turns into empty text here and fails the
  // comparison instead of throwing.
  EXPECT_EQ(LoadDLL::Instance()->LoadResource("cursors/1.hot").value_or(""), "1 1\n");
}

TEST(LoadModule, KindsGiveTheirPictures) {
  VerticalForce vf("vf", kNm(100), m(0), m(0), Action::Variable, Action::Unfavourable);
  Shear h("h", kNm(100), m(0), Action::Variable, Action::Unfavourable);
  Moment mo("m", kNmm(500), m(0), Action::Variable, Action::Unfavourable);
  for (const Load *load : std::initializer_list<const Load *>{&vf, &h, &mo}) {
    // The Create functions hand over new bitmaps, so the caller must own them; the unique_ptrs
    // free them after each round.
    std::unique_ptr<TBitmap> large(load->CreateBitmap(true)), small(load->CreateBitmap(false)),
        icons(load->CreateIconStrip());
    EXPECT_EQ(large->Size(), TSize(56, 56));
    EXPECT_EQ(small->Size(), TSize(20, 20));
    // The strip is as wide as three small pictures side by side, 3 x 20 = 60, and equally high.
    EXPECT_EQ(icons->Size(), TSize(60, 20));
  }
}

TEST(LoadFactory, NameContainsAndPrototypes) {
  LoadFactory factory;
  EXPECT_EQ(factory.Name(), "Imposed Loads");
  // A new factory starts without prototypes; they have to be added from outside before there is
  // anything to offer.
  EXPECT_TRUE(factory.Prototypes().empty());
  // The stockyard's prototypes: class defaults and the action defaults.
  factory.AddPrototype(new VerticalForce("", VerticalForce::def_magnitude, Load::def_depth, VerticalForce::def_offset,
                                         Action::def_duration, Action::def_effect));
  factory.AddPrototype(new Shear("", Shear::def_magnitude, Load::def_depth, Action::def_duration, Action::def_effect));
  factory.AddPrototype(new Moment("", Moment::def_magnitude, Load::def_depth, Action::def_duration, Action::def_effect));
  // Stops the test here on a wrong count, because front() and back() below need a filled list.
  ASSERT_EQ(factory.Prototypes().size(), 3u);
  // Prototypes keep the order in which they were added, so the vertical force is at the front and
  // the moment at the back.
  const auto *vf = dynamic_cast<const VerticalForce *>(factory.Prototypes().front());
  ASSERT_NE(vf, nullptr);
  EXPECT_EQ(vf->Magnitude().Value(), 100e3);
  EXPECT_EQ(vf->Offset().Value(), 0.0);
  EXPECT_EQ(vf->Depth().Value(), 0.0);
  EXPECT_EQ(dynamic_cast<const Moment *>(factory.Prototypes().back())->Magnitude().Value(), 500e3);
  for (const EngineeringObject *p : factory.Prototypes()) EXPECT_TRUE(factory.Contains(p));
  // Contains goes by the kind of object, not by membership of the prototype list: a foreign type
  // is refused, and a null pointer gives false rather than a crash.
  Stranger s;
  EXPECT_FALSE(factory.Contains(&s));
  EXPECT_FALSE(factory.Contains(nullptr));
  std::unique_ptr<TBitmap> icon(factory.CreateBitmap()), strip(factory.CreateIconStrip());
  EXPECT_EQ(icon->Size(), TSize(20, 20));
  EXPECT_EQ(strip->Size(), TSize(60, 20));
}

TEST(LoadPrintout, TitlesAndColumns) {
  // The flag true asks for metric titles; the table built with false further down shows feet in
  // the depth column.
  LoadPrintout table(OutputParams(m(0), true));
  EXPECT_EQ(table.Name(), "Imposed Loads");
  EXPECT_EQ(table.RowCount(), 0);
  // The loop below indexes cells and columns up to 7, so a different count must end the test
  // first.
  ASSERT_EQ(table.ColumnCount(), 8);
  struct Col {
    const char *title;
    int width;
    bool fixed;
    int alignment, border;
    bool fit;
  } cols[] = {{"Name\n", 30, true, 17, 12, false},     {"Type", 20, true, 33, 12, true},
              {"Depth\n(m)", 15, true, 65, 12, false}, {"Magnitude", 10, true, 65, 4, false},
              {"", 10, true, 17, 8, false},            {"Duration", 20, false, 36, 12, true},
              {"Effect", 20, false, 33, 12, true},     {"Other Properties", 80, false, 17, 12, false}};
  // The title row belongs to the table; it is read through a plain pointer and not deleted.
  Row *titles = table.ColumnTitleRow();
  for (int i = 0; i < 8; ++i) {
    // Adds the column index to a failure message, since the checks inside the loop look alike for
    // the eight columns.
    SCOPED_TRACE(i);
    EXPECT_EQ(CellText(titles, i), cols[i].title);
    EXPECT_EQ(table.GetColumn(i)->Width(), cols[i].width);
    EXPECT_EQ(table.GetColumn(i)->IsFixed(), cols[i].fixed);
    EXPECT_EQ(table.GetColumn(i)->GetAlignment(), cols[i].alignment);
    EXPECT_EQ(table.GetColumn(i)->GetBorder(), cols[i].border);
    EXPECT_EQ(titles->GetCell(i)->IsSizeToFit(), cols[i].fit);
  }
  // "Magnitude" stands once over the value and unit columns.
  EXPECT_EQ(titles->GetCell(3)->NextInSpan(), titles->GetCell(4));
  LoadPrintout imperial(OutputParams(m(0), false));
  EXPECT_EQ(CellText(imperial.ColumnTitleRow(), 2), "Depth\n(ft)");
}

TEST(LoadPrintout, RowsOfEachKind) {
  // The 10 m given here does not shift the depth column: the force at 2 m still prints as 2.00.
  LoadPrintout table(OutputParams(m(10), true));
  VerticalForce vf("VF1", kNm(100), m(2), m(0.5), Action::Variable, Action::Unfavourable);
  Moment hog("M+", kNmm(500), m(1), Action::Permanent, Action::Favourable);
  Moment sag("M-", kNmm(-500), m(1), Action::Accidental, Action::Favourable);
  Shear h("H", kNm(-20), m(3.25), Action::Variable, Action::Favourable);
  // Rows follow the order of the AddObject calls, so rows 0 to 3 are vertical force, hogging
  // moment, sagging moment and shear.
  for (const Load *load : std::initializer_list<const Load *>{&vf, &hog, &sag, &h}) table.AddObject(load);
  ASSERT_EQ(table.RowCount(), 4);
  Row *r = table.GetRow(0);
  // Magnitude and unit fill two separate cells, 3 and 4. The last cell repeats the magnitude in a
  // shorter form, 100 instead of 100.0, and adds the offset, which has no column of its own.
  const char *vfRow[] = {"VF1", "Vertical Force", "2.00", "100.0", "kN/m", "Variable", "Unfavourable",
                         "Magnitude = 100 kN/m, Offset = 0.5 m"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(CellText(r, i), vfRow[i]) << i;
  EXPECT_TRUE(r->GetCell(5)->IsSizeToFit());
  EXPECT_TRUE(r->GetCell(6)->IsSizeToFit());
  EXPECT_EQ(CellText(table.GetRow(1), 3), "500.0");
  EXPECT_EQ(CellText(table.GetRow(1), 4), "kNm/m");
  EXPECT_EQ(CellText(table.GetRow(1), 5), "Permanent");
  EXPECT_EQ(CellText(table.GetRow(1), 6), "Favourable");
  // The printed table keeps the sign of the magnitude, unlike the property sheet, which shows the
  // size and a direction button.
  EXPECT_EQ(CellText(table.GetRow(2), 3), "-500.0");
  EXPECT_EQ(CellText(table.GetRow(2), 5), "Accidental");
  EXPECT_EQ(CellText(table.GetRow(3), 2), "3.25");
  EXPECT_EQ(CellText(table.GetRow(3), 3), "-20.0");
  // A shear has no offset to report, and its last cell stays empty altogether, without even the
  // magnitude.
  EXPECT_EQ(CellText(table.GetRow(3), 7), "");

  // Imperial: 5 kN/m is 0.343 kip/ft (5 / 14.5939), 3 significant digits;
  // 500 kNm/m is 112 ft-kip/ft (500 / 4.44822).
  LoadPrintout ft(OutputParams(m(0), false));
  Shear small("h", kNm(5), m(1), Action::Variable, Action::Unfavourable);
  ft.AddObject(&small);
  // The same moment is printed by both tables, which shows that the units come from the table's
  // OutputParams and not from the load.
  ft.AddObject(&hog);
  EXPECT_EQ(CellText(ft.GetRow(0), 3), "0.343");
  EXPECT_EQ(CellText(ft.GetRow(0), 4), "kip/ft");
  EXPECT_EQ(CellText(ft.GetRow(1), 3), "112");
  EXPECT_EQ(CellText(ft.GetRow(1), 4), "ft-kip/ft");

  Stranger s;
  // Both a foreign object and a null pointer must end in std::bad_cast, and the row count
  // afterwards shows that neither attempt left a half-made row behind.
  EXPECT_THROW(table.AddObject(&s), std::bad_cast);
  EXPECT_THROW(table.AddObject(nullptr), std::bad_cast);
  EXPECT_EQ(table.RowCount(), 4);
}

// The points of each symbol, worked from the drawing rules with symbolSize
// 80 and symbolLength 200 (drawing units: centimetres, y upwards).
TEST(LoadSymbols, PointsOfTheThreeSymbolsAndTheirHandles) {
  // The expected points below are fixed numbers for these two sizes. The sizes can be changed at
  // run time, so a changed value must stop the test before it reports misleading differences.
  ASSERT_EQ(Load::symbolSize, 80);
  ASSERT_EQ(Load::symbolLength, 200);
  // One expected drawing. An empty arcBox marks a symbol with a straight shaft, and the loop uses
  // this to choose between the line checks and the arc checks.
  struct Case {
    std::shared_ptr<Load> load;
    std::vector<TPoint> head;   // the filled triangle
    std::vector<TPoint> shaft;  // a line, or the arc's start and end
    TRect arcBox;               // normalized
    TRect handles;              // normalized
  } cases[] = {
      // Down 100 kN/m at 3 m, 0.5 m from the wall: tip at (50, -300).
      {std::make_shared<VerticalForce>("d", kNm(100), m(3), m(0.5), Action::Variable, Action::Unfavourable),
       {{50, -300}, {10, -220}, {90, -220}}, {{50, -300}, {50, -100}}, {}, TRect(10, -300, 90, -100)},
      // Up at 2 m, 0.3 m out: drawn below the point, pointing up.
      {std::make_shared<VerticalForce>("u", kNm(-100), m(2), m(0.3), Action::Variable, Action::Unfavourable),
       {{30, -200}, {-10, -280}, {70, -280}}, {{30, -200}, {30, -400}}, {}, TRect(-10, -400, 70, -200)},
      // Out of the wall at 2 m: tip at x = +100, half head above the shaft.
      {std::make_shared<Shear>("o", kNm(100), m(2), Action::Variable, Action::Unfavourable),
       {{100, -200}, {20, -160}, {20, -200}}, {{100, -200}, {-100, -200}}, {}, TRect(-100, -200, 100, -160)},
      {std::make_shared<Shear>("i", kNm(-100), m(2), Action::Variable, Action::Unfavourable),
       {{-100, -200}, {-20, -160}, {-20, -200}}, {{-100, -200}, {100, -200}}, {}, TRect(-100, -200, 100, -160)},
      // Hogging at 1 m: circle of radius 100 round (0, -100).
      {std::make_shared<Moment>("h", kNmm(500), m(1), Action::Variable, Action::Unfavourable),
       {{80, 0}, {0, 40}, {0, -40}}, {{0, 0}, {100, -100}}, TRect(-100, -200, 100, 0), TRect(-100, -200, 100, 40)},
      {std::make_shared<Moment>("s", kNmm(-500), m(1), Action::Variable, Action::Unfavourable),
       {{-80, 0}, {0, 40}, {0, -40}}, {{-100, -100}, {0, 0}}, TRect(-100, -200, 100, 0), TRect(-100, -200, 100, 40)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.load->Name());
    // A fresh recording for each case, so that the counts of one polygon, one line and one frame
    // refer to a single load.
    auto dc = RecordingDC();
    const std::list<EngineeringObject *> objects{c.load.get()};
    {
      // The load is its own focus, so one call draws the symbol and the handles. The block ends
      // the painter's life before the recording is read.
      Load::Painter painter(*dc, TRect(0, 0, 100, 100), objects, c.load.get());
      painter(c.load.get());
    }
    Rec &rec = *dc->Recording();
    auto polygons = rec.OfKind(Rec::Polygon_);
    // A fatal check, because polygons[0] is read next and would be out of range on an empty
    // result.
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points, c.head);
    EXPECT_EQ(polygons[0].state.pen.GetColor(), TColor(128, 0, 0));
    EXPECT_EQ(polygons[0].state.brush.GetColor(), TColor(128, 0, 0));
    auto arcs = rec.OfKind(Rec::Arc_);
    if (c.arcBox.IsNull()) {
      auto lines = rec.OfKind(Rec::Line_);
      ASSERT_EQ(lines.size(), 1u);
      // Point order counts: the shaft runs from the tip to the far end, as Line is called by the
      // load.
      EXPECT_EQ(lines[0].points, c.shaft);
      EXPECT_TRUE(arcs.empty());
    } else {
      ASSERT_EQ(arcs.size(), 1u);
      EXPECT_EQ(arcs[0].rect, c.arcBox);
      // For an arc the recorded points are its start and end. Hogging at 1 m gives (0, 0) and
      // (100, -100), that is, the top and the right of the circle.
      EXPECT_EQ(arcs[0].points, c.shaft);
    }
    // The handles' frame (a solid rectangle, with the grab squares).
    auto frames = rec.OfKind(Rec::Rectangle_);
    ASSERT_EQ(frames.size(), 1u);
    // The comparison is with the sorted rectangle. The shear at 2 m passes -160 as its top and
    // -200 as its bottom, and the expected value holds them as -200 and -160.
    EXPECT_EQ(frames[0].rect, c.handles);
    EXPECT_FALSE(rec.OfKind(Rec::Fill).empty());
  }
}

TEST(LoadSymbols, OnlyTheFocusHasHandlesAndThePenComesBack) {
  auto dc = RecordingDC();
  VerticalForce a("a", kNm(100), m(3), m(0), Action::Variable, Action::Unfavourable);
  Shear b("b", kNm(100), m(2), Action::Variable, Action::Unfavourable);
  Stranger s;
  // The order matters: the focused load comes first and the shear last, so the shear is drawn
  // after the handles have been painted and shows whether pen and brush were selected again.
  const std::list<EngineeringObject *> objects{&a, &s, &b};
  {
    Load::Painter painter(*dc, TRect(0, 0, 100, 100), objects, &a);
    // Paint hands the object to the painter's call operator; the Stranger goes through the same
    // path and adds no polygon, which leaves two.
    for (const EngineeringObject *o : objects) o->Paint(painter);
  }
  Rec &rec = *dc->Recording();
  // One frame for two loads: handles are drawn for the focused one alone.
  EXPECT_EQ(rec.OfKind(Rec::Rectangle_).size(), 1u);
  auto polygons = rec.OfKind(Rec::Polygon_);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[1].state.pen.GetColor(), TColor(128, 0, 0));
  EXPECT_EQ(polygons[1].state.brush.GetColor(), TColor(128, 0, 0));
  // The painter gives the context back as it found it.
  EXPECT_EQ(dc->GetPen().GetColor(), TColor::Black);
}

// The hit zones, with symbolSize 80 and symbolLength 200.
TEST(LoadSymbols, HitTests) {
  VerticalForce down("d", kNm(100), m(3), m(0), Action::Variable, Action::Unfavourable);
  VerticalForce up("u", kNm(-100), m(3), m(0.5), Action::Variable, Action::Unfavourable);
  Shear h("h", kNm(100), m(2), Action::Variable, Action::Unfavourable);
  Moment mo("m", kNmm(500), m(1), Action::Variable, Action::Unfavourable);
  // Points are in metres, whereas the symbol sizes are in hundredths: the size of 80 gives a half
  // width of 0.4 m and the length of 200 a reach of 2 m.
  struct Case {
    const Load *load;
    double x, y;
    bool hit;
  } cases[] = {
      {&down, 0.39, -3, true},  {&down, 0, -1, true},     {&down, 0.4, -3, false},  {&down, 0, -3.01, false},
      {&down, 0, -0.99, false}, {&up, 0.5, -4.5, true},   {&up, 0.5, -2.99, false}, {&up, 0.5, -5.01, false},
      {&h, 0.99, -2, true},     {&h, 0, -1.6, true},      {&h, 1.0, -2, false},     {&h, 0, -2.01, false},
      {&h, -0.5, -1.59, false}, {&mo, 0.99, -1.99, true}, {&mo, 0, -2.0, false},    {&mo, -1, -1, false},
  };
  // The side limits are exclusive and the ends of an arrow inclusive: for the downward force x =
  // 0.4 misses, but y = -3 and y = -1 hit. The moment is tested as a square, not a circle: (0.99,
  // -1.99) hits although it is about 1.4 m from the centre, while points exactly on the edge miss.
  for (const auto &c : cases) EXPECT_EQ(c.load->IsAt(m(c.x), m(c.y)), c.hit) << c.load->Name() << " " << c.x << " " << c.y;
  // A larger arrowhead widens only the zones measured by it.
  Load::symbolSize = 120;
  // With size 120 the half width grows to 0.6 m, so 0.59 now hits; the moment's zone depends on
  // the length and stays at 1 m.
  EXPECT_TRUE(down.IsAt(m(0.59), m(-3)));
  EXPECT_TRUE(mo.IsAt(m(0.99), m(-1.99)));
  EXPECT_FALSE(mo.IsAt(m(1.0), m(-1)));
  // symbolSize is shared by all loads, so it must go back to 80 or later tests that count on that
  // size would fail. The checks above are non-fatal, so this line is reached even when one of them
  // fails.
  Load::symbolSize = 80;
}
