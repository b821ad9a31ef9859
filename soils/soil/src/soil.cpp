/*
 * Holds a soil's class, state, failure state, weights, friction, cohesion and Poisson's ratio, and
 * checks them against ranges read from a property file. Class, state and failure state choose the
 * file entries; ReadDatabase loads these on the first query after the cache is emptied, and the
 * range getters, validity tests and setters share the loaded copy. A caller therefore sets those
 * three before the values they govern. The rest copies, prints and streams the soil and moves its
 * defaults to and from the registry; the stream reader also accepts two older record layouts.
 */
#include "soil.h"

#include <cmath>
#include <ostream>

#include "exceptions.h"
#include "gdi.h"
#include "qvndll.h"
#include "quantityuihelper.h"
#include "regvalue.h"
#include "soildatabase.h"
#include "soildll.h"
#include "soilui.h"
#include "soilprint.h"

const Soil::Weight_t Soil::def_dry_weight(20000.0);
const Soil::Weight_t Soil::def_wet_weight(20000.0);
const Angle Soil::def_friction(30.0);
const Soil::Pressure Soil::def_cohesion(0.0);
const Soil::Ratio Soil::def_poissons_ratio(0.3);
// A ratio outside min to max is refused; one outside the two warn limits is valid but not normal.
// For example, 0.45 passes IsValidPoissonsRatio and fails IsNormalPoissonsRatio, while 0.6 fails
// both.
const Soil::Ratio Soil::min_poissons_ratio(0.0);
const Soil::Ratio Soil::warn_min_poissons_ratio(0.2);
const Soil::Ratio Soil::warn_max_poissons_ratio(0.4);
const Soil::Ratio Soil::max_poissons_ratio(0.5);

Soil::Soil(const std::string &name)
    : EngineeringObject(name),
      dryWeight_(def_dry_weight),
      wetWeight_(def_wet_weight),
      friction_(def_friction),
      cohesion_(def_cohesion),
      poissons_(def_poissons_ratio) {}

// Stores its arguments unchecked, unlike the setters, so IsValid has to be asked whether they suit
// the class and state. Poisson's ratio is not a parameter and starts at 0.3.
Soil::Soil(const std::string &name, unsigned int soilClass, unsigned int state, FailureState failure,
           const Weight_t &dryWeight, const Weight_t &wetWeight, const Angle &friction, const Pressure &cohesion)
    : EngineeringObject(name),
      class_(soilClass),
      state_(state),
      failure_(failure),
      dryWeight_(dryWeight),
      wetWeight_(wetWeight),
      friction_(friction),
      cohesion_(cohesion),
      poissons_(def_poissons_ratio) {}

Soil::Soil(const Soil &other) : EngineeringObject(other) { Init(other); }

// Builds a soil whose record is still to be read; Streamer::Read fills the fields afterwards.
Soil::Soil(StreamableInit i) : EngineeringObject(i), poissons_(def_poissons_ratio) {}

Soil &Soil::operator=(const Soil &other) {
  if (this != &other) {
    EngineeringObject::operator=(other);
    Init(other);
  }
  return *this;
}

Soil::~Soil() = default;

// Shared by the copy constructor and the assignment, so a new data field has to be added here to
// be copied at all. The database entries are not copied; clearing the flag makes this soil read
// its own on the first query.
void Soil::Init(const Soil &o) {
  class_ = o.class_;
  state_ = o.state_;
  failure_ = o.failure_;
  dryWeight_ = o.dryWeight_;
  wetWeight_ = o.wetWeight_;
  friction_ = o.friction_;
  cohesion_ = o.cohesion_;
  poissons_ = o.poissons_;
  databaseRead_ = false;
}

std::string Soil::DefaultName() const { return SoilString(SoilStrings::FamilyName); }

TBitmap *Soil::CreateBitmapStrip(int) {
  return new TBitmap(TBitmap::FromResource(*SoilDLL::Instance(), "bitmaps/301.png"));
}

ResourceCursor Soil::GetDropCursor() const { return {SoilDLL::Instance(), 1}; }
ResourceCursor Soil::GetCopyCursor() const { return {SoilDLL::Instance(), 3}; }

