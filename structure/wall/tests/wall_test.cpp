// Walls: section properties of every kind against closed forms and a
// numerical integration, the limits of their values, copies, clones,
// registry defaults and printed properties.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "boredpilewall.h"
#include "diaphragmwall.h"
#include "registry.h"
#include "regvalue.h"
#include "sheetpilewall.h"
#include "wallfactory.h"
#include "walltest.h"

namespace {

const double pi = 3.14159265358979323846;
using I3 = Quantity<0, 3, 0>;
using Z2 = Quantity<0, 2, 0>;
Length M(double v) { return Length(v); }

// A row of circular piles of diameter D at spacing s, cut across the
// wall: at a distance y from the centre line each pile is 2 sqrt(R^2 -
// y^2) wide, and the piles of a spacing s cover no more than s of it. So
// per metre run A = (1/s) int min(2c, s) dy and I = (1/s) int y^2 min(2c,
// s) dy, here by Simpson's rule on 20000 strips.
void IntegratePiles(double D, double s, double &A, double &I) {
  const int n = 20000;
  const double R = D / 2, h = D / n;
  A = I = 0;
  for (int k = 0; k <= n; ++k) {
    const double y = -R + k * h;
    // At the two ends y is R only up to rounding, so R * R - y * y can come out slightly below
    // zero; without the max, sqrt would give NaN and spoil both sums.
    const double c = std::sqrt(std::max(0.0, R * R - y * y));
    // The cap matters where piles overlap. With D = 1.05 and s = 0.9 the pile is 1.05 wide at its
    // centre line, but only 0.9 of that belongs to one spacing.
    const double width = std::min(2 * c, s);
    // Simpson weights: 1 at both ends, 4 at odd points, 2 at the even points between them.
    const double w = (k == 0 || k == n) ? 1 : (k % 2 ? 4 : 2);
    A += w * width;
    I += w * y * y * width;
  }
  // h / 3 completes Simpson's rule, and dividing by s turns the value for one pile into one per
  // metre run.
  A *= h / 3 / s;
  I *= h / 3 / s;
}

}  // namespace

TEST(WallSections, EveryKindAgainstClosedFormsAndIntegration) {
  struct Case {
    std::unique_ptr<Wall> wall;
    double t, A, I, Z, tol;
  };
  const double D = 1.05;
  std::vector<Case> cases;
  // Secant defaults: s/D = 0.857142..., theta = 2 acos(s/D) = 1.08220 rad.
  cases.push_back({std::make_unique<SecantPileWall>("s", M(10), M(0), M(D), M(0.9), nullptr), D, 0.90111,
                   0.065388, 0.12455, 5e-5});
  // s = D: the full circle, pi D^2 / (4 s) = pi D / 4 and pi D^3 / 64.
  cases.push_back({std::make_unique<SecantPileWall>("s", M(10), M(0), M(D), M(D), nullptr), D, pi * D / 4,
                   pi * D * D * D / 64, pi * D * D / 32, 1e-12});
  // Piles that do not overlap are full circles shared over the spacing. With s = 1.2, A = pi D^2 /
  // (4 x 1.2), I = pi D^4 / (64 x 1.2), and Z = I / (D / 2) = pi D^3 / (32 x 1.2), which give the
  // divisors 4.8, 76.8 and 38.4.
  cases.push_back({std::make_unique<ContiguousPileWall>("c", M(10), M(0), M(D), M(1.2), nullptr), D,
                   pi * D * D / 4.8, pi * std::pow(D, 4) / 76.8, pi * std::pow(D, 3) / 38.4, 1e-12});
  // King post: 0.6 m piles at 3 m, A = pi 0.36 / 12.
  cases.push_back({std::make_unique<KingPostWall>("k", M(10), M(0), M(0.6), M(3.0), nullptr), 0.6, 0.0942478,
                   pi * std::pow(0.6, 4) / 192, pi * std::pow(0.6, 3) / 96, 1e-7});
  // Diaphragm 1.0 m: w, w^3/12, w^2/6.
  cases.push_back({std::make_unique<DiaphragmWall>("d", M(10), M(0), M(1.0), nullptr), 1.0, 1.0, 1.0 / 12,
                   1.0 / 6, 0});
  // The width 0.6 has no exact binary form, so the order of the multiplications can change the
  // last bit; hence 1e-15 here, where the 1.0 m panel is held to a tolerance of 0.
  cases.push_back({std::make_unique<DiaphragmWall>("d", M(10), M(0), M(0.6), nullptr), 0.6, 0.6, 0.6 * 0.6 * 0.6 / 12,
                   0.6 * 0.6 / 6, 1e-15});
  // A custom wall keeps an area that does not match its width.
  cases.push_back({std::make_unique<CustomWall>("u", M(10), M(0), M(0.75), M(0.5), I3(0.02), Z2(0.04), nullptr), 0.75,
                   0.5, 0.02, 0.04, 0});
  for (const Case &k : cases) {
    SCOPED_TRACE(k.wall->Type());
    // A tolerance of 0 asks for exact equality: the thickness is a stored size, not a computed
    // one.
    EXPECT_NEAR(k.wall->Thickness().Value(), k.t, 0);
    EXPECT_NEAR(k.wall->Area().Value(), k.A, k.tol);
    EXPECT_NEAR(k.wall->Inertia().Value(), k.I, k.tol);
    EXPECT_NEAR(k.wall->SectionModulus().Value(), k.Z, k.tol);
    // Bored piles are checked a second time by a route that shares no formula with the table. For
    // the overlapping secant case this is also the tighter test, 1e-6 relative against 5e-5
    // absolute on rounded constants. The section modulus is checked by the table alone.
    if (auto *b = dynamic_cast<BoredPileWall *>(k.wall.get())) {
      double A, I;
      IntegratePiles(b->Diameter().Value(), b->Spacing().Value(), A, I);
      EXPECT_NEAR(b->Area().Value(), A, 1e-6 * A);
      EXPECT_NEAR(b->Inertia().Value(), I, 1e-6 * I);
    }
  }
  // EI and Rho follow from the material and the toe depth alone.
  DiaphragmWall d("d", M(10), M(1), M(1.0), nullptr);
  // I = 1.0^3 / 12 per metre run and the default concrete has E = 33 GPa, so EI = 2.75e9.
  EXPECT_DOUBLE_EQ(d.EI().Value(), 33e9 / 12);
  // 1e4 is the toe depth of 10 to the fourth power. The upstand of 1 stays out of it; counting it
  // would give 11^4 = 14641.
  EXPECT_DOUBLE_EQ(d.Rho().Value(), 1e4 / (33e9 / 12));
}

