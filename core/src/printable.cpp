/*
 * Places printable objects on pages: Position carries the current page and point, and
 * CalculateBreaks moves it to a new page when needed, then records where the object starts.
 */
#include "printable.h"

#include "tableprintout.h"

Position::Position(TablePrintout &printout)
    : dc_(printout.GetDC()),
      x_(printout.PixelsFromMMX(printout.LeftMargin())),
      y_(printout.PixelsFromMMY(printout.TopMargin())),
      printout_(&printout) {}

void Position::ThrowPage() {
  // Raised first, since page 1 leaves room for the header height and other pages for the
  // continuation height.
  ++page_;
  x_ = printout_->PixelsFromMMX(printout_->LeftMargin());
  y_ = printout_->PixelsFromMMY(printout_->TopMargin()) +
       (page_ == 1 ? printout_->HeaderHeight() : printout_->ContinuationHeight());
  topOfPage_ = true;
}

int Position::PageDepth() const { return printout_->PageDepth(); }
int Position::PageWidth() const { return printout_->PageWidth(); }

PrintableObject::~PrintableObject() = default;

void PrintableObject::Paint(Position &) {}

void PrintableObject::CalculateBreaks(Position &pos) {
  ClearBreaks();
  int h = ObjectHeight(pos.DC());
  // An object already at the top of a page is never moved, which avoids blank pages before one
  // that is too tall. With Y 900, depth 1000, height 300 and minimum 50, keepTogether_ moves it
  // (1200), otherwise it stays (950).
  if (!pos.IsTopOfPage()) {
    if (newPageBefore_) {
      pos.ThrowPage();
    } else if (keepTogether_) {
      if (pos.Y() + h > pos.PageDepth()) pos.ThrowPage();
    } else {
      int m = MinObjectHeight(pos.DC());
      if (pos.Y() + m > pos.PageDepth()) pos.ThrowPage();
    }
  }
  AddBreak(0, pos.Page(), TPoint(pos.X(), pos.Y()));
}

int PrintableObject::StartsAtPage() { return breaks_.empty() ? 0 : breaks_.front()->Page(); }
int PrintableObject::EndsAtPage() { return breaks_.empty() ? 0 : breaks_.back()->Page(); }

const TableBreak *PrintableObject::BreakOnPage(int page) const {
  for (const auto &b : breaks_)
    if (b->Page() == page) return b.get();
  return nullptr;
}
