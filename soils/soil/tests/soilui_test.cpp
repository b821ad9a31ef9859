// The soil's sheet, run offscreen with the scripted prompter: its pages,
// the validators' ranges from the property files, the unit weights and
// densities kept in step, and the faults the pages must not have.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <list>
#include <type_traits>
#include <string>
#include <vector>

#include "sheet_testing.h"
#include "soiltypes.h"
#include "soilui.h"

namespace {

using W = Soil::Weight_t;
using V = std::vector<std::string>;

// Each test gets its own soils, prompter and object list, so an edit confirmed in one test cannot
// reach the next. The one thing that outlives a test is the static input mode, which SetUp
// therefore resets.
class SoilSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // DensityPage::SaveData writes this static, so a test that saves in density mode would
    // otherwise decide how the next one opens.
    Soil::UI::InputWeights = true;
    // Inside the normal ranges of sand and clay in state 0.
    sand.Weight(W(17000.0), W(19500.0));
    // The arguments are dry, then wet, in N/m3; later checks for an untouched soil look for the
    // dry value of 17000.
    clay.Weight(W(17000.0), W(19500.0));
  }
  // type_identity_t keeps the parameter out of template deduction: S comes from the explicit
  // argument or the default, and a lambda can then convert to std::function.
  template <class S = Soil::UI>
  int Edit(Soil &soil, std::type_identity_t<std::function<void(S &)>> check) {
    return EditWith<S>(soil, datum, objects, true, check);
  }
  // Titles are gathered in tab order, so a comparison checks the order as well as the set of
  // pages.
  static V Tabs(QSPropertyDialog &s) {
    V v;
    for (int i = 0; i < s.GetEntryCount(); ++i) v.push_back(s.GetTabs()->GetTabText(i));
    return v;
  }
  // Typing replaces the text, as a user does (the warning validators ask
  // only about typed values).
  static void Type(TEdit *edit, const char *text) {
    // insert() overwrites the selection; without selectAll the new digits would join the old
    // number.
    edit->LineEdit()->selectAll();
    edit->LineEdit()->insert(QString::fromUtf8(text));
  }
  // isHidden() tells whether the control itself was hidden. Unlike isVisible() it does not depend
  // on the parents, so a control on a page that is not in front can still count as shown.
  static bool Shown(TWindow *w) { return !w->GetHandle()->isHidden(); }
  // With no box so far the result is an empty text, so back() is not called on an empty list.
  std::string LastBox() const { return prompter.boxes.empty() ? std::string() : prompter.boxes.back().text; }

  // Declared first, hence built before the soils and destroyed after them.
  TScriptedPrompter prompter;
  Sand sand{"Sand 1"};
  Clay clay{"Clay 1"};
  // Holds plain pointers to the two members above, so it must be declared after them; it owns
  // nothing.
  std::list<EngineeringObject *> objects{&sand, &clay};
  Soil::Length datum{0.0};
};

TEST_F(SoilSheetTest, ClayHasFourMiddleTabsSandThree) {
  Edit<CohesiveSoil::UI>(clay, [&](CohesiveSoil::UI &s) {
    EXPECT_EQ(Tabs(s), (V{"General", "Classification", "Density/Weight", "Effective Stress", "Total Stress", "Notes",
                          "Defaults"}));
    EXPECT_EQ(s.GetHelpTopic(), 41u);
    for (const std::string &f : GrabEveryPage(s, "soil-clay")) RecordProperty("screenshot", f);
  });
  Edit(sand, [&](Soil::UI &s) {
    EXPECT_EQ(Tabs(s), (V{"General", "Classification", "Density/Weight", "Effective Stress", "Notes", "Defaults"}));
    // Eight classes mean the valid indices are 0 to 7.
    EXPECT_EQ(s.GetClassificationPage()->ClassList()->GetCount(), 8);
    EXPECT_FALSE(Shown(s.GetClassificationPage()->FissuredBox()));
    for (const std::string &f : GrabEveryPage(s, "soil-sand")) RecordProperty("screenshot", f);
  });
}

