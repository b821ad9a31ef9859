// The Preferences sheet, run modally offscreen: what it shows with no
// settings and with stored ones, the forms OK writes (the ones the
// analysis reads back), the ranges of the Advanced edits, units, Defaults,
// Cancel, the folder browser, and the results of every open document
// cleared on OK. Also the Ordnance Datum dialog.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "advancedsettings.h"
#include "datumdlg.h"
#include "docmanager.h"
#include "preferences.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "regvalue.h"
#include "sheet_testing.h"
#include "uiconst.h"
#include "workspace_test.h"

namespace {

using Advanced = PreferencesDlg::AdvancedPage;
namespace AS = AdvancedSettings;

// The application is created on this key and Key() builds the subkeys from it. The read-only
// settings test spells the same path out again inside its file text, so the two have to change
// together.
constexpr const char *kKey = "SOFTWARE\\Quorvane\\Bastra\\2.5";

// A scenario that counts how often its results are cleared.
class CountingScenario : public TestScenario {
 public:
  using TestScenario::TestScenario;
  // Only counts the call: the base class's clearing is not run, so a count of 1 means exactly one
  // request to clear.
  void ClearResults() override { ++cleared; }
  int cleared = 0;
};

// Each test gets a fresh workspace and one application. Checks on the sheet run as callbacks
// inside its modal loop, while Store and Stored reach the settings directly, so a test can tell
// what the sheet shows from what is really stored.
class PreferencesTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    app = std::make_unique<QVNApplication>("Bastra 2.5", "QZD", "QZT", "mfu.ini", kKey, "bastra2.hlp",
                                           QVNDLL::Instance());
  }
  void TearDown() override {
    // The application goes while the workspace it was created in still stands. Left to the
    // member's own destructor it would go only after the base class's TearDown.
    app.reset();
    WorkspaceTest::TearDown();
  }

  // Runs the Preferences command and check on the open sheet; a sheet the
  // check leaves open is cancelled. The command's result.
  int Run(std::function<void(PreferencesDlg &)> check, TDocManager *docs = nullptr) {
    bool ran = false;
    // The check must be queued before RunPreferences, because that call is modal and returns only
    // after the sheet has closed.
    Soon([&] {
      auto *s = OpenSheet<PreferencesDlg>();
      // A failed ASSERT leaves only this callback. ran then stays false, and Run reports the
      // missing sheet as well.
      ASSERT_NE(s, nullptr);
      ran = true;
      check(*s);
      // An ASSERT that fails inside check returns here, so the sheet is still closed and the modal
      // call can end. The result is then IDCANCEL, which a test expecting IDOK notices.
      if (s->IsWindow()) s->Destroy(IDCANCEL);
    });
    const int r = RunPreferences(nullptr, docs);
    EXPECT_TRUE(ran) << "the sheet did not open";
    return r;
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value.
  static Advanced *AdvancedOf(PreferencesDlg &s) {
    EXPECT_TRUE(s.SelectTab(2));
    return s.Advanced();
  }
  // IsWindow is asked first, so the handle is not touched once the window has been destroyed.
  static bool IsOpen(TWindow &w) { return w.IsWindow() && w.GetHandle()->isVisible(); }
  // Takes any window, so it serves both the Advanced page and the Ordnance Datum dialog. A failed
  // ASSERT ends this helper only; the caller carries on with the unit unchanged.
  static void PickUnit(TWindow *page, int id, const std::string &symbol) {
    auto *buddy = dynamic_cast<UnitBuddy *>(page->ChildWithId(id));
    ASSERT_NE(buddy, nullptr);
    const int i = buddy->FindExactString(symbol, -1);
    ASSERT_GE(i, 0) << symbol;
    // The qualified call runs TComboBox's version of SetSelIndex, whatever UnitBuddy declares
    // under that name.
    buddy->TComboBox::SetSelIndex(i);
  }

  // The subkey brings its own leading backslash: "\\Startup" gives
  // SOFTWARE\Quorvane\Bastra\2.5\Startup.
  static std::string Key(const char *subkey) { return std::string(kKey) + subkey; }
  // Gives -1 when nothing is stored. No test here stores a negative advanced value, so -1 cannot
  // be mistaken for a real one.
  static double Stored(AS::Value v) {
    TRegKey key(TRegRoot::LocalMachine, Key("\\Advanced"), KEY_READ);
    return RegValue<double>(key, AS::names[v], -1.0).Get();
  }
  // Writes past the sheet, so the ranges of the edits are not applied to the value.
  static void Store(AS::Value v, double value) {
    TRegKey key(TRegRoot::LocalMachine, Key("\\Advanced"));
    RegValue<double>(key, AS::names[v], 0.0).Set(value);
  }

  std::unique_ptr<QVNApplication> app;
};

