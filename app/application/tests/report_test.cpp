// The document's printed report on an A4 printer of 600 dpi: which tables
// and drawings a document and its stages give, in which order and with
// which titles; the result drawings' overlays and ranges; and a two-stage
// report printed to PDF (page 1 also as PNG when pdftoppm is installed).
#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bastradoc.h"
#include "bastraprintinfo.h"
#include "bastraprintout.h"
#include "basestability.h"
#include "calccommand.h"
#include "category.h"
#include "dc.h"
#include "designoptions.h"
#include "earthprcommands.h"
#include "displacements.h"
#include "drawingdims.h"
#include "drawingprops.h"
#include "durability.h"
#include "excavfactory.h"
#include "groundfactory.h"
#include "interface.h"
#include "layerprintout.h"
#include "limitingcoeffs.h"
#include "loadprintout.h"
#include "message.h"
#include "print.h"
#include "proploadenvelope.h"
#include "propprintout.h"
#include "anchorprintout.h"
#include "boreholeprintout.h"
#include "resultdrawings.h"
#include "results_testing.h"
#include "sheetpilewall.h"
#include "soilprintout.h"
#include "soiltypes.h"
#include "stageprintout.h"
#include "stagetest.h"
#include "standardprintout.h"
#include "surchprintout.h"
#include "wallprintout.h"
#include "waterfactory.h"
#include "workspace_test.h"

namespace {

using Ratio = Quantity<0, 0, 0, double>;
using stagetest::M;

const TSize A4(4960, 7016);

// Results that note the overlay scale they are drawn at and draw one text.
template <class Base>
class Noted : public Base {
 public:
  using Base::Base;
  void Draw(TDC &dc, bool, TRect &, const Ratio &scale, const OutputParams &) const override {
    scales.push_back(scale.Value());
    dc.TextOut(0, 0, "overlay");
  }
  mutable std::vector<double> scales;
};

class NotedEarthPr : public Noted<restest::FakeEarthPressures> {
 public:
  using Noted::Noted;
  EarthPressures *Clone() const override { return new NotedEarthPr(*this); }
};

NotedEarthPr *GiveEarthPr(Stage &stage, int number) {
  auto *command = new restest::HeldEarthPr(stage);
  stage.AddCommand(number, command);
  auto *result = new NotedEarthPr(&stage);
  command->SetEarthPressures(result);
  return result;
}

// An envelope whose largest distributed prop load is 42.4 kPa.
class NotedEnvelope : public Noted<PecksSandEnvelope> {
 public:
  using Noted::Noted;
  Pressure CalcMaxDPL() const override { return Pressure(42.4e3); }
};

class HeldEnvelope : public Stage::CalcPropLoadEnvelope {
 public:
  explicit HeldEnvelope(Stage &s) : CalcPropLoadEnvelope(s, nullptr, nullptr, OutputParams()), result(&s, nullptr, nullptr) {}
  void Execute() override {}
  void OnFailure() override {}
  const PropLoadEnvelope *GetPropLoadEnvelope() const override { return &result; }
  NotedEnvelope result;
};

class HeldDisplacements : public Stage::CalcDisplacements {
 public:
  explicit HeldDisplacements(Stage &s) : CalcDisplacements(s, nullptr, nullptr, OutputParams()), result(&s, nullptr, nullptr) {}
  void Execute() override {}
  void OnFailure() override {}
  const Displacements *GetDisplacements() const override { return &result; }
  Noted<SandDisplacements> result;
};

class HeldDurability : public Stage::CalcDurability {
 public:
  explicit HeldDurability(Stage &s) : CalcDurability(s, nullptr, nullptr, OutputParams()), result(&s, nullptr, nullptr) {}
  void Execute() override {}
  void OnFailure() override {}
  const Durability *GetDurability() const override { return &result; }
  Noted<Durability> result;
};

// A base-stability check of fixed figures: 6 m deep, 10 m by 20 m in
// plan, no rigid layer, a toe at 12 m, 19 kN/m3 and cu 50 kPa.
class FixedBaseStability : public BaseStability {
 public:
  using BaseStability::BaseStability;

