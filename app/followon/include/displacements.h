// Displacement estimates of a short-term construction stage: the
// settlement of the retained ground behind the wall and the horizontal
// ground movement, each a profile of points away from the wall with a
// lower (0), an average (1) and an upper (2) bound. Three kinds, by the
// ground of the retained side: sand, stiff clay and soft clay (whose
// largest movement comes from Clough et al.'s chart, cloughchart.h).
//
// H is the excavation depth, R the shallower depth to a rigid layer of the
// two sides (infinite without one), d = min(H, R), L the extent of the
// profile (R when R is finite and at most k H, else k H) and s the
// surcharge ratio at formation level on the retained side.
#pragma once

#include <iosfwd>
#include <list>
#include <optional>
#include <set>

#include "calculation.h"
#include "quantity.h"

class Displacements : public Calculation {
 public:
  using Length = Quantity<0, 1, 0, double>;
  using Ratio = Quantity<0, 0, 0, double>;

  // One point of a profile: its position from the wall and the movement
  // there for each bound.
  class Movement : public TStreamableBase {
   public:
    explicit Movement(const Length &position) : position_(position) {}
    explicit Movement(StreamableInit) {}
    Movement(const Movement &) = default;
    ~Movement() override = default;
    Length Position() const { return position_; }
    Length Value(int bound) const { return values_[bound]; }
    void SetValue(int bound, const Length &value) { values_[bound] = value; }
    std::string StreamableName() const override { return "Displacements::Movement"; }

    // Record (class version 1): the position, then the three values, as
    // length records.
    class Streamer : public TNewStreamer {
     public:
      explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
      uint32 ClassVersion() const override { return 1; }
      std::string StreamableName() const override { return "Displacements::Movement"; }
      void Write(opstream &) const override;
      void *Read(ipstream &, uint32 version) const override;
    };
    static TStreamer *Build(TStreamableBase *obj);

   private:
    Length position_;
    Length values_[3];
  };

  Displacements(const Stage *stage, const DesignStandard *standard, const DesignOptions *options);
  explicit Displacements(StreamableInit);
  Displacements(const Displacements &other);
  Displacements &operator=(const Displacements &) = delete;
  ~Displacements() override;

  // The title, then the settlement and the horizontal blocks, the upper
  // bound first, each value in the output unit of small lengths without
  // decimals. The stream's format is put back afterwards.
  void Print(std::ostream &os, const OutputParams &params) const override;
  // The profiles in dark red, each bound in turn (settlements along the
  // retained surface, horizontal movements down the wall, scaled by
  // scale), and their labels.
  void Draw(TDC &dc, bool flag, TRect &rect, const Ratio &scale, const OutputParams &params) const override;

  virtual Displacements *Clone() const = 0;
  // Makes and fills the points. A stage that is not valid is an Exception
  // (string 990): a missing result is never reported as a success.
  virtual void Calculate();
  virtual bool IsValid() const;

  void Clear();
  // The largest stored value of a bound, from 0 m.
  Length MaxHorizontalMovement(int bound) const;
  Length MaxSettlement(int bound) const;
  void PrintSettlements(std::ostream &os, const OutputParams &params) const;
  void PrintHorizontalMovements(std::ostream &os, const OutputParams &params) const;
  void DrawSettlements(TDC &dc, int bound, const Ratio &scale) const;
  void DrawHorizontalMovements(TDC &dc, int bound, const Ratio &scale) const;
  void DrawLabels(TDC &dc, const OutputParams &params) const;
  // The shallower of the two sides' rigid layers; infinite without one.
  virtual Length DepthToRigidLayer() const;

  const std::list<Movement *> &Settlements() const { return settlements_; }
  const std::list<Movement *> &HorizontalMovements() const { return horizontalMovements_; }

  // Record (class version 1): the calculation part, then the count of
  // settlement points and each point by pointer, then the same for the
  // horizontal movements. The counts are checked against what remains,
  // and the two lists must match point by point.
  class Streamer : public Calculation::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Calculation::Streamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };

  // A pointer record holding displacements of any kind, or null; a record
  // of another class is the stream error.
  static ipstream &readPtr(ipstream &, Displacements *&);
  static opstream &writePtr(opstream &, const Displacements *);

 protected:
  // The ground of the stage as the kinds read it.
  virtual Length ExcavationDepth() const;
  virtual bool IsPropped() const;
  virtual bool HasExcavation() const;
  // The kind's surcharge ratio s at formation level, side 0.
  virtual Ratio SurchargeRatio() const = 0;
  // d and L for the kind's extent factor k.
  Length WorkingDepth() const;
  Length Extent(double k) const;

  virtual std::set<Length> CreatePositions() const;
  virtual void PreparePoints() {}
  virtual void CreatePoints();
  virtual void SetHorizontalMovements(int bound) = 0;
  virtual void SetSettlements(int bound) = 0;
  virtual Length CalcMaxHorizontalMovement(int bound) const = 0;
  virtual Length CalcMaxSettlement(int bound) const = 0;
  virtual void PrintTitle(std::ostream &os, const OutputParams &params) const = 0;

  std::list<Movement *> horizontalMovements_;
  std::list<Movement *> settlements_;
};

