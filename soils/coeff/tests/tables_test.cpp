// Coefficient tables and the methods that read them: Packshaw,
// Caquot-Kerisel and Kerisel-Absi.
#include <clocale>
#include <cmath>
#include <memory>

#include "coefftables.h"
#include "coefftest.h"

namespace {

using Ratio = LimitingCoeffs::Ratio;
using Pressure = LimitingCoeffs::Pressure;

const Pressure noC(0.0);

void SetAngles(LimitingCoeffs &m, double phi, double delta, double beta) {
  m.Set(Angle(phi), Angle(delta), noC, noC, Angle(beta));
}

// Coulomb's horizontal active coefficient on level ground: the formula the
// approximate Packshaw active tables were computed from.
double CoulombKa(double phi, double delta) {
  const double p = Deg(phi), d = Deg(delta);
  const double den = 1 + std::sqrt(std::sin(p + d) * std::sin(p) / std::cos(d));
  return std::cos(p) * std::cos(p) / (den * den);
}

bool Contains(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}

const char smallTables[] =
    "# a comment\n"
    "@Kp(clay)\n"
    "3 2\n"
    "20 30 40\n"
    "0 10\n"
    "100 200 300\n"
    "400 500 600\n"
    "@Kp\r\n"  // a carriage return is no part of the line
    "3 2\n"
    "20 30 40\n"
    "0 10\n"
    "1 2 3\n"
    "4 5 6\n"
    "@Gap\n"
    "3 3\n"
    "20 30\n"  // a list may continue on the next line
    "40\n"
    "0 10 20\n"
    "-1 2 3\n"
    "4 5 6\n"
    "7 8 -1\n";

}  // namespace

class TableTest : public DataFolderTest {};

TEST_F(TableTest, InterpolatesLinearlyInTanPhiAndSecondary) {
  WriteFile("t.qdb", smallTables);
  TableOfValues t("t.qdb", "@Kp");
  // Whole-line equality: "@Kp(clay)" earlier in the file is another table.
  EXPECT_EQ(t.Interpolate(Angle(30), 0), 2);
  EXPECT_EQ(t.Interpolate(Angle(40), 10), 6);
  EXPECT_EQ(t.Interpolate(Angle(20), 0), 1);
  const double fx = (std::tan(Deg(25)) - std::tan(Deg(20))) / (std::tan(Deg(30)) - std::tan(Deg(20)));
  EXPECT_NEAR(t.Interpolate(Angle(25), 0), 1 + fx, 1e-14);
  EXPECT_GT(std::fabs(t.Interpolate(Angle(25), 0) - 1.5), 0.01);  // not linear in degrees
  EXPECT_NEAR(t.Interpolate(Angle(30), 2.5), 2 + 0.25 * 3, 1e-14);
  EXPECT_NEAR(t.Interpolate(Angle(25), 5), 0.5 * (1 + fx) + 0.5 * (4 + fx), 1e-14);
}

TEST_F(TableTest, RangesOfFrictionAndSecondary) {
  WriteFile("t.qdb", smallTables);
  TableOfValues t("t.qdb", "@Kp");
  EXPECT_NO_THROW(t.Interpolate(Angle(40 + 1e-7), 0));  // the tolerance at the top
  EXPECT_EQ(ThrownText<InvalidInput>([&] { t.Interpolate(Angle(40 + 1e-5), 0); }),
            "Earth pressure coefficients are not available for soil friction = 40° (see t.qdb)");
  EXPECT_THROW(t.Interpolate(Angle(20 - 1e-9), 0), InvalidInput);
  EXPECT_NO_THROW(t.Interpolate(Angle(30), 10));
  EXPECT_EQ(ThrownText<InvalidInput>([&] { t.Interpolate(Angle(30), 10.0001); }),
            "Earth pressure coefficients are not available for secondary parameter = 10.0001 (see "
            "t.qdb)");
  EXPECT_THROW(t.Interpolate(Angle(30), -0.0001), InvalidInput);
  // A NaN fails both checks instead of passing them.
  EXPECT_THROW(t.Interpolate(Angle(std::nan("")), 0), InvalidInput);
  EXPECT_THROW(t.Interpolate(Angle(30), std::nan("")), InvalidInput);
}

