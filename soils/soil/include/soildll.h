// soillib's module object: the source of the soils' texts, pictures and
// cursors, and the anchor beside which the soil property files lie.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(SoilDLL)

// A text of soillib's string table.
std::string SoilString(unsigned id);

// The folder in which the soil property files are looked for, with a
// trailing separator: the folder of soillib's own file, unless another
// folder has been set. SetSoilDataFolder("") returns to the library's
// folder; tests use it to read property files of their own.
std::string SoilDataFolder();
void SetSoilDataFolder(const std::string &folder);

// String ids of soillib.
namespace SoilStrings {
enum : unsigned {
  ClassLabel = 176,
  StateLabel = 177,
  FailureStateLabel = 178,
  CriticalText = 179,
  PeakText = 180,
  DryWeightLabel = 181,
  WetWeightLabel = 182,
  FrictionLabel = 183,
  CohesionLabel = 184,
  StrengthLabel = 185,
  StrengthIncreaseLabel = 186,
  FromDepthLabel = 187,
  FissuredText = 188,
  NotFissuredText = 189,
  PoissonsRatioLabel = 190,
  FamilyName = 600,
  FamilyPlural = 601,
  FirstTypeName = 602,
  DryDensityMsg = 816,
  WetDensityMsg = 817,
  StrengthMsg = 819,
  StrengthIncreaseMsg = 820,
  DryAboveWetMsg = 821,
  NoCohesionMsg = 904,
  OpenDatabaseMsg = 908,
  KeyNotFoundMsg = 909,
  ReadDatabaseMsg = 910,
  CohesionIndexMsg = 912,
  StrengthAtMsg = 913,
  // Where and why a property file could not be read, after 910.
  DatabaseLineMsg = 914,
  EndOfFileReason = 915,
  NotANumberReason = 916,
  NotAscendingReason = 917,
  LineTooLongReason = 918,
  CountReason = 919,
};
}
