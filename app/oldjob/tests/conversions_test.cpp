// Conversions between job-file records and the current objects, against
// hand arithmetic.
#include <gtest/gtest.h>

#include <memory>

#include "angle.h"
#include "ground.h"
#include "layer.h"
#include "oldconvert.h"
#include "projinfo.h"
#include "qvntime.h"
#include "soiltypes.h"
#include "watertable.h"

namespace {
using Length = Quantity<0, 1, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;
using UnitWeight = Quantity<1, -2, -2, double>;

// Runs f and turns an XVersion1 into its resource id, so a refusal can be compared with a
// JobStrings value in one line. 0 stands for "nothing was thrown". Another exception type passes
// through and fails the test. Callers pass a lambda that deletes the conversion's result, so an
// unexpected success yields 0 and doesn't leak the object.
unsigned ErrorOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const XVersion1 &e) {
    return e.ResId();
  }
  return 0;
}

// ---- Project -----------------------------------------------------------

TEST(ProjectConversion, RevisionsDatesAndLineBreaksBothWays) {
  struct Case {
    char revision;
    unsigned number;
    unsigned d, m, y;
    // Days from 1 January 1980, negative before it. For 1 January 2000 that is 20 * 365 = 7300
    // plus the five leap days of 1980, 1984, 1988, 1992 and 1996, which gives 7305.
    long days;
  } cases[] = {{'C', 3, 1, 1, 1980, 0}, {' ', 0, 2, 1, 1980, 1}, {'Z', 26, 31, 12, 1979, -1},
               {'A', 1, 1, 1, 2000, 7305}};
  for (const Case &c : cases) {
    ProjectInfo info("Co", "Pr", "one\r\ntwo", "N", "E", c.revision, QVNDate(c.d, c.m, c.y));
    std::unique_ptr<OldProjectInfo> record(ConvertProjectInfo(info));
    // The letter becomes its place in the alphabet, C to 3 and Z to 26, and a blank becomes 0.
    EXPECT_EQ(record->Revision, c.number);
    EXPECT_EQ(record->Date, c.days);
    // The literal is a backslash followed by the letter n, not a line break: the CR LF pair is
    // stored as these two characters.
    EXPECT_EQ(record->Notes, "one\\ntwo");
    JobNotes notes;
    std::unique_ptr<ProjectInfo> back(ConvertOldProjectInfo(*record, &notes));
    EXPECT_EQ(back->Revision(), c.revision);
    EXPECT_EQ(back->Date(), QVNDate(c.d, c.m, c.y));
    EXPECT_EQ(back->Notes(), "one\r\ntwo");
    // A clean round trip must leave no note behind, so the list is created anew for each case.
    EXPECT_TRUE(notes.empty());
  }
  // Backslash and n as ordinary text reads back as a line break.
  OldProjectInfo text("a\\nb", "", "", "", "", 0, 0);
  // The notes argument may be left out. The temporary unique_ptr lives to the end of the
  // statement, so Company() is read before the object is deleted.
  EXPECT_EQ(std::unique_ptr<ProjectInfo>(ConvertOldProjectInfo(text))->Company(), "a\r\nb");
}

TEST(ProjectConversion, RevisionsAndDaysOutsideWhatTheProgramHoldsAreNoted) {
  // A default-constructed date is what a refused day count falls back to, so it is taken here for
  // the comparison below.
  const QVNDate today;
  struct Case {
    unsigned revision;
    long date;
    char letter;
    // Set where the day count is the refused field. 1 January 1980 is Julian day 2444240, so a
    // count of -2444241 lands on -1, while -2444000 lands on 240, a real day but far too early.
    bool defaultDate;
  } cases[] = {{27, 0, ' ', false}, {200, 0, ' ', false}, {0, -2444241, ' ', true},  // below day 0
               {0, 2000000000L, ' ', true}, {0, -2444000, ' ', true}};                 // a year before 100 AD
  for (const Case &c : cases) {
    OldProjectInfo record("", "", "", "", "", c.revision, c.date);
    JobNotes notes;
    std::unique_ptr<ProjectInfo> info(ConvertOldProjectInfo(record, &notes));
    EXPECT_EQ(info->Revision(), c.letter);
    // Each case spoils one field and leaves the other at a valid 0, so exactly one note is due.
    // The conversion carries on with a default and doesn't throw.
    EXPECT_EQ(notes.size(), 1u) << c.revision << " " << c.date;
    if (c.defaultDate) EXPECT_EQ(info->Date(), today);
  }
}

