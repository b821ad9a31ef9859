// The prop-load envelopes of a multi-propped excavation: apparent-pressure
// diagrams over the retained height from which the load each prop or
// anchor must carry is taken (Peck 1969; Terzaghi, Peck & Mesri 1996).
//
// PropLoadEnvelope owns what every kind shares: the depth grid (horizons
// from the wall top to the excavation level, two points each), the
// tributary zone and the prop load of each support, the cached largest
// distributed prop load (DPL), the records, the drawing and the printed
// summary. The kinds (Peck's sand, stiff clay and soft clay envelopes) give
// the largest DPL and the DPL at each point, through the pure functions of
// peckenvelope.h.
//
// Depths are below the retained ground surface at the wall, positive
// downwards; H is the excavation depth. Pressures in pascals, prop loads in
// newtons per metre run of wall.
#pragma once

#include <iosfwd>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "calccommand.h"
#include "calculation.h"
#include "functor.h"
#include "peckenvelope.h"
#include "quantity.h"

class EarthPressures;
class Support;

class PropLoadEnvelope : public Calculation {
 public:
  using Length = Quantity<0, 1, 0, double>;
  using Ratio = Quantity<0, 0, 0, double>;
  using Pressure = Quantity<1, -1, -2, double>;
  using Force = Quantity<1, 0, -2, double>;
  using NodeSet = std::set<Length>;

  // One point of the envelope: its depth and the DPL there, due to earth
  // pressure and due to water.
  class SubHorizon : public TStreamableBase {
   public:
    explicit SubHorizon(const Length &depth) : depth_(depth) {}
    explicit SubHorizon(StreamableInit) {}
    SubHorizon(const SubHorizon &) = default;
    ~SubHorizon() override = default;
    Length Depth() const { return depth_; }
    Pressure EarthDPL() const { return earthDPL_; }
    Pressure WaterDPL() const { return waterDPL_; }
    Pressure TotalDPL() const { return earthDPL_ + waterDPL_; }
    virtual void SetEarthDPL(const Pressure &dpl) { earthDPL_ = dpl; }
    virtual void SetWaterDPL(const Pressure &dpl) { waterDPL_ = dpl; }
    std::string StreamableName() const override { return "PropLoadEnvelope::SubHorizon"; }

    // Record (class version 1): the depth, the earth and the water DPL, as
    // quantity records; each must be finite.
    class Streamer : public TNewStreamer {
     public:
      explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
      uint32 ClassVersion() const override { return 1; }
      std::string StreamableName() const override { return "PropLoadEnvelope::SubHorizon"; }
      void Write(opstream &) const override;
      void *Read(ipstream &, uint32 version) const override;
    };
    static TStreamer *Build(TStreamableBase *obj);

   private:
    Length depth_;
    Pressure earthDPL_{0.0};
    Pressure waterDPL_{0.0};
  };

  // A depth slice between two consecutive nodes: its points (the first at
  // the top, the last at the bottom), the support whose depth is the top
  // (not owned; null when none) and the prop load given to that support.
  class Horizon : public TStreamableBase {
   public:
    Horizon(const Length &top, const Length &bottom);
    explicit Horizon(StreamableInit) {}
    // Copies of the points; the same support.
    Horizon(const Horizon &other);
    Horizon &operator=(const Horizon &) = delete;
    ~Horizon() override;

    bool HasSupport() const { return support_ != nullptr; }
    const Support *GetSupport() const { return support_; }
    int NumSubHorizons() const { return static_cast<int>(subHorizons_.size()); }
    SubHorizon *TopSubHorizon() { return subHorizons_.front(); }
    const SubHorizon *TopSubHorizon() const { return subHorizons_.front(); }
    Length Top() const { return subHorizons_.front()->Depth(); }
    Length Bottom() const { return subHorizons_.back()->Depth(); }
    Force PropLoad() const { return propLoad_; }
    void SetPropLoad(const Force &load) { propLoad_ = load; }
    // Keeps the support when its depth is the horizon's top; a later
    // matching support replaces an earlier one.
    void Attach(const Support *support);
    // The resultant of the total DPL over the horizon (trapezium rule
    // between consecutive points).
    Force TotalDPLForce() const;
    void ForEachSubHorizon(UnaryFunctor<const SubHorizon *, void> &f) const;
    void ForEachSubHorizon(UnaryFunctor<SubHorizon *, SubHorizon *> &f);
    const std::list<SubHorizon *> &SubHorizons() const { return subHorizons_; }
    std::string StreamableName() const override { return "PropLoadEnvelope::Horizon"; }

