// Anchors: validity (with the bound at 90 degrees), hit tests, printed
// lines, registry defaults and records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "anchor.h"
#include "anchordll.h"
#include "exceptions.h"
#include "record_checks.h"
#include "registry.h"
#include "regvalue.h"
#include "settings_fixture.h"

namespace {

using Length = Support::Length;
using Flexibility = Support::Flexibility;
using Force = Support::Force;

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Pi = 3.14159265358979323846;

Length m(double v) { return Length(v); }

// The defaults make a valid anchor, so a test spells out only the values it is about.
SimpleAnchor Make(double degrees, double depth = 3, bool temporary = true) {
  return SimpleAnchor("A", m(depth), Angle(degrees), m(2.5), Flexibility(1e-8), Force(0), temporary);
}

}  // namespace

TEST(AnchorValidity, InclinationAndDepth) {
  // The lower bound is included and the upper one is not: 0 and 89.9 pass, 90 fails.
  struct Case {
    double degrees;
    bool valid;
  } cases[] = {{0, true}, {5, true}, {45, true}, {60, true}, {89.9, true}, {-0.1, false}, {90, false},
               {120, false}, {NaN, false}};
  SimpleAnchor a = Make(5);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(a.IsValidInclination(Angle(c.degrees)), c.valid);
    if (c.valid) {
      EXPECT_NO_THROW(Make(c.degrees));
      // Valid angles go through the constructor and the setter, invalid ones must be refused by
      // both.
      a.Inclination(Angle(c.degrees));
    } else {
      EXPECT_EQ(ThrownMessage<InvalidObject>([&] { Make(c.degrees); }), "Invalid object in C'tor: type = Anchor");
      // The expected number is built by the same trip through Angle as the code makes, since
      // degrees may come back from it slightly changed.
      EXPECT_EQ(ThrownMessage<InvalidInput>([&] { a.Inclination(Angle(c.degrees)); }),
                "Invalid input to Anchor::Inclination: value = " + Exception::ToText(Angle(c.degrees).Degrees()));
    }
  }
  // An anchor starts at the datum or below it.
  EXPECT_FALSE(a.IsValidDepth(m(-1)));
  EXPECT_TRUE(a.IsValidDepth(m(0)));
  EXPECT_FALSE(a.IsValidDepth(Length(NaN)));
  // The depth rule holds at construction too, and the error names Anchor as the type.
  EXPECT_EQ(ThrownMessage<InvalidObject>([&] { Make(5, -1); }), "Invalid object in C'tor: type = Anchor");
  // The form without an inclination applies the depth rule as well.
  EXPECT_THROW(a.SetProperties(m(-1), m(2), true), InvalidInput);
  EXPECT_THROW(SimpleAnchor("A", m(3), Angle(5.0), m(0), Flexibility(1e-8), Force(0), true), InvalidObject);
}

TEST(AnchorValidity, SetPropertiesStoresTheSupportPartFirst) {
  SimpleAnchor a = Make(10);
  // Depth 7, spacing 4 and the permanent state are valid, so the only thing to refuse is the angle
  // of -2.
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { a.SetProperties(m(7), Angle(-2.0), m(4), false); }),
            "Invalid input to Anchor::SetProperties: inclination = " + Exception::ToText(Angle(-2.0).Degrees()) +
                "\u00B0");
  // The Support part has already changed when the exception arrives; the angle below is still 10.
  EXPECT_EQ(a.Depth().Value(), 7.0);
  EXPECT_EQ(a.Spacing().Value(), 4.0);
  EXPECT_TRUE(a.IsPermanent());
  EXPECT_NEAR(a.Inclination().Degrees(), 10, 1e-12);
  a.SetProperties(m(2), Angle(30.0), m(3), true);
  EXPECT_NEAR(a.Inclination().Degrees(), 30, 1e-12);
}

