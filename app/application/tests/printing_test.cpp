// File › Page Setup, File › Print and File › Print Preview in the running
// program (offscreen), as the user drives them: the page set-up sheet over
// the main window, what its Cancel and OK do to the document and to the
// printed report, what the preview shows of calculated stages, and the PDF
// file that printing offers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bastraprintout.h"
#include "calccommands.h"
#include "drawingprintout.h"
#include "frame_testing.h"
#include "ideapp.h"
#include "ideprintinfo.h"
#include "mdi.h"
#include "pagesetup.h"
#include "preview.h"
#include "table.h"

namespace {

// The titles of a report's tables and drawings (a drawing: its stage's
// name and its title), in report order.
std::vector<std::string> Titles(TPrintout &printout) {
  std::vector<std::string> out;
  if (auto *report = dynamic_cast<BastraPrintout *>(&printout))
    for (PrintableObject *o : report->Contents()) {
      if (auto *d = dynamic_cast<DrawingPrintout *>(o))
        out.push_back(d->GetScenario().Name() + d->GetTitle());
      else if (auto *t = dynamic_cast<Table *>(o))
        out.push_back(t->Name());
    }
  return out;
}

// How many of the titles belong to the stage: its drawings and result
// tables start with its name.
int OfStage(const std::vector<std::string> &titles, const std::string &stage) {
  int n = 0;
  for (const std::string &t : titles)
    if (t.rfind(stage + " ", 0) == 0 || t.rfind(stage + ":", 0) == 0) ++n;
  return n;
}

class PrintingTest : public FrameDocumentTest {
 protected:
  void SetUp() override {
    FrameDocumentTest::SetUp();
    if (HasFatalFailure()) return;
    app->onPrint = [this](TPrintout &printout) { printed.push_back(Titles(printout)); };
    // Without an installed printer the report goes to a PDF file; this
    // test prints to one whatever the machine has.
    app->SetPrinterA(new TPrinter);
    app->GetPrinter()->GetQPrinter().setOutputFormat(QPrinter::PdfFormat);
  }
  // A calculated stage of the document.
  Stage *CalculatedStage(const std::string &name) {
    Stage *stage = NewStage(name);
    yard->SetSelObject(stage);
    yard->CmCalculate(CalcMenu::CalculateAll);
    EXPECT_TRUE(stage->HasResults()) << name;
    return stage;
  }
  // Routes the command through the main window with act run on the page
  // set-up sheet once it is open; false when no sheet opened. A sheet that
  // act leaves open is cancelled.
  bool WithSheet(int command, const std::function<void(QVNPageSetupDlg &)> &act) {
    bool ran = false;
    QPointer<QTimer> poll = WhenShown<QVNPageSetupDlg>(
        app->GetMainWindow()->GetHandle(),
        [&](QVNPageSetupDlg &sheet) {
          act(sheet);
          if (Shown<QVNPageSetupDlg>() == &sheet) sheet.Destroy(IDCANCEL);
        },
        &ran);
    app->GetMainWindow()->RouteCommand(command);
    delete poll.data();
    return ran;
  }
  static OwnListBox &StageList(QVNPageSetupDlg &sheet) {
    EXPECT_TRUE(sheet.SelectTab(1));
    auto *page = dynamic_cast<PrintWorkbookPage *>(sheet.GetPageRef(1));
    if (!page) throw std::runtime_error("no workbook page");
    return *page->list;
  }
  static void Ok(QVNPageSetupDlg &sheet) { qobject_cast<QAbstractButton *>(sheet.GetDlgItem(IDOK))->click(); }

