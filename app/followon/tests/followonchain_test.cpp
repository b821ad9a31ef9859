// The follow-on commands over earth pressures worked out from a real stage:
// a 10 m excavation in uniform clay (unit weight 20 kN/m3, cu 40 kPa, no
// water, no surcharge) with props at 2, 5 and 8 m, so that the vertical
// total stress at the formation is gamma H = 200 kPa on the retained side
// and the stability number 5. The envelopes and the base-heave factor are
// then hand-worked from Peck's and Skempton's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../stage/tests/stagetest.h"
#include "bastramodule.h"
#include "designoptions.h"
#include "earthpressures.h"
#include "exceptions.h"
#include "followoncommands.h"
#include "interface.h"
#include "message.h"
#include "sheetpilesection.h"
#include "sheetpilewall.h"
#include "stress.h"

using namespace stagetest;

namespace {

using Pressure = Stage::Pressure;
using UnitWeight = Stage::UnitWeight;

// The earth pressures up to the solution, which these results do not read.
class UnsolvedEarthPressures : public EarthPressures {
 public:
  using EarthPressures::EarthPressures;
  EarthPressures *Clone() const override { return new UnsolvedEarthPressures(*this); }
  void Solve() override {}
  void CalcStructuralForces() override {}
  bool IsInEquilibrium() const override { return true; }
  Moment OutOfBalanceMoment() const override { return Moment(0.0); }
};

// Command 2 holding earth pressures worked out for its stage.
class AsBuilt : public Stage::CalcEarthPr {
 public:
  explicit AsBuilt(Stage &stage) : CalcEarthPr(stage, 1258, nullptr, nullptr, OutputParams()) {
    auto *e = new UnsolvedEarthPressures(2, &stage, nullptr, nullptr);
    SetEarthPressures(e);
    e->Calculate(false);
  }
  void Execute() override {}
};

struct ClaySite {
  explicit ClaySite(std::vector<double> depths = {2.0, 5.0, 8.0}) {
    clay = std::make_unique<Clay>("Clay", 1, 0, Soil::Peak, UnitWeight(20e3), UnitWeight(20e3), Angle(0.0),
                                  Pressure(0.0), Pressure(40e3), UnitWeight(0.0), Length(0.0), false);
    stage.Add(static_cast<Ground *>(o.Keep(NewGround())));
    for (int side = 0; side < 2; ++side) {
      auto *b = o.Keep(new Borehole("Borehole " + std::to_string(side)));
      b->AddLayer(o.Keep(new UndrainedLayer("Clay " + std::to_string(side), M(30), Angle(0.0), Layer::def_OCR,
                                            clay.get())));
      stage.Add(b, side);
    }
    stage.Add(static_cast<Wall *>(o.Keep(NewWall(20))), 0);
    stage.Add(static_cast<Excavation *>(o.Keep(new HorizontalExcavation("Excavation 1", M(10), M(20), M(10)))));
    int i = 0;
    for (double d : depths) {
      auto *p = o.Keep(NewProp(d, "Prop " + std::to_string(++i)));
      stage.Add(static_cast<HorizontalProp *>(p));
      props.push_back(p);
    }
    stage.AddCommand(2, new AsBuilt(stage));
    stage.ClearMessages();
  }
  ~ClaySite() { stage.EraseCommands(); }
  // Runs the follow-on command; its messages on failure.
  std::string Run(int number) {
    stage.AddCommand(number, CreateFollowOnCommand(number, stage, nullptr, &options, OutputParams()));
    try {
      stage.GetCommand(number)->Run();
    } catch (const Exception &e) {
      return e.why();
    }
    return {};
  }
  std::unique_ptr<Soil> clay;
  Objects o;
  Stage stage{"Stage 1", true};
  DesignOptions options;
  std::vector<const Support *> props;
};

std::vector<double> LoadsOf(const PropLoadEnvelope &e, const std::vector<const Support *> &props) {
  std::vector<double> loads;
  for (const Support *s : props) loads.push_back(e.PropLoadOf(s).Value() / 1e3);
  return loads;
}

}  // namespace

