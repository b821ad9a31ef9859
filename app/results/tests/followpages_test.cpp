// The pages of a stage's follow-on results: the base stability lines
// (their formats, the error line at Fbh below 1, what a stage without a
// result is told) and the page that shows them; the displacement and
// durability pages' notice, hidden overlay, factory layout and properties
// command.
#include <cmath>

#include "basestabilitylines.h"
#include "basestabilitypage.h"
#include "calccommand.h"
#include "dc.h"
#include "durability.h"
#include "exceptions.h"
#include "followonpages.h"
#include "message.h"
#include "prompter.h"
#include "results_testing.h"
#include "stagetest.h"

using namespace restest;

namespace {

// Collects the texts in order, so that a whole list can be compared at once. The class of each
// message is lost here and has to be checked separately.
std::vector<std::string> Texts(const MessageList &lines) {
  std::vector<std::string> texts;
  for (const auto &m : lines) texts.push_back(m->Text());
  return texts;
}

TEST(BaseStabilityLines, EightFiguresInTheirFormatsAndTheErrorLineOnlyBelowOne) {
  BaseStabilityFigures f;
  f.depthToBreadth = 0.5;
  // The figures are chosen so that rounding shows: 1/3 becomes 0.33 and 6.854 becomes 6.85 with
  // two places, while 12.345 becomes 12.3 and 0.04 becomes 0.0 with one.
  f.breadthToLength = 1.0 / 3.0;
  f.rigidLayerCorrection = 1.0;
  f.nc = 6.854;
  f.averageUndrainedStrength = 12.345;
  f.totalHeave = 0.04;
  f.totalResistance = 84.6;
  // Exactly 1.0 is the limit and still counts as stable, so there must be eight lines and no
  // error.
  f.fbh = 1.0;
  const std::vector<std::string> expected{"H/B = 0.50",
                                          "B/L = 0.33",
                                          "Rigid layer correction = 1.00",
                                          "Nc = 6.85",
                                          "Average undrained strength = 12.3 kPa from H to 1.7H on excavated side",
                                          "Total heave = 0.0 kPa",
                                          "Total resistance = 84.6 kPa",
                                          "Fbh = 1.00"};
  MessageList lines = BaseStabilityLines(f);
  EXPECT_EQ(Texts(lines), expected);
  for (const auto &m : lines) EXPECT_NE(dynamic_cast<const CalculationMsg *>(m.get()), nullptr) << m->Text();

  f.fbh = 0.99;
  lines = BaseStabilityLines(f);
  // The error is added after the eight figures and replaces none of them. The assertion also
  // guards the access to lines[8].
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[7]->Text(), "Fbh = 0.99");
  EXPECT_NE(dynamic_cast<const ErrorMsg *>(lines[8].get()), nullptr);
  EXPECT_EQ(lines[8]->Text(), "The base of the excavation is unstable (Fbh < 1.0)");
  // A base that cannot heave has an infinite factor: no error.
  f.fbh = INFINITY;
  EXPECT_EQ(BaseStabilityLines(f).size(), 8u);
}

TEST(BaseStabilityLines, ValueGoesInPlaceOfTheFirstKeyOnly) {
  // The number of places is the last argument, so 5.14159 with two places gives 5.14.
  EXPECT_EQ(FormatBaseStabilityLine(BaseStabilityText::Nc, 5.14159, 2), "Nc = 5.14");
  // 0.05 is held in binary as slightly more than 0.05, so one place gives 0.1 and not 0.0. The H
  // and 1.7H later in the sentence must come through untouched.
  EXPECT_EQ(FormatBaseStabilityLine(BaseStabilityText::AverageStrength, 0.05, 1),
            "Average undrained strength = 0.1 kPa from H to 1.7H on excavated side");
}

// A complete stage: ground, a 6 m excavation, a 12 m wall and a borehole
// of one layer on both sides.
void Complete(stagetest::Objects &o, Stage &stage) {
  using namespace stagetest;
  // The borehole and its layer go through Keep() because the stage is used after this function has
  // returned.
  auto *borehole = o.Keep(new Borehole("B"));
  borehole->AddLayer(o.Keep(NewLayer(20, o.Keep(new Sand("S")), "L")));
  stage.Add(o.Keep(NewGround()), 0);
  stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(6))));
  stage.Add(o.Keep(NewWall(12, 1)), 0);
  // A single borehole, dropped 1 m along at level 0, is enough to serve both sides of the wall.
  stage.DropObject(*borehole, Point<Stage::Length>(Stage::Length(1.0), Stage::Length(0.0)));
  // Drops whatever was reported while the stage was being put together, so the test starts without
  // messages.
  stage.ClearMessages();
}

