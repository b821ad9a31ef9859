// A depth slice of the model: its points, what attaches to it, the soil it
// answers for, copies and its record.
#include <cmath>
#include <memory>
#include <vector>

#include "analysistest.h"
#include "exceptions.h"
#include "anchor.h"
#include "horizon.h"
#include "load.h"
#include "prop.h"
#include "watertable.h"

namespace {

// Keeps the order of the horizon's own list, so a comparison of two results checks the order of
// the points as well as their depths.
std::vector<double> Depths(const Horizon &h) {
  std::vector<double> d;
  for (const SubHorizon *s : h.SubHorizons()) d.push_back(s->Depth().Value());
  return d;
}

const WaterTable::DensityQ kWater(1000.0);

// The caller must keep the returned prop alive as long as a horizon uses it: Attach() stores the
// address, which GetSupport() hands back.
HorizontalProp MakeProp(double depth) {
  return HorizontalProp("prop", m(depth), m(3), Support::Flexibility(0), Support::Force(0), false);
}
SimpleAnchor MakeAnchor(double depth) {
  return SimpleAnchor("anchor", m(depth), Angle(20), m(2), Support::Flexibility(0), Support::Force(0), false);
}

}  // namespace

TEST(HorizonConstruction, PointsRunFromTopToBottomNoFurtherApartThanTheInterval) {
  const double inf = HUGE_VAL;
  struct Case {
    double top, bottom, interval;
    std::vector<double> expected;  // empty: only the rules are checked
  };
  // A horizon of no thickness has two points at the same depth with an infinite interval, but a
  // single one with a finite interval.
  const Case cases[] = {
      {2.0, 3.0, 0.25, {2.0, 2.25, 2.5, 2.75, 3.0}},
      {2.0, 3.0, inf, {2.0, 3.0}},
      {2.0, 2.0, inf, {2.0, 2.0}},
      {2.0, 2.0, 0.01, {2.0}},
      {2.0, 2.04, 0.01, {}},
      {0.0, 7.3, 0.7, {}},
  };
  for (const Case &c : cases) {
    Horizon h(m(c.top), m(c.bottom), m(c.interval));
    const std::vector<double> d = Depths(h);
    // The listed depths, such as 2.25 and 2.75, are exact in binary, so they can be compared with
    // ==. Steps of 0.01 and 0.7 are not, and their cases leave the list empty.
    if (!c.expected.empty()) {
      EXPECT_EQ(d, c.expected) << c.top << " " << c.bottom << " " << c.interval;
    }
    // Stops the test before front() and back() are called on an empty vector, which would be
    // undefined.
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d.front(), c.top);
    EXPECT_EQ(d.back(), c.bottom);
    for (std::size_t i = 1; i < d.size(); ++i) {
      // Equal neighbours are allowed because of the case 2.0 to 2.0, which gives the same depth
      // twice.
      EXPECT_LE(d[i - 1], d[i]);
      if (std::isfinite(c.interval)) {
        // The small relative margin takes up the rounding of summed steps. From 0 to 7.3 m every
        // 0.7 m there are ten full steps to 7.0 and a last one of 0.3.
        EXPECT_LE(d[i] - d[i - 1], c.interval * (1 + 1e-12));
      }
    }
    EXPECT_EQ(h.Top().Value(), c.top);
    EXPECT_EQ(h.Bottom().Value(), c.bottom);
    EXPECT_DOUBLE_EQ(h.Thickness().Value(), c.bottom - c.top);
    EXPECT_EQ(h.NumSubHorizons(), static_cast<int>(d.size()));
    EXPECT_FALSE(h.HasSupport());
    EXPECT_EQ(h.PropForce().Value(), 0);
    EXPECT_EQ(h.GetLayer(0), nullptr);
    EXPECT_EQ(h.GetWaterTable(1), nullptr);
  }
  // 2.0 to 2.04 every 0.01 m: the points 2.0 .. 2.03 from the loop, then the
  // bottom (and perhaps a point a hair below it from the rounded sums).
  Horizon h(m(2.0), m(2.04), m(0.01));
  EXPECT_GE(h.NumSubHorizons(), 5);
  EXPECT_LE(h.NumSubHorizons(), 6);
}

TEST(HorizonConstruction, IntervalsThatWouldNeverEndAreRefused) {
  const double inf = HUGE_VAL, nan = std::nan("");
  // Near 1e6 neighbouring doubles lie about 1.2e-10 apart, so adding 1e-12 leaves the depth where
  // it was and a loop would never reach the bottom. An interval of -inf is refused although +inf
  // is accepted.
  struct Case {
    double top, bottom, interval;
  } const cases[] = {
      {0, 5, 0}, {0, 5, -1}, {0, 5, nan}, {0, inf, 0.5}, {nan, 5, 0.5}, {5, 0, 0.5}, {1e6, 1e6 + 1, 1e-12},
      {0, 5, -inf},
  };
  for (const Case &c : cases)
    EXPECT_THROW(Horizon(m(c.top), m(c.bottom), m(c.interval)), InvalidInput)
        << c.top << " " << c.bottom << " " << c.interval;
  // Zero, negative or NaN intervals are refused even for a horizon of no
  // thickness.
  EXPECT_THROW(Horizon(m(2), m(2), m(0)), InvalidInput);
}

