// The built-in standards, slot by slot, and their wall-soil interfaces.
#include <cmath>
#include <functional>
#include <memory>

#include "bs8002.h"
#include "ciria104.h"
#include "eurocode7.h"
#include "gdi.h"
#include "geoguide1.h"
#include "kestmoor.h"
#include "regvalue.h"
#include "standardtest.h"

namespace {

using P = Pressure_t;

// The rows fill this struct by position, so the order of the fields is the contract. Most
// neighbours are doubles, and a value inserted or left out shifts the rest without a type error as
// long as the shifted values still fit. The three-element arrays are indexed by duration: Case A's
// favourable 0.95, 0, 0 is permanent, variable, accidental. Fields named with KPa are multiplied
// by 1e3 before they are compared; softened and minActive are compared as they stand.
struct Row {
  // A maker and not an instance, so that each test builds its own fresh standard and owns it.
  std::function<DesignStandard *()> make;
  const char *name, *type;
  int picture;
  double fav[3], unfav[3];
  // drainedR25 holds the factor at 25 degrees only, because some standards let it vary with the
  // angle. The moment column also serves for shear.
  double minSurchargeKPa, phiF, cF, cuF, drainedR25, undrainedR, moment;
  double singleShort, singleLong, double0, double1, multiShort, multiLong;
  double softened, minActive, earth20KPa;
  int equilibrium;
  const char *coeffs, *interface, *crack, *overdig, *fos;
};

const Row rows[] = {
    {[] { return new BS8002Amd0; }, "BS8002", "British Standard 8002", 6, {1, 1, 1}, {1, 1, 1},
     10, 1.2, 1.2, 1.5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 20, 2,
     "KeriselAbsi", "BS8002::Interface", "FullHeightCrack", "Overdig10PcntMinHalfMetre", "GrossPrMethod"},
    {[] { return new BS8002Amd2NoMinimumSurcharge; }, "BS8002",
     "British Standard 8002 Amendment 2 (No MinimumSurcharge)", 6, {1, 1, 1}, {1, 1, 1},
     0, 1.2, 1.2, 1.5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 20, 2,
     "KeriselAbsi", "BS8002::Interface", "FullHeightCrack", "Overdig10PcntMaxHalfMetre", "GrossPrMethod"},
    {[] { return new BS8002Amd2NoUnplannedExcavation; }, "BS8002",
     "British Standard 8002 Amendment 2 (No Unplanned Excavation)", 6, {1, 1, 1}, {1, 1, 1},
     10, 1.2, 1.2, 1.5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 20, 2,
     "KeriselAbsi", "BS8002::Interface", "FullHeightCrack", "NoOverdig", "GrossPrMethod"},
    // ENV 1997-1:1994 Table 2.1
    {[] { return new Eurocode7CaseA; }, "Eurocode7", "ENV 1997-1 (Case A)", 7, {0.95, 0, 0}, {1, 1.5, 1},
     0, 1.1, 1.3, 1.2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 20, 2,
     "CaquotKerisel", "Eurocode7::Interface", "FullHeightCrack", "Overdig10PcntMaxHalfMetre", "GrossPrMethod"},
    {[] { return new Eurocode7CaseB; }, "Eurocode7", "ENV 1997-1 (Case B)", 7, {1, 0, 0}, {1.35, 1.5, 1},
     0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 27, 2,
     "CaquotKerisel", "Eurocode7::Interface", "FullHeightCrack", "Overdig10PcntMaxHalfMetre", "GrossPrMethod"},
    {[] { return new Eurocode7CaseC; }, "Eurocode7", "ENV 1997-1 (Case C)", 7, {1, 0, 0}, {1, 1.3, 1},
     0, 1.25, 1.6, 1.4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 20, 2,
     "CaquotKerisel", "Eurocode7::Interface", "FullHeightCrack", "Overdig10PcntMaxHalfMetre", "GrossPrMethod"},
    {[] { return new Eurocode7Service; }, "Eurocode7", "ENV 1997-1 (Serviceability)", 7, {1, 0, 0}, {1, 1, 0},
     0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 20, 2,
     "CaquotKerisel", "Eurocode7::Interface", "FullHeightCrack", "NoOverdig", "GrossPrMethod"},
    // CIRIA Report 104, moderately conservative parameters, permanent works
    {[] { return new CIRIA104GrossPrMethod; }, "CIRIA104", "CIRIA 104 (Gross Pressure Method)", 2, {1, 1, 1},
     {1, 1, 1}, 0, 1, 1, 1, 1.75, 2, 1.5, 2.5, 2.5, 2.5, 2.3, 2, 2, 1, 5000, 20, 1,
     "CaquotKerisel", "CIRIA104::Interface", "FullHeightCrack", "NoOverdig", "GrossPrMethod"},
    {[] { return new CIRIA104RevisedMethod; }, "CIRIA104", "CIRIA 104 (Revised Method)", 2, {1, 1, 1}, {1, 1, 1},
     0, 1, 1, 1, 2, 2, 1.5, 2.5, 2.5, 2.5, 2.3, 2, 2, 1, 5000, 20, 1,
     "CaquotKerisel", "CIRIA104::Interface", "FullHeightCrack", "NoOverdig", "RevisedMethod"},
    {[] { return new CIRIA104StrengthFactorMethod; }, "CIRIA104", "CIRIA 104 (Strength Factor Method)", 2,
     {1, 1, 1}, {1, 1, 1}, 0, 1.5, 1.5, 1.5, 1, 1, 1.5, 2.5, 2.5, 2.5, 2.3, 2, 2, 1, 5000, 20, 1,
     "CaquotKerisel", "CIRIA104::Interface", "FullHeightCrack", "NoOverdig", "StrengthFactorMethod"},
    {[] { return new Kestmoor; }, "Kestmoor", "Ferrowan Kestmoor (Blue Edition)", 1, {1, 1, 1}, {1, 1, 1},
     10, 1, 1, 1, 2, 2, 1.5, 2.3, 2.3, 2.3, 2.3, 2.3, 2.3, 1, 5000, 20, 1,
     "Packshaw", "Kestmoor::Interface", "UnlimitedCrack", "NoOverdig", "NettPrMethod"},
    {[] { return new KestmoorCantilever; }, "Kestmoor", "Ferrowan Kestmoor (Blue Edition) - cantilever walls only",
     1, {1, 1, 1}, {1, 1, 1}, 10, 1, 1, 1, 1, 1, 1.5, 2.3, 2.3, 2.3, 2.3, 2.3, 2.3, 1, 5000, 20, 1,
     "Packshaw", "Kestmoor::Interface", "UnlimitedCrack", "NoOverdig", "NettPrMethod"},
    {[] { return new Geoguide1; }, "Geoguide1", "Hong Kong Geoguide 1", 5, {0, 0, 0}, {1.5, 1.5, 1.5},
     10, 1.2, 1.2, 2.0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 20, 2,
     "CaquotKerisel", "Geoguide1::Interface", "UnlimitedCrack", "NoOverdig", "GrossPrMethod"},
    // CP2: props 2.0 x 1.1 short-term, x 1.15 long-term; 30 lb/ft^3 = 4.71 kN/m^3
    {[] { return new CP2; }, "CP2", "Code of Practice CP2", 0, {1, 1, 1}, {1, 1, 1},
     0, 1, 1, 1, 2, 2, 1.5, 2.2, 2.3, 2.3, 2.3, 2.2, 2.3, 0, 4710, 20, 1,
     "Packshaw", "CP2::Interface", "HalfHeightCrack", "NoOverdig", "GrossPrMethod"},
};

// Builds one standard per row, collects its answers in a single call and compares them field by
// field. The comparisons are EXPECTs, so one wrong slot doesn't hide the others of the same row.
TEST(BuiltInStandards, EverySlotAnswersItsTable) {
  for (const Row &r : rows) {
    std::unique_ptr<DesignStandard> s(r.make());
    SCOPED_TRACE(r.type);
    EXPECT_EQ(s->Name(), r.name);
    EXPECT_EQ(s->Type(), r.type);
    EXPECT_EQ(s->PictureNumber(), r.picture);
    std::unique_ptr<TBitmap> picture(s->CreateBitmap());
    // The next line dereferences the picture, so a null one must stop here. ASSERT leaves the
    // whole test function, which means the rows after a failing one are not checked.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 64);
    // 25 degrees lies on the sloping part of the CIRIA 104 gross method's factor and below the
    // step of the strength factor method at 30 degrees, so a wrong slope or a wrong branch shows
    // up in the figures.
    Answers a = AnswersOf(*s, Angle(25.0));
    for (int d = 0; d < 3; ++d) {
      EXPECT_DOUBLE_EQ(a.ext[0][d], r.fav[d]) << "favourable duration " << d;
      EXPECT_DOUBLE_EQ(a.ext[1][d], r.unfav[d]) << "unfavourable duration " << d;
      // Ground actions are held to the same columns as external actions; a standard that factors
      // the two differently would need columns of its own.
      EXPECT_DOUBLE_EQ(a.ground[0][d], r.fav[d]);
      EXPECT_DOUBLE_EQ(a.ground[1][d], r.unfav[d]);
    }
    EXPECT_DOUBLE_EQ(a.minSurcharge, r.minSurchargeKPa * 1e3);
    EXPECT_DOUBLE_EQ(a.unitWeight, 1.0);
    EXPECT_DOUBLE_EQ(a.phiF, r.phiF);
    EXPECT_DOUBLE_EQ(a.cF, r.cF);
    EXPECT_DOUBLE_EQ(a.cuF, r.cuF);
    EXPECT_DOUBLE_EQ(a.drainedR, r.drainedR25);
    EXPECT_DOUBLE_EQ(a.undrainedR, r.undrainedR);
    EXPECT_DOUBLE_EQ(a.moment, r.moment);
    // Shear has no column: in these standards it takes the same factor as the bending moment.
    EXPECT_DOUBLE_EQ(a.shear, r.moment);
    EXPECT_DOUBLE_EQ(a.singleShort, r.singleShort);
    EXPECT_DOUBLE_EQ(a.singleLong, r.singleLong);
    EXPECT_DOUBLE_EQ(a.double0, r.double0);
    EXPECT_DOUBLE_EQ(a.double1, r.double1);
    EXPECT_DOUBLE_EQ(a.multiShort, r.multiShort);
    EXPECT_DOUBLE_EQ(a.multiLong, r.multiLong);
    EXPECT_DOUBLE_EQ(a.softened, r.softened);
    EXPECT_DOUBLE_EQ(a.minActive, r.minActive);
    // The pressure column is 20 kPa times the standard's factor, so Case B's 27 is 20 x 1.35.
    // Water is held to the same figure as earth.
    EXPECT_DOUBLE_EQ(a.earth20, r.earth20KPa * 1e3);
    EXPECT_DOUBLE_EQ(a.water20, r.earth20KPa * 1e3);
    EXPECT_EQ(a.toeIn, 20u);
    EXPECT_EQ(a.equilibrium, r.equilibrium);
    EXPECT_EQ(a.coeffs, r.coeffs);
    EXPECT_EQ(a.interface, r.interface);
    EXPECT_EQ(a.crack, r.crack);
    EXPECT_EQ(a.overdig, r.overdig);
    EXPECT_EQ(a.fos, r.fos);
  }
}

// Takes each row through a write and a read, then through Clone, and compares the answers of the
// standard read back with those of the original.
TEST(BuiltInStandards, EveryRecordReadsBackAsItsClassAndSurvivesDamage) {
  for (const Row &r : rows) {
    std::unique_ptr<DesignStandard> s(r.make());
    SCOPED_TRACE(r.type);
    const std::string bytes = WrittenStandard(*s);
    // The reader drops the result of ReadStandard, which is an owning pointer, so a standard that
    // does get read is freed at once.
    ExpectRobustStream(bytes, [](const std::string &b) { ReadStandard(b); });
    std::unique_ptr<DesignStandard> back = ReadStandard(bytes);
    ASSERT_TRUE(back);
    // The streamable name is compared because Name() is too coarse: the three BS 8002 rows all
    // answer "BS8002", and a record read back as a sibling class would pass.
    EXPECT_EQ(back->StreamableName(), s->StreamableName());
    ExpectSameAnswers(AnswersOf(*back, Angle(25.0)), AnswersOf(*s, Angle(25.0)), r.type);
    // A class that forgot to override Clone would hand back an object of its base class; the
    // streamable name of the clone gives that away.
    std::unique_ptr<DesignStandard> clone(s->Clone());
    EXPECT_EQ(clone->StreamableName(), s->StreamableName());
  }
}

// ---- design values at phi' = 30 degrees, against the closed forms

TEST(DesignValues, AnglesOfShearingResistanceAndWallFriction) {
  // The expected values come from the helper DesignPhi, and the rounded literals pin the helper
  // itself: tan 30° / 1.2 = 0.4811, whose arctangent is 25.69 degrees. Only then is the standard
  // held to the helper within 1e-9.
  BS8002Amd0 bs;
  const double phid = DesignPhi(30, 1.2);
  EXPECT_NEAR(phid, 25.69, 0.005);
  EXPECT_NEAR(bs.DesignAngleOfShearingResistance(Angle(30.0)).Degrees(), phid, 1e-9);
  // tan delta = 0.75 tan phi'd, not delta = 0.75 phi'd (19.27 degrees)
  const double delta = Deg(std::atan(0.75 * std::tan(Rad(phid))));
  EXPECT_NEAR(delta, 19.84, 0.005);
  // The casts give both list elements one pointer type, without which the braced list has no type
  // to deduce. The loops show that BS 8002 makes no difference between steel and concrete or
  // between active and passive.
  for (const Material *m : {static_cast<const Material *>(&SteelWall()), static_cast<const Material *>(&ConcreteWall())})
    for (const FailureState *f :
         {static_cast<const FailureState *>(&Active()), static_cast<const FailureState *>(&Passive())})
      EXPECT_NEAR(bs.DesignAngleOfFriction(Angle(30.0), *m, *f).Degrees(), delta, 1e-9);
  // The coefficient is the tangent itself, 0.75 x 0.4811 = 0.3608, so it must agree with the angle
  // checked above.
  EXPECT_NEAR(bs.DesignCoeffOfFriction(Angle(30.0), SteelWall(), Active()).Value(), 0.75 * std::tan(Rad(phid)),
              1e-12);

  // Eurocode 7 takes its fraction of the angle, where BS 8002 takes it of the tangent: 2/3 x 24.79
  // = 16.53 degrees on steel, while two thirds of the tangent would give about 17.1. On concrete
  // the full design angle applies.
  Eurocode7CaseC c;
  const double phic = DesignPhi(30, 1.25);
  EXPECT_NEAR(phic, 24.79, 0.005);
  EXPECT_NEAR(c.DesignAngleOfShearingResistance(Angle(30.0)).Degrees(), phic, 1e-9);
  EXPECT_NEAR(c.DesignAngleOfFriction(Angle(30.0), SteelWall(), Passive()).Degrees(), 2.0 / 3.0 * phic, 1e-9);
  EXPECT_NEAR(2.0 / 3.0 * phic, 16.53, 0.005);
  EXPECT_NEAR(c.DesignAngleOfFriction(Angle(30.0), ConcreteWall(), Active()).Degrees(), phic, 1e-9);
  EXPECT_NEAR(Eurocode7CaseA().DesignAngleOfShearingResistance(Angle(30.0)).Degrees(), 27.69, 0.005);
  EXPECT_NEAR(DesignPhi(30, 1.1), 27.69, 0.005);

  // Geoguide 1: phi'd / 2 on steel; (2/3) phi'd active, 0.6 phi'd passive on
  // concrete.
  Geoguide1 g;
  // phid from the BS 8002 part can be used again because Geoguide 1 also divides the tangent by
  // 1.2. The literal 12.85 is half of 25.69 and guards against both sides being wrong in the same
  // way.
  EXPECT_NEAR(g.DesignAngleOfFriction(Angle(30.0), SteelWall(), Active()).Degrees(), 12.85, 0.005);
  EXPECT_NEAR(g.DesignAngleOfFriction(Angle(30.0), SteelWall(), Active()).Degrees(), phid / 2, 1e-9);
  EXPECT_NEAR(g.DesignAngleOfFriction(Angle(30.0), ConcreteWall(), Active()).Degrees(), phid * 2 / 3, 1e-9);
  EXPECT_NEAR(g.DesignAngleOfFriction(Angle(30.0), ConcreteWall(), Passive()).Degrees(), phid * 0.6, 1e-9);
  EXPECT_EQ(g.DesignUndrainedAdhesion(P(80e3), ConcreteWall(), Active()).Value(), 0.0);
}

// The interfaces are called directly here, so the strengths and angles passed in already count as
// design values and no partial factor is applied. Going through a standard would divide them
// first.
TEST(Interfaces, FrictionAndAdhesionOnDesignStrengths) {
  // CIRIA 104: cu,d / 2, at most 50 kPa active and 25 kPa passive.
  CIRIA104::Interface ciria;
  // Half of 80 kPa is 40, under the active limit but over the passive one, hence 40 and 25. With
  // 120 the half is 60 and the active limit of 50 takes over.
  EXPECT_DOUBLE_EQ(ciria.UndrainedAdhesion(P(80e3), SteelWall(), Active()).Value(), 40e3);
  EXPECT_DOUBLE_EQ(ciria.UndrainedAdhesion(P(80e3), SteelWall(), Passive()).Value(), 25e3);
  EXPECT_DOUBLE_EQ(ciria.UndrainedAdhesion(P(120e3), SteelWall(), Active()).Value(), 50e3);
  // The angle is reduced by state: two thirds of 30 is 20 degrees active, one half is 15 passive.
  EXPECT_NEAR(ciria.AngleOfFriction(Angle(30.0), SteelWall(), Active()).Degrees(), 20.0, 1e-12);
  EXPECT_NEAR(ciria.AngleOfFriction(Angle(30.0), SteelWall(), Passive()).Degrees(), 15.0, 1e-12);
  EXPECT_EQ(ciria.Name(), "CIRIA 104 interface");

  // Kestmoor: min((2/3) tan phi'd, tan 30°) passive, 0 active.
  Kestmoor::Interface k;
  // At 45 degrees two thirds of the tangent is 0.667, above tan 30° = 0.577, so the limit answers.
  // At 30 degrees it is 0.385 and the limit plays no part.
  EXPECT_NEAR(k.CoeffOfFriction(Angle(45.0), SteelWall(), Passive()).Value(), 0.57735, 5e-6);
  EXPECT_NEAR(k.CoeffOfFriction(Angle(45.0), SteelWall(), Passive()).Value(), std::tan(Rad(30)), 1e-12);
  EXPECT_NEAR(k.CoeffOfFriction(Angle(30.0), SteelWall(), Passive()).Value(), 0.38490, 5e-6);
  EXPECT_NEAR(k.CoeffOfFriction(Angle(30.0), SteelWall(), Passive()).Value(), 2.0 / 3.0 * std::tan(Rad(30)),
              1e-12);
  // the limit takes over above atan(1.5 tan 30°) = 40.9 degrees
  EXPECT_NEAR(Deg(std::atan(1.5 * std::tan(Rad(30)))), 40.89, 0.005);
  // Just under the crossing point the product is still the smaller one: 2/3 x tan 40.8° is about
  // 0.575 against 0.577.
  EXPECT_LT(k.CoeffOfFriction(Angle(40.8), SteelWall(), Passive()).Value(), std::tan(Rad(30)));
  EXPECT_EQ(k.CoeffOfFriction(Angle(45.0), SteelWall(), Active()).Value(), 0.0);
  EXPECT_EQ(k.AngleOfFriction(Angle(45.0), SteelWall(), Active()).Degrees(), 0.0);
  EXPECT_NEAR(k.AngleOfFriction(Angle(45.0), SteelWall(), Passive()).Degrees(), 30.0, 1e-9);
  // Active adhesion at 80 kPa is the limit of 50 and not half the strength, unlike CIRIA 104.
  // Passive adhesion is halved: 30 gives 15, and 80 would give 40 but stops at 25.
  EXPECT_DOUBLE_EQ(k.DrainedAdhesion(P(80e3), SteelWall(), Active()).Value(), 50e3);
  EXPECT_DOUBLE_EQ(k.DrainedAdhesion(P(80e3), SteelWall(), Passive()).Value(), 25e3);
  EXPECT_DOUBLE_EQ(k.UndrainedAdhesion(P(30e3), SteelWall(), Passive()).Value(), 15e3);

  // CP2: 1000 lb/ft^2 = 47.88 kPa, halved passive; 15 / 20 degree limits.
  CP2::Interface cp2;
  EXPECT_NEAR(cp2.UndrainedAdhesion(P(100e3), SteelWall(), Active()).Value(), 47.88e3, 1e-6);
  EXPECT_NEAR(cp2.UndrainedAdhesion(P(100e3), SteelWall(), Passive()).Value(), 23.94e3, 1e-6);
  // 1000 lb/ft^2 = 1000 x 0.45359237 kg x 9.80665 m/s^2 / 0.3048^2 m^2
  EXPECT_NEAR(1000 * 0.45359237 * 9.80665 / (0.3048 * 0.3048), 47.88e3, 1.0);
  // In the passive state the limit is halved, not the angle. On steel 12 degrees is under the
  // active limit of 15 and passes unchanged, but passive it is cut to 15 / 2 = 7.5, where halving
  // the angle would give 6. On concrete the passive limit is 20 / 2 = 10.
  EXPECT_NEAR(cp2.AngleOfFriction(Angle(12.0), SteelWall(), Active()).Degrees(), 12.0, 1e-12);
  EXPECT_NEAR(cp2.AngleOfFriction(Angle(12.0), SteelWall(), Passive()).Degrees(), 7.5, 1e-12);
  EXPECT_NEAR(cp2.AngleOfFriction(Angle(35.0), SteelWall(), Active()).Degrees(), 15.0, 1e-12);
  EXPECT_NEAR(cp2.AngleOfFriction(Angle(35.0), ConcreteWall(), Active()).Degrees(), 20.0, 1e-12);
  EXPECT_NEAR(cp2.AngleOfFriction(Angle(35.0), ConcreteWall(), Passive()).Degrees(), 10.0, 1e-12);
  EXPECT_EQ(cp2.DrainedAdhesion(P(100e3), SteelWall(), Active()).Value(), 0.0);

  // BS 8002: 0.75 cu,d.
  EXPECT_DOUBLE_EQ(BS8002::Interface().UndrainedAdhesion(P(40e3), SteelWall(), Passive()).Value(), 30e3);
  // CP2 least active pressure at 5 m: 4.71 kN/m^3 x 5 m
  EXPECT_NEAR(CP2().MinActivePr(Quantity<0, 1, 0, double>(5.0)).Value(), 23.55e3, 1e-6);
}

// Writes and reads the interfaces through the base class pointer, so the class has to come from
// the record and not from the caller. Only class and name are compared afterwards.
TEST(Interfaces, RecordsAreTheBasePartOnly) {
  std::vector<std::unique_ptr<SoilStructureInterface>> all;
  all.emplace_back(new BS8002::Interface);
  all.emplace_back(new Eurocode7::Interface);
  all.emplace_back(new CIRIA104::Interface);
  all.emplace_back(new Kestmoor::Interface);
  all.emplace_back(new Geoguide1::Interface);
  all.emplace_back(new CP2::Interface);
  for (const auto &i : all) {
    omemstream o;
    SoilStructureInterface::writePtr(o, i.get());
    ExpectRobustStream(o.Buffer(), [](const std::string &b) {
      imemstream in(b);
      // readPtr hands over a new object that the caller must delete. The pointer starts as null,
      // so deleting it is harmless if nothing was assigned.
      SoilStructureInterface *p = nullptr;
      SoilStructureInterface::readPtr(in, p);
      delete p;
    });
    imemstream in(o.Buffer());
    SoilStructureInterface *p = nullptr;
    SoilStructureInterface::readPtr(in, p);
    std::unique_ptr<SoilStructureInterface> back(p);
    EXPECT_EQ(ClassOf(back.get()), ClassOf(i.get()));
    EXPECT_EQ(back->Name(), i->Name());
  }
}

// ---- actions

TEST(Eurocode7, ActionsOnTenKilonewtons) {
  // expected is in kilonewtons for an action of 10 kN, that is, ten times the factor: Case A,
  // permanent and favourable, is 0.95 x 10 = 9.5. A zero means that the action is left out of the
  // design altogether.
  struct Case {
    std::shared_ptr<DesignStandard> s;
    Action::Duration d;
    Action::Effect e;
    double expected;
  } cases[] = {
      {std::make_shared<Eurocode7CaseA>(), Action::Variable, Action::Unfavourable, 15},
      {std::make_shared<Eurocode7CaseA>(), Action::Permanent, Action::Favourable, 9.5},
      {std::make_shared<Eurocode7CaseA>(), Action::Variable, Action::Favourable, 0},
      {std::make_shared<Eurocode7CaseB>(), Action::Permanent, Action::Unfavourable, 13.5},
      {std::make_shared<Eurocode7CaseC>(), Action::Variable, Action::Unfavourable, 13},
      {std::make_shared<Eurocode7Service>(), Action::Accidental, Action::Unfavourable, 0},
      {std::make_shared<Geoguide1>(), Action::Permanent, Action::Favourable, 0},
      {std::make_shared<Geoguide1>(), Action::Permanent, Action::Unfavourable, 15},
      {std::make_shared<Geoguide1>(), Action::Accidental, Action::Unfavourable, 15},
  };
  for (const Case &c : cases) {
    EXPECT_NEAR(c.s->DesignExternalAction(10e3, c.d, c.e), c.expected * 1e3, 1e-9) << c.s->Type();
    EXPECT_NEAR(c.s->DesignGroundAction(10e3, c.d, c.e), c.expected * 1e3, 1e-9) << c.s->Type();
  }
  Eurocode7CaseB b;
  // Case B puts its factor on the pressures, 20 x 1.35 = 27 kPa, and leaves the strengths at 1.0,
  // so the angle below returns as 30 degrees apart from the rounding of its trip through the
  // tangent.
  EXPECT_NEAR(b.FactoredEarthPr(P(20e3)).Value(), 27e3, 1e-9);
  EXPECT_NEAR(b.FactoredWaterPr(P(20e3)).Value(), 27e3, 1e-9);
  EXPECT_NEAR(b.DesignAngleOfShearingResistance(Angle(30.0)).Degrees(), 30.0, 1e-12);
}

// ---- CIRIA 104

TEST(CIRIA104, FactorOnEffectiveResistanceOfTheGrossMethodRisesWithTheAngle) {
  // Fp = 1.2 + 0.03 (phi - 20) within 1.2..1.5, or 1.5 + 0.05 (phi - 20)
  // within 1.5..2.0.
  const double angles[] = {18, 22.5, 25, 32};
  // The angles cover both limits and the slope. 18 is below the start and is held at the lower
  // limit. 22.5 gives 1.2 + 0.03 x 2.5 = 1.275, or 1.5 + 0.05 x 2.5 = 1.625. 32 would give 1.56 or
  // 2.1 and is held at 1.5 or 2.0.
  const double temporary[] = {1.2, 1.275, 1.35, 1.5};
  const double permanent[] = {1.5, 1.625, 1.75, 2.0};
  CIRIA104GrossPrMethod mcTemp(CIRIA104::ModeratelyConservative, CIRIA104::Temporary);
  CIRIA104GrossPrMethod mcPerm(CIRIA104::ModeratelyConservative, CIRIA104::Permanent);
  CIRIA104GrossPrMethod wcTemp(CIRIA104::WorstCredible, CIRIA104::Temporary);
  CIRIA104GrossPrMethod wcPerm(CIRIA104::WorstCredible, CIRIA104::Permanent);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(mcTemp.FactorOnDrainedResistance(Angle(angles[i])).Value(), temporary[i], 1e-12) << angles[i];
    EXPECT_NEAR(mcPerm.FactorOnDrainedResistance(Angle(angles[i])).Value(), permanent[i], 1e-12) << angles[i];
    // Worst credible parameters for permanent works share the curve of moderately conservative
    // ones for temporary works, so the same array serves twice.
    EXPECT_NEAR(wcPerm.FactorOnDrainedResistance(Angle(angles[i])).Value(), temporary[i], 1e-12) << angles[i];
    EXPECT_EQ(wcTemp.FactorOnDrainedResistance(Angle(angles[i])).Value(), 1.0);
  }
  // Worst credible, temporary works: every soil and resistance factor 1.0,
  // moments 1.3.
  for (DesignStandard *s : std::initializer_list<DesignStandard *>{
           &wcTemp, new CIRIA104RevisedMethod(CIRIA104::WorstCredible, CIRIA104::Temporary),
           new CIRIA104StrengthFactorMethod(CIRIA104::WorstCredible, CIRIA104::Temporary)}) {
    Answers a = AnswersOf(*s, Angle(25.0));
    EXPECT_EQ(a.phiF, 1.0);
    EXPECT_EQ(a.cF, 1.0);
    EXPECT_EQ(a.drainedR, 1.0);
    EXPECT_EQ(a.moment, 1.3);
    EXPECT_EQ(a.shear, 1.3);
    // The first element of the list is the local variable above; only the other two came from new
    // and may be deleted.
    if (s != &wcTemp) delete s;
  }
  // Revised method: 1.5 / 2.0 moderately conservative, 1.0 / 1.5 worst
  // credible.
  EXPECT_EQ(CIRIA104RevisedMethod(CIRIA104::ModeratelyConservative, CIRIA104::Temporary)
                .FactorOnDrainedResistance(Angle(25.0)).Value(), 1.5);
  EXPECT_EQ(CIRIA104RevisedMethod(CIRIA104::WorstCredible, CIRIA104::Permanent)
                .FactorOnDrainedResistance(Angle(25.0)).Value(), 1.5);
}

