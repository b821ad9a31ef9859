// The conversion of a whole document into job-file records.
#include <algorithm>
#include <map>
#include <memory>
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

// Each converter is handed the objects of the whole document and picks out its own class by the
// cast, passing over the rest. A second ground raises TwoGrounds, which holds only because the
// caller sets its default ground after this pass.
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
  // The number is zero-based because it is taken before AddSoil: the first soil gets 0 and is
  // written under the key Soil1. LayerConverter looks soils up here, so the soil pass has to come
  // before the layer pass.
  sources_->soilNumber[soil] = static_cast<int>(doc_->SoilCount());
  doc_->AddSoil(ConvertSoil(*soil, datum_));
}

// Only collects the tables, in document order. Which tables share a record depends on the stages
// and on the other tables, so no record is made until Finish.
void WaterTableConverter::operator()(const EngineeringObject *object) {
  if (const auto *table = dynamic_cast<const WaterTable *>(object)) tables_.push_back(table);
}

namespace {

bool IsSeepage(const WaterTable *table) { return dynamic_cast<const LinearSeepageWaterTable *>(table) != nullptr; }

// The values a record of one table holds for its side.
bool SameValues(const OldWaterTable &a, const OldWaterTable &b) {
  // Slot 0 holds the values of a record made from one table, whichever side it was converted for,
  // so a retained and an excavated table can be compared slot for slot. The comparison is exact,
  // without a tolerance.
  return a.Type == b.Type && a.AmbientPressure[0] == b.AmbientPressure[0] && a.Gradient[0] == b.Gradient[0] &&
         a.Connected[0] == b.Connected[0] && a.Level[0] == b.Level[0];
}

}  // namespace

