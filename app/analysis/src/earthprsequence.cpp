// The earth-pressure calculation sequence: coefficients, surcharges,
// vertical stresses with the ground's step and the berm, pore pressures
// with linear seepage under the wall, the softened formation and the
// pressures, then the method's solution.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "bastramodule.h"
#include "designstandard.h"
#include "earthpressures.h"
#include "earthprops.h"
#include "earthprstrings.h"
#include "excavation.h"
#include "exceptions.h"
#include "ground.h"
#include "layer.h"
#include "stage.h"
#include "strategies.h"
#include "surcharge.h"
#include "wall.h"
#include "watertable.h"

using analysis::Length;
using analysis::Pressure;

namespace {

const double kInfinite = std::numeric_limits<double>::max();

// A cut that keeps coming back is a fault of the horizon's step, not of the
// model: stop it rather than loop.
constexpr int kMaxCuts = 100000;

[[noreturn]] void InternalError(int line) { throw Exception("earthprsequence: " + std::to_string(line)); }

class HasLinearSeepageWaterTable {
 public:
  explicit HasLinearSeepageWaterTable(int side) : side_(side) {}
  bool operator()(const Horizon *h) const {
    return ObjectAs<LinearSeepageWaterTable>(h->GetWaterTable(side_)) != nullptr;
  }

 private:
  int side_;
};

class PorePrOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  PorePrOp(int side, bool shortTerm) : side_(side), shortTerm_(shortTerm) {}
  Horizon *operator()(Horizon *h) override {
    pressure_ = h->CalcPorePr(side_, shortTerm_, pressure_);
    return h;
  }
  // The pressure handed down from the last horizon visited.
  Pressure Handed() const { return pressure_; }

 private:
  int side_;
  bool shortTerm_;
  Pressure pressure_{0.0};
};

class LinearSeepageOp : public UnaryFunctor<Horizon *, Horizon *> {
 public:
  LinearSeepageOp(int side, const Pressure &start, const analysis::UnitWeight &gradient)
      : side_(side), pressure_(start), gradient_(gradient) {}
  Horizon *operator()(Horizon *h) override {
    pressure_ = h->CalcLinearSeepagePr(side_, pressure_, gradient_);
    return h;
  }
  Pressure Handed() const { return pressure_; }

 private:
  int side_;
  Pressure pressure_;
  analysis::UnitWeight gradient_;
};

}  // namespace

// ------------------------------------------------------------ splitting rule

void analysis::InsertAbove(std::list<Horizon *> &horizons, const Horizon *cut, Horizon *part) {
  if (!part) return;
  std::unique_ptr<Horizon> owned(part);
  auto at = std::find(horizons.begin(), horizons.end(), cut);
  if (at == horizons.end()) InternalError(__LINE__);
  horizons.insert(at, owned.get());
  owned.release();
}

// ------------------------------------------------------------ operations

void ApplySurcharge::operator()(const Surcharge *s) {
  SurchargePrOp op(side_, calculation_->GetDesignStandard(), s, calculation_->GetStage()->ExcavationDepth());
  calculation_->ForEachHorizon(op);
}

SteppedGroundModifier::SteppedGroundModifier(const Stage *stage, const DesignStandard *standard,
                                             std::list<Horizon *> *horizons)
    : stage_(stage), standard_(standard), horizons_(horizons) {
  HasLayer retained(0);
  for (const Horizon *h : *horizons)
    if (retained(h)) {
      gamma_ = h->UnitWeight(0);
      hasLayer_ = true;
      break;
    }
}

Horizon *SteppedGroundModifier::operator()(Horizon *h) {
  if (!hasLayer_) return h;
  for (int cuts = 0;; ++cuts) {
    if (cuts > kMaxCuts) InternalError(__LINE__);
    Horizon *upper = h->ModifyForSteppedGround(stage_, standard_, gamma_);
    if (!upper) return h;
    analysis::InsertAbove(*horizons_, h, upper);
  }
}