TEST(HorizonAttach, EachKindFollowsItsRule) {
  auto sand = MakeSand();
  DrainedLayer above("above", m(2), Angle(0), Ratio(1), sand.get());
  DrainedLayer atTop("at top", m(2), Angle(0), Ratio(1), sand.get());
  DrainedLayer below("below", m(2), Angle(0), Ratio(1), sand.get());
  HydrostaticWaterTable shallow("shallow", m(1), false, Pressure(0), kWater);
  HydrostaticWaterTable deeper("deeper", m(2), false, Pressure(0), kWater);
  HydrostaticWaterTable sameDepth("same", m(2), false, Pressure(0), kWater);
  HydrostaticWaterTable tooDeep("too deep", m(2.5), false, Pressure(0), kWater);
  HorizontalProp prop = MakeProp(2);
  SimpleAnchor anchor = MakeAnchor(2);
  HorizontalProp deepProp = MakeProp(2.5);
  Shear load1("s1", kNm(10), m(2), Action::Permanent, Action::Unfavourable);
  Shear load2("s2", kNm(20), m(2), Action::Permanent, Action::Unfavourable);
  Shear deepLoad("s3", kNm(5), m(3), Action::Permanent, Action::Unfavourable);

  // Declared after everything it points to, so it is destroyed first and never holds the address
  // of a dead object.
  Horizon h(m(2), m(3), Length(HUGE_VAL));
  // Layers offered from the top with their running top depths: the one in
  // which the top lies stays (a layer whose top equals the top attaches).
  h.Attach(0, &above, m(0));
  h.Attach(0, &atTop, m(2));
  h.Attach(0, &below, m(2.5));
  EXPECT_EQ(h.GetLayer(0), &atTop);
  EXPECT_EQ(h.GetLayer(1), nullptr);
  // Water tables: the deepest at or above the top; an equal one does not
  // replace the first; one below the top never attaches.
  h.Attach(1, &tooDeep);
  EXPECT_EQ(h.GetWaterTable(1), nullptr);
  h.Attach(1, &shallow);
  EXPECT_EQ(h.GetWaterTable(1), &shallow);
  h.Attach(1, &deeper);
  EXPECT_EQ(h.GetWaterTable(1), &deeper);
  h.Attach(1, &sameDepth);
  EXPECT_EQ(h.GetWaterTable(1), &deeper);
  // Offering the 1 m table again after the 2 m one shows that the depth decides, not the order of
  // the calls.
  h.Attach(1, &shallow);
  EXPECT_EQ(h.GetWaterTable(1), &deeper);
  EXPECT_EQ(h.GetWaterTable(0), nullptr);
  // Supports exactly at the top: the last one offered stays.
  h.Attach(&deepProp);
  // A depth of 2.5 m lies inside the horizon but not at its top, and only the top counts for a
  // support.
  EXPECT_FALSE(h.HasSupport());
  h.Attach(&prop);
  h.Attach(&anchor);
  EXPECT_EQ(h.GetSupport(), &anchor);
  // Every load at the top, in order.
  h.Attach(&load1);
  // This load sits at 3 m, the bottom of the horizon, and is left out. By the same rule a horizon
  // with its top at 3 m would take it.
  h.Attach(&deepLoad);
  h.Attach(&load2);
  ASSERT_EQ(h.Loads().size(), 2u);
  EXPECT_EQ(h.Loads().front(), &load1);
  EXPECT_EQ(h.Loads().back(), &load2);
  // A side that does not exist.
  EXPECT_THROW(h.Attach(2, &above, m(0)), InvalidInput);
  // A layer belongs to side 0 or 1; a number on either side of that range throws instead of giving
  // null.
  EXPECT_THROW(h.GetLayer(-1), InvalidInput);
}

TEST(HorizonSoil, UnitWeightOfEachSide) {
  auto sand = MakeSand();  // 17 dry, 19 wet
  DrainedLayer layer("l", m(10), Angle(0), Ratio(1), sand.get());
  DryWaterTable dry("dry", m(0));
  HydrostaticWaterTable wet("wet", m(0), false, Pressure(0), kWater);
  StandingWaterTable standing("standing", m(0), WaterTable::DensityQ(1025.0));
  struct Case {
    const char *what;
    const Layer *layer;
    const WaterTable *water;
    double expected;  // N/m3
  };
  // Water adds to the unit weight in two ways: it makes the layer count with its wet weight, or,
  // standing without a layer, it weighs by itself, 1025 x 9.80665 = 10051.8 N/m3. Ground water
  // without a layer gives zero.
  const Case cases[] = {
      {"layer, no water", &layer, nullptr, 17e3},
      {"layer, dry water table", &layer, &dry, 17e3},
      {"layer, ground water", &layer, &wet, 19e3},
      {"layer under standing water", &layer, &standing, 19e3},
      {"standing water, no layer", nullptr, &standing, 1025.0 * 9.80665},
      {"ground water, no layer", nullptr, &wet, 0},
      {"nothing", nullptr, nullptr, 0},
  };
  for (const Case &c : cases) {
    // A new horizon for each case, so nothing attached earlier carries over; a null in the table
    // leaves that part of side 1 empty.
    Horizon h(m(3), m(4), Length(HUGE_VAL));
    if (c.layer) h.Attach(1, c.layer, m(0));
    if (c.water) h.Attach(1, c.water);
    EXPECT_NEAR(h.UnitWeight(1).Value(), c.expected, 1e-9) << c.what;
  }
}

