// The earth-pressure calculation: its settings, the model it builds from a
// stage, the calculation sequence (with a method whose solution does
// nothing), pore pressures with seepage under the wall, the result queries
// and its record.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <locale>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "advancedsettings.h"
#include "analysistest.h"
#include "bastramodule.h"
#include "borehole.h"
#include "dc.h"
#include "diaphragmwall.h"
#include "earthpressures.h"
#include "earthprops.h"
#include "excavation.h"
#include "exceptions.h"
#include "limitingcoeffs.h"
#include "strategies.h"
#include "material.h"
#include "message.h"
#include "prop.h"
#include "record_checks.h"
#include "registry.h"
#include "regvalue.h"
#include "settings_fixture.h"
#include "stage.h"
#include "watertable.h"

namespace {

const double kInf = std::numeric_limits<double>::max();
const double kGammaW = 9806.65;  // N/m3: 1000 kg/m3 under standard gravity
constexpr double kPi = 3.14159265358979323846;

// A method whose solution does nothing, to test the sequence before it.
class TestEarthPressures : public EarthPressures {
 public:
  using EarthPressures::EarthPressures;
  std::set<double> fixedNodes;  // when not empty, the only nodes
  int solves = 0;

  EarthPressures *Clone() const override { return new TestEarthPressures(*this); }
  void Solve() override { ++solves; }
  void CalcStructuralForces() override {}
  bool IsInEquilibrium() const override { return true; }
  Moment OutOfBalanceMoment() const override { return Moment(0.0); }
  void AddCalculationNodes(NodeSet &nodes) const override {
    if (fixedNodes.empty()) return EarthPressures::AddCalculationNodes(nodes);
    for (double d : fixedNodes) nodes.insert(Length(d));
  }
  std::string StreamableName() const override { return "TestEarthPressures"; }

  class Streamer : public EarthPressures::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : EarthPressures::Streamer(obj) {}
    void Write(opstream &out) const override {
      WriteBaseObject<EarthPressures>(dynamic_cast<const EarthPressures *>(GetObject()), out);
    }
    void *Read(ipstream &in, uint32) const override {
      auto *c = dynamic_cast<EarthPressures *>(GetObject());
      ReadBaseObject<EarthPressures>(c, in);
      return c;
    }
  };
  static TStreamer *Build(TStreamableBase *obj) { return BuildStreamer<TestEarthPressures>(obj); }
};
const TStreamableClass registration("TestEarthPressures", &TestEarthPressures::Build);

// The stand-in's factors with Coulomb's coefficients and no limit to a
// tension crack.
class TestStandard : public StandInStandard {
 public:
  DesignStandard *Clone() const override { return new TestStandard(*this); }
  LimitingCoeffs *CreateEarthPrCoeffs() const override { return new Coulomb(); }
  CrackExtent *CreateCrackExtent() const override { return new UnlimitedCrack(); }
};

// And a chosen cantilever toe-in.
class ToeInStandard : public TestStandard {
 public:
  explicit ToeInStandard(unsigned toeIn) : toeIn_(toeIn) {}
  DesignStandard *Clone() const override { return new ToeInStandard(*this); }
  unsigned CantileverToeIn() const override { return toeIn_; }

 private:
  unsigned toeIn_;
};

// A wall with no friction or adhesion on either face, so that the
// coefficients are Rankine's.
// A diaphragm wall of a chosen thickness, even none.
class ThinWall : public DiaphragmWall {
 public:
  ThinWall(double height, double thickness)
      : DiaphragmWall("wall", m(height), m(0), m(0.8), new Concrete()), thickness_(thickness) {}
  Length Thickness() const override { return m(thickness_); }

 private:
  double thickness_;
};

std::unique_ptr<DiaphragmWall> SmoothWall(double height, double thickness = 0.8) {
  auto wall = std::make_unique<ThinWall>(height, thickness);
  auto *smooth = new CustomSoilStructureInterface();
  for (const FailureState *s : {static_cast<const FailureState *>(new ActiveFailure()),
                                static_cast<const FailureState *>(new PassiveFailure())}) {
    std::unique_ptr<const FailureState> own(s);
    smooth->FrictionRatio(Ratio(0), *s);
    smooth->DrainedAdhesionRatio(Ratio(0), *s);
    smooth->UndrainedAdhesionRatio(Ratio(0), *s);
  }
  wall->SetInterface(smooth);
  return wall;
}

// A stage of a wall, an excavation and one 30 m layer on each side; the
// objects are removed from the stage before they go.
struct Site {
  std::unique_ptr<Soil> soil;
  std::unique_ptr<Layer> layer[2];
  Borehole borehole[2] = {Borehole("B0"), Borehole("B1")};
  std::unique_ptr<DiaphragmWall> wall;
  std::unique_ptr<HorizontalExcavation> dig;  // none at 0 m
  std::list<EngineeringObject *> extra;
  Stage stage;

  Site(double wallHeight, double excavation, std::unique_ptr<Soil> s, bool undrained = false, bool shortTerm = false,
       double wallWidth = 0.8)
      : soil(std::move(s)), wall(SmoothWall(wallHeight, wallWidth)),
        stage("stage", shortTerm) {
    for (int side = 0; side < 2; ++side) {
      if (undrained)
        layer[side] = std::make_unique<UndrainedLayer>("layer", m(30), Angle(0), Ratio(1), soil.get());
      else
        layer[side] = std::make_unique<DrainedLayer>("layer", m(30), Angle(0), Ratio(1), soil.get());
      EXPECT_TRUE(borehole[side].AddLayer(layer[side].get()));
      EXPECT_TRUE(stage.Add(&borehole[side], side));
    }
    EXPECT_TRUE(stage.Add(wall.get()));
    if (excavation > 0) {
      dig = std::make_unique<HorizontalExcavation>("dig", m(excavation));
      EXPECT_TRUE(stage.Add(dig.get()));
    }
  }
  ~Site() {
    for (EngineeringObject *o : extra) stage.Remove(*o);
    if (dig) stage.Remove(*dig);
    stage.Remove(*wall);
    for (int side = 0; side < 2; ++side) stage.Remove(borehole[side]);
  }
  void Add(Prop *p) {
    EXPECT_TRUE(stage.Add(p));
    extra.push_back(p);
  }
  void Add(EngineeringObject *o, int side) {
    EXPECT_TRUE(stage.Add(o, side));
    extra.push_back(o);
  }
};

std::unique_ptr<Soil> DrySand(double phi, double gamma) {
  return std::make_unique<Sand>("sand", 3, 0, Soil::Peak, kNm3(gamma), kNm3(gamma), Angle(phi), kPa(0));
}

HorizontalProp MakeProp(double depth) {
  return HorizontalProp("prop", m(depth), m(3), Prop::Flexibility(0), Prop::Force(0), false);
}

std::vector<std::string> MessageTexts(const Calculation &c) {
  std::vector<std::string> texts;
  for (const Message *msg : c.GetMessages()) texts.push_back(msg->Text());
  return texts;
}

