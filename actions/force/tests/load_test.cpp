// Loads on the wall: their effect at a level (statics worked by hand),
// validity, printed lines, registry defaults and records of both versions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "exceptions.h"
#include "load.h"
#include "loaddll.h"
#include "record_checks.h"
#include "registry.h"
#include "regvalue.h"
#include "settings_fixture.h"

namespace {

using Length = Load::Length;
using LineForce = Load::LineForce;
using LineMoment = Load::LineMoment;

const double NaN = std::numeric_limits<double>::quiet_NaN();
const auto P = Action::Permanent;
const auto V = Action::Variable;
const auto F = Action::Favourable;
const auto U = Action::Unfavourable;

Length m(double v) { return Length(v); }
LineForce kNm(double v) { return LineForce(v * 1e3); }       // kN/m
LineMoment kNmm(double v) { return LineMoment(v * 1e3); }    // kN m/m

std::string Printed(const EngineeringObject &obj, const OutputParams &params) {
  std::ostringstream os;
  obj.PrintProperties(os, params);
  return os.str();
}

}  // namespace

// Axial force, shear force and bending moment that each load applies to the
// wall at a level: zero above the load, in full at and below it (statics of
// a line load on a beam: a force P at lever arm e gives the couple P e; a
// shear H gives H (z - d) below it).
TEST(LoadStatics, EffectAtALevel) {
  VerticalForce down("vf", kNm(100), m(3), m(0.5), V, U);
  VerticalForce up("up", kNm(-100), m(2), m(0.3), V, U);
  VerticalForce inside("in", kNm(100), m(2), m(-0.3), V, U);
  Shear shear("h", kNm(100), m(2), V, U);
  Shear atDatum("h0", kNm(40), m(0), V, U);
  Moment sagging("m", kNmm(-500), m(1), V, U);
  struct Case {
    const Load *load;
    double level;
    double force, shear, moment;  // kN/m, kN/m, kN m/m
  } cases[] = {
      {&down, 2.99, 0, 0, 0},       {&down, 3, 100, 0, 50},     {&down, 10, 100, 0, 50},
      {&up, 2, -100, 0, -30},       {&up, 5, -100, 0, -30},     {&up, 1.99, 0, 0, 0},
      {&inside, 5, 100, 0, -30},    {&shear, 2, 0, 100, 0},     {&shear, 4.5, 0, 100, 250},
      {&shear, 1, 0, 0, 0},         {&atDatum, 0, 0, 40, 0},    {&atDatum, 3, 0, 40, 120},
      {&atDatum, -1, 0, 0, 0},      {&sagging, 0.5, 0, 0, 0},   {&sagging, 1, 0, 0, -500},
      {&sagging, 7, 0, 0, -500},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.load->Name() << " at " << c.level << " m");
    EXPECT_NEAR(c.load->ForceAt(m(c.level)).Value(), c.force * 1e3, 1e-6);
    EXPECT_NEAR(c.load->ShearAt(m(c.level)).Value(), c.shear * 1e3, 1e-6);
    EXPECT_NEAR(c.load->MomentAt(m(c.level)).Value(), c.moment * 1e3, 1e-6);
  }
  // Zero answers carry no unit symbol.
  EXPECT_EQ(down.ShearAt(m(5)).Units(), "");
  EXPECT_EQ(sagging.ForceAt(m(5)).Units(), "");
}

