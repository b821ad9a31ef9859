// The base method's inputs, validation and cache; Coulomb, Rankine and the
// user's own coefficients; their stream records.
#include <cmath>
#include <memory>

#include "coefftables.h"
#include "coefftest.h"
#include "limitingcoeffs.h"
#include "stress.h"

namespace {

using Ratio = LimitingCoeffs::Ratio;
using Pressure = LimitingCoeffs::Pressure;

const Pressure noC(0.0);

void SetAngles(LimitingCoeffs &m, double phi, double delta, double beta) {
  m.Set(Angle(phi), Angle(delta), noC, noC, Angle(beta));
}

// Coulomb's coefficient in the textbook form for a wall back at alpha to
// the horizontal (alpha = 90 for a vertical wall), giving the total
// coefficient, inclined at delta to the wall's normal:
//   K = sin^2(alpha + s phi) /
//       (sin^2 alpha sin(alpha - s delta)
//        (1 + s sqrt(sin(phi + delta) sin(phi - s beta) /
//                    (sin(alpha - s delta) sin(alpha + beta))))^2)
double TextbookCoulombTotal(double s, double phi, double delta, double beta) {
  const double a = Deg(90), p = Deg(phi), d = Deg(delta), b = Deg(beta);
  const double root = std::sqrt(std::sin(p + d) * std::sin(p - s * b) /
                                (std::sin(a - s * d) * std::sin(a + b)));
  const double den = 1 + s * root;
  return std::pow(std::sin(a + s * p), 2) /
         (std::pow(std::sin(a), 2) * std::sin(a - s * d) * den * den);
}

}  // namespace

TEST(LimitingCoeffsTest, NewCoulombIsSmoothLevelThirtyDegrees) {
  Coulomb c;
  EXPECT_DOUBLE_EQ(c.Friction().Degrees(), 30);
  EXPECT_NEAR(c.Ka().Value(), 1.0 / 3, 1e-14);
  EXPECT_NEAR(c.Kp().Value(), 3.0, 1e-13);
  EXPECT_NEAR(c.Kac().Value(), 2 * std::sqrt(1.0 / 3), 1e-14);
  EXPECT_NEAR(c.Kpc().Value(), 2 * std::sqrt(3.0), 1e-13);
}

// Published values of Coulomb's coefficients (Das, Principles of Foundation
// Engineering, tables of Coulomb's Ka and Kp for a vertical wall and level
// ground) are total coefficients, inclined at delta; the method answers the
// horizontal component, the total times cos delta.
TEST(CoulombTest, PublishedValuesAsHorizontalComponents) {
  struct Case {
    double phi, delta, beta;
    double kaTotal, kpTotal;  // published
  } cases[] = {
      {30, 20, 0, 0.2973, 6.105},
      {30, 0, 0, 1.0 / 3, 3.0},
      {30, 10, 0, 0.3085, 4.143},
      {40, 20, 0, 0.1994, 11.77},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(testing::Message() << "phi " << k.phi << " delta " << k.delta);
    Coulomb c;
    SetAngles(c, k.phi, k.delta, k.beta);
    const double cosDelta = std::cos(Deg(k.delta));
    EXPECT_NEAR(c.Ka().Value(), k.kaTotal * cosDelta, 1.5e-4);
    EXPECT_NEAR(c.Kp().Value() / (k.kpTotal * cosDelta), 1.0, 1e-3);
  }
  // The horizontal values commonly quoted for this case: 0.2794 and 5.737.
  Coulomb c;
  SetAngles(c, 30, 20, 0);
  EXPECT_NEAR(c.Ka().Value(), 0.2794, 5e-5);
  EXPECT_NEAR(c.Kp().Value(), 5.737, 5e-4);
}

TEST(CoulombTest, AgreesWithTheTextbookFormOverAGridOfInputs) {
  for (double phi : {5.0, 20.0, 30.0, 38.0, 45.0, 60.0})
    for (double dr : {0.0, 0.33, 0.5, 2.0 / 3})
      for (double br : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
        const double delta = dr * phi, beta = br * phi;
        if (!Coulomb::IsPassiveDefined(Angle(phi), Angle(delta), Angle(beta))) continue;
        SCOPED_TRACE(testing::Message() << phi << " " << delta << " " << beta);
        Coulomb c;
        SetAngles(c, phi, delta, beta);
        const double cosDelta = std::cos(Deg(delta));
        EXPECT_NEAR(c.Ka().Value() / (TextbookCoulombTotal(1, phi, delta, beta) * cosDelta), 1,
                    1e-12);
        EXPECT_NEAR(c.Kp().Value() / (TextbookCoulombTotal(-1, phi, delta, beta) * cosDelta), 1,
                    1e-11);
      }
}