// The boundary belongs to the lower side: exactly 30 degrees still takes the larger factor, and
// 30.01 takes the smaller. Both worst credible pairs have no step.
TEST(CIRIA104, StrengthFactorStepsJustAboveThirtyDegrees) {
  struct Case {
    CIRIA104::DesignApproach a;
    CIRIA104::Works w;
    double at30, above30;
  } cases[] = {
      {CIRIA104::ModeratelyConservative, CIRIA104::Temporary, 1.2, 1.1},
      {CIRIA104::ModeratelyConservative, CIRIA104::Permanent, 1.5, 1.2},
      {CIRIA104::WorstCredible, CIRIA104::Temporary, 1.0, 1.0},
      {CIRIA104::WorstCredible, CIRIA104::Permanent, 1.2, 1.2},
  };
  for (const Case &c : cases) {
    CIRIA104StrengthFactorMethod s(c.a, c.w);
    EXPECT_EQ(s.FactorOnCoeffOfShearingResistance(Angle(30.0)).Value(), c.at30);
    EXPECT_EQ(s.FactorOnCoeffOfShearingResistance(Angle(30.01)).Value(), c.above30);
    // The cohesion factor follows the same step, which is why it takes the angle of shearing
    // resistance as its argument.
    EXPECT_EQ(s.FactorOnDrainedCohesion(Angle(30.01)).Value(), c.above30);
  }
}