TEST_F(PreferencesTest, WithoutSettingsTheDefaultsShowAndOkWritesThemInTheFormsTheAnalysisReads) {
  EXPECT_EQ(Run([](PreferencesDlg &s) {
              EXPECT_EQ(s.GetCaption(), "Preferences");
              // An ASSERT, since the tab texts below are read by index.
              ASSERT_EQ(s.GetEntryCount(), 3);
              EXPECT_EQ(s.GetTabs()->GetTabText(0), "Startup");
              EXPECT_EQ(s.GetTabs()->GetTabText(1), "Manuals");
              EXPECT_EQ(s.GetTabs()->GetTabText(2), "Advanced");
              EXPECT_EQ(s.Startup()->splash->GetCheck(), 1);
              EXPECT_EQ(s.Startup()->GetTooltip()->TextFor(s.Startup()->GetDlgItem(5711)),
                        "Tick here if you want Bastra to display its splash screen at startup");
              ASSERT_TRUE(s.SelectTab(1));
              EXPECT_EQ(s.Manuals()->user->GetText(), "");
              EXPECT_EQ(s.Manuals()->GetTooltip()->TextFor(s.Manuals()->GetDlgItem(5734)),
                        "Click here to select an existing folder/directory");
              Advanced *a = AdvancedOf(s);
              // shown, edits and the factory values further down run in the order of AS::names. A
              // new setting needs an entry at the same place in all three.
              const char *shown[] = {"0.025", "0.0005", "0.01", "0.0005", "0.01", "0.001", "1.5"};
              TEdit *edits[] = {a->earthPr,         a->equilibrium,     a->structF,    a->lengthTolerance,
                                a->lengthLimit,     a->safetyTolerance, a->safetyLimit};
              for (int i = 0; i < 7; ++i) EXPECT_EQ(edits[i]->GetText(), shown[i]) << AS::names[i];
              EXPECT_EQ(a->GetTooltip()->TextFor(a->GetDlgItem(5747)),
                        "Enter the limit to use when searching for the equilibrium safety factor");
              s.CmOk();
            }),
            IDOK);
  TRegKey startup(TRegRoot::LocalMachine, Key("\\Startup"), KEY_READ);
  // The flag is a single binary byte, the same form FrameTest writes as 0 to turn the splash box
  // off.
  EXPECT_EQ(startup.GetBinary("SplashScreen"), std::vector<std::uint8_t>{1});
  // Empty manual folders are written, not left out.
  TRegKey manuals(TRegRoot::LocalMachine, Key("\\Manuals"), KEY_READ);
  // GetString returns an optional, so a value that was never written would not equal the empty
  // string expected here.
  EXPECT_EQ(manuals.GetString("UserManual"), std::string());
  EXPECT_EQ(manuals.GetString("ReferenceManual"), std::string());
  TRegKey advanced(TRegRoot::LocalMachine, AS::KeyName(), KEY_READ);
  const double factory[] = {0.025, 0.0005, 0.01, 0.0005, 0.01, 0.001, 1.5};
  for (int v = 0; v < AS::NumValues; ++v) {
    // Eight bytes is one double. A missing value becomes an empty vector and fails here by its
    // size, before Read is tried.
    ASSERT_EQ(advanced.GetBinary(AS::names[v]).value_or(std::vector<std::uint8_t>{}).size(), 8u);
    EXPECT_EQ(AS::Read(advanced, static_cast<AS::Value>(v)), factory[v]) << AS::names[v];
  }
}