  std::vector<std::vector<std::string>> printed;
};

// File › Page Setup shows the sheet over the main window with its five
// tabs; Cancel leaves the settings and the document as they were.
TEST_F(PrintingTest, PageSetupShowsTheSheetAndCancelLeavesTheSettings) {
  Stage *stage = CalculatedStage("Stage 1");
  IDEPrintInfo &settings = doc->GetPrintInfo();
  // Listed already, so that the command has no stage to add to the list.
  if (!settings.HasScenario(stage)) settings.AddScenario(stage);
  const IDEPrintInfo::Mask tables = settings.Selection(IDEPrintInfo::StockyardTables);
  doc->SetDirty(false);
  const bool shown = WithSheet(IDEApp::CM_FILEPAGESETUP, [&](QVNPageSetupDlg &sheet) {
    EXPECT_EQ(sheet.GetCaption(), "Print Page Setup");
    EXPECT_EQ(sheet.GetParentO(), app->GetMainWindow());
    ASSERT_EQ(sheet.GetEntryCount(), 5);
    const char *tabs[] = {"Stockyard", "Workbooks", "Pictures", "Results", "Layout"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sheet.GetTabs()->GetTabText(i), tabs[i]);
    OwnListBox &stages = StageList(sheet);
    ASSERT_EQ(stages.GetCount(), 1);
    EXPECT_EQ(stages.GetItemText(0), "Stage 1");
    EXPECT_TRUE(stages.GetSel(0));
    stages.SetSel(0, false);
    sheet.SelectTab(0);
    sheet.GetPageRef(0)->RouteCommand(300);  // None
    qobject_cast<QAbstractButton *>(sheet.GetDlgItem(IDCANCEL))->click();
  });
  ASSERT_TRUE(shown) << "File > Page Setup showed no sheet";
  EXPECT_TRUE(settings.HasScenario(stage));
  EXPECT_EQ(settings.Selection(IDEPrintInfo::StockyardTables), tables);
  EXPECT_FALSE(doc->IsDirty());
  EXPECT_TRUE(printed.empty());
}

// File › Print shows the sheet first: Cancel prints nothing; OK with a
// stage unticked marks the document changed and prints the report without
// that stage, to the PDF file chosen.
TEST_F(PrintingTest, PrintWithAStageUntickedLeavesItOutOfTheReport) {
  CalculatedStage("Stage 1");
  Stage *second = CalculatedStage("Stage 2");
  doc->SetDirty(false);
  EXPECT_TRUE(WithSheet(IDEApp::CM_FILEPRINT, [](QVNPageSetupDlg &sheet) { sheet.CmCancel(); }));
  EXPECT_TRUE(printed.empty());
  EXPECT_FALSE(doc->IsDirty());

  const std::string pdf = Path("printed.pdf");
  prompter.fileAnswers.push_back({pdf});
  const bool shown = WithSheet(IDEApp::CM_FILEPRINT, [&](QVNPageSetupDlg &sheet) {
    OwnListBox &stages = StageList(sheet);
    ASSERT_EQ(stages.GetCount(), 2);
    EXPECT_TRUE(stages.GetSel(0) && stages.GetSel(1)) << "both calculated stages are offered";
    stages.SetSel(0, false);
    Ok(sheet);
  });
  ASSERT_TRUE(shown) << "File > Print showed no sheet";
  EXPECT_TRUE(doc->IsDirty()) << "the print settings are saved with the document";
  EXPECT_EQ(doc->GetPrintInfo().GetScenarios(), (std::list<const Scenario *>{second}));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(OfStage(printed[0], "Stage 1"), 0) << testing::PrintToString(printed[0]);
  EXPECT_GT(OfStage(printed[0], "Stage 2"), 1) << testing::PrintToString(printed[0]);
  EXPECT_TRUE(std::filesystem::is_regular_file(pdf));
}

// File › Print Preview shows what File › Print would print now: the
// calculated stages are offered to the settings as printing offers them,
// without the page set-up sheet and without marking the document changed.
TEST_F(PrintingTest, ThePreviewShowsTheCalculatedStagesAndLeavesTheDocumentUnchanged) {
  CalculatedStage("Stage 1");
  doc->SetDirty(false);
  bool shown = false, sheet = false;
  std::vector<std::string> previewed;
  app->onPreview = [&](TPrintout &printout) { previewed = Titles(printout); };
  QPointer<QTimer> poll = WhenShown<PreviewWindow>(
      app->GetMainWindow()->GetHandle(),
      [&](PreviewWindow &preview) {
        sheet = Shown<QVNPageSetupDlg>() != nullptr;
        preview.EvClose();
      },
      &shown);
  app->GetMainWindow()->RouteCommand(IDEApp::CM_FILEPRINTPREVIEW);
  delete poll.data();
  ASSERT_TRUE(shown) << "no preview showed";
  EXPECT_FALSE(sheet) << "the preview runs no page set-up";
  EXPECT_GT(OfStage(previewed, "Stage 1"), 1) << testing::PrintToString(previewed);
  EXPECT_FALSE(doc->IsDirty());

  // Print prints what was previewed.
  prompter.fileAnswers.push_back({Path("printed.pdf")});
  ASSERT_TRUE(WithSheet(IDEApp::CM_FILEPRINT, [](QVNPageSetupDlg &s) { Ok(s); }));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0], previewed);
}

