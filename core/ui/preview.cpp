/*
 * Shows a printout on screen as the printer would lay it out. A PreviewPage paints one page by
 * running the whole print sequence into a painter scaled from printer pixels to the widget.
 * PreviewWindow is the frame around one or two such pages: buttons and keys lead to Command, which
 * runs the matching Cm method and then refreshes the buttons. pages_, zoom_, twoPages_ and the
 * page widgets are the state those methods share. The printer DC must exist before the pages, and
 * the page count must be read before the page text and a second page are made.
 */
#include "preview.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "barrier.h"
#include "exceptions.h"
#include "qvndll.h"
#include "tableprintout.h"

// ---- page window --------------------------------------------------------------

PreviewPage::PreviewPage(QWidget *parent, TPrintout &printout, TPrintDC &printDC,
                         const TSize &pageSize, int page)
    : QWidget(parent), printout_(printout), printDC_(printDC), pageSize_(pageSize), page_(page) {
  // This promises Qt that every pixel gets painted; PaintOn keeps the promise by filling the whole
  // sheet first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPage::SetPageNumber(int page) {
  page_ = page;
  update();
}

void PreviewPage::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  PaintOn(painter, size(), event->rect());
}

void PreviewPage::PaintOn(QPainter &painter, const QSize &size, const QRect &clip) {
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  // An empty page or widget size would make the scale below infinite or zero, so the sheet just
  // stays white.
  if (pageSize_.cx <= 0 || pageSize_.cy <= 0 || size.isEmpty()) return;
  // A page 2480 units wide on a widget 620 pixels wide gives 0.25. The axes are scaled separately
  // because the widget's sides are rounded.
  double sx = static_cast<double>(size.width()) / pageSize_.cx;
  double sy = static_cast<double>(size.height()) / pageSize_.cy;
  try {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(sx, sy);
    // The surface reports the printer's resolution, not the screen's, so the printout computes the
    // same layout as on paper.
    PrintPreviewDC dc(MakePainterSurface(painter, printDC_.GetDeviceCaps(LOGPIXELSX),
                                         printDC_.GetDeviceCaps(LOGPIXELSY), pageSize_),
                      printDC_);
    // Each paint hands over its own DC, and does so before the printout is asked about its pages.
    printout_.SetPrintParams(&dc, pageSize_);
    // For a number the printout does not have, the sheet stays white; CreatePage2 relies on this
    // with page 0.
    if (printout_.HasPage(page_)) {
      printout_.BeginDocument(page_, page_, pfBoth);
      printout_.BeginPrinting();
      // The clip goes back to printer units, rounded outwards so that no edge is lost. At scale
      // 0.25, pixels 10 to 49 become 40 to 200; the 1 is added because QRect::right() is the last
      // pixel inside.
      TRect r(static_cast<int>(std::floor(clip.left() / sx)), static_cast<int>(std::floor(clip.top() / sy)),
              static_cast<int>(std::ceil((clip.right() + 1) / sx)),
              static_cast<int>(std::ceil((clip.bottom() + 1) / sy)));
      printout_.PrintPage(page_, r, pfBoth);
      printout_.EndPrinting();
      printout_.EndDocument();
    }
    // The scale has to be undone before the outline is drawn, which is in widget pixels.
    painter.restore();
  } catch (const std::exception &e) {
    // Nothing may leave a paint handler: the page shows what went wrong.
    painter.restore();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setPen(Qt::red);
    painter.drawText(QRect(QPoint(8, 8), size - QSize(16, 16)), Qt::TextWordWrap,
                     QString::fromStdString(e.what()));
  }
  // A pen of width 0 is always one pixel wide. It draws on the far edge of the rectangle, hence
  // the size less 1.
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
}

// ---- frame ------------------------------------------------------------------------

