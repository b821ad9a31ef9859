// Surcharge methods: how a finite surcharge (line, strip, point or area,
// parallel or perpendicular to the wall) becomes the vertical and the
// horizontal stress it adds at one point of the wall face.
//
// Every request carries the surcharge asking, the point's depth below the
// datum, the side's earth-pressure coefficient K there, Poisson's ratio of
// the layer there and the stage's excavation depth. Answers are pressures
// in pascals, positive in compression, and exactly 0 at and above the
// surcharge's level. A surcharge class that a method does not serve throws
// Exception with surchargelib string 805, before any formula is tried.
//
// Methods hold no data: one object may serve any number of requests.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "objstrm.h"
#include "surcharge.h"

class SurchargeMethod : public TStreamableBase {
 public:
  // The formulas of one method for one surcharge shape. No data.
  class Implementation {
   public:
    virtual ~Implementation() = default;
    virtual surch::Pressure VertStressAt(const Surcharge &surcharge, const surch::Length &depth,
                                         const surch::Ratio &K, const surch::Ratio &nu,
                                         const surch::Length &excavation) const = 0;
    virtual surch::Pressure HorzStressAt(const Surcharge &surcharge, const surch::Length &depth,
                                         const surch::Ratio &K, const surch::Ratio &nu,
                                         const surch::Length &excavation) const = 0;
    // Both, each exactly as its own query gives it; by default the two
    // queries, the vertical first.
    virtual void StressesAt(const Surcharge &surcharge, const surch::Length &depth, const surch::Ratio &K,
                            const surch::Ratio &nu, const surch::Length &excavation, surch::Pressure &vertical,
                            surch::Pressure &horizontal) const;
  };

  SurchargeMethod() = default;
  explicit SurchargeMethod(StreamableInit) {}
  SurchargeMethod(const SurchargeMethod &) = default;
  ~SurchargeMethod() override;

  // A new method of the same class; the caller owns it.
  virtual SurchargeMethod *Clone() const = 0;
  // The method's name (surchargelib strings 620..624).
  virtual std::string Type() const = 0;
  virtual surch::Pressure VertStressAt(const Surcharge &surcharge, const surch::Length &depth,
                                       const surch::Ratio &K, const surch::Ratio &nu,
                                       const surch::Length &excavation) const = 0;
  virtual surch::Pressure HorzStressAt(const Surcharge &surcharge, const surch::Length &depth,
                                       const surch::Ratio &K, const surch::Ratio &nu,
                                       const surch::Length &excavation) const = 0;
  // Both stresses, each exactly as its own query gives it: by default the
  // two queries, the vertical first; a method whose two stresses share
  // their terms evaluates them once.
  virtual void StressesAt(const Surcharge &surcharge, const surch::Length &depth, const surch::Ratio &K,
                          const surch::Ratio &nu, const surch::Length &excavation, surch::Pressure &vertical,
                          surch::Pressure &horizontal) const;
  // "Method = <Type()>" and an end of line.
  virtual void PrintProperties(std::ostream &out, const OutputParams &params) const;

  static ipstream &readPtr(ipstream &is, SurchargeMethod *&obj);
  static ipstream &readRef(ipstream &is, SurchargeMethod &obj);
  static opstream &writePtr(opstream &os, const SurchargeMethod *obj);
  static opstream &writeRef(opstream &os, const SurchargeMethod &obj);

  // Version 1, no fields.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void *Read(ipstream &, uint32) const override { return GetObject(); }
    void Write(opstream &) const override {}
  };

 protected:
  // The 805 failure.
  [[noreturn]] static void ThrowInvalidMethod();
};

// The classical elastic (Boussinesq) solutions. The parallel forms, the
// point and the area are multiplied by the surcharge's reflection
// parameter; the perpendicular forms are not. A horizontal stress that
// comes out below 0 (the point load's radial stress near the surface for
// Poisson's ratios under 0.5) is answered as 0: tension does not reach the
// wall.
class Boussinesq : public SurchargeMethod {
 public:
  Boussinesq() = default;
  explicit Boussinesq(StreamableInit i) : SurchargeMethod(i) {}
  Boussinesq(const Boussinesq &) = default;
  ~Boussinesq() override;

  SurchargeMethod *Clone() const override { return new Boussinesq(*this); }
  std::string Type() const override;
  surch::Pressure VertStressAt(const Surcharge &surcharge, const surch::Length &depth, const surch::Ratio &K,
                               const surch::Ratio &nu, const surch::Length &excavation) const override;
  surch::Pressure HorzStressAt(const Surcharge &surcharge, const surch::Length &depth, const surch::Ratio &K,
                               const surch::Ratio &nu, const surch::Length &excavation) const override;
  // One evaluation of the formulas for both; a class derived from this
  // one (which may answer either query otherwise) asks the two queries.
  void StressesAt(const Surcharge &surcharge, const surch::Length &depth, const surch::Ratio &K,
                  const surch::Ratio &nu, const surch::Length &excavation, surch::Pressure &vertical,
                  surch::Pressure &horizontal) const override;

  // A new implementation for the surcharge's class (parallel strip,
  // perpendicular strip, parallel line, perpendicular line, area, point,
  // tested in that order); another class throws 805. The caller owns it.
  std::unique_ptr<Implementation> CreateImplementation(const Surcharge &surcharge) const;
  // The same formulas, without making an object per request.
  static const Implementation &ImplementationFor(const Surcharge &surcharge);

