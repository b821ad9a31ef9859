// The print preview frame and printing to PDF, on the offscreen platform.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "exceptions.h"
#include "preview.h"
#include "print.h"
#include "printinfo.h"
#include "savefile.h"
#include "prompter.h"
#include "tableprintout.h"

namespace {

namespace fs = std::filesystem;

void EnsureApp() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "corelib_tests";
  static char *argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

// One object per page: each fills the page body.
class PagesPrintout : public TablePrintout {
 public:
  PagesPrintout(PrintInfo &info, int pages) : TablePrintout("Pages", info), pages_(pages) {}
  int calculations = 0;
  bool fail = false;
  int CalculatePages() override {
    ++calculations;
    return TablePrintout::CalculatePages();
  }
  void SetupData() override {
    TablePrintout::SetupData();
    for (int i = 0; i < pages_; ++i) AddObject(new Filler(this, i + 1));
  }

 private:
  class Filler : public PrintableObject {
   public:
    Filler(PagesPrintout *p, int n) : p_(p), n_(n) {}
    int ObjectHeight(TDC &) override { return p_->PageDepth(); }
    void CalculateBreaks(Position &pos) override {
      PrintableObject::CalculateBreaks(pos);
      pos.MoveDown(p_->PageDepth());
    }
    void Paint(Position &pos) override {
      if (p_->fail) throw std::runtime_error("cannot paint");
      TDC &dc = pos.DC();
      dc.SelectObject(*p_->TableFontPtr());
      dc.TextOut(pos.X(), pos.Y(), "Page body " + std::to_string(n_));
      dc.RestoreFont();
      dc.Rectangle(TRect(pos.X(), pos.Y(), pos.X() + 500, pos.Y() + 500));
    }

   private:
    PagesPrintout *p_;
    int n_;
  };
  int pages_;
};

class Preview : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    printer_ = std::make_unique<TPrinter>();
    printer_->SetLandscape(false);
  }
  std::unique_ptr<PreviewWindow> Make(TPrintout &p) {
    auto w = std::make_unique<PreviewWindow>(nullptr, printer_.get(), &p, "Preview");
    w->resize(900, 1000);
    w->SetupWindow();
    return w;
  }
  bool Enabled(PreviewWindow &w, int id) { return w.Action(id)->isEnabled(); }
  PrintInfo info_;
  std::unique_ptr<TPrinter> printer_;
};

TEST_F(Preview, OnePagePrintout) {
  PagesPrintout p(info_, 1);
  auto w = Make(p);
  EXPECT_EQ(w->Pages().MaxPage, 1);
  EXPECT_EQ(w->PageText(), "Page 1 of 1");
  for (int id : {PreviewWindow::CM_FIRSTPAGE, PreviewWindow::CM_PREVPAGE, PreviewWindow::CM_NEXTPAGE,
                 PreviewWindow::CM_LASTPAGE, PreviewWindow::CM_ZOOMOUT})
    EXPECT_FALSE(Enabled(*w, id)) << id;
  EXPECT_TRUE(Enabled(*w, PreviewWindow::CM_ZOOMIN));
  w->CmTwoPagesUp();
  ASSERT_NE(w->Page2(), nullptr);
  EXPECT_EQ(w->Page2()->GetPageNumber(), 0);
  EXPECT_EQ(w->PageText(), "Page 1 of 1");
  EXPECT_EQ(w->ScrollRange(), TSize(0, 0));
}

// A frame sized before it is shown lays its page out when it is shown, not
// at the next resize: the grabbed frame shows a white page of the printer's
// proportions on the workspace colour.
TEST_F(Preview, FrameSizedThenShownShowsItsPage) {
  PagesPrintout p(info_, 2);
  PreviewWindow w(nullptr, printer_.get(), &p, "Preview");
  w.resize(700, 900);
  w.SetupWindow();
  w.show();
  QApplication::processEvents();
  QImage shot = w.grab().toImage();
  const QRect page = w.Page1()->geometry();
  EXPECT_GT(page.height(), 400);
  EXPECT_NEAR(double(page.width()) / page.height(),
              double(w.PageSize().cx) / w.PageSize().cy, 0.02);
  const QPoint inside = w.Page1()->mapTo(&w, QPoint(page.width() / 2, page.height() / 8));
  EXPECT_EQ(QColor(shot.pixel(inside)), QColor(Qt::white));
}

