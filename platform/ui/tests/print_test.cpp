// Printing to a PDF file when the disk fills: the print fails, saying where
// and why, and the PDF that was there is left as it was. A full disk is
// stood in for by a child process's file-size limit.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QPrinter>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "print.h"

namespace {

namespace fs = std::filesystem;

// A report of many pages, each full of lines of text and a frame: a PDF of
// some hundreds of kilobytes.
class LongReport : public TPrintout {
 public:
  explicit LongReport(int pages) : TPrintout("Long report"), pages_(pages) {}
  bool HasPage(int page) override { return page <= pages_; }
  void PrintPage(int page, TRect &rect, unsigned) override {
    TDC &dc = *GetDC();
    dc.SelectObject(TFont("Arial", -rect.Height() / 80));
    for (int line = 0; line < 60; ++line)
      dc.TextOut(rect.left + rect.Width() / 20, rect.top + line * rect.Height() / 64,
                 "Page " + std::to_string(page) + ", line " + std::to_string(line) +
                     ": bending moment " + std::to_string(page * 97 + line * 13) + " kNm/m");
    dc.RestoreFont();
    dc.Rectangle(TRect(rect.left + 10, rect.top + 10, rect.right - 10, rect.bottom - 10));
  }

 private:
  int pages_;
};

std::string Slurp(const fs::path &file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PdfFullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    dir_ = fs::path(base ? base : fs::temp_directory_path().string()) / "pdf-full-disk";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// The PDF is cut part-way by the limit: the print reports the failure with
// the file's path and the system's reason, and the older PDF at that name
// is unchanged, with nothing left beside it.
TEST_F(PdfFullDisk, APdfThatCannotBeWrittenWholeFailsThePrintAndKeepsTheOldOne) {
  TPrinter printer;
  printer.GetQPrinter().setOutputFormat(QPrinter::PdfFormat);
  LongReport report(300);
  // The whole PDF, printed without a limit, gives the size to cut it at.
  const fs::path whole = dir_ / "whole.pdf";
  printer.SetPdfFile(whole.string());
  ASSERT_TRUE(printer.Print(nullptr, report, false)) << printer.GetError();
  const auto size = fs::file_size(whole);
  ASSERT_GT(size, 100000u) << "a PDF large enough to be cut part-way";
  fs::remove(whole);

  const fs::path pdf = dir_ / "r.pdf";
  const std::string old = "%PDF-1.4\nan older report\n%%EOF\n";
  std::ofstream(pdf, std::ios::binary) << old;
  printer.SetPdfFile(pdf.string());

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child prints under a limit of half the PDF's size; each write
    // past it fails (EFBIG) as on a full disk.
    ::close(fds[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = size / 2;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    const bool printed = printer.Print(nullptr, report, false);
    const std::string &error = printer.GetError();
    if (::write(fds[1], error.data(), error.size()) < 0) _exit(4);
    _exit(printed ? 1 : 0);
  }
  ::close(fds[1]);
  // What the child says, waited for a minute at most.
  std::string said;
  bool ended = false;
  char buf[4096];
  pollfd p{fds[0], POLLIN, 0};
  while (!ended && ::poll(&p, 1, 60000) > 0) {
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n > 0) said.append(buf, static_cast<std::size_t>(n));
    else ended = true;
  }
  ::close(fds[0]);
  if (!ended) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(ended) << "the print under the limit did not end";
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the print reported success; " << said;
  EXPECT_NE(said.find(pdf.string()), std::string::npos) << said;
  EXPECT_NE(said.find(std::strerror(EFBIG)), std::string::npos) << said;  // "File too large", in the locale's words
  EXPECT_TRUE(Slurp(pdf) == old) << "replaced by " << fs::file_size(pdf) << " bytes";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "nothing left beside it";
}

}  // namespace
