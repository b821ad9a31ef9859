// Report tables: titled columns, up to two title rows and body rows of
// cells, measured, broken over pages between rows and painted on a DC.
// Lengths are device units of the DC the report is laid out on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gdi.h"
#include "printable.h"

class TDC;
class Cell;
class TextCell;
class Table;

// Placement of text: one vertical and one horizontal bit; 0 on a cell
// means the column's.
enum Alignment : int {
  AlignNone = 0,
  AlignTop = 1,
  AlignMiddle = 2,
  AlignBottom = 4,
  AlignLeft = 0x10,
  AlignCentre = 0x20,
  AlignRight = 0x40
};
constexpr Alignment operator|(Alignment a, Alignment b) {
  return static_cast<Alignment>(static_cast<int>(a) | static_cast<int>(b));
}

// The ruled sides of a cell; 0 on a cell means the column's.
enum Border : int { BorderNone = 0, BorderTop = 1, BorderBottom = 2, BorderLeft = 4, BorderRight = 8 };
constexpr Border operator|(Border a, Border b) {
  return static_cast<Border>(static_cast<int>(a) | static_cast<int>(b));
}

class Column {
 public:
  // width: millimetres when fixed, else a relative weight.
  Column(int width, bool fixed, Alignment alignment, Border border)
      : width_(width), fixed_(fixed), alignment_(alignment), border_(border) {}

  int Width() const { return width_; }
  bool IsFixed() const { return fixed_; }
  int PixelWidth() const { return pixelWidth_; }
  void SetPixelWidth(int w) { pixelWidth_ = w; }
  Alignment GetAlignment() const { return alignment_; }
  Border GetBorder() const { return border_; }

 private:
  int width_;
  bool fixed_;
  int pixelWidth_ = 0;
  Alignment alignment_;
  Border border_;
};

class Row {
 public:
  explicit Row(Table *table);
  virtual ~Row();
  Row(const Row &) = delete;
  Row &operator=(const Row &) = delete;

  // A text or number cell in the next column.
  void AddNextText(const std::string &text);
  // value, precision and a classic stream format-flags word (0x10 dec,
  // 0x100 showpoint, 0x800 scientific, 0x1000 fixed, ...).
  void AddNextDouble(double value, int precision, long flags);
  // Appends a cell the caller made; the row owns it.
  void AddCell(Cell *cell);

  // The cell of an index; an index outside the cells is rejected with
  // the index-out-of-range error.
  Cell *GetCell(int index) const;
  int CellCount() const { return static_cast<int>(cells_.size()); }
  Table *GetTable() const { return table_; }
  void SetFont(TFont *font) { font_ = font; }
  TFont *GetFont() const { return font_; }
  int Height() const { return height_; }
  // Fixes the height (0 releases it).
  void SetHeight(int height) {
    height_ = height;
    fixedHeight_ = height != 0;
  }
  int PageEdge() const { return pageEdge_; }
  void SetPageEdge(int mark) { pageEdge_ = mark; }

  int CalculateHeight(TDC &dc);
  void Paint(Position &pos);

 private:
  std::vector<std::unique_ptr<Cell>> cells_;
  int pageEdge_ = 0;
  Table *table_;
  TFont *font_ = nullptr;
  int height_ = 0;
  bool fixedHeight_ = false;
};

class Table : public PrintableObject {
 public:
  // alwaysFromFirstRow: painted from the first row on any page (title
  // blocks, nested tables); extraRowSpacing: half a line added to every
  // computed row height.
  Table(const std::string &name, bool alwaysFromFirstRow = false, bool extraRowSpacing = false);
  ~Table() override;

  void Paint(Position &pos) override;
  void CalculateBreaks(Position &pos) override;
  int ObjectHeight(TDC &dc) override;
  int MinObjectHeight(TDC &dc) override;
  virtual void AddTitledColumn(const std::string &title, int width, bool fixed, Alignment alignment,
                               Border border);
  virtual void SetFont(TFont *font) { font_ = font; }
  virtual void CalculateColumnWidths(TDC &dc);
  virtual int NameHeight() { return nameHeight_; }
  virtual int CalculateNameHeight(TDC &dc);
  virtual void PrintName(Position &pos, bool continued);

  void AddColumn(Column *column);
  void AddColumnTitle(const std::string &title, Column *column);
  void AddColumnTitle(const std::string &title, int index);
  void AddMultipleTitle(const std::string &title, int first, int last);
  void AddRow(Row *row);
  void SetTitleFont(TFont *font);

  Column *GetColumn(int index) const;
  Row *GetRow(int index) const;
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  Row *MultipleTitleRow() const { return multiTitle_.get(); }
  Row *ColumnTitleRow() const { return columnTitle_.get(); }
  TFont *GetFont() const { return font_; }
  TFont *GetTitleFont() const { return titleFont_; }
  const std::string &Name() const { return name_; }
  bool HasExtraRowSpacing() const { return extraRowSpacing_; }
  bool AlwaysFromFirstRow() const { return alwaysFromFirstRow_; }

 private:
  void MoveDownTitles(Position &pos);

  std::unique_ptr<Row> multiTitle_;
  std::unique_ptr<Row> columnTitle_;
  std::vector<std::unique_ptr<Column>> columns_;
  std::vector<std::unique_ptr<Row>> rows_;
  TFont *font_ = nullptr;
  TFont *titleFont_ = nullptr;
  std::string name_;
  int nameHeight_ = 0;
  bool alwaysFromFirstRow_;
  bool extraRowSpacing_;
};

// The error texts of the report tables (corelib strings 39 to 44).
namespace TableStrings {
constexpr unsigned NoFont = 39;
constexpr unsigned InvalidWidth = 40;
constexpr unsigned WrongPage = 41;
constexpr unsigned ColumnTooWide = 42;
constexpr unsigned IndexOutOfRange = 43;
constexpr unsigned Continued = 44;
}  // namespace TableStrings