TEST(HorizonSoil, QueriesAnswerForTheLayerOrZero) {
  auto clay = MakeClay(40, 2);  // 40 kPa + 2 kPa/m
  UndrainedLayer layer("l", m(10), Angle(5), Ratio(1), clay.get());
  layer.SetCrack(Layer::None);
  Horizon h(m(3), m(4), Length(HUGE_VAL));
  h.Attach(0, &layer, m(0));
  // 40 kPa + 2 kPa/m x 3.5 m = 47 kPa, with the layer's top at 0 m.
  EXPECT_DOUBLE_EQ(h.UndrainedStrength(0, m(3.5)).Value(), 47e3);
  EXPECT_DOUBLE_EQ(h.Friction(0).Degrees(), 24);
  EXPECT_DOUBLE_EQ(h.Cohesion(0).Value(), 5e3);
  EXPECT_DOUBLE_EQ(h.Dip(0).Degrees(), 5);
  EXPECT_TRUE(h.NoTensionCrack(0));
  // The horizon points to the layer and keeps no copy of its state, so the new crack setting shows
  // without attaching again.
  layer.SetCrack(Layer::Wet);
  EXPECT_FALSE(h.NoTensionCrack(0));
  // Without a layer the answer is false, the same as for a layer that may crack, so false alone
  // does not prove that a layer is there.
  EXPECT_FALSE(h.NoTensionCrack(1));
  EXPECT_EQ(h.UndrainedStrength(1, m(3.5)).Value(), 0);
  EXPECT_EQ(h.Friction(1).Degrees(), 0);
  EXPECT_EQ(h.Cohesion(1).Value(), 0);
  EXPECT_TRUE(h.Contains(m(3.5)));
  // Both ends are excluded: a depth on the boundary between two horizons is contained in neither.
  EXPECT_FALSE(h.Contains(m(3)));
  EXPECT_FALSE(h.Contains(m(4)));
}

TEST(HorizonCopy, NewPointsSharedObjects) {
  auto sand = MakeSand();
  DrainedLayer layer("l", m(10), Angle(0), Ratio(1), sand.get());
  HydrostaticWaterTable water("w", m(1), false, Pressure(0), kWater);
  HorizontalProp prop = MakeProp(2);
  Shear load("s", kNm(10), m(2), Action::Permanent, Action::Unfavourable);
  Horizon h(m(2), m(3), m(0.5));
  h.Attach(0, &layer, m(0));
  h.Attach(1, &water);
  h.Attach(&prop);
  h.Attach(&load);
  h.TopSubHorizon()->SetEarthPressure(0, kPa(12));

  // Clone() returns a new object that the caller must delete.
  std::unique_ptr<Horizon> copy(h.Clone());
  EXPECT_EQ(Depths(*copy), Depths(h));
  EXPECT_EQ(copy->GetLayer(0), &layer);
  EXPECT_EQ(copy->GetWaterTable(1), &water);
  EXPECT_EQ(copy->GetSupport(), &prop);
  ASSERT_EQ(copy->Loads().size(), 1u);
  EXPECT_EQ(copy->Loads().front(), &load);
  // The layer, water table, support and load keep their addresses in the copy, but the points must
  // have new ones, since calculated pressures are stored in them.
  EXPECT_NE(copy->TopSubHorizon(), h.TopSubHorizon());
  EXPECT_EQ(copy->TopSubHorizon()->EarthPressure(0).Value(), 12e3);
  copy->TopSubHorizon()->SetEarthPressure(0, kPa(1));
  EXPECT_EQ(h.TopSubHorizon()->EarthPressure(0).Value(), 12e3);

  Horizon other(m(7), m(8), Length(HUGE_VAL));
  // The target starts with two points at 7 and 8 m and no load; assignment must replace its points
  // with those at 2, 2.5 and 3 m, not add to them.
  other = h;
  EXPECT_EQ(Depths(other), Depths(h));
  EXPECT_EQ(other.Loads().size(), 1u);
  // Assignment to itself must keep the points; deleting the old ones before copying from the
  // source would lose them here.
  other = other;
  EXPECT_EQ(Depths(other), Depths(h));
}
