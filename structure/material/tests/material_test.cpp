// Materials: the accepted ranges, the kind chosen for a modulus, setters,
// registry defaults, printouts and stream records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

#include "material.h"
#include "registry.h"
#include "regvalue.h"
#include "streamcheck.h"

namespace {

// Whole numbers of this size times 1e9 are exact in a double, so the tests can compare moduli for
// equality.
Modulus_t GPa(double v) { return Modulus_t(v * 1e9); }
Density_t KgM3(double v) { return Density_t(v); }

std::string Printed(const Material &m, bool si) {
  std::ostringstream os;
  // PrintProperties uses just the si flag of these parameters, so the zero length has no effect on
  // the text.
  m.PrintProperties(os, OutputParams(Quantity<0, 1, 0>(0.0), si));
  return os.str();
}

}  // namespace

// Values of EN 1993-1-1 3.2.6, EN 1992-1-1 Table 3.1 (C30/37) and
// EN 1991-1-1 Annex A.
TEST(Material, DefaultsAreTheCodeValues) {
  Steel s;
  Concrete c;
  CustomMaterial m;
  EXPECT_EQ(s.YoungsModulus().Value(), 210e9);
  EXPECT_EQ(s.Density().Value(), 7850.0);
  EXPECT_EQ(Steel::defDensity.Value(), 7850.0);
  EXPECT_EQ(c.YoungsModulus().Value(), 33e9);
  EXPECT_EQ(c.Density().Value(), 2400.0);
  EXPECT_EQ(Concrete::defDensity.Value(), 2400.0);
  EXPECT_TRUE(m.IsValid());
  EXPECT_EQ(s.Key(), "Steel");
  EXPECT_EQ(c.Key(), "Concrete");
  EXPECT_EQ(m.Key(), "CustomMaterial");
  EXPECT_EQ(s.Type(), "Steel");
  EXPECT_EQ(c.Type(), "Concrete");
  EXPECT_EQ(m.Type(), "Custom Material");
}

TEST(Material, RangesHoldTheirBoundsAndDoNotOverlap) {
  Steel s;
  Concrete c;
  CustomMaterial m;
  struct Case {
    // A reference to the base, so each row reaches its kind's limits through the virtual
    // functions.
    const Material &m;
    double gpa;
    bool ok;
  } cases[] = {
      {s, 190, true}, {s, 220, true}, {s, 189.99, false}, {s, 220.01, false}, {s, 60, false},
      {c, 5, true},   {c, 60, true},  {c, 4.99, false},   {c, 60.01, false},  {c, 190, false},
      {m, 1e-9, true}, {m, 1000, true}, {m, 0, false},    {m, -1, false},
  };
  for (const Case &k : cases)
    EXPECT_EQ(k.m.IsValidYoungsModulus(GPa(k.gpa)), k.ok) << k.m.Key() << " " << k.gpa << " GPa";
  // With separate ranges, the order in which the import tries steel and concrete cannot change
  // which of them accepts a modulus.
  EXPECT_LT(Concrete::maxYoungsModulus, Steel::minYoungsModulus);
  // The custom kind has the widest limits, so what it refuses here is refused for not being
  // finite, or for being negative.
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_FALSE(m.IsValidYoungsModulus(Modulus_t(bad)));
    EXPECT_FALSE(m.IsValidDensity(Density_t(bad)));
  }
  EXPECT_TRUE(s.IsValidDensity(KgM3(7500)));
  EXPECT_TRUE(s.IsValidDensity(KgM3(8100)));
  EXPECT_FALSE(s.IsValidDensity(KgM3(2400)));
  EXPECT_TRUE(c.IsValidDensity(KgM3(1500)));
  EXPECT_FALSE(c.IsValidDensity(KgM3(7850)));
}

