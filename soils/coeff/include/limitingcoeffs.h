// Limiting (active and passive) earth pressure coefficients: the abstract
// method LimitingCoeffs with its inputs, validation and cache, and the
// closed-form methods of Coulomb and Rankine.
//
// Every coefficient is the horizontal component for a vertical wall back.
// Ka and Kp apply to the vertical effective stress, Kac and Kpc to the
// soil's cohesion.
#pragma once

#include <iosfwd>
#include <string>

#include "angle.h"
#include "objstrm.h"
#include "quantity.h"

class FailureState;
struct OutputParams;

class LimitingCoeffs : public TStreamableBase {
 public:
  using Ratio = Quantity<0, 0, 0, double>;
  using Pressure = Quantity<1, -1, -2, double>;

  LimitingCoeffs();
  LimitingCoeffs(const LimitingCoeffs &);
  explicit LimitingCoeffs(StreamableInit);
  LimitingCoeffs &operator=(const LimitingCoeffs &);
  ~LimitingCoeffs() override;

  virtual LimitingCoeffs *Clone() const = 0;
  virtual std::string Type() const = 0;

  // Validity tests, on the values given (no side effects).
  virtual bool IsValidFriction(const Angle &friction) const;
  virtual bool IsValidWallFriction(const Angle &wallFriction, const Angle &friction) const;
  virtual bool IsValidSlope(const Angle &slope, const Angle &friction,
                            const Angle &wallFriction) const;
  bool IsValidCohesion(const Pressure &cohesion) const;
  bool IsValidAdhesion(const Pressure &adhesion, const Pressure &cohesion) const;

  // Writes "Type = <method>", no line break.
  virtual void Print(std::ostream &os, const OutputParams &params) const;

  // Validates the inputs (InvalidInput "LimitingCoeffs::Set" naming the
  // first one that fails, and nothing is stored), then forgets the
  // coefficients and stores the inputs.
  void Set(const Angle &friction, const Angle &wallFriction, const Pressure &cohesion,
           const Pressure &adhesion, const Angle &slope);

  const Angle &Friction() const { return friction_; }
  const Angle &WallFriction() const { return wallFriction_; }
  const Angle &Slope() const { return slope_; }
  Pressure Cohesion() const { return cohesion_; }
  Pressure Adhesion() const { return adhesion_; }

  // The coefficients, computed on first demand and kept until the inputs
  // change. A coefficient that a method cannot give is an exception, never
  // a NaN, an infinity or a negative number.
  Ratio Ka() const;
  Ratio Kac() const;
  Ratio Kp() const;
  Ratio Kpc() const;

  // Store a value in the cache as it is (no check).
  void SetKa(const Ratio &v) const { ka_ = v; }
  void SetKac(const Ratio &v) const { kac_ = v; }
  void SetKp(const Ratio &v) const { kp_ = v; }
  void SetKpc(const Ratio &v) const { kpc_ = v; }

  // The cohesion coefficient 2 sqrt(K (1 + cw/c)) (2 sqrt(K) when c = 0).
  Ratio CalculateKc(const Ratio &k) const;

  // Marks the four coefficients as not computed.
  virtual void Reset();

  // Record (class version 2) shared by every method but Caquot-Kerisel.
  // Reading refuses (stream error) inputs that Set refuses, and drops the
  // coefficients it carries: they are computed again on first demand.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;

   protected:
    LimitingCoeffs *GetCoeffs() const { return dynamic_cast<LimitingCoeffs *>(GetObject()); }
  };

 protected:
  virtual void CalculateKa() const = 0;
  virtual void CalculateKp() const = 0;
  virtual void CalculateKac() const;
  virtual void CalculateKpc() const;

  void Init(const LimitingCoeffs &);

  // The tests of Set on the values given: InvalidInput "LimitingCoeffs::Set"
  // naming the first that fails.
  void Validate(const Angle &friction, const Angle &wallFriction, const Pressure &cohesion,
                const Pressure &adhesion, const Angle &slope) const;

  // After a record is read: inputs that Set refuses are the stream error,
  // and the coefficients it carried are forgotten (Reset).
  virtual void CheckRecordRead(ipstream &in);

  // Whether the coefficients left after a record is read (and Reset) are
  // fit to hand on; methods that compute theirs have none left.
  virtual bool HoldsValidCoefficients() const { return true; }

  // The ratio num/den of two angles whose validation keeps it within -1..1:
  // 0 when num is 0 (the limit for a frictionless soil, whose wall friction
  // and slope must be 0 too), a quotient a rounding beyond +-1 brought back
  // to +-1, and an InvalidInput naming where when den is 0 and num is not.
  static double AngleRatio(const Angle &num, const Angle &den, const char *where);

  // The "not computable" error for the stored inputs.
  [[noreturn]] void ThrowNotComputable(const char *where) const;

 private:
  friend class Streamer;

  Angle friction_;
  Angle wallFriction_;
  Pressure cohesion_;
  Pressure adhesion_;
  Angle slope_;
  mutable Ratio ka_;
  mutable Ratio kac_;
  mutable Ratio kp_;
  mutable Ratio kpc_;
};

