// The tree pages (the messages page) and the list pages: their text form,
// the clipboard, saving as text, expanding, the context menu, and images
// loaded once.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include "clipboard.h"
#include "listpage.h"
#include "menu.h"
#include "message.h"
#include "messagespage.h"
#include "qvndll.h"
#include "tabstrip.h"
#include "workbook_testing.h"

namespace {

// A scenario holding A (with A1, and A2 holding A3) and B.
void AddTreeMessages(TestScenario &s) {
  // A3 lies two levels below A, which lets a test tell ExpandTo(1) from ExpandTo(2). The three
  // message classes used also account for the three icons counted later.
  auto *a = new CompoundMsg("A");
  a->Add(new InformationMsg("A1"));
  auto *a2 = new CompoundMsg("A2");
  a2->Add(new WarningMsg("A3"));
  a->Add(a2);
  s.AddMessage(a);
  s.AddMessage(new InformationMsg("B"));
}

// A list page that shows the lines it is given.
class LinesPage : public ListBoxPage {
 public:
  LinesPage(Scenario &s, TWindow *parent) : ListBoxPage(s, parent, nullptr, nullptr) {}
  std::string GetPageTitle() const override { return "Lines"; }
  TBitmap *CreatePicture() const override { return nullptr; }
  // Clears before adding, since tests refresh the same page repeatedly and old items would
  // otherwise pile up.
  void Refresh() override {
    GetList()->ClearList();
    std::stringstream text(lines);
    Add(text);
  }
  // Read anew at each Refresh, so a test sets it first and then refreshes.
  std::string lines;
};

class PagesTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    app = std::make_unique<TApplication>("Bastra", WorkbookAppDLL::Instance());
    book = std::make_unique<TestWorkbook>(doc, stage);
    // The screenshot test relies on this size for the tab strip's place and the picture's
    // dimensions.
    book->Attr.W = 400;
    book->Attr.H = 300;
  }
  // Undoes SetUp in reverse: the workbook goes while the application still exists, and the base
  // fixture goes last.
  void TearDown() override {
    book.reset();
    app.reset();
    WorkspaceTest::TearDown();
  }
  // The entry index is the current tab count, so the new page's tab is appended after those
  // already there. Passing 0 as the menu gives a page without a context menu.
  MessagesPage *AddMessagesPage(TResId menu = MessagesPage::MessagesMenu) {
    auto *p = new MessagesPage(stage, book.get(), nullptr, menu, nullptr);
    book->AddPage(p);
    book->AddPageEntry(book->GetTabCount(), Workbook::Table);
    return p;
  }
  // The window is created on the first call only, because GetHandle is needed for show; later
  // calls just switch the page.
  void Show(WorkbookPage *p) {
    if (!book->IsWindow()) {
      book->Create();
      book->GetHandle()->show();
    }
    book->SetCurrentPage(p);
  }
  // Asks for a command's state by routing an enabler through the window, so the page's own
  // enabling handlers decide the result.
  bool Enabled(TWindow &w, int id) {
    TCommandEnabler ce(id);
    w.RouteEnabler(ce);
    return ce.IsEnabled();
  }

  std::unique_ptr<TApplication> app;
  TFileDocument doc;
  TestScenario stage{"Stage 1"};
  std::unique_ptr<TestWorkbook> book;
};

}  // namespace

