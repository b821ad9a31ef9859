// Pore pressures of every kind against the closed forms: the ground-water
// rule p = p0 + gamma (z - d) with gamma = rho g (g = 9.80665 m/s^2), and
// linear seepage round the toe of the wall, where the head falls linearly
// along the seepage path.
#include <cmath>
#include <functional>
#include <memory>

#include "sitetesting.h"
#include "tidalwatertable.h"
#include "watertable.h"

namespace {

using Length = WaterTable::Length;
using Pressure = WaterTable::Pressure;
using UnitWeight = WaterTable::UnitWeight;
using DensityQ = WaterTable::DensityQ;

// Equals 9806.65 N/m^3, the weight of water at 1000 kg/m^3. Expected values that use it hold just
// for tables of that density, so the 1025 kg/m^3 row spells out its own product.
constexpr double kGammaW = 1000 * 9.80665;  // N/m^3

Length m(double v) { return Length(v); }
Pressure Pa(double v) { return Pressure(v); }

// One row of the pressure table. It holds a factory rather than a table because the kinds differ
// in class and are handled through a base pointer; whoever calls make owns the result.
struct PressureCase {
  const char *what;
  std::function<WaterTable *()> make;
  double z;      // m
  // Pressure passed as the second argument of PressureAt. A connected table starts from it, an
  // unconnected one from its own ambient pressure.
  double above;  // Pa
  double expected;
};

}  // namespace

// Runs one depth through the kinds that can answer on their own. Linear seepage is left out, since
// it needs the table on the other side of the wall.
TEST(WaterPressureTest, OneTableAgainstTheGroundWaterRule) {
  const DensityQ rho(1000.0);
  // The factories capture rho by reference, so it must outlive this array. Worked rows:
  // hydrodynamic gives 1000 + 2.5 x 6000 = 16 000 Pa; inverted falls from 10 000 Pa by 5000 Pa per
  // metre, so 5000 Pa at 3 m and 0 Pa at 4 m, where zero is still accepted. The tidal row uses the
  // mean depth of 2 m, not the high or low tides.
  const PressureCase cases[] = {
      {"hydrostatic, connected", [&] { return new HydrostaticWaterTable("h", m(2), true, Pa(0), rho); }, 4, 5000,
       5000 + 2 * kGammaW},
      {"hydrostatic, not connected",
       [&] { return new HydrostaticWaterTable("h", m(2), false, Pa(0), rho); }, 4, 5000, 2 * kGammaW},
      {"hydrostatic at its level", [&] { return new HydrostaticWaterTable("h", m(2), true, Pa(0), rho); }, 2,
       7000, 7000},
      {"constant, connected", [&] { return new ConstantWaterTable("c", m(1), true, Pa(0), rho); }, 9, 4200, 4200},
      {"constant, not connected", [&] { return new ConstantWaterTable("c", m(1), false, Pa(3000), rho); }, 30,
       4200, 3000},
      {"hydrodynamic", [&] { return new HydrodynamicWaterTable("d", m(1), UnitWeight(6000.0), false, Pa(1000), rho); },
       3.5, 0, 1000 + 2.5 * 6000},
      {"inverted at 3 m", [&] { return new InvertedWaterTable("i", m(2), UnitWeight(-5000.0), false, Pa(10000), rho); },
       3, 0, 5000},
      {"inverted at 4 m: exactly zero passes",
       [&] { return new InvertedWaterTable("i", m(2), UnitWeight(-5000.0), false, Pa(10000), rho); }, 4, 0, 0},
      {"standing ignores the pressure above", [&] { return new StandingWaterTable("s", m(1), rho); }, 3, 1e6,
       2 * kGammaW},
      {"standing, dense water", [&] { return new StandingWaterTable("s", m(1), DensityQ(1025.0)); }, 2, 0,
       1025 * 9.80665},
      {"dry", [&] { return new DryWaterTable("dry", m(1)); }, 5, 9000, 0},
      {"tidal, mean tide at 2 m",
       [&] { return new TidalWaterTable("t", m(2), m(1), m(1.5), m(2.5), m(3), rho); }, 4, 9000, 2 * kGammaW},
  };
  for (const auto &c : cases) {
    std::unique_ptr<WaterTable> t(c.make());
    EXPECT_NEAR(t->PressureAt(m(c.z), Pa(c.above)).Value(), c.expected, 1e-9) << c.what;
  }
  // Worked by hand: 5 kPa + 1000 x 9.80665 x (4 - 2) = 24 613.3 Pa.
  HydrostaticWaterTable h("h", m(2), true, Pa(0), rho);
  // The expected figure is typed in rather than built from kGammaW, so an error in that constant
  // could not hide here.
  EXPECT_NEAR(h.PressureAt(m(4), Pa(5000)).Value(), 24613.3, 0.05);
  EXPECT_NEAR(h.PressureGradient().Value(), kGammaW, 1e-12);
  // Neither kind gains pressure with depth, so the gradient must read zero even though a density
  // is stored.
  EXPECT_EQ(ConstantWaterTable("c").PressureGradient().Value(), 0);
  EXPECT_EQ(DryWaterTable("d").PressureGradient().Value(), 0);
}

