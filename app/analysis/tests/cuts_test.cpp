// Cutting horizons where a pressure changes sign: the cut itself, the
// minimum active pressure, the nett pressures and the water of a flooded
// tension crack through the restart loop.
#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <vector>

#include "analysistest.h"
#include "exceptions.h"
#include "horizon.h"
#include "prop.h"
#include "stage.h"
#include "subhorizonops.h"

namespace {

constexpr double kGammaW = 1000.0 * 9.80665;
const double kInf = std::numeric_limits<double>::infinity();

std::vector<double> Depths(const Horizon &h) {
  std::vector<double> z;
  for (const SubHorizon *s : h.SubHorizons()) z.push_back(s->Depth().Value());
  return z;
}

// Retained soil pressures at the points, made the earth pressures.
void SetRetained(Horizon &h, const std::vector<double> &kPaValues) {
  auto it = kPaValues.begin();
  for (const SubHorizon *c : h.SubHorizons()) {
    auto *s = const_cast<SubHorizon *>(c);
    s->SetSoilPressure(0, kPa(*it++));
    s->CalcEarthPr(0, true);
  }
}

struct OwnedHorizons {
  std::list<Horizon *> list;
  ~OwnedHorizons() {
    for (Horizon *h : list) delete h;
  }
};

// A stand-in that counts the nett earth pressures it is asked for: its
// method's answers, one for each point factored.
class CountingStandard : public StandInStandard {
 public:
  mutable int calls = 0;
  Ratio_t FactorOnDrainedResistance(const Angle &) const override { return Ratio_t(1.0); }
  FosMethod *CreateFosMethod() const override { return new Counting(&calls); }

 private:
  class Counting : public GrossPrMethod {
   public:
    explicit Counting(int *calls) : calls_(calls) {}
    FosMethod *Clone() const override { return new Counting(*this); }
    PressurePair NettDesignEarthPr(const Pressure_t &a, const Pressure_t &p, const Pressure_t &q,
                                   const Ratio_t &F) const override {
      ++*calls_;
      return GrossPrMethod::NettDesignEarthPr(a, p, q, F);
    }

   private:
    int *calls_;
  };
};

}  // namespace

TEST(HorizonSplit, CutsBetweenPointsOnlyAndHandsTheSupportUp) {
  HorizontalProp prop("prop", m(2), m(3), Support::Flexibility(0), Support::Force(0), false);
  struct Case {
    double depth;
    bool cut;
  } const cases[] = {{1.0, false}, {2.0, false}, {2.00005, false}, {2.9999, true}, {2.99995, false},
                     {3.0, false}, {3.5, true},  {3.99995, false}, {4.0, false},   {5.0, false}};
  for (const Case &c : cases) {
    Horizon h(m(2), m(4), m(1));
    h.Attach(&prop);
    SetRetained(h, {10, 20, 40});
    std::unique_ptr<Horizon> upper(h.Split(m(c.depth)));
    EXPECT_EQ(upper != nullptr, c.cut) << c.depth;
    if (!upper) {
      EXPECT_EQ(Depths(h), (std::vector<double>{2, 3, 4})) << c.depth;
      EXPECT_TRUE(h.HasSupport());
      continue;
    }
    // Two points more, both at the cut, with equal interpolated values.
    EXPECT_EQ(upper->NumSubHorizons() + h.NumSubHorizons(), 5) << c.depth;
    EXPECT_DOUBLE_EQ(upper->Bottom().Value(), c.depth);
    EXPECT_DOUBLE_EQ(h.Top().Value(), c.depth);
    const double expected = c.depth < 3 ? 10 + 10 * (c.depth - 2) : 20 + 20 * (c.depth - 3);
    EXPECT_NEAR(upper->BottomSubHorizon()->EarthPressure(0).Value(), expected * 1e3, 1e-6);
    EXPECT_EQ(h.TopSubHorizon()->EarthPressure(0).Value(), upper->BottomSubHorizon()->EarthPressure(0).Value());
    EXPECT_TRUE(upper->HasSupport());
    EXPECT_FALSE(h.HasSupport());
  }
}

