/*
 * Puts one design standard in front of another and changes what it answers. The wrapper owns the
 * wrapped standard only after reading it from a stream as a new object or copying a wrapper that
 * owns one; otherwise the wrapped standard must outlive the wrapper. SaferDesignStandard passes
 * factor queries on and scales how far each answer lies from one. Stream records hold the base
 * part first and then the class's own field, so reading and writing must keep the same order.
 */
#include "modifiedstandard.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

#include "exceptions.h"
#include "message.h"
#include "standarddll.h"
#include "stdstreaming.h"

namespace {
const TStreamableClass regUnfactored("UnfactoredDesignStandard", &UnfactoredDesignStandard::Build);
const TStreamableClass regSafer("SaferDesignStandard", &SaferDesignStandard::Build);
}  // namespace

// ---- ModifiedDesignStandard

ModifiedDesignStandard::ModifiedDesignStandard(const DesignStandard &standard)
    : DesignStandard(standard), wrapped_(&standard) {}

ModifiedDesignStandard::ModifiedDesignStandard(const ModifiedDesignStandard &other) : DesignStandard(other) {
  Init(other);
}

ModifiedDesignStandard &ModifiedDesignStandard::operator=(const ModifiedDesignStandard &other) {
  if (this != &other) {
    DesignStandard::operator=(other);
    Init(other);
  }
  return *this;
}

ModifiedDesignStandard::~ModifiedDesignStandard() = default;

void ModifiedDesignStandard::Init(const ModifiedDesignStandard &other) {
  if (other.owned_) {
    // The other owns what it wraps: this one takes a copy of its own, so
    // that neither outlives the standard it wraps.
    std::unique_ptr<DesignStandard> copy(other.owned_->Clone());
    // The raw pointer is taken first, since the move leaves copy empty. Afterwards owned_ and
    // wrapped_ point to the same object.
    wrapped_ = copy.get();
    owned_ = std::move(copy);
  } else {
    // Frees a standard owned from before and shares the other's pointer, so both wrappers now
    // depend on the same outside standard.
    owned_.reset();
    wrapped_ = other.wrapped_;
  }
}

// The cast to a reference throws std::bad_cast when other is of another class, before anything is
// assigned.
void ModifiedDesignStandard::CopyValuesFrom(const DesignStandard &other) {
  *this = dynamic_cast<const ModifiedDesignStandard &>(other);
}

void *ModifiedDesignStandard::Streamer::Read(ipstream &is, uint32) const {
  ModifiedDesignStandard *m = modified_;
  if (!m) is.Fail("record of another class read as a modified design standard");
  ReadBasePart<DesignStandard>(m, is);
  TStreamableBase *p = nullptr;
  bool isNew = false;
  is.readObjectPointer(p, isNew);
  // Holds an object new in the stream until the checks below have passed, so that a refusal that
  // throws deletes it. One read earlier stays with its present owner.
  std::unique_ptr<TStreamableBase> owned(isNew ? p : nullptr);
  auto *standard = dynamic_cast<DesignStandard *>(p);
  if (!standard) is.Fail(p ? "the wrapped object is not a design standard" : "missing wrapped design standard");
  // A chain of wrappers that comes back to this one would never end.
  for (const DesignStandard *q = standard; q;) {
    if (q == m) is.Fail("a design standard that wraps itself");
    auto *w = dynamic_cast<const ModifiedDesignStandard *>(q);
    // The walk ends at the first standard that is not a wrapper. If m reads B and B wraps m, q
    // goes from B to m and the record is refused.
    q = w ? w->wrapped_ : nullptr;
  }
  // The guard must let go before m takes over, or the object would be deleted twice.
  owned.release();
  m->owned_.reset(isNew ? standard : nullptr);
  m->wrapped_ = standard;
  return m;
}

void ModifiedDesignStandard::Streamer::Write(opstream &os) const {
  WriteBasePart<DesignStandard>(modified_, os);
  DesignStandard::writePtr(os, modified_->wrapped_);
}

// ---- UnfactoredDesignStandard

TStreamer *UnfactoredDesignStandard::Build(TStreamableBase *obj) {
  return BuildStreamer<UnfactoredDesignStandard, ModifiedDesignStandard::Streamer>(obj);
}

