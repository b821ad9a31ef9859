/*
 * Models a load of constant pressure: below its depth the vertical stress is the pressure itself
 * and the horizontal stress K times it. The pressure is either given directly or taken from a
 * small table of load types, and representation_ remembers which. The two Magnitude setters keep
 * the pair in step, while streaming stores both fields and checks them on reading. The registry
 * defaults hold the pressure alone.
 */
#include "uniform.h"

#include <ostream>

#include "common.h"
#include "exceptions.h"
#include "gdi.h"
#include "qvndib.h"
#include "qvndll.h"
#include "regvalue.h"
#include "surchargedll.h"
#include "units.h"

using namespace surch;

// In Pa, that is 10 kPa.
Pressure UniformSurcharge::def_magnitude(10000.0);

namespace {
const TStreamableClass uniformRegistration("UniformSurcharge", &UniformSurcharge::Build);

// The cast folds both bounds into one test: -1 becomes 4294967295 and fails, so just 0 to 7 pass.
bool IsLoadType(std::int32_t type) { return static_cast<std::uint32_t>(type) <= 7u; }
}  // namespace

UniformSurcharge::UniformSurcharge(const std::string &name, Representation type, const Length &depth,
                                   Action::Duration duration, Action::Effect effect)
    : Surcharge(name, depth, duration, effect) {
  Magnitude(type);
}

UniformSurcharge::UniformSurcharge(const std::string &name, const Pressure &pressure, const Length &depth,
                                   Action::Duration duration, Action::Effect effect)
    : Surcharge(name, depth, duration, effect) {
  // An invalid pressure throws from the setter, and the construction fails with it.
  Magnitude(pressure);
}

UniformSurcharge &UniformSurcharge::operator=(const UniformSurcharge &other) {
  if (this != &other) {
    Surcharge::operator=(other);
    // Pressure and load type are copied together, or the printed type could name another pressure.
    magnitude_ = other.magnitude_;
    representation_ = other.representation_;
  }
  return *this;
}

UniformSurcharge::~UniformSurcharge() = default;

std::string UniformSurcharge::Type() const { return SurchargeString(SurchargeStrings::UniformName); }

TBitmap *UniformSurcharge::CreateBitmap(bool large) const {
  // The screen's colours matter for the large bitmap only; the small one is 302 on any screen.
  const char *id = !large ? "302" : ScreenCaps().Supports256Colours() ? "319" : "312";
  return new TBitmap(TBitmap::FromResource(*SurchargeDLL::Instance(), std::string("bitmaps/") + id + ".png"));
}

void UniformSurcharge::PrintDetails(std::ostream &os, const OutputParams &) const {
  os << SurchargeString(SurchargeStrings::LoadTypeLabel) << " = " << RepresentationAsString();
}

void UniformSurcharge::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Surcharge::PrintProperties(os, params);
  PrintLine(os, QVNDLL::Instance()->LoadString(130), magnitude_, params.si);
  os << SurchargeString(SurchargeStrings::LoadTypeLabel) << " = " << RepresentationAsString() << '\n';
}

// Each kind keeps its magnitude under a name of its own: the kinds'
// magnitudes are of different units.
void UniformSurcharge::LoadDefaults(const TRegKey &key) {
  Surcharge::LoadDefaults(key);
  // The pressure setter also marks the load as CustomLoading, so a preset saved as a default comes
  // back as a custom load of the same pressure.
  Magnitude(RegQuantity<Pressure>(key, "UniformMagnitude", def_magnitude).Get());
}

void UniformSurcharge::SaveDefaults(const TRegKey &key) const {
  Surcharge::SaveDefaults(key);
  RegQuantity<Pressure>(key, "UniformMagnitude", def_magnitude).Set(magnitude_);
}

void UniformSurcharge::SaveFactoryDefaults(const TRegKey &key) const {
  Surcharge::SaveFactoryDefaults(key);
  RegQuantity<Pressure>(key, "UniformMagnitude", def_magnitude).Set(def_magnitude);
}

