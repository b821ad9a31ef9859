/*
 * Builds, copies, queries and streams a horizon: points in depth order, with the layers, water
 * tables, support and loads attached to it. The horizon holds its points by value in one block,
 * while everything attached is only pointed at and is not deleted here. The interval constructor,
 * assignment and stream reading all fill a block from NewBlock and then hand it over with Take.
 * NewBlock draws on a small per-thread store that KeepBlock fills with freed blocks. Sides are 0
 * and 1, and CheckedSide refuses other numbers before they index an array.
 */
#include "horizon.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "exceptions.h"
#include "keptblocks.h"
#include "layer.h"
#include "load.h"
#include "soil.h"
#include "streamchecks.h"
#include "subhorizonops.h"
#include "support.h"
#include "watertable.h"

using analysis::Force;
using analysis::Length;
using analysis::Moment;
using analysis::Pressure;
using analysis::Ratio;

namespace {

const TStreamableClass horizonReg("Horizon", &Horizon::Build);

// The number of points of a new horizon, counted without making them;
// refuses what would not end or would break the order of the points.
std::size_t PointCount(double t, double b, double dz) {
  // NaN and infinity are both refused here, so the arithmetic below starts from finite depths.
  if (!std::isfinite(t)) throw InvalidInput("Horizon::Horizon", t);
  if (!std::isfinite(b) || b < t) throw InvalidInput("Horizon::Horizon", b);
  // Written as a negated test so that NaN is refused along with zero and negative steps.
  if (!(dz > 0.0)) throw InvalidInput("Horizon::Horizon", dz);
  std::size_t count = 2;  // the top (or the first step's point) and the bottom
  if (dz < std::numeric_limits<double>::infinity()) {
    // Tested before the loop, which bounds its length. A difference b - t that overflows to
    // infinity is refused here too.
    if ((b - t) / dz > Horizon::maxSubHorizons) throw InvalidInput("Horizon::Horizon", dz);
    count = 1;
    // Counts one point per step above the bottom, and the 1 already in count is the bottom. From 0
    // to 1 by 0.4 the steps are 0, 0.4 and 0.8, so the count is 4. With b equal to t there is no
    // step and only the bottom remains.
    for (double z = t; z < b; z += dz) {
      // At a large depth a small step can round away: 1e17 + 1 is 1e17 again in a double. The loop
      // would then never reach the bottom.
      if (z + dz <= z) throw InvalidInput("Horizon::Horizon", dz);
      ++count;
    }
  }
  return count;
}

// A pointer field of a horizon record: null, or an object of the stage
// that the stream brought before. A new object or one of another class is
// the stream error; a new one is discarded first (the stream deletes a
// layer's own new soil with it).
template <class T>
const T *ReadStageObject(ipstream &is, const char *field) {
  TStreamableBase *p = nullptr;
  bool isNew = false;
  is.readObjectPointer(p, isNew);
  if (!p) return nullptr;
  if (isNew) {
    // The discard comes first because Fail has to leave the function: the lines below would use p
    // again.
    is.Discard(p);
    is.Fail(std::string("Horizon: ") + field + ": not an object of the stage read before the horizon");
  }
  // The cast gives null for an object of another class, so a pointer of the wrong type never
  // reaches the caller.
  const T *t = dynamic_cast<const T *>(p);
  if (!t) is.Fail(std::string("Horizon: ") + field + ": expected an object of another class, found " + p->StreamableName());
  return t;
}

// A count of the record, which cannot pass the bytes that remain (each
// pointer record takes one at least).
uint32 ReadCount(ipstream &is, const char *what) {
  // The position is taken before the count is read, so that the error points at the count and not
  // past it.
  const std::size_t at = is.Position();
  const uint32 n = is.readWord32();
  if (n > is.Remaining()) is.FailAt(at, std::string("Horizon: ") + what + " count " + std::to_string(n) + " passes the record");
  return n;
}

}  // namespace

