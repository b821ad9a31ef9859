// Horizons: the depth slices of a stage's earth-pressure model, each the
// stretch of wall between two consecutive calculation nodes. A horizon
// knows, for each side (0 retained, 1 excavated), the layer and the water
// table that govern it, the support and the loads at its top, and owns its
// calculation points (sub-horizons) from its top to its bottom. After a
// solution it also holds the force in the support at its top.
//
// The layers, water tables, support and loads belong to the stage's
// document: a horizon only points at them, and its stream record refers to
// them as objects the stream has brought before it.
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "analysistypes.h"
#include "angle.h"
#include "functor.h"
#include "objstrm.h"
#include "subhorizon.h"

class Berm;
class DesignStandard;
class FailureState;
class KingPostWall;
class Layer;
class LimitingCoeffs;
class Load;
class Stage;
class Support;
class Surcharge;
class TDC;
class WaterTable;

// The points of a horizon, top first, held by the horizon in one block and
// walked as pointers to them, as a list of pointers would be walked. A
// pointer stays good until the horizon's points change (a cut, an
// assignment, a stream read into the horizon) or the horizon goes.
class SubHorizonList {
 public:
  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = SubHorizon *;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = SubHorizon *;

    iterator() = default;
    explicit iterator(SubHorizon *p) : p_(p) {}
    SubHorizon *operator*() const { return p_; }
    SubHorizon *operator[](difference_type n) const { return p_ + n; }
    iterator &operator++() {
      ++p_;
      return *this;
    }
    iterator operator++(int) { return iterator(p_++); }
    iterator &operator--() {
      --p_;
      return *this;
    }
    iterator operator--(int) { return iterator(p_--); }
    iterator &operator+=(difference_type n) {
      p_ += n;
      return *this;
    }
    iterator &operator-=(difference_type n) {
      p_ -= n;
      return *this;
    }
    friend iterator operator+(iterator i, difference_type n) { return i += n; }
    friend iterator operator+(difference_type n, iterator i) { return i += n; }
    friend iterator operator-(iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(iterator a, iterator b) { return a.p_ - b.p_; }
    friend bool operator==(iterator a, iterator b) { return a.p_ == b.p_; }
    friend auto operator<=>(iterator a, iterator b) { return a.p_ <=> b.p_; }

   private:
    SubHorizon *p_ = nullptr;
  };
  using const_iterator = iterator;
  using value_type = SubHorizon *;
  using size_type = std::size_t;

  // As a constant list of pointers: the list is fixed, the points are not.
  iterator begin() const { return iterator(Data()); }
  iterator end() const { return iterator(Data() + size()); }
  std::size_t size() const { return points_.size() - first_; }
  bool empty() const { return size() == 0; }
  SubHorizon *front() const { return Data(); }
  SubHorizon *back() const { return Data() + (size() - 1); }

 private:
  friend class Horizon;
  SubHorizon *Data() const { return const_cast<SubHorizon *>(points_.data()) + first_; }
  // The block's points become the list's; the list's former block goes to
  // the blocks kept for new points (block is left empty).
  void Take(std::vector<SubHorizon> &block) {
    points_.swap(block);
    first_ = 0;
    KeepBlock(block);
  }
  // A search makes and frees a model's horizons on every trial: the blocks
  // of points freed are kept (per thread, a few thousand points at most)
  // for the next ones instead of going back to the heap. Not in a build
  // with the address sanitizer, which must see every free.
  // An empty block for at least the capacity, kept or new.
  static std::vector<SubHorizon> NewBlock(std::size_t capacity);
  // Empties the block, and keeps its storage or frees it.
  static void KeepBlock(std::vector<SubHorizon> &block) noexcept;
  // The first n points leave the list (their places in the block stay
  // unused until the block is replaced: a cut does not move the points
  // below it).
  void DropFront(std::size_t n) { first_ += n; }

  std::vector<SubHorizon> points_;
  std::size_t first_ = 0;  // the block's places before it hold no point of the list
};

class Horizon : public TStreamableBase {
 public:
  using Length = analysis::Length;
  using Ratio = analysis::Ratio;
  using Pressure = analysis::Pressure;
  using Force = analysis::Force;
  using Moment = analysis::Moment;

