// The surcharge kinds as engineering objects: construction and setters,
// copies and the method they own, the node interval, the uniform load
// types, hit tests, printed lines, class defaults, module and factory.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "gdi.h"
#include "qvndll.h"
#include "regvalue.h"
#include "settings_fixture.h"
#include "surchfactory.h"
#include "surchtest.h"
#include "test_objects.h"

namespace {

// Root path given to SaveDefaults, LoadDefaults and InitializeGraphics. Tests also open
// "\Surcharge" and "\Surcharge\Symbol" below it themselves, so renaming either subkey in the
// library shows up as a failure here.
const std::string kApp = "SOFTWARE\\Quorvane\\Bastra\\2.5";

std::string Printed(const EngineeringObject &o, bool si = true, double datum = 0) {
  std::ostringstream os;
  o.PrintProperties(os, OutputParams(Length(datum), si));
  return os.str();
}

// Collects the one-line form, which ends without a newline. The datum is fixed at 0 because the
// expected texts hold no level.
std::string Details(const EngineeringObject &o, bool si = true) {
  std::ostringstream os;
  o.PrintDetails(os, OutputParams(Length(0.0), si));
  return os.str();
}

// Restores the class-wide interval a test changes.
class IntervalGuard {
 public:
  // The destructor puts the value back even when a failed ASSERT leaves the test early. It assigns
  // the static directly and not through the Interval setter, so no InvalidInput can be thrown
  // during clean-up.
  IntervalGuard() : saved_(FiniteSurcharge::interval) {}
  ~IntervalGuard() { FiniteSurcharge::interval = saved_; }

 private:
  Length saved_;
};

}  // namespace