TEST(BaseStabilityLines, AStageWithoutAResultIsToldWhatToDoByItsKind) {
  const std::string longTerm = "Base stability calculations are not available for long-term stages";
  const std::string choose = "To calculate base stability, choose the Base Stability command from the Calculate menu";
  const std::string lacking =
      "Base stability cannot be calculated until the stage has a wall, a ground surface, an excavation and a "
      "borehole on each side";
  // Declared outside the loop, so it is destroyed after each of the stages that are built from its
  // objects.
  stagetest::Objects o;
  // The order of the questions matters: a long-term stage gets its warning whether it is complete
  // or not, and only a short-term stage is asked what it lacks. The message telling the user to
  // run the command is left for a complete one.
  const struct {
    bool shortTerm, complete;
    std::string text;
    bool warning;
  } rows[] = {{false, false, longTerm, true},
              {false, true, longTerm, true},
              {true, false, lacking, false},
              {true, true, choose, false}};
  for (const auto &r : rows) {
    Stage stage("Stage 1", r.shortTerm);
    if (r.complete) Complete(o, stage);
    // Makes sure the set-up reached the state the row names. Otherwise a row could pass or fail on
    // the wrong branch.
    ASSERT_EQ(stage.IsComplete(), r.complete);
    const MessageList lines = BaseStabilityLines(stage);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->Text(), r.text);
    // Both classes are checked in each row, so a message of the right text but the wrong kind does
    // not pass.
    EXPECT_EQ(dynamic_cast<const WarningMsg *>(lines[0].get()) != nullptr, r.warning) << r.text;
    EXPECT_EQ(dynamic_cast<const InformationMsg *>(lines[0].get()) != nullptr, !r.warning) << r.text;
  }
}

// After a failed run the page shows the failure, not the invitation to run
// the calculation.
TEST(BaseStabilityLines, AFailedRunShowsItsFailure) {
  // A command that can do nothing but fail. It has no result to offer and its OnFailure() does
  // nothing, so the text the page shows can come only from the exception that Execute() throws.
  struct Failing : Stage::CalcBaseStability {
    explicit Failing(Stage &stage) : CalcBaseStability(stage, nullptr, nullptr, OutputParams()) {}
    void Execute() override { throw Exception("Base resistance is unknown without plan dimensions"); }
    void OnFailure() override {}
    const BaseStability *GetBaseStability() const override { return nullptr; }
    double BasalHeaveSafetyFactor() const override { return 0; }
  };
  stagetest::Objects o;
  Stage stage("Stage 1", true);
  Complete(o, stage);
  stage.AddCommand(Stage::CalcBaseStability::Id, new Failing(stage));
  // The exception may or may not be passed on by the stage. Either way the test goes on, since
  // what counts is what the stage remembers of the failed run.
  try {
    stage.ExecuteCommands();
  } catch (const Exception &) {
  }
  const MessageList lines = BaseStabilityLines(stage);
  // The failure takes the place of the invitation; it is not added to it.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->Text(), "Base resistance is unknown without plan dimensions");
  EXPECT_NE(dynamic_cast<const ErrorMsg *>(lines[0].get()), nullptr);
  // Cleared results drop the failed run: the invitation is back.
  stage.ClearResults();
  EXPECT_EQ(BaseStabilityLines(stage)[0]->Text(),
            "To calculate base stability, choose the Base Stability command from the Calculate menu");
}

class FollowPagesTest : public ResultsTest {
 protected:
  template <class P>
  P *OpenPage(QVNDocument &doc, Workbook::ViewType type) {
    // Builds a book with a single page and brings it to the front. The page and its entry, index 0
    // with the view type, go in before Create(), and the page is made current only once the book
    // exists and is shown.
    Book &book = NewBook(doc);
    // The test keeps a plain pointer and never deletes the page; it is handed to the book on the
    // next line.
    auto *page = new P(stage, &book, nullptr, nullptr);
    book.AddPage(page);
    book.AddPageEntry(0, type);
    book.Create();
    book.GetHandle()->show();
    book.SetCurrentPage(page);
    return page;
  }
};

