// The document printout on an A4 printer of 600 dpi (4960 x 7016 pixels,
// margins 25 mm = 590 pixels): the blocks and their page numbers, the
// disclaimer's line, which scenarios print, a failing row, and a report
// printed to PDF (page 1 also as PNG when pdftoppm is installed).
#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>

#include <cstdlib>
#include <filesystem>

#include "engobjprintout.h"
#include "ideprintinfo.h"
#include "projtable.h"
#include "qvnprintout.h"
#include "record_checks.h"
#include "uiconst.h"
#include "registry.h"
#include "workspace_test.h"

namespace {

// Lays out reports on a recording surface and compares the recorded texts and their positions with
// sums worked out from the block heights. Report supplies the tables through the two Setup methods
// that QVNPrintout calls back, and notes which scenarios it was asked for. A test either lets
// RunPrintout do the whole job or goes step by step, with SetPrintParams first, then
// BeginPrinting, then PrintPage. The fixture's document and settings are handed to each report by
// reference, while the disclaimer travels through the registry and is written before the report is
// made. The last test paints through Qt into a real file instead.
const TSize A4(4960, 7016);
// 25 / 25.4 * 600 = 590.55, cut to 590. Two margins leave 4960 - 1180 = 3780 pixels of page width.
constexpr int Margin = 590;

Table *RowsTable(const std::string &name, int rows) {
  auto *t = new Table(name);
  t->AddTitledColumn("Entry", 100, false, AlignTop | AlignLeft, BorderLeft | BorderRight);
  for (int i = 0; i < rows; ++i) {
    auto *r = new Row(t);
    // The table's name in each row makes every recorded text traceable to its table and row.
    r->AddNextText(name + " row " + std::to_string(i));
    t->AddRow(r);
  }
  return t;
}

// A report: one stockyard table, one table per scenario printed.
class Report : public QVNPrintout {
 public:
  Report(const QVNDocument &doc, IDEPrintInfo &info, int stockyardRows)
      : QVNPrintout(doc, "Report", info), rows_(stockyardRows) {}
  void SetupStockyardData() override { AddTable(RowsTable("Stockyard", rows_)); }
  void SetupScenarioData(const Scenario *s) override {
    // Noted at the time of the call, so the list gives the order in which the scenarios were
    // requested.
    printed.push_back(s->Name());
    AddTable(RowsTable(s->Name(), 3));
    AddTable(nullptr);  // ignored
  }
  std::vector<std::string> printed;

