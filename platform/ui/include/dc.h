// The device context: what every window, drawing and printout paints and
// measures through. A TDC keeps the drawing state (selected font, pen and
// brush, mapping mode, clip, colours, current position) and draws on a
// surface in device units. Two kinds of surface exist: one over a QPainter
// (screen, printer, PDF) and one that records every call with fixed font
// metrics, for tests. No toolkit header here: domain code may take a TDC&.
//
// Text is measured and drawn by the same word breaking (BreakText), so the
// height DrawText reports for a text is the height it paints.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gdi.h"
#include "geometry.h"

class QPainter;
class QPaintDevice;

// GetDeviceCaps indices.
constexpr int HORZSIZE = 4;     // width of the device, millimetres
constexpr int VERTSIZE = 6;     // height of the device, millimetres
constexpr int HORZRES = 8;      // width of the device, pixels
constexpr int VERTRES = 10;     // height of the device, pixels
constexpr int BITSPIXEL = 12;
constexpr int LOGPIXELSX = 88;  // pixels per inch across
constexpr int LOGPIXELSY = 90;  // pixels per inch down

// DrawText flags.
constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_EXTERNALLEADING = 0x200;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Arc directions: counterclockwise (the default) or clockwise as seen on
// the device.
constexpr int AD_COUNTERCLOCKWISE = 1;
constexpr int AD_CLOCKWISE = 2;

// Text alignment of TextOut.
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Raster operations.
constexpr std::uint32_t SRCCOPY = 0x00CC0020;
constexpr std::uint32_t PATCOPY = 0x00F00021;
constexpr std::uint32_t BLACKNESS = 0x00000042;
constexpr std::uint32_t WHITENESS = 0x00FF0062;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;

// What a surface is given with every drawing call: the state of the DC,
// already in device units.
struct TDrawState {
  TPen pen;
  TBrush brush;
  LOGFONT font;           // lfHeight in device units
  TColor textColor = TColor::Black;
  TColor bkColor = TColor::White;
  int bkMode = OPAQUE;
  std::optional<TRect> clip;  // device units; none: the whole surface
  int arcDirection = AD_COUNTERCLOCKWISE;
};

// The surface beneath a TDC. Everything is in device units.
class TDCSurface {
 public:
  virtual ~TDCSurface() = default;
  virtual int DeviceCaps(int index) const = 0;
  // The answers of a surface of the given resolution and size in pixels.
  static int StandardDeviceCaps(int index, int dpiX, int dpiY, TSize size);
  // The size of the program's ordinary text, in points: the size the DC's
  // own font is drawn at under a mapping mode, whatever the mapping's
  // scale. 12 points unless the surface knows the program's.
  virtual double OrdinaryTextPoints() const { return 12.0; }
  // Metrics and extent of a font given in device units.
  virtual TEXTMETRIC Metrics(const LOGFONT &font) const = 0;
  virtual TSize Extent(const LOGFONT &font, const std::string &text) const = 0;

  virtual void Line(const TDrawState &, TPoint from, TPoint to) = 0;
  virtual void Polyline(const TDrawState &, const std::vector<TPoint> &pts) = 0;
  virtual void Polygon(const TDrawState &, const std::vector<TPoint> &pts) = 0;
  virtual void Rectangle(const TDrawState &, const TRect &r) = 0;
  virtual void Ellipse(const TDrawState &, const TRect &r) = 0;
  // The arc of the ellipse inscribed in r, from where the ray from the
  // centre through start meets it to where the ray through end meets it,
  // in the state's arc direction; start on the ray of end draws the whole
  // ellipse.
  virtual void Arc(const TDrawState &, const TRect &r, TPoint start, TPoint end) = 0;
  virtual void FillRect(const TDrawState &, const TRect &r, const TBrush &brush) = 0;
  virtual void FocusRect(const TDrawState &, const TRect &r) = 0;
  // One line of text whose top-left corner (top of the ascent) is at p.
  virtual void Text(const TDrawState &, TPoint p, const std::string &text) = 0;
  virtual void Picture(const TDrawState &, const TRect &dest, const TBitmap &bmp,
                       const TRect &src) = 0;
};

