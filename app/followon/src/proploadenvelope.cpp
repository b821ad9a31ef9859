/*
 * Builds a distributed prop load (DPL) envelope down an excavation wall, turns it into prop loads,
 * and stores, prints and draws the result. Calculate cuts the wall into horizons at the
 * calculation nodes, has the DPL set at their points, then walks the horizons from the top,
 * summing force and booking it on supported horizons. The envelope owns its horizons and a horizon
 * owns its points, while supports are only pointed to and belong to the stage. That ownership
 * decides the order of a record: the Calculation base part comes first, then the horizons that
 * refer to its supports.
 */
#include "proploadenvelope.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <sstream>

#include "bastramodule.h"
#include "dc.h"
#include "drawunits.h"
#include "earthpressures.h"
#include "exceptions.h"
#include "formatkeeper.h"
#include "message.h"
#include "quantityuihelper.h"
#include "stage.h"
#include "support.h"

namespace {

using Length = PropLoadEnvelope::Length;
using Pressure = PropLoadEnvelope::Pressure;
using Force = PropLoadEnvelope::Force;
using EnvHorizon = PropLoadEnvelope::Horizon;
using EnvPoint = PropLoadEnvelope::SubHorizon;

constexpr unsigned kInvalidStage = 1316;
constexpr unsigned kNoEarthPressures = 937;

const TStreamableClass pointRegistration("PropLoadEnvelope::SubHorizon", &EnvPoint::Build);
const TStreamableClass horizonRegistration("PropLoadEnvelope::Horizon", &EnvHorizon::Build);
// The kinds are registered here, with the readers of their base part, so
// that any program reading an envelope can read every kind.
const TStreamableClass sandRegistration("PecksSandEnvelope", &PecksSandEnvelope::Build);
const TStreamableClass stiffRegistration("PecksStiffClayEnvelope", &PecksStiffClayEnvelope::Build);
const TStreamableClass softRegistration("PecksSoftClayEnvelope", &PecksSoftClayEnvelope::Build);

template <int M, int L, int T>
void ReadFinite(ipstream &in, Quantity<M, L, T, double> &q, const char *what) {
  // The position is taken before the read so that a failure points at the value itself. Refusing
  // NaN here matters later: every `<` with a NaN is false, so such a depth would slip through the
  // check that a horizon's points are in order.
  const std::size_t at = in.Position();
  Quantity<M, L, T, double>::readRef(in, q);
  if (!std::isfinite(q.Value())) in.FailAt(at, std::string("prop-load envelope: ") + what + " is not a finite number");
}

// A count of a record, which cannot pass the bytes that remain (every
// item takes one byte at least).
uint32 ReadCount(ipstream &in, const char *what) {
  const std::size_t at = in.Position();
  const uint32 n = in.readWord32();
  // Remaining is asked after the count has been read, so with 12 bytes left a count of 12 passes
  // and 13 is refused, before any loop runs on it.
  if (n > in.Remaining()) in.FailAt(at, std::string("prop-load envelope: ") + what + " count exceeds the record");
  return n;
}

// Only the one version of these records exists.
void RefuseVersion(ipstream &in, uint32 version, const char *what) {
  // A stream that carries no versions is accepted whatever number is passed in.
  if (in.CarriesVersions() && version != 1) in.Fail(std::string(what) + ": unknown record version " + std::to_string(version));
}

// Appends the supports visited.
class CollectSupports : public UnaryFunctor<const Support *, void> {
 public:
  void operator()(const Support *s) override {
    if (s) supports.push_back(s);
  }
  std::vector<const Support *> supports;
};

// Draws one horizon as a filled polygon from the wall line out to the
// accessor's value at each point and back.
class DrawHorizon : public UnaryFunctor<const EnvHorizon *, void> {
 public:
  // The accessor is a pointer to member, so one functor draws either the total or the earth part
  // of the DPL.
  DrawHorizon(TDC &dc, double scale, Pressure (EnvPoint::*value)() const) : dc_(dc), scale_(scale), value_(value) {}
  void operator()(const EnvHorizon *h) override {
    std::vector<TPoint> points;
    points.reserve(h->SubHorizons().size() + 2);
    for (const EnvPoint *p : h->SubHorizons()) {
      // Both coordinates are negated: a positive DPL extends to the left of the wall line at x =
      // 0, and greater depth has a smaller y.
      const int x = -ToLogicalUnits(Length(scale_ * ((*p).*value_)().Value()));
      points.emplace_back(x, -ToLogicalUnits(p->Depth()));
    }
    // Closes the shape on the wall line at the first and last depth, which are the two extra
    // places reserved above. front() and back() need at least one point; the two-depth constructor
    // and the reader both give a horizon two or more.
    points.insert(points.begin(), TPoint(0, points.front().y));
    points.emplace_back(0, points.back().y);
    dc_.Polygon(points.data(), static_cast<int>(points.size()));
  }

