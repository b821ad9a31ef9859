// Soils: the abstract Soil with its class, state, failure state, unit
// weights, friction, cohesion and Poisson's ratio, and the two families
// between it and the soil types, GranularSoil and CohesiveSoil.
//
// Every type has a property file beside the library ("sand.qdb") giving,
// for each class or state, the extreme range, the normal range and the
// default of each property. A soil reads the entries of its class, state
// and failure state once, on the first query that needs them, and keeps
// them until one of the three changes. The setters refuse values outside
// the extreme range and leave the soil unchanged.
//
// Unit weights are N/m^3, densities kg/m^3, cohesion and strength Pa, the
// strength increase N/m^3 (Pa per metre of depth), levels metres below the
// wall's datum (positive downwards).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "angle.h"
#include "engobj.h"
#include "quantity.h"

class TBrush;

class Soil : public EngineeringObject {
 public:
  using Weight_t = Quantity<1, -2, -2, double>;
  using Density = Quantity<1, -3, 0, double>;
  using Pressure = Quantity<1, -1, -2, double>;
  using Ratio = Quantity<0, 0, 0, double>;
  using Length = Quantity<0, 1, 0, double>;

  enum FailureState : std::uint32_t { Peak = 0, CriticalState = 1 };

  // One property's entry of a property file, in the property's SI unit
  // (degrees for friction). Both tests include their bounds.
  class DatabaseData {
   public:
    DatabaseData() = default;
    DatabaseData(double extMin, double normMin, double def, double normMax, double extMax)
        : v_{extMin, normMin, def, normMax, extMax} {}
    double ExtMin() const { return v_[0]; }
    double NormMin() const { return v_[1]; }
    double Default() const { return v_[2]; }
    double NormMax() const { return v_[3]; }
    double ExtMax() const { return v_[4]; }
    bool IsValid(double x) const { return v_[0] <= x && x <= v_[4]; }
    bool IsNormal(double x) const { return v_[1] <= x && x <= v_[3]; }
    bool operator==(const DatabaseData &) const = default;

   private:
    double v_[5] = {0, 0, 0, 0, 0};
  };

  static const Weight_t def_dry_weight;
  static const Weight_t def_wet_weight;
  static const Angle def_friction;
  static const Pressure def_cohesion;
  static const Ratio def_poissons_ratio;
  static const Ratio min_poissons_ratio;
  static const Ratio warn_min_poissons_ratio;
  static const Ratio warn_max_poissons_ratio;
  static const Ratio max_poissons_ratio;

  explicit Soil(const std::string &name);
  // Stores the values unchecked (construction wizard, old job files).
  Soil(const std::string &name, unsigned int soilClass, unsigned int state, FailureState failure,
       const Weight_t &dryWeight, const Weight_t &wetWeight, const Angle &friction,
       const Pressure &cohesion);
  Soil(const Soil &other);
  explicit Soil(StreamableInit);
  Soil &operator=(const Soil &other);
  ~Soil() override;

  // ---- engineering object slots answered by every soil
  std::string FileExtension() const override { return "soil"; }
  std::string DefaultName() const override;
  TBitmap *CreateIconStrip() const override { return CreateBitmapStrip(0); }
  bool IsAt(const Length &, const Length &) const override { return false; }
  bool IsValid() const override;
  ResourceCursor GetDropCursor() const override;
  ResourceCursor GetCopyCursor() const override;
  class UI;  // the property sheet (ui/soilui.h)
  // A new Soil::UI; the caller owns it.
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  using EngineeringObject::LoadDefaults;
  using EngineeringObject::SaveDefaults;
  // A stored value that the soil's current entry refuses (saved at another
  // class or state) gives way to the entry's default; the weights are
  // taken or refused as a pair.
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;

  // ---- the soil's own slots
  virtual std::string SoilDescr() const { return std::string(); }
  // The type's fill pattern; the caller owns it.
  virtual TBrush *CreateBrush() const = 0;
  virtual unsigned NumClasses() const = 0;
  virtual unsigned NumStates() const = 0;
  virtual bool IsFissured() const { return false; }
  virtual bool CanBeFissured() const { return false; }
  virtual bool HasCohesion() const { return true; }
  virtual void SetFissured(bool) {}
  // The entry lines of the soil within the blocks of its property file.
  virtual unsigned DensityIndex() const { return class_; }
  virtual unsigned FrictionIndex() const { return class_; }
  virtual unsigned CohesionIndex() const { return class_; }
  virtual const char *DatabaseFileName() const = 0;
  // Fills the cache; throws Exception 908, 909 or 910 and leaves it empty.
  virtual void ReadDatabase() const;

