// The document manager and the workspace application: which templates
// each file command offers, the scripted file dialog, import and export,
// the recent-file list, dropped files, the start-up command, and print and
// preview that put everything back however they end.
#include <QApplication>
#include <QProgressBar>

#include <set>
#include <stdexcept>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "dialog.h"
#include "ideapp.h"
#include "ideprintinfo.h"
#include "print.h"
#include "progress.h"
#include "querymsg.h"
#include "qvndocmanager.h"
#include "uiconst.h"
#include "window.h"
#include "userdata.h"
#include "workspace_test.h"

// The test program's module: stand-ins of the main program's strings.
BASTRA_DECLARE_MODULE(AppTestDLL)
BASTRA_DEFINE_MODULE(AppTestDLL, "ideapptest")

namespace {

// A document whose format follows the extension it is kept with: "TXT"
// writes one line of text, "JOB" (an old job file) reads any file, anything
// else is the workspace file.
class FormatDoc : public TestDoc {
 public:
  // Files of the types "TXT" and "JOB" count as read as soon as they exist: their contents are not
  // looked at and no objects are added. That is why the import test can put any text into its job
  // file.
  bool OpenByType(const char *ext) override {
    if (std::string(ext) == "TXT" || std::string(ext) == "JOB") return std::filesystem::exists(GetDocPath());
    return ReadFile();
  }
  bool SaveByType(const char *ext) override {
    if (std::string(ext) == "TXT") {
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before the caller is told that the save succeeded. The number written lets a test check
      // which state was exported: two saved parts and one added part give "exported 3".
      std::ofstream(GetDocPath()) << "exported " << Objects().size() << "\n";
      return true;
    }
    return WriteFile();
  }
  // The switch is tested first, so with closes set to false TestDoc::Close does not run at all and
  // the document keeps its contents.
  bool Close() override { return closes && TestDoc::Close(); }
  bool closes = true;
};

using DocTemplate = TDocViewTemplate<FormatDoc, RecordingView>;

// The template's extra flags travel as text in its registration entries, and
// QVNDocManager::GetExtFlags reads them back as a number: "4" becomes 4. With no extra text there
// is no entry, and the tests expect 0.
std::unique_ptr<TDocTemplate> Tpl(const std::string &desc, const std::string &filter, const std::string &ext,
                                  long flags = 0, const char *extra = nullptr) {
  std::map<std::string, std::string> reg;
  if (extra) reg["ExtraDocFlags"] = extra;
  return std::make_unique<DocTemplate>(desc, filter, "", ext, flags, reg);
}

// The templates of the main program's shape: its document, its template
// files, the old job files (read-only imports), a text export, a hidden one.
std::unique_ptr<QVNDocManager> Manager(int mode = TDocManager::dmSDI) {
  // The order of registration matters. The dialogs list the templates in this order and the tests
  // answer with a position counted from 1 among those offered. For File > Open, 1 is Documents, 2
  // Templates, 3 Old jobs and 4 Text, so a template inserted in between shifts the answers.
  auto m = std::make_unique<QVNDocManager>(mode);
  m->AddTemplate(Tpl("Documents", "*.qzd", "QZD"));
  m->AddTemplate(Tpl("Templates", "*.qzt", "QZT", 0, "4"));
  // The extra flag "1" is what puts a type into the import dialog. Here it goes with dtReadOnly,
  // so the same type is missing from Save As and from an import that asks for a new document.
  m->AddTemplate(Tpl("Old jobs", "*.job", "JOB", dtReadOnly, "1"));
  // The extra flag "2" marks the type for the export dialog. It does not keep the type out of New,
  // Open or Save As, where Text is still listed.
  m->AddTemplate(Tpl("Text", "*.txt", "TXT", 0, "2"));
  m->AddTemplate(Tpl("Hidden", "*.hid", "HID", dtHidden));
  return m;
}

// Reads only the first n entries, because a template query leaves the rest of the caller's array
// unset.
std::vector<std::string> Names(TDocTemplate **list, int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back(list[i]->GetDescription());
  return names;
}

// The descriptions keep the order of the dialog's type list, so the entry at position i is the one
// a test picks with type number i + 1.
std::vector<std::string> Types(const TFileDialogRequest &r) {
  std::vector<std::string> names;
  for (const auto &t : r.types) names.push_back(t.description);
  return names;
}

// A stage whose results can be switched on and off.
class ResultScenario : public TestScenario {
 public:
  using TestScenario::TestScenario;
  // The answer is read from the switch at the time of the call, so a test can withdraw the results
  // of a scenario that is already in the document and in its print settings.
  bool HasResults() const override { return results; }
  bool results = false;
};

// Counts its living instances in a counter owned by the application. The counter is held by
// reference and must outlive the printout. A count back at 0 shows that the printout was deleted,
// also when printing ended with an exception.
class Printout : public TPrintout {
 public:
  explicit Printout(int &alive) : TPrintout("Report"), alive_(alive) { ++alive_; }
  ~Printout() override { --alive_; }