 protected:
  Length ExcavationDepth() const override { return Length(6.0); }
  Length PlanBreadth() const override { return Length(10.0); }
  Length PlanLength() const override { return Length(20.0); }
  Length DepthToRigidLayer() const override { return Length(INFINITY); }
  Length ToeDepth() const override { return Length(12.0); }
  Pressure VertTotalStressAt(const Length &depth, int) const override { return Pressure(19e3 * depth.Value()); }
  Pressure EarthPressureStrength(const Length &, const Length &) const override { return Pressure(50e3); }
  Pressure BoreholeStrength(const Length &, const Length &) const override { return Pressure(50e3); }
};

class HeldBaseStability : public Stage::CalcBaseStability {
 public:
  HeldBaseStability(Stage &s, const EarthPressures *asBuilt)
      : CalcBaseStability(s, nullptr, nullptr, OutputParams()), result(&s, nullptr, nullptr, asBuilt) {}
  void Execute() override {}
  void OnFailure() override {}
  const BaseStability *GetBaseStability() const override { return &result; }
  double BasalHeaveSafetyFactor() const override { return 0.0; }
  FixedBaseStability result;
};

// Every result of a stage, as the calculation commands would store them.
struct AllResults {
  explicit AllResults(Stage &stage) {
    for (int n : {2, 3, 4, 5}) earthPr.push_back(GiveEarthPr(stage, n));
    forces = GiveEarthPr(stage, Stage::CalcStructuralForces::Id);
    envelope = new HeldEnvelope(stage);
    stage.AddCommand(HeldEnvelope::Id, envelope);
    stability = new HeldBaseStability(stage, earthPr[0]);
    stage.AddCommand(HeldBaseStability::Id, stability);
    displacements = new HeldDisplacements(stage);
    stage.AddCommand(HeldDisplacements::Id, displacements);
    durability = new HeldDurability(stage);
    stage.AddCommand(HeldDurability::Id, durability);
  }
  std::vector<NotedEarthPr *> earthPr;
  NotedEarthPr *forces;
  HeldEnvelope *envelope;
  HeldBaseStability *stability;
  HeldDisplacements *displacements;
  HeldDurability *durability;
};

// What a report holds: a table's name, a drawing's caption (stage name and
// title), each with its count of rows (drawings: -1).
struct Entry {
  std::string title;
  int rows;
  bool operator==(const Entry &o) const { return title == o.title && rows == o.rows; }
};
std::ostream &operator<<(std::ostream &os, const Entry &e) { return os << "{\"" << e.title << "\", " << e.rows << "}"; }

std::vector<Entry> Contents(const BastraPrintout &report) {
  std::vector<Entry> out;
  for (PrintableObject *o : report.Contents()) {
    if (auto *d = dynamic_cast<DrawingPrintout *>(o))
      out.push_back({d->GetScenario().Name() + d->GetTitle(), -1});
    else if (auto *t = dynamic_cast<Table *>(o))
      out.push_back({t->Name(), t->RowCount()});
  }
  return out;
}

std::vector<std::string> Titles(const std::vector<Entry> &entries) {
  std::vector<std::string> out;
  for (const Entry &e : entries) out.push_back(e.title);
  return out;
}

template <class P>
std::string NameOf() {
  return P(OutputParams()).Name();
}

class ReportTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    // No layout file: the program's factory layout.
    IDEPrintInfo::SetLayoutFolder(Path("layouts"));
    doc = std::make_unique<BastraDoc>();
  }
  void TearDown() override {
    doc.reset();
    IDEPrintInfo::SetLayoutFolder("");
    WorkspaceTest::TearDown();
  }
  template <class T>
  T *Add(T *object) {
    doc->Add(object);
    return object;
  }
  // A complete stage of the document: ground, a 6 m excavation 20 m by
  // 10 m in plan, a 12 m diaphragm wall, a sand borehole on both sides and
  // a prop.
  Stage *AddStage(const std::string &name) {
    if (!soil_) {
      soil_ = Add(new Sand("Sand 1", 3, 0, Soil::Peak, Soil::Weight_t(19e3), Soil::Weight_t(19e3), Angle(35),
                           Soil::Pressure(0)));
      layer_ = Add(stagetest::NewLayer(20, soil_, "Layer 1"));
      borehole_ = Add(new Borehole("Borehole 1"));
      borehole_->AddLayer(layer_);
      ground_ = Add(stagetest::NewGround());
      excavation_ = Add(stagetest::NewExcavation(6));
      excavation_->PlanLength(M(20));
      excavation_->PlanBreadth(M(10));
      wall_ = Add(stagetest::NewWall(12, 1));
      prop_ = Add(stagetest::NewProp(1));
    }
    auto *stage = Add(new Stage(name, true));
    stage->Add(ground_, 0);
    stage->Add(static_cast<Excavation *>(excavation_));
    stage->Add(wall_, 0);
    stage->Add(borehole_, 0);
    stage->Add(borehole_, 1);
    stage->ClearMessages();
    return stage;
  }
  IDEPrintInfo &Settings() { return doc->GetPrintInfo(); }
  // Sets the report up as printing does, on the recording printer.
  std::unique_ptr<BastraPrintout> SetUpReport() {
    auto report = std::make_unique<BastraPrintout>(*doc, "Bastra 2.5", Settings(),
                                                   OutputParams(doc->OrdnanceDatum(), doc->UsesSIUnits()),
                                                   doc->GetDesignStandard());
    dc_ = TPrintDC::MakeRecording(600, 600, A4);
    report->SetPrintParams(dc_.get(), A4);
    report->BeginPrinting();
    return report;
  }
  std::string StandardTitle() const { return DesignStandardPrintout(*doc->GetDesignStandard(), OutputParams()).Name(); }

  std::unique_ptr<BastraDoc> doc;
  Sand *soil_ = nullptr;
  Layer *layer_ = nullptr;
  Borehole *borehole_ = nullptr;
  Ground *ground_ = nullptr;
  HorizontalExcavation *excavation_ = nullptr;
  Wall *wall_ = nullptr;
  Prop *prop_ = nullptr;
  std::unique_ptr<TPrintDC> dc_;
};

