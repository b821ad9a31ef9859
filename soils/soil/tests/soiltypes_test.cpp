// The twelve soil types: names, counts, cohesion rules and entry lines,
// and the shipped property files behind them.
#include <functional>
#include <memory>
#include <vector>

#include "exceptions.h"
#include "registry.h"
#include "soiltest.h"
#include "soiltypes.h"

namespace {

// The position of a soil has to equal its type index, because the tests below pair this list with
// their tables by position.
std::vector<std::unique_ptr<Soil>> AllTypes() {
  std::vector<std::unique_ptr<Soil>> v;
  v.emplace_back(new Gravel("g"));
  v.emplace_back(new Sand("s"));
  v.emplace_back(new GranularSilt("gs"));
  v.emplace_back(new CohesiveSilt("cs"));
  v.emplace_back(new Clay("c"));
  v.emplace_back(new Organic("o"));
  v.emplace_back(new GranularFill("gf"));
  v.emplace_back(new CohesiveFill("cf"));
  v.emplace_back(new Chalk("ch"));
  v.emplace_back(new Rock("r"));
  v.emplace_back(new RiverSoil("rs"));
  v.emplace_back(new CustomSoil("cu"));
  return v;
}

// A soil's class and state set directly (the unchecked constructor of its
// type is not reachable through Soil): through the setters.
void Put(Soil &s, unsigned c, unsigned st) {
  // The setters refuse an index out of range, so c and st have to lie below NumClasses and
  // NumStates of the soil.
  s.Class(c);
  s.State(st);
}

struct TypeRow {
  const char *type, *registry, *file;
  unsigned classes, states;
  bool cohesive;
  // cohesion at (class, state), as a rule of the type
  std::function<bool(unsigned c, unsigned s)> hasCohesion;
  // The rules take class and state and are written out apart from the soil classes, so a change to
  // a type has to be made here as well.
  std::function<bool(unsigned c, unsigned s)> canBeFissured;
  std::function<unsigned(unsigned c, unsigned s)> density, friction;
  std::function<int(unsigned c, unsigned s)> cohesionIndex;  // -1: throws 912
};

// The table is built at the first call and kept, so the returned reference stays valid and no
// lambda may capture a local variable.
const std::vector<TypeRow> &Rows() {
  auto byState = [](unsigned, unsigned s) { return s; };
  auto byClass = [](unsigned c, unsigned) { return c; };
  auto zero = [](unsigned, unsigned) { return 0u; };
  auto never = [](unsigned, unsigned) { return false; };
  // Cohesive soils lose their cohesion in the states 1 and 2. This leaves fissuring out, so it
  // holds only with the flag cleared.
  auto cohesiveRule = [](unsigned, unsigned s) { return s != 1 && s != 2; };
  // Clay at class 4 and state 3 reads as density entry 3, friction entry 4 and cohesion entry 1,
  // and can be fissured. Having an index does not mean having cohesion: cohesive fill and river
  // soil return their class though they have none, and gravel of class 2 returns 0. Only organic
  // soil, granular fill and chalk from class 5 on throw instead.
  static const std::vector<TypeRow> rows = {
      {"Gravel", "Gravel", "gravel.qdb", 8, 8, false, [](unsigned c, unsigned) { return c == 0 || c >= 5; }, never,
       byState, byState, [](unsigned, unsigned) { return 0; }},
      {"Sand", "Sand", "sand.qdb", 8, 8, false, [](unsigned c, unsigned) { return c == 0 || c >= 5; }, never,
       byState, byState, [](unsigned, unsigned) { return 0; }},
      {"Granular Silt", "GranularSilt", "gransilt.qdb", 4, 8, false, [](unsigned c, unsigned) { return c == 0; },
       never, zero, byState, [](unsigned, unsigned) { return 0; }},
      {"Cohesive Silt", "CohesiveSilt", "chsvsilt.qdb", 3, 7, true, cohesiveRule, never, zero, byClass,
       [](unsigned, unsigned) { return 0; }},
      {"Clay", "Clay", "clay.qdb", 7, 7, true, cohesiveRule,
       [](unsigned c, unsigned s) { return (c == 0 || c == 4 || c == 5) && s != 1 && s != 2; }, byState, byClass,
       [](unsigned, unsigned s) { return s == 0 ? 0 : 1; }},
      {"Organic", "Organic", "organic.qdb", 5, 7, true, never, never, byClass, byClass,
       [](unsigned, unsigned) { return -1; }},
      {"Granular Fill", "GranularFill", "granfill.qdb", 9, 3, false, never, never, byClass, byClass,
       [](unsigned, unsigned) { return -1; }},
      {"Cohesive Fill", "CohesiveFill", "chsvfill.qdb", 1, 7, true, never, never, byClass, byClass,
       [](unsigned c, unsigned) { return static_cast<int>(c); }},
      {"Chalk", "Chalk", "chalk.qdb", 7, 1, false, [](unsigned c, unsigned) { return c < 5; }, never, byClass,
       byClass, [](unsigned c, unsigned) { return c < 5 ? static_cast<int>(c) : -1; }},
      {"Rock", "Rock", "rock.qdb", 2, 1, false, [](unsigned, unsigned) { return true; }, never, byClass, byClass,
       [](unsigned c, unsigned) { return static_cast<int>(c); }},
      {"River Soil", "RiverSoil", "rivrsoil.qdb", 3, 3, true, never, never, byState, byClass,
       [](unsigned c, unsigned) { return static_cast<int>(c); }},
      {"Custom Soil", "CustomSoil", "custsoil.qdb", 1, 1, true, cohesiveRule, never, byState, byClass,
       [](unsigned c, unsigned) { return static_cast<int>(c); }},
  };
  return rows;
}

TEST(SoilTypesTest, EveryTypeByTheTable) {
  auto soils = AllTypes();
  ASSERT_EQ(soils.size(), Rows().size());
  for (std::size_t i = 0; i < soils.size(); ++i) {
    Soil &s = *soils[i];
    const TypeRow &row = Rows()[i];
    SCOPED_TRACE(row.type);
    EXPECT_EQ(s.TypeIndex(), static_cast<int>(i));
    EXPECT_EQ(s.Type(), row.type);
    EXPECT_EQ(s.RegistryName(), row.registry);
    // The stream name is the class name, which the registry name has to match.
    EXPECT_EQ(s.StreamableName(), row.registry);
    EXPECT_STREQ(s.DatabaseFileName(), row.file);
    EXPECT_EQ(s.NumClasses(), row.classes);
    EXPECT_EQ(s.NumStates(), row.states);
    // The flag tells the base class, not whether there is cohesion: organic soil derives from
    // CohesiveSoil but has none in any state.
    EXPECT_EQ(dynamic_cast<CohesiveSoil *>(&s) != nullptr, row.cohesive);
    EXPECT_EQ(s.SoilDescr(), "");
    EXPECT_EQ(s.FileExtension(), "soil");
    for (unsigned c = 0; c < row.classes; ++c)
      for (unsigned st = 0; st < row.states; ++st) {
        SCOPED_TRACE(testing::Message() << "class " << c << " state " << st);
        Put(s, c, st);
        // The flag can survive a change of class or state, and a fissured soil has no cohesion, so
        // it is cleared before the rules are compared.
        s.SetFissured(false);
        EXPECT_EQ(s.HasCohesion(), row.hasCohesion(c, st));
        EXPECT_EQ(s.CanBeFissured(), row.canBeFissured(c, st));
        EXPECT_EQ(s.DensityIndex(), row.density(c, st));
        EXPECT_EQ(s.FrictionIndex(), row.friction(c, st));
        if (row.cohesionIndex(c, st) < 0)
          EXPECT_EQ(ThrownText<Exception>([&] { s.CohesionIndex(); }), "Soil doesn't have cohesion");
        else
          EXPECT_EQ(s.CohesionIndex(), static_cast<unsigned>(row.cohesionIndex(c, st)));
        // The strength entry follows the state alone, whatever the class.
        if (auto *cs = dynamic_cast<CohesiveSoil *>(&s)) EXPECT_EQ(cs->StrengthIndex(), st);
        // Fissuring takes only where allowed, and removes cohesion.
        s.SetFissured(true);
        // Where fissuring is not allowed, the request is dropped without an exception and the flag
        // ends up false.
        EXPECT_EQ(s.IsFissured(), row.canBeFissured(c, st));
        if (s.IsFissured()) EXPECT_FALSE(s.HasCohesion());
      }
  }
}

TEST(SoilTypesTest, CopyNeedsTheSameTypeAndFactoryKnowsSoils) {
  Sand sand("sand");
  Gravel gravel("gravel");
  gravel.Class(3);
  // The refused copy has to leave the target as it was, which the name and class 3 show
  // afterwards.
  EXPECT_THROW(gravel.Copy(sand), std::bad_cast);
  EXPECT_EQ(gravel.Name(), "gravel");
  EXPECT_EQ(gravel.Class(), 3u);
  Gravel other("other");
  other.Copy(gravel);
  // Copy takes over the name together with the values.
  EXPECT_EQ(other.Name(), "gravel");
  EXPECT_EQ(other.Class(), 3u);
  // The clone belongs to the caller and keeps the concrete type, although only the base pointer is
  // returned.
  std::unique_ptr<EngineeringObject> clone(gravel.Clone());
  EXPECT_NE(dynamic_cast<Gravel *>(clone.get()), nullptr);

  SoilFactory f;
  EXPECT_EQ(f.Name(), "Soils");
  // The list made in the loop header lives until the loop ends, so the pointers stay valid
  // throughout.
  for (auto &s : AllTypes()) EXPECT_TRUE(f.Contains(s.get()));
  EXPECT_FALSE(f.Contains(nullptr));
  EXPECT_EQ(sand.DefaultName(), "Soil");
}

// Every type, class, state and failure state finds its entries in the
// shipped files, and the descriptors are as many as the classes and states.
TEST(ShippedSoilFilesTest, EveryCombinationFillsItsCache) {
  SetSoilDataFolder("");
  for (auto &s : AllTypes()) {
    SCOPED_TRACE(s->Type());
    std::unique_ptr<std::vector<std::string>> classes(s->ClassDescriptors()), states(s->StateDescriptors());
    EXPECT_EQ(classes->size(), s->NumClasses());
    EXPECT_EQ(states->size(), s->NumStates());
    // Over the twelve types there are 318 pairs of class and state, from 64 for gravel to 1 for
    // custom soil, and each is read for both failure states, which makes 636 readings.
    for (unsigned c = 0; c < s->NumClasses(); ++c)
      for (unsigned st = 0; st < s->NumStates(); ++st)
        for (auto f : {Soil::Peak, Soil::CriticalState}) {
          SCOPED_TRACE(testing::Message() << "class " << c << " state " << st << " failure " << f);
          Put(*s, c, st);
          s->SetFailureState(f);
          // The reading is an assertion because the getters that follow need the entries it finds.
          ASSERT_NO_THROW(s->ReadDatabase());
          EXPECT_LE(s->DefaultDryWeight(), s->DefaultWetWeight());
          EXPECT_GT(s->ExtMinDryDensity().Value(), 0);
          EXPECT_GT(s->ExtMinFriction().Degrees(), 0);
          // Cohesion is asked about only where the soil has it, since a soil without cohesion
          // refuses even 0 Pa.
          if (s->HasCohesion()) EXPECT_TRUE(s->IsValidCohesion(Soil::Pressure(0.0)));
          if (auto *cs = dynamic_cast<CohesiveSoil *>(s.get())) {
            EXPECT_GT(cs->ExtMinStrength().Value(), 0);
            // An increase of zero, meaning the same strength at every depth, has to be allowed for
            // each entry.
            EXPECT_TRUE(cs->IsValidStrengthIncrease(Soil::Weight_t(0.0)));
          }
        }
  }
}

// The base fixture supplies an empty settings file, so no saved value can stand in for one from
// the property file.
class SoilDefaultsTest : public TempFolderTest {};

// With an empty registry a new soil of every type takes its file's
// defaults, and is valid.
TEST_F(SoilDefaultsTest, EmptyRegistryGivesValidFileDefaults) {
  for (auto &s : AllTypes()) {
    SCOPED_TRACE(s->Type());
    s->LoadDefaults("SOFTWARE\\Test");
    EXPECT_TRUE(s->IsValid());
    EXPECT_EQ(s->DryWeight(), s->DefaultDryWeight());
    EXPECT_EQ(s->WetWeight(), s->DefaultWetWeight());
  }
  // The prototype defaults of the source tables (class 0, state 0): dry
  // and wet density (kg/m3), peak friction (deg), cohesion and undrained
  // strength (Pa; -1: none), each weight the density times 9.80665 m/s2.
  struct Defaults {
    double dry, wet, friction, cohesion, strength;
  };
  // The rows follow the type index. A 0 and a -1 differ: clay has cohesion with a default of 0,
  // while river soil has none at all.
  const Defaults table[] = {
      {1900, 2100, 35, 0, -1},     {1800, 2000, 32, 0, -1},     {1800, 1950, 30, 0, -1},
      {1850, 1950, 28, 0, 30000},  {1900, 1950, 25, 0, 40000},  {1700, 1800, 25, -1, 20000},
      {1800, 2000, 32, -1, -1},    {1800, 1900, 25, -1, 30000}, {1950, 2050, 38, 10000, -1},
      {2200, 2300, 30, 25000, -1}, {1550, 1650, 22, -1, 8000},  {1800, 2000, 30, 0, 20000},
  };
  auto soils = AllTypes();
  for (std::size_t i = 0; i < soils.size(); ++i) {
    Soil &s = *soils[i];
    SCOPED_TRACE(s.Type());
    s.LoadDefaults("SOFTWARE\\Test");
    EXPECT_NEAR(s.DryWeight().Value(), table[i].dry * 9.80665, 1e-9);
    EXPECT_NEAR(s.WetWeight().Value(), table[i].wet * 9.80665, 1e-9);
    EXPECT_DOUBLE_EQ(s.Friction().Degrees(), table[i].friction);
    // The sign of the table value stands for the presence of the property, here for cohesion and
    // further down for strength.
    EXPECT_EQ(s.HasCohesion(), table[i].cohesion >= 0);
    if (s.HasCohesion()) EXPECT_EQ(s.Cohesion().Value(), table[i].cohesion);
    auto *c = dynamic_cast<CohesiveSoil *>(&s);
    // A strength of -1 means that the type does not derive from CohesiveSoil, so the cast has to
    // give null.
    EXPECT_EQ(c != nullptr, table[i].strength >= 0);
    if (c) {
      EXPECT_EQ(c->Strength().Value(), table[i].strength);
      EXPECT_EQ(c->StrengthIncrease().Value(), 0);
    }
  }
  // The sand of the file: 1800 and 2000 kg/m3 times standard gravity, 32 deg.
  Sand sand("S");
  sand.LoadDefaults("SOFTWARE\\Test");
  EXPECT_NEAR(sand.DryWeight().Value(), 1800 * 9.80665, 1e-9);
  // The weights are also compared with written-out numbers, so a wrong gravity constant could not
  // hide on both sides: 1800 x 9.80665 = 17651.97 and 2000 x 9.80665 = 19613.30 N/m3.
  EXPECT_NEAR(sand.DryWeight().Value(), 17651.97, 0.005);
  EXPECT_NEAR(sand.WetWeight().Value(), 19613.30, 0.005);
  EXPECT_DOUBLE_EQ(sand.Friction().Degrees(), 32);
  EXPECT_EQ(sand.Cohesion().Value(), 0);
}

}  // namespace