TEST_F(SoilSheetTest, UnitWeightsAndDensitiesKeepInStep) {
  int r = Edit(sand, [&](Soil::UI &s) {
    // Tabs count from 0: index 2 is Density/Weight, 3 Effective Stress and 4, on a clay, Total
    // Stress.
    s.SelectTab(2);
    auto &p = *s.GetDensityPage();
    EXPECT_EQ(p.WeightButton()->GetCheck(), 1);
    EXPECT_TRUE(Shown(p.WetWeightEdit()));
    EXPECT_FALSE(Shown(p.WetDensityEdit()));
    // The density field is hidden at this moment but must still follow, through the page's
    // WeightChanged.
    p.WetWeightEdit()->SetText("19");
    // 19 000 / 9.80665 kg/m3, to the six digits the field shows.
    EXPECT_NEAR(p.WetDensityEdit()->GetNumber().Value(), 1937.46, 0.005);
    // The click swaps the visible pair without converting anything. OK then stores the density
    // mode for the second sheet below.
    p.DensityButton()->Click();
    EXPECT_TRUE(Shown(p.WetDensityEdit()));
    EXPECT_FALSE(Shown(p.WetWeightEdit()));
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  // The tight tolerance proves that the weight was not rebuilt from the rounded density: 1937.46 x
  // 9.80665 is about 18 999.99, which would fail.
  EXPECT_NEAR(sand.WetWeight().Value(), 19000.0, 1e-6);
  // The density mode holds for the next sheet.
  Edit(sand, [&](Soil::UI &s) {
    EXPECT_EQ(s.GetDensityPage()->DensityButton()->GetCheck(), 1);
    EXPECT_FALSE(Shown(s.GetDensityPage()->WetWeightEdit()));
  });
}

TEST_F(SoilSheetTest, UnsaturatedAboveSaturatedIsRefused) {
  prompter.answer = IDYES;  // 21 kN/m3 dry lies above sand's normal range
  int r = Edit(sand, [&](Soil::UI &s) {
    auto &p = *s.GetDensityPage();
    p.WetWeightEdit()->SetText("20");
    p.DryWeightEdit()->SetText("21");
    Press(s, IDOK);
    // A refused save must leave the sheet open so that the values can be corrected.
    EXPECT_TRUE(s.IsWindow());
    EXPECT_EQ(LastBox(), "Error: unsaturated unit weight (21 kN/m^3) exceeds saturated unit weight (20 kN/m^3)");
    EXPECT_FALSE(prompter.beeps.empty());
    // Equal weights are the limit that still passes, because the page refuses dry > wet and not
    // dry >= wet.
    p.DryWeightEdit()->SetText("20");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_NEAR(sand.DryWeight().Value(), 20000.0, 1e-6);
  EXPECT_NEAR(sand.WetWeight().Value(), 20000.0, 1e-6);
}

TEST_F(SoilSheetTest, UnsaturatedDensityAboveSaturatedNamesTheDensities) {
  // Opens the page with the density fields in charge, so the message has to quote densities.
  Soil::UI::InputWeights = false;
  Edit(sand, [&](Soil::UI &s) {
    auto &p = *s.GetDensityPage();
    ASSERT_EQ(p.DensityButton()->GetCheck(), 1);
    // Each density is carried over to its weight: 1900 gives about 18 633 N/m3 and 2000 about 19
    // 613. The page compares those weights but reports the densities.
    p.WetDensityEdit()->SetNumber(Soil::Density(1900.0));
    p.DryDensityEdit()->SetNumber(Soil::Density(2000.0));
    Press(s, IDOK);
    EXPECT_TRUE(s.IsWindow());
    EXPECT_EQ(LastBox(), "Error: unsaturated density (2000 kg/m^3) exceeds saturated density (1900 kg/m^3)");
  });
  // The refused OK is not repeated, so the soil keeps the dry weight from SetUp.
  EXPECT_NEAR(sand.DryWeight().Value(), 17000.0, 1e-6);
}

TEST_F(SoilSheetTest, FrictionRangeFollowsTheFailureStateAndPoissonsRatio) {
  Edit(sand, [&](Soil::UI &s) {
    s.SelectTab(3);
    auto &p = *s.GetEffStressPage();
    // Peak, state 0: allowed 20 to 50 deg, normal 28 to 42 deg.
    prompter.answer = IDNO;
    // 45 lies above the normal 42 but below the allowed 50, so the validator asks, and the answer
    // No makes the value invalid.
    Type(p.FrictionEdit(), "45");
    EXPECT_FALSE(p.FrictionEdit()->IsValid(true));
    EXPECT_NE(LastBox().find("Warning: soil parameter is outside the normal range"), std::string::npos);
    EXPECT_NE(LastBox().find("Allowable range = 20 to 50 deg"), std::string::npos) << LastBox();
    // The click sets the failure state at once and rebuilds the range. The same 45 now exceeds the
    // upper limit of 40 and is refused outright instead of questioned.
    p.CriticalButton()->Click();
    EXPECT_EQ(s.GetSoil().GetFailureState(), Soil::CriticalState);
    EXPECT_FALSE(p.FrictionEdit()->IsValid(true));
    EXPECT_NE(LastBox().find("Soil parameter is outside the allowable range"), std::string::npos);
    EXPECT_NE(LastBox().find("Allowable range = 24 to 40 deg"), std::string::npos) << LastBox();
    p.FrictionEdit()->SetText("30");
    // Poisson's ratio: 0 refused though the range starts there; 0.45 asks.
    Type(p.PoissonEdit(), "0");
    EXPECT_FALSE(p.PoissonEdit()->IsValid(true));
    const std::string zero = LastBox();
    EXPECT_EQ(zero.find("Warning"), std::string::npos) << zero;
    Type(p.PoissonEdit(), "0.45");
    EXPECT_FALSE(p.PoissonEdit()->IsValid(true));
    EXPECT_NE(LastBox().find("Is the entered value correct?"), std::string::npos);
    // Confirmed, the value passes.
    prompter.answer = IDYES;
    p.PoissonEdit()->IsValid(true);
    EXPECT_TRUE(p.PoissonEdit()->IsValid(false));
    Press(s, IDOK);
  });
  EXPECT_EQ(sand.GetFailureState(), Soil::CriticalState);
  EXPECT_NEAR(sand.Friction().Degrees(), 30.0, 1e-9);
  EXPECT_EQ(sand.PoissonsRatio().Value(), 0.45);
}

TEST_F(SoilSheetTest, IncreaseBoxHidesRateAndDepthAndSavesZero) {
  // A rate above zero is what ticks the box when the page opens; 2000 N/m3 counted from 1.5 m.
  clay.Strength(Soil::Pressure(40000.0), W(2000.0), Soil::Length(1.5));
  int r = Edit<CohesiveSoil::UI>(clay, [&](CohesiveSoil::UI &s) {
    s.SelectTab(4);
    auto &p = *s.GetTotalStressPage();
    EXPECT_EQ(p.IncreaseBox()->GetCheck(), 1);
    EXPECT_TRUE(Shown(p.RateEdit()));
    EXPECT_NEAR(p.DepthFrom()->GetNumber().Value(), 1.5, 1e-12);
    for (const std::string &f : GrabEveryPage(s, "soil-clay-increase")) RecordProperty("screenshot", f);
    // Clearing the box hides the fields but does not empty them; the zeros checked below come from
    // SaveData, which ignores them while the box is clear.
    p.IncreaseBox()->Click();
    EXPECT_FALSE(Shown(p.RateEdit()));
    EXPECT_FALSE(Shown(p.DepthFrom()));
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(clay.StrengthIncrease().Value(), 0.0);
  EXPECT_EQ(clay.StrengthDatum().Value(), 0.0);
  EXPECT_EQ(clay.Strength().Value(), 40000.0);
  // A soil without an increase opens with the box cleared.
  Edit<CohesiveSoil::UI>(clay, [&](CohesiveSoil::UI &s) {
    EXPECT_EQ(s.GetTotalStressPage()->IncreaseBox()->GetCheck(), 0);
    EXPECT_FALSE(Shown(s.GetTotalStressPage()->RateEdit()));
  });
}

TEST_F(SoilSheetTest, ClassChangesActOnTheCloneAndClearTheFissuredFlag) {
  // The class goes first because it decides whether the flag can be set; the ASSERT makes sure
  // that it was.
  clay.Class(4);
  clay.SetFissured(true);
  ASSERT_TRUE(clay.IsFissured());
  // Cancel after a class change leaves the soil.
  Edit<CohesiveSoil::UI>(clay, [&](CohesiveSoil::UI &s) {
    auto &p = *s.GetClassificationPage();
    s.SelectTab(1);
    EXPECT_TRUE(Shown(p.FissuredBox()));
    EXPECT_EQ(p.FissuredBox()->GetCheck(), 1);
    // Selecting by code notifies the page as a click would, so the sheet's soil changes before any
    // save.
    p.ClassList()->SetSelIndex(1);
    EXPECT_EQ(s.GetSoil().Class(), 1u);
    EXPECT_FALSE(Shown(p.FissuredBox()));
  });
  // That sheet closed without OK, so its changes never came back to this soil.
  EXPECT_EQ(clay.Class(), 4u);
  EXPECT_TRUE(clay.IsFissured());
  // OK after moving to class 1: no longer fissured, cohesion back.
  int r = Edit<CohesiveSoil::UI>(clay, [&](CohesiveSoil::UI &s) {
    s.GetClassificationPage()->ClassList()->SetSelIndex(1);
    s.SelectTab(3);  // leaving the page saves it
    EXPECT_TRUE(s.GetEffStressPage()->CohesionEdit()->GetHandle()->isEnabled());
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(clay.Class(), 1u);
  EXPECT_FALSE(clay.IsFissured());
  // A fissured clay has no cohesion for the analysis, so clearing the flag restores it.
  EXPECT_TRUE(clay.HasCohesion());
}

TEST_F(SoilSheetTest, AStateWithoutCohesionShowsZeroInADisabledField) {
  clay.Cohesion(Soil::Pressure(5000.0));
  Edit<CohesiveSoil::UI>(clay, [&](CohesiveSoil::UI &s) {
    s.SelectTab(1);
    // In class 0, state 1 is one without cohesion; the effective stress page must see this before
    // anything is saved.
    s.GetClassificationPage()->StateList()->SetSelIndex(1);
    s.SelectTab(3);
    auto &p = *s.GetEffStressPage();
    EXPECT_EQ(p.CohesionEdit()->GetNumber().Value(), 0.0);
    EXPECT_FALSE(p.CohesionEdit()->GetHandle()->isEnabled());
    EXPECT_EQ(p.CohesionEdit()->GetValidator(), nullptr);
  });
  EXPECT_EQ(clay.State(), 0u);
  // The zero was for display: without OK the stored 5 kPa stays.
  EXPECT_EQ(clay.Cohesion().Value(), 5000.0);
}

}  // namespace