    // Record (class version 1): the count of points and each point by
    // pointer, the support by pointer (an object of the stage the stream
    // brought before: a new one is the stream error), the prop load. At
    // least two points, in depth order.
    class Streamer : public TNewStreamer {
     public:
      explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
      uint32 ClassVersion() const override { return 1; }
      std::string StreamableName() const override { return "PropLoadEnvelope::Horizon"; }
      void Write(opstream &) const override;
      void *Read(ipstream &, uint32 version) const override;
    };
    static TStreamer *Build(TStreamableBase *obj);

   private:
    void Clear();
    std::list<SubHorizon *> subHorizons_;
    const Support *support_ = nullptr;
    Force propLoad_{0.0};
  };

  // Walks the horizons top down and gives each support the resultant from
  // the boundary above it (the wall top for the first) to its own.
  class CalcPropLoadOp : public UnaryFunctor<Horizon *, Horizon *> {
   public:
    explicit CalcPropLoadOp(const std::list<Length> &boundaries)
        : boundaries_(&boundaries), next_(boundaries.begin()) {}
    Horizon *operator()(Horizon *h) override;

   private:
    Horizon *current_ = nullptr;
    Force accumulated_{0.0};
    const std::list<Length> *boundaries_;
    std::list<Length>::const_iterator next_;
  };

  PropLoadEnvelope(const Stage *stage, const DesignStandard *standard, const DesignOptions *options);
  explicit PropLoadEnvelope(StreamableInit);
  PropLoadEnvelope(const PropLoadEnvelope &other);
  PropLoadEnvelope &operator=(const PropLoadEnvelope &) = delete;
  ~PropLoadEnvelope() override;

  // "Maximum distributed prop load = " with one decimal in the output
  // pressure unit (kPa or kip/ft^2). Kinds print their lines first. The
  // stream's format is put back afterwards.
  void Print(std::ostream &os, const OutputParams &params) const override;
  // The total DPL in light blue, the earth DPL over it in light red, to the
  // left of the wall line, and the printout as a label centred above.
  void Draw(TDC &dc, bool flag, TRect &rect, const Ratio &scale, const OutputParams &params) const override;

  virtual PropLoadEnvelope *Clone() const = 0;
  virtual std::string Title() const = 0;
  // Builds the grid, the largest DPL, the DPL at every point and the prop
  // loads. A stage that is not valid is an Exception (string 1316): a
  // missing result is never reported as a success. Errors of the stage's
  // queries and of the kind pass on.
  virtual void Calculate();
  virtual void CreateHorizons();
  // The depths at which horizons break: the wall top, 0, H, every support
  // and every tributary boundary; nothing deeper than H. Kinds that add
  // their own call this last.
  virtual void AddCalculationNodes(NodeSet &nodes) const;
  virtual Pressure CalcMaxDPL() const = 0;
  virtual void SetDPL() = 0;

  // The cached largest DPL (worked out on first need).
  Pressure MaxDPL() const;
  // The vertical total stress on the retained side at the excavation level
  // from the stage's earth pressures as built, at H itself wherever their
  // horizons end (a standard's unplanned excavation takes their formation
  // below H).
  virtual Pressure VertTotalStressAtExcavation() const;
  void ForEachHorizon(UnaryFunctor<const Horizon *, void> &f) const;
  void ForEachHorizon(UnaryFunctor<Horizon *, Horizon *> &f);
  const std::list<Horizon *> &Horizons() const { return horizons_; }
  // The lower tributary boundary of each loaded support depth, shallowest
  // first.
  const std::list<Length> &Boundaries() const { return boundaries_; }
  // The prop load of the horizon that starts at the support (0 when the
  // support carries none).
  Force PropLoadOf(const Support *support) const;

  // Record (class version 1), the base part of a concrete envelope: the
  // calculation part, the largest DPL, the count of horizons and each by
  // pointer, the count of boundaries and each depth. Counts are checked
  // against what remains; values must be finite.
  class Streamer : public Calculation::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Calculation::Streamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };
  // A pointer record holding an envelope of any kind, or null; a record of
  // another class is the stream error.
  static ipstream &readPtr(ipstream &, PropLoadEnvelope *&);
  static opstream &writePtr(opstream &, const PropLoadEnvelope *);

 protected:
  // What the envelope reads of its calculation stage (a missing stage is
  // an Exception).
  const Stage &CalculationStage() const;
  virtual bool StageIsValid() const;
  Length ExcavationDepth() const;
  // The stage's earth pressures as built; without them the Exception with
  // string 937.
  const EarthPressures &AsBuiltEarthPressures() const;
  // The supports of one side, in the side's order.
  std::vector<const Support *> SupportsOnSide(int side) const;
  // Adds a warning to the envelope's messages, which the command that
  // runs it files under itself.
  virtual void Warn(const std::string &text) const;
  void DeleteHorizons();

  mutable Pressure maxDPL_{-1.0};
  std::list<Horizon *> horizons_;
  std::list<Length> boundaries_;
};

