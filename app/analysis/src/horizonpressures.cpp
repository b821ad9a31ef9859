// A horizon's pressures: surcharges, the minimum active pressure, water in
// a tension crack, the softened formation, the design pressures and the
// standard's nett pressures; and the cut of a horizon at a depth, where a
// pressure changes sign inside it.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "designstandard.h"
#include "exceptions.h"
#include "horizon.h"
#include "layer.h"
#include "stage.h"
#include "stagefunctors.h"
#include "subhorizonops.h"
#include "surcharge.h"

using analysis::Length;
using analysis::Pressure;
using analysis::Ratio;

SubHorizon *CopySubHorizon(const SubHorizon *s) { return new SubHorizon(*s); }

namespace {

// A strict change of sign between two values; 0 is no change.
bool SignChanges(double a, double b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

inline Pressure NettEarthPressureAt(const SubHorizon &s) { return s.EarthPressure(0) - s.EarthPressure(1); }

// Tension in the retained soil at a point, the test that opens a tension
// crack: a ground pressure below zero by more than the rounding of the
// stresses that make it (the soil's K sigma'v and Kc c, the surcharge's
// pressure). The point of a cut at the base of a tension zone takes an
// interpolated ground pressure, a residue of either sign some 1e-16 of
// those stresses; read as tension it would open the crack again below its
// base. A part in 1e9 of them lies far above any such residue and far
// below the tension 0.1 mm (the shortest cut) above a zone's base.
bool RetainedSoilInTension(const SubHorizon &s) {
  constexpr double kRounding = 1e-9;
  const double stresses = std::fabs((s.K(0) * s.VertEffectiveStress(0)).Value()) +
                          std::fabs((s.Kc(0) * s.Strength(0)).Value()) + std::fabs(s.SurchargePressure(0).Value());
  return s.GroundPressure(0).Value() < -kRounding * stresses;
}

// Whether a crack stays open below its tension zone while its water
// pressure exceeds the ground pressure, and its flag carries from one
// horizon to the next: in an undrained layer only. Elsewhere the crack
// ends at the base of the tension zone.
bool CrackOpensBelowTension(const Layer *layer) { return ObjectAs<UndrainedLayer>(layer) != nullptr; }

}  // namespace

Pressure NettEarthPressure(const SubHorizon *s) { return NettEarthPressureAt(*s); }

// ---------------------------------------------------------- the cut

std::unique_ptr<Horizon> Horizon::NewUpperPart() const {
  std::unique_ptr<Horizon> upper(new Horizon());
  upper->propForce = propForce;
  upper->designPropForce = designPropForce;
  upper->propForcePerProp = propForcePerProp;
  upper->designPropForcePerProp = designPropForcePerProp;
  for (int side = 0; side < 2; ++side) {
    upper->layer[side] = layer[side];
    upper->waterTable[side] = waterTable[side];
  }
  upper->support = support;
  upper->loads = loads;
  return upper;
}

void Horizon::LeaveTopToUpperPart() {
  // The support and loads act at the old top, now the upper part's; so
  // does the support's force, which the lower part would count again.
  support = nullptr;
  loads.clear();
  propForce = designPropForce = Force(0);
  propForcePerProp = designPropForcePerProp = Moment(0);
}

Horizon *Horizon::Split(const Length &depth) {
  const auto below = std::find_if(subHorizons.begin(), subHorizons.end(), SubHorizonIsBelow(depth));
  if (below == subHorizons.begin() || below == subHorizons.end()) return nullptr;
  const SubHorizon *above = *(below - 1);
  // A cut this close to a point would leave a part of (almost) no thickness.
  if (depth - above->Depth() < minSplitDistance || (*below)->Depth() - depth < minSplitDistance) return nullptr;

  // Everything that can fail comes first: until the points move, this
  // horizon is as it was.
  std::unique_ptr<Horizon> upper = NewUpperPart();
  // The point at the cut ends the upper part and starts this one.
  SubHorizon made(depth);
  made.InterpolateStresses(*this, *above, **below);
  const auto n = static_cast<std::size_t>(below - subHorizons.begin());  // the points above the cut
  std::vector<SubHorizon> upperPoints;
  upperPoints.reserve(n + 1);
  for (auto it = subHorizons.begin(); it != below; ++it) upperPoints.push_back(**it);
  upperPoints.push_back(made);
  upper->subHorizons.Take(upperPoints);
  // Nothing that allocates from here: the last point above the cut becomes
  // the cut's, and the ones before it leave this horizon.
  **(below - 1) = made;
  subHorizons.DropFront(n - 1);
  LeaveTopToUpperPart();
  return upper.release();
}

Horizon *Horizon::SplitAtPoint(std::size_t index) {
  if (index == 0 || index + 1 >= subHorizons.size()) return nullptr;
  std::unique_ptr<Horizon> upper = NewUpperPart();
  const auto at = subHorizons.begin() + static_cast<std::ptrdiff_t>(index);
  std::vector<SubHorizon> upperPoints;
  upperPoints.reserve(index + 1);
  for (auto it = subHorizons.begin(); it != at; ++it) upperPoints.push_back(**it);
  upperPoints.push_back(**at);
  upper->subHorizons.Take(upperPoints);
  // The point stays as this horizon's first; the ones above it leave.
  subHorizons.DropFront(index);
  LeaveTopToUpperPart();
  return upper.release();
}

// ---------------------------------------------------------- surcharges

void Horizon::SurchargePr(int side, const DesignStandard *standard, const Surcharge *surcharge,
                          const Length &excavationDepth) {
  CheckedSide(side, "Horizon::SurchargePr");
  if (!surcharge || !layer[side] || subHorizons.empty() || !(Bottom() > Length(surcharge->Depth().Value()))) return;

  class Op : public UnaryFunctor<SubHorizon *, SubHorizon *> {
   public:
    Op(int side, const DesignStandard *standard, const Surcharge *surcharge, const Ratio &poissonsRatio,
       const Length &excavationDepth)
        : side(side), standard(standard), surcharge(surcharge), poissonsRatio(poissonsRatio),
          excavationDepth(excavationDepth) {}
    SubHorizon *operator()(SubHorizon *s) override {
      s->AddSurchargeStresses(side, *surcharge, standard, poissonsRatio, excavationDepth);
      return s;
    }

   private:
    int side;
    const DesignStandard *standard;
    const Surcharge *surcharge;
    Ratio poissonsRatio;
    Length excavationDepth;
  } op(side, standard, surcharge, Ratio(layer[side]->PoissonsRatio().Value()), excavationDepth);
  TransformSubHorizons(op);
}

// ---------------------------------------------------------- minimum active pressure

Horizon *Horizon::CalcMinActivePr(const DesignStandard *standard) {
  if (!standard || subHorizons.empty()) return nullptr;
  Length z0 = Top();
  double e0 = (subHorizons.front()->TotalPressure(0) - standard->MinActivePr(z0)).Value();
  bool crossed = false;
  Length crossing;
  for (SubHorizon *s : subHorizons) {
    const Length z = s->Depth();
    const Pressure m = standard->MinActivePr(z);
    const double e1 = (s->TotalPressure(0) - m).Value();
    s->SetMinActivePr(m);
    // One cut, at the first crossing: the lower part keeps every point and
    // its minimum, whatever further crossings it holds.
    if (!crossed && SignChanges(e0, e1)) {
      crossing = z0 + (z - z0) * (e0 / (e0 - e1));
      crossed = true;
    }
    e0 = e1;
    z0 = z;
  }
  return crossed ? Split(crossing) : nullptr;
}

// ---------------------------------------------------------- tension crack

void Horizon::CalcTensionCrackPr(bool &crack, const Length &crackLimit) {
  const Layer *l = layer[0];
  if (!l || subHorizons.empty()) return;
  // A dry crack holds no water, but its tension zone ends at a cut as a
  // wet one's does: the design pressure, nought in the zone, then rises
  // from its base, not along a line from a point above it.
  const bool water = l->Crack() == Layer::Wet || l->Crack() == Layer::Flooded;
  if (!water && l->Crack() != Layer::Dry) return;
  const analysis::UnitWeight gammaW = PureWaterUnitWeight();
  const Length thickness = Thickness();
  const bool opensBelow = CrackOpensBelowTension(l);
  Length z0 = Top();
  Pressure g0 = subHorizons.front()->GroundPressure(0);
  bool tension0 = RetainedSoilInTension(*subHorizons.front());

  // A cut at z0 + dz, when it lies far enough inside the horizon; the new
  // part goes to the model with the exception.
  auto cutAt = [&](const Length &from, const Length &dz) {
    if (dz > minSplitDistance && dz < thickness - minSplitDistance)
      if (Horizon *upper = Split(from + dz)) throw SplitHorizonException(this, upper);
  };
  // The point of the index is the crack's base, and the water it holds
  // stands on its upper side only: the horizon is parted there unless the
  // point is one of its ends already (the next horizon holds the water of
  // the lower side, which is cleared at its top).
  auto partAt = [&](std::size_t index) {
    if (Horizon *upper = SplitAtPoint(index)) throw SplitHorizonException(this, upper);
  };

  // The crack's water stands from its top down to the limit and no deeper:
  // a horizon that reaches across the limit is cut there first, and one
  // that starts at the limit holds none, not even at its top point.
  if (water && Top() < crackLimit && crackLimit < Bottom()) cutAt(z0, crackLimit - z0);
  const bool belowLimit = !(Top() < crackLimit);

  const std::size_t count = subHorizons.size();
  for (std::size_t i = 0; i < count; ++i) {
    SubHorizon *s = *(subHorizons.begin() + static_cast<std::ptrdiff_t>(i));
    const Length z = s->Depth();
    const Pressure g = s->GroundPressure(0);
    const bool wet = water && !belowLimit && !(z > crackLimit);
    const bool tension = RetainedSoilInTension(*s);
    if (tension) {
      s->SetTensionCrackWaterPressure(wet ? gammaW * z : Pressure(0));
      if (wet) crack = true;
    } else {
      // The tension zone ends here, also below the crack's limit: the
      // design pressure is nought above the cut and rises from it below.
      bool baseHere = false;
      if (tension0) {
        const double r = (g0 / (g0 - g)).Value();
        cutAt(z0, (z - z0) * r);
        // No cut: the zone ends within the shortest cut of the point above
        // or of this one. Where the crack does not open below its tension
        // zone, the nearer point is its base and no water stands below it,
        // not even on that point's lower side.
        if (!opensBelow) {
          if (r < 0.5) {
            crack = false;
            SubHorizon *above = *(subHorizons.begin() + static_cast<std::ptrdiff_t>(i - 1));
            if (above->TensionCrackWaterPressure() > Pressure(0)) {
              if (i - 1 == 0) above->SetTensionCrackWaterPressure(Pressure(0));
              else partAt(i - 1);
            }
          } else {
            baseHere = true;
          }
        }
      }
      const Pressure u = gammaW * z - g;
      if (crack && wet && u >= Pressure(0)) {
        s->SetTensionCrackWaterPressure(u);
      } else {
        // The crack is closed here, or lies above: no water, even where a
        // cut point took an interpolated value.
        s->SetTensionCrackWaterPressure(Pressure(0));
        const Pressure u0 = gammaW * z0 - g0;
        if (crack && wet && u0 > Pressure(0)) cutAt(z0, (z - z0) * (u0 / (u0 - u)).Value());
      }
      if (baseHere) {
        if (s->TensionCrackWaterPressure() > Pressure(0) && i + 1 < count) partAt(i);
        crack = false;
      }
    }
    g0 = g;
    z0 = z;
    tension0 = tension;
  }
}

Horizon *Horizon::CalcTensionCrackPrOp::operator()(Horizon *h) {
  if (!CrackOpensBelowTension(h->GetLayer(0))) crack = false;
  h->CalcTensionCrackPr(crack, crackLimit);
  return h;
}

void Horizon::CalcTensionCrackPrOp::Run() {
  for (;;) {
    crack = false;
    try {
      for (Horizon *&h : horizons) h = (*this)(h);
      return;
    } catch (const SplitHorizonException &e) {
      std::unique_ptr<Horizon> upper(e.Upper());
      const auto at = std::find(horizons.begin(), horizons.end(), e.Split());
      if (at == horizons.end()) throw Exception("A horizon was cut outside the model's list of horizons");
      horizons.insert(at, upper.get());
      upper.release();
    }
  }
}

// ---------------------------------------------------------- softening

Horizon *Horizon::SoftenFormation(const Length &formationDepth, const Length &softenedDepth) {
  if (!ObjectAs<UndrainedLayer>(layer[1])) return nullptr;
  const Length zs = formationDepth + softenedDepth;
  if (Top() < zs && Bottom() > zs)
    if (Horizon *upper = Split(zs)) {
      std::unique_ptr<Horizon> owned(upper);
      owned->SoftenFormation(formationDepth, softenedDepth);
      return owned.release();
    }
  SubHorizon::SoftenFormationOp op(1, formationDepth, softenedDepth);
  TransformSubHorizons(op);
  return nullptr;
}

// ---------------------------------------------------------- design pressures

void Horizon::CalcGroundPr(const DesignStandard *standard) {
  for (int side = 0; side < 2; ++side)
    SubHorizon::CalcGroundPr(*subHorizons.begin(), *subHorizons.end(), side, standard);
}

void Horizon::CalcDesignPr(const DesignStandard *) {
  // Each point's two sides are independent of each other and of the other
  // points: one pass does both.
  const bool keepNegative0 = NoTensionCrack(0);
  const bool keepNegative1 = NoTensionCrack(1);
  for (SubHorizon *s : subHorizons) {
    s->CalcEarthPr(0, keepNegative0);
    s->CalcEarthPr(1, keepNegative1);
  }
}

namespace {

// The standard's nett earth and water pressures at every point of a
// horizon. The standard's method and its factor on resistance depend on the
// retained layer alone: made once for all the points of the horizon.
class NettPressurePass {
 public:
  NettPressurePass(const DesignStandard &standard, const Layer *layer, bool shortTerm, const Pressure &limitingPressure)
      : nett(layer ? DesignStandard::NettPressures(standard, !shortTerm, layer->Friction())
                   : DesignStandard::NettPressures(standard)),
        earth(layer != nullptr), limitingPressure(limitingPressure) {}
  void operator()(const SubHorizonList &points) const {
    SubHorizon::NettPr(*points.begin(), *points.end(), nett, earth, limitingPressure);
  }

 private:
  DesignStandard::NettPressures nett;
  bool earth;
  Pressure limitingPressure;
};

}  // namespace

Horizon *Horizon::NettPr(const DesignStandard *standard, bool shortTerm, const Pressure &limitingPressure) {
  std::unique_ptr<Horizon> upper;
  if (!subHorizons.empty()) {
    Length z0 = Top();
    double np = NettEarthPressureAt(*subHorizons.front()).Value();
    for (const SubHorizon *s : subHorizons) {
      const double n = NettEarthPressureAt(*s).Value();
      if (SignChanges(np, n)) {
        upper.reset(Split(z0 + (s->Depth() - z0) * (np / (np - n))));
        break;
      }
      np = n;
      z0 = s->Depth();
    }
  }
  // Without a standard (or a point) nothing changes.
  if (!standard || subHorizons.empty()) return upper.release();
  const NettPressurePass pass(*standard, layer[0], shortTerm, limitingPressure);
  // Each point is factored once: the upper part is not visited again.
  if (upper) pass(upper->subHorizons);
  pass(subHorizons);
  return upper.release();
}
