#include "profile.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <locale.h>
#include <sstream>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "exceptions.h"
#include "qvndll.h"
#include "registry.h"

namespace fs = std::filesystem;

namespace {

// Numbers in profiles are written and read in the C locale, whatever the
// user's locale, so that files stay readable everywhere.
class CNumbers {
 public:
  CNumbers() : c_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {
    if (c_) old_ = uselocale(c_);
  }
  ~CNumbers() {
    if (c_) {
      uselocale(old_);
      freelocale(c_);
    }
  }
  CNumbers(const CNumbers &) = delete;
  CNumbers &operator=(const CNumbers &) = delete;

 private:
  locale_t c_;
  locale_t old_ = static_cast<locale_t>(0);
};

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

// Writes the file through a temporary file in its folder, which replaces
// it only when everything was written.
bool WriteLines(const std::string &file, const Lines &lines) {
  fs::path target(file);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string tmpl = (target.has_parent_path() ? target.parent_path().string() + "/" : std::string()) +
                     "." + target.filename().string() + ".XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return false;
  std::string text;
  for (const std::string &l : lines.lines) text += l + lines.eol;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  struct stat st {};
  if (ok && ::stat(file.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  if (::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(name.data(), file.c_str()) != 0) ok = false;
  if (!ok) ::unlink(name.data());
  return ok;
}

void Unescape(std::string &s) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] == '\\' && s[i + 1] == 'n') {
      s[i] = '\r';
      s[i + 1] = '\n';
      ++i;
    }
}

std::string Escape(const char *value) {
  std::string out;
  for (const char *p = value; *p; ++p) {
    if (*p == '\r' && p[1] == '\n') {
      out += "\\n";
      ++p;
    } else if (*p == '\r' || *p == '\n') {
      out += "\\n";
    } else {
      out += *p;
    }
  }
  return out;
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
  if (text.size() > bufSize - 1) text.resize(bufSize - 1);
  if (text.empty()) {
    buffer[0] = '\0';
    return false;
  }
  Unescape(text);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

std::string Profile::GetString(const char *key, const char *defaultValue) const {
  std::string text;
  if (!Lookup(key, text)) text = defaultValue ? defaultValue : "";
  Unescape(text);
  return text;
}

bool Profile::WriteString(const char *key, const char *value) const {
  if (!key || !*key) return false;
  const std::string wanted = Trim(key);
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
  CNumbers c;
  return std::strtod(text.c_str(), nullptr);
}

bool Profile::WriteDbl(const char *key, double value) const {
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
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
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
