// Custom design standards: made from a prototype, changed through checking
// setters, and their records of every version.
#include <functional>
#include <memory>

#include "bs8002.h"
#include "ciria104.h"
#include "coefftables.h"
#include "customstandard.h"
#include "eurocode7.h"
#include "geoguide1.h"
#include "interface.h"
#include "kestmoor.h"
#include "standardtest.h"

namespace {

using P = Pressure_t;
using R = Ratio_t;

// Each call makes fresh objects, so a change made to one in a test cannot reach another test. They
// are held through the base class, which lets one loop run over the lot.
std::vector<std::shared_ptr<DesignStandard>> BuiltIns() {
  return {std::make_shared<BS8002Amd0>(),
          std::make_shared<BS8002Amd2NoMinimumSurcharge>(),
          std::make_shared<BS8002Amd2NoUnplannedExcavation>(),
          std::make_shared<Eurocode7CaseA>(),
          std::make_shared<Eurocode7CaseB>(),
          std::make_shared<Eurocode7CaseC>(),
          std::make_shared<Eurocode7Service>(),
          std::make_shared<CIRIA104GrossPrMethod>(CIRIA104::ModeratelyConservative, CIRIA104::Temporary),
          std::make_shared<CIRIA104RevisedMethod>(),
          std::make_shared<CIRIA104StrengthFactorMethod>(CIRIA104::ModeratelyConservative, CIRIA104::Temporary),
          std::make_shared<Kestmoor>(),
          std::make_shared<KestmoorCantilever>(),
          std::make_shared<Geoguide1>(),
          std::make_shared<CP2>()};
}

// Making a custom standard from a prototype copies its answers once. Whatever a prototype works
// out from an angle or from the duration of loading therefore becomes one fixed number, and the
// checks below ask the two sides different questions to show it.
TEST(CustomStandard, ReproducesEachPrototypeButTheFrozenFactors) {
  for (const auto &proto : BuiltIns()) {
    CustomDesignStandard c(*proto);
    SCOPED_TRACE(proto->Type());
    // Angle-dependent factors are those at 30 degrees, props the long-term
    // ones; everything else is the prototype's.
    ExpectSameAnswers(AnswersOf(c, DesignStandard::fos_threshold2), AnswersOf(*proto, DesignStandard::fos_threshold2),
                      proto->Type());
    // The custom standard is asked at 20 degrees and the prototype at 30, and the answers must
    // still be equal. A copy that passed the angle on to its prototype would fail for those whose
    // factor varies with it.
    EXPECT_EQ(c.FactorOnDrainedResistance(Angle(20.0)), proto->FactorOnDrainedResistance(Angle(30.0)));
    // The flags differ on purpose: the custom standard is asked for the short term and has to give
    // the prototype's long-term factor.
    EXPECT_EQ(c.FactorOnSinglePropForce(true), proto->FactorOnSinglePropForce(false));
    // Either of two props: never less than the prototype's factor.
    for (unsigned prop : {0u, 1u})
      EXPECT_GE(c.FactorOnDoublePropForce(prop, false).Value(), proto->FactorOnDoublePropForce(prop, false).Value());
    // The prototype stays known by its streamable name, while the custom standard answers with a
    // name, type and picture of its own whatever it was made from.
    EXPECT_EQ(c.Prototype().StreamableName(), proto->StreamableName());
    EXPECT_EQ(c.Name(), "CustomDesignStandard");
    EXPECT_EQ(c.Type(), "Custom Design Standard");
    EXPECT_EQ(c.PictureNumber(), 7);
  }
}

TEST(CustomStandard, KeepsTheFactorsThatPrototypesPutOnPressuresAndProps) {
  // Eurocode 7 case B puts its 1.35 on the earth and water pressures.
  CustomDesignStandard b{Eurocode7CaseB()};
  // 1.35 x 20e3 Pa = 27e3 Pa. The small tolerance allows for rounding in the product.
  EXPECT_NEAR(b.FactoredEarthPr(P(20e3)).Value(), 27e3, 1e-9);
  EXPECT_NEAR(b.FactoredWaterPr(P(20e3)).Value(), 27e3, 1e-9);
  // CIRIA 104: 2.5 and 2.3 on two props, 2.0 on several: either of two
  // props takes 2.5, the multi-prop factor stays 2.0.
  CustomDesignStandard c{CIRIA104GrossPrMethod()};
  EXPECT_DOUBLE_EQ(c.FactorOnDoublePropForce(0, true).Value(), 2.5);
  EXPECT_DOUBLE_EQ(c.FactorOnDoublePropForce(1, true).Value(), 2.5);
  EXPECT_DOUBLE_EQ(c.FactorOnMultiPropForce(true).Value(), 2.0);
  // Setting the multi-prop factor also reaches the answer for two props: it was 2.5 from the
  // prototype and is 2.8 after this call.
  c.FactorOnMultiPropForce(R(2.8));
  EXPECT_DOUBLE_EQ(c.FactorOnDoublePropForce(1, false).Value(), 2.8);
  // The gross method's factor frozen at 30 degrees: 1.5 + 0.05 x 10 = 2.0.
  EXPECT_DOUBLE_EQ(c.FactorOnDrainedResistance(Angle(22.0)).Value(), 2.0);
  // CIRIA 104's strength factor at exactly 30 degrees: the lower-angle 1.2.
  CustomDesignStandard s{CIRIA104StrengthFactorMethod(CIRIA104::ModeratelyConservative, CIRIA104::Temporary)};
  // The question is put at 40 degrees, well away from the angle of freezing, so the 1.2 can only
  // be the frozen value.
  EXPECT_DOUBLE_EQ(s.FactorOnCoeffOfShearingResistance(Angle(40.0)).Value(), 1.2);
}

TEST(CustomStandard, SettersRefuseValuesOutOfRangeAndKeepTheOldOne) {
  CustomDesignStandard c{Eurocode7CaseA()};
  using D = Action::Duration;
  using E = Action::Effect;
  // Each row is one call made on both action setters. Permanent favourable factors may go up to 1
  // and permanent unfavourable ones start at 1. A variable favourable factor has to be zero, but
  // with a little room for rounding: 1e-11 passes and 0.1 does not. An accidental unfavourable
  // factor may be 0 but not negative.
  struct ActionCase {
    D d;
    E e;
    double f;
    bool ok;
  } actions[] = {
      {Action::Variable, Action::Favourable, 0.1, false},  {Action::Accidental, Action::Favourable, -0.1, false},
      {Action::Variable, Action::Favourable, 1e-11, true}, {Action::Permanent, Action::Favourable, 1.0, true},
      {Action::Permanent, Action::Favourable, 1.01, false}, {Action::Permanent, Action::Unfavourable, 0.99, false},
      {Action::Accidental, Action::Unfavourable, 0.0, true}, {Action::Variable, Action::Unfavourable, 1.0, true},
      {Action::Accidental, Action::Unfavourable, -0.01, false},
  };
  for (const ActionCase &a : actions) {
    // Read anew for each row, because all the rows act on the same object and accepted values stay
    // in it. After a refused call it shows that the old factor is still there.
    const double before = c.FactorOnExternalAction(a.d, a.e).Value();
    if (a.ok) {
      EXPECT_NO_THROW(c.FactorOnExternalAction(a.d, a.e, R(a.f)));
      EXPECT_NO_THROW(c.FactorOnGroundAction(a.d, a.e, R(a.f)));
      // Compared exactly: an accepted value is kept as given, so even 1e-11 is not rounded to
      // zero.
      EXPECT_EQ(c.FactorOnGroundAction(a.d, a.e).Value(), a.f);
    } else {
      // The text has to name the setter that refused, which tells the two action setters apart
      // when they are given the same bad value.
      EXPECT_TRUE(Contains(ThrownText<InvalidInput>([&] { c.FactorOnExternalAction(a.d, a.e, R(a.f)); }),
                           "CustomDesignStandard::FactorOnExternalAction"));
      EXPECT_TRUE(Contains(ThrownText<InvalidInput>([&] { c.FactorOnGroundAction(a.d, a.e, R(a.f)); }),
                           "CustomDesignStandard::FactorOnGroundAction"));
      EXPECT_EQ(c.FactorOnExternalAction(a.d, a.e).Value(), before);
    }
  }
  using Setter = std::function<void(double)>;
  // The name serves twice, as the label of a failure and as the end of the method name expected in
  // the error text. Getter and setter share one name, so each lambda wraps the value in a ratio to
  // pick the setter.
  struct FactorCase {
    const char *name;
    Setter set;
  } factors[] = {
      {"FactorOnUnitWeight", [&](double v) { c.FactorOnUnitWeight(R(v)); }},
      {"FactorOnCoeffOfShearingResistance", [&](double v) { c.FactorOnCoeffOfShearingResistance(R(v)); }},
      {"FactorOnDrainedCohesion", [&](double v) { c.FactorOnDrainedCohesion(R(v)); }},
      {"FactorOnUndrainedStrength", [&](double v) { c.FactorOnUndrainedStrength(R(v)); }},
      {"FactorOnDrainedResistance", [&](double v) { c.FactorOnDrainedResistance(R(v)); }},
      {"FactorOnUndrainedResistance", [&](double v) { c.FactorOnUndrainedResistance(R(v)); }},
      {"FactorOnBendingMoment", [&](double v) { c.FactorOnBendingMoment(R(v)); }},
      {"FactorOnShearForce", [&](double v) { c.FactorOnShearForce(R(v)); }},
      {"FactorOnSinglePropForce", [&](double v) { c.FactorOnSinglePropForce(R(v)); }},
      {"FactorOnMultiPropForce", [&](double v) { c.FactorOnMultiPropForce(R(v)); }},
  };
  // The lower limit of these factors is 1 and belongs to the range: 0.99 is refused and 1.0 is
  // taken.
  for (const FactorCase &f : factors) {
    EXPECT_TRUE(Contains(ThrownText<InvalidInput>([&] { f.set(0.99); }), std::string("CustomDesignStandard::") + f.name))
        << f.name;
    EXPECT_NO_THROW(f.set(1.0)) << f.name;
  }
  // The loop left 1.0 as the last accepted bending factor, so this shows that the setter stored
  // it.
  EXPECT_EQ(c.FactorOnBendingMoment().Value(), 1.0);
  EXPECT_TRUE(Contains(ThrownText<InvalidInput>([&] { c.MinSurcharge(P(-1)); }), "CustomDesignStandard::MinSurcharge"));
  // The text says SetMinActivePr although the method is MinActivePr. A test that built the
  // expected name from the method, as the table above does, would fail here.
  EXPECT_TRUE(Contains(ThrownText<InvalidInput>([&] { c.MinActivePr(UnitWeight_t(-1)); }),
                       "CustomDesignStandard::SetMinActivePr"));
  EXPECT_TRUE(Contains(ThrownText<InvalidInput>([&] { c.SoftenedFormation(Length_t(-0.1)); }),
                       "CustomDesignStandard::SoftenedFormation"));
  // Zero is the limit for the surcharge and is allowed, which means no minimum.
  EXPECT_NO_THROW(c.MinSurcharge(P(0)));
  // The toe-in must lie between 5 and 35, both included. The values just outside come first and
  // must be quoted in the message.
  for (unsigned t : {4u, 36u})
    EXPECT_TRUE(Contains(ThrownText<InvalidInput>([&] { c.CantileverToeIn(t); }), "value = " + std::to_string(t)));
  for (unsigned t : {5u, 35u}) {
    EXPECT_NO_THROW(c.CantileverToeIn(t));
    EXPECT_EQ(c.CantileverToeIn(), t);
  }
  // Strategy setters take the object; a null pointer changes nothing.
  struct NullCase {
    std::function<void()> set;
    const char *text;
  } nulls[] = {
      {[&] { c.SetLimitingCoeffs(nullptr); }, "Attempting to set invalid earth pressure coefficients"},
      {[&] { c.SetInterface(nullptr); }, "Attempting to set invalid soil-structure interface "},
      {[&] { c.SetFosMethod(nullptr); }, "Attempting to set invalid method of applying safety factor on earth pressures"},
      {[&] { c.SetCrackExtent(nullptr); }, "Attempting to set invalid tension crack"},
      {[&] { c.SetOverdig(nullptr); }, "Attempting to set invalid overdig"},
  };
  // The whole text is compared, so the space at the end of the interface message counts too.
  for (const NullCase &n : nulls) EXPECT_EQ(ThrownText<Exception>(n.set), n.text);
  // The refused null pointer left the overdig that came with Eurocode 7 case A. CreateOverdig
  // returns an object that the caller must delete, hence the unique_ptr.
  EXPECT_EQ(ClassOf(std::unique_ptr<Overdig>(c.CreateOverdig()).get()), "Overdig10PcntMaxHalfMetre");
  // Objects passed to these setters belong to the custom standard from then on, so the test
  // neither keeps nor deletes them.
  c.SetOverdig(new CustomOverdig(R(5), Length_t(1), Length_t(0.2)));
  c.SetFosMethod(new NettPrMethod);
  c.SetEquilibriumType(DesignStandard::AtFailure);
  EXPECT_NEAR(c.UnplannedExcavation(Length_t(2)).Value(), 0.2, 1e-12);
  EXPECT_EQ(c.GetEquilibriumType(), DesignStandard::AtFailure);
}

TEST(CustomStandard, ChangingThePrototypeDiscardsEveryChangeAndAssignmentAdoptsTheOthers) {
  CustomDesignStandard c{BS8002Amd0()};
  c.FactorOnBendingMoment(R(1.4));
  // Reset goes back to the current prototype's values: the bending factor falls from 1.4 to the
  // 1.0 of BS8002Amd0.
  c.Reset();
  EXPECT_EQ(c.FactorOnBendingMoment().Value(), 1.0);
  // Set once more so that the change of prototype has something to discard. The result must be
  // Kestmoor's 1.5, neither 1.4 nor 1.0.
  c.FactorOnBendingMoment(R(1.4));
  c.ChangePrototype(Kestmoor());
  EXPECT_EQ(c.FactorOnBendingMoment().Value(), 1.5);
  EXPECT_EQ(c.Prototype().Name(), "Kestmoor");
  CustomDesignStandard other{Geoguide1()};
  other.FactorOnShearForce(R(1.8));
  // Assignment brings over both the prototype and the values changed since, so the 1.8 arrives
  // along with Geoguide1. The copy constructor and Clone below must do the same.
  c = other;
  EXPECT_EQ(c.Prototype().Name(), "Geoguide1");
  EXPECT_EQ(c.FactorOnShearForce().Value(), 1.8);
  CustomDesignStandard copy(c);
  EXPECT_EQ(copy.FactorOnShearForce().Value(), 1.8);
  std::unique_ptr<DesignStandard> clone(copy.Clone());
  EXPECT_EQ(clone->FactorOnShearForce().Value(), 1.8);
  // CopyValuesFrom takes a base class reference but needs another custom standard behind it. A
  // plain Geoguide1 ends in std::bad_cast, even though it would serve as a prototype.
  EXPECT_THROW(c.CopyValuesFrom(Geoguide1()), std::bad_cast);
  CustomDesignStandard back{CP2()};
  back.CopyValuesFrom(other);
  EXPECT_EQ(back.Prototype().Name(), "Geoguide1");
}

// ---- records

TEST(CustomStandardRecords, CurrentRecordReadsBackWithEveryValue) {
  CustomDesignStandard c{CIRIA104RevisedMethod()};
  // These values are set by hand so that a reader which only rebuilt the standard from its
  // prototype would not pass the comparison below.
  c.FactorOnExternalAction(Action::Variable, Action::Unfavourable, R(1.7));
  c.FactorOnGroundAction(Action::Permanent, Action::Favourable, R(0.8));
  c.FactorOnShearForce(R(1.6));
  c.MinSurcharge(P(12e3));
  c.CantileverToeIn(30);
  c.SetOverdig(new CustomOverdig(R(5), Length_t(1), Length_t(0.2)));
  c.SetInterface(new CustomSoilStructureInterface);
  c.SetEquilibriumType(DesignStandard::MaximisedSafetyFactors);
  const std::string bytes = WrittenStandard(c);
  ExpectRobustStream(bytes, [](const std::string &b) { ReadStandard(b); });
  std::unique_ptr<DesignStandard> back = ReadStandard(bytes);
  ASSERT_TRUE(back);
  ExpectSameAnswers(AnswersOf(*back, Angle(25.0)), AnswersOf(c, Angle(25.0)), "round trip");
  EXPECT_EQ(dynamic_cast<CustomDesignStandard &>(*back).Prototype().StreamableName(), "CIRIA104RevisedMethod");
  // The overdig's parameters are checked through a result, since its class alone would not show
  // that they were read back.
  EXPECT_NEAR(back->UnplannedExcavation(Length_t(2)).Value(), 0.2, 1e-12);
}

// The DesignStandard part (version 6) and old custom records.
std::string Base6() {
  return RecordBody([](opstream &o) { o.writeWord32(6); });
}

// Objects inside the handmade records go through the real pointer writer; only the layout around
// them is spelled out here.
std::string Pointer(const TStreamableBase &obj) {
  return RecordBody([&](opstream &o) { o.writeObjectPointer(&obj); });
}

// A record of versions 2 to 5: the prototype, then bare doubles.
std::string OldCustomBody(uint32 version, const DesignStandard &prototype, double shearF = 1.25) {
  // The order is fixed: base part, prototype, bare doubles, five strategy objects and, from
  // version 4, the equilibrium type. There are no tags between the values, so one missing or extra
  // item would shift all that follow.
  std::string body = Base6() + Pointer(prototype);
  body += RecordBody([&](opstream &o) {
    // The outer loop runs over durations (permanent, variable, accidental) and the inner one over
    // favourable then unfavourable. Each pair holds the external factor followed by the ground
    // factor.
    for (int d = 0; d < 3; ++d)
      for (int e = 0; e < 2; ++e) {
        // Permanent favourable gives 0.9, the other favourable ones 0.0, accidental unfavourable
        // 1.0, and the remaining unfavourable ones 1.4.
        const double f = e == 1 ? (d == 2 ? 1.0 : 1.4) : (d == 0 ? 0.9 : 0.0);
        o.writeDouble(f);  // external
        o.writeDouble(f);  // ground
      }
    // shearF is the divisor on tan phi', second in this row. It is not the factor on shear force,
    // which is the 1.35 on the next line.
    for (double f : {1.0, shearF, 1.3, 1.6, 1.7, 1.8, 1.9}) o.writeDouble(f);  // unit weight .. bending
    if (version >= 3) o.writeDouble(1.35);                                    // shear
    o.writeDouble(2.1);                                                       // single prop
    if (version >= 5) o.writeDouble(2.2);                                     // multi prop
    // Old records hold kPa and kN/m^3 while the program works in Pa and N/m^3, so 12.0 has to read
    // back as 12e3.
    o.writeDouble(12.0);                                                      // kPa
    o.writeDouble(5.0);                                                       // kN/m^3
    o.writeDouble(0.5);                                                       // m
    // The toe-in was stored as a double but is a whole number in memory. 25.9 shows that the
    // fraction is cut off and not rounded: the reader gives 25.
    o.writeDouble(25.9);                                                      // toe-in
  });
  // Written in the order coefficients, interface, safety factor method, overdig and tension crack.
  body += Pointer(Packshaw()) + Pointer(CIRIA104::Interface()) + Pointer(NettPrMethod()) + Pointer(NoOverdig()) +
          Pointer(HalfHeightCrack());
  if (version >= 4) body += RecordBody([](opstream &o) { o.writeWord32(1); });
  return body;
}

TEST(CustomStandardRecords, OlderVersionsFillWhatTheyLacked) {
  // Expected values by version. Before version 3 the shear factor is taken from the bending
  // factor, 1.9. Before version 5 the multi-prop factor is taken from the single-prop one, 2.1.
  // Before version 4 the equilibrium type becomes 2 instead of the stored 1.
  struct Case {
    uint32 version;
    double shear, multi;
    int equilibrium;
  } cases[] = {{2, 1.9, 2.1, 2}, {3, 1.35, 2.1, 2}, {4, 1.35, 2.1, 1}, {5, 1.35, 2.2, 1}};
  for (const Case &k : cases) {
    SCOPED_TRACE(k.version);
    std::string bytes = WithHeader(Record("CustomDesignStandard", k.version, OldCustomBody(k.version, Geoguide1()), true));
    ExpectRobustStream(bytes, [](const std::string &b) { ReadStandard(b); });
    std::unique_ptr<DesignStandard> s = ReadStandard(bytes);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->FactorOnShearForce().Value(), k.shear);
    EXPECT_DOUBLE_EQ(s->FactorOnMultiPropForce(false).Value(), k.multi);
    EXPECT_EQ(s->GetEquilibriumType(), k.equilibrium);
    EXPECT_DOUBLE_EQ(s->FactorOnExternalAction(Action::Variable, Action::Unfavourable).Value(), 1.4);
    EXPECT_DOUBLE_EQ(s->FactorOnExternalAction(Action::Permanent, Action::Favourable).Value(), 0.9);
    EXPECT_DOUBLE_EQ(s->FactorOnCoeffOfShearingResistance(Angle(0.0)).Value(), 1.25);
    EXPECT_DOUBLE_EQ(s->FactorOnBendingMoment().Value(), 1.9);
    EXPECT_DOUBLE_EQ(s->MinSurcharge().Value(), 12e3);
    // The gradient is 5.0 kN/m^3 in the record and 5e3 N/m^3 when read.
    EXPECT_DOUBLE_EQ(s->MinActivePrGradient(Length_t(1)).Value(), 5e3);
    EXPECT_DOUBLE_EQ(s->SoftenedFormation().Value(), 0.5);
    EXPECT_EQ(s->CantileverToeIn(), 25u);
    EXPECT_EQ(ClassOf(std::unique_ptr<FosMethod>(s->CreateFosMethod()).get()), "NettPrMethod");
  }
}

