// The workspace's dialogs: the start-up wizard and the commands it posts,
// the wizard dialog's moves between pages, the template dialogs over a
// folder of templates, and the preview's Print.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <filesystem>
#include <map>

#include "controls.h"
#include "gdi_impl.h"
#include "idepreview.h"
#include "ideapp.h"
#include "ideprintinfo.h"
#include "ownlistbox.h"
#include "qvndoc.h"
#include "qvnprintout.h"
#include "smallctl.h"
#include "startupwizard.h"
#include "templatedlg.h"
#include "ui_support.h"
#include "validate.h"
#include "wizarddlg.h"
#include "userdata.h"
#include "workspace_test.h"

BASTRA_DECLARE_MODULE(AppTestDLL)

namespace {

// ASSERT_NE returns from this helper alone: a missing button fails the test, but the calling code
// goes on with its next statement.
void Click(TDialog &dlg, int id) {
  auto *b = qobject_cast<QAbstractButton *>(dlg.GetDlgItem(id));
  ASSERT_NE(b, nullptr) << id;
  b->click();
}

// ---- the start-up wizard

// The main window of these tests: it records the commands that reach it.
class CommandSink : public TWindow {
 public:
  CommandSink() : TWindow(nullptr, "Main") {
    // The handlers run long after this loop has ended, so each captures its own copy of id; a
    // reference would dangle.
    for (int id : {16755, 24332, 16001, 24331}) SetCommand(id, [this, id] { received.push_back(id); });
  }
  std::vector<int> received;
};

// Supplies an application and a main window that outlive the wizard of each Run, so that commands
// posted to the window still find it after the dialog has closed.
class StartupWizardTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    // The "%s" in the name is deliberate: the greeting test checks that it comes through unchanged
    // and is not taken as a format.
    app = std::make_unique<TApplication>("Bastra 100%s", nullptr);
    ASSERT_TRUE(main.Create());
  }
  void TearDown() override {
    // Teardown mirrors SetUp: the window goes first, while the application object still exists,
    // and the base fixture goes last.
    main.Destroy();
    app.reset();
    WorkspaceTest::TearDown();
  }
  // Runs the wizard; act does what the user does once it shows.
  int Run(std::function<void(StartupWizard &)> act) {
    StartupWizard w(&main);
    // The user's actions are queued before Execute, because Execute does not return until the
    // dialog has ended. Capturing by reference works since act and w both live until Run returns.
    Soon([&] { act(w); });
    int result = w.Execute();
    // This snapshot is taken before WaitMs lets pending events run. A command that was sent
    // directly instead of posted would already be in it, while a posted one shows up only in
    // main.received afterwards.
    seenBeforeLoop = main.received;
    WaitMs(10);
    return result;
  }
  std::unique_ptr<TApplication> app;
  CommandSink main;
  std::vector<int> seenBeforeLoop;
};

