/*
 * Drives the property sheets of the design standards and checks which values can be changed, what
 * the pages show and what is saved. Each test hands EditIn a callback; Edit opens the sheet, the
 * callback runs while it is open, and the result of Edit tells how it was closed. Inside the
 * callback, Show brings a page forward by its tab title, and the other helpers read or type by
 * control id. Message boxes collect in prompter, so their count grows in the course of a test.
 */
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bs8002.h"
#include "ciria104.h"
#include "customstandard.h"
#include "eurocode7.h"
#include "geoguide1.h"
#include "kestmoor.h"
#include "registry.h"
#include "regvalue.h"
#include "standarddll.h"
#include "standardsheets.h"
#include "stduitest.h"

namespace {

using Sheet = DesignStandard::UI;
using Page = DesignStandard::UI::PropertyPage;

// The value controls of each common page (unit buddies aside).
const std::map<std::string, std::vector<int>> kValueControls = {
    {"General", {200, 201, 211}},
    {"Load Factors", {401, 411, 421, 402, 851}},
    {"Material Factors", {410, 420, 500}},
    {"Resistance Factors", {801, 821, 831, 840, 861}},
    {"Geometry", {601, 611}},
    {"Structural Factors", {700, 710, 731, 732, 741, 742}},
    {"Equilibrium", {900, 901, 902}},
};

// The order here is the order on the sheet. It needs its own list because the map above iterates
// alphabetically, with Equilibrium first.
const std::vector<std::string> kCommonTabs = {"General",  "Load Factors",       "Material Factors", "Resistance Factors",
                                              "Geometry", "Structural Factors", "Equilibrium"};

// Control ids are unique only within a page: 211 is a value on General and a different control on
// the CIRIA 104 page. That is why the helpers take a page together with an id.
class StandardSheetTest : public StandardUiTest {
 protected:
  // Edits the standard in its sheet and runs check while it is open.
  int EditIn(DesignStandard &s, std::function<void(Sheet &)> check) {
    // Without this flag a sheet that never opened would pass, as none of the checks in the
    // callback would have run.
    bool ran = false;
    WhenOpen<Sheet>([&](Sheet &sheet) {
      ran = true;
      check(sheet);
    });
    // The callback refers to locals of this function and of the test, which stay alive because
    // Edit returns only when the sheet is done. Its result is handed on so that a test can tell OK
    // from Cancel.
    const int r = s.Edit(nullptr, prototypes);
    EXPECT_TRUE(ran);
    return r;
  }
  // The page of a tab title, brought to the front.
  static Page *Show(Sheet &s, const std::string &title) {
    for (int i = 0; i < s.GetEntryCount(); ++i)
      if (s.GetTabs()->GetTabText(i) == title) {
        // Selecting a tab also leaves the page in front, which on a custom standard saves that
        // page's values. Calls to Show are therefore part of what a test does, not just
        // navigation.
        EXPECT_TRUE(s.SelectTab(i)) << title;
        return dynamic_cast<Page *>(s.GetPageRef(i));
      }
    // The null returned after this failure is not checked by every caller, so a title must match
    // its tab exactly.
    ADD_FAILURE() << "no tab " << title;
    return nullptr;
  }
  // Works for edits of plain ratios only. An edit of another quantity, such as the surcharge 851
  // in pressure units, fails the cast; the test then records a failure and gets -1.
  static double Number(Page *p, int id) {
    auto *e = dynamic_cast<QuantityEdit<Ratio_t> *>(p->ChildWithId(id));
    EXPECT_TRUE(e) << id;
    return e ? e->GetNumber().Value() : -1;
  }
  // A control that is missing or not a combo box gives "?", which no test expects as a text.
  static std::string ComboText(Page *p, int id) {
    auto *c = qobject_cast<QComboBox *>(p->GetDlgItem(id));
    return c ? c->currentText().toStdString() : "?";
  }
  static std::vector<std::string> ComboItems(Page *p, int id) {
    std::vector<std::string> items;
    if (auto *c = qobject_cast<QComboBox *>(p->GetDlgItem(id)))
      for (int i = 0; i < c->count(); ++i) items.push_back(c->itemText(i).toStdString());
    return items;
  }
  // Replaces the whole text in one go, without key presses, so nothing filters the input character
  // by character. The id must belong to a line edit, as the cast is used unchecked.
  static void Type(Page *p, int id, const std::string &text) {
    qobject_cast<QLineEdit *>(p->GetDlgItem(id))->setText(QString::fromStdString(text));
  }
  // Asks the validator alone; the text in the control stays as it was. An edit without a validator
  // counts as refusing, so a refusal means something only beside an accepted value on the same
  // control.
  static bool Accepts(Page *p, int id, const char *text) {
    auto *e = dynamic_cast<TEdit *>(p->ChildWithId(id));
    return e && e->GetValidator() && e->GetValidator()->IsValid(text);
  }

