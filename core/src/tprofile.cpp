#include "tprofile.h"

#include "profile.h"

// The class library's profile section is the system's Profile under another
// face: one reader and writer of profile files for the whole program.
struct TProfile::Impl {
  Profile profile;
  Impl(const std::string &file, const std::string &section) : profile(section, file) {}
};

TProfile::TProfile(const std::string &section, const std::string &file)
    : impl_(std::make_unique<Impl>(file, section)) {}

TProfile::~TProfile() = default;

int TProfile::GetInt(const std::string &key, int defaultValue) const {
  return impl_->profile.GetInt(key.c_str(), defaultValue);
}

std::string TProfile::GetString(const std::string &key, const std::string &defaultValue,
                                std::size_t maxChars) const {
  std::string s = impl_->profile.GetString(key.c_str(), defaultValue.c_str());
  if (maxChars != std::string::npos && s.size() > maxChars) s.resize(maxChars);
  return s;
}

bool TProfile::WriteInt(const std::string &key, int value) {
  return impl_->profile.WriteInt(key.c_str(), value);
}

bool TProfile::WriteString(const std::string &key, const std::string &value) {
  return impl_->profile.WriteString(key.c_str(), value);
}