TEST(WallSections, SpacingLimitsAtTheirEdges) {
  SecantPileWall secant("s", M(10), M(0), M(1.05), M(0.9), nullptr);
  ContiguousPileWall contiguous("c", M(10), M(0), M(1.05), M(1.2), nullptr);
  KingPostWall king("k", M(10), M(0), M(0.6), M(3.0), nullptr);
  struct Case {
    const BoredPileWall &wall;
    double s;
    bool ok;
  } cases[] = {
      {secant, 0.1, true},      {secant, 0.09, false},     {secant, 1.05, true},     {secant, 1.06, false},
      {contiguous, 1.05, true}, {contiguous, 4.725, true}, {contiguous, 1.04, false}, {contiguous, 4.73, false},
      {king, 2.7, true},        {king, 10, true},          {king, 2.69, false},      {king, 10.01, false},
  };
  for (const Case &k : cases) EXPECT_EQ(k.wall.IsValidSpacing(M(k.s)), k.ok) << k.wall.Type() << " " << k.s;
  for (double d : {0.15, 2.1}) EXPECT_TRUE(secant.IsValidDiameter(M(d)));
  for (double d : {0.149, 2.11}) EXPECT_FALSE(secant.IsValidDiameter(M(d)));
  // A constructor given a bad size throws InvalidObject, whereas the setters further down throw
  // InvalidInput. Callers that catch one type do not thereby catch the other.
  EXPECT_THROW(SecantPileWall("s", M(10), M(0), M(1.05), M(1.1), nullptr), InvalidObject);
  EXPECT_THROW(ContiguousPileWall("c", M(10), M(0), M(1.05), M(1.0), nullptr), InvalidObject);
  EXPECT_THROW(KingPostWall("k", M(10), M(0), M(0.6), M(2.0), nullptr), InvalidObject);
  EXPECT_THROW(DiaphragmWall("d", M(10), M(0), M(0.49), nullptr), InvalidObject);
  EXPECT_THROW(CustomWall("u", M(10), M(0), M(0.75), M(0), I3(0.02), Z2(0.04), nullptr), InvalidObject);
  DiaphragmWall d("d", M(10), M(0), M(1.0), nullptr);
  for (double w : {0.5, 1.5}) EXPECT_NO_THROW(d.Width(M(w)));
  // The message names the class and the setter, so a change to either name shows up here.
  for (double w : {0.49, 1.51}) EXPECT_TRUE(Contains(ThrownMessage<InvalidInput>([&] { d.Width(M(w)); }),
                                                     "DiaphragmWall::Width"));
  CustomWall u("u", M(10), M(0), M(0.75), M(0.5), I3(0.02), Z2(0.04), nullptr);
  // Zero is refused as well as negative values for the four custom properties, since each must be
  // greater than zero.
  EXPECT_TRUE(Contains(ThrownMessage<InvalidInput>([&] { u.Width(M(0)); }), "CustomWall::Width"));
  EXPECT_TRUE(Contains(ThrownMessage<InvalidInput>([&] { u.Area(M(0)); }), "CustomWall::Area"));
  EXPECT_TRUE(Contains(ThrownMessage<InvalidInput>([&] { u.Inertia(I3(0)); }), "CustomWall::Inertia"));
  EXPECT_TRUE(Contains(ThrownMessage<InvalidInput>([&] { u.SectionModulus(Z2(-1)); }), "CustomWall::SectionModulus"));
  // The refused area of 0 above was not stored.
  EXPECT_EQ(u.Area(), M(0.5));
}