TEST_F(TableTest, MissingValueMattersOnlyInsideTheBracket) {
  WriteFile("t.qdb", smallTables);
  TableOfValues t("t.qdb", "@Gap");
  EXPECT_EQ(t.Interpolate(Angle(40), 10), 6);  // corners (1..2, 1..2): no -1
  EXPECT_EQ(ThrownText<Exception>([&] { t.Interpolate(Angle(25), 5); }),
            "Error reading database 't.qdb' of earth pressure coefficients");
  EXPECT_THROW(t.Interpolate(Angle(35), 15), Exception);
}

TEST_F(TableTest, MissingFileAndMissingTable) {
  EXPECT_EQ(ThrownText<Exception>([] { TableOfValues("none.qdb", "@Kp"); }),
            "Couldn't open database 'none.qdb' of earth pressure coefficients");
  WriteFile("t.qdb", smallTables);
  EXPECT_EQ(ThrownText<Exception>([] { TableOfValues("t.qdb", "@Ka"); }),
            "Error reading database 't.qdb' of earth pressure coefficients");
}

// A damaged or truncated file is an error naming the file and the line,
// never a huge allocation or garbage in the grid.
TEST_F(TableTest, DamagedFilesNameFileAndLine) {
  struct Case {
    const char *text;
    const char *error;
  } cases[] = {
      {"@T\n3 2\n20 30 40\n0 10\n1 2 3\n4 5\n", "at line 6: the file ends inside table '@T'"},
      {"@T\n3", "at line 2: the file ends inside table '@T'"},
      {"@T\n4000000000 2\n", "at line 2: the count 4000000000 is out of range (2 to 1000)"},
      {"@T\n3 99999999999999999999\n", "at line 2: the count 99999999999999999999 is out of range"},
      {"@T\n3 -2\n", "at line 2: the count -2 is out of range"},
      {"@T\n1 2\n20\n0 10\n1\n2\n", "at line 2: the count 1 is out of range (2 to 1000)"},
      {"@T\nthree 2\n", "at line 2: 'three' is not a number"},
      {"@T\n3 2\n20 30 40\n0 10\n1 nan 3\n4 5 6\n", "at line 5: 'nan' is not a number"},
      {"@T\n3 2\n20 30 40\n0 10\n1 2 3\n4 1e999 6\n", "at line 6: '1e999' is not a number"},
      {"@T\n3 2\n20 30 40\n0 10\n1 2 3\n4 5x 6\n", "at line 6: '5x' is not a number"},
      {"@T\n3 2\n20 40 30\n0 10\n1 2 3\n4 5 6\n", "at line 3: the value 30 does not ascend"},
      {"@T\n3 2\n20 30 40\n10 10\n1 2 3\n4 5 6\n", "at line 4: the value 10 does not ascend"},
      {"@T\n3 2\n20 30 95\n0 10\n1 2 3\n4 5 6\n", "at line 3: the value 95 is outside what the table can hold"},
      {"@T\n3 2\n20 30 40\n0 10\n1 2 3\n4 -2 6\n", "at line 6: the value -2 is outside what the table can hold (0 to 1e+06)"},
      {"@T\n3 2\n20 30 40\n0 10\n1 2 3\n4 inf 6\n", "at line 6: 'inf' is not a number"},
      // the grid is strict: rows end with their lines, no row beyond the count
      {"@T\n3 2\n20 30 40\n0 10\n1 2 3\n4 5 6\n\n7 8 9\n@U\n",
       "at line 8: the line holds numbers beyond the last row of table '@T'"},
      {"@T\n3 2\n20 30 40\n0 10\n1 2\n3 4 5 6\n",
       "at line 6: the numbers of table '@T' do not end with this line"},
      {"@T\n3 2\n20 30 40 0 10\n1 2 3\n4 5 6\n",
       "at line 3: the numbers of table '@T' do not end with this line"},
      {"@T\n3 2 5\n20 30 40\n0 10\n1 2 3\n4 5 6\n", "at line 2: '5' follows the counts"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.text);
    WriteFile("bad.qdb", k.text);
    std::string msg = ThrownText<Exception>([] { TableOfValues("bad.qdb", "@T"); });
    EXPECT_TRUE(Contains(msg, "Error reading database 'bad.qdb' of earth pressure coefficients"))
        << msg;
    EXPECT_TRUE(Contains(msg, k.error)) << msg;
  }
  WriteFile("bad.qdb", "@T\n3 2\n20 30 40 " + std::string(5000, '1') + "\n");
  EXPECT_TRUE(Contains(ThrownText<Exception>([] { TableOfValues("bad.qdb", "@T"); }),
                       "at line 3: the line is too long"));
}

