// The unplanned excavation, factor-of-safety and tension-crack rules.
#include <cmath>
#include <memory>

#include "standardtest.h"
#include "strategies.h"

namespace {

using L = Length_t;
using P = Pressure_t;

// The CustomOverdig constructor takes percent, maximum, minimum. In the crossing row 10% of 3 m is
// 0.3, the minimum lifts it to 0.4 and the maximum cuts it to 0.2; with the bounds applied the
// other way round the result would be 0.4. The constructor accepts such bounds, while Set refuses
// them.
TEST(Overdig, EachRuleAppliesItsMinimumFirstAndItsMaximumLast) {
  // e = max(min, pct × h / 100), then min(max, e).
  struct Case {
    std::shared_ptr<Overdig> rule;
    double h, expected;
  } cases[] = {
      {std::make_shared<NoOverdig>(), 0.0, 0.0},
      {std::make_shared<NoOverdig>(), 8.0, 0.0},
      {std::make_shared<Overdig10PcntMinHalfMetre>(), 3.0, 0.5},
      {std::make_shared<Overdig10PcntMinHalfMetre>(), 8.0, 0.8},
      {std::make_shared<Overdig10PcntMinHalfMetre>(), 0.0, 0.5},
      {std::make_shared<Overdig10PcntMaxHalfMetre>(), 3.0, 0.3},
      {std::make_shared<Overdig10PcntMaxHalfMetre>(), 8.0, 0.5},
      {std::make_shared<CustomOverdig>(Ratio_t(0.0), L(1.0), L(0.3)), 0.0, 0.3},
      {std::make_shared<CustomOverdig>(Ratio_t(0.0), L(1.0), L(0.3)), 25.0, 0.3},
      // bounds that cross: the maximum wins
      {std::make_shared<CustomOverdig>(Ratio_t(10.0), L(0.2), L(0.4)), 3.0, 0.2},
  };
  for (const Case &c : cases)
    EXPECT_NEAR((*c.rule)(L(c.h)).Value(), c.expected, 1e-12) << c.rule->Type() << " at " << c.h << " m";
  // A rule without an upper bound still returns a Maximum, a number so large that the final min()
  // leaves any practical depth alone.
  EXPECT_GT(Overdig10PcntMinHalfMetre().Maximum().Value(), 1e300);
}

TEST(Overdig, TypesAndPrintedLine) {
  EXPECT_EQ(NoOverdig().Type(), "None");
  EXPECT_EQ(Overdig10PcntMinHalfMetre().Type(), "10% of clear height, but minimum of 0.5m");
  EXPECT_EQ(Overdig10PcntMaxHalfMetre().Type(), "10% of clear height, but maximum of 0.5m");
  // The arguments run percent, maximum, minimum, but the text names the minimum first, so 1.5 and
  // 0.5 change places.
  EXPECT_EQ(CustomOverdig(Ratio_t(10.0), L(1.5), L(0.5)).Type(),
            "Custom overdig: 10% of clear height (minimum = 0.5 m; maximum = 1.5 m");
  std::ostringstream os;
  Overdig10PcntMinHalfMetre().Print(os, OutputParams());
  EXPECT_EQ(os.str(), "Unplanned excavation = 10% of clear height, but minimum of 0.5m");
}

// The rows become valid one argument at a time, so each names the first check that fails. All rows
// share one object, which must still hold 5, 2 and 0.1 after each refusal; Set therefore has to
// finish its checks before it stores anything.
TEST(Overdig, CustomSetChecksInOrderAndStoresNothingOnFailure) {
  CustomOverdig o(Ratio_t(5.0), L(2.0), L(0.1));
  struct Case {
    double pct, max, min;
    const char *where;
  } refused[] = {
      {20.0, 0.0, -1.0, "CustomOverdig::Set(pcnt,...,...)"},  // every value bad: the percent is named
      {10.0, 0.0, -1.0, "CustomOverdig::Set(...,max,...)"},
      {10.0, 1.0, -0.1, "CustomOverdig::Set(...,...,min)"},
      {10.0, 0.5, 1.0, "CustomOverdig::Set(...,max,min)"},
  };
  for (const Case &c : refused) {
    std::string text = ThrownText<InvalidInput>([&] { o.Set(Ratio_t(c.pct), L(c.max), L(c.min)); });
    EXPECT_TRUE(Contains(text, c.where)) << text;
    EXPECT_EQ(o.Percent().Value(), 5.0);
    EXPECT_EQ(o.Maximum().Value(), 2.0);
    EXPECT_EQ(o.Minimum().Value(), 0.1);
  }
  EXPECT_TRUE(Contains(ThrownText<InvalidInput>([&] { o.Set(Ratio_t(10), L(0.5), L(1.0)); }), "value = 0.5"));
  // 19.5 passes where 20 was refused, and a minimum of zero passes where a maximum of zero was
  // refused.
  o.Set(Ratio_t(19.5), L(1.0), L(0.0));
  EXPECT_EQ(o.Percent().Value(), 19.5);
  EXPECT_EQ(o.Minimum().Value(), 0.0);
}

// Table pressures are in thousands. With a = 20, p = 90, F = 2 the gross method gives 20 and 90 /
// 2 = 45, the nett method 0 and (90 - 20) / 2 = 35. If a exceeds p, the nett difference goes to
// the active side unfactored. The revised method caps the active side at q and takes the excess
// off p before dividing: a = 30, q = 20 gives (90 - 10) / 2 = 40. The strength factor method
// ignores F, as its rows for 2 and 7 show.
TEST(FosMethod, DesignPressuresOnTheTwoSides) {
  struct Case {
    std::shared_ptr<FosMethod> m;
    double a, p, q, F, active, resisting;
  } cases[] = {
      {std::make_shared<GrossPrMethod>(), 20, 90, 0, 2, 20, 45},
      {std::make_shared<NettPrMethod>(), 20, 90, 0, 2, 0, 35},
      {std::make_shared<NettPrMethod>(), 90, 20, 0, 2, 70, 0},
      {std::make_shared<RevisedMethod>(), 30, 90, 20, 2, 20, 40},
      {std::make_shared<RevisedMethod>(), 10, 90, 20, 2, 10, 45},
      // (p - (a - q)) / F = (90 - 10) / 1.5
      {std::make_shared<RevisedMethod>(), 30, 90, 20, 1.5, 20, 80.0 / 1.5},
      {std::make_shared<StrengthFactorMethod>(), 20, 90, 0, 2, 20, 90},
      {std::make_shared<StrengthFactorMethod>(), 20, 90, 0, 7, 20, 90},
  };
  for (const Case &c : cases) {
    PressurePair r = c.m->NettDesignEarthPr(P(c.a * 1e3), P(c.p * 1e3), P(c.q * 1e3), Ratio_t(c.F));
    EXPECT_NEAR(r.first.Value(), c.active * 1e3, 1e-9) << c.m->Type();
    EXPECT_NEAR(r.second.Value(), c.resisting * 1e3, 1e-9) << c.m->Type();
  }
  EXPECT_NEAR(RevisedMethod().NettDesignEarthPr(P(30e3), P(90e3), P(20e3), Ratio_t(1.5)).second.Value(), 53333.33,
              0.01);
  // Water pressures are never factored; the nett method nets them.
  PressurePair w = NettPrMethod().NettDesignWaterPr(P(30e3), P(10e3), Ratio_t(2));
  EXPECT_EQ(w.first.Value(), 20e3);
  EXPECT_EQ(w.second.Value(), 0.0);
  // The loop owns these objects and deletes each at the end of its pass. EXPECT checks carry on
  // after a failure, so the delete is still reached; an ASSERT would return before it.
  for (const FosMethod *m : std::initializer_list<const FosMethod *>{new GrossPrMethod, new RevisedMethod,
                                                                     new StrengthFactorMethod}) {
    PressurePair u = m->NettDesignWaterPr(P(30e3), P(10e3), Ratio_t(2));
    EXPECT_EQ(u.first.Value(), 30e3);
    EXPECT_EQ(u.second.Value(), 10e3);
    delete m;
  }
}

TEST(CrackExtent, DepthsForSixAndZeroMetres) {
  EXPECT_EQ(NoCrack().MaxTensionCrackDepth(L(6)).Value(), 0.0);
  EXPECT_EQ(HalfHeightCrack().MaxTensionCrackDepth(L(6)).Value(), 3.0);
  EXPECT_EQ(FullHeightCrack().MaxTensionCrackDepth(L(6)).Value(), 6.0);
  EXPECT_GT(UnlimitedCrack().MaxTensionCrackDepth(L(6)).Value(), 1e300);
  EXPECT_EQ(HalfHeightCrack().MaxTensionCrackDepth(L(0)).Value(), 0.0);
  EXPECT_EQ(FullHeightCrack().MaxTensionCrackDepth(L(0)).Value(), 0.0);
  std::ostringstream os;
  HalfHeightCrack().Print(os, OutputParams());
  EXPECT_EQ(os.str(), "Tension crack limited to half the retained height");
}

// Writes through T's own pointer functions and reads back into a new object that the caller owns.
// T may be a base class: obj is a reference, so a derived object is not sliced and the record
// keeps its real class.
template <class T>
std::unique_ptr<T> RoundTrip(const T &obj) {
  omemstream o;
  T::writePtr(o, &obj);
  imemstream in(o.Buffer());
  T *back = nullptr;
  T::readPtr(in, back);
  return std::unique_ptr<T>(back);
}

TEST(StrategyRecords, EveryKindReadsBackAsItselfAndSurvivesDamage) {
  std::vector<std::unique_ptr<TStreamableBase>> kinds;
  kinds.emplace_back(new NoOverdig);
  kinds.emplace_back(new Overdig10PcntMinHalfMetre);
  kinds.emplace_back(new Overdig10PcntMaxHalfMetre);
  kinds.emplace_back(new CustomOverdig(Ratio_t(12.5), L(1.5), L(0.25)));
  kinds.emplace_back(new GrossPrMethod);
  kinds.emplace_back(new NettPrMethod);
  kinds.emplace_back(new RevisedMethod);
  kinds.emplace_back(new StrengthFactorMethod);
  kinds.emplace_back(new NoCrack);
  kinds.emplace_back(new HalfHeightCrack);
  kinds.emplace_back(new FullHeightCrack);
  kinds.emplace_back(new UnlimitedCrack);
  for (const auto &k : kinds) {
    omemstream o;
    o.writeObjectPointer(k.get());
    // The reader frees what it reads, so it can be run repeatedly without leaking; deleting a null
    // pointer does nothing.
    auto read = [](const std::string &bytes) {
      imemstream in(bytes);
      TStreamableBase *p = nullptr;
      in.readObjectPointer(p);
      delete p;
    };
    ExpectRobustStream(o.Buffer(), read);
    imemstream in(o.Buffer());
    TStreamableBase *p = nullptr;
    in.readObjectPointer(p);
    std::unique_ptr<TStreamableBase> back(p);
    EXPECT_EQ(ClassOf(back.get()), ClassOf(k.get()));
  }
  // by reference: into an object of the record's class only
  {
    omemstream o;
    Overdig::writeRef(o, CustomOverdig(Ratio_t(3), L(2), L(1)));
    CustomOverdig into(Ratio_t(0), L(0), L(0));
    imemstream in(o.Buffer());
    Overdig::readRef(in, into);
    EXPECT_EQ(into.Percent().Value(), 3.0);
    NoOverdig wrong;
    // The first stream has already been read, so the second attempt needs one of its own. A
    // NoOverdig cannot become a CustomOverdig in place, hence the exception.
    imemstream again(o.Buffer());
    EXPECT_THROW(Overdig::readRef(again, wrong), TXStreamError);
  }
  auto custom = RoundTrip<Overdig>(CustomOverdig(Ratio_t(12.5), L(1.5), L(0.25)));
  EXPECT_EQ(custom->Percent().Value(), 12.5);
  EXPECT_EQ(custom->Maximum().Value(), 1.5);
  EXPECT_EQ(custom->Minimum().Value(), 0.25);
}

// The Overdig base part: its version word, no fields.
std::string OverdigBase() {
  return RecordBody([](opstream &o) { o.writeWord32(1); });
}

// Both old layouts keep the percentage as a whole 32-bit number and the bounds in the order
// maximum, minimum. Version 1 stores the bounds as bare doubles, version 2 as Length_t records.
// The base part has to come first in the body.
TEST(StrategyRecords, OldCustomOverdigRecordsKeepTheirValues) {
  std::string v1 = OverdigBase() + RecordBody([](opstream &o) {
                     o.writeWord32(15);
                     o.writeDouble(2.0);
                     o.writeDouble(0.4);
                   });
  std::string v2 = OverdigBase() + RecordBody([](opstream &o) {
                     o.writeWord32(15);
                     L::writeRef(o, L(2.0));
                     L::writeRef(o, L(0.4));
                   });
  for (auto [version, body] : {std::pair<uint32, std::string>{1, v1}, {2, v2}}) {
    imemstream in(WithHeader(Record("CustomOverdig", version, body, true)));
    Overdig *o = nullptr;
    Overdig::readPtr(in, o);
    std::unique_ptr<Overdig> owned(o);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->Percent().Value(), 15.0);
    EXPECT_EQ(o->Maximum().Value(), 2.0);
    EXPECT_EQ(o->Minimum().Value(), 0.4);
  }
  // A bound that is not a number is refused.
  std::string nan = OverdigBase() + RecordBody([](opstream &o) {
                      o.writeWord32(15);
                      // Version 1 lets the value go in as a bare double. Ordered comparisons with
                      // it are false, so a check such as max < min would not catch it.
                      o.writeDouble(std::nan(""));
                      o.writeDouble(0.4);
                    });
  imemstream in(WithHeader(Record("CustomOverdig", 1, nan, true)));
  Overdig *o = nullptr;
  EXPECT_THROW(Overdig::readPtr(in, o), TXStreamError);
}

}  // namespace