TEST(HorizonMinActivePressure, OneCutAtTheFirstCrossingAndEveryPointRaised) {
  // The stand-in's minimum active pressure is 5 kN/m3 x z.
  StandInStandard standard;
  struct Case {
    const char *what;
    double top, bottom, interval;
    std::vector<double> earth;  // kPa at the points
    double cut;                 // 0: none
  } const cases[] = {
      {"0 at 2 m, 40 at 4 m", 2, 4, kInf, {0, 40}, 2 + 2.0 / 3},
      {"two crossings", 0, 3, 1, {2, 0, 20, 20}, 2.0 / 7},
      {"exactly the minimum at a point", 0, 2, 1, {2, 5, 0}, 0},
      {"never below", 0, 2, 1, {1, 6, 11}, 0},
  };
  for (const Case &c : cases) {
    Horizon h(m(c.top), m(c.bottom), m(c.interval));
    SetRetained(h, c.earth);
    const std::vector<double> before = Depths(h);
    std::unique_ptr<Horizon> upper(h.CalcMinActivePr(&standard));
    ASSERT_EQ(upper != nullptr, c.cut > 0) << c.what;
    std::vector<const SubHorizon *> points;
    if (upper)
      for (const SubHorizon *s : upper->SubHorizons()) points.push_back(s);
    for (const SubHorizon *s : h.SubHorizons()) points.push_back(s);
    EXPECT_EQ(points.size(), before.size() + (upper ? 2 : 0)) << c.what;
    if (upper) {
      EXPECT_NEAR(upper->Bottom().Value(), c.cut, 1e-12) << c.what;
      EXPECT_NEAR(h.Top().Value(), c.cut, 1e-12) << c.what;
    }
    for (const SubHorizon *s : points) {
      const double m5 = 5e3 * s->Depth().Value();
      EXPECT_NEAR(s->MinActivePressure().Value(), m5, 1e-9) << c.what << " z " << s->Depth().Value();
      EXPECT_GE(s->TotalPressure(0).Value(), m5 - 1e-9) << c.what << " z " << s->Depth().Value();
    }
  }
  // The 2 m point of the first case is raised to 5 x 2 = 10 kPa.
  Horizon h(m(2), m(4), m(kInf));
  SetRetained(h, {0, 40});
  std::unique_ptr<Horizon> upper(h.CalcMinActivePr(&standard));
  EXPECT_NEAR(upper->TopSubHorizon()->EarthPressure(0).Value(), 10e3, 1e-9);
  EXPECT_EQ(h.CalcMinActivePr(nullptr), nullptr);
}

TEST(HorizonNettPressure, CutsAtTheFirstSignChangeAndFactorsEachPointOnce) {
  auto sand = MakeSand();
  DrainedLayer layer("sand", m(20), Angle(0), Ratio(1), sand.get());
  CountingStandard standard;
  Horizon h(m(0), m(3), m(1));
  h.Attach(0, &layer, m(0));
  // Nett earth pressures 10, -10, -10, 20: changes at 0.5 m and 2.333 m.
  SetRetained(h, {10, 0, 0, 20});
  for (const SubHorizon *c : h.SubHorizons()) {
    auto *s = const_cast<SubHorizon *>(c);
    s->SetEarthPressure(1, s->Depth() > m(0.5) && s->Depth() < m(2.5) ? kPa(10) : kPa(0));
  }
  std::unique_ptr<Horizon> upper(h.NettPr(&standard, false, kPa(1e9)));
  ASSERT_NE(upper, nullptr);
  EXPECT_NEAR(upper->Bottom().Value(), 0.5, 1e-12);
  EXPECT_EQ(Depths(h), (std::vector<double>{0.5, 1, 2, 3}));
  EXPECT_EQ(standard.calls, upper->NumSubHorizons() + h.NumSubHorizons());
  // Without a standard the pressures stay, though the cut is made.
  Horizon plain(m(0), m(1), m(kInf));
  SetRetained(plain, {-10, 10});
  std::unique_ptr<Horizon> plainUpper(plain.NettPr(nullptr, false, kPa(1e9)));
  ASSERT_NE(plainUpper, nullptr);
  EXPECT_EQ(plain.BottomSubHorizon()->EarthPressure(0).Value(), 10e3);
}

namespace {

// Uniform clay cu 20 kPa, 18 kN/m3, no water table, K 1 and
// Kac = 2 sqrt(1.5): the ground pressure is 18 z - 48.99 kPa.
struct CrackedClay {
  std::unique_ptr<Clay> clay = MakeClay(20);
  UndrainedLayer layer{"clay", m(20), Angle(0), Ratio(1), clay.get()};
  OwnedHorizons h;
  explicit CrackedClay(std::vector<double> nodes, Layer::CrackState crack = Layer::Flooded) {
    layer.SetCrack(crack);
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
      h.list.push_back(new Horizon(m(nodes[i]), m(nodes[i + 1]), m(kInf)));
      h.list.back()->Attach(0, &layer, m(0));
    }
  }
  void Run(double limit = kInf) {
    Pressure stress(0);
    for (Horizon *x : h.list) {
      stress = x->CalcVertStress(0, stress);
      x->SetUndrainedEarthPrCoeffs(0, nullptr, nullptr);
      x->CalcGroundPr(nullptr);
    }
    Horizon::CalcTensionCrackPrOp(m(limit), h.list).Run();
    for (Horizon *x : h.list) x->CalcDesignPr(nullptr);
  }
  std::vector<double> Nodes() const {
    std::vector<double> z{h.list.front()->Top().Value()};
    for (const Horizon *x : h.list) z.push_back(x->Bottom().Value());
    return z;
  }
};

