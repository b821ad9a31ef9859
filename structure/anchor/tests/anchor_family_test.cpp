// anchorlib's module, factory, pictures, printed table and symbol; and the
// three factories of supports and loads against each other's objects.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "anchor.h"
#include "anchordll.h"
#include "anchorfactory.h"
#include "anchorprintout.h"
#include "cell.h"
#include "dc.h"
#include "drawunits.h"
#include "gdi.h"
#include "load.h"
#include "loadfactory.h"
#include "prop.h"
#include "propfactory.h"

namespace {

using Length = Support::Length;
using Flexibility = Support::Flexibility;
using Force = Support::Force;
using Rec = TRecordingSurface;

Length m(double v) { return Length(v); }

std::string CellText(Row *row, int i) { return row->GetCell(i)->FormatData(); }

}  // namespace

TEST(AnchorModule, OneModuleEveryStringAndPicture) {
  EXPECT_EQ(AnchorDLL::Instance(), AnchorDLL::Instance());
  // Pins ids to texts, since code and resources meet only through these numbers. The %MIN, %UNITS
  // and similar marks are expected unfilled: AnchorString returns the raw text.
  const std::pair<unsigned, const char *> strings[] = {
      {132, "Permanent"}, {146, "Horizontal spacing"}, {147, "Pre-stress"}, {148, "L/EA"}, {149, "Temporary"},
      {151, "Inclination"}, {600, "Anchor"}, {601, "Anchors"}, {718, "Spacing must be > %MIN %UNITS"},
      {719, "Inclination must be > %MIN and <= %MAX\u00B0"}, {804, "Invalid object in Anchor table"},
      {839, "Invalid input to %WHERE: inclination = %VALUE\u00B0"}, {1005, "Dimensions"}};
  for (const auto &[id, text] : strings) EXPECT_EQ(AnchorString(id), text) << id;
  SimpleAnchor a("A", m(3), Angle(5.0), m(2), Flexibility(1e-8), Force(0), true);
  // The Create functions return heap bitmaps that the caller must delete, hence the unique_ptrs.
  std::unique_ptr<TBitmap> large(a.CreateBitmap(true)), small(a.CreateBitmap(false)), icons(a.CreateIconStrip());
  EXPECT_EQ(large->Size(), TSize(56, 56));
  EXPECT_EQ(small->Size(), TSize(20, 20));
  EXPECT_EQ(icons->Size(), TSize(20, 20));
  // CreateBitmap(true) picks 313 or 312 by the screen's colours, so one run loads just one of
  // them; 312 is loaded here by name whatever the screen.
  EXPECT_EQ(TBitmap::FromResource(*AnchorDLL::Instance(), "bitmaps/312.png").Size(), TSize(56, 56));
  // The numbers are those that GetDropCursor and GetCopyCursor hand out.
  for (const char *cursor : {"cursors/1.png", "cursors/3.png"})
    EXPECT_EQ(TBitmap::FromResource(*AnchorDLL::Instance(), cursor).Size(), TSize(32, 32));
}

TEST(Factories, EachFamilyHoldsOnlyItsOwnObjects) {
  PropFactory props;
  AnchorFactory anchors;
  LoadFactory loads;
  EXPECT_EQ(anchors.Name(), "Anchors");
  // One object of each concrete kind; the values are plain defaults, because only the type matters
  // to Contains.
  HorizontalProp h("", Support::def_depth, Support::def_horz_spacing, Support::def_compressibility, Force(0), true);
  RakingProp r("", Support::def_depth, RakingProp::def_inclination, Support::def_horz_spacing,
               Support::def_compressibility, Force(0), true);
  SimpleAnchor a("", Support::def_depth, Anchor::def_inclination, Support::def_horz_spacing,
                 Support::def_compressibility, Force(0), true);
  VerticalForce vf("", VerticalForce::def_magnitude, Load::def_depth, VerticalForce::def_offset, Action::def_duration,
                   Action::def_effect);
  Shear sh("", Shear::def_magnitude, Load::def_depth, Action::def_duration, Action::def_effect);
  Moment mo("", Moment::def_magnitude, Load::def_depth, Action::def_duration, Action::def_effect);
  // Each row gives the answer expected from the three factories. The pointers refer to the locals
  // above, and the null row must be refused by every factory.
  struct Case {
    const EngineeringObject *obj;
    bool prop, anchor, load;
  } cases[] = {{&h, true, false, false},   {&r, true, false, false},  {&a, false, true, false},
               {&vf, false, false, true},  {&sh, false, false, true}, {&mo, false, false, true},
               {nullptr, false, false, false}};
  for (const auto &c : cases) {
    // The null row has no Type() to call, so it is labelled by hand.
    SCOPED_TRACE(c.obj ? c.obj->Type() : "null");
    EXPECT_EQ(props.Contains(c.obj), c.prop);
    EXPECT_EQ(anchors.Contains(c.obj), c.anchor);
    EXPECT_EQ(loads.Contains(c.obj), c.load);
  }
  std::unique_ptr<TBitmap> icon(anchors.CreateBitmap()), strip(anchors.CreateIconStrip());
  EXPECT_EQ(icon->Size(), TSize(20, 20));
  EXPECT_EQ(strip->Size(), TSize(20, 20));
}

