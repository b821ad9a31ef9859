// The page-setup sheet run modally offscreen: the marks of the list pages
// and what OK and Cancel make of them, the workbook page's document order,
// the 32 entries a selection word can hold, the pictures page's Properties
// button and the edit of a picture's settings, and the margins.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "modal_testing.h"
#include "application.h"
#include "category.h"
#include "drawingdims.h"
#include "drawingprops.h"
#include "drawingsheets.h"
#include "pagesetup.h"
#include "printinfo.h"
#include "prompter.h"
#include "qvndoc.h"
#include "uiconst.h"
#include "workbook_testing.h"
#include "workspace_test.h"
#include "resource.h"
#include "zuraradll.h"

namespace {

using PageSheet = DrawingPage::PagePropsDlg;

// A document naming its printable tables and pictures.
class NamingDocument : public QVNDocument {
 public:
  // The sheet takes its entries from these three lists, so a test that needs other names must set
  // them before Run builds the sheet.
  TStringArray stockyard, pictures, results;
  void GetPrintObjectTypes(TStringArray &names) const override { names = stockyard; }
  void GetPrintPictureNames(TStringArray &names) const override { names = pictures; }
  void GetPrintResultNames(TStringArray &names) const override { names = results; }
};

// Settings whose first two pictures have editable item settings; a
// picture's settings are copies of the last setting of each name, as the
// printout reads them.
class EditableSettings : public IDEPrintInfo {
 public:
  // A copy made through the base pointer must stay an EditableSettings, or it would answer
  // CanEditPictureProperties as the base class does, which lets no picture be edited.
  IDEPrintInfo *Clone() const override { return new EditableSettings(*this); }
  // The mask is compared as a whole, so exactly one picture must be asked about: 1u is the first
  // and 2u the second, while 4u, or both at once as 3u, gives false.
  bool CanEditPictureProperties(Mask pictures) const override { return pictures == 1u || pictures == 2u; }
  void GetPictureProperties(std::vector<DrawingItemProps *> &out, Mask) const override {
    // A clone goes out, so changing it leaves the stored item alone until something writes it
    // back. FindLast throws when no "Walls" is stored, so a test that opens a picture's sheet
    // needs the items PicturePropsTest adds.
    out.push_back(dynamic_cast<DrawingItemProps *>(FindLast("Walls").Clone()));
  }
  const DrawingItemProps &FindLast(const std::string &name) const {
    // Walking from the back makes the last of several equal names win: of two "Walls" items, the
    // one at index 1 is returned.
    for (auto it = GetProperties().rbegin(); it != GetProperties().rend(); ++it)
      if ((*it)->GetName() == name) return **it;
    // The result is a reference and cannot say "not found", so a missing name ends in an exception
    // that fails the test.
    throw std::runtime_error("no " + name);
  }
};

// Numbers start at 1 while list indices start at 0: Names("Table ", 3) gives "Table 1" to "Table
// 3", and index 0 holds "Table 1".
std::vector<std::string> Names(const char *stem, int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back(stem + std::to_string(i + 1));
  return names;
}

// Gives each test a fresh application, document and object list. A test fills or changes these
// first, then calls Run with its own settings and a check that acts on the open sheet.
class PageSetupTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    app = std::make_unique<TApplication>("Bastra", WorkbookAppDLL::Instance());
    doc = std::make_unique<NamingDocument>();
    // The counts 3, 3 and 2 are repeated in kWordPages and in the masks the tests expect, so they
    // have to change together.
    doc->stockyard = Names("Table ", 3);
    doc->pictures = Names("Picture ", 3);
    doc->results = Names("Result ", 2);
  }
  void TearDown() override {
    // The list holds bare pointers and the fixture owns them, so whatever a test puts in must come
    // from new. They go first, while the document and application still exist; the rest is undone
    // in the reverse order of SetUp.
    for (auto *o : objects) delete o;
    doc.reset();
    app.reset();
    WorkspaceTest::TearDown();
  }
  // Builds a sheet over the given settings and hands back its closing code. A check normally ends
  // with CmOk or CmCancel; one that leaves the sheet open yields IDCANCEL, which the margins test
  // relies on for refused input.
  int Run(IDEPrintInfo &settings, const std::function<void(QVNPageSetupDlg &)> &check) {
    QVNPageSetupDlg sheet(*doc, &settings, objects, nullptr);
    return RunSheet<QVNPageSetupDlg>(sheet, check);
  }
  template <class P>
  static P &Show(QVNPageSetupDlg &s, int tab) {
    // The tab is selected before its page is asked for, so that the caller works on the page in
    // view.
    EXPECT_TRUE(s.SelectTab(tab));
    auto *p = dynamic_cast<P *>(s.GetPageRef(tab));
    // ASSERT macros need a void function, so a missing page, or one of another type than P, is
    // reported by throwing instead.
    if (!p) throw std::runtime_error("no page at tab " + std::to_string(tab));
    return *p;
  }
  // Returns one flag for each entry in list order, so a single comparison checks both the number
  // of entries and every mark.
  static std::vector<bool> Marks(const OwnListBox &list) {
    std::vector<bool> marks;
    for (int i = 0; i < list.GetCount(); ++i) marks.push_back(list.GetSel(i));
    return marks;
  }

  // Collects the message boxes shown in its boxes member, which is how a test tells whether input
  // was refused with a message.
  TScriptedPrompter prompter;
  std::unique_ptr<TApplication> app;
  std::unique_ptr<NamingDocument> doc;
  std::list<EngineeringObject *> objects;
};

