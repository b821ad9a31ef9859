// Props: validity, hit tests, printed lines, registry defaults and records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "exceptions.h"
#include "prop.h"
#include "propdll.h"
#include "record_checks.h"
#include "registry.h"
#include "regvalue.h"
#include "settings_fixture.h"

namespace {

using Length = Support::Length;
using Flexibility = Support::Flexibility;
using Force = Support::Force;

// Comparisons with NaN are false, so a range check refuses it only if it is written to accept on a
// true comparison.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Pi = 3.14159265358979323846;

Length m(double v) { return Length(v); }

// Goes through the checking constructor, so an angle out of range throws from here; the validity
// test relies on that.
RakingProp Raking(double degrees, double depth = 3, bool temporary = true) {
  return RakingProp("R", m(depth), Angle(degrees), m(2.5), Flexibility(1e-8), Force(0), temporary);
}

// The call is virtual, so the text holds the lines of the object's own kind after those of its
// bases.
std::string Printed(const EngineeringObject &obj, const OutputParams &params) {
  std::ostringstream os;
  obj.PrintProperties(os, params);
  return os.str();
}

}  // namespace

// Each angle goes through the predicate, the constructor and the setter, which have to agree on
// it.
TEST(PropValidity, InclinationDepthAndSpacing) {
  struct Case {
    double degrees;
    bool valid;
  } angles[] = {{0, false}, {45, true}, {70, true}, {70.01, false}, {-30, true}, {-70, true}, {-70.01, false},
                {NaN, false}};
  // One object serves all the angles; a refused one must leave it usable for the next.
  RakingProp r = Raking(45);
  for (const auto &c : angles) {
    SCOPED_TRACE(c.degrees);
    EXPECT_EQ(r.IsValidInclination(Angle(c.degrees)), c.valid);
    if (c.valid) {
      EXPECT_NO_THROW(Raking(c.degrees));
      r.Inclination(Angle(c.degrees));
      EXPECT_DOUBLE_EQ(r.Inclination().Degrees(), c.degrees);
    } else {
      EXPECT_EQ(ThrownMessage<InvalidObject>([&] { Raking(c.degrees); }), "Invalid object in C'tor: type = RakingProp");
      // The expected number is taken back from an Angle, since the conversion to radians and back
      // could alter the last digits of, say, 70.01.
      EXPECT_EQ(ThrownMessage<InvalidInput>([&] { r.Inclination(Angle(c.degrees)); }),
                "Invalid input to RakingProp::Inclination: value = " + Exception::ToText(Angle(c.degrees).Degrees()));
    }
  }
  // A prop may stand above the datum; a depth that is not a number or a
  // spacing of zero is refused.
  HorizontalProp h("H", m(-1), m(2), Flexibility(1e-8), Force(0), true);
  EXPECT_TRUE(h.IsValid());
  EXPECT_TRUE(Raking(30, -1).IsValid());
  EXPECT_THROW(HorizontalProp("H", Length(NaN), m(2), Flexibility(1e-8), Force(0), true), InvalidObject);
  EXPECT_THROW(HorizontalProp("H", m(2), m(0), Flexibility(1e-8), Force(0), true), InvalidObject);
  // The same bad depth is an InvalidObject from the constructor but an InvalidInput from the
  // setter.
  EXPECT_THROW(h.SetProperties(Length(NaN), m(1), true), InvalidInput);
  EXPECT_EQ(h.Inclination().Degrees(), 0.0);
}

// Pins down the state after a partial failure, which callers see when they catch the exception.
TEST(PropValidity, SetPropertiesStopsAtTheFirstFailure) {
  RakingProp r = Raking(30);
  // The angle is refused after the depth, spacing and flag were stored.
  EXPECT_THROW(r.SetProperties(m(6), Angle(0.0), m(4), false), InvalidInput);
  EXPECT_EQ(r.Depth().Value(), 6.0);
  EXPECT_EQ(r.Spacing().Value(), 4.0);
  EXPECT_TRUE(r.IsPermanent());
  // The refused angle was not stored, so the old 30 degrees remain beside the new depth and
  // spacing.
  EXPECT_NEAR(r.Inclination().Degrees(), 30, 1e-12);
  r.SetProperties(m(5), Angle(-20.0), m(3), true);
  EXPECT_NEAR(r.Inclination().Degrees(), -20, 1e-12);
}

