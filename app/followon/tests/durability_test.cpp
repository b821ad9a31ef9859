// Durability of a steel wall: strata and their exposure worked by hand for
// walls in soil, under a water table and in a tidal range; the corrosion
// rates per face; the drawing on the recording surface; the record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bastramodule.h"
#include "borehole.h"
#include "dc.h"
#include "diaphragmwall.h"
#include "durability.h"
#include "excavation.h"
#include "layer.h"
#include "message.h"
#include "record_checks.h"
#include "stage.h"
#include "tidalwatertable.h"
#include "units.h"
#include "watertable.h"

namespace {

using Length = Durability::Length;
using Velocity = Durability::Velocity;
using Ratio = Durability::Ratio;

constexpr double kMmPerYear = 0.001 / 31536000.0;  // m/s

// The kind of an environment, as a short name.
std::string KindOf(const Durability::Environment &e) {
  if (dynamic_cast<const Durability::AirEnvironment *>(&e)) return "Air";
  if (dynamic_cast<const Durability::SplashEnvironment *>(&e)) return "Splash";
  if (dynamic_cast<const Durability::TidalEnvironment *>(&e)) return "Tidal";
  if (dynamic_cast<const Durability::LowWaterEnvironment *>(&e)) return "LowWater";
  if (dynamic_cast<const Durability::ImmersionEnvironment *>(&e)) return "Immersion";
  if (dynamic_cast<const Durability::SoilEnvironment *>(&e)) return "Soil";
  return "?";
}

struct Band {
  double top, bottom;
  std::string retained, excavated;
  bool operator==(const Band &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Band &b) {
  return os << "[" << b.top << ", " << b.bottom << "] " << b.retained << "/" << b.excavated;
}

class Collect : public UnaryFunctor<const Durability::Stratum *, void> {
 public:
  void operator()(const Durability::Stratum *s) override {
    bands.push_back({s->Top().Depth().Value(), s->Bottom().Depth().Value(), KindOf(s->GetEnvironment(0)),
                     KindOf(s->GetEnvironment(1))});
  }
  std::vector<Band> bands;
};

// A stage of a diaphragm wall with the given top above the datum and toe,
// an excavation, a layer on each side; water tables are added by the test.
// The test owns every object, as the document does.
class DurabilityTest : public ::testing::Test {
 protected:
  void Build(double upstand, double toe, double excavation, bool boreholes = true) {
    wall = std::make_unique<DiaphragmWall>("W", Length(toe), Length(upstand), DiaphragmWall::def_width, nullptr);
    stage.Add(wall.get());
    if (excavation > 0) {
      dig = std::make_unique<HorizontalExcavation>("E", Length(excavation));
      stage.Add(dig.get());
    }
    for (int side = 0; side <= 1 && boreholes; ++side) {
      layers[side] = std::make_unique<DrainedLayer>("L", Length(30.0), Angle(0.0), Layer::Ratio(1.0), nullptr);
      holes[side] = std::make_unique<Borehole>(side == 0 ? "BH0" : "BH1");
      holes[side]->AddLayer(layers[side].get());
      stage.Add(holes[side].get(), side);
    }
  }
  void AddWater(std::unique_ptr<WaterTable> w, int side) {
    stage.Add(w.get(), side);
    water.push_back(std::move(w));
  }
  std::vector<Band> Bands(const Durability &d) {
    Collect c;
    d.ForEachStratum(c);
    return c.bands;
  }
  static std::vector<std::string> Texts(const Calculation &c) {
    std::vector<std::string> texts;
    for (const Message *m : c.GetMessages()) texts.push_back(m->Text());
    return texts;
  }

