// Whole documents as job files: the export of a document into records
// (defaults, levels, flags), the round trip of a document holding every
// family in two stages, the import's placing of objects on stages, and
// the export's failures, which never touch the file on disk.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "anchor.h"
#include "bastradoc.h"
#include "borehole.h"
#include "diaphragmwall.h"
#include "engobjui.h"
#include "excavation.h"
#include "ground.h"
#include "jobdocument.h"
#include "jobtest.h"
#include "layer.h"
#include "linestrip.h"
#include "load.h"
#include "material.h"
#include "prop.h"
#include "savefile.h"
#include "soiltypes.h"
#include "stage.h"
#include "surchmethod.h"
#include "uiconst.h"
#include "watertable.h"
#include "workspace_test.h"

namespace {
using Length = Quantity<0, 1, 0, double>;
using Ratio = Quantity<0, 0, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;
using UnitWeight = Quantity<1, -2, -2, double>;

class JobDocumentTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    InstallJobFileHandlers();
    prompter.answer = IDYES;
  }
  void TearDown() override {
    BastraDoc::SetJobFileHandlers(nullptr, nullptr);
    WorkspaceTest::TearDown();
  }
  // Exports doc to path twice, with the datum at 10 m and then 12 m: first
  // is the first file, which the backup now holds when the backup is on.
  void ExportTwice(BastraDoc &doc, const std::string &path, std::string &first) {
    doc.SetDocPath(path.c_str());
    doc.OrdnanceDatum(Length(10.0));
    ASSERT_TRUE(doc.SaveByType("JOB"));
    first = Slurp(path);
    doc.OrdnanceDatum(Length(12.0));
    ASSERT_TRUE(doc.SaveByType("JOB"));
  }
};

std::vector<const Stage *> StagesOf(const BastraDoc &doc) {
  std::vector<const Stage *> out;
  for (const EngineeringObject *o : doc.Objects())
    if (auto *s = dynamic_cast<const Stage *>(o)) out.push_back(s);
  return out;
}

const EngineeringObject *Named(const BastraDoc &doc, const std::string &name) {
  for (const EngineeringObject *o : doc.Objects())
    if (o->Name() == name) return o;
  return nullptr;
}

std::vector<std::string> SideNames(const Stage &stage, int side) {
  std::vector<std::string> names;
  for (const EngineeringObject *o : stage.Side(side)) names.push_back(o->Name());
  std::sort(names.begin(), names.end());
  return names;
}

// Every printed property of an object, with the names given replaced.
std::string Properties(const EngineeringObject &o, const std::map<std::string, std::string> &renames = {}) {
  std::ostringstream os;
  o.PrintProperties(os, OutputParams(Length(100.0), true));
  std::string text = os.str();
  for (const auto &[from, to] : renames) {
    for (std::size_t at = text.find("= " + from + "\n"); at != std::string::npos;
         at = text.find("= " + from + "\n", at + 1))
      text.replace(at + 2, from.size(), to);
  }
  return text;
}

std::unique_ptr<XVersion1> JobErrorOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const XVersion1 &e) {
    return std::make_unique<XVersion1>(e);
  }
  return nullptr;
}

// The document of the round trip, at a datum of 100 m: one object of every
// family the format holds, in two stages. Objects are named as the import
// names them where the import keeps a name of its own.
struct RoundTripDocument {
  explicit RoundTripDocument(BastraDoc &doc) {
    doc.OrdnanceDatum(Length(100.0));
    ProjectInfo info = doc.GetProjectInfo();
    info.Company("Quorvane, Ltd");
    doc.SetProjectInfo(info);
    auto add = [&](auto *o) {
      doc.Add(o);
      return o;
    };
    Ground *ground = add(new HorizontalGround("Ground"));
    Wall *wall = add(new DiaphragmWall("Wall", Length(11.0), Length(1.0), Length(0.8),
                          new Concrete(Modulus_t(30e9), Concrete::defDensity)));
    const UnitWeight w(18000.0);
    clay = add(new Clay("London Clay", 1, 2, Soil::Peak, w, UnitWeight(20000.0), Angle(24.0), Pressure(0.0),
                        Pressure(50000.0), UnitWeight(1500.0), Length(3.0), true));
    // Weights within the sand's ranges, which the import checks.
    sand = add(new Sand("Terrace sand", 2, 1, Soil::Peak, UnitWeight(16500.0), UnitWeight(19000.0), Angle(30.0),
                        Pressure(0.0)));
    auto *l1 = add(new UndrainedLayer("Layer 1", Length(4.0), Angle(0.0), Layer::def_OCR, clay));
    auto *l2 = add(new DrainedLayer("Layer 2", Length(6.0), Angle(0.0), Layer::def_OCR, sand));
    auto *borehole = add(new Borehole("Borehole 1"));
    borehole->AddLayer(l1);
    borehole->AddLayer(l2);
    auto *retainedWater = add(new HydrostaticWaterTable("Table 1", Length(2.0), false, Pressure(0.0),
                                                        WaterTable::pureDensity));
    auto *excavatedWater = add(new HydrostaticWaterTable("Table 2", Length(7.0), false, Pressure(0.0),
                                                         WaterTable::pureDensity));
    const Support::Flexibility c(1e-8);
    auto *prop = add(new HorizontalProp("Prop 1", Length(1.0), Length(2.0), c, Support::Force(50e3), true));
    auto *anchor = add(new SimpleAnchor("Anchor (Prop 2)", Length(2.0), Angle(30.0), Length(2.5), c,
                                        Support::Force(80e3), true));
    auto *strip = add(new ParaStripSurcharge("Surcharge 1", surch::Pressure(20e3), Length(0.0), Length(2.0),
                                             Length(3.0), Action::Permanent, Action::Unfavourable, Ratio(1.5),
                                             new Krey()));
    auto *force = add(new VerticalForce("Load 1", Load::LineForce(100e3), Length(1.0), Length(0.3),
                                        Action::def_duration, Action::def_effect));
    auto *dig = add(new Stage("Dig", true));
    auto *cut = add(new HorizontalExcavation("Cut", Length(4.0)));
    auto *bermStage = add(new Stage("Berm", false));
    auto *berm = add(new Berm("Toe berm", Length(8.0), Length(3.0), Length(2.0), Length(1.0)));
    for (Stage *s : {dig, bermStage}) {
      s->Add(ground);
      s->Add(wall);
      s->Add(borehole, 0);
      s->Add(borehole, 1);
      s->Add(retainedWater, 0);
      s->Add(strip, 0);
    }
    dig->Add(cut);
    dig->Add(force);
    bermStage->Add(berm);
    bermStage->Add(excavatedWater, 1);
    bermStage->Add(prop);
    bermStage->Add(anchor);
  }
  Soil *clay = nullptr, *sand = nullptr;
};

// The import's name of each object of the round-trip document.
const std::map<std::string, std::string> kImportNames = {
    {"London Clay", "Soil 1 (London Clay)"}, {"Terrace sand", "Soil 2 (Terrace sand)"},
    {"Dig", "Stage 1 (Dig)"},                {"Berm", "Stage 2 (Berm)"},
    {"Cut", "Excavation 1 (Dig)"},           {"Toe berm", "Excavation 2 (Berm)"},
};

std::string ImportName(const std::string &name) {
  auto it = kImportNames.find(name);
  return it == kImportNames.end() ? name : it->second;
}