// The tab of each word's list page.
struct WordPage {
  const char *what;
  int tab;
  // Which of the settings' selection words the page edits; bit i of that word belongs to entry i
  // of the list.
  int word;
  // The number of names SetUp gives the document for this page.
  std::size_t count;
};
// Tabs 1 and 4 are left out because they edit the scenario list and the margins, which are not
// selection words.
const WordPage kWordPages[] = {
    {"stockyard tables", 0, IDEPrintInfo::StockyardTables, 3},
    {"pictures", 2, IDEPrintInfo::Pictures, 3},
    {"result tables", 3, IDEPrintInfo::ResultTables, 2},
};

// Selecting the tab is a lasting side effect: the page asked for last is the one BNClickedDefaults
// then acts on.
OwnListBox &ListOf(QVNPageSetupDlg &s, int tab) {
  EXPECT_TRUE(s.SelectTab(tab));
  if (auto *p = dynamic_cast<PrintListPage *>(s.GetPageRef(tab))) return *p->list;
  // The cast is to a reference, so a page of neither type throws std::bad_cast instead of giving a
  // null pointer.
  return *dynamic_cast<PrintPicturesPage &>(*s.GetPageRef(tab)).list;
}

}  // namespace

TEST_F(PageSetupTest, TheSheetHasItsCaptionPictureHelpAndFiveTabsInOrder) {
  IDEPrintInfo settings;
  Run(settings, [](QVNPageSetupDlg &s) {
    EXPECT_EQ(s.GetCaption(), "Print Page Setup");
    // Inside the lambda an ASSERT leaves only the lambda, and the test goes on after Run.
    ASSERT_NE(s.GetPicture()->GetBitmap(), nullptr);
    EXPECT_EQ(s.GetPicture()->GetBitmap()->Width(), 56);
    EXPECT_EQ(s.GetHelpTopic(), 109u);
    ASSERT_EQ(s.GetEntryCount(), 5);
    const char *tabs[] = {"Stockyard", "Workbooks", "Pictures", "Results", "Layout"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.GetTabs()->GetTabText(i), tabs[i]);
  });
}

