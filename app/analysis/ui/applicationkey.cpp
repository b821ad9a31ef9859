// The application's registry key, for the domain code's settings.
#include "advancedsettings.h"
#include "qvnapp.h"

namespace AdvancedSettings {

std::string KeyName() {
  const QVNApplication *app = QVNApplication::Instance();
  const std::string base = app ? app->RegistryKey() : std::string("SOFTWARE\\Quorvane\\Bastra\\2.5");
  return base + "\\Advanced";
}

}  // namespace AdvancedSettings
