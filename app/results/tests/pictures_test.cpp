// The result pictures (structural forces, the four earth-pressure cases,
// Peck's envelope) drawn into a recording device context, and the
// required-embedment page's tree: the notices of results not calculated and
// where they stand, hidden and missing overlays, the overlay's scale on a
// pressure profile worked by hand, titles and factory settings; a picture
// of one calculated page left in the build folder.
#include <QPixmap>
#include <filesystem>
#include <functional>

#include "dc.h"
#include "earthprcases.h"
#include "embedmentpage.h"
#include "picturenotice.h"
#include "picturestrings.h"
#include "proploadenvelope.h"
#include "results_testing.h"
#include "resultpictures.h"
#include "treepage.h"
#include "treewind.h"

using namespace restest;
namespace P = PictureStrings;

namespace {

// A drawing rectangle of 20 m either way, in logical units (cm).
const TRect kRange(-2000, 2000, 2000, -2000);

struct Recorded {
  std::unique_ptr<TDC> dc;
  TRecordingSurface *rec = nullptr;
};

Recorded RecordingDC() {
  auto surface = std::make_unique<TRecordingSurface>(96, 96, TSize(800, 600));
  TRecordingSurface *rec = surface.get();
  return {std::make_unique<TDC>(std::move(surface)), rec};
}

// Retained earth 12 z and water 9.81 z kPa, excavated earth 30 z kPa, at
// depths 0, 0.5, ... 2.5 m.
void FillLinearProfile(FakeEarthPressures &r) {
  r.AddHorizon(0.0, 6);
  for (SubHorizon *s : r.Points()) {
    const double z = s->Depth().Value();
    s->SetEarthPressure(0, Pressure(12e3 * z));
    s->SetWaterPressure(0, Pressure(9.81e3 * z));
    s->SetEarthPressure(1, Pressure(30e3 * z));
  }
}

// The leftmost and rightmost x of the polygons filled in a colour.
std::pair<int, int> PolygonSpan(const TRecordingSurface &rec, TColor colour) {
  int lo = 0, hi = 0;
  for (const auto &r : rec.OfKind(TRecordingSurface::Polygon_)) {
    if (r.state.brush.GetColor() != colour) continue;
    for (const TPoint &p : r.points) {
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
    }
  }
  return {lo, hi};
}

class PicturesTest : public ResultsTest {
 protected:
  // The page over the test's stage, open in a workbook of its own.
  template <class Page>
  Page *OpenPage() {
    Book &book = NewBook(doc);
    return Open(book, new Page(stage, &book));
  }
  void TearDown() override {
    ResultsTest::TearDown();
    stage.EraseCommands();
  }
  // The page's drawing into a recording context over the 20 m range.
  static Recorded Paint(DrawingPage &page) {
    Recorded r = RecordingDC();
    page.GetDrawing()->Draw(*r.dc, false, kRange);
    return r;
  }
  static DrawingOverlayProps &Overlay(DrawingPage &page) {
    auto *o = dynamic_cast<DrawingOverlayProps *>(page.GetItemProperties().back());
    EXPECT_NE(o, nullptr);
    return *o;
  }
  // The page, its notice and its overlay.
  struct Made {
    DrawingPage *page;
    unsigned notice;
    unsigned overlay;
  };
  Made MakeStructural() {
    return {OpenPage<StructuralPicture>(), P::StructuralForcesNotCalculated,
            P::StructuralForcesOverlay};
  }
  Made MakeAsBuilt() {
    return {OpenPage<EarthPrPicAsBuilt>(), P::EarthPressuresNotCalculated, P::EarthPressuresOverlay};
  }
  Made MakePeck() {
    return {OpenPage<PecksEnvPic>(), P::PecksEnvelopeNotCalculated, P::PecksEnvelopeOverlay};
  }
  std::vector<std::function<Made()>> AllPictures() {
    return {[this] { return MakeStructural(); }, [this] { return MakeAsBuilt(); }, [this] { return MakePeck(); }};
  }

