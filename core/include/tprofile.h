// A section of an initialisation (profile) file: whole numbers and texts by
// key, with a default for a missing key.
#pragma once

#include <memory>
#include <string>

class TProfile {
 public:
  // Opens the section of the named file; the file need not exist.
  TProfile(const std::string &section, const std::string &file);
  ~TProfile();
  TProfile(const TProfile &) = delete;
  TProfile &operator=(const TProfile &) = delete;

  int GetInt(const std::string &key, int defaultValue = 0) const;
  // The text of a key, at most maxChars characters of it.
  std::string GetString(const std::string &key, const std::string &defaultValue = "",
                        std::size_t maxChars = std::string::npos) const;
  // Writes a value; false when the file could not be written.
  bool WriteInt(const std::string &key, int value);
  bool WriteString(const std::string &key, const std::string &value);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
