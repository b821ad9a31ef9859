#include "generalnumber.h"

#include <charconv>
#include <locale>
#include <sstream>

namespace analysis {

bool ClassicGlobalLocale() { return std::locale() == std::locale::classic(); }

// std::to_chars in the general form with a precision is printf's "%.6g" in
// the classic locale, digit for digit, and never consults a locale.
void AppendGeneral(std::string &text, double v) {
  char digits[32];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::general, 6);
  text.append(digits, r.ptr);
}

void AppendStreamed(std::string &text, double v, bool classic) {
  if (classic) {
    AppendGeneral(text, v);
    return;
  }
  std::ostringstream os;
  os << v;
  text += os.str();
}

}  // namespace analysis