// Records every call, with fixed font metrics: for a font of character
// height c (device units; the default font has c = 16, and under a
// mapping mode the ordinary 12 points, c = 16 at 96 dpi):
//   tmInternalLeading = c / 5, tmHeight = c + c / 5, tmDescent = tmHeight / 6,
//   tmAscent = tmHeight - tmDescent, tmExternalLeading = c / 10,
// every character (the blank included; UTF-8 counted by characters) c / 2
// wide (at least 1), and text
// extent height tmHeight. A font given by its cell height h (positive) has
// c = h - h / 6.
class TRecordingSurface : public TDCSurface {
 public:
  enum Kind { Line_, Polyline_, Polygon_, Rectangle_, Ellipse_, Fill, Focus, Text_, Picture_, Arc_ };
  struct Record {
    Kind kind;
    TDrawState state;
    std::vector<TPoint> points;  // the line's two points, the polygon's corners, the arc's start and end
    TRect rect;                  // rectangle, ellipse, arc's box, fill, picture destination
    TRect src;                   // picture source
    std::string text;
    TBrush fillBrush;
  };

  // Pixels per inch across and down, and the size of the surface in pixels.
  TRecordingSurface(int dpiX, int dpiY, TSize size);

  int DeviceCaps(int index) const override;
  TEXTMETRIC Metrics(const LOGFONT &font) const override;
  TSize Extent(const LOGFONT &font, const std::string &text) const override;
  void Line(const TDrawState &, TPoint from, TPoint to) override;
  void Polyline(const TDrawState &, const std::vector<TPoint> &pts) override;
  void Polygon(const TDrawState &, const std::vector<TPoint> &pts) override;
  void Rectangle(const TDrawState &, const TRect &r) override;
  void Ellipse(const TDrawState &, const TRect &r) override;
  void Arc(const TDrawState &, const TRect &r, TPoint start, TPoint end) override;
  void FillRect(const TDrawState &, const TRect &r, const TBrush &brush) override;
  void FocusRect(const TDrawState &, const TRect &r) override;
  void Text(const TDrawState &, TPoint p, const std::string &text) override;
  void Picture(const TDrawState &, const TRect &dest, const TBitmap &bmp,
               const TRect &src) override;

  const std::vector<Record> &Records() const { return records_; }
  void Clear() { records_.clear(); }
  // The texts drawn, in order.
  std::vector<std::string> Texts() const;
  // The records of one kind.
  std::vector<Record> OfKind(Kind k) const;

  // Character height of a font in device units, as the fixed metrics see it.
  static int CharHeight(const LOGFONT &font);

 private:
  int dpiX_, dpiY_;
  TSize size_;
  std::vector<Record> records_;
};

class TDC {
 public:
  explicit TDC(std::unique_ptr<TDCSurface> surface);
  // A DC over a painter that paints on a widget, image, printer or PDF.
  // The painter must outlive the DC.
  explicit TDC(QPainter &painter);
  virtual ~TDC();
  TDC(const TDC &) = delete;
  TDC &operator=(const TDC &) = delete;

  TDCSurface &Surface() { return *surface_; }
  const TDCSurface &Surface() const { return *surface_; }
  // The recording surface, when this DC records; else null.
  TRecordingSurface *Recording() { return dynamic_cast<TRecordingSurface *>(surface_.get()); }

  int GetDeviceCaps(int index) const { return surface_->DeviceCaps(index); }

  // Selection. A DC keeps copies of what is selected; the first selection
  // of a kind since its last restore remembers what it replaced, and the
  // Restore operations go back to that.
  //
  // The DC's own font, while no font is selected, is sized on the device:
  // in pixels (MM_TEXT) the default font's 16 device units, under any
  // other mapping mode the ordinary text size in points
  // (OrdinaryTextPoints) at the device's resolution, so that a drawing's
  // labels read alike at every scale, on the screen and on paper. A
  // selected font is in logical units and mapped with the drawing.
  void SelectObject(const TFont &font);
  void SelectObject(const TPen &pen);
  void SelectObject(const TBrush &brush);
  void SelectStockObject(int index);
  void RestoreFont();
  void RestorePen();
  void RestoreBrush();
  void RestoreObjects();
  // The selected font (or the DC's own), in logical units.
  LOGFONT GetFont() const;
  const TPen &GetPen() const { return st_.pen; }
  const TBrush &GetBrush() const { return st_.brush; }

  int SetBkMode(int mode);
  int GetBkMode() const { return st_.bkMode; }
  TColor SetTextColor(TColor c);
  TColor GetTextColor() const { return st_.textColor; }
  TColor SetBkColor(TColor c);
  unsigned SetTextAlign(unsigned flags);
  unsigned GetTextAlign() const { return textAlign_; }

