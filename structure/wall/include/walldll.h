// walllib's module object: the source of the walls' texts, pictures and
// cursors, beside whose file the section database lies.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(WallDLL)

// A text of walllib's string table.
std::string WallString(unsigned id);

// The folder in which "sections.qdb" is looked for, with a trailing
// separator: the folder of walllib's own file, unless another folder has
// been set. SetWallDataFolder("") returns to the library's folder; tests
// use it to read databases of their own.
std::string WallDataFolder();
void SetWallDataFolder(const std::string &folder);

// String ids of walllib.
namespace WallStrings {
enum : unsigned {
  DepthOfToeLabel = 105,
  WidthLabel = 106,
  MaterialLabel = 146,
  SectionLabel = 147,
  InterfaceLabel = 148,
  AsSpecifiedText = 149,
  UpstandLabel = 227,
  SheetPileSectionLabel = 228,
  BLabel = 229,
  HLabel = 230,
  DLabel = 231,
  TLabel = 232,
  FLabel = 233,
  PerimeterLabel = 234,
  MassPerLengthLabel = 235,
  MassPerAreaLabel = 236,
  AreaLabel = 237,
  InertiaLabel = 238,
  ModulusLabel = 239,
  DiameterLabel = 240,
  SpacingLabel = 241,
  NoneText = 250,
  FamilyName = 600,
  FamilyPlural = 601,
  SheetPileWallName = 602,
  OstrelRangeName = 603,
  BrannockRangeName = 604,
  SecantPileWallName = 605,
  ContiguousPileWallName = 606,
  DiaphragmWallName = 607,
  KingPostWallName = 608,
  CustomWallName = 609,
  ConcreteName = 610,
  SteelName = 611,
  CustomRangeName = 612,
  ToeDepthMsg = 710,
  UpstandMsg = 711,
  AreaMsg = 712,
  InertiaMsg = 713,
  ModulusMsg = 714,
  SpacingMsg = 715,
  YoungsModulusMsg = 716,
  DensityMsg = 717,
  NoSectionMsg = 720,
  InvalidDiameterMsg = 826,
  InvalidSpacingMsg = 827,
  OpenDatabaseMsg = 922,
  NotInDatabaseMsg = 923,
  SecantSpacingMsg = 924,
  DatabaseLineMsg = 925,
  NoEqualsReason = 926,
  NotANumberReason = 927,
  CountReason = 928,
  ValuesTooLongReason = 929,
  BadValueReason = 930,
  LineTooLongReason = 931,
  DimensionsPage = 1005,
  DensityLabel = 1600,
};
}
