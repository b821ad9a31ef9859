// Menu resources, their edits, context menus through the prompter, merged
// menu bars and accelerator tables.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "menu.h"
#include "prompter.h"
#include "window.h"

namespace {

// The module is built on the first call and then shared, so the tests load by number from the same
// resources: menu 220 and accelerator table 100 exist, while menu 999 and table 7 are expected to
// throw.
TModule &TestModule() {
  static TModule m("uitest", reinterpret_cast<const void *>(&TestModule));
  return m;
}

// An empty result means the text was accepted, so a case that should fail but parses shows up as a
// mismatch. Exceptions other than TXOwl pass through and fail the calling test.
std::string ParseError(const std::string &text) {
  try {
    TMenu::Parse(text, "test.menu");
  } catch (const TXOwl &e) {
    return e.what();
  }
  return "";
}

// Has commands for 24322 and 16105 and an enabler for 16104, but nothing for 16401, so the tests
// can tell an entry greyed for want of a handler from one an enabler greys. The handlers capture
// this, so the object must outlive the menus filled for it.
class Owner : public TWindow {
 public:
  Owner() : TWindow(nullptr, "Owner") {
    SetCommand(24322, [this] { chosen.push_back(24322); });
    SetCommand(16105, [this] { chosen.push_back(16105); });
    SetEnabler(16104, [this](TCommandEnabler &ce) { ce.Enable(sortEnabled); });
  }
  std::vector<int> chosen;
  bool sortEnabled = true;
};

// Looks only at the menu's own actions, not deeper ones, and compares the text with its ampersand,
// so "Sort" would not find "&Sort".
QMenu *SubMenu(QMenu *menu, const QString &title) {
  for (QAction *a : menu->actions())
    if (a->menu() && a->text() == title) return a->menu();
  return nullptr;
}

}  // namespace

TEST(MenuResource, ReadsPopupsEntriesSeparatorsAndFlags) {
  TMenu menu = TMenu::Load(TestModule(), 220);
  ASSERT_EQ(menu.GetMenuItemCount(), 2);
  EXPECT_EQ(menu.GetMenuItemID(0), -1);  // a popup
  const TMenu *popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->GetMenuItemCount(), 6);
  EXPECT_EQ(popup->GetMenuItemID(0), 16401);
  EXPECT_EQ(popup->GetMenuItemID(2), 0);  // the separator
  // A flyout and a position past the end both give -1, and a separator gives 0, so the id alone
  // does not show whether position 5 exists; the count does.
  EXPECT_EQ(popup->GetMenuItemID(5), -1);
  EXPECT_EQ(popup->GetMenuItemID(6), -1);  // past the end
  EXPECT_EQ(menu.GetMenuString(24322, MF_BYCOMMAND), "Cu&t\tCtrl+X");
  EXPECT_EQ(menu.GetMenuString(16104, MF_BYCOMMAND), "By &Type");  // found in the flyout
  EXPECT_EQ(menu.GetMenuString(1, MF_BYPOSITION), "Second");
  EXPECT_EQ(menu.GetMenuState(24323, MF_BYCOMMAND), unsigned(MF_GRAYED));
  EXPECT_EQ(menu.GetMenuState(16104, MF_BYCOMMAND), unsigned(MF_CHECKED));
  // An unknown id gives all bits set, so the result must be compared with unsigned(-1) before it
  // is masked: masking with MF_GRAYED would make a missing entry look greyed.
  EXPECT_EQ(menu.GetMenuState(99, MF_BYCOMMAND), unsigned(-1));
  // A flyout answers to the id one below its first entry's.
  EXPECT_EQ(TMenu::PopupCommandId(popup->Items()[5]), 16104);
  // The popup starts with 16401, which gives 16400. The flyout starts with 16105, so its 16104 is
  // also the id of its own second entry, "By &Type".
  EXPECT_EQ(TMenu::PopupCommandId(menu.Items()[0]), 16400);
}