TEST(CoulombTest, SlopeEqualToFrictionGivesCosSquared) {
  Coulomb c;
  SetAngles(c, 30, 0, 30);
  EXPECT_NEAR(c.Ka().Value(), 0.75, 1e-12);
}

TEST(CoulombTest, CalculateKLeavesTheCacheAlone) {
  Coulomb c;
  SetAngles(c, 30, 20, 10);
  c.SetKa(Ratio(0.5));
  EXPECT_NEAR(c.CalculateK(ActiveFailure()).Value(), 0.3195, 5e-4);
  EXPECT_NEAR(c.CalculateK(PassiveFailure()).Value(), 10.25, 0.01);
  EXPECT_EQ(c.Ka().Value(), 0.5);
}

// Coulomb's passive denominator reaches zero at phi = delta = 45 degrees on
// level ground; past it the formula gives a falling, meaningless number.
// Set accepts such inputs, since the retained side asks only for Ka; Kp and
// Kpc refuse them, and CalculateK refuses the passive state.
TEST(CoulombTest, DegeneratePassiveWedgeRefusesOnlyThePassiveSide) {
  for (auto [phi, delta, beta] : {std::tuple{45.0, 45.0, 0.0}, {50.0, 50.0, 0.0},
                                  {60.0, 50.0, 20.0}, {44.0, 44.0, 10.0},
                                  // sloping ground that used to abort a whole analysis
                                  {35.0, 23.0, 31.0}, {40.0, 20.0, 40.0}}) {
    SCOPED_TRACE(testing::Message() << phi << " " << delta << " " << beta);
    Coulomb c;
    c.Set(Angle(phi), Angle(delta), Pressure(10000.0), Pressure(5000.0), Angle(beta));
    EXPECT_DOUBLE_EQ(c.Friction().Degrees(), phi);
    const double ka = TextbookCoulombTotal(1, phi, delta, beta) * std::cos(Deg(delta));
    EXPECT_NEAR(c.Ka().Value() / ka, 1, 1e-12);
    EXPECT_NEAR(c.Kac().Value(), 2 * std::sqrt(ka * 1.5), 1e-12);
    for (auto query : {+[](const Coulomb &m) { m.Kp(); }, +[](const Coulomb &m) { m.Kpc(); },
                       +[](const Coulomb &m) { m.CalculateK(PassiveFailure()); }}) {
      std::string msg = ThrownText<InvalidInput>([&] { query(c); });
      EXPECT_EQ(msg.rfind("Coulomb's passive coefficient is not defined for soil friction = ", 0),
                0u)
          << msg;
    }
  }
  // Just short of it the plane wedge still answers, with a huge but finite
  // coefficient that rises with the wall friction.
  Coulomb c;
  SetAngles(c, 45, 40, 0);
  const double kp40 = c.Kp().Value();
  SetAngles(c, 45, 35, 0);
  EXPECT_TRUE(std::isfinite(kp40));
  EXPECT_GT(kp40, c.Kp().Value());
  EXPECT_GT(c.Kp().Value(), 50);
}

TEST(CoulombTest, FrictionLimitIsSixtyDegrees) {
  Coulomb c;
  EXPECT_NO_THROW(SetAngles(c, 60, 0, 0));
  std::string msg = ThrownText<InvalidInput>([&] { SetAngles(c, 60.001, 0, 0); });
  EXPECT_EQ(msg, "Cannot set earth pressure coefficients: soil friction (= 60.001°) is out of range");
}

