// Number formats as a spreadsheet program shows them, whatever the locale.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <locale>

#include "numberformat.h"

namespace {

using grid::DecimalFormat;
using grid::kBlack;
using grid::kRed;
using grid::NumberFormat;

struct Case {
  double value;
  unsigned places;
  const char *text;
  grid::Colour colour;
};

// Rounding is half away from zero on the decimal value, as spreadsheet
// programs show numbers (0.125 → 0.13, 2.5 → 3), not the round-half-even
// of printf on the binary value (which gives 0.12 and 2).
const Case kCases[] = {
    {1.5, 2, "1.50", kBlack},        {-1.5, 2, "-1.50", kRed},          {0.0, 2, "0.00", kBlack},
    {0.125, 2, "0.13", kBlack},      {2.5, 0, "3", kBlack},             {-2.5, 0, "-3", kRed},
    {1234.5678, 3, "1234.568", kBlack}, {1.005, 2, "1.01", kBlack},     {9.995, 2, "10.00", kBlack},
    {999.5, 0, "1000", kBlack},      {-0.0004, 3, "-0.000", kRed},      {0.0004, 3, "0.000", kBlack},
    {1e20, 0, "100000000000000000000", kBlack}, {69.42, 6, "69.420000", kBlack},
};

void CheckTable() {
  for (const Case &c : kCases) {
    auto format = NumberFormat::Parse(DecimalFormat(c.places));
    ASSERT_TRUE(format) << DecimalFormat(c.places);
    grid::ShownNumber shown = format->Show(c.value);
    EXPECT_EQ(shown.text, c.text) << c.value << " with " << c.places << " places";
    EXPECT_EQ(shown.colour, c.colour) << c.value << " with " << c.places << " places";
  }
}

class LocaleGuard {
 public:
  LocaleGuard() : saved_(std::setlocale(LC_ALL, nullptr)), global_(std::locale()) {}
  ~LocaleGuard() {
    std::setlocale(LC_ALL, saved_.c_str());
    std::locale::global(global_);
  }

