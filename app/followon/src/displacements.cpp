/*
 * Holds the settlements and horizontal movements behind a wall as two lists of points, and
 * calculates, prints, draws and streams them. Calculate builds both lists from one set of
 * distances, then has the derived class fill in the values for bounds 0, 1 and 2: lower, average
 * and upper. Printing, drawing and the maxima read only those stored points, so they show nothing
 * but zeros or empty curves until Calculate or the stream reader has run. The lists own their
 * points, and the code relies on both having the same increasing positions.
 */
#include "displacements.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <sstream>
#include <vector>

#include "bastramodule.h"
#include "dc.h"
#include "drawunits.h"
#include "exceptions.h"
#include "formatkeeper.h"
#include "quantityuihelper.h"
#include "stage.h"

namespace {

using Length = Displacements::Length;
using Movement = Displacements::Movement;

constexpr unsigned kInvalidStage = 990;

const TStreamableClass movementRegistration("Displacements::Movement", &Movement::Build);

// Prints whole numbers in the user's small length unit, with the upper bound first although it is
// index 2. The stream is left in fixed notation with no decimals, which is why Print holds a
// FormatKeeper.
void PrintBlock(std::ostream &os, const char *heading, const Length (&values)[3], const OutputParams &params) {
  const Length unit = SmallLengthUIHelper(params.si).OutputUnits();
  os << heading << std::endl;
  os << std::fixed << std::setprecision(0);
  os << "Upper = " << values[2].ConvertTo(unit) << std::endl;
  os << "Average = " << values[1].ConvertTo(unit) << std::endl;
  os << "Lower = " << values[0].ConvertTo(unit) << std::endl;
}

// Starts from zero, so an empty list gives zero and negative movements are never reported.
Length MaxOf(const std::list<Movement *> &points, int bound) {
  Length running(0.0);
  for (const Movement *m : points) running = std::max(running, m->Value(bound));
  return running;
}

// The wall is the line x = 0. Settlements run along negative x with the movement on negative y;
// horizontal movements run along negative y with the movement on positive x. The scale magnifies
// the movement only, not the distance from the wall.
void DrawProfile(TDC &dc, const std::list<Movement *> &points, int bound, const Displacements::Ratio &scale,
                 bool settlement) {
  bool first = true;
  for (const Movement *m : points) {
    const int along = ToLogicalUnits(m->Position());
    const int moved = ToLogicalUnits(Length(scale.Value() * m->Value(bound).Value()));
    const TPoint p = settlement ? TPoint(-along, -moved) : TPoint(moved, -along);
    if (first)
      dc.MoveTo(p);
    else
      dc.LineTo(p);
    first = false;
  }
}

}  // namespace

// ---- Movement ----------------------------------------------------------------

void Movement::Streamer::Write(opstream &out) const {
  // The record is the position followed by the lower, average and upper values; Read takes them in
  // the same order.
  const auto *m = static_cast<const Movement *>(GetObject());
  Length::writeRef(out, m->position_);
  for (const Length &v : m->values_) Length::writeRef(out, v);
}

// Reads the whole record into locals and checks it before touching the point. A position must be
// finite and not negative; a movement must be finite but may have either sign.
void *Movement::Streamer::Read(ipstream &in, uint32) const {
  auto *m = static_cast<Movement *>(GetObject());
  Length position, values[3];
  Length::readRef(in, position);
  for (Length &v : values) Length::readRef(in, v);
  if (!std::isfinite(position.Value()) || position.Value() < 0)
    in.Fail("a displacement point's position is not a finite distance from the wall");
  for (const Length &v : values)
    if (!std::isfinite(v.Value())) in.Fail("a displacement point's movement is not finite");
  m->position_ = position;
  for (int b = 0; b < 3; ++b) m->values_[b] = values[b];
  return m;
}

TStreamer *Movement::Build(TStreamableBase *obj) { return BuildStreamer<Movement>(obj); }

// ---- Displacements -----------------------------------------------------------

Displacements::Displacements(const Stage *stage, const DesignStandard *standard, const DesignOptions *options)
    : Calculation(stage, standard, options) {}

Displacements::Displacements(StreamableInit) : Calculation(streamableInit) {}

// Copies every point, because each object deletes its own in the destructor and shared pointers
// would be deleted twice.
Displacements::Displacements(const Displacements &other) : Calculation(other) {
  for (const Movement *m : other.settlements_) settlements_.push_back(new Movement(*m));
  for (const Movement *m : other.horizontalMovements_) horizontalMovements_.push_back(new Movement(*m));
}