class EarthPressuresTest : public SettingsTest {};

// ---------------------------------------------------------------- settings

TEST_F(EarthPressuresTest, SettingsComeFromTheAdvancedKeyAndBadValuesGiveTheDefaults) {
  const std::string key = "SOFTWARE\\Quorvane\\Bastra\\2.5\\Advanced";
  ASSERT_EQ(AdvancedSettings::KeyName(), key);
  ASSERT_FALSE(TRegKey::Exists(TRegRoot::LocalMachine, key));
  Stage stage("s", false);
  TestEarthPressures before(2, &stage, nullptr, nullptr);
  EXPECT_TRUE(TRegKey::Exists(TRegRoot::LocalMachine, key));
  EXPECT_EQ(before.EarthPrInterval().Value(), 0.025);
  EXPECT_EQ(before.EquilibriumTolerance().Value(), 0.0005);
  EXPECT_EQ(before.StructFInterval().Value(), 0.01);

  {
    TRegKey k(TRegRoot::LocalMachine, key);
    RegValue<double>(k, "StructFInterval", 0).Set(0.05);
  }
  TestEarthPressures after(2, &stage, nullptr, nullptr);
  EXPECT_EQ(after.StructFInterval().Value(), 0.05);
  EXPECT_EQ(before.StructFInterval().Value(), 0.01);
  std::unique_ptr<EarthPressures> copy(before.Clone());
  EXPECT_EQ(copy->StructFInterval().Value(), 0.01);

  // Zero, negative, no number, or finer than a millimetre: a horizon of
  // such an interval would never end, or exhaust memory.
  for (double bad : {0.0, -1.0, std::nan(""), 1e-9}) {
    {
      TRegKey k(TRegRoot::LocalMachine, key);
      for (const char *name : {"EarthPrInterval", "EquilibriumTolerance", "StructFInterval"})
        RegValue<double>(k, name, 0).Set(bad);
    }
    TestEarthPressures c(2, &stage, nullptr, nullptr);
    EXPECT_EQ(c.EarthPrInterval().Value(), 0.025) << bad;
    EXPECT_EQ(c.StructFInterval().Value(), 0.01) << bad;
    if (bad != 1e-9) {
      EXPECT_EQ(c.EquilibriumTolerance().Value(), 0.0005) << bad;
    }
  }
}

std::vector<std::string> told;
void Record(const std::string &text) { told.push_back(text); }

// Each value is held to what the Advanced preferences accept, its bounds
// included; outside them the default applies, and the user is told once
// whatever the number of reads.
TEST_F(EarthPressuresTest, EveryAdvancedValueIsHeldToWhatThePreferencesAccept) {
  namespace AS = AdvancedSettings;
  SetRegistryNotice(&Record);
  told.clear();
  const struct {
    AS::Value value;
    double stored, read;
  } cases[] = {
      {AS::EarthPrInterval, 0.001, 0.001},        {AS::EarthPrInterval, 0.5, 0.5},
      {AS::EarthPrInterval, 0.51, 0.025},         {AS::EquilibriumTolerance, 1e-9, 1e-9},
      {AS::EquilibriumTolerance, 0.01, 0.01},     {AS::EquilibriumTolerance, 0.0101, 0.0005},
      {AS::EquilibriumTolerance, 1.0, 0.0005},    {AS::EquilibriumTolerance, 0.0, 0.0005},
      {AS::StructFInterval, 10.0, 0.01},          {AS::StructFInterval, 0.0009, 0.01},
      {AS::LengthSearchTolerance, 0.0001, 0.0001}, {AS::LengthSearchTolerance, 0.6, 0.0005},
      {AS::LengthSearchLimit, 0.0, 0.01},         {AS::LengthSearchLimit, 0.5, 0.5},
      {AS::SafetyFactorSearchTolerance, 0.1, 0.1}, {AS::SafetyFactorSearchTolerance, 0.00009, 0.001},
      {AS::SafetyFactorSearchLimit, 0.999, 1.5},  {AS::SafetyFactorSearchLimit, 1e6, 1e6},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(AS::names[c.value]) + " " + std::to_string(c.stored));
    TRegKey key(TRegRoot::LocalMachine, AS::KeyName());
    RegValue<double>(key, AS::names[c.value], 0).Set(c.stored);
    const std::size_t before = told.size();
    EXPECT_EQ(AS::Read(key, c.value), c.read);
    EXPECT_EQ(AS::Read(key, c.value), c.read);
    EXPECT_EQ(told.size() - before, c.stored == c.read ? 0u : 1u);
    key.DeleteValue(AS::names[c.value]);
  }
  const std::string file = "The settings file " + File() + " holds ";
  EXPECT_NE(std::find(told.begin(), told.end(),
                      file + "StructFInterval = 10 m, where the Advanced preferences accept 0.001 m to 0.5 m. "
                             "The calculations use the default, 0.01 m."),
            told.end())
      << ::testing::PrintToString(told);
  EXPECT_NE(std::find(told.begin(), told.end(),
                      file + "EquilibriumTolerance = 1, where the Advanced preferences accept more than 0 up to "
                             "0.01. The calculations use the default, 0.0005."),
            told.end());
  EXPECT_NE(std::find(told.begin(), told.end(),
                      file + "SafetyFactorSearchLimit = 0.999, where the Advanced preferences accept 1 or more. "
                             "The calculations use the default, 1.5."),
            told.end());
  SetRegistryNotice(nullptr);
}