// Every refused setter value names its place and keeps the field; the
// boundary values are accepted.
TEST(SurchargeSetterTest, RefusedValuesNameTheirPlace) {
  // The lambdas below capture these pointers by reference, and the same objects are read back at
  // the end to show that no refused value got in.
  auto line = ParaLine(1000, 1);
  auto strip = ParaStrip(1000, 1, 1);
  auto point = Point(1000, 1, 1);
  auto area = Area(1000, 1, 1, 1, 1);
  struct Case {
    std::function<void()> set;
    const char *place;
    double value;
  } refused[] = {
      {[&] { line->Depth(Length(-0.01)); }, "Surcharge::Depth", -0.01},
      {[&] { line->Reflection(Ratio(0.99)); }, "FiniteSurcharge::Reflection", 0.99},
      {[&] { line->Reflection(Ratio(2.01)); }, "FiniteSurcharge::Reflection", 2.01},
      {[&] { line->Magnitude(LineForce(-1.0)); }, "LineSurcharge::Magnitude", -1},
      {[&] { line->Offset(Length(-1.0)); }, "LineSurcharge::Offset", -1},
      {[&] { strip->Magnitude(Pressure(0.0)); }, "StripSurcharge::Magnitude", 0},
      {[&] { strip->Offset(Length(-1.0)); }, "StripSurcharge::Offset", -1},
      {[&] { strip->Width(Length(0.0)); }, "StripSurcharge::Width", 0},
      {[&] { point->Magnitude(Force(0.0)); }, "PointSurcharge::Magnitude", 0},
      {[&] { point->Offset(Length(-1.0)); }, "PointSurcharge::Offset", -1},
      {[&] { point->OffsetAlong(Length(-1.0)); }, "PointSurcharge::OffsetAlong", -1},
      {[&] { area->Magnitude(Pressure(-5.0)); }, "AreaSurcharge::Magnitude", -5},
      {[&] { area->Offset(Length(-1.0)); }, "AreaSurcharge::Offset", -1},
      {[&] { area->OffsetAlong(Length(-1.0)); }, "AreaSurcharge::OffsetAlong", -1},
      {[&] { area->Width(Length(0.0)); }, "AreaSurcharge::Width", 0},
      {[&] { area->WidthAlong(Length(0.0)); }, "AreaSurcharge::WidthAlong", 0},
      {[&] { FiniteSurcharge::Interval(Length(0.0)); }, "FiniteSurcharge::Interval", 0},
  };
  // The expected text is built by InvalidInput itself, so the check ties place and value to the
  // setter but leaves the wording of the message free.
  for (const Case &c : refused)
    EXPECT_EQ(ThrownText<InvalidInput>(c.set), InvalidInput(c.place, c.value).what()) << c.place;
  // Infinity and NaN are refused like the negatives, keeping the old
  // value: an infinite depth or offset gives NaN stresses.
  auto uniform = std::make_unique<UniformSurcharge>("U", UniformSurcharge::CustomLoading, Length(0.0),
                                                    Action::Variable, Action::Unfavourable);
  // All three are needed: a plain "less than zero" test catches minus infinity but lets plus
  // infinity through, and NaN too, since every ordered comparison with NaN is false.
  const double inf = HUGE_VAL, nan = std::nan("");
  for (double bad : {inf, -inf, nan}) {
    SCOPED_TRACE(bad);
    const std::function<void()> sets[] = {
        [&] { line->Depth(Length(bad)); },         [&] { line->Magnitude(LineForce(bad)); },
        [&] { line->Offset(Length(bad)); },        [&] { strip->Magnitude(Pressure(bad)); },
        [&] { strip->Offset(Length(bad)); },       [&] { strip->Width(Length(bad)); },
        [&] { point->Magnitude(Force(bad)); },     [&] { point->Offset(Length(bad)); },
        [&] { point->OffsetAlong(Length(bad)); },  [&] { area->Magnitude(Pressure(bad)); },
        [&] { area->Offset(Length(bad)); },        [&] { area->OffsetAlong(Length(bad)); },
        [&] { area->Width(Length(bad)); },         [&] { area->WidthAlong(Length(bad)); },
        [&] { uniform->Magnitude(Pressure(bad)); }, [&] { uniform->Depth(Length(bad)); },
    };
    // Sixteen setters run for each of the three values, and SCOPED_TRACE adds the value to a
    // failure, which would otherwise not show which one was accepted.
    for (const auto &set : sets) EXPECT_THROW(set(), InvalidInput);
  }
  // These are the starting values from the top of the test. The reflection of 2 and the depths of
  // 0 were never set here, so they come from construction.
  EXPECT_EQ(line->MagnitudeValue(), 1000.0);
  EXPECT_EQ(line->Offset().Value(), 1.0);
  EXPECT_EQ(strip->Offset().Value(), 1.0);
  EXPECT_EQ(point->OffsetAlong().Value(), 1.0);
  EXPECT_EQ(area->Width().Value(), 1.0);
  EXPECT_EQ(uniform->Depth().Value(), 0.0);
  EXPECT_EQ(line->Depth().Value(), 0.0);
  EXPECT_EQ(line->Reflection().Value(), 2.0);
  EXPECT_EQ(strip->Width().Value(), 1.0);
  EXPECT_EQ(area->WidthAlong().Value(), 1.0);

  // No expectations are needed, as an exception from any of these calls fails the test. The
  // reflection range is closed at both ends, 1 to 2. Zero is allowed for depth, offsets and a
  // line's force, while widths and the magnitudes of strips, points and areas refuse it.
  line->Depth(Length(0.0));
  line->Reflection(Ratio(1.0));
  line->Reflection(Ratio(2.0));
  line->Magnitude(LineForce(0.0));  // a line force of 0 is valid
  point->Offset(Length(0.0));
  point->OffsetAlong(Length(0.0));
  area->Offset(Length(0.0));
}