Displacements::~Displacements() { Clear(); }

void Displacements::Clear() {
  for (Movement *m : settlements_) delete m;
  settlements_.clear();
  for (Movement *m : horizontalMovements_) delete m;
  horizontalMovements_.clear();
}

bool Displacements::IsValid() const { return GetStage() && GetStage()->IsValid(); }

// The points must exist before the Set functions run, since those only write values into them.
// Settlements are complete for the three bounds before the horizontal movements begin.
void Displacements::Calculate() {
  if (!IsValid()) throw Exception(kInvalidStage, BastraModule::Instance());
  CreatePoints();
  for (int b = 0; b < 3; ++b) SetSettlements(b);
  for (int b = 0; b < 3; ++b) SetHorizontalMovements(b);
}

std::set<Length> Displacements::CreatePositions() const { return {Length(0.0)}; }

// One ordered set feeds both lists, which gives them equal lengths and strictly increasing
// positions, as Streamer::Read demands. The old points go first, so an exception from
// CreatePositions leaves both lists empty rather than out of date.
void Displacements::CreatePoints() {
  Clear();
  const std::set<Length> positions = CreatePositions();
  PreparePoints();
  for (const Length &x : positions) {
    settlements_.push_back(new Movement(x));
    horizontalMovements_.push_back(new Movement(x));
  }
}

Length Displacements::MaxHorizontalMovement(int bound) const { return MaxOf(horizontalMovements_, bound); }
Length Displacements::MaxSettlement(int bound) const { return MaxOf(settlements_, bound); }

Length Displacements::ExcavationDepth() const { return GetStage()->ExcavationDepth(); }
bool Displacements::IsPropped() const { return !GetStage()->IsCantilever(); }
bool Displacements::HasExcavation() const { return GetStage()->HasExcavation(); }

// The shallower of the two sides governs.
Length Displacements::DepthToRigidLayer() const {
  return std::min(GetStage()->DepthToRigidLayer(1), GetStage()->DepthToRigidLayer(0));
}

// A rigid layer above formation limits the depth that counts: with an excavation of 5 m and the
// layer at 3 m, it is 3 m.
Length Displacements::WorkingDepth() const { return std::min(ExcavationDepth(), DepthToRigidLayer()); }

// The distance from the wall at which movement ends: k times the excavation depth, cut short by a
// shallower rigid layer. With k 3 and an excavation of 5 m it is 15 m, or 8 m with the layer at 8
// m. An infinite layer depth means no cut.
Length Displacements::Extent(double k) const {
  const Length R = DepthToRigidLayer();
  const Length kH = ExcavationDepth() * k;
  return std::isfinite(R.Value()) && R <= kH ? R : kH;
}

void Displacements::PrintSettlements(std::ostream &os, const OutputParams &params) const {
  const Length v[3] = {MaxSettlement(0), MaxSettlement(1), MaxSettlement(2)};
  PrintBlock(os, "Max. settlement", v, params);
}

void Displacements::PrintHorizontalMovements(std::ostream &os, const OutputParams &params) const {
  const Length v[3] = {MaxHorizontalMovement(0), MaxHorizontalMovement(1), MaxHorizontalMovement(2)};
  PrintBlock(os, "Max. horizontal movement", v, params);
}

void Displacements::Print(std::ostream &os, const OutputParams &params) const {
  FormatKeeper keep(os);
  PrintTitle(os, params);
  os << std::endl;
  PrintSettlements(os, params);
  os << std::endl << std::endl;
  PrintHorizontalMovements(os, params);
}

void Displacements::DrawSettlements(TDC &dc, int bound, const Ratio &scale) const {
  DrawProfile(dc, settlements_, bound, scale, true);
}

void Displacements::DrawHorizontalMovements(TDC &dc, int bound, const Ratio &scale) const {
  DrawProfile(dc, horizontalMovements_, bound, scale, false);
}

void Displacements::DrawLabels(TDC &dc, const OutputParams &params) const {
  std::ostringstream settlement;
  PrintSettlements(settlement, params);
  TRect r(0, 0, 100, 0);
  // DT_CALCRECT only measures: it sizes the rectangle to the text and draws nothing.
  dc.DrawText(settlement.str(), r, DT_CALCRECT | DT_NOPREFIX);
  // Moves the measured box to end 100 units left of the wall with its bottom at zero. A box 400
  // wide then spans x from -500 to -100. The horizontal movement label mirrors it, starting at
  // +100.
  r.Offset(-(r.right + 100), -r.bottom);
  dc.DrawText(settlement.str(), r, DT_RIGHT | DT_NOCLIP | DT_NOPREFIX);

  std::ostringstream horizontal;
  PrintHorizontalMovements(horizontal, params);
  TRect h(0, 0, 100, 0);
  dc.DrawText(horizontal.str(), h, DT_CALCRECT | DT_NOPREFIX);
  h.Offset(h.left + 100, -h.bottom);
  dc.DrawText(horizontal.str(), h, DT_LEFT | DT_NOCLIP | DT_NOPREFIX);
}

