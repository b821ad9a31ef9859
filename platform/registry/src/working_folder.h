// The folder of the process's working copies of the settings file:
// "bastra-settings-<pid>-XXXXXX" in the temporary folder, a folder of the
// process's own (ProcessFolder: removed at exit and at SIGTERM by the
// process that made it, and those left by processes that no longer run
// removed when the next one is made).
#pragma once

#include <QtGlobal>

#include <string>

namespace bastra_registry_detail {

// The folder, made at the first call in each process ($TMPDIR, else /tmp;
// /tmp too when $TMPDIR names no folder that takes it), and made anew so
// under a name of its own where it has gone since (ProcessFolder). Empty
// when it cannot be made; tried then names the folders tried, with the
// reason.
std::string StagingFolder(std::string *tried = nullptr);

// The toolkit does not say why it could not write a file: ": <the system's
// reason>" met writing a file of size bytes into folder (a full disk, a
// limit on the size of files), or empty when such a file can be written.
std::string WhyAFileOfThisSizeCannotBeWritten(const std::string &folder, qint64 size);

}  // namespace bastra_registry_detail