  // The family's icon strip (bitmap 301); the caller owns it.
  static TBitmap *CreateBitmapStrip(int);

  // ---- getters
  unsigned Class() const { return class_; }
  unsigned State() const { return state_; }
  FailureState GetFailureState() const { return failure_; }
  bool IsPeak() const { return failure_ == Peak; }
  Weight_t DryWeight() const { return dryWeight_; }
  Weight_t WetWeight() const { return wetWeight_; }
  const Angle &Friction() const { return friction_; }
  // The stored value, also for a soil without cohesion.
  Pressure Cohesion() const { return cohesion_; }
  Ratio PoissonsRatio() const { return poissons_; }
  Density DryDensity() const;
  Density WetDensity() const;

  // ---- setters: each checks first and throws InvalidInput, leaving the
  // soil unchanged.
  void Class(unsigned int i);
  void State(unsigned int i);
  void SetFailureState(FailureState f);
  // Order of the checks: dry (816), wet (817), dry above wet (821, naming
  // the dry weight); equal weights pass.
  void Weight(const Weight_t &dry, const Weight_t &wet);
  void Friction(const Angle &friction);
  // Always refused for a soil without cohesion.
  void Cohesion(const Pressure &cohesion);
  void PoissonsRatio(const Ratio &ratio);

  // ---- validity tests (fill the cache first)
  bool IsValidDryDensity(const Density &d) const;
  bool IsNormalDryDensity(const Density &d) const;
  bool IsValidWetDensity(const Density &d) const;
  bool IsNormalWetDensity(const Density &d) const;
  bool IsValidFriction(const Angle &a) const;
  bool IsNormalFriction(const Angle &a) const;
  bool IsValidCohesion(const Pressure &c) const;
  bool IsNormalCohesion(const Pressure &c) const;
  bool IsValidPoissonsRatio(const Ratio &r) const;
  bool IsNormalPoissonsRatio(const Ratio &r) const;

  // ---- design values: the value divided by the partial factor
  Weight_t DesignDryWeight(const Ratio &f) const;
  Weight_t DesignWetWeight(const Ratio &f) const;
  Pressure DesignCohesion(const Ratio &f) const;
  Density DesignDryDensity(const Ratio &f) const;
  Density DesignWetDensity(const Ratio &f) const;

  // ---- ranges of the property file (fill the cache first)
  Density ExtMinDryDensity() const;
  Density NormMinDryDensity() const;
  Density DefaultDryDensity() const;
  Density NormMaxDryDensity() const;
  Density ExtMaxDryDensity() const;
  Density ExtMinWetDensity() const;
  Density NormMinWetDensity() const;
  Density DefaultWetDensity() const;
  Density NormMaxWetDensity() const;
  Density ExtMaxWetDensity() const;
  Weight_t ExtMinDryWeight() const;
  Weight_t NormMinDryWeight() const;
  Weight_t DefaultDryWeight() const;
  Weight_t NormMaxDryWeight() const;
  Weight_t ExtMaxDryWeight() const;
  Weight_t ExtMinWetWeight() const;
  Weight_t NormMinWetWeight() const;
  Weight_t DefaultWetWeight() const;
  Weight_t NormMaxWetWeight() const;
  Weight_t ExtMaxWetWeight() const;
  Angle ExtMinFriction() const;
  Angle NormMinFriction() const;
  Angle DefaultFriction() const;
  Angle NormMaxFriction() const;
  Angle ExtMaxFriction() const;
  // A soil without cohesion throws Exception 904.
  Pressure ExtMinCohesion() const;
  Pressure NormMinCohesion() const;
  Pressure DefaultCohesion() const;
  Pressure NormMaxCohesion() const;
  Pressure ExtMaxCohesion() const;

  // The descriptor texts of the type's classes and states, read anew at
  // each call; the caller owns the array.
  std::vector<std::string> *ClassDescriptors() const;
  std::vector<std::string> *StateDescriptors() const;
  // The descriptor of the soil's class and state; an empty text when the
  // index lies beyond the descriptors.
  std::string ClassDescriptor() const;
  std::string StateDescriptor() const;