const Length Horizon::minSplitDistance(0.0001);

// ---------------------------------------------------------- kept blocks

namespace {

// When this is false, NewBlock just reserves memory and KeepBlock just frees it.
constexpr bool kKeepBlocks = kKeepFreedPointBlocks;
// Both limits hold for each thread. Together they bound what idle blocks can occupy, whatever
// number of horizons is freed.
constexpr std::size_t kMaxKeptBlocks = 16;
constexpr std::size_t kMaxKeptPoints = 4096;

// Whether this thread's kept blocks are gone (at the thread's end: a
// horizon freed after them frees its block).
thread_local bool keptGone = false;

// Slots 0 to count - 1 hold empty vectors with reserved memory, and the slots from count on hold
// none. The capacity array repeats each block's capacity so that the search need not touch the
// vectors. Each thread has its own store, so no lock is needed.
struct KeptBlocks {
  std::vector<SubHorizon> blocks[kMaxKeptBlocks];
  std::size_t capacity[kMaxKeptBlocks] = {};  // each block's
  std::size_t count = 0;
  std::size_t points = 0;  // the capacities' sum
  // The flag is a separate plain bool with no destructor, so it can still be read after this
  // object is gone.
  ~KeptBlocks() { keptGone = true; }
};
thread_local KeptBlocks kept;

}  // namespace

// Returns an empty vector with room for at least the asked number of points, reusing a kept block
// where one fits. Callers can then append that many points without a reallocation.
std::vector<SubHorizon> SubHorizonList::NewBlock(std::size_t capacity) {
  std::vector<SubHorizon> block;
  if (kKeepBlocks && !keptGone) {
    KeptBlocks &k = kept;
    // The smallest kept block that is large enough, and not much larger:
    // the fine points of a structural pass keep their large blocks.
    std::size_t best = k.count;
    // The limit is exclusive. A request for 10 points gives 85, so blocks of 10 to 84 points
    // qualify, and of two blocks of 12 and 40 the one of 12 is taken.
    std::size_t bestCapacity = 2 * capacity + 65;
    for (std::size_t i = 0; i < k.count; ++i) {
      const std::size_t c = k.capacity[i];
      if (c >= capacity && c < bestCapacity) {
        best = i;
        bestCapacity = c;
      }
    }
    if (best < k.count) {
      // The swap hands over the memory and leaves the empty vector in the slot.
      block.swap(k.blocks[best]);
      k.points -= bestCapacity;
      --k.count;
      // The last block moves into the hole, so the used slots stay contiguous and the slot at the
      // new count is empty, as KeepBlock expects.
      k.blocks[best].swap(k.blocks[k.count]);
      k.capacity[best] = k.capacity[k.count];
      return block;
    }
  }
  block.reserve(capacity);
  return block;
}

// Takes over the memory of a block that is no longer needed and leaves the caller's vector empty.
// Keeping is a swap into an existing slot, which allocates nothing, so the function can be
// noexcept.
void SubHorizonList::KeepBlock(std::vector<SubHorizon> &block) noexcept {
  // This destroys the points but leaves the capacity, which is what is worth keeping.
  block.clear();
  const std::size_t c = block.capacity();
  if (c == 0) return;
  if (kKeepBlocks && !keptGone) {
    KeptBlocks &k = kept;
    // A block of more than 4096 points fails this test even when the store is empty, and is freed
    // below.
    if (k.count < kMaxKeptBlocks && k.points + c <= kMaxKeptPoints) {
      k.capacity[k.count] = c;
      k.blocks[k.count++].swap(block);
      k.points += c;
      return;
    }
  }
  // Swapping with a temporary releases the memory at once; clear alone would hold on to it.
  std::vector<SubHorizon>().swap(block);
}

// ---------------------------------------------------------- construction

