// The earth-pressure commands and the structural forces on walls in dry
// sand whose answers are known in closed form, and the commands' messages,
// preconditions and failures.
//
// Dry sand, phi' = 35 deg, gamma = 19 kN/m3, smooth wall (Rankine):
// Ka = (1 - sin 35)/(1 + sin 35) = 0.27099, Kp = 1/Ka = 3.69017, Kp/Ka =
// 13.6173. Every factor 1, gross pressures (Craig, Soil Mechanics,
// embedded walls).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../stage/tests/stagetest.h"
#include "analysistypes.h"
#include "bastramodule.h"
#include "boredpilewall.h"
#include "bs8002.h"
#include "customstandard.h"
#include "earthprcommands.h"
#include "earthpressures.h"
#include "eurocode7.h"
#include "exceptions.h"
#include "interface.h"
#include "limeq.h"
#include "linestrip.h"
#include "lowproppedmodel.h"
#include "modifiedstandard.h"
#include "registry.h"
#include "multipropped.h"
#include "limitingcoeffs.h"
#include "settings_fixture.h"
#include "standardkinds.h"
#include "strategies.h"
#include "stress.h"
#include "surchmethod.h"
#include "unitstandard.h"

using namespace stagetest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The standard of every factor 1, with Rankine's coefficients.
std::unique_ptr<CustomDesignStandard> UnitStandard() {
  auto s = UnitFactorStandard();
  s->SetLimitingCoeffs(new Rankine);
  return s;
}

// Ground, an excavation, a wall and 30 m of the sand on both sides.
class SandWall : public SettingsTest {
 protected:
  void Build(double excavation, double wallHeight, double friction = 35, double weight = 19) {
    sand = o.Keep(new Sand("S", 3, 0, Soil::Peak, analysis::UnitWeight(weight * 1e3),
                           analysis::UnitWeight(weight * 1e3), Angle(friction), analysis::Pressure(0)));
    for (int side = 0; side < 2; ++side) {
      auto *borehole = o.Keep(new Borehole(side ? "B1" : "B0"));
      borehole->AddLayer(o.Keep(NewLayer(30, sand, "L")));
      stage.Add(borehole, side);
    }
    stage.Add(o.Keep(NewGround()), 0);
    stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(excavation))));
    wall = o.Keep(NewWall(wallHeight));
    stage.Add(wall, 0);
    stage.ClearMessages();
  }
  // Queues the command under its number and runs it; the thrown text, or
  // empty.
  std::string Run(Stage::CalcCommand *command, int number) {
    stage.AddCommand(number, command);
    try {
      command->Run();
    } catch (const Exception &e) {
      return e.why();
    }
    return "";
  }
  template <class C>
  C *Make() {
    return new C(stage, standard.get(), nullptr, OutputParams());
  }
  // The top-level message groups of the stage (one per command run).
  const CompoundMsg *GroupOf(const std::string &name) const {
    struct Find : UnaryFunctor<const Message *, void> {
      explicit Find(std::string n) : name(std::move(n)) {}
      void operator()(const Message *m) override {
        if (!found && m->Text() == name) found = dynamic_cast<const CompoundMsg *>(m);
      }
      std::string name;
      const CompoundMsg *found = nullptr;
    } find(name);
    stage.ForEachMessage(find);
    return find.found;
  }

  Objects o;
  Stage stage{"Stage 1", false};
  Sand *sand = nullptr;
  Wall *wall = nullptr;
  std::unique_ptr<CustomDesignStandard> standard = UnitStandard();
};

const Horizon &LastHorizon(const EarthPressures &e) { return *e.Horizons().back(); }

std::vector<std::string> told;
void Record(const std::string &text) { told.push_back(text); }

}  // namespace

// Simplified cantilever method, excavation h = 4 m, moments about the
// point of rotation d below the formation: Ka (h + d)^3 = Kp d^3, so
// (h + d)/d = 13.6173^(1/3) = 2.38760 and d = 4/1.38760 = 2.88269 m; the
// wall is h + 1.2 d = 7.45823 m. The largest moment is where the shear is
// zero: (h + z)/z = sqrt(13.6173) = 3.69017, z = 1.48690, depth 5.48690 m,
// M = gamma/6 (Ka (h + z)^3 - Kp z^3) = 103.340 kNm/m. The shear at the
// point of rotation (the analysis toe) is gamma/2 (Kp d^2 - Ka (h + d)^2)
// = 169.229 kN/m.
TEST_F(SandWall, CantileverInFourMetresAtMinimumSafeEmbedmentAndItsForces) {
  Build(4, 10);
  auto *embedment = Make<Stage::CalcEarthPrAtMinSafeEmbedment>();
  ASSERT_EQ(Run(embedment, 3), "");
  ASSERT_NE(embedment->GetEarthPressures(), nullptr);
  EXPECT_NEAR(embedment->GetPrototype()->WallHeight().Value(), 7.458, 0.002);
  EXPECT_EQ(wall->Height().Value(), 10.0);

  auto *forces = Make<Stage::CalcStructuralForces>();
  ASSERT_EQ(Run(forces, 7), "");
  const EarthPressures *result = stage.GetStructuralForces();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, stage.GetEarthPressuresAtMinSafeEmbedment());
  EXPECT_NEAR(std::fabs(result->MaxMoment().Value()), 103.34e3, 0.15e3);
  ASSERT_NE(result->MaxMomentSubHorizon(), nullptr);
  EXPECT_NEAR(result->MaxMomentSubHorizon()->Depth().Value(), 5.487, 0.01);
  EXPECT_NEAR(std::fabs(LastHorizon(*result).BottomSubHorizon()->ShearForce().Value()), 169.23e3, 0.3e3);
  // The source keeps its own horizons: the forces were found on a copy.
  EXPECT_EQ(stage.GetEarthPressuresAtMinSafeEmbedment()->Horizons().front()->NumSubHorizons(), 2);
}

