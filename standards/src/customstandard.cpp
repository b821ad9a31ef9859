/*
 * Provides a design standard whose factors, limits and calculation strategies the user can edit.
 * It starts as a copy of a prototype standard: the constructor clones the prototype and
 * TakeValuesFrom asks it for each value, after which the setters change the copies one by one. The
 * prototype is kept for Reset and for factoring pressures. Larger changes (assignment, a new
 * prototype, a reset, a read) are prepared in a separate object and swapped in at the end, so a
 * failure midway leaves the held values alone. A new field therefore has to be added to Swap,
 * TakeValuesFrom, Init or InitFactors, and both stream functions.
 */
#include "customstandard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bs8002.h"
#include "exceptions.h"
#include "interface.h"
#include "limitingcoeffs.h"
#include "standarddll.h"
#include "stdstreaming.h"

namespace {
const TStreamableClass regCustom("CustomDesignStandard", &CustomDesignStandard::Build);
// These two classes are registered only so that their old records are recognised and refused with
// a clear message; see RefusedStreamer.
const TStreamableClass regCustomLS("CustomLSDesignStandard", &CustomLSDesignStandard::Build);
const TStreamableClass regCustomWS("CustomWSDesignStandard", &CustomWSDesignStandard::Build);

const Action::Duration durations[] = {Action::Permanent, Action::Variable, Action::Accidental};
const Action::Effect effects[] = {Action::Favourable, Action::Unfavourable};

// E and D turn the enumerators into table indices, effect first: external_[1][2] is the
// unfavourable accidental factor. They spell the mapping out so that it does not depend on the
// enumerators' own values, which matters because Read fills the tables by plain index.
int E(Action::Effect e) { return e == Action::Unfavourable ? 1 : 0; }
int D(Action::Duration d) { return d == Action::Accidental ? 2 : d == Action::Variable ? 1 : 0; }

// The caller owns the clone; an empty pointer gives null.
template <class T>
T *CloneOf(const std::unique_ptr<T> &p) {
  return p ? p->Clone() : nullptr;
}

// Takes ownership of p and deletes the object held before. On null it throws first, so the old
// strategy stays. p must not be the object already held, because reset would delete it.
template <class T>
void Take(std::unique_ptr<T> &held, T *p, unsigned refusal) {
  if (!p) throw Exception(refusal, StandardDLL::Instance());
  held.reset(p);
}

void AtLeastOne(const Ratio_t &f, const char *where) {
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // as well.
  if (!(f.Value() >= 1)) throw InvalidInput(where, f.Value());
}

// A record of an earlier format: refused after the stream is moved past it.
template <class T>
class RefusedStreamer : public TNewStreamer {
 public:
  explicit RefusedStreamer(TStreamableBase *obj) : TNewStreamer(obj) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32) const override {
    // Skipping comes before the throw, so that a caller who catches the exception can go on with
    // what follows the record.
    SkipRestOfRecord(is);
    throw Exception(StandardStrings::CustomFormatChanged, StandardDLL::Instance());
  }
  void Write(opstream &) const override {}
};
}  // namespace

const unsigned CustomDesignStandard::min_cantilever_toe_in = 5;
// Percentages; both limits are themselves allowed.
const unsigned CustomDesignStandard::max_cantilever_toe_in = 35;

// Keeps its own clone, so the caller's object need not outlive this one. A custom standard passed
// as a plain DesignStandard reference also comes here, not to the copy constructor, and becomes
// the prototype itself.
CustomDesignStandard::CustomDesignStandard(const DesignStandard &prototype)
    : DesignStandard(prototype), prototype_(prototype.Clone()) {
  TakeValuesFrom(*prototype_);
}

CustomDesignStandard::CustomDesignStandard(const CustomDesignStandard &other)
    : DesignStandard(other), prototype_(CloneOf(other.prototype_)) {
  // The strategies start empty; Init fills them.
  Init(other);
}

