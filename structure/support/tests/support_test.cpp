// The support base: validity, setters that store all or nothing,
// stiffness, registry defaults, the record, and the printed lines and table
// shared by props and anchors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "drawunits.h"
#include "exceptions.h"
#include "record_checks.h"
#include "registry.h"
#include "regvalue.h"
#include "settings_fixture.h"
#include "support.h"
#include "supportdll.h"
#include "supportprintout.h"
#include "units.h"

namespace {

using Length = Support::Length;
using Flexibility = Support::Flexibility;
using Force = Support::Force;

// NaN fails every ordered comparison, so a check written as "reject if below the minimum" lets it
// through; infinity passes any check that has only a lower bound. The tests below feed both.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// The smallest concrete support: a horizontal strut that reads its labels
// from supportlib's own table (which carries none of them: the lines are
// checked with a family's table in proplib and anchorlib).
class Strut : public Support {
 public:
  explicit Strut(StreamableInit i) : Support(i) {}
  // The default arguments equal the values LoadDefaults falls back to, so a test of that fallback
  // has to start from other values.
  Strut(const std::string &name, const Length &depth, const Length &spacing = Length(1.0),
        const Flexibility &c = Flexibility(1e-8), const Force &p = Force(0), bool temporary = true)
      : Support(name, depth, spacing, c, p, temporary) {}
  EngineeringObject *Clone() const override { return new Strut(*this); }
  // The cast to a reference throws std::bad_cast when the other object is not a Strut.
  void Copy(const EngineeringObject &other) override { *this = dynamic_cast<const Strut &>(other); }
  // Names the subkey for the defaults: loading from SOFTWARE\Test uses SOFTWARE\Test\Strut.
  std::string RegistryName() const override { return "Strut"; }
  std::string FileExtension() const override { return "strut"; }
  std::string Type() const override { return "Strut"; }
  TBitmap *CreateBitmap(bool) const override { return nullptr; }
  TBitmap *CreateIconStrip() const override { return nullptr; }
  int TypeIndex() const override { return 0; }
  bool IsAt(const Length &, const Length &) const override { return false; }
  Sheet *CreateUI(const Length &, const std::list<EngineeringObject *> &, bool, TWindow *) override { return nullptr; }
  void PrintDetails(std::ostream &os, const OutputParams &) const override { os << "details"; }
  // Must agree with the name registered below and the one in the handwritten records.
  std::string StreamableName() const override { return "Strut"; }

  // Strut adds no fields, so the base streamer covers the whole record. A null argument gets a
  // blank Strut for the reader to fill.
  static TStreamer *Build(TStreamableBase *obj) {
    return new Support::Streamer(obj ? obj : new Strut(streamableInit));
  }
};

// Constructed during static initialisation, so the name is registered before a test reads a
// record.
const TStreamableClass strutRegistration("Strut", &Strut::Build);

}  // namespace

TEST(Support, ClassDataAsChosen) {
  EXPECT_EQ(Support::def_depth.Value(), 1.0);
  EXPECT_EQ(Support::def_horz_spacing.Value(), 1.0);
  EXPECT_EQ(Support::def_compressibility.Value(), 1e-8);
  EXPECT_EQ(Support::rigidity_threshold.Value(), 1e-12);
  EXPECT_EQ(SupportString(600), "Support");
  EXPECT_EQ(SupportString(601), "Supports");
  // Both calls must give the same pointer: there is one module object, not one per call.
  EXPECT_EQ(SupportDLL::Instance(), SupportDLL::Instance());
}

