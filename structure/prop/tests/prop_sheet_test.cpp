// The property sheets of props, run modally offscreen with the scripted
// prompter: pages, OK and Cancel, refused values, Defaults and the rigid
// or flexible stiffness.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <memory>

#include "prop.h"
#include "propui.h"
#include "sheet_testing.h"

namespace {

using Length = Support::Length;
using Flexibility = Support::Flexibility;
using Force = Support::Force;
using ForcePerLength = Support::ForcePerLength;
using Dims = Prop::UI::DimensionsPage;
using Stiff = Prop::UI::StiffnessPage;

// GoogleTest builds a new fixture for each test, so a test may change these props without
// affecting the next. Their values differ from the support defaults, which lets a test see where a
// shown value came from.
class PropSheetTest : public SheetTest {
 protected:
  HorizontalProp horizontal{"Strut 1", Length(2.0), Length(3.0), Flexibility(1e-8), Force(0.0), false};
  RakingProp raking{"Rake 1", Length(4.0), Angle(30.0), Length(2.5), Flexibility(2e-8), Force(50e3), true};
};

TEST_F(PropSheetTest, TabsOfEachKindAndScreenshots) {
  std::vector<std::string> shots;
  // EditWith runs the sheet and calls the script while it is open, so the page pointers are good
  // inside the script alone.
  int r = EditWith<Prop::UI>(horizontal, [&](Prop::UI &s) {
    EXPECT_EQ(s.GetCaption(), "Properties of Strut 1");
    EXPECT_EQ(Tabs(s), (std::vector<std::string>{"General", "Dimensions", "Notes", "Defaults"}));
    EXPECT_EQ(s.GetHelpTopic(), 36u);
    Dims *d = Page<Dims>(s, 1);
    // In a lambda the assertion leaves the script, not the whole test; the lines after the call
    // still run.
    ASSERT_NE(d, nullptr);
    // A horizontal prop's inclination is greyed and shows 0 degrees.
    EXPECT_FALSE(d->GetInclinationEdit()->IsWindowEnabled());
    EXPECT_EQ(d->GetInclinationEdit()->GetText(), "0");
    EXPECT_EQ(d->GetSpacingEdit()->GetText(), "3");
    for (auto &p : SaveScreenshots(s, "horizontal-prop")) shots.push_back(p);
  });
  // The script pressed no button, and a sheet left open at its end counts as cancelled.
  EXPECT_EQ(r, IDCANCEL);
  EditWith<RakingProp::UI>(raking, [&](RakingProp::UI &s) {
    // The raking prop has a Stiffness page here that the horizontal one above lacks, so the
    // Stiffness index 2 used in later tests holds for raking props.
    EXPECT_EQ(Tabs(s), (std::vector<std::string>{"General", "Dimensions", "Stiffness", "Notes", "Defaults"}));
    auto *d = Page<RakingProp::UI::DimensionsPage>(s, 1);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->GetInclinationEdit()->IsWindowEnabled());
    EXPECT_EQ(d->GetInclinationEdit()->GetText(), "30");
    ASSERT_NE(Page<Stiff>(s, 2), nullptr);
    for (auto &p : SaveScreenshots(s, "raking-prop")) shots.push_back(p);
  });
  // One picture for each tab: four of the horizontal prop and five of the raking one.
  EXPECT_EQ(shots.size(), 9u);
}