// Each case has exactly one bad argument, and the error names the class that holds that value, not
// the class being built: a depth of -1 is reported by "Surcharge", a reflection of 3 by
// "FiniteSurcharge". Constructors raise InvalidObject where setters raise InvalidInput.
TEST(SurchargeConstructorTest, InvalidObjectsNameTheLevelThatFoundTheFault) {
  auto dur = Action::Variable;
  auto eff = Action::Unfavourable;
  struct Case {
    std::function<void()> make;
    const char *type;
  } cases[] = {
      {[&] { ParaLineSurcharge("l", LineForce(1.0), Length(-1.0), Length(1.0), dur, eff, Ratio(2.0), nullptr); },
       "Surcharge"},
      {[&] { ParaLineSurcharge("l", LineForce(1.0), Length(0.0), Length(1.0), dur, eff, Ratio(3.0), nullptr); },
       "FiniteSurcharge"},
      {[&] { PerpLineSurcharge("l", LineForce(-1.0), Length(0.0), Length(1.0), dur, eff, Ratio(2.0), nullptr); },
       "LineSurcharge"},
      {[&] {
         ParaStripSurcharge("s", Pressure(1.0), Length(0.0), Length(1.0), Length(0.0), dur, eff, Ratio(2.0), nullptr);
       },
       "StripSurcharge"},
      {[&] {
         PointSurcharge("p", Force(0.0), Length(0.0), Length(1.0), Length(0.0), dur, eff, Ratio(2.0), nullptr);
       },
       "PointSurcharge"},
      {[&] {
         AreaSurcharge("a", Pressure(1.0), Length(0.0), Length(1.0), Length(0.0), Length(1.0), Length(0.0), dur, eff,
                       Ratio(2.0), nullptr);
       },
       "AreaSurcharge"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ThrownText<InvalidObject>(c.make), InvalidObject("C'tor", c.type).what()) << c.type;
}

// The area's arguments run offset, offset along, width, width along.
TEST(SurchargeConstructorTest, AreaArgumentOrder) {
  // The five lengths all differ, so swapping any two of them in the constructor breaks at least
  // one of the checks below.
  AreaSurcharge a("a", Pressure(1.0), Length(0.5), Length(1.0), Length(2.0), Length(3.0), Length(4.0),
                  Action::Permanent, Action::Favourable, Ratio(1.5), nullptr);
  EXPECT_EQ(a.Offset().Value(), 1.0);
  EXPECT_EQ(a.OffsetAlong().Value(), 2.0);
  EXPECT_EQ(a.Width().Value(), 3.0);
  EXPECT_EQ(a.WidthAlong().Value(), 4.0);
  EXPECT_EQ(a.Depth().Value(), 0.5);
}

// A finite surcharge always owns a method of its own: a null one becomes
// hybrid elastic, copies and assignments hold clones, and handing the
// surcharge its own method again changes nothing.
TEST(FiniteSurchargeTest, MethodOwnership) {
  auto strip = ParaStrip(1000, 1, 1);
  // ParaStrip was given no method here. ASSERT stops the test if the replacement is missing,
  // because later lines dereference Method().
  ASSERT_NE(dynamic_cast<HybridElastic *>(strip->Method()), nullptr);
  strip->Method(new Krey);
  {
    // The inner scope destroys the copy before the strip is used again. Had the two shared one
    // method, the strip would be left with a dangling pointer.
    ParaStripSurcharge copy(*strip);
    EXPECT_NE(copy.Method(), strip->Method());
    EXPECT_NE(dynamic_cast<Krey *>(copy.Method()), nullptr);
  }
  EXPECT_EQ(strip->Method()->Type(), "Krey");  // intact after the copy went
  auto other = ParaStrip(5, 2, 2);
  *other = *strip;
  EXPECT_NE(other->Method(), strip->Method());
  EXPECT_NE(dynamic_cast<Krey *>(other->Method()), nullptr);
  // Passing the object its own method must not delete it before storing it; the cast below would
  // then read freed memory.
  other->Method(other->Method());
  // Null means something different here than at construction: a surcharge that already has a
  // method keeps it, so the result is still Krey and not hybrid elastic.
  other->Method(nullptr);
  EXPECT_NE(dynamic_cast<Krey *>(other->Method()), nullptr);
  // Copy through the engineering-object interface; another class is the
  // bad-cast error.
  std::unique_ptr<EngineeringObject> clone(strip->Clone());
  EXPECT_EQ(clone->Type(), strip->Type());
  auto perp = PerpStrip(1, 1, 1);
  // A parallel strip is refused as source for a perpendicular one although both carry the same
  // kinds of values, so Copy needs the matching class and not just a strip.
  EXPECT_THROW(perp->Copy(*strip), std::bad_cast);
  // The source is a temporary that is gone after this statement, so the magnitude of 7 read next
  // must have been copied.
  perp->Copy(*PerpStrip(7, 3, 4));
  EXPECT_EQ(perp->Magnitude().Value(), 7);
}

// The good value is set first so that each refusal can be shown to leave 0.1 in place. Without the
// guard, 0.1 would leak into later tests, as the interval belongs to the class and not to an
// object.
TEST(FiniteSurchargeTest, NodeIntervalIsClassWideAndRefusesBadValues) {
  IntervalGuard guard;
  FiniteSurcharge::Interval(Length(0.1));
  EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.1);
  for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
    EXPECT_THROW(FiniteSurcharge::Interval(Length(bad)), InvalidInput);
    EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.1);
  }
}

