// A whole calculation as the Calculate menu runs it, against the closed
// forms of a cantilever in dry Rankine sand (Craig, Soil Mechanics,
// embedded walls; simplified cantilever method with 20 % toe-in).
//
// Excavation h = 4 m, phi' = 30 deg, gamma = 18 kN/m3, Rankine on the layer:
// Ka = 1/3, Kp = 3, Kp/Ka = 9. Every factor 1, gross pressures, no
// unplanned excavation, no minimum surcharge or active pressure.
// - Active pressure at z on the retained side: Ka gamma z (12 kPa at 2 m);
//   passive below the formation: Kp gamma (z - h) (108 kPa at 6 m).
// - Point of rotation d below the formation (moments about it):
//   Ka (h + d)^3 = Kp d^3, (h + d)/d = 9^(1/3), d = 4/(9^(1/3) - 1) =
//   3.70342 m; the wall is h + 1.2 d = 8.44410 m. The overturning moment
//   about that point is Ka gamma (h + d)^3 / 6 = 457.1 kNm/m, the reaction
//   there (gamma/2)(Ka (h + d)^2 - Kp d^2) = -192.3 kN/m.
// - Zero shear where Ka z^2 = Kp (z - h)^2: z/(z - 4) = 3, z = 6 m; there
//   M = (gamma/6)(Ka z^3 - Kp (z - h)^3) = 3 (72 - 24) = 144 kNm/m.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bastradoc.h"
#include "bastraprintout.h"
#include "bs8002.h"
#include "calccommands.h"
#include "cell.h"
#include "customstandard.h"
#include "earthpressures.h"
#include "ideprintinfo.h"
#include "limitingcoeffs.h"
#include "print.h"
#include "reporttables.h"
#include "settings_fixture.h"
#include "stagetest.h"
#include "strategies.h"
#include "subhorizon.h"
#include "unitstandard.h"

using namespace stagetest;

namespace {

const double kToe = 4.0 / (std::cbrt(9.0) - 1.0);  // point of rotation below the formation
const double kWall = 4.0 + 1.2 * kToe;

const OutputParams kSI(Quantity<0, 1, 0>(0.0), true);

std::string Text(const Table &t, int row, int column) { return t.GetRow(row)->GetCell(column)->FormatData(); }
double Number(const Table &t, int row, int column) { return std::atof(Text(t, row, column).c_str()); }
// The first row whose cell in the column reads the text, or -1.
int RowOf(const Table &t, int column, const std::string &text) {
  for (int r = 0; r < t.RowCount(); ++r)
    if (Text(t, r, column) == text) return r;
  return -1;
}

std::string Fixed(const char *format, double value) {
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

class SilentUi : public CalcRunUi {
 public:
  void SelectTab(int) override {}
  void ShowProgressBar(bool) override {}
  void ShowError(const std::string &text) override { boxes.push_back(text); }
  void RefreshAllPages() override {}
  std::vector<std::string> boxes;
};

// Every factor 1, no unplanned excavation, no minimum surcharge or minimum
// active pressure, gross pressures, 20 % toe-in, equilibrium at minimum
// safe embedment. The coefficients stay the standard's own: the layer
// brings Rankine's.
CustomDesignStandard *UnitStandard() { return UnitFactorStandard().release(); }

// The document: a 12 m wall (no upstand), a 4 m excavation and 30 m of the
// sand on both sides, in one long-term stage. The document owns every
// object; the stage comes first, so it goes first.
class CantileverInRankineSand : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    IDEPrintInfo::SetLayoutFolder(Dir());  // none there: the program's factory layout
    doc = std::make_unique<BastraDoc>();
    doc->SetDesignStandard(UnitStandard());
    stage = new Stage("Stage 1", false);
    doc->Add(stage);
    auto *sand = new Sand("Sand", 3, 0, Soil::Peak, analysis::UnitWeight(18e3), analysis::UnitWeight(18e3),
                          Angle(30), analysis::Pressure(0));
    auto *layer = NewLayer(30, sand, "Sand layer");
    layer->SetLimitingCoeffs(new Rankine);
    auto *borehole = new Borehole("Borehole");
    borehole->AddLayer(layer);
    auto *ground = NewGround();
    auto *dig = NewExcavation(4);
    auto *wall = NewWall(12);
    for (EngineeringObject *o : std::vector<EngineeringObject *>{sand, layer, borehole, ground, dig, wall}) doc->Add(o);
    stage->Add(ground, 0);
    stage->Add(static_cast<Excavation *>(dig));
    stage->Add(wall, 0);
    stage->DropObject(*borehole, Point<Length>(M(1), M(0)));
    stage->ClearMessages();
  }
  void TearDown() override {
    doc.reset();
    IDEPrintInfo::SetLayoutFolder("");
    SettingsTest::TearDown();
  }
  // The sub-horizon at the depth (to a micrometre), or null.
  static const SubHorizon *At(const EarthPressures &result, double depth) {
    struct Find : UnaryFunctor<const SubHorizon *, void> {
      double depth;
      const SubHorizon *found = nullptr;
      void operator()(const SubHorizon *s) override {
        if (!found && std::fabs(s->Depth().Value() - depth) < 1e-6) found = s;
      }
    } find;
    find.depth = depth;
    result.ForEachSubHorizon(find);
    return find.found;
  }

