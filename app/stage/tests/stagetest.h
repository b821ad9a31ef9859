// Small builders of the objects a stage holds, and the texts of the
// messages a stage collected, for the stage's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anchor.h"
#include "borehole.h"
#include "diaphragmwall.h"
#include "excavation.h"
#include "ground.h"
#include "layer.h"
#include "load.h"
#include "message.h"
#include "observationlevel.h"
#include "pointarea.h"
#include "prop.h"
#include "soiltypes.h"
#include "stage.h"
#include "stress.h"
#include "uniform.h"
#include "watertable.h"

namespace stagetest {

using Length = Stage::Length;
// Turns a plain number into the stage's length type, so that a test can write 6 and read 6.0 back
// through Value().
inline Length M(double v) { return Length(v); }

// The builders here return bare pointers that the caller owns. Pass the result to Objects::Keep,
// because adding it to a stage hands over no ownership.
inline HorizontalGround *NewGround(const std::string &name = "Ground 1") { return new HorizontalGround(name); }
inline HorizontalExcavation *NewExcavation(double depth, const std::string &name = "Excavation 1") {
  return new HorizontalExcavation(name, M(depth));
}
// Only the depth and the height vary between tests; the other two lengths are fixed at 1.0 and
// 0.0.
inline Berm *NewBerm(double depth, double height, const std::string &name = "Berm 1") {
  return new Berm(name, M(depth), M(1.0), M(height), M(0.0));
}
inline DiaphragmWall *NewWall(double height, double upstand = 0.0, const std::string &name = "Wall 1") {
  return new DiaphragmWall(name, M(height), M(upstand), M(0.8), nullptr);
}
// The support carries no force and a very small flexibility of 1e-8, the same values as the anchor
// below, so tests tell supports apart by depth and name.
inline HorizontalProp *NewProp(double depth, const std::string &name = "Prop 1") {
  return new HorizontalProp(name, M(depth), M(1.0), Support::Flexibility(1e-8), Support::Force(0.0), false);
}
inline SimpleAnchor *NewAnchor(double depth, const std::string &name = "Anchor 1") {
  return new SimpleAnchor(name, M(depth), Angle(0), M(1.0), Support::Flexibility(1e-8), Support::Force(0.0), false);
}
inline VerticalForce *NewLoad(double depth, const std::string &name = "Load 1") {
  return new VerticalForce(name, Load::LineForce(1000.0), M(depth), M(0.0), Action::def_duration, Action::def_effect);
}
inline UniformSurcharge *NewSurcharge(double depth, const std::string &name = "Surcharge 1") {
  return new UniformSurcharge(name, surch::Pressure(10000.0), M(depth), Action::def_duration, Action::def_effect);
}
// The force is 10000.0, the same number NewSurcharge uses as a pressure; the two are different
// types and are not interchangeable.
inline PointSurcharge *NewPointSurcharge(double depth, const std::string &name = "Point 1") {
  return new PointSurcharge(name, surch::Force(10000.0), M(depth), M(1.0), M(0.0), Action::def_duration,
                            Action::def_effect, surch::Ratio(1.0), nullptr);
}
inline HydrostaticWaterTable *NewWaterTable(double depth, const std::string &name = "Water 1") {
  return new HydrostaticWaterTable(name, M(depth), false, WaterTable::Pressure(0.0), WaterTable::DensityQ(1000.0));
}
inline StandingWaterTable *NewStandingWater(double depth, const std::string &name = "Standing 1") {
  return new StandingWaterTable(name, M(depth), WaterTable::DensityQ(1000.0));
}
inline LinearSeepageWaterTable *NewSeepage(double depth, const std::string &name = "Seepage 1") {
  return new LinearSeepageWaterTable(name, M(depth), false, WaterTable::Pressure(0.0),
                                     WaterTable::DensityQ(1000.0));
}
// An interface with neither friction nor adhesion, active or passive: a
// smooth wall, as Rankine's closed forms take it.
inline CustomSoilStructureInterface *NewSmoothInterface() {
  auto *smooth = new CustomSoilStructureInterface();
  const ActiveFailure active;
  const PassiveFailure passive;
  // The setters take the failure state they apply to, so each ratio is zeroed once per state. The
  // casts give both list elements one pointer type; without them the braced list would have no
  // common type to deduce.
  for (const FailureState *f : {static_cast<const FailureState *>(&active), static_cast<const FailureState *>(&passive)}) {
    smooth->FrictionRatio(Stage::Ratio(0), *f);
    smooth->DrainedAdhesionRatio(Stage::Ratio(0), *f);
    smooth->UndrainedAdhesionRatio(Stage::Ratio(0), *f);
  }
  return smooth;
}
// The soil pointer is handed to the layer as given. The builder neither makes nor deletes a soil,
// so the test has to provide for its lifetime.
inline DrainedLayer *NewLayer(double thickness, Soil *soil, const std::string &name = "Layer 1") {
  return new DrainedLayer(name, M(thickness), Angle(0.0), Layer::Ratio(1.0), soil);
}

// Owns what a test makes; the stage never does.
class Objects {
 public:
  // Returns the pointer with its own type, so that an object can be made, kept and used in one
  // expression, as in o.Keep(NewExcavation(6, "Dig")).
  template <class T>
  T *Keep(T *object) {
    kept_.emplace_back(object);
    return object;
  }

 private:
  // Declare an Objects before the stages that use it. Locals are destroyed in reverse order, so
  // the stages then go first, while the objects they point at still exist.
  std::vector<std::unique_ptr<EngineeringObject>> kept_;
};

// The texts of a message list, a group's children after the group's own.
class CollectTexts : public UnaryFunctor<const Message *, void> {
 public:
  void operator()(const Message *m) override {
    texts.push_back(m->Text());
    // Passing this same functor down makes children of any depth append to the one vector: a group
    // G with children A and B, followed by a message C, gives G, A, B, C.
    m->ForEachChildMessage(*this);
  }
  std::vector<std::string> texts;
};

inline std::vector<std::string> MessagesOf(const Stage &stage) {
  CollectTexts collect;
  stage.ForEachMessage(collect);
  return collect.texts;
}

// A command that claims to hold a result, so that clearing shows.
class ResultCommand : public Stage::Command {
 public:
  explicit ResultCommand(Stage &stage) : Stage::Command(stage, "result") {}
  void Execute() override {}
  void OnFailure() override {}
  // The answer is constant and does not depend on Execute, so a test needs no calculation to have
  // a command with a result.
  bool HasResult() const override { return true; }
};

}  // namespace stagetest
