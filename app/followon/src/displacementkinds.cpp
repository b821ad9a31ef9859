// The three displacement profiles behind an embedded wall: sand, stiff
// clay and soft clay (after Clough & O'Rourke's database of wall movements
// and Clough et al.'s chart for soft clay).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bastramodule.h"
#include "cloughchart.h"
#include "displacements.h"
#include "exceptions.h"
#include "message.h"
#include "stage.h"

namespace {

using Length = Displacements::Length;
using Ratio = Displacements::Ratio;
using Movement = Displacements::Movement;

// Each name ties a stored record to the Build function of its class, so changing one would leave
// existing records unreadable under the old name.
const TStreamableClass sandRegistration("SandDisplacements", &SandDisplacements::Build);
const TStreamableClass stiffRegistration("StiffClayDisplacements", &StiffClayDisplacements::Build);
const TStreamableClass softRegistration("SoftClayDisplacements", &SoftClayDisplacements::Build);

constexpr unsigned kNoBaseStability = 997, kUnstableBase = 989, kStiffnessCapped = 939, kFactorCapped = 940;

// The bound's step on a ratio: -0.001 lower, 0 average, +0.001 upper.
double BoundStep(int bound) { return bound == 0 ? -0.001 : bound == 2 ? 0.001 : 0.0; }

}  // namespace

// ---- Sand --------------------------------------------------------------------

TStreamer *SandDisplacements::Build(TStreamableBase *obj) {
  // The three profiles share the base class's streamer, so their records hold the points and the
  // Calculation part but no fields of their own.
  return BuildStreamer<SandDisplacements, Displacements::Streamer>(obj);
}

// Sand takes the surcharge ratio from effective stress, while both clays take it from total
// stress.
Ratio SandDisplacements::SurchargeRatio() const { return GetStage()->EffectiveStressSurchargeRatioAtFormation(0); }

// The sand profile changes slope at the excavation depth and ends at the extent, so both need a
// point. Without an excavation only the point at the wall remains.
std::set<Length> SandDisplacements::CreatePositions() const {
  std::set<Length> positions = Displacements::CreatePositions();
  if (HasExcavation()) {
    positions.insert(ExcavationDepth());
    positions.insert(Extent());
  }
  return positions;
}

Length SandDisplacements::CalcMaxSettlement(int bound) const {
  const Length d = WorkingDepth();
  double r = 0.001 + BoundStep(bound);
  if (d.Value() > 0) r += 0.001 * Extent().Value() / d.Value();
  return Length(r * d.Value() * SurchargeRatio().Value());
}

// For sand the settlement is the primary value and the horizontal movement is 4/3 of it; stiff
// clay works the other way round, taking settlement as 0.75 of the horizontal movement.
Length SandDisplacements::CalcMaxHorizontalMovement(int bound) const {
  return Length(4.0 * CalcMaxSettlement(bound).Value() / 3.0);
}

// Takes no bound, so the three sand curves differ at the wall but meet at the excavation depth.
// The result is negative when the extent is less than that depth, but SetProfile does not use it
// then.
Length SandDisplacements::SettlementAtExcavationDepth() const {
  return Length(0.001 * (Extent() - ExcavationDepth()).Value() * SurchargeRatio().Value());
}

Length SandDisplacements::HorizontalMovementAtExcavationDepth() const {
  return Length(4.0 * SettlementAtExcavationDepth().Value() / 3.0);
}

// Two straight lines: from max at the wall to atH at H, then to zero at L. With H 5, L 10, max 15
// and atH 5, x of 2.5 gives 10 and x of 7.5 gives 2.5. When L does not exceed H there is a single
// line from max to zero at L, and atH is ignored. For x of zero or more, passing x < H or x < L
// already makes the divisor positive.
void SandDisplacements::SetProfile(int bound, const Length &max, const Length &atH, std::list<Movement *> &points) {
  const double H = ExcavationDepth().Value(), L = Extent().Value(), m = max.Value(), a = atH.Value();
  for (Movement *p : points) {
    const double x = p->Position().Value();
    double v;
    if (L > H)
      v = x < H ? (a * x + m * (H - x)) / H : a * (L - x) / (L - H);
    else
      v = x < L ? m * (L - x) / L : 0.0;
    p->SetValue(bound, Length(v));
  }
}

void SandDisplacements::SetSettlements(int bound) {
  SetProfile(bound, CalcMaxSettlement(bound), SettlementAtExcavationDepth(), settlements_);
}

void SandDisplacements::SetHorizontalMovements(int bound) {
  SetProfile(bound, CalcMaxHorizontalMovement(bound), HorizontalMovementAtExcavationDepth(), horizontalMovements_);
}

void SandDisplacements::PrintTitle(std::ostream &os, const OutputParams &) const { os << "Database for sands"; }

// ---- Stiff clay --------------------------------------------------------------

TStreamer *StiffClayDisplacements::Build(TStreamableBase *obj) {
  return BuildStreamer<StiffClayDisplacements, Displacements::Streamer>(obj);
}

