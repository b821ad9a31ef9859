// A document file that cannot be written leaves the old file as it was and
// the document modified; a damaged file opens as a clear message and an
// empty document.
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <cstdlib>
#include <unistd.h>

#include "savefile.h"
#include "uiconst.h"
#include "workspace_test.h"

namespace {

using FileFailureTest = WorkspaceTest;

// Saves a small document at path (unless save is false) and gives it a
// larger change.
void SaveSmallThenGrow(TestDoc &doc, const std::string &path, bool save = true) {
  doc.SetDocPath(path.c_str());
  doc.Add(new Part("Clay"));
  if (save) {
    ASSERT_TRUE(doc.Commit());
  }
  for (int i = 0; i < 200; ++i) {
    auto *p = new Part("Layer " + std::to_string(i));
    p->SetNotes(std::string(100, 'n'));
    doc.Add(p);
  }
}

// The names in the test's folder but the settings file.
std::set<std::string> FilesIn(const std::string &folder) {
  std::set<std::string> names;
  for (const auto &e : std::filesystem::directory_iterator(folder))
    if (e.path().filename() != "settings.ini") names.insert(e.path().filename().string());
  return names;
}

// Saves doc in a process of its own that ends at step, as a program killed
// there would (on a file system without hard links unless links): the
// process's exit status (3 when it reached the step).
int SaveEndingAt(TestDoc &doc, const std::string &step, bool links = true) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    SetHardLinksRefused(!links);
    SetSaveStepHook([&](const std::string &at) {
      if (at == step) ::_exit(3);
    });
    doc.SetDirty();
    doc.Commit();
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs f with the effective user of an ordinary account when the tests
// run as root, for whom no folder is read-only.
template <class F>
void AsOrdinaryUser(F f) {
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::seteuid(65534), 0);
  }
  f();
  if (root) {
    ASSERT_EQ(::seteuid(0), 0);
  }
}

TEST_F(FileFailureTest, SavingIntoAReadOnlyFolderKeepsTheOldFile) {
  for (int backup : {0, 1}) {
    SetBackup(backup);
    const std::string folder = Path("ro" + std::to_string(backup));
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/wall.qzd";
    TestDoc doc;
    SaveSmallThenGrow(doc, path);
    const std::string old = Slurp(path);
    std::filesystem::permissions(Dir(), std::filesystem::perms::all);
    std::filesystem::permissions(Path("settings.ini"), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_write |
                                                           std::filesystem::perms::others_read);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::others_read |
                                             std::filesystem::perms::others_exec);
    prompter.boxes.clear();
    AsOrdinaryUser([&] { EXPECT_FALSE(doc.Commit()); });
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(Slurp(path), old) << "backup " << backup;
    EXPECT_TRUE(doc.IsDirty());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    // With a backup asked for, the same message as without.
    EXPECT_EQ(prompter.boxes[0].text.rfind(IdeString(IdeStrings::SaveFailed), 0), 0u) << prompter.boxes[0].text;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "a stray file was left";
  }
}

// A document the user made read-only, in a folder that can be written, is
// not replaced; as root too, for whom the system grants any access.
TEST_F(FileFailureTest, AReadOnlyDocumentIsNotReplaced) {
  for (int backup : {0, 1}) {
    SetBackup(backup);
    const std::string path = Path("readonly" + std::to_string(backup) + ".qzd");
    TestDoc doc;
    SaveSmallThenGrow(doc, path);
    const std::string old = Slurp(path);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    prompter.boxes.clear();
    EXPECT_FALSE(doc.Commit());
    EXPECT_EQ(Slurp(path), old) << "backup " << backup;
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_TRUE(doc.IsDirty());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, IdeString(IdeStrings::SaveFailed) + path + " is read-only");
    EXPECT_FALSE(std::filesystem::exists(Path("readonly" + std::to_string(backup) + ".BAK")));
    ::chmod(path.c_str(), 0644);
    EXPECT_TRUE(doc.Commit());
  }
}

// A save onto what is not a regular file once its links are followed (a
// FIFO, a link to one or to a folder, a loop of links) is refused before
// anything is written or backed up: the target stays what it was and
// nothing is left beside it. So is a backup that would replace a FIFO.
TEST_F(FileFailureTest, ASaveOntoWhatIsNotARegularFileLeavesItAsItWas) {
  const std::string folder = Path("targets");
  MakeTargetsThatAreNoFiles(folder, ".qzd");
  // A document whose backup's name is taken by a FIFO.
  Spit(folder + "/kept.qzd", "the user's file");
  ASSERT_EQ(::mkfifo((folder + "/kept.BAK").c_str(), 0600), 0);
  const std::set<std::string> before = FilesIn(folder);
  struct Case {
    const char *name;
    int backup;
    const char *refused;  // the path the message names
  };
  for (const Case c : {Case{"pipe.qzd", 0, "pipe.qzd"}, Case{"to-pipe.qzd", 0, "to-pipe.qzd"},
                       Case{"to-folder.qzd", 0, "to-folder.qzd"}, Case{"loop-a.qzd", 0, "loop-a.qzd"},
                       Case{"pipe.qzd", 1, "pipe.qzd"}, Case{"loop-a.qzd", 1, "loop-a.qzd"},
                       Case{"kept.qzd", 1, "kept.BAK"}}) {
    SCOPED_TRACE(std::string(c.name) + " backup " + std::to_string(c.backup));
    SetBackup(c.backup);
    const std::string path = folder + "/" + c.name;
    TestDoc doc;
    doc.SetDocPath(path.c_str());
    doc.Add(new Part("Clay"));
    prompter.boxes.clear();
    EXPECT_FALSE(doc.Commit());
    EXPECT_TRUE(doc.IsDirty());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    const std::string refused = folder + "/" + c.refused;
    EXPECT_EQ(prompter.boxes[0].text.rfind(IdeString(IdeStrings::SaveFailed), 0), 0u) << prompter.boxes[0].text;
    EXPECT_NE(prompter.boxes[0].text.find(refused + " is not a regular file"), std::string::npos)
        << prompter.boxes[0].text;
    EXPECT_EQ(prompter.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONERROR));
    EXPECT_EQ(FilesIn(folder), before);
    for (const char *pipe : {"pipe.qzd", "kept.BAK"})
      EXPECT_EQ(std::filesystem::symlink_status(folder + "/" + pipe).type(), std::filesystem::file_type::fifo);
    for (const char *link : {"to-pipe.qzd", "to-folder.qzd", "loop-a.qzd", "loop-b.qzd"})
      EXPECT_TRUE(std::filesystem::is_symlink(folder + "/" + link)) << link;
    EXPECT_TRUE(std::filesystem::is_empty(folder + "/sub"));
    EXPECT_EQ(Slurp(folder + "/kept.qzd"), "the user's file");
  }
}

