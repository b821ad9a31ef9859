// The job file's records: written and read back field by field, the text
// of the values, and the file's rules.
#include <gtest/gtest.h>

#include <cmath>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "jobtest.h"
#include "oldjob.h"

namespace {

std::unique_ptr<OldBastraDoc> ReadBack(OldBastraDoc &doc) { return OldBastraDoc::FromBytes(doc.Compose().Serialize()); }

std::string ValueOf(OldBastraDoc &doc, const char *section, const char *key) {
  std::string v;
  EXPECT_TRUE(doc.Compose().Find(section, key, v)) << key;
  return v;
}

// A document with the three fixed records.
std::unique_ptr<OldBastraDoc> MinimalDoc() {
  auto doc = std::make_unique<OldBastraDoc>();
  doc->SetProjectInfo(new OldProjectInfo("Co", "Pr", "No", "N1", "Eng", 2, 10));
  doc->SetGroundSurface(new OldGroundSurface(100.0));
  doc->SetWall(new OldWall());
  return doc;
}

TEST(JobRecords, EveryKindRoundTripsFieldByField) {
  auto doc = MinimalDoc();
  doc->SetProjectInfo(new OldProjectInfo("Cé", "Quay\r\nwall", "n", "P,1", "Eng", 5, -3));
  doc->SetGroundSurface(new OldGroundSurface(3, 101.5, 0, 5, 2));
  doc->SetWall(new OldWall(2, 7, 14, 0.5, 0.8, 1.2, 0.8, 3e7, 0.0427, 2, "PU 22, new"));
  OldWallContact a = OldSoil::DefaultActive(), p = OldSoil::DefaultPassive();
  a.Friction.Mode = 4, a.Friction.Value = 12;
  doc->AddSoil(new OldSoil("Sand", 0x1020, 0x70, 17, 19, 32, 0, 0, 0, 100, a, p));
  const double values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  doc->AddLayer(new OldLayer(1, 99, 4.5, 2, 3, 1, 4, values, 6));
  doc->AddWaterTable(new OldWaterTable(3, {10, 20}, {-5, 6}, {true, false}, {98, 97}, 0));
  doc->AddProp(new OldProp(2, 98.5, 120, 2e-7, 2.5, 1, 15, 0));
  doc->AddSurcharge(new OldSurcharge(6, 50, "kN", {1, 2, 3, 4}, 100, 0.5, 3));
  doc->AddLoad(new OldLoad(2, 30, "kNm/m", 99, 0));
  OldStage *stage = new OldStage("Dig", 96, 0, 0x0121, true, 2, 4, 1.5, 1, true, 75, 0.3, 0.5, 0);
  stage->AddWaterTableFlag(true);
  stage->AddPropFlag(false);
  stage->AddSurchargeFlag(true);
  stage->AddLoadFlag(false);
  doc->AddStage(stage);
  doc->Gravity = 10;
  doc->RigidLayer = 25;
  doc->SpecialMeasures = true;

  auto back = ReadBack(*doc);
  EXPECT_EQ(back->Version(), 2.0);
  EXPECT_EQ(back->Gravity, 10);
  const OldProjectInfo &pi = *back->ProjectInfo();
  EXPECT_EQ(pi.Company, "Cé");
  EXPECT_EQ(pi.Project, "Quay\r\nwall");
  EXPECT_EQ(pi.ProjectNumber, "P;1");  // a text field cannot hold a comma
  EXPECT_EQ(pi.Engineer, "Eng");
  EXPECT_EQ(pi.Revision, 5u);
  EXPECT_EQ(pi.Date, -3);
  const OldGroundSurface &g = *back->GroundSurface();
  EXPECT_EQ(g.Type, 3);
  EXPECT_EQ(g.Level, 101.5);
  EXPECT_EQ(g.StepWidth, 5);
  EXPECT_EQ(g.StepHeight, 2);
  const OldWall &w = *back->Wall();
  EXPECT_EQ(w.Type, 2);
  EXPECT_EQ(w.Code, 7);
  EXPECT_EQ(w.Length, 14);
  EXPECT_EQ(w.Width, 0.8);
  EXPECT_EQ(w.Spacing, 1.2);
  EXPECT_DOUBLE_EQ(w.Modulus, 3e7);
  EXPECT_EQ(w.Inertia, 0.0427);
  EXPECT_EQ(w.SectionRange, 2);
  EXPECT_EQ(w.SectionName, "PU 22, new");  // the last field runs to the end
  ASSERT_EQ(back->SoilCount(), 1u);
  const OldSoil &s = *back->Soil(0);
  EXPECT_EQ(s.Name, "Sand");
  EXPECT_EQ(s.Classification, 0x1020);
  EXPECT_EQ(s.Flags, 0x70);
  EXPECT_EQ(s.WetWeight, 19);
  EXPECT_EQ(s.Friction, 32);
  EXPECT_EQ(s.StrengthLevel, 100);
  EXPECT_EQ(s.Active.Friction.Mode, 4);
  EXPECT_EQ(s.Active.Friction.Value, 12);
  EXPECT_EQ(s.Passive.Friction.Value, 16);  // a half of 32, evaluated
  ASSERT_EQ(back->LayerCount(), 1u);
  const OldLayer &l = *back->Layer(0);
  EXPECT_EQ(l.Sides, 1);
  EXPECT_EQ(l.Thickness, 4.5);
  EXPECT_EQ(l.SoilNumber, 3);
  EXPECT_EQ(l.Drainage, 1);
  EXPECT_EQ(l.Code1, 4);
  EXPECT_EQ(l.Code2, 6);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(l.Values[i], i + 1);
  EXPECT_TRUE(l.IsExcavated());
  EXPECT_FALSE(l.IsRetained());
  ASSERT_EQ(back->WaterTableCount(), 1u);
  const OldWaterTable &t = *back->WaterTable(0);
  EXPECT_EQ(t.Type, 3);
  EXPECT_EQ(t.Gradient[0], -5);
  EXPECT_EQ(t.Gradient[1], -5);  // one side's values on both sides
  EXPECT_EQ(t.AmbientPressure[1], 10);
  EXPECT_TRUE(t.Connected[1]);
  EXPECT_EQ(t.Level[1], 98);
  EXPECT_EQ(t.Sides, 0);
  ASSERT_EQ(back->PropCount(), 1u);
  const OldProp &pr = *back->Prop(0);
  EXPECT_EQ(pr.Type, 2);
  EXPECT_EQ(pr.PreStress, 120);
  EXPECT_EQ(pr.Compressibility, 2e-7);
  EXPECT_EQ(pr.Spacing, 2.5);
  EXPECT_EQ(pr.InclinationKind, 1);
  EXPECT_EQ(pr.Inclination, 15);
  ASSERT_EQ(back->SurchargeCount(), 1u);
  const OldSurcharge &su = *back->Surcharge(0);
  EXPECT_EQ(su.Type, 6);
  EXPECT_EQ(su.Units, "kN");
  EXPECT_EQ(su.Dimensions[3], 4);
  EXPECT_EQ(su.Reflection, 0.5);
  EXPECT_EQ(su.Method, 3);
  ASSERT_EQ(back->LoadCount(), 1u);
  EXPECT_EQ(back->Load(0)->Units, "kNm/m");
  EXPECT_EQ(back->Load(0)->Type, 2);
  ASSERT_EQ(back->StageCount(), 1u);
  const OldStage &st = *back->Stage(0);
  EXPECT_EQ(st.Name, "Dig");
  EXPECT_EQ(st.LongTerm, 0);
  EXPECT_EQ(st.Conditions, 0x0121);
  EXPECT_TRUE(st.HasBerm);
  EXPECT_EQ(st.BermBaseWidth, 4);
  EXPECT_EQ(st.EnvelopeCode, 1);
  EXPECT_TRUE(st.EnvelopeFlag);
  EXPECT_EQ(st.UndrainedStrength, 75);
  EXPECT_EQ(st.SoftenedFormation, 0.5);
  EXPECT_TRUE(st.IsWaterTableActive(0));
  EXPECT_FALSE(st.IsPropActive(0));
  EXPECT_TRUE(st.IsSurchargeActive(0));
  EXPECT_FALSE(st.IsLoadActive(0));
  EXPECT_EQ(back->RigidLayer, 25);
  EXPECT_TRUE(back->SpecialMeasures);
  EXPECT_TRUE(back->Notes().empty());
}

TEST(JobRecords, ValuesAreWrittenInTheFirstGenerationsText) {
  auto doc = MinimalDoc();
  OldStage *stage = new OldStage("Stage 1", 10, 1, 0x1100, false, 0, 0, 0, 0, false, 0, 0, 1, 0);
  stage->AddWaterTableFlag(true);
  stage->AddWaterTableFlag(false);
  stage->AddPropFlag(true);
  stage->AddLoadFlag(true);
  doc->AddStage(stage);
  OldSoil *soil = new OldSoil("Clay", 0x3120, 0x72, 18, 20, 30, 6, 50, 0, 100, OldSoil::DefaultActive(),
                              OldSoil::DefaultPassive());
  doc->AddSoil(soil);
  doc->Wall()->Modulus = 0.5;
  EXPECT_EQ(ValueOf(*doc, "Stages", "Stage1"), "Stage 1,10,1,0x1100,0,0,0,0,1,0,0,0,0,0,10,1,x,1,");
  // Active: 2/3 of 30, none, 1/2 of 50; passive: 1/2 of 30, none, 1/2 of 50.
  EXPECT_EQ(ValueOf(*doc, "Soils", "Soil1"), "Clay,0x3120,0x0072,3,0,2,1,2,0,2,1,18,20,30,6,50,0,100,20,0,25,15,0,25");
  EXPECT_EQ(ValueOf(*doc, "Wall", "Wall"), "3,0,0,0,0,0.0218,500,0.00039831,0,0,");
  EXPECT_EQ(ValueOf(*doc, "QVM Bastra", "Version"), "2.x");
  EXPECT_EQ(ValueOf(*doc, "Options", "RigidLayer"), "1.#INF");
  // A stage from a name and a level: long term, no envelope, empty lists.
  auto fresh = MinimalDoc();
  fresh->AddStage(new OldStage("A", 1));
  EXPECT_EQ(ValueOf(*fresh, "Stages", "Stage1"), "A,1,1,0x0000,0,0,0,0,1,0,-1,0,0,0,x,x,x,x,");
  OldFraction given{4, 12}, unknown{9, 12};
  EXPECT_EQ(given.Evaluate(30), 12);
  EXPECT_EQ(unknown.Evaluate(30), 0);
  // No surcharge: neither of the methods' values.
  std::string v;
  EXPECT_FALSE(doc->Compose().Find("Options", "PoissonsRatio", v));

  auto back = ReadBack(*doc);
  EXPECT_EQ(back->Soil(0)->Classification, 12576);
  EXPECT_EQ(back->Soil(0)->Active.Friction.Value, 20);
  EXPECT_EQ(back->Soil(0)->Active.Friction.Mode, 3);
  EXPECT_EQ(back->Wall()->Modulus, 0.5);
  EXPECT_TRUE(std::isinf(back->RigidLayer));
  EXPECT_EQ(back->PoissonsRatio, 0.3);
  EXPECT_EQ(back->SurchargeNodes, 101);
  const OldStage &st = *back->Stage(0);
  EXPECT_EQ(st.WaterTableFlags, (std::vector<ActiveFlag>{0, 1}));  // "10"
  EXPECT_TRUE(st.SurchargeFlags.empty());                          // "x"
  EXPECT_FALSE(st.IsPropActive(3));                                // past the list's end
  EXPECT_TRUE(st.IsPropActive(0));
}

TEST(JobRecords, ShortAndOldValuesKeepTheirStartingValues) {
  std::string file = CompleteJobFile();
  auto replace = [&](const std::string &from, const std::string &to) { file = Replaced(file, from, to); };
  replace("Version=2.x", "Version=1.0");
  replace("Wall=3,12.5,0.5,0.6,0,0.0218,2.1e+11,0.00039831,0,1,AZ 18", "Wall=2,12.5,0.5,0.6,0,0.0218,2.1e+11,0.00039831,0");
  replace("Table1=1,0,9.81,0,98,2", "Table1=1,0,9.81,0,98");
  replace("Soil1=London Clay,0x3001,0x0072,3,0,2,1,2,0,2,1,18,20,24,5,60,6,100,16,0,30,12,0,30", "Soil1=Fill,0x5000");
  auto doc = OldBastraDoc::FromBytes(file);
  EXPECT_EQ(doc->Wall()->SectionRange, -1);  // not a sheet pile wall
  EXPECT_EQ(doc->Wall()->SectionName, "");
  EXPECT_EQ(doc->WaterTable(0)->Sides, 2);
  EXPECT_EQ(doc->WaterTable(1)->Sides, 2);  // type 4: both sides always
  EXPECT_EQ(doc->WaterTable(1)->Level[1], 95);
  const OldSoil &s = *doc->Soil(0);
  EXPECT_EQ(s.Active.Friction.Mode, 3);
  EXPECT_EQ(s.Passive.Friction.Mode, 2);
  EXPECT_EQ(s.DryWeight, 0);
  EXPECT_EQ(doc->PoissonsRatio, 0.25);
  EXPECT_EQ(doc->SurchargeNodes, 51);
  EXPECT_EQ(doc->Surcharge(0)->Method, 1);
  replace("Wall=2,", "Wall=3,");
  EXPECT_EQ(OldBastraDoc::FromBytes(file)->Wall()->SectionRange, 0);
}

TEST(JobRecords, OwnershipAndStageFunctors) {
  auto doc = MinimalDoc();
  OldWall *wall = doc->Wall();
  doc->SetWall(wall);  // the same record stays
  EXPECT_EQ(doc->Wall(), wall);
  doc->AddStage(new OldStage("A", 1));
  doc->AddStage(new OldStage("B", 2));
  doc->TransformStages([](OldStage *s) { return s->Name == "A" ? new OldStage("C", 3) : s; });
  std::string names;
  doc->ForEachStage([&](OldStage &s) { names += s.Name; });
  EXPECT_EQ(names, "CB");
  OldSurcharge bad(7, 1, "", {0, 0, 0, 0}, 0, 0, 0);
  EXPECT_THROW(bad.TypeName(), XVersion1);
  doc->AddSurcharge(new OldSurcharge(bad));
  try {
    doc->Compose();
    FAIL();
  } catch (const XVersion1 &e) {
    EXPECT_EQ(e.ResId(), JobStrings::SurchargeType);
  }
}

TEST(JobFileText, WindowsProfileRules) {
  const std::string text =
      "; a comment\n"
      "[ qvm BASTRA ]\r\n"
      "  version =  2.5  \n"
      "FILE=\"job information file\"\n"
      "[General]\n"
      "Gravity=9.80665\n"
      "gravity=20\n"
      "[Wall]\nWall=3,1,0,0,0,0,0,0,0,0,\xC9tat\n"
      "[Ground Surface]\nGround='0,100,0'\n"
      "[Project]\nOther=a,b,0,0\nCompany=Caf\xE9 \x80\n"
      "[Project]\nNotes=from a second section\n";
  auto doc = OldBastraDoc::FromBytes(text);
  EXPECT_EQ(doc->Version(), 2.5);
  EXPECT_EQ(doc->Gravity, 9.80665);  // the first of two equal keys
  EXPECT_EQ(doc->Wall()->SectionName, "\xC3\x89tat");
  EXPECT_EQ(doc->GroundLevel(), 100);
  EXPECT_EQ(doc->ProjectInfo()->Company, "Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(doc->ProjectInfo()->Notes, "");  // the first section counts

  // Written: CR LF, Windows-1252, and a character it lacks as "?".
  doc->ProjectInfo()->Engineer = "J\xC3\xB8rn \xE2\x9C\x93";
  const std::string bytes = doc->Compose().Serialize();
  EXPECT_NE(bytes.find("Company=Caf\xE9 \x80\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Other=a,J\xF8rn ?,0,0\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
  JobNotes notes;
  doc->Compose().Serialize(&notes);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].text.find("Other"), std::string::npos);
  // A value with outer blanks or quotes keeps them through a write.
  JobFileImage image;
  JobProfile(std::string("S"), image).WriteString("K", " 'x' ");
  EXPECT_EQ(JobProfile(std::string("S"), JobFileImage::Parse(image.Serialize())).GetString("K"), " 'x' ");
}

TEST(JobFileText, NumbersIgnoreTheLocale) {
  // Under a decimal-comma locale as well.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  EXPECT_EQ(JobFormatDouble(0.5), "0.5");
  double half = 0;
  EXPECT_TRUE(JobParseDouble("0.5", half));
  EXPECT_EQ(half, 0.5);
  EXPECT_FALSE(JobParseDouble("0,5", half));
  std::setlocale(LC_ALL, previous.c_str());
  if (!comma) GTEST_LOG_(INFO) << "de_DE.UTF-8 is not installed: checked in the C locale only";
  EXPECT_EQ(JobFormatDouble(0.00039831), "0.00039831");
  EXPECT_EQ(JobFormatDouble(2.1e11), "2.1e+11");
  EXPECT_EQ(JobFormatDouble(1234567), "1.23457e+06");
  double v = 0;
  for (const char *t : {"1.#INF", "inf", "INFINITY"}) {
    EXPECT_TRUE(JobParseDouble(t, v, true)) << t;
    EXPECT_TRUE(std::isinf(v));
    EXPECT_FALSE(JobParseDouble(t, v)) << t;
  }
  for (const char *t : {"", "-", "+-5", "1e999", "nan", "0x10", "1,5", " 1", "1 "}) EXPECT_FALSE(JobParseDouble(t, v)) << t;
  EXPECT_TRUE(JobParseDouble("+.5", v));
  EXPECT_EQ(v, 0.5);
  int i = 0;
  for (const char *t : {"", "0x", "0x12345", "08", "2147483648", "1.0", "0x-1"}) EXPECT_FALSE(JobParseInt(t, i)) << t;
  EXPECT_TRUE(JobParseInt("-2147483648", i));
  EXPECT_TRUE(JobParseInt("0xFFFF", i));
  EXPECT_EQ(i, 65535);
  EXPECT_TRUE(JobParseInt("010", i));
  EXPECT_EQ(i, 8);  // the stream's base rule
  EXPECT_TRUE(JobParseInt("010", i, true));
  EXPECT_EQ(i, 10);
}

// "-0" is 0 in every field that takes 0, numbers, integers and bools
// alike; nothing else new is taken.
TEST(JobFileText, MinusZeroReadsAsZero) {
  double d = 1;
  for (const char *t : {"-0", "-0.0", "-0e5", "-.0"}) {
    d = 1;
    EXPECT_TRUE(JobParseDouble(t, d)) << t;
    EXPECT_EQ(d, 0) << t;
    EXPECT_FALSE(std::signbit(d)) << t;  // as 0 is, written "0"
  }
  int i = 1;
  EXPECT_TRUE(JobParseInt("-0", i));
  EXPECT_EQ(i, 0);

  // Every number and bool of a stage record written "-0" (the level field
  // too), and each kind alone.
  auto stages = [](const std::string &record) {
    return OldBastraDoc::FromBytes(
        Replaced(CompleteJobFile(), "Stage1=Stage 1,95,1,0x1100,0,0,0,0,1,0,0,0,0,0,10,1,1,1,", record));
  };
  const struct {
    const char *record;
    std::size_t stages;
  } cases[] = {
      {"Stage1=A,-0,-0,-0,-0,-0,-0,-0,-0,-0,-0,-0,-0,-0,10,1,1,1,", 1},
      {"Stage1=A,95,1,0x1100,0,0,0,0,1,0,0,-0,0,0,10,1,1,1,", 1},  // EnvelopeFlag, a bool
      {"Stage1=A,95,1,0x1100,-0,0,0,0,1,0,0,0,0,0,10,1,1,1,", 1},  // HasBerm
      {"Stage1=A,95,-0,0x1100,0,0,0,0,1,0,-0,0,0,0,10,1,1,1,", 1},  // integers
      {"Stage1=A,95,1,0x1100,0,0,0,0,1,0,0,-1,0,0,10,1,1,1,", 0},
      {"Stage1=A,95,1,0x1100,0,0,0,0,1,0,0,--0,0,0,10,1,1,1,", 0},
      {"Stage1=A,95,1,0x1100,0,0,0,0,1,0,0,- 0,0,0,10,1,1,1,", 0},
      {"Stage1=A,95,1,0x1100,0,0,0,0,1,0,0,-00,0,0,10,1,1,1,", 0},
      {"Stage1=A,--0,1,0x1100,0,0,0,0,1,0,0,0,0,0,10,1,1,1,", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.record);
    auto doc = stages(c.record);
    ASSERT_EQ(doc->StageCount(), c.stages);
    EXPECT_EQ(doc->Notes().size(), 1 - c.stages);
    if (!c.stages) continue;
    const OldStage &s = *doc->Stage(0);
    EXPECT_FALSE(s.EnvelopeFlag);
    EXPECT_FALSE(s.HasBerm);
    EXPECT_FALSE(std::signbit(s.ExcavationLevel));
  }
  const auto allZero = stages(cases[0].record);
  const OldStage &zeros = *allZero->Stage(0);
  EXPECT_EQ(zeros.ExcavationLevel, 0);
  EXPECT_EQ(zeros.LongTerm, 0);
  EXPECT_EQ(zeros.Conditions, 0);
  EXPECT_EQ(zeros.EnvelopeCode, 0);
  EXPECT_EQ(zeros.EnvelopeFactor, 0);
}

// A carriage return alone inside a value (lines end at LF) is a line break
// of the text, held as CR LF as one written "\n" reads back; the writer
// counts a line break as the two characters it writes, and refuses a value
// that would read back longer than the reader takes.
TEST(JobRecords, ABareCarriageReturnReadsAsTheLineBreakItIsWrittenAs) {
  std::string file = CompleteJobFile();
  auto replace = [&](const std::string &from, const std::string &to) { file = Replaced(file, from, to); };
  replace("Surcharge1=0,10,kPa,", "Surcharge1=0,10,k\rP\ra\r\r,");
  replace("Notes=one\\ntwo", "Notes=one\rtwo\\nthree");
  auto first = OldBastraDoc::FromBytes(file);
  ASSERT_EQ(first->SurchargeCount(), 1u);
  EXPECT_EQ(first->Surcharge(0)->Units, "k\r\nP\r\na\r\n\r\n");
  EXPECT_EQ(first->ProjectInfo()->Notes, "one\r\ntwo\r\nthree");
  auto second = ReadBack(*first);
  ASSERT_EQ(second->SurchargeCount(), 1u);
  EXPECT_EQ(second->Surcharge(0)->Units, first->Surcharge(0)->Units);
  EXPECT_EQ(second->ProjectInfo()->Notes, first->ProjectInfo()->Notes);

  // Line breaks of every kind held in a record's text write as "\n" and
  // count two characters each.
  const struct {
    std::string units;
    bool written;
  } cases[] = {
      {"kN\n/m", true},
      {"kN\r/m", true},
      {"kN\r\n/m", true},
      // The record is the units and 16 characters: 236 + 2 + 16 is 254.
      {std::string(118, '\n') + "kN", true},
      {std::string(127, '\r'), false},
      {std::string(119, '\n') + "kN", false},
      {std::string(200, 'k') + std::string(30, '\n'), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.units.size());
    auto doc = MinimalDoc();
    doc->AddSurcharge(new OldSurcharge(0, 1, c.units, {0, 0, 0, 0}, 0, 0, 0));
    std::unique_ptr<XVersion1> refused;
    std::unique_ptr<OldBastraDoc> back;
    try {
      back = ReadBack(*doc);
    } catch (const XVersion1 &e) {
      refused = std::make_unique<XVersion1>(e);
    }
    if (!c.written) {
      ASSERT_NE(refused, nullptr);
      EXPECT_EQ(refused->ResId(), JobStrings::ValueTooLong);
      EXPECT_NE(refused->why().find("Surcharge1"), std::string::npos) << refused->why();
      continue;
    }
    ASSERT_EQ(refused, nullptr) << refused->why();
    ASSERT_EQ(back->SurchargeCount(), 1u);
    EXPECT_TRUE(back->Notes().empty());
  }
  auto lf = MinimalDoc();
  lf->AddSurcharge(new OldSurcharge(0, 1, "kN\n/m", {0, 0, 0, 0}, 0, 0, 0));
  EXPECT_EQ(ReadBack(*lf)->Surcharge(0)->Units, "kN\r\n/m");

  // A surcharge whose units hold 55 carriage returns in 209 characters: the
  // reader takes it (whatever its conversion makes of it); the writer
  // would write 264 and refuses it, naming the key.
  std::ifstream in(std::string(OLDJOB_DATA) + "surcharge_units_cr.JOB", std::ios::binary);
  const std::string cr((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto taken = OldBastraDoc::FromBytes(cr);
  ASSERT_EQ(taken->SurchargeCount(), 1u);
  try {
    taken->Compose();
    ADD_FAILURE() << "written";
  } catch (const XVersion1 &e) {
    EXPECT_EQ(e.ResId(), JobStrings::ValueTooLong);
    EXPECT_NE(e.why().find("Surcharge1"), std::string::npos) << e.why();
  }
}

// The project's Company, Project and Notes are cut to the 254 characters
// the reader takes, with a note; each line break counts as the two
// characters it is written as, whether it is held as CR LF, CR or LF.
TEST(JobRecords, ProjectTextsCountEachLineBreakAsTheTwoCharactersItIsWrittenAs) {
  auto repeat = [](const std::string &s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  const struct {
    std::string text, back;  // back: as it reads back
    bool cut;
  } cases[] = {
      // 100 breaks and 54 letters are 254 characters.
      {repeat("\r\n", 100) + std::string(54, 'n'), repeat("\r\n", 100) + std::string(54, 'n'), false},
      {repeat("\n", 100) + std::string(54, 'n'), repeat("\r\n", 100) + std::string(54, 'n'), false},
      {repeat("a\r\n", 84) + "ab", repeat("a\r\n", 84) + "ab", false},
      {repeat("\r\n", 100) + std::string(55, 'n'), repeat("\r\n", 100) + std::string(54, 'n'), true},
      // A break that does not fit is left out whole.
      {std::string(253, 'n') + "\r\n", std::string(253, 'n'), true},
      {repeat("\xC3\xA9", 254), repeat("\xC3\xA9", 254), false},
      {repeat("\xC3\xA9", 253) + "\r\n", repeat("\xC3\xA9", 253), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    for (int field = 0; field < 3; ++field) {
      auto doc = MinimalDoc();
      OldProjectInfo &p = *doc->ProjectInfo();
      std::string &text = field == 0 ? p.Company : field == 1 ? p.Project : p.Notes;
      text = c.text;
      auto back = ReadBack(*doc);
      const OldProjectInfo &q = *back->ProjectInfo();
      EXPECT_EQ(field == 0 ? q.Company : field == 1 ? q.Project : q.Notes, c.back) << field;
      EXPECT_EQ(doc->Notes().size(), c.cut ? 1u : 0u) << field;
    }
  }
}

TEST(JobFileWrite, ReplacesTheTargetWholeOrNotAtAll) {
  namespace fs = std::filesystem;
  const char *tmp = std::getenv("BASTRA_TEST_TMP");
  fs::path dir = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "oldjob_write";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "job.JOB").string();
  {
    std::ofstream f(path, std::ios::binary);
    f << CompleteJobFile() << std::string(20000, ';') << "\r\n";
  }
  auto doc = MinimalDoc();
  doc->Write(path.c_str());
  OldBastraDoc back(path.c_str());
  EXPECT_EQ(back.SoilCount(), 0u);  // nothing of the longer old file is left
  EXPECT_LT(fs::file_size(path), 2000u);
  // A failing write leaves the target as it was, and no temporary file.
  doc->Wall()->Length = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(doc->Write(path.c_str()), XVersion1);
  doc->Wall()->Length = 1;
  EXPECT_THROW(doc->Write((dir / "missing" / "x.JOB").string().c_str()), XVersion1);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_EQ(OldBastraDoc(path.c_str()).Wall()->Length, 0);
  // No project record: refused before anything is written.
  OldBastraDoc empty;
  EXPECT_THROW(empty.Write(path.c_str()), XVersion1);
  fs::remove_all(dir);
}
}  // namespace