 private:
  TDC &dc_;
  double scale_;
  Pressure (EnvPoint::*value_)() const;
};

}  // namespace

// ---- SubHorizon ---------------------------------------------------------------

void EnvPoint::Streamer::Write(opstream &out) const {
  const auto *p = static_cast<const EnvPoint *>(GetObject());
  Length::writeRef(out, p->depth_);
  Pressure::writeRef(out, p->earthDPL_);
  Pressure::writeRef(out, p->waterDPL_);
}

void *EnvPoint::Streamer::Read(ipstream &in, uint32 version) const {
  RefuseVersion(in, version, "PropLoadEnvelope::SubHorizon");
  auto *p = static_cast<EnvPoint *>(GetObject());
  // The values go into locals first, so a refused value leaves the object as it was. The order
  // must match Write: depth, earth, water.
  Length depth;
  Pressure earth, water;
  ReadFinite(in, depth, "a point's depth");
  ReadFinite(in, earth, "a point's earth DPL");
  ReadFinite(in, water, "a point's water DPL");
  p->depth_ = depth;
  p->earthDPL_ = earth;
  p->waterDPL_ = water;
  return p;
}

TStreamer *EnvPoint::Build(TStreamableBase *obj) { return BuildStreamer<EnvPoint>(obj); }

// ---- Horizon ------------------------------------------------------------------

EnvHorizon::Horizon(const Length &top, const Length &bottom) {
  subHorizons_.push_back(new SubHorizon(top));
  subHorizons_.push_back(new SubHorizon(bottom));
}

// Points are copied one by one because each horizon deletes its own. The support pointer is
// shared, so a copy still refers to the support in the original's stage.
EnvHorizon::Horizon(const Horizon &other) : TStreamableBase(other), support_(other.support_), propLoad_(other.propLoad_) {
  for (const SubHorizon *p : other.subHorizons_) subHorizons_.push_back(new SubHorizon(*p));
}

EnvHorizon::~Horizon() { Clear(); }

void EnvHorizon::Clear() {
  for (SubHorizon *p : subHorizons_) delete p;
  subHorizons_.clear();
}

// Exact comparison works because CreateHorizons uses the support depths themselves as nodes. A
// support at the excavation level is only ever the bottom of a horizon and so is never attached.
// When several supports match, the last one offered replaces the earlier ones.
void EnvHorizon::Attach(const Support *support) {
  if (support && !subHorizons_.empty() && support->Depth() == Top()) support_ = support;
}

// Trapezoidal rule between neighbouring points, giving force per unit length of wall. Points at 2
// m and 3.5 m with 20 and 30 kPa give 25 x 1.5 = 37.5 kN/m. Two points at the same depth add
// nothing, so the DPL may step there. With fewer than two points the sum is zero.
Force EnvHorizon::TotalDPLForce() const {
  Force sum(0.0);
  const SubHorizon *upper = nullptr;
  for (const SubHorizon *lower : subHorizons_) {
    if (upper) sum += (upper->TotalDPL() + lower->TotalDPL()) / 2.0 * (lower->Depth() - upper->Depth());
    upper = lower;
  }
  return sum;
}