  Stage stage{"Stage 1", true};
  std::unique_ptr<Wall> wall;
  std::unique_ptr<Excavation> dig;
  std::unique_ptr<Layer> layers[2];
  std::unique_ptr<Borehole> holes[2];
  std::vector<std::unique_ptr<WaterTable>> water;
};

TEST(Environments, RatesColoursAndLabelsOfTheSixKinds) {
  // Mean loss of steel per face, mm/yr, and the drawing colours.
  const struct {
    std::unique_ptr<Durability::Environment> e;
    double rate;
    TColor colour;
    unsigned label;
  } kinds[] = {
      {std::make_unique<Durability::AirEnvironment>(), 0.035, TColor(255, 255, 0), 5001},
      {std::make_unique<Durability::SplashEnvironment>(), 0.075, TColor(128, 128, 0), 5002},
      {std::make_unique<Durability::TidalEnvironment>(), 0.035, TColor(0, 0, 255), 5004},
      {std::make_unique<Durability::LowWaterEnvironment>(), 0.075, TColor(255, 0, 0), 5003},
      {std::make_unique<Durability::ImmersionEnvironment>(), 0.035, TColor(0, 0, 128), 5005},
      {std::make_unique<Durability::SoilEnvironment>(), 0.015, TColor(0, 128, 0), 5006},
  };
  for (const auto &k : kinds) {
    const std::unique_ptr<Durability::Environment> copy(k.e->Clone());
    for (const Durability::Environment *e : {k.e.get(), copy.get()}) {
      EXPECT_NEAR(e->MeanCorrosionRate().Value() / kMmPerYear, k.rate, 1e-6 * k.rate) << k.label;
      EXPECT_EQ(e->MeanCorrosionRate().Units(), "mm/yr");
      EXPECT_EQ(e->Colour(), k.colour) << k.label;
      EXPECT_EQ(e->LabelId(), k.label);
      EXPECT_EQ(KindOf(*e), KindOf(*k.e));
    }
  }
  // 0.015 mm/yr = 0.015e-3 m / 31 536 000 s.
  EXPECT_NEAR(Durability::SoilEnvironment().MeanCorrosionRate().Value(), 4.7565e-13, 1e-17);
  EXPECT_EQ(BastraString(5006), "Soil: ");
  EXPECT_EQ(BastraString(5003), "Low water: ");
}

TEST(Strata, BothFacesAddUpAndCopiesAreDeep) {
  auto rate = [](Durability::Environment *a, Durability::Environment *b) {
    return Durability::Stratum(Length(0.0), Length(1.0), a, b).MeanCorrosionRate().Value() / kMmPerYear;
  };
  EXPECT_NEAR(rate(new Durability::SoilEnvironment, new Durability::ImmersionEnvironment), 0.05, 1e-7);
  EXPECT_NEAR(rate(new Durability::LowWaterEnvironment, new Durability::LowWaterEnvironment), 0.15, 1e-7);
  EXPECT_NEAR(rate(new Durability::AirEnvironment, new Durability::AirEnvironment), 0.07, 1e-7);

  auto original = std::make_unique<Durability::Stratum>(Length(2.0), Length(3.5), new Durability::TidalEnvironment,
                                                        new Durability::SoilEnvironment);
  std::unique_ptr<Durability::Stratum> copy(original->Clone());
  original.reset();
  EXPECT_EQ(copy->Top().Depth().Value(), 2.0);
  EXPECT_EQ(copy->Bottom().Depth().Value(), 3.5);
  EXPECT_EQ(KindOf(copy->GetEnvironment(0)), "Tidal");
  EXPECT_EQ(KindOf(copy->GetEnvironment(1)), "Soil");
  EXPECT_EQ(KindOf(copy->GetEnvironment(7)), "Soil");
}

TEST_F(DurabilityTest, WallInSoilWithoutWater) {
  Build(1.0, 12.0, 5.0);
  Durability d(&stage, nullptr, nullptr);
  d.Calculate();
  EXPECT_EQ(Bands(d), (std::vector<Band>{{-1, 0, "Air", "Air"}, {0, 5, "Soil", "Air"}, {5, 12, "Soil", "Soil"}}));
  ASSERT_TRUE(d.LargestMeanCorrosionRate());
  EXPECT_NEAR(d.LargestMeanCorrosionRate()->Value() / kMmPerYear, 0.07, 1e-7);
  EXPECT_EQ(Texts(d), (std::vector<std::string>{"Compiling nodes...", "Created 4 nodes at: -1m, 0m, 5m, 12m"}));
  // Calculating again replaces the strata.
  d.Calculate();
  EXPECT_EQ(Bands(d).size(), 3u);
}

TEST_F(DurabilityTest, WaterTableOnTheExcavatedSide) {
  Build(1.0, 12.0, 5.0);
  AddWater(std::make_unique<HydrostaticWaterTable>("WT", Length(3.0), true, WaterTable::Pressure(0.0),
                                                   WaterTable::def_density),
           1);
  Durability d(&stage, nullptr, nullptr);
  d.Calculate();
  EXPECT_EQ(Bands(d), (std::vector<Band>{{-1, 0, "Air", "Air"},
                                         {0, 3, "Soil", "Air"},
                                         {3, 5, "Soil", "Immersion"},
                                         {5, 12, "Soil", "Soil"}}));
  EXPECT_NEAR(d.LargestMeanCorrosionRate()->Value() / kMmPerYear, 0.07, 1e-7);
}

// Ground below a dry table holds no water: the face there is in air (or in
// soil below the ground), never immersed. On the excavated side water
// stands from 2 m down to a dry table at 4 m.
TEST_F(DurabilityTest, ADryTableIsNoWater) {
  Build(1.0, 12.0, 5.0);
  AddWater(std::make_unique<DryWaterTable>("Dry", Length(-0.5)), 0);
  AddWater(std::make_unique<HydrostaticWaterTable>("WT", Length(2.0), true, WaterTable::Pressure(0.0),
                                                   WaterTable::def_density),
           1);
  AddWater(std::make_unique<DryWaterTable>("Dry", Length(4.0)), 1);
  Durability d(&stage, nullptr, nullptr);
  d.Calculate();
  EXPECT_EQ(Bands(d), (std::vector<Band>{{-1, -0.5, "Air", "Air"},
                                         {-0.5, 0, "Air", "Air"},
                                         {0, 2, "Soil", "Air"},
                                         {2, 4, "Soil", "Immersion"},
                                         {4, 5, "Soil", "Air"},
                                         {5, 12, "Soil", "Soil"}}));
}

TEST_F(DurabilityTest, TideZonesAreClassedAboveTheMeanLevelToo) {
  // Mean 2 m; spring high 0.5, neap high 1, neap low 3, spring low 3.5 m.
  Build(1.0, 12.0, 6.0);
  AddWater(std::make_unique<TidalWaterTable>("Tide", Length(2.0), Length(0.5), Length(1.0), Length(3.0),
                                             Length(3.5), WaterTable::def_density),
           1);
  Durability d(&stage, nullptr, nullptr);
  d.Calculate();
  EXPECT_EQ(Bands(d), (std::vector<Band>{{-1, 0, "Air", "Splash"},
                                         {0, 0.5, "Soil", "Splash"},
                                         {0.5, 1, "Soil", "Tidal"},
                                         {1, 2, "Soil", "Tidal"},
                                         {2, 3, "Soil", "Tidal"},
                                         {3, 3.5, "Soil", "LowWater"},
                                         {3.5, 6, "Soil", "Immersion"},
                                         {6, 12, "Soil", "Soil"}}));
  // Air with splash above the ground: 0.035 + 0.075.
  EXPECT_NEAR(d.LargestMeanCorrosionRate()->Value() / kMmPerYear, 0.11, 1e-7);
}

TEST_F(DurabilityTest, AStillWaterTableAboveKeepsTheTideZonesBelowIt) {
  // A standing table at 0.25 m lies above the band from 0.25 m to the
  // mean: that band is immersed, not splashed.
  Build(1.0, 12.0, 6.0);
  AddWater(std::make_unique<TidalWaterTable>("Tide", Length(2.0), Length(0.5), Length(1.0), Length(3.0),
                                             Length(3.5), WaterTable::def_density),
           1);
  AddWater(std::make_unique<HydrostaticWaterTable>("Perched", Length(0.25), true, WaterTable::Pressure(0.0),
                                                   WaterTable::def_density),
           1);
  Durability d(&stage, nullptr, nullptr);
  d.Calculate();
  const std::vector<Band> bands = Bands(d);
  ASSERT_EQ(bands.size(), 9u);
  EXPECT_EQ(bands[1], (Band{0, 0.25, "Soil", "Splash"}));
  EXPECT_EQ(bands[2], (Band{0.25, 0.5, "Soil", "Immersion"}));
  EXPECT_EQ(bands[4], (Band{1, 2, "Soil", "Immersion"}));
  EXPECT_EQ(bands[5], (Band{2, 3, "Soil", "Tidal"}));
}

TEST_F(DurabilityTest, MarineWallInTheLowWaterZoneOnBothFaces) {
  // Water above both ground surfaces: tides at -3.5, -3, -1 and -0.5 m
  // about a mean of -2 m, the wall 4 m above the datum.
  Build(4.0, 10.0, 0.0);
  for (int side = 0; side <= 1; ++side)
    AddWater(std::make_unique<TidalWaterTable>("Sea", Length(-2.0), Length(-3.5), Length(-3.0), Length(-1.0),
                                               Length(-0.5), WaterTable::def_density),
             side);
  Durability d(&stage, nullptr, nullptr);
  d.Calculate();
  const std::vector<Band> bands = Bands(d);
  ASSERT_FALSE(bands.empty());
  EXPECT_EQ(bands.front(), (Band{-4, -3.5, "Splash", "Splash"}));
  EXPECT_NEAR(d.LargestMeanCorrosionRate()->Value() / kMmPerYear, 0.15, 1e-7);
  bool lowWaterTwice = false;
  for (const Band &b : bands) lowWaterTwice |= b == Band{-1, -0.5, "LowWater", "LowWater"};
  EXPECT_TRUE(lowWaterTwice);
}

TEST_F(DurabilityTest, NodesBelowTheToeAreListedButMakeNoStratum) {
  // The layer tops at 0 and 14 m, a water table at 13 m: below the 10 m
  // toe. The layer top at 0 and the datum are one node.
  Build(0.0, 10.0, 4.0);
  layers[0]->Thickness(Length(14.0));
  auto deep = std::make_unique<DrainedLayer>("Deep", Length(5.0), Angle(0.0), Layer::Ratio(1.0), nullptr);
  holes[0]->AddLayer(deep.get());
  AddWater(std::make_unique<HydrostaticWaterTable>("WT", Length(13.0), true, WaterTable::Pressure(0.0),
                                                   WaterTable::def_density),
           0);
  Durability d(&stage, nullptr, nullptr);
  d.Calculate();
  EXPECT_EQ(Bands(d), (std::vector<Band>{{0, 4, "Soil", "Air"}, {4, 10, "Soil", "Soil"}}));
  EXPECT_EQ(Texts(d).back(), "Created 5 nodes at: 0m, 4m, 10m, 13m, 14m");
}

TEST_F(DurabilityTest, NodesAreWrittenInMetresWhateverTheirSymbol) {
  // Lengths given in millimetres still list as metres.
  Build(1.0, 3.0, 0.0);
  wall->Height(Length(3000.0, SIUnits<double>::mm));
  Durability d(&stage, nullptr, nullptr);
  d.Calculate();
  EXPECT_EQ(Texts(d).back(), "Created 3 nodes at: -1m, 0m, 3m");
}

TEST_F(DurabilityTest, AStageWithoutAWallHasNoStrataAndNoRate) {
  Durability d(&stage, nullptr, nullptr);
  d.Calculate();
  EXPECT_TRUE(Bands(d).empty());
  EXPECT_FALSE(d.LargestMeanCorrosionRate());
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(800, 600)));
  TRect rect(0, 0, 800, 600);
  d.Draw(dc, true, rect, Ratio(20.0), OutputParams());
  const std::vector<std::string> texts = dc.Recording()->Texts();
  for (const std::string &t : texts) EXPECT_EQ(t.find("Largest"), std::string::npos) << t;
  EXPECT_EQ(texts.size(), 6u);  // the legend still lists the six kinds
}

