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
  if (folder.empty()) return GetModulePath(EPCoeffsDLL::Instance());
  return folder;
}

void SetCoeffDataFolder(const std::string &folder) {
  std::string f = folder;
  if (!f.empty() && f.back() != '/') f.push_back('/');
  DataFolderOverride() = f;
  ForgetParsedTables();
}
