/*
 * Checks how Profile reads and writes the keys of an INI file, and how FileName creates temporary
 * files and splits paths. Each test gets a new folder, which is removed with its contents
 * afterwards. Files are prepared and inspected as raw bytes, past Profile itself, so a mistake
 * made alike in writing and reading cannot cancel out. Two tests steer the code through
 * environment variables, which belong to the whole process and so outlast the test that sets them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "profile.h"

namespace fs = std::filesystem;

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string base = fs::temp_directory_path().string() + "/profile_test_XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer with a
    // terminating null, which the next line adds.
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir_ = name.data();
    file_ = dir_ + "/job.ini";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Read() const {
    // Binary mode keeps \r\n and \n apart; the tests compare line ends too.
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Replaces the whole file, and closes it before the next statement can read it.
  void Write(const std::string &text) const { std::ofstream(file_, std::ios::binary) << text; }

  std::string dir_, file_;
};

}  // namespace

TEST_F(ProfileTest, LineBreaksTravelAsBackslashN) {
  Profile p("Wall", file_);
  // The pair \r\n is one break and is stored as one backslash-n, not two.
  ASSERT_TRUE(p.WriteString("Notes", "first line\r\nsecond line"));
  EXPECT_EQ(Read(), "[Wall]\r\nNotes=first line\\nsecond line\r\n");
  // Text comes back with line feeds.
  EXPECT_EQ(p.GetString("Notes"), "first line\nsecond line");
  char buf[64];
  // The overload that fills a buffer must decode the breaks as well.
  ASSERT_TRUE(p.GetString("Notes", buf, sizeof buf, ""));
  EXPECT_STREQ(buf, "first line\nsecond line");

  // In a file written by hand (or before backslashes were doubled) a
  // backslash-n is a line break, as it always was.
  Write("[Wall]\r\nFolder=C:\\new\\data\r\n");
  // Backslash-n turns into a break, but backslash-d means nothing special and keeps its backslash.
  EXPECT_EQ(p.GetString("Folder"), "C:\new\\data");

  // Lone line feeds and carriage returns never split the stored line.
  ASSERT_TRUE(p.WriteString("Notes", "a\nb\rc"));
  // A second key is written so that a value spilling over its line would show up in the file or in
  // the next read.
  ASSERT_TRUE(p.WriteString("Next", "x"));
  // The Folder line keeps its single backslashes: writing one key does not encode the others anew.
  EXPECT_EQ(Read(), "[Wall]\r\nFolder=C:\\new\\data\r\nNotes=a\\nb\\nc\r\nNext=x\r\n");
  EXPECT_EQ(p.GetString("Notes"), "a\nb\nc");
  EXPECT_EQ(p.GetString("Next"), "x");
}

TEST_F(ProfileTest, SectionsKeysAndDefaults) {
  Write("; job file\n[Soil]\nName = Clay \nGamma=18\n\n[wall]\nName=\"Sheet pile\"\n");
  // Section names match without regard to case, and so do keys, as the lookup of "name" shows.
  Profile soil("SOIL", file_), wall("Wall", file_), none("Absent", file_);
  // Blanks around the equals sign and at the end of the line are not part of the value; for "Sheet
  // pile" the quotes are dropped.
  EXPECT_EQ(soil.GetString("name"), "Clay");
  EXPECT_EQ(wall.GetString("Name"), "Sheet pile");
  EXPECT_EQ(none.GetString("Name", "fallback"), "fallback");
  EXPECT_EQ(none.GetString("Name"), "");
  // Five bytes hold "Clay" and its null exactly.
  char buf[5] = "xxxx";
  EXPECT_TRUE(soil.GetString("Name", buf, sizeof buf, ""));
  EXPECT_STREQ(buf, "Clay");
  // Three bytes leave room for two characters and the null. The text is cut, yet the result is
  // still true.
  char small[3];
  EXPECT_TRUE(soil.GetString("Name", small, sizeof small, ""));
  EXPECT_STREQ(small, "Cl");
  EXPECT_FALSE(none.GetString("Name", buf, sizeof buf, ""));
  EXPECT_STREQ(buf, "");
  // With a default that is not empty the result is true although the key is absent, so true does
  // not prove that the key exists.
  EXPECT_TRUE(none.GetString("Name", buf, sizeof buf, "def"));
  EXPECT_STREQ(buf, "def");

  // Writing keeps the other sections, the order and the file's line ends.
  ASSERT_TRUE(soil.WriteString("Gamma", "19"));
  // A new key goes behind the last key of its section, before the blank line; a new section goes
  // to the end of the file after a blank line.
  ASSERT_TRUE(soil.WriteString("Phi", "30"));
  ASSERT_TRUE(none.WriteString("Key", "v"));
  EXPECT_EQ(Read(), "; job file\n[Soil]\nName = Clay \nGamma=19\nPhi=30\n\n[wall]\nName=\"Sheet pile\"\n\n[Absent]\nKey=v\n");
  EXPECT_EQ(soil.GetInt("Gamma", 0), 19);
  EXPECT_EQ(soil.GetInt("Missing", -4), -4);
}

TEST_F(ProfileTest, NumbersAsPercentG) {
  Profile p("Numbers", file_);
  struct Case {
    double value;
    const char *stored;
    double readBack;
  };
  // Six significant digits survive: 1234567 is stored as 1.23457e+06 and reads back as 1234570, so
  // a write and a read may change a number.
  const Case cases[] = {{0.1, "0.1", 0.1},
                        {1234567.0, "1.23457e+06", 1234570.0},
                        {-2.5e-7, "-2.5e-07", -2.5e-7},
                        {100.0, "100", 100.0},
                        {0.0, "0", 0.0}};
  for (const auto &c : cases) {
    ASSERT_TRUE(p.WriteDbl("x", c.value));
    EXPECT_EQ(p.GetString("x"), c.stored);
    // The default 99 is none of the expected values, so falling back to it cannot pass for a
    // successful read, not even for 0.
    EXPECT_EQ(p.GetDbl("x", 99.0), c.readBack) << c.stored;
  }
  EXPECT_EQ(p.GetDbl("absent", 7.5), 7.5);
  ASSERT_TRUE(p.WriteString("empty", ""));
  EXPECT_EQ(p.GetDbl("empty", 7.5), 7.5);
  ASSERT_TRUE(p.WriteString("word", "soft"));
  // Text without a number reads as 0, while an absent or empty value gives the default.
  EXPECT_EQ(p.GetDbl("word", 7.5), 0.0);
  ASSERT_TRUE(p.WriteString("lead", "  12.5 kPa"));
  EXPECT_EQ(p.GetDbl("lead", 7.5), 12.5);
}

TEST_F(ProfileTest, UnwritableFileIsReportedAndNothingIsLeftBehind) {
  Write("[A]\nk=1\n");
  Profile p("A", file_ + "/below-a-file.ini");  // the folder is a file
  EXPECT_FALSE(p.WriteString("k", "2"));
  EXPECT_EQ(Read(), "[A]\nk=1\n");
  // job.ini must be the folder's one entry; a temporary file left by the failed write would make
  // it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ProfileTest, DefaultProfileLivesBesideTheSettings) {
  setenv("BASTRA_SETTINGS", (dir_ + "/settings.ini").c_str(), 1);
  // BASTRA_PROFILE, when set, wins over the settings folder, so a value from outside must go
  // first.
  unsetenv("BASTRA_PROFILE");
  EXPECT_EQ(Profile::DefaultFile(), dir_ + "/profile.ini");
  setenv("BASTRA_PROFILE", file_.c_str(), 1);
  Profile p("Printing");
  EXPECT_EQ(p.FileName(), file_);
  unsetenv("BASTRA_PROFILE");
}

TEST_F(ProfileTest, TemporaryFilesAreNewEmptyAndPrivate) {
  const char *old = std::getenv("TMPDIR");
  // Copied at once, because setenv may invalidate the pointer from getenv.
  std::string saved = old ? old : "";
  setenv("TMPDIR", dir_.c_str(), 1);
  FileName folder(FileName::TempDir);
  EXPECT_EQ(folder.Canonical(), dir_ + "/");
  // The constructor itself creates the file, which is why both exist and cannot share a name.
  FileName a(FileName::TempFile), b(FileName::TempFile);
  EXPECT_NE(a, b);
  for (const FileName *f : {&a, &b}) {
    EXPECT_TRUE(f->Exists());
    EXPECT_EQ(f->Folder(), dir_ + "/");
    EXPECT_EQ(f->Name().substr(0, 3), "TFN");
    EXPECT_EQ(f->Ext(), ".tmp");
    EXPECT_EQ(fs::file_size(f->Canonical()), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(f->Canonical().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  setenv("TMPDIR", (dir_ + "/missing").c_str(), 1);
  EXPECT_EQ(FileName(FileName::TempDir).Canonical(), "/tmp/");  // a missing folder is not used
  // A variable that was unset is removed again, since an empty one would not be the same.
  if (old)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");

  // The last dot alone starts the extension. Folder keeps its slash and Ext its dot, so the three
  // parts join to the full path.
  FileName n("/data/jobs/site.old.job");
  EXPECT_EQ(n.Folder(), "/data/jobs/");
  EXPECT_EQ(n.Name(), "site.old");
  EXPECT_EQ(n.Ext(), ".job");
  n = "plain";
  EXPECT_EQ(n.Folder(), "");
  EXPECT_EQ(n.Ext(), "");
  // A leading dot belongs to the name and starts no extension.
  n = std::string(".hidden");
  EXPECT_EQ(n.Name(), ".hidden");
}
