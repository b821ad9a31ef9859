/*
 * Stores drawing calls as records instead of painting them, and measures text by plain arithmetic
 * on the font height. No real font is consulted, so the same calls give the same numbers on every
 * machine. Each drawing call appends one record with its draw state, so records_ keeps the order
 * of drawing. Callers read the result back afterwards, filtered by kind or as bare texts.
 */
#include <algorithm>
#include <cstdlib>

#include "dc.h"

TRecordingSurface::TRecordingSurface(int dpiX, int dpiY, TSize size)
    : dpiX_(dpiX), dpiY_(dpiY), size_(size) {}

int TRecordingSurface::DeviceCaps(int index) const {
  return StandardDeviceCaps(index, dpiX_, dpiY_, size_);
}

// A positive height is a cell height and loses its sixth of leading: 24 gives 24 - 4 = 20. Metrics
// adds it back as 20 + 20 / 5 = 24, so the two must be changed together.
int TRecordingSurface::CharHeight(const LOGFONT &font) {
  if (font.lfHeight < 0) return -font.lfHeight;
  if (font.lfHeight > 0) return font.lfHeight - font.lfHeight / 6;
  return 16;
}

TEXTMETRIC TRecordingSurface::Metrics(const LOGFONT &font) const {
  int c = CharHeight(font);
  TEXTMETRIC tm;
  tm.tmInternalLeading = c / 5;
  tm.tmHeight = c + c / 5;
  // For a character height of 20 the cell is 24, the descent 4, the ascent 20 and the average
  // width 10. Taking the ascent as the remainder makes both parts add up to the height in spite of
  // integer division.
  tm.tmDescent = tm.tmHeight / 6;
  tm.tmAscent = tm.tmHeight - tm.tmDescent;
  tm.tmExternalLeading = c / 10;
  // Keeps a character height of 1 from giving a width of 0.
  tm.tmAveCharWidth = std::max(1, c / 2);
  tm.tmMaxCharWidth = tm.tmAveCharWidth;
  tm.tmWeight = font.lfWeight ? font.lfWeight : FW_NORMAL;
  tm.tmItalic = font.lfItalic;
  return tm;
}

TSize TRecordingSurface::Extent(const LOGFONT &font, const std::string &text) const {
  TEXTMETRIC tm = Metrics(font);
  int chars = 0;
  // Bytes of the form 10xxxxxx continue a character and are skipped, so a two-byte letter counts
  // once.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++chars;  // UTF-8: one per character
  return TSize(tm.tmAveCharWidth * chars, tm.tmHeight);
}

void TRecordingSurface::Line(const TDrawState &s, TPoint from, TPoint to) {
  records_.push_back(Record{Line_, s, {from, to}, {}, {}, {}, {}});
}

void TRecordingSurface::Polyline(const TDrawState &s, const std::vector<TPoint> &pts) {
  records_.push_back(Record{Polyline_, s, pts, {}, {}, {}, {}});
}

void TRecordingSurface::Polygon(const TDrawState &s, const std::vector<TPoint> &pts) {
  records_.push_back(Record{Polygon_, s, pts, {}, {}, {}, {}});
}

void TRecordingSurface::Rectangle(const TDrawState &s, const TRect &r) {
  records_.push_back(Record{Rectangle_, s, {}, r, {}, {}, {}});
}

void TRecordingSurface::Ellipse(const TDrawState &s, const TRect &r) {
  records_.push_back(Record{Ellipse_, s, {}, r, {}, {}, {}});
}

void TRecordingSurface::Arc(const TDrawState &s, const TRect &r, TPoint start, TPoint end) {
  records_.push_back(Record{Arc_, s, {start, end}, r, {}, {}, {}});
}

void TRecordingSurface::FillRect(const TDrawState &s, const TRect &r, const TBrush &brush) {
  // The brush is recorded separately, because it comes as an argument and not from the draw state.
  records_.push_back(Record{Fill, s, {}, r, {}, {}, brush});
}

void TRecordingSurface::FocusRect(const TDrawState &s, const TRect &r) {
  records_.push_back(Record{Focus, s, {}, r, {}, {}, {}});
}

void TRecordingSurface::Text(const TDrawState &s, TPoint p, const std::string &text) {
  records_.push_back(Record{Text_, s, {p}, {}, {}, text, {}});
}

void TRecordingSurface::Picture(const TDrawState &s, const TRect &dest, const TBitmap &,
                                const TRect &src) {
  // Only the two rectangles are recorded; the bitmap's content is left out.
  records_.push_back(Record{Picture_, s, {}, dest, src, {}, {}});
}

std::vector<std::string> TRecordingSurface::Texts() const {
  std::vector<std::string> out;
  for (const auto &r : records_)
    if (r.kind == Text_) out.push_back(r.text);
  return out;
}

std::vector<TRecordingSurface::Record> TRecordingSurface::OfKind(Kind k) const {
  std::vector<Record> out;
  std::copy_if(records_.begin(), records_.end(), std::back_inserter(out),
               [k](const Record &r) { return r.kind == k; });
  return out;
}
