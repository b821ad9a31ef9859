// Excavations and berms: validation, geometry and hit tests against the
// formation's closed form, the plan-shape factor, class defaults and text.
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

#include "excavation.h"
#include "regvalue.h"
#include "registry.h"
#include "sitetesting.h"

namespace {
using Length = Excavation::Length;
// Shortens the many lengths in the tests; the number is in metres.
Length m(double v) { return Length(v); }
// Passed where a constructor wants a plan dimension that is to count as not set.
const Length none(HUGE_VAL);
constexpr double kPi = 3.14159265358979323846;

// Prints against a fixed datum of 100 m, so a depth of 2.5 m shows up as level 97.5. Passing false
// for si selects feet.
template <class T>
std::string Printed(const T &t, bool si = true) {
  std::ostringstream os;
  t.PrintProperties(os, OutputParams(m(100), si));
  return os.str();
}
}  // namespace

// Covers the setters' limits, including both ends of the depth range, and shows which constructors
// check their values and which do not.
TEST(ExcavationTest, DepthAndPlanDimensionsAreChecked) {
  HorizontalExcavation h("h", m(2.5));
  EXPECT_FALSE(h.HasPlanLength());
  EXPECT_FALSE(h.HasPlanBreadth());
  h.Depth(m(0.5));
  h.Depth(m(50));
  EXPECT_EQ(ThrownText<InvalidInput>([&] { h.Depth(m(0.4)); }), "Invalid input to Excavation::Depth: value = 0.4");
  EXPECT_THROW(h.Depth(m(51)), InvalidInput);
  // Still 50, the last accepted value: the two refused calls changed nothing.
  EXPECT_EQ(h.Depth().Value(), 50);
  EXPECT_EQ(ThrownText<InvalidInput>([&] { h.PlanLength(m(0)); }),
            "Invalid input to Excavation::PlanLength: value = 0");
  h.PlanLength(m(20));
  EXPECT_TRUE(h.HasPlanLength());
  h.ClearPlanLength();
  EXPECT_FALSE(h.HasPlanLength());
  EXPECT_THROW(h.PlanBreadth(m(-1)), InvalidInput);
  // The clone is refused, not the original, which can still be cloned with a valid depth below.
  EXPECT_THROW(h.CloneWithDepth(m(0.4)), InvalidInput);
  std::unique_ptr<Excavation> c(h.CloneWithDepth(m(7)));
  EXPECT_EQ(c->Depth().Value(), 7);
  EXPECT_EQ(c->Type(), "Horizontal Excavation");

  // The sloping constructor refuses an invalid object; the horizontal one does not.
  EXPECT_EQ(ThrownText<InvalidObject>([] { RisingExcavation("r", m(60), Angle(10)); }),
            "Invalid object in C'tor: type = SlopingExcavation");
  // Construction succeeds with a depth of 60 m, and only IsValid reveals the problem.
  HorizontalExcavation deep("d", m(60));
  EXPECT_FALSE(deep.IsValid());
  RisingExcavation r("r", m(5), Angle(10));
  EXPECT_EQ(r.SetSlope(Angle(60)).Degrees(), 60);
  // Zero is just outside the range, whereas 60 above is just inside it.
  for (double bad : {0.0, 60.1, -5.0})
    EXPECT_EQ(ThrownText<InvalidInput>([&] { r.SetSlope(Angle(bad)); }),
              "Invalid input to SlopingExcavation::SetSlope: value = " + Exception::ToText(bad));
  EXPECT_NEAR(r.Slope().Degrees(), 60, 1e-12);
  // A horizontal excavation accepts no slope but zero.
  EXPECT_TRUE(h.IsValidSlope(Angle(0)));
  EXPECT_FALSE(h.IsValidSlope(Angle(0.01)));
  // A single plan dimension is not tested; both are.
  HorizontalExcavation onlyBreadth("b", m(2.5), none, m(-3));
  EXPECT_TRUE(onlyBreadth.IsValid());
  HorizontalExcavation both("b", m(2.5), m(10), m(-3));
  EXPECT_FALSE(both.IsValid());
}