TEST_F(PagesTest, MessagesBecomeAnIndentedTreeThatRefreshesToTheSameTree) {
  AddTreeMessages(stage);
  MessagesPage *page = AddMessagesPage();
  Show(page);
  // One tab for each level below the top and a carriage return with line feed after each line, the
  // last included.
  const std::string expected = "A\r\n\tA1\r\n\tA2\r\n\t\tA3\r\nB\r\n";
  EXPECT_EQ(page->GetTreeText(), expected);
  // A refill has to replace the tree; appending would list A and B twice.
  page->Refresh();
  EXPECT_EQ(page->GetTreeText(), expected);
  EXPECT_EQ(page->GetPageTitle(), "Messages");
  EXPECT_EQ(book->GetTabStrip()->GetTabCaption(0), "Messages");
  EXPECT_FALSE(book->GetTabStrip()->GetTabPicture(0).isNull()) << "the program's picture 16299";

  // Three kinds of icon (compound, information, warning), each loaded once,
  // however often the tree is refilled.
  EXPECT_EQ(page->GetImages().GetImageCount(), 3);
  page->Refresh();
  EXPECT_EQ(page->GetImages().GetImageCount(), 3);
  // The information icon is already loaded for A1 and B, so asking for it returns the existing
  // index and the count stays at 3.
  const int info = page->GetImageIndex(*QVNDLL::Instance(), Message::InformationIcon);
  EXPECT_EQ(page->GetImageIndex(*QVNDLL::Instance(), Message::InformationIcon), info);
  EXPECT_EQ(page->GetImages().GetImageCount(), 3);
  EXPECT_EQ(page->GetImageIndex(*QVNDLL::Instance(), 4321), -1) << "no such bitmap";
  // The root's first child is A; its next sibling is B, as A1 and A2 are children of A.
  TTreeNode b = page->GetTree()->GetRoot().GetChild().GetNextSibling();
  EXPECT_EQ(b.GetText(), "B");
  EXPECT_EQ(b.GetImageIndex(), info);
  EXPECT_EQ(page->GetCommandTarget(), page->GetTree());
  // The focus the workbook gives its current page goes to the tree.
  book->SendMessage(ZURARAMsg::DoFocus);
  EXPECT_EQ(book->GetHandle()->focusWidget(), page->GetTree()->GetHandle());
}

TEST_F(PagesTest, CopySaveExpandAndCollapseNeedMessages) {
  MessagesPage *page = AddMessagesPage();
  Show(page);
  for (int id : {TreePage::CM_EDITCOPY, TreePage::CM_SAVEMESSAGESAS, TreePage::CM_EXPANDALLMESSAGES,
                 TreePage::CM_COLLAPSEALLMESSAGES})
    EXPECT_FALSE(Enabled(*page, id)) << id;
  EXPECT_EQ(page->GetTreeText(), "");

  AddTreeMessages(stage);
  // Messages added to the scenario after the page was shown are brought into the tree by this
  // refresh, and the four commands become available with them.
  page->Refresh();
  for (int id : {TreePage::CM_EDITCOPY, TreePage::CM_SAVEMESSAGESAS, TreePage::CM_EXPANDALLMESSAGES,
                 TreePage::CM_COLLAPSEALLMESSAGES})
    EXPECT_TRUE(Enabled(*page, id)) << id;

  page->RouteCommand(TreePage::CM_EDITCOPY);
  EXPECT_EQ(TClipboard::GetText(), "A\r\n\tA1\r\n\tA2\r\n\t\tA3\r\nB\r\n");

  TTreeNode a = page->GetTree()->GetRoot().GetChild();
  TTreeNode a2 = a.GetChild().GetNextSibling();
  // Level 1 opens A, which makes A2 visible but leaves it closed; level 2 opens A2 as well.
  page->ExpandTo(1);
  EXPECT_TRUE(a.IsExpanded());
  EXPECT_FALSE(a2.IsExpanded());
  page->ExpandTo(2);
  EXPECT_TRUE(a2.IsExpanded());
  // Collapsing closes nested items too, not just the top level, so A2 would not reappear open when
  // A is next opened.
  page->RouteCommand(TreePage::CM_COLLAPSEALLMESSAGES);
  EXPECT_FALSE(a.IsExpanded());
  EXPECT_FALSE(a2.IsExpanded());
  page->RouteCommand(TreePage::CM_EXPANDALLMESSAGES);
  EXPECT_TRUE(a.IsExpanded());
  EXPECT_TRUE(a2.IsExpanded());
}

