// The Design Options sheet, run modally offscreen: what each page shows for
// a stored choice, what OK stores, Defaults, Cancel, and the choices the
// lists cannot show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "designoptionsui.h"
#include "modal_testing.h"
#include "prompter.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "settings_fixture.h"
#include "uiconst.h"

namespace {

using Sheet = DesignOptions::UI;

// Each test drives a modal dialog from inside its own event loop. A test sets values on the
// options member, passes EditWith a callback that works the controls of the open sheet, and then
// compares the result and the options once the dialog has returned. The callback decides how the
// sheet ends: it can press OK, cancel, or leave the sheet open for EditWith to cancel. The options
// outlast a sheet, so a test can edit them repeatedly, while each test starts with a new fixture.
class DesignOptionsSheet : public SettingsTest {
 protected:
  void SetUp() override {
    // The application is created after the base fixture is set up and destroyed before it is torn
    // down, so it never outlives that environment.
    SettingsTest::SetUp();
    app = std::make_unique<QVNApplication>("Bastra 2.5", "QZD", "QZT", "mfu.ini",
                                           "SOFTWARE\\Quorvane\\Bastra\\2.5", "bastra2.hlp",
                                           QVNDLL::Instance());
  }
  void TearDown() override {
    app.reset();
    SettingsTest::TearDown();
  }
  // Edits the options and runs check on the open sheet; a sheet the check
  // leaves open is cancelled. The sheet's result.
  int EditWith(std::function<void(Sheet &)> check) {
    bool ran = false;
    // The timer must be queued before Edit, which blocks until the sheet closes; the callback then
    // runs in the sheet's own event loop. Capturing by reference works because this frame is still
    // waiting in Edit at that point.
    QTimer::singleShot(0, QCoreApplication::instance(), [&] {
      Sheet *s = OpenSheet<Sheet>();
      // A failed ASSERT returns from the lambda alone. As ran is then still false, the EXPECT
      // after Edit reports the failure as well.
      ASSERT_NE(s, nullptr);
      ran = true;
      check(*s);
      // After OK the sheet may be gone, so s is compared by address before it is used. A sheet
      // still open must be closed here, or Edit would not return.
      if (OpenSheet<Sheet>() == s) s->Destroy(IDCANCEL);
    });
    const int result = options.Edit(nullptr);
    EXPECT_TRUE(ran) << "the sheet did not open";
    return result;
  }
  static void Ok(Sheet &s) { s.CmOk(); }
  // The ASSERT leaves just this helper when it fails; the calling test carries on with its
  // remaining checks.
  static void ShowDisplacements(Sheet &s) { ASSERT_TRUE(s.SelectTab(1)); }