// Settings files whose advanced values lie far outside what the
// Preferences sheet accepts (a structural-force interval of 1e300 m, an
// equilibrium tolerance of 1e308, a wall-length tolerance of 1e300 m) or
// are no number at all (a structural-force interval stored as NaN or as
// infinity, written as a word, or stored in 4 bytes where a number takes
// 8): the calculations use the defaults and give the closed form, and the
// user is told once, naming the value and the file, however many
// calculations read it.
//
// Dry sand, phi' = 30 deg, gamma = 18 kN/m3, excavation h = 5 m: Ka = 1/3,
// Kp = 3, Kp/Ka = 9. Moments about the point of rotation d below the
// formation: Ka (h + d)^3 = Kp d^3, (h + d)/d = 9^(1/3) = 2.080084, d =
// 5/1.080084 = 4.629270 m; the wall is h + 1.2 d = 10.55512 m. The shear is
// zero z below the formation where Ka (h + z)^2 = Kp z^2: (h + z)/z = 3,
// z = 2.5 m, depth 7.5 m, and M = gamma/6 (Ka (h + z)^3 - Kp z^3) =
// 3 (140.625 - 46.875) = 281.25 kNm/m.
TEST_F(SandWall, AdvancedValuesOutsideTheirRangesOrUnreadableGiveTheDefaultsAndTellTheUserOnce) {
  SetRegistryNotice(&Record);
  Build(5, 15, 30, 18);
  const struct {
    const char *file, *said;
  } cases[] = {{"settings-structfinterval-1e300.ini", "StructFInterval = 1e+300 m, where"},
               {"settings-eqtol-1e308.ini", "EquilibriumTolerance = 1e+308, where"},
               {"settings-lengthsearchtol-1e300.ini", "LengthSearchTolerance = 1e+300 m, where"},
               {"settings-structfinterval-nan.ini", "StructFInterval = nan m, where"},
               {"settings-structfinterval-inf.ini", "StructFInterval = inf m, where"},
               {"settings-structfinterval-text.ini", "StructFInterval = abc, which cannot be read as a number"},
               {"settings-structfinterval-4bytes.ini", "StructFInterval as binary data of 4 bytes"}};
  // Each file gets a time of its own: two of one size copied within one
  // tick of the file system's clock would look unchanged to the reader.
  auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::copy_file(std::string(ANALYSIS_DATA) + c.file, File(),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::last_write_time(File(), stamp += std::chrono::seconds(1));
    told.clear();
    for (int run = 0; run < 2; ++run) {
      stage.EraseCommands();
      auto *embedment = Make<Stage::CalcEarthPrAtMinSafeEmbedment>();
      ASSERT_EQ(Run(embedment, 3), "");
      EXPECT_NEAR(embedment->GetPrototype()->WallHeight().Value(), 10.555, 0.002);
      ASSERT_EQ(Run(Make<Stage::CalcStructuralForces>(), 7), "");
      const EarthPressures *result = stage.GetStructuralForces();
      ASSERT_NE(result, nullptr);
      EXPECT_NEAR(std::fabs(result->MaxMoment().Value()), 281.25e3, 0.4e3);
      ASSERT_NE(result->MaxMomentSubHorizon(), nullptr);
      EXPECT_NEAR(result->MaxMomentSubHorizon()->Depth().Value(), 7.5, 0.01);
    }
    EXPECT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
    if (told.empty()) continue;
    EXPECT_NE(told[0].find(File()), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(c.said), std::string::npos) << told[0];
  }
  SetRegistryNotice(nullptr);
}

// Free-earth support, prop at the top, excavation h = 5 m: moments about
// the prop, Ka (h + d)^3 / 3 = Kp d^2 / 2 (h + 2d/3), give d = 1.49584 m
// and a wall of 6.49584 m. The prop takes T = gamma/2 (Ka (h + d)^2 - Kp
// d^2) = 30.1888 kN/m; the shear is zero at x = sqrt(2T/(gamma Ka)) =
// 3.42440 m, above the formation, where M = T x - gamma Ka x^3 / 6 =
// 68.919 kNm/m. Inclined at 30 deg: T / cos 30 = 34.859 kN/m along the
// prop, 69.718 kN in each prop at 2 m.
TEST_F(SandWall, PropAtTheTopFreeEarthSupport) {
  for (int inclined = 0; inclined < 2; ++inclined) {
    SCOPED_TRACE(inclined);
    stage.EraseCommands();
    if (!inclined) Build(5, 9);
    Prop *prop = inclined ? static_cast<Prop *>(o.Keep(new RakingProp("P", M(0), Angle(30), M(2), Support::Flexibility(0),
                                                                       Support::Force(0), false)))
                          : static_cast<Prop *>(o.Keep(new HorizontalProp("P", M(0), M(1), Support::Flexibility(0),
                                                                          Support::Force(0), false)));
    stage.Add(prop);
    auto *embedment = Make<Stage::CalcEarthPrAtMinSafeEmbedment>();
    ASSERT_EQ(Run(embedment, 3), "");
    EXPECT_NEAR(embedment->GetPrototype()->WallHeight().Value(), 6.496, 0.002);
    auto *forces = Make<Stage::CalcStructuralForces>();
    ASSERT_EQ(Run(forces, 7), "");
    const EarthPressures *result = stage.GetStructuralForces();
    ASSERT_NE(result, nullptr);
    const Horizon &top = *result->Horizons().front();
    ASSERT_TRUE(top.HasSupport());
    EXPECT_NEAR(top.HorzPropForce().Value(), 30.19e3, 0.05e3);
    if (inclined) {
      EXPECT_NEAR(top.PropForce().Value(), 34.86e3, 0.06e3);
      EXPECT_NEAR(top.PropForcePerProp().Value(), 69.72e3, 0.12e3);
    } else {
      EXPECT_NEAR(top.PropForce().Value(), 30.19e3, 0.05e3);
    }
    EXPECT_NEAR(std::fabs(result->MaxMoment().Value()), 68.92e3, 0.1e3);
    EXPECT_NEAR(result->MaxMomentSubHorizon()->Depth().Value(), 3.424, 0.01);
    stage.Remove(*prop);
  }
}

TEST_F(SandWall, AsBuiltMessageTreeAndModel) {
  Build(4, 10);
  auto *asBuilt = Make<Stage::CalcEarthPrAsBuilt>();
  ASSERT_EQ(Run(asBuilt, 2), "");
  EXPECT_NE(dynamic_cast<const LimEqEarthPressures *>(stage.GetEarthPressuresAsBuilt()), nullptr);
  const CompoundMsg *group = GroupOf(BastraString(353));
  ASSERT_NE(group, nullptr);
  std::vector<std::string> steps;
  for (const Message *m : group->Children())
    if (dynamic_cast<const CompoundMsg *>(m)) steps.push_back(m->Text());
  const std::vector<std::string> expected = {BastraString(347), BastraString(349), BastraString(351)};
  EXPECT_EQ(steps, expected);
}

TEST_F(SandWall, TooShortWallFailsWithoutAResultAndLongEnoughNeedsNoSearch) {
  Build(4, 6);  // shorter than 7.458 m
  auto *short3 = Make<Stage::CalcEarthPrAtMinSafeEmbedment>();
  EXPECT_EQ(Run(short3, 3), BastraString(994));
  EXPECT_EQ(short3->GetEarthPressures(), nullptr);
  EXPECT_TRUE(short3->Failed());
  // Structural forces need a stable result at minimum safe embedment.
  EXPECT_EQ(Run(Make<Stage::CalcStructuralForces>(), 7), BastraString(1259) + BastraString(921));
}

TEST_F(SandWall, StructuralForcesNameTheMissingSourceOfTheEquilibriumType) {
  Build(4, 10);
  standard->SetEquilibriumType(DesignStandard::MaximisedSafetyFactors);
  ASSERT_EQ(Run(Make<Stage::CalcEarthPrAtMinSafeEmbedment>(), 3), "");
  auto *forces = Make<Stage::CalcStructuralForces>();
  const std::string text = BastraString(1259) + BastraString(922);
  EXPECT_EQ(Run(forces, 7), text);
  EXPECT_EQ(forces->GetEarthPressures(), nullptr);
  const CompoundMsg *group = GroupOf(BastraString(1258));
  ASSERT_NE(group, nullptr);
  int errors = 0;
  for (const Message *m : group->Children()) errors += m->Text() == text && m->BitmapId() == Message::ErrorIcon;
  EXPECT_GE(errors, 1);
}