 private:
  int &alive_;
};

// The main program's application as far as these tests need it.
class TestApp : public IDEApp {
 public:
  TestApp()
      : IDEApp("Bastra", "QZD", "QZT", "test_mfu.ini", "SOFTWARE\\Quorvane\\Bastra\\Test", "bastra.hlp",
               AppTestDLL::Instance()) {}
  bool IsWorkbookTemplate(TDocTemplate *) override { return false; }
  // True at the first call and false from then on. A new TestApp starts with true again, which is
  // why the start-up test builds one for each case.
  bool FirstStart() override { return std::exchange(first, false); }
  void SetTemplateFlag(long) override {}
  void ClearTemplateFlag(long) override {}
  // Counts the request and hands back no dialog, so the wizard can be asked for without a window
  // appearing.
  TDialog *GetStartupWizard() override {
    ++wizards;
    return nullptr;
  }
  // Without a current document there is nothing to print and the result is null. Otherwise the new
  // printout belongs to the caller, and the printouts counter shows whether it was deleted.
  TPrintout *CreatePrintout() override { return GetCurrentDoc() ? new Printout(printouts) : nullptr; }
  bool RunPageSetup(QVNDocument &, IDEPrintInfo &) override { return pageSetupOk; }
  bool PrintPrintout(TPrinter &, TPrintout &) override {
    // The counter is noted before the possible exception, so the failing run also shows what it
    // was while printing was under way.
    seenCount = PrintPreviewCount();
    if (fail) throw std::runtime_error("printer gone");
    ++printed;
    return true;
  }
  // Notes the counter and the state of the main window while the preview is running, since both
  // are put back by the time the command returns. It needs a main window, so a test must set one
  // before it calls the preview.
  void RunPreview(TPrinter &, TPrintout &, TWindow *) override {
    seenCount = PrintPreviewCount();
    seenEnabled = GetMainWindow()->IsWindowEnabled();
    if (fail) throw std::runtime_error("preview failed");
  }
  std::string CommandLineDocument() const override { return commandLine; }
  // Returns whether the bar was visible and hides it in the same step. The caller can tell from
  // the result whether it has to show the bar again afterwards.
  bool HideStatusBar() override { return std::exchange(statusBarVisible, false); }
  void ShowStatusBar() override {
    ++statusBarShown;
    statusBarVisible = true;
  }
  bool statusBarVisible = true;
  int statusBarShown = 0;
  TWindow *ActiveChild() const override { return child; }
  void DockToolbar(bool show) override { docked.push_back(show); }
  TWindow *child = nullptr;
  std::vector<bool> docked;
  // Needs a document manager to have been set, because the manager is used without a test for
  // null.
  TDocument *GetCurrentDoc() const { return GetDocManager()->GetCurrentDoc(); }

  bool first = true;
  int wizards = 0;
  int printouts = 0;  // alive
  int printed = 0;
  bool pageSetupOk = true;
  bool fail = false;
  // A value no running print job gives: if it is still -1 after a command, neither the print nor
  // the preview hook was reached.
  int seenCount = -1;
  bool seenEnabled = true;
  std::string commandLine;
};

class DocManagerTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    // The application is made after the base fixture is ready and released before the base fixture
    // is taken down, so it lives only while the fixture's surroundings exist.
    app = std::make_unique<TestApp>();
    app->SetDocManager(Manager());
  }
  void TearDown() override {
    app.reset();
    WorkspaceTest::TearDown();
  }
  QVNDocManager &dm() { return *app->GetDocManager(); }
  // Answers the next file dialog.
  void Choose(const std::string &path, int type) { prompter.fileAnswers.push_back({path, type}); }
  // A saved document with n parts at path.
  void SavedDoc(const std::string &path, int n) {
    // The document is built and written without the manager, so it does not count as open. The
    // file it leaves can then be opened through the dialog like one from an earlier session.
    FormatDoc d;
    for (int i = 0; i < n; ++i) d.Add(new Part("P"));
    d.SetDocPath(path.c_str());
    // A fatal assertion leaves only this helper, not the test that called it. The test goes on and
    // fails later, when it tries to open the file.
    ASSERT_TRUE(d.Commit(true));
  }
  // Asks the enabler the way a menu would and returns its verdict. An id for which the application
  // has no enabler counts as disabled.
  bool Enabled(int id) {
    TCommandEnabler ce(id);
    const TEventHandler::Enabler *e = app->FindEnabler(id);
    if (!e) return false;
    (*e)(ce);
    return ce.IsEnabled();
  }
  // Calls the handler directly, without asking the enabler first. Tests can therefore run a
  // command that a menu would show greyed out, as the window commands test does with the workbook
  // commands.
  void Run(int id) {
    const TEventHandler::Handler *h = app->FindCommand(id);
    // The handler is called through this pointer in the next statement, so an unknown id has to
    // end the helper here.
    ASSERT_NE(h, nullptr) << id;
    (*h)();
  }

  std::unique_ptr<TestApp> app;
};

}  // namespace

TEST_F(DocManagerTest, TemplatesOfferedByFlags) {
  // Eight places are more than the five registered templates, so none of the full queries below is
  // cut short by the size of the array.
  TDocTemplate *list[8];
  FormatDoc doc;
  // The last argument tells the two uses apart: true asks for types that can start a new document,
  // false for types that can be opened.
  int n = dm().GetNewTemplates(list, 8, true);
  EXPECT_EQ(Names(list, n), (std::vector<std::string>{"Documents", "Text"}))
      << "File > New: no template files, no imports";
  n = dm().GetNewTemplates(list, 8, false);
  EXPECT_EQ(Names(list, n), (std::vector<std::string>{"Documents", "Templates", "Old jobs", "Text"}))
      << "File > Open: every visible type";
  n = dm().GetSaveTemplates(list, 8, doc, true);
  EXPECT_EQ(Names(list, n), (std::vector<std::string>{"Documents", "Templates", "Text"}))
      << "Save As: neither hidden nor read-only";
  // With no list and size 0 the call only counts and gives 2, for Documents and Text. With a list,
  // the result is the number of entries written: room for one gives 1, although four types can be
  // opened.
  EXPECT_EQ(dm().GetNewTemplates(nullptr, 0, true), 2);
  EXPECT_EQ(dm().GetNewTemplates(list, 1, false), 1) << "a short list is filled to its size";

  std::vector<long> extra;
  // GetTemplates also returns the hidden template, so five values follow in the order of
  // registration: none, "4", "1", "2" and none.
  for (TDocTemplate *t : dm().GetTemplates()) extra.push_back(QVNDocManager::GetExtFlags(t));
  EXPECT_EQ(extra, (std::vector<long>{0, 4, 1, 2, 0}));
  EXPECT_EQ(QVNDocManager::GetExtFlags(nullptr), 0);
}

