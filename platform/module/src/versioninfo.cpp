/*
 * Reads the module's version text once, at construction, into a map of name=value fields that
 * later lookups search.
 */
#include "versioninfo.h"

#include <sstream>

TModuleVersionInfo::TModuleVersionInfo(const TModule &module) {
  if (auto text = module.LoadResource("version/version.txt")) {
    ok_ = true;
    fields_ = Parse(*text);
  }
}

bool TModuleVersionInfo::GetInfoString(const std::string &name, std::string &value) const {
  auto it = fields_.find(name);
  if (it == fields_.end()) return false;
  value = it->second;
  return true;
}

std::map<std::string, std::string> TModuleVersionInfo::Parse(const std::string &text) {
  std::map<std::string, std::string> fields;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    std::string value = line.substr(eq + 1);
    // An empty value is dropped, so a lookup of it fails as for a missing name; of repeated names
    // the last non-empty value wins.
    if (!value.empty()) fields[line.substr(0, eq)] = value;
  }
  return fields;
}