// The result tables of a fully calculated stage, in report order.
const std::vector<std::string> StageTables(const std::string &stage) {
  std::vector<std::string> out;
  const char *cases[] = {"As Built", "At Minimum Safe Embedment", "With Maximized Safety Factors", "At Failure"};
  for (const char *what : {" - Earth Pressures ", " - Required Embedment "})
    for (const char *c : cases) out.push_back(stage + what + c);
  for (const char *what : {": Structural Forces", ": Prop Load Envelope", ": Displacements", ": BaseStability"})
    out.push_back(stage + what);
  return out;
}

const std::vector<std::string> StageDrawings(const std::string &stage) {
  const std::string s = stage + " - ";
  return {s + "Drawing Board",
          s + "Earth Pressures As Built",
          s + "Earth Pressures At Minimum Safe Embedment",
          s + "Earth Pressures With Maximized Safety Factors",
          s + "Earth Pressures At Failure",
          s + "Structural Forces",
          s + "Peck's Envelope",
          s + "Displacements",
          s + "Durability"};
}

TEST_F(ReportTest, FreshSettingsPrintTheObjectTablesTheStandardThenTheStagesDrawingsInOrder) {
  Stage *stage = AddStage("Stage 1");
  Add(stagetest::NewWaterTable(3));
  Add(stagetest::NewAnchor(2));
  Add(stagetest::NewSurcharge(0));
  Add(stagetest::NewLoad(0));
  AllResults results(*stage);
  Settings().AddScenario(stage);
  auto report = SetUpReport();

  std::vector<std::string> expected{NameOf<StagePrintout>(),        NameOf<GroundPrintout>(),
                                    NameOf<ExcavationPrintout>(),   NameOf<SoilPrintout>(),
                                    NameOf<SoilStrengthPrintout>(), NameOf<SoilUndrainedStrengthPrintout>(),
                                    NameOf<LayerPrintout>(),        NameOf<BoreholePrintout>(),
                                    NameOf<WaterTablePrintout>(),   NameOf<WallPrintout>(),
                                    NameOf<WallSectionPrintout>(),  NameOf<PropPrintout>(),
                                    NameOf<AnchorPrintout>(),       NameOf<SurchargePrintout>(),
                                    NameOf<LoadPrintout>(),         StandardTitle()};
  for (const std::string &d : StageDrawings("Stage 1")) expected.push_back(d);
  for (const std::string &t : StageTables("Stage 1")) expected.push_back(t);
  const std::vector<Entry> contents = Contents(*report);
  EXPECT_EQ(Titles(contents), expected);
  // One row per object of each family; the stage's table lists the stage.
  ASSERT_GE(contents.size(), 16u);
  EXPECT_EQ(contents[0].rows, 1);
  EXPECT_EQ(contents[5].rows, 0) << "no cohesive soil";
  EXPECT_EQ(contents[12].rows, 1) << "the anchor";
  EXPECT_GE(report->PageCount(), 2);
}

// On the PDF printer's landscape A4 page (1200 dpi, 13699 x 9583 pixels)
// the soils' table keeps its right border clear: the "Poisson's ratio"
// heading and its value end at least 0.4 mm (19 px) inside the line, and
// "Name" starts as far inside the left one.
TEST_F(ReportTest, ALandscapeReportKeepsItsTextsClearOfTheSoilTablesBorders) {
  AddStage("Stage 1");
  const TSize page(13699, 9583);
  auto surface = std::make_unique<TRecordingSurface>(1200, 1200, page);
  TRecordingSurface *rec = surface.get();
  TPrintDC dc(std::move(surface));
  BastraPrintout report(*doc, "Bastra 2.5", Settings(), OutputParams(M(0), true), doc->GetDesignStandard());
  // The soil properties begin the second page; the recording keeps it
  // alone.
  ASSERT_EQ(RunPrintout(report, dc, page, 1, 2, [&] { rec->Clear(); }), 2);
  const std::vector<TRecordingSurface::Record> lines = rec->OfKind(TRecordingSurface::Line_);
  // The vertical borders beside a text: the nearest on its left and on its
  // right that run past its middle.
  auto borders = [&](const TRecordingSurface::Record &text) {
    const TSize extent = rec->Extent(text.state.font, text.text);
    const int left = text.points[0].x, right = left + extent.cx, middle = text.points[0].y + extent.cy / 2;
    int before = -1, after = -1;
    for (const auto &l : lines) {
      if (l.points[0].x != l.points[1].x) continue;
      const int x = l.points[0].x;
      if (std::min(l.points[0].y, l.points[1].y) > middle || std::max(l.points[0].y, l.points[1].y) < middle) continue;
      if (x <= left + extent.cx / 2 && (before < 0 || x > before)) before = x;
      if (x >= left + extent.cx / 2 && (after < 0 || x < after)) after = x;
    }
    return std::pair<int, int>(before < 0 ? -1 : left - before, after < 0 ? -1 : after - right);
  };
  int checked = 0;
  bool inSoils = false;
  for (const auto &r : rec->OfKind(TRecordingSurface::Text_)) {
    if (r.text == SoilStrengthPrintout(OutputParams()).Name()) inSoils = true;
    if (!inSoils) continue;
    SCOPED_TRACE(r.text);
    const auto [leftGap, rightGap] = borders(r);
    if (r.text == "Name") {
      EXPECT_GE(leftGap, 19);
      ++checked;
    } else if (r.text.find("Poisson") != std::string::npos || r.text == "ratio" || r.text == "0.30") {
      EXPECT_GE(rightGap, 19) << "the table's right border";
      ++checked;
      if (r.text == "0.30") break;
    }
  }
  EXPECT_GE(checked, 3);
}