void EnvHorizon::ForEachSubHorizon(UnaryFunctor<const SubHorizon *, void> &f) const {
  for (const SubHorizon *p : subHorizons_) f(p);
}

// The pointer the functor returns is stored in place of the old one and later deleted by Clear. A
// functor must therefore return either the same point or one this horizon may own, and in the
// latter case deal with the old point.
void EnvHorizon::ForEachSubHorizon(UnaryFunctor<SubHorizon *, SubHorizon *> &f) {
  for (SubHorizon *&p : subHorizons_) p = f(p);
}

void EnvHorizon::Streamer::Write(opstream &out) const {
  const auto *h = static_cast<const Horizon *>(GetObject());
  out.writeWord32(static_cast<uint32>(h->subHorizons_.size()));
  for (const SubHorizon *p : h->subHorizons_) out.writeObjectPointer(p);
  Support::writePtr(out, h->support_);
  Force::writeRef(out, h->propLoad_);
}

void *EnvHorizon::Streamer::Read(ipstream &in, uint32 version) const {
  RefuseVersion(in, version, "PropLoadEnvelope::Horizon");
  auto *h = static_cast<Horizon *>(GetObject());
  const std::size_t at = in.Position();
  const uint32 n = ReadCount(in, "point");
  if (n < 2) in.FailAt(at, "prop-load envelope: a horizon has fewer than two points");
  // Points stay in these owners until the whole record has been accepted, so a failure part way
  // frees them and leaves the horizon unchanged.
  std::vector<std::unique_ptr<SubHorizon>> points;
  for (uint32 i = 0; i < n; ++i) {
    TStreamableBase *p = nullptr;
    bool isNew = false;
    in.readObjectPointer(p, isNew);
    auto *point = dynamic_cast<SubHorizon *>(p);
    if (!point) {
      if (p && isNew) in.Discard(p);
      in.Fail("prop-load envelope: expected a point of the envelope");
    }
    // A point read before has its owner: this horizon keeps a copy.
    points.emplace_back(isNew ? point : new SubHorizon(*point));
    // Equal depths pass; only a step back up is refused.
    if (i > 0 && points[i]->Depth() < points[i - 1]->Depth())
      in.Fail("prop-load envelope: a horizon's points are not in depth order");
  }
  TStreamableBase *s = nullptr;
  bool isNew = false;
  in.readObjectPointer(s, isNew);
  const Support *support = nullptr;
  if (s) {
    // The support belongs to the stage that the stream brought before; a
    // new one here would have no owner.
    if (isNew) {
      in.Discard(s);
      in.Fail("prop-load envelope: a horizon's support is not an object of the stage read before it");
    }
    support = dynamic_cast<const Support *>(s);
    if (!support) in.Fail("prop-load envelope: a horizon's support is of another class");
  }
  Force load;
  ReadFinite(in, load, "a prop load");
  // Nothing below can be refused, so the old points are dropped only now.
  h->Clear();
  for (auto &p : points) h->subHorizons_.push_back(p.release());
  h->support_ = support;
  h->propLoad_ = load;
  return h;
}

TStreamer *EnvHorizon::Build(TStreamableBase *obj) { return BuildStreamer<Horizon>(obj); }

// ---- Prop loads -------------------------------------------------------------------

EnvHorizon *PropLoadEnvelope::CalcPropLoadOp::operator()(Horizon *h) {
  if (h->HasSupport()) current_ = h;
  if (current_ && next_ != boundaries_->end() && h->Top() >= *next_) {
    current_->SetPropLoad(accumulated_);
    accumulated_ = Force(0.0);
    current_ = nullptr;
    ++next_;
  }
  accumulated_ += h->TotalDPLForce();
  return h;
}

PropLoadEnvelope::Horizon *SetHorizonDPL::operator()(PropLoadEnvelope::Horizon *h) {
  // Horizons that start above ground level, where depth is negative, are passed over, so the
  // upstand of the wall gets no DPL from here.
  if (h->Top().Value() >= 0.0) h->ForEachSubHorizon(*point_);
  return h;
}