// A settings file written by hand: a plain number is read as that number,
// then held to its range as a stored one is; one that is not a number
// gives the default and the user is told once, as for a value out of its
// range.
TEST_F(EarthPressuresTest, AdvancedValuesWrittenByHandAreReadAsTheirNumbersWithinTheirRanges) {
  namespace AS = AdvancedSettings;
  SetRegistryNotice(&Record);
  Stage stage("s", false);
  // Through the calculation's own reader, from whole files.
  const struct {
    const char *file;
    double read;
    bool told;
  } files[] = {{"settings-structfinterval-plain.ini", 0.25, false},
               {"settings-structfinterval-text.ini", 0.01, true},
               {"settings-structfinterval-4bytes.ini", 0.01, true}};
  int n = 0;
  for (const auto &f : files) {
    SCOPED_TRACE(f.file);
    const std::string settings = Dir() + "/" + std::to_string(++n) + ".ini";
    std::filesystem::copy_file(std::string(ANALYSIS_DATA) + f.file, settings);
    setenv("BASTRA_SETTINGS", settings.c_str(), 1);
    told.clear();
    for (int run = 0; run < 2; ++run) {
      AS::CommandSettings command;
      EXPECT_EQ(command.structFInterval, f.read);
      TestEarthPressures calculation(2, &stage, nullptr, nullptr);
      EXPECT_EQ(calculation.StructFInterval().Value(), f.read);
    }
    ASSERT_EQ(told.size(), f.told ? 1u : 0u) << ::testing::PrintToString(told);
    if (f.told) {
      EXPECT_NE(told[0].find(settings), std::string::npos) << told[0];
      EXPECT_NE(told[0].find("Advanced\\StructFInterval"), std::string::npos) << told[0];
    }
  }
  setenv("BASTRA_SETTINGS", File().c_str(), 1);
  // Each value as text, held to its range.
  const struct {
    AS::Value value;
    const char *written;
    double read;
    bool told;
  } texts[] = {
      {AS::StructFInterval, "0.5", 0.5, false},          {AS::StructFInterval, "0.6", 0.01, true},
      {AS::EarthPrInterval, "1e-3", 0.001, false},       {AS::EarthPrInterval, "0,05", 0.025, true},
      {AS::EquilibriumTolerance, "0", 0.0005, true},     {AS::EquilibriumTolerance, "0.002", 0.002, false},
      {AS::LengthSearchLimit, "0.25 m", 0.01, true},     {AS::SafetyFactorSearchLimit, "2", 2.0, false},
      {AS::SafetyFactorSearchTolerance, "", 0.001, true},
  };
  for (const auto &c : texts) {
    SCOPED_TRACE(std::string(AS::names[c.value]) + "=" + c.written);
    TRegKey key(TRegRoot::LocalMachine, AS::KeyName());
    ASSERT_EQ(key.SetValue(AS::names[c.value], std::string(c.written)), ERROR_SUCCESS);
    const std::size_t before = told.size();
    EXPECT_EQ(AS::Read(key, c.value), c.read);
    EXPECT_EQ(AS::Read(key, c.value), c.read);
    EXPECT_EQ(told.size() - before, c.told ? 1u : 0u) << ::testing::PrintToString(told);
    key.DeleteValue(AS::names[c.value]);
  }
  EXPECT_NE(std::find(told.begin(), told.end(),
                      "The settings file " + File() +
                          " holds StructFInterval = 0.6 m, where the Advanced preferences accept 0.001 m to 0.5 m. "
                          "The calculations use the default, 0.01 m."),
            told.end())
      << ::testing::PrintToString(told);
  SetRegistryNotice(nullptr);
}

// ---------------------------------------------------------------- model

TEST_F(EarthPressuresTest, NodeAndHorizonMessagesListEveryDepth) {
  Site site(9, 0, DrySand(30, 18));
  HorizontalProp prop = MakeProp(0);
  site.Add(&prop);
  TestEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.fixedNodes = {0, 2.5, 9};
  c.CreateHorizons(false);
  const std::vector<std::string> expected = {"Compiling nodes...", "Created 3 nodes at: 0m, 2.5m, 9m, ",
                                             "Created 2 horizons at: 0-2.5m, 2.5-9m, "};
  EXPECT_EQ(MessageTexts(c), expected);
  ASSERT_EQ(c.NumHorizons(), 2);
  EXPECT_EQ(c.Horizons().front()->GetSupport(), &prop);
  // No structural flag, no finite surcharge: the two end points only.
  for (const Horizon *h : c.Horizons()) EXPECT_EQ(h->NumSubHorizons(), 2);
  c.CreateHorizons(true);  // at most 1 cm apart
  EXPECT_EQ(c.NumHorizons(), 2);
  for (const Horizon *h : c.Horizons()) {
    EXPECT_GE(h->NumSubHorizons(), h->Thickness().Value() / 0.01);
    double previous = h->Top().Value();
    for (const SubHorizon *s : h->SubHorizons()) {
      EXPECT_LE(s->Depth().Value() - previous, 0.01 + 1e-12);
      previous = s->Depth().Value();
    }
  }
}

// A decimal comma for the stream's numbers.
class CommaPoint : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
};

TEST_F(EarthPressuresTest, HorizonMessageWritesTheDepthsOfItsNodesInTheGlobalLocale) {
  Site site(9, 0, DrySand(30, 18));
  HorizontalProp prop = MakeProp(0);  // propped: the model reaches the toe at 9 m
  site.Add(&prop);
  // Nodes closer than 1 mm are one node, at the deeper: the horizon above
  // ends where the next starts.
  const struct {
    std::locale locale;
    const char *nodes;
    const char *horizons;
  } cases[] = {
      {std::locale::classic(), "Created 4 nodes at: 0m, 2.5m, 2.5004m, 9m, ",
       "Created 2 horizons at: 0-2.5004m, 2.5004-9m, "},
      {std::locale(std::locale::classic(), new CommaPoint), "Created 4 nodes at: 0m, 2,5m, 2,5004m, 9m, ",
       "Created 2 horizons at: 0-2,5004m, 2,5004-9m, "},
  };
  for (const auto &k : cases) {
    const std::locale before = std::locale::global(k.locale);
    TestEarthPressures c(2, &site.stage, nullptr, nullptr);
    c.fixedNodes = {0, 2.5, 2.5004, 9};
    c.CreateHorizons(false);
    std::locale::global(before);
    const std::vector<std::string> expected = {"Compiling nodes...", k.nodes, k.horizons};
    EXPECT_EQ(MessageTexts(c), expected);
  }
}

TEST_F(EarthPressuresTest, AnalysisToeOfCantileverAndProppedWalls) {
  // 10 m wall, 6 m excavation: 6 + 4 / (1 + toe-in), the full 10 m propped.
  Site site(10, 6, DrySand(30, 18));
  ToeInStandard twenty(20), thirty(30);
  struct Case {
    const DesignStandard *standard;
    double toe;
  } const cases[] = {{nullptr, 6 + 4 / 1.2}, {&twenty, 6 + 4 / 1.2}, {&thirty, 6 + 4 / 1.3}};
  for (const Case &k : cases) {
    TestEarthPressures c(2, &site.stage, k.standard, nullptr);
    EXPECT_NEAR(c.AnalysisToeDepth().Value(), k.toe, 1e-12);
    c.CreateHorizons(false);
    EXPECT_NEAR(c.Horizons().back()->Bottom().Value(), k.toe, 1e-12);
  }
  EXPECT_NEAR(6 + 4 / 1.2, 9.3333, 1e-4);
  EXPECT_NEAR(6 + 4 / 1.3, 9.0769, 1e-4);
  HorizontalProp prop = MakeProp(2);
  site.Add(&prop);
  TestEarthPressures propped(2, &site.stage, &thirty, nullptr);
  EXPECT_EQ(propped.AnalysisToeDepth().Value(), 10);
  EXPECT_EQ(WallEmbedment(&site.stage).Value(), 4);
}

