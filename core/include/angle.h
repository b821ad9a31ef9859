// Angle: the system's angle value (slopes, angles of shearing resistance,
// inclinations), held in radians and made from degrees; and the conversions
// between unit weight and density through standard gravity.
#pragma once

#include <string>

#include "objstrm.h"
#include "quantity.h"

class Angle : public TStreamableBase {
 public:
  Angle() = default;
  // From a number of degrees.
  Angle(double degrees);
  Angle(int degrees);
  Angle(const Angle &) = default;
  Angle &operator=(const Angle &) = default;
  // An empty angle for an object stream to fill.
  explicit Angle(StreamableInit) {}
  ~Angle() override = default;

  static Angle FromRadians(double radians);

  double Degrees() const;
  double Radians() const { return radians_; }

  Angle operator-() const { return FromRadians(-radians_); }

  // Comparisons with another angle, and with a number of degrees (converted
  // to radians first).
  bool operator==(const Angle &a) const { return radians_ == a.radians_; }
  bool operator!=(const Angle &a) const { return radians_ != a.radians_; }
  bool operator<(const Angle &a) const { return radians_ < a.radians_; }
  bool operator<=(const Angle &a) const { return radians_ <= a.radians_; }
  bool operator>(const Angle &a) const { return radians_ > a.radians_; }
  bool operator>=(const Angle &a) const { return radians_ >= a.radians_; }
  bool operator==(double degrees) const { return radians_ == ToRadians(degrees); }
  bool operator!=(double degrees) const { return radians_ != ToRadians(degrees); }
  bool operator<(double degrees) const { return radians_ < ToRadians(degrees); }
  bool operator<=(double degrees) const { return radians_ <= ToRadians(degrees); }
  bool operator>(double degrees) const { return radians_ > ToRadians(degrees); }
  bool operator>=(double degrees) const { return radians_ >= ToRadians(degrees); }

  double sin() const;
  double cos() const;
  double tan() const;
  // Reciprocal functions: HUGE_VAL where the base function is exactly 0 (or
  // not a number). The cosine of a right angle is not exactly 0 in doubles,
  // so sec() of 90 degrees is a very large finite number.
  double sec() const;
  double cosec() const;
  double cot() const;

  static double ToRadians(double degrees);
  static double ToDegrees(double radians);

  std::string StreamableName() const override { return "Angle"; }

  // Record (class version 1): the radians as an 8-byte double.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
    std::string StreamableName() const override { return "Angle"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
    static TStreamer *Build(TStreamableBase *obj);

   private:
    Angle *GetAngle() const { return static_cast<Angle *>(GetObject()); }
  };

 private:
  double radians_ = 0;
};

ipstream &readRef(ipstream &, Angle &);
opstream &writeRef(opstream &, const Angle &);
ipstream &readPtr(ipstream &, Angle *&);
opstream &writePtr(opstream &, const Angle *);

// Standard gravity, 9.80665 m/s^2, with no unit symbol.
Quantity<0, 1, -2, double> Gravity();
// Unit weight divided by standard gravity.
Quantity<1, -3, 0, double> WeightToDensity(const Quantity<1, -2, -2, double> &weight);
// Density multiplied by standard gravity.
Quantity<1, -2, -2, double> DensityToWeight(const Quantity<1, -3, 0, double> &density);
