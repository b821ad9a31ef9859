// The import of a job file into a document and the export of a document
// as a job file.

#include <algorithm>
#include <memory>

#include "anchor.h"
#include "bastradoc.h"
#include "bastramodule.h"
#include "borehole.h"
#include "exceptions.h"
#include "excavation.h"
#include "ground.h"
#include "idehost.h"
#include "jobimage.h"
#include "jobdocument.h"
#include "layer.h"
#include "load.h"
#include "message.h"
#include "oldconvert.h"
#include "projinfo.h"
#include "prompter.h"
#include "prop.h"
#include "soil.h"
#include "stage.h"
#include "stageconvert.h"
#include "surcharge.h"
#include "uiconst.h"
#include "wall.h"
#include "watertable.h"
#include "zuraradll.h"

namespace {
using Length = Quantity<0, 1, 0, double>;

// What the import makes, in the order the document receives it. Nothing
// reaches the document before the whole job has converted: a failure
// deletes these and leaves the document as it was.
class Made {
 public:
  template <class T>
  T *Keep(T *object) {
    objects_.emplace_back(object);
    return object;
  }
  void HandOver(BastraDoc &doc) {
    std::vector<EngineeringObject *> all;
    all.reserve(objects_.size());
    for (auto &o : objects_) all.push_back(o.release());
    objects_.clear();
    doc.Add(all);
  }

 private:
  std::vector<std::unique_ptr<EngineeringObject>> objects_;
};

// Puts an object on a side of a stage. The families of many objects per
// side go straight to the end of the side (the stage is new and holds
// each object once), which keeps the import linear in the number of
// objects; the families of one object per side take the stage's own Add.
// The rule is the side rule of the object's kind, asked once per object.
// Every object placed is told on the stage, as the stage's own Add tells
// it.
constexpr unsigned AddedToStage = 949;

void Place(Stage &stage, EngineeringObject *object, int side, int rule) {
  if (rule == 0) return;
  if (rule == 1) {
    stage.Add(object, side);
  } else {
    stage.Side(side).push_back(object);
    stage.AddMessage(new InformationMsg(object->Name() + BastraString(AddedToStage)));
  }
}

// Layers of one side, top down by their records' top levels.
std::vector<Layer *> SideLayers(const std::vector<std::pair<const OldLayer *, Layer *>> &layers, bool retained) {
  std::vector<std::pair<const OldLayer *, Layer *>> side;
  for (const auto &l : layers)
    if (retained ? l.first->IsRetained() : l.first->IsExcavated()) side.push_back(l);
  std::stable_sort(side.begin(), side.end(),
                   [](const auto &a, const auto &b) { return a.first->Level > b.first->Level; });
  std::vector<Layer *> out;
  for (const auto &l : side) out.push_back(l.second);
  return out;
}

Borehole *MakeBorehole(Made &made, const std::string &name, const std::vector<Layer *> &layers) {
  if (layers.empty()) return nullptr;
  auto *borehole = made.Keep(new Borehole(name));
  for (Layer *l : layers) borehole->AddLayer(l);
  return borehole;
}

QWidget *MainWidget() {
  IDEHost *host = IDEHost::Current();
  return host ? host->MainWidget() : nullptr;
}

std::string AppTitle() {
  IDEHost *host = IDEHost::Current();
  return host ? host->AppName() : std::string();
}

// Why a record was left out, naming its key where the reason does not.
std::string NamingTheKey(const std::string &key, const TXOwl &e) {
  switch (e.ResId()) {
    case JobStrings::FieldDamaged:
    case JobStrings::ValueTooLong:
    case JobStrings::FieldRefused:
    case JobStrings::RecordRefused:
      return e.why();
    default:
      return JobText(JobStrings::RecordRefused, {{"%KEY", key}, {"%REASON", e.why()}});
  }
}

// One box of notes under its first line, as the export tells its changes.
void ShowNotes(const std::string &first, const JobNotes &notes) {
  std::string text = first;
  for (const JobNote &note : notes) text += "\n" + note.text;
  ShowMessageBox(MainWidget(), text, AppTitle(), MB_OK | MB_ICONINFORMATION);
}

}  // namespace