TEST(MenuResource, MalformedTextsNameTheirLine) {
  const struct {
    const char *text;
    const char *message;
  } cases[] = {
      {"POPUP \"A\"\n  MENUITEM \"B\" 1\n", "test.menu: a popup is not closed with END"},
      {"POPUP \"A\"\nEND\nEND\n", "test.menu:3: END without a popup"},
      {"ITEM \"A\" 1\n", "test.menu:1: unknown item ITEM"},
      {"POPUP \"A\"\n MENUITEM \"B\"\nEND\n", "test.menu:2: a word is missing"},
      {"POPUP \"A\"\n MENUITEM \"B\" 0\nEND\n", "test.menu:2: an entry's id must be positive"},
      {"POPUP \"A\"\n MENUITEM \"B\" 3 BOLD\nEND\n", "test.menu:2: unknown entry flag BOLD"},
      {"POPUP \"A\"\n MENUITEM LINE\nEND\n", "test.menu:2: an entry needs a text and an id, or SEPARATOR"},
      {"POPUP \"A\nEND\n", "test.menu:1: a text is not closed"},
      {"POPUP \"A\" 7\nEND\n", "test.menu:1: a popup takes only GRAYED"},
      {"POPUP \"A\"\nEND x\n", "test.menu:2: unexpected text after END"},
  };
  // An unclosed popup is noticed only when the text ends, which is why that message alone carries
  // no line number.
  for (const auto &c : cases) EXPECT_EQ(ParseError(c.text), c.message) << c.text;
  std::string deep;
  // None of these 40 popups is closed, so the depth limit has to stop the parse before the missing
  // END is noticed.
  for (int i = 0; i < 40; ++i) deep += "POPUP \"x\"\n";
  EXPECT_NE(ParseError(deep).find("popups nest too deeply"), std::string::npos);
  // Comments, blank lines and CRLF endings are skipped, and a text with no entries at all is still
  // a valid menu.
  EXPECT_EQ(ParseError("# only a comment\r\n\r\n"), "");
  EXPECT_THROW(TMenu::Load(TestModule(), 999), TXOwl);
}

TEST(MenuResource, EditsByCommandReachIntoFlyouts) {
  TMenu menu = TMenu::Load(TestModule(), 220);
  TMenu *popup = menu.GetSubMenu(0);
  popup->AppendMenu(MF_SEPARATOR);
  popup->AppendMenu(MF_STRING, 17301, "Soil");
  EXPECT_EQ(popup->GetMenuItemCount(), 8);
  EXPECT_EQ(popup->GetMenuItemID(7), 17301);
  // Insert before an entry of the flyout, then delete one there.
  EXPECT_TRUE(menu.InsertMenu(16104, MF_BYCOMMAND, 16106, "By &Date"));
  // The pointer leads into the menu's own tree, not to a copy: the delete made through menu below
  // is seen through sort, where 16106 moves from position 1 to 0.
  const TMenu *sort = popup->GetSubMenu(5);
  ASSERT_EQ(sort->GetMenuItemCount(), 3);
  EXPECT_EQ(sort->GetMenuItemID(1), 16106);
  EXPECT_TRUE(menu.DeleteMenu(16105, MF_BYCOMMAND));
  EXPECT_EQ(sort->GetMenuItemID(0), 16106);
  EXPECT_FALSE(menu.DeleteMenu(16105, MF_BYCOMMAND));
  // With MF_BYCOMMAND the 1 is an id, not a position. No entry carries it, so nothing is inserted.
  EXPECT_FALSE(menu.InsertMenu(1, MF_BYCOMMAND, 2, "x"));
  EXPECT_TRUE(menu.ModifyMenu(24322, MF_BYCOMMAND, "Cut &Object"));
  EXPECT_EQ(menu.GetMenuString(24322, MF_BYCOMMAND), "Cut &Object");
  // Each of these calls returns the state before the change. The first finds the entry grey and
  // enables it; the second returns 0, which proves the first took effect, and greys it again. An
  // unknown id gives -1.
  EXPECT_EQ(menu.EnableMenuItem(24323, MF_BYCOMMAND | MF_ENABLED), int(MF_GRAYED));
  EXPECT_EQ(menu.EnableMenuItem(24323, MF_BYCOMMAND | MF_GRAYED), 0);
  EXPECT_EQ(menu.CheckMenuItem(16104, MF_BYCOMMAND | MF_UNCHECKED), int(MF_CHECKED));
  EXPECT_EQ(menu.EnableMenuItem(4242, MF_BYCOMMAND), -1);
  // Removing a whole popup by position.
  EXPECT_TRUE(menu.DeleteMenu(1, MF_BYPOSITION));
  EXPECT_EQ(menu.GetMenuItemCount(), 1);
  // The same call fails the second time because only position 0 is left.
  EXPECT_FALSE(menu.DeleteMenu(1, MF_BYPOSITION));
}

