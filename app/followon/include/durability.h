// The durability of a steel wall: its depth cut into strata, bands between
// the levels where the exposure of a face can change (wall top, datum, toe,
// excavation, layer tops, water and tide levels, observation levels), each
// with the exposure environment of the retained and of the excavated face,
// and the wall's largest mean corrosion rate. No loss of thickness over a
// design life is computed.
//
// Depths are lengths below the wall's datum, positive downwards, compared
// exactly; side 0 is the retained side, 1 the excavated side.
#pragma once

#include <list>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

#include "calculation.h"
#include "functor.h"
#include "gdi.h"
#include "quantity.h"

class Durability : public Calculation {
 public:
  using Length = Quantity<0, 1, 0, double>;
  using Velocity = Quantity<0, 1, -1, double>;
  using Ratio = Quantity<0, 0, 0, double>;

  // The exposure of one face in a band: a fixed mean corrosion rate, a
  // colour for the drawings and the id of its label in the program's
  // string table. An environment is its kind.
  class Environment : public TStreamableBase {
   public:
    ~Environment() override = default;
    virtual Environment *Clone() const = 0;
    // The mean loss rate of one face (a fresh velocity in mm/yr).
    virtual Velocity MeanCorrosionRate() const = 0;
    virtual TColor Colour() const = 0;
    virtual unsigned LabelId() const = 0;
  };
  class AirEnvironment;
  class SplashEnvironment;
  class TidalEnvironment;
  class LowWaterEnvironment;
  class ImmersionEnvironment;
  class SoilEnvironment;

  // One boundary of a stratum.
  class Horizon : public TStreamableBase {
   public:
    explicit Horizon(const Length &depth) : depth_(depth) {}
    ~Horizon() override = default;
    Length Depth() const { return depth_; }
    Horizon *Clone() const { return new Horizon(depth_); }

   private:
    Length depth_;
  };

  // A depth band with one environment on each face.
  class Stratum : public TStreamableBase {
   public:
    // Takes both environments; makes the top horizon, then the bottom one.
    Stratum(const Length &top, const Length &bottom, Environment *retained, Environment *excavated);
    Stratum(const Stratum &other);
    Stratum &operator=(const Stratum &) = delete;
    ~Stratum() override;
    virtual Stratum *Clone() const { return new Stratum(*this); }

    const Horizon &Top() const { return *horizons_.front(); }
    const Horizon &Bottom() const { return *horizons_.back(); }
    // Side 0: the retained face's; any other side: the excavated face's.
    const Environment &GetEnvironment(int side) const;
    // Both faces together: the loss rate of the wall in the band.
    Velocity MeanCorrosionRate() const;
    // Appends a horizon and owns it.
    void AddHorizon(Horizon *horizon);
    void ForEachHorizon(UnaryFunctor<const Horizon *, void> &f) const;

   private:
    // The copy constructor's form: the horizons are appended afterwards.
    Stratum(Environment *retained, Environment *excavated);
    std::list<Horizon *> horizons_;
    std::pair<Environment *, Environment *> environments_;
  };

  // The bars of the drawing: for each face of a stratum a filled polygon
  // in the face's colour, as wide as the scale times Value.
  class DrawOp : public UnaryFunctor<const Stratum *, void> {
   public:
    DrawOp(TDC &dc, bool flag, TRect &rect, const Ratio &scale) : dc_(&dc), flag_(flag), rect_(&rect), scale_(scale) {}
    ~DrawOp() override = default;
    void operator()(const Stratum *stratum) override;
    virtual Velocity Value(const Stratum *stratum, int side) const = 0;

   private:
    TDC *dc_;
    bool flag_;
    TRect *rect_;
    Ratio scale_;
  };
  // The mean corrosion rate of a face, as a number of mm/yr.
  class DrawMeanCorrosionOp : public DrawOp {
   public:
    using DrawOp::DrawOp;
    Velocity Value(const Stratum *stratum, int side) const override;
  };

  Durability(const Stage *stage, const DesignStandard *standard, const DesignOptions *options);
  explicit Durability(StreamableInit);
  Durability(const Durability &) = delete;
  Durability &operator=(const Durability &) = delete;
  ~Durability() override;

  // Builds the strata from the calculation stage, replacing any made
  // before; adds the two information messages. Throws nothing of its own.
  void Calculate();
  // Inserts the levels where the exposure can change and adds the message
  // listing them.
  void CompileNodes(std::set<Length> &nodes);
  void ForEachStratum(UnaryFunctor<const Stratum *, void> &f) const;
  // The largest rate of the strata, both faces together (the first of
  // equal ones); none without strata (a result read back, a stage without
  // a wall).
  std::optional<Velocity> LargestMeanCorrosionRate() const;
  std::size_t StratumCount() const { return strata_.size(); }

  // Writes nothing: the result is drawn and tabulated.
  void Print(std::ostream &os, const OutputParams &params) const override;
  // The bars of every stratum, then the text block and the legend; the
  // device context's pen, brush and font are put back afterwards.
  void Draw(TDC &dc, bool flag, TRect &rect, const Ratio &scale, const OutputParams &params) const override;
  // The largest rate (left out without strata) and the six environments.
  void DrawLegend(TDC &dc, bool flag, TRect &rect, const OutputParams &params) const;
  // One legend entry in the swatch q, which it moves down to the next.
  void DrawLegendEntry(TDC &dc, TRect &q, const OutputParams &params, const Environment &e) const;

  // The environment of a face at a middle depth: soil below the side's
  // ground surface; else by the side's water tables, tide zones classed
  // above a tidal table's mean level too.
  Environment *EnvironmentAt(int side, const Length &middle) const;

  // Record (class version 1): the calculation part only; the strata are
  // worked out again by Calculate.
  class Streamer : public Calculation::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Calculation::Streamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &, Durability *&);
  static opstream &writePtr(opstream &, const Durability *);
  static ipstream &readRef(ipstream &, Durability &);
  static opstream &writeRef(opstream &, const Durability &);
  std::string StreamableName() const override { return "Durability"; }

 private:
  void ClearStrata();
  std::list<Stratum *> strata_;
};

#define BASTRA_DURABILITY_ENVIRONMENT(Kind)                                   \
  class Durability::Kind : public Durability::Environment {                   \
   public:                                                                    \
    Environment *Clone() const override { return new Kind; }                  \
    Velocity MeanCorrosionRate() const override;                              \
    TColor Colour() const override;                                           \
    unsigned LabelId() const override;                                        \
  };
BASTRA_DURABILITY_ENVIRONMENT(AirEnvironment)
BASTRA_DURABILITY_ENVIRONMENT(SplashEnvironment)
BASTRA_DURABILITY_ENVIRONMENT(TidalEnvironment)
BASTRA_DURABILITY_ENVIRONMENT(LowWaterEnvironment)
BASTRA_DURABILITY_ENVIRONMENT(ImmersionEnvironment)
BASTRA_DURABILITY_ENVIRONMENT(SoilEnvironment)
#undef BASTRA_DURABILITY_ENVIRONMENT