  QVNDocument doc;
};

// Each reference line is one Line record through the origin.
int ReferenceLines(const TRecordingSurface &rec) {
  int n = 0;
  for (const auto &r : rec.OfKind(TRecordingSurface::Line_))
    if ((r.points[0].y == 0 && r.points[1].y == 0) || (r.points[0].x == 0 && r.points[1].x == 0)) ++n;
  return n;
}

}  // namespace

// The default font of the recording surface has character height 16: text
// height 16 + 16/5 = 19 and characters 8 wide. The notice of w = 8 n
// stands from x = -w/2, in the band y = -2b = -38 to -b = -19.
TEST_F(PicturesTest, EachPictureWithoutItsResultWritesItsNoticeCentredOnTheWallLine) {
  const struct {
    std::function<Made()> make;
    const char *text;
  } cases[] = {
      {[this] { return MakeStructural(); }, "Structural forces have not been calculated"},
      {[this] { return MakeAsBuilt(); }, "Earth pressures have not been calculated"},
      {[this] { return MakePeck(); }, "Peck's envelope has not been calculated"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    Made m = c.make();
    ASSERT_NE(m.page->GetDrawing(), nullptr);
    Recorded r = Paint(*m.page);
    EXPECT_EQ(ReferenceLines(*r.rec), 2);
    const auto texts = r.rec->OfKind(TRecordingSurface::Text_);
    ASSERT_EQ(texts.size(), 1u) << "the notice only: no stage objects";
    EXPECT_EQ(texts[0].text, c.text);
    const int w = 8 * static_cast<int>(std::string(c.text).size());
    EXPECT_EQ(texts[0].points.empty() ? TPoint() : texts[0].points[0], TPoint(-w / 2, -38));
  }
}

// On the screen (a 96 dpi recording context set up by the page, as its
// window's are) the notice keeps the size of the program's ordinary text
// (the recording surface's 12 points: characters 16 high, 8 wide, text
// height 19) at every scale, centred on the wall line one to two of its
// text heights from level 0.
TEST_F(PicturesTest, OnTheScreenEachNoticeKeepsTheOrdinaryTextSizeAtEveryScale) {
  for (auto &make : AllPictures()) {
    Made m = make();
    const std::string text = BastraString(m.notice);
    for (int scale : {50, 250, 2500}) {
      SCOPED_TRACE(testing::Message() << text << " at 1:" << scale);
      ASSERT_TRUE(m.page->SetScale(scale));
      Recorded r = RecordingDC();
      TRect rect;
      m.page->SetupDC(*r.dc, rect);
      m.page->GetDrawing()->Draw(*r.dc, false, rect);
      const auto texts = r.rec->OfKind(TRecordingSurface::Text_);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, text);
      EXPECT_EQ(TRecordingSurface::CharHeight(texts[0].state.font), 16);
      TPoint origin(0, 0);
      r.dc->LPtoDP(&origin);
      const int w = 8 * static_cast<int>(text.size());
      EXPECT_NEAR(texts[0].points[0].x, origin.x - w / 2, 2);
      EXPECT_NEAR(texts[0].points[0].y, origin.y - 2 * 19, 2);
    }
  }
}

// A font of cell height 12 has characters of 10 (5 wide) and text height 12:
// the 39 characters of Peck's notice are 195 wide, odd: -(0 + 195) / 2
// truncates to -97, so the text spans -97 to 98.
TEST(PictureNotice, AnOddWidthIsCentredByTruncationTowardsZero) {
  Recorded r = RecordingDC();
  r.dc->SelectObject(TFont("Arial", 12));
  const TRect at = DrawNotCalculatedNotice(*r.dc, "Peck's envelope has not been calculated");
  EXPECT_EQ(at, TRect(-97, -24, 98, -12));
  const auto texts = r.rec->OfKind(TRecordingSurface::Text_);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].points[0], TPoint(-97, -24));
}