// Leaves the prototype and the strategies empty, for Reset and the stream reader to fill.
CustomDesignStandard::CustomDesignStandard(StreamableInit i) : DesignStandard(i) {}

CustomDesignStandard &CustomDesignStandard::operator=(const CustomDesignStandard &other) {
  if (this != &other) {
    // The copy is made first and can throw; the swap cannot. The old strategies are deleted with
    // the local copy.
    CustomDesignStandard copy(other);
    Swap(copy);
  }
  return *this;
}

CustomDesignStandard::~CustomDesignStandard() = default;

// Exchanges the fields of this class only, not those of the DesignStandard base. Read counts on
// this: it has already filled the base part of its target when it swaps.
void CustomDesignStandard::Swap(CustomDesignStandard &o) noexcept {
  using std::swap;
  swap(prototype_, o.prototype_);
  for (int e = 0; e < 2; ++e)
    for (int d = 0; d < 3; ++d) {
      swap(external_[e][d], o.external_[e][d]);
      swap(ground_[e][d], o.ground_[e][d]);
    }
  swap(unit_weight_, o.unit_weight_);
  swap(shearing_, o.shearing_);
  swap(drained_cohesion_, o.drained_cohesion_);
  swap(undrained_strength_, o.undrained_strength_);
  swap(drained_resistance_, o.drained_resistance_);
  swap(undrained_resistance_, o.undrained_resistance_);
  swap(bending_, o.bending_);
  swap(shear_, o.shear_);
  swap(single_prop_, o.single_prop_);
  swap(multi_prop_, o.multi_prop_);
  swap(min_surcharge_, o.min_surcharge_);
  swap(min_active_pr_, o.min_active_pr_);
  swap(softened_, o.softened_);
  swap(toe_in_, o.toe_in_);
  swap(coeffs_, o.coeffs_);
  swap(interface_, o.interface_);
  swap(fos_, o.fos_);
  swap(overdig_, o.overdig_);
  swap(crack_, o.crack_);
  swap(equilibrium_, o.equilibrium_);
}

// Can throw partway, which would leave a mixture of old and new values. It is therefore called on
// objects still being set up, never directly on one in use.
void CustomDesignStandard::TakeValuesFrom(const DesignStandard &p) {
  for (Action::Duration d : durations)
    for (Action::Effect e : effects) {
      external_[E(e)][D(d)] = p.FactorOnExternalAction(d, e);
      ground_[E(e)][D(d)] = p.FactorOnGroundAction(d, e);
    }
  unit_weight_ = p.FactorOnUnitWeight();
  // A factor that varies with the angle is sampled once, at fos_threshold2 (30 degrees), and is a
  // constant from then on. The CIRIA 104 strength factor method, moderately conservative and
  // permanent, yields 1.5 here, because its higher-angle value starts only above 30 degrees.
  shearing_ = p.FactorOnCoeffOfShearingResistance(fos_threshold2);
  drained_cohesion_ = p.FactorOnDrainedCohesion(fos_threshold2);
  drained_resistance_ = p.FactorOnDrainedResistance(fos_threshold2);
  undrained_strength_ = p.FactorOnUndrainedStrength();
  undrained_resistance_ = p.FactorOnUndrainedResistance();
  bending_ = p.FactorOnBendingMoment();
  shear_ = p.FactorOnShearForce();
  // Only the answer for false is taken over. The double prop factor is not asked for at all; it is
  // worked out from these two.
  single_prop_ = p.FactorOnSinglePropForce(false);
  multi_prop_ = p.FactorOnMultiPropForce(false);
  min_surcharge_ = p.MinSurcharge();
  const Length_t metre(1.0);
  // The minimum pressure is kept as a gradient: the prototype's value at a depth of 1 m, divided
  // by that metre. If it answers 5 kPa there, the stored value is 5 kN/m3.
  min_active_pr_ = UnitWeight_t(p.MinActivePr(metre).Value() / metre.Value());
  softened_ = p.SoftenedFormation();
  toe_in_ = p.CantileverToeIn();
  // The Create functions hand over new objects, which are owned here from now on.
  coeffs_.reset(p.CreateEarthPrCoeffs());
  interface_.reset(p.CreateInterface());
  fos_.reset(p.CreateFosMethod());
  overdig_.reset(p.CreateOverdig());
  crack_.reset(p.CreateCrackExtent());
  equilibrium_ = p.GetEquilibriumType();
}

