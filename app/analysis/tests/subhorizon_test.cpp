// A calculation point: its values per side and nett, the setters' checks,
// and the design pressures built from stresses and coefficients.
#include <functional>
#include <vector>

#include "analysistest.h"
#include "bastramodule.h"
#include "exceptions.h"

namespace {

using SidePressure = SubHorizon::SidePressureAccessor;

// Pairs a pointer to a member function with its name, so one loop can call each accessor as
// (s.*a.get)(side) and a failed check still says which accessor it was.
struct NamedSide {
  const char *name;
  SidePressure get;
};

// Every per-side pressure accessor that takes only sides 0 and 1.
const NamedSide kSideOnly[] = {
    {"VertSurchargePressure", &SubHorizon::VertSurchargePressure},
    {"VertEffectiveStress", &SubHorizon::VertEffectiveStress},
    {"PoreWaterPressure", &SubHorizon::PoreWaterPressure},
    {"HorzSurchargePressure", &SubHorizon::HorzSurchargePressure},
    {"HorzEffectiveStress", &SubHorizon::HorzEffectiveStress},
    {"VertTotalStress", &SubHorizon::VertTotalStress},
    {"HorzTotalStress", &SubHorizon::HorzTotalStress},
    {"VertEffectiveStressWithSurcharge", &SubHorizon::VertEffectiveStressWithSurcharge},
    {"VertTotalStressWithSurcharge", &SubHorizon::VertTotalStressWithSurcharge},
    {"Strength", &SubHorizon::Strength},
};

// Those that also answer the nett value as side 2.
const NamedSide kWithNett[] = {
    {"SoilPressure", &SubHorizon::SoilPressure},         {"SurchargePressure", &SubHorizon::SurchargePressure},
    {"GroundwaterPressure", &SubHorizon::GroundwaterPressure}, {"EarthPressure", &SubHorizon::EarthPressure},
    {"WaterPressure", &SubHorizon::WaterPressure},       {"GroundPressure", &SubHorizon::GroundPressure},
    {"TotalPressure", &SubHorizon::TotalPressure},
};

// Looks the expected message up by its id, so the cases below compare against the module's own
// string and not a second copy of the wording.
std::string Text(unsigned id) { return BastraString(id); }

}  // namespace

TEST(SubHorizonValues, NewPointHoldsItsDepthAndZerosOnEverySide) {
  const SubHorizon s(m(3.5));
  EXPECT_EQ(s.Depth().Value(), 3.5);
  for (int side : {0, 1}) {
    EXPECT_EQ(s.K(side).Value(), 0);
    EXPECT_EQ(s.Kc(side).Value(), 0);
    for (const auto &a : kSideOnly) EXPECT_EQ((s.*a.get)(side).Value(), 0) << a.name << " side " << side;
  }
  // Side 2 is asked only of the accessors that have a nett value; those in kSideOnly throw for it,
  // as the next test checks.
  for (int side : {0, 1, 2})
    for (const auto &a : kWithNett) EXPECT_EQ((s.*a.get)(side).Value(), 0) << a.name << " side " << side;
  EXPECT_EQ(s.NettPressure().Value(), 0);
  EXPECT_EQ(s.TensionCrackWaterPressure().Value(), 0);
  EXPECT_EQ(s.MinActivePressure().Value(), 0);
  EXPECT_EQ(s.BendingMoment().Value(), 0);
  EXPECT_EQ(s.DesignBendingMoment().Value(), 0);
  EXPECT_EQ(s.ShearForce().Value(), 0);
  EXPECT_EQ(s.DesignShearForce().Value(), 0);
}

