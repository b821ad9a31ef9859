/*
 * Holds a density and a Young's modulus per material and checks them against limits that depend on
 * the kind. The shared checks call virtual limit functions, so one base implementation serves
 * steel, concrete and custom materials. Loading registry defaults goes through the setters and
 * therefore through these checks. Stream records keep the two values in a fixed order inside the
 * base part of each kind's record. CreateForModulus works the other way round: it starts from the
 * values and finds a kind that accepts them.
 */
#include "material.h"

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>

#include "exceptions.h"
#include "materialdll.h"
#include "qvndll.h"
#include "regvalue.h"
#include "units.h"

namespace {

using SI = SIUnits<double>;
using IMP = ImperialUnits<double>;

const TStreamableClass steelRegistration("Steel", &Steel::Build);
const TStreamableClass concreteRegistration("Concrete", &Concrete::Build);
const TStreamableClass customRegistration("CustomMaterial", &CustomMaterial::Build);

// Value and unit share the type Q, so a density cannot be printed in a modulus unit. With GPa as
// the unit, 210e9 prints as 210.
template <class Q>
void PrintLine(std::ostream &os, const std::string &label, const Q &value, const Q &unit) {
  os << label << " = " << value.ConvertTo(unit) << '\n';
}

// The kind's key as prefix lets several kinds share one registry key: steel uses "SteelDensity",
// concrete "ConcreteDensity".
std::string ValueName(const Material &m, const char *what) { return m.Key() + what; }

}  // namespace

// Steel: EN 1993-1-1 3.2.6 (E = 210 GPa), EN 1991-1-1 Table A.4 (77 to
// 78.5 kN/m^3).
const Density_t Steel::minDensity(7500.0);
const Density_t Steel::maxDensity(8100.0);
const Density_t Steel::defDensity(7850.0);
const Modulus_t Steel::minYoungsModulus(190e9);
const Modulus_t Steel::maxYoungsModulus(220e9);
const Modulus_t Steel::defYoungsModulus(210e9);
// Concrete: Ecm of C30/37, EN 1992-1-1 Table 3.1; EN 1991-1-1 Table A.1
// (normal-weight reinforced concrete 25 kN/m^3, plain 24 kN/m^3).
const Density_t Concrete::minDensity(1500.0);
const Density_t Concrete::maxDensity(3000.0);
const Density_t Concrete::defDensity(2400.0);
const Modulus_t Concrete::minYoungsModulus(5e9);
// Moduli between 60 GPa and steel's 190 GPa belong to neither kind, so CreateForModulus makes 100
// GPa a custom material.
const Modulus_t Concrete::maxYoungsModulus(60e9);
const Modulus_t Concrete::defYoungsModulus(33e9);
const Density_t CustomMaterial::defDensity(2400.0);
const Modulus_t CustomMaterial::defYoungsModulus(33e9);

// Material

Material &Material::operator=(const Material &other) {
  // The values are taken over without a range check, so they must already suit this object's kind.
  if (this == &other) return *this;
  density_ = other.density_;
  modulus_ = other.modulus_;
  return *this;
}

Material::~Material() = default;

bool Material::IsValidDensity(const Density_t &d) const {
  const double v = d.Value();
  // The test v > 0 is what refuses zero for a custom material, whose lower limit of 0 would let it
  // pass. isfinite turns away NaN and the infinities.
  return std::isfinite(v) && v > 0 && d >= MinDensity() && d <= MaxDensity();
}

bool Material::IsValidYoungsModulus(const Modulus_t &e) const {
  const double v = e.Value();
  return std::isfinite(v) && v > 0 && e >= MinYoungsModulus() && e <= MaxYoungsModulus();
}

void Material::Density(const Density_t &d) {
  // Checking before assigning leaves the old value in place when the setter throws.
  if (!IsValidDensity(d)) throw InvalidInput("Material::Density", d.Value());
  density_ = d;
}

