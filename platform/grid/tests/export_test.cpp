// The workbook export: names, and a file replaced only by a complete one.
// What the written workbook holds is read back by tests/sample/check_export.py
// with a reader of its own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ssapi.h"
#include "xlsxexport.h"

namespace {

namespace fs = std::filesystem;

fs::path TempFolder(const std::string &name) {
  const char *base = std::getenv("BASTRA_TEST_TMP");
  fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) /
                 ("grid_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string ReadFile(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int FilesIn(const fs::path &dir) {
  int n = 0;
  for ([[maybe_unused]] const auto &e : fs::directory_iterator(dir)) ++n;
  return n;
}

TEST(GridWorksheetName, CutToWhatAWorkbookAccepts) {
  struct {
    const char *name, *expected;
  } cases[] = {
      {"Earth Pressures With Maximized Safety Factors", "Earth Pressures With Maximized "},
      {"Forces [kN/m]: A*B?C\\D", "Forces kNm ABCD"},
      {"'Quoted'", "Quoted"},
      {"[]:*?/\\", "Sheet1"},
      {"", "Sheet1"},
      {"Erddrücke äußerst großer Sicherheitsbeiwerte", "Erddrücke äußerst großer Sicher"},  // characters, not bytes
  };
  for (const auto &c : cases) EXPECT_EQ(grid::WorksheetName(c.name), c.expected) << c.name;
}

TEST(GridXlsxExport, ReplacesTheFileAndLeavesNoTemporary) {
  fs::path dir = TempFolder("replace");
  fs::path target = dir / "table.xlsx";
  {
    std::ofstream(target) << "old";
  }
  grid::Sheet sheet;
  sheet.SetNumber(1, 1, 1.5);
  grid::ExportResult r = grid::WriteXlsx(sheet, target.string());
  ASSERT_TRUE(r.ok) << r.message;
  std::string bytes = ReadFile(target);
  EXPECT_EQ(bytes.substr(0, 2), "PK");  // a zip container
  EXPECT_EQ(FilesIn(dir), 1);
  fs::remove_all(dir);
}

TEST(GridXlsxExport, AFailedWriteNamesThePathAndKeepsWhatWasThere) {
  fs::path dir = TempFolder("fail");
  grid::Sheet sheet;
  sheet.SetNumber(1, 1, 1.5);
  // A folder where the file should go.
  fs::create_directory(dir / "taken.xlsx");
  grid::ExportResult r = grid::WriteXlsx(sheet, (dir / "taken.xlsx").string());
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find((dir / "taken.xlsx").string()), std::string::npos) << r.message;
  EXPECT_TRUE(fs::is_directory(dir / "taken.xlsx"));
  EXPECT_EQ(FilesIn(dir), 1);
  // A folder that does not exist.
  std::string missing = (dir / "nowhere" / "t.xlsx").string();
  r = grid::WriteXlsx(sheet, missing);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find(missing), std::string::npos) << r.message;
  // Through the engine call: the status says it failed, the reason names the file.
  HSS h = &sheet;
  EXPECT_EQ(SSWrite(h, missing.c_str(), grid::kFileXlsx), grid::kWriteFailed);
  EXPECT_NE(SSGetLastError(h).find(missing), std::string::npos);
  EXPECT_EQ(SSWrite(h, (dir / "t.xls").c_str(), 1), grid::kBadArgument);
  fs::remove_all(dir);
}

// What is not a regular file where the workbook should go (a FIFO, a link
// to one, a loop of links) is refused, naming the path, and stays.
TEST(GridXlsxExport, WhatIsNotARegularFileIsRefusedAndKept) {
  fs::path dir = TempFolder("fifo");
  const fs::path fifo = dir / "pipe.xlsx", toFifo = dir / "link.xlsx", loopA = dir / "a.xlsx", loopB = dir / "b.xlsx";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(fifo, toFifo);
  fs::create_symlink(loopB, loopA);
  fs::create_symlink(loopA, loopB);
  grid::Sheet sheet;
  sheet.SetNumber(1, 1, 1.5);
  for (const fs::path &target : {fifo, toFifo, loopA}) {
    grid::ExportResult r = grid::WriteXlsx(sheet, target.string());
    EXPECT_FALSE(r.ok) << target;
    EXPECT_NE(r.message.find(target.string() + " is not a regular file"), std::string::npos) << r.message;
  }
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_TRUE(fs::is_symlink(toFifo));
  EXPECT_TRUE(fs::is_symlink(loopA));
  EXPECT_TRUE(fs::is_symlink(loopB));
  EXPECT_EQ(FilesIn(dir), 4);
  fs::remove_all(dir);
}

TEST(GridXlsxExport, AnUnwritableFolderKeepsTheOldFile) {
  fs::path dir = TempFolder("readonly");
  fs::path target = dir / "table.xlsx";
  {
    std::ofstream(target) << "old";
  }
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
  // The superuser writes anywhere: the write then runs in a child process
  // as an ordinary user.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    grid::Sheet sheet;
    sheet.SetNumber(1, 1, 2.5);
    grid::ExportResult r = grid::WriteXlsx(sheet, target.string());
    if (r.ok) _exit(1);
    if (r.message.find(target.string()) == std::string::npos) _exit(2);
    _exit(0);
  }
  int status = -1;
  waitpid(pid, &status, 0);
  chmod(dir.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write succeeded, 2: the message lacks the path, 3: no ordinary user";
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(FilesIn(dir), 1);
  fs::remove_all(dir);
}

}  // namespace
