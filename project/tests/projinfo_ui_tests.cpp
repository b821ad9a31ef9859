// The project property sheet, run modally offscreen with the scripted
// prompter: what Edit takes back, the pages' loads and saves, dates, the
// city lookup in both unit systems, and the registry defaults.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "menu.h"
#include "projdll.h"
#include "projinfoui.h"
#include "prompter.h"
#include "qvnapp.h"
#include "uiconst.h"
#include "unitbuddy.h"

namespace {

namespace fs = std::filesystem;
using Length = ProjectInfo::Length;
using Sheet = ProjectInfo::UI;

// The application and Stored() must use the same key, or the tests would read defaults from a
// place the sheet does not write.
const char kKey[] = "SOFTWARE\\Quorvane\\Bastra\\2.5";

// Runs an event loop instead of sleeping, so that painting and timers go on during the wait.
void WaitMs(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Sets up an application, a filled record and output parameters for each test, with the settings
// in a folder of its own. The sheet is driven through EditWith.
class ProjectSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    dir_ = fs::path(base ? base : fs::temp_directory_path().string()) /
           (std::string("projsheet-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
            std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    settings_ = dir_ / "settings.ini";
    // Set before the application is made, so that it starts with this test's settings file.
    setenv("BASTRA_SETTINGS", settings_.c_str(), 1);
    app = std::make_unique<QVNApplication>("Bastra 2.5", "QZD", "QZT", "mfu.ini", kKey, "bastra2.hlp",
                                           ProjInfoDLL::Instance());
    info = ProjectInfo("Acme", "Quay wall", "Keep dry", "J-17", "A. Engineer", 'B', QVNDate(5, 3, 2010));
    info.SiteName("North quay");
    info.SiteLocation(Length(408000.5), Length(285000.25));
    info.SiteAddress("1 Dock Road", "Harbour", "Portsmouth", "Hampshire", "PO1 1AA", "UK");
    // One third has no exact decimal text, so a value that went through an edit field and back
    // would differ.
    params = OutputParams(Length(1.0 / 3), true);
  }
  void TearDown() override {
    // The application goes first, while its settings path is still set and the folder still
    // exists.
    app.reset();
    unsetenv("BASTRA_SETTINGS");
    std::error_code ec;
    // The error_code form does not throw, so a failed clean-up cannot fail the test.
    fs::remove_all(dir_, ec);
  }
  // Edits the record and runs check while the sheet is open; the check
  // ends the sheet (or Cancel does, afterwards).
  int EditWith(std::function<void(Sheet &)> check) {
    // Edit blocks until the sheet closes, so the check is queued beforehand and runs from the
    // sheet's own event loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [check] {
      Sheet *s = Sheet::Running();
      ASSERT_NE(s, nullptr);
      check(*s);
      // Without this a check that leaves the sheet open would hang the test in Edit. The pointer
      // is compared first, so that s is not used once another sheet, or none, is running.
      if (Sheet::Running() == s && s->IsWindow()) s->Destroy(IDCANCEL);
    });
    return info.Edit(params, nullptr);
  }
  // Clicks the real button, so the sheet's own handlers run as they would for a user. The id must
  // be that of a button in w.
  static void Press(TDialog &w, int id) { qobject_cast<QAbstractButton *>(w.GetDlgItem(id))->click(); }
  static void Ok(Sheet &s) { Press(s, IDOK); }
  // Reads the settings into a fresh record, so the result shows what was stored and not what the
  // sheet holds.
  ProjectInfo Stored() {
    ProjectInfo p;
    p.LoadDefaults(kKey);
    return p;
  }

  // Stands in for the user: it records message boxes, menus and opened addresses, and answers
  // menus with menuAnswer.
  TScriptedPrompter prompter;
  std::unique_ptr<QVNApplication> app;
  ProjectInfo info;
  OutputParams params;
  fs::path dir_, settings_;
};

