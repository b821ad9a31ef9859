// The property dialogs of a result table, run modally offscreen over a
// small catalogue: the column dialog's quantity and side, the page
// dialog's check boxes per side and its column order, and Cancel through
// a real table page.
#include <QCoreApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>

#include "modal_testing.h"
#include "earthprtable.h"
#include "prompter.h"
#include "results_testing.h"
#include "resultsheets.h"
#include "resulttablestrings.h"
#include "uiconst.h"

using namespace restest;
using Col = ResultColProps;

namespace {

// A table column that is not a result column.
class PlainColumn : public SpreadsheetColProps {
 public:
  PlainColumn() : SpreadsheetColProps(Category("Misc"), "Note", "Note", "", Left, 0, false) {}
  PlainColumn *Clone() const override { return new PlainColumn(*this); }
};

// Sides is a bit mask: 0 for a quantity without sides, 1 retained, 2 excavated, 3 both. The
// heading is built from the name, so "K" gets "K heading" and a test can tell a catalogue heading
// from the "old heading" of an edited column. The caller owns the result.
Col *Quantity(const char *category, const char *name, int sides, int side = Col::NoSide) {
  return new Col(Category(category), name, std::string(name) + " heading", "kPa", sides, side, Col::Right, 2, false);
}

// A catalogue of four quantities in two categories: the depth without
// sides, K on both sides, one quantity of the excavated side only and one
// of the retained side only; shown: depth, K retained, K excavated.
class SheetsTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    // The tests address the catalogue by position: category 0 is Misc with Depth, category 1 is
    // Coefficients with K at 0, Passive only at 1 and Active only at 2. Reordering these lists
    // changes what every SetSelIndex and SetAllSelections below refers to.
    categories = {new Category("Misc"), new Category("Coefficients")};
    available = {Quantity("Misc", "Depth", 0), Quantity("Coefficients", "K", 3),
                 Quantity("Coefficients", "Passive only", 2), Quantity("Coefficients", "Active only", 1)};
    // The shown columns are separate copies that carry their own side, so K can appear twice, and
    // TearDown deletes them apart from the catalogue.
    columns = {new Col(*available[0], Col::NoSide), new Col(*available[1], Col::Retained),
               new Col(*available[1], Col::Excavated)};
  }
  void TearDown() override {
    // A page dialog closed with OK has changed this list, so what is deleted here is whatever the
    // test left in it, not the three columns of SetUp.
    for (auto *c : columns) delete c;
    for (auto *a : available) delete a;
    for (auto *c : categories) delete c;
    ResultsTest::TearDown();
  }
  using PageDlg = BastraSpreadsheetPage::PagePropsDlg;
  using ColDlg = BastraSpreadsheetPage::ColPropsDlg;
  // The dialog gets the fixture's own column list, so after the return Shown() tells what OK
  // stored or Cancel left alone. The result is the code the dialog closed with.
  int RunPage(const std::function<void(PageDlg &)> &check) {
    PageDlg dlg(categories, available, columns, nullptr, ResultSheetIds::PageFrame, BastraModule::Instance());
    return RunSheet<PageDlg>(dlg, check);
  }
  // The column belongs to the caller, who reads the stored values back from it after the return.
  int RunColumn(QVNSpreadsheetPage::ColProps &edited, const std::function<void(ColDlg &)> &check) {
    ColDlg dlg(categories, available, edited, nullptr, ResultSheetIds::ColumnFrame, BastraModule::Instance());
    return RunSheet<ColDlg>(dlg, check);
  }
  // Page 0 is the Show page and page 1 the Order page, the order in which the tabs are checked
  // below. A page of another type would give null.
  static BastraSpreadsheetPage::AllColsShowPage *Show(PageDlg &d) {
    return dynamic_cast<BastraSpreadsheetPage::AllColsShowPage *>(d.GetPageRef(0));
  }
  static BastraSpreadsheetPage::OrderPage *Order(PageDlg &d) {
    return dynamic_cast<BastraSpreadsheetPage::OrderPage *>(d.GetPageRef(1));
  }
  static BastraSpreadsheetPage::ColShowPage *ColShow(ColDlg &d) {
    return dynamic_cast<BastraSpreadsheetPage::ColShowPage *>(d.GetPageRef(0));
  }
  // name:side of each shown column.
  std::vector<std::string> Shown() const {
    // The side is printed as its number: 0 retained, 1 excavated, 3 no side. The columns of SetUp
    // give Depth:3, K:0, K:1.
    std::vector<std::string> v;
    for (auto *c : columns) v.push_back(c->GetName() + ":" + std::to_string(dynamic_cast<Col *>(c)->GetSide()));
    return v;
  }

  TScriptedPrompter prompter;
  std::vector<Category *> categories;
  std::vector<Col *> available;
  QVNSpreadsheetPage::ColPropsList columns;
};

}  // namespace