TEST_F(JobDocumentTest, ADocumentOfEveryFamilyReadsBackWithEveryValueSideAndStage) {
  const std::string path = Path("quay.job");
  BastraDoc a;
  RoundTripDocument made(a);
  a.SetDocPath(path.c_str());
  ASSERT_TRUE(a.SaveByType("JOB"));
  // The question, then one box: the comma of the company.
  ASSERT_EQ(prompter.boxes.size(), 2u);
  EXPECT_NE(prompter.boxes[1].text.find("Quorvane, Ltd"), std::string::npos);
  // The records as the file's grammar writes them, by hand: the cut's
  // formation at 96 m, short-term, no support; the berm's formation at
  // 92 m, two supports 1 m apart over a crest 6 m down (0x2010), the berm
  // 1 m flat, 4 m to its toe, 2 m high; then the flags of the tables,
  // props, surcharge and load, '1' for acting.
  const std::string file = Slurp(path);
  for (const char *line : {"Stage1=Dig,96,0,0x0000,0,0,0,0,0,0,0,0,0,0,10,00,1,1,\r\n",
                           "Stage2=Berm,92,1,0x2010,1,1,4,2,0,0,0,0,0,0,11,11,1,0,\r\n",
                           "Layer1=2,100,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n",
                           "Layer2=2,96,6,0,1,1,0,0,0,0,0,0,0,0,0,0,0\r\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line;

  BastraDoc b;
  b.SetDocPath(path.c_str());
  ASSERT_TRUE(b.OpenByType("JOB"));
  EXPECT_DOUBLE_EQ(b.OrdnanceDatum().Value(), 100.0);
  EXPECT_EQ(b.GetProjectInfo().Company(), "Quorvane; Ltd");
  ASSERT_EQ(b.Objects().size(), a.Objects().size());

  for (const EngineeringObject *o : a.Objects()) {
    SCOPED_TRACE(o->Name());
    const EngineeringObject *back = Named(b, ImportName(o->Name()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(typeid(*back), typeid(*o));
    if (auto *stage = dynamic_cast<const Stage *>(o)) {
      const auto *other = dynamic_cast<const Stage *>(back);
      EXPECT_EQ(other->IsShortTerm(), stage->IsShortTerm());
      for (int side = 0; side < 2; ++side) {
        std::vector<std::string> want;
        for (const std::string &n : SideNames(*stage, side)) want.push_back(ImportName(n));
        std::sort(want.begin(), want.end());
        EXPECT_EQ(SideNames(*other, side), want) << "side " << side;
      }
      continue;
    }
    EXPECT_EQ(Properties(*back), Properties(*o, kImportNames));
  }
  // Every stage can be calculated: wall, ground, excavation and boreholes.
  for (const Stage *s : StagesOf(b)) EXPECT_TRUE(s->IsComplete()) << s->Name();
}

// The objects of an imported job file hold their values without the unit
// symbols that a property sheet gives them: OK on a sheet without a change
// leaves every object, and the document, unchanged all the same (the
// stages that use the object keep their results); a changed name is a
// change.
TEST_F(JobDocumentTest, AnOkWithoutAChangeLeavesEveryImportedObjectUnchanged) {
  BastraDoc doc;
  doc.SetDocPath((std::string(OLDJOB_SEEDS) + "complete.JOB").c_str());
  ASSERT_TRUE(doc.OpenByType("JOB"));
  ASSERT_FALSE(doc.Objects().empty());
  // The user presses OK on the sheet that shows, after renaming the object
  // when rename is true.
  auto okSoon = [](const std::string &name, bool rename, bool &shown) {
    QTimer::singleShot(0, QCoreApplication::instance(), [name, rename, &shown] {
      for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *sheet = dynamic_cast<EngineeringObject::UI *>(TWindow::FromWidget(t)); sheet && t->isVisible()) {
          shown = true;
          if (rename)
            for (QLineEdit *edit : t->findChildren<QLineEdit *>())
              if (edit->text().toStdString() == name) edit->setText(edit->text() + " (checked)");
          qobject_cast<QAbstractButton *>(sheet->GetDlgItem(IDOK))->click();
          return;
        }
    });
  };
  for (EngineeringObject *o : std::vector<EngineeringObject *>(doc.Objects().begin(), doc.Objects().end())) {
    SCOPED_TRACE(o->Name());
    doc.SetDirty(false);
    const std::string before = o->Snapshot();
    bool shown = false;
    okSoon(o->Name(), false, shown);
    ASSERT_EQ(doc.Edit(o, nullptr), IDOK);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(doc.IsDirty());
    EXPECT_TRUE(EngineeringObject::SameValues(before, o->Snapshot()));
  }
  EngineeringObject *first = doc.Objects().front();
  doc.SetDirty(false);
  bool shown = false;
  okSoon(first->Name(), true, shown);
  ASSERT_EQ(doc.Edit(first, nullptr), IDOK);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(doc.IsDirty()) << "renamed";
}

TEST_F(JobDocumentTest, AnEmptyDocumentGivesTheDefaultRecords) {
  BastraDoc doc;
  doc.OrdnanceDatum(Length(20.0));
  std::unique_ptr<OldBastraDoc> job = ConvertToOldDoc(doc);
  ASSERT_NE(job->GroundSurface(), nullptr);
  EXPECT_EQ(job->GroundSurface()->Type, 0);
  EXPECT_DOUBLE_EQ(job->GroundSurface()->Level, 20.0);
  ASSERT_NE(job->Wall(), nullptr);
  EXPECT_EQ(job->Wall()->Type, OldWall().Type);
  EXPECT_DOUBLE_EQ(job->Wall()->Area, OldWall().Area);
  EXPECT_EQ(job->SoilCount() + job->LayerCount() + job->WaterTableCount() + job->PropCount() +
                job->SurchargeCount() + job->LoadCount(),
            0u);
  ASSERT_EQ(job->StageCount(), 1u);
  EXPECT_EQ(job->Stage(0)->Name, "Green Field");
  EXPECT_DOUBLE_EQ(job->Stage(0)->ExcavationLevel, 20.0);

  // It reads back: the default wall record, of no length, is no wall.
  const std::string path = Path("empty.job");
  doc.SetDocPath(path.c_str());
  ASSERT_TRUE(doc.SaveByType("JOB"));
  BastraDoc back;
  back.SetDocPath(path.c_str());
  ASSERT_TRUE(back.OpenByType("JOB"));
  EXPECT_DOUBLE_EQ(back.OrdnanceDatum().Value(), 20.0);
  const auto stages = StagesOf(back);
  ASSERT_EQ(stages.size(), 1u);
  EXPECT_EQ(stages[0]->Name(), "Stage 1 (Green Field)");
  EXPECT_TRUE(stages[0]->HasGround());
  EXPECT_FALSE(stages[0]->HasWall());
  EXPECT_DOUBLE_EQ(stages[0]->ExcavationDepth().Value(), 0.0);
}

TEST_F(JobDocumentTest, LayersStackDownFromTheDatumAndNameTheirSoilByPosition) {
  BastraDoc doc;
  doc.OrdnanceDatum(Length(100.0));
  auto *first = new Clay("a");
  auto *second = new Clay("b");
  doc.Add(first);
  doc.Add(second);
  doc.Add(new UndrainedLayer("l1", Length(2.0), Angle(0.0), Layer::def_OCR, second));
  doc.Add(new UndrainedLayer("l2", Length(3.0), Angle(0.0), Layer::def_OCR, first));
  doc.Add(new UndrainedLayer("l3", Length(4.0), Angle(0.0), Layer::def_OCR, nullptr));
  std::unique_ptr<OldBastraDoc> job = ConvertToOldDoc(doc);
  ASSERT_EQ(job->LayerCount(), 3u);
  const double levels[] = {100, 98, 95};
  const int soils[] = {1, 0, -1};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(job->Layer(i)->Level, levels[i]);
    EXPECT_EQ(job->Layer(i)->SoilNumber, soils[i]);
    EXPECT_EQ(job->Layer(i)->Sides, 2);
  }
}

TEST_F(JobDocumentTest, EachSidesBoreholeReadsBackWithItsLayersInOrder) {
  // Retained: A 4 m over B 6 m; excavated: C 2 m over B. In the document's
  // order A, B, C stacked from the datum C would come out below B.
  const std::string path = Path("boreholes.job");
  BastraDoc a;
  a.OrdnanceDatum(Length(100.0));
  auto *soil = new Clay("c");
  auto *la = new UndrainedLayer("A", Length(4.0), Angle(0.0), Layer::def_OCR, soil);
  auto *lb = new UndrainedLayer("B", Length(6.0), Angle(0.0), Layer::def_OCR, soil);
  auto *lc = new UndrainedLayer("C", Length(2.0), Angle(0.0), Layer::def_OCR, soil);
  auto *behind = new Borehole("Behind");
  auto *front = new Borehole("Front");
  behind->AddLayer(la), behind->AddLayer(lb);
  front->AddLayer(lc), front->AddLayer(lb);
  auto *stage = new Stage("S", false);
  for (EngineeringObject *o : std::initializer_list<EngineeringObject *>{soil, la, lb, lc, behind, front, stage})
    a.Add(o);
  stage->Add(behind, 0);
  stage->Add(front, 1);
  std::unique_ptr<OldBastraDoc> job = ConvertToOldDoc(a);
  ASSERT_EQ(job->LayerCount(), 3u);
  const int sides[] = {0, 2, 1};
  const double levels[] = {100, 96, 100};  // B's top in the first borehole holding it
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(job->Layer(i)->Sides, sides[i]) << i;
    EXPECT_DOUBLE_EQ(job->Layer(i)->Level, levels[i]) << i;
  }

  a.SetDocPath(path.c_str());
  ASSERT_TRUE(a.SaveByType("JOB"));
  BastraDoc b;
  b.SetDocPath(path.c_str());
  ASSERT_TRUE(b.OpenByType("JOB"));
  const auto stages = StagesOf(b);
  ASSERT_EQ(stages.size(), 1u);
  auto layersOf = [](const Borehole *h) {
    std::vector<std::string> names;
    if (h)
      for (const Layer *l : h->Layers()) names.push_back(l->Name());
    return names;
  };
  EXPECT_EQ(layersOf(stages[0]->GetBorehole(0)), (std::vector<std::string>{"Layer 1", "Layer 2"}));
  EXPECT_EQ(layersOf(stages[0]->GetBorehole(1)), (std::vector<std::string>{"Layer 3", "Layer 2"}));
}

TEST_F(JobDocumentTest, FlagsAndSidesFollowWhatEachStageHolds) {
  BastraDoc doc;
  RoundTripDocument made(doc);
  std::unique_ptr<OldBastraDoc> job = ConvertToOldDoc(doc);
  ASSERT_EQ(job->StageCount(), 2u);
  ASSERT_EQ(job->WaterTableCount(), 2u);
  EXPECT_EQ(job->WaterTable(0)->Sides, 0);  // held on the retained side only
  EXPECT_EQ(job->WaterTable(1)->Sides, 1);
  using Flags = std::vector<ActiveFlag>;
  const OldStage &dig = *job->Stage(0), &berm = *job->Stage(1);
  EXPECT_EQ(dig.WaterTableFlags, (Flags{0, 1}));
  EXPECT_EQ(berm.WaterTableFlags, (Flags{0, 0}));
  EXPECT_EQ(dig.PropFlags, (Flags{1, 1}));  // prop, anchor
  EXPECT_EQ(berm.PropFlags, (Flags{0, 0}));
  EXPECT_EQ(dig.SurchargeFlags, (Flags{0}));
  EXPECT_EQ(berm.SurchargeFlags, (Flags{0}));
  EXPECT_EQ(dig.LoadFlags, (Flags{0}));
  EXPECT_EQ(berm.LoadFlags, (Flags{1}));
  EXPECT_DOUBLE_EQ(berm.ExcavationLevel, 92.0);  // the berm's formation at 8 m
}

TEST_F(JobDocumentTest, ObjectsOnSidesTheFormatCannotHoldAreNotActive) {
  // A surcharge on the excavated side and a load on the retained side have
  // no place in a stage record; a table on both sides of a stage is written
  // for both, and for one side where another stage holds it on that side
  // only, each record acting where its stage holds the table so.
  BastraDoc doc;
  auto *stage = new Stage("S", false);
  auto *retained = new Stage("R", false);
  auto *table = new HydrostaticWaterTable("T", Length(1.0), false, Pressure(0.0), WaterTable::pureDensity);
  auto *strip = new ParaStripSurcharge("U", surch::Pressure(1e3), Length(0.0), Length(1.0), Length(1.0),
                                       Action::Permanent, Action::Unfavourable, Ratio(1.0), new Krey());
  for (EngineeringObject *o : std::initializer_list<EngineeringObject *>{stage, retained, table, strip}) doc.Add(o);
  stage->Add(table, 0);
  stage->Add(table, 1);
  stage->Add(strip, 1);
  retained->Add(table, 0);
  std::unique_ptr<OldBastraDoc> job = ConvertToOldDoc(doc);
  ASSERT_EQ(job->WaterTableCount(), 2u);
  EXPECT_EQ(job->WaterTable(0)->Sides, 2);
  EXPECT_EQ(job->WaterTable(1)->Sides, 0);
  EXPECT_EQ(job->Stage(0)->WaterTableFlags, (std::vector<ActiveFlag>{0, 1}));
  EXPECT_EQ(job->Stage(1)->WaterTableFlags, (std::vector<ActiveFlag>{1, 0}));
  EXPECT_EQ(job->Stage(0)->SurchargeFlags, std::vector<ActiveFlag>{1});
}

// A record of linear seepage holds both sides: it is written for the two
// tables of that kind a stage holds, one on each side, acting in the
// stages that hold that pair. One held on one side alone, and one that no
// stage holds, are written for both sides, with a note.
TEST_F(JobDocumentTest, LinearSeepageIsWrittenForThePairEachStageHolds) {
  BastraDoc doc;
  doc.OrdnanceDatum(Length(100.0));
  auto seepage = [&](const char *name, double depth) {
    auto *t = new LinearSeepageWaterTable(name, Length(depth), false, Pressure(0.0), WaterTable::pureDensity);
    doc.Add(t);
    return t;
  };
  auto *r = seepage("R", 1.0), *e1 = seepage("E1", 5.0), *e2 = seepage("E2", 6.0), *alone = seepage("Alone", 2.0);
  seepage("Unheld", 3.0);
  Stage *stages[3];
  for (int k = 0; k < 3; ++k) doc.Add(stages[k] = new Stage("S" + std::to_string(k + 1), false));
  stages[0]->Add(r, 0);
  stages[0]->Add(e1, 1);
  stages[1]->Add(r, 0);
  stages[1]->Add(e2, 1);
  stages[2]->Add(alone, 0);
  JobNotes notes;
  std::unique_ptr<OldBastraDoc> job = ConvertToOldDoc(doc, &notes);
  ASSERT_EQ(job->WaterTableCount(), 4u);
  const std::pair<double, double> levels[] = {{99, 95}, {99, 94}, {98, 98}, {97, 97}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(job->WaterTable(i)->Type, 4);
    EXPECT_DOUBLE_EQ(job->WaterTable(i)->Level[0], levels[i].first);
    EXPECT_DOUBLE_EQ(job->WaterTable(i)->Level[1], levels[i].second);
  }
  using Flags = std::vector<ActiveFlag>;
  EXPECT_EQ(job->Stage(0)->WaterTableFlags, (Flags{0, 1, 1, 1}));
  EXPECT_EQ(job->Stage(1)->WaterTableFlags, (Flags{1, 0, 1, 1}));
  EXPECT_EQ(job->Stage(2)->WaterTableFlags, (Flags{1, 1, 0, 1}));
  std::vector<std::string> texts;
  for (const JobNote &n : notes) texts.push_back(n.text);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Water table Alone is linear seepage on one side of a stage only: a job file holds linear "
                       "seepage for both sides, and it is written for both",
                       "Water table Unheld is held by no stage: it is written for both sides, as a job file holds "
                       "linear seepage"}));
}