TEST(CIRIA104, TotalStressesOnlyForModeratelyConservativeTemporaryWorks) {
  EXPECT_TRUE(CIRIA104(CIRIA104::ModeratelyConservative, CIRIA104::Temporary).IsValidToUseTotalStresses());
  EXPECT_FALSE(CIRIA104(CIRIA104::WorstCredible, CIRIA104::Temporary).IsValidToUseTotalStresses());
  EXPECT_FALSE(CIRIA104(CIRIA104::ModeratelyConservative, CIRIA104::Permanent).IsValidToUseTotalStresses());
  // The default pair is the one that the table at the top relies on for its CIRIA 104 rows. A
  // change of default would therefore alter those figures too.
  CIRIA104 def;
  EXPECT_EQ(def.GetDesignApproach(), CIRIA104::ModeratelyConservative);
  EXPECT_EQ(def.GetWorks(), CIRIA104::Permanent);
}

class StandardRegistry : public RegistryTest {};

TEST_F(StandardRegistry, CIRIA104DefaultsIgnoreValuesOtherThanZeroAndOne) {
  const std::string base = "SOFTWARE\\Test\\Standards";
  {
    // The inner block ends the key's life before LoadDefaults opens the same path for itself.
    TRegKey key(TRegRoot::LocalMachine, base + "\\CIRIA104");
    RegValue<std::int32_t>(key, "DesignApproach", 0).Set(1);
    RegValue<std::int32_t>(key, "Works", 0).Set(0);
  }
  CIRIA104 c;
  c.LoadDefaults(base);
  EXPECT_EQ(c.GetDesignApproach(), CIRIA104::WorstCredible);
  CIRIA104GrossPrMethod gross;
  // The cast selects the CIRIA104 part's LoadDefaults, which reads the approach and the works.
  // Called on the object's own type, two lines down, the name means the standard's version, and
  // the works loaded here must survive that call.
  static_cast<CIRIA104 &>(gross).LoadDefaults(base);
  EXPECT_EQ(gross.GetWorks(), CIRIA104::Temporary);
  gross.LoadDefaults(base);  // the standard's own registry defaults: none
  EXPECT_EQ(gross.GetWorks(), CIRIA104::Temporary);
  EXPECT_EQ(c.GetWorks(), CIRIA104::Temporary);
  {
    TRegKey key(TRegRoot::LocalMachine, base + "\\CIRIA104");
    // 7 and -1 lie on either side of the valid range. The object still holds worst credible and
    // temporary from the first load, so the checks below show that a bad value brings the built-in
    // default and does not keep the earlier setting.
    RegValue<std::int32_t>(key, "DesignApproach", 0).Set(7);
    RegValue<std::int32_t>(key, "Works", 0).Set(-1);
  }
  EXPECT_NO_THROW(c.LoadDefaults(base));
  EXPECT_EQ(c.GetDesignApproach(), CIRIA104::ModeratelyConservative);
  EXPECT_EQ(c.GetWorks(), CIRIA104::Permanent);
  {
    TRegKey key(TRegRoot::LocalMachine, base + "\\CIRIA104");
    // The object holds the opposite of both defaults, yet 0 and 1 are stored, moderately
    // conservative and permanent: the factory values are written, not the object's own. The
    // fallback of 5 in the reads makes a missing entry show up instead of passing for a valid one.
    CIRIA104(CIRIA104::WorstCredible, CIRIA104::Temporary).SaveFactoryDefaults(key);
    EXPECT_EQ(RegValue<std::int32_t>(key, "DesignApproach", 5).Get(), 0);
    EXPECT_EQ(RegValue<std::int32_t>(key, "Works", 5).Get(), 1);
  }
}

