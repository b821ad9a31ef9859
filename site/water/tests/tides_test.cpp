// Tides: the order of the checks, a refused change leaving everything as
// it was, class defaults and calculation levels.
#include <list>
#include <vector>

#include "regvalue.h"
#include "registry.h"
#include "sitetesting.h"
#include "tidalwatertable.h"

namespace {
using Length = WaterTable::Length;
Length m(double v) { return Length(v); }

// Returns the depths in the order SetTides takes them: spring high, neap high, neap low, spring
// low. One comparison then covers the whole tidal state.
std::vector<double> Levels(const TidalWaterTable &t) {
  return {t.SpringTide().High().Value(), t.NeapTide().High().Value(), t.NeapTide().Low().Value(),
          t.SpringTide().Low().Value()};
}
}  // namespace

// Depths grow downwards, so a high tide must have the smaller or equal depth. Set(3, 2) is refused
// and leaves the old 1 m; equal depths are accepted.
TEST(TideTest, SetRefusesAHighTideBelowTheLow) {
  Tide t(m(1), m(2));
  EXPECT_EQ(ThrownText<InvalidInput>([&] { t.Set(m(3), m(2)); }),
            "Invalid input to Tide::Set: low tide (= 2 m) above high tide (= 3 m)");
  EXPECT_EQ(t.High().Value(), 1);
  t.Set(m(2), m(2));
  EXPECT_EQ(t.High().Value(), 2);
  EXPECT_EQ(t.Low().Value(), 2);
}

// The mean tide is 2 m in these rows. Some rows break several rules at once, and the expected
// message fixes which check comes first.
TEST(TideTest, SetTidesChecksEverythingBeforeStoring) {
  // {2.1, 1.5, 2.5, 1.9} breaks both mean-tide rules and the spring tide is upside down too, yet
  // the high tide is reported. {1, 1.5, 2.5, 1.9} also puts the spring low above the neap low, but
  // the mean-tide check wins. In the last row the spring tide is sound and the neap pair is
  // refused.
  const struct {
    double hs, hn, ln, ls;
    const char *message;  // null: accepted
  } cases[] = {
      {1, 1.5, 2.5, 3, nullptr},
      {1, 2.2, 2.5, 3, nullptr},  // neap high below the mean tide is accepted
      {2, 2, 2, 2, nullptr},
      {2.1, 2.2, 2.5, 3, "Invalid input to TidalWaterTable::SetTides: high tide (= 2.1 m) below mean tide"},
      {1, 1.5, 2.5, 1.9, "Invalid input to TidalWaterTable::SetTides: low tide (= 1.9 m) above mean tide"},
      {2.1, 1.5, 2.5, 1.9, "Invalid input to TidalWaterTable::SetTides: high tide (= 2.1 m) below mean tide"},
      {1, 0.5, 2.5, 3, "Invalid input: spring high tide below neap high tide"},
      {1, 1.5, 3.5, 3, "Invalid input: spring low tide above neap low tide"},
      {1, 2.6, 2.5, 3, "Invalid input to Tide::Set: low tide (= 2.5 m) above high tide (= 2.6 m)"},
  };
  for (const auto &c : cases) {
    // A new table for each row, with starting tides that occur in no row, so a value stored by a
    // refused call would show.
    TidalWaterTable t("t", m(2), m(1.2), m(1.7), m(2.3), m(2.8), WaterTable::def_density);
    const std::vector<double> before = Levels(t);
    if (c.message) {
      try {
        t.SetTides(m(c.hs), m(c.hn), m(c.ln), m(c.ls));
        ADD_FAILURE() << "accepted " << c.hs << " " << c.hn << " " << c.ln << " " << c.ls;
      } catch (const Exception &e) {
        EXPECT_EQ(std::string(e.what()), c.message);
      }
      // Comparing all four depths catches a spring tide stored before the neap tide was refused.
      EXPECT_EQ(Levels(t), before) << c.message;
    } else {
      t.SetTides(m(c.hs), m(c.hn), m(c.ln), m(c.ls));
      EXPECT_EQ(Levels(t), (std::vector<double>{c.hs, c.hn, c.ln, c.ls}));
    }
  }
}

