// The stockyard opens workbooks through the application's workbook
// template: for a new stage at once, and for every stage on request.
#include "stockyard_test.h"

#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include "clipboard.h"
#include "ideapp.h"
#include "qvndocmanager.h"

BASTRA_DECLARE_MODULE(AppTestDLL)

namespace {

// A stage whose property sheet answers like the yard objects'.
class SheetStage : public TestScenario {
 public:
  using TestScenario::TestScenario;
  EngineeringObject *Clone() const override { return new SheetStage(*this); }
  Sheet *CreateUI(const Length &d, const std::list<EngineeringObject *> &o, bool si, TWindow *p) override {
    YardObject probe("probe", "Soil");
    return probe.CreateUI(d, o, si, p);
  }
};

// The workbook template: every view it makes is recorded (and owned).
class WorkbookTemplate : public TDocTemplate {
 public:
  WorkbookTemplate() : TDocTemplate("Workbooks", "*.qzd", "", "QZD", dtHidden) {}
  TDocument *ConstructDoc(TDocument *) override { return nullptr; }
  TView *ConstructView(TDocument &doc) override {
    views.push_back(std::make_unique<RecordingView>(static_cast<QVNDocument &>(doc)));
    return views.back().get();
  }
  bool IsMyKindOfDoc(const TDocument &) const override { return true; }
  std::vector<std::unique_ptr<RecordingView>> views;
};

class WorkbookApp : public IDEApp {
 public:
  WorkbookApp()
      : IDEApp("Bastra", "QZD", "QZT", "test_mfu.ini", "SOFTWARE\\Quorvane\\Bastra\\Test", "bastra.hlp",
               AppTestDLL::Instance()) {
    auto manager = std::make_unique<QVNDocManager>();
    manager->AddTemplate(std::make_unique<TestTemplate>());
    workbooks = static_cast<WorkbookTemplate *>(manager->AddTemplate(std::make_unique<WorkbookTemplate>()));
    SetDocManager(std::move(manager));
  }
  bool IsWorkbookTemplate(TDocTemplate *tpl) override { return tpl == workbooks; }
  bool FirstStart() override { return false; }
  void SetTemplateFlag(long) override {}
  void ClearTemplateFlag(long) override {}
  TPrintout *CreatePrintout() override { return nullptr; }

  // The documents' own template, which makes no workbooks.
  class TestTemplate : public TDocTemplate {
   public:
    TestTemplate() : TDocTemplate("Documents", "*.qzd", "", "QZD", 0) {}
    TDocument *ConstructDoc(TDocument *) override { return new TestDoc; }
    bool IsMyKindOfDoc(const TDocument &) const override { return true; }
  };
  WorkbookTemplate *workbooks = nullptr;
};

}  // namespace

TEST_F(StockyardTest, ANewStageOpensItsWorkbookAndEveryStageOpensOnRequest) {
  WorkbookApp app;
  Show();
  std::size_t before = app.workbooks->views.size();

  YardObject::SheetAnswer() = 2;
  auto cancelled = std::make_unique<SheetStage>("Stage 9");
  EXPECT_EQ(yard->EditNewObject(cancelled.get()), 2);
  EXPECT_TRUE(doc.Objects().empty());
  EXPECT_EQ(app.workbooks->views.size(), before);

  YardObject::SheetAnswer() = IDOK;
  auto *stage = new SheetStage("Stage 1");
  ASSERT_EQ(yard->EditNewObject(stage), IDOK);
  EXPECT_EQ(doc.Objects().size(), 1u);
  EXPECT_EQ(yard->GetSelObject(), stage);
  EXPECT_EQ(yard->GetSelType(), Family(1));
  EXPECT_EQ(app.workbooks->views.size(), before + 1) << "the new stage's workbook";

  // Two more stages; opening all makes one workbook each, the selected
  // stage last.
  doc.Add(new TestScenario("Stage 2"));
  auto *third = new TestScenario("Stage 3");
  doc.Add(third);
  doc.NotifyViews(vnOpenAllWorkbooks);
  EXPECT_EQ(app.workbooks->views.size(), before + 4);
  EXPECT_EQ(yard->GetSelObject(), third);

  // A stage the document does not hold opens nothing.
  EXPECT_FALSE(yard->OpenWorkbook(cancelled.get()));
  EXPECT_EQ(app.workbooks->views.size(), before + 4);
}

// The program's pictures (stand-ins of the test module): the 18-pixel line
// strip sets the objects pane's line height, and a copied object carries
// the 64 x 64 clipboard picture beside its stream and its name.
TEST_F(StockyardTest, ThePanesAndTheClipboardUseTheProgramsPictures) {
  WorkbookApp app;
  YardObject *sand = AddObject("Sand", "Soil");
  Show();
  EXPECT_EQ(yard->GetObjectsPane()->ItemHeight(), 18);
  ASSERT_NE(yard->GetTypesPane()->GetPicture(), nullptr);
  EXPECT_EQ(yard->GetTypesPane()->GetPicture()->Height(), 18);

  yard->SetSelObject(sand);
  yard->RouteCommand(Stockyard::CM_EDITCOPY);
  const QMimeData *data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text().toStdString(), "Sand");
  ASSERT_TRUE(data->hasImage());
  EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(64, 64));
  EXPECT_TRUE(data->hasFormat(TClipboard::MimeType(EngineeringObject::ClipboardFormatName())));
}
