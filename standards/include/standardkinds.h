// Declarations shared by the built-in standards: the members every
// concrete standard declares, and the wall-soil interface of a family.
#pragma once

#include <string>

#include "designstandard.h"
#include "interface.h"

class TBitmap;

// A new picture of a standard: the 256-colour one when the display shows
// 256 colours, else the plain one; the caller owns it.
TBitmap *CreateStandardBitmap(unsigned colourId, unsigned plainId);

// Clone, stream name and build function of a concrete standard.
#define BASTRA_STANDARD_CLASS(Class)                                      \
 public:                                                                  \
  DesignStandard *Clone() const override { return new Class(*this); }     \
  std::string StreamableName() const override { return #Class; }          \
  static TStreamer *Build(TStreamableBase *obj);

// The wall-soil interface of a family, "<Family>::Interface": its record is
// the interface base part only (class version 1).
#define BASTRA_STANDARD_INTERFACE(Family)                                                              \
  class Interface : public SoilStructureInterface {                                                    \
   public:                                                                                             \
    class Streamer : public SoilStructureInterface::Streamer {                                         \
     public:                                                                                           \
      explicit Streamer(TStreamableBase *obj) : SoilStructureInterface::Streamer(obj) {}              \
      uint32 ClassVersion() const override { return 1; }                                               \
      void *Read(ipstream &is, uint32 version) const override;                                         \
      void Write(opstream &os) const override;                                                         \
    };                                                                                                 \
    Interface() = default;                                                                             \
    explicit Interface(StreamableInit i) : SoilStructureInterface(i) {}                               \
    SoilStructureInterface *Clone() const override { return new Interface(*this); }                    \
    std::string Name() const override;                                                                 \
    Angle AngleOfFriction(const Angle &phi, const Material &m, const FailureState &s) const override;  \
    Ratio_t CoeffOfFriction(const Angle &phi, const Material &m, const FailureState &s) const override; \
    Pressure_t DrainedAdhesion(const Pressure_t &c, const Material &m, const FailureState &s) const override;   \
    Pressure_t UndrainedAdhesion(const Pressure_t &cu, const Material &m, const FailureState &s) const override; \
    std::string StreamableName() const override { return #Family "::Interface"; }                      \
    static TStreamer *Build(TStreamableBase *obj);                                                     \
  };

// The interface's streamer and build function, in the family's source.
#define BASTRA_STANDARD_INTERFACE_STREAM(Family)                                                   \
  TStreamer *Family::Interface::Build(TStreamableBase *obj) {                                      \
    return BuildStreamer<Family::Interface>(obj);                                          \
  }                                                                                                \
  void *Family::Interface::Streamer::Read(ipstream &is, uint32) const {                            \
    if (!GetInterface()) is.Fail("record of another class read as a " #Family " interface");       \
    ReadBaseObject<SoilStructureInterface>(GetInterface(), is);                                    \
    return GetInterface();                                                                         \
  }                                                                                                \
  void Family::Interface::Streamer::Write(opstream &os) const {                                    \
    WriteBaseObject<SoilStructureInterface>(GetInterface(), os);                                   \
  }

// Whether a failure state is the active one.
bool IsActiveState(const FailureState &state);
// Whether a wall's material is concrete.
bool IsConcrete(const Material &material);