// ---- the column dialog

TEST_F(SheetsTest, TheColumnDialogStoresTheChosenQuantityAndASideItHas) {
  // Each case opens the dialog on a column with the given category, name and side, checks what is
  // preselected, may change the selection, and presses OK. The stored side has to be one the
  // chosen quantity offers, whatever the radio buttons say.
  const struct {
    const char *what;
    const char *category, *name;
    int side;
    int openCategory;
    const char *openName;
    bool retainedOn;
    // Null means OK is pressed on the selection as it opened.
    std::function<void(BastraSpreadsheetPage::ColShowPage &)> act;
    const char *storedName;
    int storedSide;
  } cases[] = {
      {"a category not listed opens on the first", "Gone", "K", 0, 0, "Depth", true, nullptr, "Depth", Col::NoSide},
      {"a quantity of the excavated side only", "Coefficients", "Passive only", 1, 1, "Passive only", false, nullptr,
       "Passive only", Col::Excavated},
      {"K on the excavated side stays there", "Coefficients", "K", 1, 1, "K", false, nullptr, "K", Col::Excavated},
      {"no sides stores 3 whichever button", "Misc", "Depth", 1, 0, "Depth", false, nullptr, "Depth", Col::NoSide},
      {"after a category change the hidden retained button does not count", "Coefficients", "K", 1, 1, "K", false,
       [](BastraSpreadsheetPage::ColShowPage &p) {
         // Coefficients is already open, so the way through Misc makes this a real category
         // change. It leaves K selected with the retained side on.
         p.categoryList->SetSelIndex(0);
         p.categoryList->SetSelIndex(1);
         EXPECT_EQ(p.retained->GetCheck(), 1) << "a category change turns the retained side on";
         EXPECT_EQ(p.paramList->GetSelIndex(), 0) << "and selects the first quantity";
         // Passive only has mask 2, which hides the retained button while it may still be checked.
         // OK therefore has to store the excavated side from the mask and not from the button.
         p.paramList->SetSelIndex(1);
         EXPECT_FALSE(Visible(p.retained));
         EXPECT_TRUE(Visible(p.excavated));
       },
       "Passive only", Col::Excavated},
      {"the excavated button of a retained-only quantity does not count", "Coefficients", "K", 1, 1, "K", false,
       [](BastraSpreadsheetPage::ColShowPage &p) {
         // Active only has mask 1. The column opened on side 1, so the excavated button keeps its
         // check mark while hidden, and the retained side is stored all the same.
         p.paramList->SetSelIndex(2);
         EXPECT_FALSE(Visible(p.excavated));
         EXPECT_EQ(p.excavated->GetCheck(), 1);
       },
       "Active only", Col::Retained},
  };
  for (const auto &c : cases) {
    // Heading, units, alignment and precision differ from those of the catalogue (kPa, right, 2
    // places), so the checks after OK can tell which values were taken from the chosen quantity
    // and which were kept.
    Col edited(Category(c.category), c.name, "old heading", "old units", 3, c.side, Col::Left, 4, true);
    EXPECT_EQ(RunColumn(edited,
                        [&](ColDlg &d) {
                          ASSERT_EQ(d.GetEntryCount(), 2);
                          EXPECT_EQ(d.GetTabs()->GetTabText(0), "Show");
                          EXPECT_EQ(d.GetTabs()->GetTabText(1), "Format") << "the workspace's page comes last";
                          auto *p = ColShow(d);
                          EXPECT_EQ(p->categoryList->GetSelIndex(), c.openCategory) << c.what;
                          EXPECT_EQ(p->paramList->GetItemText(p->paramList->GetSelIndex()), c.openName) << c.what;
                          // The retained button is on for side 0 and off for side 1, even for
                          // Depth, which has no side to choose.
                          EXPECT_EQ(p->retained->GetCheck() == 1, c.retainedOn) << c.what;
                          if (c.act) c.act(*p);
                          d.CmOk();
                        }),
              IDOK)
        << c.what;
    EXPECT_EQ(edited.GetName(), c.storedName) << c.what;
    EXPECT_EQ(edited.GetSide(), c.storedSide) << c.what;
    // The heading follows the chosen quantity, unlike the units and the precision below.
    EXPECT_EQ(edited.GetHeading(), std::string(c.storedName) + " heading") << c.what;
    EXPECT_EQ(edited.GetUnitsText(), "old units") << "the format stays: " << c.what;
    EXPECT_EQ(edited.GetPrecision(), 4u);
    // The mask of the edited column is kept as well: it is still 3 after Depth, whose own mask is
    // 0, was chosen.
    EXPECT_EQ(edited.GetAvailableSides(), 3);
  }
}