  // The list below holds the addresses of these members and does not own them. Their order is the
  // order of the Prototype page: index 0 is BS 8002, 1 is CP2 and 2 is Eurocode 7 case C, and
  // tests select by these numbers. The fixture is built anew for each test, so an edit to one of
  // them does not carry over.
  BS8002Amd0 bs;
  CP2 cp2;
  Eurocode7CaseC ec7c;
  std::list<const DesignStandard *> prototypes{&bs, &cp2, &ec7c};
};

// enabled lists just the exceptions: a value control whose id is not in the set must be disabled.
// make returns a new object that the test takes over.
struct EnabledCase {
  const char *name;
  std::function<DesignStandard *()> make;
  std::set<int> enabled;
};

TEST_F(StandardSheetTest, OnlyTheValuesAStandardLetsTheUserChangeAreEnabled) {
  std::set<int> everyControl;
  for (const auto &[tab, ids] : kValueControls) everyControl.insert(ids.begin(), ids.end());
  std::set<int> custom = everyControl;
  // A custom standard opens up all the value controls in the table but this one.
  custom.erase(821);
  const std::vector<EnabledCase> cases = {
      {"CP2", [] { return new CP2; }, {}},
      {"Geoguide 1", [] { return new Geoguide1; }, {}},
      {"BS 8002", [] { return new BS8002Amd0; }, {}},
      {"Eurocode 7 case A", [] { return new Eurocode7CaseA; }, {}},
      {"Kestmoor", [] { return new Kestmoor; }, {851}},
      {"Kestmoor cantilever", [] { return new KestmoorCantilever; }, {851}},
      {"BS 8002 no unplanned excavation", [] { return new BS8002Amd2NoUnplannedExcavation; }, {851}},
      {"BS 8002 no minimum surcharge", [] { return new BS8002Amd2NoMinimumSurcharge; }, {601}},
      {"CIRIA 104 moderate, temporary",
       [] { return new CIRIA104GrossPrMethod(CIRIA104::ModeratelyConservative, CIRIA104::Temporary); },
       {831}},
      {"CIRIA 104 worst credible, temporary",
       [] { return new CIRIA104RevisedMethod(CIRIA104::WorstCredible, CIRIA104::Temporary); },
       {}},
      {"CIRIA 104 moderate, permanent",
       [] { return new CIRIA104StrengthFactorMethod(CIRIA104::ModeratelyConservative, CIRIA104::Permanent); },
       {}},
      {"custom", [] { return new CustomDesignStandard(BS8002Amd0()); }, custom},
  };
  for (const EnabledCase &c : cases) {
    std::unique_ptr<DesignStandard> s(c.make());
    EditIn(*s, [&](Sheet &sheet) {
      for (const auto &[tab, ids] : kValueControls) {
        Page *p = Show(sheet, tab);
        // An ASSERT in the callback returns from the callback only, so the sheet still closes and
        // the next case still runs.
        ASSERT_TRUE(p) << c.name;
        // Compares in both directions. With {851} for Kestmoor, 851 must be enabled and 401, for
        // one, must be disabled.
        for (int id : ids) EXPECT_EQ(p->IsControlEnabled(id), c.enabled.count(id) == 1) << c.name << " " << id;
        // Not every page has these controls, hence the lookup first. Where one exists it must stay
        // enabled even if the value beside it is fixed.
        for (int buddy : {852, 862, 612})
          if (p->GetDlgItem(buddy)) EXPECT_TRUE(p->IsControlEnabled(buddy)) << c.name << " " << buddy;
      }
      // Control 830 is checked against the standard's own answer rather than a list, since it
      // changes with the design approach and works of each case.
      if (auto *ciria = dynamic_cast<CIRIA104 *>(s.get())) {
        Page *r = Show(sheet, "Resistance Factors");
        EXPECT_EQ(r->IsControlEnabled(830), ciria->IsValidToUseTotalStresses()) << c.name;
        EXPECT_TRUE(r->IsControlShown(821));
        Page *a = Show(sheet, "CIRIA 104");
        ASSERT_TRUE(a);
        for (int id : {300, 301, 210, 211}) EXPECT_TRUE(a->IsControlEnabled(id)) << c.name << " " << id;
      }
      // Of the prop factors a custom standard shows the long-term ones (732, 742) and hides the
      // short-term ones (731, 741). Hidden is not disabled: the same 731 and 741 are expected to
      // be enabled in the loop above.
      if (dynamic_cast<CustomDesignStandard *>(s.get())) {
        Page *st = Show(sheet, "Structural Factors");
        for (int id : {731, 741, 720}) EXPECT_FALSE(st->IsControlShown(id)) << id;
        for (int id : {732, 742, 721}) EXPECT_TRUE(st->IsControlShown(id)) << id;
      }
    });
  }
}

TEST_F(StandardSheetTest, ArrowsGoWithTheirEditsAndStayStillOnFixedValues) {
  struct Case {
    std::function<DesignStandard *()> make;
    const char *tab;
    std::vector<int> hidden, shown;
    bool editable;
  } cases[] = {
      {[] { return new BS8002Amd0; }, "Resistance Factors", {821}, {801, 831}, false},
      {[] { return new CustomDesignStandard(BS8002Amd0()); }, "Structural Factors", {731, 741}, {732, 742}, true},
  };
  for (const Case &c : cases) {
    std::unique_ptr<DesignStandard> s(c.make());
    EditIn(*s, [&](Sheet &sheet) {
      Page *p = Show(sheet, c.tab);
      ASSERT_TRUE(p);
      // Gives the widget of the arrows attached to an edit, or null after recording a failure; the
      // callers stop on null before they touch it.
      auto arrows = [&](int id) -> QWidget * {
        auto *e = dynamic_cast<QuantityEdit<Ratio_t> *>(p->ChildWithId(id));
        EXPECT_TRUE(e && e->GetUpDown()) << id;
        return e && e->GetUpDown() ? e->GetUpDown()->GetHandle() : nullptr;
      };
      for (int id : c.hidden) {
        QWidget *a = arrows(id);
        ASSERT_TRUE(a);
        // isHidden looks at the widget itself, whereas isVisible below also needs its parents to
        // be visible. The page must therefore be in front before either group is checked.
        EXPECT_TRUE(a->isHidden()) << c.tab << " " << id;
      }
      for (int id : c.shown) {
        QWidget *a = arrows(id);
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isVisible()) << c.tab << " " << id;
        EXPECT_EQ(a->isEnabled(), c.editable) << c.tab << " " << id;
        const double before = Number(p, id);
        // Steps the arrows from code, so a disabled widget alone is not enough: on a fixed value
        // the step itself must leave the number unchanged.
        dynamic_cast<QuantityEdit<Ratio_t> *>(p->ChildWithId(id))->GetUpDown()->Step(1);
        EXPECT_EQ(Number(p, id) != before, c.editable) << c.tab << " " << id;
      }
    });
  }
}