const double kKacCu = 2 * std::sqrt(1.5) * 20e3;    // 48.99 kPa
const double kTensionEnd = kKacCu / 18e3;            // 2.7217 m
const double kCrackEnd = kKacCu / (18e3 - kGammaW);  // 5.9792 m

}  // namespace

TEST(HorizonTensionCrack, FloodedCrackCutsAtBothEndsThroughTheRestart) {
  EXPECT_NEAR(kTensionEnd, 2.7217, 5e-5);
  EXPECT_NEAR(kCrackEnd, 5.9792, 5e-5);
  CrackedClay c({0, 10});
  c.Run();
  const std::vector<double> nodes = c.Nodes();
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_NEAR(nodes[1], kTensionEnd, 1e-9);
  EXPECT_NEAR(nodes[2], kCrackEnd, 1e-9);
  int points = 0;
  for (const Horizon *x : c.h.list)
    for (const SubHorizon *s : x->SubHorizons()) {
      ++points;
      const double z = s->Depth().Value();
      if (z <= kCrackEnd + 1e-9)
        EXPECT_NEAR(s->TotalPressure(0).Value(), kGammaW * z, 1e-6) << z;
      else
        EXPECT_NEAR(s->TotalPressure(0).Value(), 18e3 * z - kKacCu, 1e-6) << z;
    }
  EXPECT_EQ(points, 6);
  // Both points at the end of the crack water hold none.
  auto second = std::next(c.h.list.begin());
  EXPECT_NEAR((*second)->BottomSubHorizon()->TensionCrackWaterPressure().Value(), 0, 1e-6);
  EXPECT_EQ((*std::next(second))->TopSubHorizon()->TensionCrackWaterPressure().Value(), 0);
}

TEST(HorizonTensionCrack, NoCutCloseToAPointNoneForSettingsNoneAndDryNoneBelowTheLimit) {
  // The tension zone ends 0.05 mm above the bottom: no cut, the points in
  // tension still get gamma_w z.
  {
    CrackedClay c({0, kTensionEnd + 0.00005});
    c.Run();
    ASSERT_EQ(c.h.list.size(), 1u);
    EXPECT_EQ(c.h.list.front()->NumSubHorizons(), 2);
  }
  // No water for none and dry; a dry crack's tension zone still ends at a
  // cut, as a wet one's does (none has no crack, and keeps its tension).
  for (Layer::CrackState crack : {Layer::None, Layer::Dry}) {
    CrackedClay c({0, 10}, crack);
    c.Run();
    const std::vector<double> nodes = c.Nodes();
    ASSERT_EQ(nodes.size(), crack == Layer::Dry ? 3u : 2u) << crack;
    if (crack == Layer::Dry) EXPECT_NEAR(nodes[1], kTensionEnd, 1e-9);
    for (const Horizon *x : c.h.list)
      for (const SubHorizon *s : x->SubHorizons()) EXPECT_EQ(s->TensionCrackWaterPressure().Value(), 0) << crack;
  }
  // The standard's greatest crack depth at a node of 2 m: no water below,
  // not even at the top of the horizon that starts there; the tension zone
  // below the limit still ends at a cut.
  CrackedClay c({0, 2, 10});
  c.Run(2);
  EXPECT_EQ(c.Nodes(), (std::vector<double>{0, 2, kTensionEnd, 10}));
  EXPECT_NEAR(c.h.list.front()->BottomSubHorizon()->TensionCrackWaterPressure().Value(), 2 * kGammaW, 1e-6);
  for (auto x = std::next(c.h.list.begin()); x != c.h.list.end(); ++x)
    for (const SubHorizon *s : (*x)->SubHorizons()) EXPECT_EQ(s->TensionCrackWaterPressure().Value(), 0);
  // A limit inside a horizon cuts it there.
  CrackedClay inside({0, 10});
  inside.Run(2);
  EXPECT_EQ(inside.Nodes(), (std::vector<double>{0, 2, kTensionEnd, 10}));
  EXPECT_NEAR(inside.h.list.front()->BottomSubHorizon()->TensionCrackWaterPressure().Value(), 2 * kGammaW, 1e-6);
  EXPECT_EQ((*std::next(inside.h.list.begin()))->TopSubHorizon()->TensionCrackWaterPressure().Value(), 0);
}

