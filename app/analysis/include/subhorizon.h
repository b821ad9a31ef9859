// Sub-horizons: the calculation points of the earth-pressure model. Each
// holds, for each side of the wall (0 retained, 1 excavated), the earth
// pressure coefficients, the stresses in the ground and the design
// pressures on the wall, and for the wall as a whole the water pressure in
// a tension crack, the minimum active pressure and the shear force and
// bending moment, unfactored and factored.
//
// Every value is a quantity in SI base units. A horizontal effective stress
// is always K x vertical effective stress - Kc x strength: Kc carries the
// sign of its failure state (+Kac active, -Kac or -Kpc passive).
//
// A side outside 0..1 (outside 0..2 for the accessors that answer the nett
// value as side 2) is refused with InvalidInput naming the accessor.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "analysistypes.h"
#include "functor.h"
#include "objstrm.h"

class DesignStandard;
class Horizon;
class Surcharge;

// The coefficients of one side.
class Coeffs : public TStreamableBase {
 public:
  using Ratio = analysis::Ratio;
  using Pressure = analysis::Pressure;

  Coeffs() = default;
  explicit Coeffs(StreamableInit) {}
  Coeffs(const Coeffs &) = default;
  Coeffs &operator=(const Coeffs &) = default;
  ~Coeffs() override = default;

  std::string StreamableName() const override { return "Coeffs"; }

  // Record (class version 1): K, Kc and strength as quantity records. A
  // value that is not finite is the stream error.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<Coeffs *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override;
    void *Read(ipstream &is, uint32 version) const override;

   private:
    Coeffs *object_;
  };
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, Coeffs *&obj);
  static ipstream &readRef(ipstream &is, Coeffs &obj);
  static opstream &writePtr(opstream &os, const Coeffs *obj);
  static opstream &writeRef(opstream &os, const Coeffs &obj);

  Ratio K;         // Ka or Kp
  Ratio Kc;        // signed cohesion coefficient
  Pressure strength;  // the design cohesion or undrained strength that Kc multiplies
};

// The stresses and pressures of one side, in pascals.
class Pressures : public TStreamableBase {
 public:
  using Pressure = analysis::Pressure;

  Pressures() = default;
  explicit Pressures(StreamableInit) {}
  Pressures(const Pressures &) = default;
  Pressures &operator=(const Pressures &) = default;
  ~Pressures() override = default;

  std::string StreamableName() const override { return "Pressures"; }

  // Record (class version 1): ten quantity records in the order
  // vertEffectiveStress, vertSurchargePressure, poreWaterPressure,
  // horzEffectiveStress, horzSurchargePressure, soilPressure,
  // groundwaterPressure, surchargePressure, waterPressure, earthPressure
  // (not the order of declaration). A value that is not finite is the
  // stream error.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<Pressures *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override;
    void *Read(ipstream &is, uint32 version) const override;

   private:
    Pressures *object_;
  };
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, Pressures *&obj);
  static ipstream &readRef(ipstream &is, Pressures &obj);
  static opstream &writePtr(opstream &os, const Pressures *obj);
  static opstream &writeRef(opstream &os, const Pressures &obj);

  Pressure vertSurchargePressure;  // design vertical stress from the side's surcharges
  Pressure vertEffectiveStress;    // from the ground, without surcharges
  Pressure poreWaterPressure;
  Pressure horzSurchargePressure;  // design horizontal stress from the surcharges
  Pressure horzEffectiveStress;    // K x vertEffectiveStress - Kc x strength
  Pressure soilPressure;           // design value of horzEffectiveStress
  Pressure surchargePressure;      // design pressure on the wall from surcharges
  Pressure groundwaterPressure;    // design value of poreWaterPressure
  Pressure earthPressure;          // design earth pressure on the wall
  Pressure waterPressure;          // design water pressure on the wall
};

// A limit of a value to [lower, upper]: the reference of the limit passed,
// or the value's own when it lies within (or on) the limits.
template <class T>
const T &Clamp(const T &lower, const T &upper, const T &value) {
  if (value < lower) return lower;
  if (upper < value) return upper;
  return value;
}

class SubHorizon : public TStreamableBase {
 public:
  using Length = analysis::Length;
  using Ratio = analysis::Ratio;
  using Pressure = analysis::Pressure;
  using Force = analysis::Force;
  using Moment = analysis::Moment;

