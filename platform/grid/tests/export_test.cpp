// The workbook export: names, and a file replaced only by a complete one.
// What the written workbook holds is read back by tests/sample/check_export.py
// with a reader of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include <zip.h>

#include "savefile.h"
#include "ssapi.h"
#include "workbookcheck.h"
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

namespace {

std::set<std::string> Names(const fs::path &dir) {
  std::set<std::string> names;
  for (const auto &e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

}  // namespace

// The workbook is written as a document is saved: through a link (the
// link kept, a dangling link's file made), a read-only file refused
// naming it (as root too) and kept, and what a killed export left beside
// the target removed by the next export of that name.
TEST(GridXlsxExport, TheWorkbookIsWrittenAsADocumentIsSaved) {
  fs::path dir = TempFolder("asdocument");
  grid::Sheet sheet;
  sheet.SetNumber(1, 1, 1.5);
  std::ofstream(dir / "real.xlsx") << "old";
  fs::create_symlink("real.xlsx", dir / "link.xlsx");
  fs::create_symlink("made.xlsx", dir / "dangling.xlsx");
  for (const char *link : {"link.xlsx", "dangling.xlsx"}) {
    grid::ExportResult r = grid::WriteXlsx(sheet, (dir / link).string());
    EXPECT_TRUE(r.ok) << link << ": " << r.message;
    EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
  }
  EXPECT_EQ(ReadFile(dir / "real.xlsx").substr(0, 2), "PK");
  EXPECT_EQ(ReadFile(dir / "made.xlsx").substr(0, 2), "PK");

  std::ofstream(dir / "real.xlsx", std::ios::trunc) << "old";
  ASSERT_EQ(chmod((dir / "real.xlsx").c_str(), 0444), 0);
  for (const char *name : {"real.xlsx", "link.xlsx"}) {
    const std::string path = (dir / name).string();
    grid::ExportResult r = grid::WriteXlsx(sheet, path);
    EXPECT_FALSE(r.ok) << name;
    EXPECT_NE(r.message.find(path + " is read-only"), std::string::npos) << r.message;
  }
  EXPECT_EQ(ReadFile(dir / "real.xlsx").substr(0, 8), "old");
  ASSERT_EQ(chmod((dir / "real.xlsx").c_str(), 0644), 0);
  const std::set<std::string> files = {"real.xlsx", "link.xlsx", "dangling.xlsx", "made.xlsx"};
  EXPECT_EQ(Names(dir), files);

  // An export of many rows killed just before its workbook took the name.
  grid::Sheet big;
  for (int row = 1; row <= 60000; ++row) big.SetNumber(row, 1, row * 0.25);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    SetSaveStepHook([](const std::string &step) {
      if (step == "temporary written") _exit(0);
    });
    grid::WriteXlsx(big, (dir / "link.xlsx").string());
    _exit(1);
  }
  int status = -1;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the export ended without reaching its rename";
  EXPECT_EQ(ReadFile(dir / "real.xlsx").substr(0, 8), "old");
  EXPECT_EQ(Names(dir).size(), files.size() + 1) << "the killed export's temporary file";
  grid::ExportResult r = grid::WriteXlsx(sheet, (dir / "link.xlsx").string());
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(Names(dir), files);
  EXPECT_EQ(ReadFile(dir / "real.xlsx").substr(0, 2), "PK");
  fs::remove_all(dir);
}

namespace {

// The export run in a child process whose files cannot grow past limit
// bytes (as on a full disk: each write past it fails with EFBIG), its
// result passed back through a pipe.
grid::ExportResult ExportUnderFileSizeLimit(const grid::Sheet &sheet, const std::string &path, rlim_t limit) {
  int fds[2];
  if (pipe(fds) != 0) return {false, "no pipe"};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    signal(SIGXFSZ, SIG_IGN);
    rlimit rl{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(2);
    grid::ExportResult r = grid::WriteXlsx(sheet, path);
    const std::string report = (r.ok ? "1" : "0") + r.message;
    if (write(fds[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) _exit(3);
    _exit(0);
  }
  close(fds[1]);
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = -1;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.empty())
    return {false, "the child ended with status " + std::to_string(status)};
  return {report[0] == '1', report.substr(1)};
}

}  // namespace

// A full disk (a file-size limit of 200 KiB) under an export: cut in the
// workbook library's own temporary files, which it does not tell, or in
// the workbook itself. Either way the export fails naming the path and the
// system's reason, and the older workbook stays as it was, with nothing
// beside it.
TEST(GridXlsxExport, AFullDiskFailsTheExportAndKeepsTheOldWorkbook) {
  fs::path dir = TempFolder("fulldisk");
  const fs::path target = dir / "t.xlsx";
  grid::Sheet old;
  old.SetNumber(1, 1, 1.5);
  ASSERT_TRUE(grid::WriteXlsx(old, target.string()).ok);
  const std::string oldBytes = ReadFile(target);

  // Numbers, as a result table holds them; and texts and numbers drawn at
  // random, which compress so little that the workbook itself outgrows
  // the limit too (a failure the library reports, in its own words).
  grid::Sheet numbers, texts;
  for (int row = 1; row <= 60000; ++row) numbers.SetNumber(row, 1, row * 0.25);
  std::mt19937 random(71);
  for (int row = 1; row <= 2000; ++row) {
    std::string text;
    while (text.size() < 400) {
      const char ch = static_cast<char>('!' + random() % 94);
      if (!std::strchr("&<>\"'", ch)) text.push_back(ch);
    }
    texts.SetText(row, 1, text);
    for (int col = 2; col <= 9; ++col) texts.SetNumber(row, col, std::uniform_real_distribution<double>(0, 1)(random));
  }
  struct {
    const char *what;
    const grid::Sheet &sheet;
  } cases[] = {{"numbers", numbers}, {"texts", texts}};
  for (const auto &c : cases) {
    std::ofstream(target, std::ios::binary | std::ios::trunc) << oldBytes;
    grid::ExportResult r = ExportUnderFileSizeLimit(c.sheet, target.string(), 200 * 1024);
    EXPECT_FALSE(r.ok) << c.what << ": the export reported success";
    EXPECT_NE(r.message.find(target.string()), std::string::npos) << c.what << ": " << r.message;
    EXPECT_NE(r.message.find("File too large"), std::string::npos) << c.what << ": " << r.message;
    EXPECT_TRUE(ReadFile(target) == oldBytes) << c.what << ": the old workbook was replaced";
    EXPECT_EQ(Names(dir), std::set<std::string>{"t.xlsx"}) << c.what;
  }
  fs::remove_all(dir);
}

namespace {

// What runs as the process removes a file's name through unlink (none when
// unset).
std::function<void(const char *path)> &OnUnlink() {
  static std::function<void(const char *)> hook;
  return hook;
}

}  // namespace

// The workbook library makes each of its temporary files under a name of its
// own ("tmp." and ten characters) where it is told to and removes the name
// at once, once the file is open (unlink). This definition comes before the
// C library's for the workbook library too, so that a test can stop an
// export at that moment, while the library's own file stands named where
// the library made it.
extern "C" int unlink(const char *path) noexcept {
  if (OnUnlink()) OnUnlink()(path);
  return unlinkat(AT_FDCWD, path, 0);
}

namespace {

// An export by a program of its own: a fork whose temporary folder
// (TMPDIR) is tmpdir and which ends as a program does (exit), telling "ok"
// or the failure on out. Held, it stops as the workbook library is about
// to remove the name of its first temporary file, tells that file's path
// and goes on once it reads a line on in.
struct Exporter {
  pid_t pid = -1;
  int out = -1, in = -1;
};

Exporter StartExport(const fs::path &path, const fs::path &tmpdir, bool held) {
  int up[2], down[2];
  if (pipe(up) != 0 || pipe(down) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(up[0]);
    close(down[1]);
    const int out = up[1], in = down[0];
    auto tell = [out](const std::string &line) { (void)!write(out, (line + "\n").data(), line.size() + 1); };
    setenv("TMPDIR", tmpdir.c_str(), 1);
    if (held) OnUnlink() = [&](const char *file) {
      if (fs::path(file).filename().string().rfind("tmp.", 0) != 0) return;
      OnUnlink() = nullptr;
      tell(file);
      char c;
      (void)!read(in, &c, 1);
    };
    grid::Sheet sheet;
    sheet.SetNumber(1, 1, 2.5);
    const grid::ExportResult r = grid::WriteXlsx(sheet, path.string());
    tell(r.ok ? "ok" : r.message);
    std::exit(0);
  }
  close(up[1]);
  close(down[0]);
  return {pid, up[0], down[1]};
}

// The exporter's next line ("" once it has ended without one).
std::string LineOf(const Exporter &e) {
  std::string line;
  char c;
  while (read(e.out, &c, 1) == 1 && c != '\n') line.push_back(c);
  return line;
}

// Waits for the exporter's end: its exit status, or 128 + the signal.
int End(Exporter &e) {
  close(e.in);
  int status = 0;
  waitpid(e.pid, &status, 0);
  close(e.out);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// Every path below dir, relative to it.
std::set<std::string> Everything(const fs::path &dir) {
  std::set<std::string> paths;
  for (const auto &e : fs::recursive_directory_iterator(dir)) paths.insert(fs::relative(e.path(), dir).string());
  return paths;
}

}  // namespace

// The workbook library makes its temporary files in the process's own
// folder in TMPDIR ("bastra-workbook-<pid>-XXXXXX"). An export ended there
// (by SIGTERM, or killed outright) while the library's file stands named
// leaves nothing in the temporary folder once the next export has run; an
// export held there meanwhile in another program keeps its file through
// that next export, and removes it as it ends.
TEST(GridXlsxExport, AnExportEndedWhileTheLibraryWritesLeavesNothingAfterTheNext) {
  const fs::path dir = TempFolder("ended"), tmp = dir / "tmp";
  fs::create_directories(tmp);
  for (const int signal : {SIGTERM, SIGKILL, 0}) {
    SCOPED_TRACE(signal ? strsignal(signal) : "held while another program exports");
    Exporter held = StartExport(dir / "a.xlsx", tmp, true);
    const fs::path temporary = LineOf(held), named = temporary.lexically_relative(tmp);
    ASSERT_EQ(temporary.filename().string().rfind("tmp.", 0), 0u) << "not stopped at the library's file: " << temporary;
    EXPECT_TRUE(std::regex_match(named.string(), std::regex("bastra-workbook-" + std::to_string(held.pid) +
                                                            "-[^/]{6}/tmp\\.[^/]+")))
        << temporary;
    const std::set<std::string> during = Everything(tmp);
    EXPECT_EQ(during, (std::set<std::string>{named.parent_path().string(), named.string()}));
    if (signal) {
      EXPECT_EQ(kill(held.pid, signal), 0);
      EXPECT_EQ(End(held), 128 + signal);
    }
    Exporter next = StartExport(dir / "b.xlsx", tmp, false);
    EXPECT_EQ(LineOf(next), "ok");
    EXPECT_EQ(End(next), 0);
    EXPECT_EQ(ReadFile(dir / "b.xlsx").substr(0, 2), "PK");
    if (!signal) {
      EXPECT_EQ(Everything(tmp), during) << "the other program's temporary file was touched";
      EXPECT_EQ(write(held.in, "\n", 1), 1);
      EXPECT_EQ(LineOf(held), "ok");
      EXPECT_EQ(End(held), 0);
    }
    EXPECT_EQ(Everything(tmp), std::set<std::string>{});
  }
  fs::remove_all(dir);
}

// The process's folder of the workbook library's temporary files taken
// away between two exports (a cleaner of temporary files removed it, and
// put another folder at its name): the next export makes a folder anew,
// and the folder found at the old name is left as it was, empty.
TEST(GridXlsxExport, AFolderTakenAwayBetweenExportsIsMadeAnew) {
  const fs::path dir = TempFolder("taken"), tmp = dir / "tmp";
  fs::create_directories(tmp);
  int up[2];
  ASSERT_EQ(pipe(up), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(up[0]);
    setenv("TMPDIR", tmp.c_str(), 1);
    grid::Sheet sheet;
    sheet.SetNumber(1, 1, 2.5);
    std::string line;
    for (const char *name : {"a.xlsx", "b.xlsx"}) {
      for (const auto &e : fs::directory_iterator(tmp)) {
        fs::remove_all(e.path());
        fs::create_directory(e.path());
      }
      const grid::ExportResult r = grid::WriteXlsx(sheet, (dir / name).string());
      line += (r.ok ? std::string("ok") : r.message) + "\n";
    }
    (void)!write(up[1], line.data(), line.size());
    std::exit(0);
  }
  close(up[1]);
  std::string line;
  char buf[4096];
  for (ssize_t n; (n = read(up[0], buf, sizeof buf)) > 0;) line.append(buf, static_cast<std::size_t>(n));
  close(up[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(line, "ok\nok\n");
  for (const char *name : {"a.xlsx", "b.xlsx"}) EXPECT_EQ(ReadFile(dir / name).substr(0, 2), "PK") << name;
  // The folder put at the first one's name stays, as it was.
  const std::set<std::string> left = Everything(tmp);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(std::regex_match(*left.begin(), std::regex("bastra-workbook-" + std::to_string(pid) + "-[^/]{6}")))
      << *left.begin();
  fs::remove_all(dir);
}

namespace {

// A zip file of one entry holding bytes, compressed as the workbook
// library compresses its parts.
void ZipOf(const fs::path &file, const char *name, const std::string &bytes) {
  fs::remove(file);
  int error = 0;
  zip_t *zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  ASSERT_NE(zip, nullptr) << error;
  zip_source_t *source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
  ASSERT_NE(source, nullptr);
  const zip_int64_t index = zip_file_add(zip, name, source, 0);
  ASSERT_GE(index, 0);
  ASSERT_EQ(zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0), 0);
  ASSERT_EQ(zip_close(zip), 0) << zip_strerror(zip);
}

void WriteBytes(const fs::path &file, const std::string &bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

// The read-back finds a workbook that is not whole however it is broken: a
// zip cut anywhere, an entry damaged or with a CRC not its own, an XML part
// that stops early or is not XML at all; a whole workbook passes.
TEST(GridWorkbookCheck, FindsEveryWayAWorkbookIsNotWhole) {
  using F = grid::WorkbookCheck::Fault;
  fs::path dir = TempFolder("check");
  const fs::path file = dir / "w.xlsx";
  grid::Sheet sheet;
  for (int row = 1; row <= 200; ++row) {
    sheet.SetNumber(row, 1, row * 0.5);
    sheet.SetText(row, 2, "row " + std::to_string(row));
  }
  ASSERT_TRUE(grid::WriteXlsx(sheet, file.string()).ok);
  const std::string whole = ReadFile(file);
  EXPECT_EQ(grid::CheckWorkbook(file.string()).fault, F::kNone);

  for (size_t cut = 0; cut < whole.size(); ++cut) {
    WriteBytes(file, whole.substr(0, cut));
    ASSERT_EQ(grid::CheckWorkbook(file.string()).fault, F::kContainer) << "cut at " << cut;
  }

  // The sheet's entry: its local header first, then its central one.
  const std::string sheetPart = "xl/worksheets/sheet1.xml";
  const size_t local = whole.find(sheetPart) - 30, central = whole.rfind(sheetPart) - 46;
  ASSERT_NE(local, central);
  std::string damaged = whole;
  damaged[local + 30 + sheetPart.size() + 20] ^= 0x55;  // within its compressed bytes
  WriteBytes(file, damaged);
  grid::WorkbookCheck check = grid::CheckWorkbook(file.string());
  EXPECT_EQ(check.fault, F::kEntry) << check.detail;
  EXPECT_EQ(check.part, sheetPart);
  damaged = whole;
  for (size_t crc : {local + 14, central + 16}) damaged[crc] ^= 0x01;  // the same wrong CRC in both headers
  WriteBytes(file, damaged);
  check = grid::CheckWorkbook(file.string());
  EXPECT_EQ(check.fault, F::kEntry) << check.detail;
  EXPECT_EQ(check.part, sheetPart);

  struct {
    const char *xml;
    F fault;
  } parts[] = {
      {"<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1.5</v></c></row></sheetData></worksheet>", F::kNone},
      {"<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1.5</v></c></row></sheetDa", F::kCutShort},
      {"", F::kCutShort},
      {"<worksheet><sheetData></worksheet>", F::kNotWellFormed},
      {"<worksheet>\xff</worksheet>", F::kNotWellFormed},
  };
  for (const auto &p : parts) {
    ZipOf(file, sheetPart.c_str(), p.xml);
    check = grid::CheckWorkbook(file.string());
    EXPECT_EQ(check.fault, p.fault) << p.xml << ": " << check.detail;
    if (p.fault != F::kNone) {
      EXPECT_EQ(check.part, sheetPart);
    }
  }
  fs::remove_all(dir);
}