TEST(CustomStandardRecords, FirstFormatTakesTheRestFromTheUnamendedBS8002) {
  std::string body = Base6() + RecordBody([](opstream &o) {
                       // Four action factors come first: permanent favourable, permanent
                       // unfavourable, variable unfavourable and accidental unfavourable. Then
                       // follow tan phi', drained cohesion, undrained strength and unit weight.
                       // The unit weight is last here, whereas the later format has it at the head
                       // of its soil factors.
                       for (double f : {0.9, 1.1, 1.2, 1.05, 1.25, 1.3, 1.6, 1.02}) o.writeDouble(f);
                     });
  // Versions 0 and 1 share one layout, so the same body is read under both numbers.
  for (uint32 v : {0u, 1u}) {
    std::unique_ptr<DesignStandard> s = ReadStandard(WithHeader(Record("CustomDesignStandard", v, body, true)));
    ASSERT_TRUE(s);
    auto &c = dynamic_cast<CustomDesignStandard &>(*s);
    EXPECT_EQ(c.Prototype().StreamableName(), "BS8002Amd0");
    EXPECT_DOUBLE_EQ(c.FactorOnExternalAction(Action::Permanent, Action::Favourable).Value(), 0.9);
    EXPECT_DOUBLE_EQ(c.FactorOnExternalAction(Action::Permanent, Action::Unfavourable).Value(), 1.1);
    EXPECT_DOUBLE_EQ(c.FactorOnExternalAction(Action::Variable, Action::Unfavourable).Value(), 1.2);
    EXPECT_DOUBLE_EQ(c.FactorOnExternalAction(Action::Accidental, Action::Unfavourable).Value(), 1.05);
    EXPECT_DOUBLE_EQ(c.FactorOnCoeffOfShearingResistance(Angle(0.0)).Value(), 1.25);
    EXPECT_DOUBLE_EQ(c.FactorOnDrainedCohesion(Angle(0.0)).Value(), 1.3);
    EXPECT_DOUBLE_EQ(c.FactorOnUndrainedStrength().Value(), 1.6);
    EXPECT_DOUBLE_EQ(c.FactorOnUnitWeight().Value(), 1.02);
    EXPECT_DOUBLE_EQ(c.MinSurcharge().Value(), 10e3);  // BS 8002's
    // The overdig is not in the record either and comes from the same prototype.
    EXPECT_NEAR(c.UnplannedExcavation(Length_t(3)).Value(), 0.5, 1e-12);
  }
}