// Saved through a link to a regular file, the link stays and the file it
// leads to holds the document; the backup beside the link is that file's
// previous version.
TEST_F(FileFailureTest, ASaveThroughALinkToARegularFileWritesTheFileAndKeepsTheLink) {
  for (int backup : {0, 1}) {
    SetBackup(backup);
    const std::string folder = Path("through" + std::to_string(backup));
    std::filesystem::create_directories(folder + "/real");
    std::filesystem::create_symlink("real/wall.qzd", folder + "/link.qzd");
    TestDoc doc;
    SaveSmallThenGrow(doc, folder + "/link.qzd");
    const std::string first = Slurp(folder + "/real/wall.qzd");
    ASSERT_TRUE(doc.Commit());
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/link.qzd"));
    EXPECT_NE(Slurp(folder + "/real/wall.qzd"), first);
    EXPECT_EQ(FilesIn(folder + "/real"), std::set<std::string>{"wall.qzd"});
    if (backup) {
      EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"real", "link.qzd", "link.BAK"}));
      EXPECT_EQ(Slurp(folder + "/link.BAK"), first);
    } else {
      EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"real", "link.qzd"}));
    }
  }
}

// The backup replaces what is at its name as every save replaces a file: a
// read-only file, or a link to one, is refused, naming the ".BAK", before
// the document is written; a link, dangling too, is kept and the backup
// made at the file it leads to; a link to the document's own file, which
// could hold no previous version, is refused.
TEST_F(FileFailureTest, TheBackupIsWrittenThroughALinkAndRefusesAReadOnlyFile) {
  enum Refusal { None, ReadOnly, TheDocumentsOwnFile };
  struct Case {
    const char *what;
    const char *link;  // what the ".BAK" links to; none: the ".BAK" itself is the file
    bool made;         // the file at the end is there before the save
    mode_t mode;
    Refusal refused;
  };
  const Case cases[] = {
      {"a read-only backup", nullptr, true, 0444, ReadOnly},
      {"a link to a file", "old/x.bak", true, 0644, None},
      {"a link to a read-only file", "old/x.bak", true, 0444, ReadOnly},
      {"a dangling link", "old/x.bak", false, 0644, None},
      {"a link to the document", "x.qzd", true, 0644, TheDocumentsOwnFile},
  };
  SetBackup(1);
  int row = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = Path("bak" + std::to_string(row++));
    std::filesystem::create_directories(folder + "/old");
    const std::string path = folder + "/x.qzd";
    const std::string bak = folder + "/x.BAK";
    const std::string target = c.link ? folder + "/" + c.link : bak;
    if (c.link) std::filesystem::create_symlink(c.link, bak);
    TestDoc doc;
    SaveSmallThenGrow(doc, path);
    const std::string first = Slurp(path);
    if (c.made && target != path) {
      Spit(target, "the previous backup");
      ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
    }
    const std::string before = Slurp(target);
    const std::set<std::string> files = FilesIn(folder);
    prompter.boxes.clear();
    const bool saved = doc.Commit();
    EXPECT_EQ(saved, c.refused == None);
    if (c.link) {
      std::error_code ec;
      EXPECT_TRUE(std::filesystem::is_symlink(bak)) << "the link was replaced";
      EXPECT_EQ(std::filesystem::read_symlink(bak, ec).string(), c.link);
    }
    EXPECT_EQ(FilesIn(folder), files);
    if (c.refused != None) {
      // A read-only backup is told in the program's own words for it,
      // naming the ".BAK" and, through a link, the file it leads to.
      const std::string where = c.link ? bak + " at " + target : bak;
      const std::string reason =
          c.refused == ReadOnly
              ? "Cannot delete existing backup file: permission denied (" + where + ")"
              : "cannot make the backup " + bak + ": " + bak + " leads to the document's own file";
      EXPECT_EQ(prompter.boxes.size(), 1u);
      if (!prompter.boxes.empty()) {
        EXPECT_EQ(prompter.boxes[0].text, IdeString(IdeStrings::SaveFailed) + reason);
      }
      EXPECT_TRUE(Slurp(path) == first) << "the document was written";
      EXPECT_TRUE(doc.IsDirty());
      EXPECT_TRUE(Slurp(target) == before) << "the file at the backup's name was replaced";
      struct stat st;
      EXPECT_EQ(::stat(target.c_str(), &st), 0);
      if (target != path) {
        EXPECT_EQ(st.st_mode & 07777, c.mode);
      }
    } else {
      for (const auto &box : prompter.boxes) ADD_FAILURE() << box.text;
      TestDoc opened;
      EXPECT_TRUE(opened.Open(0, path.c_str()));
      EXPECT_EQ(opened.Objects().size(), doc.Objects().size()) << "the document was not written";
      EXPECT_FALSE(doc.IsDirty());
      EXPECT_TRUE(Slurp(target) == first) << "the file the link leads to does not hold the previous version";
      EXPECT_EQ(FilesIn(folder + "/old"), std::set<std::string>{"x.bak"});
    }
    ::chmod(target.c_str(), 0644);
  }
}