// A restoring moment twice the overturning moment: the safety-reserve
// search runs from 2^3 x 1.5 = 12 down to 1. For the cantilever in 4 m,
// the moments about the analysis toe of an L m wall are Ka (4 + d)^3 and
// Kp d^3 (times gamma/6) with d = (L - 4)/1.2; the ratio is 2 where
// (4 + d)/d = (13.6173/2)^(1/3) = 1.89544, d = 4.46710 m, L = 9.36052 m.
TEST_F(SandWall, SafetyReserveSearchBoundsFromTheMomentRatio) {
  Build(4, 4 + 1.2 * 4.46710);
  auto *raised = Make<Stage::CalcEarthPrWithMaxSafetyFactors>();
  Run(raised, 4);  // the search may or may not find a root; its range is what counts
  const CompoundMsg *group = GroupOf(BastraString(354));
  ASSERT_NE(group, nullptr);
  const CompoundMsg *search = nullptr;
  for (const Message *m : group->Children())
    if (m->Text() == BastraString(858)) search = dynamic_cast<const CompoundMsg *>(m);
  ASSERT_NE(search, nullptr);
  ASSERT_FALSE(search->Children().empty());
  const std::string range = search->Children().front()->Text();
  ASSERT_EQ(range.rfind("Safety reserve varied between 1 and ", 0), 0u) << range;
  EXPECT_NEAR(std::stod(range.substr(36)), 12.0, 0.01);
}

TEST_F(SandWall, MaximisedSafetyFactorsAreNotOfferedForTwoSupports) {
  Build(6, 12);
  stage.Add(static_cast<Prop *>(o.Keep(NewProp(1))));
  stage.Add(static_cast<Prop *>(o.Keep(NewProp(4, "Prop 2"))));
  ASSERT_TRUE(stage.IsMultiPropped());
  auto *raised = Make<Stage::CalcEarthPrWithMaxSafetyFactors>();
  EXPECT_EQ(Run(raised, 4), "");
  EXPECT_FALSE(raised->Failed());
  EXPECT_EQ(stage.GetEarthPressuresWithMaxSafetyFactors(), nullptr);
  const CompoundMsg *group = GroupOf(BastraString(354));
  ASSERT_NE(group, nullptr);
  bool warned = false;
  for (const Message *m : group->Children()) warned |= m->Text() == BastraString(860);
  EXPECT_TRUE(warned);
}

// The model follows the supports of the user's stage: two props or two
// anchors are multi-propped (one stage holds one kind); one support is low-propped only when deeper than
// two thirds of the planned excavation (6 m: 4 m), even where the
// standard's unplanned excavation deepens the prototype (by 10 % of the
// height below the prop: 6.199 m for a prop at 4.01 m, whose two thirds
// is 4.133 m).
TEST_F(SandWall, TheModelIsChosenFromTheUserStagesSupports) {
  Build(6, 14);
  const BS8002Amd2NoMinimumSurcharge overdig;  // 10 % of 6 m, at most 0.5 m
  struct Case {
    std::vector<double> supports;
    bool anchors;  // else props
    const char *kind;  // m: multi, l: low-propped, e: limit equilibrium
  } const cases[] = {
      {{1, 3}, false, "m"}, {{1, 3}, true, "m"}, {{4}, false, "e"}, {{4.01}, false, "l"}, {{4.2}, false, "l"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.supports.front());
    stage.EraseCommands();
    std::vector<EngineeringObject *> added;
    for (double d : c.supports) {
      const std::string name = "Support " + std::to_string(d);
      if (c.anchors) {
        Anchor *a = o.Keep(NewAnchor(d, name));
        stage.Add(a);
        added.push_back(a);
      } else {
        Prop *p = o.Keep(NewProp(d, name));
        stage.Add(p);
        added.push_back(p);
      }
    }
    auto *asBuilt = new Stage::CalcEarthPrAsBuilt(stage, &overdig, nullptr, OutputParams());
    const std::string thrown = Run(asBuilt, 2);
    if (!thrown.empty()) {
      std::vector<std::string> texts = MessagesOf(stage);
      for (const std::string &t : texts) ADD_FAILURE() << t;
    }
    ASSERT_EQ(thrown, "");
    const EarthPressures *e = asBuilt->GetEarthPressures();
    ASSERT_NE(e, nullptr);
    const bool multi = dynamic_cast<const MultiPrEarthPressures *>(e) != nullptr;
    const bool low = dynamic_cast<const LowProppedEarthPressures *>(e) != nullptr;
    EXPECT_EQ(multi, c.kind[0] == 'm');
    EXPECT_EQ(low, c.kind[0] == 'l');
    EXPECT_EQ(e->GetStage(), asBuilt->GetPrototype());
    for (EngineeringObject *a : added) stage.Remove(*a);
  }
}

// With tan phi' divided by F = 1 + 0.2 f (a factor 1.2 raised by the
// reserve f), the cantilever in 4 m with a 10 m wall (analysis toe 4 + 6/1.2
// = 9 m, d = 5 m) is just in equilibrium where Kp/Ka = (9/5)^3 = 5.832, so
// Kp = 2.41495, phi_m = 24.4778 deg, F = tan 35 / tan phi_m = 1.53804 and
// f = 2.6902. At failure every factor is 1 again: the wall of the
// unfactored cantilever, 7.458 m.
TEST_F(SandWall, MaximisedSafetyFactorsAndFailureOfACantilever) {
  Build(4, 10);
  standard->FactorOnCoeffOfShearingResistance(Ratio_t(1.2));
  auto *raised = Make<Stage::CalcEarthPrWithMaxSafetyFactors>();
  ASSERT_EQ(Run(raised, 4), "");
  const auto *safer = dynamic_cast<const SaferDesignStandard *>(raised->GetReplacementStandard());
  ASSERT_NE(safer, nullptr);
  EXPECT_NEAR(safer->SafetyReserve().Value(), 2.6902, 0.003);
  ASSERT_NE(stage.GetEarthPressuresWithMaxSafetyFactors(), nullptr);
  EXPECT_EQ(stage.GetEarthPressuresWithMaxSafetyFactors()->GetDesignStandard(), safer);
  EXPECT_EQ(wall->Height().Value(), 10.0);

  auto *failure = Make<Stage::CalcEarthPrAtFailure>();
  ASSERT_EQ(Run(failure, 5), "");
  EXPECT_NE(dynamic_cast<const UnfactoredDesignStandard *>(failure->GetReplacementStandard()), nullptr);
  EXPECT_NEAR(failure->GetPrototype()->WallHeight().Value(), 7.458, 0.002);
  const CompoundMsg *group = GroupOf(BastraString(356));
  ASSERT_NE(group, nullptr);
  bool modifying = false;
  for (const Message *m : group->Children()) modifying |= m->Text() == BastraString(929);
  EXPECT_TRUE(modifying);
}

