// A library's static initialisation sees the unit catalogue complete.
#include <gtest/gtest.h>

#include <cmath>

#include "dependent.h"
#include "units.h"

TEST(UnitsDependentLibrary, StaticInitialisationSeesTheCatalogue) {
  EXPECT_EQ(DependentDefaults::depth.Value(), 2.5);
  EXPECT_EQ(DependentDefaults::unlimited.Value(), HUGE_VAL);
  EXPECT_EQ(DependentDefaults::unlimited.Units(), "m");
  // The value is held in base units, 10 * 1000 = 10000 Pa, while the symbol kPa is kept.
  EXPECT_EQ(DependentDefaults::pressure.Value(), 10000.0);
  EXPECT_EQ(DependentDefaults::pressure.Units(), "kPa");
  EXPECT_EQ(DependentDefaults::metreSymbol, "m");
  // One address means that the library and the test share a single metre object.
  EXPECT_EQ(DependentDefaults::metreAddress, &SIUnits<double>::m);
}