// Sets the per-point functor's values on every point of a horizon whose top
// lies at or below the ground surface; horizons above it keep zero DPL.
class SetHorizonDPL : public UnaryFunctor<PropLoadEnvelope::Horizon *, PropLoadEnvelope::Horizon *> {
 public:
  explicit SetHorizonDPL(UnaryFunctor<PropLoadEnvelope::SubHorizon *, PropLoadEnvelope::SubHorizon *> &point)
      : point_(&point) {}
  PropLoadEnvelope::Horizon *operator()(PropLoadEnvelope::Horizon *h) override;

 private:
  UnaryFunctor<PropLoadEnvelope::SubHorizon *, PropLoadEnvelope::SubHorizon *> *point_;
};

// Peck's envelopes: the largest DPL is the envelope factor times the
// vertical total stress at the excavation level (for sand, of its
// effective part).
class PecksEnvelope : public PropLoadEnvelope {
 public:
  using PropLoadEnvelope::PropLoadEnvelope;
  virtual Ratio EnvelopeFactor() const = 0;

  // Record (class version 1): the envelope's base part, nothing else.
  class Streamer : public PropLoadEnvelope::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : PropLoadEnvelope::Streamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };
};

// Peck's envelope for sand: 0.65 Ka of the vertical effective stress at the
// excavation level, uniform from the ground surface to H, plus the retained
// side's pore pressure, as the earth pressures as built have it, as its
// water part.
class PecksSandEnvelope : public PecksEnvelope {
 public:
  PecksSandEnvelope(const Stage *stage, const DesignStandard *standard, const DesignOptions *options)
      : PecksEnvelope(stage, standard, options) {}
  explicit PecksSandEnvelope(StreamableInit i) : PecksEnvelope(i), averageKa_(0.0) {}
  PecksSandEnvelope(const PecksSandEnvelope &) = default;
  PropLoadEnvelope *Clone() const override { return new PecksSandEnvelope(*this); }
  std::string StreamableName() const override { return "PecksSandEnvelope"; }
  static TStreamer *Build(TStreamableBase *obj);

  // The title, "Average Ka = " (three significant digits), then the base
  // line.
  void Print(std::ostream &os, const OutputParams &params) const override;
  // String 1301.
  std::string Title() const override;
  void AddCalculationNodes(NodeSet &nodes) const override;
  Pressure CalcMaxDPL() const override;
  void SetDPL() override;
  // 0.65 Ka.
  Ratio EnvelopeFactor() const override;
  // The thickness-weighted Ka of the retained side from 0 to H, cached.
  Ratio AverageKa() const;

  // Record (class version 2): the Peck part, then the average Ka. Version 1
  // has one more pressure after it, read and dropped.
  class Streamer : public PecksEnvelope::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : PecksEnvelope::Streamer(obj) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };

 protected:
  virtual Ratio StageAverageKa() const;
  // The retained side's pore water pressure at a depth as the earth
  // pressures as built worked it out, whatever the water tables (none below
  // a dry table): straight between their points, and where it steps, the
  // value just above the depth (fromAbove) or just below it. Without earth
  // pressures as built the Exception with string 937.
  virtual Pressure RetainedPorePressureAt(const Length &z, bool fromAbove) const;
  // The pore pressure where VertTotalStressAtExcavation is read, so that
  // the two give the effective stress there.
  virtual Pressure PorePressureAtExcavation() const;
  // The depths of the ground (0 to H) at which that pressure bends or steps.
  virtual std::vector<Length> RetainedPorePressureBreaks() const;

 private:
  mutable Ratio averageKa_{-1.0};
};

// Peck's clay envelopes: sized by the stability number N = sigma_v / cu of
// the retained ground from 0 to H, usable only in the kind's range of N.
class PecksClayEnvelope : public PecksEnvelope {
 public:
  PecksClayEnvelope(const Stage *stage, const DesignStandard *standard, const DesignOptions *options)
      : PecksEnvelope(stage, standard, options) {}
  explicit PecksClayEnvelope(StreamableInit i) : PecksEnvelope(i), averageUndrainedStrength_(0.0) {}
  PecksClayEnvelope(const PecksClayEnvelope &) = default;

  // "Average undrained strength = " and "Vertical total stress at
  // excavation = ", one decimal in the output pressure unit, then the base
  // line.
  void Print(std::ostream &os, const OutputParams &params) const override;
  // 0.25 H too.
  void AddCalculationNodes(NodeSet &nodes) const override;
  // The largest DPL, after the stability number's check (strings 1312,
  // 1313).
  Pressure CalcMaxDPL() const override;
  void SetDPL() override;
  virtual bool IsValidStabilityNumber(const Ratio &n) const = 0;