TEST(AnchorPrintout, TitlesAndRows) {
  AnchorPrintout table(OutputParams(m(10), true));
  EXPECT_EQ(table.Name(), "Anchors");
  // An assertion, not an expectation: the cells below are fetched by index and need all eight
  // columns.
  ASSERT_EQ(table.ColumnCount(), 8);
  EXPECT_EQ(CellText(table.ColumnTitleRow(), 5), "Pre-stress\n(kN/anchor)");
  EXPECT_EQ(CellText(table.ColumnTitleRow(), 4), "Inclination\n(\u00B0)");
  SimpleAnchor a("A1", m(6), Angle(15.0), m(2.5), Flexibility(2.5e-8), Force(300e3), true);
  table.AddObject(&a);
  // Forces are held in newtons and printed in kilonewtons, so 300e3 gives 300.00; 2.5e-8 m/N
  // likewise becomes 2.5e-05 m/kN.
  const char *row[] = {"A1", "Anchor", "6.00", "2.50", "15.0", "300.00", "2.5e-05", "Temporary"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(CellText(table.GetRow(0), i), row[i]) << i;
  HorizontalProp h("P", m(2), m(2), Flexibility(1e-8), Force(0), true);
  // A prop is a Support but not an Anchor. The cast throws before AddSupport is reached, so the
  // table still has its single row.
  EXPECT_THROW(table.AddObject(&h), std::bad_cast);
  EXPECT_EQ(table.RowCount(), 1);
}

// The points of the symbol, worked from the drawing rules with symbolSize
// 20 and symbolLength 500: a 30 degree anchor at 3 m, y = -300, h = 10,
// t = 0.57735, s = 0.5, c = 0.86603.
TEST(AnchorSymbols, TendonFixedLengthAndHandles) {
  // The sizes are mutable statics that InitializeGraphics can change, and every point below is
  // worked from these two values, so the test stops at once if they differ.
  ASSERT_EQ(Anchor::symbolSize, 20);
  ASSERT_EQ(Anchor::symbolLength, 500);
  SimpleAnchor a("A", m(3), Angle(30.0), m(2), Flexibility(1e-8), Force(0), true);
  // The context owns the recording surface; Recording() later gives access to what was drawn on
  // it.
  auto dc = std::make_unique<TDC>(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  const std::list<EngineeringObject *> objects{&a};
  {
    // The anchor is also passed as the focus, which makes the painter draw its handles. The
    // enclosing block ends the painter's life before the results are read, and the last check
    // finds the black pen selected again.
    Anchor::Painter painter(*dc, TRect(0, 0, 10, 10), objects, &a);
    painter(&a);
  }
  Rec &rec = *dc->Recording();
  // E = (-500, trunc(-300 - 288.68)) = (-500, -588);
  // A = (trunc(-500 + 5 + 0.99), trunc(-588 - 8.66 + 0.99)) = (-494, -595);
  // B = (trunc(-500 - 5 + 0.99), trunc(-588 + 8.66 + 0.99)) = (-504, -578);
  // d = (-500, trunc(-288.68 + 0.99)) = (-500, -287).
  auto lines = rec.OfKind(Rec::Line_);
  // The tendon and the two sides of the capsule; the caps are arcs and the handle frame is a
  // rectangle, so neither is counted here.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].points, (std::vector<TPoint>{{0, -300}, {-500, -588}}));
  // From B to B + d = (-504 - 500, -578 - 287).
  EXPECT_EQ(lines[1].points, (std::vector<TPoint>{{-504, -578}, {-1004, -865}}));
  // Drawn backwards, from A + d = (-494 - 500, -595 - 287) to A, which closes the outline.
  EXPECT_EQ(lines[2].points, (std::vector<TPoint>{{-994, -882}, {-494, -595}}));
  auto arcs = rec.OfKind(Rec::Arc_);
  ASSERT_EQ(arcs.size(), 2u);
  // A box of h + 1 = 11 round E: x from -511 to -489, y from -599 to -577. The painter passes the
  // larger y as top, while the recorded rectangle has the smaller first.
  EXPECT_EQ(arcs[0].rect, TRect(-511, -599, -489, -577));
  EXPECT_EQ(arcs[0].points, (std::vector<TPoint>{{-494, -595}, {-504, -578}}));
  EXPECT_EQ(arcs[1].rect, TRect(-1011, -886, -989, -864));
  // Start and end are swapped against the near cap, so that the arc covers the opposite half of
  // the ellipse.
  EXPECT_EQ(arcs[1].points, (std::vector<TPoint>{{-1004, -865}, {-994, -882}}));
  EXPECT_EQ(lines[0].state.pen.GetColor(), TColor(0, 128, 0));
  // Handles: left -1000, top -280, right 0, bottom trunc(-300 - 577.35) - 20.
  auto frames = rec.OfKind(Rec::Rectangle_);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].rect, TRect(-1000, -897, 0, -280));
  EXPECT_EQ(dc->GetPen().GetColor(), TColor::Black);
}

