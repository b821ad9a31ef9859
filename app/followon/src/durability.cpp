/*
 * Divides a wall into strata by depth and gives each one an environment on its retained and
 * excavated faces, from which a corrosion rate follows. Calculate gathers the depths where
 * conditions can change into an ordered set, then makes a stratum between each neighbouring pair
 * down to the wall height, classing each face at mid-depth. Depths are positive downwards, so a
 * higher water level is a smaller number. Side 0 is the retained side and side 1 the excavated
 * one. The strata are not stored in the record, so Calculate must run again after reading.
 */
#include "durability.h"

#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

#include "bastramodule.h"
#include "borehole.h"
#include "dc.h"
#include "layer.h"
#include "message.h"
#include "observationlevel.h"
#include "quantityuihelper.h"
#include "stage.h"
#include "tidalwatertable.h"
#include "watertable.h"

namespace {

using Length = Durability::Length;

const TStreamableClass registration("Durability", &Durability::Build);

constexpr unsigned kCompilingNodes = 857;

}  // namespace

// The functors that collect the calculation nodes and copy strata.
template <class T>
class AddDurabilityNode;

// Keeps a running depth between calls, so each borehole needs a fresh object and its layers must
// come from the top down. Thicknesses of 2, 3 and 5 give nodes at 0, 2 and 5; the base at 10 is
// not added.
template <>
class AddDurabilityNode<Layer> : public UnaryFunctor<const Layer *, void> {
 public:
  explicit AddDurabilityNode(std::set<Length> &nodes) : nodes_(nodes), depth_(0) {}
  // The top of each layer: the sum of the thicknesses above it.
  void operator()(const Layer *layer) override {
    nodes_.insert(depth_);
    depth_ += layer->Thickness();
  }

 private:
  std::set<Length> &nodes_;
  Length depth_;
};

template <>
class AddDurabilityNode<WaterTable> : public UnaryFunctor<const WaterTable *, void> {
 public:
  explicit AddDurabilityNode(std::set<Length> &nodes) : nodes_(nodes) {}
  void operator()(const WaterTable *table) override { nodes_.insert(table->Depth()); }

 private:
  std::set<Length> &nodes_;
};

template <>
class AddDurabilityNode<ObservationLevel> : public UnaryFunctor<const ObservationLevel *, void> {
 public:
  explicit AddDurabilityNode(std::set<Length> &nodes) : nodes_(nodes) {}
  void operator()(const ObservationLevel *level) override { nodes_.insert(level->Depth()); }

 private:
  std::set<Length> &nodes_;
};

// Adds the four tide levels of a tidal table and passes over other kinds. The mean level comes
// from the plain water table functor, which visits the same tables.
class AddTidalNodes : public UnaryFunctor<const WaterTable *, void> {
 public:
  explicit AddTidalNodes(std::set<Length> &nodes) : nodes_(nodes) {}
  void operator()(const WaterTable *table) override {
    const auto *tidal = dynamic_cast<const TidalWaterTable *>(table);
    if (!tidal) return;
    nodes_.insert(tidal->SpringTide().High());
    nodes_.insert(tidal->NeapTide().High());
    nodes_.insert(tidal->NeapTide().Low());
    nodes_.insert(tidal->SpringTide().Low());
  }

 private:
  std::set<Length> &nodes_;
};

// Gives the target stratum its own copy of each horizon, in the order visited.
class Cloner : public UnaryFunctor<const Durability::Horizon *, void> {
 public:
  explicit Cloner(Durability::Stratum &stratum) : stratum_(stratum) {}
  void operator()(const Durability::Horizon *h) override { stratum_.AddHorizon(h->Clone()); }

 private:
  Durability::Stratum &stratum_;
};

namespace {

// The tidal water tables of a side.
class CollectTidal : public UnaryFunctor<const WaterTable *, void> {
 public:
  void operator()(const WaterTable *table) override {
    if (const auto *t = dynamic_cast<const TidalWaterTable *>(table)) tables.push_back(t);
  }
  std::vector<const TidalWaterTable *> tables;
};

// The tide zones of a tidal table at a depth, the low levels first.
Durability::Environment *TideZone(const TidalWaterTable &t, const Length &m) {
  // The tests run from the deepest level upwards, so the first match wins. With spring high water
  // at 1, neap low at 3 and spring low at 4, a depth of 4.5 is immersion, 3.5 low water, 2 tidal
  // and 0.5 splash. Neap high water is a node but does not change the zone.
  if (m >= t.SpringTide().Low()) return new Durability::ImmersionEnvironment;
  if (m >= t.NeapTide().Low()) return new Durability::LowWaterEnvironment;
  if (m >= t.SpringTide().High()) return new Durability::TidalEnvironment;
  return new Durability::SplashEnvironment;
}

}  // namespace

