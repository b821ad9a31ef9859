// Conversions of walls, supports, surcharges and loads between job-file
// records and the current objects, against hand arithmetic: each record
// the export writes must read back as the object it came from.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "anchor.h"
#include "angle.h"
#include "boredpilewall.h"
#include "diaphragmwall.h"
#include "exceptions.h"
#include "linestrip.h"
#include "load.h"
#include "material.h"
#include "oldconvert.h"
#include "pointarea.h"
#include "prop.h"
#include "sheetpilesection.h"
#include "sheetpilewall.h"
#include "surchmethod.h"
#include "uniform.h"
#include "units.h"

namespace {
using Length = Quantity<0, 1, 0, double>;
using Ratio = Quantity<0, 0, 0, double>;
// Records hold levels and the objects hold depths below this datum, so depth = datum - level. A
// prop 3 m deep is written at level 97, and a record at level 101 would mean a depth of -1.
const Length kDatum(100.0);

// Runs f and gives the resource id of the XVersion1 it throws. A result of 0 means that nothing
// was thrown. An exception of another type is not caught here and fails the test that called.
unsigned ErrorOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const XVersion1 &e) {
    return e.ResId();
  }
  return 0;
}

// Like ErrorOf, but gives the text, and catches the more general TXOwl. Some tests pass the same
// closure to both helpers, so a conversion error has to be catchable under either type. An empty
// string means that nothing was thrown.
std::string MessageOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const TXOwl &e) {
    return e.what();
  }
  return "";
}

// ---- Walls -------------------------------------------------------------

TEST(WallConversion, EveryKindWritesItsTypeSizesAndSectionAndReadsBack) {
  // 30 GPa in Pa. It lies inside the 5-60 GPa that reads back as concrete, so the modulus survives
  // the round trip.
  const Modulus_t e30(30e9);
  std::vector<std::unique_ptr<Wall>> walls;
  walls.emplace_back(new SecantPileWall("S", Length(11.0), Length(1.0), Length(1.05), Length(0.9),
                                        new Concrete(e30, Concrete::defDensity)));
  walls.emplace_back(new ContiguousPileWall("C", Length(11.0), Length(1.0), Length(0.9), Length(1.2),
                                            new Concrete(e30, Concrete::defDensity)));
  walls.emplace_back(
      new DiaphragmWall("D", Length(11.0), Length(1.0), Length(0.8), new Concrete(e30, Concrete::defDensity)));
  walls.emplace_back(new KingPostWall("K", Length(11.0), Length(1.0), Length(0.6), Length(3.0),
                                      new Concrete(e30, Concrete::defDensity)));
  // Takes a width, a spacing, then inertia (0.01) and area (0.04) per metre of wall. The spacing
  // of 0.5 does not reach the record, whose expected spacing is 1.
  walls.emplace_back(new CustomWall("U", Length(11.0), Length(1.0), Length(0.5), Length(0.5),
                                    Quantity<0, 3, 0>(0.01), Quantity<0, 2, 0>(0.04),
                                    new Steel(Modulus_t(205e9), Steel::defDensity)));
  // The two catalogue classes differ in the record only by range and name: an Ostrel section is
  // written as range 2 and a Brannock one as range 1.
  walls.emplace_back(new SheetPileWall("W", Length(11.0), Length(1.0), new Ostrel("WH25"), nullptr));
  walls.emplace_back(new SheetPileWall("B", Length(11.0), Length(1.0), new Brannock("6P"), nullptr));
  // Rows stand in the order of the walls above and are matched by index, so a wall added or moved
  // there needs the same change here. Walls without piles have spacing 1, sheet piles have width
  // 0, and walls with no catalogue section have range -1 and an empty name.
  const struct {
    int type;
    double width, spacing;
    int range;
    const char *section;
  } expected[] = {{0, 1.05, 0.9, -1, ""}, {1, 0.9, 1.2, -1, ""},    {2, 0.8, 1, -1, ""},      {4, 0.6, 3.0, -1, ""},
                  {5, 0.5, 1, -1, ""},    {3, 0, 1, 2, "WH25"},     {3, 0, 1, 1, "6P"}};
  for (std::size_t i = 0; i < walls.size(); ++i) {
    SCOPED_TRACE(walls[i]->Name());
    std::unique_ptr<OldWall> record(ConvertWall(*walls[i], 0));
    EXPECT_EQ(record->Type, expected[i].type);
    // The record's length runs from the top of the upstand to the toe: height 11 + upstand 1 = 12.
    // The import takes the upstand off again, 12 - 1 = 11, which the height check below relies on.
    EXPECT_DOUBLE_EQ(record->Length, 12.0);
    EXPECT_DOUBLE_EQ(record->Upstand, 1.0);
    EXPECT_DOUBLE_EQ(record->Width, expected[i].width);
    EXPECT_DOUBLE_EQ(record->Spacing, expected[i].spacing);
    EXPECT_EQ(record->SectionRange, expected[i].range);
    EXPECT_EQ(record->SectionName, expected[i].section);
    // The record holds the modulus in kPa, the wall in Pa: 30e9 Pa is written as 3e7 and
    // multiplied by 1000 on the way back.
    EXPECT_DOUBLE_EQ(record->Modulus, walls[i]->YoungsModulus().Value() / 1000);
    EXPECT_DOUBLE_EQ(record->Area, walls[i]->Area().Value());
    EXPECT_DOUBLE_EQ(record->Inertia, walls[i]->Inertia().Value());

    std::unique_ptr<Wall> back(ConvertOldWall(*record));
    // typeid of the dereferenced pointers compares the dynamic classes, so a wall that came back
    // as a base class or a sibling would fail here.
    EXPECT_EQ(typeid(*back), typeid(*walls[i]));
    // The original name is not carried through the record; an imported wall is called "Wall"
    // whatever it was called before.
    EXPECT_EQ(back->Name(), "Wall");
    EXPECT_DOUBLE_EQ(back->Height().Value(), 11.0);
    EXPECT_DOUBLE_EQ(back->Upstand().Value(), 1.0);
    EXPECT_DOUBLE_EQ(back->YoungsModulus().Value(), walls[i]->YoungsModulus().Value());
    // Area and inertia are compared within an absolute tolerance, as the last bits may differ
    // after the round trip. For the custom wall's inertia of 0.01, 1e-15 is still one part in
    // 1e13.
    EXPECT_NEAR(back->Area().Value(), walls[i]->Area().Value(), 1e-12);
    EXPECT_NEAR(back->Inertia().Value(), walls[i]->Inertia().Value(), 1e-15);
  }
  // The code is written as the caller gives it.
  EXPECT_EQ(std::unique_ptr<OldWall>(ConvertWall(*walls[0], 7))->Code, 7);
}

