// The limit-equilibrium solution against the closed forms of the simplified
// cantilever and free-earth single-prop methods with F = 1 (Craig's Soil
// Mechanics, embedded walls): dry Rankine sand, a smooth wall, no standard.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bastramodule.h"
#include "calccommand.h"
#include "exceptions.h"
#include "limeq.h"
#include "load.h"
#include "record_checks.h"
#include "settings_fixture.h"
#include "solvestrings.h"
#include "solvetest.h"

using namespace solvetest;

namespace {

class LimEqTest : public SettingsTest {};

// A calculation whose four results the test chooses.
class Chosen : public LimEqEarthPressures {
 public:
  using LimEqEarthPressures::LimEqEarthPressures;
  void Store(double mo, double mr, double fo = 0, double fr = 0) {
    StoreResults(kNmm(mo), kNmm(mr), kNm(fo), kNm(fr));
  }
};

std::vector<std::string> Printed(const EarthPressures &c) {
  CompoundMsg group("results");
  c.OutputResults(group, OutputParams());
  std::vector<std::string> texts;
  Flatten(group, texts);
  return texts;
}

// The lines of the group "Moments" (without the group's own line).
std::vector<std::string> MomentLines(const EarthPressures &c) {
  const std::vector<std::string> all = Printed(c);
  std::vector<std::string> lines;
  bool in = false;
  for (const std::string &t : all) {
    if (t == "  Moments") {
      in = true;
      continue;
    }
    if (in && t.rfind("    ", 0) == 0)
      lines.push_back(t.substr(4));
    else if (in)
      break;
  }
  return lines;
}

bool Contains(const std::vector<std::string> &texts, const std::string &t) {
  for (const std::string &s : texts)
    if (s.find(t) != std::string::npos) return true;
  return false;
}

TEST_F(LimEqTest, CantileverAgainstTheClosedForm) {
  // Excavation 4 m, wall 8 m; no standard: the analysis toe lies at
  // 4 + 4 / 1.2 = 7.3333 m. About the toe, with H = 7.3333 m and
  // d = 3.3333 m: overturning Ka g H^3 / 6 = 338.42 kNm/m, restoring
  // Kp g d^3 / 6 = 432.80 kNm/m; forces Ka g H^2 / 2 = 138.45 kN/m and
  // Kp g d^2 / 2 = 389.52 kN/m; toe reaction -251.07 kN/m.
  Site site(8, 4);
  LimEqEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.Calculate(false);
  const double ka = Ka(35), kp = Kp(35), g = 19;
  EXPECT_NEAR(ka, 0.27099, 5e-6);
  EXPECT_NEAR(kp, 3.69017, 5e-6);
  const double H = 4 + 4 / 1.2, d = H - 4;
  EXPECT_NEAR(c.OverturningMoment().Value() / 1e3, ka * g * H * H * H / 6, 1e-6);
  EXPECT_NEAR(c.RestoringMoment().Value() / 1e3, kp * g * d * d * d / 6, 1e-6);
  EXPECT_NEAR(c.OverturningMoment().Value() / 1e3, 338.42, 0.005);
  EXPECT_NEAR(c.RestoringMoment().Value() / 1e3, 432.80, 0.005);
  EXPECT_NEAR(c.OverturningForce().Value() / 1e3, 138.45, 0.005);
  EXPECT_NEAR(c.RestoringForce().Value() / 1e3, 389.52, 0.005);
  EXPECT_NEAR(c.ToeReaction().Value() / 1e3, -251.07, 0.005);
  EXPECT_NEAR(c.OutOfBalanceMoment().Value() / 1e3, 338.42 - 432.80, 0.01);
  EXPECT_TRUE(c.IsStable());
  EXPECT_FALSE(c.IsInEquilibrium());
  // No prop force anywhere.
  for (const Horizon *h : c.Horizons()) EXPECT_EQ(h->PropForce().Value(), 0.0);

  // 432.80 / 338.42 = 127.9 %; the toe reaction after the group.
  const std::vector<std::string> lines = MomentLines(c);
  EXPECT_EQ(lines, (std::vector<std::string>{"Overturning = 338 kNm/m", "Restoring = 433 kNm/m",
                                             "Out-of-balance = -94 kNm/m", "Restoring/Overturning = 128 %"}));
  const std::vector<std::string> all = Printed(c);
  EXPECT_EQ(all.back(), "  Reaction at wall toe = -251.1 kN/m");
  EXPECT_FALSE(Contains(all, "The wall has insufficient embedment"));
  // The group carries the calculation picture of the core library.
  CompoundMsg group("results");
  c.OutputResults(group, OutputParams());
  bool found = false;
  for (const Message *m : group.Children())
    if (m->Text() == "Moments") {
      found = true;
      EXPECT_EQ(m->BitmapId(), 1061u);
    }
  EXPECT_TRUE(found);
}

TEST_F(LimEqTest, CantileverJustInEquilibriumGivesTheStructuralForces) {
  // Moments about the toe balance when Ka (4 + d)^3 = Kp d^3, so
  // d = 4 / ((Kp / Ka)^(1/3) - 1) = 2.8829 m and the wall, with the 20 %
  // toe-in, is 4 + 1.2 d = 7.4595 m long. The shear is zero where
  // Ka z^2 = Kp (z - 4)^2: z = 4 / (1 - sqrt(Ka / Kp)) = 5.4869 m, with the
  // largest moment Ka g z^3 / 6 - Kp g (z - 4)^3 / 6 = 103.3 kNm/m; the
  // shear at the analysis toe is the toe reaction, Ka g H^2/2 - Kp g d^2/2.
  const double ka = Ka(35), kp = Kp(35), g = 19;
  const double d = 4 / (std::cbrt(kp / ka) - 1);
  Site site(4 + 1.2 * d, 4);
  LimEqEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.Calculate(false);
  ASSERT_TRUE(c.IsInEquilibrium()) << c.OutOfBalanceMoment().Value();
  EXPECT_TRUE(Contains(MomentLines(c), "The wall is in equilibrium"));
  c.CalcStructuralForces();

  const double z = 4 / (1 - std::sqrt(ka / kp));
  const double mmax = ka * g * z * z * z / 6 - kp * g * std::pow(z - 4, 3) / 6;
  EXPECT_NEAR(z, 5.487, 0.001);
  EXPECT_NEAR(mmax, 103.34, 0.01);
  EXPECT_NEAR(std::fabs(c.MaxMoment().Value()) / 1e3, mmax, 0.01);
  const SubHorizon *at = c.MaxMomentSubHorizon();
  ASSERT_NE(at, nullptr);
  EXPECT_NEAR(at->Depth().Value(), z, 0.006);  // the points lie 10 mm apart
  const double H = 4 + d;
  const double toeShear = ka * g * H * H / 2 - kp * g * d * d / 2;
  EXPECT_NEAR(toeShear, -169.23, 0.01);
  const SubHorizon *toe = c.Horizons().back()->BottomSubHorizon();
  EXPECT_NEAR(toe->ShearForce().Value() / 1e3, toeShear, 0.01);
  EXPECT_NEAR(std::fabs(c.MaxShear().Value()) / 1e3, 169.23, 0.01);
  // The finer model: points every 10 mm.
  const Horizon *first = c.Horizons().front();
  EXPECT_NEAR((*std::next(first->SubHorizons().begin()))->Depth().Value(), 0.01, 1e-9);
}

TEST_F(LimEqTest, StructuralForcesOfAWallNotInEquilibriumChangeNothing) {
  Site site(8, 4);
  LimEqEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.Calculate(false);
  const int n = c.NumHorizons();
  const double mo = c.OverturningMoment().Value();
  const Horizon *first = c.Horizons().front();
  const std::string text =
      ThrownMessage<Exception>([&] { c.CalcStructuralForces(); });
  EXPECT_EQ(text, BastraString(SolveStrings::NotInEquilibrium));
  EXPECT_EQ(text, "Structural forces cannot be calculated for a wall that is not in equilibrium");
  EXPECT_EQ(c.NumHorizons(), n);
  EXPECT_EQ(c.Horizons().front(), first);
  EXPECT_EQ(c.OverturningMoment().Value(), mo);
}

TEST_F(LimEqTest, SinglePropAgainstTheFreeEarthClosedForm) {
  // A prop at 1 m, excavation 5 m, wall 7 m (a propped wall is analysed to
  // its toe). About the prop, with H = 7 and d = 2: the retained side
  // Ka g (H^3/3 - H^2/2) = 5.14881 x 89.8333 = 462.53 kNm/m (the part above
  // the prop counted against the part below), the excavated side
  // Kp g (d^3/3 + 4 d^2/2) = 70.113 x 10.6667 = 747.87 kNm/m; the prop force
  // Ka g H^2/2 - Kp g d^2/2 = 126.15 - 140.23 = -14.08 kN/m.
  const double ka = Ka(35), kp = Kp(35), g = 19, H = 7, d = 2;
  Site site(H, 5);
  site.AddProp(1, 2.5);
  LimEqEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.Calculate(false);
  EXPECT_NEAR(c.OverturningMoment().Value() / 1e3, ka * g * (H * H * H / 3 - H * H / 2), 1e-6);
  EXPECT_NEAR(c.RestoringMoment().Value() / 1e3, kp * g * (d * d * d / 3 + 4 * d * d / 2), 1e-6);
  EXPECT_NEAR(c.RestoringMoment().Value() / 1e3, 747.87, 0.01);
  const double prop = ka * g * H * H / 2 - kp * g * d * d / 2;
  EXPECT_NEAR(c.ToeReaction().Value() / 1e3, prop, 1e-6);
  int supported = 0;
  for (const Horizon *h : c.Horizons()) {
    if (!h->HasSupport()) {
      EXPECT_EQ(h->PropForce().Value(), 0.0);
      continue;
    }
    ++supported;
    EXPECT_EQ(h->Top().Value(), 1.0);
    EXPECT_NEAR(h->PropForce().Value() / 1e3, prop, 1e-6);
    EXPECT_NEAR(h->PropForcePerProp().Value() / 1e3, 2.5 * prop, 1e-6);
  }
  EXPECT_EQ(supported, 1);
  // A propped wall prints no toe reaction.
  EXPECT_FALSE(Contains(Printed(c), "Reaction at wall toe"));
}

TEST_F(LimEqTest, LoadsGoWithTheSideTheyActWith) {
  // A shear H at depth a has the moment H (pivot - a) about a deeper pivot.
  // Cantilever (excavation 4 m, wall 8 m, toe 7.3333 m), H at 1 m: +10 kN/m
  // overturns by 10 x 6.3333 = 63.33 kNm/m and 10 kN/m; -10 kN/m restores
  // by as much. Prop at 1 m (excavation 5 m, wall 7 m): +10 kN/m at 0.5 m
  // turns the wall the way the excavated side does (restoring, 5 kNm/m);
  // at 3 m its moment about the prop is -20 kNm/m, overturning.
  struct Case {
    double wall, excavation, prop;  // no prop when 0
    double load, depth;             // kN/m, m
    double dMo, dMr, dFo, dFr;      // kNm/m, kN/m
  };
  const double arm = 4 + 4 / 1.2 - 1;
  const Case cases[] = {
      {8, 4, 0, 10, 1, 10 * arm, 0, 10, 0},
      {8, 4, 0, -10, 1, 0, 10 * arm, 0, 10},
      {7, 5, 1, 10, 0.5, 0, 5, 10, 0},
      {7, 5, 1, 10, 3, 20, 0, 10, 0},
  };
  for (const Case &k : cases) {
    Site site(k.wall, k.excavation);
    if (k.prop > 0) site.AddProp(k.prop);
    LimEqEarthPressures plain(2, &site.stage, nullptr, nullptr);
    plain.Calculate(false);
    Shear shear("shear", kNm(k.load), m(k.depth), Action::Permanent, Action::Unfavourable);
    ASSERT_TRUE(site.stage.Add(&shear));
    LimEqEarthPressures loaded(2, &site.stage, nullptr, nullptr);
    loaded.Calculate(false);
    site.stage.Remove(shear);
    const std::string what = std::to_string(k.load) + " at " + std::to_string(k.depth);
    EXPECT_NEAR((loaded.OverturningMoment() - plain.OverturningMoment()).Value() / 1e3, k.dMo, 1e-6) << what;
    EXPECT_NEAR((loaded.RestoringMoment() - plain.RestoringMoment()).Value() / 1e3, k.dMr, 1e-6) << what;
    EXPECT_NEAR((loaded.OverturningForce() - plain.OverturningForce()).Value() / 1e3, k.dFo, 1e-6) << what;
    EXPECT_NEAR((loaded.RestoringForce() - plain.RestoringForce()).Value() / 1e3, k.dFr, 1e-6) << what;
  }
}

// An earth-pressure command that keeps whatever result it is given.
class HeldEarthPr : public Stage::CalcEarthPr {
 public:
  explicit HeldEarthPr(Stage &stage) : CalcEarthPr(stage, 616, nullptr, nullptr, OutputParams()) {}
  void Execute() override {}
};

TEST_F(LimEqTest, TheStageReadsTheFiguresAsBuilt) {
  Site site(8, 4);
  EXPECT_EQ(site.stage.OverturningMoment().Value(), 0.0);
  EXPECT_FALSE(site.stage.IsStableAsBuilt());
  auto *command = new HeldEarthPr(site.stage);
  site.stage.AddCommand(CommandNumbers::EarthPrAsBuilt, command);
  EXPECT_FALSE(site.stage.IsStableAsBuilt());
  auto *c = new LimEqEarthPressures(2, &site.stage, nullptr, nullptr);
  command->SetEarthPressures(c);
  c->Calculate(false);
  EXPECT_NEAR(site.stage.OverturningMoment().Value() / 1e3, 338.42, 0.005);
  EXPECT_NEAR(site.stage.RestoringMoment().Value() / 1e3, 432.80, 0.005);
  EXPECT_NEAR(site.stage.OutOfBalanceMoment().Value() / 1e3, -94.38, 0.01);
  EXPECT_NEAR(site.stage.ToeReaction().Value() / 1e3, -251.07, 0.005);
  EXPECT_TRUE(site.stage.IsStableAsBuilt());
  site.stage.EraseCommands();
  EXPECT_EQ(site.stage.ToeReaction().Value(), 0.0);
}

TEST_F(LimEqTest, PropForceOperations) {
  // A raking prop at 30 degrees, 2 m apart, and a horizontal force of
  // 100 kN/m: 100 / cos 30 = 115.47 kN/m along the prop, 230.94 kN each.
  RakingProp raking("raking", m(2), Angle(30), m(2), Prop::Flexibility(0), Prop::Force(0), false);
  HorizontalProp other("other", m(4), m(3), Prop::Flexibility(0), Prop::Force(0), false);
  Horizon plain(m(0), m(2), m(1));
  Horizon first(m(2), m(4), m(1));
  first.Attach(static_cast<const Support *>(&raking));
  Horizon second(m(4), m(6), m(1));
  second.Attach(static_cast<const Support *>(&other));

  LimEqEarthPressures::SetSinglePropForceOp single(nullptr, kNm(100), false);
  EXPECT_EQ(single(&plain), &plain);
  EXPECT_EQ(single(&first), &first);
  EXPECT_NEAR(first.PropForce().Value() / 1e3, 100 / std::cos(kPi / 6), 1e-9);
  EXPECT_NEAR(first.PropForcePerProp().Value() / 1e3, 230.94, 0.005);
  EXPECT_NEAR(first.HorzPropForce().Value() / 1e3, 100, 1e-9);
  EXPECT_EQ(ThrownMessage<Exception>([&] { single(&second); }), "Error setting prop force for single-propped wall");
  EXPECT_EQ(second.PropForce().Value(), 0.0);
  EXPECT_NEAR(first.PropForce().Value() / 1e3, 115.47, 0.005);

  // The multi-prop operation sets every supported horizon.
  LimEqEarthPressures::SetMultiPropForceOp multi(nullptr, kNm(-20), false);
  for (Horizon *h : {&plain, &first, &second}) multi(h);
  EXPECT_EQ(multi.Count(), 2u);
  EXPECT_NEAR(second.PropForce().Value(), -20e3, 1e-9);
  EXPECT_EQ(plain.PropForce().Value(), 0.0);
}

TEST_F(LimEqTest, EquilibriumToleranceTable) {
  // |out-of-balance| < max(0.0005 x restoring, 1 kNm/m), strictly.
  struct Case {
    double outOfBalance, restoring;
    bool equilibrium;
  };
  const Case cases[] = {
      {0.9, 1000, true},     // 0.5 kNm/m: the floor of 1 kNm/m governs
      {-0.9, 1000, true},    // either sign
      {1.0, 1000, false},    // at the floor
      {1.9, 4000, true},     // the tolerance term, 2 kNm/m, governs
      {2.0, 4000, false},    // at the larger term
      {0.0, 0.0, true},      // nothing at all
      {-2.1, -4000, false},  // the restoring moment's magnitude
  };
  for (const Case &k : cases)
    EXPECT_EQ(LimEqEarthPressures::InEquilibrium(kNmm(k.outOfBalance), kNmm(k.restoring), Ratio(0.0005)),
              k.equilibrium)
        << k.outOfBalance << " against " << k.restoring;
}

TEST_F(LimEqTest, PrintedMomentsAndTheTests) {
  Stage stage("s", false);
  // Nothing at all: in equilibrium and stable, no ratio line.
  Chosen c(2, &stage, nullptr, nullptr);
  EXPECT_EQ(MomentLines(c), (std::vector<std::string>{"Overturning = 0 kNm/m", "Restoring = 0 kNm/m",
                                                      "Out-of-balance = 0 kNm/m", "The wall is in equilibrium"}));
  EXPECT_TRUE(c.IsStable());
  // 200 against 300: stable, no warning.
  c.Store(200, 300);
  EXPECT_EQ(MomentLines(c), (std::vector<std::string>{"Overturning = 200 kNm/m", "Restoring = 300 kNm/m",
                                                      "Out-of-balance = -100 kNm/m", "Restoring/Overturning = 150 %"}));
  EXPECT_TRUE(c.IsStable());
  // Overturning beyond the tolerance: neither in equilibrium nor stable.
  c.Store(300, 200);
  EXPECT_FALSE(c.IsInEquilibrium());
  EXPECT_FALSE(c.IsStable());
  EXPECT_EQ(MomentLines(c).back(), "The wall has insufficient embedment for the specified safety factors");
  // Within the tolerance: stable although overturning is the larger.
  c.Store(400.5, 400);
  EXPECT_TRUE(c.IsInEquilibrium());
  EXPECT_TRUE(c.IsStable());
  // Imperial units: ft-kip/ft and kip/ft (1 kNm/m = 0.224809 ft-kip/ft).
  c.Store(1000, 1000, 10, 20);
  CompoundMsg group("results");
  c.OutputResults(group, OutputParams(m(0), false));
  std::vector<std::string> texts;
  Flatten(group, texts);
  EXPECT_TRUE(Contains(texts, "Overturning = 225 "));
  EXPECT_TRUE(Contains(texts, "Reaction at wall toe = -0.7 "));
}

TEST_F(LimEqTest, ASumThatIsNotFiniteIsRefused) {
  // Stored, a NaN would pass as a wall neither in equilibrium nor
  // unstable; it raises and the results stay as they were.
  Stage stage("s", false);
  Chosen c(2, &stage, nullptr, nullptr);
  c.Store(200, 300, 10, 20);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 4; ++i) {
    double v[4] = {1, 2, 3, 4};
    v[i] = i % 2 ? inf : nan;
    const std::string text = ThrownMessage<Exception>([&] { c.Store(v[0], v[1], v[2], v[3]); });
    EXPECT_NE(text.find("is not a finite number"), std::string::npos) << text;
    EXPECT_EQ(c.OverturningMoment().Value(), 200e3);
    EXPECT_EQ(c.RestoringForce().Value(), 20e3);
  }
  // Magnitudes are kept.
  c.Store(-5, -6, -7, -8);
  EXPECT_EQ(c.OverturningMoment().Value(), 5e3);
  EXPECT_EQ(c.ToeReaction().Value(), -1e3);
}

