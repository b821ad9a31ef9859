#include <cmath>
#include <ostream>
#include <typeinfo>

#include "common.h"
#include "exceptions.h"
#include "linestrip.h"
#include "pointarea.h"
#include "regvalue.h"
#include "surchargedll.h"
#include "surchmethod.h"

using namespace surch;

Ratio FiniteSurcharge::def_reflection(2.0);
Ratio FiniteSurcharge::min_reflection(1.0);
Ratio FiniteSurcharge::max_reflection(2.0);
Length FiniteSurcharge::def_interval(0.25);
Length FiniteSurcharge::interval(0.25);

FiniteSurcharge::FiniteSurcharge(StreamableInit i) : Surcharge(i) {}

FiniteSurcharge::FiniteSurcharge(const std::string &name, const Length &depth, Action::Duration duration,
                                 Action::Effect effect, const Ratio &reflection, SurchargeMethod *method)
    : Surcharge(name, depth, duration, effect), method_(method), reflection_(reflection) {
  if (!method_) method_.reset(new HybridElastic);
  if (!FiniteSurcharge::IsValid()) throw InvalidObject("C'tor", "FiniteSurcharge");
}

FiniteSurcharge::FiniteSurcharge(const FiniteSurcharge &other)
    : Surcharge(other), method_(other.method_ ? other.method_->Clone() : nullptr), reflection_(other.reflection_) {}

FiniteSurcharge &FiniteSurcharge::operator=(const FiniteSurcharge &other) {
  if (this != &other) {
    Surcharge::operator=(other);
    method_.reset(other.method_ ? other.method_->Clone() : nullptr);
    reflection_ = other.reflection_;
  }
  return *this;
}

FiniteSurcharge::~FiniteSurcharge() = default;

bool FiniteSurcharge::IsValid() const {
  return Surcharge::IsValid() && IsValidReflection(reflection_) && IsValidInterval(interval);
}

void FiniteSurcharge::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Surcharge::PrintProperties(os, params);
  if (method_) method_->PrintProperties(os, params);
  if (PrintsReflection())
    os << SurchargeString(SurchargeStrings::ReflectionLabel) << " = " << reflection_.Value() << '\n';
}

void FiniteSurcharge::LoadDefaults(const TRegKey &key) {
  Surcharge::LoadDefaults(key);
  Reflection(RegQuantity<Ratio>(key, "Reflection", def_reflection).Get());
  Interval(RegQuantity<Length>(key, "Interval", def_interval).Get());
}

void FiniteSurcharge::SaveDefaults(const TRegKey &key) const {
  Surcharge::SaveDefaults(key);
  RegQuantity<Ratio>(key, "Reflection", def_reflection).Set(reflection_);
  RegQuantity<Length>(key, "Interval", def_interval).Set(interval);
}

void FiniteSurcharge::SaveFactoryDefaults(const TRegKey &key) const {
  Surcharge::SaveFactoryDefaults(key);
  RegQuantity<Ratio>(key, "Reflection", def_reflection).Set(def_reflection);
  RegQuantity<Length>(key, "Interval", def_interval).Set(def_interval);
}

void FiniteSurcharge::Method(SurchargeMethod *method) {
  if (!method || method == method_.get()) return;
  method_.reset(method);
}

void FiniteSurcharge::Reflection(const Ratio &reflection) {
  if (!IsValidReflection(reflection)) throw InvalidInput("FiniteSurcharge::Reflection", reflection.Value());
  reflection_ = reflection;
}

bool FiniteSurcharge::IsValidInterval(const Length &value) {
  // The analysis steps through the depth by the interval: it must advance.
  return value.Value() > 0 && std::isfinite(value.Value());
}

void FiniteSurcharge::Interval(const Length &value) {
  if (!IsValidInterval(value)) throw InvalidInput("FiniteSurcharge::Interval", value.Value());
  interval = value;
}

Pressure FiniteSurcharge::MethodVertStress(const Length &depth, const Ratio &K, const Ratio &nu,
                                           const Length &excavation) const {
  return method_->VertStressAt(*this, depth, K, nu, excavation);
}

Pressure FiniteSurcharge::MethodHorzStress(const Length &depth, const Ratio &K, const Ratio &nu,
                                           const Length &excavation) const {
  return method_->HorzStressAt(*this, depth, K, nu, excavation);
}

namespace {
// The kinds whose stress queries are exactly their method's.
bool AsksMethod(const Surcharge &s) {
  const std::type_info &t = typeid(s);
  return t == typeid(ParaStripSurcharge) || t == typeid(PerpStripSurcharge) || t == typeid(ParaLineSurcharge) ||
         t == typeid(PerpLineSurcharge) || t == typeid(AreaSurcharge) || t == typeid(PointSurcharge);
}
}  // namespace

void FiniteSurcharge::StressesAt(const Length &depth, const Ratio &K, const Ratio &nu, const Length &excavation,
                                 Pressure &vertical, Pressure &horizontal) const {
  if (AsksMethod(*this))
    method_->StressesAt(*this, depth, K, nu, excavation, vertical, horizontal);
  else
    Surcharge::StressesAt(depth, K, nu, excavation, vertical, horizontal);
}

// The method is never shared: a record that points at a method another
// surcharge already holds (only a damaged file does) gets a copy of it, and
// a record without one the hybrid elastic method, as the constructor gives.
void *FiniteSurcharge::Streamer::Read(ipstream &is, uint32 version) const {
  ReadBaseObject<Surcharge>(finite_, is);
  TStreamableBase *p = nullptr;
  bool isNew = false;
  is.readObjectPointer(p, isNew);
  SurchargeMethod *method = dynamic_cast<SurchargeMethod *>(p);
  if (p && !method) {
    std::string found = p->StreamableName();
    if (isNew) is.Discard(p);
    is.Fail("expected an object of class SurchargeMethod, found " + found);
  }
  if (!method)
    method = new HybridElastic;
  else if (!isNew)
    method = method->Clone();
  finite_->method_.reset(method);

  double readInterval = 0;
  if (version >= 3) {
    ReadChecked(is, "FiniteSurcharge", finite_->reflection_, "reflection");
    Length &read = Discarded<Length>();
    Length::readRef(is, read);
    readInterval = read.Value();
  } else {
    finite_->reflection_ = version == 2 ? Ratio(ReadOldDouble(is, "FiniteSurcharge", "reflection")) : def_reflection;
    is >> readInterval;
  }
  CheckRange(is, "FiniteSurcharge", finite_->IsValidReflection(finite_->reflection_), "reflection",
             finite_->reflection_.Value());
  // A refused interval leaves the program's interval as it was.
  if (IsValidInterval(Length(readInterval))) interval = Length(readInterval);
  return finite_;
}

void FiniteSurcharge::Streamer::Write(opstream &os) const {
  WriteBaseObject<Surcharge>(finite_, os);
  SurchargeMethod::writePtr(os, finite_->method_.get());
  Ratio::writeRef(os, finite_->reflection_);
  Length::writeRef(os, interval);
}