TEST_F(JobDocumentTest, LongNamesAreShortenedToFitTheirRecordAndSaidSo) {
  BastraDoc doc;
  doc.Add(new Clay(std::string(300, 'x') + ",\nend"));
  doc.Add(new Stage(std::string(400, 's'), false));
  JobNotes notes;
  std::unique_ptr<OldBastraDoc> job = ConvertToOldDoc(doc, &notes);
  EXPECT_EQ(job->Soil(0)->Name.find(','), std::string::npos);
  EXPECT_EQ(job->Soil(0)->Name.find('\n'), std::string::npos);
  EXPECT_LT(job->Soil(0)->Name.size(), 254u);
  EXPECT_LT(job->Stage(0)->Name.size(), 254u);
  EXPECT_EQ(notes.size(), 3u);  // the soil's comma and break, its length, the stage's length
  // Written and read back whole.
  auto again = OldBastraDoc::FromBytes(job->Compose().Serialize());
  EXPECT_EQ(again->Soil(0)->Name, job->Soil(0)->Name);
  EXPECT_EQ(again->Stage(0)->Name, job->Stage(0)->Name);
}

// ---- export failures -----------------------------------------------------

TEST_F(JobDocumentTest, ADocumentTheFormatCannotHoldWritesNothing) {
  const struct {
    unsigned id;
    std::function<void(BastraDoc &)> fill;
  } cases[] = {
      {23014, [](BastraDoc &d) { d.Add(new HorizontalGround("G1")), d.Add(new HorizontalGround("G2")); }},
      {23015,
       [](BastraDoc &d) {
         for (const char *n : {"W1", "W2"})
           d.Add(new DiaphragmWall(n, Length(10.0), Length(0.0), Length(0.8), new Concrete(Modulus_t(30e9), Concrete::defDensity)));
       }},
      // A stage record of 300 load flags is longer than the reader takes.
      {JobStrings::ValueTooLong,
       [](BastraDoc &d) {
         d.Add(new Stage("S", false));
         for (int i = 0; i < 300; ++i)
           d.Add(new VerticalForce("F", Load::LineForce(1e3), Length(1.0), Length(0.0), Action::def_duration,
                                   Action::def_effect));
       }},
  };
  for (int backup : {0, 1}) {
    SetBackup(backup);
    for (const auto &c : cases) {
      const std::string path = Path("old" + std::to_string(c.id) + ".job");
      Spit(path, "the user's file");
      BastraDoc doc;
      c.fill(doc);
      doc.SetDocPath(path.c_str());
      auto e = JobErrorOf([&] { doc.SaveByType("JOB"); });
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->ResId(), c.id);
      EXPECT_EQ(Slurp(path), "the user's file");
      EXPECT_FALSE(std::filesystem::exists(Path("old" + std::to_string(c.id) + ".BAK")));
    }
  }
}