// Discards all edits. The clone of p is complete before the old prototype is deleted, so p may
// even refer to that old prototype.
void CustomDesignStandard::ChangePrototype(const DesignStandard &p) {
  CustomDesignStandard fresh(p);
  Swap(fresh);
}

void CustomDesignStandard::Reset() {
  // An object set up for streaming may have no prototype yet; there is then nothing to go back to.
  if (!prototype_) return;
  CustomDesignStandard fresh(streamableInit);
  fresh.TakeValuesFrom(*prototype_);
  // Must follow TakeValuesFrom, which still reads through prototype_. Moving the pointer saves a
  // clone, and if a Create function throws before this point, the object still has its prototype
  // and its edits.
  fresh.prototype_ = std::move(prototype_);
  Swap(fresh);
}

void CustomDesignStandard::InitFactors(const CustomDesignStandard &o) {
  for (int e = 0; e < 2; ++e)
    for (int d = 0; d < 3; ++d) {
      external_[e][d] = o.external_[e][d];
      ground_[e][d] = o.ground_[e][d];
    }
  unit_weight_ = o.unit_weight_;
  shearing_ = o.shearing_;
  drained_cohesion_ = o.drained_cohesion_;
  undrained_strength_ = o.undrained_strength_;
  drained_resistance_ = o.drained_resistance_;
  undrained_resistance_ = o.undrained_resistance_;
  bending_ = o.bending_;
  shear_ = o.shear_;
  single_prop_ = o.single_prop_;
  multi_prop_ = o.multi_prop_;
}

void CustomDesignStandard::Init(const CustomDesignStandard &o) {
  // All five clones are made before the first assignment, because cloning can throw and the
  // assignments that follow should not be left half done.
  std::unique_ptr<LimitingCoeffs> c(CloneOf(o.coeffs_));
  std::unique_ptr<SoilStructureInterface> i(CloneOf(o.interface_));
  std::unique_ptr<FosMethod> f(CloneOf(o.fos_));
  std::unique_ptr<Overdig> od(CloneOf(o.overdig_));
  std::unique_ptr<CrackExtent> cr(CloneOf(o.crack_));
  InitFactors(o);
  min_surcharge_ = o.min_surcharge_;
  min_active_pr_ = o.min_active_pr_;
  softened_ = o.softened_;
  toe_in_ = o.toe_in_;
  coeffs_ = std::move(c);
  interface_ = std::move(i);
  fos_ = std::move(f);
  overdig_ = std::move(od);
  crack_ = std::move(cr);
  // The prototype is not copied here; the copy constructor clones it in its initializer list.
  equilibrium_ = o.equilibrium_;
}

void CustomDesignStandard::CopyValuesFrom(const DesignStandard &other) {
  *this = dynamic_cast<const CustomDesignStandard &>(other);
}

std::string CustomDesignStandard::Type() const { return StandardString(StandardStrings::CustomName); }
TBitmap *CustomDesignStandard::CreateBitmap() const { return CreateStandardBitmap(617, 607); }

