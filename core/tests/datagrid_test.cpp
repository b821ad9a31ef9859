// The strict grid reader of the libraries' data files: lists that start on
// a new line and end with their line, ranges, the not-available marker,
// block ends, and the caller's messages for every fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "datagrid.h"
#include "exceptions.h"

namespace {

// Gives each test its own temporary folder with one data file, d.dat. Open() passes two texts: one
// for a file that cannot be opened, and a pattern whose %LINE and %REASON are filled for faults
// found while reading.
class DataGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string base = std::filesystem::temp_directory_path().string() + "/corelib_grid_XXXXXX";
    // mkdtemp writes the unique name over the XXXXXX, so it needs the string's own writable
    // buffer.
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    dir_ = base + "/";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Binary mode keeps the line ends as the test wrote them, and the temporary stream closes at the
  // end of the statement, before a reader opens the file.
  void Write(const std::string &text) { std::ofstream(dir_ + "d.dat", std::ios::binary) << text; }
  DataGridFile Open() { return DataGridFile(dir_, "d.dat", {"cannot open d.dat", "d.dat line %LINE: %REASON"}); }

  std::string dir_;
};

// Returns the text of the Exception that f throws; the text for no exception matches none of the
// expected messages, so a missing fault fails the test.
std::string Error(const std::function<void()> &f) {
  try {
    f();
  } catch (const Exception &e) {
    return e.what();
  }
  return "no error";
}

}  // namespace

TEST_F(DataGrid, ReadsBlocksOfListsWithWrappedLines) {
  Write("free text\n#Soil\n@S\r\n2\n1.5 -2\n+3 -1\n4\n# next\n@T\n");
  DataGridFile f = Open();
  ASSERT_TRUE(f.FindLine("@S"));
  EXPECT_EQ(f.ReadCounts(1, 1, 5, "@S"), std::vector<unsigned>{2});
  EXPECT_EQ(f.ReadList(2, {-5, 5}, "@S"), (std::vector<double>{1.5, -2}));
  // A list may wrap; -1 passes as the marker where the range has none.
  EXPECT_EQ(f.ReadList(3, {0, 5, false, true, -1}, "@S"), (std::vector<double>{3, -1, 4}));
  // Between the 4 and @T stands just a # line, which does not count as left-over numbers.
  EXPECT_NO_THROW(f.ExpectBlockEnd("@S"));
  EXPECT_TRUE(f.FindLine("@T"));
  EXPECT_FALSE(f.FindLine("@U"));
}

TEST_F(DataGrid, EveryFaultNamesTheLine) {
  struct Case {
    const char *text;
    std::function<void(DataGridFile &)> read;
    const char *error;
  } cases[] = {
      {"@S\n1 2\n", [](DataGridFile &f) { f.ReadList(1, {0, 9}, "@S"); },
       "d.dat line 2: the numbers of table '@S' do not end with this line"},
      {"@S\n1\n", [](DataGridFile &f) { f.ReadList(2, {0, 9}, "@S"); },
       "d.dat line 2: the file ends inside table '@S'"},
      {"@S\n1 x\n", [](DataGridFile &f) { f.ReadList(2, {0, 9}, "@S"); },
       "d.dat line 2: 'x' is not a number"},
      {"@S\n1 nan\n", [](DataGridFile &f) { f.ReadList(2, {0, 9}, "@S"); },
       "d.dat line 2: 'nan' is not a number"},
      {"@S\n1 10\n", [](DataGridFile &f) { f.ReadList(2, {0, 9}, "@S"); },
       "d.dat line 2: the value 10 is outside what the table can hold (0 to 9)"},
      {"@S\n-1\n", [](DataGridFile &f) { f.ReadList(1, {0, 9}, "@S"); },
       "d.dat line 2: the value -1 is outside"},
      {"@S\n2 2\n", [](DataGridFile &f) { f.ReadList(2, {0, 9, true}, "@S"); },
       "d.dat line 2: the value 2 does not ascend"},
      {"@S\n2.5\n", [](DataGridFile &f) { f.ReadCounts(1, 1, 9, "@S"); },
       "d.dat line 2: the count 2.5 is out of range (1 to 9)"},
      {"@S\n1\n\n2 3\n", [](DataGridFile &f) {
         f.ReadList(1, {0, 9}, "@S");
         f.ExpectBlockEnd("@S");
       }, "d.dat line 4: the line holds numbers beyond the last row of table '@S'"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.text);
    Write(k.text);
    DataGridFile f = Open();
    ASSERT_TRUE(f.FindLine("@S"));
    // rfind from position 0 tests for a prefix, so an expected text may stop early, as 'the value
    // -1 is outside' does.
    EXPECT_EQ(Error([&] { k.read(f); }).rfind(k.error, 0), 0u) << Error([&] { k.read(f); });
  }
}

TEST_F(DataGrid, OpensOnlyRegularFilesByBaseName) {
  Write("@S\n");
  for (const char *name : {"../d.dat", "/etc/passwd", "", "..", "a\\b"})
    EXPECT_EQ(Error([&] { DataGridFile(dir_, name, {"refused", ""}); }), "refused") << name;
  std::filesystem::create_directory(dir_ + "sub");
  // The link leads to a device, so following it does not reach a regular file.
  std::filesystem::create_symlink("/dev/null", dir_ + "null");
  for (const char *name : {"sub", "null", "missing"})
    EXPECT_EQ(Error([&] { DataGridFile(dir_, name, {"refused", ""}); }), "refused") << name;
  DataFileStamp a, b;
  ASSERT_TRUE(DataGridFile::Stamp(dir_ + "d.dat", a));
  EXPECT_FALSE(DataGridFile::Stamp(dir_ + "sub", b));
  // The file grows from 3 to 5 bytes, so the stamps differ even if both writes fall within one
  // tick of the file time.
  Write("@S\n1\n");
  ASSERT_TRUE(DataGridFile::Stamp(dir_ + "d.dat", b));
  EXPECT_FALSE(a == b);  // another size
  EXPECT_EQ(Open().FileStamp(), b);
}
