// The choice of the soil profile for the displacement estimates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bastramodule.h"
#include "designoptions.h"
#include "displacements.h"
#include "displacementchoice.h"
#include "exceptions.h"
#include "record_checks.h"

namespace {

using namespace displacementchoice;

// The second length is measured down from the first: 5 + 4 = 9 stays under the cap of 3 × 5 = 15,
// while 5 + 12 = 17 is cut to 15.
TEST(DisplacementChoice, ProfileDepthStopsAtTheToeOrThreeTimesTheDepth) {
  EXPECT_EQ(ProfileDepth(Length(5.0), Length(4.0)).Value(), 9.0);
  EXPECT_EQ(ProfileDepth(Length(5.0), Length(12.0)).Value(), 15.0);
  EXPECT_EQ(ProfileDepth(Length(5.0), Length(10.0)).Value(), 15.0);
  // A negative second length would give 5 - 1 = 4, but the result never drops below the first
  // length.
  EXPECT_EQ(ProfileDepth(Length(5.0), Length(-1.0)).Value(), 5.0);
}

// Methods 1 to 3 map to profiles 0 to 2 whatever p is; method 0 decides from p and, above 0.67,
// from cu. Both 0.67 and a cu of exactly 50e3 fall in the undecided range and give 988.
TEST(DisplacementChoice, ManualAndAutomaticChoice) {
  const struct {
    int method;
    double p, cu;
    int profile;  // -1: refused with 988, -2: with 941
  } rows[] = {
      {1, 1.0, 20e3, 0}, {2, 0.0, 0, 1},    {3, 0.0, 0, 2},     {4, 0.0, 0, -2},   {-1, 0.0, 0, -2},
      {0, 0.0, 0, 0},    {0, 0.33, 0, 0},   {0, 0.5, 0, -1},    {0, 0.67, 0, -1},  {0, 0.8, 40e3, 2},
      {0, 0.8, 75e3, 1}, {0, 0.8, 50e3, -1}, {0, 1.0, 100e3, 1},
  };
  for (const auto &r : rows) {
    int asked = 0;
    // Counts the calls, so the test can tell a strength that was read from one that was ignored.
    auto cu = [&] {
      ++asked;
      return Pressure(r.cu);
    };
    if (r.profile >= 0) {
      EXPECT_EQ(static_cast<int>(ChooseProfile(r.method, r.p, cu)), r.profile) << r.method << " " << r.p;
    } else {
      const std::string text = ThrownMessage<Exception>([&] { ChooseProfile(r.method, r.p, cu); });
      EXPECT_EQ(text, BastraString(r.profile == -1 ? 988 : 941)) << r.method << " " << r.p;
    }
    // Holds for refused rows too: p = 0.8 with 50e3 asks once before it throws, p = 0.67 throws
    // without asking.
    EXPECT_EQ(asked, r.method == 0 && r.p > 0.67 ? 1 : 0) << r.method << " " << r.p;
  }
}

TEST(DisplacementChoice, AManualChoiceMakesItsKindWithoutAskingTheGround) {
  // No stage: a manual choice must not read the ground.
  DesignOptions options;
  const struct {
    int method;
    const char *name;
  } rows[] = {{1, "SandDisplacements"}, {2, "StiffClayDisplacements"}, {3, "SoftClayDisplacements"}};
  for (const auto &r : rows) {
    options.DisplacementMethod(r.method);
    const std::unique_ptr<Displacements> d(CreateDisplacements(nullptr, nullptr, &options));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->StreamableName(), r.name);
    EXPECT_TRUE(d->Settlements().empty());
    // The same pointer comes back, so options is declared outside the loop to outlive each object.
    EXPECT_EQ(d->GetDesignOptions(), &options);
  }
  options.DisplacementMethod(7);
  EXPECT_EQ(ThrownMessage<Exception>([&] { delete CreateDisplacements(nullptr, nullptr, &options); }),
            BastraString(941));
}

}  // namespace