TEST_F(JobDocumentTest, DecliningTheQuestionCancelsTheSave) {
  const std::string path = Path("kept.job");
  Spit(path, "the user's file");
  BastraDoc doc;
  doc.SetDocPath(path.c_str());
  doc.SetDirty(true);
  prompter.answer = IDNO;
  try {
    doc.SaveByType("JOB");
    FAIL() << "saved";
  } catch (const Exception &e) {
    EXPECT_EQ(std::string(e.why()), "File save has been cancelled");
  }
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text,
            "If you save this file in Bastra 1.x format, some information may be lost. Do you wish to proceed?");
  EXPECT_EQ(Slurp(path), "the user's file");
  EXPECT_TRUE(doc.IsDirty());
}

// A second export keeps the first file as the backup. An export cut short
// once its new file is complete (the process ends there, as a killed one
// would) leaves the old file and its backup whole, and the temporary file
// it left goes when the file is next opened.
TEST_F(JobDocumentTest, ASecondExportKeepsTheFirstFileAsTheBackupAndOneCutShortLeavesNothing) {
  SetBackup(1);
  const std::string folder = Path("cut");
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/wall.job";
  BastraDoc doc;
  std::string first;
  ASSERT_NO_FATAL_FAILURE(ExportTwice(doc, path, first));
  const std::string second = Slurp(path);
  EXPECT_EQ(Slurp(folder + "/wall.BAK"), first);
  EXPECT_NE(second, first);
  EXPECT_FALSE(doc.IsDirty());

  doc.OrdnanceDatum(Length(14.0));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetSaveStepHook([](const std::string &step) {
      if (step == "temporary written") ::_exit(3);
    });
    doc.SaveByType("JOB");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3) << "the export did not write its file through a temporary one";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 3) << "the file, its backup, the temporary";
  EXPECT_EQ(Slurp(path), second);
  EXPECT_EQ(Slurp(folder + "/wall.BAK"), first);
  BastraDoc opened;
  opened.SetDefaultExtension("JOB");  // as its template gives it
  EXPECT_TRUE(opened.Open(0, path.c_str()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "a stray file was left";
}

// An export that fails once its backup is made (its file cannot take the
// name: something else stands there now) leaves the backup before it as it
// was.
TEST_F(JobDocumentTest, AnExportThatFailsLeavesTheBackupAsItWas) {
  SetBackup(1);
  const std::string folder = Path("failed");
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/wall.job";
  BastraDoc doc;
  std::string first;
  ASSERT_NO_FATAL_FAILURE(ExportTwice(doc, path, first));
  ASSERT_EQ(Slurp(folder + "/wall.BAK"), first);

  doc.OrdnanceDatum(Length(14.0));
  SetSaveStepHook([&](const std::string &step) {
    if (step != "link replaced") return;
    std::filesystem::remove(path);
    std::filesystem::create_directories(path + "/in-the-way");
  });
  EXPECT_ANY_THROW(doc.SaveByType("JOB"));
  SetSaveStepHook(nullptr);
  EXPECT_EQ(Slurp(folder + "/wall.BAK"), first);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "the folder and the backup only";
}

TEST_F(JobDocumentTest, AReadOnlyFolderKeepsTheOldFile) {
  for (int backup : {0, 1}) {
    SetBackup(backup);
    const std::string folder = Path("ro" + std::to_string(backup));
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/wall.job";
    Spit(path, "the user's file");
    std::filesystem::permissions(Dir(), std::filesystem::perms::all);
    std::filesystem::permissions(Path("settings.ini"), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_write |
                                                           std::filesystem::perms::others_read);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::others_read |
                                             std::filesystem::perms::others_exec);
    BastraDoc doc;
    doc.SetDocPath(path.c_str());
    const bool root = ::geteuid() == 0;
    if (root) ASSERT_EQ(::seteuid(65534), 0);
    auto e = JobErrorOf([&] { doc.SaveByType("JOB"); });
    if (root) ASSERT_EQ(::seteuid(0), 0);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    ASSERT_NE(e, nullptr) << "backup " << backup;
    EXPECT_EQ(e->ResId(), JobStrings::FileWriteFailed);
    EXPECT_TRUE(std::string(e->why()).ends_with(std::strerror(EACCES))) << e->why();
    EXPECT_EQ(Slurp(path), "the user's file");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "a stray file was left";
  }
}