  TScriptedPrompter prompter;
  std::unique_ptr<QVNApplication> app;
  DesignOptions options;
};

TEST_F(DesignOptionsSheet, NewOptionsShowAutoSelectOnBothPages) {
  EXPECT_EQ(EditWith([](Sheet &s) {
              EXPECT_EQ(s.GetCaption(), "Design Options");
              // The core library's 56-pixel picture of the options.
              ASSERT_NE(s.GetPicture()->GetBitmap(), nullptr);
              EXPECT_EQ(s.GetPicture()->GetBitmap()->Width(), 56);
              ASSERT_EQ(s.GetEntryCount(), 2);
              EXPECT_EQ(s.GetTabs()->GetTabText(0), "Prop Loads");
              EXPECT_EQ(s.GetTabs()->GetTabText(1), "Displacements");
              auto *p = s.PropLoads();
              EXPECT_EQ(p->peck->GetCheck(), 1);
              EXPECT_EQ(p->peckBox->GetSelIndex(), 0);
              EXPECT_EQ(p->peckBox->GetItemText(0), "Auto-select");
              // Auto-select plus choices 1 to 3, so the index in this list equals the stored
              // choice.
              EXPECT_EQ(p->peckBox->GetCount(), 4);
              EXPECT_TRUE(Enabled(p->peckBox));
              EXPECT_FALSE(Visible(p->ciria));
              EXPECT_FALSE(Visible(p->ciriaBox));
              // The list is filled even while hidden. Its twelve entries stand for choices 5 to
              // 16, the index being the choice less 5.
              EXPECT_EQ(p->ciriaBox->GetCount(), 12);
              ShowDisplacements(s);
              auto *d = s.Displacements();
              EXPECT_EQ(d->autoSelect->GetCheck(), 1);
              for (TWindow *b : {d->sand, d->stiffClay, d->softClay}) {
                EXPECT_FALSE(Visible(b));
                EXPECT_FALSE(Enabled(b));
              }
              Ok(s);
            }),
            IDOK);
  EXPECT_EQ(options.DisplacementMethod(), 0);
  EXPECT_EQ(options.PropLoadEnvelopeChoice(), 0);
}

TEST_F(DesignOptionsSheet, UncheckingAutoSelectShowsSandAndOkStoresIt) {
  EditWith([](Sheet &s) {
    ShowDisplacements(s);
    auto *d = s.Displacements();
    d->autoSelect->Click();
    EXPECT_EQ(d->autoSelect->GetCheck(), 0);
    // Sand is already checked under auto-select, so clearing that box is enough to store method 1
    // without picking a soil.
    EXPECT_EQ(d->sand->GetCheck(), 1);
    for (TWindow *b : {d->sand, d->stiffClay, d->softClay}) EXPECT_TRUE(Visible(b) && Enabled(b));
    Ok(s);
  });
  EXPECT_EQ(options.DisplacementMethod(), 1);
}

TEST_F(DesignOptionsSheet, StoredChoicesShowAndComeBackUnchanged) {
  // Each stored method and envelope choice the pages can show, shown and
  // stored again by OK.
  const struct {
    // Methods run from 0 (auto-select) to 3. Choices 0 to 3 belong to the first list and 5 to 16
    // to the second; choice 16, for example, is index 16 - 5 = 11 there.
    int method, choice;
    bool autoChecked;
    int checkedButton;  // 0 sand, 1 stiff clay, 2 soft clay
    bool peckChecked;
    // The list that does not hold the stored choice rests at index 0.
    int peckIndex, ciriaIndex;
  } cases[] = {
      {1, 1, false, 0, true, 1, 0},
      {2, 2, false, 1, true, 2, 0},
      {3, 3, false, 2, true, 3, 0},
      {0, 5, true, 0, false, 0, 0},    // the CIRIA "Auto-select": its button checked, hidden
      {2, 16, false, 1, false, 0, 11},
  };
  for (const auto &c : cases) {
    options.DisplacementMethod(c.method);
    options.PropLoadEnvelopeChoice(c.choice);
    EXPECT_EQ(EditWith([&c](Sheet &s) {
                auto *p = s.PropLoads();
                EXPECT_EQ(p->peck->GetCheck() == 1, c.peckChecked) << c.choice;
                EXPECT_EQ(p->ciria->GetCheck() == 1, !c.peckChecked) << c.choice;
                EXPECT_EQ(p->peckBox->GetSelIndex(), c.peckIndex) << c.choice;
                EXPECT_EQ(p->ciriaBox->GetSelIndex(), c.ciriaIndex) << c.choice;
                // The second button stays hidden even when it is the checked one, so OK has to
                // store a choice the user cannot see, such as 5 or 16.
                EXPECT_FALSE(Visible(p->ciria));
                ShowDisplacements(s);
                auto *d = s.Displacements();
                EXPECT_EQ(d->autoSelect->GetCheck() == 1, c.autoChecked) << c.method;
                TCheckBox *buttons[] = {d->sand, d->stiffClay, d->softClay};
                // Method 0 also expects sand checked, so a checked soil button does not by itself
                // mean that its method is stored.
                for (int i = 0; i < 3; ++i) EXPECT_EQ(buttons[i]->GetCheck() == 1, i == c.checkedButton) << c.method;
                Ok(s);
              }),
              IDOK);
    EXPECT_EQ(options.DisplacementMethod(), c.method);
    EXPECT_EQ(options.PropLoadEnvelopeChoice(), c.choice);
  }
}

TEST_F(DesignOptionsSheet, ChoicesTheListsCannotShowOpenAsAutoSelect) {
  // The mixed envelope (4) and values outside the lists open the sheet as
  // auto-select, without a box; OK stores what is shown.
  const struct {
    int method, choice;
  } cases[] = {{0, 4}, {7, 4}, {-1, 17}, {4, -3}};
  // The first row has a valid method, which isolates the envelope choice; the others put both
  // values out of range, above and below.
  for (const auto &c : cases) {
    options.DisplacementMethod(c.method);
    options.PropLoadEnvelopeChoice(c.choice);
    EXPECT_EQ(EditWith([](Sheet &s) {
                EXPECT_EQ(s.PropLoads()->peck->GetCheck(), 1);
                EXPECT_EQ(s.PropLoads()->peckBox->GetSelIndex(), 0);
                ShowDisplacements(s);
                EXPECT_EQ(s.Displacements()->autoSelect->GetCheck(), 1);
                Ok(s);
              }),
              IDOK);
    EXPECT_EQ(options.DisplacementMethod(), 0);
    EXPECT_EQ(options.PropLoadEnvelopeChoice(), 0);
  }
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(DesignOptionsSheet, CancelLeavesTheOptionsUntouched) {
  // Neither 4 can be shown, and OK would turn both into 0. Finding them unchanged afterwards
  // proves that Cancel wrote nothing, not even the values on display.
  options.DisplacementMethod(4);
  options.PropLoadEnvelopeChoice(4);
  EXPECT_EQ(EditWith([](Sheet &s) {
              // A real edit is pending when the sheet is cancelled, so there is something to
              // discard.
              s.PropLoads()->peckBox->SetChoice(2);
              s.Destroy(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(options.DisplacementMethod(), 4);
  EXPECT_EQ(options.PropLoadEnvelopeChoice(), 4);
}

TEST_F(DesignOptionsSheet, DefaultsThenOkStoresAutoSelect) {
  options.DisplacementMethod(3);
  options.PropLoadEnvelopeChoice(5);
  EditWith([](Sheet &s) {
    s.BNClickedDefaults();
    EXPECT_EQ(s.PropLoads()->peck->GetCheck(), 1);
    EXPECT_EQ(s.PropLoads()->peckBox->GetSelIndex(), 0);
    ShowDisplacements(s);
    // Defaults is pressed again with the second page showing, so the test does not depend on one
    // press reaching both pages.
    s.BNClickedDefaults();
    EXPECT_EQ(s.Displacements()->autoSelect->GetCheck(), 1);
    EXPECT_FALSE(Visible(s.Displacements()->softClay));
    Ok(s);
  });
  EXPECT_EQ(options.PropLoadEnvelopeChoice(), 0);
  EXPECT_EQ(options.DisplacementMethod(), 0);
}

TEST_F(DesignOptionsSheet, ANoSelectionAtOkKeepsTheSheetOpenWithTheError) {
  options.PropLoadEnvelopeChoice(2);
  bool stayedOpen = false;
  EXPECT_EQ(EditWith([&](Sheet &s) {
              s.PropLoads()->peckBox->SetSelIndex(-1);
              Ok(s);
              // This has to be read inside the callback, because EditWith cancels the open sheet
              // straight afterwards; that is also why the result is IDCANCEL.
              stayedOpen = OpenSheet<Sheet>() == &s;
            }),
            IDCANCEL);
  EXPECT_TRUE(stayedOpen);
  // Calling back() on an empty container is undefined, so the test stops here if no box was
  // recorded.
  ASSERT_FALSE(prompter.boxes.empty());
  EXPECT_EQ(prompter.boxes.back().text, "Error getting prop load envelope");
  EXPECT_EQ(options.PropLoadEnvelopeChoice(), 2);
}

TEST_F(DesignOptionsSheet, EnvelopeListsRefuseChoicesTheyDoNotHold) {
  EditWith([](Sheet &s) {
    auto *p = s.PropLoads();
    // The values lie just outside 0 to 3; 5 is valid, but in the other list.
    for (int bad : {-1, 4, 5}) EXPECT_THROW(p->peckBox->SetChoice(bad), TXOwl) << bad;
    // These are the neighbours of the range 5 to 16.
    for (int bad : {4, 17}) EXPECT_THROW(p->ciriaBox->SetChoice(bad), TXOwl) << bad;
    p->ciriaBox->SetChoice(9);
    EXPECT_EQ(p->ciriaBox->GetChoice(), 9);
    // Choice 9 sits at index 9 - 5 = 4, so the text check ties the offset to the right entry.
    EXPECT_EQ(p->ciriaBox->GetItemText(p->ciriaBox->GetSelIndex()), "Class AS, Firm");
  });
}

}  // namespace