// Skempton's rectangle factor (1 + 0.2 B/L)/1.2, B the shorter side.
TEST(ExcavationTest, PlanShapeFactorNeverExceedsTheSquarePit) {
  // The breadth comes first in each case, then the length. The pair 20 by 10 has the breadth as
  // the longer side and must still give a factor below 1.
  const struct {
    double breadth, length, expected;
  } cases[] = {
      {HUGE_VAL, HUGE_VAL, 1}, {10, 10, 1}, {10, 100, (1 + 0.2 * 0.1) / 1.2}, {20, 10, (1 + 0.2 * 0.5) / 1.2},
      {10, HUGE_VAL, 1},       {HUGE_VAL, 30, 1},
  };
  for (const auto &c : cases) {
    // The constructor takes the length before the breadth, the reverse of the table's order.
    HorizontalExcavation h("h", m(3), m(c.length), m(c.breadth));
    EXPECT_NEAR(h.PlanShapeFactor().Value(), c.expected, 1e-15) << c.breadth << " x " << c.length;
    EXPECT_LE(h.PlanShapeFactor().Value(), 1.0);
  }
  // The same formula against worked numbers: 1.02 / 1.2 = 0.85 for 10 m by 100 m, and 1.1 / 1.2 =
  // 0.9167 for 20 m by 10 m.
  EXPECT_NEAR(HorizontalExcavation("h", m(3), m(100), m(10)).PlanShapeFactor().Value(), 0.85, 1e-15);
  EXPECT_NEAR(HorizontalExcavation("h", m(3), m(10), m(20)).PlanShapeFactor().Value(), 0.9167, 5e-5);
}

// Computes the expected formation independently of Beta(), then probes points just inside and just
// outside each tolerance band.
TEST(ExcavationTest, FormationsAndHitsOfEachKind) {
  // Depth of the formation at x: D - x tan(beta).
  const double t10 = std::tan(10 * kPi / 180);
  RisingExcavation rising("r", m(5), Angle(10));
  FallingExcavation falling("f", m(5), Angle(10));
  EXPECT_NEAR(rising.Beta().Degrees(), 10, 1e-12);
  EXPECT_NEAR(falling.Beta().Degrees(), -10, 1e-12);
  // At 10 m from the wall, tan 10° = 0.1763 raises the formation by 1.763 m, from 5 m to 3.2367 m
  // deep; the falling one goes down by as much, to 6.7633 m.
  EXPECT_NEAR(5 - 10 * rising.Beta().tan(), 5 - 10 * t10, 1e-12);
  EXPECT_NEAR(5 - 10 * rising.Beta().tan(), 3.2367, 5e-5);
  EXPECT_NEAR(5 - 10 * falling.Beta().tan(), 6.7633, 5e-5);

  // The plan breadth of 10 m is there for the horizontal limit: x = 10 still hits and x = 11 does
  // not.
  HorizontalExcavation h("h", m(3), none, m(10));
  Berm berm("b", m(5), m(2), m(2), m(1));  // crest at 3 m out to 1 m, face to 3 m
  const struct {
    const Excavation *e;
    double x, y;
    bool hit;
  } cases[] = {
      {&h, 4, -3.19, true},  {&h, 4, -2.81, true},  {&h, 4, -3.21, false}, {&h, -0.1, -3, false},
      {&h, 10, -3, true},    {&h, 11, -3, false},   {&h, 0, -3, true},
      // Sloping: the band of 0.2 m above the formation and everything below it.
      {&rising, 10, -(5 - 10 * t10), true},  {&rising, 10, -9, true},   {&rising, 10, -3.1, true},
      {&rising, 10, -3.0, false},            {&rising, -0.1, -9, false}, {&falling, 10, -(5 + 10 * t10), true},
      {&falling, 10, -6.5, false},
      // Berm, half the size: 0.1 m.
      {&berm, 2, -4.09, true},  {&berm, 2, -3.91, true},  {&berm, 2, -4.11, false}, {&berm, 2, -3.5, false},
      {&berm, 0.5, -3.05, true}, {&berm, 0.5, -5, false},  {&berm, 5, -5.05, true},  {&berm, 5, -3, false},
      {&berm, -0.5, -3, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.e->IsAt(m(c.x), m(c.y)), c.hit) << c.e->Type() << " at " << c.x << ", " << c.y;

  // Without a flat, and with a height of 2 m in a depth of 6 m, the crest lies at 4 m; the
  // formation's node comes first in the list.
  Berm b6("b", m(6), m(1), m(2), m(0));
  std::list<Length> nodes;
  b6.AddCalculationNodes(nodes);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes.front().Value(), 6);
  EXPECT_EQ(nodes.back().Value(), 4);
  EXPECT_EQ(b6.CrestDepth().Value(), 4);
  EXPECT_NEAR(Berm("b", m(5), m(1), m(1), m(0)).Slope().Degrees(), 45, 1e-12);
}

