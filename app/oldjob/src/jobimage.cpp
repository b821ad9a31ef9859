/*
 * Holds a job file as sections of key and value entries, in UTF-8 in memory and Windows-1252 on
 * disk. Load reads a file and hands its bytes to Parse; Find and Set work on the sections;
 * Serialize and Save turn them back into bytes. JobProfile reads and writes one section of an
 * image through typed values. A value stays on one line: Set folds line breaks into backslash-n
 * and GetString unfolds them. Section and key names match without regard to ASCII case, and the
 * first of two equal names is the one found.
 */
#include "jobimage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "savefile.h"

namespace {

// Windows-1252 characters of the bytes 0x80 to 0x9F; the five bytes the
// code page leaves open map to the C1 control of the same number.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one to three bytes, enough for code points below 0x10000; the callers pass table entries
// or single byte values, which stay below that. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string &out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The next code point of a UTF-8 text, or -1 for a byte that starts no
// well-formed sequence (that byte alone is passed over).
long NextCodePoint(const std::string &s, std::size_t &i) {
  // i must be below s.size() on entry. It moves on by at least one byte whatever the result, which
  // is what ends the caller's loop.
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int more = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
  if (more < 0) return -1;
  long c = b & (0x3F >> more);
  for (int k = 0; k < more; ++k) {
    if (i >= s.size()) return -1;
    auto n = static_cast<unsigned char>(s[i]);
    // The byte that breaks a sequence is not consumed, so the next call reads it as a start of its
    // own.
    if ((n & 0xC0) != 0x80) return -1;
    c = (c << 6) | (n & 0x3F);
    ++i;
  }
  // Indexed by the number of continuation bytes, this refuses overlong forms: E0 80 80 decodes to
  // 0, below the 0x800 a three-byte form must reach. Surrogates are refused as well.
  const long minimum[] = {0, 0x80, 0x800, 0x10000};
  if (c < minimum[more] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return -1;
  return c;
}

// Folds A to Z only and leaves the bytes of UTF-8 sequences alone. The section index is keyed by
// this form, so each lookup must pass its key through here too.
std::string Lower(const std::string &s) {
  std::string l = s;
  for (char &c : l)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return l;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string &s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Folds the same letters as Lower, but compares in place without making copies.
bool SameName(const std::string &a, const std::string &b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A value that reading would change (outer blanks, a pair of matching
// quotes) is written in double quotes, which reading drops again.
std::string Quoted(const std::string &v) {
  if (v.empty()) return v;
  bool outerBlank = IsBlank(v.front()) || IsBlank(v.back());
  // Two characters are needed for a pair, here as in Unquoted, so a value of one lone quote is
  // written bare and reads back unchanged. The value 'a' is written as "'a'" and loses only the
  // outer pair on reading.
  bool quotes = v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\'');
  return outerBlank || quotes ? "\"" + v + "\"" : v;
}

// Drops one pair at most. Parse trims before calling this, so blanks inside the quotes survive.
std::string Unquoted(const std::string &v) {
  if (v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\''))
    return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

bool IsAscii(const std::string &s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string FromCp1252(const std::string &bytes) {
  if (IsAscii(bytes)) return bytes;
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    // The cast matters: where char is signed, a byte such as 0x80 would be negative and take the
    // ASCII branch. Bytes from 0xA0 up have the same number as their code point and need no table.
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x80)
      out.push_back(ch);
    else if (b < 0xA0)
      AppendUtf8(out, kHigh[b - 0x80]);
    else
      AppendUtf8(out, b);
  }
  return out;
}

std::string ToCp1252(const std::string &utf8, bool *lost) {
  // Text holding a NUL takes the slow path although it is ASCII, because there the NUL becomes a
  // question mark and counts as lost; Parse would refuse it in a file.
  if (IsAscii(utf8) && utf8.find('\0') == std::string::npos) {
    if (lost) *lost = false;
    return utf8;
  }
  std::string out;
  out.reserve(utf8.size());
  bool any = false;
  for (std::size_t i = 0; i < utf8.size();) {
    long c = NextCodePoint(utf8, i);
    char byte = '?';
    bool ok = false;
    // Zero and the -1 of a malformed sequence both fail every test here and end as a question
    // mark.
    if (c > 0 && c < 0x80) {
      byte = static_cast<char>(c), ok = true;
    } else if (c >= 0xA0 && c <= 0xFF) {
      byte = static_cast<char>(c), ok = true;
    } else if (c > 0) {
      // Searches the table backwards: 0x20AC is found at k = 0 and becomes byte 0x80. The C1
      // controls that stand in the table for open bytes return to their own byte.
      for (int k = 0; k < 32; ++k)
        if (kHigh[k] == static_cast<char32_t>(c)) {
          byte = static_cast<char>(0x80 + k), ok = true;
          break;
        }
    }
    if (!ok) any = true;
    out.push_back(ok ? byte : '?');
  }
  if (lost) *lost = any;
  return out;
}

JobFileImage JobFileImage::Load(const std::string &path) {
  auto openError = [&] { return XVersion1(JobStrings::FileOpen, JobText(JobStrings::FileOpen, {{"%FILE", path}})); };
  // Opened without waiting: a FIFO would otherwise block until something
  // writes to it, before the check below could refuse it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw openError();
  struct stat st {};
  // The check is on the open descriptor, so it concerns the very file that is read below.
  // Directories and devices are refused with the same error as a file that does not open.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw openError();
  }
  if (static_cast<std::uint64_t>(st.st_size) > MaxFileSize) {
    ::close(fd);
    throw XVersion1(JobStrings::FileTooLarge, JobText(JobStrings::FileTooLarge, {{"%FILE", path}}));
  }
  // Read to the end, one byte beyond the limit at most: a file that grows
  // while it is read is still refused above the limit.
  std::string bytes;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal interrupted the read before it delivered anything, so it is simply tried again.
      if (errno == EINTR) continue;
      ::close(fd);
      throw openError();
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    if (bytes.size() > MaxFileSize) {
      ::close(fd);
      throw XVersion1(JobStrings::FileTooLarge, JobText(JobStrings::FileTooLarge, {{"%FILE", path}}));
    }
  }
  ::close(fd);
  return Parse(bytes);
}

JobFileImage JobFileImage::Parse(const std::string &bytes) {
  // Repeated here for callers that pass bytes without going through Load; there is no file name to
  // give.
  if (bytes.size() > MaxFileSize)
    throw XVersion1(JobStrings::FileTooLarge, JobText(JobStrings::FileTooLarge, {{"%FILE", ""}}));
  JobFileImage image;
  // Points into sections_ and is taken afresh after each section is added, since adding one may
  // move the others. Until the first heading it is null, and entries met there are skipped.
  Section *current = nullptr;
  std::size_t pos = 0;
  unsigned lineNo = 0;
  while (pos < bytes.size()) {
    ++lineNo;
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string raw = bytes.substr(pos, end - pos);
    // After a last line without a line feed this is one past the size, which also ends the loop.
    pos = end + 1;
    // Every carriage return at the end goes: a file converted to CR LF
    // twice ends its lines in CR CR LF.
    while (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.find('\0') != std::string::npos)
      throw XVersion1(JobStrings::LineNul, JobText(JobStrings::LineNul, {{"%LINE", std::to_string(lineNo)}}));
    // The limit counts the bytes as they stand in the file, before the conversion to UTF-8 can
    // lengthen them.
    if (raw.size() > MaxLine)
      throw XVersion1(JobStrings::LineTooLong,
                      JobText(JobStrings::LineTooLong, {{"%LINE", std::to_string(lineNo)}}));
    std::string line = Trim(FromCp1252(raw));
    // A semicolon starts a comment only as the first character; later in a line it belongs to the
    // value. Comments are not kept, so Serialize does not write them back.
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      // Without a closing bracket the rest of the line is the name; text after the bracket is
      // ignored. "[ Soil1 ] x" names "Soil1".
      std::size_t close = line.find(']');
      std::string name = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      image.sections_.push_back(Section{name, {}});
      current = &image.sections_.back();
      continue;
    }
    // The first equals sign divides the line, so "a=b=c" gives key "a" and value "b=c".
    std::size_t eq = line.find('=');
    if (eq == std::string::npos || !current) continue;
    std::string key = Trim(line.substr(0, eq));
    if (key.empty()) continue;
    current->Add(Entry{key, Unquoted(Trim(line.substr(eq + 1)))});
  }
  return image;
}

