// Ground surfaces: validity, the surface heights y(d) of each kind and the
// hit tolerances, class defaults, text and drawing sizes.
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

#include "ground.h"
#include "regvalue.h"
#include "registry.h"
#include "sitetesting.h"

namespace {
using Length = Ground::Length;
// Shorthand for a length in metres.
Length m(double v) { return Length(v); }
const double kTan10 = std::tan(10 * 3.14159265358979323846 / 180);

template <class T>
std::string Printed(const T &t) {
  std::ostringstream os;
  t.PrintProperties(os, OutputParams(m(100), true));
  return os.str();
}

// One point in metres and whether it should hit. Negative x lies on the side where the surface
// runs away from the wall; the surface is borrowed, so it must outlive the case.
struct HitCase {
  const Ground *g;
  double x, y;
  bool hit;
};

// The failure text includes the symbol size because the same point can hit at one size and miss at
// another.
void ExpectHits(const std::vector<HitCase> &cases) {
  for (const auto &c : cases)
    EXPECT_EQ(c.g->IsAt(m(c.x), m(c.y)), c.hit) << c.g->Type() << " at " << c.x << ", " << c.y << " size "
                                                << Ground::symbol_size;
}

// The symbol size is static and outlives a test, so it is put back to 20 even when a test fails,
// keeping the tests independent of their order.
class SymbolSize : public ::testing::Test {
 protected:
  void TearDown() override { Ground::symbol_size = 20; }
};
}  // namespace

// Walks through the limits of each kind, then checks that refused input leaves objects as they
// were.
TEST(GroundTest, SlopesAndSteps) {
  EXPECT_NO_THROW(RisingGround("r", Angle(60)));
  // Just outside either end of the range, and a negative slope: falling ground takes a positive
  // value too. The message names the base class, whose constructor does the check.
  for (double bad : {0.0, 60.01, -5.0})
    EXPECT_EQ(ThrownText<InvalidObject>([&] { FallingGround("f", Angle(bad)); }),
              "Invalid object in C'tor: type = SlopingGround");
  FallingGround f("f", Angle(10));
  EXPECT_NEAR(f.Slope().Degrees(), 10, 1e-12);
  // Slope() is the unsigned magnitude, while Beta() carries the direction.
  EXPECT_NEAR(f.Beta().Degrees(), -10, 1e-12);
  EXPECT_NEAR(RisingGround("r", Angle(10)).Beta().Degrees(), 10, 1e-12);
  EXPECT_EQ(ThrownText<InvalidInput>([&] { f.SetSlope(Angle(75)); }),
            "Invalid input to SlopingGround::SetSlope: value = 75");
  // The refused 75 degrees must not have replaced the old value.
  EXPECT_NEAR(f.Slope().Degrees(), 10, 1e-12);
  EXPECT_EQ(HorizontalGround("h").Beta().Radians(), 0);
  EXPECT_TRUE(HorizontalGround("h").IsValidSlope(Angle(-0.0)));
  EXPECT_FALSE(HorizontalGround("h").IsValidSlope(Angle(0.01)));

  SteppedGround s("s");
  EXPECT_EQ(s.Height().Value(), 1);
  EXPECT_EQ(s.Width().Value(), 1);
  EXPECT_EQ(s.Flat().Value(), 0);
  EXPECT_NEAR(s.Slope().Degrees(), 45, 1e-12);
  // Zero although the step itself rises at 45 degrees.
  EXPECT_EQ(s.Beta().Radians(), 0);
  // height <= width tan 60°: 1.7321 m for a width of 1 m.
  EXPECT_TRUE(s.IsValidHeight(m(std::sqrt(3.0) - 1e-12)));
  EXPECT_FALSE(s.IsValidHeight(m(1.7321)));
  EXPECT_FALSE(s.IsValidHeight(m(0)));
  EXPECT_EQ(ThrownText<InvalidInput>([&] { s.Height(m(1.7321)); }),
            "Invalid input to SteppedGround::Height: value = 1.7321");
  EXPECT_THROW(s.Width(m(0)), InvalidInput);
  EXPECT_THROW(s.Flat(m(-0.1)), InvalidInput);
  // 2 m on a width of 1 m would be about 63.4 degrees.
  EXPECT_THROW(SteppedGround("s", m(2), m(1), m(0)), InvalidObject);

  // The width is set before the height is tested against it.
  s.Step(m(2), m(3), m(0));
  // 3 m is within the limit of 2 * tan 60° = 3.464 m for the new width, but not for the old width
  // of 1 m.
  EXPECT_EQ(s.Height().Value(), 3);
  EXPECT_EQ(s.Width().Value(), 2);
  // Each row lists width, height and flat. The second is wrong in all three, and the message shows
  // that the flat is tested first; the third has only a bad width.
  const struct {
    double w, h, f;
    const char *message;
  } refused[] = {{1, 3, 0.5, "Invalid input to SteppedGround::Height: value = 3"},
                 {0, 3, -1, "Invalid input to SteppedGround::Flat: value = -1"},
                 {-1, 0.5, 0, "Invalid input to SteppedGround::Width: value = -1"}};
  for (const auto &r : refused) {
    EXPECT_EQ(ThrownText<InvalidInput>([&] { s.Step(m(r.w), m(r.h), m(r.f)); }), r.message);
    // The dimensions of the last accepted step must survive, including a flat of 0 after the first
    // row offered a valid 0.5.
    EXPECT_EQ(s.Width().Value(), 2);
    EXPECT_EQ(s.Height().Value(), 3);
    EXPECT_EQ(s.Flat().Value(), 0);
  }
  std::list<Length> nodes;
  SteppedGround("s").AddCalculationNodes(nodes);
  // The top of the step lies 1 m above the wall's level, hence a depth of -1.
  EXPECT_EQ(nodes, (std::list<Length>{m(0), m(-1)}));
  std::list<Length> flat;
  // A sloping surface adds no node besides the base class's.
  f.AddCalculationNodes(flat);
  EXPECT_EQ(flat, (std::list<Length>{m(0)}));

  // Every kind shares the family's type hash.
  const std::uint32_t hash = HorizontalGround("h").TypeHash();
  EXPECT_EQ(RisingGround("r", Angle(5)).TypeHash(), hash);
  EXPECT_EQ(f.TypeHash(), hash);
  EXPECT_EQ(s.TypeHash(), hash);
  // Both are ground surfaces, but copying between kinds is refused.
  EXPECT_THROW(HorizontalGround("h").Copy(s), std::bad_cast);
}