// Covers the ways in which a type 3 record ends up without a catalogue section, and the one
// sheet-pile wall that the export refuses. The import keeps area, inertia and modulus from the
// record, so the wall stays as stiff although its section is lost.
TEST(WallConversion, SectionsTheRecordOrTheDatabaseCannotNameBecomeCustomSteelWalls) {
  // A custom section is written as range 0, and reads back as a custom
  // wall of the same area and inertia, not as a catalogue section.
  SheetPileWall custom("Quay", Length(9.0), Length(0.0), new CustomSheetPileSection(), nullptr);
  std::unique_ptr<OldWall> record(ConvertWall(custom, 0));
  EXPECT_EQ(record->SectionRange, 0);
  std::unique_ptr<Wall> back(ConvertOldWall(*record));
  auto *asCustom = dynamic_cast<CustomWall *>(back.get());
  // ASSERT leaves the test here, since the next check dereferences the pointer. The thickness
  // expected there comes from a plate with A = t and I = t^3/12 per metre, so t = sqrt(12 I / A).
  // With A = 0.5 and I = 0.0104167 that gives sqrt(0.25) = 0.5.
  ASSERT_NE(asCustom, nullptr);
  // Drawn as thick as a solid plate of that area and inertia.
  EXPECT_NEAR(asCustom->Width().Value(), std::sqrt(12 * custom.Inertia().Value() / custom.Area().Value()), 1e-12);
  EXPECT_NE(dynamic_cast<const Steel *>(back->GetMaterial()), nullptr);
  EXPECT_NEAR(back->Area().Value(), custom.Area().Value(), 1e-12);

  // Ranges 0 and -1, and a name the database lacks (with a note).
  for (int range : {0, -1, 1}) {
    // After the type and the second argument come length, upstand, width, spacing, area, modulus
    // in kPa, inertia, range and section name. The figures checked below are those of the record
    // itself, as there is no section to take them from.
    OldWall r(3, 0, 12, 1, 0.6, 1, 0.0218, 2.1e8, 0.00039831, range, "NO SUCH SECTION");
    // Notes are an optional output: the import appends to the list when it is given one, and other
    // calls in these tests leave the argument out.
    JobNotes notes;
    std::unique_ptr<Wall> w(ConvertOldWall(r, &notes));
    EXPECT_NE(dynamic_cast<CustomWall *>(w.get()), nullptr) << range;
    EXPECT_DOUBLE_EQ(w->Area().Value(), 0.0218);
    EXPECT_DOUBLE_EQ(w->Inertia().Value(), 0.00039831);
    EXPECT_DOUBLE_EQ(w->YoungsModulus().Value(), 2.1e11);
    // Steel's default density is expected, as for the other custom walls read back as steel.
    EXPECT_DOUBLE_EQ(w->Density().Value(), Steel::defDensity.Value());
    // Only range 1 makes the import look for the name and miss it, which is worth a note. Ranges 0
    // and -1 name no catalogue, so they become custom walls without one.
    EXPECT_EQ(notes.size(), range == 1 ? 1u : 0u);
    if (!notes.empty()) EXPECT_NE(notes[0].text.find("NO SUCH SECTION"), std::string::npos);
  }

  // A sheet-pile wall without a section cannot be written; the message
  // names it.
  SheetPileWall none("Cofferdam", Length(9.0), Length(0.0), nullptr, nullptr);
  EXPECT_EQ(MessageOf([&] { ConvertWall(none, 0); }), "Cannot convert wall to v1.x format: Cofferdam");
}