namespace {

// A missing or invalid drawing gives a transparent picture, so the button is still made.
QPixmap Glyph(int id) {
  auto bytes = QVNDLL::Instance()->LoadResource("bitmaps/" + std::to_string(id) + ".svg");
  QPixmap pm(20, 20);
  pm.fill(Qt::transparent);
  if (bytes) {
    QSvgRenderer svg(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
    if (svg.isValid()) {
      QPainter p(&pm);
      svg.render(&p);
    }
  }
  return pm;
}

// Status text and tooltip of a hint string ("status\ntooltip").
std::pair<QString, QString> Hint(int id) {
  QString s = QString::fromStdString(QVNDLL::Instance()->LoadString(static_cast<unsigned>(id)));
  int nl = s.indexOf('\n');
  // Without a line break the whole string is the status text and the tooltip is empty;
  // CreateSpeedBar then uses the status text as the button's caption.
  if (nl < 0) return {s, QString()};
  return {s.left(nl), s.mid(nl + 1)};
}

// Pixels per arrow step of the scroll bars, and the unit in which scrollRange_ is counted.
constexpr int kScrollUnit = 16;

}  // namespace

PreviewWindow::PreviewWindow(QWidget *parent, TPrinter *printer, TPrintout *printout,
                             const char *title)
    : QWidget(parent), printer_(printer), printout_(printout) {
  setWindowTitle(QString::fromUtf8(title ? title : ""));
  setAutoFillBackground(true);
  QPalette pal = palette();
  TColor bg = TColor::SysAppWorkspace();
  pal.setColor(QPalette::Window, QColor(bg.Red(), bg.Green(), bg.Blue()));
  setPalette(pal);
  // Only the DC and the page size are prepared here; the page widgets come in SetupWindow.
  BuildPrinterDC();
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  CreateSpeedBar();
  layout->addWidget(speedBar_);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(false);
  scroll_->setBackgroundRole(QPalette::Window);
  scroll_->viewport()->setPalette(pal);
  scroll_->viewport()->setAutoFillBackground(true);
  client_ = new QWidget;
  client_->setPalette(pal);
  client_->setAutoFillBackground(true);
  // The scroll area takes ownership of client_, which was made without a parent.
  scroll_->setWidget(client_);
  scroll_->verticalScrollBar()->setSingleStep(kScrollUnit);
  scroll_->horizontalScrollBar()->setSingleStep(kScrollUnit);
  // The frame takes the keys itself (see keyPressEvent).
  scroll_->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(scroll_, 1);
  if (parent) {
    // A window of its own over the parent's client area, one pixel higher:
    // x 0, y -1, the client's width and its height plus 1. Not a child of
    // the parent: the caller disables the main window while the preview
    // runs, and a child of a disabled window takes no input at all.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    const QRect client = parent->rect();
    setGeometry(QRect(parent->mapToGlobal(QPoint(0, -1)), QSize(client.width(), client.height() + 1)));
  } else {
    resize(900, 1000);
  }
}

PreviewWindow::~PreviewWindow() {
  // The pages are children of client_ but belong to page1_ and page2_. Deleted here, they leave
  // their parent's list before QWidget's destructor deletes the remaining children.
  page2_.reset();
  page1_.reset();
}

void PreviewWindow::BuildPrinterDC() {
  if (printer_) {
    printDC_ = printer_->MakeInfoDC();
    // The page is measured in the printer's own pixels, the unit in which PaintOn lets the
    // printout draw.
    pageSize_ = TSize(printDC_->GetDeviceCaps(HORZRES), printDC_->GetDeviceCaps(VERTRES));
  } else {
    // Without a printer the page is A4 at 300 pixels per inch.
    pageSize_ = TSize(2480, 3508);
    printDC_ = std::make_unique<TPrintDC>(MakeMeasuringSurface(300, 300, pageSize_));
  }
}

void PreviewWindow::CreateSpeedBar() {
  speedBar_ = new QToolBar(this);
  speedBar_->setIconSize(QSize(20, 20));
  QFont f = speedBar_->font();
  f.setPointSize(10);
  f.setBold(false);
  f.setItalic(false);
  speedBar_->setFont(f);
  pageText_ = new QLabel(speedBar_);
  pageText_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pageText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  pageText_->setMinimumWidth(QFontMetrics(f).averageCharWidth() * 10 + 8);
  pageText_->setStatusTip(Hint(ID_PAGETEXT).first);
  speedBar_->addWidget(pageText_);
  auto separator = [this](int px) {
    auto *w = new QWidget(speedBar_);
    w->setFixedWidth(px);
    speedBar_->addWidget(w);
  };
  // Every action is entered in actions_ under its command id, where the enablers and the keyboard
  // find it. The enabled states passed below suit page 1 at zoom 1, until UpdateEnablers sets the
  // real ones.
  auto button = [this](int id, bool enabled, bool checkable = false) {
    auto [status, tip] = Hint(id);
    QAction *a = speedBar_->addAction(QIcon(Glyph(id)), tip.isEmpty() ? status : tip);
    a->setToolTip(tip);
    a->setStatusTip(status);
    a->setEnabled(enabled);
    a->setCheckable(checkable);
    connect(a, &QAction::triggered, this, [this, id] { Command(id); });
    actions_[id] = a;
    return a;
  };
  separator(12);
  button(CM_FIRSTPAGE, false);
  button(CM_PREVPAGE, false);
  button(CM_NEXTPAGE, true);
  button(CM_LASTPAGE, true);
  separator(6);
  button(CM_ZOOMIN, true);
  button(CM_ZOOMOUT, false);
  separator(6);
  auto *group = new QActionGroup(this);
  group->setExclusive(true);
  // setChecked does not emit triggered, so no command runs while the bar is being built.
  group->addAction(button(CM_ONEPAGE, true, true))->setChecked(true);
  group->addAction(button(CM_TWOPAGES, true, true));
  separator(6);
  button(CM_PRINT, true);
  // UpdateEnablers does not touch this button: without a printer it stays disabled.
  button(CM_PRINTSETUP, printer_ != nullptr);
  separator(6);
  button(CM_CLOSE, true);
}

QAction *PreviewWindow::Action(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void PreviewWindow::Command(int id) {
  CallHandler(this, [this, id] {
    switch (id) {
      case CM_FIRSTPAGE: CmFirstPage(); break;
      case CM_PREVPAGE: CmPrevPage(); break;
      case CM_NEXTPAGE: CmNextPage(); break;
      case CM_LASTPAGE: CmLastPage(); break;
      case CM_ZOOMIN: CmZoomIn(); break;
      case CM_ZOOMOUT: CmZoomOut(); break;
      case CM_ONEPAGE: CmOnePageUp(); break;
      case CM_TWOPAGES: CmTwoPagesUp(); break;
      case CM_PRINT: CmFilePrint(); break;
      case CM_PRINTSETUP: CmFilePrintSetup(); break;
      case CM_CLOSE: EvClose(); break;
      default: break;
    }
  });
  // A command can change pages, zoom or page count, so the buttons are refreshed after each one.
  // This also holds for closing, since EvClose only hides the frame.
  UpdateEnablers();
}

void PreviewWindow::ReadPageCount() {
  if (!printout_) return;
  printout_->GetDialogInfo(pages_.MinPage, pages_.MaxPage, pages_.FromPage, pages_.ToPage);
  // Whatever range the printout proposes, the preview starts at page 1 with a single page. A
  // caller that wants two pages must call CreatePage2 afterwards.
  pages_.FromPage = pages_.ToPage = pages_.MinPage = 1;
  // The number of pages depends on the page size, so the parameters are set before the pages are
  // counted.
  printout_->SetPrintParams(printDC_.get(), pageSize_);
  if (auto *tp = dynamic_cast<TablePrintout *>(printout_)) pages_.MaxPage = tp->CalculatePages();
  // At least one page is assumed, which keeps FromPage and ToPage within the limits.
  if (pages_.MaxPage < 1) pages_.MaxPage = 1;
}

void PreviewWindow::SetupWindow() {
  if (!printout_) return;
  page1_ = std::make_unique<PreviewPage>(client_, *printout_, *printDC_, pageSize_, 1);
  page1_->SetPageNumber(1);
  page1_->show();
  // Must come before SetSpeedBar and UpdateEnablers, which both read MaxPage.
  ReadPageCount();
  SetLayoutMetrics();
  SetSpeedBar();
  UpdateEnablers();
}

// Margins and gaps are measured in eighths of this height: with a font 16 pixels high, 15 units
// make 30 pixels.
int PreviewWindow::LayoutUnit() const { return QFontMetrics(font()).height(); }

QRect PreviewWindow::Page1Rect() const {
  QSize client = scroll_->viewport()->size();
  double u = LayoutUnit() / 8.0;
  int margin = static_cast<int>(std::lround(15 * u));
  if (pageSize_.cx <= 0 || pageSize_.cy <= 0) return QRect();
  // A landscape page fills the client's width and ignores the zoom. The side ratio is a whole
  // percentage: for 3508 by 2480 it is 70, so a width of 840 gives a height of 588.
  if (IsLandscape()) {
    int w = std::max(1, client.width() - 2 * margin);
    int h = w * (pageSize_.cy * 100 / pageSize_.cx) / 100;
    return QRect(margin, margin, w, std::max(1, h));
  }
  // At zoom 1 this leaves 15 units free below the page. Each further zoom step adds 70 units to
  // the height, so the page grows but does not double. With units of 2 pixels and a client 1000
  // high, the height is 940 at zoom 1 and 1080 at zoom 2; the width follows at 70 percent for A4,
  // 658 and 756.
  int bottom = client.height() - static_cast<int>(std::lround((100 - (70 * zoom_ + 15)) * u));
  int h = std::max(1, bottom - margin);
  int w = h * (pageSize_.cx * 100 / pageSize_.cy) / 100;
  return QRect(margin, margin, std::max(1, w), h);
}

void PreviewWindow::PlacePages() {
  if (!page1_) return;
  QRect r1 = Page1Rect();
  page1_->setGeometry(r1);
  QSize client = scroll_->viewport()->size();
  int margin = (LayoutUnit() * 15 + 4) / 8;
  // The space needed is the page with a margin on both sides: a page of 658 by 940 at 30, 30 needs
  // 718 by 1000.
  QSize need(r1.right() + 1 + margin, r1.bottom() + 1 + margin);
  if (page2_) {
    // The second page has the size of the first and stands 30 units to its right, 60 pixels with a
    // 16-pixel font.
    int gap = static_cast<int>(std::lround(30 * LayoutUnit() / 8.0));
    QRect r2(r1.right() + 1 + gap, r1.top(), r1.width(), r1.height());
    page2_->setGeometry(r2);
    need = QSize(std::max(need.width(), r2.right() + 1 + margin), need.height());
  }
  // Never smaller than the viewport, so the background covers it; where it is larger, the scroll
  // area offers its bars.
  client_->resize(std::max(client.width(), need.width()), std::max(client.height(), need.height()));
}

void PreviewWindow::SetLayoutMetrics() {
  PlacePages();
  ResetScrollRange();
}

std::string PreviewWindow::PageText() const {
  // The numbers replace the "%d" of corelib's text in turn (the text is
  // never used as a format).
  const bool one = !page2_ || pages_.ToPage == pages_.FromPage;
  std::string text = QVNDLL::Instance()->LoadString(one ? CoreStrings::PageOf : CoreStrings::PagesOf);
  const int single[] = {pages_.FromPage, pages_.MaxPage};
  const int two[] = {pages_.FromPage, pages_.ToPage, pages_.MaxPage};
  if (one)
    for (int n : single) Exception::ReplacePlaceholder(text, "%d", std::to_string(n));
  else
    for (int n : two) Exception::ReplacePlaceholder(text, "%d", std::to_string(n));
  return text;
}

void PreviewWindow::SetSpeedBar() { pageText_->setText(QString::fromStdString(PageText())); }

void PreviewWindow::UpdatePageNumbers(PageData &pages) {
  if (page1_) page1_->SetPageNumber(pages.FromPage);
  if (page2_) page2_->SetPageNumber(pages.ToPage);
}

void PreviewWindow::CmFirstPage() {
  if (pages_.MinPage >= pages_.FromPage) return;
  // FromPage below ToPage means that two real pages are shown; they move as a pair, from 5 and 6
  // to 1 and 2.
  if (pages_.FromPage < pages_.ToPage) {
    pages_.FromPage = pages_.MinPage;
    pages_.ToPage = pages_.FromPage + 1;
  } else {
    pages_.FromPage = pages_.ToPage = pages_.MinPage;
  }
  UpdatePageNumbers(pages_);
  SetSpeedBar();
}

void PreviewWindow::CmPrevPage() {
  if (pages_.MinPage >= pages_.FromPage) return;
  // Two pages also move by one, not by a pair: 3 and 4 become 2 and 3.
  --pages_.FromPage;
  --pages_.ToPage;
  UpdatePageNumbers(pages_);
  SetSpeedBar();
}

void PreviewWindow::CmNextPage() {
  // The right-hand page sets the limit: with 4 and 5 of 5 there is no next page, although FromPage
  // is below the maximum.
  if (pages_.ToPage >= pages_.MaxPage) return;
  ++pages_.FromPage;
  ++pages_.ToPage;
  UpdatePageNumbers(pages_);
  SetSpeedBar();
}

void PreviewWindow::CmLastPage() {
  if (pages_.ToPage >= pages_.MaxPage) return;
  if (pages_.FromPage < pages_.ToPage) {
    // With two pages the last one stands on the right: 8 and 9 of 9.
    pages_.ToPage = pages_.MaxPage;
    pages_.FromPage = pages_.ToPage - 1;
  } else {
    pages_.FromPage = pages_.ToPage = pages_.MaxPage;
  }
  UpdatePageNumbers(pages_);
  SetSpeedBar();
}

void PreviewWindow::CmOnePageUp() {
  // twoPages_ records the chosen mode, page2_ whether the second page exists at the moment; the
  // two can differ while zoomed.
  twoPages_ = false;
  DeletePage2();
}

void PreviewWindow::CmTwoPagesUp() {
  twoPages_ = true;
  CreatePage2();
}

void PreviewWindow::CreatePage2() {
  if (!printout_) return;
  page2_.reset();
  page2_ = std::make_unique<PreviewPage>(client_, *printout_, *printDC_, pageSize_, 0);
  page2_->show();
  // A document of one page gets a white sheet beside it, and ToPage stays equal to FromPage.
  if (pages_.FromPage == pages_.MaxPage && pages_.FromPage < 2) {
    page2_->SetPageNumber(0);  // a white page
  } else if (pages_.FromPage == pages_.MaxPage) {
    // On the last page there is nothing to put on the right, so the pair moves back by one: 9 of 9
    // becomes 8 and 9. Both widgets need new numbers then.
    --pages_.FromPage;
    pages_.ToPage = pages_.FromPage + 1;
    UpdatePageNumbers(pages_);
  } else {
    pages_.ToPage = pages_.FromPage + 1;
    page2_->SetPageNumber(pages_.ToPage);
  }
  PlacePages();
  SetSpeedBar();
  ResetScrollRange();
}

void PreviewWindow::DeletePage2() {
  if (!page2_) return;
  page2_.reset();
  // Laid out again after the second page has gone, so that client_ can shrink to what one page
  // needs.
  PlacePages();
  pages_.ToPage = pages_.FromPage;
  SetSpeedBar();
  ResetScrollRange();
}

void PreviewWindow::CmZoomIn() {
  // The zoom takes the values 1, 2, 4 and 8.
  if (zoom_ < 8) zoom_ *= 2;
  scroll_->horizontalScrollBar()->setValue(0);
  scroll_->verticalScrollBar()->setValue(0);
  // Two pages are shown only at zoom 1. twoPages_ is left alone, so CmZoomOut can bring the second
  // page back.
  DeletePage2();
  SetLayoutMetrics();
  client_->update();
  SetSpeedBar();
  ResetScrollRange();
}

void PreviewWindow::CmZoomOut() {
  if (zoom_ > 1) zoom_ /= 2;
  scroll_->horizontalScrollBar()->setValue(0);
  scroll_->verticalScrollBar()->setValue(0);
  SetLayoutMetrics();
  // Back at zoom 1 the chosen mode applies again; at the other zooms one page is shown.
  if (zoom_ == 1 && twoPages_)
    CreatePage2();
  else
    DeletePage2();
  client_->update();
  SetSpeedBar();
  ResetScrollRange();
}

void PreviewWindow::ResetScrollRange() {
  // Two pages have no range to scroll.
  if (page2_ || !page1_) {
    scrollRange_ = TSize(0, 0);
    return;
  }
  int margin = (LayoutUnit() * 15 + 4) / 8;
  QSize client = scroll_->viewport()->size();
  int xr = std::max(0, page1_->width() + 2 * margin - client.width());
  int yr = std::max(0, page1_->height() + 2 * margin - client.height());
  // Counted in whole steps: a page 1080 high with margins of 30 in a client 1000 high exceeds it
  // by 140 pixels, which gives 8. The scroll bars themselves follow the size of client_, not this
  // value.
  scrollRange_ = TSize(xr / kScrollUnit, yr / kScrollUnit);
}

void PreviewWindow::CmFilePrintSetup() {
  if (!printer_) return;
  printer_->Setup(this);  // whatever its outcome, the pages are rebuilt
  PrinterChanged();
}

void PreviewWindow::PrinterChanged() {
  BuildPrinterDC();
  // The pages were made with the previous DC and page size, so they cannot be kept and are made
  // anew below.
  page2_.reset();
  page1_.reset();
  // Zoom and two pages are refused for landscape, so a mode left over from portrait is dropped.
  if (IsLandscape()) {
    twoPages_ = false;
    zoom_ = 1;
  }
  if (!printout_) return;
  page1_ = std::make_unique<PreviewPage>(client_, *printout_, *printDC_, pageSize_, 1);
  page1_->show();
  ReadPageCount();
  SetLayoutMetrics();
  // Needs the new page count and the first page's place, hence after both.
  if (twoPages_) CreatePage2();
  SetSpeedBar();
  // The mode may have changed without a click; setChecked updates the buttons without running
  // their commands.
  if (auto *a = Action(CM_ONEPAGE)) a->setChecked(!twoPages_);
  if (auto *a = Action(CM_TWOPAGES)) a->setChecked(twoPages_);
  UpdateEnablers();
}

void PreviewWindow::CmFilePrint() {
  if (!printout_) return;
  // Without a printer object there is nothing to print with: say so.
  if (!printer_) throw Exception(QVNDLL::Instance()->LoadString(CoreStrings::NoPrinter));
  // The print button works without a printer too, so that the user gets a message instead of a
  // dead button; a failed print job is reported by the printer object.
  if (!printer_->Print(this, *printout_, true)) printer_->TellError(this, windowTitle().toStdString());
  // The printout now holds the printer's page breaks; show them.
  if (page1_) page1_->update();
  if (page2_) page2_->update();
}

void PreviewWindow::EvClose() {
  result_ = 2;  // IDCANCEL: the modal run ends when the frame hides
  hide();
}

int PreviewWindow::Execute() {
  // The pages are made before the frame is shown; showEvent then places them by the real client
  // size.
  SetupWindow();
  // The preview is the one window that takes input while it runs, even
  // over a main window that its caller has disabled.
  if (isWindow()) {
    setWindowModality(Qt::ApplicationModal);
    setEnabled(true);
  }
  show();
  raise();
  activateWindow();
  setFocus();
  QEventLoop loop;
  inModal_ = true;
  struct Closer : QObject {
    QEventLoop *loop;
    bool eventFilter(QObject *, QEvent *e) override {
      // Both ways out end the loop: EvClose hides the frame, and the window system sends a close
      // event. Returning false lets the frame handle the event as usual.
      if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop->quit();
      return false;
    }
  } closer;
  closer.loop = &loop;
  installEventFilter(&closer);
  loop.exec();
  // The filter is a local object and is taken off before it goes.
  removeEventFilter(&closer);
  inModal_ = false;
  // A run that ended without setting a result counts as cancelled.
  return result_ ? result_ : 2;
}

// ---- enablers ---------------------------------------------------------------------

void PreviewWindow::CeFirstPage(TCommandEnabler &ce) { ce.Enable(pages_.FromPage != 1); }
// Comparing with 1 is enough, because ReadPageCount sets MinPage to 1.
void PreviewWindow::CePrevPage(TCommandEnabler &ce) { ce.Enable(pages_.FromPage != 1); }
void PreviewWindow::CeNextPage(TCommandEnabler &ce) { ce.Enable(pages_.ToPage != pages_.MaxPage); }
void PreviewWindow::CeLastPage(TCommandEnabler &ce) { ce.Enable(pages_.ToPage != pages_.MaxPage); }
// The second page stands beside a page that fits the client's height, which is so only at zoom 1
// in portrait.
void PreviewWindow::CeTwoPagesUp(TCommandEnabler &ce) { ce.Enable(zoom_ == 1 && !IsLandscape()); }
// With two pages up the user has to go back to one page before zooming in.
void PreviewWindow::CeZoomIn(TCommandEnabler &ce) { ce.Enable(zoom_ < 8 && !page2_ && !IsLandscape()); }
void PreviewWindow::CeZoomOut(TCommandEnabler &ce) { ce.Enable(zoom_ >= 2 && !IsLandscape()); }

void PreviewWindow::UpdateEnablers() {
  struct E {
    int id;
    void (PreviewWindow::*ce)(TCommandEnabler &);
  } enablers[] = {{CM_FIRSTPAGE, &PreviewWindow::CeFirstPage}, {CM_PREVPAGE, &PreviewWindow::CePrevPage},
                  {CM_NEXTPAGE, &PreviewWindow::CeNextPage},   {CM_LASTPAGE, &PreviewWindow::CeLastPage},
                  {CM_TWOPAGES, &PreviewWindow::CeTwoPagesUp}, {CM_ZOOMIN, &PreviewWindow::CeZoomIn},
                  {CM_ZOOMOUT, &PreviewWindow::CeZoomOut}};
  // Commands not listed in the table, such as printing and closing, keep the state they got in
  // CreateSpeedBar.
  for (const auto &e : enablers) {
    TCommandEnabler ce(e.id);
    (this->*e.ce)(ce);
    if (QAction *a = Action(e.id)) a->setEnabled(ce.IsEnabled());
  }
}

// ---- events -----------------------------------------------------------------------

void PreviewWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // A frame sized before it is shown has had no layout yet: its client
  // had no size when the pages were placed. Lay them out now.
  if (layout()) layout()->activate();
  SetLayoutMetrics();
}

void PreviewWindow::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // The page's size follows the viewport, so each resize places the pages anew; before SetupWindow
  // there is no page and nothing is moved.
  SetLayoutMetrics();
}

