// The observation level: its hit band, node, printed lines, class defaults,
// symbol size and record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "exceptions.h"
#include "record_checks.h"
#include "registry.h"
#include "settings_fixture.h"
#include "stagetest.h"

using namespace stagetest;

namespace {

TEST(ObservationLevel, HitStrictlyWithinTheSymbolSize) {
  ObservationLevel level("L", M(3));
  // Symbol size 20 units: 0.2 m either side of the line, edges excluded.
  for (double y : {-3.0, -3.19, -2.81}) EXPECT_TRUE(level.IsAt(M(-50), M(y))) << y;
  for (double y : {-3.25, -2.75, -3.2 - 1e-9}) EXPECT_FALSE(level.IsAt(M(1), M(y))) << y;
  std::list<Length> nodes;
  level.AddCalculationNodes(nodes);
  EXPECT_EQ(nodes, std::list<Length>{M(3)});
}

TEST(ObservationLevel, AnyFiniteDepthButNeverNaNOrInfinity) {
  ObservationLevel above("A", M(-2));  // above the datum is fine
  EXPECT_DOUBLE_EQ(above.Depth().Value(), -2.0);
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL}) {
    // The same bad value gives two error types: InvalidInput from the setter and InvalidObject
    // from the constructor. The check after the loop shows that a refused setter call leaves the
    // old depth.
    EXPECT_THROW(above.Depth(M(bad)), InvalidInput);
    EXPECT_THROW(ObservationLevel("B", M(bad)), InvalidObject);
  }
  EXPECT_DOUBLE_EQ(above.Depth().Value(), -2.0);
}

TEST(ObservationLevel, PrintedLines) {
  ObservationLevel level("Level 1", M(3));
  std::ostringstream details, properties;
  level.PrintDetails(details, OutputParams());
  EXPECT_EQ(details.str(), "Depth = 3 m");
  level.PrintProperties(properties, OutputParams());
  EXPECT_EQ(properties.str(), "Name = Level 1\nType = Observation Level\nDepth = 3 m\n");
  EXPECT_EQ(level.DefaultName(), "Observation Level");
}

TEST(ObservationLevel, RecordRoundTripAndDamage) {
  // -1.25 is exact in binary, so the depth can be compared without a tolerance after the round
  // trip.
  ObservationLevel level("Level 1", M(-1.25));
  level.SetNotes("crest of berm");
  const std::string bytes = StreamBytesOf(level);
  std::unique_ptr<EngineeringObject> back = ObjectFromBytes(bytes);
  auto *read = dynamic_cast<ObservationLevel *>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Name(), "Level 1");
  EXPECT_EQ(read->Notes(), "crest of berm");
  EXPECT_EQ(read->Depth().Value(), -1.25);
  ExpectHostileStreamsRefused(bytes);

  // A depth that is not a number is the stream error.
  const std::string body = BodyBytes([](opstream &w) {
    // The constructor refuses NaN, so the body is put together by hand from a valid object's base
    // part followed by the bad depth, in the order in which a level's record is read.
    ObservationLevel named("N", M(0));
    WriteBaseObject<EngineeringObject>(&named, w);
    Length nan(std::numeric_limits<double>::quiet_NaN());
    Length::writeRef(w, nan);
  });
  EXPECT_THROW(ObjectFromBytes(StreamWithObject("ObservationLevel", 1, body)), TXStreamError);
}

class ObservationDefaults : public SettingsTest {
 protected:
  void TearDown() override {
    // The size is static and would carry over into other tests; the hit test above counts on 20.
    ObservationLevel::symbolSize = 20;
    SettingsTest::TearDown();
  }
};

TEST_F(ObservationDefaults, DepthAndSymbolSize) {
  const std::string app = "SOFTWARE\\Test\\Observation";
  ObservationLevel level("L", M(4));
  level.LoadDefaults(app);
  // Loading with nothing stored sets the depth to 0 and does not keep the 4 m, so the next line
  // has to set it again before saving.
  EXPECT_EQ(level.Depth().Value(), 0.0);  // nothing stored
  level.Depth(M(4));
  level.SaveDefaults(app, false);
  ObservationLevel other("M", M(1));
  other.LoadDefaults(app);
  EXPECT_EQ(other.Depth().Value(), 4.0);
  // With true, saving resets the stored default instead of writing the level's 4 m, and the next
  // load gives 0.
  level.SaveDefaults(app, true);
  other.LoadDefaults(app);
  EXPECT_EQ(other.Depth().Value(), 0.0);

  {
    // The inner block closes the key before the graphics settings are read.
    TRegKey key(TRegRoot::LocalMachine, app + "\\ObservationLevel\\Symbol");
    RegValue<std::int32_t>(key, "SymbolSize", 0).Set(50);
  }
  ObservationLevel::InitializeGraphics(app);
  EXPECT_EQ(ObservationLevel::symbolSize, 50);
  ObservationLevel at3("L", M(3));
  // At size 50 the band is 0.5 m either side: 3.45 is 0.45 m from the line and hits, 3.55 is 0.55
  // m away and misses.
  EXPECT_TRUE(at3.IsAt(M(0), M(-3.45)));  // 0.5 m now
  EXPECT_FALSE(at3.IsAt(M(0), M(-3.55)));
  for (std::int32_t bad : {0, -5}) {
    {
      TRegKey key(TRegRoot::LocalMachine, app + "\\ObservationLevel\\Symbol");
      RegValue<std::int32_t>(key, "SymbolSize", 0).Set(bad);
    }
    // The size is still 50 from the step above. Starting from 20 shows that a zero or negative
    // stored value is passed over and the current size stays.
    ObservationLevel::symbolSize = 20;
    ObservationLevel::InitializeGraphics(app);
    EXPECT_EQ(ObservationLevel::symbolSize, 20) << bad;
  }
}

}  // namespace