  // The accessors the interpolation and the result tables call through.
  using SideRatioAccessor = Ratio (SubHorizon::*)(int) const;
  using SidePressureAccessor = Pressure (SubHorizon::*)(int) const;
  using PressureAccessor = Pressure (SubHorizon::*)() const;

  // The operations that a horizon applies to each of its sub-horizons.
  class FactorEarthPrCoeffsOp;
  class SoftenFormationOp;
  class GroundPrOp;
  class EarthPrOp;

  // At the depth, every other value 0.
  explicit SubHorizon(const Length &depth);
  explicit SubHorizon(StreamableInit) {}
  SubHorizon(const SubHorizon &other) = default;
  SubHorizon &operator=(const SubHorizon &other);
  SubHorizon *Clone() const { return new SubHorizon(*this); }
  ~SubHorizon() override = default;

  // The points of a model are made and freed by the thousand on every
  // trial of a search: blocks of a point's size are kept for the next ones
  // (per thread, a few thousand at most) instead of going back to the heap.
  // Not in a build with the address sanitizer, which must see every free.
  static void *operator new(std::size_t size);
  static void operator delete(void *p, std::size_t size);

  std::string StreamableName() const override { return "SubHorizon"; }

  // ---- accessors: sides 0 and 1
  Length Depth() const { return depth_; }
  Ratio K(int side) const;
  Ratio Kc(int side) const;
  Pressure Strength(int side) const;
  Pressure VertSurchargePressure(int side) const;
  Pressure VertEffectiveStress(int side) const;
  Pressure PoreWaterPressure(int side) const;
  Pressure HorzSurchargePressure(int side) const;
  Pressure HorzEffectiveStress(int side) const;
  // Pore water pressure + vertical (horizontal) effective stress.
  Pressure VertTotalStress(int side) const;
  Pressure HorzTotalStress(int side) const;
  // Vertical surcharge pressure + vertical effective stress (+ pore water
  // pressure).
  Pressure VertEffectiveStressWithSurcharge(int side) const;
  Pressure VertTotalStressWithSurcharge(int side) const;

  // ---- accessors: sides 0, 1 and 2 (side 0 - side 1)
  Pressure SoilPressure(int side) const;
  Pressure SurchargePressure(int side) const;
  Pressure GroundwaterPressure(int side) const;
  Pressure EarthPressure(int side) const { return SideOrNett(side, &Pressures::earthPressure, "SubHorizon::EarthPressure"); }
  Pressure WaterPressure(int side) const { return SideOrNett(side, &Pressures::waterPressure, "SubHorizon::WaterPressure"); }
  // Surcharge pressure + soil pressure.
  Pressure GroundPressure(int side) const;
  // Earth pressure + water pressure.
  Pressure TotalPressure(int side) const { return EarthPressure(side) + WaterPressure(side); }
  // Total pressure of side 0 - total pressure of side 1.
  Pressure NettPressure() const { return TotalPressure(0) - TotalPressure(1); }

  Pressure TensionCrackWaterPressure() const { return tensionCrackWaterPressure_; }
  Pressure MinActivePressure() const { return minActivePressure_; }
  Moment BendingMoment() const { return bendingMoment_; }
  Moment DesignBendingMoment() const { return designBendingMoment_; }
  Force ShearForce() const { return shearForce_; }
  Force DesignShearForce() const { return designShearForce_; }

  // ---- coefficients and strength
  void SetEarthPrCoeffs(int side, const Ratio &K, const Ratio &Kc, const Pressure &strength);
  void ClearEarthPrCoeffs(int side);
  // K and Kc times the factor; a factor below 0 throws "Error factoring
  // earth pressure coefficients" and changes nothing.
  void FactorEarthPrCoeffs(int side, const Ratio &factor);
  // The strength times the factor; a factor outside 0..1 (or not a number)
  // throws "Error softening sub-horizon strength" and changes nothing.
  void SoftenStrength(int side, const Ratio &factor);

  // ---- stresses. Each refusal leaves the sub-horizon as it was.
  // Refuses a result below 0 (string 1100).
  void AddVertEffectiveStress(int side, const Pressure &increment);
  // Moves the increment from the vertical effective stress to the pore
  // water pressure. Refuses a pore pressure below 0 (string 1102) and one
  // above the vertical total stress with surcharges by more than 1 Pa
  // (string 1103 with the pressure, the total stress and the depth, then
  // string 961 or 962 for the side).
  void AddPoreWaterPressure(int side, const Pressure &increment);
  // Adds the design vertical and horizontal stresses of one surcharge at
  // the depth (the standard's factor on external actions; unfactored
  // without a standard). A negative vertical stress (string 1101) changes
  // nothing; a negative horizontal stress (string 1101) leaves the
  // vertical one added.
  void AddSurchargeStresses(int side, const Surcharge &surcharge, const DesignStandard *standard,
                            const Ratio &poissonsRatio, const Length &excavationDepth);