// Size checks both values against the new diameter before it stores
// either, so a refused spacing leaves the wall as it was.
TEST(WallSections, SizeChangesNothingWhenItRefuses) {
  SecantPileWall w("s", M(10), M(0), M(1.05), M(0.9), nullptr);
  // Both values are bad here: 0.1 is below the least diameter of 0.15, and a spacing of 0.5
  // exceeds it. The message names the diameter, so that is checked first.
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { w.Size(M(0.1), M(0.5)); }),
            "Invalid input to BoredPileWall::Size: diameter = 0.1");
  // 1.2 is a valid diameter by itself and only the spacing of 2 fails, so the checks below would
  // find 1.2 if the diameter were stored too early.
  EXPECT_EQ(ThrownMessage<InvalidInput>([&] { w.Size(M(1.2), M(2.0)); }),
            "Invalid input to BoredPileWall::Size: spacing = 2");
  EXPECT_EQ(w.Diameter(), M(1.05));
  EXPECT_EQ(w.Spacing(), M(0.9));
  // A spacing that only the new diameter allows.
  w.Size(M(0.6), M(0.55));
  EXPECT_EQ(w.Diameter(), M(0.6));
  EXPECT_EQ(w.Spacing(), M(0.55));
  EXPECT_TRUE(w.IsValid());
  EXPECT_NO_THROW(w.Area());
}

TEST(Walls, HeightUpstandHitTestAndNodes) {
  DiaphragmWall w("d", M(10), M(1), M(1.0), nullptr);
  for (double h : {1.0, 50.0}) EXPECT_NO_THROW(w.Height(M(h)));
  // NaN compares false with both bounds, so a test of the form h < 1 || h > 50 would let it
  // through; the setter has to refuse it too.
  for (double h : {0.99, 50.01, std::nan("")})
    EXPECT_TRUE(Contains(ThrownMessage<InvalidInput>([&] { w.Height(M(h)); }), "Wall::Height"));
  EXPECT_NO_THROW(w.Upstand(M(0)));
  // Upstand has a lower limit of 0 but is not held to the 50 m that bounds the height.
  EXPECT_NO_THROW(w.Upstand(M(60)));
  EXPECT_TRUE(Contains(ThrownMessage<InvalidInput>([&] { w.Upstand(M(-0.01)); }), "Wall::Upstand"));
  // The accepted calls above left the wall at height 50 and upstand 60, so both are set again
  // before the hit tests.
  w.Height(M(10));
  w.Upstand(M(1));
  // The second coordinate is positive upwards: the wall runs from +1 at the top of the upstand to
  // -10 at the toe, both ends included. Across the wall the half width is 0.5, and the faces
  // themselves do not count as hits.
  EXPECT_TRUE(w.IsAt(M(0), M(1)));
  EXPECT_TRUE(w.IsAt(M(0.49), M(-10)));
  EXPECT_FALSE(w.IsAt(M(0), M(1.01)));
  EXPECT_FALSE(w.IsAt(M(0), M(-10.01)));
  EXPECT_FALSE(w.IsAt(M(0.5), M(0)));
  EXPECT_FALSE(w.IsAt(M(-0.5), M(0)));
  std::list<Length> nodes;
  w.AddCalculationNodes(nodes);
  // Nodes are depths, positive downwards, so the top of the upstand is -1 here where IsAt has it
  // at +1.
  EXPECT_EQ(nodes, (std::list<Length>{M(-1), M(10)}));
  EXPECT_EQ(w.Rho(), DiaphragmWall("d", M(10), M(0), M(1.0), nullptr).Rho());
  // The constructors do not check height; IsValid does.
  EXPECT_FALSE(DiaphragmWall("d", M(0.5), M(0), M(1.0), nullptr).IsValid());
}

