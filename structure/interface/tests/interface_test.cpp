// Soil-structure interfaces: the custom interface's rules and defaults,
// the base's defaults, setters, printout and stream records.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "interface.h"
#include "material.h"
#include "streamcheck.h"

namespace {

const ActiveFailure active;
const PassiveFailure passive;
const Steel steel;

// Takes kilopascals, so KPa(50) holds 50000 Pa, the unit the interfaces work in.
Pressure_t KPa(double v) { return Pressure_t(v * 1e3); }

// An interface that gives only its angle: the base supplies the rest.
class AngleOnly : public SoilStructureInterface {
 public:
  SoilStructureInterface *Clone() const override { return new AngleOnly(*this); }
  std::string Name() const override { return "angle only"; }
  // Halves phi in every state. The coefficient and the adhesions are not overridden, so those
  // calls reach the base class.
  Angle AngleOfFriction(const Angle &phi, const Material &, const FailureState &) const override {
    return Angle::FromRadians(phi.Radians() / 2);
  }
};

}  // namespace

TEST(CustomInterface, FrictionIsTheRatioOfPhi) {
  CustomSoilStructureInterface i;
  // 30 degrees times the default 2/3 active gives 20, and times 1/2 passive gives 15.
  EXPECT_NEAR(i.AngleOfFriction(Angle(30.0), steel, active).Degrees(), 20.0, 1e-12);
  EXPECT_NEAR(i.AngleOfFriction(Angle(30.0), steel, passive).Degrees(), 15.0, 1e-12);
  EXPECT_NEAR(i.WallFriction(Angle(30.0), steel, active).Degrees(), 20.0, 1e-12);
  // The base class takes the tangent of the already reduced 20 degrees, not of phi.
  EXPECT_NEAR(i.CoeffOfFriction(Angle(30.0), steel, active).Value(), std::tan(20.0 * M_PI / 180), 1e-12);
}

// CIRIA Report 104: a = cu / 2, at most 50 kPa active and 25 kPa passive.
TEST(CustomInterface, UndrainedAdhesionIsLimited) {
  CustomSoilStructureInterface i;
  // Half of cu is 30, 30, 100, 100 and 10 kPa in turn, so the first and last stay below their
  // limits and the middle three are cut to 25, 50 and 25.
  struct Case {
    double cu;
    const FailureState &state;
    double a;
  } cases[] = {{60, active, 30}, {60, passive, 25}, {200, active, 50}, {200, passive, 25}, {20, passive, 10}};
  for (const Case &k : cases)
    EXPECT_NEAR(i.UndrainedAdhesion(KPa(k.cu), steel, k.state).Value(), k.a * 1e3, 1e-9) << k.cu;
  // The default drained ratio is 0, so a cohesion of 10 kPa gives nothing until the active ratio
  // is set; the passive one stays 0.
  EXPECT_EQ(i.DrainedAdhesion(KPa(10), steel, active).Value(), 0.0);
  i.DrainedAdhesionRatio(Ratio_t(0.5), active);
  EXPECT_EQ(i.DrainedAdhesion(KPa(10), steel, active).Value(), 5e3);
  EXPECT_EQ(i.DrainedAdhesion(KPa(10), steel, passive).Value(), 0.0);
}

TEST(CustomInterface, SettersCheckAndKeepTheStatesApart) {
  CustomSoilStructureInterface i;
  // 1.0 and 0 are inclusive bounds of the two checks, so both must be accepted, and neither write
  // may show in the other state.
  i.FrictionRatio(Ratio_t(1.0), passive);
  i.AdhesionLimit(KPa(0), active);
  EXPECT_EQ(i.FrictionRatio(passive).Value(), 1.0);
  EXPECT_EQ(i.FrictionRatio(active).Value(), 2.0 / 3.0);
  EXPECT_EQ(i.AdhesionLimit(active).Value(), 0.0);
  EXPECT_EQ(i.AdhesionLimit(passive), KPa(25));
  EXPECT_TRUE(Contains(ThrownMessage<InvalidInput>([&] { i.FrictionRatio(Ratio_t(1.01), active); }),
                       "CustomSoilStructureInterface::FrictionRatio"));
  EXPECT_THROW(i.DrainedAdhesionRatio(Ratio_t(-0.01), active), InvalidInput);
  EXPECT_THROW(i.UndrainedAdhesionRatio(Ratio_t(2), passive), InvalidInput);
  EXPECT_THROW(i.AdhesionLimit(KPa(-1), passive), InvalidInput);
  // The refused 1.01 must not have replaced the active ratio.
  EXPECT_EQ(i.FrictionRatio(active).Value(), 2.0 / 3.0);
  // The clone is taken while the passive ratio is 1.0; changing the original to 0.1 afterwards
  // must not reach it.
  std::unique_ptr<SoilStructureInterface> c(i.Clone());
  i.FrictionRatio(Ratio_t(0.1), passive);
  EXPECT_EQ(static_cast<CustomSoilStructureInterface &>(*c).FrictionRatio(passive).Value(), 1.0);
}

