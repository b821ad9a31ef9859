// The conversion of a whole document into job-file records.
#include <algorithm>
#include <unordered_set>

#include "anchor.h"
#include "bastradoc.h"
#include "borehole.h"
#include "ground.h"
#include "jobdocument.h"
#include "layer.h"
#include "load.h"
#include "oldconvert.h"
#include "projinfo.h"
#include "prop.h"
#include "soil.h"
#include "stage.h"
#include "stageconvert.h"
#include "surcharge.h"
#include "wall.h"
#include "watertable.h"

namespace jobexport {

template <>
void Converter<Ground>::operator()(const EngineeringObject *object) {
  const auto *ground = dynamic_cast<const Ground *>(object);
  if (!ground) return;
  if (doc_->GroundSurface()) throw XVersion1(JobStrings::TwoGrounds);
  doc_->SetGroundSurface(ConvertGround(*ground, datum_));
}

template <>
void Converter<Wall>::operator()(const EngineeringObject *object) {
  const auto *wall = dynamic_cast<const Wall *>(object);
  if (!wall) return;
  if (doc_->Wall()) throw XVersion1(JobStrings::TwoWalls);
  doc_->SetWall(ConvertWall(*wall, 0));
}

template <>
void Converter<Soil>::operator()(const EngineeringObject *object) {
  const auto *soil = dynamic_cast<const Soil *>(object);
  if (!soil) return;
  sources_->soilNumber[soil] = static_cast<int>(doc_->SoilCount());
  doc_->AddSoil(ConvertSoil(*soil, datum_));
}

template <>
void Converter<WaterTable>::operator()(const EngineeringObject *object) {
  const auto *table = dynamic_cast<const WaterTable *>(object);
  if (!table) return;
  // One side when the stages hold the table on that side only; else both.
  const auto held = sources_->heldOn.find(table);
  const int bits = held == sources_->heldOn.end() ? 0 : held->second;
  const int sides = bits == 1 ? 0 : bits == 2 ? 1 : 2;
  doc_->AddWaterTable(ConvertWaterTable(*table, datum_, sides));
  sources_->waterTables.push_back(table);
}

template <>
void Converter<Support>::operator()(const EngineeringObject *object) {
  const auto *support = dynamic_cast<const Support *>(object);
  if (!support) return;
  doc_->AddProp(ConvertSupport(*support, datum_));
  sources_->supports.push_back(support);
  sources_->isProp.push_back(dynamic_cast<const Prop *>(support) != nullptr);
}

template <>
void Converter<Surcharge>::operator()(const EngineeringObject *object) {
  const auto *surcharge = dynamic_cast<const Surcharge *>(object);
  if (!surcharge) return;
  doc_->AddSurcharge(ConvertSurcharge(*surcharge, datum_));
  sources_->surcharges.push_back(surcharge);
}

template <>
void Converter<Load>::operator()(const EngineeringObject *object) {
  const auto *load = dynamic_cast<const Load *>(object);
  if (!load) return;
  doc_->AddLoad(ConvertLoad(*load, datum_));
  sources_->loads.push_back(load);
}

void LayerConverter::operator()(const EngineeringObject *object) {
  const auto *layer = dynamic_cast<const Layer *>(object);
  if (!layer) return;
  int soil = -1;
  if (layer->GetSoil()) {
    const auto found = sources_->soilNumber.find(layer->GetSoil());
    if (found != sources_->soilNumber.end()) soil = found->second;
  }
  // A layer of a borehole is written where the borehole has it, so that
  // the import, which orders each side's layers by level, rebuilds each
  // side's borehole as it was.
  int sides = 2;
  Quantity<0, 1, 0, double> top = top_;
  if (const auto held = sources_->layerSides.find(layer); held != sources_->layerSides.end()) {
    sides = held->second == 1 ? 0 : held->second == 2 ? 1 : 2;
    top = datum_ - sources_->layerTop.at(layer);
  }
  doc_->AddLayer(ConvertLayer(*layer, sides, top, soil));
  top_ = top_ - layer->Thickness();
}

void StageConverter::operator()(const EngineeringObject *object) {
  const auto *stage = dynamic_cast<const Stage *>(object);
  if (!stage) return;
  doc_->AddStage(ConvertStage(*stage, datum_, standard_));
  sources_->stages.push_back(stage);
}

OldStage *SetFlags::operator()(OldStage *stage) {
  const Stage *source = next_ < sources_->stages.size() ? sources_->stages[next_] : nullptr;
  ++next_;
  std::unordered_set<const EngineeringObject *> retained, excavated;
  if (source) {
    retained.insert(source->Side(0).begin(), source->Side(0).end());
    excavated.insert(source->Side(1).begin(), source->Side(1).end());
  }
  auto onRetained = [&](const EngineeringObject *o) { return retained.count(o) != 0; };
  auto onExcavated = [&](const EngineeringObject *o) { return excavated.count(o) != 0; };
  for (std::size_t i = 0; i < doc_->WaterTableCount(); ++i) {
    const EngineeringObject *o = sources_->waterTables.at(i);
    const int sides = doc_->WaterTable(i)->Sides;
    const bool acts = (sides != 1 && onRetained(o)) || (sides != 0 && onExcavated(o));
    stage->AddWaterTableFlag(acts);
  }
  for (std::size_t i = 0; i < doc_->PropCount(); ++i) {
    const EngineeringObject *o = sources_->supports.at(i);
    stage->AddPropFlag(sources_->isProp.at(i) ? onExcavated(o) : onRetained(o));
  }
  for (std::size_t i = 0; i < doc_->SurchargeCount(); ++i) stage->AddSurchargeFlag(onRetained(sources_->surcharges.at(i)));
  for (std::size_t i = 0; i < doc_->LoadCount(); ++i) stage->AddLoadFlag(onExcavated(sources_->loads.at(i)));
  return stage;
}

}  // namespace jobexport