TEST(Walls, DefaultMaterialsAndTypes) {
  SheetPileWall sp("a", M(10), M(0), nullptr, nullptr);
  SecantPileWall sc("b", M(10), M(0), M(1.05), M(0.9), nullptr);
  ContiguousPileWall co("c", M(10), M(0), M(1.05), M(1.2), nullptr);
  KingPostWall kp("d", M(10), M(0), M(0.6), M(3), nullptr);
  DiaphragmWall di("e", M(10), M(0), M(1), nullptr);
  CustomWall cu("f", M(10), M(0), M(0.75), M(0.75), CustomWall::def_inertia, CustomWall::def_modulus, nullptr);
  // This order is the type index, not the order of declaration above: secant is declared before
  // contiguous but has index 2. The loop compares each position with TypeIndex, and only index 0,
  // the sheet pile, defaults to steel.
  const Wall *walls[] = {&sp, &co, &sc, &di, &kp, &cu};
  const char *types[] = {"Sheet Pile Wall", "Contiguous Pile Wall", "Secant Pile Wall",
                         "Diaphragm Wall",  "King Post Wall",       "Custom Wall"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(walls[i]->TypeIndex(), i);
    EXPECT_EQ(walls[i]->Type(), types[i]);
    EXPECT_EQ(walls[i]->GetMaterial()->Key(), i == 0 ? "Steel" : "Concrete");
    EXPECT_FALSE(walls[i]->HasInterface());
    EXPECT_EQ(walls[i]->DefaultName(), "Retaining Wall");
    EXPECT_EQ(walls[i]->RegistryName(), "Wall");
  }
  // A king post wall holds two materials: the concrete from GetMaterial and the steel of its
  // posts.
  EXPECT_EQ(kp.PostSteel().Key(), "Steel");
  EXPECT_EQ(kp.Section(), "Unknown");
  // The custom defaults are those of a solid section 0.75 wide: 0.75^3 / 12 = 0.03515625 and
  // 0.75^2 / 6 = 0.09375.
  EXPECT_DOUBLE_EQ(CustomWall::def_inertia.Value(), 0.03515625);
  EXPECT_DOUBLE_EQ(CustomWall::def_modulus.Value(), 0.09375);
  WallFactory f;
  EXPECT_EQ(f.Name(), "Retaining Walls");
  EXPECT_TRUE(f.Contains(&kp));
  EXPECT_FALSE(f.Contains(nullptr));
  f.AddPrototype(new DiaphragmWall(di));
  EXPECT_EQ(f.Prototypes().size(), 1u);
}