  // Text. Metrics and extents are in logical units.
  bool GetTextMetrics(TEXTMETRIC &tm) const;
  TSize GetTextExtent(const std::string &text) const;
  TSize GetTextExtent(const char *text, int count) const;
  bool TextOut(int x, int y, const std::string &text);
  bool TextOut(const TPoint &p, const std::string &text) { return TextOut(p.x, p.y, text); }
  // Text in a rectangle under DT_ flags; returns the height of the text.
  // With DT_CALCRECT nothing is drawn: the rectangle's bottom (and with
  // word breaking its right) is set to what the text needs.
  int DrawText(const std::string &text, TRect &rect, unsigned flags);
  int DrawText(const std::string &text, int count, TRect &rect, unsigned flags);
  int DrawText(const std::string &text, const TRect &rect, unsigned flags);
  // The lines DrawText makes of a text at a width (logical units): line
  // feeds, carriage returns, CR LF and LF CR end lines; with DT_WORDBREAK a line is
  // broken at the blank before the first word that would pass the width,
  // and a single word wider than the width is broken between its
  // characters; without DT_SINGLELINE an empty text is one empty line.
  std::vector<std::string> BreakText(const std::string &text, int width, unsigned flags) const;
  // The height of one line under the flags.
  int LineHeight(unsigned flags) const;