TEST_F(SandWall, SafetyReserveSearchFailuresAndRefusals) {
  Build(4, 10);
  // Every factor 1: a reserve raises nothing, and the wall is stable over
  // the whole range.
  auto *unit = Make<Stage::CalcEarthPrWithMaxSafetyFactors>();
  const std::string stable = Run(unit, 4);
  EXPECT_EQ(stable.rfind("The wall is stable for the range of safety factors considered (1 to ", 0), 0u) << stable;
  EXPECT_EQ(unit->GetEarthPressures(), nullptr);
  // The texts of both searches by the sign at the first bound.
  CompoundMsg group("g");
  WallLengthSearch lengths(*unit, M(5), M(9), M(0.001), group, OutputParams());
  SafetyFactorSearch reserves(*unit, 4.0, 1.0, 0.001, group, OutputParams());
  EXPECT_EQ(lengths.Message(true), BastraString(944));
  EXPECT_EQ(lengths.Message(false), BastraString(945));
  EXPECT_EQ(reserves.Message(true), BastraString(946));
  EXPECT_EQ(reserves.Message(false), BastraString(947));

  // Without a design standard there are no factors to raise.
  stage.EraseCommands();
  auto *none = new Stage::CalcEarthPrWithMaxSafetyFactors(stage, nullptr, nullptr, OutputParams());
  EXPECT_EQ(Run(none, 4), BastraString(1147));
  EXPECT_EQ(none->GetEarthPressures(), nullptr);
}

TEST_F(SandWall, StructuralForcesRefuseAnUnknownEquilibriumType) {
  Build(4, 10);
  ASSERT_EQ(Run(Make<Stage::CalcEarthPrAtMinSafeEmbedment>(), 3), "");
  standard->SetEquilibriumType(static_cast<DesignStandard::EquilibriumType>(7));
  auto *forces = Make<Stage::CalcStructuralForces>();
  EXPECT_EQ(Run(forces, 7), "Commands: 704");
  EXPECT_EQ(forces->GetEarthPressures(), nullptr);
}

namespace {

// The same wall in 30 m of clay on both sides, short term, cu 50 kPa,
// gamma 20 kN/m3, a wet tension crack and a smooth wall (no adhesion, so
// Kac = 2 sqrt(1 + a/cu) = 2 on both faces).
class ClayWall : public SandWall {
 protected:
  // A parting above 0 enters the clay as two identical layers parted
  // there; an adhesion ratio above 0 gives the wall that adhesion a = ratio
  // x cu on both faces, and Kac = 2 sqrt(1 + ratio).
  void BuildClay(double excavation, double wallHeight, double cuKPa = 50, double gammaKNm3 = 20,
                 Layer::CrackState crack = Layer::Wet, double parting = 0, double adhesion = 0) {
    const analysis::UnitWeight gamma(gammaKNm3 * 1e3);
    auto *clay = o.Keep(new Clay("C", 4, 3, Soil::Peak, gamma, gamma, Angle(25), analysis::Pressure(0),
                                 analysis::Pressure(cuKPa * 1e3), analysis::UnitWeight(0), M(0), false));
    for (int side = 0; side < 2; ++side) {
      auto *borehole = o.Keep(new Borehole(side ? "B1" : "B0"));
      const std::vector<double> thicknesses =
          parting > 0 ? std::vector<double>{parting, 30 - parting} : std::vector<double>{30};
      for (double thickness : thicknesses) {
        auto *layer = o.Keep(new UndrainedLayer("L", M(thickness), Angle(0), Layer::Ratio(1.0), clay));
        layer->SetCrack(crack);
        borehole->AddLayer(layer);
      }
      stage.Add(borehole, side);
    }
    stage.Add(o.Keep(NewGround()), 0);
    stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(excavation))));
    wall = o.Keep(NewWall(wallHeight));
    auto *smooth = new CustomSoilStructureInterface();
    const ActiveFailure active;
    const PassiveFailure passive;
    for (const FailureState *s : {static_cast<const FailureState *>(&active),
                                  static_cast<const FailureState *>(&passive)}) {
      smooth->FrictionRatio(Ratio_t(0), *s);
      smooth->DrainedAdhesionRatio(Ratio_t(0), *s);
      smooth->UndrainedAdhesionRatio(Ratio_t(adhesion), *s);
    }
    wall->SetInterface(smooth);
    stage.Add(wall, 0);
    stage.SetShortTerm(true);
    stage.ClearMessages();
  }
};

// Moments about an analysis toe d below the formation at 4 m (kNm/m,
// overturning minus restoring). Retained side: the soil is in tension
// (20 z - 100 < 0) down to 5 m and carries nothing there; the crack's
// water gamma_w z acts down to the standard's crack limit, the formation
// (force 8 gamma_w at 8/3 m), and no deeper; below 5 m the active
// pressure 20 (z - 5). Excavated side: the passive 100 + 20 (z - 4).
//   8 gamma_w (d + 4/3) + 10/3 (d - 1)^3 - (50 d^2 + 10/3 d^3)
// which is zero where 60 d^2 - (8 gamma_w + 10) d - (32 gamma_w - 10)/3 = 0:
// d = 2.23082 m, a wall of 4 + 1.2 d = 6.67699 m.
double ClayToeMoment(double d) {
  const double gw = 9.80665;
  return 8 * gw * (d + 4.0 / 3) + 10.0 / 3 * std::pow(d - 1, 3) - (50 * d * d + 10.0 / 3 * d * d * d);
}

}  // namespace

TEST_F(ClayWall, ShortTermCantileverTakesCrackWaterOnlyDownToTheCrackLimit) {
  const double gw = 9.80665;
  const double b = 8 * gw + 10, c = (32 * gw - 10) / 3;
  const double d = (b + std::sqrt(b * b + 240 * c)) / 120;
  ASSERT_NEAR(d, 2.23082, 1e-5);
  ASSERT_NEAR(ClayToeMoment(d), 0, 1e-9);
  // A 7 m wall is long enough: the calculation answers, shorter.
  BuildClay(4, 7);
  auto *embedment = Make<Stage::CalcEarthPrAtMinSafeEmbedment>();
  ASSERT_EQ(Run(embedment, 3), "");
  const EarthPressures *e = embedment->GetEarthPressures();
  ASSERT_NE(e, nullptr);
  const double toe = e->AnalysisToeDepth().Value();
  EXPECT_NEAR(toe, 4 + d, 0.01);
  EXPECT_NEAR(embedment->GetPrototype()->WallHeight().Value(), 4 + 1.2 * d, 0.012);
  // In balance at its own toe: by the hand moments and by the model's.
  EXPECT_NEAR(ClayToeMoment(toe - 4), 0, 2.0);
  EXPECT_NEAR(e->OutOfBalanceMoment().Value(), 0, 1e3);
  // No crack water below the formation.
  for (const Horizon *h : e->Horizons()) {
    if (h->Top().Value() < 4 - 1e-9) continue;
    for (const SubHorizon *s : h->SubHorizons())
      EXPECT_EQ(s->TensionCrackWaterPressure().Value(), 0) << s->Depth().Value();
  }
}

namespace {

// The texts of the warnings anywhere below the message, in tree order.
std::vector<std::string> WarningsBelow(const Message &message) {
  struct Visit : UnaryFunctor<const Message *, void> {
    void operator()(const Message *m) override {
      if (m->BitmapId() == Message::WarningIcon && !dynamic_cast<const CompoundMsg *>(m)) texts.push_back(m->Text());
      m->ForEachChildMessage(*this);
    }
    std::vector<std::string> texts;
  } visit;
  message.ForEachChildMessage(visit);
  return visit.texts;
}

}  // namespace