// Parallel lines, parallel strips, points and areas print the parameter; the perpendicular kinds
// do not. For those the search is for the bare word "reflection", so a line with any other value
// would be found too.
TEST(FiniteSurchargeTest, ReflectionIsPrintedWhereItActs) {
  const std::string line = "Elastic reflection parameter = 2\n";
  EXPECT_NE(Printed(*ParaLine(1, 1)).find(line), std::string::npos);
  EXPECT_NE(Printed(*ParaStrip(1, 1, 1)).find(line), std::string::npos);
  EXPECT_NE(Printed(*Point(1, 1, 1)).find(line), std::string::npos);
  EXPECT_NE(Printed(*Area(1, 1, 1, 1, 1)).find(line), std::string::npos);
  EXPECT_EQ(Printed(*PerpLine(1, 1)).find("reflection"), std::string::npos);
  EXPECT_EQ(Printed(*PerpStrip(1, 1, 1)).find("reflection"), std::string::npos);
}

// Load type and pressure are linked both ways. Choosing a named type sets its pressure, 10000 Pa
// for HALoading and 20000 Pa for TwoStoreyBuilding, and setting a pressure turns the type into
// CustomLoading.
TEST(UniformSurchargeTest, LoadTypesAndPressure) {
  UniformSurcharge u("u", UniformSurcharge::HALoading, Length(0.0), Action::Variable, Action::Unfavourable);
  EXPECT_EQ(u.Magnitude().Value(), 10000);
  u.Magnitude(UniformSurcharge::TwoStoreyBuilding);
  EXPECT_EQ(u.Magnitude().Value(), 20000);
  EXPECT_EQ(u.GetRepresentation(), 5);
  EXPECT_EQ(u.RepresentationAsString(), "2 Storey Building");
  u.Magnitude(Pressure(12500.0));
  EXPECT_EQ(u.GetRepresentation(), UniformSurcharge::CustomLoading);
  // Selecting the custom type brings no pressure of its own, so the 12500 Pa set before stays.
  u.Magnitude(UniformSurcharge::CustomLoading);
  EXPECT_EQ(u.Magnitude().Value(), 12500);
  EXPECT_EQ(u.RepresentationAsString(), "Custom Loading");
  // The values 8 and -1 lie just outside the enumeration's accepted range. The cast gets them past
  // the compiler, and the setter must refuse them before it changes the magnitude.
  for (int bad : {8, -1}) {
    EXPECT_EQ(ThrownText<Exception>([&] { u.Magnitude(static_cast<UniformSurcharge::Representation>(bad)); }),
              Text(843));
    EXPECT_EQ(u.Magnitude().Value(), 12500);
  }
  // An explicit pressure of 0 is refused, yet an object built with the type CustomLoading starts
  // at 0 Pa, so code that reads a uniform surcharge must cope with a zero magnitude.
  EXPECT_THROW(UniformSurcharge("u", Pressure(0.0), Length(0.0), Action::Variable, Action::Unfavourable),
               InvalidInput);
  UniformSurcharge zero("z", UniformSurcharge::CustomLoading, Length(0.0), Action::Variable, Action::Unfavourable);
  EXPECT_EQ(zero.Magnitude().Value(), 0);
}