// ---- PropLoadEnvelope ---------------------------------------------------------

PropLoadEnvelope::PropLoadEnvelope(const Stage *stage, const DesignStandard *standard, const DesignOptions *options)
    : Calculation(stage, standard, options) {}

PropLoadEnvelope::PropLoadEnvelope(StreamableInit) : Calculation(streamableInit), maxDPL_(0.0) {}

// Horizons are copied deeply, since the destructor deletes them.
PropLoadEnvelope::PropLoadEnvelope(const PropLoadEnvelope &other)
    : Calculation(other), maxDPL_(other.maxDPL_), boundaries_(other.boundaries_) {
  for (const Horizon *h : other.horizons_) horizons_.push_back(new Horizon(*h));
}

PropLoadEnvelope::~PropLoadEnvelope() { DeleteHorizons(); }

void PropLoadEnvelope::DeleteHorizons() {
  for (Horizon *h : horizons_) delete h;
  horizons_.clear();
}

const Stage &PropLoadEnvelope::CalculationStage() const {
  if (!GetStage()) throw Exception("Peck's envelope: there is no construction stage to calculate");
  return *GetStage();
}

bool PropLoadEnvelope::StageIsValid() const { return CalculationStage().IsValid(); }

Length PropLoadEnvelope::ExcavationDepth() const { return CalculationStage().ExcavationDepth(); }

std::vector<const Support *> PropLoadEnvelope::SupportsOnSide(int side) const {
  CollectSupports collect;
  CalculationStage().ForEach(side, collect);
  return collect.supports;
}

void PropLoadEnvelope::Warn(const std::string &text) const { AddMessage(new WarningMsg(text)); }

// Throws rather than return null, so callers can use the reference directly.
const EarthPressures &PropLoadEnvelope::AsBuiltEarthPressures() const {
  const EarthPressures *e = CalculationStage().GetEarthPressuresAsBuilt();
  if (!e) throw Exception(kNoEarthPressures, BastraModule::Instance());
  return *e;
}

Pressure PropLoadEnvelope::VertTotalStressAtExcavation() const {
  // Side 0 is the retained side, as in CreateHorizons.
  return AsBuiltEarthPressures().VertTotalStressExactlyAt(ExcavationDepth(), 0);
}

// A negative value means not worked out yet; the first call then calculates and keeps it, even on
// a const envelope. Zero counts as a worked-out value.
Pressure PropLoadEnvelope::MaxDPL() const {
  if (maxDPL_.Value() < 0.0) maxDPL_ = CalcMaxDPL();
  return maxDPL_;
}

void PropLoadEnvelope::ForEachHorizon(UnaryFunctor<const Horizon *, void> &f) const {
  for (const Horizon *h : horizons_) f(h);
}

void PropLoadEnvelope::ForEachHorizon(UnaryFunctor<Horizon *, Horizon *> &f) {
  for (Horizon *&h : horizons_) h = f(h);
}

Force PropLoadEnvelope::PropLoadOf(const Support *support) const {
  for (const Horizon *h : horizons_)
    if (support && h->GetSupport() == support) return h->PropLoad();
  return Force(0.0);
}

// The order matters: CreateHorizons supplies the horizons and boundaries_, SetDPL fills in their
// points, and only then can the loads be summed from them.
void PropLoadEnvelope::Calculate() {
  if (!StageIsValid()) throw Exception(kInvalidStage, BastraModule::Instance());
  CreateHorizons();
  maxDPL_ = CalcMaxDPL();
  SetDPL();
  CalcPropLoadOp loads(boundaries_);
  ForEachHorizon(loads);
}

