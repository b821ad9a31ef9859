// The program bastra32: the application object, run until its main
// window closes. Files named on the command line open at start.
//
// Without a display the toolkit would abort: the program says so and ends
// with status 2 first. A failure while starting is printed (and shown in a
// box when there is a screen to show it on) and ends with status 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include <QApplication>
#include <QMessageBox>

#include "bastraapp.h"
#include "calccommands.h"
#include "jobdocument.h"

namespace {

bool Set(const char *name) {
  const char *v = std::getenv(name);
  return v && *v;
}

// A platform that shows nothing to anyone.
bool Invisible() {
  const char *p = std::getenv("QT_QPA_PLATFORM");
  return p && (std::strcmp(p, "offscreen") == 0 || std::strcmp(p, "minimal") == 0);
}

void ReportStartupFailure(const std::string &what, int argc, char **argv) {
  const std::string text = "Bastra could not start: " + what;
  std::fprintf(stderr, "bastra32: %s\n", text.c_str());
  if (Invisible()) return;
  try {
    std::unique_ptr<QApplication> own;
    if (!QApplication::instance()) own = std::make_unique<QApplication>(argc, argv);
    QMessageBox::critical(nullptr, BastraApp::Title, QString::fromStdString(text));
  } catch (...) {
    // the text is on the error stream already
  }
}

}  // namespace

int main(int argc, char **argv) {
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("QT_QPA_PLATFORM")) {
    std::fputs("bastra32 needs a display: none of DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set.\n", stderr);
    return 2;
  }
  try {
    // Old job files open, and the follow-on calculations run, from the
    // first document on.
    InstallJobFileHandlers();
    RegisterFollowOnCommands();
    BastraApp app(&argc, argv);
    return app.Run();
  } catch (const std::exception &e) {
    ReportStartupFailure(e.what(), argc, argv);
  } catch (...) {
    ReportStartupFailure("an unknown error", argc, argv);
  }
  return 1;
}