TEST(MenuResource, QtMenusCarryCommandsAndFlyoutEnablers) {
  Owner owner;
  owner.Create();
  TMenu menu = TMenu::Load(TestModule(), 220);
  QMenu shown;
  // The owner is passed along because a chosen action has to send its command somewhere: the
  // triggers below end up in owner.chosen.
  menu.GetSubMenu(0)->Fill(&shown, &owner);
  const auto actions = shown.actions();
  ASSERT_EQ(actions.size(), 6);
  EXPECT_EQ(TWindow::ActionCommand(actions[0]), 16401);
  EXPECT_TRUE(actions[2]->isSeparator());
  EXPECT_FALSE(actions[4]->isEnabled());  // greyed in the resource
  EXPECT_EQ(actions[3]->text(), QString("Cu&t\tCtrl+X"));
  QMenu *sort = SubMenu(&shown, "&Sort");
  ASSERT_NE(sort, nullptr);
  EXPECT_EQ(TMenu::PopupCommand(sort->menuAction()), 16104);
  EXPECT_TRUE(sort->actions()[1]->isChecked());

  // Choosing routes the command from the owner.
  actions[3]->trigger();
  sort->actions()[0]->trigger();
  // The order matters as well as the ids: the entry of the popup was triggered first, then the
  // first entry of the flyout.
  EXPECT_EQ(owner.chosen, (std::vector<int>{24322, 16105}));

  // An enabler of the flyout's id greys the whole flyout; without one the
  // flyout keeps its state, while commands nobody handles are greyed.
  owner.sortEnabled = false;
  // Emitting the signal by hand runs the enablers as opening the menu would, without showing
  // anything. A change to sortEnabled reaches the actions only at the next such signal.
  emit shown.aboutToShow();
  EXPECT_FALSE(sort->menuAction()->isEnabled());
  // 24322 has a command but no enabler, and that is enough to keep it enabled.
  EXPECT_TRUE(actions[3]->isEnabled());
  EXPECT_FALSE(actions[0]->isEnabled());  // 16401 has no handler here
  owner.sortEnabled = true;
  emit shown.aboutToShow();
  EXPECT_TRUE(sort->menuAction()->isEnabled());

  QMenuBar bar;
  menu.Fill(&bar, &owner);
  ASSERT_EQ(bar.actions().size(), 2);
  EXPECT_EQ(bar.actions()[1]->text(), QString("Second"));
  EXPECT_EQ(TMenu::PopupCommand(bar.actions()[1]), 16999);
}

TEST(PopupMenu, TrackingGoesThroughThePrompter) {
  Owner owner;
  owner.Create();
  TPopupMenu popup = TPopupMenu::LoadFirst(TestModule(), 220);
  EXPECT_EQ(popup.GetMenuItemID(0), 16401);
  // The prompter is not passed to TrackPopupMenu, yet it answers for it, so it must be alive while
  // the popups are tracked.
  TScriptedPrompter prompter;

  prompter.menuAnswer = 24322;
  // TPM_RETURNCMD makes the call return the chosen id and leave the routing to the caller. Without
  // that flag the command is routed to the owner and the result is just 1.
  EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, QPoint(30, 40), &owner), 24322);
  EXPECT_TRUE(owner.chosen.empty());  // answered, not routed
  EXPECT_EQ(popup.TrackPopupMenu(TPM_RIGHTBUTTON, QPoint(5, 6), &owner), 1);
  EXPECT_EQ(owner.chosen, std::vector<int>{24322});
  ASSERT_EQ(prompter.menus.size(), 2u);
  EXPECT_EQ(prompter.menus[1]->GetMenuString(0, MF_BYPOSITION), "Properties...");
  EXPECT_EQ(prompter.menuPoints[0], std::make_pair(30, 40));

  prompter.menuAnswer = 0;  // dismissed
  EXPECT_EQ(popup.TrackPopupMenu(0, QPoint(), &owner), 0);
  // Still the one command from the earlier choice: a dismissed menu routes nothing.
  EXPECT_EQ(owner.chosen.size(), 1u);

  TMenu noPopup = TMenu::Parse("MENUITEM \"A\" 1\n", "x");
  // Position 0 exists but holds a plain entry, so there is no submenu to return.
  EXPECT_EQ(noPopup.GetSubMenu(0), nullptr);
}

