/*
 * Drives QVNApplication and its help, web, document and printer helpers without a real desktop.
 * The fixture gives each test a temporary folder and points BASTRA_SETTINGS at it, which must
 * happen before the App object is built. FakePrompter records message boxes, beeps and opened
 * addresses, and the tests read those records to see what a command did. App records the recent
 * files it is asked to open in the same way.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>

#include "edocs.h"
#include "exceptions.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "registry.h"
#include "ui_support.h"
#include "uitest.h"

namespace {

const char *const kKey = "SOFTWARE\\Quorvane\\Bastra\\2.5";

// A settings file and a help file of the test's own.
struct Fixture : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    qputenv("BASTRA_SETTINGS", dir.filePath("settings.ini").toLocal8Bit());
  }
  void TearDown() override { qunsetenv("BASTRA_SETTINGS"); }
  // Creates a small file, so that code which first looks for the file finds it, and returns the
  // full path. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
  std::string File(const char *name) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    return dir.filePath(name).toStdString();
  }
  QTemporaryDir dir;
  FakePrompter prompter;
};

struct App : QVNApplication {
  App()
      : QVNApplication("Bastra 2.5", "QZD", "QZT", "bastra2_mfu.ini", kKey, "bastra2.hlp",
                       UiTestDLL::Instance()) {}
  // Records the path instead of opening a document, and reports success.
  bool OpenRecentFile(const std::string &path) override {
    opened.push_back(path);
    return true;
  }
  std::vector<std::string> opened;
};

// Sends the key to the focused widget or, if there is none, to a throwaway one, so that the
// application still sees the event. Delivery is immediate: the key has been handled when this
// returns.
void Key(int key, Qt::KeyboardModifiers mods) {
  QWidget *target = QApplication::focusWidget();
  QWidget fallback;
  if (!target) target = &fallback;
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(target, &press);
}

}  // namespace

using UiApplication = Fixture;

TEST_F(UiApplication, KeyFoldersAndRecentFiles) {
  App app;
  EXPECT_EQ(app.RegistryKey(), kKey);
  EXPECT_EQ(QVNApplication::Instance(), &app);
  std::string folder = app.GetModulePath();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(app.GetHelpFile(), folder + "Help/bastra2.hlp");
  // The recent-files list lies beside the settings file, not in the program's folder, so it ends
  // up in the test's temporary folder.
  EXPECT_EQ(app.GetSettingsFile(), dir.filePath("bastra2_mfu.ini").toStdString());
  app.EvOwlDocument("");  // a document without a path is no recent file
  app.EvOwlDocument("/jobs/a.QZD");
  app.EvOwlDocument("/jobs/b.QZD");
  // The newest file comes first, so CM_MRU_FIRST + 1 below means the second entry, a.QZD.
  EXPECT_EQ(app.Files(), (std::vector<std::string>{"/jobs/b.QZD", "/jobs/a.QZD"}));
  TWindow frame(nullptr);
  frame.Create();
  // The frame has no handler of its own for this command; it is the application that answers it.
  EXPECT_TRUE(frame.RouteCommand(TRecentFiles::CM_MRU_FIRST + 1));
  EXPECT_EQ(app.opened, (std::vector<std::string>{"/jobs/a.QZD"}));
  TCommandEnabler ce(QVNApplication::CM_FLYOUTMENU);
  EXPECT_TRUE(frame.RouteEnabler(ce));
  EXPECT_TRUE(ce.IsEnabled());
}

TEST_F(UiApplication, InformAvailableLaterBeepsAndShowsString30) {
  App app;
  app.InformAvailableLater(nullptr);
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, "This feature is coming in a later release of the program");
  EXPECT_EQ(prompter.boxes[0].caption, "Bastra 2.5");
  EXPECT_EQ(prompter.boxes[0].type, MB_ICONINFORMATION | MB_OK);
  EXPECT_EQ(prompter.beeps, std::vector<unsigned>{MB_ICONASTERISK});
}

TEST_F(UiApplication, HelpContentsAndAMissingHelpFile) {
  App app;
  // With the file missing, the user gets a box that names it, and help does not count as active.
  app.CmHelpContents();  // no help folder beside the test program
  EXPECT_FALSE(app.HelpActive());
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_NE(prompter.boxes[0].text.find("bastra2.hlp"), std::string::npos);
  app.SetHelpFile(File("bastra2.pdf"));
  app.CmHelpContents();
  EXPECT_TRUE(app.HelpActive());
  ASSERT_EQ(prompter.urls.size(), 1u);
  EXPECT_EQ(prompter.urls[0], FileUrl(dir.filePath("bastra2.pdf").toStdString()));
}

TEST_F(UiApplication, ContextHelpTakesTheNextCommandInsteadOfRunningIt) {
  App app;
  app.SetHelpFile(File("bastra2.html"));
  TWindow frame(nullptr);
  int ran = 0;
  frame.SetCommand(4711, [&] { ++ran; });
  frame.Create();
  Key(Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_TRUE(app.ContextHelpMode());
  // In context-help mode the command is used up: its number becomes the "#context-4711" part of
  // the address and its handler does not run.
  frame.RouteCommand(4711);
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(app.ContextHelpMode());
  ASSERT_EQ(prompter.urls.size(), 1u);
  EXPECT_EQ(prompter.urls[0], FileUrl(dir.filePath("bastra2.html").toStdString()) + "#context-4711");
  // The mode lasts for one command, so the same command now runs normally.
  frame.RouteCommand(4711);
  EXPECT_EQ(ran, 1);
  // Shift+F1 then Escape: back to normal, nothing opened.
  Key(Qt::Key_F1, Qt::ShiftModifier);
  Key(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(app.ContextHelpMode());
  // The help pointer is an override for the whole application, so leaving the mode has to remove
  // it as well.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // F1 alone opens the contents.
  Key(Qt::Key_F1, Qt::NoModifier);
  ASSERT_EQ(prompter.urls.size(), 2u);
  EXPECT_EQ(prompter.urls[1], FileUrl(dir.filePath("bastra2.html").toStdString()));
}

TEST_F(UiApplication, WebPagesComeFromTheSettings) {
  App app;
  app.CmHelpWWWHomePage();  // nothing set: the user is told so in words
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text,
            "The address of this web page is not set yet. The install notes of the README say which setting holds it.");
  EXPECT_EQ(prompter.boxes[0].text.find("SOFTWARE"), std::string::npos) << "no settings path";
  {
    // The inner block closes the key before the application reads the values.
    TRegKey web(TRegRoot::LocalMachine, std::string(kKey) + "\\Web");
    ASSERT_EQ(web.SetValue("HomePage", "https://www.quorvane.example/bastra"), ERROR_SUCCESS);
    // Registry text is not trusted as it stands: this value is no web address, so the command
    // below shows it in a box and opens nothing.
    ASSERT_EQ(web.SetValue("TechSupport", "file:///etc/passwd"), ERROR_SUCCESS);
  }
  app.CmHelpWWWHomePage();
  EXPECT_EQ(prompter.urls, std::vector<std::string>{"https://www.quorvane.example/bastra"});
  app.CmHelpTechSupport();  // not a web address: refused
  EXPECT_EQ(prompter.urls.size(), 1u);
  ASSERT_EQ(prompter.boxes.size(), 2u);
  EXPECT_NE(prompter.boxes[1].text.find("file:///etc/passwd"), std::string::npos);
}

namespace {
// Counts living documents, which shows when the library deletes those it was given.
int docsAlive = 0;
struct CountedPDF : PDF {
  CountedPDF(const std::string &f, const std::string &d) : PDF(f, d) { ++docsAlive; }
  ~CountedPDF() override { --docsAlive; }
};
}  // namespace

TEST_F(UiApplication, DocumentLibraryOpensByIdAndKeepsTheFirstOfAnId) {
  DocumentLibrary &lib = DocumentLibrary::Instance();
  // The library is a single shared object, so documents left by other tests are removed before
  // counting starts.
  lib.Clear();
  docsAlive = 0;
  File("one.pdf");
  File("two.pdf");
  std::string folder = dir.path().toStdString();
  lib.RegisterDocument(1, new CountedPDF("one.pdf", folder));
  lib.RegisterDocument(2, new CountedPDF("two.pdf", folder));
  lib.RegisterDocument(2, new CountedPDF("one.pdf", folder));  // the id is taken: deleted
  // Three documents were registered but two are alive: the library deleted the newcomer and kept
  // the first holder of id 2.
  EXPECT_EQ(docsAlive, 2);
  lib.OpenDocument(2);
  // An unknown id does nothing; the list of addresses below holds the one entry from id 2.
  lib.OpenDocument(3);
  EXPECT_EQ(prompter.urls, std::vector<std::string>{FileUrl(folder + "/two.pdf")});
  lib.Clear();
  EXPECT_EQ(docsAlive, 0);
}

TEST_F(UiApplication, ManualsReportAMissingFileOrReader) {
  PDF missing("none.pdf", dir.path().toStdString());
  try {
    missing.Open();
    // Reached only if Open did not throw, which is a failure in itself.
    ADD_FAILURE();
  } catch (const Exception &e) {
    EXPECT_NE(std::string(e.what()).find("none.pdf\" cannot be found"), std::string::npos);
  }
  File("manual.pdf");
  PDF manual("manual.pdf", dir.path().toStdString());
  // The file exists this time, but the prompter reports that nothing could open it. That leads to
  // a different message, the library's string 79.
  prompter.openResult = false;
  try {
    manual.Open();
    ADD_FAILURE();
  } catch (const Exception &e) {
    EXPECT_STREQ(e.what(), QVNDLL::Instance()->LoadString(79).c_str());
  }
}

TEST_F(UiApplication, URLLoaderOpensOnlyWebAddresses) {
  struct Case {
    const char *url;
    bool opens;
  } cases[] = {
      {"https://www.quorvane.example/faq", true}, {"http://intranet.example/bastra", true},
      {"file:///etc/passwd", false},              {"javascript:alert(1)", false},
      {"calc.exe", false},                         {"", false},
      {"https://", false},
  };
  for (const Case &c : cases) {
    // Cleared for each case, so that the count below belongs to this address alone.
    prompter.urls.clear();
    EXPECT_EQ(URLLoader(c.url, SW_SHOW).Run(), c.opens) << c.url;
    EXPECT_EQ(prompter.urls.size(), c.opens ? 1u : 0u) << c.url;
  }
  EXPECT_FALSE(URLLoader(nullptr, SW_SHOW).Run());
}

TEST_F(UiApplication, OnePrinterObjectReplacedOnlyWhenTheDefaultChanges) {
  App app;
  EXPECT_EQ(app.GetPrinter(), nullptr);
  EXPECT_FALSE(app.CanPrint());
  app.SetupPrinter(nullptr);  // no printer object: nothing happens
  app.EvWinIniChange("windows");
  EXPECT_EQ(app.GetPrinter(), nullptr);
  auto *first = new TPrinter;
  // The printer is handed over to the application; the test does not delete it.
  app.SetPrinterA(first);
  EXPECT_TRUE(app.CanPrint());
  // Windows names the changed settings section in this message. The default printer belongs to
  // "windows", so a change in "intl" has no effect on the printer object.
  app.EvWinIniChange("intl");
  EXPECT_EQ(app.GetPrinter(), first);
  app.EvWinIniChange("windows");  // the same default printer: kept
  EXPECT_EQ(app.GetPrinter(), first);
  app.SetPrinterA(new TPrinter);
  EXPECT_NE(app.GetPrinter(), nullptr);
  app.SetPrinterA(nullptr);
  EXPECT_EQ(app.GetPrinter(), nullptr);
}

TEST_F(UiApplication, F1OnAnOpenMenuOpensHelpOnTheHighlightedCommand) {
  App app;
  app.SetHelpFile(File("bastra2.html"));
  TWindow frame(nullptr);
  int ran = 0;
  frame.SetCommand(4712, [&] { ++ran; });
  frame.Create();
  frame.GetHandle()->show();
  QMenu menu;
  QAction *item = menu.addAction("Calculate");
  // Ties the menu item to command 4712, the number that the help address must carry.
  TWindow::SetActionCommand(item, 4712);
  frame.BindMenu(&menu);
  // popup returns at once, unlike exec, so the test can go on while the menu is open.
  menu.popup(QPoint(10, 10));
  menu.setActiveAction(item);
  // An open menu receives the keys itself. Without this condition the F1 below would not test the
  // menu case.
  ASSERT_EQ(QApplication::activePopupWidget(), &menu);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(&menu, &f1);
  EXPECT_EQ(ran, 0);
  ASSERT_EQ(prompter.urls.size(), 1u);
  EXPECT_EQ(prompter.urls[0], FileUrl(dir.filePath("bastra2.html").toStdString()) + "#context-4712");
  // Help takes the place of the command, so the menu has to close just as if the item had been
  // chosen.
  EXPECT_FALSE(menu.isVisible());
}