// The application runs in the user's locale, where the decimal separator
// may be a comma; the data files keep their points.
TEST_F(TableTest, NumbersAreReadWhateverTheLocale) {
  const char *old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  WriteFile("t.qdb", "@T\n2 2\n20 40\n0 10\n1.5 2.5\n3.5 4.5\n");
  double v = 0;
  EXPECT_NO_THROW(v = TableOfValues("t.qdb", "@T").Interpolate(Angle(20), 0));
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(v, 1.5);
}

TEST_F(TableTest, StreamHoldsOnlyTheNamesAndReloads) {
  WriteFile("t.qdb", smallTables);
  TableOfValues t("t.qdb", "@Kp");
  omemstream out;
  writeRef(out, t);
  // Two names and the framing, none of the numbers.
  EXPECT_LT(out.Size(), 80u);
  WriteFile("t.qdb", "@Kp\n2 2\n20 40\n0 10\n7 7\n7 7\n");
  imemstream in(out.Buffer());
  TableOfValues back(streamableInit);
  readRef(in, back);
  EXPECT_EQ(back.FileName(), "t.qdb");
  EXPECT_EQ(back.TableName(), "@Kp");
  EXPECT_EQ(back.Interpolate(Angle(30), 5), 7);
  TableOfValues copy(back);  // a copy loads again too
  EXPECT_EQ(copy.Interpolate(Angle(20), 0), 7);
}