// ---- Ground ------------------------------------------------------------

TEST(GroundConversion, EveryProfileBothWays) {
  const Length datum(100.0);
  std::unique_ptr<OldGroundSurface> r(ConvertGround(HorizontalGround("G"), datum));
  EXPECT_EQ(r->Type, 0);
  // The ground has no level of its own: the record takes it from the datum passed in.
  EXPECT_EQ(r->Level, 100);
  EXPECT_EQ(r->Slope, 0);
  EXPECT_TRUE(dynamic_cast<HorizontalGround *>(std::unique_ptr<Ground>(ConvertOldGround(*r)).get()));

  // The constructor takes height, width and flat length in that order. Distinct values 2, 5 and 3
  // make a swap of width and height show up in the record.
  r.reset(ConvertGround(SteppedGround("G", Length(2.0), Length(5.0), Length(3.0)), datum));
  EXPECT_EQ(r->Type, 3);
  EXPECT_EQ(r->StepWidth, 5);
  EXPECT_EQ(r->StepHeight, 2);
  std::unique_ptr<Ground> g(ConvertOldGround(*r));
  auto *s = dynamic_cast<SteppedGround *>(g.get());
  ASSERT_TRUE(s);
  // The record has no name field, so "G" is lost and the reader supplies a fixed name.
  EXPECT_EQ(s->Name(), "Ground");
  EXPECT_EQ(s->Height().Value(), 2);
  EXPECT_EQ(s->Width().Value(), 5);
  EXPECT_EQ(s->Flat().Value(), 0);  // the flat length has no field

  r.reset(ConvertGround(RisingGround("G", Angle(15.0)), datum));
  EXPECT_EQ(r->Type, 2);
  EXPECT_DOUBLE_EQ(r->Slope, 15);
  g.reset(ConvertOldGround(*r));
  ASSERT_TRUE(dynamic_cast<RisingGround *>(g.get()));
  EXPECT_DOUBLE_EQ(dynamic_cast<RisingGround *>(g.get())->Slope().Degrees(), 15);

  // A falling slope is held negative, and reads back.
  r.reset(ConvertGround(FallingGround("G", Angle(10.0)), datum));
  EXPECT_EQ(r->Type, 1);
  EXPECT_DOUBLE_EQ(r->Slope, -10);
  g.reset(ConvertOldGround(*r));
  ASSERT_TRUE(dynamic_cast<FallingGround *>(g.get()));
  EXPECT_DOUBLE_EQ(dynamic_cast<FallingGround *>(g.get())->Slope().Degrees(), 10);

  // Types 0 to 3 are horizontal, falling, rising and stepped, so 4 is the first code past the end.
  EXPECT_EQ(ErrorOf([] { delete ConvertOldGround(OldGroundSurface(4, 0, 0, 0, 0)); }), JobStrings::GroundConvert);
}

// ---- Water tables ------------------------------------------------------