// Depth is positive downwards, so a depth smaller than the table's own lies above it and is
// refused. The table's own depth is the first one in scope.
TEST(WaterPressureTest, LevelsAboveTheTableAndNegativePressuresAreRefused) {
  const DensityQ rho(1000.0);
  std::vector<std::unique_ptr<WaterTable>> tables;
  tables.emplace_back(new HydrostaticWaterTable("h", m(2), true, Pa(0), rho));
  tables.emplace_back(new ConstantWaterTable("c", m(2), true, Pa(0), rho));
  tables.emplace_back(new HydrodynamicWaterTable("d", m(2), UnitWeight(1.0), true, Pa(0), rho));
  // The inverted gradient has to be negative and the hydrodynamic one positive. Unit-sized values
  // satisfy both rules and leave the scope check as the reason for the throw.
  tables.emplace_back(new InvertedWaterTable("i", m(2), UnitWeight(-1.0), true, Pa(10), rho));
  tables.emplace_back(new DryWaterTable("dry", m(2)));
  tables.emplace_back(new StandingWaterTable("s", m(2), rho));
  tables.emplace_back(new TidalWaterTable("t", m(2), m(2), m(2), m(2), m(2), rho));
  for (const auto &t : tables) {
    // One millimetre above the 2 m level is enough to be refused, while CheckScope below accepts 2
    // m itself: the comparison has no tolerance.
    EXPECT_EQ(ThrownText<Exception>([&] { t->PressureAt(m(1.999), Pa(0)); }),
              "Depth is outside the scope of the water table")
        << t->Type();
    EXPECT_NO_THROW(t->CheckScope(m(2))) << t->Type();
  }
  // At 4.5 m the sum is 10 000 - 5000 x 2.5 = -2500 Pa, so the depth is in scope but the result is
  // refused. The message names the depth asked for, not the pressure.
  InvertedWaterTable inv("i", m(2), UnitWeight(-5000.0), false, Pa(10000), rho);
  EXPECT_EQ(ThrownText<Exception>([&] { inv.PressureAt(m(4.5), Pa(0)); }),
            "Pore water pressure is negative at depth = 4.5 m");
  // This kind refuses PressureAt even at its own level, where the scope check would pass, because
  // its pressure depends on the opposing table and the toe depth.
  LinearSeepageWaterTable seep("l", m(2), true, Pa(0), rho);
  EXPECT_EQ(ThrownText<Exception>([&] { seep.PressureAt(m(2), Pa(0)); }),
            "Internal error: should call LinearSeepage::BalancedPressureAt()");
}

