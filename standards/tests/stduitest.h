// Helpers of standardlib's user-interface tests: the run's offscreen
// application, the program's application object over a private registry
// with a scripted prompter, and a modal dialog driven from a zero-delay
// timer.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

#include "sitesheets.h"

class StandardUiTest : public SiteSheetTest {
 protected:
  // Runs act on the modal dialog of class D as soon as it is open; a
  // dialog still open afterwards is cancelled.
  template <class D>
  static void WhenOpen(std::function<void(D &)> act) {
    QTimer::singleShot(0, QCoreApplication::instance(), [act] {
      QWidget *w = QApplication::activeModalWidget();
      auto *d = w ? dynamic_cast<D *>(TWindow::FromWidget(w)) : nullptr;
      if (!d) {
        ADD_FAILURE() << "no dialog of the expected class is open";
        if (w) w->close();
        return;
      }
      act(*d);
      if (d->IsWindow()) d->Destroy(IDCANCEL);
    });
  }
};
