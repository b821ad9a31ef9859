// The stage's record: the scenario part, the term and the objects of both
// sides by pointer (class version 3), and the readers of the older
// layouts, which kept layers on the sides (version 2) or every kind of
// object in a list of its own (versions 0 and 1).
#include <algorithm>
#include <memory>
#include <vector>

#include "borehole.h"
#include "boreholedll.h"
#include "excavation.h"
#include "ground.h"
#include "layer.h"
#include "load.h"
#include "prop.h"
#include "soil.h"
#include "stage.h"
#include "support.h"
#include "surcharge.h"
#include "wall.h"
#include "watertable.h"

namespace {

// What one read of a stage gathers before it joins the stage: the side
// lists and the objects this record brought new, which are deleted again
// when the record fails.
struct StageRead {
  Stage::ObjectList sides[2];
  std::vector<EngineeringObject *> made;
  bool done = false;

  ~StageRead() {
    if (done) return;
    for (auto it = made.rbegin(); it != made.rend(); ++it) delete *it;
  }
};

// A count of pointer records: each takes at least one byte.
uint32 ReadCount(ipstream &is, const char *what) {
  const std::size_t at = is.Position();
  const uint32 count = is.readWord32();
  if (count > is.Remaining())
    is.FailAt(at, std::string(what) + " count " + std::to_string(count) + " exceeds the record");
  return count;
}

void Adopt(StageRead &read, EngineeringObject *o) {
  if (o && std::find(read.made.begin(), read.made.end(), o) == read.made.end()) read.made.push_back(o);
}

// A new layer's soil, when its record brought it, has no other owner.
void AdoptSoilOf(StageRead &read, Layer *layer) {
  if (layer->SoilReadNew()) Adopt(read, const_cast<Soil *>(layer->GetSoil()));
}

// A new borehole does not own the layers its record brought, nor those
// layers their soils: the stage does, with what it read itself.
void AdoptLayersOf(ipstream &is, StageRead &read, Borehole *borehole, std::size_t since) {
  for (Layer *layer : borehole->Layers()) {
    for (std::size_t i = since; i < is.ObjectCount(); ++i) {
      if (is.ReadObjectAt(i) != layer) continue;
      Adopt(read, layer);
      AdoptSoilOf(read, layer);
      break;
    }
  }
}

// A pointer record of a T. Null, and an object of another kind (a new one
// is discarded), give null; a new T is noted as made by this record, with
// what it brought that nothing else owns.
template <class T>
T *ReadObject(ipstream &is, StageRead &read) {
  TStreamableBase *p = nullptr;
  bool isNew = false;
  const std::size_t since = is.ObjectCount();
  is.readObjectPointer(p, isNew);
  if (!p) return nullptr;
  T *t = dynamic_cast<T *>(p);
  // A scenario is never a side object: one standing on a side (itself,
  // say) would make every containment test recurse.
  if (!t || dynamic_cast<Scenario *>(p)) {
    if (isNew) is.Discard(p);
    return nullptr;
  }
  if (isNew) {
    read.made.push_back(t);
    if (auto *layer = dynamic_cast<Layer *>(p)) AdoptSoilOf(read, layer);
    if (auto *borehole = dynamic_cast<Borehole *>(p)) AdoptLayersOf(is, read, borehole, since);
  }
  return t;
}

template <class T>
void ReadInto(ipstream &is, StageRead &read, Stage::ObjectList &list) {
  if (T *t = ReadObject<T>(is, read)) list.push_back(t);
}

template <class T>
void ReadListInto(ipstream &is, StageRead &read, Stage::ObjectList &list, const char *what) {
  const uint32 n = ReadCount(is, what);
  for (uint32 i = 0; i < n; ++i) ReadInto<T>(is, read, list);
}

// The borehole that an old record's layers go to, named after the side
// and the stage: "Borehole 1 (Stage 1)".
Borehole *MakeBorehole(StageRead &read, int side, const std::string &stageName) {
  auto *b = new Borehole(BoreholeString(BoreholeStrings::FamilyName) + " " + std::to_string(side + 1) + " (" +
                         stageName + ")");
  read.made.push_back(b);
  read.sides[side].push_back(b);
  return b;
}

void ReadLayersInto(ipstream &is, StageRead &read, Borehole &borehole) {
  const uint32 n = ReadCount(is, "layer");
  for (uint32 i = 0; i < n; ++i)
    if (Layer *layer = ReadObject<Layer>(is, read)) borehole.AddLayer(layer);
}

}  // namespace

