// The printout of every report: an ordered list of printable objects laid
// down the pages between the margins, with a header block on page 1 and a
// continuation block on later pages that a derived printout paints.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "gdi.h"
#include "print.h"
#include "printable.h"
#include "printinfo.h"

class TablePrintout : public TPrintout {
 public:
  TablePrintout(const char *title, PrintInfo &info);
  ~TablePrintout() override;

  void SetPrintParams(TPrintDC *dc, TSize pageSize) override;
  void BeginPrinting() override;
  bool HasPage(int page) override;
  void PrintPage(int page, TRect &rect, unsigned flags) override;

  // The header and continuation blocks: paint at the current position and
  // return their heights. The base paints nothing.
  virtual int PrintHeader();
  virtual int PrintContinuation();
  // The largest y on a page, and the printable width, in pixels.
  virtual int PageDepth();
  virtual int PageWidth();
  // Sets up, lays out every object on the pages and returns the page count.
  virtual int CalculatePages();
  virtual void CalculateHeaderHeight();
  virtual void CalculateContinuationHeight();
  // New fonts and margins from the print settings; the objects of the
  // previous set-up are deleted. A derived printout calls this first and
  // then adds its objects.
  virtual void SetupData();
  virtual void SetupHeader();

  // Margins in millimetres: left, right, top, bottom.
  void SetMargins(int left, int right, int top, int bottom);
  // Appends an object; the printout owns it from then on. Objects added
  // while the printout sets itself up belong to that set-up and are
  // replaced by the next one; objects added at any other time stay.
  void AddObject(PrintableObject *object);
  // Puts a position at the start of a page, below its header block.
  void SetupPage(Position &pos, int page);
  // Moves the current position down by the gap between objects.
  void AddObjectSpace();
  int PixelsFromMMX(int mm) const;
  int PixelsFromMMY(int mm) const;

  int LeftMargin() const { return leftMargin_; }
  int RightMargin() const { return rightMargin_; }
  int TopMargin() const { return topMargin_; }
  int BottomMargin() const { return bottomMargin_; }
  int PageCount() const { return pageCount_; }
  bool PagesCalculated() const { return pagesCalculated_; }
  int HeaderHeight() const { return headerHeight_; }
  int ContinuationHeight() const { return continuationHeight_; }
  int ObjectSpacing() const { return objectSpacing_; }
  std::size_t ObjectCount() const { return objects_.size(); }
  PrintInfo &GetPrintInfo() const { return info_; }

  // The fonts of the current set-up (null before the first).
  TFont *HeaderFontPtr() const { return headerFont_.get(); }
  TFont *TitleFontPtr() const { return titleFont_.get(); }
  TFont *TableFontPtr() const { return tableFont_.get(); }
  TFont *SmallFontPtr() const { return smallFont_.get(); }

 protected:
  // The walking position during CalculatePages and PrintPage, else null.
  std::unique_ptr<Position> position;
  int objectSpacing_ = 0;
  int headerHeight_ = 0;
  int continuationHeight_ = 0;
  std::unique_ptr<TFont> headerFont_, titleFont_, tableFont_, smallFont_;

 private:
  struct Entry {
    std::unique_ptr<PrintableObject> object;
    bool fromSetup;
  };

  int leftMargin_ = 10;
  int rightMargin_ = 10;
  int topMargin_ = 10;
  int bottomMargin_ = 10;
  int pageCount_ = 1;
  std::list<Entry> objects_;
  bool pagesCalculated_ = false;
  bool settingUp_ = false;
  PrintInfo &info_;
};
