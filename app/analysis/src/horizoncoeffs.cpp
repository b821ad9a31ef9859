// A horizon's earth pressure coefficients: drained from a limiting-
// coefficient method, undrained (total stress) at every point, the posts of
// a king-post wall, and the low-propped model's coefficients varying from
// prop to toe.
#include <algorithm>
#include <memory>

#include "boredpilewall.h"
#include "designstandard.h"
#include "exceptions.h"
#include "excavation.h"
#include "ground.h"
#include "horizon.h"
#include "interface.h"
#include "layer.h"
#include "layerdll.h"
#include "limitingcoeffs.h"
#include "soil.h"
#include "stage.h"
#include "stagefunctors.h"
#include "stress.h"
#include "subhorizonops.h"
#include "wall.h"

using analysis::Length;
using analysis::Pressure;
using analysis::Ratio;

namespace {

const ActiveFailure kActive;
const PassiveFailure kPassive;

// An answer other than null also proves that the stage exists, and callers use the stage on the
// strength of that.
const KingPostWall *KingPosts(const Stage *stage) {
  return stage ? ObjectAs<KingPostWall>(stage->GetWall()) : nullptr;
}

}  // namespace

// Some callers use only the checks and ignore the result. A side without a layer and a layer
// without a soil are separate errors, and the second names the layer.
const Layer &Horizon::LayerWithSoil(int side) const {
  const Layer *l = layer[CheckedSide(side, "Horizon::LayerWithSoil")];
  if (!l) throw InvalidInput("Horizon::LayerWithSoil", side);
  if (!l->GetSoil()) throw Exception(l->Name() + LayerString(LayerStrings::NoSoilMsg));
  return *l;
}

void Horizon::ClearEarthPrCoeffs(int side) {
  CheckedSide(side, "Horizon::ClearEarthPrCoeffs");
  // The values of a cleared point, made once for all of them.
  const Coeffs none;
  WithCheckedSide(side, [&](auto k) {
    for (SubHorizon *s : subHorizons) s->SetEarthPrCoeffs(k, none.K, none.Kc, none.strength);
  });
}

// Side 0 takes the larger of the ground slope and the layer's dip: 10 and 15 degrees give 15. Side
// 1 takes the smaller of the excavation slope and the negated dip: a level excavation and a dip of
// 15 give -15, while a dip of -15 gives 0. A missing ground or excavation counts as level.
Angle Horizon::SlopeAngle(int side, const Stage *stage) const {
  CheckedSide(side, "Horizon::SlopeAngle");
  if (side == 0) {
    const Angle ground = stage && stage->GetGround() ? stage->GetGround()->Beta() : Angle(0);
    const Angle dip = Dip(0);
    return dip > ground ? dip : ground;
  }
  const Angle excavation = stage && stage->GetExcavation() ? stage->GetExcavation()->Beta() : Angle(0);
  const double minusDip = -Dip(1).Degrees();
  return minusDip < excavation.Degrees() ? Angle(minusDip) : excavation;
}