  static ipstream &readPtr(ipstream &is, Soil *&soil);
  static ipstream &readRef(ipstream &is, Soil &soil);
  static opstream &writePtr(opstream &os, const Soil *soil);
  static opstream &writeRef(opstream &os, const Soil &soil);

  // Record (class version 3): the base part, class, state and failure
  // state (three 32-bit words), the weights (quantity records), friction
  // (an Angle record), cohesion and Poisson's ratio (quantity records).
  // Versions 1 and 2 hold bare doubles, weights in kN/m^3 and cohesion in
  // kPa; version 1 has no Poisson's ratio. A number that is not finite is
  // a stream error naming the field.
  class Streamer : public EngineeringObject::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : EngineeringObject::Streamer(obj), soil_(dynamic_cast<Soil *>(obj)) {}
    uint32 ClassVersion() const override { return 3; }
    void Write(opstream &os) const override;
    void *Read(ipstream &is, uint32 version) const override;
    Soil *GetObject() const { return soil_; }

   protected:
    // The ranges the setters apply, once the whole record is read: class
    // and state, the weights (positive, dry not above wet, within the
    // type's database), friction, cohesion where the soil has it, and
    // Poisson's ratio. A value out of range is a stream error naming the
    // field. When the database cannot be read the fixed bounds alone are
    // checked: its own message comes when the soil is used.
    static void CheckRanges(ipstream &is, const Soil &s);

   private:
    Soil *soil_;
  };

 protected:
  // Entry index of block key of the type's file into data (Exception 908,
  // 909 or 910).
  void GetDatabaseProperties(const char *key, unsigned int index, DatabaseData *data) const;
  // The descriptors of block key; the caller owns the array.
  std::vector<std::string> *GetDatabaseDescriptors(const char *key) const;
  double GetDatabaseValue(const DatabaseData &entry, double (DatabaseData::*get)() const) const;
  bool CheckValueAgainstDatabase(const DatabaseData &entry, bool (DatabaseData::*test)(double) const,
                                 double value) const;
  // The database entries must be read again.
  void EmptyCache() const { databaseRead_ = false; }
  bool CacheFilled() const { return databaseRead_; }
  void MarkCacheFilled() const { databaseRead_ = true; }
  // Prints "label = text" and a line end.
  static void PrintLine(std::ostream &os, unsigned label, const std::string &text);

  void Init(const Soil &other);

 private:
  unsigned class_ = 0;
  unsigned state_ = 0;
  FailureState failure_ = Peak;
  Weight_t dryWeight_;
  Weight_t wetWeight_;
  Angle friction_;
  Pressure cohesion_;
  Ratio poissons_;
  mutable DatabaseData dryDensityEntry_;
  mutable DatabaseData wetDensityEntry_;
  mutable DatabaseData frictionEntry_;
  mutable DatabaseData cohesionEntry_;
  mutable bool databaseRead_ = false;
};

// A granular soil: fixes eight classes and eight states, with cohesion in
// classes 0 and 5 onwards, and reads densities and friction by state.
class GranularSoil : public Soil {
 public:
  explicit GranularSoil(const std::string &name) : Soil(name) {}
  GranularSoil(const std::string &name, unsigned int soilClass, unsigned int state, FailureState failure,
               const Weight_t &dryWeight, const Weight_t &wetWeight, const Angle &friction,
               const Pressure &cohesion)
      : Soil(name, soilClass, state, failure, dryWeight, wetWeight, friction, cohesion) {}
  GranularSoil(const GranularSoil &) = default;
  explicit GranularSoil(StreamableInit i) : Soil(i) {}
  GranularSoil &operator=(const GranularSoil &) = default;

  unsigned NumClasses() const override { return 8; }
  unsigned NumStates() const override { return 8; }
  bool HasCohesion() const override { return Class() == 0 || Class() >= 5; }
  unsigned DensityIndex() const override { return State(); }
  unsigned FrictionIndex() const override { return State(); }
  unsigned CohesionIndex() const override { return 0; }

  static ipstream &readPtr(ipstream &is, GranularSoil *&soil);
  static ipstream &readRef(ipstream &is, GranularSoil &soil);
  static opstream &writePtr(opstream &os, const GranularSoil *soil);
  static opstream &writeRef(opstream &os, const GranularSoil &soil);

