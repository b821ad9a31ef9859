// The program's object families in the order the stockyard lists them:
// the position of a family is its number in the numbered view and create
// commands (16201 + position, 16301 + position) and in the view and
// Create menus. Each factory holds one prototype of every kind of its
// family, made with an empty name and the class defaults.
#pragma once

#include <memory>
#include <vector>

#include "factory.h"

namespace bastra {

// Positions of the families.
enum FamilyPosition : int {
  AllObjectsFamily = 0,
  StageFamily,
  GroundFamily,
  ExcavationFamily,
  SoilFamily,
  LayerFamily,
  BoreholeFamily,
  WaterTableFamily,
  SurchargeFamily,
  LoadFamily,
  WallFamily,
  PropFamily,
  AnchorFamily,
  OtherObjectsFamily,
  FamilyCount
};

// The fourteen factories, in position order, with their prototypes.
std::vector<std::unique_ptr<Factory>> MakeFactories();

}  // namespace bastra
