// The property sheet of an anchor, run modally offscreen with the scripted
// prompter.
#include <gtest/gtest.h>

#include "anchor.h"
#include "anchorui.h"
#include "sheet_testing.h"

namespace {

using Length = Support::Length;
using Flexibility = Support::Flexibility;
using Force = Support::Force;
using Dims = Anchor::UI::DimensionsPage;

// The test framework builds a new fixture for each test, so every test starts from these values;
// within one test, successive sheets edit the same anchor.
class AnchorSheetTest : public SheetTest {
 protected:
  SimpleAnchor anchor{"Anchor 1", Length(3.0), Angle(15.0), Length(2.5), Flexibility(1e-8), Force(100e3), false};
};

TEST_F(AnchorSheetTest, TabsOkAndCancel) {
  std::vector<std::string> shots;
  // Cancel comes first: it must leave the anchor untouched, so the OK pass starts from the
  // original values and finds 15 in the edit again.
  for (bool ok : {false, true}) {
    // The lambda works on the sheet while it is open; r is the code with which the sheet ended.
    int r = EditWith<Anchor::UI>(anchor, [&](Anchor::UI &s) {
      EXPECT_EQ(s.GetCaption(), "Properties of Anchor 1");
      EXPECT_EQ(Tabs(s), (std::vector<std::string>{"General", "Dimensions", "Notes", "Defaults"}));
      EXPECT_EQ(s.GetHelpTopic(), 11u);
      Dims *d = Page<Dims>(s, 1);
      ASSERT_NE(d, nullptr);
      EXPECT_TRUE(d->GetInclinationEdit()->IsWindowEnabled());
      EXPECT_EQ(d->GetInclinationEdit()->GetText(), "15");
      // Taken before the edits, and on one pass only; one picture per tab gives the four counted
      // below.
      if (ok) shots = SaveScreenshots(s, "anchor");
      d->GetDepthEdit()->SetText("5.25");
      d->GetSpacingEdit()->SetText("3");
      d->GetInclinationEdit()->SetText("0");  // a horizontal anchor is valid
      d->GetTemporaryBox()->SetCheck(1);
      Press(s, ok ? IDOK : IDCANCEL);
      EXPECT_FALSE(IsOpen(s));
    });
    EXPECT_EQ(r, ok ? IDOK : IDCANCEL);
    EXPECT_EQ(anchor.Depth().Value(), ok ? 5.25 : 3.0);
    EXPECT_EQ(anchor.Spacing().Value(), ok ? 3.0 : 2.5);
    // Compared with a tolerance because the angle is converted between degrees and radians; the
    // lengths are exact.
    EXPECT_NEAR(anchor.Inclination().Degrees(), ok ? 0.0 : 15.0, 1e-12);
    EXPECT_EQ(anchor.IsTemporary(), ok);
  }
  EXPECT_EQ(shots.size(), 4u);
  EXPECT_TRUE(prompter.boxes.empty());
  // Pre-stress and L/EA are not edited here.
  EXPECT_EQ(anchor.PreStress().Value(), 100e3);
  EXPECT_EQ(anchor.Compressibility().Value(), 1e-8);
}

// Refused by the edit (with the unit the user chose) or by the anchor: the
// sheet stays open and the anchor keeps its values.
TEST_F(AnchorSheetTest, RefusedValuesKeepTheSheetOpen) {
  // An id names the edit under test: 220 the inclination, 5090 the spacing, 5020 the depth. An
  // empty message means that some text must appear but its wording is not fixed.
  struct Case {
    int id;
    const char *unit, *text, *message;
  } cases[] = {
      {220, nullptr, "45.5", "Inclination must be > 0 and <= 45\u00B0"},
      {220, nullptr, "-1", "Inclination must be > 0 and <= 45\u00B0"},
      {5090, nullptr, "0", "Spacing must be > 0 m"},
      {5090, "ft", "0", "Spacing must be > 0 ft"},
      {5020, nullptr, "-1", ""},  // above the datum: the anchor's own refusal
  };
  for (const Case &c : cases) {
    prompter.boxes.clear();
    int r = EditWith<Anchor::UI>(anchor, [&](Anchor::UI &s) {
      auto *edit = dynamic_cast<Edit *>(s.GetPageRef(1)->ChildWithId(c.id));
      ASSERT_NE(edit, nullptr);
      // A unit control's id is that of its edit plus 2.
      if (c.unit) PickUnit(dynamic_cast<UnitBuddy *>(s.GetPageRef(1)->ChildWithId(c.id + 2)), c.unit);
      edit->SetText(c.text);
      Press(s, IDOK);
      EXPECT_TRUE(IsOpen(s)) << c.text;
      ASSERT_EQ(prompter.boxes.size(), 1u) << c.text;
      if (*c.message) EXPECT_EQ(LastBox(), c.message);
      else EXPECT_FALSE(LastBox().empty());
      // Corrects the value in the same sheet, showing that a refusal does not block a later OK and
      // that 45 itself is accepted. The other cases leave the sheet open and end as cancelled.
      if (c.id == 220) {
        edit->SetText("45");
        Press(s, IDOK);
        EXPECT_FALSE(IsOpen(s));
      }
    });
    EXPECT_EQ(r, c.id == 220 ? IDOK : IDCANCEL) << c.text;
    EXPECT_NEAR(anchor.Inclination().Degrees(), c.id == 220 ? 45.0 : 15.0, 1e-9) << c.text;
    EXPECT_EQ(anchor.Depth().Value(), 3.0);
    // The inclination cases have stored 45, so the starting angle is put back for the next row.
    anchor.Inclination(Angle(15.0));
  }
}

TEST_F(AnchorSheetTest, DefaultsShowTheRegistryOrTheClassValues) {
  auto defaults = [&](const char *inclination, const char *depth) {
    EditWith<Anchor::UI>(anchor, [&](Anchor::UI &s) {
      s.SelectTab(1);
      // Presses the control with id 10, which fills the page with the defaults. Cancelling
      // afterwards must keep them out of the anchor, as the checks after the sheet confirm.
      Press(s, 10);
      Dims *d = Page<Dims>(s, 1);
      EXPECT_EQ(d->GetInclinationEdit()->GetText(), inclination);
      EXPECT_EQ(d->GetDepthEdit()->GetText(), depth);
      Press(s, IDCANCEL);
    });
    EXPECT_NEAR(anchor.Inclination().Degrees(), 15.0, 1e-12);
    EXPECT_EQ(anchor.Depth().Value(), 3.0);
  };
  // Nothing is stored yet, so the class values appear.
  defaults("5", "1");
  SimpleAnchor stored("S", Length(8.0), Angle(30.0), Length(2.0), Flexibility(1e-8), Force(0.0), true);
  // With false the object's own values are stored, which the next call then finds.
  stored.SaveDefaults(kKey, false);
  defaults("30", "8");
  EXPECT_TRUE(prompter.boxes.empty());
}

}  // namespace