  // ---- pressures
  // Horizontal effective stress, then its design value as soil pressure
  // and the design value of the pore water pressure as groundwater
  // pressure (unchanged without a standard).
  void CalcGroundPr(int side, const DesignStandard *standard);
  // Earth pressure = ground pressure, raised to 0 unless keepNegative;
  // water pressure = groundwater pressure, on the retained side at least
  // the tension-crack water pressure.
  void CalcEarthPr(int side, bool keepNegative);
  // Stores the minimum active pressure and raises the retained side's
  // earth pressure so that its total pressure reaches it.
  void SetMinActivePr(const Pressure &pressure);
  void SetSoilPressure(int side, const Pressure &value);
  void SetSurchargePressure(int side, const Pressure &value);
  void SetGroundwaterPressure(int side, const Pressure &value);
  void SetEarthPressure(int side, const Pressure &value);
  void SetWaterPressure(int side, const Pressure &value);
  void SetTensionCrackWaterPressure(const Pressure &value);

  // ---- interpolation and structural forces
  // Fills this new sub-horizon from its neighbours: stresses, pressures and
  // coefficients linearly in depth, earth and water pressures rebuilt by
  // the rules of CalcEarthPr and SetMinActivePr (keepNegative from the
  // horizon's NoTensionCrack), shear force and bending moment integrated
  // from upper. Throws "Error interpolating stresses between sub-horizons"
  // and changes nothing when lower is not strictly deeper than upper or
  // this depth lies outside them.
  void InterpolateStresses(const Horizon &horizon, const SubHorizon &upper, const SubHorizon &lower);
  static Ratio Interpolate(const SubHorizon &upper, const SubHorizon &lower, SideRatioAccessor value,
                           double r, int side);
  static Pressure Interpolate(const SubHorizon &upper, const SubHorizon &lower, SidePressureAccessor value,
                              double r, int side);
  static Pressure Interpolate(const SubHorizon &upper, const SubHorizon &lower, PressureAccessor value,
                              double r);
  // The value, and as design value the standard's factored value of it
  // (the value itself without a standard).
  void SetShearForce(const Force &value, const DesignStandard *standard);
  void SetBendingMoment(const Moment &value, const DesignStandard *standard);
  // The unfactored value of above plus the exact integral of the nett
  // pressure, taken to vary linearly between the two points
  // (dV/dz = p, dM/dz = -V); the design value from the standard.
  void CalcShearForce(const SubHorizon &above, const DesignStandard *standard);
  void CalcBendingMoment(const SubHorizon &above, const DesignStandard *standard);

  // ---- passes over the consecutive points [first, last) of a horizon,
  // top first, each point as the single-point step above would do it: the
  // side is checked once for the pass (and not at all for no points).
  static void CalcGroundPr(SubHorizon *first, SubHorizon *last, int side, const DesignStandard *standard);
  // Shear force (bending moment): the start value at the first point, then
  // each point integrated from the one before.
  static void CalcShearForces(SubHorizon *first, SubHorizon *last, const Force &start,
                              const DesignStandard *standard);
  static void CalcBendingMoments(SubHorizon *first, SubHorizon *last, const Moment &start,
                                 const DesignStandard *standard);
  // The nett earth (unless earth is false) and water pressures of a
  // standard's method at each point: nett.Earth(earth pressure of side 0,
  // of side 1, limitingPressure) and nett.Water(water pressure of side 0,
  // of side 1), each answering the new pair of side 0 and side 1.
  template <class Nett>
  static void NettPr(SubHorizon *first, SubHorizon *last, const Nett &nett, bool earth,
                     const Pressure &limitingPressure);

  // ---- streams
  // Record (class version 1): depth; for side 0 then side 1 the Coeffs and
  // then the Pressures record, each as an object written in place; then
  // tensionCrackWaterPressure, minActivePressure, bendingMoment,
  // shearForce, designBendingMoment, designShearForce. A value that is not
  // finite is the stream error.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<SubHorizon *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override;
    void *Read(ipstream &is, uint32 version) const override;

