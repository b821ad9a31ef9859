// The drawing page's commands: the zoom steps and what the scale, tool
// and view items show for a page's state.
#include <gtest/gtest.h>

#include <vector>

#include "drawingcommands.h"
#include "menu.h"
#include "zuraradll.h"

using namespace DrawingCommands;

TEST(DrawingCommands, ZoomStepsAlongTheListAndStopsAtItsEnds) {
  struct Case {
    int scale, in, out;
  };
  // The numbers are the n of 1:n, so zooming in lowers them: from 250, in gives 100 and out gives
  // 500. The ends return themselves, 10 going in and 5000 going out. 200 is not one of the steps
  // and comes back unchanged both ways, not moved to a neighbour.
  const Case cases[] = {
      {10, 10, 25},     {25, 10, 50},      {50, 25, 100},    {100, 50, 250},   {250, 100, 500},
      {500, 250, 1000}, {1000, 500, 2500}, {2500, 1000, 5000}, {5000, 2500, 5000}, {200, 200, 200},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(ZoomedIn(c.scale), c.in) << c.scale;
    EXPECT_EQ(ZoomedOut(c.scale), c.out) << c.scale;
  }
}

TEST(DrawingCommands, ItemsFollowThePagesState) {
  DrawingPageState own;  // 1:250, its own range, pointer tool
  struct Case {
    const char *what;
    DrawingPageState state;
    int command;
    bool enabled, checked;
  };
  // Only the flag differs from own, so the scale stays 250 and its item must still be checked
  // while disabled.
  DrawingPageState follows = own;
  follows.followsBoard = true;
  DrawingPageState at10 = own, at5000 = own, zoomTool = own;
  at10.scale = 10;
  at5000.scale = 5000;
  zoomTool.tool = 2;
  // The scale commands are numbered in the order of the zoom steps, from 0 for 1:10: 10, 25, 50,
  // 100, 250. So Scale10 + 4 is 1:250 and Scale10 + 3 is 1:100.
  const Case cases[] = {
      {"its scale checked", own, Scale10 + 4, true, true},
      {"another scale", own, Scale10 + 3, true, false},
      {"following: the board's scale checked, disabled", follows, Scale10 + 4, false, true},
      {"following: no zooming", follows, ZoomIn, false, false},
      {"following: no zoom tool", follows, ToolsZoomOut, false, false},
      {"at 1:10 no zoom in", at10, ZoomIn, false, false},
      {"at 1:10 zoom out", at10, ZoomOut, true, false},
      {"at 1:5000 no zoom out", at5000, ToolsZoomOut, false, false},
      {"pointer tool", own, ToolsPointer, true, true},
      {"zoom-out tool chosen", zoomTool, ToolsZoomOut, true, true},
      {"pointer not chosen", zoomTool, ToolsPointer, true, false},
  };
  for (const Case &c : cases) {
    const auto ui = DrawingCommandUi(c.state, c.command);
    // The result can be empty, so this must stop the test before the dereferences below.
    ASSERT_TRUE(ui) << c.what;
    EXPECT_EQ(ui->enabled, c.enabled) << c.what;
    EXPECT_EQ(ui->checked, c.checked) << c.what;
  }
  EXPECT_FALSE(DrawingCommandUi(own, 16401)) << "the drawing window's, not the page's";

  DrawingPageState hidden = own;
  // The text names what a click would do, so a cleared flag gives "Show". The "Hide" cases use own
  // and rely on these flags being true by default.
  hidden.showRulers = hidden.showSoilColumns = hidden.showDatumLines = false;
  EXPECT_EQ(*DrawingCommandUi(own, ViewRulers)->text, "Hide Rulers");
  EXPECT_EQ(*DrawingCommandUi(hidden, ViewRulers)->text, "Show Rulers");
  EXPECT_EQ(*DrawingCommandUi(own, ViewSoilColumns)->text, "Hide Soil Columns");
  EXPECT_EQ(*DrawingCommandUi(hidden, ViewDatumLines)->text, "Show Datum Lines");
  EXPECT_TRUE(DrawingCommandUi(hidden, ViewDatumLines)->enabled);
}

TEST(DrawingCommands, ContextMenusOfTheLibraryCarryThePagesCommands) {
  struct Case {
    unsigned id;
    std::vector<int> commands;  // 0 for a separator
  };
  const Case cases[] = {
      {230, {2110, 2111, 2112, 2113, 2114, 2115, 2116, 2117, 2118, 0, 2130}},
      {231, {16401, 0, 2222}},
      {240, {16401, 16405, 0, 24322, 24323, 24325, 0, 2130, 2222, 2223}},
  };
  for (const Case &c : cases) {
    const TPopupMenu menu = TPopupMenu::LoadFirst(*ZURARADLL::Instance(), c.id);
    // A wrong count ends the test here, which keeps the index into commands within range in the
    // loop.
    ASSERT_EQ(menu.GetMenuItemCount(), static_cast<int>(c.commands.size())) << c.id;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
      EXPECT_EQ(menu.GetMenuItemID(i), c.commands[i]) << c.id << " " << i;
  }
  // Looked up by command id, since 2130 sits at position 10, after nine items and a separator.
  EXPECT_EQ(TPopupMenu::LoadFirst(*ZURARADLL::Instance(), 230).GetMenuString(2130, MF_BYCOMMAND), "Hide");
}
