#include "soildatabase.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>

#include "exceptions.h"
#include "soildll.h"

namespace soildb {
namespace {

constexpr std::size_t MaxLine = 99;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

bool EqualNoCase(const std::string &a, const std::string &b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// One property file read line by line; it knows its line number, so that
// a fault is reported by file and line.
class PropertyFile {
 public:
  PropertyFile(const std::string &path, const std::string &fileName) : name_(fileName) {
    in_.open(path, std::ios::in | std::ios::binary);
    if (!in_) throw Exception(SoilStrings::OpenDatabaseMsg, SoilDLL::Instance());
  }

  // The next line without its line end (and a CR before it); false at the
  // end of the file. limited: a line over 99 characters is a fault.
  bool ReadLine(std::string &line, bool limited) {
    line.clear();
    std::streambuf *sb = in_.rdbuf();
    int c = sb->sbumpc();
    if (c == std::char_traits<char>::eof()) return false;
    ++line_;
    bool tooLong = false;
    while (c != std::char_traits<char>::eof() && c != '\n') {
      // A limited line is kept only as far as the limit needs.
      if (!limited || line.size() <= MaxLine + 1)
        line.push_back(static_cast<char>(c));
      else
        tooLong = true;
      c = sb->sbumpc();
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (limited && (tooLong || line.size() > MaxLine)) Fail(SoilStrings::LineTooLongReason);
    return true;
  }

  // How many lines follow (a last line without a line end counts).
  unsigned LinesRemaining() {
    auto here = in_.tellg();
    unsigned n = 0;
    bool inLine = false;
    std::streambuf *sb = in_.rdbuf();
    for (int c = sb->sbumpc(); c != std::char_traits<char>::eof(); c = sb->sbumpc()) {
      inLine = true;
      if (c == '\n') {
        ++n;
        inLine = false;
      }
    }
    if (inLine) ++n;
    in_.clear();
    in_.seekg(here);
    return n;
  }

  [[noreturn]] void Fail(unsigned reasonId, const std::string &text = std::string()) const {
    std::string reason = SoilString(reasonId);
    Exception::ReplacePlaceholder(reason, "%TEXT", text);
    std::string where = SoilString(SoilStrings::DatabaseLineMsg);
    Exception::ReplacePlaceholder(where, "%DATABASE", name_);
    Exception::ReplacePlaceholder(where, "%LINE", Exception::ToText(line_));
    Exception::ReplacePlaceholder(where, "%REASON", reason);
    throw Exception(SoilString(SoilStrings::ReadDatabaseMsg) + where);
  }

 private:
  std::string name_;
  std::ifstream in_;
  unsigned line_ = 0;
};

// A number at text[pos] after optional blanks; pos moves past it.
bool ParseNumber(const std::string &text, std::size_t &pos, double &v) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  const char *first = text.data() + pos, *last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || end == first || !std::isfinite(v)) return false;
  pos = static_cast<std::size_t>(end - text.data());
  return true;
}

// The delimiter after a number: one character that cannot continue or
// start a number.
bool ParseDelimiter(const std::string &text, std::size_t &pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos >= text.size()) return false;
  const char c = text[pos];
  if (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.') return false;
  ++pos;
  return true;
}

}  // namespace

bool ParseEntry(const std::string &text, Soil::DatabaseData &entry) {
  double v[5];
  std::size_t pos = 0;
  for (int i = 0; i < 5; ++i) {
    if (i > 0 && !ParseDelimiter(text, pos)) return false;
    if (!ParseNumber(text, pos, v[i])) return false;
  }
  entry = Soil::DatabaseData(v[0], v[1], v[2], v[3], v[4]);
  return true;
}

Soil::DatabaseData ReadEntry(const std::string &path, const std::string &fileName, const std::string &key,
                             unsigned index) {
  PropertyFile f(path, fileName);
  std::string line;
  for (;;) {
    if (!f.ReadLine(line, true)) throw Exception(SoilStrings::KeyNotFoundMsg, SoilDLL::Instance());
    if (EqualNoCase(line, key)) break;
  }
  // The entries before the wanted one must be entries too: a block shorter
  // than the index would otherwise hand on a line of the next block.
  Soil::DatabaseData entry;
  for (unsigned i = 0; i <= index; ++i) {
    if (!f.ReadLine(line, true)) f.Fail(SoilStrings::EndOfFileReason, key);
    if (!ParseEntry(line, entry)) f.Fail(SoilStrings::NotANumberReason, line);
    if (!(entry.ExtMin() <= entry.NormMin() && entry.NormMin() <= entry.Default() &&
          entry.Default() <= entry.NormMax() && entry.NormMax() <= entry.ExtMax()))
      f.Fail(SoilStrings::NotAscendingReason, line);
  }
  return entry;
}

std::vector<std::string> ReadDescriptors(const std::string &path, const std::string &fileName,
                                         const std::string &key) {
  PropertyFile f(path, fileName);
  std::string line;
  for (;;) {
    if (!f.ReadLine(line, false)) throw Exception(SoilStrings::KeyNotFoundMsg, SoilDLL::Instance());
    if (line == key) break;
  }
  // The count: blank lines before it are skipped; digits, then the line end.
  std::size_t first;
  for (;;) {
    if (!f.ReadLine(line, false)) f.Fail(SoilStrings::EndOfFileReason, key);
    first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    if (first < line.size()) break;
  }
  unsigned long n = 0;
  const char *b = line.data() + first, *e = line.data() + line.size();
  auto [end, ec] = std::from_chars(b, e, n);
  if (ec != std::errc() || end != e) f.Fail(SoilStrings::NotANumberReason, line);
  const unsigned remaining = f.LinesRemaining();
  if (n > remaining) {
    std::string reason = Exception::ToText(n);
    f.Fail(SoilStrings::CountReason, reason + " > " + Exception::ToText(remaining));
  }
  std::vector<std::string> texts;
  texts.reserve(n);
  for (unsigned long i = 0; i < n; ++i) {
    f.ReadLine(line, false);
    texts.push_back(line);
  }
  return texts;
}

}  // namespace soildb