TEST_F(FollowPagesTest, TheBaseStabilityPageShowsTheStagesLineAndMakesItAfreshOnRefresh) {
  QVNDocument doc;
  auto *page = OpenPage<BaseStabilityPage>(doc, Workbook::List);
  EXPECT_EQ(page->GetPageTitle(), "Base Stability");
  // Refreshed twice so that lines being appended, not made afresh, would show up as more than one
  // message.
  page->Refresh();
  page->Refresh();
  ASSERT_EQ(page->GetMessages().size(), 1u);
  EXPECT_EQ(page->GetMessages().front()->Text(),
            "Base stability calculations are not available for long-term stages");
  // The tree must hold the same line as the message list, and the count of one below rules out
  // leftovers of the earlier refreshes.
  EXPECT_NE(page->GetTreeText().find("not available for long-term stages"), std::string::npos);
  EXPECT_EQ(page->GetTree()->GetCount(), 1);
  // CreatePicture() hands over the bitmap, so the test has to free it.
  std::unique_ptr<TBitmap> picture(page->CreatePicture());
  EXPECT_TRUE(picture);
}

// Paints a page's drawing into a recording context (logical units are
// device units).
std::vector<TRecordingSurface::Record> Paint(FollowOnPage &page) {
  auto surface = std::make_unique<TRecordingSurface>(96, 96, TSize(800, 600));
  // The plain pointer is taken before the surface moves into the device context, which owns it
  // from then on. It stays good until dc goes out of scope, and the records are copied out by the
  // return before that happens.
  TRecordingSurface *rec = surface.get();
  TDC dc(std::move(surface));
  // The area has its origin in the middle, so x = 0 is the centre line and a negative y lies above
  // the datum.
  page.GetDrawing()->Draw(dc, true, TRect(-400, -300, 400, 300));
  return rec->Records();
}

TEST_F(FollowPagesTest, WithoutAResultTheNoticeStandsCentredAboveTheDatumAndAHiddenOverlayDrawsOnlyTheDatumLines) {
  const struct {
    bool displacements;
    std::string title, notice;
  } members[] = {{true, "Displacements", "Displacements have not been calculated"},
                 {false, "Durability", "Durability has not been calculated"}};
  for (const auto &m : members) {
    QVNDocument doc;
    // The two pages are unrelated types to the conditional operator, so one branch is cast to the
    // common base to give the expression a type.
    FollowOnPage *page = m.displacements
                             ? static_cast<FollowOnPage *>(OpenPage<DisplacementsPage>(doc, Workbook::Picture))
                             : OpenPage<DurabilityPage>(doc, Workbook::Picture);
    EXPECT_EQ(page->GetPageTitle(), m.title);
    ASSERT_NE(page->GetDrawing(), nullptr);
    EXPECT_FALSE(page->ShowsSoilColumns());
    // Factory layout: one category and one shown overlay at 100, also
    // after restoring it.
    page->RestoreFactoryLayout();
    ASSERT_EQ(page->GetCategories().size(), 1u);
    EXPECT_EQ(page->GetCategories()[0]->GetName(), "Drawing overlays");
    ASSERT_EQ(page->GetItemProperties().size(), 1u);
    auto *overlay = dynamic_cast<DrawingPage::OverlayProps *>(page->GetItemProperties()[0]);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetName(), m.displacements ? "Displacements drawing" : "Durability drawing");
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_DOUBLE_EQ(overlay->GetScale().Value(), 100.0);

    // The default font's characters are 8 units wide and its line 19
    // high: the notice's box is centred on x = 0 and spans y -38 to -19.
    auto records = Paint(*page);
    std::vector<TRecordingSurface::Record> texts, other;
    // Texts and everything else are parted, so the notice can be checked alone and the remainder
    // shown to be lines only.
    for (const auto &r : records) (r.kind == TRecordingSurface::Text_ ? texts : other).push_back(r);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, m.notice);
    const int width = 8 * static_cast<int>(m.notice.size());
    ASSERT_FALSE(texts[0].points.empty());
    // The durability notice has 34 characters, so it is 272 units wide and starts at x = -136; the
    // displacements notice has 38 and starts at -152. The top at -38 is two line heights of 19
    // above the datum.
    EXPECT_EQ(texts[0].points[0], TPoint(-(width / 2), -38));
    for (const auto &r : other) EXPECT_EQ(r.kind, TRecordingSurface::Line_) << "only the datum lines besides";

    // Hiding the overlay takes the notice away with it, as the notice belongs to the overlay and
    // not to the page. The two datum lines stay.
    overlay->SetShown(false);
    records = Paint(*page);
    ASSERT_EQ(records.size(), 2u);
    for (const auto &r : records) EXPECT_EQ(r.kind, TRecordingSurface::Line_);

    // The properties command, through the page or its drawing, only says
    // it is not there.
    TScriptedPrompter prompter;
    // The command goes once to the page and once to its drawing. Each must answer with one box,
    // hence two boxes and not one or four.
    page->RouteCommand(16401);
    page->GetDrawing()->RouteCommand(16401);
    ASSERT_EQ(prompter.boxes.size(), 2u);
    for (const auto &box : prompter.boxes) {
      EXPECT_EQ(box.text, "Command not implemented");
      EXPECT_EQ(box.caption, "Bastra");
    }
    // The refused command must not have added or removed an overlay.
    EXPECT_EQ(page->GetItemProperties().size(), 1u);
  }
}

