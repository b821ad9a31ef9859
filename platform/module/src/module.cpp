/*
 * Finds a library's resources under its own folder in Qt's resource system, and the library's file
 * on disk by asking the loader which file holds a given address. The string lookups share one map
 * that LoadStrings fills on first use from the text files in the strings folder. A resource that
 * cannot be opened gives an empty result, but a malformed table throws, so the first lookup can
 * throw, and so can later ones until a load succeeds.
 */
#include "module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <dlfcn.h>

#include <sstream>

namespace {

QString ResourcePath(const std::string &deliverable, const std::string &rel) {
  return QStringLiteral(":/") + QString::fromStdString(deliverable) + '/' + QString::fromStdString(rel);
}

std::string Unescape(const std::string &s, const std::string &source, int line) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // Moves onto the character after the backslash, so a pair is consumed together: two
    // backslashes and an n give a backslash and an n, not a line break.
    if (++i == s.size())
      throw std::runtime_error(source + ":" + std::to_string(line) + ": escape at the end of the line");
    switch (s[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default:
        throw std::runtime_error(source + ":" + std::to_string(line) + ": unknown escape \\" + s[i]);
    }
  }
  return out;
}

}  // namespace

std::map<unsigned, std::string> ParseStringTable(const std::string &text, const std::string &source) {
  std::map<unsigned, std::string> table;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    // Nine digits at most keep the id below 2^32, so stoul and the cast cannot overflow. "12"
    // alone is an id with an empty text; "12x" throws.
    if (digits == 0 || digits > 9 || (digits < line.size() && line[digits] != ' '))
      throw std::runtime_error(source + ":" + std::to_string(number) + ": expected an id and a text");
    unsigned id = static_cast<unsigned>(std::stoul(line.substr(0, digits)));
    std::string body = digits < line.size() ? line.substr(digits + 1) : std::string();
    if (!table.emplace(id, Unescape(body, source, number)).second)
      throw std::runtime_error(source + ":" + std::to_string(number) + ": string " + std::to_string(id) +
                               " is defined twice");
  }
  return table;
}

TModule::TModule(std::string deliverable, const void *addressInLibrary)
    : name_(std::move(deliverable)), address_(addressInLibrary) {}

TModule::~TModule() = default;

std::string TModule::GetFileName() const {
  Dl_info info{};
  if (!address_ || !dladdr(address_, &info) || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TModule::GetModulePath() const {
  Dl_info info{};
  if (!address_ || !dladdr(address_, &info) || !info.dli_fname) return {};
  QString file = QString::fromLocal8Bit(info.dli_fname);
  QString dir = QFileInfo(file).absolutePath();
  std::string path = dir.toStdString();
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

void TModule::LoadStrings() const {
  if (stringsLoaded_) return;
  // Collected aside and stored only when the whole folder has parsed: after a throw the flag is
  // still false, and the next lookup reads the files again.
  std::map<unsigned, std::string> all;
  QDir dir(ResourcePath(name_, "strings"));
  for (const QString &file : dir.entryList(QStringList() << QStringLiteral("*.txt"), QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(file));
    if (!f.open(QIODevice::ReadOnly)) continue;
    std::string source = name_ + "/strings/" + file.toStdString();
    for (auto &[id, text] : ParseStringTable(f.readAll().toStdString(), source)) {
      if (!all.emplace(id, std::move(text)).second)
        throw std::runtime_error(source + ": string " + std::to_string(id) +
                                 " is also defined in another string file of " + name_);
    }
  }
  strings_ = std::move(all);
  stringsLoaded_ = true;
}

std::string TModule::LoadString(unsigned id) const {
  LoadStrings();
  auto it = strings_.find(id);
  return it == strings_.end() ? std::string() : it->second;
}

const std::string &TModule::StringRef(unsigned id) const {
  // Outlives the call, so a reference to the empty text stays valid; references to entries do too
  // while the module lives, because the map is not changed once loaded.
  static const std::string none;
  LoadStrings();
  auto it = strings_.find(id);
  return it == strings_.end() ? none : it->second;
}

// Tells an entry with an empty text from a missing one, which LoadString returns alike.
bool TModule::HasString(unsigned id) const {
  LoadStrings();
  return strings_.count(id) != 0;
}

std::vector<unsigned> TModule::StringIds() const {
  LoadStrings();
  std::vector<unsigned> ids;
  for (const auto &entry : strings_) ids.push_back(entry.first);
  return ids;
}

std::optional<std::string> TModule::LoadResource(const std::string &relPath) const {
  // Refuses two dots anywhere, even inside a name, to keep the path below the library's folder. An
  // empty file still gives a value, an empty string.
  if (relPath.find("..") != std::string::npos) return std::nullopt;
  QFile f(ResourcePath(name_, relPath));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll().toStdString();
}

std::vector<std::string> TModule::ListResources(const std::string &folder) const {
  std::vector<std::string> names;
  QDir dir(ResourcePath(name_, folder));
  for (const QString &file : dir.entryList(QDir::Files, QDir::Name)) names.push_back(file.toStdString());
  return names;
}
