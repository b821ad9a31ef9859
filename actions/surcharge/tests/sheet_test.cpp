// The property sheets of the surcharges, run modally offscreen with the
// scripted prompter: tabs of each kind, the uniform load types, the method
// page and the shared node interval, the dimension rows, OK and Cancel,
// refused values and Defaults.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "actionui.h"
#include "sheet_testing.h"
#include "surchargeui.h"
#include "surchtest.h"

namespace {

using Loading = Surcharge::UI::LoadingPage;
using UniformLoading = UniformSurcharge::UI::LoadingPage;
using Methods = FiniteSurcharge::UI::MethodPage;
using Dims = SurchargeDimensionsPage;

// Runs each test from the same node interval. The interval is a static of FiniteSurcharge, so a
// sheet closed with OK changes it for the whole program; the fixture keeps the old value, starts
// at 0.3 and puts the old value back.
class SurchargeSheetTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    held_ = FiniteSurcharge::interval;
    FiniteSurcharge::interval = Length(0.3);
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT, so an interval set by a broken test does not reach
    // the next one.
    FiniteSurcharge::interval = held_;
    SheetTest::TearDown();
  }

  static std::vector<std::string> Entries(TComboBox *box) {
    std::vector<std::string> out;
    for (int i = 0; i < box->GetCount(); ++i) out.push_back(box->GetItemText(i));
    return out;
  }
  // Selects an entry by its exact text, searching from the top of the list. The tests count on
  // SetSelIndex making the page react as it does to a user's choice. A failed ASSERT leaves only
  // this function: the caller goes on with the old selection.
  static void Choose(TComboBox *box, const std::string &text) {
    const int i = box->FindExactString(text, -1);
    ASSERT_GE(i, 0) << text;
    box->SetSelIndex(i);
  }
  // Gives the unit a buddy control shows. The id must be that of a UnitBuddy child of the page,
  // because the result of the cast is used directly.
  static std::string Units(TWindow *page, int buddyId) {
    auto *buddy = dynamic_cast<UnitBuddy *>(page->ChildWithId(buddyId));
    char text[32] = {};
    buddy->GetSelString(text, sizeof text);
    return text;
  }

  // Made anew for each test, as gtest builds a fresh fixture every time. No pressure is given: it
  // follows from the load type, 10 kPa for HALoading.
  UniformSurcharge uniform{"U", UniformSurcharge::HALoading, Length(1.0), Action::Variable, Action::Unfavourable};

 private:
  Length held_;
};

