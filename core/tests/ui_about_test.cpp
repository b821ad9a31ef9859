// The About and splash boxes and the folder chooser, offscreen with the
// scripted prompter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPixmap>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "aboutdlg.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "settings_fixture.h"
#include "ui_support.h"
#include "uitest.h"
#include "versioninfo.h"

namespace {

const char kKey[] = "SOFTWARE\\Quorvane\\Bastra\\2.5";

// Each test calls Start itself, because the module passed to the application decides which version
// information and pictures the boxes find.
class AboutTest : public SettingsTest {
 protected:
  void Start(TModule *module) {
    app = std::make_unique<QVNApplication>("Bastra 2.5", "QZD", "QZT", "mfu.ini", kKey, "bastra2.hlp", module);
  }
  void TearDown() override {
    // Members are destroyed only after TearDown, so without this reset the application would
    // outlive the settings that the base class takes down next.
    app.reset();
    SettingsTest::TearDown();
  }
  // Sends the event straight to the widget, so its handler has run by the time Click returns.
  static void Click(QWidget *w, Qt::MouseButton button, QEvent::Type type = QEvent::MouseButtonPress) {
    QPointF at(5, 5);
    QMouseEvent e(type, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  FakePrompter prompter;
  std::unique_ptr<QVNApplication> app;
};

}  // namespace

TEST(VersionInfo, FieldsOfTheBuildAndOfAText) {
  TModuleVersionInfo info(*UiTestDLL::Instance());
  ASSERT_TRUE(info.IsOK());
  std::string v = "untouched";
  EXPECT_TRUE(info.GetProductName(v));
  EXPECT_EQ(v, "Bastra");
  EXPECT_TRUE(info.GetProductVersion(v));
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the version open.
  EXPECT_EQ(v.rfind("2.5", 0), 0u) << v;
  EXPECT_TRUE(info.GetLegalCopyright(v));
  EXPECT_FALSE(TModuleVersionInfo(*QVNDLL::Instance()).IsOK());
  // A line counts only with a name, an equals sign and a value; the other three are dropped. The
  // split is at the first equals sign, so "1=2" stays whole, and the carriage return is not part
  // of "X".
  auto fields = TModuleVersionInfo::Parse("ProductName=X\r\nno equals\nSpecialBuild=\n=v\nProductVersion=1=2\n");
  EXPECT_EQ(fields, (std::map<std::string, std::string>{{"ProductName", "X"}, {"ProductVersion", "1=2"}}));
}

TEST_F(AboutTest, AboutShowsTheVersionTheCreditsAndIsSaved) {
  Start(UiTestDLL::Instance());
  AboutDlg about(nullptr, 1, QVNDLL::Instance());
  // Queued before Execute, which blocks while the box is open. The checks therefore run inside the
  // open box, and the CloseWindow call at their end lets Execute return IDOK.
  Soon([&] {
    EXPECT_EQ(about.GetCaption(), "About");
    EXPECT_EQ(about.version->GetText().rfind("Version 2.5", 0), 0u) << about.version->GetText();
    EXPECT_EQ(about.copyright->GetText(), "Copyright (C) Quorvane");
    EXPECT_EQ(about.specialBuild->GetText(), "Special build information");  // none in this build
    ASSERT_NE(about.icon->GetBitmap(), nullptr);
    EXPECT_EQ(about.icon->GetBitmap()->Width(), 64);  // the 256-colour picture 1051
    EXPECT_EQ(about.name->GetBitmap()->Width(), 141);
    EXPECT_EQ(about.GetHelpTopic(), 1u);
    Click(about.GetHandle(), Qt::LeftButton, QEvent::MouseButtonDblClick);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].caption, "Gang Screen");
    EXPECT_EQ(prompter.boxes[0].text, "Designed, written and tested by the test team");
    // The type also carries the button flags, so the mask picks out the icon part before
    // comparing.
    EXPECT_EQ(prompter.boxes[0].type & MB_ICONMASK, MB_ICONINFORMATION);
    // The picture of the box goes to the folder named by the environment, or to a fixed folder
    // below the system's temporary one.
    const char *tmp = std::getenv("BASTRA_TEST_TMP");
    std::string dir = tmp ? tmp : (std::filesystem::temp_directory_path().string() + "/bastra_testtmp");
    std::filesystem::create_directories(dir);
    QWidget *w = about.GetHandle();
    w->show();
    WaitMs(50);
    EXPECT_TRUE(w->grab().save(QString::fromStdString(dir + "/about_box.png")));
    about.CloseWindow(IDOK);
  });
  EXPECT_EQ(about.Execute(), IDOK);
}

TEST_F(AboutTest, WithoutVersionInformationTheTemplateTextsStay) {
  // This module has no version information, as the VersionInfo test shows, so the boxes have
  // nothing to replace their template texts with.
  Start(QVNDLL::Instance());
  AboutDlg about(nullptr);
  // Create builds the box without a modal loop, so the test can look at it directly and has to
  // close it with Destroy.
  about.Create();
  EXPECT_EQ(about.version->GetText(), "Version");
  EXPECT_EQ(about.copyright->GetText(), "Copyright notice here");
  EXPECT_EQ(about.icon->GetBitmap(), nullptr);  // the program lacks the picture: none drawn
  about.Destroy(IDCANCEL);
  SplashDlg splash(nullptr);
  splash.Create();
  EXPECT_EQ(splash.version->GetText(), "Version");
  splash.Destroy(IDCANCEL);
}

TEST_F(AboutTest, SplashClosesAfterThreeSecondsOrAtAClick) {
  Start(UiTestDLL::Instance());
  {
    SplashDlg splash(nullptr);
    QElapsedTimer clock;
    clock.start();
    Soon([&] { EXPECT_EQ(splash.version->GetText().rfind("Bastra 2.5", 0), 0u) << splash.version->GetText(); });
    splash.Execute();
    EXPECT_GE(clock.elapsed(), 2800);  // a window timer may fire up to 5 % early
    // The upper limit is wide so that a slow machine passes; it only catches a splash box that
    // stays open.
    EXPECT_LT(clock.elapsed(), 20000);
  }
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    SplashDlg splash(nullptr);
    QElapsedTimer clock;
    clock.start();
    Soon([&] { Click(splash.GetHandle(), button); });
    splash.Execute();
    // Two seconds is well below the 2800 ms allowed for the timer above, so a pass means that the
    // click closed the box.
    EXPECT_LT(clock.elapsed(), 2000) << button;
  }
}

TEST_F(AboutTest, TheFolderChooserAnswersThroughThePrompter) {
  ShellBrowser browser(nullptr, std::string(300, 't').c_str());
  // An overlong title is cut to 259 characters. An overlong folder, tested below, is refused
  // instead, since a shortened path would name a different folder.
  EXPECT_EQ(browser.GetTitle().size(), 259u);
  browser.SetTitle("Select the required folder/directory:");
  EXPECT_FALSE(browser.SelectFolder());  // cancelled
  EXPECT_EQ(browser.GetSelectedFolder(), "");
  prompter.folderAnswer = "/data/projects";
  EXPECT_TRUE(browser.SelectFolder());
  EXPECT_EQ(browser.GetSelectedFolder(), "/data/projects");
  prompter.folderAnswer = "/" + std::string(300, 'p');  // too long to keep
  EXPECT_FALSE(browser.SelectFolder());
  // The refused answer leaves the earlier selection in place.
  EXPECT_EQ(browser.GetSelectedFolder(), "/data/projects");
  EXPECT_EQ(prompter.folderTitles.back(), "Select the required folder/directory:");
}