TEST_F(PropSheetTest, OkCopiesEveryPageBackAndCancelChangesNothing) {
  // The same edits are made twice, ended by Cancel and then by OK, so the button is the only
  // difference between the passes.
  for (bool ok : {false, true}) {
    // A copy for each pass keeps the fixture's prop as the unchanged starting point.
    RakingProp prop = raking;
    int r = EditWith<RakingProp::UI>(prop, [&](RakingProp::UI &s) {
      auto *d = Page<Dims>(s, 1);
      d->GetDepthEdit()->SetText("6.5");
      d->GetSpacingEdit()->SetText("1.75");
      // The lowest angle allowed, so this also checks that the limit itself is accepted with a
      // negative sign.
      d->GetInclinationEdit()->SetText("-70");
      d->GetTemporaryBox()->SetCheck(0);
      auto *k = Page<Stiff>(s, 2);
      // The page works in kN and the prop in N, so -20 comes back as -20e3. A negative pre-stress
      // is accepted.
      k->GetPreStressEdit()->SetText("-20");
      k->GetStiffnessEdit()->SetText("40000");
      Press(s, ok ? IDOK : IDCANCEL);
      EXPECT_FALSE(IsOpen(s));
    });
    EXPECT_EQ(r, ok ? IDOK : IDCANCEL);
    if (ok) {
      EXPECT_DOUBLE_EQ(prop.Depth().Value(), 6.5);
      EXPECT_DOUBLE_EQ(prop.Spacing().Value(), 1.75);
      // A tolerance is used because the angle passes through radians on its way, which may change
      // the last digits.
      EXPECT_NEAR(prop.Inclination().Degrees(), -70.0, 1e-9);
      EXPECT_FALSE(prop.IsTemporary());
      EXPECT_DOUBLE_EQ(prop.PreStress().Value(), -20e3);
      // EA/L = 40000 kN/m per support: L/EA = 1 / 4e7 m/N.
      EXPECT_DOUBLE_EQ(prop.Compressibility().Value(), 1.0 / 4e7);
    } else {
      EXPECT_EQ(prop.Depth().Value(), 4.0);
      EXPECT_EQ(prop.Spacing().Value(), 2.5);
      EXPECT_NEAR(prop.Inclination().Degrees(), 30.0, 1e-12);
      EXPECT_TRUE(prop.IsTemporary());
      EXPECT_EQ(prop.PreStress().Value(), 50e3);
      EXPECT_EQ(prop.Compressibility().Value(), 2e-8);
    }
  }
  // Neither way of closing the sheet may raise a message when the values are valid.
  EXPECT_TRUE(prompter.boxes.empty());
}

// A value refused by its validator keeps the sheet open with the message,
// its units those the user chose.
TEST_F(PropSheetTest, RefusedValuesKeepTheSheetOpenWithTheirMessage) {
  // The tab is the page's index and the id that of the edit on it. A null unit leaves the unit as
  // the sheet shows it.
  struct Case {
    int tab, id;
    const char *unit, *text, *message;
  } cases[] = {
      {1, 5090, nullptr, "0", "Spacing must be > 0 m"},
      {1, 5090, "mm", "0", "Spacing must be > 0 mm"},
      {1, 220, nullptr, "0", "Inclination must be > -70 and <= 70\u00B0"},
      {1, 220, nullptr, "70.5", "Inclination must be > -70 and <= 70\u00B0"},
      {2, 5100, nullptr, "0", "EA/L must be > 0 kN/m"},
      {2, 5100, "MN/m", "-3", "EA/L must be > 0 MN/m"},
  };
  for (const Case &c : cases) {
    // Messages are collected across cases, so the old ones are dropped before the next is looked
    // for.
    prompter.boxes.clear();
    RakingProp prop = raking;
    int r = EditWith<RakingProp::UI>(prop, [&](RakingProp::UI &s) {
      auto *edit = dynamic_cast<Edit *>(s.GetPageRef(c.tab)->ChildWithId(c.id));
      ASSERT_NE(edit, nullptr);
      // The unit control's id is the edit's plus 2, so edit 5090 has its units at 5092.
      if (c.unit) PickUnit(dynamic_cast<UnitBuddy *>(s.GetPageRef(c.tab)->ChildWithId(c.id + 2)), c.unit);
      edit->SetText(c.text);
      Press(s, IDOK);
      EXPECT_TRUE(IsOpen(s)) << c.text;
      EXPECT_EQ(LastBox(), c.message);
      // 70 and -70 are valid inclinations.
      if (c.id == 220) {
        // Correcting the value in the same sheet and pressing OK again shows that a refusal does
        // not block later input.
        edit->SetText("70");
        Press(s, IDOK);
        EXPECT_FALSE(IsOpen(s));
      }
    });
    // The inclination cases were corrected and end with OK; the others are still open when the
    // script ends and so return IDCANCEL.
    EXPECT_EQ(r, c.id == 220 ? IDOK : IDCANCEL) << c.text;
    if (c.id == 220) EXPECT_NEAR(prop.Inclination().Degrees(), 70.0, 1e-9);
    else EXPECT_EQ(prop.Spacing().Value(), 2.5);
  }
}

