// The property sheets of a drawing page, run modally offscreen: what the
// Scale page shows of a range and stores back, the refusals of texts that
// are not numbers and of ranges that do not increase, the overlay's scale
// page, and the Show page's check boxes and item sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "modal_testing.h"
#include "drawingsheets.h"
#include "prompter.h"
#include "uiconst.h"
#include "application.h"
#include "workbook_testing.h"
#include "workspace_test.h"
#include "zuraradll.h"

namespace {

using Length = DrawingDimensions::Length;
using PageSheet = DrawingPage::PagePropsDlg;
using ItemSheet = DrawingPage::ItemPropsDlg;

// Fixture of the sheet tests: a test fills categories and items if it needs them, then runs a
// sheet with a callback that acts on it while it is open. What the sheet stored is checked on the
// range or the items, mostly after the run.
class SheetTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    app = std::make_unique<TApplication>("Bastra", WorkbookAppDLL::Instance());
  }
  // The lists hold plain pointers that the tests fill with new, and they are deleted here, so a
  // test must not delete its entries. GoogleTest calls this even when an ASSERT ended the test
  // early. The application goes before the base class undoes its own set-up.
  void TearDown() override {
    for (auto *p : items) delete p;
    for (auto *c : categories) delete c;
    app.reset();
    WorkspaceTest::TearDown();
  }
  // Runs the page sheet on range and the fixture's lists.
  int RunPageSheet(DrawingDimensions &range, bool canFollowBoard, const std::function<void(PageSheet &)> &check) {
    // The sheet lives only for this call, so references to its pages are good inside check and not
    // after the return. Results have to be read from range or the fixture's lists.
    PageSheet sheet(range, categories, items, canFollowBoard, nullptr, DrawingSheetIds::PageFrame,
                    WorkbookAppDLL::Instance());
    // The result is the id the sheet closed with. A callback that returns with the sheet still
    // open gets IDCANCEL, which the refusal tests rely on.
    return RunSheet<PageSheet>(sheet, check);
  }
  // The page numbers follow the tab order, Show at 0 and Scale at 1. If the pages change places
  // the cast gives null, so both helpers have to change with the order.
  static DrawingPage::ScalePage *Scale(PageSheet &s) {
    return dynamic_cast<DrawingPage::ScalePage *>(s.GetPageRef(1));
  }
  static DrawingPage::ShowPage *Show(PageSheet &s) { return dynamic_cast<DrawingPage::ShowPage *>(s.GetPageRef(0)); }
  // The Scale page shown.
  static DrawingPage::ScalePage &ShowScale(PageSheet &s) {
    EXPECT_TRUE(s.SelectTab(1));
    return *Scale(s);
  }

  // Collects the message boxes raised during a test in boxes. An empty list shows that an entry
  // was accepted without complaint.
  TScriptedPrompter prompter;
  std::unique_ptr<TApplication> app;
  std::vector<Category *> categories;
  std::vector<DrawingItemProps *> items;
};

}  // namespace

// ---- the page sheet and its Scale page

TEST_F(SheetTest, ThePageSheetHasItsCaptionPictureAndTwoTabs) {
  DrawingDimensions range;
  RunPageSheet(range, true, [](PageSheet &s) {
    EXPECT_EQ(s.GetCaption(), "Page Properties");
    // ASSERT and not EXPECT, because the next line reads through the pointer. It leaves only the
    // callback, not the test body.
    ASSERT_NE(s.GetPicture()->GetBitmap(), nullptr);
    EXPECT_EQ(s.GetPicture()->GetBitmap()->Width(), 56);
    ASSERT_EQ(s.GetEntryCount(), 2);
    EXPECT_EQ(s.GetTabs()->GetTabText(0), "Show");
    EXPECT_EQ(s.GetTabs()->GetTabText(1), "Scale");
    EXPECT_EQ(s.GetHelpTopic(), 108u);
  });
}