TEST(TideTest, CalculationLevelsAndPressuresIgnoringTheTides) {
  TidalWaterTable t("t", m(2), m(1), m(1.5), m(2.5), m(3), WaterTable::def_density);
  std::list<Length> nodes;
  t.AddCalculationNodes(nodes);
  std::vector<double> got;
  for (const auto &n : nodes) got.push_back(n.Value());
  // The mean depth comes first and the tides follow in the order of Levels; the list is not sorted
  // by depth.
  EXPECT_EQ(got, (std::vector<double>{2, 1, 1.5, 2.5, 3}));
  // The 50 kPa above is ignored and the mean level of 2 m counts: 2 x 9806.65 = 19 613.3 Pa.
  EXPECT_NEAR(t.PressureAt(m(4), WaterTable::Pressure(5e4)).Value(), 2 * 1000 * 9.80665, 1e-9);
  TidalWaterTable fresh("f");
  EXPECT_EQ(Levels(fresh), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(fresh.Depth().Value(), 0);
  TidalWaterTable copy(t);
  EXPECT_EQ(Levels(copy), Levels(t));
  // Copy must replace the tides of a table that already exists, as the copy constructor does for a
  // new one.
  fresh.Copy(t);
  EXPECT_EQ(Levels(fresh), Levels(t));
}

class TideDefaultsTest : public SiteSettingsTest {};

// The steps build on each other: values stored in one block stay in the registry for the tables
// loaded later, so their order matters.
TEST_F(TideDefaultsTest, AMeanDepthInTheSharedKeyNeverStopsANewTable) {
  {
    // The braces end the key's life before LoadDefaults reads the same place.
    TRegKey key(TRegRoot::LocalMachine, std::string(AppKey) + "\\WaterTable");
    RegQuantity<Length>(key, "Depth", m(0)).Set(m(2));
  }
  TidalWaterTable t("t");
  t.LoadDefaults(AppKey);  // no tide values: all four at the mean
  EXPECT_EQ(t.Depth().Value(), 2);
  EXPECT_EQ(Levels(t), (std::vector<double>{2, 2, 2, 2}));
  {
    TRegKey key(TRegRoot::LocalMachine, std::string(AppKey) + "\\WaterTable");
    RegQuantity<Length>(key, "HighSpringTide", m(0)).Set(m(1));
    RegQuantity<Length>(key, "LowSpringTide", m(0)).Set(m(3.5));
  }
  TidalWaterTable u("u");
  u.LoadDefaults(AppKey);  // the two neap tides absent: at the mean
  EXPECT_EQ(Levels(u), (std::vector<double>{1, 2, 2, 3.5}));
  {
    TRegKey key(TRegRoot::LocalMachine, std::string(AppKey) + "\\WaterTable");
    RegQuantity<Length>(key, "Depth", m(0)).Set(m(4));  // the saved tides now lie about another mean
  }
  TidalWaterTable v("v");
  v.LoadDefaults(AppKey);
  // The stored spring low of 3.5 m now lies above the mean of 4 m. The load does not throw but
  // sets the four tides to the mean, dropping even the spring high of 1 m, which would fit.
  EXPECT_EQ(Levels(v), (std::vector<double>{4, 4, 4, 4}));

  // Saved and loaded back.
  TidalWaterTable w("w", m(2), m(1), m(1.5), m(2.5), m(3), WaterTable::def_density);
  w.SaveDefaults(AppKey, false);
  TidalWaterTable x("x");
  x.LoadDefaults(AppKey);
  EXPECT_EQ(Levels(x), Levels(w));
  // After a save with true, a new table loads zeros instead of the values saved before, so this
  // call clears the stored defaults.
  w.SaveDefaults(AppKey, true);
  TidalWaterTable y("y");
  y.LoadDefaults(AppKey);
  EXPECT_EQ(y.Depth().Value(), 0);
  EXPECT_EQ(Levels(y), (std::vector<double>{0, 0, 0, 0}));
}

class WaterDefaultsTest : public SiteSettingsTest {};

// The later parts rely on what the hydrodynamic table saves here, including its depth of 3 m.
TEST_F(WaterDefaultsTest, ClassDefaultsOfTheKinds) {
  HydrostaticWaterTable h("h");
  h.LoadDefaults(AppKey);  // nothing stored: connected, 0 Pa, 1000 kg/m^3
  EXPECT_TRUE(h.IsConnected());
  EXPECT_EQ(h.AmbientPressure().Value(), 0);
  EXPECT_EQ(h.Density().Value(), 1000);

  HydrodynamicWaterTable d("d", Length(3), WaterTable::UnitWeight(7000.0), false, WaterTable::Pressure(2000),
                           WaterTable::DensityQ(1010.0));
  d.SaveDefaults(AppKey, false);
  HydrodynamicWaterTable d2("d2");
  d2.LoadDefaults(AppKey);
  EXPECT_EQ(d2.Depth().Value(), 3);
  EXPECT_EQ(d2.Gradient().Value(), 7000);
  EXPECT_FALSE(d2.IsConnected());
  EXPECT_EQ(d2.AmbientPressure().Value(), 2000);
  EXPECT_EQ(d2.Density().Value(), 1010);
  InvertedWaterTable i("i");
  i.LoadDefaults(AppKey);  // its own gradient is not the hydrodynamic one
  // The 7000 N/m^3 saved above would break the sign rule of the inverted kind; it keeps its own
  // -5000.
  EXPECT_EQ(i.Gradient().Value(), -5000);

  // A stored density out of range: the depth stays loaded, the setter throws.
  {
    TRegKey key(TRegRoot::LocalMachine, std::string(AppKey) + "\\WaterTable");
    // Replaces the saved 1010 by a value below the lower limit of 900 kg/m^3 and leaves the other
    // stored values.
    RegQuantity<WaterTable::DensityQ>(key, "Density", WaterTable::def_density).Set(WaterTable::DensityQ(800.0));
  }
  StandingWaterTable s("s");
  EXPECT_THROW(s.LoadDefaults(AppKey), InvalidInput);
  // The 3 m were saved by the hydrodynamic table and read by a standing one, so the kinds share
  // the stored depth. It is set before the density is refused, and the density stays at 1000.
  EXPECT_EQ(s.Depth().Value(), 3);
  EXPECT_EQ(s.Density().Value(), 1000);
}
