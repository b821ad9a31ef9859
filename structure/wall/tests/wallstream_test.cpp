// Stream records of the walls: every kind round trips, older versions are
// read, damaged records give a clear error and no object with a missing
// or shared material.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "boredpilewall.h"
#include "diaphragmwall.h"
#include "sheetpilewall.h"
#include "walltest.h"

namespace {

Length M(double v) { return Length(v); }
using I3 = Quantity<0, 3, 0>;
using Z2 = Quantity<0, 2, 0>;

Wall *ReadWall(const std::string &bytes) {
  imemstream in(bytes);
  Wall *w = nullptr;
  Wall::readPtr(in, w);
  return w;
}

std::string Written(const Wall &w) {
  omemstream o;
  Wall::writePtr(o, &w);
  return o.Buffer();
}

// The engineering-object part (version 2: name, notes), led by its version.
void ObjectPart(opstream &o, const std::string &name) {
  o.writeWord32(2);
  o << name << std::string("notes");
}

// A wall base part of an older version, led by its version word.
void OldWallPart(opstream &o, uint32 version, double height, double upstand, const Material *m) {
  o.writeWord32(version);
  ObjectPart(o, "old");
  o.writeDouble(height);
  o.writeDouble(upstand);
  Material::writePtr(o, m);
  if (version >= 2) SoilStructureInterface::writePtr(o, nullptr);
}

}  // namespace

TEST(WallStream, EveryKindRoundTrips) {
  std::vector<std::unique_ptr<Wall>> walls;
  walls.push_back(std::make_unique<SheetPileWall>("a", M(11), M(1), new Brannock("6P"), nullptr));
  walls.push_back(std::make_unique<SheetPileWall>("a0", M(11), M(1), nullptr, new Steel(Modulus_t(200e9), Density_t(7800))));
  walls.push_back(std::make_unique<SecantPileWall>("b", M(12), M(0), M(0.9), M(0.8), nullptr));
  walls.push_back(std::make_unique<ContiguousPileWall>("c", M(13), M(0.5), M(0.6), M(0.9), nullptr));
  auto king = std::make_unique<KingPostWall>("d", M(14), M(0), M(0.5), M(4), nullptr);
  king->Section("UC 254");
  walls.push_back(std::move(king));
  walls.push_back(std::make_unique<DiaphragmWall>("e", M(15), M(0), M(1.2), new CustomMaterial(Modulus_t(20e9), Density_t(2300))));
  walls.push_back(std::make_unique<CustomWall>("f", M(16), M(0), M(0.7), M(0.6), I3(0.02), Z2(0.05), nullptr));
  auto *i = new CustomSoilStructureInterface;
  i->FrictionRatio(Ratio_t(0.4), ActiveFailure());
  walls[3]->SetInterface(i);
  // Writing looks the sheet-pile section up in the delivered database;
  // reading takes its values from the record.
  for (const auto &w : walls) {
    SCOPED_TRACE(w->Name());
    const std::string bytes = Written(*w);
    std::unique_ptr<Wall> r(ReadWall(bytes));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Type(), w->Type());
    EXPECT_EQ(r->Name(), w->Name());
    EXPECT_EQ(r->Notes(), w->Notes());
    EXPECT_EQ(r->Height(), w->Height());
    EXPECT_EQ(r->Upstand(), w->Upstand());
    EXPECT_EQ(r->GetMaterial()->Key(), w->GetMaterial()->Key());
    EXPECT_EQ(r->YoungsModulus(), w->YoungsModulus());
    EXPECT_EQ(r->Density(), w->Density());
    EXPECT_EQ(r->HasInterface(), w->HasInterface());
    if (dynamic_cast<SheetPileWall *>(w.get())) {
      auto *s = static_cast<SheetPileWall *>(r.get());
      const SheetPileSection *was = static_cast<SheetPileWall &>(*w).Section();
      ASSERT_EQ(s->Section() != nullptr, was != nullptr);
      if (was) EXPECT_EQ(s->Section()->Name(), was->Name());
      if (was) EXPECT_EQ(s->Section()->ClassName(), "Brannock");
    } else {
      EXPECT_EQ(r->Area(), w->Area());
      EXPECT_EQ(r->Inertia(), w->Inertia());
      EXPECT_EQ(r->SectionModulus(), w->SectionModulus());
      EXPECT_EQ(r->Thickness(), w->Thickness());
    }
    EXPECT_EQ(Written(*r), bytes);
    ExpectHostileStreamsRefused(bytes, [](const std::string &b) { delete ReadWall(b); });
  }
  std::unique_ptr<Wall> r(ReadWall(Written(*walls[3])));
  auto *ri = dynamic_cast<const CustomSoilStructureInterface *>(r->GetInterface());
  ASSERT_NE(ri, nullptr);
  EXPECT_EQ(ri->FrictionRatio(ActiveFailure()).Value(), 0.4);
  std::unique_ptr<Wall> k(ReadWall(Written(*walls[4])));
  EXPECT_EQ(static_cast<KingPostWall &>(*k).Section(), "UC 254");
  EXPECT_EQ(static_cast<KingPostWall &>(*k).PostSteel().Key(), "Steel");
}