// Points are placed just inside and just outside the tolerance. At x = -10 a slope of 10 degrees
// is 1.763 m above or below level 0.
TEST_F(SymbolSize, SurfaceHeightsAndHitTolerances) {
  HorizontalGround h("h");
  RisingGround r("r", Angle(10));
  FallingGround f("f", Angle(10));
  SteppedGround s("s", m(1), m(1), m(0.5));  // level to 0.5 m, rising to 1 m at 1.5 m
  // Tolerances 0.2 m (horizontal) and 0.1 m (the others) at size 20.
  ExpectHits({{&h, -5, 0.15, true},        {&h, -5, -0.19, true},       {&h, -5, 0.21, false},
              {&h, 3, 0.1, true},          {&r, -10, 10 * kTan10 + 0.09, true}, {&r, -10, 10 * kTan10 + 0.15, false},
              {&r, 1, -kTan10, true},      {&f, -10, -10 * kTan10, true},       {&f, -10, 10 * kTan10, false},
              {&s, -0.3, 0.05, true},      {&s, -0.3, 0.15, false},     {&s, -1, 0.5, true},
              {&s, -1, 0.65, false},       {&s, -4, 1.05, true},        {&s, -4, 0.85, false},
              {&s, 1, 0, false},           {&s, 0, 0, true}});
  Ground::symbol_size = 21;  // integer halving: still 0.1 m
  // The level surface uses the full 21, so 0.21 m, and 0.205 hits. The others use 21 / 2 = 10, so
  // 0.1 m: 0.099 hits, while 0.105 off the surface misses.
  ExpectHits({{&h, -5, 0.205, true}, {&r, 0, 0.099, true}, {&r, 0, 0.105, false}, {&s, -4, 1.105, false}});
  // Half the usual size halves both tolerances, to 0.1 m and 0.05 m.
  Ground::symbol_size = 10;
  ExpectHits({{&h, -5, 0.09, true}, {&h, -5, 0.11, false}, {&r, 0, 0.045, true}, {&r, 0, 0.055, false}});
}