TEST_F(StartupWizardTest, GoPostsTheCommandOfTheChosenOption) {
  struct Case {
    int option;
    int command;
  };
  // The passes choose 234, 233, 232 and 231 in turn. From the third pass on, a choice remembered
  // from the pass before would break the check that a new wizard starts on 234.
  for (const Case &c : {Case{234, 16755}, Case{233, 24332}, Case{232, 16001}, Case{231, 24331}}) {
    SCOPED_TRACE(c.option);
    main.received.clear();
    int result = Run([&](StartupWizard &w) {
      ASSERT_EQ(dynamic_cast<RadioButton *>(w.ChildWithId(234))->GetCheck(), 1) << "every run starts on 234";
      dynamic_cast<RadioButton *>(w.ChildWithId(c.option))->Button()->click();
      Click(w, StartupWizard::IdGo);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(seenBeforeLoop.empty()) << "the command runs after the dialog has gone";
    // Comparing the whole vector also rules out a second command: choosing 233 must give exactly
    // {24332}, not the command of the initial option followed by it.
    EXPECT_EQ(main.received, std::vector<int>{c.command});
  }
}

TEST_F(StartupWizardTest, EnterDoubleClickAndCancel) {
  // Enter presses Go, the default button, with the initial choice.
  Run([](StartupWizard &w) {
    // No key event is sent. Qt presses a dialog's default button on Enter, so checking isDefault
    // and then clicking the button covers the same path.
    auto *go = qobject_cast<QPushButton *>(w.GetDlgItem(StartupWizard::IdGo));
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->isDefault());
    go->click();
  });
  EXPECT_EQ(main.received, std::vector<int>{16755});

  // A double click on an option selects it and closes the wizard.
  main.received.clear();
  int result = Run([](StartupWizard &w) {
    // The events of a double click: press, release, double click, release.
    QWidget *open = w.GetDlgItem(233);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
      // The buttons argument is the state after the event, so a release carries NoButton although
      // the left button caused it; press and double click carry LeftButton.
      QMouseEvent e(t, QPointF(4, 4), open->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                    t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
      // sendEvent delivers at once, so the last release reaches the option after its double click
      // has been handled. The option's widget must therefore outlast the closing of the dialog.
      QApplication::sendEvent(open, &e);
    }
  });
  EXPECT_EQ(result, IDOK);
  // 24332 belongs to option 233. Had the double click closed the wizard without selecting, the
  // initial option's 16755 would be here instead.
  EXPECT_EQ(main.received, std::vector<int>{24332});

  // Cancel posts nothing.
  main.received.clear();
  result = Run([](StartupWizard &w) { Click(w, IDCANCEL); });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(main.received.empty());
}

TEST_F(StartupWizardTest, TheGreetingNamesTheApplication) {
  std::string greeting;
  Run([&](StartupWizard &w) {
    // The text is copied while the dialog is up, because the wizard is local to Run and gone by
    // the time of the comparison.
    greeting = w.greeting->GetText();
    Click(w, IDCANCEL);
  });
  // The name goes in as text, its "%s" and all.
  EXPECT_EQ(greeting, "Welcome to Bastra 100%s\nWhat do you want to do today?");
  StartupWizard w(&main);
  EXPECT_EQ(w.GetHelpTopic(), 110u);
}

// ---- the wizard dialog

// Accepts only the text "ok".
class OkValidator : public TValidator {
 public:
  // The match is exact, so an empty edit is refused just as "bad" is.
  bool IsValid(const char *text) override { return std::string(text) == "ok"; }
};

// A wizard with a chosen number of like pages. edits[i] is the single edit of page i, counted from
// 0, and that page's title is "Step" with i + 1, so a test can reach a page's field without
// looking up control ids.
class TestWizard : public WizardDlg {
 public:
  TestWizard(int pages, TWindow *parent) : WizardDlg(parent, 900, AppTestDLL::Instance()) {
    for (int i = 0; i < pages; ++i) {
      auto *page = new WizardPage(this, 901, AppTestDLL::Instance());
      edits.push_back(new TEdit(page, 100, 20));
      Add(("Step " + std::to_string(i + 1)).c_str(), page, true);
    }
  }
  unsigned GetHelpTopic() const override { return 77; }
  std::vector<TEdit *> edits;
};

// A control that does not exist counts as disabled, which keeps the checks from dereferencing
// null. An expectation of false therefore holds for a missing button too.
bool Enabled(TDialog &d, int id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->isEnabled(); }

class WizardTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    ASSERT_TRUE(main.Create());
  }
  TWindow main{nullptr, "Main"};
};

// A single page is first and last at once, so both moves must be refused, by the buttons and by
// direct calls of SelectNext and SelectPrevious, while Enter already finishes the wizard.
TEST_F(WizardTest, OnePageOffersOnlyGoAndEnterFinishes) {
  TestWizard w(1, &main);
  Soon([&] {
    EXPECT_FALSE(Enabled(w, WizardDlg::IdPrevious));
    EXPECT_FALSE(Enabled(w, WizardDlg::IdNext));
    EXPECT_TRUE(Enabled(w, WizardDlg::IdGo));
    EXPECT_EQ(w.GetDefaultId(), IDOK);
    EXPECT_FALSE(w.SelectNext());
    EXPECT_FALSE(w.SelectPrevious());
    EXPECT_FALSE(w.GetDlgItem(WizardDlg::IdPageFrame)->isVisible()) << "the frame only marks the page area";
    Click(w, IDOK);
  });
  EXPECT_EQ(w.Execute(), IDOK);
}

