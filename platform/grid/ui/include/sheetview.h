// The Qt view of a sheet: column letters and row numbers, the fixed rows
// and columns that stay while the rest scrolls, hidden rows and columns left
// out, fills, borders, number colours, and the user's selection of cells,
// whole rows and whole columns. Ctrl+C copies the selection as tab-separated
// text. A click fires the sheet's event 0x40B (the owner takes the focus).
//
// The view paints only what is on screen: one screen costs the same at 100
// rows as at a million.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>

#include "sheet.h"

namespace grid {

class SheetView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit SheetView(QWidget *parent = nullptr);
  ~SheetView() override;

  // Shows a sheet (not owned; nullptr shows none). The view measures texts
  // for fitted widths and owns the clipboard of the sheet's Copy.
  void SetSheet(Sheet *sheet);
  Sheet *GetSheet() const { return sheet_; }

  // Where a cell is drawn, in viewport pixels; empty when it is hidden or
  // off screen.
  QRect CellRect(int row, int col) const;
  // The pixel size of a column's width (1/256 of a digit) and of a row's
  // height (twips).
  int WidthPixels(int width) const;
  int HeightPixels(int height) const;
  // The first scrolling row and column on screen.
  int TopScrollRow() const;
  int LeftScrollCol() const;

  static constexpr int kClickEvent = 0x40B;

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void scrollContentsBy(int dx, int dy) override;
  void changeEvent(QEvent *event) override;

 private:
  struct Hit {
    int row = -1, col = -1;  // 0: a heading
  };
  struct Line {
    int index, pos, size;
  };
  void Attach();
  void Detach();
  void UpdateScrollBars();
  void FollowTopRow();
  int FrozenRows() const;
  int FrozenCols() const;
  std::vector<Line> VisibleRows() const;
  std::vector<Line> VisibleCols() const;
  Hit HitTest(const QPoint &p) const;
  void SelectTo(const Hit &hit);
  int DigitPixels() const;
  // The width of a shown text in whole pixels, as the font measures it. A
  // number's text (digits, point, minus) is the sum of its characters'
  // advances, rounded, when the font was found to measure such texts so (no
  // kerning between them): a table of thousands of numbers is fitted
  // without shaping each one.
  int TextPixels(const std::string &text) const;
  void MeasureNumberCharacters() const;

  Sheet *sheet_ = nullptr;
  mutable QFont measuredFont_;
  mutable bool measured_ = false, additive_ = false;
  mutable double advance_[128] = {};
  int headerWidth_ = 0, headerHeight_ = 0;
  Hit anchor_;
  bool dragging_ = false, adding_ = false;
  unsigned followedRequests_ = 0;
};

// The letters of a column as a spreadsheet names it: A … Z, AA, AB, …
QString ColumnLetters(int col);

}  // namespace grid