TEST(SubHorizonValues, SidesOutsideTheirRangeAreRefusedNotReadPastTheArrays) {
  SubHorizon s(m(1));
  // Side 2 is the first index past the two stored sides, so it must throw here, while the
  // kWithNett loop below leaves it out because there it means the nett value.
  for (const auto &a : kSideOnly)
    for (int side : {-1, 2, 3}) EXPECT_THROW((s.*a.get)(side), InvalidInput) << a.name << " side " << side;
  for (const auto &a : kWithNett)
    for (int side : {-1, 3}) EXPECT_THROW((s.*a.get)(side), InvalidInput) << a.name << " side " << side;
  EXPECT_THROW(s.K(2), InvalidInput);
  EXPECT_THROW(s.Kc(-1), InvalidInput);
  // The calls that change the point need the same range check as the getters, since a bad side
  // would otherwise write outside the per-side values.
  EXPECT_THROW(s.SetEarthPrCoeffs(2, Ratio(1), Ratio(1), kPa(1)), InvalidInput);
  EXPECT_THROW(s.AddVertEffectiveStress(2, kPa(1)), InvalidInput);
  EXPECT_THROW(s.AddPoreWaterPressure(-1, kPa(1)), InvalidInput);
  EXPECT_THROW(s.CalcEarthPr(2, true), InvalidInput);
  EXPECT_THROW(s.SetEarthPressure(2, kPa(1)), InvalidInput);
}

TEST(SubHorizonValues, SideTwoIsRetainedMinusExcavated) {
  SubHorizon s(m(2));
  s.SetSoilPressure(0, kPa(21));
  s.SetSoilPressure(1, kPa(4));
  s.SetSurchargePressure(0, kPa(3));
  s.SetSurchargePressure(1, kPa(1));
  s.SetEarthPressure(0, kPa(30));
  s.SetEarthPressure(1, kPa(10));
  s.SetWaterPressure(0, kPa(15));
  s.SetWaterPressure(1, kPa(5));
  EXPECT_DOUBLE_EQ(s.EarthPressure(2).Value(), 20e3);
  EXPECT_DOUBLE_EQ(s.WaterPressure(2).Value(), 10e3);
  // The total is earth plus water as they were set: 30 + 15 = 45 kPa. The soil and surcharge
  // pressures set above don't enter it, because CalcEarthPr has not been run.
  EXPECT_DOUBLE_EQ(s.TotalPressure(0).Value(), 45e3);
  EXPECT_DOUBLE_EQ(s.TotalPressure(2).Value(), 45e3 - 15e3);
  // NettPressure gives the same figure as TotalPressure(2): 45 - 15 = 30 kPa.
  EXPECT_DOUBLE_EQ(s.NettPressure().Value(), 30e3);
  // The nett surcharge (2) plus the nett soil pressure (17).
  EXPECT_DOUBLE_EQ(s.GroundPressure(2).Value(), 19e3);
}

TEST(SubHorizonValues, CopiesAreIndependent) {
  SubHorizon a(m(2));
  a.SetEarthPressure(0, kPa(30));
  SubHorizon b(a);
  b.SetEarthPressure(0, kPa(40));
  EXPECT_EQ(a.EarthPressure(0).Value(), 30e3);
  // Starts at another depth than b, so that reading 2 after the assignment proves the depth is
  // copied along with the pressures.
  SubHorizon c(m(9));
  c = b;
  c.SetEarthPressure(0, kPa(1));
  EXPECT_EQ(b.EarthPressure(0).Value(), 40e3);
  EXPECT_EQ(c.Depth().Value(), 2);
  // Self-assignment has to keep the values; an operator that released or reset its own data before
  // copying would lose the 1 kPa set above.
  c = c;
  EXPECT_EQ(c.EarthPressure(0).Value(), 1e3);
}

