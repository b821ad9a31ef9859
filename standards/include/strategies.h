// The three rules a design standard hands out as small strategy objects:
// the unplanned excavation in front of the wall (Overdig), the way the
// factor on resistance is applied to the pressures on the two sides of the
// wall (FosMethod) and the greatest depth of a tension crack (CrackExtent).
// Every Clone is a new object that the caller owns. Each kind is streamable
// on its own, under its class name.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>

#include "objstrm.h"
#include "stdtypes.h"

struct OutputParams;

// ------------------------------------------------------------- Overdig

// The unplanned excavation for a clear height h:
//   e = max(Minimum, Percent × h / 100), then min(Maximum, e),
// so the maximum wins where the two bounds cross.
class Overdig : public TStreamableBase {
 public:
  class Streamer;
  ~Overdig() override;

  virtual Overdig *Clone() const = 0;
  virtual std::string Type() const = 0;
  // "Unplanned excavation = <Type()>", no line end.
  virtual void Print(std::ostream &os, const OutputParams &params) const;
  virtual Ratio_t Percent() const = 0;
  virtual Length_t Maximum() const = 0;  // HUGE_VAL when unbounded
  virtual Length_t Minimum() const = 0;

  Length_t operator()(const Length_t &h) const;

  // Pointer records of any kind (null allowed); another class is the
  // stream error.
  static ipstream &readPtr(ipstream &is, Overdig *&o);
  static opstream &writePtr(opstream &os, const Overdig *o);
  // An object record read into o, which must be of the record's class.
  static ipstream &readRef(ipstream &is, Overdig &o);
  static opstream &writeRef(opstream &os, const Overdig &o);

 protected:
  Overdig() = default;
  Overdig(const Overdig &) = default;
  Overdig &operator=(const Overdig &) = default;
};

class Overdig::Streamer : public TNewStreamer {
 public:
  explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<Overdig *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 protected:
  Overdig *object_;
};