 private:
  int rows_;
};

// The y of the first recorded text, or -1.
int FirstTextY(TRecordingSurface &rec, const std::string &text) {
  // Whole texts are compared, so "Stockyard" finds the title and not "Stockyard row 0" or
  // "Stockyard [Continued]".
  for (const auto &r : rec.Records())
    if (r.kind == TRecordingSurface::Text_ && r.text == text) return r.points[0].y;
  return -1;
}

class PrintoutTest : public WorkspaceTest {
 protected:
  void SetDisclaimer(const std::string &text) {
    TRegKey key(TRegRoot::LocalMachine, host.RegistryKey() + "\\Printing");
    // A failed assertion returns from this helper only; the calling test carries on.
    ASSERT_EQ(key.SetValue("Disclaimer", text), ERROR_SUCCESS);
  }
  TestDoc doc;
  IDEPrintInfo info;
};

TEST_F(PrintoutTest, BlocksCarryThePageNumbersAndTheBodyStartsBelowTheDisclaimerLine) {
  for (const char *disclaimer : {"", "Checked designs only"}) {
    SCOPED_TRACE(disclaimer);
    SetDisclaimer(disclaimer);
    // 400 rows are enough to overflow the first page, which the continuation checks need.
    Report report(doc, info, 400);
    auto dc = TPrintDC::MakeRecording(600, 600, A4);
    report.SetPrintParams(dc.get(), A4);
    report.BeginPrinting();
    // Asserted, not just expected, because page 2 is printed further down.
    ASSERT_GE(report.PageCount(), 2);
    EXPECT_EQ(report.PageWidth(), 4960 - 2 * Margin);
    TRect rect;
    report.PrintPage(1, rect, pfBoth);
    EXPECT_EQ(report.TitleBlock()->PageNumberCell()->Text(), "1");
    const int title = report.TitleBlock()->ObjectHeight(*dc);
    EXPECT_EQ(report.HeaderHeight(), title + report.DisclaimerLineHeight() + report.ObjectSpacing());
    EXPECT_GT(report.DisclaimerLineHeight(), 0);
    // The body starts one Small line (and the gap) below the block, with a
    // disclaimer or without.
    EXPECT_EQ(FirstTextY(*dc->Recording(), "Stockyard"), Margin + report.HeaderHeight());
    EXPECT_EQ(FirstTextY(*dc->Recording(), disclaimer), *disclaimer ? Margin + title : -1);
    // Records pile up over pages; clearing them lets the next search see page 2 alone.
    dc->Recording()->Clear();
    report.PrintPage(2, rect, pfBoth);
    EXPECT_EQ(report.ContinuationBlock()->PageNumberCell()->Text(), "2");
    EXPECT_EQ(report.ContinuationHeight(),
              report.ContinuationBlock()->ObjectHeight(*dc) + report.ObjectSpacing());
    // Continuation pages have no disclaimer line, so only the block and the gap lie above the
    // body.
    EXPECT_EQ(FirstTextY(*dc->Recording(), "Stockyard [Continued]"), Margin + report.ContinuationHeight());
  }
}

TEST_F(PrintoutTest, OnlyListedScenariosOfTheDocumentPrintInDocumentOrder) {
  auto *s1 = new TestScenario("Stage 1");
  auto *s2 = new TestScenario("Stage 2");
  auto *s3 = new TestScenario("Stage 3");
  for (auto *s : {s1, s2, s3}) doc.Add(s);
  TestScenario gone("Stage 4");  // listed, not in the document
  // Listed as 3, 4, 1 while the document holds 1, 2, 3; the expected 1, 3 therefore shows both the
  // filter and the document's order.
  info.AddScenario(s3);
  info.AddScenario(&gone);
  info.AddScenario(s1);
  Report report(doc, info, 1);
  auto dc = TPrintDC::MakeRecording(600, 600, A4);
  // 100 is only an upper bound on the page range, well above what these few rows fill.
  RunPrintout(report, *dc, A4, 1, 100, nullptr);
  EXPECT_EQ(report.printed, (std::vector<std::string>{"Stage 1", "Stage 3"}));
  // One stockyard table and one for each of two scenarios; counting the null tables would give 5.
  EXPECT_EQ(report.ObjectCount(), 3u) << "the null table is not added";
  auto texts = dc->Recording()->Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Stage 3 row 2"), texts.end());
  for (const char *absent : {"Stage 2 row 0", "Stage 4 row 0"})
    EXPECT_EQ(std::find(texts.begin(), texts.end(), absent), texts.end()) << absent;
}

// A table of parts whose row fails for a part named "Bad…".
class PartsTable : public EngineeringObjectPrintout {
 public:
  PartsTable() : EngineeringObjectPrintout("Parts", OutputParams{}) {
    AddTitledColumn("Name", 100, false, AlignTop | AlignLeft, BorderLeft | BorderRight);
  }
  void AddObject(const EngineeringObject *object) override {
    // Tests the start of the name only. Throwing before the row is created leaves no half-filled
    // row in the table.
    if (object->Name().rfind("Bad", 0) == 0) throw Exception("no section");
    auto *r = new Row(this);
    r->AddNextText(object->Name());
    AddRow(r);
  }
};

TEST_F(PrintoutTest, AFailingRowGivesOneBoxAndTheOtherRowsStay) {
  doc.Add(new Part("A"));
  // Placed between two good parts, so that C proves the filling goes on after a failure. The
  // placeholder in the name must come out unchanged: replacing one placeholder after the other
  // would turn it into "Bad no section".
  doc.Add(new Part("Bad %REASON"));
  doc.Add(new Part("C"));
  Report report(doc, info, 1);
  auto dc = TPrintDC::MakeRecording(600, 600, A4);
  // Has to come before FillTable, as the table is expected to take the report's page width.
  report.SetPrintParams(dc.get(), A4);
  auto *table = new PartsTable;
  report.FillTable(table, 0);
  EXPECT_EQ(table->RowCount(), 2);
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, "Error adding object to table\nObject = Bad %REASON\nReason = no section");
  EXPECT_EQ(prompter.boxes[0].caption, "Bastra");
  EXPECT_EQ(prompter.boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(table->Width(), report.PageWidth());
  // Both values look like a placeholder themselves, so inserted text must not be searched again.
  EXPECT_EQ(QVNPrintout::AddObjectErrorText("%OBJECT", "%OBJECT"),
            "Error adding object to table\nObject = %OBJECT\nReason = %OBJECT");
}

TEST_F(PrintoutTest, AReportPrintsToPdfAndItsFirstPageToPng) {
  // With the variable set, the output goes to a folder of the user's choice; otherwise it goes
  // into the test's own.
  const char *base = std::getenv("BASTRA_TEST_TMP");
  const std::filesystem::path out = std::filesystem::path(base ? base : Dir()) / "printout";
  std::filesystem::create_directories(out);
  const std::string pdf = (out / "report.pdf").string();
  // An old file would let the existence check pass without anything being printed.
  std::filesystem::remove(pdf);
  SetDisclaimer("For checked designs only");
  doc.SetProjectInfo(ProjectInfo("Acme", "Quay wall", "", "J-17", "A. Engineer", 'B', QVNDate(1, 1, 2002)));
  auto *s1 = new TestScenario("Stage 1");
  auto *s2 = new TestScenario("Stage 2");
  doc.Add(s1);
  doc.Add(s2);
  info.AddScenario(s1);
  info.AddScenario(s2);
  Report report(doc, info, 120);
  int pages = 0;
  {
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The printout keeps its own margins, so the writer's must be zero or they would add up.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const TSize page(writer.width(), writer.height());
    // The writer rounds the page to whole points: 595 x 842 pt.
    EXPECT_NEAR(page.cx, A4.cx, 3);
    // 842 pt * 600 / 72 = 7016.7 and 595 pt gives 4958.3 against 4960, hence the tolerance of 3
    // pixels.
    EXPECT_NEAR(page.cy, A4.cy, 3);
    TPrintDC dc(MakePainterSurface(painter, 600, 600, page));
    // The writer already has its first page; the callback starts the further ones.
    pages = RunPrintout(report, dc, page, 1, 100, [&] { writer.newPage(); });
    // Ends painting while the writer still exists; leaving the block then finishes the file before
    // it is read.
    painter.end();
  }
  EXPECT_GE(pages, 2);
  ASSERT_TRUE(std::filesystem::is_regular_file(pdf));
  EXPECT_EQ(WorkspaceTest::Slurp(pdf).substr(0, 5), "%PDF-");
  // The PDF checks are done by now, so a missing tool skips only the PNG part.
  if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  const std::string png = (out / "report-page1").string();
  std::filesystem::remove(png + ".png");
  // With -singlefile the tool adds just ".png" to the name, without a page number.
  const std::string cmd = "pdftoppm -png -r 50 -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string bytes = WorkspaceTest::Slurp(png + ".png");
  ASSERT_GT(bytes.size(), 8u);
  // A PNG file starts with one non-text byte, so the letters begin at index 1.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

}  // namespace
