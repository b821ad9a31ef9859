// The property dialogs of a table page, run modally offscreen: the column
// dialog's Format page shows and stores a column's alignment, decimal
// places and auto size (a precision the list does not hold keeps the
// column's, within 0 to 6), both dialogs take the workspace's caption,
// picture and help topic, and Cancel changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "application.h"
#include "modal_testing.h"
#include "prompter.h"
#include "objstrm.h"
#include "tables_testing.h"
#include "tablesheets.h"
#include "uiconst.h"
#include "workbook_testing.h"
#include "workspace_test.h"
#include "zuraradll.h"

namespace {

using ColDlg = QVNSpreadsheetPage::ColPropsDlg;
using PageDlg = QVNSpreadsheetPage::PagePropsDlg;
using FormatPage = QVNSpreadsheetPage::ColFormatPage;
using C = SpreadsheetColProps;

// What the Format page shows: the alignment button on (0 left, 1 centre,
// 2 right), the selected precision entry, the auto-size box.
struct Shown {
  int alignment;
  int precision;
  bool autoSize;
};

Shown Read(FormatPage &p) {
  EXPECT_EQ(p.left->GetCheck() + p.centre->GetCheck() + p.right->GetCheck(), 1) << "one button on";
  const int a = p.left->GetCheck() == 1 ? 0 : p.centre->GetCheck() == 1 ? 1 : 2;
  return {a, p.precision->GetSelIndex(), p.autoSize->GetCheck() == 1};
}

class TableSheetTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    app = std::make_unique<TApplication>("Bastra", WorkbookAppDLL::Instance());
  }
  void TearDown() override {
    app.reset();
    WorkspaceTest::TearDown();
  }
  // The plain column dialog with its Format page, run on column.
  static int RunColumn(C &column, const std::function<void(ColDlg &, FormatPage &)> &check) {
    ColDlg dlg(column, nullptr, TableSheetIds::Frame);
    dlg.AddRemainingPages();
    return RunSheet<ColDlg>(dlg, [&](ColDlg &d) {
      auto *page = dynamic_cast<FormatPage *>(d.GetPageRef(0));
      ASSERT_NE(page, nullptr);
      check(d, *page);
    });
  }

  TScriptedPrompter prompter;
  std::unique_ptr<TApplication> app;
};

}  // namespace