// Works in steps that must keep their order: group the tables the stages hold into records, add
// the tables no stage holds, merge equal one-sided records, sort, then write. Notes may be null;
// the records come out the same without them.
void WaterTableConverter::Finish(JobNotes *notes) {
  // A record: the table it holds for each side (none for a side it does
  // not stand for), the stages it acts in, and what to tell of each side.
  struct Record {
    const WaterTable *side[2];
    std::vector<const Stage *> stages;
    unsigned told[2] = {0, 0};
  };
  std::vector<Record> records;
  // Finds the record of a pair of tables, null standing for an absent side. A pair met again in a
  // later stage adds that stage to its record instead of making a second one.
  std::map<std::pair<const WaterTable *, const WaterTable *>, std::size_t> index;
  std::unordered_map<const WaterTable *, std::size_t> place;
  for (std::size_t i = 0; i < tables_.size(); ++i) place.emplace(tables_[i], i);
  auto actsIn = [&](const WaterTable *retained, const WaterTable *excavated, const Stage *stage) {
    const auto [at, added] = index.emplace(std::pair{retained, excavated}, records.size());
    if (added) records.push_back(Record{{retained, excavated}, {}});
    records[at->second].stages.push_back(stage);
  };

  std::unordered_set<const WaterTable *> held;
  for (const Stage *stage : sources_->documentStages) {
    std::vector<const WaterTable *> seepage[2], other[2];
    for (int side = 0; side < 2; ++side)
      for (const EngineeringObject *o : stage->Side(side)) {
        const auto *table = dynamic_cast<const WaterTable *>(o);
        // A table outside the collected ones is passed over, so the later place.at(t) finds an
        // entry for any table in a record.
        if (!table || !place.count(table)) continue;
        (IsSeepage(table) ? seepage : other)[side].push_back(table);
        held.insert(table);
      }
    auto on = [](const std::vector<const WaterTable *> &list, const WaterTable *t) {
      return std::find(list.begin(), list.end(), t) != list.end();
    };
    // A table on both sides gives one record for both. With A on both sides and B on the excavated
    // side only, this loop makes (A, A) and the next one (none, B).
    for (const WaterTable *t : other[0]) actsIn(t, on(other[1], t) ? t : nullptr, stage);
    for (const WaterTable *t : other[1])
      if (!on(other[0], t)) actsIn(nullptr, t, stage);
    // Linear seepage is paired by position, since its record describes both sides. With S1 and S2
    // retained and S3 excavated, the records are (S1, S3) and (S2, none).
    for (std::size_t k = 0; k < std::max(seepage[0].size(), seepage[1].size()); ++k)
      actsIn(k < seepage[0].size() ? seepage[0][k] : nullptr, k < seepage[1].size() ? seepage[1][k] : nullptr, stage);
  }
  // A seepage record with one side missing is written below with its single table for both sides,
  // so the note tells the user that the file holds more than the stage does.
  for (Record &r : records)
    if (IsSeepage(r.side[0] ? r.side[0] : r.side[1]) && (!r.side[0] || !r.side[1]))
      r.told[0] = JobStrings::NoteSeepageOneSide;

  // The tables no stage holds: for the retained side, linear seepage in
  // pairs.
  const WaterTable *lone = nullptr;
  // Three unheld seepage tables S1, S2 and S3 give (S1, S2) and, after the loop, (S3, S3). Their
  // stage lists stay empty, so no stage flags them as active.
  for (const WaterTable *t : tables_) {
    if (held.count(t)) continue;
    if (!IsSeepage(t)) {
      records.push_back(Record{{t, nullptr}, {}, {JobStrings::NoteUnheldRetained, 0}});
    } else if (!lone) {
      lone = t;
    } else {
      records.push_back(Record{{lone, t}, {}, {JobStrings::NoteUnheldRetained, JobStrings::NoteUnheldExcavated}});
      lone = nullptr;
    }
  }
  if (lone) records.push_back(Record{{lone, lone}, {}, {JobStrings::NoteUnheldBoth, 0}});

  // One-sided records of equal values acting in the same stages are one.
  auto convert = [&](const WaterTable *t, int sides) {
    return std::unique_ptr<OldWaterTable>(ConvertWaterTable(*t, datum_, sides));
  };
  // Holds pointers into records, so records must not grow, shrink or be reordered until the merge
  // below is finished; the erase and the sort therefore come after it.
  std::vector<std::pair<Record *, std::unique_ptr<OldWaterTable>>> excavatedOnly;
  for (Record &e : records)
    if (!e.side[0] && e.side[1] && !IsSeepage(e.side[1])) excavatedOnly.emplace_back(&e, convert(e.side[1], 1));
  for (Record &r : records) {
    // Records without stages are left out, as an unheld table has no stage in common with another
    // and keeps its own record and note.
    if (!r.side[0] || r.side[1] || r.stages.empty() || IsSeepage(r.side[0]) || excavatedOnly.empty()) continue;
    const std::unique_ptr<OldWaterTable> retained = convert(r.side[0], 0);
    for (auto &[e, values] : excavatedOnly) {
      // The stage lists were filled in document order, so the same stages compare equal as
      // vectors. Clearing side[1] below marks the excavated record as used: it cannot be merged
      // twice, and with both sides null it is erased afterwards.
      if (!e->side[1] || e->stages != r.stages || !SameValues(*retained, *values)) continue;
      r.side[1] = e->side[1];
      e->side[1] = nullptr;
      break;
    }
  }
  std::erase_if(records, [](const Record &r) { return !r.side[0] && !r.side[1]; });

  // In the order of the tables.
  auto first = [&](const Record &r) {
    // A record ranks by the earlier of its tables. Two records can share a table and so a rank;
    // the stable sort then keeps them in the order they were made.
    std::size_t at = tables_.size();
    for (const WaterTable *t : r.side)
      if (t) at = std::min(at, place.at(t));
    return at;
  };
  std::stable_sort(records.begin(), records.end(),
                   [&](const Record &a, const Record &b) { return first(a) < first(b); });
  for (const Record &r : records) {
    const WaterTable *retained = r.side[0] ? r.side[0] : r.side[1];
    const WaterTable *excavated = r.side[1] ? r.side[1] : r.side[0];
    // The code is 2 for both sides, 0 for retained and 1 for excavated. For (none, B) both
    // pointers above are B and the code is 1, so a single conversion fills the record.
    const int sides = IsSeepage(retained) || (r.side[0] && r.side[1]) ? 2 : r.side[0] ? 0 : 1;
    std::unique_ptr<OldWaterTable> record = convert(retained, sides);
    if (excavated != retained) {
      // Two different tables need two conversions: the second table's values sit in slot 0 of its
      // own record and are moved to slot 1, the excavated side, of the one being written.
      const std::unique_ptr<OldWaterTable> other = convert(excavated, sides);
      record->AmbientPressure[1] = other->AmbientPressure[0];
      record->Gradient[1] = other->Gradient[0];
      record->Connected[1] = other->Connected[0];
      record->Level[1] = other->Level[0];
    }
    doc_->AddWaterTable(record.release());
    // tableStages must gain one entry for each water table added, in the same order, because
    // SetFlags reads it by the record's index.
    sources_->tableStages.emplace_back(r.stages.begin(), r.stages.end());
    const int number = static_cast<int>(doc_->WaterTableCount());
    for (int side = 0; side < 2; ++side)
      if (r.told[side] && notes)
        notes->push_back(
            JobNote{"Table", number, JobText(r.told[side], {{"%NAME", (side == 0 ? retained : excavated)->Name()}})});
  }
}

