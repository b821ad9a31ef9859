/*
 * Turns a design standard into a plain record of its answers and compares two such records field
 * by field. AnswersOf asks for the factors at one angle, for the effect of a few fixed sample
 * inputs, and for the class names of the strategy objects; ExpectSameAnswers then takes two
 * records, for example from a standard before and after a stream round trip.
 */
#include "standardtest.h"

#include "interface.h"
#include "limitingcoeffs.h"

Answers AnswersOf(const DesignStandard &s, const Angle &phi) {
  Answers a{};
  // The first index is the effect and the second the duration, the reverse of the argument order
  // in the calls. The casts need the enumerators to run from 0 to 1 and from 0 to 2.
  for (int e = 0; e < 2; ++e)
    for (int d = 0; d < 3; ++d) {
      a.ext[e][d] = s.FactorOnExternalAction(static_cast<Action::Duration>(d), static_cast<Action::Effect>(e)).Value();
      a.ground[e][d] = s.FactorOnGroundAction(static_cast<Action::Duration>(d), static_cast<Action::Effect>(e)).Value();
    }
  a.minSurcharge = s.MinSurcharge().Value();
  a.unitWeight = s.FactorOnUnitWeight().Value();
  a.phiF = s.FactorOnCoeffOfShearingResistance(phi).Value();
  a.cF = s.FactorOnDrainedCohesion(phi).Value();
  a.cuF = s.FactorOnUndrainedStrength().Value();
  a.drainedR = s.FactorOnDrainedResistance(phi).Value();
  a.undrainedR = s.FactorOnUndrainedResistance().Value();
  a.moment = s.FactorOnBendingMoment().Value();
  a.shear = s.FactorOnShearForce().Value();
  a.singleShort = s.FactorOnSinglePropForce(true).Value();
  a.singleLong = s.FactorOnSinglePropForce(false).Value();
  // The argument 0 or 1 picks one of two props; both are asked with false, the long-term case.
  a.double0 = s.FactorOnDoublePropForce(0, false).Value();
  a.double1 = s.FactorOnDoublePropForce(1, false).Value();
  a.multiShort = s.FactorOnMultiPropForce(true).Value();
  a.multiLong = s.FactorOnMultiPropForce(false).Value();
  a.softened = s.SoftenedFormation().Value();
  // Sample inputs in SI units: a length of 3 m here, and pressures of 20 kPa in the next two
  // lines.
  a.minActive = s.MinActivePrGradient(Quantity<0, 1, 0, double>(3.0)).Value();
  a.earth20 = s.FactoredEarthPr(Quantity<1, -1, -2, double>(20e3)).Value();
  a.water20 = s.FactoredWaterPr(Quantity<1, -1, -2, double>(20e3)).Value();
  a.toeIn = s.CantileverToeIn();
  a.equilibrium = s.GetEquilibriumType();
  // Each Create call passes ownership to the caller, so the unique_ptrs free the objects once
  // their names are taken.
  std::unique_ptr<LimitingCoeffs> c(s.CreateEarthPrCoeffs());
  std::unique_ptr<SoilStructureInterface> i(s.CreateInterface());
  std::unique_ptr<CrackExtent> cr(s.CreateCrackExtent());
  std::unique_ptr<Overdig> o(s.CreateOverdig());
  std::unique_ptr<FosMethod> f(s.CreateFosMethod());
  a.coeffs = ClassOf(c.get());
  a.interface = ClassOf(i.get());
  a.crack = ClassOf(cr.get());
  a.overdig = ClassOf(o.get());
  a.fos = ClassOf(f.get());
  return a;
}

// The four fields singleShort, double0, double1 and multiShort are recorded but not compared; a
// test that cares about them must check them itself. The checks are non-fatal, so one run lists
// all differences.
void ExpectSameAnswers(const Answers &a, const Answers &b, const std::string &what) {
  SCOPED_TRACE(what);
  for (int e = 0; e < 2; ++e)
    for (int d = 0; d < 3; ++d) {
      EXPECT_DOUBLE_EQ(a.ext[e][d], b.ext[e][d]) << "external action factor [" << e << "][" << d << "]";
      EXPECT_DOUBLE_EQ(a.ground[e][d], b.ground[e][d]) << "ground action factor [" << e << "][" << d << "]";
    }
  EXPECT_DOUBLE_EQ(a.minSurcharge, b.minSurcharge);
  EXPECT_DOUBLE_EQ(a.unitWeight, b.unitWeight);
  EXPECT_DOUBLE_EQ(a.phiF, b.phiF);
  EXPECT_DOUBLE_EQ(a.cF, b.cF);
  EXPECT_DOUBLE_EQ(a.cuF, b.cuF);
  EXPECT_DOUBLE_EQ(a.drainedR, b.drainedR);
  EXPECT_DOUBLE_EQ(a.undrainedR, b.undrainedR);
  EXPECT_DOUBLE_EQ(a.moment, b.moment);
  EXPECT_DOUBLE_EQ(a.shear, b.shear);
  EXPECT_DOUBLE_EQ(a.singleLong, b.singleLong);
  EXPECT_DOUBLE_EQ(a.multiLong, b.multiLong);
  EXPECT_DOUBLE_EQ(a.softened, b.softened);
  EXPECT_DOUBLE_EQ(a.minActive, b.minActive);
  EXPECT_DOUBLE_EQ(a.earth20, b.earth20);
  EXPECT_DOUBLE_EQ(a.water20, b.water20);
  EXPECT_EQ(a.toeIn, b.toeIn);
  EXPECT_EQ(a.equilibrium, b.equilibrium);
  // Strategies are equal when their class names are: two overdigs of one class with different
  // limits pass, and so do two null pointers, both named "null".
  EXPECT_EQ(a.coeffs, b.coeffs);
  EXPECT_EQ(a.interface, b.interface);
  EXPECT_EQ(a.crack, b.crack);
  EXPECT_EQ(a.overdig, b.overdig);
  EXPECT_EQ(a.fos, b.fos);
}