// The frame lies over its parent's client area, one pixel higher.
TEST_F(Preview, FrameCoversTheParentsClientArea) {
  PagesPrintout p(info_, 1);
  QWidget parent;
  parent.resize(640, 480);
  PreviewWindow w(&parent, printer_.get(), &p, "Preview");
  EXPECT_TRUE(w.isWindow());
  EXPECT_EQ(w.geometry(), QRect(parent.mapToGlobal(QPoint(0, -1)), QSize(640, 481)));
}

// Print without a printer object is reported, not dropped silently.
TEST_F(Preview, PrintWithoutAPrinterSaysSo) {
  PagesPrintout p(info_, 1);
  PreviewWindow w(nullptr, nullptr, &p, "Preview");
  w.SetupWindow();
  try {
    w.CmFilePrint();
    ADD_FAILURE() << "nothing reported";
  } catch (const Exception &e) {
    EXPECT_STREQ(e.what(), "There is no printer to print to: set one up first");
  }
}

TEST_F(Preview, PagingOneAndTwoPages) {
  PagesPrintout seven(info_, 7);
  auto w = Make(seven);
  EXPECT_EQ(w->Pages().MaxPage, 7);
  w->CmLastPage();
  EXPECT_EQ(w->PageText(), "Page 7 of 7");
  w->CmTwoPagesUp();
  EXPECT_EQ(w->Pages().FromPage, 6);
  EXPECT_EQ(w->Pages().ToPage, 7);
  EXPECT_EQ(w->PageText(), "Pages 6 - 7 of 7");
  EXPECT_EQ(w->Page1()->GetPageNumber(), 6);
  EXPECT_EQ(w->Page2()->GetPageNumber(), 7);

  PagesPrintout five(info_, 5);
  auto v = Make(five);
  v->CmTwoPagesUp();
  v->CmNextPage();
  v->CmNextPage();
  EXPECT_EQ(v->Pages().FromPage, 3);
  v->CmNextPage();
  EXPECT_EQ(v->Pages().FromPage, 4);
  EXPECT_EQ(v->Pages().ToPage, 5);
  v->CmNextPage();  // at the end: nothing
  EXPECT_EQ(v->Pages().ToPage, 5);
  v->CmFirstPage();
  EXPECT_EQ(v->Pages().FromPage, 1);
  EXPECT_EQ(v->Pages().ToPage, 2);
  v->CmLastPage();
  EXPECT_EQ(v->Pages().FromPage, 4);
  EXPECT_EQ(v->Pages().ToPage, 5);
  v->UpdateEnablers();
  EXPECT_FALSE(Enabled(*v, PreviewWindow::CM_NEXTPAGE));
  EXPECT_TRUE(Enabled(*v, PreviewWindow::CM_PREVPAGE));
  v->CmOnePageUp();
  EXPECT_EQ(v->Page2(), nullptr);
  EXPECT_EQ(v->Pages().ToPage, 4);
  EXPECT_EQ(v->PageText(), "Page 4 of 5");
}