void JobFileImage::Section::Add(Entry e) {
  // emplace leaves an existing key alone, so the index keeps pointing at the first of several
  // equal keys while entries holds them all. The index must be filled before the push, when
  // entries.size() is still the new entry's position.
  index.emplace(Lower(e.key), entries.size());
  entries.push_back(std::move(e));
}

// The pointer is good only until a section is added.
const JobFileImage::Section *JobFileImage::FindSection(const std::string &name) const {
  for (const Section &s : sections_)
    if (SameName(s.name, name)) return &s;
  return nullptr;
}

// On false, value is left as it was.
bool JobFileImage::Find(const std::string &section, const std::string &key, std::string &value) const {
  const Section *s = FindSection(section);
  if (!s) return false;
  auto it = s->index.find(Lower(key));
  if (it == s->index.end()) return false;
  value = s->entries[it->second].value;
  return true;
}

// Gives the keys in file order, in their own spelling, with repeated ones included.
std::vector<std::string> JobFileImage::Keys(const std::string &section) const {
  std::vector<std::string> keys;
  if (const Section *s = FindSection(section))
    for (const Entry &e : s->entries) keys.push_back(e.key);
  return keys;
}

namespace {

// A value is one line: each line break in it (CR LF, CR or LF) becomes
// backslash-n.
std::string OneLine(const std::string &value) {
  if (value.find_first_of("\r\n") == std::string::npos) return value;
  std::string v;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // CR LF counts as one break: the carriage return writes the backslash-n and the line feed
    // after it is skipped.
    if (value[i] == '\r' || value[i] == '\n') {
      v += "\\n";
      if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
    } else {
      v.push_back(value[i]);
    }
  }
  return v;
}

}  // namespace