// The CIRIA 104 page comes after the common tabs and the Prototype page before them. The revert
// test relies on the latter when it takes page 0 for the Prototype page.
TEST_F(StandardSheetTest, TheTabsAreInTheirOrder) {
  CIRIA104GrossPrMethod ciria;
  CustomDesignStandard custom{cp2};
  std::vector<std::string> withCiria = kCommonTabs, withPrototype = {"Prototype"};
  withCiria.push_back("CIRIA 104");
  withPrototype.insert(withPrototype.end(), kCommonTabs.begin(), kCommonTabs.end());
  EditIn(cp2, [&](Sheet &s) {
    EXPECT_EQ(Tabs(s), kCommonTabs);
    EXPECT_EQ(s.GetCaption(), cp2.Type());
    EXPECT_EQ(s.GetHelpTopic(), 61u);
  });
  EditIn(ciria, [&](Sheet &s) { EXPECT_EQ(Tabs(s), withCiria); });
  EditIn(custom, [&](Sheet &s) { EXPECT_EQ(Tabs(s), withPrototype); });
}

// BS 8002 (1994), clause 3.2.4: tan phi' and c' divided by 1.2, cu by 1.5;
// an unplanned excavation of 10% of the clear height, at least 0.5 m.
TEST_F(StandardSheetTest, ThePagesShowTheStandardsOwnNumbers) {
  EditIn(bs, [&](Sheet &s) {
    Page *m = Show(s, "Material Factors");
    EXPECT_DOUBLE_EQ(Number(m, 410), 1.2);
    EXPECT_DOUBLE_EQ(Number(m, 420), 1.2);
    EXPECT_DOUBLE_EQ(Number(m, 500), 1.5);
    Page *g = Show(s, "Geometry");
    EXPECT_EQ(ComboText(g, 601), "10% of clear height, but minimum of 0.5m");
    ShootEveryPage(s, "bs8002");
  });
  CIRIA104GrossPrMethod ciria(CIRIA104::ModeratelyConservative, CIRIA104::Permanent);
  EditIn(ciria, [&](Sheet &s) {
    Page *r = Show(s, "Resistance Factors");
    EXPECT_DOUBLE_EQ(Number(r, 801), 1.5);
    EXPECT_DOUBLE_EQ(Number(r, 821), 2.0);
    EXPECT_EQ(ComboText(r, 840), StandardString(633));
  });
  EditIn(cp2, [&](Sheet &s) {
    Page *st = Show(s, "Structural Factors");
    // 731 and 741 are the short-term factors and 732 and 742 the long-term ones, the same 2.2 and
    // 2.3 that the report prints for CP2.
    const std::vector<std::pair<int, double>> want = {{700, 1.5}, {710, 1.5}, {731, 2.2},
                                                      {732, 2.3}, {741, 2.2}, {742, 2.3}};
    for (auto [id, f] : want) EXPECT_DOUBLE_EQ(Number(st, id), f) << id;
    // A working-stress standard finds equilibrium at failure.
    Page *e = Show(s, "Equilibrium");
    auto *eq = dynamic_cast<Sheet::EquilibriumPage *>(e);
    ASSERT_TRUE(eq);
    EXPECT_EQ(eq->failure_->GetCheck(), 1);
    // A sum of zero covers both of the other choices at once, so exactly one of the three is set.
    EXPECT_EQ(eq->safe_->GetCheck() + eq->maximised_->GetCheck(), 0);
    EXPECT_TRUE(e->IsControlShown(904));
    EXPECT_FALSE(e->IsControlShown(903));
    EXPECT_FALSE(e->IsControlShown(905));
  });
}