void PropLoadEnvelope::CreateHorizons() {
  DeleteHorizons();
  // Cleared and refilled before AddCalculationNodes is called, because that method reads
  // boundaries_.
  boundaries_.clear();
  const Length H = ExcavationDepth();
  const std::vector<const Support *> retained = SupportsOnSide(0), excavated = SupportsOnSide(1);
  std::vector<Length> depths;
  for (const auto *list : {&excavated, &retained})
    for (const Support *s : *list) depths.push_back(s->Depth());
  // Supports at one depth share one zone; a support at or below the
  // excavation level carries nothing and is reported.
  const peck::Zones zones = peck::TributaryZones(depths, H);
  for (const Length &d : zones.ignored) Warn(peck::NoLoadWarning(d));
  boundaries_.assign(zones.boundaries.begin(), zones.boundaries.end());

  NodeSet nodes;
  AddCalculationNodes(nodes);
  // Each neighbouring pair of nodes makes one horizon: nodes at -1, 0, 2, 3.5, 5 and 6 m make
  // five. Keeping a pointer to the previous node is sound because the set is not changed during
  // the loop.
  const Length *upper = nullptr;
  for (const Length &node : nodes) {
    if (upper) {
      auto *h = new Horizon(*upper, node);
      horizons_.push_back(h);
      // The retained side is offered first, so where both sides have a support at one depth the
      // horizon ends up holding the excavated side's.
      for (const auto *list : {&retained, &excavated})
        for (const Support *s : *list) h->Attach(s);
    }
    upper = &node;
  }
}

void PropLoadEnvelope::AddCalculationNodes(NodeSet &nodes) const {
  const Stage &stage = CalculationStage();
  const Length H = ExcavationDepth();
  // Depth is measured downwards from ground level, so the top of an upstanding wall is at a
  // negative depth.
  nodes.insert(Length(0.0) - stage.WallUpstand());
  nodes.insert(Length(0.0));
  nodes.insert(H);
  for (int side : {0, 1})
    for (const Support *s : SupportsOnSide(side))
      if (std::isfinite(s->Depth().Value())) nodes.insert(s->Depth());
  for (const Length &b : boundaries_) nodes.insert(b);
  // Removes the nodes below the excavation level but keeps H itself, so the last horizon ends
  // exactly there.
  nodes.erase(nodes.upper_bound(H), nodes.end());
}

void PropLoadEnvelope::Print(std::ostream &os, const OutputParams &params) const {
  FormatKeeper keep(os);
  const Pressure unit = QuantityUIHelper<Pressure>(params.si).OutputUnits();
  os << std::fixed << std::setprecision(1) << "Maximum distributed prop load = " << MaxDPL().ConvertTo(unit)
     << std::endl;
}

