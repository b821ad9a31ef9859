// The ground surfaces' property sheets, run offscreen with the scripted
// prompter.
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>
#include <memory>
#include <string>

#include "groundui.h"
#include "sitesheets.h"

namespace {

// The initializer runs before main, so the environment is registered by the time the tests start.
// GoogleTest takes ownership of it; the variable exists to make the call happen.
const auto *environment = ::testing::AddGlobalTestEnvironment(new SiteUiEnvironment);

using Length = Ground::Length;
Length m(double v) { return Length(v); }

// Types text key by key over the whole text of an edit, as the user does.
void TypeInto(TEdit *edit, const std::string &text) {
  QLineEdit *le = edit->LineEdit();
  le->setFocus();
  // With the whole text selected, the first key replaces the old number and the rest are appended.
  le->selectAll();
  for (char c : text) {
    // The key code is 0 because the line edit inserts the event's text. Real key events count as
    // editing by the user, unlike a call that sets the text.
    QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(le, &k);
  }
}

class GroundSheetTest : public SiteSheetTest {};

}  // namespace

TEST_F(GroundSheetTest, AHorizontalGroundHasOnlyTheStandardPages) {
  HorizontalGround g("Level");
  objects = {&g};
  int r = EditWith<HorizontalGround::UI>(g, [&](HorizontalGround::UI &s) {
    EXPECT_EQ(s.GetCaption(), "Properties of Level");
    // The sheet of a horizontal ground adds no middle page, so there is no "Dimensions" tab.
    EXPECT_EQ(Tabs(s), (std::vector<std::string>{"General", "Notes", "Defaults"}));
    EXPECT_EQ(s.GetHelpTopic(), 21u);
    ShootEveryPage(s, "ground-horizontal");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
}

TEST_F(GroundSheetTest, AFallingGroundShowsAndSavesItsSlopePositive) {
  FallingGround g("Falls", Angle(10));
  objects = {&g};
  int r = EditWith<SlopingGround::UI>(g, [&](SlopingGround::UI &s) {
    EXPECT_EQ(Tabs(s), (std::vector<std::string>{"General", "Dimensions", "Notes", "Defaults"}));
    DoubleEdit *slope = s.GetDimensionsPage()->SlopeEdit();
    // The edit shows 10 although the ground's Beta is -10 degrees.
    EXPECT_EQ(slope->GetText(), "10");
    ShootEveryPage(s, "ground-falling");
    // 0 and beyond 60 degrees are refused by the page with message 700.
    for (const char *bad : {"0", "60.5"}) {
      slope->SetText(bad);
      // Passing true lets the page report the refusal through the prompter, so the two bad values
      // leave two boxes. Passing false checks silently.
      EXPECT_FALSE(slope->IsValid(true)) << bad;
    }
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[0].text, "Slope angle must be > 0° and <= 60°");
    slope->SetText("60");
    EXPECT_TRUE(slope->IsValid(false));
    slope->SetText("12.5");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_DOUBLE_EQ(g.Slope().Degrees(), 12.5);
  // The typed slope stays positive in Slope, and the falling kind turns it into a negative Beta.
  EXPECT_DOUBLE_EQ(g.Beta().Degrees(), -12.5);
}

TEST_F(GroundSheetTest, TheSteppedPageFollowsTheTypedWidth) {
  SteppedGround g("Step");
  objects = {&g};
  int r = EditWith<SteppedGround::UI>(g, [&](SteppedGround::UI &s) {
    auto *page = s.GetDimensionsPage();
    EXPECT_EQ(page->WidthEdit()->GetText(), "1");
    EXPECT_EQ(page->HeightEdit()->GetText(), "1");
    EXPECT_EQ(page->FlatEdit()->GetText(), "0");
    EXPECT_EQ(page->SlopeEdit()->GetText(), "45");
    // Shown only: the slope follows from width and height.
    EXPECT_TRUE(page->SlopeEdit()->IsReadOnly());
    ShootEveryPage(s, "ground-stepped");
    // Width 1 m: at most tan 60° = 1.732 m of height.
    page->HeightEdit()->SetText("3");
    EXPECT_FALSE(page->HeightEdit()->IsValid(true));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Height must be > 0 and <= 1.73205 m");
    // Width 2 m: 2 tan 60° = 3.464 m.
    page->WidthEdit()->SetText("2");
    EXPECT_TRUE(page->HeightEdit()->IsValid(false));
    EXPECT_EQ(page->SlopeEdit()->GetText(), "56.3099");  // atan(3 / 2)
    page->HeightEdit()->SetText("3.5");
    EXPECT_FALSE(page->HeightEdit()->IsValid(false));
    page->HeightEdit()->SetText("3");
    // A width of 0 empties the slope and is refused itself.
    page->WidthEdit()->SetText("0");
    EXPECT_EQ(page->SlopeEdit()->GetText(), "");
    EXPECT_FALSE(page->WidthEdit()->IsValid(false));
    // A width of 0 also brought the height's limit down to 0. Going back to 2 restores 3.464 m, so
    // the height of 3 can be saved.
    page->WidthEdit()->SetText("2");
    page->FlatEdit()->SetText("0.5");
    EXPECT_TRUE(page->FlatEdit()->IsValid(false));
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(g.Width().Value(), 2.0);
  EXPECT_EQ(g.Height().Value(), 3.0);
  EXPECT_EQ(g.Flat().Value(), 0.5);
}

TEST_F(GroundSheetTest, DefaultsShowTheStoredClassDefaultsAndCancelKeepsTheObject) {
  // The constructor takes height, width and flat in that order, so the page must later show width
  // 3 and height 2.
  SteppedGround stored("d", m(2), m(3), m(1));
  stored.SaveDefaults(AppKey, false);
  SteppedGround g("Step");
  RisingGround rising("Rises", Angle(20));
  objects = {&g, &rising};
  EditWith<SteppedGround::UI>(g, [&](SteppedGround::UI &s) {
    s.SelectTab(1);
    // Command 10 loads the defaults into the page in front, which is why the "Dimensions" tab is
    // selected first.
    Press(s, 10);
    auto *page = s.GetDimensionsPage();
    EXPECT_EQ(page->WidthEdit()->GetText(), "3");
    EXPECT_EQ(page->HeightEdit()->GetText(), "2");
    EXPECT_EQ(page->FlatEdit()->GetText(), "1");
  });
  // The sheet was left without OK, so the loaded defaults reached the edits but not the object.
  EXPECT_EQ(g.Width().Value(), 1.0);
  // The sloping kinds share "Slope" (5° by the factory).
  EditWith<SlopingGround::UI>(rising, [&](SlopingGround::UI &s) {
    s.SelectTab(1);
    Press(s, 10);
    // No slope was stored by this test, so the factory's 5° appears in place of the object's 20°.
    EXPECT_EQ(s.GetDimensionsPage()->SlopeEdit()->GetText(), "5");
    Press(s, IDOK);
  });
  EXPECT_EQ(rising.Slope().Degrees(), 5);
}

// The sheet shows six digits of a slope; OK without a change keeps the
// slope exactly, and a typed slope is taken as typed and kept so by the
// next untouched OK.
TEST_F(GroundSheetTest, OkWithoutAChangeKeepsTheSlopeExactly) {
  // Both slopes have more digits than the edit shows, so reading them back from the shown text
  // would change them: 12.3457 is not 12.345678901234.
  RisingGround rising("Rises", Angle(12.345678901234));
  FallingGround falling("Falls", Angle(34.56789));
  struct Case {
    SlopingGround *ground;
    const char *shown;
  } cases[] = {{&rising, "12.3457"}, {&falling, "34.5679"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.ground->Type());
    const double radians = c.ground->Slope().Radians();
    objects = {c.ground};
    // Opens the sheet, checks the shown text and presses OK without typing; the result is the
    // sheet's return code.
    auto untouched = [&](const char *shown) {
      return EditWith<SlopingGround::UI>(*c.ground, [&](SlopingGround::UI &s) {
        s.SelectTab(1);
        EXPECT_EQ(s.GetDimensionsPage()->SlopeEdit()->GetText(), shown);
        Press(s, IDOK);
      });
    };
    ASSERT_EQ(untouched(c.shown), IDOK);
    // Compared for exact equality, so even a change in the last bit from a detour through text or
    // degrees fails.
    EXPECT_EQ(c.ground->Slope().Radians(), radians);
    ASSERT_EQ(EditWith<SlopingGround::UI>(*c.ground, [&](SlopingGround::UI &s) {
                s.SelectTab(1);
                // Typed key by key so that the edit takes it as a change by the user. All eleven
                // digits must reach the ground, not the six shown afterwards.
                TypeInto(s.GetDimensionsPage()->SlopeEdit(), "33.333333333");
                Press(s, IDOK);
              }),
              IDOK);
    EXPECT_EQ(c.ground->Slope().Radians(), Angle(33.333333333).Radians());
    ASSERT_EQ(untouched("33.3333"), IDOK);
    EXPECT_EQ(c.ground->Slope().Radians(), Angle(33.333333333).Radians());
  }
  EXPECT_TRUE(prompter.boxes.empty());
}