   private:
    SubHorizon *object_;
  };
  static TStreamer *Build(TStreamableBase *obj);
  // A pointer record that must hold a sub-horizon (or null); a new one
  // belongs to the caller.
  static ipstream &readPtr(ipstream &is, SubHorizon *&obj);
  static ipstream &readRef(ipstream &is, SubHorizon &obj);
  static opstream &writePtr(opstream &os, const SubHorizon *obj);
  static opstream &writeRef(opstream &os, const SubHorizon &obj);

 private:
  // The side checks are inline: the accessors run at every point of every
  // trial. A side outside 0..1 is refused out of line.
  [[noreturn]] static void RefuseSide(const char *where, int side);
  // The shear force and bending moment passes: each point's value from the
  // one above (defined where they are).
  template <class Value, class Below, class Set>
  static void IntegrateDown(SubHorizon *first, SubHorizon *last, const Value &start, Below below, Set set);
  // The refusals of the inline stress steps (each leaves the point as it
  // was and throws).
  [[noreturn]] static void RefuseNegativeVertEffectiveStress();
  [[noreturn]] static void RefuseNegativePorePressure();
  [[noreturn]] void RefusePorePressureAboveTotal(int side, const Pressure &increment);
  const Coeffs &CoeffsOf(int side, const char *where) const {
    if (side != 0 && side != 1) RefuseSide(where, side);
    return coeffs_[side];
  }
  Coeffs &CoeffsOf(int side, const char *where) {
    if (side != 0 && side != 1) RefuseSide(where, side);
    return coeffs_[side];
  }
  const Pressures &PressuresOf(int side, const char *where) const {
    if (side != 0 && side != 1) RefuseSide(where, side);
    return pressures_[side];
  }
  Pressures &PressuresOf(int side, const char *where) {
    if (side != 0 && side != 1) RefuseSide(where, side);
    return pressures_[side];
  }
  // The field of side 0 or 1, or side 0's minus side 1's for side 2.
  Pressure SideOrNett(int side, Pressure Pressures::*field, const char *where) const {
    if (side == 2) return pressures_[0].*field - pressures_[1].*field;
    return PressuresOf(side, where).*field;
  }
  // Earth and water pressure of a side from the ground and groundwater
  // pressures already held.
  void BuildEarthPr(int side, bool keepNegative);
  // The retained side's water pressure raised to the crack's, then its
  // earth pressure to the minimum active total.
  void ApplyRetainedMinima();

  Length depth_;
  Coeffs coeffs_[2];
  Pressures pressures_[2];
  Pressure tensionCrackWaterPressure_;
  Pressure minActivePressure_;
  Moment bendingMoment_;
  Moment designBendingMoment_;
  Force shearForce_;
  Force designShearForce_;
};

// Factors the side's coefficients at each point (FactorEarthPrCoeffs).
class SubHorizon::FactorEarthPrCoeffsOp : public UnaryFunctor<SubHorizon *, SubHorizon *> {
 public:
  FactorEarthPrCoeffsOp(int side, const Ratio &factor) : side_(side), factor_(factor) {}
  SubHorizon *operator()(SubHorizon *s) override;

 private:
  int side_;
  Ratio factor_;
};

// Softens the excavated side's strength below the formation: the factor
// (z - a) / b for a <= z < a + b, a the formation depth and b the
// thickness; other points unchanged. The side passed is not used: softening
// always acts on the excavated side. A thickness of 0 or less softens
// nothing.
class SubHorizon::SoftenFormationOp : public UnaryFunctor<SubHorizon *, SubHorizon *> {
 public:
  SoftenFormationOp(int side, const Length &formationDepth, const Length &thickness)
      : formationDepth_(formationDepth), thickness_(thickness), side_(side) {}
  SubHorizon *operator()(SubHorizon *s) override;

 private:
  Length formationDepth_;
  Length thickness_;
  int side_;
};

// CalcGroundPr of the side at each point.
class SubHorizon::GroundPrOp : public UnaryFunctor<SubHorizon *, SubHorizon *> {
 public:
  GroundPrOp(int side, const DesignStandard *standard) : side_(side), standard_(standard) {}
  SubHorizon *operator()(SubHorizon *s) override {
    s->CalcGroundPr(side_, standard_);
    return s;
  }

 private:
  int side_;
  const DesignStandard *standard_;
};

