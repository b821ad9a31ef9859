// What a soil column selects, takes and places, and how a moved layer or
// soil goes back when the target refuses it: a borehole of three layers,
// 2 m, 3 m and 1 m thick, so the second layer lies from 2 m to 5 m.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "borehole.h"
#include "layer.h"
#include "soil.h"
#include "soiltypes.h"
#include "soilcolumnrules.h"

namespace {

using Length = Quantity<0, 1, 0, double>;

struct Column {
  Sand sand{"sand"};
  Clay clay{"clay"};
  DrainedLayer top{"top", Length(2.0), Angle(0.0), Layer::Ratio(1.0), nullptr};
  UndrainedLayer middle{"middle", Length(3.0), Angle(0.0), Layer::Ratio(1.0), nullptr};
  DrainedLayer bottom{"bottom", Length(1.0), Angle(0.0), Layer::Ratio(1.0), nullptr};
  DrainedLayer spare{"spare", Length(1.0), Angle(0.0), Layer::Ratio(1.0), nullptr};
  Borehole borehole{"BH1"};

  Column() {
    top.SetSoil(&sand);
    middle.SetSoil(&clay);
    borehole.AddLayer(&top);
    borehole.AddLayer(&middle);
    borehole.AddLayer(&bottom);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> v;
    for (const Layer *l : borehole.Layers()) v.push_back(l->Name());
    return v;
  }
};

}  // namespace

TEST(SoilColumnRules, KeysPickTheBoreholeItsLayerOrTheLayersSoil) {
  Column c;
  struct Case {
    double depth;
    bool ctrl, shift;
    const EngineeringObject *object;
    const Layer *layer;
  };
  const Case cases[] = {
      {2.5, false, false, &c.borehole, nullptr},
      {2.5, true, true, &c.borehole, nullptr},  // both keys: like a plain click
      {2.5, true, false, &c.middle, nullptr},
      {2.5, false, true, &c.clay, &c.middle},
      {2.0, true, false, &c.top, nullptr},  // a boundary belongs to the layer above
      {0.5, false, true, &c.sand, &c.top},
      {5.5, false, true, nullptr, nullptr},  // the bottom layer has no soil
      {7.0, true, false, nullptr, nullptr},  // below the column
      {7.0, false, true, nullptr, nullptr},
      {7.0, false, false, &c.borehole, nullptr},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(testing::Message() << k.depth << " ctrl " << k.ctrl << " shift " << k.shift);
    const ColumnSelection s = SelectInColumn(&c.borehole, Length(k.depth), k.ctrl, k.shift);
    EXPECT_EQ(s.object, k.object);
    EXPECT_EQ(s.layer, k.layer);
  }
  EXPECT_EQ(SelectInColumn(nullptr, Length(1.0), false, false).object, nullptr);
}

TEST(SoilColumnRules, WhatAColumnTakes) {
  Column c;
  struct Case {
    const EngineeringObject *object;
    const EngineeringObject *container;
    bool taken;
  };
  const Case cases[] = {
      {&c.borehole, nullptr, true},
      {&c.borehole, &c.top, true},
      {&c.spare, &c.borehole, true},
      {&c.spare, &c.top, false},
      {&c.spare, nullptr, false},
      {&c.sand, &c.top, true},
      {&c.sand, &c.middle, false},  // an undrained layer takes only a cohesive soil
      {&c.clay, &c.middle, true},
      {&c.clay, &c.top, true},
      {&c.sand, &c.borehole, false},
      {&c.sand, nullptr, false},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.object->Name() + " into " + (k.container ? k.container->Name() : std::string("nothing")));
    EXPECT_EQ(ColumnCanContain(*k.object, k.container), k.taken);
  }
  // A query over the column: the borehole first, then its layer at the depth.
  EXPECT_TRUE(ColumnTakes(c.clay, &c.borehole, Length(3.0)));
  EXPECT_FALSE(ColumnTakes(c.sand, &c.borehole, Length(3.0)));
  EXPECT_TRUE(ColumnTakes(c.sand, &c.borehole, Length(1.0)));
  EXPECT_FALSE(ColumnTakes(c.sand, &c.borehole, Length(9.0)));  // no layer there
  EXPECT_FALSE(ColumnTakes(c.sand, nullptr, Length(1.0)));
  EXPECT_TRUE(ColumnTakes(c.borehole, nullptr, Length(1.0)));
}