TEST_F(StandardSheetTest, TheStandardWithoutMinimumSurchargeOffersOnlyTheOverdigsAtMostHalfAMetre) {
  BS8002Amd2NoMinimumSurcharge b;
  EXPECT_EQ(EditIn(b, [&](Sheet &s) {
              Page *g = Show(s, "Geometry");
              // The whole list is compared, so an extra entry or another order fails too; the
              // selection by index below counts on that order.
              EXPECT_EQ(ComboItems(g, 601),
                        (std::vector<std::string>{"None", "10% of clear height, but maximum of 0.5m"}));
              auto *c = qobject_cast<QComboBox *>(g->GetDlgItem(601));
              c->setCurrentIndex(1);
              Press(s, IDOK);
            }),
            EngineeringObject::SheetOK);
  // CreateOverdig hands over a new object, which the test must delete. Creating it after OK shows
  // that the choice reached the standard and not just the combo box.
  std::unique_ptr<Overdig> o(b.CreateOverdig());
  EXPECT_EQ(o->Type(), "10% of clear height, but maximum of 0.5m");
}

TEST_F(StandardSheetTest, TheEditableValuesKeepToTheirRanges) {
  Kestmoor k;
  EditIn(k, [&](Sheet &s) {
    Page *l = Show(s, "Load Factors");
    // The limits are typed in kPa and belong to the allowed range: 10 is accepted and 9 is not.
    EXPECT_FALSE(Accepts(l, 851, "9"));
    EXPECT_TRUE(Accepts(l, 851, "10"));
    EXPECT_TRUE(Accepts(l, 851, "20"));
  });
  BS8002Amd2NoUnplannedExcavation b;
  EditIn(b, [&](Sheet &s) {
    Page *l = Show(s, "Load Factors");
    // A value just past the upper limit is refused while 10 itself passes, which pins the limit
    // more closely than a round number would.
    EXPECT_FALSE(Accepts(l, 851, "10.001"));
    EXPECT_TRUE(Accepts(l, 851, "0"));
    EXPECT_TRUE(Accepts(l, 851, "10"));
  });
  CustomDesignStandard c{cp2};
  EditIn(c, [&](Sheet &s) {
    Page *g = Show(s, "General");
    EXPECT_FALSE(Accepts(g, 211, "4"));
    EXPECT_FALSE(Accepts(g, 211, "36"));
    EXPECT_TRUE(Accepts(g, 211, "5"));
    EXPECT_TRUE(Accepts(g, 211, "35"));
  });
}

