/*
 * Measures and paints the cells of a printed table: wrapped text, formatted numbers, pictures and
 * nested tables. Height gives the space a cell asks for at its width, and Paint draws the border
 * and content at the current Position and then moves it right by that width, ready for the next
 * cell. Text cells differ only in FormatData, which both measuring and painting call. A cell set
 * to size-to-fit works the other way round: it asks for no height and shrinks its font until the
 * text fits the row.
 */
#include "cell.h"

#include <algorithm>
#include <sstream>

#include "dc.h"
#include "exceptions.h"
#include "print.h"
#include "quantity.h"
#include "qvndll.h"

// Doubles as the line break marker in the lists of MakeLines. No word can equal it, because words
// are cut at both of its characters.
const std::string Cell::LineEnd = "\n\r";

namespace {
constexpr unsigned kPaintFlags = 0xB10;    // word break, no clip, external leading, no prefix
constexpr unsigned kMeasureFlags = 0xE10;  // word break, external leading, calculate, no prefix

[[noreturn]] void ThrowNoFont() {
  throw TXOwl(QVNDLL::Instance()->LoadString(TableStrings::NoFont), TableStrings::NoFont);
}
}  // namespace

Cell::~Cell() = default;

// The cells linked through next_ are covered by this one, so its width is the sum of their
// columns: 40, 30 and 30 pixels give 100.
int Cell::GetCellWidth() const {
  int w = column_.PixelWidth();
  for (Cell *c = next_; c; c = c->next_) w += c->column_.PixelWidth();
  return w;
}

// The nearest font wins: the cell's own, then the row's, then the table's. Null means that none is
// set, which the callers turn into an exception.
TFont *Cell::EffectiveFont() const {
  if (font_) return font_;
  if (row_.GetFont()) return row_.GetFont();
  if (row_.GetTable() && row_.GetTable()->GetFont()) return row_.GetTable()->GetFont();
  return nullptr;
}

void Cell::SelectFont(TDC &dc) {
  TFont *f = EffectiveFont();
  if (!f) ThrowNoFont();
  dc.SelectObject(*f);
}

// Only adds bits to flags. The left and top branches are empty because DT_LEFT and DT_TOP are 0. A
// cell's alignment replaces the column's as a whole: a cell with just AlignRight does not inherit
// the column's AlignBottom.
void Cell::TranslateAlignment(unsigned &flags) const {
  int a = alignment_ != AlignNone ? alignment_ : column_.GetAlignment();
  if (a & AlignLeft) {
  } else if (a & AlignRight) {
    flags |= DT_RIGHT;
  } else if (a & AlignCentre) {
    flags |= DT_CENTER;
  }
  if (a & AlignBottom) {
    flags |= DT_BOTTOM;
  } else if (a & AlignTop) {
  } else if (a & AlignMiddle) {
    flags |= DT_VCENTER;
  }
}

// Resolution * 5 / 254 is half of a 25.4th of an inch: 11 pixels at 600 per inch, but 1 at 96,
// where margin_ may be the larger.
int Cell::SideMargin(const TDC &dc) const {
  // Half a millimetre: on a printer of fine resolution the margin's few
  // pixels would let the text touch the borders beside it.
  return std::max(margin_, dc.GetDeviceCaps(LOGPIXELSX) * 5 / 254);
}

int Cell::Height(TDC &dc) {
  if (sizeToFit_) return 0;
  SelectFont(dc);
  unsigned flags = kMeasureFlags;
  TranslateAlignment(flags);
  // The width must match the box that Paint draws into, or the text would wrap differently there
  // and need another height. DrawText only calculates with these flags and enlarges r to the text.
  TRect r(0, 0, GetCellWidth() - 2 * SideMargin(dc), 1);
  dc.DrawText(FormatData(), r, flags);
  int h = r.bottom - r.top;
  dc.RestoreFont();
  return h;
}

void Cell::Paint(Position &pos) {
  DrawBorder(pos);
  TDC &dc = pos.DC();
  TRect box(pos.X(), pos.Y(), pos.X() + GetCellWidth(), pos.Y() + row_.Height());
  box.Inflate(-SideMargin(dc), -margin_);
  if (sizeToFit_) {
    SizeToFit(dc, box);
  } else {
    SelectFont(dc);
    unsigned flags = kPaintFlags;
    TranslateAlignment(flags);
    TEXTMETRIC tm;
    dc.GetTextMetrics(tm);
    int shift = tm.tmDescent > 0 ? tm.tmDescent - 1 : 0;
    TRect r = box.OffsetBy(0, -shift);
    dc.DrawText(FormatData(), r, flags);
  }
  pos.MoveRight(GetCellWidth());
}