TEST_F(TableSheetTest, TheColumnDialogHasItsCaptionPictureHelpAndTheFormatTab) {
  TestColumn column("Depth", "Depth", "m", C::Right, 2, false, 0);
  RunColumn(column, [](ColDlg &d, FormatPage &p) {
    EXPECT_EQ(d.GetCaption(), "Column Properties");
    ASSERT_NE(d.GetPicture()->GetBitmap(), nullptr);
    EXPECT_EQ(d.GetPicture()->GetBitmap()->Width(), 56);
    ASSERT_EQ(d.GetEntryCount(), 1);
    EXPECT_EQ(d.GetTabs()->GetTabText(0), "Format");
    EXPECT_EQ(d.GetHelpTopic(), 105u);
    EXPECT_EQ(p.GetHelpTopic(), 0u) << "the dialog's topic applies";
    ASSERT_EQ(p.precision->GetCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(p.precision->GetItemText(i), std::to_string(i));
  });
}

TEST_F(TableSheetTest, ThePageDialogHasItsCaptionPictureAndHelp) {
  // A page dialog holds the pages of the program's dialog; one Format page
  // stands in for them here.
  TestColumn column("Depth", "Depth", "m", C::Right, 2, false, 0);
  PageDlg dlg(nullptr, TableSheetIds::Frame);
  dlg.AddRemainingPages();
  EXPECT_EQ(dlg.GetEntryCount(), 0) << "the base adds no page";
  dlg.Add("Format", new FormatPage(column, &dlg, TableSheetIds::FormatDialog), true);
  RunSheet<PageDlg>(dlg, [](PageDlg &d) {
    EXPECT_EQ(d.GetCaption(), "Page Properties");
    ASSERT_NE(d.GetPicture()->GetBitmap(), nullptr);
    EXPECT_EQ(d.GetPicture()->GetBitmap()->Width(), 56);
    EXPECT_EQ(d.GetHelpTopic(), 106u);
  });
}

TEST_F(TableSheetTest, TheFormatPageShowsTheColumnAndOkWithoutChangesStoresItWithinRange) {
  const struct {
    int alignment;
    unsigned precision;
    bool autoSize;
    Shown shown;
    int storedAlignment;
    unsigned storedPrecision;
  } cases[] = {
      {0, 0, false, {0, 0, false}, 0, 0},
      {1, 3, true, {1, 3, true}, 1, 3},
      {2, 6, false, {2, 6, false}, 2, 6},
      // Any other alignment is right.
      {7, 2, true, {2, 2, true}, 2, 2},
      {-1, 1, false, {2, 1, false}, 2, 1},
      // A precision beyond the list selects nothing and keeps six places.
      {0, 9, false, {0, -1, false}, 0, 6},
      {1, 4294967295u, true, {1, -1, true}, 1, 6},
  };
  for (const auto &k : cases) {
    TestColumn column("Depth", "Depth", "m", static_cast<C::AlignmentType>(k.alignment), k.precision, k.autoSize, 0);
    const std::string what = std::to_string(k.alignment) + "/" + std::to_string(k.precision);
    EXPECT_EQ(RunColumn(column,
                        [&](ColDlg &d, FormatPage &p) {
                          const Shown s = Read(p);
                          EXPECT_EQ(s.alignment, k.shown.alignment) << what;
                          EXPECT_EQ(s.precision, k.shown.precision) << what;
                          EXPECT_EQ(s.autoSize, k.shown.autoSize) << what;
                          d.CmOk();
                        }),
              IDOK)
        << what;
    EXPECT_EQ(column.GetAlignment(), k.storedAlignment) << what;
    EXPECT_EQ(column.GetPrecision(), k.storedPrecision) << what;
    EXPECT_EQ(column.GetAutoSize(), k.autoSize) << what;
  }
}

TEST_F(TableSheetTest, NinePlacesFromARecordOpenOnTheLastEntryAndKeepSix) {
  TestColumn written("Depth", "Depth", "m", C::Centre, 9, false, 0);
  omemstream os(true);
  SpreadsheetColProps::writePtr(os, &written);
  imemstream in(os.Buffer());
  SpreadsheetColProps *read = nullptr;
  SpreadsheetColProps::readPtr(in, read);
  std::unique_ptr<SpreadsheetColProps> column(read);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(RunColumn(*column,
                      [](ColDlg &d, FormatPage &p) {
                        EXPECT_EQ(p.precision->GetSelIndex(), 6);
                        d.CmOk();
                      }),
            IDOK);
  EXPECT_EQ(column->GetPrecision(), 6u);
}

TEST_F(TableSheetTest, OkStoresTheControlsAndCancelLeavesTheColumn) {
  for (const bool ok : {false, true}) {
    TestColumn column("Depth", "Depth", "m", C::Right, 2, false, 0);
    const int result = RunColumn(column, [&](ColDlg &d, FormatPage &p) {
      p.right->SetCheck(0);
      p.centre->SetCheck(1);
      p.precision->SetSelIndex(5);
      p.autoSize->SetCheck(1);
      if (ok) d.CmOk();
    });
    EXPECT_EQ(result, ok ? IDOK : IDCANCEL);
    EXPECT_EQ(column.GetAlignment(), ok ? C::Centre : C::Right) << ok;
    EXPECT_EQ(column.GetPrecision(), ok ? 5u : 2u) << ok;
    EXPECT_EQ(column.GetAutoSize(), ok) << ok;
  }
}