TEST_F(EarthPressuresTest, NodesWithinAMillimetreAreOneNodeThatCarriesWhatStandsAtEither) {
  Site site(10, 0, DrySand(30, 18));
  HorizontalProp top = MakeProp(0);
  site.Add(&top);
  TestEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.fixedNodes = {0, 2, 2.0005, 10};
  c.CreateHorizons(false);
  ASSERT_EQ(c.NumHorizons(), 2);
  EXPECT_EQ(c.Horizons().front()->Bottom().Value(), 2.0005);
  EXPECT_EQ(c.Horizons().back()->Top().Value(), 2.0005);

  // A prop at either of the two nodes is carried where the next horizon
  // starts; one in the toe's run or below the toe would be carried by
  // nothing.
  for (double depth : {2.0, 2.0005, 9.9995, 12.0}) {
    SCOPED_TRACE(depth);
    HorizontalProp prop = MakeProp(depth);
    site.Add(&prop);
    c.fixedNodes = {0, 2, 2.0005, 9.9995, 10, 12};
    if (depth < 3) {
      ASSERT_NO_THROW(c.CreateHorizons(false));
      ASSERT_EQ(c.NumHorizons(), 2);
      EXPECT_EQ(c.Horizons().back()->GetSupport(), &prop);
      EXPECT_EQ(c.Horizons().back()->Bottom().Value(), 10);
    } else {
      const std::string text = ThrownMessage<Exception>([&] { c.CreateHorizons(false); });
      EXPECT_NE(text.find("'prop'"), std::string::npos) << text;
      EXPECT_NE(text.find("carried by no horizon"), std::string::npos) << text;
    }
    site.stage.Remove(prop);
    site.extra.pop_back();
  }
}

TEST_F(EarthPressuresTest, NodesOfTheStageAndItsRules) {
  // Excavation 5 m: nodes at 1.7 and 3.0 times it even below the toe; the
  // layers' tops; the wall's toe; the toe of the model.
  Site site(12, 5, DrySand(30, 18));
  TestEarthPressures c(2, &site.stage, nullptr, nullptr);
  EarthPressures::NodeSet nodes;
  c.AddCalculationNodes(nodes);
  for (double d : {0.0, 5.0, 8.5, 12.0, 15.0, 5 + 7 / 1.2}) {
    bool found = false;
    for (const Length &n : nodes) found = found || std::fabs(n.Value() - d) < 1e-12;
    EXPECT_TRUE(found) << d;
  }
  c.CreateHorizons(false);
  EXPECT_NEAR(c.Horizons().back()->Bottom().Value(), 5 + 7 / 1.2, 1e-12);
  // Above the excavation only the retained side has a layer.
  const Horizon *upper = c.Horizons().front();
  EXPECT_NE(upper->GetLayer(0), nullptr);
  EXPECT_EQ(upper->GetLayer(1), nullptr);
  EXPECT_NE(c.Horizons().back()->GetLayer(1), nullptr);
}

// ---------------------------------------------------------------- sequence

TEST_F(EarthPressuresTest, DryRankineSandFromTheSequence) {
  // phi' 35: Ka = tan^2(27.5) = 0.27099, Kp = tan^2(62.5) = 3.69017;
  // gamma 19; excavation 4 m, wall 8 m, toe 4 + 4 / 1.2 = 7.3333 m.
  Site site(8, 4, DrySand(35, 19));
  TestEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.Calculate(false);
  EXPECT_EQ(c.solves, 1);
  EXPECT_NEAR(c.AnalysisToeDepth().Value(), 7.3333, 1e-4);
  EXPECT_NEAR(c.VertEffectiveStressAt(m(4), 0).Value(), 76e3, 1e-6);
  EXPECT_NEAR(c.VertTotalStressAt(m(4), 0).Value(), 76e3, 1e-6);
  const Horizon *at4 = c.HorizonAt(m(4.0));
  ASSERT_NE(at4, nullptr);
  EXPECT_EQ(at4->Top().Value(), 4);
  EXPECT_NEAR(at4->TopSubHorizon()->EarthPressure(0).Value(), 20.595e3, 1);
  const SubHorizon *toe = c.Horizons().back()->BottomSubHorizon();
  EXPECT_NEAR(toe->EarthPressure(1).Value(), 233.71e3, 10);
  EXPECT_NEAR(toe->EarthPressure(0).Value(), 0.27099 * 19e3 * (4 + 4 / 1.2), 1);
  // A second run leaves no trace of the first.
  const int n = c.NumHorizons();
  c.Calculate(false);
  EXPECT_EQ(c.NumHorizons(), n);

  // Printed: the wall group, the depth of toe; no partial factors.
  std::ostringstream os;
  c.Print(os, OutputParams());
  const std::string text = os.str();
  EXPECT_EQ(text.rfind("Results of earth pressure calculation", 0), 0u) << text;
  EXPECT_NE(text.find("Retained height = 4.00 m"), std::string::npos) << text;
  EXPECT_NE(text.find("Depth of toe = 8.00 m"), std::string::npos) << text;
  EXPECT_EQ(text.find("Partial factors"), std::string::npos) << text;
}

TEST_F(EarthPressuresTest, GrossPressureFactorDividesThePassivePressureOnce) {
  // A standard whose nett rule halves the resisting side's pressure.
  class HalvingStandard : public TestStandard {
   public:
    DesignStandard *Clone() const override { return new HalvingStandard(*this); }
    Ratio_t FactorOnDrainedResistance(const Angle &) const override { return Ratio_t(2.0); }
  };
  Site site(8, 4, DrySand(35, 19));
  TestEarthPressures plain(2, &site.stage, nullptr, nullptr);
  plain.Calculate(false);
  HalvingStandard standard;
  TestEarthPressures factored(2, &site.stage, &standard, nullptr);
  factored.Calculate(false);
  const double p0 = plain.Horizons().back()->BottomSubHorizon()->EarthPressure(1).Value();
  const double p1 = factored.Horizons().back()->BottomSubHorizon()->EarthPressure(1).Value();
  EXPECT_NEAR(p1, p0 / 2, 1e-6 * p0);
}

TEST_F(EarthPressuresTest, TensionCrackCutsAndRestartsThePass) {
  // Short-term flooded clay, cu 20 kPa, gamma 20 kN/m3, excavation 4 m,
  // wall 10 m, no standard; adhesion cu / 2 gives Kac = 2 sqrt(1.5). The
  // total active pressure gamma z - Kac cu is negative down to
  // Kac cu / gamma = 2.449 m; the crack's water then holds while
  // gamma_w z > gamma z - Kac cu, down to Kac cu / (gamma - gamma_w) = 4.806 m.
  auto clay = std::make_unique<Clay>("clay", 4, 3, Soil::Peak, kNm3(20), kNm3(20), Angle(24), kPa(5), kPa(20),
                                     kNm3(0), Length(0.0), false);
  Site site(10, 4, std::move(clay), true, true);
  auto *adhesion = new CustomSoilStructureInterface();
  for (const FailureState *s : {static_cast<const FailureState *>(new ActiveFailure()),
                                static_cast<const FailureState *>(new PassiveFailure())}) {
    std::unique_ptr<const FailureState> own(s);
    adhesion->UndrainedAdhesionRatio(Ratio(0.5), *s);
    adhesion->AdhesionLimit(Pressure(1e12), *s);
  }
  site.wall->SetInterface(adhesion);
  TestEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.Calculate(false);
  const double Kac = 2 * std::sqrt(1.5);
  for (double cut : {Kac * 20 / 20, Kac * 20e3 / (20e3 - kGammaW)}) {
    bool found = false;
    for (const Horizon *h : c.Horizons()) found = found || std::fabs(h->Top().Value() - cut) < 1e-4;
    EXPECT_TRUE(found) << cut;
  }
  EXPECT_NEAR(Kac * 20e3 / (20e3 - kGammaW), 4.806, 1e-3);
  // Crack water at 2 m: gamma_w z; at 4 m: Kac cu - (gamma - gamma_w) z.
  for (const Horizon *h : c.Horizons())
    for (const SubHorizon *s : h->SubHorizons()) {
      const double z = s->Depth().Value();
      double expected = 0;
      if (z < Kac) expected = kGammaW * z;
      else if (z < Kac * 20e3 / (20e3 - kGammaW)) expected = Kac * 20e3 - (20e3 - kGammaW) * z;
      EXPECT_NEAR(s->TensionCrackWaterPressure().Value(), expected, 1) << z;
    }
}