TEST_F(PageSetupTest, NewSettingsShowEveryEntryMarkedAndNoneThenCancelLeavesThem) {
  IDEPrintInfo settings;
  EXPECT_EQ(Run(settings,
                [](QVNPageSetupDlg &s) {
                  for (const WordPage &w : kWordPages) {
                    OwnListBox &list = ListOf(s, w.tab);
                    EXPECT_EQ(Marks(list), std::vector<bool>(w.count, true)) << w.what;
                    EXPECT_EQ(list.GetItemText(0), w.tab == 0 ? "Table 1" : w.tab == 2 ? "Picture 1" : "Result 1");
                    // The command goes to the page itself, as its button would send it, and must
                    // clear the list without touching the settings yet.
                    s.GetPageRef(w.tab)->RouteCommand(300);  // None
                    EXPECT_EQ(Marks(list), std::vector<bool>(w.count, false)) << w.what;
                  }
                  s.CmCancel();
                }),
            IDCANCEL);
  // New settings have all bits of the word set, also those beyond the two or three entries, and
  // Cancel must leave even those bits alone.
  for (const WordPage &w : kWordPages) EXPECT_EQ(settings.Selection(w.word), ~IDEPrintInfo::Mask(0)) << w.what;
}

TEST_F(PageSetupTest, OkStoresTheMarksAndDefaultsOrAllMarkEveryEntry) {
  IDEPrintInfo settings;
  // New settings mark everything, so the words are emptied first; otherwise marks set by Defaults
  // or All could not be told from marks that were there before.
  for (const WordPage &w : kWordPages) settings.ClearSelection(w.word);
  // The mask 2u is bit 1, the second picture, hence false, true, false in the list.
  settings.Select(IDEPrintInfo::Pictures, 2u);
  EXPECT_EQ(Run(settings,
                [](QVNPageSetupDlg &s) {
                  EXPECT_EQ(Marks(ListOf(s, 2)), (std::vector<bool>{false, true, false}));
                  // Stockyard: Defaults; pictures: untouched but for the third;
                  // results: All, then the first unmarked.
                  OwnListBox &stockyard = ListOf(s, 0);
                  EXPECT_EQ(Marks(stockyard), std::vector<bool>(3, false));
                  // Stockyard is the page in view here because ListOf selected it last. The
                  // pictures page was already opened, and its final word shows that Defaults did
                  // not reach it.
                  s.BNClickedDefaults();
                  EXPECT_EQ(Marks(stockyard), std::vector<bool>(3, true));
                  ListOf(s, 2).SetSel(2, true);
                  OwnListBox &results = ListOf(s, 3);
                  s.GetPageRef(3)->RouteCommand(301);  // All
                  EXPECT_EQ(Marks(results), std::vector<bool>(2, true));
                  results.SetSel(0, false);
                  s.CmOk();
                }),
            IDOK);
  EXPECT_EQ(settings.Selection(IDEPrintInfo::StockyardTables), 0b111u);
  // Bit 1 was set from the start and marking index 2 adds 0b100, giving 0b110. For the results,
  // All gives 0b11 and unmarking index 0 leaves 0b10.
  EXPECT_EQ(settings.Selection(IDEPrintInfo::Pictures), 0b110u);
  EXPECT_EQ(settings.Selection(IDEPrintInfo::ResultTables), 0b10u);
}

TEST_F(PageSetupTest, EntriesPastTheThirtySecondAreUnmarkedAndCannotBeMarked) {
  // Two names more than a word has bits, so indices 32 and 33 have no bit to be stored in.
  doc->results = Names("Result ", 34);
  IDEPrintInfo settings;
  EXPECT_EQ(Run(settings,
                [](QVNPageSetupDlg &s) {
                  OwnListBox &list = ListOf(s, 3);
                  ASSERT_EQ(list.GetCount(), 34);
                  std::vector<bool> first32(34, true);
                  first32[32] = first32[33] = false;
                  EXPECT_EQ(Marks(list), first32);
                  // Neither a direct mark nor Defaults may mark an entry without a bit, since OK
                  // could not store it.
                  list.SetSel(33, true);
                  s.BNClickedDefaults();
                  EXPECT_EQ(Marks(list), first32);
                  // Index 31 is the highest bit, so unmarking it turns 0xffffffff into 0x7fffffff.
                  list.SetSel(31, false);
                  s.CmOk();
                }),
            IDOK);
  EXPECT_EQ(settings.Selection(IDEPrintInfo::ResultTables), 0x7fffffffu);
  // Shifting a 32-bit value by 32 or by a negative count is undefined in C++, so such indices must
  // give an empty optional; 31 is the last one with a mask.
  EXPECT_FALSE(PrintEntryMask(32).has_value());
  EXPECT_FALSE(PrintEntryMask(-1).has_value());
  EXPECT_EQ(*PrintEntryMask(31), 0x80000000u);
}