TEST(LoadStatics, NodesTypesAndHash) {
  VerticalForce vf("vf", kNm(100), m(-1.5), m(0), V, U);
  Shear h("h", kNm(100), m(2), V, U);
  Moment mo("m", kNmm(500), m(1), V, U);
  std::list<Length> nodes;
  vf.AddCalculationNodes(nodes);
  h.AddCalculationNodes(nodes);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes.front().Value(), -1.5);  // above the datum: accepted
  EXPECT_EQ(nodes.back().Value(), 2.0);
  EXPECT_EQ(vf.Type(), "Vertical Force");
  EXPECT_EQ(h.Type(), "Shear");
  EXPECT_EQ(mo.Type(), "Moment");
  EXPECT_EQ(vf.DefaultName(), "Imposed Load");
  EXPECT_EQ((std::vector<int>{vf.TypeIndex(), h.TypeIndex(), mo.TypeIndex()}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(vf.TypeHash(), h.TypeHash());
  EXPECT_EQ(h.TypeHash(), mo.TypeHash());
  EXPECT_EQ(vf.RegistryName(), "Load");
  EXPECT_EQ(vf.FileExtension(), "load");
  EXPECT_EQ(vf.GetDropCursor(), (ResourceCursor{LoadDLL::Instance(), 1}));
  EXPECT_EQ(vf.GetCopyCursor(), (ResourceCursor{LoadDLL::Instance(), 3}));
}

TEST(LoadValidity, SettersAndConstructors) {
  VerticalForce vf("vf", kNm(100), m(3), m(0), V, U);
  Shear h("h", kNm(100), m(2), V, U);
  Moment mo("m", kNmm(500), m(1), V, U);
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { vf.Magnitude(kNm(0)); }),
            "Invalid input to VerticalForce::Magnitude: value = 0");
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { h.Magnitude(kNm(0)); }), "Invalid input to Shear::Magnitude: value = 0");
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { mo.Magnitude(kNmm(0)); }),
            "Invalid input to Moment::Magnitude: value = 0");
  EXPECT_EQ(vf.Magnitude().Value(), 100e3);
  EXPECT_THROW(h.Magnitude(LineForce(NaN)), InvalidInput);
  EXPECT_THROW(mo.Magnitude(LineMoment(std::numeric_limits<double>::infinity())), InvalidInput);
  h.Magnitude(kNm(-0.001));
  EXPECT_EQ(h.Magnitude().Value(), -1.0);
  // Every finite depth and offset; not NaN, which would become a node.
  vf.Depth(m(-4));
  vf.Offset(m(-2));
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { vf.Depth(Length(NaN)); }), "Invalid input to Load::Depth: value = nan");
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { vf.Offset(Length(NaN)); }),
            "Invalid input to VerticalForce::Offset: value = nan");
  EXPECT_EQ(vf.Depth().Value(), -4.0);
  // Constructors accept a zero magnitude, refuse what is not a number.
  EXPECT_NO_THROW(Shear("z", kNm(0), m(1), V, U));
  EXPECT_EQ(ThrownMessage<InvalidObject>([&] { VerticalForce("x", kNm(1), Length(NaN), m(0), V, U); }),
            "Invalid object in C'tor: type = Load");
  EXPECT_EQ(ThrownMessage<InvalidObject>([&] { VerticalForce("x", kNm(1), m(1), Length(NaN), V, U); }),
            "Invalid object in C'tor: type = VerticalForce");
  EXPECT_EQ(ThrownMessage<InvalidObject>([&] { Moment("x", LineMoment(NaN), m(1), V, U); }),
            "Invalid object in C'tor: type = Moment");
}

TEST(LoadCopy, CopyAndCloneKeepEverything) {
  VerticalForce a("a", kNm(12), m(3), m(0.4), P, F);
  a.SetNotes("crane");
  VerticalForce b("b", kNm(1), m(1), m(0), V, U);
  b.Copy(a);
  EXPECT_EQ(b.Name(), "a");
  EXPECT_EQ(b.Notes(), "crane");
  EXPECT_EQ(b.Magnitude().Value(), 12e3);
  EXPECT_EQ(b.Offset().Value(), 0.4);
  EXPECT_EQ(b.Depth().Value(), 3.0);
  EXPECT_EQ(b.GetDuration(), P);
  EXPECT_EQ(b.GetEffect(), F);
  Shear h("h", kNm(5), m(1), V, U);
  EXPECT_THROW(h.Copy(a), std::bad_cast);
  EXPECT_EQ(h.Name(), "h");
  std::unique_ptr<EngineeringObject> clone(a.Clone());
  EXPECT_EQ(dynamic_cast<VerticalForce &>(*clone).Offset().Value(), 0.4);
}