// With the backup on, the previous file is kept as the ".BAK" file and the
// document's path names a whole file at every moment of a save: a save
// killed at any point leaves the path holding the one or the other whole
// document, never nothing.
TEST_F(FileFailureTest, ABackupNeverLeavesThePathEmpty) {
  SetBackup(1);
  const std::string path = Path("kept.qzd");
  const std::string bak = Path("kept.BAK");
  TestDoc doc;
  SaveSmallThenGrow(doc, path);
  const std::string first = Slurp(path);
  ASSERT_TRUE(doc.Commit());
  const std::string second = Slurp(path);
  EXPECT_NE(second, first);
  EXPECT_EQ(Slurp(bak), first);
  doc.SetDirty();
  ASSERT_TRUE(doc.Commit());
  EXPECT_EQ(Slurp(path), second);
  EXPECT_EQ(Slurp(bak), second);
  // A second process saves the same document over and over; it is killed
  // at moments spread over a save.
  std::srand(46);
  for (int trial = 0; trial < 24; ++trial) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        doc.SetDirty();
        if (!doc.Commit()) ::_exit(1);
      }
    }
    ::usleep(static_cast<useconds_t>(2000 + std::rand() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself";
    ASSERT_EQ(Slurp(path), second) << "trial " << trial;
  }
}

// A save of doc in a process of its own, stopped at step until Finish lets
// it go on.
class SaveStoppedAt {
 public:
  SaveStoppedAt(TestDoc &doc, const std::string &step) {
    int toTest[2], toSave[2];
    if (::pipe(toTest) != 0 || ::pipe(toSave) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(toTest[0]);
      ::close(toSave[1]);
      bool stopped = false;
      SetSaveStepHook([&](const std::string &s) {
        if (s != step || stopped) return;
        stopped = true;
        char c = 0;
        if (::write(toTest[1], &c, 1) != 1 || ::read(toSave[0], &c, 1) != 1) ::_exit(4);
      });
      doc.SetDirty();
      const bool saved = doc.Commit();
      ::_exit(!stopped ? 3 : saved ? 0 : 1);
    }
    ::close(toTest[1]);
    ::close(toSave[0]);
    char c = 0;
    // The end of the pipe, without a byte, when the save never got there.
    reached_ = pid_ > 0 && ::read(toTest[0], &c, 1) == 1;
    ::close(toTest[0]);
    resume_ = toSave[1];
  }
  bool Reached() const { return reached_; }
  // Lets the save go on and waits for its end: 0 saved, 1 refused, 3 it
  // never stopped at its step.
  int Finish() {
    char c = 0;
    if (reached_ && ::write(resume_, &c, 1) != 1) return -1;
    ::close(resume_);
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int resume_ = -1;
  bool reached_ = false;
};

// Saves of one document by several processes at once, with the backup on,
// leave nothing beside it. Here one save has looked at the document's file
// and is about to make the backup a name of it; a second save replaces the
// file, and a third makes the backup a name of the new file; then the
// first makes its link, of the new file too, and goes on.
TEST_F(FileFailureTest, SavesOfOneDocumentAtOnceLeaveNothingBeside) {
  SetBackup(1);
  const std::string folder = Path("together");
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/x.qzd";
  TestDoc doc;
  doc.SetDocPath(path.c_str());
  doc.Add(new Part("Clay"));
  ASSERT_TRUE(doc.Commit());
  doc.Add(new Part("Sand"));
  ASSERT_TRUE(doc.Commit());
  SaveStoppedAt first(doc, "link checked");
  ASSERT_TRUE(first.Reached());
  doc.SetDirty();
  EXPECT_TRUE(doc.Commit());
  SaveStoppedAt third(doc, "link replaced");
  EXPECT_TRUE(third.Reached());
  EXPECT_EQ(first.Finish(), 0);
  EXPECT_EQ(third.Finish(), 0);
  EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"x.qzd", "x.BAK"}));
  TestDoc opened;
  EXPECT_TRUE(opened.Open(0, path.c_str()));
  EXPECT_EQ(opened.Objects().size(), 2u);
  EXPECT_TRUE(Slurp(folder + "/x.BAK") == Slurp(path)) << "the backup is not a whole document";
}

