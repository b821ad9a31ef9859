/*
 * Implements the interchangeable rules that a design standard creates for unplanned excavation,
 * for applying a safety factor to pressures and for the depth of tension cracks. Each family has
 * an abstract part with the stream functions: the Ptr pair handles pointer records and the Ref
 * pair an object that already exists. The concrete kinds are registered by name with their Build
 * functions at start-up. A kind's record begins with its family's part, which is empty, and only
 * CustomOverdig adds fields after it.
 */
#include "strategies.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <ostream>

#include "engobj.h"
#include "exceptions.h"
#include "standarddll.h"
#include "stdstreaming.h"

namespace {

// "%g", with a decimal point whatever the user's locale.
std::string Number(double v) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  // Six significant digits without padding: 0.5 stays "0.5" and 12.3456789 becomes "12.3457".
  os << std::setprecision(6) << v;
  return os.str();
}

// Registrations of every strategy kind, made when the library starts.
const TStreamableClass regNoOverdig("NoOverdig", &NoOverdig::Build);
const TStreamableClass regOverdigMin("Overdig10PcntMinHalfMetre", &Overdig10PcntMinHalfMetre::Build);
const TStreamableClass regOverdigMax("Overdig10PcntMaxHalfMetre", &Overdig10PcntMaxHalfMetre::Build);
const TStreamableClass regCustomOverdig("CustomOverdig", &CustomOverdig::Build);
const TStreamableClass regGross("GrossPrMethod", &GrossPrMethod::Build);
const TStreamableClass regNett("NettPrMethod", &NettPrMethod::Build);
const TStreamableClass regRevised("RevisedMethod", &RevisedMethod::Build);
const TStreamableClass regStrength("StrengthFactorMethod", &StrengthFactorMethod::Build);
const TStreamableClass regNoCrack("NoCrack", &NoCrack::Build);
const TStreamableClass regHalfCrack("HalfHeightCrack", &HalfHeightCrack::Build);
const TStreamableClass regFullCrack("FullHeightCrack", &FullHeightCrack::Build);
const TStreamableClass regUnlimitedCrack("UnlimitedCrack", &UnlimitedCrack::Build);

}  // namespace

// The streamer and build function of a kind without fields.
#define BASTRA_STRATEGY_KIND_STREAM(Class, Base)                                          \
  TStreamer *Class::Build(TStreamableBase *obj) { return BuildStreamer<Class>(obj); } \
  void *Class::Streamer::Read(ipstream &is, uint32) const {                               \
    ReadBaseObject<Base>(object_, is);                                                    \
    return object_;                                                                       \
  }                                                                                       \
  void Class::Streamer::Write(opstream &os) const { WriteBaseObject<Base>(object_, os); }

// ------------------------------------------------------------- Overdig

Overdig::~Overdig() = default;

void Overdig::Print(std::ostream &os, const OutputParams &) const {
  os << StandardString(StandardStrings::UnplannedExcavation) << " = " << Type();
}

// Takes a percentage of h, raises it to the minimum and then cuts it to the maximum, so the
// maximum wins if the two conflict. With 10 percent, a minimum of 0 and a maximum of 0.5, h = 3
// gives 0.3, while h = 8 gives 0.8, cut to 0.5.
Length_t Overdig::operator()(const Length_t &h) const {
  double e = Percent().Value() * h.Value() / 100.0;
  e = std::max(Minimum().Value(), e);
  return Length_t(std::min(Maximum().Value(), e));
}

ipstream &Overdig::readPtr(ipstream &is, Overdig *&o) {
  // Cleared first, so that a read that throws leaves the caller with null and not with an old
  // pointer.
  o = nullptr;
  o = ReadTypedPointer<Overdig>(is, "Overdig");
  return is;
}

opstream &Overdig::writePtr(opstream &os, const Overdig *o) {
  os.writeObjectPointer(o);
  return os;
}

ipstream &Overdig::readRef(ipstream &is, Overdig &o) {
  // The record is read into the existing object. The separate variable is needed because
  // readObject takes a pointer of the base type, as the streams know no Overdig.
  TStreamableBase *p = &o;
  is.readObject(p);
  return is;
}

opstream &Overdig::writeRef(opstream &os, const Overdig &o) {
  os.writeObject(&o);
  return os;
}

// The family has no fields, so nothing is read here. The concrete kinds still call this through
// ReadBaseObject, matching the base part that their Write puts out.
void *Overdig::Streamer::Read(ipstream &is, uint32) const {
  if (!object_) is.Fail("record of another class read as an unplanned excavation");
  return object_;
}

void Overdig::Streamer::Write(opstream &) const {}

std::string NoOverdig::Type() const { return StandardString(StandardStrings::NoOverdigName); }
std::string Overdig10PcntMinHalfMetre::Type() const { return StandardString(StandardStrings::OverdigMinName); }
// Infinity as the maximum means that the final cut in operator() never takes effect for this kind.
Length_t Overdig10PcntMinHalfMetre::Maximum() const { return Length_t(HUGE_VAL); }
std::string Overdig10PcntMaxHalfMetre::Type() const { return StandardString(StandardStrings::OverdigMaxName); }