TEST_F(StandardSheetTest, AValueTheSetterRefusesIsShownAndKeepsTheSheetOpen) {
  Kestmoor k;
  EXPECT_EQ(EditIn(k, [&](Sheet &s) {
              Page *l = Show(s, "Load Factors");
              Type(l, 851, "25");
              // Called directly, SaveData reaches the setter without the validator's check that OK
              // makes first. The setter refuses 25 kPa and its message names the function.
              EXPECT_FALSE(l->SaveData());
              ASSERT_EQ(prompter.boxes.size(), 1u);
              EXPECT_NE(prompter.boxes[0].text.find("Kestmoor::MinSurcharge"), std::string::npos);
              // Past the edit's own check, OK meets the setter's refusal.
              dynamic_cast<TEdit *>(l->ChildWithId(851))->SetValidator(nullptr);
              Press(s, IDOK);
              // The count includes the box from SaveData, so OK has added exactly one. The sheet
              // must survive this, as the same callback goes on to type 15 and press OK again.
              EXPECT_EQ(prompter.boxes.size(), 2u);
              EXPECT_TRUE(s.IsWindow());
              Type(l, 851, "15");
              Press(s, IDOK);
            }),
            EngineeringObject::SheetOK);
  EXPECT_DOUBLE_EQ(k.MinSurcharge().Value(), 15e3);
}

