/*
 * Runs handlers behind a barrier that turns an exception into a message box and a false result.
 * MarkExceptionShown lets code that has already told the user suppress that box for one exception
 * object. The mark and the caption are shared by the whole process.
 */
#include "barrier.h"

#include <QCoreApplication>

#include "prompter.h"
#include "uiconst.h"

namespace {
const void *shown = nullptr;
std::string &Caption() {
  static std::string caption;
  return caption;
}
}  // namespace

// The address is the identity: rethrow with a bare throw, since a copy would no longer match.
void MarkExceptionShown(const std::exception &e) { shown = &e; }

std::string BarrierCaption() {
  if (!Caption().empty()) return Caption();
  if (QCoreApplication::instance()) return QCoreApplication::applicationName().toStdString();
  return {};
}

void SetBarrierCaption(const std::string &caption) { Caption() = caption; }

bool CallHandler(QWidget *owner, const std::function<void()> &handler) {
  std::string text;
  try {
    handler();
    return true;
  } catch (const std::bad_alloc &) {
    // bad_alloc derives from std::exception, so its clause has to come first.
    text = "There is not enough memory to complete the operation.";
  } catch (const std::exception &e) {
    bool already = (&e == shown);
    // The mark counts for one catch; a later exception could land at the same address.
    shown = nullptr;
    if (already) return false;
    text = e.what();
    if (text.empty()) text = "The operation failed.";
  } catch (...) {
    text = "The operation failed with an unknown error.";
  }
  // Showing the message must not throw out of the barrier either.
  try {
    ShowMessageBox(owner, text, BarrierCaption(), MB_OK | MB_ICONHAND);
  } catch (...) {
  }
  return false;
}
