// Helpers of corelib's UI tests: a prompter that answers without a
// display, a wait that runs the event loop, and running code as soon as a
// modal loop has started.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "prompter.h"
#include "uiconst.h"

using FakePrompter = TScriptedPrompter;

inline void WaitMs(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

inline void Soon(std::function<void()> f) { QTimer::singleShot(0, QCoreApplication::instance(), std::move(f)); }