// A save cut short at one of its steps (the process ends there, as a
// killed one would) leaves its temporary files beside the document; the
// next open of the document removes them, whatever step it was, and the
// ".BAK" holds the earlier version: each step comes before the document's
// file is replaced, so the open puts back the earlier backup the save kept
// aside, where the new one had taken the ".BAK" name already (a second name
// or a copy of the document's file) and, without hard links, where the save
// was cut short once it had moved the earlier backup aside and left no
// ".BAK".
TEST_F(FileFailureTest, ASaveCutShortLeavesNothingBehindTheNextOpen) {
  struct Case {
    int backup;
    const char *step;
    // The files it leaves: the new file; with the backup made, the previous
    // backup kept and the backup's link (without links, the backup's copy
    // and the previous backup moved aside).
    std::size_t left;
    bool links = true;
  };
  int row = 0;
  // Without hard links the backup's copy is saved beside it, then the
  // previous backup moved aside, then the copy replaces it (the first file
  // replaced).
  for (const Case c : {Case{0, "temporary written", 1}, Case{1, "temporary written", 1}, Case{1, "link made", 3},
                       Case{1, "link replaced", 2}, Case{1, "moved aside", 3, false}, Case{1, "replaced", 2, false}}) {
    SetBackup(c.backup);
    const std::string folder = Path("cut" + std::to_string(row++));
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/wall.qzd", bak = folder + "/wall.BAK";
    TestDoc doc;
    SaveSmallThenGrow(doc, path);
    const std::string first = Slurp(path);
    ASSERT_TRUE(doc.Commit());
    const std::string saved = Slurp(path);
    const std::set<std::string> before = FilesIn(folder);
    EXPECT_EQ(before.size(), c.backup ? 2u : 1u);
    ASSERT_EQ(SaveEndingAt(doc, c.step, c.links), 3) << "the save did not reach " << c.step;
    std::size_t left = 0;
    for (const std::string &file : FilesIn(folder)) left += before.count(file) == 0;
    EXPECT_EQ(left, c.left) << c.step << ": its temporary files are left";
    TestDoc opened;
    EXPECT_TRUE(opened.Open(0, path.c_str())) << c.step;
    EXPECT_EQ(FilesIn(folder), before) << c.step;
    EXPECT_EQ(Slurp(path), saved);
    if (c.backup) {
      EXPECT_TRUE(Slurp(bak) == first) << c.step << ": the backup does not hold the earlier version";
    }
  }
}

// Without hard links, a save killed once it has moved the earlier backup
// aside, before the new one takes the ".BAK" name, leaves no ".BAK"; the
// next save of the document (here with the backup off) puts the earlier
// one back, as the next open does. Two documents whose names are cut alike
// to fit a folder's entry (255 bytes) each get their own back.
TEST_F(FileFailureTest, AnEarlierBackupMovedAsideComesBackToItsOwnDocument) {
  SetBackup(1);
  const std::string folder = Path("aside");
  std::filesystem::create_directory(folder);
  const std::string names[] = {std::string(255, 'a'), std::string(254, 'a') + "b"};
  TestDoc docs[2];
  std::string firsts[2], baks[2];
  std::set<std::string> before;
  for (int i = 0; i < 2; ++i) {
    const std::string path = folder + "/" + names[i];
    docs[i].SetDocPath(path.c_str());
    docs[i].Add(new Part(i == 0 ? "Clay" : "Sand"));
    ASSERT_TRUE(docs[i].Commit());
    firsts[i] = Slurp(path);
    docs[i].Add(new Part("Gravel"));
    ASSERT_TRUE(docs[i].Commit());
    before.insert(names[i]);
    for (const std::string &file : FilesIn(folder))
      if (!before.count(file)) baks[i] = file;
    ASSERT_FALSE(baks[i].empty()) << "no backup of " << i;
    before.insert(baks[i]);
    ASSERT_TRUE(Slurp(folder + "/" + baks[i]) == firsts[i]);
  }
  ASSERT_NE(firsts[0], firsts[1]);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(SaveEndingAt(docs[i], "moved aside", false), 3) << "the save did not move the backup aside";
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + baks[i]));
  }
  TestDoc opened;
  EXPECT_TRUE(opened.Open(0, (folder + "/" + names[0]).c_str()));
  SetBackup(0);
  docs[1].SetDirty();
  prompter.boxes.clear();
  ASSERT_TRUE(docs[1].Commit()) << (prompter.boxes.empty() ? "" : prompter.boxes[0].text);
  EXPECT_EQ(FilesIn(folder), before);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(Slurp(folder + "/" + baks[i]) == firsts[i]) << "the backup of " << i << " is not its earlier one";
  }
}

// Saves the document at path once more, with the backup on (on a file
// system without hard links unless links), in a program of its own: this
// test program running the current test, which does so when it finds
// BASTRA_KILLED_SAVE set. The program is killed (SIGKILL) right after its
// nth rename onto a name in the document's folder, if it gets that far; its
// temporary folders are made in scratch. 0 when the save ended first,
// SIGKILL when the program was killed, else -1.
int SaveKilledAfterRename(const std::string &path, bool links, int nth, const std::string &scratch) {
  const std::string folder = path.substr(0, path.rfind('/'));
  const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  // The program's environment: this one's, with these set, and the lists
  // LD_PRELOAD and ASAN_OPTIONS going on with what is added to them (the
  // address sanitizer's runtime would refuse to follow what is preloaded).
  std::map<std::string, std::string> set = {{"BASTRA_KILLED_SAVE", path},
                                            {"BASTRA_KILLED_SAVE_LINKS", links ? "1" : "0"},
                                            {"KILL_AFTER_RENAME_IN", folder},
                                            {"KILL_AFTER_RENAME_N", std::to_string(nth)},
                                            {"BASTRA_TEST_TMP", scratch},
                                            {"TMPDIR", scratch}};
  for (const auto &[variable, item] : {std::pair<std::string, std::string>{"LD_PRELOAD", KILL_AFTER_RENAME},
                                       {"ASAN_OPTIONS", "verify_asan_link_order=0"}}) {
    const char *was = std::getenv(variable.c_str());
    set[variable] = was && *was ? std::string(was) + ":" + item : item;
  }
  std::vector<std::string> env;
  for (char **e = environ; *e; ++e)
    if (!set.count(std::string(*e, std::strcspn(*e, "=")))) env.emplace_back(*e);
  for (const auto &[variable, value] : set) env.push_back(variable + "=" + value);
  std::vector<char *> envp;
  for (std::string &e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (nothing >= 0) {
      ::dup2(nothing, 1);
      ::dup2(nothing, 2);
    }
    char *argv[] = {const_cast<char *>("idelib_tests"), const_cast<char *>(filter.c_str()), nullptr};
    ::execve("/proc/self/exe", argv, envp.data());
    ::_exit(91);
  }
  if (nothing >= 0) ::close(nothing);
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? SIGKILL : -1;
}