Horizon::Horizon(const Length &top, const Length &bottom, const Length &interval) {
  const double t = top.Value();
  const double b = bottom.Value();
  const double dz = interval.Value();
  // PointCount checks all three values before any memory is taken. Its loop makes the same
  // additions as the one below, so the count is exact and the block does not grow.
  std::vector<SubHorizon> block = SubHorizonList::NewBlock(PointCount(t, b, dz));
  // The same steps as the count's: top, top + dz, ... while above the
  // bottom, then the bottom.
  if (dz < std::numeric_limits<double>::infinity()) {
    for (double z = t; z < b; z += dz) block.emplace_back(Length(z));
  } else {
    // An infinite interval gives just two points, the top and the bottom, even when both lie at
    // the same depth.
    block.emplace_back(Length(t));
  }
  // The bottom is stored as given rather than reached by adding steps, so rounding cannot shift
  // it.
  block.emplace_back(Length(b));
  subHorizons.Take(block);
}

Horizon::Horizon(StreamableInit) {}

// Delegating first gives Assign a complete horizon to replace. If Assign throws, the destructor
// still runs, because the delegated constructor has finished.
Horizon::Horizon(const Horizon &other) : Horizon() { Assign(other); }

Horizon &Horizon::operator=(const Horizon &other) {
  // Assign clears this horizon's loads before it copies the other's, so assigning a horizon to
  // itself would lose them.
  if (this != &other) Assign(other);
  return *this;
}

Horizon::~Horizon() {
  ClearLoads();
  DeleteSubHorizons();
}

void Horizon::Assign(const Horizon &other) {
  // The copies are made first: running out of memory leaves this horizon
  // as it was.
  std::vector<SubHorizon> copies = SubHorizonList::NewBlock(other.subHorizons.size());
  for (const SubHorizon *s : other.subHorizons) copies.push_back(*s);
  propForce = other.propForce;
  designPropForce = other.designPropForce;
  propForcePerProp = other.propForcePerProp;
  designPropForcePerProp = other.designPropForcePerProp;
  // The pointers are shared: both horizons then refer to the same layers and water tables, which
  // must outlive them both.
  for (int side = 0; side < 2; ++side) {
    layer[side] = other.layer[side];
    waterTable[side] = other.waterTable[side];
  }
  support = other.support;
  subHorizons.Take(copies);
  ClearLoads();
  loads = other.loads;
}

void Horizon::DeleteSubHorizons() {
  std::vector<SubHorizon> none;
  subHorizons.Take(none);
}

// Empties the list of pointers only; the loads themselves stay.
void Horizon::ClearLoads() { loads.clear(); }

// Adds the copy at the end, so the points must arrive in depth order: Top and Bottom read the
// first and the last. A null point is not allowed.
void Horizon::CloneSubHorizon::operator()(const SubHorizon *s) {
  target_->subHorizons.points_.push_back(*s);
}

// Returns the side so that the check can stand inside an array index.
int Horizon::CheckedSide(int side, const char *where) {
  if (side != 0 && side != 1) throw InvalidInput(where, side);
  return side;
}

// ---------------------------------------------------------- attaching

void Horizon::Attach(int side, const Layer *l, const Length &layerTop) { Attach(side, l, layerTop, Top()); }

void Horizon::Attach(int side, const Layer *l, const Length &layerTop, const Length &to) {
  CheckedSide(side, "Horizon::Attach");
  // The last call that qualifies wins, so layers must be attached from the top down. With layer
  // tops at 0 and 3 and a horizon top at 5 both qualify, and the layer at 3 stays only if it comes
  // second.
  if (l && layerTop <= to) layer[side] = l;
}

void Horizon::Attach(int side, const WaterTable *w) { Attach(side, w, Top()); }

