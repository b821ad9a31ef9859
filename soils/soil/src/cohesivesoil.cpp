#include <cmath>
#include <ostream>

#include "exceptions.h"
#include "regvalue.h"
#include "soil.h"
#include "soildll.h"
#include "soilui.h"
#include "soilprint.h"

// ---- GranularSoil

void GranularSoil::Streamer::Write(opstream &os) const { WriteBaseObject<Soil>(GetObject(), os); }

void *GranularSoil::Streamer::Read(ipstream &is, uint32) const {
  ReadBaseObject<Soil>(GetObject(), is);
  return GetObject();
}

ipstream &GranularSoil::readPtr(ipstream &is, GranularSoil *&soil) {
  soil = ReadTypedPointer<GranularSoil>(is, "GranularSoil");
  return is;
}
ipstream &GranularSoil::readRef(ipstream &is, GranularSoil &soil) { return Soil::readRef(is, soil); }
opstream &GranularSoil::writePtr(opstream &os, const GranularSoil *soil) { return Soil::writePtr(os, soil); }
opstream &GranularSoil::writeRef(opstream &os, const GranularSoil &soil) { return Soil::writeRef(os, soil); }

// ---- CohesiveSoil

const Soil::Pressure CohesiveSoil::def_strength(20000.0);

CohesiveSoil::CohesiveSoil(const std::string &name) : Soil(name), strength_(def_strength) {}

CohesiveSoil::CohesiveSoil(const std::string &name, unsigned int soilClass, unsigned int state,
                           FailureState failure, const Weight_t &dryWeight, const Weight_t &wetWeight,
                           const Angle &friction, const Pressure &cohesion, const Pressure &strength,
                           const Weight_t &strengthIncrease, const Length &referenceLevel, bool fissured)
    : Soil(name, soilClass, state, failure, dryWeight, wetWeight, friction, cohesion),
      strength_(strength),
      increase_(strengthIncrease),
      datum_(referenceLevel),
      fissured_(fissured) {}

CohesiveSoil::CohesiveSoil(const CohesiveSoil &other) : Soil(other) { Init(other); }

CohesiveSoil &CohesiveSoil::operator=(const CohesiveSoil &other) {
  if (this != &other) {
    Soil::operator=(other);
    Init(other);
  }
  return *this;
}

void CohesiveSoil::Init(const CohesiveSoil &o) {
  strength_ = o.strength_;
  datum_ = o.datum_;
  increase_ = o.increase_;
  fissured_ = o.IsFissured();
}

void CohesiveSoil::Copy(const EngineeringObject &other) { *this = dynamic_cast<const CohesiveSoil &>(other); }

void CohesiveSoil::ReadDatabase() const {
  EmptyCache();
  Soil::ReadDatabase();
  EmptyCache();
  DatabaseData strength, increase;
  GetDatabaseProperties("Undrained Strength", StrengthIndex(), &strength);
  GetDatabaseProperties("Strength Increase", StrengthIndex(), &increase);
  strengthEntry_ = strength;
  increaseEntry_ = increase;
  MarkCacheFilled();
}

void CohesiveSoil::Strength(const Pressure &strength, const Weight_t &increase, const Length &level) {
  static const char where[] = "CohesiveSoil::Strength";
  if (!IsValidStrength(strength)) throw InvalidInput(SoilString(SoilStrings::StrengthMsg), where, strength.Value());
  if (!IsValidStrengthIncrease(increase))
    throw InvalidInput(SoilString(SoilStrings::StrengthIncreaseMsg), where, increase.Value());
  strength_ = strength;
  increase_ = increase;
  datum_ = level;
}

CohesiveSoil::Pressure CohesiveSoil::StrengthAt(const Length &level) const {
  if (increase_.Value() == 0) return Pressure(strength_.Value());
  if (level < datum_) {
    std::string text = SoilString(SoilStrings::StrengthAtMsg);
    Exception::ReplacePlaceholder(text, "%NAME", Name());
    throw InvalidInput(text + Exception::ToText(level.Value()) + " m", "CohesiveSoil::StrengthAt",
                       level.Value());
  }
  return Pressure(strength_.Value() + (level - datum_).Value() * increase_.Value());
}

CohesiveSoil::Pressure CohesiveSoil::DesignStrengthAt(const Length &level, const Ratio &factor) const {
  return Pressure(StrengthAt(level).Value() / factor.Value());
}

bool CohesiveSoil::IsValidStrength(const Pressure &s) const {
  return CheckValueAgainstDatabase(strengthEntry_, &DatabaseData::IsValid, s.Value());
}
bool CohesiveSoil::IsNormalStrength(const Pressure &s) const {
  return CheckValueAgainstDatabase(strengthEntry_, &DatabaseData::IsNormal, s.Value());
}
bool CohesiveSoil::IsValidStrengthIncrease(const Weight_t &i) const {
  return CheckValueAgainstDatabase(increaseEntry_, &DatabaseData::IsValid, i.Value());
}
bool CohesiveSoil::IsNormalStrengthIncrease(const Weight_t &i) const {
  return CheckValueAgainstDatabase(increaseEntry_, &DatabaseData::IsNormal, i.Value());
}

bool CohesiveSoil::IsValid() const {
  return Soil::IsValid() && IsValidStrength(strength_) && IsValidStrengthIncrease(increase_);
}

#define STRENGTH_RANGE(Type, Name, entry, member) \
  CohesiveSoil::Type CohesiveSoil::Name() const { return Type(GetDatabaseValue(entry, &DatabaseData::member)); }