TEST(LimitingCoeffsTest, SetChecksInOrderAndStoresNothingOnFailure) {
  Coulomb c;
  SetAngles(c, 25, 10, 5);
  const Pressure kPa(1000.0);
  struct Case {
    double phi, delta;
    Pressure c, cw;
    double beta;
    const char *message;
  } cases[] = {
      // friction first, whatever else is wrong
      {90, 100, Pressure(-1.0), Pressure(-2.0), 95,
       "Cannot set earth pressure coefficients: soil friction (= 90°) is out of range"},
      {-1, 0, noC, noC, 0,
       "Cannot set earth pressure coefficients: soil friction (= -1°) is out of range"},
      {30, 31, noC, noC, 0,
       "Cannot set earth pressure coefficients: wall friction (= 31°) is greater than soil "
       "friction = 30°"},
      {30, -1, noC, noC, 0,
       "Cannot set earth pressure coefficients: wall friction (= -1°) is greater than soil "
       "friction = 30°"},
      {30, 0, Pressure(-5.0), noC, 0,
       "Cannot set earth pressure coefficients: soil cohesion (= -5 Pa) is out of range"},
      {30, 0, noC, Pressure(1.0), 0,
       "Cannot set earth pressure coefficients: wall adhesion (= 1 Pa) is greater than soil "
       "cohesion (= 0 Pa)"},
      {30, 0, kPa * 10.0, kPa * 11.0, 0,
       "Cannot set earth pressure coefficients: wall adhesion (= 11000 Pa) is greater than soil "
       "cohesion (= 10000 Pa)"},
      {30, 10, noC, noC, 30.5,
       "Cannot set earth pressure coefficients: slope angle (= 30.5°) is greater than soil (= "
       "30°) and/or wall friction (10°)"},
      {30, 10, noC, noC, -30.5,
       "Cannot set earth pressure coefficients: slope angle (= -30.5°) is greater than soil (= "
       "30°) and/or wall friction (10°)"},
  };
  for (const Case &k : cases) {
    std::string msg = ThrownText<InvalidInput>(
        [&] { c.Set(Angle(k.phi), Angle(k.delta), k.c, k.cw, Angle(k.beta)); });
    EXPECT_EQ(msg, k.message);
  }
  EXPECT_DOUBLE_EQ(c.Friction().Degrees(), 25);
  EXPECT_DOUBLE_EQ(c.WallFriction().Degrees(), 10);
  EXPECT_DOUBLE_EQ(c.Slope().Degrees(), 5);

  // The limits themselves pass.
  EXPECT_NO_THROW(c.Set(Angle(30), Angle(30), noC, noC, Angle(-30)));
  EXPECT_NO_THROW(c.Set(Angle(30), Angle(0), kPa, kPa, Angle(30)));
}

TEST(LimitingCoeffsTest, NotANumberIsRefused) {
  const double nan = std::nan("");
  Coulomb c;
  EXPECT_THROW(SetAngles(c, nan, 0, 0), InvalidInput);
  EXPECT_THROW(SetAngles(c, 30, nan, 0), InvalidInput);
  EXPECT_THROW(SetAngles(c, 30, 0, nan), InvalidInput);
  EXPECT_THROW(c.Set(Angle(30), Angle(0), Pressure(nan), noC, Angle(0)), InvalidInput);
  EXPECT_THROW(c.Set(Angle(30), Angle(0), Pressure(HUGE_VAL), noC, Angle(0)), InvalidInput);
}

TEST(LimitingCoeffsTest, KeriselAbsiTakesFrictionJustUnderNinety) {
  // KeriselAbsi has the base friction test only (the tables stop earlier).
  KeriselAbsi k;
  EXPECT_TRUE(k.IsValidFriction(Angle(89.99)));
  EXPECT_FALSE(k.IsValidFriction(Angle(90)));
}

TEST(LimitingCoeffsTest, CacheAndOverrides) {
  Coulomb c;
  c.SetKa(Ratio(0.5));
  EXPECT_EQ(c.Ka().Value(), 0.5);
  EXPECT_NEAR(c.Kac().Value(), 2 * std::sqrt(0.5), 1e-15);
  SetAngles(c, 30, 0, 0);
  EXPECT_NEAR(c.Ka().Value(), 1.0 / 3, 1e-14);

  // Kac asked for first computes Ka on the way.
  Coulomb d;
  d.Set(Angle(30), Angle(0), Pressure(10000.0), Pressure(5000.0), Angle(0));
  EXPECT_NEAR(d.Kac().Value(), 2 * std::sqrt(1.5 / 3), 1e-14);
  EXPECT_NEAR(d.Ka().Value(), 1.0 / 3, 1e-14);
  EXPECT_NEAR(d.Kpc().Value(), 2 * std::sqrt(1.5 * 3), 1e-13);

  // A copy carries the cache; Reset forgets it.
  d.SetKp(Ratio(7.0));
  Coulomb e(d);
  EXPECT_EQ(e.Kp().Value(), 7.0);
  e.Reset();
  EXPECT_NEAR(e.Kp().Value(), 3.0, 1e-13);
  std::unique_ptr<LimitingCoeffs> clone(d.Clone());
  EXPECT_EQ(clone->Kp().Value(), 7.0);
  EXPECT_EQ(clone->Type(), "Coulomb");
}

