// Printing: the printer's device context, the preview's device context,
// the printout protocol and the printer that drives it. With no printer
// installed, printing goes to a PDF file.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dc.h"

class QPrinter;
class QWidget;

// The size of the program's ordinary printed text, in points: the
// report's fonts unless the print settings choose others, and the labels
// a printed drawing writes in the DC's own font.
constexpr int PrintedTextPoints = 10;

// The device context of a printer (or of a PDF file, or a recording one in
// tests). Under a mapping mode its own font is the ordinary printed text,
// PrintedTextPoints, whatever the desktop's font: a document prints alike
// on every machine.
class TPrintDC : public TDC {
 public:
  explicit TPrintDC(std::unique_ptr<TDCSurface> surface) : TDC(std::move(surface)) {}
  // A DC over a painter on a printer.
  explicit TPrintDC(QPainter &painter) : TDC(painter) {}
  // A recording printer DC: resolution and page size in pixels.
  static std::unique_ptr<TPrintDC> MakeRecording(int dpiX, int dpiY, TSize page);

 protected:
  double OrdinaryTextPoints() const override { return PrintedTextPoints; }
};

// The preview's device context: it paints on the screen but stands for the
// printer: resolution, page size and font metrics are the printer's, and
// printer coordinates are mapped onto the page window by the surface.
class TPrintPreviewDC : public TPrintDC {
 public:
  // surface: the screen surface, already scaled from printer pixels to
  // the page window; printer: the DC it stands for.
  TPrintPreviewDC(std::unique_ptr<TDCSurface> surface, TPrintDC &printer)
      : TPrintDC(std::move(surface)), printer_(printer) {}
  TPrintDC &PrinterDC() const { return printer_; }

  // Conversions with the printer DC's own mapping.
  bool PrinterDPtoLP(TPoint *pts, int count = 1) const { return printer_.DPtoLP(pts, count); }
  bool PrinterLPtoDP(TPoint *pts, int count = 1) const { return printer_.LPtoDP(pts, count); }

 private:
  TPrintDC &printer_;
};

// Flags of BeginDocument and PrintPage.
constexpr unsigned pfGraphics = 1;
constexpr unsigned pfText = 2;
constexpr unsigned pfBoth = pfGraphics | pfText;

// A printout: the printer and the preview call it page by page.
class TPrintout {
 public:
  explicit TPrintout(const std::string &title) : title_(title) {}
  virtual ~TPrintout() = default;
  TPrintout(const TPrintout &) = delete;
  TPrintout &operator=(const TPrintout &) = delete;

  virtual void SetPrintParams(TPrintDC *dc, TSize pageSize) {
    dc_ = dc;
    pageSize_ = pageSize;
  }
  // First and last page, first and last selected page; the base knows of
  // one page.
  virtual void GetDialogInfo(int &minPage, int &maxPage, int &selFromPage, int &selToPage) {
    minPage = maxPage = selFromPage = selToPage = 1;
  }
  virtual void BeginPrinting() {}
  virtual void BeginDocument(int startPage, int endPage, unsigned flags) {}
  virtual bool HasPage(int page) { return page == 1; }
  virtual void PrintPage(int page, TRect &rect, unsigned flags) {}
  virtual void EndDocument() {}
  virtual void EndPrinting() {}

  const std::string &GetTitle() const { return title_; }
  TPrintDC *GetDC() const { return dc_; }
  TSize GetPageSize() const { return pageSize_; }

 private:
  std::string title_;
  TPrintDC *dc_ = nullptr;
  TSize pageSize_;
};

// Runs the printout protocol for the pages first..last on a DC: the page
// loop the printer and the PDF writer share. newPage is called between
// pages. Returns the number of pages printed.
int RunPrintout(TPrintout &printout, TPrintDC &dc, TSize pageSize, int first, int last,
                const std::function<void()> &newPage);

// The application's printer: its set-up (device, paper, orientation) and
// printing. Without an installed printer it prints to PDF files.
class TPrinter {
 public:
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter &) = delete;
  TPrinter &operator=(const TPrinter &) = delete;

  // Whether the system has a printer at all.
  static bool HasPrinters();
  // True while the output goes to a PDF file rather than to a printer.
  bool PrintsToPdf() const;
  // The PDF file of the next print without a dialog (a default in the
  // temporary folder until set).
  void SetPdfFile(const std::string &path);
  const std::string &GetPdfFile() const { return pdfFile_; }

  // The set-up dialog; false when cancelled.
  bool Setup(QWidget *parent);
  // Whether printing can start: the printer set up is one the system
  // has, or the output is a PDF file. A print that failed changes nothing
  // of it.
  bool IsAvailable() const;

  // Prints the printout; with prompt the print dialog (or, for PDF, a save
  // dialog) is shown first. False when cancelled or when it failed; the
  // reason is in GetError(). Printed to a PDF file, every error met while
  // the PDF is made or written fails the print, naming the file, and the
  // file at that name is left as it was.
  bool Print(QWidget *parent, TPrintout &printout, bool prompt);
  // Why the last print failed ("Cannot write the PDF file …: … is
  // read-only"); empty after one that printed or was cancelled.
  const std::string &GetError() const { return error_; }
  // Tells why the last print failed, in one warning box over owner with
  // the caption; nothing after one that printed or was cancelled. Every
  // command that prints tells its failure this way.
  void TellError(QWidget *owner, const std::string &caption) const;

  // Page size in pixels and resolution of the current set-up.
  TSize GetPageSize() const;
  int GetResolution() const;
  bool IsLandscape() const;
  void SetLandscape(bool landscape);

  // A DC that measures as the printer does (for laying out pages without
  // printing); needs a running application.
  std::unique_ptr<TPrintDC> MakeInfoDC() const;

  // The printer behind it, for the toolkit layer.
  QPrinter &GetQPrinter() const;

 private:
  std::unique_ptr<QPrinter> printer_;
  std::string pdfFile_;
  std::string error_;
};