TEST_F(DocManagerTest, OpenDialogPreselectsTheTypeChosenLast) {
  SavedDoc(Path("a.qzd"), 2);
  SavedDoc(Path("b.qzt"), 1);
  // Type 2 in the open list is Templates. The second dialog below must start on that number, while
  // its own answer, type 1, would only show in a third dialog.
  Choose(Path("b.qzt"), 2);
  ASSERT_NE(dm().CmFileOpen(), nullptr);
  Choose(Path("a.qzd"), 1);
  ASSERT_NE(dm().CmFileOpen(), nullptr);
  ASSERT_EQ(prompter.fileDialogs.size(), 2u);
  EXPECT_EQ(prompter.fileDialogs[0].typeIndex, 0) << "none chosen yet: the first type";
  EXPECT_EQ(prompter.fileDialogs[1].typeIndex, 2);
  EXPECT_FALSE(prompter.fileDialogs[1].save);
  EXPECT_EQ(prompter.fileDialogs[1].caption, "") << "the standard caption";
  EXPECT_EQ(Types(prompter.fileDialogs[0]), (std::vector<std::string>{"Documents", "Templates", "Old jobs", "Text"}));
  // Single-document mode: the second open closed the first.
  ASSERT_EQ(dm().GetDocuments().size(), 1u);
  auto *doc = dynamic_cast<FormatDoc *>(dm().GetCurrentDoc());
  ASSERT_NE(doc, nullptr);
  // The two files differ in their number of parts, so a count of 2 proves that a.qzd is the
  // document now open and not b.qzt, which has one.
  EXPECT_EQ(doc->Objects().size(), 2u);
  EXPECT_EQ(doc->GetDefaultExtension(), "QZD");
  ASSERT_EQ(doc->GetViews().size(), 1u) << "the template's view";

  // A cancelled dialog opens nothing and closes nothing.
  EXPECT_EQ(dm().CmFileOpen(), nullptr);
  // No answer was queued for that last dialog, which the scripted prompter treats as cancelled.
  // The pointer is compared, so a document closed and opened again would not pass.
  EXPECT_EQ(dm().GetCurrentDoc(), doc);
}

TEST_F(DocManagerTest, RecentFilesFollowOpenAndSave) {
  for (int i = 1; i <= 6; ++i) SavedDoc(Path("d" + std::to_string(i) + ".qzd"), 1);
  // Opening d1 to d4 in turn leaves the list as d4, d3, d2, d1. d5 is saved but not opened yet, so
  // it is not in the list.
  for (int i = 1; i <= 4; ++i) {
    Choose(Path("d" + std::to_string(i) + ".qzd"), 1);
    ASSERT_NE(dm().CmFileOpen(), nullptr);
  }
  // Save As under a new name makes that the newest.
  Choose(Path("new.qzd"), 1);
  // The open document is d4, and its copy goes to the front: new, d4, d3, d2, d1. The list is now
  // full with five entries.
  ASSERT_TRUE(dm().CmFileSaveAs());
  EXPECT_TRUE(std::filesystem::exists(Path("new.qzd")));
  // d5 pushes out the oldest entry and gives d5, new, d4, d3, d2. d2 is already listed, so it only
  // moves to the front, and nothing else is lost: d2, d5, new, d4, d3.
  for (const char *name : {"d5.qzd", "d2.qzd"}) {
    Choose(Path(name), 1);
    ASSERT_NE(dm().CmFileOpen(), nullptr);
  }
  // A save with nothing to write still counts as success, although Commit itself returns false for
  // an unchanged document.
  ASSERT_TRUE(dm().CmFileSave()) << "unchanged: nothing to write";
  EXPECT_EQ(app->Files(), (std::vector<std::string>{Path("d2.qzd"), Path("d5.qzd"), Path("new.qzd"), Path("d4.qzd"),
                                                    Path("d3.qzd")}))
      << "five at most, newest first";
  // A save of a listed document moves it to the front.
  Choose(Path("new.qzd"), 1);
  ASSERT_NE(dm().CmFileOpen(), nullptr);
  // The command ids count from the front of the list, starting at 0. After new.qzd was opened the
  // list reads new, d2, d5, d4, d3, so an offset of 1 names d2.
  Run(TRecentFiles::CM_MRU_FIRST + 1);  // d2 again, through the recent-file command
  // The added part makes the document dirty, so that the save that follows really writes the file.
  dynamic_cast<QVNDocument *>(dm().GetCurrentDoc())->Add(new Part("P"));
  ASSERT_TRUE(dm().CmFileSave());
  EXPECT_EQ(app->Files(), (std::vector<std::string>{Path("d2.qzd"), Path("new.qzd"), Path("d5.qzd"), Path("d4.qzd"),
                                                    Path("d3.qzd")}));

  // The recent-file command opens its entry; an entry gone from the disk
  // leaves the list.
  std::filesystem::remove(Path("d3.qzd"));
  // An offset of 4 is the fifth entry, d3, whose file has just been removed. The list shrinks to
  // d2, new, d5, d4.
  Run(TRecentFiles::CM_MRU_FIRST + 4);
  EXPECT_EQ(app->Files().size(), 4u);
  // With d3 gone, an offset of 2 is d5. Opening it through the command also moves it to the front,
  // as opening it through the dialog would.
  Run(TRecentFiles::CM_MRU_FIRST + 2);
  ASSERT_NE(dm().GetCurrentDoc(), nullptr);
  EXPECT_EQ(static_cast<TFileDocument *>(dm().GetCurrentDoc())->GetDocPath(), Path("d5.qzd"));
  EXPECT_EQ(app->Files().front(), Path("d5.qzd"));
}

TEST_F(DocManagerTest, ExportWritesACopyAndTheDocumentKeepsItsFile) {
  SavedDoc(Path("job.qzd"), 2);
  // The bytes on disk before the change. They must be the same after the export and differ after
  // the next real save.
  std::string saved = Slurp(Path("job.qzd"));
  Choose(Path("job.qzd"), 1);
  auto *doc = dynamic_cast<FormatDoc *>(dm().CmFileOpen());
  ASSERT_NE(doc, nullptr);
  // An export has to use the text template for a moment. This pointer shows afterwards that the
  // document got its own template back.
  TDocTemplate *own = doc->GetTemplate();
  doc->Add(new Part("P"));
  ASSERT_TRUE(doc->IsDirty());

  // The export dialog offers only Text, so type 1 means Text here, while the same number meant
  // Documents in the open dialog above.
  Choose(Path("job.txt"), 1);
  ASSERT_TRUE(dm().CmFileExport());
  ASSERT_EQ(prompter.fileDialogs.size(), 2u);
  EXPECT_EQ(prompter.fileDialogs[1].caption, "Export");
  EXPECT_TRUE(prompter.fileDialogs[1].save);
  EXPECT_EQ(Types(prompter.fileDialogs[1]), (std::vector<std::string>{"Text"}));
  // Three parts: the two from the file and the one not yet saved. The export takes the document as
  // it is in memory.
  EXPECT_EQ(Slurp(Path("job.txt")), "exported 3\n");
  EXPECT_EQ(doc->GetDocPath(), Path("job.qzd"));
  EXPECT_EQ(doc->GetTemplate(), own);
  EXPECT_EQ(doc->GetDefaultExtension(), "QZD");
  EXPECT_TRUE(doc->IsDirty()) << "closing still asks about the unsaved part";
  EXPECT_EQ(Slurp(Path("job.qzd")), saved);

  // The next save writes the document's own file in its own format.
  ASSERT_TRUE(dm().CmFileSave());
  // The header can only be read from a workspace file, so this shows that the export type did not
  // stay in force for the document's own save.
  EXPECT_EQ(QVNDocument::ReadDocHeader(Path("job.qzd").c_str()).Type(), QVNDocument::Document);
  EXPECT_NE(Slurp(Path("job.qzd")), saved);
  EXPECT_EQ(Slurp(Path("job.txt")), "exported 3\n");
  EXPECT_FALSE(doc->IsDirty());

  // A cancelled export changes nothing.
  doc->Add(new Part("P"));
  // No answer is queued, so the dialog counts as cancelled. The part just added keeps the document
  // dirty, which the refused export must not clear.
  EXPECT_FALSE(dm().CmFileExport());
  EXPECT_EQ(doc->GetDocPath(), Path("job.qzd"));
  EXPECT_TRUE(doc->IsDirty());
}