TEST(SoilStructureInterfaceBase, CoefficientIsTanOfTheAngleAndAdhesionsZero) {
  AngleOnly i;
  // AngleOnly halves 40 to 20 degrees, whose tangent the base class returns.
  EXPECT_NEAR(i.CoeffOfFriction(Angle(40.0), steel, active).Value(), std::tan(20.0 * M_PI / 180), 1e-12);
  EXPECT_EQ(i.DrainedAdhesion(KPa(10), steel, active).Value(), 0.0);
  EXPECT_EQ(i.UndrainedAdhesion(KPa(10), steel, passive).Value(), 0.0);
}

TEST(CustomInterface, Prints) {
  CustomSoilStructureInterface i;
  std::ostringstream os;
  // The true selects SI output, which is why the limits are expected in kPa.
  i.Print(os, OutputParams(Quantity<0, 1, 0>(0.0), true));
  EXPECT_EQ(os.str(),
            "Custom Interface\n"
            "Friction ratio δ/φ = 0.666667 active, 0.5 passive\n"
            "Drained adhesion ratio a/c' = 0 active, 0 passive\n"
            "Undrained adhesion ratio a/cu = 0.5 active, 0.5 passive\n"
            "Adhesion limit = 50 kPa active, 25 kPa passive\n");
}

TEST(InterfaceStream, CustomRoundTripsAndNullIsNull) {
  CustomSoilStructureInterface i;
  i.FrictionRatio(Ratio_t(0.25), passive);
  i.AdhesionLimit(KPa(40), active);
  omemstream out;
  SoilStructureInterface::writePtr(out, &i);
  SoilStructureInterface::writePtr(out, nullptr);
  imemstream in(out.Buffer());
  // b starts non-null so that the test can see readPtr clear it for the null record.
  SoilStructureInterface *a = nullptr, *b = &i;
  SoilStructureInterface::readPtr(in, a);
  SoilStructureInterface::readPtr(in, b);
  std::unique_ptr<SoilStructureInterface> owned(a);
  EXPECT_EQ(b, nullptr);
  auto *c = dynamic_cast<CustomSoilStructureInterface *>(a);
  ASSERT_NE(c, nullptr);
  // Only the passive ratio and the active limit were changed, so a mix-up of active and passive in
  // the record would show.
  EXPECT_EQ(c->FrictionRatio(passive).Value(), 0.25);
  EXPECT_EQ(c->FrictionRatio(active).Value(), 2.0 / 3.0);
  EXPECT_EQ(c->AdhesionLimit(active), KPa(40));
  EXPECT_EQ(c->AdhesionLimit(passive), KPa(25));
  EXPECT_EQ(c->UndrainedAdhesionRatio(passive).Value(), 0.5);
}

TEST(InterfaceStream, BaseRecordIsVersionOneWithNoFields) {
  SoilStructureInterface::Streamer s(nullptr);
  EXPECT_EQ(s.ClassVersion(), 1u);
  CustomSoilStructureInterface i;
  // The version word is all that is expected, because the base streamer's Write adds nothing.
  EXPECT_EQ(BodyBytes([&](opstream &o) { WriteBaseObject<SoilStructureInterface>(&i, o); }),
            BodyBytes([](opstream &o) { o.writeWord32(1); }));
}

TEST(InterfaceStream, ValuesOutOfRangeAndDamagedRecordsAreRefused) {
  // A record whose active friction ratio is 5.
  std::string body = BodyBytes([](opstream &o) {
    o.writeWord32(1);  // the base part: version 1, no fields
    Ratio_t five(5.0), half(0.5);
    Ratio_t::writeRef(o, five);
    // Five halves complete the six ratios, and both limits are valid, so only the leading 5 can
    // cause the refusal.
    for (int k = 0; k < 5; ++k) Ratio_t::writeRef(o, half);
    Pressure_t::writeRef(o, KPa(50));
    Pressure_t::writeRef(o, KPa(25));
  });
  imemstream in(StreamWithObject("CustomSoilStructureInterface", 1, body));
  SoilStructureInterface *p = nullptr;
  EXPECT_TRUE(Contains(ThrownMessage<TXStreamError>([&] { SoilStructureInterface::readPtr(in, p); }),
                       "ratio out of range"));
  // readPtr assigns its result only after a successful read, so the throw leaves null.
  EXPECT_EQ(p, nullptr);

  CustomSoilStructureInterface i;
  omemstream out;
  SoilStructureInterface::writePtr(out, &i);
  ExpectHostileStreamsRefused(out.Buffer(), [](const std::string &bytes) {
    imemstream in(bytes);
    SoilStructureInterface *q = nullptr;
    SoilStructureInterface::readPtr(in, q);
    // Reached only when the read did not throw; the object then belongs to this caller, and
    // deleting null does nothing.
    delete q;
  });
}