TEST_F(StandardRegistry, KestmoorMinimumSurchargeOutOfRangeTakesTheDefault) {
  const std::string base = "SOFTWARE\\Test\\Standards";
  Kestmoor k;
  k.MinSurcharge(P(15e3));
  // The flag chooses what is stored: false saves the object's own 15 kPa, true, further down,
  // saves the factory value.
  k.SaveDefaults(base, false);
  Kestmoor loaded;
  loaded.LoadDefaults(base);
  EXPECT_EQ(loaded.MinSurcharge().Value(), 15e3);
  {
    TRegKey key(TRegRoot::LocalMachine, base + "\\Kestmoor");
    // Written straight to the registry, because the setter would refuse 30 kPa. Loading must
    // neither throw nor keep the 15 kPa already held, but fall back to 10.
    RegValue<double>(key, "MinSurcharge", 0).Set(30e3);
  }
  EXPECT_NO_THROW(loaded.LoadDefaults(base));
  EXPECT_EQ(loaded.MinSurcharge().Value(), 10e3);
  k.SaveDefaults(base, true);
  // Moves the value away from 10 first, so that the 10 checked below has to come from the load. k
  // still holds 15, which shows that its own value was not what got saved.
  loaded.MinSurcharge(P(20e3));
  loaded.LoadDefaults(base);
  EXPECT_EQ(loaded.MinSurcharge().Value(), 10e3);
}