void Horizon::Attach(int side, const WaterTable *w, const Length &to) {
  CheckedSide(side, "Horizon::Attach");
  if (!w || !(w->Depth() <= to)) return;
  // The deepest table that qualifies wins in whatever order they come: of tables at 1 and 4 under
  // a limit of 5, the one at 4 stays. At equal depths the first one stays.
  if (!waterTable[side] || w->Depth() > waterTable[side]->Depth()) waterTable[side] = w;
}

// Both ends of the range are the top, so only a support at exactly that depth is taken.
void Horizon::Attach(const Support *s) { Attach(s, Top(), Top()); }

void Horizon::Attach(const Load *l) { Attach(l, Top(), Top()); }

void Horizon::Attach(const Support *s, const Length &from, const Length &to) {
  // Both ends count as inside, and a later support replaces an earlier one.
  if (s && from <= s->Depth() && s->Depth() <= to) support = s;
}

void Horizon::Attach(const Load *l, const Length &from, const Length &to) {
  // Loads add up where a support is replaced. Nothing looks for duplicates, so a load attached
  // twice is in the list twice.
  if (l && from <= l->Depth() && l->Depth() <= to) loads.push_back(l);
}

// ---------------------------------------------------------- the horizon

Length Horizon::Top() const { return subHorizons.empty() ? Length(0) : subHorizons.front()->Depth(); }
Length Horizon::Bottom() const { return subHorizons.empty() ? Length(0) : subHorizons.back()->Depth(); }

// Both comparisons are strict: a depth of 2 lies neither in a horizon from 0 to 2 nor in one from
// 2 to 5.
bool Horizon::Contains(const Length &depth) const { return Top() < depth && depth < Bottom(); }

const SubHorizon *Horizon::TopSubHorizon() const { return subHorizons.empty() ? nullptr : subHorizons.front(); }
const SubHorizon *Horizon::BottomSubHorizon() const { return subHorizons.empty() ? nullptr : subHorizons.back(); }
SubHorizon *Horizon::TopSubHorizon() { return subHorizons.empty() ? nullptr : subHorizons.front(); }
SubHorizon *Horizon::BottomSubHorizon() { return subHorizons.empty() ? nullptr : subHorizons.back(); }

const Layer *Horizon::GetLayer(int side) const { return layer[CheckedSide(side, "Horizon::GetLayer")]; }

const WaterTable *Horizon::GetWaterTable(int side) const {
  return waterTable[CheckedSide(side, "Horizon::GetWaterTable")];
}

void Horizon::TransformSubHorizons(UnaryFunctor<SubHorizon *, SubHorizon *> &op) {
  // The horizon holds its points itself: an operation cannot put another
  // in the place of the one it was given.
  for (SubHorizon *s : subHorizons)
    if (op(s) != s) throw Exception("A point operation answered another point than the one it was given");
}

void Horizon::ForEachSubHorizon(UnaryFunctor<const SubHorizon *, void> &op) const {
  for (const SubHorizon *s : subHorizons) op(s);
}

// ---------------------------------------------------------- soil queries

Angle Horizon::Friction(int side) const {
  const Layer *l = GetLayer(side);
  return l ? l->Friction() : Angle();
}

Pressure Horizon::Cohesion(int side) const {
  const Layer *l = GetLayer(side);
  return l ? l->Cohesion() : Pressure(0);
}

Pressure Horizon::UndrainedStrength(int side, const Length &depth) const {
  const Layer *l = GetLayer(side);
  return l ? l->StrengthAt(depth) : Pressure(0);
}

Angle Horizon::Dip(int side) const {
  const Layer *l = GetLayer(side);
  return l ? l->Dip() : Angle();
}

// A layer gives its dry weight when there is no water table or a dry one, and its wet weight with
// another table. Without a layer, standing water gives the weight of the water itself and anything
// else gives zero.
analysis::UnitWeight Horizon::UnitWeight(int side) const {
  const Layer *l = GetLayer(side);
  const WaterTable *w = waterTable[side];
  if (l) return (!w || dynamic_cast<const DryWaterTable *>(w)) ? l->DryWeight() : l->WetWeight();
  // Casting a null pointer gives null, so a missing water table needs no test of its own.
  if (dynamic_cast<const StandingWaterTable *>(w)) return DensityToWeight(w->Density());
  return analysis::UnitWeight(0);
}