  class CloneSubHorizon;
  class SplitHorizonException;
  class EarthPrCoeffsOp;
  class SetDrainedEarthPrCoeffsOp;
  class SetUndrainedEarthPrCoeffsOp;
  class CalcTensionCrackPrOp;
  class BaseDrawOp;
  class StressDrawOp;
  class BendingMomentDrawOp;
  class ShearForceDrawOp;

  // The least distance from a horizon's top or bottom at which the
  // tension-crack step cuts a horizon: 0.0001 m.
  static const Length minSplitDistance;
  // The most points a finite interval may make in one horizon.
  static constexpr int maxSubHorizons = 1000000;

  // Sub-horizons at top, top + interval, top + 2 x interval, ... while the
  // depth is above the bottom, then one at the bottom; an infinite
  // interval gives the two end points only. An interval that is not
  // positive (or not a number), a top or bottom that is not finite, a
  // bottom above the top, or an interval too fine to advance the depth or
  // giving more than maxSubHorizons points, is refused with InvalidInput
  // ("Horizon::Horizon") before anything is built.
  Horizon(const Length &top, const Length &bottom, const Length &interval);
  // Empty, for a stream to fill.
  explicit Horizon(StreamableInit);
  // New copies of the sub-horizons; the layers, water tables, support and
  // loads are shared.
  Horizon(const Horizon &other);
  Horizon &operator=(const Horizon &other);
  ~Horizon() override;

  std::string StreamableName() const override { return "Horizon"; }

  // A new copy; the caller owns it.
  Horizon *Clone() const { return new Horizon(*this); }
  void Assign(const Horizon &other);
  void DeleteSubHorizons();
  void ClearLoads();

  // ---- attaching the stage's objects
  // The side's layer, when the layer's top lies at or above this top.
  void Attach(int side, const Layer *layer, const Length &layerTop);
  // The side's water table when it lies at or above this top and no water
  // table is set yet or the one set is shallower.
  void Attach(int side, const WaterTable *waterTable);
  // The support whose depth is exactly this top (the last one offered).
  void Attach(const Support *support);
  // Every load whose depth is exactly this top, in the order offered.
  void Attach(const Load *load);
  // The same for the depths from `from` down to `to`, the nodes that the
  // top of this horizon stands for (nodes closer than the least horizon
  // thickness start no horizon of their own), and the side's layer and
  // water table at or above `to`. A water table below the top gives no
  // pore pressure above its own level.
  void Attach(const Support *support, const Length &from, const Length &to);
  void Attach(const Load *load, const Length &from, const Length &to);
  void Attach(int side, const Layer *layer, const Length &layerTop, const Length &to);
  void Attach(int side, const WaterTable *waterTable, const Length &to);

  // ---- the horizon
  // Depth of the first, of the last sub-horizon, and their difference (0
  // for a horizon without sub-horizons).
  Length Top() const;
  Length Bottom() const;
  Length Thickness() const { return Bottom() - Top(); }
  // Strictly between top and bottom.
  bool Contains(const Length &depth) const;
  const SubHorizon *TopSubHorizon() const;
  const SubHorizon *BottomSubHorizon() const;
  SubHorizon *TopSubHorizon();
  SubHorizon *BottomSubHorizon();
  int NumSubHorizons() const { return static_cast<int>(subHorizons.size()); }
  const SubHorizonList &SubHorizons() const { return subHorizons; }
  const Layer *GetLayer(int side) const;
  const WaterTable *GetWaterTable(int side) const;
  const Support *GetSupport() const { return support; }
  bool HasSupport() const { return support != nullptr; }
  const std::list<const Load *> &Loads() const { return loads; }

  Force PropForce() const { return propForce; }
  Force DesignPropForce() const { return designPropForce; }
  Moment PropForcePerProp() const { return propForcePerProp; }
  Moment DesignPropForcePerProp() const { return designPropForcePerProp; }

  // Applies the operation to every sub-horizon, top first. The operation
  // answers the point it was given (any other is an internal error).
  void TransformSubHorizons(UnaryFunctor<SubHorizon *, SubHorizon *> &op);
  // Visits every sub-horizon, top first.
  void ForEachSubHorizon(UnaryFunctor<const SubHorizon *, void> &op) const;