void Stage::Streamer::Write(opstream &os) const {
  WriteBaseObject<Scenario>(stage_, os);
  os.writeWord32(stage_->shortTerm_ ? 1 : 0);
  for (const ObjectList *list : {&stage_->retained_, &stage_->excavated_}) {
    os.writeWord32(static_cast<uint32>(list->size()));
    for (const EngineeringObject *o : *list) EngineeringObject::writePtr(os, o);
  }
}

void *Stage::Streamer::Read(ipstream &is, uint32 version) const {
  if (!stage_) is.Fail("record of a stage read into an object of another class");
  ReadBaseObject<Scenario>(stage_, is);
  const bool shortTerm = is.readWord32() != 0;
  StageRead read;
  if (version >= 2) {
    for (int side = 0; side < 2; ++side) {
      Borehole *borehole = version == 2 ? MakeBorehole(read, side, stage_->Name()) : nullptr;
      const uint32 n = ReadCount(is, "side object");
      for (uint32 i = 0; i < n; ++i) {
        EngineeringObject *o = ReadObject<EngineeringObject>(is, read);
        if (!o) continue;
        if (Layer *layer = borehole ? dynamic_cast<Layer *>(o) : nullptr)
          borehole->AddLayer(layer);
        else
          read.sides[side].push_back(o);
      }
    }
  } else {
    ObjectList &retained = read.sides[0], &excavated = read.sides[1];
    ReadInto<Ground>(is, read, retained);
    ReadInto<Excavation>(is, read, excavated);
    ReadInto<Wall>(is, read, retained);
    ReadLayersInto(is, read, *MakeBorehole(read, 0, stage_->Name()));
    ReadLayersInto(is, read, *MakeBorehole(read, 1, stage_->Name()));
    ReadListInto<WaterTable>(is, read, retained, "water table");
    ReadListInto<WaterTable>(is, read, excavated, "water table");
    const uint32 supports = ReadCount(is, "support");
    for (uint32 i = 0; i < supports; ++i)
      if (Support *s = ReadObject<Support>(is, read)) (dynamic_cast<Prop *>(s) ? excavated : retained).push_back(s);
    ReadListInto<Surcharge>(is, read, retained, "surcharge");
    ReadListInto<Surcharge>(is, read, excavated, "surcharge");
    ReadListInto<Load>(is, read, excavated, "load");
  }
  // The whole record has read: it becomes the stage.
  stage_->Cleanup();
  stage_->shortTerm_ = shortTerm;
  stage_->retained_.swap(read.sides[0]);
  stage_->excavated_.swap(read.sides[1]);
  stage_->cache_.clear();
  stage_->cacheValid_ = false;
  stage_->owned_.insert(read.made.begin(), read.made.end());
  read.done = true;
  return stage_;
}

ipstream &Stage::readPtr(ipstream &is, Stage *&stage) {
  stage = ReadPointerOrNull<Stage>(is);
  return is;
}

ipstream &Stage::readRef(ipstream &is, Stage &stage) {
  TStreamableBase *p = &stage;
  is.readObject(p);
  return is;
}

opstream &Stage::writePtr(opstream &os, const Stage *stage) {
  os.writeObjectPointer(stage);
  return os;
}

opstream &Stage::writeRef(opstream &os, const Stage &stage) {
  os.writeObject(&stage);
  return os;
}