void PropLoadEnvelope::Draw(TDC &dc, bool, TRect &, const Ratio &scale, const OutputParams &params) const {
  dc.SelectObject(TPen(TColor::LtBlue, 10, PS_SOLID));
  dc.SelectObject(TBrush(TColor::LtBlue));
  // The total is drawn first and the earth part over it, so the blue left showing is what the
  // total has beyond the earth DPL. Swapping the two would hide the red wherever the total is the
  // larger.
  DrawHorizon total(dc, scale.Value(), &SubHorizon::TotalDPL);
  ForEachHorizon(total);
  dc.SelectObject(TPen(TColor::LtRed, 10, PS_SOLID));
  dc.SelectObject(TBrush(TColor::LtRed));
  DrawHorizon earth(dc, scale.Value(), &SubHorizon::EarthDPL);
  ForEachHorizon(earth);

  std::ostringstream label;
  label << std::fixed;
  Print(label, params);
  TRect r(0, 0, 0, 0);
  // This call only measures the text. The offset then centres the box on the wall line and puts
  // its bottom edge at y = 0: a box from x = 0 to 200 is moved to -100 to 100.
  dc.DrawText(label.str(), r, DT_CALCRECT | DT_NOPREFIX);
  r.Offset(-(r.left + r.right) / 2, -r.bottom);
  dc.DrawText(label.str(), r, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
  dc.RestoreObjects();
}

// ---- Record -------------------------------------------------------------------

void PropLoadEnvelope::Streamer::Write(opstream &out) const {
  const auto *e = dynamic_cast<const PropLoadEnvelope *>(GetObject());
  // Must come first: a horizon's reader accepts only supports that the stream has already brought
  // with the stage.
  WriteBaseObject<Calculation>(static_cast<const Calculation *>(e), out);
  // The stored value is written as it is, without going through MaxDPL, so an unset one stays
  // negative and is worked out on demand after reading.
  Pressure::writeRef(out, e->maxDPL_);
  out.writeWord32(static_cast<uint32>(e->horizons_.size()));
  for (const Horizon *h : e->horizons_) out.writeObjectPointer(h);
  out.writeWord32(static_cast<uint32>(e->boundaries_.size()));
  for (const Length &b : e->boundaries_) Length::writeRef(out, b);
}

void *PropLoadEnvelope::Streamer::Read(ipstream &in, uint32 version) const {
  RefuseVersion(in, version, "PropLoadEnvelope");
  auto *e = dynamic_cast<PropLoadEnvelope *>(GetObject());
  ReadBaseObject<Calculation>(static_cast<Calculation *>(e), in);
  Pressure maxDPL;
  ReadFinite(in, maxDPL, "the largest DPL");
  const uint32 n = ReadCount(in, "horizon");
  std::vector<std::unique_ptr<Horizon>> horizons;
  for (uint32 i = 0; i < n; ++i) {
    TStreamableBase *p = nullptr;
    bool isNew = false;
    in.readObjectPointer(p, isNew);
    auto *h = dynamic_cast<Horizon *>(p);
    if (!h) {
      if (p && isNew) in.Discard(p);
      in.Fail("prop-load envelope: expected a horizon of the envelope");
    }
    // A horizon met earlier in the stream already has an owner, so the envelope takes a copy to
    // avoid deleting it twice.
    horizons.emplace_back(isNew ? h : new Horizon(*h));
    // Horizons may touch, and a gap between them is accepted; only an overlap or a step back up is
    // refused.
    if (i > 0 && horizons[i]->Top() < horizons[i - 1]->Bottom())
      in.Fail("prop-load envelope: the horizons overlap or are not in depth order");
  }
  const uint32 m = ReadCount(in, "boundary");
  std::list<Length> boundaries;
  for (uint32 i = 0; i < m; ++i) {
    Length b;
    ReadFinite(in, b, "a tributary boundary");
    // Strictly increasing, so a repeated boundary is refused too.
    if (!boundaries.empty() && !(boundaries.back() < b))
      in.Fail("prop-load envelope: the tributary boundaries do not increase");
    boundaries.push_back(b);
  }
  // The envelope's own members are replaced only after everything has been read and checked. The
  // base part, however, has already been read into the object by then.
  e->DeleteHorizons();
  for (auto &h : horizons) e->horizons_.push_back(h.release());
  e->boundaries_ = std::move(boundaries);
  e->maxDPL_ = maxDPL;
  return e;
}

ipstream &PropLoadEnvelope::readPtr(ipstream &in, PropLoadEnvelope *&e) {
  e = ReadTypedPointer<PropLoadEnvelope>(in, "PropLoadEnvelope");
  return in;
}

opstream &PropLoadEnvelope::writePtr(opstream &out, const PropLoadEnvelope *e) {
  out.writeObjectPointer(e);
  return out;
}

// Adds no fields of its own, only a record level around the PropLoadEnvelope part; Read has to
// unwrap the same level, with its own version check.
void PecksEnvelope::Streamer::Write(opstream &out) const {
  WriteBaseObject<PropLoadEnvelope>(dynamic_cast<const PropLoadEnvelope *>(GetObject()), out);
}

void *PecksEnvelope::Streamer::Read(ipstream &in, uint32 version) const {
  RefuseVersion(in, version, "PecksEnvelope");
  auto *e = dynamic_cast<PropLoadEnvelope *>(GetObject());
  ReadBaseObject<PropLoadEnvelope>(e, in);
  return e;
}
