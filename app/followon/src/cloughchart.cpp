#include "cloughchart.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "bastramodule.h"
#include "exceptions.h"

namespace clough {

namespace {

constexpr unsigned kReadError = 855;
constexpr unsigned kStiffnessRange = 995;
constexpr unsigned kFactorRange = 996;
// A sane bound on the columns of a chart (the file has eleven).
constexpr long kMostColumns = 1000;

std::string G(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

[[noreturn]] void RangeError(unsigned id, double value, double least, double greatest) {
  std::string text = BastraString(id);
  Exception::ReplacePlaceholder(text, "%VALUE", G(value));
  Exception::ReplacePlaceholder(text, "%MIN", G(least));
  Exception::ReplacePlaceholder(text, "%MAX", G(greatest));
  throw Exception(text);
}

// The chart file line by line, each read whole, with its number for the
// messages.
class Lines {
 public:
  Lines(std::istream &in, const std::string &source) : in_(in), source_(source) {}

  // The next line; the read error at the end of the file.
  // Every line ends with a line feed: a last line without one is a file
  // cut short, never read as if whole.
  const std::string &Next() {
    if (!Read()) Fail(number_ + 1);
    return line_;
  }
  // The next line that is not blank, or false at the end of the file.
  bool NextRow() {
    while (Read())
      if (line_.find_first_not_of(" \t") != std::string::npos) return true;
    return false;
  }
  [[noreturn]] void FailAtEnd() const { Fail(number_ + 1); }
  const std::string &Line() const { return line_; }
  [[noreturn]] void Fail() const { Fail(number_); }
  [[noreturn]] void Fail(int line) const {
    throw Exception(BastraString(kReadError) + ": " + source_ + ", line " + std::to_string(line));
  }

 private:
  bool Read() {
    if (!std::getline(in_, line_)) return false;
    ++number_;
    if (in_.eof()) Fail(number_);
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return true;
  }

  std::istream &in_;
  std::string source_;
  std::string line_;
  int number_ = 0;
};

// Up to count finite numbers from the front of a line, each after the
// first preceded by one separator (any character that is not a blank);
// fewer when the line ends first. A character where a number belongs is
// the read error.
std::vector<double> Numbers(const Lines &lines, std::size_t count) {
  const std::string &s = lines.Line();
  std::vector<double> values;
  std::size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
  };
  while (values.size() < count) {
    skipBlanks();
    if (!values.empty()) {
      if (pos >= s.size()) break;
      ++pos;  // the separator
      skipBlanks();
    }
    if (pos >= s.size()) break;
    const char *begin = s.c_str() + pos;
    char *end = nullptr;
    errno = 0;
    const double v = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE || !std::isfinite(v)) lines.Fail();
    values.push_back(v);
    pos += static_cast<std::size_t>(end - begin);
  }
  return values;
}

struct Row {
  double factor;
  double y0, y1;
};

}  // namespace

std::string ChartFileName() { return "clough.dat"; }

namespace {
// The inputs are checked before anything is read.
void CheckInputs(double K, double F) {
  if (!(K >= LeastStiffness.Value() && K <= GreatestStiffness.Value()))
    RangeError(kStiffnessRange, K, LeastStiffness.Value(), GreatestStiffness.Value());
  if (!(F >= LeastSafetyFactor.Value() && F <= GreatestSafetyFactor.Value()))
    RangeError(kFactorRange, F, LeastSafetyFactor.Value(), GreatestSafetyFactor.Value());
}
}  // namespace

Length ChartMovement(std::istream &in, const std::string &source, const Length &d, const Ratio &stiffness,
                     const Ratio &fbh) {
  const double K = stiffness.Value();
  const double F = fbh.Value();
  CheckInputs(K, F);

  Lines lines(in, source);
  lines.Next();  // the title
  lines.Next();
  const std::vector<double> count = Numbers(lines, 1);
  if (count.size() != 1 || count[0] < 1 || count[0] > kMostColumns || count[0] != std::floor(count[0])) lines.Fail();
  const auto n = static_cast<std::size_t>(count[0]);

  // The columns: the first value not less than K, and the one before it.
  lines.Next();
  const std::vector<double> columns = Numbers(lines, n);
  if (columns.size() != n) lines.Fail();
  for (std::size_t c = 0; c < n; ++c)
    if (columns[c] <= 0 || (c > 0 && columns[c] <= columns[c - 1])) lines.Fail();
  std::size_t j = 0;
  while (j < n && columns[j] < K) ++j;
  if (j == n) lines.Fail();
  const std::size_t i = j == 0 ? 0 : j - 1;
  const double q0 = columns[i], q1 = columns[j];
  // One bracketing column: that column's movement (the log scale has no
  // width there).
  const double tK = i == j ? 0.0 : (std::log10(K) - std::log10(q0)) / (std::log10(q1) - std::log10(q0));

  // The rows: the first whose factor is not less than F, and the one
  // before it (the first two when it is the first).
  const std::size_t needed = i + 1 < n ? i + 2 : i + 1;
  auto readRow = [&]() {
    const std::vector<double> v = Numbers(lines, needed + 1);
    if (v.size() != needed + 1) lines.Fail();
    return Row{v[0], v[1 + i], i + 1 < n ? v[2 + i] : v[1 + i]};
  };
  Row previous{};
  bool havePrevious = false;
  Row upper{};
  for (;;) {
    if (!lines.NextRow()) lines.FailAtEnd();
    const Row row = readRow();
    if (havePrevious && row.factor <= previous.factor) lines.Fail();
    if (row.factor >= F) {
      upper = row;
      break;
    }
    previous = row;
    havePrevious = true;
  }
  Row lower = previous;
  if (!havePrevious) {
    // F at or below the first row's factor: the first two rows.
    lower = upper;
    if (!lines.NextRow()) lines.FailAtEnd();
    upper = readRow();
    if (upper.factor <= lower.factor) lines.Fail();
  }
  const double yLower = lower.y0 + (lower.y1 - lower.y0) * tK;
  const double yUpper = upper.y0 + (upper.y1 - upper.y0) * tK;
  const double tF = (F - lower.factor) / (upper.factor - lower.factor);
  const double y = yLower + (yUpper - yLower) * tF;
  return Length(y * d.Value() / 100.0);
}

Length ChartMovement(const std::string &path, const Length &d, const Ratio &stiffness, const Ratio &fbh) {
  CheckInputs(stiffness.Value(), fbh.Value());
  std::ifstream in(path);
  if (!in) throw Exception(BastraString(kReadError) + ": cannot open " + path);
  return ChartMovement(in, path, d, stiffness, fbh);
}

}  // namespace clough