TEST_F(SurchargeSheetTest, TabsOfEveryKindAndScreenshots) {
  const std::vector<std::string> finiteTabs{"General",  "Loading", "Dimensions", "Duration",
                                            "Methods", "Notes",   "Defaults"};
  struct Kind {
    std::unique_ptr<Surcharge> s;
    const char *name, *units;
    std::vector<int> rows;  // the Dimensions page's visible edits
    std::vector<std::string> methods;
  };
  const std::vector<std::string> all{"Boussinesq", "Hybrid Elastic", "Terzaghi", "Wedge", "Krey"};
  const std::vector<std::string> elastic{"Boussinesq", "Hybrid Elastic"};
  const std::vector<std::string> noTerzaghi{"Boussinesq", "Hybrid Elastic", "Wedge", "Krey"};
  // Terzaghi is offered only for the parallel line and the point, Wedge and Krey only for the
  // parallel line, the parallel strip and the area. The lists are compared in order, so moving an
  // entry in the method box fails here too.
  Kind kinds[] = {
      {ParaLine(10e3, 1), "para-line", "kN/m", {5070}, all},
      {PerpLine(10e3, 1), "perp-line", "kN/m", {5070}, elastic},
      {ParaStrip(10e3, 1, 2), "para-strip", "kPa", {5070, 5040}, noTerzaghi},
      {PerpStrip(10e3, 1, 2), "perp-strip", "kPa", {5070, 5040}, elastic},
      {Point(100e3, 1, 0.5), "point", "kN", {5070, 320}, {"Boussinesq", "Hybrid Elastic", "Terzaghi"}},
      {Area(10e3, 1, 0.5, 2, 3), "area", "kPa", {5070, 320, 5040, 330}, noTerzaghi},
  };
  size_t shots = 0;
  for (Kind &k : kinds) {
    EditWith<FiniteSurcharge::UI>(*k.s, [&](FiniteSurcharge::UI &s) {
      EXPECT_EQ(Tabs(s), finiteTabs) << k.name;
      EXPECT_EQ(s.GetHelpTopic(), 46u);
      EXPECT_EQ(Units(s.GetPageRef(1), 5062), k.units) << k.name;
      // Qt reports a widget as visible only when its parents are shown, so the Dimensions tab must
      // be in front before the rows are checked.
      s.SelectTab(2);
      auto *d = Page<Dims>(s, 2);
      for (int id : {5070, 5040, 320, 330}) {
        const bool shown = std::find(k.rows.begin(), k.rows.end(), id) != k.rows.end();
        // A row is three controls with consecutive ids, the edit first and its unit buddy last.
        // For the perpendicular line only 5070 to 5072 may show; 5040 to 5042 and the two rows
        // along the wall must be both hidden and disabled.
        for (int c : {id, id + 1, id + 2}) {
          EXPECT_EQ(d->GetDlgItem(c)->isVisible(), shown) << k.name << " " << c;
          EXPECT_EQ(d->GetDlgItem(c)->isEnabled(), shown) << k.name << " " << c;
        }
      }
      Methods *m = Page<Methods>(s, 4);
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(Entries(m->GetMethodBox()), k.methods) << k.name;
      shots += SaveScreenshots(s, std::string("surcharge-") + k.name).size();
    });
  }
  EditWith<UniformSurcharge::UI>(uniform, [&](UniformSurcharge::UI &s) {
    // Without Dimensions and Methods the later tabs move up: Duration is tab 2 here but tab 3 for
    // the finite kinds.
    EXPECT_EQ(Tabs(s), (std::vector<std::string>{"General", "Loading", "Duration", "Notes", "Defaults"}));
    EXPECT_EQ(s.GetHelpTopic(), 46u);
    shots += SaveScreenshots(s, "surcharge-uniform").size();
  });
  // One picture for each tab: six finite kinds with seven tabs and the uniform one with five make
  // 47.
  EXPECT_EQ(shots, 6 * 7 + 5u);
}