// A job file the system will not write is told with the system's reason,
// and nothing is left where it was to go: one in a folder that is a
// regular file ("Not a directory"), one in a folder that is not there.
// (Root is refused these as anyone is.)
TEST_F(JobDocumentTest, AJobFileTheSystemWillNotWriteIsToldWithItsReason) {
  Spit(Path("plain"), "a file, not a folder");
  const struct {
    std::string path;
    int reason;
  } cases[] = {{Path("plain/wall.job"), ENOTDIR}, {Path("missing/wall.job"), ENOENT}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path);
    BastraDoc doc;
    doc.SetDefaultExtension("JOB");  // as its template gives it
    doc.SetDocPath(c.path.c_str());
    doc.SetDirty(true);
    prompter.boxes.clear();
    EXPECT_FALSE(doc.Commit(true));
    EXPECT_TRUE(doc.IsDirty());
    ASSERT_EQ(prompter.boxes.size(), 2u) << "the question, then why the file was not written";
    const std::string &text = prompter.boxes[1].text;
    EXPECT_EQ(text.rfind("Cannot write the job file " + c.path + ": ", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with(std::strerror(c.reason))) << text;
  }
  EXPECT_EQ(Slurp(Path("plain")), "a file, not a folder");
  EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

// A job file the user made read-only, in a folder that can be written, is
// refused as a document would be and stays as it was; as root too, for
// whom the system grants any access.
TEST_F(JobDocumentTest, AReadOnlyJobFileIsNotReplaced) {
  for (int backup : {0, 1}) {
    SetBackup(backup);
    const std::string folder = Path("readonly" + std::to_string(backup));
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/wall.job";
    Spit(path, "the user's file");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    BastraDoc doc;
    doc.SetDefaultExtension("JOB");  // as its template gives it
    doc.SetDocPath(path.c_str());
    doc.SetDirty(true);
    prompter.boxes.clear();
    EXPECT_FALSE(doc.Commit(true)) << "backup " << backup;
    EXPECT_EQ(Slurp(path), "the user's file");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_TRUE(doc.IsDirty());
    ASSERT_FALSE(prompter.boxes.empty());
    EXPECT_EQ(prompter.boxes.back().text, IdeString(IdeStrings::SaveFailed) + path + " is read-only");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "a backup or stray file was left";
    ::chmod(path.c_str(), 0644);
    EXPECT_TRUE(doc.Commit(true));
  }
}

// A target the export cannot replace is refused before its question, so
// the user is not asked to accept a loss for a file that is never written:
// a job file made read-only, and what is not a regular file once its
// links are followed (a FIFO, a link to one or to a folder, a loop of
// links). The target stays what it was and nothing is left beside it.
TEST_F(JobDocumentTest, AnExportTargetThatCannotBeReplacedIsRefusedBeforeTheQuestion) {
  const std::string folder = Path("targets");
  MakeTargetsThatAreNoFiles(folder, ".job");
  Spit(folder + "/readonly.job", "the user's file");
  ASSERT_EQ(::chmod((folder + "/readonly.job").c_str(), 0444), 0);
  const auto entries = [&] {
    std::map<std::string, std::filesystem::file_type> kinds;
    for (const auto &e : std::filesystem::directory_iterator(folder))
      kinds[e.path().filename()] = e.symlink_status().type();
    return kinds;
  };
  const auto before = entries();
  struct Case {
    const char *name;
    const char *reason;
  };
  for (int backup : {0, 1}) {
    SetBackup(backup);
    for (const Case c : {Case{"readonly.job", " is read-only"}, Case{"pipe.job", " is not a regular file"},
                         Case{"to-pipe.job", " is not a regular file"}, Case{"to-folder.job", " is not a regular file"},
                         Case{"loop-a.job", " is not a regular file"}}) {
      SCOPED_TRACE(std::string(c.name) + " backup " + std::to_string(backup));
      const std::string path = folder + "/" + c.name;
      BastraDoc doc;
      doc.SetDefaultExtension("JOB");  // as its template gives it
      doc.SetDocPath(path.c_str());
      doc.SetDirty(true);
      prompter.boxes.clear();
      EXPECT_FALSE(doc.Commit(true));
      EXPECT_TRUE(doc.IsDirty());
      ASSERT_EQ(prompter.boxes.size(), 1u) << "asked first: "
                                           << (prompter.boxes.empty() ? "" : prompter.boxes[0].text);
      EXPECT_EQ(prompter.boxes[0].text, IdeString(IdeStrings::SaveFailed) + path + c.reason);
      EXPECT_EQ(entries(), before);
      EXPECT_EQ(Slurp(folder + "/readonly.job"), "the user's file");
      EXPECT_TRUE(std::filesystem::is_empty(folder + "/sub"));
    }
  }
}

// ---- import ----------------------------------------------------------------

// A job file of the complete fixture with its later sections replaced.
std::string JobWith(const std::string &tail) {
  std::string text = CompleteJobFile();
  text = text.substr(0, text.find("[Soils]"));
  return text + tail;
}

std::string Lines(std::initializer_list<const char *> lines) {
  std::string s;
  for (const char *l : lines) s += std::string(l) + "\r\n";
  return s;
}

class JobImportTest : public JobDocumentTest {
 protected:
  // Imports the bytes into doc; false on XVersion1.
  void Import(const std::string &bytes) {
    const std::string path = Path("in.job");
    Spit(path, bytes);
    doc.SetDocPath(path.c_str());
    ASSERT_TRUE(doc.OpenByType("JOB"));
  }
  // Opens the bytes into the document as File > Import does (the job-file
  // type's document opens its path); false when it did not open.
  bool Open(BastraDoc &into, const std::string &bytes, const std::string &name = "in.job") {
    const std::string path = Path(name);
    Spit(path, bytes);
    into.SetDefaultExtension("JOB");
    return into.Open(0, path.c_str());
  }
  BastraDoc doc;
};

TEST_F(JobImportTest, OneStageHoldsGroundWallAndItsExcavation) {
  Import(JobWith(Lines({"[Stages]", "Stage1=Dig,95,1,0x0000,0,0,0,0,1,0,0,0,0,0,,,,"})));
  const auto stages = StagesOf(doc);
  ASSERT_EQ(stages.size(), 1u);
  const Stage &s = *stages[0];
  EXPECT_EQ(s.Name(), "Stage 1 (Dig)");
  EXPECT_EQ(SideNames(s, 0), (std::vector<std::string>{"Ground", "Wall"}));
  EXPECT_EQ(SideNames(s, 1), std::vector<std::string>{"Excavation 1 (Dig)"});
  EXPECT_DOUBLE_EQ(s.ExcavationDepth().Value(), 5.0);  // ground level 100
  bool told = false;
  for (const Message *m : MessagesOf(s))
    if (m->Text() == "Excavation 1 (Dig) successfully converted from version 1") told = true;
  EXPECT_TRUE(told);
}

TEST_F(JobImportTest, WaterTablesArePlacedByTheirSidesAndTheStagesLists) {
  // Digs 1 m deep, above both tables.
  Import(JobWith(Lines({"[Water Tables]", "Table1=1,0,9.81,0,98,2", "Table2=1,0,9.81,0,97,1", "[Stages]",
                        "Stage1=A,99,1,0,0,0,0,0,1,0,0,0,0,0,10,,,",
                        "Stage2=B,99,1,0,0,0,0,0,1,0,0,0,0,0,01,,,"})));
  const auto stages = StagesOf(doc);
  ASSERT_EQ(stages.size(), 2u);
  // Record 1 (both sides) gives two tables, both on the first stage only;
  // record 2 (excavated side) one, on the second stage.
  int tables = 0;
  for (const EngineeringObject *o : doc.Objects()) tables += dynamic_cast<const WaterTable *>(o) != nullptr;
  EXPECT_EQ(tables, 3);
  auto tablesOn = [](const Stage &s, int side) {
    int n = 0;
    for (const EngineeringObject *o : s.Side(side)) n += dynamic_cast<const WaterTable *>(o) != nullptr;
    return n;
  };
  EXPECT_EQ(tablesOn(*stages[0], 0), 1);
  EXPECT_EQ(tablesOn(*stages[0], 1), 1);
  EXPECT_EQ(tablesOn(*stages[1], 0), 0);
  EXPECT_EQ(tablesOn(*stages[1], 1), 1);
}

TEST_F(JobImportTest, PropsGoToTheExcavatedSideAndAnchorsToTheRetainedOne) {
  Import(JobWith(Lines({"[Props]", "Prop1=0,99,50,3,0,0,1e-08,0", "Prop2=1,98,50,3,0,0,1e-08,0",
                        "Prop3=2,97,50,3,1,20,1e-08,0", "[Stages]", "Stage1=A,95,1,0,0,0,0,0,1,0,0,0,0,0,,111,,",
                        "Stage2=B,95,1,0,0,0,0,0,1,0,0,0,0,0,,001,,"})));
  const auto stages = StagesOf(doc);
  ASSERT_EQ(stages.size(), 2u);
  auto supports = [](const Stage &s, int side) {
    std::vector<std::string> names;
    for (const EngineeringObject *o : s.Side(side))
      if (dynamic_cast<const Support *>(o)) names.push_back(o->Name());
    return names;
  };
  EXPECT_EQ(supports(*stages[0], 1), (std::vector<std::string>{"Prop 1", "Prop 2"}));
  EXPECT_EQ(supports(*stages[0], 0), std::vector<std::string>{"Anchor (Prop 3)"});
  EXPECT_TRUE(supports(*stages[1], 1).empty());
  EXPECT_EQ(supports(*stages[1], 0), std::vector<std::string>{"Anchor (Prop 3)"});
}

TEST_F(JobImportTest, LayersFormBoreholesAndAMissingSoilIsAnErrorOnEveryStage) {
  // Soil 2 of the list does not convert (type code 9); layer 1 names the
  // first soil, layer 2 the failed one, layer 3 soil 5 of two.
  Import(JobWith(Lines({"[Soils]",
                        "Soil1=Clay,0x3000,0x0070,3,0,2,1,2,0,2,1,18,20,24,5,60,6,100,16,0,30,12,0,30",
                        "Soil2=Odd,0x9000,0x0070,3,0,2,1,2,0,2,1,18,20,24,5,60,6,100,16,0,30,12,0,30", "[Layers]",
                        "Layer1=0,96,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "Layer2=2,100,4,0,1,1,0,0,0,0,0,0,0,0,0,0,0",
                        "Layer3=1,92,3,0,5,1,0,0,0,0,0,0,0,0,0,0,0", "[Stages]",
                        "Stage1=A,95,1,0,0,0,0,0,1,0,0,0,0,0,,,,", "Stage2=B,94,1,0,0,0,0,0,1,0,0,0,0,0,,,,"})));
  for (const Stage *s : StagesOf(doc)) {
    SCOPED_TRACE(s->Name());
    const Borehole *retained = s->GetBorehole(0);
    const Borehole *excavated = s->GetBorehole(1);
    ASSERT_NE(retained, nullptr);
    ASSERT_NE(excavated, nullptr);
    EXPECT_EQ(retained->Name(), "Borehole 1");
    EXPECT_EQ(excavated->Name(), "Borehole 2");
    // Top down by level: layer 2 (100) above layer 1 (96); layer 2 above 3.
    std::vector<std::string> r, e;
    for (const Layer *l : retained->Layers()) r.push_back(l->Name());
    for (const Layer *l : excavated->Layers()) e.push_back(l->Name());
    EXPECT_EQ(r, (std::vector<std::string>{"Layer 2", "Layer 1"}));
    EXPECT_EQ(e, (std::vector<std::string>{"Layer 2", "Layer 3"}));
    std::vector<std::string> errors;
    for (const Message *m : MessagesOf(*s))
      if (dynamic_cast<const ErrorMsg *>(m)) errors.push_back(m->Text());
    EXPECT_EQ(errors, (std::vector<std::string>{"Failed to convert the soil for layer 1",
                                                "Failed to convert the soil for layer 2"}));
    EXPECT_TRUE(s->IsComplete());
  }
  int layers = 0;
  for (const EngineeringObject *o : doc.Objects()) layers += dynamic_cast<const Layer *>(o) != nullptr;
  EXPECT_EQ(layers, 3);
}

TEST_F(JobImportTest, TheReadersNotesBecomeAWarningOnEveryStage) {
  // Soil 2 is missing while Soil 3 follows: the list ends at soil 1.
  Import(JobWith(Lines({"[Soils]", "Soil1=Clay,0x3000,0x0070,3,0,2,1,2,0,2,1,18,20,24,5,60,6,100,16,0,30,12,0,30",
                        "Soil3=Clay,0x3000,0x0070,3,0,2,1,2,0,2,1,18,20,24,5,60,6,100,16,0,30,12,0,30", "[Stages]",
                        "Stage1=A,95,1,0,0,0,0,0,1,0,0,0,0,0,,,,", "Stage2=B,94,1,0,0,0,0,0,1,0,0,0,0,0,,,,"})));
  const std::string note = JobText(JobStrings::NoteMissing, {{"%LIST", "Soil"}, {"%NUMBER", "2"}});
  for (const Stage *s : StagesOf(doc)) {
    int warnings = 0;
    for (const Message *m : MessagesOf(*s))
      if (dynamic_cast<const WarningMsg *>(m) && m->Text() == note) ++warnings;
    EXPECT_EQ(warnings, 1) << s->Name();
  }
}

// The bytes of a seed of the job-file fuzz target.
std::string Seed(const char *name) {
  std::ifstream in(std::string(OLDJOB_SEEDS) + name + ".JOB", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text without its line that starts with start (and that line's end).
std::string WithoutLine(std::string text, const std::string &start) {
  const auto at = text.find("\n" + start);
  EXPECT_NE(at, std::string::npos) << start;
  if (at != std::string::npos) text.erase(at + 1, text.find('\n', at + 1) - at);
  return text;
}

// The lines of a box's text.
std::vector<std::string> LinesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every object of a document as it prints, in the document's order.
std::vector<std::string> PrintedObjects(const BastraDoc &doc) {
  std::vector<std::string> out;
  for (const EngineeringObject *o : doc.Objects()) out.push_back(Properties(*o));
  return out;
}

// A job whose records leave it no construction stage opens with every
// record that was read: what opens is what the file without the records
// left out opens as. One box says first that the file holds no stage, or
// that none of the stage records it holds could be read, then tells each
// record left out (key, field and reason; an empty record by its key) and,
// with no stage to carry them, the notes that drop nothing; a file that
// holds no stage and loses nothing else says so alone. Where a stage is
// left the file opens without a box and every stage tells.
TEST_F(JobImportTest, AJobLeftWithoutAStageOpensWithWhatWasReadAndOneBoxTellsWhatWasLeftOut) {
  const std::string stage = Seed("stage"), tables = Seed("watertable"), complete = CompleteJobFile();
  const std::string stage1 = "Stage1=Stage 1,95,1,0x1100,0,0,0,0,1,0,0,0,0,0,10,1,1,1,";
  const std::string clay = "Soil1=Clay,0x3000,0x0070,3,0,2,1,2,0,2,1,18,20,24,5,60,6,100,16,0,30,12,0,30";
  const std::string tooLong = Slurp(std::string(OLDJOB_DATA) + "surcharge_units_cr_written.JOB");
  // A job file cut short just after its "[Soils]" line: every record of
  // the sections before it whole, and nothing after it (no stage).
  const std::string cut = Slurp(std::string(OLDJOB_DATA) + "strip_reflection0_doublefree.JOB").substr(0, 316);
  ASSERT_EQ(cut.substr(cut.size() - 8), "[Soils]\r");
  // The box's first line: stage records that none could be read, or none.
  const std::string unread = "No construction stage could be read from this file.";
  const std::string none = "This file holds no construction stage.";
  const struct Case {
    const char *what;
    std::string file;
    std::string read;               // the file as far as it was read
    std::string first;              // the box's first line where no stage is left
    std::vector<std::string> told;  // each in one line of the box, or in one warning of every stage
  } cases[] = {
      {"the only stage's level 9x5", Replaced(stage, "Stage1=Stage 1,95,", "Stage1=Stage 1,9x5,"),
       WithoutLine(stage, "Stage1="), unread,
       {"Stage 1 cannot be read (Job file key Stage1: field ExcavationLevel cannot be read from \"9x5\")"}},
      {"the only stage record empty", Replaced(stage, stage1, "Stage1="), WithoutLine(stage, "Stage1="), unread,
       {"Stage 1 cannot be read (Job file key Stage1 is empty)"}},
      {"the only stage record empty, its stage behind it", Replaced(stage, "Stage1=", "Stage1=\r\nStage2="),
       WithoutLine(stage, "Stage1="), unread, {"Stage 1 cannot be read (Job file key Stage1 is empty)"}},
      {"Stage1 missing, Stage2 behind it", Replaced(stage, "Stage1=", "Stage2="), WithoutLine(stage, "Stage1="),
       unread, {"Stage 1 is missing"}},
      {"no stage, Table2's level 9x8", Replaced(tables, "Table2=4,0,9.81,1,98,", "Table2=4,0,9.81,1,9x8,"),
       WithoutLine(tables, "Table2="), none,
       {"Table 2 cannot be read (Job file key Table2: field Level[0] cannot be read from \"9x8\")"}},
      {"no stage, a damaged soil", JobWith(Lines({"[Soils]", Replaced(clay, ",18,20,", ",18,2o,").c_str()})),
       JobWith(""), none, {"Job file key Soil1: field WetWeight cannot be read from \"2o\""}},
      {"no stage, an empty soil record", JobWith(Lines({"[Soils]", "Soil1="})), JobWith(""), none,
       {"Soil 1 cannot be read (Job file key Soil1 is empty)"}},
      {"no stage, a soil of no type", JobWith(Lines({"[Soils]", Replaced(clay, "0x3000", "0x9000").c_str()})),
       JobWith(""), none, {"Job file key Soil1 is refused (" + BastraString(JobStrings::SoilConvert) + ")"}},
      {"no stage, Soil3 behind a missing Soil2",
       JobWith(Lines({"[Soils]", clay.c_str(), Replaced(clay, "Soil1", "Soil3").c_str()})),
       JobWith(Lines({"[Soils]", clay.c_str()})), none,
       {JobText(JobStrings::NoteMissing, {{"%LIST", "Soil"}, {"%NUMBER", "2"}})}},
      {"no stage, nothing else left out: a file cut short after its [Soils] line", cut, cut, none, {}},
      {"no stage, a surcharge too long to read", tooLong, WithoutLine(tooLong, "Surcharge1="), none,
       {"Job file key Surcharge1: the value is longer than 254 characters"}},
      // Notes of what keeps its default: in the box where no stage is left.
      {"no stage, a damaged option and a revision of no letter",
       Replaced(Replaced(tables, "Other=P-17,J. Smith,9862,3", "Other=P-17,J. Smith,9862,30"), "[Water Tables]",
                "[Options]\r\nTensionCrack=3x\r\n[Water Tables]"),
       tables, none,
       {"Option TensionCrack cannot be read from \"3x\": its default is used",
        "Revision 30 is no letter: the project has no revision letter"}},
      // A stage is left: it tells.
      {"the second stage's level inf", complete + Replaced(stage1, "Stage1=Stage 1,95,", "Stage2=Stage 2,inf,"),
       complete, "", {"Stage 2 cannot be read", "Job file key Stage2: field ExcavationLevel cannot be read from \"inf\""}},
      {"a prop's inclination kind nan", Replaced(complete, "Prop1=0,99,50,3,0,", "Prop1=0,99,50,3,-nan,"),
       WithoutLine(complete, "Prop1="), "", {"Prop 1 cannot be read", "field InclinationKind"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The file as far as it was read, and what its notes say below the
    // first line of its box (the same notes, as that file leaves no stage
    // either).
    prompter.boxes.clear();
    BastraDoc read;
    ASSERT_TRUE(Open(read, c.read, "read.job"));
    std::vector<std::string> notes;
    if (!prompter.boxes.empty()) {
      notes = LinesOf(prompter.boxes[0].text);
      notes.erase(notes.begin());
    }
    prompter.boxes.clear();
    BastraDoc job;
    ASSERT_TRUE(Open(job, c.file));
    const auto stages = StagesOf(job);
    // What was read opens.
    EXPECT_EQ(PrintedObjects(job), PrintedObjects(read));
    EXPECT_NE(Named(job, "Ground"), nullptr);
    EXPECT_NE(Named(job, "Wall"), nullptr);
    if (stages.empty()) {
      ASSERT_EQ(prompter.boxes.size(), 1u);
      const std::vector<std::string> lines = LinesOf(prompter.boxes[0].text);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines[0], c.first);
      EXPECT_EQ(lines.size(), 1 + notes.size() + c.told.size()) << prompter.boxes[0].text;
      for (const std::string &n : notes) EXPECT_EQ(std::count(lines.begin(), lines.end(), n), 1) << n;
      for (const std::string &t : c.told)
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string &l) { return l.find(t) != std::string::npos; }), 1)
            << t << " in " << prompter.boxes[0].text;
      continue;
    }
    EXPECT_TRUE(prompter.boxes.empty()) << prompter.boxes[0].text;
    for (const Stage *s : stages) {
      std::vector<std::string> warnings;
      for (const Message *m : MessagesOf(*s))
        if (dynamic_cast<const WarningMsg *>(m)) warnings.push_back(m->Text());
      for (const std::string &n : c.told)
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [&](const std::string &w) { return w.find(n) != std::string::npos; }),
                  1)
            << n << " in " << ::testing::PrintToString(warnings);
    }
  }
}