JobNotes ImportJobDocument(BastraDoc &doc, const OldBastraDoc &job) {
  if (!job.ProjectInfo() || !job.GroundSurface() || !job.Wall()) throw XVersion1(JobStrings::RecordsMissing);
  const Length datum(job.GroundLevel());
  JobNotes notes = job.Notes();
  Made made;

  std::unique_ptr<ProjectInfo> project(ConvertOldProjectInfo(*job.ProjectInfo(), &notes));
  Ground *ground = made.Keep(ConvertOldGround(*job.GroundSurface()));
  // A wall record of no length is the record the export writes for a
  // document without a wall (a wall of no height cannot be made).
  Wall *wall = job.Wall()->Length != 0 ? made.Keep(ConvertOldWall(*job.Wall(), &notes)) : nullptr;

  // Stages, each with the ground, the wall and its excavation; stages[k]
  // is the stage of record k.
  std::vector<Stage *> stages;
  for (std::size_t k = 0; k < job.StageCount(); ++k) {
    const OldStage &record = *job.Stage(k);
    const int n = static_cast<int>(k) + 1;
    Stage *stage = made.Keep(ConvertOldStage(record, n));
    stages.push_back(stage);
    stage->Add(ground);
    if (wall) stage->Add(wall);
    try {
      Excavation *excavation = made.Keep(ConvertOldExcavation(record, n, datum));
      stage->Add(excavation);
      stage->AddMessage(new InformationMsg(excavation->Name() + BastraString(JobStrings::Converted)));
    } catch (const TXOwl &e) {
      stage->AddMessage(new ErrorMsg(e.why()));
      stage->AddMessage(new ErrorMsg(BastraString(JobStrings::ExcavationFailed) + stage->Name()));
    }
  }
  auto everyStage = [&](const auto &f) {
    for (Stage *s : stages) f(*s);
  };

  // Soils by their 0-based place; a soil that fails is told through its
  // layers, and why it failed is a note.
  std::vector<Soil *> soils(job.SoilCount(), nullptr);
  for (std::size_t i = 0; i < job.SoilCount(); ++i) {
    try {
      soils[i] = ConvertOldSoil(*job.Soil(i), static_cast<int>(i) + 1, datum, job.GetGravity());
    } catch (const TXOwl &e) {
      soils[i] = nullptr;
      const int n = static_cast<int>(i) + 1;
      notes.push_back(JobNote{"Soil", n, NamingTheKey("Soil" + std::to_string(n), e)});
    }
    if (soils[i]) made.Keep(soils[i]);
  }

  std::vector<std::pair<const OldLayer *, Layer *>> layers;
  for (std::size_t j = 0; j < job.LayerCount(); ++j) {
    const OldLayer &record = *job.Layer(j);
    Soil *soil = nullptr;
    if (record.SoilNumber >= 0 && static_cast<std::size_t>(record.SoilNumber) < soils.size())
      soil = soils[static_cast<std::size_t>(record.SoilNumber)];
    Layer *layer = made.Keep(ConvertOldLayer(record, static_cast<int>(j) + 1, soil));
    layers.emplace_back(&record, layer);
    if (!soil) {
      const std::string text = BastraString(JobStrings::LayerSoilFailed) + std::to_string(j);
      everyStage([&](Stage &s) { s.AddMessage(new ErrorMsg(text)); });
    }
  }
  // The layers reach the stages through boreholes: one of the retained
  // side and, when the excavated side's layers differ, one of those.
  const std::vector<Layer *> retained = SideLayers(layers, true);
  const std::vector<Layer *> excavated = SideLayers(layers, false);
  Borehole *first = MakeBorehole(made, "Borehole 1", retained);
  Borehole *second = excavated == retained ? first : MakeBorehole(made, "Borehole 2", excavated);
  everyStage([&](Stage &s) {
    if (first) Place(s, first, 0, Stage::SideRule(first, 0));
    if (second) Place(s, second, 1, Stage::SideRule(second, 1));
  });

  // Objects on the stages whose records name them as acting.
  auto placeBy = [&](EngineeringObject *object, int side, auto acts) {
    const int rule = Stage::SideRule(object, side);
    for (std::size_t k = 0; k < stages.size(); ++k)
      if (acts(*job.Stage(k))) Place(*stages[k], object, side, rule);
  };
  // A record for both sides gives a table for each, named by its side. On
  // the excavated side a water table lies at or below the formation,
  // unless it is standing water (a level above the job's ground): a table
  // above a stage's formation stands at that formation in that stage, as a
  // table of its own, and the stage says so.
  for (std::size_t i = 0; i < job.WaterTableCount(); ++i) {
    const OldWaterTable &record = *job.WaterTable(i);
    const bool bothSides = record.Sides != 0 && record.Sides != 1;
    for (int side = 0; side < 2; ++side) {
      if ((side == 0 && record.Sides == 1) || (side == 1 && record.Sides == 0)) continue;
      WaterTable *table = made.Keep(ConvertOldWaterTable(record, static_cast<int>(i) + 1, datum, side));
      if (bothSides)
        table->SetName(table->Name() + BastraString(side == 0 ? JobStrings::RetainedSide : JobStrings::ExcavatedSide));
      const int rule = Stage::SideRule(table, side);
      for (std::size_t k = 0; k < stages.size(); ++k) {
        if (!job.Stage(k)->IsWaterTableActive(i)) continue;
        Stage &stage = *stages[k];
        const Length formation = stage.SurfaceDepth(1);
        WaterTable *placed = table;
        if (side == 1 && stage.HasExcavation() && table->Depth() < formation &&
            !dynamic_cast<const StandingWaterTable *>(table)) {
          placed = made.Keep(static_cast<WaterTable *>(table->Clone()));
          placed->Depth(formation);
          placed->SetName(JobText(JobStrings::TableAtFormationName, {{"%NAME", table->Name()}, {"%STAGE", stage.Name()}}));
          stage.AddMessage(new WarningMsg(JobText(
              JobStrings::TableAtFormation, {{"%NAME", table->Name()}, {"%DEPTH", JobFormatDouble(formation.Value())}})));
        }
        Place(stage, placed, side, rule);
      }
    }
  }
  for (std::size_t i = 0; i < job.PropCount(); ++i) {
    Support *support = ConvertOldProp(*job.Prop(i), static_cast<int>(i) + 1, datum);
    if (!support) continue;
    made.Keep(support);
    const int side = dynamic_cast<Prop *>(support) ? 1 : 0;
    placeBy(support, side, [i](const OldStage &s) { return s.IsPropActive(i); });
  }
  for (std::size_t i = 0; i < job.SurchargeCount(); ++i) {
    Surcharge *surcharge = made.Keep(ConvertOldSurcharge(*job.Surcharge(i), static_cast<int>(i) + 1, datum));
    placeBy(surcharge, 0, [i](const OldStage &s) { return s.IsSurchargeActive(i); });
  }
  for (std::size_t i = 0; i < job.LoadCount(); ++i) {
    Load *load = made.Keep(ConvertOldLoad(*job.Load(i), static_cast<int>(i) + 1, datum));
    placeBy(load, 1, [i](const OldStage &s) { return s.IsLoadActive(i); });
  }

  // What the reading and the conversions passed over, on every stage; with
  // no stage to tell it, it is the caller's to tell.
  for (const JobNote &note : notes)
    everyStage([&](Stage &s) { s.AddMessage(new WarningMsg(note.text)); });
  everyStage([](Stage &s) { s.ClearResults(); });

  doc.OrdnanceDatum(datum);
  doc.SetProjectInfo(*project);
  made.HandOver(doc);
  return stages.empty() ? notes : JobNotes();
}