BermModifier::BermModifier(const Berm *berm, const DesignStandard *standard, std::list<Horizon *> *horizons,
                           const Stage *stage)
    : berm_(berm), standard_(standard), horizons_(horizons), stage_(stage), flatDepth_(0.0),
      slopeDepth_(berm->Height()), weight_(0.0), remainingFlat_(berm->Flat()),
      remainingBase_(berm->Flat() + berm->Width()) {}

BermModifier::Run BermModifier::Cross(const Layer &layer, const Length &top, const Length &t, Length &flat,
                                      Length &base) const {
  const Angle phi = layer.Friction();
  Run run{Length(0.0), Length(0.0)};
  if (top >= berm_->CrestDepth() && flat > Length(0.0)) {
    const double c = standard_ ? standard_->DesignCoeffOfShearingResistance(phi).Value() : phi.tan();
    // With no friction (c = 0) the flat's influence reaches no deeper
    // and the whole slice is used up along it.
    run.flat = std::min(flat * c, t);
    flat = c > 0.0 ? flat - std::min(t / c, flat) : Length(0.0);
  }
  if (top >= berm_->Depth() && base > Length(0.0)) {
    const Angle phiD = standard_ ? standard_->DesignAngleOfShearingResistance(phi) : phi;
    const double k = Angle(45.0 - phiD.Degrees() / 2).tan();  // positive for phi below 90
    run.base = std::min(base * k, t);
    base -= std::min(t / k, base);
  }
  return run;
}

namespace {

// What a metre of water standing in the place of a horizon's excavated-side
// soil weighs: the water's own unit weight below a water table that holds
// water, none on a side without one or with a dry one.
analysis::UnitWeight WaterInPlaceOfSoil(const Horizon &h) {
  const WaterTable *w = h.GetWaterTable(1);
  if (!w || ObjectAs<DryWaterTable>(w)) return analysis::UnitWeight(0);
  return DensityToWeight(w->Density());
}

}  // namespace

void BermModifier::operator()(const Horizon *h) {
  const Layer *layer = h->GetLayer(1);
  if (!layer) return;
  const Length t = h->Thickness();
  if (h->Top() >= berm_->CrestDepth() && h->Top() < berm_->Depth()) {
    weight_ += h->UnitWeight(1) * t;
    water_ += WaterInPlaceOfSoil(*h) * t;
  }
  const Run run = Cross(*layer, h->Top(), t, remainingFlat_, remainingBase_);
  flatDepth_ += run.flat;
  slopeDepth_ += run.base;
}

namespace {

// The excavated side's layers with their tops, as the model attaches them:
// each from its top down to the next one's, the last without an end.
class LayerTops : public UnaryFunctor<const Layer *, void> {
 public:
  void operator()(const Layer *l) override {
    tops.emplace_back(top_, l);
    top_ += l->Thickness();
  }
  std::vector<std::pair<Length, const Layer *>> tops;

 private:
  Length top_{0.0};
};

}  // namespace

Length BermModifier::DepthNeeded() const {
  const Length unknown(kInfinite);
  if (!stage_ || horizons_->empty()) return unknown;
  Length flat = remainingFlat_, base = remainingBase_;
  const Length bottom = horizons_->back()->Bottom();
  LayerTops layers;
  stage_->ForEachLayer(1, layers);
  // Slices below the model, cut where a layer starts and at the crest and
  // the formation, where the influence lines begin.
  std::vector<Length> cuts = {bottom, berm_->CrestDepth(), berm_->Depth()};
  for (const auto &[top, layer] : layers.tops) cuts.push_back(top);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  cuts.erase(cuts.begin(), std::lower_bound(cuts.begin(), cuts.end(), bottom));
  cuts.push_back(Length(std::numeric_limits<double>::infinity()));
  Length reach = bottom;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    if (!(flat > Length(0.0)) && !(base > Length(0.0))) return reach;
    const Length top = cuts[i];
    const Layer *layer = nullptr;
    for (const auto &[layerTop, l] : layers.tops)
      if (layerTop <= top) layer = l;
    if (!layer) continue;
    const bool flatLeft = flat > Length(0.0), baseLeft = base > Length(0.0);
    const Run run = Cross(*layer, top, cuts[i + 1] - top, flat, base);
    if (flatLeft) reach = std::max(reach, top + run.flat);
    if (baseLeft) reach = std::max(reach, top + run.base);
  }
  if (flat > Length(0.0) || base > Length(0.0)) return unknown;
  return reach;
}

