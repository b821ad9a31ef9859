// What a report prints: printable objects placed down the pages by a
// walking position, each recording the pages on which it begins or
// continues. Coordinates are device pixels from the page's top-left corner,
// y downwards; pages count from 1.
#pragma once

#include <memory>
#include <vector>

#include "geometry.h"

class TDC;
class TPrintDC;
class TablePrintout;

// One recorded page break of an object.
class TableBreak {
 public:
  TableBreak(int firstRow, int page, const TPoint &origin)
      : page_(page), firstRow_(firstRow), origin_(origin) {}
  int Page() const { return page_; }
  int FirstRow() const { return firstRow_; }
  const TPoint &Origin() const { return origin_; }

 private:
  int page_;
  int firstRow_;
  TPoint origin_;
};

// The cursor that walks down the pages while the pages are calculated and
// while one page is printed.
class Position {
 public:
  explicit Position(TablePrintout &printout);

  // Next page: below the top margin and the header height on page 1, the
  // continuation height on later pages.
  void ThrowPage();
  // The largest y an object may reach, and the printable width.
  int PageDepth() const;
  int PageWidth() const;

  int Page() const { return page_; }
  int X() const { return x_; }
  int Y() const { return y_; }
  bool IsTopOfPage() const { return topOfPage_; }
  TPrintDC &DC() const { return *dc_; }
  TablePrintout &Printout() const { return *printout_; }

  void SetPage(int page) { page_ = page; }
  void SetX(int x) { x_ = x; }
  void SetY(int y) {
    y_ = y;
    topOfPage_ = false;
  }
  void MoveDown(int dy) {
    y_ += dy;
    topOfPage_ = false;
  }
  void MoveRight(int dx) { x_ += dx; }

 private:
  TPrintDC *dc_;
  int x_;
  int y_;
  int page_ = 0;
  bool topOfPage_ = true;
  TablePrintout *printout_;
};

// The base of everything a report prints.
class PrintableObject {
 public:
  PrintableObject() = default;
  virtual ~PrintableObject();
  PrintableObject(const PrintableObject &) = delete;
  PrintableObject &operator=(const PrintableObject &) = delete;

  virtual void Paint(Position &pos);
  // Records where the object starts; derived classes then move the
  // position past what the object occupies.
  virtual void CalculateBreaks(Position &pos);
  virtual void SetWidth(int width) { width_ = width; }
  virtual int Width() { return width_; }
  virtual int StartsAtPage();
  virtual int EndsAtPage();
  virtual int ObjectHeight(TDC &dc) { return 0; }
  virtual int MinObjectHeight(TDC &dc) { return 0; }

  // An object that may not be broken keeps together.
  void SetBreakable(bool breakable) { keepTogether_ = !breakable; }
  void SetNewPage(bool newPage) { newPageBefore_ = newPage; }
  bool KeepsTogether() const { return keepTogether_; }
  bool NewPageBefore() const { return newPageBefore_; }

  const std::vector<std::unique_ptr<TableBreak>> &Breaks() const { return breaks_; }
  // The break recorded for a page, or null.
  const TableBreak *BreakOnPage(int page) const;

 protected:
  void AddBreak(int firstRow, int page, const TPoint &origin) {
    breaks_.push_back(std::make_unique<TableBreak>(firstRow, page, origin));
  }
  void ClearBreaks() { breaks_.clear(); }

 private:
  int width_ = -1;
  bool keepTogether_ = false;
  bool newPageBefore_ = false;
  std::vector<std::unique_ptr<TableBreak>> breaks_;
};
