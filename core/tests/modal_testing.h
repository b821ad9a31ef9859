// Running a modal sheet or dialog in a test: finding it once it is open,
// and running it with a check that acts on it from the event loop (a sheet
// the check leaves open is cancelled).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "uiconst.h"
#include "window.h"

// The open sheet of class S: the top-level window that is one.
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
