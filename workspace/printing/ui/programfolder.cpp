#include <QCoreApplication>
#include <string>

// The folder of the running program (empty before the application object
// exists).
std::string ProgramFolder() {
  if (!QCoreApplication::instance()) return {};
  return QCoreApplication::applicationDirPath().toStdString();
}