TEST_F(StandardSheetTest, AnotherPrototypeShowsItsFactorsOnEveryPage) {
  CustomDesignStandard c{bs};
  EditIn(c, [&](Sheet &s) {
    auto *proto = dynamic_cast<CustomDesignStandard::UI::PrototypePage *>(Show(s, "Prototype"));
    ASSERT_TRUE(proto);
    EXPECT_EQ(proto->GetList()->GetCount(), 3);
    EXPECT_EQ(proto->GetList()->GetItemText(proto->GetList()->GetSelIndex()), bs.Type());
    proto->GetList()->SetSelIndex(2);
    // Setting the index is followed by a direct call of the handler, so the test does not depend
    // on a notification from the list.
    proto->CBNSelChange();
    // Eurocode 7 case C: actions unfactored but variable ones (1.3).
    Page *l = Show(s, "Load Factors");
    EXPECT_DOUBLE_EQ(Number(l, 401), 1.0);
    EXPECT_DOUBLE_EQ(Number(l, 411), 1.3);
    EXPECT_DOUBLE_EQ(Number(l, 421), 1.0);
    EXPECT_DOUBLE_EQ(Number(l, 402), 1.0);
    ShootEveryPage(s, "custom");
  });
}

TEST_F(StandardSheetTest, OkAfterAPrototypeChangeSavesTheNewPrototypesFactors) {
  CustomDesignStandard c{bs};
  EXPECT_EQ(EditIn(c, [&](Sheet &s) {
              // Opening this page first fills its controls with the 1.2 of BS 8002. When OK is
              // pressed after the change to CP2, those old numbers must not be written back over
              // the factor of 1.0.
              Page *m = Show(s, "Material Factors");
              EXPECT_DOUBLE_EQ(Number(m, 410), 1.2);
              auto *proto = dynamic_cast<CustomDesignStandard::UI::PrototypePage *>(Show(s, "Prototype"));
              proto->GetList()->SetSelIndex(1);
              proto->CBNSelChange();
              Press(s, IDOK);
            }),
            EngineeringObject::SheetOK);
  EXPECT_EQ(c.Prototype().Name(), "CP2");
  EXPECT_DOUBLE_EQ(c.FactorOnCoeffOfShearingResistance(DesignStandard::fos_threshold2).Value(), 1.0);
}

TEST_F(StandardSheetTest, RevertToPrototypeGivesEveryPrototypeValueBack) {
  CustomDesignStandard c{bs};
  EXPECT_EQ(EditIn(c, [&](Sheet &s) {
              Page *l = Show(s, "Load Factors");
              Type(l, 411, "1.7");
              Page *st = Show(s, "Structural Factors");  // leaving Load Factors saved it
              Type(st, 700, "1.9");
              Show(s, "Prototype");
              // Leaving each page saved it into the standard under edit.
              const DesignStandard &edited = s.GetStandard();
              EXPECT_DOUBLE_EQ(edited.FactorOnExternalAction(Action::Variable, Action::Unfavourable).Value(), 1.7);
              EXPECT_DOUBLE_EQ(edited.FactorOnBendingMoment().Value(), 1.9);
              // 911 is the revert button on the Prototype page. Both typed factors are already in
              // the edited standard by now, so reverting has to undo saved values and not only
              // texts in controls.
              Press(*s.GetPageRef(0), 911);
              Press(s, IDOK);
            }),
            EngineeringObject::SheetOK);
  // Compared with the prototype's own answers, so the test holds whatever those factors are.
  EXPECT_DOUBLE_EQ(c.FactorOnExternalAction(Action::Variable, Action::Unfavourable).Value(),
                   bs.FactorOnExternalAction(Action::Variable, Action::Unfavourable).Value());
  EXPECT_DOUBLE_EQ(c.FactorOnBendingMoment().Value(), bs.FactorOnBendingMoment().Value());
  EXPECT_DOUBLE_EQ(c.FactorOnCoeffOfShearingResistance(DesignStandard::fos_threshold2).Value(), 1.2);
}

TEST_F(StandardSheetTest, CancelLeavesTheStandard) {
  CustomDesignStandard c{bs};
  EXPECT_EQ(EditIn(c, [&](Sheet &s) {
              // Moving on to Geometry saves 1.4 into the standard under edit. The 1.2 expected at
              // the end shows that this is a copy, which Cancel discards.
              Type(Show(s, "Material Factors"), 410, "1.4");
              Show(s, "Geometry");
              Press(s, IDCANCEL);
            }),
            EngineeringObject::SheetCancel);
  EXPECT_DOUBLE_EQ(c.FactorOnCoeffOfShearingResistance(DesignStandard::fos_threshold2).Value(), 1.2);
}

