// A small site for the solutions' tests: a smooth wall (no friction or
// adhesion, so the coefficients are Rankine's), one drained layer of dry
// sand on each side, an excavation and props, and the closed forms of dry
// Rankine sand.
#pragma once

#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "analysistest.h"
#include "borehole.h"
#include "diaphragmwall.h"
#include "excavation.h"
#include "limitingcoeffs.h"
#include "material.h"
#include "message.h"
#include "prop.h"
#include "stage.h"

namespace solvetest {

constexpr double kPi = 3.14159265358979323846;

// Rankine's coefficients of a dry sand of friction angle phi (degrees).
inline double Ka(double phi) { return std::pow(std::tan((45.0 - phi / 2) * kPi / 180), 2); }
inline double Kp(double phi) { return std::pow(std::tan((45.0 + phi / 2) * kPi / 180), 2); }

inline std::unique_ptr<DiaphragmWall> SmoothWall(double height) {
  auto wall = std::make_unique<DiaphragmWall>("wall", m(height), m(0), m(0.8), new Concrete());
  auto *smooth = new CustomSoilStructureInterface();
  const ActiveFailure active;
  const PassiveFailure passive;
  for (const FailureState *s : {static_cast<const FailureState *>(&active), static_cast<const FailureState *>(&passive)}) {
    smooth->FrictionRatio(Ratio(0), *s);
    smooth->DrainedAdhesionRatio(Ratio(0), *s);
    smooth->UndrainedAdhesionRatio(Ratio(0), *s);
  }
  wall->SetInterface(smooth);
  return wall;
}

// A stage of a wall, an excavation and one 30 m layer of dry sand on each
// side; the objects are removed from the stage before they go.
struct Site {
  std::unique_ptr<Soil> soil;
  std::unique_ptr<Layer> layer[2];
  Borehole borehole[2] = {Borehole("B0"), Borehole("B1")};
  std::unique_ptr<DiaphragmWall> wall;
  std::unique_ptr<HorizontalExcavation> dig;
  std::list<std::unique_ptr<Support>> supports;
  Stage stage;

  Site(double wallHeight, double excavation, double phi = 35, double gamma = 19, bool shortTerm = false)
      : soil(std::make_unique<Sand>("sand", 3, 0, Soil::Peak, kNm3(gamma), kNm3(gamma), Angle(phi), kPa(0))),
        wall(SmoothWall(wallHeight)), stage("stage", shortTerm) {
    for (int side = 0; side < 2; ++side) {
      layer[side] = std::make_unique<DrainedLayer>("layer", m(30), Angle(0), Ratio(1), soil.get());
      EXPECT_TRUE(borehole[side].AddLayer(layer[side].get()));
      EXPECT_TRUE(stage.Add(&borehole[side], side));
    }
    EXPECT_TRUE(stage.Add(wall.get()));
    dig = std::make_unique<HorizontalExcavation>("dig", m(excavation));
    EXPECT_TRUE(stage.Add(dig.get()));
  }
  ~Site() {
    for (auto &s : supports) stage.Remove(*s);
    stage.Remove(*dig);
    stage.Remove(*wall);
    for (int side = 0; side < 2; ++side) stage.Remove(borehole[side]);
  }
  // A horizontal prop at the depth, 3 m apart.
  Prop *AddProp(double depth, double spacing = 3) {
    auto *p = new HorizontalProp("prop " + std::to_string(depth), m(depth), m(spacing), Prop::Flexibility(0),
                                 Prop::Force(0), false);
    supports.emplace_back(p);
    EXPECT_TRUE(stage.Add(static_cast<Prop *>(p)));
    return p;
  }
};

// The texts of a message tree, one per message, children after their
// parent and indented by two blanks per level.
inline void Flatten(const Message &msg, std::vector<std::string> &out, int level = 0) {
  out.push_back(std::string(2 * level, ' ') + msg.Text());
  if (const auto *c = dynamic_cast<const CompoundMsg *>(&msg))
    for (const Message *child : c->Children()) Flatten(*child, out, level + 1);
}

}  // namespace solvetest