// Returns a new method object, already set with strengths, wall friction, adhesion and slope. The
// caller owns it and must delete it.
LimitingCoeffs *Horizon::CreateLimitingCoeffs(int side, const FailureState &state, const Stage *stage,
                                              const DesignStandard *standard) const {
  const Layer &l = LayerWithSoil(side);
  const Angle beta = SlopeAngle(side, stage);
  const Angle phiK = Friction(side);
  const Pressure cK = Cohesion(side);
  Angle phi = phiK;
  Pressure c = cK;
  // Only a peak strength is factored, and only when a standard is given; otherwise the layer's own
  // values go on unchanged.
  if (l.GetSoil()->IsPeak() && standard) {
    c = standard->DesignDrainedCohesion(cK, phiK);
    phi = standard->DesignAngleOfShearingResistance(phiK);
  }
  const Wall *wall = stage ? stage->GetWall() : nullptr;
  const Material *material = wall ? wall->GetMaterial() : nullptr;
  Angle delta(0);
  Pressure a(0);
  // The wall's own interface comes first and works from phi and c as factored above. The standard
  // comes last and is given the unfactored phiK and cK.
  if (wall && wall->HasInterface()) {
    if (!material) throw Exception("Cannot calculate the wall friction of a wall without a material");
    delta = wall->GetInterface()->WallFriction(phi, *material, state);
    a = wall->GetInterface()->DrainedAdhesion(c, *material, state);
  } else if (!standard) {
    // With neither an interface nor a standard, the wall friction is half the soil's friction, 15
    // degrees for 30, and the adhesion stays zero.
    delta = Angle(phiK.Degrees() / 2);
  } else {
    if (!material) throw Exception("Cannot calculate the wall friction of a wall without a material");
    delta = standard->DesignAngleOfFriction(phiK, *material, state);
    a = standard->DesignDrainedAdhesion(cK, phiK, *material, state);
  }
  std::unique_ptr<LimitingCoeffs> method;
  // The layer's own method goes before the standard's, and Coulomb serves when there is neither.
  // The layer's is cloned because Set below changes the object, which must not alter the layer.
  if (l.HasLimitingCoeffs())
    method.reset(l.GetLimitingCoeffs()->Clone());
  else if (standard)
    method.reset(standard->CreateEarthPrCoeffs());
  else
    method = std::make_unique<Coulomb>();
  if (!method) throw Exception("The design standard " + standard->Name() + " gives no earth pressure coefficients");
  method->Set(phi, delta, c, a, beta);
  return method.release();
}

void Horizon::SetDrainedEarthPrCoeffs(int side, const Stage *stage, const DesignStandard *standard) {
  DrainedCoeffsFound found;
  SetDrainedEarthPrCoeffs(side, stage, standard, found);
}

// Keeps the result for each layer in found, so that horizons sharing a layer compute it once. The
// search goes by the layer alone, so one found must serve only one side, stage and standard.
void Horizon::SetDrainedEarthPrCoeffs(int side, const Stage *stage, const DesignStandard *standard,
                                      DrainedCoeffsFound &found) {
  CheckedSide(side, "Horizon::SetDrainedEarthPrCoeffs");
  if (!layer[side]) {
    ClearEarthPrCoeffs(side);
    return;
  }
  auto known = std::find_if(found.layers.begin(), found.layers.end(),
                            [&](const DrainedCoeffs &d) { return d.layer == layer[side]; });
  if (known == found.layers.end()) {
    const Layer &l = LayerWithSoil(side);
    Ratio K, Kc;
    {
      std::unique_ptr<LimitingCoeffs> lc(CreateLimitingCoeffs(
          side, side == 0 ? static_cast<const FailureState &>(kActive) : kPassive, stage, standard));
      K = side == 0 ? lc->Ka() : lc->Kp();
      // The passive Kc is stored with a minus sign, as it is for the king posts and the
      // low-propped wall.
      Kc = side == 0 ? lc->Kac() : -lc->Kpc();
    }
    Pressure c = Cohesion(side);
    if (l.GetSoil()->IsPeak() && standard) c = standard->DesignDrainedCohesion(c, Friction(side));
    found.layers.push_back(DrainedCoeffs{layer[side], K, Kc, c});
    // Adding an element can invalidate iterators, so known is taken again from the end.
    known = found.layers.end() - 1;
  }
  // Copies of the layer's values, which no point's can be: each point takes
  // them without a check that it is taking its own.
  const Ratio K = known->K;
  const Ratio Kc = known->Kc;
  const Pressure strength = known->strength;
  WithCheckedSide(side, [&](auto k) {
    for (SubHorizon *s : subHorizons) s->SetEarthPrCoeffs(k, K, Kc, strength);
  });
  if (!found.wallKnown) {
    found.posts = KingPosts(stage);
    found.wallKnown = true;
  }
  // This has to follow the loop above, because it factors the coefficients the points already
  // hold.
  FactorKingPostPassiveCoeffs(side, stage, found.posts);
}