  // Lines and shapes, in the selected pen and brush.
  void MoveTo(int x, int y) { pos_ = TPoint(x, y); }
  void MoveTo(const TPoint &p) { pos_ = p; }
  void LineTo(int x, int y);
  void LineTo(const TPoint &p) { LineTo(p.x, p.y); }
  TPoint GetCurrentPosition() const { return pos_; }
  void Polyline(const TPoint *pts, int count);
  void Polygon(const TPoint *pts, int count);
  void Rectangle(const TRect &r);
  void Rectangle(int l, int t, int r, int b) { Rectangle(TRect(l, t, r, b)); }
  void Ellipse(const TRect &r);
  // The arc of the ellipse inscribed in the box, between the rays from its
  // centre through start and end, in the arc direction (logical units).
  void Arc(const TRect &box, const TPoint &start, const TPoint &end);
  void Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    Arc(TRect(l, t, r, b), TPoint(x1, y1), TPoint(x2, y2));
  }
  // AD_COUNTERCLOCKWISE or AD_CLOCKWISE, as seen on the device; answers the
  // direction before, or 0 for any other value (nothing changes).
  int SetArcDirection(int direction);
  int GetArcDirection() const { return st_.arcDirection; }
  void FillRect(const TRect &r, const TBrush &brush);
  void DrawFocusRect(const TRect &r);
  // WHITENESS, BLACKNESS or PATCOPY (the selected brush) over a rectangle.
  void PatBlt(int x, int y, int w, int h, std::uint32_t rop);
  void PatBlt(const TRect &r, std::uint32_t rop) { PatBlt(r.left, r.top, r.Width(), r.Height(), rop); }

  // Pictures: the source rectangle of the picture stretched over the
  // destination rectangle.
  void StretchDIBits(const TRect &dest, const TRect &src, const TDib &dib, std::uint32_t rop = SRCCOPY);
  void StretchBlt(const TRect &dest, const TBitmap &bmp, const TRect &src, std::uint32_t rop = SRCCOPY);
  void DrawBitmap(const TPoint &at, const TBitmap &bmp);

  // Mapping from logical to device units. A logical point maps onto the
  // device within +-DeviceLimit, saturated there on its own side when it
  // lies farther off (a drawing's coordinate at its own limit, mapped at a
  // large scale), so that the widths and sums taken of device points,
  // here and in the painter, stay within an int; a device point maps back
  // within an int's range.
  static constexpr int DeviceLimit = 1 << 29;
  int SetMapMode(int mode);
  int GetMapMode() const { return mapMode_; }
  TPoint SetWindowOrg(const TPoint &p);
  TSize SetWindowExt(const TSize &s);
  TPoint SetViewportOrg(const TPoint &p);
  TSize SetViewportExt(const TSize &s);
  // Multiplies the viewport extents by xNum/xDenom and yNum/yDenom as an
  // exact ratio: the viewport extent takes the numerator and the window
  // extent the denominator (reduced by their common factors), so that
  // 1:2500 at 96 dpi maps 2540 * 2500 logical units onto 96 000 device
  // units, not onto a rounded integer extent. Only in the isotropic and
  // anisotropic modes; a zero or negative factor, or a ratio whose
  // extents would not fit, changes nothing and answers false.
  bool ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
  TPoint OffsetWindowOrg(const TPoint &d) { return SetWindowOrg(winOrg_ + d); }
  TPoint GetWindowOrg() const { return winOrg_; }
  TSize GetWindowExt() const { return winExt_; }
  TPoint GetViewportOrg() const { return vpOrg_; }
  TSize GetViewportExt() const { return vpExt_; }
  bool LPtoDP(TPoint *pts, int count = 1) const;
  bool DPtoLP(TPoint *pts, int count = 1) const;
  TRect LPtoDP(const TRect &r) const;
  TRect DPtoLP(const TRect &r) const;

  // Clipping (logical units).
  void IntersectClipRect(const TRect &r);
  void SelectClipRect(const std::optional<TRect> &r);
  // The clip box, or the whole surface, in logical units.
  TRect GetClipBox() const;

  // Saves the whole state; RestoreDC(-1) goes back to the last save, a
  // positive number to that save.
  int SaveDC();
  bool RestoreDC(int saved = -1);

  // Paints a picture whose texts are to stand whole inside the clip box,
  // as a printed picture's labels in the DC's own font do: the frame
  // still clips the picture's lines and shapes, never a text. draw paints
  // the picture from the DC's present state; it is first called with
  // nothing reaching the surface, to find where its texts fall, and so
  // must draw the same texts in the same order each time: a text is known
  // by its place in the drawing, not by its words. Under a
  // mapping mode the DC's own font is then drawn at the largest size, up
  // to its ordinary one, at which every text of the picture (one that
  // reaches into the clip at floorPoints) lies inside the clip, and never
  // smaller than floorPoints: a drawing that lays its labels out by their
  // extents shrinks as a whole. A text that still crosses the clip is
  // drawn whole across it; one wholly outside it stays outside. The state
  // is as before afterwards.
  void DrawKeepingTextsWhole(double floorPoints, const std::function<void()> &draw);

 protected:
  // The size of the program's ordinary text, in points, that the DC's own
  // font keeps under a mapping mode: the surface's, unless the DC is one
  // whose text has a size of its own (a printer's).
  virtual double OrdinaryTextPoints() const { return surface_->OrdinaryTextPoints(); }
  TDrawState DeviceState() const;
  int LogToDevX(int len) const;
  int LogToDevY(int len) const;
  int DevToLogY(int len) const;
  int DevToLogX(int len) const;

 private:
  struct Saved;
  class TextFinder;
  void FixIsotropic();
  LOGFONT DeviceFont() const;
  // The character height of the DC's own font at the ordinary text size
  // under a mapping mode, device units.
  int OrdinaryCharHeight() const;
  // A logical font as the surface is given it.
  LOGFONT MappedFont(const LOGFONT &lf) const;
  // The state a text whose box (device units) is box is drawn with: no
  // clip while texts are kept whole, if it reaches into the clip and does
  // not fit in it.
  TDrawState TextState(TDrawState s, const TRect &box) const;
  // Paints nothing, and draws with the own font at most limit device
  // units high (0: its ordinary size): notes in shown the texts that
  // reach into their clip, and answers whether every text of counted lies
  // whole inside its clip. A text is known by its place in the drawing
  // (1 for the first text call draw makes).
  bool TextsWhole(int limit, const std::function<void()> &draw, std::set<int> *shown,
                  const std::set<int> *counted);

  std::unique_ptr<TDCSurface> surface_;
  TDrawState st_;  // logical font and clip
  std::optional<LOGFONT> orgFont_;
  bool fontSelected_ = false;    // st_.font was selected, not the DC's own
  bool orgFontSelected_ = false;  // and the font orgFont_ keeps
  std::optional<TPen> orgPen_;
  std::optional<TBrush> orgBrush_;
  unsigned textAlign_ = TA_LEFT | TA_TOP;
  TPoint pos_;
  int mapMode_ = MM_TEXT;
  TPoint winOrg_, vpOrg_;
  TSize winExt_{1, 1}, vpExt_{1, 1};
  std::vector<Saved> saved_;
  int ownFontLimit_ = 0;          // largest character height of the DC's own font, device units; 0: none
  bool textsWhole_ = false;       // texts that a clip would cut drawn whole, past it
};

// The default font of a new DC: "Arial", 16 device units high (in pixels;
// see TDC for a mapped DC).
LOGFONT DefaultLogFont();

// A DC for measuring on the screen (and drawing nowhere): the screen's
// resolution and metrics. Needs a running application.
class TScreenDC : public TDC {
 public:
  TScreenDC();
};

// A surface over a painter, for the toolkit layer: resolution and size are
// those of the painter's device unless given.
std::unique_ptr<TDCSurface> MakePainterSurface(QPainter &painter);
std::unique_ptr<TDCSurface> MakePainterSurface(QPainter &painter, int dpiX, int dpiY, TSize size);
// A surface that measures text as a painter surface of that resolution and
// size does, and draws nowhere (a printer's information context). Needs a
// running application.
std::unique_ptr<TDCSurface> MakeMeasuringSurface(int dpiX, int dpiY, TSize size);
