#include "tprofile.h"

#include <QSettings>
#include <QString>

struct TProfile::Impl {
  QSettings settings;
  QString section;
  Impl(const std::string &file, const std::string &sec)
      : settings(QString::fromStdString(file), QSettings::IniFormat),
        section(QString::fromStdString(sec)) {}
  QString Key(const std::string &k) const { return section + "/" + QString::fromStdString(k); }
};

TProfile::TProfile(const std::string &section, const std::string &file)
    : impl_(std::make_unique<Impl>(file, section)) {}

TProfile::~TProfile() = default;

int TProfile::GetInt(const std::string &key, int defaultValue) const {
  QVariant v = impl_->settings.value(impl_->Key(key));
  if (!v.isValid()) return defaultValue;
  bool ok = false;
  // A whole number, as a profile reads it: leading digits, else the default.
  QString s = v.toString().trimmed();
  int n = s.toInt(&ok);
  if (ok) return n;
  int i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  while (i < s.size() && s[i].isDigit()) ++i;
  n = s.left(i).toInt(&ok);
  return ok ? n : defaultValue;
}

std::string TProfile::GetString(const std::string &key, const std::string &defaultValue,
                                std::size_t maxChars) const {
  QVariant v = impl_->settings.value(impl_->Key(key));
  QString q = v.isValid() ? v.toString() : QString::fromStdString(defaultValue);
  if (maxChars != std::string::npos && static_cast<std::size_t>(q.size()) > maxChars)
    q.truncate(static_cast<qsizetype>(maxChars));
  return q.toStdString();
}

bool TProfile::WriteInt(const std::string &key, int value) {
  impl_->settings.setValue(impl_->Key(key), value);
  impl_->settings.sync();
  return impl_->settings.status() == QSettings::NoError;
}

bool TProfile::WriteString(const std::string &key, const std::string &value) {
  impl_->settings.setValue(impl_->Key(key), QString::fromStdString(value));
  impl_->settings.sync();
  return impl_->settings.status() == QSettings::NoError;
}