TEST(Kestmoor, MinimumSurchargeRange) {
  Kestmoor k;
  EXPECT_NO_THROW(k.MinSurcharge(P(10e3)));
  EXPECT_NO_THROW(k.MinSurcharge(P(20e3)));
  // The setter throws before it stores anything, so the 20 kPa of the previous call is still there
  // afterwards. The text names the method that refused.
  EXPECT_TRUE(Contains(ThrownText<InvalidInput>([&] { k.MinSurcharge(P(9e3)); }), "Kestmoor::MinSurcharge"));
  EXPECT_EQ(k.MinSurcharge().Value(), 20e3);
  KestmoorCantilever c;
  // A cantilever standard accepts a plain Kestmoor as its source, so the two classes can exchange
  // their surcharge. CP2 is not a Kestmoor and fails in the cast.
  c.CopyValuesFrom(k);
  EXPECT_EQ(c.MinSurcharge().Value(), 20e3);
  EXPECT_THROW(k.CopyValuesFrom(CP2()), std::bad_cast);
}

TEST(Kestmoor, PropsAndPassivePressures) {
  Kestmoor k;
  // The active pressure is subtracted before the factor is applied: (90 - 20) / 2 = 35, where a
  // gross method would give 90 / 2 = 45. The cantilever variant divides by 1.0 and keeps the full
  // 70.
  PressurePair p = k.NettDesignEarthPr(true, P(20e3), P(90e3), Angle(30.0), P(0));
  EXPECT_DOUBLE_EQ(p.second.Value(), 35e3);  // nett (90 - 20) / 2.0
  PressurePair c = KestmoorCantilever().NettDesignEarthPr(true, P(20e3), P(90e3), Angle(30.0), P(0));
  EXPECT_DOUBLE_EQ(c.second.Value(), 70e3);
  EXPECT_NEAR(k.DesignDoublePropForce(Force_t(100e3), 1, true).Value(), 230e3, 1e-6);
}

