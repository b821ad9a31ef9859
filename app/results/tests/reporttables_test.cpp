// The report's result tables: a calculated cantilever in dry Rankine sand
// against its closed forms (pressures, the largest moment and shear), the
// support rows of a hand-built result, a result without horizons, the
// number formats and the SI and imperial units of each table, and the
// messages table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "basestability.h"
#include "bastramodule.h"
#include "cell.h"
#include "displacements.h"
#include "earthprcommands.h"
#include "durability.h"
#include "excavation.h"
#include "exceptions.h"
#include "limeq.h"
#include "message.h"
#include "proploadenvelope.h"
#include "reporttables.h"
#include "results_testing.h"
#include "settings_fixture.h"
#include "solvetest.h"
#include "stagetest.h"

namespace {

const OutputParams kSI(Quantity<0, 1, 0>(0.0), true);
const OutputParams kImperial(Quantity<0, 1, 0>(0.0), false);

std::string Text(const Table &t, int row, int column) { return t.GetRow(row)->GetCell(column)->FormatData(); }
double Number(const Table &t, int row, int column) { return std::atof(Text(t, row, column).c_str()); }

std::vector<std::string> Headings(const Table &t) {
  std::vector<std::string> out;
  if (const Row *titles = t.ColumnTitleRow())
    for (int i = 0; i < titles->CellCount(); ++i) out.push_back(titles->GetCell(i)->FormatData());
  return out;
}

// The first row whose first cell reads text, or -1.
int RowOf(const Table &t, const std::string &text) {
  for (int r = 0; r < t.RowCount(); ++r)
    if (Text(t, r, 0) == text) return r;
  return -1;
}

std::string Fixed1(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

// Excavation 4 m in dry sand, phi' 30 (Ka 1/3, Kp 3 on a smooth wall),
// gamma 18 kN/m3, no standard (20 % toe-in). Moments about the toe balance
// when Ka (4 + d)^3 = Kp d^3: d = 4 / (9^(1/3) - 1) = 3.7034 m and the wall
// is 4 + 1.2 d = 8.444 m. The shear is zero where Ka z^2 = Kp (z - 4)^2,
// z = 6 m, with M = (gamma / 6)(Ka z^3 - Kp (z - 4)^3) = 3 (72 - 24) =
// 144 kNm/m; the largest shear is the toe's, Ka g H^2 / 2 - Kp g d^2 / 2.
class RankineCantilever : public SettingsTest {
 protected:
  static constexpr double g = 18, ka = 1.0 / 3.0, kp = 3.0;
  const double d = 4 / (std::cbrt(9.0) - 1);
  const double toeShear = ka * g * (4 + d) * (4 + d) / 2 - kp * g * d * d / 2;

  void SetUp() override {
    SettingsTest::SetUp();
    ASSERT_NEAR(solvetest::Ka(30), ka, 1e-12);
    ASSERT_NEAR(4 + 1.2 * d, 8.444, 0.0005);
    site = std::make_unique<solvetest::Site>(4 + 1.2 * d, 4, 30, 18);
    result = std::make_unique<LimEqEarthPressures>(2, &site->stage, nullptr, nullptr);
    result->Calculate(false);
    ASSERT_TRUE(result->IsInEquilibrium()) << result->OutOfBalanceMoment().Value();
    result->CalcStructuralForces();
  }
  void TearDown() override {
    result.reset();
    site.reset();
    SettingsTest::TearDown();
  }
  std::unique_ptr<solvetest::Site> site;
  std::unique_ptr<LimEqEarthPressures> result;
};

TEST_F(RankineCantilever, EarthPressureRowsFollowKaGammaZAndKpGammaBelowFormation) {
  const EarthPrPrintout table(*result, "Earth pressures at minimum safe embedment", kSI);
  EXPECT_EQ(table.Name(), "Earth pressures at minimum safe embedment");
  EXPECT_EQ(Headings(table),
            (std::vector<std::string>{"Depth\nm", "EarthPr\nkPa\nRetained", "WaterPr\nkPa\nRetained",
                                      "TotalPr\nkPa\nRetained", "EarthPr\nkPa\nExcavated", "WaterPr\nkPa\nExcavated",
                                      "TotalPr\nkPa\nExcavated"}));
  int points = 0;
  for (const Horizon *h : result->Horizons()) points += h->NumSubHorizons();
  EXPECT_EQ(table.RowCount(), points);
  ASSERT_GT(points, 0);
  EXPECT_EQ(Text(table, 0, 0), "0.00");

  // 2 m: retained Ka g z = 12 kPa, nothing excavated; 6 m: 36 kPa against
  // Kp g (z - 4) = 108 kPa; dry ground throughout.
  const struct {
    const char *depth;
    std::vector<std::string> cells;
  } cases[] = {{"2.00", {"12.00", "0.00", "12.00", "0.00", "0.00", "0.00"}},
               {"6.00", {"36.00", "0.00", "36.00", "108.00", "0.00", "108.00"}}};
  for (const auto &c : cases) {
    const int r = RowOf(table, c.depth);
    ASSERT_GE(r, 0) << c.depth;
    for (int col = 0; col < 6; ++col) EXPECT_EQ(Text(table, r, col + 1), c.cells[col]) << c.depth << " " << col;
  }

  // Imperial: 2 m = 6.56 ft, 12 kPa = 0.25 kip/ft^2, 6 m = 19.69 ft.
  const EarthPrPrintout imperial(*result, "t", kImperial);
  EXPECT_EQ(Headings(imperial)[0], "Depth\nft");
  EXPECT_EQ(Headings(imperial)[6], "TotalPr\nkip/ft^2\nExcavated");
  const int r = RowOf(imperial, "6.56");
  ASSERT_GE(r, 0);
  EXPECT_EQ(Text(imperial, r, 1), "0.25");
  const int r6 = RowOf(imperial, "19.69");
  ASSERT_GE(r6, 0);
  EXPECT_EQ(Text(imperial, r6, 4), "2.26");  // 108 / 47.880
}

TEST_F(RankineCantilever, StructuralForcesOfACantileverAreOnlyTheTwoMaximumRows) {
  const StructFPrintout table(*result, "Stage 1", kSI);
  EXPECT_EQ(table.Name(), "Stage 1: Structural Forces");
  EXPECT_EQ(Headings(table), (std::vector<std::string>{"Depth\n(m)", "Bending Moment\n(kNm/m)", "Shear Force\n(kN/m)",
                                                        "Prop Force\n(kN/m)", "Notes"}));
  ASSERT_EQ(table.RowCount(), 2);
  EXPECT_NEAR(Number(table, 0, 0), 6.0, 0.02);
  EXPECT_NEAR(std::fabs(Number(table, 0, 1)), 144.0, 0.15);
  EXPECT_EQ(Text(table, 0, 3), "See above");
  EXPECT_EQ(Text(table, 0, 4), "Maximum bending moment");
  EXPECT_NEAR(toeShear, -192.28, 0.01);
  EXPECT_EQ(Text(table, 1, 0), Fixed1(4 + d) + "0");  // 7.70, the analysis toe
  EXPECT_NEAR(Number(table, 1, 2), toeShear, 0.06);
  EXPECT_EQ(Text(table, 1, 3), "See above");
  EXPECT_EQ(Text(table, 1, 4), "Maximum shear force");

  // Imperial: ft, ft-kip/ft (4448.22 Nm/m), kip/ft (14593.9 N/m).
  const StructFPrintout imperial(*result, "Stage 1", kImperial);
  EXPECT_EQ(Headings(imperial), (std::vector<std::string>{"Depth\n(ft)", "Bending Moment\n(ft-kip/ft)",
                                                           "Shear Force\n(kip/ft)", "Prop Force\n(kip/ft)", "Notes"}));
  EXPECT_NEAR(Number(imperial, 0, 0), 6.0 / 0.3048, 0.07);
  EXPECT_NEAR(std::fabs(Number(imperial, 0, 1)), 144e3 / 4448.2216, 0.06);
  EXPECT_NEAR(Number(imperial, 1, 2), toeShear * 1e3 / 14593.903, 0.06);
}

TEST_F(RankineCantilever, TheSummaryIsThePrintedTextInOneCell) {
  const StabilityPrintout table(*result, "Summary", kSI);
  EXPECT_EQ(table.Name(), "Summary");
  EXPECT_EQ(table.ColumnCount(), 1);
  EXPECT_TRUE(Headings(table).empty());
  ASSERT_EQ(table.RowCount(), 1);
  const std::string text = Text(table, 0, 0);
  EXPECT_NE(text.find("Reaction at wall toe = " + Fixed1(toeShear) + " kN/m"), std::string::npos) << text;
  EXPECT_EQ(text.find('\0'), std::string::npos);
}

// A hand-built result: horizons 0-1, 1-2 and 2-3 m of three points each;
// props at 2 m and at 1 m carrying 50 and 30 kN/m; moments and shears
// chosen so that the largest of each stands at a known point.
class BuiltResult : public SettingsTest {
 protected:
  void TearDown() override {
    stage.EraseCommands();
    SettingsTest::TearDown();
  }
  Stage stage{"Stage 1", false};
  std::vector<std::unique_ptr<HorizontalProp>> props;
};

TEST_F(BuiltResult, TwoPropsGiveTwoSupportRowsInDepthOrderBeforeTheMaxima) {
  restest::FakeEarthPressures r(&stage);
  for (double top : {0.0, 1.0, 2.0}) r.AddHorizon(top, 3);
  const double forces[] = {0.0, 30e3, 50e3};
  int i = 0;
  for (Horizon *h : r.Horizons()) {
    const double force = forces[i++];
    if (force == 0) continue;
    props.push_back(std::make_unique<HorizontalProp>("Prop", h->Top(), Length(2.5), Support::Flexibility(1e-8),
                                                     Support::Force(0.0), false));
    h->Attach(props.back().get());
    h->SetSinglePropForce(Horizon::Force(force), nullptr, false);
  }
  // M = 10 - 4 (z - 1)^2 kNm/m, largest at 1 m (10); V = 7 (z - 2.5) kN/m,
  // largest in size at the top of the wall (-17.5).
  for (SubHorizon *s : r.Points()) {
    const double z = s->Depth().Value();
    s->SetBendingMoment(MomentPerM(1e3 * (10 - 4 * (z - 1) * (z - 1))), nullptr);
    s->SetShearForce(Force(7e3 * (z - 2.5)), nullptr);
  }
  const StructFPrintout table(r, "Stage 1", kSI);
  const std::vector<std::vector<std::string>> rows = {
      {"1.00", "10.0", "-10.5", "30.0", ""},
      {"2.00", "6.0", "-3.5", "50.0", ""},
      {"1.00", "10.0", "-10.5", "See above", "Maximum bending moment"},
      {"0.00", "6.0", "-17.5", "See above", "Maximum shear force"}};
  ASSERT_EQ(table.RowCount(), 4);
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Text(table, row, c), rows[row][c]) << row << "," << c;
}

TEST_F(BuiltResult, AResultWithoutHorizonsPrintsItsHeadingsAndNoRows) {
  restest::FakeEarthPressures empty(&stage);
  ASSERT_EQ(empty.MaxMomentSubHorizon(), nullptr);
  const StructFPrintout forces(empty, "Stage 1", kSI);
  EXPECT_EQ(forces.ColumnCount(), 5);
  EXPECT_EQ(Headings(forces).size(), 5u);
  EXPECT_EQ(forces.RowCount(), 0);
  const EarthPrPrintout pressures(empty, "t", kSI);
  EXPECT_EQ(pressures.RowCount(), 0);
}

TEST_F(BuiltResult, AWholeDepthPrintsWithTwoDecimals) {
  restest::FakeEarthPressures r(&stage);
  r.AddHorizon(3.0, 1);
  r.Points()[0]->SetEarthPressure(0, Pressure(1234.5));
  const EarthPrPrintout table(r, "t", kSI);
  ASSERT_EQ(table.RowCount(), 1);
  EXPECT_EQ(Text(table, 0, 0), "3.00");
  EXPECT_EQ(Text(table, 0, 1), "1.23");
}

// ---- follow-on results made in the test

class GivenEnvelope : public PropLoadEnvelope {
 public:
  GivenEnvelope(const Stage *stage, double maxDPL) : PropLoadEnvelope(stage, nullptr, nullptr), max_(maxDPL) {}
  PropLoadEnvelope *Clone() const override { return new GivenEnvelope(*this); }
  std::string Title() const override { return "Test envelope"; }
  Pressure CalcMaxDPL() const override { return Pressure(max_); }
  void SetDPL() override {}
  std::string StreamableName() const override { return "GivenEnvelope"; }