TEST(FollowOnChain, TheStagesOwnFiguresGivePecksEnvelopes) {
  ClaySite site;
  ASSERT_NE(site.stage.GetEarthPressuresAsBuilt(), nullptr);
  EXPECT_NEAR(site.stage.VertTotalStressAt(M(10), 0).Value(), 200e3, 1e-6);
  EXPECT_NEAR(site.stage.AverageUndrainedStrength(0, M(0), M(10)).Value(), 40e3, 1e-6);

  // The automatic choice: all undrained, cu at most 40 kPa: soft clay,
  // (1 - 0.4 x 4 / 5) x 200 = 136 kPa.
  ASSERT_EQ(site.Run(8), "");
  const PropLoadEnvelope *soft = site.stage.GetPropLoadEnvelope();
  ASSERT_NE(soft, nullptr);
  EXPECT_EQ(soft->StreamableName(), "PecksSoftClayEnvelope");
  EXPECT_NEAR(soft->MaxDPL().Value(), 136e3, 1e-3);
  const auto loads = LoadsOf(*soft, site.props);
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_NEAR(loads[0], 306, 1e-6);
  EXPECT_NEAR(loads[1], 408, 1e-6);
  EXPECT_NEAR(loads[2], 340, 1e-6);
}

TEST(FollowOnChain, StiffClayChosenByTheOptions) {
  ClaySite site;
  site.options.PropLoadEnvelopeChoice(DesignOptions::StiffClayEnvelope);
  ASSERT_EQ(site.Run(8), "");
  const PropLoadEnvelope *stiff = site.stage.GetPropLoadEnvelope();
  ASSERT_NE(stiff, nullptr);
  EXPECT_NEAR(stiff->MaxDPL().Value(), 80e3, 1e-3);
  const auto loads = LoadsOf(*stiff, site.props);
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_NEAR(loads[0], 180, 1e-6);
  EXPECT_NEAR(loads[1], 240, 1e-6);
  EXPECT_NEAR(loads[2], 164, 1e-6);
}

// H 10 m under a 10 m by 20 m plan: Nc = 5 (1 + 0.2 x 0.5)(1 + 0.2 x 1) =
// 6.6; heave 200 kPa against 6.6 x 40 kPa: Fbh = 1.32.
TEST(FollowOnChain, BaseStabilityOfTheClayCut) {
  ClaySite site;
  ASSERT_EQ(site.Run(9), "");
  const BaseStability *b = site.stage.GetBaseStability();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->IsCalculated());
  EXPECT_NEAR(b->Nc().Value(), 6.6, 1e-12);
  EXPECT_NEAR(b->TotalHeave().Value(), 200e3, 1e-6);
  EXPECT_NEAR(b->AverageUndrainedStrength().Value(), 40e3, 1e-6);
  EXPECT_NEAR(b->Fbh().Value(), 1.32, 1e-9);
  EXPECT_NEAR(site.stage.BasalHeaveSafetyFactor().Value(), 1.32, 1e-9);
}

// Propped stiff clay (Clough & O'Rourke's database): the largest average
// horizontal movement 0.003 s H = 30 mm with no surcharge (s = 1), the
// settlement 0.75 of it.
TEST(FollowOnChain, DisplacementsOfTheClayCut) {
  ClaySite site;
  site.options.DisplacementMethod(DesignOptions::StiffClayDatabase);
  ASSERT_EQ(site.Run(10), "");
  const Displacements *d = site.stage.GetDisplacements();
  ASSERT_NE(d, nullptr);
  EXPECT_NEAR(d->MaxHorizontalMovement(1).Value(), 0.03, 1e-9);
  EXPECT_NEAR(d->MaxSettlement(1).Value(), 0.0225, 1e-9);
  EXPECT_EQ(d->GetStage(), &site.stage);

  // The automatic choice of this soft clay needs base stability first; in
  // one queue run command 9 comes before 10.
  ClaySite soft;
  EXPECT_EQ(soft.Run(10), BastraString(919));
  EXPECT_EQ(soft.stage.GetDisplacements(), nullptr);
  ClaySite queued;
  queued.stage.AddCommand(9, CreateFollowOnCommand(9, queued.stage, nullptr, &queued.options, OutputParams()));
  queued.stage.GetCommand(9)->Run();
  ASSERT_EQ(queued.Run(10), "");
  EXPECT_NE(dynamic_cast<const SoftClayDisplacements *>(queued.stage.GetDisplacements()), nullptr);
}