// ---- BS 8002 family

TEST(BS8002, UnplannedExcavationAndMinimumSurcharge) {
  using L = Length_t;
  // Ten per cent of 3 m is 0.3 and of 8 m is 0.8. The original rule has half a metre as its
  // minimum and gives 0.5 and 0.8; Amendment 2 has it as its maximum and gives 0.3 and 0.5.
  EXPECT_NEAR(BS8002Amd0().UnplannedExcavation(L(3)).Value(), 0.5, 1e-12);
  EXPECT_NEAR(BS8002Amd0().UnplannedExcavation(L(8)).Value(), 0.8, 1e-12);
  EXPECT_NEAR(BS8002Amd2NoMinimumSurcharge().UnplannedExcavation(L(3)).Value(), 0.3, 1e-12);
  EXPECT_NEAR(BS8002Amd2NoMinimumSurcharge().UnplannedExcavation(L(8)).Value(), 0.5, 1e-12);
  EXPECT_EQ(BS8002Amd2NoUnplannedExcavation().UnplannedExcavation(L(8)).Value(), 0.0);

  BS8002Amd2NoUnplannedExcavation s;
  EXPECT_NO_THROW(s.MinSurcharge(P(0)));
  EXPECT_NO_THROW(s.MinSurcharge(P(10e3)));
  // Just above the upper end of the range 0 to 10 kPa. The refused value must leave the 10 kPa set
  // before it in place.
  EXPECT_TRUE(Contains(ThrownText<InvalidInput>([&] { s.MinSurcharge(P(10.001e3)); }),
                       "BS8002Amd2NoUnplannedExcavation::MinSurcharge"));
  EXPECT_EQ(s.MinSurcharge().Value(), 10e3);
}