namespace {
using Length = Quantity<0, 1, 0, double>;
using namespace jobexport;

// Code points of a UTF-8 text.
std::size_t Characters(const std::string &text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text without its last n code points.
std::string DropLast(std::string text, std::size_t n) {
  while (n-- > 0 && !text.empty()) {
    std::size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    text.erase(at);
  }
  return text;
}

// A comma would end the field, a line break the record.
void MakeWritable(std::string &text, bool keepBreaks, const char *list, int number, JobNotes *notes) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ',') {
      out += ';';
    } else if ((c == '\r' || c == '\n') && !keepBreaks) {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += ' ';
    } else {
      out += c;
    }
  }
  if (out == text) return;
  if (notes) notes->push_back(JobNote{list, number, JobText(JobStrings::NoteWritable, {{"%LIST", list}, {"%NUMBER", std::to_string(number)}, {"%TEXT", text}})});
  text = std::move(out);
}

// The characters of the record's value in section, key as written now;
// more than the limit when the writer refuses it as too long.
template <class Write>
std::size_t ValueLength(const std::string &section, const std::string &key, Write write) {
  JobFileImage scratch;
  try {
    write(scratch);
  } catch (const XVersion1 &e) {
    if (e.ResId() == JobStrings::ValueTooLong) return kMaxJobValue + 1;
    throw;
  }
  std::string raw;
  return scratch.Find(section, key, raw) ? Characters(raw) : 0;
}

// Shortens text until the record's value fits what the first generation
// reads: first to the room the rest of the record leaves, then a
// character at a time while the value is still too long (quotes the
// writer adds). A value too long even with an empty text is left for the
// writer to refuse.
template <class Measure>
void FitName(std::string &text, Measure measure, const char *list, int number, JobNotes *notes) {
  if (measure() <= kMaxJobValue) return;
  const std::string original = text;
  text.clear();
  const std::size_t rest = measure();
  if (rest > kMaxJobValue) {
    text = original;
    return;
  }
  text = original;
  const std::size_t room = kMaxJobValue - rest;
  if (Characters(text) > room) text = DropLast(text, Characters(text) - room);
  while (!text.empty() && measure() > kMaxJobValue) text = DropLast(text, 1);
  if (notes)
    notes->push_back(JobNote{list, number, JobText(JobStrings::NoteShortened, {{"%LIST", list}, {"%NUMBER", std::to_string(number)}, {"%TEXT", original}})});
}