TEST_F(ProjectSheet, CancelChangesNothingAndOkTakesEveryPage) {
  // The same edits are made twice, ended once by Cancel and once by OK, so only the button can
  // account for the difference.
  auto fill = [](Sheet &s) {
    auto *g = s.General();
    g->company->SetText("Bolt & Co");
    g->project->SetText("Dock extension");
    g->projectNo->SetText("K-2");
    g->engineer->SetText("B. Engineer");
    // Typed as a small letter; after OK the record holds 'D'.
    g->revision->SetRevision('d');
    g->date->SetText("29/2/2012");
    s.SelectTab(1);
    s.Site()->name->SetText("South quay");
    s.Site()->easting->SetNumber(Length(100.0));
    s.Site()->northing->SetNumber(Length(200.0));
    s.Site()->datum->SetNumber(Length(-4.5));
    s.SelectTab(2);
    // Only the last line is changed, so that the first can be checked to come through OK
    // unaltered.
    s.Address()->lines[5]->SetText("Wales");
    s.SelectTab(3);
    s.Units()->imperial->Check();
    // Each button is set by hand, so that exactly one of the two is checked.
    s.Units()->si->Uncheck();
    s.SelectTab(4);
    s.NotesOf()->notes->SetText("New notes");
  };
  EXPECT_EQ(EditWith([&](Sheet &s) {
              fill(s);
              Press(s, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(info.Company(), "Acme");
  EXPECT_EQ(info.Revision(), 'B');
  EXPECT_EQ(info.GetSite()->Name(), "North quay");
  EXPECT_EQ(info.GetSite()->AddressLine(5), "UK");
  EXPECT_EQ(info.Notes(), "Keep dry");
  // The output parameters are edited along with the record, and Cancel must leave them alone as
  // well.
  EXPECT_EQ(params.datum.Value(), 1.0 / 3);
  EXPECT_TRUE(params.si);

  EXPECT_EQ(EditWith([&](Sheet &s) {
              fill(s);
              Ok(s);
            }),
            IDOK);
  EXPECT_EQ(info.Company(), "Bolt & Co");
  EXPECT_EQ(info.Project(), "Dock extension");
  EXPECT_EQ(info.ProjectNo(), "K-2");
  EXPECT_EQ(info.Engineer(), "B. Engineer");
  EXPECT_EQ(info.Revision(), 'D');
  EXPECT_EQ(info.Date(), QVNDate(29, 2, 2012));
  EXPECT_EQ(info.GetSite()->Name(), "South quay");
  EXPECT_EQ(info.GetSite()->Easting().Value(), 100.0);
  EXPECT_EQ(info.GetSite()->Northing().Value(), 200.0);
  EXPECT_EQ(info.GetSite()->AddressLine(0), "1 Dock Road");
  EXPECT_EQ(info.GetSite()->AddressLine(5), "Wales");
  EXPECT_EQ(info.Notes(), "New notes");
  EXPECT_EQ(params.datum.Value(), -4.5);
  EXPECT_FALSE(params.si);
}

TEST_F(ProjectSheet, TabsCaptionHelpAndUntouchedValuesKeptExactly) {
  // The help file is named with .hlp, but a page of the same name in .html is what lies on disk.
  std::ofstream(dir_ / "bastra2.html") << "<html></html>";
  app->SetHelpFile((dir_ / "bastra2.hlp").string());
  int r = EditWith([&](Sheet &s) {
    EXPECT_EQ(s.GetCaption(), "Project Information");
    ASSERT_EQ(s.GetEntryCount(), 6);
    std::vector<std::string> tabs;
    for (int i = 0; i < 6; ++i) tabs.push_back(s.GetTabs()->GetTabText(i));
    EXPECT_EQ(tabs, (std::vector<std::string>{"General", "Site", "Address", "Units", "Notes", "Defaults"}));
    EXPECT_EQ(s.GetTabs()->GetSelected(), 0);
    ASSERT_NE(s.GetPicture()->GetBitmap(), nullptr);
    EXPECT_EQ(s.General()->date->GetText(), "5/3/2010");
    // Three pages, each asked for help once, which must give three addresses.
    for (int tab : {0, 1, 5}) {
      s.SelectTab(tab);
      Press(s, IDHELP);
    }
    ASSERT_EQ(prompter.urls.size(), 3u);
    for (const std::string &url : prompter.urls) EXPECT_NE(url.find("#context-4"), std::string::npos) << url;
    // Six digits shown; the exact values saved when untouched.
    s.SelectTab(1);
    // The easting 408000.5 does not fit in six digits. If OK read this text back, the record would
    // lose the half metre.
    EXPECT_EQ(s.Site()->easting->GetText(), "408000");
    EXPECT_EQ(s.Site()->datum->GetText(), "0.333333");
    Ok(s);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(info.GetSite()->Easting().Value(), 408000.5);
  EXPECT_EQ(info.GetSite()->Northing().Value(), 285000.25);
  // Likewise the datum must still be 1/3 and not the 0.333333 shown.
  EXPECT_EQ(params.datum.Value(), 1.0 / 3);
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(ProjectSheet, DatesAcceptedAndRefusedAtOk) {
  // The leap year cases cover the whole rule: 2012 divides by 4, 2000 by 400, while 1900 divides
  // by 100 but not by 400, so 29 February 1900 is refused.
  struct Row {
    const char *text;
    unsigned day, month, year;  // 0: refused
  } rows[] = {{"5/3/2010", 5, 3, 2010},  {"05/03/2010", 5, 3, 2010}, {"29/2/2012", 29, 2, 2012},
              {"29/2/2000", 29, 2, 2000}, {"31/4/2010", 0, 0, 0},    {"29/2/2011", 0, 0, 0},
              {"29/2/1900", 0, 0, 0},     {"0/5/2010", 0, 0, 0},     {"5/13/2010", 0, 0, 0},
              {"", 0, 0, 0},
              // A year below 1000 is no short form of a year of the 1900s.
              {"5/3/0010", 0, 0, 0}, {"5/3/0999", 0, 0, 0}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    prompter.boxes.clear();
    // A date that occurs in no row, so a refused date that got through would be noticed.
    info.Date(QVNDate(1, 1, 2001));
    int r = EditWith([&](Sheet &s) {
      s.General()->date->SetText(row.text);
      Ok(s);
      // An accepted date has closed the sheet by now, so the checks on an open sheet below do not
      // apply.
      if (row.day) {
        EXPECT_TRUE(prompter.boxes.empty());
        return;
      }
      EXPECT_TRUE(s.IsWindow());
      ASSERT_EQ(prompter.boxes.size(), 1u);
      EXPECT_EQ(prompter.boxes[0].text, "Date is invalid\n\nPlease change it");
      EXPECT_EQ(prompter.boxes[0].caption, "Bastra 2.5");
      // The type also carries the button flags; the mask leaves only the icon.
      EXPECT_EQ(prompter.boxes[0].type & MB_ICONMASK, MB_ICONHAND);
    });
    if (row.day) {
      EXPECT_EQ(r, IDOK);
      EXPECT_EQ(info.Date(), QVNDate(row.day, row.month, row.year));
      // The text is written without leading zeros, so "05/03/2010" comes back as "5/3/2010".
      EXPECT_EQ(ProjectDateText(info.Date()), std::to_string(row.day) + "/" + std::to_string(row.month) + "/" +
                                                  std::to_string(row.year));
    } else {
      // OK was refused and the sheet stayed open, so it was the Cancel in EditWith that ended it.
      EXPECT_EQ(r, IDCANCEL);
      EXPECT_EQ(info.Date(), QVNDate(1, 1, 2001));
    }
  }
  // Today shows today's date and changes nothing until saved.
  EditWith([&](Sheet &s) {
    // Button 180 of the General page is Today.
    Press(*s.General(), 180);
    EXPECT_EQ(s.General()->date->GetText(), ProjectDateText(QVNDate()));
  });
  EXPECT_EQ(info.Date(), QVNDate(1, 1, 2001));
}

TEST_F(ProjectSheet, LondonInMetresAndInFeet) {
  struct Row {
    bool si;
    // The feet are the metres divided by 0.3048 and shown in six digits: 530000 gives 1738845.1,
    // shown as 1.73885e+06, and 180000 gives 590551.2, shown as 590551.
    const char *east, *north;
  } rows[] = {{true, "530000", "180000"}, {false, "1.73885e+06", "590551"}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.si);
    params.si = row.si;
    int r = EditWith([&](Sheet &s) {
      s.SelectTab(1);
      // Through the Lookup menu, projlib's menu 300, at the pointer: London
      // is its eighth item.
      prompter.menus.clear();
      // The answer has to be in place before the press, as the menu is asked for during the click.
      prompter.menuAnswer = 307;
      Press(*s.Site(), 215);
      ASSERT_EQ(prompter.menus.size(), 1u);
      const TMenu &menu = *prompter.menus[0];
      ASSERT_EQ(menu.GetMenuItemCount(), 12);
      EXPECT_EQ(menu.GetMenuString(7, MF_BYPOSITION), "London");
      EXPECT_EQ(menu.GetMenuItemID(7), 307);
      // None of the twelve cities may be greyed out.
      for (int pos = 0; pos < 12; ++pos) EXPECT_FALSE(menu.GetMenuState(pos, MF_BYPOSITION) & MF_GRAYED) << pos;
      EXPECT_EQ(s.Site()->easting->GetText(), row.east);
      EXPECT_EQ(s.Site()->northing->GetText(), row.north);
      Ok(s);
    });
    EXPECT_EQ(r, IDOK);
    // The record holds metres in both runs: the choice of feet changes only what is shown, and the
    // rounded text is not read back.
    EXPECT_EQ(info.GetSite()->Easting().Value(), 530000.0);
    EXPECT_EQ(info.GetSite()->Northing().Value(), 180000.0);
  }
  // The two mended cities, placed by the Transverse Mercator formulae.
  EditWith([&](Sheet &s) {
    s.SelectTab(1);
    // Calls the command directly with the menu id, without going through the menu.
    s.Site()->CmCity(305);
    EXPECT_EQ(s.Site()->northing->GetNumber().Value(), 433500.0);
    s.Site()->CmCity(310);
    EXPECT_EQ(s.Site()->easting->GetNumber().Value(), 247500.0);
    EXPECT_EQ(s.Site()->northing->GetNumber().Value(), 54500.0);
  });
}

TEST_F(ProjectSheet, RevisionLongTextsAndABadDatum) {
  // The small letter is shown as "C" in the list and saved as 'C', although the user does not
  // touch it.
  info.Revision('c');
  // Texts of 300 characters must pass through the edit fields uncut, whether typed, like the name,
  // or only loaded, like the company.
  const std::string longName(300, 'n'), longCompany(300, 'c');
  info.Company(longCompany);
  int r = EditWith([&](Sheet &s) {
    QComboBox *box = s.General()->revision->Combo();
    // One blank entry and 26 letters, so index 26 is "Z".
    ASSERT_EQ(box->count(), 27);
    EXPECT_EQ(box->itemText(0).toStdString(), " ");
    EXPECT_EQ(box->itemText(26).toStdString(), "Z");
    EXPECT_EQ(box->currentText().toStdString(), "C");
    s.SelectTab(1);
    s.Site()->name->SetText(longName);
    for (const char *bad : {"abc", "1.2.3"}) {
      prompter.boxes.clear();
      s.Site()->datum->SetText(bad);
      // Leaves the Site page before OK, so that finding tab 1 selected afterwards shows that the
      // refusal brought the bad field back into view.
      s.SelectTab(0);
      Ok(s);
      EXPECT_TRUE(s.IsWindow()) << bad;
      EXPECT_EQ(s.GetTabs()->GetSelected(), 1) << bad;
      EXPECT_FALSE(prompter.boxes.empty()) << bad;
    }
    // The same sheet must still accept OK once the field is put right.
    s.Site()->datum->SetText("12.5");
    Ok(s);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(info.Revision(), 'C');
  EXPECT_EQ(info.Company(), longCompany);
  EXPECT_EQ(info.GetSite()->Name(), longName);
  EXPECT_EQ(params.datum.Value(), 12.5);
  // Easting and northing refuse a text that is no number as well.
  r = EditWith([&](Sheet &s) {
    s.SelectTab(1);
    s.Site()->easting->SetText("east");
    Ok(s);
    EXPECT_TRUE(s.IsWindow());
    // The easting is made valid again, so the second refusal can only come from the northing, a
    // sign without digits.
    s.Site()->easting->SetText("1");
    s.Site()->northing->SetText("-");
    Ok(s);
    EXPECT_TRUE(s.IsWindow());
  });
  EXPECT_EQ(r, IDCANCEL);
  // The valid "1" typed meanwhile is not kept either, since the sheet ended by Cancel.
  EXPECT_EQ(info.GetSite()->Easting().Value(), 408000.5);
}

TEST_F(ProjectSheet, DefaultsOfEachPage) {
  ProjectInfo defaults("Stored Co", "Stored project", "Stored notes", "S-1", "S. Engineer", 'A', QVNDate(1, 1, 2001));
  defaults.SaveDefaults(kKey, false);
  // Starts in imperial units, so that the Units page has something to change when its defaults are
  // taken.
  params.si = false;
  EditWith([&](Sheet &s) {
    auto *g = s.General();
    g->company->SetText("typed");
    // Button 10 of the sheet brings back the defaults of the selected page only.
    Press(s, 10);
    EXPECT_EQ(g->company->GetText(), "Stored Co");
    EXPECT_EQ(g->project->GetText(), "Stored project");
    EXPECT_EQ(g->projectNo->GetText(), "S-1");
    EXPECT_EQ(g->engineer->GetText(), "S. Engineer");
    // Revision and date have no stored default, so they stay as the record has them, 'B' and 5
    // March 2010, and not 'A' and 2001.
    EXPECT_EQ(g->revision->GetRevision(), 'B');
    EXPECT_EQ(g->date->GetText(), "5/3/2010");
    s.SelectTab(1);
    s.Site()->name->SetText("typed");
    Press(s, 10);
    // The site has no stored defaults either; its page goes back to the values of the record being
    // edited.
    EXPECT_EQ(s.Site()->name->GetText(), "North quay");
    s.SelectTab(2);
    s.Address()->lines[2]->SetText("typed");
    Press(s, 10);
    EXPECT_EQ(s.Address()->lines[2]->GetText(), "Portsmouth");
    s.SelectTab(3);
    EXPECT_EQ(s.Units()->imperial->GetCheck(), 1);
    Press(s, 10);
    // The default for units is SI, whatever the parameters held on opening.
    EXPECT_EQ(s.Units()->si->GetCheck(), 1);
    EXPECT_EQ(s.Units()->imperial->GetCheck(), 0);
    s.SelectTab(4);
    Press(s, 10);
    EXPECT_EQ(s.NotesOf()->notes->GetText(), "Stored notes");
  });
  // The defaults went into the fields only. The sheet was cancelled by EditWith, so neither record
  // nor parameters changed.
  EXPECT_EQ(info.Company(), "Acme");
  EXPECT_FALSE(params.si);
}

// Ctrl+V in the notes with a clipboard entry that holds nothing (nothing
// copied yet in the session) leaves the notes; with text on the clipboard
// the text is pasted and OK keeps it.
TEST_F(ProjectSheet, PastingIntoTheNotesTakesOnlyAClipboardThatHoldsSomething) {
  int r = EditWith([&](Sheet &s) {
    s.SelectTab(4);
    QPlainTextEdit *notes = s.NotesOf()->notes->TextEdit();
    ASSERT_NE(notes, nullptr);
    notes->setFocus();
    // The paste goes in at the cursor, so it must stand at the end for the text to be appended.
    notes->moveCursor(QTextCursor::End);
    auto paste = [notes] {
      QKeyEvent k(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
      // sendEvent delivers the key at once, so the text can be checked on the next line.
      QApplication::sendEvent(notes, &k);
    };
    // An entry without any format, which the clipboard then owns and deletes.
    QApplication::clipboard()->setMimeData(new QMimeData);
    paste();
    EXPECT_EQ(s.NotesOf()->notes->GetText(), "Keep dry");
    QApplication::clipboard()->setText(" and cool");
    paste();
    EXPECT_EQ(s.NotesOf()->notes->GetText(), "Keep dry and cool");
    Ok(s);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(info.Notes(), "Keep dry and cool");
}

TEST_F(ProjectSheet, SetDefaultsSurvivesCancelResetWritesTheFactoryValues) {
  int r = EditWith([&](Sheet &s) {
    s.General()->company->SetText("New default Co");
    s.SelectTab(5);
    // Button 100 stores what the fields hold now, without waiting for OK.
    Press(*s.Defaults(), 100);
    EXPECT_EQ(Stored().Company(), "New default Co");
    // The Notes page was not opened in this test, yet its text is stored with the rest.
    EXPECT_EQ(Stored().Notes(), "Keep dry");
    s.General()->company->SetText("Later");
    // Button 101 writes the empty factory texts to the settings but leaves the fields alone, so
    // "Later" stays on the General page.
    Press(*s.Defaults(), 101);
    EXPECT_EQ(Stored().Company(), "");
    EXPECT_EQ(s.General()->company->GetText(), "Later");
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(r, IDCANCEL);
  // Storing defaults and editing the record are separate: Cancel undoes neither of the two writes
  // and still keeps the edits out of the record.
  EXPECT_EQ(info.Company(), "Acme");
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(ProjectSheet, AFailedSettingsWriteIsShown) {
  int r = EditWith([&](Sheet &s) {
    // The settings file cannot be written: a folder stands in its place
    // (permissions do not stop every user).
    fs::create_directories(settings_);
    s.SelectTab(5);
    for (int id : {100, 101}) {
      // Cleared for each button, so that the count of one below belongs to this press alone.
      prompter.boxes.clear();
      Press(*s.Defaults(), id);
      ASSERT_EQ(prompter.boxes.size(), 1u) << id;
      EXPECT_NE(prompter.boxes[0].text.find("Could not write"), std::string::npos) << prompter.boxes[0].text;
      // A failed write is reported but does not close the sheet, so the user's edits are not lost.
      EXPECT_TRUE(s.IsWindow());
    }
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(r, IDCANCEL);
}

TEST_F(ProjectSheet, ScreenshotOfTheSitePage) {
  const char *tmp = std::getenv("BASTRA_TEST_TMP");
  // Saved beside the test's own folder and not in it, so the picture outlives TearDown.
  fs::path out = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "project_sheet_site.png";
  fs::create_directories(out.parent_path());
  EditWith([&](Sheet &s) {
    s.SelectTab(1);
    QWidget *w = s.GetHandle();
    w->show();
    // Gives the window time to lay itself out and paint before it is captured.
    WaitMs(50);
    QPixmap shot = w->grab();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(out.string())));
  });
  // Checked after the sheet has closed; it also fails if the check inside did not run at all and
  // no earlier picture is there.
  EXPECT_TRUE(fs::exists(out));
}

}  // namespace