TEST(CustomStandardRecords, AnOldBS8002PrototypeBecomesTheUnamendedStandard) {
  // The record names OldBS8002 as its prototype, which the reader replaces by BS8002Amd0. Only the
  // prototype is exchanged; the factors in the record must survive.
  std::string bytes = WithHeader(Record("CustomDesignStandard", 5, OldCustomBody(5, OldBS8002()), true));
  std::unique_ptr<DesignStandard> s = ReadStandard(bytes);
  ASSERT_TRUE(s);
  auto &c = dynamic_cast<CustomDesignStandard &>(*s);
  EXPECT_EQ(c.Prototype().StreamableName(), "BS8002Amd0");
  EXPECT_DOUBLE_EQ(c.FactorOnCoeffOfShearingResistance(Angle(0.0)).Value(), 1.25);  // as read
  std::unique_ptr<DesignStandard> clone(c.Clone());
  // BS8002Amd0 itself has a bending factor of 1.0, so 1.9 shows that the clone copies the values
  // read and does not start again from the prototype.
  EXPECT_EQ(clone->FactorOnBendingMoment().Value(), 1.9);
}

TEST(CustomStandardRecords, ValuesThatCannotBeFactorsAreStreamErrors) {
  // a divisor of 0 on tan phi'
  EXPECT_THROW(ReadStandard(WithHeader(Record("CustomDesignStandard", 5, OldCustomBody(5, CP2(), 0.0), true))),
               TXStreamError);
  EXPECT_THROW(ReadStandard(WithHeader(Record("CustomDesignStandard", 5, OldCustomBody(5, CP2(), -1.0), true))),
               TXStreamError);
  // NaN needs a case of its own: every ordering comparison with it is false, so a check that only
  // asked whether the factor is at most zero would let it through.
  EXPECT_THROW(
      ReadStandard(WithHeader(Record("CustomDesignStandard", 5, OldCustomBody(5, CP2(), std::nan("")), true))),
      TXStreamError);
  // a null prototype
  std::string noPrototype = OldCustomBody(5, CP2());
  // The byte 0 stands for a null pointer. The rest is cut from a good body behind its base part
  // and prototype, so the null pointer is the only thing wrong with the record.
  std::string withNull = Base6() + RecordBody([](opstream &o) { o.writeByte(0); }) +
                         noPrototype.substr(Base6().size() + Pointer(CP2()).size());
  EXPECT_THROW(ReadStandard(WithHeader(Record("CustomDesignStandard", 5, withNull, true))), TXStreamError);
}