// Soft clay, cu 20 kPa, gamma 18 kN/m3, short term, excavation 10 m
// (gamma H / cu = 9, far past the 5.14 at which the base of a wide
// excavation heaves), props at 1, 4 and 7 m, a smooth 25 m wall, every
// factor 1. Below the formation the active pressure 18 z - 2 cu exceeds
// the passive 18 (z - 10) + 2 cu by 18 x 10 - 4 x 20 = 100 kPa at every
// depth, and from 7 to 10 m only the retained side pushes: no wall length
// balances the ground below the lowest prop about it, the search finds no
// length, and the wall hangs from the span 4-7 m. The model says so, and
// its warning must stand under the step that calculated it, in the
// command's messages, however many trials the search made.
TEST_F(ClayWall, AWallThatHangsFromItsLowestSpanWarnsInTheCommandsMessages) {
  BuildClay(10, 25, 20, 18);
  for (const auto &[depth, name] : {std::pair{1.0, "Prop 1"}, {4.0, "Prop 2"}, {7.0, "Prop 3"}})
    stage.Add(static_cast<Prop *>(o.Keep(NewProp(depth, name))));
  auto *embedment = Make<Stage::CalcEarthPrAtMinSafeEmbedment>();
  ASSERT_EQ(Run(embedment, 3), "") << "a multi-propped wall keeps its last trial";
  ASSERT_NE(embedment->GetEarthPressures(), nullptr);
  EXPECT_TRUE(embedment->GetEarthPressures()->GetMessages().empty()) << "the command has taken them";
  const CompoundMsg *group = GroupOf(BastraString(355));
  ASSERT_NE(group, nullptr);
  const std::string heave = BastraString(19632);
  EXPECT_NE(heave.find("hangs from the lowest span"), std::string::npos);
  // The first calculation, at the user's 25 m, is the command's own step.
  const Message *first = nullptr;
  for (const Message *m : group->Children())
    if (m->Text() == BastraString(351)) first = m;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(WarningsBelow(*first), std::vector<std::string>{heave});
  // And every trial of the search warns alike, beside the search's own
  // failure.
  const std::vector<std::string> warnings = WarningsBelow(*group);
  ASSERT_GE(warnings.size(), 3u);
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), heave), static_cast<long>(warnings.size()) - 1);
  EXPECT_NE(warnings.back().find("unstable for the range"), std::string::npos) << warnings.back();
}

namespace {

// A wall in one drained layer 200 m deep on both sides with a tension
// crack behind it.
class CrackedWall : public SandWall {
 protected:
  void BuildSite(double excavation) {
    stage.Add(o.Keep(NewGround()), 0);
    stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(excavation))));
  }
  // The soil on both sides and the wall; a column built before leaves
  // the stage first, with every command.
  // A parting above 0 enters the soil as two identical layers parted
  // there.
  void BuildColumn(Soil *soil, Wall *builtWall, const LimitingCoeffs *coeffs = nullptr,
                   Layer::CrackState crack = Layer::Wet, double parting = 0) {
    stage.EraseCommands();
    if (wall) {
      stage.RemoveBoreholes(0);
      stage.RemoveBoreholes(1);
      stage.Remove(*wall);
    }
    for (int side = 0; side < 2; ++side) {
      auto *borehole = o.Keep(new Borehole(side ? "B1" : "B0"));
      const std::vector<double> thicknesses =
          parting > 0 ? std::vector<double>{parting, 200 - parting} : std::vector<double>{200};
      for (double thickness : thicknesses) {
        auto *layer = o.Keep(NewLayer(thickness, soil, "L"));
        layer->SetCrack(crack);
        if (coeffs) layer->SetLimitingCoeffs(coeffs->Clone());
        borehole->AddLayer(layer);
      }
      stage.Add(borehole, side);
    }
    wall = o.Keep(builtWall);
    stage.Add(wall, 0);
    stage.ClearMessages();
  }
  // The deepest point that holds crack water, and that water.
  static std::pair<double, double> CrackBase(const EarthPressures &e) {
    std::pair<double, double> base{0, 0};
    for (const Horizon *h : e.Horizons())
      for (const SubHorizon *s : h->SubHorizons())
        if (s->TensionCrackWaterPressure().Value() > 0)
          base = {s->Depth().Value(), s->TensionCrackWaterPressure().Value()};
    return base;
  }
};

constexpr double kGammaWater = 1000 * 9.80665;  // N/m3

// Clay drained, phi' 40 deg, c' 5 kPa, gamma dry 15.5 kN/m3, Rankine, every
// factor 1, a 6 m cut. Ka = (1 - sin 40)/(1 + sin 40) = 0.217443, Kp =
// 1/Ka. The active pressure Ka gamma z - 2 c' sqrt(Ka) is tension down to
// zc = 2 c'/(gamma sqrt(Ka)) = 1.38355 m; the crack holds gamma_w z there,
// 13.568 kPa at its base, and no water below, where the active pressure is
// Ka gamma (z - zc). In front the passive Kp gamma e + 2 c' sqrt(Kp), e
// below the cut. The hand cantilever (moments about the toe D = 6 + d):
//   gamma_w zc^2/2 (D - 2 zc/3) + Ka gamma (D - zc)^3/6
//     = Kp gamma d^3/6 + c' sqrt(Kp) d^2,
// and the largest moment where the shear is nought, 7.0716 m deep.
struct DrainedClayHand {
  double gamma, ka, kp, zc, c, water;
  // Another clay: phi' in degrees, c' in Pa, and whether its crack holds
  // water (none for a dry crack or none).
  explicit DrainedClayHand(double gammaKNm3, double phi = 40, double cohesion = 5e3, bool wet = true)
      : gamma(gammaKNm3 * 1e3), c(cohesion), water(wet ? kGammaWater : 0) {
    const double s = std::sin(phi * kPi / 180);
    ka = (1 - s) / (1 + s);
    kp = 1 / ka;
    zc = 2 * c / (gamma * std::sqrt(ka));
  }
  double Shear(double z) const {
    const double e = z - 6;
    return water * zc * zc / 2 + ka * gamma * (z - zc) * (z - zc) / 2 -
           (kp * gamma * e * e / 2 + 2 * c * std::sqrt(kp) * e);
  }
  // Overturning minus restoring moment about z (below the cut).
  double Moment(double z) const {
    const double e = z - 6;
    return water * zc * zc / 2 * (z - 2 * zc / 3) + ka * gamma * std::pow(z - zc, 3) / 6 -
           (kp * gamma * std::pow(e, 3) / 6 + c * std::sqrt(kp) * e * e);
  }
  // The depth below the cut where f changes from positive to negative.
  template <class F>
  static double Root(F f) {
    double lo = 6.01, hi = 16;
    for (int i = 0; i < 200; ++i) ((f((lo + hi) / 2) > 0) ? lo : hi) = (lo + hi) / 2;
    return lo;
  }
  double Wall() const { return 6 + 1.2 * (Root([this](double z) { return Moment(z); }) - 6); }
  double MaxMoment() const { return Moment(Root([this](double z) { return Shear(z); })); }
};

}  // namespace