// The export offers the document's name with the export type's extension,
// and refuses to write over the document's own file, however it is named.
TEST_F(DocManagerTest, ExportOffersTheExportTypesExtensionAndNeverWritesOverTheDocument) {
  SavedDoc(Path("propped6.qzd"), 2);
  const std::string saved = Slurp(Path("propped6.qzd"));
  Choose(Path("propped6.qzd"), 1);
  auto *doc = dynamic_cast<FormatDoc *>(dm().CmFileOpen());
  ASSERT_NE(doc, nullptr);
  // The folder has to exist for the path "sub/../propped6.qzd" to lead back to the document. It
  // also holds a link whose name ends in .txt, so comparing names or extensions would not notice
  // that it is the document's own file.
  std::filesystem::create_directories(Path("sub"));
  std::filesystem::create_symlink(Path("propped6.qzd"), Path("sub/link.txt"));
  for (const std::string &own : {Path("propped6.qzd"), Path("sub/../propped6.qzd"), Path("sub/link.txt")}) {
    SCOPED_TRACE(own);
    // The records of the prompter are emptied in each round, so that the counts of 1 below speak
    // of this attempt alone.
    prompter.boxes.clear();
    prompter.fileDialogs.clear();
    Choose(own, 1);
    EXPECT_FALSE(dm().CmFileExport());
    ASSERT_EQ(prompter.fileDialogs.size(), 1u);
    // The offered name is worked out from the document's own path in each round: propped6.qzd
    // becomes propped6.txt, beside the document.
    EXPECT_EQ(prompter.fileDialogs[0].fileName, Path("propped6.txt"));
    ASSERT_EQ(prompter.boxes.size(), 1u) << "the user is told";
    EXPECT_EQ(prompter.boxes[0].text, "A document cannot be exported over its own file: choose another name.");
    // The mask keeps only the icon bits of a message box type, so the test does not depend on
    // which buttons the box has.
    EXPECT_EQ(prompter.boxes[0].type & 0xF0u, unsigned(MB_ICONERROR));
    // Read after each attempt, also after the one through the link, where a write would have gone
    // to this same file.
    EXPECT_EQ(Slurp(Path("propped6.qzd")), saved);
    EXPECT_EQ(doc->GetDocPath(), Path("propped6.qzd"));
  }
  // The offered name exports beside the document.
  prompter.boxes.clear();
  Choose(Path("propped6.txt"), 1);
  ASSERT_TRUE(dm().CmFileExport());
  EXPECT_TRUE(prompter.boxes.empty());
  EXPECT_EQ(Slurp(Path("propped6.txt")), "exported 2\n");
  EXPECT_EQ(Slurp(Path("propped6.qzd")), saved);
}

// Save As opens beside the document; a name without an extension takes
// the chosen type's; a template goes to the user's templates folder, where
// the open-template dialog lists it.
TEST_F(DocManagerTest, SaveAsAddsTheChosenTypesExtensionAndKeepsTemplatesInTheUsersFolder) {
  SavedDoc(Path("site.qzd"), 1);
  Choose(Path("site.qzd"), 1);
  auto *doc = dynamic_cast<FormatDoc *>(dm().CmFileOpen());
  ASSERT_NE(doc, nullptr);
  // The process id keeps test programs that run at the same time from using the same name, because
  // the template is written to the templates folder and not to the path chosen in the dialog.
  const std::string name = "mytemplate" + std::to_string(::getpid());
  // Save As offers Documents, Templates and Text, so type 2 is Templates. The name has no
  // extension, and the folder chosen here gives way to the templates folder.
  Choose(Path(name), 2);
  ASSERT_TRUE(dm().CmFileSaveAs());
  EXPECT_EQ(prompter.fileDialogs.back().directory, Dir()) << "the dialog opens in the document's folder";
  // The folder comes from the templates setting, the name from the dialog and the extension from
  // the chosen template, spelled as it was registered.
  const std::string kept = WritableDataFolder("templates") + "/" + name + ".QZT";
  EXPECT_EQ(doc->GetDocPath(), kept);
  EXPECT_TRUE(std::filesystem::exists(kept));
  EXPECT_FALSE(std::filesystem::exists(Path(name + ".QZD")));
  EXPECT_FALSE(std::filesystem::exists(Path(name)));
  // Saved again as a template: the dialog opens in the templates folder.
  Choose(kept, 2);
  ASSERT_TRUE(dm().CmFileSaveAs());
  EXPECT_EQ(prompter.fileDialogs.back().directory, WritableDataFolder("templates"));
  // The templates folder is not the path the test chose, so the file is removed by hand to keep it
  // from showing up in later runs.
  std::filesystem::remove(kept);
  // A document's name without an extension.
  Choose(Path("plain"), 1);
  ASSERT_TRUE(dm().CmFileSaveAs());
  EXPECT_EQ(doc->GetDocPath(), Path("plain.QZD"));
  EXPECT_TRUE(std::filesystem::exists(Path("plain.QZD")));
}