// A side without a layer answers false, not true.
bool Horizon::NoTensionCrack(int side) const {
  const Layer *l = GetLayer(side);
  return l && l->Crack() == Layer::None;
}

// ---------------------------------------------------------- results

const SubHorizon *Horizon::MaxMomentSubHorizon() const {
  // The first point is taken without a comparison, so the answer is null only when the horizon has
  // no points.
  const SubHorizon *best = nullptr;
  for (const SubHorizon *s : subHorizons)
    if (!best || SmallerDesignBendingMoment(best, s)) best = s;
  return best;
}

const SubHorizon *Horizon::MaxShearSubHorizon() const {
  const SubHorizon *best = nullptr;
  for (const SubHorizon *s : subHorizons)
    if (!best || SmallerDesignShearForce(best, s)) best = s;
  return best;
}

analysis::Moment Horizon::MaxDesignBendingMoment() const {
  const SubHorizon *s = MaxMomentSubHorizon();
  return s ? s->DesignBendingMoment() : Moment(0);
}

Force Horizon::MaxDesignShearForce() const {
  const SubHorizon *s = MaxShearSubHorizon();
  return s ? s->DesignShearForce() : Force(0);
}

Length Horizon::UndrainedThickness(int side) const {
  return dynamic_cast<const UndrainedLayer *>(GetLayer(side)) ? Thickness() : Length(0);
}

Ratio Horizon::AverageK(int side) const {
  CheckedSide(side, "Horizon::AverageK");
  const Length thickness = Thickness();
  // Guards the division below; a NaN thickness also ends here.
  if (!(thickness > Length(0))) return Ratio(0);
  AccumulateWeightedAverageDrainedKa add(side, subHorizons.front());
  Length sum(0);
  for (SubHorizon *s : subHorizons) sum = add(sum, s);
  return sum / thickness;
}

Pressure Horizon::AverageUndrainedStrength(int side) const {
  if (!dynamic_cast<const UndrainedLayer *>(GetLayer(side))) return Pressure(0);
  const Length thickness = Thickness();
  if (!(thickness > Length(0))) return Pressure(0);
  AccumulateAverageUndrainedStrength add(side, subHorizons.front());
  Force sum(0);
  for (SubHorizon *s : subHorizons) sum = add(sum, s);
  // The sum is strength times length, hence a Force, and dividing by the thickness makes it a
  // pressure again.
  return sum / thickness;
}

// ---------------------------------------------------------- streams

void Horizon::Streamer::Write(opstream &os) const {
  // The order of the fields is the stored format, and Read must follow it step by step. The layer
  // and the water table alternate by side, and each count comes before its items.
  const Horizon &h = *object_;
  Force::writeRef(os, h.propForce);
  Force::writeRef(os, h.designPropForce);
  Moment::writeRef(os, h.propForcePerProp);
  Moment::writeRef(os, h.designPropForcePerProp);
  for (int side = 0; side < 2; ++side) {
    Layer::writePtr(os, h.layer[side]);
    WaterTable::writePtr(os, h.waterTable[side]);
  }
  Support::writePtr(os, h.support);
  os.writeWord32(static_cast<uint32>(h.loads.size()));
  for (const Load *l : h.loads) Load::writePtr(os, l);
  os.writeWord32(static_cast<uint32>(h.subHorizons.size()));
  for (const SubHorizon *s : h.subHorizons) SubHorizon::writePtr(os, s);
}