// The keyboard reaches the bar's commands: Page Up and Page Down turn the
// pages, Home and End go to the first and last, + and - zoom, Escape
// closes; the arrow keys scroll. A command its enabler refuses does
// nothing, as its greyed button.
void PreviewWindow::keyPressEvent(QKeyEvent *event) {
  int id = 0;
  switch (event->key()) {
    case Qt::Key_Escape: id = CM_CLOSE; break;
    case Qt::Key_PageUp: id = CM_PREVPAGE; break;
    case Qt::Key_PageDown: id = CM_NEXTPAGE; break;
    case Qt::Key_Home: id = CM_FIRSTPAGE; break;
    case Qt::Key_End: id = CM_LASTPAGE; break;
    case Qt::Key_Plus: id = CM_ZOOMIN; break;
    case Qt::Key_Minus: id = CM_ZOOMOUT; break;
    // The arrow keys have no action in the bar, so they move the scroll bar by one step and skip
    // the check below.
    case Qt::Key_Up: scroll_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Down: scroll_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case Qt::Key_Left: scroll_->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Right: scroll_->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    default: QWidget::keyPressEvent(event); return;
  }
  QAction *a = Action(id);
  if (a && a->isEnabled()) Command(id);
  event->accept();
}

void PreviewWindow::closeEvent(QCloseEvent *event) {
  // Closing through the window system sets the same result as the close button.
  EvClose();
  event->accept();
}