// Each refusal: what it says and that the point is as it was.
TEST(SubHorizonSetters, RefusalsSayWhyAndLeaveThePointAsItWas) {
  // One refused call, the message it must give and the state expected afterwards. Stresses and
  // strength are in Pa, K is a plain ratio.
  struct Case {
    const char *what;
    std::function<void(SubHorizon &)> act;
    std::string message;
    double vertEffective, pore, vertSurcharge, horzSurcharge, K, strength;
  };
  // Every case starts from 50 kPa vertical effective stress at 4 m on the
  // retained side, K 0.5, Kc 0.2 and strength 10 kPa.
  const std::string poreText =
      "Attempting to set pore pressure (50.002 kPa) > vertical total stress (50 kPa) at 4 m on retained side";
  // The values lie just past each limit. For instance -50e3 - 0.001 would leave -0.001 Pa of
  // effective stress, and 2 Pa above the total stress is more than the 1 Pa tolerance allows.
  const Case cases[] = {
      {"effective stress to -0.001 Pa", [](SubHorizon &s) { s.AddVertEffectiveStress(0, Pressure(-50e3 - 0.001)); },
       Text(1100), 50e3, 0, 0, 0, 0.5, 10e3},
      {"negative pore pressure", [](SubHorizon &s) { s.AddPoreWaterPressure(0, Pressure(-0.001)); }, Text(1102), 50e3,
       0, 0, 0, 0.5, 10e3},
      {"pore pressure 2 Pa above total", [](SubHorizon &s) { s.AddPoreWaterPressure(0, Pressure(50e3 + 2)); },
       poreText, 50e3, 0, 0, 0, 0.5, 10e3},
      {"negative vertical surcharge stress",
       [](SubHorizon &s) { s.AddSurchargeStresses(0, FixedSurcharge(kPa(-1), kPa(3)), nullptr, Ratio(0.3), m(0)); },
       Text(1101), 50e3, 0, 0, 0, 0.5, 10e3},
      {"negative horizontal surcharge stress: the vertical one stays",
       [](SubHorizon &s) { s.AddSurchargeStresses(0, FixedSurcharge(kPa(10), kPa(-3)), nullptr, Ratio(0.3), m(0)); },
       Text(1101), 50e3, 0, 10e3, 0, 0.5, 10e3},
      {"factor below 0", [](SubHorizon &s) { s.FactorEarthPrCoeffs(0, Ratio(-0.1)); },
       "Error factoring earth pressure coefficients", 50e3, 0, 0, 0, 0.5, 10e3},
      {"softening above 1", [](SubHorizon &s) { s.SoftenStrength(0, Ratio(1.0001)); },
       "Error softening sub-horizon strength", 50e3, 0, 0, 0, 0.5, 10e3},
      {"softening below 0", [](SubHorizon &s) { s.SoftenStrength(0, Ratio(-0.5)); },
       "Error softening sub-horizon strength", 50e3, 0, 0, 0, 0.5, 10e3},
  };
  // Each case gets a fresh point, so what one refused call leaves behind, such as the 10 kPa
  // vertical surcharge stress, can't reach the next.
  for (const Case &c : cases) {
    SubHorizon s(m(4));
    s.AddVertEffectiveStress(0, kPa(50));
    s.SetEarthPrCoeffs(0, Ratio(0.5), Ratio(0.2), kPa(10));
    EXPECT_EQ(ThrownMessage<Exception>([&] { c.act(s); }), c.message) << c.what;
    EXPECT_EQ(s.VertEffectiveStress(0).Value(), c.vertEffective) << c.what;
    EXPECT_EQ(s.PoreWaterPressure(0).Value(), c.pore) << c.what;
    EXPECT_EQ(s.VertSurchargePressure(0).Value(), c.vertSurcharge) << c.what;
    EXPECT_EQ(s.HorzSurchargePressure(0).Value(), c.horzSurcharge) << c.what;
    EXPECT_EQ(s.SurchargePressure(0).Value(), c.horzSurcharge) << c.what;
    EXPECT_EQ(s.K(0).Value(), c.K) << c.what;
    EXPECT_EQ(s.Strength(0).Value(), c.strength) << c.what;
    // The other side was never loaded and must stay at zero whatever was refused on side 0.
    EXPECT_EQ(s.VertEffectiveStress(1).Value(), 0) << c.what;
  }
}