TEST_F(PicturesTest, AHiddenOrMissingOverlayLeavesTheReferenceLinesOnlyWithOrWithoutAResult) {
  FillLinearProfile(*GiveResult(stage, 2));
  for (bool missing : {false, true})
    for (auto &make : AllPictures()) {
      Made m = make();
      SCOPED_TRACE(m.page->GetPageTitle() + (missing ? ", layout without the overlay" : ", overlay hidden"));
      if (missing)
        m.page->ClearItemProperties();
      else
        Overlay(*m.page).SetShown(false);
      EXPECT_EQ(m.page->FindPropOrNull(m.overlay) != nullptr, !missing);
      Recorded r;
      ASSERT_NO_THROW(r = Paint(*m.page));
      EXPECT_EQ(ReferenceLines(*r.rec), 2);
      EXPECT_EQ(r.rec->Records().size(), 2u) << "nothing but the two reference lines";
    }
}

// At 5e-05 m per Pa the profile's deepest point (2.5 m) draws the retained
// total 21.81 x 2.5 = 54.525 kPa as 2.726 m and its earth 30 kPa as 1.5 m to
// the left, the excavated 75 kPa as 3.75 m to the right; doubling the scale
// doubles them.
TEST_F(PicturesTest, TheEarthPressurePictureDrawsTheCaseAtTheOverlayScale) {
  FillLinearProfile(*GiveResult(stage, 2));
  Made m = MakeAsBuilt();
  Recorded r = Paint(*m.page);
  EXPECT_TRUE(r.rec->Texts().empty()) << "no notice";
  auto [blueLo, blueHi] = PolygonSpan(*r.rec, TColor::LtBlue);
  EXPECT_NEAR(blueLo, -272.6, 1.0);
  EXPECT_NEAR(blueHi, 375.0, 1.0);
  auto [redLo, redHi] = PolygonSpan(*r.rec, TColor::LtRed);
  EXPECT_NEAR(redLo, -150.0, 1.0);
  EXPECT_NEAR(redHi, 375.0, 1.0);

  Overlay(*m.page).SetScale(DrawingOverlayProps::Scale(1e-04));
  r = Paint(*m.page);
  EXPECT_NEAR(PolygonSpan(*r.rec, TColor::LtBlue).first, -545.3, 1.0);

  // The other three cases of the same stage are still not calculated.
  EarthPrPic *failure = OpenPage<EarthPrPicAtFailure>();
  EXPECT_EQ(Paint(*failure).rec->Texts(), (std::vector<std::string>{"Earth pressures have not been calculated"}));
}

// The picture draws the stage the calculation worked on: a prop that only
// the calculation's copy of the stage holds adds to the picture.
TEST_F(PicturesTest, ThePictureDrawsTheStageTheCalculationWorkedOn) {
  Stage copy{"Calculation copy", false};
  HorizontalProp prop("Prop", Length(1.0), Length(2.5), Support::Flexibility(1e-8), Support::Force(0.0), false);
  ASSERT_TRUE(copy.AddObject(prop, 1));
  auto *command = new HeldEarthPr(stage);
  stage.AddCommand(2, command);
  auto *result = new FakeEarthPressures(&copy);
  command->SetEarthPressures(result);
  FillLinearProfile(*result);
  Made m = MakeAsBuilt();
  const std::size_t withProp = Paint(*m.page).rec->Records().size();
  ASSERT_TRUE(copy.Remove(prop));
  const std::size_t without = Paint(*m.page).rec->Records().size();
  EXPECT_GT(withProp, without);
  stage.EraseCommands();
}

