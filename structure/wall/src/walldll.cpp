/*
 * Serves the wall module's strings and its data folder, which is the module's own path unless a
 * folder has been set.
 */
#include "walldll.h"

#include "qvndll.h"

BASTRA_DEFINE_MODULE(WallDLL, "walllib")

namespace {
std::string &DataFolderOverride() {
  static std::string folder;
  return folder;
}
}  // namespace

std::string WallString(unsigned id) { return WallDLL::Instance()->LoadString(id); }

std::string WallDataFolder() {
  const std::string &folder = DataFolderOverride();
  if (folder.empty()) return GetModulePath(WallDLL::Instance());
  return folder;
}

void SetWallDataFolder(const std::string &folder) {
  std::string f = folder;
  // "data" becomes "data/"; an empty folder stays empty and restores the module path.
  if (!f.empty() && f.back() != '/') f.push_back('/');
  DataFolderOverride() = f;
}