// The load's own level counts as loaded: nothing at 1.999 m, the full 10000 Pa at 2.0 m.
TEST(UniformSurchargeTest, StressesFromItsLevelDown) {
  UniformSurcharge u("u", Pressure(10000.0), Length(2.0), Action::Variable, Action::Unfavourable);
  EXPECT_EQ(Vert(u, 1.999), 0.0);
  EXPECT_EQ(Horz(u, 1.999), 0.0);
  EXPECT_EQ(Vert(u, 2.0), 10000.0);
  // The horizontal stress is the coefficient times the pressure, 0.5 x 10000 = 5000 Pa. Poisson's
  // ratio and the excavation depth vary here to show that they have no influence.
  for (double nu : {0.0, 0.45})
    for (double exc : {0.0, 5.0}) EXPECT_EQ(Horz(u, 7.0, 0.5, nu, exc), 5000.0);
}

// Hit tests (metres, y upwards) with the built-in symbol sizes.
TEST(SurchargeHitTest, Bands) {
  // Depth 2 lies at y = -2, and the symbol reaches 1.2 m up from there, so the band runs from -2.0
  // to -0.8 with both ends included. There is no limit in x.
  UniformSurcharge u("u", Pressure(1.0), Length(2.0), Action::Variable, Action::Unfavourable);
  auto hit = [](const Surcharge &s, double x, double y) { return s.IsAt(Length(x), Length(y)); };
  EXPECT_TRUE(hit(u, 57, -0.8));
  EXPECT_TRUE(hit(u, -3, -2.0));
  EXPECT_FALSE(hit(u, 0, -2.01));
  EXPECT_FALSE(hit(u, 0, -0.79));
  auto strip = ParaStrip(1, 1, 2, nullptr, 2);
  // Offset 1 and width 2 cover distances from 1 to 3 m on either side of the wall, edges included,
  // hence the mirrored negative values.
  for (double x : {1.0, -1.0, 3.0, -3.0}) EXPECT_TRUE(hit(*strip, x, -1.5)) << x;
  EXPECT_FALSE(hit(*strip, 3.01, -1.5));
  // The same numbers across the wall set no limit in x, so 40 m still hits.
  EXPECT_TRUE(hit(*PerpStrip(1, 1, 2, nullptr, 2), 40, -1.5));
  auto line = ParaLine(1, 2, nullptr, 2);
  // A line is hit within 0.4 m of its offset, on both sides of the wall. Unlike a strip's edges,
  // the ends are excluded: for offset 2, 1.61 hits while 1.6 and 2.4 miss.
  EXPECT_TRUE(hit(*line, 1.61, -1.5));
  EXPECT_TRUE(hit(*line, -2.39, -1.5));
  EXPECT_FALSE(hit(*line, 1.6, -1.5));
  EXPECT_FALSE(hit(*line, 2.4, -1.5));
  auto point = Point(1, 3, 7, nullptr, 2);
  // The offset along the wall, 7 here and 9 for the area below, plays no part; only the distance
  // from the wall is compared.
  EXPECT_TRUE(hit(*point, 2.61, -1.5));
  EXPECT_FALSE(hit(*point, 3.4, -1.5));
  auto area = Area(1, 1, 9, 2, 1, nullptr, 2);
  EXPECT_TRUE(hit(*area, -2.5, -1.5));
  EXPECT_FALSE(hit(*area, 0.99, -1.5));
}

TEST(SurchargePrintTest, PropertiesAndDetails) {
  auto strip = ParaStrip(12000, 1.5, 2, new Krey, 1.5, 1.5);
  strip->SetName("S1");
  // After the name, type, duration and effect come the values common to all surcharges, then those
  // of finite ones, then the strip's own. The order is part of the check because the whole text is
  // compared. 12000 Pa prints as 12 kPa, and the level is 10 - 1.5 = 8.5.
  EXPECT_EQ(Printed(*strip, true, 10),
            "Name = S1\nType = Parallel Strip Surcharge\nDuration = Variable\nEffect = Unfavourable\n"
            "Depth = 1.5 m\nLevel = 8.5 mOD\nMethod = Krey\nElastic reflection parameter = 1.5\n"
            "Magnitude = 12 kPa\nOffset = 1.5 m\nWidth = 2 m\n");
  EXPECT_NE(Printed(*strip, true, 0).find("Level = -1.5 mOD\n"), std::string::npos);
  // Details of finite kinds begin with a comma, ready to be appended to other text, while the
  // uniform load's details below do not.
  EXPECT_EQ(Details(*strip), ", Offset = 1.5 m, Width = 2 m");
  EXPECT_EQ(Details(*Area(1, 0.3048, 0, 3.048, 1)), ", Offset = 0.3048 m, Offset (along wall) = 0 m, Width = 3.048 m, "
                                                  "Width (along wall) = 1 m");
  auto point = Point(100000, 0.3048, 0);
  const std::string imperial = Printed(*point, false);
  // 100000 N divided by 4448.22 N per kip gives 22.4809, and 0.3048 m is exactly 1 ft.
  EXPECT_NE(imperial.find("Magnitude = 22.4809 kip\n"), std::string::npos) << imperial;
  EXPECT_NE(imperial.find("Offset = 1 ft\n"), std::string::npos) << imperial;
  UniformSurcharge u("u", UniformSurcharge::HBLoading, Length(0.0), Action::Variable, Action::Unfavourable);
  EXPECT_EQ(Details(u), "Load type = HB Loading (45 units)");
  EXPECT_NE(Printed(u).find("Magnitude = 20 kPa\nLoad type = HB Loading (45 units)\n"), std::string::npos);
}

