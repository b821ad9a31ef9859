/*
 * Reads a format text into sections and writes numbers through them. Parse splits the text at
 * semicolons and takes each part as colour, literal text, digits and suffix; Show and ShownValue
 * then pick a section by the value's sign. For a digit pattern both round through RoundedDigits,
 * which works on decimal digits instead of binary fractions, so the text shown and the value given
 * back agree.
 */
#include "numberformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace grid {

namespace {

// The eight colour names that spreadsheet formats know.
std::optional<Colour> ColourByName(std::string name) {
  for (auto &ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  struct Named {
    const char *name;
    Colour colour;
  };
  static const Named kNames[] = {
      {"BLACK", kBlack},           {"WHITE", kWhite},           {"RED", kRed},
      {"GREEN", RGB(0, 255, 0)},   {"BLUE", RGB(0, 0, 255)},    {"YELLOW", RGB(255, 255, 0)},
      {"MAGENTA", RGB(255, 0, 255)}, {"CYAN", RGB(0, 255, 255)},
  };
  for (const auto &n : kNames)
    if (name == n.name) return n.colour;
  return std::nullopt;
}

bool IsLiteralChar(char ch) { return ch == '-' || ch == '+' || ch == ' ' || ch == '(' || ch == ')' || ch == ':'; }

// Reads literal text at `pos`: single sign characters, "quoted text" and
// \-escaped characters. False on an unterminated quote.
bool ReadLiteral(const std::string &s, size_t &pos, std::string &out) {
  // Stops without failing at the first character that is not literal text; Parse decides whether
  // what follows is acceptable.
  while (pos < s.size()) {
    char ch = s[pos];
    if (ch == '"') {
      size_t end = s.find('"', pos + 1);
      if (end == std::string::npos) return false;
      out.append(s, pos + 1, end - pos - 1);
      pos = end + 1;
    } else if (ch == '\\' && pos + 1 < s.size()) {
      out.push_back(s[pos + 1]);
      pos += 2;
    } else if (IsLiteralChar(ch)) {
      out.push_back(ch);
      ++pos;
    } else {
      break;
    }
  }
  return true;
}

bool StartsWithNoCase(const std::string &s, size_t pos, const char *word) {
  // The word must be given in capitals, as only the text is raised to upper case. The position
  // must not lie beyond the end of the text, or the unsigned subtraction wraps.
  size_t n = std::strlen(word);
  if (s.size() - pos < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::toupper(static_cast<unsigned char>(s[pos + i])) != word[i]) return false;
  return true;
}

// Splits at ';' outside quotes.
std::vector<std::string> SplitSections(const std::string &text) {
  // Starting with one part means that there is a section even without a semicolon; "0;" gives "0"
  // and an empty second part.
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '"') quoted = !quoted;
    // An escaped character is copied together with its backslash, so "\;" does not split;
    // ReadLiteral drops the backslash later.
    if (ch == '\\' && i + 1 < text.size()) {
      parts.back().push_back(ch);
      parts.back().push_back(text[++i]);
      continue;
    }
    if (ch == ';' && !quoted)
      parts.emplace_back();
    else
      parts.back().push_back(ch);
  }
  return parts;
}

}  // namespace

std::string RoundedDigits(double magnitude, int places) {
  places = std::clamp(places, 0, 340);
  // The sign is lost here, and callers put it back.
  magnitude = std::fabs(magnitude);
  std::string digits;  // significant digits, the first one before the point
  int exponent = 0;
  if (magnitude != 0.0) {
    // The value's first 15 significant digits, as a spreadsheet keeps them.
    char buf[64];
    // 14 digits after the point make 15 in all: 0.125 becomes "1.25000000000000e-01", which leaves
    // the digits 125000000000000 and the exponent -1.
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);
    size_t e = sci.find('e');
    exponent = std::atoi(sci.c_str() + e + 1);
    for (size_t i = 0; i < e; ++i)
      if (sci[i] != '.') digits.push_back(sci[i]);
    // Keep the digits down to the last decimal place; round on the next.
    long keep = static_cast<long>(exponent) + 1 + places;
    // The count of leading digits that survive. 0.125 with two places keeps 2, and the 5 that
    // follows turns "12" into "13". Below zero even the first digit lies past the rounding digit,
    // so nothing can round up: 0.004 with one place gives -1 and shows "0.0".
    if (keep < 0) {
      digits.clear();
    } else if (keep < static_cast<long>(digits.size())) {
      bool up = digits[static_cast<size_t>(keep)] >= '5';
      digits.resize(static_cast<size_t>(keep));
      if (up) {
        // Carries through nines. When no digit is kept the loop does not run, and the inserted 1
        // is the whole number: 0.6 with no places becomes "1".
        long i = keep - 1;
        for (; i >= 0; --i) {
          if (digits[static_cast<size_t>(i)] == '9') {
            digits[static_cast<size_t>(i)] = '0';
          } else {
            ++digits[static_cast<size_t>(i)];
            break;
          }
        }
        if (i < 0) {  // 9.99 → 10.0: one more leading digit
          digits.insert(digits.begin(), '1');
          ++exponent;
        }
      }
    }
  }
  // Lay the digits out: `exponent + 1` of them before the point.
  std::string intPart, fracPart;
  // Zero or negative for values below 1, and then the fraction starts with zeros: 0.05 with two
  // places has -1 here, so its decimals are read from indexes -1 and 0, giving "05".
  long intCount = static_cast<long>(exponent) + 1;
  if (digits.empty()) intCount = 0;
  for (long i = 0; i < intCount; ++i)
    intPart.push_back(i < static_cast<long>(digits.size()) ? digits[static_cast<size_t>(i)] : '0');
  if (intPart.empty()) intPart = "0";
  for (long i = 0; i < places; ++i) {
    long di = intCount + i;
    fracPart.push_back(di >= 0 && di < static_cast<long>(digits.size()) ? digits[static_cast<size_t>(di)] : '0');
  }
  return places > 0 ? intPart + "." + fracPart : intPart;
}