TEST_F(EarthPressuresTest, BermWeightAndInfluenceDepths) {
  // Berm 2 m high on a formation at 6 m, flat 1 m, width 3 m, drained
  // phi 30 in front, no standard: weight gamma x 2 m; flat influence
  // 1 x tan 30; slope influence 2 + 4 x tan 30 (k = tan(45 - 15)).
  Berm berm("berm", m(6), m(3), m(2), m(1));
  struct Case {
    double phi, bottom, flat, slope, remaining;
  } const cases[] = {
      {30, 20, std::tan(kPi / 6), 2 + 4 * std::tan(kPi / 6), 0},
      {30, 7, std::tan(kPi / 6), 3, 4 - 1 / std::tan(kPi / 6)},  // ends short of the influence
      {0, 20, 0, 6, 0},                                          // no friction: nothing to divide by
  };
  for (const Case &k : cases) {
    auto soil = DrySand(k.phi, 19);
    DrainedLayer front("front", m(30), Angle(0), Ratio(1), soil.get());
    std::list<Horizon *> list;
    const double bounds[] = {0, 4, 6, k.bottom};
    for (int i = 0; i < 3; ++i) {
      list.push_back(new Horizon(m(bounds[i]), m(bounds[i + 1]), m(kInf)));
      list.back()->Attach(1, &front, m(0));
    }
    BermModifier op(&berm, nullptr, &list);
    for (const Horizon *h : list) static_cast<UnaryFunctor<const Horizon *, void> &>(op)(h);
    EXPECT_NEAR(op.BermWeight().Value(), 19e3 * 2, 1e-9) << k.phi;
    EXPECT_NEAR(op.FlatInfluenceDepth().Value(), k.flat, 1e-12) << k.phi;
    EXPECT_NEAR(op.SlopeInfluenceDepth().Value(), k.slope, 1e-12) << k.phi;
    EXPECT_NEAR(op.RemainingBase().Value(), k.remaining, 1e-12) << k.phi;
    if (k.remaining > 0) {
      try {
        static_cast<UnaryFunctor<Horizon *, Horizon *> &>(op)(list.front());
        ADD_FAILURE() << "no berm influence error";
      } catch (const BermInfluenceException &e) {
        EXPECT_NEAR(e.Length.Value(), k.remaining, 1e-12);
        EXPECT_EQ(std::string(e.what()), "Wall is too short to determine full influence of berm");
      }
    }
    for (Horizon *h : list) delete h;
  }
}

// ---------------------------------------------------------------- water

TEST_F(EarthPressuresTest, LinearSeepageUnderTheWall) {
  // Wall 10 m propped at the top; seepage water tables behind and in front.
  // The flow path runs down the retained face from the top of its seepage
  // zone, across the wall and up the excavated face: P = L0 + t + L1, and
  // i = (L1 - L0) / P. The faces' gradients are gamma_w (1 + i) and
  // gamma_w (1 - i). Without thickness both faces reach one toe pressure,
  // 2 gamma_w L0 L1 / (L0 + L1): 54.314 kPa for columns of 9 m and 4 m.
  struct Case {
    double thickness, behind, front, toe0, toe1;
  } const cases[] = {
      {0.0, 1, 6, 54.314e3, 54.314e3},
      {1.5, 2, 8, (1 - 6 / 11.5) * kGammaW * 8, (1 + 6 / 11.5) * kGammaW * 2},
  };
  for (const Case &k : cases) {
    Site site(10, 6, DrySand(30, 18), false, false, k.thickness);
    HorizontalProp prop = MakeProp(0);
    site.Add(&prop);
    LinearSeepageWaterTable behind("behind", m(k.behind), true, Pressure(0), WaterTable::DensityQ(1000.0));
    LinearSeepageWaterTable front("front", m(k.front), true, Pressure(0), WaterTable::DensityQ(1000.0));
    site.Add(&behind, 0);
    site.Add(&front, 1);
    TestEarthPressures c(2, &site.stage, nullptr, nullptr);
    c.CreateHorizons(false);
    c.CalcVerticalStresses();
    c.CalcWaterPressures();
    const SubHorizon *toe = c.Horizons().back()->BottomSubHorizon();
    ASSERT_EQ(toe->Depth().Value(), 10);
    EXPECT_NEAR(toe->PoreWaterPressure(0).Value(), k.toe0, 1) << k.thickness;
    EXPECT_NEAR(toe->PoreWaterPressure(1).Value(), k.toe1, 1) << k.thickness;
  }
}

TEST_F(EarthPressuresTest, SeepageOnOneSideOnlyIsAnInternalError) {
  for (int side : {0, 1}) {
    Site site(10, 6, DrySand(30, 18));
    LinearSeepageWaterTable table("seep", m(7), true, Pressure(0), WaterTable::DensityQ(1000.0));
    site.Add(&table, side);
    TestEarthPressures c(2, &site.stage, nullptr, nullptr);
    c.CreateHorizons(false);
    c.CalcVerticalStresses();
    const std::string text = ThrownMessage<Exception>([&] { c.CalcWaterPressures(); });
    EXPECT_EQ(text, "Internal error: cannot find horizon with linear seepage water table") << side;
  }
  // No seepage: hydrostatic pressures on both sides and nothing else.
  Site site(10, 6, DrySand(30, 18));
  HydrostaticWaterTable behind("behind", m(1), true, Pressure(0), WaterTable::DensityQ(1000.0));
  HydrostaticWaterTable front("front", m(7), true, Pressure(0), WaterTable::DensityQ(1000.0));
  site.Add(&behind, 0);
  site.Add(&front, 1);
  TestEarthPressures c(2, &site.stage, nullptr, nullptr);
  c.CreateHorizons(false);
  c.CalcVerticalStresses();
  c.CalcWaterPressures();
  const SubHorizon *toe = c.Horizons().back()->BottomSubHorizon();
  const double z = toe->Depth().Value();
  EXPECT_NEAR(toe->PoreWaterPressure(0).Value(), kGammaW * (z - 1), 1e-6);
  EXPECT_NEAR(toe->PoreWaterPressure(1).Value(), kGammaW * (z - 7), 1e-6);
}

