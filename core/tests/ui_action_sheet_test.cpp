// The action property sheet: the Duration page's buttons, what OK saves,
// the registry defaults, and Cancel.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>

#include <functional>
#include <list>
#include <memory>

#include "actionui.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "settings_fixture.h"
#include "test_objects.h"
#include "ui_support.h"
#include "uitest.h"

namespace {

const char kKey[] = "SOFTWARE\\Quorvane\\Bastra\\2.5";

// A load that builds its own sheet and remembers it, which gives the tests a way to reach the
// sheet while Edit is blocking.
class SheetLoad : public TestLoad {
 public:
  using TestLoad::TestLoad;
  // Returns the same class, so a clone also creates its sheet through the override below.
  EngineeringObject *Clone() const override { return new SheetLoad(*this); }
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override {
    made = new Action::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent, 1000,
                          QVNDLL::Instance());
    return made;
  }
  // Points to the sheet made last and does not own it. Use it only while the Edit call that
  // created the sheet is running.
  static inline Action::UI *made = nullptr;
};

class ActionSheetTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    app = std::make_unique<QVNApplication>("Bastra 2.5", "QZD", "QZT", "mfu.ini", kKey, "bastra2.hlp",
                                           UiTestDLL::Instance());
    // The starting values, Variable and Unfavourable, correspond to buttons 5081 and 5084.
    load = std::make_unique<SheetLoad>("Load 1", Force(10.0), Action::Variable, Action::Unfavourable);
  }
  void TearDown() override {
    app.reset();
    SettingsTest::TearDown();
  }
  // Queues the check first, because Edit does not return until the sheet closes. The queued step
  // finds the sheet through SheetLoad::made, selects the Duration page and passes both to the
  // check. The result is the identifier that closed the sheet, IDOK or IDCANCEL.
  int EditWith(std::function<void(Action::UI &, Action::UI::DurationPage &)> check) {
    Soon([check] {
      Action::UI *s = SheetLoad::made;
      ASSERT_NE(s, nullptr);
      ASSERT_EQ(s->GetEntryCount(), 4);  // General, Duration, Notes, Defaults
      EXPECT_EQ(s->GetTabs()->GetTabText(1), "Duration");
      s->SelectTab(1);
      auto *page = dynamic_cast<Action::UI::DurationPage *>(s->GetPageRef(1));
      ASSERT_NE(page, nullptr);
      check(*s, *page);
      // A check that pressed OK or Cancel has already closed the sheet. Otherwise it is closed
      // here, so that Edit can return.
      if (s->IsWindow()) s->Destroy(IDCANCEL);
    });
    std::list<EngineeringObject *> objects{load.get()};
    return load->Edit(Length(0.0), objects, true, nullptr);
  }
  // Buttons 5080 to 5082 stand for Permanent, Variable and Accidental, 5083 and 5084 for
  // Favourable and Unfavourable. A normal page therefore gives two identifiers, one from each
  // group.
  static std::vector<int> Checked(Action::UI::DurationPage &p) {
    std::vector<int> ids;
    for (int id = 5080; id <= 5084; ++id)
      if (qobject_cast<QAbstractButton *>(p.GetDlgItem(id))->isChecked()) ids.push_back(id);
    return ids;
  }
  static void Click(Action::UI::DurationPage &p, int id) { qobject_cast<QAbstractButton *>(p.GetDlgItem(id))->click(); }

  FakePrompter prompter;
  std::unique_ptr<QVNApplication> app;
  std::unique_ptr<SheetLoad> load;
};

TEST_F(ActionSheetTest, OpensWithTheActionsButtonsAndOkKeepsThem) {
  int r = EditWith([](Action::UI &s, Action::UI::DurationPage &p) {
    EXPECT_EQ(Checked(p), (std::vector<int>{5081, 5084}));
    qobject_cast<QAbstractButton *>(s.GetDlgItem(IDOK))->click();
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(load->GetDuration(), Action::Variable);
  EXPECT_EQ(load->GetEffect(), Action::Unfavourable);
}

TEST_F(ActionSheetTest, AccidentalAndFavourableAreSetTogether) {
  int r = EditWith([](Action::UI &s, Action::UI::DurationPage &p) {
    Click(p, 5082);
    Click(p, 5083);
    EXPECT_EQ(Checked(p), (std::vector<int>{5082, 5083}));
    qobject_cast<QAbstractButton *>(s.GetDlgItem(IDOK))->click();
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(load->GetDuration(), Action::Accidental);
  EXPECT_EQ(load->GetEffect(), Action::Favourable);
}

TEST_F(ActionSheetTest, AGroupWithNoButtonCheckedKeepsTheActionsValue) {
  // Permanent differs from the fixture's Variable, so the final check shows that the value the
  // action had on opening was kept.
  load->Set(Action::Permanent, Action::Unfavourable);
  int r = EditWith([](Action::UI &s, Action::UI::DurationPage &p) {
    // A group whose buttons are all clear (the desktop's radio groups keep
    // one checked, so the grouping is lifted first).
    for (auto *b : p.durations) {
      // Qt does not let the checked button of an exclusive group be cleared, so Uncheck would have
      // no effect without this.
      if (QButtonGroup *g = b->Button()->group()) g->setExclusive(false);
      b->Uncheck();
    }
    for (auto *b : p.effects) {
      if (QButtonGroup *g = b->Button()->group()) g->setExclusive(false);
      b->Uncheck();
    }
    // Confirms that both groups really are empty before OK; otherwise the test could pass on an
    // ordinary save.
    EXPECT_TRUE(Checked(p).empty());
    qobject_cast<QAbstractButton *>(s.GetDlgItem(IDOK))->click();
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(load->GetDuration(), Action::Permanent);
  EXPECT_EQ(load->GetEffect(), Action::Unfavourable);
}

TEST_F(ActionSheetTest, DefaultsShowTheStoredValuesAndCancelChangesNothing) {
  // Both values differ from those of the edited load, so buttons 5080 and 5083 can appear only if
  // the stored defaults were read.
  SheetLoad stored("Stored", Force(1.0), Action::Permanent, Action::Favourable);
  // Saved under the same key that the application was started with.
  stored.SaveDefaults(kKey, false);
  int r = EditWith([](Action::UI &s, Action::UI::DurationPage &p) {
    qobject_cast<QAbstractButton *>(s.GetDlgItem(10))->click();
    EXPECT_EQ(Checked(p), (std::vector<int>{5080, 5083}));
    // Makes one more change after loading the defaults, so Cancel has both kinds of edit to
    // discard.
    Click(p, 5082);
    qobject_cast<QAbstractButton *>(s.GetDlgItem(IDCANCEL))->click();
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(load->GetDuration(), Action::Variable);
  EXPECT_EQ(load->GetEffect(), Action::Unfavourable);
  EXPECT_TRUE(prompter.boxes.empty());
}

}  // namespace