TEST_F(PageSetupTest, TheWorkbookPageListsScenariosAndOkStoresThemInDocumentOrder) {
  auto *a = new TestScenario("Stage A");
  auto *b = new TestScenario("Stage B");
  auto *c = new TestScenario("Stage C");
  // The Part between the scenarios checks the filtering: the page must skip it, so list index 1 is
  // Stage B although the object at index 1 is the Part.
  objects = {a, new Part("Soil"), b, c};
  IDEPrintInfo settings;
  // Stage C is added before Stage A on purpose. The expected a, b, c then shows that OK rebuilds
  // the list in document order instead of appending the newly marked scenario.
  settings.AddScenario(c);
  settings.AddScenario(a);
  EXPECT_EQ(Run(settings,
                [](QVNPageSetupDlg &s) {
                  OwnListBox &list = ListOf(s, 1);
                  ASSERT_EQ(list.GetCount(), 3);
                  EXPECT_EQ(list.GetItemText(1), "Stage B");
                  EXPECT_EQ(Marks(list), (std::vector<bool>{true, false, true}));
                  list.SetSel(1, true);
                  s.CmOk();
                }),
            IDOK);
  EXPECT_EQ(settings.GetScenarios(), (std::list<const Scenario *>{a, b, c}));
}

TEST_F(PageSetupTest, NoScenariosGiveAnEmptyWorkbookPageWhoseSaveEmptiesTheList) {
  // This scenario lives on the stack and must stay out of objects, which TearDown deletes. Being
  // declared before the settings, it also outlives the pointer they hold to it.
  TestScenario gone("Deleted");
  objects = {new Part("Soil")};
  IDEPrintInfo settings;
  settings.AddScenario(&gone);
  EXPECT_EQ(Run(settings,
                [](QVNPageSetupDlg &s) {
                  auto &page = Show<PrintWorkbookPage>(s, 1);
                  EXPECT_EQ(page.list->GetCount(), 0);
                  EXPECT_EQ(page.list->GetPicture(), nullptr);
                  s.CmOk();
                }),
            IDOK);
  // The scenario is not among the document's objects, so the page has no entry for it and OK drops
  // it from the settings.
  EXPECT_TRUE(settings.GetScenarios().empty());
}

TEST_F(PageSetupTest, PropertiesFollowsWhetherTheHighlightedPictureIsEditable) {
  EditableSettings settings;
  Run(settings, [](QVNPageSetupDlg &s) {
    auto &page = Show<PrintPicturesPage>(s, 2);
    struct Case {
      int highlight;
      bool enabled;
    } cases[] = {{-1, false}, {0, true}, {1, true}, {2, false}};
    for (const Case &c : cases) {
      // Highlight -1 means no picture. Indices 0, 1 and 2 correspond to the masks 1u, 2u and 4u,
      // of which EditableSettings accepts the first two.
      page.list->SetSelIndex(c.highlight);
      // A new enabler for each case keeps the answer of the case before from showing through.
      TCommandEnabler ce(252);
      page.CeProperties(ce);
      EXPECT_EQ(ce.IsEnabled(), c.enabled) << c.highlight;
    }
    // The button follows a highlight the user moves.
    auto *rows = qobject_cast<QListWidget *>(page.list->GetHandle());
    ASSERT_NE(rows, nullptr);
    for (const Case &c : cases) {
      // Moving the row in the Qt widget takes the path of a user's click or key. The loop above
      // ended on row 2, so each step, starting with -1, really changes the row and makes Qt signal
      // it.
      rows->setCurrentRow(c.highlight);
      EXPECT_EQ(Enabled(page.properties), c.enabled) << c.highlight;
    }
  });
  // The workspace's own settings let no picture be edited.
  IDEPrintInfo plain;
  Run(plain, [](QVNPageSetupDlg &s) {
    auto &page = Show<PrintPicturesPage>(s, 2);
    page.list->SetSelIndex(0);
    TCommandEnabler ce(252);
    page.CeProperties(ce);
    EXPECT_FALSE(ce.IsEnabled());
  });
}