// CalcEarthPr of the side at each point; the standard takes no part.
class SubHorizon::EarthPrOp : public UnaryFunctor<SubHorizon *, SubHorizon *> {
 public:
  EarthPrOp(int side, const DesignStandard *standard, bool keepNegative)
      : side_(side), standard_(standard), keepNegative_(keepNegative) {}
  SubHorizon *operator()(SubHorizon *s) override {
    s->CalcEarthPr(side_, keepNegative_);
    return s;
  }

 private:
  int side_;
  [[maybe_unused]] const DesignStandard *standard_;
  bool keepNegative_;
};

// ---- inline definitions. The earth-pressure model's passes read and set
// these at every point of every trial; the side checks are folded away
// where the side is known.

// Calls f with side 0 or 1 as a constant (std::integral_constant), so that
// the accessors' checks inside f fold away; any other side is passed as it
// is, for the accessors to refuse.
template <class F>
decltype(auto) WithCheckedSide(int side, F &&f) {
  if (side == 0) return f(std::integral_constant<int, 0>());
  if (side == 1) return f(std::integral_constant<int, 1>());
  return f(side);
}

inline SubHorizon::Ratio SubHorizon::K(int side) const { return CoeffsOf(side, "SubHorizon::K").K; }
inline SubHorizon::Ratio SubHorizon::Kc(int side) const { return CoeffsOf(side, "SubHorizon::Kc").Kc; }
inline SubHorizon::Pressure SubHorizon::Strength(int side) const {
  return CoeffsOf(side, "SubHorizon::Strength").strength;
}
inline SubHorizon::Pressure SubHorizon::VertSurchargePressure(int side) const {
  return PressuresOf(side, "SubHorizon::VertSurchargePressure").vertSurchargePressure;
}
inline SubHorizon::Pressure SubHorizon::VertEffectiveStress(int side) const {
  return PressuresOf(side, "SubHorizon::VertEffectiveStress").vertEffectiveStress;
}
inline SubHorizon::Pressure SubHorizon::PoreWaterPressure(int side) const {
  return PressuresOf(side, "SubHorizon::PoreWaterPressure").poreWaterPressure;
}
inline SubHorizon::Pressure SubHorizon::HorzSurchargePressure(int side) const {
  return PressuresOf(side, "SubHorizon::HorzSurchargePressure").horzSurchargePressure;
}
inline SubHorizon::Pressure SubHorizon::HorzEffectiveStress(int side) const {
  return PressuresOf(side, "SubHorizon::HorzEffectiveStress").horzEffectiveStress;
}
inline SubHorizon::Pressure SubHorizon::VertTotalStress(int side) const {
  const Pressures &p = PressuresOf(side, "SubHorizon::VertTotalStress");
  return p.poreWaterPressure + p.vertEffectiveStress;
}
inline SubHorizon::Pressure SubHorizon::HorzTotalStress(int side) const {
  const Pressures &p = PressuresOf(side, "SubHorizon::HorzTotalStress");
  return p.poreWaterPressure + p.horzEffectiveStress;
}
inline SubHorizon::Pressure SubHorizon::VertEffectiveStressWithSurcharge(int side) const {
  const Pressures &p = PressuresOf(side, "SubHorizon::VertEffectiveStressWithSurcharge");
  return p.vertSurchargePressure + p.vertEffectiveStress;
}
inline SubHorizon::Pressure SubHorizon::VertTotalStressWithSurcharge(int side) const {
  const Pressures &p = PressuresOf(side, "SubHorizon::VertTotalStressWithSurcharge");
  return p.vertSurchargePressure + p.vertEffectiveStress + p.poreWaterPressure;
}

inline SubHorizon::Pressure SubHorizon::SoilPressure(int side) const {
  return SideOrNett(side, &Pressures::soilPressure, "SubHorizon::SoilPressure");
}
inline SubHorizon::Pressure SubHorizon::SurchargePressure(int side) const {
  return SideOrNett(side, &Pressures::surchargePressure, "SubHorizon::SurchargePressure");
}
inline SubHorizon::Pressure SubHorizon::GroundwaterPressure(int side) const {
  return SideOrNett(side, &Pressures::groundwaterPressure, "SubHorizon::GroundwaterPressure");
}
inline SubHorizon::Pressure SubHorizon::GroundPressure(int side) const {
  return SurchargePressure(side) + SoilPressure(side);
}