TEST_F(TableTest, TruncatedLibraryFileIsReportedByLine) {
  CopyLibraryFile(Packshaw::FileName);
  std::string text;
  {
    std::ifstream in(std::filesystem::path(dir_) / Packshaw::FileName);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Cut the file inside the last table, "@Kp(clay)".
  WriteFile(Packshaw::FileName, text.substr(0, text.size() - 300));
  Packshaw p;
  SetAngles(p, 20, 10, 0);
  EXPECT_NO_THROW(p.Ka());
  std::string msg = ThrownText<Exception>([&] { p.Kp(); });
  EXPECT_TRUE(Contains(msg, "'packshaw.qdb'")) << msg;
  EXPECT_TRUE(Contains(msg, "at line ")) << msg;
  EXPECT_TRUE(Contains(msg, "'@Kp(clay)'")) << msg;
  EXPECT_THROW(p.Kp(), Exception);  // still not computed; tried again
}

// Packshaw: the data shipped are an approximation of his tables (Coulomb's
// active wedge, a log-spiral passive value), so these tests check the
// reading, the interpolation and the slope rule against that construction.
TEST(PackshawTest, ReadsSandTablesByDegreesAndClayTablesByRatio) {
  Packshaw p;
  SetAngles(p, 30, 0, 0);
  EXPECT_NEAR(p.Ka().Value(), 1.0 / 3, 1e-6);
  EXPECT_NEAR(p.Kp().Value(), 3.0, 1e-5);
  // phi above 25: secondary is delta in degrees (13 would be far outside a
  // ratio table).
  SetAngles(p, 26, 13, 0);
  EXPECT_NEAR(p.Ka().Value(), CoulombKa(26, 13), 2e-6);
  // phi 25 and below: the clay tables by delta/phi.
  SetAngles(p, 24, 12, 0);
  EXPECT_NEAR(p.Ka().Value(), CoulombKa(24, 12), 2e-6);
  SetAngles(p, 25, 25, 0);
  EXPECT_NEAR(p.Ka().Value(), CoulombKa(25, 25), 2e-6);
  // Between the nodes, within the interpolation's small error.
  for (auto [phi, delta] : {std::pair{27.5, 10.5}, {33.3, 21.7}, {12.5, 5.6}, {25.0001, 20.0}}) {
    SCOPED_TRACE(phi);
    SetAngles(p, phi, delta, 0);
    EXPECT_NEAR(p.Ka().Value() / CoulombKa(phi, delta), 1, 3e-3);
  }
  // Passive rises with wall friction.
  SetAngles(p, 35, 0, 0);
  double kp0 = p.Kp().Value();
  SetAngles(p, 35, 20, 0);
  EXPECT_GT(p.Kp().Value(), 1.5 * kp0);
}

TEST(PackshawTest, RisingGroundAddsOnePercentPerDegreeToKaOnly) {
  Packshaw level, rising, falling;
  SetAngles(level, 32, 10, 0);
  SetAngles(rising, 32, 10, 10);
  SetAngles(falling, 32, 10, -10);
  EXPECT_NEAR(rising.Ka().Value(), 1.10 * level.Ka().Value(), 1e-15);
  EXPECT_EQ(falling.Ka().Value(), level.Ka().Value());
  EXPECT_EQ(rising.Kp().Value(), level.Kp().Value());
  EXPECT_EQ(falling.Kp().Value(), level.Kp().Value());
}

TEST(PackshawTest, FrictionRangeAndZeroFriction) {
  Packshaw p;
  EXPECT_NO_THROW(SetAngles(p, 40, 0, 0));
  EXPECT_THROW(SetAngles(p, 40.5, 0, 0), InvalidInput);
  // A frictionless soil: delta/phi is 0/0; the limit (smooth wall) is K = 1.
  SetAngles(p, 0, 0, 0);
  EXPECT_EQ(p.Ka().Value(), 1);
  EXPECT_EQ(p.Kp().Value(), 1);
  EXPECT_EQ(p.Type(), "Packshaw");
}

// Caquot-Kerisel active: Coulomb's coefficient times the closed-form factor
// R; reference values worked out independently from the same correction.
TEST(CaquotKeriselTest, ActiveCorrectionOfCoulomb) {
  struct Case {
    double phi, delta, beta, ka;
  } cases[] = {
      {30, 0, 0, 1.0 / 3}, {30, 20, 0, 0.2818}, {30, 30, 0, 0.2669}, {30, 0, 15, 0.4045},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(testing::Message() << k.phi << " " << k.delta << " " << k.beta);
    CaquotKerisel c;
    SetAngles(c, k.phi, k.delta, k.beta);
    EXPECT_NEAR(c.Ka().Value(), k.ka, 5e-4);
    Coulomb plain;
    SetAngles(plain, k.phi, k.delta, k.beta);
    EXPECT_NEAR(c.Ka().Value() / plain.Ka().Value(), c.ActiveFactor(), 1e-12);
  }
  CaquotKerisel c;
  EXPECT_EQ(c.Type(), "Caquot & Kerisel");
}

// Published total passive coefficients; the method gives the horizontal
// component, the total times cos delta. Tolerances are the differences the
// published sources show among themselves (the 1948 chart lies 2-4 % below
// the 1990 tables).
TEST(CaquotKeriselTest, PassiveAgainstPublishedValues) {
  struct Case {
    double phi, delta, beta, kpTotal, tolerance;
    const char *source;
  } cases[] = {
      {30, 30, 0, 6.5, 0.04, "Kerisel-Absi 1990 via UFC 3-220-20 Table 4-2"},
      {30, 30, 0, 6.40, 0.02, "Caltrans, Caquot-Kerisel chart"},
      {35, 35, 0, 10.5, 0.04, "UFC 3-220-20 Table 4-2"},
      {40, 40, 0, 18.0, 0.04, "UFC 3-220-20 Table 4-2"},
      {45, 45, 0, 35.0, 0.05, "UFC 3-220-20 Table 4-2"},
      {30, 15, 0, 4.7, 0.01, "Caltrans Example 8-1: 0.746 x 6.3"},
      {32, 32, 27, 19.0, 0.03, "Caltrans p. 4-29"},
      {32, 0.44 * 32, 27, 13.0, 0.03, "Caltrans p. 4-29"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.source);
    SCOPED_TRACE(testing::Message() << k.phi << " " << k.delta << " " << k.beta);
    CaquotKerisel c;
    SetAngles(c, k.phi, k.delta, k.beta);
    EXPECT_NEAR(c.Kp().Value() / std::cos(Deg(k.delta)) / k.kpTotal, 1, k.tolerance);
  }
}

// For a smooth wall on level ground the log-spiral passive surface is a
// plane and the coefficient is Rankine's tan^2(45 + phi/2) (3.000 at 30
// degrees), at every tabulated friction angle: to the rounding of the
// published three-digit reduction factors (0.362 at 35 degrees is 0.14 %
// from exact), where the chart's factors were up to 2 % off.
TEST(CaquotKeriselTest, SmoothWallOnLevelGroundGivesRankine) {
  CaquotKerisel c;
  for (double phi = 0; phi <= 60; phi += 1) {
    SCOPED_TRACE(phi);
    SetAngles(c, phi, 0, 0);
    const double rankine = std::pow(std::tan(Deg(45 + phi / 2)), 2);
    EXPECT_NEAR(c.Kp().Value() / rankine, 1, 1e-3);
  }
  SetAngles(c, 30, 0, 0);
  EXPECT_NEAR(c.Kp().Value(), 3.0, 5e-5);
}

TEST(CaquotKeriselTest, TakesWhatCoulombsPassiveWedgeCannot) {
  CaquotKerisel c;
  EXPECT_NO_THROW(SetAngles(c, 45, 45, 0));
  EXPECT_TRUE(std::isfinite(c.Kp().Value()));
  EXPECT_THROW(SetAngles(c, 61, 0, 0), InvalidInput);  // Coulomb's friction limit
}

TEST(CaquotKeriselTest, ZeroFriction) {
  CaquotKerisel c;
  SetAngles(c, 0, 0, 0);
  EXPECT_EQ(c.Ka().Value(), 1);
  EXPECT_EQ(c.Kp().Value(), 1);
}

TEST_F(TableTest, CaquotKeriselWithoutItsFile) {
  CaquotKerisel c;  // the data folder is empty
  EXPECT_NEAR(c.Ka().Value(), 1.0 / 3, 1e-14);
  EXPECT_EQ(ThrownText<Exception>([&] { c.Kp(); }),
            "Couldn't open database 'caquot.qdb' of earth pressure coefficients");
}

TEST(CaquotKeriselTest, StreamRecords) {
  CaquotKerisel c;
  SetAngles(c, 33, 22, 5);
  c.Kp();
  omemstream out;
  writePtr(out, &c);
  imemstream in(out.Buffer());
  LimitingCoeffs *back = nullptr;
  readPtr(in, back);
  std::unique_ptr<LimitingCoeffs> own(back);
  ASSERT_NE(dynamic_cast<CaquotKerisel *>(back), nullptr);
  EXPECT_EQ(back->Kp().Value(), c.Kp().Value());
  EXPECT_EQ(back->Ka().Value(), c.Ka().Value());

  // Version 1: the Coulomb part (its version, then a version-1 record), then
  // an old LookupCoeffs part (its version 1; a virtual-base marker, the
  // LimitingCoeffs part again, two doubles and a word), which is dropped.
  auto limitingV1 = [](opstream &o, double phi, double ka) {
    writeRef(o, Angle(phi));
    writeRef(o, Angle(0));
    o.writeDouble(0);
    o.writeDouble(0);
    writeRef(o, Angle(0));
    o.writeDouble(ka);
    o.writeDouble(-1);
    o.writeDouble(-1);
    o.writeDouble(-1);
  };
  std::string body = RecordBody([&](opstream &o) {
    o.writeWord32(1);
    limitingV1(o, 28, 0.25);
    o.writeWord32(1);
    o.writeByte(2);
    o.writeWord32(1);
    limitingV1(o, 40, 0.99);
    o.writeDouble(1.5);
    o.writeDouble(2.5);
    o.writeWord32(7);
  });
  imemstream old(StreamWithRecord("CaquotKerisel", 1, body));
  CaquotKerisel ck(streamableInit);
  readRef(old, ck);
  EXPECT_DOUBLE_EQ(ck.Friction().Degrees(), 28);
  CaquotKerisel fresh;
  SetAngles(fresh, 28, 0, 0);
  EXPECT_EQ(ck.Ka().Value(), fresh.Ka().Value());  // computed, not the stored 0.25

  // The dropped part's angles were read into a local: a reference to one
  // of them after the record (object 5, its friction) is a damaged stream.
  std::string withRef = StreamWithRecord("CaquotKerisel", 1, body);
  withRef += std::string("\x02\x05\x00\x00\x00", 5);
  imemstream again(withRef);
  CaquotKerisel ck2(streamableInit);
  readRef(again, ck2);
  Angle *dangling = nullptr;
  EXPECT_THROW(readPtr(again, dangling), TXStreamError);
  EXPECT_EQ(dangling, nullptr);
}

// Kerisel-Absi against published values (total coefficients; the method
// answers the horizontal component). The differences allowed are those the
// tables' own construction records against each source.
TEST(KeriselAbsiTest, AgainstPublishedValues) {
  KeriselAbsi k;
  SetAngles(k, 30, 20, 0);  // delta = 2/3 phi
  const double cos20 = std::cos(Deg(20));
  // UFC 3-220-20 Fig. 4-13 (after Kerisel & Absi 1990): Kp = 5.30.
  EXPECT_NEAR(k.Kp().Value() / cos20 / 5.30, 1, 0.015);
  // Active: Coulomb's 0.2794 (horizontal) and the Caquot-Kerisel correction
  // 0.2818 bracket it within 2.5 %.
  EXPECT_NEAR(k.Ka().Value() / 0.2794, 1, 0.025);
  EXPECT_NEAR(k.Ka().Value() / 0.2818, 1, 0.015);

  struct Case {
    double phi, kpTotal, tolerance;
  } cases[] = {{30, 6.5, 0.035}, {35, 10.5, 0.035}, {40, 18.0, 0.06}, {45, 35.0, 0.07}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.phi);  // delta = phi, UFC 3-220-20 Table 4-2
    SetAngles(k, c.phi, c.phi, 0);
    EXPECT_NEAR(k.Kp().Value() / std::cos(Deg(c.phi)) / c.kpTotal, 1, c.tolerance);
  }
  SetAngles(k, 30, 0, 0);
  EXPECT_NEAR(k.Ka().Value(), 1.0 / 3, 1e-4);
  EXPECT_NEAR(k.Kp().Value(), 3.0, 1e-3);
  EXPECT_EQ(k.Type(), "Kerisel & Absi");
}