void Horizon::FactorKingPostPassiveCoeffs(int side, const Stage *stage) {
  FactorKingPostPassiveCoeffs(side, stage, KingPosts(stage));
}

// Reduces the passive side to the share the posts cover. Diameter 0.6 at spacing 2 gives 0.3, or
// 0.9 once the horizon's top is at least one diameter below the excavation. At spacing 1.5 the
// deeper value would be 1.2 and is cut to 1.
void Horizon::FactorKingPostPassiveCoeffs(int side, const Stage *stage, const KingPostWall *posts) {
  if (!posts || side != 1 || subHorizons.empty()) return;
  const Length d = posts->Diameter();
  const Length s = posts->Spacing();
  double f = (d / s).Value();
  if (Top() >= stage->ExcavationDepth() + d) f = 3 * f;
  // Posts close together act as a continuous wall, never more.
  f = std::min(f, 1.0);
  SubHorizon::FactorEarthPrCoeffsOp op(1, Ratio(f));
  TransformSubHorizons(op);
}

namespace {

// Broms' posts in clay: Kc = 9 d / s from 1.5 diameters below the
// excavation, none above; never more than the continuous wall's Kac at the
// point.
class BromsCappedOp : public UndrainedEarthPrCoeffsOp {
 public:
  BromsCappedOp(const Horizon *horizon, const DesignStandard *standard, const Wall *wall, const Angle &slope,
                const Ratio &Kc)
      : UndrainedEarthPrCoeffsOp(horizon, 1, standard, &kPassive, wall, slope), bromsKc(Kc) {}
  SubHorizon *operator()(SubHorizon *s) const {
    Pressure cu, cuk;
    Strengths(s->Depth(), cu, cuk);
    Ratio kc = bromsKc;
    // A zero coefficient needs no cap, so the wall's Kac is not worked out for it.
    if (kc.Value() > 0) {
      const Ratio wallKac = Kac(cu, cuk);
      if (wallKac < kc) kc = wallKac;
    }
    // K is 1 and Kc negative, the passive sign. With a Broms value of 2.7 and a wall Kac of 2, the
    // point gets -2.
    s->SetEarthPrCoeffs(1, Ratio(1.0), -kc, cu);
    return s;
  }

 private:
  Ratio bromsKc;
};

}  // namespace

void Horizon::SetUndrainedEarthPrCoeffs(int side, const Stage *stage, const DesignStandard *standard) {
  DrainedCoeffsFound found;
  SetUndrainedEarthPrCoeffs(side, stage, standard, found);
}

void Horizon::SetUndrainedEarthPrCoeffs(int side, const Stage *stage, const DesignStandard *standard,
                                        DrainedCoeffsFound &found) {
  CheckedSide(side, "Horizon::SetUndrainedEarthPrCoeffs");
  // A side without a layer also goes this way, and the drained method then clears its points.
  if (!ObjectAs<UndrainedLayer>(layer[side])) {
    SetDrainedEarthPrCoeffs(side, stage, standard, found);
    return;
  }
  // Called for its checks alone, before any point is changed.
  LayerWithSoil(side);
  const Angle beta = SlopeAngle(side, stage);
  const Wall *wall = stage ? stage->GetWall() : nullptr;
  if (const KingPostWall *posts = KingPosts(stage); posts && side == 1) {
    const Length d = posts->Diameter();
    Ratio Kc(0);
    // The horizon's top decides for all its points. With the excavation at 4 and a diameter of 0.6
    // the limit is 4.9; from there on, a spacing of 2 gives 9 * 0.3 = 2.7.
    if (!subHorizons.empty() && Top() >= stage->ExcavationDepth() + d * 1.5)
      Kc = Ratio(9 * (d / posts->Spacing()).Value());
    ApplyToSubHorizons(BromsCappedOp(this, standard, wall, beta, Kc));
    return;
  }
  // The cast gives both choices the common base type, which the conditional operator needs to
  // yield one reference.
  const FailureState &state = side == 0 ? static_cast<const FailureState &>(kActive) : kPassive;
  ApplyToSubHorizons(UndrainedEarthPrCoeffsOp(this, side, standard, &state, wall, beta));
}