// A strategy kind without fields of its own: its record is the base part.
#define BASTRA_STRATEGY_KIND(Class, Base)                                           \
 public:                                                                            \
  Class() = default;                                                                \
  explicit Class(StreamableInit) {}                                                 \
  Base *Clone() const override { return new Class(*this); }                         \
  std::string StreamableName() const override { return #Class; }                    \
  static TStreamer *Build(TStreamableBase *obj);                                    \
  class Streamer : public Base::Streamer {                                          \
   public:                                                                          \
    explicit Streamer(TStreamableBase *obj) : Base::Streamer(obj) {}                \
    uint32 ClassVersion() const override { return 1; }                              \
    void *Read(ipstream &is, uint32 version) const override;                        \
    void Write(opstream &os) const override;                                        \
  };

class NoOverdig : public Overdig {
  BASTRA_STRATEGY_KIND(NoOverdig, Overdig)
  std::string Type() const override;
  Ratio_t Percent() const override { return Ratio_t(0.0); }
  Length_t Maximum() const override { return Length_t(0.0); }
  Length_t Minimum() const override { return Length_t(0.0); }
};

// 10 % of the clear height, but at least 0.5 m (BS 8002 3.2.2).
class Overdig10PcntMinHalfMetre : public Overdig {
  BASTRA_STRATEGY_KIND(Overdig10PcntMinHalfMetre, Overdig)
  std::string Type() const override;
  Ratio_t Percent() const override { return Ratio_t(10.0); }
  Length_t Maximum() const override;
  Length_t Minimum() const override { return Length_t(0.5); }
};

// 10 % of the clear height, but at most 0.5 m.
class Overdig10PcntMaxHalfMetre : public Overdig {
  BASTRA_STRATEGY_KIND(Overdig10PcntMaxHalfMetre, Overdig)
  std::string Type() const override;
  Ratio_t Percent() const override { return Ratio_t(10.0); }
  Length_t Maximum() const override { return Length_t(0.5); }
  Length_t Minimum() const override { return Length_t(0.0); }
};

// The user's own rule.
class CustomOverdig : public Overdig {
 public:
  class Streamer;
  // Stores the values unchecked.
  CustomOverdig(const Ratio_t &percent, const Length_t &maximum, const Length_t &minimum)
      : percent_(percent), maximum_(maximum), minimum_(minimum) {}
  explicit CustomOverdig(StreamableInit) {}

  Overdig *Clone() const override { return new CustomOverdig(*this); }
  // String 630 with the percent, minimum and maximum (metres, "%g") put in.
  std::string Type() const override;
  Ratio_t Percent() const override { return percent_; }
  Length_t Maximum() const override { return maximum_; }
  Length_t Minimum() const override { return minimum_; }

  // Checks percent, maximum, minimum and then maximum >= minimum, throwing
  // InvalidInput with "CustomOverdig::Set(pcnt,...,...)",
  // "CustomOverdig::Set(...,max,...)", "CustomOverdig::Set(...,...,min)" or
  // "CustomOverdig::Set(...,max,min)" at the first that fails; stores the
  // three values only when all pass.
  void Set(const Ratio_t &percent, const Length_t &maximum, const Length_t &minimum);
  static bool IsValidPercent(const Ratio_t &p) { return p.Value() < 20; }
  static bool IsValidMaximum(const Length_t &m) { return m.Value() > 0; }
  static bool IsValidMinimum(const Length_t &m) { return m.Value() >= 0; }

  std::string StreamableName() const override { return "CustomOverdig"; }
  static TStreamer *Build(TStreamableBase *obj);

 private:
  Ratio_t percent_;
  Length_t maximum_, minimum_;
};

// Class version 3: percent, maximum and minimum as quantity records.
// Version 1 holds the percent as a 32-bit word and the bounds as bare
// doubles in metres; version 2 the word and two quantity records. A value
// that is not a finite number is the stream error.
class CustomOverdig::Streamer : public Overdig::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : Overdig::Streamer(obj), custom_(dynamic_cast<CustomOverdig *>(obj)) {}
  uint32 ClassVersion() const override { return 3; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  CustomOverdig *custom_;
};

// ------------------------------------------------------------- FosMethod

// Design pressures at one level: first on the active (retained) side,
// then on the resisting (passive) side.
using PressurePair = std::pair<Pressure_t, Pressure_t>;

class FosMethod : public TStreamableBase {
 public:
  class Streamer;
  ~FosMethod() override;

  virtual FosMethod *Clone() const = 0;
  virtual std::string Type() const = 0;
  // a, p: the pressures on the active and resisting sides; q: a limiting
  // pressure the caller supplies; F: the factor on resistance.
  virtual PressurePair NettDesignEarthPr(const Pressure_t &a, const Pressure_t &p, const Pressure_t &q,
                                         const Ratio_t &F) const = 0;
  // Water pressures are never factored; the base answers (a, p).
  virtual PressurePair NettDesignWaterPr(const Pressure_t &a, const Pressure_t &p, const Ratio_t &F) const;

  static ipstream &readPtr(ipstream &is, FosMethod *&m);
  static opstream &writePtr(opstream &os, const FosMethod *m);
  // An object record read into m, which must be of the record's class.
  static ipstream &readRef(ipstream &is, FosMethod &m);
  static opstream &writeRef(opstream &os, const FosMethod &m);

 protected:
  FosMethod() = default;
  FosMethod(const FosMethod &) = default;
  FosMethod &operator=(const FosMethod &) = default;
};

class FosMethod::Streamer : public TNewStreamer {
 public:
  explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<FosMethod *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 protected:
  FosMethod *object_;
};

// (a, p / F).
class GrossPrMethod : public FosMethod {
  BASTRA_STRATEGY_KIND(GrossPrMethod, FosMethod)
  std::string Type() const override;
  PressurePair NettDesignEarthPr(const Pressure_t &a, const Pressure_t &p, const Pressure_t &q,
                                 const Ratio_t &F) const override;
};

// (Nett(a, p), Nett(p, a) / F); water pressures netted the same way.
class NettPrMethod : public FosMethod {
  BASTRA_STRATEGY_KIND(NettPrMethod, FosMethod)
  std::string Type() const override;
  PressurePair NettDesignEarthPr(const Pressure_t &a, const Pressure_t &p, const Pressure_t &q,
                                 const Ratio_t &F) const override;
  PressurePair NettDesignWaterPr(const Pressure_t &a, const Pressure_t &p, const Ratio_t &F) const override;
  // x - y when x > y, else 0.
  Pressure_t Nett(const Pressure_t &x, const Pressure_t &y) const;
};

// CIRIA Report 104's revised method: the active pressure above q is taken
// off the resisting side, then that side is divided by F:
// (q, (p - (a - q)) / F) when a > q, else (a, p / F).
class RevisedMethod : public FosMethod {
  BASTRA_STRATEGY_KIND(RevisedMethod, FosMethod)
  std::string Type() const override;
  PressurePair NettDesignEarthPr(const Pressure_t &a, const Pressure_t &p, const Pressure_t &q,
                                 const Ratio_t &F) const override;
};

// The factor is on soil strength: the pressures pass unchanged.
class StrengthFactorMethod : public FosMethod {
  BASTRA_STRATEGY_KIND(StrengthFactorMethod, FosMethod)
  std::string Type() const override;
  PressurePair NettDesignEarthPr(const Pressure_t &a, const Pressure_t &p, const Pressure_t &q,
                                 const Ratio_t &F) const override;
};

// ------------------------------------------------------------- CrackExtent

class CrackExtent : public TStreamableBase {
 public:
  class Streamer;
  ~CrackExtent() override;

  virtual CrackExtent *Clone() const = 0;
  virtual std::string Type() const = 0;
  // The greatest crack depth for a retained height h; HUGE_VAL when
  // unlimited.
  virtual Length_t MaxTensionCrackDepth(const Length_t &h) const = 0;
  // Writes Type() alone.
  void Print(std::ostream &os, const OutputParams &params) const;

  static ipstream &readPtr(ipstream &is, CrackExtent *&c);
  static opstream &writePtr(opstream &os, const CrackExtent *c);
  // An object record read into c, which must be of the record's class.
  static ipstream &readRef(ipstream &is, CrackExtent &c);
  static opstream &writeRef(opstream &os, const CrackExtent &c);

 protected:
  CrackExtent() = default;
  CrackExtent(const CrackExtent &) = default;
  CrackExtent &operator=(const CrackExtent &) = default;
};

class CrackExtent::Streamer : public TNewStreamer {
 public:
  explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<CrackExtent *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 protected:
  CrackExtent *object_;
};

class NoCrack : public CrackExtent {
  BASTRA_STRATEGY_KIND(NoCrack, CrackExtent)
  std::string Type() const override;
  Length_t MaxTensionCrackDepth(const Length_t &) const override { return Length_t(0.0); }
};

class HalfHeightCrack : public CrackExtent {
  BASTRA_STRATEGY_KIND(HalfHeightCrack, CrackExtent)
  std::string Type() const override;
  Length_t MaxTensionCrackDepth(const Length_t &h) const override { return h / 2.0; }
};

class FullHeightCrack : public CrackExtent {
  BASTRA_STRATEGY_KIND(FullHeightCrack, CrackExtent)
  std::string Type() const override;
  Length_t MaxTensionCrackDepth(const Length_t &h) const override { return Length_t(h.Value()); }
};

class UnlimitedCrack : public CrackExtent {
  BASTRA_STRATEGY_KIND(UnlimitedCrack, CrackExtent)
  std::string Type() const override;
  Length_t MaxTensionCrackDepth(const Length_t &) const override;
};

#undef BASTRA_STRATEGY_KIND