TEST(KeriselAbsiTest, FrictionBeyondTheTablesAndZeroFriction) {
  KeriselAbsi k;
  SetAngles(k, 61, 0, 0);  // the base test passes; the tables stop at 60
  EXPECT_EQ(ThrownText<InvalidInput>([&] { k.Ka(); }),
            "Earth pressure coefficients are not available for soil friction = 61° (see "
            "kerisel.qdb)");
  SetAngles(k, 0, 0, 0);
  EXPECT_EQ(k.Ka().Value(), 1);
  EXPECT_EQ(k.Kp().Value(), 1);
}

TEST(KeriselAbsiTest, RatioOutsideTheIndexBlockIsRefused) {
  KeriselAbsi k;
  SetAngles(k, 30, 20, 0);
  EXPECT_EQ(ThrownText<InvalidInput>([&] { k.Lookup("@Ka", Ratio(1.2)); }),
            "Earth pressure coefficients are not available for wall friction ratio = 1.2 (see "
            "kerisel.qdb)");
  EXPECT_THROW(k.Lookup("@Kp", Ratio(-1.5)), InvalidInput);
  EXPECT_THROW(k.Lookup("@Kp", Ratio(0.1)), InvalidInput);
  EXPECT_THROW(k.Lookup("@Ka", Ratio(std::nan(""))), InvalidInput);
  EXPECT_NO_THROW(k.Lookup("@Ka", Ratio(1.0)));
  EXPECT_NO_THROW(k.Lookup("@Kp", Ratio(-1.0)));
}