Ratio StiffClayDisplacements::SurchargeRatio() const { return GetStage()->TotalStressSurchargeRatioAtFormation(0); }

// DrawProfile joins the points with straight lines, so a change of slope shows only where a point
// stands. A cantilever's profile is one line and needs no more than the wall and the extent. Equal
// positions merge in the set.
std::set<Length> StiffClayDisplacements::CreatePositions() const {
  std::set<Length> positions = Displacements::CreatePositions();
  const Length L = Extent(), H = ExcavationDepth();
  positions.insert(L);
  if (IsPropped()) {
    if (L > H * 2.0) {
      positions.insert(H * 0.65);
      positions.insert(H);
      positions.insert(H * 1.5);
    } else if (L > H * 1.5) {
      positions.insert(H);
      positions.insert((L * 2.0 - H * 3.0) * 0.65);
    } else if (L > H) {
      positions.insert(L - H / 2.0);
    }
  }
  return positions;
}

Length StiffClayDisplacements::CalcMaxHorizontalMovement(int bound) const {
  const double d = WorkingDepth().Value(), L = Extent().Value();
  // No working depth: no movement (L/d has no value), as for sand.
  if (!(d > 0)) return Length(0.0);
  // The surcharge enters as extra depth: h is the working depth scaled by the surcharge ratio.
  const double h = d * SurchargeRatio().Value();
  double r;
  if (IsPropped()) {
    r = 0.003 + BoundStep(bound);
    // A shallow extent reduces the propped movement: by half below 1.5d, by L/d - 1 up to 2d, and
    // not at all beyond. The steps meet at both limits. With d 10 m, L 17.5 m and a surcharge
    // ratio of 1, the average ratio is 0.003 x 0.75 = 0.00225, a movement of 0.0225 m.
    if (L < 1.5 * d)
      r /= 2.0;
    else if (L < 2.0 * d)
      r *= L / d - 1.0;
  } else {
    const double c = bound == 0 ? 0.0001 : bound == 1 ? 0.00035 : 0.0006;  // per metre
    // For a cantilever the ratio itself grows with h, so the movement rises faster than in
    // proportion to depth. With h and d 10 m, L 30 m and the average bound, the ratio is 0.0015 +
    // 0.0035 = 0.005 and the movement 0.05 m.
    r = (0.0015 + c * h) * (L / (3.0 * d));
  }
  return Length(r * h);
}

Length StiffClayDisplacements::CalcMaxSettlement(int bound) const {
  return Length(0.75 * CalcMaxHorizontalMovement(bound).Value());
}

void StiffClayDisplacements::SetProfile(int bound, const Length &max, std::list<Movement *> &points) {
  const double d = WorkingDepth().Value(), L = Extent().Value(), m = max.Value();
  const bool propped = IsPropped();
  for (Movement *p : points) {
    const double x = p->Position().Value();
    double v = 0.0;
    if (!(d > 0) || !(x < L)) {
      v = 0.0;  // no working depth, or at and beyond the extent
    } else if (!propped) {
      v = m * (1.0 - x / L);
    } else {
      const double u = x / d;
      // With m 10, d 10 and L 30 the curve is 5 at the wall, 10 from x 6.5 to 10, 5 at x 15 and
      // zero at x 30.
      if (L > 2.0 * d) {
        if (u < 0.65) v = 0.5 * m * (1.0 + u / 0.65);
        else if (u < 1.0) v = m;
        else if (u < 1.5) v = m * (2.0 - u);
        else v = 0.5 * m * (L - x) / (L - 1.5 * d);
      } else if (L > 1.5 * d) {
        const double u1 = 0.65 * (2.0 * L / d - 3.0);
        if (u < u1) v = m * (L / d - 1.0) * (1.0 + u / 0.65);
        else if (u < 1.0) v = m;
        else v = m * (L - x) / (L - d);
      } else {
        // The division is reached only with x at least 0.65d and still below L, so the divisor is
        // above zero even for a short extent.
        v = u < 0.65 ? m : m * (L - x) / (L - 0.65 * d);
      }
    }
    p->SetValue(bound, Length(v));
  }
}

void StiffClayDisplacements::SetSettlements(int bound) { SetProfile(bound, CalcMaxSettlement(bound), settlements_); }

void StiffClayDisplacements::SetHorizontalMovements(int bound) {
  SetProfile(bound, CalcMaxHorizontalMovement(bound), horizontalMovements_);
}

void StiffClayDisplacements::PrintTitle(std::ostream &os, const OutputParams &) const {
  os << "Database for stiff clays";
}

// ---- Soft clay ---------------------------------------------------------------

TStreamer *SoftClayDisplacements::Build(TStreamableBase *obj) {
  return BuildStreamer<SoftClayDisplacements, Displacements::Streamer>(obj);
}

std::string SoftClayDisplacements::ChartFileName() { return clough::ChartFileName(); }

