// Stream records of the soils (every version, damaged records) and their
// printed lines and report tables.
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "angle.h"
#include "cell.h"
#include "exceptions.h"
#include "soilprintout.h"
#include "soiltest.h"
#include "soiltypes.h"

namespace {

using W = Soil::Weight_t;
using P = Soil::Pressure;
using L = Soil::Length;

// The base part of a record in the base-object form: version 2, name, notes.
void WriteBasePart(opstream &o, const std::string &name) {
  o.writeWord32(2);
  o << name << std::string("notes");
}

// Reads one soil of whatever type the record names. The caller owns the result, hence the delete
// or unique_ptr around each call; when reading throws there is nothing to free.
Soil *ReadOne(const std::string &bytes) {
  imemstream in(bytes);
  Soil *s = nullptr;
  Soil::readPtr(in, s);
  return s;
}

TEST(SoilStreamTest, EveryTypeRoundTripsAsItself) {
  // The values differ from one another where they can, so that two fields swapped in the record
  // would show up below.
  Clay clay("clay", 4, 3, Soil::CriticalState, W(18000.0), W(19000.0), Angle(22), P(5000.0), P(60000.0),
            W(2000.0), L(1.5), true);
  clay.PoissonsRatio(Soil::Ratio(0.45));
  Chalk chalk("chalk", 2, 0, Soil::Peak, W(17000.0), W(19500.0), Angle(35), P(8000.0));
  Sand sand("sand");
  omemstream out;
  Soil::writePtr(out, &clay);
  Soil::writePtr(out, &chalk);
  Soil::writePtr(out, &sand);
  Soil::writePtr(out, &sand);  // a shared soil is written once
  // Reading must follow the order of writing, since the records lie one after the other.
  imemstream in(out.Buffer());
  Soil *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  Soil::readPtr(in, a);
  Soil::readPtr(in, b);
  Soil::readPtr(in, c);
  Soil::readPtr(in, d);
  // Three owners for four pointers: d is the same object as c, and a fourth owner would delete it
  // twice.
  std::unique_ptr<Soil> oa(a), ob(b), oc(c);
  auto *clay2 = dynamic_cast<Clay *>(a);
  ASSERT_NE(clay2, nullptr);
  EXPECT_EQ(clay2->Name(), "clay");
  EXPECT_EQ(clay2->Notes(), "");
  EXPECT_EQ(clay2->Class(), 4u);
  EXPECT_EQ(clay2->State(), 3u);
  EXPECT_EQ(clay2->GetFailureState(), Soil::CriticalState);
  EXPECT_EQ(clay2->DryWeight().Value(), 18000);
  EXPECT_EQ(clay2->WetWeight().Value(), 19000);
  EXPECT_EQ(clay2->Friction(), Angle(22));
  // The stored cohesion survives although the clay is fissured. The flag affects what the analysis
  // and the tables use, not the value kept in the record.
  EXPECT_EQ(clay2->Cohesion().Value(), 5000);
  EXPECT_EQ(clay2->PoissonsRatio().Value(), 0.45);
  EXPECT_EQ(clay2->Strength().Value(), 60000);
  EXPECT_EQ(clay2->StrengthIncrease().Value(), 2000);
  EXPECT_EQ(clay2->StrengthDatum().Value(), 1.5);
  EXPECT_TRUE(clay2->IsFissured());
  ASSERT_NE(dynamic_cast<Chalk *>(b), nullptr);
  EXPECT_EQ(b->Class(), 2u);
  EXPECT_EQ(b->Cohesion().Value(), 8000);
  ASSERT_NE(dynamic_cast<Sand *>(c), nullptr);
  // The second pointer to the sand must lead back to the first object and not to a copy.
  EXPECT_EQ(c, d);
  // Nothing may be left over: a reader that took too few bytes would still pass the field checks
  // on the last soil.
  EXPECT_TRUE(in.AtEnd());
}

TEST(SoilStreamTest, OlderVersionsHoldBareDoublesInKiloUnits) {
  // The two versions differ in one field: version 2 ends with Poisson's ratio, version 1 stops
  // after the cohesion.
  for (uint32 version : {1u, 2u}) {
    SCOPED_TRACE(version);
    std::string body = RecordBody([&](opstream &o) {
      WriteBasePart(o, "old chalk");
      o.writeWord32(1);
      o.writeWord32(0);
      o.writeWord32(Soil::CriticalState);
      // A bare double carries no unit, so the reader must scale it: 18 becomes 18000 N/m3, and the
      // cohesion of 5 below becomes 5000 Pa.
      o.writeDouble(18);  // kN/m3
      o.writeDouble(20);
      ::writeRef(o, Angle(33));
      o.writeDouble(5);  // kPa
      if (version == 2) o.writeDouble(0.25);
    });
    imemstream in(StreamWithRecord("Chalk", version, body));
    // The soil is built with streamableInit and then filled in place by readRef, so no pointer
    // needs freeing here.
    Chalk c(streamableInit);
    Soil::readRef(in, c);
    EXPECT_EQ(c.Name(), "old chalk");
    EXPECT_EQ(c.DryWeight().Value(), 18000);
    EXPECT_EQ(c.WetWeight().Value(), 20000);
    EXPECT_DOUBLE_EQ(c.Friction().Degrees(), 33);
    EXPECT_EQ(c.Cohesion().Value(), 5000);
    // A version 1 record has no ratio to give, and the reader must supply 0.3.
    EXPECT_EQ(c.PoissonsRatio().Value(), version == 1 ? 0.3 : 0.25);
    EXPECT_EQ(c.GetFailureState(), Soil::CriticalState);
  }
  // A cohesive record of version 1: strength kPa, increase kN/m3, level m.
  std::string body = RecordBody([](opstream &o) {
    // The two levels carry separate versions: the Clay record is version 1 while the Soil part
    // inside it is version 3, which holds quantities instead of bare doubles.
    o.writeWord32(3);  // the Soil part, version 3
    WriteBasePart(o, "old clay");
    o.writeWord32(0);
    o.writeWord32(0);
    o.writeWord32(0);
    W::writeRef(o, W(18000.0));
    W::writeRef(o, W(19000.0));
    ::writeRef(o, Angle(24));
    P::writeRef(o, P(0.0));
    Soil::Ratio::writeRef(o, Soil::Ratio(0.3));
    // 50 kPa and 2 kN/m3 must be multiplied by 1000, but the level of 1.5 m must stay as it is.
    o.writeDouble(50);
    o.writeDouble(2);
    o.writeDouble(1.5);
    o.writeWord32(7);  // any non-zero word: fissured
  });
  imemstream in(StreamWithRecord("Clay", 1, body));
  Clay c(streamableInit);
  Soil::readRef(in, c);
  EXPECT_EQ(c.Strength().Value(), 50000);
  EXPECT_EQ(c.StrengthIncrease().Value(), 2000);
  EXPECT_EQ(c.StrengthDatum().Value(), 1.5);
  EXPECT_TRUE(c.IsFissured());
}

TEST(SoilStreamTest, DamagedRecordsAreRefused) {
  Clay clay("clay");
  Sand sand("sand");
  omemstream out;
  Soil::writePtr(out, &clay);
  const std::string good = out.Buffer();
  // Cuts the record at each length from empty to one byte short. Every cut must throw; the delete
  // frees the soil should one be read after all.
  for (std::size_t n = 0; n < good.size(); ++n) EXPECT_THROW(delete ReadOne(good.substr(0, n)), TXStreamError) << n;
  // Flips the lowest bit, the highest bit or all bits of each byte in turn. Some results are still
  // readable, for instance a changed letter in the name, so success is accepted. What must not
  // happen is a crash or an exception of another type, which the catch lets through.
  for (std::size_t i = 0; i < good.size(); ++i)
    for (unsigned char v : {0x01, 0x80, 0xFF}) {
      std::string bad = good;
      bad[i] = static_cast<char>(bad[i] ^ v);
      try {
        delete ReadOne(bad);
      } catch (const TXStreamError &) {
      }
    }
  // Numbers that are not finite, and an unknown failure state, name the field.
  const double nan = std::nan("");
  // The constructor takes the NaN without complaint, so the damaged value gets into a real record
  // and the check under test is the one made on reading.
  Sand nanSand("n", 0, 0, Soil::Peak, W(nan), W(19000.0), Angle(30), P(0.0));
  omemstream o1;
  Soil::writePtr(o1, &nanSand);
  EXPECT_NE(ThrownText<TXStreamError>([&] { delete ReadOne(o1.Buffer()); }).find("Soil: dry weight is not a finite"),
            std::string::npos);
  // Same idea for a field of the cohesive part; the message must name that class and not the base.
  Clay infClay("i", 0, 0, Soil::Peak, W(18000.0), W(19000.0), Angle(30), P(0.0), P(HUGE_VAL), W(0.0), L(0.0), false);
  omemstream o2;
  Soil::writePtr(o2, &infClay);
  EXPECT_NE(ThrownText<TXStreamError>([&] { delete ReadOne(o2.Buffer()); }).find("CohesiveSoil: strength"),
            std::string::npos);
  Sand badState("b", 0, 0, static_cast<Soil::FailureState>(5), W(18000.0), W(19000.0), Angle(30), P(0.0));
  omemstream o3;
  Soil::writePtr(o3, &badState);
  EXPECT_THROW(delete ReadOne(o3.Buffer()), TXStreamError);
  // A sand record read into a clay.
  omemstream o4;
  // writeRef and readRef work on an object the caller already has, so the reader cannot create a
  // Sand to suit the record and has to refuse the wrong type.
  Soil::writeRef(o4, sand);
  imemstream in(o4.Buffer());
  Clay target(streamableInit);
  EXPECT_THROW(Soil::readRef(in, target), TXStreamError);
}

// A record holding what the setters refuse is the stream error naming the
// field: a unit weight of 0 (it would calculate to nothing without a
// message), a dry weight above the wet, a class, state, friction,
// cohesion, strength or Poisson's ratio outside the type's ranges.
TEST(SoilStreamTest, ValuesTheSettersRefuseAreStreamErrors) {
  // One bad soil: a label for the trace, a factory, and a piece of text that the error must
  // contain.
  struct Case {
    const char *what;
    // A factory and not a soil, because the types differ and each loop turn needs a fresh object
    // of its own.
    std::function<Soil *()> make;
    const char *field;
  };
  // Apart from the first, each case spoils one field, so the message can be tied to that field.
  // With both weights 0 it is the dry weight that must be named. The constructors accept all these
  // values; refusing them is left to the reader.
  const std::vector<Case> cases = {
      {"unit weights 0", [] { return new Sand("s", 0, 0, Soil::Peak, W(0.0), W(0.0), Angle(30), P(0.0)); },
       "dry weight"},
      {"wet weight 0", [] { return new Sand("s", 0, 0, Soil::Peak, W(18000.0), W(0.0), Angle(30), P(0.0)); },
       "wet weight"},
      {"negative weight", [] { return new Chalk("c", 0, 0, Soil::Peak, W(-18000.0), W(19000.0), Angle(30), P(0.0)); },
       "dry weight"},
      {"dry above wet", [] { return new Sand("s", 0, 0, Soil::Peak, W(20000.0), W(19000.0), Angle(30), P(0.0)); },
       "dry weight is above"},
      {"weight beyond the file's range",
       [] { return new Sand("s", 0, 0, Soil::Peak, W(18000.0), W(90000.0), Angle(30), P(0.0)); }, "wet weight"},
      {"class out of range", [] { return new Sand("s", 8, 0, Soil::Peak, W(18000.0), W(19000.0), Angle(30), P(0.0)); },
       "class"},
      {"state out of range", [] { return new Chalk("c", 0, 1, Soil::Peak, W(18000.0), W(19000.0), Angle(30), P(0.0)); },
       "state"},
      {"friction 89", [] { return new Sand("s", 0, 0, Soil::Peak, W(18000.0), W(19000.0), Angle(89), P(0.0)); },
       "friction"},
      {"negative cohesion",
       [] {
         // A clay is used because its cohesion counts; 25 degrees and 60 kPa are ordinary values,
         // so that -5000 Pa is the sole reason to refuse.
         return new Clay("c", 0, 0, Soil::Peak, W(18000.0), W(19000.0), Angle(25), P(-5000.0), P(60000.0), W(0.0),
                         L(0.0), false);
       },
       "cohesion"},
      {"strength 0",
       [] {
         // The cohesion of 0 is allowed here; the second zero, the strength, is the one refused.
         return new Clay("c", 0, 0, Soil::Peak, W(18000.0), W(19000.0), Angle(25), P(0.0), P(0.0), W(0.0), L(0.0),
                         false);
       },
       "strength"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Owns the soil for the rest of the turn, so it is freed however the turn ends.
    std::unique_ptr<Soil> soil(c.make());
    omemstream o;
    Soil::writePtr(o, soil.get());
    // The soil is written without complaint; the exception has to come from reading it back.
    const std::string text = ThrownText<TXStreamError>([&] { delete ReadOne(o.Buffer()); });
    EXPECT_NE(text.find(c.field), std::string::npos) << text;
  }
  // Poisson's ratio beyond 0.5, in a record of version 2.
  std::string body = RecordBody([&](opstream &o) {
    // The constructors used above take no Poisson's ratio, so this value is put directly into the
    // bytes of an old record.
    WriteBasePart(o, "old chalk");
    o.writeWord32(1);
    o.writeWord32(0);
    o.writeWord32(Soil::Peak);
    o.writeDouble(18);
    o.writeDouble(20);
    ::writeRef(o, Angle(33));
    o.writeDouble(5);
    // The one bad number, above the limit of 0.5; the same record with 0.25 reads well in the test
    // of the older versions.
    o.writeDouble(0.6);
  });
  imemstream in(StreamWithRecord("Chalk", 2, body));
  Chalk chalk(streamableInit);
  EXPECT_NE(ThrownText<TXStreamError>([&] { Soil::readRef(in, chalk); }).find("Poisson's ratio"), std::string::npos);
  // Every type at its defaults reads, and so does each bound of a range.
  Sand atBounds("b", 0, 0, Soil::Peak, W(18000.0), W(18000.0), Angle(30), P(0.0));
  // Dry and wet are both 18000 and the cohesion is 0: equal weights are not "above", so this
  // record must be accepted.
  omemstream ob;
  Soil::writePtr(ob, &atBounds);
  std::unique_ptr<Soil> back(ReadOne(ob.Buffer()));
  EXPECT_TRUE(back->IsValid());
  Clay clay("clay");
  omemstream oc;
  Soil::writePtr(oc, &clay);
  std::unique_ptr<Soil> clayBack(ReadOne(oc.Buffer()));
  EXPECT_TRUE(clayBack->IsValid());
}

// Prints with datum 0; si selects metric or imperial output.
std::string Printed(const Soil &s, bool si = true) {
  std::ostringstream os;
  s.PrintProperties(os, OutputParams(L(0.0), si));
  return os.str();
}

TEST(SoilPrintTest, LinesPrintWhatTheAnalysisUses) {
  Sand sand("S", 2, 0, Soil::Peak, W(18000.0), W(20000.0), Angle(32), P(5000.0));  // class 2: no cohesion
  // The cohesion of 5 kPa given to the constructor prints as 0, since class 2 does not use it. The
  // ratio was never set and shows its default of 0.3.
  EXPECT_EQ(Printed(sand),
            "Name = S\nType = Sand\nClass = Well graded SAND (clean, little or no fines)\n"
            "State = Density not specified\nWet weight = 20 kN/m^3\nDry weight = 18 kN/m^3\n"
            "Failure state = Peak\nFriction = 32\u00b0\nCohesion = 0 kPa\nPoisson's ratio = 0.3\n");
  // State 3 and no fissures: here the cohesion does count, so 5 kPa is printed.
  Clay clay("C", 0, 3, Soil::CriticalState, W(18000.0), W(19000.0), Angle(24), P(5000.0), P(40000.0), W(2000.0),
            L(1.5), false);
  const std::string text = Printed(clay);
  EXPECT_NE(text.find("Failure state = Critical\nFriction = 24\u00b0\nCohesion = 5 kPa\n"), std::string::npos);
  EXPECT_NE(text.find("Strength = 40 kPa\nStrength increase = 2 kN/m^3\nFrom depth = 1.5 m\nSoil is not fissured\n"),
            std::string::npos);
  // A class beyond the descriptors prints an empty text.
  Sand beyond("B", 9, 0, Soil::Peak, W(18000.0), W(20000.0), Angle(32), P(0.0));
  // Sand has classes 0 to 7, so 9 has no descriptor. The line must stay, with nothing after the
  // equals sign, and the next line must follow as usual.
  EXPECT_NE(Printed(beyond).find("\nClass = \nState = Density"), std::string::npos);
}

// The text of cell i as it would be printed, counted from 0; the row stays with its table.
std::string CellText(Row *row, int i) { return row->GetCell(i)->FormatData(); }

TEST(SoilPrintTest, ReportTables) {
  Clay clay("C", 4, 3, Soil::CriticalState, W(18000.0), W(20000.0), Angle(24), P(5000.0), P(40000.0), W(0.0),
            L(0.0), true);  // fissured: no cohesion for the analysis
  Sand sand("S");
  SoilPrintout general(OutputParams(L(0.0), true));
  EXPECT_EQ(general.Name(), "Soils");
  EXPECT_EQ(CellText(general.ColumnTitleRow(), 0), "Name\n");
  EXPECT_EQ(CellText(general.ColumnTitleRow(), 4), "Other Properties");
  // Rows appear in the order of adding, so the clay is row 0 and the sand row 1.
  general.AddObject(&clay);
  general.AddObject(&sand);
  ASSERT_EQ(general.RowCount(), 2);
  EXPECT_EQ(CellText(general.GetRow(0), 1), "Clay");
  EXPECT_EQ(CellText(general.GetRow(0), 2), "CLAY of very high plasticity (CV, liquid limit 70 to 90)");
  EXPECT_EQ(CellText(general.GetRow(0), 3), "Firm (cu 40 to 75 kPa)");
  EXPECT_EQ(CellText(general.GetRow(0), 4), "Soil is fissured");
  // A soil that cannot be fissured leaves the cell empty instead of saying that it is not
  // fissured.
  EXPECT_EQ(CellText(general.GetRow(1), 4), "");

  // Imperial: 20 kN/m3 is 127.3 lbf/ft3 (1 lbf/ft3 = 157.0875 N/m3).
  SoilStrengthPrintout strength(OutputParams(L(0.0), false));
  EXPECT_EQ(strength.Name(), "Soil properties");
  strength.AddObject(&clay);
  Row *titles = strength.ColumnTitleRow();
  EXPECT_EQ(CellText(titles, 1), "Wet weight\nlbf/ft^3");
  Row *r = strength.GetRow(0);
  EXPECT_EQ(CellText(r, 1), "127.3");
  // The dry weight: 18000 / 157.0875 = 114.59, shown with one decimal.
  EXPECT_EQ(CellText(r, 2), "114.6");
  EXPECT_EQ(CellText(r, 3), "Critical");
  EXPECT_TRUE(r->GetCell(3)->IsSizeToFit());
  EXPECT_EQ(CellText(r, 4), "24.0");
  // The clay holds 5 kPa, but it is fissured, so the table shows the zero that the analysis uses.
  EXPECT_EQ(CellText(r, 5), "0.0");
  EXPECT_EQ(CellText(r, 6), "0.30");
  SoilStrengthPrintout si(OutputParams(L(0.0), true));
  si.AddObject(&sand);
  EXPECT_EQ(CellText(si.ColumnTitleRow(), 5), "Cohesion\nkPa");
  // Here the values are the sand's own defaults, since it was built from a name alone.
  EXPECT_EQ(CellText(si.GetRow(0), 1), "20.0");
  EXPECT_EQ(CellText(si.GetRow(0), 3), "Peak");

  SoilUndrainedStrengthPrintout undrained(OutputParams(L(0.0), true));
  EXPECT_EQ(undrained.Name(), "Soil properties (undrained)");
  undrained.AddObject(&clay);
  // 40000 Pa in kPa. The two columns after it are the increase and the depth it starts from, both
  // 0 for this clay.
  EXPECT_EQ(CellText(undrained.GetRow(0), 1), "40.0");
  EXPECT_EQ(CellText(undrained.GetRow(0), 2), "0.0");
  EXPECT_EQ(CellText(undrained.GetRow(0), 3), "0.00");
  // A sand has no undrained strength, so the table cannot take it.
  EXPECT_THROW(undrained.AddObject(&sand), std::bad_cast);
  // The failed call must not leave a half-filled row behind.
  EXPECT_EQ(undrained.RowCount(), 1);
}

}  // namespace
