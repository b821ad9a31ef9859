#include <gtest/gtest.h>

#include <fstream>

#include "settings_fixture.h"
#include "test_objects.h"

namespace {

const std::string kApp = "SOFTWARE\\Quorvane\\Bastra\\2.5";

class ClassDefaults : public SettingsTest {};

}  // namespace

TEST_F(ClassDefaults, EmptyStoreGivesTheClassDefaultsAndMakesTheKey) {
  Probe p("p", Length(9.0));
  p.LoadDefaults(kApp);
  EXPECT_EQ(p.Depth(), Probe::def_depth);
  EXPECT_TRUE(TRegKey::Exists(TRegRoot::LocalMachine, kApp + "\\Probe"));
  TestLoad l("l", Force(1.0), Action::Permanent, Action::Favourable);
  l.LoadDefaults(kApp);
  EXPECT_EQ(l.GetDuration(), Action::Variable);
  EXPECT_EQ(l.GetEffect(), Action::Unfavourable);
  TRegKey key(TRegRoot::LocalMachine, kApp + "\\Load", KEY_READ);
  EXPECT_TRUE(key.ValueNames().empty());
}

TEST_F(ClassDefaults, SaveLoadAndFactoryResetInBaseUnits) {
  // A depth entered as 250 cm is stored as 2.5 (metres).
  Probe edited("p", Length(250.0, SIUnits<double>::cm));
  edited.SaveDefaults(kApp, false);
  {
    TRegKey key(TRegRoot::LocalMachine, kApp + "\\Probe", KEY_READ);
    EXPECT_EQ(RegValue<double>(key, "Depth", 0.0).Get(), 2.5);
    EXPECT_EQ(key.GetBinary("Depth")->size(), 8u);
  }
  Probe fresh("q");
  fresh.LoadDefaults(kApp);
  EXPECT_EQ(fresh.Depth().Value(), 2.5);

  edited.SaveDefaults(kApp, true);
  fresh.LoadDefaults(kApp);
  EXPECT_EQ(fresh.Depth(), Probe::def_depth);

  TestLoad load("l", Force(1.0), Action::Accidental, Action::Favourable);
  load.SaveDefaults(kApp, false);
  TestLoad other("m", Force(1.0));
  other.LoadDefaults(kApp);
  EXPECT_EQ(other.GetDuration(), Action::Accidental);
  EXPECT_EQ(other.GetEffect(), Action::Favourable);
  {
    TRegKey key(TRegRoot::LocalMachine, kApp + "\\Load", KEY_READ);
    EXPECT_EQ(*key.GetBinary("Duration"), (std::vector<std::uint8_t>{2, 0, 0, 0}));
  }
  load.SaveDefaults(kApp, true);
  other.LoadDefaults(kApp);
  EXPECT_EQ(other.GetDuration(), Action::Variable);
  EXPECT_EQ(other.GetEffect(), Action::Unfavourable);
}

TEST_F(ClassDefaults, RejectedValueRaisesFromLoadDefaults) {
  {
    TRegKey key(TRegRoot::LocalMachine, kApp + "\\Probe");
    RegValue<double>(key, "Depth", 0.0).Set(-1.0);
  }
  Probe p("p", Length(3.0));
  EXPECT_THROW(p.LoadDefaults(kApp), InvalidInput);
  EXPECT_EQ(p.Depth(), Length(3.0));
}

TEST_F(ClassDefaults, SavingWhereNothingCanBeWrittenIsReported) {
  // The settings file lies below a file: no key can be made.
  std::ofstream(Dir() + "/plain") << "x";
  setenv("BASTRA_SETTINGS", (Dir() + "/plain/settings.ini").c_str(), 1);
  Probe p("p");
  EXPECT_THROW(p.SaveDefaults(kApp, false), Exception);
  p.LoadDefaults(kApp);  // reading still gives the class defaults
  EXPECT_EQ(p.Depth(), Probe::def_depth);
}
