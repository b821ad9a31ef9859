#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <typeinfo>

#include "common.h"
#include "exceptions.h"
#include "linestrip.h"
#include "pointarea.h"
#include "regvalue.h"
#include "surchargedll.h"
#include "surchmethod.h"

using namespace surch;

Ratio FiniteSurcharge::def_reflection(2.0);
Ratio FiniteSurcharge::min_reflection(1.0);
Ratio FiniteSurcharge::max_reflection(2.0);
Length FiniteSurcharge::def_interval(0.25);
Length FiniteSurcharge::interval(0.25);

FiniteSurcharge::FiniteSurcharge(StreamableInit i) : Surcharge(i) {}

FiniteSurcharge::FiniteSurcharge(const std::string &name, const Length &depth, Action::Duration duration,
                                 Action::Effect effect, const Ratio &reflection, SurchargeMethod *method)
    : Surcharge(name, depth, duration, effect), method_(method), reflection_(reflection) {
  if (!method_) method_.reset(new HybridElastic);
  if (!FiniteSurcharge::IsValid()) throw InvalidObject("C'tor", "FiniteSurcharge");
}

FiniteSurcharge::FiniteSurcharge(const FiniteSurcharge &other)
    : Surcharge(other), method_(other.method_ ? other.method_->Clone() : nullptr), reflection_(other.reflection_) {}

FiniteSurcharge &FiniteSurcharge::operator=(const FiniteSurcharge &other) {
  if (this != &other) {
    Surcharge::operator=(other);
    method_.reset(other.method_ ? other.method_->Clone() : nullptr);
    reflection_ = other.reflection_;
  }
  return *this;
}

FiniteSurcharge::~FiniteSurcharge() = default;

bool FiniteSurcharge::IsValid() const {
  return Surcharge::IsValid() && IsValidReflection(reflection_) && IsValidInterval(interval);
}

void FiniteSurcharge::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Surcharge::PrintProperties(os, params);
  if (method_) method_->PrintProperties(os, params);
  if (PrintsReflection())
    os << SurchargeString(SurchargeStrings::ReflectionLabel) << " = " << reflection_.Value() << '\n';
}

void FiniteSurcharge::LoadDefaults(const TRegKey &key) {
  Surcharge::LoadDefaults(key);
  Reflection(RegQuantity<Ratio>(key, "Reflection", def_reflection).Get());
  Interval(RegQuantity<Length>(key, "Interval", def_interval).Get());
}

void FiniteSurcharge::SaveDefaults(const TRegKey &key) const {
  Surcharge::SaveDefaults(key);
  RegQuantity<Ratio>(key, "Reflection", def_reflection).Set(reflection_);
  RegQuantity<Length>(key, "Interval", def_interval).Set(interval);
}

void FiniteSurcharge::SaveFactoryDefaults(const TRegKey &key) const {
  Surcharge::SaveFactoryDefaults(key);
  RegQuantity<Ratio>(key, "Reflection", def_reflection).Set(def_reflection);
  RegQuantity<Length>(key, "Interval", def_interval).Set(def_interval);
}

void FiniteSurcharge::Method(SurchargeMethod *method) {
  if (!method || method == method_.get()) return;
  method_.reset(method);
}

void FiniteSurcharge::Reflection(const Ratio &reflection) {
  if (!IsValidReflection(reflection)) throw InvalidInput("FiniteSurcharge::Reflection", reflection.Value());
  reflection_ = reflection;
}

bool FiniteSurcharge::IsValidInterval(const Length &value) {
  // The analysis steps through the depth by the interval: it must advance.
  return value.Value() > 0 && std::isfinite(value.Value());
}

void FiniteSurcharge::Interval(const Length &value) {
  if (!IsValidInterval(value)) throw InvalidInput("FiniteSurcharge::Interval", value.Value());
  interval = value;
}

Pressure FiniteSurcharge::MethodVertStress(const Length &depth, const Ratio &K, const Ratio &nu,
                                           const Length &excavation) const {
  return method_->VertStressAt(*this, depth, K, nu, excavation);
}

Pressure FiniteSurcharge::MethodHorzStress(const Length &depth, const Ratio &K, const Ratio &nu,
                                           const Length &excavation) const {
  return method_->HorzStressAt(*this, depth, K, nu, excavation);
}

