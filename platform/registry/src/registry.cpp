#include "registry.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdlib>
#include <cstring>

namespace {

// A key is a group of the settings file; an empty group does not exist in
// an INI file, so every key holds this entry from its creation on.
const QString kKeyMarker = QStringLiteral(".key");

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

}  // namespace

std::string RegistrySettingsFile() {
  if (const char *f = std::getenv("BASTRA_SETTINGS"); f && *f) return f;
  std::string base;
  if (const char *x = std::getenv("XDG_CONFIG_HOME"); x && *x)
    base = x;
  else if (const char *h = std::getenv("HOME"); h && *h)
    base = std::string(h) + "/.config";
  else
    base = ".";
  return base + "/Quorvane/Bastra-2.5.ini";
}

struct TRegKey::Impl {
  QSettings settings;
  QString group;
  explicit Impl(const QString &file) : settings(file, QSettings::IniFormat) {}

  QString Entry(const std::string &name) const { return group + '/' + EntryOf(name); }

  long Flush() {
    settings.sync();
    if (settings.status() == QSettings::AccessError) return ERROR_WRITE_FAULT;
    return ERROR_SUCCESS;
  }
};

TRegKey::TRegKey(TRegRoot, const std::string &path, std::uint32_t access, TCreateOK create)
    : impl_(std::make_unique<Impl>(QString::fromStdString(RegistrySettingsFile()))),
      path_(path),
      access_(access) {
  impl_->group = GroupOf(path);
  if (impl_->settings.status() == QSettings::FormatError) {
    // A damaged settings file is read as empty; writing would lose what it
    // held, so the key stays read-only.
    access_ = KEY_READ;
  }
  if (impl_->settings.contains(impl_->group + '/' + kKeyMarker) || impl_->group.isEmpty()) return;
  // A key also exists when it has values or subkeys written by other means.
  impl_->settings.beginGroup(impl_->group);
  bool present = !impl_->settings.allKeys().isEmpty();
  impl_->settings.endGroup();
  if (present) return;
  if (create == NoCreate) {
    status_ = ERROR_FILE_NOT_FOUND;
    return;
  }
  if (!impl_->settings.isWritable() || impl_->settings.status() == QSettings::FormatError) {
    status_ = ERROR_ACCESS_DENIED;
    return;
  }
  impl_->settings.setValue(impl_->group + '/' + kKeyMarker, true);
  status_ = impl_->Flush();
}

TRegKey::~TRegKey() = default;

bool TRegKey::IsWritable() const {
  return IsOpen() && (access_ & KEY_WRITE & ~KEY_READ) != 0 && impl_->settings.isWritable();
}

long TRegKey::QueryValue(const std::string &name, std::uint32_t *type, std::uint8_t *data,
                         std::uint32_t *size) const {
  if (!IsOpen()) return ERROR_FILE_NOT_FOUND;
  QString entry = impl_->Entry(name);
  if (!impl_->settings.contains(entry)) return ERROR_FILE_NOT_FOUND;
  QVariant v = impl_->settings.value(entry);
  QByteArray bytes;
  std::uint32_t t;
  if (v.typeId() == QMetaType::QByteArray) {
    t = REG_BINARY;
    bytes = v.toByteArray();
  } else {
    t = REG_SZ;
    bytes = v.toString().toUtf8();
    bytes.append('\0');
  }
  if (type) *type = t;
  std::uint32_t needed = static_cast<std::uint32_t>(bytes.size());
  if (!size) return data ? ERROR_MORE_DATA : ERROR_SUCCESS;
  if (data) {
    if (*size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    std::memcpy(data, bytes.constData(), needed);
  }
  *size = needed;
  return ERROR_SUCCESS;
}

long TRegKey::SetValue(const std::string &name, std::uint32_t type, const std::uint8_t *data,
                       std::uint32_t size) const {
  if (!IsOpen()) return ERROR_FILE_NOT_FOUND;
  if (!IsWritable()) return ERROR_ACCESS_DENIED;
  QVariant v;
  if (type == REG_SZ) {
    std::string text(reinterpret_cast<const char *>(data), size);
    if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    v = QString::fromStdString(text);
  } else {
    v = QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  }
  impl_->settings.setValue(impl_->Entry(name), v);
  return impl_->Flush();
}

long TRegKey::SetValue(const std::string &name, const std::string &text) const {
  return SetValue(name, REG_SZ, reinterpret_cast<const std::uint8_t *>(text.data()),
                  static_cast<std::uint32_t>(text.size()));
}

long TRegKey::DeleteValue(const std::string &name) const {
  if (!IsOpen()) return ERROR_FILE_NOT_FOUND;
  if (!IsWritable()) return ERROR_ACCESS_DENIED;
  QString entry = impl_->Entry(name);
  if (!impl_->settings.contains(entry)) return ERROR_FILE_NOT_FOUND;
  impl_->settings.remove(entry);
  return impl_->Flush();
}

std::optional<std::string> TRegKey::GetString(const std::string &name) const {
  std::uint32_t type = 0, size = 0;
  if (QueryValue(name, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  std::string s(size, '\0');
  if (QueryValue(name, &type, reinterpret_cast<std::uint8_t *>(s.data()), &size) != ERROR_SUCCESS)
    return std::nullopt;
  if (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

std::optional<std::vector<std::uint8_t>> TRegKey::GetBinary(const std::string &name) const {
  std::uint32_t type = 0, size = 0;
  if (QueryValue(name, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_BINARY)
    return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  if (QueryValue(name, &type, bytes.data(), &size) != ERROR_SUCCESS) return std::nullopt;
  return bytes;
}

bool TRegKey::HasValue(const std::string &name) const {
  return IsOpen() && impl_->settings.contains(impl_->Entry(name));
}

std::vector<std::string> TRegKey::ValueNames() const {
  std::vector<std::string> names;
  if (!IsOpen()) return names;
  impl_->settings.beginGroup(impl_->group);
  for (const QString &k : impl_->settings.childKeys())
    if (k != kKeyMarker) names.push_back(NameOf(k));
  impl_->settings.endGroup();
  return names;
}

std::vector<std::string> TRegKey::SubkeyNames() const {
  std::vector<std::string> names;
  if (!IsOpen()) return names;
  impl_->settings.beginGroup(impl_->group);
  for (const QString &k : impl_->settings.childGroups()) names.push_back(k.toStdString());
  impl_->settings.endGroup();
  return names;
}

long TRegKey::Nuke() {
  if (!IsOpen()) return ERROR_FILE_NOT_FOUND;
  if (!IsWritable()) return ERROR_ACCESS_DENIED;
  impl_->settings.remove(impl_->group);
  long r = impl_->Flush();
  if (r == ERROR_SUCCESS) status_ = ERROR_FILE_NOT_FOUND;
  return r;
}

bool TRegKey::Exists(TRegRoot root, const std::string &path) {
  TRegKey key(root, path, KEY_READ, NoCreate);
  return key.IsOpen();
}
