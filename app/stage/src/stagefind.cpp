// The stage's finders, hit tests, levels, focus order, queries and
// visitors: questions about its objects that need no calculation result.
#include <cmath>

#include "anchor.h"
#include "bastramodule.h"
#include "borehole.h"
#include "exceptions.h"
#include "excavation.h"
#include "ground.h"
#include "layer.h"
#include "load.h"
#include "observationlevel.h"
#include "prop.h"
#include "soil.h"
#include "stage.h"
#include "support.h"
#include "surcharge.h"
#include "unplannedexcavation.h"
#include "wall.h"
#include "watertable.h"

namespace {
// Stands for "no such depth" when a side has no borehole or no water table. It compares as deeper
// than any finite depth, but a difference taken with it is not finite.
const Stage::Length Infinite(HUGE_VAL);

// Appends each layer of a borehole and, when it has one, its soil.
class InsertLayerAndSoil : public UnaryFunctor<const Layer *, void> {
 public:
  // Keeps a reference to the list, not a copy, so the list must outlive the functor.
  explicit InsertLayerAndSoil(std::list<const EngineeringObject *> &list) : list_(list) {}
  void operator()(const Layer *layer) override {
    list_.push_back(layer);
    if (const Soil *soil = layer->GetSoil()) list_.push_back(soil);
  }

 private:
  std::list<const EngineeringObject *> &list_;
};

// The first T of the side for which the predicate holds; the predicate is
// asked about the side's Ts only, in side-list order.
template <class T>
const T *FindTyped(const Stage &stage, UnaryFunctor<const T *, bool> &f, int side) {
  // The search stops at the first match, so the order of the side list decides between several
  // that would satisfy the predicate.
  for (const EngineeringObject *o : stage.Side(side))
    if (const T *t = ObjectAs<T>(o); t && f(t)) return t;
  return nullptr;
}

// The first T of the side.
template <class T>
const T *FirstOf(const Stage &stage, int side) {
  for (const EngineeringObject *o : stage.Side(side))
    if (const T *t = ObjectAs<T>(o)) return t;
  return nullptr;
}

// The side's Ts to the visitor, in side-list order.
template <class T>
void VisitTyped(const Stage &stage, int side, UnaryFunctor<const T *, void> &f) {
  for (const EngineeringObject *o : stage.Side(side))
    if (const T *t = ObjectAs<T>(o)) f(t);
}

template <class T>
const EngineeringObject *HitOf(const Stage &stage, int side, const Stage::Length &x, const Stage::Length &y) {
  // The functor needs a name because FindTyped takes it by non-const reference, which a temporary
  // cannot bind to.
  IsAtXY<T> at(x, y);
  return FindTyped<T>(stage, at, side);
}
}  // namespace

// ------------------------------------------------------------ predicates

bool matches_default_name::operator()(const EngineeringObject *candidate) {
  // A null on either side matches nothing. Two objects match on equal default names, whatever
  // their own names are.
  return candidate && object_ && candidate->DefaultName() == object_->DefaultName();
}

// Adapts a soil functor to a walk over layers. Layers without a soil are skipped, and a soil
// shared by several layers is passed on once for each of them.
void ApplyToSoil::operator()(const Layer *layer) {
  if (layer)
    if (const Soil *soil = layer->GetSoil()) f_(soil);
}

// Keeps the deepest table that is not below depth_. With a limit of 5 and tables at 2, 6 and 4, it
// takes 2, rejects 6 and ends with 4. A table exactly at the limit qualifies, and of two at equal
// depth the first visited stays.
void SearchOp::operator()(const WaterTable *table) {
  if (table && table->Depth() <= depth_ && (!found_ || table->Depth() > found_->Depth())) found_ = table;
}

// ------------------------------------------------------------ searches

const EngineeringObject *Stage::FindIf(const ObjectList &list,
                                       UnaryFunctor<const EngineeringObject *, bool> &f) const {
  for (const EngineeringObject *o : list)
    if (f(o)) return o;
  return nullptr;
}

const EngineeringObject *Stage::FindIf(UnaryFunctor<const EngineeringObject *, bool> &f, int side) const {
  return FindIf(Side(side), f);
}