namespace {
// Index blocks with ratios 0, 0.5, 1 (active) and -1, -0.5, 0 (passive);
// table i holds the value v everywhere.
std::string KeriselFile(const double (&active)[3], const double (&passive)[3]) {
  std::string s = "@Ka\n3\n0 0.5 1\n@Kp\n3\n-1 -0.5 0\n";
  auto table = [&](const std::string &name, double v) {
    std::string n = std::to_string(v);
    s += name + "\n2 2\n0 60\n-1 1\n" + n + " " + n + "\n" + n + " " + n + "\n";
  };
  for (int i = 0; i < 3; ++i) table("@Ka(" + std::to_string(i) + ")", active[i]);
  for (int i = 0; i < 3; ++i) table("@Kp(" + std::to_string(i) + ")", passive[i]);
  return s;
}
}  // namespace

TEST_F(TableTest, KeriselAbsiInterpolatesBetweenRatioTables) {
  WriteFile(KeriselAbsi::FileName, KeriselFile({0.1, 0.2, 0.4}, {10, 20, 40}));
  KeriselAbsi k;
  SetAngles(k, 40, 30, 0);  // delta/phi = 0.75: halfway between tables 1 and 2
  EXPECT_NEAR(k.Ka().Value(), 0.3 * std::cos(Deg(30)), 1e-12);
  SetAngles(k, 40, 20, 0);  // 0.5 exactly: tables 0 and 1 with f = 1
  EXPECT_NEAR(k.Ka().Value(), 0.2 * std::cos(Deg(20)), 1e-12);
  // Passive, delta = 2/3 phi: the ratio -2/3, two thirds of the way from
  // table 0 (-1) to table 1 (-0.5).
  SetAngles(k, 30, 20, 0);
  EXPECT_NEAR(k.Kp().Value(), (10.0 / 3 + 2 * 20.0 / 3) * std::cos(Deg(20)), 1e-12);
  SetAngles(k, 30, 30, 0);
  EXPECT_NEAR(k.Kp().Value(), 10 * std::cos(Deg(30)), 1e-12);
}