// A custom wall's record has a modulus but names no material, so the import has to choose the
// class from the modulus alone. The choice also settles the density.
TEST(WallConversion, CustomWallMaterialFollowsTheModulus) {
  // Steel takes 190-220 GPa, concrete 5-60 GPa; anything else is a custom
  // material of steel's density.
  const struct {
    // 100 falls in the gap between the concrete and steel ranges, and 1000 lies above both, so the
    // two custom cases reach the fallback from different sides.
    double gpa;
    const char *kind;
  } cases[] = {{205, "steel"}, {30, "concrete"}, {100, "custom"}, {1000, "custom"}};
  for (const auto &c : cases) {
    // GPa times 1e6 is kPa, the record's unit: 205 becomes 2.05e8, and the import's factor of 1000
    // makes it the 205e9 Pa checked below.
    OldWall r(5, 0, 10, 0, 0.75, 1, 0.75, c.gpa * 1e6, 0.035, -1, "");
    std::unique_ptr<Wall> w(ConvertOldWall(r));
    const Material *m = w->GetMaterial();
    // The first cast that succeeds decides the word. A "?" means a missing material or one of yet
    // another class, and so matches none of the expected kinds.
    const std::string kind = dynamic_cast<const Steel *>(m)      ? "steel"
                             : dynamic_cast<const Concrete *>(m) ? "concrete"
                             : dynamic_cast<const CustomMaterial *>(m) ? "custom"
                                                                       : "?";
    EXPECT_EQ(kind, c.kind) << c.gpa;
    EXPECT_DOUBLE_EQ(w->YoungsModulus().Value(), c.gpa * 1e9);
    const double density = kind == "concrete" ? Concrete::defDensity.Value() : Steel::defDensity.Value();
    EXPECT_DOUBLE_EQ(w->Density().Value(), density);
  }
}