// With the backup on, a document holding v2 and its ".BAK" v1: a save of v3
// killed right after any of its renames leaves, once the document is
// opened or saved (here with the backup off) next, either v2 with the
// ".BAK" v1 or v3 with the ".BAK" v2, and nothing beside them; with hard
// links and without. The save keeps v1 aside until it is done: a save
// killed once its new backup (v2) has the ".BAK" name but before v3 took
// the document's puts v1 back.
TEST_F(FileFailureTest, ASaveKilledAfterAnyOfItsRenamesKeepsTheVersionBeforeTheDocumentsAsTheBackup) {
  if (const char *killed = std::getenv("BASTRA_KILLED_SAVE")) {
    // The save in a program of its own (SaveKilledAfterRename).
    const char *links = std::getenv("BASTRA_KILLED_SAVE_LINKS");
    SetHardLinksRefused(!links || std::string(links) != "1");
    SetBackup(1);
    TestDoc doc;
    if (!doc.Open(0, killed)) ::_exit(1);
    doc.Add(new Part("Gravel"));
    doc.SetDirty();
    ::_exit(doc.Commit() ? 0 : 2);
  }
  SetBackup(1);
  const std::string folder = Path("killed"), scratch = Path("scratch");
  std::filesystem::create_directory(folder);
  std::filesystem::create_directory(scratch);
  const std::string path = folder + "/x.qzd", bak = folder + "/x.BAK";
  TestDoc doc;
  doc.SetDocPath(path.c_str());
  doc.Add(new Part("Clay"));
  ASSERT_TRUE(doc.Commit());
  const std::string v1 = Slurp(path);
  doc.Add(new Part("Sand"));
  ASSERT_TRUE(doc.Commit());
  const std::string v2 = Slurp(path);
  ASSERT_TRUE(Slurp(bak) == v1);
  ASSERT_EQ(SaveKilledAfterRename(path, true, 0, scratch), 0) << "the save in a program of its own failed";
  const std::string v3 = Slurp(path);
  ASSERT_TRUE(v3 != v2 && Slurp(bak) == v2);
  const std::set<std::string> both = {"x.qzd", "x.BAK"};
  for (const bool links : {true, false}) {
    for (const bool open : {true, false}) {
      const std::string mode = std::string(links ? "with" : "without") + " hard links, then the next " +
                               (open ? "open" : "save");
      int kills = 0;
      for (int nth = 1;; ++nth) {
        SCOPED_TRACE(mode + ", killed after rename " + std::to_string(nth));
        for (const auto &e : std::filesystem::directory_iterator(folder)) std::filesystem::remove(e.path());
        Spit(path, v2);
        Spit(bak, v1);
        const int end = SaveKilledAfterRename(path, links, nth, scratch);
        ASSERT_TRUE(end == 0 || end == SIGKILL) << "the save in a program of its own failed";
        if (end == 0) {
          EXPECT_TRUE(Slurp(path) == v3 && Slurp(bak) == v2);
          EXPECT_EQ(FilesIn(folder), both);
          break;
        }
        ++kills;
        const std::string left = Slurp(path);
        ASSERT_TRUE(left == v2 || left == v3) << "the document is neither version";
        if (open) {
          TestDoc opened;
          EXPECT_TRUE(opened.Open(0, path.c_str()));
          EXPECT_TRUE(Slurp(path) == left);
        } else {
          SetBackup(0);
          TestDoc next;
          next.SetDocPath(path.c_str());
          next.Add(new Part("Rock"));
          EXPECT_TRUE(next.Commit());
          SetBackup(1);
        }
        EXPECT_TRUE(Slurp(bak) == (left == v2 ? v1 : v2))
            << "the document holds " << (left == v2 ? "v2" : "v3") << ", the backup "
            << (Slurp(bak) == v1 ? "v1" : Slurp(bak) == v2 ? "v2" : Slurp(bak) == v3 ? "v3" : "no version");
        EXPECT_EQ(FilesIn(folder), both);
      }
      // The backup's rename and the document's; without hard links the
      // earlier backup moved aside first.
      EXPECT_GE(kills, links ? 2 : 3) << mode;
    }
  }
}

// With the backup on, the ".BAK" path names a whole file, the previous
// version or the one before it, at every step of a save.
TEST_F(FileFailureTest, TheBackupNamesAWholeFileAtEveryStepOfASave) {
  SetBackup(1);
  const std::string path = Path("steps.qzd");
  const std::string bak = Path("steps.BAK");
  TestDoc doc;
  SaveSmallThenGrow(doc, path);
  const std::string first = Slurp(path);
  ASSERT_TRUE(doc.Commit());
  const std::string second = Slurp(path);
  ASSERT_EQ(Slurp(bak), first);
  doc.Add(new Part("Gravel"));
  std::vector<std::string> steps;
  SetSaveStepHook([&](const std::string &step) {
    steps.push_back(step);
    EXPECT_TRUE(std::filesystem::is_regular_file(bak)) << "no backup after " << step;
    const std::string kept = Slurp(bak);
    EXPECT_TRUE(kept == first || kept == second) << "a part of a file as the backup after " << step;
  });
  const bool saved = doc.Commit();
  SetSaveStepHook(nullptr);
  ASSERT_TRUE(saved);
  EXPECT_GE(steps.size(), 2u);
  EXPECT_EQ(Slurp(bak), second);
  EXPECT_NE(Slurp(path), second);
}