// Each row is judged twice, by the four IsValid methods together and by the constructor, and the
// two must agree. Depth and pre-stress may be negative, compressibility may be zero, and spacing
// must be above zero. Each invalid row has just one bad value, so a failure points to one rule.
TEST(Support, ValidityOfEachField) {
  Strut s("s", Length(2.0));
  struct Case {
    double depth, spacing, compressibility, preStress;
    bool valid;
  } cases[] = {
      {2, 1, 1e-8, 0, true},      {-1, 1, 1e-8, 0, true},    {0, 1, 0, 0, true},   {2, 1, 1e-8, -5e3, true},
      {NaN, 1, 1e-8, 0, false},   {Inf, 1, 1e-8, 0, false},  {2, 0, 1e-8, 0, false}, {2, -1, 1e-8, 0, false},
      {2, NaN, 1e-8, 0, false},   {2, Inf, 1e-8, 0, false},  {2, 1, -1e-9, 0, false}, {2, 1, Inf, 0, false},
      {2, 1, NaN, 0, false},      {2, 1, 1e-8, NaN, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.depth << " " << c.spacing << " " << c.compressibility << " " << c.preStress);
    const bool ok = s.IsValidDepth(Length(c.depth)) && s.IsValidHorzSpacing(Length(c.spacing)) &&
                    s.IsValidCompressibility(Flexibility(c.compressibility)) && s.IsValidPreStress(Force(c.preStress));
    EXPECT_EQ(ok, c.valid);
    if (c.valid) {
      EXPECT_NO_THROW(Strut("t", Length(c.depth), Length(c.spacing), Flexibility(c.compressibility), Force(c.preStress)));
    } else {
      // The message says Support and not Strut because the base constructor makes the check,
      // before any Strut part exists.
      EXPECT_EQ(ThrownMessage<InvalidObject>([&] {
                  Strut("t", Length(c.depth), Length(c.spacing), Flexibility(c.compressibility), Force(c.preStress));
                }),
                "Invalid object in C'tor: type = Support");
    }
  }
}

// The refused calls pass values that differ from the stored ones, so a partial store would show up
// in the checks that follow.
TEST(Support, SettersStoreAllOrNothing) {
  Strut s("s", Length(2.0), Length(1.5), Flexibility(2e-8), Force(1000), true);
  // The spacing is refused after a good depth: the depth is not stored.
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { s.SetProperties(Length(4.0), Length(0.0), false); }),
            "Invalid input to Support::HorzSpacing: value = 0");
  EXPECT_EQ(s.Depth().Value(), 2.0);
  EXPECT_TRUE(s.IsTemporary());
  // Here the first argument is the bad one, and the good spacing of 2.0 after it must not be
  // stored either.
  EXPECT_THROW(s.SetProperties(Length(NaN), Length(2.0), false), InvalidInput);
  EXPECT_EQ(s.Spacing().Value(), 1.5);
  // The pre-stress is refused after a good compressibility.
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { s.SetStructuralProperties(Flexibility(5e-8), Force(NaN)); }),
            "Invalid input to Support::PreStress: value = nan");
  EXPECT_EQ(s.Compressibility().Value(), 2e-8);
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { s.SetStructuralProperties(Flexibility(-1e-8), Force(0)); }),
            "Invalid input to Support::Compressibility: value = -1e-08");

  // Calls with only valid values store everything, including a negative depth and a negative
  // pre-stress.
  s.SetProperties(Length(-0.5), Length(3.0), false);
  s.SetStructuralProperties(Flexibility(4e-8), Force(-200));
  EXPECT_EQ(s.Depth().Value(), -0.5);
  EXPECT_EQ(s.Spacing().Value(), 3.0);
  EXPECT_TRUE(s.IsPermanent());
  EXPECT_EQ(s.Compressibility().Value(), 4e-8);
  EXPECT_EQ(s.PreStress().Value(), -200);
}

TEST(Support, StiffnessIsTheReciprocalAndRigidSupportsRefuseIt) {
  // A 20 m steel tube of EA = 5 GN: L/EA = 4e-9 m/N, EA/L = 250 MN/m.
  Strut tube("tube", Length(2.0), Length(1.0), Flexibility(20.0 / 5e9));
  EXPECT_FALSE(tube.IsRigid());
  // A tolerance of 1e-3 on 2.5e8 leaves room for rounding in the division and little else.
  EXPECT_NEAR(tube.Stiffness().Value(), 2.5e8, 1e-3);
  Strut rigid("rigid", Length(2.0), Length(1.0), Flexibility(0.0));
  EXPECT_TRUE(rigid.IsRigid());
  // The reciprocal of zero would be infinite, so a rigid support throws and names itself. Callers
  // need to test IsRigid before they ask for the stiffness.
  EXPECT_EQ(ThrownMessage<Exception>([&] { rigid.Stiffness(); }),
            "rigid is a rigid support: its stiffness EA/L has no finite value");
  // The threshold itself is not rigid: 0.99e-12 lies below it and is rigid, while exactly 1e-12
  // still has a stiffness, 1 / 1e-12 = 1e12 N/m, the greatest that can be returned.
  Strut nearly("n", Length(2.0), Length(1.0), Flexibility(0.99e-12));
  EXPECT_TRUE(nearly.IsRigid());
  Strut threshold("t", Length(2.0), Length(1.0), Flexibility(1e-12));
  EXPECT_FALSE(threshold.IsRigid());
  EXPECT_NEAR(threshold.Stiffness().Value(), 1e12, 1);
}