// A listed stage without results prints its drawing board and a line that
// says it has none, where its results would stand: an uncalculated stage
// is never taken for a calculated one.
TEST_F(ReportTest, WithoutObjectTablesAStageWithoutResultsPrintsItsDrawingBoardAndSaysItHasNone) {
  Stage *stage = AddStage("Stage 1");
  Settings().ClearSelection(IDEPrintInfo::StockyardTables);
  Settings().AddScenario(stage);
  auto report = SetUpReport();
  EXPECT_EQ(Contents(*report), (std::vector<Entry>{{StandardTitle(), 7},
                                                   {"Stage 1 - Drawing Board", -1},
                                                   {"Stage 1: Results", 1}}));
  ASSERT_EQ(report->Contents().size(), 3u);
  auto *note = dynamic_cast<Table *>(report->Contents()[2]);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetRow(0)->GetCell(0)->FormatData(),
            "This construction stage has no results: it has not been calculated since it last changed");
  // With messages, their table too.
  stage->AddMessage(new WarningMsg("Check the water tables"));
  stage->AddMessage(new InformationMsg("Validated"));
  report = SetUpReport();
  EXPECT_EQ(Contents(*report), (std::vector<Entry>{{StandardTitle(), 7},
                                                   {"Stage 1 - Drawing Board", -1},
                                                   {"Stage 1: Results", 1},
                                                   {"Stage 1: Messages", 2}}));

  // Only the earth pressures as built: one drawing and two tables of that
  // case.
  stage->ClearMessages();
  GiveEarthPr(*stage, 2);
  report = SetUpReport();
  EXPECT_EQ(Titles(Contents(*report)),
            (std::vector<std::string>{StandardTitle(), "Stage 1 - Drawing Board", "Stage 1 - Earth Pressures As Built",
                                      "Stage 1 - Earth Pressures As Built", "Stage 1 - Required Embedment As Built"}));
  // Neither pictures nor result tables chosen: nothing of the stage.
  Settings().ClearSelection(IDEPrintInfo::Pictures);
  Settings().ClearSelection(IDEPrintInfo::ResultTables);
  report = SetUpReport();
  EXPECT_EQ(Titles(Contents(*report)), std::vector<std::string>{StandardTitle()});
}

TEST_F(ReportTest, UnlistedStagesAreSkippedAndListedOnesPrintInDocumentOrder) {
  Stage *s1 = AddStage("Stage 1");
  AddStage("Stage 2");
  Stage *s3 = AddStage("Stage 3");
  Settings().ClearSelection(IDEPrintInfo::StockyardTables);
  Settings().AddScenario(s3);
  Settings().AddScenario(s1);
  auto report = SetUpReport();
  EXPECT_EQ(Titles(Contents(*report)),
            (std::vector<std::string>{StandardTitle(), "Stage 1 - Drawing Board", "Stage 1: Results",
                                      "Stage 3 - Drawing Board", "Stage 3: Results"}));
}

