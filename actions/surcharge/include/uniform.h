// The uniform surcharge: a pressure of unlimited extent on one side's
// ground surface, typed in or taken from a list of typical loadings. Below
// its depth it adds its whole pressure to the vertical stress and K times
// it to the horizontal stress.
#pragma once

#include <cstdint>

#include "surcharge.h"

class UniformSurcharge : public Surcharge {
 public:
  class UI;  // its property sheet (ui/surchargeui.h)
  Sheet *CreateUI(const surch::Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  // The load type from which the pressure came; 0 custom.
  enum Representation : std::int32_t {
    CustomLoading = 0,
    HALoading = 1,
    HBLoading = 2,
    IsolatedFootpath = 3,
    OneStoreyBuilding = 4,
    TwoStoreyBuilding = 5,
    ThreeStoreyBuilding = 6,
    FourStoreyBuilding = 7,
  };

  static surch::Pressure def_magnitude;

  explicit UniformSurcharge(StreamableInit i) : Surcharge(i) {}
  // From a load type: its preset pressure (type 0 leaves the pressure at
  // 0); a type above 7 throws Exception 843.
  UniformSurcharge(const std::string &name, Representation type, const surch::Length &depth,
                   Action::Duration duration, Action::Effect effect);
  // A custom pressure; 0 or less throws InvalidInput.
  UniformSurcharge(const std::string &name, const surch::Pressure &pressure, const surch::Length &depth,
                   Action::Duration duration, Action::Effect effect);
  UniformSurcharge(const UniformSurcharge &other)
      : Surcharge(other), magnitude_(other.magnitude_), representation_(other.representation_) {}
  UniformSurcharge &operator=(const UniformSurcharge &other);
  ~UniformSurcharge() override;

  EngineeringObject *Clone() const override { return new UniformSurcharge(*this); }
  void Copy(const EngineeringObject &other) override { *this = dynamic_cast<const UniformSurcharge &>(other); }
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 0; }
  // "Load type = <text>", no end of line.
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // Then "UniformMagnitude" (pascals), which leaves the load type custom.
  using Surcharge::LoadDefaults;
  using Surcharge::SaveDefaults;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  double MagnitudeValue() const override { return magnitude_.Value(); }
  std::string MagnitudeUnits() const override { return magnitude_.Units(); }

  // 0 above the surcharge's depth; q (vertical) and K q (horizontal) from
  // it down.
  surch::Pressure VertStressAt(const surch::Length &depth, const surch::Ratio &K, const surch::Ratio &nu,
                               const surch::Length &excavation) const override;
  surch::Pressure HorzStressAt(const surch::Length &depth, const surch::Ratio &K, const surch::Ratio &nu,
                               const surch::Length &excavation) const override;

  // A custom pressure: refused (InvalidInput) when not above 0; sets the
  // load type to custom.
  void Magnitude(const surch::Pressure &pressure);
  // A load type: 1..7 set their preset pressure, 0 only the type; any
  // other value throws Exception 843 and changes nothing.
  void Magnitude(Representation type);
  const surch::Pressure &Magnitude() const { return magnitude_; }
  Representation GetRepresentation() const { return representation_; }
  bool IsValidMagnitude(const surch::Pressure &pressure) const {
    return pressure.Value() > 0 && std::isfinite(pressure.Value());
  }
  // The text of the load type (strings 610..617); outside 0..7 throws 843.
  std::string RepresentationAsString() const;
  // The preset pressure of a load type 1..7.
  static surch::Pressure PresetPressure(Representation type);

  std::string StreamableName() const override { return "UniformSurcharge"; }
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, UniformSurcharge *&obj);
  static ipstream &readRef(ipstream &is, UniformSurcharge &obj) { return Surcharge::readRef(is, obj); }
  static opstream &writePtr(opstream &os, const UniformSurcharge *obj) { return Surcharge::writePtr(os, obj); }
  static opstream &writeRef(opstream &os, const UniformSurcharge &obj) { return Surcharge::writeRef(os, obj); }

  // Version 2: the surcharge part, the pressure, the load type word.
  // Versions 0 and 1 hold no pressure: it is the old action magnitude.
  class Streamer : public Surcharge::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj)
        : Surcharge::Streamer(obj), uniform_(dynamic_cast<UniformSurcharge *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    UniformSurcharge *uniform_;
  };

 private:
  surch::Pressure magnitude_;
  Representation representation_ = CustomLoading;
};