// The import of old job files: steel, then concrete, then custom.
TEST(Material, JobImportChoosesTheKindByModulus) {
  // The 1 GPa row lies below concrete's 5 GPa and so falls through to custom.
  struct Case {
    double gpa, density;
    const char *key;
  } cases[] = {
      {205, 7850, "Steel"}, {30, 2400, "Concrete"}, {1, 1000, "CustomMaterial"},
      {205, 2400, "CustomMaterial"},  // a steel modulus with a density steel refuses
  };
  for (const Case &k : cases) {
    std::unique_ptr<Material> m(Material::CreateForModulus(GPa(k.gpa), KgM3(k.density)));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Key(), k.key) << k.gpa;
    EXPECT_EQ(m->YoungsModulus(), GPa(k.gpa));
    EXPECT_EQ(m->Density(), KgM3(k.density));
  }
  // Zero fails every kind's modulus check, so the loop runs out. In the next case concrete accepts
  // 30 GPa, but -1 is refused as a density by concrete and by custom.
  EXPECT_EQ(Material::CreateForModulus(GPa(0), KgM3(1000)), nullptr);
  EXPECT_EQ(Material::CreateForModulus(GPa(30), KgM3(-1)), nullptr);
}

TEST(Material, SettersAndConstructorsRefuseValuesOutsideTheRange) {
  Steel s;
  EXPECT_TRUE(Contains(ThrownMessage<InvalidInput>([&] { s.YoungsModulus(GPa(30)); }),
                       "Material::YoungsModulus"));
  EXPECT_TRUE(Contains(ThrownMessage<InvalidInput>([&] { s.Density(KgM3(2400)); }), "Material::Density"));
  // Both refused calls must have left the defaults untouched.
  EXPECT_EQ(s.YoungsModulus(), GPa(210));
  EXPECT_EQ(s.Density(), KgM3(7850));
  s.YoungsModulus(GPa(200));
  EXPECT_EQ(s.YoungsModulus(), GPa(200));
  EXPECT_THROW(Steel(GPa(30), KgM3(7850)), InvalidObject);
  EXPECT_THROW(Concrete(GPa(210), KgM3(2400)), InvalidObject);
  // Zero equals custom's lower density limit and is still refused, because a value has to be above
  // zero.
  EXPECT_THROW(CustomMaterial(GPa(1), KgM3(0)), InvalidObject);
  Concrete c(GPa(35), KgM3(2500));
  EXPECT_EQ(c.YoungsModulus(), GPa(35));
}

TEST(Material, ClonesAreIndependentCopiesOfTheSameKind) {
  Concrete c(GPa(35), KgM3(2500));
  // Clone returns a new object that the caller must delete, hence the unique_ptr.
  std::unique_ptr<Material> k(c.Clone());
  EXPECT_NE(dynamic_cast<Concrete *>(k.get()), nullptr);
  EXPECT_EQ(k->YoungsModulus(), GPa(35));
  // Changing the clone and then reading the original shows that they share no state.
  k->YoungsModulus(GPa(40));
  EXPECT_EQ(c.YoungsModulus(), GPa(35));
  Concrete d;
  d = c;
  EXPECT_EQ(d.Density(), KgM3(2500));
}

TEST(Material, PrintsTypeDensityAndModulus) {
  Steel s;
  // Streams print six significant digits by default, which is why the imperial text below expects
  // 490.059 and 1.95801e+06.
  EXPECT_EQ(Printed(s, true), "Type = Steel\nDensity = 7850 kg/m^3\nYoung's modulus = 210 GPa\n");
  // 7850 / 16.0184633739601 lb/ft^3; 210e9 / 107251.8 tonf/ft^2.
  EXPECT_EQ(Printed(s, false),
            "Type = Steel\nDensity = 490.059 lb/ft^3\nYoung's modulus = 1.95801e+06 tonf/ft^2\n");
}