// The fixture for a picture's page-properties sheet: two ranges, and a
// repeated item setting of which the printout reads the last.
class PicturePropsTest : public PageSetupTest {
 protected:
  void SetUp() override {
    PageSetupTest::SetUp();
    settings.GetCategories().push_back(new Category("Objects"));
    // Two equal items let a test see which one an edit reaches: FindLast reads the second, and the
    // first must stay as it was.
    settings.GetProperties().push_back(new DrawingItemProps(Category("Objects"), "Walls", true));
    settings.GetProperties().push_back(new DrawingItemProps(Category("Objects"), "Walls", true));
    // The scales differ so that a test can tell from the number alone which picture's range it is
    // looking at.
    for (int scale : {100, 200}) {
      auto *r = new DrawingDimensions;
      r->SetScale(scale);
      r->SetSameAsDrawingBoard(false);
      settings.GetDrawingDimensions().push_back(r);
    }
  }
  // Highlights picture h, opens its sheet and runs act on it; act closes it.
  static void EditPicture(PrintPicturesPage &page, int h, const std::function<void(PageSheet &)> &act) {
    page.list->SetSelIndex(h);
    bool ran = false;
    // The timer has to be set before CmProperties is called, because that call blocks in the
    // sheet's own event loop; the loop then fires the timer and act runs while the sheet is open.
    QTimer::singleShot(0, QCoreApplication::instance(), [&] {
      PageSheet *d = OpenSheet<PageSheet>();
      ASSERT_NE(d, nullptr);
      ran = true;
      act(*d);
      // If act left the sheet open, CmProperties would never return, so it is closed as cancelled.
      // Looking the sheet up again avoids destroying one that act has closed already.
      if (OpenSheet<PageSheet>() == d) d->Destroy(IDCANCEL);
    });
    page.CmProperties();
    // Without this flag a sheet that never opened would pass unnoticed, since none of the checks
    // in act would have run.
    EXPECT_TRUE(ran) << "the picture's sheet did not open";
  }
  EditableSettings settings;
};

TEST_F(PicturePropsTest, TheFirstPictureCannotFollowTheBoardAndLaterOnesCan) {
  Run(settings, [](QVNPageSetupDlg &s) {
    auto &page = Show<PrintPicturesPage>(s, 2);
    for (int h : {0, 1})
      EditPicture(page, h, [h](PageSheet &d) {
        ASSERT_TRUE(d.SelectTab(1));
        auto *scale = dynamic_cast<DrawingPage::ScalePage *>(d.GetPageRef(1));
        ASSERT_NE(scale, nullptr);
        // The option to follow the board must be hidden for picture 0 and visible for picture 1.
        EXPECT_EQ(Visible(scale->sameAsBoard), h != 0) << h;
        EXPECT_EQ(scale->scaleBox->Scale(), h == 0 ? 100 : 200);
      });
  });
}

TEST_F(PicturePropsTest, AnEditReachesTheSettingThePrintoutReadsAndAnUnmarkedPictureKeepsItsRange) {
  EXPECT_EQ(Run(settings,
                [](QVNPageSetupDlg &s) {
                  auto &page = Show<PrintPicturesPage>(s, 2);
                  EditPicture(page, 1, [](PageSheet &d) {
                    auto *show = dynamic_cast<DrawingPage::ShowPage *>(d.GetPageRef(0));
                    ASSERT_NE(show, nullptr);
                    // Two "Walls" items are stored, but GetPictureProperties hands out only the
                    // last, so the list has one entry.
                    ASSERT_EQ(show->paramList->GetCount(), 1);
                    show->paramList->SetAllSelections(0, 0);
                    ASSERT_TRUE(d.SelectTab(1));
                    dynamic_cast<DrawingPage::ScalePage &>(*d.GetPageRef(1)).scaleBox->Scale(500);
                    d.CmOk();
                  });
                  // OK in the picture's sheet has changed the page's own range already, before the
                  // outer sheet is closed.
                  EXPECT_EQ(page.Ranges()[1]->GetScale(), 500);
                  // Taking the mark off after the edit checks that marks and ranges are stored
                  // independently: the scale of 500 must survive for a picture that is not
                  // printed.
                  page.list->SetSel(1, false);
                  s.CmOk();
                }),
            IDOK);
  EXPECT_FALSE(settings.FindLast("Walls").IsShown()) << "the edit is where the printout reads";
  // OK copies the edited settings back, items and all: the first item of
  // the name (a new object now) is as it was.
  EXPECT_TRUE(settings.GetProperties()[0]->IsShown());
  EXPECT_EQ(settings.DrawingRange(1).GetScale(), 500);
  EXPECT_EQ(settings.DrawingRange(0).GetScale(), 100);
  EXPECT_FALSE(settings.IsSelected(IDEPrintInfo::Pictures, 2u));
}