// Notice is a plain function with no fixture to write to, so its list lives outside the tests and
// has to be cleared before use.
std::vector<std::string> notices;
void Notice(const std::string &text) { notices.push_back(text); }

// A settings file that cannot be written (read-only) is told once, with the
// reason, through the settings notice; OK then closes the sheet at every
// press and the values it took hold for the run; the file stays as it was.
TEST_F(PreferencesTest, ASettingsFileThatCannotBeWrittenIsToldOnceAndOkTakesTheValuesForTheRun) {
  const std::string file = Path("settings.ini");
  Spit(file, "[SOFTWARE]\nQuorvane\\Bastra\\2.5\\Options\\Backup=1\n");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  notices.clear();
  SetRegistryNotice(&Notice);
  // Two rounds with different values: the second shows that OK still works after the notice was
  // given, that the notice is not repeated, and that new values replace those of the first round.
  for (int splash : {0, 1}) {
    prompter.boxes.clear();
    EXPECT_EQ(Run([&](PreferencesDlg &s) {
                s.Startup()->splash->SetCheck(splash);
                ASSERT_TRUE(s.SelectTab(1));
                s.Manuals()->user->SetText("/manuals/" + std::to_string(splash));
                s.CmOk();
                EXPECT_FALSE(IsOpen(s));
              }),
              IDOK)
        << splash;
    EXPECT_TRUE(prompter.boxes.empty()) << (prompter.boxes.empty() ? "" : prompter.boxes[0].text);
    TRegKey startup(TRegRoot::LocalMachine, Key("\\Startup"), KEY_READ);
    // Read back through the registry calls although the file cannot take the value: it is held for
    // the run.
    EXPECT_EQ(startup.GetBinary("SplashScreen"), std::vector<std::uint8_t>{static_cast<std::uint8_t>(splash)});
    TRegKey manuals(TRegRoot::LocalMachine, Key("\\Manuals"), KEY_READ);
    EXPECT_EQ(manuals.GetString("UserManual").value_or(""), "/manuals/" + std::to_string(splash));
  }
  // Removed before the ASSERT below, so that a failure there does not leave the notice installed
  // for later tests.
  SetRegistryNotice(nullptr);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(file + " is read-only"), std::string::npos) << notices[0];
  EXPECT_EQ(Slurp(file), "[SOFTWARE]\nQuorvane\\Bastra\\2.5\\Options\\Backup=1\n");
}