TEST(WaterTableConversion, EveryKindBothWays) {
  // A depth is measured downwards from the datum and a record holds a level, so a depth of 2 under
  // 100 must be written as 98 and read back as 100 - 98 = 2.
  const Length datum(100.0), depth(2.0);
  const auto rho = WaterTable::pureDensity;
  const double gamma = 1000 * 9.80665 / 1000;  // kN/m3 of pure water
  struct Case {
    std::shared_ptr<WaterTable> table;
    int type;
    double gradient;  // in the record, kN/m3
    // The class expected on reading, which needn't be the one written. Dry and constant tables
    // share type 0, and the ambient pressure tells them apart: 5000 Pa reads back as Constant, 0
    // as Dry, even where a ConstantWaterTable was written.
    const char *readBack;
    double backGradient;  // N/m3
  } cases[] = {
      {std::make_shared<HydrostaticWaterTable>("H", depth, true, Pressure(3000.0), rho), 1, gamma, "Hydrostatic", gamma * 1000},
      {std::make_shared<ConstantWaterTable>("C", depth, false, Pressure(0.0), rho), 0, 0, "Dry", 0},
      {std::make_shared<ConstantWaterTable>("C", depth, false, Pressure(5000.0), rho), 0, 0, "Constant", 0},
      {std::make_shared<DryWaterTable>("D", depth), 0, 0, "Dry", 0},
      {std::make_shared<LinearSeepageWaterTable>("L", depth, false, Pressure(0.0), rho), 4, gamma, "LinearSeepage", gamma * 1000},
      {std::make_shared<HydrodynamicWaterTable>("Y", depth, UnitWeight(5000.0), false, Pressure(0.0), rho), 2, 5, "Hydrodynamic", 5000},
      // An inverted gradient is held positive, and reads back.
      {std::make_shared<InvertedWaterTable>("I", depth, UnitWeight(-5000.0), false, Pressure(0.0), rho), 3, 5, "Inverted", -5000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.readBack);
    std::unique_ptr<OldWaterTable> r(ConvertWaterTable(*c.table, datum, 2));
    EXPECT_EQ(r->Type, c.type);
    EXPECT_EQ(r->Sides, 2);
    // One table is written to both sides of the record with the same values, so each index is
    // checked.
    for (int side : {0, 1}) {
      EXPECT_DOUBLE_EQ(r->Level[side], 98);
      EXPECT_NEAR(r->Gradient[side], c.gradient, 1e-9);
    }
    // The second argument is the table's number, which becomes its name "Table 1". The last picks
    // the side of the record to read, 0 or 1.
    std::unique_ptr<WaterTable> back(ConvertOldWaterTable(*r, 1, datum, 0));
    EXPECT_EQ(back->Name(), "Table 1");
    EXPECT_DOUBLE_EQ(back->Depth().Value(), 2);
    EXPECT_NEAR(back->PressureGradient().Value(), c.backGradient, 1e-6);
    const std::string kind = c.readBack;
    // typeid compares the exact class, whereas dynamic_cast would also accept a class derived from
    // the expected one. The last branch stands for "Inverted", so a new kind in the table above
    // needs its own branch here.
    bool ok = kind == "Hydrostatic"     ? typeid(*back) == typeid(HydrostaticWaterTable)
              : kind == "Dry"           ? typeid(*back) == typeid(DryWaterTable)
              : kind == "Constant"      ? typeid(*back) == typeid(ConstantWaterTable)
              : kind == "LinearSeepage" ? typeid(*back) == typeid(LinearSeepageWaterTable)
              : kind == "Hydrodynamic"  ? typeid(*back) == typeid(HydrodynamicWaterTable)
                                        : typeid(*back) == typeid(InvertedWaterTable);
    EXPECT_TRUE(ok) << typeid(*back).name();
    // The sign has to be restored on reading: the record holds 5, the object -5000, and the object
    // must still pass its own validity check.
    if (kind == "Inverted") EXPECT_TRUE(back->IsValid());
  }
  std::unique_ptr<OldWaterTable> r(ConvertWaterTable(HydrostaticWaterTable("H", depth, true, Pressure(3000.0), rho), datum, 2));
  // 3000 Pa is written as 3 kPa. Index 1 is looked at to show that pressure and connection reach
  // the second side too.
  EXPECT_EQ(r->AmbientPressure[1], 3);
  EXPECT_TRUE(r->Connected[1]);
}

TEST(WaterTableConversion, RecordsOfTheFirstGeneration) {
  const Length ground(100.0);
  // Type 0 with ambient 0: dry. Type 1 above the ground: standing water.
  OldWaterTable dry(0, {0, 0}, {0, 0}, {false, false}, {99, 99}, 2);
  EXPECT_TRUE(dynamic_cast<DryWaterTable *>(std::unique_ptr<WaterTable>(ConvertOldWaterTable(dry, 1, ground, 0)).get()));
  // One record, two levels: 102 on side 0 lies above the ground at 100, and 95 on side 1 lies
  // below it. The side asked for therefore decides the class as well as the depth.
  OldWaterTable standing(1, {0, 0}, {9.81, 9.81}, {false, false}, {102, 95}, 2);
  std::unique_ptr<WaterTable> w(ConvertOldWaterTable(standing, 3, ground, 0));
  EXPECT_TRUE(dynamic_cast<StandingWaterTable *>(w.get()));
  // 100 - 102: water above the ground has a negative depth.
  EXPECT_DOUBLE_EQ(w->Depth().Value(), -2);
  w.reset(ConvertOldWaterTable(standing, 3, ground, 1));  // the excavated side's values
  EXPECT_TRUE(dynamic_cast<HydrostaticWaterTable *>(w.get()));
  EXPECT_DOUBLE_EQ(w->Depth().Value(), 5);
  // The comparison with the ground level is strict: water exactly at the surface, depth 0, doesn't
  // count as standing.
  OldWaterTable level(1, {0, 0}, {0, 0}, {false, false}, {100, 100}, 2);  // equal levels: hydrostatic
  EXPECT_TRUE(dynamic_cast<HydrostaticWaterTable *>(std::unique_ptr<WaterTable>(ConvertOldWaterTable(level, 1, ground, 0)).get()));
  // Types run from 0 to 4, so 5 tests the upper bound.
  OldWaterTable five(5, {0, 0}, {0, 0}, {false, false}, {100, 100}, 2);
  EXPECT_EQ(ErrorOf([&] { delete ConvertOldWaterTable(five, 1, ground, 0); }), JobStrings::WaterTableConvert);
  // The type is signed, so the lower bound needs its own check: a test for "greater than 4" alone
  // would let -1 through.
  OldWaterTable negative(-1, {0, 0}, {0, 0}, {false, false}, {100, 100}, 2);
  EXPECT_EQ(ErrorOf([&] { delete ConvertOldWaterTable(negative, 1, ground, 0); }), JobStrings::WaterTableConvert);
}