// ---- SaferDesignStandard

SaferDesignStandard::SaferDesignStandard(const DesignStandard &standard, const Ratio_t &reserve)
    : ModifiedDesignStandard(standard), reserve_(reserve) {
  if (!IsValidSafetyReserve(reserve)) throw InvalidInput("SaferDesignStandard ctor", reserve.Value());
}

void SaferDesignStandard::SafetyReserve(const Ratio_t &reserve) {
  if (!IsValidSafetyReserve(reserve)) throw InvalidInput("SaferDesignStandard::SafetyReserve", reserve.Value());
  reserve_ = reserve;
}

// Scales the distance from one: with a reserve of 0.5 a factor of 1.4 becomes 1 + 0.4 * 0.5 = 1.2.
// A reserve of 0 turns a finite factor into 1, a reserve of 1 changes nothing, and a factor of 1
// stays 1. The floor matters for factors below one: 0 with a reserve of 1.5 would give -0.5 and
// becomes 0.
Ratio_t SaferDesignStandard::Modify(const Ratio_t &f) const {
  return Ratio_t(std::max(0.0, 1.0 + (f.Value() - 1.0) * reserve_.Value()));
}

Ratio_t SaferDesignStandard::FactorOnExternalAction(Action::Duration d, Action::Effect e) const {
  return Modify(Wrapped().FactorOnExternalAction(d, e));
}
Ratio_t SaferDesignStandard::FactorOnGroundAction(Action::Duration d, Action::Effect e) const {
  return Modify(Wrapped().FactorOnGroundAction(d, e));
}
Ratio_t SaferDesignStandard::FactorOnUnitWeight() const { return Modify(Wrapped().FactorOnUnitWeight()); }
Ratio_t SaferDesignStandard::FactorOnCoeffOfShearingResistance(const Angle &phi) const {
  return Modify(Wrapped().FactorOnCoeffOfShearingResistance(phi));
}
Ratio_t SaferDesignStandard::FactorOnDrainedCohesion(const Angle &phi) const {
  return Modify(Wrapped().FactorOnDrainedCohesion(phi));
}
Ratio_t SaferDesignStandard::FactorOnUndrainedStrength() const {
  return Modify(Wrapped().FactorOnUndrainedStrength());
}
Ratio_t SaferDesignStandard::FactorOnDrainedResistance(const Angle &phi) const {
  return Modify(Wrapped().FactorOnDrainedResistance(phi));
}
Ratio_t SaferDesignStandard::FactorOnUndrainedResistance() const {
  return Modify(Wrapped().FactorOnUndrainedResistance());
}

void SaferDesignStandard::OutputSafetyFactors(CompoundMsg &msg, const OutputParams &params) const {
  DesignStandard::OutputSafetyFactors(msg, params);
  if (reserve_.Value() > 0) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << StandardString(StandardStrings::SafetyReserve) << " = " << std::fixed << std::setprecision(2)
       << reserve_.Value();
    msg.Add(new InformationMsg(os.str()));
  }
}

void SaferDesignStandard::CopyValuesFrom(const DesignStandard &other) {
  *this = dynamic_cast<const SaferDesignStandard &>(other);
}

TStreamer *SaferDesignStandard::Build(TStreamableBase *obj) { return BuildStreamer<SaferDesignStandard>(obj); }

void *SaferDesignStandard::Streamer::Read(ipstream &is, uint32 version) const {
  if (!safer_) is.Fail("record of another class read as a safer design standard");
  ReadBasePart<ModifiedDesignStandard>(safer_, is);
  Ratio_t reserve;
  // Records up to version 1 hold the reserve as a bare double, later ones as a quantity record,
  // which is the form Write produces.
  if (version <= 1)
    reserve = Ratio_t(ReadFiniteDouble(is, "safety reserve"));
  else
    ReadFinite(is, reserve, "safety reserve");
  safer_->reserve_ = reserve;
  return safer_;
}

void SaferDesignStandard::Streamer::Write(opstream &os) const {
  WriteBasePart<ModifiedDesignStandard>(safer_, os);
  Ratio_t::writeRef(os, safer_->reserve_);
}