// An anchor inclined just under 90 degrees (the sheet takes any angle
// below it): the tendon runs down to the drawing units' limit, off the
// board, and the fixed length hangs below that, each point a sum of
// saturated ones that an int holds. t = tan(89.9999999 deg) = 5.7e8,
// h = 10, s = 1, c = 1.7e-9.
TEST(AnchorSymbols, ANearlyVerticalAnchorDrawsPastTheLimit) {
  // Expected points are written in terms of the limit, not its value, so they follow it if it
  // changes.
  const int L = DrawingUnits::Limit;
  // Still a valid anchor, being below 90. The drop over 500 units is about 2.9e11, far more than
  // an int holds, so ToInt has to saturate.
  SimpleAnchor a("A", m(3), Angle(89.9999999), m(2), Flexibility(1e-8), Force(0), true);
  auto dc = std::make_unique<TDC>(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  const std::list<EngineeringObject *> objects{&a};
  {
    Anchor::Painter painter(*dc, TRect(0, 0, 10, 10), objects, &a);
    painter(&a);
  }
  Rec &rec = *dc->Recording();
  // E = (-500, -L); A = (-489, -L + 1); B = (-509, -L + 1); d = (-500, -L).
  auto lines = rec.OfKind(Rec::Line_);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].points, (std::vector<TPoint>{{0, -300}, {-500, -L}}));
  // B's y is -L + 0.99 truncated towards zero, giving -L + 1. Adding d, itself saturated at -L,
  // gives -2 * L + 1.
  EXPECT_EQ(lines[1].points, (std::vector<TPoint>{{-509, -L + 1}, {-1009, -2 * L + 1}}));
  EXPECT_EQ(lines[2].points, (std::vector<TPoint>{{-989, -2 * L + 1}, {-489, -L + 1}}));
  auto arcs = rec.OfKind(Rec::Arc_);
  ASSERT_EQ(arcs.size(), 2u);
  // Only E is saturated; the 11 units round it are added afterwards, so this box reaches below -L.
  EXPECT_EQ(arcs[0].rect, TRect(-511, -L - 11, -489, -L + 11));
  // The far cap's lower edge lies past the device's own limit, and is
  // recorded there.
  ASSERT_EQ(TDC::DeviceLimit, 2 * L);
  // The lower edge would be -L - 11 - L = -2 * L - 11 and is held at the device limit; the upper
  // edge, -2 * L + 11, is inside it and stays exact.
  EXPECT_EQ(arcs[1].rect, TRect(-1011, -TDC::DeviceLimit, -989, -2 * L + 11));
  // Handles: from (-1000, -280) to (0, -L - 20).
  auto frames = rec.OfKind(Rec::Rectangle_);
  ASSERT_EQ(frames.size(), 1u);
  // The symbol size is subtracted after the saturation, hence 20 below the limit.
  EXPECT_EQ(frames[0].rect, TRect(-1000, -L - 20, 0, -280));
}