TEST(RankineTest, PublishedValuesForSlopingGround) {
  // Rankine's coefficients for ground sloping at beta (Das, tables of
  // Rankine's Ka and Kp for an inclined backfill) act parallel to the
  // surface; the method gives their horizontal component, times cos beta.
  struct Case {
    double phi, beta, ka, kp;
  } cases[] = {
      {30, 20, 0.4142, 2.1318},
      {30, -20, 0.4142, 2.1318},
      {30, 0, 1.0 / 3, 3.0},
      {30, 30, 0.8660, 0.8660},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(testing::Message() << "phi " << k.phi << " beta " << k.beta);
    Rankine r;
    SetAngles(r, k.phi, std::fabs(k.beta), k.beta);
    const double cosBeta = std::cos(Deg(k.beta));
    EXPECT_NEAR(r.Ka().Value() / cosBeta, k.ka, 1e-4);
    EXPECT_NEAR(r.Kp().Value() / cosBeta, k.kp, 1e-4);
  }
}

TEST(RankineTest, IgnoresWallFriction) {
  for (double delta : {0.0, 10.0, 30.0}) {
    Rankine r;
    SetAngles(r, 30, delta, 0);
    EXPECT_NEAR(r.Ka().Value(), 1.0 / 3, 1e-14);
    EXPECT_NEAR(r.Kp().Value(), 3.0, 1e-13);
  }
}

// The wall must carry the Rankine stress, inclined at the slope: the slope
// may not exceed the wall friction, judged on the new values together.
TEST(RankineTest, WallFrictionIsJudgedAgainstTheNewSlope) {
  Rankine r;
  EXPECT_NO_THROW(SetAngles(r, 30, 0, 0));
  std::string msg = ThrownText<InvalidInput>([&] { SetAngles(r, 30, 0, 5); });
  EXPECT_EQ(msg,
            "Cannot set earth pressure coefficients: slope angle (= 5°) is greater than soil (= "
            "30°) and/or wall friction (0°)");

  SetAngles(r, 30, 10, 10);
  // Levelling the ground while lowering the wall friction is fine: the slope
  // held before does not matter.
  EXPECT_NO_THROW(SetAngles(r, 30, 5, 0));
  EXPECT_DOUBLE_EQ(r.WallFriction().Degrees(), 5);
  SetAngles(r, 30, 10, 10);
  EXPECT_THROW(SetAngles(r, 30, 5, 10), InvalidInput);
  EXPECT_DOUBLE_EQ(r.WallFriction().Degrees(), 10);
}

TEST(ClosedFormTest, FrictionlessSoilGivesOne) {
  Coulomb c;
  SetAngles(c, 0, 0, 0);
  Rankine r;
  SetAngles(r, 0, 0, 0);
  for (LimitingCoeffs *m : {static_cast<LimitingCoeffs *>(&c), static_cast<LimitingCoeffs *>(&r)}) {
    EXPECT_DOUBLE_EQ(m->Ka().Value(), 1);
    EXPECT_DOUBLE_EQ(m->Kp().Value(), 1);
    EXPECT_DOUBLE_EQ(m->Kac().Value(), 2);
  }
}

TEST(CustomCoeffsTest, UserValuesSurviveSetAndReset) {
  CustomCoeffs c;
  EXPECT_EQ(c.Ka().Value(), 3);
  EXPECT_EQ(c.Kac().Value(), 0);
  EXPECT_EQ(c.Kp().Value(), 1);
  EXPECT_EQ(c.Kpc().Value(), 0);
  CustomCoeffs d(Ratio(0.3), Ratio(1.1), Ratio(3.5), Ratio(3.7));
  d.Set(Angle(20), Angle(10), Pressure(5000.0), Pressure(2000.0), Angle(5));
  d.Reset();
  EXPECT_EQ(d.Ka().Value(), 0.3);
  EXPECT_EQ(d.Kac().Value(), 1.1);
  EXPECT_EQ(d.Kp().Value(), 3.5);
  EXPECT_EQ(d.Kpc().Value(), 3.7);
  EXPECT_DOUBLE_EQ(d.Friction().Degrees(), 20);
  std::unique_ptr<LimitingCoeffs> clone(d.Clone());
  EXPECT_EQ(clone->Kpc().Value(), 3.7);
  EXPECT_EQ(clone->Type(), "Custom coefficients");
}