Ratio_t CustomDesignStandard::FactorOnExternalAction(Action::Duration d, Action::Effect e) const {
  return external_[E(e)][D(d)];
}
Ratio_t CustomDesignStandard::FactorOnGroundAction(Action::Duration d, Action::Effect e) const {
  return ground_[E(e)][D(d)];
}
Ratio_t CustomDesignStandard::FactorOnDoublePropForce(unsigned, bool) const {
  // There is no separate field for double props, so the larger of the two factors is used: 1.5 for
  // a single prop and 2.0 for several give 2.0. Changing either factor can thus change this one.
  return std::max(single_prop_, multi_prop_);
}
Pressure_t CustomDesignStandard::FactoredEarthPr(const Pressure_t &p) const {
  // The call runs on the prototype object, so factors edited in this standard play no part in it.
  // Without a prototype the base class rule applies.
  return prototype_ ? prototype_->FactoredEarthPr(p) : DesignStandard::FactoredEarthPr(p);
}
Pressure_t CustomDesignStandard::FactoredWaterPr(const Pressure_t &p) const {
  return prototype_ ? prototype_->FactoredWaterPr(p) : DesignStandard::FactoredWaterPr(p);
}

// Each Create function returns a new clone that the caller owns, or null if no strategy is held;
// changing the clone does not affect this standard.
LimitingCoeffs *CustomDesignStandard::CreateEarthPrCoeffs() const { return CloneOf(coeffs_); }
SoilStructureInterface *CustomDesignStandard::CreateInterface() const { return CloneOf(interface_); }
CrackExtent *CustomDesignStandard::CreateCrackExtent() const { return CloneOf(crack_); }
Overdig *CustomDesignStandard::CreateOverdig() const { return CloneOf(overdig_); }
FosMethod *CustomDesignStandard::CreateFosMethod() const { return CloneOf(fos_); }

// ---- setters

bool CustomDesignStandard::IsValidFactorOnAction(Action::Duration d, Action::Effect e, const Ratio_t &f) const {
  const double v = f.Value();
  // Needed because infinity would pass the tests for a lower bound below.
  if (!std::isfinite(v)) return false;
  // Has to come before the general unfavourable case, which would demand at least 1: an accidental
  // unfavourable factor of 0.8 is valid, a variable one is not.
  if (d == Action::Accidental && e == Action::Unfavourable) return v >= 0;
  if (d == Action::Permanent && e == Action::Favourable) return v <= 1;
  if (e == Action::Unfavourable) return v >= 1;
  // What is left is a favourable variable or accidental action. Its factor must be zero, with a
  // small tolerance for rounding.
  return std::fabs(v) <= 1e-10;
}

// The overload with a third argument sets the factor; the one with two returns it. A refused value
// leaves the table as it was.
void CustomDesignStandard::FactorOnExternalAction(Action::Duration d, Action::Effect e, const Ratio_t &f) {
  if (!IsValidFactorOnAction(d, e, f)) throw InvalidInput("CustomDesignStandard::FactorOnExternalAction", f.Value());
  external_[E(e)][D(d)] = f;
}

void CustomDesignStandard::FactorOnGroundAction(Action::Duration d, Action::Effect e, const Ratio_t &f) {
  if (!IsValidFactorOnAction(d, e, f)) throw InvalidInput("CustomDesignStandard::FactorOnGroundAction", f.Value());
  ground_[E(e)][D(d)] = f;
}