TEST_F(Preview, Zoom) {
  PagesPrintout p(info_, 3);
  auto w = Make(p);
  int h1 = w->Page1()->height();
  for (int i = 0; i < 3; ++i) w->CmZoomIn();
  EXPECT_EQ(w->Zoom(), 8);
  w->UpdateEnablers();
  EXPECT_FALSE(Enabled(*w, PreviewWindow::CM_ZOOMIN));
  EXPECT_FALSE(Enabled(*w, PreviewWindow::CM_TWOPAGES));
  EXPECT_GT(w->Page1()->height(), h1);
  EXPECT_GT(w->ScrollRange().cy, 0);
  w->CmZoomIn();
  EXPECT_EQ(w->Zoom(), 8);
  for (int i = 0; i < 3; ++i) w->CmZoomOut();
  EXPECT_EQ(w->Zoom(), 1);
  w->UpdateEnablers();
  EXPECT_FALSE(Enabled(*w, PreviewWindow::CM_ZOOMOUT));
  w->CmTwoPagesUp();
  w->UpdateEnablers();
  EXPECT_FALSE(Enabled(*w, PreviewWindow::CM_ZOOMIN));
  // Zoom in from two pages shows one page; zooming back out brings the
  // second page back.
  w->CmZoomIn();
  EXPECT_EQ(w->Page2(), nullptr);
  w->CmZoomOut();
  EXPECT_NE(w->Page2(), nullptr);
}

TEST_F(Preview, LandscapeAfterPrintSetup) {
  PagesPrintout p(info_, 4);
  auto w = Make(p);
  w->CmTwoPagesUp();
  int before = p.calculations;
  printer_->SetLandscape(true);
  w->PrinterChanged();
  EXPECT_TRUE(w->IsLandscape());
  EXPECT_EQ(w->Zoom(), 1);
  EXPECT_FALSE(w->TwoPages());
  EXPECT_EQ(w->Page2(), nullptr);
  EXPECT_EQ(p.calculations, before + 1);
  EXPECT_EQ(w->Pages().MaxPage, 4);
  w->UpdateEnablers();
  EXPECT_FALSE(Enabled(*w, PreviewWindow::CM_ZOOMIN));
  EXPECT_FALSE(Enabled(*w, PreviewWindow::CM_ZOOMOUT));
  EXPECT_FALSE(Enabled(*w, PreviewWindow::CM_TWOPAGES));
  EXPECT_GT(w->Page1()->width(), w->Page1()->height());
}

TEST_F(Preview, PagePaintingKeepsThePageBreaks) {
  PagesPrintout p(info_, 2);
  auto w = Make(p);
  EXPECT_EQ(p.calculations, 1);
  QImage img(400, 560, QImage::Format_RGB32);
  {
    QPainter painter(&img);
    w->Page1()->PaintOn(painter, img.size(), img.rect());
  }
  EXPECT_EQ(p.calculations, 1);
  int dark = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 1; x < img.width() - 1; ++x)
      if (qGray(img.pixel(x, y)) < 128) ++dark;
  EXPECT_GT(dark, 50);
  // A page the printout lacks is white.
  auto small = TPrintDC::MakeRecording(300, 300, TSize(100, 100));
  PreviewPage blank(nullptr, p, *small, TSize(100, 100), 9);
  QImage white(50, 50, QImage::Format_RGB32);
  {
    QPainter painter(&white);
    blank.PaintOn(painter, white.size(), white.rect());
  }
  EXPECT_EQ(white.pixel(25, 25), qRgb(255, 255, 255));
  // A failing printout shows its message instead of leaving the handler.
  p.fail = true;
  QImage failed(400, 560, QImage::Format_RGB32);
  QPainter painter(&failed);
  EXPECT_NO_THROW(w->Page1()->PaintOn(painter, failed.size(), failed.rect()));
}