TEST_F(DocManagerTest, ExportIsEnabledOnlyWithADocument) {
  // Nothing is open yet, so there is nothing to export. An import brings its own document and is
  // therefore possible at once.
  EXPECT_FALSE(Enabled(QVNDocManager::CM_FILEEXPORT));
  EXPECT_TRUE(Enabled(QVNDocManager::CM_FILEIMPORT));
  ASSERT_NE(dm().CmFileNew(), nullptr);
  EXPECT_TRUE(Enabled(QVNDocManager::CM_FILEEXPORT));
  EXPECT_EQ(static_cast<TFileDocument *>(dm().GetCurrentDoc())->GetDocPath(), "") << "a new document is untitled";
}

TEST_F(DocManagerTest, Import) {
  SavedDoc(Path("old.qzd"), 1);
  Spit(Path("old.job"), "job");
  Choose(Path("old.qzd"), 1);
  TDocument *open = dm().CmFileOpen();
  ASSERT_NE(open, nullptr);

  // Cancelled: the open document stays, nothing was asked.
  EXPECT_EQ(dm().ImportAnyDoc(nullptr, 0), nullptr);
  // The pointer is compared, so the import must not have closed the open document before the
  // dialog was answered.
  EXPECT_EQ(dm().GetCurrentDoc(), open);
  // The first dialog is the one that opened old.qzd, the second belongs to the import.
  ASSERT_EQ(prompter.fileDialogs.size(), 2u);
  EXPECT_EQ(prompter.fileDialogs[1].caption, "Import");
  EXPECT_EQ(Types(prompter.fileDialogs[1]), (std::vector<std::string>{"Old jobs"}));

  // A file already open is refused with the manager's report.
  Choose(Path("old.qzd"), 1);
  EXPECT_EQ(dm().ImportAnyDoc(nullptr, 0), nullptr);
  // The refusal comes after a file was chosen, so it needs a report. The cancelled import before
  // it left no box, which the count of 1 also shows.
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, "Document already loaded (test program)") << "the program's own string";
  EXPECT_EQ(prompter.boxes[0].caption, "Bastra");
  EXPECT_EQ(dm().GetCurrentDoc(), open);

  Choose(Path("old.job"), 1);
  TDocument *imported = dm().ImportAnyDoc(nullptr, 0);
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(imported->GetDefaultExtension(), "JOB");
  // The manager is in single-document mode, so a successful import replaces old.qzd instead of
  // joining it.
  EXPECT_EQ(dm().GetDocuments().size(), 1u) << "the old document was closed";

  // A read-only import type is not offered for a new document; with none
  // left, nothing is shown.
  std::size_t dialogs = prompter.fileDialogs.size();
  // Old jobs is the only import type and it is read-only, so dtNewDoc leaves the list empty. The
  // unchanged number of dialogs shows that the call ended before asking anything.
  EXPECT_EQ(dm().ImportAnyDoc(nullptr, dtNewDoc), nullptr);
  EXPECT_EQ(prompter.fileDialogs.size(), dialogs);
}

TEST_F(DocManagerTest, ClosingAChangedDocumentAsks) {
  SavedDoc(Path("c.qzd"), 1);
  Choose(Path("c.qzd"), 1);
  auto *doc = dynamic_cast<FormatDoc *>(dm().CmFileOpen());
  ASSERT_NE(doc, nullptr);
  doc->Add(new Part("P"));
  // Cancel must stop the whole command: the document stays open with its added part, ready for the
  // second attempt below.
  prompter.answer = IDCANCEL;
  EXPECT_FALSE(dm().CmFileClose());
  EXPECT_EQ(dm().GetCurrentDoc(), doc);
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_NE(prompter.boxes[0].text.find("'c.qzd'"), std::string::npos) << prompter.boxes[0].text;
  prompter.answer = IDYES;
  EXPECT_TRUE(dm().CmFileClose());
  EXPECT_EQ(dm().GetCurrentDoc(), nullptr);
  // A second document reads the file from disk, independent of the manager. It finds two parts,
  // the saved one and the one added before closing.
  FormatDoc back;
  ASSERT_TRUE(back.Open(0, Path("c.qzd").c_str()));
  EXPECT_EQ(back.Objects().size(), 2u) << "Yes saved it first";
}

TEST_F(DocManagerTest, FailedSaveAsAndFailedCloseKeepTheDocument) {
  SavedDoc(Path("k.qzd"), 1);
  Choose(Path("k.qzd"), 1);
  auto *doc = dynamic_cast<FormatDoc *>(dm().CmFileOpen());
  ASSERT_NE(doc, nullptr);
  TDocTemplate *own = doc->GetTemplate();
  doc->Add(new Part("P"));
  // The folder does not exist, so the write has to fail. The chosen type also differs from the
  // document's own, so both the path and the template have to be put back.
  Choose(Path("no such folder/k.qzt"), 2);
  EXPECT_FALSE(dm().CmFileSaveAs());
  EXPECT_EQ(doc->GetDocPath(), Path("k.qzd"));
  EXPECT_EQ(doc->GetTemplate(), own);
  EXPECT_TRUE(doc->IsDirty());
  EXPECT_EQ(app->Files(), (std::vector<std::string>{Path("k.qzd")}));

  // Emptied after the failed Save As, so that the two boxes counted below both come from closing.
  prompter.boxes.clear();
  // No gives up the changes and lets the closing go on, so it reaches the document's own Close,
  // which refuses because of the switch set next.
  prompter.answer = IDNO;
  doc->closes = false;
  EXPECT_FALSE(dm().CmFileClose());
  EXPECT_EQ(dm().GetCurrentDoc(), doc);
  ASSERT_EQ(prompter.boxes.size(), 2u) << "save question, then the report";
  EXPECT_EQ(prompter.boxes[1].text, "Unable to close document (test program)");
  // Lets the document close again, so that the tear-down of the application does not meet the same
  // refusal.
  doc->closes = true;
}

