// The unfactored and safer wrappers.
#include <memory>

#include "bs8002.h"
#include "ciria104.h"
#include "customstandard.h"
#include "eurocode7.h"
#include "geoguide1.h"
#include "kestmoor.h"
#include "message.h"
#include "modifiedstandard.h"
#include "standardtest.h"

namespace {

using R = Ratio_t;

TEST(UnfactoredStandard, AnswersOneOnActionsSoilAndResistanceAndKeepsTheRest) {
  for (const DesignStandard *w : std::initializer_list<const DesignStandard *>{
           new Eurocode7CaseA, new CIRIA104GrossPrMethod, new Kestmoor, new Geoguide1, new CP2}) {
    // Takes over the raw pointer from the list. It is declared before the wrapper, so the wrapper,
    // which only refers to the standard, is destroyed first.
    std::unique_ptr<const DesignStandard> wrapped(w);
    UnfactoredDesignStandard u(*w);
    SCOPED_TRACE(w->Type());
    Answers a = AnswersOf(u, Angle(25.0));
    Answers b = AnswersOf(*w, Angle(25.0));
    // The answers are indexed by effect first and duration second, the reverse of the argument
    // order of the methods.
    for (int e = 0; e < 2; ++e)
      for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(a.ext[e][d], 1.0);
        EXPECT_EQ(a.ground[e][d], 1.0);
      }
    for (double f : {a.unitWeight, a.phiF, a.cF, a.cuF, a.drainedR, a.undrainedR}) EXPECT_EQ(f, 1.0);
    EXPECT_EQ(a.softened, 0.0);
    EXPECT_EQ(a.overdig, "NoOverdig");
    // From here on the wrapper must pass the question through: factors on the structure and props,
    // minimum pressures and strategies are the wrapped standard's.
    EXPECT_EQ(a.moment, b.moment);
    EXPECT_EQ(a.shear, b.shear);
    EXPECT_EQ(a.singleShort, b.singleShort);
    EXPECT_EQ(a.double1, b.double1);
    EXPECT_EQ(a.multiLong, b.multiLong);
    EXPECT_EQ(a.minSurcharge, b.minSurcharge);
    EXPECT_EQ(a.minActive, b.minActive);
    EXPECT_EQ(a.equilibrium, b.equilibrium);
    EXPECT_EQ(a.coeffs, b.coeffs);
    EXPECT_EQ(a.interface, b.interface);
    EXPECT_EQ(a.crack, b.crack);
    EXPECT_EQ(u.Name(), w->Name());
    EXPECT_EQ(u.Type(), w->Type());
    // Kept as the wrappers answer: 20 % and the gross pressure method.
    EXPECT_EQ(a.toeIn, 20u);
    EXPECT_EQ(a.fos, "GrossPrMethod");
  }
}

TEST(SaferStandard, ScalesFactorsByTheReserveAndNeverBelowZero) {
  // Modify(f) = max(0, 1 + (f - 1) x reserve)
  Eurocode7CaseC c;  // tan phi' 1.25; favourable permanent 1.0, variable 0
  // With a reserve of 1 the formula gives back f itself, so the wrapper must agree with what it
  // wraps throughout.
  SaferDesignStandard one(c, R(1.0));
  ExpectSameAnswers(AnswersOf(one, Angle(25.0)), AnswersOf(c, Angle(25.0)), "reserve 1");
  SaferDesignStandard s(c, R(1.5));
  // 1 + 0.25 x 1.5 = 1.375.
  EXPECT_DOUBLE_EQ(s.FactorOnCoeffOfShearingResistance(Angle(30.0)).Value(), 1.375);
  EXPECT_DOUBLE_EQ(s.FactorOnUndrainedStrength().Value(), 1.6);  // 1 + 0.4 x 1.5
  // 1 + (0 - 1) x 1.5 = -0.5, which the lower limit turns into 0. Without it a favourable action
  // would change sign.
  EXPECT_DOUBLE_EQ(s.FactorOnExternalAction(Action::Variable, Action::Favourable).Value(), 0.0);
  EXPECT_DOUBLE_EQ(s.FactorOnExternalAction(Action::Variable, Action::Unfavourable).Value(), 1.45);
  // A factor below 1 moves further down, as that is its safer side: 1 - 0.05 x 1.5 = 0.925.
  EXPECT_DOUBLE_EQ(s.Modify(R(0.95)).Value(), 0.925);
  EXPECT_DOUBLE_EQ(s.Modify(R(0.0)).Value(), 0.0);
  EXPECT_DOUBLE_EQ(s.Modify(R(1.0)).Value(), 1.0);
  SaferDesignStandard two(c, R(2.0));
  EXPECT_DOUBLE_EQ(two.Modify(R(1.5)).Value(), 2.0);
  EXPECT_DOUBLE_EQ(two.Modify(R(0.9)).Value(), 0.8);
  // the structural factors and the overdig are the wrapped standard's
  EXPECT_EQ(s.FactorOnBendingMoment().Value(), 1.0);
  // Scaled by the reserve this would be 0.75 m.
  EXPECT_NEAR(s.UnplannedExcavation(Length_t(8)).Value(), 0.5, 1e-12);
}