  // cu, cached; zero or less is the Exception with string 1326.
  Pressure AverageUndrainedStrength() const;
  Ratio StabilityNumber() const;

  // Record (class version 2): the Peck part, then cu. Version 1 has one
  // more pressure after it, read and dropped.
  class Streamer : public PecksEnvelope::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : PecksEnvelope::Streamer(obj) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };

 protected:
  // The kind's largest DPL for sigma_v and cu, after the check of the
  // stability number (peckenvelope.h).
  virtual Pressure KindMaxDPL(const Pressure &sigmaV, const Pressure &cu) const = 0;
  virtual peck::Kind Shape() const = 0;
  virtual Pressure StageAverageUndrainedStrength() const;

  mutable Pressure averageUndrainedStrength_{-1.0};
};

// The trapezoid for stiff clay: 0.4 sigma_v, rising from the surface to
// 0.25 H, level to 0.75 H, falling to 0 at H; for N below 6.
class PecksStiffClayEnvelope : public PecksClayEnvelope {
 public:
  using PecksClayEnvelope::PecksClayEnvelope;
  PecksStiffClayEnvelope(const PecksStiffClayEnvelope &) = default;
  PropLoadEnvelope *Clone() const override { return new PecksStiffClayEnvelope(*this); }
  std::string StreamableName() const override { return "PecksStiffClayEnvelope"; }
  static TStreamer *Build(TStreamableBase *obj);

  // The title, "b-factor = " (two significant digits), then the clay lines.
  void Print(std::ostream &os, const OutputParams &params) const override;
  // String 1303.
  std::string Title() const override;
  // 0.75 H too.
  void AddCalculationNodes(NodeSet &nodes) const override;
  // 0.4.
  Ratio EnvelopeFactor() const override;
  bool IsValidStabilityNumber(const Ratio &n) const override { return n.Value() < 6.0; }

  // Record (class version 2): the clay part. Version 1 has one ratio after
  // it, read and dropped.
  class Streamer : public PecksClayEnvelope::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : PecksClayEnvelope::Streamer(obj) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };

 protected:
  Pressure KindMaxDPL(const Pressure &sigmaV, const Pressure &cu) const override;
  peck::Kind Shape() const override;
};

// Soft clay: (1 - m 4 / N) sigma_v, rising from the surface to 0.25 H and
// level to H; for N above 4. m is 0.4 (Peck's value for a cut underlain by
// deep soft clay, the only one the system makes) or 1 (from a record).
class PecksSoftClayEnvelope : public PecksClayEnvelope {
 public:
  using PecksClayEnvelope::PecksClayEnvelope;
  explicit PecksSoftClayEnvelope(StreamableInit i) : PecksClayEnvelope(i), envelopeFactor_(0.0) {}
  PecksSoftClayEnvelope(const PecksSoftClayEnvelope &) = default;
  PropLoadEnvelope *Clone() const override { return new PecksSoftClayEnvelope(*this); }
  std::string StreamableName() const override { return "PecksSoftClayEnvelope"; }
  static TStreamer *Build(TStreamableBase *obj);

  // The title; with m = 1 string 1314 ("Excavation is not underlain by
  // soft clay"); then the clay lines.
  void Print(std::ostream &os, const OutputParams &params) const override;
  // String 1302.
  std::string Title() const override;
  // 1 - m 4 / N (never below 0.3), cached.
  Ratio EnvelopeFactor() const override;
  bool IsValidStabilityNumber(const Ratio &n) const override { return n.Value() > 4.0; }
  bool ReducedM() const { return reducedM_; }

  // Record (class version 2): the clay part, the factor, then m's flag as
  // a 32-bit word (1 for m = 0.4). Version 1 has no factor: it is worked
  // out again on first need.
  class Streamer : public PecksClayEnvelope::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : PecksClayEnvelope::Streamer(obj) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };

 protected:
  Pressure KindMaxDPL(const Pressure &sigmaV, const Pressure &cu) const override;
  peck::Kind Shape() const override;

 private:
  mutable Ratio envelopeFactor_{-1.0};
  bool reducedM_ = true;
};

// The envelope that the command's design options choose, for the command's
// stage, with no design standard, not yet calculated; the caller owns it.
// The automatic choice reads the retained ground of the stage's earth
// pressures as built from 0 to H. Strings 1323 (no choice possible) and
// 1325 (a choice outside 0 to 3) are Exceptions.
PecksEnvelope *CreatePecksEnvelope(const Stage::CalcCommand &command);
