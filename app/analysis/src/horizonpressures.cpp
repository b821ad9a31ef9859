// A horizon's pressures: surcharges, the minimum active pressure, water in
// a tension crack, the softened formation, the design pressures and the
// standard's nett pressures; and the cut of a horizon at a depth, where a
// pressure changes sign inside it.
#include <algorithm>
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

}  // namespace

Pressure NettEarthPressure(const SubHorizon *s) { return NettEarthPressureAt(*s); }

// ---------------------------------------------------------- the cut

Horizon *Horizon::Split(const Length &depth) {
  const auto below = std::find_if(subHorizons.begin(), subHorizons.end(), SubHorizonIsBelow(depth));
  if (below == subHorizons.begin() || below == subHorizons.end()) return nullptr;
  const SubHorizon *above = *(below - 1);
  // A cut this close to a point would leave a part of (almost) no thickness.
  if (depth - above->Depth() < minSplitDistance || (*below)->Depth() - depth < minSplitDistance) return nullptr;

  // Everything that can fail comes first: until the points move, this
  // horizon is as it was.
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
  // The support and loads act at the old top, now the upper part's; so
  // does the support's force, which the lower part would count again.
  support = nullptr;
  loads.clear();
  propForce = designPropForce = Force(0);
  propForcePerProp = designPropForcePerProp = Moment(0);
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
  if (!l || (l->Crack() != Layer::Wet && l->Crack() != Layer::Flooded) || subHorizons.empty()) return;
  const analysis::UnitWeight gammaW = PureWaterUnitWeight();
  const Length thickness = Thickness();
  Length z0 = Top();
  Pressure g0 = subHorizons.front()->GroundPressure(0);

  // A cut at z0 + dz, when it lies far enough inside the horizon; the new
  // part goes to the model with the exception.
  auto cutAt = [&](const Length &from, const Length &dz) {
    if (dz > minSplitDistance && dz < thickness - minSplitDistance)
      if (Horizon *upper = Split(from + dz)) throw SplitHorizonException(this, upper);
  };

  // The crack's water stands from its top down to the limit and no deeper:
  // a horizon that reaches across the limit is cut there first, and one
  // that starts at the limit holds none, not even at its top point.
  if (Top() < crackLimit && crackLimit < Bottom()) cutAt(z0, crackLimit - z0);
  const bool belowLimit = !(Top() < crackLimit);

  for (SubHorizon *s : subHorizons) {
    const Length z = s->Depth();
    const Pressure g = s->GroundPressure(0);
    const bool wet = !belowLimit && !(z > crackLimit);
    if (g < Pressure(0)) {
      s->SetTensionCrackWaterPressure(wet ? gammaW * z : Pressure(0));
      if (wet) crack = true;
    } else {
      // The tension zone ends here, also below the crack's limit: the
      // design pressure is nought above the cut and rises from it below.
      if (g0 < Pressure(0)) cutAt(z0, (z - z0) * (g0 / (g0 - g)).Value());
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
    }
    g0 = g;
    z0 = z;
  }
}

Horizon *Horizon::CalcTensionCrackPrOp::operator()(Horizon *h) {
  if (!ObjectAs<UndrainedLayer>(h->GetLayer(0))) crack = false;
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