// Save As onto a FIFO (or a link to one) is refused and said so: the
// document keeps its own file, name and changes, and the FIFO stays.
TEST_F(DocManagerTest, SaveAsOntoAFifoKeepsTheDocumentAndTheFifo) {
  SavedDoc(Path("k.qzd"), 1);
  const std::string saved = Slurp(Path("k.qzd"));
  Choose(Path("k.qzd"), 1);
  auto *doc = dynamic_cast<FormatDoc *>(dm().CmFileOpen());
  ASSERT_NE(doc, nullptr);
  doc->Add(new Part("P"));
  // Opening a FIFO for writing normally waits until something reads from it. A save that tried to
  // open it would hang the test instead of failing, so the kind of file has to be checked first.
  ASSERT_EQ(::mkfifo(Path("pipe.qzd").c_str(), 0600), 0);
  // The target is a relative name, which is looked up in the folder of the link itself and so
  // leads to the FIFO beside it.
  std::filesystem::create_symlink("pipe.qzd", Path("to-pipe.qzd"));
  for (const char *name : {"pipe.qzd", "to-pipe.qzd"}) {
    SCOPED_TRACE(name);
    prompter.boxes.clear();
    Choose(Path(name), 1);
    EXPECT_FALSE(dm().CmFileSaveAs());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    // The message names the path the user chose. For the link this is the name of the link, not of
    // the FIFO it leads to.
    EXPECT_EQ(prompter.boxes[0].text, IdeString(IdeStrings::SaveFailed) + Path(name) + " is not a regular file");
    EXPECT_EQ(doc->GetDocPath(), Path("k.qzd"));
    EXPECT_EQ(doc->GetTitle(), "k.qzd");
    EXPECT_TRUE(doc->IsDirty());
    // symlink_status does not follow links, so these two checks look at the entries themselves. A
    // save that put a regular file in the place of either would be noticed.
    EXPECT_EQ(std::filesystem::symlink_status(Path("pipe.qzd")).type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(std::filesystem::is_symlink(Path("to-pipe.qzd")));
    EXPECT_EQ(Slurp(Path("k.qzd")), saved);
  }
  EXPECT_EQ(app->Files(), (std::vector<std::string>{Path("k.qzd")}));
}

TEST_F(DocManagerTest, DroppedFilesOpenInNameOrder) {
  // In single-document mode the second dropped file would close the first. The multiple-document
  // manager keeps both open, so their order can be seen.
  app->SetDocManager(Manager(TDocManager::dmMDI));
  SavedDoc(Path("a.qzd"), 1);
  SavedDoc(Path("b.qzd"), 2);
  Spit(Path("c.xyz"), "x");
  // The files are dropped as b, c, a but must open as a, then b. c.xyz fits no template's filter
  // and is left out.
  app->EvDropFiles({{Path("b.qzd"), {}, true}, {Path("c.xyz"), {}, true}, {Path("a.qzd"), {}, false}});
  std::vector<std::string> opened;
  for (TDocument *d : dm().GetDocuments()) opened.push_back(static_cast<TFileDocument *>(d)->GetDocPath());
  EXPECT_EQ(opened, (std::vector<std::string>{Path("a.qzd"), Path("b.qzd")}));
  EXPECT_TRUE(prompter.boxes.empty()) << "a file no template takes is ignored silently";
}

TEST_F(DocManagerTest, StartupOpensTheCommandLineDocumentOrShowsTheWizard) {
  struct Case {
    std::string commandLine;
    bool opens;
  };
  SavedDoc(Path("s.qzd"), 1);
  Spit(Path("s.xyz"), "x");
  // One case for each way the command line can fail to give a document: a file that is missing, no
  // name at all, and an existing file that no template takes. All three end in the wizard.
  for (const Case &c : {Case{Path("s.qzd"), true}, Case{Path("missing.qzd"), false}, Case{"", false},
                        Case{Path("s.xyz"), false}}) {
    SCOPED_TRACE(c.commandLine);
    // Without this, the next statement would build the second application while the first still
    // exists, and the two would overlap for a moment.
    app.reset();
    app = std::make_unique<TestApp>();
    app->SetDocManager(Manager());
    app->commandLine = c.commandLine;
    Run(IDEApp::CM_TOOLSSTARTUPWIZARD);
    EXPECT_EQ(dm().GetCurrentDoc() != nullptr, c.opens);
    // The wizard takes the place of the document: no call if the file opened, one if not. The
    // second run adds one in both cases, giving 1 and 2.
    EXPECT_EQ(app->wizards, c.opens ? 0 : 1);
    // A second use always shows the wizard.
    Run(IDEApp::CM_TOOLSSTARTUPWIZARD);
    EXPECT_EQ(app->wizards, c.opens ? 1 : 2);
  }
}

TEST_F(DocManagerTest, PrintAndPreviewRestoreCounterWindowAndPrintout) {
  app->SetMainWindow(new TWindow(nullptr, "Main"));
  ASSERT_TRUE(app->GetMainWindow()->Create());
  EXPECT_FALSE(Enabled(IDEApp::CM_FILEPRINT)) << "no document window";
  ASSERT_NE(dm().CmFileNew(), nullptr);
  // The same window and document serve both rounds, so anything the successful round failed to put
  // back would also upset the failing one.
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failing" : "succeeding");
    app->fail = fail;
    app->seenCount = -1;
    if (fail) {
      // The exception has to reach the caller and still leave everything restored. The checks
      // after the branch are the same for both rounds.
      EXPECT_THROW(app->CmFilePrintPreview(), std::runtime_error);
      EXPECT_THROW(app->CmFilePrint(), std::runtime_error);
    } else {
      app->CmFilePrintPreview();
      EXPECT_FALSE(app->seenEnabled) << "the main window is disabled while the preview runs";
      app->CmFilePrint();
      EXPECT_EQ(app->printed, 1);
    }
    // Written last by the print command, after the preview has already run. If the preview had not
    // taken its count back, the value here would be 2.
    EXPECT_EQ(app->seenCount, 1);
    EXPECT_EQ(app->PrintPreviewCount(), 0);
    EXPECT_TRUE(app->GetMainWindow()->IsWindowEnabled());
    EXPECT_EQ(app->printouts, 0) << "the printout is deleted";
  }
}