TEST(SurchargeNodesTest, EveryKindAddsItsDepthOnce) {
  std::unique_ptr<Surcharge> kinds[] = {
      std::make_unique<UniformSurcharge>("u", Pressure(1.0), Length(3.0), Action::Variable, Action::Unfavourable),
      ParaLine(1, 1, nullptr, 3), PerpStrip(1, 1, 1, nullptr, 3), Area(1, 1, 1, 1, 1, nullptr, 3)};
  for (auto &s : kinds) {
    std::list<Length> nodes;
    s->AddCalculationNodes(nodes);
    // ASSERT is needed because front() on an empty list is undefined.
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes.front().Value(), 3.0);
    // The type hash, registry name and default name belong to the surcharge family and not to the
    // single kind, so code that must tell kinds apart cannot use them.
    EXPECT_EQ(s->TypeHash(), kinds[0]->TypeHash());
    EXPECT_EQ(s->RegistryName(), "Surcharge");
    EXPECT_EQ(s->DefaultName(), "Surcharge");
    // The numbers 1 and 3 are the resource ids of the drop and copy cursors; the last test checks
    // that files with these numbers exist in the module.
    EXPECT_EQ(s->GetDropCursor(), (ResourceCursor{SurchargeDLL::Instance(), 1}));
    EXPECT_EQ(s->GetCopyCursor(), (ResourceCursor{SurchargeDLL::Instance(), 3}));
  }
}

class SurchargeDefaultsTest : public SettingsTest {
 protected:
  // LoadDefaults writes the class-wide interval as well as the object, so every test of this
  // fixture needs the guard. As a member it saves before SetUp and restores after TearDown.
  IntervalGuard guard_;
};

// Each kind keeps its magnitude in a value of its own: a point's newtons
// are never read as a uniform surcharge's pascals.
TEST_F(SurchargeDefaultsTest, MagnitudesAreKeptPerKind) {
  // Only the point's 100000 N are stored. The uniform load finds no magnitude of its own and takes
  // the class default, which also turns its type from HBLoading into CustomLoading.
  auto point = Point(100000, 1, 0);
  point->SaveDefaults(kApp, false);
  UniformSurcharge u("u", UniformSurcharge::HBLoading, Length(0.0), Action::Variable, Action::Unfavourable);
  u.LoadDefaults(kApp);
  EXPECT_EQ(u.Magnitude().Value(), UniformSurcharge::def_magnitude.Value());
  EXPECT_EQ(u.GetRepresentation(), UniformSurcharge::CustomLoading);
  auto fresh = Point(5, 0, 0);
  fresh->LoadDefaults(kApp);
  EXPECT_EQ(fresh->Magnitude().Value(), 100000);
  TRegKey key(TRegRoot::LocalMachine, kApp + "\\Surcharge", KEY_READ);
  EXPECT_TRUE(key.HasValue("PointMagnitude"));
  EXPECT_FALSE(key.HasValue("Magnitude"));
  // Duration and effect are no surcharge defaults.
  EXPECT_FALSE(key.HasValue("Duration"));
  EXPECT_FALSE(key.HasValue("Effect"));
  // Permanent differs from the Variable seen on the other test objects, so a load that touched the
  // duration would be noticed.
  auto permanent = Point(5, 0, 0);
  permanent->Set(Action::Permanent, Action::Favourable);
  permanent->LoadDefaults(kApp);
  EXPECT_EQ(permanent->GetDuration(), Action::Permanent);
}

