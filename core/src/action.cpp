/*
 * Carries the duration and effect of an action to text, registry defaults and object streams.
 * Printing, registry access and streaming first let the EngineeringObject base handle its own part
 * and then add these two values. The stream reader and writer must therefore keep the same order
 * of fields: base, duration, effect.
 */
#include "action.h"

#include <ostream>

#include "exceptions.h"
#include "qvndll.h"
#include "regvalue.h"

Action::Duration Action::def_duration = Action::Variable;
Action::Effect Action::def_effect = Action::Unfavourable;
// Shared by all actions: each read of an old-version stream overwrites it, so the value has to be
// taken before the next such read.
double Action::old_magnitude = 0.0;

Action &Action::operator=(const Action &other) {
  if (this != &other) {
    EngineeringObject::operator=(other);
    Init(other);
  }
  return *this;
}

Action::~Action() = default;

std::string Action::GetDurationText() const {
  switch (duration_) {
    case Permanent: return QVNDLL::Instance()->LoadString(132);
    case Variable: return QVNDLL::Instance()->LoadString(133);
    case Accidental: return QVNDLL::Instance()->LoadString(134);
  }
  // Reached only with a value outside the enum, since each listed case returns.
  throw Exception("action");
}

std::string Action::GetEffectText() const {
  switch (effect_) {
    case Favourable: return QVNDLL::Instance()->LoadString(136);
    case Unfavourable: return QVNDLL::Instance()->LoadString(137);
  }
  throw Exception("action");
}

void Action::PrintProperties(std::ostream &os, const OutputParams &params) const {
  EngineeringObject::PrintProperties(os, params);
  os << QVNDLL::Instance()->LoadString(131) << " = " << GetDurationText() << '\n';
  os << QVNDLL::Instance()->LoadString(135) << " = " << GetEffectText() << '\n';
}

// The registry holds the factory values as defaults of its own, not the
// def_ statics, which a program may change.
void Action::LoadDefaults(const TRegKey &key) {
  EngineeringObject::LoadDefaults(key);
  Set(RegValue<Duration>(key, "Duration", Variable).Get(), RegValue<Effect>(key, "Effect", Unfavourable).Get());
}

void Action::SaveDefaults(const TRegKey &key) const {
  EngineeringObject::SaveDefaults(key);
  RegValue<Duration>(key, "Duration", Variable).Set(duration_);
  RegValue<Effect>(key, "Effect", Unfavourable).Set(effect_);
}

// Writes the constants and not the members, so the result does not depend on this object's state.
void Action::SaveFactoryDefaults(const TRegKey &key) const {
  EngineeringObject::SaveFactoryDefaults(key);
  RegValue<Duration>(key, "Duration", Variable).Set(Variable);
  RegValue<Effect>(key, "Effect", Unfavourable).Set(Unfavourable);
}

ipstream &Action::readPtr(ipstream &is, Action *&obj) {
  obj = ReadTypedPointer<Action>(is, "Action");
  return is;
}

void *Action::Streamer::Read(ipstream &is, uint32 version) const {
  ReadBaseObject<EngineeringObject>(action_, is);
  // Streams before version 2 hold a magnitude between the base data and the enums. It must be
  // consumed here, or the enums would be read from its bytes. A stored 2.5 leaves 2500 in
  // old_magnitude.
  if (version < 2) {
    double magnitude = 0;
    is >> magnitude;
    old_magnitude = magnitude * 1000.0;
  }
  // Both values are read before either is stored, so an exception from a read leaves the two
  // members unchanged.
  const Duration duration = ReadEnum(is, Permanent, Accidental, "duration of the action");
  const Effect effect = ReadEnum(is, Favourable, Unfavourable, "effect of the action");
  action_->duration_ = duration;
  action_->effect_ = effect;
  return action_;
}

void Action::Streamer::Write(opstream &os) const {
  WriteBaseObject<EngineeringObject>(action_, os);
  os << static_cast<std::int32_t>(action_->duration_) << static_cast<std::int32_t>(action_->effect_);
}