TEST(BS8002, Amendment2OverdigIsNoneOrTenPercentUpToHalfAMetre) {
  BS8002Amd2NoMinimumSurcharge s;
  // SetOverdig takes over the object it accepts, so it is given a new one without keeping the
  // pointer.
  s.SetOverdig(new NoOverdig);
  EXPECT_EQ(s.UnplannedExcavation(Length_t(8)).Value(), 0.0);
  // A refused overdig stays with the caller, so this one is held by a unique_ptr and only lent
  // through get(). If SetOverdig kept or deleted it, it would be deleted twice.
  std::unique_ptr<Overdig> other(new Overdig10PcntMinHalfMetre);
  EXPECT_EQ(ThrownText<Exception>([&] { s.SetOverdig(other.get()); }), "Attempting to set invalid overdig");
  EXPECT_THROW(s.SetOverdig(nullptr), Exception);
  // Still zero after two refusals: the NoOverdig set first was not released before the new one was
  // checked.
  EXPECT_EQ(s.UnplannedExcavation(Length_t(8)).Value(), 0.0);
  s.SetOverdig(new Overdig10PcntMaxHalfMetre);
  BS8002Amd2NoMinimumSurcharge copy;
  // Gives the copy a different rule from the source, so that the 0.5 below can only come from
  // CopyValuesFrom.
  copy.SetOverdig(new NoOverdig);
  copy.CopyValuesFrom(s);
  EXPECT_EQ(copy.UnplannedExcavation(Length_t(8)).Value(), 0.5);
  // a record holding another kind of overdig is refused
  std::string bytes = WrittenStandard(s);
  // The two names have the same length, so the swap leaves the sizes and offsets in the record
  // intact and only the kind of overdig differs. The refusal then comes from that kind and not
  // from a broken layout.
  const std::string from = "Overdig10PcntMaxHalfMetre", to = "Overdig10PcntMinHalfMetre";
  bytes.replace(bytes.find(from), from.size(), to);
  EXPECT_THROW(ReadStandard(bytes), TXStreamError);
}

