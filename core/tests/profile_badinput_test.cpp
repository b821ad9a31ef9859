// Profiles against the inputs found by fuzzing: keys that would split their
// line, values with backslashes, numbers that are not finite; and text that
// must come back as it went.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fixture_data.h"
#include "profile.h"

namespace fs = std::filesystem;

namespace {

class ProfileBadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    fs::path root = base ? base : fs::temp_directory_path();
    fs::create_directories(root);
    std::string tmpl = (root / "profileXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    file_ = (dir_ / "job.ini").string();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void UseFixture(const std::string &name) { fs::copy_file(FixturePath(name), file_); }
  std::string Contents() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path dir_;
  std::string file_;
};

}  // namespace

// A key that would end its line, start a section or hide in a comment is
// refused, and the file stays as it was.
TEST_F(ProfileBadInput, KeysThatALineCannotHoldAreRefused) {
  UseFixture("profile-key-with-newline-injects-section.ini");
  const std::string before = Contents();
  Profile job("Job", file_);
  for (const char *key : {"x\n[Injected]\ny", "x\r\n[Other]\r\ny", "a\rb", "a=b", "[Units", ";c", "", "  "}) {
    EXPECT_FALSE(job.WriteString(key, "v")) << key;
    EXPECT_FALSE(job.WriteDbl(key, 1.0)) << key;
  }
  EXPECT_FALSE(Profile("Job]\n[Injected", file_).WriteString("y", "v"));
  EXPECT_EQ(Contents(), before);
  // An ordinary key still goes in.
  EXPECT_TRUE(job.WriteString("Engineer", "A. N. Other"));
  EXPECT_EQ(job.GetString("Engineer"), "A. N. Other");
  EXPECT_EQ(Profile("Units", file_).GetString("Length"), "m");
}

// "C:\new\notes.txt" reads back as written; the same text in a file that
// was written before reads as it did (a backslash-n is a line break).
TEST_F(ProfileBadInput, BackslashesReadBackAsWritten) {
  UseFixture("profile-backslash-n-in-value-changed.ini");
  Profile job("Job", file_);
  EXPECT_EQ(job.GetString("K"), "C:\new\notes.txt");
  EXPECT_EQ(job.GetString("Notes"), "line one\nline two");

  ASSERT_TRUE(job.WriteString("K", "C:\\new\\notes.txt"));
  EXPECT_EQ(job.GetString("K"), "C:\\new\\notes.txt");
  EXPECT_EQ(job.GetString("Notes"), "line one\nline two");
  EXPECT_NE(Contents().find("K=C:\\\\new\\\\notes.txt\r\n"), std::string::npos) << Contents();
  EXPECT_EQ(job.GetDbl("Factor", 0), 1.5);
}

// Every text with line feeds, backslashes, quotes and blanks comes back byte
// for byte; a carriage return plus line feed comes back as a line feed.
TEST_F(ProfileBadInput, TextComesBackByteForByte) {
  Profile p("Notes", file_);
  const std::string texts[] = {
      "",
      "plain",
      "line feeds\nonly\n\nand an empty line",
      "\n",
      "ends with a line feed\n",
      "C:\\new\\notes.txt",
      "\\\\server\\share\\new",
      "backslash before a break\\\nnext line",
      "\\\\\\n three backslashes and n",
      "ends with a backslash\\",
      "\\n",
      "  blanks at both ends  ",
      "\"in quotes\"",
      "'in single quotes'",
      "tab\tinside = and ; too",
      "[not a section]",
  };
  for (const std::string &text : texts) {
    ASSERT_TRUE(p.WriteString("Text", text)) << text;
    EXPECT_EQ(p.GetString("Text"), text);
    char buf[128];
    p.GetString("Text", buf, sizeof buf, "");
    EXPECT_EQ(std::string(buf), text);
  }
  ASSERT_TRUE(p.WriteString("Text", "windows\r\nline ends\r\n"));
  EXPECT_EQ(p.GetString("Text"), "windows\nline ends\n");
  EXPECT_EQ(Contents(), "[Notes]\r\nText=windows\\nline ends\\n\r\n");
}

// Numbers that are not finite, or not of the type asked, give the default.
TEST_F(ProfileBadInput, NumbersThatAreNotFiniteGiveTheDefault) {
  UseFixture("profile-huge-numbers-inf.ini");
  Profile job("Job", file_);
  EXPECT_EQ(job.GetDbl("D", -1.0), -1.0);  // 1e999
  EXPECT_EQ(job.GetDbl("N", -1.0), -1.0);  // nan
  EXPECT_EQ(job.GetDbl("I", -1.0), 99999999999.0);
  EXPECT_EQ(job.GetInt("I", -1), -1);      // beyond int
  EXPECT_EQ(job.GetInt("J", -1), -1);
  EXPECT_EQ(job.GetDbl("C", -1.0), 1.0);   // "1,5": the number stops at the comma, in any locale
  EXPECT_EQ(job.GetDbl("X", -1.0), 8.0);   // strtod reads hexadecimal too
  EXPECT_FALSE(job.WriteDbl("D", 1.0 / 0.0));
  EXPECT_FALSE(job.WriteDbl("N", std::nan("")));
  EXPECT_EQ(job.GetString("D"), "1e999");
}

// Lines a profile reader cannot take (no equals sign, an empty key) stay
// where they are when another key is written.
TEST_F(ProfileBadInput, DamagedAndEmptyKeyLinesSurviveAWrite) {
  std::ofstream(file_, std::ios::binary) << "[Job]\nCompan\n=true\nk=1\n[Units]\nSI=1";
  Profile job("Job", file_);
  ASSERT_TRUE(job.WriteString("k", "2"));
  ASSERT_TRUE(job.WriteString("new", "3"));
  EXPECT_EQ(Contents(), "[Job]\nCompan\n=true\nk=2\nnew=3\n[Units]\nSI=1\n");
}