TEST_F(PreferencesTest, TheAdvancedEditsRefuseValuesOutsideTheirRangesAndKeepTheSheetOpen) {
  // Each row types one text and presses OK. For the equilibrium tolerance 0.01 is still accepted
  // and 0.05 refused; for the safety limit 1 is accepted and 0.999 refused. In refused rows stored
  // is not compared.
  const struct {
    int edit;
    AS::Value value;
    const char *text;
    bool accepted;
    double stored;
  } cases[] = {
      {Advanced::EquilibriumEdit, AS::EquilibriumTolerance, "0.0005", true, 0.0005},
      {Advanced::EquilibriumEdit, AS::EquilibriumTolerance, "0.0001", true, 0.0001},
      // Any positive tolerance up to 0.01, as the calculations take it.
      {Advanced::EquilibriumEdit, AS::EquilibriumTolerance, "0.00001", true, 0.00001},
      {Advanced::EquilibriumEdit, AS::EquilibriumTolerance, "0.01", true, 0.01},
      {Advanced::EquilibriumEdit, AS::EquilibriumTolerance, "0.05", false, 0},
      {Advanced::EquilibriumEdit, AS::EquilibriumTolerance, "0", false, 0},
      {Advanced::EquilibriumEdit, AS::EquilibriumTolerance, "-0.001", false, 0},
      {Advanced::SafetyLimitEdit, AS::SafetyFactorSearchLimit, "0.999", false, 0},
      {Advanced::SafetyLimitEdit, AS::SafetyFactorSearchLimit, "1", true, 1.0},
      {Advanced::SafetyLimitEdit, AS::SafetyFactorSearchLimit, "1e6", true, 1e6},
      {Advanced::EarthPrEdit, AS::EarthPrInterval, "0.6", false, 0},
      {Advanced::EarthPrEdit, AS::EarthPrInterval, "0.0009", false, 0},
      {Advanced::LengthToleranceEdit, AS::LengthSearchTolerance, "0.5", true, 0.5},
      {Advanced::SafetyToleranceEdit, AS::SafetyFactorSearchTolerance, "0.2", false, 0},
  };
  for (const auto &c : cases) {
    prompter.boxes.clear();
    const int r = Run([&](PreferencesDlg &s) {
      Advanced *a = AdvancedOf(s);
      dynamic_cast<TEdit *>(a->ChildWithId(c.edit))->SetText(c.text);
      s.CmOk();
      // Still inside the modal loop: OK must have closed the sheet already if the value was
      // accepted, and left it open if not.
      EXPECT_EQ(IsOpen(s), !c.accepted) << c.text;
      if (!c.accepted) {
        ASSERT_EQ(prompter.boxes.size(), 1u) << c.text;
        // Zero may be refused as zero rather than as out of range.
        if (std::string(c.text) != "0")
          EXPECT_NE(prompter.boxes[0].text.find("Value is not in the range"), std::string::npos)
              << prompter.boxes[0].text;
      }
    });
    // IDCANCEL comes from Run, which cancels the sheet that the refusal left open.
    EXPECT_EQ(r, c.accepted ? IDOK : IDCANCEL) << c.text;
    if (c.accepted) EXPECT_DOUBLE_EQ(Stored(c.value), c.stored) << c.text;
    else EXPECT_EQ(Stored(c.value), -1.0) << c.text << ": nothing is written";
    // Without this the 0.05 row would find the 0.01 accepted just before it instead of -1, and
    // later sheets would open with earlier rows' values.
    TRegKey(TRegRoot::LocalMachine, AS::KeyName()).Nuke();
  }
}

TEST_F(PreferencesTest, ALengthTypedInFeetIsStoredInMetres) {
  Run([&](PreferencesDlg &s) {
    Advanced *a = AdvancedOf(s);
    PickUnit(a, Advanced::EarthPrUnits, "ft");
    // Choosing a unit converts the number shown: 0.025 m becomes about 0.082021 ft. The new text
    // is therefore typed after the unit is chosen, and 0.1 ft is stored as 0.03048 m.
    EXPECT_NEAR(std::stod(a->earthPr->GetText()), 0.025 / 0.3048, 1e-6);
    a->earthPr->SetText("0.1");
    PickUnit(a, Advanced::StructFUnits, "mm");
    a->structF->SetText("20");
    s.CmOk();
  });
  EXPECT_NEAR(Stored(AS::EarthPrInterval), 0.03048, 1e-12);
  EXPECT_NEAR(Stored(AS::StructFInterval), 0.02, 1e-12);
}