TEST(Support, NodesInclinationAndTolerance) {
  Strut s("s", Length(3.25));
  // The list starts with a node in it, to show that the support appends its depth and keeps what
  // is there.
  std::list<Length> nodes{Length(1.0)};
  s.AddCalculationNodes(nodes);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes.back().Value(), 3.25);
  EXPECT_EQ(s.Inclination().Degrees(), 0.0);
  // Half the symbol size, halved towards zero, in metres.
  EXPECT_DOUBLE_EQ(Support::HitTolerance(20).Value(), 0.1);
  // 21 / 2 gives 10 drawing units, or 0.10 m at 100 units per metre; 35 gives 17, or 0.17 m; a
  // size of 1 gives no tolerance at all.
  EXPECT_DOUBLE_EQ(Support::HitTolerance(21).Value(), 0.1);
  EXPECT_DOUBLE_EQ(Support::HitTolerance(1).Value(), 0.0);
  EXPECT_DOUBLE_EQ(Support::HitTolerance(35).Value(), 0.17);
}

class SupportDefaults : public SettingsTest {};

TEST_F(SupportDefaults, MissingValuesGiveTheClassDefaultsAndTheKeyIsMade) {
  // No value here equals its class default, so each check below proves that loading replaced it.
  Strut s("s", Length(5.0), Length(3.0), Flexibility(3e-8), Force(400), false);
  s.LoadDefaults(std::string("SOFTWARE\\Test"));
  // Loading is not a pure read: it creates the key when there is none.
  EXPECT_TRUE(TRegKey::Exists(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Strut"));
  EXPECT_EQ(s.Depth().Value(), 1.0);
  EXPECT_EQ(s.Spacing().Value(), 1.0);
  EXPECT_EQ(s.Compressibility().Value(), 1e-8);
  EXPECT_EQ(s.PreStress().Value(), 0.0);
  EXPECT_TRUE(s.IsTemporary());
}

TEST_F(SupportDefaults, SavedValuesComeBackAndBadOnesThrow) {
  Strut s("s", Length(5.0), Length(3.0), Flexibility(3e-8), Force(400), false);
  s.SaveDefaults("SOFTWARE\\Test", false);
  Strut t("t", Length(1.0));
  t.LoadDefaults(std::string("SOFTWARE\\Test"));
  EXPECT_EQ(t.Depth().Value(), 5.0);
  EXPECT_EQ(t.Spacing().Value(), 3.0);
  EXPECT_EQ(t.Compressibility().Value(), 3e-8);
  EXPECT_EQ(t.PreStress().Value(), 400.0);
  EXPECT_TRUE(t.IsPermanent());

  // With true the class defaults are written in place of the values of s, so the depth comes back
  // as 1.0 and not 5.0.
  s.SaveDefaults("SOFTWARE\\Test", true);
  t.LoadDefaults(std::string("SOFTWARE\\Test"));
  EXPECT_EQ(t.Depth().Value(), 1.0);
  EXPECT_TRUE(t.IsTemporary());

  {
    // Writes the value directly, past the setters' checks. The block closes this key before
    // LoadDefaults reads it.
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Strut");
    RegValue<double>(key, "HorzSpacing", 1.0).Set(0.0);
  }
  // A missing value falls back to the default, but a bad one that is present throws, with the same
  // message as SetProperties.
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { t.LoadDefaults(std::string("SOFTWARE\\Test")); }),
            "Invalid input to Support::HorzSpacing: value = 0");
}

TEST(SupportRecord, RoundTripsAndRefusesHostileRecords) {
  // These values all differ from the defaults, so a field that was skipped on reading would be
  // noticed.
  Strut s("Strut S1", Length(2.75), Length(4.5), Flexibility(6e-9), Force(-125e3), false);
  s.SetNotes("steel tube");
  const std::string bytes = StreamBytesOf(s);
  auto back = ObjectFromBytes(bytes);
  // The pointer only borrows the object; back still owns it.
  auto *r = dynamic_cast<Strut *>(back.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Name(), "Strut S1");
  EXPECT_EQ(r->Notes(), "steel tube");
  // Exact equality holds only if the record keeps each double in full, with no rounding through
  // text.
  EXPECT_EQ(r->Depth().Value(), 2.75);
  EXPECT_EQ(r->Spacing().Value(), 4.5);
  EXPECT_EQ(r->Compressibility().Value(), 6e-9);
  EXPECT_EQ(r->PreStress().Value(), -125e3);
  EXPECT_TRUE(r->IsPermanent());
  ExpectHostileStreamsRefused(bytes);
}