// The tolerance is 0.1 m; an anchor lies behind the wall (x < 0), its axis
// going deeper by tan(inclination) per metre away from the wall.
TEST(AnchorHitTest, OnTheRetainedSide) {
  SimpleAnchor a = Make(30, 3);
  const double at20 = 3 + 20 * std::tan(30 * Pi / 180);  // 14.547 m below the datum at x = -20 m
  // At x = -20 an offset of 0.09 m is inside the tolerance and 0.11 m is outside. At x = -0.001
  // the axis is only 0.0006 m below 3, a hit. The last row lies exactly on the axis extended in
  // front of the wall and is refused for its x alone.
  struct Case {
    double x, y;
    bool hit;
  } cases[] = {{-20, -at20, true}, {-20, -at20 + 0.09, true}, {-20, -at20 - 0.11, false}, {-0.001, -3, true},
               {0, -3, false},     {1, -3, false},            {1, -3 + std::tan(30 * Pi / 180), false}};
  for (const auto &c : cases) EXPECT_EQ(a.IsAt(m(c.x), m(c.y)), c.hit) << c.x << " " << c.y;
}

TEST(AnchorPrinting, InclinationBetweenSpacingAndPreStress) {
  SimpleAnchor a("A1", m(3), Angle(15.0), m(2.5), Flexibility(2e-8), Force(200e3), false);
  std::ostringstream os;
  a.PrintProperties(os, OutputParams(m(10), true));
  // The level is 10 - 3 = 7. The force of 200e3 N prints as 200 kN, and 2e-8 m/N as 2e-05 m/kN.
  EXPECT_EQ(os.str(),
            "Name = A1\nType = Anchor\nDepth = 3 m\nLevel = 7 mOD\nHorizontal spacing = 2.5 m\n"
            "Inclination = 15\u00B0\nPre-stress = 200 kN\nL/EA = 2e-05 m/kN\nPermanent\n");
  std::ostringstream details;
  // The details hold nothing but the temporary or permanent state, with no line end.
  Make(5).PrintDetails(details, OutputParams());
  EXPECT_EQ(details.str(), "Temporary");
}

TEST(AnchorObject, NamesCopiesAndCursors) {
  SimpleAnchor a = Make(12, 4);
  EXPECT_EQ(a.Type(), "Anchor");
  EXPECT_EQ(a.DefaultName(), "Anchor");
  EXPECT_EQ(a.RegistryName(), "Anchor");
  EXPECT_EQ(a.FileExtension(), "anchor");
  EXPECT_EQ(a.TypeIndex(), 0);
  EXPECT_EQ(a.GetDropCursor(), (ResourceCursor{AnchorDLL::Instance(), 1}));
  EXPECT_EQ(a.GetCopyCursor(), (ResourceCursor{AnchorDLL::Instance(), 3}));
  // Differs from a in angle, depth and state, so a part left out by Copy would show.
  SimpleAnchor b = Make(40, 9, false);
  b.SetNotes("bar");
  a.Copy(b);
  EXPECT_NEAR(a.Inclination().Degrees(), 40, 1e-12);
  EXPECT_EQ(a.Notes(), "bar");
  // Clone returns a new object that the caller owns. Its depth of 9 also shows that Copy brought
  // the Support part into a.
  std::unique_ptr<EngineeringObject> clone(a.Clone());
  EXPECT_EQ(dynamic_cast<SimpleAnchor &>(*clone).Depth().Value(), 9.0);
}

class AnchorDefaults : public SettingsTest {};