// With the backup on, a save that fails leaves the ".BAK" as it was: the
// previous backup, or none. The save runs in a child process, which fails
// it by a file-size limit (a full disk: the new file cannot be written
// whole) or by a folder put at the document's name once the backup is made
// (the new file cannot take the name at the last step); on a file system
// with hard links and on one without them.
TEST_F(FileFailureTest, AFailedSaveLeavesTheBackupAsItWas) {
  enum Failure { FullDisk, NameTakenAtTheLastStep };
  struct Case {
    const char *what;
    Failure failure;
    bool backedUp;  // a ".BAK" holds the version before the file's
    bool links;     // the file system has hard links
  };
  const Case cases[] = {
      {"a full disk, a previous backup", FullDisk, true, true},
      {"a full disk, no backup yet", FullDisk, false, true},
      {"the name taken at the last step, a previous backup", NameTakenAtTheLastStep, true, true},
      {"the name taken at the last step, no backup yet", NameTakenAtTheLastStep, false, true},
      {"no hard links, the name taken at the last step, a previous backup", NameTakenAtTheLastStep, true, false},
      {"no hard links, the name taken at the last step, no backup yet", NameTakenAtTheLastStep, false, false},
  };
  int row = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = Path("failed" + std::to_string(row++));
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/x.qzd", bak = folder + "/x.BAK", moved = folder + "/x.moved";
    TestDoc doc;
    doc.SetDocPath(path.c_str());
    SetBackup(c.backedUp ? 1 : 0);
    doc.Add(new Part("Clay"));
    ASSERT_TRUE(doc.Commit());
    const std::string first = Slurp(path);
    doc.Add(new Part("Sand"));
    ASSERT_TRUE(doc.Commit());
    const std::string second = Slurp(path);
    ASSERT_NE(second, first);
    ASSERT_EQ(std::filesystem::exists(bak), c.backedUp);
    if (c.backedUp) {
      ASSERT_EQ(Slurp(bak), first);
    }
    SetBackup(1);
    // A third version, far larger than the limit.
    for (int i = 0; i < 50; ++i) {
      auto *p = new Part("Layer " + std::to_string(i));
      p->SetNotes(std::string(100, 'n'));
      doc.Add(p);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool taken = false;
      if (c.failure == FullDisk) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 1024;
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(4);
      } else {
        // The backup has taken its name: as a link, or without links as a
        // copy (the first file a save replaces).
        SetHardLinksRefused(!c.links);
        SetSaveStepHook([&](const std::string &step) {
          if (taken || step != (c.links ? "link replaced" : "replaced")) return;
          taken = true;
          std::error_code ec;
          std::filesystem::rename(path, moved, ec);
          std::filesystem::create_directory(path, ec);
          if (ec) ::_exit(5);
        });
      }
      prompter.boxes.clear();
      if (doc.Commit()) ::_exit(1);
      const bool told = prompter.boxes.size() == 1 &&
                        prompter.boxes[0].text.rfind(IdeString(IdeStrings::SaveFailed), 0) == 0;
      ::_exit(told ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "1: saved; 2: not told as a failed save";
    EXPECT_EQ(std::filesystem::exists(bak), c.backedUp) << "the backup's name changed";
    if (c.backedUp) {
      EXPECT_TRUE(Slurp(bak) == first) << "the previous backup is lost";
    }
    if (c.failure == FullDisk) {
      EXPECT_EQ(Slurp(path), second);
      EXPECT_EQ(FilesIn(folder), c.backedUp ? (std::set<std::string>{"x.qzd", "x.BAK"})
                                            : std::set<std::string>{"x.qzd"});
    } else {
      EXPECT_EQ(Slurp(moved), second);
      EXPECT_EQ(FilesIn(folder), c.backedUp ? (std::set<std::string>{"x.qzd", "x.moved", "x.BAK"})
                                            : (std::set<std::string>{"x.qzd", "x.moved"}));
    }
  }
}

// The backup of a document named as long as a folder's entry allows (255
// bytes) is named after the start of its name, cut never inside a letter,
// and a digest of the whole name, so that within the limit it is the
// backup of this document alone; a name with room enough keeps all of it.
// What a save of it cut short left goes at the next open.
TEST_F(FileFailureTest, ALongNameKeepsItsBackupUnderAFittedName) {
  struct Case {
    const char *what;
    std::string name;
    std::string kept;  // the start of the name the backup's name begins with
    bool whole;        // the backup's name is kept + ".BAK", with no digest
  };
  const Case cases[] = {
      {"255 bytes, no extension", std::string(255, 'a'), std::string(234, 'a'), false},
      {"255 bytes, a short extension", std::string(253, 'b') + ".q", std::string(234, 'b'), false},
      {"a two-byte letter across the cut", std::string(233, 'c') + "\xc3\xa9" + std::string(20, 'd'),
       std::string(233, 'c'), false},
      {"255 bytes with room for the backup", std::string(251, 'e') + ".qzd", std::string(251, 'e'), true},
  };
  SetBackup(1);
  int row = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.name.size(), 255u);
    const std::string folder = Path("long" + std::to_string(row++));
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/" + c.name;
    TestDoc doc;
    doc.SetDocPath(path.c_str());
    doc.Add(new Part("Clay"));
    prompter.boxes.clear();
    ASSERT_TRUE(doc.Commit()) << (prompter.boxes.empty() ? "" : prompter.boxes[0].text);
    const std::string first = Slurp(path);
    doc.Add(new Part("Sand"));
    ASSERT_TRUE(doc.Commit()) << (prompter.boxes.empty() ? "" : prompter.boxes[0].text);
    std::set<std::string> files = FilesIn(folder);
    ASSERT_EQ(files.size(), 2u);
    files.erase(c.name);
    ASSERT_EQ(files.size(), 1u);
    const std::string bak = *files.begin();
    if (c.whole) {
      EXPECT_EQ(bak, c.kept + ".BAK");
    } else {
      EXPECT_LE(bak.size(), 255u);
      EXPECT_EQ(bak.rfind(c.kept + "~", 0), 0u) << bak;
      const std::string digest = bak.substr(c.kept.size() + 1, bak.size() - c.kept.size() - 1 - 4);
      EXPECT_EQ(digest.size(), 16u) << bak;
      EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos) << bak;
      EXPECT_EQ(bak.substr(bak.size() - 4), ".BAK");
    }
    EXPECT_TRUE(Slurp(folder + "/" + bak) == first) << "the backup does not hold the first version";
    ASSERT_EQ(SaveEndingAt(doc, "link made"), 3) << "the save did not reach the backup's link";
    EXPECT_GT(FilesIn(folder).size(), 2u);
    TestDoc opened;
    EXPECT_TRUE(opened.Open(0, path.c_str()));
    EXPECT_EQ(FilesIn(folder), (std::set<std::string>{c.name, bak}));
  }
}

