// The excavations' property sheets, run offscreen with the scripted
// prompter.
#include <memory>

#include "excavui.h"
#include "sitesheets.h"

namespace {

// Initialising this variable registers the environment before main runs, as it must be in place
// before the tests start. GoogleTest owns the object from then on.
const auto *environment = ::testing::AddGlobalTestEnvironment(new SiteUiEnvironment);

using Length = Excavation::Length;
Length m(double v) { return Length(v); }

class ExcavationSheetTest : public SiteSheetTest {};

// The order is that of the tab indices: SelectTab(1) below is Dimensions and SelectTab(2) Plan
// Dimensions. Sheets of sloping excavations and berms have the same tabs.
const std::vector<std::string> kTabs{"General", "Dimensions", "Plan Dimensions", "Notes", "Defaults"};

}  // namespace

TEST_F(ExcavationSheetTest, PagesDepthAndPlanDimensionsOfAHorizontalExcavation) {
  HorizontalExcavation e("Pit", m(2.5));
  objects = {&e};
  // The lambda works on the open sheet, and the result is the id that closed it. The excavation is
  // therefore examined after the call, once OK has saved the edits.
  int r = EditWith<Excavation::UI>(e, [&](Excavation::UI &s) {
    EXPECT_EQ(s.GetCaption(), "Properties of Pit");
    EXPECT_EQ(Tabs(s), kTabs);
    EXPECT_EQ(s.GetHelpTopic(), 16u);
    DepthEdit *depth = s.GetDimensionsPage()->GetDepthEdit();
    EXPECT_EQ(depth->GetText(), "2.5");
    auto *plan = s.GetPlanDimensionsPage();
    // A plan dimension that is not set shows as a disabled edit with 0.
    for (auto *edit : {plan->GetLengthEdit(), plan->GetBreadthEdit()}) {
      EXPECT_FALSE(edit->IsWindowEnabled());
      EXPECT_EQ(edit->GetText(), "0");
    }
    ShootEveryPage(s, "excavation-horizontal");
    depth->SetText("0.4");
    // With true the check also reports the error, and the scripted prompter keeps the message for
    // the test to read.
    EXPECT_FALSE(depth->IsValid(true));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Depth must be > 0.5 and <= 50 m");
    depth->SetText("4");
    plan->GetLengthBox()->Check();
    // The test calls the click handler itself after setting the box, and then expects the edit to
    // be enabled.
    plan->BNClickedLength();
    EXPECT_TRUE(plan->GetLengthEdit()->IsWindowEnabled());
    // The edit still holds the 0 it showed while disabled, and a length must be greater than 0.
    EXPECT_FALSE(plan->GetLengthEdit()->IsValid(true));
    EXPECT_EQ(prompter.boxes.back().text, "Plan length must be > 0 m");
    plan->GetLengthEdit()->SetText("20");
    plan->GetBreadthBox()->Check();
    plan->BNClickedBreadth();
    plan->GetBreadthEdit()->SetText("10");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(e.Depth().Value(), 4.0);
  EXPECT_EQ(e.PlanLength().Value(), 20.0);
  EXPECT_EQ(e.PlanBreadth().Value(), 10.0);
  // Unchecking the breadth clears it whatever the edit showed.
  r = EditWith<Excavation::UI>(e, [&](Excavation::UI &s) {
    auto *plan = s.GetPlanDimensionsPage();
    // The sheet is opened again on the same object, so it shows what the first run saved.
    EXPECT_EQ(plan->GetBreadthBox()->GetCheck(), 1);
    EXPECT_EQ(plan->GetBreadthEdit()->GetText(), "10");
    plan->GetBreadthBox()->Uncheck();
    plan->BNClickedBreadth();
    EXPECT_FALSE(plan->GetBreadthEdit()->IsWindowEnabled());
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_FALSE(e.HasPlanBreadth());
  EXPECT_TRUE(e.HasPlanLength());
}

TEST_F(ExcavationSheetTest, ASlopingExcavationEditsItsSlope) {
  FallingExcavation e("Falls", m(3), Angle(10));
  objects = {&e};
  int r = EditWith<SlopingExcavation::UI>(e, [&](SlopingExcavation::UI &s) {
    EXPECT_EQ(Tabs(s), kTabs);
    // The getter is shared with the other sheets, so a cast is needed to reach the slope edit. The
    // test stops on null before using the page.
    auto *page = dynamic_cast<SlopingExcavation::UI::DimensionsPage *>(s.GetDimensionsPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSlopeEdit()->GetText(), "10");
    ShootEveryPage(s, "excavation-falling");
    page->GetSlopeEdit()->SetText("0");
    EXPECT_FALSE(page->GetSlopeEdit()->IsValid(true));
    EXPECT_EQ(prompter.boxes.back().text, "Slope angle must be > 0° and <= 60°");
    page->GetSlopeEdit()->SetText("15");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(e.Slope().Degrees(), 15);
  // The slope is held as a positive angle and the direction comes from the kind: a falling
  // excavation gives 15° as a Beta of -15°.
  EXPECT_EQ(e.Beta().Degrees(), -15);
}

TEST_F(ExcavationSheetTest, BermHeightFollowsTheTypedDepthAndBreadthMustClearTheBerm) {
  Berm b("Berm", m(5), m(2), m(1), m(1), m(30), m(4));
  objects = {&b};
  int r = EditWith<Berm::UI>(b, [&](Berm::UI &s) {
    EXPECT_EQ(Tabs(s), kTabs);
    auto *dims = dynamic_cast<Berm::UI::DimensionsPage *>(s.GetDimensionsPage());
    ASSERT_NE(dims, nullptr);
    ShootEveryPage(s, "excavation-berm");
    dims->GetDepthEdit()->SetText("3");
    // 3.5 m would fit the saved depth of 5 m. It is refused because the upper bound is the 3 m
    // just typed in the depth edit, before anything is saved.
    dims->GetHeightEdit()->SetText("3.5");
    EXPECT_FALSE(dims->GetHeightEdit()->IsValid(true));
    EXPECT_EQ(prompter.boxes.back().text, "Height must be > 0 and <= 3 m");
    dims->GetHeightEdit()->SetText("1");
    // Width 2 m and flat 1 m: the breadth must exceed 3 m.
    auto *breadth = s.GetPlanDimensionsPage()->GetBreadthEdit();
    breadth->SetText("2.5");
    EXPECT_FALSE(breadth->IsValid(true));
    EXPECT_EQ(prompter.boxes.back().text, "Plan breadth must be > 3 m");
    // Drops the earlier messages so that the count below covers only what OK reports.
    prompter.boxes.clear();
    // Exactly flat plus width, which is not enough, as the breadth must be greater. The message
    // after OK is the text of the setter's error, and the sheet stays open for another try.
    breadth->SetText("3");
    Press(s, IDOK);
    EXPECT_TRUE(s.IsWindow());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Invalid input to Excavation::PlanBreadth: value = 3");
    breadth->SetText("3.1");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(b.Depth().Value(), 3.0);
  EXPECT_EQ(b.PlanBreadth().Value(), 3.1);
}

TEST_F(ExcavationSheetTest, WideningABermThatHasAPlanBreadthSavesOnOk) {
  Berm b("Berm", m(5), m(2), m(1), m(1), m(30), m(4));
  objects = {&b};
  // A wider berm with a breadth that clears it: both saved.
  int r = EditWith<Berm::UI>(b, [&](Berm::UI &s) {
    auto *dims = dynamic_cast<Berm::UI::DimensionsPage *>(s.GetDimensionsPage());
    // The berm now needs more than 5 + 1 = 6 m. The old breadth of 4 m would fail against the new
    // width, so the two edits have to be judged together.
    dims->GetWidthEdit()->SetText("5");
    s.GetPlanDimensionsPage()->GetBreadthEdit()->SetText("8");
    Press(s, IDOK);
    // The streamed text is evaluated only when the expectation fails, so the first element is
    // never read from an empty list.
    EXPECT_TRUE(prompter.boxes.empty()) << prompter.boxes[0].text;
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(b.Width().Value(), 5.0);
  EXPECT_EQ(b.PlanBreadth().Value(), 8.0);
  EXPECT_TRUE(b.IsValid());
  // A wider berm that its old breadth no longer clears: refused, the
  // sheet stays open; Cancel leaves the berm as it was.
  r = EditWith<Berm::UI>(b, [&](Berm::UI &s) {
    // 9 + 1 = 10 m is more than the saved breadth of 8 m, so OK is refused. Nothing else closes
    // the sheet in the lambda, and the run ends as cancelled.
    dynamic_cast<Berm::UI::DimensionsPage *>(s.GetDimensionsPage())->GetWidthEdit()->SetText("9");
    Press(s, IDOK);
    EXPECT_TRUE(s.IsWindow());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Invalid input to Excavation::PlanBreadth: value = 8");
  });
  EXPECT_EQ(r, IDCANCEL);
  // The width is unchanged too: a refused breadth leaves no half-saved berm.
  EXPECT_EQ(b.Width().Value(), 5.0);
  EXPECT_EQ(b.PlanBreadth().Value(), 8.0);
}

TEST_F(ExcavationSheetTest, DefaultsShowTheStoredClassDefaults) {
  HorizontalExcavation stored("d", m(6), m(40), m(12));
  // Stores the values as defaults of the class; the excavation edited below is a separate object
  // without plan dimensions.
  stored.SaveDefaults(AppKey, false);
  HorizontalExcavation e("Pit", m(2.5));
  objects = {&e};
  EditWith<Excavation::UI>(e, [&](Excavation::UI &s) {
    s.SelectTab(1);
    // The button is pressed once on each page, after its tab is selected, and the page then shows
    // the stored values.
    Press(s, 10);
    EXPECT_EQ(s.GetDimensionsPage()->GetDepthEdit()->GetText(), "6");
    s.SelectTab(2);
    Press(s, 10);
    auto *plan = s.GetPlanDimensionsPage();
    // Both boxes were unchecked for this excavation. Loading the defaults checks them and enables
    // the edits as well as filling in the numbers.
    EXPECT_EQ(plan->GetLengthBox()->GetCheck(), 1);
    EXPECT_EQ(plan->GetLengthEdit()->GetText(), "40");
    EXPECT_TRUE(plan->GetBreadthEdit()->IsWindowEnabled());
    EXPECT_EQ(plan->GetBreadthEdit()->GetText(), "12");
  });
  // OK is never pressed, so the defaults stay in the edits and do not reach the excavation.
  EXPECT_EQ(e.Depth().Value(), 2.5);
  EXPECT_FALSE(e.HasPlanLength());
}

TEST_F(ExcavationSheetTest, ImperialSheetsShowFeetAndRangeInFeet) {
  // Must be set before the sheet is opened, as the edits are already in feet when the lambda
  // starts.
  si = false;
  HorizontalExcavation e("Pit", m(2.5));
  objects = {&e};
  int r = EditWith<Excavation::UI>(e, [&](Excavation::UI &s) {
    DepthEdit *depth = s.GetDimensionsPage()->GetDepthEdit();
    EXPECT_EQ(depth->GetText(), "8.2021");  // 2.5 m / 0.3048
    depth->SetText("1");
    EXPECT_FALSE(depth->IsValid(true));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    // The bounds are those in metres, converted: 0.5 / 0.3048 = 1.64042 and 50 / 0.3048 = 164.042.
    EXPECT_EQ(prompter.boxes[0].text, "Depth must be > 1.64042 and <= 164.042 ft");
    depth->SetText("10");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  // 10 ft are stored as 3.048 m. The comparison allows for rounding in the conversion.
  EXPECT_DOUBLE_EQ(e.Depth().Value(), 3.048);
}
