/*
 * Reads a text file of number grids into memory at once and then hands it out line by line.
 * NextLine moves the shared position and line number forward, SplitLine cuts the current line into
 * words, and the Read functions draw their numbers from those words, taking further lines as
 * needed. A caller normally finds a heading with FindLine, reads counts and lists, and confirms
 * the end with ExpectBlockEnd. Errors leave as an Exception; those raised while parsing name the
 * line last taken.
 */
#include "datagrid.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>

#include "exceptions.h"
#include "qvndll.h"

namespace {

// A whole word as a number, with '.' as the decimal point whatever the
// locale of the process; false when the word is not a number.
bool ParseNumber(const std::string &word, double &v) {
  const char *first = word.data(), *last = word.data() + word.size();
  // from_chars does not accept a leading plus sign, so it is stepped over.
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, v);
  // The whole word has to be consumed: "12" passes, "12mm" does not.
  return ec == std::errc() && end == last && first != last;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::int64_t Nanoseconds(const struct timespec &t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

DataFileStamp StampOf(const struct stat &st) {
  DataFileStamp s;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = static_cast<std::uint64_t>(st.st_size);
  s.modifiedNs = Nanoseconds(st.st_mtim);
  s.changedNs = Nanoseconds(st.st_ctim);
  return s;
}

// Closes a descriptor on every path.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// Refusing separators and the dot names keeps the opened path directly inside the folder it is
// joined to.
bool DataGridFile::IsBaseName(const std::string &name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

// On false, for a missing path or anything but a regular file, stamp is left unchanged.
bool DataGridFile::Stamp(const std::string &path, DataFileStamp &stamp) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp = StampOf(st);
  return true;
}

DataGridFile::DataGridFile(const std::string &folder, const std::string &name, Messages messages)
    : name_(name), messages_(std::move(messages)) {
  if (!IsBaseName(name)) throw Exception(messages_.openError);
  // Joined without a separator, so folder has to end with one.
  const std::string path = folder + name;
  // Not blocking, so that a FIFO in the folder cannot hang the reader; the
  // type is judged on what was opened, not on what the name showed before.
  Descriptor d{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (d.fd < 0) throw Exception(messages_.openError);
  struct stat st;
  // The size is checked before it is used to allocate the buffer.
  if (::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
      static_cast<std::uint64_t>(st.st_size) > MaxFileSize)
    throw Exception(messages_.openError);
  stamp_ = StampOf(st);
  text_.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < text_.size()) {
    ssize_t n = ::read(d.fd, text_.data() + got, text_.size() - got);
    // A read interrupted by a signal is repeated, not treated as a failure.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Exception(messages_.openError);
    if (n == 0) break;  // shortened while read: what is there is the file
    got += static_cast<std::size_t>(n);
  }
  text_.resize(got);
}

// Accepts both LF and CRLF endings and a last line without either. A line over MaxLine is cut and
// flagged but passed in full, so the next call starts at the right place. The flag becomes an
// error only in SplitLine, which lets FindLine step over such lines.
bool DataGridFile::NextLine() {
  if (pos_ >= text_.size()) return false;
  ++line_;
  std::size_t end = text_.find('\n', pos_);
  if (end == std::string::npos) end = text_.size();
  std::size_t len = end - pos_;
  if (len > 0 && text_[pos_ + len - 1] == '\r') --len;
  lineTooLong_ = len > MaxLine;
  lineText_.assign(text_, pos_, lineTooLong_ ? MaxLine : len);
  pos_ = end < text_.size() ? end + 1 : end;
  words_.clear();
  return true;
}

void DataGridFile::SplitLine() {
  words_.clear();
  if (lineTooLong_) Fail(DataGridStrings::LineTooLong);
  std::size_t i = 0;
  while (i < lineText_.size()) {
    while (i < lineText_.size() && IsBlank(lineText_[i])) ++i;
    std::size_t start = i;
    while (i < lineText_.size() && !IsBlank(lineText_[i])) ++i;
    if (i > start) words_.push_back(lineText_.substr(start, i - start));
  }
}

// Searches forward from the current position for an exact match, blanks included. On success the
// next line read is the one after it; on failure the file is used up.
bool DataGridFile::FindLine(const std::string &text) {
  while (NextLine())
    if (!lineTooLong_ && lineText_ == text) return true;
  return false;
}

std::vector<unsigned> DataGridFile::ReadCounts(unsigned count, unsigned min, unsigned max,
                                               const std::string &block) {
  std::vector<unsigned> counts;
  std::size_t k = 0;
  words_.clear();
  while (counts.size() < count) {
    if (k >= words_.size()) {
      do {
        if (!NextLine()) Fail(DataGridStrings::EndOfFile, block);
        SplitLine();
      } while (words_.empty());
      k = 0;
    }
    const std::string &w = words_[k++];
    // Nine digits reach at most 999999999, which fits 32 bits, so the conversion cannot overflow.
    bool digits = !w.empty() && w.size() <= 9;
    for (char c : w)
      if (c < '0' || c > '9') digits = false;
    unsigned long v = 0;
    if (digits) std::from_chars(w.data(), w.data() + w.size(), v);
    if (!digits || v < min || v > max) {
      // Picks the message: "2.5" is a number but no valid count, so the limits are reported, while
      // "two" is reported as not a number.
      double number;
      if (!ParseNumber(w, number)) Fail(DataGridStrings::NotANumber, w);
      Fail(DataGridStrings::Count, w, Exception::ToText(min), Exception::ToText(max));
    }
    counts.push_back(static_cast<unsigned>(v));
  }
  if (k < words_.size()) Fail(DataGridStrings::ExtraText, words_[k]);
  return counts;
}

std::vector<double> DataGridFile::ReadList(unsigned count, const Range &range,
                                           const std::string &block) {
  std::vector<double> out;
  out.reserve(count);
  std::size_t k = 0;
  words_.clear();
  while (out.size() < count) {
    if (k >= words_.size()) {
      do {
        if (!NextLine()) Fail(DataGridStrings::EndOfFile, block);
        SplitLine();
      } while (words_.empty());
      k = 0;
    }
    const std::string &w = words_[k++];
    double v = 0;
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    if (!ParseNumber(w, v) || !std::isfinite(v)) Fail(DataGridStrings::NotANumber, w);
    // The marker may lie outside the range, but it is still subject to the ascending check below.
    const bool marker = range.allowMarker && v == range.marker;
    if (!marker && !(v >= range.min && v <= range.max))
      Fail(DataGridStrings::OutOfRange, w, Exception::ToText(range.min),
           Exception::ToText(range.max));
    // Strictly ascending, so the second 2 in 1 2 2 fails.
    if (range.ascending && !out.empty() && !(v > out.back()))
      Fail(DataGridStrings::NotAscending, w);
    out.push_back(v);
  }
  // The list ends with its line: more numbers there mean a shifted grid.
  if (k < words_.size()) Fail(DataGridStrings::RowTooLong, block);
  return out;
}

// Looks ahead past blank lines and fails if the next text starts with a number, meaning the grid
// has more rows than announced. A line starting with anything else, an overlong line or the end of
// the file ends the block.
void DataGridFile::ExpectBlockEnd(const std::string &block) {
  const std::size_t pos = pos_;
  const unsigned line = line_;
  while (NextLine()) {
    if (lineTooLong_) break;
    SplitLine();
    if (words_.empty()) continue;
    double v;
    if (ParseNumber(words_.front(), v)) Fail(DataGridStrings::ExtraRow, block);
    break;
  }
  // Puts the reader back so that the line looked at is read again by the next call. On failure
  // this is not reached, and the error names the extra row's own line.
  pos_ = pos;
  line_ = line;
  words_.clear();
}

void DataGridFile::Fail(unsigned reasonId, const std::string &text, const std::string &min,
                        const std::string &max) const {
  // The reason is completed first and then set into the file's own message as %REASON. This always
  // throws, and the callers rely on not getting control back.
  std::string reason = QVNDLL::Instance()->LoadString(reasonId);
  Exception::ReplacePlaceholder(reason, "%TEXT", text);
  Exception::ReplacePlaceholder(reason, "%MIN", min);
  Exception::ReplacePlaceholder(reason, "%MAX", max);
  std::string msg = messages_.lineError;
  Exception::ReplacePlaceholder(msg, "%LINE", Exception::ToText(line_));
  Exception::ReplacePlaceholder(msg, "%REASON", reason);
  throw Exception(msg);
}