BASTRA_STRATEGY_KIND_STREAM(NoOverdig, Overdig)
BASTRA_STRATEGY_KIND_STREAM(Overdig10PcntMinHalfMetre, Overdig)
BASTRA_STRATEGY_KIND_STREAM(Overdig10PcntMaxHalfMetre, Overdig)

std::string CustomOverdig::Type() const {
  // The wording comes from the string resource, which carries the placeholders PERCENT, MIN and
  // MAX; the current values are put in their place at each call.
  std::string text = StandardString(StandardStrings::CustomOverdigName);
  Exception::ReplacePlaceholder(text, "PERCENT", Number(percent_.Value()));
  Exception::ReplacePlaceholder(text, "MIN", Number(minimum_.Value()));
  Exception::ReplacePlaceholder(text, "MAX", Number(maximum_.Value()));
  return text;
}

// The maximum comes before the minimum, and as both are lengths the compiler does not notice a
// swap. All checks run before the first assignment, so a refused call leaves the old values
// intact.
void CustomOverdig::Set(const Ratio_t &percent, const Length_t &maximum, const Length_t &minimum) {
  if (!IsValidPercent(percent)) throw InvalidInput("CustomOverdig::Set(pcnt,...,...)", percent.Value());
  if (!IsValidMaximum(maximum)) throw InvalidInput("CustomOverdig::Set(...,max,...)", maximum.Value());
  if (!IsValidMinimum(minimum)) throw InvalidInput("CustomOverdig::Set(...,...,min)", minimum.Value());
  // Equal limits are accepted and fix the result at that length. A maximum of 0.5 with a minimum
  // of 1.0 throws, reporting 0.5.
  if (maximum < minimum) throw InvalidInput("CustomOverdig::Set(...,max,min)", maximum.Value());
  percent_ = percent;
  maximum_ = maximum;
  minimum_ = minimum;
}

TStreamer *CustomOverdig::Build(TStreamableBase *obj) { return BuildStreamer<CustomOverdig>(obj); }

void *CustomOverdig::Streamer::Read(ipstream &is, uint32 version) const {
  ReadBaseObject<Overdig>(custom_, is);
  Ratio_t percent;
  Length_t maximum, minimum;
  // The layout changed in two steps. Up to version 2 the percentage is a 32-bit whole number, from
  // 3 a quantity record. The lengths are bare doubles up to version 1 and quantity records from 2,
  // so a version 2 record mixes both forms.
  if (version >= 3) {
    ReadFinite(is, percent, "percentage of the unplanned excavation");
  } else {
    percent = Ratio_t(static_cast<double>(is.readWord32()));
  }
  if (version <= 1) {
    maximum = Length_t(ReadFiniteDouble(is, "greatest unplanned excavation"));
    minimum = Length_t(ReadFiniteDouble(is, "least unplanned excavation"));
  } else {
    ReadFinite(is, maximum, "greatest unplanned excavation");
    ReadFinite(is, minimum, "least unplanned excavation");
  }
  // Stored only after all three values have been read, so a failure midway does not leave a
  // mixture of old and new fields.
  custom_->percent_ = percent;
  custom_->maximum_ = maximum;
  custom_->minimum_ = minimum;
  return custom_;
}

// Writes the newest layout, with quantity records throughout; the order of percentage, maximum,
// minimum must match Read.
void CustomOverdig::Streamer::Write(opstream &os) const {
  WriteBaseObject<Overdig>(custom_, os);
  Ratio_t::writeRef(os, custom_->percent_);
  Length_t::writeRef(os, custom_->maximum_);
  Length_t::writeRef(os, custom_->minimum_);
}

// ------------------------------------------------------------- FosMethod

FosMethod::~FosMethod() = default;

// By default water pressures pass through as they are and the factor is ignored. NettPrMethod
// replaces this with the difference of the two.
PressurePair FosMethod::NettDesignWaterPr(const Pressure_t &a, const Pressure_t &p, const Ratio_t &) const {
  return {a, p};
}

ipstream &FosMethod::readPtr(ipstream &is, FosMethod *&m) {
  m = nullptr;
  m = ReadTypedPointer<FosMethod>(is, "FosMethod");
  return is;
}

opstream &FosMethod::writePtr(opstream &os, const FosMethod *m) {
  os.writeObjectPointer(m);
  return os;
}

ipstream &FosMethod::readRef(ipstream &is, FosMethod &m) {
  TStreamableBase *p = &m;
  is.readObject(p);
  return is;
}

opstream &FosMethod::writeRef(opstream &os, const FosMethod &m) {
  os.writeObject(&m);
  return os;
}

void *FosMethod::Streamer::Read(ipstream &is, uint32) const {
  if (!object_) is.Fail("record of another class read as a factor-of-safety method");
  return object_;
}

void FosMethod::Streamer::Write(opstream &) const {}

std::string GrossPrMethod::Type() const { return StandardString(StandardStrings::GrossPrName); }

