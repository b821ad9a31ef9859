/*
 * Locates the user's data folder, and prefers a file or folder found there to the one of the same
 * relative path in the program's folder. The environment is read again at each call, and an empty
 * string stands for no folder.
 */
#include "userdata.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
std::string Env(const char *name) {
  const char *v = std::getenv(name);
  return v ? v : "";
}

std::string Join(const std::string &folder, const std::string &relative) {
  if (folder.empty()) return relative;
  return folder.back() == '/' ? folder + relative : folder + "/" + relative;
}
}  // namespace

std::string UserDataFolder() {
  // The XDG base directory rules make a relative XDG_DATA_HOME invalid: it
  // is ignored.
  if (std::string x = Env("XDG_DATA_HOME"); !x.empty() && x.front() == '/') return x + "/bastra";
  if (std::string h = Env("HOME"); !h.empty()) return h + "/.local/share/bastra";
  return {};
}

// Errors go to ec instead of being thrown. The final check decides, so a folder that already
// exists succeeds too.
std::string WritableDataFolder(const std::string &name) {
  const std::string base = UserDataFolder();
  if (base.empty()) return {};
  const std::string folder = Join(base, name);
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec) ? folder : std::string();
}

std::string FindDataFile(const std::string &relative, const std::string &programFolder) {
  std::error_code ec;
  if (const std::string base = UserDataFolder(); !base.empty())
    if (const std::string mine = Join(base, relative); fs::is_regular_file(mine, ec)) return mine;
  // Returned without checking that the file exists; the caller has to deal with a missing one.
  return Join(programFolder, relative);
}

std::string FindDataFolder(const std::string &relative, const std::string &programFolder) {
  std::error_code ec;
  if (const std::string base = UserDataFolder(); !base.empty())
    if (const std::string mine = Join(base, relative); fs::is_directory(mine, ec)) return mine;
  return Join(programFolder, relative);
}
