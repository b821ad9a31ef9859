// Soil and CohesiveSoil: setters, strength with depth, class defaults and
// stream records, on the shipped property files.
#include <cmath>
#include <limits>
#include <memory>

#include "exceptions.h"
#include "registry.h"
#include "regvalue.h"
#include "soiltest.h"
#include "soiltypes.h"

namespace {

using W = Soil::Weight_t;
using P = Soil::Pressure;
using L = Soil::Length;

TEST(SoilSetterTest, WeightChecksInOrderAndLeavesTheSoilUnchanged) {
  Sand s("S");  // state 0: dry 1300-2300, wet 1600-2400 kg/m3
  const W dry = s.DryWeight(), wet = s.WetWeight();
  EXPECT_EQ(ThrownText<InvalidInput>([&] { s.Weight(W(5000.0), W(5000.0)); }),
            "Invalid dry density input to Soil::Weight: value = 5000");
  EXPECT_EQ(ThrownText<InvalidInput>([&] { s.Weight(W(18000.0), W(5000.0)); }),
            "Invalid wet density input to Soil::Weight: value = 5000");
  EXPECT_EQ(ThrownText<InvalidInput>([&] { s.Weight(W(20000.0), W(19999.0)); }),
            "Dry weight > wet weight input to Soil::Weight: value = 20000");
  EXPECT_THROW(s.Weight(W(std::nan("")), W(19000.0)), InvalidInput);
  EXPECT_EQ(s.DryWeight(), dry);
  EXPECT_EQ(s.WetWeight(), wet);
  s.Weight(W(19000.0), W(19000.0));
  EXPECT_EQ(s.DryWeight().Value(), 19000);
  EXPECT_NEAR(s.DryDensity().Value(), 19000 / 9.80665, 1e-9);
}

TEST(SoilSetterTest, IndicesFrictionCohesionPoisson) {
  Sand s("S");
  EXPECT_EQ(ThrownText<InvalidInput>([&] { s.Class(8); }), "Invalid input to Soil::Class: value = 8");
  EXPECT_THROW(s.State(8), InvalidInput);
  EXPECT_EQ(s.Class(), 0u);
  s.Class(7);
  s.State(7);  // peak friction 28-52
  EXPECT_DOUBLE_EQ(s.ExtMaxFriction().Degrees(), 52);
  s.Friction(Angle(51));
  s.State(0);  // 20-50: the stored 51 is now refused by the test, kept by the soil
  EXPECT_FALSE(s.IsValid());
  EXPECT_EQ(ThrownText<InvalidInput>([&] { s.Friction(Angle(50.5)); }), "Invalid input to Soil::Friction: value = 50.5");
  s.Class(2);  // no cohesion: even 0 Pa is refused
  EXPECT_THROW(s.Cohesion(P(0.0)), InvalidInput);
  EXPECT_EQ(ThrownText<Exception>([&] { s.DefaultCohesion(); }), "This soil does not have cohesion");
  EXPECT_THROW(s.PoissonsRatio(Soil::Ratio(0.51)), InvalidInput);
  s.PoissonsRatio(Soil::Ratio(0.5));
  EXPECT_EQ(s.PoissonsRatio().Value(), 0.5);
  EXPECT_TRUE(s.IsPeak());
  s.SetFailureState(Soil::CriticalState);
  EXPECT_FALSE(s.IsPeak());
  EXPECT_DOUBLE_EQ(s.DefaultFriction().Degrees(), 30);  // the critical-state block
}

TEST(SoilSetterTest, CopiesReadTheirOwnEntries) {
  Sand a("A");
  a.State(5);
  EXPECT_DOUBLE_EQ(a.DefaultFriction().Degrees(), 42);
  Sand b(a);
  b.State(1);
  EXPECT_DOUBLE_EQ(b.DefaultFriction().Degrees(), 30);
  EXPECT_DOUBLE_EQ(a.DefaultFriction().Degrees(), 42);
  Sand c("C");
  c = a;
  EXPECT_EQ(c.Name(), "A");
  EXPECT_EQ(c.State(), 5u);
  c = c;
  EXPECT_EQ(c.State(), 5u);
}

TEST(CohesiveSoilTest, StrengthWithDepth) {
  Clay c("London Clay");
  c.Strength(P(20000.0), W(5000.0), L(2.0));
  EXPECT_DOUBLE_EQ(c.StrengthAt(L(2.0)).Value(), 20000);
  EXPECT_DOUBLE_EQ(c.StrengthAt(L(4.0)).Value(), 30000);  // 20 kPa + 2 m x 5 kPa/m
  EXPECT_DOUBLE_EQ(c.DesignStrengthAt(L(4.0), Soil::Ratio(1.5)).Value(), 20000);
  EXPECT_EQ(ThrownText<InvalidInput>([&] { c.StrengthAt(L(1.9)); }),
            "Cannot calculate undrained strength of soil 'London Clay' at depth = 1.9 m");
  // Without an increase the strength is the same at every level, also
  // above the reference level (stepped or rising ground).
  c.Strength(P(20000.0), W(0.0), L(2.0));
  EXPECT_DOUBLE_EQ(c.StrengthAt(L(-1.0)).Value(), 20000);
  // Refused inputs leave the soil as it was.
  EXPECT_EQ(ThrownText<InvalidInput>([&] { c.Strength(P(1e9), W(0.0), L(0.0)); }),
            "Invalid undrained strength input to CohesiveSoil::Strength: value = 1e+09");
  EXPECT_EQ(ThrownText<InvalidInput>([&] { c.Strength(P(20000.0), W(-1.0), L(0.0)); }),
            "Invalid strength increase input to CohesiveSoil::Strength: value = -1");
  EXPECT_EQ(c.StrengthDatum().Value(), 2.0);
}

TEST(CohesiveSoilTest, FissuringAndCohesionByState) {
  Clay c("C");
  c.Class(4);
  c.SetFissured(true);
  EXPECT_TRUE(c.IsFissured());
  EXPECT_FALSE(c.HasCohesion());
  EXPECT_EQ(c.CohesionIndex(), 0u);
  c.Class(1);  // the flag stays until it is set again
  EXPECT_TRUE(c.IsFissured());
  c.SetFissured(true);
  EXPECT_FALSE(c.IsFissured());
  c.State(2);
  EXPECT_FALSE(c.HasCohesion());
  EXPECT_THROW(c.ExtMaxCohesion(), Exception);
  CohesiveSilt silt("S");
  silt.SetFissured(true);
  EXPECT_FALSE(silt.IsFissured());
}

class SoilRegistryTest : public TempFolderTest {
 protected:
  const std::string app = "SOFTWARE\\Test";
  void Store(const std::string &family, const char *name, double v) {
    TRegKey key(TRegRoot::LocalMachine, app + "\\" + family);
    RegValue<double>(key, name, 0).Set(v);
  }
};

// Defaults saved at another class or state: a value the new soil's entry
// refuses gives way to that entry's default.
TEST_F(SoilRegistryTest, ValuesOfAnotherStateGiveWayToTheDefaults) {
  Sand saved("saved");
  saved.Class(7);
  saved.State(7);
  saved.Weight(W(19000.0), W(23800.0));  // wet 2427 kg/m3: inside state 7 only
  saved.Friction(Angle(51));
  saved.SaveDefaults(app, false);
  Sand fresh("new");
  ASSERT_NO_THROW(fresh.LoadDefaults(app));
  EXPECT_DOUBLE_EQ(fresh.Friction().Degrees(), 32);
  EXPECT_NEAR(fresh.WetWeight().Value(), 2000 * 9.80665, 1e-9);  // the pair's default
  EXPECT_NEAR(fresh.DryWeight().Value(), 1800 * 9.80665, 1e-9);
  EXPECT_TRUE(fresh.IsValid());
  // Values the entry accepts are taken.
  Store("Sand", "Friction", 35);
  Store("Sand", "WetWeight", 20500);
  Store("Sand", "DryWeight", 18000);
  fresh.LoadDefaults(app);
  EXPECT_DOUBLE_EQ(fresh.Friction().Degrees(), 35);
  EXPECT_EQ(fresh.DryWeight().Value(), 18000);
  EXPECT_EQ(fresh.WetWeight().Value(), 20500);
  // A cohesive soil: strength of another state, and the reference level.
  Clay clay("clay");
  clay.Strength(P(40000.0), W(1000.0), L(4.0));
  Store("Clay", "UndrainedStrength", 5e6);
  Store("Clay", "StrengthIncrease", 2000);
  clay.LoadDefaults(app);
  EXPECT_EQ(clay.Strength().Value(), clay.DefaultStrength().Value());
  EXPECT_EQ(clay.StrengthIncrease().Value(), 2000);
  EXPECT_EQ(clay.StrengthDatum().Value(), 0);
  // Factory defaults are the file's.
  clay.SaveDefaults(app, true);
  TRegKey key(TRegRoot::LocalMachine, app + "\\Clay");
  EXPECT_EQ(RegValue<double>(key, "UndrainedStrength", 0).Get(), clay.DefaultStrength().Value());
  EXPECT_EQ(RegValue<double>(key, "Friction", 0).Get(), clay.DefaultFriction().Degrees());
}

}  // namespace
