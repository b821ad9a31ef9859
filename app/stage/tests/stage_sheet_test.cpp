// The construction stage's property sheet, run modally offscreen with the
// scripted prompter: its tabs, the Core page's boxes and term, the object
// pages of each family, the single-tick borehole list, OK, Cancel and a
// failing page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

#include <memory>
#include <string>
#include <vector>

#include "exceptions.h"
#include "sheet_testing.h"
#include "sheetpilewall.h"
#include "stagetest.h"
#include "stageui.h"

namespace {

using namespace stagetest;
using Core = Stage::UI::CorePage;

// The texts of a combo box, entry by entry.
std::vector<std::string> Entries(const TComboBox *box) {
  std::vector<std::string> texts;
  for (int i = 0; i < box->GetCount(); ++i) texts.push_back(box->GetItemText(i));
  return texts;
}

// Reads each entry's text from the data record behind it, in list order, so a check on the result
// covers both which objects a page offers and their order.
std::vector<std::string> Items(const OwnListBox *list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list->GetCount(); ++i) texts.push_back(list->GetData(i)->text);
  return texts;
}

// One flag per entry, in the same order as Items, so {false, true} means that only the second
// entry is ticked.
std::vector<bool> Ticks(const OwnListBox *list) {
  std::vector<bool> ticks;
  for (int i = 0; i < list->GetCount(); ++i) ticks.push_back(list->GetSel(i));
  return ticks;
}

// Compares sides by name. Objects that share a name look alike here, so tests that use such
// objects compare pointers instead.
std::vector<std::string> Names(const Stage::ObjectList &list) {
  std::vector<std::string> names;
  for (const EngineeringObject *o : list) names.push_back(o->Name());
  return names;
}

// A press and release of the left button at a point of the list's items.
void Click(OwnListBox *list, int x, int y) {
  // Qt delivers mouse events of an item view to its viewport, so both events go there and x and y
  // are viewport coordinates.
  QWidget *viewport = list->List()->viewport();
  QPointF p(x, y);
  // The fifth argument is the button state after the event: the left button is down after the
  // press, while the release below passes NoButton because nothing is held any more.
  QMouseEvent press(QEvent::MouseButtonPress, p, viewport->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, p, viewport->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);
}

// A click in the check box of an item.
void Tick(OwnListBox *list, int index) {
  TRect r = list->GetItemRect(index);
  // Three pixels from the left edge and half way down the row falls inside the check box. With a
  // row from y = 20 to y = 36 the click lands at y = 28.
  Click(list, r.left + 3, r.top + r.Height() / 2);
}

// A wall whose family name fails while armed: the stage's add asks for it
// when it looks for the wall it replaces.
class FailingWall : public DiaphragmWall {
 public:
  using DiaphragmWall::DiaphragmWall;
  // The copy must stay a FailingWall. A copy of the base type would answer DefaultName normally
  // and the failure would be lost.
  EngineeringObject *Clone() const override { return new FailingWall(*this); }
  // Throws only while armed, so the wall can be built, listed and selected like any other until
  // the test wants the failure.
  std::string DefaultName() const override {
    if (armed) throw Exception("The wall cannot be placed");
    return DiaphragmWall::DefaultName();
  }
  // Static, so one switch arms every instance, clones included. It also outlives the test, which
  // therefore has to clear it again.
  static inline bool armed = false;
};

class StageSheetTest : public SheetTest {
 protected:
  // Hands the object to kept and appends it to the document's objects. The order of the Doc calls
  // is thus the order of the entries in the boxes and lists, on which the indices used in the
  // tests rely. The concrete type is returned so that callers need no cast.
  template <class T>
  T *Doc(T *object) {
    kept.Keep(object);
    objects.push_back(object);
    return object;
  }
  Objects kept;
  // Declared after kept and so destroyed before it: members go in reverse order, and the stage
  // holds plain pointers to the kept objects.
  Stage stage{"Construction Stage 1", false};
};