 private:
  double max_;
};

// Sand movements (Clough and O'Rourke): settlement at the wall s H times
// 0.002, 0.003, 0.004 for the three bounds, horizontal 4/3 of it.
class GivenSand : public SandDisplacements {
 public:
  explicit GivenSand(double H) : SandDisplacements(nullptr, nullptr, nullptr), H_(H) {}
  GivenSand(const GivenSand &) = default;
  Displacements *Clone() const override { return new GivenSand(*this); }
  bool IsValid() const override { return true; }
  Length DepthToRigidLayer() const override { return Length(HUGE_VAL); }

 protected:
  Length ExcavationDepth() const override { return Length(H_); }
  bool IsPropped() const override { return true; }
  bool HasExcavation() const override { return true; }
  Ratio SurchargeRatio() const override { return Ratio(1.0); }

 private:
  double H_;
};

// Base heave of an excavation 6 m deep, 10 m wide and 20 m long with a
// heave load of 108 kPa and 30 kPa of strength: Skempton's
// Nc = 5 (1 + 0.2 B/L)(1 + 0.2 H/B) = 6.16, Fbh = 6.16 x 30 / 108 = 1.711.
class GivenHeave : public BaseStability {
 public:
  explicit GivenHeave(const Stage &stage) : BaseStability(&stage, nullptr, nullptr, nullptr) {}