// Stiff clay, cu 80 kPa (18 kN/m3 dry, 20 saturated), short term, a plain
// 17.26 m excavation and a 49.52 m sheet-pile cantilever. The automatic
// choice averages the ground from the surface to the toe, reached as
// 17.26 m and the 32.26 m below it (49.52000000000001 m): all undrained,
// cu 80 kPa, stiff clay. The cantilever's average movement at the wall
// is (0.0015 + 0.00035 H) H = (0.0015 + 0.006041) x 17.26 = 0.130158 m
// with no surcharge, out to 3 H = 51.78 m.
TEST(FollowOnChain, DisplacementsReadTheGroundDownToTheWallsOwnToe) {
  Objects o;
  Stage stage("Stage 1", true);
  auto *clay = o.Keep(new Clay("Clay", 1, 0, Soil::Peak, UnitWeight(18e3), UnitWeight(20e3), Angle(0.0),
                               Pressure(0.0), Pressure(80e3), UnitWeight(0.0), Length(0.0), false));
  stage.Add(static_cast<Ground *>(o.Keep(NewGround())));
  for (int side = 0; side < 2; ++side) {
    auto *b = o.Keep(new Borehole("Borehole " + std::to_string(side)));
    b->AddLayer(o.Keep(new UndrainedLayer("Clay " + std::to_string(side), M(60), Angle(0.0), Layer::def_OCR, clay)));
    stage.Add(b, side);
  }
  stage.Add(static_cast<Wall *>(o.Keep(new SheetPileWall("Wall 1", M(49.52), M(0), new Ostrel(), nullptr))), 0);
  stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(17.26))));
  stage.AddCommand(2, new AsBuilt(stage));
  DesignOptions options;
  stage.AddCommand(10, CreateFollowOnCommand(10, stage, nullptr, &options, OutputParams()));
  std::string thrown;
  try {
    stage.GetCommand(10)->Run();
  } catch (const Exception &e) {
    thrown = e.why();
  }
  EXPECT_EQ(thrown, "");
  const Displacements *d = stage.GetDisplacements();
  if (d) {
    EXPECT_NE(dynamic_cast<const StiffClayDisplacements *>(d), nullptr);
    EXPECT_NEAR(d->MaxHorizontalMovement(1).Value(), (0.0015 + 0.00035 * 17.26) * 17.26, 1e-9);
    EXPECT_NEAR(d->HorizontalMovements().back()->Position().Value(), 51.78, 1e-9);
  } else {
    ADD_FAILURE() << "no displacements";
  }
  stage.EraseCommands();
}

namespace {

// The messages of a stage with the given text, in groups too.
class CountText : public UnaryFunctor<const Message *, void> {
 public:
  explicit CountText(std::string text) : text_(std::move(text)) {}
  void operator()(const Message *m) override {
    if (m->Text() == text_) ++count;
    m->ForEachChildMessage(*this);
  }
  int count = 0;

 private:
  std::string text_;
};

}  // namespace

// The soft clay's chart is read once per calculation: the note on the
// prop spacing of a single-propped wall (Fernie & Suckling) is said once
// in each run, not once for every bound and profile.
TEST(FollowOnChain, TheSoftClaysPropSpacingNoteIsSaidOncePerRun) {
  ClaySite site({7.0});
  site.stage.AddCommand(9, CreateFollowOnCommand(9, site.stage, nullptr, &site.options, OutputParams()));
  site.stage.GetCommand(9)->Run();
  ASSERT_EQ(site.Run(10), "");
  ASSERT_NE(dynamic_cast<const SoftClayDisplacements *>(site.stage.GetDisplacements()), nullptr);
  CountText once(BastraString(986));
  site.stage.ForEachMessage(once);
  EXPECT_EQ(once.count, 1);
  site.stage.GetCommand(10)->Run();
  CountText twice(BastraString(986));
  site.stage.ForEachMessage(twice);
  EXPECT_EQ(twice.count, 2) << "once more for the second run";
}

// A prop at the excavation level (10 m) carries no load of Peck's
// envelope, and the user is told so in the envelope command's own
// messages, not loose at the top of the stage's list.
TEST(FollowOnChain, APropAtTheFormationIsToldUnderTheEnvelopeCommand) {
  ClaySite site({2.0, 5.0, 8.0, 10.0});
  ASSERT_EQ(site.Run(8), "");
  ASSERT_NE(site.stage.GetPropLoadEnvelope(), nullptr);
  const std::string warning = BastraString(1315) + "10.00 m";
  struct Top : UnaryFunctor<const Message *, void> {
    void operator()(const Message *m) override { list.push_back(m); }
    std::vector<const Message *> list;
  } top;
  site.stage.ForEachMessage(top);
  const Message *group = nullptr;
  for (const Message *m : top.list) {
    EXPECT_NE(m->Text(), warning);
    if (m->Text() == BastraString(1321)) group = m;
  }
  ASSERT_NE(group, nullptr);
  CountText said(warning);
  group->ForEachChildMessage(said);
  EXPECT_EQ(said.count, 1);
}