// A refused Set must leave all four values as they were, whichever check fails.
TEST(ExcavationTest, BermSetRefusesTheWholeChange) {
  Berm b("b", m(5), m(1), m(1), m(0));
  b.Set(m(5), m(2), m(5), m(0));  // height equal to the depth
  EXPECT_TRUE(b.IsValid());
  struct Attempt {
    double d, w, h, f;
    const char *message;
  };
  // Each attempt breaks one rule. In the last, the height of 0.3 m fits the depth of 0.4 m, so the
  // depth check is the one that speaks.
  const Attempt attempts[] = {
      {5, 2, 5.1, 0, "Attempting to set invalid berm height"},
      {5, 0, 1, 0, "Attempting to set invalid berm width"},
      {5, 2, 1, -0.1, "Attempting to set invalid berm flat"},
      {0.4, 2, 0.3, 0, "Invalid input to Excavation::Depth: value = 0.4"},
  };
  for (const auto &a : attempts) {
    // A copy taken before the call serves as the reference for the comparison afterwards.
    Berm before(b);
    EXPECT_EQ(ThrownText<InvalidInput>([&] { b.Set(m(a.d), m(a.w), m(a.h), m(a.f)); }), a.message);
    EXPECT_EQ(b.Depth(), before.Depth());
    EXPECT_EQ(b.Width(), before.Width());
    EXPECT_EQ(b.Height(), before.Height());
    EXPECT_EQ(b.Flat(), before.Flat());
  }
  // Flat 1 m plus width 2 m put the foot of the face at 3 m, so a breadth of 3.5 m clears it and
  // exactly 3 m does not.
  b.Set(m(5), m(2), m(1), m(1));
  b.PlanBreadth(m(3.5));
  EXPECT_EQ(ThrownText<InvalidInput>([&] { b.PlanBreadth(m(3)); }),
            "Invalid input to Excavation::PlanBreadth: value = 3");
  EXPECT_TRUE(b.IsValid());  // no plan length: the breadth is not tested
  // A change that the plan breadth would no longer clear is refused whole.
  EXPECT_EQ(ThrownText<InvalidInput>([&] { b.Set(m(6), m(3), m(2), m(0.5)); }),
            "Invalid input to Excavation::PlanBreadth: value = 3.5");
  EXPECT_EQ(b.Depth().Value(), 5);
  EXPECT_EQ(b.Width().Value(), 2);
  EXPECT_EQ(b.PlanBreadth().Value(), 3.5);
  // With both plan dimensions set, IsValid now tests the breadth as well.
  b.PlanLength(m(20));
  // Flat and width add up to 3.4 m, just short of the breadth of 3.5 m.
  b.Set(m(6), m(2), m(2), m(1.4));
  EXPECT_TRUE(b.IsValid());
  std::unique_ptr<Berm> c(b.CloneWithDepth(m(8), m(3)));
  EXPECT_EQ(c->Height().Value(), 3);
  EXPECT_EQ(c->Width().Value(), 2);
  // A height of 3 m exceeds the new depth of 2 m, so Set throws inside the clone.
  EXPECT_THROW(b.CloneWithDepth(m(2), m(3)), InvalidInput);
  // Copy works only between objects of the same kind.
  EXPECT_THROW(HorizontalExcavation("h", m(3)).Copy(b), std::bad_cast);
}