TEST_F(PicturePropsTest, CancelInThePicturesSheetChangesNothing) {
  EXPECT_EQ(Run(settings,
                [](QVNPageSetupDlg &s) {
                  auto &page = Show<PrintPicturesPage>(s, 2);
                  EditPicture(page, 0, [](PageSheet &d) {
                    dynamic_cast<DrawingPage::ShowPage &>(*d.GetPageRef(0)).paramList->SetAllSelections(0, 0);
                    ASSERT_TRUE(d.SelectTab(1));
                    dynamic_cast<DrawingPage::ScalePage &>(*d.GetPageRef(1)).scaleBox->Scale(500);
                    d.CmCancel();
                  });
                  EXPECT_EQ(page.Ranges()[0]->GetScale(), 100);
                  // The outer sheet is closed with OK on purpose, for Cancel here would also hide
                  // an edit that had leaked out of the cancelled inner sheet.
                  s.CmOk();
                }),
            IDOK);
  EXPECT_TRUE(settings.FindLast("Walls").IsShown());
  EXPECT_EQ(settings.DrawingRange(0).GetScale(), 100);
}

TEST_F(PageSetupTest, MarginsFromZeroToFiftyAreStoredAndOthersRefused) {
  struct Case {
    const char *text;
    bool ok;
    // For refused text this is 25, the margin of new settings, because nothing may be stored.
    int stored;
  } cases[] = {{"0", true, 0}, {"50", true, 50}, {"12", true, 12}, {"51", false, 25}, {"-1", false, 25}};
  for (const Case &c : cases) {
    IDEPrintInfo settings;
    // The prompter is shared by all cases, so a box from an earlier refusal would otherwise count
    // against this one.
    prompter.boxes.clear();
    const int result = Run(settings, [&](QVNPageSetupDlg &s) {
      auto &page = Show<PrintLayoutPage>(s, 4);
      EXPECT_EQ(page.left->GetText(), "25");
      page.top->SetText(c.text);
      // With 51 or -1 this call must not close the sheet; a box is shown and the sheet stays open,
      // so Run ends with IDCANCEL.
      s.CmOk();
      if (!c.ok) EXPECT_EQ(OpenSheet<QVNPageSetupDlg>(), &s) << "the sheet stays open: " << c.text;
    });
    EXPECT_EQ(result, c.ok ? IDOK : IDCANCEL) << c.text;
    EXPECT_EQ(prompter.boxes.empty(), c.ok) << c.text;
    EXPECT_EQ(settings.TopMargin(), c.stored) << c.text;
    EXPECT_EQ(settings.LeftMargin(), 25) << c.text;
  }
}

// A host whose stored settings are a file of the test's own folder.
class FolderHost : public TestHost {
 public:
  // The key is the path of a file in the test's folder, so margins are written to and read from
  // there instead of the user's stored settings.
  explicit FolderHost(std::string key) : key_(std::move(key)) {}
  std::string RegistryKey() const override { return key_; }

 private:
  std::string key_;
};

