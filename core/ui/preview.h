// The print preview: a frame over the main window's client area with a
// speed bar (page number, first, previous, next and last page, zoom in and
// out, one or two pages, print, print setup, close) and one or two page
// windows that paint the printout's pages as the printer would print them.
#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "print.h"
#include "window.h"

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;

// The preview's device context: draws on the screen for the printer.
class PrintPreviewDC : public TPrintPreviewDC {
 public:
  PrintPreviewDC(std::unique_ptr<TDCSurface> screen, TPrintDC &printer)
      : TPrintPreviewDC(std::move(screen), printer) {}
  ~PrintPreviewDC() override = default;
};

// The page numbers of the preview.
struct PageData {
  int FromPage = 0;  // shown in page 1
  int ToPage = 0;    // shown in page 2; FromPage while one page is shown
  int MinPage = 0;
  int MaxPage = 0;
};

// One page window.
class PreviewPage : public QWidget {
 public:
  PreviewPage(QWidget *parent, TPrintout &printout, TPrintDC &printDC, const TSize &pageSize, int page);
  void SetPageNumber(int page);
  int GetPageNumber() const { return page_; }
  // Paints the page on a painter over a widget of the given size.
  void PaintOn(QPainter &painter, const QSize &size, const QRect &clip);

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  TPrintout &printout_;
  TPrintDC &printDC_;
  TSize pageSize_;
  int page_;
};

class PreviewWindow : public QWidget {
 public:
  // Command ids of the speed bar.
  enum {
    CM_FIRSTPAGE = 24500,
    CM_PREVPAGE = 24501,
    CM_NEXTPAGE = 24502,
    CM_LASTPAGE = 24503,
    CM_ONEPAGE = 24504,
    CM_TWOPAGES = 24505,
    CM_CLOSE = 24506,
    ID_PAGETEXT = 24507,
    CM_ZOOMIN = 24508,
    CM_ZOOMOUT = 24509,
    CM_PRINT = 24510,
    CM_PRINTSETUP = 24511
  };

  // parent: the main window, whose client area the preview covers (may be
  // null); printer and printout must outlive the preview.
  PreviewWindow(QWidget *parent, TPrinter *printer, TPrintout *printout, const char *title);
  // Over a window of the program; the data window is the window whose
  // contents are previewed (kept, not used).
  PreviewWindow(TWindow *parent, TPrinter *printer, TPrintout *printout, TWindow *dataWindow,
                const char *title)
      : PreviewWindow(parent ? parent->GetHandle() : nullptr, printer, printout, title) {
    dataWindow_ = dataWindow;
  }
  TWindow *DataWindow() const { return dataWindow_; }
  ~PreviewWindow() override;

  // Creates page 1, reads the page count and lays the page out.
  void SetupWindow();
  // Runs the preview until it is closed; answers the close code (2).
  int Execute();

  void CmFirstPage();
  void CmPrevPage();
  void CmNextPage();
  void CmLastPage();
  void CmZoomIn();
  void CmZoomOut();
  void CmOnePageUp();
  void CmTwoPagesUp();
  void CmFilePrintSetup();
  // Prints through the printer; without a printer object it throws
  // Exception saying so (the command barrier shows it). A derived preview
  // may print something else.
  virtual void CmFilePrint();
  void EvClose();
  void CeFirstPage(TCommandEnabler &ce);
  void CePrevPage(TCommandEnabler &ce);
  void CeNextPage(TCommandEnabler &ce);
  void CeLastPage(TCommandEnabler &ce);
  void CeTwoPagesUp(TCommandEnabler &ce);
  void CeZoomIn(TCommandEnabler &ce);
  void CeZoomOut(TCommandEnabler &ce);

  void SetLayoutMetrics();
  void SetSpeedBar();
  void UpdatePageNumbers(PageData &pages);
  void CreatePage2();
  void DeletePage2();
  void ResetScrollRange();

  // State, for the frame's users and tests.
  const PageData &Pages() const { return pages_; }
  int Zoom() const { return zoom_; }
  bool TwoPages() const { return twoPages_; }
  bool IsLandscape() const { return pageSize_.cx > pageSize_.cy; }
  PreviewPage *Page1() const { return page1_.get(); }
  PreviewPage *Page2() const { return page2_.get(); }
  const TSize &PageSize() const { return pageSize_; }
  std::string PageText() const;
  // The scroll range in scroller units (16 pixels).
  TSize ScrollRange() const { return scrollRange_; }
  QAction *Action(int id) const;
  // Runs every enabler and applies its answer to the speed bar.
  void UpdateEnablers();
  // Picks up a changed printer set-up (after a set-up dialog).
  void PrinterChanged();

 protected:
  TPrinter *Printer() const { return printer_; }
  TPrintout *Printout() const { return printout_; }
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

 private:
  void CreateSpeedBar();
  void BuildPrinterDC();
  void ReadPageCount();
  // The height of the frame's font; a layout unit is an eighth of it.
  int LayoutUnit() const;
  QRect Page1Rect() const;
  void PlacePages();
  void Command(int id);

  TPrinter *printer_;
  TPrintout *printout_;
  TWindow *dataWindow_ = nullptr;
  std::unique_ptr<TPrintDC> printDC_;
  TSize pageSize_;
  QToolBar *speedBar_ = nullptr;
  QLabel *pageText_ = nullptr;
  QScrollArea *scroll_ = nullptr;
  QWidget *client_ = nullptr;
  std::unique_ptr<PreviewPage> page1_;
  std::unique_ptr<PreviewPage> page2_;
  std::map<int, QAction *> actions_;
  int zoom_ = 1;
  bool twoPages_ = false;
  PageData pages_;
  TSize scrollRange_;
  bool inModal_ = false;
  int result_ = 0;
};