 protected:
  Length DepthToRigidLayer() const override { return Length(HUGE_VAL); }
  Length ToeDepth() const override { return Length(HUGE_VAL); }
  Pressure VertTotalStressAt(const Length &, int side) const override { return Pressure(side == 0 ? 308e3 : 200e3); }
  Pressure EarthPressureStrength(const Length &, const Length &) const override { return Pressure(30e3); }
  Pressure BoreholeStrength(const Length &, const Length &) const override { return Pressure(30e3); }
};

TEST_F(BuiltResult, FollowOnTablesInSIAndImperialUnits) {
  HorizontalExcavation dig("Excavation 1", Length(6), Length(20), Length(10));
  ASSERT_TRUE(stage.Add(static_cast<Excavation *>(&dig)));
  const GivenEnvelope envelope(&stage, 42.4e3);
  GivenSand sand(4.2);  // settlement 8.4, 12.6, 16.8 mm; horizontal 11.2, 16.8, 22.4 mm
  sand.Calculate();
  const GivenHeave heave(stage);

  const struct {
    const char *what;
    bool si;
    std::vector<std::string> headings, cells;
  } cases[] = {
      {"prop load", true, {"Max. DPL\n(kPa)"}, {"42."}},
      {"prop load", false, {"Max. DPL\n(kip/ft^2)"}, {"1."}},  // 0.886
      {"displacements",
       true,
       {"Max horz\nLower\n(mm)", "Max horz\nAvg\n(mm)", "Max horz\nUpper\n(mm)", "Max sett\nLower\n(mm)",
        "Max sett\nAvg\n(mm)", "Max sett\nUpper\n(mm)"},
       {"11", "17", "22", "8", "13", "17"}},
      {"displacements",
       false,
       {"Max horz\nLower\n(in)", "Max horz\nAvg\n(in)", "Max horz\nUpper\n(in)", "Max sett\nLower\n(in)",
        "Max sett\nAvg\n(in)", "Max sett\nUpper\n(in)"},
       {"0", "1", "1", "0", "0", "1"}},  // 0.441, 0.661, 0.882, 0.331, 0.496, 0.661 in
      {"base stability",
       true,
       {"H/B", "B/L", "Beta", "Nc", "Avg Cu\nkPa", "Fbh"},
       {"0.60", "0.50", "1.00", "6.16", "30.0", "1.71"}},
      {"base stability",
       false,
       {"H/B", "B/L", "Beta", "Nc", "Avg Cu\nkip/ft^2", "Fbh"},
       {"0.60", "0.50", "1.00", "6.16", "0.6", "1.71"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.si ? " SI" : " imperial"));
    const OutputParams &params = c.si ? kSI : kImperial;
    std::unique_ptr<Table> table;
    std::string title;
    if (std::string(c.what) == "prop load") {
      table = std::make_unique<PropLoadPrintout>(envelope, "Stage 1", params);
      title = "Stage 1: Prop Load Envelope";
    } else if (std::string(c.what) == "displacements") {
      table = std::make_unique<DisplacementsPrintout>(sand, "Stage 1", params);
      title = "Stage 1: Displacements";
    } else {
      table = std::make_unique<BaseStabilityPrintout>(heave, "Stage 1", params);
      title = "Stage 1: BaseStability";
    }
    EXPECT_EQ(table->Name(), title);
    EXPECT_EQ(Headings(*table), c.headings);
    ASSERT_EQ(table->RowCount(), 1);
    ASSERT_EQ(table->GetRow(0)->CellCount(), static_cast<int>(c.cells.size()));
    for (std::size_t i = 0; i < c.cells.size(); ++i) EXPECT_EQ(Text(*table, 0, static_cast<int>(i)), c.cells[i]) << i;
  }
  stage.Remove(static_cast<Excavation &>(dig));
}

TEST_F(BuiltResult, DurabilityListsTheSixEnvironmentsInTheirOrder) {
  const Durability result(&stage, nullptr, nullptr);
  // Mean rates per face (mm/yr) and in in/year (/ 25.4), six digits.
  const struct {
    const char *label, *si, *imperial;
  } rows[] = {{"Air: ", "0.035", "0.00137795"},       {"Splash: ", "0.075", "0.00295276"},
              {"Tidal: ", "0.035", "0.00137795"},     {"Low water: ", "0.075", "0.00295276"},
              {"Immersion: ", "0.035", "0.00137795"}, {"Soil: ", "0.015", "0.000590551"}};
  const DurabilityPrintout si(result, "Stage 1", kSI);
  const DurabilityPrintout imperial(result, "Stage 1", kImperial);
  EXPECT_EQ(si.Name(), "Stage 1: Durability");
  EXPECT_EQ(Headings(si), (std::vector<std::string>{"Environment", "Corrosion rate\nmm/yr"}));
  EXPECT_EQ(Headings(imperial)[1], "Corrosion rate\nin/year");
  ASSERT_EQ(si.RowCount(), 6);
  ASSERT_EQ(imperial.RowCount(), 6);
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(Text(si, r, 0), rows[r].label) << r;
    EXPECT_EQ(Text(si, r, 1), rows[r].si) << r;
    EXPECT_EQ(Text(imperial, r, 1), rows[r].imperial) << r;
  }
}

