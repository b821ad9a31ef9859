// Both stresses of a point from one query: every method and every kind
// answers exactly the bits that its two separate queries give (or fails as
// they fail), also when asked again or after a change, and a class derived
// from a kind or a method that answers a query of its own is asked that
// query.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "surchtest.h"

namespace {

// Each finite kind at depth 1 m, in front of the wall (offset 0) and away
// from it; the area and the point also on the section line.
std::vector<std::unique_ptr<FiniteSurcharge>> Kinds(int method) {
  std::vector<std::unique_ptr<FiniteSurcharge>> s;
  for (double x : {0.0, 0.7, 2.5}) {
    s.push_back(ParaStrip(12000, x, 1.5, MakeMethod(method).release(), 1, 1.5));
    s.push_back(PerpStrip(12000, x, 1.5, MakeMethod(method).release(), 1, 1.5));
    s.push_back(ParaLine(9000, x, MakeMethod(method).release(), 1, 1.5));
    s.push_back(PerpLine(9000, x, MakeMethod(method).release(), 1, 1.5));
    s.push_back(Area(15000, x, 0.4, 1.2, 2.0, MakeMethod(method).release(), 1, 1.5));
    s.push_back(Area(15000, x, 0.0, 1.2, 2.0, MakeMethod(method).release(), 1, 1.5));
    s.push_back(Point(50000, x, 0.9, MakeMethod(method).release(), 1, 1.5));
    s.push_back(Point(50000, x, 0.0, MakeMethod(method).release(), 1, 1.5));
  }
  return s;
}

std::uint64_t Bits(const Pressure &p) { return std::bit_cast<std::uint64_t>(p.Value()); }

// The separate queries' answers, or the text of what the first failing
// one throws.
struct Answer {
  Pressure v, h;
  std::string failure;
};
template <class F>
Answer Ask(F f) {
  Answer a;
  try {
    f(a.v, a.h);
  } catch (const std::exception &e) {
    a.failure = e.what();
  }
  return a;
}

void ExpectSame(const Answer &separate, const Answer &both, const std::string &what) {
  EXPECT_EQ(separate.failure, both.failure) << what;
  if (!separate.failure.empty()) return;
  EXPECT_EQ(Bits(separate.v), Bits(both.v)) << what << " vertical " << separate.v.Value() << " " << both.v.Value();
  EXPECT_EQ(Bits(separate.h), Bits(both.h)) << what << " horizontal " << separate.h.Value() << " " << both.h.Value();
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(CombinedStressesTest, EveryMethodAndKindGivesTheBitsOfItsTwoQueries) {
  // Above, at and just below the level, in the band of the load and far
  // below; K 0 and negative (the wedge methods refuse it), nu 0 and 0.5;
  // above and below the excavation.
  const double depths[] = {0.0, 1.0, 1.0 + 1e-9, 1.3, 2.2, 4.0, 11.0, 60.0, kNaN};
  const double Ks[] = {0.0, 0.31, 2.9, -0.2};
  const double nus[] = {0.0, 0.27, 0.5};
  const double excavations[] = {0.0, 3.0};
  int compared = 0;
  for (int m = 0; m < 5; ++m) {
    for (const auto &s : Kinds(m)) {
      for (double d : depths)
        for (double K : Ks)
          for (double nu : nus)
            for (double e : excavations) {
              const Length depth(d), exc(e);
              const Ratio k(K), n(nu);
              const SurchargeMethod &method = *s->Method();
              const std::string what = method.Type() + " / " + s->Type() + " at " + std::to_string(d) +
                                       " K " + std::to_string(K) + " nu " + std::to_string(nu) + " exc " +
                                       std::to_string(e);
              const Answer separate = Ask([&](Pressure &v, Pressure &h) {
                v = method.VertStressAt(*s, depth, k, n, exc);
                h = method.HorzStressAt(*s, depth, k, n, exc);
              });
              ExpectSame(separate,
                         Ask([&](Pressure &v, Pressure &h) { method.StressesAt(*s, depth, k, n, exc, v, h); }),
                         what + " (method)");
              const Answer own = Ask([&](Pressure &v, Pressure &h) {
                v = s->VertStressAt(depth, k, n, exc);
                h = s->HorzStressAt(depth, k, n, exc);
              });
              ExpectSame(separate, own, what + " (kind's queries)");
              ExpectSame(own, Ask([&](Pressure &v, Pressure &h) { s->StressesAt(depth, k, n, exc, v, h); }),
                         what + " (kind)");
              ++compared;
            }
    }
  }
  EXPECT_EQ(compared, 5 * 24 * 9 * 4 * 3 * 2);
  // The uniform surcharge: q and K q below its depth.
  UniformSurcharge u("u", Pressure(1000.0), Length(1.0), Action::Variable, Action::Unfavourable);
  Pressure v, h;
  u.StressesAt(Length(3.0), Ratio(0.4), Ratio(0.3), Length(0.0), v, h);
  EXPECT_EQ(v.Value(), 1000.0);
  EXPECT_EQ(h.Value(), 400.0);
}

// Deriving from a kind or from a method and answering one query
// differently: the combined query asks the derived class's own queries.
TEST(CombinedStressesTest, DerivedClassesAreAskedTheirOwnQueries) {
  class TallStrip : public ParaStripSurcharge {
   public:
    using ParaStripSurcharge::ParaStripSurcharge;
    Pressure VertStressAt(const Length &, const Ratio &, const Ratio &, const Length &) const override {
      return Pressure(7.0);
    }
  };
  TallStrip strip("t", Pressure(10000.0), Length(0.0), Length(1.0), Length(2.0), Action::Variable,
                  Action::Unfavourable, Ratio(2.0), nullptr);
  Pressure v, h;
  strip.StressesAt(Length(3.0), Ratio(0.4), Ratio(0.3), Length(0.0), v, h);
  EXPECT_EQ(v.Value(), 7.0);
  EXPECT_EQ(h.Value(), Horz(strip, 3, 0.4, 0.3, 0));

  class HalfHybrid : public HybridElastic {
   public:
    SurchargeMethod *Clone() const override { return new HalfHybrid(*this); }
    Pressure VertStressAt(const Surcharge &s, const Length &d, const Ratio &K, const Ratio &nu,
                          const Length &e) const override {
      return Pressure(HybridElastic::VertStressAt(s, d, K, nu, e).Value() / 2);
    }
  };
  class FlatBoussinesq : public Boussinesq {
   public:
    SurchargeMethod *Clone() const override { return new FlatBoussinesq(*this); }
    Pressure HorzStressAt(const Surcharge &, const Length &, const Ratio &, const Ratio &,
                          const Length &) const override {
      return Pressure(5.0);
    }
  };
  auto plain = ParaStrip(10000, 1, 2, nullptr, 0, 2);
  const double full = Vert(*plain, 3, 0.4);
  auto half = ParaStrip(10000, 1, 2, new HalfHybrid, 0, 2);
  half->StressesAt(Length(3.0), Ratio(0.4), Ratio(0.3), Length(0.0), v, h);
  EXPECT_EQ(v.Value(), full / 2);
  EXPECT_EQ(h.Value(), 0.4 * (full / 2));
  auto flat = ParaStrip(10000, 1, 2, new FlatBoussinesq, 0, 2);
  flat->StressesAt(Length(3.0), Ratio(0.4), Ratio(0.3), Length(0.0), v, h);
  EXPECT_EQ(v.Value(), full);
  EXPECT_EQ(h.Value(), 5.0);
}

// The answers of a surcharge are remembered between queries: a strip
// changed between two queries, or another strip in its place, answers its
// own stresses. Strip of 10 kPa from x = 1 m to x = 3 m, R 1,
// at z = 2 m: a = atan(3/2) - atan(1/2) = 0.98279 - 0.46365 = 0.51915,
// d = 0.46365, sin a = 0.49614, cos(a + 2d) = cos(1.44644) = 0.12403;
// (q/pi)(a +- sin a cos(a + 2d)) = 3183.10 x (0.51915 +- 0.06154):
// vertical 1848.38 Pa, horizontal 1456.61 Pa. Twice as wide (to x = 5 m):
// a = 1.19029 - 0.46365 = 0.72664, sin a = 0.66436, cos(1.65394) =
// -0.08297: 3183.10 x (0.72664 -+ 0.05512) = 2137.36 and 2488.59 Pa.
// From the wall face (x = 0) 4 m wide: a = atan 2 = 1.10715, d = 0,
// sin a cos a = 0.4: 3183.10 x (1.10715 +- 0.4) = 4797.40 and 2250.92 Pa.
TEST(CombinedStressesTest, ChangedStripsGiveTheirNewStresses) {
  auto both = [](const Surcharge &s, double depth) {
    Pressure v, h;
    s.StressesAt(Length(depth), Ratio(0.4), Ratio(0.3), Length(0.0), v, h);
    EXPECT_EQ(v.Value(), Vert(s, depth, 0.4, 0.3, 0)) << depth;
    EXPECT_EQ(h.Value(), Horz(s, depth, 0.4, 0.3, 0)) << depth;
    return std::make_pair(v.Value(), h.Value());
  };
  auto strip = ParaStrip(10000, 1, 2, new Boussinesq, 0, 1);
  const auto first = both(*strip, 2);
  EXPECT_NEAR(first.first, 1848.38, 0.01);
  EXPECT_NEAR(first.second, 1456.61, 0.01);
  EXPECT_EQ(both(*strip, 2), first);

  strip->Width(Length(4.0));
  const auto wide = both(*strip, 2);
  EXPECT_NEAR(wide.first, 2137.36, 0.01);
  EXPECT_NEAR(wide.second, 2488.59, 0.01);
  strip->Offset(Length(0.0));
  const auto atFace = both(*strip, 2);
  EXPECT_NEAR(atFace.first, 4797.40, 0.01);
  EXPECT_NEAR(atFace.second, 2250.92, 0.01);
  // 2.5 times the load; the same strip 1 m lower, at 3 m.
  strip->Offset(Length(1.0));
  strip->Width(Length(2.0));
  strip->Magnitude(Pressure(25000.0));
  EXPECT_NEAR(both(*strip, 2).first, 2.5 * 1848.376, 0.01);
  strip->Magnitude(Pressure(10000.0));
  strip->Depth(Length(1.0));
  EXPECT_EQ(both(*strip, 3), first);
  strip->Depth(Length(0.0));
  EXPECT_EQ(both(*strip, 2), first);

  // Another strip made where this one was (the same address, as likely as
  // not) with other values; then the same values again.
  strip.reset();
  strip = ParaStrip(10000, 1, 4, new Boussinesq, 0, 1);
  EXPECT_EQ(both(*strip, 2), wide);
  strip.reset();
  strip = ParaStrip(10000, 1, 2, new Boussinesq, 0, 1);
  EXPECT_EQ(both(*strip, 2), first);
  // The perpendicular strip's horizontal stress is (2/pi) q nu a:
  // 6366.20 x 0.3 x 0.51915 = 991.50 Pa, its vertical that of the
  // parallel strip without the reflection.
  auto perp = PerpStrip(10000, 1, 2, new Boussinesq, 0, 1);
  EXPECT_EQ(both(*perp, 2).first, first.first);
  EXPECT_NEAR(both(*perp, 2).second, 991.50, 0.01);
}

// Many strips at the same depths, more than the memory holds: every answer
// is still the strip's own (within rounding of the closed form), and the
// first pass's and the second's are the same bits.
TEST(CombinedStressesTest, ManyStripsAtTheSameDepths) {
  std::vector<std::unique_ptr<ParaStripSurcharge>> strips;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) strips.push_back(ParaStrip(10000, 0.5 * i, 0.25 + 0.5 * j, new Boussinesq, 0, 1));
  std::vector<std::pair<double, double>> first;
  for (int pass = 0; pass < 2; ++pass) {
    std::size_t k = 0;
    for (int i = 1; i <= 100; ++i)
      for (const auto &strip : strips) {
        const double z = 0.125 * i, x = strip->Offset().Value(), w = strip->Width().Value();
        Pressure v, h;
        strip->StressesAt(Length(z), Ratio(0.4), Ratio(0.3), Length(0.0), v, h);
        const double d = std::atan(x / z), a = std::atan((x + w) / z) - d;
        const double e = std::sin(a) * std::cos(a + 2 * d);
        ASSERT_NEAR(v.Value(), 10000 / kPi * (a + e), 1e-8) << x << " " << w << " " << z;
        ASSERT_NEAR(h.Value(), 10000 / kPi * (a - e), 1e-8) << x << " " << w << " " << z;
        if (pass == 0)
          first.emplace_back(v.Value(), h.Value());
        else
          ASSERT_EQ(std::make_pair(v.Value(), h.Value()), first[k]) << x << " " << w << " " << z;
        ++k;
      }
  }
}

// Every value a kind's stresses depend on, changed after the stresses were
// asked: the next answer is that of the two separate queries for the new
// values, never the one given before.
TEST(CombinedStressesTest, EveryChangedValueGivesItsOwnStresses) {
  using Change = std::function<void(FiniteSurcharge &)>;
  auto strip = [](auto f) { return [f](FiniteSurcharge &s) { f(dynamic_cast<StripSurcharge &>(s)); }; };
  auto line = [](auto f) { return [f](FiniteSurcharge &s) { f(dynamic_cast<LineSurcharge &>(s)); }; };
  auto area = [](auto f) { return [f](FiniteSurcharge &s) { f(dynamic_cast<AreaSurcharge &>(s)); }; };
  auto point = [](auto f) { return [f](FiniteSurcharge &s) { f(dynamic_cast<PointSurcharge &>(s)); }; };
  const std::vector<Change> common = {
      [](FiniteSurcharge &s) { s.Depth(Length(0.5)); },
      [](FiniteSurcharge &s) { s.Reflection(Ratio(1.3)); },
  };
  const std::vector<Change> strips = {
      strip([](StripSurcharge &s) { s.Magnitude(Pressure(17000.0)); }),
      strip([](StripSurcharge &s) { s.Offset(Length(1.3)); }),
      strip([](StripSurcharge &s) { s.Width(Length(2.4)); }),
  };
  const std::vector<Change> lines = {
      line([](LineSurcharge &s) { s.Magnitude(LineForce(17000.0)); }),
      line([](LineSurcharge &s) { s.Offset(Length(1.3)); }),
  };
  const std::vector<Change> areas = {
      area([](AreaSurcharge &s) { s.Magnitude(Pressure(17000.0)); }),
      area([](AreaSurcharge &s) { s.Offset(Length(1.3)); }),
      area([](AreaSurcharge &s) { s.Width(Length(2.4)); }),
      area([](AreaSurcharge &s) { s.OffsetAlong(Length(0.3)); }),
      area([](AreaSurcharge &s) { s.WidthAlong(Length(3.1)); }),
  };
  const std::vector<Change> points = {
      point([](PointSurcharge &s) { s.Magnitude(Force(17000.0)); }),
      point([](PointSurcharge &s) { s.Offset(Length(1.3)); }),
      point([](PointSurcharge &s) { s.OffsetAlong(Length(0.3)); }),
  };
  struct Kind {
    std::function<std::unique_ptr<FiniteSurcharge>(SurchargeMethod *)> make;
    const std::vector<Change> *own;
  } const kinds[] = {
      {[](SurchargeMethod *m) { return ParaStrip(10000, 0.7, 1.5, m, 0, 1.5); }, &strips},
      {[](SurchargeMethod *m) { return PerpStrip(10000, 0.7, 1.5, m, 0, 1.5); }, &strips},
      {[](SurchargeMethod *m) { return ParaLine(10000, 0.7, m, 0, 1.5); }, &lines},
      {[](SurchargeMethod *m) { return PerpLine(10000, 0.7, m, 0, 1.5); }, &lines},
      {[](SurchargeMethod *m) { return Area(10000, 0.7, 0, 1.5, 2, m, 0, 1.5); }, &areas},
      {[](SurchargeMethod *m) { return Point(10000, 0.7, 0, m, 0, 1.5); }, &points},
  };
  const double depths[] = {0.8, 1.6, 3.0};
  int checked = 0;
  for (const Kind &kind : kinds)
    for (int m = 0; m < 5; ++m) {
      std::vector<Change> changes = common;
      changes.insert(changes.end(), kind.own->begin(), kind.own->end());
      for (int other = 0; other < 5; ++other)
        if (other != m) changes.push_back([other](FiniteSurcharge &s) { s.Method(MakeMethod(other).release()); });
      for (const Change &change : changes) {
        auto s = kind.make(MakeMethod(m).release());
        const std::string what = s->Type() + " / " + s->Method()->Type() + " change " + std::to_string(checked);
        for (double d : depths)
          Ask([&](Pressure &v, Pressure &h) { s->StressesAt(Length(d), Ratio(0.4), Ratio(0.3), Length(2.0), v, h); });
        change(*s);
        for (double d : depths) {
          const Answer separate = Ask([&](Pressure &v, Pressure &h) {
            v = s->VertStressAt(Length(d), Ratio(0.4), Ratio(0.3), Length(2.0));
            h = s->HorzStressAt(Length(d), Ratio(0.4), Ratio(0.3), Length(2.0));
          });
          ExpectSame(separate, Ask([&](Pressure &v, Pressure &h) {
                       s->StressesAt(Length(d), Ratio(0.4), Ratio(0.3), Length(2.0), v, h);
                     }),
                     what);
        }
        ++checked;
      }
    }
  EXPECT_EQ(checked, 5 * (2 * 9 + 2 * 8 + 11 + 9));
}

// One surcharge asked at the same depths with many values of K, Poisson's
// ratio and the excavation depth (each of which some method's stresses
// follow), twice over: each answer is that of the separate queries.
TEST(CombinedStressesTest, ManyValuesOfThePointAtTheSameDepths) {
  auto hybrid = ParaStrip(10000, 1, 2, new HybridElastic, 0, 1);
  auto perp = PerpStrip(10000, 1, 2, new Boussinesq, 0, 1);
  auto terzaghi = ParaLine(10000, 1, new Terzaghi, 0, 1);
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 3 * 1000; ++i)
      for (double d : {1.0, 2.0, 3.0}) {
        // One of the three varies at a time.
        const int which = i / 1000, j = i % 1000;
        const Ratio K(which == 0 ? 0.2 + 0.001 * j : 0.4), nu(which == 1 ? 0.0005 * j : 0.3);
        const Length depth(d), exc(which == 2 ? 4.0 + 0.001 * j : 6.0);
        for (const FiniteSurcharge *s : {static_cast<const FiniteSurcharge *>(hybrid.get()),
                                         static_cast<const FiniteSurcharge *>(perp.get()),
                                         static_cast<const FiniteSurcharge *>(terzaghi.get())}) {
          Pressure v, h;
          s->StressesAt(depth, K, nu, exc, v, h);
          ASSERT_EQ(Bits(v), Bits(s->VertStressAt(depth, K, nu, exc))) << s->Type() << " " << i << " " << d;
          ASSERT_EQ(Bits(h), Bits(s->HorzStressAt(depth, K, nu, exc))) << s->Type() << " " << i << " " << d;
        }
      }
}