TEST_F(SheetTest, TheScalePageShowsTheRangeAndStoresWhatItShows) {
  // Each case opens a range, lets the user act on the Scale page, presses
  // OK and compares the range afterwards.
  struct Case {
    const char *what;
    int scale;
    // same is the flag the range starts with, and canFollow tells whether the sheet offers the box
    // at all. The page follows the board only when both are true.
    bool same, reverse, canFollow;
    std::function<void(DrawingPage::ScalePage &)> act;
    const char *shown;   // the scale line selected at opening
    // Nine for a scale that is in the list. Any other scale gets a line of its own, so 1:200 makes
    // ten.
    int lines;           // lines of the scale box
    int storedScale;
    bool storedSame;
  };
  // In the second row the range starts with the flag set, but the sheet offers no box for it, so
  // OK stores false. In the last row 1:250 is what the page opens with and 500 what it stores,
  // because act runs between the two.
  const Case cases[] = {
      {"factory range", 250, true, false, true, nullptr, "1:250", 9, 250, true},
      {"the board: box hidden, flag false", 250, true, false, false, nullptr, "1:250", 9, 250, false},
      {"a ruler-menu scale", 1000, false, false, true, nullptr, "1:1000", 9, 1000, false},
      {"a scale outside the list", 200, false, false, true, nullptr, "1:200", 10, 200, false},
      {"the reverse flag passes through", 50, false, true, true, nullptr, "1:50", 9, 50, false},
      {"picking 1:500 after unticking the board", 250, true, false, true,
       [](DrawingPage::ScalePage &p) {
         p.sameAsBoard->Click();
         EXPECT_TRUE(Enabled(p.scaleBox));
         EXPECT_TRUE(Enabled(p.horzFrom));
         EXPECT_EQ(p.horzFrom->GetText(), "-50") << "the values stay";
         p.scaleBox->SetSelIndex(5);
       },
       "1:250", 9, 500, false},
  };
  for (const Case &c : cases) {
    DrawingDimensions range;
    range.SetScale(c.scale);
    range.SetSameAsDrawingBoard(c.same);
    range.SetReverseDrawing(c.reverse);
    EXPECT_EQ(RunPageSheet(range, c.canFollow,
                           [&](PageSheet &s) {
                             auto &p = ShowScale(s);
                             EXPECT_EQ(p.scaleBox->GetItemText(p.scaleBox->GetSelIndex()), c.shown) << c.what;
                             EXPECT_EQ(p.scaleBox->GetCount(), c.lines) << c.what;
                             EXPECT_EQ(p.horzFrom->GetText(), "-50");
                             EXPECT_EQ(p.horzTo->GetText(), "50");
                             EXPECT_EQ(p.vertFrom->GetText(), "-50");
                             EXPECT_EQ(p.vertTo->GetText(), "50");
                             // The box stays hidden in every case, yet the flag has to come back
                             // as it was set, which the check after the run covers.
                             EXPECT_FALSE(Visible(p.reverse));
                             EXPECT_EQ(Visible(p.sameAsBoard), c.canFollow) << c.what;
                             // Worked out from the inputs, so that the tick and the five controls
                             // are held to one rule: ticked exactly when following, enabled
                             // exactly when not.
                             const bool following = c.canFollow && c.same;
                             EXPECT_EQ(p.sameAsBoard->GetCheck() == 1, following) << c.what;
                             // The list's type is spelled out because the controls are of
                             // different classes, and a bare braced list could not deduce a common
                             // pointer type.
                             for (TWindow *w : std::initializer_list<TWindow *>{p.scaleBox, p.horzFrom, p.horzTo,
                                                                                p.vertFrom, p.vertTo})
                               EXPECT_EQ(Enabled(w), !following) << c.what;
                             // The opening state is checked before the user's action, and OK comes
                             // last. A row with nullptr makes an empty function, which tests as
                             // false and is skipped.
                             if (c.act) c.act(p);
                             s.CmOk();
                           }),
              IDOK)
        << c.what;
    EXPECT_EQ(range.GetScale(), c.storedScale) << c.what;
    EXPECT_EQ(range.IsSameAsDrawingBoard(), c.storedSame) << c.what;
    EXPECT_EQ(range.IsReverseDrawing(), c.reverse) << c.what;
    EXPECT_EQ(range.HorizontalFrom().Value(), -50.0);
    EXPECT_EQ(range.VerticalTo().Value(), 50.0);
  }
  // The boxes are not cleared between cases, so this one check covers them all.
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(SheetTest, TheScaleListIsTheZoomListInOrder) {
  DrawingDimensions range;
  RunPageSheet(range, true, [](PageSheet &s) {
    auto &p = ShowScale(s);
    const char *lines[] = {"1:10", "1:25", "1:50", "1:100", "1:250", "1:500", "1:1000", "1:2500", "1:5000"};
    // Fatal on a mismatch, so the loop below does not ask for lines that are not there.
    ASSERT_EQ(p.scaleBox->GetCount(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(p.scaleBox->GetItemText(i), lines[i]);
    EXPECT_THROW(p.scaleBox->Scale(0), TXOwl);
    // With no line selected there is no scale to read, and the call throws instead of returning
    // some default.
    p.scaleBox->SetSelIndex(-1);
    EXPECT_THROW(p.scaleBox->Scale(), TXOwl);
  });
}

TEST_F(SheetTest, RangeTextsThatAreNotNumbersOrDoNotIncreaseAreRefused) {
  // Each bad entry keeps the sheet open with a message naming the field,
  // and the range is left as it was.
  const struct {
    // A pointer to member, so that the table can name a field before a page exists; it is applied
    // to the open page with .* in the callback.
    DoubleEdit *DrawingPage::ScalePage::*edit;
    const char *text;
    const char *named;
  } cases[] = {
      {&DrawingPage::ScalePage::horzFrom, "abc", "Horizontal From"},
      {&DrawingPage::ScalePage::vertTo, "", "Vertical To"},
      {&DrawingPage::ScalePage::horzTo, "12m", "Horizontal To"},
      {&DrawingPage::ScalePage::vertFrom, "nan", "Vertical From"},
      {&DrawingPage::ScalePage::horzTo, "inf", "Horizontal To"},
      {&DrawingPage::ScalePage::horzFrom, "1e999", "Horizontal From"},
      {&DrawingPage::ScalePage::vertFrom, "50", "Vertical range"},     // From equal to To
      {&DrawingPage::ScalePage::horzFrom, "60.5", "Horizontal range"}, // From above To
  };
  // Only one field is changed per case, and the others keep the default limits of -50 and 50. So
  // "50" as Vertical From meets a To of 50, and 60.5 as Horizontal From lies above 50; both break
  // the rule that From must be less than To.
  for (const auto &c : cases) {
    DrawingDimensions range;
    range.SetSameAsDrawingBoard(false);
    const DrawingDimensions before = range;
    // The check below reads the first box, which has to be the one of this case.
    prompter.boxes.clear();
    EXPECT_EQ(RunPageSheet(range, true,
                           [&](PageSheet &s) {
                             auto &p = ShowScale(s);
                             (p.*c.edit)->SetText(c.text);
                             // A valid change next to the bad text. One refused field must keep
                             // the whole page from being stored, this scale included.
                             p.scaleBox->SetSelIndex(0);
                             s.CmOk();
                             EXPECT_EQ(OpenSheet<PageSheet>(), &s) << "the sheet stays open: " << c.text;
                             // Leaving the tab stores the page just as OK does, so it has to pass
                             // the same checks.
                             EXPECT_FALSE(s.SelectTab(0)) << "nor may the page be left: " << c.text;
                           }),
              IDCANCEL);
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(prompter.boxes.empty()) << c.text;
    // Only the field's name is looked for, so the rest of the message can be reworded freely.
    EXPECT_NE(prompter.boxes.front().text.find(c.named), std::string::npos) << prompter.boxes.front().text;
    EXPECT_TRUE(range == before) << c.text;
  }
}

TEST_F(SheetTest, LeavingTheScaleTabStoresItAndPlainNumbersAreRead) {
  DrawingDimensions range;
  range.SetSameAsDrawingBoard(false);
  RunPageSheet(range, true, [&](PageSheet &s) {
    auto &p = ShowScale(s);
    p.scaleBox->SetSelIndex(3);
    // Blanks around the number, a leading plus sign and an exponent are all accepted: "+3e1" is
    // read as 30. The limits still increase, -12.5 to 30 and -0.25 to the default 50.
    p.horzFrom->SetText(" -12.5 ");
    p.horzTo->SetText("+3e1");
    p.vertFrom->SetText("-0.25");
    // This is what stores the page. The checks that follow run while the sheet is still open and
    // before it is cancelled, so OK cannot have done it.
    ASSERT_TRUE(s.SelectTab(0));
    EXPECT_EQ(range.GetScale(), 100) << "stored as the tab was left";
    EXPECT_EQ(range.HorizontalFrom().Value(), -12.5);
    EXPECT_EQ(range.HorizontalTo().Value(), 30.0);
    EXPECT_EQ(range.VerticalFrom().Value(), -0.25);
    s.Destroy(IDCANCEL);
  });
}

TEST_F(SheetTest, OkWithoutAChangeKeepsEveryValueExactly) {
  // The fields show six digits; values with more come back as they were,
  // on the page sheet's range and on an overlay's scale.
  DrawingDimensions range;
  range.SetSameAsDrawingBoard(false);
  // Each value has more digits than its field shows. Reading the text back would turn
  // -12.345678901234 into -12.3457, so an untouched field must leave the stored value alone; the
  // comparisons below are exact for that reason.
  range.SetRange(Length(-12.345678901234), Length(98.7654321987), Length(-0.123456789), Length(33.333333333));
  EXPECT_EQ(RunPageSheet(range, true,
                         [&](PageSheet &s) {
                           auto &p = ShowScale(s);
                           EXPECT_EQ(p.horzFrom->GetText(), "-12.3457");
                           s.CmOk();
                         }),
            IDOK);
  EXPECT_EQ(range.HorizontalFrom().Value(), -12.345678901234);
  EXPECT_EQ(range.HorizontalTo().Value(), 98.7654321987);
  EXPECT_EQ(range.VerticalFrom().Value(), -0.123456789);
  EXPECT_EQ(range.VerticalTo().Value(), 33.333333333);

  DrawingOverlayProps overlay(Category("Overlays"), "Earth pressures", true, DrawingOverlayProps::Scale(1.23456789));
  ItemSheet sheet(overlay, nullptr, DrawingSheetIds::ItemFrame);
  EXPECT_EQ(RunSheet<ItemSheet>(sheet, [](ItemSheet &s) { s.CmOk(); }), IDOK);
  EXPECT_EQ(overlay.GetScale().Value(), 1.23456789);
  EXPECT_TRUE(prompter.boxes.empty());
}

// ---- the item sheet and its Scale page

TEST_F(SheetTest, AnOverlaysScaleTakesZeroAndNegativeFactorsAndRefusesOtherTexts) {
  // A single factor has no order to keep, so zero and negative values pass and only texts that are
  // not finite numbers are refused. For those, stored is the 1.5 that the overlay starts with.
  const struct {
    const char *text;
    bool ok;
    double stored;
  } cases[] = {{"0", true, 0.0}, {"-1e-05", true, -1e-05}, {"2.5", true, 2.5}, {"x", false, 1.5},
               {"nan", false, 1.5}, {"-inf", false, 1.5}};
  for (const auto &c : cases) {
    DrawingOverlayProps overlay(Category("Overlays"), "Earth pressures", true, DrawingOverlayProps::Scale(1.5));
    prompter.boxes.clear();
    ItemSheet sheet(overlay, nullptr, DrawingSheetIds::ItemFrame);
    const int result = RunSheet<ItemSheet>(sheet, [&](ItemSheet &s) {
      EXPECT_EQ(s.GetCaption(), "Item Properties");
      ASSERT_EQ(s.GetEntryCount(), 1);
      EXPECT_EQ(s.GetTabs()->GetTabText(0), "Scale");
      auto *p = dynamic_cast<DrawingPage::ItemScalePage *>(s.GetPageRef(0));
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->scale->GetText(), "1.5");
      p->scale->SetText(c.text);
      s.CmOk();
    });
    // A refused OK leaves the sheet open, so the run ends with IDCANCEL, the factor stays and a
    // box is raised. An accepted one raises none.
    EXPECT_EQ(result, c.ok ? IDOK : IDCANCEL) << c.text;
    EXPECT_EQ(overlay.GetScale().Value(), c.stored) << c.text;
    EXPECT_EQ(prompter.boxes.empty(), c.ok) << c.text;
  }
}

TEST_F(SheetTest, CancelOrAPlainItemsSheetChangesNothing) {
  DrawingOverlayProps overlay(Category("Overlays"), "Earth pressures", true, DrawingOverlayProps::Scale(1.5));
  ItemSheet scaled(overlay, nullptr, DrawingSheetIds::ItemFrame);
  EXPECT_EQ(RunSheet<ItemSheet>(scaled,
                           [](ItemSheet &s) {
                             // 7 would be accepted by OK, so only the cancel can keep the factor
                             // at 1.5.
                             dynamic_cast<DrawingPage::ItemScalePage *>(s.GetPageRef(0))->scale->SetText("7");
                             s.Destroy(IDCANCEL);
                           }),
            IDCANCEL);
  EXPECT_EQ(overlay.GetScale().Value(), 1.5);

  // An item that is not an overlay has no scale, so its sheet comes up without a page and OK still
  // has to close it normally.
  DrawingItemProps plain(Category("Objects"), "Walls", false);
  ItemSheet none(plain, nullptr, DrawingSheetIds::ItemFrame);
  EXPECT_EQ(RunSheet<ItemSheet>(none,
                           [](ItemSheet &s) {
                             EXPECT_EQ(s.GetEntryCount(), 0);
                             s.CmOk();
                           }),
            IDOK);
  EXPECT_FALSE(plain.IsShown());
  EXPECT_EQ(plain.GetName(), "Walls");
}

// ---- the Show page

TEST_F(SheetTest, ATickWithoutASelectionChangeSurvivesOkAndACategoryChange) {
  // The items are built with Category objects of their own, not with these, so the page has to
  // match them by value and not by address.
  categories = {new Category("Objects"), new Category("Overlays")};
  items = {new DrawingItemProps(Category("Objects"), "Walls", true),
           new DrawingItemProps(Category("Objects"), "Props", false),
           new DrawingOverlayProps(Category("Overlays"), "Earth pressures", false, DrawingOverlayProps::Scale(1.0))};
  DrawingDimensions range;
  EXPECT_EQ(RunPageSheet(range, true,
                         [&](PageSheet &s) {
                           auto *p = Show(s);
                           ASSERT_EQ(p->categoryList->GetCount(), 2);
                           EXPECT_EQ(p->categoryList->GetSelIndex(), 0);
                           ASSERT_EQ(p->paramList->GetCount(), 2);
                           EXPECT_EQ(p->paramList->GetAllSelections(0), 1);
                           EXPECT_EQ(p->paramList->GetAllSelections(1), 0);
                           EXPECT_FALSE(Enabled(p->properties)) << "no item selected";
                           // A click on a box flips its bits and reports nothing.
                           p->paramList->SetAllSelections(0, 0);
                           p->paramList->SetAllSelections(1, 1);
                           // Changing the category refills the item list, so the ticks of Objects
                           // must be taken over before their lines disappear. The tick set
                           // afterwards in Overlays is left for OK to read.
                           p->categoryList->SetSelIndex(1);
                           ASSERT_EQ(p->paramList->GetCount(), 1);
                           EXPECT_EQ(p->paramList->GetItemText(0), "Earth pressures");
                           p->paramList->SetAllSelections(0, 1);
                           s.CmOk();
                         }),
            IDOK);
  // All three flags are the opposite of what they started as: Walls was shown, Props and Earth
  // pressures were not.
  EXPECT_FALSE(items[0]->IsShown());
  EXPECT_TRUE(items[1]->IsShown());
  EXPECT_TRUE(items[2]->IsShown());
}

TEST_F(SheetTest, OneNameInTwoCategoriesIsTwoItems) {
  categories = {new Category("Objects"), new Category("Overlays")};
  // Same name, different category and factor. A lookup by name alone would find the first item,
  // and the checks at the end would see its tick or its 1.0 change.
  items = {new DrawingOverlayProps(Category("Objects"), "Pressures", true, DrawingOverlayProps::Scale(1.0)),
           new DrawingOverlayProps(Category("Overlays"), "Pressures", true, DrawingOverlayProps::Scale(2.0))};
  DrawingDimensions range;
  RunPageSheet(range, true, [&](PageSheet &s) {
    auto *p = Show(s);
    p->categoryList->SetSelIndex(1);
    p->paramList->SetAllSelections(0, 0);
    // Properties works on the selected item and is enabled only by a selection; ticking a box does
    // not select its line.
    p->paramList->SetSelIndex(0);
    EXPECT_TRUE(Enabled(p->properties));
    // Properties... edits the second category's item; its sheet is given
    // a new factor and confirmed, then a second one is cancelled.
    for (const char *text : {"4", "9"}) {
      const bool confirm = std::string(text) == "4";
      // BNClickedProperty does not return until the item sheet is closed, so the actions on that
      // sheet are queued beforehand. The zero timer fires in the sheet's own event loop, once it
      // is open.
      QTimer::singleShot(0, QCoreApplication::instance(), [&, text, confirm] {
        ItemSheet *item = OpenSheet<ItemSheet>();
        ASSERT_NE(item, nullptr);
        auto *scale = dynamic_cast<DrawingPage::ItemScalePage *>(item->GetPageRef(0));
        ASSERT_NE(scale, nullptr);
        scale->scale->SetText(text);
        if (confirm) item->CmOk();
        else item->Destroy(IDCANCEL);
      });
      p->BNClickedProperty();
    }
    s.CmOk();
  });
  auto *first = dynamic_cast<DrawingOverlayProps *>(items[0]);
  auto *second = dynamic_cast<DrawingOverlayProps *>(items[1]);
  EXPECT_TRUE(first->IsShown());
  EXPECT_EQ(first->GetScale().Value(), 1.0);
  EXPECT_FALSE(second->IsShown()) << "the tick read before the item sheet opened";
  EXPECT_EQ(second->GetScale().Value(), 4.0) << "OK taken over, Cancel not";
}

TEST_F(SheetTest, WithoutCategoriesBothListsAreEmptyAndPropertiesIsDisabled) {
  // The item's category is not in the list, which stays empty here, so no line can ever lead to
  // it.
  items = {new DrawingItemProps(Category("Stray"), "Walls", false)};
  DrawingDimensions range;
  EXPECT_EQ(RunPageSheet(range, true,
                         [](PageSheet &s) {
                           auto *p = Show(s);
                           EXPECT_EQ(p->categoryList->GetCount(), 0);
                           EXPECT_EQ(p->paramList->GetCount(), 0);
                           EXPECT_FALSE(Enabled(p->properties));
                           // Calls the handler directly, past the disabled button: with nothing
                           // selected it has to return without opening a sheet.
                           p->BNClickedProperty();
                           s.CmOk();
                         }),
            IDOK);
  EXPECT_FALSE(items[0]->IsShown()) << "an item of no listed category keeps its flag";
}

// ---- a picture of the page sheet for the record

TEST_F(SheetTest, ScreenshotOfADrawingPagesSheet) {
  if (QGuiApplication::platformName() == "minimal") GTEST_SKIP() << "no display";
  categories = {new Category("Drawing overlays")};
  items = {new DrawingOverlayProps(Category("Drawing overlays"), "Earth pressures drawing", true,
                                   DrawingOverlayProps::Scale(1.0)),
           new DrawingItemProps(Category("Drawing overlays"), "Structural forces drawing", false)};
  DrawingDimensions range;
  RunPageSheet(range, true, [](PageSheet &s) {
    // Lets pending layout and paint events run, so that the picture shows the finished sheet.
    QCoreApplication::processEvents();
    const char *tmp = std::getenv("BASTRA_TEST_TMP");
    const std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "testtmp") / "screens";
    // Saving a pixmap does not create folders. A directory that already exists is no error here,
    // so repeated runs simply overwrite the pictures.
    std::filesystem::create_directories(dir);
    const QPixmap shot = s.GetHandle()->grab();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString((dir / "drawingpagesheet.png").string())));
    ASSERT_TRUE(s.SelectTab(1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.GetHandle()->grab().save(QString::fromStdString((dir / "drawingscalepage.png").string())));
  });
}