// The tolerance is half the symbol size (halved towards zero) in metres:
// 0.1 m for sizes 20 and 21.
TEST(PropHitTest, HorizontalAndRakingAxes) {
  // The size is shared by all props, so it is put back at the end for the other tests.
  const std::int32_t saved = Prop::symbolSize;
  HorizontalProp h("H", m(2), m(2), Flexibility(1e-8), Force(0), true);
  RakingProp r = Raking(30, 3);
  const double onAxis = 3 + 2 * std::tan(30 * Pi / 180);  // 4.1547 m at x = 2 m
  // Both sizes halve to 10 units, so one table of cases holds for each.
  for (std::int32_t size : {20, 21}) {
    SCOPED_TRACE(size);
    Prop::symbolSize = size;
    struct Case {
      const Prop *prop;
      double x, y;
      bool hit;
    } cases[] = {
        {&h, 1, -2, true},       {&h, 40, -2.099, true},    {&h, 0, -2, false},       {&h, -1, -2, false},
        {&h, 1, -2.1, false},    {&h, 1, -1.9, false},      {&h, 1, -1.901, true},
        {&r, 2, -onAxis, true},  {&r, 2, -onAxis - 0.09, true}, {&r, 2, -onAxis - 0.11, false},
        {&r, 2, -onAxis + 0.11, false}, {&r, 0, -3, false}, {&r, 2, -3, false},
    };
    // For the prop at 2 m, y = -2.099 hits and -2.1 misses. Points at x = 0 or behind the wall
    // miss whatever their depth, while x = 40 hits far beyond the 5 m symbol.
    for (const auto &c : cases) EXPECT_EQ(c.prop->IsAt(m(c.x), m(c.y)), c.hit) << c.prop->Type() << " " << c.x << " " << c.y;
  }
  Prop::symbolSize = saved;
}

TEST(PropPrinting, LinesOfBothKinds) {
  HorizontalProp h("P1", m(3), m(2.5), Flexibility(4e-9), Force(150e3), true);
  // The level is the datum less the depth, 10 - 3 = 7. L/EA is given per kN, so 4e-9 m/N prints as
  // 4e-06.
  EXPECT_EQ(Printed(h, OutputParams(m(10), true)),
            "Name = P1\nType = Horizontal Prop\nDepth = 3 m\nLevel = 7 mOD\nHorizontal spacing = 2.5 m\n"
            "Pre-stress = 150 kN\nL/EA = 4e-06 m/kN\nTemporary\n");
  RakingProp r("P2", m(4), Angle(30.0), m(3), Flexibility(1e-8), Force(0), false);
  // With the datum at 0 the level is the negated depth. The inclination line follows the lines
  // shared by both kinds.
  EXPECT_EQ(Printed(r, OutputParams(m(0), true)),
            "Name = P2\nType = Raking Prop\nDepth = 4 m\nLevel = -4 mOD\nHorizontal spacing = 3 m\n"
            "Pre-stress = 0 kN\nL/EA = 1e-05 m/kN\nPermanent\nInclination = 30\u00B0\n");
  // Imperial: 3 m = 9.84252 ft.
  const std::string ft = Printed(h, OutputParams(m(10), false));
  EXPECT_NE(ft.find("Depth = 9.84252 ft\n"), std::string::npos) << ft;
  std::ostringstream details;
  r.PrintDetails(details, OutputParams());
  // Unlike the property lines, the details end without a line break.
  EXPECT_EQ(details.str(), "Permanent");
}