TEST_F(PreferencesTest, StoredSettingsShowDefaultsReplaceThemOnScreenAndCancelWritesNothing) {
  {
    TRegKey key(TRegRoot::LocalMachine, Key("\\Startup"));
    RegValue<bool>(key, "SplashScreen", true).Set(false);
  }
  Store(AS::EarthPrInterval, 0.05);
  Store(AS::SafetyFactorSearchLimit, 2.0);
  Run([&](PreferencesDlg &s) {
    EXPECT_EQ(s.Startup()->splash->GetCheck(), 0);
    Press(s, 10);  // Defaults, on the Startup page
    EXPECT_EQ(s.Startup()->splash->GetCheck(), 1);
    Advanced *a = AdvancedOf(s);
    // Still the stored value: Defaults pressed on the Startup page has not touched this one.
    EXPECT_EQ(a->earthPr->GetText(), "0.05");
    EXPECT_EQ(a->safetyLimit->GetText(), "2");
    Press(s, 10);
    EXPECT_EQ(a->earthPr->GetText(), "0.025");
    EXPECT_EQ(a->safetyLimit->GetText(), "1.5");
    // The defaults are within the ranges: the page may be left.
    EXPECT_TRUE(a->CanPageClose());
    EXPECT_TRUE(prompter.boxes.empty());
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(Stored(AS::EarthPrInterval), 0.05);
  EXPECT_EQ(Stored(AS::SafetyFactorSearchLimit), 2.0);
  TRegKey key(TRegRoot::LocalMachine, Key("\\Startup"), KEY_READ);
  // The fallback is true, so false can only come from the value stored at the start.
  EXPECT_FALSE(RegValue<bool>(key, "SplashScreen", true).Get());
}

TEST_F(PreferencesTest, BrowseFillsTheManualFolderAndACancelledChoiceLeavesIt) {
  {
    TRegKey key(TRegRoot::LocalMachine, Key("\\Manuals"));
    ASSERT_EQ(key.SetValue("ReferenceManual", std::string("/opt/bastra/ref")), ERROR_SUCCESS);
  }
  Run([&](PreferencesDlg &s) {
    ASSERT_TRUE(s.SelectTab(1));
    auto *m = s.Manuals();
    EXPECT_EQ(m->reference->GetText(), "/opt/bastra/ref");
    prompter.folderAnswer = "/home/user/manuals";
    Press(*m, PreferencesDlg::ManualsPage::UserBrowse);
    EXPECT_EQ(m->user->GetText(), "/home/user/manuals");
    // With no answer set the prompter acts as a cancelled choice.
    prompter.folderAnswer.reset();
    Press(*m, PreferencesDlg::ManualsPage::ReferenceBrowse);
    EXPECT_EQ(m->reference->GetText(), "/opt/bastra/ref");
    // Two titles show that the second browse did ask, so the unchanged reference folder is due to
    // the cancel and not to a button that did nothing.
    ASSERT_EQ(prompter.folderTitles.size(), 2u);
    EXPECT_EQ(prompter.folderTitles[0], "Select the required folder/directory:");
    s.CmOk();
  });
  TRegKey key(TRegRoot::LocalMachine, Key("\\Manuals"), KEY_READ);
  EXPECT_EQ(key.GetString("UserManual"), std::string("/home/user/manuals"));
  EXPECT_EQ(key.GetString("ReferenceManual"), std::string("/opt/bastra/ref"));
}

TEST_F(PreferencesTest, OkClearsTheResultsOfEveryOpenDocumentAndCancelOfNone) {
  TDocManager docs(TDocManager::dmMDI);
  CountingScenario *stages[2];
  std::unique_ptr<RecordingView> views[2];
  for (int i = 0; i < 2; ++i) {
    auto *doc = new TestDoc;
    stages[i] = new CountingScenario("Stage 1");
    doc->Add(stages[i]);
    // Without automatic views, and with each recording view attached after InitDoc, the event
    // lists hold nothing from opening the documents.
    ASSERT_EQ(docs.InitDoc(doc, nullptr, dtNewDoc | dtNoAutoView), doc);
    views[i] = std::make_unique<RecordingView>(*doc);
  }
  // Cancel runs first, on untouched counters, so the counts of 1 after OK belong to OK alone.
  Run([](PreferencesDlg &s) { Press(s, IDCANCEL); }, &docs);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(stages[i]->cleared, 0);
    EXPECT_TRUE(views[i]->events.empty());
  }
  Run([](PreferencesDlg &s) { s.CmOk(); }, &docs);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(stages[i]->cleared, 1) << "document " << i;
    EXPECT_EQ(views[i]->events, std::vector<int>{vnDataChanged}) << "document " << i;
  }
  views[0].reset();
  views[1].reset();
}

TEST_F(PreferencesTest, APictureOfEveryPage) {
  if (QGuiApplication::platformName().isEmpty()) GTEST_SKIP() << "no display";
  Run([](PreferencesDlg &s) {
    const std::vector<std::string> files = GrabEveryPage(s, "preferences");
    // The skip leaves only this callback; Run then cancels the sheet as usual.
    if (files.empty()) GTEST_SKIP() << "the screen cannot be grabbed";
    EXPECT_EQ(files.size(), 3u);
  });
}

// ---- Ordnance datum

