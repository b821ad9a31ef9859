// Saving whole files: temporaries left by killed writers, symbolic links,
// failures that leave the file as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "objstrm.h"
#include "savefile.h"

namespace fs = std::filesystem;

namespace {

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    fs::path root = base ? base : fs::temp_directory_path();
    fs::create_directories(root);
    std::string tmpl = (root / "saveXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static std::string Contents(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }
  // The temporary file a writer of that process would have left.
  fs::path LeftBy(pid_t pid, const std::string &target) const {
    return dir_ / ("." + target + ".saving-" + std::to_string(pid) + "-Ab12Cd");
  }
  fs::path dir_;
};

// A process that has ended: a child that exits at once.
pid_t EndedProcess() {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status = 0;
  waitpid(pid, &status, 0);
  return pid;
}

// What the file at path, holding text, became in a process that moved it
// aside (MoveUnderTemporaryName) and then ended.
void MovedAsideByAnEndedProcess(const std::string &path, const std::string &text) {
  pid_t pid = fork();
  if (pid == 0) {
    std::string name;
    std::ofstream(path) << text;
    _exit(MoveUnderTemporaryName(path, name) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "could not move " << path << " aside";
}

}  // namespace

TEST_F(SaveFileTest, TemporariesOfEndedWritersGoAtTheNextSave) {
  const pid_t ended = EndedProcess();
  std::ofstream(LeftBy(ended, "doc.qzd")) << "half a document";
  std::ofstream(LeftBy(getppid(), "doc.qzd")) << "a save in progress elsewhere";
  std::ofstream(LeftBy(ended, "other.qzd")) << "another file's";
  std::ofstream(dir_ / ".doc.qzd.saving-notapid-Ab12Cd") << "not ours";

  EXPECT_EQ(SaveFileReplacing((dir_ / "doc.qzd").string(), "document"), "");
  EXPECT_EQ(Contents(dir_ / "doc.qzd"), "document");
  const std::set<std::string> expected = {
      "doc.qzd", LeftBy(getppid(), "doc.qzd").filename().string(),
      LeftBy(ended, "other.qzd").filename().string(), ".doc.qzd.saving-notapid-Ab12Cd"};
  EXPECT_EQ(Files(), expected);
}

// A file that a process which ended moved aside comes back at its name
// where nothing took the name since: the newest of several, the others
// removed; beside a file at the name it goes. A save's temporary file, which
// may be half written, never comes back, and what a process that still runs
// moved aside is left to it.
TEST_F(SaveFileTest, AFileMovedAsideByAnEndedProcessComesBackWhereNothingTookItsName) {
  const std::string bak = (dir_ / "doc.BAK").string();
  const auto now = fs::file_time_type::clock::now();
  for (bool standing : {false, true}) {
    SCOPED_TRACE(standing ? "a file at the name" : "nothing at the name");
    for (const auto &e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    // A save of the name cut short at its last step: its temporary file,
    // the newest of all.
    const pid_t cut = fork();
    if (cut == 0) {
      SetSaveStepHook([](const std::string &step) {
        if (step == "temporary written") _exit(3);
      });
      SaveFileReplacing(bak, "a copy");
      _exit(0);
    }
    int status = 0;
    waitpid(cut, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the save was not cut short";
    ASSERT_EQ(Files().size(), 1u);
    const std::string copy = *Files().begin();
    // Two moved aside, the newer first, so that the order made is not the
    // order of age.
    std::set<std::string> before = Files();
    std::string newer, older;
    for (std::string *made : {&newer, &older}) {
      ASSERT_NO_FATAL_FAILURE(MovedAsideByAnEndedProcess(bak, made == &newer ? "the newer" : "the older"));
      for (const std::string &file : Files())
        if (!before.count(file)) *made = file;
      before = Files();
    }
    fs::last_write_time(dir_ / older, now - std::chrono::hours(2));
    fs::last_write_time(dir_ / newer, now - std::chrono::hours(1));
    fs::last_write_time(dir_ / copy, now);
    std::ofstream(bak) << "in progress";
    std::string inProgress;
    ASSERT_EQ(MoveUnderTemporaryName(bak, inProgress), 0);
    if (standing) std::ofstream(bak) << "the backup";
    EXPECT_EQ(Files().size(), standing ? 5u : 4u);

    RemoveLeftoverSaves(bak);
    EXPECT_EQ(Contents(bak), standing ? "the backup" : "the newer");
    EXPECT_EQ(Files(), (std::set<std::string>{"doc.BAK", fs::path(inProgress).filename().string()}));
  }
}

// A file that a process which ended kept aside from a name, by a second
// name or by moving it, is named as kept aside and comes back over what
// took the name since where that is a copy of the file given as copyOf (a
// second name of its file, or the same bytes): the process ended before it
// replaced that file. Beside anything else it goes and what stands stays,
// as it does where copyOf is the name itself; a second name of what stands
// goes without a trace.
TEST_F(SaveFileTest, AFileKeptAsideComesBackOverACopyOfTheFileItKeepsAVersionOf) {
  const std::string doc = (dir_ / "doc.qzd").string(), bak = (dir_ / "doc.BAK").string();
  enum Standing { LinkOfDoc, CopyOfDoc, Another, TheFileKept };
  struct Case {
    Standing standing;
    bool link;  // kept by a second name, else moved aside
    const char *earlier;
    const char *after;  // what the name holds after the clean-up
    bool itself = false;  // the name given as its own copyOf
  };
  for (const Case c : {Case{LinkOfDoc, true, "earlier", "earlier"}, Case{CopyOfDoc, false, "earlier", "earlier"},
                       Case{CopyOfDoc, true, "earlier", "earlier"}, Case{Another, true, "earlier", "another"},
                       Case{Another, false, "earlier", "another"}, Case{TheFileKept, true, "current", "current"},
                       Case{LinkOfDoc, true, "earlier", "current", true}}) {
    SCOPED_TRACE(std::to_string(c.standing) + (c.link ? " kept by a link" : " moved aside"));
    for (const auto &e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    std::ofstream(doc) << "current";
    const pid_t pid = fork();
    if (pid == 0) {
      std::ofstream(bak) << c.earlier;
      std::string kept;
      if ((c.link ? KeepUnderTemporaryName(bak, kept) : MoveUnderTemporaryName(bak, kept)) != 0) _exit(1);
      if (fs::path(kept).filename().string().rfind(".doc.BAK.moved-" + std::to_string(getpid()) + "-", 0) != 0)
        _exit(2);
      if (c.standing != TheFileKept) ::unlink(bak.c_str());
      if (c.standing == LinkOfDoc && ::link(doc.c_str(), bak.c_str()) != 0) _exit(3);
      if (c.standing == CopyOfDoc) std::ofstream(bak) << "current";
      if (c.standing == Another) std::ofstream(bak) << "another";
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    RemoveLeftoverSaves(bak, c.itself ? bak : doc);
    EXPECT_EQ(Contents(bak), c.after);
    EXPECT_EQ(Contents(doc), "current");
    EXPECT_EQ(Files(), (std::set<std::string>{"doc.qzd", "doc.BAK"}));
  }
}

// A file at a kept-aside name that is not the user's own regular file (a
// symbolic link planted there, or another user's file in a folder they
// share) is no file this user's program kept aside: it never comes back,
// whatever stands at the name, and it is left where it is. The user's own
// file kept aside beside it still comes back.
class PlantedAsideTest : public SaveFileTest {
 protected:
  enum Planted { ALink, AnotherUsers };
  enum Standing { Nothing, CopyOfDoc, TheUsersBackup };
  static constexpr uid_t kOther = 65534;  // nobody

  // Plants a name kept aside from doc.BAK, as a process that no longer
  // runs would have left it, beside doc.qzd and what stands at doc.BAK
  // (and, where ownBeside, an older file this user's program kept aside),
  // opens the document's clean-up, and checks that doc.BAK then holds after
  // (nothing where null) and the planted name is as it was.
  void Check(Planted planted, Standing standing, bool ownBeside, const char *after) {
    SCOPED_TRACE("standing " + std::to_string(standing) + (ownBeside ? ", the user's own beside it" : ""));
    const std::string doc = (dir_ / "doc.qzd").string(), bak = (dir_ / "doc.BAK").string();
    for (const auto &e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    std::ofstream(doc) << "current";
    std::string own;
    if (ownBeside) {
      const std::set<std::string> before = Files();
      ASSERT_NO_FATAL_FAILURE(MovedAsideByAnEndedProcess(bak, "the user's"));
      for (const std::string &file : Files())
        if (!before.count(file)) own = file;
      ASSERT_FALSE(own.empty());
      fs::last_write_time(dir_ / own, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    if (standing == CopyOfDoc) std::ofstream(bak) << "current";
    if (standing == TheUsersBackup) std::ofstream(bak) << "the user's backup";
    const fs::path name = dir_ / (".doc.BAK.moved-" + std::to_string(EndedProcess()) + "-abcdef");
    std::ofstream(dir_ / "elsewhere") << "planted";
    if (planted == ALink) {
      fs::create_symlink(dir_ / "elsewhere", name);
    } else {
      fs::rename(dir_ / "elsewhere", name);
      ASSERT_EQ(::chown(name.c_str(), kOther, kOther), 0);
    }
    std::set<std::string> expected = Files();
    if (!own.empty()) expected.erase(own);
    if (after) expected.insert("doc.BAK");

    RemoveLeftoverSaves(bak, doc);
    EXPECT_EQ(Files(), expected);
    struct stat st;
    if (after && ::lstat(bak.c_str(), &st) == 0) {
      EXPECT_EQ(Contents(bak), after);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_uid, ::geteuid());
    }
    const bool there = ::lstat(name.c_str(), &st) == 0;
    EXPECT_TRUE(there) << "the planted name was taken";
    if (there && planted == ALink) EXPECT_TRUE(S_ISLNK(st.st_mode));
    if (there && planted == AnotherUsers) {
      EXPECT_EQ(st.st_uid, kOther);
      EXPECT_EQ(Contents(name), "planted");
    }
  }
};

TEST_F(PlantedAsideTest, ALinkAtAKeptAsideNameIsLeftAlone) {
  Check(ALink, Nothing, false, nullptr);
  Check(ALink, CopyOfDoc, false, "current");
  Check(ALink, Nothing, true, "the user's");
}

TEST_F(PlantedAsideTest, AnotherUsersFileAtAKeptAsideNameIsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can give a file to another user (chown)";
  Check(AnotherUsers, Nothing, false, nullptr);
  Check(AnotherUsers, CopyOfDoc, false, "current");
  Check(AnotherUsers, TheUsersBackup, false, "the user's backup");
  Check(AnotherUsers, Nothing, true, "the user's");
}

TEST_F(SaveFileTest, SavingThroughALinkReplacesItsTargetAndKeepsTheLink) {
  fs::create_directories(dir_ / "real");
  std::ofstream(dir_ / "real" / "doc.qzd") << "old";
  ::chmod((dir_ / "real" / "doc.qzd").c_str(), 0600);
  fs::create_symlink("real/doc.qzd", dir_ / "link.qzd");    // relative
  fs::create_symlink(dir_ / "link.qzd", dir_ / "chain.qzd");  // a link to the link

  for (const char *name : {"link.qzd", "chain.qzd"}) {
    const std::string text = std::string("saved through ") + name;
    EXPECT_EQ(SaveFileReplacing((dir_ / name).string(), text), "") << name;
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.qzd"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "chain.qzd"));
    EXPECT_EQ(Contents(dir_ / "real" / "doc.qzd"), text);
    EXPECT_EQ(fs::status(dir_ / "real" / "doc.qzd").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
  }
  // Nothing is left beside the link or the target.
  EXPECT_EQ(Files(), (std::set<std::string>{"real", "link.qzd", "chain.qzd"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator()), 1);

  // A link to a file not yet there makes the file.
  fs::create_symlink("real/new.qzd", dir_ / "dangling.qzd");
  EXPECT_EQ(SaveFileReplacing((dir_ / "dangling.qzd").string(), "first"), "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.qzd"));
  EXPECT_EQ(Contents(dir_ / "real" / "new.qzd"), "first");
}

TEST_F(SaveFileTest, FailedSaveLeavesNothingBehind) {
  fs::create_directories(dir_ / "doc.qzd");  // a folder where the file should go
  const std::string failure = SaveFileReplacing((dir_ / "doc.qzd").string(), "document");
  EXPECT_EQ(failure, (dir_ / "doc.qzd").string() + " is not a regular file");
  EXPECT_EQ(Files(), std::set<std::string>{"doc.qzd"});
  EXPECT_NE(SaveFileReplacing((dir_ / "missing" / "doc.qzd").string(), "x"), "");

  // The document stream reports the same as its error.
  ofpstream out((dir_ / "doc.qzd").string());
  out << std::string("document");
  EXPECT_THROW(out.Close(), TXStreamError);
  EXPECT_FALSE(out.IsClosed());
  EXPECT_EQ(Files(), std::set<std::string>{"doc.qzd"});
}

// What is not a regular file once its links are followed (a FIFO, a
// folder, a link to either, a loop of links) is never replaced: the save
// says so, names the path, and leaves the target as it was and nothing
// beside it. Nothing is opened, so a FIFO with no reader does not block.
TEST_F(SaveFileTest, WhatIsNotARegularFileIsNeitherReplacedNorOpened) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  fs::create_symlink("pipe", dir_ / "to-pipe.qzd");
  fs::create_symlink("folder", dir_ / "to-folder.qzd");
  fs::create_symlink("loop-b.qzd", dir_ / "loop-a.qzd");
  fs::create_symlink("loop-a.qzd", dir_ / "loop-b.qzd");
  const std::set<std::string> before = Files();
  for (const char *name : {"pipe", "folder", "to-pipe.qzd", "to-folder.qzd", "loop-a.qzd"}) {
    SCOPED_TRACE(name);
    const std::string path = (dir_ / name).string();
    EXPECT_NE(NotARegularFile(path), "");
    bool replacing = false;
    const std::string failure = SaveFileReplacing(path, "document", [&] { replacing = true; });
    EXPECT_EQ(failure.rfind(path + " is not a regular file", 0), 0u) << failure;
    EXPECT_FALSE(replacing);
    EXPECT_EQ(Files(), before);
  }
  EXPECT_EQ(fs::symlink_status(dir_ / "pipe").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir_ / "folder")));
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
  for (const char *link : {"to-pipe.qzd", "to-folder.qzd", "loop-a.qzd", "loop-b.qzd"})
    EXPECT_TRUE(fs::is_symlink(dir_ / link)) << link;

  // A regular file, a name of nothing yet and a link to either are saved.
  std::ofstream(dir_ / "doc.qzd") << "old";
  fs::create_symlink("doc.qzd", dir_ / "to-doc.qzd");
  fs::create_symlink("new.qzd", dir_ / "to-new.qzd");
  for (const char *name : {"doc.qzd", "to-doc.qzd", "missing.qzd", "to-new.qzd"})
    EXPECT_EQ(NotARegularFile((dir_ / name).string()), "") << name;
}

// A link replacing a file: the new link takes the name in one step; a name
// that is already a link to the file stays; a missing file is the error,
// and nothing is left beside the name.
TEST_F(SaveFileTest, ALinkReplacesTheNameInOneStepAndLeavesNothingBeside) {
  std::ofstream(dir_ / "doc.qzd") << "new";
  std::ofstream(dir_ / "doc.bak") << "old";
  const pid_t ended = EndedProcess();
  std::ofstream(LeftBy(ended, "doc.bak")) << "a link a killed save made";
  const std::string doc = (dir_ / "doc.qzd").string(), bak = (dir_ / "doc.bak").string();
  EXPECT_EQ(LinkReplacing(doc, bak), 0);
  EXPECT_EQ(Contents(bak), "new");
  EXPECT_TRUE(fs::equivalent(doc, bak));
  EXPECT_EQ(LinkReplacing(doc, bak), 0) << "already a name of the file";
  EXPECT_EQ(LinkReplacing((dir_ / "missing.qzd").string(), bak), ENOENT);
  EXPECT_EQ(Contents(bak), "new");
  EXPECT_EQ(Files(), (std::set<std::string>{"doc.qzd", "doc.bak"}));
}

// Another writer makes the name a link of the same file after the check
// and before the rename (two saves of one document with a backup): the
// rename of one name of a file onto another does nothing, and the
// temporary name still goes.
TEST_F(SaveFileTest, ANameThatBecameALinkOfTheFileMeanwhileLeavesNothingBeside) {
  const std::string doc = (dir_ / "doc.qzd").string(), bak = (dir_ / "doc.bak").string();
  for (bool olderBackup : {true, false}) {
    SCOPED_TRACE(olderBackup ? "an older backup" : "no backup yet");
    fs::remove(bak);
    std::ofstream(doc) << "new";
    if (olderBackup) std::ofstream(bak) << "old";
    SetSaveStepHook([&](const std::string &step) {
      if (step != "link made") return;
      fs::remove(bak);
      ASSERT_EQ(::link(doc.c_str(), bak.c_str()), 0);
    });
    EXPECT_EQ(LinkReplacing(doc, bak), 0);
    SetSaveStepHook(nullptr);
    EXPECT_TRUE(fs::equivalent(doc, bak));
    EXPECT_EQ(Contents(bak), "new");
    EXPECT_EQ(Files(), (std::set<std::string>{"doc.qzd", "doc.bak"}));
    EXPECT_EQ(fs::hard_link_count(doc), 2u);
  }
}

// The file is replaced by another writer after the check and before it is
// linked (four saves of one document with a backup), and a third has made
// the name a link of the new file meanwhile: the link made is of the new
// file, the rename onto a name of it does nothing, and the temporary name
// still goes.
TEST_F(SaveFileTest, AFileReplacedBeforeItIsLinkedLeavesNothingBeside) {
  const std::string doc = (dir_ / "doc.qzd").string(), bak = (dir_ / "doc.bak").string();
  std::ofstream(doc) << "second";
  std::ofstream(bak) << "first";
  bool reached = false;
  SetSaveStepHook([&](const std::string &step) {
    if (step != "link checked") return;
    reached = true;
    std::ofstream(dir_ / "third") << "third";
    fs::rename(dir_ / "third", doc);
    fs::remove(bak);
    ASSERT_EQ(::link(doc.c_str(), bak.c_str()), 0);
  });
  EXPECT_EQ(LinkReplacing(doc, bak), 0);
  SetSaveStepHook(nullptr);
  ASSERT_TRUE(reached);
  EXPECT_TRUE(fs::equivalent(doc, bak));
  EXPECT_EQ(Contents(bak), "third");
  EXPECT_EQ(Files(), (std::set<std::string>{"doc.qzd", "doc.bak"}));
  EXPECT_EQ(fs::hard_link_count(doc), 2u);
}

// What runs before the replacement may refuse it: the file stays, and so
// does nothing else.
TEST_F(SaveFileTest, AFailureJustBeforeTheReplacementLeavesTheFile) {
  std::ofstream(dir_ / "doc.qzd") << "old";
  EXPECT_THROW(SaveFileReplacing((dir_ / "doc.qzd").string(), "new", [] { throw std::runtime_error("no backup"); }),
               std::runtime_error);
  EXPECT_EQ(Contents(dir_ / "doc.qzd"), "old");
  EXPECT_EQ(Files(), std::set<std::string>{"doc.qzd"});
}

// Only a regular file is read as a document: not a folder, not a device.
TEST_F(SaveFileTest, DocumentsAreRegularFiles) {
  for (const std::string path : {dir_.string(), std::string("/dev/zero"), std::string("/dev/null")}) {
    try {
      ifpstream in(path);
      ADD_FAILURE() << path;
    } catch (const TXStreamError &e) {
      EXPECT_NE(std::string(e.what()).find("is not a document file"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(ifpstream((dir_ / "missing.qzd").string()), TXStreamError);
}

// A file without write permission in its mode is refused, naming it, also
// for an administrator, whom the system lets write anything; it stays as
// it was and nothing is left beside it. A writable one is replaced.
TEST_F(SaveFileTest, AReadOnlyFileIsRefusedAndKept) {
  const fs::path doc = dir_ / "doc.qzd";
  std::ofstream(doc) << "old";
  fs::create_symlink("doc.qzd", dir_ / "to-doc.qzd");
  ASSERT_EQ(::chmod(doc.c_str(), 0444), 0);
  for (const fs::path &path : {doc, dir_ / "to-doc.qzd"}) {
    EXPECT_EQ(RefusedReplacing(path.string()), path.string() + " is read-only");
    EXPECT_EQ(SaveFileReplacing(path.string(), "new"), path.string() + " is read-only");
    EXPECT_EQ(SaveFileWrittenBy(path.string(), [](const std::string &) { return std::string(); }),
              path.string() + " is read-only");
  }
  EXPECT_EQ(Contents(doc), "old");
  EXPECT_EQ(Files(), (std::set<std::string>{"doc.qzd", "to-doc.qzd"}));
  ASSERT_EQ(::chmod(doc.c_str(), 0644), 0);
  EXPECT_EQ(RefusedReplacing(doc.string()), "");
  EXPECT_EQ(RefusedReplacing((dir_ / "new.qzd").string()), "");
  EXPECT_EQ(SaveFileReplacing(doc.string(), "new"), "");
  EXPECT_EQ(Contents(doc), "new");
}

// A writer that opens its file by name writes into a temporary file made
// for it, which replaces the target (through its links) only when the
// writer says it is complete. The name it is given leads to that file
// even when someone has put a link to another file in the temporary
// file's place meanwhile: that file stays as it was, and the save is
// refused rather than the link moved onto the target.
TEST_F(SaveFileTest, AWriterByNameWritesOnlyTheFileMadeForIt) {
  std::ofstream(dir_ / "victim.txt") << "victim";
  std::ofstream(dir_ / "real.pdf") << "old";
  fs::create_symlink("real.pdf", dir_ / "x.pdf");
  auto writeThrough = [](const std::string &file, const std::string &text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return out ? std::string() : "cannot write " + file;
  };
  const std::string failure = SaveFileWrittenBy((dir_ / "x.pdf").string(), [&](const std::string &file) {
    // The temporary file is the one name beside the others.
    for (const auto &e : fs::directory_iterator(dir_)) {
      const std::string n = e.path().filename().string();
      if (n.rfind(".real.pdf.saving-", 0) != 0) continue;
      fs::remove(e.path());
      fs::create_symlink("victim.txt", e.path());
    }
    return writeThrough(file, "%PDF-new");
  });
  EXPECT_NE(failure.find("was replaced meanwhile"), std::string::npos) << failure;
  EXPECT_EQ(Contents(dir_ / "victim.txt"), "victim");
  EXPECT_EQ(Contents(dir_ / "real.pdf"), "old");
  EXPECT_TRUE(fs::is_symlink(dir_ / "x.pdf"));
  EXPECT_FALSE(fs::is_symlink(dir_ / "real.pdf"));
  EXPECT_EQ(Files(), (std::set<std::string>{"victim.txt", "real.pdf", "x.pdf"}));

  // Plainly: the writer's file replaces the target through the link.
  EXPECT_EQ(SaveFileWrittenBy((dir_ / "x.pdf").string(),
                              [&](const std::string &file) { return writeThrough(file, "%PDF-new"); }),
            "");
  EXPECT_EQ(Contents(dir_ / "real.pdf"), "%PDF-new");
  EXPECT_TRUE(fs::is_symlink(dir_ / "x.pdf"));

  // A writer's failure and its exception leave the file and nothing beside it.
  EXPECT_EQ(SaveFileWrittenBy((dir_ / "x.pdf").string(),
                              [&](const std::string &file) {
                                writeThrough(file, "half");
                                return std::string("the writer failed");
                              }),
            "the writer failed");
  EXPECT_THROW(SaveFileWrittenBy((dir_ / "x.pdf").string(),
                                 [&](const std::string &file) -> std::string {
                                   writeThrough(file, "half");
                                   throw std::runtime_error("cannot paint");
                                 }),
               std::runtime_error);
  EXPECT_EQ(Contents(dir_ / "real.pdf"), "%PDF-new");
  EXPECT_EQ(Files(), (std::set<std::string>{"victim.txt", "real.pdf", "x.pdf"}));
}

// A name as long as a folder's entry can be (255 bytes) is saved, linked
// and cleaned up after like any other: the temporary name beside it is
// shortened to fit, and still says what it is and whose. What a killed
// save of such a name left goes at the next save of it.
TEST_F(SaveFileTest, NamesAsLongAsTheSystemAllowsAreSaved) {
  for (const std::size_t length : {229u, 236u, 250u, 255u}) {
    SCOPED_TRACE(length);
    // Two-byte letters across the place where a shortened name is cut: no
    // letter is cut in half.
    std::string name(228, 'n');
    while (name.size() + 2 <= length) name += "\xc3\xa9";
    if (name.size() < length) name += 'x';
    ASSERT_EQ(name.size(), length);
    const fs::path doc = dir_ / name;
    std::ofstream(doc) << "old";
    ASSERT_TRUE(fs::exists(doc));
    EXPECT_EQ(SaveFileReplacing(doc.string(), "new"), "");
    EXPECT_EQ(Contents(doc), "new");
    EXPECT_EQ(SaveFileWrittenBy(doc.string(),
                                [](const std::string &file) {
                                  std::ofstream out(file, std::ios::binary | std::ios::trunc);
                                  out << "by name";
                                  out.close();
                                  return out ? std::string() : "cannot write " + file;
                                }),
              "");
    EXPECT_EQ(Contents(doc), "by name");
    const fs::path second = dir_ / (name.substr(0, length - 4) + ".BAK");
    EXPECT_EQ(LinkReplacing(doc.string(), second.string()), 0);
    EXPECT_TRUE(fs::equivalent(doc, second));

    // A save killed before its rename leaves its temporary file, named for
    // this file and the killed process; the next save removes it.
    const pid_t child = fork();
    if (child == 0) {
      SetSaveStepHook([](const std::string &step) {
        if (step == "temporary written") _exit(3);
      });
      SaveFileReplacing(doc.string(), "killed");
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    std::set<std::string> left;
    for (const std::string &f : Files())
      if (f != name && f != second.filename().string()) left.insert(f);
    ASSERT_EQ(left.size(), 1u);
    const std::string temporary = *left.begin();
    EXPECT_LE(temporary.size(), 255u);
    EXPECT_NE(temporary.find(".saving-" + std::to_string(child) + "-"), std::string::npos) << temporary;
    EXPECT_EQ(temporary.rfind("." + name.substr(0, 100), 0), 0u) << temporary;
    EXPECT_EQ(temporary.find("\xc3.saving-"), std::string::npos) << "a letter cut in half";
    EXPECT_EQ(SaveFileReplacing(doc.string(), "again"), "");
    EXPECT_EQ(Files(), (std::set<std::string>{name, second.filename().string()}));
    fs::remove(doc);
    fs::remove(second);
  }
}
