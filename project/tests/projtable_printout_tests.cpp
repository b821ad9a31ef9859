// The title blocks in a report printout, as the workspace's printout uses
// them: heights for the page calculation, page numbers, header painting.
#include <gtest/gtest.h>

#include "print.h"
#include "printinfo.h"
#include "projtable.h"
#include "tableprintout.h"

namespace {

struct FakeDocument {
  const char *path = nullptr;
  const char *GetDocPath() const { return path; }
};

// Stands in for the workspace's printout: SetupHeader builds both title blocks, the Calculate
// methods measure them, and the Print methods paint one per page. The project is held by
// reference, so it must outlive the printout, and doc needs its path before the run starts,
// because SetupHeader hands doc to the tables.
class ReportPrintout : public TablePrintout {
 public:
  ReportPrintout(PrintInfo &info, const ProjectInfo &project, int rows)
      : TablePrintout("Report", info), project_(project), rows_(rows) {}

  void SetupHeader() override {
    first_ = std::make_unique<ProjectTable>(project_, doc);
    next_ = std::make_unique<ProjectContinuationTable>(project_, doc);
    // The casts give both pointers one type, which the braced list needs to be iterable.
    for (Table *t : {static_cast<Table *>(first_.get()), static_cast<Table *>(next_.get())}) {
      t->SetFont(HeaderFontPtr());
      t->SetWidth(PageWidth());
    }
    first_->SetFootnoteFont(SmallFontPtr());
  }
  void SetupData() override {
    TablePrintout::SetupData();
    auto *t = new Table("Rows");
    t->AddTitledColumn("Name", 100, false, AlignTop | AlignLeft, BorderLeft | BorderRight);
    for (int i = 0; i < rows_; ++i) {
      auto *r = new Row(t);
      r->AddNextText("row " + std::to_string(i));
      t->AddRow(r);
    }
    t->SetFont(TableFontPtr());
    t->SetTitleFont(TitleFontPtr());
    t->SetWidth(PageWidth());
    AddObject(t);
  }
  void CalculateHeaderHeight() override { headerHeight_ = first_->ObjectHeight(*GetDC()); }
  void CalculateContinuationHeight() override { continuationHeight_ = next_->ObjectHeight(*GetDC()); }
  int PrintHeader() override { return PaintBlock(*first_, first_->PageNumberCell()); }
  int PrintContinuation() override { return PaintBlock(*next_, next_->PageNumberCell()); }

  FakeDocument doc;
  std::vector<int> painted;  // heights painted, page by page

 private:
  // Writes the page number before painting, since the cell's text is drawn by Paint. The height is
  // the distance Y moved; Y is then put back, so the block itself leaves the position unchanged
  // and the caller gets the height to advance by.
  int PaintBlock(Table &t, TextCell *pageCell) {
    pageCell->SetText(std::to_string(position->Page()));
    int y = position->Y();
    t.Paint(*position);
    int h = position->Y() - y;
    position->SetY(y);
    painted.push_back(h);
    return h;
  }

  const ProjectInfo &project_;
  int rows_;
  std::unique_ptr<ProjectTable> first_;
  std::unique_ptr<ProjectContinuationTable> next_;
};

TEST(TitleBlockPrintout, HeightsAgreeAndPageNumbersAreWritten) {
  ProjectInfo project("Acme", "Quay wall", "", "J-17", "A. Engineer", 'B', QVNDate(1, 1, 2002));
  PrintInfo info;
  ReportPrintout r(info, project, 150);
  r.doc.path = "/jobs/quay.qzd";
  TSize page(4000, 6000);
  auto dc = TPrintDC::MakeRecording(600, 600, page);
  int pages = RunPrintout(r, *dc, page, 1, 1000, nullptr);
  ASSERT_GE(pages, 3);
  ASSERT_EQ(static_cast<int>(r.painted.size()), pages);
  EXPECT_EQ(r.painted[0], r.HeaderHeight());
  for (int i = 1; i < pages; ++i) EXPECT_EQ(r.painted[i], r.ContinuationHeight()) << i;
  auto texts = dc->Recording()->Texts();
  // Compares whole texts, so "row 1" does not also count "row 10", and a bare page number is not
  // found inside a row's text.
  auto count = [&](const std::string &s) { return std::count(texts.begin(), texts.end(), s); };
  // The two blocks spell this label differently, which tells them apart: one first-page block, and
  // a continuation block on each later page.
  EXPECT_EQ(count("Page no"), 1);
  EXPECT_EQ(count("Page No"), pages - 1);
  EXPECT_EQ(count("Document: /jobs/quay.qzd"), pages);
  EXPECT_EQ(count(std::to_string(pages)), 1);
  for (int i = 0; i < 150; ++i) EXPECT_EQ(count("row " + std::to_string(i)), 1) << i;
  // The body of page 2 starts below the continuation block.
  auto recs = dc->Recording()->OfKind(TRecordingSurface::Text_);
  auto cont = std::find_if(recs.begin(), recs.end(), [](auto &t) { return t.text == "Rows [Continued]"; });
  ASSERT_NE(cont, recs.end());
  EXPECT_EQ(cont->points[0].y, 590 + r.ContinuationHeight());
}

// A FakeDocument whose path is left null counts as not saved; the document line is the first cell
// of row 2 in the continuation block.
TEST(TitleBlockPrintout, UnsavedDocument) {
  ProjectInfo project;
  FakeDocument doc;
  ProjectContinuationTable t(project, doc);
  EXPECT_EQ(t.GetRow(2)->GetCell(0)->FormatData(), "Document: (Not saved)");
}

}  // namespace