TEST_F(StageSheetTest, TabsCaptionHelpAndScreenshots) {
  Doc(NewGround());
  Doc(NewWall(10.0));
  Doc(NewWaterTable(2.0, "W1"));
  Doc(new StandingWaterTable("W2", M(4.0), WaterTable::DensityQ(1000.0)));
  stage.Add(static_cast<EngineeringObject *>(objects.back()), 1);
  std::vector<std::string> shots;
  // The callback runs while the sheet is open, and EditWith returns the sheet's result once it has
  // closed.
  int r = EditWith<Stage::UI>(stage, [&](Stage::UI &s) {
    EXPECT_EQ(s.GetCaption(), "Properties of Construction Stage 1");
    // The position of a caption here is the index that Page and SelectTab take: 1 is Core, 3 is
    // Water Tables, 6 is Supports.
    EXPECT_EQ(Tabs(s), (std::vector<std::string>{"General", "Core", "Boreholes", "Water Tables", "Surcharges",
                                                 "Imposed Loads", "Supports", "Notes", "Defaults"}));
    EXPECT_EQ(s.GetHelpTopic(), 101u);
    EXPECT_NE(Page<Core>(s, 1), nullptr);
    EXPECT_NE(Page<Stage::UI::BoreholesPage>(s, 2), nullptr);
    EXPECT_NE(Page<Stage::UI::WaterTablesPage>(s, 3), nullptr);
    EXPECT_NE(Page<Stage::UI::SurchargesPage>(s, 4), nullptr);
    EXPECT_NE(Page<Stage::UI::LoadsPage>(s, 5), nullptr);
    EXPECT_NE(Page<Stage::UI::SupportsPage>(s, 6), nullptr);
    shots = SaveScreenshots(s, "stage");
  });
  // The callback presses no button, and a sheet left open that way ends with IDCANCEL.
  EXPECT_EQ(r, IDCANCEL);
  // One picture for each of the nine tabs.
  EXPECT_EQ(shots.size(), 9u);
}

// The boxes of the Core page for documents of several kinds.
TEST_F(StageSheetTest, CorePageOffersTheDocumentsObjectsOfEachKind) {
  auto *g1 = Doc(NewGround("G1"));
  auto *wa = Doc(NewWall(10.0, 0.0, "Wall A"));
  auto *wb = Doc(NewWall(12.0, 0.0, "Wall B"));
  EditWith<Stage::UI>(stage, [&](Stage::UI &s) {
    Core *c = Page<Core>(s, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Entries(c->GetGroundBox()), (std::vector<std::string>{"G1"}));
    // A single ground in the document is still not preselected. The page shows that the stage has
    // none, so that OK does not add one unasked.
    EXPECT_EQ(c->GetGroundBox()->GetSelIndex(), -1);
    EXPECT_TRUE(c->GetGroundBox()->IsWindowEnabled());
    // Without any excavation in the document the box holds one placeholder entry, which is
    // selected, and is disabled. That differs from an enabled box with index -1, where there are
    // objects but none is chosen.
    EXPECT_EQ(Entries(c->GetExcavationBox()), (std::vector<std::string>{"<None defined>"}));
    EXPECT_EQ(c->GetExcavationBox()->GetSelIndex(), 0);
    EXPECT_FALSE(c->GetExcavationBox()->IsWindowEnabled());
    EXPECT_EQ(Entries(c->GetWallBox()), (std::vector<std::string>{"Wall A", "Wall B"}));
    EXPECT_EQ(c->GetWallBox()->GetSelIndex(), -1);
  });

  // The stage's own objects selected; derived kinds offered; an excavation
  // the document does not hold selects nothing.
  auto *berm = Doc(NewBerm(4.0, 1.0, "Berm"));
  auto *sheetPile = Doc(new SheetPileWall("Sheet piles", M(9.0), M(0.0), nullptr, nullptr));
  auto *sloping = Doc(new RisingGround("Slope", Angle(10.0)));
  // Not passed to Doc, so the stage holds it while the document's list does not.
  HorizontalExcavation stray("Elsewhere", M(3.0));
  // Add without a side leaves it to the stage to find the side that may hold the object.
  stage.Add(sloping);
  stage.Add(sheetPile);
  stage.Add(&stray);
  EditWith<Stage::UI>(stage, [&](Stage::UI &s) {
    Core *c = Page<Core>(s, 1);
    EXPECT_EQ(Entries(c->GetGroundBox()), (std::vector<std::string>{"G1", "Slope"}));
    // Slope was added to the document after G1, so it is entry 1.
    EXPECT_EQ(c->GetGroundBox()->GetSelIndex(), 1);
    EXPECT_EQ(Entries(c->GetExcavationBox()), (std::vector<std::string>{"Berm"}));
    // The stage has an excavation, but Berm is not it. Selecting Berm would make a plain OK
    // replace the stage's own excavation.
    EXPECT_EQ(c->GetExcavationBox()->GetSelIndex(), -1);
    EXPECT_TRUE(c->GetExcavationBox()->IsWindowEnabled());
    EXPECT_EQ(Entries(c->GetWallBox()), (std::vector<std::string>{"Wall A", "Wall B", "Sheet piles"}));
    EXPECT_EQ(c->GetWallBox()->GetSelIndex(), 2);
  });
  (void)g1, (void)wa, (void)wb, (void)berm;
}