// The water tables of each stage side by side, as they print (their names
// aside: the import names a table by its record).
std::vector<std::array<std::vector<std::string>, 2>> StageTables(const BastraDoc &doc) {
  std::vector<std::array<std::vector<std::string>, 2>> out;
  for (const Stage *s : StagesOf(doc)) {
    auto &sides = out.emplace_back();
    for (int side = 0; side < 2; ++side) {
      for (const EngineeringObject *o : s->Side(side))
        if (dynamic_cast<const WaterTable *>(o)) sides[side].push_back(Properties(*o, {{o->Name(), ""}}));
      std::sort(sides[side].begin(), sides[side].end());
    }
  }
  return out;
}

// Round trips of a job (import, export, import again): every stage holds
// the same water tables on the same sides, every export writes as many
// water-table records as the first, and the document keeps its number of
// objects (a document without a stage gains the one the export writes for
// it on the first trip). A table that no stage holds is written for one
// side, and the export's box says which.
TEST_F(JobImportTest, WaterTablesKeepTheirStagesAndSidesOverRoundTrips) {
  const struct {
    const char *what;
    std::string file;
  } cases[] = {
      {"tables no stage holds", Seed("watertable")},
      {"every family, a table acting", Seed("complete")},
      {"every family, both tables acting", Replaced(Seed("complete"), ",0,10,1,1,1,", ",0,11,1,1,1,")},
      {"damaged tables, both acting", Slurp(std::string(OLDJOB_DATA) + "oldjob_fuzz_tables.JOB")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    auto first = std::make_unique<BastraDoc>();
    ASSERT_TRUE(Open(*first, c.file));
    auto held = StageTables(*first);
    std::size_t objects = first->Objects().size();
    const bool staged = !held.empty();
    if (!staged) held.emplace_back();  // the stage the export writes holds no table
    std::unique_ptr<BastraDoc> from = std::move(first);
    std::size_t records = 0;
    for (int trip = 1; trip <= 3; ++trip) {
      SCOPED_TRACE(trip);
      const std::string path = Path("trip" + std::to_string(trip) + ".job");
      // Which tables no stage holds.
      std::vector<std::string> unheld;
      for (const EngineeringObject *o : from->Objects()) {
        if (!dynamic_cast<const WaterTable *>(o)) continue;
        bool onStage = false;
        for (const Stage *s : StagesOf(*from))
          for (int side = 0; side < 2; ++side)
            onStage = onStage || std::count(s->Side(side).begin(), s->Side(side).end(), o) != 0;
        if (!onStage) unheld.push_back(o->Name());
      }
      from->SetDocPath(path.c_str());
      prompter.boxes.clear();
      ASSERT_TRUE(from->SaveByType("JOB"));
      const std::size_t written = OldBastraDoc(path.c_str()).WaterTableCount();
      if (trip == 1) records = written;
      EXPECT_EQ(written, records);
      const std::string box = prompter.boxes.empty() ? std::string() : prompter.boxes.back().text;
      for (const std::string &name : unheld) {
        const std::string told = "Water table " + name + " is held by no stage: it is written for the ";
        EXPECT_NE(box.find(told), std::string::npos) << told << " in " << box;
      }
      auto next = std::make_unique<BastraDoc>();
      ASSERT_TRUE(Open(*next, Slurp(path), "in" + std::to_string(trip) + ".job"));
      EXPECT_EQ(StageTables(*next), held);
      if (trip == 1 && !staged) objects = next->Objects().size();
      EXPECT_EQ(next->Objects().size(), objects);
      from = std::move(next);
    }
  }
}

// Lines ending in more than one carriage return (a file converted to CR LF
// twice) read as the CR LF file does, and so do lines ending in LF alone.
TEST_F(JobImportTest, LinesEndingInCarriageReturnsReadAsCrLfLines) {
  const std::string crlf = Seed("stage");
  BastraDoc expected;
  ASSERT_TRUE(Open(expected, crlf, "crlf.job"));
  auto ending = [&](const std::string &end) {
    std::string text;
    for (char ch : crlf)
      if (ch == '\n')
        text += end;
      else if (ch != '\r')
        text += ch;
    return text;
  };
  for (const char *end : {"\r\r\n", "\r\r\r\n", "\n"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(end)));
    prompter.boxes.clear();
    BastraDoc job;
    ASSERT_TRUE(Open(job, ending(end))) << (prompter.boxes.empty() ? "" : prompter.boxes[0].text);
    EXPECT_EQ(PrintedObjects(job), PrintedObjects(expected));
    ASSERT_EQ(StagesOf(job).size(), 1u);
    EXPECT_TRUE(prompter.boxes.empty());
  }
}