// u = gamma (z - d1)(1 - (d2 - d1)/L), L = 2t - d1 - d2, for two unconnected
// tables at zero ambient pressure: the head lost along the path.
TEST(WaterPressureTest, LinearSeepageAgainstTheHeadLossAlongThePath) {
  // Independent form of the rule. L is the path down one side and up the other, and the last
  // factor takes off the share of the head difference lost per metre. It divides by L, so the case
  // with both tables at the toe is checked separately below.
  auto closed = [](double z, double d1, double d2, double t) {
    const double L = 2 * t - d1 - d2;
    return kGammaW * (z - d1) * (1 - (d2 - d1) / L);
  };
  const DensityQ rho(1000.0);
  auto table = [&](double d) { return LinearSeepageWaterTable("l", m(d), false, Pa(0), rho); };
  // Covers flow in both directions, depths at and above the toe, and equal levels. For {3, 3, 6,
  // 4} no head is lost and the result is plain hydrostatic, 9806.65 Pa.
  const struct {
    double d1, d2, t, z;
  } cases[] = {{0, 4, 10, 10}, {4, 0, 10, 10}, {2, 5, 12, 8}, {2, 5, 12, 12}, {5, 2, 12, 7}, {3, 3, 6, 4}};
  for (const auto &c : cases) {
    const auto a = table(c.d1), b = table(c.d2);
    // The second argument is the pressure above this table and the last is the toe depth. Both
    // tables are unconnected with zero ambient pressure, which is what the closed form assumes.
    EXPECT_NEAR(a.BalancedPressureAt(m(c.z), Pa(0), b, Pa(0), m(c.t)).Value(), closed(c.z, c.d1, c.d2, c.t), 1e-6)
        << c.d1 << " " << c.d2 << " " << c.t << " " << c.z;
  }
  const auto t0 = table(0), t4 = table(4), t2 = table(2), t5 = table(5);
  // L = 20 - 0 - 4 = 16, so u = 98 066.5 x (1 - 4/16) = 73 549.9 Pa. The next line comes from the
  // other side, 6 x 9806.65 x (1 + 4/16), and must agree: the two pressures meet at the toe.
  EXPECT_NEAR(t0.BalancedPressureAt(m(10), Pa(0), t4, Pa(0), m(10)).Value(), 73549.9, 0.05);
  EXPECT_NEAR(t4.BalancedPressureAt(m(10), Pa(0), t0, Pa(0), m(10)).Value(), 73549.9, 0.05);
  // L = 24 - 2 - 5 = 17, so u = 6 x 9806.65 x 14/17 = 48 456.4 Pa; at the toe the 6 becomes 10.
  EXPECT_NEAR(t2.BalancedPressureAt(m(8), Pa(0), t5, Pa(0), m(12)).Value(), 48456.4, 0.05);
  EXPECT_NEAR(t2.BalancedPressureAt(m(12), Pa(0), t5, Pa(0), m(12)).Value(), 80760.6, 0.05);
  // At its own level the table gives its starting pressure.
  LinearSeepageWaterTable connected("c", m(2), true, Pa(0), rho);
  // Being connected, this table starts from the 3000 Pa passed in, not from its ambient zero.
  EXPECT_NEAR(connected.BalancedPressureAt(m(2), Pa(3000), t5, Pa(0), m(12)).Value(), 3000, 1e-9);

  // One message serves four refusals, in this order: the depth lies below the toe, the opposing
  // table lies below the toe, the depth lies above this table, and this table itself lies below
  // the toe.
  const std::string msg = "Cannot interpolate head for linear seepage water table";
  EXPECT_EQ(ThrownText<Exception>([&] { t0.BalancedPressureAt(m(11), Pa(0), t4, Pa(0), m(10)); }), msg);
  EXPECT_EQ(ThrownText<Exception>([&] { t0.BalancedPressureAt(m(2), Pa(0), t4, Pa(0), m(3)); }), msg);
  EXPECT_EQ(ThrownText<Exception>([&] { t4.BalancedPressureAt(m(3.9), Pa(0), t0, Pa(0), m(10)); }), msg);
  EXPECT_EQ(ThrownText<Exception>([&] { t4.BalancedPressureAt(m(4), Pa(0), t0, Pa(0), m(3)); }), msg);
  // Both tables at the toe: no path, this side's own starting pressure.
  LinearSeepageWaterTable atToe("a", m(10), false, Pa(2500), rho), otherAtToe("b", m(10), false, Pa(9000), rho);
  // Here L = 20 - 10 - 10 = 0, so the plain formula would compute 0/0. The result has to be the
  // 2500 Pa of this side, not the 9000 Pa of the other or the zero passed in.
  const Pressure p = atToe.BalancedPressureAt(m(10), Pa(0), otherAtToe, Pa(0), m(10));
  EXPECT_TRUE(std::isfinite(p.Value()));
  EXPECT_DOUBLE_EQ(p.Value(), 2500);
}