TEST(WallConversion, RecordsTheProgramCannotHoldAreRefused) {
  // Wall types run from 0 to 5, so 6 is the first unknown one. It has an error id of its own,
  // apart from the two used for refused values.
  EXPECT_EQ(ErrorOf([] { ConvertOldWall(OldWall(6, 0, 12, 1, 0.6, 1, 0.02, 3e7, 0.01, -1, "")); }), 23031u);
  // What the wall's classes refuse fails the record, naming it (and the
  // field where one setter decides), with the class's own text.
  struct Case {
    const char *what;
    OldWall record;
    unsigned error;
    // Searched for as part of the message, not compared whole. The space after the number matters:
    // "Length = 1 " cannot match a message about a length of 10 or 12.
    const char *named;
  } cases[] = {
      // An upstand above the length would be a wall of negative height.
      {"upstand above length", OldWall(2, 0, 1, 3, 0.8, 1, 0.8, 3e7, 0.04, -1, ""), JobStrings::FieldRefused,
       "Wall: field Length = 1 "},
      // A concrete modulus outside concrete's range: the material's own error.
      {"modulus", OldWall(0, 0, 12, 1, 1.05, 0.9, 0.8, 2.1e8, 0.04, -1, ""), JobStrings::RecordRefused, "Wall"},
      // Piles at no spacing would be a wall of infinite area and stiffness.
      {"spacing 0", OldWall(1, 0, 12, 1, 0.6, 0, 0.02, 3e7, 0.01, -1, ""), JobStrings::RecordRefused, "Wall"},
      {"diameter 0", OldWall(1, 0, 12, 1, 0, 1, 0.02, 3e7, 0.01, -1, ""), JobStrings::RecordRefused, "Wall"},
      {"panel width -1", OldWall(2, 0, 12, 1, -1, 1, 0.02, 3e7, 0.01, -1, ""), JobStrings::RecordRefused, "Wall"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The conversion is run afresh for the id and again for the text, because each helper swallows
    // the exception it catches. The delete frees the wall should a conversion succeed when it
    // ought to fail.
    EXPECT_EQ(ErrorOf([&] { delete ConvertOldWall(c.record); }), c.error);
    EXPECT_NE(MessageOf([&] { delete ConvertOldWall(c.record); }).find(c.named), std::string::npos)
        << MessageOf([&] { delete ConvertOldWall(c.record); });
  }
}

// Props, surcharges and loads whose values their classes refuse: the
// record fails naming its key and field, and nothing is made.
TEST(Conversions, ValuesTheClassesRefuseNameTheirRecordAndField) {
  // The dimensions for the uniform case and for the parallel strip, which reads its offset and
  // width from the last two places: 2 and 3. The closures hold these arrays by reference, so they
  // have to stay alive until the loop below has run.
  const double none[4] = {0, 0, 0, 0}, strip[4] = {0, 0, 2, 3};
  struct Case {
    const char *what;
    // Kept as a callable so that the same conversion can be run once for the error id and once
    // more for the message.
    std::function<void()> convert;
    const char *named;  // key and field
  } cases[] = {
      {"prop spacing 0", [] { delete ConvertOldProp(OldProp(0, 98, 0, 1e-8, 0, 0, 0, 0), 2, kDatum); },
       "Prop2: field Spacing = 0 "},
      {"prop compressibility -1",
       [] { delete ConvertOldProp(OldProp(0, 98, 0, -1, 1, 0, 0, 0), 1, kDatum); }, "Prop1: field Compressibility"},
      {"raking prop at 80 degrees", [] { delete ConvertOldProp(OldProp(0, 98, 0, 0, 1, 1, 80, 0), 1, kDatum); },
       "Prop1: field Inclination = 80 "},
      {"anchor at 90 degrees", [] { delete ConvertOldProp(OldProp(2, 98, 0, 0, 1, 1, 90, 0), 1, kDatum); },
       "Prop1: field Inclination = 90 "},
      {"anchor above the datum", [] { delete ConvertOldProp(OldProp(2, 101, 0, 0, 1, 1, 20, 0), 1, kDatum); },
       "Prop1: field Level = 101 "},
      {"uniform 0 kPa", [&] { delete ConvertOldSurcharge(OldSurcharge(0, 0, "kPa", none, 100, 0, 0), 3, kDatum); },
       "Surcharge3: field Magnitude = 0 "},
      {"surcharge above the datum",
       [&] { delete ConvertOldSurcharge(OldSurcharge(2, 10, "kPa", strip, 101, 2, 0), 1, kDatum); },
       "Surcharge1: field Level = 101 "},
      {"point at offset along -2",
       [&] {
         // A point record has its offset along the wall in the first place and its offset from the
         // wall in the third. The -2 is therefore reported as Dimension1, the record's name for
         // the field, not the object's.
         const double d[4] = {-2, 0, 1, 0};
         delete ConvertOldSurcharge(OldSurcharge(6, 10, "kN", d, 100, 2, 0), 1, kDatum);
       },
       "Surcharge1: field Dimension1 = -2 "},
      {"load of 0 kN/m", [] { delete ConvertOldLoad(OldLoad(1, 0, "kN/m", 99, 0), 4, kDatum); },
       "Load4: field Magnitude = 0 "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // These refusals share one id, so only the text can tell which record and which field failed.
    EXPECT_EQ(ErrorOf(c.convert), JobStrings::FieldRefused);
    const std::string text = MessageOf(c.convert);
    EXPECT_NE(text.find(std::string("Job file key ") + c.named), std::string::npos) << text;
  }
}

// ---- Props and anchors -------------------------------------------------

TEST(SupportConversion, KindsLevelsAndInclinationsBothWays) {
  // Flexibility is written unchanged, while the prestress below is held in N and written in kN:
  // 50e3 becomes 50.
  const Support::Flexibility c(1e-8);
  const Support::Force p(50e3);
  // The last argument is the temporary flag. For props it decides the type: false gives 1, true
  // gives 0. Anchors are type 2.
  HorizontalProp permanent("P", Length(3.0), Length(2.0), c, p, false);
  RakingProp up("R", Length(4.0), Angle(10.0), Length(2.0), c, p, true);
  RakingProp down("R", Length(4.0), Angle(-10.0), Length(2.0), c, p, true);
  SimpleAnchor anchor("A", Length(2.0), Angle(30.0), Length(2.5), c, p, true);
  // Level is 100 minus depth, so 3, 4, 4 and 2 give 97, 96, 96 and 98. The kind follows the sign
  // of the inclination: 0 for horizontal, 1 for positive, 2 for negative. The angle keeps its sign
  // as well.
  const struct {
    const Support *support;
    int type;
    double level;
    int kind;
    double inclination;
  } cases[] = {{&permanent, 1, 97, 0, 0}, {&up, 0, 96, 1, 10}, {&down, 0, 96, 2, -10}, {&anchor, 2, 98, 1, 30}};
  int n = 1;
  for (const auto &k : cases) {
    std::unique_ptr<OldProp> r(ConvertSupport(*k.support, kDatum));
    EXPECT_EQ(r->Type, k.type);
    EXPECT_DOUBLE_EQ(r->Level, k.level);
    EXPECT_EQ(r->InclinationKind, k.kind);
    EXPECT_DOUBLE_EQ(r->Inclination, k.inclination);
    EXPECT_DOUBLE_EQ(r->PreStress, 50.0);  // kN
    EXPECT_DOUBLE_EQ(r->Compressibility, 1e-8);
    EXPECT_DOUBLE_EQ(r->Last, 0.0);

    std::unique_ptr<Support> back(ConvertOldProp(*r, n, kDatum));
    // The import may answer null for a prop that it skips, so this has to stop the test before the
    // pointer is used.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(typeid(*back), typeid(*k.support));
    EXPECT_DOUBLE_EQ(back->Depth().Value(), k.support->Depth().Value());
    EXPECT_DOUBLE_EQ(back->Inclination().Degrees(), k.support->Inclination().Degrees());
    EXPECT_DOUBLE_EQ(back->PreStress().Value(), 50e3);
    EXPECT_DOUBLE_EQ(back->Spacing().Value(), k.support->Spacing().Value());
    EXPECT_EQ(back->IsPermanent(), k.support->IsPermanent());
    // The name is built from the number the caller passes, not from the record. An anchor keeps
    // its prop number in brackets, so the fourth case is "Anchor (Prop 4)".
    EXPECT_EQ(back->Name(), k.type == 2 ? "Anchor (Prop " + std::to_string(n) + ")" : "Prop " + std::to_string(n));
    ++n;
  }
}

// Feeds hand-made records to the import, including ones the export does not write. It separates
// two outcomes a caller has to tell apart: an exception for a refused record and a null pointer
// for a skipped one.
TEST(SupportConversion, RecordsAnchorsAndSkippedProps) {
  // A temporary prop raking down at 15 degrees.
  std::unique_ptr<Support> raking(ConvertOldProp(OldProp(0, 95, 0, 1e-8, 1, 2, -15, 0), 2, kDatum));
  ASSERT_NE(dynamic_cast<RakingProp *>(raking.get()), nullptr);
  EXPECT_DOUBLE_EQ(raking->Inclination().Degrees(), -15.0);
  EXPECT_TRUE(raking->IsTemporary());
  // Datum 100 - level 95 = 5 m below the datum.
  EXPECT_DOUBLE_EQ(raking->Depth().Value(), 5.0);
  // An anchor is never permanent; a negative anchor inclination and a type
  // outside 0 to 2 are refused; an unknown inclination kind skips the prop.
  std::unique_ptr<Support> a(ConvertOldProp(OldProp(2, 98, 0, 1e-8, 1, 1, 20, 0), 1, kDatum));
  EXPECT_TRUE(a->IsTemporary());
  // The same angle is fine for a prop, as the raking record above shows with -15; it is the anchor
  // type that makes a negative inclination an error.
  EXPECT_EQ(ErrorOf([] { ConvertOldProp(OldProp(2, 98, 0, 1e-8, 1, 2, -20, 0), 1, kDatum); }), 23035u);
  EXPECT_EQ(ErrorOf([] { ConvertOldProp(OldProp(3, 98, 0, 1e-8, 1, 0, 0, 0), 1, kDatum); }), 23035u);
  // Here only the inclination kind, 5, is unknown. Nothing is thrown and no object is made, so
  // callers must check the result for null before they use it.
  EXPECT_EQ(ConvertOldProp(OldProp(0, 98, 0, 1e-8, 1, 5, 0, 0), 1, kDatum), nullptr);
}

// ---- Surcharges --------------------------------------------------------

TEST(SurchargeConversion, FormsWriteTheirDimensionsWhereTheImportReadsThem) {
  // Shared by the finite surcharges below, which are therefore written at level 100 - 1.5 = 98.5.
  // The uniform one has depth 0 and stays at 100.
  const Length depth(1.5);
  const Ratio refl(1.5);
  std::vector<std::unique_ptr<Surcharge>> all;
  all.emplace_back(new UniformSurcharge("U", surch::Pressure(10e3), Length(0.0), Action::Variable,
                                        Action::def_effect));
  // The object takes offset 1, offset along 2, width 3, width along 4, but the record puts the
  // widths first: {3, 4, 1, 2}. Four different values make a swap of two places show.
  all.emplace_back(new AreaSurcharge("A", surch::Pressure(20e3), depth, Length(1.0), Length(2.0), Length(3.0),
                                     Length(4.0), Action::Permanent, Action::Unfavourable, refl, new WedgeMethod()));
  all.emplace_back(new ParaStripSurcharge("PS", surch::Pressure(20e3), depth, Length(2.0), Length(3.0),
                                          Action::Permanent, Action::Unfavourable, refl, new Krey()));
  // Perpendicular forms are made with the class's default reflection because the import gives them
  // that value whatever the record holds; another one would not survive the round trip.
  all.emplace_back(new PerpStripSurcharge("QS", surch::Pressure(20e3), depth, Length(2.0), Length(3.0),
                                          Action::Permanent, Action::Unfavourable,
                                          FiniteSurcharge::def_reflection, new HybridElastic()));
  all.emplace_back(new ParaLineSurcharge("PL", surch::LineForce(30e3), depth, Length(2.5), Action::Permanent,
                                         Action::Unfavourable, refl, new Terzaghi()));
  all.emplace_back(new PerpLineSurcharge("QL", surch::LineForce(30e3), depth, Length(2.5), Action::Permanent,
                                         Action::Unfavourable, FiniteSurcharge::def_reflection, new Boussinesq()));
  all.emplace_back(new PointSurcharge("P", surch::Force(20e3), depth, Length(1.0), Length(6.0),
                                      Action::Permanent, Action::Unfavourable, refl, new HybridElastic()));
  // Rows are matched by index with the list above. A parallel strip or line uses the last two
  // places, a perpendicular one the first two. The method codes are 0 hybrid elastic, 1
  // Boussinesq, 2 wedge, 3 Krey and 4 Terzaghi; the uniform form has no method and writes 0.
  const struct {
    int type;
    double magnitude;
    double d[4];
    int method;
  } expected[] = {{0, 10, {0, 0, 0, 0}, 0},   {1, 20, {3, 4, 1, 2}, 2}, {2, 20, {0, 0, 2, 3}, 3},
                  {3, 20, {2, 3, 0, 0}, 0},   {4, 30, {0, 0, 2.5, 0}, 4}, {5, 30, {2.5, 0, 0, 0}, 1},
                  {6, 20, {6, 0, 1, 0}, 0}};
  int n = 1;
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i]->Name());
    std::unique_ptr<OldSurcharge> r(ConvertSurcharge(*all[i], kDatum));
    EXPECT_EQ(r->Type, expected[i].type);
    EXPECT_DOUBLE_EQ(r->Magnitude, expected[i].magnitude);
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(r->Dimensions[k], expected[i].d[k]) << k;
    EXPECT_EQ(r->Method, expected[i].method);
    EXPECT_DOUBLE_EQ(r->Level, i == 0 ? 100.0 : 98.5);
    // The uniform surcharge is no FiniteSurcharge, and a failed cast to a reference throws, so
    // index 0 must be sorted out before the cast.
    EXPECT_DOUBLE_EQ(r->Reflection, i == 0 ? 0.0 : dynamic_cast<FiniteSurcharge &>(*all[i]).Reflection().Value());
    // The unit the magnitude is written in.
    EXPECT_EQ(r->Units, i == 6 ? "kN" : i >= 4 ? "kN/m" : "kPa");

    std::unique_ptr<Surcharge> back(ConvertOldSurcharge(*r, n, kDatum));
    EXPECT_EQ(typeid(*back), typeid(*all[i]));
    EXPECT_EQ(back->Name(), "Surcharge " + std::to_string(n));
    EXPECT_DOUBLE_EQ(back->Depth().Value(), all[i]->Depth().Value());
    EXPECT_DOUBLE_EQ(back->MagnitudeValue(), all[i]->MagnitudeValue());
    // Null for the uniform surcharge, which has neither a method nor a reflection to compare.
    if (auto *f = dynamic_cast<FiniteSurcharge *>(back.get())) {
      auto &orig = dynamic_cast<FiniteSurcharge &>(*all[i]);
      // Method objects are compared by class, since the import makes a new one from the record's
      // code.
      EXPECT_EQ(typeid(*f->Method()), typeid(*orig.Method()));
      EXPECT_DOUBLE_EQ(f->Reflection().Value(), orig.Reflection().Value());
      EXPECT_EQ(back->GetDuration(), Action::Permanent);
    }
    ++n;
  }
  // A magnitude held in another unit (200 lbf/ft^2 = 9.57606 kPa) is
  // still written in kPa, and labelled so.
  const UniformSurcharge imperial("I", surch::Pressure(200, ImperialUnits<double>::lbf_per_ft2), Length(0.0),
                                  Action::Variable, Action::def_effect);
  std::unique_ptr<OldSurcharge> written(ConvertSurcharge(imperial, kDatum));
  // 1 lbf/ft^2 is taken as 47.8803 Pa. The tolerance is so narrow that the unit's own factor must
  // be rounded to the same digits.
  EXPECT_NEAR(written->Magnitude, 200 * 47.8803 / 1000, 1e-12);
  EXPECT_EQ(written->Units, "kPa");
  // The area's four dimensions come back in their own places.
  std::unique_ptr<OldSurcharge> r(ConvertSurcharge(*all[1], kDatum));
  std::unique_ptr<Surcharge> back(ConvertOldSurcharge(*r, 1, kDatum));
  // A cast to a reference throws on the wrong class, so the four checks below need no null test.
  auto &area = dynamic_cast<AreaSurcharge &>(*back);
  EXPECT_DOUBLE_EQ(area.Offset().Value(), 1.0);
  EXPECT_DOUBLE_EQ(area.OffsetAlong().Value(), 2.0);
  EXPECT_DOUBLE_EQ(area.Width().Value(), 3.0);
  EXPECT_DOUBLE_EQ(area.WidthAlong().Value(), 4.0);
}