Pressure UniformSurcharge::VertStressAt(const Length &depth, const Ratio &, const Ratio &, const Length &) const {
  // The level itself counts as loaded: with the load at 1 m, the stress is 0 just above 1 m and
  // full from 1 m down.
  if (depth < Depth()) return Pressure(0.0);
  return Pressure(magnitude_.Value());
}

Pressure UniformSurcharge::HorzStressAt(const Length &depth, const Ratio &K, const Ratio &, const Length &) const {
  if (depth < Depth()) return Pressure(0.0);
  // For 1000 Pa and K = 0.4 this gives 400 Pa. K is used as given, without a check.
  return Pressure(K.Value() * magnitude_.Value());
}

void UniformSurcharge::Magnitude(const Pressure &pressure) {
  // Checked before either field changes, so a refused pressure leaves the old load intact.
  if (!IsValidMagnitude(pressure)) throw InvalidInput("UniformSurcharge::Magnitude", pressure.Value());
  magnitude_ = pressure;
  representation_ = CustomLoading;
}

Pressure UniformSurcharge::PresetPressure(Representation type) {
  // Indexed by load type, in kPa: type 3 gives 5 kPa. Types 1 and 4 both give 10 kPa, so the type
  // cannot be recovered from the pressure. An index outside the table falls back to entry 0.
  static const double kPa[] = {0, 10, 20, 5, 10, 20, 30, 40};
  return Pressure(kPa[IsLoadType(type) ? type : 0], SIUnits<double>::kPa);
}

void UniformSurcharge::Magnitude(Representation type) {
  // Refused here because PresetPressure would quietly turn an unknown type into 0 kPa.
  if (!IsLoadType(type)) throw Exception(SurchargeStrings::InvalidLoadTypeMsg, SurchargeDLL::Instance());
  // CustomLoading has no preset, so the current pressure stays.
  if (type != CustomLoading) magnitude_ = PresetPressure(type);
  representation_ = type;
}

std::string UniformSurcharge::RepresentationAsString() const {
  if (!IsLoadType(representation_)) throw Exception(SurchargeStrings::InvalidLoadTypeMsg, SurchargeDLL::Instance());
  if (representation_ == CustomLoading) return SurchargeString(SurchargeStrings::CustomLoading);
  // Relies on the preset texts having consecutive ids in the order of the types: type 1 gives
  // HALoading itself, type 7 the id six further on.
  return SurchargeString(SurchargeStrings::HALoading + static_cast<unsigned>(representation_) - 1);
}

TStreamer *UniformSurcharge::Build(TStreamableBase *obj) { return BuildStreamer<UniformSurcharge, Streamer>(obj); }

ipstream &UniformSurcharge::readPtr(ipstream &is, UniformSurcharge *&obj) {
  return ReadPointerAs(is, obj, "UniformSurcharge");
}

void *UniformSurcharge::Streamer::Read(ipstream &is, uint32 version) const {
  ReadBaseObject<Surcharge>(uniform_, is);
  if (version <= 1) {
    // In these versions the pressure comes from the static Action::old_magnitude, not from the
    // stream here, so it must be taken after the base part is read and before another object is.
    uniform_->magnitude_ = Pressure(Action::old_magnitude);
    CheckFinite(is, "UniformSurcharge", Action::old_magnitude, "magnitude");
  } else {
    ReadChecked(is, "UniformSurcharge", uniform_->magnitude_, "magnitude");
  }
  std::int32_t type = 0;
  is >> type;
  // The load type names a text of the table: another value is damage.
  if (!IsLoadType(type)) is.Fail("UniformSurcharge: load type " + std::to_string(type) + " is not one of the table's");
  // The pressure read above stands: it is not looked up again from the type.
  uniform_->representation_ = static_cast<Representation>(type);
  CheckRange(is, "UniformSurcharge", uniform_->IsValidMagnitude(uniform_->magnitude_), "magnitude",
             uniform_->magnitude_.Value());
  return uniform_;
}

void UniformSurcharge::Streamer::Write(opstream &os) const {
  // The order must match Read's: base part, pressure, then the type as 32 bits.
  WriteBaseObject<Surcharge>(uniform_, os);
  Pressure::writeRef(os, uniform_->magnitude_);
  os << static_cast<std::int32_t>(uniform_->representation_);
}