namespace {
// The kind of a surcharge of exactly one of the six classes of this
// library (whose stress queries are their method's), 1..6; 0 for any other
// class.
unsigned KindOf(const Surcharge &s) {
  const std::type_info &t = typeid(s);
  if (t == typeid(ParaStripSurcharge)) return 1;
  if (t == typeid(PerpStripSurcharge)) return 2;
  if (t == typeid(ParaLineSurcharge)) return 3;
  if (t == typeid(PerpLineSurcharge)) return 4;
  if (t == typeid(AreaSurcharge)) return 5;
  if (t == typeid(PointSurcharge)) return 6;
  return 0;
}

// The method of exactly one of the five classes of this library, which
// hold no data, 1..5; 0 for any other class.
unsigned MethodOf(const SurchargeMethod &m) {
  const std::type_info &t = typeid(m);
  if (t == typeid(HybridElastic)) return 1;
  if (t == typeid(Boussinesq)) return 2;
  if (t == typeid(Terzaghi)) return 3;
  if (t == typeid(WedgeMethod)) return 4;
  if (t == typeid(Krey)) return 5;
  return 0;
}

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// What the stresses of a surcharge of a known kind with a known method
// depend on, besides the point: the two classes and every value of the
// surcharge that a method's formulas read (its level, its reflection, its
// magnitude, offsets and widths), as bits. A value a formula comes to read
// must be added here.
struct SurchargeKey {
  std::uint64_t w[8];
  bool operator==(const SurchargeKey &o) const {
    return ((w[0] ^ o.w[0]) | (w[1] ^ o.w[1]) | (w[2] ^ o.w[2]) | (w[3] ^ o.w[3]) | (w[4] ^ o.w[4]) |
            (w[5] ^ o.w[5]) | (w[6] ^ o.w[6]) | (w[7] ^ o.w[7])) == 0;
  }
};

SurchargeKey KeyOf(const FiniteSurcharge &s, unsigned kind, unsigned method) {
  SurchargeKey k{{kind * 8 + method, Bits(s.Depth().Value()), Bits(s.Reflection().Value()), 0, 0, 0, 0, 0}};
  switch (kind) {
    case 1:
    case 2: {
      const auto &strip = static_cast<const StripSurcharge &>(s);
      k.w[3] = Bits(strip.Magnitude().Value());
      k.w[4] = Bits(strip.Offset().Value());
      k.w[5] = Bits(strip.Width().Value());
      break;
    }
    case 3:
    case 4: {
      const auto &line = static_cast<const LineSurcharge &>(s);
      k.w[3] = Bits(line.Magnitude().Value());
      k.w[4] = Bits(line.Offset().Value());
      break;
    }
    case 5: {
      const auto &area = static_cast<const AreaSurcharge &>(s);
      k.w[3] = Bits(area.Magnitude().Value());
      k.w[4] = Bits(area.Offset().Value());
      k.w[5] = Bits(area.Width().Value());
      k.w[6] = Bits(area.OffsetAlong().Value());
      k.w[7] = Bits(area.WidthAlong().Value());
      break;
    }
    default: {
      const auto &point = static_cast<const PointSurcharge &>(s);
      k.w[3] = Bits(point.Magnitude().Value());
      k.w[4] = Bits(point.Offset().Value());
      k.w[6] = Bits(point.OffsetAlong().Value());
      break;
    }
  }
  return k;
}

// The stresses already worked out on this thread, by surcharge values and
// point. Every trial of a search asks them again at the same depths; an
// entry is found only by the very same bits of the surcharge's key and of
// the point's depth, K, Poisson's ratio and excavation depth, so a changed
// or another surcharge can never be answered from it. Bounded: the keys of
// 16 surcharges and an open table of 4096 points; the points are emptied
// when 3072 are held (more than a wall of 30 m at 0.01 m has), everything
// when a 17th surcharge comes. Only answers are kept; a query that fails
// keeps nothing.
class StressesMemo {
 public:
  struct Point {
    std::uint64_t surcharge;  // 1 + the index of its surcharge's key; 0 empty
    std::uint64_t depth, K, nu, excavation;
    double vertical, horizontal;
  };

  // One reach for the thread's pointer; the memory is made at the
  // thread's first query and goes with the thread.
  static StressesMemo &ThisThread() {
    thread_local StressesMemo *memo = nullptr;
    if (!memo) memo = Make();
    return *memo;
  }
  // The entry of the surcharge's key (made when new).
  std::uint64_t SurchargeId(const SurchargeKey &key) {
    for (std::size_t i = 0; i < surchargeCount_; ++i)
      if (surcharges_[i] == key) return i + 1;
    if (surchargeCount_ == kSurcharges) Clear();
    surcharges_[surchargeCount_] = key;
    return ++surchargeCount_;
  }
  const Point *Find(const Point &key) const {
    if (!points_) return nullptr;
    for (std::size_t i = Slot(key);; i = (i + 1) & (kPoints - 1)) {
      const Point &e = points_[i];
      if (e.surcharge == 0) return nullptr;
      if (e.depth == key.depth && e.surcharge == key.surcharge && e.K == key.K && e.nu == key.nu &&
          e.excavation == key.excavation)
        return &e;
    }
  }
  // Keeps the answer of a point not found; its surcharge's id must be from
  // SurchargeId since the last Clear.
  void Keep(const Point &point) {
    if (!points_) points_.reset(new Point[kPoints]());
    if (pointCount_ == kPointLimit) {
      // The surcharges' keys stay: the caller's id remains valid.
      std::fill_n(points_.get(), kPoints, Point{});
      pointCount_ = 0;
    }
    std::size_t i = Slot(point);
    while (points_[i].surcharge != 0) i = (i + 1) & (kPoints - 1);
    points_[i] = point;
    ++pointCount_;
  }

