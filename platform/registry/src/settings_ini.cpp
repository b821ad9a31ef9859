#include "settings_ini.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <sys/stat.h>

#include <fstream>

#include "settings_file.h"

namespace bastra_registry_detail {

QString GroupOf(const std::string &path) {
  QString g = QString::fromStdString(path);
  g.replace('\\', '/');
  while (g.contains(QStringLiteral("//"))) g.replace(QStringLiteral("//"), QStringLiteral("/"));
  while (g.startsWith('/')) g.remove(0, 1);
  while (g.endsWith('/')) g.chop(1);
  return g;
}

// Value names may hold characters that QSettings treats as separators.
QString EntryOf(const std::string &name) {
  QString n = QString::fromStdString(name);
  n.replace('%', QStringLiteral("%25"));
  n.replace('/', QStringLiteral("%2F"));
  n.replace('\\', QStringLiteral("%5C"));
  if (n.isEmpty()) n = QStringLiteral("@default");
  return n;
}

std::string NameOf(const QString &entry) {
  if (entry == QStringLiteral("@default")) return {};
  QString n = entry;
  n.replace(QStringLiteral("%5C"), QStringLiteral("\\"));
  n.replace(QStringLiteral("%2F"), QStringLiteral("/"));
  n.replace(QStringLiteral("%25"), QStringLiteral("%"));
  return n.toStdString();
}

namespace {

// An upper bound of the bytes the toolkit writes for one key of the file,
// a section's name or a value, so that a rewrite that its own reader would
// refuse is never made. The toolkit writes each key below a section named
// by the key's first part, and the rest of the key before the value's name:
// "[A/B]" with "K=1" is rewritten as "[A]" with "B\K=1".
//
// Letters, digits, "_", "-", "." and the separator are written as they are;
// anything else as an escape of at most six characters.
qint64 KeyBound(const QString &key) {
  qint64 n = 0;
  for (QChar qc : key) {
    const char16_t c = qc.unicode();
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-' || c == '.' || c == '/';
    n += plain ? 1 : 6;
  }
  return n;
}

// A text value: printable ASCII as it is (a quote and a backslash escaped,
// a hex digit after an escape escaped too), anything else at most six
// characters; in quotes when it holds ";", "," or "=" or begins or ends
// with a blank.
qint64 TextBound(const QString &text) {
  qint64 n = 0;
  bool afterEscape = false;
  bool quoted = !text.isEmpty() && (text.front() == ' ' || text.back() == ' ');
  for (QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == ';' || c == ',' || c == '=') quoted = true;
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (c < 0x20 || c > 0x7E) {
      n += 6;
      afterEscape = true;
    } else if (afterEscape && hex) {
      n += 4;
    } else {
      n += (c == '"' || c == '\\') ? 2 : 1;
      afterEscape = false;
    }
  }
  return n + (quoted ? 2 : 0);
}

qint64 ValueBound(const QVariant &v) {
  switch (v.typeId()) {
    case QMetaType::QString: {
      const QString text = v.toString();
      return TextBound(text) + (text.startsWith('@') ? 1 : 0);  // "@" is written "@@"
    }
    case QMetaType::QByteArray:  // "@ByteArray(...)"
      return 12 + TextBound(QString::fromLatin1(v.toByteArray()));
    case QMetaType::QStringList: {
      qint64 n = 10;  // an empty list is "@Invalid()"
      for (const QString &item : v.toStringList()) n += TextBound(item) + 1 + 2;  // "@@", ", "
      return n;
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
      return TextBound(v.toString());
    default: {
      // Written as "@Variant(...)" from its data stream, or shorter.
      QByteArray bytes;
      QDataStream out(&bytes, QIODevice::WriteOnly);
      out.setVersion(QDataStream::Qt_4_0);
      out << v;
      return 64 + 6 * bytes.size();
    }
  }
}

}  // namespace

void RewriteBound::Add(const QString &key, const QVariant &value) {
  const qsizetype slash = key.indexOf('/');
  const QString section = slash < 0 ? QStringLiteral("General") : key.left(slash);
  // A blank line, "[", the name (perhaps after "%"), "]" and the line's end.
  if (!sections.contains(section)) {
    sections.insert(section);
    bytes += 5 + KeyBound(section);
  }
  bytes += KeyBound(slash < 0 ? key : key.mid(slash + 1)) + 1 + ValueBound(value) + 1;
}

namespace {

int FirstLineDropped(const std::string &file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos) continue;
    if (line[b] == '[' && line.find(']', b) != std::string::npos) continue;
    if (line[b] != ';' && line.find('=') != std::string::npos) continue;
    return number;
  }
  return 0;
}

}  // namespace

int FirstLineARewriteWouldDrop(const QString &file) {
  // The answer for the file last looked at, in the state it then had.
  static QString known;
  static struct stat knownState {};
  static int knownLine = 0;
  const std::string f = file.toStdString();
  struct stat now {};
  if (::stat(f.c_str(), &now) != 0) return 0;
  if (known == file && SameState(knownState, now)) return knownLine;
  known = file;
  knownState = now;
  knownLine = FirstLineDropped(f);
  return knownLine;
}

}  // namespace bastra_registry_detail
