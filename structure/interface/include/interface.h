// Soil-structure interfaces: how a wall's friction and adhesion follow
// from the soil's strength, the wall's material and the state of failure.
// A wall may carry an interface of its own; otherwise the design
// standard's applies. Angles are Angle values, pressures in pascals.
#pragma once

#include <iosfwd>
#include <string>

#include "angle.h"
#include "engobj.h"
#include "objstrm.h"
#include "quantity.h"
#include "stress.h"

class Material;

using Pressure_t = Quantity<1, -1, -2, double>;
using Ratio_t = Quantity<0, 0, 0, double>;

class SoilStructureInterface : public TStreamableBase {
 public:
  class Streamer;

  explicit SoilStructureInterface(StreamableInit) {}
  SoilStructureInterface(const SoilStructureInterface &) = default;
  SoilStructureInterface &operator=(const SoilStructureInterface &) = default;
  ~SoilStructureInterface() override;

  // ---- the virtual operations, in the order of their slots
  // A new, independent copy; the caller owns it.
  virtual SoilStructureInterface *Clone() const = 0;
  // The text that names the interface (choosers, printouts).
  virtual std::string Name() const = 0;
  // The interface's lines of a printout; each ends with an end of line.
  virtual void Print(std::ostream &os, const OutputParams &params) const;
  // The wall friction angle for an angle of shearing resistance.
  virtual Angle AngleOfFriction(const Angle &phi, const Material &material, const FailureState &state) const = 0;
  // tan of AngleOfFriction unless a kind says otherwise.
  virtual Ratio_t CoeffOfFriction(const Angle &phi, const Material &material, const FailureState &state) const;
  // The wall adhesion for a drained cohesion c' and for an undrained
  // strength cu; 0 Pa unless a kind says otherwise.
  virtual Pressure_t DrainedAdhesion(const Pressure_t &c, const Material &material,
                                     const FailureState &state) const;
  virtual Pressure_t UndrainedAdhesion(const Pressure_t &cu, const Material &material,
                                       const FailureState &state) const;

  // The name the analysis uses for AngleOfFriction; the same answer.
  Angle WallFriction(const Angle &phi, const Material &material, const FailureState &state) const {
    return AngleOfFriction(phi, material, state);
  }

  // Pointer records of any kind, null allowed; a record of another class
  // is the stream error. A new interface belongs to the caller.
  static ipstream &readPtr(ipstream &is, SoilStructureInterface *&i);
  static opstream &writePtr(opstream &os, const SoilStructureInterface *i);

 protected:
  SoilStructureInterface() = default;
};

// The record of the base part: class version 1, no fields. Every kind
// writes it first (its version, then the empty record).
class SoilStructureInterface::Streamer : public TNewStreamer {
 public:
  explicit Streamer(TStreamableBase *obj)
      : TNewStreamer(obj), object_(dynamic_cast<SoilStructureInterface *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;
  SoilStructureInterface *GetInterface() const { return object_; }

 private:
  SoilStructureInterface *object_;
};

// An interface of the user's own: for each of the active and the passive
// state a friction ratio δ/φ, a drained adhesion ratio a/c', an undrained
// adhesion ratio a/cu (each 0 to 1) and a limit of the undrained adhesion
// (0 or more). δ = ratio × φ; drained adhesion = ratio × c'; undrained
// adhesion = min(ratio × cu, limit). A state that is not ActiveFailure
// selects the passive values.
//
// Defaults: δ/φ 2/3 active, 1/2 passive; a/c' 0; a/cu 1/2 with limits of
// 50 kPa active and 25 kPa passive (the rule of CIRIA Report 104).
class CustomSoilStructureInterface : public SoilStructureInterface {
 public:
  class Streamer;

  static const Ratio_t def_active_friction_ratio, def_passive_friction_ratio;
  static const Ratio_t def_drained_adhesion_ratio, def_undrained_adhesion_ratio;
  static const Pressure_t def_active_adhesion_limit, def_passive_adhesion_limit;

  CustomSoilStructureInterface();
  explicit CustomSoilStructureInterface(StreamableInit i) : SoilStructureInterface(i) {}

  SoilStructureInterface *Clone() const override { return new CustomSoilStructureInterface(*this); }
  std::string Name() const override;
  void Print(std::ostream &os, const OutputParams &params) const override;
  Angle AngleOfFriction(const Angle &phi, const Material &material, const FailureState &state) const override;
  Pressure_t DrainedAdhesion(const Pressure_t &c, const Material &material,
                             const FailureState &state) const override;
  Pressure_t UndrainedAdhesion(const Pressure_t &cu, const Material &material,
                               const FailureState &state) const override;

  Ratio_t FrictionRatio(const FailureState &state) const;
  Ratio_t DrainedAdhesionRatio(const FailureState &state) const;
  Ratio_t UndrainedAdhesionRatio(const FailureState &state) const;
  Pressure_t AdhesionLimit(const FailureState &state) const;

  // Checking setters: InvalidInput "CustomSoilStructureInterface::<name>"
  // with the value when it is outside 0 to 1 (ratios) or below 0 (limits);
  // the interface is then unchanged.
  void FrictionRatio(const Ratio_t &r, const FailureState &state);
  void DrainedAdhesionRatio(const Ratio_t &r, const FailureState &state);
  void UndrainedAdhesionRatio(const Ratio_t &r, const FailureState &state);
  void AdhesionLimit(const Pressure_t &p, const FailureState &state);

  static bool IsValidRatio(const Ratio_t &r);
  static bool IsValidLimit(const Pressure_t &p);

  std::string StreamableName() const override { return "CustomSoilStructureInterface"; }
  static TStreamer *Build(TStreamableBase *obj);

 private:
  template <class Q>
  struct Pair {
    Q active, passive;
  };
  template <class Q>
  static Q Pick(const Pair<Q> &p, const FailureState &state);
  template <class Q>
  static void Put(Pair<Q> &p, const Q &v, const FailureState &state);

  Pair<Ratio_t> friction_, drained_, undrained_;
  Pair<Pressure_t> limit_;
};

// Class version 1: the base part, then the eight values as quantity
// records in the order friction, drained, undrained ratio and limit, each
// active then passive.
class CustomSoilStructureInterface::Streamer : public SoilStructureInterface::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj)
      : SoilStructureInterface::Streamer(obj), object_(dynamic_cast<CustomSoilStructureInterface *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  CustomSoilStructureInterface *object_;
};