TEST_F(WizardTest, DisabledPagesAreSkippedBothWays) {
  TestWizard w(3, &main);
  std::vector<int> seen;
  Soon([&] {
    // With page 1 of 0, 1, 2 disabled, Next must go from 0 to 2 and Previous from 2 to 0, which
    // gives the {2, 0} expected below. Landing on 2 also makes it the last page, so Go and Next
    // swap their enabled states.
    w.GetPageRef(0)->EnableTab(1, false);
    EXPECT_EQ(w.GetDefaultId(), WizardDlg::IdNext) << "Enter acts as Next before the last page";
    EXPECT_FALSE(Enabled(w, WizardDlg::IdGo));
    Click(w, WizardDlg::IdNext);
    seen.push_back(w.GetTabs()->GetSelected());
    EXPECT_TRUE(Enabled(w, WizardDlg::IdGo));
    EXPECT_FALSE(Enabled(w, WizardDlg::IdNext));
    EXPECT_EQ(w.GetDefaultId(), IDOK);
    Click(w, WizardDlg::IdPrevious);
    seen.push_back(w.GetTabs()->GetSelected());
    EXPECT_FALSE(Enabled(w, WizardDlg::IdPrevious));
    Click(w, IDCANCEL);
  });
  w.Execute();
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
}

TEST_F(WizardTest, APageWithAnInvalidValueIsNotLeft) {
  TestWizard w(2, &main);
  // No page has index -1, so the checks after Execute fail if the queued actions did not get as
  // far as storing a selection.
  int selectedAfterBad = -1, selectedAfterGood = -1;
  Soon([&] {
    w.edits[0]->SetValidator(new OkValidator);
    w.edits[0]->SetText("bad");
    // The refused move is checked twice: by the result here and by the selected index, which must
    // still be 0. The same call succeeds once the text satisfies the validator, so the text alone
    // makes the difference.
    EXPECT_FALSE(w.SelectNext());
    selectedAfterBad = w.GetTabs()->GetSelected();
    w.edits[0]->SetText("ok");
    EXPECT_TRUE(w.SelectNext());
    selectedAfterGood = w.GetTabs()->GetSelected();
    Click(w, IDCANCEL);
  });
  w.Execute();
  EXPECT_EQ(selectedAfterBad, 0);
  EXPECT_EQ(selectedAfterGood, 1);
}

// ---- the template dialogs

// The templates folders are folders of the test's own.
class FolderTemplateDlg : public OpenTemplateDlg {
 public:
  FolderTemplateDlg(TWindow *parent, std::string folder, std::string second = {})
      : OpenTemplateDlg(parent), folder_(std::move(folder)), second_(std::move(second)) {}
  std::string GetTemplatesFolder() const override { return folder_; }
  std::vector<std::string> GetTemplatesFolders() const override {
    // An empty second folder means there is none, and the list then holds one entry. With two, the
    // order counts: for a file name found in both, the first folder wins.
    if (second_.empty()) return {folder_};
    return {folder_, second_};
  }

 private:
  std::string folder_, second_;
};