// Compares whole texts, so the order of the lines, the units and the missing lines for unset plan
// dimensions are all fixed here.
TEST(ExcavationTest, PrintedLines) {
  HorizontalExcavation h("h", m(2.5));
  EXPECT_EQ(Printed(h), "Name = h\nType = Horizontal Excavation\nDepth = 2.5 m\nLevel = 97.5 mOD\n");
  HorizontalExcavation plan("p", m(2.5), m(20), m(8));
  // In feet, 2.5 m is 2.5 / 0.3048 = 8.2021 and the level of 97.5 m is 319.882.
  EXPECT_EQ(Printed(plan, false),
            "Name = p\nType = Horizontal Excavation\nDepth = 8.2021 ft\nLevel = 319.882 ftOD\n"
            "Plan length = 65.6168 ft\nPlan breadth = 26.2467 ft\n");
  RisingExcavation r("r", m(3), Angle(10));
  EXPECT_EQ(Printed(r), "Name = r\nType = Rising Excavation\nDepth = 3 m\nLevel = 97 mOD\nSlope = 10°\n");
  Berm b("b", m(5), m(1), m(1), m(0));
  std::ostringstream details;
  b.PrintDetails(details, OutputParams());
  EXPECT_EQ(details.str(), "Height = 1 m, Width = 1 m, Flat = 0 m, Slope = 45°");
  // The slope is worked out from the face: atan(1 / 2) = 26.5651°.
  EXPECT_EQ(Printed(Berm("b", m(5), m(2), m(1), m(0.5))),
            "Name = b\nType = Berm Excavation\nDepth = 5 m\nLevel = 95 mOD\nWidth = 2 m\nHeight = 1 m\n"
            "Flat = 0.5 m\nSlope = 26.5651°\n");
  // A horizontal excavation has no details to print.
  std::ostringstream none;
  h.PrintDetails(none, OutputParams());
  EXPECT_EQ(none.str(), "");
}

// Gives the tests access to the family's registry key and restores the static symbol size after
// each of them.
class ExcavationDefaultsTest : public SiteSettingsTest {
 protected:
  // Opens the key on first use, so tests that do not need it leave it alone.
  TRegKey &Key() {
    if (!key_) key_ = std::make_unique<TRegKey>(TRegRoot::LocalMachine, std::string(AppKey) + "\\Excavation");
    return *key_;
  }
  void TearDown() override {
    // The key is closed before the base class tears down its settings.
    key_.reset();
    // The size is static and would otherwise carry over into later tests.
    Excavation::symbol_size = 20;
    SiteSettingsTest::TearDown();
  }

 private:
  std::unique_ptr<TRegKey> key_;
};

