/*
 * Defines the corelib module; GetModulePath throws TXOwl for null.
 */
#include "qvndll.h"

BASTRA_DEFINE_MODULE(QVNDLL, "corelib")

std::string GetModulePath(TModule *module) {
  if (!module) throw TXOwl(QVNDLL::Instance()->LoadString(77));
  return module->GetModulePath();
}