TEST_F(DocManagerTest, CancelledPageSetupPrintsNothingAndLeavesTheDocument) {
  ASSERT_NE(dm().CmFileNew(), nullptr);
  TDocument *doc = dm().GetCurrentDoc();
  app->pageSetupOk = false;
  // The page setup comes before the printing, so cancelling it stops the print command too, and
  // the document is not marked as changed.
  app->CmFilePrint();
  app->CmFilePageSetup();
  EXPECT_EQ(app->printed, 0);
  EXPECT_FALSE(doc->IsDirty());
  app->pageSetupOk = true;
  // Accepting the page setup changes the document's settings but prints nothing: the printed count
  // stays at 0.
  app->CmFilePageSetup();
  EXPECT_TRUE(doc->IsDirty()) << "the print settings are saved with the document";
  EXPECT_EQ(app->printed, 0);
}

TEST_F(DocManagerTest, PrintListsScenariosWithResultsAndKeepsThoseListed) {
  auto *doc = dynamic_cast<QVNDocument *>(dm().CmFileNew());
  ASSERT_NE(doc, nullptr);
  auto *done = new ResultScenario("Done");
  auto *open = new ResultScenario("Open");
  // Set before the first print, so that of the two scenarios only this one has results to list.
  done->results = true;
  doc->Add(done);
  doc->Add(open);
  app->CmFilePrint();
  EXPECT_EQ(app->printed, 1);
  EXPECT_TRUE(doc->GetPrintInfo().HasScenario(done));
  EXPECT_FALSE(doc->GetPrintInfo().HasScenario(open)) << "no results, not listed";
  // The second print adds scenarios with results but removes none. The choice made in the print
  // settings therefore survives when results are cleared.
  done->results = false;
  app->CmFilePrint();
  EXPECT_TRUE(doc->GetPrintInfo().HasScenario(done)) << "results cleared after it was listed: stays listed";
}

TEST_F(DocManagerTest, WindowCommandsNotifyTheViews) {
  ASSERT_NE(dm().CmFileNew(), nullptr);
  auto *view = dynamic_cast<RecordingView *>(dm().GetCurrentDoc()->GetViews().front());
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(Enabled(IDEApp::CM_WINDOWOPENALLWORKBOOKS)) << "no scenario";
  EXPECT_FALSE(Enabled(IDEApp::CM_WINDOWCLOSEALLWORKBOOKS)) << "no workbook";
  EXPECT_TRUE(Enabled(IDEApp::CM_WINDOWCLOSEALLWINDOWS));
  for (int id : {IDEApp::CM_WINDOWOPENALLWORKBOOKS, IDEApp::CM_WINDOWCLOSEALLWORKBOOKS,
                 IDEApp::CM_WINDOWCLOSEALLWINDOWS, IDEApp::CM_WINDOWMINIMIZEALLWORKBOOKS,
                 IDEApp::CM_WINDOWMINIMIZEALLWINDOWS, IDEApp::CM_WINDOWRESTOREALLWORKBOOKS,
                 IDEApp::CM_WINDOWRESTOREALLWINDOWS})
    Run(id);
  // Only the last seven events are compared, because the view may have been notified while the
  // document was being created. The ids above run in the order of the expected codes, from 105 for
  // opening all workbooks to 111 for restoring all windows.
  std::vector<int> events(view->events.end() - 7, view->events.end());
  EXPECT_EQ(events, (std::vector<int>{105, 106, 107, 108, 109, 110, 111}));
}

TEST_F(DocManagerTest, ProgressGoesToTheGaugeWhileItIsShown) {
  app->SetMainWindow(new TWindow(nullptr, "Main"));
  ASSERT_TRUE(app->GetMainWindow()->Create());
  // The application is itself the current host, so progress reported through IDEHost by code that
  // does not know the application arrives at its gauge.
  EXPECT_EQ(IDEHost::Current(), app.get());
  IDEHost::Current()->UpdateProgress(50, "nowhere");  // no gauge: nothing
  app->ShowProgressBar(true);
  ZURARAProgressIndicator *gauge = app->GetProgressIndicator();
  ASSERT_NE(gauge, nullptr);
  EXPECT_FALSE(app->statusBarVisible) << "the gauge takes the status bar's place";
  ASSERT_NE(gauge->Bar(), nullptr);
  ASSERT_NE(gauge->Gauge(), nullptr);
  EXPECT_EQ(gauge->Gauge()->width(), 200);
  EXPECT_EQ(gauge->Gauge()->minimum(), 0);
  EXPECT_EQ(gauge->Gauge()->maximum(), 100);
  EXPECT_EQ(gauge->Gauge()->value(), 0) << "a new gauge starts at 0";
  app->ShowProgressBar(true);
  EXPECT_EQ(app->GetProgressIndicator(), gauge) << "one gauge at a time";
  IDEHost::Current()->UpdateProgress(33, "Stage 1");
  EXPECT_EQ(gauge->Value(), 33u);
  EXPECT_EQ(gauge->Message(), "Stage 1");
  // One step adds 1 to the value last reported, from 33 to 34, and does not need a new message.
  app->StepProgress();
  EXPECT_EQ(gauge->Value(), 34u);
  IDEHost::Current()->UpdateProgress(140, "Stage 2");
  EXPECT_EQ(gauge->Value(), 100u) << "the gauge ends at 100";
  // The application gives up its gauge here, so the local pointer is not used again after this
  // call.
  app->ShowProgressBar(false);
  EXPECT_EQ(app->GetProgressIndicator(), nullptr);
  EXPECT_TRUE(app->statusBarVisible);

  // A status bar hidden before stays hidden.
  app->statusBarVisible = false;
  // HideStatusBar now returns false, because the bar was already hidden. Closing the gauge must
  // then not call ShowStatusBar, so its count stays at 1 from the first round.
  app->ShowProgressBar(true);
  app->ShowProgressBar(false);
  EXPECT_FALSE(app->statusBarVisible);
  EXPECT_EQ(app->statusBarShown, 1);
}