void Horizon::SetLowProppedDrainedEarthPrCoeffs(int side, const Stage *stage, const DesignStandard *standard,
                                                const Length &propDepth) {
  CheckedSide(side, "Horizon::SetLowProppedDrainedEarthPrCoeffs");
  if (!layer[side]) {
    ClearEarthPrCoeffs(side);
    return;
  }
  const Layer &l = LayerWithSoil(side);
  // The wall height serves as the depth of the toe. Without a stage it is zero, so a prop at or
  // below the surface is refused.
  const Length L = (stage ? stage->WallHeight() : Length(0)) - propDepth;
  // The coefficients run from the prop to the toe: the distance between
  // them must be positive.
  if (!(L > Length(0)))
    throw Exception("The prop of a low-propped wall at " + Exception::ToText(propDepth.Value()) +
                    " m must lie above the toe of the wall at " + Exception::ToText((L + propDepth).Value()) + " m");
  Ratio K1, Kc1, K2, Kc2;
  {
    std::unique_ptr<LimitingCoeffs> active(CreateLimitingCoeffs(side, kActive, stage, standard));
    K1 = active->Ka();
    Kc1 = active->Kac();
  }
  // Side 0 runs from active at the prop to passive at the toe. Side 1 has the same active values
  // at both ends, so it does not vary.
  if (side == 0) {
    std::unique_ptr<LimitingCoeffs> passive(CreateLimitingCoeffs(side, kPassive, stage, standard));
    K2 = passive->Kp();
    Kc2 = -passive->Kpc();
  } else {
    K2 = K1;
    Kc2 = Kc1;
  }
  Pressure c = Cohesion(side);
  if (l.GetSoil()->IsPeak() && standard) c = standard->DesignDrainedCohesion(c, Friction(side));
  for (SubHorizon *s : subHorizons) {
    // The fraction is 0 at the prop and 1 at the toe. With the prop at 1, the toe at 5 and a point
    // at 2 it is 0.25, so K is three quarters of K1 plus one quarter of K2.
    const double t = ((s->Depth() - propDepth) / L).Value();
    s->SetEarthPrCoeffs(side, K1 * (1 - t) + K2 * t, Kc1 * (1 - t) + Kc2 * t, c);
  }
  FactorKingPostPassiveCoeffs(side, stage);
}

void Horizon::SetLowProppedUndrainedEarthPrCoeffs(int side, const Stage *stage, const DesignStandard *standard,
                                                  const Length &propDepth) {
  CheckedSide(side, "Horizon::SetLowProppedUndrainedEarthPrCoeffs");
  if (!ObjectAs<UndrainedLayer>(layer[side])) {
    SetLowProppedDrainedEarthPrCoeffs(side, stage, standard, propDepth);
    return;
  }
  // For king posts the prop depth plays no part: their passive side is the same as in the ordinary
  // undrained case.
  if (KingPosts(stage) && side == 1) {
    SetUndrainedEarthPrCoeffs(side, stage, standard);
    return;
  }
  LayerWithSoil(side);
  const Angle beta = SlopeAngle(side, stage);
  // The reverse of the choice in SetUndrainedEarthPrCoeffs: side 0 gets the passive state and side
  // 1 the active one.
  const FailureState &state = side == 0 ? static_cast<const FailureState &>(kPassive) : kActive;
  ApplyToSubHorizons(UndrainedLowProppedCoeffsOp(this, side, standard, &state, stage, propDepth, beta));
}