// ---- Soils and layers --------------------------------------------------

// A soil record of values the soil's ranges take (kN/m3, kPa).
OldSoil SoilRecord(int classification, double dry = 18, double level = 100, double wet = 20, double strength = 60) {
  return OldSoil("S", classification, 0x70, dry, wet, 30, 5, strength, 0, level, OldSoil::DefaultActive(),
                 OldSoil::DefaultPassive());
}

TEST(SoilConversion, DescriptorsOfTheFirstGeneration) {
  struct Case {
    // Read by hex digit: the first is the soil type, the second an index into that type's own
    // table, the third the state, and the last marks a fissured clay. The index isn't the class:
    // 0x2200 and 0x2500 are both class 2 but a granular and a cohesive silt, and 0x5600 is a
    // granular fill of class 5.
    int descriptor;
    // A reference, because type_info can't be copied. The object typeid refers to lives until the
    // program ends.
    const std::type_info &made;
    unsigned cls, state;
    // The last digit counts for the clay 0x3001, but the sand 0x1021 carries it too and must not
    // come out fissured.
    bool fissured;
    // Within the soil's ranges: an organic soil is lighter, a rock
    // heavier, a river soil weaker than the others.
    double dry = 18, wet = 20, strength = 60;
  } cases[] = {
      {0x3001, typeid(Clay), 0, 0, true},          {0x3000, typeid(Clay), 0, 0, false},
      {0x1021, typeid(Sand), 0, 2, false},         {0x0110, typeid(Gravel), 1, 1, false},
      {0x2200, typeid(GranularSilt), 2, 0, false}, {0x2500, typeid(CohesiveSilt), 2, 0, false},
      {0x2000, typeid(CohesiveSilt), 0, 0, false}, {0x5520, typeid(CohesiveFill), 0, 0, false},
      {0x5600, typeid(GranularFill), 5, 0, false}, {0x5300, typeid(GranularFill), 3, 0, false},
      {0x4000, typeid(Organic), 0, 0, false},      {0x4100, typeid(Organic), 2, 0, false, 12, 13},
      {0x4200, typeid(Organic), 3, 0, false, 12, 13}, {0x6100, typeid(Chalk), 1, 0, false},
      {0x7200, typeid(RiverSoil), 2, 0, false, 18, 20, 20}, {0x7400, typeid(Rock), 1, 0, false, 21, 22},
      {0x8000, typeid(CustomSoil), 0, 0, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.descriptor);
    std::unique_ptr<Soil> s(
        ConvertOldSoil(SoilRecord(c.descriptor, c.dry, 100, c.wet, c.strength), 3, Length(100.0), 9.81));
    EXPECT_TRUE(typeid(*s) == c.made) << typeid(*s).name();
    EXPECT_EQ(s->Class(), c.cls);
    EXPECT_EQ(s->State(), c.state);
    EXPECT_EQ(s->IsFissured(), c.fissured);
    // The name is built from the number passed in and the name in the record.
    EXPECT_EQ(s->Name(), "Soil 3 (S)");
    EXPECT_EQ(s->GetFailureState(), Soil::Peak);
  }
  // Type codes past 8, and indices the type's table lacks.
  for (int bad : {0x9000, 0xF000, 0x1900, 0x6020, 0x7600, 0x3700, 0x8100}) {
    // An unknown code must be refused outright, not mapped to a neighbouring soil. If one were
    // accepted, ErrorOf would return 0 and the message would show the code in hex.
    EXPECT_EQ(ErrorOf([&] { delete ConvertOldSoil(SoilRecord(bad), 1, Length(0.0), 9.81); }), JobStrings::SoilConvert)
        << std::hex << bad;
  }
}