TEST_F(JobImportTest, EveryPrefixOfAJobFileOpensWholeOrNotAtAll) {
  const std::string whole = CompleteJobFile();
  const std::string path = Path("cut.job");
  for (std::size_t n = 0; n <= whole.size(); ++n) {
    Spit(path, whole.substr(0, n));
    BastraDoc cut;
    cut.SetDocPath(path.c_str());
    bool opened = false;
    try {
      opened = cut.OpenByType("JOB");
    } catch (const XVersion1 &e) {
      EXPECT_FALSE(std::string(e.why()).empty());
    }
    if (opened) {
      EXPECT_NE(Named(cut, "Ground"), nullptr) << n;
      const bool wall = Named(cut, "Wall") != nullptr;
      for (const Stage *s : StagesOf(cut)) EXPECT_TRUE(s->HasWall() == wall && s->HasGround()) << n;
    } else {
      EXPECT_TRUE(cut.Objects().empty()) << n;
      EXPECT_DOUBLE_EQ(cut.OrdnanceDatum().Value(), 0.0) << n;
    }
  }
}

TEST_F(JobImportTest, AJobFileDamagedAtAnyByteOpensWholeOrNotAtAll) {
  // A sign or a comma in place of each byte shifts fields, negates values
  // and cuts names.
  const std::string whole = CompleteJobFile();
  const std::string path = Path("damaged.job");
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (char c : {'-', ','}) {
      std::string bytes = whole;
      bytes[at] = c;
      Spit(path, bytes);
      BastraDoc damaged;
      damaged.SetDocPath(path.c_str());
      bool opened = false;
      try {
        opened = damaged.OpenByType("JOB");
      } catch (const XVersion1 &) {
      }
      if (!opened) {
        EXPECT_TRUE(damaged.Objects().empty()) << at << c;
        continue;
      }
      const bool wall = Named(damaged, "Wall") != nullptr;
      for (const Stage *s : StagesOf(damaged)) EXPECT_TRUE(s->HasWall() == wall && s->HasGround()) << at << c;
    }
  }
}

// Job files whose surcharge its class refuses (found by trying the
// program): the file is refused with the record and the field named, and
// nothing reaches the document.
TEST_F(JobImportTest, ASurchargeItsClassRefusesRefusesTheFileNamingTheField) {
  const struct {
    const char *file;
    const char *field;  // read off the record by hand
  } cases[] = {
      {"s1", "Dimension4"},    // parallel strip of width 0
      {"s2", "Dimension4"},    // width -1
      {"s3", "Reflection"},    // reflection 0
      {"s4", "Reflection"},    // reflection 3
      {"s5", "Magnitude"},     // -5 kPa
      {"s6", "Dimension3"},    // parallel line at offset -1
      {"s8", "Dimension1"},    // area of width 0
      {"strip_reflection0_doublefree", "Dimension4"},
      {"oldjob_fuzz_smallest", "Dimension4"},  // a cut record: every dimension 0
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    BastraDoc job;
    job.SetDocPath((std::string(OLDJOB_DATA) + c.file + ".JOB").c_str());
    std::string text;
    unsigned id = 0;
    try {
      job.OpenByType("JOB");
    } catch (const XVersion1 &e) {
      text = e.why();
      id = e.ResId();
    }
    EXPECT_EQ(id, JobStrings::FieldRefused);
    EXPECT_NE(text.find("Surcharge2"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("field ") + c.field + " "), std::string::npos) << text;
    EXPECT_TRUE(job.Objects().empty());
    EXPECT_DOUBLE_EQ(job.OrdnanceDatum().Value(), 0.0);
  }
}