TEST_F(SheetsTest, TheColumnDialogTakesTheWorkspacesCaptionPictureHelpAndFormatPage) {
  Col edited(*available[1], Col::Excavated);
  // The copied quantity is right-aligned with 2 places. Other values here show that the Format
  // page reads the column being edited.
  edited.SetAlignment(Col::Centre);
  edited.SetPrecision(1);
  EXPECT_EQ(RunColumn(edited,
                      [](ColDlg &d) {
                        EXPECT_EQ(d.GetCaption(), "Column Properties");
                        EXPECT_EQ(d.GetHelpTopic(), 105u);
                        EXPECT_NE(d.GetPicture()->GetBitmap(), nullptr);
                        auto *format = dynamic_cast<QVNSpreadsheetPage::ColFormatPage *>(d.GetPageRef(1));
                        ASSERT_NE(format, nullptr);
                        EXPECT_EQ(format->centre->GetCheck(), 1);
                        // The list position is the number of places, so index 5 is stored as
                        // precision 5.
                        format->precision->SetSelIndex(5);
                        d.CmOk();
                      }),
            IDOK);
  // Both pages wrote into the one copy.
  EXPECT_EQ(edited.GetName(), "K");
  EXPECT_EQ(edited.GetSide(), Col::Excavated);
  EXPECT_EQ(edited.GetAlignment(), Col::Centre);
  EXPECT_EQ(edited.GetPrecision(), 5u);
}

TEST_F(SheetsTest, AColumnThatIsNotAResultColumnIsATypeMismatch) {
  PlainColumn plain;
  RunColumn(plain, [](ColDlg &d) {
    try {
      // SaveData is called directly, without CmOk, so the error can be caught inside the callback
      // and its text compared.
      ColShow(d)->SaveData();
      ADD_FAILURE() << "no error";
    } catch (const TXOwl &e) {
      EXPECT_STREQ(e.what(), "Property type mismatch in SaveData");
    }
  });
  // The mismatch is raised without having renamed the column.
  EXPECT_EQ(plain.GetName(), "Note");
}

// ---- the page dialog