TEST_F(AnchorDefaults, InclinationAfterTheSupportValues) {
  SimpleAnchor a = Make(30, 6);
  // Nothing is stored yet: the anchor's 30 degrees and 6 m give way to the class values 5 and 1,
  // and the Anchor key exists afterwards.
  a.LoadDefaults(std::string("SOFTWARE\\Test"));
  EXPECT_TRUE(TRegKey::Exists(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Anchor"));
  EXPECT_NEAR(a.Inclination().Degrees(), 5, 1e-12);
  EXPECT_EQ(a.Depth().Value(), 1.0);
  // False stores the object's own values, so 25 comes back.
  Make(25, 4).SaveDefaults("SOFTWARE\\Test", false);
  a.LoadDefaults(std::string("SOFTWARE\\Test"));
  EXPECT_NEAR(a.Inclination().Degrees(), 25, 1e-12);
  // True stores the factory values instead, ignoring the object's 25.
  Make(25, 4).SaveDefaults("SOFTWARE\\Test", true);
  a.LoadDefaults(std::string("SOFTWARE\\Test"));
  EXPECT_NEAR(a.Inclination().Degrees(), 5, 1e-12);
  {
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Anchor");
    // Writes past Anchor's checks, to see that loading validates what it finds.
    RegValue<double>(key, "Inclination", 5).Set(-1.0);
  }
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { a.LoadDefaults(std::string("SOFTWARE\\Test")); }),
            "Invalid input to Anchor::Inclination: value = -1");
  {
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Anchor");
    // The inclination is made valid again so that the depth is the only bad value left. It is
    // refused by the Support part, which loads first.
    RegValue<double>(key, "Inclination", 5).Set(5.0);
    RegValue<double>(key, "Depth", 1).Set(-2.0);
  }
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { a.LoadDefaults(std::string("SOFTWARE\\Test")); }),
            "Invalid input to Support::Depth: value = -2");
}

TEST_F(AnchorDefaults, SymbolSizes) {
  // No Symbol key exists yet, so the sizes stay at their initial values.
  Anchor::InitializeGraphics("SOFTWARE\\Test");
  EXPECT_EQ(Anchor::symbolLength, 500);
  {
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Anchor\\Symbol");
    // Each value is judged on its own: the negative length is ignored while the size of 30 is
    // taken.
    RegValue<std::int32_t>(key, "Length", 0).Set(-3);
    RegValue<std::int32_t>(key, "Size", 0).Set(30);
  }
  Anchor::InitializeGraphics("SOFTWARE\\Test");
  EXPECT_EQ(Anchor::symbolLength, 500);
  EXPECT_EQ(Anchor::symbolSize, 30);
  // A static outlives the test, and the hit tolerance and the symbol tests depend on 20.
  Anchor::symbolSize = 20;
}

TEST(AnchorRecord, RoundTripsAndRefusesHostileStreams) {
  // The numbers all differ, so two fields exchanged in reading or writing would be noticed.
  SimpleAnchor a("A2", m(5.5), Angle(22.5), m(3), Flexibility(7e-9), Force(90e3), false);
  const std::string bytes = StreamBytesOf(a);
  auto back = ObjectFromBytes(bytes);
  auto *r = dynamic_cast<SimpleAnchor *>(back.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Name(), "A2");
  EXPECT_EQ(r->Depth().Value(), 5.5);
  // Exact equality is possible in radians, the form in which the record holds the angle.
  EXPECT_EQ(r->Inclination().Radians(), a.Inclination().Radians());
  EXPECT_EQ(r->Spacing().Value(), 3.0);
  EXPECT_EQ(r->Compressibility().Value(), 7e-9);
  EXPECT_EQ(r->PreStress().Value(), 90e3);
  EXPECT_TRUE(r->IsPermanent());
  ExpectHostileStreamsRefused(bytes);

  // A right angle in place of the inclination is damage.
  std::string bad = bytes.substr(0, bytes.size() - 8);
  // The inclination is the last thing written, a double of 8 bytes, so replacing the tail alters
  // it alone. Pi / 2 is 90 degrees, the first angle out of range.
  const double right = Pi / 2;
  bad.append(reinterpret_cast<const char *>(&right), 8);
  EXPECT_THROW(ObjectFromBytes(bad), TXStreamError);
}