TEST_F(BuiltResult, MessagesPrintTheirOwnTextsInOrderAndNoInformationBelow) {
  {
    const MessagesPrintout table(stage);
    EXPECT_EQ(table.Name(), "Stage 1: Messages");
    EXPECT_EQ(table.ColumnCount(), 1);
    EXPECT_TRUE(Headings(table).empty());
    EXPECT_EQ(table.RowCount(), 0);
  }
  auto *group = new CompoundMsg("Results of earth pressure calculation");
  group->Add(new InformationMsg("Wall: Wall 1"));
  group->Add(new CalculationMsg("Depth of toe = 8.44 m"));
  stage.AddMessage(group);
  {
    const MessagesPrintout table(stage);
    ASSERT_EQ(table.RowCount(), 1);
    EXPECT_EQ(Text(table, 0, 0), "Results of earth pressure calculation");
  }
  stage.AddMessage(new ErrorMsg("The wall has insufficient embedment"));
  stage.AddMessage(new WarningMsg("Check the props"));
  const MessagesPrintout table(stage);
  ASSERT_EQ(table.RowCount(), 3);
  EXPECT_EQ(Text(table, 1, 0), "The wall has insufficient embedment");
  EXPECT_EQ(Text(table, 2, 0), "Check the props");
}

}  // namespace