void Material::YoungsModulus(const Modulus_t &e) {
  if (!IsValidYoungsModulus(e)) throw InvalidInput("Material::YoungsModulus", e.Value());
  modulus_ = e;
}

void Material::LoadDefaults(const TRegKey &key) {
  // The current value is the fallback, so an entry absent from the registry changes nothing. The
  // temporary name string lives to the end of the statement, which keeps its c_str() valid through
  // Get().
  Density(RegQuantity<Density_t>(key, ValueName(*this, "Density").c_str(), density_).Get());
  YoungsModulus(RegQuantity<Modulus_t>(key, ValueName(*this, "YoungsModulus").c_str(), modulus_).Get());
}

void Material::SaveDefaults(const TRegKey &key) const { SaveValues(key, modulus_, density_); }

// The base has no default constants and writes the current values; the kinds override this with
// their own.
void Material::SaveFactoryDefaults(const TRegKey &key) const { SaveValues(key, modulus_, density_); }

void Material::SaveValues(const TRegKey &key, const Modulus_t &e, const Density_t &d) const {
  const std::string dn = ValueName(*this, "Density"), en = ValueName(*this, "YoungsModulus");
  RegQuantity<Density_t>(key, dn.c_str(), d).Set(d);
  RegQuantity<Modulus_t>(key, en.c_str(), e).Set(e);
}

void Material::PrintProperties(std::ostream &os, const OutputParams &params) const {
  os << QVNDLL::Instance()->LoadString(129) << " = " << Type() << '\n';
  PrintLine(os, MaterialString(MaterialStrings::DensityLabel), density_,
            QuantityUIHelper<Density_t>(params.si).OutputUnits());
  // The modulus has its own helper, which selects GPa or tonf/ft^2 instead of the general units of
  // its quantity type.
  PrintLine(os, MaterialString(MaterialStrings::YoungsModulusLabel), modulus_,
            ModulusUIHelper(params.si).OutputUnits());
}

ipstream &Material::readPtr(ipstream &is, Material *&m) {
  // Cleared first, so the caller holds null and no stale pointer if the read throws.
  m = nullptr;
  m = ReadTypedPointer<Material>(is, "Material");
  return is;
}

opstream &Material::writePtr(opstream &os, const Material *m) {
  os.writeObjectPointer(m);
  return os;
}

// Tries steel, concrete, then custom, and the first kind that accepts the modulus decides. The
// caller owns the result; null means that no kind takes the pair.
Material *Material::CreateForModulus(const Modulus_t &e, const Density_t &d) {
  std::unique_ptr<Material> kinds[] = {std::make_unique<Steel>(), std::make_unique<Concrete>(),
                                       std::make_unique<CustomMaterial>()};
  for (auto &kind : kinds) {
    if (!kind->IsValidYoungsModulus(e)) continue;
    // A refused density leads straight to custom, without trying the remaining kinds: 205 GPa with
    // 2400 kg/m^3 passes steel's modulus check, fails its density check and becomes custom. A
    // density of -1 fails custom too and gives null.
    if (!kind->IsValidDensity(d)) {
      CustomMaterial custom;
      if (!custom.IsValidDensity(d)) return nullptr;
      return new CustomMaterial(e, d);
    }
    // Both values have just passed this kind's checks, so the fields are set directly.
    kind->modulus_ = e;
    kind->density_ = d;
    // release() hands this object to the caller; the array still destroys the other two.
    return kind.release();
  }
  return nullptr;
}

void *Material::Streamer::Read(ipstream &is, uint32) const {
  // Has to precede the reads, which write through object_.
  if (!object_) is.Fail("record of another class read as a material");
  Density_t::readRef(is, object_->density_);
  Modulus_t::readRef(is, object_->modulus_);
  return object_;
}

void Material::Streamer::Write(opstream &os) const {
  // Density before modulus, matching Read; changing the order in one place alone would swap the
  // values.
  Density_t::writeRef(os, object_->density_);
  Modulus_t::writeRef(os, object_->modulus_);
}