template <>
void Converter<Support>::operator()(const EngineeringObject *object) {
  const auto *support = dynamic_cast<const Support *>(object);
  if (!support) return;
  doc_->AddProp(ConvertSupport(*support, datum_));
  // supports and isProp grow in step with the prop records. The kind is kept because SetFlags
  // looks for props on the excavated side of a stage and for other supports on the retained side.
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
  // Stays -1 for a layer that has no soil or whose soil was not numbered.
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
    // layerSides is a bit mask, 1 for retained and 2 for excavated: 1 gives side code 0, 2 gives
    // 1, and 3 gives 2 for both. layerTop is a depth, so with a datum of 10 and a depth of 3 the
    // top is at level 7.
    sides = held->second == 1 ? 0 : held->second == 2 ? 1 : 2;
    top = datum_ - sources_->layerTop.at(layer);
  }
  doc_->AddLayer(ConvertLayer(*layer, sides, top, soil));
  // The running level drops for borehole layers too, though their own top comes from layerTop.
  top_ = top_ - layer->Thickness();
}

void StageConverter::operator()(const EngineeringObject *object) {
  const auto *stage = dynamic_cast<const Stage *>(object);
  if (!stage) return;
  doc_->AddStage(ConvertStage(*stage, datum_, standard_));
  sources_->stages.push_back(stage);
}

// Pairs the n-th call with the n-th converted stage, so it must be called once per stage record in
// record order, after all other records exist. A record without a source stage, such as the
// default one, gets a false flag for each item, which keeps its lists as long as the others.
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
  for (std::size_t i = 0; i < doc_->WaterTableCount(); ++i)
    stage->AddWaterTableFlag(source && sources_->tableStages.at(i).count(source) != 0);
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
  // Continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter counts as
  // one character.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text without its last n code points.
std::string DropLast(std::string text, std::size_t n) {
  while (n-- > 0 && !text.empty()) {
    // Steps back over continuation bytes to the lead byte, so a character is removed whole and the
    // text stays valid UTF-8.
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
      // A CR LF pair becomes one space: "a,b" CR LF "c" is written "a;b c".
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
  // Writing to a scratch image measures the value as the real writer forms it, separators and
  // quotes included, without touching the job's own file image.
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
  // text must be a field of the very record that measure writes, since each change to it is seen
  // through the next call of measure.
  if (measure() <= kMaxJobValue) return;
  const std::string original = text;
  text.clear();
  const std::size_t rest = measure();
  if (rest > kMaxJobValue) {
    text = original;
    return;
  }
  text = original;
  // With a limit of 100, a rest of 90 and a name of 14 characters, the room is 10 and four
  // characters go. If quotes then bring the value to 102, the loop drops two more.
  const std::size_t room = kMaxJobValue - rest;
  if (Characters(text) > room) text = DropLast(text, Characters(text) - room);
  while (!text.empty() && measure() > kMaxJobValue) text = DropLast(text, 1);
  if (notes)
    notes->push_back(JobNote{list, number, JobText(JobStrings::NoteShortened, {{"%LIST", list}, {"%NUMBER", std::to_string(number)}, {"%TEXT", original}})});
}

// Replacement comes before fitting, because a CR LF turned into one space shortens the text and
// may spare it a cut.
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
    // The engineer gives way first: once cutting it makes the shared record fit, the next call
    // returns at once and the project number stays whole.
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
  // Fills layerSides and layerTop together, so a layer found in one is in the other. Depths start
  // at 0 in each borehole: thicknesses 2 and 3 give tops 0 and 2. A layer met again adds its side
  // to the mask but keeps the depth first stored.
  for (const EngineeringObject *o : doc.Objects()) {
    const auto *stage = dynamic_cast<const Stage *>(o);
    if (!stage) continue;
    sources.documentStages.push_back(stage);
    for (int side = 0; side < 2; ++side) {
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

  // The functor is a temporary that ends with its walk, so what later passes need is left in job
  // or sources. The water-table converter is a named object instead, because Finish uses what it
  // collected.
  auto pass = [&](UnaryFunctor<const EngineeringObject *, void> &&f) { doc.ForEachObject(f); };
  pass(Converter<Ground>(job.get(), datum, &sources));
  if (!job->GroundSurface()) job->SetGroundSurface(new OldGroundSurface(0, datum.Value(), 0, 0, 0));
  pass(Converter<Wall>(job.get(), datum, &sources));
  if (!job->Wall()) job->SetWall(new OldWall());
  pass(Converter<Soil>(job.get(), datum, &sources));
  pass(LayerConverter(job.get(), datum, &sources));
  WaterTableConverter tables(job.get(), datum, &sources);
  doc.ForEachObject(tables);
  tables.Finish(notes);
  pass(Converter<Support>(job.get(), datum, &sources));
  pass(Converter<Surcharge>(job.get(), datum, &sources));
  pass(Converter<Load>(job.get(), datum, &sources));
  pass(StageConverter(job.get(), datum, &sources, doc.GetDesignStandard()));
  // This stage has no entry in sources.stages, which is how SetFlags knows to leave its flags
  // false.
  if (job->StageCount() == 0) job->AddStage(new OldStage("Green Field", datum.Value()));

  SetFlags flags(job.get(), &sources);
  job->TransformStages([&](OldStage *s) { return flags(s); });
  // Comes last so that names are measured in records that are otherwise complete.
  MakeNamesWritable(*job, notes);
  return job;
}