TEST_F(SurchargeSheetTest, UniformLoadTypesSetTheirPressure) {
  int r = EditWith<UniformSurcharge::UI>(uniform, [&](UniformSurcharge::UI &s) {
    auto *p = Page<UniformLoading>(s, 1);
    EXPECT_EQ(Entries(p->GetRepresentationBox()).size(), 8u);
    EXPECT_EQ(p->GetRepresentationBox()->GetItemText(0), "Custom Loading");
    // Custom Loading is entry 0, so the fixture's HA loading is entry 1.
    EXPECT_EQ(p->GetRepresentationBox()->GetSelIndex(), 1);
    EXPECT_EQ(p->GetMagnitudeEdit()->GetText(), "10");
    EXPECT_FALSE(p->GetMagnitudeEdit()->GetHandle()->isEnabled());
    Choose(p->GetRepresentationBox(), "HB Loading (45 units)");
    EXPECT_EQ(p->GetMagnitudeEdit()->GetText(), "20");
    EXPECT_FALSE(p->GetMagnitudeEdit()->GetHandle()->isEnabled());
    Choose(p->GetRepresentationBox(), "Custom Loading");
    // Going back to Custom keeps the pressure of the type chosen last, 20 from the HB loading, and
    // only unlocks the edit.
    EXPECT_EQ(p->GetMagnitudeEdit()->GetText(), "20");
    EXPECT_TRUE(p->GetMagnitudeEdit()->GetHandle()->isEnabled());
    Choose(p->GetRepresentationBox(), "4 Storey Building");
    p->GetMagnitudeEdit()->SetText("3");  // a typical type keeps its own pressure
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  // The 3 put into the locked edit is ignored: the pressure saved is that of the type, 40 kPa for
  // four storeys.
  EXPECT_EQ(uniform.Magnitude().Value(), 40e3);
  EXPECT_EQ(uniform.GetRepresentation(), UniformSurcharge::FourStoreyBuilding);

  r = EditWith<UniformSurcharge::UI>(uniform, [&](UniformSurcharge::UI &s) {
    auto *p = Page<UniformLoading>(s, 1);
    // The sheet opens on the four storey type saved above, whose pressure is fixed, so Custom has
    // to be chosen before a typed 12.5 can count.
    Choose(p->GetRepresentationBox(), "Custom Loading");
    p->GetMagnitudeEdit()->SetText("12.5");
    // Zero is the lowest depth the edit accepts.
    p->GetDepthEdit()->SetText("0");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(uniform.Magnitude().Value(), 12.5e3);
  EXPECT_EQ(uniform.GetRepresentation(), UniformSurcharge::CustomLoading);
  EXPECT_EQ(uniform.Depth().Value(), 0.0);
}

TEST_F(SurchargeSheetTest, CancelChangesNothingEvenAfterALoadTypeChoice) {
  int r = EditWith<UniformSurcharge::UI>(uniform, [&](UniformSurcharge::UI &s) {
    auto *p = Page<UniformLoading>(s, 1);
    // This choice changes the pressure on the page at once. The surcharge itself must wait for OK,
    // otherwise the type and the 10 kPa checked below would already be lost.
    Choose(p->GetRepresentationBox(), "Isolated Footpath");
    p->GetDepthEdit()->SetText("4");
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(uniform.GetRepresentation(), UniformSurcharge::HALoading);
  EXPECT_EQ(uniform.Magnitude().Value(), 10e3);
  EXPECT_EQ(uniform.Depth().Value(), 1.0);
}

TEST_F(SurchargeSheetTest, OkWritesLoadingDimensionsMethodAndInterval) {
  // Starts with a method other than the one chosen later, so finding Krey after OK proves that the
  // method was replaced.
  auto area = Area(10e3, 1, 0.5, 2, 3, new Boussinesq);
  auto other = PerpLine(10e3, 1);
  int r = EditWith<AreaSurcharge::UI>(*area, [&](AreaSurcharge::UI &s) {
    auto *l = Page<AreaSurcharge::UI::LoadingPage>(s, 1);
    // The edits work in the units shown, the surcharge in base units: 25 kPa is stored as 25e3.
    l->GetMagnitudeEdit()->SetText("25");
    l->GetDepthEdit()->SetText("1.5");
    auto *d = Page<Dims>(s, 2);
    d->GetEdit(Dims::Offset)->SetText("0");
    d->GetEdit(Dims::OffsetAlong)->SetText("0.25");
    d->GetEdit(Dims::Width)->SetText("4");
    d->GetEdit(Dims::WidthAlong)->SetText("5");
    auto *m = Page<Methods>(s, 4);
    Choose(m->GetMethodBox(), "Krey");
    m->GetIntervalEdit()->SetText("0.1");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(area->Magnitude().Value(), 25e3);
  EXPECT_EQ(area->Depth().Value(), 1.5);
  EXPECT_EQ(area->Offset().Value(), 0.0);
  EXPECT_EQ(area->OffsetAlong().Value(), 0.25);
  EXPECT_EQ(area->Width().Value(), 4.0);
  EXPECT_EQ(area->WidthAlong().Value(), 5.0);
  EXPECT_NE(dynamic_cast<Krey *>(area->Method()), nullptr);
  // The interval is one for the program: another surcharge's page shows it.
  EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.1);
  EditWith<PerpLineSurcharge::UI>(*other, [&](PerpLineSurcharge::UI &s) {
    EXPECT_EQ(Page<Methods>(s, 4)->GetIntervalEdit()->GetText(), "0.1");
  });
}

TEST_F(SurchargeSheetTest, ReflectionRowOnlyForElasticMethodsAndASavedMethodIsTheSurchargesOwn) {
  auto line = ParaLine(10e3, 1, new HybridElastic);
  Terzaghi *boxObject = nullptr;
  int r = EditWith<LineSurcharge::UI>(*line, [&](LineSurcharge::UI &s) {
    // The tab must be in front, or isVisible would be false for every control and the checks for
    // hidden ones would prove nothing.
    s.SelectTab(4);
    auto *m = Page<Methods>(s, 4);
    EXPECT_EQ(m->GetMethodBox()->GetItemText(m->GetMethodBox()->GetSelIndex()), "Hybrid Elastic");
    EXPECT_EQ(m->GetReflectionEdit()->GetText(), "2");
    for (const char *method : {"Wedge", "Krey"}) {
      Choose(m->GetMethodBox(), method);
      for (int id : {610, 611}) {
        EXPECT_FALSE(m->GetDlgItem(id)->isVisible()) << method;
        EXPECT_FALSE(m->GetDlgItem(id)->isEnabled()) << method;
      }
    }
    // Terzaghi uses the reflection as well. Coming after Wedge and Krey, this choice also checks
    // that a hidden row returns.
    Choose(m->GetMethodBox(), "Terzaghi");
    for (int id : {610, 611}) EXPECT_TRUE(m->GetDlgItem(id)->isVisible());
    boxObject = dynamic_cast<Terzaghi *>(m->GetMethodBox()->GetSelObject());
    m->GetReflectionEdit()->SetText("1");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  ASSERT_NE(dynamic_cast<Terzaghi *>(line->Method()), nullptr);
  // The surcharge must hold an object of its own, not the one in the box. The sheet has closed by
  // now, so boxObject is only compared as an address and must not be dereferenced.
  EXPECT_NE(line->Method(), boxObject);
  EXPECT_EQ(line->Reflection().Value(), 1.0);
}

// A method the kind does not offer (as read from an old file) selects no
// entry; OK keeps the surcharge's own method rather than losing it.
TEST_F(SurchargeSheetTest, AMethodTheKindDoesNotOfferIsKept) {
  // A perpendicular line offers only the two elastic methods, so the wedge method has no entry to
  // select.
  auto line = PerpLine(10e3, 1, new WedgeMethod);
  int r = EditWith<LineSurcharge::UI>(*line, [&](LineSurcharge::UI &s) {
    auto *m = Page<Methods>(s, 4);
    EXPECT_EQ(m->GetMethodBox()->GetSelIndex(), -1);
    EXPECT_EQ(m->GetMethodBox()->GetSelObject(), nullptr);
    // With nothing selected the page has no method to hand over, and saving must not replace the
    // existing one with null.
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_NE(dynamic_cast<WedgeMethod *>(line->Method()), nullptr);
}

// Refused values, by the edits' validators or by a setter, keep the sheet
// open with their message; units follow the chosen unit.
TEST_F(SurchargeSheetTest, RefusedValuesKeepTheSheetOpen) {
  // One refused entry: the tab and id of the edit, a unit to choose first (null keeps the one
  // shown), the text typed and a part of the message expected.
  struct Case {
    int tab;
    int edit;
    const char *unit, *text, *message;
  } cases[] = {
      {1, 5060, nullptr, "0", "Magnitude must be > 0 kPa"},
      {1, 5020, nullptr, "-1", "Value is not in the range 0 to inf m"},
      {2, 5040, nullptr, "0", "Width must be > 0 m"},
      {2, 5040, "mm", "0", "Width must be > 0 mm"},
      {2, 330, nullptr, "-2", "Width must be > 0 m"},
      {4, 610, nullptr, "2.5", "Elastic reflection must be between 1 and 2"},
      {4, 620, nullptr, "0", "Interval must be > 0 m"},
      {4, 620, "ft", "0", "Interval must be > 0 ft"},
  };
  for (const Case &c : cases) {
    // Emptied for each case, so that LastBox cannot match a message left by the case before.
    prompter.boxes.clear();
    auto area = Area(10e3, 1, 0.5, 2, 3);
    int r = EditWith<AreaSurcharge::UI>(*area, [&](AreaSurcharge::UI &s) {
      TWindow *page = s.GetPageRef(c.tab);
      s.SelectTab(c.tab);
      auto *edit = dynamic_cast<::Edit *>(page->ChildWithId(c.edit));
      ASSERT_NE(edit, nullptr);
      // The buddy's id is the edit's plus 2, 622 for the interval edit 620. The unit is picked
      // before the text is set, so the text is read in that unit and the message names it: "> 0
      // ft" rather than "> 0 m".
      if (c.unit) PickUnit(dynamic_cast<UnitBuddy *>(page->ChildWithId(c.edit + 2)), c.unit);
      edit->SetText(c.text);
      Press(s, IDOK);
      EXPECT_TRUE(IsOpen(s)) << c.text;
      EXPECT_NE(LastBox().find(c.message), std::string::npos) << LastBox() << " / " << c.message;
    });
    // The refused OK leaves the sheet open and nothing else is pressed, so the run ends as
    // cancelled and the area and the interval keep their values.
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(area->Width().Value(), 2.0);
    EXPECT_EQ(area->Magnitude().Value(), 10e3);
    EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.3);
  }
}

TEST_F(SurchargeSheetTest, ASetterRefusalIsShownAndThePageAnswersFalse) {
  auto strip = ParaStrip(10e3, 1, 2);
  EditWith<StripSurcharge::UI>(*strip, [&](StripSurcharge::UI &s) {
    auto *d = Page<Dims>(s, 2);
    d->GetEdit(Dims::Width)->SetText("-1");  // past the validator: the setter refuses it
    // Calling SaveData directly skips the validators that OK runs first. The page must then turn
    // the setter's refusal into a message box and a false result, with the sheet still open.
    EXPECT_FALSE(d->SaveData());
    EXPECT_NE(LastBox().find("StripSurcharge::Width"), std::string::npos) << LastBox();
    EXPECT_TRUE(IsOpen(s));
  });
}

// Defaults on any page shows the registry's values and changes neither the
// surcharge nor the node interval of the program; only the Methods page's
// own save sets the interval.
TEST_F(SurchargeSheetTest, DefaultsLeaveTheSurchargeAndTheIntervalAlone) {
  // Set only for the save below, which writes the interval to the registry along with the point's
  // values. It goes back to 0.3 before a sheet opens, so 0.5 can only come from the registry.
  FiniteSurcharge::interval = Length(0.5);
  // After the method come the depth, 3, and the reflection, 1.5. Each value differs from those of
  // the point edited below, so a field that Defaults misses shows up.
  auto stored = Point(40e3, 2, 1.5, new Terzaghi, 3.0, 1.5);
  stored->SaveDefaults(kKey, false);
  FiniteSurcharge::interval = Length(0.3);

  auto point = Point(100e3, 1, 0.5, new Boussinesq);
  int r = EditWith<PointSurcharge::UI>(*point, [&](PointSurcharge::UI &s) {
    for (int tab : {1, 2, 3, 4}) {
      s.SelectTab(tab);
      // Presses Defaults. The interval is checked after each tab, since loading the registry's
      // values for any page could overwrite the static one; on the Methods page the edit shows 0.5
      // while the program still uses 0.3.
      Press(s, 10);
      EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.3) << tab;
    }
    auto *l = Page<PointSurcharge::UI::LoadingPage>(s, 1);
    EXPECT_EQ(l->GetMagnitudeEdit()->GetText(), "40");
    EXPECT_EQ(l->GetDepthEdit()->GetText(), "3");
    auto *d = Page<Dims>(s, 2);
    EXPECT_EQ(d->GetEdit(Dims::Offset)->GetText(), "2");
    EXPECT_EQ(d->GetEdit(Dims::OffsetAlong)->GetText(), "1.5");
    auto *m = Page<Methods>(s, 4);
    // The registry holds no method: the clone's own.
    EXPECT_EQ(m->GetMethodBox()->GetItemText(m->GetMethodBox()->GetSelIndex()), "Boussinesq");
    EXPECT_EQ(m->GetReflectionEdit()->GetText(), "1.5");
    EXPECT_EQ(m->GetIntervalEdit()->GetText(), "0.5");
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.3);
  EXPECT_EQ(point->Magnitude().Value(), 100e3);
  // The point was made without a reflection and so has 2. The 1.5 seen on the page must be gone
  // after Cancel.
  EXPECT_EQ(point->Reflection().Value(), 2.0);

  // OK after Defaults on the Methods page sets the registry's interval.
  r = EditWith<PointSurcharge::UI>(*point, [&](PointSurcharge::UI &s) {
    s.SelectTab(4);
    Press(s, 10);
    EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.3);
    // Defaults only fills the page; this OK is the step that takes the interval from 0.3 to 0.5
    // and the reflection from 2 to 1.5.
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.5);
  EXPECT_EQ(point->Reflection().Value(), 1.5);

  // The uniform surcharge's defaults: the class pressure, custom type, and
  // the family's depth (one registry key for every surcharge).
  r = EditWith<UniformSurcharge::UI>(uniform, [&](UniformSurcharge::UI &s) {
    s.SelectTab(1);
    Press(s, 10);
    auto *p = Page<UniformLoading>(s, 1);
    // The 40 kPa saved for the point does not reach the uniform surcharge, whose default stays at
    // 10, while the depth of 3 below does come from the point's save.
    EXPECT_EQ(p->GetMagnitudeEdit()->GetText(), "10");
    EXPECT_EQ(p->GetRepresentationBox()->GetSelIndex(), 0);
    EXPECT_EQ(p->GetDepthEdit()->GetText(), "3");
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(uniform.GetRepresentation(), UniformSurcharge::HALoading);
  EXPECT_EQ(uniform.Depth().Value(), 1.0);
  // Covers the whole test: neither Defaults nor the OK after it may raise a message.
  EXPECT_TRUE(prompter.boxes.empty()) << LastBox();
}

}  // namespace
