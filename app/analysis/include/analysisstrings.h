// Ids of the earth-pressure model's texts in the program's string table.
#pragma once

namespace AnalysisStrings {
enum : unsigned {
  RetainedSide = 961,
  ExcavatedSide = 962,
  NoSupportForPropForce = 1094,
  SupportCannotCarryHorizontalForce = 1095,
  NegativeVertEffectiveStress = 1100,
  NegativeSurchargeStress = 1101,
  NegativePorePressure = 1102,
  PorePressureAboveTotalStress = 1103,
};
}