// Below each step the table names what went wrong in it, however deep,
// one tab per level (three blanks on paper) under the titles that lead
// there: errors and warnings, not information or calculation notes, and
// a text that the step has already shown once (a search's trials repeat
// their warnings) is not shown again.
TEST_F(BuiltResult, MessagesListTheErrorsAndWarningsOfEachStepBelowIt) {
  auto *command = new CompoundMsg("Calculating earth pressures at the minimum safe embedment");
  command->Add(new InformationMsg("Command started at 10:00"));
  auto *model = new CompoundMsg("Calculating earth pressures");
  model->Add(new InformationMsg("Compiling nodes..."));
  model->Add(new WarningMsg("Check the base against heave"));
  command->Add(model);
  auto *search = new CompoundMsg("Bringing the wall into equilibrium");
  for (const char *length : {"Length = 12 m", "Length = 9 m"}) {
    auto *trial = new CompoundMsg(length);
    auto *calculation = new CompoundMsg("Calculating earth pressures");
    calculation->Add(new WarningMsg("Check the base against heave"));
    trial->Add(calculation);
    trial->Add(new CalculationMsg("Out of balance moment = 3 kNm/m"));
    search->Add(trial);
  }
  auto *quiet = new CompoundMsg("Length = 6 m");
  quiet->Add(new CalculationMsg("Out of balance moment = 1 kNm/m"));
  search->Add(quiet);
  command->Add(search);
  auto *failed = new CompoundMsg("Validating the prototype");
  failed->SetBitmap(Message::ErrorIcon, nullptr);
  command->Add(failed);
  command->Add(new ErrorMsg("The wall is unstable for the range of parameters considered"));
  stage.AddMessage(command);
  stage.AddMessage(new WarningMsg("Check the props"));
  const MessagesPrintout table(stage);
  std::vector<std::string> rows;
  for (int r = 0; r < table.RowCount(); ++r) rows.push_back(Text(table, r, 0));
  const std::vector<std::string> expected = {
      "Calculating earth pressures at the minimum safe embedment",
      "   Calculating earth pressures",
      "      Check the base against heave",
      "   Validating the prototype",
      "   The wall is unstable for the range of parameters considered",
      "Check the props",
  };
  EXPECT_EQ(rows, expected);
}