// With an envelope the picture holds the envelope's summary, not the notice.
TEST_F(PicturesTest, PecksPictureWritesTheEnvelopesSummaryWhenItExists) {
  auto *command = new HeldEnvelope(stage);
  stage.AddCommand(Stage::CalcPropLoadEnvelope::Id, command);
  command->envelope = std::make_unique<FakeEnvelope>(&stage);
  Made m = MakePeck();
  const std::vector<std::string> texts = Paint(*m.page).rec->Texts();
  ASSERT_FALSE(texts.empty());
  for (const std::string &t : texts) EXPECT_EQ(t.find("not been calculated"), std::string::npos) << t;
  EXPECT_NE(texts.back().find("Maximum distributed prop load"), std::string::npos) << texts.back();
}

// With forces the picture holds the diagrams' caption, not the notice.
TEST_F(PicturesTest, TheStructuralPictureDrawsTheForcesWhenTheyExist) {
  FillLinearProfile(*GiveResult(stage, 7));
  Made m = MakeStructural();
  const std::vector<std::string> texts = Paint(*m.page).rec->Texts();
  ASSERT_EQ(texts.size(), 2u) << "the largest moment and shear, a line each";
  EXPECT_NE(texts[0].find("kNm/m"), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find("kN/m"), std::string::npos) << texts[1];
}

TEST_F(PicturesTest, TitlesTabsAndFactorySettingsOfEveryPage) {
  const struct {
    std::function<WorkbookPage *()> make;
    const char *page, *tab;
  } cases[] = {
      {[this] { return OpenPage<EarthPrPicAsBuilt>(); }, "Earth Pressures As Built", "As Built"},
      {[this] { return OpenPage<EarthPrPicAtMinSafeEmbedment>(); },
       "Earth Pressures At Minimum Safe Embedment", "At Minimum Safe Embedment"},
      {[this] { return OpenPage<EarthPrPicWithMaxSafetyFactors>(); },
       "Earth Pressures With Maximized Safety Factors", "With Maximized Safety Factors"},
      {[this] { return OpenPage<EarthPrPicAtFailure>(); }, "Earth Pressures At Failure", "At Failure"},
      {[this] { return OpenPage<EarthPrSSAtFailure>(); }, "Earth Pressures At Failure", "At Failure"},
      {[this] { return OpenPage<EarthPrSSAsBuilt>(); }, "Earth Pressures As Built", "As Built"},
      {[this] { return OpenPage<StructuralPicture>(); }, "Structural Forces", "Structural Forces"},
      {[this] { return OpenPage<PecksEnvPic>(); }, "Peck's Envelope", "Peck's Envelope"},
      {[this] { return OpenPage<EmbedmentPage>(); }, "Required Embedment", "Required Embedment"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.page);
    WorkbookPage *page = c.make();
    EXPECT_EQ(page->GetPageTitle(), c.page);
    EXPECT_EQ(page->GetTabTitle(), c.tab);
    std::unique_ptr<TBitmap> picture(page->CreatePicture());
    EXPECT_TRUE(picture && !picture->IsNull());
  }

  // The accessors of the four cases, as the workbook compares them.
  EXPECT_TRUE(OpenPage<EarthPrPicWithMaxSafetyFactors>()->ResultAccessor() ==
              &Stage::GetEarthPressuresWithMaxSafetyFactors);
  EXPECT_TRUE(OpenPage<EarthPrSSAtMinSafeEmbedment>()->ResultAccessor() ==
              &Stage::GetEarthPressuresAtMinSafeEmbedment);

  const struct {
    std::function<Made()> make;
    double scale;
  } overlays[] = {{[this] { return MakeStructural(); }, 1e-05},
                  {[this] { return MakeAsBuilt(); }, 5e-05},
                  {[this] { return MakePeck(); }, 5e-05}};
  for (const auto &o : overlays) {
    Made m = o.make();
    SCOPED_TRACE(m.page->GetPageTitle());
    EXPECT_FALSE(m.page->ShowsSoilColumns());
    ASSERT_EQ(m.page->GetCategories().size(), 1u);
    EXPECT_EQ(m.page->GetCategories()[0]->GetName(), "Drawing overlays");
    DrawingOverlayProps &overlay = Overlay(*m.page);
    EXPECT_TRUE(overlay.IsShown());
    EXPECT_DOUBLE_EQ(overlay.GetScale().Value(), o.scale);
    EXPECT_EQ(m.page->FindPropOrNull(m.overlay), &overlay);
    overlay.SetShown(false);
    overlay.SetScale(DrawingOverlayProps::Scale(3.0));
    m.page->RestoreFactoryLayout();
    DrawingOverlayProps &restored = Overlay(*m.page);
    EXPECT_TRUE(restored.IsShown());
    EXPECT_DOUBLE_EQ(restored.GetScale().Value(), o.scale);
    EXPECT_EQ(m.page->GetItemProperties().size(), 1u);
  }
}

