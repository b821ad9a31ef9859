// coefflib's module object: the source of the coefficient methods' texts and
// the anchor beside which their data files lie.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(EPCoeffsDLL)

// A text of coefflib's string table.
std::string CoeffString(unsigned id);

// The folder in which the coefficient data files are looked for, with a
// trailing separator: the folder of coefflib's own file, unless another
// folder has been set. SetCoeffDataFolder("") returns to the library's
// folder; tests use it to read data files of their own. Setting a folder
// also forgets the tables parsed so far.
std::string CoeffDataFolder();
void SetCoeffDataFolder(const std::string &folder);

// String ids of coefflib.
namespace CoeffStrings {
enum : unsigned {
  AsSpecified = 123,
  FrictionMsg = 601,
  WallFrictionMsg = 602,
  CohesionMsg = 603,
  AdhesionMsg = 604,
  SlopeMsg = 605,
  OCRMsg = 606,
  OpenDatabaseMsg = 607,
  ReadDatabaseMsg = 608,
  FrictionNotAvailableMsg = 609,
  SecondaryNotAvailableMsg = 610,
  CoulombName = 620,
  PackshawName = 621,
  CaquotKeriselName = 622,
  KeriselAbsiName = 623,
  RankineName = 624,
  CustomName = 625,
  JakyName = 626,
  MeyerhofName = 627,
  KaLabel = 632,
  KacLabel = 633,
  KpLabel = 634,
  KpcLabel = 635,
  OCRLabel = 636,
  K0Label = 637,
  // Data-file faults, with the file and the line (the reason is corelib's).
  DatabaseLineMsg = 830,
  // Inputs for which a method has no answer.
  CoulombPassiveMsg = 836,
  NotComputableMsg = 837,
  RatioNotAvailableMsg = 838,
  ZeroFrictionMsg = 839,
  K0NotComputableMsg = 841,
};
}