// The fixture points the settings at a temporary file, so nothing stored here outlasts the test.
TEST_F(RegistryTest, MaterialDefaultsUnderTheCallersKey) {
  TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Wall");
  Steel s(GPa(200), KgM3(7800));
  s.SaveDefaults(key);
  Steel t;
  t.LoadDefaults(key);
  EXPECT_EQ(t.YoungsModulus(), GPa(200));
  EXPECT_EQ(t.Density(), KgM3(7800));
  Concrete c;  // its own value names: untouched by the steel's
  // No concrete values are stored under this key, so the load falls back on the object's own 33
  // GPa.
  c.LoadDefaults(key);
  EXPECT_EQ(c.YoungsModulus(), GPa(33));
  // s still holds 200 GPa, so reading back 210 proves that the constants were written and not the
  // object's values.
  s.SaveFactoryDefaults(key);
  t.LoadDefaults(key);
  EXPECT_EQ(t.YoungsModulus(), GPa(210));
  // A stored value the kind refuses raises the setter's exception.
  RegQuantity<Modulus_t>(key, "SteelYoungsModulus", GPa(0)).Set(GPa(30));
  // 30 GPa lies below steel's 190 GPa, so the setter throws during the load.
  EXPECT_THROW(t.LoadDefaults(key), InvalidInput);
}

TEST(MaterialStream, EveryKindRoundTripsByPointerAndInPlace) {
  std::unique_ptr<Material> kinds[] = {std::make_unique<Steel>(GPa(200), KgM3(7800)),
                                       std::make_unique<Concrete>(GPa(28), KgM3(2350)),
                                       std::make_unique<CustomMaterial>(GPa(1.5), KgM3(900))};
  for (auto &m : kinds) {
    omemstream out;
    Material::writePtr(out, m.get());
    Material::writePtr(out, m.get());  // written once, then referred to
    Material::writePtr(out, nullptr);
    imemstream in(out.Buffer());
    Material *a = nullptr, *b = nullptr, *c = nullptr;
    Material::readPtr(in, a);
    Material::readPtr(in, b);
    Material::readPtr(in, c);
    // Only a is owned: b points to the same object, and a second owner would delete it twice.
    std::unique_ptr<Material> owned(a);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(a->Key(), m->Key());
    EXPECT_EQ(a->YoungsModulus(), m->YoungsModulus());
    EXPECT_EQ(a->Density(), m->Density());
  }
  // t starts with steel's defaults, so finding 195 GPa and 7700 kg/m^3 in it shows that the read
  // filled the existing object.
  Steel s(GPa(195), KgM3(7700)), t;
  omemstream out;
  Steel::writeRef(out, s);
  imemstream in(out.Buffer());
  Steel::readRef(in, t);
  EXPECT_EQ(t.YoungsModulus(), GPa(195));
  EXPECT_EQ(t.Density(), KgM3(7700));
}

TEST(MaterialStream, RecordOfAnotherClassIsRefused) {
  // An embedded steel record that holds a concrete.
  Concrete c;
  Steel s;
  omemstream ref;
  Concrete::writeRef(ref, c);
  imemstream rin(ref.Buffer());
  // The record names Concrete while the target is a Steel, and the read must fail instead of
  // filling it.
  EXPECT_THROW(Steel::readRef(rin, s), TXStreamError);
  // A material pointer that holds a length.
  Quantity<0, 1, 0> length(1.0);
  omemstream q;
  q.writeObjectPointer(&length);
  imemstream qin(q.Buffer());
  // Null before the call as well as after, so the last check shows that the failed read handed out
  // no pointer.
  Material *m = nullptr;
  EXPECT_THROW(Material::readPtr(qin, m), TXStreamError);
  EXPECT_EQ(m, nullptr);
}

TEST(MaterialStream, TruncatedAndDamagedRecords) {
  Concrete c(GPa(28), KgM3(2350));
  omemstream out;
  Material::writePtr(out, &c);
  // The callback is the reader under test: it gets a byte string, builds a stream over it and
  // reads one material pointer.
  ExpectHostileStreamsRefused(out.Buffer(), [](const std::string &bytes) {
    imemstream in(bytes);
    Material *m = nullptr;
    Material::readPtr(in, m);
    // Frees the material of a read that succeeds; deleting null does nothing.
    delete m;
  });
}
