// A module's version information: the texts ProductName, ProductVersion,
// LegalCopyright and (optionally) SpecialBuild, made at build time from
// the values the printed title blocks use (bastra_add_version_info in
// cmake/Bastra.cmake) and compiled into the module as the resource
// "version/version.txt", one "Name=Value" a line.
#pragma once

#include <map>
#include <string>

#include "module.h"

class TModuleVersionInfo {
 public:
  explicit TModuleVersionInfo(const TModule &module);

  // Whether the module carries version information at all.
  bool IsOK() const { return ok_; }
  // The value of a field; false (value untouched) when it is missing.
  bool GetInfoString(const std::string &name, std::string &value) const;
  bool GetProductName(std::string &value) const { return GetInfoString("ProductName", value); }
  bool GetProductVersion(std::string &value) const { return GetInfoString("ProductVersion", value); }
  bool GetLegalCopyright(std::string &value) const { return GetInfoString("LegalCopyright", value); }
  bool GetSpecialBuild(std::string &value) const { return GetInfoString("SpecialBuild", value); }

  // The fields of a version text; lines without '=' are skipped, an empty
  // value counts as missing.
  static std::map<std::string, std::string> Parse(const std::string &text);

 private:
  bool ok_ = false;
  std::map<std::string, std::string> fields_;
};