// ---------------------------------------------------------------- queries

// Horizons 0-2 m (drained, K 0.3), 2-5 m (undrained, K 0.5, cu 40 kPa) and
// 5-9 m (drained, K 0.3) on side 0, with a 9 m wall.
struct Profile {
  Site site{9, 0, DrySand(30, 18)};
  std::unique_ptr<Soil> clay = MakeClay(40);
  UndrainedLayer undrained{"clay", m(3), Angle(0), Ratio(1), clay.get()};
  TestEarthPressures c{2, &site.stage, nullptr, nullptr};
  Profile() {
    const double bounds[] = {0, 2, 5, 9};
    for (int i = 0; i < 3; ++i) {
      auto *h = new Horizon(m(bounds[i]), m(bounds[i + 1]), m(0.5));
      c.Horizons().push_back(h);
      h->Attach(0, i == 1 ? static_cast<const Layer *>(&undrained) : site.layer[0].get(), m(bounds[i]));
      for (SubHorizon *s : h->SubHorizons())
        s->SetEarthPrCoeffs(0, Ratio(i == 1 ? 0.5 : 0.3), Ratio(0), i == 1 ? kPa(40) : kPa(0));
    }
  }
};

TEST_F(EarthPressuresTest, ProportionsAndAveragesOverARange) {
  Profile p;
  EXPECT_DOUBLE_EQ(p.c.UndrainedProportion(0, m(0), m(5)).Value(), 0.6);
  EXPECT_DOUBLE_EQ(p.c.UndrainedProportion(0, m(2), m(5)).Value(), 1.0);
  EXPECT_DOUBLE_EQ(p.c.DrainedThicknessBetween(0, m(0), m(9)).Value(), 6.0);
  // The whole range divides, drained or not: (0.3 x 2 + 0.5 x 3) / 5.
  EXPECT_NEAR(p.c.AverageDrainedKa(0, m(0), m(5)).Value(), 0.42, 1e-12);
  EXPECT_NEAR(p.c.AverageUndrainedStrength(0, m(0), m(9)).Value(), 40e3, 1e-9);

  const std::string none = BastraString(998);
  ASSERT_FALSE(none.empty());
  struct Case {
    std::function<void()> query;
    std::string text;
  } const cases[] = {
      {[&] { p.c.UndrainedProportion(0, m(5), m(5)); }, none},
      {[&] { p.c.AverageDrainedKa(0, m(2), m(5)); }, "There are no drained layers between depths 2-5 m"},
      {[&] { p.c.AverageUndrainedStrength(0, m(0), m(2)); }, "There are no undrained layers between depths 0-2m"},
      {[&] { p.c.AverageDrainedKa(0, m(0), m(10)); }, "The wall does not extend to 10 m"},
      {[&] { p.c.AverageUndrainedStrength(0, m(0), m(10)); }, "The wall does not extend to 10 m"},
  };
  for (const Case &k : cases) EXPECT_EQ(ThrownMessage<Exception>(k.query), k.text);
}

// A range that a horizon's end does not bound counts the horizon it cuts
// from its start or to its end only, the point values taken straight
// between the horizon's points (0.5 m apart) there; a range between
// horizon ends covers whole horizons as above. With cu rising in the 2-5 m
// horizon from 40 kPa by 10 kPa/m:
// - K from 0 to 3.5 m: (0.3 x 2 + 0.5 x 1.5) / 3.5 = 0.38571;
// - K from 1 m to a hair below 5 m: (0.3 x 1 + 0.5 x 3) / 4 = 0.45;
// - undrained from a hair below 2 m to 3.5 m: all of it; from 3.5 to 9 m:
//   1.5 / 5.5;
// - cu from 0 to 3.25 m: (40 + 52.5) / 2 = 46.25 kPa; from 4.1 to 9 m (4.1
//   between the points at 4 and 4.5 m): (61 + 70) / 2 = 65.5 kPa.
TEST_F(EarthPressuresTest, RangesCutWithinAHorizonCountItOnlyThatFar) {
  Profile p;
  for (SubHorizon *s : (*std::next(p.c.Horizons().begin()))->SubHorizons())
    s->SetEarthPrCoeffs(0, Ratio(0.5), Ratio(0), kPa(40 + 10 * (s->Depth().Value() - 2)));
  const double hair = 1e-9;
  EXPECT_NEAR(p.c.AverageDrainedKa(0, m(0), m(3.5)).Value(), 1.35 / 3.5, 1e-12);
  EXPECT_NEAR(p.c.AverageDrainedKa(0, m(1), m(5 + hair)).Value(), 0.45, 1e-9);
  EXPECT_NEAR(p.c.AverageDrainedKa(0, m(1), m(5 - hair)).Value(), 0.45, 1e-9);
  EXPECT_NEAR(p.c.DrainedThicknessBetween(0, m(1), m(3.5)).Value(), 1.0, 1e-12);
  EXPECT_NEAR(p.c.UndrainedProportion(0, m(2 + hair), m(3.5)).Value(), 1.0, 1e-12);
  EXPECT_NEAR(p.c.UndrainedProportion(0, m(2 - hair), m(3.5)).Value(), 1.0, 1e-8);
  EXPECT_NEAR(p.c.UndrainedProportion(0, m(3.5), m(9)).Value(), 1.5 / 5.5, 1e-12);
  EXPECT_NEAR(p.c.AverageUndrainedStrength(0, m(0), m(3.25)).Value(), 46.25e3, 1e-6);
  EXPECT_NEAR(p.c.AverageUndrainedStrength(0, m(4.1), m(9)).Value(), 65.5e3, 1e-6);
  // Between horizon ends: the whole 2-5 m horizon, (40 + 70) / 2.
  EXPECT_NEAR(p.c.AverageUndrainedStrength(0, m(0), m(5)).Value(), 55e3, 1e-6);
}

