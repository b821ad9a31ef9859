// The program's four document templates: their file types and flags, the
// workbook template told apart and never offered, and the documents and
// views they make.
#include <gtest/gtest.h>

#include "bastratemplates.h"
#include "qvndocmanager.h"
#include "workspace_test.h"

namespace {

// Views that only tell which template made them.
class StockyardStandIn : public TView {
 public:
  // Takes a document and a window like the real stockyard, but ignores the window.
  StockyardStandIn(BastraDoc &doc, TWindow *) : TView(doc) {}
  const char *GetViewName() const override { return "Stockyard"; }
};
// Also the type argument by which IsBastraWorkbookTemplate picks out the workbook template.
class WorkbookStandIn : public TView {
 public:
  WorkbookStandIn(BastraDoc &doc, TWindow *) : TView(doc) {}
  const char *GetViewName() const override { return "Workbook"; }
};

class BastraTemplatesTest : public WorkspaceTest {
 protected:
  // The tests index the manager's templates by position, so the order in which they are added here
  // matters.
  void SetUp() override {
    WorkspaceTest::SetUp();
    for (auto &t : MakeBastraTemplates<StockyardStandIn, WorkbookStandIn>()) manager.AddTemplate(std::move(t));
  }
  QVNDocManager manager;
};

TEST_F(BastraTemplatesTest, FourTemplatesWithTheirFileTypesAndFlags) {
  struct Row {
    const char *description, *filter, *extension;
    long flags, extra;
    bool workbook;
  };
  // Rows 0 and 2 agree in description, filter and extension. Only the flags set them apart: the
  // workbook's have 0x02000000 added and 0x4 removed.
  const Row rows[] = {
      {"Bastra Document", "*.QZD", "QZD", 0x5c000006, 0, false},
      {"Bastra Template", "*.QZT", "QZT", 0x5c000006, 4, false},
      {"Bastra Document", "*.QZD", "QZD", 0x5e000002, 0, true},
      {"Bastra v1 Job File", "*.JOB", "JOB", 0x5c000006, 3, false},
  };
  const auto &templates = manager.GetTemplates();
  ASSERT_EQ(templates.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TDocTemplate *t = templates[i];
    EXPECT_EQ(t->GetDescription(), rows[i].description);
    EXPECT_EQ(t->GetFileFilter(), rows[i].filter);
    EXPECT_EQ(t->GetDefaultExt(), rows[i].extension);
    EXPECT_EQ(t->GetFlags(), rows[i].flags);
    // The registration entry holds the same flags as decimal text: 0x5c000006 becomes
    // "1543503878".
    EXPECT_EQ(t->GetRegistrationItem("docflags"), std::to_string(rows[i].flags));
    EXPECT_EQ(QVNDocManager::GetExtFlags(t), rows[i].extra);
    EXPECT_EQ(IsBastraWorkbookTemplate<WorkbookStandIn>(t), rows[i].workbook);
    EXPECT_EQ(t->IsVisible(), !rows[i].workbook);
  }
  EXPECT_FALSE(IsBastraWorkbookTemplate<WorkbookStandIn>(nullptr));
  // Index 1 is the "*.QZT" row.
  EXPECT_EQ(FindBastraTemplateFileTemplate(manager), templates[1]);
}

TEST_F(BastraTemplatesTest, NewDocumentsOfferTheDocumentAlone) {
  TDocTemplate *list[4] = {};
  const int n = manager.GetNewTemplates(list, 4, true);
  // Must be fatal: with nothing offered, list[0] would still be null when it is read below.
  ASSERT_EQ(n, 1);
  EXPECT_EQ(list[0]->GetDescription(), "Bastra Document");
  // The description cannot settle this, since the workbook template is also called "Bastra
  // Document".
  EXPECT_FALSE(IsBastraWorkbookTemplate<WorkbookStandIn>(list[0]));
}

TEST_F(BastraTemplatesTest, EachTemplateMakesAProgramDocumentOfItsFileType) {
  for (TDocTemplate *t : manager.GetTemplates()) {
    std::unique_ptr<TDocument> doc(t->ConstructDoc());
    auto *bastra = dynamic_cast<BastraDoc *>(doc.get());
    ASSERT_NE(bastra, nullptr);
    EXPECT_TRUE(t->IsMyKindOfDoc(*doc));
    // Declared after the document, so the view is destroyed before the document it shows.
    std::unique_ptr<TView> view(t->ConstructView(*doc));
    EXPECT_STREQ(view->GetViewName(), IsBastraWorkbookTemplate<WorkbookStandIn>(t) ? "Workbook" : "Stockyard");
  }
}

}  // namespace