TEST_F(SheetsTest, TheShowPageAddsAndRemovesColumnsPerSide) {
  // Goes through both categories in one run, so the edits made under Misc have to survive the
  // switch to Coefficients until OK. The first two columns of the page cannot be removed, whatever
  // is unticked.
  EXPECT_EQ(RunPage([](PageDlg &d) {
              ASSERT_EQ(d.GetEntryCount(), 2);
              EXPECT_EQ(d.GetTabs()->GetTabText(0), "Show");
              EXPECT_EQ(d.GetTabs()->GetTabText(1), "Order");
              EXPECT_EQ(d.GetCaption(), "Page Properties");
              EXPECT_EQ(d.GetHelpTopic(), 106u);
              EXPECT_NE(d.GetPicture()->GetBitmap(), nullptr);
              auto *p = Show(d);
              auto *list = p->checkList;
              // Misc: one box for the depth, ticked.
              ASSERT_EQ(list->GetCount(), 1);
              EXPECT_EQ(list->GetCheckData(0)->NumChecks, 1);
              // Bit 1 is the left box, or the single box of a quantity that has just one.
              EXPECT_EQ(list->GetAllSelections(0), 1);
              list->SetAllSelections(0, 0);  // the first column: stays
              p->categoryList->SetSelIndex(1);
              ASSERT_EQ(list->GetCount(), 3);
              // Masks 3, 2 and 1 give 2, 2 and 1 boxes: a quantity with an excavated side gets a
              // right box, and so a left one too, even where the retained side is not offered. K
              // is shown on both sides, so its bits are 1 + 2 = 3.
              const int boxes[] = {2, 2, 1}, bits[] = {3, 0, 0};
              for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(list->GetCheckData(i)->NumChecks, boxes[i]) << i;
                EXPECT_EQ(list->GetAllSelections(i), bits[i]) << i;
              }
              // Clicks on boxes flip bits and report no selection change.
              list->SetAllSelections(0, 0);  // K: the second column stays, the third goes
              list->SetAllSelections(1, 1);  // the left box of an excavated-only quantity: no effect
              // The box was clear, so this adds a column, which goes to the end of the list.
              list->SetAllSelections(2, 1);  // Active only: retained side
              d.CmOk();
            }),
            IDOK);
  // From Depth, K retained, K excavated: the two protected columns remain, K excavated is removed
  // and Active only is appended.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Depth:3", "K:0", "Active only:0"}));
}

TEST_F(SheetsTest, TickingAShownSideAddsNoColumnAndTheRightBoxOfAnExcavatedQuantityAddsOne) {
  RunPage([](PageDlg &d) {
    auto *p = Show(d);
    p->categoryList->SetSelIndex(1);
    // Value 2 ticks the right box alone, the excavated side.
    p->checkList->SetAllSelections(1, 2);
    p->categoryList->SetSelIndex(0);
    // Depth is already shown and ticked. Setting the same bit again must not append a second depth
    // column.
    p->checkList->SetAllSelections(0, 1);
    d.CmOk();
  });
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Depth:3", "K:0", "K:1", "Passive only:1"}));
}

TEST_F(SheetsTest, TheOrderPageShowsTheShowPagesChangesAndMovesAllButTheFirstColumn) {
  // Starts with four columns, so that one can be removed and another added before the Order page
  // is opened.
  columns.push_back(new Col(*available[3], Col::Retained));
  EXPECT_EQ(RunPage([](PageDlg &d) {
              auto *show = Show(d);
              show->categoryList->SetSelIndex(1);
              show->checkList->SetAllSelections(1, 2);  // Passive only, excavated
              show->checkList->SetAllSelections(2, 0);  // Active only gone
              // Changing the tab is enough to carry the edits of the Show page over to the Order
              // page; OK has not been pressed yet.
              ASSERT_TRUE(d.SelectTab(1));
              auto *o = Order(d);
              auto *list = o->list;
              ASSERT_EQ(list->GetCount(), 4);
              const char *names[] = {"Depth", "K", "K", "Passive only"};
              // Here the bits tell the side of the line: 1 for retained or no side, 2 for
              // excavated. The two K lines differ in nothing else.
              const int bits[] = {1, 1, 2, 2};
              for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(list->GetItemText(i), names[i]);
                EXPECT_EQ(list->GetAllSelections(i), bits[i]);
              }
              EXPECT_EQ(list->GetSelIndex(), 1) << "the second item";
              EXPECT_FALSE(Enabled(o->up)) << "the second never moves into first place";
              EXPECT_TRUE(Enabled(o->down));
              list->SetSelIndex(0);
              EXPECT_FALSE(Enabled(o->up));
              EXPECT_FALSE(Enabled(o->down)) << "the first never moves";
              list->SetSelIndex(3);
              EXPECT_FALSE(Enabled(o->down)) << "the last cannot move down";
              EXPECT_TRUE(Enabled(o->up));
              // The selection moves along with the line: two clicks take Passive only from index 3
              // over 2 to 1, where the up button goes off because index 0 is reserved for the
              // first column.
              o->up->Click();
              o->up->Click();
              EXPECT_EQ(list->GetSelIndex(), 1);
              EXPECT_FALSE(Enabled(o->up));
              // A click on a box only selects the line.
              const int before = list->GetAllSelections(1);
              const TRect r = list->GetItemRect(1);
              // Two pixels in from the corner of the line is where a click would hit a box.
              list->EvLButtonDown(0, QPoint(r.left + 2, r.top + 2));
              EXPECT_EQ(list->GetAllSelections(1), before);
              d.CmOk();
            }),
            IDOK);
  // Passive only now stands second, and the two K columns have moved down one place in their old
  // order.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Depth:3", "Passive only:1", "K:0", "K:1"}));
}