TEST(MenuDescr, ChildGroupsReplaceTheFramesOwn) {
  TMenu frameMenu = TMenu::Parse(
      "POPUP \"&File\"\n MENUITEM \"&New\" 24331\nEND\n"
      "POPUP \"&Edit\"\n MENUITEM \"Cu&t\" 24322\nEND\n"
      "POPUP \"&View\"\n MENUITEM \"Toolbar\" 32041\nEND\n"
      "POPUP \"&Create\"\n MENUITEM \"&Soil...\" 16305\nEND\n"
      "POPUP \"&Design\"\n MENUITEM \"CP&2\" 16501\nEND\n"
      "POPUP \"&Window\"\n MENUITEM \"&Tile\" 24362\nEND\n"
      "POPUP \"&Help\"\n MENUITEM \"&Contents\" 16901\nEND\n",
      "frame");
  // File 1, Edit 1, Container 1, Object 2, Window 1, Help 1.
  TMenuDescr frame(frameMenu, 1, 1, 1, 2, 1, 1);
  // The counts share out the popups from left to right: 1 + 1 + 1 + 2 + 1 + 1 makes all seven, and
  // the object group gets the fourth and fifth, "&Create" and "&Design".
  EXPECT_EQ(frame.GroupItems(TMenuDescr::ObjectGroup).size(), 2u);
  TMenuDescr view(TMenu::Parse("POPUP \"&View\"\n MENUITEM \"All &Objects\" 16201\nEND\n", "view"), 0, 0, 1, 0,
                  0, 0);
  // A group the child has popups for replaces the frame's; a group it counts as 0 keeps the
  // frame's popups. Here only the container group changes, so the total stays at seven.
  TMenuDescr merged = frame.Merge(view);
  ASSERT_EQ(merged.GetMenuItemCount(), 7);
  EXPECT_EQ(merged.GetMenuString(2, MF_BYPOSITION), "&View");
  // Both menus call this popup "&View", so only the id shows whose it is: 16201 is the child's,
  // 32041 was the frame's.
  EXPECT_EQ(merged.GetSubMenu(2)->GetMenuItemID(0), 16201);
  EXPECT_EQ(merged.GetMenuString(4, MF_BYPOSITION), "&Design");
  EXPECT_EQ(merged.GetMenuString(6, MF_BYPOSITION), "&Help");
  EXPECT_EQ(merged.GetGroupCount(TMenuDescr::ContainerGroup), 1);

  // Counts beyond the popups there are take what exists.
  TMenuDescr shortMenu(TMenu::Parse("POPUP \"&File\"\nEND\n", "short"), 1, 3, 0, 0, 0, 0);
  EXPECT_EQ(shortMenu.GroupItems(TMenuDescr::EditGroup).size(), 0u);
  // "&File" from the short menu and "&View" from the child make two.
  EXPECT_EQ(shortMenu.Merge(view).GetMenuItemCount(), 2);
}

TEST(AccelTable, KeysAndCommands) {
  TAccelTable table = TAccelTable::Load(TestModule(), 100);
  ASSERT_EQ(table.Entries().size(), 4u);
  EXPECT_EQ(table.Find(QKeySequence(Qt::CTRL | Qt::Key_S)), 24333);
  EXPECT_EQ(table.Find(QKeySequence(Qt::SHIFT | Qt::Key_Insert)), 24324);
  EXPECT_EQ(table.Find(QKeySequence(Qt::Key_F2)), 24351);
  EXPECT_EQ(table.Find(QKeySequence(Qt::CTRL | Qt::Key_Delete)), 24326);
  // 0 can stand for "no such key" because the parser refuses ids that are not positive.
  EXPECT_EQ(table.Find(QKeySequence(Qt::Key_F3)), 0);

  const struct {
    const char *text;
    const char *message;
  } bad[] = {
      {"Ctrl+S\n", "acc:1: a word is missing"},
      {"Ctrl+Q+Z+Y+W+V 3\n", "acc:1: 'Ctrl+Q+Z+Y+W+V' is not a key combination"},
      {"Ctrl+S 0\n", "acc:1: an accelerator's id must be positive"},
      {"F2 1\nF2 2\n", "acc:2: 'F2' is given twice"},
      {"F2 1 x\n", "acc:1: unexpected text after the id"},
  };
  for (const auto &c : bad) {
    // Stays empty when the text parses without an error, so a bad table that is accepted fails the
    // comparison.
    std::string message;
    try {
      TAccelTable::Parse(c.text, "acc");
    } catch (const TXOwl &e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message) << c.text;
  }
  EXPECT_THROW(TAccelTable::Load(TestModule(), 7), TXOwl);
}