Horizon *BermModifier::operator()(Horizon *h) {
  for (int cuts = 0;; ++cuts) {
    if (cuts > kMaxCuts) InternalError(__LINE__);
    if (remainingBase_ > Length(0.0))
      throw BermInfluenceException(remainingBase_, DepthNeeded(), BastraString(EarthPrStrings::BermTooShort));
    if (remainingFlat_ > Length(0.0))
      throw BermInfluenceException(remainingFlat_, DepthNeeded(), BastraString(EarthPrStrings::BermTooShort));
    Horizon *upper = h->ModifyForBerm(berm_, TakenOff(), flatDepth_, slopeDepth_);
    if (!upper) return h;
    analysis::InsertAbove(*horizons_, h, upper);
  }
}

// The pressure handed down at the base less the total stress at the crest
// is the rise of the pore pressure across the berm, as the water tables
// give it (an undrained layer's carried, a seepage zone's own): what the
// water standing in the berm's place weighs there, consistent with the
// pore pressures below. Far below the influence lines the excavated side
// then has a plain excavation's stresses under the same water. It is never
// counted above the most water that can stand there (free water weighs no
// more) nor below none.
void BermModifier::SettleWater(const Pressure &atBase, const Pressure &atCrest) {
  rest_ = water_ - std::clamp(atBase - atCrest, Pressure(0.0), water_);
}

Horizon *SoftenFormationOp::operator()(Horizon *h) {
  analysis::InsertAbove(*horizons_, h, h->SoftenFormation(excavationDepth_, softenedDepth_));
  return h;
}

Horizon *CalcMinActivePrOp::operator()(Horizon *h) {
  analysis::InsertAbove(*horizons_, h, h->CalcMinActivePr(standard_));
  return h;
}

void EarthPressures::NettPrOp::Carry(const Horizon *h) {
  if (!(h->Top() < revisedMethodDepth)) return;
  const SubHorizon *bottom = h->BottomSubHorizon();
  if (!bottom) return;
  carried = bottom->HorzEffectiveStress(0) + bottom->HorzSurchargePressure(0);
  if (shortTerm) carried += bottom->PoreWaterPressure(0);
}

Horizon *EarthPressures::NettPrOp::operator()(Horizon *h) {
  if (h->Top() < revisedMethodDepth) {
    Horizon *upper = h->NettPr(standard, shortTerm, Pressure(kInfinite));
    analysis::InsertAbove(*horizons, h, upper);
    Carry(h);
  } else {
    analysis::InsertAbove(*horizons, h, h->NettPr(standard, shortTerm, carried));
  }
  return h;
}

// ------------------------------------------------------------ the sequence

bool EarthPressures::IsValid() const { return GetStage() && GetStage()->IsValid(); }

void EarthPressures::Calculate(bool structural) {
  CreateHorizons(structural);
  SetEarthPrCoeffs();
  ApplySurcharges();
  CalcVerticalStresses();
  CalcWaterPressures();
  SoftenFormation();
  CalcPressures();
  Solve();
}