TEST(Walls, CopiesOwnTheirMaterialInterfaceAndSection) {
  SecantPileWall a("a", M(10), M(0), M(1.05), M(0.9), new Concrete(Modulus_t(30e9), Density_t(2500)));
  a.SetInterface(new CustomSoilStructureInterface);
  std::unique_ptr<Wall> b(static_cast<Wall *>(a.Clone()));
  EXPECT_NE(b->GetMaterial(), a.GetMaterial());
  EXPECT_NE(b->GetInterface(), a.GetInterface());
  EXPECT_EQ(b->YoungsModulus(), Modulus_t(30e9));
  // Changing the original after cloning shows that the clone's stiffness is its own and not
  // reached through a shared material.
  a.YoungsModulus(Modulus_t(40e9));
  EXPECT_EQ(b->YoungsModulus(), Modulus_t(30e9));
  // Copying a wall without an interface removes the copy's own.
  SecantPileWall c("c", M(10), M(0), M(1.05), M(0.9), nullptr);
  b->Copy(c);
  EXPECT_FALSE(b->HasInterface());
  EXPECT_EQ(b->Name(), "c");
  // Copy works only between walls of one kind; a diaphragm wall copied into a secant wall throws
  // std::bad_cast.
  EXPECT_THROW(b->Copy(DiaphragmWall("d", M(10), M(0), M(1), nullptr)), std::bad_cast);
  // Self-assignment must not drop the interface before copying it, or the wall would lose its own.
  a = a;
  EXPECT_TRUE(a.HasInterface());
  a.SetInterface(nullptr);
  EXPECT_FALSE(a.HasInterface());
  // A null material leaves no wall without one.
  a.SetMaterial(nullptr);
  EXPECT_EQ(a.GetMaterial()->Key(), "Concrete");
  // The clone at another height; a refused height makes no clone (and
  // leaks none).
  std::unique_ptr<Wall> deeper(c.CloneWithHeight(M(20)));
  EXPECT_EQ(deeper->Height(), M(20));
  EXPECT_EQ(c.Height(), M(10));
  // The call throws before delete runs; the delete is there to free the clone should the height
  // ever be accepted.
  EXPECT_TRUE(Contains(ThrownMessage<InvalidInput>([&] { delete c.CloneWithHeight(M(0.5)); }), "Wall::Height"));

  SheetPileWall s("s", M(10), M(0), nullptr, nullptr);
  // Without a section the properties are zero, not an error, so a wall can exist before its
  // section is chosen.
  EXPECT_EQ(s.Thickness(), M(0));
  EXPECT_EQ(s.Area(), M(0));
  EXPECT_EQ(s.Inertia(), I3(0));
  EXPECT_EQ(s.SectionModulus(), Z2(0));
  s.SetPileSection(new Ostrel("WH6"));
  s.SetPileSection(new Brannock("1P"));
  EXPECT_EQ(s.Section()->Name(), "1P");
}

TEST_F(DatabaseTest, SheetPileWallTakesItsSectionsProperties) {
  UseLibraryDatabase();
  // An Ostrel made without a name is the WH25, as the name read back below shows.
  auto *w = new SheetPileWall("s", M(10), M(0), new Ostrel(), nullptr);
  std::unique_ptr<Wall> clone(static_cast<Wall *>(w->Clone()));
  delete w;  // the clone has its own section
  EXPECT_DOUBLE_EQ(clone->Thickness().Value(), 0.451);
  // The library values are in centimetres: 199.7 cm^2, 56375 cm^4 and 2500 cm^3 per metre, scaled
  // by 1e-4, 1e-8 and 1e-6. They agree with each other, as 56375 / (45.1 / 2) = 2500.
  EXPECT_DOUBLE_EQ(clone->Area().Value(), 199.7e-4);
  EXPECT_DOUBLE_EQ(clone->Inertia().Value(), 56375e-8);
  EXPECT_DOUBLE_EQ(clone->SectionModulus().Value(), 2500e-6);
  EXPECT_DOUBLE_EQ(clone->EI().Value(), 210e9 * 56375e-8);
  // Out and in again, with no database: the section's loaded values stay.
  omemstream out;
  // The record is written while the library database is still in use and read after it has been
  // replaced, so the values read back have to come from the record.
  Wall::writePtr(out, clone.get());
  WriteDatabase("");
  imemstream in(out.Buffer());
  Wall *back = nullptr;
  Wall::readPtr(in, back);
  // Ownership is taken before the ASSERT, which returns from the test when it fails.
  std::unique_ptr<Wall> owned(back);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(static_cast<SheetPileWall *>(back)->Section()->Name(), "WH25");
  EXPECT_DOUBLE_EQ(back->SectionModulus().Value(), 2500e-6);
  // An unknown section name is accepted by the constructor; the error comes only when a property
  // is asked for.
  SheetPileWall missing("m", M(10), M(0), new Ostrel("WH99"), nullptr);
  EXPECT_EQ(ThrownMessage<Exception>([&] { missing.Inertia(); }), "Sheet pile section not in database");
}