  // ---- per-side soil queries (sides 0 and 1): the layer's values, zero
  // without a layer.
  Angle Friction(int side) const;
  Pressure Cohesion(int side) const;
  Pressure UndrainedStrength(int side, const Length &depth) const;
  Angle Dip(int side) const;
  // The layer's dry weight (no water table or a dry one) or wet weight;
  // without a layer the water's under a standing water table, else 0.
  analysis::UnitWeight UnitWeight(int side) const;
  // True when the side's layer allows no tension crack: a negative earth
  // pressure then stays. False without a layer.
  bool NoTensionCrack(int side) const;

  // ---- vertical stresses, pore water and the shape of the ground
  // Adds top stress + unit weight x (z - top) to the side's vertical
  // stress at every point; answers the vertical total stress at the bottom,
  // the top stress of the next horizon.
  Pressure CalcVertStress(int side, const Pressure &topStress);
  // The side's pore water pressure from its water table, continuing the
  // pressure handed down when the table is connected. An undrained layer
  // of a short-term stage under a water table (not a dry one) gets none:
  // the pressure is only carried through it (hydrostatically when
  // connected, else the table's pressure at the bottom). Answers the
  // pressure to hand to the next horizon.
  Pressure CalcPorePr(int side, bool shortTerm, const Pressure &pressureAbove);
  // Linear seepage: for a linear-seepage water table, the top pressure
  // plus gradient x (z - top); answers the bottom point's pore pressure.
  Pressure CalcLinearSeepagePr(int side, const Pressure &topPressure, const analysis::UnitWeight &gradient);
  // The retained side's stepped ground: the step's weight spreads into the
  // ground between a = F tan(phi) and b = (W + F) tan(45 + phi/2) - H.
  // Answers a new upper part cut off at a or b (the caller inserts it above
  // this horizon and asks again), or null once the whole horizon is done.
  // The layer at depth 0 of the retained borehole must have a soil.
  Horizon *ModifyForSteppedGround(const Stage *stage, const DesignStandard *standard,
                                  const analysis::UnitWeight &gamma);
  // A berm's stress on the excavated side, lost between crest + d1 and
  // crest + d2, in either order; answers a new upper part cut at the
  // shallower, else at the deeper, or null. Depths equal or closer than
  // minSplitDistance are one line, at the shallower, where the stress goes
  // in one step: the part above keeps it, the part below loses it at every
  // point, its first at the line too.
  Horizon *ModifyForBerm(const Berm *berm, const Pressure &stress, const Length &d1, const Length &d2);

  // ---- earth pressure coefficients
  // Drained: one limiting-coefficient method for the horizon (active on the
  // retained side, passive on the excavated), the same K, Kc and strength
  // at every point; then the king-post factor. Without a layer all zero.
  void SetDrainedEarthPrCoeffs(int side, const Stage *stage, const DesignStandard *standard);
  // Undrained layers (total stress coefficients at every point; Broms' rule
  // for the posts of a king-post wall); any other layer drained.
  void SetUndrainedEarthPrCoeffs(int side, const Stage *stage, const DesignStandard *standard);
  // A layer's drained K, Kc and strength on one side. They depend on the
  // layer, the side, the stage and the standard only: a pass over a model's
  // horizons with the same three works them out once for each layer.
  struct DrainedCoeffs {
    const Layer *layer;
    Ratio K;
    Ratio Kc;
    Pressure strength;
  };
  struct DrainedCoeffsFound {
    std::vector<DrainedCoeffs> layers;
    // The stage's king-post wall (null for any other wall), once looked up.
    bool wallKnown = false;
    const KingPostWall *posts = nullptr;
  };
  // The same two, taking a layer's coefficients from those found before in
  // the pass (same side, stage and standard) and adding the new ones.
  void SetDrainedEarthPrCoeffs(int side, const Stage *stage, const DesignStandard *standard,
                               DrainedCoeffsFound &found);
  void SetUndrainedEarthPrCoeffs(int side, const Stage *stage, const DesignStandard *standard,
                                 DrainedCoeffsFound &found);
  // A new method object set up for the side and failure state; the caller
  // owns it.
  LimitingCoeffs *CreateLimitingCoeffs(int side, const FailureState &state, const Stage *stage,
                                       const DesignStandard *standard) const;
  // The slope of the side's surface for the coefficients: the steeper of
  // ground and layer dip behind the wall, the lower of excavation slope and
  // minus the dip in front.
  Angle SlopeAngle(int side, const Stage *stage) const;
  // A king-post wall's excavated side resists on the posts only:
  // K and Kc x d/s, from one diameter below the excavation 3d/s, never more
  // than a continuous wall (factor at most 1).
  void FactorKingPostPassiveCoeffs(int side, const Stage *stage);
  void ClearEarthPrCoeffs(int side);
  // The low-propped model: retained K and Kc linear from the active values
  // at the prop to the passive values at the toe; excavated side active.
  // A prop at or below the toe is refused (Exception).
  void SetLowProppedDrainedEarthPrCoeffs(int side, const Stage *stage, const DesignStandard *standard,
                                         const Length &propDepth);
  void SetLowProppedUndrainedEarthPrCoeffs(int side, const Stage *stage, const DesignStandard *standard,
                                           const Length &propDepth);

