#include "profile.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <locale.h>
#include <optional>
#include <sstream>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "cnumbers.h"
#include "exceptions.h"
#include "qvndll.h"
#include "registry.h"
#include "savefile.h"

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string &s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool SameName(const std::string &a, const std::string &b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

struct Lines {
  std::vector<std::string> lines;
  std::string eol = "\r\n";
};

Lines ReadLines(const std::string &file) {
  Lines out;
  std::ifstream in(file, std::ios::binary);
  if (!in) return out;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t lf = text.find('\n');
  if (lf != std::string::npos) out.eol = (lf > 0 && text[lf - 1] == '\r') ? "\r\n" : "\n";
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.lines.push_back(line);
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return out;
}

// "[name]" lines open sections.
bool SectionName(const std::string &line, std::string &name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  std::size_t close = t.find(']');
  if (close == std::string::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

bool KeyLine(const std::string &line, std::string &key, std::string &value) {
  std::string t = Trim(line);
  if (t.empty() || t[0] == ';') return false;
  std::size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return !key.empty();
}

// Writes the file through the one safe save (a temporary file beside it
// replaces it only when everything was written).
bool WriteLines(const std::string &file, const Lines &lines) {
  fs::path target(SaveTarget(file));
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string text;
  for (const std::string &l : lines.lines) text += l + lines.eol;
  return SaveFileReplacing(file, text).empty();
}

// Line breaks and backslashes in values.
//
// A line break is stored as backslash-n. A backslash stands for itself, with
// one exception that keeps it apart from the escape: a run of backslashes
// just before an "n" (or before a line break's own backslash-n) is stored
// doubled. Reading, a run of k backslashes before an "n" gives k / 2
// backslashes, and a line break when k is odd; every other backslash is
// itself. Files written before backslashes were doubled read as they did,
// unless they held two or more backslashes before an "n", which they could
// not read back either. Text comes back with line feeds: a lone line feed
// and a carriage return plus line feed are both written as backslash-n, and
// a lone carriage return, which may not split the line either, counts as a
// line break too.
std::string Unescape(const std::string &s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != '\\') {
      out += s[i++];
      continue;
    }
    std::size_t run = s.find_first_not_of('\\', i);
    if (run == std::string::npos) run = s.size();
    const std::size_t k = run - i;
    if (run < s.size() && s[run] == 'n') {
      out.append(k / 2, '\\');
      out += (k % 2) ? '\n' : 'n';
      i = run + 1;
    } else {
      out.append(k, '\\');
      i = run;
    }
  }
  return out;
}

std::string Escape(const std::string &value) {
  std::string out;
  out.reserve(value.size() + 8);
  for (std::size_t i = 0; i < value.size();) {
    const char c = value[i];
    if (c == '\r' || c == '\n') {
      out += "\\n";
      i += (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ? 2 : 1;
    } else if (c == '\\') {
      std::size_t run = value.find_first_not_of('\\', i);
      if (run == std::string::npos) run = value.size();
      const bool beforeN =
          run < value.size() && (value[run] == 'n' || value[run] == '\n' || value[run] == '\r');
      out.append(beforeN ? 2 * (run - i) : run - i, '\\');
      i = run;
    } else {
      out += c;
      ++i;
    }
  }
  // Blanks at either end, and quotes around the whole value, are taken off
  // when a value is read: such a value is written in quotes, which are.
  const bool blankEnd = !out.empty() && (out.front() == ' ' || out.front() == '\t' ||
                                         out.back() == ' ' || out.back() == '\t');
  const bool quoted =
      out.size() >= 2 && (out.front() == '"' || out.front() == '\'') && out.back() == out.front();
  if (blankEnd || quoted) out = '"' + out + '"';
  return out;
}

// A key or section name that the file could not hold on its own line: a
// line break would begin a new line (or a new section), an '=' would end the
// key early, and '[' or ';' at its start would make the line a section or a
// comment.
bool StorableName(const std::string &name, bool section) {
  if (name.find_first_of("\r\n") != std::string::npos) return false;
  if (section) return name.find(']') == std::string::npos;
  if (name.empty() || name.find('=') != std::string::npos) return false;
  return name.front() != '[' && name.front() != ';';
}

// A number of a profile: the text as strtod reads it in the C convention (a
// text that does not begin with a number gives 0); nothing when what it
// reads is not finite ("1e999", "inf", "nan"), which is no number.
std::optional<double> FiniteNumber(const std::string &text) {
  CNumbers c;
  const double v = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

// ------------------------------------------------------------------ Profile

Profile::Profile(const std::string &section, const std::string &fileName)
    : section_(section), file_(fileName.empty() ? DefaultFile() : fileName) {}

std::string Profile::DefaultFile() {
  if (const char *f = std::getenv("BASTRA_PROFILE"); f && *f) return f;
  fs::path settings(RegistrySettingsFile());
  return (settings.parent_path() / "profile.ini").string();
}

bool Profile::Lookup(const char *key, std::string &value) const {
  if (!key) return false;
  const std::string wanted = Trim(key);
  Lines file = ReadLines(file_);
  bool inSection = false;
  for (const std::string &line : file.lines) {
    std::string name, k, v;
    if (SectionName(line, name)) {
      inSection = SameName(name, section_);
    } else if (inSection && KeyLine(line, k, v) && SameName(k, wanted)) {
      // A value in matching quotes loses them, as profile readers do.
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      value = v;
      return true;
    }
  }
  return false;
}

bool Profile::GetString(const char *key, char *buffer, unsigned bufSize, const char *defaultValue) const {
  if (!buffer || bufSize == 0) return false;
  std::string text;
  if (!Lookup(key, text)) text = defaultValue ? defaultValue : "";
  text = Unescape(text);
  if (text.size() > bufSize - 1) text.resize(bufSize - 1);
  if (text.empty()) {
    buffer[0] = '\0';
    return false;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

std::string Profile::GetString(const char *key, const char *defaultValue) const {
  std::string text;
  if (!Lookup(key, text)) text = defaultValue ? defaultValue : "";
  return Unescape(text);
}

bool Profile::WriteString(const char *key, const char *value) const {
  if (!key) return false;
  const std::string wanted = Trim(key);
  if (!StorableName(wanted, false) || !StorableName(section_, true)) return false;
  const std::string line = wanted + "=" + Escape(value ? value : "");
  Lines file = ReadLines(file_);
  auto &lines = file.lines;
  bool inSection = false;
  std::ptrdiff_t sectionEnd = -1;  // the line after the section's last entry
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string name, k, v;
    if (SectionName(lines[i], name)) {
      if (inSection) break;
      inSection = SameName(name, section_);
      if (inSection) sectionEnd = static_cast<std::ptrdiff_t>(i) + 1;
    } else if (inSection) {
      if (KeyLine(lines[i], k, v) && SameName(k, wanted)) {
        lines[i] = line;
        return WriteLines(file_, file);
      }
      if (!Trim(lines[i]).empty()) sectionEnd = static_cast<std::ptrdiff_t>(i) + 1;
    }
  }
  if (sectionEnd < 0) {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + section_ + "]");
    lines.push_back(line);
  } else {
    lines.insert(lines.begin() + sectionEnd, line);
  }
  return WriteLines(file_, file);
}

double Profile::GetDbl(const char *key, double defaultValue) const {
  std::string text = GetString(key, "");
  if (text.empty()) return defaultValue;
  return FiniteNumber(text).value_or(defaultValue);
}

bool Profile::WriteDbl(const char *key, double value) const {
  // A value that is not finite would not read back as a number.
  if (!std::isfinite(value)) return false;
  char buf[64];
  {
    CNumbers c;
    std::snprintf(buf, sizeof buf, "%g", value);
  }
  return WriteString(key, buf);
}

int Profile::GetInt(const char *key, int defaultValue) const {
  std::string text = GetString(key, "");
  if (text.empty()) return defaultValue;
  errno = 0;
  const long v = std::strtol(text.c_str(), nullptr, 10);
  // A number the type cannot hold is no number of it.
  if (errno == ERANGE || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return defaultValue;
  return static_cast<int>(v);
}

bool Profile::WriteInt(const char *key, int value) const { return WriteString(key, std::to_string(value)); }

// ----------------------------------------------------------------- FileName

FileName::FileName(TSpecialType kind) {
  std::error_code ec;
  switch (kind) {
    case TempFile: {
      std::string folder = FileName(TempDir).Canonical();
      std::string tmpl = folder + "TFNXXXXXX.tmp";
      std::vector<char> name(tmpl.begin(), tmpl.end());
      name.push_back('\0');
      int fd = mkstemps(name.data(), 4);
      if (fd < 0) {
        std::string text = QVNDLL::Instance()->LoadString(4905);
        Exception::ReplacePlaceholder(text, "%WHERE", folder);
        throw Exception(text);
      }
      ::close(fd);
      path_ = name.data();
      break;
    }
    case TempDir: {
      fs::path dir = fs::temp_directory_path(ec);
      path_ = ec ? std::string("/tmp/") : dir.string();
      if (path_.empty() || path_.back() != '/') path_ += '/';
      break;
    }
    case CurrentDir: {
      fs::path dir = fs::current_path(ec);
      path_ = ec ? std::string("./") : dir.string() + "/";
      break;
    }
    case HomeDir: {
      const char *home = std::getenv("HOME");
      path_ = std::string(home && *home ? home : "/") + (home && *home ? "/" : "");
      break;
    }
  }
}

std::string FileName::Folder() const {
  std::size_t slash = path_.rfind('/');
  return slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
}

std::string FileName::Name() const {
  std::size_t slash = path_.rfind('/');
  std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  std::size_t dot = base.rfind('.');
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

std::string FileName::Ext() const {
  std::size_t slash = path_.rfind('/');
  std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  std::size_t dot = base.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string() : base.substr(dot);
}

bool FileName::Exists() const {
  std::error_code ec;
  return !path_.empty() && fs::exists(path_, ec);
}