  std::unique_ptr<BastraDoc> doc;
  Stage *stage = nullptr;
  SilentUi ui;
};

TEST_F(CantileverInRankineSand, StructuralForcesMatchTheClosedForms) {
  ASSERT_TRUE(stage->CanCalculate());
  CalcCommands commands(*stage, *doc, ui);
  ASSERT_TRUE(commands.Execute(CalcMenu::StructuralForces));
  ASSERT_TRUE(ui.boxes.empty()) << ui.boxes.front() << "\n" << ::testing::PrintToString(MessagesOf(*stage));

  const EarthPressures *embedment = stage->GetEarthPressuresAtMinSafeEmbedment();
  ASSERT_NE(embedment, nullptr);
  EXPECT_NEAR(embedment->GetStage()->GetWall()->Height().Value(), kWall, 0.001);
  EXPECT_NEAR(embedment->AnalysisToeDepth().Value(), 4.0 + kToe, 0.001);
  // An earth-pressure result holds only the ends of its horizons (the
  // formation, the model's own nodes, the analysis toe): every one of them
  // on the closed forms, the formation's among them.
  struct Check : UnaryFunctor<const SubHorizon *, void> {
    int points = 0;
    void operator()(const SubHorizon *s) override {
      const double z = s->Depth().Value();
      ++points;
      EXPECT_NEAR(s->EarthPressure(0).Value(), 18e3 * z / 3.0, 5.0) << z << " m retained";
      EXPECT_NEAR(s->EarthPressure(1).Value(), 3.0 * 18e3 * std::max(0.0, z - 4.0), 5.0) << z << " m excavated";
    }
  } check;
  embedment->ForEachSubHorizon(check);
  EXPECT_GE(check.points, 3);
  ASSERT_NE(At(*embedment, 4.0), nullptr);
  EXPECT_NEAR(At(*embedment, 4.0)->EarthPressure(0).Value(), 24e3, 5.0);

  const EarthPressures *forces = stage->GetStructuralForces();
  ASSERT_NE(forces, nullptr);
  EXPECT_NEAR(std::fabs(forces->MaxMoment().Value()), 144e3, 50.0);
  ASSERT_NE(forces->MaxMomentSubHorizon(), nullptr);
  EXPECT_NEAR(std::fabs(forces->MaxMomentSubHorizon()->DesignBendingMoment().Value()), 144e3, 50.0);
  EXPECT_NEAR(forces->MaxMomentSubHorizon()->Depth().Value(), 6.0, 0.02);
  // The forces' own points every centimetre: Ka gamma z at 2 m.
  ASSERT_NE(At(*forces, 2.0), nullptr);
  EXPECT_NEAR(At(*forces, 2.0)->EarthPressure(0).Value(), 12e3, 5.0);
}

