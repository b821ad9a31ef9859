// A whole calculation as the Calculate menu runs it, against the closed
// forms of a cantilever in dry Rankine sand (Craig, Soil Mechanics,
// embedded walls; simplified cantilever method with 20 % toe-in).
//
// Excavation h = 4 m, phi' = 30 deg, gamma = 18 kN/m3, smooth contact:
// Ka = 1/3, Kp = 3, Kp/Ka = 9. Every factor 1, gross pressures, no
// unplanned excavation, no minimum surcharge or active pressure.
// - Active pressure at z on the retained side: Ka gamma z (12 kPa at 2 m);
//   passive below the formation: Kp gamma (z - h) (108 kPa at 6 m).
// - Point of rotation d below the formation (moments about it):
//   Ka (h + d)^3 = Kp d^3, (h + d)/d = 9^(1/3), d = 4/(9^(1/3) - 1) =
//   3.70342 m; the wall is h + 1.2 d = 8.44410 m.
// - Zero shear where Ka z^2 = Kp (z - h)^2: z/(z - 4) = 3, z = 6 m; there
//   M = (gamma/6)(Ka z^3 - Kp (z - h)^3) = 3 (72 - 24) = 144 kNm/m.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bastradoc.h"
#include "bs8002.h"
#include "calccommands.h"
#include "customstandard.h"
#include "earthpressures.h"
#include "limitingcoeffs.h"
#include "settings_fixture.h"
#include "stagetest.h"
#include "strategies.h"
#include "subhorizon.h"

using namespace stagetest;

namespace {

const double kToe = 4.0 / (std::cbrt(9.0) - 1.0);  // point of rotation below the formation
const double kWall = 4.0 + 1.2 * kToe;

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
CustomDesignStandard *UnitStandard() {
  BS8002Amd2NoUnplannedExcavation base;
  auto *s = new CustomDesignStandard(base);
  using R = Ratio_t;
  for (Action::Duration d : {Action::Permanent, Action::Variable}) {
    s->FactorOnExternalAction(d, Action::Unfavourable, R(1));
    s->FactorOnGroundAction(d, Action::Unfavourable, R(1));
  }
  s->FactorOnUnitWeight(R(1));
  s->FactorOnCoeffOfShearingResistance(R(1));
  s->FactorOnDrainedCohesion(R(1));
  s->FactorOnUndrainedStrength(R(1));
  s->FactorOnDrainedResistance(R(1));
  s->FactorOnUndrainedResistance(R(1));
  s->FactorOnBendingMoment(R(1));
  s->FactorOnShearForce(R(1));
  s->FactorOnSinglePropForce(R(1));
  s->FactorOnMultiPropForce(R(1));
  s->MinSurcharge(Pressure_t(0));
  s->MinActivePr(UnitWeight_t(0));
  s->SoftenedFormation(Length_t(0));
  s->CantileverToeIn(20);
  s->SetOverdig(new NoOverdig);
  s->SetFosMethod(new GrossPrMethod);
  s->SetEquilibriumType(DesignStandard::MinimumSafeEmbedment);
  return s;
}

// The document: a 12 m wall (no upstand), a 4 m excavation and 30 m of the
// sand on both sides, in one long-term stage. The document owns every
// object; the stage comes first, so it goes first.
class CantileverInRankineSand : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    doc.SetDesignStandard(UnitStandard());
    stage = new Stage("Stage 1", false);
    doc.Add(stage);
    auto *sand = new Sand("Sand", 3, 0, Soil::Peak, analysis::UnitWeight(18e3), analysis::UnitWeight(18e3),
                          Angle(30), analysis::Pressure(0));
    auto *layer = NewLayer(30, sand, "Sand layer");
    layer->SetLimitingCoeffs(new Rankine);
    auto *borehole = new Borehole("Borehole");
    borehole->AddLayer(layer);
    auto *ground = NewGround();
    auto *dig = NewExcavation(4);
    auto *wall = NewWall(12);
    for (EngineeringObject *o : std::vector<EngineeringObject *>{sand, layer, borehole, ground, dig, wall}) doc.Add(o);
    stage->Add(ground, 0);
    stage->Add(static_cast<Excavation *>(dig));
    stage->Add(wall, 0);
    stage->DropObject(*borehole, Point<Length>(M(1), M(0)));
    stage->ClearMessages();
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

  BastraDoc doc;
  Stage *stage = nullptr;
  SilentUi ui;
};

TEST_F(CantileverInRankineSand, StructuralForcesMatchTheClosedForms) {
  ASSERT_TRUE(stage->CanCalculate());
  CalcCommands commands(*stage, doc, ui);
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

}  // namespace
