// A horizon's vertical stresses, pore water pressures and the changes for a
// stepped ground behind the wall and a berm in front of it.
#include <algorithm>
#include <cmath>

#include "borehole.h"
#include "designstandard.h"
#include "exceptions.h"
#include "excavation.h"
#include "ground.h"
#include "horizon.h"
#include "layer.h"
#include "layerdll.h"
#include "soil.h"
#include "stage.h"
#include "stagefunctors.h"
#include "subhorizonops.h"
#include "watertable.h"

using analysis::Length;
using analysis::Pressure;

Pressure Horizon::CalcVertStress(int side, const Pressure &topStress) {
  CheckedSide(side, "Horizon::CalcVertStress");
  if (subHorizons.empty()) return topStress;
  const Length top = Top();
  const analysis::UnitWeight unitWeight = UnitWeight(side);
  WithCheckedSide(side, [&](auto k) {
    for (SubHorizon *s : subHorizons) s->AddVertEffectiveStress(k, topStress + unitWeight * (s->Depth() - top));
  });
  return BottomSubHorizon()->VertTotalStress(side);
}

namespace {

// Pore water continuous with the horizons above: the pressure at the top
// plus (z - top) x gradient, at every point of a side checked before.
void AddConnectedPorePr(const SubHorizonList &points, int side, const Pressure &topPressure,
                        const analysis::UnitWeight &gradient, const Length &top) {
  WithCheckedSide(side, [&](auto k) {
    for (SubHorizon *s : points) s->AddPoreWaterPressure(k, topPressure + gradient * (s->Depth() - top));
  });
}

}  // namespace

Pressure Horizon::CalcPorePr(int side, bool shortTerm, const Pressure &pressureAbove) {
  CheckedSide(side, "Horizon::CalcPorePr");
  Pressure p = pressureAbove;
  const bool undrained = shortTerm && ObjectAs<UndrainedLayer>(layer[side]) != nullptr;
  if (const WaterTable *w = waterTable[side]; w && !subHorizons.empty()) {
    const auto *ground = ObjectAs<GroundWaterTable>(w);
    const bool connected = ground && ground->IsConnected();
    const bool standingInOpen = !layer[side] && ObjectAs<StandingWaterTable>(w);
    const bool dry = ObjectAs<DryWaterTable>(w) != nullptr;
    if (dry || standingInOpen || !undrained) {
      if (connected) {
        AddConnectedPorePr(subHorizons, side, p, w->PressureGradient(), Top());
      } else {
        // A table less than the least horizon thickness below the top (the
        // top stands for its node) holds its water from its own level.
        WithCheckedSide(side, [&](auto k) {
          for (SubHorizon *s : subHorizons)
            s->AddPoreWaterPressure(k, w->PressureAt(std::max(s->Depth(), w->Depth()), Pressure(0)));
        });
      }
    } else if (connected) {
      // The undrained layer holds no pore pressure of its own; the water
      // below continues hydrostatically from above it.
      p = p + w->PressureGradient() * Thickness();
    } else {
      p = w->PressureAt(Bottom(), Pressure(0));
    }
  }
  if (undrained || subHorizons.empty()) return p;
  return BottomSubHorizon()->PoreWaterPressure(side);
}

Pressure Horizon::CalcLinearSeepagePr(int side, const Pressure &topPressure, const analysis::UnitWeight &gradient) {
  CheckedSide(side, "Horizon::CalcLinearSeepagePr");
  if (subHorizons.empty()) return topPressure;
  if (ObjectAs<LinearSeepageWaterTable>(waterTable[side]))
    AddConnectedPorePr(subHorizons, side, topPressure, gradient, Top());
  return BottomSubHorizon()->PoreWaterPressure(side);
}

Horizon *Horizon::ModifyForSteppedGround(const Stage *stage, const DesignStandard *standard,
                                         const analysis::UnitWeight &gamma) {
  const auto *ground = stage ? dynamic_cast<const SteppedGround *>(stage->GetGround()) : nullptr;
  if (!ground) throw Exception("Horizon::ModifyForSteppedGround: the stage's ground is not stepped");
  const Borehole *borehole = stage->GetBorehole(0);
  const Layer *top = borehole ? borehole->FindLayerAtDepth(Length(0.0)) : nullptr;
  if (!top) throw Exception("Horizon::ModifyForSteppedGround: there is no retained layer at the ground surface");
  const Soil *soil = top->GetSoil();
  if (!soil) throw Exception(top->Name() + LayerString(LayerStrings::NoSoilMsg));
  Angle phi = soil->Friction();
  if (soil->IsPeak() && standard) phi = standard->DesignAngleOfShearingResistance(phi);

  const Length a = ground->Flat() * phi.tan();
  const Length b = (ground->Width() + ground->Flat()) * Angle(45.0 + phi.Degrees() / 2).tan() - ground->Height();
  SteppedGroundOp op(a, b, ground->Height(), gamma);
  // The part above a takes nothing (the fraction is 0 there); a depth too
  // close to a point to cut at is left inside the horizon, whose points
  // then take the operation as they are.
  if (Contains(a))
    if (Horizon *upper = Split(a)) return upper;
  if (Contains(b))
    if (Horizon *upper = Split(b)) {
      upper->TransformSubHorizons(op);
      return upper;
    }
  TransformSubHorizons(op);
  return nullptr;
}

Horizon *Horizon::ModifyForBerm(const Berm *berm, const Pressure &stress, const Length &d1, const Length &d2) {
  if (!berm) throw InvalidInput("Horizon::ModifyForBerm", 0);
  BermOp op(berm, stress, d1, d2);
  // The shallower line is cut first, so that every part returned lies on
  // one side of both lines whichever of the two depths is the deeper.
  const Length x1 = berm->CrestDepth() + op.UpperDepth();
  const Length x2 = berm->CrestDepth() + op.LowerDepth();
  if (op.LowerDepth() - op.UpperDepth() < minSplitDistance) {
    // Two lines closer than the least cut are one, at the shallower: the
    // weight goes there in one step, which only two parts meeting at the
    // line can hold (one point cannot). The part above keeps the weight at
    // every point, its last at the line too; the part below loses all of
    // it, its first point at the line too. A part's end within the least
    // cut of the line stands for the line.
    if (Top() > x1 - minSplitDistance) {
      BermOp whole(berm, stress, Length(0), Length(0));  // everything below the crest
      TransformSubHorizons(whole);
      return nullptr;
    }
    if (Bottom() < x1 + minSplitDistance) return nullptr;
    if (Horizon *upper = Split(x1)) return upper;
    // No cut where an inner point lies within the least cut of the line:
    // that point stands for it and, as the first below it, loses the
    // weight; the points above keep it.
    const Length line = op.UpperDepth() - minSplitDistance;
    BermOp step(berm, stress, line, line);
    TransformSubHorizons(step);
    return nullptr;
  }
  for (const Length &x : {x1, x2}) {
    if (Contains(x)) {
      Horizon *upper = Split(x);
      if (upper) {
        upper->TransformSubHorizons(op);
        return upper;
      }
    }
  }
  TransformSubHorizons(op);
  return nullptr;
}