TEST_F(SurchargeDefaultsTest, SaveLoadFactoryAndRefusedValues) {
  auto area = Area(20000, 1, 2, 3, 4, nullptr, 1.5, 1.25);
  // The interval is 0.1 only while saving and is then moved to 0.25, so reading 0.1 after the load
  // proves that it came from the registry.
  FiniteSurcharge::Interval(Length(0.1));
  area->SaveDefaults(kApp, false);
  FiniteSurcharge::Interval(Length(0.25));
  auto other = Area(1, 0, 0, 1, 1);
  other->LoadDefaults(kApp);
  EXPECT_EQ(other->Magnitude().Value(), 20000);
  EXPECT_EQ(other->OffsetAlong().Value(), 2);
  EXPECT_EQ(other->WidthAlong().Value(), 4);
  EXPECT_EQ(other->Depth().Value(), 1.5);
  EXPECT_EQ(other->Reflection().Value(), 1.25);
  EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.1);  // loading sets the class-wide interval
  // Strips share "Offset" and "Width" with areas.
  auto strip = ParaStrip(1, 0, 1);
  strip->LoadDefaults(kApp);
  EXPECT_EQ(strip->Offset().Value(), 1);
  EXPECT_EQ(strip->Width().Value(), 3);
  // The strip finds the area's offset and width but not its 20000 Pa, so its magnitude falls back
  // to the strip default.
  EXPECT_EQ(strip->Magnitude().Value(), StripSurcharge::def_magnitude.Value());

  // With true, the area's own values are no longer what a load brings back: magnitude and
  // reflection return to the class defaults, and the interval to 0.25.
  area->SaveDefaults(kApp, true);
  other->LoadDefaults(kApp);
  EXPECT_EQ(other->Magnitude().Value(), AreaSurcharge::def_magnitude.Value());
  EXPECT_EQ(other->Reflection().Value(), 2);
  EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.25);

  // A refused stored value: its setter's error; what was loaded before
  // stays, the interval is untouched.
  {
    // The scope closes the key before the load. Depth 3.0 is valid and Interval -1.0 is not, so
    // the load gets part of the way and then throws.
    TRegKey key(TRegRoot::LocalMachine, kApp + "\\Surcharge");
    RegQuantity<Length>(key, "Depth", Length(0.0)).Set(Length(3.0));
    RegQuantity<Length>(key, "Interval", Length(0.0)).Set(Length(-1.0));
  }
  EXPECT_EQ(ThrownText<InvalidInput>([&] { other->LoadDefaults(kApp); }),
            InvalidInput("FiniteSurcharge::Interval", -1.0).what());
  // Loading is not all or nothing: Depth is applied before Interval is refused, so a caller that
  // catches the error holds a partly updated object.
  EXPECT_EQ(other->Depth().Value(), 3.0);
  EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.25);
}

// The symbol sizes are statics shared by all surcharges, and the hit tests rely on the built-in
// ones. They are saved before each test and restored after it.
class SymbolSizeTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    size_ = Surcharge::symbolSize;
    height_ = Surcharge::symbolHeight;
  }
  void TearDown() override {
    Surcharge::symbolSize = size_;
    Surcharge::symbolHeight = height_;
    SettingsTest::TearDown();
  }
  void Store(const char *name, int value) {
    TRegKey key(TRegRoot::LocalMachine, kApp + "\\Surcharge\\Symbol");
    RegValue<int>(key, name, 0).Set(value);
  }
  int size_ = 0, height_ = 0;
};

