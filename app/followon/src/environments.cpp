// The six exposure environments of a steel wall's face and their mean
// corrosion rates per face, in mm/yr.
#include "durability.h"

#include "units.h"

namespace {
// Takes the plain number in mm per year, so the rates in the table below can be read as they
// stand.
Durability::Velocity MmPerYear(double rate) { return Durability::Velocity(rate, SIUnits<double>::mm_per_year); }
}  // namespace

// A colour with commas, such as TColor(128, 128, 0), still passes as one macro argument because
// its own parentheses shield them.
#define BASTRA_ENVIRONMENT(Kind, rate, colour, label)                                           \
  Durability::Velocity Durability::Kind::MeanCorrosionRate() const { return MmPerYear(rate); } \
  TColor Durability::Kind::Colour() const { return colour; }                                   \
  unsigned Durability::Kind::LabelId() const { return label; }

// The label numbers do not follow the row order: tidal has 5004, low water 5003.
BASTRA_ENVIRONMENT(AirEnvironment, 0.035, TColor::LtYellow, 5001)
BASTRA_ENVIRONMENT(SplashEnvironment, 0.075, TColor(128, 128, 0), 5002)
BASTRA_ENVIRONMENT(TidalEnvironment, 0.035, TColor::LtBlue, 5004)
BASTRA_ENVIRONMENT(LowWaterEnvironment, 0.075, TColor::LtRed, 5003)
BASTRA_ENVIRONMENT(ImmersionEnvironment, 0.035, TColor(0, 0, 128), 5005)
BASTRA_ENVIRONMENT(SoilEnvironment, 0.015, TColor(0, 128, 0), 5006)

#undef BASTRA_ENVIRONMENT