TEST(SurchargeConversion, ImportRefusalsAndDefaults) {
  // Four different, valid dimensions, so that the refusals below come from the method or the type
  // and not from a size.
  const double d[4] = {1, 2, 3, 4};
  // A bad method is refused for every type, the uniform one included.
  EXPECT_EQ(ErrorOf([&] { ConvertOldSurcharge(OldSurcharge(0, 10, "kPa", d, 100, 0, 7), 1, kDatum); }), 23037u);
  // Types run from 0 to 6. The method here is the valid 0, which leaves the type 7 as the only
  // cause of the refusal.
  EXPECT_EQ(ErrorOf([&] { ConvertOldSurcharge(OldSurcharge(7, 10, "kPa", d, 100, 0, 0), 1, kDatum); }), 23037u);
  // Perpendicular forms take the class reflection whatever the record says.
  std::unique_ptr<Surcharge> strip(ConvertOldSurcharge(OldSurcharge(3, 10, "kPa", d, 100, 1.0, 0), 1, kDatum));
  // The record asks for a reflection of 1.0, and the class default is still what comes back.
  EXPECT_DOUBLE_EQ(dynamic_cast<FiniteSurcharge &>(*strip).Reflection().Value(),
                   FiniteSurcharge::def_reflection.Value());
  // A point record of 20 is 20 kN.
  std::unique_ptr<Surcharge> point(ConvertOldSurcharge(OldSurcharge(6, 20, "kN", d, 99, 1.5, 0), 3, kDatum));
  EXPECT_DOUBLE_EQ(dynamic_cast<PointSurcharge &>(*point).Magnitude().Value(), 20e3);
  EXPECT_DOUBLE_EQ(point->Depth().Value(), 1.0);
}

