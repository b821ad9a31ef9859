// standardlib's module object: the source of the design standards' texts
// and pictures.
#pragma once

#include <string>

#include "module.h"

// Looks up the standards' texts by number: a caller passes an enumerator of StandardStrings to
// StandardString and receives a std::string by value. Each number is a key into the string table,
// so an enumerator and its table entry must change together.
BASTRA_DECLARE_MODULE(StandardDLL)

// A text of standardlib's string table.
std::string StandardString(unsigned id);

// String ids of standardlib.
namespace StandardStrings {
// An unscoped enum converts to the unsigned parameter without a cast. Values are written out
// because the numbering has gaps: after 603, an entry without one would become 604, not 606.
enum : unsigned {
  DesignStandardTitle = 600,
  CP2Name = 601,
  KestmoorName = 602,
  KestmoorCantileverName = 603,
  CIRIA104GrossName = 606,
  CIRIA104RevisedName = 607,
  CIRIA104StrengthName = 608,
  Geoguide1Name = 609,
  BS8002Amd0Name = 611,
  BS8002NoUnplannedName = 612,
  BS8002NoMinSurchargeName = 613,
  Eurocode7CaseAName = 614,
  Eurocode7CaseBName = 615,
  Eurocode7CaseCName = 616,
  Eurocode7ServiceName = 617,
  CustomName = 618,
  CrackHeading = 620,
  NoCrackName = 621,
  HalfHeightCrackName = 622,
  FullHeightCrackName = 623,
  UnlimitedCrackName = 624,
  UnplannedExcavation = 626,
  NoOverdigName = 627,
  OverdigMinName = 628,
  OverdigMaxName = 629,
  // A pattern rather than a finished name: CustomOverdig::Type() puts the percent, minimum and
  // maximum into it, the bounds in metres.
  CustomOverdigName = 630,
  GrossPrName = 633,
  RevisedName = 634,
  StrengthFactorName = 635,
  NettPrName = 636,
  SoftenedFormation = 640,
  MinSurcharge = 641,
  CantileverToeIn = 642,
  EquilibriumMaximised = 643,
  EquilibriumMinimumSafe = 644,
  EquilibriumAtFailure = 645,
  FosMethodVia = 646,
  MinActivePressure = 647,
  EarthPressureCoeffs = 648,
  // Ids 656 to 660 keep the order of the last five rows of DesignStandardPrintout.
  FactorsOnActions = 656,
  FactorsOnMaterial = 657,
  FactorsOnResistance = 658,
  MarginsOnGeometry = 659,
  FactorsOnStructure = 660,
  OnShearingResistance = 661,
  OnEffectiveCohesion = 662,
  OnUndrainedStrength = 663,
  OnEffectivePressures = 665,
  OnTotalPressures = 666,
  OnBendingMoments = 667,
  OnShearForces = 668,
  OnPropForces = 669,
  PartialFactors = 670,
  SafetyReserve = 673,
  CIRIA104TotalStressMsg = 701,
  Geoguide1InterfaceName = 710,
  CP2InterfaceName = 711,
  BS8002InterfaceName = 712,
  Eurocode7InterfaceName = 713,
  CIRIA104InterfaceName = 714,
  KestmoorInterfaceName = 715,
  CustomFormatChanged = 738,
  CIRIA104FormatChanged = 739,
  InvalidCoeffs = 741,
  InvalidInterface = 742,
  InvalidFosMethod = 743,
  InvalidCrack = 744,
  InvalidOverdig = 745,
  UpgradeNotice = 748,
  OldBS8002Called = 749,
};
}