// Printing to a PDF file offers the document's own name in its folder.
TEST_F(PrintingTest, PrintingToPdfOffersTheDocumentsFolderAndName) {
  CalculatedStage("Stage 1");
  std::filesystem::create_directories(Path("jobs"));
  doc->SetDocPath(Path("jobs/Quay wall.qzd").c_str());
  ASSERT_TRUE(WithSheet(IDEApp::CM_FILEPRINT, [](QVNPageSetupDlg &s) { Ok(s); }));
  ASSERT_EQ(prompter.fileDialogs.size(), 1u);
  EXPECT_EQ(prompter.fileDialogs[0].fileName, Path("jobs/Quay wall.pdf"));
  EXPECT_EQ(std::filesystem::path(prompter.fileDialogs[0].directory), std::filesystem::path(Path("jobs")));
  EXPECT_TRUE(printed.empty()) << "the dialog was cancelled";
}

// A print that cannot be written (onto a read-only PDF, into a folder that
// does not exist, onto a FIFO) is told in one box naming the file and the
// reason, and leaves what was there; File > Print, Print Preview and Print
// Setup, and their tool-bar buttons, stay available afterwards: a print
// that failed is no missing printer. The preview's Print tells it too.
TEST_F(PrintingTest, APrintThatFailsIsToldAndPrintingStaysAvailable) {
  CalculatedStage("Stage 1");
  const std::string readOnly = Path("read-only.pdf"), fifo = Path("pipe.pdf"), nowhere = Path("no folder/r.pdf");
  Spit(readOnly, "old");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string pdf, reason;
  };
  for (const Case &c : {Case{readOnly, readOnly + " is read-only"}, Case{fifo, fifo + " is not a regular file"},
                        Case{nowhere, std::strerror(ENOENT)}}) {
    SCOPED_TRACE(c.pdf);
    prompter.boxes.clear();
    prompter.fileAnswers.push_back({c.pdf});
    ASSERT_TRUE(WithSheet(IDEApp::CM_FILEPRINT, [](QVNPageSetupDlg &s) { Ok(s); }));
    EXPECT_TRUE(printed.empty());
    for (int id : {IDEApp::CM_FILEPRINT, IDEApp::CM_FILEPRINTPREVIEW, IDEApp::CM_FILEPRINTERSETUP}) {
      TCommandEnabler ce(id);
      app->GetMainWindow()->RouteEnabler(ce);
      EXPECT_TRUE(ce.IsEnabled()) << id;
    }
    app->GetMainWindow()->UpdateCommandUI();
    int buttons = 0;
    for (QAction *a : app->GetToolbar()->ToolBar()->actions()) {
      const int id = TWindow::ActionCommand(a);
      if (id != IDEApp::CM_FILEPRINT && id != IDEApp::CM_FILEPRINTPREVIEW && id != IDEApp::CM_FILEPRINTERSETUP)
        continue;
      ++buttons;
      EXPECT_TRUE(a->isEnabled()) << id;
    }
    EXPECT_GT(buttons, 0) << "no print button on the tool bar";
    ASSERT_EQ(prompter.boxes.size(), 1u);
    const std::string &told = prompter.boxes[0].text;
    EXPECT_EQ(told.rfind("Cannot write the PDF file " + c.pdf + ": ", 0), 0u) << told;
    EXPECT_NE(told.find(c.reason), std::string::npos) << told;
    EXPECT_EQ(prompter.boxes[0].owner, app->GetMainWindow()->GetHandle());
  }

  // Print Preview's own Print tells it the same way, over the preview.
  prompter.boxes.clear();
  prompter.fileAnswers.push_back({readOnly});
  bool shown = false;
  QWidget *preview = nullptr;
  QPointer<QTimer> poll = WhenShown<PreviewWindow>(
      app->GetMainWindow()->GetHandle(),
      [&](PreviewWindow &w) {
        preview = &w;
        w.CmFilePrint();
        w.EvClose();
      },
      &shown);
  app->GetMainWindow()->RouteCommand(IDEApp::CM_FILEPRINTPREVIEW);
  delete poll.data();
  ASSERT_TRUE(shown) << "no preview showed";
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text.rfind("Cannot write the PDF file " + readOnly + ": ", 0), 0u);
  EXPECT_NE(prompter.boxes[0].text.find(readOnly + " is read-only"), std::string::npos) << prompter.boxes[0].text;
  EXPECT_EQ(prompter.boxes[0].owner, preview);
  EXPECT_TRUE(printed.empty());

  EXPECT_EQ(Slurp(readOnly), "old");
  EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(fifo)));
  EXPECT_FALSE(std::filesystem::exists(Path("no folder")));
}

}  // namespace