// ---- Loads -------------------------------------------------------------

TEST(LoadConversion, KindsMagnitudesAndLevelsBothWays) {
  // A datum other than the 100 used elsewhere in these tests, so the levels depend on the value
  // passed in: depths of 2, 1 and 3 become levels 8, 9 and 7.
  const Length datum(10.0);
  VerticalForce v("V", Load::LineForce(50e3), Length(2.0), Length(0.3), Action::def_duration, Action::def_effect);
  Moment m("M", Load::LineMoment(500e3), Length(1.0), Action::def_duration, Action::def_effect);
  // Negative, to show that the sign of a load passes through both conversions: -25e3 N/m is
  // written as -25 kN/m.
  Shear s("S", Load::LineForce(-25e3), Length(3.0), Action::def_duration, Action::def_effect);
  // The moment is type 2 and the shear type 1, so the rows are not in type order. Only the
  // vertical force has an offset; the other two write 0.
  const struct {
    const Load *load;
    int type;
    double magnitude, level, offset;
  } cases[] = {{&v, 0, 50, 8, 0.3}, {&m, 2, 500, 9, 0}, {&s, 1, -25, 7, 0}};
  // Starts at 4 so that the name "Load 4" can only come from the number passed in, not from the
  // place in this list.
  int n = 4;
  for (const auto &c : cases) {
    std::unique_ptr<OldLoad> r(ConvertLoad(*c.load, datum));
    EXPECT_EQ(r->Type, c.type);
    EXPECT_DOUBLE_EQ(r->Magnitude, c.magnitude);
    EXPECT_DOUBLE_EQ(r->Level, c.level);
    EXPECT_DOUBLE_EQ(r->Offset, c.offset);
    // A moment per metre has its own unit label, while both kinds of force share "kN/m". The
    // factor of 1000 is the same for the three.
    EXPECT_EQ(r->Units, c.type == 2 ? "kNm/m" : "kN/m");
    std::unique_ptr<Load> back(ConvertOldLoad(*r, n, datum));
    EXPECT_EQ(typeid(*back), typeid(*c.load));
    EXPECT_EQ(back->Name(), "Load " + std::to_string(n));
    EXPECT_DOUBLE_EQ(back->Depth().Value(), c.load->Depth().Value());
    EXPECT_DOUBLE_EQ(back->MagnitudeValue(), c.load->MagnitudeValue());
    ++n;
  }
  // Load types run from 0 to 2, so 3 is the first unknown one. Walls, props, surcharges and loads
  // each have their own id for such a record: 23031, 23035, 23037 and 23039.
  EXPECT_EQ(ErrorOf([&] { ConvertOldLoad(OldLoad(3, 1, "kN/m", 9, 0), 1, datum); }), 23039u);
}

}  // namespace