// Version 2 held height and upstand as raw doubles; version 1 had no
// interface either.
TEST(WallStream, OlderWallVersions) {
  Concrete c(Modulus_t(31e9), Density_t(2450));
  for (uint32 version : {1u, 2u}) {
    SCOPED_TRACE(version);
    std::string body = BodyBytes([&](opstream &o) {
      OldWallPart(o, version, 9.5, 0.25, &c);
      Length::writeRef(o, M(0.9));
    });
    std::unique_ptr<Wall> w(ReadWall(StreamWithObject("DiaphragmWall", 2, body)));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Name(), "old");
    EXPECT_EQ(w->Notes(), "notes");
    EXPECT_EQ(w->Height(), M(9.5));
    EXPECT_EQ(w->Upstand(), M(0.25));
    EXPECT_EQ(w->YoungsModulus(), Modulus_t(31e9));
    EXPECT_EQ(static_cast<DiaphragmWall &>(*w).Width(), M(0.9));
    EXPECT_FALSE(w->HasInterface());
    std::ostringstream os;
    w->PrintProperties(os, OutputParams(M(0), true));
    EXPECT_TRUE(Contains(os.str(), "Soil-structure Interface:\nAs specified in design standard\n"));
  }
  // A diaphragm record of version 1: the width as a raw double.
  std::string v1 = BodyBytes([&](opstream &o) {
    OldWallPart(o, 2, 9.5, 0.25, &c);
    o.writeDouble(1.1);
  });
  std::unique_ptr<Wall> d(ReadWall(StreamWithObject("DiaphragmWall", 1, v1)));
  EXPECT_EQ(static_cast<DiaphragmWall &>(*d).Width(), M(1.1));
}