// A durability result that only notes how it was asked to draw.
class NotedDurability : public Durability {
 public:
  explicit NotedDurability(const Stage *stage) : Durability(stage, nullptr, nullptr) {}
  // Draw() is const, which is why the fields it notes things in are mutable. The text it writes
  // lets the test see from the recording that the diagram was reached.
  void Draw(TDC &dc, bool, TRect &, const Ratio &scale, const OutputParams &params) const override {
    drawnScale = scale.Value();
    drawnSI = params.si;
    dc.TextOut(0, 0, "diagram");
  }
  // Both starting values are the opposite of what the test expects, 250 and false, so a Draw()
  // that never ran cannot pass.
  mutable double drawnScale = 0;
  mutable bool drawnSI = true;
};

// A command that has its result from the start, as a member, so Execute() has nothing to do and
// the result lives exactly as long as the command.
class HeldDurability : public Stage::CalcDurability {
 public:
  explicit HeldDurability(Stage &stage) : CalcDurability(stage, nullptr, nullptr, OutputParams()), result(&stage) {}
  void Execute() override {}
  void OnFailure() override {}
  const ::Durability *GetDurability() const override { return &result; }
  NotedDurability result;
};

TEST_F(FollowPagesTest, WithAResultTheStageAndTheDiagramAreDrawnAtTheOverlaysScaleInTheDocumentsUnits) {
  // The pointer is kept so that the noted values can be read after painting. It must not be used
  // once the commands are erased at the end.
  auto *command = new HeldDurability(stage);
  stage.AddCommand(Stage::CalcDurability::Id, command);
  QVNDocument imperial;
  MakeImperial(imperial);
  auto *page = OpenPage<DurabilityPage>(imperial, Workbook::Picture);
  page->RestoreFactoryLayout();
  auto *overlay = dynamic_cast<DrawingPage::OverlayProps *>(page->GetItemProperties()[0]);
  ASSERT_NE(overlay, nullptr);
  // Differs from the factory scale of 100, so a drawing that ignored the overlay's setting would
  // be noticed.
  overlay->SetScale(DrawingPage::OverlayProps::Scale(250.0));
  std::vector<std::string> texts;
  for (const auto &r : Paint(*page))
    if (r.kind == TRecordingSurface::Text_) texts.push_back(r.text);
  // The whole list is compared, so this also shows that the stage drawn beneath the diagram adds
  // no text of its own.
  EXPECT_EQ(texts, std::vector<std::string>{"diagram"}) << "no notice";
  EXPECT_DOUBLE_EQ(command->result.drawnScale, 250.0);
  EXPECT_FALSE(command->result.drawnSI);
  // Comes last because the checks above still read the result inside the command.
  stage.EraseCommands();
}

}  // namespace
