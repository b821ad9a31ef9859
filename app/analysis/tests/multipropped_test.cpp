// The multi-propped model: the simply supported spans by statics, the
// inner limit-equilibrium calculation below the lowest support against the
// closed form of dry Rankine sand, the refused standard, the nett pressures
// below the lowest support, and the record.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bastramodule.h"
#include "exceptions.h"
#include "limitingcoeffs.h"
#include "multipropped.h"
#include "record_checks.h"
#include "settings_fixture.h"
#include "solvestrings.h"
#include "solvetest.h"
#include "strategies.h"

using namespace solvetest;

namespace {

const double kInf = std::numeric_limits<double>::max();

class MultiPropTest : public SettingsTest {};

// Horizons [0, 2], [2, 6] and [6, 8] (points every metre) with a retained
// pressure chosen per horizon, and props at the tops given.
struct Beam {
  std::vector<std::unique_ptr<HorizontalProp>> props;
  std::vector<std::unique_ptr<Horizon>> horizons;

  Beam(const std::vector<std::pair<double, double>> &spans, const std::vector<double> &pressuresKPa,
       const std::vector<double> &propTops) {
    for (std::size_t i = 0; i < spans.size(); ++i) {
      auto h = std::make_unique<Horizon>(m(spans[i].first), m(spans[i].second), m(1));
      for (SubHorizon *s : h->SubHorizons()) s->SetEarthPressure(0, kPa(pressuresKPa[i]));
      for (double top : propTops)
        if (top == spans[i].first) {
          props.push_back(std::make_unique<HorizontalProp>("p", m(top), m(2), Prop::Flexibility(0), Prop::Force(0),
                                                           false));
          h->Attach(static_cast<const Support *>(props.back().get()));
        }
      horizons.push_back(std::move(h));
    }
  }
  // Applies the operation top down and closes the last span.
  void Run(MultiPrEarthPressures::SimplySupportedBeamOp &op) {
    for (auto &h : horizons) op(h.get());
    op.CloseLastSpan();
  }
  double Force(std::size_t i) const { return horizons[i]->HorzPropForce().Value() / 1e3; }
};

TEST_F(MultiPropTest, SpansShareTheirLoadsByStatics) {
  struct Case {
    const char *name;
    std::vector<std::pair<double, double>> spans;
    std::vector<double> pressures;  // kPa, per horizon
    std::vector<double> props;
    double limit;
    std::vector<double> forces;  // kN/m, per horizon
  };
  const Case cases[] = {
      // 10 kPa down to 6 m, supports at 2 and 6 m: about 6 m the load of
      // 60 kN/m acts at 3 m, so the upper support takes 60 x 3 / 4 = 45 and
      // the lower 15 (the overhang above 2 m goes into the first span).
      {"overhang above", {{0, 2}, {2, 6}, {6, 8}}, {10, 10, 0}, {2, 6}, 6, {0, 45, 15}},
      // The same with the wall below 6 m hanging from the span (10 kPa to
      // 8 m): 80 kN/m at 4 m, about 6 m: 80 x 2 / 4 = 40 above, 40 below.
      {"overhang below", {{0, 2}, {2, 6}, {6, 8}}, {10, 10, 10}, {2, 6}, kInf, {0, 40, 40}},
      // Not closed when the limit is the lowest support: the wall below is
      // the inner calculation's.
      {"inner stable", {{0, 2}, {2, 6}, {6, 8}}, {10, 10, 10}, {2, 6}, 6, {0, 45, 15}},
      // Three supports at 0, 3 and 6 m under 10 kPa: 15 at each end, the
      // middle one the lower reaction of the span above plus the upper of
      // the span below.
      {"three supports", {{0, 3}, {3, 6}, {6, 8}}, {10, 10, 0}, {0, 3, 6}, 6, {15, 30, 15}},
  };
  for (const Case &k : cases) {
    Beam beam(k.spans, k.pressures, k.props);
    MultiPrEarthPressures::SimplySupportedBeamOp op(nullptr, false, m(k.limit));
    beam.Run(op);
    for (std::size_t i = 0; i < k.forces.size(); ++i) EXPECT_NEAR(beam.Force(i), k.forces[i], 1e-9) << k.name << " " << i;
  }
}

TEST_F(MultiPropTest, ALastSpanWithoutTwoSupportsIsAnInternalError) {
  // One supported horizon (two supports at one depth would make it): there
  // is no span to hang the wall below from.
  for (const std::vector<double> &props : {std::vector<double>{2}, std::vector<double>{}}) {
    Beam beam({{0, 2}, {2, 6}}, {10, 10}, props);
    MultiPrEarthPressures::SimplySupportedBeamOp op(nullptr, false, m(kInf));
    for (auto &h : beam.horizons) op(h.get());
    EXPECT_THROW(op.CloseLastSpan(), Exception);
  }
}

TEST_F(MultiPropTest, NoHorizonBelowTheLowestSupportIsAnInternalError) {
  // Props at 1 and 4 m but a model that ends at 4 m, the lower prop on a
  // horizon of no thickness there: the inner reaction has no horizon to go
  // to.
  Stage stage("s", false);
  HorizontalProp a("a", m(1), m(3), Prop::Flexibility(0), Prop::Force(0), false);
  HorizontalProp b("b", m(4), m(3), Prop::Flexibility(0), Prop::Force(0), false);
  ASSERT_TRUE(stage.Add(static_cast<Prop *>(&a)));
  ASSERT_TRUE(stage.Add(static_cast<Prop *>(&b)));
  {
    MultiPrEarthPressures c(2, &stage, nullptr, nullptr);
    for (double top : {0.0, 1.0, 2.0, 4.0})
      c.Horizons().push_back(new Horizon(m(top), m(top == 2.0 ? 4.0 : top == 4.0 ? 4.0 : top + 1), m(1)));
    (*std::next(c.Horizons().begin()))->Attach(static_cast<const Support *>(&a));
    c.Horizons().back()->Attach(static_cast<const Support *>(&b));
    ASSERT_TRUE(c.Inner()->IsStable());
    EXPECT_THROW(c.Solve(), Exception);
  }
  stage.Remove(a);
  stage.Remove(b);
}

TEST_F(MultiPropTest, PropsAtOneAndFourMetresAgainstTheClosedForm) {
  // Props at 1 and 4 m, excavation 6 m, wall 10 m, no standard. The first
  // span carries the active pressure Ka g z down to 4 m: about 4 m its
  // moment is Ka g 4^3 / 6 = 54.92 kNm/m, so the prop at 1 m takes
  // 54.92 / 3 = 18.31 kN/m and the prop at 4 m the rest of Ka g 4^2 / 2 =
  // 41.19, 22.88 kN/m. Below 4 m, about 4 m: the retained side
  // Ka g [z^3/3 - 2 z^2] from 4 to 10 = 144 Ka g = 741.43 kNm/m, the
  // excavated side Kp g (4^3/3 + 4^2) = 2617.6 kNm/m: stable, with a
  // reaction at 4 m of Ka g (10^2 - 4^2) / 2 - Kp g 4^2 / 2 = -344.65 kN/m.
  const double ka = Ka(35), kp = Kp(35), g = 19;
  Site site(10, 6);
  site.AddProp(1);
  site.AddProp(4);
  MultiPrEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.Calculate(false);
  ASSERT_NE(c.Inner(), nullptr);
  EXPECT_EQ(c.LowestSupportDepth().Value(), 4);
  const double spanMoment = ka * g * 64 / 6;
  EXPECT_NEAR(spanMoment, 54.92, 0.005);
  const double upper = spanMoment / 3, lower = ka * g * 16 / 2 - upper;
  EXPECT_NEAR(upper, 18.31, 0.005);
  EXPECT_NEAR(lower, 22.88, 0.005);
  const double innerOverturning = 144 * ka * g, innerRestoring = kp * g * (64.0 / 3 + 16);
  EXPECT_NEAR(c.Inner()->OverturningMoment().Value() / 1e3, innerOverturning, 1e-6);
  EXPECT_NEAR(c.Inner()->RestoringMoment().Value() / 1e3, innerRestoring, 1e-6);
  const double reaction = ka * g * (100 - 16) / 2 - kp * g * 16 / 2;
  EXPECT_NEAR(reaction, -344.65, 0.01);

  std::vector<std::pair<double, double>> forces;
  for (const Horizon *h : c.Horizons())
    if (h->HasSupport()) forces.emplace_back(h->Top().Value(), h->PropForce().Value() / 1e3);
  ASSERT_EQ(forces.size(), 2u);
  EXPECT_EQ(forces[0].first, 1);
  EXPECT_NEAR(forces[0].second, upper, 1e-6);
  EXPECT_EQ(forces[1].first, 4);
  EXPECT_NEAR(forces[1].second, lower + reaction, 1e-6);

  // The inner calculation answers the equilibrium queries; stability is
  // always granted and the printout has no moments.
  EXPECT_NEAR(c.OutOfBalanceMoment().Value() / 1e3, innerOverturning - innerRestoring, 1e-6);
  EXPECT_FALSE(c.IsInEquilibrium());
  EXPECT_TRUE(c.IsStable());
  CompoundMsg group("results");
  c.OutputResults(group, OutputParams());
  for (const Message *msg : group.Children()) EXPECT_NE(msg->Text(), "Moments");

  // A copy has its own inner calculation and the same forces.
  std::unique_ptr<EarthPressures> copy(c.Clone());
  auto *multi = dynamic_cast<MultiPrEarthPressures *>(copy.get());
  ASSERT_NE(multi, nullptr);
  ASSERT_NE(multi->Inner(), nullptr);
  EXPECT_NE(multi->Inner(), c.Inner());
  EXPECT_EQ(multi->Inner()->RestoringMoment().Value(), c.Inner()->RestoringMoment().Value());
  EXPECT_EQ(multi->NumHorizons(), c.NumHorizons());
}

TEST_F(MultiPropTest, StructuralForcesOfAWallNotInEquilibrium) {
  // The same wall (props at 1 and 4 m, excavation 6 m, wall 10 m), which
  // the multi-propped method does not refuse. The props carry the whole
  // nett load, so the shear at the toe is 0, and the moment there is the
  // inner part's out-of-balance moment about 4 m, Kp g 37.333 - Ka g 144.
  // Above the props: Ka g 1^3/6 at 1 m (the overhang), 0 at 4 m (the end
  // of a simply supported span).
  const double ka = Ka(35), kp = Kp(35), g = 19;
  Site site(10, 6);
  site.AddProp(1);
  site.AddProp(4);
  MultiPrEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.Calculate(false);
  ASSERT_FALSE(c.IsInEquilibrium());
  c.CalcStructuralForces();
  const SubHorizon *toe = c.Horizons().back()->BottomSubHorizon();
  EXPECT_EQ(toe->Depth().Value(), 10);
  EXPECT_NEAR(toe->ShearForce().Value() / 1e3, 0, 1e-6);
  EXPECT_NEAR(std::fabs(toe->BendingMoment().Value()) / 1e3, kp * g * (64.0 / 3 + 16) - ka * g * 144, 1e-6);
  auto momentAt = [&](double depth) {
    for (const Horizon *h : c.Horizons())
      for (const SubHorizon *s : h->SubHorizons())
        if (std::fabs(s->Depth().Value() - depth) < 1e-9) return s->BendingMoment().Value() / 1e3;
    ADD_FAILURE() << "no point at " << depth;
    return 0.0;
  };
  EXPECT_NEAR(std::fabs(momentAt(1)), ka * g / 6, 1e-6);
  EXPECT_NEAR(momentAt(4), 0, 1e-6);
  EXPECT_NE(c.MaxMoment().Value(), 0.0);
}

TEST_F(MultiPropTest, AnUnstableInnerPartHangsFromTheLowestSpan) {
  // Props at 1 and 2 m, excavation 6 m, wall 6.5 m. About 2 m the wall
  // below overturns: Ka g [z^3/3 - z^2] from 2 to 6.5 = 50.625 Ka g =
  // 260.65 kNm/m against Kp g (0.5^3/3 + 2 x 0.5^2) = 0.54167 Kp g =
  // 37.98 kNm/m. So the whole wall is a beam on the two props: about 2 m
  // the nett load has the moment Ka g (2^3/6 - 50.625) + 0.54167 Kp g, which
  // the prop at 1 m carries over its 1 m span; the prop at 2 m takes the
  // rest of the resultant Ka g 6.5^2 / 2 - Kp g 0.5^2 / 2.
  const double ka = Ka(35), kp = Kp(35), g = 19;
  Site site(6.5, 6);
  site.AddProp(1);
  site.AddProp(2);
  MultiPrEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.Calculate(false);
  EXPECT_NEAR(c.Inner()->OverturningMoment().Value() / 1e3, 50.625 * ka * g, 1e-6);
  EXPECT_NEAR(c.Inner()->RestoringMoment().Value() / 1e3, (0.125 / 3 + 0.5) * kp * g, 1e-6);
  ASSERT_FALSE(c.Inner()->IsStable());
  const double F = ka * g * 6.5 * 6.5 / 2 - kp * g * 0.25 / 2;
  const double momentAbout2 = ka * g * (8.0 / 6 - 50.625) + (0.125 / 3 + 0.5) * kp * g;
  const double r1 = momentAbout2 / 1, r2 = F - r1;
  std::vector<double> forces;
  for (const Horizon *h : c.Horizons())
    if (h->HasSupport()) forces.push_back(h->PropForce().Value() / 1e3);
  ASSERT_EQ(forces.size(), 2u);
  EXPECT_NEAR(forces[0], r1, 1e-6);
  EXPECT_NEAR(forces[1], r2, 1e-6);
}

// Soft clay, cu 20 kPa, gamma 18 kN/m3, short term, excavation 10 m
// (gamma H / cu = 9), props at 1, 4 and 7 m, wall 25 m, smooth, no crack
// setting (negative pressures kept), no standard. The nett pressure is
// 18 z - 40 kPa above the formation and 18 x 10 - 4 cu = 100 kPa below it
// everywhere: the ground below 7 m never balances, so the wall below hangs
// from the span 4-7 m. By statics: span 0-4 m, F = -16, M about 4 m = -128:
// -42.667 to the prop at 1 m, 26.667 to 4 m; span 4-7 m, F = 177, M about
// 7 m = 225: 75 to 4 m, 102 to 7 m; below 7 m, F = 1839 kN/m with a moment
// about 7 m of -16299 kNm/m, R = -16299 / 3 = -5433: the prop at 4 m gets
// 101.667 - 5433 = -5331.333 and the one at 7 m 102 + 5433 + 1839 = 7374
// kN/m. The user is warned.
TEST_F(MultiPropTest, SoftClayThatHeavesIsCarriedByTheSpansAndTheUserIsWarned) {
  Site site(25, 10, 35, 18, true);
  auto clay = MakeClay(20);
  std::unique_ptr<Layer> undrained[2];
  for (int side = 0; side < 2; ++side) {
    site.borehole[side].Remove(*site.layer[side]);
    undrained[side] = std::make_unique<UndrainedLayer>("clay", m(30), Angle(0), Ratio(1), clay.get());
    undrained[side]->SetCrack(Layer::None);
    ASSERT_TRUE(site.borehole[side].AddLayer(undrained[side].get()));
  }
  for (double d : {1.0, 4.0, 7.0}) site.AddProp(d);
  MultiPrEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.Calculate(false);
  ASSERT_FALSE(c.Inner()->IsStable());
  std::vector<double> forces;
  for (const Horizon *h : c.Horizons())
    if (h->HasSupport()) forces.push_back(h->PropForce().Value() / 1e3);
  ASSERT_EQ(forces.size(), 3u);
  EXPECT_NEAR(forces[0], -128.0 / 3, 1e-6);
  EXPECT_NEAR(forces[1], 59 - 16171.0 / 3, 1e-6);
  EXPECT_NEAR(forces[2], 7374, 1e-6);
  bool warned = false;
  for (const Message *msg : c.GetMessages()) warned |= msg->Text().find("Base Stability") != std::string::npos;
  EXPECT_TRUE(warned);
  for (int side = 0; side < 2; ++side) site.borehole[side].Remove(*undrained[side]);
}

TEST_F(MultiPropTest, AStandardWithMaximisedFactorsIsRefused) {
  class Maximised : public StandInStandard {
   public:
    DesignStandard *Clone() const override { return new Maximised(*this); }
    EquilibriumType GetEquilibriumType() const override { return MaximisedSafetyFactors; }
  };
  Site site(10, 6);
  site.AddProp(1);
  site.AddProp(4);
  Maximised standard;
  const std::string text =
      ThrownMessage<Exception>([&] { MultiPrEarthPressures c(2, &site.stage, &standard, nullptr); });
  EXPECT_EQ(text, BastraString(SolveStrings::MaximisedFactorsMultiPropped));
  EXPECT_EQ(text,
            "You cannot use the current design standard (using maximized safety factors) to design a multi-propped "
            "wall");
}

TEST_F(MultiPropTest, NettPressuresBelowAPropAtFormationKeepTheRetainedPressure) {
  // The revised method with F = 2 and a prop at the formation (6 m): below
  // 6 m the retained pressure is limited to the pressure at the formation,
  // Ka g 6 = 30.89 kPa, and what the active side loses comes off the
  // passive side: at the toe (10 m) the excavated side is
  // (Kp g 4 - (Ka g 10 - Ka g 6)) / 2 = 129.93 kPa. Carried as 0 Pa the
  // retained side would lose its whole pressure below the formation.
  class Revised : public StandInStandard {
   public:
    DesignStandard *Clone() const override { return new Revised(*this); }
    LimitingCoeffs *CreateEarthPrCoeffs() const override { return new Coulomb(); }
    CrackExtent *CreateCrackExtent() const override { return new UnlimitedCrack(); }
    FosMethod *CreateFosMethod() const override { return new RevisedMethod(); }
    Ratio_t FactorOnDrainedResistance(const Angle &) const override { return Ratio_t(2.0); }
    UnitWeight_t MinActivePrGradient(const Length_t &) const override { return UnitWeight_t(0.0); }
  };
  const double ka = Ka(35), kp = Kp(35), g = 19;
  Site site(10, 6);
  site.AddProp(1);
  site.AddProp(6);
  Revised standard;
  MultiPrEarthPressures c(2, &site.stage, &standard, nullptr);
  c.Calculate(false);
  const double retained = ka * g * 6, excavated = (kp * g * 4 - ka * g * 4) / 2;
  EXPECT_NEAR(retained, 30.89, 0.005);
  EXPECT_NEAR(excavated, 129.93, 0.005);
  // Both lists: the one this calculation holds and the one it exchanged
  // with the inner calculation, whose nett step ran from the top.
  for (const EarthPressures *e : {static_cast<const EarthPressures *>(&c), static_cast<const EarthPressures *>(c.Inner())}) {
    const SubHorizon *toe = e->Horizons().back()->BottomSubHorizon();
    EXPECT_EQ(toe->Depth().Value(), 10);
    EXPECT_NEAR(toe->EarthPressure(0).Value() / 1e3, retained, 1e-6);
    EXPECT_NEAR(toe->EarthPressure(1).Value() / 1e3, excavated, 1e-6);
  }
  // Above the lowest support the pressures stay gross: Ka g z at 3 m.
  const Horizon *above = c.HorizonAt(m(3));
  ASSERT_NE(above, nullptr);
  EXPECT_NEAR(above->BottomSubHorizon()->EarthPressure(0).Value() / 1e3,
              ka * g * above->BottomSubHorizon()->Depth().Value(), 1e-6);
}

TEST_F(MultiPropTest, TheRecordKeepsTheInnerCalculation) {
  Stage stage("s", false);
  HorizontalProp a("a", m(1), m(3), Prop::Flexibility(0), Prop::Force(0), false);
  HorizontalProp b("b", m(4), m(3), Prop::Flexibility(0), Prop::Force(0), false);
  ASSERT_TRUE(stage.Add(static_cast<Prop *>(&a)));
  ASSERT_TRUE(stage.Add(static_cast<Prop *>(&b)));
  {
    MultiPrEarthPressures c(2, &stage, nullptr, nullptr);
    c.Horizons().push_back(new Horizon(m(0), m(2), m(1)));
    omemstream os;
    MultiPrEarthPressures::writePtr(os, &c);
    const std::string bytes = os.Buffer();
    auto read = [](const std::string &bytes) {
      imemstream is(bytes);
      MultiPrEarthPressures *r = nullptr;
      MultiPrEarthPressures::readPtr(is, r);
      return std::unique_ptr<MultiPrEarthPressures>(r);
    };
    const auto back = read(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->LowestSupportDepth().Value(), 4);
    ASSERT_NE(back->Inner(), nullptr);
    EXPECT_EQ(back->NumHorizons(), 1);
    EXPECT_EQ(back->Inner()->StreamableName(), "LimEqEarthPressures");
    ExpectHostileStreamsRefused(bytes, [&](const std::string &b) { read(b); });

  }
  stage.Remove(a);
  stage.Remove(b);
}

}  // namespace