TEST(WallStream, OlderBoredPileAndCustomVersions) {
  Concrete c;
  // Secant version 1: diameter and spacing as raw doubles; the same values
  // as version 2.
  std::string v1 = BodyBytes([&](opstream &o) {
    OldWallPart(o, 2, 10, 0, &c);
    o.writeDouble(1.05);
    o.writeDouble(0.9);
  });
  std::unique_ptr<Wall> s(ReadWall(StreamWithObject("SecantPileWall", 1, v1)));
  ASSERT_NE(dynamic_cast<SecantPileWall *>(s.get()), nullptr);
  SecantPileWall now("s", M(10), M(0), M(1.05), M(0.9), nullptr);
  EXPECT_EQ(static_cast<BoredPileWall &>(*s).Diameter(), now.Diameter());
  EXPECT_EQ(static_cast<BoredPileWall &>(*s).Spacing(), now.Spacing());
  EXPECT_EQ(s->Area(), now.Area());
  // Custom version 2: four raw doubles.
  std::string v2 = BodyBytes([&](opstream &o) {
    OldWallPart(o, 2, 10, 0, &c);
    for (double v : {0.7, 0.65, 0.025, 0.07}) o.writeDouble(v);
  });
  std::unique_ptr<Wall> u2(ReadWall(StreamWithObject("CustomWall", 2, v2)));
  EXPECT_EQ(u2->Thickness(), M(0.7));
  EXPECT_EQ(u2->SectionModulus(), Z2(0.07));
  // Custom version 1: width and area, a material of its own (read and
  // dropped), then inertia and modulus.
  Steel dropped;
  std::string v1c = BodyBytes([&](opstream &o) {
    OldWallPart(o, 1, 10, 0, &c);
    o.writeDouble(0.7);
    o.writeDouble(0.65);
    Material::writePtr(o, &dropped);
    o.writeDouble(0.025);
    o.writeDouble(0.07);
  });
  const std::string bytes = StreamWithObject("CustomWall", 1, v1c);
  std::unique_ptr<Wall> u1(ReadWall(bytes));
  ASSERT_NE(u1, nullptr);
  EXPECT_EQ(u1->Thickness(), M(0.7));
  EXPECT_EQ(u1->Area(), M(0.65));
  EXPECT_EQ(u1->Inertia(), I3(0.025));
  EXPECT_EQ(u1->SectionModulus(), Z2(0.07));
  EXPECT_EQ(u1->GetMaterial()->Key(), "Concrete");
  ExpectHostileStreamsRefused(bytes, [](const std::string &b) { delete ReadWall(b); });
}

// A record holding what the setters refuse is a stream error naming the
// field: a non-finite or out-of-range depth of toe or upstand, a pile size
// outside the kind's ranges (a spacing of 0 would make area and stiffness
// infinite), a panel or custom width that is not positive and finite.
TEST(WallStream, ValuesTheSettersRefuseAreStreamErrors) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  Concrete c;
  struct Case {
    const char *what, *cls;
    uint32 version;
    double height, upstand;
    std::vector<double> size;  // the kind's raw doubles after the base part
    const char *field;         // a word of the message
  };
  const std::vector<Case> cases = {
      {"height NaN", "DiaphragmWall", 1, nan, 0, {1.0}, "depth of toe"},
      {"height inf", "DiaphragmWall", 1, inf, 0, {1.0}, "depth of toe"},
      {"height 0", "DiaphragmWall", 1, 0, 0, {1.0}, "depth of toe"},
      {"height -5", "SecantPileWall", 1, -5, 0, {1.05, 0.9}, "depth of toe"},
      {"height 50.01", "ContiguousPileWall", 1, 50.01, 0, {0.6, 0.9}, "depth of toe"},
      {"upstand -0.01", "DiaphragmWall", 1, 10, -0.01, {1.0}, "upstand"},
      {"upstand inf", "CustomWall", 2, 10, inf, {0.7, 0.65, 0.025, 0.07}, "upstand"},
      {"panel width NaN", "DiaphragmWall", 1, 10, 0, {nan}, "panel width"},
      {"panel width inf", "DiaphragmWall", 1, 10, 0, {inf}, "panel width"},
      {"panel width 0", "DiaphragmWall", 1, 10, 0, {0.0}, "panel width"},
      {"panel width -1", "DiaphragmWall", 1, 10, 0, {-1.0}, "panel width"},
      {"secant spacing 0", "SecantPileWall", 1, 10, 0, {1.05, 0.0}, "pile spacing"},
      {"secant spacing above diameter", "SecantPileWall", 1, 10, 0, {0.6, 0.9}, "pile spacing"},
      {"contiguous spacing 0", "ContiguousPileWall", 1, 10, 0, {0.6, 0.0}, "pile spacing"},
      {"contiguous diameter NaN", "ContiguousPileWall", 1, 10, 0, {nan, 0.9}, "pile diameter"},
      {"pile diameter 0", "SecantPileWall", 1, 10, 0, {0.0, 0.0}, "pile diameter"},
      {"custom width 0", "CustomWall", 2, 10, 0, {0.0, 0.65, 0.025, 0.07}, "width"},
      {"custom width inf", "CustomWall", 2, 10, 0, {inf, 0.65, 0.025, 0.07}, "width"},
      {"custom area NaN", "CustomWall", 2, 10, 0, {0.7, nan, 0.025, 0.07}, "area"},
      {"custom inertia -1", "CustomWall", 2, 10, 0, {0.7, 0.65, -1, 0.07}, "inertia"},
      {"custom modulus 0", "CustomWall", 2, 10, 0, {0.7, 0.65, 0.025, 0}, "modulus"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    std::string body = BodyBytes([&](opstream &o) {
      OldWallPart(o, 2, k.height, k.upstand, &c);
      for (double v : k.size) o.writeDouble(v);
    });
    const std::string text =
        ThrownMessage<TXStreamError>([&] { delete ReadWall(StreamWithObject(k.cls, k.version, body)); });
    EXPECT_TRUE(Contains(text, k.field)) << text;
  }
  // The same records with sound values read (the bounds themselves are
  // allowed).
  for (double h : {1.0, 50.0}) {
    std::string body = BodyBytes([&](opstream &o) {
      OldWallPart(o, 2, h, 0, &c);
      o.writeDouble(0.5);
    });
    std::unique_ptr<Wall> w(ReadWall(StreamWithObject("DiaphragmWall", 1, body)));
    EXPECT_EQ(w->Height(), M(h));
    EXPECT_TRUE(w->IsValid());
  }
  // A wall of the current version written with an unchecked height.
  const SecantPileWall nanWall("n", M(nan), M(0), M(1.05), M(0.9), nullptr);
  EXPECT_THROW(delete ReadWall(Written(nanWall)), TXStreamError);
}