Horizon::EarthPrCoeffsOp *EarthPressures::CreateEarthPrCoeffsOp(int side, const DesignStandard *standard) const {
  if (GetStage()->IsShortTerm()) return new Horizon::SetUndrainedEarthPrCoeffsOp(side, GetStage(), standard);
  return new Horizon::SetDrainedEarthPrCoeffsOp(side, GetStage(), standard);
}

void EarthPressures::SetEarthPrCoeffs() {
  for (int side = 0; side < 2; ++side) {
    std::unique_ptr<Horizon::EarthPrCoeffsOp> op(CreateEarthPrCoeffsOp(side, GetDesignStandard()));
    ForEachHorizon(*op);
  }
}

void EarthPressures::ApplySurcharges() {
  for (int side = 0; side < 2; ++side) {
    ApplySurcharge apply(this, side);
    GetStage()->ForEach(side, apply);
  }
}

void EarthPressures::CalcVerticalStresses() {
  const Stage *stage = GetStage();
  {
    VertStrOp op(0);
    ForEachHorizon(op);
  }
  if (ObjectAs<SteppedGround>(stage->GetGround())) {
    SteppedGroundModifier op(stage, GetDesignStandard(), &horizons);
    ForEachHorizon(op);
  }
  {
    VertStrOp op(1);
    ForEachHorizon(op);
  }
  bermWater_.reset();
  if (const auto *berm = ObjectAs<Berm>(stage->GetExcavation())) {
    auto op = std::make_unique<BermModifier>(berm, GetDesignStandard(), &horizons, stage);
    ForEachHorizon(static_cast<UnaryFunctor<const Horizon *, void> &>(*op));
    ForEachHorizon(static_cast<UnaryFunctor<Horizon *, Horizon *> &>(*op));
    if (op->MostWater() > Pressure(0.0)) bermWater_ = std::move(op);
  }
}

void EarthPressures::SettleBermWater(const Pressure &atBase) {
  std::unique_ptr<BermModifier> op = std::move(bermWater_);
  if (!op) return;
  op->SettleWater(atBase, VertTotalStressAt(op->GetBerm()->CrestDepth(), 1));
  if (op->TakenOff() > Pressure(0.0)) ForEachHorizon(static_cast<UnaryFunctor<Horizon *, Horizon *> &>(*op));
}

void EarthPressures::CalcWaterPressures() {
  const Stage *stage = GetStage();
  // The excavated side's pressure handed down at the berm's base, for the
  // berm's water: that handed on by the berm's lowest horizon, the last
  // whose top lies within the berm (those whose weight the berm counts),
  // wherever a horizon's end falls near the base.
  Pressure atBase(0.0);
  const auto handedAtBase = [&](const Horizon *h, int side, const Pressure &handed) {
    if (side != 1 || !bermWater_) return;
    const Berm *berm = bermWater_->GetBerm();
    if (h->Top() >= berm->CrestDepth() && h->Top() < berm->Depth()) atBase = handed;
  };
  std::list<Horizon *>::iterator first[2];
  // What the hydrostatic pass hands down to the top of each side's seepage
  // zone: the pore pressure of the last point above in drained ground, the
  // water carried down through an undrained layer (which holds none of its
  // own in the short term), 0 with no horizon above.
  Pressure handed[2];
  for (int side = 0; side < 2; ++side) {
    first[side] = std::find_if(horizons.begin(), horizons.end(), HasLinearSeepageWaterTable(side));
    PorePrOp op(side, stage->IsShortTerm());
    for (auto it = horizons.begin(); it != first[side]; ++it) {
      *it = op(*it);
      handedAtBase(*it, side, op.Handed());
    }
    handed[side] = op.Handed();
  }
  if (first[0] == horizons.end() && first[1] == horizons.end()) {
    SettleBermWater(atBase);
    return;
  }
  // Seepage under the wall needs a seepage zone on both faces: a side with
  // no seepage table is refused, as the other side's pressures below it
  // would stay 0. A side whose table lies below the model's toe (a trial
  // wall of a search, or a short wall) has no zone in the model: no water
  // flows under a toe that does not reach both tables, and the other
  // side's zone takes its table's water hydrostatically, on from what is
  // handed down to it.
  bool flows = true;
  for (int side = 0; side < 2; ++side)
    if (first[side] == horizons.end()) {
      if (!stage->HasLinearSeepageWaterTable(side))
        throw Exception(EarthPrStrings::NoLinearSeepageHorizon, BastraModule::Instance());
      flows = false;
    }

  analysis::UnitWeight gradient[2];
  if (flows) {
    const Wall *wall = stage->GetWall();
    if (!wall) InternalError(__LINE__);
    const double gammaW = PureWaterUnitWeight().Value();
    double path = wall->Thickness().Value();
    double column[2];
    for (int side = 0; side < 2; ++side) {
      column[side] = (wall->Height() - (*first[side])->Top()).Value();
      path += column[side];
      column[side] += handed[side].Value() / gammaW;
    }
    if (!(path > 0.0)) InternalError(__LINE__);
    const double i = (column[1] - column[0]) / path;
    const double g = i * gammaW;
    gradient[0] = analysis::UnitWeight(gammaW + g);
    gradient[1] = analysis::UnitWeight(gammaW - g);
  } else {
    for (int side = 0; side < 2; ++side)
      if (first[side] != horizons.end()) gradient[side] = (*first[side])->GetWaterTable(side)->PressureGradient();
  }
  for (int side = 0; side < 2; ++side) {
    LinearSeepageOp op(side, handed[side], gradient[side]);
    for (auto it = first[side]; it != horizons.end(); ++it) {
      *it = op(*it);
      handedAtBase(*it, side, op.Handed());
    }
  }
  SettleBermWater(atBase);
}