TEST(LoadPrinting, PropertiesAndDetails) {
  VerticalForce vf("VF1", kNm(100), m(2), m(0.5), V, U);
  EXPECT_EQ(Printed(vf, OutputParams(m(10), true)),
            "Name = VF1\nType = Vertical Force\nDuration = Variable\nEffect = Unfavourable\n"
            "Depth = 2 m\nLevel = 8 mOD\nMagnitude = 100 kN/m\nOffset = 0.5 m\n");
  std::ostringstream details;
  vf.PrintDetails(details, OutputParams(m(10), true));
  EXPECT_EQ(details.str(), "Magnitude = 100 kN/m, Offset = 0.5 m");

  // A moment per metre run prints in kNm/m (ft-kip/ft imperial), not as
  // a force.
  Moment mo("M1", kNmm(500), m(1), P, F);
  const std::string si = Printed(mo, OutputParams(m(0), true));
  EXPECT_NE(si.find("\nMagnitude = 500 kNm/m\n"), std::string::npos) << si;
  // 500 kN m/m / 4.44822 kN m/m per ft-kip/ft = 112.404.
  const std::string imperial = Printed(mo, OutputParams(m(0), false));
  EXPECT_NE(imperial.find("\nMagnitude = 112.404 ft-kip/ft\n"), std::string::npos) << imperial;
  Shear h("H1", kNm(-20), m(4), V, U);
  EXPECT_NE(Printed(h, OutputParams(m(0), true)).find("\nMagnitude = -20 kN/m\n"), std::string::npos);
  std::ostringstream none;
  h.PrintDetails(none, OutputParams());
  EXPECT_EQ(none.str(), "");
}

class LoadDefaults : public SettingsTest {};

TEST_F(LoadDefaults, MissingValuesGiveClassDefaultsAndBadOnesThrow) {
  VerticalForce vf("vf", kNm(7), m(3), m(0.2), P, F);
  vf.LoadDefaults(std::string("SOFTWARE\\Test"));
  EXPECT_TRUE(TRegKey::Exists(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Load"));
  EXPECT_EQ(vf.Magnitude().Value(), 100e3);
  EXPECT_EQ(vf.Offset().Value(), 0.0);
  EXPECT_EQ(vf.Depth().Value(), 0.0);
  EXPECT_EQ(vf.GetDuration(), V);

  Moment mo("m", kNmm(-20), m(5), P, F);
  mo.SaveDefaults("SOFTWARE\\Test", false);
  Moment back("b", kNmm(1), m(0), V, U);
  back.LoadDefaults(std::string("SOFTWARE\\Test"));
  EXPECT_EQ(back.Magnitude().Value(), -20e3);
  EXPECT_EQ(back.Depth().Value(), 5.0);
  mo.SaveDefaults("SOFTWARE\\Test", true);
  back.LoadDefaults(std::string("SOFTWARE\\Test"));
  EXPECT_EQ(back.Magnitude().Value(), 500e3);

  {
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Load");
    RegValue<double>(key, "Shear", 1.0).Set(0.0);
    RegValue<double>(key, "Depth", 0.0).Set(6.5);
  }
  Shear h("h", kNm(3), m(1), V, U);
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { h.LoadDefaults(std::string("SOFTWARE\\Test")); }),
            "Invalid input to Shear::Magnitude: value = 0");
  EXPECT_EQ(h.Depth().Value(), 6.5);  // read before the magnitude
  EXPECT_EQ(h.Magnitude().Value(), 3e3);
}

