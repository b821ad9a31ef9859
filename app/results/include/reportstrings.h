// The program's string ids of the printed report: the titles of its
// drawings and tables, the earth-pressure cases, and its own error texts
// (resources/bastra32/strings/report.txt).
#pragma once

namespace ReportStrings {
enum : unsigned {
  CaseAsBuilt = 1110,
  CaseAtMinSafeEmbedment = 1111,
  CaseWithMaxSafetyFactors = 1112,
  CaseAtFailure = 1113,
  DrawingBoard = 1224,
  EarthPressures = 1225,
  RequiredEmbedment = 1226,
  BaseStability = 1229,
  Displacements = 1230,
  Durability = 1231,
  Messages = 1232,
  StructuralForces = 1250,
  PecksEnvelope = 1300,
  ResultWithoutStage = 19230,
  NoResultsTitle = 19231,
  NoResults = 19232,
  StagesWithoutResults = 19233,
};
}  // namespace ReportStrings