class Coulomb : public LimitingCoeffs {
 public:
  Coulomb() = default;
  Coulomb(const Coulomb &) = default;
  explicit Coulomb(StreamableInit i) : LimitingCoeffs(i) {}
  Coulomb &operator=(const Coulomb &) = default;

  LimitingCoeffs *Clone() const override { return new Coulomb(*this); }
  std::string Type() const override;
  std::string StreamableName() const override { return "Coulomb"; }
  bool IsValidFriction(const Angle &friction) const override;

  // Coulomb's coefficient for the state (active or passive) from the stored
  // friction, wall friction and slope; stores nothing. The passive state of
  // inputs whose plane wedge degenerates (IsPassiveDefined false) throws
  // InvalidInput with coefflib's message 836.
  Ratio CalculateK(const FailureState &state) const;
  Ratio CalculateK(double state) const;

  // Whether Coulomb's passive wedge gives a coefficient: its denominator
  // 1 - sqrt(sin(phi + delta) sin(phi + beta) / (cos delta cos beta)) goes
  // through zero (phi = delta = 45 degrees on level ground) and past it the
  // formula answers a falling, meaningless number. Refused from
  // PassiveDenominatorLimit, where Kp would exceed 10^4 cos^2 phi. Set
  // accepts such inputs (the active side needs only Ka); Kp and Kpc refuse
  // them.
  static bool IsPassiveDefined(const Angle &friction, const Angle &wallFriction,
                               const Angle &slope);
  static constexpr double PassiveDenominatorLimit = 0.01;

  static TStreamer *Build(TStreamableBase *obj);

 protected:
  void CalculateKa() const override;
  void CalculateKp() const override;
};

class Rankine : public LimitingCoeffs {
 public:
  Rankine() = default;
  Rankine(const Rankine &) = default;
  explicit Rankine(StreamableInit i) : LimitingCoeffs(i) {}
  Rankine &operator=(const Rankine &) = default;

  LimitingCoeffs *Clone() const override { return new Rankine(*this); }
  std::string Type() const override;
  std::string StreamableName() const override { return "Rankine"; }
  bool IsValidFriction(const Angle &friction) const override;
  // The base test and slope <= wall friction, both on the values given.
  bool IsValidSlope(const Angle &slope, const Angle &friction,
                    const Angle &wallFriction) const override;

  // Rankine's coefficient for the state; wall friction is not used.
  Ratio CalculateK(const FailureState &state) const;
  Ratio CalculateK(double state) const;

  static TStreamer *Build(TStreamableBase *obj);

 protected:
  void CalculateKa() const override;
  void CalculateKp() const override;
};

// Coefficients typed by the user: Set stores the inputs and leaves the four
// values alone.
class CustomCoeffs : public LimitingCoeffs {
 public:
  CustomCoeffs();
  CustomCoeffs(const Ratio &ka, const Ratio &kac, const Ratio &kp, const Ratio &kpc);
  CustomCoeffs(const CustomCoeffs &) = default;
  explicit CustomCoeffs(StreamableInit i) : LimitingCoeffs(i) {}
  CustomCoeffs &operator=(const CustomCoeffs &) = default;

  LimitingCoeffs *Clone() const override { return new CustomCoeffs(*this); }
  std::string Type() const override;
  std::string StreamableName() const override { return "CustomCoeffs"; }
  void Print(std::ostream &os, const OutputParams &params) const override;
  void Reset() override {}

  using LimitingCoeffs::Ka;
  using LimitingCoeffs::Kac;
  using LimitingCoeffs::Kp;
  using LimitingCoeffs::Kpc;
  void Ka(const Ratio &v);
  void Kac(const Ratio &v);
  void Kp(const Ratio &v);
  void Kpc(const Ratio &v);

  bool IsValidKa(const Ratio &v) const;
  bool IsValidKac(const Ratio &v) const;
  bool IsValidKp(const Ratio &v) const;
  bool IsValidKpc(const Ratio &v) const;

  static TStreamer *Build(TStreamableBase *obj);

 protected:
  void CalculateKa() const override {}
  void CalculateKp() const override {}
  void CalculateKac() const override {}
  void CalculateKpc() const override {}
  // The four values, as the setters check them.
  bool HoldsValidCoefficients() const override;
};

// Stream functions of the family; readPtr gives null for an object of
// another class.
ipstream &readRef(ipstream &, LimitingCoeffs &);
opstream &writeRef(opstream &, const LimitingCoeffs &);
ipstream &readPtr(ipstream &, LimitingCoeffs *&);
opstream &writePtr(opstream &, const LimitingCoeffs *);
ipstream &readPtr(ipstream &, Coulomb *&);
ipstream &readPtr(ipstream &, Rankine *&);
ipstream &readPtr(ipstream &, CustomCoeffs *&);