// A drained horizon from 1.38 m, the base of a crack above it, to 6 m:
// stresses of some 4.6 kPa each at its top (K sigma'v = Kc c'), whose
// difference, the ground pressure, is a rounding residue there. A residue
// of either sign opens no crack; a real tension of 0.01 Pa ends within
// 0.1 mm below the point, too close for a cut: in a drained layer the
// water ends where the tension does, so the point is the crack's base, and
// this horizon, its lower side, holds no water there either (the horizon
// above holds gamma_w z on the upper side). Water at the top, 13.53 kPa,
// falling to nought at 6 m, would be 31 kN/m of thrust below the base.
TEST(HorizonTensionCrack, DrainedCrackEndsWithItsTensionZoneWhateverTheRoundingAtItsBase) {
  std::unique_ptr<Clay> clay = MakeClay(20);
  DrainedLayer layer{"clay", m(20), Angle(0), Ratio(1), clay.get()};
  layer.SetCrack(Layer::Wet);
  for (double top : {-9.1e-13, 9.1e-13, -0.01}) {
    SCOPED_TRACE(top);
    OwnedHorizons h;
    h.list.push_back(new Horizon(m(1.38), m(6), m(kInf)));
    h.list.back()->Attach(0, &layer, m(0));
    const double ka = 0.2174, kac = 2 * std::sqrt(ka), c = 5e3, gamma = 15.5e3;
    auto it = h.list.back()->SubHorizons().begin();
    for (double g : {top, ka * gamma * (6 - 1.38)}) {
      auto *s = const_cast<SubHorizon *>(*it++);
      s->SetEarthPrCoeffs(0, Ratio(ka), Ratio(kac), Pressure(c));
      s->AddVertEffectiveStress(0, Pressure(gamma * s->Depth().Value()));
      s->SetSoilPressure(0, Pressure(g));
    }
    Horizon::CalcTensionCrackPrOp(m(kInf), h.list).Run();
    ASSERT_EQ(h.list.size(), 1u);
    const Horizon &x = *h.list.front();
    EXPECT_EQ(x.TopSubHorizon()->TensionCrackWaterPressure().Value(), 0);
    EXPECT_EQ(x.BottomSubHorizon()->TensionCrackWaterPressure().Value(), 0);
  }
}

// A drained crack whose base lies 0.05 mm below or above a point at 1.38 m,
// too close to cut: that point is the base. Its upper side holds the
// water gamma_w z, its lower side none, and so does every point below, so
// that no water stands more than the shortest cut below the base. The
// point is a node (two horizons meet there) or a point inside one
// horizon, which is then parted there.
TEST(HorizonTensionCrack, DrainedCrackBaseBesideAPointEndsItsWaterThere) {
  std::unique_ptr<Clay> clay = MakeClay(20);
  DrainedLayer layer{"clay", m(20), Angle(0), Ratio(1), clay.get()};
  layer.SetCrack(Layer::Wet);
  const double ka = 0.2174, kac = 2 * std::sqrt(ka), c = 5e3, gamma = 15.5e3;
  for (bool node : {true, false})
    for (double offset : {0.00005, -0.00005}) {
      SCOPED_TRACE(testing::Message() << (node ? "node" : "inner point") << ", base at 1.38 + " << offset);
      const double base = 1.38 + offset;
      OwnedHorizons h;
      const std::vector<double> nodes = node ? std::vector<double>{0, 1.38, 2.76} : std::vector<double>{0, 2.76};
      for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        h.list.push_back(new Horizon(m(nodes[i]), m(nodes[i + 1]), m(1.38)));
        h.list.back()->Attach(0, &layer, m(0));
      }
      for (Horizon *x : h.list)
        for (const SubHorizon *p : x->SubHorizons()) {
          auto *s = const_cast<SubHorizon *>(p);
          s->SetEarthPrCoeffs(0, Ratio(ka), Ratio(kac), Pressure(c));
          s->AddVertEffectiveStress(0, Pressure(gamma * s->Depth().Value()));
          s->SetSoilPressure(0, Pressure(ka * gamma * (s->Depth().Value() - base)));
        }
      Horizon::CalcTensionCrackPrOp(m(kInf), h.list).Run();
      ASSERT_EQ(h.list.size(), 2u);
      const Horizon &upper = *h.list.front(), &lower = *h.list.back();
      EXPECT_EQ(upper.Bottom().Value(), 1.38);
      EXPECT_EQ(Depths(upper).size(), 2u);
      EXPECT_EQ(upper.TopSubHorizon()->TensionCrackWaterPressure().Value(), 0);
      EXPECT_NEAR(upper.BottomSubHorizon()->TensionCrackWaterPressure().Value(), kGammaW * 1.38, 1);
      for (const SubHorizon *s : lower.SubHorizons())
        EXPECT_EQ(s->TensionCrackWaterPressure().Value(), 0) << s->Depth().Value();
    }
}