TEST(SoilColumnRules, DroppedLayersAndSoilsArePlacedOrRefusedWhole) {
  {
    Column c;  // above the ground: at the top
    EXPECT_EQ(PlaceInColumn(c.spare, &c.borehole, Length(-1.0)), &c.borehole);
    EXPECT_EQ(c.Names(), (std::vector<std::string>{"spare", "top", "middle", "bottom"}));
  }
  {
    Column c;  // below every layer: at the bottom
    EXPECT_EQ(PlaceInColumn(c.spare, &c.borehole, Length(40.0)), &c.borehole);
    EXPECT_EQ(c.Names(), (std::vector<std::string>{"top", "middle", "bottom", "spare"}));
  }
  {
    Column c;  // a layer the borehole holds already
    EXPECT_EQ(PlaceInColumn(c.top, &c.borehole, Length(5.5)), nullptr);
    EXPECT_EQ(c.Names(), (std::vector<std::string>{"top", "middle", "bottom"}));
  }
  {
    Column c;
    // Sand onto the undrained layer is refused and the clay stays.
    EXPECT_EQ(PlaceInColumn(c.sand, &c.borehole, Length(3.0)), nullptr);
    EXPECT_EQ(c.middle.GetSoil(), &c.clay);
    // Onto the bottom layer, which had none.
    EXPECT_EQ(PlaceInColumn(c.sand, &c.borehole, Length(5.5)), &c.bottom);
    EXPECT_EQ(c.bottom.GetSoil(), &c.sand);
    // No layer at the depth, or no borehole: nothing.
    EXPECT_EQ(PlaceInColumn(c.clay, &c.borehole, Length(9.0)), nullptr);
    EXPECT_EQ(PlaceInColumn(c.clay, nullptr, Length(1.0)), nullptr);
  }
}

TEST(SoilColumnRules, AMovedLayerOrSoilGoesBackExactlyWhenRefused) {
  Column c;
  {
    ColumnGiveUp up(c.middle, &c.borehole, nullptr);
    ASSERT_TRUE(up.GaveUp());
    EXPECT_EQ(up.Changed(), &c.borehole);
    EXPECT_EQ(c.Names(), (std::vector<std::string>{"top", "bottom"}));
    up.Restore();
    EXPECT_EQ(c.Names(), (std::vector<std::string>{"top", "middle", "bottom"}));
  }
  {
    ColumnGiveUp up(c.clay, nullptr, &c.middle);
    ASSERT_TRUE(up.GaveUp());
    EXPECT_EQ(up.Changed(), &c.middle);
    EXPECT_EQ(c.middle.GetSoil(), nullptr);
    up.Restore();
    EXPECT_EQ(c.middle.GetSoil(), &c.clay);
  }
  // Nothing to give up: a layer the borehole does not hold, a soil of
  // another layer, a soil without its layer.
  EXPECT_FALSE(ColumnGiveUp(c.spare, &c.borehole, nullptr).GaveUp());
  EXPECT_FALSE(ColumnGiveUp(c.sand, nullptr, &c.middle).GaveUp());
  EXPECT_FALSE(ColumnGiveUp(c.sand, &c.borehole, nullptr).GaveUp());
  EXPECT_EQ(c.Names(), (std::vector<std::string>{"top", "middle", "bottom"}));
  EXPECT_EQ(c.top.GetSoil(), &c.sand);
}
