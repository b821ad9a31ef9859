// The stockyard's families of the program's own objects: names, pictures
// and which objects each family holds.
#include <gtest/gtest.h>

#include <memory>

#include "gdi.h"
#include "stagefactory.h"
#include "stagetest.h"

namespace {

using namespace stagetest;

// A level of a derived class, used to tell a test for the exact type from one that accepts derived
// objects.
class DerivedLevel : public ObservationLevel {
 public:
  using ObservationLevel::ObservationLevel;
  // Without this override a clone would be a plain ObservationLevel and lose the derived type.
  EngineeringObject *Clone() const override { return new DerivedLevel(*this); }
};

class DerivedStage : public Stage {
 public:
  using Stage::Stage;
};

TEST(StageFactories, NamesAndPictures) {
  StageFactory stages;
  OtherObjFactory others;
  EXPECT_EQ(stages.Name(), "Construction Stage");
  EXPECT_EQ(others.Name(), "Other Objects");
  EXPECT_TRUE(stages.Prototypes().empty());
  EXPECT_TRUE(others.Prototypes().empty());
  struct Case {
    TBitmap *bitmap;
    int width;
  } cases[] = {{stages.CreateBitmap(), 20}, {stages.CreateIconStrip(), 60},
               {others.CreateBitmap(), 20}, {others.CreateIconStrip(), 20}};
  for (const Case &c : cases) {
    // The caller owns the bitmaps that the factory creates, so the test has to free them.
    std::unique_ptr<TBitmap> owned(c.bitmap);
    ASSERT_NE(owned, nullptr);
    // The strip for stages is three times as wide as the single picture, the one for other objects
    // just as wide.
    EXPECT_EQ(owned->Width(), c.width);
    EXPECT_EQ(owned->Height(), 20);
  }
}

TEST(StageFactories, OtherObjectsHoldExactlyThePrototypesTypes) {
  // Has no prototypes, and so must hold nothing, not even a level that the other factory accepts.
  OtherObjFactory empty;
  OtherObjFactory others;
  others.AddPrototype(new ObservationLevel("Observation Level", M(0.0)));
  // Name and depth differ from the prototype's on purpose: the type alone decides.
  ObservationLevel level("Level 7", M(-2.5));
  DerivedLevel derived("Derived", M(1.0));
  Stage stage("Construction Stage 1", false);
  std::unique_ptr<EngineeringObject> wall(NewWall(10.0));
  std::unique_ptr<EngineeringObject> water(NewWaterTable(2.0));
  EXPECT_TRUE(others.Contains(&level));
  // Derived from the prototype's class but not of that exact type, so it is refused.
  EXPECT_FALSE(others.Contains(&derived));
  EXPECT_FALSE(others.Contains(&stage));
  EXPECT_FALSE(others.Contains(wall.get()));
  EXPECT_FALSE(others.Contains(water.get()));
  EXPECT_FALSE(others.Contains(nullptr));
  EXPECT_FALSE(empty.Contains(&level));
  EXPECT_FALSE(empty.Contains(&stage));
}

// Unlike the family above, this one needs no prototype and accepts classes derived from Stage. A
// null pointer is answered with false in both.
TEST(StageFactories, StagesHoldEveryKindOfStage) {
  StageFactory stages;
  Stage stage("Construction Stage 1", false);
  DerivedStage derived("Construction Stage 2", true);
  ObservationLevel level("Level", M(1.0));
  EXPECT_TRUE(stages.Contains(&stage));
  EXPECT_TRUE(stages.Contains(&derived));
  EXPECT_FALSE(stages.Contains(&level));
  EXPECT_FALSE(stages.Contains(nullptr));
}

}  // namespace