PressurePair GrossPrMethod::NettDesignEarthPr(const Pressure_t &a, const Pressure_t &p, const Pressure_t &,
                                              const Ratio_t &F) const {
  // Only p is reduced: a = 20, p = 90 and F = 1.5 give 20 and 60. F is used as a divisor as it
  // stands, so it must not be zero.
  return {a, p / F.Value()};
}

std::string NettPrMethod::Type() const { return StandardString(StandardStrings::NettPrName); }

// The difference never goes below zero, so calling this with both orders of the same pair leaves
// at most one result above zero.
Pressure_t NettPrMethod::Nett(const Pressure_t &x, const Pressure_t &y) const {
  return x > y ? x - y : Pressure_t(0.0);
}

PressurePair NettPrMethod::NettDesignEarthPr(const Pressure_t &a, const Pressure_t &p, const Pressure_t &,
                                             const Ratio_t &F) const {
  // The factor divides only what p has over a. With F = 1.5, a = 20 and p = 80 give 0 and 40,
  // while a = 80 and p = 20 give 60 and 0.
  return {Nett(a, p), Nett(p, a) / F.Value()};
}

PressurePair NettPrMethod::NettDesignWaterPr(const Pressure_t &a, const Pressure_t &p, const Ratio_t &) const {
  // Nets water in the same way as earth pressure, but without dividing by the factor.
  return {Nett(a, p), Nett(p, a)};
}

std::string RevisedMethod::Type() const { return StandardString(StandardStrings::RevisedName); }

PressurePair RevisedMethod::NettDesignEarthPr(const Pressure_t &a, const Pressure_t &p, const Pressure_t &q,
                                              const Ratio_t &F) const {
  // Caps a at q and takes the excess off p before dividing. For a = 50, q = 30, p = 120 and F = 2
  // the excess is 20, giving 30 and 100 / 2 = 50. When a equals q both branches give the same
  // result.
  if (a > q) return {q, (p - (a - q)) / F.Value()};
  return {a, p / F.Value()};
}

std::string StrengthFactorMethod::Type() const { return StandardString(StandardStrings::StrengthFactorName); }

PressurePair StrengthFactorMethod::NettDesignEarthPr(const Pressure_t &a, const Pressure_t &p, const Pressure_t &,
                                                     const Ratio_t &) const {
  // Neither q nor F has an effect here; the pressures come back unchanged.
  return {a, p};
}

BASTRA_STRATEGY_KIND_STREAM(GrossPrMethod, FosMethod)
BASTRA_STRATEGY_KIND_STREAM(NettPrMethod, FosMethod)
BASTRA_STRATEGY_KIND_STREAM(RevisedMethod, FosMethod)
BASTRA_STRATEGY_KIND_STREAM(StrengthFactorMethod, FosMethod)

// ------------------------------------------------------------- CrackExtent

CrackExtent::~CrackExtent() = default;

// Prints the bare name without a label, unlike Overdig::Print, so the name has to make sense as a
// line of its own.
void CrackExtent::Print(std::ostream &os, const OutputParams &) const { os << Type(); }

ipstream &CrackExtent::readPtr(ipstream &is, CrackExtent *&c) {
  c = nullptr;
  c = ReadTypedPointer<CrackExtent>(is, "CrackExtent");
  return is;
}

opstream &CrackExtent::writePtr(opstream &os, const CrackExtent *c) {
  os.writeObjectPointer(c);
  return os;
}

ipstream &CrackExtent::readRef(ipstream &is, CrackExtent &c) {
  TStreamableBase *p = &c;
  is.readObject(p);
  return is;
}

opstream &CrackExtent::writeRef(opstream &os, const CrackExtent &c) {
  os.writeObject(&c);
  return os;
}

void *CrackExtent::Streamer::Read(ipstream &is, uint32) const {
  if (!object_) is.Fail("record of another class read as a tension-crack rule");
  return object_;
}

void CrackExtent::Streamer::Write(opstream &) const {}

std::string NoCrack::Type() const { return StandardString(StandardStrings::NoCrackName); }
std::string HalfHeightCrack::Type() const { return StandardString(StandardStrings::HalfHeightCrackName); }
std::string FullHeightCrack::Type() const { return StandardString(StandardStrings::FullHeightCrackName); }
std::string UnlimitedCrack::Type() const { return StandardString(StandardStrings::UnlimitedCrackName); }
// Infinity stands for no limit, whatever height is passed in.
Length_t UnlimitedCrack::MaxTensionCrackDepth(const Length_t &) const { return Length_t(HUGE_VAL); }

// These kinds have no fields, so their records consist of the family's part alone.
BASTRA_STRATEGY_KIND_STREAM(NoCrack, CrackExtent)
BASTRA_STRATEGY_KIND_STREAM(HalfHeightCrack, CrackExtent)
BASTRA_STRATEGY_KIND_STREAM(FullHeightCrack, CrackExtent)
BASTRA_STRATEGY_KIND_STREAM(UnlimitedCrack, CrackExtent)
