/*
 * Provides the working-copy folder and finds why a file of a given size fails there, by writing a
 * throwaway file that large.
 */
#include "working_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "processfolder.h"

namespace bastra_registry_detail {

std::string StagingFolder(std::string *tried) { return ProcessFolder("bastra-settings-", tried); }

std::string WhyAFileOfThisSizeCannotBeWritten(const std::string &folder, qint64 size) {
  std::string probe = folder + "/probe-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::string(": ") + std::strerror(errno);
  ::unlink(probe.c_str());
  // Real bytes are written because merely setting the length could leave a hole that takes no disk
  // space.
  const std::string zeros(65536, '\0');
  int err = 0;
  for (qint64 done = 0; !err && done < size;) {
    const ssize_t n = ::write(fd, zeros.data(), static_cast<std::size_t>(std::min<qint64>(size - done, 65536)));
    if (n < 0 && errno == EINTR) continue;
    // A write returning 0 sets no errno, so ENOSPC ends the loop.
    if (n <= 0) err = n < 0 ? errno : ENOSPC;
    else done += n;
  }
  // Some file systems report a full disk only at the flush.
  if (!err && ::fsync(fd) != 0) err = errno;
  ::close(fd);
  return err ? std::string(": ") + std::strerror(err) : std::string();
}

}  // namespace bastra_registry_detail
