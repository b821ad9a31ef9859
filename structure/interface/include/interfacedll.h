// interfacelib's module object: the source of the interfaces' texts.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(InterfaceDLL)

// A text of interfacelib's string table.
std::string InterfaceString(unsigned id);

// String ids of interfacelib.
namespace InterfaceStrings {
enum : unsigned {
  CustomName = 100,
  FrictionRatioLabel = 110,
  DrainedRatioLabel = 111,
  UndrainedRatioLabel = 112,
  AdhesionLimitLabel = 113,
  ActiveWord = 120,
  PassiveWord = 121,
  FrictionRatioColumn = 201,
  DrainedRatioColumn = 202,
  UndrainedRatioColumn = 203,
  AdhesionLimitColumn = 204,
};
}