TEST(SoilConversion, ValuesAgainstHandArithmetic) {
  // The last argument is the gravity the file was made with. Its weights are rescaled to standard
  // gravity, so at 10 the 20 kN/m3 becomes 19613.3 N/m3.
  std::unique_ptr<Soil> s(ConvertOldSoil(SoilRecord(0x3000, 20, 95), 1, Length(100.0), 10));
  EXPECT_NEAR(s->DryWeight().Value(), 20 * 1000 * 9.80665 / 10, 1e-9);  // 19613.3 N/m3
  s.reset(ConvertOldSoil(SoilRecord(0x3000, 20, 95), 1, Length(100.0), 9.81));
  // A gravity of 9.81 leaves weights alone. The same scaling would have given 20000 * 9.80665 /
  // 9.81, about 19993.2, so these exact values pin down the exception.
  EXPECT_DOUBLE_EQ(s->DryWeight().Value(), 20000);
  EXPECT_DOUBLE_EQ(s->WetWeight().Value(), 20000);
  EXPECT_DOUBLE_EQ(s->Friction().Degrees(), 30);
  EXPECT_DOUBLE_EQ(s->Cohesion().Value(), 5000);
  auto *clay = dynamic_cast<CohesiveSoil *>(s.get());
  ASSERT_TRUE(clay);
  EXPECT_DOUBLE_EQ(clay->Strength().Value(), 60000);
  EXPECT_DOUBLE_EQ(clay->StrengthDatum().Value(), 5);  // 100 - 95
}

// A soil of its class and state holding its entry's typical values, which
// the import's range checks take.
std::shared_ptr<Soil> Typical(std::shared_ptr<Soil> soil) {
  soil->Weight(soil->DefaultDryWeight(), soil->DefaultWetWeight());
  soil->Friction(soil->DefaultFriction());
  // Cohesion and strength are set just for soils that have them, since the table mixes granular
  // and cohesive classes.
  if (soil->HasCohesion()) soil->Cohesion(soil->DefaultCohesion());
  if (auto *cs = dynamic_cast<CohesiveSoil *>(soil.get()))
    cs->Strength(cs->DefaultStrength(), cs->DefaultStrengthIncrease(), Length(0.0));
  return soil;
}