class PdfPrint : public Preview {
 protected:
  void SetUp() override {
    Preview::SetUp();
    const char *base = std::getenv("BASTRA_TEST_TMP");
    dir_ = fs::path(base ? base : fs::temp_directory_path().string()) /
           (std::string("pdf-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(PdfPrint, PrintsToPdfWithoutAPrinter) {
  if (!printer_->PrintsToPdf()) GTEST_SKIP() << "a printer is installed";
  PagesPrintout p(info_, 3);
  std::string file = (dir_ / "report.pdf").string();
  printer_->SetPdfFile(file);
  ASSERT_TRUE(printer_->Print(nullptr, p, false)) << printer_->GetError();
  std::ifstream f(file, std::ios::binary);
  std::string head(5, '\0');
  f.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_FALSE(fs::exists(file + ".part"));
  EXPECT_EQ(p.calculations, 1);
}

TEST_F(PdfPrint, FailedPrintLeavesNoFile) {
  if (!printer_->PrintsToPdf()) GTEST_SKIP() << "a printer is installed";
  PagesPrintout p(info_, 2);
  p.fail = true;
  std::string file = (dir_ / "report.pdf").string();
  {
    std::ofstream old(file);
    old << "previous report";
  }
  printer_->SetPdfFile(file);
  EXPECT_THROW(printer_->Print(nullptr, p, false), std::runtime_error);
  EXPECT_FALSE(fs::exists(file + ".part"));
  std::ifstream f(file);
  std::string content((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "previous report");
}

// A PDF file's place taken by what is not a regular file (a FIFO, a link
// to one, a loop of links) is refused, naming the path; it stays what it
// was and nothing is left beside it.
TEST_F(PdfPrint, WhatIsNotARegularFileIsRefusedAndKept) {
  if (!printer_->PrintsToPdf()) GTEST_SKIP() << "a printer is installed";
  const fs::path fifo = dir_ / "pipe.pdf", toFifo = dir_ / "link.pdf", loopA = dir_ / "a.pdf", loopB = dir_ / "b.pdf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(fifo, toFifo);
  fs::create_symlink(loopB, loopA);
  fs::create_symlink(loopA, loopB);
  for (const fs::path &target : {fifo, toFifo, loopA}) {
    SCOPED_TRACE(target.string());
    PagesPrintout p(info_, 1);
    printer_->SetPdfFile(target.string());
    EXPECT_FALSE(printer_->Print(nullptr, p, false));
    EXPECT_NE(printer_->GetError().find(target.string() + " is not a regular file"), std::string::npos)
        << printer_->GetError();
  }
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_TRUE(fs::is_symlink(toFifo));
  EXPECT_TRUE(fs::is_symlink(loopA));
  EXPECT_TRUE(fs::is_symlink(loopB));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4);
}

// The PDF file is written as a document is saved: a link planted at any
// name beside the target is never followed and a FIFO there never opened;
// a link to a PDF is written through and kept; a read-only PDF is refused
// (as root too), naming it; the old PDF stays whole until the new one,
// complete, takes its name; and what a killed print left is removed by
// the next print of that name.
TEST_F(PdfPrint, ThePdfIsWrittenAsADocumentIsSaved) {
  if (!printer_->PrintsToPdf()) GTEST_SKIP() << "a printer is installed";
  // A file's first bytes: enough to tell a PDF from what was there.
  auto contents = [](const fs::path &f) {
    std::ifstream in(f, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
  };
  auto files = [this] {
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  };
  auto print = [this](const fs::path &target) {
    PagesPrintout p(info_, 1);
    printer_->SetPdfFile(target.string());
    return printer_->Print(nullptr, p, false);
  };
  const fs::path x = dir_ / "x.pdf";
  std::ofstream(dir_ / "victim.txt") << "victim";

  // A link where a fixed temporary name would be.
  fs::create_symlink("victim.txt", dir_ / "x.pdf.part");
  EXPECT_TRUE(print(x)) << printer_->GetError();
  EXPECT_EQ(contents(dir_ / "victim.txt"), "victim");
  EXPECT_TRUE(fs::is_symlink(dir_ / "x.pdf.part"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(x)));
  EXPECT_EQ(contents(x).substr(0, 5), "%PDF-");
  fs::remove(dir_ / "x.pdf.part");

  // A FIFO there. Should a print open it, a reader comes after a while, so
  // that the test fails rather than waits for good.
  const fs::path fifo = dir_ / "y.pdf.part";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::atomic<bool> printed{false};
  std::thread rescue([&] {
    for (int i = 0; i < 200 && !printed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (printed) return;
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    char buf[4096];
    while (fd >= 0 && !printed) {
      if (::read(fd, buf, sizeof buf) <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (fd >= 0) ::close(fd);
  });
  const bool fifoPrinted = print(dir_ / "y.pdf");
  printed = true;
  rescue.join();
  EXPECT_TRUE(fifoPrinted) << printer_->GetError();
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "y.pdf")));
  fs::remove(fifo);
  fs::remove(dir_ / "y.pdf");

  // A link to a PDF: written through, the link kept.
  fs::remove(x);
  std::ofstream(dir_ / "real.pdf") << "old";
  fs::create_symlink("real.pdf", x);
  EXPECT_TRUE(print(x)) << printer_->GetError();
  EXPECT_TRUE(fs::is_symlink(x));
  EXPECT_EQ(contents(dir_ / "real.pdf").substr(0, 5), "%PDF-");

  // A read-only PDF, through the link and itself.
  std::ofstream(dir_ / "real.pdf", std::ios::trunc) << "old";
  ASSERT_EQ(::chmod((dir_ / "real.pdf").c_str(), 0444), 0);
  for (const fs::path &target : {x, dir_ / "real.pdf"}) {
    EXPECT_FALSE(print(target)) << target;
    EXPECT_NE(printer_->GetError().find(target.string() + " is read-only"), std::string::npos)
        << printer_->GetError();
  }
  EXPECT_EQ(contents(dir_ / "real.pdf"), "old");
  ASSERT_EQ(::chmod((dir_ / "real.pdf").c_str(), 0644), 0);

  // The old PDF stays whole until the new one takes its name; a killed
  // print's temporary file (of a process that has ended) goes.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string left = ".real.pdf.saving-" + std::to_string(ended) + "-Ab12Cd";
  std::ofstream(dir_ / left) << "half a PDF";
  std::vector<std::string> seen;
  SetSaveStepHook([&](const std::string &step) { seen.push_back(step + ": " + contents(dir_ / "real.pdf").substr(0, 5)); });
  EXPECT_TRUE(print(x)) << printer_->GetError();
  SetSaveStepHook(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"temporary written: old", "replaced: %PDF-"}));
  EXPECT_EQ(files(), (std::set<std::string>{"victim.txt", "real.pdf", "x.pdf"}));
}

// With the prompt, the file is asked for through the prompter: a save
// dialog for PDF files that starts at the printer's file; a cancelled
// dialog prints nothing, an answered one prints to the file chosen.
TEST_F(PdfPrint, ThePromptAsksForTheFileAndPrintsToTheOneChosen) {
  if (!printer_->PrintsToPdf()) GTEST_SKIP() << "a printer is installed";
  TScriptedPrompter prompter;
  // A dialog of the toolkit's own would wait for a user: closed, it fails.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (QWidget *w = QApplication::activeModalWidget()) w->close();
  });
  guard.start(2000);
  PagesPrintout p(info_, 1);
  const std::string offered = (dir_ / "Quay wall.pdf").string();
  printer_->SetPdfFile(offered);
  EXPECT_FALSE(printer_->Print(nullptr, p, true)) << "cancelled";
  ASSERT_EQ(prompter.fileDialogs.size(), 1u);
  const TFileDialogRequest &asked = prompter.fileDialogs[0];
  EXPECT_TRUE(asked.save);
  EXPECT_EQ(asked.fileName, offered);
  EXPECT_EQ(fs::path(asked.directory), dir_);
  ASSERT_EQ(asked.types.size(), 1u);
  EXPECT_EQ(asked.types[0].patterns, "*.pdf");
  EXPECT_FALSE(fs::exists(offered));

  const std::string chosen = (dir_ / "chosen.pdf").string();
  prompter.fileAnswers.push_back({chosen});
  ASSERT_TRUE(printer_->Print(nullptr, p, true)) << printer_->GetError();
  EXPECT_TRUE(fs::is_regular_file(chosen));
  EXPECT_FALSE(fs::exists(offered));
  EXPECT_EQ(printer_->GetPdfFile(), chosen) << "the next print starts from it";
}

}  // namespace
