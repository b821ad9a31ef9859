// A design action: the abstract base of loads on the wall and of
// surcharges, recording how long the action lasts and whether it works
// for or against the stability of the wall.
#pragma once

#include <cstdint>
#include <string>

#include "engobj.h"

class Action : public EngineeringObject {
 public:
  enum Duration : std::int32_t { Permanent = 0, Variable = 1, Accidental = 2 };
  enum Effect : std::int32_t { Favourable = 0, Unfavourable = 1 };

  // The values with which the families make their prototypes.
  static Duration def_duration;
  static Effect def_effect;
  // The magnitude of the last record of version 1 or older read, times
  // 1000; the derived class reading an old record takes its magnitude
  // from here right after the base reader ran.
  static double old_magnitude;

  class UI;  // the property sheet with the Duration page (actionui.h)

  explicit Action(StreamableInit i) : EngineeringObject(i) {}
  Action(const std::string &name, Duration duration, Effect effect)
      : EngineeringObject(name), duration_(duration), effect_(effect) {}
  Action(const Action &other) : EngineeringObject(other) { Init(other); }
  Action &operator=(const Action &other);
  ~Action() override;

  Duration GetDuration() const { return duration_; }
  Effect GetEffect() const { return effect_; }
  void Set(Duration duration, Effect effect) {
    duration_ = duration;
    effect_ = effect;
  }
  // Corelib strings 132..134 and 136..137; any other stored value throws
  // Exception with the text "action".
  std::string GetDurationText() const;
  std::string GetEffectText() const;

  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  using EngineeringObject::LoadDefaults;
  using EngineeringObject::SaveDefaults;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;

  // The magnitude in SI base units and its unit symbol.
  virtual double MagnitudeValue() const = 0;
  virtual std::string MagnitudeUnits() const = 0;

  // A pointer record that must hold an action (or null); anything else is
  // the stream error.
  static ipstream &readPtr(ipstream &is, Action *&obj);
  static ipstream &readRef(ipstream &is, Action &obj) {
    EngineeringObject::readRef(is, obj);
    return is;
  }
  static opstream &writePtr(opstream &os, const Action *obj) { return EngineeringObject::writePtr(os, obj); }
  static opstream &writeRef(opstream &os, const Action &obj) { return EngineeringObject::writeRef(os, obj); }

  // The record of the action part: version 2, the engineering-object part,
  // (the old magnitude in versions 0 and 1), duration, effect.
  class Streamer : public EngineeringObject::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : EngineeringObject::Streamer(obj), action_(dynamic_cast<Action *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;
    Action *GetObject() const { return action_; }

   private:
    Action *action_;
  };

 protected:
  void Init(const Action &other) {
    duration_ = other.duration_;
    effect_ = other.effect_;
  }

 private:
  Duration duration_ = Variable;
  Effect effect_ = Unfavourable;
};