TEST(SaferStandard, ReserveBelowOneIsRefused) {
  Geoguide1 g;
  EXPECT_TRUE(Contains(ThrownText<InvalidInput>([&] { SaferDesignStandard(g, R(0.99)); }),
                       "SaferDesignStandard ctor"));
  SaferDesignStandard s(g, R(1.0));
  EXPECT_TRUE(Contains(ThrownText<InvalidInput>([&] { s.SafetyReserve(R(0.5)); }),
                       "SaferDesignStandard::SafetyReserve"));
  // The refused 0.5 left the earlier reserve in place.
  EXPECT_EQ(s.SafetyReserve().Value(), 1.0);
  s.SafetyReserve(R(1.35));
  SaferDesignStandard t(g, R(1.0));
  t.CopyValuesFrom(s);
  EXPECT_EQ(t.SafetyReserve().Value(), 1.35);
  // Both are wrappers, but only another SaferDesignStandard has a reserve to copy; any other type
  // ends in std::bad_cast.
  EXPECT_THROW(t.CopyValuesFrom(UnfactoredDesignStandard(g)), std::bad_cast);
}

TEST(SaferStandard, AWrappedCustomToeInStillAnswersTwentyPercent) {
  CustomDesignStandard c{Kestmoor()};
  // Toe-in and method are set away from 20 and the gross pressure method, so the answers below
  // cannot have come from the wrapped standard.
  c.CantileverToeIn(10);
  c.SetFosMethod(new RevisedMethod);
  SaferDesignStandard s(c, R(1.2));
  UnfactoredDesignStandard u(c);
  EXPECT_EQ(s.CantileverToeIn(), 20u);
  EXPECT_EQ(u.CantileverToeIn(), 20u);
  EXPECT_EQ(ClassOf(std::unique_ptr<FosMethod>(s.CreateFosMethod()).get()), "GrossPrMethod");
}

TEST(SaferStandard, ReportAddsTheReserveLine) {
  Geoguide1 g;
  SaferDesignStandard s(g, R(1.35));
  CompoundMsg msg("factors");
  s.OutputSafetyFactors(msg, OutputParams());
  ASSERT_EQ(msg.Children().size(), 6u);
  // The reserve line comes last, after the lines on the factors.
  EXPECT_EQ(msg.Children().back()->Text(), "Safety reserve = 1.35");
}

TEST(WrapperRecords, AReadWrapperOwnsTheStandardItRead) {
  Kestmoor k;
  k.MinSurcharge(Pressure_t(15e3));
  for (int kind = 0; kind < 2; ++kind) {
    std::unique_ptr<DesignStandard> w;
    if (kind == 0)
      w.reset(new UnfactoredDesignStandard(k));
    else
      w.reset(new SaferDesignStandard(k, R(1.4)));
    const std::string bytes = WrittenStandard(*w);
    ExpectRobustStream(bytes, [](const std::string &b) { ReadStandard(b); });
    std::unique_ptr<DesignStandard> back = ReadStandard(bytes);
    ASSERT_TRUE(back);
    auto &m = dynamic_cast<ModifiedDesignStandard &>(*back);
    // A wrapper made in code refers to the caller's standard, while one read from a stream has an
    // object of its own.
    EXPECT_NE(&m.Wrapped(), &k);
    // The changed surcharge shows that the wrapped object was stored with its values and not just
    // by its class.
    EXPECT_EQ(m.MinSurcharge().Value(), 15e3);
    // A copy of a wrapper that owns its standard has one of its own.
    std::unique_ptr<DesignStandard> copy(back->Clone());
    // Destroyed before the copy is asked, so a copy that shared the wrapped standard would now be
    // left with a dangling pointer.
    back.reset();
    EXPECT_EQ(copy->MinSurcharge().Value(), 15e3);
    if (kind == 1) {
      EXPECT_EQ(dynamic_cast<SaferDesignStandard &>(*copy).SafetyReserve().Value(), 1.4);
    }
  }
}

TEST(WrapperRecords, OldSaferRecordAndSelfWrappingRecord) {
  // Version 1: the modified part, then the reserve as a bare double.
  Geoguide1 g;
  std::string modified = RecordBody([](opstream &o) {
                           // The version of the modified part, then that of the DesignStandard
                           // part, and after them the pointer to the wrapped standard.
                           o.writeWord32(1);
                           o.writeWord32(6);
                         }) +
                         RecordBody([&](opstream &o) { DesignStandard::writePtr(o, &g); });
  std::string v1 = modified + RecordBody([](opstream &o) { o.writeDouble(1.25); });
  std::unique_ptr<DesignStandard> s = ReadStandard(WithHeader(Record("SaferDesignStandard", 1, v1, true)));
  ASSERT_TRUE(s);
  EXPECT_EQ(dynamic_cast<SaferDesignStandard &>(*s).SafetyReserve().Value(), 1.25);
  EXPECT_EQ(s->Name(), "Geoguide1");
  // A wrapper whose wrapped pointer refers to itself (object 1).
  std::string self = RecordBody([](opstream &o) {
    o.writeWord32(6);
    // The byte 2 marks a reference, and object 1 is the wrapper still being read. If this were
    // accepted, each question passed on would come back to the same object without end.
    o.writeByte(2);
    o.writeWord32(1);
  });
  EXPECT_THROW(ReadStandard(WithHeader(Record("UnfactoredDesignStandard", 1, self, true))), TXStreamError);
  // ... or to nothing.
  std::string none = RecordBody([](opstream &o) {
    o.writeWord32(6);
    // The byte 0 is a null pointer, which would leave the wrapper nothing to pass its questions
    // to.
    o.writeByte(0);
  });
  EXPECT_THROW(ReadStandard(WithHeader(Record("UnfactoredDesignStandard", 1, none, true))), TXStreamError);
}

}  // namespace
