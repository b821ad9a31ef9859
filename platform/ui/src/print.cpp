#include "print.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <climits>

#include "prompter.h"
#include "savefile.h"
#include "uiconst.h"

std::unique_ptr<TPrintDC> TPrintDC::MakeRecording(int dpiX, int dpiY, TSize page) {
  return std::make_unique<TPrintDC>(std::make_unique<TRecordingSurface>(dpiX, dpiY, page));
}

int RunPrintout(TPrintout &printout, TPrintDC &dc, TSize pageSize, int first, int last,
                const std::function<void()> &newPage) {
  printout.SetPrintParams(&dc, pageSize);
  int minPage = 1, maxPage = 1, from = 1, to = 1;
  printout.GetDialogInfo(minPage, maxPage, from, to);
  printout.BeginPrinting();
  printout.BeginDocument(first, last, pfBoth);
  int printed = 0;
  for (int page = first; page <= last && printout.HasPage(page); ++page) {
    if (printed > 0 && newPage) newPage();
    TRect r(0, 0, pageSize.cx, pageSize.cy);
    printout.PrintPage(page, r, pfBoth);
    ++printed;
    if (page == INT_MAX) break;
  }
  printout.EndDocument();
  printout.EndPrinting();
  return printed;
}

bool TPrinter::HasPrinters() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

TPrinter::TPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  if (!HasPrinters()) printer_->setOutputFormat(QPrinter::PdfFormat);
  QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (docs.isEmpty() || !QDir(docs).exists()) docs = QDir::tempPath();
  pdfFile_ = (docs + "/report.pdf").toStdString();
}

TPrinter::~TPrinter() = default;

bool TPrinter::PrintsToPdf() const { return printer_->outputFormat() == QPrinter::PdfFormat; }

void TPrinter::SetPdfFile(const std::string &path) { pdfFile_ = path; }

QPrinter &TPrinter::GetQPrinter() const { return *printer_; }

bool TPrinter::IsAvailable() const { return printer_->isValid(); }

void TPrinter::TellError(QWidget *owner, const std::string &caption) const {
  if (!error_.empty()) ShowMessageBox(owner, error_, caption, MB_OK | MB_ICONEXCLAMATION);
}

std::unique_ptr<TPrintDC> TPrinter::MakeInfoDC() const {
  int dpi = printer_->resolution();
  return std::make_unique<TPrintDC>(MakeMeasuringSurface(dpi, dpi, GetPageSize()));
}

bool TPrinter::Setup(QWidget *parent) {
  QPageSetupDialog dlg(printer_.get(), parent);
  return dlg.exec() == QDialog::Accepted;
}

TSize TPrinter::GetPageSize() const {
  QRect r = printer_->pageLayout().paintRectPixels(printer_->resolution());
  return TSize(r.width(), r.height());
}

int TPrinter::GetResolution() const { return printer_->resolution(); }

bool TPrinter::IsLandscape() const {
  return printer_->pageLayout().orientation() == QPageLayout::Landscape;
}

void TPrinter::SetLandscape(bool landscape) {
  printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool TPrinter::Print(QWidget *parent, TPrintout &printout, bool prompt) {
  error_.clear();
  QPrinter &pr = *printer_;
  int first = 1, last = INT_MAX;
  const bool toPdf = PrintsToPdf();
  std::string target;  // the PDF file, when printing to one
  if (toPdf) {
    target = pdfFile_;
    if (prompt) {
      // Through the prompter, as every file dialog of the program.
      TFileDialogRequest request;
      request.owner = parent;
      request.save = true;
      request.caption = "Print to PDF file";
      request.types = {{"PDF files", "*.pdf"}};
      request.directory = QFileInfo(QString::fromStdString(pdfFile_)).absolutePath().toStdString();
      request.defaultExt = "pdf";
      request.fileName = pdfFile_;
      if (!RunFileDialog(request) || request.fileName.empty()) return false;
      target = request.fileName;
      pdfFile_ = target;
    }
  } else if (prompt) {
    QPrintDialog dlg(&pr, parent);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dlg.exec() != QDialog::Accepted) return false;
    if (pr.printRange() == QPrinter::PageRange) {
      first = std::max(1, pr.fromPage());
      last = std::max(first, pr.toPage());
    }
  }
  const QString title = QString::fromStdString(printout.GetTitle());
  pr.setDocName(title);

  // Paints every page on the device; false when the painter could not
  // start (started stays false), a new page could not be begun, or the
  // engine could not finish.
  bool started = false;
  auto paint = [&](QPaintDevice &device, const std::function<bool()> &newPage) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    started = true;
    bool pages = true;
    int dpi = pr.resolution();
    TPrintDC dc(MakePainterSurface(painter, dpi, dpi, GetPageSize()));
    try {
      RunPrintout(printout, dc, GetPageSize(), first, last, [&] { pages = newPage() && pages; });
    } catch (...) {
      painter.end();
      throw;
    }
    return painter.end() && pages;
  };

  if (!toPdf) {
    if (!paint(pr, [&pr] { return pr.newPage(); })) {
      error_ = started ? "Printing failed" : "Cannot start printing on " + pr.printerName().toStdString();
      return false;
    }
    return true;
  }
  // The PDF file is saved as a document is. What must not be replaced (not
  // a regular file, read-only) is refused before anything is painted. The
  // toolkit's PDF writer, which takes no notice of a write to a file that
  // fails (a full disk), writes into memory; its bytes are then saved,
  // every write checked, into a temporary file of the print's own beside
  // the file, which takes its name once complete.
  if (std::string refused = RefusedReplacing(target); !refused.empty()) {
    error_ = "Cannot write the PDF file " + target + ": " + refused;
    return false;
  }
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  {
    // The writer has the printer's page, margins and resolution, so that
    // it paints what the preview shows.
    QPdfWriter pdf(&bytes);
    pdf.setPdfVersion(pr.pdfVersion());
    pdf.setResolution(pr.resolution());
    pdf.setPageLayout(pr.pageLayout());
    pdf.setTitle(title);
    if (!pr.creator().isEmpty()) pdf.setCreator(pr.creator());
    if (!paint(pdf, [&pdf] { return pdf.newPage(); }) || bytes.data().isEmpty()) {
      error_ = "Cannot write the PDF file " + target + ": the PDF could not be made";
      return false;
    }
  }
  const std::string failure = SaveFileReplacing(target, bytes.data().toStdString());
  if (!failure.empty()) {
    error_ = "Cannot write the PDF file " + target + ": " + failure;
    return false;
  }
  return true;
}