  std::string StreamableName() const override { return "Boussinesq"; }
  static ipstream &readPtr(ipstream &is, Boussinesq *&obj);
  static ipstream &readRef(ipstream &is, Boussinesq &obj) { return SurchargeMethod::readRef(is, obj); }
  static opstream &writePtr(opstream &os, const Boussinesq *obj) { return SurchargeMethod::writePtr(os, obj); }
  static opstream &writeRef(opstream &os, const Boussinesq &obj) { return SurchargeMethod::writeRef(os, obj); }

  // Version 2: the SurchargeMethod base part and nothing else; version 1
  // records carry one more 8-byte value, read and dropped.
  class Streamer : public SurchargeMethod::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : SurchargeMethod::Streamer(obj) {}
    uint32 ClassVersion() const override { return 2; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;
  };
};

// Boussinesq's vertical stress, and K times it as the horizontal stress.
class HybridElastic : public Boussinesq {
 public:
  HybridElastic() = default;
  explicit HybridElastic(StreamableInit i) : Boussinesq(i) {}
  HybridElastic(const HybridElastic &) = default;

  SurchargeMethod *Clone() const override { return new HybridElastic(*this); }
  std::string Type() const override;
  surch::Pressure HorzStressAt(const Surcharge &surcharge, const surch::Length &depth, const surch::Ratio &K,
                               const surch::Ratio &nu, const surch::Length &excavation) const override;
  // The vertical stress once, and K times it; a derived class asks the
  // two queries.
  void StressesAt(const Surcharge &surcharge, const surch::Length &depth, const surch::Ratio &K,
                  const surch::Ratio &nu, const surch::Length &excavation, surch::Pressure &vertical,
                  surch::Pressure &horizontal) const override;

  std::string StreamableName() const override { return "HybridElastic"; }
  static ipstream &readPtr(ipstream &is, HybridElastic *&obj);
};

// Boussinesq's vertical stress; Terzaghi's empirical horizontal stress of
// a parallel line and a point load, scaled over the height between the
// surcharge and the excavation.
class Terzaghi : public Boussinesq {
 public:
  Terzaghi() = default;
  explicit Terzaghi(StreamableInit i) : Boussinesq(i) {}
  Terzaghi(const Terzaghi &) = default;

  SurchargeMethod *Clone() const override { return new Terzaghi(*this); }
  std::string Type() const override;
  // Parallel line and point only; any other class throws 805.
  surch::Pressure HorzStressAt(const Surcharge &surcharge, const surch::Length &depth, const surch::Ratio &K,
                               const surch::Ratio &nu, const surch::Length &excavation) const override;
  // The two queries (its stresses come from different formulas).
  void StressesAt(const Surcharge &surcharge, const surch::Length &depth, const surch::Ratio &K,
                  const surch::Ratio &nu, const surch::Length &excavation, surch::Pressure &vertical,
                  surch::Pressure &horizontal) const override;
  static const Implementation &ImplementationFor(const Surcharge &surcharge);

  std::string StreamableName() const override { return "Terzaghi"; }
  static ipstream &readPtr(ipstream &is, Terzaghi *&obj);
};

// The wedge method: the thrust of a parallel line or strip spread over a
// symmetric triangle in depth between limits that follow from the load's
// distance and K; an area as a parallel strip scaled for its length. The
// vertical stress is the horizontal stress divided by K. K = 0 answers 0
// (the limit of the formulas); a negative or non-finite K throws
// Exception with string 806 naming the method.
class WedgeMethod : public SurchargeMethod {
 public:
  WedgeMethod() = default;
  explicit WedgeMethod(StreamableInit i) : SurchargeMethod(i) {}
  WedgeMethod(const WedgeMethod &) = default;

  SurchargeMethod *Clone() const override { return new WedgeMethod(*this); }
  std::string Type() const override;
  surch::Pressure VertStressAt(const Surcharge &surcharge, const surch::Length &depth, const surch::Ratio &K,
                               const surch::Ratio &nu, const surch::Length &excavation) const override;
  // Parallel strip, parallel line and area; any other class throws 805.
  surch::Pressure HorzStressAt(const Surcharge &surcharge, const surch::Length &depth, const surch::Ratio &K,
                               const surch::Ratio &nu, const surch::Length &excavation) const override;
  static const Implementation &ImplementationFor(const Surcharge &surcharge);

  std::string StreamableName() const override { return "WedgeMethod"; }
  static ipstream &readPtr(ipstream &is, WedgeMethod *&obj);

 protected:
  // Throws 806 for a K below 0 or not finite.
  void CheckCoefficient(const surch::Ratio &K) const;
};

// Krey's method: as the wedge, over a triangle largest at its top.
class Krey : public WedgeMethod {
 public:
  Krey() = default;
  explicit Krey(StreamableInit i) : WedgeMethod(i) {}
  Krey(const Krey &) = default;

  SurchargeMethod *Clone() const override { return new Krey(*this); }
  std::string Type() const override;
  surch::Pressure HorzStressAt(const Surcharge &surcharge, const surch::Length &depth, const surch::Ratio &K,
                               const surch::Ratio &nu, const surch::Length &excavation) const override;
  static const Implementation &ImplementationFor(const Surcharge &surcharge);

  std::string StreamableName() const override { return "Krey"; }
  static ipstream &readPtr(ipstream &is, Krey *&obj);
};