// The same numbers in the tables of the document's report, set up as
// printing sets it up (the stage listed, every table chosen).
TEST_F(CantileverInRankineSand, TheReportsTablesPrintTheClosedForms) {
  CalcCommands commands(*stage, *doc, ui);
  ASSERT_TRUE(commands.Execute(CalcMenu::StructuralForces));
  ASSERT_TRUE(ui.boxes.empty()) << ui.boxes.front();
  const EarthPressures *embedment = stage->GetEarthPressuresAtMinSafeEmbedment();
  const EarthPressures *forces = stage->GetStructuralForces();
  ASSERT_NE(embedment, nullptr);
  ASSERT_NE(forces, nullptr);
  doc->GetPrintInfo().AddScenario(stage);
  BastraPrintout report(*doc, "Bastra", doc->GetPrintInfo(), kSI, doc->GetDesignStandard());
  const TSize a4(4960, 7016);  // 600 dpi
  const std::unique_ptr<TPrintDC> printer = TPrintDC::MakeRecording(600, 600, a4);
  report.SetPrintParams(printer.get(), a4);
  report.BeginPrinting();
  auto find = [&](const std::string &name) -> const Table * {
    for (PrintableObject *o : report.Contents())
      if (auto *t = dynamic_cast<const Table *>(o); t && t->Name() == name) return t;
    ADD_FAILURE() << "no table " << name;
    return nullptr;
  };
  const Table *pressures = find("Stage 1 - Earth Pressures At Minimum Safe Embedment");
  const Table *summary = find("Stage 1 - Required Embedment At Minimum Safe Embedment");
  const Table *structural = find("Stage 1: Structural Forces");
  ASSERT_TRUE(pressures && summary && structural);

  // Earth pressures at minimum safe embedment: the formation (Ka gamma h
  // retained, nothing excavated) and the analysis toe (7.70 m: Ka gamma
  // (h + d) retained, Kp gamma d excavated; the search's tolerance of
  // 0.5 mm moves them by 0.03 kPa at most).
  const Table &table = *pressures;
  const int formation = RowOf(table, 0, "4.00");
  ASSERT_GE(formation, 0);
  EXPECT_EQ(Text(table, formation, 1), "24.00");
  EXPECT_EQ(Text(table, formation, 4), "0.00");
  const int toe = table.RowCount() - 1;
  ASSERT_GT(toe, formation);
  EXPECT_EQ(Text(table, toe, 0), "7.70");
  EXPECT_NEAR(Number(table, toe, 1), 6.0 * (4.0 + kToe), 0.03);
  EXPECT_NEAR(Number(table, toe, 4), 54.0 * kToe, 0.03);
  // Over the forces' points (every centimetre; the report prints no such
  // table): Ka gamma z at 2 m.
  const EarthPrPrintout fine(*forces, "forces", kSI);
  const int two = RowOf(fine, 0, "2.00");
  ASSERT_GE(two, 0);
  EXPECT_EQ(Text(fine, two, 1), "12.00");

  // The calculation's summary: the wall's toe, the overturning moment
  // about the point of rotation, Ka gamma (h + d)^3 / 6, and the reaction
  // there, (gamma / 2)(Ka (h + d)^2 - Kp d^2).
  const double hd = 4.0 + kToe;
  const std::string text = Text(*summary, 0, 0);
  for (const std::string &line : {Fixed("Depth of toe = %.2f m", kWall), Fixed("Overturning = %.0f kNm/m", hd * hd * hd),
                                   Fixed("Reaction at wall toe = %.1f kN/m", 9.0 * (hd * hd / 3.0 - 3.0 * kToe * kToe))})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;

  // Structural forces: a cantilever has no support rows, only the largest
  // moment (at 6.00 m, 144.0 kNm/m) and the largest shear.
  const int largest = RowOf(*structural, 4, "Maximum bending moment");
  ASSERT_GE(largest, 0);
  EXPECT_NEAR(Number(*structural, largest, 0), 6.0, 0.02);
  std::string moment = Text(*structural, largest, 1);
  if (!moment.empty() && moment[0] == '-') moment.erase(0, 1);
  EXPECT_EQ(moment, "144.0");
}

}  // namespace