Ratio SoftClayDisplacements::SurchargeRatio() const { return GetStage()->TotalStressSurchargeRatioAtFormation(0); }
Ratio SoftClayDisplacements::SystemStiffness() const { return GetStage()->SystemStiffness(); }
Ratio SoftClayDisplacements::BasalHeaveSafetyFactor() const { return GetStage()->BasalHeaveSafetyFactor(); }
bool SoftClayDisplacements::HasBaseStability() const { return GetStage()->GetBaseStability() != nullptr; }
std::string SoftClayDisplacements::ChartFolder() const { return BastraModule::Instance()->GetModulePath(); }

void SoftClayDisplacements::Warn(unsigned stringId) const {
  AddMessage(new WarningMsg(*BastraModule::Instance(), stringId));
}

// Both checks come before the base class clears the old points, so a stage refused here keeps its
// earlier results.
void SoftClayDisplacements::Calculate() {
  if (!HasBaseStability()) throw Exception(kNoBaseStability, BastraModule::Instance());
  // NaN counts as unstable: it is no factor of safety.
  if (!(BasalHeaveSafetyFactor().Value() >= 1.0)) throw Exception(kUnstableBase, BastraModule::Instance());
  // Drops a value that a direct call to CalcMaxHorizontalMovement may have stored outside a run,
  // since the stage may have changed after it.
  chartMovement_.reset();
  // The destructor empties the stored movement on return and also when an exception leaves
  // Calculate, so it never outlives the run.
  struct Forget {
    std::optional<Length> &movement;
    ~Forget() { movement.reset(); }
  } forget{chartMovement_};
  Displacements::Calculate();
}

// The soft clay curve is level as far as 0.75 of the working depth and falls to zero at the
// extent, so its points go at those two places and at the wall.
std::set<Length> SoftClayDisplacements::CreatePositions() const {
  std::set<Length> positions = Displacements::CreatePositions();
  positions.insert(Extent());
  positions.insert(WorkingDepth() * 0.75);
  return positions;
}

// Reads the chart from a stream the caller supplies. Unlike CalcMaxHorizontalMovement it neither
// caps the inputs nor applies the surcharge ratio, so a value above the chart's range is an error
// here.
Length SoftClayDisplacements::ChartMovement(std::istream &in, const Length &d, const Ratio &stiffness,
                                            const Ratio &fbh) const {
  return clough::ChartMovement(in, ChartFileName(), d, stiffness, fbh);
}

// The bound is ignored: lower, average and upper all take the one chart value. Calculate gets here
// six times, three for each direction, and the stored result means the chart is read once and each
// warning is given once.
Length SoftClayDisplacements::CalcMaxHorizontalMovement(int) const {
  if (chartMovement_) return *chartMovement_;
  const Length d = WorkingDepth();
  const Ratio s = SurchargeRatio();
  Ratio K = SystemStiffness();
  // Only the upper limits are capped. A stiffness or factor below the chart's least goes on
  // unchanged, and clough::ChartMovement throws its range error.
  if (K > clough::GreatestStiffness) {
    Warn(kStiffnessCapped);
    K = clough::GreatestStiffness;
  }
  Ratio F = BasalHeaveSafetyFactor();
  if (F > clough::GreatestSafetyFactor) {
    Warn(kFactorCapped);
    F = clough::GreatestSafetyFactor;
  }
  // The folder and file name are joined without a separator, so ChartFolder must end in one.
  const std::string path = ChartFolder() + ChartFileName();
  std::ifstream in(path);
  if (!in) throw Exception(BastraString(855) + ": cannot open " + path);
  const Length m = clough::ChartMovement(in, path, d, K, F);
  // Stored only after the chart has been read without error, so a failed read leaves nothing
  // behind.
  chartMovement_ = Length(s.Value() * m.Value());
  return *chartMovement_;
}

// Soft clay settles as much as it moves sideways, so both profiles come out the same.
Length SoftClayDisplacements::CalcMaxSettlement(int bound) const { return CalcMaxHorizontalMovement(bound); }

// With d 10 and L 20 the movement is m up to x 7.5, then 0.4m at x 15 and zero at x 20. When L is
// no more than 0.75d there is no sloping part, and points beyond 0.75d get zero.
void SoftClayDisplacements::SetProfile(int bound, const Length &max, std::list<Movement *> &points) {
  const double d = WorkingDepth().Value(), L = Extent().Value(), m = max.Value();
  for (Movement *p : points) {
    const double x = p->Position().Value();
    double v;
    if (!(x > 0.75 * d))
      v = m;
    else
      v = L > 0.75 * d ? m * (L - x) / (L - 0.75 * d) : 0.0;
    p->SetValue(bound, Length(v));
  }
}

void SoftClayDisplacements::SetSettlements(int bound) { SetProfile(bound, CalcMaxSettlement(bound), settlements_); }

void SoftClayDisplacements::SetHorizontalMovements(int bound) {
  SetProfile(bound, CalcMaxHorizontalMovement(bound), horizontalMovements_);
}

void SoftClayDisplacements::PrintTitle(std::ostream &os, const OutputParams &) const {
  os << "Database for soft clays";
}