// Values saved by one object must reappear in another of the same kind, and the factory defaults
// must replace them when asked for.
TEST_F(ExcavationDefaultsTest, SavedAndLoadedBack) {
  RisingExcavation r("r", m(4), Angle(12), m(30), m(9));
  r.SaveDefaults(AppKey, false);
  RisingExcavation r2("r2", m(2.5), Angle(5));
  r2.LoadDefaults(AppKey);
  EXPECT_EQ(r2.Depth().Value(), 4);
  EXPECT_EQ(r2.PlanLength().Value(), 30);
  EXPECT_EQ(r2.PlanBreadth().Value(), 9);
  EXPECT_NEAR(r2.Slope().Degrees(), 12, 1e-12);
  // With true the class defaults are written instead of r's own values, so the load below yields
  // 2.5 m and no plan dimensions.
  r.SaveDefaults(AppKey, true);
  HorizontalExcavation h("h", m(7));
  h.LoadDefaults(AppKey);
  EXPECT_EQ(h.Depth().Value(), 2.5);
  EXPECT_FALSE(h.HasPlanLength());
  EXPECT_FALSE(h.HasPlanBreadth());
  // Puts 0.2 m straight into the registry, past the setter, to show that loading checks the range.
  RegQuantity<Length>(Key(), "Depth", m(0)).Set(m(0.2));
  EXPECT_THROW(h.LoadDefaults(AppKey), InvalidInput);

  // The breadth of 4 m clears the face, which ends at 2.5 m, so it survives the round trip.
  Berm b("b", m(6), m(2), m(3), m(0.5), none, m(4));
  b.SaveDefaults(AppKey, false);
  Berm b2("b2", m(2.5), m(1), m(1), m(0));
  b2.LoadDefaults(AppKey);
  EXPECT_EQ(b2.Depth().Value(), 6);
  EXPECT_EQ(b2.Width().Value(), 2);
  EXPECT_EQ(b2.Height().Value(), 3);
  EXPECT_EQ(b2.Flat().Value(), 0.5);
  EXPECT_EQ(b2.PlanBreadth().Value(), 4);
}

// The kinds share one key, so a new berm may meet values that do not suit it. It has to adapt them
// without throwing.
TEST_F(ExcavationDefaultsTest, ValuesOfOtherKindsNeverStopANewBerm) {
  // A horizontal excavation saved at 0.5 m with a plan breadth of 0.8 m.
  HorizontalExcavation("h", m(0.5), m(12), m(0.8)).SaveDefaults(AppKey, false);
  Berm b("b", m(2.5), m(1), m(1), m(0));
  // The default height of 1 m does not fit the depth of 0.5 m, so the fallback applies; the
  // breadth of 0.8 m is then below the width of 1 m and is dropped.
  b.LoadDefaults(AppKey);
  EXPECT_EQ(b.Depth().Value(), 0.5);
  EXPECT_EQ(b.Height().Value(), 0.5);  // cut to the depth
  EXPECT_EQ(b.Width().Value(), 1);
  EXPECT_EQ(b.Flat().Value(), 0);
  EXPECT_FALSE(b.HasPlanBreadth());  // 0.8 m does not clear the crest
  EXPECT_EQ(b.PlanLength().Value(), 12);
  EXPECT_TRUE(b.IsValid());
}

// The first call finds no stored size and keeps 20. A stored -4 is ignored in the same way, while
// 10 is taken over.
TEST_F(ExcavationDefaultsTest, SymbolSizeFromTheRegistry) {
  Excavation::InitializeGraphics(AppKey);
  EXPECT_EQ(Excavation::symbol_size, 20);
  TRegKey sym(TRegRoot::LocalMachine, std::string(AppKey) + "\\Excavation\\Symbol");
  RegValue<int>(sym, "SymbolSize", 0).Set(-4);
  Excavation::InitializeGraphics(AppKey);
  EXPECT_EQ(Excavation::symbol_size, 20);
  RegValue<int>(sym, "SymbolSize", 0).Set(10);
  Excavation::InitializeGraphics(AppKey);
  EXPECT_EQ(Excavation::symbol_size, 10);
  // A size of 10 halves the tolerance to 0.1 m: 0.15 m off the formation now misses, and 0.05 m
  // off still hits.
  HorizontalExcavation h("h", m(3));
  EXPECT_FALSE(h.IsAt(m(1), m(-3.15)));
  EXPECT_TRUE(h.IsAt(m(1), m(-3.05)));
}