TEST(SoilConversion, ExportAndImportAgree) {
  const Length datum(100.0);
  const auto peak = Soil::Peak;
  const UnitWeight w(18000.0);
  std::unique_ptr<Soil> clay(new Clay("London Clay", 1, 2, peak, w, UnitWeight(20000.0), Angle(24.0), Pressure(0.0),
                                      Pressure(50000.0), UnitWeight(1500.0), Length(3.0), true));
  std::unique_ptr<OldSoil> r(ConvertSoil(*clay, datum));
  // Type 3, class 1, state 2 and the fissured mark, one hex digit each.
  EXPECT_EQ(r->Classification, 0x3121);
  EXPECT_EQ(r->Flags, 0x72);
  // Stress values and gradients are stored in thousands: 1500 N/m3 is written as 1.5 kN/m3.
  EXPECT_DOUBLE_EQ(r->StrengthIncrease, 1.5);
  EXPECT_DOUBLE_EQ(r->StrengthLevel, 97);  // the datum less the depth of the strength
  EXPECT_EQ(r->Name, "London Clay");
  std::unique_ptr<Soil> back(ConvertOldSoil(*r, 1, datum, 9.81));
  // The cast to a reference throws if the soil isn't cohesive, so a wrong class fails the test and
  // no null pointer is followed. The depth comes back as 100 - 97.
  EXPECT_DOUBLE_EQ(dynamic_cast<CohesiveSoil &>(*back).StrengthDatum().Value(), 3);
  EXPECT_TRUE(back->IsFissured());

  struct Case {
    std::shared_ptr<Soil> soil;
    int descriptor;
    const std::type_info &back;
    // The class after reading, which can differ from the one written: an organic soil of class 1
    // is written as 0x4100, and that code reads as class 2.
    unsigned cls;
  } cases[] = {
      {Typical(std::make_shared<Sand>("s", 2, 1, peak, w, w, Angle(30.0), Pressure(0.0))), 0x1210, typeid(Sand), 2},
      {Typical(std::make_shared<GranularSilt>("g", 2, 0, peak, w, w, Angle(30.0), Pressure(0.0))), 0x2200, typeid(GranularSilt), 2},
      {Typical(std::make_shared<Rock>("r", 1, 0, peak, w, w, Angle(30.0), Pressure(0.0))), 0x7400, typeid(Rock), 1},
      {Typical(std::make_shared<RiverSoil>("v", 2, 0, peak, w, w, Angle(30.0), Pressure(0.0), Pressure(0.0), UnitWeight(0.0), Length(0.0), false)),
       0x7200, typeid(RiverSoil), 2},
      {Typical(std::make_shared<Organic>("o", 1, 0, peak, w, w, Angle(30.0), Pressure(0.0), Pressure(0.0), UnitWeight(0.0), Length(0.0), false)),
       0x4100, typeid(Organic), 2},
      {Typical(std::make_shared<Organic>("o", 3, 0, peak, w, w, Angle(30.0), Pressure(0.0), Pressure(0.0), UnitWeight(0.0), Length(0.0), false)),
       0x4200, typeid(Organic), 3},
      {Typical(std::make_shared<CohesiveFill>("f", 0, 1, peak, w, w, Angle(30.0), Pressure(0.0), Pressure(0.0), UnitWeight(0.0), Length(0.0), false)),
       0x5510, typeid(CohesiveFill), 0},
      {Typical(std::make_shared<GranularFill>("f", 6, 0, peak, w, w, Angle(30.0), Pressure(0.0))), 0x5700, typeid(GranularFill), 6},
  };
  // A limit of the format: a granular silt of class 0 is written as a
  // cohesive silt's code, and a cohesive silt without an undrained strength
  // is refused.
  const auto silt = Typical(std::make_shared<GranularSilt>("g", 0, 0, peak, w, w, Angle(30.0), Pressure(0.0)));
  std::unique_ptr<OldSoil> written(ConvertSoil(*silt, datum));
  EXPECT_EQ(written->Classification, 0x2000);
  // The code itself is valid: the descriptor test reads 0x2000 as a cohesive silt when the record
  // has a strength of 60. Here the strength is what fails, hence FieldRefused and not SoilConvert.
  EXPECT_EQ(ErrorOf([&] { delete ConvertOldSoil(*written, 1, datum, 9.81); }), JobStrings::FieldRefused);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.soil->Name());
    std::unique_ptr<OldSoil> rec(ConvertSoil(*c.soil, datum));
    EXPECT_EQ(rec->Classification, c.descriptor);
    EXPECT_EQ(rec->Flags, 0x70);
    std::unique_ptr<Soil> b(ConvertOldSoil(*rec, 1, datum, 9.81));
    EXPECT_TRUE(typeid(*b) == c.back) << typeid(*b).name();
    EXPECT_EQ(b->Class(), c.cls);
  }
}

TEST(LayerConversion, DrainageBothWays) {
  // Declared before the layers that are given its raw pointer, so it is destroyed after them.
  std::unique_ptr<Soil> clay(new Clay("c"));
  std::unique_ptr<Layer> l(new UndrainedLayer("u", Length(4.0), Angle(0.0), Layer::def_OCR, clay.get()));
  // The sides, the level and the soil's number come from the caller, as the layer itself supplies
  // its thickness and drainage.
  std::unique_ptr<OldLayer> r(ConvertLayer(*l, 2, Length(98.0), 1));
  EXPECT_EQ(r->Drainage, 0);
  EXPECT_EQ(r->Sides, 2);
  EXPECT_EQ(r->Level, 98);
  EXPECT_EQ(r->Thickness, 4);
  EXPECT_EQ(r->SoilNumber, 1);
  // The caller looks up the soil and passes it in. The layer's own name "u" isn't stored, so the
  // number 2 supplies "Layer 2".
  std::unique_ptr<Layer> back(ConvertOldLayer(*r, 2, clay.get()));
  EXPECT_TRUE(dynamic_cast<UndrainedLayer *>(back.get()));
  EXPECT_EQ(back->Name(), "Layer 2");
  EXPECT_DOUBLE_EQ(back->Thickness().Value(), 4);
  // The same record is altered in place: 0 is undrained, 1 drained, and 2 is the first code
  // without a meaning.
  r->Drainage = 1;
  EXPECT_TRUE(dynamic_cast<DrainedLayer *>(std::unique_ptr<Layer>(ConvertOldLayer(*r, 1, clay.get())).get()));
  r->Drainage = 2;
  EXPECT_EQ(ErrorOf([&] { delete ConvertOldLayer(*r, 1, clay.get()); }), JobStrings::LayerConvert);
}
}  // namespace