TEST_F(SymbolSizeTest, RegistrySizesAndRefusedSize) {
  // These first checks hold only if no earlier test has left changed sizes behind.
  EXPECT_EQ(Surcharge::symbolSize, 40);
  EXPECT_EQ(Surcharge::symbolHeight, 120);
  Surcharge::InitializeGraphics(kApp);  // makes the key, changes nothing
  EXPECT_TRUE(TRegKey::Exists(TRegRoot::LocalMachine, kApp + "\\Surcharge\\Symbol"));
  EXPECT_EQ(Surcharge::symbolSize, 40);
  Store("Size", 60);
  Surcharge::InitializeGraphics(kApp);
  EXPECT_EQ(Surcharge::symbolSize, 60);
  EXPECT_EQ(Surcharge::symbolHeight, 120);  // no "Height": the shafts keep their length
  // A refused size raises no error and does not fall back to the built-in 40; the last good value,
  // 60, stays.
  for (int bad : {0, -5}) {
    Store("Size", bad);
    Surcharge::InitializeGraphics(kApp);
    EXPECT_EQ(Surcharge::symbolSize, 60);
  }
  // "Size" still holds the refused -5 at this point, so the two entries are judged separately: a
  // bad size does not keep a valid height from being taken.
  Store("Height", 90);
  Surcharge::InitializeGraphics(kApp);
  EXPECT_EQ(Surcharge::symbolHeight, 90);
}

TEST(SurchargeModuleTest, OneModuleAndTheFactory) {
  EXPECT_EQ(SurchargeDLL::Instance(), SurchargeDLL::Instance());
  EXPECT_EQ(SurchargeDLL::Instance()->GetName(), "surchargelib");
  SurchargeFactory factory;
  EXPECT_EQ(factory.Name(), "Surcharges");
  // The prototypes are not there until this call, so it must come before the loop.
  factory.AddPrototypes();
  int index = 0;
  for (const EngineeringObject *p : factory.Prototypes()) {
    // The type index must equal the prototype's position in the list, counting from 0. The counter
    // therefore ends at the number of kinds, 7.
    EXPECT_EQ(p->TypeIndex(), index++) << p->Type();
    EXPECT_TRUE(factory.Contains(p));
    EXPECT_TRUE(p->IsValid());
    EXPECT_EQ(p->Name(), "");
  }
  EXPECT_EQ(index, 7);
  const auto *uniform = dynamic_cast<const UniformSurcharge *>(factory.Prototypes().front());
  ASSERT_NE(uniform, nullptr);
  EXPECT_EQ(uniform->GetRepresentation(), UniformSurcharge::HALoading);
  // Contains accepts null and answers false. The load and the probe below are engineering objects
  // of other families, which it must also turn away.
  EXPECT_FALSE(factory.Contains(nullptr));
  TestLoad load("load", Force(1.0));
  Probe probe("probe");
  EXPECT_FALSE(factory.Contains(&load));
  EXPECT_FALSE(factory.Contains(&probe));
}

TEST(SurchargeModuleTest, PicturesAndCursorsOfEveryKind) {
  SurchargeFactory factory;
  factory.AddPrototypes();
  for (const EngineeringObject *p : factory.Prototypes()) {
    // The bitmaps come back as raw pointers that the caller must delete, hence the unique_ptr
    // around each.
    std::unique_ptr<TBitmap> large(p->CreateBitmap(true)), small(p->CreateBitmap(false));
    EXPECT_EQ(large->Width(), 56) << p->Type();
    EXPECT_EQ(large->Height(), 56) << p->Type();
    EXPECT_EQ(small->Width(), 20) << p->Type();
    std::unique_ptr<TBitmap> strip(p->CreateIconStrip());
    // The strip is as wide as seven of the 20-pixel small pictures and equally high; the factory's
    // own strip has the same width.
    EXPECT_EQ(strip->Width(), 140);
    EXPECT_EQ(strip->Height(), 20);
  }
  std::unique_ptr<TBitmap> picture(factory.CreateBitmap()), strip(factory.CreateIconStrip());
  EXPECT_EQ(picture->Width(), 20);
  EXPECT_EQ(strip->Width(), 140);
  // Each cursor needs two resources, a .png and a .hot file. Only their presence is checked, not
  // their content.
  for (const char *name : {"cursors/1.png", "cursors/1.hot", "cursors/3.png", "cursors/3.hot"})
    EXPECT_TRUE(SurchargeDLL::Instance()->LoadResource(name).has_value()) << name;
}