namespace {

// Sand of 18 kN/m3 above and 20 kN/m3 below a retained water table at 4 m,
// against a smooth wall (Rankine's Ka = (1 - sin phi) / (1 + sin phi),
// 0.3 for sin phi = 7 / 13); props at 2, 5 and 8 m; H 10 m. The total
// stress at H is 18 x 4 + 20 x 6 = 192 kPa.
struct SandSite {
  SandSite() : SandSite({NewWaterTable(4)}) {}
  // The retained side's water tables, owned by the site.
  explicit SandSite(const std::vector<WaterTable *> &tables) {
    const double phi = std::asin(7.0 / 13.0) * 180.0 / 3.14159265358979323846;
    sand = std::make_unique<Sand>("Sand", 3, 0, Soil::Peak, UnitWeight(18e3), UnitWeight(20e3), Angle(phi),
                                  Pressure(0.0));
    stage.Add(static_cast<Ground *>(o.Keep(NewGround())));
    for (int side = 0; side < 2; ++side) {
      auto *b = o.Keep(new Borehole("Borehole " + std::to_string(side)));
      b->AddLayer(o.Keep(NewLayer(30, sand.get(), "Sand " + std::to_string(side))));
      stage.Add(b, side);
    }
    auto *wall = o.Keep(NewWall(20));
    wall->SetInterface(stagetest::NewSmoothInterface());
    stage.Add(static_cast<Wall *>(wall), 0);
    for (WaterTable *table : tables) stage.Add(o.Keep(table), 0);
    stage.Add(static_cast<Excavation *>(o.Keep(new HorizontalExcavation("Excavation 1", M(10), M(20), M(10)))));
    int i = 0;
    for (double d : {2.0, 5.0, 8.0}) {
      auto *p = o.Keep(NewProp(d, "Prop " + std::to_string(++i)));
      stage.Add(static_cast<HorizontalProp *>(p));
      props.push_back(p);
    }
    stage.AddCommand(2, new AsBuilt(stage));
    stage.ClearMessages();
  }
  ~SandSite() { stage.EraseCommands(); }
  // Runs Peck's sand envelope (command 8); null when it failed.
  const PropLoadEnvelope *Envelope() {
    options.PropLoadEnvelopeChoice(DesignOptions::SandEnvelope);
    stage.AddCommand(8, CreateFollowOnCommand(8, stage, nullptr, &options, OutputParams()));
    try {
      stage.GetCommand(8)->Run();
    } catch (const Exception &e) {
      ADD_FAILURE() << e.why();
    }
    return stage.GetPropLoadEnvelope();
  }
  std::unique_ptr<Soil> sand;
  Objects o;
  Stage stage{"Stage 1", true};
  DesignOptions options;
  std::vector<const Support *> props;
};

}  // namespace

// Peck's sand envelope from the stage's own figures: 0.65 x 0.3 x (192 -
// 9.80665 x 6) = 25.97 kPa of earth, and the water below 4 m as the water
// part, counted once.
TEST(FollowOnChain, SandEnvelopeOfTheWetCut) {
  SandSite site;
  EXPECT_NEAR(site.stage.VertTotalStressAt(M(10), 0).Value(), 192e3, 1e-6);
  EXPECT_NEAR(site.stage.AverageDrainedKa(0, M(0), M(10)).Value(), 0.3, 1e-9);
  site.options.PropLoadEnvelopeChoice(DesignOptions::SandEnvelope);
  site.stage.AddCommand(8, CreateFollowOnCommand(8, site.stage, nullptr, &site.options, OutputParams()));
  site.stage.GetCommand(8)->Run();
  const PropLoadEnvelope *e = site.stage.GetPropLoadEnvelope();
  ASSERT_NE(e, nullptr);
  const double gw = 9806.65, earth = 0.195 * (192e3 - gw * 6);
  EXPECT_NEAR(e->MaxDPL().Value(), earth, 1e-6);
  EXPECT_NEAR(earth, 25.97e3, 5);
  // Each zone: the earth part over it and the water triangle below 4 m.
  const auto water = [&](double a, double b) {
    auto tri = [&](double z) { return z > 4 ? gw * (z - 4) * (z - 4) / 2 : 0.0; };
    return tri(b) - tri(a);
  };
  const double expected[] = {earth * 3.5 + water(0, 3.5), earth * 3 + water(3.5, 6.5), earth * 2.5 + water(6.5, 9)};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(e->PropLoadOf(site.props[i]).Value(), expected[i], 1e-6) << i;
}