  // Record (class version 1): the Soil part alone.
  class Streamer : public Soil::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Soil::Streamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override;
    void *Read(ipstream &is, uint32 version) const override;
  };
};

// A cohesive soil: adds the undrained strength at a reference level, its
// increase with depth below that level, and a fissured flag that removes
// the effective cohesion.
class CohesiveSoil : public Soil {
 public:
  static const Pressure def_strength;

  explicit CohesiveSoil(const std::string &name);
  CohesiveSoil(const std::string &name, unsigned int soilClass, unsigned int state, FailureState failure,
               const Weight_t &dryWeight, const Weight_t &wetWeight, const Angle &friction,
               const Pressure &cohesion, const Pressure &strength, const Weight_t &strengthIncrease,
               const Length &referenceLevel, bool fissured);
  CohesiveSoil(const CohesiveSoil &other);
  explicit CohesiveSoil(StreamableInit i) : Soil(i) {}
  CohesiveSoil &operator=(const CohesiveSoil &other);

  void Copy(const EngineeringObject &other) override;
  bool IsValid() const override;
  class UI;  // the property sheet with its Total Stress page (ui/soilui.h)
  // A new CohesiveSoil::UI; the caller owns it.
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // "Soil is fissured" or "Soil is not fissured", without a line end.
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  using Soil::LoadDefaults;
  using Soil::SaveDefaults;
  // Loading puts the reference level at 0 m.
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;

  unsigned NumClasses() const override { return 6; }
  unsigned NumStates() const override { return 7; }
  bool IsFissured() const override { return fissured_; }
  bool HasCohesion() const override { return !IsFissured() && State() != 1 && State() != 2; }
  // Stores the flag when the soil can be fissured, else false.
  void SetFissured(bool b) override { fissured_ = b && CanBeFissured(); }
  unsigned DensityIndex() const override { return State(); }
  void ReadDatabase() const override;
  virtual unsigned StrengthIndex() const { return State(); }

  Pressure Strength() const { return strength_; }
  Weight_t StrengthIncrease() const { return increase_; }
  Length StrengthDatum() const { return datum_; }

  // Checks the strength (819) and the increase (820); the level may be
  // any value.
  void Strength(const Pressure &strength, const Weight_t &increase, const Length &level);

  // strength + (level - reference level) x increase. With an increase the
  // strength is not known above the reference level (InvalidInput 913
  // naming the soil and the level); without one it is the same at every
  // level.
  Pressure StrengthAt(const Length &level) const;
  Pressure DesignStrengthAt(const Length &level, const Ratio &factor) const;

  bool IsValidStrength(const Pressure &s) const;
  bool IsNormalStrength(const Pressure &s) const;
  bool IsValidStrengthIncrease(const Weight_t &i) const;
  bool IsNormalStrengthIncrease(const Weight_t &i) const;

  Pressure ExtMinStrength() const;
  Pressure NormMinStrength() const;
  Pressure DefaultStrength() const;
  Pressure NormMaxStrength() const;
  Pressure ExtMaxStrength() const;
  Weight_t ExtMinStrengthIncrease() const;
  Weight_t NormMinStrengthIncrease() const;
  Weight_t DefaultStrengthIncrease() const;
  Weight_t NormMaxStrengthIncrease() const;
  Weight_t ExtMaxStrengthIncrease() const;

  static ipstream &readPtr(ipstream &is, CohesiveSoil *&soil);
  static ipstream &readRef(ipstream &is, CohesiveSoil &soil);
  static opstream &writePtr(opstream &os, const CohesiveSoil *soil);
  static opstream &writeRef(opstream &os, const CohesiveSoil &soil);

  // Record (class version 2): the Soil part, strength, increase and
  // reference level (quantity records), the fissured flag (32-bit word).
  // Version 1 holds bare doubles: kPa, kN/m^3 and metres.
  class Streamer : public Soil::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Soil::Streamer(obj), soil_(dynamic_cast<CohesiveSoil *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &os) const override;
    void *Read(ipstream &is, uint32 version) const override;

   private:
    CohesiveSoil *soil_;
  };

 protected:
  void Init(const CohesiveSoil &other);

 private:
  Pressure strength_;
  Weight_t increase_;
  Length datum_;
  bool fissured_ = false;
  mutable DatabaseData strengthEntry_;
  mutable DatabaseData increaseEntry_;
};