TEST_F(DurabilityTest, DrawingBarsTextAndLegend) {
  Build(1.0, 12.0, 5.0);
  Durability d(&stage, nullptr, nullptr);
  d.Calculate();
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  const TPen pen = dc.GetPen();
  TRect rect(0, 0, 2000, 2000);
  d.Draw(dc, true, rect, Ratio(20.0), OutputParams());
  TRecordingSurface &rec = *dc.Recording();

  // Six bars: at scale 20, Air 0.035 mm/yr is 0.7 m = 70 units, Soil 30;
  // the retained face's to the left of the wall line.
  const auto bars = rec.OfKind(TRecordingSurface::Polygon_);
  ASSERT_EQ(bars.size(), 6u);
  const struct {
    int left, right, top, bottom;
    TColor colour;
  } expected[] = {
      {-70, 0, 100, 0, TColor(255, 255, 0)},     {0, 70, 100, 0, TColor(255, 255, 0)},
      {-30, 0, 0, -500, TColor(0, 128, 0)},      {0, 70, 0, -500, TColor(255, 255, 0)},
      {-30, 0, -500, -1200, TColor(0, 128, 0)},  {0, 30, -500, -1200, TColor(0, 128, 0)},
  };
  for (std::size_t i = 0; i < bars.size(); ++i) {
    int l = 0, r = 0, t = -100000, b = 100000;
    for (const TPoint &p : bars[i].points) {
      l = std::min(l, p.x);
      r = std::max(r, p.x);
      t = std::max(t, p.y);
      b = std::min(b, p.y);
    }
    EXPECT_EQ(l, expected[i].left) << i;
    EXPECT_EQ(r, expected[i].right) << i;
    EXPECT_EQ(t, expected[i].top) << i;
    EXPECT_EQ(b, expected[i].bottom) << i;
    EXPECT_EQ(bars[i].state.brush.GetColor(), expected[i].colour) << i;
    EXPECT_EQ(bars[i].state.pen.GetWidth(), 10) << i;
  }

  const std::vector<std::string> texts = rec.Texts();
  // The text block's two lines, then one entry per kind.
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0], "Largest mean corrosion rate is:");
  EXPECT_EQ(texts[1], "0.070 mm/yr");
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.end()),
            (std::vector<std::string>{"Air: 0.035 mm/yr", "Splash: 0.075 mm/yr", "Tidal: 0.035 mm/yr",
                                      "Low water: 0.075 mm/yr", "Immersion: 0.035 mm/yr", "Soil: 0.015 mm/yr"}));
  // The swatches stand one below the other, 4/3 of a swatch apart.
  const auto boxes = rec.OfKind(TRecordingSurface::Rectangle_);
  ASSERT_EQ(boxes.size(), 7u);  // the frame, then one swatch per kind
  const int h = boxes[1].rect.Height();
  EXPECT_GT(h, 0);
  for (std::size_t i = 2; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].rect.top, boxes[i - 1].rect.top - 4 * h / 3);
  EXPECT_EQ(boxes[6].state.brush.GetColor(), TColor(0, 128, 0));
  // The pen the device context held is back.
  EXPECT_EQ(dc.GetPen().GetWidth(), pen.GetWidth());
  EXPECT_EQ(dc.GetPen().GetColor(), pen.GetColor());
}