// ------------------------------------------------------ required embedment

namespace {

std::vector<std::string> TopNodes(EmbedmentPage &page, std::vector<bool> *expanded = nullptr) {
  std::vector<std::string> texts;
  for (TTreeNode n = page.GetTree()->GetRoot().GetChild(); n; n = n.GetNextSibling()) {
    texts.push_back(n.GetText());
    if (expanded) expanded->push_back(n.IsExpanded());
  }
  return texts;
}

}  // namespace

TEST_F(PicturesTest, RequiredEmbedmentShowsOneNodePerCalculatedCaseOrTheHowToMessage) {
  EmbedmentPage *page = OpenPage<EmbedmentPage>();
  page->Refresh();
  EXPECT_EQ(TopNodes(*page), (std::vector<std::string>{"To calculate the required embedment, choose the Required "
                                                       "Embedment command from the Calculate menu"}));
  ASSERT_EQ(page->GetMessages().size(), 1u);

  GiveResult(stage, 5);  // at failure
  page->Refresh();
  page->Refresh();
  std::vector<bool> expanded;
  EXPECT_EQ(TopNodes(*page, &expanded), (std::vector<std::string>{"At Failure"})) << "two refreshes give one set";
  EXPECT_EQ(expanded, std::vector<bool>{true});
  ASSERT_EQ(page->GetMessages().size(), 1u);
  auto *group = dynamic_cast<CompoundMsg *>(page->GetMessages().front());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->BitmapId(), unsigned(Message::CalculationIcon));
  EXPECT_FALSE(group->Children().empty()) << "the result's own messages";
  // Level 1 is open, deeper levels stay closed.
  TTreeNode first = page->GetTree()->GetRoot().GetChild().GetChild();
  ASSERT_TRUE(first);
  EXPECT_GT(first.GetChildCount(), 0) << "the wall's group";
  EXPECT_FALSE(first.IsExpanded());

  GiveResult(stage, 2);  // as built: stands before at failure
  page->Refresh();
  EXPECT_EQ(TopNodes(*page), (std::vector<std::string>{"As Built", "At Failure"}));

  stage.EraseCommands();
  page->Refresh();
  EXPECT_EQ(page->GetMessages().size(), 1u) << "the how-to message again";
}

TEST_F(PicturesTest, LeavesAPictureOfACalculatedEarthPressurePageInTheBuildFolder) {
  const char *base = std::getenv("BASTRA_TEST_TMP");
#ifdef RESULTS_TEST_OUTPUT
  if (!base) base = RESULTS_TEST_OUTPUT;
#endif
  if (!base) GTEST_SKIP() << "no build folder given";
  std::filesystem::create_directories(base);
  FillLinearProfile(*GiveResult(stage, 2));
  Made m = MakeAsBuilt();
  m.page->SetScale(50);
  m.page->CentreTo(Length(0.0), Length(-1.25), false);
  QCoreApplication::processEvents();
  const QPixmap shot = m.page->GetHandle()->grab();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromStdString(std::string(base) + "/earth_pressures_picture.png")));
}