TEST_F(LoadDefaults, SymbolSizesFromTheRegistry) {
  Load::symbolSize = 80;
  Load::symbolLength = 200;
  Load::InitializeGraphics("SOFTWARE\\Test");
  EXPECT_TRUE(TRegKey::Exists(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Load"));
  EXPECT_EQ(Load::symbolSize, 80);
  EXPECT_EQ(Load::symbolLength, 200);
  {
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Load");
    RegValue<std::int32_t>(key, "SymbolSize", 0).Set(120);
    RegValue<std::int32_t>(key, "SymbolLength", 0).Set(0);
  }
  Load::InitializeGraphics("SOFTWARE\\Test");
  EXPECT_EQ(Load::symbolSize, 120);
  EXPECT_EQ(Load::symbolLength, 200);  // 0 keeps the size
  {
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Load");
    RegValue<std::int32_t>(key, "SymbolSize", 0).Set(-5);
  }
  Load::InitializeGraphics("SOFTWARE\\Test");
  EXPECT_EQ(Load::symbolSize, 120);
  Load::symbolSize = 80;
}

TEST(LoadRecord, EachKindRoundTripsAndRefusesHostileStreams) {
  VerticalForce vf("VF", kNm(-75), m(2.5), m(-0.25), P, F);
  vf.SetNotes("n");
  Shear h("H", kNm(30), m(-1), V, U);
  Moment mo("M", kNmm(500), m(6), Action::Accidental, F);
  for (const Load *load : std::initializer_list<const Load *>{&vf, &h, &mo}) {
    SCOPED_TRACE(load->Name());
    const std::string bytes = StreamBytesOf(*load);
    auto back = ObjectFromBytes(bytes);
    const Load *r = dynamic_cast<const Load *>(back.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->StreamableName(), load->StreamableName());
    EXPECT_EQ(r->Name(), load->Name());
    EXPECT_EQ(r->Notes(), load->Notes());
    EXPECT_EQ(r->Depth().Value(), load->Depth().Value());
    EXPECT_EQ(r->MagnitudeValue(), load->MagnitudeValue());
    EXPECT_EQ(r->GetDuration(), load->GetDuration());
    EXPECT_EQ(r->GetEffect(), load->GetEffect());
    ExpectHostileStreamsRefused(bytes);
  }
  auto back = ObjectFromBytes(StreamBytesOf(vf));
  EXPECT_EQ(dynamic_cast<VerticalForce &>(*back).Offset().Value(), -0.25);
}

namespace {

// A version-1 load record: a version-1 action part (its version word, the
// version-1 engineering-object part, the old magnitude in kN, duration,
// effect), then the depth as a bare double.
void WriteOldLoad(opstream &o, const std::string &name, double kN, double depth) {
  o.writeWord32(1);  // action part version
  o.writeWord32(1);  // engineering-object part version: the name only
  o << name;
  o.writeDouble(kN);
  o << std::int32_t(0) << std::int32_t(1);
  o.writeDouble(depth);
}

}  // namespace

TEST(LoadRecord, VersionOneRecordsTakeTheOldMagnitude) {
  // A shear of version 1 has no version word before its load part.
  const std::string shear = StreamWithObject("Shear", 1, BodyBytes([](opstream &o) { WriteOldLoad(o, "H", 100, 4.0); }));
  auto h = ObjectFromBytes(shear);
  auto *s = dynamic_cast<Shear *>(h.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Name(), "H");
  EXPECT_EQ(s->Magnitude().Value(), 100e3);
  EXPECT_EQ(s->Depth().Value(), 4.0);
  EXPECT_EQ(s->Depth().Units(), "");
  EXPECT_EQ(s->GetDuration(), Action::Permanent);
  EXPECT_EQ(s->GetEffect(), Action::Unfavourable);

  const std::string moment = StreamWithObject("Moment", 1, BodyBytes([](opstream &o) { WriteOldLoad(o, "M", -250, 1.5); }));
  auto mo = ObjectFromBytes(moment);
  ASSERT_NE(dynamic_cast<Moment *>(mo.get()), nullptr);
  EXPECT_EQ(dynamic_cast<Moment &>(*mo).Magnitude().Value(), -250e3);

  // A vertical force of version 1 has one, then the offset as a double.
  const std::string force = StreamWithObject("VerticalForce", 1, BodyBytes([](opstream &o) {
    o.writeWord32(1);
    WriteOldLoad(o, "V", 60, 2.0);
    o.writeDouble(0.75);
  }));
  auto vf = ObjectFromBytes(force);
  auto *v = dynamic_cast<VerticalForce *>(vf.get());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Magnitude().Value(), 60e3);
  EXPECT_EQ(v->Offset().Value(), 0.75);
  EXPECT_EQ(v->Depth().Value(), 2.0);
  ExpectHostileStreamsRefused(force);

  // A depth that is not a number is damage.
  const std::string nanDepth = StreamWithObject("Shear", 1, BodyBytes([](opstream &o) { WriteOldLoad(o, "H", 1, NaN); }));
  EXPECT_THROW(ObjectFromBytes(nanDepth), TXStreamError);
}

// A number the class refuses (one that is not finite) is the stream error
// naming the class and the field, in records of both versions; the edges
// of the ranges (a zero magnitude, which the constructors take, a depth or
// an offset far above the datum) still read, into valid loads.
TEST(LoadRecord, RefusedNumbersNameTheClassAndTheField) {
  const double inf = std::numeric_limits<double>::infinity();
  const VerticalForce vf("VF", kNm(-75), m(2.5), m(-0.25), P, F);
  const Shear h("H", kNm(30), m(-1), V, U);
  const Moment mo("M", kNmm(500), m(6), Action::Accidental, F);
  // Today's record of a load with the one double that holds the good value
  // changed.
  auto changed = [](const Load &load, double good, double bad) {
    return WithDoubleReplaced(StreamBytesOf(load), good, bad);
  };
  auto oldShear = [](double kN, double depth) {
    return StreamWithObject("Shear", 1, BodyBytes([&](opstream &o) { WriteOldLoad(o, "H", kN, depth); }));
  };
  auto oldMoment = [](double kN, double depth) {
    return StreamWithObject("Moment", 1, BodyBytes([&](opstream &o) { WriteOldLoad(o, "M", kN, depth); }));
  };
  auto oldForce = [](double kN, double offset) {
    return StreamWithObject("VerticalForce", 1, BodyBytes([&](opstream &o) {
                              o.writeWord32(1);
                              WriteOldLoad(o, "V", kN, 2.0);
                              o.writeDouble(offset);
                            }));
  };
  const struct {
    std::string bytes;
    const char *field;
  } bad[] = {
      {changed(vf, -75e3, NaN), "VerticalForce: magnitude"},
      {changed(vf, -0.25, inf), "VerticalForce: offset"},
      {changed(vf, 2.5, -inf), "Load: depth"},
      {changed(h, 30e3, inf), "Shear: magnitude"},
      {changed(h, -1, NaN), "Load: depth"},
      {changed(mo, 500e3, -inf), "Moment: magnitude"},
      {oldShear(1, NaN), "Load: depth"},
      {oldShear(NaN, 1), "Shear: magnitude"},
      {oldMoment(inf, 1), "Moment: magnitude"},
      {oldForce(60, -inf), "VerticalForce: offset"},
      {oldForce(NaN, 0.75), "VerticalForce: magnitude"},
  };
  for (const auto &b : bad) {
    SCOPED_TRACE(b.field);
    std::string text;
    try {
      ObjectFromBytes(b.bytes);
      ADD_FAILURE() << "read";
    } catch (const TXStreamError &e) {
      text = e.what();
    }
    EXPECT_NE(text.find(b.field), std::string::npos) << text;
  }
  const std::string edges[] = {changed(vf, -75e3, 0),      changed(h, 30e3, 0),    changed(mo, 500e3, 0),
                               changed(vf, -0.25, -1e300), changed(h, -1, -1e300), oldShear(0, 0),
                               oldForce(0, 1e300)};
  for (const std::string &bytes : edges) {
    std::unique_ptr<TStreamableBase> obj;
    EXPECT_NO_THROW(obj = ObjectFromBytes(bytes));
    const Load *load = dynamic_cast<const Load *>(obj.get());
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->IsValid()) << load->StreamableName();
  }
}