STRENGTH_RANGE(Pressure, ExtMinStrength, strengthEntry_, ExtMin)
STRENGTH_RANGE(Pressure, NormMinStrength, strengthEntry_, NormMin)
STRENGTH_RANGE(Pressure, DefaultStrength, strengthEntry_, Default)
STRENGTH_RANGE(Pressure, NormMaxStrength, strengthEntry_, NormMax)
STRENGTH_RANGE(Pressure, ExtMaxStrength, strengthEntry_, ExtMax)
STRENGTH_RANGE(Weight_t, ExtMinStrengthIncrease, increaseEntry_, ExtMin)
STRENGTH_RANGE(Weight_t, NormMinStrengthIncrease, increaseEntry_, NormMin)
STRENGTH_RANGE(Weight_t, DefaultStrengthIncrease, increaseEntry_, Default)
STRENGTH_RANGE(Weight_t, NormMaxStrengthIncrease, increaseEntry_, NormMax)
STRENGTH_RANGE(Weight_t, ExtMaxStrengthIncrease, increaseEntry_, ExtMax)

void CohesiveSoil::LoadDefaults(const TRegKey &key) {
  Soil::LoadDefaults(key);
  Weight_t increase = RegQuantity<Weight_t>(key, "StrengthIncrease", DefaultStrengthIncrease()).Get();
  Pressure strength = RegQuantity<Pressure>(key, "UndrainedStrength", DefaultStrength()).Get();
  // Values saved at another state may lie outside this entry.
  if (!IsValidStrength(strength)) strength = DefaultStrength();
  if (!IsValidStrengthIncrease(increase)) increase = DefaultStrengthIncrease();
  Strength(strength, increase, Length(0.0));
}

void CohesiveSoil::SaveDefaults(const TRegKey &key) const {
  Soil::SaveDefaults(key);
  RegQuantity<Pressure>(key, "UndrainedStrength", strength_).Set(strength_);
  RegQuantity<Weight_t>(key, "StrengthIncrease", increase_).Set(increase_);
}

void CohesiveSoil::SaveFactoryDefaults(const TRegKey &key) const {
  Soil::SaveFactoryDefaults(key);
  RegQuantity<Pressure>(key, "UndrainedStrength", Pressure()).Set(DefaultStrength());
  RegQuantity<Weight_t>(key, "StrengthIncrease", Weight_t()).Set(DefaultStrengthIncrease());
}

void CohesiveSoil::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Soil::PrintProperties(os, params);
  PrintLine(os, SoilStrings::StrengthLabel, QuantityText(strength_, params.si));
  PrintLine(os, SoilStrings::StrengthIncreaseLabel, QuantityText(increase_, params.si));
  PrintLine(os, SoilStrings::FromDepthLabel, QuantityText(datum_, params.si));
  os << SoilString(IsFissured() ? SoilStrings::FissuredText : SoilStrings::NotFissuredText) << '\n';
}

void CohesiveSoil::PrintDetails(std::ostream &os, const OutputParams &) const {
  os << SoilString(IsFissured() ? SoilStrings::FissuredText : SoilStrings::NotFissuredText);
}

void CohesiveSoil::Streamer::Write(opstream &os) const {
  WriteBaseObject<Soil>(soil_, os);
  Pressure::writeRef(os, soil_->strength_);
  Weight_t::writeRef(os, soil_->increase_);
  Length::writeRef(os, soil_->datum_);
  os.writeWord32(soil_->fissured_ ? 1 : 0);
}

void *CohesiveSoil::Streamer::Read(ipstream &is, uint32 version) const {
  CohesiveSoil *s = soil_;
  if (version < 1 || version > 2) is.Fail("CohesiveSoil: unknown class version " + std::to_string(version));
  ReadBaseObject<Soil>(s, is);
  if (version >= 2) {
    Pressure::readRef(is, s->strength_);
    Weight_t::readRef(is, s->increase_);
    Length::readRef(is, s->datum_);
  } else {
    s->strength_ = Pressure(is.readDouble() * 1000);
    s->increase_ = Weight_t(is.readDouble() * 1000);
    s->datum_ = Length(is.readDouble());
  }
  s->fissured_ = is.readWord32() != 0;
  if (!std::isfinite(s->strength_.Value())) is.Fail("CohesiveSoil: strength is not a finite number");
  if (!std::isfinite(s->increase_.Value())) is.Fail("CohesiveSoil: strength increase is not a finite number");
  if (!std::isfinite(s->datum_.Value())) is.Fail("CohesiveSoil: reference level is not a finite number");
  s->EmptyCache();
  CheckRanges(is, *s);
  bool strengthValid = true, increaseValid = true;
  try {
    strengthValid = s->IsValidStrength(s->strength_);
    increaseValid = s->IsValidStrengthIncrease(s->increase_);
  } catch (const Exception &) {
    s->EmptyCache();
  }
  if (!strengthValid) is.Fail("CohesiveSoil: strength is outside the range of its class and state");
  if (!increaseValid) is.Fail("CohesiveSoil: strength increase is outside the range of its class and state");
  return s;
}

ipstream &CohesiveSoil::readPtr(ipstream &is, CohesiveSoil *&soil) {
  soil = ReadTypedPointer<CohesiveSoil>(is, "CohesiveSoil");
  return is;
}
ipstream &CohesiveSoil::readRef(ipstream &is, CohesiveSoil &soil) { return Soil::readRef(is, soil); }
opstream &CohesiveSoil::writePtr(opstream &os, const CohesiveSoil *soil) { return Soil::writePtr(os, soil); }
opstream &CohesiveSoil::writeRef(opstream &os, const CohesiveSoil &soil) { return Soil::writeRef(os, soil); }

EngineeringObject::Sheet *CohesiveSoil::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                                 bool si, TWindow *parent) {
  return new UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}