// A smooth cantilever 8 m long in a 4 m excavation in short-term clay of
// cu 100 kPa and gamma 20 kN/m3 with dry tension cracks: the active
// pressure 20 z - 2 x 100 is nowhere positive above 10 m, so nothing
// pushes the wall and every trial length, from the shortest (the
// formation plus the search's 0.01 m) to the user's 8 m, is stable (at
// 8 m the passive 200 + 20 (z - 4) resists about the toe d = 4 / 1.2 m
// below the formation with 100 d^2 + 20 d^3 / 6 = 1234.6 kNm/m). The
// search for the minimum safe embedment finds no length and the command
// fails; the report must say so under the command's title.
TEST_F(BuiltResult, AFailedEmbedmentSearchIsPrintedUnderItsCommand) {
  solvetest::Site site(8, 4, 35, 20, true);
  Clay clay("clay", 4, 3, Soil::Peak, kNm3(20), kNm3(20), Angle(24), kPa(0), kPa(100), kNm3(0), Length(0.0), false);
  std::unique_ptr<Layer> undrained[2];
  for (int side = 0; side < 2; ++side) {
    site.borehole[side].Remove(*site.layer[side]);
    undrained[side] = std::make_unique<UndrainedLayer>("clay", m(30), Angle(0), Ratio(1), &clay);
    undrained[side]->SetCrack(Layer::Dry);
    ASSERT_TRUE(site.borehole[side].AddLayer(undrained[side].get()));
  }
  const std::unique_ptr<HorizontalGround> ground(stagetest::NewGround());
  ASSERT_TRUE(site.stage.Add(ground.get(), 0));
  site.stage.ClearMessages();
  auto *command = new Stage::CalcEarthPrAtMinSafeEmbedment(site.stage, nullptr, nullptr, kSI);
  site.stage.AddCommand(3, command);
  EXPECT_THROW(command->Run(), Exception);
  const std::string failure = "The wall is stable for the lengths considered (4.01 m to 8 m)";
  EXPECT_EQ(command->FailureText(), failure);
  {
    const MessagesPrintout table(site.stage);
    ASSERT_GE(table.RowCount(), 2);
    EXPECT_EQ(Text(table, 0, 0), BastraString(355));
    EXPECT_EQ(Text(table, table.RowCount() - 1, 0), "   " + failure);
  }
  site.stage.EraseCommands();
  site.stage.ClearMessages();
  site.stage.Remove(*ground);
  for (int side = 0; side < 2; ++side) site.borehole[side].Remove(*undrained[side]);
}