// The Defaults button shows the registry defaults of a copy; a stored
// value outside the class range shows the class default, with no message.
TEST_F(StandardSheetTest, DefaultsShowTheRegistryDefaultsWithoutChangingTheStandard) {
  const std::string base = AppKey;
  // Takes pascals, as the registry holds the SI value: 15e3 here corresponds to 15 kPa on the
  // page.
  auto store = [&](double pascals) {
    TRegKey key(TRegRoot::LocalMachine, base + "\\Kestmoor");
    RegValue<double>(key, "MinSurcharge", 0).Set(pascals);
  };
  Kestmoor k;
  k.MinSurcharge(Pressure_t(12e3));
  EditIn(k, [&](Sheet &s) {
    Page *l = Show(s, "Load Factors");
    auto *e = dynamic_cast<QuantityEdit<Pressure_t> *>(l->ChildWithId(851));
    // Stored while the sheet is already open, so the button has to read the registry when it is
    // pressed, not when the sheet is built.
    store(15e3);
    Press(s, 10);
    EXPECT_DOUBLE_EQ(e->GetNumber().Value(), 15e3);
    store(30e3);
    Press(s, 10);
    EXPECT_DOUBLE_EQ(e->GetNumber().Value(), Kestmoor::def_min_surcharge.Value());
    // Defaults fills the controls only. The edited standard keeps its 12 kPa until the page is
    // saved.
    EXPECT_DOUBLE_EQ(s.GetStandard().MinSurcharge().Value(), 12e3);
  });
  EXPECT_TRUE(prompter.boxes.empty());
  {
    TRegKey key(TRegRoot::LocalMachine, base + "\\CIRIA104");
    // The two stored values are the opposite of what the standard below starts with, so both radio
    // groups have to move: 1 selects worst credible (301) and 0 selects temporary works (210).
    RegValue<std::int32_t>(key, "DesignApproach", 0).Set(1);
    RegValue<std::int32_t>(key, "Works", 0).Set(0);
  }
  CIRIA104GrossPrMethod ciria(CIRIA104::ModeratelyConservative, CIRIA104::Permanent);
  EXPECT_EQ(EditIn(ciria, [&](Sheet &s) {
              Page *a = Show(s, "CIRIA 104");
              Press(s, 10);
              EXPECT_EQ(dynamic_cast<TRadioButton *>(a->ChildWithId(301))->GetCheck(), 1);
              EXPECT_EQ(dynamic_cast<TRadioButton *>(a->ChildWithId(210))->GetCheck(), 1);
              EXPECT_EQ(dynamic_cast<TRadioButton *>(a->ChildWithId(300))->GetCheck(), 0);
              Press(s, IDOK);
            }),
            EngineeringObject::SheetOK);
  EXPECT_EQ(ciria.GetDesignApproach(), CIRIA104::WorstCredible);
  EXPECT_EQ(ciria.GetWorks(), CIRIA104::Temporary);
  EXPECT_TRUE(prompter.boxes.empty());
}

// The handbook's page saves only on OK: leaving it and coming back keeps
// the typed value, and OK saves it.
TEST_F(StandardSheetTest, ATypedSurchargeSurvivesAVisitToAnotherPage) {
  Kestmoor k;
  EXPECT_EQ(EditIn(k, [&](Sheet &s) {
              Page *l = Show(s, "Load Factors");
              Type(l, 851, "16");
              Show(s, "Geometry");
              Show(s, "Load Factors");
              // Compares the raw text, so a number that was saved and formatted again, for
              // instance as 16.00, would fail.
              EXPECT_EQ(qobject_cast<QLineEdit *>(l->GetDlgItem(851))->text().toStdString(), "16");
              Press(s, IDOK);
            }),
            EngineeringObject::SheetOK);
  EXPECT_DOUBLE_EQ(k.MinSurcharge().Value(), 16e3);
}

}  // namespace