std::string GeneralText(double value) {
  if (!std::isfinite(value)) return "#NUM!";
  if (value == 0.0) return "0";
  double mag = std::fabs(value);
  std::string sign = value < 0 ? "-" : "";
  int exponent = static_cast<int>(std::floor(std::log10(mag)));
  // An exponent of 10 is still written out, with all eleven digits before the point.
  if (exponent >= 11 || exponent < -9) {
    // Scientific, six significant digits: 1.23457E+11.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, 5);
    std::string sci(buf, res.ptr);
    size_t e = sci.find('e');
    std::string mant = sci.substr(0, e);
    if (mant.find('.') != std::string::npos) {
      while (mant.back() == '0') mant.pop_back();
      if (mant.back() == '.') mant.pop_back();
    }
    int ex = std::atoi(sci.c_str() + e + 1);
    char exbuf[16];
    std::snprintf(exbuf, sizeof exbuf, "E%c%02d", ex < 0 ? '-' : '+', std::abs(ex));
    return sign + mant + exbuf;
  }
  // Ten significant digits: 1234.5 has exponent 3, so six places give "1234.500000", trimmed to
  // "1234.5". Only text with a point is trimmed, or 100 would become "1".
  std::string text = RoundedDigits(mag, std::max(0, 9 - exponent));
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "0") return "0";
  return sign + text;
}

NumberFormat::NumberFormat() : text_("General") {
  Section s;
  s.general = true;
  sections_.push_back(s);
}

std::optional<NumberFormat> NumberFormat::Parse(const std::string &text) {
  if (text.empty() || text.size() > 255) return std::nullopt;
  NumberFormat f;
  f.text_ = text;
  f.sections_.clear();
  auto parts = SplitSections(text);
  if (parts.size() > 3) return std::nullopt;
  for (const auto &part : parts) {
    Section sec;
    size_t pos = 0;
    while (pos < part.size() && part[pos] == '[') {
      size_t end = part.find(']', pos);
      if (end == std::string::npos) return std::nullopt;
      auto colour = ColourByName(part.substr(pos + 1, end - pos - 1));
      // An unknown name or a second colour in the same section rejects the whole format.
      if (!colour || sec.colour) return std::nullopt;
      sec.colour = colour;
      pos = end + 1;
    }
    if (!ReadLiteral(part, pos, sec.literal)) return std::nullopt;
    bool hasDigits = false;
    if (StartsWithNoCase(part, pos, "GENERAL")) {
      sec.general = true;
      hasDigits = true;
      pos += 7;
    } else if (pos < part.size() && part[pos] == '0') {
      hasDigits = true;
      ++pos;
      if (pos < part.size() && part[pos] == '.') {
        ++pos;
        while (pos < part.size() && part[pos] == '0') {
          ++sec.places;
          ++pos;
        }
      }
    }
    if (hasDigits && !ReadLiteral(part, pos, sec.suffix)) return std::nullopt;
    // Anything left over, such as the comma of "0,000", is outside the subset.
    if (pos != part.size()) return std::nullopt;
    if (!hasDigits) {
      // A section of text alone shows that text (empty: nothing).
      sec.general = false;
      // Marks the section as having no digits: Show returns its literal alone, and ShownValue does
      // not round to places.
      sec.places = -1;
    }
    f.sections_.push_back(sec);
  }
  return f;
}

ShownNumber NumberFormat::Show(double value) const {
  if (!std::isfinite(value)) return {"#NUM!", std::nullopt};
  const Section *sec = &sections_[0];
  bool ownSign = false;  // the section writes the sign itself
  // The raw value picks the section, before rounding: 0.001 uses the first section even if it
  // shows as "0.00". With two sections, zero uses the first.
  if (sections_.size() >= 2 && value < 0) {
    sec = &sections_[1];
    ownSign = true;
  } else if (sections_.size() == 3 && value == 0) {
    sec = &sections_[2];
  }
  std::string body;
  if (sec->places < 0) {
    return {sec->literal, sec->colour};
  } else if (sec->general) {
    body = GeneralText(std::fabs(value));
  } else {
    body = RoundedDigits(value, sec->places);
  }
  // The sign follows the literal text, directly before the digits.
  std::string sign = (value < 0 && !ownSign) ? "-" : "";
  return {sec->literal + sign + body + sec->suffix, sec->colour};
}

double NumberFormat::ShownValue(double value) const {
  // Zero needs no rounding, so the third section is not consulted here.
  if (!std::isfinite(value) || value == 0.0) return value;
  const Section *sec = &sections_[0];
  if (sections_.size() >= 2 && value < 0) sec = &sections_[1];
  std::string digits;
  if (sec->places >= 0 && !sec->general) {
    digits = RoundedDigits(value, sec->places);
  } else {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    digits.assign(buf, res.ptr);
  }
  double magnitude = 0;
  // Reads "." as the point whatever the locale. If the digits do not fit a double, the value is
  // returned unrounded.
  if (std::from_chars(digits.data(), digits.data() + digits.size(), magnitude).ec != std::errc()) return value;
  return value < 0 ? -magnitude : magnitude;
}

std::string DecimalFormat(unsigned places) {
  // At 30 places the text has 118 characters, well within the 255 that Parse accepts.
  places = std::min(places, 30u);
  std::string s = "0";
  if (places > 0) s += "." + std::string(places, '0');
  return "[BLACK]" + s + ";[RED]-" + s + ";[BLACK]" + s;
}

}  // namespace grid