TEST(PropObject, NamesCopiesAndCursors) {
  HorizontalProp h("H", m(2), m(2), Flexibility(1e-8), Force(0), true);
  RakingProp r = Raking(30);
  EXPECT_EQ(h.DefaultName(), "Prop");
  // The registry name belongs to the family, not the kind, so horizontal and raking props share
  // one key for their defaults.
  EXPECT_EQ(h.RegistryName(), "Prop");
  EXPECT_EQ(h.FileExtension(), "prop");
  EXPECT_EQ(h.TypeIndex(), 0);
  EXPECT_EQ(r.TypeIndex(), 1);
  EXPECT_NE(h.TypeHash(), r.TypeHash());
  EXPECT_EQ(h.GetDropCursor(), (ResourceCursor{PropDLL::Instance(), 1}));
  EXPECT_EQ(h.GetCopyCursor(), (ResourceCursor{PropDLL::Instance(), 3}));
  std::list<Length> nodes;
  r.AddCalculationNodes(nodes);
  EXPECT_EQ(nodes.size(), 1u);
  // The two kinds are not assignable to each other, even though both are props.
  EXPECT_THROW(h.Copy(r), std::bad_cast);
  RakingProp other = Raking(-60, 8, false);
  // The notes belong to the base part, so finding them in the copy shows that the base was
  // assigned as well as the angle.
  other.SetNotes("n");
  r.Copy(other);
  EXPECT_NEAR(r.Inclination().Degrees(), -60, 1e-12);
  EXPECT_EQ(r.Depth().Value(), 8.0);
  EXPECT_EQ(r.Notes(), "n");
  // The clone is owned by the caller. The cast to a reference below would throw if it were of
  // another kind.
  std::unique_ptr<EngineeringObject> clone(r.Clone());
  EXPECT_NEAR(dynamic_cast<RakingProp &>(*clone).Inclination().Degrees(), -60, 1e-12);
}

class PropDefaults : public SettingsTest {};

// The steps build on one key: load without stored values, save a prop's own, restore the factory
// ones, then store a bad angle.
TEST_F(PropDefaults, RakingInclinationFollowsTheSupportValues) {
  RakingProp r = Raking(30, 6);
  r.LoadDefaults(std::string("SOFTWARE\\Test"));
  // Loading creates the family's key below the given base if it is absent.
  EXPECT_TRUE(TRegKey::Exists(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Prop"));
  EXPECT_EQ(r.Depth().Value(), 1.0);
  EXPECT_NEAR(r.Inclination().Degrees(), 45, 1e-12);
  RakingProp s = Raking(-25, 4);
  s.SaveDefaults("SOFTWARE\\Test", false);
  {
    // The inner scope closes the key before the prop opens it again.
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Prop", KEY_READ);
    EXPECT_NEAR(RegValue<double>(key, "Inclination", 0).Get(), -25, 1e-12);
  }
  r.LoadDefaults(std::string("SOFTWARE\\Test"));
  EXPECT_NEAR(r.Inclination().Degrees(), -25, 1e-12);
  EXPECT_EQ(r.Depth().Value(), 4.0);
  // With true the factory values are written, so the next load gives 45 and not the -25 of this
  // prop.
  s.SaveDefaults("SOFTWARE\\Test", true);
  r.LoadDefaults(std::string("SOFTWARE\\Test"));
  EXPECT_NEAR(r.Inclination().Degrees(), 45, 1e-12);
  {
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Prop");
    // Written past the prop's own checks, so that the refusal comes from LoadDefaults.
    RegValue<double>(key, "Inclination", 45).Set(0.0);
  }
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { r.LoadDefaults(std::string("SOFTWARE\\Test")); }),
            "Invalid input to RakingProp::Inclination: value = 0");
  // A horizontal prop reads only the support's values.
  HorizontalProp h("H", m(3), m(2), Flexibility(1e-8), Force(0), false);
  // The key still holds the angle of 0 that a raking prop refuses. The load succeeds because a
  // horizontal prop does not read it, and the flag changes from permanent to the stored temporary.
  h.LoadDefaults(std::string("SOFTWARE\\Test"));
  EXPECT_TRUE(h.IsTemporary());
}

