// The borehole's sheet: its Layers page moving the document's layers in
// and out of the borehole and up and down, run offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include <list>
#include <string>
#include <vector>

#include "borehole.h"
#include "boreholeui.h"
#include "layer.h"
#include "sheet_testing.h"

namespace {

using Length = Borehole::Length;

class BoreholeSheetTest : public ::testing::Test {
 protected:
  // The layers are declared before the borehole and the object list that point to them, so they
  // are destroyed after both.
  DrainedLayer a{"A", Length(2.0), Angle(0.0), Layer::Ratio(1.0), nullptr};
  DrainedLayer b{"B", Length(3.0), Angle(0.0), Layer::Ratio(1.0), nullptr};
  DrainedLayer c{"C", Length(1.0), Angle(0.0), Layer::Ratio(1.0), nullptr};
  Borehole bh{"BH1"};
  // Stands for the document. The borehole starts with B alone, so the page has A and C left to
  // offer.
  std::list<EngineeringObject *> objects{&a, &b, &c, &bh};
  Length datum{0.0};
  TScriptedPrompter prompter;

  void SetUp() override { bh.AddLayer(&b); }
  // Runs the sheet on bh with the Layers tab already selected, and returns the sheet's result. The
  // ASSERT leaves only the inner lambda, which keeps check from being called with a null page.
  int Edit(std::function<void(Borehole::UI &, Borehole::UI::LayersPage &)> check) {
    return EditWith<Borehole::UI>(bh, datum, objects, true, [&](Borehole::UI &s) {
      s.SelectTab(1);
      ASSERT_NE(s.GetLayersPage(), nullptr);
      check(s, *s.GetLayersPage());
    });
  }
  // Keeps the rows in list order, so comparing the result checks the order as well as the
  // contents.
  static std::vector<std::string> Items(OwnListBox *box) {
    std::vector<std::string> v;
    for (int i = 0; i < box->GetCount(); ++i) v.push_back(box->GetItemText(i));
    return v;
  }
  static std::vector<std::string> Names(const std::list<Layer *> &layers) {
    std::vector<std::string> v;
    for (const Layer *l : layers) v.push_back(l->Name());
    return v;
  }
  static bool Enabled(Borehole::UI::LayersPage &p, int id) { return p.GetDlgItem(id)->isEnabled(); }
  using V = std::vector<std::string>;
};

TEST_F(BoreholeSheetTest, TabsListsAndAddAll) {
  int r = Edit([&](Borehole::UI &s, Borehole::UI::LayersPage &p) {
    EXPECT_EQ(s.GetCaption(), "Properties of BH1");
    EXPECT_EQ(s.GetHelpTopic(), 28u);
    std::vector<std::string> tabs;
    for (int i = 0; i < s.GetEntryCount(); ++i) tabs.push_back(s.GetTabs()->GetTabText(i));
    EXPECT_EQ(tabs, (V{"General", "Layers", "Notes", "Defaults"}));
    EXPECT_EQ(Items(p.AvailableList()), (V{"A", "C"}));
    EXPECT_EQ(Items(p.ChosenList()), (V{"B"}));
    for (const std::string &f : GrabEveryPage(s, "borehole")) RecordProperty("screenshot", f);
    // Adding all appends behind B in the order of the available list, giving B, A, C. With nothing
    // left to add, both adding buttons go grey.
    Press(p, 505);  // >>
    EXPECT_EQ(Items(p.ChosenList()), (V{"B", "A", "C"}));
    EXPECT_TRUE(Items(p.AvailableList()).empty());
    EXPECT_FALSE(Enabled(p, 505));
    EXPECT_FALSE(Enabled(p, 504));
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  // Read after the sheet has closed with OK, which is when the edited order must have reached the
  // borehole itself.
  EXPECT_EQ(Names(bh.Layers()), (V{"B", "A", "C"}));
}

TEST_F(BoreholeSheetTest, UpAndDownEnableAtTheEndsAndNeedASelection) {
  bh.AddLayer(&a);
  bh.AddLayer(&c);
  Edit([&](Borehole::UI &, Borehole::UI::LayersPage &p) {
    struct Case {
      int selection;
      // Selection -1 means no row. Up needs a row above and Down a row below, so of the three rows
      // 0 refuses Up and 2 refuses Down, while Remove needs only a selection.
      bool up, down, remove;
    } cases[] = {{-1, false, false, false}, {0, false, true, true}, {1, true, true, true}, {2, true, false, true}};
    for (const Case &k : cases) {
      p.ChosenList()->SetSelIndex(k.selection);
      // The selection was set from code, so the button states are brought up to date explicitly
      // before they are read.
      p.UpdateButtons();
      EXPECT_EQ(Enabled(p, 502), k.up) << k.selection;
      EXPECT_EQ(Enabled(p, 503), k.down) << k.selection;
      EXPECT_EQ(Enabled(p, 506), k.remove) << k.selection;
    }
    EXPECT_TRUE(Enabled(p, 507));
    p.ChosenList()->SetSelIndex(0);
    Press(p, 503);  // Down: B below A, still selected
    EXPECT_EQ(Items(p.ChosenList()), (V{"A", "B", "C"}));
    EXPECT_EQ(p.ChosenList()->GetSelIndex(), 1);
    Press(p, 502);  // Up again
    EXPECT_EQ(Items(p.ChosenList()), (V{"B", "A", "C"}));
    EXPECT_EQ(p.ChosenList()->GetSelIndex(), 0);
    Press(p, 507);  // <<: the borehole's layers follow the available ones
    EXPECT_TRUE(bh.IsEmpty() == false);  // the clone changed, not the borehole
    // The available list was empty before, so it takes over the chosen order B, A, C and not the
    // document's order A, B, C.
    EXPECT_EQ(Items(p.AvailableList()), (V{"B", "A", "C"}));
    EXPECT_FALSE(Enabled(p, 507));
    EXPECT_FALSE(Enabled(p, 502));
  });
  // Cancel: the borehole keeps its layers.
  EXPECT_EQ(Names(bh.Layers()), (V{"B", "A", "C"}));
}

TEST_F(BoreholeSheetTest, RemoveAndAddActOnTheSelectedPosition) {
  Edit([&](Borehole::UI &s, Borehole::UI::LayersPage &p) {
    p.ChosenList()->SetSelIndex(0);
    Press(p, 506);  // <-- on B: last of the available list, selected
    // B goes to the end, not back to its document place between A and C.
    EXPECT_EQ(Items(p.AvailableList()), (V{"A", "C", "B"}));
    EXPECT_EQ(p.AvailableList()->GetSelIndex(), 2);
    EXPECT_TRUE(Items(p.ChosenList()).empty());
    // Row 1 is now C, as the list reads A, C, B.
    p.AvailableList()->SetSelIndex(1);
    Press(p, 504);  // --> on C
    EXPECT_EQ(Items(p.ChosenList()), (V{"C"}));
    EXPECT_EQ(p.ChosenList()->GetSelIndex(), 0);
    EXPECT_EQ(Items(p.AvailableList()), (V{"A", "B"}));
    Press(s, IDOK);
  });
  EXPECT_EQ(Names(bh.Layers()), (V{"C"}));
}

TEST_F(BoreholeSheetTest, ClickingAnItemEnablesItsSingleItemButton) {
  // A click on an item, as the user makes it, in each list.
  auto click = [](OwnListBox *box, int row) {
    auto *list = box->List();
    QWidget *view = list->viewport();
    // The item's rectangle is in viewport coordinates, which is why the events below go to the
    // viewport and not to the list widget.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers before it returns, so the selection and the buttons can be checked right
    // after the click, and the event can live on the stack.
    QApplication::sendEvent(view, &press);
    // The held-buttons argument is NoButton because the left button is already up when a release
    // is reported.
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
  };
  Edit([&](Borehole::UI &, Borehole::UI::LayersPage &p) {
    // Neither list starts with a selected row, so both single-item buttons begin disabled and the
    // clicks must be what enables them.
    EXPECT_FALSE(Enabled(p, 504));
    EXPECT_FALSE(Enabled(p, 506));
    click(p.AvailableList(), 1);
    EXPECT_EQ(p.AvailableList()->GetSelIndex(), 1);
    EXPECT_TRUE(Enabled(p, 504));  // -->
    click(p.ChosenList(), 0);
    EXPECT_EQ(p.ChosenList()->GetSelIndex(), 0);
    EXPECT_TRUE(Enabled(p, 506));  // <--
  });
}

TEST_F(BoreholeSheetTest, TwoLayersOfOneNameAreToldApartByPosition) {
  // Shares its name with the fixture's first layer, so only the pointer tells the two apart.
  DrainedLayer a2{"A", Length(5.0), Angle(0.0), Layer::Ratio(1.0), nullptr};
  objects.push_back(&a2);
  bh.AddLayer(&a);
  bh.AddLayer(&c);
  Borehole twin("Twin");
  twin.AddLayer(&a);
  twin.AddLayer(&b);
  twin.AddLayer(&a2);
  objects.push_back(&twin);
  // Available: the second A is chosen from behind the first.
  Edit([&](Borehole::UI &s, Borehole::UI::LayersPage &p) {
    // The borehole already holds B, the first A and C, so the single row left is a2. A lookup by
    // name could find the first A, which is already in the borehole.
    EXPECT_EQ(Items(p.AvailableList()), (V{"A"}));
    p.AvailableList()->SetSelIndex(0);
    Press(p, 504);
    Press(s, IDOK);
  });
  // Guards the call to back() below, and shows that a layer was really added.
  ASSERT_EQ(bh.Layers().size(), 4u);
  EXPECT_EQ(bh.Layers().back(), &a2);
  // Chosen: Up on the second A moves that one, not the first.
  EXPECT_EQ(EditWith<Borehole::UI>(twin, datum, objects, true,
                                   [&](Borehole::UI &s) {
                                     s.SelectTab(1);
                                     auto &p = *s.GetLayersPage();
                                     // The twin's rows read A, B, A, and row 2 is a2. Taking the
                                     // first A by name would pick the top row, which has nowhere
                                     // to go.
                                     p.ChosenList()->SetSelIndex(2);
                                     Press(p, 502);
                                     EXPECT_EQ(p.ChosenList()->GetSelIndex(), 1);
                                     Press(s, IDOK);
                                   }),
            IDOK);
  // Compares pointers because the names A, A, B would not show which of the two equally named
  // layers had moved.
  std::vector<const Layer *> order(twin.Layers().begin(), twin.Layers().end());
  EXPECT_EQ(order, (std::vector<const Layer *>{&a, &a2, &b}));
}

}  // namespace
