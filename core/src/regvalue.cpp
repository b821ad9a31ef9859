#include "regvalue.h"

#include <charconv>
#include <system_error>

#include "exceptions.h"
#include "qvndll.h"

void ThrowRegistryWriteFailure(const TRegKey &key, const char *name, long) {
  // With the reason, where the settings library gives one.
  const std::string &reason = key.FailureReason();
  std::string text = QVNDLL::Instance()->LoadString(reason.empty() ? 4901 : 4909);
  // From the last placeholder to the first, so that what replaces one (a
  // path, a reason) is never taken for another.
  Exception::ReplacePlaceholder(text, "%REASON", reason);
  Exception::ReplacePlaceholder(text, "%VALUE", RegistrySettingsFile());
  Exception::ReplacePlaceholder(text, "%WHERE", key.GetName() + "\\" + (name ? name : ""));
  throw Exception(text);
}

namespace regvalue {

namespace {

// The notices of a value that cannot be read as its type.
enum : unsigned { kNotANumber = 4906, kNotAWholeNumber = 4907, kOtherSize = 4908 };

// text without the blanks around it.
std::string_view Trimmed(const std::string &text) {
  std::string_view t = text;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// from_chars takes no leading plus.
std::string_view Unsigned(std::string_view t) {
  if (t.size() > 1 && t.front() == '+' && t[1] != '-' && t[1] != '+') t.remove_prefix(1);
  return t;
}

std::string Bytes(std::uint32_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// Fills the notice id: placeholders from the last to the first, so that
// what replaces one (a path, a text written by hand) is never taken for
// another.
void Tell(unsigned id, const TRegKey &key, const char *name, const std::string &value, const std::string &def,
          const std::string &needed = {}) {
  std::string text = QVNDLL::Instance()->LoadString(id);
  Exception::ReplacePlaceholder(text, "%DEFAULT", def);
  Exception::ReplacePlaceholder(text, "%NEEDED", needed);
  Exception::ReplacePlaceholder(text, "%VALUE", value);
  Exception::ReplacePlaceholder(text, "%WHERE", key.GetName() + "\\" + (name ? name : ""));
  Exception::ReplacePlaceholder(text, "%FILE", RegistrySettingsFile());
  TellSettingsNotice(text);
}

}  // namespace

std::optional<double> PlainNumber(const std::string &text) {
  const std::string_view t = Unsigned(Trimmed(text));
  // Digits, a sign, a point and an exponent only: no "nan", "inf" or hex.
  if (t.empty() || t.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return std::nullopt;
  double x = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), x, std::chars_format::general);
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

std::optional<std::int32_t> PlainWholeNumber(const std::string &text) {
  const std::string_view t = Unsigned(Trimmed(text));
  std::int32_t n = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n, 10);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return n;
}

void TellTextNotRead(const TRegKey &key, const char *name, const std::string &text, bool whole,
                     const std::string &def) {
  Tell(whole ? kNotAWholeNumber : kNotANumber, key, name, text.empty() ? "\"\"" : text, def);
}

void TellSizeNotRead(const TRegKey &key, const char *name, std::uint32_t size, std::uint32_t needed,
                     const std::string &def) {
  Tell(kOtherSize, key, name, Bytes(size), def, Bytes(needed));
}

std::string DefaultText(double value) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string DefaultText(long long value) { return std::to_string(value); }

}  // namespace regvalue