TEST_F(TableTest, KeriselAbsiDamagedIndexBlock) {
  WriteFile(KeriselAbsi::FileName, "# index\n@Ka\n50000\n0 0.5 1\n");
  KeriselAbsi k;
  std::string msg = ThrownText<Exception>([&] { k.Ka(); });
  EXPECT_TRUE(Contains(msg, "'kerisel.qdb'")) << msg;
  EXPECT_TRUE(Contains(msg, "at line 3: the count 50000 is out of range")) << msg;
  WriteFile(KeriselAbsi::FileName, "@Ka\n3\n0 0.5\n");
  msg = ThrownText<Exception>([&] { k.Ka(); });
  EXPECT_TRUE(Contains(msg, "the file ends inside table '@Ka'")) << msg;
  WriteFile(KeriselAbsi::FileName, "@Ka\n3\n0 0.5 0.4\n");
  EXPECT_THROW(k.Ka(), Exception);
}

// Every method gives a finite, positive coefficient wherever Set accepts
// its inputs (and the tables cover them).
TEST(TableMethodsTest, FiniteOverTheAcceptedRange) {
  std::unique_ptr<LimitingCoeffs> methods[] = {
      std::make_unique<Packshaw>(), std::make_unique<CaquotKerisel>(),
      std::make_unique<KeriselAbsi>(), std::make_unique<Coulomb>(), std::make_unique<Rankine>()};
  const double top[] = {40, 60, 60, 60, 60};
  int accepted = 0;
  for (int m = 0; m < 5; ++m)
    for (double phi = 0; phi <= top[m]; phi += 7.5)
      for (double dr : {0.0, 0.5, 1.0})
        for (double br : {-1.0, 0.0, 1.0}) {
          SCOPED_TRACE(testing::Message() << methods[m]->Type() << " " << phi << " " << dr << " "
                                          << br);
          try {
            SetAngles(*methods[m], phi, dr * phi, br * phi);
          } catch (const InvalidInput &) {
            continue;  // Rankine's slope rule
          }
          ++accepted;
          double ka = methods[m]->Ka().Value();
          if (m == 3 && !Coulomb::IsPassiveDefined(Angle(phi), Angle(dr * phi), Angle(br * phi))) {
            EXPECT_THROW(methods[m]->Kp(), InvalidInput);  // Coulomb's passive limit
            continue;
          }
          double kp = methods[m]->Kp().Value();
          EXPECT_TRUE(std::isfinite(ka) && ka > 0);
          EXPECT_TRUE(std::isfinite(kp) && kp > 0);
          EXPECT_TRUE(std::isfinite(methods[m]->Kac().Value()));
          // (On steeply falling ground the Caquot-Kerisel reduction for a
          // smooth wall, read from level-ground charts, takes Kp below Ka at
          // high friction: a limit of the published method, on the safe side.)
          if (br >= 0) {
            EXPECT_GE(kp, ka);
          }
        }
  EXPECT_GT(accepted, 150);
}