TEST_F(SheetsTest, CancelLeavesTheColumnsAsTheyWere) {
  // Shown() returns strings, so this copy does not change with the columns.
  const auto before = Shown();
  EXPECT_EQ(RunPage([](PageDlg &d) {
              Show(d)->checkList->SetAllSelections(0, 0);
              d.Destroy(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(Shown(), before);
}

// ---- through a table page

TEST_F(SheetsTest, ATablePageTakesItsDialogsOverOnlyOnOk) {
  QVNDocument doc;
  Book &book = NewBook(doc);
  // A null title and a null module are passed; the page takes its place in the workbook as parent.
  auto *page = Open(book, new EarthPrSS(stage, BastraString(ResultTableStrings::CaseAsBuilt),
                                        &Stage::GetEarthPressuresAsBuilt, &book, nullptr, nullptr));
  const std::size_t shown = page->GetColumnProperties().size();
  // More than three columns are needed for the drop to two after OK to be distinct.
  ASSERT_GT(shown, 3u);
  // Unticking everything and cancelling changes nothing; OK removes all
  // but the first two columns.
  for (const bool ok : {false, true}) {
    bool opened = false;
    // EditPageProps blocks until its dialog closes, so the work on the dialog is queued before the
    // call and runs from the dialog's own event loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [&] {
      auto *d = OpenSheet<PageDlg>();
      ASSERT_NE(d, nullptr);
      // A failed ASSERT leaves just this lambda. The flag lets the test body see that the dialog
      // was reached.
      opened = true;
      auto *p = Show(*d);
      for (int c = 0; c < p->categoryList->GetCount(); ++c) {
        p->categoryList->SetSelIndex(c);
        for (int i = 0; i < p->checkList->GetCount(); ++i) p->checkList->SetAllSelections(i, 0);
      }
      if (ok) d->CmOk();
      else d->Destroy(IDCANCEL);
    });
    page->EditPageProps();
    EXPECT_TRUE(opened);
    EXPECT_EQ(page->GetColumnProperties().size(), ok ? 2u : shown);
  }
  // The column dialog on the second column, cancelled: unchanged.
  const std::string name = page->GetColumnProperties()[1]->GetName();
  QTimer::singleShot(0, QCoreApplication::instance(), [&] {
    auto *d = OpenSheet<ColDlg>();
    ASSERT_NE(d, nullptr);
    ColShow(*d)->paramList->SetSelIndex(0);
    d->Destroy(IDCANCEL);
  });
  page->EditSelectedColumn(1);
  EXPECT_EQ(page->GetColumnProperties()[1]->GetName(), name);
}

TEST_F(SheetsTest, ScreenshotOfAResultTablesColumnDialog) {
  // The minimal platform does not draw to a screen, so there would be nothing to look at in the
  // pictures.
  if (QGuiApplication::platformName() == "minimal") GTEST_SKIP() << "no display";
  Col edited(*available[1], Col::Excavated);
  RunColumn(edited, [](ColDlg &d) {
    // Lets pending layout and paint events run before the window is grabbed.
    QCoreApplication::processEvents();
    const std::filesystem::path dir = std::filesystem::path(RESULTS_TEST_OUTPUT) / "screens";
    std::filesystem::create_directories(dir);
    const QPixmap shot = d.GetHandle()->grab();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString((dir / "resultcolumndialog.png").string())));
    // The Format page needs its own round of events after the tab change before it is grabbed.
    ASSERT_TRUE(d.SelectTab(1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.GetHandle()->grab().save(QString::fromStdString((dir / "resultcolumnformat.png").string())));
  });
  RunPage([](PageDlg &d) {
    QCoreApplication::processEvents();
    // The directory was created by the column dialog's run above, so it is not created again here.
    const std::filesystem::path dir = std::filesystem::path(RESULTS_TEST_OUTPUT) / "screens";
    EXPECT_TRUE(d.GetHandle()->grab().save(QString::fromStdString((dir / "resultpagedialog.png").string())));
  });
}
