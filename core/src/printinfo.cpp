/*
 * Keeps the margins and four fonts used for printing and moves them to and from the "Printing"
 * section of a profile file. Loading falls back to a default for each missing entry. The load and
 * write methods must use the same key names, or saved settings are not found again.
 */
#include "printinfo.h"

#include <cmath>
#include <cstdlib>

#include "tprofile.h"

namespace {
const char *const kSection = "Printing";
// Indexed by the value of Where, so the order here must follow that enumeration.
const char *const kPrefixes[4] = {"Header", "Title", "Table", "Small"};

// Windows MulDiv: a * b / c rounded to the nearest whole number, halves
// away from zero.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  long long p = static_cast<long long>(a) * b;
  long long q = c;
  long long r = (std::llabs(p) + std::llabs(q) / 2) / std::llabs(q);
  return static_cast<int>(((p < 0) != (q < 0)) ? -r : r);
}
}  // namespace

PrintInfo::PrintInfo() = default;
PrintInfo::~PrintInfo() = default;

// The caller owns the returned font.
TFont *PrintInfo::GetFont(Where w, int logPixelsY) const {
  const FontDetails &f = GetFontDetails(w);
  LOGFONT lf;  // every field zero
  lf.lfFaceName = f.FaceName();
  lf.lfWeight = f.IsBold() ? 700 : 400;
  lf.lfItalic = f.IsItalic() ? 1 : 0;
  // A negative height asks Windows for the character height rather than the cell height. 10 points
  // at 96 pixels per inch give (960 + 36) / 72 = 13, so -13.
  lf.lfHeight = -MulDiv(f.PointSize(), logPixelsY, 72);
  return new TFont(lf);
}

void PrintInfo::SetFont(Where w, const LOGFONT &lf, int pointSize) {
  int style = 0;
  // Only bold or not is kept: a weight of 650 comes back from GetFont as 700, and 600 as 400.
  if (lf.lfWeight > 600) style |= FontDetails::Bold;
  if (lf.lfItalic) style |= FontDetails::Italic;
  fonts_[static_cast<std::size_t>(w)].SetFontDetails(lf.lfFaceName,
                                                      static_cast<FontDetails::Style>(style), pointSize);
}

void PrintInfo::LoadDefaults(const std::string &file) {
  TProfile profile(kSection, file);
  InitializeMargins(profile);
  InitializeFonts(profile);
}

void PrintInfo::InitializeMargins(TProfile &profile) {
  margins_.left = profile.GetInt("LeftMargin", 25);
  margins_.right = profile.GetInt("RightMargin", 25);
  margins_.top = profile.GetInt("TopMargin", 25);
  margins_.bottom = profile.GetInt("BottomMargin", 25);
}

void PrintInfo::InitializeFonts(TProfile &profile) {
  for (int i = 0; i < 4; ++i) InitializeFont(profile, kPrefixes[i], static_cast<Where>(i));
}

void PrintInfo::InitializeFont(TProfile &profile, const std::string &prefix, Where w) {
  std::string face = profile.GetString(prefix + "FontFaceName", "Arial", MaxFaceNameChars);
  int style = profile.GetInt(prefix + "FontStyle", 0);
  int size = profile.GetInt(prefix + "FontPointSize", PrintedTextPoints);
  fonts_[static_cast<std::size_t>(w)].SetFontDetails(face, static_cast<FontDetails::Style>(style), size);
}

// A null file name writes nothing, here and in WriteFontsToIni.
void PrintInfo::WriteMarginsToIni(const char *file) const {
  if (!file) return;
  TProfile profile(kSection, file);
  profile.WriteInt("LeftMargin", margins_.left);
  profile.WriteInt("RightMargin", margins_.right);
  profile.WriteInt("TopMargin", margins_.top);
  profile.WriteInt("BottomMargin", margins_.bottom);
}

void PrintInfo::WriteFontsToIni(const char *file) const {
  if (!file) return;
  TProfile profile(kSection, file);
  for (int i = 0; i < 4; ++i) WriteFontToIni(profile, kPrefixes[i], static_cast<Where>(i));
}

void PrintInfo::WriteFontToIni(TProfile &profile, const std::string &prefix, Where w) const {
  const FontDetails &f = GetFontDetails(w);
  profile.WriteString(prefix + "FontFaceName", f.FaceName());
  // The style is stored as the number of its combined flags, which InitializeFont casts straight
  // back, so changing the flag values would alter the meaning of existing files.
  profile.WriteInt(prefix + "FontStyle", static_cast<int>(f.GetStyle()));
  profile.WriteInt(prefix + "FontPointSize", f.PointSize());
}
