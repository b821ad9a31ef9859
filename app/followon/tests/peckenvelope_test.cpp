// Peck's apparent-pressure envelopes and the prop loads they give, against
// loads worked by hand from Peck (1969) and Terzaghi, Peck & Mesri (1996):
// H = 10 m, props at 2, 5 and 8 m, sigma_v(H) = 200 kPa, cu = 40 kPa (N = 5);
// and the envelopes of a stage calculated under BS 8002, whose unplanned
// excavation puts the model's formation below H.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../stage/tests/stagetest.h"
#include "bastramodule.h"
#include "bs8002.h"
#include "designoptions.h"
#include "earthprcommands.h"
#include "exceptions.h"
#include "followoncommands.h"
#include "interface.h"
#include "peckenvelope.h"
#include "proploadenvelope.h"
#include "record_checks.h"
#include "sheetpilewall.h"

namespace {

using namespace peck;

const Length H{10.0};
const Pressure kSigmaV{200e3};
const Pressure kCu{40e3};
const double kInf = HUGE_VAL;

// The pore pressure below a hydrostatic level zw.
Pressure Hydrostatic(const Length &z, const Length &zw) {
  return Pressure(9.80665e3 * std::max(0.0, z.Value() - zw.Value()));
}

std::vector<double> LoadsKN(Kind kind, const Pressure &max, const std::vector<double> &props,
                            const Length &zw = Length(kInf), double wallTop = 0.0) {
  std::vector<Length> depths;
  for (double d : props) depths.push_back(Length(d));
  const Zones zones = TributaryZones(depths, H);
  auto dpl = [&](const Length &z) { return EarthDPL(kind, max, z, H) + WaterDPL(kind, z, Hydrostatic(z, zw)); };
  std::vector<double> kN;
  for (const Force &f : PropLoads(zones, Length(wallTop), dpl, Breaks(kind, H, zw))) kN.push_back(f.Value() / 1e3);
  return kN;
}

void ExpectLoads(const std::vector<double> &got, const std::vector<double> &want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "prop " << i;
}

TEST(PeckEnvelope, ClayMaximaFollowPeck) {
  EXPECT_DOUBLE_EQ(StabilityNumber(kSigmaV, kCu).Value(), 5.0);
  EXPECT_DOUBLE_EQ(StiffClayMaxDPL(kSigmaV, kCu).Value(), 80e3);
  // m = 0.4: 200 - 4 x 0.4 x 40 = 136 kPa.
  EXPECT_DOUBLE_EQ(SoftClayMaxDPL(kSigmaV, kCu, true).Value(), 136e3);
  // m = 1: 1 - 4/5 = 0.2, held at Peck's floor of 0.3.
  EXPECT_DOUBLE_EQ(SoftClayMaxDPL(kSigmaV, kCu, false).Value(), 60e3);
  EXPECT_NEAR(SoftClayFactor(Ratio(6.0), true).Value(), 1.0 - 1.6 / 6.0, 1e-15);
  EXPECT_DOUBLE_EQ(SoftClayFactor(Ratio(10.0), false).Value(), 0.6);
}

TEST(PeckEnvelope, StabilityNumberLimitsAreStrict) {
  // N = 4: soft clay refused; N = 6: stiff clay refused; both sides usable.
  const std::string soft = ThrownMessage<Exception>([] { SoftClayMaxDPL(Pressure(160e3), kCu, true); });
  EXPECT_EQ(soft, BastraString(1312));
  EXPECT_NO_THROW(StiffClayMaxDPL(Pressure(160e3), kCu));
  const std::string stiff = ThrownMessage<Exception>([] { StiffClayMaxDPL(Pressure(240e3), kCu); });
  EXPECT_EQ(stiff, BastraString(1313));
  EXPECT_NO_THROW(SoftClayMaxDPL(Pressure(240e3), kCu, true));
  for (double cu : {0.0, -1.0, double(NAN)})
    EXPECT_EQ(ThrownMessage<Exception>([&] { StabilityNumber(kSigmaV, Pressure(cu)); }), BastraString(1326)) << cu;
}

TEST(PeckEnvelope, ShapesOverTheRetainedHeight) {
  const Pressure max{80e3};
  const struct {
    double z, stiff, soft;
  } rows[] = {{-1.0, 0, 0}, {0.0, 0, 0}, {1.0, 32e3, 32e3}, {2.5, 80e3, 80e3}, {7.5, 80e3, 80e3},
              {8.75, 40e3, 80e3}, {10.0, 0, 80e3}, {10.5, 0, 0}};
  for (const auto &r : rows) {
    EXPECT_NEAR(EarthDPL(Kind::StiffClay, max, Length(r.z), H).Value(), r.stiff, 1e-9) << r.z;
    EXPECT_NEAR(EarthDPL(Kind::SoftClay, max, Length(r.z), H).Value(), r.soft, 1e-9) << r.z;
    EXPECT_EQ(WaterDPL(Kind::StiffClay, Length(r.z), Pressure(1e5)).Value(), 0.0);
  }
  EXPECT_EQ(EarthDPL(Kind::Sand, max, Length(-0.5), H).Value(), 0.0);
  EXPECT_EQ(EarthDPL(Kind::Sand, max, Length(0.0), H).Value(), 80e3);
}

TEST(PeckEnvelope, SandTakesEffectiveStressAndAddsTheWaterOnce) {
  const double gw = 9.80665e3;
  EXPECT_NEAR(SandMaxDPL(Ratio(0.3), kSigmaV, Hydrostatic(H, Length(kInf))).Value(), 39e3, 1e-9);
  // Water at 4 m, sigma_v(H) 192 kPa: 0.195 x (192 - 6 gamma_w).
  const Pressure max = SandMaxDPL(Ratio(0.3), Pressure(192e3), Hydrostatic(H, Length(4.0)));
  EXPECT_NEAR(max.Value(), 0.195 * (192e3 - 6.0 * gw), 1e-6);
  EXPECT_NEAR(max.Value(), 25.97e3, 5.0);
  // A water table at or below H takes nothing off.
  EXPECT_NEAR(SandMaxDPL(Ratio(0.3), kSigmaV, Hydrostatic(H, H)).Value(), 39e3, 1e-9);
  EXPECT_EQ(WaterDPL(Kind::Sand, Length(3.0), Hydrostatic(Length(3.0), Length(4.0))).Value(), 0.0);
  EXPECT_NEAR(WaterDPL(Kind::Sand, Length(7.0), Hydrostatic(Length(7.0), Length(4.0))).Value(), 3.0 * gw, 1e-9);
  // Water above the surface: the water part starts at the surface.
  EXPECT_EQ(WaterDPL(Kind::Sand, Length(-0.5), Hydrostatic(Length(-0.5), Length(-1.0))).Value(), 0.0);
  EXPECT_NEAR(WaterDPL(Kind::Sand, Length(0.0), Hydrostatic(Length(0.0), Length(-1.0))).Value(), gw, 1e-9);
  // Props at 2, 5, 8 m: zones 0-3.5, 3.5-6.5, 6.5-9 m of 25.97 kPa plus
  // the water triangle/trapezia below 4 m.
  const double m = max.Value() / 1e3, w = gw / 1e3;
  ExpectLoads(LoadsKN(Kind::Sand, max, {2, 5, 8}, Length(4.0)),
              {3.5 * m, 3.0 * m + w * 2.5 * 2.5 / 2.0, 2.5 * m + w * (2.5 + 5.0) / 2.0 * 2.5});
}

TEST(PeckEnvelope, PropLoadsOfTheWorkedExample) {
  const struct {
    Kind kind;
    double max;
    std::vector<double> props, loads;
  } cases[] = {
      {Kind::StiffClay, 80e3, {2, 5, 8}, {180, 240, 164}},
      {Kind::SoftClay, 136e3, {2, 5, 8}, {306, 408, 340}},
      // A second support at 5 m shares the zone: the loads are unchanged.
      {Kind::StiffClay, 80e3, {2, 5, 5, 8}, {180, 240, 164}},
      {Kind::SoftClay, 136e3, {8, 5, 2, 5}, {306, 408, 340}},
      // A support below H carries nothing; the 8 m prop's zone reaches 9 m.
      {Kind::StiffClay, 80e3, {2, 8, 13}, {300, 284}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.props.size());
    ExpectLoads(LoadsKN(c.kind, Pressure(c.max), c.props), c.loads);
  }
  // The wall top above the ground adds nothing: the envelope starts at 0.
  ExpectLoads(LoadsKN(Kind::StiffClay, Pressure(80e3), {2, 5, 8}, Length(kInf), -1.0), {180, 240, 164});
}

TEST(PeckEnvelope, TributaryZonesIgnoreSupportsAtOrBelowTheExcavationLevel) {
  const Zones z = TributaryZones({Length(13.0), Length(2.0), Length(10.0), Length(8.0), Length(2.0)}, H);
  ASSERT_EQ(z.depths.size(), 2u);
  EXPECT_EQ(z.depths[0].Value(), 2.0);
  EXPECT_EQ(z.depths[1].Value(), 8.0);
  ASSERT_EQ(z.boundaries.size(), 2u);
  EXPECT_EQ(z.boundaries[0].Value(), 5.0);
  EXPECT_EQ(z.boundaries[1].Value(), 9.0);
  ASSERT_EQ(z.ignored.size(), 2u);
  EXPECT_EQ(z.ignored[0].Value(), 10.0);
  EXPECT_EQ(z.ignored[1].Value(), 13.0);
  EXPECT_TRUE(TributaryZones({Length(11.0)}, H).depths.empty());
  const Zones nan = TributaryZones({Length(NAN), Length(4.0)}, H);
  ASSERT_EQ(nan.depths.size(), 1u);
  EXPECT_EQ(nan.boundaries[0].Value(), 7.0);
  EXPECT_EQ(nan.ignored.size(), 1u);
  EXPECT_EQ(NoLoadWarning(Length(13.0)), BastraString(1315) + "13.00 m");
}

TEST(PeckEnvelope, AutomaticChoice) {
  const struct {
    int choice;
    double p, cu;
    int kind;  // -1: refused with 1323, -2: with 1325
  } rows[] = {
      {1, 0.9, 10e3, 0}, {2, 0.0, 10e3, 1}, {3, 0.0, 100e3, 2}, {4, 0.0, 0, -2}, {-1, 0.0, 0, -2},
      {0, 0.0, 0, 0},    {0, 0.3333, 0, 0}, {0, 0.5, 0, -1},    {0, 0.6667, 0, -1},
      {0, 0.8, 40e3, 2}, {0, 0.8, 75e3, 1}, {0, 0.8, 50e3, -1}, {0, 1.0, 20e3, 2},
  };
  for (const auto &r : rows) {
    int asked = 0;
    auto cu = [&] {
      ++asked;
      return Pressure(r.cu);
    };
    if (r.kind >= 0) {
      EXPECT_EQ(static_cast<int>(ChooseEnvelope(r.choice, r.p, cu)), r.kind) << r.choice << " " << r.p;
    } else {
      const std::string text = ThrownMessage<Exception>([&] { ChooseEnvelope(r.choice, r.p, cu); });
      EXPECT_EQ(text, BastraString(r.kind == -1 ? 1323 : 1325)) << r.choice << " " << r.p;
    }
    // The strength is asked for only of a clay profile chosen automatically.
    EXPECT_EQ(asked, r.choice == 0 && r.p > 0.6667 ? 1 : 0) << r.choice << " " << r.p;
  }
}

}  // namespace