TEST_F(ReportTest, ObjectTablesFollowTheObjectsTheDocumentHolds) {
  // Two layers, one with coefficients of its own; two sheet-pile walls of
  // one section, one made without a section (as the stockyard makes
  // them), one wall with an interface of its own; no cohesive soil.
  Sand *sand = Add(new Sand("Sand 1"));
  Add(stagetest::NewLayer(5, sand, "Layer 1"));
  Layer *own = Add(stagetest::NewLayer(5, sand, "Layer 2"));
  own->SetLimitingCoeffs(new Rankine);
  Add(new SheetPileWall("Sheet 1", M(10), M(0), new Ostrel("WH25"), nullptr));
  Add(new SheetPileWall("Sheet 2", M(10), M(0), new Ostrel("WH25"), nullptr));
  Add(new SheetPileWall("Sheet 3", M(10), M(0), nullptr, nullptr));
  Wall *custom = Add(stagetest::NewWall(12, 0, "Diaphragm 1"));
  custom->SetInterface(new CustomSoilStructureInterface);
  auto report = SetUpReport();
  const std::vector<Entry> expected{{NameOf<SoilPrintout>(), 1},
                                    {NameOf<SoilStrengthPrintout>(), 1},
                                    {NameOf<SoilUndrainedStrengthPrintout>(), 0},
                                    {NameOf<LayerPrintout>(), 2},
                                    {NameOf<LayerPrintoutExtra>(), 2},
                                    {NameOf<WallPrintout>(), 4},
                                    {NameOf<WallSectionPrintout>(), 4},
                                    {NameOf<SheetPilePrintout>(), 2},
                                    {NameOf<WallPrintoutExtra>(), 0},
                                    {StandardTitle(), 7}};
  std::vector<Entry> contents = Contents(*report);
  // The interface table's rows: one per wall, two for the custom one.
  ASSERT_EQ(contents.size(), expected.size());
  EXPECT_EQ(contents[8].rows, 5);
  contents[8].rows = 0;
  EXPECT_EQ(contents, expected);
  EXPECT_TRUE(prompter.boxes.empty()) << "no failing row";

  // Without sheet-pile walls, interfaces or coefficients of their own:
  // none of those tables.
  report.reset();
  doc = std::make_unique<BastraDoc>();
  sand = Add(new Sand("Sand 1"));
  Add(stagetest::NewLayer(5, sand, "Layer 1"));
  Add(stagetest::NewWall(12, 0, "Diaphragm 1"));
  report = SetUpReport();
  EXPECT_EQ(Titles(Contents(*report)),
            (std::vector<std::string>{NameOf<SoilPrintout>(), NameOf<SoilStrengthPrintout>(),
                                      NameOf<SoilUndrainedStrengthPrintout>(), NameOf<LayerPrintout>(),
                                      NameOf<WallPrintout>(), NameOf<WallSectionPrintout>(), StandardTitle()}));
}

TEST_F(ReportTest, ASectionMissingFromTheDatabaseIsToldOnceATableAndTheOtherRowsStay) {
  Settings().ClearSelection(IDEPrintInfo::StockyardTables);
  Settings().Select(IDEPrintInfo::StockyardTables, BastraPrintout::Walls);
  Add(new SheetPileWall("Sheet 1", M(10), M(0), new Ostrel("WH25"), nullptr));
  Add(new SheetPileWall("Odd", M(10), M(0), new Ostrel("WH99"), nullptr));
  Add(new SheetPileWall("Sheet 3", M(10), M(0), new Ostrel("WH25"), nullptr));
  auto report = SetUpReport();
  EXPECT_EQ(Contents(*report), (std::vector<Entry>{{NameOf<WallPrintout>(), 3},
                                                   {NameOf<WallSectionPrintout>(), 2},
                                                   {NameOf<SheetPilePrintout>(), 2},
                                                   {StandardTitle(), 7}}));
  ASSERT_EQ(prompter.boxes.size(), 2u) << "the section table and the sheet-pile table";
  for (const auto &box : prompter.boxes) EXPECT_NE(box.text.find("Object = Odd\n"), std::string::npos) << box.text;
}

// Paints a drawing's picture into a recording context; the records.
std::vector<TRecordingSurface::Record> Paint(DrawingPrintout &drawing) {
  auto surface = std::make_unique<TRecordingSurface>(600, 600, A4);
  TRecordingSurface *rec = surface.get();
  TDC dc(std::move(surface));
  TRect rect(-5000, 5000, 5000, -5000);
  drawing.Draw(dc, true, rect);
  return rec->Records();
}

int Overlays(const std::vector<TRecordingSurface::Record> &records) {
  int n = 0;
  for (const auto &r : records) n += r.kind == TRecordingSurface::Text_ && r.text == "overlay";
  return n;
}