// At the depth itself: with sigma_v = 18 z at every point, 5 kPa more below
// 2 m, and u = 10 (z - 2) kPa below 2 m, a depth within a horizon takes the
// stresses straight between its points; at a horizon's end, as
// VertTotalStressAt, those of the top point of the horizon below.
TEST_F(EarthPressuresTest, StressesExactlyAtADepth) {
  Profile p;
  for (Horizon *h : p.c.Horizons())
    for (SubHorizon *s : h->SubHorizons()) {
      const double z = s->Depth().Value();
      const bool below = h->Top().Value() >= 2;
      s->AddVertEffectiveStress(0, kPa(18 * z + (below ? 5 : 0)));
      if (below) s->AddPoreWaterPressure(0, kPa(10 * (z - 2)));
    }
  const double hair = 1e-9;
  const struct {
    double z, effective, total;
  } rows[] = {{1.25, 22.5, 22.5}, {2 - hair, 36, 36}, {2, 41, 41}, {2 + hair, 41, 41}, {3.25, 51, 63.5}, {6, 73, 113}};
  for (const auto &r : rows) {
    EXPECT_NEAR(p.c.VertEffectiveStressExactlyAt(m(r.z), 0).Value(), r.effective * 1e3, 1e-4) << r.z;
    EXPECT_NEAR(p.c.VertTotalStressExactlyAt(m(r.z), 0).Value(), r.total * 1e3, 1e-4) << r.z;
  }
  EXPECT_EQ(p.c.VertTotalStressExactlyAt(m(2), 0).Value(), p.c.VertTotalStressAt(m(2), 0).Value());
  EXPECT_EQ(p.c.VertTotalStressExactlyAt(m(5), 0).Value(), p.c.VertTotalStressAt(m(5), 0).Value());
  EXPECT_THROW(p.c.VertTotalStressExactlyAt(m(9), 0), Exception);
}

// The wall's own toe passes its check however the depth that reaches it
// was rounded: 17.26 m of excavation and the 32.26 m that lie below it on a
// 49.52 m wall sum to 49.52000000000001. A depth truly below the toe is
// refused, its text naming it.
TEST_F(EarthPressuresTest, TheWallsOwnToePassesItsCheck) {
  Site site(49.52, 17.26, DrySand(30, 18));
  TestEarthPressures c(2, &site.stage, nullptr, nullptr);
  const double toe = 49.52, sum = 17.26 + (toe - 17.26);
  ASSERT_GT(sum, toe);
  for (double d : {toe, sum, std::nextafter(toe, 0.0), toe - 1e-9, toe + 1e-9, 49.5})
    EXPECT_NO_THROW(c.CheckWallDepth(m(d))) << d - toe;
  EXPECT_EQ(ThrownMessage<Exception>([&] { c.CheckWallDepth(m(toe + 0.001)); }), "The wall does not extend to 49.521 m");
  EXPECT_EQ(ThrownMessage<Exception>([&] { c.CheckWallDepth(m(toe + 1e-5)); }),
            "The wall does not extend to 49.52 m");
}

TEST_F(EarthPressuresTest, StressesAndRatiosAtADepth) {
  Profile p;
  // At 2 m: u 20 kPa, effective 60 kPa, surcharge 10 kPa.
  SubHorizon *s = (*std::next(p.c.Horizons().begin()))->TopSubHorizon();
  s->AddVertEffectiveStress(0, kPa(80));
  s->AddPoreWaterPressure(0, kPa(20));
  FixedSurcharge q(kPa(10), kPa(0));
  s->AddSurchargeStresses(0, q, nullptr, Ratio(0.3), m(0));
  for (double d : {2.0, 1.5}) {  // between nodes: the next horizon's top
    EXPECT_NEAR(p.c.VertTotalStressAt(m(d), 0).Value(), 90e3, 1e-9) << d;
    EXPECT_NEAR(p.c.VertEffectiveStressAt(m(d), 0).Value(), 70e3, 1e-9) << d;
    EXPECT_NEAR(p.c.TotalStressSurchargeRatioAt(m(d), 0).Value(), 90.0 / 80.0, 1e-12) << d;
    EXPECT_NEAR(p.c.EffectiveStressSurchargeRatioAt(m(d), 0).Value(), 70.0 / 60.0, 1e-12) << d;
  }
  // At the surface nothing over nothing is no increase; a surcharge on no
  // stress has no ratio.
  EXPECT_EQ(p.c.TotalStressSurchargeRatioAt(m(0), 0).Value(), 1.0);
  EXPECT_EQ(p.c.EffectiveStressSurchargeRatioAt(m(0), 0).Value(), 1.0);
  p.c.Horizons().front()->TopSubHorizon()->AddSurchargeStresses(0, q, nullptr, Ratio(0.3), m(0));
  EXPECT_EQ(ThrownMessage<Exception>([&] { p.c.TotalStressSurchargeRatioAt(m(0), 0); }), BastraString(998));
  // Below the top of the lowest horizon there is nothing to read.
  EXPECT_THROW(p.c.VertTotalStressAt(m(6), 0), Exception);
}

TEST_F(EarthPressuresTest, LargestValuesAndTheEmptyModel) {
  Profile p;
  auto it = p.c.Horizons().begin();
  (*it)->BottomSubHorizon()->SetBendingMoment(kNmm(150), nullptr);
  (*std::next(it))->BottomSubHorizon()->SetBendingMoment(kNmm(-150), nullptr);
  (*std::next(it, 2))->TopSubHorizon()->SetShearForce(kNm(-30), nullptr);
  p.c.SetMaxMoment();
  p.c.SetMaxShear();
  EXPECT_EQ(p.c.MaxMoment().Value(), 150e3);
  EXPECT_EQ(p.c.MaxShear().Value(), -30e3);
  EXPECT_EQ(p.c.MaxMomentSubHorizon(), (*it)->BottomSubHorizon());

  Stage stage("s", false);
  TestEarthPressures empty(2, &stage, nullptr, nullptr);
  EXPECT_EQ(empty.MaxMomentSubHorizon(), nullptr);
  EXPECT_EQ(empty.MaxShearSubHorizon(), nullptr);
  empty.SetMaxMoment();
  EXPECT_EQ(empty.MaxMoment().Value(), 0);
  EXPECT_EQ(empty.HorizonAt(m(1)), nullptr);
  // No wall: height 0.
  EXPECT_EQ(ThrownMessage<Exception>([&] { empty.CheckWallDepth(m(12)); }), "The wall does not extend to 12 m");
}

TEST_F(EarthPressuresTest, DiagramsDrawEachSideAndTheCaptionOfTheLargestValues) {
  Profile p;
  for (const Horizon *h : p.c.Horizons())
    for (SubHorizon *s : h->SubHorizons()) {
      s->SetEarthPressure(0, kPa(10));
      s->SetWaterPressure(0, kPa(5));
      s->SetEarthPressure(1, kPa(20));
    }
  p.c.Horizons().front()->BottomSubHorizon()->SetBendingMoment(kNmm(7.26), nullptr);
  p.c.Horizons().back()->TopSubHorizon()->SetShearForce(kNm(-3.04), nullptr);
  p.c.SetMaxMoment();
  p.c.SetMaxShear();
  const Ratio scale(0.01 / 1000.0);  // 0.01 m of drawing per kPa
  TRect rect;
  {
    TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
    p.c.Draw(dc, true, rect, scale, OutputParams());
    // Total then earth pressure, each for both sides of every horizon.
    const auto polygons = dc.Recording()->OfKind(TRecordingSurface::Polygon_);
    ASSERT_EQ(polygons.size(), 12u);
    EXPECT_EQ(polygons[0].points[1], TPoint(-15, 0));  // retained total 15 kPa, to the left
    EXPECT_EQ(polygons[3].points[1], TPoint(20, 0));
    EXPECT_EQ(polygons[6].points[1], TPoint(-10, 0));
    const auto lines = dc.Recording()->OfKind(TRecordingSurface::Line_);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().points, (std::vector<TPoint>{TPoint(0, 0), TPoint(0, -900)}));  // the 9 m wall
  }
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  p.c.DrawStructuralForces(dc, true, rect, scale, OutputParams());
  const auto texts = dc.Recording()->OfKind(TRecordingSurface::Text_);
  // The caption, one line each.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Largest factored bending moment = 7.3 kNm/m");
  EXPECT_EQ(texts[1].text, "Largest factored shear force = -3.0 kN/m");
}

