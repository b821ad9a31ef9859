#include "regvalue.h"

#include "exceptions.h"
#include "qvndll.h"

void ThrowRegistryWriteFailure(const TRegKey &key, const char *name, long) {
  std::string text = QVNDLL::Instance()->LoadString(4901);
  Exception::ReplacePlaceholder(text, "%WHERE", key.GetName() + "\\" + (name ? name : ""));
  Exception::ReplacePlaceholder(text, "%VALUE", RegistrySettingsFile());
  throw Exception(text);
}