// A layer record of Sides 3 belongs to no side of the wall (0 retained,
// 1 excavated, 2 both): read as it was, it reached no borehole and every
// stage failed for want of one. It is refused like any other value its
// import cannot use, naming the key and the field, and nothing reaches the
// document. The same file with Sides 2 imports whole.
TEST_F(JobImportTest, ALayerOfNoSideRefusesTheFileNamingTheField) {
  const std::string file = std::string(OLDJOB_DATA) + "layer_sides3.JOB";
  {
    BastraDoc job;
    job.SetDocPath(file.c_str());
    const std::unique_ptr<XVersion1> e = JobErrorOf([&] { job.OpenByType("JOB"); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ResId(), JobStrings::FieldRefused);
    EXPECT_EQ(std::string(e->why()).find("Job file key Layer1: field Sides = 3 is refused ("), 0u) << e->why();
    EXPECT_TRUE(job.Objects().empty());
  }
  std::string text = Slurp(file);
  const std::size_t at = text.find("Layer1=3,");
  ASSERT_NE(at, std::string::npos);
  text[at + 7] = '2';
  Import(text);
  for (const Stage *s : StagesOf(doc)) {
    SCOPED_TRACE(s->Name());
    ASSERT_NE(s->GetBorehole(0), nullptr);
    EXPECT_EQ(s->GetBorehole(0), s->GetBorehole(1));
    EXPECT_EQ(s->GetBorehole(0)->Layers().size(), 2u);
  }
}

// A value its class's setters would refuse, where the import goes on
// without the object: a soil's wet weight (the soil is missing from its
// layers, and why is a warning on every stage) and a stage's excavation
// level (the stage's two errors, the first naming the field).
TEST_F(JobImportTest, ValuesTheSettersRefuseNameTheirField) {
  Import(JobWith(Lines({"[Soils]",
                        "Soil1=Clay,0x3000,0x0070,3,0,2,1,2,0,2,1,18,4294967295,24,5,60,6,100,16,0,30,12,0,30",
                        "[Layers]", "Layer1=2,100,10,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "[Stages]",
                        "Stage1=Dig,4294967295,1,0,0,0,0,0,1,0,0,0,0,0,,,,", "Stage2=B,95,1,0,0,0,0,0,1,0,0,0,0,0,,,,"})));
  for (const EngineeringObject *o : doc.Objects()) EXPECT_EQ(dynamic_cast<const Soil *>(o), nullptr) << o->Name();
  const auto stages = StagesOf(doc);
  ASSERT_EQ(stages.size(), 2u);
  for (const Stage *s : stages) {
    SCOPED_TRACE(s->Name());
    std::vector<std::string> errors, warnings;
    for (const Message *m : MessagesOf(*s)) {
      if (dynamic_cast<const ErrorMsg *>(m)) errors.push_back(m->Text());
      if (dynamic_cast<const WarningMsg *>(m)) warnings.push_back(m->Text());
    }
    const std::string soil = "Job file key Soil1: field WetWeight = 4.29497e+09 is refused";
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(), [&](const std::string &w) { return w.find(soil) == 0; }),
              1)
        << ::testing::PrintToString(warnings);
    if (s == stages[0]) {
      ASSERT_EQ(errors.size(), 3u);
      EXPECT_EQ(errors[0].find("Job file key Stage1: field ExcavationLevel = 4.29497e+09 is refused"), 0u)
          << errors[0];
      EXPECT_EQ(errors[1], "Failed to convert the excavation for Stage 1 (Dig)");
      EXPECT_FALSE(s->HasExcavation());
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_TRUE(s->HasExcavation());
    }
    EXPECT_EQ(errors.back(), "Failed to convert the soil for layer 0");
  }
}

// One water table 2 m down on both sides of a 4 m dig: the excavated
// side's table would lie above the formation, which the stage refuses; it
// stands at the formation instead (a table of that stage), while a table
// of water standing above the ground stays standing water. The stage
// validates, and every object placed is told.
TEST_F(JobImportTest, AnExcavatedSideTableAboveTheFormationStandsAtTheFormation) {
  Import(JobWith(Lines({"[Soils]", "Soil1=Clay,0x3000,0x0070,3,0,2,1,2,0,2,1,18,20,24,5,60,6,100,16,0,30,12,0,30",
                        "[Layers]", "Layer1=2,100,30,0,0,1,0,0,0,0,0,0,0,0,0,0,0", "[Water Tables]",
                        "Table1=1,0,9.81,0,98,2", "Table2=1,0,9.81,0,100.4,1", "[Props]", "Prop1=0,99,50,3,0,0,1e-08,0",
                        "[Stages]", "Stage1=Dig,96,1,0x1000,0,0,0,0,1,0,0,0,0,0,10,1,,",
                        "Stage2=Flooded,96,1,0x1000,0,0,0,0,1,0,0,0,0,0,01,1,,"})));
  const auto stages = StagesOf(doc);
  ASSERT_EQ(stages.size(), 2u);
  auto tables = [](const Stage &s, int side) {
    std::vector<std::pair<std::string, double>> out;
    for (const EngineeringObject *o : s.Side(side))
      if (auto *w = dynamic_cast<const WaterTable *>(o)) out.emplace_back(w->Name(), w->Depth().Value());
    return out;
  };
  using Tables = std::vector<std::pair<std::string, double>>;
  EXPECT_EQ(tables(*stages[0], 0), (Tables{{"Table 1 (retained side)", 2.0}}));
  EXPECT_EQ(tables(*stages[0], 1), (Tables{{"Table 1 (excavated side) at the formation of Stage 1 (Dig)", 4.0}}));
  for (const EngineeringObject *o : stages[0]->Side(1))
    if (dynamic_cast<const WaterTable *>(o)) EXPECT_NE(dynamic_cast<const HydrostaticWaterTable *>(o), nullptr);
  // 0.4 m of water standing above the ground (level 100.4 over 100), below
  // the wall's top.
  EXPECT_EQ(tables(*stages[1], 1).size(), 1u);
  EXPECT_EQ(tables(*stages[1], 1)[0].first, "Table 2");
  EXPECT_NEAR(tables(*stages[1], 1)[0].second, -0.4, 1e-12);
  for (const EngineeringObject *o : stages[1]->Side(1))
    if (dynamic_cast<const WaterTable *>(o)) EXPECT_NE(dynamic_cast<const StandingWaterTable *>(o), nullptr);
  // Every name stays as the import gave it.
  for (const char *name : {"Table 1 (retained side)", "Table 1 (excavated side)", "Table 2",
                           "Table 1 (excavated side) at the formation of Stage 1 (Dig)"})
    EXPECT_NE(Named(doc, name), nullptr) << name;

  std::vector<std::string> texts;
  for (const Message *m : MessagesOf(*stages[0])) texts.push_back(m->Text());
  for (const char *told : {"Table 1 (retained side) added to stage",
                           "Table 1 (excavated side) at the formation of Stage 1 (Dig) added to stage",
                           "Prop 1 added to stage",
                           "Table 1 (excavated side) lies above the formation on the excavated side: this stage "
                           "holds it at the formation, 4 m deep"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), told), texts.end()) << told;
  for (const Stage *s : stages) {
    SCOPED_TRACE(s->Name());
    EXPECT_TRUE(s->IsComplete());
    EXPECT_TRUE(s->IsValid());
    std::vector<std::string> errors;
    for (const Message *m : MessagesOf(*s))
      if (dynamic_cast<const ErrorMsg *>(m)) errors.push_back(m->Text());
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  }
}

TEST_F(JobImportTest, EverySeedOfTheFuzzTargetImports) {
  for (const char *name :
       {"complete", "soil", "layer", "watertable", "prop", "surcharge", "load", "stage", "stagetables"}) {
    SCOPED_TRACE(name);
    BastraDoc seed;
    seed.SetDocPath((std::string(OLDJOB_SEEDS) + name + ".JOB").c_str());
    ASSERT_TRUE(seed.OpenByType("JOB"));
    EXPECT_NE(Named(seed, "Wall"), nullptr);
  }
}

}  // namespace

namespace {
// The document's many-object Add names objects as adding them one by one
// does: a name already taken becomes the default name and the next free
// number; an object already held is passed over.
TEST_F(JobDocumentTest, AddingManyObjectsNamesThemAsAddingEachInTurn) {
  auto fill = [](BastraDoc &doc, bool many) {
    doc.Add(new Clay("Clay 1"));
    std::vector<EngineeringObject *> objects;
    for (const char *n : {"Clay 1", "x", "x", "Clay 2"}) objects.push_back(new Clay(n));
    objects.push_back(objects[1]);
    if (many) {
      doc.Add(objects);
    } else {
      for (EngineeringObject *o : objects) doc.Add(o);
    }
    std::vector<std::string> names;
    for (const EngineeringObject *o : doc.Objects()) names.push_back(o->Name());
    return names;
  };
  BastraDoc one, many;
  const std::vector<std::string> inTurn = fill(one, false);
  EXPECT_EQ(fill(many, true), inTurn);
  EXPECT_EQ(inTurn.size(), 5u);
}
}  // namespace