TEST_F(ReportTest, AResultDrawingOverlaysTheStageAtTheSettingsScaleOrLeavesTheStageAlone) {
  Stage *stage = AddStage("Stage 1");
  AllResults results(*stage);
  BastraPrintInfo settings;
  settings.LoadDefaultProperties();
  const OutputParams params(M(0), true);
  DrawingPrintout board(*stage, settings, 1);
  const std::size_t stageAlone = Paint(board).size();
  ASSERT_GT(stageAlone, 0u);

  EarthPrDrawingPrintout earth(*results.earthPr[0], settings, params);
  DisplacementsDrawingPrintout displacements(results.displacements->result, settings, params);
  PropLoadDrawingPrintout envelope(results.envelope->result, settings, params);
  DurabilityDrawingPrintout durability(results.durability->result, settings, params);
  StructFDrawingPrintout forces(*results.forces, settings, params);
  EXPECT_EQ(&earth.GetScenario(), stage) << "the calculation's stage";
  // Fresh settings: each result drawn once over the stage at its scale.
  struct Member {
    ResultDrawingPrintout &drawing;
    const std::vector<double> &scales;
    double scale;
  } members[] = {{earth, results.earthPr[0]->scales, 5e-05},
                 {displacements, results.displacements->result.scales, 100},
                 {envelope, results.envelope->result.scales, 5e-05},
                 {durability, results.durability->result.scales, 100}};
  for (Member &m : members) {
    SCOPED_TRACE(m.drawing.OverlayId());
    const auto records = Paint(m.drawing);
    EXPECT_EQ(Overlays(records), 1);
    EXPECT_EQ(records.size(), stageAlone + 1);
    EXPECT_EQ(m.scales, std::vector<double>{m.scale});
  }
  // The structural forces draw their own diagrams, not the result's Draw.
  EXPECT_GT(Paint(forces).size(), stageAlone);
  EXPECT_TRUE(results.forces->scales.empty());

  // A hidden overlay, a missing one and a property of another kind under
  // the overlay's name: the stage alone, and nothing thrown.
  auto &props = settings.GetProperties();
  const std::size_t at = 0;  // the earth-pressure overlay
  ASSERT_EQ(props[at]->GetName(), "Earth pressures drawing");
  props[at]->SetShown(false);
  EXPECT_EQ(Paint(earth).size(), stageAlone);
  DrawingItemProps *overlay = props[at];
  props.erase(props.begin() + at);
  EXPECT_EQ(Paint(earth).size(), stageAlone);
  props.push_back(new DrawingItemProps(overlay->GetCategory(), "Earth pressures drawing", true));
  EXPECT_EQ(Paint(earth).size(), stageAlone);
  delete overlay;
  EXPECT_EQ(results.earthPr[0]->scales.size(), 1u) << "drawn only with the shown overlay";
}

// The printed Structural Forces picture at its factory 1:250: the caption
// it writes in the context's own font stands on the paper no smaller than
// the scale bar's words under it, which the printout sizes itself.
TEST_F(ReportTest, APrintedPicturesCaptionIsNoSmallerThanItsScaleBarsWords) {
  Stage *stage = AddStage("Stage 1");
  AllResults results(*stage);
  Settings().ClearSelection(IDEPrintInfo::StockyardTables);
  Settings().ClearSelection(IDEPrintInfo::ResultTables);
  Settings().ClearSelection(IDEPrintInfo::Pictures);
  Settings().Select(IDEPrintInfo::Pictures, BastraPrintout::StructuralForcesPicture);
  Settings().AddScenario(stage);
  auto surface = std::make_unique<TRecordingSurface>(600, 600, A4);
  TRecordingSurface *rec = surface.get();
  TPrintDC dc(std::move(surface));
  BastraPrintout report(*doc, "Bastra 2.5", Settings(), OutputParams(M(0), true), doc->GetDesignStandard());
  ASSERT_GE(RunPrintout(report, dc, A4, 1, 10, [] {}), 1);
  ASSERT_EQ(Titles(Contents(report)).back(), "Stage 1 - Structural Forces");
  EXPECT_EQ(StructFDrawingPrintout(*results.forces, Settings(), OutputParams()).Dimensions().GetScale(), 250);

  const TRecordingSurface::Record *caption = nullptr, *metres = nullptr;
  for (const auto &r : rec->Records()) {
    if (r.kind != TRecordingSurface::Text_) continue;
    if (r.text.rfind("Largest factored bending moment = ", 0) == 0) caption = &r;
    if (r.text == "metres") metres = &r;
  }
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(metres, nullptr);
  // The bar's words: a third of the 7 mm ruler, 55 pixels, 6.6 points.
  EXPECT_NEAR(metres->state.font.lfHeight, 55, 1);
  EXPECT_GE(TRecordingSurface::CharHeight(caption->state.font), TRecordingSurface::CharHeight(metres->state.font));
}

// The structural forces of a result that is never calculated: its largest
// bending moment and shear force as the test gives them.
class GivenForces : public restest::FakeEarthPressures {
 public:
  GivenForces(const Stage *stage, double kNmPerM, double kNPerM) : FakeEarthPressures(stage) {
    maxMoment = Moment(kNmPerM * 1e3);
    maxShear = Force(kNPerM * 1e3);
  }
  EarthPressures *Clone() const override { return new GivenForces(*this); }
};

// A text's box on the recording printer.
TRect BoxOf(const TRecordingSurface &rec, const TRecordingSurface::Record &r) {
  const TSize e = rec.Extent(r.state.font, r.text);
  return TRect(r.points[0].x, r.points[0].y, r.points[0].x + e.cx, r.points[0].y + e.cy);
}