// ---- Stratum -----------------------------------------------------------------

Durability::Stratum::Stratum(const Length &top, const Length &bottom, Environment *retained, Environment *excavated)
    : environments_(retained, excavated) {
  // The first horizon is the top and the second the bottom. The stratum takes over both
  // environments and deletes them in its destructor.
  horizons_.push_back(new Horizon(top));
  horizons_.push_back(new Horizon(bottom));
}

// Starts without horizons; they are added afterwards through AddHorizon.
Durability::Stratum::Stratum(Environment *retained, Environment *excavated) : environments_(retained, excavated) {}

// Clones both environments and every horizon, since each stratum deletes what it holds.
Durability::Stratum::Stratum(const Stratum &other)
    : TStreamableBase(other),
      environments_(other.environments_.first->Clone(), other.environments_.second->Clone()) {
  Cloner copy(*this);
  other.ForEachHorizon(copy);
}

Durability::Stratum::~Stratum() {
  for (Horizon *h : horizons_) delete h;
  delete environments_.first;
  delete environments_.second;
}

const Durability::Environment &Durability::Stratum::GetEnvironment(int side) const {
  return side == 0 ? *environments_.first : *environments_.second;
}

// The two faces lose thickness at the same time, so their rates add up.
Durability::Velocity Durability::Stratum::MeanCorrosionRate() const {
  return environments_.first->MeanCorrosionRate() + environments_.second->MeanCorrosionRate();
}

// Takes ownership of the horizon; null is ignored.
void Durability::Stratum::AddHorizon(Horizon *horizon) {
  if (horizon) horizons_.push_back(horizon);
}

void Durability::Stratum::ForEachHorizon(UnaryFunctor<const Horizon *, void> &f) const {
  for (const Horizon *h : horizons_) f(h);
}

// ---- Durability --------------------------------------------------------------

Durability::Durability(const Stage *stage, const DesignStandard *standard, const DesignOptions *options)
    : Calculation(stage, standard, options) {}

Durability::Durability(StreamableInit) : Calculation(streamableInit) {}

Durability::~Durability() { ClearStrata(); }

void Durability::ClearStrata() {
  for (Stratum *s : strata_) delete s;
  strata_.clear();
}

// The old strata go before the stage is looked at, so without a stage the result is empty rather
// than out of date.
void Durability::Calculate() {
  AddMessage(new InformationMsg(*BastraModule::Instance(), kCompilingNodes));
  ClearStrata();
  const Stage *stage = GetStage();
  if (!stage) return;
  std::set<Length> nodes;
  CompileNodes(nodes);
  const Length toe = stage->WallHeight();
  auto it = nodes.begin();
  if (it == nodes.end()) return;
  Length top = *it;
  for (++it; it != nodes.end(); ++it) {
    const Length n = *it;
    // The wall height is itself a node, so the division stops exactly there. With nodes -1, 0, 3,
    // 8 and 12 and a wall height of 8, the strata are -1 to 0, 0 to 3 and 3 to 8.
    if (n > toe) break;
    // Conditions change at the nodes themselves, so the middle avoids having to choose between the
    // zones above and below.
    const Length middle = (top + n) / 2.0;
    std::unique_ptr<Environment> retained(EnvironmentAt(0, middle));
    std::unique_ptr<Environment> excavated(EnvironmentAt(1, middle));
    // The unique_ptrs keep the environments until the stratum is fully built, so they are freed if
    // its construction throws. Releasing them earlier would leak them, and keeping them later
    // would delete them twice.
    auto stratum = std::make_unique<Stratum>(top, n, retained.get(), excavated.get());
    retained.release();
    excavated.release();
    // Added to the list before release for the same reason: if push_back throws, the unique_ptr
    // still frees the stratum.
    strata_.push_back(stratum.get());
    stratum.release();
    top = n;
  }
}