TEST(SubHorizonSetters, AcceptedLimitsAndTheOnePascalTolerance) {
  SubHorizon s(m(4));
  s.AddVertEffectiveStress(0, kPa(50));
  s.AddVertEffectiveStress(0, kPa(-50));  // exactly 0 is accepted
  EXPECT_EQ(s.VertEffectiveStress(0).Value(), 0);

  SubHorizon w(m(4));
  w.AddVertEffectiveStress(1, kPa(50));
  // Pore pressure is taken out of the effective stress, so the vertical total stays at 50 kPa
  // while the effective stress drops to 0.
  w.AddPoreWaterPressure(1, kPa(50));
  EXPECT_EQ(w.PoreWaterPressure(1).Value(), 50e3);
  EXPECT_EQ(w.VertEffectiveStress(1).Value(), 0);
  w.AddPoreWaterPressure(1, Pressure(0.5));  // within 1 Pa of the total stress
  EXPECT_DOUBLE_EQ(w.VertEffectiveStress(1).Value(), -0.5);
  // The tolerance applies to the accumulated pore pressure, not to the increment: 50000.5 + 1.0 =
  // 50001.5 Pa is 1.5 Pa above the total and is refused.
  EXPECT_EQ(ThrownMessage<Exception>([&] { w.AddPoreWaterPressure(1, Pressure(1.0)); }),
            "Attempting to set pore pressure (50.0015 kPa) > vertical total stress (50 kPa) at 4 m on excavated side");
  // A negative increment gives the effective stress back.
  w.AddPoreWaterPressure(1, kPa(-20));
  // -0.5 + 20000 = 19999.5 Pa. Had the refused 1 Pa been kept, this would be 1 Pa lower.
  EXPECT_DOUBLE_EQ(w.VertEffectiveStress(1).Value(), 20e3 - 0.5);
  EXPECT_DOUBLE_EQ(w.VertTotalStress(1).Value(), 50e3);

  SubHorizon f(m(1));
  f.SetEarthPrCoeffs(1, Ratio(3), Ratio(-2), kPa(7));
  f.SoftenStrength(1, Ratio(1));
  // Softening factors multiply the current strength, so successive calls compound: 7 kPa x 1 x 0.5
  // = 3.5 kPa.
  f.SoftenStrength(1, Ratio(0.5));
  EXPECT_EQ(f.Strength(1).Value(), 3500);
  // Zero is an accepted factor. It wipes out K and Kc but leaves the strength alone, which
  // SoftenStrength changes instead.
  f.FactorEarthPrCoeffs(1, Ratio(0));
  EXPECT_EQ(f.K(1).Value(), 0);
  EXPECT_EQ(f.Kc(1).Value(), 0);
  EXPECT_EQ(f.Strength(1).Value(), 3500);
  f.SoftenStrength(1, Ratio(0));
  EXPECT_EQ(f.Strength(1).Value(), 0);
  // NaN compares false with everything, so a check that merely looked for values below 0 or above
  // 1 would let it through.
  EXPECT_THROW(f.SoftenStrength(1, Ratio(std::nan(""))), Exception);
}

TEST(SubHorizonSurcharges, DesignStressesOfEverySurchargeAddUp) {
  StandInStandard standard;
  standard.external = 1.5;
  UniformSurcharge a("a", kPa(10), m(0), Action::Variable, Action::Unfavourable);
  UniformSurcharge b("b", kPa(4), m(0), Action::Variable, Action::Unfavourable);
  SubHorizon s(m(3));
  // The coefficients have to be set before the surcharges are added, because the horizontal stress
  // is worked out with this K of 0.4 during the call, not with the 0.3 passed to it.
  s.SetEarthPrCoeffs(0, Ratio(0.4), Ratio(0), kPa(0));
  s.AddSurchargeStresses(0, a, &standard, Ratio(0.3), m(0));
  s.AddSurchargeStresses(0, b, nullptr, Ratio(0.3), m(0));
  // The standard's factor raises the first load to 10 x 1.5 = 15 kPa; the second is added with no
  // standard and keeps its 4 kPa.
  EXPECT_DOUBLE_EQ(s.VertSurchargePressure(0).Value(), 15e3 + 4e3);
  EXPECT_DOUBLE_EQ(s.HorzSurchargePressure(0).Value(), 0.4 * 15e3 + 0.4 * 4e3);
  EXPECT_DOUBLE_EQ(s.SurchargePressure(0).Value(), 0.4 * 15e3 + 0.4 * 4e3);
  // No soil stress was added to this point, so the sum is the surcharge's 19 kPa alone.
  EXPECT_DOUBLE_EQ(s.VertEffectiveStressWithSurcharge(0).Value(), 19e3);
  EXPECT_EQ(s.VertSurchargePressure(1).Value(), 0);
}