// A damaged record without a material gives the wall its kind's default;
// a material that a second wall refers to is not shared by the two.
TEST(WallStream, MissingAndSharedMaterials) {
  std::string noMaterial = BodyBytes([&](opstream &o) {
    OldWallPart(o, 2, 10, 0, nullptr);
    SheetPileSection::writePtr(o, nullptr);
  });
  std::unique_ptr<Wall> s(ReadWall(StreamWithObject("SheetPileWall", 1, noMaterial)));
  ASSERT_NE(s->GetMaterial(), nullptr);
  EXPECT_EQ(s->GetMaterial()->Key(), "Steel");
  EXPECT_EQ(s->YoungsModulus(), Modulus_t(210e9));

  DiaphragmWall a("a", M(10), M(0), M(1), nullptr);
  omemstream o;
  Wall::writePtr(o, &a);  // objects: 1 the wall, 2 and 3 its lengths, 4 its material
  std::string second = BodyBytes([](opstream &p) {
    p.writeWord32(3);
    ObjectPart(p, "b");
    Length::writeRef(p, M(10));
    Length::writeRef(p, M(0));
    p.writeByte(2);  // a reference to object 4
    p.writeWord32(4);
    SoilStructureInterface::writePtr(p, nullptr);
    Length::writeRef(p, M(0.8));
  });
  const std::string r = StreamWithObject("DiaphragmWall", 2, second).substr(omemstream().Size());
  o.writeBytes(r.data(), r.size());
  imemstream in(o.Buffer());
  Wall *w1 = nullptr, *w2 = nullptr;
  Wall::readPtr(in, w1);
  Wall::readPtr(in, w2);
  std::unique_ptr<Wall> o1(w1), o2(w2);
  ASSERT_NE(w2, nullptr);
  EXPECT_NE(w1->GetMaterial(), w2->GetMaterial());
  EXPECT_EQ(w2->GetMaterial()->Key(), "Concrete");
}

TEST(WallStream, RecordOfAnotherFamilyIsRefused) {
  Steel s;
  omemstream o;
  Material::writePtr(o, &s);
  imemstream in(o.Buffer());
  Wall *w = nullptr;
  EXPECT_THROW(Wall::readPtr(in, w), TXStreamError);
  EXPECT_EQ(w, nullptr);
}