// The printed Structural Forces, Displacements and Durability pictures on
// their own range (the factory's 100 m by 100 m) at 1:250 to 1:2500, where
// the frame is 4 cm wide: every label they write in the context's own font
// stands whole inside the frame (the clip of the picture's lines), the
// largest moment's "-524.8" too, and no smaller than the rulers' figures;
// at 1:250 the labels keep the ordinary printed size, 10 points.
TEST_F(ReportTest, EveryLabelOfAPrintedPictureStandsWholeInsideItsFrame) {
  Stage *stage = AddStage("Stage 1");
  auto *forcesCommand = new restest::HeldEarthPr(*stage);
  stage->AddCommand(Stage::CalcStructuralForces::Id, forcesCommand);
  forcesCommand->SetEarthPressures(new GivenForces(stage, -524.8, 181.3));
  struct HeldDisp : Stage::CalcDisplacements {
    explicit HeldDisp(Stage &s) : CalcDisplacements(s, nullptr, nullptr, OutputParams()), result(&s, nullptr, nullptr) {}
    void Execute() override {}
    void OnFailure() override {}
    const Displacements *GetDisplacements() const override { return &result; }
    SandDisplacements result;
  };
  struct HeldDur : Stage::CalcDurability {
    explicit HeldDur(Stage &s) : CalcDurability(s, nullptr, nullptr, OutputParams()), result(&s, nullptr, nullptr) {}
    void Execute() override {}
    void OnFailure() override {}
    const Durability *GetDurability() const override { return &result; }
    Durability result;
  };
  stage->AddCommand(HeldDisplacements::Id, new HeldDisp(*stage));
  stage->AddCommand(HeldDurability::Id, new HeldDur(*stage));
  Settings().ClearSelection(IDEPrintInfo::StockyardTables);
  Settings().ClearSelection(IDEPrintInfo::ResultTables);
  Settings().ClearSelection(IDEPrintInfo::Pictures);
  for (unsigned p : {BastraPrintout::StructuralForcesPicture, BastraPrintout::DisplacementsPicture,
                     BastraPrintout::DurabilityPicture})
    Settings().Select(IDEPrintInfo::Pictures, p);
  Settings().AddScenario(stage);

  for (int scale : {250, 1000, 2500}) {
    SCOPED_TRACE(testing::Message() << "1:" << scale);
    for (DrawingDimensions *range : Settings().GetDrawingDimensions()) {
      range->SetSameAsDrawingBoard(false);
      range->SetScale(scale);
    }
    auto surface = std::make_unique<TRecordingSurface>(600, 600, A4);
    TRecordingSurface *rec = surface.get();
    TPrintDC dc(std::move(surface));
    BastraPrintout report(*doc, "Bastra 2.5", Settings(), OutputParams(M(0), true), doc->GetDesignStandard());
    ASSERT_GE(RunPrintout(report, dc, A4, 1, 10, [] {}), 1);
    ASSERT_EQ(Titles(Contents(report)), (std::vector<std::string>{StandardTitle(), "Stage 1 - Structural Forces",
                                                                  "Stage 1 - Displacements", "Stage 1 - Durability"}));
    // The labels in the order drawn, each with the frame of its picture:
    // the clip of the picture's last line before it.
    const char *const starts[] = {"Largest factored ", "Max. ", "Upper = ", "Average = ", "Lower = ",
                                  "Air: ", "Splash: ", "Tidal: ", "Low water: ", "Immersion: ", "Soil: "};
    std::vector<std::string> labels;
    std::optional<TRect> frame;
    for (const auto &r : rec->Records()) {
      if (r.kind == TRecordingSurface::Line_ && r.state.clip) frame = r.state.clip;
      if (r.kind != TRecordingSurface::Text_) continue;
      if (std::none_of(std::begin(starts), std::end(starts), [&](const char *s) { return r.text.rfind(s, 0) == 0; }))
        continue;
      SCOPED_TRACE(r.text);
      labels.push_back(r.text);
      ASSERT_TRUE(frame);
      const TRect box = BoxOf(*rec, r);
      EXPECT_TRUE(box.left >= frame->left && box.right <= frame->right && box.top >= frame->top &&
                  box.bottom <= frame->bottom)
          << "box " << box.left << ", " << box.top << ", " << box.right << ", " << box.bottom << " in the frame "
          << frame->left << ", " << frame->top << ", " << frame->right << ", " << frame->bottom;
      const int h = TRecordingSurface::CharHeight(r.state.font);
      // 10 points at 600 dpi are 83 pixels, 3 points 25.
      if (scale == 250) {
        EXPECT_EQ(h, 83);
      }
      EXPECT_GE(h, 25);
    }
    ASSERT_EQ(labels.size(), 16u);
    EXPECT_EQ(labels[0], "Largest factored bending moment = -524.8 kNm/m");
    EXPECT_EQ(labels[1], "Largest factored shear force = 181.3 kN/m");
    EXPECT_EQ(labels[6], "Max. horizontal movement");
    EXPECT_EQ(labels[15].rfind("Soil: ", 0), 0u);
  }
}

