/*
 * Picks the settings file's path from the environment and judges from stat data alone, without
 * opening the file, whether it may be read; an empty reason means no objection.
 */
#include "settings_file.h"

#include <cerrno>
#include <cstdlib>

#include "registry.h"

namespace bastra_registry_detail {

std::string WhyNoSettingsFile(const struct stat &st) {
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  // Tested after the type, as st_size has no dependable meaning for a device or pipe; a file of
  // exactly the cap passes.
  if (static_cast<unsigned long long>(st.st_size) > kMaxSettingsFileSize)
    return "it is larger than " + std::to_string(kMaxSettingsFileSize >> 20) + " MiB";
  return {};
}

bool SameState(const struct stat &a, const struct stat &b) {
  // The ctime shows a rewrite whose mtime was set back; a mere permission change also counts as a
  // difference.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace bastra_registry_detail

std::string RegistrySettingsFile() {
  // A variable set but empty counts as unset, here and below.
  if (const char *f = std::getenv("BASTRA_SETTINGS"); f && *f) return f;
  std::string base;
  if (const char *x = std::getenv("XDG_CONFIG_HOME"); x && *x)
    base = x;
  else if (const char *h = std::getenv("HOME"); h && *h)
    base = std::string(h) + "/.config";
  else
    base = ".";
  // With only HOME=/home/u set, this gives /home/u/.config/Quorvane/Bastra-2.5.ini.
  return base + "/Quorvane/Bastra-2.5.ini";
}

std::string SettingsFileUnreadable(const std::string &file) {
  struct stat st;
  // A loop of links leads to no file: a write would replace the first link.
  // Absent: nothing to read yet.
  if (::stat(file.c_str(), &st) != 0) return errno == ELOOP ? "it is not a regular file" : "";
  return bastra_registry_detail::WhyNoSettingsFile(st);
}