void Cell::DrawBorder(Position &pos) {
  int w = GetCellWidth();
  int left = pos.X(), top = pos.Y(), right = pos.X() + w, bottom = pos.Y() + row_.Height();
  int sides = border_ != BorderNone ? border_ : column_.GetBorder();
  // A joined cell without sides of its own still closes the right edge if the last cell it covers
  // has a right border.
  if (sides == 0 && next_) {
    Cell *last = next_;
    while (last->next_) last = last->next_;
    int ls = last->border_ != BorderNone ? last->border_ : last->column_.GetBorder();
    sides = (ls & BorderRight) ? BorderRight : 0;
  }
  // A cell with no side at all leaves here, so the page edge bits below add lines only to cells
  // that already have a border.
  if (sides == 0) return;
  TDC &dc = pos.DC();
  int edge = row_.PageEdge();
  if (sides & BorderLeft) {
    dc.MoveTo(left, top);
    // LineTo leaves out its end point, so the extra pixel makes the corners meet.
    dc.LineTo(left, bottom + 1);
  }
  if (sides & BorderRight) {
    dc.MoveTo(right, top);
    dc.LineTo(right, bottom + 1);
  }
  if ((sides & BorderTop) || (edge & 1)) {
    dc.MoveTo(left, top);
    dc.LineTo(right + 1, top);
  }
  if ((sides & BorderBottom) || (edge & 2) || (edge & 8)) {
    dc.MoveTo(left, bottom);
    dc.LineTo(right + 1, bottom);
  }
}

void Cell::SizeToFit(TDC &dc, const TRect &box) {
  TFont *font = EffectiveFont();
  if (!font) ThrowNoFont();
  std::vector<std::string> lines;
  LOGFONT lf;
  font->GetObject(lf);
  // A positive lfHeight counts the internal leading and a negative one does not. It is converted
  // to the negative form, because the shrinking loop below compares -lfHeight with its limit.
  if (lf.lfHeight > 0) {
    dc.SelectObject(*font);
    TEXTMETRIC tm;
    dc.GetTextMetrics(tm);
    lf.lfHeight = -(tm.tmHeight - tm.tmInternalLeading);
  }
  const std::string text = FormatData();
  std::unique_ptr<TFont> tried;
  while (true) {
    tried = std::make_unique<TFont>(lf);
    dc.SelectObject(*tried);
    if (MakeLines(dc, text, lines, TSize(box.Width(), box.Height()))) break;
    // Integer steps of nine tenths: -20 goes to -18, -16, -14, -12, -10, -9, -8, -7. The next step
    // gives -6, which ends the loop, so -7 is the last size tried.
    lf.lfHeight = lf.lfHeight * 9 / 10;
    if (-lf.lfHeight > 6) {
      // The font must leave the DC before the next pass destroys it by assigning a new one to
      // tried; the same order is kept after the loop.
      dc.RestoreFont();
      continue;
    }
    break;  // the smallest size tried; its lines are written as they are
  }
  WriteLines(dc, lines, box);
  dc.RestoreFont();
  tried.reset();
  lines.clear();
}

// Splits text into words with LineEnd entries between lines, and returns whether they fit size in
// the font now selected. With room for 10 equal characters, "load bearing wall" becomes load,
// LineEnd, bearing, LineEnd, wall: three lines. The list is completed even when the answer is
// false, because SizeToFit writes it at the smallest size. current is the index of the first entry
// of the line being filled.
bool Cell::MakeLines(TDC &dc, std::string text, std::vector<std::string> &lines, const TSize &size) {
  lines.clear();
  std::size_t current = 0;
  bool atLineStart = true;
  bool tooWide = false;
  std::size_t wordStart = 0;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto isBreak = [](char c) { return c == ' ' || c == '\n' || c == '\r'; };
  while (true) {
    bool end = i >= n;
    char c = end ? '\0' : text[i];
    if (!end && !isBreak(c)) {
      ++i;
      continue;
    }
    std::string word = text.substr(wordStart, i - wordStart);
    bool alone = false;
    if (dc.GetTextExtent(word).cx > size.cx) {
      // A word wider than the box gets a line to itself and makes the result false, but splitting
      // goes on.
      tooWide = true;
      if (!atLineStart) lines.push_back(LineEnd);
      lines.push_back(word);
      lines.push_back(LineEnd);
      current = lines.size();
      atLineStart = true;
      alone = true;
    } else {
      std::string line;
      for (std::size_t k = current; k < lines.size(); ++k) {
        if (k > current) line += ' ';
        line += lines[k];
      }
      if (lines.size() > current) line += ' ';
      line += word;
      if (dc.GetTextExtent(line).cx > size.cx) {
        lines.push_back(LineEnd);
        lines.push_back(word);
        current = lines.size() - 1;
      } else {
        lines.push_back(word);
      }
      atLineStart = false;
    }
    // After a word set alone the break is already in the list, so this newline adds no second one.
    if (!alone && !end && c == '\n') {
      lines.push_back(LineEnd);
      current = lines.size();
      atLineStart = true;
    }
    if (end) break;
    ++i;
    while (i < n && isBreak(text[i])) {
      if (text[i] == '\n') {
        lines.push_back(LineEnd);
        current = lines.size();
        atLineStart = true;
      }
      ++i;
    }
    wordStart = i;
  }
  if (tooWide) return false;
  int count = 0;
  for (const auto &e : lines)
    if (e == LineEnd) ++count;
  if (!lines.empty() && lines.back() != LineEnd) ++count;
  TEXTMETRIC tm;
  dc.GetTextMetrics(tm);
  // Three lines of height 16 and external leading 1 need 3 * 17 + 1 = 52 pixels.
  return count * (tm.tmHeight + tm.tmExternalLeading) + tm.tmExternalLeading <= size.cy;
}