// The kinds

#define BASTRA_MATERIAL_KIND_BODY(Class)                                                    \
  TStreamer *Class::Build(TStreamableBase *obj) { return BuildStreamer<Class>(obj); }       \
  void *Class::Streamer::Read(ipstream &is, uint32) const {                                 \
    if (!object_) is.Fail("record of another class read as " #Class);                       \
    ReadBaseObject<Material>(object_, is);                                                  \
    return object_;                                                                         \
  }                                                                                         \
  void Class::Streamer::Write(opstream &os) const { WriteBaseObject<Material>(object_, os); } \
  ipstream &Class::readRef(ipstream &is, Class &m) {                                        \
    TStreamableBase *p = &m;                                                                \
    is.readObject(p);                                                                       \
    return is;                                                                              \
  }                                                                                         \
  opstream &Class::writeRef(opstream &os, const Class &m) {                                 \
    os.writeObject(&m);                                                                     \
    return os;                                                                              \
  }

// The kinds add no data of their own, so each record wraps just the Material part. readRef fills
// an existing object in place. A further kind needs a line here and a registration at the top.
BASTRA_MATERIAL_KIND_BODY(Steel)
BASTRA_MATERIAL_KIND_BODY(Concrete)
BASTRA_MATERIAL_KIND_BODY(CustomMaterial)

Steel::Steel() : Material(defYoungsModulus, defDensity) {}
Steel::Steel(const Modulus_t &e, const Density_t &d) : Material(e, d) {
  // The check belongs here and not in Material's constructor, where virtual calls would not yet
  // reach Steel's limits.
  if (!IsValid()) throw InvalidObject("C'tor", "Steel");
}
std::string Steel::Type() const { return MaterialString(MaterialStrings::SteelName); }
// Writes the constants, whatever values this object currently holds.
void Steel::SaveFactoryDefaults(const TRegKey &key) const { SaveValues(key, defYoungsModulus, defDensity); }

Concrete::Concrete() : Material(defYoungsModulus, defDensity) {}
Concrete::Concrete(const Modulus_t &e, const Density_t &d) : Material(e, d) {
  if (!IsValid()) throw InvalidObject("C'tor", "Concrete");
}
std::string Concrete::Type() const { return MaterialString(MaterialStrings::ConcreteName); }
void Concrete::SaveFactoryDefaults(const TRegKey &key) const {
  SaveValues(key, defYoungsModulus, defDensity);
}

CustomMaterial::CustomMaterial() : Material(defYoungsModulus, defDensity) {}
CustomMaterial::CustomMaterial(const Modulus_t &e, const Density_t &d) : Material(e, d) {
  if (!IsValid()) throw InvalidObject("C'tor", "CustomMaterial");
}
// A display text, "Custom Material", distinct from the key "CustomMaterial" used in registry value
// names.
std::string CustomMaterial::Type() const { return MaterialString(MaterialStrings::CustomName); }
// The limit itself is excluded, since the validity checks also demand a value above zero.
Density_t CustomMaterial::MinDensity() const { return Density_t(0.0); }
Density_t CustomMaterial::MaxDensity() const { return Density_t(std::numeric_limits<double>::max()); }
Modulus_t CustomMaterial::MinYoungsModulus() const { return Modulus_t(0.0); }
Modulus_t CustomMaterial::MaxYoungsModulus() const { return Modulus_t(std::numeric_limits<double>::max()); }
void CustomMaterial::SaveFactoryDefaults(const TRegKey &key) const {
  SaveValues(key, defYoungsModulus, defDensity);
}

// ModulusUIHelper

Modulus_t ModulusUIHelper::DefaultSI() const { return SI::GPa; }
Modulus_t ModulusUIHelper::DefaultImperial() const { return IMP::tonf_per_ft2; }