namespace {

// BS 8002 (Amendment 2) with its unplanned excavation, 10 % of the height
// below the lowest support: a plain cut H deep propped at 1, 2 and 3 m
// behind a smooth 15 m sheet-pile wall (Rankine's coefficients), so that the earth pressures' formation
// lies at H + 0.1 (H - 3) (6.3 m for H = 6 m) and H itself is no node of
// their model unless a layer boundary or a water table puts one there. One
// soil, gamma 18 / 20 kN/m3, on both sides, entered as layers of the given
// thicknesses and a last one down to 30 m.
struct StandardCut {
  StandardCut(Soil *soil, bool undrained, double H, const std::vector<double> &parts, WaterTable *water = nullptr) {
    using stagetest::M;
    stage.Add(static_cast<Ground *>(o.Keep(stagetest::NewGround())));
    for (int side = 0; side < 2; ++side) {
      auto *borehole = o.Keep(new Borehole("Borehole " + std::to_string(side)));
      double top = 0;
      auto layer = [&](double thickness) {
        const std::string name = "Layer " + std::to_string(side) + "." + std::to_string(top);
        borehole->AddLayer(o.Keep(
            !undrained
                ? static_cast<Layer *>(new DrainedLayer(name, M(thickness), Angle(0.0), Layer::Ratio(1.0), soil))
                : static_cast<Layer *>(new UndrainedLayer(name, M(thickness), Angle(0.0), Layer::def_OCR, soil))));
        top += thickness;
      };
      for (double t : parts) layer(t);
      layer(30 - top);
      stage.Add(borehole, side);
    }
    auto *wall = o.Keep(new SheetPileWall("Wall 1", M(15), M(0), nullptr, nullptr));
    wall->SetInterface(stagetest::NewSmoothInterface());
    stage.Add(static_cast<Wall *>(wall), 0);
    stage.Add(static_cast<Excavation *>(o.Keep(stagetest::NewExcavation(H))));
    if (water) stage.Add(o.Keep(water), 0);
    for (double d : {1.0, 2.0, 3.0}) {
      auto *p = o.Keep(stagetest::NewProp(d, "Prop " + std::to_string(d)));
      stage.Add(static_cast<HorizontalProp *>(p));
      props.push_back(p);
    }
    stage.ClearMessages();
  }
  ~StandardCut() { stage.EraseCommands(); }
  // The earth pressures as built, then Peck's envelope of the given kind;
  // null (and the failure told) when either fails.
  const PropLoadEnvelope *Envelope(int kind) {
    options.PropLoadEnvelopeChoice(kind);
    for (int number : {2, 8}) {
      Stage::CalcCommand *command =
          number == 2 ? new Stage::CalcEarthPrAsBuilt(stage, &standard, nullptr, OutputParams())
                      : CreateFollowOnCommand(number, stage, &standard, &options, OutputParams());
      stage.AddCommand(number, command);
      try {
        command->Run();
      } catch (const Exception &e) {
        ADD_FAILURE() << "command " << number << ": " << e.why();
        return nullptr;
      }
    }
    return stage.GetPropLoadEnvelope();
  }
  stagetest::Objects o;
  Stage stage{"Stage 1", true};
  BS8002Amd2NoMinimumSurcharge standard;
  DesignOptions options;
  std::vector<const Support *> props;
};

constexpr double kDeg = 3.14159265358979323846 / 180;
const double kGammaW = 9.80665e3;

}  // namespace