void Displacements::Draw(TDC &dc, bool, TRect &, const Ratio &scale, const OutputParams &params) const {
  const TColor darkRed(128, 0, 0);
  dc.SelectObject(TPen(darkRed, 1, PS_SOLID));
  dc.SelectObject(TBrush(darkRed));
  for (int b = 0; b < 3; ++b) DrawSettlements(dc, b, scale);
  for (int b = 0; b < 3; ++b) DrawHorizontalMovements(dc, b, scale);
  DrawLabels(dc, params);
  // Puts back the pen and brush that the device context had before this drawing.
  dc.RestoreObjects();
}

// ---- Record ------------------------------------------------------------------

namespace {

void WritePoints(opstream &out, const std::list<Movement *> &points) {
  out.writeWord32(static_cast<uint32>(points.size()));
  for (const Movement *m : points) out.writeObjectPointer(m);
}

// Each point is a new object (a reference to a point read before is
// copied, so that no point has two owners); null is the stream error.
std::vector<std::unique_ptr<Movement>> ReadPoints(ipstream &in) {
  // Remembered so that a bad count is reported where it stands in the stream, not after it.
  const std::size_t at = in.Position();
  const uint32 n = in.readWord32();
  // Every pointer record takes at least one byte.
  if (n > in.Remaining()) in.FailAt(at, "displacement point count " + std::to_string(n) + " exceeds the record");
  std::vector<std::unique_ptr<Movement>> points;
  for (uint32 i = 0; i < n; ++i) {
    TStreamableBase *p = nullptr;
    bool isNew = false;
    in.readObjectPointer(p, isNew);
    auto *m = dynamic_cast<Movement *>(p);
    if (!m) {
      // Only an object created by this read is discarded; one met earlier in the stream already
      // has a holder.
      if (p && isNew) in.Discard(p);
      in.Fail("expected a displacement point");
    }
    // Until the whole record is accepted the points belong to the unique_ptrs, so a failure
    // further on frees them.
    points.emplace_back(isNew ? m : new Movement(*m));
  }
  return points;
}

}  // namespace

// The order is the Calculation part, the settlements, then the horizontal movements; Read depends
// on it.
void Displacements::Streamer::Write(opstream &out) const {
  const auto *d = dynamic_cast<const Displacements *>(GetObject());
  WriteBaseObject<Calculation>(static_cast<const Calculation *>(d), out);
  WritePoints(out, d->settlements_);
  WritePoints(out, d->horizontalMovements_);
}

void *Displacements::Streamer::Read(ipstream &in, uint32) const {
  auto *d = dynamic_cast<Displacements *>(GetObject());
  ReadBaseObject<Calculation>(static_cast<Calculation *>(d), in);
  auto settlements = ReadPoints(in);
  auto horizontal = ReadPoints(in);
  // Both lists must pair up point by point and increase strictly, so a repeated position is
  // refused as well as a falling one.
  if (settlements.size() != horizontal.size()) in.Fail("the two displacement profiles differ in length");
  for (std::size_t i = 0; i < settlements.size(); ++i) {
    if (settlements[i]->Position() != horizontal[i]->Position() ||
        (i > 0 && !(settlements[i - 1]->Position() < settlements[i]->Position())))
      in.Fail("the displacement profiles' positions do not match or do not increase");
  }
  // The old points are dropped only now that both new lists have passed the checks; ownership then
  // moves from the unique_ptrs to the raw pointer lists.
  d->Clear();
  for (auto &m : settlements) d->settlements_.push_back(m.release());
  for (auto &m : horizontal) d->horizontalMovements_.push_back(m.release());
  return d;
}

ipstream &Displacements::readPtr(ipstream &in, Displacements *&d) {
  d = ReadTypedPointer<Displacements>(in, "Displacements");
  return in;
}

opstream &Displacements::writePtr(opstream &out, const Displacements *d) {
  out.writeObjectPointer(d);
  return out;
}