// The overloads without a side argument fix the side themselves: wall, ground, anchor and
// observation level are looked for on side 0 (retained). One stored on the other side would not be
// found.
const Wall *Stage::FindIf(UnaryFunctor<const Wall *, bool> &f) const { return FindTyped(*this, f, 0); }
const Ground *Stage::FindIf(UnaryFunctor<const Ground *, bool> &f) const { return FindTyped(*this, f, 0); }
const Anchor *Stage::FindIf(UnaryFunctor<const Anchor *, bool> &f) const { return FindTyped(*this, f, 0); }
const ObservationLevel *Stage::FindIf(UnaryFunctor<const ObservationLevel *, bool> &f) const {
  return FindTyped(*this, f, 0);
}
// Excavation, prop and load are looked for on side 1 (excavated) only.
const Excavation *Stage::FindIf(UnaryFunctor<const Excavation *, bool> &f) const { return FindTyped(*this, f, 1); }
const Prop *Stage::FindIf(UnaryFunctor<const Prop *, bool> &f) const { return FindTyped(*this, f, 1); }
const Load *Stage::FindIf(UnaryFunctor<const Load *, bool> &f) const { return FindTyped(*this, f, 1); }
const Surcharge *Stage::FindIf(UnaryFunctor<const Surcharge *, bool> &f, int side) const {
  return FindTyped(*this, f, side);
}
const WaterTable *Stage::FindIf(UnaryFunctor<const WaterTable *, bool> &f, int side) const {
  return FindTyped(*this, f, side);
}
const Borehole *Stage::FindIf(UnaryFunctor<const Borehole *, bool> &f, int side) const {
  return FindTyped(*this, f, side);
}

const Wall *Stage::GetWall() const { return FirstOf<Wall>(*this, 0); }

const Ground *Stage::GetGround() const { return FirstOf<Ground>(*this, 0); }

// An unplanned excavation is replaced by its deepened excavation, so the depths and plan
// dimensions derived through here use the deepened one. FindIf and ForEach pass on the listed
// object itself instead.
const Excavation *Stage::GetExcavation() const {
  const Excavation *e = FirstOf<Excavation>(*this, 1);
  if (const auto *u = ObjectAs<UnplannedExcavation>(e)) return u->GetDeepenedExcavation();
  return e;
}

const Borehole *Stage::GetBorehole(int side) const { return FirstOf<Borehole>(*this, side); }

// Walks the layers of the side's first borehole only; further boreholes on the side are ignored.
// Without a borehole f is not called.
void Stage::ForEachLayer(int side, UnaryFunctor<const Layer *, void> &f) const {
  if (const Borehole *b = GetBorehole(side)) b->ForEachLayer(f);
}

// Reaches the soils through the layers of the side's first borehole, as soils are not looked for
// in the side list itself.
void Stage::ForEach(int side, UnaryFunctor<const Soil *, void> &f) const {
  ApplyToSoil apply(f);
  ForEachLayer(side, apply);
}

int Stage::NumSupports() const {
  int n = 0;
  // Looping over pointers to the two lists avoids copying them. Props and anchors both count, as
  // both are supports.
  for (const ObjectList *list : {&retained_, &excavated_})
    for (const EngineeringObject *o : *list)
      if (ObjectAs<Support>(o)) ++n;
  return n;
}

// ------------------------------------------------------------ hit tests

EngineeringObject *Stage::ObjectAt(const Point<Length> &point) const {
  // Casting away const gives the caller a modifiable object even from a const stage; the search
  // itself is the const overload's.
  return const_cast<EngineeringObject *>(ObjectAt(point.X(), point.Y()));
}

// The order of the tests is the priority where shapes overlap: the first hit wins, so the wall
// hides whatever lies under the same point. Boreholes are not tested here; BoreholeAt finds those.
// Moving a line changes what a click selects.
const EngineeringObject *Stage::ObjectAt(const Length &x, const Length &y) const {
  // A point exactly at x = 0 belongs to the retained side. The side matters only for surcharges
  // and water tables, since the other kinds have a fixed side.
  const int side = x.Value() > 0 ? 1 : 0;
  const EngineeringObject *hit = nullptr;
  if ((hit = HitOf<Wall>(*this, 0, x, y))) return hit;
  if ((hit = HitOf<Load>(*this, 1, x, y))) return hit;
  if ((hit = HitOf<Prop>(*this, 1, x, y))) return hit;
  if ((hit = HitOf<Anchor>(*this, 0, x, y))) return hit;
  if ((hit = HitOf<Ground>(*this, 0, x, y))) return hit;
  if ((hit = HitOf<Excavation>(*this, 1, x, y))) return hit;
  if ((hit = HitOf<Surcharge>(*this, side, x, y))) return hit;
  if ((hit = HitOf<WaterTable>(*this, side, x, y))) return hit;
  return HitOf<ObservationLevel>(*this, 0, x, y);
}

EngineeringObject *Stage::BoreholeAt(const Point<Length> &point) const {
  const int side = point.X().Value() > 0 ? 1 : 0;
  return const_cast<EngineeringObject *>(HitOf<Borehole>(*this, side, point.X(), point.Y()));
}

// ------------------------------------------------------------ levels

Stage::Length Stage::ExcavationDepth() const {
  const Excavation *e = GetExcavation();
  if (!e) return Length(0);
  if (const auto *berm = ObjectAs<Berm>(e)) return berm->Depth() - berm->Height();
  return e->Depth();
}