// Peck's sand envelope, 0.65 Ka sigma'_v(H), over 0 to H exactly. By hand:
// phi'_d = atan(tan 30 / 1.2) = 25.693 deg, Ka = (1 - sin phi'_d) / (1 +
// sin phi'_d) = 0.39513 (the standard's Kerisel-Absi tables give 0.39521
// for the smooth wall), sigma_v(6 m) = 18 x 6 = 108 kPa, so 0.65 x 0.3951 x
// 108 = 27.74 kPa; each prop carries it over its zone (0-1.5, 1.5-2.5,
// 2.5-4.5 m). The sand entered in one layer gives what it gives in two
// parted at 6 m (a node at H), and H a hair either side of that boundary,
// or of a water table at 6 m (below it the effective weight is 20 -
// gamma_w), gives 0.65 Ka sigma'_v(H) with the same Ka.
TEST(PecksEnvelopeOfAStage, SandUnderAnUnplannedExcavationIsTakenToTheExcavationDepth) {
  const double phid = std::atan(std::tan(30 * kDeg) / 1.2);
  const double rankine = (1 - std::sin(phid)) / (1 + std::sin(phid));
  EXPECT_NEAR(rankine, 0.39513, 5e-6);
  EXPECT_NEAR(0.65 * rankine * 108e3, 27.74e3, 5);
  const double hair = 1e-7;
  const struct Case {
    const char *name;
    double H;
    std::vector<double> parts;
    bool water;
  } cases[] = {
      {"two layers parted at H", 6, {6}, false},
      {"one layer", 6, {}, false},
      {"H a hair above the boundary", 6 - hair, {6}, false},
      {"H a hair below the boundary", 6 + hair, {6}, false},
      {"H a hair above the water table", 6 - hair, {}, true},
      {"H a hair below the water table", 6 + hair, {}, true},
  };
  double Ka = 0;  // of the first case, where H is a node
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Sand sand("Sand", 3, 0, Soil::Peak, Sand::Weight_t(18e3), Sand::Weight_t(20e3), Angle(30.0), Pressure(0));
    StandardCut cut(&sand, false, c.H, c.parts, c.water ? stagetest::NewWaterTable(6) : nullptr);
    const auto *e = dynamic_cast<const PecksSandEnvelope *>(cut.Envelope(DesignOptions::SandEnvelope));
    ASSERT_NE(e, nullptr);
    if (Ka == 0) {
      Ka = e->AverageKa().Value();
      EXPECT_NEAR(Ka, rankine, 1e-4);
      EXPECT_NEAR(e->MaxDPL().Value(), 27.74e3, 10);
    }
    const double below = std::max(0.0, c.H - 6);
    const double effective = 18e3 * (c.H - below) + (c.water ? 20e3 - kGammaW : 18e3) * below;
    const double dpl = 0.65 * Ka * effective;
    EXPECT_NEAR(e->AverageKa().Value(), Ka, 1e-9);
    EXPECT_NEAR(e->MaxDPL().Value(), dpl, 1e-3);
    const double zones[] = {1.5, 1.0, 2.0};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(e->PropLoadOf(cut.props[i]).Value(), dpl * zones[i], 1e-2) << i;
  }
}