TEST_F(StageSheetTest, CorePageAddsTheChosenObjectsOnOk) {
  auto *ground = Doc(NewGround("G1"));
  auto *first = Doc(NewWall(10.0, 0.0, "Wall"));
  auto *second = Doc(NewWall(12.0, 0.0, "Wall"));  // the same name
  // OK without a choice adds nothing.
  EXPECT_EQ(EditWith<Stage::UI>(stage, [&](Stage::UI &s) { Press(s, IDOK); }), IDOK);
  EXPECT_TRUE(stage.Side(0).empty());
  EXPECT_TRUE(stage.Side(1).empty());

  // The two walls have the same name, so a lookup by text would return the first for both entries.
  // Entry 1 must give the second wall, which only the pointer comparison can show.
  struct Case {
    int wall;
    Wall *expected;
  } cases[] = {{0, first}, {1, second}};
  for (const Case &c : cases) {
    // A new stage for each case, so that the wall of the first round is not already there in the
    // second.
    Stage s0("Construction Stage 1", false);
    int r = EditWith<Stage::UI>(s0, [&](Stage::UI &s) {
      Core *core = Page<Core>(s, 1);
      core->GetWallBox()->SetSelIndex(c.wall);
      core->GetGroundBox()->SetSelIndex(0);
      Press(s, IDOK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(s0.GetWall(), c.expected) << "entry " << c.wall;
    EXPECT_EQ(s0.GetGround(), ground);
    // The ground and the wall both belong to the retained side, side 0, which therefore holds two
    // objects while side 1 stays empty.
    EXPECT_EQ(s0.Side(0).size(), 2u);
    EXPECT_TRUE(s0.Side(1).empty());
  }
}

TEST_F(StageSheetTest, TermFollowsTheButtonsOnOkOnly) {
  // Each answer gets its own stage, which starts as long term. The same click on the short term
  // button must reach the stage with IDOK and be dropped with IDCANCEL.
  for (int answer : {IDCANCEL, IDOK}) {
    Stage s0("Construction Stage 1", false);
    EditWith<Stage::UI>(s0, [&](Stage::UI &s) {
      Core *c = Page<Core>(s, 1);
      EXPECT_EQ(c->GetLongTermButton()->GetCheck(), 1);
      EXPECT_EQ(c->GetShortTermButton()->GetCheck(), 0);
      s.SelectTab(1);
      c->GetShortTermButton()->Click();
      Press(s, answer);
    });
    EXPECT_EQ(s0.IsShortTerm(), answer == IDOK);
  }
  // Defaults without a registry value: long term on the page, the stage
  // untouched.
  Stage s1("Construction Stage 1", true);
  EditWith<Stage::UI>(s1, [&](Stage::UI &s) {
    Core *c = Page<Core>(s, 1);
    EXPECT_EQ(c->GetShortTermButton()->GetCheck(), 1);
    s.SelectTab(1);
    Press(s, 10);  // Defaults
    EXPECT_EQ(c->GetLongTermButton()->GetCheck(), 1);
    EXPECT_EQ(c->GetShortTermButton()->GetCheck(), 0);
    // The button changes the page only. The stage is checked while the sheet is open and again
    // after it has closed without OK.
    EXPECT_TRUE(s1.IsShortTerm());
  });
  EXPECT_TRUE(s1.IsShortTerm());
  // Loading the defaults asked nothing and reported no error.
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(StageSheetTest, OkCopiesTheCloneBackAndCancelLeavesTheStage) {
  auto *w1 = Doc(NewWaterTable(2.0, "W1"));
  auto *w2 = Doc(NewWaterTable(3.0, "W2"));
  auto *ground = Doc(NewGround());
  stage.Add(ground);
  // Cancel has to come first: it must find the stage as it was set up, whereas OK changes it.
  for (int answer : {IDCANCEL, IDOK}) {
    // Gives the stage results in each round, so that their survival after Cancel and their loss
    // after OK can both be seen.
    stage.AddCommand(7, new ResultCommand(stage));
    ASSERT_TRUE(stage.HasResults());
    // Adding the ground has left messages on the stage, so Cancel is checked against this count
    // and not against zero.
    const std::size_t messages = MessagesOf(stage).size();
    EditWith<Stage::UI>(stage, [&](Stage::UI &s) {
      // List 0 is the retained side and entry 1 is W2, which is why W2 alone joins the ground
      // after OK.
      Tick(Page<Stage::UI::WaterTablesPage>(s, 3)->GetList(0), 1);
      Press(s, answer);
      // Either button closes the sheet at once, before the callback returns.
      EXPECT_FALSE(IsOpen(s));
    });
    if (answer == IDCANCEL) {
      EXPECT_EQ(Names(stage.Side(0)), (std::vector<std::string>{"Ground 1"}));
      EXPECT_TRUE(stage.HasResults());
      EXPECT_EQ(MessagesOf(stage).size(), messages);
    } else {
      EXPECT_EQ(Names(stage.Side(0)), (std::vector<std::string>{"Ground 1", "W2"}));
      EXPECT_FALSE(stage.HasResults());
      // The copy's " added to stage" does not come back with it.
      EXPECT_TRUE(MessagesOf(stage).empty());
    }
  }
  (void)w1, (void)w2;
}

TEST_F(StageSheetTest, AFailingPageShowsItsErrorAndKeepsTheSheetOpen) {
  // First in the document and so entry 0 of the wall box. The wall already on the stage is entry
  // 1.
  auto *wall = Doc(new FailingWall("Odd", M(10.0), M(0.0), M(0.8), nullptr));
  auto *other = Doc(NewWall(10.0, 0.0, "Other"));
  // The stage needs a wall of its own: it shows afterwards that the failed OK has not replaced it.
  stage.Add(other);
  int r = EditWith<Stage::UI>(stage, [&](Stage::UI &s) {
    Page<Core>(s, 1)->GetWallBox()->SetSelIndex(0);
    // Armed only around the press, so that the exception comes from OK and not from filling the
    // page or closing the sheet.
    FailingWall::armed = true;
    Press(s, IDOK);
    FailingWall::armed = false;
    EXPECT_TRUE(IsOpen(s));
    EXPECT_EQ(LastBox(), "The wall cannot be placed");
  });
  // After the error the sheet is still open, and as the callback does nothing more it ends as
  // cancelled.
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(stage.GetWall(), other);
  (void)wall;
}

TEST_F(StageSheetTest, FamilyPagesWriteTheTickedObjectsInDocumentOrder) {
  auto *ground = Doc(NewGround());
  auto *w1 = Doc(NewWaterTable(2.0, "W1"));
  auto *w2 = Doc(NewWaterTable(3.0, "W2"));
  auto *excavation = Doc(NewExcavation(4.0));
  stage.Add(ground);
  stage.Add(excavation);
  int r = EditWith<Stage::UI>(stage, [&](Stage::UI &s) {
    auto *page = Page<Stage::UI::WaterTablesPage>(s, 3);
    s.SelectTab(3);
    OwnListBox *excavated = page->GetList(1);
    EXPECT_EQ(Items(excavated), (std::vector<std::string>{"W1", "W2"}));
    // Ticked in reverse, W2 before W1. The stage must still get W1 before W2, because the page
    // goes through its list and not through the clicks.
    Tick(excavated, 1);
    Tick(excavated, 0);
    EXPECT_EQ(Ticks(excavated), (std::vector<bool>{true, true}));
    // Surcharges: none in the document, both lists disabled.
    auto *surcharges = Page<Stage::UI::SurchargesPage>(s, 4);
    for (int side : {0, 1}) {
      EXPECT_EQ(surcharges->GetList(side)->GetCount(), 0);
      EXPECT_FALSE(surcharges->GetList(side)->IsWindowEnabled());
    }
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  // The excavation was there before and keeps its place. The ticked tables follow it.
  EXPECT_EQ(Names(stage.Side(1)), (std::vector<std::string>{"Excavation 1", "W1", "W2"}));
  EXPECT_EQ(Names(stage.Side(0)), (std::vector<std::string>{"Ground 1"}));

  // Unticking every one takes the family off that side, the others stay.
  stage.Add(static_cast<EngineeringObject *>(w2), 0);
  r = EditWith<Stage::UI>(stage, [&](Stage::UI &s) {
    OwnListBox *excavated = Page<Stage::UI::WaterTablesPage>(s, 3)->GetList(1);
    EXPECT_EQ(Ticks(excavated), (std::vector<bool>{true, true}));
    // The ticks are read for each side separately: W1 is only on the excavated side, W2 now on
    // both.
    EXPECT_EQ(Ticks(Page<Stage::UI::WaterTablesPage>(s, 3)->GetList(0)), (std::vector<bool>{false, true}));
    s.SelectTab(3);
    // Both entries are ticked when the sheet opens, so a click on each clears it.
    Tick(excavated, 0);
    Tick(excavated, 1);
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(Names(stage.Side(1)), (std::vector<std::string>{"Excavation 1"}));
  EXPECT_EQ(Names(stage.Side(0)), (std::vector<std::string>{"Ground 1", "W2"}));
  (void)w1;
}

// The removal of a family before the ticked objects go back is silent:
// checked on the stage itself, without a sheet.
TEST_F(StageSheetTest, FamilyRemovalsAreSilentAndTouchOneSide) {
  auto *w = kept.Keep(NewWaterTable(2.0));
  auto *b0 = kept.Keep(new Borehole("B0"));
  auto *b1 = kept.Keep(new Borehole("B1"));
  auto *prop = kept.Keep(NewProp(1.0));
  auto *anchor = kept.Keep(NewAnchor(1.5));
  auto *load = kept.Keep(NewLoad(0.5));
  // The same water table goes on both sides and has to survive every removal below, as it belongs
  // to none of the removed families.
  stage.Add(static_cast<EngineeringObject *>(w), 0);
  stage.Add(static_cast<EngineeringObject *>(w), 1);
  stage.Add(static_cast<EngineeringObject *>(b0), 0);
  stage.Add(static_cast<EngineeringObject *>(b1), 1);
  stage.Add(prop);
  stage.Add(anchor);
  stage.Add(load);
  stage.ClearMessages();
  // Comes after the adds, since a successful Add drops the results and there would be nothing left
  // to observe.
  stage.AddCommand(7, new ResultCommand(stage));
  // Takes a side because boreholes may stand on either one: B0 goes and B1 stays. Anchors, props
  // and loads have one permitted side each, so their removals need no argument.
  stage.RemoveBoreholes(0);
  stage.RemoveAnchors();
  EXPECT_EQ(Names(stage.Side(0)), (std::vector<std::string>{"Water 1"}));
  EXPECT_EQ(Names(stage.Side(1)), (std::vector<std::string>{"Water 1", "B1", "Prop 1", "Load 1"}));
  stage.RemoveProps();
  stage.RemoveLoads();
  stage.RemoveBoreholes(1);
  EXPECT_EQ(Names(stage.Side(1)), (std::vector<std::string>{"Water 1"}));
  EXPECT_TRUE(MessagesOf(stage).empty());
  // Unlike Remove and RemoveIf, these removals leave the results alone. The page can therefore
  // clear a family and put the ticked objects back without reporting each step.
  EXPECT_TRUE(stage.HasResults());
}

TEST_F(StageSheetTest, LoadsAndSupportsPagesOfferTheirSidesOnly) {
  auto *l1 = Doc(NewLoad(0.5, "L1"));
  auto *l2 = Doc(NewLoad(1.0, "L2"));
  auto *p1 = Doc(NewProp(1.0, "P1"));
  auto *a1 = Doc(NewAnchor(2.0, "A1"));
  auto *p2 = Doc(NewProp(3.0, "P2"));
  stage.Add(l2);
  stage.Add(p1);
  stage.Add(p2);
  int r = EditWith<Stage::UI>(stage, [&](Stage::UI &s) {
    auto *loads = Page<Stage::UI::LoadsPage>(s, 5);
    // A Qt widget counts as visible only when all its parents are shown. Without selecting the tab
    // first, the checks for hidden controls would pass for the wrong reason.
    s.SelectTab(5);
    // Loads may not stand on the retained side, so that list is hidden and disabled together with
    // control 301.
    EXPECT_FALSE(loads->GetList(0)->GetHandle()->isVisible());
    EXPECT_FALSE(loads->GetList(0)->IsWindowEnabled());
    EXPECT_FALSE(loads->GetDlgItem(301)->isVisible());
    EXPECT_TRUE(loads->GetList(1)->GetHandle()->isVisible());
    EXPECT_EQ(Items(loads->GetList(1)), (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(Ticks(loads->GetList(1)), (std::vector<bool>{false, true}));
    Tick(loads->GetList(1), 0);

    auto *supports = Page<Stage::UI::SupportsPage>(s, 6);
    s.SelectTab(6);
    EXPECT_EQ(Items(supports->GetAnchorList()), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(Items(supports->GetPropList()), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(Ticks(supports->GetPropList()), (std::vector<bool>{true, true}));
    // Anchors go to side 0 and props to side 1, although both lists are on one page.
    Tick(supports->GetAnchorList(), 0);
    Tick(supports->GetPropList(), 0);  // P1 off
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(Names(stage.Side(0)), (std::vector<std::string>{"A1"}));
  // L2 was on the stage before L1 was ticked, yet L1 comes first: the family is written anew in
  // document order. P1 was unticked and is gone.
  EXPECT_EQ(Names(stage.Side(1)), (std::vector<std::string>{"L1", "L2", "P2"}));
  (void)l1, (void)a1;
}

TEST_F(StageSheetTest, BoreholeListsHoldOneTickEach) {
  auto *a = Doc(new Borehole("A"));
  auto *b = Doc(new Borehole("B"));
  stage.Add(static_cast<EngineeringObject *>(a), 1);
  int r = EditWith<Stage::UI>(stage, [&](Stage::UI &s) {
    auto *page = Page<Stage::UI::BoreholesPage>(s, 2);
    s.SelectTab(2);
    SingleSelectList *retained = page->GetList(0);
    EXPECT_EQ(Ticks(page->GetList(1)), (std::vector<bool>{true, false}));
    // The second tick must take the first one off, leaving {false, true}. A third click on the
    // entry that is already ticked clears it, so having no borehole is possible too.
    Tick(retained, 0);
    Tick(retained, 1);
    EXPECT_EQ(Ticks(retained), (std::vector<bool>{false, true}));
    Tick(retained, 1);
    EXPECT_EQ(Ticks(retained), (std::vector<bool>{false, false}));
    // On the name, right of the check box: the current item moves, no tick
    // changes. The box's right edge is the strip's height.
    Tick(retained, 0);
    const int edge = retained->GetCheckStrip()->Height();
    TRect second = retained->GetItemRect(1);
    // The x at the edge is the first pixel outside the box and edge - 1 the last one inside. With
    // a strip 16 high, 16 only moves the current item and 15 ticks.
    Click(retained, edge, second.top + 2);
    EXPECT_EQ(retained->GetSelIndex(), 1);
    EXPECT_EQ(Ticks(retained), (std::vector<bool>{true, false}));
    Click(retained, edge - 1, second.top + 2);
    EXPECT_EQ(Ticks(retained), (std::vector<bool>{false, true}));
    // Keys move the current item only.
    retained->List()->setFocus();
    for (int key : {Qt::Key_Up, Qt::Key_Space, Qt::Key_Down, Qt::Key_Space}) {
      // Space is sent with its text, as a real key press has it. An ordinary checkable list would
      // toggle on it, while here the ticks must stay as they were.
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "");
      QApplication::sendEvent(retained->List(), &press);
    }
    EXPECT_EQ(Ticks(retained), (std::vector<bool>{false, true}));
    // The same borehole ticked on the excavated side too.
    Tick(page->GetList(1), 0);
    Tick(page->GetList(1), 1);
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(stage.GetBorehole(0), b);
  EXPECT_EQ(stage.GetBorehole(1), b);
  // Each side holds B once and nothing else, so A has left the excavated side.
  EXPECT_EQ(Names(stage.Side(0)), (std::vector<std::string>{"B"}));
  EXPECT_EQ(Names(stage.Side(1)), (std::vector<std::string>{"B"}));
}

TEST_F(StageSheetTest, WithoutBoreholesBothListsAreDisabledAndOkRemovesNone) {
  auto *ground = Doc(NewGround());
  stage.Add(ground);
  EditWith<Stage::UI>(stage, [&](Stage::UI &s) {
    auto *page = Page<Stage::UI::BoreholesPage>(s, 2);
    // With nothing to offer, neither side's list can be used, yet OK still runs through the page
    // and must leave the ground in place.
    for (int side : {0, 1}) EXPECT_FALSE(page->GetList(side)->IsWindowEnabled());
    Press(s, IDOK);
  });
  EXPECT_EQ(Names(stage.Side(0)), (std::vector<std::string>{"Ground 1"}));
}

}  // namespace