// The crack's base is a cut whose interpolated active pressure is a
// residue of either sign, depending on the unit weight; it must not open
// the crack again below its base. One wall for 15.5 and 15.5001 kN/m3,
// with a wet crack and a flooded one (the same water in drained soil), at
// the minimum safe embedment and at failure (every factor 1 already).
TEST_F(CrackedWall, DrainedClayCrackWaterEndsAtTheCracksBaseForEveryUnitWeight) {
  const DrainedClayHand hand(15.5);
  EXPECT_NEAR(hand.ka, 0.2174, 5e-5);
  EXPECT_NEAR(hand.zc, 1.3836, 5e-5);
  EXPECT_NEAR(kGammaWater * hand.zc, 13.57e3, 5);
  EXPECT_NEAR(hand.Wall(), 9.1312, 5e-5);
  BuildSite(6);
  for (Layer::CrackState crack : {Layer::Wet, Layer::Flooded}) {
    std::vector<double> walls;
    for (double gamma : {15.5, 15.5001}) {
      SCOPED_TRACE(testing::Message() << "crack " << crack << ", gamma " << gamma);
      const DrainedClayHand exact(gamma);
      auto *clay = o.Keep(new Clay("C", 4, 3, Soil::Peak, analysis::UnitWeight(gamma * 1e3),
                                   analysis::UnitWeight(17e3), Angle(40), analysis::Pressure(5e3), analysis::Pressure(0),
                                   analysis::UnitWeight(0), M(0), false));
      BuildColumn(clay, NewWall(12), nullptr, crack);
      auto *embedment = Make<Stage::CalcEarthPrAtMinSafeEmbedment>();
      ASSERT_EQ(Run(embedment, 3), "");
      auto *failure = Make<Stage::CalcEarthPrAtFailure>();
      ASSERT_EQ(Run(failure, 5), "");
      for (const Stage::CalcEarthPr *command : std::vector<const Stage::CalcEarthPr *>{embedment, failure}) {
        walls.push_back(command->GetPrototype()->WallHeight().Value());
        EXPECT_NEAR(walls.back(), hand.Wall(), 0.0006);
        const auto [base, water] = CrackBase(*command->GetEarthPressures());
        EXPECT_NEAR(base, exact.zc, 1e-6);
        EXPECT_NEAR(water, kGammaWater * exact.zc, 1e-3);
      }
    }
    ASSERT_EQ(walls.size(), 4u);
    EXPECT_NEAR(walls[0], walls[2], 0.0005) << crack;
  }
}

// The structural forces take points every 0.01 m. Besides the cut's
// residue (15.5 kN/m3), a crack whose base lies 0.03 mm below or above the
// point at 1.38 m (gamma = 2 c'/(zc sqrt(Ka)) at zc = 1.38003 and 1.37997
// m) cannot be cut there: the point nearer the base is the base, its upper
// side holds the crack's water and its lower side none (the horizon is
// parted there), so the water ends at once, not over the next 0.01 m.
TEST_F(CrackedWall, DrainedClayStructuralForcesTakeCrackWaterDownToItsBaseOnly) {
  BuildSite(6);
  for (double gamma : {15.5, 15.539567404401051, 15.540243052454464}) {
    SCOPED_TRACE(gamma);
    const DrainedClayHand hand(gamma);
    auto *clay = o.Keep(new Clay("C", 4, 3, Soil::Peak, analysis::UnitWeight(gamma * 1e3), analysis::UnitWeight(17e3),
                                 Angle(40), analysis::Pressure(5e3), analysis::Pressure(0), analysis::UnitWeight(0),
                                 M(0), false));
    BuildColumn(clay, NewWall(12));
    ASSERT_EQ(Run(Make<Stage::CalcEarthPrAtMinSafeEmbedment>(), 3), "");
    ASSERT_EQ(Run(Make<Stage::CalcStructuralForces>(), 7), "");
    const EarthPressures *forces = stage.GetStructuralForces();
    ASSERT_NE(forces, nullptr);
    const auto [base, water] = CrackBase(*forces);
    EXPECT_NEAR(base, hand.zc, 0.0001);
    EXPECT_NEAR(water, kGammaWater * hand.zc, kGammaWater * 0.0001);
    EXPECT_NEAR(hand.MaxMoment(), 134.2e3, 0.2e3);
    EXPECT_NEAR(std::fabs(forces->MaxMoment().Value()), hand.MaxMoment(), 0.5e3);
  }
}

namespace {

// The force of each support, top first.
std::vector<double> PropForces(const EarthPressures &e) {
  std::vector<double> forces;
  for (const Horizon *h : e.Horizons())
    if (h->HasSupport()) forces.push_back(h->PropForce().Value());
  return forces;
}

}  // namespace

// Chalk, phi' 41.9 deg, c' 12 kPa, 15.7 kN/m3 dry, a wet crack, the layer's
// own coefficients Ka 0.411, Kac = 2 sqrt(Ka), Kp 3.25, Kpc = 2 sqrt(Kp);
// EC7 serviceability, long term; a 5.44 m cut, a 6.65 m secant-pile wall
// under a horizontal prop at 1.2 m and a raking prop at 1.87 m, an inverted
// water table in front at 9.42 m and a strip of 2.6 kPa behind, 0.75 m
// deep, 5.23 m from the wall and 1.97 m wide (hybrid elastic). Without the
// strip the crack reaches Kac c'/(Ka gamma) = 2.3845 m; the strip's
// pressure only makes it shorter. The structural forces of the wall that
// the minimum safe embedment found hold the props that it found.
TEST_F(CrackedWall, ChalkUnderTwoPropsStructuralForcesHoldTheEmbedmentsProps) {
  auto ec7 = std::make_unique<Eurocode7Service>();
  const double ka = 0.411, kp = 3.25, c = 12e3, gamma = 15.7e3;
  const double zc = 2 * std::sqrt(ka) * c / (ka * gamma);
  EXPECT_NEAR(zc, 2.3845, 5e-5);
  BuildSite(5.44);
  auto *chalk = o.Keep(new Chalk("C", 2, 0, Soil::Peak, analysis::UnitWeight(gamma), analysis::UnitWeight(16.5e3),
                                 Angle(41.9), analysis::Pressure(c)));
  const CustomCoeffs coeffs(Ratio_t(ka), Ratio_t(2 * std::sqrt(ka)), Ratio_t(kp), Ratio_t(2 * std::sqrt(kp)));
  BuildColumn(chalk, new SecantPileWall("W", M(6.65), M(0), M(0.6), M(0.5), nullptr), &coeffs);
  stage.Add(static_cast<Prop *>(o.Keep(new HorizontalProp("P1", M(1.2), M(1.04), Support::Flexibility(1e-8),
                                                          Support::Force(177e3), false))));
  stage.Add(static_cast<Prop *>(o.Keep(new RakingProp("P2", M(1.87), Angle(11.5), M(4.3), Support::Flexibility(1e-8),
                                                      Support::Force(279e3), false))));
  ASSERT_TRUE(stage.Add(o.Keep(new InvertedWaterTable("WT", M(9.42), WaterTable::UnitWeight(-2850), false,
                                                      WaterTable::Pressure(0), WaterTable::DensityQ(1000))),
                        1));
  ASSERT_TRUE(stage.Add(o.Keep(new ParaStripSurcharge("S", surch::Pressure(2.6e3), M(0.75), M(5.23), M(1.97),
                                                      Action::Variable, Action::Unfavourable, surch::Ratio(1.83),
                                                      new HybridElastic)),
                        0));
  stage.SetShortTerm(false);
  auto *embedment = new Stage::CalcEarthPrAtMinSafeEmbedment(stage, ec7.get(), nullptr, OutputParams());
  ASSERT_EQ(Run(embedment, 3), "");
  ASSERT_EQ(Run(new Stage::CalcStructuralForces(stage, ec7.get(), nullptr, OutputParams()), 7), "");
  const EarthPressures *forces = stage.GetStructuralForces();
  ASSERT_NE(forces, nullptr);
  for (const EarthPressures *e : {static_cast<const EarthPressures *>(embedment->GetEarthPressures()), forces}) {
    const double base = CrackBase(*e).first;
    EXPECT_GT(base, 2.3);
    EXPECT_LE(base, zc + 0.0001);
  }
  const std::vector<double> found = PropForces(*embedment->GetEarthPressures());
  const std::vector<double> held = PropForces(*forces);
  ASSERT_EQ(found.size(), 2u);
  ASSERT_EQ(held.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_GT(found[i], 0) << i;
    EXPECT_NEAR(held[i], found[i], 0.002 * std::fabs(found[i])) << i;
  }
}