TEST(CustomCoeffsTest, Ranges) {
  struct Case {
    void (CustomCoeffs::*set)(const Ratio &);
    double value;
    bool ok;
  } cases[] = {
      {&CustomCoeffs::Ka, 0, false},     {&CustomCoeffs::Ka, 0.001, true},
      {&CustomCoeffs::Ka, 3, true},      {&CustomCoeffs::Ka, 3.01, false},
      {&CustomCoeffs::Kac, -0.01, false}, {&CustomCoeffs::Kac, 0, true},
      {&CustomCoeffs::Kac, 2.85, true},  {&CustomCoeffs::Kac, 2.86, false},
      {&CustomCoeffs::Kp, 0.99, false},  {&CustomCoeffs::Kp, 1, true},
      {&CustomCoeffs::Kp, 15, true},     {&CustomCoeffs::Kp, 15.1, false},
      {&CustomCoeffs::Kpc, 0, true},     {&CustomCoeffs::Kpc, 10, true},
      {&CustomCoeffs::Kpc, 10.5, false}, {&CustomCoeffs::Ka, std::nan(""), false},
  };
  for (const Case &k : cases) {
    CustomCoeffs c(Ratio(0.5), Ratio(0.5), Ratio(2), Ratio(0.5));
    SCOPED_TRACE(k.value);
    if (k.ok) {
      EXPECT_NO_THROW((c.*k.set)(Ratio(k.value)));
    } else {
      EXPECT_THROW((c.*k.set)(Ratio(k.value)), InvalidInput);
      EXPECT_EQ(c.Ka().Value() + c.Kac().Value() + c.Kpc().Value(), 1.5);  // unchanged
      EXPECT_EQ(c.Kp().Value(), 2);
    }
  }
  CustomCoeffs c;
  EXPECT_EQ(ThrownText<InvalidInput>([&] { c.Kp(Ratio(20)); }),
            "Invalid input to CustomCoeffs::Kp: value = 20");
  EXPECT_THROW(CustomCoeffs(Ratio(0.3), Ratio(1.1), Ratio(30), Ratio(3.7)), InvalidInput);
}

TEST(LimitingCoeffsStreamTest, RecordsRoundTrip) {
  Coulomb c;
  c.Set(Angle(32), Angle(12), Pressure(4000.0), Pressure(1000.0), Angle(-8));
  c.Ka();  // computed; Kp stays -1
  CustomCoeffs u(Ratio(0.3), Ratio(1.1), Ratio(3.5), Ratio(3.7));
  Rankine r;
  omemstream out;
  writeRef(out, c);
  writePtr(out, &u);
  writePtr(out, static_cast<const LimitingCoeffs *>(nullptr));
  writePtr(out, &r);

  imemstream in(out.Buffer());
  Coulomb c2(streamableInit);
  readRef(in, c2);
  LimitingCoeffs *u2 = nullptr, *none = nullptr, *r2 = nullptr;
  readPtr(in, u2);
  readPtr(in, none);
  readPtr(in, r2);
  std::unique_ptr<LimitingCoeffs> ownU(u2), ownR(r2);

  EXPECT_EQ(c2.Friction(), c.Friction());
  EXPECT_EQ(c2.Slope(), c.Slope());
  EXPECT_EQ(c2.Cohesion().Value(), 4000.0);
  EXPECT_EQ(c2.Adhesion().Value(), 1000.0);
  EXPECT_EQ(c2.Ka().Value(), c.Ka().Value());
  EXPECT_EQ(c2.Kp().Value(), c.CalculateK(PassiveFailure()).Value());
  ASSERT_NE(dynamic_cast<CustomCoeffs *>(u2), nullptr);
  EXPECT_EQ(u2->Kpc().Value(), 3.7);
  EXPECT_EQ(none, nullptr);
  ASSERT_NE(dynamic_cast<Rankine *>(r2), nullptr);
  EXPECT_EQ(r2->Type(), "Rankine");
}