inline void SubHorizon::SetEarthPrCoeffs(int side, const Ratio &K, const Ratio &Kc, const Pressure &strength) {
  Coeffs &c = CoeffsOf(side, "SubHorizon::SetEarthPrCoeffs");
  c.K = K;
  c.Kc = Kc;
  c.strength = strength;
}
inline void SubHorizon::ClearEarthPrCoeffs(int side) {
  CoeffsOf(side, "SubHorizon::ClearEarthPrCoeffs") = Coeffs();
}

inline void SubHorizon::AddVertEffectiveStress(int side, const Pressure &increment) {
  Pressures &p = PressuresOf(side, "SubHorizon::AddVertEffectiveStress");
  if (p.vertEffectiveStress + increment < Pressure(0)) RefuseNegativeVertEffectiveStress();
  p.vertEffectiveStress += increment;
}

inline void SubHorizon::AddPoreWaterPressure(int side, const Pressure &increment) {
  Pressures &p = PressuresOf(side, "SubHorizon::AddPoreWaterPressure");
  if (p.poreWaterPressure + increment < Pressure(0)) RefuseNegativePorePressure();
  p.poreWaterPressure += increment;
  p.vertEffectiveStress -= increment;
  // The pore pressure may pass the vertical total stress by 1 Pa: the
  // rounding of the sums that build the two.
  if (VertTotalStressWithSurcharge(side) + Pressure(1.0) < p.poreWaterPressure)
    RefusePorePressureAboveTotal(side, increment);
}

inline void SubHorizon::BuildEarthPr(int side, bool keepNegative) {
  Pressures &p = pressures_[side];
  p.earthPressure = p.surchargePressure + p.soilPressure;
  if (p.earthPressure < Pressure(0) && !keepNegative) p.earthPressure = Pressure(0);
  p.waterPressure = p.groundwaterPressure;
}

inline void SubHorizon::CalcEarthPr(int side, bool keepNegative) {
  PressuresOf(side, "SubHorizon::CalcEarthPr");
  BuildEarthPr(side, keepNegative);
  if (side == 0 && pressures_[0].waterPressure < tensionCrackWaterPressure_)
    pressures_[0].waterPressure = tensionCrackWaterPressure_;
}

inline void SubHorizon::ApplyRetainedMinima() {
  Pressures &p = pressures_[0];
  if (p.waterPressure < tensionCrackWaterPressure_) p.waterPressure = tensionCrackWaterPressure_;
  if (TotalPressure(0) < minActivePressure_) p.earthPressure = minActivePressure_ - p.waterPressure;
}

inline void SubHorizon::SetMinActivePr(const Pressure &pressure) {
  minActivePressure_ = pressure;
  Pressures &p = pressures_[0];
  if (TotalPressure(0) < minActivePressure_) p.earthPressure = minActivePressure_ - p.waterPressure;
}

inline void SubHorizon::SetSoilPressure(int side, const Pressure &value) {
  PressuresOf(side, "SubHorizon::SetSoilPressure").soilPressure = value;
}
inline void SubHorizon::SetSurchargePressure(int side, const Pressure &value) {
  PressuresOf(side, "SubHorizon::SetSurchargePressure").surchargePressure = value;
}
inline void SubHorizon::SetGroundwaterPressure(int side, const Pressure &value) {
  PressuresOf(side, "SubHorizon::SetGroundwaterPressure").groundwaterPressure = value;
}
inline void SubHorizon::SetEarthPressure(int side, const Pressure &value) {
  PressuresOf(side, "SubHorizon::SetEarthPressure").earthPressure = value;
}
inline void SubHorizon::SetWaterPressure(int side, const Pressure &value) {
  PressuresOf(side, "SubHorizon::SetWaterPressure").waterPressure = value;
}
inline void SubHorizon::SetTensionCrackWaterPressure(const Pressure &value) { tensionCrackWaterPressure_ = value; }

template <class Nett>
void SubHorizon::NettPr(SubHorizon *first, SubHorizon *last, const Nett &nett, bool earth,
                        const Pressure &limitingPressure) {
  for (SubHorizon *s = first; s != last; ++s) {
    Pressures *p = s->pressures_;
    if (earth) {
      const auto [p0, p1] = nett.Earth(p[0].earthPressure, p[1].earthPressure, limitingPressure);
      p[0].earthPressure = p0;
      p[1].earthPressure = p1;
    }
    const auto [w0, w1] = nett.Water(p[0].waterPressure, p[1].waterPressure);
    p[0].waterPressure = w0;
    p[1].waterPressure = w1;
  }
}