TEST_F(DocManagerTest, ToolbarSwitchReachesTheActiveChild) {
  Run(IDEApp::CM_VIEWTOOLBAR);  // no child: only the application's bar
  TWindow child(nullptr);
  std::vector<std::uintptr_t> shown;
  // The handler notes the first message parameter, which carries the new state of the toolbar: 1
  // to show it and 0 to hide it.
  child.SetMessage(ZURARAMsg::DisplayToolbar, [&](std::uintptr_t w, std::intptr_t) -> long {
    shown.push_back(w);
    return 0;
  });
  app->child = &child;
  Run(IDEApp::CM_VIEWTOOLBAR);
  Run(IDEApp::CM_VIEWTOOLBAR);
  // The child is a local variable of this test, so the application must forget it before it goes
  // out of scope.
  app->child = nullptr;
  // The toolbar starts out shown, so three runs give hidden, shown, hidden. The child was only
  // there for the last two, and got 1 and then 0.
  EXPECT_EQ(app->docked, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(shown, (std::vector<std::uintptr_t>{1, 0}));
  TCommandEnabler ce(IDEApp::CM_VIEWTOOLBAR);
  (*app->FindEnabler(IDEApp::CM_VIEWTOOLBAR))(ce);
  EXPECT_TRUE(ce.IsEnabled());
}

TEST(ZURARAMsgTest, ElevenMessagesRegisteredByName) {
  std::vector<std::pair<unsigned, const char *>> msgs = {
      {ZURARAMsg::DropObject, "ZURARA_DropObject"},
      {ZURARAMsg::QueryDropObject, "ZURARA_QueryDropObject"},
      {ZURARAMsg::DropCopyObject, "ZURARA_DropCopyObject"},
      {ZURARAMsg::QueryDropCopyObject, "ZURARA_QueryDropCopyObject"},
      {ZURARAMsg::GetToolbar, "ZURARA_GetToolbar"},
      {ZURARAMsg::DisplayToolbar, "ZURARA_DisplayToolbar"},
      {ZURARAMsg::Cascade, "ZURARA_Cascade"},
      {ZURARAMsg::MoveLogo, "ZURARA_MoveLogo"},
      {ZURARAMsg::UpdateMenu, "ZURARA_UpdateMenu"},
      {ZURARAMsg::DoFocus, "ZURARA_DoFocus"},
      {ZURARAMsg::GetCommandTarget, "ZURARA_GetCommandTarget"},
  };
  std::set<unsigned> distinct;
  for (auto &[number, name] : msgs) {
    // Registering a name again returns the number it already has, so this checks that the constant
    // was made from exactly this name.
    EXPECT_EQ(number, RegisterWindowMessage(name)) << name;
    // Registered window messages have numbers from 0xC000 up, above those a program assigns
    // itself.
    EXPECT_GE(number, 0xC000u) << name;
    distinct.insert(number);
  }
  // Two names that shared a number would have fallen together in the set, and a window could not
  // tell their messages apart.
  EXPECT_EQ(distinct.size(), 11u);
}

// A window that takes drops the way the objects pane does: from its own
// program, not from itself, moves only.
TEST(ZURARAMsgTest, DropQueryCarriesTheBlockToTheTarget) {
  const void *program = ZURARADLL::Instance();
  TWindow target(nullptr), source(nullptr);
  std::vector<ObjectDropInfo *> received;
  target.SetMessage(ZURARAMsg::QueryDropObject, [&](std::uintptr_t, std::intptr_t lParam) -> long {
    // Built from the parameter of the message, this object does not start a new query but refers
    // to the one the sender holds open.
    QueryMessage block(lParam);
    return block.GetInstance() == program && block.GetHWND() != &target && block.GetMove() ? 1 : 0;
  });
  target.SetMessage(ZURARAMsg::DropObject, [&](std::uintptr_t, std::intptr_t lParam) -> long {
    std::unique_ptr<ObjectDropInfo> info(reinterpret_cast<ObjectDropInfo *>(lParam));  // the receiver owns it
    // The information is deleted when the handler returns, so its address is not kept. Only the
    // number of entries is used, to count the drops.
    received.push_back(nullptr);
    return 0;
  });
  Part part("P");
  struct Case {
    const char *what;
    const void *instance;
    TWindow *from;
    bool move;
    long answer;
  };
  // The first case meets all three conditions and each of the others breaks exactly one. The
  // address of the part serves as an instance that cannot be the program's own.
  for (const Case &c : {Case{"move from another window", program, &source, true, 1},
                        Case{"back onto its own source", program, &target, true, 0},
                        Case{"copy", program, &source, false, 0},
                        Case{"another program", &part, &source, true, 0}}) {
    // The sender keeps the query open during the call. Passed to SendMessage, the object turns
    // into the handle that the target reads.
    QueryMessage block(c.instance, c.from, &part, c.move);
    EXPECT_EQ(target.SendMessage(ZURARAMsg::QueryDropObject, 0, block), c.answer) << c.what;
    EXPECT_EQ(block.GetEngineeringObject(), &part);
  }
  // The information is allocated here and handed over with the message. The handler above deletes
  // it, so the sender must not touch it again.
  target.SendMessage(ZURARAMsg::DropObject, reinterpret_cast<std::uintptr_t>(&source),
                     reinterpret_cast<std::intptr_t>(new ObjectDropInfo{&part, TPoint(3, 4)}));
  EXPECT_EQ(received.size(), 1u);

  // Building a query from handle 0 is allowed. The error comes only when something is read from
  // it.
  QueryMessage none(std::intptr_t{0});
  try {
    none.GetMove();
    ADD_FAILURE() << "a null block was read";
  } catch (const TXOwl &e) {
    EXPECT_EQ(e.why(), "Internal error: call to GlobalAlloc failed");
  }
}

// A handle names a query only while the query is open: one that has ended,
// or a number never handed out, reads as the error, never as memory.
TEST(ZURARAMsgTest, AHandleOfNoOpenQueryNamesNothing) {
  Part part("P");
  std::intptr_t ended = 0;
  {
    QueryMessage open(ZURARADLL::Instance(), nullptr, &part, true);
    ended = open;
    // These queries built from the handle are temporaries that end with their statement. The
    // second one still finds the object, so only the end of the original query closes it.
    EXPECT_TRUE(QueryMessage(ended).IsLive());
    EXPECT_EQ(QueryMessage(ended).GetEngineeringObject(), &part);
  }
  // A handle that was valid until the block above ended, one far beyond those handed out so far,
  // and a negative one. All three must be refused in the same way.
  for (std::intptr_t h : {ended, ended + 1000, std::intptr_t{-1}}) {
    QueryMessage stale(h);
    EXPECT_FALSE(stale.IsLive()) << h;
    EXPECT_THROW(stale.GetMove(), TXOwl) << h;
  }
}