TEST_F(PageSetupTest, DefaultsShowTheStoredMarginsWithoutChangingTheSettings) {
  FolderHost folderHost(Path("stored.ini"));
  // The host is a local object, so the former one is kept and put back before this function ends;
  // otherwise the current host would be left dangling.
  IDEHost *const old = IDEHost::SetCurrent(&folderHost);
  // The order matters: the 0 round must run while nothing is stored and Defaults falls back to 25.
  // The second round writes 12 to the file first.
  for (int stored : {0, 12}) {
    if (stored) {
      PrintInfo saved;
      saved.SetMargins(stored, stored, stored, stored);
      saved.WriteMarginsToIni(folderHost.RegistryKey().c_str());
    }
    const std::string shown = stored ? std::to_string(stored) : "25";
    IDEPrintInfo settings;
    // Four different values, none equal to 25 or 12, so the fields can only show the expected text
    // if Defaults replaced it.
    settings.SetMargins(40, 41, 42, 43);
    Run(settings, [&](QVNPageSetupDlg &s) {
      auto &page = Show<PrintLayoutPage>(s, 4);
      EXPECT_EQ(page.left->GetText(), "40");
      s.BNClickedDefaults();
      for (DoubleEdit *e : {page.left, page.right, page.top, page.bottom}) EXPECT_EQ(e->GetText(), shown);
      s.CmCancel();
    });
    EXPECT_EQ(settings.LeftMargin(), 40);
    EXPECT_EQ(settings.BottomMargin(), 43);
  }
  IDEHost::SetCurrent(old);
}

TEST_F(PageSetupTest, ScreenshotOfThePicturesPage) {
  if (QGuiApplication::platformName() == "minimal") GTEST_SKIP() << "no display";
  IDEPrintInfo settings;
  settings.ClearSelection(IDEPrintInfo::Pictures);
  // The mask 5u is 0b101, so the picture shows the first and third entries marked and the second
  // not.
  settings.Select(IDEPrintInfo::Pictures, 5u);
  Run(settings, [](QVNPageSetupDlg &s) {
    ASSERT_TRUE(s.SelectTab(2));
    // Pending layout and paint events are handled first, so that the grab shows the finished page.
    QCoreApplication::processEvents();
    const char *tmp = std::getenv("BASTRA_TEST_TMP");
    const std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "testtmp") / "screens";
    // Saving a pixmap does not create folders, so the folder must exist beforehand; one that is
    // there already is no error.
    std::filesystem::create_directories(dir);
    const QPixmap shot = s.GetHandle()->grab();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString((dir / "pagesetuppictures.png").string())));
  });
}

TEST(PageSetupTemplates, TheTemplatesHoldTheControlsThePagesAttachTo) {
  struct Case {
    unsigned dialog;
    int width, height;
    std::vector<int> ids;
  } cases[] = {
      {25, 175, 120, {101, 300, 301}},
      {26, 175, 120, {101, 252, 300, 301}},
      {27, 175, 120, {102, 105, 108, 111}},
      {23, 175, 100, {102, 105, 114, 120, 121}},
  };
  for (const Case &c : cases) {
    // The template is read from the resource library without opening a dialog, so this test needs
    // neither the fixture nor an application.
    const TDialogTemplate t = TDialogTemplate::Load(*ZURARADLL::Instance(), c.dialog);
    EXPECT_EQ(t.frame.width(), c.width) << c.dialog;
    EXPECT_EQ(t.frame.height(), c.height) << c.dialog;
    // A control missing from the template gives null; the message names both dialog and control,
    // since one loop checks them all.
    for (int id : c.ids) EXPECT_NE(t.Find(id), nullptr) << c.dialog << " control " << id;
  }
  // The format page's places are fixed: the precision list and "&Right".
  const TDialogTemplate format = TDialogTemplate::Load(*ZURARADLL::Instance(), 23);
  // QRect takes left, top, width and height, so the list runs from 50 to 99 across and the control
  // checked next starts clear of it at 112.
  EXPECT_EQ(format.Find(120)->rect, QRect(50, 40, 49, 63));
  EXPECT_EQ(format.Find(105)->rect, QRect(112, 16, 37, 12));
  EXPECT_EQ(format.Find(105)->text, "&Right");
}