TEST(SupportRecord, OutOfRangeValuesAreTheStreamError) {
  // Records written by hand, with the fields of a support.
  auto record = [](double depth, double spacing, double compressibility, double preStress, uint32 flag) {
    // The order of these writes is the record's layout and must follow the reader field by field;
    // a swap of two quantities of the same type, such as depth and spacing, would still read
    // without complaint.
    std::string body = BodyBytes([&](opstream &o) {
      o.writeWord32(2);  // the engineering-object part: version, name, notes
      o << std::string("S") << std::string("");
      Length::writeRef(o, Length(depth));
      Length::writeRef(o, Length(spacing));
      Flexibility::writeRef(o, Flexibility(compressibility));
      Force::writeRef(o, Force(preStress));
      o.writeWord32(flag);
    });
    return StreamWithObject("Strut", 1, body);
  };
  // The good record comes first: it proves that the layout is readable, so the throws below come
  // from the one value changed in each.
  auto good = ObjectFromBytes(record(2, 1, 1e-8, 0, 1));
  ASSERT_NE(dynamic_cast<Strut *>(good.get()), nullptr);
  EXPECT_TRUE(dynamic_cast<Strut *>(good.get())->IsTemporary());
  // A value out of range surfaces as a stream error here, not as the InvalidInput that the setters
  // throw.
  EXPECT_THROW(ObjectFromBytes(record(NaN, 1, 1e-8, 0, 1)), TXStreamError);
  EXPECT_THROW(ObjectFromBytes(record(2, 0, 1e-8, 0, 1)), TXStreamError);
  EXPECT_THROW(ObjectFromBytes(record(2, 1, -1e-8, 0, 1)), TXStreamError);
  EXPECT_THROW(ObjectFromBytes(record(2, 1, 1e-8, Inf, 1)), TXStreamError);
  // The flag is checked too: 2 is refused, although C++ would convert any nonzero word to true.
  EXPECT_THROW(ObjectFromBytes(record(2, 1, 1e-8, 0, 2)), TXStreamError);
}

// Drawing units are hundredths of a metre, truncated towards zero; depths
// far outside any drawing are clamped, so that no symbol overflows.
TEST(DrawingUnitsTest, TruncationAndClamping) {
  EXPECT_EQ(DrawingUnits::FromMetres(3.0), 300);
  // -299.9 units become -299; rounding to nearest or down would give -300.
  EXPECT_EQ(DrawingUnits::FromMetres(-2.999), -299);
  EXPECT_EQ(DrawingUnits::FromMetres(0.005), 0);
  EXPECT_EQ(DrawingUnits::FromMetres(1e300), DrawingUnits::Limit);
  EXPECT_EQ(DrawingUnits::FromMetres(-Inf), -DrawingUnits::Limit);
  // NaN has no order, so clamping cannot catch it, and converting it to an integer is undefined in
  // C++; it needs its own result, 0.
  EXPECT_EQ(DrawingUnits::FromMetres(NaN), 0);
  // ToInt takes a value already in drawing units, so there is no factor of 100, only the
  // truncation.
  EXPECT_EQ(DrawingUnits::ToInt(-588.675), -588);
}

TEST_F(SupportDefaults, SymbolSizesOutsideTheirRangeKeepTheCurrentOne) {
  TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Symbol");
  // The size is both input and output: the caller sets the current value, which stays unless an
  // acceptable one is read.
  std::int32_t size = 20;
  DrawingUnits::ReadSymbolSize(key, "Size", size);  // missing
  EXPECT_EQ(size, 20);
  // Zero and MaxSymbol + 1 lie just outside the two ends of the range; none of these may be
  // clamped into it.
  for (std::int32_t stored : {0, -1, DrawingUnits::MaxSymbol + 1}) {
    RegValue<std::int32_t>(key, "Size", 0).Set(stored);
    DrawingUnits::ReadSymbolSize(key, "Size", size);
    EXPECT_EQ(size, 20) << stored;
  }
  // The upper limit itself is accepted, and this also shows that the reads above could have
  // changed the size.
  RegValue<std::int32_t>(key, "Size", 0).Set(DrawingUnits::MaxSymbol);
  DrawingUnits::ReadSymbolSize(key, "Size", size);
  EXPECT_EQ(size, DrawingUnits::MaxSymbol);
}
