// Loaded into a test's child program (LD_PRELOAD): counts the renames that
// succeed onto a name in the folder KILL_AFTER_RENAME_IN names, and kills
// the program (SIGKILL) right after the KILL_AFTER_RENAME_N-th of them, as
// a program killed at that moment ends. Renames elsewhere (the settings
// file's) are not counted.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int counted = 0;

void After(int result, const char *to) {
  if (result != 0 || !to) return;
  const int saved = errno;
  const char *folder = std::getenv("KILL_AFTER_RENAME_IN");
  const char *nth = std::getenv("KILL_AFTER_RENAME_N");
  if (folder && nth) {
    const std::size_t n = std::strlen(folder);
    if (std::strncmp(to, folder, n) == 0 && to[n] == '/' && ++counted == std::atoi(nth)) ::kill(::getpid(), SIGKILL);
  }
  errno = saved;
}

template <class F>
F Next(const char *name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int rename(const char *from, const char *to) noexcept {
  static const auto real = Next<int (*)(const char *, const char *)>("rename");
  const int result = real(from, to);
  After(result, to);
  return result;
}

extern "C" int renameat(int fromDir, const char *from, int toDir, const char *to) noexcept {
  static const auto real = Next<int (*)(int, const char *, int, const char *)>("renameat");
  const int result = real(fromDir, from, toDir, to);
  After(result, to);
  return result;
}

extern "C" int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags) noexcept {
  static const auto real = Next<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
  const int result = real(fromDir, from, toDir, to, flags);
  After(result, to);
  return result;
}