 private:
  [[gnu::noinline]] static StressesMemo *Make() {
    thread_local std::unique_ptr<StressesMemo> owned;
    owned = std::make_unique<StressesMemo>();
    return owned.get();
  }

  static constexpr std::size_t kSurcharges = 16;
  static constexpr int kBits = 12;
  static constexpr std::size_t kPoints = std::size_t{1} << kBits;
  static constexpr std::size_t kPointLimit = kPoints / 4 * 3;

  // By the point alone: the surcharges at one point (a few) lie side by
  // side.
  static std::size_t Slot(const Point &p) {
    const std::uint64_t h = p.depth * 0xC2B2AE3D27D4EB4Fu ^ p.K * 0x165667B19E3779F9u ^
                            p.nu * 0x27D4EB2F165667C5u ^ p.excavation * 0x94D049BB133111EBu;
    return h >> (64 - kBits);
  }
  void Clear() {
    surchargeCount_ = 0;
    if (points_) std::fill_n(points_.get(), kPoints, Point{});
    pointCount_ = 0;
  }

  SurchargeKey surcharges_[kSurcharges] = {};
  std::size_t surchargeCount_ = 0;
  std::unique_ptr<Point[]> points_;
  std::size_t pointCount_ = 0;
};
}  // namespace

void FiniteSurcharge::StressesAt(const Length &depth, const Ratio &K, const Ratio &nu, const Length &excavation,
                                 Pressure &vertical, Pressure &horizontal) const {
  const unsigned kind = KindOf(*this);
  if (kind == 0) {
    Surcharge::StressesAt(depth, K, nu, excavation, vertical, horizontal);
    return;
  }
  const unsigned method = MethodOf(*method_);
  if (method == 0) {
    method_->StressesAt(*this, depth, K, nu, excavation, vertical, horizontal);
    return;
  }
  StressesMemo &memo = StressesMemo::ThisThread();
  StressesMemo::Point point{memo.SurchargeId(KeyOf(*this, kind, method)), Bits(depth.Value()), Bits(K.Value()),
                            Bits(nu.Value()), Bits(excavation.Value()), 0, 0};
  if (const StressesMemo::Point *found = memo.Find(point)) {
    vertical = Pressure(found->vertical);
    horizontal = Pressure(found->horizontal);
    return;
  }
  method_->StressesAt(*this, depth, K, nu, excavation, vertical, horizontal);
  point.vertical = vertical.Value();
  point.horizontal = horizontal.Value();
  memo.Keep(point);
}

// The method is never shared: a record that points at a method another
// surcharge already holds (only a damaged file does) gets a copy of it, and
// a record without one the hybrid elastic method, as the constructor gives.
void *FiniteSurcharge::Streamer::Read(ipstream &is, uint32 version) const {
  ReadBaseObject<Surcharge>(finite_, is);
  TStreamableBase *p = nullptr;
  bool isNew = false;
  is.readObjectPointer(p, isNew);
  SurchargeMethod *method = dynamic_cast<SurchargeMethod *>(p);
  if (p && !method) {
    std::string found = p->StreamableName();
    if (isNew) is.Discard(p);
    is.Fail("expected an object of class SurchargeMethod, found " + found);
  }
  if (!method)
    method = new HybridElastic;
  else if (!isNew)
    method = method->Clone();
  finite_->method_.reset(method);

  double readInterval = 0;
  if (version >= 3) {
    ReadChecked(is, "FiniteSurcharge", finite_->reflection_, "reflection");
    Length &read = Discarded<Length>();
    Length::readRef(is, read);
    readInterval = read.Value();
  } else {
    finite_->reflection_ = version == 2 ? Ratio(ReadOldDouble(is, "FiniteSurcharge", "reflection")) : def_reflection;
    is >> readInterval;
  }
  CheckRange(is, "FiniteSurcharge", finite_->IsValidReflection(finite_->reflection_), "reflection",
             finite_->reflection_.Value());
  // A refused interval leaves the program's interval as it was.
  if (IsValidInterval(Length(readInterval))) interval = Length(readInterval);
  return finite_;
}

void FiniteSurcharge::Streamer::Write(opstream &os) const {
  WriteBaseObject<Surcharge>(finite_, os);
  SurchargeMethod::writePtr(os, finite_->method_.get());
  Ratio::writeRef(os, finite_->reflection_);
  Length::writeRef(os, interval);
}