namespace {

// The drained clay of DrainedClayHand under a horizontal prop at a (above
// the cut): free earth support, moments about the prop of the crack's
// water gamma_w z over 0..zc, the active Ka gamma (z - zc) below and the
// passive Kp gamma e + 2 c' sqrt(Kp) in front, e = z - 6, L = D - zc:
//   gamma_w (zc^3/3 - a zc^2/2) + Ka gamma (L^3/3 + (zc - a) L^2/2)
//     = Kp gamma (e^3/3 + (6 - a) e^2/2) + 2 c' sqrt(Kp) (e^2/2 + (6 - a) e)
// at the toe; the prop takes the rest of the horizontal force, and the
// largest moment lies in the span where the shear P - gamma_w zc^2/2 -
// Ka gamma (z - zc)^2/2 is nought (sagging, positive).
struct ProppedDrainedClayHand : DrainedClayHand {
  double a;
  ProppedDrainedClayHand(double gammaKNm3, double propDepth) : DrainedClayHand(gammaKNm3), a(propDepth) {}
  double MomentAboutProp(double D) const {
    const double e = D - 6, L = D - zc, pc = 2 * 5e3 * std::sqrt(kp);
    return kGammaWater * (zc * zc * zc / 3 - a * zc * zc / 2) + ka * gamma * (L * L * L / 3 + (zc - a) * L * L / 2) -
           (kp * gamma * (e * e * e / 3 + (6 - a) * e * e / 2) + pc * (e * e / 2 + (6 - a) * e));
  }
  double Wall() const { return Root([this](double z) { return MomentAboutProp(z); }); }
  double PropForce() const {
    const double D = Wall(), e = D - 6, L = D - zc;
    return kGammaWater * zc * zc / 2 + ka * gamma * L * L / 2 - (kp * gamma * e * e / 2 + 2 * 5e3 * std::sqrt(kp) * e);
  }
  double MaxMoment() const {
    const double P = PropForce(), water = kGammaWater * zc * zc / 2;
    const double z = zc + std::sqrt(2 * (P - water) / (ka * gamma));
    return P * (z - a) - (water * (z - 2 * zc / 3) + ka * gamma * std::pow(z - zc, 3) / 6);
  }
};

}  // namespace

// gamma 15.5392 kN/m3 puts the crack's base at zc = 1.38006 m. A prop (a
// propped wall) or a parting between two identical layers (a cantilever)
// 0.06 mm above or below it, or 1e-8 m above it, is a node no cut can be
// made beside: the crack's water must still end at its base, on the node's
// upper side, not fall to nought over the whole next horizon below. Each
// against its hand figure, at the minimum safe embedment and in the
// structural forces of that wall.
TEST_F(CrackedWall, DrainedClayCrackWaterEndsAtItsBaseBesideAPropOrALayerBoundary) {
  const double gamma = 15.5392;
  const ProppedDrainedClayHand hand(gamma, 1.38);
  EXPECT_NEAR(hand.zc, 1.38006, 5e-6);
  EXPECT_NEAR(hand.Wall(), 6.7057, 5e-5);
  EXPECT_NEAR(hand.PropForce(), 24.33e3, 5);
  EXPECT_NEAR(hand.MaxMoment(), 25.47e3, 5);
  EXPECT_NEAR(hand.DrainedClayHand::Wall(), 9.1310, 5e-5);
  EXPECT_NEAR(hand.DrainedClayHand::MaxMoment(), 134.31e3, 5);
  BuildSite(6);
  auto *clay = o.Keep(new Clay("C", 4, 3, Soil::Peak, analysis::UnitWeight(gamma * 1e3),
                               analysis::UnitWeight(gamma * 1e3), Angle(40), analysis::Pressure(5e3),
                               analysis::Pressure(0), analysis::UnitWeight(0), M(0), false));
  for (bool propped : {true, false})
    for (double offset : {-0.00006, -1e-8, 0.00006}) {
      const double node = hand.zc + offset;
      SCOPED_TRACE(testing::Message() << (propped ? "prop" : "layer boundary") << " at " << node);
      const ProppedDrainedClayHand exact(gamma, node);
      BuildColumn(clay, NewWall(12), nullptr, Layer::Wet, propped ? 0 : node);
      Prop *prop = propped ? o.Keep(NewProp(node)) : nullptr;
      if (prop) stage.Add(static_cast<Prop *>(prop));
      auto *embedment = Make<Stage::CalcEarthPrAtMinSafeEmbedment>();
      ASSERT_EQ(Run(embedment, 3), "");
      ASSERT_EQ(Run(Make<Stage::CalcStructuralForces>(), 7), "");
      const EarthPressures *forces = stage.GetStructuralForces();
      ASSERT_NE(forces, nullptr);
      for (const EarthPressures *e : {static_cast<const EarthPressures *>(embedment->GetEarthPressures()), forces})
        EXPECT_LE(CrackBase(*e).first, hand.zc + 0.0001);
      const double wallHeight = embedment->GetPrototype()->WallHeight().Value();
      if (propped) {
        EXPECT_NEAR(wallHeight, exact.Wall(), 0.0005);
        const std::vector<double> held = PropForces(*forces);
        ASSERT_EQ(held.size(), 1u);
        EXPECT_NEAR(held[0], exact.PropForce(), 0.005 * exact.PropForce());
        EXPECT_NEAR(forces->MaxMoment().Value(), exact.MaxMoment(), 0.005 * exact.MaxMoment());
      } else {
        EXPECT_NEAR(wallHeight, exact.DrainedClayHand::Wall(), 0.0006);
        EXPECT_NEAR(forces->MaxMoment().Value(), -exact.DrainedClayHand::MaxMoment(),
                    0.005 * exact.DrainedClayHand::MaxMoment());
      }
      if (prop) stage.Remove(*prop);
    }
}