class SandDisplacements : public Displacements {
 public:
  SandDisplacements(const Stage *stage, const DesignStandard *standard, const DesignOptions *options)
      : Displacements(stage, standard, options) {}
  explicit SandDisplacements(StreamableInit i) : Displacements(i) {}
  SandDisplacements(const SandDisplacements &) = default;
  Displacements *Clone() const override { return new SandDisplacements(*this); }
  std::string StreamableName() const override { return "SandDisplacements"; }
  static TStreamer *Build(TStreamableBase *obj);

  Length Extent() const { return Displacements::Extent(2.0); }
  Length SettlementAtExcavationDepth() const;
  Length HorizontalMovementAtExcavationDepth() const;
  void SetProfile(int bound, const Length &max, const Length &atH, std::list<Movement *> &points);

 protected:
  Ratio SurchargeRatio() const override;
  std::set<Length> CreatePositions() const override;
  void SetHorizontalMovements(int bound) override;
  void SetSettlements(int bound) override;
  Length CalcMaxHorizontalMovement(int bound) const override;
  Length CalcMaxSettlement(int bound) const override;
  void PrintTitle(std::ostream &os, const OutputParams &params) const override;
};

class StiffClayDisplacements : public Displacements {
 public:
  StiffClayDisplacements(const Stage *stage, const DesignStandard *standard, const DesignOptions *options)
      : Displacements(stage, standard, options) {}
  explicit StiffClayDisplacements(StreamableInit i) : Displacements(i) {}
  StiffClayDisplacements(const StiffClayDisplacements &) = default;
  Displacements *Clone() const override { return new StiffClayDisplacements(*this); }
  std::string StreamableName() const override { return "StiffClayDisplacements"; }
  static TStreamer *Build(TStreamableBase *obj);

  Length Extent() const { return Displacements::Extent(3.0); }
  void SetProfile(int bound, const Length &max, std::list<Movement *> &points);

 protected:
  Ratio SurchargeRatio() const override;
  std::set<Length> CreatePositions() const override;
  void SetHorizontalMovements(int bound) override;
  void SetSettlements(int bound) override;
  Length CalcMaxHorizontalMovement(int bound) const override;
  Length CalcMaxSettlement(int bound) const override;
  void PrintTitle(std::ostream &os, const OutputParams &params) const override;
};

class SoftClayDisplacements : public Displacements {
 public:
  SoftClayDisplacements(const Stage *stage, const DesignStandard *standard, const DesignOptions *options)
      : Displacements(stage, standard, options) {}
  explicit SoftClayDisplacements(StreamableInit i) : Displacements(i) {}
  SoftClayDisplacements(const SoftClayDisplacements &) = default;
  Displacements *Clone() const override { return new SoftClayDisplacements(*this); }
  std::string StreamableName() const override { return "SoftClayDisplacements"; }
  static TStreamer *Build(TStreamableBase *obj);

  // Needs the stage's base stability (string 997) and a base that does not
  // heave (Fbh at least 1, else string 989), then calculates.
  void Calculate() override;
  Length Extent() const { return Displacements::Extent(2.0); }
  void SetProfile(int bound, const Length &max, std::list<Movement *> &points);
  // The chart's movement for d, K and F (cloughchart.h).
  Length ChartMovement(std::istream &in, const Length &d, const Ratio &stiffness, const Ratio &fbh) const;
  static std::string ChartFileName();

 protected:
  Ratio SurchargeRatio() const override;
  // The stage's system stiffness and factor of safety against basal heave.
  virtual Ratio SystemStiffness() const;
  virtual Ratio BasalHeaveSafetyFactor() const;
  virtual bool HasBaseStability() const;
  // The folder of the program, where the chart lies.
  virtual std::string ChartFolder() const;
  // Adds a warning to the calculation's messages, which the command that
  // runs it files under itself.
  virtual void Warn(unsigned stringId) const;
  std::set<Length> CreatePositions() const override;
  void SetHorizontalMovements(int bound) override;
  void SetSettlements(int bound) override;
  // The chart's movement, the same for every bound: read once in each
  // calculation, so that its notes and warnings (the prop spacing, a
  // capped stiffness or factor) are said once, not for every bound and
  // profile.
  Length CalcMaxHorizontalMovement(int bound) const override;
  Length CalcMaxSettlement(int bound) const override;
  void PrintTitle(std::ostream &os, const OutputParams &params) const override;

 private:
  mutable std::optional<Length> chartMovement_;  // of the running calculation
};

// The displacements of the soil profile that the design options choose
// (displacementchoice.h), made for the stage and not yet calculated; the
// caller owns them. The automatic choice reads the retained ground of the
// stage's earth pressures as built down to the wall toe, at most 3 H.
Displacements *CreateDisplacements(const Stage *stage, const DesignStandard *standard, const DesignOptions *options);