// Counts the bytes of the value alone, without its key or the quotes Serialize may add. An
// accented Latin letter followed by CR LF counts 3: one byte for the letter, two for backslash-n.
std::size_t JobFileImage::WrittenLength(const std::string &value) { return ToCp1252(OneLine(value)).size(); }

void JobFileImage::Set(const std::string &section, const std::string &key, const std::string &value) {
  const std::string v = OneLine(value);
  // The cast is sound because this method is not const, so the section found belongs to an image
  // that may change. An existing entry keeps its place and the spelling of its key; only the value
  // is replaced.
  Section *s = const_cast<Section *>(FindSection(section));
  if (!s) {
    sections_.push_back(Section{section, {}});
    s = &sections_.back();
  }
  auto it = s->index.find(Lower(key));
  if (it != s->index.end())
    s->entries[it->second].value = v;
  else
    s->Add(Entry{key, v});
}

std::string JobFileImage::Serialize(JobNotes *notes) const {
  std::size_t size = 0;
  for (const Section &s : sections_) {
    // Six covers the brackets, the line end and the blank line between sections; five below covers
    // the equals sign, the line end and two quotes. Windows-1252 text is never longer than its
    // UTF-8, so the sum is an upper bound.
    size += s.name.size() + 6;
    for (const Entry &e : s.entries) size += e.key.size() + e.value.size() + 5;
  }
  std::string out;
  out.reserve(size);
  bool first = true;
  for (const Section &s : sections_) {
    if (!first) out += "\r\n";
    first = false;
    out += "[" + ToCp1252(s.name) + "]\r\n";
    for (const Entry &e : s.entries) {
      bool lost = false;
      std::string value = ToCp1252(Quoted(e.value), &lost);
      // Only losses in values are noted; section names and keys are converted without a report.
      if (lost && notes) notes->push_back(JobNote{s.name, 0, JobText(JobStrings::NoteCharset, {{"%KEY", e.key}})});
      out += ToCp1252(e.key) + "=" + value + "\r\n";
    }
  }
  return out;
}

void JobFileImage::Save(const std::string &path, JobNotes *notes,
                        const std::function<void()> &beforeReplace) const {
  // Serialize has finished before SaveFileReplacing starts, so a failure in composing the text
  // leaves the disk alone. An empty result means success.
  if (const std::string failure = SaveFileReplacing(path, Serialize(notes), beforeReplace); !failure.empty())
    throw XVersion1(JobStrings::FileWriteFailed,
                    JobText(JobStrings::FileWriteFailed, {{"%FILE", path}, {"%REASON", failure}}));
}

std::string JobProfile::GetString(const std::string &key, const std::string &defaultValue) const {
  std::string v;
  // The default stands in for a missing key only, and is returned undecoded. A key present with an
  // empty value gives the empty string.
  if (!image_->Find(section_, key, v)) return defaultValue;
  return DecodeBreaks(v);
}

