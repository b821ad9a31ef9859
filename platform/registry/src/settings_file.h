// Where the settings file is and whether it can be read: the one check
// that what stands at its name is a settings file at all (a regular file
// within the size cap), made where the name is looked at and again where
// the file is read, and whether two looks at the file found it the same.
#pragma once

#include <sys/stat.h>

#include <string>

namespace bastra_registry_detail {

// Why what was found at the settings file's name (st) is no settings file:
// it is not a regular file (a device, a pipe, a folder), or it is larger
// than kMaxSettingsFileSize; empty when it is one.
std::string WhyNoSettingsFile(const struct stat &st);

// Whether two looks at a file found it the same: the same file, of the
// same size, neither written nor changed in between.
bool SameState(const struct stat &a, const struct stat &b);

}  // namespace bastra_registry_detail