namespace {

// The load of each prop's zone (0-3.5, 3.5-6.5, 6.5-9 m): a uniform earth
// part and the water part given as its resultant between two depths.
std::vector<double> ZoneLoads(double earth, const std::function<double(double, double)> &water) {
  const double edges[] = {0, 3.5, 6.5, 9};
  std::vector<double> loads;
  for (int i = 0; i < 3; ++i) loads.push_back(earth * (edges[i + 1] - edges[i]) + water(edges[i], edges[i + 1]));
  return loads;
}

void ExpectLoads(const PropLoadEnvelope &e, const std::vector<const Support *> &props, const std::vector<double> &want) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(e.PropLoadOf(props[i]).Value(), want[i], 1e-6) << "prop " << i;
}

const double kGammaW = 9806.65;

}  // namespace

// The sand wall with no water, and with a dry table at 3 m (the ground
// below it keeps its dry weight and holds no water): sigma_v(H) = 18 x 10 =
// 180 kPa, 0.65 x 0.3 x 180 = 35.1 kPa uniform, no water part; the zones
// carry 35.1 x 3.5, 3, 2.5 = 122.85, 105.3 and 87.75 kN/m.
TEST(FollowOnChain, SandEnvelopeOfADryTableIsThatOfNoWater) {
  for (bool dry : {false, true}) {
    SCOPED_TRACE(dry);
    SandSite site(dry ? std::vector<WaterTable *>{new DryWaterTable("Dry 1", M(3))} : std::vector<WaterTable *>{});
    EXPECT_NEAR(site.stage.VertTotalStressAt(M(10), 0).Value(), 180e3, 1e-6);
    const PropLoadEnvelope *e = site.Envelope();
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->MaxDPL().Value(), 35.1e3, 1e-6);
    ExpectLoads(*e, site.props, {122.85e3, 105.3e3, 87.75e3});
    for (const auto *h : e->Horizons())
      for (const auto *p : h->SubHorizons()) EXPECT_EQ(p->WaterDPL().Value(), 0.0) << p->Depth().Value();
  }
}

// Water as the earth pressures have it, at the formation and in the water
// part:
// - hydrostatic at 3 m: sigma_v(H) = 18 x 3 + 20 x 7 = 194 kPa, u(H) =
//   7 gamma_w, earth 0.195 (194 - 7 gamma_w) = 24.44 kPa, water gamma_w
//   (z - 3);
// - a gradient of 5 kN/m3 below 3 m: u(H) = 35 kPa, earth 0.195 (194 -
//   35) = 31.005 kPa, water 5 (z - 3);
// - perched: hydrostatic at 3 m over a dry table at 6 m, sigma_v(H) = 54 +
//   60 + 72 = 186 kPa, u(H) = 0, earth 0.195 x 186 = 36.27 kPa, water
//   gamma_w (z - 3) from 3 to 6 m only.
TEST(FollowOnChain, SandEnvelopeTakesThePorePressuresOfTheEarthPressures) {
  // The resultant of a water pressure g (z - 3) from 3 m down to `end`,
  // between a and b.
  auto triangle = [](double g, double end) {
    return [g, end](double a, double b) {
      auto F = [&](double z) {
        z = std::min(z, end);
        return z > 3 ? g * (z - 3) * (z - 3) / 2 : 0.0;
      };
      return F(b) - F(a);
    };
  };
  struct Case {
    const char *name;
    std::vector<WaterTable *> tables;
    double sigmaV, earth;
    std::function<double(double, double)> water;
  };
  Case cases[] = {
      {"hydrostatic", {NewWaterTable(3)}, 194e3, 0.195 * (194e3 - 7 * kGammaW), triangle(kGammaW, 100)},
      {"gradient",
       {new HydrodynamicWaterTable("Water 1", M(3), WaterTable::UnitWeight(5e3), false, WaterTable::Pressure(0.0),
                                   WaterTable::DensityQ(1000.0))},
       194e3, 0.195 * (194e3 - 35e3), triangle(5e3, 100)},
      {"perched", {NewWaterTable(3), new DryWaterTable("Dry 1", M(6))}, 186e3, 0.195 * 186e3, triangle(kGammaW, 6)},
  };
  for (Case &c : cases) {
    SCOPED_TRACE(c.name);
    SandSite site(c.tables);
    EXPECT_NEAR(site.stage.VertTotalStressAt(M(10), 0).Value(), c.sigmaV, 1e-6);
    const PropLoadEnvelope *e = site.Envelope();
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->MaxDPL().Value(), c.earth, 1e-6);
    ExpectLoads(*e, site.props, ZoneLoads(c.earth, c.water));
  }
}