TEST(LimitingCoeffsStreamTest, VersionOneRecordHoldsBareDoubles) {
  std::string body = RecordBody([](opstream &o) {
    writeRef(o, Angle(28));
    writeRef(o, Angle(14));
    o.writeDouble(5000);  // cohesion, Pa
    o.writeDouble(2000);  // adhesion
    writeRef(o, Angle(4));
    o.writeDouble(0.3);  // Ka
    o.writeDouble(-1);
    o.writeDouble(-1);
    o.writeDouble(-1);
  });
  imemstream in(StreamWithRecord("Coulomb", 1, body));
  Coulomb c(streamableInit);
  readRef(in, c);
  EXPECT_EQ(c.Cohesion().Value(), 5000.0);
  EXPECT_EQ(c.Adhesion().Value(), 2000.0);
  EXPECT_DOUBLE_EQ(c.Slope().Degrees(), 4);
  // The stored Ka is not trusted: computed again from the inputs.
  Coulomb fresh;
  fresh.Set(Angle(28), Angle(14), Pressure(5000.0), Pressure(2000.0), Angle(4));
  EXPECT_EQ(c.Ka().Value(), fresh.Ka().Value());
  EXPECT_NEAR(c.Kac().Value(), 2 * std::sqrt(fresh.Ka().Value() * 1.4), 1e-14);
  EXPECT_EQ(c.Kp().Value(), fresh.Kp().Value());
}

// A record is outside input: inputs that Set refuses are the stream error,
// and cached coefficients are computed again from the inputs, whatever the
// record holds (a NaN, or a forged value); only the user's own values stay,
// once checked as their setters check them.
TEST(LimitingCoeffsStreamTest, RecordsAreCheckedAsSetChecks) {
  const double nan = std::nan("");
  auto record = [&](double phi, double delta, double beta, double ka) {
    return RecordBody([=](opstream &o) {
      writeRef(o, Angle(phi));
      writeRef(o, Angle(delta));
      o.writeDouble(0);
      o.writeDouble(0);
      writeRef(o, Angle(beta));
      o.writeDouble(ka);
      o.writeDouble(0.5);
      o.writeDouble(2.0);
      o.writeDouble(-1);
    });
  };
  for (double ka : {nan, 5.0, -1.0}) {
    imemstream in(StreamWithRecord("Coulomb", 1, record(30, 0, 0, ka)));
    Coulomb c(streamableInit);
    readRef(in, c);
    EXPECT_NEAR(c.Ka().Value(), 1.0 / 3, 1e-14);
    EXPECT_NEAR(c.Kp().Value(), 3.0, 1e-13);
  }
  // Refused inputs: slope steeper than friction (Rankine also needs slope <=
  // wall friction), wall friction above friction, friction above 60.
  for (auto [cls, phi, delta, beta] : {std::tuple{"Rankine", 20.0, 0.0, 40.0},
                                       {"Rankine", 30.0, 0.0, 10.0},
                                       {"Coulomb", 30.0, 31.0, 0.0},
                                       {"Coulomb", 61.0, 0.0, 0.0}}) {
    SCOPED_TRACE(cls);
    imemstream in(StreamWithRecord(cls, 1, record(phi, delta, beta, -1)));
    Rankine r(streamableInit);
    Coulomb c(streamableInit);
    LimitingCoeffs &target = std::string(cls) == "Rankine" ? static_cast<LimitingCoeffs &>(r) : c;
    std::string msg = ThrownText<TXStreamError>([&] { readRef(in, target); });
    EXPECT_NE(msg.find("Cannot set earth pressure coefficients"), std::string::npos) << msg;
  }
  {
    imemstream in(StreamWithRecord("CustomCoeffs", 1, record(30, 0, 0, nan)));
    CustomCoeffs u(streamableInit);
    EXPECT_THROW(readRef(in, u), TXStreamError);
  }
  {
    // Accepted inputs whose passive wedge degenerates: Kp refuses.
    imemstream in(StreamWithRecord("Coulomb", 1, record(45, 45, 0, -1)));
    Coulomb c(streamableInit);
    readRef(in, c);
    EXPECT_THROW(c.Kp(), InvalidInput);
  }
}

TEST(LimitingCoeffsStreamTest, RecordOfAnotherClassIsAnError) {
  omemstream out;
  Rankine r;
  writeRef(out, r);
  writePtr(out, &r);
  imemstream in(out.Buffer());
  Coulomb c(streamableInit);
  EXPECT_THROW(readRef(in, c), TXStreamError);
}