TEST(GroundTest, PrintedLines) {
  EXPECT_EQ(Printed(HorizontalGround("h")), "Name = h\nType = Horizontal Ground\n");
  EXPECT_EQ(Printed(RisingGround("r", Angle(12.5))), "Name = r\nType = Rising Ground\nSlope = 12.5°\n");
  SteppedGround s("s");
  std::ostringstream details;
  s.PrintDetails(details, OutputParams(m(100), true));
  EXPECT_EQ(details.str(), "Height = 1 m, Width = 1 m, Flat = 0 m, Slope = 45°");
  // The slope is printed from the height and width: atan(1 / 2) is 26.5651 degrees.
  EXPECT_EQ(Printed(SteppedGround("s", m(1), m(2), m(0.5))),
            "Name = s\nType = Stepped Ground\nHeight = 1 m\nWidth = 2 m\nFlat = 0.5 m\nSlope = 26.5651°\n");
  std::ostringstream imperial;
  // The same step in feet; lengths are converted and the angle is not.
  s.PrintDetails(imperial, OutputParams(m(100), false));
  EXPECT_EQ(imperial.str(), "Height = 3.28084 ft, Width = 3.28084 ft, Flat = 0 ft, Slope = 45°");
  std::ostringstream none;
  // Level ground has no details of its own, so its line in the report stays empty.
  HorizontalGround("h").PrintDetails(none, OutputParams());
  EXPECT_EQ(none.str(), "");
  EXPECT_EQ(HorizontalGround("h").DefaultName(), "Ground Profile");
}

// Resets the symbol size as well as the settings, since one test here changes both; the base
// class's clean-up runs last.
class GroundDefaultsTest : public SiteSettingsTest {
 protected:
  void TearDown() override {
    Ground::symbol_size = 20;
    SiteSettingsTest::TearDown();
  }
};

// Covers saving and loading of defaults for the sloping and stepped kinds, then the symbol size.
TEST_F(GroundDefaultsTest, ClassDefaultsAndSymbolSize) {
  RisingGround r("r", Angle(5));
  // Nothing has been saved yet, so this yields the class default of 5 degrees.
  r.LoadDefaults(AppKey);
  EXPECT_NEAR(r.Slope().Degrees(), 5, 1e-12);
  RisingGround("r", Angle(12)).SaveDefaults(AppKey, false);
  FallingGround f("f", Angle(5));
  f.LoadDefaults(AppKey);  // both sloping kinds share the value
  EXPECT_NEAR(f.Slope().Degrees(), 12, 1e-12);
  TRegKey key(TRegRoot::LocalMachine, std::string(AppKey) + "\\Ground");
  // Written directly to the registry, because no surface could be built with 75 degrees to save
  // it.
  RegValue<double>(key, "Slope", 0).Set(75);
  EXPECT_THROW(f.LoadDefaults(AppKey), InvalidInput);

  SteppedGround("s", m(1.5), m(2), m(0.5)).SaveDefaults(AppKey, false);
  SteppedGround s("s");
  s.LoadDefaults(AppKey);
  EXPECT_EQ(s.Height().Value(), 1.5);
  EXPECT_EQ(s.Width().Value(), 2);
  EXPECT_EQ(s.Flat().Value(), 0.5);
  // With true the class defaults are written, not the 1.5, 2 and 0.5 that s holds.
  s.SaveDefaults(AppKey, true);
  // Starts from values other than the defaults, so that the checks below fail if loading changes
  // nothing.
  SteppedGround t("t", m(1.5), m(2), m(0.5));
  t.LoadDefaults(AppKey);
  EXPECT_EQ(t.Height().Value(), 1);
  EXPECT_EQ(t.Width().Value(), 1);
  EXPECT_EQ(t.Flat().Value(), 0);

  // No size is stored at this point, so the built-in 20 must remain.
  Ground::InitializeGraphics(AppKey);
  EXPECT_EQ(Ground::symbol_size, 20);
  TRegKey sym(TRegRoot::LocalMachine, std::string(AppKey) + "\\Ground\\Symbol");
  // A stored zero is below the smallest accepted size of 1 and must be ignored.
  RegValue<int>(sym, "Size", 0).Set(0);
  Ground::InitializeGraphics(AppKey);
  EXPECT_EQ(Ground::symbol_size, 20);
  RegValue<int>(sym, "Size", 0).Set(10);
  Ground::InitializeGraphics(AppKey);
  EXPECT_EQ(Ground::symbol_size, 10);
}