// Two documents whose names are cut alike to fit the limit keep a backup
// each: saved by turns, each twice, each ".BAK" holds its own document's
// first version.
TEST_F(FileFailureTest, TwoLongNamesThatShortenAlikeKeepTwoBackups) {
  SetBackup(1);
  const std::string folder = Path("alike");
  std::filesystem::create_directory(folder);
  const std::string names[] = {std::string(255, 'a'), std::string(254, 'a') + "b"};
  TestDoc docs[2];
  std::set<std::string> firsts;
  for (int i = 0; i < 2; ++i) {
    docs[i].SetDocPath((folder + "/" + names[i]).c_str());
    docs[i].Add(new Part(i == 0 ? "Clay" : "Sand"));
    ASSERT_TRUE(docs[i].Commit());
    firsts.insert(Slurp(folder + "/" + names[i]));
  }
  ASSERT_EQ(firsts.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    docs[i].Add(new Part("Gravel"));
    prompter.boxes.clear();
    ASSERT_TRUE(docs[i].Commit()) << (prompter.boxes.empty() ? "" : prompter.boxes[0].text);
  }
  std::set<std::string> backups;
  for (const std::string &file : FilesIn(folder))
    if (file != names[0] && file != names[1]) backups.insert(Slurp(folder + "/" + file));
  EXPECT_EQ(FilesIn(folder).size(), 4u) << "the two documents share a backup";
  EXPECT_TRUE(backups == firsts) << "a backup does not hold its document's first version";
}

// Where the file system has no hard links the backup is a copy; one that
// cannot be written (a full disk: the new, smaller document fits the
// limit, the copy of the larger old one does not) is refused in the
// document's own words for a backup that cannot be made, naming the ".BAK"
// and the system's reason, with the document and the earlier backup as
// they were.
TEST_F(FileFailureTest, ABackupThatCannotBeMadeIsRefusedNamingItAndTheReason) {
  const std::string folder = Path("nolinks");
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/x.qzd", bak = folder + "/x.BAK";
  SetBackup(0);
  TestDoc large;
  SaveSmallThenGrow(large, path);
  ASSERT_TRUE(large.Commit());
  const std::string old = Slurp(path);
  Spit(bak, "the earlier backup");
  // The smaller version's size, saved elsewhere first.
  TestDoc small;
  small.SetDocPath(Path("small.qzd").c_str());
  small.Add(new Part("Clay"));
  ASSERT_TRUE(small.Commit());
  const std::size_t limit = Slurp(Path("small.qzd")).size() + 1024;
  ASSERT_LT(limit, old.size());
  small.SetDocPath(path.c_str());
  small.SetDirty();
  SetBackup(1);
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    SetHardLinksRefused(true);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit fsize{};
    ::getrlimit(RLIMIT_FSIZE, &fsize);
    fsize.rlim_cur = limit;
    if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0) ::_exit(4);
    prompter.boxes.clear();
    const bool saved = small.Commit();
    const std::string text = prompter.boxes.size() == 1 ? prompter.boxes[0].text : std::string();
    if (::write(pipeFds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(5);
    ::_exit(saved ? 1 : 0);
  }
  ::close(pipeFds[1]);
  std::string told;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) told.append(buffer, n);
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved";
  EXPECT_EQ(told, IdeString(IdeStrings::SaveFailed) + IdeString(IdeStrings::CannotRenameToBackup) + " (" + bak +
                      "): " + std::strerror(EFBIG));
  EXPECT_TRUE(Slurp(path) == old) << "the document was replaced";
  EXPECT_EQ(Slurp(bak), "the earlier backup");
  EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"x.qzd", "x.BAK"}));
  // With room again the copy is made and the earlier backup goes.
  SetHardLinksRefused(true);
  EXPECT_TRUE(small.Commit());
  SetHardLinksRefused(false);
  EXPECT_TRUE(Slurp(bak) == old) << "the backup is not the previous version";
  EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"x.qzd", "x.BAK"}));
}

