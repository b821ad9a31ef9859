/*
 * Provides the soil library's module, its string lookup and the folder of its property files, by
 * default the module's own path.
 */
#include "soildll.h"

#include "qvndll.h"

BASTRA_DEFINE_MODULE(SoilDLL, "soillib")

namespace {
std::string &DataFolderOverride() {
  static std::string folder;
  return folder;
}
}  // namespace

std::string SoilString(unsigned id) { return SoilDLL::Instance()->LoadString(id); }

std::string SoilDataFolder() {
  const std::string &folder = DataFolderOverride();
  if (folder.empty()) return GetModulePath(SoilDLL::Instance());
  return folder;
}

void SetSoilDataFolder(const std::string &folder) {
  std::string f = folder;
  // File names are appended directly, hence the closing slash. An empty folder brings back the
  // module path.
  if (!f.empty() && f.back() != '/') f.push_back('/');
  DataFolderOverride() = f;
}