// ---------------------------------------------------------------- lists

TEST_F(EarthPressuresTest, FindsRangesAndExchanges) {
  Profile p;
  // HorizonIsBelow: top at or below; HorizonAt: bottom strictly below.
  struct Case {
    double d, below, at;  // the tops found, -1 for none
  } const cases[] = {{2, 2, 2}, {2.5, 5, 2}, {9, -1, -1}};
  for (const Case &k : cases) {
    auto it = std::find_if(p.c.Horizons().begin(), p.c.Horizons().end(), HorizonIsBelow(m(k.d)));
    EXPECT_EQ(it == p.c.Horizons().end() ? -1.0 : (*it)->Top().Value(), k.below) << k.d;
    const Horizon *h = p.c.HorizonAt(m(k.d));
    EXPECT_EQ(h ? h->Top().Value() : -1.0, k.at) << k.d;
  }
  // Ranges: above 5 m, from 2 m, between 2 and 5 m.
  struct Count : UnaryFunctor<Horizon *, Horizon *> {
    std::vector<double> tops;
    Horizon *operator()(Horizon *h) override {
      tops.push_back(h->Top().Value());
      return h;
    }
  };
  Count above, from, between, reversed;
  p.c.ForEachHorizonAbove(m(5), above);
  p.c.ForEachHorizonFrom(m(2), from);
  p.c.ForEachHorizonBetween(m(2), m(5), between);
  p.c.ForEachHorizonBetween(m(5), m(2), reversed);
  EXPECT_EQ(above.tops, (std::vector<double>{0, 2}));
  EXPECT_EQ(from.tops, (std::vector<double>{2, 5}));
  EXPECT_EQ(between.tops, (std::vector<double>{2}));
  EXPECT_TRUE(reversed.tops.empty());

  // Exchange from 3 m: the 2-5 and 5-9 m horizons with another list's two.
  std::list<Horizon *> other = {new Horizon(m(2), m(6), m(kInf)), new Horizon(m(6), m(9), m(kInf))};
  Horizon *first = p.c.Horizons().front();
  p.c.SwapHorizonsBelow(m(3), other);
  EXPECT_EQ(p.c.Horizons().front(), first);
  EXPECT_EQ((*std::next(p.c.Horizons().begin()))->Bottom().Value(), 6);
  EXPECT_EQ(other.front()->Bottom().Value(), 5);
  // A longer other list would run off this one: refused, nothing changed.
  for (Horizon *h : other) delete h;
  other.clear();
  for (double top : {0.0, 1.0, 2.0, 3.0}) other.push_back(new Horizon(m(top), m(top + 1), m(kInf)));
  const std::list<Horizon *> before = other;
  EXPECT_THROW(p.c.SwapHorizonsBelow(m(0.5), other), Exception);
  EXPECT_EQ(other, before);
  EXPECT_EQ(p.c.Horizons().front(), first);
  for (Horizon *h : other) delete h;
}

TEST_F(EarthPressuresTest, SplitsPlaceTheNewPartAboveAndAreNotRevisited) {
  std::list<Horizon *> list = {new Horizon(m(0), m(4), m(kInf)), new Horizon(m(4), m(8), m(kInf))};
  struct SplitAtSix : UnaryFunctor<Horizon *, Horizon *> {
    std::list<Horizon *> *list;
    std::vector<double> seen;
    Horizon *operator()(Horizon *h) override {
      seen.push_back(h->Top().Value());
      if (h->Contains(m(6))) analysis::InsertAbove(*list, h, h->Split(m(6)));
      return h;
    }
  } op;
  op.list = &list;
  for (Horizon *&h : list) h = op(h);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(op.seen, (std::vector<double>{0, 4}));
  auto it = list.begin();
  EXPECT_EQ((*std::next(it))->Bottom().Value(), 6);
  EXPECT_EQ((*std::next(it, 2))->Top().Value(), 6);
  // A part from a horizon that is not in the list is refused and deleted.
  Horizon stray(m(10), m(12), m(kInf));
  EXPECT_THROW(analysis::InsertAbove(list, &stray, stray.Split(m(11))), Exception);
  for (Horizon *h : list) delete h;
}

// ---------------------------------------------------------------- copy and record

TEST_F(EarthPressuresTest, ACopyOutlivesItsSourceAndTheRecordRoundTrips) {
  auto p = std::make_unique<Profile>();
  p->c.Horizons().front()->BottomSubHorizon()->SetBendingMoment(kNmm(12), nullptr);
  p->c.SetMaxMoment();
  std::unique_ptr<EarthPressures> copy(p->c.Clone());
  ASSERT_EQ(copy->NumHorizons(), 3);
  EXPECT_NE(copy->Horizons().front(), p->c.Horizons().front());
  EXPECT_EQ(copy->MaxMoment().Value(), 12e3);
  EXPECT_TRUE(copy->GetMessages().empty());

  // The record of a model without layers (the stage alone brings none).
  Stage stage("s", false);
  TestEarthPressures c(2, &stage, nullptr, nullptr);
  for (double top : {0.0, 3.0}) c.Horizons().push_back(new Horizon(m(top), m(top + 3), m(1)));
  c.Horizons().back()->TopSubHorizon()->SetShearForce(kNm(-4), nullptr);
  c.SetMaxShear();
  omemstream os;
  EarthPressures::writePtr(os, &c);
  const std::string bytes = os.Buffer();
  auto read = [](const std::string &b) {
    imemstream is(b);
    EarthPressures *r = nullptr;
    EarthPressures::readPtr(is, r);
    return std::unique_ptr<EarthPressures>(r);
  };
  const std::unique_ptr<EarthPressures> back = read(bytes);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->NumHorizons(), 2);
  EXPECT_EQ(back->Horizons().back()->Top().Value(), 3);
  EXPECT_EQ(back->Horizons().back()->NumSubHorizons(), 4);
  EXPECT_EQ(back->MaxShear().Value(), -4e3);
  EXPECT_EQ(back->EarthPrInterval().Value(), 0.025);
  EXPECT_EQ(back->StructFInterval().Value(), 0.01);
  EXPECT_EQ(back->EquilibriumTolerance().Value(), 0.0005);
  ExpectHostileStreamsRefused(bytes, [&](const std::string &b) { read(b); });
}

}  // namespace