 private:
  std::string saved_;
  std::locale global_;
};

// The value a format shows is the number the text reads: every case of the
// table, the float noise of a summed depth, and "General" keeping the first
// 15 significant digits.
TEST(GridNumberFormat, TheShownValueIsTheNumberTheTextReads) {
  for (const Case &c : kCases) {
    auto format = NumberFormat::Parse(DecimalFormat(c.places));
    ASSERT_TRUE(format);
    double read = 0;
    std::from_chars(c.text, c.text + std::strlen(c.text), read);
    EXPECT_EQ(format->ShownValue(c.value), read) << c.value << " with " << c.places << " places";
  }
  auto two = NumberFormat::Parse(DecimalFormat(2));
  EXPECT_EQ(two->ShownValue(4.609999999999945), 4.61);
  EXPECT_EQ(two->ShownValue(-4.609999999999945), -4.61);
  EXPECT_EQ(NumberFormat().ShownValue(0.1 + 0.2), 0.3);
  EXPECT_EQ(NumberFormat().ShownValue(4.609999999999945), 4.60999999999995);
  EXPECT_TRUE(std::isinf(two->ShownValue(HUGE_VAL)));
}

TEST(GridNumberFormat, DecimalFormatsUseAPointAndShowNegativesRed) {
  EXPECT_EQ(DecimalFormat(0), "[BLACK]0;[RED]-0;[BLACK]0");
  EXPECT_EQ(DecimalFormat(2), "[BLACK]0.00;[RED]-0.00;[BLACK]0.00");
  EXPECT_EQ(DecimalFormat(3), "[BLACK]0.000;[RED]-0.000;[BLACK]0.000");
  LocaleGuard guard;
  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
  CheckTable();
}

TEST(GridNumberFormat, ADecimalCommaLocaleChangesNothing) {
  LocaleGuard guard;
  const char *names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE"};
  bool set = false;
  for (const char *name : names) {
    if (std::setlocale(LC_ALL, name)) {
      try {
        std::locale::global(std::locale(name));
      } catch (const std::exception &) {
      }
      set = true;
      break;
    }
  }
  if (!set) GTEST_SKIP() << "no German locale installed";
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  EXPECT_EQ(DecimalFormat(3), "[BLACK]0.000;[RED]-0.000;[BLACK]0.000");
  CheckTable();
  EXPECT_EQ(grid::GeneralText(1234.5678), "1234.5678");
}

TEST(GridNumberFormat, SectionsColoursAndLiterals) {
  struct Shown {
    const char *format;
    double value;
    const char *text;
    std::optional<grid::Colour> colour;
  };
  const Shown cases[] = {
      {"0.00", -1.234, "-1.23", std::nullopt},      // one section: the sign comes with the value
      {"0.0;(0.0)", -1.25, "(1.3)", std::nullopt},  // a second section writes its own sign
      {"[Blue]0;[Red]0", -4, "4", kRed},
      {"[BLUE]0", 4, "4", grid::RGB(0, 0, 255)},
      {"0.00;-0.00;\"zero\"", 0, "zero", std::nullopt},
      {"0\" kN\"", 12.4, "12 kN", std::nullopt},
      {"General", 0.1 + 0.2, "0.3", std::nullopt},
  };
  for (const auto &c : cases) {
    auto f = NumberFormat::Parse(c.format);
    ASSERT_TRUE(f) << c.format;
    EXPECT_EQ(f->Show(c.value), (grid::ShownNumber{c.text, c.colour})) << c.format;
  }
}

TEST(GridNumberFormat, FormatsOutsideTheSubsetAreRefused) {
  // "0,000" is a thousands separator to a spreadsheet, never a decimal comma.
  for (const char *bad : {"0,000", "#,##0.00", "[PINK]0", "0.00;0;0;@", "0%", "\"open", "[RED][BLUE]0", ""})
    EXPECT_FALSE(NumberFormat::Parse(bad)) << bad;
}

TEST(GridNumberFormat, CutAndOddFormatTextsAreReadSafely) {
  // Every prefix of a rich format, and texts made of the format's own
  // punctuation: parsed or refused, never read past their end.
  const std::string rich = "[RED]\"a;b\"\\-0.000\" kN\";[BLUE](0.0);\"zero\"";
  for (size_t n = 0; n <= rich.size(); ++n) {
    auto f = NumberFormat::Parse(rich.substr(0, n));
    if (f) (void)f->Show(-1.25);
  }
  ASSERT_TRUE(NumberFormat::Parse(rich));
  EXPECT_EQ(NumberFormat::Parse(rich)->Show(2.0).text, "a;b-2.000 kN");
  for (const char *odd : {"[", "]", "\"", "\\", ";;", ";;;", "0.", "[RED]", "[]0", "\\0"}) {
    auto f = NumberFormat::Parse(odd);
    if (f) (void)f->Show(0.5);
  }
  // As many places as a format can ask for.
  auto many = NumberFormat::Parse("0." + std::string(250, '0'));
  ASSERT_TRUE(many);
  EXPECT_EQ(many->Show(1.0 / 3).text, "0.333333333333333" + std::string(235, '0'));
}

TEST(GridNumberFormat, GeneralShowsTenSignificantDigits) {
  struct {
    double value;
    const char *text;
  } cases[] = {{0, "0"},           {1234.5678, "1234.5678"},        {-0.5, "-0.5"},
               {1.0 / 3, "0.3333333333"}, {123456789012.0, "1.23457E+11"}, {1e-12, "1E-12"},
               {2.0 / 3 * 1000, "666.6666667"}};
  for (const auto &c : cases) EXPECT_EQ(grid::GeneralText(c.value), c.text) << c.value;
}

}  // namespace