// A file-size limit stands for a full disk: the write fails part way. A
// file that was there is kept, and told to be unchanged; at a name where
// there was none, nothing is left, and the words say that nothing was
// written there.
TEST_F(FileFailureTest, SavingBeyondTheFileSizeLimitLeavesTheNameAsItWas) {
  struct Case {
    int backup;
    bool fileThere;
  };
  int row = 0;
  for (const Case c : {Case{0, true}, Case{1, true}, Case{0, false}, Case{1, false}}) {
    SCOPED_TRACE("backup " + std::to_string(c.backup) + (c.fileThere ? ", a file there" : ", a new name"));
    SetBackup(c.backup);
    const std::string folder = Path("full" + std::to_string(row++));
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/x.qzd";
    TestDoc doc;
    SaveSmallThenGrow(doc, path, c.fileThere);
    const std::string old = Slurp(path);
    const std::set<std::string> before = FilesIn(folder);
    prompter.boxes.clear();
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_ok = doc.Commit();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(Slurp(path), old);
    EXPECT_EQ(FilesIn(folder), before);
    EXPECT_TRUE(doc.IsDirty());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    const std::string &text = prompter.boxes[0].text;
    const std::string reason = "cannot write " + path + ": " + std::strerror(EFBIG);
    EXPECT_EQ(text.rfind(IdeString(c.fileThere ? IdeStrings::SaveFailed : IdeStrings::SaveToNewNameFailed), 0), 0u)
        << text;
    EXPECT_TRUE(text.size() > reason.size() && text.substr(text.size() - reason.size()) == reason) << text;
    if (!c.fileThere) {
      EXPECT_EQ(text.find("unchanged"), std::string::npos) << text;
    }
    EXPECT_EQ(prompter.boxes[0].caption, "Bastra");
    EXPECT_EQ(prompter.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONERROR)) << "a file error shows the error icon";
    // Once there is room again the same document saves.
    EXPECT_TRUE(doc.Commit());
  }
}

TEST_F(FileFailureTest, EveryPrefixAndDamagedByteOpensCleanly) {
  TestDoc doc;
  doc.SetDocPath(Path("good.qzd").c_str());
  doc.Add(new Part("Clay"));
  doc.Add(new TestScenario("Stage 1"));
  doc.Add(new Part("Sand"));
  doc.SetHeader(QVNDocument::DocHeader(QVNDocument::Document, "three objects", TinyPicture()));
  ASSERT_TRUE(doc.Commit());
  const std::string good = Slurp(Path("good.qzd"));
  for (std::size_t n = 0; n < good.size(); ++n) {
    Spit(Path("cut.qzd"), good.substr(0, n));
    TestDoc cut;
    prompter.boxes.clear();
    EXPECT_FALSE(cut.Open(0, Path("cut.qzd").c_str())) << "cut at " << n;
    EXPECT_TRUE(cut.Objects().empty()) << "cut at " << n;
    EXPECT_EQ(cut.GetHeader().Description(), "") << "cut at " << n;
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text.rfind(IdeString(IdeStrings::DamagedDocument), 0), 0u) << prompter.boxes[0].text;
    EXPECT_EQ(prompter.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONERROR));
    EXPECT_FALSE(cut.IsDirty());
  }
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    bad[i] = static_cast<char>(bad[i] ^ 0xFF);
    Spit(Path("bad.qzd"), bad);
    TestDoc damaged;
    if (!damaged.Open(0, Path("bad.qzd").c_str())) {
      EXPECT_TRUE(damaged.Objects().empty()) << "byte " << i;
    }
  }
}

// The header is read into a copy before the document's record: a reference
// in the document's record to the header's picture must be a damaged file,
// not a pointer to the copy's freed picture.
TEST_F(FileFailureTest, ReferenceToTheHeaderReadsAsADamagedFile) {
  TestDoc doc;
  doc.SetDocPath(Path("good.qzd").c_str());
  doc.Add(new Part("Clay"));
  doc.SetHeader(QVNDocument::DocHeader(QVNDocument::Document, "one object", TinyPicture()));
  ASSERT_TRUE(doc.Commit());
  std::string bytes = Slurp(Path("good.qzd"));
  // The part's pointer record, as a stream of its own writes it.
  Part part("Clay");
  omemstream alone;
  alone.writeObjectPointer(&part);
  const std::string record = alone.Buffer().substr(omemstream().Buffer().size());
  const std::size_t at = bytes.find(record);
  ASSERT_NE(at, std::string::npos);
  // Becomes a reference to object 2 (the header's picture); the document
  // record's length word follows its name and class version.
  const std::string ref = std::string("\x02\x02\x00\x00\x00", 5);
  bytes.replace(at, record.size(), ref);
  const std::size_t lengthAt = bytes.find("TestDocument") + std::string("TestDocument").size() + 4;
  uint32 length = 0;
  std::memcpy(&length, &bytes[lengthAt], 4);
  length -= static_cast<uint32>(record.size() - ref.size());
  std::memcpy(&bytes[lengthAt], &length, 4);
  Spit(Path("ref.qzd"), bytes);

  TestDoc read;
  prompter.boxes.clear();
  EXPECT_FALSE(read.Open(0, Path("ref.qzd").c_str()));
  EXPECT_TRUE(read.Objects().empty());
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_NE(prompter.boxes[0].text.find("reference to object 2"), std::string::npos) << prompter.boxes[0].text;
}

TEST_F(FileFailureTest, RevertReadsTheFileInsteadOfAddingToIt) {
  TestDoc doc;
  RecordingView view(doc);
  doc.SetDocPath(Path("r.qzd").c_str());
  for (const char *n : {"Clay", "Sand", "Gravel"}) doc.Add(new Part(n));
  ASSERT_TRUE(doc.Commit());
  doc.Add(new Part("Peat"));
  view.events.clear();
  ASSERT_TRUE(doc.Revert());
  ASSERT_EQ(doc.Objects().size(), 3u);
  EXPECT_EQ(doc.Objects().front()->Name(), "Clay");
  EXPECT_FALSE(doc.IsDirty());
  ASSERT_FALSE(view.events.empty());
  EXPECT_EQ(std::count(view.events.begin(), view.events.end(), vnDeletingObject), 4);
  EXPECT_EQ(std::count(view.events.begin(), view.events.end(), vnObjectDeleted), 4);
  EXPECT_EQ(std::count(view.events.begin(), view.events.end(), vnCloseAllWorkbooks), 1);
  EXPECT_EQ(view.events.back(), vnObjectSelected);
  EXPECT_EQ(view.items.back(), doc.Objects().front());
}

}  // namespace