TEST_F(RegistryTest, EveryKindsDefaults) {
  const std::string app = "SOFTWARE\\Test";
  SecantPileWall s("s", M(12), M(1), M(0.8), M(0.7), nullptr);
  s.SaveDefaults(app, false);
  // All four values differ from those saved, so each check below proves a load.
  SecantPileWall t("t", M(5), M(0), M(1.05), M(0.9), nullptr);
  t.LoadDefaults(app);
  EXPECT_EQ(t.Height(), M(12));
  EXPECT_EQ(t.Upstand(), M(1));
  EXPECT_EQ(t.Diameter(), M(0.8));
  EXPECT_EQ(t.Spacing(), M(0.7));
  // Each kind has its own names under the one key "Wall".
  KingPostWall k("k", M(10), M(0), M(0.7), M(4), nullptr);
  k.LoadDefaults(app);
  // The secant's 0.8 is not picked up, and the wall does not keep its own 0.7 either: a missing
  // value falls back to the kind's default. Height is stored under a name common to the kinds, so
  // 12 does arrive.
  EXPECT_EQ(k.Diameter(), KingPostWall::def_diameter);
  EXPECT_EQ(k.Spacing(), KingPostWall::def_spacing);
  EXPECT_EQ(k.Height(), M(12));
  // With true, the wall's own values are no longer what is loaded: s still holds 0.8 and 12, yet t
  // goes from those to 1.05 and 5.
  s.SaveDefaults(app, true);
  t.LoadDefaults(app);
  EXPECT_EQ(t.Diameter(), M(1.05));
  EXPECT_EQ(t.Height(), M(5));
  CustomWall c("c", M(10), M(0), M(0.5), M(0.4), I3(0.01), Z2(0.02), nullptr);
  c.SaveDefaults(app, false);
  CustomWall d("d", M(10), M(0), M(0.75), M(0.75), I3(0.03), Z2(0.09), nullptr);
  d.LoadDefaults(app);
  EXPECT_EQ(d.Width(), M(0.5));
  EXPECT_EQ(d.Area(), M(0.4));
  EXPECT_EQ(d.Inertia(), I3(0.01));
  EXPECT_EQ(d.SectionModulus(), Z2(0.02));
  DiaphragmWall e("e", M(10), M(0), M(0.8), nullptr);
  e.SaveDefaults(app, false);
  DiaphragmWall f("f", M(10), M(0), M(1.0), nullptr);
  f.LoadDefaults(app);
  EXPECT_EQ(f.Width(), M(0.8));
  // A stored pair that breaks the kind's limits raises the setter's
  // message.
  TRegKey key(TRegRoot::LocalMachine, app + "\\Wall");
  // The value is written straight to the key, past the setter's checks. A spacing of 0.5 is less
  // than a contiguous wall's diameter allows, so loading must fail and leave the spacing at 1.2.
  RegQuantity<Length>(key, "ContiguousPileSpacing", M(0)).Set(M(0.5));
  ContiguousPileWall g("g", M(10), M(0), M(1.05), M(1.2), nullptr);
  EXPECT_TRUE(Contains(ThrownMessage<InvalidInput>([&] { g.LoadDefaults(app); }), "spacing = 0.5"));
  EXPECT_EQ(g.Spacing(), M(1.2));
}

TEST(Walls, PrintsItsProperties) {
  DiaphragmWall d("Quay wall", M(12.5), M(0.5), M(0.8), nullptr);
  std::ostringstream os;
  d.PrintProperties(os, OutputParams(M(0), true));
  // Section values are printed in centimetres with six significant digits: 0.8 m^2 is 8000 cm^2,
  // 0.8^3 / 12 = 0.0426667 m^4 is 4.26667e+06 cm^4, and 0.8^2 / 6 = 0.106667 m^3 is 106667 cm^3.
  EXPECT_EQ(os.str(),
            "Name = Quay wall\nType = Diaphragm Wall\nDepth of toe = 12.5 m\nUpstand = 0.5 m\nWidth = 0.8 m\n"
            "Sectional area = 8000 cm^2/m\nMoment of inertia = 4.26667e+06 cm^4/m\nSection modulus = 106667 cm^3/m\n"
            "Material:\nType = Concrete\nDensity = 2400 kg/m^3\nYoung's modulus = 33 GPa\n"
            "Soil-structure Interface:\nAs specified in design standard\n");
  SecantPileWall s("Pile wall", M(10), M(0), M(1.05), M(0.9), nullptr);
  s.SetInterface(new CustomSoilStructureInterface);
  std::ostringstream ps;
  // The false flag selects feet: 1.05 / 0.3048 = 3.44488. PrintSize ends without a newline.
  s.PrintSize(ps, OutputParams(M(0), false));
  EXPECT_EQ(ps.str(), "Diameter = 3.44488 ft\nSpacing = 2.95276 ft");
  std::ostringstream is;
  s.PrintProperties(is, OutputParams(M(0), true));
  EXPECT_TRUE(Contains(is.str(), "Soil-structure Interface:\nCustom Interface\nFriction ratio")) << is.str();
  SheetPileWall none("n", M(10), M(0), nullptr, nullptr);
  std::ostringstream ns;
  none.PrintSize(ns, OutputParams(M(0), true));
  EXPECT_EQ(ns.str(), "Sheet pile section = none");
}