EngineeringObject::Sheet *Soil::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                                         TWindow *parent) {
  return new UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

Soil::Density Soil::DryDensity() const { return WeightToDensity(dryWeight_); }
Soil::Density Soil::WetDensity() const { return WeightToDensity(wetWeight_); }

// ---- setters

void Soil::Class(unsigned int i) {
  // Indexes count from 0, so NumClasses() itself is already out of range. The throw comes before
  // the assignment and leaves the soil unchanged.
  if (i >= NumClasses()) throw InvalidInput("Soil::Class", i);
  class_ = i;
  // The loaded entries belong to the old class. Weights, friction and cohesion are neither changed
  // nor checked again here, so they can lie outside the new ranges until they are set anew.
  EmptyCache();
}

void Soil::State(unsigned int i) {
  if (i >= NumStates()) throw InvalidInput("Soil::State", i);
  state_ = i;
  EmptyCache();
}

void Soil::SetFailureState(FailureState f) {
  failure_ = f;
  // The failure state decides which friction and cohesion blocks ReadDatabase looks up, so the
  // entries must be loaded again.
  EmptyCache();
}

// Sets both weights in one call because dry must not exceed wet: going from 18000/20000 to
// 21000/22000 one at a time would pass through the forbidden pair 21000/20000. All checks run
// before the first assignment, so a throw leaves the old pair. The file holds densities, hence the
// conversion before each range check. Equal weights are accepted.
void Soil::Weight(const Weight_t &dry, const Weight_t &wet) {
  static const char where[] = "Soil::Weight";
  if (!IsValidDryDensity(WeightToDensity(dry)))
    throw InvalidInput(SoilString(SoilStrings::DryDensityMsg), where, dry.Value());
  if (!IsValidWetDensity(WeightToDensity(wet)))
    throw InvalidInput(SoilString(SoilStrings::WetDensityMsg), where, wet.Value());
  if (dry > wet) throw InvalidInput(SoilString(SoilStrings::DryAboveWetMsg), where, dry.Value());
  dryWeight_ = dry;
  wetWeight_ = wet;
}

void Soil::Friction(const Angle &friction) {
  if (!IsValidFriction(friction)) throw InvalidInput("Soil::Friction", friction.Degrees());
  friction_ = friction;
}

void Soil::Cohesion(const Pressure &cohesion) {
  // For a soil without cohesion IsValidCohesion is false whatever the value, so this throws even
  // for zero. Callers ask HasCohesion first, as LoadDefaults does.
  if (!IsValidCohesion(cohesion)) throw InvalidInput("Soil::Cohesion", cohesion.Value());
  cohesion_ = cohesion;
}

void Soil::PoissonsRatio(const Ratio &ratio) {
  if (!IsValidPoissonsRatio(ratio)) throw InvalidInput("Soil::PoissonsRatio", ratio.Value());
  poissons_ = ratio;
}

// ---- validity

bool Soil::IsValidDryDensity(const Density &d) const {
  return CheckValueAgainstDatabase(dryDensityEntry_, &DatabaseData::IsValid, d.Value());
}
bool Soil::IsNormalDryDensity(const Density &d) const {
  return CheckValueAgainstDatabase(dryDensityEntry_, &DatabaseData::IsNormal, d.Value());
}
bool Soil::IsValidWetDensity(const Density &d) const {
  return CheckValueAgainstDatabase(wetDensityEntry_, &DatabaseData::IsValid, d.Value());
}
bool Soil::IsNormalWetDensity(const Density &d) const {
  return CheckValueAgainstDatabase(wetDensityEntry_, &DatabaseData::IsNormal, d.Value());
}
bool Soil::IsValidFriction(const Angle &a) const {
  return CheckValueAgainstDatabase(frictionEntry_, &DatabaseData::IsValid, a.Degrees());
}
bool Soil::IsNormalFriction(const Angle &a) const {
  return CheckValueAgainstDatabase(frictionEntry_, &DatabaseData::IsNormal, a.Degrees());
}
bool Soil::IsValidCohesion(const Pressure &c) const {
  // HasCohesion is tested first, so a soil without cohesion gets false without the property file
  // being read.
  return HasCohesion() && CheckValueAgainstDatabase(cohesionEntry_, &DatabaseData::IsValid, c.Value());
}
bool Soil::IsNormalCohesion(const Pressure &c) const {
  return HasCohesion() && CheckValueAgainstDatabase(cohesionEntry_, &DatabaseData::IsNormal, c.Value());
}
bool Soil::IsValidPoissonsRatio(const Ratio &r) const {
  // The limits are constants, the same for every class and state, so this test works without the
  // property file. Both ends are included.
  return min_poissons_ratio <= r && r <= max_poissons_ratio;
}
bool Soil::IsNormalPoissonsRatio(const Ratio &r) const {
  return warn_min_poissons_ratio <= r && r <= warn_max_poissons_ratio;
}

bool Soil::IsValid() const {
  // The order matters: the index tests come before the range tests, which use class and state to
  // find their entries, and && stops at the first failure. A stored cohesion is ignored while the
  // soil has none. A property file that cannot be read gives an exception here, not false.
  return EngineeringObject::IsValid() && class_ < NumClasses() && state_ < NumStates() &&
         IsValidDryDensity(DryDensity()) && IsValidWetDensity(WetDensity()) && dryWeight_ <= wetWeight_ &&
         IsValidFriction(friction_) && (!HasCohesion() || IsValidCohesion(cohesion_));
}

// ---- design values

Soil::Weight_t Soil::DesignDryWeight(const Ratio &f) const { return Weight_t(dryWeight_.Value() / f.Value()); }
// The design values are the stored ones divided by the factor: a weight of 20000 with a factor of
// 1.25 gives 16000. The stored value does not change.
Soil::Weight_t Soil::DesignWetWeight(const Ratio &f) const { return Weight_t(wetWeight_.Value() / f.Value()); }
Soil::Pressure Soil::DesignCohesion(const Ratio &f) const { return Pressure(cohesion_.Value() / f.Value()); }
// The factor is applied to the weight, and the result is then converted to a density.
Soil::Density Soil::DesignDryDensity(const Ratio &f) const { return WeightToDensity(DesignDryWeight(f)); }
Soil::Density Soil::DesignWetDensity(const Ratio &f) const { return WeightToDensity(DesignWetWeight(f)); }

// ---- the cache

double Soil::GetDatabaseValue(const DatabaseData &entry, double (DatabaseData::*get)() const) const {
  // The entry parameter is a reference to one of this soil's own entry members, so the read done
  // here fills the very object queried on the next line. Passing a copy would query the values
  // from before the read.
  if (!databaseRead_) ReadDatabase();
  return (entry.*get)();
}

bool Soil::CheckValueAgainstDatabase(const DatabaseData &entry, bool (DatabaseData::*test)(double) const,
                                     double value) const {
  // Loads on demand as GetDatabaseValue does. The test is a member pointer, so one function serves
  // both IsValid and IsNormal of every entry.
  if (!databaseRead_) ReadDatabase();
  return (entry.*test)(value);
}

void Soil::GetDatabaseProperties(const char *key, unsigned int index, DatabaseData *data) const {
  // The name is used twice: joined to the folder as the path to open, and alone as the name shown
  // in error messages.
  const std::string file = DatabaseFileName();
  *data = soildb::ReadEntry(SoilDataFolder() + file, file, key, index);
}

// Returns a new vector that the caller must delete; ClassDescriptor and StateDescriptor wrap it in
// a unique_ptr. Nothing is cached, so each call opens and reads the file again.
std::vector<std::string> *Soil::GetDatabaseDescriptors(const char *key) const {
  const std::string file = DatabaseFileName();
  return new std::vector<std::string>(soildb::ReadDescriptors(SoilDataFolder() + file, file, key));
}

// Const because the range queries call it: it changes only the cached entries and their flag, not
// the soil's own values.
void Soil::ReadDatabase() const {
  databaseRead_ = false;
  // Everything is read into locals first. If one lookup throws, no member entry has been replaced
  // and the flag stays false, so a mixture of old and new entries is never taken as loaded and the
  // next query tries again.
  DatabaseData dry, wet, friction, cohesion;
  GetDatabaseProperties("Dry Density", DensityIndex(), &dry);
  GetDatabaseProperties("Wet Density", DensityIndex(), &wet);
  // Forms the block key: Peak gives "Peak Friction" and "Peak Cohesion", the other state "Critical
  // State Friction" and "Critical State Cohesion". These texts must match the key lines of the
  // property file.
  const std::string prefix = failure_ == Peak ? "Peak" : "Critical State";
  GetDatabaseProperties((prefix + " Friction").c_str(), FrictionIndex(), &friction);
  // The cohesion block is looked up only for a soil that has cohesion, as a missing key would
  // throw. Otherwise the entry stays default constructed, and the cohesion functions test
  // HasCohesion before using it.
  if (HasCohesion()) GetDatabaseProperties((prefix + " Cohesion").c_str(), CohesionIndex(), &cohesion);
  dryDensityEntry_ = dry;
  wetDensityEntry_ = wet;
  frictionEntry_ = friction;
  cohesionEntry_ = cohesion;
  // Set last, once all four entries are in place.
  databaseRead_ = true;
}

// ---- ranges

#define SOIL_RANGE(Type, Name, entry, member, make) \
  Soil::Type Soil::Name() const { return make(GetDatabaseValue(entry, &DatabaseData::member)); }

// These wrap the plain number from an entry for SOIL_RANGE. The file holds densities, so a weight
// range is the density range converted; there is no separate weight entry.
#define AS_DENSITY(v) Density(v)
#define AS_WEIGHT(v) DensityToWeight(Density(v))
#define AS_ANGLE(v) Angle(v)

// Each line defines one getter. This one becomes Soil::Density Soil::ExtMinDryDensity() const,
// which returns the ExtMin of dryDensityEntry_ as a Density and loads the entries first if needed.
SOIL_RANGE(Density, ExtMinDryDensity, dryDensityEntry_, ExtMin, AS_DENSITY)
SOIL_RANGE(Density, NormMinDryDensity, dryDensityEntry_, NormMin, AS_DENSITY)
SOIL_RANGE(Density, DefaultDryDensity, dryDensityEntry_, Default, AS_DENSITY)
SOIL_RANGE(Density, NormMaxDryDensity, dryDensityEntry_, NormMax, AS_DENSITY)
SOIL_RANGE(Density, ExtMaxDryDensity, dryDensityEntry_, ExtMax, AS_DENSITY)
SOIL_RANGE(Density, ExtMinWetDensity, wetDensityEntry_, ExtMin, AS_DENSITY)
SOIL_RANGE(Density, NormMinWetDensity, wetDensityEntry_, NormMin, AS_DENSITY)
SOIL_RANGE(Density, DefaultWetDensity, wetDensityEntry_, Default, AS_DENSITY)
SOIL_RANGE(Density, NormMaxWetDensity, wetDensityEntry_, NormMax, AS_DENSITY)
SOIL_RANGE(Density, ExtMaxWetDensity, wetDensityEntry_, ExtMax, AS_DENSITY)
SOIL_RANGE(Weight_t, ExtMinDryWeight, dryDensityEntry_, ExtMin, AS_WEIGHT)
SOIL_RANGE(Weight_t, NormMinDryWeight, dryDensityEntry_, NormMin, AS_WEIGHT)
SOIL_RANGE(Weight_t, DefaultDryWeight, dryDensityEntry_, Default, AS_WEIGHT)
SOIL_RANGE(Weight_t, NormMaxDryWeight, dryDensityEntry_, NormMax, AS_WEIGHT)
SOIL_RANGE(Weight_t, ExtMaxDryWeight, dryDensityEntry_, ExtMax, AS_WEIGHT)
SOIL_RANGE(Weight_t, ExtMinWetWeight, wetDensityEntry_, ExtMin, AS_WEIGHT)
SOIL_RANGE(Weight_t, NormMinWetWeight, wetDensityEntry_, NormMin, AS_WEIGHT)
SOIL_RANGE(Weight_t, DefaultWetWeight, wetDensityEntry_, Default, AS_WEIGHT)
SOIL_RANGE(Weight_t, NormMaxWetWeight, wetDensityEntry_, NormMax, AS_WEIGHT)
SOIL_RANGE(Weight_t, ExtMaxWetWeight, wetDensityEntry_, ExtMax, AS_WEIGHT)

Angle Soil::ExtMinFriction() const { return Angle(GetDatabaseValue(frictionEntry_, &DatabaseData::ExtMin)); }
// Friction entries are in degrees, the unit IsValidFriction also compares in.
Angle Soil::NormMinFriction() const { return Angle(GetDatabaseValue(frictionEntry_, &DatabaseData::NormMin)); }
Angle Soil::DefaultFriction() const { return Angle(GetDatabaseValue(frictionEntry_, &DatabaseData::Default)); }
Angle Soil::NormMaxFriction() const { return Angle(GetDatabaseValue(frictionEntry_, &DatabaseData::NormMax)); }
Angle Soil::ExtMaxFriction() const { return Angle(GetDatabaseValue(frictionEntry_, &DatabaseData::ExtMax)); }

// Without cohesion the cached entry holds no figures from the file, so these getters throw instead
// of returning them.
#define COHESION_RANGE(Name, member)                                                        \
  Soil::Pressure Soil::Name() const {                                                       \
    if (!HasCohesion()) throw Exception(SoilStrings::NoCohesionMsg, SoilDLL::Instance());   \
    return Pressure(GetDatabaseValue(cohesionEntry_, &DatabaseData::member));               \
  }
COHESION_RANGE(ExtMinCohesion, ExtMin)
COHESION_RANGE(NormMinCohesion, NormMin)
COHESION_RANGE(DefaultCohesion, Default)
COHESION_RANGE(NormMaxCohesion, NormMax)
COHESION_RANGE(ExtMaxCohesion, ExtMax)

// ---- descriptors

std::vector<std::string> *Soil::ClassDescriptors() const { return GetDatabaseDescriptors("Classes"); }
std::vector<std::string> *Soil::StateDescriptors() const { return GetDatabaseDescriptors("States"); }

namespace {
// Takes over the vector and frees it on return. An index past the end gives an empty text, so a
// soil with an unsuitable class or state can still be described.
std::string Descriptor(std::unique_ptr<std::vector<std::string>> texts, unsigned i) {
  return i < texts->size() ? (*texts)[i] : std::string();
}
}  // namespace

std::string Soil::ClassDescriptor() const {
  return Descriptor(std::unique_ptr<std::vector<std::string>>(ClassDescriptors()), class_);
}
std::string Soil::StateDescriptor() const {
  return Descriptor(std::unique_ptr<std::vector<std::string>>(StateDescriptors()), state_);
}

// ---- registry defaults

void Soil::LoadDefaults(const TRegKey &key) {
  EngineeringObject::LoadDefaults(key);
  // The defaults come from the entries of the current class, state and failure state, so these
  // must be set before this is called. They serve both as the registry fallback and as the
  // replacement below.
  const Weight_t defDry = DefaultDryWeight(), defWet = DefaultWetWeight();
  Weight_t wet = RegQuantity<Weight_t>(key, "WetWeight", defWet).Get();
  Weight_t dry = RegQuantity<Weight_t>(key, "DryWeight", defDry).Get();
  // Values saved at another class or state may lie outside this entry.
  if (!(IsValidDryDensity(WeightToDensity(dry)) && IsValidWetDensity(WeightToDensity(wet)) && dry <= wet)) {
    // Both weights are replaced even if only one is unsuitable, since a saved dry weight beside a
    // default wet weight could break the rule that dry is not above wet.
    dry = defDry;
    wet = defWet;
  }
  // Goes through the setter, so database defaults are checked like other input.
  Weight(dry, wet);
  // Friction is kept in the registry as a plain number of degrees, matching SaveDefaults.
  Angle friction(RegValue<double>(key, "Friction", DefaultFriction().Degrees()).Get());
  if (!IsValidFriction(friction)) friction = DefaultFriction();
  Friction(friction);
  if (HasCohesion()) {
    Pressure cohesion = RegQuantity<Pressure>(key, "Cohesion", DefaultCohesion()).Get();
    if (!IsValidCohesion(cohesion)) cohesion = DefaultCohesion();
    Cohesion(cohesion);
  }
}

void Soil::SaveDefaults(const TRegKey &key) const {
  EngineeringObject::SaveDefaults(key);
  RegQuantity<Weight_t>(key, "DryWeight", dryWeight_).Set(dryWeight_);
  RegQuantity<Weight_t>(key, "WetWeight", wetWeight_).Set(wetWeight_);
  RegValue<double>(key, "Friction", 0).Set(friction_.Degrees());
  // Without cohesion nothing is written, so a value already stored under this name stays.
  if (HasCohesion()) RegQuantity<Pressure>(key, "Cohesion", cohesion_).Set(cohesion_);
}

// Writes the database defaults for the current class, state and failure state, not this soil's own
// values, and so needs a readable property file.
void Soil::SaveFactoryDefaults(const TRegKey &key) const {
  EngineeringObject::SaveFactoryDefaults(key);
  RegQuantity<Weight_t>(key, "DryWeight", Weight_t()).Set(DefaultDryWeight());
  RegQuantity<Weight_t>(key, "WetWeight", Weight_t()).Set(DefaultWetWeight());
  RegValue<double>(key, "Friction", 0).Set(DefaultFriction().Degrees());
  if (HasCohesion()) RegQuantity<Pressure>(key, "Cohesion", Pressure()).Set(DefaultCohesion());
}

// ---- printing

void Soil::PrintLine(std::ostream &os, unsigned label, const std::string &text) {
  os << SoilString(label) << " = " << text << '\n';
}

void Soil::PrintProperties(std::ostream &os, const OutputParams &params) const {
  EngineeringObject::PrintProperties(os, params);
  // The class and state texts come from the property file, so printing throws if that cannot be
  // read.
  PrintLine(os, SoilStrings::ClassLabel, ClassDescriptor());
  PrintLine(os, SoilStrings::StateLabel, StateDescriptor());
  PrintLine(os, SoilStrings::WetWeightLabel, QuantityText(wetWeight_, params.si));
  PrintLine(os, SoilStrings::DryWeightLabel, QuantityText(dryWeight_, params.si));
  PrintLine(os, SoilStrings::FailureStateLabel,
            SoilString(failure_ == CriticalState ? SoilStrings::CriticalText : SoilStrings::PeakText));
  PrintLine(os, SoilStrings::FrictionLabel, NumberText(friction_.Degrees()) + "\u00b0");
  // The cohesion the analysis uses: none for a soil without cohesion,
  // whatever value it keeps for another class or state.
  PrintLine(os, SoilStrings::CohesionLabel, QuantityText(HasCohesion() ? cohesion_ : Pressure(0.0), params.si));
  PrintLine(os, SoilStrings::PoissonsRatioLabel, NumberText(poissons_.Value()));
}

// ---- streams

namespace {
// A field read from a record must be a finite number.
void CheckFinite(ipstream &is, double v, const char *field) {
  // Must run before the range checks, because comparisons with NaN are false: a test such as dry >
  // wet would let NaN through.
  if (!std::isfinite(v)) is.Fail(std::string(field) + " is not a finite number");
}
}  // namespace

// The order and types of the fields must match the version 3 branch of Read. A change here needs a
// new version number and a branch for it there.
void Soil::Streamer::Write(opstream &os) const {
  const Soil *s = soil_;
  WriteBaseObject<EngineeringObject>(s, os);
  os.writeWord32(s->class_);
  os.writeWord32(s->state_);
  os.writeWord32(static_cast<uint32>(s->failure_));
  Weight_t::writeRef(os, s->dryWeight_);
  Weight_t::writeRef(os, s->wetWeight_);
  ::writeRef(os, s->friction_);
  Pressure::writeRef(os, s->cohesion_);
  Ratio::writeRef(os, s->poissons_);
}

void *Soil::Streamer::Read(ipstream &is, uint32 version) const {
  Soil *s = soil_;
  if (version < 1 || version > 3) is.Fail("Soil: unknown class version " + std::to_string(version));
  ReadBaseObject<EngineeringObject>(s, is);
  s->class_ = is.readWord32();
  s->state_ = is.readWord32();
  const uint32 failure = is.readWord32();
  // Checked while still a plain integer, before the cast to the enumeration.
  if (failure > CriticalState) is.Fail("Soil: failure state " + std::to_string(failure) + " is neither 0 nor 1");
  s->failure_ = static_cast<FailureState>(failure);
  if (version >= 3) {
    Weight_t::readRef(is, s->dryWeight_);
    Weight_t::readRef(is, s->wetWeight_);
    ::readRef(is, s->friction_);
    Pressure::readRef(is, s->cohesion_);
    Ratio::readRef(is, s->poissons_);
  } else {
    // Versions 1 and 2 hold weights and cohesion as plain doubles in thousands, so a stored 20
    // becomes 20000. Friction is read the same way in all versions.
    s->dryWeight_ = Weight_t(is.readDouble() * 1000);
    s->wetWeight_ = Weight_t(is.readDouble() * 1000);
    ::readRef(is, s->friction_);
    s->cohesion_ = Pressure(is.readDouble() * 1000);
    // Version 1 has no Poisson's ratio in its record. Reading one would consume bytes of whatever
    // follows, so the default is used.
    s->poissons_ = version == 2 ? Ratio(is.readDouble()) : def_poissons_ratio;
  }
  CheckFinite(is, s->dryWeight_.Value(), "Soil: dry weight");
  CheckFinite(is, s->wetWeight_.Value(), "Soil: wet weight");
  CheckFinite(is, s->friction_.Radians(), "Soil: friction");
  CheckFinite(is, s->cohesion_.Value(), "Soil: cohesion");
  CheckFinite(is, s->poissons_.Value(), "Soil: Poisson's ratio");
  // The soil may have held entries for its former class and state.
  s->databaseRead_ = false;
  // A cohesive soil's cohesion depends on the rest of its record: its
  // reader checks the ranges at its end.
  if (!dynamic_cast<CohesiveSoil *>(s)) CheckRanges(is, *s);
  return s;
}

// Does the checks that need no property file first, then those that do. The index checks lead
// because the database lookups depend on class and state.
void Soil::Streamer::CheckRanges(ipstream &is, const Soil &s) {
  if (s.class_ >= s.NumClasses()) is.Fail("Soil: class " + std::to_string(s.class_) + " is out of range");
  if (s.state_ >= s.NumStates()) is.Fail("Soil: state " + std::to_string(s.state_) + " is out of range");
  if (!(s.dryWeight_.Value() > 0)) is.Fail("Soil: dry weight is not positive");
  if (!(s.wetWeight_.Value() > 0)) is.Fail("Soil: wet weight is not positive");
  if (s.dryWeight_ > s.wetWeight_) is.Fail("Soil: dry weight is above the wet weight");
  if (!s.IsValidPoissonsRatio(s.poissons_)) is.Fail("Soil: Poisson's ratio is outside 0 to 0.5");
  // The try block only notes the field at fault. Fail is called after it, so that the catch below
  // cannot swallow the report.
  const char *field = nullptr;
  try {
    if (!s.IsValidDryDensity(s.DryDensity()))
      field = "dry weight";
    else if (!s.IsValidWetDensity(s.WetDensity()))
      field = "wet weight";
    else if (!s.IsValidFriction(s.friction_))
      field = "friction";
    else if (s.HasCohesion() && !s.IsValidCohesion(s.cohesion_))
      field = "cohesion";
  } catch (const Exception &) {
    // If the property file cannot supply the ranges, the record is accepted on the checks above
    // alone, so a document can be opened without the file. The cache is left empty and a later
    // query tries the file again.
    s.EmptyCache();
    return;
  }
  if (field) is.Fail(std::string("Soil: ") + field + " is outside the range of its class and state");
}

// Pairs with writePtr, as readRef does with writeRef. The two forms are not interchangeable: one
// streams a pointer to an object, the other the object itself, read into a soil that already
// exists.
ipstream &Soil::readPtr(ipstream &is, Soil *&soil) {
  soil = ReadTypedPointer<Soil>(is, "Soil");
  return is;
}

ipstream &Soil::readRef(ipstream &is, Soil &soil) {
  TStreamableBase *p = &soil;
  is.readObject(p);
  return is;
}

opstream &Soil::writePtr(opstream &os, const Soil *soil) {
  os.writeObjectPointer(soil);
  return os;
}

opstream &Soil::writeRef(opstream &os, const Soil &soil) {
  os.writeObject(&soil);
  return os;
}