// A 24-bit picture of w x h pixels in one colour (blue, green, red).
QVNDib *Picture(int w, int h, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  // Rows of a DIB are padded to a multiple of four bytes. A width of 4 needs 12 bytes and stays at
  // 12; a width of 6 needs 18 and becomes (18 + 3) / 4 * 4 = 20, leaving two padding bytes.
  const int stride = (w * 3 + 3) / 4 * 4;
  // The block is a 40-byte header followed directly by the pixel rows. Everything starts at zero,
  // so header fields not set below and the row padding stay 0.
  std::vector<std::uint8_t> block(40 + static_cast<std::size_t>(stride * h), 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    // Writes the low byte first, as the format requires on any host: 40 becomes the bytes 40, 0,
    // 0, 0.
    for (int i = 0; i < 4; ++i) block[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, static_cast<std::uint32_t>(w));
  put32(8, static_cast<std::uint32_t>(h));
  // The plane count and the bits per pixel are 16-bit fields; their values fit the low byte, and
  // the high byte is already 0.
  block[12] = 1;
  block[14] = 24;
  put32(20, static_cast<std::uint32_t>(stride * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Steps by the padded stride, not by w * 3; otherwise the rows of a picture 6 pixels wide
      // would drift by two bytes each. Whether rows run from top or bottom makes no difference in
      // a picture of one colour.
      std::size_t at = 40 + static_cast<std::size_t>(y * stride + x * 3);
      block[at] = b;
      block[at + 1] = g;
      block[at + 2] = r;
    }
  return new QVNDib(std::move(block));
}

class TemplateDlgTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    // The closing slash is part of the value: SaveTemplate and the expected paths simply append
    // the file name to it.
    folder = Path("templates") + "/";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(main.Create());
  }
  // Saves a real template document under the current value of folder, so a test can redirect later
  // calls by assigning another folder. A null picture gives a template without one.
  void SaveTemplate(const std::string &name, const std::string &description, QVNDib *picture) {
    TestDoc d;
    // This one part is what the last test counts after it has opened a document from such a
    // template.
    d.Add(new Part("P"));
    d.SetHeader(QVNDocument::DocHeader(QVNDocument::Template, description, picture));
    d.SetDocPath((folder + name).c_str());
    ASSERT_TRUE(d.Commit(true));
  }
  std::string folder;
  TWindow main{nullptr, "Main"};
};