// Reads the whole record into local variables and checks it before the horizon is touched. A
// record refused halfway therefore leaves the object's fields as they were.
void *Horizon::Streamer::Read(ipstream &is, uint32 version) const {
  Force propForce, designPropForce;
  Moment perProp, designPerProp;
  analysis::ReadFinite(is, propForce, "Horizon", "prop force");
  // A version 1 record holds only the first force; the other three keep their default values.
  if (version >= 2) {
    analysis::ReadFinite(is, designPropForce, "Horizon", "design prop force");
    analysis::ReadFinite(is, perProp, "Horizon", "prop force per prop");
    analysis::ReadFinite(is, designPerProp, "Horizon", "design prop force per prop");
  }
  const Layer *layers[2] = {nullptr, nullptr};
  const WaterTable *waterTables[2] = {nullptr, nullptr};
  for (int side = 0; side < 2; ++side) {
    layers[side] = ReadStageObject<Layer>(is, "layer");
    waterTables[side] = ReadStageObject<WaterTable>(is, "water table");
  }
  const Support *support = ReadStageObject<Support>(is, "support");
  std::list<const Load *> loads;
  for (uint32 n = ReadCount(is, "load"); n > 0; --n) {
    // The force code takes every load of the list as a load.
    const std::size_t at = is.Position();
    const Load *load = ReadStageObject<Load>(is, "load");
    if (!load) is.FailAt(at, "Horizon: a null load");
    loads.push_back(load);
  }

  // The points are read as objects of their own and then copied into the
  // horizon's block; the stream forgets the ones it brought (a later
  // reference to one of them is the stream error, never a pointer to an
  // object that is gone).
  std::vector<std::unique_ptr<SubHorizon>> points;
  const uint32 count = ReadCount(is, "sub-horizon");
  // Taken before the first point is read, so that ForgetSince below covers the points and not the
  // objects read earlier.
  const std::size_t pointsSince = is.ObjectCount();
  if (count == 0) is.Fail("Horizon: no sub-horizon");
  for (uint32 n = 0; n < count; ++n) {
    const std::size_t at = is.Position();
    std::unique_ptr<SubHorizon> s(ReadOwnedOrCopy<SubHorizon>(is, "SubHorizon"));
    if (!s) is.FailAt(at, "Horizon: a null sub-horizon");
    // Equal depths pass and only a step upwards is refused: 1, 2, 2, 3 is accepted and 1, 3, 2 is
    // not.
    if (!points.empty() && s->Depth() < points.back()->Depth())
      is.FailAt(at, "Horizon: sub-horizons out of depth order");
    points.push_back(std::move(s));
  }
  std::vector<SubHorizon> block = SubHorizonList::NewBlock(points.size());
  for (const auto &s : points) block.push_back(*s);
  is.ForgetSince(pointsSince);

  Horizon &h = *object_;
  h.propForce = propForce;
  h.designPropForce = designPropForce;
  h.propForcePerProp = perProp;
  h.designPropForcePerProp = designPerProp;
  for (int side = 0; side < 2; ++side) {
    h.layer[side] = layers[side];
    h.waterTable[side] = waterTables[side];
  }
  h.support = support;
  h.ClearLoads();
  h.loads = std::move(loads);
  h.subHorizons.Take(block);
  return object_;
}

TStreamer *Horizon::Build(TStreamableBase *obj) { return BuildStreamer<Horizon>(obj); }

ipstream &Horizon::readPtr(ipstream &is, Horizon *&obj) {
  // Cleared first, so that a read that throws leaves null and not an old pointer.
  obj = nullptr;
  obj = ReadTypedPointer<Horizon>(is, "Horizon");
  return is;
}

ipstream &Horizon::readRef(ipstream &is, Horizon &obj) {
  TStreamableBase *p = &obj;
  is.readObject(p);
  return is;
}

opstream &Horizon::writePtr(opstream &os, const Horizon *obj) {
  os.writeObjectPointer(obj);
  return os;
}

opstream &Horizon::writeRef(opstream &os, const Horizon &obj) {
  os.writeObject(&obj);
  return os;
}
