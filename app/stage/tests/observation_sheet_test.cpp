// The observation level's property dialog offscreen: its tabs, the depth in
// the document's units, refused values and the registry's defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "observationlevelui.h"
#include "sheet_testing.h"
#include "stagetest.h"

namespace {

using namespace stagetest;
using Location = ObservationLevel::UI::LocationPage;

class ObservationSheetTest : public SheetTest {
 protected:
  ObservationLevel level{"Level 1", M(3.048)};
};

TEST_F(ObservationSheetTest, TabsAndTheDepthInTheDocumentsUnit) {
  std::vector<std::string> shots;
  struct Case {
    bool si;
    const char *text;
  } cases[] = {{true, "3.048"}, {false, "10"}};  // 3.048 m is 10 ft
  for (const Case &c : cases) {
    // The script presses no button, so the sheet ends as cancelled in both passes.
    int r = EditWith<ObservationLevel::UI>(
        level,
        [&](ObservationLevel::UI &s) {
          EXPECT_EQ(s.GetCaption(), "Properties of Level 1");
          EXPECT_EQ(Tabs(s), (std::vector<std::string>{"General", "Location", "Notes", "Defaults"}));
          EXPECT_EQ(s.GetHelpTopic(), 0u);
          Location *page = Page<Location>(s, 1);
          ASSERT_NE(page, nullptr);
          EXPECT_EQ(page->GetDepthEdit()->GetText(), c.text);
          // Pictures are taken in the metric pass alone, which is why four are expected below, one
          // for each tab, and not eight.
          if (c.si) shots = SaveScreenshots(s, "observation-level");
        },
        c.si);
    EXPECT_EQ(r, IDCANCEL);
  }
  EXPECT_EQ(shots.size(), 4u);
}

TEST_F(ObservationSheetTest, OkSetsTheDepthAndRefusedTextsKeepTheSheetOpen) {
  int r = EditWith<ObservationLevel::UI>(level, [&](ObservationLevel::UI &s) {
    Location *page = Page<Location>(s, 1);
    // The first text is no number at all; the second has the form of one but exceeds the range of
    // a double, about 1.8e308.
    for (const char *text : {"abc", "1e999"}) {
      // Emptied before each press, so that a message left from the previous text cannot satisfy
      // the check.
      prompter.boxes.clear();
      page->GetDepthEdit()->SetText(text);
      Press(s, IDOK);
      EXPECT_TRUE(IsOpen(s)) << text;
      EXPECT_FALSE(LastBox().empty()) << text;
    }
    page->GetDepthEdit()->SetText("-1.25");  // above the datum
    Press(s, IDOK);
    EXPECT_FALSE(IsOpen(s));
  });
  EXPECT_EQ(r, IDOK);
  // The unit argument was left out, and the text was taken as metres.
  EXPECT_DOUBLE_EQ(level.Depth().Value(), -1.25);
}

TEST_F(ObservationSheetTest, DefaultsLoadTheRegistryDepthIntoTheEditOnly) {
  // A separate object stores 7.5 m as the class default, so the level under test keeps 3.048 m and
  // the two sources can be told apart.
  ObservationLevel("Saved", M(7.5)).SaveDefaults(EngineeringObject::UI::RegistryKey(), false);
  int r = EditWith<ObservationLevel::UI>(level, [&](ObservationLevel::UI &s) {
    Location *page = Page<Location>(s, 1);
    s.SelectTab(1);
    Press(s, 10);  // Defaults
    EXPECT_EQ(page->GetDepthEdit()->GetText(), "7.5");
    // The button fills the edit but not the object; since the sheet is then cancelled, the level
    // must still have its old depth at the end.
    EXPECT_DOUBLE_EQ(level.Depth().Value(), 3.048);
    EXPECT_TRUE(prompter.boxes.empty());
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_DOUBLE_EQ(level.Depth().Value(), 3.048);
}

}  // namespace