void EarthPressures::SoftenFormation() {
  const DesignStandard *standard = GetDesignStandard();
  if (!standard || !(standard->SoftenedFormation() > Length(0.0)) || !GetStage()->IsShortTerm()) return;
  SoftenFormationOp op(GetStage()->ExcavationDepth(), standard->SoftenedFormation(), &horizons);
  ForEachHorizon(op);
}

void EarthPressures::CalcPressures() { CalcPressuresNettFrom(Length(-kInfinite)); }

void EarthPressures::CalcPressuresNettFrom(const Length &nettFrom) {
  const Stage *stage = GetStage();
  const DesignStandard *standard = GetDesignStandard();
  {
    CalcGroundPrOp op(standard);
    ForEachHorizon(op);
  }
  {
    // Each cut of a tension crack places the new upper part above the
    // horizon cut and starts the pass again from the top.
    const Length limit = standard ? standard->MaxTensionCrackDepth(stage->ExcavationDepth()) : Length(kInfinite);
    for (int restarts = 0;; ++restarts) {
      if (restarts > kMaxCuts) InternalError(__LINE__);
      Horizon::CalcTensionCrackPrOp op(limit, horizons);
      try {
        ForEachHorizon(op);
        break;
      } catch (const Horizon::SplitHorizonException &e) {
        analysis::InsertAbove(horizons, e.Split(), e.Upper());
      }
    }
  }
  {
    CalcDesignPrOp op(standard);
    ForEachHorizon(op);
  }
  {
    CalcMinActivePrOp op(standard, &horizons);
    ForEachHorizon(op);
  }
  if (standard) {
    std::unique_ptr<FosMethod> method(standard->CreateFosMethod());
    const Length revised(dynamic_cast<const RevisedMethod *>(method.get()) ? stage->ExcavationDepth().Value()
                                                                          : kInfinite);
    NettPrOp op(standard, stage->IsShortTerm(), stage->IsCantilever(), &horizons, revised);
    for (auto it = horizons.begin(); it != horizons.end() && !HorizonIsBelow(nettFrom)(*it); ++it) op.Carry(*it);
    ForEachHorizonFrom(nettFrom, op);
  }
}