// A compressibility of zero stands for a rigid prop, both when the sheet stores it and when it is
// opened again.
TEST_F(PropSheetTest, RigidStoresZeroAndReopensAsRigid) {
  int r = EditWith<RakingProp::UI>(raking, [&](RakingProp::UI &s) {
    auto *k = Page<Stiff>(s, 2);
    EXPECT_EQ(k->GetFlexibleButton()->GetCheck(), 1);
    EXPECT_EQ(k->GetStiffnessEdit()->GetText(), "50000");  // 1 / 2e-8 N/m in kN/m
    // Qt reports a widget as visible only if its parents are shown too, so the page has to be
    // selected before isVisible says anything about the edit itself.
    s.SelectTab(2);
    k->GetRigidButton()->Click();
    EXPECT_FALSE(k->GetStiffnessEdit()->GetHandle()->isVisible());
    EXPECT_FALSE(k->GetStiffnessEdit()->IsWindowEnabled());
    // Zero would be refused for a flexible prop, so OK succeeding proves that the edit is skipped.
    k->GetStiffnessEdit()->SetText("0");  // not looked at while rigid
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(raking.Compressibility().Value(), 0.0);
  EditWith<RakingProp::UI>(raking, [&](RakingProp::UI &s) {
    auto *k = Page<Stiff>(s, 2);
    s.SelectTab(2);
    EXPECT_EQ(k->GetRigidButton()->GetCheck(), 1);
    // Zero compressibility has no finite reciprocal to show, so the hidden edit holds the
    // stiffness of the class default, ready for a switch to flexible.
    EXPECT_EQ(k->GetStiffnessEdit()->GetNumber().Value(), 1.0 / Support::def_compressibility.Value());
    EXPECT_FALSE(k->GetStiffnessEdit()->GetHandle()->isVisible());
    k->GetFlexibleButton()->Click();
    EXPECT_TRUE(k->GetStiffnessEdit()->GetHandle()->isVisible());
    EXPECT_TRUE(k->GetStiffnessEdit()->IsWindowEnabled());
    // Nothing was typed after the switch, so OK stores the default the edit already held.
    Press(s, IDOK);
  });
  EXPECT_DOUBLE_EQ(raking.Compressibility().Value(), Support::def_compressibility.Value());
}

// Defaults shows the registry's values (or the class defaults) on the
// selected page; the prop changes only on OK.
TEST_F(PropSheetTest, DefaultsShowTheRegistryValuesWithoutChangingTheProp) {
  EditWith<RakingProp::UI>(raking, [&](RakingProp::UI &s) {
    s.SelectTab(1);
    // Button 10 is Defaults. Nothing is stored in the registry yet, so the class defaults appear.
    Press(s, 10);
    auto *d = Page<Dims>(s, 1);
    EXPECT_EQ(d->GetDepthEdit()->GetNumber(), Support::def_depth);
    EXPECT_EQ(d->GetSpacingEdit()->GetNumber(), Support::def_horz_spacing);
    EXPECT_EQ(d->GetInclinationEdit()->GetText(), "45");
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(raking.Depth().Value(), 4.0);
  // Each value differs from the class defaults and from the fixture's prop, so what the page shows
  // can have come from the registry alone.
  RakingProp stored("S", Length(7.0), Angle(-25.0), Length(1.5), Flexibility(0.0), Force(10e3), false);
  // The false saves this prop's own values rather than the factory ones.
  stored.SaveDefaults(kKey, false);
  int r = EditWith<RakingProp::UI>(raking, [&](RakingProp::UI &s) {
    s.SelectTab(1);
    Press(s, 10);
    auto *d = Page<Dims>(s, 1);
    EXPECT_EQ(d->GetDepthEdit()->GetText(), "7");
    EXPECT_EQ(d->GetSpacingEdit()->GetText(), "1.5");
    EXPECT_EQ(d->GetInclinationEdit()->GetText(), "-25");
    EXPECT_EQ(d->GetTemporaryBox()->GetCheck(), 0);
    s.SelectTab(2);
    // Defaults fills the selected page, so it is pressed again for Stiffness.
    Press(s, 10);
    auto *k = Page<Stiff>(s, 2);
    // The stored flexibility of 0 appears as the rigid choice.
    EXPECT_EQ(k->GetRigidButton()->GetCheck(), 1);
    EXPECT_EQ(k->GetPreStressEdit()->GetText(), "10");
    EXPECT_EQ(raking.Depth().Value(), 4.0);  // the sheet edits a clone
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(r, IDCANCEL);
  // The stored depth of 7 was shown but cancelled, so the prop keeps its own.
  EXPECT_EQ(raking.Depth().Value(), 4.0);
  EXPECT_EQ(raking.Compressibility().Value(), 2e-8);
  EXPECT_TRUE(prompter.boxes.empty());
}

}  // namespace