TEST_F(LimEqTest, ACopyAndTheRecordKeepTheResults) {
  Stage stage("s", false);
  Chosen c(2, &stage, nullptr, nullptr);
  for (double top : {0.0, 3.0}) c.Horizons().push_back(new Horizon(m(top), m(top + 3), m(1.5)));
  c.Store(338.42, 432.80, 138.45, 389.52);
  std::unique_ptr<EarthPressures> copy(c.Clone());
  auto *limEq = dynamic_cast<LimEqEarthPressures *>(copy.get());
  ASSERT_NE(limEq, nullptr);
  EXPECT_EQ(limEq->RestoringMoment().Value(), 432800);
  EXPECT_EQ(limEq->NumHorizons(), 2);
  EXPECT_NE(limEq->Horizons().front(), c.Horizons().front());

  omemstream os;
  LimEqEarthPressures::writePtr(os, limEq);
  const std::string bytes = os.Buffer();
  auto read = [](const std::string &b) {
    imemstream is(b);
    LimEqEarthPressures *r = nullptr;
    LimEqEarthPressures::readPtr(is, r);
    return std::unique_ptr<LimEqEarthPressures>(r);
  };
  const std::unique_ptr<LimEqEarthPressures> back = read(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->StreamableName(), "LimEqEarthPressures");
  EXPECT_EQ(back->OverturningMoment().Value(), 338420);
  EXPECT_EQ(back->RestoringMoment().Value(), 432800);
  EXPECT_EQ(back->OverturningForce().Value(), 138450);
  EXPECT_EQ(back->RestoringForce().Value(), 389520);
  EXPECT_EQ(back->NumHorizons(), 2);
  EXPECT_EQ(back->Horizons().back()->NumSubHorizons(), 3);
  // Through the earth-pressure reader as well.
  {
    imemstream is(bytes);
    EarthPressures *e = nullptr;
    EarthPressures::readPtr(is, e);
    std::unique_ptr<EarthPressures> own(e);
    EXPECT_NE(dynamic_cast<LimEqEarthPressures *>(e), nullptr);
  }
  ExpectHostileStreamsRefused(bytes, [&](const std::string &b) { read(b); });
}

TEST_F(LimEqTest, ARecordWithANegativeResultIsRefused) {
  // The results are magnitudes: a negative one in a record is damage.
  Stage stage("s", false);
  Chosen c(2, &stage, nullptr, nullptr);
  c.Store(1, 2, 3, 123);
  omemstream os;
  LimEqEarthPressures::writePtr(os, &c);
  std::string bytes = os.Buffer();
  const double value = 123000, negative = -123000;  // little-endian, as the record stores it
  const std::string pattern(reinterpret_cast<const char *>(&value), 8);
  const std::size_t at = bytes.rfind(pattern);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 8, reinterpret_cast<const char *>(&negative), 8);
  imemstream is(bytes);
  LimEqEarthPressures *r = nullptr;
  EXPECT_THROW(LimEqEarthPressures::readPtr(is, r), TXStreamError);
  EXPECT_EQ(r, nullptr);
}

}  // namespace
