// Helpers of the report-table tests: recording printer DCs and a printout
// with chosen header heights.
#pragma once

#include <memory>

#include "print.h"
#include "printinfo.h"
#include "tableprintout.h"

namespace printtest {

// A printout whose header and continuation heights the test chooses, and
// which counts its page calculations.
class TestPrintout : public TablePrintout {
 public:
  explicit TestPrintout(PrintInfo &info) : TablePrintout("Test", info) {}
  int header = 0;
  int continuation = 0;
  int calculations = 0;
  int CalculatePages() override {
    ++calculations;
    return TablePrintout::CalculatePages();
  }
  void CalculateHeaderHeight() override { headerHeight_ = header; }
  void CalculateContinuationHeight() override { continuationHeight_ = continuation; }
  // Painting reports the heights the pages were laid out with.
  int PrintHeader() override { return headerHeight_; }
  int PrintContinuation() override { return continuationHeight_; }
  void SetHeights(int h, int c) {
    headerHeight_ = header = h;
    continuationHeight_ = continuation = c;
  }
};

inline std::unique_ptr<TPrintDC> PrinterDC(int dpi, TSize page) {
  return TPrintDC::MakeRecording(dpi, dpi, page);
}

inline TRecordingSurface &Rec(TDC &dc) { return *dc.Recording(); }

// Character height 10: tmHeight 12, external leading 1, 5 per character.
inline LOGFONT Font(int charHeight) {
  LOGFONT lf;
  lf.lfFaceName = "Arial";
  lf.lfHeight = -charHeight;
  return lf;
}

}  // namespace printtest