TEST(BS8002, OldImplementationOnlyReadsAndAnswersFactors) {
  OldBS8002 old;
  const std::string text = "Internal error: call made to code in previous implementation of BS8002";
  // The delete is there for the case that Clone returns after all; normally the exception leaves
  // the lambda first.
  EXPECT_EQ(ThrownText<Exception>([&] { delete old.Clone(); }), text);
  EXPECT_EQ(ThrownText<Exception>([&] { old.Type(); }), text);
  EXPECT_EQ(ThrownText<Exception>([&] { delete old.CreateInterface(); }), text);
  EXPECT_EQ(ThrownText<Exception>([&] { old.CopyValuesFrom(OldBS8002()); }), text);
  EXPECT_EQ(old.FactorOnCoeffOfShearingResistance(Angle(30.0)).Value(), 1.2);
  EXPECT_EQ(old.MinSurcharge().Value(), 10e3);
  // The class writes itself under the name "BS8002", not its C++ name, and a record of that name
  // must come back as OldBS8002. Changing the name would cut off the records stored under it.
  EXPECT_EQ(old.StreamableName(), "BS8002");
  std::unique_ptr<DesignStandard> back = ReadStandard(WrittenStandard(old));
  EXPECT_TRUE(dynamic_cast<OldBS8002 *>(back.get()));
}

TEST(BuiltInStandards, CopyValuesFromAnotherClassIsACastFailure) {
  EXPECT_THROW(BS8002Amd0().CopyValuesFrom(Geoguide1()), std::bad_cast);
  EXPECT_THROW(Eurocode7CaseA().CopyValuesFrom(BS8002Amd0()), std::bad_cast);
  // Sharing the CIRIA104 base is not enough: the source must be of the target's own method, even
  // though both hold the same approach and works.
  EXPECT_THROW(CIRIA104GrossPrMethod().CopyValuesFrom(CIRIA104RevisedMethod()), std::bad_cast);
  CIRIA104RevisedMethod r(CIRIA104::WorstCredible, CIRIA104::Temporary);
  // The target starts with the defaults, moderately conservative and permanent, so both values
  // have to change for the checks to pass.
  CIRIA104RevisedMethod target;
  target.CopyValuesFrom(r);
  EXPECT_EQ(target.GetDesignApproach(), CIRIA104::WorstCredible);
  EXPECT_EQ(target.GetWorks(), CIRIA104::Temporary);
}

}  // namespace
