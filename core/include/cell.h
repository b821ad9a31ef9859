// The cells of a report table's rows: plain, text, number, picture and
// nested-table cells.
#pragma once

#include <ios>
#include <memory>
#include <string>
#include <vector>

#include "gdi.h"
#include "geometry.h"
#include "table.h"

class TDC;
class Position;

class Cell {
 public:
  // A cell of the row and column; it does not add itself to the row.
  Cell(Row &row, Column &column) : row_(row), column_(column) {}
  virtual ~Cell();
  Cell(const Cell &) = delete;
  Cell &operator=(const Cell &) = delete;

  // The height the text needs at the cell's width (0 for size to fit).
  virtual int Height(TDC &dc);
  // Border, then text; moves the position right by the cell's width.
  virtual void Paint(Position &pos);
  virtual std::string FormatData() { return std::string(); }
  virtual void DrawBorder(Position &pos);

  // The column's width plus those of the rest of its span.
  int GetCellWidth() const;
  // Selects the cell's own font, else the row's, else the table's; throws
  // the no-font error when there is none.
  void SelectFont(TDC &dc);
  // Adds the DrawText flags of the effective alignment.
  void TranslateAlignment(unsigned &flags) const;
  // Draws the text with the largest font of the shrinking series that
  // lets it fit the box.
  void SizeToFit(TDC &dc, const TRect &box);
  // Breaks a text into words and line-end markers; true when no word is
  // wider than size.cx and the lines fit into size.cy.
  bool MakeLines(TDC &dc, std::string text, std::vector<std::string> &lines, const TSize &size);
  void WriteLines(TDC &dc, std::vector<std::string> &lines, const TRect &box);

  void SetBorder(Border b) { border_ = b; }
  Border GetBorder() const { return border_; }
  void SetAlignment(Alignment a) { alignment_ = a; }
  Alignment GetAlignment() const { return alignment_; }
  void SetNextInSpan(Cell *next) { next_ = next; }
  Cell *NextInSpan() const { return next_; }
  void SetSizeToFit(bool s) { sizeToFit_ = s; }
  bool IsSizeToFit() const { return sizeToFit_; }
  void SetFont(TFont *font) { font_ = font; }
  int Margin() const { return margin_; }
  // The margin at the left and right of the text on a device: the margin,
  // but half a millimetre at least.
  int SideMargin(const TDC &dc) const;

  Row &GetRow() const { return row_; }
  Column &GetColumn() const { return column_; }

  // The line-end marker of a line list.
  static const std::string LineEnd;

 protected:
  // The effective font, or null.
  TFont *EffectiveFont() const;

 private:
  Row &row_;
  Column &column_;
  TFont *font_ = nullptr;
  Alignment alignment_ = AlignNone;
  Border border_ = BorderNone;
  int margin_ = 4;
  Cell *next_ = nullptr;
  bool sizeToFit_ = false;
};

class TextCell : public Cell {
 public:
  TextCell(Row &row, Column &column, const std::string &text) : Cell(row, column), text_(text) {}
  ~TextCell() override;
  // The text, every tab replaced by three blanks.
  std::string FormatData() override;
  void SetText(const std::string &text) { text_ = text; }
  const std::string &Text() const { return text_; }

 private:
  std::string text_;
};

class DoubleCell : public Cell {
 public:
  DoubleCell(Row &row, Column &column, double value, int precision, long flags)
      : Cell(row, column), value_(value), precision_(precision), flags_(flags) {}
  ~DoubleCell() override;
  // The number as a classic stream writes it under the precision and the
  // whole flags word.
  std::string FormatData() override;

  // The classic stream format flags and their standard-stream meanings.
  static std::ios_base::fmtflags MapFlags(long classic);

 private:
  double value_;
  int precision_;
  long flags_;
};

class DibCell : public Cell {
 public:
  DibCell(Row &row, Column &column, TDib *dib) : Cell(row, column), dib_(dib) {}
  ~DibCell() override;
  void SetDib(TDib *dib);
  TDib *GetDib() const { return dib_.get(); }
  int Height(TDC &dc) override;
  void Paint(Position &pos) override;

 private:
  std::unique_ptr<TDib> dib_;
};

class TableCell : public Cell {
 public:
  TableCell(Row &row, Column &column, Table *table) : Cell(row, column), table_(table) {}
  ~TableCell() override;
  // Takes over the table, which is then never split and starts no page.
  void SetTable(Table *table);
  Table *GetTable() const { return table_.get(); }
  int Height(TDC &dc) override;
  void Paint(Position &pos) override;

 private:
  std::unique_ptr<Table> table_;
};