// A refused record keeps its object number: the objects after it, and the
// references to them, are numbered as the writer numbered them (1 the
// standard before, 2 the refused record, 3 the one after).
TEST(CustomStandardRecords, ObjectsAfterARefusedRecordKeepTheirNumbers) {
  CP2 before, after;
  // A reference is the byte 2 followed by the object number in four bytes, lowest first. The
  // length is given because the number contains zero bytes, at which a plain string literal would
  // end.
  std::string ref3 = "\x02";
  ref3 += std::string("\x03\x00\x00\x00", 4);
  std::string ref1 = "\x02";
  ref1 += std::string("\x01\x00\x00\x00", 4);
  imemstream in(WithHeader(Pointer(before) + Record("CustomLSDesignStandard", 1, "", true) + Pointer(after) + ref3 + ref1));
  DesignStandard *first = nullptr, *second = nullptr, *third = nullptr, *fourth = nullptr;
  DesignStandard::readPtr(in, first);
  std::unique_ptr<DesignStandard> own1(first);
  // The failed read must still move the stream past the refused record, since the next read starts
  // where this one stopped.
  EXPECT_THROW(DesignStandard::readPtr(in, second), Exception);
  DesignStandard::readPtr(in, second);
  std::unique_ptr<DesignStandard> own2(second);
  // The last two reads yield references to objects already read, so these pointers are not given
  // owners; a second owner would delete the object twice.
  DesignStandard::readPtr(in, third);
  DesignStandard::readPtr(in, fourth);
  // Had the refused record not used up number 2, the standard after it would be number 2 and the
  // reference to 3 would find nothing.
  EXPECT_EQ(third, second);
  EXPECT_EQ(fourth, first);
  EXPECT_TRUE(in.AtEnd());
}

TEST(CustomStandardRecords, EarlierCustomClassesAreRefusedAndTheStreamReadsOn) {
  for (const char *name : {"CustomLSDesignStandard", "CustomWSDesignStandard"}) {
    // The refused record has a full body, unlike the empty one in the test above, so the reader
    // has to skip real content to reach the next object.
    std::string refused = Record(name, 1, OldCustomBody(5, CP2()), true);
    CP2 next;
    imemstream in(WithHeader(refused + Pointer(next)));
    DesignStandard *s = nullptr;
    EXPECT_EQ(ThrownText<Exception>([&] { DesignStandard::readPtr(in, s); }),
              "Change in file format: design standard reset to default (was Custom)");
    // The second read on the same stream must give the CP2 that follows, with nothing left over
    // after it.
    DesignStandard::readPtr(in, s);
    std::unique_ptr<DesignStandard> read(s);
    EXPECT_TRUE(dynamic_cast<CP2 *>(s));
    EXPECT_TRUE(in.AtEnd());
  }
}

}  // namespace