// Setters throw InvalidInput and leave the old value; constructors that refuse throw
// InvalidObject. Some kinds instead accept bad values at construction and report them through
// IsValid.
TEST(WaterValidityTest, SettersAndConstructorsRefuseWhatTheyMust) {
  HydrostaticWaterTable h("h");
  EXPECT_TRUE(h.IsConnected());
  EXPECT_EQ(h.Density().Value(), 1000);
  // Both ends of the density range, 900 and 1100 kg/m^3, are accepted. The refusals that follow
  // must leave the 1100 stored last.
  h.Density(DensityQ(900.0));
  h.Density(DensityQ(1100.0));
  EXPECT_EQ(ThrownText<InvalidInput>([&] { h.Density(DensityQ(1100.01)); }),
            "Invalid input to WaterTable::Density: value = 1100.01");
  EXPECT_THROW(h.Density(DensityQ(899.99)), InvalidInput);
  EXPECT_EQ(h.Density().Value(), 1100);
  EXPECT_THROW(h.AmbientPressure(Pa(-1)), InvalidInput);
  h.AmbientPressure(Pa(0));
  h.Depth(m(-3));  // no kind narrows the depth
  EXPECT_EQ(h.Depth().Value(), -3);

  // The density fault is reported under GroundWaterTable and the gradient fault below under the
  // kind's own name, so the message shows which check refused.
  EXPECT_EQ(ThrownText<InvalidObject>([] {
              HydrodynamicWaterTable("d", m(1), UnitWeight(5000.0), true, Pa(0), DensityQ(850.0));
            }),
            "Invalid object in C'tor: type = GroundWaterTable");
  EXPECT_EQ(ThrownText<InvalidObject>([] {
              HydrodynamicWaterTable("d", m(1), UnitWeight(-1.0), true, Pa(0), DensityQ(1000.0));
            }),
            "Invalid object in C'tor: type = HydrodynamicWaterTable");
  HydrodynamicWaterTable d("d");
  // Zero is outside the hydrodynamic range, and the refused call leaves the default of 5000 N/m^3.
  EXPECT_THROW(d.Gradient(UnitWeight(0.0)), InvalidInput);
  EXPECT_EQ(d.Gradient().Value(), 5000);

  // The sign rule is the reverse of the hydrodynamic one: the gradient must be below zero, so both
  // 0 and 5000 are refused and -5000 stays.
  InvertedWaterTable i("i");
  EXPECT_EQ(i.Gradient().Value(), -5000);
  EXPECT_EQ(ThrownText<InvalidInput>([&] { i.Gradient(UnitWeight(0.0)); }),
            "Invalid input to InvertedWaterTable::Gradient: value = 0");
  EXPECT_THROW(i.Gradient(UnitWeight(5000.0)), InvalidInput);
  EXPECT_TRUE(i.IsValid());
  // Built from values with a rising gradient: made, but not valid.
  InvertedWaterTable rising("r", m(1), UnitWeight(5000.0), false, Pa(0), DensityQ(1000.0));
  // The hydrodynamic constructor throws on a wrong sign, but this one does not, so a caller has to
  // ask IsValid.
  EXPECT_FALSE(rising.IsValid());

  // A dry table made from a depth is valid.
  DryWaterTable dry("dry", m(3));
  EXPECT_EQ(dry.Density().Value(), 1000);
  EXPECT_TRUE(dry.IsValid());
  EXPECT_TRUE(DryWaterTable("dry").IsValid());
  EXPECT_FALSE(StandingWaterTable("s", m(1), DensityQ(0.0)).IsValid());
}

