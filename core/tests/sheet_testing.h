// Running a modal property sheet or dialog in a test: the check acts on it
// once it is open, from the event loop, and a sheet the check leaves open
// is cancelled.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "uiconst.h"
#include "window.h"

// The visible top-level window of that class, or null.
template <class S>
S *OpenSheet() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible())
      if (auto *s = dynamic_cast<S *>(TWindow::FromWidget(w))) return s;
  return nullptr;
}

inline bool Visible(TWindow *w) { return w->GetHandle() && !w->GetHandle()->isHidden(); }
inline bool Enabled(TWindow *w) { return w->GetHandle() && w->GetHandle()->isEnabled(); }

// Runs the sheet with check on it once it is open; the sheet's result.
template <class S>
int RunSheet(S &sheet, const std::function<void(S &)> &check) {
  bool ran = false;
  QTimer::singleShot(0, QCoreApplication::instance(), [&] {
    ran = true;
    check(sheet);
    if (OpenSheet<S>() == &sheet) sheet.Destroy(IDCANCEL);
  });
  const int result = sheet.Execute();
  EXPECT_TRUE(ran) << "the sheet did not open";
  return result;
}
