/*
 * Lays out a sequence of printable objects down the pages and prints them page by page.
 * SetPrintParams supplies the DC, BeginPrinting recalculates the pages if they are out of date,
 * and PrintPage then paints the objects that lie on the page asked for. Calculating and painting
 * both move a Position downwards, which exists only during such a pass, and leave the same space
 * between objects.
 */
#include "tableprintout.h"

#include "qvndll.h"

TablePrintout::TablePrintout(const char *title, PrintInfo &info)
    : TPrintout(title ? title : ""), info_(info) {}

TablePrintout::~TablePrintout() = default;

// The result is cut to whole pixels: 20 mm at 300 pixels per inch is 236.22, so 236. Without a DC
// the resolution counts as 0, and so does the result.
int TablePrintout::PixelsFromMMX(int mm) const {
  // 1/25.4 as the single-precision number it always was; the product in
  // extended precision, resolution times millimetres first.
  int res = GetDC() ? GetDC()->GetDeviceCaps(LOGPIXELSX) : 0;
  long double v = static_cast<long double>(static_cast<long long>(res) * mm) *
                  static_cast<long double>(0.03937007933143675);
  return static_cast<int>(v);
}

int TablePrintout::PixelsFromMMY(int mm) const {
  int res = GetDC() ? GetDC()->GetDeviceCaps(LOGPIXELSY) : 0;
  long double v = static_cast<long double>(static_cast<long long>(res) * mm) *
                  static_cast<long double>(0.03937007933143675);
  return static_cast<int>(v);
}

void TablePrintout::SetMargins(int left, int right, int top, int bottom) {
  leftMargin_ = left;
  rightMargin_ = right;
  topMargin_ = top;
  bottomMargin_ = bottom;
}

// Takes ownership; null is ignored. The entry remembers whether a set-up was running, which
// decides if the next SetupData drops it.
void TablePrintout::AddObject(PrintableObject *object) {
  if (!object) return;
  objects_.push_back(Entry{std::unique_ptr<PrintableObject>(object), settingUp_});
}

int TablePrintout::PrintHeader() { return headerHeight_; }
int TablePrintout::PrintContinuation() { return PrintHeader(); }

// A y position counted from the top of the page, not the height between the margins: 3508 pixels
// with a bottom margin of 236 give 3272.
int TablePrintout::PageDepth() { return GetPageSize().cy - PixelsFromMMY(bottomMargin_); }

int TablePrintout::PageWidth() {
  return GetPageSize().cx - PixelsFromMMX(leftMargin_) - PixelsFromMMX(rightMargin_);
}

void TablePrintout::CalculateHeaderHeight() { headerHeight_ = 0; }
void TablePrintout::CalculateContinuationHeight() { continuationHeight_ = 0; }
void TablePrintout::SetupHeader() {}

void TablePrintout::SetupData() {
  int res = GetDC() ? GetDC()->GetDeviceCaps(LOGPIXELSY) : 0;
  headerFont_.reset(info_.GetFont(PrintInfo::HeaderFont, res));
  titleFont_.reset(info_.GetFont(PrintInfo::TitleFont, res));
  tableFont_.reset(info_.GetFont(PrintInfo::TableFont, res));
  smallFont_.reset(info_.GetFont(PrintInfo::SmallFont, res));
  SetMargins(info_.LeftMargin(), info_.RightMargin(), info_.TopMargin(), info_.BottomMargin());
  // Only the objects of the previous set-up go: objects added to the
  // printout from outside a set-up are kept.
  objects_.remove_if([](const Entry &e) { return e.fromSetup; });
  SetupHeader();
}

int TablePrintout::CalculatePages() {
  // Everything that measures needs the DC of a SetPrintParams call.
  if (!GetDC()) throw TXOwl(QVNDLL::Instance()->LoadString(CoreStrings::NoLayoutDC));
  {
    // Objects added while the (derived) set-up runs belong to this set-up.
    struct Flag {
      bool &f;
      // The destructor clears the flag even if SetupData throws; otherwise objects added later
      // from outside would be dropped at the next set-up.
      explicit Flag(bool &b) : f(b) { f = true; }
      ~Flag() { f = false; }
    } flag(settingUp_);
    SetupData();
  }
  position = std::make_unique<Position>(*this);
  TPrintDC &dc = *GetDC();
  if (tableFont_) dc.SelectObject(*tableFont_);
  TEXTMETRIC tm;
  dc.GetTextMetrics(tm);
  // One text line is left after an object. PrintPage uses the value stored here.
  objectSpacing_ = tm.tmHeight + tm.tmExternalLeading;
  dc.RestoreFont();
  CalculateHeaderHeight();
  CalculateContinuationHeight();
  position->ThrowPage();
  for (auto &e : objects_) {
    e.object->CalculateBreaks(*position);
    AddObjectSpace();
  }
  pageCount_ = position->Page();
  pagesCalculated_ = true;
  position.reset();
  return pageCount_;
}

void TablePrintout::SetPrintParams(TPrintDC *dc, TSize pageSize) {
  // A preview DC keeps the pages already calculated. Any other DC, and null too, makes
  // BeginPrinting calculate them again.
  if (!dynamic_cast<TPrintPreviewDC *>(dc)) pagesCalculated_ = false;
  TPrintout::SetPrintParams(dc, pageSize);
}

void TablePrintout::BeginPrinting() {
  if (!pagesCalculated_) CalculatePages();
}

bool TablePrintout::HasPage(int page) { return page >= 1 && page <= pageCount_; }

void TablePrintout::PrintPage(int page, TRect &, unsigned) {
  if (!GetDC()) throw TXOwl(QVNDLL::Instance()->LoadString(CoreStrings::NoPrintDC));
  position = std::make_unique<Position>(*this);
  SetupPage(*position, page);
  for (auto &e : objects_) {
    PrintableObject &o = *e.object;
    // The objects follow each other in page order, so the first one that starts after this page
    // ends the loop, while those that ended earlier are merely skipped.
    if (page < o.StartsAtPage()) break;
    if (page > o.EndsAtPage()) continue;
    o.Paint(*position);
    AddObjectSpace();
  }
  position.reset();
}

void TablePrintout::SetupPage(Position &pos, int page) {
  // Table::Paint finds its break by this page number, so it must be set before any object is
  // painted.
  pos.SetPage(page);
  pos.SetX(PixelsFromMMX(leftMargin_));
  int h = page == 1 ? PrintHeader() : PrintContinuation();
  pos.SetY(PixelsFromMMY(topMargin_) + h);
}

void TablePrintout::AddObjectSpace() {
  if (position) position->MoveDown(objectSpacing_);
}