TEST_F(ReportTest, ADurabilityDrawingTakesItsPicturesRangeUnlessItFollowsTheDrawingBoard) {
  Stage *stage = AddStage("Stage 1");
  AllResults results(*stage);
  BastraPrintInfo settings;
  settings.LoadDefaultProperties();
  auto &ranges = settings.GetDrawingDimensions();
  ranges[0]->SetRange(M(-10), M(10), M(-20), M(2));
  ranges[5]->SetRange(M(-4), M(8), M(-15), M(1));
  ranges[5]->SetScale(100);
  ranges[1]->SetRange(M(-30), M(30), M(-40), M(5));
  ranges[1]->SetSameAsDrawingBoard(false);
  const OutputParams params(M(0), true);
  struct Case {
    bool own;
    double from, to;
    int scale;
  } cases[] = {{false, -10, 10, 250}, {true, -4, 8, 100}};
  for (const Case &c : cases) {
    ranges[5]->SetSameAsDrawingBoard(!c.own);
    DurabilityDrawingPrintout durability(results.durability->result, settings, params);
    EXPECT_DOUBLE_EQ(durability.Dimensions().HorizontalFrom().Value(), c.from);
    EXPECT_DOUBLE_EQ(durability.Dimensions().HorizontalTo().Value(), c.to);
    EXPECT_EQ(durability.Dimensions().GetScale(), c.scale);
  }
  // Every earth-pressure case takes the earth-pressure picture's range.
  for (NotedEarthPr *r : results.earthPr)
    EXPECT_DOUBLE_EQ(EarthPrDrawingPrintout(*r, settings, params).Dimensions().VerticalFrom().Value(), -40.0);
}

TEST_F(ReportTest, ATwoStageReportPrintsToPdfAndItsFirstPageToPng) {
  const std::filesystem::path out = std::filesystem::path(REPORT_TEST_OUTPUT) / "report";
  std::filesystem::create_directories(out);
  const std::string pdf = (out / "report.pdf").string();
  std::filesystem::remove(pdf);
  doc->SetProjectInfo(ProjectInfo("Acme", "Quay wall", "", "J-17", "A. Engineer", 'B', QVNDate(1, 1, 2002)));
  Stage *s1 = AddStage("Stage 1");
  Stage *s2 = AddStage("Stage 2");
  // Stage 2 calculated as built and at minimum safe embedment, with its
  // structural forces.
  DesignOptions options;
  const std::pair<int, Stage::CalcEarthPr *> commands[] = {
      {2, new Stage::CalcEarthPrAsBuilt(*s2, doc->GetDesignStandard(), &options, OutputParams())},
      {3, new Stage::CalcEarthPrAtMinSafeEmbedment(*s2, doc->GetDesignStandard(), &options, OutputParams())},
      {7, new Stage::CalcStructuralForces(*s2, doc->GetDesignStandard(), &options, OutputParams())}};
  for (auto [number, command] : commands) {
    s2->AddCommand(number, command);
    ASSERT_NO_THROW(command->Run()) << testing::PrintToString(stagetest::MessagesOf(*s2));
    ASSERT_NE(command->GetEarthPressures(), nullptr) << command->Name();
  }
  Settings().AddScenario(s1);
  Settings().AddScenario(s2);
  BastraPrintout report(*doc, "Bastra 2.5", Settings(), OutputParams(M(0), true), doc->GetDesignStandard());
  int pages = 0;
  {
    QPdfWriter writer(QString::fromStdString(pdf));
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const TSize page(writer.width(), writer.height());
    TPrintDC dc(MakePainterSurface(painter, 600, 600, page));
    pages = RunPrintout(report, dc, page, 1, 100, [&] { writer.newPage(); });
    painter.end();
  }
  EXPECT_GE(pages, 3);
  const std::vector<std::string> titles = Titles(Contents(report));
  // Stage 1 has its drawing board and the note that it has no results;
  // stage 2 its drawings, then its tables, the messages of its runs last.
  const std::vector<std::string> stages{"Stage 1 - Drawing Board",
                                        "Stage 1: Results",
                                        "Stage 2 - Drawing Board",
                                        "Stage 2 - Earth Pressures As Built",
                                        "Stage 2 - Earth Pressures At Minimum Safe Embedment",
                                        "Stage 2 - Structural Forces",
                                        "Stage 2 - Earth Pressures As Built",
                                        "Stage 2 - Earth Pressures At Minimum Safe Embedment",
                                        "Stage 2 - Required Embedment As Built",
                                        "Stage 2 - Required Embedment At Minimum Safe Embedment",
                                        "Stage 2: Structural Forces",
                                        "Stage 2: Messages"};
  ASSERT_GE(titles.size(), stages.size());
  EXPECT_EQ(std::vector<std::string>(titles.end() - stages.size(), titles.end()), stages);
  ASSERT_TRUE(std::filesystem::is_regular_file(pdf));
  EXPECT_EQ(WorkspaceTest::Slurp(pdf).substr(0, 5), "%PDF-");
  if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  const std::string png = (out / "report-page1").string();
  std::filesystem::remove(png + ".png");
  const std::string cmd = "pdftoppm -png -r 50 -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(WorkspaceTest::Slurp(png + ".png").substr(1, 3), "PNG");
}

}  // namespace