TEST_F(TemplateDlgTest, ListsReadableTemplatesWithTheirPicturesAndAnswersTheChosenPath) {
  // The files are written in the order b, a, d so that a sorted list cannot come about by the
  // order of their creation. The line break inside the description of b also tests how the path is
  // taken from an item's text.
  SaveTemplate("b.QZT", "Cantilever wall\nin sand", nullptr);
  SaveTemplate("a.QZT", "Propped wall", Picture(4, 4, 0, 0, 255));
  SaveTemplate("d.QZT", "Odd picture", Picture(6, 4, 255, 0, 0));
  // This file has the right extension but unreadable content, and the next one has the wrong
  // extension; neither may appear in the list.
  Spit(folder + "c.QZT", "not a document at all");
  Spit(folder + "e.QZD", "another extension");

  FolderTemplateDlg dlg(&main, folder);
  std::vector<std::string> items;
  const TBitmap *strip = nullptr;
  bool okEnabled = false;
  Soon([&] {
    for (int i = 0; i < dlg.list->GetCount(); ++i) items.push_back(dlg.list->GetData(i)->text);
    strip = dlg.GetPictures();
    okEnabled = Enabled(dlg, IDOK);
    if (strip) {
      // Red, then blank for the missing picture and for the odd one.
      const QImage &img = strip->GetImpl().image;
      // Three templates at 4 x 4 pixels each make a strip of 12 x 4. The probes at x = 1, 5 and 9
      // fall into the cells 0 to 3, 4 to 7 and 8 to 11, those of a, b and d. The picture of d is 6
      // pixels wide, does not match the cell and leaves it blank.
      EXPECT_EQ(img.size(), QSize(12, 4));
      EXPECT_EQ(QColor(img.pixel(1, 1)), QColor(255, 0, 0));
      EXPECT_EQ(QColor(img.pixel(5, 1)), QColor(Qt::white));
      EXPECT_EQ(QColor(img.pixel(9, 1)), QColor(Qt::white));
    }
    // The first item is selected without any action of the user, so pressing OK right away answers
    // with a.QZT.
    EXPECT_EQ(dlg.list->GetSelIndex(), 0);
    Click(dlg, IDOK);
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_EQ(items, (std::vector<std::string>{"a.QZT\nPropped wall", "b.QZT\nCantilever wall\nin sand",
                                             "d.QZT\nOdd picture"}))
      << "the unreadable one is left out, the others in name order";
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(okEnabled);
  EXPECT_EQ(dlg.GetPath(), folder + "a.QZT");

  // A double click on the second item ends the dialog with its path,
  // which stops at the file name whatever the description holds.
  FolderTemplateDlg again(&main, folder);
  Soon([&] {
    again.list->SetSelIndex(1);
    // The list's double-click handler is called directly, without mouse events, so the item has to
    // be selected beforehand.
    again.EvLBNDblClkList();
  });
  EXPECT_EQ(again.Execute(), IDOK);
  EXPECT_EQ(again.GetPath(), folder + "b.QZT");
}

// The user's templates and the program's are listed together, in the
// order of their names; a name in both comes from the user's folder.
TEST_F(TemplateDlgTest, ListsTheUsersTemplatesAndTheProgramsTogether) {
  const std::string programs = Path("program-templates") + "/";
  std::filesystem::create_directories(programs);
  SaveTemplate("mine.QZT", "Saved by the user", nullptr);
  SaveTemplate("same.QZT", "The user's copy", nullptr);
  const std::string users = folder;
  // From here on SaveTemplate writes into the program's folder; the user's path was kept in users
  // just before. The name same.QZT thus exists in both, with different descriptions that tell
  // which one was listed.
  folder = programs;
  SaveTemplate("shipped.QZT", "Shipped", nullptr);
  SaveTemplate("same.QZT", "The program's copy", nullptr);

  FolderTemplateDlg dlg(&main, users, programs);
  std::vector<std::string> items;
  Soon([&] {
    for (int i = 0; i < dlg.list->GetCount(); ++i) items.push_back(dlg.list->GetData(i)->text);
    // Index 2 is shipped.QZT, which exists only in the second folder. The answer must therefore be
    // built from the folder the item came from, not from the first one.
    dlg.list->SetSelIndex(2);
    Click(dlg, IDOK);
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_EQ(items, (std::vector<std::string>{"mine.QZT\nSaved by the user", "same.QZT\nThe user's copy",
                                             "shipped.QZT\nShipped"}));
  EXPECT_EQ(dlg.GetPath(), programs + "shipped.QZT");
  // The folders the program lists: the user's first, then its own.
  OpenTemplateDlg plain(&main);
  // The dialog is not executed here; the folder list is available from the object alone.
  const std::vector<std::string> folders = plain.GetTemplatesFolders();
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0], UserDataFolder() + "/templates/");
  EXPECT_EQ(folders[1], plain.GetTemplatesFolder());
}

TEST_F(TemplateDlgTest, AnEmptyOrMissingFolderLeavesOnlyCancel) {
  for (const std::string &where : {folder, Path("nowhere") + "/"}) {
    SCOPED_TRACE(where);
    FolderTemplateDlg dlg(&main, where);
    // Both flags start with the value the test does not expect, so it cannot pass if the queued
    // actions were skipped.
    bool okEnabled = true, closedByOk = true;
    Soon([&] {
      okEnabled = Enabled(dlg, IDOK);
      // Closing with IDOK is also tried past the disabled button, since a disabled button alone
      // would not show that the dialog itself refuses to end with nothing selected.
      dlg.CloseWindow(IDOK);
      closedByOk = !dlg.IsWindow();
      // Cancel is pressed only while the dialog is still up; if IDOK had closed it, there would be
      // no window left to click in.
      if (dlg.IsWindow()) Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.Execute(), IDCANCEL);
    EXPECT_FALSE(okEnabled);
    EXPECT_FALSE(closedByOk);
    EXPECT_EQ(dlg.GetPictures(), nullptr);
  }
}

TEST_F(TemplateDlgTest, SaveDialogShowsTheDescriptionAndTakesTheBrowsedBitmap) {
  // Confirmed unchanged: the same description, no bitmap file.
  {
    SaveTemplateDlg dlg("Two props\nclay", &main);
    std::string shown;
    Soon([&] {
      shown = dlg.descriptionEdit->GetText();
      Click(dlg, IDOK);
    });
    EXPECT_EQ(dlg.Execute(), IDOK);
    EXPECT_EQ(shown, "Two props\nclay");
    EXPECT_EQ(dlg.GetDescription(), "Two props\nclay");
    EXPECT_EQ(dlg.GetBitmapFile(), "");
    EXPECT_EQ(dlg.GetHelpTopic(), 112u);
  }
  // Browse puts the chosen file into the edit; Cancel keeps both answers.
  prompter.fileAnswers.push_back({Path("wall.bmp"), 1});
  // One file answer is queued for two passes, because just the OK pass presses Browse. The Cancel
  // pass changes the text as well and must still answer "Old" and no bitmap, which shows that the
  // edits count only on OK.
  for (int button : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(button);
    SaveTemplateDlg dlg("Old", &main);
    Soon([&] {
      dlg.descriptionEdit->SetText("New");
      if (button == IDOK) Click(dlg, SaveTemplateDlg::IdBrowse);
      Click(dlg, button);
    });
    EXPECT_EQ(dlg.Execute(), button);
    EXPECT_EQ(dlg.GetDescription(), button == IDOK ? "New" : "Old");
    EXPECT_EQ(dlg.GetBitmapFile(), button == IDOK ? Path("wall.bmp") : "");
  }
  // Exactly one request must have been recorded, the one from the OK pass.
  ASSERT_EQ(prompter.fileDialogs.size(), 1u);
  const TFileDialogRequest &r = prompter.fileDialogs.front();
  ASSERT_EQ(r.types.size(), 1u);
  EXPECT_EQ(r.types[0].patterns, "*.bmp");
  EXPECT_EQ(std::filesystem::path(r.directory).filename(), "template");
}

// Before the user has a folder of template pictures, Browse makes it and
// starts there, with no name filled in.
TEST_F(TemplateDlgTest, BrowseStartsInTheUsersPictureFolderMadeWhenMissing) {
  const char *old = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer that getenv returned. After
  // that, old serves only to tell a variable that was set from one that was not.
  const std::string kept = old ? old : "";
  setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
  const std::string pictures = Path("data") + "/bastra/template";
  ASSERT_FALSE(std::filesystem::exists(pictures));
  SaveTemplateDlg dlg("Old", &main);
  Soon([&] {
    Click(dlg, SaveTemplateDlg::IdBrowse);
    Click(dlg, IDCANCEL);
  });
  dlg.Execute();
  // The environment is put back before the results are checked, since a failing ASSERT leaves the
  // test at once. A variable that was unset before is removed again, not left as an empty string.
  old ? setenv("XDG_DATA_HOME", kept.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(prompter.fileDialogs.size(), 1u);
  const TFileDialogRequest &r = prompter.fileDialogs.front();
  EXPECT_EQ(r.directory, pictures);
  EXPECT_TRUE(std::filesystem::is_directory(pictures));
  EXPECT_EQ(r.fileName, "");
}

// ---- the preview's Print

class PreviewApp : public IDEApp {
 public:
  PreviewApp()
      : IDEApp("Bastra", "QZD", "QZT", "preview_mfu.ini", "SOFTWARE\\Quorvane\\Bastra\\Test", "bastra.hlp",
               AppTestDLL::Instance()) {}
  bool IsWorkbookTemplate(TDocTemplate *) override { return false; }
  bool FirstStart() override { return false; }
  void SetTemplateFlag(long) override {}
  void ClearTemplateFlag(long) override {}
  // made counts the printouts created and alive those not yet destroyed; comparing the two shows
  // whether the caller disposes of what it was given. When makes is false the function returns
  // before counting, so made stays 0.
  TPrintout *CreatePrintout() override {
    if (!makes) return nullptr;
    ++made;
    return new Counted(alive);
  }
  // A report of an empty document.
  class EmptyReport : public QVNPrintout {
   public:
    explicit EmptyReport(const char *title) : QVNPrintout(Doc(), title, Info()) {}
    void SetupStockyardData() override {}
    void SetupScenarioData(const Scenario *) override {}
    // This document and the print info below are built on first use and last until the program
    // ends, so the references handed to QVNPrintout stay valid for every report. All reports share
    // them.
    static QVNDocument &Doc() {
      static QVNDocument doc;
      return doc;
    }
    static IDEPrintInfo &Info() {
      static IDEPrintInfo info;
      return info;
    }
  };
  class Counted : public EmptyReport {
   public:
    // Keeps a reference to the application's counter, so the application must outlive its
    // printouts.
    explicit Counted(int &alive) : EmptyReport("Report"), alive_(alive) { ++alive_; }
    ~Counted() override { --alive_; }

   private:
    int &alive_;
  };
  // The open-template dialog's answer; empty: cancelled.
  bool ChooseTemplate(std::string &path) override {
    path = chosen;
    return !chosen.empty();
  }
  std::string chosen;
  bool makes = true;
  int made = 0;
  int alive = 0;
};

// The print dialog is answered with Cancel: nothing is printed.
class CancelledPreview : public IDEPreviewWindow {
 public:
  using IDEPreviewWindow::IDEPreviewWindow;
  std::vector<std::string> asked;  // titles of the printouts offered

 protected:
  // Records the title of what would be printed and returns false, as for a cancelled dialog. The
  // titles tell a new printout, "Report", from the one on show, "Previewed".
  bool PrintReport(TPrinter &, TPrintout &printout) override {
    asked.push_back(printout.GetTitle());
    return false;
  }
};

TEST_F(WorkspaceTest, PreviewPrintsANewReportEachTimeAndOnlyForAReport) {
  PreviewApp app;
  TPrinter printer;
  struct Case {
    const char *what;
    bool report;
    bool makes;
    int made;
  };
  // Two print commands per case give two new printouts for a report. A plain TPrintout gives none
  // although the application would make them, and with makes off there is nothing to offer.
  for (const Case &c : {Case{"report", true, true, 2}, Case{"other printout", false, true, 0},
                        Case{"application makes none", true, false, 0}}) {
    SCOPED_TRACE(c.what);
    app.made = 0;
    app.makes = c.makes;
    std::unique_ptr<TPrintout> previewed(c.report ? static_cast<TPrintout *>(new PreviewApp::EmptyReport("Previewed"))
                                                  : new TPrintout("Previewed"));
    // The preview gets a plain pointer to a printout that previewed owns. Being declared later,
    // the preview is destroyed first, so the pointer holds for its whole life.
    CancelledPreview preview(nullptr, &printer, previewed.get(), nullptr, "Print Preview", nullptr);
    preview.CmFilePrint();
    preview.CmFilePrint();
    EXPECT_EQ(app.made, c.made);
    EXPECT_EQ(app.alive, 0) << "each new printout goes, printed or not";
    // The new report is offered, never the previewed pages.
    EXPECT_EQ(preview.asked, std::vector<std::string>(static_cast<std::size_t>(c.made), "Report"));
  }
}

}  // namespace

namespace {

TEST_F(TemplateDlgTest, ANewDocumentFromTheChosenTemplateOpensAllItsWorkbooks) {
  SaveTemplate("a.QZT", "Propped wall", nullptr);
  PreviewApp app;
  auto manager = std::make_unique<QVNDocManager>(TDocManager::dmMDI);
  manager->AddTemplate(std::make_unique<TDocViewTemplate<TestDoc, RecordingView>>(
      "Templates", "*.qzt", "", "QZT", 0, std::map<std::string, std::string>{{"ExtraDocFlags", "4"}}));
  app.SetDocManager(std::move(manager));

  // chosen is still empty, so ChooseTemplate answers false and no document may come into being.
  app.CmFileOpenTemplate();  // cancelled
  EXPECT_EQ(app.GetDocManager()->GetCurrentDoc(), nullptr);

  app.chosen = folder + "a.QZT";
  app.CmFileOpenTemplate();
  TDocument *doc = app.GetDocManager()->GetCurrentDoc();
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->GetViews().size(), 1u);
  auto *view = dynamic_cast<RecordingView *>(doc->GetViews().front());
  ASSERT_NE(view, nullptr);
  // The view records the notifications it receives; the one to open all workbooks must be among
  // them, whatever else was sent before or after.
  EXPECT_NE(std::find(view->events.begin(), view->events.end(), vnOpenAllWorkbooks), view->events.end());
  // The single object is the part that SaveTemplate put into the template, so the content was
  // loaded and not just an empty document created.
  EXPECT_EQ(static_cast<QVNDocument *>(doc)->Objects().size(), 1u);
}

}  // namespace