Stage::Length Stage::SurfaceDepth(int side) const { return side == 0 ? Length(0) : ExcavationDepth(); }

Stage::Length Stage::WallUpstand() const {
  const Wall *w = GetWall();
  return w ? w->Upstand() : Length(0);
}

Stage::Length Stage::WallHeight() const {
  const Wall *w = GetWall();
  return w ? w->Height() : Length(0);
}

// ------------------------------------------------------------ focus order

void Stage::BuildObjectCache() const {
  // The focus order is the retained list, then the excavated one, with each borehole followed at
  // once by its layers, each layer by its soil. A wall and a one-layer borehole facing an
  // excavation give: wall, borehole, layer, soil, excavation.
  cache_.clear();
  for (const ObjectList *list : {&retained_, &excavated_}) {
    for (const EngineeringObject *o : *list) {
      // An object standing in both side lists keeps its first position and is not entered again
      // with its layers.
      if (std::find(cache_.begin(), cache_.end(), o) != cache_.end()) continue;
      cache_.push_back(o);
      if (const auto *b = ObjectAs<Borehole>(o)) {
        InsertLayerAndSoil insert(cache_);
        b->ForEachLayer(insert);
      }
    }
  }
  // Stays set until code that changes the side lists clears it, as Streamer::Read does. The cache
  // holds plain pointers, so a stale one could lead to deleted objects.
  cacheValid_ = true;
}

// Steps forward and wraps from the last object to the first. A null or unknown current also gives
// the first; only an empty stage gives null.
EngineeringObject *Stage::NextObject(const EngineeringObject *current) const {
  if (!cacheValid_) BuildObjectCache();
  if (cache_.empty()) return nullptr;
  auto it = current ? std::find(cache_.begin(), cache_.end(), current) : cache_.begin();
  if (current && it != cache_.end()) ++it;
  if (it == cache_.end()) it = cache_.begin();
  return const_cast<EngineeringObject *>(*it);
}

// Mirrors NextObject by searching from the back: the step from the first object wraps to the last,
// and a null or unknown current gives the last.
EngineeringObject *Stage::PreviousObject(const EngineeringObject *current) const {
  if (!cacheValid_) BuildObjectCache();
  if (cache_.empty()) return nullptr;
  if (!current) return const_cast<EngineeringObject *>(cache_.back());
  auto rit = std::find(cache_.rbegin(), cache_.rend(), current);
  if (rit != cache_.rend()) ++rit;
  if (rit == cache_.rend()) return const_cast<EngineeringObject *>(cache_.back());
  return const_cast<EngineeringObject *>(*rit);
}

// ------------------------------------------------------------ supports

Stage::Length Stage::HighestSupportDepth() const {
  // One functor visits both sides, so its result spans props and anchors together.
  FindHighestInStage<Support> find;
  ForEach(0, find);
  ForEach(1, find);
  // There is no neutral depth to return without supports, so callers must make sure that one
  // exists or expect the exception.
  if (!find.Found()) throw Exception("stage2: 214");
  return find.Found()->Depth();
}

Stage::Length Stage::LowestSupportDepth() const {
  FindLowestInStage<Support> find;
  ForEach(0, find);
  ForEach(1, find);
  if (!find.Found()) throw Exception("stage2: 225");
  return find.Found()->Depth();
}

Stage::Length Stage::SinglePropDepth() const {
  if (!IsSinglePropped()) throw Exception(935, BastraModule::Instance());
  return HighestSupportDepth();
}

Stage::Length Stage::DistanceBetweenProps() const {
  if (!IsDoublePropped()) throw Exception(936, BastraModule::Instance());
  // Depths grow downwards, so the lower support comes first: supports at 5 and 2 are 3 apart.
  return LowestSupportDepth() - HighestSupportDepth();
}

// The cantilever case is answered before LowestSupportDepth is asked, because that throws when it
// finds no support. An excavation of 8 with its lowest support at 3 gives 5.
Stage::Length Stage::HeightBelowLowestSupport() const {
  if (!HasExcavation()) return Length(0);
  if (IsCantilever()) return ExcavationDepth();
  return ExcavationDepth() - LowestSupportDepth();
}

bool Stage::PropExists() const { return FirstOf<Prop>(*this, 1) != nullptr; }

bool Stage::AnchorExists() const { return FirstOf<Anchor>(*this, 0) != nullptr; }

// ------------------------------------------------------------ ground and boreholes

bool Stage::HasBerm() const { return FirstOf<Berm>(*this, 1) != nullptr; }

bool Stage::HasSteppedGround() const { return FirstOf<SteppedGround>(*this, 0) != nullptr; }

Stage::Length Stage::FormationDepth() const {
  if (const auto *berm = ObjectAs<Berm>(GetExcavation())) return berm->CrestDepth();
  return ExcavationDepth();
}