// The set sorts the depths and merges equal ones, so no stratum has zero thickness. Nodes below
// the wall may be added here; Calculate leaves them out.
void Durability::CompileNodes(std::set<Length> &nodes) {
  const Stage *stage = GetStage();
  if (stage) {
    // 0 - upstand: a wall without upstand has its top at +0, never -0.
    nodes.insert(Length(0.0) - stage->WallUpstand());
    nodes.insert(Length(0.0));
    nodes.insert(stage->WallHeight());
    nodes.insert(stage->ExcavationDepth());
    for (int side = 0; side <= 1; ++side) {
      if (const Borehole *b = stage->GetBorehole(side)) {
        AddDurabilityNode<Layer> layers(nodes);
        b->ForEachLayer(layers);
      }
      AddDurabilityNode<WaterTable> levels(nodes);
      stage->ForEach(side, levels);
      AddTidalNodes tides(nodes);
      stage->ForEach(side, tides);
    }
    // Observation levels are taken from side 0 only.
    AddDurabilityNode<ObservationLevel> observed(nodes);
    ForEachAdaptor<ObservationLevel> adaptor(observed);
    stage->ForEach(0, static_cast<UnaryFunctor<const EngineeringObject *, void> &>(adaptor));
  }
  // Each node in metres, then "m" (never a unit symbol before it).
  std::ostringstream text;
  // For a wall 8 m high with no upstand, a 3 m excavation and nothing else, the text is "Created 3
  // nodes at: 0m, 3m, 8m".
  text << "Created " << nodes.size() << " nodes at: ";
  std::string list;
  for (const Length &n : nodes) {
    std::ostringstream one;
    one << n.Value() << "m, ";
    list += one.str();
  }
  // Removes the comma and space after the last node.
  if (list.size() >= 2) list.erase(list.size() - 2);
  AddMessage(new InformationMsg(text.str() + list));
}

// Returns a new environment that the caller owns. The order of the tests matters: soil comes
// before water, so a face below ground level is classed as soil whatever the water table.
Durability::Environment *Durability::EnvironmentAt(int side, const Length &m) const {
  const Stage *stage = GetStage();
  if (m > stage->SurfaceDepth(side)) return new SoilEnvironment;
  // The table at or above the point decides the class. Tidal and dry tables are tried first,
  // because what falls through them is taken as permanent immersion.
  if (const WaterTable *w = stage->WaterTableAbove(side, m)) {
    if (const auto *tidal = dynamic_cast<const TidalWaterTable *>(w)) return TideZone(*tidal, m);
    // Ground below a dry table holds no water.
    if (dynamic_cast<const DryWaterTable *>(w)) return new AirEnvironment;
    return new ImmersionEnvironment;
  }
  // No table at or above m: a tidal table whose mean level lies below m
  // still reaches it at high tide (its splash and tidal zones lie above
  // the mean); the shallowest such table classes the face.
  CollectTidal tidal;
  // With the mean level at 3 and spring high water at 1, a point at 2 has no table above it yet
  // lies in the tidal zone; without this search it would be classed as air.
  stage->ForEach(side, tidal);
  const TidalWaterTable *nearest = nullptr;
  for (const TidalWaterTable *t : tidal.tables)
    if (t->Depth() > m && (!nearest || t->Depth() < nearest->Depth())) nearest = t;
  if (nearest) return TideZone(*nearest, m);
  return new AirEnvironment;
}

void Durability::ForEachStratum(UnaryFunctor<const Stratum *, void> &f) const {
  for (const Stratum *s : strata_) f(s);
}

// Empty when there are no strata, as before Calculate or after reading a record, so that a missing
// result is not taken for a zero rate. Of equal rates the uppermost stratum's is kept.
std::optional<Durability::Velocity> Durability::LargestMeanCorrosionRate() const {
  if (strata_.empty()) return std::nullopt;
  const Stratum *kept = strata_.front();
  for (const Stratum *s : strata_)
    if (kept->MeanCorrosionRate() < s->MeanCorrosionRate()) kept = s;
  return kept->MeanCorrosionRate();
}

void Durability::Print(std::ostream &, const OutputParams &) const {}

// ---- Record ------------------------------------------------------------------

void Durability::Streamer::Write(opstream &out) const {
  // Only the Calculation part is written, as the strata can be worked out again from the stage.
  WriteBaseObject<Calculation>(static_cast<const Calculation *>(dynamic_cast<const Durability *>(GetObject())), out);
}

void *Durability::Streamer::Read(ipstream &in, uint32) const {
  auto *d = dynamic_cast<Durability *>(GetObject());
  ReadBaseObject<Calculation>(static_cast<Calculation *>(d), in);
  // Strata from before the read would not belong to the stage just read, so they are dropped.
  d->ClearStrata();
  return d;
}

TStreamer *Durability::Build(TStreamableBase *obj) { return BuildStreamer<Durability>(obj); }

ipstream &Durability::readPtr(ipstream &in, Durability *&d) {
  d = ReadTypedPointer<Durability>(in, "Durability");
  return in;
}

opstream &Durability::writePtr(opstream &out, const Durability *d) {
  out.writeObjectPointer(d);
  return out;
}

ipstream &Durability::readRef(ipstream &in, Durability &d) {
  // The object is filled in place, where readPtr yields a pointer to one taken from the stream.
  TStreamableBase *p = &d;
  in.readObject(p);
  return in;
}

opstream &Durability::writeRef(opstream &out, const Durability &d) {
  out.writeObject(&d);
  return out;
}
