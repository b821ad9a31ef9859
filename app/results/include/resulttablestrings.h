// The program's string ids of the result tables
// (resources/bastra32/strings/resulttables.txt): column texts
// "name|heading|units", categories, side lines and the earth-pressure cases.
#pragma once

namespace ResultTableStrings {
enum : unsigned {
  Depth = 101,
  MinActivePressure = 647,
  CaseAsBuilt = 1110,
  CaseAtMinSafeEmbedment = 1111,
  CaseWithMaxSafetyFactors = 1112,
  CaseAtFailure = 1113,
  EarthPressuresTitle = 1225,
  StructuralForcesTitle = 1250,
  PecksEnvelopeTitle = 1300,

  Miscellaneous = 19130,
  CoefficientsCategory = 19140,
  Kc = 19141,
  K = 19142,
  StressesCategory = 19150,
  VertTotalStress = 19151,
  PoreWaterPressure = 19152,
  VertEffectiveStress = 19153,
  HorzEffectiveStress = 19154,
  HorzTotalStress = 19155,
  SurchargesCategory = 19160,
  VertSurchargePressure = 19161,
  HorzSurchargePressure = 19162,
  DesignPressuresCategory = 19170,
  SoilPressure = 19171,
  SurchargePressure = 19172,
  GroundPressure = 19173,
  GroundwaterPressure = 19174,
  TensionCrackWaterPressure = 19175,
  EarthPressure = 19176,
  WaterPressure = 19177,
  TotalPressure = 19179,

  StructuralCategory = 19180,
  UnfactoredMoment = 19181,
  UnfactoredShear = 19182,
  UnfactoredUnitPropForce = 19183,
  UnfactoredPropForce = 19184,
  FactoredMoment = 19185,
  FactoredShear = 19186,
  FactoredUnitPropForce = 19187,
  FactoredPropForce = 19188,

  PeckCategory = 19190,
  EarthDPL = 19191,
  WaterDPL = 19192,
  TotalDPL = 19193,
  DPL = 19194,

  RetainedSide = 19206,
  ExcavatedSide = 19207,
  PropertyNotFound = 19208,  // "Unable to find property", then a space and the name
};
}  // namespace ResultTableStrings