void Cell::WriteLines(TDC &dc, std::vector<std::string> &lines, const TRect &box) {
  std::string text;
  bool prevWord = false;
  for (const auto &e : lines) {
    if (e == LineEnd) {
      text += e;
      prevWord = false;
    } else {
      // A space goes only between two words of one line, never beside a break, which matches the
      // widths MakeLines measured.
      if (prevWord) text += ' ';
      text += e;
      prevWord = true;
    }
  }
  unsigned flags = kPaintFlags;
  TranslateAlignment(flags);
  TEXTMETRIC tm;
  dc.GetTextMetrics(tm);
  int shift = tm.tmDescent > 0 ? tm.tmDescent - 1 : 0;
  TRect r = box.OffsetBy(0, -shift);
  dc.DrawText(text, r, flags);
}

// ---- text and number cells ---------------------------------------------------

TextCell::~TextCell() = default;

std::string TextCell::FormatData() {
  std::string s = text_;
  for (std::size_t at = s.find('\t'); at != std::string::npos; at = s.find('\t'))
    s.replace(at, 1, "   ");
  return s;
}

DoubleCell::~DoubleCell() = default;

std::ios_base::fmtflags DoubleCell::MapFlags(long classic) {
  // The classic stream library numbered its flags differently from the
  // standard one; each bit is carried over by its meaning.
  struct Bit {
    long classic;
    std::ios_base::fmtflags flag;
  };
  static const Bit bits[] = {
      {0x0001, std::ios_base::skipws},   {0x0002, std::ios_base::left},
      {0x0004, std::ios_base::right},    {0x0008, std::ios_base::internal},
      {0x0010, std::ios_base::dec},      {0x0020, std::ios_base::oct},
      {0x0040, std::ios_base::hex},      {0x0080, std::ios_base::showbase},
      {0x0100, std::ios_base::showpoint}, {0x0200, std::ios_base::uppercase},
      {0x0400, std::ios_base::showpos},  {0x0800, std::ios_base::scientific},
      {0x1000, std::ios_base::fixed},    {0x2000, std::ios_base::unitbuf},
  };
  // Bits that are not in the table are dropped: 0x1100 gives showpoint and fixed.
  std::ios_base::fmtflags out{};
  for (const auto &b : bits)
    if (classic & b.classic) out |= b.flag;
  return out;
}

std::string DoubleCell::FormatData() {
  std::ostringstream os;
  os.precision(precision_);
  os.flags(MapFlags(flags_));
  WriteNumber(os, value_);
  return os.str();
}

// ---- picture and table cells -----------------------------------------------

DibCell::~DibCell() = default;

// The cell owns the picture. Setting the one it already holds must do nothing, as reset would
// destroy it and keep the dead pointer.
void DibCell::SetDib(TDib *dib) {
  if (dib == dib_.get()) return;
  dib_.reset(dib);
}

// Scales the picture to the cell's width and keeps its proportions: 600 by 400 in a cell 300 wide
// gives 200. The product is formed in long long so that it cannot overflow int.
int DibCell::Height(TDC &) {
  if (!dib_ || dib_->Width() <= 0) return 0;
  long long w = GetCellWidth();
  return static_cast<int>(w * dib_->Height() / dib_->Width());
}

void DibCell::Paint(Position &pos) {
  DrawBorder(pos);
  if (dib_ && dib_->Width() > 0) {
    int w = GetCellWidth();
    int h = Height(pos.DC());
    int x = pos.X(), y = pos.Y();
    TRect dest(x + 2, y + 2, x + w - 2, y + h - 2);
    pos.DC().StretchDIBits(dest, TRect(0, 0, dib_->Width(), dib_->Height()), *dib_, SRCCOPY);
  }
  pos.MoveRight(GetCellWidth());
}

TableCell::~TableCell() = default;

void TableCell::SetTable(Table *table) {
  if (table != table_.get()) table_.reset(table);
  // The cell owns the table. It is painted inside a single row, so it may neither break nor start
  // a page.
  if (table_) {
    table_->SetBreakable(false);
    table_->SetNewPage(false);
  }
}

int TableCell::Height(TDC &dc) {
  if (!table_) return 0;
  // Paint sets no width, so the nested table is painted with the one given here.
  table_->SetWidth(GetCellWidth());
  PrintableObject *p = table_.get();
  return p->ObjectHeight(dc);
}

void TableCell::Paint(Position &pos) {
  int x = pos.X(), y = pos.Y();
  Cell::Paint(pos);
  if (table_) {
    // Cell::Paint has already moved on, so the position returns to the corner for the table, and
    // again afterwards, so that the next cell starts one cell width to the right whatever the
    // table did.
    pos.SetX(x);
    pos.SetY(y);
    table_->Paint(pos);
    pos.SetX(x);
    pos.SetY(y);
    pos.MoveRight(GetCellWidth());
  }
}
