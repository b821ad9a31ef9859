// Drawing objects of the drawing surfaces: colours, pens, brushes, fonts
// from a logical description, text metrics and pictures. No toolkit header:
// domain code may hold these.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "geometry.h"
#include "module.h"

// An error of the drawing layer (a picture that cannot be read, a device
// that cannot be opened).
class TXGdi : public TXOwl {
 public:
  explicit TXGdi(std::string msg) : TXOwl(std::move(msg)) {}
};

class TColor {
 public:
  constexpr TColor() = default;
  constexpr TColor(int r, int g, int b)
      : rgb_(static_cast<std::uint32_t>(r & 0xFF) | (static_cast<std::uint32_t>(g & 0xFF) << 8) |
             (static_cast<std::uint32_t>(b & 0xFF) << 16)) {}
  // A colour reference: red in the low byte, then green, then blue.
  constexpr explicit TColor(std::uint32_t colorref) : rgb_(colorref) {}

  constexpr int Red() const { return static_cast<int>(rgb_ & 0xFF); }
  constexpr int Green() const { return static_cast<int>((rgb_ >> 8) & 0xFF); }
  constexpr int Blue() const { return static_cast<int>((rgb_ >> 16) & 0xFF); }
  constexpr std::uint32_t GetValue() const { return rgb_; }
  constexpr bool IsNone() const { return rgb_ == 0xFF000000u; }
  constexpr bool operator==(const TColor &) const = default;

  static const TColor Black, White, Gray, LtGray, LtRed, LtGreen, LtBlue, LtYellow, LtMagenta,
      LtCyan, None;
  // The screen's application-workspace colour (background of the preview).
  static TColor SysAppWorkspace();

 private:
  std::uint32_t rgb_ = 0;
};

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;

class TPen {
 public:
  TPen() = default;  // black, one unit, solid
  explicit TPen(TColor color, int width = 1, int style = PS_SOLID)
      : color_(color), width_(width), style_(style) {}
  TColor GetColor() const { return color_; }
  int GetWidth() const { return width_; }
  int GetStyle() const { return style_; }
  bool operator==(const TPen &) const = default;

 private:
  TColor color_ = TColor::Black;
  int width_ = 1;
  int style_ = PS_SOLID;
};

class TBitmap;

// Hatch styles of hatched brushes.
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

class TBrush {
 public:
  enum Kind { Null, Solid, Hatched, Pattern };

  TBrush() : kind_(Null) {}  // draws nothing
  explicit TBrush(TColor color) : kind_(Solid), color_(color) {}
  TBrush(TColor color, int hatchStyle) : kind_(Hatched), color_(color), hatch_(hatchStyle) {}
  // A brush repeating a picture (a copy is kept).
  explicit TBrush(const TBitmap &pattern);

  Kind GetKind() const { return kind_; }
  TColor GetColor() const { return color_; }
  int GetHatch() const { return hatch_; }
  const TBitmap *GetPattern() const { return pattern_.get(); }

 private:
  Kind kind_;
  TColor color_ = TColor::White;
  int hatch_ = 0;
  std::shared_ptr<const TBitmap> pattern_;
};

// Font weights.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// A logical font: the description a font is made from. Heights are in
// logical units of the surface: a negative height asks for that character
// height (the em), a positive one for that cell height, 0 for the default.
// Escapement and orientation are in tenths of a degree.
struct LOGFONT {
  int lfHeight = 0;
  int lfWidth = 0;
  int lfEscapement = 0;
  int lfOrientation = 0;
  int lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  std::string lfFaceName;
  bool operator==(const LOGFONT &) const = default;
};

// Metrics of the selected font, in logical units.
struct TEXTMETRIC {
  int tmHeight = 0;           // ascent + descent
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;  // tmHeight less the character height
  int tmExternalLeading = 0;  // recommended gap between lines
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
  std::uint8_t tmItalic = 0;
};

class TFont {
 public:
  explicit TFont(const LOGFONT &lf) : lf_(lf) {}
  TFont(const std::string &face, int height, int width = 0, int escapement = 0,
        int orientation = 0, int weight = FW_NORMAL, bool italic = false, bool underline = false,
        bool strikeout = false);
  virtual ~TFont() = default;

  const LOGFONT &GetLogFont() const { return lf_; }
  bool GetObject(LOGFONT &lf) const {
    lf = lf_;
    return true;
  }

 private:
  LOGFONT lf_;
};

// A picture in memory (any format the image reader knows: BMP, PNG, ...).
class TBitmap {
 public:
  TBitmap();
  // A blank picture of the given size, white.
  TBitmap(int width, int height);
  TBitmap(const TBitmap &);
  TBitmap &operator=(const TBitmap &);
  virtual ~TBitmap();

  // Reads a picture from bytes or from a file. A picture that cannot be
  // decoded (damaged, truncated, of an unknown format, absurdly large)
  // throws TXGdi; nothing is half-made.
  static TBitmap FromBytes(const std::string &bytes, const std::string &what = "picture");
  static TBitmap FromFile(const std::string &path);
  // A picture of a module's resources ("bitmaps/1.png"); throws TXGdi.
  static TBitmap FromResource(const TModule &module, const std::string &relPath);

  int Width() const;
  int Height() const;
  TSize Size() const { return TSize(Width(), Height()); }
  bool IsNull() const;
  // The colour of one pixel (for tests and hit tests); black outside.
  TColor Pixel(int x, int y) const;

  // The picture behind it, for the toolkit layer (a QImage).
  struct Impl;
  const Impl &GetImpl() const { return *impl_; }
  Impl &GetImpl() { return *impl_; }

  // The largest side a picture read from outside may have.
  static constexpr int MaxSide = 20000;

 protected:
  std::unique_ptr<Impl> impl_;
};

// A device-independent bitmap read from a file: the form the report tables
// hold pictures in.
class TDib : public TBitmap {
 public:
  TDib() = default;
  explicit TDib(const TBitmap &b) : TBitmap(b) {}
  // Reads the file; throws TXGdi when it is missing or not a picture.
  explicit TDib(const std::string &path) : TBitmap(FromFile(path)) {}
};
