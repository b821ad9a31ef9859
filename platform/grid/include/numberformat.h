// Number formats of the sheet: the small part of the spreadsheet format
// language that the tables write, shown the way a spreadsheet program shows
// it and exported to workbooks unchanged.
//
// A format has one to three sections separated by ';' (positive; negative;
// zero). A section is an optional colour in brackets ("[RED]", any case),
// optional literal text ("-", or text in double quotes), then either
// "General" or a digit pattern "0", "0.0", "0.00", … . A negative value
// shown by a second section is shown without its own sign: the section
// carries the "-" as literal text, as in "[BLACK]0.00;[RED]-0.00".
//
// The decimal point of a format is always ".", whatever the locale: a ","
// in a spreadsheet format is a thousands separator, so "0,000" would show
// 1.234 as "1". Shown numbers always use "." too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace grid {

// A Windows colour value: 0x00BBGGRR.
using Colour = std::uint32_t;
constexpr Colour RGB(unsigned r, unsigned g, unsigned b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
constexpr Colour kBlack = RGB(0, 0, 0);
constexpr Colour kWhite = RGB(255, 255, 255);
constexpr Colour kRed = RGB(255, 0, 0);

// A number as a cell shows it: its text and, when the format names one, its
// colour (otherwise the cell's ordinary text colour).
struct ShownNumber {
  std::string text;
  std::optional<Colour> colour;
  bool operator==(const ShownNumber &) const = default;
};

class NumberFormat {
 public:
  // The "General" format.
  NumberFormat();
  // Parses a format text; nothing when the text is outside the subset.
  static std::optional<NumberFormat> Parse(const std::string &text);

  const std::string &Text() const { return text_; }
  bool IsGeneral() const { return sections_.size() == 1 && sections_[0].general && sections_[0].literal.empty(); }

  // The value as the format shows it. Rounding is half away from zero on
  // the value's first 15 significant digits, as spreadsheet programs do
  // (0.125 with two places shows "0.13", 2.5 with none "3").
  ShownNumber Show(double value) const;
  // The number the format shows, as a value: rounded as Show rounds it to
  // its section's decimal places (4.609999999999945 with two places is
  // 4.61). "General" and text-only sections keep the value's first 15
  // significant digits; a value that is not finite is kept as it is.
  double ShownValue(double value) const;

 private:
  struct Section {
    std::optional<Colour> colour;
    std::string literal;  // text before the digits
    std::string suffix;   // text after the digits
    bool general = false;
    int places = 0;
  };
  std::string text_;
  std::vector<Section> sections_;
};

// The format of a column of numbers with the given decimal places:
// black positive and zero values, red negative ones with a minus sign,
// "[BLACK]0.00;[RED]-0.00;[BLACK]0.00" for two places. Places beyond 30
// are taken as 30.
std::string DecimalFormat(unsigned places);

// The magnitude of a number rounded to the given places (half away from
// zero on its first 15 significant digits), written with "." and without a
// sign.
std::string RoundedDigits(double magnitude, int places);

// The "General" text of a number: up to 10 significant digits, no trailing
// zeros, scientific notation for very large or small magnitudes.
std::string GeneralText(double value);

}  // namespace grid