// Accepts null, and requires both dimensions even though DepthToBreadthRatio divides by the
// breadth alone.
bool PlanDimensionsKnown(const Excavation *excavation) {
  return excavation && excavation->HasPlanBreadth() && excavation->HasPlanLength();
}

Stage::Ratio Stage::DepthToBreadthRatio() const { return DepthToBreadthRatio(ExcavationDepth()); }

// A depth of 6 in a breadth of 12 gives 0.5. Zero also means that there is no excavation or that
// its plan dimensions are unknown, so it cannot be read as a shallow excavation.
Stage::Ratio Stage::DepthToBreadthRatio(const Length &depth) const {
  const Excavation *e = GetExcavation();
  if (!e || !PlanDimensionsKnown(e)) return Ratio(0);
  return depth / e->PlanBreadth();
}

// A missing borehole gives 0 here but Infinite in DepthToRigidLayer, so a caller that must tell
// the cases apart has to ask for the borehole first.
Stage::Length Stage::BoreholeDepthToBottom(int side) const {
  const Borehole *b = GetBorehole(side);
  return b ? b->DepthToBottom() : Length(0);
}

Stage::Length Stage::DepthToRigidLayer(int side) const {
  const Borehole *b = GetBorehole(side);
  if (!b) return Infinite;
  // Passes the level of the side's surface: the excavation depth on the excavated side, 0 on the
  // retained one.
  return b->DepthToRigidLayer(side == 1 ? ExcavationDepth() : Length(0));
}

const Layer *Stage::FindLayerAtDepth(int side, const Length &depth) const {
  const Borehole *b = GetBorehole(side);
  return b ? b->FindLayerAtDepth(depth) : nullptr;
}

// ------------------------------------------------------------ water and surcharges

Stage::Length Stage::HighestWaterTableDepth(int side) const {
  FindHighestInStage<WaterTable> find;
  ForEach(side, find);
  return find.Found() ? find.Found()->Depth() : Infinite;
}

// Gives the nearest table at or above the depth, or null when the side's tables all lie deeper.
const WaterTable *Stage::WaterTableAbove(int side, const Length &depth) const {
  SearchOp search(depth);
  ForEach(side, search);
  return search.Found();
}

bool Stage::HasLinearSeepageWaterTable() const {
  return HasLinearSeepageWaterTable(0) || HasLinearSeepageWaterTable(1);
}

bool Stage::HasLinearSeepageWaterTable(int side) const {
  return FirstOf<LinearSeepageWaterTable>(*this, side) != nullptr;
}

bool Stage::HasFiniteSurcharge() const {
  return FirstOf<FiniteSurcharge>(*this, 0) || FirstOf<FiniteSurcharge>(*this, 1);
}

// The exponents 1, -2, -2 are those of force per volume: mass over length squared and time
// squared.
Quantity<1, -2, -2, double> PureWaterUnitWeight() { return DensityToWeight(WaterTable::pureDensity); }

// ------------------------------------------------------------ visitors

void Stage::ForEach(int side, UnaryFunctor<const EngineeringObject *, void> &f) const {
  for (const EngineeringObject *o : Side(side)) f(o);
}

// The type of the functor's argument picks the overload and with it the filter. A Support functor
// receives the props or anchors of the given side, so covering both kinds takes a call for each
// side.
void Stage::ForEach(int side, UnaryFunctor<const Support *, void> &f) const { VisitTyped(*this, side, f); }
void Stage::ForEach(int side, UnaryFunctor<const WaterTable *, void> &f) const { VisitTyped(*this, side, f); }
void Stage::ForEach(int side, UnaryFunctor<const Borehole *, void> &f) const { VisitTyped(*this, side, f); }
void Stage::ForEach(int side, UnaryFunctor<const Surcharge *, void> &f) const { VisitTyped(*this, side, f); }
// The overloads without a side visit the one side where their kind is kept, as the matching FindIf
// overloads do.
void Stage::ForEach(UnaryFunctor<const Ground *, void> &f) const { VisitTyped(*this, 0, f); }
void Stage::ForEach(UnaryFunctor<const Excavation *, void> &f) const { VisitTyped(*this, 1, f); }
void Stage::ForEach(UnaryFunctor<const Wall *, void> &f) const { VisitTyped(*this, 0, f); }
void Stage::ForEach(UnaryFunctor<const Load *, void> &f) const { VisitTyped(*this, 1, f); }
void Stage::ForEach(UnaryFunctor<const Prop *, void> &f) const { VisitTyped(*this, 1, f); }
void Stage::ForEach(UnaryFunctor<const Anchor *, void> &f) const { VisitTyped(*this, 0, f); }
void Stage::ForEach(UnaryFunctor<const ObservationLevel *, void> &f) const { VisitTyped(*this, 0, f); }