  // ---- pressures
  // Cuts the horizon at the depth: answers the new part above it (the
  // caller owns it; it takes the support and loads), this horizon keeps the
  // part below; both get a point at the depth with interpolated values.
  // Null, changing nothing, unless the depth lies at least minSplitDistance
  // from both neighbouring points (never at or outside the ends).
  Horizon *Split(const Length &depth);
  // Adds a surcharge's stresses to the side's points; nothing without a
  // layer or when the horizon lies wholly above the surcharge.
  void SurchargePr(int side, const DesignStandard *standard, const Surcharge *surcharge,
                   const Length &excavationDepth);
  // Gives every point the standard's minimum active pressure and cuts at
  // the first depth where the retained total pressure crosses it: answers
  // the upper part, or null (always null without a standard).
  Horizon *CalcMinActivePr(const DesignStandard *standard);
  // Water in a wet or flooded tension crack of the retained side: gamma_w z
  // where the ground pressure is negative (beyond the rounding of the
  // stresses that make it), then gamma_w z - g while that is positive: in
  // an undrained layer; in any other the water ends at the base of the
  // tension zone, or, where that is too close to a point to cut, at the
  // point nearer it, which then holds the water on its upper side only (an
  // inner point parts the horizon there). Cuts at the ends of the tension
  // zone and of the crack water and throws SplitHorizonException. A dry
  // crack holds no water but has its tension zone cut at its base all the
  // same. No crack water stands below crackLimit (pass an infinite limit
  // for none): a horizon across it is cut there, and one starting at it
  // holds none; the tension zone is cut at any depth.
  void CalcTensionCrackPr(bool &crack, const Length &crackLimit);
  // Softens the excavated side's undrained strength below the formation;
  // answers an upper part cut at formation + softened depth, or null.
  Horizon *SoftenFormation(const Length &formationDepth, const Length &softenedDepth);
  void CalcGroundPr(const DesignStandard *standard);
  void CalcDesignPr(const DesignStandard *standard);
  // The standard's nett earth and water pressures at every point, cut at
  // the first sign change of the nett earth pressure; answers the upper
  // part or null. Each point is factored once. Without a standard nothing
  // changes (but the cut is still made).
  Horizon *NettPr(const DesignStandard *standard, bool shortTerm, const Pressure &limitingPressure);

  // ---- forces and moments
  // The horizontal component of the prop force (as stored without a
  // support).
  Force HorzPropForce() const;
  // Store a horizontal force per metre as the force along the support's
  // axis, its design value and the force in each support. A horizon without
  // a support, or a support whose inclination has no positive cosine, is
  // refused (Exception naming the support) and nothing changes.
  void SetSinglePropForce(const Force &horizontal, const DesignStandard *standard, bool shortTerm);
  void SetDoublePropForce(const Force &horizontal, const DesignStandard *standard, unsigned prop, bool shortTerm);
  void SetMultiPropForce(const Force &horizontal, const DesignStandard *standard, bool shortTerm);
  // Shear force and bending moment down the points from the value entering
  // at the top plus the loads at the top (shear added, moment subtracted),
  // each load factored once as an external action.
  void CalcShearForces(const Force &top, const DesignStandard *standard);
  void CalcBendingMoments(const Moment &top, const DesignStandard *standard);
  // Trapezoidal resultant of a side's pressure.
  Force ForceOf(int side, SubHorizon::SidePressureAccessor pressure) const;
  Force TotalForce(int side) const;
  Force WaterForce(int side) const;
  Force NettForce() const;
  Force LoadShearForce(const DesignStandard *standard) const;
  // Moment about the reference depth of the side's total pressure between
  // two points, positive when the resultant lies above the reference.
  Moment PressureMoment(const SubHorizon &upper, const SubHorizon &lower, int side,
                        const Length &reference) const;
  Moment TotalMoment(int side, const Length &reference) const;
  // TotalMoment(side, reference) and TotalForce(side) of sides 0 and 1 in
  // one pass over the points, each the same sum as taken alone.
  struct SideTotals {
    Moment moment[2];
    Force force[2];
  };
  SideTotals TotalsAbout(const Length &reference) const;
  Moment NettMoment(const Length &reference) const;
  Moment LoadMoment(const Length &reference, const DesignStandard *standard) const;

