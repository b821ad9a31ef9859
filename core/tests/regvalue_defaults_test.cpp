/*
 * Checks the defaults that Probe and TestLoad keep under the keys Probe and Load below kApp, in a
 * store that SettingsTest makes anew for each test. Values are saved by one object, or planted
 * straight in the key, and then loaded by another, so they must pass through the store to be seen.
 * The last test points the store at a path that cannot be written and collects what the user is
 * told.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "registry.h"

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
  // Built with neither of the two values expected below, so the checks fail if LoadDefaults leaves
  // the object as it was.
  TestLoad l("l", Force(1.0), Action::Permanent, Action::Favourable);
  l.LoadDefaults(kApp);
  EXPECT_EQ(l.GetDuration(), Action::Variable);
  EXPECT_EQ(l.GetEffect(), Action::Unfavourable);
  // Loading makes the key but must write no values into it.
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

  // With true the saved 2.5 no longer counts: the next load gives the class default.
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
    // Plants a negative depth directly, past the checks of Probe.
    TRegKey key(TRegRoot::LocalMachine, kApp + "\\Probe");
    RegValue<double>(key, "Depth", 0.0).Set(-1.0);
  }
  Probe p("p", Length(3.0));
  EXPECT_THROW(p.LoadDefaults(kApp), InvalidInput);
  // A load that throws must leave the earlier depth in place.
  EXPECT_EQ(p.Depth(), Length(3.0));
}

// Notice is handed over as a plain function and can carry no state, so its texts collect here; a
// test clears them first.
std::vector<std::string> notices;
void Notice(const std::string &text) { notices.push_back(text); }

TEST_F(ClassDefaults, SavingWhereNothingCanBeWrittenIsToldAndKeptForTheRun) {
  // The settings file lies below a file: it can never be written. The user
  // is told once why, and the defaults saved hold until the program ends.
  std::ofstream(Dir() + "/plain") << "x";
  const std::string file = Dir() + "/plain/settings.ini";
  setenv("BASTRA_SETTINGS", file.c_str(), 1);
  notices.clear();
  SetRegistryNotice(&Notice);
  Probe p("p");
  p.SaveDefaults(kApp, false);
  // The second save must add no second notice.
  p.SaveDefaults(kApp, false);
  Probe q("q", Length(9.0));
  q.LoadDefaults(kApp);
  // Taken off before the checks, because a failing ASSERT leaves the test at once.
  SetRegistryNotice(nullptr);
  EXPECT_EQ(q.Depth(), p.Depth());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(file), std::string::npos) << notices[0];
  EXPECT_NE(notices[0].find(Dir() + "/plain is not a folder"), std::string::npos) << notices[0];
}