TEST_F(PagesTest, SaveAsAsksBeforeReplacingAndReportsAFailedWrite) {
  AddTreeMessages(stage);
  MessagesPage *page = AddMessagesPage();
  Show(page);
  // The answer must be queued before the command, because the dialog runs inside RouteCommand and
  // takes it there.
  prompter.fileAnswers.push_back({Path("messages.txt"), 1});
  page->RouteCommand(TreePage::CM_SAVEMESSAGESAS);
  ASSERT_EQ(prompter.fileDialogs.size(), 1u);
  const TFileDialogRequest &r = prompter.fileDialogs[0];
  EXPECT_TRUE(r.save);
  EXPECT_TRUE(r.confirmOverwrite);
  EXPECT_EQ(r.caption, "Select a name for the messages file");
  EXPECT_EQ(r.defaultExt, "txt");
  ASSERT_EQ(r.types.size(), 2u);
  EXPECT_EQ(r.types[0].patterns, "*.txt");
  EXPECT_EQ(r.types[1].patterns, "*.*");
  EXPECT_EQ(Slurp(Path("messages.txt")), "A\r\n\tA1\r\n\tA2\r\n\t\tA3\r\nB\r\n");
  EXPECT_TRUE(prompter.boxes.empty());

  // The folder does not exist, so the write fails after the name was accepted; the one message box
  // must name the full path.
  prompter.fileAnswers.push_back({Path("missing/folder/messages.txt"), 1});
  page->RouteCommand(TreePage::CM_SAVEMESSAGESAS);
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_NE(prompter.boxes[0].text.find(Path("missing/folder/messages.txt")), std::string::npos);
  // Cancelled: nothing written, nothing said.
  page->RouteCommand(TreePage::CM_SAVEMESSAGESAS);
  EXPECT_EQ(prompter.boxes.size(), 1u);
}