TEST(SubHorizonPressures, GroundAndEarthPressureFromTheStresses) {
  SubHorizon s(m(2));
  s.SetEarthPrCoeffs(1, Ratio(0.3), Ratio(1.1), kPa(10));
  s.AddVertEffectiveStress(1, kPa(20));
  s.CalcGroundPr(1, nullptr);
  // 0.3 x 20 - 1.1 x 10 = -5 kPa.
  EXPECT_NEAR(s.HorzEffectiveStress(1).Value(), -5e3, 1e-9);
  EXPECT_NEAR(s.SoilPressure(1).Value(), -5e3, 1e-9);
  // The flag decides whether a negative earth pressure may stand: with false the -5 kPa becomes 0,
  // with true it is kept.
  s.CalcEarthPr(1, false);
  EXPECT_EQ(s.EarthPressure(1).Value(), 0);
  // The result is built again from the soil pressure, not from the 0 stored by the call before, so
  // the order of the two calls doesn't matter.
  s.CalcEarthPr(1, true);
  EXPECT_NEAR(s.EarthPressure(1).Value(), -5e3, 1e-9);

  // The standard's design values.
  StandInStandard standard;
  standard.earth = 1.2;
  standard.water = 1.1;
  SubHorizon d(m(5));
  d.SetEarthPrCoeffs(0, Ratio(0.5), Ratio(0), kPa(0));
  d.AddVertEffectiveStress(0, kPa(80));
  d.AddPoreWaterPressure(0, kPa(30));
  // The pore pressure has already cut the effective stress to 80 - 30 = 50 kPa, which gives 0.5 x
  // 50 = 25 kPa horizontally. The factors then apply to the pressures: 25 x 1.2 = 30 for soil and
  // 30 x 1.1 = 33 for water.
  d.CalcGroundPr(0, &standard);
  // The horizontal effective stress itself stays unfactored; the design value goes into
  // SoilPressure.
  EXPECT_DOUBLE_EQ(d.HorzEffectiveStress(0).Value(), 25e3);
  EXPECT_DOUBLE_EQ(d.SoilPressure(0).Value(), 30e3);
  EXPECT_DOUBLE_EQ(d.GroundwaterPressure(0).Value(), 33e3);
}

TEST(SubHorizonPressures, CrackWaterActsOnTheRetainedSideOnly) {
  SubHorizon s(m(3));
  s.SetGroundwaterPressure(0, kPa(10));
  s.SetGroundwaterPressure(1, kPa(10));
  s.SetTensionCrackWaterPressure(kPa(15));
  s.CalcEarthPr(0, false);
  s.CalcEarthPr(1, false);
  // The crack water is not added to the groundwater: the result is 15 kPa, not 10 + 15 = 25.
  EXPECT_EQ(s.WaterPressure(0).Value(), 15e3);
  EXPECT_EQ(s.WaterPressure(1).Value(), 10e3);
}

TEST(SubHorizonPressures, MinimumActivePressureRaisesOnlyTheRetainedEarthPressure) {
  SubHorizon s(m(3));
  s.SetEarthPressure(0, kPa(10));
  s.SetWaterPressure(0, kPa(5));
  s.SetEarthPressure(1, kPa(1));
  // Earth plus water is 10 + 5 = 15 kPa, already above the minimum of 12, so the earth pressure
  // stays; the minimum is stored all the same.
  s.SetMinActivePr(kPa(12));
  EXPECT_EQ(s.EarthPressure(0).Value(), 10e3);
  EXPECT_EQ(s.MinActivePressure().Value(), 12e3);
  // Now the total falls short, and the earth pressure alone makes up the difference: 30 - 5 = 25
  // kPa, with the water left at 5.
  s.SetMinActivePr(kPa(30));
  EXPECT_EQ(s.EarthPressure(0).Value(), 25e3);
  EXPECT_EQ(s.WaterPressure(0).Value(), 5e3);
  // The excavated side has just 1 kPa, far below the minimum, and still must not be raised.
  EXPECT_EQ(s.EarthPressure(1).Value(), 1e3);
}
