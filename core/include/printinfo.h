// The print settings every report of a document shares: four report fonts
// and four page margins, kept in the section "Printing" of a profile file.
#pragma once

#include <array>
#include <string>

#include "gdi.h"
#include "geometry.h"
#include "print.h"

class TProfile;

// One report font.
class FontDetails {
 public:
  // Two independent bits; other bits are carried along unread.
  enum Style : int { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

  FontDetails() = default;  // "Arial", Regular, the ordinary printed size (10 points)
  FontDetails(const std::string &face, Style style, int pointSize)
      : face_(face), style_(style), pointSize_(pointSize) {}

  void SetFontDetails(const std::string &face, Style style, int pointSize) {
    face_ = face;
    style_ = style;
    pointSize_ = pointSize;
  }
  const std::string &FaceName() const { return face_; }
  Style GetStyle() const { return style_; }
  int PointSize() const { return pointSize_; }
  bool IsBold() const { return (static_cast<int>(style_) & Bold) != 0; }
  bool IsItalic() const { return (static_cast<int>(style_) & Italic) != 0; }

 private:
  std::string face_ = "Arial";
  Style style_ = Regular;
  int pointSize_ = PrintedTextPoints;
};

class PrintInfo {
 public:
  enum Where { HeaderFont = 0, TitleFont = 1, TableFont = 2, SmallFont = 3 };

  PrintInfo();  // default fonts, margins 25 mm
  PrintInfo(const PrintInfo &) = default;
  PrintInfo &operator=(const PrintInfo &) = default;
  virtual ~PrintInfo();

  // Reads margins and fonts from the section "Printing" of the file.
  virtual void LoadDefaults(const std::string &file);

  // A new font for the report font at a vertical resolution (pixels per
  // inch); the caller owns it.
  TFont *GetFont(Where w, int logPixelsY) const;
  // Stores a report font from a logical font and a point size.
  void SetFont(Where w, const LOGFONT &lf, int pointSize);
  const FontDetails &GetFontDetails(Where w) const { return fonts_[static_cast<std::size_t>(w)]; }
  void SetFontDetails(Where w, const FontDetails &f) { fonts_[static_cast<std::size_t>(w)] = f; }

  void InitializeMargins(TProfile &profile);
  void InitializeFonts(TProfile &profile);
  void InitializeFont(TProfile &profile, const std::string &prefix, Where w);
  void WriteMarginsToIni(const char *file) const;
  void WriteFontsToIni(const char *file) const;
  void WriteFontToIni(TProfile &profile, const std::string &prefix, Where w) const;

  int LeftMargin() const { return margins_.left; }
  int RightMargin() const { return margins_.right; }
  int TopMargin() const { return margins_.top; }
  int BottomMargin() const { return margins_.bottom; }
  void SetMargins(int left, int top, int right, int bottom) { margins_.Set(left, top, right, bottom); }

  // Longest face name read from a profile.
  static constexpr std::size_t MaxFaceNameChars = 254;

 private:
  std::array<FontDetails, 4> fonts_;
  TRect margins_{25, 25, 25, 25};  // left, top, right, bottom
};
