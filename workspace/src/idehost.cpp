/*
 * Holds the one current host; SetCurrent returns the previous one and deletes nothing.
 */
#include "idehost.h"

namespace {
IDEHost *&Installed() {
  static IDEHost *host = nullptr;
  return host;
}
}  // namespace

IDEHost *IDEHost::Current() { return Installed(); }

IDEHost *IDEHost::SetCurrent(IDEHost *host) {
  IDEHost *old = Installed();
  Installed() = host;
  return old;
}