void MakeNamesWritable(OldBastraDoc &job, JobNotes *notes) {
  if (OldProjectInfo *p = job.ProjectInfo()) {
    MakeWritable(p->Company, false, "Project", 0, notes);
    MakeWritable(p->Project, false, "Project", 0, notes);
    MakeWritable(p->Notes, true, "Project", 0, notes);
    MakeWritable(p->ProjectNumber, false, "Project", 0, notes);
    MakeWritable(p->Engineer, false, "Project", 0, notes);
    // Company, Project and Notes are cut by the writer; the other texts
    // share one record.
    auto other = [&] { return ValueLength("Project", "Other", [&](JobFileImage &s) { p->Write(s); }); };
    FitName(p->Engineer, other, "Project", 0, notes);
    FitName(p->ProjectNumber, other, "Project", 0, notes);
  }
  if (OldWall *w = job.Wall()) {
    FitName(w->SectionName, [&] { return ValueLength("Wall", "Wall", [&](JobFileImage &s) { w->Write(s); }); }, "Wall",
            0, notes);
  }
  for (std::size_t i = 0; i < job.SoilCount(); ++i) {
    OldSoil *soil = job.Soil(i);
    const int n = static_cast<int>(i) + 1;
    const std::string key = "Soil" + std::to_string(n);
    MakeWritable(soil->Name, false, "Soil", n, notes);
    FitName(soil->Name, [&] { return ValueLength("Soils", key, [&](JobFileImage &s) { soil->Write(key, s); }); },
            "Soil", n, notes);
  }
  for (std::size_t i = 0; i < job.StageCount(); ++i) {
    OldStage *stage = job.Stage(i);
    const int n = static_cast<int>(i) + 1;
    const std::string key = "Stage" + std::to_string(n);
    MakeWritable(stage->Name, false, "Stage", n, notes);
    FitName(stage->Name, [&] { return ValueLength("Stages", key, [&](JobFileImage &s) { stage->Write(key, s); }); },
            "Stage", n, notes);
  }
}

// Which sides of which stages hold each object.
void CollectSides(const BastraDoc &doc, Sources &sources) {
  for (const EngineeringObject *o : doc.Objects()) {
    const auto *stage = dynamic_cast<const Stage *>(o);
    if (!stage) continue;
    for (int side = 0; side < 2; ++side) {
      for (const EngineeringObject *held : stage->Side(side)) sources.heldOn[held] |= 1 << side;
      const Borehole *borehole = stage->GetBorehole(side);
      if (!borehole) continue;
      Quantity<0, 1, 0, double> depth(0.0);
      for (const Layer *layer : borehole->Layers()) {
        sources.layerSides[layer] |= 1 << side;
        sources.layerTop.emplace(layer, depth);
        depth = depth + layer->Thickness();
      }
    }
  }
}
}  // namespace

std::unique_ptr<OldBastraDoc> ConvertToOldDoc(const BastraDoc &doc, JobNotes *notes) {
  auto job = std::make_unique<OldBastraDoc>();
  const Length datum = doc.OrdnanceDatum();
  Sources sources;
  CollectSides(doc, sources);
  job->SetProjectInfo(ConvertProjectInfo(doc.GetProjectInfo()));

  auto pass = [&](UnaryFunctor<const EngineeringObject *, void> &&f) { doc.ForEachObject(f); };
  pass(Converter<Ground>(job.get(), datum, &sources));
  if (!job->GroundSurface()) job->SetGroundSurface(new OldGroundSurface(0, datum.Value(), 0, 0, 0));
  pass(Converter<Wall>(job.get(), datum, &sources));
  if (!job->Wall()) job->SetWall(new OldWall());
  pass(Converter<Soil>(job.get(), datum, &sources));
  pass(LayerConverter(job.get(), datum, &sources));
  pass(Converter<WaterTable>(job.get(), datum, &sources));
  pass(Converter<Support>(job.get(), datum, &sources));
  pass(Converter<Surcharge>(job.get(), datum, &sources));
  pass(Converter<Load>(job.get(), datum, &sources));
  pass(StageConverter(job.get(), datum, &sources, doc.GetDesignStandard()));
  if (job->StageCount() == 0) job->AddStage(new OldStage("Green Field", datum.Value()));

  SetFlags flags(job.get(), &sources);
  job->TransformStages([&](OldStage *s) { return flags(s); });
  MakeNamesWritable(*job, notes);
  return job;
}