bool ImportJobFile(BastraDoc &doc) {
  OldBastraDoc job(doc.GetDocPath().c_str());
  JobNotes untold;
  try {
    untold = ImportJobDocument(doc, job);
  } catch (const XVersion1 &) {
    throw;
  } catch (const TXOwl &e) {
    // A record that an object's own checks refuse fails the file like any
    // other record, with the object's text.
    throw XVersion1(e.ResId(), e.why());
  }
  // No stage tells what was left out: the document opens with the rest,
  // and one box tells it, first saying whether the file's stage records
  // could not be read (the reader noted the first of them) or it holds none.
  // The box comes also where nothing was left out: a job without a stage
  // (a file cut short before its stages) never opens without a word. A
  // stage is made of every stage record read.
  if (job.StageCount() != 0) return true;
  const bool stageRecords =
      std::any_of(untold.begin(), untold.end(), [](const JobNote &note) { return note.list == "Stage"; });
  ShowNotes(BastraString(stageRecords ? JobStrings::NoStageRead : JobStrings::NoStageHeld), untold);
  return true;
}

bool ExportJobFile(BastraDoc &doc) {
  const std::string path = doc.GetDocPath();
  if (path.empty()) throw XVersion1(JobStrings::FileWrite, JobText(JobStrings::FileWrite, {{"%FILE", path}}));
  // A target that cannot be replaced (read-only, not a regular file) is
  // refused as a document's is, before the user is asked to accept a loss
  // for a file that would never be written.
  doc.RefuseUnwritableFile();
  const int answer = ShowMessageBox(MainWidget(), BastraString(JobStrings::ExportQuestion), AppTitle(),
                                    MB_YESNO | MB_ICONQUESTION);
  if (answer != IDYES) throw Exception(JobStrings::SaveCancelled, BastraModule::Instance());

  // Convert and compose completely before anything on disk is touched.
  JobNotes notes;
  std::unique_ptr<OldBastraDoc> job = ConvertToOldDoc(doc, &notes);
  const JobFileImage image = job->Compose();
  notes.insert(notes.end(), job->Notes().begin(), job->Notes().end());
  // The backup is made once the new file is complete beside the target,
  // and put back when the export fails after it.
  doc.SaveWithBackup([&](const std::function<void()> &beforeReplace) { image.Save(path, &notes, beforeReplace); });
  doc.SetDirty(false);

  if (!notes.empty()) ShowNotes(BastraString(JobStrings::ExportChanges), notes);
  return true;
}

void InstallJobFileHandlers() { BastraDoc::SetJobFileHandlers(&ImportJobFile, &ExportJobFile); }
