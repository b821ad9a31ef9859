// The property sheets of the loads, run modally offscreen with the
// scripted prompter: pages of each kind, the direction buttons, OK and
// Cancel, refused values, Defaults and the Duration page.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "actionui.h"
#include "load.h"
#include "loadui.h"
#include "sheet_testing.h"

namespace {

using Length = Load::Length;
using LineForce = Load::LineForce;
using LineMoment = Load::LineMoment;
using Mag = Load::UI::MagnitudePage;
using Dims = Load::UI::DimensionsPage;

// GoogleTest builds a new fixture for each test, so the three loads start from these values again
// whatever an earlier test saved into them. The force is positive, the shear and the moment are
// negative, which covers both direction buttons.
class LoadSheetTest : public SheetTest {
 protected:
  VerticalForce force{"Force 1", LineForce(80e3), Length(2.0), Length(0.5), Action::Permanent,
                      Action::Unfavourable};
  Shear shear{"Shear 1", LineForce(-50e3), Length(3.0), Action::Variable, Action::Unfavourable};
  Moment moment{"Moment 1", LineMoment(-20e3), Length(1.0), Action::Variable, Action::Favourable};

  static std::string ButtonText(TRadioButton *b) { return b->Button()->text().toStdString(); }
  static std::string Units(::Edit *e) {
    // The unit selector is found by its id, which is two above that of the edit; renumbering the
    // controls of a page would break this lookup.
    auto *buddy = dynamic_cast<UnitBuddy *>(e->GetParentO()->ChildWithId(e->GetId() + 2));
    char text[32] = {};
    buddy->GetSelString(text, sizeof text);
    return text;
  }
};

TEST_F(LoadSheetTest, PagesOfEachKindAndScreenshots) {
  // The order of the tabs also fixes the page indices used throughout: 1 is Magnitude, 2 is
  // Dimensions and 3 is Duration.
  const std::vector<std::string> tabs{"General", "Magnitude", "Dimensions", "Duration", "Notes", "Defaults"};
  struct Kind {
    Load *load;
    const char *name, *positive, *negative, *magnitude, *units;
    bool offset;
  } kinds[] = {
      {&force, "vertical-force", "Downwards", "Upwards", "80", "kN/m", true},
      {&shear, "shear", "Out of Wall", "Into Wall", "50", "kN/m", false},
      {&moment, "moment", "Hogging", "Sagging", "20", "kNm/m", false},
  };
  size_t shots = 0;
  for (const Kind &k : kinds) {
    // The callback runs while the sheet is open, so pages and controls must be read inside it and
    // not after EditWith has returned.
    EditWith<Load::UI>(*k.load, [&](Load::UI &s) {
      EXPECT_EQ(Tabs(s), tabs) << k.name;
      EXPECT_EQ(s.GetHelpTopic(), 31u);
      Mag *m = Page<Mag>(s, 1);
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(ButtonText(m->GetPositiveButton()), k.positive);
      EXPECT_EQ(ButtonText(m->GetNegativeButton()), k.negative);
      // The edit holds the size, the buttons the sign.
      EXPECT_EQ(m->GetMagnitudeEdit()->GetText(), k.magnitude);
      // The force is the one load with a positive magnitude, so the negative button is expected to
      // be set for the other two.
      EXPECT_EQ(m->GetNegativeButton()->GetCheck(), k.load != &force);
      EXPECT_EQ(Units(m->GetMagnitudeEdit()), k.units) << k.name;
      Dims *d = Page<Dims>(s, 2);
      ASSERT_NE(d, nullptr);
      // The page has to be the selected one first: Qt reports a widget on a hidden page as not
      // visible, whatever its own setting.
      s.SelectTab(2);
      // These three controls serve the offset, which the vertical force alone has; for the other
      // kinds they are hidden and disabled as well.
      for (int id : {5070, 5071, 5072}) {
        EXPECT_EQ(d->GetDlgItem(id)->isVisible(), k.offset) << k.name << " " << id;
        EXPECT_EQ(d->GetDlgItem(id)->isEnabled(), k.offset) << k.name << " " << id;
      }
      ASSERT_NE(Page<Action::UI::DurationPage>(s, 3), nullptr);
      shots += SaveScreenshots(s, k.name).size();
    });
  }
  // Three kinds with six tabs each give 18 pictures.
  EXPECT_EQ(shots, 18u);
}

TEST_F(LoadSheetTest, OkWritesMagnitudeDirectionDepthOffsetAndDuration) {
  int r = EditWith<VerticalForce::UI>(force, [&](VerticalForce::UI &s) {
    Mag *m = Page<Mag>(s, 1);
    // The text carries no sign. Together with the negative button, 35 kN/m is saved as -35e3 N/m.
    m->GetMagnitudeEdit()->SetText("35");
    m->GetNegativeButton()->Click();
    auto *d = Page<VerticalForce::UI::DimensionsPage>(s, 2);
    d->GetDepthEdit()->SetText("4.5");
    // An offset, unlike a magnitude, may be typed with a minus sign and is stored as it stands.
    d->GetOffsetEdit()->SetText("-1.25");
    s.SelectTab(3);
    // The results below show what the two buttons select: 5082 the accidental duration and 5083
    // the favourable effect.
    qobject_cast<QAbstractButton *>(s.GetPageRef(3)->GetDlgItem(5082))->click();
    qobject_cast<QAbstractButton *>(s.GetPageRef(3)->GetDlgItem(5083))->click();
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(force.Magnitude().Value(), -35e3);
  EXPECT_EQ(force.Depth().Value(), 4.5);
  EXPECT_EQ(force.Offset().Value(), -1.25);
  EXPECT_EQ(force.GetDuration(), Action::Accidental);
  EXPECT_EQ(force.GetEffect(), Action::Favourable);
  // No message box may have appeared, so the values passed without a complaint.
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(LoadSheetTest, AShearIntoTheWallSavedOutOfTheWallTurnsPositive) {
  int r = EditWith<Shear::UI>(shear, [&](Shear::UI &s) {
    Mag *m = Page<Mag>(s, 1);
    EXPECT_EQ(m->GetMagnitudeEdit()->GetText(), "50");
    EXPECT_EQ(m->GetNegativeButton()->GetCheck(), 1);
    // Just the direction changes; the edit keeps its 50, and the saved value goes from -50e3 to
    // 50e3.
    m->GetPositiveButton()->Click();
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(shear.Magnitude().Value(), 50e3);
}

TEST_F(LoadSheetTest, CancelChangesNothing) {
  int r = EditWith<Moment::UI>(moment, [&](Moment::UI &s) {
    Page<Mag>(s, 1)->GetMagnitudeEdit()->SetText("99");
    Page<Mag>(s, 1)->GetPositiveButton()->Click();
    Page<Dims>(s, 2)->GetDepthEdit()->SetText("7");
    // Changes a third page too, so that Cancel is shown to drop edits from several pages and not
    // just from the current one.
    qobject_cast<QAbstractButton *>(s.GetPageRef(3)->GetDlgItem(5080))->click();
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(moment.Magnitude().Value(), -20e3);
  EXPECT_EQ(moment.Depth().Value(), 1.0);
  EXPECT_EQ(moment.GetDuration(), Action::Variable);
}

// Zero and negative sizes are refused by the edit with message 725 in the
// chosen unit; the sheet stays open.
TEST_F(LoadSheetTest, RefusedMagnitudesKeepTheSheetOpen) {
  struct Case {
    const char *unit, *text, *message;
  } cases[] = {
      {nullptr, "0", "Magnitude must be > 0 kNm/m"},
      {nullptr, "-5", "Magnitude must be > 0 kNm/m"},
      {"Nm/m", "0", "Magnitude must be > 0 Nm/m"},
  };
  for (const Case &c : cases) {
    // Empties the list so that LastBox() can only return a message raised by this case.
    prompter.boxes.clear();
    int r = EditWith<Moment::UI>(moment, [&](Moment::UI &s) {
      Mag *m = Page<Mag>(s, 1);
      // A null unit keeps the sheet's own kNm/m. Choosing Nm/m before the text is set makes the
      // number and the message refer to that unit.
      if (c.unit) PickUnit(dynamic_cast<UnitBuddy *>(m->ChildWithId(5062)), c.unit);
      m->GetMagnitudeEdit()->SetText(c.text);
      Press(s, IDOK);
      EXPECT_TRUE(IsOpen(s));
      EXPECT_EQ(LastBox(), c.message);
    });
    // The script never presses Cancel: a sheet still open when the callback ends is reported by
    // EditWith as cancelled, and the moment keeps its value.
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(moment.Magnitude().Value(), -20e3);
  }
}

// A setter's refusal in SaveData is shown and the page answers false, so
// the sheet stays open and nothing is lost.
TEST_F(LoadSheetTest, ASetterRefusalIsShownAndTheSheetStaysOpen) {
  int r = EditWith<Shear::UI>(shear, [&](Shear::UI &s) {
    Mag *m = Page<Mag>(s, 1);
    m->GetMagnitudeEdit()->SetText("0");  // past the validator: the shear refuses zero
    EXPECT_FALSE(m->SaveData());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_FALSE(LastBox().empty());
    // The sheet passes on the page's refusal, so a save through the sheet fails in the same way as
    // the direct call above.
    EXPECT_FALSE(s.SavePageData());
    EXPECT_TRUE(IsOpen(s));
    m->GetMagnitudeEdit()->SetText("60");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  // The negative button was never touched, so the corrected 60 is saved with the old direction, as
  // -60e3.
  EXPECT_EQ(shear.Magnitude().Value(), -60e3);
}

TEST_F(LoadSheetTest, DefaultsShowTheClassOrRegistryValuesWithoutChangingTheLoad) {
  EditWith<Moment::UI>(moment, [&](Moment::UI &s) {
    s.SelectTab(1);
    Press(s, 10);
    Mag *m = Page<Mag>(s, 1);
    // Without stored values the class defaults appear: 500 kNm/m with the positive button set, in
    // place of the moment's own 20 and negative.
    EXPECT_EQ(m->GetMagnitudeEdit()->GetText(), "500");
    EXPECT_EQ(m->GetPositiveButton()->GetCheck(), 1);
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(moment.Magnitude().Value(), -20e3);
  VerticalForce stored("S", LineForce(-40e3), Length(6.0), Length(2.0), Action::Accidental, Action::Favourable);
  // Stores values that differ from both the class defaults and the edited force, so the checks
  // below can tell where a shown value came from.
  stored.SaveDefaults(kKey, false);
  int r = EditWith<VerticalForce::UI>(force, [&](VerticalForce::UI &s) {
    // The button is pressed again on each of the three tabs, since the checks below look at values
    // from all of them.
    for (int tab : {1, 2, 3}) {
      s.SelectTab(tab);
      Press(s, 10);
    }
    Mag *m = Page<Mag>(s, 1);
    // The stored -40e3 is split in the same way as a load's own magnitude: 40 in the edit and the
    // negative button set.
    EXPECT_EQ(m->GetMagnitudeEdit()->GetText(), "40");
    EXPECT_EQ(m->GetNegativeButton()->GetCheck(), 1);
    auto *d = Page<VerticalForce::UI::DimensionsPage>(s, 2);
    EXPECT_EQ(d->GetDepthEdit()->GetText(), "6");
    EXPECT_EQ(d->GetOffsetEdit()->GetText(), "2");
    auto *accidental = qobject_cast<QAbstractButton *>(s.GetPageRef(3)->GetDlgItem(5082));
    EXPECT_TRUE(accidental->isChecked());
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(r, IDCANCEL);
  // Defaults fills in the controls and nothing else; after Cancel the force still has the values
  // from the fixture.
  EXPECT_EQ(force.Magnitude().Value(), 80e3);
  EXPECT_EQ(force.Offset().Value(), 0.5);
  EXPECT_EQ(force.GetDuration(), Action::Permanent);
  EXPECT_TRUE(prompter.boxes.empty());
}

}  // namespace