  // ---- results
  // The first sub-horizon with the greatest absolute design bending moment
  // (shear force); null without sub-horizons. Ties keep the upper one.
  const SubHorizon *MaxMomentSubHorizon() const;
  const SubHorizon *MaxShearSubHorizon() const;
  // Its design value with its sign; 0 without sub-horizons.
  Moment MaxDesignBendingMoment() const;
  Force MaxDesignShearForce() const;
  // The thickness when the side's layer is undrained, else 0.
  Length UndrainedThickness(int side) const;
  // Thickness-weighted (trapezoidal) averages over the side's points; 0 for
  // a horizon of no thickness. The strength is 0 unless the side's layer
  // is undrained.
  Ratio AverageK(int side) const;
  Pressure AverageUndrainedStrength(int side) const;

  // ---- streams
  // Record (class version 2): propForce, designPropForce, propForcePerProp,
  // designPropForcePerProp (quantity records); for side 0 then side 1 the
  // layer and the water-table pointer; the support pointer; the number of
  // loads (32-bit word) and each load pointer; the number of sub-horizons
  // (32-bit word) and each sub-horizon pointer, top first. Version 1 holds
  // propForce alone of the four forces. A layer, water table, support or
  // load read as a new object (not one the stream brought before), a count
  // beyond what remains, no sub-horizon, or depths that decrease, is the
  // stream error, and nothing read is kept.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<Horizon *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &os) const override;
    void *Read(ipstream &is, uint32 version) const override;

   private:
    Horizon *object_;
  };
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, Horizon *&obj);
  static ipstream &readRef(ipstream &is, Horizon &obj);
  static opstream &writePtr(opstream &os, const Horizon *obj);
  static opstream &writeRef(opstream &os, const Horizon &obj);

 protected:
  // Applies a plain point operation to every point, top first.
  template <class Op>
  void ApplyToSubHorizons(const Op &op) {
    for (SubHorizon *p : subHorizons) op(p);
  }
  // The side's layer, which must have a soil (the layer library's error).
  const Layer &LayerWithSoil(int side) const;
  // The prop-force setters' force along the support's axis, checked.
  Force AxialPropForce(const Force &horizontal) const;
  void StorePropForces(const Force &axial, const Force &design);
  // FactorKingPostPassiveCoeffs with the stage's king-post wall (or null).
  void FactorKingPostPassiveCoeffs(int side, const Stage *stage, const KingPostWall *posts);

  // The side, checked: InvalidInput naming where for a side outside 0..1.
  static int CheckedSide(int side, const char *where);

  Force propForce;
  Force designPropForce;
  Moment propForcePerProp;
  Moment designPropForcePerProp;
  const Layer *layer[2] = {nullptr, nullptr};
  const WaterTable *waterTable[2] = {nullptr, nullptr};
  const Support *support = nullptr;
  std::list<const Load *> loads;
  SubHorizonList subHorizons;

 private:
  Horizon() = default;
  // The part above a cut, before it takes its points: this horizon's
  // forces, layers, water tables, support and loads.
  std::unique_ptr<Horizon> NewUpperPart() const;
  // After a cut, this horizon is the part below it: the support, the loads
  // and the support's force went with the upper part, which holds the old
  // top.
  void LeaveTopToUpperPart();
  // Cuts the horizon at its point of the index, an inner point (neither end;
  // null otherwise, changing nothing): the new upper part ends with a copy
  // of it and this horizon starts with it, so that each side of that depth
  // can take its own value. Nothing is interpolated.
  Horizon *SplitAtPoint(std::size_t index);
};

// Appends a new copy of each sub-horizon visited to the horizon it was made
// with.
class Horizon::CloneSubHorizon : public UnaryFunctor<const SubHorizon *, void> {
 public:
  explicit CloneSubHorizon(Horizon *target) : target_(target) {}
  void operator()(const SubHorizon *s) override;