class OrdnanceDatumTest : public PreferencesTest {
 protected:
  // Runs the command on doc with check on the open dialog; a dialog the
  // check leaves open is cancelled.
  int Run(QVNDocument *d, std::function<void(OrdnanceDatumDlg &)> check) {
    // This Run hides the base class's, and finds its dialog as the active modal widget. The dialog
    // must open, or the ASSERT in the callback fails.
    Soon([&] {
      QWidget *w = QApplication::activeModalWidget();
      auto *dlg = w ? dynamic_cast<OrdnanceDatumDlg *>(TWindow::FromWidget(w)) : nullptr;
      ASSERT_NE(dlg, nullptr);
      check(*dlg);
      if (dlg->IsWindow()) dlg->Destroy(IDCANCEL);
    });
    return RunOrdnanceDatum(nullptr, d);
  }
  TestDoc doc;
};

TEST_F(OrdnanceDatumTest, AnyNumberIsStoredInMetresAndTextThatIsNoNumberIsRefused) {
  // Unlike the Advanced edits, zero and negative numbers are accepted. 10 ft is stored as 3.048 m,
  // and refused texts leave the 12.5 set before each row.
  const struct {
    const char *unit, *text;
    bool accepted;
    double stored;
  } cases[] = {
      {nullptr, "0", true, 0.0},
      {nullptr, "-3.5", true, -3.5},
      {"ft", "10", true, 3.048},
      {nullptr, "abc", false, 12.5},
      {nullptr, "", false, 12.5},
  };
  for (const auto &c : cases) {
    doc.OrdnanceDatum(Quantity<0, 1, 0, double>(12.5));
    // Comes after the datum is set, so that a change mark seen later can only be the dialog's.
    doc.SetDirty(false);
    prompter.boxes.clear();
    const int r = Run(&doc, [&](OrdnanceDatumDlg &d) {
      EXPECT_EQ(d.GetCaption(), "Ordnance Datum");
      EXPECT_EQ(d.datum->GetText(), "12.5");
      if (c.unit) PickUnit(&d, OrdnanceDatumDlg::DatumUnits, c.unit);
      d.datum->SetText(c.text);
      Press(d, IDOK);
      EXPECT_EQ(IsOpen(d), !c.accepted) << c.text;
      EXPECT_EQ(prompter.boxes.size(), c.accepted ? 0u : 1u) << c.text;
    });
    EXPECT_EQ(r, c.accepted ? IDOK : IDCANCEL) << c.text;
    EXPECT_NEAR(doc.OrdnanceDatum().Value(), c.stored, 1e-12) << c.text;
    EXPECT_EQ(doc.IsDirty(), c.accepted) << c.text;
  }
}

TEST_F(OrdnanceDatumTest, CancelKeepsTheDatumAndNoDocumentOpensNothing) {
  doc.OrdnanceDatum(Quantity<0, 1, 0, double>(4.0));
  doc.SetDirty(false);
  Run(&doc, [](OrdnanceDatumDlg &d) {
    d.datum->SetText("7");
    Press(d, IDCANCEL);
  });
  EXPECT_EQ(doc.OrdnanceDatum().Value(), 4.0);
  EXPECT_FALSE(doc.IsDirty());
  // Called directly, since Run's callback would fail when no dialog opens.
  EXPECT_EQ(RunOrdnanceDatum(nullptr, nullptr), IDCANCEL);
}

// The Help button below Cancel shows whole, with the margin the buttons
// keep from the dialog's right edge below it as well.
TEST_F(OrdnanceDatumTest, EveryButtonShowsWholeInsideTheDialog) {
  Run(&doc, [](OrdnanceDatumDlg &d) {
    const QRect inside = d.GetHandle()->rect();
    const QRect ok = d.GetDlgItem(IDOK)->geometry();
    // Both edges come from QRect::right(), which is one less than left plus width, so the offset
    // cancels: edges at 299 and 289 give a margin of 10.
    const int margin = inside.right() - ok.right();
    // With a margin of zero the check below would pass for a button touching the bottom edge.
    ASSERT_GT(margin, 0);
    for (int id : {IDOK, IDCANCEL, 9}) {
      const QRect button = d.GetDlgItem(id)->geometry();
      EXPECT_TRUE(inside.contains(button)) << id;
      EXPECT_GE(inside.bottom() - button.bottom(), margin) << id;
    }
  });
}

}  // namespace