TEST_F(PropDefaults, SymbolSizes) {
  // No symbol key exists yet, so the built-in sizes must survive the call.
  Prop::InitializeGraphics("SOFTWARE\\Test");
  EXPECT_EQ(Prop::symbolLength, 500);
  EXPECT_EQ(Prop::symbolSize, 20);
  {
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Prop\\Symbol");
    RegValue<std::int32_t>(key, "Length", 0).Set(800);
    // A size of zero would draw a band without thickness and leave no tolerance for hits.
    RegValue<std::int32_t>(key, "Size", 0).Set(0);
  }
  Prop::InitializeGraphics("SOFTWARE\\Test");
  EXPECT_EQ(Prop::symbolLength, 800);
  EXPECT_EQ(Prop::symbolSize, 20);  // 0 keeps the built-in size
  // Restores the shared length, on which the symbol test's points depend.
  Prop::symbolLength = 500;
}

TEST(PropRecord, BothKindsRoundTripAndRefuseHostileStreams) {
  // Between them the two props cover both flags, a rigid and a flexible one, and a negative angle.
  HorizontalProp h("H1", m(2.5), m(3), Flexibility(2e-9), Force(50e3), false);
  RakingProp r("R1", m(4), Angle(-35.0), m(2), Flexibility(0), Force(0), true);
  for (const Prop *p : std::initializer_list<const Prop *>{&h, &r}) {
    SCOPED_TRACE(p->Type());
    const std::string bytes = StreamBytesOf(*p);
    auto back = ObjectFromBytes(bytes);
    const Prop *q = dynamic_cast<const Prop *>(back.get());
    ASSERT_NE(q, nullptr);
    // The kind is recovered from the record itself, as nothing else tells the reader which one to
    // build.
    EXPECT_EQ(q->Type(), p->Type());
    EXPECT_EQ(q->Name(), p->Name());
    EXPECT_EQ(q->Depth().Value(), p->Depth().Value());
    EXPECT_EQ(q->Spacing().Value(), p->Spacing().Value());
    EXPECT_EQ(q->Compressibility().Value(), p->Compressibility().Value());
    EXPECT_EQ(q->PreStress().Value(), p->PreStress().Value());
    EXPECT_EQ(q->IsTemporary(), p->IsTemporary());
    // Compared in radians, the unit of the record, so equality is exact and no conversion can blur
    // it.
    EXPECT_EQ(q->Inclination().Radians(), p->Inclination().Radians());
    ExpectHostileStreamsRefused(bytes);
  }
}

// The constructor refuses such angles, so the record has to be made from a valid prop and altered
// afterwards.
TEST(PropRecord, RakingAngleOutOfRangeIsTheStreamError) {
  // The prop's part, then an angle of 80 degrees.
  auto record = [](double degrees) {
    RakingProp r = Raking(30);
    std::string good = StreamBytesOf(r);
    // The angle is the last record: its 8 bytes of radians end the stream.
    const double radians = degrees * Pi / 180;
    // Everything but the angle is kept, so the reader meets a complete record with one wrong
    // value.
    std::string bytes = good.substr(0, good.size() - 8);
    bytes.append(reinterpret_cast<const char *>(&radians), 8);
    return bytes;
  };
  // An altered record with a valid angle reads well, which shows that the two refusals below come
  // from the range and not from the alteration.
  EXPECT_NE(ObjectFromBytes(record(60)), nullptr);
  // The failure that Read reports on the stream reaches the caller as this exception, not as the
  // InvalidInput of the setter.
  EXPECT_THROW(ObjectFromBytes(record(80)), TXStreamError);
  EXPECT_THROW(ObjectFromBytes(record(0)), TXStreamError);
}