// The same clay, a cantilever, with a hydrostatic water table behind it
// (and one in front at the cut): the table is a node, and a table 0.02 mm
// or 1e-8 m above the crack's base (which then lies 0.05 mm or a hair
// below the table, the soil being lighter under water) or 0.05 mm below it
// must give the wall and forces of the table exactly at the base.
TEST_F(CrackedWall, DrainedClayCrackWaterEndsAtItsBaseBesideAWaterTable) {
  const double gamma = 15.5392;
  const DrainedClayHand hand(gamma);
  BuildSite(6);
  auto *clay = o.Keep(new Clay("C", 4, 3, Soil::Peak, analysis::UnitWeight(gamma * 1e3),
                               analysis::UnitWeight(gamma * 1e3), Angle(40), analysis::Pressure(5e3),
                               analysis::Pressure(0), analysis::UnitWeight(0), M(0), false));
  struct Result {
    double wall, maxMoment, base;
  };
  std::vector<Result> results;
  for (double offset : {0.0, -0.00002, -1e-8, 0.00005}) {
    SCOPED_TRACE(offset);
    BuildColumn(clay, NewWall(20));
    WaterTable *behind = o.Keep(NewWaterTable(hand.zc + offset, "Behind"));
    WaterTable *inFront = o.Keep(NewWaterTable(6, "In front"));
    ASSERT_TRUE(stage.Add(behind, 0));
    ASSERT_TRUE(stage.Add(inFront, 1));
    auto *embedment = Make<Stage::CalcEarthPrAtMinSafeEmbedment>();
    ASSERT_EQ(Run(embedment, 3), "");
    ASSERT_EQ(Run(Make<Stage::CalcStructuralForces>(), 7), "");
    const EarthPressures *forces = stage.GetStructuralForces();
    ASSERT_NE(forces, nullptr);
    results.push_back({embedment->GetPrototype()->WallHeight().Value(), forces->MaxMoment().Value(),
                       std::max(CrackBase(*embedment->GetEarthPressures()).first, CrackBase(*forces).first)});
    stage.Remove(*behind, 0);
    stage.Remove(*inFront, 1);
  }
  for (std::size_t i = 1; i < results.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(results[i].wall, results[0].wall, 0.001);
    EXPECT_NEAR(results[i].maxMoment, results[0].maxMoment, 0.005 * std::fabs(results[0].maxMoment));
    EXPECT_LE(results[i].base, hand.zc + 0.0001);
  }
}

// Drained clay, phi' 25 deg, c' 10 kPa, gamma 20 kN/m3, long term, a 6 m
// cut, a cantilever, Rankine, every factor 1: Ka = 0.405859, the soil in
// tension down to zc = 2 c'/(gamma sqrt(Ka)) = 1.5697 m, nought there and
// Ka gamma (z - zc) below it. With no water in the crack (a dry crack, or
// none, whose tension the nought minimum active pressure takes off) the
// hand toe moment (DrainedClayHand without water) gives a wall of
// 10.96704 m; with the crack full of water down to zc, 11.44460 m. A dry
// crack must not take the pressure as a straight line from the wall's top
// to the cut or to a node below: the same for one layer and for two
// identical layers parted in the tension zone or below it.
TEST_F(CrackedWall, DryCrackInDrainedClayEndsItsTensionZoneAtItsBase) {
  const DrainedClayHand dry(20, 25, 10e3, false), wet(20, 25, 10e3, true);
  EXPECT_NEAR(dry.ka, 0.405859, 5e-7);
  EXPECT_NEAR(dry.zc, 1.5697, 5e-5);
  EXPECT_NEAR(dry.Wall(), 10.96704, 5e-6);
  EXPECT_NEAR(wet.Wall(), 11.44460, 5e-6);
  BuildSite(6);
  stage.SetShortTerm(false);
  auto *clay = o.Keep(new Clay("C", 4, 3, Soil::Peak, analysis::UnitWeight(20e3), analysis::UnitWeight(20e3),
                               Angle(25), analysis::Pressure(10e3), analysis::Pressure(0), analysis::UnitWeight(0),
                               M(0), false));
  for (Layer::CrackState crack : {Layer::None, Layer::Dry, Layer::Wet, Layer::Flooded})
    for (double parting : {0.0, 1.0, 4.0}) {
      SCOPED_TRACE(testing::Message() << "crack " << crack << ", parting " << parting);
      BuildColumn(clay, NewWall(14), nullptr, crack, parting);
      auto *embedment = Make<Stage::CalcEarthPrAtMinSafeEmbedment>();
      ASSERT_EQ(Run(embedment, 3), "");
      const bool water = crack == Layer::Wet || crack == Layer::Flooded;
      EXPECT_NEAR(embedment->GetPrototype()->WallHeight().Value(), (water ? wet : dry).Wall(), 0.0006);
    }
}

// Undrained clay, cu 30 kPa, gamma 20 kN/m3, short term, a 6 m cut, a
// cantilever with an adhesion of 0.75 cu on both faces: Kac = 2 sqrt(1.75)
// = 2.64575, the soil in tension down to z0 = Kac cu/gamma = 3.96863 m and
// gamma (z - z0) below, the passive gamma e + Kac cu in front. With no
// water in the crack, about the toe D = 6 + e:
//   gamma (D - z0)^3/6 = gamma e^3/6 + Kac cu e^2/2,
// e = 2.67022 m, a wall of 6 + 1.2 e = 9.20426 m: for a dry crack as for
// none, and for one layer as for two identical ones.
TEST_F(ClayWall, DryCrackInUndrainedClayEndsItsTensionZoneAtItsBase) {
  const double gamma = 20e3, cu = 30e3, kac = 2 * std::sqrt(1.75), z0 = kac * cu / gamma;
  const auto toeMoment = [&](double D) {
    const double e = D - 6;
    return gamma * std::pow(D - z0, 3) / 6 - (gamma * e * e * e / 6 + kac * cu * e * e / 2);
  };
  double lo = 6.01, hi = 16;
  for (int i = 0; i < 200; ++i) ((toeMoment((lo + hi) / 2) > 0) ? lo : hi) = (lo + hi) / 2;
  const double wallByHand = 6 + 1.2 * (lo - 6);
  EXPECT_NEAR(z0, 3.96863, 5e-6);
  EXPECT_NEAR(wallByHand, 9.20426, 5e-6);
  for (Layer::CrackState crack : {Layer::None, Layer::Dry})
    for (double parting : {0.0, 2.0, 5.0}) {
      SCOPED_TRACE(testing::Message() << "crack " << crack << ", parting " << parting);
      if (wall) {
        stage.EraseCommands();
        stage.RemoveBoreholes(0);
        stage.RemoveBoreholes(1);
        stage.Remove(*wall);
        stage.Remove(*stage.GetGround());
        stage.Remove(*stage.GetExcavation());
      }
      BuildClay(6, 20, 30, 20, crack, parting, 0.75);
      auto *embedment = Make<Stage::CalcEarthPrAtMinSafeEmbedment>();
      ASSERT_EQ(Run(embedment, 3), "");
      EXPECT_NEAR(embedment->GetPrototype()->WallHeight().Value(), wallByHand, 0.0006);
    }
}