// The clay envelopes from sigma_v(H) = 18 x 6 = 108 kPa and the design
// strength cu / 1.5 (BS 8002's factor on the undrained strength), its
// average over 0 to 6 m:
// - stiff clay, cu 100 kPa (N = 108 / 66.7 = 1.62): 0.4 x 108 = 43.2 kPa;
// - soft clay, cu 30 kPa (design 20 kPa, N = 5.4): 108 - 4 x 0.4 x 20 =
//   76 kPa;
// - soft clay, cu 20 kPa at the surface rising 2 kPa/m: the average design
//   strength (20 + 2 x 3) / 1.5 = 17.333 kPa, N = 6.23, 108 - 1.6 x 17.333
//   = 80.267 kPa.
TEST(PecksEnvelopeOfAStage, ClayUnderAnUnplannedExcavationIsTakenToTheExcavationDepth) {
  const struct Case {
    int kind;
    double cu, rise, averageCu, dpl;
  } cases[] = {
      {DesignOptions::StiffClayEnvelope, 100e3, 0, 100e3 / 1.5, 43.2e3},
      {DesignOptions::SoftClayEnvelope, 30e3, 0, 20e3, 76e3},
      {DesignOptions::SoftClayEnvelope, 20e3, 2e3, 26e3 / 1.5, 108e3 - 1.6 * 26e3 / 1.5},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.averageCu);
    Clay clay("Clay", 1, 0, Soil::Peak, Clay::Weight_t(18e3), Clay::Weight_t(20e3), Angle(0.0), Pressure(0.0),
              Pressure(c.cu), Clay::Weight_t(c.rise), Length(0.0), false);
    StandardCut cut(&clay, true, 6, {});
    const auto *e = dynamic_cast<const PecksClayEnvelope *>(cut.Envelope(c.kind));
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->AverageUndrainedStrength().Value(), c.averageCu, 1e-6);
    EXPECT_NEAR(e->VertTotalStressAtExcavation().Value(), 108e3, 1e-6);
    EXPECT_NEAR(e->MaxDPL().Value(), c.dpl, 1e-3);
  }
}