TEST(WaterValidityTest, KindsAndCloningToAnotherDepth) {
  const struct {
    std::function<WaterTable *()> make;
    // The expected TypeIndex. The rows run from 0 to 7 without gaps.
    int index;
    const char *type;
  } kinds[] = {
      {[] { return new HydrostaticWaterTable(""); }, 0, "Hydrostatic Water Table"},
      {[] { return new ConstantWaterTable(""); }, 1, "Constant Water Table"},
      {[] { return new HydrodynamicWaterTable(""); }, 2, "Hydrodynamic Water Table"},
      {[] { return new LinearSeepageWaterTable(""); }, 3, "Linear Seepage Water Table"},
      {[] { return new InvertedWaterTable(""); }, 4, "Inverted Water Table"},
      {[] { return new DryWaterTable(""); }, 5, "Dry Water Table"},
      {[] { return new StandingWaterTable(""); }, 6, "Standing Water Table"},
      {[] { return new TidalWaterTable(""); }, 7, "Tidal Water Table"},
  };
  for (const auto &k : kinds) {
    std::unique_ptr<WaterTable> t(k.make());
    EXPECT_EQ(t->TypeIndex(), k.index);
    EXPECT_EQ(t->Type(), k.type);
    EXPECT_EQ(t->RegistryName(), "WaterTable");
    EXPECT_EQ(t->FileExtension(), "watertable");
    EXPECT_EQ(t->DefaultName(), "Water Table");
    EXPECT_TRUE(t->IsValid()) << k.type;
    // The clone keeps the kind and takes the new depth, while the original stays at 0.
    std::unique_ptr<WaterTable> c(t->CloneWithDepth(m(4.5)));
    EXPECT_EQ(c->TypeIndex(), k.index);
    EXPECT_EQ(c->Depth().Value(), 4.5);
    EXPECT_EQ(t->Depth().Value(), 0);
    std::list<Length> nodes;
    t->AddCalculationNodes(nodes);
    // Just the first node is compared, because a tidal table adds its four tide levels after its
    // own.
    EXPECT_EQ(nodes.front().Value(), 0);
  }
  // Gradient and density differ from the defaults of 5000 N/m^3 and 1000 kg/m^3, so a clone that
  // fell back on defaults would fail below.
  HydrodynamicWaterTable d("d", m(1), UnitWeight(7000.0), false, Pa(1500), DensityQ(1020.0));
  std::unique_ptr<WaterTable> c(d.CloneWithDepth(m(6)));
  auto *dc = dynamic_cast<HydrodynamicWaterTable *>(c.get());
  // Stops the test here if the clone has another type, since the lines below use the pointer.
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->Gradient().Value(), 7000);
  EXPECT_EQ(dc->AmbientPressure().Value(), 1500);
  EXPECT_FALSE(dc->IsConnected());
  EXPECT_EQ(dc->Density().Value(), 1020);
  EXPECT_EQ(dc->Name(), "d");
  EXPECT_EQ(d.Depth().Value(), 1);
  // Copy works between tables of the same kind; a different source is refused with std::bad_cast
  // rather than copied in part.
  EXPECT_THROW(HydrostaticWaterTable("h").Copy(d), std::bad_cast);
}