TEST_F(DurabilityTest, ImperialDrawingShowsInchesPerYear) {
  Build(1.0, 12.0, 5.0);
  Durability d(&stage, nullptr, nullptr);
  d.Calculate();
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  TRect rect(0, 0, 2000, 2000);
  d.Draw(dc, false, rect, Ratio(20.0), OutputParams(Length(0.0), false));
  const std::vector<std::string> texts = dc.Recording()->Texts();
  ASSERT_EQ(texts.size(), 8u);
  // 0.07 mm/yr = 0.002756 in/year; 0.015 mm/yr = 0.000591.
  EXPECT_EQ(texts[1], "0.003 in/year");
  EXPECT_EQ(texts[7], "Soil: 0.001 in/year");
}

TEST_F(DurabilityTest, RecordHoldsTheCalculationPartOnly) {
  // Without boreholes: a stage read alone does not free the layers that
  // its boreholes' records bring (the document owns layers).
  Build(1.0, 12.0, 5.0, false);
  Durability d(&stage, nullptr, nullptr);
  d.Calculate();
  omemstream os;
  Durability::writePtr(os, &d);
  imemstream is(os.Buffer());
  Durability *back = nullptr;
  Durability::readPtr(is, back);
  std::unique_ptr<Durability> own(back);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(is.AtEnd());
  EXPECT_TRUE(Bands(*back).empty());
  EXPECT_FALSE(back->LargestMeanCorrosionRate());
  EXPECT_TRUE(back->GetMessages().empty());
  ASSERT_NE(back->GetStage(), nullptr);
  EXPECT_EQ(back->GetStage()->WallHeight().Value(), 12.0);
  EXPECT_EQ(back->GetDesignStandard(), nullptr);
  // Worked out again from the stage it read.
  back->Calculate();
  EXPECT_EQ(Bands(*back), Bands(d));
  ExpectHostileStreamsRefused(os.Buffer(), [](const std::string &bytes) {
    imemstream in(bytes);
    Durability *p = nullptr;
    Durability::readPtr(in, p);
    delete p;
  });
}

}  // namespace
