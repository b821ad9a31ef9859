// The twelve soil types, in type-index order, and the soil family's
// factory. Each type fixes its names and pictures, its fill pattern, the
// numbers of its classes and states, when it has an effective cohesion or
// may be fissured, which entry lines of its property file it reads, and
// that file. No type adds fields: each writes its family's record under
// its own class name.
#pragma once

#include "factory.h"
#include "soil.h"

// The members every type declares alike.
#define SOIL_TYPE_MEMBERS(X, Family)                                                        \
 public:                                                                                  \
  explicit X(const std::string &name) : Family(name) {}                                   \
  X(const X &) = default;                                                                 \
  explicit X(StreamableInit i) : Family(i) {}                                              \
  X &operator=(const X &) = default;                                                      \
  EngineeringObject *Clone() const override { return new X(*this); }                      \
  /* Another type is the bad-cast error, and this soil stays as it was. */                \
  void Copy(const EngineeringObject &other) override {                                    \
    Family::operator=(dynamic_cast<const X &>(other));                                    \
  }                                                                                       \
  std::string RegistryName() const override { return #X; }                                \
  std::string StreamableName() const override { return #X; }                              \
  std::string Type() const override;                                                      \
  TBitmap *CreateBitmap(bool large) const override;                                       \
  int TypeIndex() const override;                                                         \
  TBrush *CreateBrush() const override;                                                   \
  const char *DatabaseFileName() const override;                                          \
  static ipstream &readPtr(ipstream &is, X *&soil);                                       \
  static ipstream &readRef(ipstream &is, X &soil) { return Soil::readRef(is, soil); }     \
  static opstream &writePtr(opstream &os, const X *soil) { return Soil::writePtr(os, soil); } \
  static opstream &writeRef(opstream &os, const X &soil) { return Soil::writeRef(os, soil); }

#define COHESIVE_FULL_CTOR(X)                                                                 \
  X(const std::string &name, unsigned int soilClass, unsigned int state, FailureState failure,  \
    const Weight_t &dry, const Weight_t &wet, const Angle &friction, const Pressure &cohesion,  \
    const Pressure &strength, const Weight_t &increase, const Length &level, bool fissured)     \
      : CohesiveSoil(name, soilClass, state, failure, dry, wet, friction, cohesion, strength, increase, \
                     level, fissured) {}

#define GRANULAR_FULL_CTOR(X)                                                                \
  X(const std::string &name, unsigned int soilClass, unsigned int state, FailureState failure, \
    const Weight_t &dry, const Weight_t &wet, const Angle &friction, const Pressure &cohesion) \
      : GranularSoil(name, soilClass, state, failure, dry, wet, friction, cohesion) {}

#define PLAIN_FULL_CTOR(X)                                                                   \
  X(const std::string &name, unsigned int soilClass, unsigned int state, FailureState failure, \
    const Weight_t &dry, const Weight_t &wet, const Angle &friction, const Pressure &cohesion) \
      : Soil(name, soilClass, state, failure, dry, wet, friction, cohesion) {}

class Gravel : public GranularSoil {
  SOIL_TYPE_MEMBERS(Gravel, GranularSoil)
  GRANULAR_FULL_CTOR(Gravel)
};

class Sand : public GranularSoil {
  SOIL_TYPE_MEMBERS(Sand, GranularSoil)
  GRANULAR_FULL_CTOR(Sand)
};

class GranularSilt : public GranularSoil {
  SOIL_TYPE_MEMBERS(GranularSilt, GranularSoil)
  GRANULAR_FULL_CTOR(GranularSilt)
  unsigned NumClasses() const override { return 4; }
  bool HasCohesion() const override { return Class() == 0; }
  unsigned DensityIndex() const override { return 0; }
};

class CohesiveSilt : public CohesiveSoil {
  SOIL_TYPE_MEMBERS(CohesiveSilt, CohesiveSoil)
  COHESIVE_FULL_CTOR(CohesiveSilt)
  unsigned NumClasses() const override { return 3; }
  unsigned DensityIndex() const override { return 0; }
  unsigned CohesionIndex() const override { return 0; }
};

class Clay : public CohesiveSoil {
  SOIL_TYPE_MEMBERS(Clay, CohesiveSoil)
  COHESIVE_FULL_CTOR(Clay)
  unsigned NumClasses() const override { return 7; }
  bool CanBeFissured() const override {
    return (Class() == 0 || Class() == 4 || Class() == 5) && State() != 1 && State() != 2;
  }
  unsigned CohesionIndex() const override { return State() == 0 ? 0 : 1; }
};

class Organic : public CohesiveSoil {
  SOIL_TYPE_MEMBERS(Organic, CohesiveSoil)
  COHESIVE_FULL_CTOR(Organic)
  std::string SoilDescr() const override { return std::string(); }
  unsigned NumClasses() const override { return 5; }
  bool HasCohesion() const override { return false; }
  unsigned DensityIndex() const override { return Class(); }
  // Exception 912: an organic soil has no cohesion entry.
  unsigned CohesionIndex() const override;
};

class GranularFill : public GranularSoil {
  SOIL_TYPE_MEMBERS(GranularFill, GranularSoil)
  GRANULAR_FULL_CTOR(GranularFill)
  unsigned NumClasses() const override { return 9; }
  unsigned NumStates() const override { return 3; }
  bool HasCohesion() const override { return false; }
  unsigned DensityIndex() const override { return Class(); }
  unsigned FrictionIndex() const override { return Class(); }
  // Exception 912: a granular fill has no cohesion entry.
  unsigned CohesionIndex() const override;
};

class CohesiveFill : public CohesiveSoil {
  SOIL_TYPE_MEMBERS(CohesiveFill, CohesiveSoil)
  COHESIVE_FULL_CTOR(CohesiveFill)
  unsigned NumClasses() const override { return 1; }
  bool HasCohesion() const override { return false; }
  unsigned DensityIndex() const override { return Class(); }
};

class Chalk : public Soil {
  SOIL_TYPE_MEMBERS(Chalk, Soil)
  PLAIN_FULL_CTOR(Chalk)
  unsigned NumClasses() const override { return 7; }
  unsigned NumStates() const override { return 1; }
  bool HasCohesion() const override { return Class() < 5; }
  // Exception 912 for the classes without cohesion.
  unsigned CohesionIndex() const override;
};

class Rock : public Soil {
  SOIL_TYPE_MEMBERS(Rock, Soil)
  PLAIN_FULL_CTOR(Rock)
  unsigned NumClasses() const override { return 2; }
  unsigned NumStates() const override { return 1; }
};

class RiverSoil : public CohesiveSoil {
  SOIL_TYPE_MEMBERS(RiverSoil, CohesiveSoil)
  COHESIVE_FULL_CTOR(RiverSoil)
  unsigned NumClasses() const override { return 3; }
  unsigned NumStates() const override { return 3; }
  bool HasCohesion() const override { return false; }
};

class CustomSoil : public CohesiveSoil {
  SOIL_TYPE_MEMBERS(CustomSoil, CohesiveSoil)
  COHESIVE_FULL_CTOR(CustomSoil)
  unsigned NumClasses() const override { return 1; }
  unsigned NumStates() const override { return 1; }
};

// The soil family's factory in the stockyard: named "Soils", with the
// prototypes the application appends.
class SoilFactory : public Factory {
 public:
  SoilFactory();
  TBitmap *CreateBitmap() const override;
  TBitmap *CreateIconStrip() const override;
  bool Contains(const EngineeringObject *obj) const override;
};
