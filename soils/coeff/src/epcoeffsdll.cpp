#include "epcoeffsdll.h"

#include "qvndll.h"
#include "tablecache.h"

BASTRA_DEFINE_MODULE(EPCoeffsDLL, "coefflib")

namespace {
std::string &DataFolderOverride() {
  static std::string folder;
  return folder;
}
}  // namespace

std::string CoeffString(unsigned id) { return EPCoeffsDLL::Instance()->LoadString(id); }

std::string CoeffDataFolder() {
  const std::string &folder = DataFolderOverride();
  if (!folder.empty()) return folder;
  // The library's file does not move while the process runs; asking the
  // loader each time would cost more than the tables' own lookup.
  static const std::string moduleFolder = GetModulePath(EPCoeffsDLL::Instance());
  return moduleFolder;
}

void SetCoeffDataFolder(const std::string &folder) {
  std::string f = folder;
  if (!f.empty() && f.back() != '/') f.push_back('/');
  DataFolderOverride() = f;
  ForgetParsedTables();
}