// Makes one setter per factor. The check precedes the store, so a refused value leaves the old
// factor, and #Name puts the setter's own name in the error.
#define BASTRA_CUSTOM_FACTOR_SETTER(Name, field)         \
  void CustomDesignStandard::Name(const Ratio_t &f) {    \
    AtLeastOne(f, "CustomDesignStandard::" #Name);       \
    field = f;                                           \
  }
BASTRA_CUSTOM_FACTOR_SETTER(FactorOnUnitWeight, unit_weight_)
BASTRA_CUSTOM_FACTOR_SETTER(FactorOnCoeffOfShearingResistance, shearing_)
BASTRA_CUSTOM_FACTOR_SETTER(FactorOnDrainedCohesion, drained_cohesion_)
BASTRA_CUSTOM_FACTOR_SETTER(FactorOnUndrainedStrength, undrained_strength_)
BASTRA_CUSTOM_FACTOR_SETTER(FactorOnDrainedResistance, drained_resistance_)
BASTRA_CUSTOM_FACTOR_SETTER(FactorOnUndrainedResistance, undrained_resistance_)
BASTRA_CUSTOM_FACTOR_SETTER(FactorOnBendingMoment, bending_)
BASTRA_CUSTOM_FACTOR_SETTER(FactorOnShearForce, shear_)
BASTRA_CUSTOM_FACTOR_SETTER(FactorOnSinglePropForce, single_prop_)
BASTRA_CUSTOM_FACTOR_SETTER(FactorOnMultiPropForce, multi_prop_)
#undef BASTRA_CUSTOM_FACTOR_SETTER

void CustomDesignStandard::MinSurcharge(const Pressure_t &q) {
  // The negated comparison catches NaN and negative values, isfinite catches infinity. The next
  // two setters test in the same way.
  if (!(q.Value() >= 0) || !std::isfinite(q.Value())) throw InvalidInput("CustomDesignStandard::MinSurcharge", q.Value());
  min_surcharge_ = q;
}

void CustomDesignStandard::MinActivePr(const UnitWeight_t &g) {
  if (!(g.Value() >= 0) || !std::isfinite(g.Value())) throw InvalidInput("CustomDesignStandard::SetMinActivePr", g.Value());
  min_active_pr_ = g;
}

void CustomDesignStandard::SoftenedFormation(const Length_t &d) {
  if (!(d.Value() >= 0) || !std::isfinite(d.Value()))
    throw InvalidInput("CustomDesignStandard::SoftenedFormation", d.Value());
  softened_ = d;
}

void CustomDesignStandard::CantileverToeIn(unsigned percent) {
  // 5 and 35 are accepted, 4 and 36 refused.
  if (percent < min_cantilever_toe_in || percent > max_cantilever_toe_in)
    throw InvalidInput("CustomDesignStandard::CantileverToeIn", static_cast<int>(percent));
  toe_in_ = percent;
}

// Like the setters below it, owns c once the call succeeds; null is refused and the present
// strategy kept.
void CustomDesignStandard::SetLimitingCoeffs(LimitingCoeffs *c) { Take(coeffs_, c, StandardStrings::InvalidCoeffs); }
void CustomDesignStandard::SetInterface(SoilStructureInterface *i) {
  Take(interface_, i, StandardStrings::InvalidInterface);
}
void CustomDesignStandard::SetFosMethod(FosMethod *m) { Take(fos_, m, StandardStrings::InvalidFosMethod); }
void CustomDesignStandard::SetCrackExtent(CrackExtent *c) { Take(crack_, c, StandardStrings::InvalidCrack); }
void CustomDesignStandard::SetOverdig(Overdig *o) { Take(overdig_, o, StandardStrings::InvalidOverdig); }

// ---- records

TStreamer *CustomDesignStandard::Build(TStreamableBase *obj) {
  return BuildStreamer<CustomDesignStandard>(obj);
}

TStreamer *CustomLSDesignStandard::Build(TStreamableBase *obj) {
  return BuildStreamer<CustomLSDesignStandard, RefusedStreamer<CustomLSDesignStandard>>(obj);
}

TStreamer *CustomWSDesignStandard::Build(TStreamableBase *obj) {
  return BuildStreamer<CustomWSDesignStandard, RefusedStreamer<CustomWSDesignStandard>>(obj);
}

namespace {

// From version 6 on, a factor is stored as a Ratio_t; before that as a bare double. The flag
// selects which of the two is read, and what names the value in an error.
Ratio_t Factor(ipstream &is, bool quantities, const char *what) {
  Ratio_t f;
  if (quantities)
    ReadFinite(is, f, what);
  else
    f = Ratio_t(ReadFiniteDouble(is, what));
  return f;
}

// For factors on strengths and resistances, which must pass CheckDivisor in addition to the test
// in Factor.
Ratio_t Divisor(ipstream &is, bool quantities, const char *what) {
  Ratio_t f = Factor(is, quantities, what);
  CheckDivisor(is, f, what);
  return f;
}

DesignStandard::EquilibriumType ReadEquilibrium(ipstream &is) {
  const uint32 t = is.readWord32();
  // Tested before the cast, so that only the values 0 to 2 become an enumerator.
  if (t > 2) is.Fail("unknown equilibrium type " + std::to_string(t));
  return static_cast<DesignStandard::EquilibriumType>(t);
}

}  // namespace

void *CustomDesignStandard::Streamer::Read(ipstream &is, uint32 version) const {
  CustomDesignStandard *s = standard_;
  if (!s) is.Fail("record of another class read as a custom design standard");
  // Read directly into the target, unlike everything after it, which is collected in a local
  // object first.
  ReadBasePart<DesignStandard>(s, is);
  if (version <= 1) {
    // Eight factors of the first format; the rest comes from the unamended
    // BS 8002, which is also the prototype.
    Ratio_t v[8];
    const char *what[8] = {"favourable permanent action factor", "unfavourable permanent action factor",
                           "unfavourable variable action factor", "unfavourable accidental action factor",
                           "factor on shearing resistance", "factor on drained cohesion",
                           "factor on undrained strength", "factor on unit weight"};
    // Entries 4 to 6 are the three strength factors and are checked as divisors. The actions and
    // the unit weight are not.
    for (int k = 0; k < 8; ++k) v[k] = (k >= 4 && k <= 6) ? Divisor(is, false, what[k]) : Factor(is, false, what[k]);
    // The braces matter: with parentheses this line would declare a function.
    CustomDesignStandard fresh{BS8002Amd0()};
    // The indices are effect, then duration. The favourable variable and accidental factors are
    // not in this format and stay at the 1.0 that BS 8002 gives.
    fresh.external_[0][0] = v[0];
    fresh.external_[1][0] = v[1];
    fresh.external_[1][1] = v[2];
    fresh.external_[1][2] = v[3];
    fresh.shearing_ = v[4];
    fresh.drained_cohesion_ = v[5];
    fresh.undrained_strength_ = v[6];
    fresh.unit_weight_ = v[7];
    s->Swap(fresh);
    return s;
  }
  // Collects the values, so that a record failing halfway does not leave the target with some new
  // factors and some old ones.
  CustomDesignStandard got(streamableInit);
  got.prototype_.reset(ReadOwnedPointer<DesignStandard>(is, "DesignStandard"));
  const bool q = version >= 6;
  // Duration is the outer loop here, with external and ground factors alternating. Write uses the
  // same nesting, and changing one alone would mix up the tables.
  for (int d = 0; d < 3; ++d)
    for (int e = 0; e < 2; ++e) {
      got.external_[e][d] = Factor(is, q, "factor on an external action");
      got.ground_[e][d] = Factor(is, q, "factor on a ground action");
    }
  got.unit_weight_ = Factor(is, q, "factor on unit weight");
  got.shearing_ = Divisor(is, q, "factor on shearing resistance");
  got.drained_cohesion_ = Divisor(is, q, "factor on drained cohesion");
  got.undrained_strength_ = Divisor(is, q, "factor on undrained strength");
  got.drained_resistance_ = Divisor(is, q, "factor on drained resistance");
  got.undrained_resistance_ = Divisor(is, q, "factor on undrained resistance");
  got.bending_ = Factor(is, q, "factor on bending moments");
  // Before version 3 there was no factor for shear in the record, so the one on bending moments is
  // used for both.
  got.shear_ = (q || version >= 3) ? Factor(is, q, "factor on shear forces") : got.bending_;
  got.single_prop_ = Factor(is, q, "factor on a single prop");
  // Before version 5 the single prop factor also served for several props.
  got.multi_prop_ = (q || version >= 5) ? Factor(is, q, "factor on several props") : got.single_prop_;
  if (q) {
    ReadFinite(is, got.min_surcharge_, "minimum surcharge");
    ReadFinite(is, got.min_active_pr_, "minimum active pressure");
    ReadFinite(is, got.softened_, "softened formation");
    got.toe_in_ = is.readWord32();
  } else {
    got.min_surcharge_ = Pressure_t(ReadFiniteDouble(is, "minimum surcharge", 1000.0));
    got.min_active_pr_ = UnitWeight_t(ReadFiniteDouble(is, "minimum active pressure", 1000.0));
    got.softened_ = Length_t(ReadFiniteDouble(is, "softened formation"));
    const double toe = ReadFiniteDouble(is, "cantilever toe-in");
    // 4294967296 is 2 to the power 32. Converting a double outside this range to a 32-bit unsigned
    // is undefined, so it is refused first. A fraction is cut off: 20.9 becomes 20.
    if (!(toe >= 0 && toe < 4294967296.0)) is.Fail("the cantilever toe-in is out of range");
    got.toe_in_ = static_cast<unsigned>(toe);
  }
  got.coeffs_.reset(ReadOwnedPointer<LimitingCoeffs>(is, "LimitingCoeffs"));
  got.interface_.reset(ReadOwnedPointer<SoilStructureInterface>(is, "SoilStructureInterface"));
  got.fos_.reset(ReadOwnedPointer<FosMethod>(is, "FosMethod"));
  got.overdig_.reset(ReadOwnedPointer<Overdig>(is, "Overdig"));
  got.crack_.reset(ReadOwnedPointer<CrackExtent>(is, "CrackExtent"));
  // Records older than version 4 do not say, and get MinimumSafeEmbedment.
  got.equilibrium_ = (q || version >= 4) ? ReadEquilibrium(is) : MinimumSafeEmbedment;
  // The old BS 8002 class stands for the unamended standard; the values
  // stay as read.
  if (dynamic_cast<const OldBS8002 *>(got.prototype_.get())) got.prototype_.reset(new BS8002Amd0);
  // The last step, reached only when everything has been read; the target's former values are
  // deleted with got.
  s->Swap(got);
  return s;
}

// Writes the layout that Read expects from version 6 on. Any change to the order or number of
// values needs a new version and a branch in Read that still accepts the old layout.
void CustomDesignStandard::Streamer::Write(opstream &os) const {
  const CustomDesignStandard *s = standard_;
  WriteBasePart<DesignStandard>(s, os);
  DesignStandard::writePtr(os, s->prototype_.get());
  for (int d = 0; d < 3; ++d)
    for (int e = 0; e < 2; ++e) {
      Ratio_t::writeRef(os, s->external_[e][d]);
      Ratio_t::writeRef(os, s->ground_[e][d]);
    }
  // The list fixes the order of the ten factors in the record, which must match the sequence of
  // reads.
  for (const Ratio_t *f : {&s->unit_weight_, &s->shearing_, &s->drained_cohesion_, &s->undrained_strength_,
                           &s->drained_resistance_, &s->undrained_resistance_, &s->bending_, &s->shear_,
                           &s->single_prop_, &s->multi_prop_})
    Ratio_t::writeRef(os, *f);
  Pressure_t::writeRef(os, s->min_surcharge_);
  UnitWeight_t::writeRef(os, s->min_active_pr_);
  Length_t::writeRef(os, s->softened_);
  os.writeWord32(s->toe_in_);
  ::writePtr(os, s->coeffs_.get());
  SoilStructureInterface::writePtr(os, s->interface_.get());
  FosMethod::writePtr(os, s->fos_.get());
  Overdig::writePtr(os, s->overdig_.get());
  CrackExtent::writePtr(os, s->crack_.get());
  // Stored as a number, so the enumerators must keep their values for old records to stay
  // readable.
  os.writeWord32(static_cast<uint32>(s->equilibrium_));
}