std::string JobProfile::DecodeBreaks(const std::string &v) {
  if (v.find_first_of("\\\r") == std::string::npos) return v;
  std::string out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    // A backslash before any other character, or at the end of the text, is kept as it is.
    if (v[i] == '\\' && i + 1 < v.size() && v[i + 1] == 'n') {
      out += "\r\n";
      ++i;
    } else if (v[i] == '\r') {
      // A carriage return alone (a line ends at LF only) is a line break,
      // as the writer's backslash-n of it reads back.
      out += "\r\n";
      if (i + 1 < v.size() && v[i + 1] == '\n') ++i;
    } else {
      out.push_back(v[i]);
    }
  }
  return out;
}

bool JobProfile::Has(const std::string &key) const {
  std::string v;
  return image_->Find(section_, key, v);
}

void JobProfile::WriteString(const std::string &key, const std::string &value) {
  writable_->Set(section_, key, value);
}

void JobProfile::WriteInt(const std::string &key, int value) { WriteString(key, std::to_string(value)); }

void JobProfile::WriteDbl(const std::string &key, double value) { WriteString(key, JobFormatDouble(value)); }

std::string JobFormatDouble(double value) {
  // JobParseDouble reads the positive form back when infinity is allowed; it refuses the negative
  // form and the one for not-a-number.
  if (std::isinf(value)) return value > 0 ? "1.#INF" : "-1.#INF";
  if (std::isnan(value)) return "1.#QNAN";
  char buf[64];
  // Six significant digits, with a point whatever the locale: 1234567 is written as 1.23457e+06.
  // The buffer is ample for that, so the result code is not looked at.
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
  return std::string(buf, r.ptr);
}

bool JobParseDouble(const std::string &text, double &value, bool allowInfinity) {
  if (allowInfinity) {
    std::string t = text;
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (SameName(t, "1.#INF") || SameName(t, "inf") || SameName(t, "infinity")) {
      value = std::numeric_limits<double>::infinity();
      return true;
    }
  }
  const char *b = text.data(), *e = text.data() + text.size();
  // from_chars takes no leading plus, so it is dropped here; "+-5" must not pass as -5 afterwards.
  if (b != e && *b == '+') {
    ++b;
    if (b != e && *b == '-') return false;
  }
  if (b == e) return false;
  // from_chars takes "inf" and "nan" too; only digits and a point may start
  // a number here.
  const char *d = *b == '-' ? b + 1 : b;
  if (d == e || !((*d >= '0' && *d <= '9') || *d == '.')) return false;
  double v = 0;
  auto r = std::from_chars(b, e, v, std::chars_format::general);
  // The whole text must be the number: "1.5m" leaves a rest and "1e999" is out of range, and both
  // leave value untouched.
  if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return false;
  value = v == 0 ? 0.0 : v;  // "-0" is 0, and writes back as "0"
  return true;
}

bool JobParseInt(const std::string &text, int &value, bool decimalOnly) {
  const char *b = text.data(), *e = text.data() + text.size();
  if (b == e) return false;
  if (!decimalOnly && e - b > 2 && b[0] == '0' && (b[1] == 'x' || b[1] == 'X')) {
    // At most four hexadecimal digits, so the largest result is 65535 and the cast to int cannot
    // overflow.
    if (e - b > 6) return false;
    unsigned v = 0;
    auto r = std::from_chars(b + 2, e, v, 16);
    if (r.ec != std::errc() || r.ptr != e) return false;
    value = static_cast<int>(v);
    return true;
  }
  bool negative = false;
  if (*b == '+' || *b == '-') {
    negative = *b == '-';
    ++b;
  }
  // A digit must follow the sign, since from_chars would accept a second minus and let "--5"
  // through.
  if (b == e || *b < '0' || *b > '9') return false;
  // A leading zero means octal unless decimalOnly is set: "010" gives 8, or 10 with the flag, and
  // "08" is refused without it.
  int base = !decimalOnly && *b == '0' && e - b > 1 ? 8 : 10;
  long long v = 0;
  auto r = std::from_chars(b, e, v, base);
  if (r.ec != std::errc() || r.ptr != e) return false;
  if (negative) v = -v;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  value = static_cast<int>(v);
  return true;
}