 private:
  Horizon *target_;
};

// Thrown by the tension-crack step after it cut a horizon: the horizon cut
// and the new upper part (which the catcher places and owns).
class Horizon::SplitHorizonException {
 public:
  SplitHorizonException(Horizon *split, Horizon *upper) : split_(split), upper_(upper) {}
  Horizon *Split() const { return split_; }
  Horizon *Upper() const { return upper_; }

 private:
  Horizon *split_;
  Horizon *upper_;
};

// The coefficient steps applied to each horizon of a model, with the side,
// the stage and the design standard (may be null).
class Horizon::EarthPrCoeffsOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  EarthPrCoeffsOp(int side, const Stage *stage, const DesignStandard *standard)
      : side(side), stage(stage), standard(standard) {}

 protected:
  int side;
  const Stage *stage;
  const DesignStandard *standard;
  // The drained coefficients of the layers met so far in this pass.
  DrainedCoeffsFound found;
};

class Horizon::SetDrainedEarthPrCoeffsOp : public Horizon::EarthPrCoeffsOp {
 public:
  using EarthPrCoeffsOp::EarthPrCoeffsOp;
  Horizon *operator()(Horizon *h) override {
    h->SetDrainedEarthPrCoeffs(side, stage, standard, found);
    return h;
  }
};

class Horizon::SetUndrainedEarthPrCoeffsOp : public Horizon::EarthPrCoeffsOp {
 public:
  using EarthPrCoeffsOp::EarthPrCoeffsOp;
  Horizon *operator()(Horizon *h) override {
    h->SetUndrainedEarthPrCoeffs(side, stage, standard, found);
    return h;
  }
};

// The tension-crack step over a model's list of horizons: the crack flag
// runs from each horizon to the next and is cleared before one whose
// retained layer is not undrained. Run applies it from the top, and after
// each cut places the new upper part above the horizon cut (the list owns
// it) and starts again from the top.
class Horizon::CalcTensionCrackPrOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  CalcTensionCrackPrOp(const Length &crackLimit, std::list<Horizon *> &horizons)
      : crackLimit(crackLimit), horizons(horizons) {}
  Horizon *operator()(Horizon *h) override;
  void Run();

 private:
  Length crackLimit;
  std::list<Horizon *> &horizons;
  bool crack = false;
};

// The nett earth pressure of a point: side 0's minus side 1's.
analysis::Pressure NettEarthPressure(const SubHorizon *s);
// A new copy of a point; the caller owns it.
SubHorizon *CopySubHorizon(const SubHorizon *s);

// Draws a horizon's diagram beside the wall line (x = 0) in logical units
// of one centimetre, depth downwards as negative y: filled, one polygon
// between the wall line and the curve; else a line through the points.
class Horizon::BaseDrawOp : public UnaryFunctor<const Horizon *, void> {
 public:
  // scale: metres of drawing per SI unit of the plotted value.
  BaseDrawOp(TDC &dc, const Ratio *scale, bool fill) : dc(dc), scale(scale), fill(fill) {}
  void operator()(const Horizon *horizon) override;
  // The plotted value at a point, in SI units.
  virtual double Value(const SubHorizon &s) const = 0;

 protected:
  TDC &dc;
  const Ratio *scale;
  bool fill;
};

// A per-side pressure; the retained side is drawn to the left (negated).
class Horizon::StressDrawOp : public Horizon::BaseDrawOp {
 public:
  StressDrawOp(SubHorizon::SidePressureAccessor accessor, int side, TDC &dc, const Ratio *scale, bool fill)
      : BaseDrawOp(dc, scale, fill), accessor(accessor), side(side) {}
  double Value(const SubHorizon &s) const override;

 private:
  SubHorizon::SidePressureAccessor accessor;
  int side;
};

class Horizon::BendingMomentDrawOp : public Horizon::BaseDrawOp {
 public:
  using BaseDrawOp::BaseDrawOp;
  double Value(const SubHorizon &s) const override { return s.DesignBendingMoment().Value(); }
};

class Horizon::ShearForceDrawOp : public Horizon::BaseDrawOp {
 public:
  using BaseDrawOp::BaseDrawOp;
  double Value(const SubHorizon &s) const override { return s.DesignShearForce().Value(); }
};
