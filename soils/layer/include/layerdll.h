// layerlib's module object: the source of the layers' texts, pictures and
// cursors.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(LayerDLL)

// A text of layerlib's string table.
std::string LayerString(unsigned id);

namespace LayerStrings {
enum : unsigned {
  ThicknessLabel = 111,
  NotSet = 113,
  DipLabel = 114,
  IsRigid = 116,
  NotRigid = 117,
  CrackDry = 118,
  CrackWet = 119,
  CrackFlooded = 120,
  CrackNone = 121,
  TensionCrackLabel = 122,
  AsSpecified = 123,
  LimitingLabel = 124,
  NoSoilMsg = 126,
  NoUndrainedMsg = 127,
  InvalidSoilMsg = 128,
  FamilyName = 600,
  FamilyPlural = 601,
  DrainedName = 602,
  UndrainedName = 603,
};
}