TEST_F(PagesTest, RightClickShowsTheMessagesMenuAndAPageWithoutMenuShowsNone) {
  AddTreeMessages(stage);
  MessagesPage *page = AddMessagesPage();
  MessagesPage *bare = AddMessagesPage(0);
  Show(page);
  QTreeWidget *tree = page->GetTree()->GetTree();
  // Mouse events of a scrolling Qt widget arrive at its viewport, so the press is sent there.
  // sendEvent delivers it before returning, and the checks can follow directly.
  auto rightClick = [](QTreeWidget *t) {
    QWidget *vp = t->viewport();
    const QPoint at(5, 5);
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), QPointF(vp->mapToGlobal(at)), Qt::RightButton, Qt::RightButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &e);
  };
  // Plays the user's choice: the menu is recorded, and this id is returned as the entry picked.
  prompter.menuAnswer = TreePage::CM_EXPANDALLMESSAGES;
  rightClick(tree);
  ASSERT_EQ(prompter.menus.size(), 1u);
  const TMenu &menu = *prompter.menus[0];
  const std::vector<int> ids = {16687, 24323, 11846, 0, 11847, 11848};
  ASSERT_EQ(menu.GetMenuItemCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(menu.GetMenuItemID(i), ids[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(menu.GetMenuString(24323, MF_BYCOMMAND), "&Copy\tCtrl+C");
  EXPECT_EQ(menu.GetMenuString(16687, MF_BYCOMMAND), "Clea&r");
  // The chosen entry was routed: every item is open.
  EXPECT_TRUE(page->GetTree()->GetRoot().GetChild().IsExpanded());

  // The keyboard's menu key asks too, at the selected item.
  page->GetTree()->GetRoot().GetChild().SelectItem();
  prompter.menuAnswer = 0;
  // Sent to the tree itself, not its viewport, since key events go to the widget that holds the
  // focus.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
  QCoreApplication::sendEvent(tree, &key);
  EXPECT_EQ(prompter.menus.size(), 2u);

  book->SetCurrentPage(bare);
  rightClick(bare->GetTree()->GetTree());
  // Still 2, the count from the first page, so the click on the page without a menu asked for
  // none.
  EXPECT_EQ(prompter.menus.size(), 2u);
}

// The cases cover order, a trailing feed, a line of 5000 characters that must not be cut, and an
// empty text that must leave no items behind from the case before.
TEST_F(PagesTest, ListPageShowsEachLineWithItsPictureAndCopiesThemWithLineFeeds) {
  auto *page = new LinesPage(stage, book.get());
  book->AddPage(page);
  book->AddPageEntry(0, Workbook::List);
  struct Case {
    std::string text;
    std::vector<std::string> items;
  } cases[] = {{"first\nsecond\nthird", {"first", "second", "third"}},
               {"z\na\n", {"z", "a"}},  // in the order given; no empty item after the last feed
               {std::string(5000, 'x'), {std::string(5000, 'x')}},
               {"", {}}};
  Show(page);
  for (const Case &c : cases) {
    page->lines = c.text;
    page->Refresh();
    OwnListBox *list = page->GetList();
    ASSERT_EQ(list->GetCount(), static_cast<int>(c.items.size())) << c.text.substr(0, 20);
    for (int i = 0; i < list->GetCount(); ++i) {
      EXPECT_EQ(list->GetData(i)->text, c.items[static_cast<std::size_t>(i)]);
      ASSERT_NE(list->GetData(i)->bitmap, nullptr);
      EXPECT_EQ(list->GetData(i)->bitmap->Size(), TSize(20, 20));
    }
  }
  page->lines = "A\nB";
  page->Refresh();
  page->RouteCommand(ListBoxPage::CM_EDITCOPY);
  // Copying ends each item with a line feed, so "A\nB" gains one at the end. The tree page uses
  // carriage return and line feed instead.
  EXPECT_EQ(TClipboard::GetText(), "A\nB\n");
  page->lines = "";
  page->Refresh();
  // Copying an empty list still replaces the clipboard; otherwise the lines copied just before
  // would remain.
  page->RouteCommand(ListBoxPage::CM_EDITCOPY);
  EXPECT_EQ(TClipboard::GetText(), "");
  // The list covers the page's whole area.
  EXPECT_EQ(page->GetList()->GetHandle()->geometry(), QRect(QPoint(0, 0), page->GetHandle()->size()));
  book->SendMessage(ZURARAMsg::DoFocus);
  EXPECT_EQ(book->GetHandle()->focusWidget(), page->GetList()->GetHandle());
}

// A workbook of three tabs (a drawing, a list and the messages) for the
// record: its picture goes to <testtmp>/screens/workbook.png.
TEST_F(PagesTest, ScreenshotOfAWorkbookWithThreeTabs) {
  auto *drawing = new ZoomPage(stage, book.get(), "Drawing Board");
  book->AddPage(drawing);
  book->AddPageEntry(0, Workbook::Picture);
  auto *lines = new LinesPage(stage, book.get());
  lines->lines = "Wall: 12.0 m sheet piles\nExcavation: 6.5 m\nWater: 2.0 m below ground";
  book->AddPage(lines);
  book->AddPageEntry(1, Workbook::List);
  AddTreeMessages(stage);
  MessagesPage *messages = AddMessagesPage();
  // Each page becomes current in turn; the messages come last and are the page in the picture.
  Show(lines);
  Show(messages);
  messages->ExpandTo(2);
  ASSERT_EQ(book->GetTabStrip()->GetTabCount(), 3);
  // The strip is 20 high along the bottom edge: 280 + 20 is the height of 300 set in SetUp.
  EXPECT_EQ(book->GetTabStrip()->GetHandle()->geometry(), QRect(0, 280, 400, 20));
  const char *tmp = std::getenv("BASTRA_TEST_TMP");
  const std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "testtmp") / "screens";
  // QPixmap::save does not create folders, so the path has to exist first.
  std::filesystem::create_directories(dir);
  // grab renders the widget and its children into a pixmap, so no display is needed.
  const QPixmap shot = book->GetHandle()->grab();
  EXPECT_EQ(shot.size(), QSize(400, 300));
  EXPECT_TRUE(shot.save(QString::fromStdString((dir / "workbook.png").string())));
}
