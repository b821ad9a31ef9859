// Ids of the earth-pressure calculation's texts in the program's string
// table.
#pragma once

#include <string>

#include "analysistypes.h"

namespace EarthPrStrings {
enum : unsigned {
  CompilingNodes = 857,
  NoDrainedLayers = 932,
  NoUndrainedLayers = 933,
  WallTooShort = 984,
  AccumulationError = 998,
  EarthPressureResults = 1104,
  LargestBendingMoment = 1105,
  LargestShearForce = 1106,
  NoLinearSeepageHorizon = 19628,
  BermTooShort = 19629,
  UnsupportedObject = 19630,
  NodeNotFinite = 19631,
  BermTakesTooMuch = 19633,
};

// Throws the text of string id as an Exception, '%NAME' replaced by the
// name and '%DEPTH' by the depth in metres.
[[noreturn]] void ThrowNamed(unsigned id, const std::string &name, const analysis::Length &depth);
}
